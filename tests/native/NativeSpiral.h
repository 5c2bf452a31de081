// A spiral block for the tests, with the reference geometry that the routines must reproduce.
#ifndef NATIVESPIRAL_H
#define NATIVESPIRAL_H

#include "NativeQuadrature.h"

#include "VdMathematicsNative.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace nativetest
{

struct P2
{
    double x = 0.0;
    double y = 0.0;
};

inline double dist(P2 a, P2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The difference of two angles, brought into [-pi, pi].
inline double angleDiff(double a, double b)
{
    return std::remainder(a - b, 2.0 * M_PI);
}

struct Block
{
    double r1 = 1e20, r2 = 1.0, len = 1.0, bx = 0.0, by = 0.0, dx = 1.0, dy = 0.0, off = 0.0;

    P2 point(double d)
    {
        P2 p;
        EXPECT_EQ(0, VD_JCL_F3(&r1, &r2, &len, &bx, &by, &dx, &dy, &off, &d, &p.x, &p.y));
        return p;
    }
    P2 tangent(double d)
    {
        double px = 0, py = 0, a = 0, k = 0;
        P2 t;
        EXPECT_EQ(0, VD_JCL_F6(&r1, &r2, &len, &bx, &by, &dx, &dy, &off, &d, &px, &py, &a, &k, &t.x, &t.y));
        return t;
    }
    double length()
    {
        double l = 0.0;
        EXPECT_EQ(0, VD_JCL_F12(&r1, &r2, &len, &bx, &by, &dx, &dy, &off, &l));
        return l;
    }
    // Reference: counter-clockwise curvature a + b s of the base spiral, from the definition.
    double sense() const { return r1 > 0 ? 1.0 : -1.0; }
    double k1() const { return std::fabs(r1) >= 1e20 ? 0.0 : 1.0 / std::fabs(r1); }
    double k2() const { return std::fabs(r2) >= 1e20 ? 0.0 : 1.0 / std::fabs(r2); }
    double refA() const { return -sense() * k1(); }
    double refB() const { return -sense() * (k2() - k1()) / len; }
    double refHeading(double s) const { return std::atan2(dy, dx) + refA() * s + 0.5 * refB() * s * s; }
    // Base-spiral point at base arc length s by quadrature.
    P2 refBasePoint(double s) const
    {
        const RefPoint r = clothoidPoint(std::atan2(dy, dx), refA(), refB(), s);
        return {bx + static_cast<double>(r.x), by + static_cast<double>(r.y)};
    }
    // Parallel-curve point at base arc length s: offset to the right of travel.
    P2 refPoint(double s) const
    {
        const P2 p = refBasePoint(s);
        const double th = refHeading(s);
        return {p.x + off * std::sin(th), p.y - off * std::cos(th)};
    }
};

// Seven spiral data as written by the construction routines.
struct Data
{
    double r1 = 0, r2 = 0, len = 0, bx = 0, by = 0, dx = 0, dy = 0;
    Block block(double offset = 0.0) const { return {r1, r2, len, bx, by, dx, dy, offset}; }
};

} // namespace nativetest

#endif
