// The polynomial solvers of the parabola: roots in the order of their method, checked against
// the factors the polynomials were built from.

#include "ParabolaTestAccess.h"
#include "VdGeParabola.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <string>
#include <vector>

namespace vdGeParabolaSolversTest
{
namespace
{
using Access = VdGeParabolaTestAccess;

void expectRoots(const std::vector<double>& roots, const std::vector<double>& expected, double tol)
{
    ASSERT_EQ(roots.size(), expected.size());
    for (std::size_t i = 0; i < roots.size(); ++i)
        EXPECT_NEAR(roots[i], expected[i], tol) << "root " << i;
}

TEST(VdGeParabolaSolvers, QuadraticRootsInTheirOrder)
{
    struct Case
    {
        double a, b, c;
        std::vector<double> roots;
    };
    const Case cases[] = {
        {1, -2, 1, {1}},            // a double root once
        {1, 0, 1, {}},              // none
        {0, 2, -4, {2}},            // the linear equation
        {0, 0, 1, {}},              // nothing left to solve
        {1, -5, 6, {3, 2}},         // (sqrt(D) - b) / 2a first
        {-1, 5, -6, {2, 3}},        // the same for a negative a
        {1, 1e8, 1, {-1e-8, -1e8}}, // the small root without cancellation
        {1, -1e8, 1, {1e8, 1e-8}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.c);
        const std::vector<double> roots = Access::square(c.a, c.b, c.c);
        ASSERT_EQ(roots.size(), c.roots.size());
        for (std::size_t i = 0; i < roots.size(); ++i)
            EXPECT_NEAR(roots[i], c.roots[i], 1e-15 * std::fmax(1.0, std::fabs(c.roots[i])));
    }
}

TEST(VdGeParabolaSolvers, CubicRootsInCardanoOrder)
{
    expectRoots(Access::cubic(1, -6, 11, -6), {1, 3, 2}, 1e-12);
    expectRoots(Access::cubic(2, -12, 22, -12), {1, 3, 2}, 1e-12); // not normalised
    const std::vector<double> one = Access::cubic(1, 0, 1, 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_NEAR(one[0], -0.6823278038280193, 1e-12);
    EXPECT_NEAR(Access::f3(1, 0, 1, 1, one[0]), 0.0, 1e-12);
    // Without the cubic term there is no root, even of a valid quadratic.
    EXPECT_TRUE(Access::cubic(0, 1, -3, 2).empty());
    // A triple root lies on the branch of one real root.
    expectRoots(Access::cubic(1, -3, 3, -1), {1}, 1e-6);
}

TEST(VdGeParabolaSolvers, QuarticRootsFirstQuadraticThenSecond)
{
    // (x - 1)(x - 2)(x - 3)(x - 5), also scaled without normalising (0.5) and normalised (-2).
    for (double scale : {1.0, 0.5, -2.0})
    {
        SCOPED_TRACE(scale);
        expectRoots(Access::quartic(scale, -11 * scale, 41 * scale, -61 * scale, 30 * scale), {5, 1, 3, 2},
                    1e-9);
    }
    EXPECT_TRUE(Access::quartic(1, 0, 0, 0, 1).empty()); // x^4 + 1
}

// Every root found is a root, and the set is the factors' set.
void expectRootSet(std::vector<double> roots, std::vector<double> expected, double tol)
{
    std::sort(roots.begin(), roots.end());
    std::sort(expected.begin(), expected.end());
    expectRoots(roots, expected, tol);
}

TEST(VdGeParabolaSolvers, QuarticWithoutOddTermIsAQuadraticInTheSquare)
{
    struct Case
    {
        std::string name;
        double a, b, c, d, e;
        std::vector<double> roots;
    };
    const Case cases[] = {
        // (x-1)(x-2)(x-3)(x-4): symmetric about 2.5
        {"symmetric", 1, -10, 35, -50, 24, {1, 2, 3, 4}},
        // (x^2 - 1)(x^2 - 4)
        {"even", 1, 0, -5, 0, 4, {-2, -1, 1, 2}},
        // (x^2 - 1)^2: each double root once
        {"double", 1, 0, -2, 0, 1, {-1, 1}},
        // (x^2 + 1)(x^2 - 9)
        {"two real", 1, 0, -8, 0, -9, {-3, 3}},
        // x^4 - 16 scaled by 1e-3 (left unnormalised)
        {"scaled", 1e-3, 0, 0, 0, -16e-3, {-2, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<double> roots = Access::quartic(c.a, c.b, c.c, c.d, c.e);
        for (double x : roots)
            EXPECT_FALSE(std::isnan(x));
        expectRootSet(roots, c.roots, 1e-7);
    }
}

TEST(VdGeParabolaSolvers, QuarticWithLeadingZeroFallsBackToLowerDegrees)
{
    expectRoots(Access::quartic(0, 1, -6, 11, -6), {1, 3, 2}, 1e-12);
    expectRoots(Access::quartic(0, 0, 1, -3, 2), {2, 1}, 1e-12);
    expectRoots(Access::quartic(0, 0, 0, 2, -4), {2}, 1e-12);
    EXPECT_TRUE(Access::quartic(0, 0, 0, 0, 1).empty());
}

TEST(VdGeParabolaSolvers, QuarticRootsOfLargeAndCloseFactorsArePolished)
{
    // Roots near 10000 (where doubles lie about 2e-12 apart) and two close roots.
    const std::vector<double> factors = {9990.5, 10001.25, 10002.0, -3.0};
    double a = 1, b = 0, c = 0, d = 0, e = 0;
    // Expand the product of (x - r).
    std::vector<double> poly = {1.0};
    for (double r : factors)
    {
        std::vector<double> next(poly.size() + 1, 0.0);
        for (std::size_t i = 0; i < poly.size(); ++i)
        {
            next[i] += poly[i];
            next[i + 1] -= r * poly[i];
        }
        poly = next;
    }
    a = poly[0];
    b = poly[1];
    c = poly[2];
    d = poly[3];
    e = poly[4];
    const std::vector<double> roots = Access::quartic(a, b, c, d, e);
    expectRootSet(roots, factors, 1e-5);
}

// The coefficients of the monic polynomial with the given real roots and complex pairs
// (re +- i im, each the factor x^2 - 2 re x + re^2 + im^2), highest degree first.
std::vector<double> expand(const std::vector<double>& roots, const std::vector<std::pair<double, double>>& pairs)
{
    std::vector<std::vector<double>> factors;
    for (double r : roots)
        factors.push_back({1.0, -r});
    for (const auto& [re, im] : pairs)
        factors.push_back({1.0, -2.0 * re, re * re + im * im});
    std::vector<double> poly = {1.0};
    for (const std::vector<double>& factor : factors)
    {
        std::vector<double> next(poly.size() + factor.size() - 1, 0.0);
        for (std::size_t i = 0; i < poly.size(); ++i)
            for (std::size_t j = 0; j < factor.size(); ++j)
                next[i + j] += poly[i] * factor[j];
        poly = next;
    }
    return poly;
}

// Every root found lies near one of the real roots, and every real root is found.
void expectRealRoots(const std::vector<double>& found, const std::vector<double>& roots, double tol)
{
    for (double x : found)
    {
        const bool near = std::any_of(roots.begin(), roots.end(), [&](double r) { return std::fabs(x - r) <= tol; });
        EXPECT_TRUE(near) << "no root near " << x;
    }
    for (double r : roots)
    {
        const bool near = std::any_of(found.begin(), found.end(), [&](double x) { return std::fabs(x - r) <= tol; });
        EXPECT_TRUE(near) << "root " << r << " not found";
    }
}

TEST(VdGeParabolaSolvers, QuarticRootsOfEveryKindAndNoOthers)
{
    struct Case
    {
        const char* name;
        std::vector<double> roots;
        std::vector<std::pair<double, double>> pairs;
        double tol;
    };
    const Case cases[] = {
        {"four real", {-2.5, 0.5, 1.75, 4.0}, {}, 1e-9},
        {"two real and a pair", {1.0, -3.0}, {{-1.0, 2.0}}, 1e-9},
        {"two real, a narrow pair", {10.0, 20.0}, {{15.0, 0.01}}, 1e-9},
        {"two pairs", {}, {{-1.0, 2.0}, {2.0, 3.0}}, 1e-9},
        {"two pairs with one real part", {}, {{3.0, 1.0}, {3.0, 4.0}}, 1e-9},
        {"a double root and two real", {1.0, 1.0, 2.0, 3.0}, {}, 1e-6},
        {"two double roots", {2.0, 2.0, -1.0, -1.0}, {}, 1e-6},
        {"a double root and a pair", {1.0, 1.0}, {{0.0, 1.0}}, 1e-6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::vector<double> p = expand(c.roots, c.pairs);
        ASSERT_EQ(p.size(), 5u);
        expectRealRoots(Access::quartic(p[0], p[1], p[2], p[3], p[4]), c.roots, c.tol);
        // The same scaled: normalised (-3) and not (0.25).
        for (double scale : {-3.0, 0.25})
            expectRealRoots(Access::quartic(scale * p[0], scale * p[1], scale * p[2], scale * p[3], scale * p[4]),
                            c.roots, c.tol);
    }
    // x^4 + 4x^3 + 4x^2 + 20x + 65 is positive everywhere (its minimum is about 14).
    EXPECT_TRUE(Access::quartic(1, 4, 4, 20, 65).empty());
}

TEST(VdGeParabolaSolvers, RandomQuarticsOfTwoPairsHaveNoRealRoot)
{
    // Fixed seed: the same quartics every run. Real parts in -10..10, imaginary parts 0.1..10.
    std::mt19937 random(20261216);
    std::uniform_real_distribution<double> real(-10.0, 10.0);
    std::uniform_real_distribution<double> imaginary(0.1, 10.0);
    int spurious = 0;
    int missed = 0;
    for (int i = 0; i < 10000; ++i)
    {
        const std::vector<double> p =
            expand({}, {{real(random), imaginary(random)}, {real(random), imaginary(random)}});
        spurious += static_cast<int>(Access::quartic(p[0], p[1], p[2], p[3], p[4]).size());
        // Two real roots in place of one pair: both are found.
        const double r1 = real(random);
        const double r2 = real(random);
        const std::vector<double> q = expand({r1, r2}, {{real(random), imaginary(random)}});
        const std::vector<double> found = Access::quartic(q[0], q[1], q[2], q[3], q[4]);
        for (double r : {r1, r2})
            if (std::none_of(found.begin(), found.end(), [&](double x) { return std::fabs(x - r) <= 1e-6; }))
                ++missed;
    }
    EXPECT_EQ(spurious, 0);
    EXPECT_EQ(missed, 0);
}

TEST(VdGeParabolaSolvers, EvaluatorsTakeCoefficientsFirst)
{
    EXPECT_DOUBLE_EQ(Access::f4(1, 2, 3, 4, 5, 2), 16 + 16 + 12 + 8 + 5);
    EXPECT_DOUBLE_EQ(Access::f3(1, 2, 3, 4, 2), 8 + 8 + 6 + 4);
    EXPECT_DOUBLE_EQ(Access::f2(1, 2, 3, 2), 4 + 4 + 3);
}
} // namespace
} // namespace vdGeParabolaSolversTest
