// The spiral queries on hard input: long spans of nearly constant curvature, small result
// buffers, non-finite and irregular blocks, and several threads on different spirals.
#include "NativeSpiral.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace spiralRobustnessTest
{
namespace
{

using nativetest::Block;
using nativetest::dist;
using nativetest::P2;

// Arc length along the parallel curve of base arc length s (the speed is 1 + offset * curvature,
// the offset positive to the right, the curvature counter-clockwise positive).
double distOfBase(const Block& b, double s)
{
    return s + b.off * (b.refA() * s + 0.5 * b.refB() * s * s);
}

// Spirals that wind through many loops with a slowly changing radius: their points come from
// the Fresnel tails rather than from a sum over every loop, and must still match quadrature.
TEST(SpiralLongSpans, PointsMatchQuadratureAndTheFootIsFound)
{
    struct Case
    {
        const char* name;
        Block b;
        double beside; // distance of the probe point from the curve, well inside the loop spacing
    };
    const Case cases[] = {
        {"loops_opening_right", {1000, 2000, 2e5, 0, 0, 1, 0, 0}, 5.0},
        {"loops_tightening_left", {-2000, 1000, 1.5e5, 50, -20, 0, 1, 0}, 5.0},
        {"nearly_an_arc", {1000, 1001, 5e4, 0, 0, 1, 0, 0}, 0.01},
        {"partial_with_offset", {1200, 800, 4e4, 0, 0, 0.6, 0.8, 30}, 5.0},
    };
    for (const Case& c : cases)
    {
        Block b = c.b;
        for (double f : {0.13, 0.5, 0.77, 1.0})
        {
            const double s = f * b.len;
            const P2 want = b.refPoint(s);
            EXPECT_LT(dist(b.point(distOfBase(b, s)), want), 1e-7) << c.name << " at " << s;
        }
        // A point beside the curve at the middle: its foot and the distance along the curve.
        const double s = 0.5 * b.len;
        const double d = distOfBase(b, s);
        const P2 foot = b.refPoint(s);
        const double th = b.refHeading(s);
        double px = foot.x - c.beside * std::sin(th);
        double py = foot.y + c.beside * std::cos(th);
        P2 got;
        ASSERT_EQ(
            0, VD_JCL_F7(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &px, &py, &got.x, &got.y))
            << c.name;
        EXPECT_LT(dist(got, foot), 1e-7) << c.name;
        double along = 0.0;
        ASSERT_EQ(0, VD_JCL_F4(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &px, &py, &along))
            << c.name;
        EXPECT_NEAR(along, d, 1e-6) << c.name;
    }
}

// Spirals wound thousands of times round a radius of a millimetre or less, where the search
// samples far fewer intervals than the curve has feet: the point found is at least as close as
// the closest of many points sampled along the curve.
TEST(SpiralLongSpans, ClosestPointOfATightlyWoundSpiral)
{
    struct Case
    {
        const char* name;
        Block b;
        P2 probe;
    };
    const Case cases[] = {
        {"radius_near_zero_far_probe", {-4.5e-20, 100, 100, 0, 0, 1, 0, 0}, {30, 5}},
        {"millimetre_far_probe", {1e-3, 1e20, 10, 0, 0, 1, 0, 0}, {30, 5}},
        {"millimetre_probe_inside_the_coil", {1e-3, 1e20, 10, 0, 0, 1, 0, 0}, {0.0005, -0.001}},
        {"millimetre_offset_outwards", {1e-3, 1e20, 10, 0, 0, 1, 0, -0.002}, {3, -2}},
        {"tightening_to_a_millimetre", {1e20, -1e-3, 10, 0, 0, 1, 0, 0}, {3, 4}},
        {"tightening_with_offset", {1e20, -1e-3, 10, 0, 0, 1, 0, 0.0005}, {9, 0.5}},
        {"probe_between_the_loops", {2e-3, 5e-3, 10, 0, 0, 1, 0, 0}, {0.001, -0.0025}},
    };
    for (const Case& c : cases)
    {
        Block b = c.b;
        double px = c.probe.x, py = c.probe.y;
        P2 got;
        ASSERT_EQ(
            0, VD_JCL_F7(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &px, &py, &got.x, &got.y))
            << c.name;
        const double length = b.length();
        double sampled = std::numeric_limits<double>::max();
        const int n = 100000;
        for (int i = 0; i <= n; ++i)
            sampled = std::min(sampled, dist(b.point(length * i / n), c.probe));
        EXPECT_LE(dist(got, c.probe), sampled + 1e-9) << c.name;
        double along = 0.0;
        ASSERT_EQ(0, VD_JCL_F4(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &px, &py, &along))
            << c.name;
        EXPECT_LT(dist(b.point(along), got), 1e-9) << c.name;
    }
}

// A spiral meeting a copy of itself over many loops: the curves run along each other
// everywhere, and the search gives up with -4 instead of seeding a Newton iteration at every
// chord pair.
TEST(SpiralLongSpans, CurvesRunningAlongEachOtherAreRefused)
{
    Block b{1000, 1001, 1e5, 0, 0, 1, 0, 0};
    std::vector<double> records(3 * 1000, 0.0);
    int capacity = 1000;
    EXPECT_EQ(-4, VD_JCL_F11(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &b.r1, &b.r2, &b.len,
                             &b.bx, &b.by, &b.dx, &b.dy, &b.off, records.data(), &capacity));
}

// The approximation never writes past the stated capacity, also when the step is longer than
// the curve (one span, two points).
TEST(SpiralPolyline, SmallBuffersAreNeverOverrun)
{
    struct Row
    {
        int capacity;
        double step;
        int code;
        int count;
    };
    const Row rows[] = {
        {0, 30.0, -5, 0},  {1, 30.0, -5, 1}, {1, 1000.0, -5, 1},
        {2, 1000.0, 0, 2}, {2, 30.0, -5, 2}, {5, 30.0, 0, 5},
    };
    const double sentinel = 7777.0;
    for (const Row& row : rows)
    {
        Block b{1e20, 300.0, 100.0, 10, 10, 0, 1, 0};
        std::vector<double> records(3 * (row.capacity + 4), sentinel);
        int count = 0;
        int capacity = row.capacity;
        double step = row.step;
        EXPECT_EQ(row.code, VD_JCL_F0A(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &step,
                                       records.data(), &count, &capacity))
            << row.capacity << " " << row.step;
        EXPECT_EQ(row.count, count) << row.capacity << " " << row.step;
        for (std::size_t i = 3 * row.capacity; i < records.size(); ++i)
            ASSERT_EQ(sentinel, records[i]) << "written past the capacity " << row.capacity << " at " << i;
        if (row.code == 0)
        {
            const P2 end = b.point(b.len);
            EXPECT_EQ(10.0, records[0]);
            EXPECT_EQ(10.0, records[1]);
            EXPECT_EQ(end.x, records[3 * (count - 1)]);
            EXPECT_EQ(end.y, records[3 * (count - 1) + 1]);
        }
    }
}

// Every routine that takes a block answers a negative code, and writes no garbage as success,
// for a non-finite block or a parallel curve past a centre of curvature; and likewise for a
// non-finite query argument on a good block.
TEST(SpiralValidity, EveryQueryRefusesNonFiniteAndIrregularInput)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Row
    {
        const char* name;
        Block b;
    };
    const Row blocks[] = {
        {"nan_length", {1e20, 300, nan, 0, 0, 1, 0, 0}},
        {"infinite_base_point", {1e20, 300, 100, inf, 0, 1, 0, 0}},
        {"nan_direction", {1e20, 300, 100, 0, 0, nan, 0, 0}},
        {"negative_length", {1e20, 300, -100, 0, 0, 1, 0, 0}},
        // Clockwise spiral ending at radius 300: its centres lie to the right.
        {"offset_past_the_end_centre", {1e20, 300, 100, 0, 0, 1, 0, 301}},
        {"huge_offset", {1e20, 300, 100, 0, 0, 1, 0, 1e6}},
        // Counter-clockwise: the centres lie to the left (negative offsets).
        {"offset_past_centre_left", {-500, 200, 100, 0, 0, 1, 0, -250}},
    };
    for (const Row& row : blocks)
    {
        Block b = row.b;
        double d = 10.0, x = 0, y = 0, r = 0, a = 0, k = 0, vx = 0, vy = 0, px = 5, py = 5, len = 0;
        double o[8] = {};
        std::vector<double> buffer(3 * 1000, 0.0);
        std::vector<int> onArc(1000, 0);
        int count = 0, capacity = 1000, f1 = 0, f2 = 0;
        double step = 10.0, radius = 250.0, cr = 20.0, sx = 5, sy = 25, ex = 5, ey = 25, lx = 5, ly = -5;
        const char* n = row.name;
        EXPECT_LT(VD_JCL_F12(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &len), 0) << n;
        EXPECT_LT(VD_JCL_F1A(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, o, o + 1, o + 2, o + 3,
                             o + 4, o + 5, o + 6, o + 7),
                  0)
            << n;
        EXPECT_LT(VD_JCL_F2A(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &x, &y), 0) << n;
        EXPECT_LT(VD_JCL_F3(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &d, &x, &y), 0) << n;
        EXPECT_LT(VD_JCL_F4(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &px, &py, &d), 0) << n;
        EXPECT_LT(VD_JCL_F5(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &d, &x, &y, &r), 0)
            << n;
        EXPECT_LT(VD_JCL_F13(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &radius, &d), 0) << n;
        EXPECT_LT(
            VD_JCL_F6(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &d, &x, &y, &a, &k, &vx, &vy),
            0)
            << n;
        EXPECT_LT(VD_JCL_F7(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &px, &py, &x, &y), 0)
            << n;
        EXPECT_LT(
            VD_JCL_F16(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &px, &py, buffer.data()), 0)
            << n;
        EXPECT_LT(
            VD_JCL_F14(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &px, &py, buffer.data()), 0)
            << n;
        EXPECT_LT(VD_JCL_F10(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &px, &py, &cr, &sx,
                             &sy, &ex, &ey, buffer.data(), onArc.data()),
                  0)
            << n;
        EXPECT_LT(VD_JCL_F9(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &px, &py, &lx, &ly, &x,
                            &y, &f1, &vx, &vy, &f2),
                  0)
            << n;
        Block good{1e20, 300, 100, 0, 0, 1, 0, 0};
        EXPECT_LT(VD_JCL_F11(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &good.r1, &good.r2,
                             &good.len, &good.bx, &good.by, &good.dx, &good.dy, &good.off, buffer.data(),
                             &capacity),
                  0)
            << n;
        EXPECT_LT(VD_JCL_F0A(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &step, buffer.data(),
                             &count, &capacity),
                  0)
            << n;
        EXPECT_EQ(-1, VD_JCL_F15(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off)) << n;
    }

    // A good block with a non-finite argument.
    Block b{1e20, 300, 100, 0, 0, 1, 0, 0};
    double x = 0, y = 0, r = 0, a = 0, k = 0, vx = 0, vy = 0, good = 5;
    std::vector<double> buffer(3 * 1000, 0.0);
    std::vector<int> onArc(1000, 0);
    int count = 0, capacity = 1000, f1 = 0, f2 = 0;
    for (double bad : {nan, inf, -inf})
    {
        double d = bad, p = bad, step = bad, radius = bad;
        EXPECT_LT(VD_JCL_F3(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &d, &x, &y), 0) << bad;
        EXPECT_LT(VD_JCL_F5(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &d, &x, &y, &r), 0)
            << bad;
        EXPECT_LT(
            VD_JCL_F6(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &d, &x, &y, &a, &k, &vx, &vy),
            0)
            << bad;
        EXPECT_LT(VD_JCL_F4(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &p, &good, &d), 0)
            << bad;
        EXPECT_LT(VD_JCL_F7(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &good, &p, &x, &y), 0)
            << bad;
        EXPECT_LT(
            VD_JCL_F16(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &p, &good, buffer.data()), 0)
            << bad;
        EXPECT_LT(
            VD_JCL_F14(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &good, &p, buffer.data()), 0)
            << bad;
        double cr = 20.0, zero = 0.0;
        EXPECT_LT(VD_JCL_F10(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &p, &good, &cr, &zero,
                             &zero, &zero, &zero, buffer.data(), onArc.data()),
                  0)
            << bad;
        EXPECT_LT(VD_JCL_F9(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &zero, &zero, &p, &good,
                            &x, &y, &f1, &vx, &vy, &f2),
                  0)
            << bad;
        EXPECT_LT(VD_JCL_F0A(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &step, buffer.data(),
                             &count, &capacity),
                  0)
            << bad;
        if (std::isnan(bad))
        {
            EXPECT_LT(VD_JCL_F13(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &radius, &d), 0);
        }
    }
}

// Lengths and radii beyond the scale the solvers work in (a subnormal length, a radius of
// 1e-300) are refused with -1 at once; the searches over them used to run for minutes.
TEST(SolverScale, GivensBeyondTheScaleAreRefusedAtOnce)
{
    const double tiny = 5e-324;
    std::vector<double> a(7, 0.0), b(7, 0.0);
    auto data = [](std::vector<double>& d) { return d.data(); };
    {
        // S1: the in length of the first clothoid.
        double c1x = 0, c1y = 0, r1 = 100, in = tiny, c2x = 300, c2y = 0, r2 = 150;
        int mode = 1;
        double* p = data(a);
        double* q = data(b);
        EXPECT_EQ(-1, VD_JCL_S1(&c1x, &c1y, &r1, &in, &c2x, &c2y, &r2, &mode, p, p + 1, p + 2, p + 3, p + 4,
                                p + 5, p + 6, q, q + 1, q + 2, q + 3, q + 4, q + 5, q + 6));
    }
    for (double length : {tiny, 1e-300, 1e300})
    {
        // A4: the length of the first clothoid.
        double c1x = 0, c1y = 0, r1 = 100, c2x = 300, c2y = 0, r2 = 150, v1 = length, v2 = 50;
        int mode = 1;
        double* p = data(a);
        double* q = data(b);
        EXPECT_EQ(-1, VD_JCL_A4(&c1x, &c1y, &r1, &c2x, &c2y, &r2, &v1, &v2, &mode, p, p + 1, p + 2, p + 3,
                                p + 4, p + 5, p + 6, q, q + 1, q + 2, q + 3, q + 4, q + 5, q + 6))
            << length;
    }
    for (double radius : {tiny, 1e-300, -1e-300})
    {
        // A9: the start radius.
        double r1 = radius, p1x = 0, p1y = 0, r2 = 100, p2x = 50, p2y = -5, value = 0, u[5] = {};
        int sense = 1;
        double* p = data(a);
        EXPECT_EQ(-1, VD_JCL_A9(&r1, &p1x, &p1y, &r2, &p2x, &p2y, &sense, &value, u, u + 1, u + 2, u + 3,
                                u + 4, p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6))
            << radius;
    }
    {
        // FA2: a radius of 1e-300, and a subnormal shift; the length stays the caller's.
        double ra = 100, rb = 1e-300, length = -7, shift = 1;
        EXPECT_EQ(-1, VD_JCL_FA2(&ra, &rb, &length, &shift));
        rb = 1e20;
        shift = tiny;
        EXPECT_EQ(-1, VD_JCL_FA2(&ra, &rb, &length, &shift));
        EXPECT_EQ(-7, length);
        // Within the scale the same call answers.
        shift = 1;
        EXPECT_EQ(0, VD_JCL_FA2(&ra, &rb, &length, &shift));
        EXPECT_GT(length, 0.0);
    }
}

// A routine that cannot give finite results fails instead of answering 0 with infinities or
// NaN: the reversal of a spiral ending beyond the double range, a tangent far beyond the
// spiral, a spiral rebuilt from a subnormal radius, a clothoid of a huge parameter.
TEST(SolverScale, NoSuccessWithNonFiniteResults)
{
    double o[8] = {};
    {
        Block b{1e20, 1e20, 1e308, 1e308, 0, 1, 1e-300, 0};
        EXPECT_LT(VD_JCL_F1A(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, o, o + 1, o + 2, o + 3,
                             o + 4, o + 5, o + 6, o + 7),
                  0);
    }
    {
        Block b{1e20, 100, 50, 0, 0, 1, 0, 0};
        double d = 1e200;
        EXPECT_LT(VD_JCL_F6(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &d, o, o + 1, o + 2,
                            o + 3, o + 4, o + 5),
                  0);
    }
    {
        Block b{1e20, 5e-324, 1, 0, 0, 1, 0, 0};
        double length = 1e-300, k = 0;
        EXPECT_LT(VD_JCL_F48(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &length, o, o + 1, o + 2,
                             o + 3, o + 4, o + 5, o + 6, &k),
                  0);
    }
    {
        // A2: parameter 1e100 from a circle of 100 to the radius 1e-90.
        double cx = 0, cy = 0, r = 100, px = 0, py = 200, r2 = 1e-90, a = 1e100, u = 0, nx = 0, ny = 0;
        int flag = 1;
        EXPECT_LT(VD_JCL_A2(&cx, &cy, &r, &px, &py, &flag, &r2, &a, &u, &nx, &ny, o, o + 1, o + 2, o + 3,
                            o + 4, o + 5, o + 6),
                  0);
    }
}

// Point and tangent evaluation keeps no state between calls: two threads that alternate
// between different spirals get exactly what one thread gets on its own.
TEST(SpiralPoints, ThreadsEvaluatingDifferentSpiralsAgree)
{
    const Block spirals[4] = {
        {1e20, 150, 80, 0, 0, 1, 0, 0},
        {-300, 90, 60, 5, 5, 0, 1, 0},
        {1e20, 150, 80, 0, 0, 1, 0, 2.5}, // differs from the first only in the offset
        {400, 120, 70, -3, 8, 0.6, -0.8, 0},
    };
    const int kSteps = 41;
    // Reference values from this thread alone, one spiral at a time.
    std::vector<double> want(4 * kSteps * 4);
    for (int k = 0; k < 4; ++k)
    {
        Block b = spirals[k];
        for (int i = 0; i < kSteps; ++i)
        {
            const double d = b.len * i / (kSteps - 1);
            const P2 p = b.point(d);
            const P2 t = b.tangent(d);
            double* w = &want[(k * kSteps + i) * 4];
            w[0] = p.x;
            w[1] = p.y;
            w[2] = t.x;
            w[3] = t.y;
        }
    }
    std::atomic<int> mismatches{0};
    auto run = [&](int first, int second)
    {
        for (int round = 0; round < 200; ++round)
        {
            for (int i = 0; i < kSteps; ++i)
            {
                for (int k : {first, second})
                {
                    Block b = spirals[k];
                    double d = b.len * i / (kSteps - 1);
                    double x = 0, y = 0, px = 0, py = 0, a = 0, c = 0, vx = 0, vy = 0;
                    const int c1 =
                        VD_JCL_F3(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &d, &x, &y);
                    const int c2 = VD_JCL_F6(&b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy, &b.off, &d,
                                             &px, &py, &a, &c, &vx, &vy);
                    const double* w = &want[(k * kSteps + i) * 4];
                    if (c1 != 0 || c2 != 0 || x != w[0] || y != w[1] || vx != w[2] || vy != w[3])
                        ++mismatches;
                }
            }
        }
    };
    std::thread one(run, 0, 1);
    std::thread two(run, 2, 3);
    run(3, 0);
    one.join();
    two.join();
    EXPECT_EQ(0, mismatches.load());
}

} // namespace
} // namespace spiralRobustnessTest
