// Perpendicular feet with signed offsets, the rectangle test, the affine map and the angle
// conversions, against hand values.

#include "VdMathematicsNative.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace planeMapsTest
{
namespace
{
const double kPi = 3.14159265358979323846;

struct Foot
{
    int code;
    double x, y, offset;
};

Foot footOnSegment(double sx, double sy, double ex, double ey, double px, double py)
{
    Foot f{0, -7.0, -7.0, -7.0};
    f.code = VD_JCL_F47(&sx, &sy, &ex, &ey, &px, &py, &f.x, &f.y, &f.offset);
    return f;
}

Foot footOnArc(double sx, double sy, double ex, double ey, double b, double px, double py)
{
    Foot f{0, -7.0, -7.0, -7.0};
    f.code = VD_JCL_F46(&sx, &sy, &ex, &ey, &b, &px, &py, &f.x, &f.y, &f.offset);
    return f;
}

TEST(PlaneFeet, SegmentFootIsOnTheElementWithTheOffsetPositiveToTheRight)
{
    // Segment from (0, 0) to (10, 0): a point below lies to the right of the direction.
    Foot f = footOnSegment(0, 0, 10, 0, 4, -3);
    EXPECT_EQ(f.code, 1);
    EXPECT_DOUBLE_EQ(f.x, 4.0);
    EXPECT_DOUBLE_EQ(f.y, 0.0);
    EXPECT_DOUBLE_EQ(f.offset, 3.0);
    f = footOnSegment(0, 0, 10, 0, 4, 2);
    EXPECT_EQ(f.code, 1);
    EXPECT_DOUBLE_EQ(f.offset, -2.0);
    // Reversing the segment turns the side.
    EXPECT_DOUBLE_EQ(footOnSegment(10, 0, 0, 0, 4, 2).offset, 2.0);
    // On the element: offset exactly 0.
    EXPECT_EQ(footOnSegment(0, 0, 10, 0, 7, 0).offset, 0.0);
}

TEST(PlaneFeet, SegmentEndsAreIncludedWithinTheTolerance)
{
    const struct
    {
        double px;
        int code;
    } cases[] = {{0.0, 1},   {10.0, 1},        {-0.5e-10, 1}, {10.0 + 0.5e-10, 1},
                 {-1e-9, 0}, {10.0 + 1e-9, 0}, {11.0, 0}};
    for (const auto& c : cases)
    {
        const Foot f = footOnSegment(0, 0, 10, 0, c.px, 5);
        EXPECT_EQ(f.code, c.code) << c.px;
        if (c.code == 0)
        {
            EXPECT_EQ(f.x, -7.0) << "the foot is not written";
            EXPECT_DOUBLE_EQ(f.offset, -5.0) << "the offset still is";
        }
    }
    // A segment of no length has no foot.
    EXPECT_EQ(footOnSegment(1, 1, 1, 1, 2, 2).code, 0);
}

TEST(PlaneFeet, ArcFootLiesOnTheCircleAndTheOutsideIsRightOfACounterClockwiseArc)
{
    // Quarter circle of radius 10 about the origin from (10, 0) to (0, 10): bulge tan(pi / 8).
    const double b = std::tan(kPi / 8.0);
    Foot f = footOnArc(10, 0, 0, 10, b, 12, 12);
    ASSERT_EQ(f.code, 1);
    EXPECT_NEAR(f.x, 10.0 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(f.y, 10.0 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(f.offset, std::hypot(12.0, 12.0) - 10.0, 1e-12); // outside: right of travel
    f = footOnArc(10, 0, 0, 10, b, 3, 4);
    ASSERT_EQ(f.code, 1);
    EXPECT_NEAR(f.offset, -5.0, 1e-12); // inside: left
    EXPECT_NEAR(f.x, 6.0, 1e-12);
    EXPECT_NEAR(f.y, 8.0, 1e-12);
    // The same arc run clockwise (from (0, 10) to (10, 0)): the outside is on the left.
    f = footOnArc(0, 10, 10, 0, -b, 12, 12);
    ASSERT_EQ(f.code, 1);
    EXPECT_NEAR(f.offset, 10.0 - std::hypot(12.0, 12.0), 1e-12);
    // Beyond the ends (in the quadrant below the start), and the centre itself.
    EXPECT_EQ(footOnArc(10, 0, 0, 10, b, 5, -5).code, 0);
    EXPECT_EQ(footOnArc(10, 0, 0, 10, b, 0, 0).code, 0);
    // On the start radius exactly: the start is the foot.
    f = footOnArc(10, 0, 0, 10, b, 20, 0);
    ASSERT_EQ(f.code, 1);
    EXPECT_NEAR(f.x, 10.0, 1e-12);
    EXPECT_NEAR(f.y, 0.0, 1e-12);
}

TEST(PlaneFeet, ArcsReachingAWholeTurnOrWithBadValuesAreRefused)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(footOnArc(10, 0, -10, 0, inf, 0, 20).code, 0);
    EXPECT_EQ(footOnArc(10, 0, -10, 0, nan, 0, 20).code, 0);
    EXPECT_EQ(footOnArc(10, 0, 10, 0, 1.0, 0, 20).code, 0); // ends coincide
    // A half circle (bulge 1) still has its feet.
    const Foot f = footOnArc(10, 0, -10, 0, 1.0, 0, 20);
    EXPECT_EQ(f.code, 1);
    EXPECT_NEAR(f.y, 10.0, 1e-12);
    // Bulge 0 is the straight segment.
    EXPECT_DOUBLE_EQ(footOnArc(0, 0, 10, 0, 0.0, 4, -3).offset, 3.0);
}

TEST(PlaneMaps, RectangleTestIncludesTheEdgesInEitherCornerOrder)
{
    auto in = [](double px, double py, double x1, double y1, double x2, double y2)
    { return VD_MM_KA4(&px, &py, &x1, &y1, &x2, &y2); };
    EXPECT_EQ(in(1, 1, 0, 0, 2, 2), 1);
    EXPECT_EQ(in(2, 0, 0, 0, 2, 2), 1);
    EXPECT_EQ(in(1, 1, 2, 2, 0, 0), 1);
    EXPECT_EQ(in(2.0001, 1, 0, 0, 2, 2), 0);
    EXPECT_EQ(in(std::numeric_limits<double>::quiet_NaN(), 1, 0, 0, 2, 2), 0);
}

TEST(PlaneMaps, AffineMapCarriesTheThreePointsAndTheirCombinations)
{
    // Source: origin, (0, 10), (10, 0); target: rotated by 90 degrees, scaled by 2, moved by (5, 7).
    double s[6] = {0, 0, 0, 10, 10, 0};
    double t[6] = {5, 7, -15, 7, 5, 27};
    auto map = [&](double px, double py, double& ox, double& oy)
    {
        return VD_J_AFFTR(&s[0], &s[1], &s[2], &s[3], &s[4], &s[5], &px, &py, &t[0], &t[1], &t[2], &t[3],
                          &t[4], &t[5], &ox, &oy);
    };
    double ox = 0, oy = 0;
    ASSERT_EQ(map(3, 4, ox, oy), 1);
    // (x, y) -> (5 - 2 y, 7 + 2 x)
    EXPECT_NEAR(ox, -3.0, 1e-12);
    EXPECT_NEAR(oy, 13.0, 1e-12);
    ASSERT_EQ(map(10, 0, ox, oy), 1);
    EXPECT_NEAR(ox, 5.0, 1e-12);
    EXPECT_NEAR(oy, 27.0, 1e-12);
    // Collinear source points: no map, nothing written.
    s[4] = 0;
    s[5] = 20;
    ox = oy = 99;
    EXPECT_EQ(map(3, 4, ox, oy), 0);
    EXPECT_EQ(ox, 99);
}

TEST(PlaneAngles, ConversionsAgainstHandValues)
{
    int d = 30, m = 15, mz = 0;
    double s = 36.0, sz = 0.0;
    EXPECT_NEAR(VD_FM_GRD(&d, &m, &s), 30.26, 1e-12);
    int nd = -30;
    EXPECT_NEAR(VD_FM_GRD(&nd, &m, &s), -30.26, 1e-12);
    int zero = 0, nm = -30;
    EXPECT_NEAR(VD_FM_GRD(&zero, &nm, &sz), -0.5, 1e-12);
    EXPECT_EQ(VD_FM_GRD(&zero, &mz, &sz), 0.0);

    double degrees = 180.0, radians = kPi / 2.0;
    EXPECT_DOUBLE_EQ(VD_FM_GRRD(&degrees), kPi);
    EXPECT_DOUBLE_EQ(VD_FM_RDGR(&radians), 90.0);

    const struct
    {
        double angle;
        int d, m;
        double s;
    } cases[] = {{30.26, 30, 15, 36.0},
                 {-30.26, -30, 15, 36.0},
                 {-0.5, 0, -30, 0.0},
                 {0.0, 0, 0, 0.0},
                 {359.9999, 359, 59, 59.64}};
    for (const auto& c : cases)
    {
        double angle = c.angle;
        int od = 7, om = 7;
        double os = 7.0;
        ASSERT_EQ(VD_JM_GRMS(&angle, &od, &om, &os), 0) << c.angle;
        EXPECT_EQ(od, c.d) << c.angle;
        EXPECT_EQ(om, c.m) << c.angle;
        EXPECT_NEAR(os, c.s, 1e-7) << c.angle;
        // And back.
        EXPECT_NEAR(VD_FM_GRD(&od, &om, &os), c.angle, 1e-10) << c.angle;
    }
    double bad = std::numeric_limits<double>::infinity();
    int od = 7, om = 7;
    double os = 7.0;
    EXPECT_EQ(VD_JM_GRMS(&bad, &od, &om, &os), -1);
    EXPECT_EQ(od, 0);
    EXPECT_EQ(os, 0.0);
}
} // namespace
} // namespace planeMapsTest
