#include "NativeSpiral.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace spiralQueriesTest
{
namespace
{

using nativetest::Block;
using nativetest::dist;
using nativetest::P2;

struct Case
{
    const char* name;
    Block b;
};

// Transition spirals of roads, partial spirals both ways, an arc, a line, a nearly constant
// curvature and a long spiral that turns by more than a right angle, in both senses.
const Case kCases[] = {
    {"entry_right", {1e20, 300.0, 120.0, 1000.0, 2000.0, 0.6, 0.8, 0.0}},
    {"entry_left", {-1e20, 450.0, 80.0, -50.0, 10.0, -1.0, 0.2, 0.0}},
    {"exit_right", {250.0, 1e20, 100.0, 5.0, 5.0, 0.0, 1.0, 0.0}},
    {"compound_increasing", {-1200.0, 300.0, 150.0, 300.0, -200.0, 1.0, 1.0, 0.0}},
    {"compound_decreasing", {200.0, 900.0, 90.0, 0.0, 0.0, 1.0, 0.0, 0.0}},
    {"arc", {-150.0, 150.0, 200.0, 10.0, 20.0, 0.0, -1.0, 0.0}},
    {"line", {1e20, 1e20, 75.0, 1.0, 2.0, 3.0, 4.0, 0.0}},
    {"nearly_arc", {200.0, 199.9, 100.0, 0.0, 0.0, 1.0, 0.0, 0.0}},
    {"long_turning", {-1e20, 40.0, 100.0, 0.0, 0.0, 1.0, 0.0, 0.0}},
    {"sharp_partial", {60.0, 15.0, 30.0, 7.0, -3.0, 0.3, -0.9, 0.0}},
};

TEST(SpiralPoints, MatchQuadratureOfTheClothoidLaw)
{
    for (const Case& c : kCases)
    {
        Block b = c.b;
        for (double f : {0.0, 0.1, 0.37, 0.5, 0.81, 1.0})
        {
            const double s = f * b.len;
            const P2 want = b.refPoint(s);
            const P2 got = b.point(s);
            EXPECT_LT(dist(got, want), 1e-9) << c.name << " at " << s;
            const P2 t = b.tangent(s);
            EXPECT_NEAR(t.x, std::cos(b.refHeading(s)), 1e-13) << c.name;
            EXPECT_NEAR(t.y, std::sin(b.refHeading(s)), 1e-13) << c.name;
            // Radius: the reciprocal of the interpolated curvature, clockwise positive.
            double px = 0, py = 0, r = 0;
            double d = s;
            ASSERT_EQ(0,
                      VD_JCL_F5(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &d, &px, &py, &r));
            const double k = -(b.refA() + b.refB() * s);
            if (std::fabs(k) > 1e-15)
            {
                EXPECT_NEAR(r, 1.0 / k, 1e-9 * std::fabs(1.0 / k)) << c.name;
            }
            else
            {
                EXPECT_EQ(std::fabs(r), 1e20);
            }
        }
        EXPECT_EQ(b.len, b.length());
    }
}

// A parallel curve: its length, its points at distances measured along itself, its radius.
TEST(SpiralPoints, OffsetCurveFollowsTheSpiralAtADistance)
{
    for (const Case& c : kCases)
    {
        for (double off : {-3.5, 2.0})
        {
            Block b = c.b;
            b.off = off;
            // Length by integrating |dP/ds| of the reference parallel curve numerically.
            const long double lenRef = nativetest::integrate(
                [&](long double s) { return 1.0L + off * (b.refA() + b.refB() * static_cast<double>(s)); },
                0.0L, b.len, 4);
            const double len = b.length();
            EXPECT_NEAR(len, static_cast<double>(lenRef), 1e-9) << c.name;
            // The end of the parallel curve is at its full length; the middle of the base spiral
            // maps to the distance integrated up to it.
            EXPECT_LT(dist(b.point(len), b.refPoint(b.len)), 1e-9) << c.name << " " << off;
            const double half = 0.5 * b.len;
            const double u = half + off * (b.refA() * half + 0.5 * b.refB() * half * half);
            EXPECT_LT(dist(b.point(u), b.refPoint(half)), 1e-9) << c.name << " " << off;
        }
    }
    // Radius of the parallel curve: the base radius less the offset (right-hand offset of a
    // right-hand arc comes closer to the centre).
    Block arc{100.0, 100.0, 50.0, 0, 0, 1, 0, 5.0};
    double d = 10, px = 0, py = 0, r = 0, cx = 0, cy = 0;
    ASSERT_EQ(0, VD_JCL_F5A(&arc.r1, &arc.r2, &arc.len, &arc.bx, &arc.by, &arc.dx, &arc.dy, &arc.off, &d, &px,
                            &py, &r, &cx, &cy));
    EXPECT_NEAR(r, 95.0, 1e-12);
    EXPECT_NEAR(cx, 0.0, 1e-9);
    EXPECT_NEAR(cy, -100.0, 1e-9);
    EXPECT_NEAR(std::hypot(px - cx, py - cy), 95.0, 1e-9);
}

TEST(SpiralReverse, SameCurveTravelledBack)
{
    for (const Case& c : kCases)
    {
        for (double off : {0.0, 1.5})
        {
            Block b = c.b;
            b.off = off;
            Block r;
            ASSERT_EQ(0, VD_JCL_F1A(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &r.r1, &r.r2,
                                    &r.len, &r.bx, &r.by, &r.dx, &r.dy, &r.off));
            EXPECT_EQ(off, r.off);
            r.off = -r.off; // the caller's negation keeps the same parallel curve
            const double len = b.length();
            EXPECT_NEAR(r.length(), len, 1e-9);
            for (double f : {0.0, 0.3, 1.0})
                EXPECT_LT(dist(r.point(f * len), b.point((1.0 - f) * len)), 1e-9) << c.name;
            // The sense of turning flips; the magnitudes swap.
            EXPECT_EQ(-b.sense(), r.sense());
            EXPECT_EQ(std::fabs(b.r2), std::fabs(r.r1));
        }
    }
}

// Points placed at a known foot: along the normal at s on the concave and convex side.
TEST(SpiralClosestPoint, FootOfTheNormal)
{
    for (const Case& c : kCases)
    {
        Block b = c.b;
        for (double f : {0.2, 0.65})
        {
            for (double h : {-4.0, 3.0})
            {
                const double s = f * b.len;
                const P2 p = b.point(s);
                const P2 t = b.tangent(s);
                double qx = p.x - h * t.y;
                double qy = p.y + h * t.x;
                double rx = 0, ry = 0, d = 0;
                ASSERT_EQ(0, VD_JCL_F7(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &qx, &qy,
                                       &rx, &ry));
                EXPECT_LT(dist({rx, ry}, p), 1e-8) << c.name << " " << f << " " << h;
                ASSERT_EQ(0,
                          VD_JCL_F4(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &qx, &qy, &d));
                EXPECT_NEAR(d, s, 1e-8) << c.name;
            }
        }
        // Beyond the end along the end tangent: the end point is closest.
        const P2 e = b.point(b.len);
        const P2 t = b.tangent(b.len);
        double qx = e.x + 10 * t.x, qy = e.y + 10 * t.y, rx = 0, ry = 0;
        ASSERT_EQ(0, VD_JCL_F7(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &qx, &qy, &rx, &ry));
        EXPECT_LT(dist({rx, ry}, e), 1e-9) << c.name;
    }
}

TEST(SpiralRadius, DistanceAtRadiusInvertsTheLaw)
{
    Block b{1e20, 300.0, 120.0, 0, 0, 1, 0, 0};
    struct Row
    {
        double r;
        int code;
        double d;
    };
    // Curvature s / (300 * 120): radius 600 at s = 60, 300 at the end; 200 is never reached.
    const Row rows[] = {
        {600.0, 0, 60.0}, {-600.0, 0, 60.0}, {300.0, 0, 120.0}, {200.0, -2, 0.0}, {0.0, -1, 0.0}};
    for (const Row& row : rows)
    {
        double r = row.r;
        double d = -1.0;
        EXPECT_EQ(row.code, VD_JCL_F13(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &r, &d));
        if (row.code == 0)
        {
            EXPECT_NEAR(d, row.d, 1e-9);
        }
    }
}

TEST(SpiralNormalsAndTangents, FeetAndTangentPoints)
{
    Block b{-1e20, 100.0, 100.0, 0, 0, 1, 0, 0}; // turns left by half a radian
    // From a point on the convex side below the middle there is one foot.
    const P2 m = b.point(50.0);
    const P2 t = b.tangent(50.0);
    double qx = m.x + 20 * t.y, qy = m.y - 20 * t.x;
    std::vector<double> feet(200, 0.0);
    ASSERT_EQ(1, VD_JCL_F16(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &qx, &qy, feet.data()));
    EXPECT_LT(dist({feet[0], feet[1]}, m), 1e-8);
    // A right-hand arc wound 159 times about (0, -10): from a point near the centre every turn
    // has two feet, far more than the 100 the buffer holds; the count stops at 100 and the
    // buffer (exactly 100 points) is not overrun.
    Block loops{10.0, 10.0, 10000.0, 0, 0, 1, 0, 0};
    qx = 0.5;
    qy = -10.0;
    std::vector<double> exact(200, 0.0);
    EXPECT_EQ(100, VD_JCL_F16(&loops.r1, &loops.r2, &loops.len, &loops.bx, &loops.by, &loops.dx, &loops.dy,
                              &loops.off, &qx, &qy, exact.data()));
    EXPECT_NEAR(std::hypot(exact[0] - 0.0, exact[1] + 10.0), 10.0, 1e-9);

    // Tangent points: from a point on the tangent line at s = 70, ahead of the curve and outside.
    const P2 p70 = b.point(70.0);
    const P2 t70 = b.tangent(70.0);
    qx = p70.x + 200 * t70.x;
    qy = p70.y + 200 * t70.y;
    std::vector<double> pts(2000, 0.0);
    const int n = VD_JCL_F14(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &qx, &qy, pts.data());
    ASSERT_EQ(1, n);
    EXPECT_LT(dist({pts[0], pts[1]}, p70), 1e-8);
    // Tangent intersection point lies on both end tangents.
    double ix = 0, iy = 0;
    ASSERT_EQ(0, VD_JCL_F2A(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &ix, &iy));
    const P2 e = b.point(100.0);
    const P2 te = b.tangent(100.0);
    EXPECT_NEAR(iy, 0.0, 1e-9);
    EXPECT_NEAR((ix - e.x) * te.y - (iy - e.y) * te.x, 0.0, 1e-9);
    // Textbook: the tangent from the start meets the end tangent at X - Y / tan(tau).
    EXPECT_NEAR(ix, e.x - e.y / std::tan(0.5), 1e-9);
}

// The feet with their distances: the same feet as F16, each distance the one F4 answers for
// that foot and the distance at which F3 puts it; a point on the normal at a known distance
// has its foot there (the textbook spiral from the straight, parallel curves included); a
// spiral wound round the point still hands back exactly the 100 feet the buffer holds.
TEST(SpiralNormalsAndTangents, FeetComeWithTheirDistances)
{
    struct Row
    {
        const char* name;
        Block b;
        double s;    // base arc length of the expected foot
        double side; // distance of the point from the curve, right of travel positive
    };
    const Row rows[] = {
        {"entry_right", {1e20, 300.0, 120.0, 1000.0, 2000.0, 0.6, 0.8, 0.0}, 70.0, 4.0},
        {"entry_left_offset", {-1e20, 450.0, 80.0, -50.0, 10.0, -1.0, 0.2, 2.5}, 30.0, -6.0},
        {"compound_offset", {-1200.0, 300.0, 150.0, 300.0, -200.0, 1.0, 1.0, -1.5}, 110.0, 3.0},
        {"sharp_partial", {60.0, 15.0, 30.0, 7.0, -3.0, 0.3, -0.9, 0.0}, 12.0, -2.0},
    };
    for (const Row& row : rows)
    {
        Block b = row.b;
        const P2 foot = b.refPoint(row.s);
        const double th = b.refHeading(row.s);
        double qx = foot.x + row.side * std::sin(th), qy = foot.y - row.side * std::cos(th);
        std::vector<double> feet(200, -7.0), again(200, -7.0), dists(100, -7.0);
        const int n = VD_JCL_F16D(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &qx, &qy,
                                  feet.data(), dists.data());
        ASSERT_GE(n, 1) << row.name;
        ASSERT_EQ(n, VD_JCL_F16(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &qx, &qy, again.data()));
        EXPECT_EQ(feet, again) << row.name;
        // Along the parallel curve the distance is s - off * (a s + b s^2 / 2), a the
        // counter-clockwise curvature at the start and b its rate.
        const double want = row.s + b.off * (b.refA() * row.s + 0.5 * b.refB() * row.s * row.s);
        bool found = false;
        for (int i = 0; i < n; ++i)
        {
            const P2 f{feet[2 * i], feet[2 * i + 1]};
            double fx = f.x, fy = f.y, d = -1.0;
            ASSERT_EQ(0, VD_JCL_F4(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &fx, &fy, &d));
            EXPECT_NEAR(dists[i], d, 1e-9) << row.name << " foot " << i;
            EXPECT_LT(dist(b.point(dists[i]), f), 1e-9) << row.name << " foot " << i;
            if (dist(f, foot) < 1e-8)
            {
                found = true;
                EXPECT_NEAR(dists[i], want, 1e-9) << row.name;
            }
        }
        EXPECT_TRUE(found) << row.name;
    }

    // The arc of radius 10 wound 159 times about (0, -10): two feet on every turn, the first
    // 100 along the curve kept, the k-th turn's pair at distances of about 2 pi 10 k apart.
    Block loops{10.0, 10.0, 10000.0, 0, 0, 1, 0, 0};
    double qx = 0.5, qy = -10.0;
    std::vector<double> feet(200, 0.0), dists(100, -1.0);
    ASSERT_EQ(100, VD_JCL_F16D(&loops.r1, &loops.r2, &loops.len, &loops.bx, &loops.by, &loops.dx, &loops.dy,
                               &loops.off, &qx, &qy, feet.data(), dists.data()));
    for (int i = 0; i < 100; ++i)
    {
        // The feet lie where the line through the centre and the point meets the circle:
        // a quarter and three quarters of each turn from the start at the top.
        const double turn = 2.0 * M_PI * 10.0;
        const double expected = turn * (i / 2) + (i % 2 == 0 ? 0.25 : 0.75) * turn;
        EXPECT_NEAR(dists[i], expected, 1e-8) << i;
    }
}

TEST(SpiralIntersections, WithLines)
{
    Block b{-1e20, 100.0, 100.0, 0, 0, 1, 0, 0};
    const P2 p40 = b.point(40.0);
    const P2 p90 = b.point(90.0);
    struct Row
    {
        const char* name;
        P2 s, e;
        int code;
        int flag1, flag2;
    };
    const P2 t40 = b.tangent(40.0);
    const Row rows[] = {
        // A chord through two points of the curve.
        {"chord", p40, p90, 3, 1, 1},
        // The same line but a segment that stops before the second point.
        {"short_segment", p40, {0.5 * (p40.x + p90.x), 0.5 * (p40.y + p90.y)}, 3, 1, 0},
        // Across the curve once.
        {"crossing", {p40.x - 5 * t40.y, p40.y + 5 * t40.x}, {p40.x + 5 * t40.y, p40.y - 5 * t40.x}, 1, 1, 0},
        // The tangent at s = 40 touches.
        {"tangent", {p40.x - t40.x, p40.y - t40.y}, {p40.x + t40.x, p40.y + t40.y}, 2, 1, 0},
        // Far away.
        {"miss", {0, 500}, {10, 500}, 0, 0, 0},
    };
    for (const Row& row : rows)
    {
        double sx = row.s.x, sy = row.s.y, ex = row.e.x, ey = row.e.y;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int f1 = -1, f2 = -1;
        const int code = VD_JCL_F9(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &sx, &sy, &ex,
                                   &ey, &x1, &y1, &f1, &x2, &y2, &f2);
        EXPECT_EQ(row.code, code) << row.name;
        if (code >= 1)
        {
            EXPECT_LT(dist({x1, y1}, p40), 1e-7) << row.name;
            EXPECT_EQ(row.flag1, f1) << row.name;
        }
        if (code == 3)
        {
            EXPECT_LT(dist({x2, y2}, p90), 1e-8) << row.name;
            EXPECT_EQ(row.flag2, f2) << row.name;
        }
    }
}

TEST(SpiralIntersections, WithCirclesAndArcs)
{
    Block b{1e20, 200.0, 150.0, 0, 0, 1, 0, 0};
    // A circle about the point at s = 75 meets the curve about 30 units either way.
    const P2 c = b.point(75.0);
    double cx = c.x, cy = c.y, r = 30.0;
    // Counter-clockwise arc from angle 0 to angle pi/2 ... and the whole circle.
    double sx = cx + r, sy = cy, ex = cx, ey = cy + r;
    std::vector<double> rec(3000, 0.0);
    std::vector<int> on(1000, -1);
    const int n = VD_JCL_F10(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &cx, &cy, &r, &sx, &sy,
                             &ex, &ey, rec.data(), on.data());
    ASSERT_EQ(2, n);
    for (int i = 0; i < n; ++i)
    {
        const P2 p{rec[3 * i], rec[3 * i + 1]};
        EXPECT_NEAR(dist(p, c), 30.0, 1e-9);
        EXPECT_LT(dist(p, b.point(rec[3 * i + 2])), 1e-9);
    }
    EXPECT_LT(rec[2], rec[5]); // ordered along the curve
    // The spiral runs along +X turning right: the later point lies at angle about 0 (inside the
    // first quadrant arc only when it is above the centre, which it is not), the earlier near pi.
    EXPECT_EQ(0, on[0]);
    EXPECT_EQ(rec[4] >= cy ? 1 : 0, on[1]);
    // Whole circle: equal ends.
    ex = sx;
    ey = sy;
    VD_JCL_F10(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &cx, &cy, &r, &sx, &sy, &ex, &ey,
               rec.data(), on.data());
    EXPECT_EQ(1, on[0]);
    EXPECT_EQ(1, on[1]);
}

TEST(SpiralIntersections, WithAnotherSpiral)
{
    Block a{-1e20, 300.0, 200.0, 0, 0, 1, 0, 0};
    // A second spiral laid across the first near s = 120.
    const P2 p = a.point(120.0);
    Block b{150.0, 1e20, 100.0, p.x - 40.0, p.y - 40.0, 1, 1, 0};
    std::vector<double> rec(3000, 0.0);
    int capacity = 1000;
    const int n = VD_JCL_F11(&a.r1, &a.r2, &a.len, &a.bx, &a.by, &a.dx, &a.dy, &a.off, &b.r1, &b.r2, &b.len,
                             &b.bx, &b.by, &b.dx, &b.dy, &b.off, rec.data(), &capacity);
    ASSERT_EQ(1, n);
    const P2 x{rec[0], rec[1]};
    EXPECT_LT(dist(x, a.point(rec[2])), 1e-9);
    // The point lies on the second spiral too.
    double qx = x.x, qy = x.y, rx = 0, ry = 0;
    VD_JCL_F7(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &qx, &qy, &rx, &ry);
    EXPECT_LT(dist(x, {rx, ry}), 1e-9);
    // Two crossings, and a capacity of one keeps the first along the curve.
    // A left-turning arc of 6 radians crosses the line y = 5 going up and coming down.
    Block c{1e20, 1e20, 400.0, -100, 5, 1, 0, 0};
    Block arc{-100.0, 100.0, 600.0, 20, 0, 1, 0.3, 0};
    capacity = 10;
    const int two =
        VD_JCL_F11(&arc.r1, &arc.r2, &arc.len, &arc.bx, &arc.by, &arc.dx, &arc.dy, &arc.off, &c.r1, &c.r2,
                   &c.len, &c.bx, &c.by, &c.dx, &c.dy, &c.off, rec.data(), &capacity);
    ASSERT_EQ(2, two);
    const double first = rec[2];
    capacity = 1;
    std::vector<double> one(3, 0.0);
    EXPECT_EQ(1, VD_JCL_F11(&arc.r1, &arc.r2, &arc.len, &arc.bx, &arc.by, &arc.dx, &arc.dy, &arc.off, &c.r1,
                            &c.r2, &c.len, &c.bx, &c.by, &c.dx, &c.dy, &c.off, one.data(), &capacity));
    EXPECT_DOUBLE_EQ(first, one[2]);
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(rec[3 * i + 1], 5.0, 1e-9);
}

TEST(SpiralPolyline, StepsEndExactlyAtTheEndWithArcRadii)
{
    Block b{1e20, 300.0, 100.0, 10, 10, 0, 1, 0};
    double step = 30.0;
    std::vector<double> rec(3 * 100, 0.0);
    int count = 0, capacity = 100;
    ASSERT_EQ(0, VD_JCL_F0A(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &step, rec.data(),
                            &count, &capacity));
    ASSERT_EQ(5, count); // 0, 30, 60, 90, 100
    const P2 end = b.point(100.0);
    EXPECT_EQ(end.x, rec[12]);
    EXPECT_EQ(end.y, rec[13]);
    EXPECT_EQ(0.0, rec[14]);
    // Each span's radius is close to the spiral's radius at the middle of the span.
    const double mids[] = {15.0, 45.0, 75.0, 95.0};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(rec[3 * i + 2], 300.0 * 100.0 / mids[i], 0.01 * 300.0 * 100.0 / mids[i]);
    // Too small a buffer: refused, count clamped.
    capacity = 3;
    count = 0;
    EXPECT_EQ(-5, VD_JCL_F0A(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &step, rec.data(),
                             &count, &capacity));
    EXPECT_EQ(3, count);
    step = 0.0;
    EXPECT_EQ(-1, VD_JCL_F0A(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &step, rec.data(),
                             &count, &capacity));
}

// A prepared block gives exactly the points of the block, and the point routine's short path
// for spirals from the straight gives exactly what the general evaluation (the point output of
// the tangent routine) gives: within the series range, beyond it, before the start and beyond
// the end, with offsets and on every case above.
TEST(SpiralPoints, PreparedBlockAndShortPathGiveTheSamePoints)
{
    std::vector<Case> cases(std::begin(kCases), std::end(kCases));
    cases.push_back({"entry_right_offset", {1e20, 300.0, 120.0, 1000.0, 2000.0, 0.6, 0.8, -2.5}});
    cases.push_back({"entry_unnormalised", {-1e20, 500.0, 60.0, 3e5, -6e6, 7.0, -2.0, 0.0}});
    for (const Case& c : cases)
    {
        Block b = c.b;
        VdSpiralPrepared prepared{};
        ASSERT_EQ(0, VD_JCL_F3PREP(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &prepared))
            << c.name;
        // Distances past both ends, and far enough that the Fresnel argument leaves the series.
        for (const double t : {-0.5, 0.0, 0.01, 0.25, 0.5, 0.99, 1.0, 1.5, 4.0, 40.0})
        {
            double d = t * b.len;
            double x = 0, y = 0, px = 0, py = 0, a = 0, k = 0, vx = 0, vy = 0;
            ASSERT_EQ(0, VD_JCL_F3P(&prepared, &d, &x, &y)) << c.name << " " << t;
            const P2 p = b.point(d);
            EXPECT_EQ(p.x, x) << c.name << " " << t;
            EXPECT_EQ(p.y, y) << c.name << " " << t;
            ASSERT_EQ(0, VD_JCL_F6(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &d, &px, &py, &a,
                                   &k, &vx, &vy))
                << c.name << " " << t;
            EXPECT_EQ(px, x) << c.name << " " << t;
            EXPECT_EQ(py, y) << c.name << " " << t;
        }
    }
}

// The point routine's short path checks the scale of a spiral from the straight itself, apart
// from the block's own checks; at the bounds of the scale (a value on a bound, one step inside
// or outside it, infinite, NaN) it must refuse exactly what the block refuses and give, bit for
// bit, the point of the prepared block, which is evaluated without the short path.
TEST(SpiralPoints, ShortPathAgreesWithTheBlockAtTheBoundsOfTheScale)
{
    const double inf = HUGE_VAL;
    const double nan = std::nan("");
    const double below = 0.0;
    const Block typical{1e20, 300.0, 100.0, 0.0, 0.0, 1.0, 0.0, 0.0};
    struct Row
    {
        const char* name;
        double Block::*field;
        double value;
        double Block::*field2 = nullptr; // a second value, where a direction needs two
        double value2 = 0.0;
    };
    const Row rows[] = {
        {"radius_smallest", &Block::r2, 1e-100},
        {"radius_below_smallest", &Block::r2, std::nextafter(1e-100, below)},
        {"radius_below_straight", &Block::r2, std::nextafter(1e20, below)},
        {"radius_straight", &Block::r2, -1e20},
        {"radius_infinite", &Block::r2, inf},
        {"radius_nan", &Block::r2, nan},
        {"length_smallest", &Block::len, 1e-100},
        {"length_below_smallest", &Block::len, std::nextafter(1e-100, below)},
        {"length_largest", &Block::len, 1e100},
        {"length_above_largest", &Block::len, std::nextafter(1e100, inf)},
        {"length_negative", &Block::len, -100.0},
        {"length_infinite", &Block::len, inf},
        {"base_largest", &Block::bx, -1e100},
        {"base_above_largest", &Block::by, std::nextafter(1e100, inf)},
        {"base_infinite", &Block::bx, inf},
        {"base_nan", &Block::by, nan},
        {"direction_tiny", &Block::dx, 1e-160},
        {"direction_underflowing", &Block::dx, 1e-170, &Block::dy, -1e-170},
        {"direction_large", &Block::dx, 1e100, &Block::dy, -1e100},
        {"direction_overflowing", &Block::dx, 1e200},
        {"direction_zero", &Block::dx, 0.0, &Block::dy, -0.0},
        {"direction_infinite", &Block::dy, -inf},
        {"direction_nan", &Block::dx, nan},
        {"start_straight_infinite", &Block::r1, -inf},
        {"start_below_straight", &Block::r1, std::nextafter(-1e20, below)},
        {"start_nan", &Block::r1, nan},
        {"offset_negative_zero", &Block::off, -0.0},
        {"offset_smallest", &Block::off, 5e-324},
        // The short path's own bounds, powers of two just within the scale: blocks beyond them
        // are left to the block's evaluation.
        {"radius_at_power_below_straight", &Block::r2, 0x1p66},
        {"radius_past_power_below_straight", &Block::r2, std::nextafter(0x1p66, inf)},
        {"radius_at_small_power", &Block::r2, 0x1p-332},
        {"radius_below_small_power", &Block::r2, std::nextafter(0x1p-332, below)},
        {"length_at_large_power", &Block::len, 0x1p332},
        {"length_past_large_power", &Block::len, std::nextafter(0x1p332, inf)},
        {"length_below_small_power", &Block::len, std::nextafter(0x1p-332, below)},
        {"base_sum_at_large_power", &Block::bx, 0x1p331, &Block::by, -0x1p331},
        {"base_sum_past_large_power", &Block::bx, -0x1p331, &Block::by, std::nextafter(0x1p331, inf)},
    };
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    for (const Row& row : rows)
    {
        Block b = typical;
        b.*row.field = row.value;
        if (row.field2)
            b.*row.field2 = row.value2;
        VdSpiralPrepared prepared{};
        const int blockCode =
            VD_JCL_F3PREP(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &prepared);
        for (const double t : {0.0, 1e-60, 30.0, -30.0})
        {
            double d = t;
            double x = 7.0, y = 8.0, rx = 0.0, ry = 0.0;
            const int code = VD_JCL_F3(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &d, &x, &y);
            if (blockCode != 0)
            {
                EXPECT_EQ(-1, code) << row.name << " " << t;
                continue;
            }
            ASSERT_EQ(0, VD_JCL_F3P(&prepared, &d, &rx, &ry)) << row.name << " " << t;
            ASSERT_EQ(0, code) << row.name << " " << t;
            EXPECT_EQ(bits(rx), bits(x)) << row.name << " " << t;
            EXPECT_EQ(bits(ry), bits(y)) << row.name << " " << t;
        }
    }
}

// A spiral from the straight is evaluated in two ways: by the power series in the distance up
// to the Fresnel argument 1 (s^2 = pi |r2| len), by the Fresnel integrals beyond. On both sides
// of that distance, and right at it, the point is the clothoid's (quadrature), and the two ways
// meet without a step. Base at the origin along +X, so a point's size is its distance from the
// start and the tolerance is relative to it.
TEST(SpiralPoints, SeriesAndFresnelIntegralsMeetWhereTheArgumentIsOne)
{
    for (const double r1 : {1e20, -1e20})
    {
        Block b{r1, 50.0, 20.0, 0.0, 0.0, 1.0, 0.0, 0.0};
        const double edge = std::sqrt(M_PI * 50.0 * 20.0);
        for (const double f : {0.5, 0.999, 1.0 - 1e-12, 1.0, 1.0 + 1e-12, 1.001, 1.2})
        {
            const double s = f * edge;
            EXPECT_LT(dist(b.point(s), b.refPoint(s)), 1e-13 * s) << r1 << " at " << f;
        }
        // Across the edge a point moves by the distance travelled (the curve is smooth there).
        const double e = 1e-9 * edge;
        const P2 before = b.point(edge - e);
        const P2 after = b.point(edge + e);
        EXPECT_NEAR(dist(before, after), 2.0 * e, 1e-13 * edge) << r1;
    }
}

TEST(SpiralPoints, UnpreparedStorageAndBadDistancesAreRefused)
{
    Block bad{1e20, 300, -5, 0, 0, 1, 0, 0};
    VdSpiralPrepared prepared{};
    double d = 1, x = 7, y = 8;
    // Zero-filled storage is not prepared.
    EXPECT_EQ(-1, VD_JCL_F3P(&prepared, &d, &x, &y));
    EXPECT_EQ(-1, VD_JCL_F3PREP(&bad.r1, &bad.r2, &bad.len, &bad.bx, &bad.by, &bad.dx, &bad.dy, &bad.off,
                                &prepared));
    EXPECT_EQ(-1, VD_JCL_F3P(&prepared, &d, &x, &y));
    // A refused block leaves storage prepared before as not prepared.
    Block good{1e20, 300, 100, 0, 0, 1, 0, 0};
    ASSERT_EQ(0, VD_JCL_F3PREP(&good.r1, &good.r2, &good.len, &good.bx, &good.by, &good.dx, &good.dy,
                               &good.off, &prepared));
    EXPECT_EQ(0, VD_JCL_F3P(&prepared, &d, &x, &y));
    EXPECT_EQ(-1, VD_JCL_F3PREP(&bad.r1, &bad.r2, &bad.len, &bad.bx, &bad.by, &bad.dx, &bad.dy, &bad.off,
                                &prepared));
    EXPECT_EQ(-1, VD_JCL_F3P(&prepared, &d, &x, &y));
    ASSERT_EQ(0, VD_JCL_F3PREP(&good.r1, &good.r2, &good.len, &good.bx, &good.by, &good.dx, &good.dy,
                               &good.off, &prepared));
    for (const double nonFinite : {std::nan(""), HUGE_VAL, -HUGE_VAL})
    {
        d = nonFinite;
        EXPECT_EQ(-1, VD_JCL_F3P(&prepared, &d, &x, &y));
        EXPECT_EQ(-1, VD_JCL_F3(&good.r1, &good.r2, &good.len, &good.bx, &good.by, &good.dx, &good.dy,
                                &good.off, &d, &x, &y));
    }
}

TEST(SpiralValidity, RejectsUnusableBlocks)
{
    struct Row
    {
        const char* name;
        Block b;
        int code;
    };
    const double nan = std::nan("");
    const Row rows[] = {
        {"valid", {1e20, 300, 100, 0, 0, 1, 0, 0}, 0},
        {"valid_offset", {100, 100, 100, 0, 0, 1, 0, 99}, 0},
        {"zero_length", {1e20, 300, 0, 0, 0, 1, 0, 0}, -1},
        {"zero_radius", {0, 300, 100, 0, 0, 1, 0, 0}, -1},
        {"zero_direction", {1e20, 300, 100, 0, 0, 0, 0, 0}, -1},
        {"nan", {1e20, 300, nan, 0, 0, 1, 0, 0}, -1},
        {"offset_past_centre", {100, 100, 100, 0, 0, 1, 0, 101}, -1},
    };
    for (const Row& row : rows)
    {
        Block b = row.b;
        EXPECT_EQ(row.code, VD_JCL_F15(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off)) << row.name;
    }
    Block bad{1e20, 300, -5, 0, 0, 1, 0, 0};
    double d = 1, x = 0, y = 0;
    EXPECT_EQ(
        -1, VD_JCL_F3(&bad.r1, &bad.r2, &bad.len, &bad.bx, &bad.by, &bad.dx, &bad.dy, &bad.off, &d, &x, &y));
}

} // namespace
} // namespace spiralQueriesTest
