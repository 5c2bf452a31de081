#pragma once
// Arcs, bulges and curve sampling.
//
// A bulge is the tangent of a quarter of an arc's included angle: positive when the arc turns
// counter-clockwise seen from +Z, negative when clockwise; 0 is a straight segment, 1 a half
// circle, more than 1 more than a half circle. Equality of points is the global tolerance's.

#include "VdUtilitiesExport.h"

#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"

class AcDbCurve;
class AcDbEntity;
class AcGeCircArc2d;
class AcGeCircArc3d;
class AcGeCurve3d;
class AcGeLineSeg3d;
class AcGeVector3d;
class AcGiWorldDraw;

// The bulge of the arc start-middle-end seen in plan (z ignored), also stored in `bulge`.
// Coincident start and middle give -1, a start or middle on the end +1, and three distinct
// points on one line 0 (a straight segment).
extern "C" VD_UTILITIES_API double vdutGetBulgeFrom3Point(const AcGePoint3d& start, const AcGePoint3d& middle,
                                                          const AcGePoint3d& end, double& bulge);
// The bulges of the two parts of `arc` before and after the point; answers the second.
extern "C" VD_UTILITIES_API double vdutSplitArc(const AcGeCircArc2d& arc, const AcGePoint2d& point,
                                                double& firstBulge, double& secondBulge);
// The bulge of a circular arc, 0 for any other curve (or none); always true.
extern "C" VD_UTILITIES_API bool vdutGetBulgeFromCurve3d(const AcGeCurve3d* curve, double& bulge);
// The arc over the chord with that bulge, in the XY plane: normal +Z for a bulge of 0 or
// more, -Z otherwise, starting at the chord's start (start angle 0). False for coincident
// chord ends with a bulge that is not 0, a bulge that is not finite, or circles that do not
// meet. A bulge of 0 gives the arc through the chord's start, middle and end as the geometry
// library builds it from three points on a line.
extern "C" VD_UTILITIES_API bool vdutGetArcByBulge(AcGeCircArc3d& arc, const AcGeLineSeg3d& chord,
                                                   const double& bulge);
// The arc from the chord's start, tangent there to `tangent`, to the chord's end. False for a
// zero tangent, a chord of no length or a tangent along the chord.
extern "C" VD_UTILITIES_API bool vdutGetArcByTangent(AcGeCircArc3d& arc, const AcGeVector3d& tangent,
                                                     const AcGeLineSeg3d& chord);
// Appends to `points` (x and y) the curve's start, the points whose chords deviate from the
// curve by `chordHeight`, and its end. Answers 1; 0 with `points` as it was for a height that is
// not a positive number, no curve, a curve of no length or parameter span, or a sampling that
// stops advancing or would give more than a million points. The last argument is not used.
VD_UTILITIES_API int vdutGetPointsByChordHeight(AcDbCurve* curve, double chordHeight, AcArray<AcGePoint2d>& points,
                                                int unused);
// Appends the points of the curve at the distances first, first + step, ... below its length
// (distances the curve has no point at are skipped). Answers 1; 0 with `points` as it was when
// the entity is no curve, the step is not a positive number, the first distance is not finite,
// the length cannot be taken or more than ten million points would be made.
extern "C" VD_UTILITIES_API int vdutDivideCurve(AcArray<AcGePoint3d>& points, AcDbEntity* entity, double step,
                                                double firstDistance);
// Draws the elliptical arc about `centre` in the XY plane with semi-axis a along X and b along
// Y, between the angles (radians, from the major axis); nothing when a or b is 0.
extern "C" VD_UTILITIES_API void vdutDrawEllipticalArc(AcGiWorldDraw* context, const AcGePoint3d& centre, double a,
                                                       double b, double startAngle, double endAngle);
