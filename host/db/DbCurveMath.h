#pragma once
// Small numeric helpers the curve entities (line, arc, circle, ellipse, ray, xline, polyline)
// and the intersection engine share: the tolerance a point may lie off a curve, angles brought into one turn, and the
// direction a view looks along for the osnap modes that project along it.

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

namespace vdhost
{
// Tolerance per unit of coordinate size: the curves and the intersection engine take points
// within this fraction of the largest coordinate (or size) involved as on a curve or as one
// point. At survey coordinates (6,000,000) that is 6 micrometres, a thousand times the
// rounding of the coordinates themselves, and far below any distance that is drawn.
inline constexpr double kCurveRelativeTol = 1e-12;

// The tolerance of a comparison among values of magnitude up to `size`: the caller's absolute
// tolerance, or kCurveRelativeTol of the size when that is larger.
double relativeTolerance(double size, double tol);

// How far a point may be from a curve near `point` and still be on it: the context's
// equal-point tolerance (AcGeContext::gTol), grown to kCurveRelativeTol of the largest of
// `size` (a radius, say) and the point's coordinates, so it keeps pace with the drawing.
double curveOnTolerance(const AcGePoint3d& point, double size = 1.0);

// An angle in radians brought into [0, 2 pi).
double wrapAngle(double angle);

// The world direction a view looks along: the eye's Z axis brought back to world by the
// inverse of the view transform; Z when the transform flattens it.
AcGeVector3d viewDirection(const AcGeMatrix3d& viewXform);
} // namespace vdhost
