#include "NativeQuadrature.h"

#include "VdMathematicsNative.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace fresnelTest
{
namespace
{

const long double kPiL = 3.141592653589793238462643383279502884L;

double relErr(double got, long double want)
{
    return static_cast<double>(std::fabs(got - want) / std::fabs(want));
}

// Across the series, the extended series and the continued fraction, and at the switch points.
TEST(Fresnel, MatchesQuadratureOverTheWholeRange)
{
    const double xs[] = {1e-6,   0.01, 0.3,    0.7, 0.999, 1.0, 1.001, 1.3,  1.9,
                         2.4999, 2.5,  2.5001, 3.0, 4.2,   6.0, 9.5,   17.3, 40.0};
    for (double x : xs)
    {
        const int panels = 4 + static_cast<int>(x * x * 3);
        const long double wc =
            nativetest::integrate([](long double t) { return std::cos(kPiL * t * t / 2); }, 0.0L, x, panels);
        const long double ws =
            nativetest::integrate([](long double t) { return std::sin(kPiL * t * t / 2); }, 0.0L, x, panels);
        double c = 0.0;
        double s = 0.0;
        double xx = x;
        ASSERT_EQ(0, VD_JCL_FRESNEL(&xx, &c, &s));
        EXPECT_LT(relErr(c, wc), 2e-15) << "C at " << x;
        EXPECT_LT(relErr(s, ws), 2e-15) << "S at " << x;
        // Odd functions.
        double mx = -x;
        double mc = 0.0;
        double ms = 0.0;
        VD_JCL_FRESNEL(&mx, &mc, &ms);
        EXPECT_EQ(-c, mc);
        EXPECT_EQ(-s, ms);
    }
}

TEST(Fresnel, KnownValuesAndLimits)
{
    struct Case
    {
        double x, c, s;
    };
    // Tabulated values (Abramowitz and Stegun, table 7.7) and the limits 1/2.
    const Case cases[] = {{0.0, 0.0, 0.0},
                          {1.0, 0.77989340037682282947, 0.43825914739035476608},
                          {2.0, 0.48825340607534075450, 0.34341567836369824220}};
    for (const Case& k : cases)
    {
        double x = k.x;
        double c = 1.0;
        double s = 1.0;
        ASSERT_EQ(0, VD_JCL_FRESNEL(&x, &c, &s));
        EXPECT_NEAR(c, k.c, 1e-15 * std::max(1.0, std::fabs(k.c)));
        EXPECT_NEAR(s, k.s, 1e-15 * std::max(1.0, std::fabs(k.s)));
    }
    // Large arguments: C = 1/2 + f sin(phi) - g cos(phi), S = 1/2 - f cos(phi) - g sin(phi) with
    // f = 1/(pi x), g = 1/(pi^2 x^3); x^2 is exact here, so phi = pi x^2 / 2 reduces by hand.
    struct Large
    {
        double x, phi;
    };
    const Large large[] = {{1e12, 0.0}, {1e4 + 0.5, M_PI / 8}, {2e6 + 0.25, M_PI / 32}};
    for (const Large& k : large)
    {
        double x = k.x;
        double c = 0.0;
        double s = 0.0;
        ASSERT_EQ(0, VD_JCL_FRESNEL(&x, &c, &s));
        const double f = 1.0 / (M_PI * k.x);
        const double g = f * f / (M_PI * k.x) * M_PI;
        EXPECT_NEAR(c, 0.5 + f * std::sin(k.phi) - g * std::cos(k.phi), 2e-16) << k.x;
        EXPECT_NEAR(s, 0.5 - f * std::cos(k.phi) - g * std::sin(k.phi), 2e-16) << k.x;
    }

    // Small-argument behaviour: C ~ x, S ~ pi x^3 / 6, relative accuracy kept.
    double x = 1e-7;
    double c = 0.0;
    double s = 0.0;
    VD_JCL_FRESNEL(&x, &c, &s);
    EXPECT_DOUBLE_EQ(c, 1e-7);
    EXPECT_NEAR(s / (M_PI * 1e-21 / 6), 1.0, 1e-15);

    double bad = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(-1, VD_JCL_FRESNEL(&bad, &c, &s));
}

} // namespace
} // namespace fresnelTest
