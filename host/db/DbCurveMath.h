#pragma once
// Small numeric helpers the simple curve entities (line, arc, circle, ellipse, ray, xline)
// share: the tolerance a point may lie off a curve, angles brought into one turn, and the
// direction a view looks along for the osnap modes that project along it.

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

namespace vdhost
{
// How far a point may be from a curve near `point` and still be on it: 1e-9 of the largest
// of 1, `size` (a radius, say) and the point's coordinates, so it grows with the drawing.
double curveOnTolerance(const AcGePoint3d& point, double size = 1.0);

// An angle in radians brought into [0, 2 pi).
double wrapAngle(double angle);

// The world direction a view looks along: the eye's Z axis brought back to world by the
// inverse of the view transform; Z when the transform flattens it.
AcGeVector3d viewDirection(const AcGeMatrix3d& viewXform);
} // namespace vdhost
