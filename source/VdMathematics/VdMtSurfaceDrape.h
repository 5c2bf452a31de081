#pragma once
// A polyline draped on a TIN surface: the plan course of the polyline with the surface's
// heights along it. Each polyline segment is clipped to every triangle it passes; the draped
// points are the segment's ends inside the surface and its crossings with the triangles' edges,
// each with the height of the triangle's plane there. Where the course leaves the surface (a
// gap between triangles, or beyond the surface's edge) the drape breaks: one result polyline
// per stretch on the surface. The polyline's own heights are not used.

#include "VdMathematicsExport.h"

#include "ge/AcArray.h"

class AcGePolyline3d;
class VdGeSurface;

class VD_MATHEMATICS_API VdMtSurfaceDrape
{
public:
    // Appends a new polyline (the caller owns it) per stretch of at least two points to the
    // result, after emptying it (what it held is not deleted). 1 when any stretch was found, 0
    // otherwise (no faces, a face naming a point out of range, fewer than two fit points, or a
    // course that never meets the surface).
    static int drape(const VdGeSurface& surface, const AcGePolyline3d& polyline, AcArray<AcGePolyline3d*>& result);
};
