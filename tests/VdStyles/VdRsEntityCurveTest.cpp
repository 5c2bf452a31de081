// The circular-curve plan element: road-curve quantities against the textbook formulas,
// points and station/offset pairs on the circle, the setters that refit the arc between its
// tangent lines or along its circle (and refuse degenerate input), splitting, the full-length
// convention inside a plan, and the filing ladder.

#include "StoreTestSupport.h"

#include "VdRsAlignmentPlan.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"

#include "VdDbArc.h"

#include "db/AcDbArc.h"
#include "db/AcDbLine.h"
#include "db/DwgMemoryFiler.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLine2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace vdRsEntityCurveTest
{
namespace
{
constexpr double kPi = 3.14159265358979323846;

class VdRsEntityCurveTest : public vdStoreTest::StoreTest
{
};

// Coordinates are checked one by one, so the tolerance bounds each axis and not the distance. A
// tolerance of 0.0 demands exact equality. Failures are reported inside this helper, so loops add
// a SCOPED_TRACE to tell which case failed.
void expectPoint(const AcGePoint2d& actual, const AcGePoint2d& expected, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

// An undefined answer is an assigned marker, not a computed value, so the exact comparison is
// right. Both coordinates must hold it.
bool isUndefined(const AcGePoint2d& p)
{
    return p.x == -1e20 && p.y == -1e20;
}

// A curve of radius |r| and central angle delta starting at (x0, y0) heading along +X,
// turning right for r > 0 and left for r < 0; built from start, centre and end.
VdRsEntityCurve makeCurve(double r, double delta, double x0 = 0.0, double y0 = 0.0)
{
    // The sign of r only chooses the side of the centre and the sense; the circle itself needs the
    // positive radius.
    const double R = std::fabs(r);
    const AcGePoint2d start(x0, y0);
    // The centre lies to the right of travel for a clockwise curve.
    const AcGePoint2d centre = r > 0 ? AcGePoint2d(x0, y0 - R) : AcGePoint2d(x0, y0 + R);
    // This is the angle of the ray from the centre to the start: pi/2 when the centre lies below,
    // 3*pi/2 when it lies above.
    const double a0 = (start - centre).angle();
    // Clockwise travel lowers the ray angle and counter-clockwise travel raises it. For r = 100
    // and delta = 0.5 the end ray is at pi/2 - 0.5, which puts the end at about (47.94, -12.24)
    // from a start at the origin.
    const double a1 = r > 0 ? a0 - delta : a0 + delta;
    const AcGePoint2d end(centre.x + R * std::cos(a1), centre.y + R * std::sin(a1));
    // Two arcs join the same ends on the same circle, so the sense flag is needed to pick the one
    // that sweeps delta.
    return VdRsEntityCurve(start, centre, end, r > 0 ? 1 : 0);
}

// A snapshot by value of the stored geometry, read with the full-length argument 0, so that a test
// can edit the curve and compare afterwards.
struct CurveState
{
    AcGePoint2d centre, start, end;
    int clockwise;
};

CurveState stateOf(const VdRsEntityCurve& c)
{
    return {c.centerPoint(), c.startPoint(0), c.endPoint(0), c.isClockWise()};
}

// The default tolerance of zero makes "unchanged" literal: a setter that recomputed the arc and
// landed a rounding error away would fail here.
void expectSameState(const VdRsEntityCurve& c, const CurveState& s, double tol = 0.0)
{
    expectPoint(c.centerPoint(), s.centre, tol);
    expectPoint(c.startPoint(0), s.start, tol);
    expectPoint(c.endPoint(0), s.end, tol);
    EXPECT_EQ(c.isClockWise(), s.clockwise);
}

// ---- Quantities ----

TEST_F(VdRsEntityCurveTest, QuarterCircleAnswersTheWorkedValues)
{
    const VdRsEntityCurve ccw(AcGePoint2d(0, 0), 10.0, 0.0, kPi / 2, 0);
    expectPoint(ccw.startPoint(0), AcGePoint2d(10, 0));
    expectPoint(ccw.endPoint(0), AcGePoint2d(0, 10));
    // The sign of the radius carries the sense: negative for a left turn. Degree, tangent, chord
    // and bisectrix take the same sign, while length, angle and middle ordinate stay positive.
    EXPECT_NEAR(ccw.radius(), -10.0, 1e-12);
    EXPECT_NEAR(ccw.length(0), 15.70796, 1e-5);
    EXPECT_NEAR(ccw.angle(), kPi / 2, 1e-12);
    // The bulge is tan(angle / 4), here tan(pi/8), and its sign runs opposite to the radius:
    // positive for counter-clockwise.
    EXPECT_NEAR(ccw.bulge(), 0.41421, 1e-5);
    EXPECT_NEAR(ccw.degree(), -0.1, 1e-12);
    EXPECT_NEAR(ccw.tangent(), -10.0, 1e-9);
    EXPECT_NEAR(ccw.chord(), -14.14214, 1e-5);
    // The middle ordinate is computed here as twice the tangent less the arc length, 20 - 15.70796
    // = 4.29204. It is not the height of the arc above its chord, which would be about 2.93.
    EXPECT_NEAR(ccw.middleOrdinate(), 4.29204, 1e-5);
    EXPECT_NEAR(ccw.bisectrix(), -4.14214, 1e-5);
    // The tangent at the start is the line x = 10 and the one at the end is y = 10, so they meet
    // at (10, 10).
    expectPoint(ccw.intersection(0), AcGePoint2d(10, 10));

    // The same centre and angles run clockwise from 0 to pi/2 take the long way round, three
    // quarters of the circle: 1.5 * pi * 10 = 47.12389.
    const VdRsEntityCurve cw(AcGePoint2d(0, 0), 10.0, 0.0, kPi / 2, 1);
    EXPECT_NEAR(cw.radius(), 10.0, 1e-12);
    EXPECT_NEAR(cw.length(0), 47.12389, 1e-5);
    EXPECT_LT(cw.bulge(), 0.0);
}

TEST_F(VdRsEntityCurveTest, QuantitiesFollowTheCurveFormulas)
{
    // The angles run from nearly straight to nearly a half circle. All stay below pi, where
    // tan(delta / 2) has no finite value; at 3.0 the tangent of the radius-80 curve is already
    // about 1128.
    struct Case
    {
        double r, delta;
    } cases[] = {{250.0, 0.3}, {-250.0, 0.3}, {600.0, 1.1}, {-45.0, 2.4}, {1200.0, 0.05}, {80.0, 3.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "r=" << c.r << " delta=" << c.delta);
        const VdRsEntityCurve curve = makeCurve(c.r, c.delta, 1000.0, 2000.0);
        // Unlike in makeCurve, R keeps its sign here, so the formulas below also check the sign of
        // each quantity.
        const double R = c.r;
        const double T = R * std::tan(c.delta / 2);
        EXPECT_NEAR(curve.radius(), R, 1e-9);
        EXPECT_NEAR(curve.length(0), std::fabs(R) * c.delta, 1e-9);
        EXPECT_NEAR(curve.angle(), c.delta, 1e-12);
        EXPECT_NEAR(curve.degree(), 1 / R, 1e-15);
        EXPECT_NEAR(curve.tangent(), T, 1e-8);
        EXPECT_NEAR(curve.chord(), 2 * R * std::sin(c.delta / 2), 1e-8);
        // The chord is also the distance between the end points.
        EXPECT_NEAR(std::fabs(curve.chord()), curve.startPoint(0).distanceTo(curve.endPoint(0)), 1e-8);
        EXPECT_NEAR(curve.bisectrix(), R * (1 / std::cos(c.delta / 2) - 1), 1e-8);
        EXPECT_NEAR(curve.middleOrdinate(), 2 * std::fabs(T) - std::fabs(R) * c.delta, 1e-8);
        EXPECT_NEAR(curve.bulge(), (R > 0 ? -1 : 1) * std::tan(c.delta / 4), 1e-12);
        // Deflection: the travel turns by the central angle.
        EXPECT_NEAR(curve.angleChange(0), c.delta, 1e-9);
        // The PI lies T ahead of the start along the start tangent, and the external distance
        // away from the arc's middle, on the far side from the centre.
        const AcGePoint2d pi = curve.intersection(0);
        // The absolute value is needed because the PI lies ahead of the start for either sense,
        // although the tangent of a left curve is negative.
        expectPoint(pi, AcGePoint2d(1000.0 + std::fabs(T), 2000.0), 1e-7);
        EXPECT_NEAR(pi.distanceTo(curve.centerPoint()) - std::fabs(R), std::fabs(curve.bisectrix()), 1e-7);
        EXPECT_NEAR(pi.distanceTo(curve.endPoint(0)), std::fabs(T), 1e-7);
        // Travel heads along +X at the start; the end direction turned by the deflection.
        EXPECT_NEAR(curve.startDirection(0), 0.0, 1e-12);
        // Directions are reported from 0 up to 2*pi, so a right turn from heading 0 through 0.3
        // ends at 2*pi - 0.3 and not at -0.3.
        const double expectedEnd = R > 0 ? 2 * kPi - c.delta : c.delta;
        EXPECT_NEAR(curve.endDirection(0), expectedEnd, 1e-9);
    }
}

TEST_F(VdRsEntityCurveTest, ParallelTangentsHaveNoIntersection)
{
    // A half circle: the tangents at its ends are parallel.
    const VdRsEntityCurve half(AcGePoint2d(0, 0), 10.0, 0.0, kPi, 0);
    EXPECT_TRUE(isUndefined(half.intersection(0)));

    // The setters that keep the tangent lines leave it alone.
    VdRsEntityCurve copy(half);
    const CurveState before = stateOf(copy);
    // Refitting between the tangent lines starts from their intersection, and here there is none,
    // so each of these calls must change nothing. The points passed lie on the tangents x = 10 and
    // x = -10, so being off the line cannot be the reason for the refusal.
    copy.setTangent(5.0);
    copy.setStartPoint(AcGePoint2d(10, 3));
    copy.setEndPoint(AcGePoint2d(-10, 3));
    copy.setRadius(20.0, 0, 0);
    expectSameState(copy, before);
}

// ---- Points, stations and offsets ----

TEST_F(VdRsEntityCurveTest, PointsAtStationsLieOnTheCircleAndRoundTrip)
{
    // Both senses are run because the same offset moves a point towards the centre on one and away
    // from it on the other.
    for (const double r : {150.0, -150.0})
    {
        const VdRsEntityCurve curve = makeCurve(r, 1.2, -30.0, 40.0);
        const double L = curve.length(0);
        for (const double s : {0.0, 0.25 * L, 0.5 * L, 0.9 * L, L})
            for (const double offset : {0.0, 7.5, -12.0})
            {
                SCOPED_TRACE(testing::Message() << "r=" << r << " s=" << s << " offset=" << offset);
                const AcGePoint2d p = curve.pointLocation(s, offset);
                // Right of travel is outside a left-turning curve and inside a right-turning one.
                const double expectedDistance = r > 0 ? std::fabs(r) - offset : std::fabs(r) + offset;
                // With r = 150 an offset of 7.5 leaves the point 142.5 from the centre; with r =
                // -150 it is 157.5 away.
                EXPECT_NEAR(p.distanceTo(curve.centerPoint()), expectedDistance, 1e-8);
                // The arc between the start and the foot subtends s / R.
                const AcGePoint2d foot = curve.pointLocation(s, 0.0);
                const double chord = curve.startPoint(0).distanceTo(foot);
                EXPECT_NEAR(chord, 2 * std::fabs(r) * std::sin(s / std::fabs(r) / 2), 1e-8);
                // The two ends are left out of the way back: rounding can put the foot of such a
                // point just outside the arc, where no station exists.
                if (s > 0.0 && s < L)
                {
                    // stationOffset is the inverse of pointLocation and packs its answer in a
                    // point: x is the station along the curve, y the offset to the right.
                    const AcGePoint2d back = curve.stationOffset(p);
                    EXPECT_NEAR(back.x, s, 1e-7);
                    EXPECT_NEAR(back.y, offset, 1e-7);
                    // The parameter is the fraction of the arc length at the foot, from 0 to 1, so
                    // the offset of the point does not affect it.
                    EXPECT_NEAR(curve.paramAtPoint(p), s / L, 1e-9);
                }
            }
    }
}

TEST_F(VdRsEntityCurveTest, StationsBeyondTheCurveAreUndefinedAndNegativeOnesMirror)
{
    const VdRsEntityCurve curve = makeCurve(100.0, 0.8);
    const double L = curve.length(0);
    // A negative station is not carried back before the start: -5 gives exactly the point at 5.
    expectPoint(curve.pointLocation(-5, 0), curve.pointLocation(5, 0), 0.0);
    // The upper limit has no such mirroring, and a millimetre-sized overshoot of 0.001 units is
    // already refused.
    EXPECT_TRUE(isUndefined(curve.pointLocation(L + 0.001, 0)));
    // The undefined direction is a vector with the marker in x, not a unit or zero vector, so
    // callers have to test for it before using it.
    EXPECT_EQ(curve.direction(L + 0.001).x, -1e20);
    // A point whose foot lies outside the arc has no station.
    EXPECT_TRUE(isUndefined(curve.stationOffset(AcGePoint2d(-50, 5))));
    // Direction at a station is the unit tangent: perpendicular to the radius.
    const AcGeVector2d d = curve.direction(0.3 * L);
    const AcGeVector2d radial = curve.pointLocation(0.3 * L, 0) - curve.centerPoint();
    EXPECT_NEAR(d.length(), 1.0, 1e-12);
    EXPECT_NEAR(d.dotProduct(radial), 0.0, 1e-9);
}

TEST_F(VdRsEntityCurveTest, IntersectsALineInTwoPointsOnTheCircle)
{
    const VdRsEntityCurve curve(AcGePoint2d(0, 0), 10.0, 0.0, kPi, 0);
    AcGePoint2dArray points;
    // At y = 6 the circle of radius 10 gives x = 8 and x = -8. The return value says whether
    // anything was hit; the number of hits is the array length.
    EXPECT_EQ(curve.intersectWith(AcGeLine2d(AcGePoint2d(-20, 6), AcGePoint2d(20, 6)), points), 1);
    ASSERT_EQ(points.length(), 2);
    EXPECT_NEAR(std::fabs(points[0].x), 8.0, 1e-9);
    // Only the symmetry of the two points is checked, so the order in which they are returned
    // stays open.
    EXPECT_NEAR(points[0].x, -points[1].x, 1e-9);
    AcGePoint2dArray none;
    // This line cuts the full circle but only in its lower half, which is not part of the arc, so
    // there is no hit and the array stays empty.
    EXPECT_EQ(curve.intersectWith(AcGeLine2d(AcGePoint2d(-20, -6), AcGePoint2d(20, -6)), none), 0);
    EXPECT_TRUE(none.isEmpty());
}

TEST_F(VdRsEntityCurveTest, SamplesByModeAndFallsBackToTheEnds)
{
    const VdRsEntityCurve curve = makeCurve(100.0, 1.0);
    // Two points is the floor: a count of 1 or a step that is zero or negative falls back to both
    // ends. A step of 10 on a length of 100 gives ten points with the ends included, so nine gaps.
    struct Case
    {
        VdSt::FixingType mode;
        double step;
        int count;
        int expected;
    } cases[] = {{VdSt::kFixingEndPoints, 0, 0, 2}, {VdSt::kFixingCount, 0, 7, 7}, {VdSt::kFixingCount, 0, 1, 2},
                 {VdSt::kFixingStep, 10.0, 0, 10},      {VdSt::kFixingStep, 0.0, 0, 2},  {VdSt::kFixingStep, -4.0, 0, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode=" << c.mode << " step=" << c.step << " count=" << c.count);
        AcGePoint2dArray points;
        // The call succeeds even when it falls back, so an unusable step or count shows only in
        // the number of points.
        EXPECT_EQ(curve.getSamplePoints(points, c.mode, c.step, c.count, 1), 1);
        ASSERT_EQ(points.length(), c.expected);
        expectPoint(points.first(), curve.startPoint(0));
        expectPoint(points.last(), curve.endPoint(0));
        for (int i = 0; i < points.length(); ++i)
            EXPECT_NEAR(points[i].distanceTo(curve.centerPoint()), 100.0, 1e-9);
    }
}

// ---- Setters ----

TEST_F(VdRsEntityCurveTest, RadiusSetterRefitsBetweenTheSameTangents)
{
    for (const double r : {200.0, -200.0})
    {
        SCOPED_TRACE(r);
        VdRsEntityCurve curve = makeCurve(r, 0.9, 10.0, 20.0);
        const AcGePoint2d pi = curve.intersection(0);
        // A second argument of 0 keeps the tangent lines. PI and angle stay fixed and only the
        // tangent length changes, from 200 * tan(0.45) = 96.6 to 350 * tan(0.45) = 169.1, so the
        // start slides back from x = 10 to about -62.5.
        curve.setRadius(350.0 * (r > 0 ? 1 : -1), 0, 1);
        EXPECT_NEAR(curve.radius(), r > 0 ? 350.0 : -350.0, 1e-6);
        EXPECT_NEAR(curve.angle(), 0.9, 1e-9);
        expectPoint(curve.intersection(0), pi, 1e-6);
        EXPECT_NEAR(std::fabs(curve.tangent()), 350.0 * std::tan(0.45), 1e-6);
        // The start still lies on the line from the PI back along +X.
        EXPECT_NEAR(curve.startPoint(0).y, 20.0, 1e-6);
    }
}

TEST_F(VdRsEntityCurveTest, ValueSettersGiveBackTheirValue)
{
    // Each row pairs a setter with its getter. All values are positive, so the clockwise curve
    // keeps its sense, and each setter has to solve for the radius at the fixed angle 0.7: a
    // length of 95 means R = 95 / 0.7 = 135.7, a tangent of 60 means R = 60 / tan(0.35) = 164.4.
    struct Case
    {
        const char* name;
        std::function<void(VdRsEntityCurve&, double)> set;
        std::function<double(const VdRsEntityCurve&)> get;
        double value;
    } cases[] = {
        {"degree", [](VdRsEntityCurve& c, double v) { c.setDegree(v); }, [](const VdRsEntityCurve& c) { return c.degree(); }, 1.0 / 320.0},
        {"chord", [](VdRsEntityCurve& c, double v) { c.setChord(v); }, [](const VdRsEntityCurve& c) { return c.chord(); }, 140.0},
        {"bisectrix", [](VdRsEntityCurve& c, double v) { c.setBisectrix(v); }, [](const VdRsEntityCurve& c) { return c.bisectrix(); }, 12.0},
        {"middle ordinate", [](VdRsEntityCurve& c, double v) { c.setMiddleOrdinate(v); }, [](const VdRsEntityCurve& c) { return c.middleOrdinate(); }, 3.5},
        {"length", [](VdRsEntityCurve& c, double v) { c.setLength(v); }, [](const VdRsEntityCurve& c) { return c.length(0); }, 95.0},
        {"tangent", [](VdRsEntityCurve& c, double v) { c.setTangent(v); }, [](const VdRsEntityCurve& c) { return c.tangent(); }, 60.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VdRsEntityCurve curve = makeCurve(200.0, 0.7);
        const AcGePoint2d pi = curve.intersection(0);
        c.set(curve, c.value);
        // The tolerance grows with values above 1 and stays at 1e-6 below that: 1.4e-4 for the
        // chord of 140, 1e-6 for the degree of 0.003125.
        EXPECT_NEAR(c.get(curve), c.value, 1e-6 * std::max(1.0, std::fabs(c.value)));
        EXPECT_NEAR(curve.angle(), 0.7, 1e-8);
        EXPECT_EQ(curve.isClockWise(), 1);
        expectPoint(curve.intersection(0), pi, 1e-6);
    }
}

TEST_F(VdRsEntityCurveTest, SignOfTheValueDecidesTheSense)
{
    VdRsEntityCurve left = makeCurve(-200.0, 0.7);
    // A positive length given to a left-turning curve turns it right. length() reports the same
    // positive number for both senses, so only the flag shows the change.
    left.setLength(150.0);
    EXPECT_EQ(left.isClockWise(), 1);
    EXPECT_NEAR(left.length(0), 150.0, 1e-6);

    // The middle ordinate is unsigned and keeps the sense.
    VdRsEntityCurve stays = makeCurve(-200.0, 0.7);
    stays.setMiddleOrdinate(2.0);
    EXPECT_EQ(stays.isClockWise(), 0);
    EXPECT_NEAR(stays.middleOrdinate(), 2.0, 1e-6);

    // Keeping the centre: same centre and angles, new radius, sense by the sign.
    VdRsEntityCurve kept = makeCurve(100.0, 0.5);
    const AcGePoint2d centre = kept.centerPoint();
    // A second argument of 1 keeps the centre instead of the tangent lines, so the ends move onto
    // the new circle and the PI moves with them.
    kept.setRadius(-40.0, 1, 1);
    expectPoint(kept.centerPoint(), centre);
    EXPECT_NEAR(std::fabs(kept.radius()), 40.0, 1e-9);
    EXPECT_LT(kept.radius(), 0.0);
    // Reversing the sense between unchanged start and end rays would sweep 2*pi - 0.5 = 5.78; this
    // check rules that out.
    EXPECT_NEAR(kept.angle(), 0.5, 1e-9);
}

TEST_F(VdRsEntityCurveTest, DegenerateValuesLeaveTheCurveUnchanged)
{
    // Each edit asks for a curve that does not exist. On a curve with no central angle, solving
    // length, chord, bisectrix or middle ordinate for the radius would divide by zero, so the
    // setter has to refuse before it stores anything.
    struct Case
    {
        const char* name;
        std::function<void(VdRsEntityCurve&)> edit;
        bool noAngle; // applied to a curve of no central angle
    } cases[] = {
        {"zero radius, tangents kept", [](VdRsEntityCurve& c) { c.setRadius(0.0, 0, 1); }, false},
        {"zero radius, centre kept", [](VdRsEntityCurve& c) { c.setRadius(0.0, 1, 1); }, false},
        {"zero radius by angles", [](VdRsEntityCurve& c) { c.set(AcGePoint2d(1, 1), 0.0, 0.0, 1.0, 0); }, false},
        {"zero degree", [](VdRsEntityCurve& c) { c.setDegree(0.0); }, false},
        {"zero length", [](VdRsEntityCurve& c) { c.setLength(0.0); }, false},
        {"negative length at an anchor", [](VdRsEntityCurve& c) { c.setLength(-5.0, 0); }, false},
        {"length with no angle", [](VdRsEntityCurve& c) { c.setLength(50.0); }, true},
        {"chord with no angle", [](VdRsEntityCurve& c) { c.setChord(50.0); }, true},
        {"bisectrix with no angle", [](VdRsEntityCurve& c) { c.setBisectrix(5.0); }, true},
        {"middle ordinate with no angle", [](VdRsEntityCurve& c) { c.setMiddleOrdinate(5.0); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Start and end coincide, and the counter-clockwise flag 0 makes that an empty arc. With
        // flag 1 the same points would describe the whole circle.
        VdRsEntityCurve curve = c.noAngle ? VdRsEntityCurve(AcGePoint2d(0, 0), AcGePoint2d(0, -50), AcGePoint2d(0, 0), 0)
                                          : makeCurve(120.0, 0.6);
        const CurveState before = stateOf(curve);
        c.edit(curve);
        expectSameState(curve, before);
        EXPECT_TRUE(std::isfinite(curve.centerPoint().x) && std::isfinite(curve.startPoint(0).x));
    }
}

TEST_F(VdRsEntityCurveTest, LengthAtAnAnchorMovesEndsAlongTheCircle)
{
    for (const double r : {80.0, -80.0})
        for (const int anchor : {0, 1, 2})
        {
            SCOPED_TRACE(testing::Message() << "r=" << r << " anchor=" << anchor);
            VdRsEntityCurve curve = makeCurve(r, 1.0, 5.0, 5.0);
            // Number and block flag are set before the edit so that the checks at the end show the
            // setter leaves the attributes other than geometry alone.
            curve.setNumber(7);
            curve.setBlockRadius(0);
            const AcGePoint2d start = curve.startPoint(0), end = curve.endPoint(0);
            const AcGePoint2d middle = curve.pointLocation(curve.length(0) / 2, 0);
            const AcGePoint2d centre = curve.centerPoint();
            // With an anchor the arc is lengthened on its own circle and not refitted between
            // tangents: 0 holds the start, 1 the middle, 2 the end. Going from 80 to 120 at radius
            // 80 opens the angle from 1.0 to 1.5, and at anchor 1 each end moves by 20.
            curve.setLength(120.0, anchor);
            EXPECT_NEAR(curve.length(0), 120.0, 1e-8);
            EXPECT_NEAR(curve.radius(), r, 1e-9);
            // The centre is compared exactly, because this form has no reason to recompute it.
            expectPoint(curve.centerPoint(), centre, 0.0);
            if (anchor == 0)
                expectPoint(curve.startPoint(0), start, 1e-9);
            else if (anchor == 2)
                expectPoint(curve.endPoint(0), end, 1e-9);
            else
                expectPoint(curve.pointLocation(60.0, 0), middle, 1e-9);
            EXPECT_EQ(curve.number(), 7);
            EXPECT_EQ(curve.blockRadius(), 0);
        }

    // Past the full circle: a clockwise curve becomes the whole circle; a counter-clockwise one,
    // whose coinciding ends would mean no arc at all, is left as it was.
    VdRsEntityCurve cw = makeCurve(10.0, 1.0);
    // The circumference is 2 * pi * 10 = 62.83, so a length of 1000 is cut to one full turn and
    // not wound several times.
    cw.setLength(1000.0, 0);
    EXPECT_NEAR(cw.length(0), 2 * kPi * 10.0, 1e-9);
    VdRsEntityCurve ccw = makeCurve(-10.0, 1.0);
    ccw.setLength(1000.0, 0);
    EXPECT_NEAR(ccw.length(0), 10.0, 1e-9);
}

TEST_F(VdRsEntityCurveTest, FlipReversesTravelAndTwiceRestores)
{
    VdRsEntityCurve curve = makeCurve(75.0, 1.3, 2.0, 3.0);
    const CurveState before = stateOf(curve);
    const double L = curve.length(0);
    // Ends and sense must change together. Swapping the ends alone would leave the other part of
    // the circle, 75 * (2*pi - 1.3) = 373.7 long instead of 97.5.
    curve.flip();
    // The tolerance is zero because the stored points only change places; nothing is recalculated.
    expectPoint(curve.startPoint(0), before.end, 0.0);
    expectPoint(curve.endPoint(0), before.start, 0.0);
    EXPECT_NEAR(curve.radius(), -75.0, 1e-9);
    EXPECT_NEAR(curve.length(0), L, 1e-9);
    curve.flip();
    expectSameState(curve, before);
}

TEST_F(VdRsEntityCurveTest, MoveAndRotateCarryTheWholeArc)
{
    VdRsEntityCurve curve = makeCurve(50.0, 1.0);
    const double L = curve.length(0);
    curve.move(AcGeVector2d(10, -4));
    expectPoint(curve.startPoint(0), AcGePoint2d(10, -4));
    // The rotation is about the moved start, which therefore stays put. The centre, 50 below it at
    // (10, -54), swings a quarter turn to 50 on its right, (60, -4).
    curve.rotateBy(kPi / 2, AcGePoint2d(10, -4));
    EXPECT_NEAR(curve.startDirection(0), kPi / 2, 1e-9);
    EXPECT_NEAR(curve.radius(), 50.0, 1e-9);
    EXPECT_NEAR(curve.length(0), L, 1e-9);
    expectPoint(curve.centerPoint(), AcGePoint2d(60, -4), 1e-9);
}

// ---- Construction from other geometry ----

TEST_F(VdRsEntityCurveTest, BuildsFromArcsInTheirOwnSense)
{
    // The arguments are start, centre, end and sense. Clockwise from (10, 0) to (0, 10) is the
    // three-quarter arc, hence the length of 1.5 * pi * 10 below.
    const VdDbArc cwArc(AcGePoint3d(10, 0, 0), AcGePoint3d(0, 0, 0), AcGePoint3d(0, 10, 0), 1);
    const VdRsEntityCurve fromCw(&cwArc);
    expectPoint(fromCw.startPoint(0), AcGePoint2d(10, 0), 1e-9);
    expectPoint(fromCw.endPoint(0), AcGePoint2d(0, 10), 1e-9);
    EXPECT_EQ(fromCw.isClockWise(), 1);
    EXPECT_NEAR(fromCw.length(0), 1.5 * kPi * 10, 1e-9);

    VdRsEntityCurve viaSet;
    // The cast selects the overload for any entity, which has to find out at run time whether it
    // was given an arc. It returns 1 when it took the geometry.
    EXPECT_EQ(viaSet.set(static_cast<const AcDbEntity*>(&cwArc)), 1);
    EXPECT_NEAR(viaSet.length(0), fromCw.length(0), 1e-9);

    // AcDbArc has no sense of its own and runs counter-clockwise from start to end angle, so the
    // curve built from it gets flag 0.
    AcDbArc hostArc(AcGePoint3d(1, 1, 0), 5.0, 0.0, kPi / 2);
    const VdRsEntityCurve fromHost(&hostArc);
    EXPECT_EQ(fromHost.isClockWise(), 0);
    expectPoint(fromHost.startPoint(0), AcGePoint2d(6, 1), 1e-9);
    expectPoint(fromHost.endPoint(0), AcGePoint2d(1, 6), 1e-9);

    // Without a sense flag the middle argument is a point on the arc and not the centre. Passing
    // through (0, -10) on the way from (10, 0) to (-10, 0) makes the travel clockwise.
    const VdRsEntityCurve through(AcGePoint2d(10, 0), AcGePoint2d(0, -10), AcGePoint2d(-10, 0));
    EXPECT_EQ(through.isClockWise(), 1);
    expectPoint(through.centerPoint(), AcGePoint2d(0, 0), 1e-9);

    // The drawing entity of a counter-clockwise curve.
    const VdRsEntityCurve ccw(AcGePoint2d(0, 0), 10.0, 0.0, kPi / 2, 0);
    // The caller owns the entity returned; it belongs to no database here, so the unique_ptr frees
    // it.
    std::unique_ptr<AcDbEntity> entity(ccw.acadEntity());
    // The class is checked before the static_cast below, which would not notice a wrong type
    // itself.
    ASSERT_TRUE(entity && entity->isKindOf(VdDbArc::desc()));
    const VdDbArc* arc = static_cast<const VdDbArc*>(entity.get());
    EXPECT_EQ(arc->isClockWise(), 0);
    EXPECT_NEAR(arc->startPoint().x, 10.0, 1e-12);
    EXPECT_NEAR(arc->endPoint().y, 10.0, 1e-12);
    EXPECT_EQ(arc->startPoint().z, 0.0);

    // Anything else is not taken.
    VdRsEntityCurve untouched = makeCurve(30.0, 0.4);
    const CurveState before = stateOf(untouched);
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    // A line is refused with 0, and the curve must keep its old geometry exactly.
    EXPECT_EQ(untouched.set(static_cast<const AcDbEntity*>(&line)), 0);
    expectSameState(untouched, before);
}

TEST_F(VdRsEntityCurveTest, DrawsOneArcThroughItsMiddle)
{
    for (const double r : {40.0, -40.0})
    {
        SCOPED_TRACE(r);
        const VdRsEntityCurve curve = makeCurve(r, 2.0, 7.0, 8.0);
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        curve.draw(&context.worldDraw());
        // One arc primitive is expected, not a chain of short segments, so the display decides how
        // finely to show it.
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].kind, vdhost::GiPrimitive::kArc);
        EXPECT_NEAR(list[0].radius, 40.0, 1e-9);
        // The sign of the sweep is left open. Its size is not: 2*pi - 2 = 4.28 would mean that the
        // other part of the circle was drawn.
        EXPECT_NEAR(std::fabs(list[0].sweep), 2.0, 1e-9);
        EXPECT_NEAR(list[0].center.x, curve.centerPoint().x, 1e-9);
        EXPECT_NEAR(list[0].center.y, curve.centerPoint().y, 1e-9);
        EXPECT_EQ(list[0].center.z, 0.0);
    }
}

// ---- Splitting ----

TEST_F(VdRsEntityCurveTest, SplitsAtAPointIntoPiecesThatMeetThere)
{
    VdRsEntityCurve curve = makeCurve(-60.0, 1.5);
    curve.setNumber(4);
    curve.setBlockAngle(0);
    const AcGePoint2d at = curve.pointLocation(30.0, 0);
    VdRsEntity* first = nullptr;
    VdRsEntity* second = nullptr;
    // Both pieces come back as new objects owned by the caller, so they go straight into
    // unique_ptrs before any assertion can leave the test.
    EXPECT_EQ(curve.getObjectSplitCurves(at, first, second), 1);
    std::unique_ptr<VdRsEntity> a(first), b(second);
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(a->length(0), 30.0, 1e-8);
    // The curve is 60 * 1.5 = 90 long, so the pieces measure 30 and 60. The source curve itself is
    // not changed by the split.
    EXPECT_NEAR(b->length(0), curve.length(0) - 30.0, 1e-8);
    expectPoint(a->endPoint(0), at, 1e-9);
    expectPoint(b->startPoint(0), at, 1e-9);
    // Number and block flags are copied to the pieces; one attribute is checked on each.
    EXPECT_EQ(a->number(), 4);
    EXPECT_EQ(b->asCurve()->blockAngle(), 0);
    EXPECT_NEAR(b->asCurve()->radius(), -60.0, 1e-9);

    VdRsEntity* whole = nullptr;
    VdRsEntity* none = nullptr;
    // A split at the start leaves nothing before it: the first pointer stays null and the second
    // receives a copy of the whole curve. Callers must therefore test both pointers.
    EXPECT_EQ(curve.getObjectSplitCurves(curve.startPoint(0), none, whole), 1);
    std::unique_ptr<VdRsEntity> w(whole);
    EXPECT_EQ(none, nullptr);
    ASSERT_TRUE(w);
    EXPECT_NEAR(w->length(0), curve.length(0), 1e-12);

    VdRsEntityCurve left, right;
    // This form needs no point: it halves the curve and fills objects the caller supplies, so
    // nothing has to be freed.
    curve.split(left, right);
    EXPECT_NEAR(left.length(0), curve.length(0) / 2, 1e-8);
    EXPECT_NEAR(right.length(0), curve.length(0) / 2, 1e-8);
    // Both halves must hold the same joint to the last bit, so no gap can open between them.
    expectPoint(left.endPoint(0), right.startPoint(0), 0.0);
}

// ---- Full-length convention ----

// tangent (-50, 0)-(0, 0), spiral of length 40 from the straight to radius 100 turning right,
// curve of radius 100 turning right through 0.5, spiral of length 40 back to the straight,
// tangent.
struct Chain
{
    // The pointers below refer to entities handed to this plan through append. Chain never frees
    // them, and they are null until buildChain has run.
    VdRsAlignmentPlan plan;
    VdRsEntityTangent* in = nullptr;
    VdRsEntitySpiral* entry = nullptr;
    VdRsEntityCurve* curve = nullptr;
    VdRsEntitySpiral* exit = nullptr;
};

// Each element starts from the end point and direction read back from the one before, so the chain
// joins without gaps or kinks. The function returns void because the ASSERT macros leave by a
// plain return; that ends only this helper, not the calling test.
void buildChain(Chain& chain)
{
    chain.in = new VdRsEntityTangent(AcGePoint2d(-50, 0), AcGePoint2d(0, 0));
    ASSERT_EQ(chain.plan.append(chain.in), 1);
    // The arguments run start, start radius, start direction, end radius, length. A radius of 1e20
    // stands for the straight, and the positive 100 turns right.
    chain.entry = new VdRsEntitySpiral(AcGePoint2d(0, 0), 1e20, 0.0, 100.0, 40.0, 0.0);
    ASSERT_EQ(chain.plan.append(chain.entry), 1);
    const AcGePoint2d s = chain.entry->endPoint(0);
    const double dir = chain.entry->endDirection(0);
    // The unit vector to the right of a heading dir is (sin dir, -cos dir), so the centre lies 100
    // that way. For dir = 0 it would be straight below the start.
    const AcGePoint2d centre(s.x + 100 * std::sin(dir), s.y - 100 * std::cos(dir));
    AcGePoint2d e = s;
    // rotateBy changes the point in place, hence the copy of s. The negative angle turns it
    // clockwise by 0.5, matching the sense flag passed next.
    e.rotateBy(-0.5, centre);
    chain.curve = new VdRsEntityCurve(s, centre, e, 1);
    ASSERT_EQ(chain.plan.append(chain.curve), 1);
    const double dirOut = chain.curve->endDirection(0);
    chain.exit = new VdRsEntitySpiral(e, 100.0, dirOut, 1e20, 40.0, 0.0);
    ASSERT_EQ(chain.plan.append(chain.exit), 1);
    const AcGePoint2d tail = chain.exit->endPoint(0);
    const double dirTail = chain.exit->endDirection(0);
    ASSERT_EQ(chain.plan.append(new VdRsEntityTangent(tail, tail + AcGeVector2d(std::cos(dirTail), std::sin(dirTail)) * 30)), 1);
}

TEST_F(VdRsEntityCurveTest, FullLengthTakesHalfOrWholeOfTheAdjacentSpirals)
{
    Chain chain;
    buildChain(chain);
    const VdRsEntityCurve& c = *chain.curve;
    // Argument 0 asks for the stored geometry and argument 1 for the full-length view. The stored
    // values are read once here and stay the reference while the plan's switches change.
    const double arc = c.length(0);
    const VdGeSpiral entry = chain.entry->spiral();
    const VdGeSpiral exit = chain.exit->spiral();

    // Convention off: as stored.
    EXPECT_NEAR(c.length(1), arc, 1e-12);
    expectPoint(c.startPoint(1), c.startPoint(0), 0.0);

    chain.plan.setUseFullLength(1);
    // The arc is 100 * 0.5 = 50 long and takes half of each 40-long spiral: 50 + 20 + 20 = 90.
    EXPECT_NEAR(c.length(1), arc + 20.0 + 20.0, 1e-9);
    expectPoint(c.startPoint(1), entry.evalPoint(0.5), 1e-9);
    expectPoint(c.endPoint(1), exit.evalPoint(0.5), 1e-9);
    EXPECT_NEAR(c.startDirection(1), entry.tangent(0.5).angle(), 1e-9);
    EXPECT_NEAR(c.endDirection(1), exit.tangent(0.5).angle(), 1e-9);
    // The spirals split and give their length away; the tangents take the other halves.
    EXPECT_EQ(chain.entry->length(1), 0.0);
    expectPoint(chain.entry->startPoint(1), entry.evalPoint(0.5), 1e-9);
    expectPoint(chain.entry->endPoint(1), entry.evalPoint(0.5), 1e-9);
    expectPoint(chain.in->endPoint(1), entry.evalPoint(0.5), 1e-9);

    // This switch is set on top of the first, which stays on. The curve now takes both spirals
    // whole: 50 + 40 + 40 = 130, from the start of the entry spiral to the end of the exit spiral.
    chain.plan.setUseFullLengthExcludeLast(1);
    EXPECT_NEAR(c.length(1), arc + 40.0 + 40.0, 1e-9);
    expectPoint(c.startPoint(1), AcGePoint2d(0, 0), 1e-9);
    expectPoint(c.endPoint(1), exit.evalPoint(1.0), 1e-9);
    EXPECT_NEAR(c.startDirection(1), chain.entry->startDirection(0), 1e-12);
    EXPECT_NEAR(c.endDirection(1), chain.exit->endDirection(0), 1e-12);
    // Included spirals keep their ends but have no length of their own.
    EXPECT_EQ(chain.entry->length(1), 0.0);
    expectPoint(chain.entry->startPoint(1), AcGePoint2d(0, 0), 1e-9);
    // The tangent lines pass through the stored ends, along the full-length directions.
    const AcGePoint2d pi = c.intersection(1);
    const AcGeVector2d along = pi - c.startPoint(0);
    // The full-length start direction is 0, the heading of the entry spiral at the origin, so the
    // line drawn through the stored start is horizontal.
    EXPECT_NEAR(along.y, 0.0, 1e-9);
    // The full-length deflection is the sum of all three turns: entry spiral, arc and exit spiral.
    EXPECT_NEAR(c.angleChange(1), chain.entry->angle() + 0.5 + chain.exit->angle(), 1e-9);
}

TEST_F(VdRsEntityCurveTest, StationsComeFromThePlan)
{
    VdRsEntityCurve free = makeCurve(100.0, 0.5);
    // A curve outside a plan has nothing to count its station from, so it answers with the
    // undefined marker and not with 0.
    EXPECT_EQ(free.startStation(0), -1e20);
    EXPECT_EQ(free.endStation(0), -1e20);
    Chain chain;
    buildChain(chain);
    // The tangent of 50 and the spiral of 40 lie before the curve, which then adds its own 50.
    EXPECT_NEAR(chain.curve->startStation(0), 50.0 + 40.0, 1e-6);
    EXPECT_NEAR(chain.curve->endStation(0), 90.0 + 50.0, 1e-6);
}

TEST_F(VdRsEntityCurveTest, PlanWithCurvesAndSpiralsReadsBackEveryKind)
{
    Chain chain;
    buildChain(chain);
    chain.curve->setBlockAngle(0);
    chain.entry->setAddToPrevPI(0);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(chain.plan.dwgOutFields(&filer), Acad::eOk);
    // Writing leaves the position at the end of the stream, so it has to go back to the beginning
    // before reading.
    filer.rewind();
    VdRsAlignmentPlan read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    ASSERT_EQ(read.count(), chain.plan.count());
    // The reader has to create the right class for each entry from the stream alone, in the order
    // in which the entries were appended.
    const VdSt::EntityType kinds[] = {VdSt::kTangent, VdSt::kSpiral, VdSt::kCurve, VdSt::kSpiral, VdSt::kTangent};
    for (int i = 0; i < read.count(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.at(i)->type(), kinds[i]);
        EXPECT_NEAR(read.at(i)->length(0), chain.plan.at(i)->length(0), 1e-9);
        expectPoint(read.at(i)->endPoint(0), chain.plan.at(i)->endPoint(0), 1e-9);
    }
    ASSERT_NE(read.at(2)->asCurve(), nullptr);
    EXPECT_EQ(read.at(2)->asCurve()->blockAngle(), 0);
    EXPECT_NEAR(read.at(2)->asCurve()->radius(), 100.0, 1e-9);
    ASSERT_NE(read.at(1)->asSpiral(), nullptr);
    EXPECT_EQ(read.at(1)->asSpiral()->addToPrevPI(), 0);
    EXPECT_NEAR(read.endStation(), chain.plan.endStation(), 1e-9);
}

// ---- Filing ----

TEST_F(VdRsEntityCurveTest, FilesThroughTheDwgFilerAndReadsOlderVersions)
{
    VdRsEntityCurve source = makeCurve(-42.0, 0.8, 3.0, 4.0);
    source.setNumber(12);
    // The flags are given unequal values so that a reader taking neighbouring flags in the wrong
    // order would be noticed.
    source.setBlockLength(0);
    source.setBlockRadius(1);
    source.setBlockAngle(0);
    source.setAddToPrevPI(0);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdRsEntityCurve copy;
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    // The reader must use up exactly what was written. In a plan the entities follow each other in
    // one stream, so a single value too many or too few would shift everything after it.
    EXPECT_TRUE(filer.atEnd());
    expectSameState(copy, stateOf(source));
    EXPECT_EQ(copy.number(), 12);
    EXPECT_EQ(copy.blockLength(), 0);
    EXPECT_EQ(copy.blockRadius(), 1);
    EXPECT_EQ(copy.blockAngle(), 0);
    EXPECT_EQ(copy.addToPrevPI(), 0);

    // Hand-written streams of the versions before and after this one.
    auto stream = [](vdhost::DwgMemoryFiler& f, Adesk::UInt32 version) {
        // The stream carries no field names, so the order of these writes is the format. The
        // points are centre, start and end: (0, 0), (10, 0) and (0, 10), a quarter circle of
        // radius 10.
        f.writeUInt32(1);
        f.writeInt32(5);
        f.writeUInt32(version);
        f.writePoint2d(AcGePoint2d(0, 0));
        f.writePoint2d(AcGePoint2d(10, 0));
        f.writePoint2d(AcGePoint2d(0, 10));
        f.writeBoolean(false);
        f.writeBoolean(false);
        f.writeBoolean(false);
        f.writeBoolean(false);
        // Version 2 added one flag at the end, so a version 1 stream stops before it and a reader
        // must not ask for it.
        if (version >= 2)
            f.writeBoolean(false);
        f.rewind();
    };
    vdhost::DwgMemoryFiler v1;
    stream(v1, 1);
    VdRsEntityCurve old;
    // Set to 0 beforehand so that the 1 found afterwards must come from the reader, which fills in
    // the value for the flag that version 1 lacks.
    old.setAddToPrevPI(0);
    ASSERT_EQ(old.dwgInFields(&v1), Acad::eOk);
    EXPECT_EQ(old.addToPrevPI(), 1);
    EXPECT_EQ(old.blockLength(), 0);
    EXPECT_NEAR(old.length(0), 5 * kPi, 1e-9);

    vdhost::DwgMemoryFiler v3;
    stream(v3, 3);
    VdRsEntityCurve newer = makeCurve(9.0, 0.2);
    const CurveState before = stateOf(newer);
    // A version newer than the class knows is answered with eMakeMeProxy, and it has to be
    // recognised before any member is overwritten.
    EXPECT_EQ(newer.dwgInFields(&v3), Acad::eMakeMeProxy);
    expectSameState(newer, before);

    // A stream cut short fails and leaves the curve as it was.
    vdhost::DwgMemoryFiler cut;
    ASSERT_EQ(source.dwgOutFields(&cut), Acad::eOk);
    std::vector<std::uint8_t> bytes = cut.bytes();
    // Only the tail is cut, so the header and the first fields still read well. The reader must
    // hold what it has read aside and store it only once the whole record is in.
    bytes.resize(bytes.size() - 12);
    cut.setBytes(bytes);
    VdRsEntityCurve target = makeCurve(9.0, 0.2);
    // Only the failure is fixed here, not the particular error code.
    EXPECT_NE(target.dwgInFields(&cut), Acad::eOk);
    // The snapshot was taken from another curve, but both come from makeCurve(9.0, 0.2), so an
    // exact comparison still holds.
    expectSameState(target, before);
}

} // namespace
} // namespace vdRsEntityCurveTest
