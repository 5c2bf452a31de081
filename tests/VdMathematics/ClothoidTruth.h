#pragma once
// Reference geometry for the clothoid tests, computed independently of the code under test:
// the heading of a clothoid is integrated in closed form and its position by composite
// Gauss-Legendre quadrature of (cos, sin) of the heading.
//
// Conventions of the spiral under test: a positive radius turns clockwise (heading
// decreases); a radius of magnitude 1e20 is straight; the sense of turning is the sign of the
// start radius; a positive offset lies to the right of travel.

#include <cmath>
#include <functional>

namespace truth
{
struct P2
{
    double x;
    double y;
};

inline double dist(P2 a, P2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A clothoid given as the spiral under test stores it.
struct Clothoid
{
    double startRadius;
    double endRadius;
    double length;
    P2 base;
    double heading0; // radians, counter-clockwise from +X

    // Signed curvature, positive clockwise.
    double k1() const { return std::fabs(startRadius) >= 1e20 ? 0.0 : 1.0 / startRadius; }
    double k2() const
    {
        const double sign = startRadius < 0.0 ? -1.0 : 1.0;
        return std::fabs(endRadius) >= 1e20 ? 0.0 : sign / std::fabs(endRadius);
    }
    double curvature(double s) const { return k1() + (k2() - k1()) * s / length; }
    double heading(double s) const { return heading0 - (k1() * s + (k2() - k1()) * s * s / (2.0 * length)); }

    // Point at arc length s of the spiral itself (s may lie beyond the ends).
    P2 point(double s) const
    {
        // Composite 5-point Gauss-Legendre over 400 panels.
        static const double xg[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                                     0.9061798459386640};
        static const double wg[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889,
                                     0.4786286704993665, 0.2369268850561891};
        const int panels = 400;
        const double h = s / panels;
        double x = 0.0, y = 0.0;
        for (int i = 0; i < panels; ++i)
        {
            const double mid = (i + 0.5) * h;
            for (int j = 0; j < 5; ++j)
            {
                const double t = mid + 0.5 * h * xg[j];
                x += 0.5 * h * wg[j] * std::cos(heading(t));
                y += 0.5 * h * wg[j] * std::sin(heading(t));
            }
        }
        return {base.x + x, base.y + y};
    }
    // Unit tangent at s.
    P2 tangent(double s) const { return {std::cos(heading(s)), std::sin(heading(s))}; }
    // The point at s moved `offset` to the right of travel.
    P2 offsetPoint(double s, double offset) const
    {
        const P2 p = point(s);
        const double h = heading(s);
        return {p.x + offset * std::sin(h), p.y - offset * std::cos(h)};
    }
    // Length of the parallel curve at `offset` (right positive): the integral of 1 - offset * k.
    double offsetLength(double offset) const { return length - offset * 0.5 * (k1() + k2()) * length; }
};

// A root of f in [a, b] by bisection (f(a) and f(b) of opposite signs).
inline double bisect(const std::function<double(double)>& f, double a, double b)
{
    double fa = f(a);
    for (int i = 0; i < 200 && b - a > 1e-13; ++i)
    {
        const double m = 0.5 * (a + b);
        const double fm = f(m);
        if ((fm < 0.0) == (fa < 0.0))
        {
            a = m;
            fa = fm;
        }
        else
            b = m;
    }
    return 0.5 * (a + b);
}

// Coordinates of the end of a spiral from a straight of length ls and end radius r, in its
// own frame (x along the initial tangent, y towards the centre): the series
// x = ls (1 - t^2/10 + t^4/216 - t^6/9360 + t^8/685440), y = ls (t/3 - t^3/42 + t^5/1320 -
// t^7/75600 + t^9/6894720), t = ls / (2 r) the spiral angle.
inline void spiralEnd(double ls, double r, double& x, double& y)
{
    const double t = ls / (2.0 * r);
    const double t2 = t * t;
    x = ls * (1.0 - t2 / 10.0 + t2 * t2 / 216.0 - t2 * t2 * t2 / 9360.0 + t2 * t2 * t2 * t2 / 685440.0);
    y = ls * (t / 3.0 - t * t2 / 42.0 + t * t2 * t2 / 1320.0 - t * t2 * t2 * t2 / 75600.0 +
              t * t2 * t2 * t2 * t2 / 6894720.0);
}

// The textbook spiral-curve-spiral layout of a symmetric curve: spiral length ls, radius r,
// deflection delta. Shift p, spiral tangent length ts, external distance es, spiral angle
// theta and the length of the circular arc between the spirals.
struct Layout
{
    Layout(double ls, double r, double delta)
    {
        double x = 0.0, y = 0.0;
        spiralEnd(ls, r, x, y);
        theta = ls / (2.0 * r);
        p = y - r * (1.0 - std::cos(theta));
        k = x - r * std::sin(theta);
        ts = (r + p) * std::tan(delta / 2.0) + k;
        es = (r + p) / std::cos(delta / 2.0) - r;
        arcLength = r * (delta - 2.0 * theta);
    }
    double theta, p, k, ts, es, arcLength;
};
} // namespace truth
