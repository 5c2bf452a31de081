// Bulges, arcs from chords and tangents, and the sampling of curves.

#include "vdutGeometry.h"

#include "db/AcDbArc.h"
#include "db/AcDbLine.h"
#include "db/AcDbPoint.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace vdutGeometryTest
{
namespace
{
// Checks the conversions between arcs and bulges, the building of arcs over a chord, the sampling
// of curves and the drawing of elliptical arcs. A bulge is the tangent of a quarter of the arc's
// included angle, positive for counter-clockwise, so a half circle has 1 and a straight segment 0.
// Expected values are worked out by hand for simple circles, and arcs built from a bulge or a
// tangent are also read back through vdutGetBulgeFromCurve3d. The sampling tests start from lists
// that already hold a point, to show that results are appended and that a refusal adds nothing.
const double kTanEighth = std::tan(M_PI / 8.0);          // a quarter circle
// 270 / 4 = 67.5 degrees, so about 2.414. A magnitude above 1 means more than a half circle.
const double kTanThreeEighths = std::tan(3.0 * M_PI / 8.0); // three quarters
// NaN makes every ordered comparison false, so a guard written only as "step <= 0" would let it
// through.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected, double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Two arcs of one circle can share both ends. The point halfway along the sweep tells which of
// them was built.
AcGePoint3d middleOf(const AcGeCircArc3d& arc)
{
    return arc.evalPoint((arc.startAng() + arc.endAng()) / 2.0);
}

TEST(VdutGeometryTest, BulgeFromThreePoints)
{
    // The sine and cosine of 45 degrees, so (c, c) lies on the unit circle halfway along the
    // quarter.
    const double c = std::sqrt(0.5);
    struct Case
    {
        const char* what;
        AcGePoint3d start, middle, end;
        double bulge;
    };
    const Case cases[] = {
        {"half circle counter-clockwise", {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, 1.0},
        {"half circle clockwise", {-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, -1.0},
        {"quarter counter-clockwise", {1, 0, 0}, {c, c, 0}, {0, 1, 0}, kTanEighth},
        {"quarter clockwise", {0, 1, 0}, {c, c, 0}, {1, 0, 0}, -kTanEighth},
        {"three quarters", {1, 0, 0}, {-1, 0, 0}, {0, -1, 0}, kTanThreeEighths},
        {"heights do not count", {1, 0, 5}, {c, c, -7}, {0, 1, 100}, kTanEighth},
        {"start on middle", {1, 1, 0}, {1, 1, 3}, {4, 4, 0}, -1.0},
        {"start on end", {1, 1, 0}, {2, 5, 0}, {1, 1, 0}, 1.0},
        {"middle on end", {1, 1, 0}, {2, 5, 0}, {2, 5, 9}, 1.0},
        {"three points on a line", {0, 0, 0}, {1, 1, 0}, {3, 3, 0}, 0.0},
    };
    for (const Case& t : cases)
    {
        double out = 99.0;
        // The bulge comes back both as the result and through the last argument, and the two must
        // agree.
        EXPECT_NEAR(vdutGetBulgeFrom3Point(t.start, t.middle, t.end, out), t.bulge, 1e-12) << t.what;
        EXPECT_NEAR(out, t.bulge, 1e-12) << t.what;
    }
}

TEST(VdutGeometryTest, SplittingAHalfCircleGivesTwoQuarters)
{
    const AcGeCircArc2d half(AcGePoint2d(0, 0), 1.0, 0.0, M_PI);
    double first = 0.0;
    double second = 0.0;
    // Each part spans 90 degrees, so both bulges are tan(22.5 degrees). The returned value is the
    // first part's.
    EXPECT_NEAR(vdutSplitArc(half, AcGePoint2d(0, 1), first, second), kTanEighth, 1e-12);
    EXPECT_NEAR(first, kTanEighth, 1e-12);
    EXPECT_NEAR(second, kTanEighth, 1e-12);
    // At 30 degrees: a sixth of the circle before, a third after.
    vdutSplitArc(half, AcGePoint2d(std::cos(M_PI / 6), std::sin(M_PI / 6)), first, second);
    // The first part spans 30 degrees and the second the remaining 150; a quarter of each is 7.5
    // and 37.5 degrees, that is pi/24 and 5 pi/24.
    EXPECT_NEAR(first, std::tan(M_PI / 24), 1e-12);
    EXPECT_NEAR(second, std::tan(5 * M_PI / 24), 1e-12);
}

TEST(VdutGeometryTest, BulgeOfACurve)
{
    double bulge = 7.0;
    const AcGeCircArc3d quarter(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 2.0, 0.0, M_PI / 2);
    EXPECT_TRUE(vdutGetBulgeFromCurve3d(&quarter, bulge));
    EXPECT_NEAR(bulge, kTanEighth, 1e-12);
    // With the normal pointing down, growing angles run clockwise when seen from above, so the
    // half circle has bulge -1 and not 1.
    const AcGeCircArc3d below(AcGePoint3d(0, 0, 0), -AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 1.0, 0.0, M_PI);
    EXPECT_TRUE(vdutGetBulgeFromCurve3d(&below, bulge));
    EXPECT_NEAR(bulge, -1.0, 1e-12);
    const AcGeLineSeg3d segment(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    EXPECT_TRUE(vdutGetBulgeFromCurve3d(&segment, bulge));
    EXPECT_EQ(bulge, 0.0);
    // Set to a value no curve here has, so the zero below can only come from the call.
    bulge = 7.0;
    // A null curve is treated like a straight one: the call succeeds and stores 0.
    EXPECT_TRUE(vdutGetBulgeFromCurve3d(nullptr, bulge));
    EXPECT_EQ(bulge, 0.0);
}

// The arc over the chord (0,0)-(2,0) for each bulge: its ends are the chord's, its radius,
// centre and middle are the textbook ones, and its bulge reads back.
TEST(VdutGeometryTest, ArcByBulgeOverAChord)
{
    const double r2 = std::sqrt(2.0);
    struct Case
    {
        double bulge;
        double radius;
        AcGePoint3d centre;
        AcGePoint3d middle;
    };
    // With half the chord equal to 1, the radius is (1 + b*b) / (2|b|) and the arc's height over
    // the chord is |b|. For b = 0.4142 that is 1.1716 / 0.8284 = 1.4142, with the middle at y =
    // -0.4142. A positive bulge puts the arc to the right of the chord's direction, here below it.
    const Case cases[] = {
        {1.0, 1.0, {1, 0, 0}, {1, -1, 0}},
        {-1.0, 1.0, {1, 0, 0}, {1, 1, 0}},
        {kTanEighth, r2, {1, 1, 0}, {1, 1 - r2, 0}},
        {-kTanEighth, r2, {1, -1, 0}, {1, r2 - 1, 0}},
        // Three quarters stand on the chord of the quarter left over: the same radius, the centre
        // on the other side.
        {kTanThreeEighths, r2, {1, -1, 0}, {1, -1 - r2, 0}},
        {-kTanThreeEighths, r2, {1, 1, 0}, {1, 1 + r2, 0}},
    };
    const AcGeLineSeg3d chord(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
    for (const Case& t : cases)
    {
        SCOPED_TRACE(t.bulge);
        AcGeCircArc3d arc;
        ASSERT_TRUE(vdutGetArcByBulge(arc, chord, t.bulge));
        EXPECT_NEAR(arc.radius(), t.radius, 1e-9);
        expectNear(arc.center(), t.centre);
        expectNear(arc.startPoint(), chord.startPoint());
        expectNear(arc.endPoint(), chord.endPoint());
        expectNear(middleOf(arc), t.middle);
        // The sweep is positive for either sign of the bulge, so the angles do not show the
        // direction. The bulge read back below does.
        EXPECT_NEAR(arc.endAng() - arc.startAng(), 4 * std::atan(std::fabs(t.bulge)), 1e-12);
        double back = 0.0;
        vdutGetBulgeFromCurve3d(&arc, back);
        EXPECT_NEAR(back, t.bulge, 1e-9);
    }
}

TEST(VdutGeometryTest, ArcByBulgeRefusals)
{
    AcGeCircArc3d arc;
    // A chord without length fixes neither a radius nor a direction.
    const AcGeLineSeg3d point(AcGePoint3d(3, 3, 0), AcGePoint3d(3, 3, 0));
    EXPECT_FALSE(vdutGetArcByBulge(arc, point, 0.5));
    const AcGeLineSeg3d chord(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
    EXPECT_FALSE(vdutGetArcByBulge(arc, chord, kNaN));
    EXPECT_FALSE(vdutGetArcByBulge(arc, chord, kInf));
}

// From the chord (0,0)-(2,0) with a start tangent: a half circle, a quarter and three quarters.
TEST(VdutGeometryTest, ArcByTangent)
{
    const double r2 = std::sqrt(2.0);
    struct Case
    {
        AcGeVector3d tangent;
        double bulge;
        AcGePoint3d middle;
    };
    // The angle between tangent and chord is half the arc's included angle. (1,-1) leaves at 45
    // degrees, giving a 90 degree arc, and (-1,-1) at 135 degrees gives 270. The side the tangent
    // points to sets the sign, and (3,3) shows that its length does not matter.
    const Case cases[] = {
        {{0, -1, 0}, 1.0, {1, -1, 0}},
        {{0, 1, 0}, -1.0, {1, 1, 0}},
        {{1, -1, 0}, kTanEighth, {1, 1 - r2, 0}},
        {{3, 3, 0}, -kTanEighth, {1, r2 - 1, 0}},
        {{-1, -1, 0}, kTanThreeEighths, {1, -1 - r2, 0}},
    };
    const AcGeLineSeg3d chord(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
    for (const Case& t : cases)
    {
        SCOPED_TRACE(t.bulge);
        AcGeCircArc3d arc;
        ASSERT_TRUE(vdutGetArcByTangent(arc, t.tangent, chord));
        expectNear(arc.startPoint(), chord.startPoint());
        expectNear(arc.endPoint(), chord.endPoint());
        expectNear(middleOf(arc), t.middle);
        double bulge = 0.0;
        vdutGetBulgeFromCurve3d(&arc, bulge);
        EXPECT_NEAR(bulge, t.bulge, 1e-9);
    }
    AcGeCircArc3d arc;
    // A tangent parallel to the chord belongs to no circle through both ends, whichever way it
    // points.
    EXPECT_FALSE(vdutGetArcByTangent(arc, AcGeVector3d(1, 0, 0), chord));  // along the chord
    EXPECT_FALSE(vdutGetArcByTangent(arc, AcGeVector3d(-4, 0, 0), chord)); // against it
    EXPECT_FALSE(vdutGetArcByTangent(arc, AcGeVector3d(0, 0, 0), chord));
    EXPECT_FALSE(
        vdutGetArcByTangent(arc, AcGeVector3d(0, 1, 0), AcGeLineSeg3d(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 0))));
}

TEST(VdutGeometryTest, DivideCurveByStep)
{
    auto line = std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    struct Case
    {
        double step;
        double first;
        std::vector<double> xs;
    };
    // Points lie at first, first + step and so on, while the distance is below the curve's length
    // of 10. From -2.5 the first distance is skipped and the next is 0. A start of 12 is past the
    // end: the call still answers 1 but adds no point.
    const Case cases[] = {
        {3.0, 0.0, {0, 3, 6, 9}},
        {3.0, 2.0, {2, 5, 8}},
        {5.0, 0.0, {0, 5}}, // the end itself is below no distance
        {2.5, -2.5, {0, 2.5, 5, 7.5}}, // no point before the start
        {4.0, 12.0, {}},
        // Ten steps of 1.0 add up to exactly 10: there is no extra point at the end.
        {1.0, 0.0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& t : cases)
    {
        SCOPED_TRACE(t.step);
        AcGePoint3dArray points;
        points.append(AcGePoint3d(-1, -1, -1)); // appended to
        ASSERT_EQ(vdutDivideCurve(points, line.get(), t.step, t.first), 1);
        // One more than the expected points, for the one already in the list.
        ASSERT_EQ(points.length(), int(t.xs.size()) + 1);
        for (size_t i = 0; i < t.xs.size(); ++i)
            expectNear(points[int(i) + 1], AcGePoint3d(t.xs[i], 0, 0));
    }
    // Tenths along a line of 1: 0.1 added up ten times falls short of 1, ten points all the same.
    auto unit = std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    AcGePoint3dArray tenths;
    ASSERT_EQ(vdutDivideCurve(tenths, unit.get(), 0.1, 0.0), 1);
    // The running sum reaches 0.9999999999999999, which a plain comparison with the length would
    // accept as an eleventh point almost on the end.
    EXPECT_EQ(tenths.length(), 10);

    // An arc of radius 2 over a half turn: length 2*pi, points every pi/2 along it.
    auto arc = std::make_unique<AcDbArc>(AcGePoint3d(0, 0, 0), 2.0, 0.0, M_PI);
    AcGePoint3dArray onArc;
    ASSERT_EQ(vdutDivideCurve(onArc, arc.get(), M_PI / 2, 0.0), 1);
    // The distances are 0, pi/2, pi and 3 pi/2; the next, 2 pi, is the end itself and is left out.
    // On radius 2 a distance of pi/2 is an angle of pi/4, so point 1 stands at 45 degrees and
    // point 3 at 135.
    ASSERT_EQ(onArc.length(), 4);
    expectNear(onArc[1], AcGePoint3d(2 * std::cos(M_PI / 4), 2 * std::sin(M_PI / 4), 0));
    expectNear(onArc[3], AcGePoint3d(2 * std::cos(3 * M_PI / 4), 2 * std::sin(3 * M_PI / 4), 0));
}

TEST(VdutGeometryTest, DivideCurveRefusesStepsThatWouldNotEnd)
{
    auto line = std::make_unique<AcDbLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    // An entity that is not a curve, so it has no length to step along.
    auto point = std::make_unique<AcDbPoint>(AcGePoint3d(1, 1, 0));
    struct Case
    {
        AcDbEntity* entity;
        double step;
        double first;
    };
    // Besides steps that never advance, a tiny positive one is refused too: 10 / 1e-9 would ask
    // for 1e10 points. The first distance has to be finite as well.
    const Case cases[] = {
        {line.get(), 0.0, 0.0},  {line.get(), -3.0, 0.0}, {line.get(), kNaN, 0.0},   {line.get(), kInf, 0.0},
        {line.get(), 1.0, kNaN}, {line.get(), 1.0, -kInf}, {line.get(), 1e-9, 0.0}, // ten billion points
        {point.get(), 1.0, 0.0}, {nullptr, 1.0, 0.0},
    };
    for (const Case& t : cases)
    {
        SCOPED_TRACE(t.step);
        AcGePoint3dArray points;
        points.append(AcGePoint3d(5, 5, 5));
        EXPECT_EQ(vdutDivideCurve(points, t.entity, t.step, t.first), 0);
        // A refusal leaves the list at its old length, with no partial result.
        EXPECT_EQ(points.length(), 1);
    }
}

// A half circle of radius 10 sampled with chords of height 0.1: each chord spans the angle
// 2 acos(1 - h/R), eleven of them fit, and the end closes the list.
TEST(VdutGeometryTest, PointsByChordHeightOnAnArc)
{
    const double radius = 10.0;
    const double height = 0.1;
    // From h = R (1 - cos(a/2)): acos(0.99) is about 0.1415, so a chord spans about 0.2831
    // radians, and pi / 0.2831 is about 11.1.
    const double step = 2.0 * std::acos(1.0 - height / radius);
    const int chords = int(M_PI / step);
    // The expected count below rests on this number, so the test stops here if the arithmetic
    // gives another.
    ASSERT_EQ(chords, 11);
    auto arc = std::make_unique<AcDbArc>(AcGePoint3d(0, 0, 0), radius, 0.0, M_PI);
    AcGePoint2dArray points;
    points.append(AcGePoint2d(-99, -99));
    ASSERT_EQ(vdutGetPointsByChordHeight(arc.get(), height, points, 0), 1);
    // 14 in all: the point already there, twelve at the ends of the eleven chords, and the arc's
    // own end, which closes the short rest.
    ASSERT_EQ(points.length(), 1 + chords + 2);
    EXPECT_EQ(points[0], AcGePoint2d(-99, -99));
    for (int k = 0; k <= chords; ++k)
    {
        // The inner points get a wider tolerance than the last one, which has to be the arc's end
        // to 1e-12.
        EXPECT_NEAR(points[k + 1].x, radius * std::cos(k * step), 1e-6) << k;
        EXPECT_NEAR(points[k + 1].y, radius * std::sin(k * step), 1e-6) << k;
    }
    EXPECT_NEAR(points.last().x, -radius, 1e-12);
    EXPECT_NEAR(points.last().y, 0.0, 1e-12);
}

TEST(VdutGeometryTest, PointsByChordHeightOnALineAreItsEnds)
{
    auto line = std::make_unique<AcDbLine>(AcGePoint3d(1, 2, 3), AcGePoint3d(11, 2, 3));
    AcGePoint2dArray points;
    // A line never departs from its chord, so no height, however small, calls for points in
    // between. The results are plan points, and the height of 3 is dropped.
    ASSERT_EQ(vdutGetPointsByChordHeight(line.get(), 0.01, points, 0), 1);
    ASSERT_EQ(points.length(), 2);
    EXPECT_EQ(points[0], AcGePoint2d(1, 2));
    EXPECT_EQ(points[1], AcGePoint2d(11, 2));
}

TEST(VdutGeometryTest, PointsByChordHeightRefusesHeightsThatWouldNotEnd)
{
    auto arc = std::make_unique<AcDbArc>(AcGePoint3d(0, 0, 0), 10.0, 0.0, M_PI);
    // A curve without length, refused although its height of 0.1 is a valid one.
    auto empty = std::make_unique<AcDbLine>(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 0));
    struct Case
    {
        AcDbCurve* curve;
        double height;
    };
    const Case cases[] = {{arc.get(), 0.0},   {arc.get(), -0.1},   {arc.get(), kNaN}, {arc.get(), kInf},
                          {empty.get(), 0.1}, {nullptr, 0.1}};
    for (const Case& t : cases)
    {
        SCOPED_TRACE(t.height);
        AcGePoint2dArray points;
        points.append(AcGePoint2d(7, 7));
        EXPECT_EQ(vdutGetPointsByChordHeight(t.curve, t.height, points, 0), 0);
        ASSERT_EQ(points.length(), 1);
    }
}

TEST(VdutGeometryTest, EllipticalArcTakesItsMajorAxisFromTheLongerSemiAxis)
{
    struct Case
    {
        double a, b;
    };
    // The pairs cover the longer semi-axis along Y, the longer one along X, and a negative one
    // that counts by its magnitude.
    for (const Case t : {Case{2, 5}, Case{5, 2}, Case{-2, 5}})
    {
        SCOPED_TRACE(t.a);
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        vdutDrawEllipticalArc(&context.worldDraw(), AcGePoint3d(10, 20, 0), t.a, t.b, 0.0, 2 * M_PI);
        AcGePoint3d low;
        AcGePoint3d high;
        ASSERT_TRUE(list.extents(low, high));
        // Over a full turn the extents are the centre plus and minus the semi-axes: for 2 and 5,
        // from (8, 15) to (12, 25).
        expectNear(low, AcGePoint3d(10 - std::fabs(t.a), 20 - t.b, 0), 1e-3);
        expectNear(high, AcGePoint3d(10 + std::fabs(t.a), 20 + t.b, 0), 1e-3);
    }
    // The angles count from X whichever axis is the major one: a quarter from +X to +Y.
    vdhost::GiDisplayList quarter;
    vdhost::GiDisplayContext context(quarter);
    vdutDrawEllipticalArc(&context.worldDraw(), AcGePoint3d(0, 0, 0), 2, 5, 0.0, M_PI / 2);
    ASSERT_EQ(quarter.size(), 1u);
    // Here Y is the major axis. Angles counted from it would start the arc at (0, 5) instead of
    // (2, 0).
    expectNear(quarter[0].points.front(), AcGePoint3d(2, 0, 0));
    expectNear(quarter[0].points.back(), AcGePoint3d(0, 5, 0));

    vdhost::GiDisplayList none;
    vdhost::GiDisplayContext noneContext(none);
    // With either semi-axis zero there is no ellipse, and nothing reaches the display list.
    vdutDrawEllipticalArc(&noneContext.worldDraw(), AcGePoint3d(0, 0, 0), 0, 5, 0.0, M_PI);
    vdutDrawEllipticalArc(&noneContext.worldDraw(), AcGePoint3d(0, 0, 0), 2, 0, 0.0, M_PI);
    EXPECT_TRUE(none.empty());
}
} // namespace
} // namespace vdutGeometryTest
