// The corridors database reactor on a loaded drawing: new assemblies enter the object tree, new
// alignments get corridor data once they are closed, grip edits recalculate the assembly's
// members and a modified assembly, cross section or section view its design sections (each
// under its switches), erased subassemblies leave their assembly and come back, and an erased
// sample line takes its design section along. Design sections here have no profile, so every
// calculation reports once through the event sink: the count tells which were recalculated.

#include "AbortRecorder.h"
#include "CorridorLoadTest.h"

#include "VdCorObjectsModule.h"
#include "VdCrDatabaseReactor.h"
#include "VdCrObjectManager.h"
#include "VdCrObjectsApp.h"
#include "VdCrStyleManager.h"
#include "VdDbCorridorData.h"
#include "VdDbSettingsCorridor.h"

#include "VdDbCrossSection.h"
#include "VdDbSectionView.h"
#include "vdscFunctions.h"

#include "db/AcDbDatabaseReactor.h"
#include "rx/AcRxMembers.h"

#include <memory>
#include <vector>

namespace vdCrDatabaseReactorTest
{
namespace
{
// Counts the modifications of one object.
class ModifiedCounter : public AcDbDatabaseReactor
{
public:
    explicit ModifiedCounter(const AcDbObjectId& watched) : m_watched(watched) {}
    void objectModified(const AcDbDatabase*, const AcDbObject* object) override
    {
        if (object->objectId() == m_watched)
            ++count;
    }
    int count = 0;

private:
    AcDbObjectId m_watched;
};

// An alignment of a derived class: the reactor looks at exact classes only.
class ReactorTestAlignment : public VdDbAlignment
{
public:
    ACRX_DECLARE_MEMBERS(ReactorTestAlignment);
};
} // namespace
ACRX_DXF_DEFINE_MEMBERS(ReactorTestAlignment, VdDbAlignment, 29, 6, 0, REACTORTESTALIGNMENT, VdCorObjectsTest)
namespace
{
class ReactorTest : public CorridorLoadTest
{
protected:
    void SetUp() override
    {
        CorridorLoadTest::SetUp();
        ReactorTestAlignment::rxInit();
        acrxBuildClassHierarchy();
        ASSERT_TRUE(load());
        ASSERT_FALSE(vdcrStyleManager()->settings(db).isNull());
    }
    void TearDown() override
    {
        acDocManager->closeAll();
        deleteAcRxClass(ReactorTestAlignment::desc());
        CorridorLoadTest::TearDown();
    }

    static void setAutomaticUpdate(int on)
    {
        VdDbSettingsCorridor* settings = vdcrOpenCorridorSettings(AcDb::kForWrite);
        ASSERT_NE(settings, nullptr);
        settings->setUpdateAutomatically(on);
        settings->close();
    }

    // The entity appended to model space, which is closed; the entity stays open.
    AcDbObjectId appendLeavingOpen(AcDbEntity* entity) const
    {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForWrite), Acad::eOk);
        table->close();
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        space->close();
        return id;
    }
    // The entity appended to model space, the space closed before the entity (as the drawing
    // utilities append).
    AcDbObjectId appendSpaceFirst(AcDbEntity* entity) const
    {
        const AcDbObjectId id = appendLeavingOpen(entity);
        entity->close();
        return id;
    }

    static VdDbAlignment* straight(double length)
    {
        auto* alignment = new VdDbAlignment;
        EXPECT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, length, 0.0)), 1);
        return alignment;
    }

    std::vector<AcDbObjectId> members(const AcDbObjectId& assembly) const
    {
        AcDbObjectPointer<VdDbAssembly> open(assembly, AcDb::kForRead);
        AcDbObjectIdArray ids;
        if (open.openStatus() == Acad::eOk)
            open->getAllSubassemblies(ids);
        return std::vector<AcDbObjectId>(ids.begin(), ids.end());
    }

    template <class Change> static void modify(const AcDbObjectId& id, Change change)
    {
        AcDbObjectPointer<AcDbObject> open(id, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        change(*open);
    }

    static void erase(const AcDbObjectId& id, bool erasing = true)
    {
        AcDbObjectPointer<AcDbObject> open(id, AcDb::kForWrite, true);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        ASSERT_EQ(open->erase(erasing), Acad::eOk);
    }
};

TEST_F(ReactorTest, AnAppendedAssemblyEntersTheTreeUnderItsTrimmedName)
{
    const AcDbObjectId assembly = addAssembly(AcGePoint2d(0.0, 0.0), L" Новая ");
    AcDbObjectPointer<VdDbTreeNode> node(vdcrObjectManager()->root(VdCr::kObjectAssembly, db),
                                         AcDb::kForRead);
    ASSERT_EQ(node.openStatus(), Acad::eOk);
    EXPECT_EQ(node->at(CString(L"Новая")), assembly);
}

TEST_F(ReactorTest, ANewAlignmentGetsCorridorDataWhenItIsClosed)
{
    const AcDbObjectId alignment = appendSpaceFirst(straight(100.0));
    const AcDbObjectId dataId = corridorDataOf(alignment);
    ASSERT_FALSE(dataId.isNull());
    EXPECT_EQ(corridorDataEntities(), std::vector<AcDbObjectId>{dataId});
    AcDbObjectPointer<VdDbCorridorData> data(dataId, AcDb::kForRead);
    ASSERT_EQ(data.openStatus(), Acad::eOk);
    EXPECT_EQ(data->alignmentId(), alignment);
    EXPECT_EQ(data->checkDrawingVersion(), 0);
    EXPECT_EQ(data->corridorStyleSet(), vdcrStyleManager()->styleStandard(VdCr::kStyleSet, db));
    data.close();

    // One that comes with a corridor data link keeps it, and nothing is made.
    VdDbAlignment* linked = straight(50.0);
    linked->setCorridorDataId(dataId);
    const AcDbObjectId second = appendSpaceFirst(linked);
    EXPECT_EQ(corridorDataOf(second), dataId);
    EXPECT_EQ(corridorDataEntities().size(), 1u);

    // An alignment of a derived class gets none.
    auto* derived = new ReactorTestAlignment;
    EXPECT_EQ(derived->plan().append(new VdRsEntityTangent(0.0, 0.0, 10.0, 0.0)), 1);
    EXPECT_TRUE(corridorDataOf(appendSpaceFirst(derived)).isNull());
    EXPECT_EQ(corridorDataEntities().size(), 1u);

    // One erased before its first close gets none and waits no more.
    VdDbAlignment* erased = straight(30.0);
    appendLeavingOpen(erased);
    EXPECT_EQ(erased->erase(), Acad::eOk);
    erased->close();
    EXPECT_EQ(corridorDataEntities().size(), 1u);
    EXPECT_EQ(vdcrModuleApp()->databaseReactor()->closeReactor().waitingCount(), 0);
}

// A reactor that goes while an appended alignment is still open leaves it: closing it later
// calls no reactor that is gone, and gives no corridor data.
TEST_F(ReactorTest, AReactorThatGoesLeavesTheObjectsStillWaiting)
{
    vdcrModuleApp()->databaseReactor()->detach(db);
    auto own = std::make_unique<VdCrDatabaseReactor>();
    own->attach(db);
    VdDbAlignment* alignment = straight(30.0);
    const AcDbObjectId id = appendLeavingOpen(alignment);
    EXPECT_EQ(own->closeReactor().waitingCount(), 1);
    own.reset();
    alignment->close();
    EXPECT_TRUE(corridorDataOf(id).isNull());
}

// While model space is still open the corridor data cannot be appended: the alignment is not
// linked, nothing is left in the drawing and nothing aborts; the next load gives it one.
TEST_F(ReactorTest, ACorridorDataThatCannotBeAppendedIsNotLinked)
{
    AbortRecorder aborts;
    const AcDbObjectId alignment = addToModelSpace(straight(100.0));
    EXPECT_TRUE(aborts.messages().empty());
    EXPECT_TRUE(corridorDataOf(alignment).isNull());
    EXPECT_TRUE(corridorDataEntities().empty());
    ASSERT_TRUE(load());
    EXPECT_FALSE(corridorDataOf(alignment).isNull());
}

TEST_F(ReactorTest, AGripEditRecalculatesTheAssemblyOnlyWithAutomaticUpdate)
{
    const AcDbObjectId assembly = addAssembly(AcGePoint2d(0.0, 0.0));
    const AcDbObjectId edited = addSubassembly(L"Lane", assembly, link({}, 0, 0), L"Полоса");
    addSubassembly(L"Lane", assembly, link({}, 0, 0), L"Вторая");
    const auto flag = [&]
    {
        AcDbObjectPointer<VdDbSubassembly> open(edited, AcDb::kForRead);
        return open->isGripPointModified();
    };
    setAutomaticUpdate(0);
    int before = lane->calculations;
    change(edited, [](VdDbSubassembly& subassembly) { subassembly.setGripPointModified(1); });
    EXPECT_EQ(flag(), 1);
    EXPECT_EQ(lane->calculations, before);
    // A later modification with automatic update on recalculates and clears the flag.
    setAutomaticUpdate(1);
    change(edited, [](VdDbSubassembly& subassembly) { subassembly.setGripPointModified(1); });
    EXPECT_EQ(flag(), 0);
    EXPECT_GT(lane->calculations, before);
    // Without the flag a modification recalculates nothing.
    before = lane->calculations;
    change(edited, [](VdDbSubassembly& subassembly) { subassembly.setGripPointModified(0); });
    EXPECT_EQ(lane->calculations, before);
}

TEST_F(ReactorTest, AModifiedAssemblyRecalculatesItsDesignSectionsWithAutomaticUpdate)
{
    const AcDbObjectId a = addAssembly(AcGePoint2d(0.0, 0.0), L"A");
    const AcDbObjectId b = addAssembly(AcGePoint2d(20.0, 0.0), L"B");
    const Road road = addRoad(200.0);
    addRedSection(addSampleLine(road, 20.0), a);
    addRedSection(addSampleLine(road, 60.0), a);
    addRedSection(addSampleLine(road, 90.0), b);
    const auto move = [](AcDbObject& object)
    { static_cast<VdDbAssembly&>(object).setPosition(AcGePoint2d(5.0, 5.0)); };
    reports() = 0;
    modify(a, move);
    EXPECT_EQ(reports(), 2);
    EXPECT_EQ(VdCrDatabaseReactor::updateRedSectionsOfAssembly(b, db), 1);
    EXPECT_EQ(reports(), 3);
    setAutomaticUpdate(0);
    reports() = 0;
    modify(a, move);
    EXPECT_EQ(reports(), 0);
}

// A design section that does not open is passed over and makes the answer 0.
TEST_F(ReactorTest, UpdatingTheSectionsOfAnAssemblyPassesOverOneThatDoesNotOpen)
{
    const AcDbObjectId a = addAssembly(AcGePoint2d(0.0, 0.0), L"A");
    const Road road = addRoad(200.0);
    const AcDbObjectId held = addRedSection(addSampleLine(road, 20.0), a);
    addRedSection(addSampleLine(road, 60.0), a);
    reports() = 0;
    AcDbObjectPointer<VdDbRedSection> open(held, AcDb::kForRead);
    EXPECT_EQ(VdCrDatabaseReactor::updateRedSectionsOfAssembly(a, db), 0);
    EXPECT_EQ(reports(), 1);
}

TEST_F(ReactorTest, AModifiedCrossSectionRecalculatesUnderBothSwitches)
{
    const Road road = addRoad(200.0);
    const AcDbObjectId line = addSampleLine(road, 40.0);
    addRedSection(line, addAssembly(AcGePoint2d(0.0, 0.0)));
    auto* made = new VdDbCrossSection;
    made->setSampleLineId(line);
    const AcDbObjectId section = addToModelSpace(made);
    const auto addPoint = [](AcDbObject& object)
    { static_cast<VdDbCrossSection&>(object).pointAppend(1.0, 2.0); };
    struct Case
    {
        int sectionsSwitch;
        int automatic;
        int recalculated;
    };
    for (const Case& c : {Case{1, 1, 1}, Case{0, 1, 0}, Case{1, 0, 0}})
    {
        vdscSetSectionRactorActive(c.sectionsSwitch);
        setAutomaticUpdate(c.automatic);
        reports() = 0;
        modify(section, addPoint);
        EXPECT_EQ(reports(), c.recalculated) << c.sectionsSwitch << c.automatic;
    }
    vdscSetSectionRactorActive(1);
}

// A section view's design section is redrawn when the view changes and recalculated when it is
// erased or brought back, with automatic update off.
TEST_F(ReactorTest, ASectionViewRedrawsOrRecalculatesItsDesignSectionRegardless)
{
    const Road road = addRoad(200.0);
    const AcDbObjectId line = addSampleLine(road, 40.0);
    const AcDbObjectId redSection = addRedSection(line, addAssembly(AcGePoint2d(0.0, 0.0)));
    auto* made = new VdDbSectionView;
    made->setSampleLineId(line);
    const AcDbObjectId view = addToModelSpace(made);
    setAutomaticUpdate(0);
    ModifiedCounter redrawn(redSection);
    db->addReactor(&redrawn);
    reports() = 0;
    modify(view, [](AcDbObject& object) { object.recordGraphicsModified(); });
    EXPECT_GE(redrawn.count, 1);
    EXPECT_EQ(reports(), 0);
    erase(view);
    EXPECT_EQ(reports(), 1);
    erase(view, false);
    EXPECT_EQ(reports(), 2);
    db->removeReactor(&redrawn);
}

TEST_F(ReactorTest, AnErasedSubassemblyLeavesItsAssemblyAndComesBack)
{
    const AcDbObjectId assembly = addAssembly(AcGePoint2d(0.0, 0.0));
    const AcDbObjectId kept = addSubassembly(L"Lane", assembly, link({}, 0, 0), L"Полоса");
    const AcDbObjectId gone = addSubassembly(L"Lane", assembly, link({}, 0, 0), L"Вторая");
    ASSERT_EQ(members(assembly), (std::vector<AcDbObjectId>{kept, gone}));
    const int before = lane->calculations;
    erase(gone);
    EXPECT_EQ(members(assembly), std::vector<AcDbObjectId>{kept});
    EXPECT_GT(lane->calculations, before);
    erase(gone, false);
    EXPECT_EQ(members(assembly), (std::vector<AcDbObjectId>{kept, gone}));

    // A subassembly whose assembly is erased changes nothing when it goes.
    const AcDbObjectId orphanAssembly = addAssembly(AcGePoint2d(40.0, 0.0), L"Стёртая");
    const AcDbObjectId orphan = addSubassembly(L"Lane", AcDbObjectId::kNull, link({}, 0, 0), L"Сирота");
    change(orphan, [&](VdDbSubassembly& subassembly) { subassembly.setIdAssembly(orphanAssembly); });
    erase(orphanAssembly);
    erase(orphan);
    EXPECT_TRUE(orphanAssembly.isErased());
    EXPECT_TRUE(members(orphanAssembly).empty());
}

TEST_F(ReactorTest, AnErasedSampleLineTakesItsDesignSectionAlong)
{
    const Road road = addRoad(200.0);
    const AcDbObjectId line = addSampleLine(road, 40.0);
    const AcDbObjectId bare = addSampleLine(road, 80.0);
    const AcDbObjectId redSection = addRedSection(line, addAssembly(AcGePoint2d(0.0, 0.0)));
    erase(bare);
    EXPECT_TRUE(bare.isErased());
    EXPECT_FALSE(redSection.isErased());
    erase(line);
    EXPECT_TRUE(redSection.isErased());
    // A line brought back does not bring its design section back, nor erase anything.
    erase(line, false);
    EXPECT_FALSE(line.isErased());
}
} // namespace
} // namespace vdCrDatabaseReactorTest
