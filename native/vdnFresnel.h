// Fresnel integrals C(x) = int_0^x cos(pi t^2/2) dt and S(x) = int_0^x sin(pi t^2/2) dt.
#ifndef VDNFRESNEL_H
#define VDNFRESNEL_H

#include "vdnGeometry.h"

#include <array>
#include <cmath>
#include <complex>

namespace vdn
{

// Below this argument the power series in double precision is used directly (the series
// terms never exceed the first, so nothing cancels).
constexpr double kFresnelSeriesLimit = 1.0;
constexpr int kFresnelSeriesTerms = 12;

struct FresnelSeries
{
    std::array<double, kFresnelSeriesTerms> c{}; // C(x) = x * sum c[n] x^(4n)
    std::array<double, kFresnelSeriesTerms> s{}; // S(x) = x^3 * sum s[n] x^(4n)
};

constexpr FresnelSeries makeFresnelSeries()
{
    FresnelSeries f;
    const double a = kPi / 2.0;
    double term = 1.0; // (-1)^n a^(2n) / (2n)!
    for (int n = 0; n < kFresnelSeriesTerms; ++n)
    {
        f.c[n] = term / (4.0 * n + 1.0);
        const double odd = term * a / (2.0 * n + 1.0); // (-1)^n a^(2n+1) / (2n+1)!
        f.s[n] = odd / (4.0 * n + 3.0);
        term = -odd * a / (2.0 * n + 2.0);
    }
    return f;
}

inline constexpr FresnelSeries kFresnelSeries = makeFresnelSeries();

// The coefficients of C and S side by side (C's n-th, then S's n-th), for evaluating both
// series at once.
struct FresnelSeriesPairs
{
    alignas(16) std::array<double, 2 * kFresnelSeriesTerms> k{};
};

constexpr FresnelSeriesPairs makeFresnelSeriesPairs()
{
    FresnelSeriesPairs p;
    for (int n = 0; n < kFresnelSeriesTerms; ++n)
    {
        p.k[2 * n] = kFresnelSeries.c[n];
        p.k[2 * n + 1] = kFresnelSeries.s[n];
    }
    return p;
}

inline constexpr FresnelSeriesPairs kFresnelSeriesPairs = makeFresnelSeriesPairs();

// |x| <= kFresnelSeriesLimit only: a branch-free polynomial, the hot path of point evaluation.
// Both sums of the series at once, pc = sum c[n] y^n and ps = sum s[n] y^n (y = x^4), in
// two-lane vectors: one SSE2 instruction does the step of both, and each lane rounds as the
// same steps in scalars would. Estrin's scheme keeps the dependency chain short; plain
// multiply-add, as std::fma is a library call on targets without the instruction.
[[gnu::always_inline]] inline void estrin12Pair(double y, double y2, double y4, double& pc, double& ps)
{
    using Pair = double __attribute__((vector_size(16)));
    const std::array<double, 2 * kFresnelSeriesTerms>& t = kFresnelSeriesPairs.k;
    const auto k = [&](int n) { return Pair{t[2 * n], t[2 * n + 1]}; };
    const Pair vy = {y, y};
    const Pair vy2 = {y2, y2};
    const Pair vy4 = {y4, y4};
    const Pair p01 = k(0) + k(1) * vy;
    const Pair p23 = k(2) + k(3) * vy;
    const Pair p45 = k(4) + k(5) * vy;
    const Pair p67 = k(6) + k(7) * vy;
    const Pair p89 = k(8) + k(9) * vy;
    const Pair pab = k(10) + k(11) * vy;
    const Pair p03 = p01 + p23 * vy2;
    const Pair p47 = p45 + p67 * vy2;
    const Pair p8b = p89 + pab * vy2;
    const Pair sum = p03 + (p47 + p8b * vy4) * vy4;
    pc = sum[0];
    ps = sum[1];
}

// Always inlined: a call would spill the caller's values around it.
[[gnu::always_inline]] inline void fresnelSmall(double x, double& c, double& s)
{
    static_assert(kFresnelSeriesTerms == 12);
    const double x2 = x * x;
    const double y = x2 * x2;
    const double y2 = y * y;
    const double y4 = y2 * y2;
    double pc = 0.0;
    double ps = 0.0;
    estrin12Pair(y, y2, y4, pc, ps);
    c = x * pc;
    s = x * x2 * ps;
}

// Any finite x.
void fresnel(double x, double& c, double& s);

inline void fresnelAny(double x, double& c, double& s)
{
    if (std::fabs(x) <= kFresnelSeriesLimit)
        fresnelSmall(x, c, s);
    else
        fresnel(x, c, s);
}

// The tail of the Fresnel integral for x >= 2.5: integral x..inf exp(i pi t^2 / 2) dt =
// exp(i pi x^2 / 2) H(x). H varies slowly (about i / (pi x)), so a span between two large
// arguments is computed without the rounding of the large phases.
std::complex<double> fresnelTail(double x);

// cos and sin of pi x^2 / 2 with the argument reduced exactly (x^2 split by fma), so large x
// keep full accuracy.
void cosSinHalfPiSquare(double x, double& cs, double& sn);

} // namespace vdn

#endif
