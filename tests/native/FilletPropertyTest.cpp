// Fillets over seeded random road corners, checked by substitution: every curve is evaluated
// with the spiral routines and must leave and reach the tangent lines at the right places,
// along them, with the requested radius and lengths.
#include "NativeSpiral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace filletPropertyTest
{
namespace
{

using nativetest::Block;
using nativetest::Data;
using nativetest::dist;
using nativetest::P2;

struct RandomCorner
{
    P2 s, c, e;
    P2 d1, d2;
    double deflection;
    double sense; // +1 right turn

    // Signed distance of p from the first / second tangent line.
    double off1(P2 p) const { return d1.x * (p.y - c.y) - d1.y * (p.x - c.x); }
    double off2(P2 p) const { return d2.x * (p.y - c.y) - d2.y * (p.x - c.x); }
    double t1(P2 p) const { return d1.x * (c.x - p.x) + d1.y * (c.y - p.y); }
    double t2(P2 p) const { return d2.x * (p.x - c.x) + d2.y * (p.y - c.y); }
};

RandomCorner randomCorner(std::mt19937_64& rng)
{
    std::uniform_real_distribution<double> pos(-1e4, 1e4);
    std::uniform_real_distribution<double> angle(-M_PI, M_PI);
    std::uniform_real_distribution<double> defl(0.05, 2.8);
    std::uniform_real_distribution<double> leg(2000.0, 5000.0);
    RandomCorner k;
    k.c = {pos(rng), pos(rng)};
    const double h1 = angle(rng);
    k.deflection = defl(rng);
    k.sense = rng() % 2 == 0 ? 1.0 : -1.0;
    const double h2 = h1 - k.sense * k.deflection;
    k.d1 = {std::cos(h1), std::sin(h1)};
    k.d2 = {std::cos(h2), std::sin(h2)};
    const double l1 = leg(rng);
    const double l2 = leg(rng);
    k.s = {k.c.x - l1 * k.d1.x, k.c.y - l1 * k.d1.y};
    k.e = {k.c.x + l2 * k.d2.x, k.c.y + l2 * k.d2.y};
    return k;
}

double radiusAt(Block b, double d)
{
    double px = 0, py = 0, r = 0;
    EXPECT_EQ(0, VD_JCL_F5(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &d, &px, &py, &r));
    return r;
}

// Arc fillets: T = R tan(delta / 2) on both tangents, the centre R from both tangent points.
TEST(FilletProperties, ArcTouchesBothTangentsAtRTanHalfDelta)
{
    std::mt19937_64 rng(20261214);
    std::uniform_real_distribution<double> radius(50.0, 3000.0);
    for (int i = 0; i < 200; ++i)
    {
        RandomCorner k = randomCorner(rng);
        double r = radius(rng);
        const double want = r;
        double cx = 0, cy = 0, t1x = 0, t1y = 0, t2x = 0, t2y = 0, len = 0;
        ASSERT_EQ(0, VD_JCL_C1(&k.s.x, &k.s.y, &k.c.x, &k.c.y, &k.e.x, &k.e.y, &r, &cx, &cy, &t1x, &t1y, &t2x,
                               &t2y, &len))
            << i;
        const P2 a{t1x, t1y}, b{t2x, t2y}, o{cx, cy};
        const double tangent = want * std::tan(0.5 * k.deflection);
        EXPECT_NEAR(k.t1(a), tangent, 1e-9 * (1.0 + tangent)) << i;
        EXPECT_NEAR(k.t2(b), tangent, 1e-9 * (1.0 + tangent)) << i;
        EXPECT_LT(std::fabs(k.off1(a)), 1e-9) << i;
        EXPECT_LT(std::fabs(k.off2(b)), 1e-9) << i;
        EXPECT_NEAR(dist(o, a), want, 1e-9 * want) << i;
        EXPECT_NEAR(dist(o, b), want, 1e-9 * want) << i;
        EXPECT_NEAR(k.sense * want, r, 1e-12 * want) << i; // through the tangent length and back
        EXPECT_NEAR(len, want * k.deflection, 1e-9 * len) << i;
    }
}

// Clothoid-arc-clothoid from the radius and two spiral lengths: the entry spiral leaves the
// first tangent along it, ends on the arc's circle at the radius; the exit spiral starts where
// the arc ends and reaches the second tangent along it.
TEST(FilletProperties, SpiralArcSpiralTouchesBothTangentsWithTheGivenRadiusAndLengths)
{
    std::mt19937_64 rng(7031);
    std::uniform_real_distribution<double> radius(100.0, 2000.0);
    std::uniform_real_distribution<double> share(0.0, 0.45);
    for (int i = 0; i < 200; ++i)
    {
        RandomCorner k = randomCorner(rng);
        const double want = radius(rng);
        // Spiral angles L / 2R of at most 45% of the deflection each.
        double l1 = 2.0 * want * k.deflection * share(rng);
        double l2 = 2.0 * want * k.deflection * share(rng);
        double r = want, cx = 0, cy = 0, t1x = 0, t1y = 0, t2x = 0, t2y = 0, arc = 0, tan1 = 0, tan2 = 0;
        Data a, b;
        const int code = VD_JCL_D1(&k.s.x, &k.s.y, &k.c.x, &k.c.y, &k.e.x, &k.e.y, &l1, &l2, &r, &cx, &cy,
                                   &t1x, &t1y, &t2x, &t2y, &arc, &a.r1, &a.r2, &a.len, &a.bx, &a.by, &a.dx,
                                   &a.dy, &tan1, &b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &tan2);
        ASSERT_GE(code, 0) << i;
        ASSERT_LE(code, 3) << i;
        EXPECT_EQ(k.sense * want, r) << i;
        EXPECT_EQ(l1, a.len) << i;
        EXPECT_EQ(l2, b.len) << i;
        const P2 o{cx, cy}, p1{t1x, t1y}, p2{t2x, t2y};
        Block entry = a.block(), exit = b.block();
        // Entry: on the first tangent, along it.
        EXPECT_LT(std::fabs(k.off1({a.bx, a.by})), 1e-9) << i;
        EXPECT_NEAR(a.dx, k.d1.x, 1e-12) << i;
        EXPECT_NEAR(a.dy, k.d1.y, 1e-12) << i;
        // Entry end: the arc's first point, at the radius, square to the centre line.
        if (l1 > 0.0)
        {
            const P2 end = entry.point(l1);
            EXPECT_LT(dist(end, p1), 1e-9) << i;
            EXPECT_NEAR(radiusAt(entry, l1), k.sense * want, 1e-9 * want) << i;
            const P2 t = entry.tangent(l1);
            EXPECT_NEAR(t.x * (p1.x - o.x) + t.y * (p1.y - o.y), 0.0, 1e-9 * want) << i;
        }
        EXPECT_NEAR(dist(o, p1), want, 1e-9 * want) << i;
        EXPECT_NEAR(dist(o, p2), want, 1e-9 * want) << i;
        // Exit: from the arc's second point to the second tangent, along it.
        EXPECT_LT(dist({b.bx, b.by}, p2), 1e-9) << i;
        if (l2 > 0.0)
        {
            EXPECT_NEAR(radiusAt(exit, 0.0), k.sense * want, 1e-9 * want) << i;
            const P2 end = exit.point(l2);
            EXPECT_LT(std::fabs(k.off2(end)), 1e-9) << i;
            EXPECT_NEAR(k.t2(end), tan2, 1e-9 * (1.0 + tan2)) << i;
            const P2 t = exit.tangent(l2);
            EXPECT_NEAR(t.x, k.d2.x, 1e-12) << i;
            EXPECT_NEAR(t.y, k.d2.y, 1e-12) << i;
        }
        EXPECT_NEAR(k.t1({a.bx, a.by}), tan1, 1e-9 * (1.0 + tan1)) << i;
        // The arc turns what the spirals leave of the deflection.
        EXPECT_NEAR(arc, want * k.deflection - 0.5 * (l1 + l2), 1e-9 * (1.0 + arc)) << i;
    }
}

// Asymmetric biclothoid from two lengths: the two spirals meet at one point with one radius
// and heading, the first leaving the first tangent and the second reaching the second.
TEST(FilletProperties, BiclothoidSpiralsMeetAndTouchBothTangents)
{
    std::mt19937_64 rng(99);
    std::uniform_real_distribution<double> length(20.0, 400.0);
    for (int i = 0; i < 200; ++i)
    {
        RandomCorner k = randomCorner(rng);
        double l1 = length(rng), l2 = length(rng), u[5] = {};
        Data a, b;
        const int code = VD_JCL_B8(&k.s.x, &k.s.y, &k.c.x, &k.c.y, &k.e.x, &k.e.y, &l1, &l2, u, u + 1, u + 2,
                                   u + 3, u + 4, &a.r1, &a.r2, &a.len, &a.bx, &a.by, &a.dx, &a.dy, &b.r1,
                                   &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy);
        ASSERT_GE(code, 0) << i;
        ASSERT_LE(code, 3) << i;
        EXPECT_EQ(l1, a.len) << i;
        EXPECT_EQ(l2, b.len) << i;
        // Both spiral angles add up to the deflection: R = (L1 + L2) / (2 delta).
        const double junction = (l1 + l2) / (2.0 * k.deflection);
        Block first = a.block(), second = b.block();
        EXPECT_LT(std::fabs(k.off1({a.bx, a.by})), 1e-9) << i;
        EXPECT_NEAR(a.dx, k.d1.x, 1e-12) << i;
        EXPECT_NEAR(a.dy, k.d1.y, 1e-12) << i;
        EXPECT_LT(dist(first.point(l1), {b.bx, b.by}), 1e-9) << i;
        const P2 ta = first.tangent(l1), tb = second.tangent(0.0);
        EXPECT_NEAR(ta.x, tb.x, 1e-12) << i;
        EXPECT_NEAR(ta.y, tb.y, 1e-12) << i;
        EXPECT_NEAR(radiusAt(first, l1), k.sense * junction, 1e-9 * junction) << i;
        EXPECT_NEAR(radiusAt(second, 0.0), k.sense * junction, 1e-9 * junction) << i;
        const P2 end = second.point(l2);
        EXPECT_LT(std::fabs(k.off2(end)), 1e-9) << i;
        const P2 te = second.tangent(l2);
        EXPECT_NEAR(te.x, k.d2.x, 1e-12) << i;
        EXPECT_NEAR(te.y, k.d2.y, 1e-12) << i;
    }
}

// Tangents nearly in line: the radius is huge (R = (L1 + L2) / (2 delta)) and the layout
// must not lose the spirals' place to the cancellation of radius-sized numbers. For so small a
// turn the tangents meet at the centroid of the curvature diagram, a triangle over L1 + L2
// with its apex at L1: T1 = (2 L1 + L2) / 3, T2 = (L1 + 2 L2) / 3.
TEST(FilletProperties, NearlyStraightBiclothoidKeepsItsPlaceOnTheTangents)
{
    struct Row
    {
        double deflection;
        double sense;
        double heading;
        double l1, l2;
    };
    const Row rows[] = {
        {1e-9, 1.0, 0.3, 100.0, 100.0}, {1e-9, -1.0, 2.2, 60.0, 150.0}, {1e-6, 1.0, -1.1, 120.0, 40.0},
        {1e-6, -1.0, 0.0, 80.0, 80.0},  {1e-4, 1.0, 2.9, 90.0, 30.0},
    };
    for (const Row& row : rows)
    {
        RandomCorner k;
        k.c = {7000.0, -3000.0};
        k.deflection = row.deflection;
        k.sense = row.sense;
        const double h2 = row.heading - row.sense * row.deflection;
        k.d1 = {std::cos(row.heading), std::sin(row.heading)};
        k.d2 = {std::cos(h2), std::sin(h2)};
        k.s = {k.c.x - 1000.0 * k.d1.x, k.c.y - 1000.0 * k.d1.y};
        k.e = {k.c.x + 1000.0 * k.d2.x, k.c.y + 1000.0 * k.d2.y};
        double l1 = row.l1, l2 = row.l2, u[5] = {};
        Data a, b;
        ASSERT_EQ(0, VD_JCL_B8(&k.s.x, &k.s.y, &k.c.x, &k.c.y, &k.e.x, &k.e.y, &l1, &l2, u, u + 1, u + 2,
                               u + 3, u + 4, &a.r1, &a.r2, &a.len, &a.bx, &a.by, &a.dx, &a.dy, &b.r1, &b.r2,
                               &b.len, &b.bx, &b.by, &b.dx, &b.dy))
            << row.deflection << " " << row.l1;
        const P2 start{a.bx, a.by};
        const P2 end = b.block().point(l2);
        EXPECT_LT(std::fabs(k.off1(start)), 1e-9) << row.deflection << " " << row.l1;
        EXPECT_LT(std::fabs(k.off2(end)), 1e-9) << row.deflection << " " << row.l1;
        EXPECT_NEAR(k.t1(start), (2.0 * l1 + l2) / 3.0, 1e-6) << row.deflection << " " << row.l1;
        EXPECT_NEAR(k.t2(end), (l1 + 2.0 * l2) / 3.0, 1e-6) << row.deflection << " " << row.l1;
        EXPECT_LT(dist(a.block().point(l1), {b.bx, b.by}), 1e-9) << row.deflection << " " << row.l1;
    }
}

} // namespace
} // namespace filletPropertyTest
