// Sample groups: type and use range kept in step, the lines collected by type against hand
// stations (the range ends within the global tolerance), the plan range of an emptied listed
// group, views detached from the view groups when their line leaves the group, the erase on
// its own (out of and back into the container's list), and the filing.

#include "VdDbSampleLineTestSupport.h"

#include "VdAg.h"
#include "VdDbSampleGroup.h"
#include "VdDbSections.h"
#include "VdDbSectionViewGroup.h"

#include "RefusedReads.h"

#include "db/AcDbDwgFiler.h"

#include <gmock/gmock.h>

#include <climits>
#include <functional>

namespace vdDbSampleGroupTest
{
namespace
{
using ::testing::ElementsAreArray;

class SampleGroupTest : public SampleLineTest
{
protected:
    // A group of the type and range in the container's group list.
    AcDbObjectId addGroup(VdSc::SampleGroupType type, double start = -1e20, double end = -1e20) const
    {
        auto* group = new VdDbSampleGroup;
        group->setType(type);
        group->setStartStation(start);
        group->setEndStation(end);
        group->setSectionsId(sectionsId);
        const AcDbObjectId id = addToModelSpace(group);
        AcDbObjectPointer<VdDbSampleGroup> open(id, AcDb::kForWrite);
        EXPECT_EQ(open->updateReferences(0, nullptr), 1);
        return id;
    }
    // Updates the group from its own container and alignment; its lines afterwards.
    std::vector<AcDbObjectId> updated(const AcDbObjectId& groupId) const
    {
        AcDbObjectPointer<VdDbSampleGroup> group(groupId, AcDb::kForWrite);
        EXPECT_EQ(group.openStatus(), Acad::eOk);
        EXPECT_EQ(group->updateGroup(nullptr, nullptr, 1), 1);
        AcDbObjectIdArray ids;
        group->lineGetObjectIdArray(ids);
        return std::vector<AcDbObjectId>(ids.begin(), ids.end());
    }
};

TEST_F(SampleGroupTest, TypeAndUseRangeFollowEachOther)
{
    VdDbSampleGroup group;
    EXPECT_EQ(group.type(), VdSc::kSampleGroupList);
    EXPECT_EQ(group.useRange(), 0);
    EXPECT_EQ(group.startStation(), -1e20);
    const struct
    {
        int useRange;
        VdSc::SampleGroupType type;
    } ranges[] = {{1, VdSc::kSampleGroupRange}, {0, VdSc::kSampleGroupList}, {5, VdSc::kSampleGroupRange}};
    for (const auto& c : ranges)
    {
        group.setUseRange(c.useRange);
        EXPECT_EQ(group.type(), c.type) << c.useRange;
    }
    const struct
    {
        int type;
        int useRange;
    } types[] = {{0, 1}, {1, 1}, {2, 0}, {0x102, 0}, {0x100, 1}};
    for (const auto& c : types)
    {
        group.setType(static_cast<VdSc::SampleGroupType>(c.type));
        EXPECT_EQ(group.useRange(), c.useRange) << c.type;
    }
}

// Start 100 and end 200: the ends count within the global point tolerance, the inside
// strictly; the result is in station order.
TEST_F(SampleGroupTest, ARangeGroupTakesItsEndsWithinTheToleranceAndItsInside)
{
    const double tiny = AcGeContext::gTol.equalPoint() / 2.0;
    const AcDbObjectId at150 = addLineAt(150.0);
    const AcDbObjectId below = addLineAt(99.99);
    const AcDbObjectId at200 = addLineAt(200.0);
    const AcDbObjectId nearStart = addLineAt(100.0 + tiny);
    const AcDbObjectId above = addLineAt(200.5);
    (void)below;
    (void)above;
    const AcDbObjectId group = addGroup(VdSc::kSampleGroupRange, 100.0, 200.0);
    EXPECT_THAT(updated(group), ElementsAreArray({nearStart, at150, at200}));

    // Start above end: only the lines at one of the two ends.
    const AcDbObjectId reversed = addGroup(VdSc::kSampleGroupRange, 200.0, 150.0);
    EXPECT_THAT(updated(reversed), ElementsAreArray({at150, at200}));
}

TEST_F(SampleGroupTest, AllAndListedGroupsSpanThePlan)
{
    const AcDbObjectId b = addLineAt(120.0);
    const AcDbObjectId a = addLineAt(40.0);
    const AcDbObjectId all = addGroup(VdSc::kSampleGroupAll);
    EXPECT_THAT(updated(all), ElementsAreArray({a, b}));
    {
        AcDbObjectPointer<VdDbSampleGroup> group(all, AcDb::kForRead);
        EXPECT_DOUBLE_EQ(group->startStation(), 0.0);
        EXPECT_DOUBLE_EQ(group->endStation(), 200.0);
    }

    const AcDbObjectId listed = addGroup(VdSc::kSampleGroupList);
    {
        AcDbObjectPointer<VdDbSampleGroup> group(listed, AcDb::kForWrite);
        group->lineAppend(b);
        group->lineAppend(a);
        EXPECT_EQ(group->lineAppend(a), 0);
    }
    EXPECT_THAT(updated(listed), ElementsAreArray({a, b}));
    {
        AcDbObjectPointer<VdDbSampleGroup> group(listed, AcDb::kForRead);
        EXPECT_DOUBLE_EQ(group->startStation(), 40.0);
        EXPECT_DOUBLE_EQ(group->endStation(), 120.0);
    }
    // Its lines gone from the container: the whole plan range.
    {
        AcDbObjectPointer<VdDbSections> container(sectionsId, AcDb::kForWrite);
        container->lineRemoveAll();
    }
    EXPECT_TRUE(updated(listed).empty());
    AcDbObjectPointer<VdDbSampleGroup> group(listed, AcDb::kForRead);
    EXPECT_DOUBLE_EQ(group->startStation(), 0.0);
    EXPECT_DOUBLE_EQ(group->endStation(), 200.0);
}

// A container held by another command leaves the group as it is (no abort).
TEST_F(SampleGroupTest, AnUpdateWithoutItsContainerAnswers0)
{
    const AcDbObjectId group = addGroup(VdSc::kSampleGroupAll);
    AcDbObjectPointer<VdDbSections> held(sectionsId, AcDb::kForWrite);
    AcDbObjectPointer<VdDbSampleGroup> open(group, AcDb::kForWrite);
    EXPECT_EQ(open->updateGroup(nullptr, nullptr, 1), 0);
    EXPECT_EQ(open->lineCount(), 0);
}

// A view whose line left the group leaves its view group and reports none; the view stays.
TEST_F(SampleGroupTest, ViewsOfLinesThatLeftAreDetached)
{
    const AcDbObjectId a = addLineAt(40.0);
    const AcDbObjectId b = addLineAt(120.0);
    const AcDbObjectId viewA = addView(a);
    const AcDbObjectId viewB = addView(b);
    const AcDbObjectId group = addGroup(VdSc::kSampleGroupRange, 0.0, 100.0);
    auto* viewGroup = new VdDbSectionViewGroup;
    viewGroup->setSampleGroupId(group);
    viewGroup->viewAppend(viewB);
    viewGroup->viewAppend(viewA);
    const AcDbObjectId viewGroupId = addToModelSpace(viewGroup);
    for (const AcDbObjectId& view : {viewA, viewB})
    {
        AcDbObjectPointer<VdDbSectionView> open(view, AcDb::kForWrite);
        open->setSectionViewGroupId(viewGroupId);
    }
    {
        AcDbObjectPointer<VdDbSampleGroup> open(group, AcDb::kForWrite);
        open->viewGroupAppend(viewGroupId);
    }
    EXPECT_THAT(updated(group), ElementsAreArray({a}));
    {
        AcDbObjectPointer<VdDbSectionViewGroup> open(viewGroupId, AcDb::kForRead);
        ASSERT_EQ(open->viewCount(), 1);
        EXPECT_EQ(open->viewAt(0), viewA);
    }
    {
        AcDbObjectPointer<VdDbSectionView> open(viewB, AcDb::kForRead);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        EXPECT_TRUE(open->sectionViewGroupId().isNull());
        AcDbObjectPointer<VdDbSectionView> kept(viewA, AcDb::kForRead);
        EXPECT_EQ(kept->sectionViewGroupId(), viewGroupId);
    }
    {
        AcDbObjectPointer<VdDbSampleGroup> open(group, AcDb::kForRead);
        AcDbObjectIdArray views;
        EXPECT_EQ(open->getChildObjects(VdAg::kObjectSectionView, views), 1);
        EXPECT_THAT(std::vector<AcDbObjectId>(views.begin(), views.end()), ElementsAreArray({viewA}));
    }
}

// Erased on its own, a group leaves the container's list and takes its view groups along;
// unerased, it is listed again at the end and they come back.
TEST_F(SampleGroupTest, EraseOnItsOwnLeavesTheContainerList)
{
    const AcDbObjectId first = addGroup(VdSc::kSampleGroupAll);
    const AcDbObjectId second = addGroup(VdSc::kSampleGroupAll);
    auto* viewGroup = new VdDbSectionViewGroup;
    viewGroup->setSampleGroupId(first);
    const AcDbObjectId viewGroupId = addToModelSpace(viewGroup);
    {
        AcDbObjectPointer<VdDbSampleGroup> open(first, AcDb::kForWrite);
        open->viewGroupAppend(viewGroupId);
        ASSERT_EQ(open->erase(), Acad::eOk);
    }
    const auto groups = [&]
    {
        AcDbObjectPointer<VdDbSections> container(sectionsId, AcDb::kForRead);
        AcDbObjectIdArray ids;
        container->groupGetObjectIdArray(ids);
        return std::vector<AcDbObjectId>(ids.begin(), ids.end());
    };
    EXPECT_THAT(groups(), ElementsAreArray({second}));
    const auto viewGroupErased = [&]
    {
        AcDbObjectPointer<VdDbSectionViewGroup> open(viewGroupId, AcDb::kForRead, true);
        return open->isErased();
    };
    EXPECT_TRUE(viewGroupErased());
    {
        AcDbObjectPointer<VdDbSampleGroup> open(first, AcDb::kForWrite, true);
        ASSERT_EQ(open->erase(false), Acad::eOk);
        // The view group came back and did not list itself twice.
        EXPECT_EQ(open->viewGroupCount(), 1);
    }
    EXPECT_THAT(groups(), ElementsAreArray({second, first}));
    EXPECT_FALSE(viewGroupErased());
}

// View groups are found by name without regard to case; one held open by another command is
// passed over (no abort), and free names count from 1.
TEST_F(SampleGroupTest, ViewGroupNamesAndAViewGroupHeldOpen)
{
    const AcDbObjectId group = addGroup(VdSc::kSampleGroupAll);
    auto* viewGroup = new VdDbSectionViewGroup;
    viewGroup->setName(L"Лист");
    const AcDbObjectId viewGroupId = addToModelSpace(viewGroup);
    AcDbObjectPointer<VdDbSampleGroup> open(group, AcDb::kForWrite);
    open->viewGroupAppend(viewGroupId);
    EXPECT_EQ(open->viewGroupAtName(L"ЛИСТ"), viewGroupId);
    EXPECT_STREQ(open->viewGroupNextName(L"лист"), L"лист (1)");
    {
        AcDbObjectPointer<VdDbSectionViewGroup> held(viewGroupId, AcDb::kForWrite);
        EXPECT_EQ(open->viewGroup(0, AcDb::kForRead), nullptr);
        EXPECT_TRUE(open->viewGroupAtName(L"Лист").isNull());
        AcDbObjectIdArray views;
        EXPECT_EQ(open->getChildObjects(VdAg::kObjectSectionView, views), 0);
    }
    open->viewGroupRemoveAt(5); // past the end: the last one
    EXPECT_EQ(open->viewGroupCount(), 0);
}

// ---------------------------------------------------------------------------------------------
// Filing

// Reads the bytes whole through a filer of the drawing, so the ids resolve in it.
Acad::ErrorStatus readInDrawing(AcDbObject& object, AcDbDatabase* db, const std::vector<std::uint8_t>& bytes)
{
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    filer.setBytes(bytes);
    return object.dwgInFieldsWhole(&filer);
}

std::vector<std::uint8_t> stream(const VdDbSampleGroup& base, const std::function<void(AcDbDwgFiler&)>& own)
{
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, base.database());
    EXPECT_EQ(base.VdDbStyleEntity::dwgOutFields(&filer), Acad::eOk);
    own(filer);
    return filer.bytes();
}

TEST_F(SampleGroupTest, FilingRoundTripAndVersionLadder)
{
    const AcDbObjectId a = addLineAt(40.0);
    const AcDbObjectId group = addGroup(VdSc::kSampleGroupRange, 10.0, 90.0);
    updated(group);
    AcDbObjectPointer<VdDbSampleGroup> open(group, AcDb::kForWrite);
    open->viewGroupAppend(a); // any id does for filing
    const std::vector<std::uint8_t> filed = sampleLineFiled(*open);
    VdDbSampleGroup copy;
    ASSERT_EQ(readInDrawing(copy, db, filed), Acad::eOk);
    // The copy lives outside the drawing: its entity part differs, so it is compared with itself.
    const std::vector<std::uint8_t> copyFiled = sampleLineFiled(copy);
    EXPECT_EQ(copy.type(), VdSc::kSampleGroupRange);
    EXPECT_EQ(copy.useRange(), 1);
    EXPECT_DOUBLE_EQ(copy.startStation(), 10.0);
    EXPECT_DOUBLE_EQ(copy.endStation(), 90.0);
    EXPECT_EQ(copy.lineCount(), 1);
    EXPECT_EQ(copy.viewGroupCount(), 1);
    EXPECT_EQ(copy.sectionsId(), sectionsId);

    VdDbSampleGroup fresh;
    ASSERT_EQ(sampleLineRead(fresh, stream(fresh, [](AcDbDwgFiler& f) { f.writeUInt32(0); })), Acad::eOk);
    EXPECT_EQ(fresh.type(), VdSc::kSampleGroupList);
    EXPECT_EQ(fresh.startStation(), -1e20);
    EXPECT_EQ(fresh.endStation(), -1e20);

    EXPECT_EQ(sampleLineRead(copy, stream(copy, [](AcDbDwgFiler& f) { f.writeUInt32(2); })), Acad::eMakeMeProxy);
    EXPECT_EQ(sampleLineFiled(copy), copyFiled);

    const auto withCounts = [&](Adesk::Int32 lines)
    {
        return stream(copy,
                      [&](AcDbDwgFiler& f)
                      {
                          f.writeUInt32(1);
                          f.writeSoftPointerId(AcDbObjectId::kNull);
                          f.writeInt8(0);
                          f.writeBoolean(true);
                          f.writeDouble(1.0);
                          f.writeDouble(2.0);
                          f.writeInt32(lines);
                          f.writeInt32(0);
                      });
    };
    EXPECT_NE(sampleLineRead(copy, withCounts(INT_MAX)), Acad::eOk);
    EXPECT_EQ(sampleLineFiled(copy), copyFiled);
    ASSERT_EQ(sampleLineRead(copy, withCounts(-1)), Acad::eOk);
    EXPECT_EQ(copy.lineCount(), 0);
    EXPECT_EQ(copy.type(), VdSc::kSampleGroupAll);

    VdDbSampleGroup target;
    target.setStartStation(3.0);
    checkRefusedReads(*open, target, "VdDbSampleGroup");
}
} // namespace
} // namespace vdDbSampleGroupTest
