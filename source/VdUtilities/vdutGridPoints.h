#pragma once
// Points of a regular grid inside a closed boundary: rotated, aligned, staggered, randomly
// displaced and randomly thinned out.

#include "VdUtilitiesExport.h"

#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"

class AcDbEntity;

// Fills the boundary (an AcDbPolyline, AcDb2dPolyline, AcDb3dPolyline, AcDbCircle, AcDbEllipse
// or AcDbSpline, not database-resident; it is closed and flattened to Z = 0 in place) with the
// points of a grid of columns `stepX` apart along the direction `angle` (degrees from the UCS X
// axis) and points `stepY` apart in each column, appending those inside to `points`.
// alignment: 1 upper edge, 2 upper and right edges, 3 right edge, 4 through basePoint (X, Y),
// any other value the lower-left corner. staggered: every second column shifted by stepY, all
// columns spaced 2 stepY. displace: each point moved in a random direction by less than
// (min(stepX, stepY) - minDistance) / 2 (not at all when that is not positive). thinOut: each
// point kept with a chance of about percentKept per cent.
// The boundary is deleted at the end when it is an AcDbPolyline, circle, ellipse or spline; a
// 2-D or 3-D polyline stays the caller's. 1 when the grid was made; 0 for a boundary of another
// kind (not deleted), a polyline of fewer than three vertices, a step that is not a positive
// number, or a grid of more than 16777216 points (said on the command line, nothing made).
extern "C" VD_UTILITIES_API int vdutGridPoints(AcDbEntity* boundary, double stepX, double stepY, double angle,
                                               int staggered, AcArray<AcGePoint3d>& points, int displace,
                                               double minDistance, int alignment, const double* basePoint,
                                               int thinOut, int percentKept);
