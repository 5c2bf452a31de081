// Section view groups: the view list (no id twice, the null id never counted as listed), the
// erase chain to the views and the sample group's list (left alone when the sample group is
// the one erasing), the locked layer refusing with 87, and the filing.

#include "VdDbSampleLineTestSupport.h"

#include "VdDbSampleGroup.h"
#include "VdDbSectionViewGroup.h"

#include "RefusedReads.h"

#include "db/AcDbDwgFiler.h"

#include <gmock/gmock.h>

#include <climits>
#include <functional>

namespace vdDbSectionViewGroupTest
{
namespace
{
using ::testing::ElementsAreArray;

// Fixture with one sample line, two views of it, a sample group and a view group holding both
// views. The link between the groups runs both ways: the view group stores the sample group's id,
// and the sample group lists the view group. Members keep ids rather than pointers, so each test
// opens what it needs and closes it before asking the helpers.
class ViewGroupTest : public SampleLineTest
{
protected:
    void SetUp() override
    {
        SampleLineTest::SetUp();
        line = addLineAt(50.0);
        views = {addView(line), addView(line)};
        // The sample group goes into model space first, because the view group needs its id.
        auto* sample = new VdDbSampleGroup;
        sample->setSectionsId(sectionsId);
        sampleGroup = addToModelSpace(sample);
        auto* group = new VdDbSectionViewGroup;
        group->setSampleGroupId(sampleGroup);
        for (const AcDbObjectId& view : views)
            group->viewAppend(view);
        viewGroup = addToModelSpace(group);
        // setSampleGroupId records the link on the view group only, so the list entry is added
        // here; the erase tests start from exactly one entry.
        AcDbObjectPointer<VdDbSampleGroup> open(sampleGroup, AcDb::kForWrite);
        open->viewGroupAppend(viewGroup);
    }
    void TearDown() override
    {
        acDocManager->closeAll();
            SampleLineTest::TearDown();
    }
    bool erased(const AcDbObjectId& id) const
    {
        // The last argument lets erased objects open too; without it an erased entity would fail
        // to open and look like one that is not erased. An id that does not open for another
        // reason answers false.
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead, true);
        return entity.openStatus() == Acad::eOk && entity->isErased();
    }
    std::vector<AcDbObjectId> listedViewGroups() const
    {
        AcDbObjectPointer<VdDbSampleGroup> open(sampleGroup, AcDb::kForRead);
        std::vector<AcDbObjectId> ids;
        for (int i = 0; i < open->viewGroupCount(); ++i)
            ids.push_back(open->viewGroupAt(i));
        return ids;
    }

    AcDbObjectId line;
    std::vector<AcDbObjectId> views;
    AcDbObjectId sampleGroup;
    AcDbObjectId viewGroup;
};

// The duplicate check does not find the null id, so two appends give a count of 2 while
// viewContains still answers 0.
TEST(SectionViewGroupList, NoIdTwiceButTheNullIdAlways)
{
    VdDbSectionViewGroup group;
    EXPECT_STREQ(group.name(), L"Группа окон сечений");
    group.viewAppend(AcDbObjectId::kNull);
    group.viewAppend(AcDbObjectId::kNull);
    EXPECT_EQ(group.viewCount(), 2);
    EXPECT_EQ(group.viewContains(AcDbObjectId::kNull), 0);
    group.viewRemoveAll();
    EXPECT_EQ(group.viewCount(), 0);
}

// The fixture already filled the list with views 0 and 1. Appending view 0 again leaves 2 entries;
// removing it moves view 1 from index 1 to index 0.
TEST_F(ViewGroupTest, AppendKeepsOneEntryAndRemoveClosesTheGap)
{
    AcDbObjectPointer<VdDbSectionViewGroup> group(viewGroup, AcDb::kForWrite);
    group->viewAppend(views[0]);
    EXPECT_EQ(group->viewCount(), 2);
    EXPECT_EQ(group->viewContains(views[1]), 1);
    group->viewRemove(views[0]);
    ASSERT_EQ(group->viewCount(), 1);
    EXPECT_EQ(group->viewAt(0), views[1]);
    group->viewRemove(views[0]); // absent: nothing
    EXPECT_EQ(group->viewCount(), 1);
}

// Erased directly it leaves its sample group's list and erases its views; unerased it is
// appended again and they come back.
TEST_F(ViewGroupTest, EraseTakesTheViewsAlongAndLeavesTheSampleGroupList)
{
    {
        AcDbObjectPointer<VdDbSectionViewGroup> group(viewGroup, AcDb::kForWrite);
        ASSERT_EQ(group->erase(), Acad::eOk);
    }
    EXPECT_TRUE(listedViewGroups().empty());
    EXPECT_TRUE(erased(views[0]));
    EXPECT_TRUE(erased(views[1]));
    {
        // Opened with the erased flag, as the group is erased by now. Its own view list survives
        // the erase, so both ids are still there after the unerase.
        AcDbObjectPointer<VdDbSectionViewGroup> group(viewGroup, AcDb::kForWrite, true);
        ASSERT_EQ(group->erase(false), Acad::eOk);
        EXPECT_EQ(group->viewCount(), 2);
    }
    EXPECT_THAT(listedViewGroups(), ElementsAreArray({viewGroup}));
    EXPECT_FALSE(erased(views[0]));
    EXPECT_FALSE(erased(views[1]));
}

// Erased by its sample group (the recorded parent for erase), the group's list stays.
TEST_F(ViewGroupTest, ErasedByItsSampleGroupTheListStays)
{
    AcDbObjectPointer<VdDbSampleGroup> sample(sampleGroup, AcDb::kForWrite);
    AcDbObjectPointer<VdDbSectionViewGroup> group(viewGroup, AcDb::kForWrite);
    // The parent has to be recorded before erase and is reset after it, so the group does not keep
    // pointing at an object that is about to close.
    group->setParentForErase(sample.object());
    ASSERT_EQ(group->erase(), Acad::eOk);
    group->resetParentForErase();
    // Asked through the pointer already held for write, since listedViewGroups would try to open
    // the sample group a second time.
    EXPECT_EQ(sample->viewGroupCount(), 1);
}

TEST_F(ViewGroupTest, AViewOnALockedLayerRefusesWith87)
{
    lockedLayer(L"Закрытый");
    // Only the second view is locked. The first one comes earlier in the list, so checking it
    // below shows that a refusal leaves no view erased halfway.
    putOnLayer(views[1], L"Закрытый");
    {
        AcDbObjectPointer<VdDbSectionViewGroup> group(viewGroup, AcDb::kForWrite);
        EXPECT_EQ(group->erase(), Acad::eOnLockedLayer);
        EXPECT_FALSE(group->isErased());
    }
    EXPECT_FALSE(erased(views[0]));
    EXPECT_THAT(listedViewGroups(), ElementsAreArray({viewGroup}));
}

TEST_F(ViewGroupTest, FilingRoundTripAndVersionLadder)
{
    AcDbObjectPointer<VdDbSectionViewGroup> group(viewGroup, AcDb::kForWrite);
    group->setGroupPlotStyle(line); // any id does for filing
    const std::vector<std::uint8_t> filed = sampleLineFiled(*group);
    VdDbSectionViewGroup copy;
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
        filer.setBytes(filed);
        ASSERT_EQ(copy.dwgInFieldsWhole(&filer), Acad::eOk);
    }
    EXPECT_EQ(copy.sampleGroupId(), sampleGroup);
    EXPECT_EQ(copy.groupPlotStyle(), line);
    ASSERT_EQ(copy.viewCount(), 2);
    EXPECT_EQ(copy.viewAt(1), views[1]);
    // Snapshot of the copy's state; each refused read below must leave the copy filing these same
    // bytes.
    const std::vector<std::uint8_t> copyFiled = sampleLineFiled(copy);

    // Builds a stream by hand: the qualified call writes only the base class part of the copy,
    // then the callback writes the group's own fields in its place.
    const auto stream = [&](const std::function<void(AcDbDwgFiler&)>& own)
    {
        vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, nullptr);
        EXPECT_EQ(copy.VdDbStyleEntity::dwgOutFields(&filer), Acad::eOk);
        own(filer);
        return filer.bytes();
    };
    // Version 2 is newer than the reader knows, so it asks for a proxy and changes nothing.
    EXPECT_EQ(sampleLineRead(copy, stream([](AcDbDwgFiler& f) { f.writeUInt32(2); })), Acad::eMakeMeProxy);
    EXPECT_EQ(sampleLineFiled(copy), copyFiled);
    // Version 1 with two null ids and a chosen view count, but no view ids behind it.
    const auto withCount = [](Adesk::Int32 count)
    {
        return [count](AcDbDwgFiler& f)
        {
            f.writeUInt32(1);
            f.writeHardPointerId(AcDbObjectId::kNull);
            f.writeHardPointerId(AcDbObjectId::kNull);
            f.writeInt32(count);
        };
    };
    // A count of INT_MAX with no ids following must fail without touching the existing list.
    EXPECT_NE(sampleLineRead(copy, stream(withCount(INT_MAX))), Acad::eOk);
    EXPECT_EQ(sampleLineFiled(copy), copyFiled);
    // A negative count is accepted as an empty list, so the two views read earlier are replaced by
    // none.
    ASSERT_EQ(sampleLineRead(copy, stream(withCount(-3))), Acad::eOk);
    EXPECT_EQ(copy.viewCount(), 0);

    // The target starts with one null entry, so its state differs from that of the filed group.
    VdDbSectionViewGroup target;
    target.viewAppend(AcDbObjectId::kNull);
    checkRefusedReads(*group, target, "VdDbSectionViewGroup");
}
} // namespace
} // namespace vdDbSectionViewGroupTest
