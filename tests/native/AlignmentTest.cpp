// Alignment construction routines: the length of an alignment element by element, the arc
// fillet of two tangents, and the routines without defined inputs.

#include "VdMathematicsNative.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace alignmentTest
{
namespace
{
const double kPi = 3.14159265358979323846;

struct Element
{
    double ax, ay, bx, by, cx, cy;
    int kind;
};

double alignmentLength(const std::vector<Element>& elements, double tol)
{
    std::vector<double> records;
    std::vector<int> kinds;
    for (const Element& e : elements)
    {
        records.insert(records.end(), {e.ax, e.ay, e.bx, e.by, e.cx, e.cy});
        kinds.push_back(e.kind);
    }
    int n = static_cast<int>(elements.size());
    return VD_SS_PRFC(records.data(), kinds.data(), &n, &tol);
}

TEST(AlignmentLength, SumsStraightsAndArcsThroughThreePoints)
{
    const double r2 = std::sqrt(0.5);
    struct Case
    {
        const char* name;
        std::vector<Element> elements;
        double tol;
        double length;
    };
    const std::vector<Case> cases = {
        {"3-4-5 straight, middle point ignored", {{0, 0, 100, -7, 3, 4, 0}}, 0.0, 5.0},
        {"half circle of radius 1", {{-1, 0, 0, 1, 1, 0, 1}}, 0.0, kPi},
        {"three quarters of a circle, the long way", {{1, 0, -1, 0, 0, -1, 1}}, 0.0, 1.5 * kPi},
        {"quarter of a circle of radius 50", {{50, 0, 50 * r2, 50 * r2, 0, 50, 1}}, 0.0, 25.0 * kPi},
        {"an arc flatter than the tolerance counts as its chord", {{0, 0, 5, 0.001, 10, 0, 1}}, 0.01, 10.0},
        {"tangent, curve, tangent",
         {{0, 0, 0, 0, 10, 0, 0}, {10, 0, 20, 10, 10, 20, 1}, {10, 20, 0, 0, 0, 20, 0}},
         0.0,
         20.0 + 10.0 * kPi},
        {"no elements", {}, 0.0, 0.0},
        // A closed arc (its start is its end) is the whole circle whose diameter runs from the
        // start to the point through which it passes.
        {"closed arc: the full circle of diameter 20", {{10, 0, 10, 20, 10, 0, 1}}, 1e-9, 20.0 * kPi},
        {"tangent, full circle, tangent",
         {{-5, 0, 0, 0, 0, 0, 0}, {0, 0, 0, -8, 0, 0, 1}, {0, 0, 0, 0, 5, 0, 0}},
         0.0,
         10.0 + 8.0 * kPi},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(alignmentLength(c.elements, c.tol), c.length, 1e-12 * std::max(1.0, c.length)) << c.name;
}

TEST(AlignmentLength, UnknownKindsAndBadCountsAreUndefined)
{
    EXPECT_EQ(alignmentLength({{0, 0, 0, 0, 1, 0, 0}, {0, 0, 1, 1, 2, 0, 2}}, 0.0), -1e20);
    double records[6] = {};
    int kinds[1] = {0};
    int n = -1;
    double tol = 0.0;
    EXPECT_EQ(VD_SS_PRFC(records, kinds, &n, &tol), -1e20);
    n = 1;
    tol = std::nan("");
    EXPECT_EQ(VD_SS_PRFC(records, kinds, &n, &tol), -1e20);
}

struct Fillet
{
    int code;
    double sx, sy, ex, ey, bulge, r1, r2;
};

Fillet tangentFillet(double x1, double y1, double x2, double y2, double x3, double y3, double radius)
{
    Fillet f = {0, 11, 12, 13, 14, 15, 16, 17};
    double a = 1, b = 2, c = 3, d = 4;
    f.code = VD_NJ_BI(&x1, &y1, &x2, &y2, &x3, &y3, &radius, &a, &b, &c, &f.sx, &f.sy, &f.ex, &f.ey, &f.bulge,
                      &f.r1, &f.r2, &d);
    return f;
}

TEST(TangentFillet, TangentPointsAndBulgeOfRightAndLeftTurns)
{
    // A left turn of 90 degrees at (100, 0) with radius 10: T = R tan 45 = 10.
    Fillet f = tangentFillet(0, 0, 100, 0, 100, 100, 10);
    ASSERT_EQ(f.code, 0);
    EXPECT_NEAR(f.sx, 90, 1e-12);
    EXPECT_NEAR(f.sy, 0, 1e-12);
    EXPECT_NEAR(f.ex, 100, 1e-12);
    EXPECT_NEAR(f.ey, 10, 1e-12);
    EXPECT_NEAR(f.bulge, std::tan(kPi / 8), 1e-15);
    EXPECT_NEAR(f.r1, 10, 1e-12);
    EXPECT_NEAR(f.r2, 10, 1e-12);

    // A right turn of 60 degrees: T = R tan 30; the bulge is negative (clockwise).
    const double c60 = std::cos(kPi / 3), s60 = std::sin(kPi / 3);
    f = tangentFillet(-50, 0, 0, 0, 50 * c60, -50 * s60, 30);
    ASSERT_EQ(f.code, 0);
    const double t = 30 * std::tan(kPi / 6);
    EXPECT_NEAR(f.sx, -t, 1e-12);
    EXPECT_NEAR(f.sy, 0, 1e-12);
    EXPECT_NEAR(f.ex, t * c60, 1e-12);
    EXPECT_NEAR(f.ey, -t * s60, 1e-12);
    EXPECT_NEAR(f.bulge, -std::tan(kPi / 12), 1e-15);
    // The arc's centre lies R from both tangent points, across the tangents: (-t, -30).
    const double cx = -t, cy = -30;
    EXPECT_NEAR(std::hypot(f.ex - cx, f.ey - cy), 30, 1e-9);
}

TEST(TangentFillet, NoFilletAnswersOneAndWritesNothing)
{
    struct Case
    {
        const char* name;
        double p[6];
        double radius;
    };
    const Case cases[] = {
        {"collinear", {0, 0, 10, 0, 20, 0}, 5},
        {"reversal", {0, 0, 10, 0, 0, 0}, 5},
        {"start at the corner", {10, 0, 10, 0, 10, 10}, 5},
        {"zero radius", {0, 0, 10, 0, 10, 10}, 0},
        {"NaN radius", {0, 0, 10, 0, 10, 10}, std::nan("")},
    };
    for (const Case& c : cases)
    {
        const Fillet f = tangentFillet(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], c.radius);
        EXPECT_EQ(f.code, 1) << c.name;
        EXPECT_EQ(f.sx, 11) << c.name;
        EXPECT_EQ(f.ey, 14) << c.name;
        EXPECT_EQ(f.bulge, 15) << c.name;
        EXPECT_EQ(f.r1, 16) << c.name;
        EXPECT_EQ(f.r2, 17) << c.name;
    }
}

TEST(UndefinedAlignmentRoutines, AnswerMinusSixAndWriteNothing)
{
    std::vector<double> d(64, 2.5);
    std::vector<int> n(64, 7);
    double* p = d.data();
    int* i = n.data();
    struct Case
    {
        const char* name;
        std::function<int()> call;
    };
    const std::vector<Case> cases = {
        {"SORT",
         [&] { return VD_NJ_SORT(p, i, i + 1, p + 10, p + 11, p + 12, p + 13, i + 2, i + 3, i + 4); }},
        {"ANCR", [&] { return VD_NJ_ANCR(p, i, i + 1, p + 10, i + 2, i + 3, i + 4); }},
        {"CLO",
         [&]
         {
             return VD_NJ_CLO(p, i, i + 1, i + 2, i + 3, i + 4, i + 5, i + 6, i + 7, p + 10, i + 8, i + 9,
                              i + 10, p + 20, p + 30, i + 11, i + 12);
         }},
        {"LTS",
         [&]
         {
             return VD_NJ_LTS(p, i, i + 1, i + 2, i + 3, i + 4, i + 5, p + 10, i + 6, i + 7, p + 20, i + 8,
                              i + 9, p + 30, i + 10, i + 11, p + 40);
         }},
        {"CL1", [&] { return VD_NJ_CL1(p, i, i + 1, i + 2, i + 3, p + 10, i + 4, p + 20); }},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.call(), -6) << c.name;
        for (double v : d)
            ASSERT_EQ(v, 2.5) << c.name;
        for (int v : n)
            ASSERT_EQ(v, 7) << c.name;
    }
}

} // namespace
} // namespace alignmentTest
