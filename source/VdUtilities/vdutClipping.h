#pragma once
// Cutting plan linework by a clip boundary: a polyline into the pieces inside (or outside) a
// convex boundary, and a segment by a rectangle.

#include "VdUtilitiesExport.h"

#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"

class AcGeBoundBlock2d;
class AcGeClipBoundary2d;
class AcGePolyline2d;

// Appends to `pieces` (owned by the caller) the runs of `polyline` (its fit points are the
// vertices) that lie inside the boundary, or with keepInside false the runs outside it, in the
// polyline's direction; the ends of a piece are not repeated. 1 when pieces
// were produced, else 0 (an invalid boundary, nothing on the side kept).
extern "C" VD_UTILITIES_API int vdutClipPolyline(const AcGeClipBoundary2d& boundary, const AcGePolyline2d& polyline,
                                                 AcArray<AcGePolyline2d*>& pieces, bool keepInside);

// Clips the segment start-end to the rectangle in plan; 1 when a part lies inside (start and
// end then hold it), else 0.
extern "C" VD_UTILITIES_API int vdutClipLine(const AcGeBoundBlock2d& rectangle, AcGePoint3d& start,
                                             AcGePoint3d& end);
