/*
 * Reduces a start, corner and end point to unit directions, deflection and inward normals; set
 * must return 0 before turned and remark use them.
 */
#include "VdnCorner.h"

namespace vdn
{

int VdnCorner::set(double sx, double sy, double cx, double cy, double ex, double ey)
{
    if (!finite(sx) || !finite(sy) || !finite(cx) || !finite(cy) || !finite(ex) || !finite(ey))
        return -1;
    m_start = {sx, sy};
    m_corner = {cx, cy};
    m_end = {ex, ey};
    m_l1 = norm(m_corner - m_start);
    m_l2 = norm(m_end - m_corner);
    if (!(m_l1 > 0.0) || !(m_l2 > 0.0))
        return -1;
    m_d1 = (1.0 / m_l1) * (m_corner - m_start);
    m_d2 = (1.0 / m_l2) * (m_end - m_corner);
    const double cr = cross(m_d1, m_d2);
    const double dt = dot(m_d1, m_d2);
    m_delta = std::atan2(std::fabs(cr), dt);
    // Near a reversal the angle test refuses more: 1e-10 short of pi, the cross product still
    // exceeds 1e-12.
    if (std::fabs(cr) < 1e-12 || m_delta > kPi - 1e-9)
        return -1;
    m_sense = cr < 0.0 ? 1.0 : -1.0;
    // A left turn has sense -1, so its left normal stays; a right turn flips it.
    m_n1 = -m_sense * leftNormal(m_d1);
    m_n2 = -m_sense * leftNormal(m_d2);
    return 0;
}

Vec2 VdnCorner::turned(double angle) const
{
    return rotate(m_d1, std::cos(angle), -m_sense * std::sin(angle));
}

int VdnCorner::remark(double t1, double t2) const
{
    int code = 0;
    // A length of 1000 allows 1e-9 of overshoot.
    if (t1 > m_l1 * (1.0 + 1e-12))
        code |= 1;
    if (t2 > m_l2 * (1.0 + 1e-12))
        code |= 2;
    return code;
}

} // namespace vdn
