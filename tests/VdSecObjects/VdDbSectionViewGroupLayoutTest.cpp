// What a section view group answers of its views: their sample lines, the station range they
// cover, the sheet layout through its plot style, and its registration with its sample group,
// which lists it once however often it registers or is unerased.

#include "VdDbSampleLineTestSupport.h"

#include "VdDbGroupPlotStyle.h"
#include "VdDbSampleGroup.h"
#include "VdDbSectionViewGroup.h"

#include <gmock/gmock.h>

#include <vector>

namespace vdDbSectionViewGroupLayoutTest
{
namespace
{
using ::testing::ElementsAre;

class ViewGroupLayoutTest : public SampleLineTest
{
protected:
    void SetUp() override
    {
        SampleLineTest::SetUp();
        auto* sample = new VdDbSampleGroup;
        sample->setSectionsId(sectionsId);
        sampleGroup = addToModelSpace(sample);
        auto* group = new VdDbSectionViewGroup;
        group->setSampleGroupId(sampleGroup);
        viewGroup = addToModelSpace(group);
    }
    // A view of a new line at the station, appended to the group.
    AcDbObjectId viewAt(double station)
    {
        const AcDbObjectId line = addLineAt(station, 10.0, 10.0);
        lines.push_back(line);
        const AcDbObjectId view = addView(line, -10.0, 10.0);
        AcDbObjectPointer<VdDbSectionViewGroup> group(viewGroup, AcDb::kForWrite);
        group->viewAppend(view);
        return view;
    }
    int timesListed() const
    {
        AcDbObjectPointer<VdDbSampleGroup> open(sampleGroup, AcDb::kForRead);
        int count = 0;
        for (int i = 0; i < open->viewGroupCount(); ++i)
            count += open->viewGroupAt(i) == viewGroup ? 1 : 0;
        return count;
    }

    AcDbObjectId sampleGroup;
    AcDbObjectId viewGroup;
    std::vector<AcDbObjectId> lines;
};

TEST_F(ViewGroupLayoutTest, AnEmptyGroupHasNoLinesAndNoStations)
{
    AcDbObjectPointer<VdDbSectionViewGroup> group(viewGroup, AcDb::kForRead);
    AcDbObjectIdArray ids;
    ids.append(alignmentId); // replaced, not appended to
    group->lineGetObjectIdArray(ids);
    EXPECT_TRUE(ids.isEmpty());
    EXPECT_EQ(group->startViewStation(), -1e20);
    EXPECT_EQ(group->endViewStation(), -1e20);
}

// Stations 120, 40 and 160 in list order: the range is 40..160 whatever the order; a second
// view of the first line lists that line twice; a view that does not open is passed over.
TEST_F(ViewGroupLayoutTest, LinesAndStationRangeFollowTheViews)
{
    viewAt(120.0);
    viewAt(40.0);
    viewAt(160.0);
    const AcDbObjectId second = addView(lines[0]);
    {
        AcDbObjectPointer<VdDbSectionViewGroup> group(viewGroup, AcDb::kForWrite);
        group->viewAppend(second);
        group->viewAppend(sampleGroup); // not a view
    }
    AcDbObjectPointer<VdDbSectionViewGroup> group(viewGroup, AcDb::kForRead);
    AcDbObjectIdArray ids;
    group->lineGetObjectIdArray(ids);
    ASSERT_EQ(ids.length(), 4);
    EXPECT_EQ(ids[0], lines[0]);
    EXPECT_EQ(ids[1], lines[1]);
    EXPECT_EQ(ids[2], lines[2]);
    EXPECT_EQ(ids[3], lines[0]);
    EXPECT_DOUBLE_EQ(group->startViewStation(), 40.0);
    EXPECT_DOUBLE_EQ(group->endViewStation(), 160.0);
}

// A line at station 1e10 lies beyond the start value of the running minimum: no start station.
TEST_F(ViewGroupLayoutTest, AStationAtTheSentinelCountsAsNone)
{
    viewAt(50.0);
    {
        AcDbObjectPointer<VdDbSampleLine> line(lines[0], AcDb::kForWrite);
        line->setStation(1e10);
    }
    AcDbObjectPointer<VdDbSectionViewGroup> group(viewGroup, AcDb::kForRead);
    EXPECT_EQ(group->startViewStation(), -1e20);
    EXPECT_EQ(group->endViewStation(), 1e10);
}

// Registering twice, with the sample group given or opened by the group, and unerasing after
// an erase list the group once; a group whose sample group does not open answers 0.
TEST_F(ViewGroupLayoutTest, TheSampleGroupListsTheGroupOnce)
{
    {
        AcDbObjectPointer<VdDbSectionViewGroup> group(viewGroup, AcDb::kForWrite);
        EXPECT_EQ(group->updateReferences(nullptr), 1);
        EXPECT_EQ(group->updateReferences(nullptr), 1);
    }
    {
        AcDbObjectPointer<VdDbSampleGroup> sample(sampleGroup, AcDb::kForWrite);
        AcDbObjectPointer<VdDbSectionViewGroup> group(viewGroup, AcDb::kForWrite);
        EXPECT_EQ(group->updateReferences(sample.object()), 1);
    }
    EXPECT_EQ(timesListed(), 1);
    {
        AcDbObjectPointer<VdDbSectionViewGroup> group(viewGroup, AcDb::kForWrite);
        ASSERT_EQ(group->erase(), Acad::eOk);
    }
    EXPECT_EQ(timesListed(), 0);
    {
        // Listed again before the unerase (an undo of the list, say): still once after it.
        AcDbObjectPointer<VdDbSampleGroup> sample(sampleGroup, AcDb::kForWrite);
        sample->viewGroupAppend(viewGroup);
    }
    {
        AcDbObjectPointer<VdDbSectionViewGroup> group(viewGroup, AcDb::kForWrite, true);
        ASSERT_EQ(group->erase(false), Acad::eOk);
    }
    EXPECT_EQ(timesListed(), 1);

    VdDbSectionViewGroup orphan;
    orphan.setSampleGroupId(alignmentId); // not a sample group
    EXPECT_EQ(orphan.updateReferences(nullptr), 0);
}

// The plot style lays the views out (one row of three, 25 apart: window 20 wide plus the
// style's spacing of 5, the offset-0 line 10 into the cell); without a style nothing moves.
TEST_F(ViewGroupLayoutTest, PlotViewsGoesThroughThePlotStyle)
{
    const AcDbObjectId views[] = {viewAt(10.0), viewAt(20.0), viewAt(30.0)};
    const auto positions = [&]() {
        std::vector<AcGePoint2d> result;
        for (const AcDbObjectId& id : views)
        {
            AcDbObjectPointer<VdDbSectionView> open(id, AcDb::kForRead);
            result.emplace_back(open->position().x, open->position().y);
        }
        return result;
    };
    {
        AcDbObjectPointer<VdDbSectionViewGroup> group(viewGroup, AcDb::kForRead);
        group->plotViews(AcGePoint2d(100.0, 50.0), nullptr);
    }
    const AcGePoint2d origin(0.0, 0.0);
    EXPECT_THAT(positions(), ElementsAre(origin, origin, origin));

    auto* style = new VdDbGroupPlotStyle;
    style->setPlotRule(VdDbGroupPlotStyle::PlotRule(0));
    style->setInRowCount(3);
    AcDbObjectId styleId;
    ASSERT_EQ(db->addAcDbObject(styleId, style), Acad::eOk);
    style->close();
    {
        AcDbObjectPointer<VdDbSectionViewGroup> group(viewGroup, AcDb::kForWrite);
        group->setGroupPlotStyle(styleId);
    }
    {
        AcDbObjectPointer<VdDbSectionViewGroup> group(viewGroup, AcDb::kForRead);
        group->plotViews(AcGePoint2d(100.0, 50.0), nullptr);
    }
    EXPECT_THAT(positions(), ElementsAre(AcGePoint2d(110.0, 50.0), AcGePoint2d(135.0, 50.0),
                                         AcGePoint2d(160.0, 50.0)));
}
} // namespace
} // namespace vdDbSectionViewGroupLayoutTest
