// A geological section view drawn and edited: the frame of a default view style recorded under
// markers 1..34 (each line at index marker - 1, the ticks where the axes put them), nothing in
// another view direction, the frame alone while dragged and only the dragged labels while labels
// are; no style, no drawing; the snaps on drawn lines and on labels; intersections of a drawn
// line; the four frame grips and what dragging them changes; the labels as sub-entities: paths,
// markers, grips kept inside the window, deletion; and a picture of a view with its labels.

#include "GeologySectionTestSupport.h"
#include "SampleLineTestSupport.h"

#include "AbortRecorder.h"
#include "TestPicture.h"

#include "VdDbGeologySectionView.h"
#include "VdDbGeologySectionViewStyle.h"
#include "VdDbLabelStyle.h"
#include "VdRsDisplayStyle.h"
#include "VdRsGeologySectionViewLabel.h"
#include "VdRsGeologySectionViewLabelSet.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCircle.h"
#include "db/AcDbGripData.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace vdDbGeologySectionViewEditTest
{
namespace
{
constexpr double kEps = 1e-9;

AcGePoint3d at(double x, double y)
{
    return AcGePoint3d(x, y, 0.0);
}

struct Segment
{
    AcGePoint2d start;
    AcGePoint2d end;
};

// The view's window: stations 0..230, elevations 95..118, at (1000, 500), scales 0.5 and 2,
// so the frame runs from (1000, 500) to (1115, 546).
constexpr double kX0 = 1000.0, kY0 = 500.0, kS0 = 0.0, kS1 = 230.0, kE0 = 95.0, kE1 = 118.0;
constexpr double kH = 0.5, kV = 2.0;

AcGePoint2d drawn(double station, double elevation)
{
    return AcGePoint2d(kX0 + (station - kS0) * kH, kY0 + (elevation - kE0) * kV);
}

// The lines the axes of a style put down, worked out here from the axis records: each side's
// line, its major ticks from the start value by repeated steps, then its minor ticks where no
// major one stands; left, right, top, bottom. A side whose components are off is skipped, as
// are ticks of a kind whose components are off.
std::vector<Segment> expectedFrame(const VdDbGeologySectionViewStyle& style)
{
    std::vector<Segment> lines;
    const VdDbGeologySectionViewStyle::Axe* axes[] = {&style.axeLeft(), &style.axeRight(), &style.axeTop(),
                                                       &style.axeBottom()};
    for (int side = 0; side < 4; ++side)
    {
        const int first = 2 + 6 * side; // line, title, major text, minor text, major tick, minor tick
        const auto on = [&](int k) { return style.displayStyle2dAt(first + k)->visible() != 0; };
        const bool vertical = side < 2;
        const double from = vertical ? kE0 : kS0, to = vertical ? kE1 : kS1;
        const auto point = [&](double v) {
            if (side == 0)
                return drawn(kS0, v);
            if (side == 1)
                return drawn(kS1, v);
            return drawn(v, side == 2 ? kE1 : kE0);
        };
        if (on(0))
            lines.push_back({point(from), point(to)});
        const auto tick = [&](double v, double length) {
            const AcGePoint2d p = point(v);
            if (vertical)
                lines.push_back({AcGePoint2d(p.x - length / 2, p.y), AcGePoint2d(p.x + length / 2, p.y)});
            else
                lines.push_back({AcGePoint2d(p.x, p.y - length / 2), AcGePoint2d(p.x, p.y + length / 2)});
        };
        std::vector<double> majors;
        if (on(4) || on(2))
            for (double v = from; v <= to; v += axes[side]->majorStep)
            {
                majors.push_back(v);
                if (on(4))
                    tick(v, axes[side]->majorTickLength);
            }
        if (on(5) || on(3))
            for (double v = from; v <= to; v += axes[side]->minorStep)
            {
                bool major = false;
                for (double m : majors)
                    major = major || std::abs(m - v) <= AcGeContext::gTol.equalPoint();
                if (!major && on(5))
                    tick(v, axes[side]->minorTickLength);
            }
    }
    return lines;
}

class SectionViewEditTest : public SampleLineTestBase
{
protected:
    void SetUp() override
    {
        SampleLineTestBase::SetUp();
        styleId = addObject(new VdDbGeologySectionViewStyle);
        labelStyleId = addObject(new VdDbLabelStyle);
        lineId = addLine({{0.0, 0.0}, {230.0, 0.0}});
        auto* view = new VdDbGeologySectionView;
        view->setSampleLineId(lineId);
        view->setPosition(at(kX0, kY0));
        view->setStationElevation(kS0, kE0, kS1, kE1);
        view->setScale(kH, kV);
        view->setStyleId(styleId);
        viewId = addToModelSpace(view);
    }

    vdhost::GiDisplayList draw(bool dragging = false, AcGiRegenType type = kAcGiStandardDisplay) const
    {
        vdhost::GiDisplayList list;
        AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForRead);
        vdhost::GiDisplayContext context(list);
        context.setDatabase(db);
        context.setDragging(dragging);
        context.setRegenType(type);
        view->worldDraw(&context.worldDraw());
        return list;
    }

    static std::vector<const vdhost::GiPrimitive*> marked(const vdhost::GiDisplayList& list)
    {
        std::vector<const vdhost::GiPrimitive*> result;
        for (const vdhost::GiPrimitive& p : list)
            if (p.kind == vdhost::GiPrimitive::kPolyline && p.traits.marker >= 1)
                result.push_back(&p);
        return result;
    }

    void addLabels(std::initializer_list<AcGePoint2d> points) const
    {
        AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForWrite);
        for (const AcGePoint2d& p : points)
        {
            auto* label = new VdRsGeologySectionViewLabel;
            label->setStyleId(labelStyleId);
            label->setPositionSE(p);
            view->labelSet().append(label);
        }
    }

    AcDbFullSubentPath pathOf(Adesk::GsMarker marker) const
    {
        AcDbObjectIdArray ids;
        ids.append(viewId);
        return AcDbFullSubentPath(ids, AcDbSubentId(VdDbGeologySectionView::desc(), marker));
    }

    AcDbObjectId styleId;
    AcDbObjectId labelStyleId;
    AcDbObjectId lineId;
    AcDbObjectId viewId;
};

// The default style on stations 0..230 by elevations 95..118: 34 lines, marker m drawn once
// from segment start m - 1 to segment end m - 1, and the lines where the axes put them.
TEST_F(SectionViewEditTest, TheDefaultFrameTakesMarkersOneToThirtyFourInOrder)
{
    const vdhost::GiDisplayList list = draw();
    std::vector<Segment> expected;
    {
        AcDbObjectPointer<VdDbGeologySectionViewStyle> style(styleId, AcDb::kForRead);
        expected = expectedFrame(*style.object());
    }
    ASSERT_EQ(expected.size(), 34u);
    const std::vector<const vdhost::GiPrimitive*> lines = marked(list);
    ASSERT_EQ(lines.size(), 34u);
    AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForRead);
    ASSERT_EQ(view->segmentStarts().length(), 34);
    ASSERT_EQ(view->segmentEnds().length(), 34);
    for (int m = 1; m <= 34; ++m)
    {
        SCOPED_TRACE(m);
        const vdhost::GiPrimitive& line = *lines[m - 1];
        EXPECT_EQ(line.traits.marker, m);
        ASSERT_EQ(line.points.size(), 2u);
        const AcGePoint2d start = view->segmentStarts()[m - 1], end = view->segmentEnds()[m - 1];
        EXPECT_NEAR(line.points[0].x, start.x, kEps);
        EXPECT_NEAR(line.points[0].y, start.y, kEps);
        EXPECT_NEAR(line.points[1].x, end.x, kEps);
        EXPECT_NEAR(line.points[1].y, end.y, kEps);
        EXPECT_NEAR(start.x, expected[m - 1].start.x, kEps);
        EXPECT_NEAR(start.y, expected[m - 1].start.y, kEps);
        EXPECT_NEAR(end.x, expected[m - 1].end.x, kEps);
        EXPECT_NEAR(end.y, expected[m - 1].end.y, kEps);
    }
    // The first is the left axis, the last the bottom one.
    EXPECT_NEAR(view->segmentStarts()[0].x, 1000.0, kEps);
    EXPECT_NEAR(view->segmentEnds()[0].y, 546.0, kEps);
    EXPECT_NEAR(view->segmentEnds()[33].x, 1115.0, kEps);
    EXPECT_NEAR(view->segmentEnds()[33].y, 500.0, kEps);
}

TEST_F(SectionViewEditTest, OtherViewDirectionsDrawNothingAndADraggedViewOnlyItsAxisLines)
{
    draw();
    EXPECT_TRUE(draw(false, kAcGiHideOrShadeCommand).empty());
    {
        AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForRead);
        EXPECT_EQ(view->segmentStarts().length(), 0);
    }
    addLabels({AcGePoint2d(100.0, 100.0)});
    const vdhost::GiDisplayList dragged = draw(true);
    EXPECT_EQ(marked(dragged).size(), 4u);
    for (const vdhost::GiPrimitive& p : dragged)
        EXPECT_GE(p.traits.marker, 0);

    // While a label is dragged, no frame line is drawn or recorded.
    {
        AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForWrite);
        view->gsMarkerAppend(-1);
    }
    EXPECT_TRUE(marked(draw(true)).empty());
    AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForRead);
    EXPECT_EQ(view->segmentStarts().length(), 0);
}

TEST_F(SectionViewEditTest, WithoutAStyleNothingIsDrawn)
{
    {
        AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForWrite);
        view->setStyleId(lineId);
    }
    vdhost::GiDisplayList list;
    AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForRead);
    vdhost::GiDisplayContext context(list);
    context.setDatabase(db);
    EXPECT_FALSE(view->worldDraw(&context.worldDraw()));
    EXPECT_TRUE(list.empty());
}

// Snaps on a drawn line by mode, and on a label only its insertion point.
TEST_F(SectionViewEditTest, SnapsOnDrawnLinesAndLabels)
{
    addLabels({AcGePoint2d(100.0, 100.0)});
    draw();
    AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForRead);
    // Marker 34, the bottom axis: (1000, 500) to (1115, 500).
    const struct
    {
        AcDb::OsnapMode mode;
        Adesk::GsMarker marker;
        Acad::ErrorStatus status;
        std::vector<AcGePoint3d> points;
    } cases[] = {
        {AcDb::kOsModeEnd, 34, Acad::eOk, {at(1000, 500), at(1115, 500)}},
        {AcDb::kOsModeMid, 34, Acad::eOk, {at(1057.5, 500)}},
        {AcDb::kOsModeIns, 34, Acad::eOk, {at(1000, 500)}},
        // The foot lies beyond the line's end: the infinite line through it counts.
        {AcDb::kOsModePerp, 34, Acad::eOk, {at(1200, 500)}},
        {AcDb::kOsModeNear, 34, Acad::eOk, {at(1115, 500)}},
        {AcDb::kOsModeCen, 34, Acad::eNotImplementedYet, {}},
        {AcDb::kOsModeEnd, 35, Acad::eNotImplementedYet, {}},
        {AcDb::kOsModeEnd, 0, Acad::eNotImplementedYet, {}},
        // Label 0 (marker -1) at station 100, elevation 100: (1050, 510).
        {AcDb::kOsModeIns, -1, Acad::eOk, {at(1050, 510)}},
        {AcDb::kOsModeEnd, -1, Acad::eNotImplementedYet, {}},
        {AcDb::kOsModeIns, -2, Acad::eOk, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.mode << " at " << c.marker);
        AcGePoint3dArray points;
        AcDbIntArray geomIds;
        EXPECT_EQ(view->getOsnapPoints(c.mode, c.marker, at(1200, 520), at(1200, 520), AcGeMatrix3d::kIdentity, points,
                                       geomIds),
                  c.status);
        ASSERT_EQ(points.length(), static_cast<int>(c.points.size()));
        for (int i = 0; i < points.length(); ++i)
            EXPECT_TRUE(points[i].isEqualTo(c.points[i])) << points[i].x << " " << points[i].y;
    }
}

// A drawn line meets lines, circles and polylines as the geometry says, and any other entity
// through the view's other drawn lines, never itself.
TEST_F(SectionViewEditTest, IntersectionsOfADrawnLine)
{
    draw();
    AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForRead);
    AcGePoint3dArray points;
    // Marker 1 is the left axis, x = 1000 from y 500 to 546.
    AcDbLine across(at(990, 520), at(1010, 520));
    EXPECT_EQ(view->intersectWith(&across, AcDb::kOnBothOperands, points, 1, 1), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo(at(1000, 520)));
    points.setLogicalLength(0);
    AcDbCircle circle(at(1000, 523), AcGeVector3d::kZAxis, 10.0);
    EXPECT_EQ(view->intersectWith(&circle, AcDb::kOnBothOperands, points, 1, 1), Acad::eOk);
    EXPECT_EQ(points.length(), 2);

    // Another kind: the left axis against the view's other lines. It meets the top axis at its
    // upper end, the bottom axis at its lower one and every left tick across it.
    points.setLogicalLength(0);
    AcDbPolyline other;
    EXPECT_EQ(view->intersectWith(&other, AcDb::kOnBothOperands, points, 1, 1), Acad::eOk);
    // It meets the bottom and top axes at its ends and crosses every left tick: elevations 95 to
    // 117.5 by 2.5, and 118.
    std::vector<double> crossed;
    for (const AcGePoint3d& p : points)
    {
        EXPECT_NEAR(p.x, 1000.0, kEps);
        crossed.push_back(95.0 + (p.y - 500.0) / 2.0);
    }
    for (double e = 95.0; e <= 118.0; e += 2.5)
        EXPECT_NE(std::find_if(crossed.begin(), crossed.end(), [e](double c) { return std::abs(c - e) < kEps; }),
                  crossed.end())
            << e;
    EXPECT_NE(std::find_if(crossed.begin(), crossed.end(), [](double c) { return std::abs(c - 118.0) < kEps; }),
              crossed.end());

    points.setLogicalLength(0);
    EXPECT_EQ(view->intersectWith(nullptr, AcDb::kOnBothOperands, points, 1, 1), Acad::eNullEntityPointer);
    EXPECT_EQ(view->intersectWith(&across, AcDb::kOnBothOperands, points, 0, 1), Acad::eNotImplementedYet);
    EXPECT_EQ(view->intersectWith(&across, AcDb::kOnBothOperands, points, 1, 0), Acad::eNotImplementedYet);
    EXPECT_EQ(view->intersectWith(&across, AcDb::kOnBothOperands, points, 35, 1), Acad::eNotImplementedYet);
    EXPECT_TRUE(points.isEmpty());
}

// The insertion point and the lower-right, upper-left and upper-right corners; moving a corner
// sets an end edge unless it would pass the start, and always ends the dynamic window.
TEST_F(SectionViewEditTest, FrameGripsStretchTheWindowFromItsEndCorners)
{
    // The table view: at (100, 200), stations 50-450, elevations 80-130, scaled 0.5 and 2.
    AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForWrite);
    view->setPosition(at(100, 200));
    view->setStationElevation(50, 80, 450, 130);
    view->setScale(0.5, 2.0);
    view->setStationDynamic(1);
    view->setElevationDynamic(1);
    AcDbGripDataPtrArray grips;
    ASSERT_EQ(view->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    ASSERT_EQ(grips.length(), 4);
    const AcGePoint3d points[] = {at(100, 200), at(300, 200), at(100, 300), at(300, 300)};
    for (int i = 0; i < 4; ++i)
    {
        const auto* data = static_cast<const VdDbGeologySectionView::GripData*>(grips[i]->appData());
        EXPECT_EQ(data->kind, i);
        EXPECT_EQ(data->index, -1);
        EXPECT_TRUE(grips[i]->gripPoint().isEqualTo(points[i])) << i;
    }
    const int glyphs[] = {0, 10, 7, 9, 2, -1, -1};
    for (int kind = 0; kind < 6; ++kind)
        EXPECT_EQ(VdDbGeologySectionView::gripGlyph(kind), glyphs[kind]) << kind;
    EXPECT_EQ(VdDbGeologySectionView::gripGlyph(-1), -1);

    const auto move = [&](int grip, const AcGeVector3d& offset) {
        AcDbVoidPtrArray data;
        data.append(grips[grip]->appData());
        EXPECT_EQ(view->moveGripPointsAt(data, offset, 0), Acad::eOk);
    };
    // Upper right by (20, 10): end station 490, end elevation 135, the insertion point stays.
    move(3, AcGeVector3d(20, 10, 0));
    EXPECT_DOUBLE_EQ(view->endStation(), 490.0);
    EXPECT_DOUBLE_EQ(view->endElevation(), 135.0);
    EXPECT_EQ(view->isStationDynamic(), 0);
    EXPECT_EQ(view->isElevationDynamic(), 0);
    EXPECT_TRUE(view->position().isEqualTo(at(100, 200)));
    // Lower right left of the start station: the end stays.
    view->setStationDynamic(1);
    move(1, AcGeVector3d(-300, 0, 0));
    EXPECT_DOUBLE_EQ(view->endStation(), 490.0);
    EXPECT_EQ(view->isStationDynamic(), 0);
    // Upper left down by 10: end elevation 130.
    move(2, AcGeVector3d(0, -10, 0));
    EXPECT_DOUBLE_EQ(view->endElevation(), 130.0);
    EXPECT_DOUBLE_EQ(view->startElevation(), 80.0);
    // The insertion point moves by the offset, Z too.
    move(0, AcGeVector3d(1, 2, 3));
    EXPECT_TRUE(view->position().isEqualTo(AcGePoint3d(101, 202, 3)));
    EXPECT_DOUBLE_EQ(view->startStation(), 50.0);

    EXPECT_EQ(view->gripDataCount(), 4);
    view->gripStatus(AcDb::kGripsToBeDeleted);
    EXPECT_EQ(view->gripDataCount(), 0);
    for (AcDbGripData* grip : grips)
        delete grip;

    // A view of a project that is not open has no grips.
    view->setHasProject(1);
    AcDbGripDataPtrArray none;
    EXPECT_EQ(view->getGripPoints(none, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eNotImplementedYet);
    EXPECT_TRUE(none.isEmpty());
}

// Paths only for negative markers of class sub-entities; none for a view inside a block, and a
// view with an owner but no drawing answers eInvalidInput without the host's abort.
TEST_F(SectionViewEditTest, SubentityPathsOfLabels)
{
    const auto paths = [&](VdDbGeologySectionView& view, AcDb::SubentType type, Adesk::GsMarker marker) {
        int count = -1;
        AcDbFullSubentPath* result = nullptr;
        const Acad::ErrorStatus es = view.getSubentPathsAtGsMarker(type, marker, AcGePoint3d::kOrigin,
                                                                   AcGeMatrix3d::kIdentity, count, result);
        if (result != nullptr)
        {
            EXPECT_EQ(count, 1);
            EXPECT_EQ(result[0].subentId().index(), marker);
            EXPECT_EQ(result[0].subentId().type(), AcDb::kClassSubentType);
            EXPECT_EQ(result[0].objectIds().last(), view.objectId());
            delete[] result;
        }
        else
            EXPECT_EQ(count, 0);
        return es;
    };
    {
        AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForRead);
        EXPECT_EQ(paths(*view.object(), AcDb::kEdgeSubentType, -1), Acad::eWrongSubentityType);
        EXPECT_EQ(paths(*view.object(), AcDb::kClassSubentType, 3), Acad::eInvalidIndex);
        EXPECT_EQ(paths(*view.object(), AcDb::kClassSubentType, 0), Acad::eInvalidIndex);
        EXPECT_EQ(paths(*view.object(), AcDb::kClassSubentType, INT_MIN), Acad::eInvalidIndex);
        EXPECT_EQ(paths(*view.object(), AcDb::kClassSubentType, -2), Acad::eOk);

        AcDbGsMarkerArray markers;
        EXPECT_EQ(view->getGsMarkersAtSubentPath(pathOf(-3), markers), Acad::eOk);
        ASSERT_EQ(markers.length(), 1);
        EXPECT_EQ(markers[0], -3);
        EXPECT_EQ(view->getGsMarkersAtSubentPath(AcDbFullSubentPath(viewId, AcDbSubentId(AcDb::kEdgeSubentType, -3)),
                                                 markers),
                  Acad::eWrongSubentityType);
    }

    auto* block = new AcDbBlockTableRecord;
    block->setName(L"Блок окон");
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId blockId;
    ASSERT_EQ(table->add(blockId, block), Acad::eOk);
    table->close();
    auto* inside = new VdDbGeologySectionView;
    AcDbObjectId insideId;
    ASSERT_EQ(block->appendAcDbEntity(insideId, inside), Acad::eOk);
    inside->close();
    block->close();
    {
        AcDbObjectPointer<VdDbGeologySectionView> view(insideId, AcDb::kForRead);
        EXPECT_EQ(paths(*view.object(), AcDb::kClassSubentType, -1), Acad::eInvalidInput);
    }

    AbortRecorder aborts;
    VdDbGeologySectionView loose;
    ASSERT_EQ(loose.setOwnerId(blockId), Acad::eOk);
    EXPECT_EQ(paths(loose, AcDb::kClassSubentType, -1), Acad::eInvalidInput);
    EXPECT_TRUE(aborts.messages().empty());
}

// A label grip stands on the label's point; dragged out of the window it stays while the view
// clips its labels, and moves when it does not; two grips each free only their own record.
TEST_F(SectionViewEditTest, ALabelIsKeptInsideTheWindow)
{
    addLabels({AcGePoint2d(100.0, 100.0), AcGePoint2d(200.0, 110.0)});
    AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForWrite);
    AcDbGripDataPtrArray grips;
    ASSERT_EQ(view->getGripPointsAtSubentPath(pathOf(-1), grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    ASSERT_EQ(view->getGripPointsAtSubentPath(pathOf(-2), grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    ASSERT_EQ(grips.length(), 2);
    EXPECT_TRUE(grips[0]->gripPoint().isEqualTo(at(1050, 510)));
    const auto* data = static_cast<const VdDbGeologySectionView::GripData*>(grips[0]->appData());
    EXPECT_EQ(data->kind, VdDbGeologySectionView::kGripLabel);
    EXPECT_EQ(data->index, 0);
    EXPECT_TRUE(data->path == pathOf(-1));
    AcDbGripDataPtrArray none;
    for (const Adesk::GsMarker marker : {Adesk::GsMarker(-3), Adesk::GsMarker(1), Adesk::GsMarker(INT_MIN)})
        EXPECT_EQ(view->getGripPointsAtSubentPath(pathOf(marker), none, 1.0, 5, AcGeVector3d::kZAxis, 0),
                  Acad::eNotImplementedYet);

    AcDbFullSubentPathArray paths;
    paths.append(pathOf(-1));
    const auto move = [&](const AcGeVector3d& offset) {
        AcDbVoidPtrArray appData;
        appData.append(grips[0]->appData());
        EXPECT_EQ(view->moveGripPointsAtSubentPaths(paths, appData, offset, 0), Acad::eOk);
    };
    VdRsGeologySectionViewLabel* label = view->labelSet().at(0);
    // By (10, 4) in the drawing: 20 stations on, 2 up.
    move(AcGeVector3d(10, 4, 0));
    EXPECT_TRUE(label->positionSE().isEqualTo(AcGePoint2d(120.0, 102.0)));
    EXPECT_EQ(view->gsMarkerFirst(), -1);
    // 100 drawing units right: station 320, past the window's end, so it stays.
    move(AcGeVector3d(100, 0, 0));
    EXPECT_TRUE(label->positionSE().isEqualTo(AcGePoint2d(120.0, 102.0)));
    // A view that does not clip its labels lets it go.
    view->setClipLabels(0);
    move(AcGeVector3d(100, 0, 0));
    EXPECT_TRUE(label->positionSE().isEqualTo(AcGePoint2d(320.0, 102.0)));
    // The same grip twice in one call moves once.
    AcDbVoidPtrArray twice;
    twice.append(grips[0]->appData());
    twice.append(grips[0]->appData());
    EXPECT_EQ(view->moveGripPointsAtSubentPaths(paths, twice, AcGeVector3d(-10, 0, 0), 0), Acad::eOk);
    EXPECT_TRUE(label->positionSE().isEqualTo(AcGePoint2d(300.0, 102.0)));

    EXPECT_EQ(view->subentGripDataCount(), 2);
    view->subentGripStatus(AcDb::kGripsToBeDeleted, pathOf(-1));
    EXPECT_EQ(view->subentGripDataCount(), 1);
    view->subentGripStatus(AcDb::kGripsToBeDeleted, pathOf(-2));
    EXPECT_EQ(view->subentGripDataCount(), 0);
    for (AcDbGripData* grip : grips)
        delete grip;
}

// Deleting the sub-entities of labels 1 and 3 of four (one of them named twice, with a frame
// line among them) leaves labels 0 and 2, in order.
TEST_F(SectionViewEditTest, DeletingLabelsOneAndThreeOfFourLeavesZeroAndTwo)
{
    addLabels({AcGePoint2d(10, 100), AcGePoint2d(20, 100), AcGePoint2d(30, 100), AcGePoint2d(40, 100)});
    AcDbObjectPointer<VdDbGeologySectionView> view(viewId, AcDb::kForWrite);
    AcDbFullSubentPathArray paths;
    for (const Adesk::GsMarker marker : {-4, -2, 5, -4})
        paths.append(pathOf(marker));
    ASSERT_EQ(view->deleteSubentPaths(paths), Acad::eOk);
    ASSERT_EQ(view->labelSet().count(), 2);
    EXPECT_EQ(view->labelSet().at(0)->positionSE().x, 10.0);
    EXPECT_EQ(view->labelSet().at(1)->positionSE().x, 30.0);
}
} // namespace
} // namespace vdDbGeologySectionViewEditTest
