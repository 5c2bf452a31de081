// The real roots of polynomials of degree two, three and four, appended to the list in the
// order of their method: unsorted, duplicates kept. Roots whose residual exceeds 1e-8 are
// polished by halving a bracket of a quarter of the distance to the nearest other root; a
// quartic's root whose residual stays above rounding is no root and is dropped.

#include "VdGeParabola.h"

#include <cmath>
#include <initializer_list>

namespace vdGeParabolaSolvers
{
constexpr double kResidual = 1e-8;
constexpr int kMaxHalvings = 10000;

double smallestGap(const AcGeDoubleArray& roots)
{
    double gap = 1e20;
    for (int i = 0; i < roots.length(); ++i)
        for (int j = i + 1; j < roots.length(); ++j)
            gap = std::fmin(gap, std::fabs(roots[i] - roots[j]));
    return gap;
}

// Halves [x - |gap/4|, x + |gap/4|] towards a sign change; the midpoint of the last bracket
// replaces the root only when its residual is smaller. `needSignChange`: polish only when the
// bracket's ends differ in sign.
template <typename Polynomial>
void polish(AcGeDoubleArray& roots, const Polynomial& p, double width, bool needSignChange)
{
    const double gap = smallestGap(roots);
    for (int i = 0; i < roots.length(); ++i)
    {
        const double root = roots[i];
        const double residual = std::fabs(p(root));
        if (!(residual > kResidual))
            continue;
        double lo = root - std::fabs(gap / 4.0);
        double hi = root + std::fabs(gap / 4.0);
        double valueLo = p(lo);
        if (needSignChange && !(valueLo * p(hi) < 0.0))
            continue;
        bool closed = false;
        for (int n = 0; n < kMaxHalvings; ++n)
        {
            const double mid = 0.5 * (lo + hi);
            const double valueMid = p(mid);
            if (valueMid * valueLo < 0.0)
                hi = mid;
            else
            {
                lo = mid;
                valueLo = valueMid;
            }
            if (std::fabs(valueMid) < kResidual || hi - lo <= width)
            {
                closed = true;
                break;
            }
        }
        if (!closed)
            continue;
        const double candidate = 0.5 * (lo + hi);
        if (std::fabs(p(candidate)) < residual)
            roots[i] = candidate;
    }
}

// A root is kept only when the polynomial nearly vanishes there: its residual against the size
// of the coefficients at that magnitude (the sum of |c_i| max(1, |x|)^i). Coefficients that come
// out of a cancellation carry an absolute error of that order, so the tolerance is loose; the
// real part of a complex pair, which a rounded factorisation can offer as a root, leaves a
// residual of the size of the terms themselves.
constexpr double kRelativeResidual = 1e-6;

void dropFalseRoots(AcGeDoubleArray& roots, std::initializer_list<double> coefficients)
{
    AcGeDoubleArray kept;
    for (double x : roots)
    {
        const double magnitude = std::fmax(1.0, std::fabs(x));
        double value = 0.0;
        double size = 0.0;
        for (double coefficient : coefficients)
        {
            value = value * x + coefficient;
            size = size * magnitude + std::fabs(coefficient);
        }
        if (std::isfinite(x) && std::fabs(value) <= kRelativeResidual * size)
            kept.append(x);
    }
    if (kept.length() != roots.length())
        roots = kept;
}
} // namespace vdGeParabolaSolvers

double VdGeParabola::f(double a, double b, double c, double d, double e, double x)
{
    return (((a * x + b) * x + c) * x + d) * x + e;
}

double VdGeParabola::f(double a, double b, double c, double d, double x)
{
    return ((a * x + b) * x + c) * x + d;
}

double VdGeParabola::f(double a, double b, double c, double x)
{
    return (a * x + b) * x + c;
}

// First (sqrt(D) - b) / 2a, then (-b - sqrt(D)) / 2a when D > 0; each is taken in the form
// that does not cancel. a = 0 leaves the linear equation.
void VdGeParabola::vdmtSolveSqareEq(double a, double b, double c, AcGeDoubleArray& roots)
{
    roots.removeAll();
    roots.setPhysicalLength(0);
    if (a == 0.0)
    {
        if (b != 0.0)
            roots.append(-c / b);
        return;
    }
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant < 0.0)
        return;
    const double root = std::sqrt(discriminant);
    // q = -(b + sign(b) * sqrt(D)) / 2 gives the roots q / a and c / q without cancellation.
    const double q = b >= 0.0 ? -0.5 * (b + root) : -0.5 * (b - root);
    double plus = 0.0;  // (sqrt(D) - b) / 2a
    double minus = 0.0; // (-b - sqrt(D)) / 2a
    if (b >= 0.0)
    {
        minus = q / a;
        plus = q != 0.0 ? c / q : 0.0;
    }
    else
    {
        plus = q / a;
        minus = c / q;
    }
    roots.append(plus);
    if (discriminant > 0.0)
        roots.append(minus);
}

// Cardano in the trigonometric form for three real roots, else the one real root; no root
// for a = 0.
void VdGeParabola::vdmtSolveCubicEq(double a, double b, double c, double d, AcGeDoubleArray& roots)
{
    roots.removeAll();
    roots.setPhysicalLength(0);
    if (a == 0.0)
        return;
    const double A = b / a;
    const double B = c / a;
    const double C = d / a;
    const double Q = (A * A - 3.0 * B) / 9.0;
    const double R = (2.0 * A * A * A - 9.0 * A * B + 27.0 * C) / 54.0;
    const double Q3 = Q * Q * Q;
    if (R * R < Q3)
    {
        const double theta = std::acos(R / std::sqrt(Q3));
        const double scale = -2.0 * std::sqrt(Q);
        roots.append(scale * std::cos(theta / 3.0) - A / 3.0);
        roots.append(scale * std::cos(theta / 3.0 + 2.0 * M_PI / 3.0) - A / 3.0);
        roots.append(scale * std::cos(theta / 3.0 - 2.0 * M_PI / 3.0) - A / 3.0);
    }
    else
    {
        const double sign = R >= 0.0 ? 1.0 : -1.0;
        const double S = -sign * std::cbrt(std::fabs(R) + std::sqrt(R * R - Q3));
        const double T = S == 0.0 ? 0.0 : Q / S;
        roots.append(S + T - A / 3.0);
    }
    vdGeParabolaSolvers::polish(
        roots, [&](double x) { return f(a, b, c, d, x); }, 1e-8, false);
}

// Ferrari through the resolvent cubic of the depressed quartic y^4 + p*y^2 + q*y + r
// (x = y - b/4a). Without an odd term (q = 0 up to rounding) the quartic is a quadratic in
// y^2. A leading coefficient 0 leaves the cubic, or the quadratic.
void VdGeParabola::vdmtSolveFourExpEq(double a, double b, double c, double d, double e,
                                      AcGeDoubleArray& roots)
{
    roots.removeAll();
    roots.setPhysicalLength(0);
    if (a == 0.0)
    {
        if (b != 0.0)
            vdmtSolveCubicEq(b, c, d, e, roots);
        else
            vdmtSolveSqareEq(c, d, e, roots);
        return;
    }
    if (std::fabs(a) > 1.0)
    {
        b /= a;
        c /= a;
        d /= a;
        e /= a;
        a = 1.0;
    }
    const double a2 = a * a;
    const double a3 = a2 * a;
    const double a4 = a3 * a;
    const double p = c / a - 3.0 * b * b / (8.0 * a2);
    const double q = b * b * b / (8.0 * a3) - b * c / (2.0 * a2) + d / a;
    const double r =
        b * b * c / (16.0 * a3) - 3.0 * b * b * b * b / (256.0 * a4) - b * d / (4.0 * a2) + e / a;
    const double shift = b / (4.0 * a);

    // The size of y at which the terms of the depressed quartic compare.
    const double scale = std::fmax(std::sqrt(std::fabs(p)), std::sqrt(std::sqrt(std::fabs(r))));
    const bool biquadratic = std::fabs(q) <= 1e-12 * std::fmax(scale * scale * scale, 1e-300);

    AcGeDoubleArray part;
    bool factored = false;
    if (!biquadratic)
    {
        // Only a positive resolvent root z splits the quartic into two real quadratics (w =
        // sqrt(2z)); the resolvent is -q^2/8 < 0 at 0 and grows without bound, so one exists.
        // A negative root taken by its absolute value gives quadratics whose roots are not
        // the quartic's. Of the positive roots the one with the least residual is taken (the
        // earlier on a tie), which keeps the order of the roots of four real factors.
        vdmtSolveCubicEq(1.0, p, p * p / 4.0 - r, -q * q / 8.0, part);
        double z = 0.0;
        double best = -1.0;
        for (double root : part)
        {
            if (!(root > 0.0))
                continue;
            const double residual = std::fabs(f(1.0, p, p * p / 4.0 - r, -q * q / 8.0, root));
            if (best < 0.0 || residual < best)
            {
                best = residual;
                z = root;
            }
        }
        const double w = std::sqrt(2.0 * z);
        if (w > 0.0)
        {
            factored = true;
            vdmtSolveSqareEq(1.0, -w, p / 2.0 + z + q / (2.0 * w), part);
            for (double y : part)
                roots.append(y - shift);
            vdmtSolveSqareEq(1.0, w, p / 2.0 + z - q / (2.0 * w), part);
            for (double y : part)
                roots.append(y - shift);
        }
    }
    if (!factored)
    {
        // y^2 = Y for each root Y >= 0 of Y^2 + p*Y + r; a root below 0 by rounding alone is 0.
        vdmtSolveSqareEq(1.0, p, r, part);
        const double zero = 1e-14 * std::fmax(scale * scale, 1e-300);
        for (double Y : part)
        {
            if (Y < -zero)
                continue;
            const double y = Y > 0.0 ? std::sqrt(Y) : 0.0;
            roots.append(y - shift);
            if (y != 0.0)
                roots.append(-y - shift);
        }
    }
    vdGeParabolaSolvers::polish(
        roots, [&](double x) { return f(a, b, c, d, e, x); }, 1e-12, true);
    vdGeParabolaSolvers::dropFalseRoots(roots, {a, b, c, d, e});
}
