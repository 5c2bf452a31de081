#pragma once
// Small geometry helpers of the planar entities (texts, multiline texts, block references):
// the axes of an entity's plane from its normal, directions in that plane as rotations, and
// a check that a point has finite coordinates.

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

namespace vdhost
{
// The X and Y axes of the plane of normal by the arbitrary-axis rule: the first two columns
// of AcGeMatrix3d::planeToWorld(normal).
void planeAxes(const AcGeVector3d& normal, AcGeVector3d& x, AcGeVector3d& y);

// The direction at rotation (radians from the plane's X axis towards its Y axis); a unit
// vector up to rounding.
AcGeVector3d planeDirection(const AcGeVector3d& normal, double rotation);

// The rotation of a direction in the plane of normal, in [0, 2 pi).
double planeRotation(const AcGeVector3d& normal, const AcGeVector3d& direction);

// The direction, turned back when a text along it would read from right to left in the
// plane (a rotation past a quarter turn and up to three quarters, with 1e-9 of slack).
AcGeVector3d readableDirection(const AcGeVector3d& normal, const AcGeVector3d& direction);

// Whether every coordinate is finite.
bool isFinitePoint(const AcGePoint3d& point);
} // namespace vdhost
