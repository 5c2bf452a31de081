// Service routines of the transition families: the shift of a clothoid between two circles,
// the length for a shift, the clothoid from a tangent by its parameter, the distance of the
// centres of S and U transitions and the clothoid from a start point and a shift. Reference
// values come from Gauss-Legendre quadrature of the clothoid and from hand geometry.

#include "NativeQuadrature.h"
#include "NativeSpiral.h"

#include "VdMathematicsNative.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace filletServicesTest
{
namespace
{
const double kPi = 3.14159265358979323846;
const double kInf = 1e20;

using nativetest::dist;
using nativetest::P2;

// The clothoid from curvature k1 to k2 (counter-clockwise, k1 < k2) over the length, from the
// origin along +X: its end, end heading and the centre of the end circle, by quadrature.
struct Frame
{
    P2 end;
    double heading;
    P2 centre;
};

Frame clothoidFrame(double k1, double k2, double length)
{
    const double rate = (k2 - k1) / length;
    const nativetest::RefPoint p = nativetest::clothoidPoint(0.0L, k1, rate, length);
    Frame f;
    f.end = {static_cast<double>(p.x), static_cast<double>(p.y)};
    f.heading = k1 * length + 0.5 * rate * length * length;
    f.centre = {f.end.x - std::sin(f.heading) / k2, f.end.y + std::cos(f.heading) / k2};
    return f;
}

// Shift by quadrature: the gap between the two osculating circles, or between the line and
// the circle when the smaller curvature is 0.
double referenceShift(double r1, double r2, double length)
{
    double k1 = r1 >= kInf ? 0.0 : 1.0 / r1;
    double k2 = r2 >= kInf ? 0.0 : 1.0 / r2;
    if (k1 > k2)
        std::swap(k1, k2);
    const Frame f = clothoidFrame(k1, k2, length);
    if (k1 == 0.0)
        return f.centre.y - 1.0 / k2;
    return (1.0 / k1 - 1.0 / k2) - dist(f.centre, {0.0, 1.0 / k1});
}

TEST(ClothoidShift, MatchesQuadratureForNestedCirclesAndFromALine)
{
    struct Case
    {
        double r1, r2, length;
    };
    const Case cases[] = {
        {300.0, 100.0, 60.0},  // egg, curvature growing
        {100.0, 300.0, 60.0},  // the same clothoid travelled the other way
        {1000.0, 50.0, 150.0}, // long, turning well over a right angle
        {kInf, 100.0, 40.0},   // from a straight
        {250.0, kInf, 80.0},   // onto a straight
        {120.0, 119.0, 0.5},   // nearly equal radii, tiny shift
    };
    for (const Case& c : cases)
    {
        double a = c.r1, b = c.r2, l = c.length, shift = -7.0;
        ASSERT_EQ(VD_JCL_FA1(&a, &b, &l, &shift), 0) << c.r1 << " " << c.r2;
        const double truth = referenceShift(c.r1, c.r2, c.length);
        EXPECT_NEAR(shift, truth, 1e-9 * std::max(1.0, std::fabs(truth))) << c.r1 << " " << c.r2;
        EXPECT_GT(shift, 0.0);
    }
}

TEST(ClothoidShift, FromALineAgreesWithTheTextbookSeries)
{
    // p = L^2/(24 R) - L^4/(2688 R^3) + L^6/(506880 R^5) for a spiral from a tangent.
    const double r = 200.0, l = 40.0;
    double a = kInf, b = r, len = l, shift = 0.0;
    ASSERT_EQ(VD_JCL_FA1(&a, &b, &len, &shift), 0);
    const double series = l * l / (24 * r) - std::pow(l, 4) / (2688 * std::pow(r, 3)) +
                          std::pow(l, 6) / (506880 * std::pow(r, 5));
    EXPECT_NEAR(shift, series, 1e-10);
}

TEST(ClothoidShift, LengthByShiftInvertsTheShift)
{
    struct Case
    {
        double r1, r2, length;
    };
    const Case cases[] = {
        {300.0, 100.0, 60.0}, {kInf, 100.0, 40.0}, {80.0, 500.0, 120.0}, {1000.0, 50.0, 150.0}};
    for (const Case& c : cases)
    {
        const double shift = referenceShift(c.r1, c.r2, c.length);
        double a = c.r1, b = c.r2, len = -1.0, s = shift;
        ASSERT_EQ(VD_JCL_FA2(&a, &b, &len, &s), 0) << c.length;
        EXPECT_NEAR(len, c.length, 1e-7 * c.length) << c.r1 << " " << c.r2;
        EXPECT_EQ(s, shift); // an input only
    }
}

TEST(ClothoidShift, RefusesBadInputAndUnreachableShiftsWithoutWriting)
{
    struct Case
    {
        const char* name;
        double a, b, value;
        int shiftCode;  // FA1 with value as the length
        int lengthCode; // FA2 with value as the shift
    };
    const Case cases[] = {
        {"equal radii", 100.0, 100.0, 1.0, -1, -1},
        {"both straight", kInf, kInf, 1.0, -1, -1},
        {"zero radius", 0.0, 100.0, 1.0, -1, -1},
        {"negative radius", -50.0, 100.0, 1.0, -1, -1},
        {"zero value", 300.0, 100.0, 0.0, -1, -1},
        {"NaN value", 300.0, 100.0, std::nan(""), -1, -1},
        // Within half a turn a clothoid from a line to a circle of radius 10 shifts it by
        // much less than 1000.
        {"out of reach", kInf, 10.0, 1000.0, 0, -2},
    };
    for (const Case& c : cases)
    {
        double a = c.a, b = c.b, v = c.value, out = 42.0;
        EXPECT_EQ(VD_JCL_FA1(&a, &b, &v, &out), c.shiftCode) << c.name;
        if (c.shiftCode != 0)
        {
            EXPECT_EQ(out, 42.0) << c.name;
        }
        out = 42.0;
        EXPECT_EQ(VD_JCL_FA2(&a, &b, &out, &v), c.lengthCode) << c.name;
        EXPECT_EQ(out, 42.0) << c.name;
    }
}

TEST(TangentClothoidByParameter, LengthIsASquaredOverRAndTheShiftMatches)
{
    double r = 250.0, parameter = 100.0, length = 0.0, shift = 0.0;
    ASSERT_EQ(VD_JCL_F40(&r, &parameter, &length, &shift), 0);
    EXPECT_DOUBLE_EQ(length, 40.0);
    EXPECT_NEAR(shift, referenceShift(kInf, 250.0, 40.0), 1e-10);

    struct Bad
    {
        double r, a;
        int code;
    };
    for (const Bad& b : {Bad{0.0, 10.0, -1}, Bad{100.0, 0.0, -1}, Bad{kInf, 10.0, -1}, Bad{10.0, 100.0, -2}})
    {
        double rr = b.r, aa = b.a, v1 = 5.0, v2 = 6.0;
        EXPECT_EQ(VD_JCL_F40(&rr, &aa, &v1, &v2), b.code) << b.r << " " << b.a;
        EXPECT_EQ(v1, 5.0);
        EXPECT_EQ(v2, 6.0);
    }
}

TEST(TransitionCentres, SAndUDistancesByHandAndByQuadrature)
{
    // Without clothoids the circles touch the straight at its ends: hand geometry.
    double r1 = 30.0, l1 = 0.0, r2 = 50.0, l2 = 0.0, e = 60.0, d = 0.0;
    ASSERT_EQ(VD_JCL_SF1(&r1, &l1, &r2, &l2, &e, &d), 0);
    EXPECT_NEAR(d, std::hypot(60.0, 80.0), 1e-12); // opposite sides: 30 + 50 across
    ASSERT_EQ(VD_JCL_UF1(&r1, &l1, &r2, &l2, &e, &d), 0);
    EXPECT_NEAR(d, std::hypot(60.0, 20.0), 1e-12); // the same side: 50 - 30 across

    // With clothoids: the centres from quadrature, the first one mirrored behind the straight.
    r1 = 120.0, l1 = 40.0, r2 = 200.0, l2 = 70.0, e = 25.0;
    const Frame f1 = clothoidFrame(0.0, 1.0 / r1, l1);
    const Frame f2 = clothoidFrame(0.0, 1.0 / r2, l2);
    const P2 c2 = {e + f2.centre.x, f2.centre.y};
    ASSERT_EQ(VD_JCL_SF1(&r1, &l1, &r2, &l2, &e, &d), 0);
    EXPECT_NEAR(d, dist(c2, {-f1.centre.x, -f1.centre.y}), 1e-9);
    ASSERT_EQ(VD_JCL_UF1(&r1, &l1, &r2, &l2, &e, &d), 0);
    EXPECT_NEAR(d, dist(c2, {-f1.centre.x, f1.centre.y}), 1e-9);

    // Bad input: the caller's result stays.
    double neg = -1.0;
    d = 9.0;
    EXPECT_EQ(VD_JCL_SF1(&r1, &neg, &r2, &l2, &e, &d), -1);
    EXPECT_EQ(VD_JCL_UF1(&r1, &l1, &r2, &l2, &neg, &d), -1);
    EXPECT_EQ(d, 9.0);
}

// The clothoid from a start point and a shift, checked against quadrature of its own data.
struct ShiftCase
{
    const char* name;
    P2 c1;
    double r1;
    P2 toward;
    int sense;
    double r2, shift;
};

TEST(ClothoidFromStartPointAndShift, EndsOnTheSecondCircleWithItsCurvature)
{
    const ShiftCase cases[] = {
        {"clockwise, tightening", {10.0, -5.0}, 300.0, {10.0, 400.0}, 1, 100.0, 2.0},
        {"counter-clockwise, tightening", {0.0, 0.0}, 300.0, {-50.0, -50.0}, 2, 100.0, 2.0},
        {"clockwise, opening", {0.0, 0.0}, 80.0, {80.0, 0.0}, 1, 400.0, 1.5},
    };
    for (const ShiftCase& c : cases)
    {
        double p1x = c.c1.x, p1y = c.c1.y, v1 = c.r1, p2x = c.toward.x, p2y = c.toward.y, v2 = c.r2,
               v3 = c.shift;
        int sense = c.sense;
        double ox = 0, oy = 0, d[7] = {};
        ASSERT_EQ(VD_JCL_A2F(&p1x, &p1y, &v1, &p2x, &p2y, &sense, &v2, &v3, &ox, &oy, &d[0], &d[1], &d[2],
                             &d[3], &d[4], &d[5], &d[6]),
                  0)
            << c.name;
        const double sign = c.sense == 1 ? 1.0 : -1.0; // clockwise radii are positive
        EXPECT_DOUBLE_EQ(d[0], sign * c.r1) << c.name;
        EXPECT_DOUBLE_EQ(d[1], sign * c.r2) << c.name;
        // The start: on the first circle, towards the given point, tangent to the circle.
        const P2 start = {d[3], d[4]};
        EXPECT_NEAR(dist(start, c.c1), c.r1, 1e-9) << c.name;
        const double towardAngle = std::atan2(c.toward.y - c.c1.y, c.toward.x - c.c1.x);
        EXPECT_NEAR(std::atan2(start.y - c.c1.y, start.x - c.c1.x), towardAngle, 1e-12) << c.name;
        EXPECT_NEAR((start.x - c.c1.x) * d[5] + (start.y - c.c1.y) * d[6], 0.0, 1e-9) << c.name;
        // The end, by quadrature of the data: on the second circle and tangent to it.
        const double k1 = -1.0 / d[0], k2 = -1.0 / d[1]; // counter-clockwise curvatures
        const double h0 = std::atan2(d[6], d[5]);
        const nativetest::RefPoint e = nativetest::clothoidPoint(h0, k1, (k2 - k1) / d[2], d[2]);
        const P2 end = {d[3] + static_cast<double>(e.x), d[4] + static_cast<double>(e.y)};
        const double h1 = h0 + 0.5 * (k1 + k2) * d[2];
        EXPECT_NEAR(dist(end, {ox, oy}), c.r2, 1e-8) << c.name;
        EXPECT_NEAR((end.x - ox) * std::cos(h1) + (end.y - oy) * std::sin(h1), 0.0, 1e-8) << c.name;
        // The shift between the circles and the start circle's centre on the correct side.
        EXPECT_NEAR(std::fabs(c.r1 - c.r2) - dist(c.c1, {ox, oy}), c.shift, 1e-8) << c.name;
        const double side = d[5] * (c.c1.y - start.y) - d[6] * (c.c1.x - start.x);
        EXPECT_EQ(side < 0.0, c.sense == 1) << c.name; // clockwise: centre to the right
    }
}

TEST(ClothoidFromStartPointAndShift, FixedTwinRefusesMoreThanAQuarterTurnAndBadInputWritesNothing)
{
    struct Case
    {
        const char* name;
        double r1, px, py;
        int sense;
        double r2, shift;
        int free, fixed;
    };
    // The shift of the clothoid from radius 20 to 5 over the length 16: it turns by
    // (1/20 + 1/5) / 2 * 16 = 2 rad, past a quarter turn.
    double r1 = 20.0, r2 = 5.0, turningLength = 16.0, longShift = 0.0;
    ASSERT_EQ(VD_JCL_FA1(&r1, &r2, &turningLength, &longShift), 0);
    const Case cases[] = {
        {"gentle", 300.0, 0.0, 10.0, 1, 100.0, 2.0, 0, 0},
        {"long turn", 20.0, 0.0, 10.0, 1, 5.0, longShift, 0, -3},
        {"bad sense", 300.0, 0.0, 10.0, 3, 100.0, 2.0, -1, -1},
        {"point at the centre", 300.0, 0.0, 0.0, 1, 100.0, 2.0, -1, -1},
        {"equal radii", 300.0, 0.0, 10.0, 1, 300.0, 2.0, -1, -1},
        {"out of reach", 300.0, 0.0, 10.0, 1, 100.0, 500.0, -2, -2},
    };
    for (const Case& c : cases)
    {
        for (int fixed = 0; fixed < 2; ++fixed)
        {
            double p1x = 0, p1y = 0, v1 = c.r1, p2x = c.px, p2y = c.py, v2 = c.r2, v3 = c.shift;
            int sense = c.sense;
            double ox = 77, oy = 78, d[7] = {5, 5, 5, 5, 5, 5, 5};
            auto routine = fixed ? VD_JCS_A2F : VD_JCL_A2F;
            const int code = routine(&p1x, &p1y, &v1, &p2x, &p2y, &sense, &v2, &v3, &ox, &oy, &d[0], &d[1],
                                     &d[2], &d[3], &d[4], &d[5], &d[6]);
            EXPECT_EQ(code, fixed ? c.fixed : c.free) << c.name;
            EXPECT_EQ(sense, c.sense);
            if (code != 0)
            {
                EXPECT_EQ(ox, 77.0) << c.name;
                EXPECT_EQ(oy, 78.0) << c.name;
                for (double v : d)
                    EXPECT_EQ(v, 5.0) << c.name;
            }
        }
    }
}

TEST(UndefinedServiceRoutines, AnswerMinusSixAndWriteNothing)
{
    std::vector<double> d(100, 3.25);
    int mode = 1;
    double* p = d.data();
    struct Case
    {
        const char* name;
        std::function<int()> call;
    };
    const std::vector<Case> cases = {
        {"F21", [&] { return VD_JCL_F21(p, p + 1, p + 2, p + 3); }},
        {"F22", [&] { return VD_JCL_F22(p, p + 1, p + 2, p + 3); }},
        {"F27", [&] { return VD_JCL_F27(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8); }},
        {"F31", [&]
         { return VD_JCL_F31(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10); }},
        {"F17", [&] { return VD_JCL_F17(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9); }},
        {"F18", [&] { return VD_JCL_F18(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6); }},
        {"AF01", [&] { return VD_JCL_AF01(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7); }},
        {"EF01", [&] { return VD_JCL_EF01(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7); }},
        {"AF02", [&] { return VD_JCL_AF02(p, p + 1, p + 2, p + 3, p + 4); }},
        {"EF02", [&] { return VD_JCL_EF02(p, p + 1, p + 2, p + 3, p + 4); }},
        {"AF03",
         [&]
         {
             return VD_JCL_AF03(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10,
                                p + 11, p + 12);
         }},
        {"EF03",
         [&]
         {
             return VD_JCL_EF03(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10,
                                p + 11, p + 12);
         }},
        {"AF04",
         [&]
         {
             return VD_JCL_AF04(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10,
                                p + 11, p + 12);
         }},
        {"EF04",
         [&]
         {
             return VD_JCL_EF04(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10,
                                p + 11, p + 12, p + 13, p + 14);
         }},
        {"AF05", [&]
         { return VD_JCL_AF05(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10); }},
        {"AF06", [&]
         { return VD_JCL_AF06(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10); }},
        {"EF05", [&]
         { return VD_JCL_EF05(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10); }},
        {"EF06", [&]
         { return VD_JCL_EF06(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10); }},
        {"SF0",
         [&]
         {
             return VD_JCL_SF0(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, &mode, p + 7, p + 8, p + 9,
                               p + 10, p + 11, p + 12, p + 13, p + 14, p + 15, p + 16, p + 17, p + 18, p + 19,
                               p + 20);
         }},
        {"UF0",
         [&]
         {
             return VD_JCL_UF0(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, &mode, p + 7, p + 8, p + 9,
                               p + 10, p + 11, p + 12, p + 13, p + 14, p + 15, p + 16, p + 17, p + 18, p + 19,
                               p + 20);
         }},
        {"SF2", [&]
         { return VD_JCL_SF2(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10); }},
        {"UF2", [&]
         { return VD_JCL_UF2(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10); }},
        {"SF3", [&] { return VD_JCL_SF3(p, p + 1, p + 2, p + 3, p + 4); }},
        {"UF3", [&] { return VD_JCL_UF3(p, p + 1, p + 2, p + 3, p + 4); }},
        {"FRA1", [&] { return VD_JCL_FRA1(p, p + 1, p + 2, p + 3, p + 4, p + 5); }},
        {"FRA2", [&] { return VD_JCL_FRA2(p, p + 1, p + 2, p + 3, p + 4, p + 5); }},
        {"SSF2",
         [&] {
             return VD_JCL_SSF2(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10,
                                p + 11);
         }},
        {"UUF2",
         [&] {
             return VD_JCL_UUF2(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10,
                                p + 11);
         }},
        {"FB2",
         [&]
         {
             return VD_JCL_FB2(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10,
                               p + 11, p + 12, p + 13, p + 14, p + 15, p + 16, p + 17, p + 18, p + 19, p + 20,
                               p + 21, p + 22);
         }},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.call(), -6) << c.name;
        for (double v : d)
            ASSERT_EQ(v, 3.25) << c.name;
        EXPECT_EQ(mode, 1) << c.name;
    }
}

} // namespace
} // namespace filletServicesTest
