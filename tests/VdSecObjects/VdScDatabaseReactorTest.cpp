// The sections module's database reactor in a drawing the styles module accepts: a new
// alignment gets one container on its layer with its project data (the append callback sees it
// open for write) and one group "ВСЕ_ЛИНИИ" of all lines; a modified alignment rebuilds its
// lines, not while it is undone, and a stale skip flag does not swallow a later edit; switches
// off and null callbacks call nothing; the reactor leaves the drawing at its unload.

#include "VdDbSampleLineTestSupport.h"

#include "VdDbSampleGroup.h"
#include "VdScConstants.h"
#include "VdScObjectsApp.h"
#include "VdSecObjectsModule.h"
#include "vdobFunctions.h"
#include "vdscFunctions.h"

#include "db/AcDbDatabaseReactor.h"
#include "db/DbUndo.h"
#include "ge/AcGeMatrix3d.h"

#include <algorithm>
#include <vector>

namespace vdScDatabaseReactorTest
{
namespace
{
struct AppendSeen
{
    int calls = 0;
    bool writeEnabled = false;
    AcDbObjectId alignmentId;
};
AppendSeen g_append;
void recordAppend(VdDbSections* container)
{
    ++g_append.calls;
    g_append.writeEnabled = container->isWriteEnabled();
    g_append.alignmentId = container->alignmentId();
}

std::vector<int> g_calls;
void groupModified(const AcDbObject*)
{
    g_calls.push_back(1);
}
void groupErased(const AcDbObject*, int erased)
{
    g_calls.push_back(10 + erased);
}
void sourceAppended(const AcDbObject*)
{
    g_calls.push_back(20);
}
void sourceErased(const AcDbObject*, int erased)
{
    g_calls.push_back(30 + erased);
}

class ReactorTest : public SampleLineTest
{
protected:
    void SetUp() override
    {
        SampleLineTest::SetUp();
        ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
        ASSERT_NE(vdscModuleApp(), nullptr);
        ASSERT_NE(vdscModuleApp()->databaseReactor(), nullptr);
        ASSERT_TRUE(vdscModuleApp()->databaseReactor()->databases().contains(db));
        g_append = AppendSeen();
        g_calls.clear();
    }
    void TearDown() override
    {
        vdscSetSectionsRactorAppendFunc(nullptr);
        vdscSetGroupRactorModifiedFunc(nullptr);
        vdscSetGroupRactorErasedFunc(nullptr);
        vdscSetSourceRactorAppendFunc(nullptr);
        vdscSetSourceRactorErasedFunc(nullptr);
        vdscSetGroupRactorActive(1);
        vdscSetSourceRactorActive(1);
        vdscSetSkipAlignment(0);
        vdobSetEraseEnabled(0);
        SampleLineTest::TearDown();
    }
    void moveAlignment(double dy) const
    {
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForWrite);
        ASSERT_EQ(alignment.openStatus(), Acad::eOk);
        AcGeMatrix3d shift;
        shift.setToTranslation(AcGeVector3d(0.0, dy, 0.0));
        ASSERT_EQ(alignment->transformBy(shift), Acad::eOk);
    }
    // Moves the alignment while the line is out of the container's list, so it is not rebuilt.
    void moveAlignmentAlone(const AcDbObjectId& line, double dy) const
    {
        {
            AcDbObjectPointer<VdDbSections> container(sectionsId, AcDb::kForWrite);
            container->lineRemove(line);
        }
        moveAlignment(dy);
        AcDbObjectPointer<VdDbSections> container(sectionsId, AcDb::kForWrite);
        container->lineAppend(line);
    }
    AcGePoint2d middleOf(const AcDbObjectId& line) const
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        return open->middlePoint();
    }
};

TEST_F(ReactorTest, ANewAlignmentGetsItsContainerAndTheGroupOfAllLines)
{
    vdscSetSectionsRactorAppendFunc(recordAppend);
    lockedLayer(L"Трассы");
    {
        AcDbLayerTable* table = nullptr;
        ASSERT_EQ(db->getLayerTable(table, AcDb::kForRead), Acad::eOk);
        AcDbLayerTableRecord* record = nullptr;
        ASSERT_EQ(table->getAt(L"Трассы", record, AcDb::kForWrite), Acad::eOk);
        record->setIsLocked(false);
        record->close();
        table->close();
    }
    auto* alignment = new VdDbAlignment;
    alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, 150.0, 0.0));
    alignment->setNumber(7);
    alignment->setLayer(L"Трассы");
    const AcDbObjectId id = addToModelSpace(alignment);
    {
        AcDbLayerTable* table = nullptr;
        ASSERT_EQ(db->getLayerTable(table, AcDb::kForRead), Acad::eOk);
        AcDbObjectId expected;
        EXPECT_EQ(table->getAt(L"Трассы", expected), Acad::eOk);
        table->close();
        AcDbObjectPointer<VdDbAlignment> open(id, AcDb::kForRead);
        ASSERT_EQ(open->layerId(), expected);
    }

    AcDbObjectId containerId;
    AcDbObjectId layerId;
    {
        AcDbObjectPointer<VdDbAlignment> open(id, AcDb::kForRead);
        containerId = open->sectionsId();
        layerId = open->layerId();
    }
    ASSERT_FALSE(containerId.isNull());
    EXPECT_EQ(g_append.calls, 1);
    EXPECT_TRUE(g_append.writeEnabled);
    EXPECT_EQ(g_append.alignmentId, id);

    AcDbObjectPointer<VdDbSections> container(containerId, AcDb::kForRead);
    ASSERT_EQ(container.openStatus(), Acad::eOk);
    EXPECT_EQ(container->layerId(), layerId);
    EXPECT_EQ(container->number(), 7);
    EXPECT_EQ(container->alignmentId(), id);
    ASSERT_EQ(container->groupCount(), 1);
    EXPECT_EQ(container->groupNextCounter(), 1); // the default group is not counted
    AcDbObjectPointer<VdDbSampleGroup> group(container->groupAt(0), AcDb::kForRead);
    ASSERT_EQ(group.openStatus(), Acad::eOk);
    EXPECT_STREQ(group->name(), L"ВСЕ_ЛИНИИ");
    EXPECT_EQ(group->type(), VdSc::kSampleGroupAll);
    EXPECT_EQ(group->useRange(), 1);
    EXPECT_EQ(group->sectionsId(), containerId);
    EXPECT_EQ(group->layerId(), layerId);
    EXPECT_DOUBLE_EQ(group->endStation(), 150.0);
}

// Moving the alignment moves its lines; undoing the move does not rebuild them (the undo
// restores them itself); a skip flag left from an undo that has ended swallows nothing.
TEST_F(ReactorTest, AModifiedAlignmentRebuildsItsLinesButNotWhileUndoing)
{
    const AcDbObjectId line = addLineAt(50.0);
    EXPECT_NEAR(middleOf(line).y, 0.0, 1e-9);
    moveAlignment(10.0);
    EXPECT_NEAR(middleOf(line).x, 50.0, 1e-9);
    EXPECT_NEAR(middleOf(line).y, 10.0, 1e-9);

    // The alignment moved with the line out of its container's list: the line stays at 10
    // while the alignment is at 15, and in the undo group at 20.
    moveAlignmentAlone(line, 5.0);
    vdhost::beginUndoGroup(db);
    moveAlignmentAlone(line, 5.0);
    vdhost::endUndoGroup(db);
    EXPECT_NEAR(middleOf(line).y, 10.0, 1e-9);
    // The undo puts the alignment back to 15 and does not rebuild the line.
    ASSERT_EQ(vdhost::undoLastGroup(db), Acad::eOk);
    EXPECT_NEAR(middleOf(line).y, 10.0, 1e-9);
    {
        AcDbObjectPointer<VdDbAlignment> alignment(alignmentId, AcDb::kForRead);
        EXPECT_NEAR(alignment->plan().startPoint().y, 15.0, 1e-9);
    }

    vdscSetSkipAlignment(1);
    moveAlignment(-20.0);
    EXPECT_NEAR(middleOf(line).y, -5.0, 1e-9);
    EXPECT_EQ(vdscIsSkipAlignment(), 0);
}

// Records the objects the database reports as modified.
class ModifiedRecorder : public AcDbDatabaseReactor
{
public:
    void objectModified(const AcDbDatabase* /*db*/, const AcDbObject* object) override
    {
        modified.push_back(object->objectId());
    }
    std::vector<AcDbObjectId> modified;
};

int g_sectionModified = 0;
void sectionModified(const AcDbObject*)
{
    ++g_sectionModified;
}

// A changed section view redraws the cross sections of its line (without their callback); a
// changed cross section reaches its callback while the section switch is on.
TEST_F(ReactorTest, ViewsAndSectionsRedrawEachOther)
{
    const AcDbObjectId line = addLineAt(50.0);
    const AcDbObjectId section = addSection(line, L"Земля", {AcGePoint2d(-5.0, 1.0), AcGePoint2d(5.0, 2.0)});
    const AcDbObjectId view = addView(line);
    g_sectionModified = 0;
    vdscSetSectionRactorModifiedFunc(sectionModified);
    ModifiedRecorder recorder;
    db->addReactor(&recorder);
    {
        AcDbObjectPointer<VdDbSectionView> open(view, AcDb::kForWrite);
        open->setScale(2.0, 2.0);
    }
    EXPECT_NE(std::find(recorder.modified.begin(), recorder.modified.end(), section), recorder.modified.end());
    EXPECT_EQ(g_sectionModified, 0);
    EXPECT_EQ(vdscIsSectionRactorActive(), 1);

    const auto touchSection = [&]
    {
        AcDbObjectPointer<VdDbCrossSection> open(section, AcDb::kForWrite);
        open->assertWriteEnabled();
    };
    touchSection();
    EXPECT_EQ(g_sectionModified, 1);
    vdscSetSectionRactorActive(0);
    touchSection();
    vdscSetSectionRactorActive(1);
    EXPECT_EQ(g_sectionModified, 1);
    db->removeReactor(&recorder);
    vdscSetSectionRactorModifiedFunc(nullptr);
    acDocManager->closeAll();
}

int g_lineModified = 0;
void lineModified(const AcDbObject*)
{
    ++g_lineModified;
}

// A line moved along the alignment is re-sorted in its container and the groups follow; with
// the section-by-line switch off it still reaches the callback but keeps its place.
TEST_F(ReactorTest, AModifiedLineIsReSortedAndTheGroupsFollow)
{
    const AcDbObjectId a = addLineAt(10.0);
    const AcDbObjectId b = addLineAt(20.0);
    auto* all = new VdDbSampleGroup;
    all->setSectionsId(sectionsId);
    all->setType(VdSc::kSampleGroupAll);
    const AcDbObjectId group = addToModelSpace(all);
    {
        AcDbObjectPointer<VdDbSections> container(sectionsId, AcDb::kForWrite);
        container->groupAppend(group, 0);
    }
    g_lineModified = 0;
    vdscSetLineRactorModifiedFunc(lineModified);
    const auto moveTo = [&](double station)
    {
        AcDbObjectPointer<VdDbSampleLine> line(a, AcDb::kForWrite);
        line->setStation(station);
    };
    const auto order = [&](const AcDbObjectId& id)
    {
        AcDbObjectIdArray ids;
        if (id == sectionsId)
        {
            AcDbObjectPointer<VdDbSections> container(id, AcDb::kForRead);
            container->lineGetObjectIdArray(ids);
        }
        else
        {
            AcDbObjectPointer<VdDbSampleGroup> open(id, AcDb::kForRead);
            open->lineGetObjectIdArray(ids);
        }
        return std::vector<AcDbObjectId>(ids.begin(), ids.end());
    };
    moveTo(30.0);
    EXPECT_EQ(g_lineModified, 1);
    EXPECT_EQ(order(sectionsId), (std::vector<AcDbObjectId>{b, a}));
    EXPECT_EQ(order(group), (std::vector<AcDbObjectId>{b, a}));

    vdscSetSectionByLineRactorActive(0);
    moveTo(5.0);
    vdscSetSectionByLineRactorActive(1);
    EXPECT_EQ(g_lineModified, 2);
    EXPECT_EQ(order(sectionsId), (std::vector<AcDbObjectId>{b, a}));

    // With the group switch off the container is re-sorted, the group is not.
    vdscSetGroupRactorActive(0);
    moveTo(6.0);
    vdscSetGroupRactorActive(1);
    EXPECT_EQ(order(sectionsId), (std::vector<AcDbObjectId>{a, b}));
    EXPECT_EQ(order(group), (std::vector<AcDbObjectId>{b, a}));
    vdscSetLineRactorModifiedFunc(nullptr);
}

// A line erase that is undone asks the reactor to skip an alignment change during that undo;
// once the undo has ended, the next edit of the alignment rebuilds the line all the same.
TEST_F(ReactorTest, AnUndoneLineEraseDoesNotSwallowALaterAlignmentEdit)
{
    const AcDbObjectId line = addLineAt(50.0);
    vdhost::beginUndoGroup(db);
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        ASSERT_EQ(open->erase(), Acad::eOk);
    }
    vdhost::endUndoGroup(db);
    ASSERT_EQ(vdhost::undoLastGroup(db), Acad::eOk);
    {
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
    }
    EXPECT_EQ(vdscIsSkipAlignment(), 1); // left by the line's unerase during the undo
    moveAlignment(10.0);
    EXPECT_NEAR(middleOf(line).y, 10.0, 1e-9);
    EXPECT_EQ(vdscIsSkipAlignment(), 0);
}

TEST_F(ReactorTest, SwitchesOffAndNullCallbacksCallNothing)
{
    vdscSetGroupRactorModifiedFunc(groupModified);
    vdscSetGroupRactorErasedFunc(groupErased);
    vdscSetSourceRactorAppendFunc(sourceAppended);
    vdscSetSourceRactorErasedFunc(sourceErased);
    auto* groupObject = new VdDbSampleGroup;
    const AcDbObjectId group = addToModelSpace(groupObject);
    const auto touch = [&]
    {
        AcDbObjectPointer<VdDbSampleGroup> open(group, AcDb::kForWrite);
        open->setStartStation(1.0);
    };
    touch();
    EXPECT_EQ(g_calls, std::vector<int>{1});

    vdscSetGroupRactorActive(0);
    touch();
    vdscSetGroupRactorActive(1);
    vdscSetGroupRactorModifiedFunc(nullptr);
    touch();
    EXPECT_EQ(g_calls, std::vector<int>{1});

    // Sources: switch off, nothing; the erase-enabled flag mutes the source's erase callback
    // but not the group's.
    vdscSetSourceRactorActive(0);
    const AcDbObjectId quiet = addToModelSpace(new VdDbCrossSectionSource);
    vdscSetSourceRactorActive(1);
    const AcDbObjectId source = addToModelSpace(new VdDbCrossSectionSource);
    EXPECT_EQ(g_calls, (std::vector<int>{1, 20}));
    (void)quiet;
    vdobSetEraseEnabled(1);
    for (const AcDbObjectId& id : {source, group})
    {
        AcDbObjectPointer<AcDbEntity> open(id, AcDb::kForWrite);
        EXPECT_EQ(open->erase(), Acad::eOk);
    }
    vdobSetEraseEnabled(0);
    EXPECT_EQ(g_calls, (std::vector<int>{1, 20, 11}));
    {
        AcDbObjectPointer<AcDbEntity> open(source, AcDb::kForWrite, true);
        EXPECT_EQ(open->erase(false), Acad::eOk);
    }
    EXPECT_EQ(g_calls, (std::vector<int>{1, 20, 11, 30}));

    vdscSetSectionRactorActive(7);
    EXPECT_EQ(vdscIsSectionRactorActive(), 7);
    vdscSetSectionRactorActive(1);
}

// At the drawing's unload the reactor leaves it: a new alignment then gets no container.
TEST_F(ReactorTest, TheReactorLeavesTheDrawingAtItsUnload)
{
    ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kUnloadDwgMsg, nullptr));
    EXPECT_FALSE(vdscModuleApp()->databaseReactor()->databases().contains(db));
    auto* alignment = new VdDbAlignment;
    alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, 50.0, 0.0));
    const AcDbObjectId id = addToModelSpace(alignment);
    AcDbObjectPointer<VdDbAlignment> open(id, AcDb::kForRead);
    EXPECT_TRUE(open->sectionsId().isNull());
}
} // namespace
} // namespace vdScDatabaseReactorTest
