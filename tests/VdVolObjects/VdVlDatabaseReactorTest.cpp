// The volumes database reactor on a loaded drawing: appended material sections are listed by
// their sample line (not when the line is open elsewhere), a modified design section or cross
// section recalculates the line's sections (a cross section only under the sections module's
// switch), an erased alignment takes its compute object along and an erased sample line its
// sections; an unerase erases nothing again.

#include "VolumeRoadTest.h"

#include "VdDbVolumeComputeMaterials.h"
#include "VdDbVolumeMaterialSection.h"
#include "VdDbVolumeMaterialSet.h"
#include "VdVlDatabaseReactor.h"
#include "VdVlObjectManager.h"
#include "VdVlObjectsApp.h"
#include "VdVolObjectsModule.h"
#include "vdvlFunctions.h"

#include "VdDbCrossSection.h"
#include "vdscFunctions.h"

#include "db/AcDbDatabaseReactor.h"
#include "db/AcDbObjectPointer.h"
#include "ed/acedRedraw.h"

#include <algorithm>
#include <vector>

namespace vdVlDatabaseReactorTest
{
namespace
{
// Counts the modifications of the watched objects.
class ModifiedCounter : public AcDbDatabaseReactor
{
public:
    explicit ModifiedCounter(std::vector<AcDbObjectId> watched) : m_watched(std::move(watched)) {}
    void objectModified(const AcDbDatabase*, const AcDbObject* object) override
    {
        for (const AcDbObjectId& id : m_watched)
            if (object->objectId() == id)
                ++count;
    }
    int count = 0;

private:
    std::vector<AcDbObjectId> m_watched;
};

// The sample line of a section is set by its compute object; the test does the same through
// this derived access.
struct SectionLine : VdDbVolumeMaterialSection
{
    static void set(VdDbVolumeMaterialSection& section, const AcDbObjectId& line)
    {
        (section.*(&SectionLine::setSampleLineId))(line);
    }
};

class VdVlDatabaseReactorTest : public VolumeRoadTest
{
protected:
    void SetUp() override
    {
        VolumeRoadTest::SetUp();
        ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
        ASSERT_NE(vdvlModuleApp(), nullptr);
        ASSERT_TRUE(vdvlModuleApp()->databaseReactor()->databases().contains(db));
        vdscSetSectionRactorActive(1);
    }
    void TearDown() override
    {
        vdscSetSectionRactorActive(1);
        VolumeRoadTest::TearDown();
    }

    // A compute object of the road with one material over the sample group: one section a line.
    AcDbObjectId appendComputeObject()
    {
        auto* compute = new VdDbVolumeComputeMaterials;
        compute->setName(L"Объёмы");
        compute->setAlignmentId(alignmentId);
        auto* set = new VdDbVolumeMaterialSet;
        set->setName(L"Набор");
        EXPECT_NE(set->materialAppend(CString(L"Выемка")), nullptr);
        compute->addMaterialSet(set);
        return vdvlObjectManager()->vddbAppendComputeMaterial(compute, groupId, db);
    }

    // A material section of the line appended to model space, listed by nothing else.
    AcDbObjectId appendSection(const AcDbObjectId& line)
    {
        auto* section = new VdDbVolumeMaterialSection;
        SectionLine::set(*section, line);
        return addToModelSpace(section);
    }

    static bool isErased(const AcDbObjectId& id)
    {
        AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead, true);
        EXPECT_EQ(object.openStatus(), Acad::eOk);
        return object.openStatus() == Acad::eOk && object->isErased();
    }

    static void setErased(const AcDbObjectId& id, bool erasing)
    {
        AcDbObjectPointer<AcDbObject> object(id, AcDb::kForWrite, true);
        ASSERT_EQ(object.openStatus(), Acad::eOk);
        EXPECT_EQ(object->erase(erasing), Acad::eOk);
    }
};
} // namespace

TEST_F(VdVlDatabaseReactorTest, AnAppendedSectionIsListedByItsLineUnlessTheLineIsOpenElsewhere)
{
    const AcDbObjectId listed = appendSection(lineIds[1]);
    EXPECT_EQ(materialSectionsOf(lineIds[1]), std::vector<AcDbObjectId>{listed});
    AcDbObjectId unlisted;
    {
        AcDbObjectPointer<VdDbSampleLine> held(lineIds[2], AcDb::kForWrite);
        ASSERT_EQ(held.openStatus(), Acad::eOk);
        unlisted = appendSection(lineIds[2]);
    }
    EXPECT_FALSE(unlisted.isNull());
    EXPECT_TRUE(materialSectionsOf(lineIds[2]).empty());
    // A section without a line changes nothing.
    EXPECT_FALSE(appendSection(AcDbObjectId::kNull).isNull());
}

// Each row modifies one object of the road's first line and tells whether the line's section
// is recalculated (it is then modified once more).
TEST_F(VdVlDatabaseReactorTest, ModifiedSectionsOfTheLineRecalculateItsMaterialSections)
{
    const AcDbObjectId computeId = appendComputeObject();
    ASSERT_FALSE(computeId.isNull());
    const std::vector<AcDbObjectId> sections = materialSectionsOf(lineIds[0]);
    ASSERT_EQ(sections.size(), 1u);
    const AcDbObjectId cross = addCrossSection(lineIds[0], L"EG", {{-30.0, 100.0}, {30.0, 100.0}});
    struct Row
    {
        const char* what;
        AcDbObjectId modified;
        int sectionSwitch;
        bool recalculated;
    };
    const Row rows[] = {
        {"design section", section, 1, true},  {"design section, switch off", section, 0, true},
        {"cross section", cross, 1, true},     {"cross section, switch off", cross, 0, false},
        {"sample line", lineIds[0], 1, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        vdscSetSectionRactorActive(row.sectionSwitch);
        ModifiedCounter counter(sections);
        db->addReactor(&counter);
        {
            AcDbObjectPointer<AcDbObject> object(row.modified, AcDb::kForWrite);
            ASSERT_EQ(object.openStatus(), Acad::eOk);
            object->assertWriteEnabled();
        }
        db->removeReactor(&counter);
        EXPECT_EQ(counter.count > 0, row.recalculated);
    }
}

// A modified or erased section view redraws the sections of its line, and only those; it
// recalculates none.
TEST_F(VdVlDatabaseReactorTest, ASectionViewRedrawsTheSectionsOfItsLine)
{
    const AcDbObjectId computeId = appendComputeObject();
    ASSERT_FALSE(computeId.isNull());
    const std::vector<AcDbObjectId> sections = materialSectionsOf(lineIds[1]);
    ASSERT_EQ(sections.size(), 1u);
    const AcDbObjectId view = addSectionView(lineIds[1], AcGePoint2d(500.0, 0.0), 1.0, 1.0, 90.0);
    for (const bool erase : {false, true})
    {
        SCOPED_TRACE(erase ? "erased" : "modified");
        ModifiedCounter counter(sections);
        db->addReactor(&counter);
        vdhost::clearRedrawRequests();
        {
            AcDbObjectPointer<VdDbSectionView> open(view, AcDb::kForWrite);
            ASSERT_EQ(open.openStatus(), Acad::eOk);
            if (erase)
                EXPECT_EQ(open->erase(), Acad::eOk);
            else
                open->assertWriteEnabled();
        }
        db->removeReactor(&counter);
        const std::vector<AcDbObjectId> updated = vdhost::updatedEntities();
        // An erase is told as an erase and, at the close, as a modification: both redraw.
        EXPECT_EQ(std::count(updated.begin(), updated.end(), sections[0]), erase ? 2 : 1);
        for (const AcDbObjectId& line : {lineIds[0], lineIds[2], lineIds[3]})
            EXPECT_EQ(std::count(updated.begin(), updated.end(), materialSectionsOf(line).front()), 0);
        EXPECT_EQ(counter.count, 0);
    }
}

// The alignment's compute object goes with it; an unerase of the alignment does not erase the
// object again once it is back.
TEST_F(VdVlDatabaseReactorTest, AnErasedAlignmentErasesItsComputeObject)
{
    const AcDbObjectId computeId = appendComputeObject();
    ASSERT_FALSE(computeId.isNull());
    setErased(alignmentId, true);
    EXPECT_TRUE(isErased(computeId));
    setErased(computeId, false);
    setErased(alignmentId, false);
    EXPECT_FALSE(isErased(computeId));
    EXPECT_FALSE(isErased(alignmentId));
}

// The line's sections go with it (other lines keep theirs); brought back, they stay when the
// line is unerased.
TEST_F(VdVlDatabaseReactorTest, AnErasedSampleLineErasesItsMaterialSections)
{
    const AcDbObjectId computeId = appendComputeObject();
    ASSERT_FALSE(computeId.isNull());
    const std::vector<AcDbObjectId> erased = materialSectionsOf(lineIds[3]);
    const std::vector<AcDbObjectId> kept = materialSectionsOf(lineIds[2]);
    ASSERT_EQ(erased.size(), 1u);
    ASSERT_EQ(kept.size(), 1u);
    setErased(lineIds[3], true);
    EXPECT_TRUE(isErased(erased[0]));
    EXPECT_FALSE(isErased(kept[0]));
    setErased(erased[0], false);
    setErased(lineIds[3], false);
    EXPECT_FALSE(isErased(erased[0]));
    EXPECT_FALSE(isErased(lineIds[3]));
}
} // namespace vdVlDatabaseReactorTest
