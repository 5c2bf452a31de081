// Grip editing of the constrained polyline: the grips each element offers and their roles,
// what moving them does to fixed lines, arcs, circles, continuation lines and splines, the
// neighbours that follow, and edits that fail and leave the chain exactly as it was.

#include "ElementTestSupport.h"

#include "VdDbPolyline.h"
#include "VdRsPolyEntityCurve.h"
#include "VdRsPolyEntitySpline.h"
#include "VdRsPolyEntityTangent.h"

#include "rx/AcRxDynamicLinker.h"

#include "../host/db/WorkingDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace vdDbPolylineGripsTest
{
namespace
{
constexpr double kTol = 1e-9;

void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

std::vector<std::uint8_t> filing(const VdDbPolyline& polyline)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(polyline.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

VdRsPolyEntity* element(const VdDbPolyline& polyline, int id)
{
    VdRsPolyEntity* found = nullptr;
    polyline.getSegmentById(found, id);
    return found;
}

class TestPolyline : public VdDbPolyline
{
public:
    using VdDbPolyline::getPointAndTypesByIndex;
    void append(VdRsPolyEntity* record) { appendElement(record); }
    Acad::ErrorStatus move(int index, const AcGeVector3d& offset)
    {
        AcDbIntArray indices;
        indices.append(index);
        return moveGripPointsAt(indices, offset);
    }
    AcGePoint3dArray grips() const
    {
        AcGePoint3dArray points;
        AcDbIntArray modes, ids;
        EXPECT_EQ(getGripPoints(points, modes, ids), Acad::eOk);
        EXPECT_TRUE(modes.isEmpty());
        return points;
    }
};

// A counter-clockwise quarter arc about (0, 10) from (0, 0) to (10, 10).
VdRsPolyEntityCurve* quarterArc(int id)
{
    auto* arc = new VdRsPolyEntityCurve;
    arc->setId(static_cast<Adesk::UInt32>(id));
    arc->setCurveConstraint(VdRsPolyEntityCurve::kCurveThreePoints);
    arc->setIsClockWise(0);
    VdRsPolyEntityCurve::CurveGeometry g;
    g.start = AcGePoint3d(0, 0, 0);
    g.middle = AcGePoint3d(10 * std::sqrt(0.5), 10 - 10 * std::sqrt(0.5), 0);
    g.end = AcGePoint3d(10, 10, 0);
    arc->setDefinition(g);
    arc->setActual(g);
    return arc;
}

VdRsPolyEntityCurve* circleRecord(int id, const AcGePoint3d& centre, double radius)
{
    auto* curve = new VdRsPolyEntityCurve;
    curve->setId(static_cast<Adesk::UInt32>(id));
    curve->setCurveConstraint(VdRsPolyEntityCurve::kCurveCentreRadius);
    VdRsPolyEntityCurve::CurveGeometry g;
    g.centre = centre;
    g.radius = radius;
    curve->setDefinition(g);
    curve->setActual(g);
    return curve;
}

class VdDbPolylineGripsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }

    WorkingDatabase m_working;
};

// Grips in array order with their roles; a point shared with an element added after it swaps
// the roles of its ends.
TEST_F(VdDbPolylineGripsTest, ListsTheGripsOfEachElementWithTheirRoles)
{
    TestPolyline polyline;
    polyline.addFixedLine1(AcGePoint3d(-10, 0, 0), AcGePoint3d(0, 0, 0));
    polyline.append(quarterArc(2));
    polyline.append(circleRecord(3, AcGePoint3d(50, 0, 0), 5.0));
    auto* spline = new VdRsPolyEntitySpline;
    spline->setId(4);
    AcGePoint3dArray fit;
    fit.append(AcGePoint3d(100, 0, 0));
    fit.append(AcGePoint3d(110, 5, 0));
    spline->setPointsOfSpline(fit);
    polyline.append(spline);
    const AcGePoint3dArray grips = polyline.grips();
    ASSERT_EQ(grips.length(), 2 + 3 + 5 + 2);
    expectPoint(grips[0], AcGePoint3d(-10, 0, 0));
    expectPoint(grips[4], AcGePoint3d(10, 10, 0));
    expectPoint(grips[5], AcGePoint3d(50, 0, 0));
    expectPoint(grips[6], AcGePoint3d(55, 0, 0));
    expectPoint(grips[7], AcGePoint3d(50, 5, 0));
    expectPoint(grips[8], AcGePoint3d(45, 0, 0));
    expectPoint(grips[9], AcGePoint3d(50, -5, 0));
    expectPoint(grips[11], AcGePoint3d(110, 5, 0));

    const VdDbPolyline::PointType expected[] = {
        VdDbPolyline::kStartSidePoint, VdDbPolyline::kEndSidePoint, VdDbPolyline::kStartSidePoint,
        VdDbPolyline::kArcMiddlePoint, VdDbPolyline::kEndSidePoint, VdDbPolyline::kCentrePoint,
        VdDbPolyline::kQuadrant0,      VdDbPolyline::kQuadrant90,   VdDbPolyline::kQuadrant180,
        VdDbPolyline::kQuadrant270,    VdDbPolyline::kFitPoint,     VdDbPolyline::kFitPoint};
    for (int i = 0; i < grips.length(); ++i)
    {
        SCOPED_TRACE(i);
        AcGePoint3d point;
        VdDbPolyline::PointType type = VdDbPolyline::kNoPoint;
        EXPECT_EQ(polyline.getPointAndTypesByIndex(i, point, type), 0);
        EXPECT_EQ(type, expected[i]);
        expectPoint(point, grips[i], 0.0);
    }
    AcGePoint3d point;
    VdDbPolyline::PointType type = VdDbPolyline::kStartSidePoint;
    polyline.getPointAndTypesByIndex(12, point, type);
    EXPECT_EQ(type, VdDbPolyline::kNoPoint);
    polyline.getPointAndTypesByIndex(-1, point, type);
    EXPECT_EQ(type, VdDbPolyline::kNoPoint);
    EXPECT_EQ(polyline.move(12, AcGeVector3d(1, 0, 0)), Acad::eNotApplicable);

    // The arc's start (0, 0) is also the end of the line before it. The arc comes first in
    // the array and follows the line: once the line counts as added to the end, the roles of
    // the shared point swap on both elements.
    TestPolyline swapped;
    swapped.append(quarterArc(1));
    swapped.addFixedLine1(AcGePoint3d(-10, 0, 0), AcGePoint3d(0, 0, 0));
    auto* line = dynamic_cast<VdRsPolyEntityTangent*>(element(swapped, 2));
    ASSERT_EQ(line->entityAfter(), 1u);
    swapped.getPointAndTypesByIndex(0, point, type);
    EXPECT_EQ(type, VdDbPolyline::kStartSidePoint);
    swapped.getPointAndTypesByIndex(4, point, type);
    EXPECT_EQ(type, VdDbPolyline::kEndSidePoint);
    line->setAddedToEnd(1);
    swapped.getPointAndTypesByIndex(0, point, type);
    expectPoint(point, AcGePoint3d(0, 0, 0));
    EXPECT_EQ(type, VdDbPolyline::kEndSidePoint);
    swapped.getPointAndTypesByIndex(4, point, type);
    EXPECT_EQ(type, VdDbPolyline::kStartSidePoint);
    // The middle grip keeps its role.
    swapped.getPointAndTypesByIndex(1, point, type);
    EXPECT_EQ(type, VdDbPolyline::kArcMiddlePoint);
}

// Dragging the shared point of two fixed lines moves the end of the first and the start of
// the second; nothing else changes.
TEST_F(VdDbPolylineGripsTest, TheSharedPointOfTwoFixedLinesMovesBoth)
{
    TestPolyline polyline;
    polyline.addFixedLine1(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    polyline.addFixedLine1(AcGePoint3d(10, 0, 0), AcGePoint3d(10, 10, 0));
    ASSERT_EQ(polyline.move(1, AcGeVector3d(2, 3, 0)), Acad::eOk);
    expectPoint(element(polyline, 1)->startPoint(), AcGePoint3d(0, 0, 0));
    expectPoint(element(polyline, 1)->endPoint(), AcGePoint3d(12, 3, 0));
    expectPoint(element(polyline, 1)->passThroughPoint3(), AcGePoint3d(12, 3, 0));
    expectPoint(element(polyline, 2)->startPoint(), AcGePoint3d(12, 3, 0));
    expectPoint(element(polyline, 2)->passThroughPoint1(), AcGePoint3d(12, 3, 0));
    expectPoint(element(polyline, 2)->endPoint(), AcGePoint3d(10, 10, 0));
    EXPECT_EQ(element(polyline, 1)->entityAfter(), 2u);
    EXPECT_EQ(element(polyline, 2)->entityBefore(), 1u);
}

// A quadrant grip dragged by (0, 5) from (R, 0) relative to the centre: radius sqrt(R^2 + 25);
// the centre grip moves the whole circle.
TEST_F(VdDbPolylineGripsTest, CircleGripsSetTheRadiusOrMoveTheCentre)
{
    TestPolyline polyline;
    auto* circle = circleRecord(1, AcGePoint3d(20, 30, 0), 10.0);
    polyline.append(circle);
    ASSERT_EQ(polyline.move(1, AcGeVector3d(0, 5, 0)), Acad::eOk);
    EXPECT_NEAR(circle->radius(), std::sqrt(125.0), kTol);
    EXPECT_NEAR(circle->actual().radius, std::sqrt(125.0), kTol);
    ASSERT_EQ(polyline.move(0, AcGeVector3d(-5, 1, 0)), Acad::eOk);
    expectPoint(circle->center(), AcGePoint3d(15, 31, 0));
    expectPoint(circle->actual().centre, AcGePoint3d(15, 31, 0));

    TestPolyline byPoint;
    auto* other = new VdRsPolyEntityCurve;
    other->setId(1);
    other->setCurveConstraint(VdRsPolyEntityCurve::kCurveCentrePoint);
    VdRsPolyEntityCurve::CurveGeometry g;
    g.centre = AcGePoint3d(0, 0, 0);
    g.radiusPoint = AcGePoint3d(3, 0, 0);
    other->setDefinition(g);
    other->setActual(g);
    byPoint.append(other);
    ASSERT_EQ(byPoint.move(1, AcGeVector3d(0, 4, 0)), Acad::eOk);
    EXPECT_NEAR(other->radius(), 5.0, kTol);
    ASSERT_EQ(byPoint.move(0, AcGeVector3d(1, 1, 0)), Acad::eOk);
    expectPoint(other->center(), AcGePoint3d(1, 1, 0));
    EXPECT_NEAR(other->radius(), 5.0, kTol);
}

// The middle grip of a three-point arc pulled across the chord turns the arc over; pulled far
// out it becomes more than a half circle.
TEST_F(VdDbPolylineGripsTest, AnArcsMiddleGripTurnsItOverAndPastAHalfCircle)
{
    TestPolyline polyline;
    auto* arc = quarterArc(1);
    polyline.append(arc);
    // From (7.07, 2.93) to (2.93, 7.07): the other side of the chord from (0, 0) to (10, 10).
    ASSERT_EQ(polyline.move(1, AcGeVector3d(-10 * std::sqrt(0.5) + 10 - 10 * std::sqrt(0.5),
                                            10 * std::sqrt(0.5) - 10 + 10 * std::sqrt(0.5), 0)),
              Acad::eOk);
    EXPECT_EQ(arc->isClockWise(), 1);
    EXPECT_EQ(arc->isGreatPI(), 0);
    EXPECT_LT(arc->bulge(), 0.0);
    // Far beyond: the arc bulges more than a half circle.
    ASSERT_EQ(polyline.move(1, AcGeVector3d(-20, 20, 0)), Acad::eOk);
    EXPECT_EQ(arc->isGreatPI(), 1);
}

// A continuation line after an arc: its free end slides along its own direction, so a
// sideways drag only changes its length; a drag back past its junction changes nothing.
TEST_F(VdDbPolylineGripsTest, AContinuationLineOnlyChangesItsLength)
{
    TestPolyline polyline;
    auto* arc = quarterArc(1);
    polyline.append(arc);
    auto* line = new VdRsPolyEntityTangent;
    line->setId(2);
    line->setConstraint(VdRsPolyEntity::kFloating);
    line->setLineConstraint(VdRsPolyEntityTangent::kLineContinuation);
    line->setAddedToEnd(1);
    line->setEntityBefore(1);
    VdRsPolyEntityTangent::LineGeometry g;
    g.junction = AcGePoint3d(10, 10, 0);
    g.vector = AcGeVector3d(0, 5, 0);
    line->setDefinition(g);
    line->setActual(g);
    polyline.append(line);
    arc->setEntityAfter(2);
    ASSERT_EQ(polyline.grips().length(), 4);
    expectPoint(polyline.grips()[3], AcGePoint3d(10, 15, 0));

    ASSERT_EQ(polyline.move(3, AcGeVector3d(3, 4, 0)), Acad::eOk);
    expectPoint(line->endPoint(), AcGePoint3d(10, 19, 0));
    expectPoint(line->passThroughPoint3(), AcGePoint3d(10, 19, 0));
    EXPECT_NEAR(line->length(), 9.0, kTol);
    expectPoint(line->startPoint(), AcGePoint3d(10, 10, 0));

    const std::vector<std::uint8_t> before = filing(polyline);
    ASSERT_EQ(polyline.move(3, AcGeVector3d(0, -30, 0)), Acad::eOk);
    EXPECT_EQ(filing(polyline), before);
}

// A spline's fit point grip moves that fit point.
TEST_F(VdDbPolylineGripsTest, ASplinesFitPointGripMovesThatPoint)
{
    TestPolyline polyline;
    auto* spline = new VdRsPolyEntitySpline;
    spline->setId(1);
    spline->setOrder(4);
    AcGePoint3dArray fit;
    fit.append(AcGePoint3d(0, 0, 0));
    fit.append(AcGePoint3d(10, 5, 0));
    fit.append(AcGePoint3d(20, 0, 0));
    spline->setPointsOfSpline(fit);
    polyline.append(spline);
    ASSERT_EQ(polyline.move(1, AcGeVector3d(0, 3, 0)), Acad::eOk);
    expectPoint(spline->getPointAt(1), AcGePoint3d(10, 8, 0));
    expectPoint(spline->getPointAt(0), AcGePoint3d(0, 0, 0));
    expectPoint(spline->getPointAt(2), AcGePoint3d(20, 0, 0));
}

// Fixed line - radius-length arc - fixed line: moving the first line's end re-solves the arc,
// which keeps its radius and length and starts at the line's new end along its direction;
// the fixed line after it stays.
TEST_F(VdDbPolylineGripsTest, MovingALineReSolvesTheFloatingArcAfterIt)
{
    TestPolyline polyline;
    polyline.addFixedLine1(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    ASSERT_EQ(polyline.AddFloatingCurve3(1, 10.0, 5.0, 0, 1), 1);
    VdRsPolyEntity* arcElement = element(polyline, 2);
    ASSERT_NE(arcElement, nullptr);
    AcGePoint3d arcEnd = arcElement->endPoint();
    polyline.addFixedLine1(arcEnd, arcEnd + AcGeVector3d(0, 10, 0));
    VdRsPolyEntity* last = element(polyline, 3);
    ASSERT_NE(last, nullptr);
    const AcGePoint3d lastEnd = last->endPoint();

    ASSERT_EQ(polyline.move(1, AcGeVector3d(0, 5, 0)), Acad::eOk);
    auto* arc = dynamic_cast<VdRsPolyEntityCurve*>(element(polyline, 2));
    ASSERT_NE(arc, nullptr);
    expectPoint(arc->startPoint(), AcGePoint3d(10, 5, 0), 1e-7);
    EXPECT_NEAR(arc->radius(), 10.0, 1e-9);
    EXPECT_NEAR(arc->length(), 5.0, 1e-7);
    AcGeVector3d along;
    ASSERT_EQ(arc->getFirstDeriv(arc->startPoint(), along), 1);
    EXPECT_TRUE(along.isCodirectionalTo(AcGeVector3d(10, 5, 0)));
    expectPoint(element(polyline, 3)->endPoint(), lastEnd, 0.0);
}

// The junction grip of a radius-through-point arc slides along its anchor line: the arc from
// the new junction, leaving along the line, to its free point (a centre on the normal at the
// junction, equally far from both); a slide that would take the arc past a half circle leaves
// the arc as it was.
TEST_F(VdDbPolylineGripsTest, TheJunctionOfARadiusThroughPointArcSlidesAlongItsAnchor)
{
    TestPolyline polyline;
    polyline.addFixedLine1(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    ASSERT_EQ(polyline.AddFloatingCurve1(1, AcGePoint3d(20, 10, 0), 10.0, 0, 1, 1), 1);
    auto* arc = dynamic_cast<VdRsPolyEntityCurve*>(element(polyline, 2));
    ASSERT_NE(arc, nullptr);
    expectPoint(arc->passThroughPoint1(), AcGePoint3d(10, 0, 0), 1e-7);
    AcGePoint3d point;
    VdDbPolyline::PointType type = VdDbPolyline::kNoPoint;
    polyline.getPointAndTypesByIndex(2, point, type);
    ASSERT_EQ(type, VdDbPolyline::kStartSidePoint);

    // Past x = 20 the arc from the junction to (20, 10) would turn more than a half circle.
    const VdRsPolyEntityCurve::CurveGeometry before = arc->definition();
    ASSERT_EQ(polyline.move(2, AcGeVector3d(11, 0, 0)), Acad::eOk);
    expectPoint(arc->passThroughPoint1(), before.start, 0.0);
    expectPoint(arc->passThroughPoint2(), before.middle, 0.0);
    EXPECT_EQ(arc->definition().radius, before.radius);

    ASSERT_EQ(polyline.move(2, AcGeVector3d(-3, 0, 0)), Acad::eOk);
    expectPoint(arc->passThroughPoint1(), AcGePoint3d(7, 0, 0), 1e-7);
    expectPoint(arc->passThroughPoint3(), AcGePoint3d(20, 10, 0), 1e-7);
    EXPECT_NEAR(arc->definition().radius, 13.45, 1e-7);
    EXPECT_NEAR(arc->actual().radius, 13.45, 1e-7);
    AcGeVector3d leaving;
    ASSERT_EQ(arc->getFirstDeriv(AcGePoint3d(7, 0, 0), leaving), 1);
    EXPECT_TRUE(leaving.isCodirectionalTo(AcGeVector3d(1, 0, 0)));
}

// A link that names no element breaks the chain: the edit is refused and the chain put back
// exactly as it was, the main element's own change included.
TEST_F(VdDbPolylineGripsTest, AFailedEditLeavesTheChainExactlyAsItWas)
{
    TestPolyline polyline;
    polyline.addFixedLine1(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    element(polyline, 1)->setEntityAfter(7);
    polyline.append(circleRecord(2, AcGePoint3d(50, 0, 0), 5.0));
    const std::vector<std::uint8_t> before = filing(polyline);
    EXPECT_EQ(polyline.move(1, AcGeVector3d(1, 1, 0)), Acad::eNotApplicable);
    EXPECT_EQ(filing(polyline), before);
    EXPECT_EQ(polyline.numSegments(), 2);
}
} // namespace
} // namespace vdDbPolylineGripsTest
