#include "vdnTransitionGroup.h"

#include "VdnClothoid.h"

#include <algorithm>

namespace vdn
{

Vec2 transitionEnd(double len, double r)
{
    if (len == 0.0)
        return {0.0, 0.0};
    return VdnClothoid::integralOf(0.0, 1.0 / (r * len), len);
}

int buildGroup(const VdnCorner& k, double len1, double len2, double r, TransitionGroup& g)
{
    if (!finite(len1) || !finite(len2) || !finite(r) || len1 < 0.0 || len2 < 0.0 || !(r > 0.0))
        return -1;
    const double tau1 = len1 / (2.0 * r);
    const double tau2 = len2 / (2.0 * r);
    const double alpha = k.deflection() - tau1 - tau2;
    if (alpha < -1e-12 * k.deflection())
        return -2;
    const Vec2 e1 = transitionEnd(len1, r);
    const Vec2 e2 = transitionEnd(len2, r);
    // Shift of the arc from each tangent and the distance of its foot from the spiral's start.
    const double p1 = e1.y - r * (1.0 - std::cos(tau1));
    const double p2 = e2.y - r * (1.0 - std::cos(tau2));
    const double k1 = e1.x - r * std::sin(tau1);
    const double k2 = e2.x - r * std::sin(tau2);
    const Vec2 n1 = k.inner1();
    const Vec2 n2 = k.inner2();
    const double det = cross(n1, n2);
    const double h1 = r + p1;
    const double h2 = r + p2;
    const Vec2 w{(h1 * n2.y - h2 * n1.y) / det, (n1.x * h2 - n2.x * h1) / det};
    g.centre = k.corner() + w;
    const Vec2 s1 = g.centre - h1 * n1 - k1 * k.dir1();
    const Vec2 s2 = g.centre - h2 * n2 + k2 * k.dir2();
    g.tangent1 = k.tangent1Of(s1);
    g.tangent2 = k.tangent2Of(s2);
    if (!(g.tangent1 > 0.0) || !(g.tangent2 > 0.0))
        return -2;
    g.point1 = s1 + e1.x * k.dir1() + e1.y * n1;
    g.point2 = s2 - e2.x * k.dir2() + e2.y * n2;
    const double sense = k.sense();
    g.radius = sense * r;
    g.arcLength = r * std::max(alpha, 0.0);
    g.entry = {sense * kInfiniteRadius, sense * r, len1, s1, k.dir1()};
    g.exit = {sense * r, sense * kInfiniteRadius, len2, g.point2, k.turned(k.deflection() - tau2)};
    return 0;
}

int buildGroupByTangent(const VdnCorner& k, double q1, double q2, int side, double t, TransitionGroup& g)
{
    if (!finite(q1) || !finite(q2) || q1 < 0.0 || q2 < 0.0 || !(t > 0.0) || !finite(t))
        return -1;
    // The layout scales with the radius when the proportions are fixed.
    TransitionGroup unit;
    const int code = buildGroup(k, q1, q2, 1.0, unit);
    if (code != 0)
        return code;
    const double tu = side == 1 ? unit.tangent1 : unit.tangent2;
    const double r = t / tu;
    return buildGroup(k, q1 * r, q2 * r, r, g);
}

void writeSpiral(const SpiralData& s, double* r1, double* r2, double* len, double* bx, double* by, double* dx,
                 double* dy)
{
    *r1 = s.r1;
    *r2 = s.r2;
    *len = s.length;
    *bx = s.base.x;
    *by = s.base.y;
    *dx = s.dir.x;
    *dy = s.dir.y;
}

} // namespace vdn
