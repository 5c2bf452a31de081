// What an applied subassembly asks of its base subassembly: the name, the side, and the
// values a design section's record falls back on (the subassembly's own, then its kind's
// declared ones); and the subassembly entity's binding to a kind and its input parameters.

#include "VdCrParam.h"
#include "VdCrSubassembly.h"
#include "VdDbRedSection.h"
#include "VdDbSubassembly.h"
#include "VdRsAppliedSubassembly.h"
#include "vdcrFunctions.h"

#include "CorridorDrawingTest.h"

#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"

#include <gtest/gtest.h>

namespace vdRsAppliedSubassemblyBaseTest
{
namespace
{
// A kind declaring a width of 3.5, a depth of 0.5 and, when asked to, a side.
class LaneKind : public VdCrSubassembly
{
public:
    LaneKind(const wchar_t* registryName, bool declaresSide, int side)
        : m_registryName(registryName), m_declaresSide(declaresSide), m_side(side)
    {
        setName(L"Полоса движения");
    }
    bool calculate(VdCrCalculatedState&) override { return true; }
    CString baseClassName() const override { return m_registryName; }
    void GetInputParameters(AcArray<VdCrParam>& params, int) const override
    {
        params.removeAll();
        VdCrParam width(VdCr::kParamDouble);
        width.setKey(L"width");
        width.setValueDouble(3.5);
        params.append(width);
        VdCrParam depth(VdCr::kParamDouble);
        depth.setKey(L"depth");
        depth.setValueDouble(0.5);
        params.append(depth);
        if (m_declaresSide)
        {
            VdCrParam side(VdCr::kParamBoolean);
            side.setKey(L"side");
            side.setValueBoolean(m_side);
            params.append(side);
        }
    }

private:
    CString m_registryName;
    bool m_declaresSide;
    int m_side;
};

VdRsParamValue* value(const wchar_t* key, double number, int boolean = 0)
{
    auto* made = new VdRsParamValue;
    made->setKey(key);
    made->setValueDouble(number);
    made->setValueBoolean(boolean);
    return made;
}

class VdRsAppliedSubassemblyBaseTest : public CorridorDrawingTest
{
protected:
    void SetUp() override
    {
        CorridorDrawingTest::SetUp();
        vdcrRegisterSubassemblyBaseClass(new LaneKind(L"Lane", true, 0));
        vdcrRegisterSubassemblyBaseClass(new LaneKind(L"LaneNoSide", false, 0));
    }
    void TearDown() override
    {
        vdcrUnregisterSubassemblyBaseClasses();
        acDocManager->closeAll();
        CorridorDrawingTest::TearDown();
    }

    // A subassembly of the kind in the drawing, its own record based on itself.
    AcDbObjectId subassembly(const wchar_t* kind, const wchar_t* name)
    {
        auto* made = new VdDbSubassembly;
        made->setSubassemblyBaseClassName(kind);
        made->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, made), Acad::eOk);
        made->appliedSubassembly()->setBaseSubassemblyId(id);
        made->close();
        return id;
    }

    // The subassembly's own record, for a change under an open for write.
    template <class Change> void changeOwn(const AcDbObjectId& id, Change change)
    {
        AcDbObjectPointer<VdDbSubassembly> open(id, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        change(*open->appliedSubassembly());
    }
};

TEST_F(VdRsAppliedSubassemblyBaseTest, ADesignSectionsRecordFallsBackOnItsSubassembly)
{
    const AcDbObjectId id = subassembly(L"Lane", L"Левая полоса");
    changeOwn(id, [](VdRsAppliedSubassembly& own) {
        own.addParamChanged(value(L"width", 4.0), 0);
        own.addParamGripPoints(value(L"grip", 1.5), 0);
    });
    VdDbRedSection section;
    VdRsAppliedSubassembly record;
    record.setOwnerDbObject(&section);
    record.setBaseSubassemblyId(id);

    struct Case
    {
        const wchar_t* key;
        int fallback;
        int found;
        double number;
    } cases[] = {
        {L"width", 1, 1, 4.0},  // the subassembly's own changed value
        {L"depth", 1, 1, 0.5},  // the kind's declared value
        {L"Width", 1, 0, 0.0},  // keys keep their case
        {L"other", 1, 0, 0.0},  // declared by nobody
        {L"width", 0, 0, 0.0},  // no fallback asked
    };
    for (const Case& c : cases)
    {
        double number = 0.0;
        EXPECT_EQ(record.getChangedDoubleParamByKey(c.key, number, c.fallback), c.found)
            << CString(c.key).GetString() << c.fallback;
        EXPECT_EQ(number, c.number) << CString(c.key).GetString();
    }
    // The record's own value comes first.
    record.addParamChanged(value(L"width", 5.0), 0);
    double number = 0.0;
    EXPECT_EQ(record.getChangedDoubleParamByKey(L"width", number, 1), 1);
    EXPECT_EQ(number, 5.0);

    // An empty grip map answers with the subassembly's; one with other keys only does not.
    const VdRsParamValue* grip = record.gripPointParamByKey(L"grip");
    ASSERT_NE(grip, nullptr);
    record.addParamGripPoints(value(L"mine", 1.0), 0);
    EXPECT_EQ(record.gripPointParamByKey(L"grip"), nullptr);
    EXPECT_STREQ(record.name(), L"Левая полоса");

    // An owner of another class: no fallback.
    AcDbXrecord plain;
    VdRsAppliedSubassembly other;
    other.setOwnerDbObject(&plain);
    other.setBaseSubassemblyId(id);
    EXPECT_EQ(other.getChangedDoubleParamByKey(L"depth", number, 1), 0);
}

TEST_F(VdRsAppliedSubassemblyBaseTest, TheSubassemblysOwnRecordHasNothingToFallBackOn)
{
    const AcDbObjectId id = subassembly(L"Lane", L"Правая полоса");
    AcDbObjectPointer<VdDbSubassembly> open(id, AcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Acad::eOk);
    const VdRsAppliedSubassembly* own = open->appliedSubassembly();
    EXPECT_EQ(own->gripPointParamByKey(L"grip"), nullptr);
    double number = 0.0;
    EXPECT_EQ(own->getChangedDoubleParamByKey(L"depth", number, 1), 0);
}

TEST_F(VdRsAppliedSubassemblyBaseTest, TheSideComesFromTheRecordThenTheSubassemblyThenTheKind)
{
    const AcDbObjectId lane = subassembly(L"Lane", L"A");
    const AcDbObjectId noSide = subassembly(L"LaneNoSide", L"B");
    const AcDbObjectId missingKind = subassembly(L"Unregistered", L"C");
    // The side of a record on the base, with the record's own side and the subassembly's own
    // (for id), each -1 when not given.
    const auto side = [this](const AcDbObjectId& base, int recordSide, int ownSide, const AcDbObjectId& id) {
        if (ownSide >= 0)
            changeOwn(id, [ownSide](VdRsAppliedSubassembly& own) {
                own.addParamChanged(value(L"side", 0.0, ownSide), 0);
            });
        VdRsAppliedSubassembly record;
        record.setBaseSubassemblyId(base);
        if (recordSide >= 0)
            record.addParamChanged(value(L"side", 0.0, recordSide), 0);
        return record.direction();
    };
    EXPECT_EQ(side(lane, 1, -1, lane), 1);
    EXPECT_EQ(side(lane, 0, -1, lane), -1);
    EXPECT_EQ(side(lane, -1, -1, lane), -1);  // the kind declares side false
    EXPECT_EQ(side(noSide, -1, -1, noSide), 0);
    EXPECT_EQ(side(missingKind, -1, -1, missingKind), 0);
    EXPECT_EQ(side(AcDbObjectId::kNull, -1, -1, lane), 0);
    EXPECT_EQ(side(noSide, -1, 1, noSide), 1); // the subassembly's own value
    EXPECT_STREQ(VdRsAppliedSubassembly().name(), L"");
}

TEST_F(VdRsAppliedSubassemblyBaseTest, TheEntityBindsToItsKindByExactName)
{
    const AcDbObjectId lane = subassembly(L"Lane", L"A");
    const AcDbObjectId missing = subassembly(L"lane", L"B");
    changeOwn(lane, [](VdRsAppliedSubassembly& own) { own.addParamChanged(value(L"depth", 0.75), 0); });
    {
        AcDbObjectPointer<VdDbSubassembly> open(lane, AcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        EXPECT_STREQ(open->libraryItemName(), L"Полоса движения");
        ASSERT_NE(open->subassemblyBaseClass(), nullptr);
        VdCrParam param;
        EXPECT_EQ(open->getInputParamByKey(L"depth", param), 1);
        EXPECT_EQ(param.valueDouble(), 0.75);
        EXPECT_EQ(open->getInputParamByKey(L"width", param), 1);
        EXPECT_EQ(param.valueDouble(), 3.5);
        EXPECT_EQ(open->getInputParamByKey(L"Width", param), 0);
    }
    AcDbObjectPointer<VdDbSubassembly> open(missing, AcDb::kForRead);
    ASSERT_EQ(open.openStatus(), Acad::eOk);
    EXPECT_EQ(open->subassemblyBaseClass(), nullptr);
    EXPECT_STREQ(open->libraryItemName(), L"lane");
    VdCrParam param;
    EXPECT_EQ(open->getInputParamByKey(L"width", param), 0);
}
} // namespace
} // namespace vdRsAppliedSubassemblyBaseTest
