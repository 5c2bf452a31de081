// Fresnel integrals: power series for small arguments, the series in extended precision for
// the middle range, and beyond it the continued fraction of the complementary error function
// (F = C + iS = (1+i)/2 * erf(z), z = sqrt(pi)/2 (1-i) x).
#include "vdnFresnel.h"

#include "VdMathematicsNative.h"

#include <complex>

namespace vdn
{

namespace
{

// Up to this argument the series is summed in long double: its largest term is about 2e3 times
// the result, which the 64-bit mantissa absorbs.
constexpr double kFresnelMiddleLimit = 2.5;

void fresnelMiddle(double x, double& c, double& s)
{
    const long double a = static_cast<long double>(kPi) / 2.0L;
    const long double x2 = static_cast<long double>(x) * x;
    const long double x4 = x2 * x2;
    long double term = 1.0L; // (-1)^n a^(2n) x^(4n) / (2n)!
    long double sc = 0.0L;
    long double ss = 0.0L;
    for (int n = 0; n < 80; ++n)
    {
        sc += term / (4.0L * n + 1.0L);
        const long double odd = term * a / (2.0L * n + 1.0L);
        ss += odd / (4.0L * n + 3.0L);
        term = -odd * a * x4 / (2.0L * n + 2.0L);
        if (std::fabs(term) < 1e-22L * std::fabs(sc) && n > 4)
            break;
    }
    c = static_cast<double>(x * sc);
    s = static_cast<double>(x * x2 * ss);
}

void fresnelLarge(double x, double& c, double& s)
{
    // F(x) = (1+i)/2 - exp(i pi x^2 / 2) H(x).
    double cs = 0.0;
    double sn = 0.0;
    cosSinHalfPiSquare(x, cs, sn);
    const std::complex<double> r =
        std::complex<double>(0.5, 0.5) - std::complex<double>(cs, sn) * fresnelTail(x);
    c = r.real();
    s = r.imag();
}

} // namespace

std::complex<double> fresnelTail(double x)
{
    if (x >= 1e8)
        return {0.0, 1.0 / (kPi * x)};
    // erfc(z) = exp(-z^2)/sqrt(pi) * 1 / (z + (1/2) / (z + 1 / (z + (3/2) / (z + ...)))),
    // z = sqrt(pi)/2 (1-i) x, evaluated by the modified Lentz method; exp(-z^2) = exp(i pi x^2 / 2)
    // and the tail is (1+i)/2 erfc(z).
    const double h = std::sqrt(kPi) / 2.0 * x;
    const std::complex<double> z(h, -h);
    // Plain complex arithmetic: the operands are of moderate size (|z| >= 2.2), so neither the
    // scaled division nor the overflow-safe modulus of the library is needed.
    auto inverse = [](std::complex<double> v)
    {
        const double n = v.real() * v.real() + v.imag() * v.imag();
        return std::complex<double>(v.real() / n, -v.imag() / n);
    };
    const double tiny2 = 1e-300;
    std::complex<double> f = z;
    std::complex<double> cc = f;
    std::complex<double> d = 0.0;
    for (int n = 1; n < 500; ++n)
    {
        const double an = n / 2.0;
        d = z + an * d;
        if (std::norm(d) < tiny2)
            d = 1e-150;
        d = inverse(d);
        cc = z + an * inverse(cc);
        if (std::norm(cc) < tiny2)
            cc = 1e-150;
        const std::complex<double> delta = cc * d;
        f *= delta;
        if (std::norm(delta - 1.0) < 1e-34)
            break;
    }
    return std::complex<double>(0.5, 0.5) * inverse(std::sqrt(kPi) * f);
}

void cosSinHalfPiSquare(double x, double& cs, double& sn)
{
    // pi x^2 / 2 = (pi / 2) (x^2 mod 4); x^2 = hi + lo exactly.
    const double hi = x * x;
    const double lo = std::fma(x, x, -hi);
    double r = std::fmod(hi, 4.0) + lo;
    r = std::fmod(r + 4.0, 4.0);
    // Quadrant by quadrant so that the reduced angle stays within [-pi/4, pi/4].
    const double q = std::nearbyint(r);
    const double t = (r - q) * (kPi / 2.0);
    const double ct = std::cos(t);
    const double st = std::sin(t);
    switch (static_cast<int>(q) & 3)
    {
    case 0:
        cs = ct;
        sn = st;
        break;
    case 1:
        cs = -st;
        sn = ct;
        break;
    case 2:
        cs = -ct;
        sn = -st;
        break;
    default:
        cs = st;
        sn = -ct;
        break;
    }
}

void fresnel(double x, double& c, double& s)
{
    const double ax = std::fabs(x);
    if (ax <= kFresnelSeriesLimit)
    {
        fresnelSmall(ax, c, s);
    }
    else if (ax <= kFresnelMiddleLimit)
    {
        fresnelMiddle(ax, c, s);
    }
    else if (ax < 1e8)
    {
        fresnelLarge(ax, c, s);
    }
    else
    {
        // Auxiliary functions f = 1/(pi x), g = 1/(pi^2 x^3) to full precision at this size.
        double cs = 0.0;
        double sn = 0.0;
        cosSinHalfPiSquare(ax, cs, sn);
        const double f = 1.0 / (kPi * ax);
        c = 0.5 + f * sn;
        s = 0.5 - f * cs;
    }
    if (x < 0.0)
    {
        c = -c;
        s = -s;
    }
}

} // namespace vdn

extern "C" int VD_JCL_FRESNEL(double* x, double* c, double* s)
{
    if (!std::isfinite(*x))
        return -1;
    vdn::fresnel(*x, *c, *s);
    return 0;
}
