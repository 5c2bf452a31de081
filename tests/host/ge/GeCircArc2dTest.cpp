#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeMatrix2d.h"
#include "ge/AcGeRay2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace geCircArc2dTest
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kEps = 1e-9;

void expectNear(const AcGePoint2d& actual, const AcGePoint2d& expected, double eps = kEps)
{
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

double cross(const AcGeVector2d& a, const AcGeVector2d& b)
{
    return a.x * b.y - a.y * b.x;
}

// The bulge of an arc in the polyline convention, from its data alone.
double bulgeOf(const AcGeCircArc2d& arc)
{
    const double b = std::fabs(std::tan((arc.endAng() - arc.startAng()) / 4.0));
    return arc.isClockWise() ? -b : b;
}

// A small deterministic generator for sweeping many arcs through a property.
struct Lcg
{
    unsigned long long state = 12345;
    double next(double lo, double hi)
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + (hi - lo) * static_cast<double>(state >> 11) / 9007199254740992.0;
    }
};

// Arcs of every sense, reference direction and sweep, for properties checked on all of them.
std::vector<AcGeCircArc2d> sampleArcs()
{
    std::vector<AcGeCircArc2d> arcs;
    Lcg rng;
    for (int i = 0; i < 40; ++i)
    {
        const AcGePoint2d c(rng.next(-50, 50), rng.next(-50, 50));
        const double r = rng.next(0.5, 20);
        const double a = rng.next(-7, 7);
        const double sweep = rng.next(0.05, 2 * kPi);
        const double refAng = rng.next(0, 2 * kPi);
        arcs.emplace_back(c, r, a, a + sweep, AcGeVector2d(std::cos(refAng), std::sin(refAng)), i % 2 == 1);
    }
    return arcs;
}
} // namespace

// The three-point arc: centre, radius, sense and sweep worked out by hand.
TEST(GeCircArc2d, ThroughThreePoints)
{
    const double h = std::sqrt(2.0);
    struct Case
    {
        AcGePoint2d p1, p2, p3;
        AcGePoint2d centre;
        double radius;
        bool clockwise;
        double sweep;
    } cases[] = {
        {{1, 0}, {0, 1}, {-1, 0}, {0, 0}, 1, false, kPi},
        {{-1, 0}, {0, 1}, {1, 0}, {0, 0}, 1, true, kPi},
        {{1, 0}, {0, -1}, {-1, 0}, {0, 0}, 1, true, kPi},
        {{3, 2}, {1, 4}, {1, 0}, {1, 2}, 2, false, 1.5 * kPi},
        {{2, 0}, {h, h}, {0, 2}, {0, 0}, 2, false, 0.5 * kPi},
        {{0, 2}, {h, h}, {2, 0}, {0, 0}, 2, true, 0.5 * kPi},
        {{10, 5}, {5, 10}, {10, 15}, {10, 10}, 5, true, kPi},
    };
    for (const auto& c : cases)
    {
        const AcGeCircArc2d arc(c.p1, c.p2, c.p3);
        SCOPED_TRACE(testing::Message() << "start (" << c.p1.x << ", " << c.p1.y << ")");
        expectNear(arc.center(), c.centre);
        EXPECT_NEAR(arc.radius(), c.radius, kEps);
        EXPECT_EQ(arc.isClockWise(), c.clockwise);
        EXPECT_NEAR(arc.endAng() - arc.startAng(), c.sweep, kEps);
        expectNear(arc.startPoint(), c.p1);
        expectNear(arc.endPoint(), c.p3);
        EXPECT_TRUE(arc.isOn(c.p2));
        double param = 0;
        ASSERT_TRUE(arc.isOn(c.p2, param));
        EXPECT_GT(param, arc.startAng());
        EXPECT_LT(param, arc.endAng());
        // Back to the bulge and again to an arc: the same arc.
        AcGeCircArc2d again;
        again.set(c.p1, c.p3, bulgeOf(arc), false);
        EXPECT_TRUE(again.isEqualTo(arc)) << "bulge " << bulgeOf(arc);
        EXPECT_EQ(again.isClockWise(), arc.isClockWise());
    }
}

TEST(GeCircArc2d, DegenerateThreePointsLeaveTheArcUnchanged)
{
    const AcGeCircArc2d before(AcGePoint2d(3, 4), 2.0, 0.5, 2.0);
    const AcGePoint2d triples[][3] = {
        {{0, 0}, {1, 1}, {2, 2}}, // collinear
        {{0, 0}, {0, 0}, {2, 2}}, // start on middle
        {{0, 0}, {1, 3}, {0, 0}}, // start on end
        {{0, 0}, {1, 3}, {1, 3}}, // middle on end
    };
    for (const auto& t : triples)
    {
        AcGeCircArc2d arc = before;
        arc.set(t[0], t[1], t[2]);
        EXPECT_TRUE(arc.isEqualTo(before));
        EXPECT_NEAR(arc.radius(), 2.0, 0);
    }

    // One point three times: an arc of no extent that still passes through it.
    AcGeCircArc2d point = before;
    point.set(AcGePoint2d(5, 5), AcGePoint2d(5, 5), AcGePoint2d(5, 5));
    EXPECT_EQ(point.radius(), 0.0);
    expectNear(point.startPoint(), AcGePoint2d(5, 5));
    expectNear(point.endPoint(), AcGePoint2d(5, 5));
    EXPECT_EQ(bulgeOf(point), 0.0);
    EXPECT_TRUE(point.isOn(AcGePoint2d(5, 5)));
}

// Chord and bulge: the middle of the arc lies at the sagitta (bulge times half the chord) to
// the right of the chord for a positive bulge and to the left for a negative one.
TEST(GeCircArc2d, FromBulgeInAllSenses)
{
    struct Case
    {
        AcGePoint2d start, end;
        double bulge;
        AcGePoint2d middle;
        double radius;
    } cases[] = {
        {{0, 0}, {2, 0}, 1.0, {1, -1}, 1.0},    {{0, 0}, {2, 0}, -1.0, {1, 1}, 1.0},
        {{2, 0}, {0, 0}, 1.0, {1, 1}, 1.0},     {{2, 0}, {0, 0}, -1.0, {1, -1}, 1.0},
        {{0, 0}, {2, 0}, 0.5, {1, -0.5}, 1.25}, {{0, 0}, {2, 0}, -0.5, {1, 0.5}, 1.25},
        {{2, 0}, {0, 0}, 0.5, {1, 0.5}, 1.25},  {{2, 0}, {0, 0}, -0.5, {1, -0.5}, 1.25},
        {{0, 0}, {2, 0}, 2.0, {1, -2}, 1.25},   {{0, 0}, {2, 0}, -2.0, {1, 2}, 1.25},
        {{0, 0}, {0, 2}, 1.0, {1, 1}, 1.0},     {{0, 2}, {0, 0}, 0.5, {-0.5, 1}, 1.25},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "bulge " << c.bulge << " from (" << c.start.x << ", " << c.start.y << ")");
        AcGeCircArc2d arc;
        arc.set(c.start, c.end, c.bulge, false);
        expectNear(arc.startPoint(), c.start);
        expectNear(arc.endPoint(), c.end);
        expectNear(arc.evalPoint(0.5 * (arc.startAng() + arc.endAng())), c.middle);
        EXPECT_NEAR(arc.radius(), c.radius, kEps);
        EXPECT_EQ(arc.isClockWise(), c.bulge < 0);
        EXPECT_NEAR(bulgeOf(arc), c.bulge, kEps);
        // The same arc from its height over the chord.
        const double half = 0.5 * c.start.distanceTo(c.end);
        const AcGeCircArc2d bySagitta(c.start, c.end, c.bulge * half, true);
        EXPECT_TRUE(bySagitta.isEqualTo(arc));
        EXPECT_EQ(bySagitta.isClockWise(), arc.isClockWise());
        // And through its three points.
        const AcGeCircArc2d byPoints(c.start, c.middle, c.end);
        EXPECT_TRUE(byPoints.isEqualTo(arc));
        EXPECT_EQ(byPoints.isClockWise(), arc.isClockWise());
    }

    // Length over radius as the included angle: a positive radius turns clockwise.
    AcGeCircArc2d fillet;
    const double length = 3.0, radius = 4.0;
    fillet.set(AcGePoint2d(0, 0), AcGePoint2d(2 * radius * std::sin(length / radius / 2), 0),
               std::tan(-(length / radius) / 4), false);
    EXPECT_TRUE(fillet.isClockWise());
    EXPECT_NEAR(fillet.radius(), radius, kEps);
    EXPECT_NEAR(fillet.length(fillet.startAng(), fillet.endAng()), length, kEps);

    // A zero bulge or a chord of no length has no arc: the arc stays as it was.
    const AcGeCircArc2d before(AcGePoint2d(1, 1), 3.0);
    AcGeCircArc2d a = before;
    a.set(AcGePoint2d(0, 0), AcGePoint2d(2, 0), 0.0, false);
    EXPECT_TRUE(a.isEqualTo(before));
    a.set(AcGePoint2d(2, 0), AcGePoint2d(2, 0), 1.0, false);
    EXPECT_TRUE(a.isEqualTo(before));
}

TEST(GeCircArc2d, AnglesSenseAndComplement)
{
    // Counter-clockwise from 3pi/2 to pi/2 wraps through 0: the right half.
    AcGeCircArc2d arc(AcGePoint2d(0, 0), 2.0, 1.5 * kPi, 0.5 * kPi);
    EXPECT_NEAR(arc.endAng() - arc.startAng(), kPi, kEps);
    expectNear(arc.startPoint(), AcGePoint2d(0, -2));
    expectNear(arc.endPoint(), AcGePoint2d(0, 2));
    expectNear(arc.evalPoint(0.5 * (arc.startAng() + arc.endAng())), AcGePoint2d(2, 0));

    // Clockwise angles are measured clockwise from the reference vector.
    const AcGeCircArc2d cw(AcGePoint2d(0, 0), 1.0, 0.0, 0.5 * kPi, AcGeVector2d::kYAxis, true);
    expectNear(cw.startPoint(), AcGePoint2d(0, 1));
    expectNear(cw.endPoint(), AcGePoint2d(1, 0));

    // The complement keeps the ends and takes the rest of the circle the other way round.
    const AcGePoint2d s = arc.startPoint(), e = arc.endPoint();
    arc.setToComplement();
    EXPECT_TRUE(arc.isClockWise());
    expectNear(arc.startPoint(), s);
    expectNear(arc.endPoint(), e);
    EXPECT_NEAR(arc.endAng() - arc.startAng(), kPi, kEps);
    expectNear(arc.evalPoint(0.5 * (arc.startAng() + arc.endAng())), AcGePoint2d(-2, 0));

    AcGeCircArc2d quarter(AcGePoint2d(1, 1), 1.0, 0.0, 0.5 * kPi);
    quarter.setToComplement();
    EXPECT_NEAR(quarter.endAng() - quarter.startAng(), 1.5 * kPi, kEps);
    expectNear(quarter.evalPoint(0.5 * (quarter.startAng() + quarter.endAng())),
               AcGePoint2d(1 - std::sqrt(0.5), 1 - std::sqrt(0.5)));
    quarter.setToComplement();
    EXPECT_TRUE(quarter.isEqualTo(AcGeCircArc2d(AcGePoint2d(1, 1), 1.0, 0.0, 0.5 * kPi)));

    // Reversing swaps the ends and keeps the point set.
    AcGeCircArc2d rev(AcGePoint2d(0, 0), 2.0, 0.25, 2.0, AcGeVector2d(1, 1), true);
    const AcGeCircArc2d orig = rev;
    rev.reverseParam();
    expectNear(rev.startPoint(), orig.endPoint());
    expectNear(rev.endPoint(), orig.startPoint());
    EXPECT_NE(rev.isClockWise(), orig.isClockWise());
    expectNear(rev.evalPoint(0.5 * (rev.startAng() + rev.endAng())),
               orig.evalPoint(0.5 * (orig.startAng() + orig.endAng())));

    // Setters keep the rest.
    AcGeCircArc2d moved(AcGePoint2d(0, 0), 1.0, 0.0, kPi);
    moved.setCenter(AcGePoint2d(5, 5)).setRadius(2.0);
    expectNear(moved.startPoint(), AcGePoint2d(7, 5));
    moved.setRefVec(AcGeVector2d(0, 3));
    expectNear(moved.startPoint(), AcGePoint2d(5, 7));
    moved.setAngles(kPi, 0.0);
    EXPECT_NEAR(moved.endAng() - moved.startAng(), kPi, kEps);
    expectNear(moved.startPoint(), AcGePoint2d(5, 3));
}

TEST(GeCircArc2d, ClosedInsideAndOn)
{
    const AcGeCircArc2d circle(AcGePoint2d(1, 2), 3.0);
    EXPECT_TRUE(circle.isClosed());
    EXPECT_FALSE(AcGeCircArc2d(AcGePoint2d(1, 2), 3.0, 0.0, 6.0).isClosed());
    EXPECT_FALSE(AcGeCircArc2d(AcGePoint2d(1, 2), 3.0, 1.0, 1.0).isClosed());
    EXPECT_TRUE(circle.isInside(AcGePoint2d(3, 2)));
    EXPECT_FALSE(circle.isInside(AcGePoint2d(4, 2)));
    EXPECT_FALSE(circle.isInside(AcGePoint2d(5, 2)));

    const AcGeCircArc2d upper(AcGePoint2d(0, 0), 1.0, 0.0, kPi);
    EXPECT_TRUE(upper.isOn(AcGePoint2d(0, 1)));
    EXPECT_TRUE(upper.isOn(AcGePoint2d(0, 1 + 5e-11)));
    EXPECT_FALSE(upper.isOn(AcGePoint2d(0, 1 + 1e-9)));
    EXPECT_FALSE(upper.isOn(AcGePoint2d(0, -1)));
    EXPECT_TRUE(upper.isOn(0.5));
    EXPECT_FALSE(upper.isOn(4.0));
}

// Closest points: radial inside the sweep, the nearer end point outside it.
TEST(GeCircArc2d, ClosestPointAndParameter)
{
    const AcGeCircArc2d upper(AcGePoint2d(0, 0), 2.0, 0.0, kPi);
    struct Case
    {
        AcGePoint2d query, closest;
        double param;
    } cases[] = {
        {{0, 5}, {0, 2}, 0.5 * kPi},
        {{3, 3}, {std::sqrt(2.0), std::sqrt(2.0)}, 0.25 * kPi},
        {{0.5, 0.5}, {std::sqrt(2.0), std::sqrt(2.0)}, 0.25 * kPi},
        {{1, -3}, {2, 0}, 0},
        {{-1, -3}, {-2, 0}, kPi},
        {{3, -0.1}, {2, 0}, 0},
        {{-3, -0.1}, {-2, 0}, kPi},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "query (" << c.query.x << ", " << c.query.y << ")");
        expectNear(upper.closestPointTo(c.query), c.closest);
        EXPECT_NEAR(upper.paramOf(c.query), c.param, kEps);
        EXPECT_NEAR(upper.distanceTo(c.query), c.query.distanceTo(c.closest), kEps);
    }

    // On every sample arc, paramOf inverts evalPoint and the closest point is no farther than
    // any sampled point of the arc.
    for (const auto& arc : sampleArcs())
    {
        for (double f : {0.0, 0.3, 0.77, 1.0})
        {
            const double t = arc.startAng() + f * (arc.endAng() - arc.startAng());
            EXPECT_NEAR(arc.paramOf(arc.evalPoint(t)), t, 1e-9);
        }
        const AcGePoint2d q(arc.center().x + 1.5 * arc.radius(), arc.center().y - 0.3 * arc.radius());
        const double d = arc.distanceTo(q);
        for (int i = 0; i <= 200; ++i)
        {
            const double t = arc.startAng() + (arc.endAng() - arc.startAng()) * i / 200;
            ASSERT_LE(d, arc.evalPoint(t).distanceTo(q) + 1e-9);
        }
    }
}

TEST(GeCircArc2d, DerivativesMatchDifferences)
{
    for (const auto& arc : sampleArcs())
    {
        const double t = 0.5 * (arc.startAng() + arc.endAng());
        AcGeVector2dArray d;
        const AcGePoint2d p = arc.evalPoint(t, 2, d);
        ASSERT_EQ(d.length(), 2);
        expectNear(p, arc.evalPoint(t));
        const double h = 1e-5;
        const AcGeVector2d diff1 = (arc.evalPoint(t + h) - arc.evalPoint(t - h)) / (2 * h);
        const AcGeVector2d diff2 = ((arc.evalPoint(t + h) - p) + (arc.evalPoint(t - h) - p)) / (h * h);
        EXPECT_NEAR(d[0].x, diff1.x, 1e-6 * arc.radius());
        EXPECT_NEAR(d[0].y, diff1.y, 1e-6 * arc.radius());
        EXPECT_NEAR(d[1].x, diff2.x, 1e-3 * arc.radius());
        EXPECT_NEAR(d[1].y, diff2.y, 1e-3 * arc.radius());
        // The first derivative runs the arc's way: left of the radius when counter-clockwise.
        EXPECT_EQ(cross(p - arc.center(), d[0]) > 0, !arc.isClockWise());
    }
}

TEST(GeCircArc2d, TangentLine)
{
    const AcGeCircArc2d ccw(AcGePoint2d(0, 0), 1.0, 0.0, kPi);
    AcGeLine2d line;
    ASSERT_TRUE(ccw.tangent(AcGePoint2d(1, 0), line));
    expectNear(line.pointOnLine(), AcGePoint2d(1, 0));
    EXPECT_NEAR(line.direction().x, 0, kEps);
    EXPECT_NEAR(line.direction().y, 1, kEps);

    const AcGeCircArc2d cw(AcGePoint2d(0, 0), 1.0, 0.0, kPi, AcGeVector2d::kXAxis, true);
    ASSERT_TRUE(cw.tangent(AcGePoint2d(0, -1), line));
    EXPECT_NEAR(line.direction().x, -1, kEps);
    EXPECT_NEAR(line.direction().y, 0, kEps);

    // Off the arc: on the circle outside the sweep, or off the circle.
    const AcGeLine2d before = line;
    EXPECT_FALSE(ccw.tangent(AcGePoint2d(0, -1), line));
    EXPECT_FALSE(ccw.tangent(AcGePoint2d(0, 2), line));
    EXPECT_TRUE(line.isEqualTo(before));
}

// A full circle of radius 5 about the origin against lines, rays and segments.
TEST(GeCircArc2d, IntersectWithLinearEntities)
{
    const AcGeCircArc2d circle(AcGePoint2d(0, 0), 5.0);
    struct Case
    {
        std::string name;
        std::shared_ptr<AcGeLinearEnt2d> line;
        int count;
        AcGePoint2d p1, p2;
    } cases[] = {
        {"secant", std::make_shared<AcGeLine2d>(AcGePoint2d(-10, 3), AcGeVector2d(1, 0)), 2, {-4, 3}, {4, 3}},
        {"secant reversed",
         std::make_shared<AcGeLine2d>(AcGePoint2d(10, 3), AcGeVector2d(-1, 0)),
         2,
         {4, 3},
         {-4, 3}},
        {"diagonal",
         std::make_shared<AcGeLine2d>(AcGePoint2d(0, 0), AcGeVector2d(3, 4)),
         2,
         {-3, -4},
         {3, 4}},
        {"tangent", std::make_shared<AcGeLine2d>(AcGePoint2d(-7, 5), AcGeVector2d(2, 0)), 1, {0, 5}, {}},
        {"tangent within tolerance",
         std::make_shared<AcGeLine2d>(AcGePoint2d(-7, 5 + 5e-11), AcGeVector2d(1, 0)),
         1,
         {0, 5},
         {}},
        {"miss", std::make_shared<AcGeLine2d>(AcGePoint2d(-7, 5.001), AcGeVector2d(1, 0)), 0, {}, {}},
        {"segment from the centre",
         std::make_shared<AcGeLineSeg2d>(AcGePoint2d(0, 0), AcGePoint2d(10, 0)),
         1,
         {5, 0},
         {}},
        {"segment inside", std::make_shared<AcGeLineSeg2d>(AcGePoint2d(0, 0), AcGePoint2d(1, 0)), 0, {}, {}},
        {"segment ending on the circle",
         std::make_shared<AcGeLineSeg2d>(AcGePoint2d(8, 4), AcGePoint2d(3, 4)),
         1,
         {3, 4},
         {}},
        {"segment across",
         std::make_shared<AcGeLineSeg2d>(AcGePoint2d(0, -9), AcGePoint2d(0, 9)),
         2,
         {0, -5},
         {0, 5}},
        {"ray away", std::make_shared<AcGeRay2d>(AcGePoint2d(-10, 3), AcGeVector2d(-1, 0)), 0, {}, {}},
        {"ray from inside",
         std::make_shared<AcGeRay2d>(AcGePoint2d(0, 3), AcGeVector2d(-1, 0)),
         1,
         {-4, 3},
         {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        int n = -1;
        AcGePoint2d p1(99, 99), p2(99, 99);
        EXPECT_EQ(circle.intersectWith(*c.line, n, p1, p2), c.count > 0);
        ASSERT_EQ(n, c.count);
        if (n >= 1)
            expectNear(p1, c.p1);
        if (n == 2)
            expectNear(p2, c.p2);
    }

    // The arc bounds the answer too: the upper half meets y = -3 nowhere and x = 3 once.
    const AcGeCircArc2d upper(AcGePoint2d(0, 0), 5.0, 0.0, kPi);
    int n = -1;
    AcGePoint2d p1, p2;
    EXPECT_FALSE(upper.intersectWith(AcGeLine2d(AcGePoint2d(0, -3), AcGeVector2d(1, 0)), n, p1, p2));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(upper.intersectWith(AcGeLine2d(AcGePoint2d(3, -10), AcGeVector2d(0, 1)), n, p1, p2));
    ASSERT_EQ(n, 1);
    expectNear(p1, AcGePoint2d(3, 4));

    // Every reported point lies on both, for many arcs and chords through them.
    for (const auto& arc : sampleArcs())
    {
        const AcGeLineSeg2d chord(arc.evalPoint(arc.startAng() + 0.1), arc.evalPoint(arc.endAng() - 0.01));
        ASSERT_TRUE(arc.intersectWith(chord, n, p1, p2));
        for (int i = 0; i < n; ++i)
        {
            const AcGePoint2d& p = i == 0 ? p1 : p2;
            EXPECT_TRUE(arc.isOn(p, AcGeTol()));
            EXPECT_LT(chord.distanceTo(p), 1e-9);
        }
    }
}

TEST(GeCircArc2d, IntersectWithArcs)
{
    const AcGeCircArc2d a(AcGePoint2d(0, 0), 5.0);
    struct Case
    {
        std::string name;
        AcGeCircArc2d other;
        int count;
        AcGePoint2d p1, p2;
    } cases[] = {
        // Of two points the first lies left of the line from this centre to the other's.
        {"two", AcGeCircArc2d(AcGePoint2d(8, 0), 5.0), 2, {4, 3}, {4, -3}},
        {"two the other way", AcGeCircArc2d(AcGePoint2d(-8, 0), 5.0), 2, {-4, -3}, {-4, 3}},
        {"outer touch", AcGeCircArc2d(AcGePoint2d(10, 0), 5.0), 1, {5, 0}, {}},
        {"outer touch within tolerance", AcGeCircArc2d(AcGePoint2d(0, 10 + 5e-11), 5.0), 1, {0, 5}, {}},
        {"inner touch", AcGeCircArc2d(AcGePoint2d(2, 0), 3.0), 1, {5, 0}, {}},
        {"inner touch of a larger circle", AcGeCircArc2d(AcGePoint2d(-1, 0), 6.0), 1, {5, 0}, {}},
        {"apart", AcGeCircArc2d(AcGePoint2d(20, 0), 5.0), 0, {}, {}},
        {"nested", AcGeCircArc2d(AcGePoint2d(1, 0), 1.0), 0, {}, {}},
        {"concentric", AcGeCircArc2d(AcGePoint2d(0, 0), 3.0), 0, {}, {}},
        {"coincident", AcGeCircArc2d(AcGePoint2d(0, 0), 5.0), 0, {}, {}},
        {"coincident arc", AcGeCircArc2d(AcGePoint2d(0, 0), 5.0, 1.0, 2.0), 0, {}, {}},
        {"bounded by the other arc", AcGeCircArc2d(AcGePoint2d(8, 0), 5.0, 0.5 * kPi, kPi), 1, {4, 3}, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        int n = -1;
        AcGePoint2d p1(99, 99), p2(99, 99);
        EXPECT_EQ(a.intersectWith(c.other, n, p1, p2), c.count > 0);
        ASSERT_EQ(n, c.count);
        if (n >= 1)
            expectNear(p1, c.p1);
        if (n == 2)
            expectNear(p2, c.p2);
    }

    // Two equal circles about the ends of a chord: the first point is the centre of the
    // counter-clockwise minor arc over that chord.
    const AcGePoint2d s(1, 1), e(4, 5);
    const AcGeCircArc2d cs(s, 4.0), ce(e, 4.0);
    int n = 0;
    AcGePoint2d p1, p2;
    ASSERT_TRUE(cs.intersectWith(ce, n, p1, p2));
    ASSERT_EQ(n, 2);
    AcGeCircArc2d minor;
    minor.set(s, e, std::tan(2 * std::asin(2.5 / 4.0) / 4), false);
    expectNear(minor.center(), p1);
}

TEST(GeCircArc2d, LengthAndParamAtLength)
{
    for (const auto& arc : sampleArcs())
    {
        const double sweep = arc.endAng() - arc.startAng();
        EXPECT_NEAR(arc.length(arc.startAng(), arc.endAng()), arc.radius() * sweep, 1e-9);
        EXPECT_NEAR(arc.length(arc.endAng(), arc.startAng()), arc.radius() * sweep, 1e-9);
        // Chords of a fine sampling add up to nearly the length.
        double chords = 0;
        for (int i = 0; i < 2000; ++i)
            chords += arc.evalPoint(arc.startAng() + sweep * i / 2000)
                          .distanceTo(arc.evalPoint(arc.startAng() + sweep * (i + 1) / 2000));
        EXPECT_NEAR(chords, arc.radius() * sweep, 1e-5 * arc.radius());

        const double third = arc.radius() * sweep / 3;
        const double t = arc.paramAtLength(arc.startAng(), third);
        EXPECT_NEAR(arc.length(arc.startAng(), t), third, 1e-9);
        EXPECT_NEAR(arc.paramAtLength(arc.endAng(), third, false), arc.endAng() - sweep / 3, 1e-9);
        // Past the end the parameter stops there.
        EXPECT_NEAR(arc.paramAtLength(arc.startAng(), 10 * third), arc.endAng(), 1e-12);
    }
}

TEST(GeCircArc2d, SplitPiecesJoinBack)
{
    for (const auto& arc : sampleArcs())
    {
        const double t = arc.startAng() + 0.4 * (arc.endAng() - arc.startAng());
        AcGeCurve2d* c1 = nullptr;
        AcGeCurve2d* c2 = nullptr;
        arc.getSplitCurves(t, c1, c2);
        std::unique_ptr<AcGeCurve2d> own1(c1), own2(c2);
        ASSERT_TRUE(c1 && c2);
        ASSERT_EQ(c1->type(), AcGe::kCircArc2d);
        const auto& a1 = static_cast<const AcGeCircArc2d&>(*c1);
        const auto& a2 = static_cast<const AcGeCircArc2d&>(*c2);
        expectNear(a1.startPoint(), arc.startPoint());
        expectNear(a1.endPoint(), arc.evalPoint(t));
        expectNear(a2.startPoint(), arc.evalPoint(t));
        expectNear(a2.endPoint(), arc.endPoint());
        EXPECT_EQ(a1.isClockWise(), arc.isClockWise());
        EXPECT_EQ(a2.isClockWise(), arc.isClockWise());
        EXPECT_NEAR(a1.length(a1.startAng(), a1.endAng()) + a2.length(a2.startAng(), a2.endAng()),
                    arc.length(arc.startAng(), arc.endAng()), 1e-9);
        // The second piece runs over the rest: its middle is the original's point there.
        expectNear(a2.evalPoint(0.5 * (a2.startAng() + a2.endAng())),
                   arc.evalPoint(0.5 * (t + arc.endAng())));
    }

    // At or beyond an end one piece is missing and the other is the whole arc.
    const AcGeCircArc2d arc(AcGePoint2d(0, 0), 1.0, 0.5, 2.5);
    for (double t : {0.5, 0.0, 2.5, 3.0})
    {
        AcGeCurve2d* c1 = nullptr;
        AcGeCurve2d* c2 = nullptr;
        arc.getSplitCurves(t, c1, c2);
        std::unique_ptr<AcGeCurve2d> own1(c1), own2(c2);
        const bool atStart = t <= 0.5;
        EXPECT_EQ(c1 == nullptr, atStart);
        EXPECT_EQ(c2 == nullptr, !atStart);
        EXPECT_TRUE((atStart ? c2 : c1)->isEqualTo(arc));
    }
}

// A positive distance goes left of the direction of travel: inwards on a counter-clockwise
// arc, outwards on a clockwise one.
TEST(GeCircArc2d, TrimmedOffsetSides)
{
    struct Case
    {
        bool clockwise;
        double distance;
        double radius; // 0: no curve
    } cases[] = {
        {false, 1.0, 4.0}, {false, -1.0, 6.0}, {true, 1.0, 6.0},  {true, -1.0, 4.0},
        {false, 5.0, 0.0}, {false, 7.0, 0.0},  {true, -6.0, 0.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "clockwise " << c.clockwise << " distance " << c.distance);
        const AcGeCircArc2d arc(AcGePoint2d(2, 3), 5.0, 0.3, 2.0, AcGeVector2d::kXAxis, c.clockwise);
        AcGeVoidPointerArray list;
        arc.getTrimmedOffset(c.distance, list);
        // The caller owns what was appended, whatever it is.
        std::vector<std::unique_ptr<AcGeCircArc2d>> owned;
        for (int i = 0; i < list.length(); ++i)
            owned.emplace_back(static_cast<AcGeCircArc2d*>(list[i]));
        if (c.radius == 0.0)
        {
            EXPECT_EQ(list.length(), 0);
            continue;
        }
        ASSERT_EQ(list.length(), 1);
        const AcGeCircArc2d* off = owned[0].get();
        EXPECT_NEAR(off->radius(), c.radius, kEps);
        // Each point of the offset stands `distance` off the original, on the stated side.
        for (double f : {0.0, 0.5, 1.0})
        {
            const double t = arc.startAng() + f * (arc.endAng() - arc.startAng());
            AcGeVector2dArray d;
            const AcGePoint2d p = arc.evalPoint(t, 1, d);
            const AcGePoint2d q = off->evalPoint(t);
            EXPECT_NEAR(p.distanceTo(q), std::fabs(c.distance), kEps);
            EXPECT_EQ(cross(d[0], q - p) > 0, c.distance > 0);
        }
    }
}

TEST(GeCircArc2d, BoundBlocksAreExact)
{
    const double r2 = std::sqrt(2.0);
    struct Case
    {
        std::string name;
        AcGeCircArc2d arc;
        AcGePoint2d lo, hi;
    } cases[] = {
        {"crosses +X",
         AcGeCircArc2d(AcGePoint2d(1, 2), 2.0, -0.25 * kPi, 0.25 * kPi),
         {1 + r2, 2 - r2},
         {3, 2 + r2}},
        {"crosses +Y",
         AcGeCircArc2d(AcGePoint2d(1, 2), 2.0, 0.25 * kPi, 0.75 * kPi),
         {1 - r2, 2 + r2},
         {1 + r2, 4}},
        {"crosses -X",
         AcGeCircArc2d(AcGePoint2d(1, 2), 2.0, 0.75 * kPi, 1.25 * kPi),
         {-1, 2 - r2},
         {1 - r2, 2 + r2}},
        {"crosses -Y",
         AcGeCircArc2d(AcGePoint2d(1, 2), 2.0, 1.25 * kPi, 1.75 * kPi),
         {1 - r2, 0},
         {1 + r2, 2 - r2}},
        {"no axis",
         AcGeCircArc2d(AcGePoint2d(0, 0), 1.0, 0.1, 1.4),
         {std::cos(1.4), std::sin(0.1)},
         {std::cos(0.1), std::sin(1.4)}},
        {"three axes",
         AcGeCircArc2d(AcGePoint2d(0, 0), 1.0, 0.25 * kPi, 1.9 * kPi),
         {-1, -1},
         {std::cos(0.1 * kPi), 1}},
        {"clockwise across -Y",
         AcGeCircArc2d(AcGePoint2d(0, 0), 2.0, 0.25 * kPi, 0.75 * kPi, AcGeVector2d::kXAxis, true),
         {-r2, -2},
         {r2, -r2}},
        {"turned reference",
         AcGeCircArc2d(AcGePoint2d(0, 0), 1.0, 0.0, 0.5 * kPi, AcGeVector2d(0, 1)),
         {-1, 0},
         {0, 1}},
        {"full circle", AcGeCircArc2d(AcGePoint2d(3, -1), 2.0), {1, -3}, {5, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const AcGeBoundBlock2d box = c.arc.orthoBoundBlock();
        expectNear(box.minPoint(), c.lo);
        expectNear(box.maxPoint(), c.hi);
    }

    // Against a dense sampling of arbitrary arcs: every sample inside, every side touched.
    for (const auto& arc : sampleArcs())
    {
        const AcGeBoundBlock2d box = arc.orthoBoundBlock();
        double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL;
        for (int i = 0; i <= 20000; ++i)
        {
            const AcGePoint2d p = arc.evalPoint(arc.startAng() + (arc.endAng() - arc.startAng()) * i / 20000);
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        const double slack = 1e-6 * arc.radius();
        EXPECT_LE(box.minPoint().x, minX + 1e-12);
        EXPECT_LE(box.minPoint().y, minY + 1e-12);
        EXPECT_GE(box.maxPoint().x, maxX - 1e-12);
        EXPECT_GE(box.maxPoint().y, maxY - 1e-12);
        EXPECT_NEAR(box.minPoint().x, minX, slack);
        EXPECT_NEAR(box.minPoint().y, minY, slack);
        EXPECT_NEAR(box.maxPoint().x, maxX, slack);
        EXPECT_NEAR(box.maxPoint().y, maxY, slack);
    }

    // A box over a parameter range of the arc.
    const AcGeCircArc2d circle(AcGePoint2d(0, 0), 1.0);
    const AcGeBoundBlock2d part = circle.orthoBoundBlock(AcGeInterval(0.0, 0.5 * kPi));
    expectNear(part.minPoint(), AcGePoint2d(0, 0));
    expectNear(part.maxPoint(), AcGePoint2d(1, 1));
}

TEST(GeCircArc2d, TransformsMapThePointSet)
{
    AcGeMatrix2d rotate, mirror, scale;
    rotate.setToRotation(0.7, AcGePoint2d(1, -2));
    // Reflection in the line y = x + 1: (x, y) -> (y - 1, x + 1).
    mirror.entry[0][0] = 0;
    mirror.entry[0][1] = 1;
    mirror.entry[0][2] = -1;
    mirror.entry[1][0] = 1;
    mirror.entry[1][1] = 0;
    mirror.entry[1][2] = 1;
    scale.setToScaling(2.5, AcGePoint2d(3, 3));
    const AcGeMatrix2d combined = rotate * mirror * scale;
    for (const auto& arc : sampleArcs())
    {
        for (const AcGeMatrix2d* m :
             std::initializer_list<const AcGeMatrix2d*>{&rotate, &mirror, &scale, &combined})
        {
            AcGeCircArc2d moved = arc;
            moved.transformBy(*m);
            for (double f : {0.0, 0.25, 0.5, 1.0})
            {
                const double t = arc.startAng() + f * (arc.endAng() - arc.startAng());
                AcGePoint2d expected = arc.evalPoint(t);
                expected.transformBy(*m);
                const double tm = moved.startAng() + f * (moved.endAng() - moved.startAng());
                expectNear(moved.evalPoint(tm), expected, 1e-8);
            }
            // Only a mirror changes the sense.
            EXPECT_EQ(moved.isClockWise() != arc.isClockWise(), m->det() < 0);
        }
    }
    // A counter-clockwise arc mirrored in the X axis runs clockwise, from the mirrored start.
    AcGeCircArc2d arc(AcGePoint2d(0, 1), 1.0, 0.0, 0.5 * kPi);
    AcGeMatrix2d flipY;
    flipY.entry[1][1] = -1;
    arc.transformBy(flipY);
    EXPECT_TRUE(arc.isClockWise());
    expectNear(arc.center(), AcGePoint2d(0, -1));
    expectNear(arc.startPoint(), AcGePoint2d(1, -1));
    expectNear(arc.endPoint(), AcGePoint2d(0, -2));

    // A matrix that would make an ellipse leaves the arc as it was.
    AcGeMatrix2d stretch;
    stretch.entry[0][0] = 2.0;
    const AcGeCircArc2d before(AcGePoint2d(1, 1), 2.0, 0.0, 1.0);
    AcGeCircArc2d same = before;
    same.transformBy(stretch);
    EXPECT_TRUE(same.isEqualTo(before));
}

TEST(GeCircArc2d, EqualityAndCopy)
{
    const AcGeCircArc2d arc(AcGePoint2d(1, 2), 3.0, 0.5, 2.0);
    std::unique_ptr<AcGeCircArc2d> dup(arc.copy());
    EXPECT_TRUE(dup->isEqualTo(arc));
    EXPECT_EQ(dup->type(), AcGe::kCircArc2d);
    EXPECT_TRUE(arc.isKindOf(AcGe::kCurve2d));
    EXPECT_FALSE(arc.isKindOf(AcGe::kLinearEnt2d));
    // The same arc written with another reference vector.
    EXPECT_TRUE(arc.isEqualTo(AcGeCircArc2d(AcGePoint2d(1, 2), 3.0, 0.5 - 0.3, 2.0 - 0.3,
                                            AcGeVector2d(std::cos(0.3), std::sin(0.3)))));
    // The same ends the other way round is another arc; the reversed arc is the same point
    // set, and so are full circles whichever way they run.
    AcGeCircArc2d comp = arc;
    comp.setToComplement();
    EXPECT_FALSE(comp.isEqualTo(arc));
    AcGeCircArc2d rev = arc;
    rev.reverseParam();
    EXPECT_TRUE(rev.isEqualTo(arc));
    EXPECT_TRUE(AcGeCircArc2d(AcGePoint2d(1, 2), 3.0)
                    .isEqualTo(AcGeCircArc2d(AcGePoint2d(1, 2), 3.0, 1.0, 1.0 + 2 * kPi, AcGeVector2d::kYAxis,
                                             true)));
    EXPECT_FALSE(AcGeCircArc2d(AcGePoint2d(1, 2), 3.0).isEqualTo(arc));
    EXPECT_FALSE(arc.isEqualTo(AcGeCircArc2d(AcGePoint2d(1, 2), 3.0 + 1e-6, 0.5, 2.0)));
    EXPECT_TRUE(arc.isEqualTo(AcGeCircArc2d(AcGePoint2d(1, 2), 3.0 + 1e-6, 0.5, 2.0),
                              []
                              {
                                  AcGeTol t;
                                  t.setEqualPoint(1e-5);
                                  return t;
                              }()));
    EXPECT_FALSE(arc.isEqualTo(AcGeLineSeg2d(AcGePoint2d(0, 0), AcGePoint2d(1, 1))));
}

TEST(GeCircArc2d, SamplePointsKeepTheChordHeight)
{
    const AcGeCircArc2d arc(AcGePoint2d(0, 0), 10.0, 0.2, 3.0, AcGeVector2d::kXAxis, true);
    AcGePoint2dArray pts;
    AcGeDoubleArray params;
    arc.getSamplePoints(arc.startAng(), arc.endAng(), 0.01, pts, params);
    ASSERT_GE(pts.length(), 3);
    ASSERT_EQ(pts.length(), params.length());
    expectNear(pts.first(), arc.startPoint());
    expectNear(pts.last(), arc.endPoint());
    double highest = 0;
    for (int i = 0; i + 1 < pts.length(); ++i)
    {
        // The chord's middle stands off the circle by the sagitta of its angle.
        const AcGePoint2d mid(0.5 * (pts[i].x + pts[i + 1].x), 0.5 * (pts[i].y + pts[i + 1].y));
        highest = std::max(highest, 10.0 - mid.distanceTo(arc.center()));
        expectNear(pts[i], arc.evalPoint(params[i]));
    }
    // Within the height, and not needlessly dense.
    EXPECT_LE(highest, 0.01 + 1e-12);
    EXPECT_GT(highest, 0.005);
    // By count: equal steps of angle over the arc, both ends included.
    AcGePoint2dArray even;
    arc.getSamplePoints(5, even);
    ASSERT_EQ(even.length(), 5);
    for (int i = 0; i < 5; ++i)
        expectNear(even[i], arc.evalPoint(arc.startAng() + (arc.endAng() - arc.startAng()) * i / 4));
}

// Setting the parameter range trims or extends the arc along its circle; every parameter
// answers the point the untrimmed arc gives for it. The lower bound is kept in [0, 2*pi).
TEST(GeCircArc2d, SetIntervalTrimsAndExtendsTheSweep)
{
    const double r3 = std::sqrt(3.0);
    // Radius 2 about (1, 1), counter-clockwise from the X axis over a quarter turn.
    const AcGeCircArc2d ccw(AcGePoint2d(1, 1), 2.0, 0.0, 0.5 * kPi);
    // Radius 1 about the origin, clockwise from the Y axis: the point at angle a is (sin a, cos a).
    const AcGeCircArc2d cw(AcGePoint2d(0, 0), 1.0, 0.0, 0.5 * kPi, AcGeVector2d::kYAxis, true);
    struct Case
    {
        const char* name;
        const AcGeCircArc2d& arc;
        double lower, upper;
        AcGePoint2d start, end;
        double length;
        double startAng; // the lower bound answered afterwards
    } cases[] = {
        {"trimmed inside", ccw, kPi / 6, kPi / 3, {1 + r3, 2}, {2, 1 + r3}, kPi / 3, kPi / 6},
        {"extended through the reference", ccw, -0.5 * kPi, kPi, {1, -1}, {-1, 1}, 3 * kPi, 1.5 * kPi},
        {"a single angle",
         ccw,
         1.0,
         1.0,
         {1 + 2 * std::cos(1.0), 1 + 2 * std::sin(1.0)},
         {1 + 2 * std::cos(1.0), 1 + 2 * std::sin(1.0)},
         0.0,
         1.0},
        {"whole turns above", ccw, 4 * kPi + 0.5 * kPi, 5 * kPi, {1, 3}, {-1, 1}, kPi, 0.5 * kPi},
        {"clockwise, past the end", cw, 0.5 * kPi, kPi, {1, 0}, {0, -1}, 0.5 * kPi, 0.5 * kPi},
        {"clockwise, before the start", cw, -0.5 * kPi, 0.0, {-1, 0}, {0, 1}, 0.5 * kPi, 1.5 * kPi},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AcGeCircArc2d arc = c.arc;
        ASSERT_TRUE(arc.setInterval(AcGeInterval(c.lower, c.upper)));
        expectNear(arc.startPoint(), c.start);
        expectNear(arc.endPoint(), c.end);
        AcGeInterval range;
        arc.getInterval(range);
        EXPECT_NEAR(range.lowerBound(), c.startAng, kEps);
        EXPECT_NEAR(range.upperBound() - range.lowerBound(), c.upper - c.lower, kEps);
        EXPECT_NEAR(arc.length(range.lowerBound(), range.upperBound()), c.length, kEps);
        EXPECT_EQ(arc.isClockWise(), c.arc.isClockWise());
        for (double t = -2 * kPi; t <= 4 * kPi; t += 0.7)
            expectNear(arc.evalPoint(t), c.arc.evalPoint(t));
        // The middle of the new range lies on the arc, at a parameter that answers it.
        const AcGePoint2d mid = c.arc.evalPoint(0.5 * (c.lower + c.upper));
        double param = 0.0;
        ASSERT_TRUE(arc.isOn(mid, param));
        expectNear(arc.evalPoint(param), mid);
    }

    // A full turn closes the arc; a sweep past a turn by rounding only is the full turn.
    AcGeCircArc2d full = ccw;
    ASSERT_TRUE(full.setInterval(AcGeInterval(0.3, 0.3 + 2 * kPi + 1e-14)));
    EXPECT_TRUE(full.isClosed());
    EXPECT_DOUBLE_EQ(full.endAng() - full.startAng(), 2 * kPi);
    EXPECT_NEAR(full.length(full.startAng(), full.endAng()), 4 * kPi, kEps);
    expectNear(full.startPoint(), AcGePoint2d(1 + 2 * std::cos(0.3), 1 + 2 * std::sin(0.3)));

    // Extending past the old end brings points into the arc that were off it.
    AcGeCircArc2d longer = ccw;
    EXPECT_FALSE(longer.isOn(AcGePoint2d(-1, 1)));
    ASSERT_TRUE(longer.setInterval(AcGeInterval(0.0, kPi)));
    EXPECT_TRUE(longer.isOn(AcGePoint2d(-1, 1)));
    AcGeCurve2d* raw1 = nullptr;
    AcGeCurve2d* raw2 = nullptr;
    longer.getSplitCurves(0.75 * kPi, raw1, raw2);
    std::unique_ptr<AcGeCurve2d> p1(raw1), p2(raw2);
    ASSERT_TRUE(p1 && p2);
    expectNear(static_cast<AcGeCircArc2d&>(*p2).endPoint(), AcGePoint2d(-1, 1));
}

TEST(GeCircArc2d, SetIntervalRefusals)
{
    AcGeInterval reversed;
    reversed.setLower(1.0).setUpper(0.5);
    const AcGeInterval refused[] = {
        AcGeInterval(),                    // unbounded
        AcGeInterval(true, 0.5),           // bounded below only
        AcGeInterval(false, 0.5),          // bounded above only
        reversed,                          // empty
        AcGeInterval(0.0, 2 * kPi + 1e-6), // longer than a turn
        AcGeInterval(-kPi, 2 * kPi),       // a turn and a half
        AcGeInterval(std::nan(""), 1.0),
        AcGeInterval(0.0, HUGE_VAL),
    };
    for (const AcGeInterval& range : refused)
    {
        AcGeCircArc2d arc(AcGePoint2d(1, 1), 2.0, 0.25, 1.25, AcGeVector2d(0, 1), true);
        EXPECT_FALSE(arc.setInterval(range));
        EXPECT_DOUBLE_EQ(arc.startAng(), 0.25);
        EXPECT_DOUBLE_EQ(arc.endAng(), 1.25);
    }
}
} // namespace geCircArc2dTest
