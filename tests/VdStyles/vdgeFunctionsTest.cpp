// The plane-geometry helpers against hand computations: bulges, the foot on an arc (also on arcs
// over the angle 0), closest points, azimuths and bearings, grades, interpolation, clipping and
// the conversions between point arrays and polylines.

#include "vdgeFunctions.h"

#include "db/AcDb3dPolyline.h"
#include "ge/AcGeContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vdgeFunctionsTest
{
namespace
{
constexpr double kPi = 3.141592653589793;

// Each test runs with the global point tolerance at 1e-8. The earlier value is kept in the fixture
// and restored in TearDown, so the order of the tests does not matter.
class VdgeFunctionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedTolerance = AcGeContext::gTol.equalPoint();
        AcGeContext::gTol.setEqualPoint(1e-8);
    }
    void TearDown() override { AcGeContext::gTol.setEqualPoint(m_savedTolerance); }

private:
    double m_savedTolerance = 0.0;
};

// The circle is centred on the origin and the angle is in degrees, counter-clockwise from the X
// axis. Negative angles work as they stand, so -60 gives a point below the axis.
AcGePoint2d onCircle(double radius, double degrees)
{
    return AcGePoint2d(radius * std::cos(degrees * kPi / 180), radius * std::sin(degrees * kPi / 180));
}

TEST_F(VdgeFunctionsTest, BulgesOfArcsAndRadii)
{
    // tan(sweep / 4) with sweep = 2·asin(c / 2R) for the minor arc and 2π less that for the major.
    const struct
    {
        // The sign of the radius chooses the arc: positive takes the minor one, negative the major
        // one. With chord 2 and radius 2 the minor sweep is 2·asin(0.5) = 60°, giving tan(15°),
        // and radius -2 leaves 300°, giving tan(75°). A chord that is zero or longer than the
        // diameter yields 0.
        double chord;
        double radius;
        double bulge;
    } rows[] = {
        {2, 1, 1},                   // a half circle
        {2, 0.5, 0},                 // the chord is longer than the diameter
        {0, 1, 0},                   // no chord
        {2, 2, std::tan(kPi / 12)},  // sweep 60°
        {2, -2, std::tan(5 * kPi / 12)}, // sweep 300°
        {std::sqrt(2.0), 1, std::tan(kPi / 8)}, // a quarter circle
    };
    for (const auto& row : rows)
    {
        const AcGePoint2d start(3, 4);
        // The direction (0.6, 0.8) has length 1, so the distance between the points equals the
        // chord of the row. Chord 2 puts the end at (4.2, 5.6).
        const AcGePoint2d end(3 + row.chord * 0.6, 4 + row.chord * 0.8);
        EXPECT_NEAR(vdgeBulgeFromRadius(start, end, row.radius), row.bulge, 1e-12) << row.chord << " " << row.radius;
        // A magnitude: the sense of travel does not change it.
        EXPECT_NEAR(vdgeBulgeFromRadius(end, start, row.radius), row.bulge, 1e-12) << row.chord << " " << row.radius;
    }

    const AcGeCircArc2d counterClockwise(AcGePoint2d(1, 1), 2, 0, kPi / 2);
    EXPECT_NEAR(vdstBulgeAcGeCircArc2d(counterClockwise), std::tan(kPi / 8), 1e-12);
    const AcGeCircArc2d clockwise(onCircle(2, 90), onCircle(2, 45), onCircle(2, 0));
    // The negative bulge expected below holds only for a clockwise arc, so the test stops here if
    // the three points were not taken in the order 90°, 45°, 0°.
    ASSERT_TRUE(clockwise.isClockWise());
    EXPECT_NEAR(vdstBulgeAcGeCircArc2d(clockwise), -std::tan(kPi / 8), 1e-12);
}

TEST_F(VdgeFunctionsTest, FootOfThePerpendicularOnAnArc)
{
    const AcGeCircArc2d quarter(AcGePoint2d(0, 0), 2, 0, kPi / 2);
    // Over the angle 0, from -60° to +60°, built both ways round.
    const AcGeCircArc2d overZero(onCircle(2, -60), onCircle(2, 0), onCircle(2, 60));
    const AcGeCircArc2d overZeroClockwise(onCircle(2, 60), onCircle(2, 0), onCircle(2, -60));
    const struct
    {
        // The line from the centre through the point meets the circle twice, and either meeting
        // counts if it lies on the arc. For (-3, -3) the near one at 225° is off the quarter but
        // the opposite one at 45° is on it. For (3, -1) they lie at about -18° and 162°, both
        // outside 0° to 90°, so nothing is found. The centre itself gives no direction at all.
        const AcGeCircArc2d* arc;
        AcGePoint2d point;
        int found;
        AcGePoint2d foot;
    } rows[] = {
        {&quarter, AcGePoint2d(3, 3), 1, onCircle(2, 45)},
        {&quarter, AcGePoint2d(-3, -3), 1, onCircle(2, 45)}, // the far point lies on the arc
        {&quarter, AcGePoint2d(3, -1), 0, AcGePoint2d(-1e20, -1e20)},
        {&quarter, AcGePoint2d(0, 0), 0, AcGePoint2d(-1e20, -1e20)}, // the centre
        {&overZero, AcGePoint2d(5, 0), 1, AcGePoint2d(2, 0)},
        {&overZero, AcGePoint2d(1, -0.5), 1, onCircle(2, std::atan2(-0.5, 1) * 180 / kPi)},
        {&overZero, AcGePoint2d(-5, 0), 1, AcGePoint2d(2, 0)},
        {&overZero, AcGePoint2d(0, 5), 0, AcGePoint2d(-1e20, -1e20)},
        {&overZeroClockwise, AcGePoint2d(5, 1), 1, onCircle(2, std::atan2(1, 5) * 180 / kPi)},
        {&overZeroClockwise, AcGePoint2d(0, -5), 0, AcGePoint2d(-1e20, -1e20)},
    };
    for (const auto& row : rows)
    {
        // The start value (7, 7) matches no expected foot, so a call that left the point alone
        // would show up. On failure both coordinates must be set to -1e20.
        AcGePoint2d foot(7, 7);
        EXPECT_EQ(vdgeGetNormalPoint(*row.arc, row.point, foot), row.found) << row.point.x << " " << row.point.y;
        EXPECT_NEAR(foot.x, row.foot.x, 1e-9) << row.point.x << " " << row.point.y;
        EXPECT_NEAR(foot.y, row.foot.y, 1e-9) << row.point.x << " " << row.point.y;
    }
}

TEST_F(VdgeFunctionsTest, ClosestPointsOfAPolylineInPlan)
{
    AcGePoint2dArray vertices;
    vertices.append(AcGePoint2d(0, 0));
    vertices.append(AcGePoint2d(10, 0));
    vertices.append(AcGePoint2d(10, 10));
    const AcGePolyline2d polyline(vertices);
    const struct
    {
        AcGePoint3d point;
        AcGePoint3d closest;
    } rows[] = {
        {AcGePoint3d(5, 3, 7), AcGePoint3d(5, 0, 99)},
        {AcGePoint3d(12, 5, -3), AcGePoint3d(10, 5, 99)},
        {AcGePoint3d(-3, -1, 0), AcGePoint3d(0, 0, 99)}, // no extension before the start
    };
    for (const auto& row : rows)
    {
        // Only X and Y of the result are written. The 99 put in here must survive, whatever
        // elevation the searched point has.
        AcGePoint3d closest(0, 0, 99);
        ASSERT_EQ(vdgeGetClosestPoint(polyline, row.point, closest), 1);
        EXPECT_NEAR(closest.distanceTo(row.closest), 0.0, 1e-9) << row.point.x << " " << row.point.y;
    }
}

TEST_F(VdgeFunctionsTest, AzimuthsDirectionsAndBearings)
{
    // With the base at π/2 and the clockwise flag set, the azimuth is the base less the direction,
    // brought into one turn. Direction π gives π/2 - π = -π/2, which becomes 3π/2.
    EXPECT_NEAR(vdgeDirectionToAzimuth(kPi / 2, false, kPi / 2, true), 0.0, 1e-12);
    EXPECT_NEAR(vdgeDirectionToAzimuth(0, false, kPi / 2, true), kPi / 2, 1e-12);
    EXPECT_NEAR(vdgeDirectionToAzimuth(kPi, false, kPi / 2, true), 3 * kPi / 2, 1e-12);
    // Counter-clockwise from base 0 is the direction itself within one turn.
    EXPECT_NEAR(vdgeDirectionToAzimuth(-kPi / 2, false, 0, false), 3 * kPi / 2, 1e-12);
    // The directions already lie within one turn, so the way back must return the same number and
    // not one a full turn away. Direction 2.5 gives 1.5708 - 2.5 + 6.2832 = 5.3540, and the
    // reverse step leads to 2.5 again.
    for (const double direction : {0.1, 1.0, 2.5, 4.0, 6.0})
    {
        const double azimuth = vdgeDirectionToAzimuth(direction, false, kPi / 2, true);
        EXPECT_GE(azimuth, 0.0);
        EXPECT_LT(azimuth, 2 * kPi);
        EXPECT_NEAR(vdgeAzimuthToDirection(azimuth, false, kPi / 2, true), direction, 1e-12);
    }

    const struct
    {
        // The bearing angle is measured from the nearer end of the north-south axis, so it does
        // not pass a quarter turn: 3π/4 lies π - 3π/4 = π/4 from south. Azimuths outside one turn
        // are reduced first, which makes -π/4 the same as 7π/4.
        double azimuth;
        const wchar_t* quadrant;
        double angle;
    } rows[] = {
        {kPi / 6, L"СВ", kPi / 6},          {3 * kPi / 4, L"ЮВ", kPi / 4}, {7 * kPi / 6, L"ЮЗ", kPi / 6},
        {7 * kPi / 4, L"СЗ", kPi / 4},      {-kPi / 4, L"СЗ", kPi / 4},    {2 * kPi + kPi / 6, L"СВ", kPi / 6},
    };
    for (const auto& row : rows)
    {
        double angle = -1;
        CString quadrant;
        vdgeAzimuthToBearing(row.azimuth, angle, quadrant);
        EXPECT_EQ(quadrant, CString(row.quadrant)) << row.azimuth;
        EXPECT_NEAR(angle, row.angle, 1e-12) << row.azimuth;
    }
    double angle = -1;
    CString quadrant = L"?";
    // A NaN azimuth must leave both outputs as they were, so they start with values that no
    // bearing could produce.
    vdgeAzimuthToBearing(std::numeric_limits<double>::quiet_NaN(), angle, quadrant);
    EXPECT_EQ(angle, -1);
    EXPECT_EQ(quadrant, CString(L"?"));
}

TEST_F(VdgeFunctionsTest, GradesElevationsAndSearches)
{
    // The grade is the second argument less the third, divided by the size of the distance. The
    // sign of the distance is ignored: -10, 5 and 3 give 2 / 10 = 0.2. Zero distance gives 0
    // instead of a division by zero.
    EXPECT_EQ(vdgeElevationToGrade(0, 5, 3), 0.0);
    EXPECT_DOUBLE_EQ(vdgeElevationToGrade(-10, 5, 3), 0.2);
    EXPECT_DOUBLE_EQ(vdgeElevationToGrade(10, 3, 5), -0.2);
    EXPECT_EQ(vdgeGradeToElevation(0, 0.2, 3), 0.0);
    // The reverse also uses the size of the distance: 3 + 0.2 · 10 = 5.
    EXPECT_DOUBLE_EQ(vdgeGradeToElevation(-10, 0.2, 3), 5.0);

    EXPECT_DOUBLE_EQ(vdgeInterpolateElevation(AcGePoint3d(0, 0, 10), AcGePoint3d(10, 0, 20), AcGePoint2d(2.5, 0)),
                     12.5);
    // The point is off the line, and its plan distance from the first point counts, not its
    // projection. The distance is 5 out of 10, so the result is 15, where the projection at X = 3
    // would give 13.
    EXPECT_DOUBLE_EQ(vdgeInterpolateElevation(AcGePoint3d(0, 0, 10), AcGePoint3d(10, 0, 20), AcGePoint2d(3, 4)), 15);
    // Two points with the same plan position leave no length to divide by, and the answer is
    // -1e20.
    EXPECT_EQ(vdgeInterpolateElevation(AcGePoint3d(1, 1, 10), AcGePoint3d(1, 1, 20), AcGePoint2d(3, 4)), -1e20);

    AcGeTol tolerance;
    tolerance.setEqualPoint(1e-6);
    AcArray<double> values;
    EXPECT_EQ(vdgeFindDoubleInArray(values, 2.0, tolerance), -1);
    values.append(1.0);
    values.append(2.0000001);
    values.append(2.0);
    // The first value within the tolerance wins, even when a later one is exact. The entry at
    // index 1 differs by 1e-7, less than 1e-6, so it is returned before the exact 2.0 at index 2.
    EXPECT_EQ(vdgeFindDoubleInArray(values, 2.0, tolerance), 1);
    EXPECT_EQ(vdgeFindDoubleInArray(values, 3.0, tolerance), -1);

    const AcGeBoundBlock2d box(AcGePoint2d(0, 0), AcGePoint2d(10, 10));
    // A point on the edge of the box counts as inside.
    EXPECT_TRUE(vdstIsPointInside(box, AcGePoint2d(10, 5)));
    EXPECT_FALSE(vdstIsPointInside(box, AcGePoint2d(10.5, 5)));
    AcGePoint3d p1(-5, 5, 1);
    AcGePoint3d p2(15, 5, 2);
    // Both points are moved onto the box in plan only. Each keeps its own Z, 1 and 2, where
    // interpolation along the line would give 1.25 and 1.75.
    ASSERT_EQ(vdstClipLine(box, p1, p2), 1);
    EXPECT_NEAR(p1.distanceTo(AcGePoint3d(0, 5, 1)), 0.0, 1e-9);
    EXPECT_NEAR(p2.distanceTo(AcGePoint3d(10, 5, 2)), 0.0, 1e-9);
    AcGePoint3d q1(-5, 15, 1);
    AcGePoint3d q2(15, 15, 2);
    EXPECT_EQ(vdstClipLine(box, q1, q2), 0);

    // The last argument set to 1 makes the comparison ignore case.
    EXPECT_EQ(isStringEqual(L"Abc", L"aBC", 1), 1);
    EXPECT_EQ(isStringEqual(L"Abc", L"aBC", 0), 0);
    EXPECT_EQ(isStringEqual(L"Abc", L"Abc", 0), 1);
}

TEST_F(VdgeFunctionsTest, PointArraysAndPolylinesConvertBothWays)
{
    AcArray<AcGePoint2d> plan;
    plan.append(AcGePoint2d(1, 2));
    plan.append(AcGePoint2d(3, 4));
    plan.append(AcGePoint2d(-5, 6));
    // Going to three dimensions adds Z = 0, so the way back to the plan loses nothing.
    const AcArray<AcGePoint3d> lifted = asPoint3dArray2d(plan);
    ASSERT_EQ(lifted.length(), 3);
    EXPECT_EQ(lifted[2], AcGePoint3d(-5, 6, 0));
    EXPECT_EQ(asPoint2dArray3d(lifted), plan);

    const AcGePolyline3d polyline3d = asPolyline3d(AcGePolyline2d(plan));
    ASSERT_EQ(polyline3d.numFitPoints(), 3);
    EXPECT_EQ(polyline3d.fitPointAt(1), AcGePoint3d(3, 4, 0));
    EXPECT_EQ(asPoint3dArrayGe(polyline3d), lifted);
    EXPECT_EQ(asPoint2dArrayGe(asPolyline2d(polyline3d)), plan);

    AcGePoint3dArray vertices;
    vertices.append(AcGePoint3d(1, 2, 3));
    vertices.append(AcGePoint3d(4, 5, 6));
    // The polyline belongs to no database, so its vertices must be readable without opening
    // objects by their ids.
    AcDb3dPolyline outside(AcDb::k3dSimplePoly, vertices);
    EXPECT_EQ(asPoint3dArrayDb(outside), AcArray<AcGePoint3d>(vertices));
}
} // namespace
} // namespace vdgeFunctionsTest
