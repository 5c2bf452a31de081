#include "vdnTransitionGroup.h"

#include "VdnClothoid.h"

#include <algorithm>

namespace vdn
{

namespace
{
double square(double v)
{
    return v * v;
}
} // namespace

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
    // 1 - cos(tau) as 2 sin^2(tau / 2): the spiral angle may be tiny next to a huge radius.
    const double p1 = e1.y - 2.0 * r * square(std::sin(0.5 * tau1));
    const double p2 = e2.y - 2.0 * r * square(std::sin(0.5 * tau2));
    const double k1 = e1.x - r * std::sin(tau1);
    const double k2 = e2.x - r * std::sin(tau2);
    const Vec2 n1 = k.inner1();
    const Vec2 n2 = k.inner2();
    const double h1 = r + p1;
    const double h2 = r + p2;
    // Tangent lengths T1 = k1 + (h2 - h1 cos delta) / sin delta and its twin, written so that
    // nothing large cancels when the tangents are nearly in line (1 - cos = sin tan(delta/2));
    // the spirals then start and end on the tangent lines whatever the size of the radius.
    const double delta = k.deflection();
    const double half = std::tan(0.5 * delta);
    g.tangent1 = k1 + (p2 - p1) / std::sin(delta) + h1 * half;
    g.tangent2 = k2 + (p1 - p2) / std::sin(delta) + h2 * half;
    if (!(g.tangent1 > 0.0) || !(g.tangent2 > 0.0) || !finite(g.tangent1) || !finite(g.tangent2))
        return -2;
    const Vec2 s1 = k.onFirst(g.tangent1);
    const Vec2 s2 = k.onSecond(g.tangent2);
    g.centre = s1 + k1 * k.dir1() + h1 * n1;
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

void writeSpiral(const SpiralData& s, double* record)
{
    writeSpiral(s, record, record + 1, record + 2, record + 3, record + 4, record + 5, record + 6);
}

} // namespace vdn
