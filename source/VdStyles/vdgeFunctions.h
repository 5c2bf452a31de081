#pragma once
// Small plane-geometry and conversion helpers of the styles module: bulges of arcs, the foot of
// a perpendicular on an arc, the closest point of a polyline, directions and azimuths, bearings,
// grades and elevations, conversions between point arrays and polylines, and clipping to a box.
// None keeps state; failures are answered by the result (0, -1, -1e20 or the undefined point
// (-1e20, -1e20)), never by an abort. Angles are radians.

#include "VdStylesExport.h"

#include "ge/AcArray.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGePolyline2d.h"
#include "ge/AcGePolyline3d.h"
#include "ge/AcGeTol.h"
#include "mfc/CString.h"

class AcDb3dPolyline;

// The segment between the points clipped in X and Y to the box (Z is kept): 1 with the points
// moved onto the part inside, 0 when no part lies inside (the points unchanged).
extern "C" VD_STYLES_API int vdstClipLine(const AcGeBoundBlock2d& box, AcGePoint3d& p1, AcGePoint3d& p2);
// Whether the box contains the point (its border included).
extern "C" VD_STYLES_API bool vdstIsPointInside(const AcGeBoundBlock2d& box, const AcGePoint2d& point);
// The bulge of an arc: tan(sweep / 4), negative for a clockwise arc.
extern "C" VD_STYLES_API double vdstBulgeAcGeCircArc2d(const AcGeCircArc2d& arc);

// The magnitude of the bulge of the arc of that radius over the chord from start to end: below
// 1 (the minor arc) for a positive radius, above 1 (the major arc) for a negative one. The
// sense of travel is not in it: a caller that needs a clockwise arc negates it. 0 when the
// chord is longer than the diameter or has no length.
extern "C" VD_STYLES_API double vdgeBulgeFromRadius(const AcGePoint2d& start, const AcGePoint2d& end, double radius);
// The foot of the perpendicular from the point onto the arc (the point of the arc's circle on
// the line through the centre and the point that lies within the arc's sweep, the nearer one
// when both do); arcs over the angle 0 are handled as any other. 1 with the foot, or 0 with the
// undefined point when the point is the centre or neither candidate lies on the arc.
extern "C" VD_STYLES_API int vdgeGetNormalPoint(const AcGeCircArc2d& arc, const AcGePoint2d& point, AcGePoint2d& foot);
// The closest point in plan of the polyline's fit points (straight segments, no extension) to
// (x, y, 0) of the point: 1 with x and y of `closest` written (its z kept), 0 on failure.
extern "C" VD_STYLES_API int vdgeGetClosestPoint(const AcGePolyline2d& polyline, const AcGePoint3d& point,
                                                 AcGePoint3d& closest);
// A direction (counter-clockwise from the x axis of the world or of the current UCS) as an
// angle from `baseAngle`, clockwise or counter-clockwise, in [0, 2*pi); a mirrored UCS is
// taken into account. With clockwise set the conversion is its own inverse.
extern "C" VD_STYLES_API double vdgeDirectionToAzimuth(double direction, bool useUcs, double baseAngle, bool clockwise);
// The same conversion (its own inverse).
extern "C" VD_STYLES_API double vdgeAzimuthToDirection(double azimuth, bool useUcs, double baseAngle, bool clockwise);
// The bearing of an azimuth: the quadrant "СВ", "ЮВ", "ЮЗ" or "СЗ" and the acute angle from
// the north or south. Both outputs stay unchanged for an azimuth that is not a number.
extern "C" VD_STYLES_API void vdgeAzimuthToBearing(double azimuth, double& angle, CString& quadrant);
// (elevation2 - elevation1) / |distance|; 0 for a distance of exactly 0.
extern "C" VD_STYLES_API double vdgeElevationToGrade(double distance, double elevation2, double elevation1);
// |distance| * grade + elevation; 0 for a distance of exactly 0.
extern "C" VD_STYLES_API double vdgeGradeToElevation(double distance, double grade, double elevation);
// The elevation at the point interpolated between p1 and p2 by its plan distance from p1;
// -1e20 when p1 and p2 coincide in plan.
extern "C" VD_STYLES_API double vdgeInterpolateElevation(const AcGePoint3d& p1, const AcGePoint3d& p2,
                                                         const AcGePoint2d& point);
// The index of the first element equal to the value within the tolerance, or -1.
extern "C" VD_STYLES_API int vdgeFindDoubleInArray(const AcArray<double>& values, double value,
                                                   const AcGeTol& tolerance);

// Polylines and point arrays of each other (fit points; z = 0 where a plan point grows one).
extern "C" VD_STYLES_API AcGePolyline3d asPolyline3d(const AcGePolyline2d& polyline);
extern "C" VD_STYLES_API AcGePolyline2d asPolyline2d(const AcGePolyline3d& polyline);
extern "C" VD_STYLES_API AcArray<AcGePoint3d> asPoint3dArrayGe(const AcGePolyline3d& polyline);
extern "C" VD_STYLES_API AcArray<AcGePoint2d> asPoint2dArrayGe(const AcGePolyline2d& polyline);
extern "C" VD_STYLES_API AcArray<AcGePoint3d> asPoint3dArray2d(const AcArray<AcGePoint2d>& points);
extern "C" VD_STYLES_API AcArray<AcGePoint2d> asPoint2dArray3d(const AcArray<AcGePoint3d>& points);
// The vertex positions of a 3-D polyline in order; in a database each vertex is opened for read
// and one that cannot be opened is skipped.
extern "C" VD_STYLES_API AcArray<AcGePoint3d> asPoint3dArrayDb(const AcDb3dPolyline& polyline);

// 1 when the texts are equal (ignoring case when `noCase` is non-zero), else 0.
extern "C" VD_STYLES_API int isStringEqual(const CString& a, const CString& b, int noCase);
