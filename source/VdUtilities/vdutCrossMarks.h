#pragma once
// Cross marks: diagonal crosses shown with temporary vectors (gone at the next redraw) to point
// out positions during a command. The arm length is `size` times the view height (VIEWSIZE),
// so a cross looks the same size at any zoom. Colours are colour indices; nothing is
// highlighted.

#include "VdUtilitiesExport.h"

#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"
#include "win/WinTypes.h"

class AcDb3dPolyline;
class AcDbPolyline;

// `ends` becomes the four arm ends of the cross at `centre` (WCS), laid out in the current UCS
// and given in the WCS: the 225 degree end, 135, 45 and -45; pairs 0-2 and 1-3 are the strokes.
extern "C" VD_UTILITIES_API void vdutCalculateCross(const AcGePoint3d& centre, AcArray<AcGePoint3d>& ends,
                                                    double size);
// Draws the cross at `centre` (WCS), with the square through its arm ends when asked.
extern "C" VD_UTILITIES_API void vdutDrawCross(const AcGePoint3d& centre, int color, double size, BOOL withSquare);
// A cross at every vertex (at the elevation), and when asked the segments as straight lines,
// the closing one of a closed polyline included.
extern "C" VD_UTILITIES_API void vdutDrawCrossByPolyline(AcDbPolyline* polyline, int crossColor, double size,
                                                         BOOL withSegments, int segmentColor);
// A cross at every vertex of the 3-D polyline.
extern "C" VD_UTILITIES_API void vdutDrawCrossBy3dPolyline(AcDb3dPolyline* polyline, int color, double size);
// A cross at every point (WCS); its arms are laid out about the WCS Z axis, so in a turned UCS
// these crosses turn with the world.
extern "C" VD_UTILITIES_API void vdutDrawCrossByPoint3dArray(const AcArray<AcGePoint3d>& points, int color,
                                                             double size);
