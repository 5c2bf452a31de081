#include "VdnClothoid.h"

#include "vdnRoots.h"

#include <algorithm>

namespace vdn
{

namespace
{

// sin(x) / x, accurate near 0.
double sinc(double x)
{
    if (std::fabs(x) < 1e-4)
        return 1.0 - x * x / 6.0;
    return std::sin(x) / x;
}

// 12-point Gauss-Legendre nodes and weights on [-1, 1].
constexpr double kGaussX[6] = {0.1252334085114689154724414, 0.3678314989981801937526915,
                               0.5873179542866174472967024, 0.7699026741943046870368938,
                               0.9041172563704748566784659, 0.9815606342467192506905491};
constexpr double kGaussW[6] = {0.2491470458134027850005624, 0.2334925365383548087608499,
                               0.2031674267230659217490645, 0.1600783285433462263346525,
                               0.1069393259953184309602547, 0.0471753363865118271946160};

} // namespace

double VdnClothoid::length() const
{
    if (m_off == 0.0)
        return m_len;
    return distOf(m_len);
}

double VdnClothoid::baseOfOffset(double u) const
{
    // s + off (a s + b s^2 / 2) = u, the root near u / (1 + off a).
    const double p = 1.0 + m_off * m_a;
    const double h = 0.5 * m_off * m_b;
    if (h == 0.0)
        return u / p;
    const double disc = p * p + 4.0 * h * u;
    if (disc < 0.0)
        return -p / (2.0 * h);
    return 2.0 * u / (p + std::copysign(std::sqrt(disc), p));
}

namespace
{

// Spans of at most this much turning are integrated directly.
constexpr double kDirectPhase = 4.0;
// The continued fraction of the Fresnel tail serves from this argument on.
constexpr double kTailStart = 3.0;

// Integral of t^power exp(i (a t + b t^2 / 2)) over 0..s by Gauss-Legendre over panels of at
// most half a radian of phase each (power 0 or 2). The one quadrature of the library: the
// clothoid's short spans and its second moment.
Vec2 gaussLegendre(double a, double b, double s, int power)
{
    const double phase = std::fabs(a * s) + std::fabs(0.5 * b * s * s);
    // Only short spans come here for the clothoid; the cap merely bounds the work for any input.
    const int panels = 1 + static_cast<int>(phase <= 5e5 ? phase / 0.5 : 1e6);
    const double h = s / panels;
    double ix = 0.0;
    double iy = 0.0;
    for (int p = 0; p < panels; ++p)
    {
        const double mid = (p + 0.5) * h;
        for (int k = 0; k < 6; ++k)
        {
            for (int sign = -1; sign <= 1; sign += 2)
            {
                const double t = mid + sign * 0.5 * h * kGaussX[k];
                const double th = a * t + 0.5 * b * t * t;
                const double w = power == 0 ? kGaussW[k] : kGaussW[k] * t * t;
                ix += w * std::cos(th);
                iy += w * std::sin(th);
            }
        }
    }
    return {ix * 0.5 * h, iy * 0.5 * h};
}

// The span 0..s whose Fresnel arguments w0 = q a / b and w1 = q (s + a / b) lie on one side
// beyond kTailStart: with integral x..inf exp(i pi t^2 / 2) dt = exp(i pi x^2 / 2) H(x) it is
// sigma (H(|w0|) - exp(i theta(s)) H(|w1|)) / q (H conjugated for b < 0), free of the large
// constant phase pi w0^2 / 2.
Vec2 tailSpan(double a, double b, double q, double w0, double w1, double s)
{
    const double sigma = w0 > 0.0 ? 1.0 : -1.0;
    std::complex<double> h0 = fresnelTail(std::fabs(w0));
    std::complex<double> h1 = fresnelTail(std::fabs(w1));
    if (b < 0.0)
    {
        h0 = std::conj(h0);
        h1 = std::conj(h1);
    }
    const double th = a * s + 0.5 * b * s * s;
    const std::complex<double> span =
        sigma * (h0 - std::complex<double>(std::cos(th), std::sin(th)) * h1) / q;
    return {span.real(), span.imag()};
}

Vec2 clothoidIntegral(double a, double b, double q, double invQ, double s)
{
    if (b == 0.0)
    {
        // Arc or line: chord of length s sinc(a s / 2) at half the turning.
        const double half = 0.5 * a * s;
        const double chord = s * sinc(half);
        return {chord * std::cos(half), chord * std::sin(half)};
    }
    const double sb = b > 0.0 ? 1.0 : -1.0;
    if (a == 0.0)
    {
        double c = 0.0;
        double sn = 0.0;
        fresnelAny(q * s, c, sn);
        return {c * invQ, sb * sn * invQ};
    }
    // Completing the square: a t + b t^2/2 = (b/2)(t + a/b)^2 - a^2/(2b). The Fresnel difference
    // is used while the constant phase pi w0^2 / 2 is moderate (its rounding is relative to it)
    // and the difference spans enough of the argument.
    const double w0 = q * (a / b);
    const double w1 = q * (s + a / b);
    if (w0 * w0 < 30.0 && std::fabs(w1 - w0) > 0.05)
    {
        double c0 = 0.0;
        double s0 = 0.0;
        double c1 = 0.0;
        double s1 = 0.0;
        fresnelAny(w0, c0, s0);
        fresnelAny(w1, c1, s1);
        const double fx = (c1 - c0) / q;
        const double fy = sb * (s1 - s0) / q;
        double cp = 0.0;
        double sp = 0.0;
        cosSinHalfPiSquare(w0, cp, sp); // phase -sb * pi w0^2 / 2
        sp = -sb * sp;
        return {cp * fx - sp * fy, sp * fx + cp * fy};
    }
    const double phase = std::fabs(a * s) + std::fabs(0.5 * b * s * s);
    if (phase <= kDirectPhase)
        return gaussLegendre(a, b, s, 0);
    // A long span of nearly constant curvature (|w0| large), by the tails of the Fresnel
    // integral; where w reaches +-kTailStart the span is split there and the rest taken by the
    // cases above.
    if (!(std::fabs(w0) > kTailStart))
        return gaussLegendre(a, b, s, 0);
    const double sigma = w0 > 0.0 ? 1.0 : -1.0;
    if (sigma * w1 >= kTailStart)
        return tailSpan(a, b, q, w0, w1, s);
    const double tm = sigma * kTailStart / q - a / b;
    const Vec2 head = tailSpan(a, b, q, w0, sigma * kTailStart, tm);
    const Vec2 rest = clothoidIntegral(a + b * tm, b, q, invQ, s - tm);
    const double th = a * tm + 0.5 * b * tm * tm;
    const double ct = std::cos(th);
    const double st = std::sin(th);
    return {head.x + ct * rest.x - st * rest.y, head.y + st * rest.x + ct * rest.y};
}

} // namespace

Vec2 VdnClothoid::integralOf(double a, double b, double s)
{
    const double q = std::sqrt(std::fabs(b) / kPi);
    return clothoidIntegral(a, b, q, q > 0.0 ? 1.0 / q : 0.0, s);
}

Vec2 VdnClothoid::integralGeneral(double a, double b, double q, double invQ, double s)
{
    return clothoidIntegral(a, b, q, invQ, s);
}

Vec2 VdnClothoid::secondMomentOf(double a, double b, double s)
{
    return gaussLegendre(a, b, s, 2);
}

double VdnClothoid::radiusAt(double s) const
{
    const double k = curvatureCcwBase(s);
    if (std::fabs(k) * kInfiniteRadius < 1.0)
        return m_sense < 0 ? -kInfiniteRadius : kInfiniteRadius;
    return -1.0 / k - m_off;
}

int VdnClothoid::sampleCount() const
{
    const double turning = std::fabs(m_a * m_len) + std::fabs(0.5 * m_b * m_len * m_len);
    return 16 + static_cast<int>(std::min(turning / 0.05, 19984.0));
}

double VdnClothoid::closestBase(Vec2 q) const
{
    // Feet of perpendiculars: g(s) = (P(s) - q) . T(s); g' = speed + (P - q) . N kappa.
    auto g = [&](double s, double& v, double& d)
    {
        const Vec2 p = pointAt(s);
        const Vec2 t = tangentAt(s);
        const Vec2 r = p - q;
        v = dot(r, t);
        d = speedAt(s) + dot(r, leftNormal(t)) * curvatureCcwBase(s);
    };
    double best = 0.0;
    double bestD = norm(pointAt(0.0) - q);
    auto consider = [&](double s)
    {
        const double dd = norm(pointAt(s) - q);
        if (dd < bestD)
        {
            bestD = dd;
            best = s;
        }
    };
    consider(m_len);

    // A sample interval whose points all lie farther than the best distance so far needs no
    // foot searched in it (a spiral wound tightly round a tiny radius has thousands of feet, all
    // within a hair of each other). Distances within a relative 1e-10 of the best count as ties.
    struct Sample
    {
        double s;
        double g;
        double dist;
        Vec2 p;
        Vec2 t;
    };
    auto sample = [&](double s)
    {
        Sample x{s, 0.0, 0.0, pointAt(s), tangentAt(s)};
        const Vec2 r = x.p - q;
        x.g = dot(r, x.t);
        x.dist = norm(r);
        return x;
    };
    auto mayBeatBest = [&](const Sample& a, const Sample& b)
    {
        const double limit = bestD * (1.0 - 1e-10);
        // Along the interval a point moves at most its length times the larger end speed (the
        // speed is linear in s).
        const double reach = (b.s - a.s) * std::max(speedAt(a.s), speedAt(b.s));
        if (0.5 * (a.dist + b.dist - reach) >= limit)
            return false;
        // Without an inflection the curvature is monotone and of one sign over the interval, so
        // every point of it lies in the disc of the osculating circle at the end of the smaller
        // curvature (the nested osculating circles of a spiral arc).
        const double ka = curvatureCcwBase(a.s);
        const double kb = curvatureCcwBase(b.s);
        if (ka == 0.0 || kb == 0.0 || (ka < 0.0) != (kb < 0.0))
            return true;
        const bool atStart = std::fabs(ka) <= std::fabs(kb);
        const Sample& e = atStart ? a : b;
        const double k = atStart ? ka : kb;
        const double radius = speedAt(e.s) / k; // signed: the centre lies to the left for k > 0
        const Vec2 centre = e.p + radius * leftNormal(e.t);
        const double toCentre = norm(q - centre);
        const double bound = toCentre - std::fabs(radius) - 4e-16 * (toCentre + std::fabs(radius));
        return bound < limit;
    };

    const int n = sampleCount();
    Sample a = sample(0.0);
    for (int i = 1; i <= n; ++i)
    {
        const Sample b = sample(i == n ? m_len : m_len * i / n);
        if (b.g == 0.0)
            consider(b.s);
        else if (a.g != 0.0 && (a.g < 0.0) != (b.g < 0.0) && mayBeatBest(a, b))
            consider(solveBracketed(g, a.s, b.s, a.g));
        a = b;
    }
    return best;
}

} // namespace vdn
