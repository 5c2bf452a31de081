// Service computations of the fillet library: how each hands its values to the numeric
// library and what it writes back, and the clothoid between circles from a start point and a
// shift, checked against the geometry of its circles.

#include "VdGeFillet.h"
#include "VdGeSpiral.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vdGeFilletServicesTest
{
namespace
{
const double kInf = 1e20;

// Shift of the circle of radius r reached by a clothoid of length l from a tangent, by the
// textbook series (three terms; the next is below 1e-11 for the cases here).
double tangentShift(double l, double r)
{
    return l * l / (24 * r) - std::pow(l, 4) / (2688 * std::pow(r, 3)) +
           std::pow(l, 6) / (506880 * std::pow(r, 5));
}

AcGeCircArc2d circle(double x, double y, double r)
{
    return AcGeCircArc2d(AcGePoint2d(x, y), r);
}

TEST(VdGeFilletServices, LengthAndShiftOfACircleToCircleClothoidRoundTrip)
{
    double shift = -1.0;
    ASSERT_EQ(VdGeFillet::math_get_CC_clotoid_shift_by_length(300.0, 100.0, 60.0, shift), 0);
    EXPECT_GT(shift, 0.0);
    double length = -1.0;
    ASSERT_EQ(VdGeFillet::math_get_CC_clotoid_length_by_shift(300.0, 100.0, shift, length), 0);
    EXPECT_NEAR(length, 60.0, 1e-6);

    // From a tangent the shift is the textbook series p = L^2/(24 R) - L^4/(2688 R^3) + ...
    ASSERT_EQ(VdGeFillet::math_get_CC_clotoid_shift_by_length(kInf, 1000.0, 20.0, shift), 0);
    EXPECT_NEAR(shift, tangentShift(20.0, 1000.0), 1e-12);

    // A failing routine leaves the caller's value alone: it is the caller's variable that the
    // routine receives, not a zeroed copy.
    length = 123.0;
    EXPECT_EQ(VdGeFillet::math_get_CC_clotoid_length_by_shift(100.0, 100.0, 1.0, length), -1);
    EXPECT_EQ(length, 123.0);
    shift = 456.0;
    EXPECT_EQ(VdGeFillet::math_get_CC_clotoid_shift_by_length(100.0, 50.0, -5.0, shift), -1);
    EXPECT_EQ(shift, 456.0);
}

TEST(VdGeFilletServices, ClothoidFromAStartPointAndAShiftTouchesBothCircles)
{
    const AcGePoint2d centre1(20.0, 10.0);
    const double r1 = 400.0, r2 = 150.0, shift = 3.0;
    for (int flag : {1, 2})
    {
        VdGeSpiral spiral;
        spiral.setOffset(2.5);
        AcGePoint2d out(-1.0, -1.0);
        ASSERT_EQ(VdGeFillet::math_fillet_CC_clotoid_start_point_shift(centre1, r1, AcGePoint2d(20.0, 500.0),
                                                                       flag, r2, shift, out, spiral),
                  0)
            << flag;
        EXPECT_EQ(spiral.offset(), 2.5);
        EXPECT_NEAR(spiral.basePoint().x, 20.0, 1e-9);
        EXPECT_NEAR(spiral.basePoint().y, 410.0, 1e-9);
        EXPECT_NEAR(spiral.startRadius(), flag == 1 ? r1 : -r1, 1e-9);
        // The second circle: inside the first by the shift, and the spiral ends on it with
        // its curvature (the spiral evaluates through its own routines).
        EXPECT_NEAR(r1 - r2 - out.distanceTo(centre1), shift, 1e-8);
        VdGeSpiral bare = spiral;
        bare.setOffset(0.0);
        EXPECT_NEAR(bare.endPoint().distanceTo(out), r2, 1e-8);
        // Clockwise leaves the top of the circle heading +X, counter-clockwise heading -X.
        EXPECT_NEAR(spiral.startDirection().x, flag == 1 ? 1.0 : -1.0, 1e-12);
    }

    // The fixed twin refuses the same construction when it turns past a quarter turn; its
    // spiral still receives the routine's (zeroed) data and the point stays.
    double longShift = 0.0;
    ASSERT_EQ(VdGeFillet::math_get_CC_clotoid_shift_by_length(20.0, 5.0, 16.0, longShift), 0);
    VdGeSpiral spiral(AcGePoint2d(1, 2), AcGeVector2d(1, 0), 100.0, 200.0, 10.0, 0.0);
    AcGePoint2d out(7.0, 8.0);
    EXPECT_EQ(VdGeFillet::math_fillet_fix_CC_clotoid_start_point_shift(
                  AcGePoint2d(0, 0), 20.0, AcGePoint2d(0, 1), 1, 5.0, longShift, out, spiral),
              -3);
    EXPECT_EQ(out, AcGePoint2d(7.0, 8.0));
    EXPECT_EQ(spiral.baseLength(), 0.0);
    EXPECT_EQ(spiral.startRadius(), 0.0);
    EXPECT_EQ(VdGeFillet::math_fillet_CC_clotoid_start_point_shift(AcGePoint2d(0, 0), 20.0, AcGePoint2d(0, 1),
                                                                   1, 5.0, longShift, out, spiral),
              0);
}

TEST(VdGeFilletServices, TangentClothoidByParameterPassesTheRadiusOnly)
{
    double length = -1.0, shift = -1.0;
    // The centre is not passed: any centre gives the same answer.
    for (const AcGeCircArc2d& c : {circle(0, 0, 250.0), circle(-300, 77, 250.0)})
    {
        ASSERT_EQ(VdGeFillet::math_service_TC_sp_length(c, length, shift, 100.0), 0);
        EXPECT_DOUBLE_EQ(length, 40.0);
        EXPECT_NEAR(shift, tangentShift(40.0, 250.0), 1e-10);
    }
    // Failure: the zeroed locals are copied back.
    EXPECT_EQ(VdGeFillet::math_service_TC_sp_length(circle(0, 0, 250.0), length, shift, -3.0), -1);
    EXPECT_EQ(length, 0.0);
    EXPECT_EQ(shift, 0.0);
}

TEST(VdGeFilletServices, DistanceOfCentresOfSAndUTransitionsInTheirArgumentOrder)
{
    double d = 0.0;
    // a, b, c, d, e = first radius, first clothoid, second radius, second clothoid, straight.
    ASSERT_EQ(VdGeFillet::math_service_CC_S_getdistancebycenters(30.0, 0.0, 50.0, 0.0, 60.0, d), 0);
    EXPECT_NEAR(d, 100.0, 1e-12);
    ASSERT_EQ(VdGeFillet::math_service_CC_U_getdistancebycenters(30.0, 0.0, 50.0, 0.0, 60.0, d), 0);
    EXPECT_NEAR(d, std::hypot(60.0, 20.0), 1e-12);
    // Swapping the circles with their clothoids gives the same distance; the order is fixed.
    double swapped = 0.0;
    ASSERT_EQ(VdGeFillet::math_service_CC_S_getdistancebycenters(120.0, 40.0, 200.0, 70.0, 25.0, d), 0);
    ASSERT_EQ(VdGeFillet::math_service_CC_S_getdistancebycenters(200.0, 70.0, 120.0, 40.0, 25.0, swapped), 0);
    EXPECT_NEAR(d, swapped, 1e-9);
    double other = 0.0;
    ASSERT_EQ(VdGeFillet::math_service_CC_S_getdistancebycenters(120.0, 70.0, 200.0, 40.0, 25.0, other), 0);
    EXPECT_GT(std::fabs(other - d), 1e-3);
    // The caller's value stays on failure.
    d = 5.0;
    EXPECT_EQ(VdGeFillet::math_service_CC_U_getdistancebycenters(-30.0, 0.0, 50.0, 0.0, 60.0, d), -1);
    EXPECT_EQ(d, 5.0);
}

// Services over routines without defined inputs: the code comes back unchanged and the
// results still receive the routine's (zeroed) values; arrays are filled as the services say.
TEST(VdGeFilletServices, UndefinedRoutinesStillZeroTheResultsAndFillTheArrays)
{
    const AcGeCircArc2d c1 = circle(0, 0, 100), c2 = circle(50, 0, 30);
    double r[9];
    auto reset = [&]()
    {
        for (double& v : r)
            v = 9.0;
    };
    auto allZero = [&](int count)
    {
        for (int i = 0; i < count; ++i)
            if (r[i] != 0.0)
                return false;
        return true;
    };
    reset();
    EXPECT_EQ(VdGeFillet::math_service_CC_permiss_ring(1, 2, r[0], r[1]), -6);
    EXPECT_TRUE(allZero(2));
    reset();
    EXPECT_EQ(VdGeFillet::math_service_CC_lengths(1, 2, r[0], r[1]), -6);
    EXPECT_TRUE(allZero(2));
    reset();
    EXPECT_EQ(VdGeFillet::math_service_TC_sp_cr_sp_radius(AcGeLineSeg2d(AcGePoint2d(0, 0), AcGePoint2d(1, 0)),
                                                          c1, r[0], r[1], r[2], r[3]),
              -6);
    EXPECT_TRUE(allZero(4));
    reset();
    EXPECT_EQ(VdGeFillet::math_service_TT_sp_cr_sp_length(AcGePoint2d(0, 0), AcGePoint2d(1, 0),
                                                          AcGePoint2d(1, 1), 1, 2, 3, r[0]),
              -6);
    EXPECT_TRUE(allZero(1));
    reset();
    EXPECT_EQ(VdGeFillet::math_service_CC_A_lengths(c1, c2, 1.0, r[0], r[1], r[2], r[3], r[4], r[5]), -6);
    EXPECT_TRUE(allZero(6));
    reset();
    EXPECT_EQ(
        VdGeFillet::math_service_CC_uu_by_rad(1, 2, 3, r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]),
        -6);
    EXPECT_TRUE(allZero(9));
    reset();
    EXPECT_EQ(VdGeFillet::math_service_TC_by_len1(1, 2, r[0], r[1], r[2], r[3]), -6);
    EXPECT_TRUE(allZero(4));

    // Given values passed by reference go in as copies: a, b, c of the by-length services
    // stay; the tangent services write back b and c from their copies (unchanged here).
    double a = 1.5, b = 2.5, c = 3.5;
    reset();
    EXPECT_EQ(VdGeFillet::math_service_CC_E_lengths_by_length2(c1, c2, a, b, c, r[0], r[1]), -6);
    EXPECT_EQ(a, 1.5);
    EXPECT_EQ(b, 2.5);
    EXPECT_EQ(c, 3.5);
    EXPECT_TRUE(allZero(2));
    EXPECT_EQ(VdGeFillet::math_service_CC_S_tangent(c1, c2, a, b, c, r[0], r[1]), -6);
    EXPECT_EQ(b, 2.5);
    EXPECT_EQ(c, 3.5);

    // Radius pairs: both arrays are emptied, whatever they held, and receive no pair.
    AcGeCircArc2d m1 = c1, m2 = c2;
    AcGeDoubleArray firsts, seconds;
    firsts.append(1.0);
    seconds.append(2.0);
    seconds.append(3.0);
    EXPECT_EQ(VdGeFillet::math_service_CC_sp_cr_sp_radius(m1, m2, firsts, seconds), -6);
    EXPECT_EQ(firsts.length(), 0);
    EXPECT_EQ(seconds.length(), 0);

    // Length tables append all 77 values behind what the table holds, call after call.
    AcGeDoubleArray table;
    table.append(-1.0);
    double d = 4.0, e = 5.0;
    EXPECT_EQ(VdGeFillet::math_service_CC_A_lengths_by_rad(c1, c2, a, b, r[0], r[1], r[2], r[3], &table), -6);
    EXPECT_EQ(
        VdGeFillet::math_service_CC_E_lengths_by_rad(c1, c2, a, b, r[0], r[1], r[2], r[3], d, e, &table), -6);
    ASSERT_EQ(table.length(), 1 + 154);
    EXPECT_EQ(table[0], -1.0);
    EXPECT_EQ(table[154], 0.0);
    EXPECT_EQ(VdGeFillet::math_service_CC_A_lengths_by_rad(c1, c2, a, b, r[0], r[1], r[2], r[3], nullptr),
              -6);

    // Overviews: arrays given are emptied and receive two points each; null arrays are fine.
    AcGePoint2dArray first, second;
    first.append(AcGePoint2d(5, 5));
    first.append(AcGePoint2d(6, 6));
    first.append(AcGePoint2d(7, 7));
    double value = 8.0;
    reset();
    EXPECT_EQ(VdGeFillet::math_service_CC_U_all(c1, c2, value, 0, r[0], r[1], r[2], r[3], r[4], r[5], &first,
                                                &second),
              -6);
    EXPECT_EQ(value, 8.0);
    ASSERT_EQ(first.length(), 2);
    ASSERT_EQ(second.length(), 2);
    EXPECT_EQ(first[0], AcGePoint2d(0, 0));
    EXPECT_TRUE(allZero(6));
    reset();
    EXPECT_EQ(VdGeFillet::math_service_CC_S_all(c1, c2, value, 1, r[0], r[1], r[2], r[3], r[4], r[5], nullptr,
                                                nullptr),
              -6);
    EXPECT_TRUE(allZero(6));
    reset();
    EXPECT_EQ(VdGeFillet::math_service_TT_sp_sp_ratio(AcGePoint2d(0, 0), AcGePoint2d(1, 0), AcGePoint2d(2, 1),
                                                      AcGePoint2d(3, 3), 1.0, r[0], r[1], r[2], r[3], r[4],
                                                      r[5], nullptr, &first),
              -6);
    EXPECT_TRUE(allZero(6));
    EXPECT_EQ(first.length(), 2);
}

} // namespace
} // namespace vdGeFilletServicesTest
