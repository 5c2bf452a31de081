// Root scanning for the fillet families between circles, lines and spirals: the unknown (a
// radius, or a distance along a spiral) is sampled, every sign change of the condition is
// refined by bisection, and the geometry is then rebuilt exactly from the root, so the
// result touches its neighbours to rounding whatever the residual of the condition.
#ifndef VDNFILLETSCAN_H
#define VDNFILLETSCAN_H

#include "vdnGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vdn
{

// Refines the root of f between a and b, where fa and fb (neither 0) differ in sign, by
// bisection; keeps it when |f| there is at most `accept`.
template <class F>
void refineRoot(F& f, double a, double b, double fa, double fb, double accept, std::vector<double>& out)
{
    for (int it = 0; it < 200 && b > a; ++it)
    {
        const double m = 0.5 * (a + b);
        if (m <= a || m >= b)
            break;
        const double fm = f(m);
        if (std::isnan(fm))
            break;
        if ((fm < 0.0) == (fa < 0.0))
        {
            a = m;
            fa = fm;
        }
        else
        {
            b = m;
            fb = fm;
        }
    }
    const double t = std::fabs(fa) <= std::fabs(fb) ? a : b;
    if (std::fabs(f(t)) <= accept)
        out.push_back(t);
}

// Roots of f on [lo, hi] from n sample intervals. f answers NaN where it is not defined (a
// branch of the construction that does not exist there). In an interval where f is defined at
// one end only, the end of its domain is found by bisection and the part where f is defined is
// searched like any other interval: a branch often has a root close to where it begins. A
// sign change whose refined value is larger than `accept` in magnitude is a jump of f, not a
// root, and is dropped.
template <class F> void scanRoots(F f, double lo, double hi, int n, double accept, std::vector<double>& out)
{
    if (!(hi > lo) || n < 1)
        return;
    double t0 = lo;
    double v0 = f(t0);
    for (int i = 1; i <= n; ++i)
    {
        const double t1 = (i == n) ? hi : lo + (hi - lo) * i / n;
        const double v1 = f(t1);
        double a = t0, b = t1, fa = v0, fb = v1;
        if (std::isnan(fa) != std::isnan(fb))
        {
            // Shrink the undefined end towards the domain's edge, keeping it defined.
            double in = std::isnan(fa) ? b : a, outside = std::isnan(fa) ? a : b;
            double fin = std::isnan(fa) ? fb : fa;
            for (int it = 0; it < 200; ++it)
            {
                const double m = 0.5 * (in + outside);
                if (m == in || m == outside)
                    break;
                const double fm = f(m);
                if (std::isnan(fm))
                    outside = m;
                else
                {
                    in = m;
                    fin = fm;
                }
            }
            if (std::isnan(fa))
            {
                a = in;
                fa = fin;
                if (fa == 0.0 && a < b)
                    out.push_back(a);
            }
            else
            {
                b = in;
                fb = fin;
            }
        }
        if (!std::isnan(fa) && !std::isnan(fb))
        {
            if (a == t0 && fa == 0.0)
                out.push_back(a);
            else if (fb != 0.0 && fa != 0.0 && (fa < 0.0) != (fb < 0.0))
                refineRoot(f, a, b, fa, fb, accept, out);
            // A zero at a shrunken right end (the domain's edge) is a root of this interval only.
            if (b != t1 && fb == 0.0 && fa != 0.0)
                out.push_back(b);
        }
        if (i == n && !std::isnan(v1) && v1 == 0.0)
            out.push_back(t1);
        t0 = t1;
        v0 = v1;
    }
}

// Duplicate solutions (two tangency cases that meet, a root found twice) are merged when their
// centres and points lie within the tolerance; a tolerance below the rounding of the layout is
// raised to it.
inline double mergeTolerance(double tol, double scale)
{
    const double t = finite(tol) ? std::fabs(tol) : 0.0;
    return std::max(t, 1e-12 * scale);
}

// A centred arc: centre, clockwise-positive signed radius, first and second point.
struct CentredArc
{
    Vec2 centre;
    double radius = 0.0;
    Vec2 p1;
    Vec2 p2;
};

// True when an arc of the list has (nearly) the same centre and signed radius.
inline bool containsArc(const std::vector<CentredArc>& list, const CentredArc& a, double tol)
{
    for (const CentredArc& b : list)
        if (norm(a.centre - b.centre) <= tol && std::fabs(a.radius - b.radius) <= tol &&
            norm(a.p1 - b.p1) <= tol && norm(a.p2 - b.p2) <= tol)
            return true;
    return false;
}

// Writes at most `capacity` arcs as records of seven doubles; answers the number written.
inline int writeCentredArcs(const std::vector<CentredArc>& arcs, double* buffer, int capacity)
{
    int n = 0;
    for (const CentredArc& a : arcs)
    {
        if (n >= capacity)
            break;
        double* r = buffer + static_cast<long>(n) * 7;
        r[0] = a.centre.x;
        r[1] = a.centre.y;
        r[2] = a.radius;
        r[3] = a.p1.x;
        r[4] = a.p1.y;
        r[5] = a.p2.x;
        r[6] = a.p2.y;
        ++n;
    }
    return n;
}

// The point of the circle (o, r) where the circle about c with radius R touches it: on the line
// through both centres, the one of its two candidates nearer to the distance R from c. False
// for concentric circles.
inline bool touchPoint(Vec2 o, double r, Vec2 c, double R, Vec2& t)
{
    const Vec2 v = c - o;
    const double d = norm(v);
    if (!(d > 0.0))
        return false;
    const Vec2 u = (1.0 / d) * v;
    const Vec2 a = o + r * u;
    const Vec2 b = o - r * u;
    t = std::fabs(norm(a - c) - R) <= std::fabs(norm(b - c) - R) ? a : b;
    return true;
}

} // namespace vdn

#endif
