// The transition-spiral plan element: clothoid quantities against the series expansion of the
// Fresnel integrals, points and station/offset pairs against the clothoid geometry, the
// large-coordinate end point, reversal, the setters' refusals and access checks, the
// full-length convention, drawing, and the filing ladder.

#include "StoreTestSupport.h"

#include "VdRsAlignmentPlan.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"

#include "VdDbSpiral.h"
#include "VdGeSpiral.h"

#include "AbortRecorder.h"

#include "db/AcDbXrecord.h"
#include "db/DwgMemoryFiler.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace vdRsEntitySpiralTest
{
namespace
{
constexpr double kPi = 3.14159265358979323846;

class VdRsEntitySpiralTest : public vdStoreTest::StoreTest
{
};

// The tolerance holds for x and y separately, not for the distance between the points, so a
// failure names the axis that is off.
void expectPoint(const AcGePoint2d& actual, const AcGePoint2d& expected, double tol = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

// The comparison is exact because -1e20 in both coordinates is a marker for "no such point", not a
// computed value; a tolerance would have no meaning at that size.
bool isUndefined(const AcGePoint2d& p)
{
    return p.x == -1e20 && p.y == -1e20;
}

// The clothoid from a straight to radius R over length L in its own frame (x along the start
// tangent, y towards the turn), by the series of the Fresnel integrals.
struct ClothoidSeries
{
    // theta is the total turn in radians; x and y are the end point in the spiral's own frame. The
    // struct never sees the element under test, so it serves as an independent reference.
    double theta, x, y;
    ClothoidSeries(double R, double L)
    {
        // Curvature rises evenly from 0 to 1/R, so the turn is its mean value times the length. R
        // = 250 and L = 80 give 80 / 500 = 0.16.
        theta = L / (2 * R);
        const double t2 = theta * theta;
        // Five terms are enough for the angles used here. At the largest one, theta = 0.6, the
        // first term left out is about 8e-11 of the length, far below the 1e-6 the points are
        // compared with. For R = 250, L = 80 the series gives x of about 79.795 and y of about
        // 4.259.
        x = L * (1 - t2 / 10 + t2 * t2 / 216 - t2 * t2 * t2 / 9360 + t2 * t2 * t2 * t2 / 685440);
        y = L * theta * (1.0 / 3 - t2 / 42 + t2 * t2 / 1320 - t2 * t2 * t2 / 75600 + t2 * t2 * t2 * t2 / 6894720);
    }
    // Shift of the circle and the tangent distances to the spiral's PI.
    double shift(double R) const { return y - R * (1 - std::cos(theta)); }
    // The end tangent is followed back to the x axis: it drops by y over a run of y / tan(theta).
    // Both tangent distances divide by a function of theta, so they need a spiral that really
    // turns.
    double longTangent() const { return x - y / std::tan(theta); }
    double shortTangent() const { return y / std::sin(theta); }
};

// A copy by value of the six quantities that define a spiral, taken before an edit so that the
// element can be compared with its earlier self afterwards.
struct SpiralState
{
    AcGePoint2d base;
    double startAngle, startRadius, endRadius, baseLength, offset;
};

SpiralState stateOf(const VdRsEntitySpiral& s)
{
    return {s.basePoint(), s.startAngle(), s.startRadius(), s.endRadius(), s.baseLength(), s.offset()};
}

// The default tolerance of 0 asks for identical values, which is what a refused edit or a failed
// read must leave behind. With a small tolerance a radius of 1e20 must still match exactly, since
// neighbouring doubles at that size are 16384 apart.
void expectSameState(const VdRsEntitySpiral& s, const SpiralState& e, double tol = 0.0)
{
    expectPoint(s.basePoint(), e.base, tol);
    EXPECT_NEAR(s.startAngle(), e.startAngle, tol);
    EXPECT_NEAR(s.startRadius(), e.startRadius, tol);
    EXPECT_NEAR(s.endRadius(), e.endRadius, tol);
    EXPECT_NEAR(s.baseLength(), e.baseLength, tol);
    EXPECT_NEAR(s.offset(), e.offset, tol);
}

// ---- Quantities ----

TEST_F(VdRsEntitySpiralTest, ClothoidQuantitiesMatchTheFresnelSeries)
{
    // The start angles fall in all four quadrants and both hands occur, so a wrong sign of a sine
    // or cosine cannot cancel out. The turns run from 0.125 (600, 150) to 0.6 (50, 60).
    struct Case
    {
        double R, L;
        int right;
        double startAngle;
    } cases[] = {{250, 80, 1, 0.3}, {250, 80, 0, 0.3}, {100, 40, 1, 2.0}, {600, 150, 0, 4.5}, {50, 60, 1, 5.9}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "R=" << c.R << " L=" << c.L << " right=" << c.right);
        const AcGePoint2d base(1500.0, -700.0);
        // A start radius of 1e20 stands for a straight and its sign alone gives the hand: positive
        // is right, negative is left. The end radius is passed as a positive number for both
        // hands.
        const VdRsEntitySpiral spiral(base, c.right ? 1e20 : -1e20, c.startAngle, c.R, c.L, 0.0);
        const ClothoidSeries series(c.R, c.L);
        const AcGeVector2d u(std::cos(c.startAngle), std::sin(c.startAngle));
        // Towards the turn: right of travel for a right-hand spiral.
        const AcGeVector2d n = c.right ? AcGeVector2d(u.y, -u.x) : AcGeVector2d(-u.y, u.x);

        EXPECT_EQ(spiral.isClockWise(), c.right);
        EXPECT_NEAR(spiral.length(0), c.L, 1e-9);
        EXPECT_NEAR(spiral.angle(), series.theta, 1e-9);
        // Exactly zero, not 1 / 1e20: the huge radius has to be recognised as a straight rather
        // than divided by.
        EXPECT_EQ(spiral.startDegree(), 0.0);
        EXPECT_NEAR(spiral.endDegree(), 1 / c.R, 1e-15);
        expectPoint(spiral.startPoint(0), base, 1e-9);
        // The series works in the local frame, so its x is laid off along the start tangent and
        // its y towards the turn before the base point is added.
        expectPoint(spiral.endPoint(0), base + u * series.x + n * series.y, 1e-6);
        // The shift of the circle, and its textbook approximation L^2 / 24R.
        const AcGePoint2d end = spiral.endPoint(0);
        const AcGeVector2d endTangent(std::cos(spiral.endDirection(0)), std::sin(spiral.endDirection(0)));
        // The normal of the end tangent on the side of the turn: a quarter turn clockwise for a
        // right-hand spiral, anticlockwise for a left-hand one. The centre of the end circle lies
        // on it at distance R.
        const AcGeVector2d towardCentre = c.right ? AcGeVector2d(endTangent.y, -endTangent.x)
                                                  : AcGeVector2d(-endTangent.y, endTangent.x);
        const AcGePoint2d centre = end + towardCentre * c.R;
        // The centre's distance from the start tangent less the radius, which is how far the
        // circle is moved inwards to make room for the spiral. It is built from endDirection as
        // well as endPoint, so an error in either shows up here.
        const double p = (centre - base).dotProduct(n) - c.R;
        EXPECT_NEAR(p, series.shift(c.R), 1e-6);
        // The next term of the expansion is L^4 / 2688R^3, and the bound is one and a half times
        // that. For R = 250, L = 80 the approximation is 1.0667, the true shift about 1.0657, and
        // the allowed gap about 0.0015.
        EXPECT_NEAR(p, c.L * c.L / (24 * c.R), c.L * c.L * c.L * c.L / (2688 * c.R * c.R * c.R) * 1.5);
        // The tangents at the two ends meet at the long and short tangent distances.
        const AcGePoint2d pi = spiral.intersection();
        EXPECT_NEAR(pi.distanceTo(base), series.longTangent(), 1e-6);
        EXPECT_NEAR(pi.distanceTo(end), series.shortTangent(), 1e-6);
        // Curvature grows linearly with the distance.
        EXPECT_NEAR(std::fabs(spiral.degree(c.L / 2)), 1 / (2 * c.R), 1e-9);
        // One per cent beyond the end there is no curvature to give, so the answer is the
        // undefined marker and not an extrapolated value.
        EXPECT_EQ(spiral.degree(c.L * 1.01), -1e20);
    }
}

TEST_F(VdRsEntitySpiralTest, DegreesAtTheEndsFollowTheRadii)
{
    const VdRsEntitySpiral right(AcGePoint2d(0, 0), 1e20, 0.0, 500.0, 60.0, 0.0);
    EXPECT_EQ(right.isClockWise(), 1);
    EXPECT_EQ(right.startDegree(), 0.0);
    EXPECT_DOUBLE_EQ(right.endDegree(), 0.002);
    // Only the sign of the start radius differs from the spiral above. endDegree is 0.002 (1 /
    // 500) for both, so it does not tell the hand; isClockWise does.
    const VdRsEntitySpiral left(AcGePoint2d(0, 0), -1e20, 0.0, 500.0, 60.0, 0.0);
    EXPECT_EQ(left.isClockWise(), 0);
    EXPECT_DOUBLE_EQ(left.endDegree(), 0.002);
    // A spiral between two curves: the start curvature carries the sense.
    const VdRsEntitySpiral compound(AcGePoint2d(0, 0), -800.0, 0.0, 400.0, 60.0, 0.0);
    // A finite start radius gives a signed curvature, here -0.00125, unlike the end curvature of
    // the left-hand spiral above, which comes out positive.
    EXPECT_DOUBLE_EQ(compound.startDegree(), -1.0 / 800.0);
}

// ---- Points, stations and offsets ----

TEST_F(VdRsEntitySpiralTest, PointsAgreeWithTheClothoidAndStationOffsetsRoundTrip)
{
    for (const double startRadius : {1e20, -1e20})
    {
        const VdRsEntitySpiral spiral(AcGePoint2d(20, 30), startRadius, 0.7, 120.0, 90.0, 0.0);
        // The geometry's parameter runs from 0 to 1 in proportion to the length, so station s on
        // this 90-long spiral is parameter s / 90; station 45 is parameter 0.5.
        const VdGeSpiral geometry = spiral.spiral();
        for (const double s : {10.0, 33.3, 45.0, 80.0})
        {
            expectPoint(spiral.pointLocation(s, 0), geometry.evalPoint(s / 90.0), 1e-9);
            // The sign of a station is dropped: -10 answers the same point as 10, and not a point
            // before the start.
            expectPoint(spiral.pointLocation(-s, 0), geometry.evalPoint(s / 90.0), 1e-9);
            for (const double offset : {0.0, 4.0, -6.5})
            {
                SCOPED_TRACE(testing::Message() << "r0=" << startRadius << " s=" << s << " offset=" << offset);
                const AcGePoint2d p = spiral.pointLocation(s, offset);
                // The offset is laid off square to the curve, so the distance to the point on the
                // spiral is the offset itself. A slanted offset would fail here even if the round
                // trip below agreed with itself.
                EXPECT_NEAR(p.distanceTo(geometry.evalPoint(s / 90.0)), std::fabs(offset), 1e-9);
                // stationOffset packs its answer in a point: x is the station, y the signed
                // offset. The offsets are small beside the end radius of 120 and the whole turn is
                // only 0.375, so the nearest foot is the one the point was set out from.
                const AcGePoint2d back = spiral.stationOffset(p);
                EXPECT_NEAR(back.x, s, 1e-6);
                EXPECT_NEAR(back.y, offset, 1e-6);
            }
        }
        // Right of travel is positive: the offset point lies on the clockwise side of the tangent.
        const AcGeVector2d t = spiral.direction(45.0);
        const AcGeVector2d side = spiral.pointLocation(45.0, 3.0) - spiral.pointLocation(45.0, 0.0);
        // A negative cross product means that the side vector is clockwise from the tangent. For a
        // tangent (1, 0) the right side is (0, -1), which gives 1 * -1 - 0 * 0 = -1.
        EXPECT_LT(t.x * side.y - t.y * side.x, 0.0);
        // A station just 0.001 past the length is already refused; it is not pulled back to the
        // end point.
        EXPECT_TRUE(isUndefined(spiral.pointLocation(90.001, 0)));
        EXPECT_EQ(spiral.direction(90.001).x, -1e20);
    }
}

// The station of a point is the length up to the parameter of its foot, which the foot search
// hands back: the point at that station is the foot, and on a spiral that passes each point once
// it is the station of the foot projected again (paramOf). A spiral wound round a start radius
// of 3e-19 (read from a damaged drawing) passes within a hair of its base point on every one of
// its turns: there the station is that of the foot found, where paramOf answers the first
// parameter of the point (0).
TEST_F(VdRsEntitySpiralTest, StationOffsetTakesTheParameterOfTheFoot)
{
    // passesOnce tells whether a point determines its station. Only then can the answer be held
    // against the station and side the point was set out from.
    struct Row
    {
        const char* name;
        double startRadius, endRadius, length, offset;
        bool passesOnce;
    };
    const Row rows[] = {
        {"road", 1e20, 250.0, 80.0, 0.0, true},
        {"parallel", -1e20, 150.0, 120.0, 3.5, true},
        {"compound", 400.0, 150.0, 60.0, -2.5, true},
        {"wound", -2.9387358770557188e-19, 100.0, 40.0, 4.1771423805649287e-306, false},
    };
    for (const Row& row : rows)
    {
        const VdRsEntitySpiral spiral(AcGePoint2d(10, -5), row.startRadius, 0.4, row.endRadius, row.length,
                                      row.offset);
        const VdGeSpiral geometry = spiral.spiral();
        // The probes are placed at fractions of the length the element itself reports, not of the
        // row's length, so they stay on the spiral whatever the offset does to its length.
        const double length = spiral.length(0);
        for (const double s : {0.25, 0.5, 0.75})
        {
            for (const double side : {-2.0, 2.0})
            {
                SCOPED_TRACE(testing::Message() << row.name << " s=" << s << " side=" << side);
                const AcGePoint2d p = spiral.pointLocation(s * length, side);
                AcGePoint2dArray feet;
                ASSERT_EQ(geometry.getNormalPoints(p, feet), 1);
                // Where the search gives more than one foot, the nearer of the first two is taken,
                // and the first on a tie. This is the foot that stationOffset is expected to have
                // used.
                const AcGePoint2d foot =
                    feet.length() >= 2 && feet[1].distanceTo(p) < feet[0].distanceTo(p) ? feet[1] : feet[0];
                const AcGePoint2d answer = spiral.stationOffset(p);
                // Going back from the station to a point must land on the foot. This holds for the
                // wound spiral too, as it compares places and not stations.
                EXPECT_LT(spiral.pointLocation(answer.x, 0.0).distanceTo(foot), 1e-9);
                // The size of the offset is the plain distance from the foot, so it can be held to
                // a tighter tolerance than the station.
                EXPECT_NEAR(std::fabs(answer.y), foot.distanceTo(p), 1e-12);
                if (row.passesOnce)
                {
                    EXPECT_NEAR(answer.x, s * length, 1e-9);
                    EXPECT_NEAR(answer.y, side, 1e-9);
                    EXPECT_NEAR(answer.x, geometry.length(geometry.paramOf(foot)), 1e-9);
                }
            }
        }
    }
}

TEST_F(VdRsEntitySpiralTest, FarBasePointGivesTheShiftedEndPoint)
{
    const AcGePoint2d far(250000.0, -300000.0);
    // Two spirals of the same shape, one at the origin and one far away. Doubles near 300000 are
    // about 6e-11 apart, so the 1e-9 below leaves room for only a few roundings: the shape has to
    // be worked out near zero and the base point added at the end.
    const VdRsEntitySpiral atOrigin(AcGePoint2d(0, 0), 1e20, 1.2, 300.0, 120.0, 0.0);
    const VdRsEntitySpiral distant(far, 1e20, 1.2, 300.0, 120.0, 0.0);
    const AcGePoint2d local = atOrigin.endPoint(0);
    expectPoint(distant.endPoint(0), AcGePoint2d(local.x + far.x, local.y + far.y), 1e-9);
    expectPoint(distant.startPoint(0), far, 1e-9);
}

TEST_F(VdRsEntitySpiralTest, SamplesByModeAndFallsBackToTheEnds)
{
    const VdRsEntitySpiral spiral(AcGePoint2d(0, 0), 1e20, 0.0, 200.0, 100.0, 0.0);
    // A count of 2 asks for just the ends, and the counts of 1 and 0, which cannot describe a
    // curve, are answered in the same way instead of with an empty array.
    for (const int count : {2, 1, 0})
    {
        AcGePoint2dArray points;
        EXPECT_EQ(spiral.getSamplePoints(points, VdSt::kFixingCount, 0.0, count, 1), 1);
        ASSERT_EQ(points.length(), 2);
        expectPoint(points[0], spiral.startPoint(0));
        expectPoint(points[1], spiral.endPoint(0));
    }
    AcGePoint2dArray byStep;
    spiral.getSamplePoints(byStep, VdSt::kFixingStep, 10.0, 0, 1);
    ASSERT_GT(byStep.length(), 2);
    expectPoint(byStep.first(), spiral.startPoint(0), 1e-9);
    expectPoint(byStep.last(), spiral.endPoint(0), 1e-9);
    // The step is measured along the curve while the test measures chords. An arc of 10 at the
    // sharpest radius, 200, has a chord only about 0.001 shorter, well inside the 0.01. The length
    // of 100 divides evenly, so the last gap is a full step as well.
    for (int i = 1; i < byStep.length(); ++i)
        EXPECT_NEAR(byStep[i].distanceTo(byStep[i - 1]), 10.0, 0.01);
    AcGePoint2dArray badStep;
    // A step of zero would never reach the end, so it too falls back to the two end points.
    spiral.getSamplePoints(badStep, VdSt::kFixingStep, 0.0, 0, 1);
    EXPECT_EQ(badStep.length(), 2);
}

// ---- Editing ----

TEST_F(VdRsEntitySpiralTest, FlipReversesTravelAndTwiceRestores)
{
    for (const double offset : {0.0, 2.5})
    {
        SCOPED_TRACE(offset);
        VdRsEntitySpiral spiral(AcGePoint2d(10, 10), 1e20, 0.4, 250.0, 70.0, offset);
        const SpiralState before = stateOf(spiral);
        // The ends and the length are taken before the flip because flip changes the element in
        // place.
        const AcGePoint2d start = spiral.startPoint(0), end = spiral.endPoint(0);
        const double length = spiral.length(0);
        spiral.flip();
        expectPoint(spiral.startPoint(0), end, 1e-6);
        expectPoint(spiral.endPoint(0), start, 1e-6);
        EXPECT_NEAR(spiral.length(0), length, 1e-6);
        // Seen in the opposite direction of travel, what lay on the right lies on the left, so the
        // offset has to change sign for the curve to stay where it is.
        EXPECT_NEAR(spiral.offset(), -offset, 1e-12);
        spiral.flip();
        // The tolerance lets angles and lengths pick up rounding, but the start radius of 1e20 has
        // to come back unchanged, sign included, or the spiral would have lost its straight end or
        // its hand.
        expectSameState(spiral, before, 1e-6);
    }
}

TEST_F(VdRsEntitySpiralTest, MoveAndRotateCarryTheBasePointAndDirection)
{
    VdRsEntitySpiral spiral(AcGePoint2d(1, 2), 1e20, 0.5, 100.0, 30.0, 0.0);
    // The turn is 30 / (2 * 100) = 0.15 to the right. After the rotation the start angle is about
    // 0.217 and the end direction about 0.067, so neither side of the difference crosses zero and
    // the plain subtraction below stays valid.
    const double turn = spiral.endDirection(0) - spiral.startDirection(0);
    spiral.move(AcGeVector2d(9, -2));
    expectPoint(spiral.basePoint(), AcGePoint2d(10, 0));
    spiral.rotateBy(6.0, AcGePoint2d(0, 0));
    // The angle is brought back below a full turn: 0.5 + 6.0 = 6.5 becomes about 0.217.
    EXPECT_NEAR(spiral.startAngle(), 6.5 - 2 * kPi, 1e-12);
    expectPoint(spiral.basePoint(), AcGePoint2d(10 * std::cos(6.0), 10 * std::sin(6.0)), 1e-9);
    EXPECT_NEAR(spiral.endDirection(0) - spiral.startDirection(0), turn, 1e-9);
}

TEST_F(VdRsEntitySpiralTest, SettersRefuseDegenerateValues)
{
    struct Case
    {
        // Each edit carries a radius of zero, which has no curvature. The last two also bring a
        // new base point, so they show that a refusal is for the whole set and not only for the
        // bad value.
        const char* name;
        std::function<void(VdRsEntitySpiral&)> edit;
    } cases[] = {
        {"zero start radius", [](VdRsEntitySpiral& s) { s.setStartRadius(0.0); }},
        {"zero end radius", [](VdRsEntitySpiral& s) { s.setEndRadius(0.0); }},
        {"zero radius in set", [](VdRsEntitySpiral& s) { s.set(AcGePoint2d(5, 5), 0.0, 1.0, 100.0, 20.0, 0.0); }},
        {"zero radius from geometry",
         [](VdRsEntitySpiral& s) { s.set(VdGeSpiral(AcGePoint2d(5, 5), AcGeVector2d(1, 0), 1e20, 0.0, 20.0)); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VdRsEntitySpiral spiral(AcGePoint2d(1, 1), 1e20, 0.2, 150.0, 50.0, 0.0);
        const SpiralState before = stateOf(spiral);
        c.edit(spiral);
        expectSameState(spiral, before);
    }
    VdRsEntitySpiral spiral;
    EXPECT_EQ(spiral.drawSegmentCount(), 10);
    // Zero and negative counts are ignored and the default of 10 stays; draw could not divide the
    // curve by them.
    spiral.setDrawSegmentCount(0);
    spiral.setDrawSegmentCount(-4);
    EXPECT_EQ(spiral.drawSegmentCount(), 10);
    spiral.setDrawSegmentCount(3);
    EXPECT_EQ(spiral.drawSegmentCount(), 3);
}

TEST_F(VdRsEntitySpiralTest, SettersAndFlipAssertWriteAccessOnTheOwner)
{
    AcDbDatabase db;
    AcDbObjectId id;
    auto* record = new AcDbXrecord;
    ASSERT_EQ(db.addAcDbObject(id, record), Acad::eOk);
    // A newly added object is still open for write. It has to be closed here, or the opens for
    // read and for write in the loop below would be refused.
    record->close();

    const std::vector<std::pair<const char*, std::function<void(VdRsEntitySpiral&)>>> edits = {
        {"setBasePoint", [](VdRsEntitySpiral& s) { s.setBasePoint(AcGePoint2d(1, 1)); }},
        {"setStartAngle", [](VdRsEntitySpiral& s) { s.setStartAngle(1.0); }},
        {"setStartRadius", [](VdRsEntitySpiral& s) { s.setStartRadius(300.0); }},
        {"setEndRadius", [](VdRsEntitySpiral& s) { s.setEndRadius(300.0); }},
        {"setBaseLength", [](VdRsEntitySpiral& s) { s.setBaseLength(10.0); }},
        {"setDrawSegmentCount", [](VdRsEntitySpiral& s) { s.setDrawSegmentCount(4); }},
        {"flip", [](VdRsEntitySpiral& s) { s.flip(); }},
    };
    for (const auto& [name, edit] : edits)
    {
        SCOPED_TRACE(name);
        AbortRecorder aborts;
        {
            // The inner block matters: the pointer closes the record when it goes out of scope,
            // and only then can the record be opened for write further down.
            AcDbObjectPointer<AcDbXrecord> owner(id, AcDb::kForRead);
            ASSERT_EQ(owner.openStatus(), Acad::eOk);
            VdRsEntitySpiral spiral(AcGePoint2d(0, 0), 1e20, 0.0, 100.0, 30.0, 0.0);
            // The owner is attached after construction, so the one recorded message can only come
            // from the edit itself.
            spiral.setOwnerDbObject(owner.object());
            edit(spiral);
        }
        // Exactly one message: an edit that changes several fields, such as flip, still checks the
        // owner only once.
        EXPECT_EQ(aborts.messages().size(), 1u);
        aborts.clear();
        {
            AcDbObjectPointer<AcDbXrecord> owner(id, AcDb::kForWrite);
            VdRsEntitySpiral spiral(AcGePoint2d(0, 0), 1e20, 0.0, 100.0, 30.0, 0.0);
            spiral.setOwnerDbObject(owner.object());
            edit(spiral);
        }
        EXPECT_TRUE(aborts.messages().empty());
    }
}

// ---- Splitting ----

TEST_F(VdRsEntitySpiralTest, SplitsIntoPiecesThatFollowTheClothoid)
{
    const VdRsEntitySpiral spiral(AcGePoint2d(0, 0), 1e20, 0.0, 200.0, 100.0, 0.0);
    const AcGePoint2d at = spiral.pointLocation(40.0, 0);
    VdRsEntity* first = nullptr;
    VdRsEntity* second = nullptr;
    EXPECT_EQ(spiral.getObjectSplitCurves(at, first, second), 1);
    // The pieces come back as raw pointers to new entities that the caller must delete, so they
    // are taken over before an assertion can leave the test.
    std::unique_ptr<VdRsEntity> a(first), b(second);
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(a->length(0), 40.0, 1e-6);
    EXPECT_NEAR(b->length(0), 60.0, 1e-6);
    expectPoint(a->endPoint(0), at, 1e-6);
    expectPoint(b->startPoint(0), at, 1e-6);
    expectPoint(b->endPoint(0), spiral.endPoint(0), 1e-5);
    // Radius 200 * 100 / 40 at the cut.
    EXPECT_NEAR(a->endDegree(), 40.0 / (200.0 * 100.0), 1e-9);

    VdRsEntity* piece = nullptr;
    // Neither end of this piece is straight. Radius times distance is 20000 all along the parent,
    // so it runs from radius 1000 at station 20 to about 286 at station 70.
    EXPECT_EQ(spiral.getObjectSplitCurve(spiral.pointLocation(20.0, 0), spiral.pointLocation(70.0, 0), piece), 1);
    std::unique_ptr<VdRsEntity> p(piece);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->length(0), 50.0, 1e-6);
    expectPoint(p->endPoint(0), spiral.pointLocation(70.0, 0), 1e-5);
}

// ---- Full-length convention ----

TEST_F(VdRsEntitySpiralTest, FullLengthDependsOnTheNeighbours)
{
    // tangent - spiral - curve
    VdRsAlignmentPlan plan;
    ASSERT_EQ(plan.append(new VdRsEntityTangent(AcGePoint2d(-50, 0), AcGePoint2d(0, 0))), 1);
    auto* spiral = new VdRsEntitySpiral(AcGePoint2d(0, 0), 1e20, 0.0, 100.0, 40.0, 0.0);
    ASSERT_EQ(plan.append(spiral), 1);
    const AcGePoint2d s = spiral->endPoint(0);
    const double dir = spiral->endDirection(0);
    // The centre lies 100 to the right of the end direction, (sin, -cos) being that direction
    // turned clockwise. The arc then continues the spiral with the same tangent and radius.
    const AcGePoint2d centre(s.x + 100 * std::sin(dir), s.y - 100 * std::cos(dir));
    AcGePoint2d e = s;
    e.rotateBy(-0.4, centre);
    ASSERT_EQ(plan.append(new VdRsEntityCurve(s, centre, e, 1)), 1);
    const AcGePoint2d mid = spiral->spiral().evalPoint(0.5);

    // The argument alone changes nothing: while the plan's own full-length switch is off,
    // length(1) is still the stored length.
    EXPECT_NEAR(spiral->length(1), 40.0, 1e-9);
    plan.setUseFullLength(1);
    // Between a tangent and a curve the spiral shrinks to its middle: no length, both ends at
    // parameter 0.5, and one direction for both.
    EXPECT_EQ(spiral->length(1), 0.0);
    expectPoint(spiral->startPoint(1), mid, 1e-12);
    expectPoint(spiral->endPoint(1), mid, 1e-12);
    EXPECT_NEAR(spiral->startDirection(1), spiral->spiral().tangent(0.5).angle(), 1e-12);
    EXPECT_NEAR(spiral->endDirection(1), spiral->startDirection(1), 0.0);
    plan.setUseFullLengthExcludeLast(1);
    // With the second switch on, the length stays zero but the end points return to the stored
    // ones. Under this setting the length must not be worked out from the distance between the
    // points, or the other way round.
    EXPECT_EQ(spiral->length(1), 0.0);
    expectPoint(spiral->startPoint(1), AcGePoint2d(0, 0), 1e-12);
    expectPoint(spiral->endPoint(1), s, 1e-12);

    // First in its plan, or between two tangents: as stored.
    VdRsAlignmentPlan other;
    other.setUseFullLength(1);
    auto* lead = new VdRsEntitySpiral(AcGePoint2d(0, 0), 1e20, 0.0, 100.0, 40.0, 0.0);
    ASSERT_EQ(other.append(lead), 1);
    const AcGePoint2d leadEnd = lead->endPoint(0);
    ASSERT_EQ(other.append(new VdRsEntityTangent(leadEnd, leadEnd + AcGeVector2d(30, 0))), 1);
    EXPECT_NEAR(lead->length(1), 40.0, 1e-9);
    VdRsAlignmentPlan between;
    between.setUseFullLength(1);
    ASSERT_EQ(between.append(new VdRsEntityTangent(AcGePoint2d(-10, 0), AcGePoint2d(0, 0))), 1);
    auto* middle = new VdRsEntitySpiral(AcGePoint2d(0, 0), 1e20, 0.0, 100.0, 40.0, 0.0);
    ASSERT_EQ(between.append(middle), 1);
    const AcGePoint2d middleEnd = middle->endPoint(0);
    ASSERT_EQ(between.append(new VdRsEntityTangent(middleEnd, middleEnd + AcGeVector2d(0, -30))), 1);
    EXPECT_NEAR(middle->length(1), 40.0, 1e-9);
    expectPoint(middle->startPoint(1), AcGePoint2d(0, 0), 1e-12);

    // Plan stations of the ends.
    EXPECT_NEAR(spiral->startStation(0), 50.0, 1e-6);
    EXPECT_NEAR(spiral->endStation(0), 90.0, 1e-6);
    // A spiral in no plan has nothing to measure a station from.
    EXPECT_EQ(VdRsEntitySpiral().startStation(0), -1e20);
}

// ---- Drawing and entities ----

TEST_F(VdRsEntitySpiralTest, DrawsAFlatPolylineAlongTheClothoid)
{
    VdRsEntitySpiral spiral(AcGePoint2d(5, 5), 1e20, 0.3, 100.0, 100.0, 0.0);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    spiral.draw(&context.worldDraw());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, vdhost::GiPrimitive::kPolyline);
    // Ten segments of about 10 units each.
    EXPECT_GE(list[0].points.size(), 11u);
    EXPECT_NEAR(list[0].points.front().x, 5.0, 1e-9);
    EXPECT_NEAR(list[0].points.back().x, spiral.endPoint(0).x, 1e-6);
    for (const AcGePoint3d& p : list[0].points)
    {
        EXPECT_EQ(p.z, 0.0);
        // The vertices must lie on the clothoid itself. With chords of about 10, even a point in
        // the middle of a segment near the radius of 100 would be some 0.12 off the curve.
        EXPECT_NEAR(spiral.stationOffset(AcGePoint2d(p.x, p.y)).y, 0.0, 1e-6);
    }

    std::unique_ptr<AcDbEntity> entity(spiral.acadEntity());
    ASSERT_TRUE(entity && entity->isKindOf(VdDbSpiral::desc()));
    VdRsEntitySpiral back;
    EXPECT_EQ(back.set(static_cast<const AcDbEntity*>(entity.get())), 1);
    expectSameState(back, stateOf(spiral), 1e-12);
}

// ---- Filing ----

TEST_F(VdRsEntitySpiralTest, FilesThroughTheDwgFilerAndReadsOlderVersions)
{
    VdRsEntitySpiral source(AcGePoint2d(3, 4), -1e20, 1.1, 320.0, 75.0, 1.5);
    source.setNumber(8);
    source.setBlockLength(0);
    source.setAddToPrevPI(0);
    vdhost::DwgMemoryFiler filer;
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    VdRsEntitySpiral copy;
    // The segment count is not part of the stream, so the value set before reading has to survive
    // it, as checked below.
    copy.setDrawSegmentCount(4);
    ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEnd());
    expectSameState(copy, stateOf(source));
    EXPECT_EQ(copy.number(), 8);
    EXPECT_EQ(copy.blockLength(), 0);
    EXPECT_EQ(copy.addToPrevPI(), 0);
    EXPECT_EQ(copy.drawSegmentCount(), 4);

    // Writes a record by hand in the stored order: two values ahead of the spiral's own version,
    // then the version and the fields. The start angle comes before the start radius here, the
    // reverse of the constructor's order. The second flag exists only from version 2 on.
    auto stream = [](vdhost::DwgMemoryFiler& f, Adesk::UInt32 version) {
        f.writeUInt32(1);
        f.writeInt32(2);
        f.writeUInt32(version);
        f.writePoint2d(AcGePoint2d(7, 7));
        for (const double v : {0.5, 1e20, 90.0, 30.0, 0.0})
            f.writeDouble(v);
        f.writeBoolean(false);
        if (version >= 2)
            f.writeBoolean(false);
        f.rewind();
    };
    vdhost::DwgMemoryFiler v1;
    stream(v1, 1);
    VdRsEntitySpiral old;
    // Set to 0 first, so that the 1 expected afterwards must come from the reader, which fills in
    // the flag that version 1 does not hold.
    old.setAddToPrevPI(0);
    ASSERT_EQ(old.dwgInFields(&v1), Acad::eOk);
    EXPECT_EQ(old.addToPrevPI(), 1);
    EXPECT_EQ(old.blockLength(), 0);
    EXPECT_NEAR(old.length(0), 30.0, 1e-9);

    vdhost::DwgMemoryFiler v3;
    stream(v3, 3);
    VdRsEntitySpiral newer(AcGePoint2d(1, 1), 1e20, 0.0, 50.0, 10.0, 0.0);
    const SpiralState before = stateOf(newer);
    EXPECT_EQ(newer.dwgInFields(&v3), Acad::eMakeMeProxy);
    expectSameState(newer, before);

    vdhost::DwgMemoryFiler cut;
    ASSERT_EQ(source.dwgOutFields(&cut), Acad::eOk);
    std::vector<std::uint8_t> bytes = cut.bytes();
    // The cut falls among the doubles, after the base point. The reader has good values in hand by
    // the time it fails, and the unchanged state shows that it does not apply them until the whole
    // record is in.
    bytes.resize(bytes.size() - 20);
    cut.setBytes(bytes);
    EXPECT_NE(newer.dwgInFields(&cut), Acad::eOk);
    expectSameState(newer, before);
}

} // namespace
} // namespace vdRsEntitySpiralTest
