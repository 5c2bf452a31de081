// Independent reference values for the numeric library's tests: composite Gauss-Legendre
// quadrature in long double, with nodes found by Newton's method on the Legendre polynomial.
#ifndef NATIVEQUADRATURE_H
#define NATIVEQUADRATURE_H

#include <cmath>
#include <vector>

namespace nativetest
{

struct GaussRule
{
    std::vector<long double> x;
    std::vector<long double> w;
};

inline const GaussRule& gaussRule20()
{
    static const GaussRule rule = []
    {
        const int n = 20;
        GaussRule r;
        const long double pi = 3.141592653589793238462643383279502884L;
        for (int i = 1; i <= n; ++i)
        {
            long double z = std::cos(pi * (i - 0.25L) / (n + 0.5L));
            long double dp = 0.0L;
            for (int it = 0; it < 100; ++it)
            {
                long double p0 = 1.0L;
                long double p1 = z;
                for (int k = 2; k <= n; ++k)
                {
                    const long double p2 = ((2.0L * k - 1.0L) * z * p1 - (k - 1.0L) * p0) / k;
                    p0 = p1;
                    p1 = p2;
                }
                dp = n * (z * p1 - p0) / (z * z - 1.0L);
                const long double dz = p1 / dp;
                z -= dz;
                if (std::fabs(dz) < 1e-21L)
                    break;
            }
            r.x.push_back(z);
            r.w.push_back(2.0L / ((1.0L - z * z) * dp * dp));
        }
        return r;
    }();
    return rule;
}

// Integral of f over [a, b] with the given number of equal panels.
template <class F> long double integrate(F f, long double a, long double b, int panels)
{
    const GaussRule& g = gaussRule20();
    const long double h = (b - a) / panels;
    long double sum = 0.0L;
    for (int p = 0; p < panels; ++p)
    {
        const long double mid = a + (p + 0.5L) * h;
        long double part = 0.0L;
        for (std::size_t i = 0; i < g.x.size(); ++i)
            part += g.w[i] * f(mid + 0.5L * h * g.x[i]);
        sum += part * 0.5L * h;
    }
    return sum;
}

// Point of the clothoid with curvature k0 + k1 s (counter-clockwise positive) at arc length s
// from the origin, heading theta0 there.
struct RefPoint
{
    long double x;
    long double y;
};

inline RefPoint clothoidPoint(long double theta0, long double k0, long double k1, long double s)
{
    const int panels = 8 + static_cast<int>(std::fabs(k0 * s) + std::fabs(k1 * s * s)) * 4;
    auto th = [&](long double t) { return theta0 + k0 * t + 0.5L * k1 * t * t; };
    return {integrate([&](long double t) { return std::cos(th(t)); }, 0.0L, s, panels),
            integrate([&](long double t) { return std::sin(th(t)); }, 0.0L, s, panels)};
}

} // namespace nativetest

#endif
