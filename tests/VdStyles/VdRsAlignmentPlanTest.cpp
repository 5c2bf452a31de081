// The alignment plan over chains of tangents: stations, offsets, points and directions along
// the chain, appending and removing with the numbering, copies, intersections, the polyline
// approximation, the design checks, the element boundaries, write checks and filing with its
// version ladder.

#include "VdRsAlignmentPlan.h"
#include "VdRsEntityBreak.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntitySwitch.h"
#include "VdRsEntityTangent.h"

#include "AbortRecorder.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbXrecord.h"
#include "db/DwgMemoryFiler.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGePolyline2d.h"

#include "StoreTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace vdRsAlignmentPlanTest
{
namespace
{
// The modules loaded for the suite: the drawing line class lives in the objects module.
class VdRsAlignmentPlanTest : public vdStoreTest::StoreTest
{
};

// The plan's answer to a point query that has none. The tests compare it exactly, with no
// tolerance, so it must stay the same value the plan returns.
const AcGePoint2d kUndefinedPoint(-1e20, -1e20);
constexpr double kPi = std::numbers::pi;

// Compares the coordinates one by one, so a failure names the axis that is off. The tolerance is
// absolute; results that pass through spirals are checked with 1e-6 instead of the default.
void expectPoint(const AcGePoint2d& actual, const AcGePoint2d& expected, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tol) << "x";
    EXPECT_NEAR(actual.y, expected.y, tol) << "y";
}

// The plan (0, 0) - (100, 0) - (100, 50): east 100, then north 50.
void fillCorner(VdRsAlignmentPlan& plan)
{
    // An accepted element passes to the plan, so the tests do not delete what they append.
    // ASSERT_EQ in a helper leaves only the helper: after a failure here the calling test runs on
    // with a shorter chain.
    ASSERT_EQ(plan.append(new VdRsEntityTangent(0, 0, 100, 0)), 1);
    ASSERT_EQ(plan.append(new VdRsEntityTangent(100, 0, 100, 50)), 1);
}

// The chain tangent - spiral - curve - spiral - tangent: east along y = 0 to the origin, an
// entry spiral (length 40, to radius 100, turning right), a curve of radius 100 through
// 0.5 rad, and the mirrored exit spiral, then a tangent of 60. The exit spiral is built from
// the far side (travelling back, turning left) and taken flipped by append.
void fillTransitionChain(VdRsAlignmentPlan& plan)
{
    const double radius = 100.0;
    const double spiralLength = 40.0;
    // The heading change along a spiral between straight and radius R is L / (2R): 40 / 200 = 0.2
    // rad. With both spirals and the curve the whole chain turns by 0.2 + 0.5 + 0.2 = 0.9 rad.
    const double theta = spiralLength / (2.0 * radius);
    const double curveAngle = 0.5;
    const double deflection = 2.0 * theta + curveAngle;
    ASSERT_EQ(plan.append(new VdRsEntityTangent(-100, 0, 0, 0)), 1);
    // A radius of 1e20 stands for straight, so the curvature grows from nothing at the origin to
    // 1/100 at the far end.
    ASSERT_EQ(plan.append(new VdRsEntitySpiral(AcGePoint2d(0, 0), 1e20, 0.0, radius, spiralLength, 0.0)), 1);

    // The curve starts from the spiral's own computed end and heading, not from a second
    // calculation, so the joint closes within append's joining distance and stays free of a kink.
    const AcGePoint2d curveStart = plan.last()->endPoint(0);
    const double curveHeading = plan.last()->endDirection(0);
    // Turning right: the centre lies to the right of travel.
    const AcGePoint2d centre =
        curveStart + AcGeVector2d(std::cos(curveHeading - kPi / 2), std::sin(curveHeading - kPi / 2)) * radius;
    AcGePoint2d curveEnd = curveStart;
    // Clockwise travel is a negative rotation. The arc measures 100 * 0.5 = 50, the length the
    // full-length test relies on.
    curveEnd.rotateBy(-curveAngle, centre);
    ASSERT_EQ(plan.append(new VdRsEntityCurve(curveStart, centre, curveEnd, 1)), 1);

    // Travelling back along the exit: heading pi - deflection, turning left (negative radius).
    const double backHeading = kPi - deflection;
    // This trial spiral starts at the origin merely to measure the displacement from its start to
    // its end. It has the same heading, radii and length as the real exit spiral, so the
    // displacement is the same for both.
    VdRsEntitySpiral trial(AcGePoint2d(0, 0), -1e20, backHeading, radius, spiralLength, 0.0);
    // Taking the displacement off the curve's end gives the start the exit spiral needs for its
    // far end to land on the curve. That end is the one append matches before it flips the
    // element.
    const AcGePoint2d exitEnd = curveEnd - (trial.endPoint(0) - AcGePoint2d(0, 0));
    ASSERT_EQ(plan.append(new VdRsEntitySpiral(exitEnd, -1e20, backHeading, radius, spiralLength, 0.0)), 1);
    // In travel direction the chain has turned right by 0.9 rad from east, so the last tangent
    // heads at -0.9 rad.
    const AcGeVector2d exitDirection(std::cos(-deflection), std::sin(-deflection));
    ASSERT_EQ(plan.append(new VdRsEntityTangent(exitEnd, exitEnd + exitDirection * 60.0)), 1);
}

// The difference of two directions brought into (-pi, pi].
double angleGap(double a, double b)
{
    // std::remainder takes off the nearest whole number of turns, so 3 pi / 2 against -pi / 2
    // gives 0 and not 2 pi. Headings can then be compared whatever turn they are expressed in.
    return std::remainder(a - b, 2.0 * kPi);
}

// A parameter is the element's index plus the fraction along it. With one element the range is 0
// to 1, and the end of the plan is parameter 1, although no element has index 1.
TEST_F(VdRsAlignmentPlanTest, OneTangentStationsAtItsEnds)
{
    VdRsAlignmentPlan plan;
    plan.append(new VdRsEntityTangent(0, 0, 100, 0));
    EXPECT_EQ(plan.startStation(), 0.0);
    EXPECT_EQ(plan.endStation(), 100.0);
    EXPECT_EQ(plan.length(), 100.0);
    EXPECT_EQ(plan.isValid(), 1);
    EXPECT_EQ(plan.isStationValid(100.0), 1);
    EXPECT_EQ(plan.isStationValid(-0.001), 0);
    EXPECT_EQ(plan.paramAtStation(100.0), 1.0);
    EXPECT_EQ(plan.paramAtStation(25.0), 0.25);
    EXPECT_EQ(plan.stationAtParam(1.0), 100.0);
    EXPECT_EQ(plan.stationAtParam(0.5), 50.0);
    EXPECT_EQ(plan.stationAtParam(1.5), -1e20);
    for (const double before : {-1.5, -0.5, -1e-12}) // also above -1, whose whole part is 0
        EXPECT_EQ(plan.stationAtParam(before), -1e20) << before;
    // The stations have a small tolerance at the ends: 1e-7 past the end is refused here, while
    // 1e-11 past it is still answered below with the end point.
    EXPECT_EQ(plan.findEntity(100.0000001), -1);
    EXPECT_EQ(plan.paramAtStation(100.0000001), -1e20);
    EXPECT_EQ(plan.findEntity(-1e20), -1);
    EXPECT_EQ(plan.pointLocation(100.00000000001, 0), AcGePoint2d(100, 0));
    EXPECT_EQ(plan.pointLocation(100.001, 0), kUndefinedPoint);
}

// Goes from points to stations and back. For an accepted point, pointLocation of the answer must
// return the point itself, which ties the sign of the offset in both directions.
TEST_F(VdRsAlignmentPlanTest, StationsAndOffsetsAlongACorner)
{
    VdRsAlignmentPlan plan;
    fillCorner(plan);
    struct Case
    {
        // The answer packs the station into x and the offset into y. Offsets are positive to the
        // right of travel.
        AcGePoint2d point, stationOffset;
    };
    // For (90, 20) the first leg is 20 away and the second 10, so the second wins: station 100 +
    // 20 = 120, offset -10 because the point lies to its left. For (95, 2) the distances are 2 and
    // 5, and the first leg wins.
    const Case cases[] = {
        {{50, -10}, {50, 10}},         // right of the eastward leg
        {{50, 10}, {50, -10}},
        {{110, 20}, {120, 10}},        // right of the northward leg
        {{90, 20}, {120, -10}},        // nearer to the second leg than to the first (20)
        {{95, 2}, {95, -2}},           // nearer to the first
        {{100, 0}, {100, 0}},          // the joint: the earlier element's end
        {{100, 50}, {150, 0}},
        {{110, -10}, kUndefinedPoint}, // outside the corner: no foot on either leg
        {{-5, -1}, kUndefinedPoint},   // before the start, below the second leg's start
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
        const AcGePoint2d answer = plan.stationOffset(c.point);
        if (c.stationOffset == kUndefinedPoint)
        {
            // A point with no perpendicular foot on any element gets no station, even when it is
            // close to a joint. The element lookup by point must agree with that.
            EXPECT_EQ(answer, kUndefinedPoint);
            EXPECT_EQ(plan.findEntity(c.point), -1);
            continue;
        }
        expectPoint(answer, c.stationOffset);
        double station = 0;
        double offset = 0;
        // The overload with two output arguments must give exactly the numbers of the packed form,
        // hence the comparison without tolerance.
        plan.stationOffset(c.point, station, offset);
        EXPECT_EQ(station, answer.x);
        EXPECT_EQ(offset, answer.y);
        expectPoint(plan.pointLocation(answer), c.point);
    }
}

// Runs each station through every lookup by station, so that element, fraction, parameter, point
// and direction agree on where a joint belongs and on where the plan ends.
TEST_F(VdRsAlignmentPlanTest, PointsDirectionsAndElementsAtStations)
{
    VdRsAlignmentPlan plan;
    fillCorner(plan);
    struct Case
    {
        double station;
        int index;
        double fraction;
        // An offset of 5 lies to the right: below the eastward leg at y = -5, and east of the
        // northward leg at x = 105.
        AcGePoint2d point; // at offset 5
        AcGeVector2d direction;
    };
    const Case cases[] = {
        {0, 0, 0, {0, -5}, {1, 0}},
        {40, 0, 0.4, {40, -5}, {1, 0}},
        {100, 1, 0, {105, 0}, {0, 1}}, // a joint belongs to the element that starts there
        {125, 1, 0.5, {105, 25}, {0, 1}},
        {150, 1, 1, {105, 50}, {0, 1}},
        {-1e-12, 0, -1e-14, {-1e-12, -5}, {1, 0}}, // within the tolerance before the start
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.station);
        // The starting value -7 is no possible fraction, so an output that was not written shows
        // up.
        double fraction = -7;
        EXPECT_EQ(plan.findEntity(c.station, &fraction), c.index);
        EXPECT_NEAR(fraction, c.fraction, 1e-12);
        EXPECT_NEAR(plan.paramAtStation(c.station), c.index + c.fraction, 1e-12);
        expectPoint(plan.pointLocation(c.station, 5), c.point);
        EXPECT_TRUE(plan.direction(c.station).isEqualTo(c.direction));
        EXPECT_EQ(plan.degree(c.station), 0.0);
        // The station just before the start has the parameter -1e-14, and stationAtParam has no
        // answer for a negative parameter, however small. The way back is therefore checked from 0
        // upwards.
        if (c.station >= 0)
        {
            EXPECT_NEAR(plan.stationAtParam(c.index + c.fraction), c.station, 1e-9);
        }
    }
    // The parameter equal to the element count is the end of the plan: 100 + 50 = 150.
    EXPECT_EQ(plan.stationAtParam(2.0), 150.0);
    // Before the start and past the end the plan has no element: a station before the start
    // is not taken as the mirrored station after it.
    for (const double outside : {151.0, -30.0, -0.001})
    {
        SCOPED_TRACE(outside);
        double fraction = -7;
        EXPECT_EQ(plan.findEntity(outside, &fraction), -1);
        // A failed lookup leaves the caller's fraction alone, so callers must look at the returned
        // index before they use it.
        EXPECT_EQ(fraction, -7);
        EXPECT_EQ(plan.paramAtStation(outside), -1e20);
        EXPECT_EQ(plan.degree(outside), -1e20);
        EXPECT_EQ(plan.pointLocation(outside, 0), kUndefinedPoint);
        EXPECT_EQ(plan.pointLocation(outside, 5), kUndefinedPoint);
        // The undefined direction is a unit vector like a real one. It can't be told apart by its
        // length, only by its value.
        EXPECT_EQ(plan.direction(outside), AcGeVector2d(-1, -1).normal());
    }
}

// Each query on a plan without elements must return its undefined value or 0 and not reach for a
// first or last element.
TEST_F(VdRsAlignmentPlanTest, AnEmptyPlanHasNoAnswers)
{
    VdRsAlignmentPlan plan;
    EXPECT_EQ(plan.count(), 0);
    EXPECT_EQ(plan.isValid(), 0);
    EXPECT_EQ(plan.endStation(), 0.0);
    EXPECT_EQ(plan.startPoint(), kUndefinedPoint);
    EXPECT_EQ(plan.endPoint(), kUndefinedPoint);
    EXPECT_EQ(plan.startDirection(), -1e20);
    EXPECT_EQ(plan.endDirection(), -1e20);
    EXPECT_EQ(plan.stationOffset(AcGePoint2d(1, 1)), kUndefinedPoint);
    EXPECT_EQ(plan.findEntity(0.0), -1);
    EXPECT_EQ(plan.stationAtParam(0.5), -1e20);
    const AcGeVector2d direction = plan.direction(0.0);
    // The undefined direction (-1, -1) brought to unit length: -1 / sqrt(2) in both components.
    EXPECT_DOUBLE_EQ(direction.x, -0.7071067811865475);
    EXPECT_DOUBLE_EQ(direction.y, -0.7071067811865475);
    AcGePoint2dArray points;
    // A point put in beforehand shows whether the array is cleared. With no elements it stays as
    // it was, whereas a call that finds intersections empties it first.
    points.append(AcGePoint2d(3, 3));
    EXPECT_EQ(plan.intersectWith(AcGeLine2d(AcGePoint2d(0, 0), AcGePoint2d(1, 0)), points), 0);
    EXPECT_EQ(points.length(), 1); // untouched
    AcGeDoubleArray stations;
    EXPECT_EQ(plan.getHorizontalGeometryPoints(stations, nullptr, nullptr, 0), 0);
    AcGePolyline2d polyline;
    EXPECT_EQ(plan.getPolyline(polyline, -1e20, -1e20, VdSt::kFixingEndPoints, 0, 0, VdSt::kFixingEndPoints, 0,
                               0, VdSt::kFixingEndPoints, 0, 0),
              0);
}

// Follows one plan through joining, flipping, numbering and removal. The raw pointers are kept to
// look at the links, but the plan holds the accepted elements.
TEST_F(VdRsAlignmentPlanTest, AppendJoinsFlipsAndNumbers)
{
    VdRsAlignmentPlan plan;
    auto* first = new VdRsEntityTangent(0, 0, 10, 0);
    ASSERT_EQ(plan.append(first), 1);
    // Drawn backwards: its end lies at the plan's end, so it is flipped and taken.
    auto* backwards = new VdRsEntityTangent(10, 20, 10, 0);
    ASSERT_EQ(plan.append(backwards), 1);
    EXPECT_EQ(backwards->startPoint(0), AcGePoint2d(10, 0));
    EXPECT_EQ(backwards->endPoint(0), AcGePoint2d(10, 20));
    // 2e-5 away at both ends: refused, left flipped with the caller.
    VdRsEntityTangent away(10.00002, 20, 30, 20);
    EXPECT_EQ(plan.append(&away), 0);
    EXPECT_EQ(away.startPoint(0), AcGePoint2d(30, 20));
    EXPECT_EQ(away.number(), -1);
    EXPECT_EQ(away.plan(), nullptr);
    // Within 1e-5 joins.
    auto* near = new VdRsEntityTangent(10.000005, 20, 30, 20);
    near->setNumber(40); // numbered already: kept
    ASSERT_EQ(plan.append(near), 1);
    auto* last = new VdRsEntityTangent(30, 20, 30, 0);
    ASSERT_EQ(plan.append(last), 1);
    EXPECT_EQ(plan.append(static_cast<VdRsEntity*>(nullptr)), 0);

    ASSERT_EQ(plan.count(), 4);
    EXPECT_EQ(plan.first(), first);
    EXPECT_EQ(plan.last(), last);
    // The element that came with 40 neither takes a number from the counter nor moves it, so the
    // next one gets 3.
    const int numbers[] = {1, 2, 40, 3};
    for (int i = 0; i < plan.count(); ++i)
    {
        EXPECT_EQ(plan.at(i)->number(), numbers[i]);
        EXPECT_EQ(plan.at(i)->plan(), &plan);
        EXPECT_EQ(plan.at(i)->prevEntity(), i > 0 ? plan.at(i - 1) : nullptr);
        EXPECT_EQ(plan.at(i)->nextEntity(), i + 1 < plan.count() ? plan.at(i + 1) : nullptr);
    }
    // Despite its name, lastNumber is the next number to be given: after 1, 2 and 3 it is 4. No
    // element carries 4 yet, so the lookup by that number finds nothing.
    EXPECT_EQ(plan.lastNumber(), 4);
    EXPECT_EQ(plan.atNumber(40), near);
    EXPECT_EQ(plan.atNumber(4), nullptr);

    // Removing relinks the neighbours; numbers are not given again.
    plan.removeAt(1);
    EXPECT_EQ(first->nextEntity(), near);
    EXPECT_EQ(near->prevEntity(), first);
    plan.removeFirst();
    EXPECT_EQ(near->prevEntity(), nullptr);
    plan.removeLast();
    EXPECT_EQ(near->nextEntity(), nullptr);
    ASSERT_EQ(plan.count(), 1);
    // Starts where the one remaining element ends, at (30, 20), so it joins there. It gets 4,
    // although the element with number 3 has been removed.
    auto* again = new VdRsEntityTangent(30, 20, 50, 20);
    plan.append(again);
    EXPECT_EQ(again->number(), 4);
    plan.removeAll();
    EXPECT_EQ(plan.count(), 0);
    // Emptying the plan keeps the counter. A number that was once given does not come back for
    // another element.
    EXPECT_EQ(plan.lastNumber(), 5);
}

// Appending a plan takes clones of its elements: the source keeps its own, and the clones belong
// to the receiving plan.
TEST_F(VdRsAlignmentPlanTest, AppendingPlans)
{
    VdRsAlignmentPlan plan;
    fillCorner(plan);
    // The counter would have given a lower number, so finding 9 on the clone shows that it was
    // carried over and not assigned anew.
    plan.at(1)->setNumber(9);

    VdRsAlignmentPlan joined;
    // Ends at (0, 0), where the corner plan starts, so the two chains join.
    joined.append(new VdRsEntityTangent(-20, 0, 0, 0));
    ASSERT_EQ(joined.append(&plan), 1);
    ASSERT_EQ(joined.count(), 3);
    EXPECT_EQ(joined.at(2)->number(), 9); // clones keep their numbers
    EXPECT_NE(joined.at(2), plan.at(1));
    EXPECT_EQ(joined.at(2)->plan(), &joined);
    EXPECT_EQ(plan.count(), 2);

    VdRsAlignmentPlan apart;
    // Ends at (0, 5), five away from the start of the other plan and far from its end, so nothing
    // may be added. An empty plan has nothing to join and is refused as well.
    apart.append(new VdRsEntityTangent(-20, 5, 0, 5));
    EXPECT_EQ(apart.append(&plan), 0);
    VdRsAlignmentPlan empty;
    EXPECT_EQ(apart.append(&empty), 0);
    EXPECT_EQ(apart.count(), 1);

}

// Polylines are turned into elements segment by segment. Either end may touch the plan's end; if
// it is the last vertex, both the order and each segment are reversed.
TEST_F(VdRsAlignmentPlanTest, AppendingPolylines)
{
    VdRsAlignmentPlan plan;
    fillCorner(plan);
    // Fit points become tangents; a polyline that ends at the plan's end is taken backwards.
    AcGePoint2dArray fit;
    // The last fit point, (100, 50), is the plan's end. Taken backwards, the two segments run
    // (100, 50) to (130, 80) and then to (100, 80), which brings the count to 4.
    fit.append(AcGePoint2d(100, 80));
    fit.append(AcGePoint2d(130, 80));
    fit.append(AcGePoint2d(100, 50));
    ASSERT_EQ(plan.append(AcGePolyline2d(fit)), 1);
    ASSERT_EQ(plan.count(), 4);
    EXPECT_EQ(plan.at(2)->startPoint(0), AcGePoint2d(100, 50));
    EXPECT_EQ(plan.at(2)->endPoint(0), AcGePoint2d(130, 80));
    EXPECT_EQ(plan.endPoint(), AcGePoint2d(100, 80));

    // Forwards from an empty plan, in vertex order.
    AcDbPolyline polyline;
    polyline.addVertexAt(0, AcGePoint2d(0, 0));
    polyline.addVertexAt(1, AcGePoint2d(3, 4));
    polyline.addVertexAt(2, AcGePoint2d(3, 4)); // a coincident segment adds nothing
    polyline.addVertexAt(3, AcGePoint2d(3, 10));
    VdRsAlignmentPlan fresh;
    ASSERT_EQ(fresh.append(&polyline), 1);
    ASSERT_EQ(fresh.count(), 2);
    // The segments measure 5, from the 3-4-5 triangle, and 6. The doubled vertex adds neither
    // length nor an element.
    EXPECT_EQ(fresh.endStation(), 11.0);
    // A polyline that touches neither end of the plan is refused.
    EXPECT_EQ(plan.append(&polyline), 0);

    // An arc segment becomes a curve: (10, 0) to (20, 0) with bulge 1 is the half circle
    // round (15, 0) below the chord, counter-clockwise.
    AcDbPolyline withArc;
    withArc.addVertexAt(0, AcGePoint2d(0, 0));
    // The bulge belongs to the vertex where its segment starts. It is the tangent of a quarter of
    // the included angle, so 1 means an angle of pi; on a chord of 10 that gives radius 5 and
    // length 5 pi.
    withArc.addVertexAt(1, AcGePoint2d(10, 0), 1.0);
    withArc.addVertexAt(2, AcGePoint2d(20, 0));
    VdRsAlignmentPlan arcPlan;
    ASSERT_EQ(arcPlan.append(&withArc), 1);
    ASSERT_EQ(arcPlan.count(), 2);
    ASSERT_NE(arcPlan.at(1)->asCurve(), nullptr);
    EXPECT_EQ(arcPlan.at(1)->asCurve()->isClockWise(), 0);
    EXPECT_NEAR(arcPlan.endStation(), 10 + 5 * kPi, 1e-9);
    // Station 10 + 2.5 pi is half way along the arc, its lowest point.
    expectPoint(arcPlan.pointLocation(10 + 2.5 * kPi, 0), AcGePoint2d(15, -5));

    // Taken backwards onto a plan that ends at its last vertex: each segment flipped.
    VdRsAlignmentPlan backwards;
    // Ends at (20, 0), the last vertex of the polyline, which forces the backward order: the arc
    // first, then the straight segment.
    backwards.append(new VdRsEntityTangent(30, 0, 20, 0));
    ASSERT_EQ(backwards.append(&withArc), 1);
    ASSERT_EQ(backwards.count(), 3);
    EXPECT_EQ(backwards.at(1)->type(), VdSt::kCurve);
    // The same arc travelled the other way turns the other way, so the flip must change the sense
    // as well as swap the ends.
    EXPECT_EQ(backwards.at(1)->asCurve()->isClockWise(), 1);
    expectPoint(backwards.at(1)->startPoint(0), AcGePoint2d(20, 0));
    expectPoint(backwards.endPoint(), AcGePoint2d(0, 0));
    EXPECT_NEAR(backwards.endStation(), 20 + 5 * kPi, 1e-9);
    // The arc again begins after a tangent of 10, so its mid point has the same station as in the
    // forward plan and must be the same place.
    expectPoint(backwards.pointLocation(10 + 2.5 * kPi, 0), AcGePoint2d(15, -5));
}

// Copying must build a separate chain: new elements linked to each other and to the new plan, with
// the counter and the flags taken over.
TEST_F(VdRsAlignmentPlanTest, CopiesCloneTheChain)
{
    VdRsAlignmentPlan source;
    fillCorner(source);
    // The two elements alone would leave the counter at 3. The value 17 shows that it is copied
    // and not worked out from the elements. Clearing one block flag and leaving the others set
    // would likewise show flags that were mixed up.
    source.setLastNumber(17);
    source.setBlockEndPoint(0);
    source.setUseFullLength(1);
    source.setUseFullLengthExcludeLast(1);

    VdRsAlignmentPlan copy(source);
    ASSERT_EQ(copy.count(), 2);
    EXPECT_NE(copy.at(0), source.at(0));
    EXPECT_EQ(copy.at(0)->nextEntity(), copy.at(1));
    EXPECT_EQ(copy.at(1)->prevEntity(), copy.at(0));
    EXPECT_EQ(copy.at(1)->plan(), &copy);
    EXPECT_EQ(copy.at(1)->number(), 2);
    EXPECT_EQ(copy.lastNumber(), 17);
    EXPECT_EQ(copy.blockEndPoint(), 0);
    EXPECT_EQ(copy.blockStartPoint(), 1);
    EXPECT_EQ(copy.useFullLength(), 1);
    EXPECT_EQ(copy.useFullLengthExcludeLast(), 1);

    VdRsAlignmentPlan other;
    // The assigned plan already holds an element, which assignment must replace and not extend.
    other.append(new VdRsEntityTangent(0, 0, 1, 1));
    other = source;
    EXPECT_EQ(other.count(), 2);
    EXPECT_EQ(other.endPoint(), AcGePoint2d(100, 50));
    // Moving the source afterwards shows that the assigned plan shares no elements with it.
    source.move(AcGeVector2d(1, 1));
    EXPECT_EQ(other.endPoint(), AcGePoint2d(100, 50));
    EXPECT_EQ(source.endPoint(), AcGePoint2d(101, 51));
    source.rotateBy(kPi, AcGePoint2d(1, 1));
    // Half a turn about (1, 1) takes (101, 51) to (1 - 100, 1 - 50) = (-99, -49).
    expectPoint(source.endPoint(), AcGePoint2d(-99, -49));
    EXPECT_NEAR(source.startDirection(), kPi, 1e-12);
}

TEST_F(VdRsAlignmentPlanTest, IntersectionsWithALine)
{
    VdRsAlignmentPlan plan;
    fillCorner(plan);
    // The third leg runs back west along y = 50, so a vertical line can cross the plan twice.
    plan.append(new VdRsEntityTangent(100, 50, 0, 50));

    AcGePoint2dArray points;
    points.append(AcGePoint2d(-1, -1)); // emptied first
    // The two points only fix the line, which is unbounded: they span y from -5 to 5, yet the
    // crossing at y = 50 is found too. The points come in order along the plan.
    ASSERT_EQ(plan.intersectWith(AcGeLine2d(AcGePoint2d(40, -5), AcGePoint2d(40, 5)), points), 1);
    ASSERT_EQ(points.length(), 2);
    expectPoint(points[0], AcGePoint2d(40, 0));
    expectPoint(points[1], AcGePoint2d(40, 50));

    // Through the joint: both legs report it, once left.
    ASSERT_EQ(plan.intersectWith(AcGeLine2d(AcGePoint2d(90, -10), AcGePoint2d(110, 10)), points), 1);
    ASSERT_EQ(points.length(), 1);
    expectPoint(points[0], AcGePoint2d(100, 0));

    AcGePoint2d result(7, 7);
    // This overload returns the crossing nearest to the given point. From (0, 45) the crossing
    // (40, 50) is about 40.3 away and (40, 0) about 60.2.
    ASSERT_EQ(plan.intersectWith(AcGeLine2d(AcGePoint2d(40, -5), AcGePoint2d(40, 5)), AcGePoint2d(0, 45), result), 1);
    expectPoint(result, AcGePoint2d(40, 50));
    // Set to a recognisable value again, because without a crossing the result must be left
    // untouched.
    result.set(7, 7);
    EXPECT_EQ(plan.intersectWith(AcGeLine2d(AcGePoint2d(200, 0), AcGePoint2d(200, 1)), AcGePoint2d(0, 0), result), 0);
    EXPECT_EQ(result, AcGePoint2d(7, 7));
}

// The approximation is read back through its fit points. A joint must appear once, although two
// elements end there.
TEST_F(VdRsAlignmentPlanTest, PolylineApproximation)
{
    VdRsAlignmentPlan plan;
    fillCorner(plan);
    const auto fitPoints = [](const AcGePolyline2d& polyline) {
        std::vector<AcGePoint2d> points;
        for (int i = 0; i < polyline.numFitPoints(); ++i)
            points.push_back(polyline.fitPointAt(i));
        return points;
    };
    struct Case
    {
        const char* name;
        // An end of -1e20 means the plan's own start or end, so a range can be left open on either
        // side.
        double from, to;
        VdSt::FixingType mode;
        int count;
        std::vector<AcGePoint2d> points;
    };
    // Three points per tangent are its two ends and its middle; two tangents give 3 + 3 - 1 = 5
    // with the shared joint. The cut at station 120 lies 20 into the northward leg, at (100, 20).
    const Case cases[] = {
        {"whole, end points", -1e20, -1e20, VdSt::kFixingEndPoints, 0, {{0, 0}, {100, 0}, {100, 50}}},
        {"whole, three per tangent", -1e20, -1e20, VdSt::kFixingCount, 3,
         {{0, 0}, {50, 0}, {100, 0}, {100, 25}, {100, 50}}},
        {"cut on both sides", 50, 120, VdSt::kFixingEndPoints, 0, {{50, 0}, {100, 0}, {100, 20}}},
        {"from the start", -1e20, 120, VdSt::kFixingEndPoints, 0, {{0, 0}, {100, 0}, {100, 20}}},
        {"to the end", 50, -1e20, VdSt::kFixingEndPoints, 0, {{50, 0}, {100, 0}, {100, 50}}},
        {"inside one leg", 10, 20, VdSt::kFixingEndPoints, 0, {{10, 0}, {20, 0}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AcGePolyline2d polyline;
        // The first mode with its two numbers governs the tangents, the only kind of element in
        // this plan. The other two groups keep fixed values in every case.
        EXPECT_EQ(plan.getPolyline(polyline, c.from, c.to, c.mode, 0, c.count, VdSt::kFixingEndPoints, 0, 0,
                                   VdSt::kFixingEndPoints, 0, 0),
                  1);
        const std::vector<AcGePoint2d> points = fitPoints(polyline);
        ASSERT_EQ(points.size(), c.points.size());
        for (size_t i = 0; i < points.size(); ++i)
            expectPoint(points[i], c.points[i]);
    }
}

TEST_F(VdRsAlignmentPlanTest, TangencyCheckComparesHeadingsAsAngles)
{
    struct Case
    {
        const char* name;
        std::vector<AcGePoint2d> vertices;
        std::vector<AcGePoint2d> faults;
    };
    // A heading 1e-8 short of a full turn (2 pi - 1e-8) meets an eastward tangent: no kink.
    const double tiny = 1e-8;
    // The point lies 100 away and 1e-6 below the axis. Subtracted as plain numbers, headings of 2
    // pi - 1e-8 and 0 differ by nearly a full turn; as angles they differ by 1e-8.
    const AcGePoint2d turnEnd(100 * std::cos(-tiny), 100 * std::sin(-tiny));
    const Case cases[] = {
        {"straight", {{0, 0}, {10, 0}, {20, 0}}, {}},
        {"a kink", {{0, 0}, {100, 0}, {100, 50}}, {{100, 0}}},
        {"two kinks", {{0, 0}, {10, 0}, {10, 10}, {20, 10}}, {{10, 0}, {10, 10}}},
        {"a full turn short of east, then east", {{0, 0}, turnEnd, turnEnd + AcGeVector2d(50, 0)}, {}},
        {"east, then a full turn short of east", {{-100, 0}, {0, 0}, AcGePoint2d(0, 0) + (turnEnd - AcGePoint2d(0, 0))}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VdRsAlignmentPlan plan;
        for (size_t i = 1; i < c.vertices.size(); ++i)
            ASSERT_EQ(plan.append(new VdRsEntityTangent(c.vertices[i - 1], c.vertices[i])), 1);
        AcGePoint2dArray faults;
        // The check adds its faults behind what the array holds, unlike intersectWith, which
        // empties it. A caller that reuses an array must clear it, and the expected faults start
        // at index 1 here.
        faults.append(AcGePoint2d(-3, -3)); // earlier contents stay
        EXPECT_EQ(plan.isTangentValid(faults), c.faults.empty() ? 1 : 0);
        ASSERT_EQ(faults.length(), static_cast<int>(c.faults.size()) + 1);
        for (size_t i = 0; i < c.faults.size(); ++i)
            expectPoint(faults[static_cast<int>(i) + 1], c.faults[i]);

        // Tangents carry no curvature: no degree jump anywhere.
        AcGePoint2dArray jumps;
        // Even a permitted change of 0 passes, since the curvature is 0 on both sides of each
        // joint.
        EXPECT_EQ(plan.isDegreeValid(0.0, jumps), 1);
        EXPECT_TRUE(jumps.isEmpty());
    }
}

// Covers the two design checks where curves take part: headings that meet across the full turn,
// and jumps of curvature against a given limit.
TEST_F(VdRsAlignmentPlanTest, CurvesInTheDesignChecks)
{
    // A curve turning right that ends heading 1e-8 short of a full turn, then a tangent heading
    // exactly east: the same heading, no kink.
    const double radius = 200.0;
    const double endHeading = 2 * kPi - 1e-8;
    const AcGePoint2d joint(0, 0);
    // For a right turn the centre lies a quarter turn clockwise from the heading, one radius away.
    const AcGePoint2d centre = joint + AcGeVector2d(std::cos(endHeading - kPi / 2), std::sin(endHeading - kPi / 2)) * radius;
    AcGePoint2d curveStart = joint;
    // Going back along a clockwise curve is a counter-clockwise rotation, so the start is found by
    // turning the joint by +0.4 rad.
    curveStart.rotateBy(0.4, centre);
    VdRsAlignmentPlan turn;
    ASSERT_EQ(turn.append(new VdRsEntityCurve(curveStart, centre, joint, 1)), 1);
    ASSERT_EQ(turn.append(new VdRsEntityTangent(0, 0, 50, 0)), 1);
    // Makes sure the curve really reports a heading close to 2 pi. If it reported one near 0, the
    // check below would pass without testing the wrap.
    EXPECT_GT(turn.at(0)->endDirection(0), 6.28);
    AcGePoint2dArray faults;
    EXPECT_EQ(turn.isTangentValid(faults), 1);
    EXPECT_TRUE(faults.isEmpty());

    // Heading north-east into the same curve start is a kink of about 0.4 rad.
    VdRsAlignmentPlan kinked;
    // The tangent heads at pi / 4, about 0.785 rad, while the curve starts at about 0.4 rad, as it
    // turns right by 0.4 to end facing east.
    ASSERT_EQ(kinked.append(new VdRsEntityTangent(curveStart + AcGeVector2d(-10, -10), curveStart)), 1);
    ASSERT_EQ(kinked.append(new VdRsEntityCurve(curveStart, centre, joint, 1)), 1);
    EXPECT_EQ(kinked.isTangentValid(faults), 0);
    ASSERT_EQ(faults.length(), 1);
    expectPoint(faults[0], curveStart);

    // A tangent straight into a curve of radius 500: the curvature jumps by 0.002.
    VdRsAlignmentPlan plan;
    ASSERT_EQ(plan.append(new VdRsEntityTangent(-100, 0, 0, 0)), 1);
    AcGePoint2d curveEnd(0, 0);
    // The centre is straight below the origin, so the curve leaves it heading east and the joint
    // has no kink. Only the curvature changes there, from 0 to 1 / 500.
    curveEnd.rotateBy(-0.2, AcGePoint2d(0, -500));
    ASSERT_EQ(plan.append(new VdRsEntityCurve(AcGePoint2d(0, 0), AcGePoint2d(0, -500), curveEnd, 1)), 1);
    struct Case
    {
        double maxChange;
        int valid;
    };
    // The limit is inclusive: a jump of 0.002 passes when 0.002 is allowed and fails at 0.0019.
    for (const Case& c : {Case{0.001, 0}, Case{0.0019, 0}, Case{0.002, 1}, Case{0.003, 1}})
    {
        SCOPED_TRACE(c.maxChange);
        AcGePoint2dArray jumps;
        EXPECT_EQ(plan.isDegreeValid(c.maxChange, jumps), c.valid);
        ASSERT_EQ(jumps.length(), c.valid ? 0 : 1);
        if (!c.valid)
            expectPoint(jumps[0], AcGePoint2d(0, 0));
    }
    AcGePoint2dArray tangency;
    EXPECT_EQ(plan.isTangentValid(tangency), 1);
}

// Checks the normals reported at the element boundaries, with and without the flag that moves them
// to the outer side of a left turn.
TEST_F(VdRsAlignmentPlanTest, NormalsAtBoundariesFollowTheTurn)
{
    // East to the origin, a left curve of radius 100 through a quarter turn, then north.
    VdRsAlignmentPlan plan;
    ASSERT_EQ(plan.append(new VdRsEntityTangent(-100, 0, 0, 0)), 1);
    ASSERT_EQ(plan.append(new VdRsEntityCurve(AcGePoint2d(0, 0), AcGePoint2d(0, 100), AcGePoint2d(100, 100), 0)), 1);
    ASSERT_EQ(plan.append(new VdRsEntityTangent(100, 100, 100, 200)), 1);
    struct Case
    {
        int flag;
        std::vector<double> angles;
    };
    // Smooth joints: the normal is the left normal of the direction; with the flag set it is
    // turned to the right at the left curve and at the tangent after it.
    const Case cases[] = {
        {0, {kPi / 2, kPi / 2, kPi, kPi}},
        {1, {kPi / 2, 3 * kPi / 2, 0, kPi}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flag);
        AcGeDoubleArray stations;
        AcGeDoubleArray angles;
        AcGeIntArray types;
        ASSERT_EQ(plan.getHorizontalGeometryPoints(stations, &angles, &types, c.flag), 1);
        ASSERT_EQ(stations.length(), 4);
        // A quarter of a circle of radius 100 is 50 pi long.
        EXPECT_NEAR(stations[2], 100 + 50 * kPi, 1e-9);
        // The types come one for each element, the stations and angles one for each boundary, so
        // the types are one fewer.
        ASSERT_EQ(types.length(), 3);
        EXPECT_EQ(types[1], VdSt::kCurve);
        ASSERT_EQ(angles.length(), 4);
        // Compared as angles, so an answer of 0 or of 2 pi would serve equally.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(angleGap(angles[i], c.angles[i]), 0.0, 1e-9) << i;
    }
}

// With the argument 1 an element answers by the plan's full-length convention, with 0 as it is
// stored. The test steps through the flag settings and checks the complete table of answers after
// each.
TEST_F(VdRsAlignmentPlanTest, FullLengthTablesOfATransitionChain)
{
    VdRsAlignmentPlan plan;
    fillTransitionChain(plan);
    ASSERT_EQ(plan.count(), 5);
    AcGePoint2dArray faults;
    ASSERT_EQ(plan.isTangentValid(faults), 1); // the chain is smooth

    const VdRsEntity* t1 = plan.at(0);
    const VdRsEntity* s1 = plan.at(1);
    const VdRsEntity* c = plan.at(2);
    const VdRsEntity* s2 = plan.at(3);
    const VdRsEntity* t2 = plan.at(4);
    ASSERT_EQ(s2->type(), VdSt::kSpiral);
    EXPECT_NEAR(c->length(0), 50.0, 1e-9);
    EXPECT_NEAR(s1->length(0), 40.0, 1e-9);
    EXPECT_NEAR(s2->length(0), 40.0, 1e-9);
    // The mid points and their directions are taken from the stored spirals before any flag is
    // set, so the expected values do not depend on the convention under test.
    const AcGePoint2d mid1 = s1->pointAtParam(0.5);
    const AcGePoint2d mid2 = s2->pointAtParam(0.5);
    const double dir1 = s1->directionAtParam(0.5).angle();
    const double dir2 = s2->directionAtParam(0.5).angle();

    struct Row
    {
        const char* name;
        const VdRsEntity* element;
        double length;
        AcGePoint2d start, end;
        double startDirection, endDirection;
    };
    // Checks the full-length answers of each row and, beside them, that the stored length is
    // unchanged. Points and lengths get 1e-6, directions 1e-9 as angles.
    const auto check = [&](const std::vector<Row>& rows) {
        for (const Row& row : rows)
        {
            SCOPED_TRACE(row.name);
            EXPECT_NEAR(row.element->length(1), row.length, 1e-6);
            expectPoint(row.element->startPoint(1), row.start, 1e-6);
            expectPoint(row.element->endPoint(1), row.end, 1e-6);
            EXPECT_NEAR(angleGap(row.element->startDirection(1), row.startDirection), 0.0, 1e-9);
            EXPECT_NEAR(angleGap(row.element->endDirection(1), row.endDirection), 0.0, 1e-9);
            // The stored answers never move.
            EXPECT_NEAR(row.element->length(0), row.element == t1   ? 100.0
                                                : row.element == t2 ? 60.0
                                                : row.element == c  ? 50.0
                                                                    : 40.0,
                        1e-9);
        }
    };

    // The convention off: every element answers as stored, argument or not.
    const std::vector<Row> stored = {
        {"tangent in", t1, 100, t1->startPoint(0), t1->endPoint(0), 0, 0},
        {"spiral in", s1, 40, s1->startPoint(0), s1->endPoint(0), s1->startDirection(0), s1->endDirection(0)},
        {"curve", c, 50, c->startPoint(0), c->endPoint(0), c->startDirection(0), c->endDirection(0)},
        {"spiral out", s2, 40, s2->startPoint(0), s2->endPoint(0), s2->startDirection(0), s2->endDirection(0)},
        {"tangent out", t2, 60, t2->startPoint(0), t2->endPoint(0), t2->startDirection(0), t2->endDirection(0)},
    };
    check(stored);

    // Halves: each spiral is shared between its neighbours at its mid point.
    plan.setUseFullLength(1);
    // Each spiral of 40 gives 20 to either side: 100 + 20 = 120, 20 + 50 + 20 = 90 and 20 + 60 =
    // 80, together 290. The spirals shrink to length 0, with both ends at their mid point.
    check({
        {"tangent in", t1, 120, AcGePoint2d(-100, 0), mid1, 0, dir1},
        {"spiral in", s1, 0, mid1, mid1, dir1, dir1},
        {"curve", c, 90, mid1, mid2, dir1, dir2},
        {"spiral out", s2, 0, mid2, mid2, dir2, dir2},
        {"tangent out", t2, 80, mid2, t2->endPoint(0), dir2, t2->endDirection(0)},
    });
    // The shares add up to the plan, and a tangent's full end lies at its full length along
    // the plan.
    EXPECT_NEAR(t1->length(1) + c->length(1) + t2->length(1), plan.endStation(), 1e-6);
    EXPECT_NEAR(t1->endStation(1), 120.0, 1e-6);
    // The last tangent's share begins at 290 - 80 = 210, the middle of the exit spiral.
    EXPECT_NEAR(t2->startStation(1), plan.endStation() - 80.0, 1e-6);

    // Spirals wholly to the curve; the tangents answer as stored.
    plan.setUseFullLengthExcludeLast(1);
    // The curve takes both spirals, 40 + 50 + 40 = 130, and the sum is still 290. The spirals
    // answer length 0 here too, but their points and directions remain the stored ones, so length
    // 0 does not mean that both ends coincide.
    check({
        {"tangent in", t1, 100, AcGePoint2d(-100, 0), AcGePoint2d(0, 0), 0, 0},
        {"spiral in", s1, 0, s1->startPoint(0), s1->endPoint(0), s1->startDirection(0), s1->endDirection(0)},
        {"curve", c, 130, s1->startPoint(0), s2->endPoint(0), s1->startDirection(0), s2->endDirection(0)},
        {"spiral out", s2, 0, s2->startPoint(0), s2->endPoint(0), s2->startDirection(0), s2->endDirection(0)},
        {"tangent out", t2, 60, s2->endPoint(0), t2->endPoint(0), t2->startDirection(0), t2->endDirection(0)},
    });
    EXPECT_NEAR(t1->length(1) + c->length(1) + t2->length(1), plan.endStation(), 1e-6);

    // The flags off again: as stored.
    plan.setUseFullLength(0);
    check(stored);

    // A free copy of a tangent is in no plan and answers as stored.
    std::unique_ptr<VdRsEntity> free(t1->clone());
    EXPECT_EQ(free->length(1), 100.0);
}

TEST_F(VdRsAlignmentPlanTest, ATransitionChainRoundTrips)
{
    VdRsAlignmentPlan source;
    fillTransitionChain(source);
    // With the flag set, the full lengths compared below come out right only if the flag, the
    // links and the plan pointers are all restored.
    source.setUseFullLength(1);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdRsAlignmentPlan read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    ASSERT_EQ(read.count(), 5);
    EXPECT_EQ(read.useFullLength(), 1);
    EXPECT_NEAR(read.endStation(), source.endStation(), 1e-9);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(read.at(i)->type(), source.at(i)->type());
        EXPECT_NEAR(read.at(i)->length(1), source.at(i)->length(1), 1e-9);
    }
    // Steps of 7.5 over a chain of 290 put several stations into each element. The offset of 2
    // brings the direction into the comparison as well as the point.
    for (double station = 0; station < source.endStation(); station += 7.5)
    {
        SCOPED_TRACE(station);
        expectPoint(read.pointLocation(station, 2.0), source.pointLocation(station, 2.0));
        EXPECT_NEAR(read.degree(station), source.degree(station), 1e-12);
    }
}

TEST_F(VdRsAlignmentPlanTest, ElementBoundariesWithNormals)
{
    VdRsAlignmentPlan plan;
    fillCorner(plan);
    // Carries on with the same heading, so one inner boundary is a corner and the other is smooth,
    // and each uses its own rule for the normal.
    plan.append(new VdRsEntityTangent(100, 50, 100, 80)); // straight on: no kink
    AcGeDoubleArray stations;
    stations.append(-1); // appended to, not cleared
    AcGeDoubleArray angles;
    AcGeIntArray types;
    ASSERT_EQ(plan.getHorizontalGeometryPoints(stations, &angles, &types, 1), 1);
    const double expectedStations[] = {-1, 0, 100, 150, 180};
    ASSERT_EQ(stations.length(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(stations[i], expectedStations[i], 1e-12);
    ASSERT_EQ(types.length(), 3);
    EXPECT_EQ(types[0], VdSt::kTangent);
    // Start: east + 90 degrees; the corner: (1, 0) - (0, 1) points south-east; straight on:
    // the northward direction turned left (west); end: north + 90 degrees.
    const double expectedAngles[] = {kPi / 2, 7 * kPi / 4, kPi, kPi};
    ASSERT_EQ(angles.length(), 4);
    // Compared as plain numbers here, so the angle must come as 7 pi / 4 and not as -pi / 4.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(angles[i], expectedAngles[i], 1e-12) << i;
}

// A plan that belongs to a database object may be changed only while that object is open for
// write. Each modifier is run against an object open for read and must raise an assertion, while
// reading must raise none.
TEST_F(VdRsAlignmentPlanTest, EveryModifierAssertsWriteAccess)
{
    AcDbDatabase db;
    AcDbObjectId id;
    auto* record = new AcDbXrecord;
    ASSERT_EQ(db.addAcDbObject(id, record), Acad::eOk);
    // Closed after it was added, so that the loop can open it again for read.
    record->close();
    VdRsAlignmentPlan plan;
    fillCorner(plan);
    const std::vector<std::pair<const char*, std::function<void(VdRsAlignmentPlan&)>>> modifiers = {
        {"setBlockStartPoint", [](VdRsAlignmentPlan& p) { p.setBlockStartPoint(0); }},
        {"setBlockStartDirection", [](VdRsAlignmentPlan& p) { p.setBlockStartDirection(0); }},
        {"setBlockEndPoint", [](VdRsAlignmentPlan& p) { p.setBlockEndPoint(0); }},
        {"setBlockEndDirection", [](VdRsAlignmentPlan& p) { p.setBlockEndDirection(0); }},
        {"setUseFullLength", [](VdRsAlignmentPlan& p) { p.setUseFullLength(1); }},
        {"setUseFullLengthExcludeLast", [](VdRsAlignmentPlan& p) { p.setUseFullLengthExcludeLast(1); }},
        {"setLastNumber", [](VdRsAlignmentPlan& p) { p.setLastNumber(9); }},
        {"move", [](VdRsAlignmentPlan& p) { p.move(AcGeVector2d(1, 0)); }},
    };
    for (const auto& [name, modify] : modifiers)
    {
        SCOPED_TRACE(name);
        AcDbObjectPointer<AcDbXrecord> owner(id, AcDb::kForRead);
        ASSERT_EQ(owner.openStatus(), Acad::eOk);
        // The owner must reach the elements as well as the plan, which the next check confirms on
        // the second tangent.
        plan.setOwnerDbObject(owner.object());
        EXPECT_EQ(plan.at(1)->ownerDbObject(), owner.object());
        // Collects the abort messages raised while it lives, so the test can count them and
        // continue.
        AbortRecorder aborts;
        modify(plan);
        EXPECT_GE(aborts.messages().size(), 1u);
        aborts.clear();
        // Reading is allowed.
        EXPECT_EQ(plan.endStation(), 150.0);
        EXPECT_TRUE(aborts.messages().empty());
        // The pointer closes the record at the end of the round while the plan lives on, so the
        // plan must let go of the owner first.
        plan.setOwnerDbObject(nullptr);
    }
}

// A plan stream written by hand: version, elements (tangents numbered as given, each 10
// long, east along y = 0), lastNumber as the version files it, then the flags.
void writePlan(vdhost::DwgMemoryFiler& filer, Adesk::UInt32 version, const std::vector<int>& numbers,
               int lastNumber, bool fullLength)
{
    // The fields carry no names, so their order and widths here must match what dwgInFields
    // expects. A change of the format needs a new step here too.
    filer.writeUInt32(version);
    filer.writeInt32(static_cast<Adesk::Int32>(numbers.size()));
    for (size_t i = 0; i < numbers.size(); ++i)
    {
        VdRsEntityTangent tangent(10.0 * i, 0, 10.0 * (i + 1), 0);
        tangent.setNumber(numbers[i]);
        // The kind's code comes before the element's own fields, because the reader must know
        // which class to create.
        filer.writeUInt8(VdSt::kTangent);
        tangent.dwgOutFields(&filer);
    }
    // From version 3 the next number is filed as an integer. The earlier versions hold just a
    // boolean in its place, from which the number cannot be restored.
    if (version >= 3)
        filer.writeInt32(lastNumber);
    else
        filer.writeBoolean(lastNumber != 0);
    // Four flags are filed in every version, all clear here. The two full-length flags follow from
    // version 2 on.
    for (int i = 0; i < 4; ++i)
        filer.writeBoolean(false);
    if (version >= 2)
    {
        filer.writeBoolean(fullLength);
        filer.writeBoolean(fullLength);
    }
    filer.rewind();
}

// Numbers must not be given twice across saving and loading, even when the element with the
// highest number was removed before.
TEST_F(VdRsAlignmentPlanTest, RoundTripKeepsTheNextNumber)
{
    VdRsAlignmentPlan source;
    fillCorner(source);
    source.append(new VdRsEntityTangent(100, 50, 100, 80));
    source.removeLast(); // number 3 is gone but used
    // Exactly one of the block flags is cleared, and of the full-length flags only the second is
    // set, so flags read in the wrong order would be noticed.
    source.setBlockStartDirection(0);
    source.setUseFullLengthExcludeLast(1);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();

    VdRsAlignmentPlan read;
    // Reading must replace this element and not add to it.
    read.append(new VdRsEntityTangent(5, 5, 6, 6));
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    ASSERT_EQ(read.count(), 2);
    EXPECT_EQ(read.lastNumber(), 4);
    EXPECT_EQ(read.at(1)->number(), 2);
    EXPECT_EQ(read.at(1)->prevEntity(), read.at(0));
    EXPECT_EQ(read.at(0)->nextEntity(), read.at(1));
    EXPECT_EQ(read.at(1)->plan(), &read);
    EXPECT_EQ(read.endPoint(), AcGePoint2d(100, 50));
    EXPECT_EQ(read.blockStartDirection(), 0);
    EXPECT_EQ(read.blockEndDirection(), 1);
    EXPECT_EQ(read.useFullLength(), 0);
    EXPECT_EQ(read.useFullLengthExcludeLast(), 1);
    auto* next = new VdRsEntityTangent(100, 50, 120, 50);
    read.append(next);
    EXPECT_EQ(next->number(), 4);
}

// Elements of length 0 belong to the chain and keep their number and order, but station lookups
// and the boundary list pass over them.
TEST_F(VdRsAlignmentPlanTest, BreaksAndSwitchesTakeNoStationAndRoundTrip)
{
    // East 100, a break turning north at the joint, a switch on the way north, north 50.
    VdRsAlignmentPlan source;
    ASSERT_EQ(source.append(new VdRsEntityTangent(0, 0, 100, 0)), 1);
    ASSERT_EQ(source.append(new VdRsEntityBreak(AcGePoint2d(100, 0), 0.0, kPi / 2)), 1);
    auto* junction = new VdRsEntitySwitch;
    // The position is set before appending, because append takes an element only where it meets
    // the plan's end.
    junction->setPosition(AcGePoint2d(100, 0));
    ASSERT_EQ(source.append(junction), 1);
    ASSERT_EQ(source.append(new VdRsEntityTangent(100, 0, 100, 50)), 1);
    EXPECT_EQ(source.endStation(), 150.0);
    double fraction = -1;
    // Three elements begin at station 100, and the last of them is the one that has length there.
    // The right-hand offset is therefore measured from the northward tangent.
    EXPECT_EQ(source.findEntity(100.0, &fraction), 3); // the zero-length elements get no station
    EXPECT_EQ(fraction, 0.0);
    expectPoint(source.pointLocation(100.0, 5.0), AcGePoint2d(105, 0));
    AcGeIntArray types;
    AcGeDoubleArray stations;
    ASSERT_EQ(source.getHorizontalGeometryPoints(stations, nullptr, &types, 0), 1);
    // Four elements but two types: the break and the switch are left out.
    ASSERT_EQ(types.length(), 2);
    EXPECT_EQ(types[1], VdSt::kTangent);
    // The switch is skipped: the break turns the line from east to north without a kink.
    AcGePoint2dArray faults;
    EXPECT_EQ(source.isTangentValid(faults), 1);

    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdRsAlignmentPlan read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    ASSERT_EQ(read.count(), 4);
    const VdSt::EntityType kinds[] = {VdSt::kTangent, VdSt::kBreak, VdSt::kSwitch, VdSt::kTangent};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(read.at(i)->type(), kinds[i]);
        EXPECT_EQ(read.at(i)->number(), i + 1);
        EXPECT_EQ(read.at(i)->plan(), &read);
    }
    ASSERT_NE(read.at(1)->asBreak(), nullptr);
    EXPECT_NEAR(read.at(1)->asBreak()->endAngle(), kPi / 2, 1e-12);
    ASSERT_NE(read.at(2)->asSwitch(), nullptr);
    EXPECT_EQ(read.at(2)->asSwitch()->position(), AcGePoint2d(100, 0));
    EXPECT_EQ(read.endStation(), 150.0);
    EXPECT_EQ(read.lastNumber(), 5);
}

TEST_F(VdRsAlignmentPlanTest, VersionLadder)
{
    struct Case
    {
        const char* name;
        Adesk::UInt32 version;
        std::vector<int> numbers;
        // Versions 1 and 2 keep just whether this is non-zero, so the expected next number in
        // those cases comes from the elements.
        int lastNumber; // as stored
        Acad::ErrorStatus status;
        int count, nextNumber, fullLength; // after reading into a plan of one element, flags clear
    };
    // The recomputed number is the highest one plus one, not the last: 3, 8, 5 gives 9, and no
    // elements give 1. Version 3 returns the stored 12 although the elements end at 2. Version 4
    // leaves the plan of one element with its next number 2.
    const Case cases[] = {
        {"version 1: numbers recomputed, no full-length flags", 1, {1, 2, 3, 4, 5}, 1, Acad::eOk, 5, 6, 0},
        {"version 2: numbers recomputed", 2, {3, 8, 5}, 1, Acad::eOk, 3, 9, 1},
        {"version 2 without elements", 2, {}, 1, Acad::eOk, 0, 1, 1},
        {"version 3: the number as stored", 3, {1, 2}, 12, Acad::eOk, 2, 12, 1},
        {"version 4: refused", 4, {1}, 2, Acad::eMakeMeProxy, 1, 2, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        vdhost::DwgMemoryFiler filer;
        writePlan(filer, c.version, c.numbers, c.lastNumber, true);
        VdRsAlignmentPlan plan;
        // An element beforehand separates the outcomes: a successful read replaces it, a refused
        // one keeps it.
        plan.append(new VdRsEntityTangent(0, 0, 0, 1));
        EXPECT_EQ(plan.dwgInFields(&filer), c.status);
        EXPECT_EQ(plan.count(), c.count);
        EXPECT_EQ(plan.lastNumber(), c.nextNumber);
        EXPECT_EQ(plan.useFullLength(), c.fullLength);
    }
}

// A failed read must change nothing, so what was read may replace the plan's contents only once
// the whole stream has been accepted.
TEST_F(VdRsAlignmentPlanTest, DamagedStreamsLeaveThePlanAsItWas)
{
    struct Case
    {
        const char* name;
        std::function<void(vdhost::DwgMemoryFiler&)> write;
    };
    const Case cases[] = {
        {"negative count",
         [](vdhost::DwgMemoryFiler& f) {
             f.writeUInt32(3);
             f.writeInt32(-1);
         }},
        {"count beyond the data",
         [](vdhost::DwgMemoryFiler& f) {
             f.writeUInt32(3);
             // One element follows a count of a thousand million. The read must end with an error
             // when the data run out.
             f.writeInt32(1000000000);
             f.writeUInt8(VdSt::kTangent);
             VdRsEntityTangent(0, 0, 1, 0).dwgOutFields(&f);
         }},
        {"a code no kind has",
         [](vdhost::DwgMemoryFiler& f) {
             f.writeUInt32(3);
             f.writeInt32(1);
             f.writeUInt8(3);
             VdRsEntityTangent(0, 0, 1, 0).dwgOutFields(&f);
         }},
        {"ends before the flags",
         [](vdhost::DwgMemoryFiler& f) {
             f.writeUInt32(3);
             f.writeInt32(1);
             f.writeUInt8(VdSt::kTangent);
             VdRsEntityTangent(0, 0, 1, 0).dwgOutFields(&f);
             // The element and the next number are complete and just the flags are missing, so the
             // failure comes as late as it can, with everything else already read.
             f.writeInt32(2);
         }},
        {"an element newer than the reader",
         [](vdhost::DwgMemoryFiler& f) {
             f.writeUInt32(3);
             f.writeInt32(1);
             f.writeUInt8(VdSt::kTangent);
             // An element's fields begin with a version of their own. The refusal by the element
             // must make the whole read of the plan fail.
             f.writeUInt32(2);
         }},
        {"empty", [](vdhost::DwgMemoryFiler&) {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        vdhost::DwgMemoryFiler filer;
        c.write(filer);
        filer.rewind();
        VdRsAlignmentPlan plan;
        fillCorner(plan);
        // Two elements alone would leave the counter at 3, so 30 shows whether the old counter
        // survived the failed read.
        plan.setLastNumber(30);
        // Which error comes back may differ from case to case; what matters is that it is not eOk.
        EXPECT_NE(plan.dwgInFields(&filer), Acad::eOk);
        EXPECT_EQ(plan.count(), 2);
        EXPECT_EQ(plan.endPoint(), AcGePoint2d(100, 50));
        EXPECT_EQ(plan.lastNumber(), 30);
    }
}
} // namespace
} // namespace vdRsAlignmentPlanTest
