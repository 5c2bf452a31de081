// A cross section drawn into the section views of its line: one GS marker per drawn view
// (1, 2 ... in the line's view order, none for a view whose override switches drawing off),
// each view's drawing clipped to its window 0.001 wider, undefined points left out (the
// section line breaks there); its sub-entity paths, its grips per view and their moves (all
// grips resolved before the points are sorted once), snaps and intersections per marker.

#include "VdDbSampleLineTestSupport.h"

#include "AbortRecorder.h"

#include "VdDbSectionStylePoint.h"
#include "VdDbSectionStyleSection.h"
#include "VdRsCrossSectionOverride.h"
#include "VdRsCrossSectionPoint.h"
#include "VdRsDisplayStyle.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbGripData.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gmock/gmock.h>

#include <map>
#include <vector>

namespace vdDbCrossSectionDrawTest
{
namespace
{
using ::testing::ElementsAre;
constexpr double kUndefined = -1e20;


class CrossSectionDrawTest : public SampleLineTest
{
protected:
    void SetUp() override
    {
        SampleLineTest::SetUp();
        line = addLineAt(60.0);
        auto* style = new VdDbSectionStyleSection;
        style->displayStyle2dAt(2)->setVisible(1); // down lines on
        ASSERT_EQ(db->addAcDbObject(styleId, style), Acad::eOk);
        style->close();
        // View 0 at the origin, view 1 at (100, 0): window -25..25 by 95..110, scales 1 and 1.
        views.push_back(addView(line, -25.0, 25.0, 95.0, 110.0));
        views.push_back(addView(line, -25.0, 25.0, 95.0, 110.0));
        {
            AcDbObjectPointer<VdDbSectionView> view(views[1], AcDb::kForWrite);
            view->setPosition(AcGePoint3d(100.0, 0.0, 0.0));
        }
        section = addSection(line, L"Земля",
                             {AcGePoint2d(-25.0, 100.0), AcGePoint2d(-10.0, 101.0), AcGePoint2d(0.0, 102.0),
                              AcGePoint2d(10.0, 101.0), AcGePoint2d(40.0, 99.0)});
        AcDbObjectPointer<VdDbCrossSection> open(section, AcDb::kForWrite);
        open->setStyleId(styleId);
        open->setIsDinamicMode(0);
    }
    vdhost::GiDisplayList draw(bool dragging = false) const
    {
        vdhost::GiDisplayList list;
        AcDbObjectPointer<VdDbCrossSection> open(section, AcDb::kForRead);
        vdhost::GiDisplayContext context(list);
        context.setDatabase(db);
        context.setDragging(dragging);
        open->worldDraw(&context.worldDraw());
        return list;
    }
    static std::vector<const vdhost::GiPrimitive*> of(const vdhost::GiDisplayList& list, vdhost::GiPrimitive::Kind kind,
                                                      Adesk::GsMarker marker)
    {
        std::vector<const vdhost::GiPrimitive*> result;
        for (const vdhost::GiPrimitive& p : list)
            if (p.kind == kind && p.traits.marker == marker)
                result.push_back(&p);
        return result;
    }
    AcDbFullSubentPath pathOf(Adesk::GsMarker marker) const
    {
        AcDbObjectIdArray ids;
        ids.append(section);
        return AcDbFullSubentPath(ids, AcDbSubentId(VdDbCrossSection::desc(), marker));
    }

    AcDbObjectId line;
    AcDbObjectId styleId;
    AcDbObjectId section;
    std::vector<AcDbObjectId> views;
};

// Markers 1 and 2, one per view, each with its circles, down lines and section line in that
// view's place; the point at offset 40 lies outside the window and is cut, so is the circle
// around the point on the window's left edge, but that point's down line stays whole thanks
// to the 0.001 margin.
TEST_F(CrossSectionDrawTest, OneMarkerPerViewClippedToItsWindow)
{
    const vdhost::GiDisplayList list = draw();
    for (Adesk::GsMarker marker : {1, 2})
    {
        const double x0 = marker == 1 ? 0.0 : 100.0;
        const auto circles = of(list, vdhost::GiPrimitive::kCircle, marker);
        // Three whole circles (those at -25 and 40 are cut into pieces, no longer circles).
        ASSERT_EQ(circles.size(), 3u) << marker;
        EXPECT_NEAR(circles[0]->center.x, x0 - 10.0, 1e-9);
        EXPECT_NEAR(circles[0]->center.y, 6.0, 1e-9);
        EXPECT_DOUBLE_EQ(circles[0]->radius, 1.0);
        EXPECT_GE(circles[0]->clipDepth, 1);
        // The first down line, (x0 - 25, 5) to the datum (x0 - 25, 0) on the window's edge,
        // stands whole.
        const vdhost::GiPrimitive* edge = nullptr;
        for (const vdhost::GiPrimitive* p : of(list, vdhost::GiPrimitive::kPolyline, marker))
            if (edge == nullptr && p->points.size() == 2 && p->points.front().isEqualTo(AcGePoint3d(x0 - 25.0, 5.0, 0.0)))
                edge = p;
        ASSERT_NE(edge, nullptr) << marker;
        EXPECT_TRUE(edge->points.back().isEqualTo(AcGePoint3d(x0 - 25.0, 0.0, 0.0)));
        EXPECT_FALSE(edge->clipped);
        // Nothing drawn beyond the window's right side.
        for (const vdhost::GiPrimitive& p : list)
        {
            if (p.traits.marker != marker)
                continue;
            for (const AcGePoint3d& q : p.points)
                EXPECT_LE(q.x, x0 + 25.001 + 1e-9);
        }
    }
    AcDbObjectPointer<VdDbCrossSection> open(section, AcDb::kForRead);
    EXPECT_EQ(open->markerViewIndex(1), 0);
    EXPECT_EQ(open->markerViewIndex(2), 1);
    EXPECT_EQ(open->markerViewIndex(3), -1);
}

// A view whose override switches drawing off gets nothing and no marker: the next view takes
// marker 1. A view without a style that opens uses no marker either.
TEST_F(CrossSectionDrawTest, ViewsNotDrawnTakeNoMarker)
{
    {
        AcDbObjectPointer<VdDbCrossSection> open(section, AcDb::kForWrite);
        open->override(views[0])->setDrawSection(0);
    }
    const vdhost::GiDisplayList list = draw();
    ASSERT_FALSE(of(list, vdhost::GiPrimitive::kCircle, 1).empty());
    EXPECT_NEAR(of(list, vdhost::GiPrimitive::kCircle, 1)[0]->center.x, 90.0, 1e-9);
    EXPECT_TRUE(of(list, vdhost::GiPrimitive::kCircle, 2).empty());
    {
        AcDbObjectPointer<VdDbCrossSection> open(section, AcDb::kForWrite);
        EXPECT_EQ(open->markerViewIndex(1), 1);
        open->setStyleId(AcDbObjectId::kNull);
    }
    EXPECT_TRUE(draw().empty());
    AcDbObjectPointer<VdDbCrossSection> open(section, AcDb::kForRead);
    EXPECT_EQ(open->markerViewIndex(1), -1);
}

// A point with an undefined elevation or offset has no circle and no down line, and the section
// line breaks at it; a section of one point draws no section line.
TEST_F(CrossSectionDrawTest, UndefinedPointsBreakTheSectionLine)
{
    {
        AcDbObjectPointer<VdDbCrossSection> open(section, AcDb::kForWrite);
        open->pointAt(2)->setElevation(kUndefined);
        open->pointAt(4)->setPosition(AcGePoint2d(12.0, 100.0));
    }
    {
        AcDbObjectPointer<VdDbSectionView> view(views[1], AcDb::kForWrite);
        view->setOffsetElevation(-30.0, 30.0, 95.0, 110.0);
    }
    const vdhost::GiDisplayList list = draw();
    const auto circles = of(list, vdhost::GiPrimitive::kCircle, 2);
    EXPECT_EQ(circles.size(), 4u); // -25, -10, 10 and 12
    std::vector<size_t> runs;
    int downs = 0;
    for (const vdhost::GiPrimitive* p : of(list, vdhost::GiPrimitive::kPolyline, 2))
    {
        if (p->points.size() == 2 && p->points[0].x == p->points[1].x)
            ++downs;
        else
            runs.push_back(p->points.size());
    }
    EXPECT_EQ(downs, 4);
    EXPECT_THAT(runs, ElementsAre(2u, 2u));

    {
        AcDbObjectPointer<VdDbCrossSection> open(section, AcDb::kForWrite);
        while (open->pointCount() > 1)
            open->pointRemoveAt(0);
    }
    const vdhost::GiDisplayList one = draw();
    EXPECT_EQ(of(one, vdhost::GiPrimitive::kCircle, 1).size(), 1u);
    EXPECT_EQ(of(one, vdhost::GiPrimitive::kPolyline, 1).size(), 1u); // the down line alone
}

// Paths: type 5 with a positive marker only; a section inside a block has none.
TEST_F(CrossSectionDrawTest, SubentityPathStatuses)
{
    const auto paths = [&](const AcDbObjectId& id, AcDb::SubentType type, Adesk::GsMarker marker) {
        AcDbObjectPointer<VdDbCrossSection> open(id, AcDb::kForRead);
        int count = -1;
        AcDbFullSubentPath* result = nullptr;
        const Acad::ErrorStatus es = open->getSubentPathsAtGsMarker(type, marker, AcGePoint3d::kOrigin,
                                                                    AcGeMatrix3d::kIdentity, count, result);
        if (result != nullptr)
        {
            EXPECT_EQ(result[0].subentId().index(), marker);
            EXPECT_EQ(result[0].subentId().typeClass(), VdDbCrossSection::desc());
            delete[] result;
        }
        return std::make_pair(es, count);
    };
    EXPECT_EQ(paths(section, AcDb::kEdgeSubentType, 1), std::make_pair(Acad::eWrongSubentityType, 0));
    EXPECT_EQ(paths(section, AcDb::kClassSubentType, 0), std::make_pair(Acad::eInvalidIndex, 0));
    EXPECT_EQ(paths(section, AcDb::kClassSubentType, 2), std::make_pair(Acad::eOk, 1));

    auto* block = new AcDbBlockTableRecord;
    block->setName(L"Блок сечений");
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId blockId;
    ASSERT_EQ(table->add(blockId, block), Acad::eOk);
    table->close();
    auto* inside = new VdDbCrossSection;
    AcDbObjectId insideId;
    ASSERT_EQ(block->appendAcDbEntity(insideId, inside), Acad::eOk);
    inside->close();
    block->close();
    EXPECT_EQ(paths(insideId, AcDb::kClassSubentType, 1), std::make_pair(Acad::eInvalidInput, 0));
}

// One grip per point inside each view's window (none for the undefined point or the point out
// of the window); kind 1 for a point with a code; none in dynamic mode.
TEST_F(CrossSectionDrawTest, GripsPerView)
{
    {
        AcDbObjectPointer<VdDbCrossSection> open(section, AcDb::kForWrite);
        open->pointAt(1)->setCode(L"БР");
        open->pointAppend(kUndefined, kUndefined);
    }
    AcDbObjectPointer<VdDbCrossSection> open(section, AcDb::kForWrite);
    AcDbGripDataPtrArray grips;
    ASSERT_EQ(open->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    ASSERT_EQ(grips.length(), 8);
    std::vector<std::tuple<int, int, int>> data;
    for (AcDbGripData* grip : grips)
    {
        const auto* d = static_cast<const VdDbCrossSection::GripAppData*>(grip->appData());
        data.emplace_back(d->kind, d->pointIndex, d->viewIndex);
    }
    // The undefined point sorts first (offset -1e20): the others move one place on.
    EXPECT_EQ(data[0], std::make_tuple(0, 1, 0));
    EXPECT_EQ(data[1], std::make_tuple(1, 2, 0));
    EXPECT_EQ(data[4], std::make_tuple(0, 1, 1));
    EXPECT_TRUE(grips[4]->gripPoint().isEqualTo(AcGePoint3d(75.0, 5.0, 0.0)));
    open->gripStatus(AcDb::kGripsToBeDeleted);
    EXPECT_EQ(open->gripDataCount(), 0);
    for (AcDbGripData* grip : grips)
        delete grip;

    open->setIsDinamicMode(1);
    AcDbGripDataPtrArray none;
    EXPECT_EQ(open->getGripPoints(none, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    EXPECT_TRUE(none.isEmpty());
}

// Two grips of one move that change the points' order: each moves the point it was made on,
// the points are sorted once, and the dragged list holds their places after the sort. A move
// out of the window leaves the point and still records it.
TEST_F(CrossSectionDrawTest, GripMovesResolveTheirPointsFirst)
{
    AcDbObjectPointer<VdDbCrossSection> open(section, AcDb::kForWrite);
    AcDbGripDataPtrArray grips;
    ASSERT_EQ(open->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    // Grips 0 (offset -25) and 1 (offset -10) in view 0, moved 21 to the right: -4 and 11.
    AcDbVoidPtrArray moved;
    moved.append(grips[0]->appData());
    moved.append(grips[1]->appData());
    ASSERT_EQ(open->moveGripPointsAt(moved, AcGeVector3d(21.0, 1.0, 0.0), 0), Acad::eOk);
    std::vector<AcGePoint2d> points;
    for (int i = 0; i < open->pointCount(); ++i)
        points.push_back(open->pointAt(i)->position());
    EXPECT_THAT(points, ElementsAre(AcGePoint2d(-4.0, 101.0), AcGePoint2d(0.0, 102.0), AcGePoint2d(10.0, 101.0),
                                    AcGePoint2d(11.0, 102.0), AcGePoint2d(40.0, 99.0)));
    const AcArray<int>& dragged = open->draggedPoints();
    ASSERT_EQ(dragged.length(), 2);
    EXPECT_EQ(dragged[0], 0);
    EXPECT_EQ(dragged[1], 3);

    // Out of the window: unchanged, still recorded.
    AcDbVoidPtrArray far;
    far.append(grips[2]->appData());
    ASSERT_EQ(open->moveGripPointsAt(far, AcGeVector3d(0.0, 50.0, 0.0), 0), Acad::eOk);
    EXPECT_EQ(open->pointCount(), 5);
    EXPECT_EQ(open->draggedPoints().length(), 1);

    // The same grip asked twice through sub-entity paths moves once.
    AcDbFullSubentPathArray paths;
    paths.append(pathOf(1));
    AcDbVoidPtrArray twice;
    twice.append(grips[3]->appData());
    twice.append(grips[3]->appData());
    const AcGePoint2d before = open->pointAt(3)->position();
    ASSERT_EQ(open->moveGripPointsAtSubentPaths(paths, twice, AcGeVector3d(0.0, 1.0, 0.0), 0), Acad::eOk);
    EXPECT_EQ(open->draggedPoints().length(), 1);
    EXPECT_DOUBLE_EQ(open->pointAt(open->draggedPoints()[0])->elevation(), before.y + 1.0);
    open->gripStatus(AcDb::kGripsToBeDeleted);
    for (AcDbGripData* grip : grips)
        delete grip;
}

// While dragging only the moved points are drawn, with no marker.
TEST_F(CrossSectionDrawTest, DraggingDrawsTheMovedPointsOnly)
{
    {
        AcDbObjectPointer<VdDbCrossSection> open(section, AcDb::kForWrite);
        AcDbGripDataPtrArray grips;
        ASSERT_EQ(open->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
        AcDbVoidPtrArray moved;
        moved.append(grips[1]->appData());
        ASSERT_EQ(open->moveGripPointsAt(moved, AcGeVector3d(0.0, 2.0, 0.0), 0), Acad::eOk);
        open->gripStatus(AcDb::kGripsToBeDeleted);
        for (AcDbGripData* grip : grips)
            delete grip;
    }
    const vdhost::GiDisplayList list = draw(true);
    int circles = 0;
    for (const vdhost::GiPrimitive& p : list)
        circles += p.kind == vdhost::GiPrimitive::kCircle ? 1 : 0;
    EXPECT_EQ(circles, 2); // the one point, in both views
    AcDbObjectPointer<VdDbCrossSection> open(section, AcDb::kForRead);
    EXPECT_EQ(open->markerViewIndex(1), -1);
}

// Snaps through the marker's view; intersections with another section and with a view's
// recorded line (one past the last: nothing, status 0).
TEST_F(CrossSectionDrawTest, SnapsAndIntersectionsPerView)
{
    draw();
    AcDbObjectPointer<VdDbCrossSection> open(section, AcDb::kForRead);
    AcGePoint3dArray points;
    AcDbIntArray ids;
    // Near (-9, 6.2) in view 0: segment -10..0, ends (-10, 6) and (0, 7).
    EXPECT_EQ(open->getOsnapPoints(AcDb::kOsModeEnd, 1, AcGePoint3d(-9.0, 6.2, 0.0), AcGePoint3d::kOrigin,
                                   AcGeMatrix3d::kIdentity, points, ids),
              Acad::eOk);
    EXPECT_THAT(std::vector<AcGePoint3d>(points.begin(), points.end()),
                ElementsAre(AcGePoint3d(-10.0, 6.0, 0.0), AcGePoint3d(0.0, 7.0, 0.0)));
    points.setLogicalLength(0);
    EXPECT_EQ(open->getOsnapPoints(AcDb::kOsModeEnd, 3, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin,
                                   AcGeMatrix3d::kIdentity, points, ids),
              Acad::eNotImplementedYet);

    // A flat section at 101.5 crosses this one twice (between -10 and 0, and between 0 and 10).
    const AcDbObjectId flat = addSection(line, L"Проект", {AcGePoint2d(-20.0, 101.5), AcGePoint2d(20.0, 101.5)});
    {
        AcDbObjectPointer<VdDbCrossSection> other(flat, AcDb::kForWrite);
        other->setStyleId(styleId);
    }
    {
        vdhost::GiDisplayList list;
        AcDbObjectPointer<VdDbCrossSection> other(flat, AcDb::kForRead);
        vdhost::GiDisplayContext context(list);
        other->worldDraw(&context.worldDraw());
    }
    AcDbObjectPointer<VdDbCrossSection> other(flat, AcDb::kForRead);
    points.setLogicalLength(0);
    EXPECT_EQ(open->intersectWith(other.object(), AcDb::kOnBothOperands, points, 2, 1), Acad::eOk);
    ASSERT_EQ(points.length(), 2);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(95.0, 6.5, 0.0)));
    EXPECT_TRUE(points[1].isEqualTo(AcGePoint3d(105.0, 6.5, 0.0)));

    AcDbObjectPointer<VdDbSectionView> view(views[0], AcDb::kForRead);
    points.setLogicalLength(0);
    EXPECT_EQ(open->intersectWith(view.object(), AcDb::kOnBothOperands, points, 1, 1), Acad::eOk);
    EXPECT_TRUE(points.isEmpty()); // the view has recorded nothing yet
    EXPECT_EQ(open->intersectWith(nullptr, AcDb::kOnBothOperands, points, 1, 1), Acad::eNullEntityPointer);
    EXPECT_EQ(open->intersectWith(other.object(), AcDb::kOnBothOperands, points, 0, 1), Acad::eNotImplementedYet);
}
// A section whose sample line cannot be opened draws nothing and answers grips, grip moves and
// snaps with a status, never the host's abort.
TEST_F(CrossSectionDrawTest, ALineThatDoesNotOpenGivesAStatus)
{
    draw();
    AbortRecorder aborts;
    AcDbObjectPointer<VdDbCrossSection> open(section, AcDb::kForWrite);
    open->setSampleLineId(styleId); // not a sample line
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    EXPECT_FALSE(open->worldDraw(&context.worldDraw()));
    EXPECT_TRUE(list.empty());
    AcDbGripDataPtrArray grips;
    EXPECT_NE(open->getGripPoints(grips, 1.0, 5, AcGeVector3d::kZAxis, 0), Acad::eOk);
    EXPECT_TRUE(grips.isEmpty());
    VdDbCrossSection::GripAppData data;
    data.pointIndex = 1;
    data.viewIndex = 0;
    AcDbVoidPtrArray moved;
    moved.append(&data);
    EXPECT_NE(open->moveGripPointsAt(moved, AcGeVector3d(1.0, 0.0, 0.0), 0), Acad::eOk);
    EXPECT_DOUBLE_EQ(open->pointAt(1)->offset(), -10.0);
    AcGePoint3dArray points;
    AcDbIntArray ids;
    EXPECT_NE(open->getOsnapPoints(AcDb::kOsModeEnd, 1, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin,
                                   AcGeMatrix3d::kIdentity, points, ids),
              Acad::eOk);
    EXPECT_TRUE(points.isEmpty());
    EXPECT_TRUE(aborts.messages().empty());
}
// One point drawn alone through a point style: its circle and its line down to the datum in
// the view's place; the undefined point draws nothing.
TEST_F(CrossSectionDrawTest, OnePointDrawnAlone)
{
    VdDbSectionStylePoint style;
    style.displayStyle2dAt(0)->setVisible(1);
    style.displayStyle2dAt(1)->setVisible(1);
    AcDbObjectPointer<VdDbCrossSection> open(section, AcDb::kForWrite);
    AcDbObjectPointer<VdDbSectionView> view(views[1], AcDb::kForRead);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    open->pointAt(1)->drawObject(&context.worldDraw(), &style, view.object());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].kind, vdhost::GiPrimitive::kCircle);
    EXPECT_TRUE(list[0].center.isEqualTo(AcGePoint3d(90.0, 6.0, 0.0)));
    EXPECT_DOUBLE_EQ(list[0].radius, 1.0);
    EXPECT_FALSE(list[0].filled);
    ASSERT_EQ(list[1].points.size(), 2u);
    EXPECT_TRUE(list[1].points[0].isEqualTo(AcGePoint3d(90.0, 6.0, 0.0)));
    EXPECT_TRUE(list[1].points[1].isEqualTo(AcGePoint3d(90.0, 0.0, 0.0)));
    VdRsCrossSectionPoint* undefined = open->pointAppend(-1e20, -1e20);
    vdhost::GiDisplayList none;
    vdhost::GiDisplayContext other(none);
    undefined->drawObject(&other.worldDraw(), &style, view.object());
    EXPECT_TRUE(none.empty());
}
} // namespace
} // namespace vdDbCrossSectionDrawTest
