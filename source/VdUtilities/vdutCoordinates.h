#pragma once
// Points and angles between the world coordinate system (WCS) and the current user coordinate
// system (UCS), the projection of a point along the view onto the world XY plane, angles
// between vectors and the removal of repeated plan positions from a point list.

#include "VdUtilitiesExport.h"

#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

// The angle from a to b about `reference`, in [0, 2*pi).
extern "C" VD_UTILITIES_API double vdutAngleOf3d(const AcGeVector3d& a, const AcGeVector3d& b,
                                                 const AcGeVector3d& reference);
// The angle from b to a (note the order) with both laid into the XY plane, counter-clockwise
// about +Z, in [0, 2*pi).
extern "C" VD_UTILITIES_API double vdutAngleOf2d(const AcGeVector3d& a, const AcGeVector3d& b);
// The point converted in place from UCS to WCS (vdutTransToWcs) or from WCS to UCS
// (vdutTransToUcs); the conversion's RT code.
extern "C" VD_UTILITIES_API int vdutTransToWcs(AcGePoint3d& point);
extern "C" VD_UTILITIES_API int vdutTransToUcs(AcGePoint3d& point);
extern "C" VD_UTILITIES_API AcGePoint3d vdutUcsPoint2Wcs(const AcGePoint3d& point);
extern "C" VD_UTILITIES_API AcGePoint3d vdutWcsPoint2Ucs(const AcGePoint3d& point);
// The point, given in the UCS, becomes the WCS point whose x and y are those of the point of
// the world XY plane that the current view shows at the same place; its z is its WCS z. When
// no such point can be found it is only converted to the WCS.
extern "C" VD_UTILITIES_API void vdutTransToPlane(AcGePoint3d& point);
// A direction given in degrees in the UCS as a WCS angle in radians, and back (a result of
// exactly 360 degrees is 0).
extern "C" VD_UTILITIES_API double vdutUcsAngle2Wcs(double degrees);
extern "C" VD_UTILITIES_API double vdutWcsAngle2Ucs(double radians);
// Removes every later point with exactly the x and y of an earlier one (z not compared), in
// order; answers the number of points left minus 1.
extern "C" VD_UTILITIES_API int vdutReductPoint3dArray(AcArray<AcGePoint3d>& points);
// Does nothing.
extern "C" VD_UTILITIES_API void vdutZoomWindow();
