#pragma once
// A road plan for the superelevation tests, with element numbers and stations known by hand:
//   1 tangent from (0, 0) east, `firstTangent` long:        stations 0 .. T
//   2 curve turning clockwise, radius 100, angle 1 rad:       T .. T + 100
//   3 tangent 80 long:                                        T + 100 .. T + 180
//   4 curve turning counter-clockwise, radius 50, angle 2 rad: T + 180 .. T + 280
// T is firstTangent; the plan ends at T + 280.

#include "VdRsAlignmentPlan.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntityTangent.h"

#include "ge/AcGePoint2d.h"

#include <cmath>

namespace superElevationRoad
{
inline void build(VdRsAlignmentPlan& plan, double firstTangent)
{
    plan.removeAll();
    const double s1 = std::sin(1.0);
    const double c1 = std::cos(1.0);
    const AcGePoint2d a(0.0, 0.0);
    const AcGePoint2d b(firstTangent, 0.0);
    // Clockwise: the centre lies right of the eastward heading; the heading ends at -1 rad.
    const AcGePoint2d centre1(firstTangent, -100.0);
    const AcGePoint2d c(centre1.x + 100.0 * s1, centre1.y + 100.0 * c1);
    const AcGePoint2d d(c.x + 80.0 * c1, c.y - 80.0 * s1);
    // Counter-clockwise: the centre lies left of the heading -1 rad.
    const AcGePoint2d centre2(d.x + 50.0 * s1, d.y + 50.0 * c1);
    const double startAngle = std::atan2(d.y - centre2.y, d.x - centre2.x);
    const AcGePoint2d e(centre2.x + 50.0 * std::cos(startAngle + 2.0), centre2.y + 50.0 * std::sin(startAngle + 2.0));

    auto* tangent1 = new VdRsEntityTangent(a, b);
    tangent1->setNumber(1);
    auto* curve1 = new VdRsEntityCurve(b, centre1, c, 1);
    curve1->setNumber(2);
    auto* tangent2 = new VdRsEntityTangent(c, d);
    tangent2->setNumber(3);
    auto* curve2 = new VdRsEntityCurve(d, centre2, e, 0);
    curve2->setNumber(4);
    plan.append(tangent1);
    plan.append(curve1);
    plan.append(tangent2);
    plan.append(curve2);
}
} // namespace superElevationRoad
