/*
 * Checks the native routines that derive a spiral from partial data, or a full or longer spiral
 * from a given one. The first three tests take a known block, compute its end point with the
 * block's own evaluation, hand a routine only part of that data and compare the answer with the
 * original. Results land in a Data record, which is turned back into a block where the curve
 * itself has to be evaluated. The last test works on hand-computed curvature laws instead. Return
 * code 0 means solved; negative codes mean refused.
 */
#include "NativeSpiral.h"

#include <gtest/gtest.h>

#include <cmath>

namespace spiralConstructionsTest
{
namespace
{

using nativetest::Block;
using nativetest::Data;
using nativetest::dist;
using nativetest::P2;

// Spirals are built from the points and radii of a known spiral and must give it back.
struct Known
{
    const char* name;
    Block b;
};

// Each row holds start radius, end radius, length, base point, direction and offset. A radius of
// 1e20 stands for a straight, and its sign still tells the side of turning: positive right,
// negative left. The end radius is given as a magnitude, so the checks take its sign from the
// start.
const Known kFromStraight[] = {
    {"right_short", {1e20, 400.0, 60.0, 10.0, 20.0, 1.0, 0.0, 0.0}},
    {"left_road", {-1e20, 250.0, 120.0, -5.0, 3.0, 0.2, 1.0, 0.0}},
    {"right_long", {1e20, 50.0, 120.0, 0.0, 0.0, -1.0, -1.0, 0.0}}, // turns by 1.2 rad
};

TEST(SpiralConstructions, ThroughAPointFromAStraightStart)
{
    for (const Known& k : kFromStraight)
    {
        Block b = k.b;
        const P2 e = b.point(b.len);
        double sx = b.bx, sy = b.by, dx = b.dx, dy = b.dy, tx = e.x, ty = e.y;
        Data o;
        // ASSERT leaves the whole test at the first failure, so later rows do not run; the row
        // name tells which one stopped it.
        ASSERT_EQ(0,
                  VD_JCL_R12(&sx, &sy, &dx, &dy, &tx, &ty, &o.r1, &o.r2, &o.len, &o.bx, &o.by, &o.dx, &o.dy))
            << k.name;
        EXPECT_EQ(b.r1, o.r1) << k.name;
        EXPECT_NEAR(o.r2, b.sense() * std::fabs(b.r2), 1e-7 * std::fabs(b.r2)) << k.name;
        EXPECT_NEAR(o.len, b.len, 1e-8) << k.name;
        // Evaluates the returned block at its own length, which catches outputs that are plausible
        // one by one but do not fit together.
        EXPECT_LT(dist(o.block().point(o.len), e), 1e-8) << k.name;
    }
    // Behind the start, or on the start line: no spiral.
    double sx = 0, sy = 0, dx = 1, dy = 0, tx = -5, ty = 3;
    Data o;
    EXPECT_EQ(-2, VD_JCL_R12(&sx, &sy, &dx, &dy, &tx, &ty, &o.r1, &o.r2, &o.len, &o.bx, &o.by, &o.dx, &o.dy));
    tx = 5;
    ty = 0;
    EXPECT_EQ(-2, VD_JCL_R12(&sx, &sy, &dx, &dy, &tx, &ty, &o.r1, &o.r2, &o.len, &o.bx, &o.by, &o.dx, &o.dy));
}

const Known kPartial[] = {
    {"right_increasing", {900.0, 300.0, 100.0, 1.0, 2.0, 0.6, 0.8, 0.0}},
    {"left_decreasing", {-200.0, 1e20, 80.0, 0.0, 0.0, 1.0, 0.0, 0.0}},
    {"left_from_straight", {-1e20, 150.0, 90.0, 50.0, -20.0, 0.0, 1.0, 0.0}},
    {"right_arc", {300.0, 300.0, 200.0, 0.0, 0.0, 1.0, 1.0, 0.0}},
};

TEST(SpiralConstructions, BetweenTwoPointsWithTheirRadii)
{
    for (const Known& k : kPartial)
    {
        Block b = k.b;
        const P2 e = b.point(b.len);
        // This routine takes radii as magnitudes, with the side passed separately as 1 for right
        // and 2 for left.
        double r1 = std::fabs(b.r1), r2 = std::fabs(b.r2), p1x = b.bx, p1y = b.by, p2x = e.x, p2y = e.y;
        int sense = b.r1 > 0 ? 1 : 2;
        double value = 0.0, chord = 0, turning = 0, a = 0, h1 = 0, h2 = 0;
        Data o;
        ASSERT_EQ(0, VD_JCL_A9(&r1, &p1x, &p1y, &r2, &p2x, &p2y, &sense, &value, &chord, &turning, &a, &h1,
                               &h2, &o.r1, &o.r2, &o.len, &o.bx, &o.by, &o.dx, &o.dy))
            << k.name;
        EXPECT_NEAR(o.len, b.len, 1e-8) << k.name;
        // Table directions need not have unit length, but the returned one does: (1, 1) must come
        // back as about (0.707, 0.707).
        const double h = std::atan2(b.dy, b.dx);
        EXPECT_NEAR(o.dx, std::cos(h), 1e-10) << k.name;
        EXPECT_NEAR(o.dy, std::sin(h), 1e-10) << k.name;
        EXPECT_EQ(b.sense() * std::min(std::fabs(b.r1), 1e20), o.r1);
        EXPECT_NEAR(chord, dist({b.bx, b.by}, e), 1e-12);
        // Turning of the clothoid law: the mean curvature times the length.
        EXPECT_NEAR(turning, 0.5 * (b.k1() + b.k2()) * b.len, 1e-12) << k.name;
        // The fixed twin refuses more than a quarter turn.
        const int fixedCode = VD_JCS_A9(&r1, &p1x, &p1y, &r2, &p2x, &p2y, &sense, &value, &chord, &turning,
                                        &a, &h1, &h2, &o.r1, &o.r2, &o.len, &o.bx, &o.by, &o.dx, &o.dy);
        // The rows turn by roughly 0.2 to 0.67 rad, below the limit of about 1.57, so each expects
        // 0 here. The call reuses the same output variables, so checks of the first routine's
        // results must stay above it.
        EXPECT_EQ(turning > M_PI / 2 ? -3 : 0, fixedCode) << k.name;
    }
}

TEST(SpiralConstructions, FromAPointWithRadiusThroughAnother)
{
    for (const Known& k : kPartial)
    {
        Block b = k.b;
        const P2 e = b.point(b.len);
        // Here the radius keeps its sign, since no separate side is passed.
        double p1x = b.bx, p1y = b.by, p2x = e.x, p2y = e.y, dx = b.dx, dy = b.dy, r = b.r1;
        Data o;
        ASSERT_EQ(0, VD_JCL_A11(&p1x, &p1y, &p2x, &p2y, &dx, &dy, &r, &o.r1, &o.r2, &o.len, &o.bx, &o.by,
                                &o.dx, &o.dy))
            << k.name;
        EXPECT_NEAR(o.len, b.len, 1e-7) << k.name;
        const double want = b.sense() * std::min(std::fabs(b.r2), 1e20);
        if (std::fabs(want) < 1e20)
        {
            EXPECT_NEAR(o.r2, want, 1e-6 * std::fabs(want)) << k.name;
        }
        else
        {
            // An end on the straight is solved as a curvature near zero, whose reciprocal is huge
            // but not exactly 1e20, so only the size is checked.
            EXPECT_GT(std::fabs(o.r2), 1e9) << k.name;
        }
        EXPECT_LT(dist(o.block().point(o.len), e), 1e-8) << k.name;
    }
}

TEST(SpiralConstructions, FullAndReconstructedSpirals)
{
    // Increasing curvature 1/900 -> 1/300 over 100: rate (1/300 - 1/900) / 100; the zero point
    // lies 50 behind the start, the full clothoid is 150 long.
    Data in{900.0, 300.0, 100.0, 1.0, 2.0, 0.6, 0.8};
    double a = 0, b = 0;
    // The first result is the full length from zero curvature to the tighter end, the second the
    // part of it before the given start.
    ASSERT_EQ(0, VD_JCL_F49(&in.r1, &in.r2, &in.len, &in.bx, &in.by, &in.dx, &in.dy, &a, &b));
    EXPECT_NEAR(a, 150.0, 1e-9);
    EXPECT_NEAR(b, 50.0, 1e-9);
    Data full;
    ASSERT_EQ(0, VD_JCL_F50(&in.r1, &in.r2, &in.len, &in.bx, &in.by, &in.dx, &in.dy, &full.r1, &full.r2,
                            &full.len, &full.bx, &full.by, &full.dx, &full.dy));
    EXPECT_EQ(1e20, full.r1);
    EXPECT_NEAR(full.len, 150.0, 1e-9);
    Block f = full.block();
    Block s = in.block();
    for (double d : {0.0, 40.0, 100.0})
        EXPECT_LT(dist(f.point(50.0 + d), s.point(d)), 1e-9);
    // Decreasing curvature: the full clothoid runs back from the zero point ahead.
    Data dec{-200.0, 600.0, 80.0, 0.0, 0.0, 1.0, 0.0};
    ASSERT_EQ(0, VD_JCL_F50(&dec.r1, &dec.r2, &dec.len, &dec.bx, &dec.by, &dec.dx, &dec.dy, &full.r1,
                            &full.r2, &full.len, &full.bx, &full.by, &full.dx, &full.dy));
    EXPECT_EQ(1e20, full.r1); // the left-turning spiral travelled back turns right
    EXPECT_NEAR(full.len, 120.0, 1e-9);
    Block fd = full.block();
    Block sd = dec.block();
    EXPECT_LT(dist(fd.point(120.0), sd.point(0.0)), 1e-9);
    EXPECT_LT(dist(fd.point(40.0), sd.point(80.0)), 1e-9);
    // Constant curvature has no zero point.
    Data arc{100.0, 100.0, 50.0, 0, 0, 1, 0};
    EXPECT_EQ(-2, VD_JCL_F49(&arc.r1, &arc.r2, &arc.len, &arc.bx, &arc.by, &arc.dx, &arc.dy, &a, &b));

    // Reconstruction keeps the clothoid: a longer spiral passes through the same points.
    double newLength = 130.0, kEnd = 0.0;
    Data longer;
    ASSERT_EQ(0, VD_JCL_F48(&in.r1, &in.r2, &in.len, &in.bx, &in.by, &in.dx, &in.dy, &newLength, &longer.r1,
                            &longer.r2, &longer.len, &longer.bx, &longer.by, &longer.dx, &longer.dy, &kEnd));
    const double rate = (1.0 / 300 - 1.0 / 900) / 100;
    // 1/900 + 130 * (1/300 - 1/900) / 100 = 0.004, so the longer spiral ends at radius 250.
    EXPECT_NEAR(kEnd, 1.0 / 900 + rate * 130.0, 1e-15);
    EXPECT_NEAR(longer.r2, 1.0 / kEnd, 1e-9);
    Block lb = longer.block();
    EXPECT_LT(dist(lb.point(100.0), s.point(100.0)), 1e-9);
    // Shortening a decreasing spiral past its zero curvature is refused.
    newLength = 130.0;
    // Zero curvature lies 120 from this spiral's start, so a length of 130 would run through it
    // and change the side of turning.
    EXPECT_EQ(-2, VD_JCL_F48(&dec.r1, &dec.r2, &dec.len, &dec.bx, &dec.by, &dec.dx, &dec.dy, &newLength,
                             &longer.r1, &longer.r2, &longer.len, &longer.bx, &longer.by, &longer.dx,
                             &longer.dy, &kEnd));
}

} // namespace
} // namespace spiralConstructionsTest
