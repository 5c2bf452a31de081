// A section view drawing itself: the lines of its frame and bands recorded under their markers
// (frame, then top bands, then bottom bands), nothing in a non-plan view, the frame alone while
// dragged; the snaps on recorded lines and annotations, intersections of a frame line with the
// view's other lines; the five whole-entity grips and their refused moves; the sub-entity
// paths, grips, moves and deletion of labels and intertrack dimensions; modelLabels.

#include "VdDbSampleLineTestSupport.h"

#include "VdDbSectionViewBandSet.h"
#include "VdDbSectionViewBandStyleSection.h"
#include "VdDbSectionViewBandStyleSegment.h"
#include "VdDbSectionViewStyle.h"
#include "VdRsSectionViewBand.h"
#include "VdRsSectionViewIntertrack.h"
#include "VdRsSectionViewIntertrackSet.h"
#include "VdRsSectionViewLabel.h"
#include "VdRsSectionViewLabelSet.h"
#include "VdSc.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbExtents.h"
#include "db/AcDbGripData.h"
#include "db/AcDbLine.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <climits>
#include <vector>

namespace vdDbSectionViewDrawTest
{
namespace
{
constexpr double kEps = 1e-9;

struct Drawn
{
    vdhost::GiDisplayList list;
    // The polylines drawn with a positive marker, in drawing order.
    std::vector<const vdhost::GiPrimitive*> marked() const
    {
        std::vector<const vdhost::GiPrimitive*> result;
        for (const vdhost::GiPrimitive& p : list)
            if (p.kind == vdhost::GiPrimitive::kPolyline && p.traits.marker >= 1)
                result.push_back(&p);
        return result;
    }
};

AcGePoint3d at(double x, double y)
{
    return AcGePoint3d(x, y, 0.0);
}

class SectionViewDrawTest : public SampleLineTest
{
protected:
    void SetUp() override
    {
        SampleLineTest::SetUp();
        line = addLineAt(60.0);
        addSection(line, L"Земля", {AcGePoint2d(-30.0, 100.0), AcGePoint2d(0.0, 102.0), AcGePoint2d(40.0, 99.0)});
        auto* viewStyle = new VdDbSectionViewStyle;
        ASSERT_EQ(db->addAcDbObject(viewStyleId, viewStyle), Acad::eOk);
        viewStyle->close();
        auto* sectionBand = new VdDbSectionViewBandStyleSection;
        sectionBand->createDefault();
        sectionBand->setHeight(12.0);
        ASSERT_EQ(db->addAcDbObject(sectionBandId, sectionBand), Acad::eOk);
        sectionBand->close();
        auto* segmentBand = new VdDbSectionViewBandStyleSegment;
        segmentBand->createDefault();
        segmentBand->setHeight(8.0);
        ASSERT_EQ(db->addAcDbObject(segmentBandId, segmentBand), Acad::eOk);
        segmentBand->close();
        // Window -25..25 by 95..110, scales 1 and 2, origin (10, 20).
        viewId = addView(line, -25.0, 25.0, 95.0, 110.0);
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForWrite);
        ASSERT_EQ(view->setScale(1.0, 2.0), 1);
        view->setPosition(at(10.0, 20.0));
        view->setStyleId(viewStyleId);
    }
    void addBands()
    {
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForWrite);
        auto* top = new VdRsSectionViewBand(VdRsSectionViewBand::kTypeSegment);
        top->setStyle(segmentBandId);
        top->setSectionCode1(L"Земля");
        view->bandSet().bandTopAppend(top);
        auto* bottom = new VdRsSectionViewBand(VdRsSectionViewBand::kTypeSection);
        bottom->setStyle(sectionBandId);
        bottom->setGap(5.0);
        bottom->setSectionCode1(L"Земля");
        view->bandSet().bandBottomAppend(bottom);
    }
    Drawn draw(bool dragging = false, AcGiRegenType type = kAcGiStandardDisplay) const
    {
        Drawn drawn;
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
        vdhost::GiDisplayContext context(drawn.list);
        context.setDatabase(db);
        context.setDragging(dragging);
        context.setRegenType(type);
        view->worldDraw(&context.worldDraw());
        return drawn;
    }
    // A label of the view: an offset-elevation label at the point, or a grade label.
    void addLabel(const AcGePoint2d& first, const AcGePoint2d* second = nullptr)
    {
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForWrite);
        auto* label = new VdRsSectionViewLabel;
        if (second == nullptr)
        {
            label->setType(VdSc::kStyleViewLabelOffsetElevation);
            label->setPositionOE(first);
        }
        else
        {
            label->setType(VdSc::kStyleViewLabelGrade);
            label->setStartOE(first);
            label->setEndOE(*second);
        }
        view->labelSet().append(label);
    }
    AcDbFullSubentPath pathOf(Adesk::GsMarker marker) const
    {
        AcDbObjectIdArray ids;
        ids.append(viewId);
        return AcDbFullSubentPath(ids, AcDbSubentId(VdDbSectionView::desc(), marker));
    }

    AcDbObjectId line;
    AcDbObjectId viewId;
    AcDbObjectId viewStyleId;
    AcDbObjectId sectionBandId;
    AcDbObjectId segmentBandId;
};

// The line first drawn with a positive marker m stands at index m - 1 of the segment lists, the
// markers run 1..n without a gap through the frame, the top band and the bottom band, and the
// bands' lines lie above the window (top) and below it (bottom).
TEST_F(SectionViewDrawTest, SegmentListsEqualTheMarkers)
{
    addBands();
    const Drawn drawn = draw();
    AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
    const AcGePoint2dArray& starts = view->segmentStarts();
    const AcGePoint2dArray& ends = view->segmentEnds();
    const std::vector<const vdhost::GiPrimitive*> lines = drawn.marked();
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(starts.length(), ends.length());
    // The first polyline of each marker is the recorded line (what a style draws after it, a
    // title text say, keeps the marker in force).
    Adesk::GsMarker highest = 0;
    for (const vdhost::GiPrimitive* p : lines)
    {
        const Adesk::GsMarker m = p->traits.marker;
        if (m <= highest)
            continue;
        EXPECT_EQ(m, highest + 1);
        ASSERT_LE(m, starts.length());
        EXPECT_NEAR(p->points.front().x, starts[m - 1].x, kEps) << m;
        EXPECT_NEAR(p->points.front().y, starts[m - 1].y, kEps) << m;
        EXPECT_NEAR(p->points.back().x, ends[m - 1].x, kEps) << m;
        EXPECT_NEAR(p->points.back().y, ends[m - 1].y, kEps) << m;
        highest = m;
    }
    EXPECT_EQ(highest, starts.length());
    // Window y from 20 (elevation 95) to 50 (elevation 110).
    int above = 0;
    int below = 0;
    for (int i = 0; i < starts.length(); ++i)
    {
        const double y = std::min(starts[i].y, ends[i].y);
        const double top = std::max(starts[i].y, ends[i].y);
        above += y >= 50.0 - kEps && top > 50.0 + kEps ? 1 : 0;
        below += top <= 20.0 + kEps && y < 20.0 - kEps ? 1 : 0;
    }
    EXPECT_GT(above, 0);
    EXPECT_GT(below, 0);
    // The top band's lines come before the bottom band's.
    int lastAbove = -1;
    int firstBelow = starts.length();
    for (int i = 0; i < starts.length(); ++i)
    {
        if (std::min(starts[i].y, ends[i].y) > 50.0 + kEps)
            lastAbove = i;
        if (std::max(starts[i].y, ends[i].y) < 20.0 - kEps)
            firstBelow = std::min(firstBelow, i);
    }
    EXPECT_LT(lastAbove, firstBelow);
}

TEST_F(SectionViewDrawTest, OtherViewsAndDragging)
{
    addBands();
    const Drawn shaded = draw(false, kAcGiHideOrShadeCommand);
    EXPECT_TRUE(shaded.list.empty());
    {
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
        EXPECT_EQ(view->segmentStarts().length(), 0);
        EXPECT_EQ(view->segmentEnds().length(), 0);
    }
    // Dragged whole: the default frame's four axis lines, no bands.
    const Drawn dragged = draw(true);
    EXPECT_EQ(dragged.marked().size(), 4u);
    AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
    EXPECT_EQ(view->segmentStarts().length(), 4);
}

// While a label is dragged (its marker in the dragged list) the drag draw shows only the
// annotations: no frame line is drawn or recorded.
TEST_F(SectionViewDrawTest, DraggingALabelDrawsNoFrame)
{
    addLabel(AcGePoint2d(5.0, 100.0));
    {
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForWrite);
        view->gsMarkerAppend(-1);
    }
    const Drawn dragged = draw(true);
    EXPECT_TRUE(dragged.marked().empty());
    AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
    EXPECT_EQ(view->segmentStarts().length(), 0);
}

// A view whose style does not open draws nothing and answers false.
TEST_F(SectionViewDrawTest, WithoutAStyleNothingIsDrawn)
{
    {
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForWrite);
        view->setStyleId(AcDbObjectId::kNull);
    }
    vdhost::GiDisplayList list;
    AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
    vdhost::GiDisplayContext context(list);
    context.setDatabase(db);
    EXPECT_FALSE(view->worldDraw(&context.worldDraw()));
    EXPECT_TRUE(list.empty());
}

// Snaps on the left axis (marker 1, from (-15, 20) to (-15, 50) in the drawing) and on labels.
TEST_F(SectionViewDrawTest, SnapsOnRecordedLinesAndLabels)
{
    addLabel(AcGePoint2d(5.0, 100.0));
    const AcGePoint2d start(-10.0, 98.0);
    const AcGePoint2d end(10.0, 102.0);
    addLabel(start, &end);
    draw();
    {
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForWrite);
        view->setPosition(AcGePoint3d(10.0, 20.0, 7.0)); // the origin's z shows in the insertion snap
    }
    AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
    ASSERT_GE(view->segmentStarts().length(), 1);
    ASSERT_TRUE(view->segmentStarts()[0].isEqualTo(AcGePoint2d(-15.0, 20.0)));
    ASSERT_TRUE(view->segmentEnds()[0].isEqualTo(AcGePoint2d(-15.0, 50.0)));
    const auto snap = [&](AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pick,
                          const AcGePoint3d& last, Acad::ErrorStatus expected) {
        AcGePoint3dArray points;
        AcDbIntArray ids;
        EXPECT_EQ(view->getOsnapPoints(mode, marker, pick, last, AcGeMatrix3d::kIdentity, points, ids), expected)
            << mode << " " << marker;
        return std::vector<AcGePoint3d>(points.begin(), points.end());
    };
    const AcGePoint3d o(0.0, 0.0, 0.0);
    EXPECT_TRUE(snap(AcDb::kOsModeEnd, 0, o, o, Acad::eNotImplementedYet).empty());
    EXPECT_EQ(snap(AcDb::kOsModeEnd, 1, o, o, Acad::eOk), (std::vector{at(-15.0, 20.0), at(-15.0, 50.0)}));
    EXPECT_EQ(snap(AcDb::kOsModeMid, 1, o, o, Acad::eOk), (std::vector{at(-15.0, 35.0)}));
    EXPECT_EQ(snap(AcDb::kOsModeIns, 1, o, o, Acad::eOk), (std::vector{AcGePoint3d(10.0, 20.0, 7.0)}));
    EXPECT_EQ(snap(AcDb::kOsModePerp, 1, o, at(3.0, 41.0), Acad::eOk), (std::vector{at(-15.0, 41.0)}));
    EXPECT_EQ(snap(AcDb::kOsModeNear, 1, at(-14.0, 60.0), o, Acad::eOk), (std::vector{at(-15.0, 50.0)}));
    EXPECT_TRUE(snap(AcDb::kOsModeCen, 1, o, o, Acad::eNotImplementedYet).empty());
    EXPECT_TRUE(snap(AcDb::kOsModeEnd, 100000, o, o, Acad::eOk).empty());
    // Label 0 (offset-elevation) answers the insertion snap only; label 1 (grade) its ends and
    // its middle: offset o and elevation e at (10 + o, 20 + (e - 95) * 2).
    EXPECT_EQ(snap(AcDb::kOsModeIns, -1, o, o, Acad::eOk), (std::vector{at(15.0, 30.0)}));
    EXPECT_TRUE(snap(AcDb::kOsModeEnd, -1, o, o, Acad::eNotImplementedYet).empty());
    EXPECT_EQ(snap(AcDb::kOsModeEnd, -2, o, o, Acad::eOk), (std::vector{at(0.0, 26.0), at(20.0, 34.0)}));
    EXPECT_EQ(snap(AcDb::kOsModeMid, -2, o, o, Acad::eOk), (std::vector{at(10.0, 30.0)}));
    EXPECT_TRUE(snap(AcDb::kOsModeNear, -2, o, o, Acad::eNotImplementedYet).empty());
    EXPECT_TRUE(snap(AcDb::kOsModeEnd, INT_MIN, o, o, Acad::eOk).empty());
}

// A frame line intersected with "anything else" (here the view itself) crosses the view's other
// recorded lines; against a plain line, the crossing of the two.
TEST_F(SectionViewDrawTest, IntersectionsOfAFrameLine)
{
    draw();
    AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
    AcGePoint3dArray points;
    EXPECT_EQ(view->intersectWith(view.object(), AcDb::kOnBothOperands, points, 1, 7), Acad::eOk);
    // The left axis meets the top and bottom axes at its ends, and every crossing it touches.
    bool top = false;
    bool bottom = false;
    for (const AcGePoint3d& p : points)
    {
        EXPECT_NEAR(p.x, -15.0, kEps);
        top = top || std::abs(p.y - 50.0) < kEps;
        bottom = bottom || std::abs(p.y - 20.0) < kEps;
    }
    EXPECT_TRUE(top);
    EXPECT_TRUE(bottom);

    AcDbLine across(at(-30.0, 30.0), at(0.0, 30.0));
    points.setLogicalLength(0);
    EXPECT_EQ(view->intersectWith(&across, AcDb::kOnBothOperands, points, 1, 0), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo(at(-15.0, 30.0)));
    points.setLogicalLength(0);
    EXPECT_EQ(view->intersectWith(nullptr, AcDb::kOnBothOperands, points, 1, 0), Acad::eNullEntityPointer);
    EXPECT_EQ(view->intersectWith(&across, AcDb::kOnBothOperands, points, 0, 0), Acad::eNotImplementedYet);
    EXPECT_TRUE(points.isEmpty());
}

// Five grips: origin, lower left, upper left, lower right, upper right; moves of the corners
// take new edges in section coordinates, refuse an edge on the wrong side of 0 (or a maximum
// below the datum) but clear the dynamic switches all the same.
TEST_F(SectionViewDrawTest, WholeEntityGrips)
{
    AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForWrite);
    view->setOffsetDynamic(1);
    view->setElevationDynamic(1);
    AcDbGripDataPtrArray grips;
    ASSERT_EQ(view->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    ASSERT_EQ(grips.length(), 5);
    const int kinds[] = {0, 1, 4, 2, 5};
    const AcGePoint3d points[] = {at(10.0, 20.0), at(-15.0, 20.0), at(-15.0, 50.0), at(35.0, 20.0), at(35.0, 50.0)};
    for (int i = 0; i < 5; ++i)
    {
        const auto* data = static_cast<const VdDbSectionView::GripData*>(grips[i]->appData());
        EXPECT_EQ(data->kind, kinds[i]);
        EXPECT_EQ(data->index, -1);
        EXPECT_TRUE(grips[i]->gripPoint().isEqualTo(points[i])) << i;
    }
    EXPECT_EQ(VdDbSectionView::gripGlyph(0), 0);
    EXPECT_EQ(VdDbSectionView::gripGlyph(1), 8);
    EXPECT_EQ(VdDbSectionView::gripGlyph(2), 10);
    EXPECT_EQ(VdDbSectionView::gripGlyph(4), 7);
    EXPECT_EQ(VdDbSectionView::gripGlyph(5), 9);
    EXPECT_EQ(VdDbSectionView::gripGlyph(12), -1);

    const auto move = [&](int grip, const AcGeVector3d& offset) {
        AcDbVoidPtrArray data;
        data.append(grips[grip]->appData());
        EXPECT_EQ(view->moveGripPointsAt(data, offset, 0), Acad::eOk);
    };
    // Lower left to offset +2: refused, yet the offsets are no longer dynamic.
    move(1, AcGeVector3d(27.0, 0.0, 0.0));
    EXPECT_DOUBLE_EQ(view->leftOffset(), -25.0);
    EXPECT_EQ(view->isOffsetDynamic(), 0);
    EXPECT_EQ(view->isElevationDynamic(), 1);
    // Upper right by (5, 4): right 30, maximum 112.
    move(4, AcGeVector3d(5.0, 4.0, 0.0));
    EXPECT_DOUBLE_EQ(view->rightOffset(), 30.0);
    EXPECT_DOUBLE_EQ(view->maximumElevation(), 112.0);
    EXPECT_EQ(view->isElevationDynamic(), 0);
    // Upper left below the datum: the maximum stays, the left edge moves.
    move(2, AcGeVector3d(5.0, -40.0, 0.0));
    EXPECT_DOUBLE_EQ(view->leftOffset(), -20.0);
    EXPECT_DOUBLE_EQ(view->maximumElevation(), 112.0);
    // Lower right to -1: refused.
    move(3, AcGeVector3d(-31.0, 0.0, 0.0));
    EXPECT_DOUBLE_EQ(view->rightOffset(), 30.0);
    // The origin moves by the offset.
    move(0, AcGeVector3d(1.0, 2.0, 3.0));
    EXPECT_TRUE(view->position().isEqualTo(AcGePoint3d(11.0, 22.0, 3.0)));

    EXPECT_EQ(view->gripDataCount(), 5);
    view->gripStatus(AcDb::kGripsToBeDeleted);
    EXPECT_EQ(view->gripDataCount(), 0);
    for (AcDbGripData* grip : grips)
        delete grip;
}

// Sub-entity paths: class sub-entities of negative markers only, and none for a view inside a
// block.
TEST_F(SectionViewDrawTest, SubentityPaths)
{
    const auto paths = [&](const AcDbObjectId& id, AcDb::SubentType type, Adesk::GsMarker marker) {
        AcDbObjectPointer<VdDbSectionView> view(id, AcDb::kForRead);
        int count = -1;
        AcDbFullSubentPath* result = nullptr;
        const Acad::ErrorStatus es = view->getSubentPathsAtGsMarker(type, marker, AcGePoint3d::kOrigin,
                                                                    AcGeMatrix3d::kIdentity, count, result);
        if (result != nullptr)
        {
            EXPECT_EQ(count, 1);
            EXPECT_EQ(result[0].subentId().index(), marker);
            EXPECT_EQ(result[0].subentId().type(), AcDb::kClassSubentType);
            delete[] result;
        }
        else
            EXPECT_EQ(count, 0);
        return es;
    };
    EXPECT_EQ(paths(viewId, AcDb::kEdgeSubentType, -1), Acad::eWrongSubentityType);
    EXPECT_EQ(paths(viewId, AcDb::kClassSubentType, 3), Acad::eInvalidIndex);
    EXPECT_EQ(paths(viewId, AcDb::kClassSubentType, INT_MIN), Acad::eInvalidIndex);
    EXPECT_EQ(paths(viewId, AcDb::kClassSubentType, -2), Acad::eOk);

    auto* block = new AcDbBlockTableRecord;
    block->setName(L"Блок окон");
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId blockId;
    ASSERT_EQ(table->add(blockId, block), Acad::eOk);
    table->close();
    auto* inside = new VdDbSectionView;
    AcDbObjectId insideId;
    ASSERT_EQ(block->appendAcDbEntity(insideId, inside), Acad::eOk);
    inside->close();
    block->close();
    EXPECT_EQ(paths(insideId, AcDb::kClassSubentType, -1), Acad::eInvalidInput);

    AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
    AcDbGsMarkerArray markers;
    EXPECT_EQ(view->getGsMarkersAtSubentPath(pathOf(-3), markers), Acad::eOk);
    ASSERT_EQ(markers.length(), 1);
    EXPECT_EQ(markers[0], -3);
    AcDbFullSubentPath edge(viewId, AcDbSubentId(AcDb::kEdgeSubentType, -3));
    EXPECT_EQ(view->getGsMarkersAtSubentPath(edge, markers), Acad::eWrongSubentityType);
}

// Grade label grips: start, middle, end; the start moved past the end swaps them, a move out
// of the window is refused, the middle moves both points, the dragged markers are kept.
TEST_F(SectionViewDrawTest, LabelGripsMoveAndSwap)
{
    const AcGePoint2d start(-10.0, 98.0);
    const AcGePoint2d end(10.0, 102.0);
    addLabel(start, &end);
    AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForWrite);
    const AcDbFullSubentPath path = pathOf(-1);
    AcDbGripDataPtrArray grips;
    ASSERT_EQ(view->getGripPointsAtSubentPath(path, grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    ASSERT_EQ(grips.length(), 3);
    const int kinds[] = {8, 9, 10};
    const AcGePoint3d points[] = {at(0.0, 26.0), at(10.0, 30.0), at(20.0, 34.0)};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(static_cast<const VdDbSectionView::GripData*>(grips[i]->appData())->kind, kinds[i]);
        EXPECT_TRUE(grips[i]->gripPoint().isEqualTo(points[i])) << i;
    }
    AcDbGripDataPtrArray none;
    EXPECT_EQ(view->getGripPointsAtSubentPath(pathOf(-2), none, 1.0, 5, AcGeVector3d::kZAxis, 0),
              Acad::eNotImplementedYet);
    EXPECT_EQ(view->getGripPointsAtSubentPath(pathOf(2), none, 1.0, 5, AcGeVector3d::kZAxis, 0),
              Acad::eNotImplementedYet);

    AcDbFullSubentPathArray paths;
    paths.append(path);
    const auto move = [&](int grip, const AcGeVector3d& offset) {
        AcDbVoidPtrArray data;
        data.append(grips[grip]->appData());
        EXPECT_EQ(view->moveGripPointsAtSubentPaths(paths, data, offset, 0), Acad::eOk);
    };
    VdRsSectionViewLabel* label = view->labelSet().at(0);
    // The start to offset 15: past the end, so the two change places.
    move(0, AcGeVector3d(25.0, 0.0, 0.0));
    EXPECT_TRUE(label->startOE().isEqualTo(AcGePoint2d(10.0, 102.0)));
    EXPECT_TRUE(label->endOE().isEqualTo(AcGePoint2d(15.0, 98.0)));
    EXPECT_EQ(view->gsMarkerCount(), 1);
    EXPECT_EQ(view->gsMarkerFirst(), -1);
    // The end (now at 15) out of the window: refused.
    move(2, AcGeVector3d(0.0, 100.0, 0.0));
    EXPECT_TRUE(label->endOE().isEqualTo(AcGePoint2d(15.0, 98.0)));
    // The middle by (-5, 2): both points, 5 left and 1 up.
    move(1, AcGeVector3d(-5.0, 2.0, 0.0));
    EXPECT_TRUE(label->startOE().isEqualTo(AcGePoint2d(5.0, 103.0)));
    EXPECT_TRUE(label->endOE().isEqualTo(AcGePoint2d(10.0, 99.0)));
    // The same grip twice in one call moves once.
    AcDbVoidPtrArray twice;
    twice.append(grips[1]->appData());
    twice.append(grips[1]->appData());
    EXPECT_EQ(view->moveGripPointsAtSubentPaths(paths, twice, AcGeVector3d(1.0, 0.0, 0.0), 0), Acad::eOk);
    EXPECT_TRUE(label->startOE().isEqualTo(AcGePoint2d(6.0, 103.0)));

    EXPECT_EQ(view->subentGripDataCount(), 3);
    view->subentGripStatus(AcDb::kGripsToBeDeleted, pathOf(-5));
    EXPECT_EQ(view->subentGripDataCount(), 3);
    view->subentGripStatus(AcDb::kGripsToBeDeleted, path);
    EXPECT_EQ(view->subentGripDataCount(), 0);
    for (AcDbGripData* grip : grips)
        delete grip;
}

// Markers -1 and -(labels + 1) delete label 0 and intertrack 0; a positive marker nothing.
TEST_F(SectionViewDrawTest, DeletingSubentities)
{
    addLabel(AcGePoint2d(1.0, 100.0));
    addLabel(AcGePoint2d(2.0, 100.0));
    AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForWrite);
    view->intertrackSet().append(new VdRsSectionViewIntertrack);
    view->intertrackSet().append(new VdRsSectionViewIntertrack);
    VdRsSectionViewIntertrack* second = view->intertrackSet().at(1);
    AcDbFullSubentPathArray paths;
    paths.append(pathOf(-1));
    paths.append(pathOf(-3));
    paths.append(pathOf(4));
    ASSERT_EQ(view->deleteSubentPaths(paths), Acad::eOk);
    ASSERT_EQ(view->labelSet().count(), 1);
    EXPECT_TRUE(view->labelSet().at(0)->positionOE().isEqualTo(AcGePoint2d(2.0, 100.0)));
    ASSERT_EQ(view->intertrackSet().count(), 1);
    EXPECT_EQ(view->intertrackSet().at(0), second);
}

// The extents cover the window only; a view of a project that is not open has none and no
// grips.
TEST_F(SectionViewDrawTest, ExtentsAndTheProjectRule)
{
    addBands();
    AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForWrite);
    AcDbExtents extents;
    ASSERT_EQ(view->getGeomExtents(extents), Acad::eOk);
    EXPECT_TRUE(extents.minPoint().isEqualTo(at(-15.0, 20.0)));
    EXPECT_TRUE(extents.maxPoint().isEqualTo(at(35.0, 50.0)));
    view->setHasProject(1);
    AcDbExtents none;
    EXPECT_EQ(view->getGeomExtents(none), Acad::eNotImplementedYet);
    AcDbGripDataPtrArray grips;
    EXPECT_EQ(view->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eNotImplementedYet);
    EXPECT_TRUE(grips.isEmpty());
}

// modelLabels with hide: plain entities of the bands (the caller owns them), and every band
// switched off afterwards.
TEST_F(SectionViewDrawTest, ModelLabelsHidesWhatItExports)
{
    addBands();
    AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForWrite);
    AcArray<void*> entities;
    EXPECT_TRUE(view->modelLabels(entities, 1));
    EXPECT_FALSE(entities.isEmpty());
    for (void* entity : entities)
    {
        EXPECT_FALSE(static_cast<AcDbEntity*>(entity)->objectId().isValid());
        delete static_cast<AcDbEntity*>(entity);
    }
    EXPECT_EQ(view->bandSet().bandTopAt(0)->visibility(), 0);
    EXPECT_EQ(view->bandSet().bandBottomAt(0)->visibility(), 0);
}
} // namespace
} // namespace vdDbSectionViewDrawTest
