// The element records of the constrained polyline: how each straight kind places its ends,
// circle, arc and radius-length geometry against hand values, the spline's fit points, the
// host arcs built from three points or from two points and a tangent, and unknown kinds.

#include "VdRsPolyEntityCurve.h"
#include "VdRsPolyEntitySpline.h"
#include "VdRsPolyEntityTangent.h"

#include "db/AcDbArc.h"
#include "rx/AcRxDynamicLinker.h"

#include "../host/db/WorkingDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace vdRsPolyEntityTest
{
namespace
{
constexpr double kTol = 1e-9;
constexpr double kPi = std::numbers::pi;

void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = kTol)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

class VdRsPolyEntityTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }

    WorkingDatabase m_working;
};

VdRsPolyEntityTangent::LineGeometry lineSet(const AcGePoint3d& start, const AcGePoint3d& end,
                                            const AcGePoint3d& freePoint, const AcGePoint3d& junction,
                                            const AcGeVector3d& vector)
{
    VdRsPolyEntityTangent::LineGeometry g;
    g.start = start;
    g.end = end;
    g.freePoint = freePoint;
    g.junction = junction;
    g.vector = vector;
    return g;
}

// Each kind reads its own fields, in the direction its added-to-end flag gives; the
// pass-through points read the definition set by the same rule.
TEST_F(VdRsPolyEntityTest, StraightKindsPlaceTheirEndsFromTheirOwnFields)
{
    const AcGePoint3d s(1, 2, 0), e(4, 6, 0), f(10, 0, 0), j(0, 10, 0);
    const AcGeVector3d v(3, 4, 0);
    struct Case
    {
        VdRsPolyEntityTangent::LineConstraintType kind;
        int addedToEnd;
        AcGePoint3d start, end;
        double length;
    };
    const Case cases[] = {
        {VdRsPolyEntityTangent::kLineTwoPoints, 0, s, e, 5.0},
        {VdRsPolyEntityTangent::kLineBetweenCurves, 1, s, e, 5.0},
        {VdRsPolyEntityTangent::kLineThroughPoint, 1, j, f, j.distanceTo(f)},
        {VdRsPolyEntityTangent::kLineThroughPoint, 0, f, j, j.distanceTo(f)},
        {VdRsPolyEntityTangent::kLineContinuation, 1, j, j + v, 5.0},
        {VdRsPolyEntityTangent::kLineContinuation, 0, j + v, j, 5.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " added " << c.addedToEnd);
        VdRsPolyEntityTangent line;
        line.setLineConstraint(c.kind);
        line.setAddedToEnd(c.addedToEnd);
        line.setActual(lineSet(s, e, f, j, v));
        // The definition set is the actual one moved by (100, 0): the pass-through points show it.
        const AcGeVector3d shift(100, 0, 0);
        line.setDefinition(lineSet(s + shift, e + shift, f + shift, j + shift, v));
        EXPECT_EQ(line.type(), VdRsPolyEntity::kTangentEntity);
        expectPoint(line.startPoint(), c.start);
        expectPoint(line.endPoint(), c.end);
        expectPoint(line.passThroughPoint1(), c.start + shift);
        expectPoint(line.passThroughPoint3(), c.end + shift);
        expectPoint(line.passThroughPoint2(), c.start + shift + (c.end - c.start) * 0.5);
        expectPoint(line.midPoint(), c.start + (c.end - c.start) * 0.5);
        EXPECT_NEAR(line.startEasting(), c.start.x, kTol);
        EXPECT_NEAR(line.endNorthing(), c.end.y, kTol);
        EXPECT_NEAR(line.midEasting(), (c.start.x + c.end.x) / 2.0, kTol);
        EXPECT_NEAR(line.length(), c.length, kTol);
        EXPECT_EQ(line.setPassThroughPoint2(AcGePoint3d(7, 7, 7)), 0);

        // The setters write the field the getters read.
        EXPECT_EQ(line.setStartPoint(AcGePoint3d(-1, -1, 0)), 1);
        expectPoint(line.startPoint(), AcGePoint3d(-1, -1, 0));
        EXPECT_EQ(line.setPassThroughPoint3(AcGePoint3d(50, 50, 0)), 1);
        expectPoint(line.passThroughPoint3(), AcGePoint3d(50, 50, 0));
    }
}

// A continuation line added to the end starts at its junction; moving its end changes only
// its vector, so its length becomes the distance from the junction.
TEST_F(VdRsPolyEntityTest, AContinuationLineMovesItsEndThroughItsVector)
{
    VdRsPolyEntityTangent line;
    line.setLineConstraint(VdRsPolyEntityTangent::kLineContinuation);
    line.setAddedToEnd(1);
    line.setActual(lineSet({}, {}, {}, AcGePoint3d(2, 3, 0), AcGeVector3d(1, 0, 0)));
    line.setEndPoint(AcGePoint3d(2, 9, 0));
    expectPoint(line.startPoint(), AcGePoint3d(2, 3, 0));
    EXPECT_NEAR(line.length(), 6.0, kTol);
    EXPECT_NEAR(line.actual().vector.x, 0.0, kTol);
    EXPECT_NEAR(line.actual().vector.y, 6.0, kTol);
    expectPoint(line.actual().junction, AcGePoint3d(2, 3, 0), 0.0);
}

// The direction of a straight element is that of its definition line, wherever it is asked.
TEST_F(VdRsPolyEntityTest, AStraightElementsDirectionIsItsDefinitionLines)
{
    VdRsPolyEntityTangent line;
    line.setDefinition(lineSet(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 5, 0), {}, {}, {}));
    AcGeVector3d d;
    ASSERT_EQ(line.getFirstDeriv(AcGePoint3d(0, 2, 0), d), 1);
    EXPECT_NEAR(d.normal().y, 1.0, kTol);
    EXPECT_NEAR(d.x, 0.0, kTol);
}

VdRsPolyEntityCurve::CurveGeometry arcSet(const AcGePoint3d& start, const AcGePoint3d& middle,
                                          const AcGePoint3d& end)
{
    VdRsPolyEntityCurve::CurveGeometry g;
    g.start = start;
    g.middle = middle;
    g.end = end;
    return g;
}

// A quarter arc of radius 10 about the origin from (10, 0) to (0, 10), counter-clockwise.
TEST_F(VdRsPolyEntityTest, AThreePointArcAnswersItsCircleBulgeLengthAndAngles)
{
    const double r = 10.0;
    const AcGePoint3d middle(r / std::sqrt(2.0), r / std::sqrt(2.0), 0);
    VdRsPolyEntityCurve arc;
    EXPECT_EQ(arc.isClockWise(), 1); // the default
    EXPECT_EQ(arc.isGreatPI(), 0);
    arc.setCurveConstraint(VdRsPolyEntityCurve::kCurveThreePoints);
    const auto g = arcSet(AcGePoint3d(r, 0, 0), middle, AcGePoint3d(0, r, 0));
    arc.setDefinition(g);
    arc.setActual(g);
    EXPECT_EQ(arc.type(), VdRsPolyEntity::kCurveEntity);
    EXPECT_NEAR(arc.radius(), r, kTol);
    expectPoint(arc.center(), AcGePoint3d::kOrigin);
    EXPECT_NEAR(arc.bulge(), std::tan(kPi / 8.0), kTol);
    EXPECT_NEAR(arc.length(), r * kPi / 2.0, kTol);
    EXPECT_NEAR(arc.centerAngle(), kPi / 2.0, kTol);
    EXPECT_NEAR(arc.chordLength(), r * std::sqrt(2.0), kTol);
    EXPECT_NEAR(arc.startAngle(), 0.0, kTol);
    EXPECT_NEAR(arc.endAngle(), kPi / 2.0, kTol);
    AcGeVector3d d;
    ASSERT_EQ(arc.getFirstDeriv(middle, d), 1);
    EXPECT_NEAR(d.normal().x, -1.0 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(d.normal().y, 1.0 / std::sqrt(2.0), 1e-9);
}

// A whole circle by centre and radius: its pass-through points sit at the centre + R along
// X and refuse to move; it is a whole circle until a neighbour cuts it.
TEST_F(VdRsPolyEntityTest, CircleKindsAreWholeUntilCut)
{
    for (const auto kind : {VdRsPolyEntityCurve::kCurveCentreRadius, VdRsPolyEntityCurve::kCurveCentrePoint})
    {
        SCOPED_TRACE(kind);
        VdRsPolyEntityCurve circle;
        circle.setCurveConstraint(kind);
        VdRsPolyEntityCurve::CurveGeometry g;
        g.centre = AcGePoint3d(5, 5, 0);
        g.radius = 4.0;
        g.radiusPoint = AcGePoint3d(5, 9, 0); // 4 from the centre as well
        circle.setDefinition(g);
        circle.setIsClockWise(0);
        EXPECT_NEAR(circle.radius(), 4.0, kTol);
        expectPoint(circle.center(), g.centre);
        expectPoint(circle.passThroughPoint1(), AcGePoint3d(9, 5, 0));
        expectPoint(circle.passThroughPoint3(), AcGePoint3d(9, 5, 0));
        EXPECT_EQ(circle.setPassThroughPoint1(AcGePoint3d(1, 1, 0)), 0);
        EXPECT_EQ(circle.setPassThroughPoint2(AcGePoint3d(1, 1, 0)), 0);
        EXPECT_EQ(circle.setPassThroughPoint3(AcGePoint3d(1, 1, 0)), 0);
        EXPECT_NEAR(circle.length(), 2.0 * kPi * 4.0, kTol);

        // Cut to the half from (9, 5) over (5, 9) to (1, 5).
        circle.setActual(arcSet(AcGePoint3d(9, 5, 0), AcGePoint3d(5, 9, 0), AcGePoint3d(1, 5, 0)));
        circle.setIsModified(1);
        EXPECT_NEAR(circle.length(), kPi * 4.0, kTol);

        // The circle turns counter-clockwise unless it is marked clockwise.
        AcGeVector3d d;
        ASSERT_EQ(circle.getFirstDeriv(AcGePoint3d(9, 5, 0), d), 1);
        EXPECT_GT(d.y, 0.0);
        circle.setIsClockWise(1);
        ASSERT_EQ(circle.getFirstDeriv(AcGePoint3d(9, 5, 0), d), 1);
        EXPECT_LT(d.y, 0.0);
    }
}

TEST_F(VdRsPolyEntityTest, ARadiusLengthArcTakesItsBulgeFromItsLength)
{
    VdRsPolyEntityCurve arc;
    arc.setCurveConstraint(VdRsPolyEntityCurve::kCurveRadiusLength);
    VdRsPolyEntityCurve::CurveGeometry g;
    g.radius = 10.0;
    g.arcParameter = 5.0;
    arc.setDefinition(g);
    arc.setActual(g);
    EXPECT_NEAR(arc.bulge(), std::tan(0.125), kTol);
    EXPECT_NEAR(arc.length(), 5.0, kTol);
}

TEST_F(VdRsPolyEntityTest, AnUnknownKindAnswersTheOriginAndRefusesItsSetters)
{
    VdRsPolyEntityCurve arc;
    arc.setCurveConstraint(static_cast<VdRsPolyEntityCurve::CurveConstraitType>(9));
    arc.setActual(arcSet(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(-1, 0, 0)));
    expectPoint(arc.startPoint(), AcGePoint3d::kOrigin, 0.0);
    expectPoint(arc.midPoint(), AcGePoint3d::kOrigin, 0.0);
    expectPoint(arc.passThroughPoint1(), AcGePoint3d::kOrigin, 0.0);
    EXPECT_EQ(arc.radius(), -1.0);
    EXPECT_EQ(arc.bulge(), 0.0);
    EXPECT_EQ(arc.setStartPoint(AcGePoint3d(5, 5, 5)), 0);
    EXPECT_EQ(arc.setPassThroughPoint2(AcGePoint3d(5, 5, 5)), 0);
    expectPoint(arc.actual().start, AcGePoint3d(1, 0, 0), 0.0);

    VdRsPolyEntityTangent line;
    line.setLineConstraint(static_cast<VdRsPolyEntityTangent::LineConstraintType>(7));
    line.setActual(lineSet(AcGePoint3d(1, 1, 1), AcGePoint3d(2, 2, 2), {}, {}, {}));
    expectPoint(line.startPoint(), AcGePoint3d::kOrigin, 0.0);
    expectPoint(line.endPoint(), AcGePoint3d::kOrigin, 0.0);
}

// The curve's assignment copies every field, the owner included; the base's copies the
// header only.
TEST_F(VdRsPolyEntityTest, AssignmentsCopyWhatTheyPromise)
{
    VdRsPolyEntityCurve source;
    source.setId(4);
    source.setEntityBefore(3);
    source.setEntityAfter(5);
    source.setConstraint(VdRsPolyEntity::kFree);
    source.setCurveConstraint(VdRsPolyEntityCurve::kCurveBetweenRadius);
    source.setIsModified(1);
    source.setAddedToEnd(1);
    source.setIsClockWise(0);
    source.setIsGreatePI(1);
    auto g = arcSet(AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(-1, 0, 0));
    g.radius = 1.0;
    g.arcParameter = -1.0;
    source.setActual(g);
    source.setDefinition(g);

    VdRsPolyEntityCurve target;
    target = &source;
    EXPECT_EQ(target.id(), 4u);
    EXPECT_EQ(target.entityBefore(), 3u);
    EXPECT_EQ(target.entityAfter(), 5u);
    EXPECT_EQ(target.constraint(), VdRsPolyEntity::kFree);
    EXPECT_EQ(target.curveConstraint(), VdRsPolyEntityCurve::kCurveBetweenRadius);
    EXPECT_EQ(target.isModified(), 1);
    EXPECT_EQ(target.addedToEnd(), 1);
    EXPECT_EQ(target.isClockWise(), 0);
    EXPECT_EQ(target.isGreatPI(), 1);
    EXPECT_EQ(target.actual().arcParameter, -1.0);

    VdRsPolyEntityTangent line;
    static_cast<VdRsPolyEntity&>(line) = static_cast<const VdRsPolyEntity*>(&source);
    EXPECT_EQ(line.id(), 4u);
    EXPECT_EQ(line.entityAfter(), 5u);
    EXPECT_EQ(line.lineConstraint(), VdRsPolyEntityTangent::kLineTwoPoints);
}

TEST_F(VdRsPolyEntityTest, ASplineAnswersFromItsFitPoints)
{
    VdRsPolyEntitySpline spline;
    EXPECT_EQ(spline.order(), 0);
    EXPECT_EQ(spline.numPoints(), 0);
    expectPoint(spline.startPoint(), AcGePoint3d::kOrigin, 0.0);
    EXPECT_EQ(spline.length(), 0.0);

    AcGePoint3dArray points;
    points.append(AcGePoint3d(3, 4, 0));
    points.append(AcGePoint3d(10, 0, 0));
    points.append(AcGePoint3d(3, 4, 0));
    points.append(AcGePoint3d(20, 5, 0));
    spline.setPointsOfSpline(points);
    spline.setOrder(4);
    EXPECT_EQ(spline.type(), VdRsPolyEntity::kSplineEntity);
    EXPECT_NEAR(spline.startEasting(), 3.0, 0.0);
    EXPECT_NEAR(spline.startNorthing(), 4.0, 0.0);
    expectPoint(spline.endPoint(), AcGePoint3d(20, 5, 0), 0.0);
    expectPoint(spline.passThroughPoint2(), AcGePoint3d::kOrigin, 0.0);
    EXPECT_EQ(spline.setPassThroughPoint2(AcGePoint3d(1, 1, 1)), 0);
    // The first of two equal fit points is found.
    EXPECT_EQ(spline.indexByPoint(AcGePoint3d(3, 4, 0)), 0);
    EXPECT_EQ(spline.indexByPoint(AcGePoint3d(3, 4, 1)), -1);
    expectPoint(spline.getPointAt(-1), AcGePoint3d::kOrigin, 0.0);
    expectPoint(spline.getPointAt(4), AcGePoint3d::kOrigin, 0.0);
    EXPECT_EQ(spline.setPointAt(4, AcGePoint3d(1, 1, 1)), 0);
    EXPECT_EQ(spline.setPointAt(1, AcGePoint3d(11, 0, 0)), 1);
    expectPoint(spline.getPointAt(1), AcGePoint3d(11, 0, 0), 0.0);
    EXPECT_EQ(spline.setEndPoint(AcGePoint3d(21, 5, 0)), 1);
    expectPoint(spline.passThroughPoint3(), AcGePoint3d(21, 5, 0), 0.0);
    // The curve through the fit points is longer than its chords' straight line.
    EXPECT_GT(spline.length(), AcGePoint3d(3, 4, 0).distanceTo(AcGePoint3d(21, 5, 0)));
    AcGeVector3d d;
    EXPECT_EQ(spline.getFirstDeriv(AcGePoint3d(3, 4, 0), d), 1);
}

// The host arc through three points runs counter-clockwise, so a clockwise element's arc
// starts at its end point.
TEST_F(VdRsPolyEntityTest, TheThreePointHostArcRunsCounterClockwiseThroughTheMiddle)
{
    AcDbArc arc;
    VdRsPolyEntityCurve::getDbArc(arc, AcGePoint3d(10, 0, 0), AcGePoint3d(0, 10, 0), AcGePoint3d(-10, 0, 0));
    expectPoint(arc.center(), AcGePoint3d::kOrigin);
    EXPECT_NEAR(arc.radius(), 10.0, kTol);
    EXPECT_NEAR(arc.startAngle(), 0.0, kTol);
    EXPECT_NEAR(arc.endAngle(), kPi, kTol);

    VdRsPolyEntityCurve::getDbArc(arc, AcGePoint3d(-10, 0, 0), AcGePoint3d(0, 10, 0), AcGePoint3d(10, 0, 0));
    EXPECT_NEAR(arc.startAngle(), 0.0, kTol);
    EXPECT_NEAR(arc.endAngle(), kPi, kTol);
}

// From (0, 0) heading +X to (10, 10): the quarter circle about (0, 10); from the end, the
// reverse of the direction of travel there gives the same arc. A tangent along the chord
// has no arc and leaves the host arc as it was.
TEST_F(VdRsPolyEntityTest, TheTangentHostArcStartsOrEndsAlongTheTangent)
{
    AcDbArc arc;
    VdRsPolyEntityCurve::getDbArc(arc, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0), AcGeVector3d(1, 0, 0),
                                  1);
    expectPoint(arc.center(), AcGePoint3d(0, 10, 0));
    EXPECT_NEAR(arc.radius(), 10.0, kTol);
    EXPECT_NEAR(arc.startAngle(), 1.5 * kPi, kTol);
    EXPECT_NEAR(arc.endAngle(), 0.0, kTol);

    AcDbArc fromEnd;
    VdRsPolyEntityCurve::getDbArc(fromEnd, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0),
                                  AcGeVector3d(0, -1, 0), 0);
    expectPoint(fromEnd.center(), AcGePoint3d(0, 10, 0));
    EXPECT_NEAR(fromEnd.startAngle(), 1.5 * kPi, kTol);

    // Leaving (0, 0) heading -X the arc bends the long way round the same circle.
    AcDbArc major;
    VdRsPolyEntityCurve::getDbArc(major, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0), AcGeVector3d(-1, 0, 0),
                                  1);
    expectPoint(major.center(), AcGePoint3d(0, 10, 0));
    double start = 0.0, end = 0.0, length = 0.0;
    major.getStartParam(start);
    major.getEndParam(end);
    major.getDistAtParam(end, length);
    EXPECT_NEAR(length, 1.5 * kPi * 10.0, 1e-6);

    AcDbArc untouched(AcGePoint3d(1, 2, 0), 3.0, 0.5, 1.5);
    VdRsPolyEntityCurve::getDbArc(untouched, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0),
                                  AcGeVector3d(1, 1, 0), 1);
    expectPoint(untouched.center(), AcGePoint3d(1, 2, 0), 0.0);
    EXPECT_EQ(untouched.radius(), 3.0);
    EXPECT_EQ(untouched.startAngle(), 0.5);
}
} // namespace
} // namespace vdRsPolyEntityTest
