// Root finding on an interval: bracketing by sampling, then safeguarded Newton iteration.
#ifndef VDNROOTS_H
#define VDNROOTS_H

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace vdn
{

struct Root
{
    double t = 0.0;
    bool touching = false; // a double root: the function touches zero without changing sign
};

// Solve f(t) = 0 on [lo, hi] with f(lo), f(hi) of opposite signs (or one of them zero). fd(t, v, d)
// gives the value and the derivative. Newton steps that leave the bracket, or do not shrink it
// fast enough, are replaced by bisection.
template <class FD> double solveBracketed(FD fd, double lo, double hi, double flo)
{
    double v = 0.0;
    double d = 0.0;
    double t = 0.5 * (lo + hi);
    for (int it = 0; it < 200; ++it)
    {
        fd(t, v, d);
        if (v == 0.0)
            return t;
        if ((v < 0.0) == (flo < 0.0))
        {
            lo = t;
            flo = v;
        }
        else
        {
            hi = t;
        }
        double next = (d != 0.0) ? t - v / d : 0.5 * (lo + hi);
        if (!(next > lo && next < hi))
            next = 0.5 * (lo + hi);
        const double tol = 4e-16 * (std::fabs(lo) + std::fabs(hi)) + 1e-300;
        if (std::fabs(next - t) <= tol || hi - lo <= tol)
            return next;
        t = next;
    }
    return t;
}

// Roots of f on [lo, hi] found from n sample intervals: sign changes of f, and touching
// points where the derivative changes sign and |f| there is at most touchTol. Sorted by t.
// The search stops once it holds maxCount roots (the first ones in t), so a caller that keeps
// only so many pays nothing for the rest.
template <class FD>
void findRoots(FD fd, double lo, double hi, int n, double touchTol, std::vector<Root>& out,
               std::size_t maxCount = std::numeric_limits<std::size_t>::max())
{
    out.clear();
    if (!(hi > lo) || n < 1 || maxCount == 0)
        return;
    double t0 = lo;
    double v0 = 0.0;
    double d0 = 0.0;
    fd(t0, v0, d0);
    if (v0 == 0.0)
        out.push_back({t0, false});
    for (int i = 1; i <= n && out.size() < maxCount; ++i)
    {
        const double t1 = (i == n) ? hi : lo + (hi - lo) * i / n;
        double v1 = 0.0;
        double d1 = 0.0;
        fd(t1, v1, d1);
        if (v1 == 0.0)
        {
            out.push_back({t1, false});
        }
        else if (v0 != 0.0 && (v0 < 0.0) != (v1 < 0.0))
        {
            out.push_back({solveBracketed(fd, t0, t1, v0), false});
        }
        else if (v0 != 0.0 && d0 != 0.0 && d1 != 0.0 && (d0 < 0.0) != (d1 < 0.0) && (v0 > 0.0) == (d0 < 0.0))
        {
            // The value moves towards zero and turns back: find the extremum by the derivative
            // (a difference quotient serves as its derivative) and accept it when it touches.
            auto dd = [&](double t, double& v, double& d)
            {
                double fv = 0.0;
                fd(t, fv, v);
                const double h = 1e-7 * (hi - lo);
                double fv2 = 0.0;
                double d2 = 0.0;
                fd(t + h, fv2, d2);
                d = (d2 - v) / h;
            };
            const double te = solveBracketed(dd, t0, t1, d0);
            double ve = 0.0;
            double de = 0.0;
            fd(te, ve, de);
            if (std::fabs(ve) <= touchTol)
                out.push_back({te, true});
        }
        t0 = t1;
        v0 = v1;
        d0 = d1;
    }
}

} // namespace vdn

#endif
