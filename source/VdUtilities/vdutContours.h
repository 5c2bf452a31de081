#pragma once
// Closed areas (contours): the boundary around an inner point, shading with copies of a block,
// and closing an open polyline through one extra point.

#include "VdUtilitiesExport.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"
#include "mfc/CString.h"
#include "rx/AdeskTypes.h"

class AcDbCurve;
class AcDbPolyline;

// Runs the boundary command around the point (X and Y) over the entities of the selection set,
// or without one over those crossing the visible screen. The command also outlines the
// region's islands (closed polylines made before the region's own); the result is the id of
// the region's outline, null when none was made. CMDECHO is left as it was.
extern "C" VD_UTILITIES_API AcDbObjectId vdutBoundary(const AcGePoint3d& point, const Adesk::LongPtr* selectionSet);

// Places a copy of the block at every point, on the layer, in the colour, turned by `rotation`
// degrees (or at random), in the current space, appending the new ids. Unless keepScale, the
// block is scaled to the cell: X by cellWidth / its width, Y by cellHeight / its height (a
// block of no width or height is then not placed). With insertionPoints the points are the
// insertion points, otherwise the centres of the blocks' boxes. A block whose box meets the
// contour is left out; nothing is placed when one block's box is larger than the contour's
// area. attachMark: each block carries (1001 "VDUT_SHADE") (1000 contour handle); the
// application must be registered by the caller.
extern "C" VD_UTILITIES_API void vdutShadeContour(AcDbCurve* contour, const CString& layer, AcDbObjectId block,
                                                  const AcArray<AcGePoint3d>& points, double cellWidth,
                                                  double cellHeight, int keepScale, int insertionPoints,
                                                  int attachMark, double rotation, int randomRotation,
                                                  const CString& colour, AcArray<AcDbObjectId>& ids);

// Looks for a point through which the open polyline can be closed without crossing itself: 1
// and the point, else 0. The polyline (open in the database) is closed with close() in every
// case.
extern "C" VD_UTILITIES_API int vdutCloseContour(AcDbPolyline* polyline, AcGePoint3d& closingPoint);
