#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGeRay3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace geCircArc3dTest
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kEps = 1e-9;

void expectNear(const AcGePoint3d& actual, const AcGePoint3d& expected, double eps = kEps)
{
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

void expectNear(const AcGeVector3d& actual, const AcGeVector3d& expected, double eps = kEps)
{
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

// A rigid motion that tilts the XY plane: plane cases are worked out flat and moved by it.
AcGeMatrix3d tilt()
{
    AcGeMatrix3d r;
    r.setToRotation(0.8, AcGeVector3d(1, 2, 3), AcGePoint3d(0, 0, 0));
    AcGeMatrix3d t;
    t.setToTranslation(AcGeVector3d(5, -3, 2));
    return t * r;
}

AcGePoint3d moved(const AcGeMatrix3d& m, double x, double y, double z = 0)
{
    AcGePoint3d p(x, y, z);
    return p.transformBy(m);
}

AcGeVector3d turned(const AcGeMatrix3d& m, double x, double y, double z)
{
    AcGeVector3d v(x, y, z);
    return v.transformBy(m);
}

// The polyline bulge of the arc through three points in the XY plane: a quarter of the
// included angle, signed by the normal's Z.
double bulgeFrom3Points(const AcGePoint3d& s, const AcGePoint3d& m, const AcGePoint3d& e)
{
    const AcGeCircArc3d arc(s, m, e);
    const double b = std::fabs(std::tan((arc.endAng() - arc.startAng()) / 4));
    return arc.normal().z >= 0 ? b : -b;
}

struct Lcg
{
    unsigned long long state = 777;
    double next(double lo, double hi)
    {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + (hi - lo) * static_cast<double>(state >> 11) / 9007199254740992.0;
    }
};

std::vector<AcGeCircArc3d> sampleArcs()
{
    std::vector<AcGeCircArc3d> arcs;
    Lcg rng;
    for (int i = 0; i < 30; ++i)
    {
        const AcGePoint3d c(rng.next(-20, 20), rng.next(-20, 20), rng.next(-20, 20));
        AcGeVector3d n(rng.next(-1, 1), rng.next(-1, 1), rng.next(-1, 1));
        if (i % 5 == 0)
            n = AcGeVector3d(0, 0, i % 2 ? 1 : -1);
        const AcGeVector3d ref(rng.next(-1, 1), rng.next(-1, 1), rng.next(-1, 1));
        const double a = rng.next(0, 2 * kPi);
        arcs.emplace_back(c, n, ref, rng.next(0.5, 10), a, a + rng.next(0.05, 2 * kPi));
    }
    return arcs;
}
} // namespace

// Flat three-point cases moved into a tilted plane keep their centre, radius and sweep; the
// normal is the plane's, turned over for a clockwise run.
TEST(GeCircArc3d, ThroughThreePoints)
{
    const AcGeMatrix3d m = tilt();
    const double h = std::sqrt(2.0);
    struct Case
    {
        double p[3][2];
        double centre[2];
        double radius;
        bool clockwise;
        double sweep;
    } cases[] = {
        {{{1, 0}, {0, 1}, {-1, 0}}, {0, 0}, 1, false, kPi},
        {{{-1, 0}, {0, 1}, {1, 0}}, {0, 0}, 1, true, kPi},
        {{{3, 2}, {1, 4}, {1, 0}}, {1, 2}, 2, false, 1.5 * kPi},
        {{{2, 0}, {h, h}, {0, 2}}, {0, 0}, 2, false, 0.5 * kPi},
        {{{0, 2}, {h, h}, {2, 0}}, {0, 0}, 2, true, 0.5 * kPi},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "start (" << c.p[0][0] << ", " << c.p[0][1] << ")");
        const AcGePoint3d p1 = moved(m, c.p[0][0], c.p[0][1]);
        const AcGePoint3d p2 = moved(m, c.p[1][0], c.p[1][1]);
        const AcGePoint3d p3 = moved(m, c.p[2][0], c.p[2][1]);
        const AcGeCircArc3d arc(p1, p2, p3);
        expectNear(arc.center(), moved(m, c.centre[0], c.centre[1]));
        EXPECT_NEAR(arc.radius(), c.radius, kEps);
        EXPECT_NEAR(arc.endAng() - arc.startAng(), c.sweep, kEps);
        expectNear(arc.normal(), turned(m, 0, 0, c.clockwise ? -1 : 1));
        EXPECT_NEAR(arc.startAng(), 0.0, 0.0);
        expectNear(arc.startPoint(), p1);
        expectNear(arc.endPoint(), p3);
        double param = 0;
        ASSERT_TRUE(arc.isOn(p2, param));
        EXPECT_GT(param, arc.startAng());
        EXPECT_LT(param, arc.endAng());
    }

    // Degenerate points leave the arc as it was.
    const AcGeCircArc3d before(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 1, 0), 4.0);
    for (const auto& t : {std::vector<AcGePoint3d>{{0, 0, 0}, {1, 1, 1}, {3, 3, 3}},
                          std::vector<AcGePoint3d>{{0, 0, 0}, {0, 0, 0}, {1, 0, 0}},
                          std::vector<AcGePoint3d>{{1, 0, 0}, {0, 5, 0}, {1, 0, 0}}})
    {
        AcGeCircArc3d arc = before;
        arc.set(t[0], t[1], t[2]);
        EXPECT_TRUE(arc.isEqualTo(before));
    }
    AcGeCircArc3d point = before;
    point.set(AcGePoint3d(7, 8, 9), AcGePoint3d(7, 8, 9), AcGePoint3d(7, 8, 9));
    EXPECT_EQ(point.radius(), 0.0);
    expectNear(point.startPoint(), AcGePoint3d(7, 8, 9));
    expectNear(point.endPoint(), AcGePoint3d(7, 8, 9));
}

TEST(GeCircArc3d, BulgesOfThreePoints)
{
    struct Case
    {
        AcGePoint3d s, m, e;
        double bulge;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, 1.0},
        {{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, -1.0},
        // Z is ignored by the callers; here the points lie flat.
        {{0, 0, 0}, {1, -0.5, 0}, {2, 0, 0}, 0.5},
        {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}, -2.0},
        {{2, 0, 0}, {1, 2, 0}, {0, 0, 0}, 2.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(bulgeFrom3Points(c.s, c.m, c.e), c.bulge, kEps);
}

// The circles of one radius about the ends of a chord (normal +Z) meet first on the left of
// the chord: the centre of the counter-clockwise minor arc over it.
TEST(GeCircArc3d, CirclesAboutAChordOrderTheirPoints)
{
    const AcGePoint3d s(0, 0, 0), e(2, 0, 0);
    const double r = 1.25; // bulge 0.5 over a chord of 2
    const AcGeCircArc3d cs(s, AcGeVector3d::kZAxis, r), ce(e, AcGeVector3d::kZAxis, r);
    int n = 0;
    AcGePoint3d p1, p2;
    ASSERT_TRUE(cs.intersectWith(ce, n, p1, p2));
    ASSERT_EQ(n, 2);
    expectNear(p1, AcGePoint3d(1, 0.75, 0));
    expectNear(p2, AcGePoint3d(1, -0.75, 0));

    // The arc over the chord from that centre, reference vector towards the start, sweeps
    // 4 atan(0.5) counter-clockwise and passes below the chord by the sagitta 0.5.
    const AcGeCircArc3d arc(p1, AcGeVector3d::kZAxis, s - p1, r, 0.0, 4 * std::atan(0.5));
    expectNear(arc.startPoint(), s);
    expectNear(arc.endPoint(), e);
    expectNear(arc.evalPoint(2 * std::atan(0.5)), AcGePoint3d(1, -0.5, 0));
    EXPECT_NEAR(bulgeFrom3Points(arc.startPoint(), arc.evalPoint(1.0), arc.endPoint()), 0.5, kEps);

    // Touching circles give the single touching point.
    const AcGeCircArc3d touch(AcGePoint3d(2.5, 0, 0), AcGeVector3d::kZAxis, r);
    ASSERT_TRUE(cs.intersectWith(touch, n, p1, p2));
    ASSERT_EQ(n, 1);
    expectNear(p1, AcGePoint3d(1.25, 0, 0));
    // Equal circles have no single points.
    EXPECT_FALSE(cs.intersectWith(AcGeCircArc3d(s, AcGeVector3d(0, 0, -1), r), n, p1, p2));
    EXPECT_EQ(n, 0);
}

// A circle of radius 5 about the origin in the XY plane, and the same moved into a tilted
// plane, against lines in the plane and across it.
TEST(GeCircArc3d, IntersectWithLinearEntities)
{
    struct Case
    {
        std::string name;
        std::function<AcGeLinearEnt3d*(const AcGeMatrix3d&)> make;
        int count;
        double p1[3], p2[3];
    };
    using M = const AcGeMatrix3d&;
    const Case cases[] = {
        {"secant in the plane",
         [](M m) { return new AcGeLine3d(moved(m, -10, 3), moved(m, 10, 3)); },
         2,
         {-4, 3, 0},
         {4, 3, 0}},
        {"tangent in the plane",
         [](M m) { return new AcGeLine3d(moved(m, -10, 5), moved(m, 10, 5)); },
         1,
         {0, 5, 0},
         {}},
        {"tangent within tolerance",
         [](M m) { return new AcGeLine3d(moved(m, -10, 5 + 5e-11), moved(m, 10, 5 + 5e-11)); },
         1,
         {0, 5, 0},
         {}},
        {"miss in the plane",
         [](M m) { return new AcGeLine3d(moved(m, -10, 6), moved(m, 10, 6)); },
         0,
         {},
         {}},
        {"parallel above",
         [](M m) { return new AcGeLine3d(moved(m, -10, 3, 1e-3), moved(m, 10, 3, 1e-3)); },
         0,
         {},
         {}},
        {"across through the circle",
         [](M m) { return new AcGeLine3d(moved(m, 4, 3, -1), moved(m, 4, 3, 1)); },
         1,
         {4, 3, 0},
         {}},
        {"across inside",
         [](M m) { return new AcGeLine3d(moved(m, 1, 1, -1), moved(m, 1, 1, 1)); },
         0,
         {},
         {}},
        {"slanted across",
         [](M m) { return new AcGeLine3d(moved(m, 0, 0, -5), moved(m, 3, 4, 0)); },
         1,
         {3, 4, 0},
         {}},
        {"segment short of the plane",
         [](M m) { return new AcGeLineSeg3d(moved(m, 4, 3, -2), moved(m, 4, 3, -1)); },
         0,
         {},
         {}},
        {"segment in the plane from the centre",
         [](M m) { return new AcGeLineSeg3d(moved(m, 0, 0), moved(m, 0, -9)); },
         1,
         {0, -5, 0},
         {}},
        {"ray in the plane",
         [](M m) { return new AcGeRay3d(moved(m, 0, 3), moved(m, 1, 3)); },
         1,
         {4, 3, 0},
         {}},
    };
    for (const bool tilted : {false, true})
    {
        const AcGeMatrix3d m = tilted ? tilt() : AcGeMatrix3d::kIdentity;
        AcGeCircArc3d circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5.0);
        circle.transformBy(m);
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.name + (tilted ? " (tilted)" : ""));
            std::unique_ptr<AcGeLinearEnt3d> line(c.make(m));
            int n = -1;
            AcGePoint3d p1, p2;
            EXPECT_EQ(circle.intersectWith(*line, n, p1, p2), c.count > 0);
            ASSERT_EQ(n, c.count);
            if (n >= 1)
                expectNear(p1, moved(m, c.p1[0], c.p1[1], c.p1[2]));
            if (n == 2)
                expectNear(p2, moved(m, c.p2[0], c.p2[1], c.p2[2]));
        }
    }

    // The arc bounds the answer: the upper half meets y = -3 nowhere.
    const AcGeCircArc3d upper(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 5.0, 0.0,
                              kPi);
    int n = -1;
    AcGePoint3d p1, p2;
    EXPECT_FALSE(upper.intersectWith(AcGeLine3d(AcGePoint3d(0, -3, 0), AcGeVector3d::kXAxis), n, p1, p2));
    EXPECT_EQ(n, 0);
}

// Lines seen along a direction against the upper half of the circle of radius 5 about the
// origin in the XY plane (images of radius-5 points at (+-4, 3) and (0, 5) worked by hand).
TEST(GeCircArc3d, ProjectedIntersectionsWithLinearEntities)
{
    const AcGeCircArc3d upper(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 5.0, 0.0,
                              kPi);
    const AcGeLineSeg3d highChord(AcGePoint3d(-10, 3, 7), AcGePoint3d(10, 3, 7));
    const AcGeLineSeg3d highChordBack(AcGePoint3d(10, 3, 7), AcGePoint3d(-10, 3, 7));
    const AcGeLineSeg3d lowChord(AcGePoint3d(-10, -3, 7), AcGePoint3d(10, -3, 7));
    const AcGeLineSeg3d touching(AcGePoint3d(-10, 5, -2), AcGePoint3d(10, 5, -2));
    const AcGeRay3d rayFromMiddle(AcGePoint3d(0, 3, 7), AcGeVector3d(1, 0, 0));
    const AcGeLine3d vertical(AcGePoint3d(3, 4, 10), AcGeVector3d(0, 0, 1));
    // Seen along (1, 0, 1) the line through (2, 5, 2) along Y falls on the image of (0, 5, 0)
    // only: its image is where the (1, 0, -1) component vanishes, 5 cos(a) / sqrt(2) = 0.
    const AcGeLine3d slantedView(AcGePoint3d(2, 5, 2), AcGeVector3d(0, 1, 0));
    const AcGeVector3d down(0, 0, -1), oblique(1, 0, 1);
    const struct
    {
        const char* name;
        const AcGeLinearEnt3d& line;
        AcGeVector3d dir;
        std::vector<AcGePoint3d> onArc, onLine;
    } cases[] = {
        {"chord above, both points in line order",
         highChord,
         down,
         {{-4, 3, 0}, {4, 3, 0}},
         {{-4, 3, 7}, {4, 3, 7}}},
        {"chord run backwards", highChordBack, down, {{4, 3, 0}, {-4, 3, 0}}, {{4, 3, 7}, {-4, 3, 7}}},
        {"chord over the missing half", lowChord, down, {}, {}},
        {"touching line below", touching, down, {{0, 5, 0}}, {{0, 5, -2}}},
        {"ray from the middle", rayFromMiddle, down, {{4, 3, 0}}, {{4, 3, 7}}},
        {"line along the view direction", vertical, down, {{3, 4, 0}}, {{3, 4, 0}}},
        {"oblique view", slantedView, oblique, {{0, 5, 0}}, {{2, 5, 2}}},
    };
    for (const auto& c : cases)
    {
        int n = -1;
        AcGePoint3d a1, a2, l1, l2;
        const bool any = upper.projIntersectWith(c.line, c.dir, n, a1, a2, l1, l2);
        SCOPED_TRACE(c.name);
        ASSERT_EQ(n, static_cast<int>(c.onArc.size()));
        EXPECT_EQ(any, n > 0);
        if (n > 0)
        {
            expectNear(a1, c.onArc[0]);
            expectNear(l1, c.onLine[0]);
        }
        if (n > 1)
        {
            expectNear(a2, c.onArc[1]);
            expectNear(l2, c.onLine[1]);
        }
    }

    // Seen along its normal, a line in the arc's own plane meets it where intersectWith says.
    const AcGeLineSeg3d inPlane(AcGePoint3d(-10, 3, 0), AcGePoint3d(10, 3, 0));
    int n1 = 0, n2 = 0;
    AcGePoint3d p1, p2, q1, q2, l1, l2;
    ASSERT_TRUE(upper.intersectWith(inPlane, n1, p1, p2));
    ASSERT_TRUE(upper.projIntersectWith(inPlane, AcGeVector3d::kZAxis, n2, q1, q2, l1, l2));
    ASSERT_EQ(n1, n2);
    expectNear(p1, q1);
    expectNear(p2, q2);
}

TEST(GeCircArc3d, IntersectWithArcsAndPlanes)
{
    const AcGeCircArc3d a(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 5.0);
    struct Case
    {
        std::string name;
        AcGeCircArc3d other;
        int count;
        AcGePoint3d p1, p2;
    } cases[] = {
        {"coplanar two",
         AcGeCircArc3d(AcGePoint3d(8, 0, 0), AcGeVector3d(0, 0, -1), 5.0),
         2,
         {4, 3, 0},
         {4, -3, 0}},
        {"coplanar apart", AcGeCircArc3d(AcGePoint3d(20, 0, 0), AcGeVector3d::kZAxis, 5.0), 0, {}, {}},
        {"parallel planes", AcGeCircArc3d(AcGePoint3d(1, 0, 1), AcGeVector3d::kZAxis, 5.0), 0, {}, {}},
        // Circles in the XZ plane cross the XY plane on the X axis.
        {"links through each other",
         AcGeCircArc3d(AcGePoint3d(5, 0, 0), AcGeVector3d::kYAxis, 5.0),
         0,
         {},
         {}},
        {"touching across planes",
         AcGeCircArc3d(AcGePoint3d(4, 0, 0), AcGeVector3d::kYAxis, 1.0),
         1,
         {5, 0, 0},
         {}},
        {"same sphere",
         AcGeCircArc3d(AcGePoint3d(0, 0, 0), AcGeVector3d::kYAxis, 5.0),
         2,
         {-5, 0, 0},
         {5, 0, 0}},
        {"across, bounded by the other arc",
         AcGeCircArc3d(AcGePoint3d(0, 0, 0), AcGeVector3d::kYAxis, AcGeVector3d::kXAxis, 5.0, 0.0, 0.5 * kPi),
         1,
         {5, 0, 0},
         {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        int n = -1;
        AcGePoint3d p1, p2;
        EXPECT_EQ(a.intersectWith(c.other, n, p1, p2), c.count > 0);
        ASSERT_EQ(n, c.count);
        if (n == 2 && c.name == "same sphere")
        {
            // On the common line the order is not a property of the circles: compare as sets.
            if (p1.x > p2.x)
                std::swap(p1, p2);
        }
        if (n >= 1)
            expectNear(p1, c.p1);
        if (n == 2)
            expectNear(p2, c.p2);
    }

    // Planes: x = 3 cuts the circle at angles atan2(4, 3) and its negative, in arc order.
    int n = -1;
    AcGePoint3d p1, p2;
    ASSERT_TRUE(a.intersectWith(AcGePlane(AcGePoint3d(3, 0, 0), AcGeVector3d::kXAxis), n, p1, p2));
    ASSERT_EQ(n, 2);
    expectNear(p1, AcGePoint3d(3, 4, 0));
    expectNear(p2, AcGePoint3d(3, -4, 0));
    ASSERT_TRUE(a.intersectWith(AcGePlane(AcGePoint3d(0, 5, 0), AcGeVector3d(0, -1, 0)), n, p1, p2));
    ASSERT_EQ(n, 1);
    expectNear(p1, AcGePoint3d(0, 5, 0));
    EXPECT_FALSE(a.intersectWith(AcGePlane(AcGePoint3d(0, 6, 0), AcGeVector3d::kYAxis), n, p1, p2));
    EXPECT_FALSE(a.intersectWith(AcGePlane::kXYPlane, n, p1, p2));
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(a.intersectWith(AcGePlane(AcGePoint3d(0, 0, 1), AcGeVector3d::kZAxis), n, p1, p2));
}

TEST(GeCircArc3d, ClosestPointsPlaneAndTangent)
{
    const AcGeCircArc3d upper(AcGePoint3d(1, 1, 1), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 2.0, 0.0,
                              kPi);
    // Points off the plane project onto it first.
    expectNear(upper.closestPointTo(AcGePoint3d(1, 5, 7)), AcGePoint3d(1, 3, 1));
    EXPECT_NEAR(upper.distanceTo(AcGePoint3d(1, 5, 7)), std::hypot(2.0, 6.0), kEps);
    expectNear(upper.closestPointTo(AcGePoint3d(2, -3, 0)), AcGePoint3d(3, 1, 1));
    expectNear(upper.closestPointTo(AcGePoint3d(0, -3, 0)), AcGePoint3d(-1, 1, 1));
    // Looking along the normal, the nearest point in view is the closest point of the
    // point's shadow on the plane.
    expectNear(upper.projClosestPointTo(AcGePoint3d(1, 5, 7), AcGeVector3d(0, 0, -2)), AcGePoint3d(1, 3, 1),
               1e-7);
    expectNear(upper.projClosestPointTo(AcGePoint3d(2, -3, -4), AcGeVector3d::kZAxis), AcGePoint3d(3, 1, 1),
               1e-7);
    EXPECT_NEAR(upper.paramOf(AcGePoint3d(1, 3, 1)), 0.5 * kPi, kEps);
    EXPECT_TRUE(upper.isOn(AcGePoint3d(1, 3, 1)));
    EXPECT_FALSE(upper.isOn(AcGePoint3d(1, 3, 1.001)));
    EXPECT_FALSE(upper.isOn(AcGePoint3d(1, -1, 1)));
    EXPECT_TRUE(upper.isInside(AcGePoint3d(1.5, 1, 1)));
    EXPECT_FALSE(upper.isInside(AcGePoint3d(1.5, 1, 1.5)));
    EXPECT_FALSE(upper.isInside(AcGePoint3d(4, 1, 1)));
    EXPECT_FALSE(upper.isClosed());
    EXPECT_TRUE(AcGeCircArc3d(AcGePoint3d(1, 1, 1), AcGeVector3d::kXAxis, 2.0).isClosed());

    AcGePlane plane;
    upper.getPlane(plane);
    EXPECT_TRUE(plane.isOn(upper.evalPoint(1.0)));
    expectNear(plane.normal(), AcGeVector3d::kZAxis);
    AcGePlane planar;
    EXPECT_TRUE(upper.isPlanar(planar));
    EXPECT_TRUE(planar.isCoplanarTo(plane));

    // Tangent lines run clockwise about the normal, against the direction of travel: the
    // reverse of the line's direction is the derivative's direction.
    AcGeLine3d line;
    ASSERT_TRUE(upper.tangent(AcGePoint3d(3, 1, 1), line));
    expectNear(line.direction(), AcGeVector3d(0, -1, 0));
    ASSERT_TRUE(upper.tangent(AcGePoint3d(-1, 1, 1), line));
    expectNear(line.direction(), AcGeVector3d::kYAxis);
    for (const double t : {0.3, 1.0, 2.5})
    {
        AcGeVector3dArray derivs;
        const AcGePoint3d p = upper.evalPoint(t, 1, derivs);
        ASSERT_TRUE(upper.tangent(p, line));
        expectNear(-line.direction(), derivs[0].normal());
    }
    EXPECT_FALSE(upper.tangent(AcGePoint3d(1, -1, 1), line));

    // Chord-height sampling: ends included, every chord within the height of the arc.
    AcGePoint3dArray pts;
    AcGeDoubleArray params;
    upper.getSamplePoints(upper.startAng(), upper.endAng(), 1e-3, pts, params);
    ASSERT_GE(pts.length(), 3);
    expectNear(pts.first(), upper.startPoint());
    expectNear(pts.last(), upper.endPoint());
    for (int i = 0; i + 1 < pts.length(); ++i)
    {
        const AcGePoint3d mid(0.5 * (pts[i].x + pts[i + 1].x), 0.5 * (pts[i].y + pts[i + 1].y),
                              0.5 * (pts[i].z + pts[i + 1].z));
        EXPECT_LE(upper.radius() - mid.distanceTo(upper.center()), 1e-3 + 1e-12);
        expectNear(pts[i], upper.evalPoint(params[i]));
    }

    for (const auto& arc : sampleArcs())
    {
        for (double f : {0.0, 0.4, 1.0})
        {
            const double t = arc.startAng() + f * (arc.endAng() - arc.startAng());
            EXPECT_NEAR(arc.paramOf(arc.evalPoint(t)), t, 1e-9);
            // The first derivative is perpendicular to radius and normal, of length r.
            AcGeVector3dArray d;
            const AcGePoint3d p = arc.evalPoint(t, 1, d);
            EXPECT_NEAR(d[0].dotProduct(p - arc.center()), 0, 1e-9);
            EXPECT_NEAR(d[0].dotProduct(arc.normal()), 0, 1e-9);
            EXPECT_NEAR(d[0].length(), arc.radius(), 1e-9);
            EXPECT_GT((p - arc.center()).crossProduct(d[0]).dotProduct(arc.normal()), 0);
        }
        EXPECT_NEAR(arc.length(arc.startAng(), arc.endAng()), arc.radius() * (arc.endAng() - arc.startAng()),
                    1e-9);
    }
}

TEST(GeCircArc3d, SplitReverseAndOffset)
{
    for (const auto& arc : sampleArcs())
    {
        const double t = arc.startAng() + 0.6 * (arc.endAng() - arc.startAng());
        AcGeCurve3d* c1 = nullptr;
        AcGeCurve3d* c2 = nullptr;
        arc.getSplitCurves(t, c1, c2);
        std::unique_ptr<AcGeCurve3d> own1(c1), own2(c2);
        ASSERT_TRUE(c1 && c2);
        const auto& a1 = static_cast<const AcGeCircArc3d&>(*c1);
        const auto& a2 = static_cast<const AcGeCircArc3d&>(*c2);
        expectNear(a1.startPoint(), arc.startPoint());
        expectNear(a1.endPoint(), arc.evalPoint(t));
        expectNear(a2.startPoint(), arc.evalPoint(t));
        expectNear(a2.endPoint(), arc.endPoint());

        AcGeCircArc3d rev = arc;
        rev.reverseParam();
        expectNear(rev.startPoint(), arc.endPoint());
        expectNear(rev.endPoint(), arc.startPoint());
        expectNear(rev.evalPoint(0.5 * (rev.startAng() + rev.endAng())),
                   arc.evalPoint(0.5 * (arc.startAng() + arc.endAng())));
    }

    // Offsets: left of travel seen from the tip of the given normal.
    const AcGeCircArc3d arc(AcGePoint3d(0, 0, 2), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 5.0, 0.0, 1.0);
    struct Case
    {
        AcGeVector3d normal;
        double distance, radius; // radius 0: no curve
    } cases[] = {
        {{0, 0, 1}, 1.0, 4.0},   {{0, 0, 1}, -1.0, 6.0}, {{0, 0, -3}, 1.0, 6.0},
        {{0, 0, -1}, -1.0, 4.0}, {{0, 0, 1}, 5.0, 0.0},  {{1, 0, 0}, 1.0, 0.0},
    };
    for (const auto& c : cases)
    {
        AcGeVoidPointerArray list;
        arc.getTrimmedOffset(c.distance, c.normal, list);
        // The caller owns what was appended, whatever it is.
        std::vector<std::unique_ptr<AcGeCircArc3d>> owned;
        for (int i = 0; i < list.length(); ++i)
            owned.emplace_back(static_cast<AcGeCircArc3d*>(list[i]));
        if (c.radius == 0.0)
        {
            EXPECT_EQ(list.length(), 0);
            continue;
        }
        ASSERT_EQ(list.length(), 1);
        const AcGeCircArc3d* off = owned[0].get();
        EXPECT_NEAR(off->radius(), c.radius, kEps);
        expectNear(off->center(), arc.center());
    }
}

TEST(GeCircArc3d, TransformsAndBoxes)
{
    AcGeMatrix3d mirror, scale;
    mirror.setToMirroring(AcGePlane(AcGePoint3d(0, 0, 1), AcGeVector3d(1, 1, 1)));
    scale.setToScaling(0.5, AcGePoint3d(2, 2, 2));
    const AcGeMatrix3d rigid = tilt();
    const AcGeMatrix3d combined = rigid * mirror * scale;
    for (const auto& arc : sampleArcs())
    {
        for (const AcGeMatrix3d* m :
             std::initializer_list<const AcGeMatrix3d*>{&rigid, &mirror, &scale, &combined})
        {
            AcGeCircArc3d image = arc;
            image.transformBy(*m);
            for (double f : {0.0, 0.3, 1.0})
            {
                AcGePoint3d expected = arc.evalPoint(arc.startAng() + f * (arc.endAng() - arc.startAng()));
                expected.transformBy(*m);
                expectNear(image.evalPoint(image.startAng() + f * (image.endAng() - image.startAng())),
                           expected, 1e-8);
            }
        }

        // Exact box against a dense sampling.
        const AcGeBoundBlock3d box = arc.orthoBoundBlock();
        AcGePoint3d lo(HUGE_VAL, HUGE_VAL, HUGE_VAL), hi(-HUGE_VAL, -HUGE_VAL, -HUGE_VAL);
        for (int i = 0; i <= 20000; ++i)
        {
            const AcGePoint3d p = arc.evalPoint(arc.startAng() + (arc.endAng() - arc.startAng()) * i / 20000);
            for (unsigned k = 0; k < 3; ++k)
            {
                lo[k] = std::min(lo[k], p[k]);
                hi[k] = std::max(hi[k], p[k]);
            }
        }
        for (unsigned k = 0; k < 3; ++k)
        {
            EXPECT_LE(box.minPoint()[k], lo[k] + 1e-12);
            EXPECT_GE(box.maxPoint()[k], hi[k] - 1e-12);
            EXPECT_NEAR(box.minPoint()[k], lo[k], 1e-6 * arc.radius());
            EXPECT_NEAR(box.maxPoint()[k], hi[k], 1e-6 * arc.radius());
        }
    }

    // A stretch would make an ellipse: the arc stays as it was.
    AcGeMatrix3d stretch;
    stretch.entry[2][2] = 3.0;
    const AcGeCircArc3d before(AcGePoint3d(1, 1, 1), AcGeVector3d(1, 0, 1), 2.0);
    AcGeCircArc3d same = before;
    same.transformBy(stretch);
    EXPECT_TRUE(same.isEqualTo(before));

    // A quarter circle in the XZ plane from +X to +Z: the box spans both.
    const AcGeCircArc3d quarter(AcGePoint3d(0, 0, 0), AcGeVector3d(0, -1, 0), AcGeVector3d::kXAxis, 2.0, 0.0,
                                0.5 * kPi);
    expectNear(quarter.endPoint(), AcGePoint3d(0, 0, 2));
    const AcGeBoundBlock3d qbox = quarter.orthoBoundBlock();
    expectNear(qbox.minPoint(), AcGePoint3d(0, 0, 0));
    expectNear(qbox.maxPoint(), AcGePoint3d(2, 0, 2));
}

TEST(GeCircArc3d, EqualityCopyAndSetters)
{
    const AcGeCircArc3d arc(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 0, 2), AcGeVector3d(1, 0, 5), 3.0, 0.5,
                            2.0);
    // The reference vector is taken into the plane and made unit; the normal made unit.
    expectNear(arc.refVec(), AcGeVector3d::kXAxis);
    expectNear(arc.normal(), AcGeVector3d::kZAxis);
    std::unique_ptr<AcGeCircArc3d> dup(arc.copy());
    EXPECT_TRUE(dup->isEqualTo(arc));
    EXPECT_EQ(arc.type(), AcGe::kCircArc3d);
    EXPECT_TRUE(arc.isKindOf(AcGe::kCurve3d));
    // The same point set from the other side: normal turned over, angles measured the other
    // way; twice reversed it runs as before.
    AcGeCircArc3d rev = arc;
    rev.reverseParam();
    EXPECT_TRUE(rev.isEqualTo(arc));
    expectNear(rev.normal(), -arc.normal());
    rev.reverseParam();
    EXPECT_TRUE(rev.isEqualTo(arc));
    expectNear(rev.normal(), arc.normal());
    expectNear(rev.startPoint(), arc.startPoint());
    // Full circles in one plane are equal either way round, in another plane not.
    const AcGeCircArc3d circle(AcGePoint3d(1, 2, 3), AcGeVector3d::kZAxis, 3.0);
    EXPECT_TRUE(circle.isEqualTo(AcGeCircArc3d(AcGePoint3d(1, 2, 3), -AcGeVector3d::kZAxis, 3.0)));
    EXPECT_FALSE(circle.isEqualTo(AcGeCircArc3d(AcGePoint3d(1, 2, 3), AcGeVector3d::kXAxis, 3.0)));
    EXPECT_FALSE(circle.isEqualTo(arc));

    AcGeCircArc3d edited = arc;
    edited.setCenter(AcGePoint3d(0, 0, 0)).setRadius(1.0).setAngles(0.0, kPi);
    expectNear(edited.startPoint(), AcGePoint3d(1, 0, 0));
    expectNear(edited.endPoint(), AcGePoint3d(-1, 0, 0));
    edited.setAngles(kPi, 0.5 * kPi); // wraps: three quarters of a turn
    EXPECT_NEAR(edited.endAng() - edited.startAng(), 1.5 * kPi, kEps);
}

// The angle runs counter-clockwise about the normal from the reference vector: about +Z from
// +X the point at angle a is (3 cos a, 3 sin a, 5); about -Z it is (3 cos a, -3 sin a, 5).
TEST(GeCircArc3d, SetIntervalTrimsAndExtendsTheSweep)
{
    const AcGeCircArc3d up(AcGePoint3d(0, 0, 5), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 3.0, 0.0, kPi);
    const AcGeCircArc3d down(AcGePoint3d(0, 0, 5), -AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 3.0, 0.0,
                             kPi);
    struct Case
    {
        const char* name;
        const AcGeCircArc3d& arc;
        double lower, upper;
        AcGePoint3d start, end;
        double startAng;
    } cases[] = {
        {"trimmed",
         up,
         0.5 * kPi,
         0.75 * kPi,
         {0, 3, 5},
         {-3 / std::sqrt(2.0), 3 / std::sqrt(2.0), 5},
         0.5 * kPi},
        {"extended both ways", up, -0.5 * kPi, 1.5 * kPi, {0, -3, 5}, {0, -3, 5}, 1.5 * kPi},
        {"about the other normal", down, 0.5 * kPi, 1.5 * kPi, {0, -3, 5}, {0, 3, 5}, 0.5 * kPi},
        {"about the other normal, before the start",
         down,
         -0.25 * kPi,
         0.0,
         {3 / std::sqrt(2.0), 3 / std::sqrt(2.0), 5},
         {3, 0, 5},
         1.75 * kPi},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AcGeCircArc3d arc = c.arc;
        ASSERT_TRUE(arc.setInterval(AcGeInterval(c.lower, c.upper)));
        expectNear(arc.startPoint(), c.start);
        expectNear(arc.endPoint(), c.end);
        AcGeInterval range;
        arc.getInterval(range);
        EXPECT_NEAR(range.lowerBound(), c.startAng, kEps);
        EXPECT_NEAR(arc.length(range.lowerBound(), range.upperBound()), 3.0 * (c.upper - c.lower), kEps);
        for (double t = -2 * kPi; t <= 4 * kPi; t += 0.7)
            expectNear(arc.evalPoint(t), c.arc.evalPoint(t));
    }

    AcGeInterval reversed;
    reversed.setLower(1.0).setUpper(0.5);
    const AcGeInterval refused[] = {AcGeInterval(), AcGeInterval(true, 0.5), reversed,
                                    AcGeInterval(0.0, 2 * kPi + 1e-6), AcGeInterval(std::nan(""), 1.0)};
    for (const AcGeInterval& range : refused)
    {
        AcGeCircArc3d arc = up;
        EXPECT_FALSE(arc.setInterval(range));
        EXPECT_TRUE(arc.isEqualTo(up));
        EXPECT_DOUBLE_EQ(arc.endAng(), kPi);
    }
}
} // namespace geCircArc3dTest
