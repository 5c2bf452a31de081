#pragma once
// Plan geometry of the constrained polyline's solvers: intersections of circles and lines in the
// XY plane (z 0), bulges, turns about Z and tangent arcs. Circles that touch (within the
// tolerance scaled to their size) meet in exactly one point.

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

#include <optional>
#include <vector>

namespace vdobPolylineGeometry
{
// The point-equality value of the global tolerance.
double tol();
// The codirection test of the solvers: plan vectors of non-zero length whose unit directions
// agree to within a relative tolerance that survives square roots of the construction.
bool codirectional(const AcGeVector3d& a, const AcGeVector3d& b);
AcGePoint3d plan(const AcGePoint3d& point);
AcGeVector3d plan(const AcGeVector3d& vector);
// Unit plan vector, zero for a zero vector.
AcGeVector3d unit(const AcGeVector3d& vector);
double planDistance(const AcGePoint3d& a, const AcGePoint3d& b);
// The vector turned about Z by the angle (radians, counter-clockwise).
AcGeVector3d turned(const AcGeVector3d& vector, double angle);
// Bulge of the arc through three points in plan (positive counter-clockwise), 0 when straight.
double bulge(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end);
// Points where two circles meet; none for a negative or non-finite radius.
std::vector<AcGePoint3d> circleCircle(const AcGePoint3d& c1, double r1, const AcGePoint3d& c2, double r2);
// Points where a circle meets the line through the point along the direction (extended).
std::vector<AcGePoint3d> circleLine(const AcGePoint3d& centre, double radius, const AcGePoint3d& point,
                                    const AcGeVector3d& direction);
// Where two lines (extended) meet; none when parallel.
std::optional<AcGePoint3d> lineLine(const AcGePoint3d& p, const AcGeVector3d& u, const AcGePoint3d& q,
                                    const AcGeVector3d& v);
// The foot of the point on the line through base along the direction.
AcGePoint3d foot(const AcGePoint3d& point, const AcGePoint3d& base, const AcGeVector3d& direction);
// The point at the middle of the arc from start to end that is tangent to the direction at the
// start (atStart) or to the reverse of the direction of travel at the end; none when the
// direction runs along the chord.
std::optional<AcGePoint3d> tangentArcMiddle(const AcGePoint3d& start, const AcGePoint3d& end,
                                            const AcGeVector3d& direction, int atStart);
// Centre of the circle through three plan points; none when they lie on a line.
std::optional<AcGePoint3d> centreOf(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c);
// Direction of travel at a point of the arc through start, middle and end (plan, unit); zero for
// three points on a line.
AcGeVector3d arcDirection(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end,
                          const AcGePoint3d& at);
} // namespace vdobPolylineGeometry
