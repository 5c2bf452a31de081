#pragma once
// Thinning the points that describe a line: duplicate removal through the numeric library,
// curves replaced by polylines through points at a regular distance along them, and point
// chains weeded by segment length and direction change. Points are in drawing units.

#include "VdUtilitiesExport.h"

#include "ge/AcArray.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"

class AcDbEntity;

// Removes the points that repeat an earlier one in plan (x and y); the others keep their
// order. 0 for fewer than two points (left as they are), else 1.
extern "C" VD_UTILITIES_API int vdutRemoveDuplicatesPoints3D(AcArray<AcGePoint3d>& points);
extern "C" VD_UTILITIES_API int vdutRemoveDuplicatesPoints2D(AcArray<AcGePoint2d>& points);

// A new polyline (belonging to no database; the caller owns it) through points along the
// spline, ellipse, circle or arc `curve`, `step` apart (with `equalSteps`, each stretch is cut
// into equal pieces no longer than the step instead). A flat result is an AcDbPolyline at the
// points' elevation, else a 3-D polyline; neither is closed. 1 on success; 0 with `result`
// untouched for another entity, a step that is not a positive number or a walk of more than
// ten million points.
extern "C" VD_UTILITIES_API int vdutObjectWeeding(AcDbEntity* curve, AcDbEntity*& result, double step,
                                                  int equalSteps);

// Fills `output` (emptied first) with the vertices of the chain `input` that follow a segment of
// at least `minLength` and turn by more than `maxAngle` (radians, in plan); a limit of 1e-10 or
// less is not applied. An open chain keeps its ends; a closed one (first point equal to the
// last) ends with its first kept point again. 1 on success; 0 for fewer than three points, no
// limit in force, or a closed chain none of whose points is kept before its last one.
extern "C" VD_UTILITIES_API int vdutWeedPointsByLineSeg(const AcArray<AcGePoint3d>& input,
                                                        AcArray<AcGePoint3d>& output, double minLength,
                                                        double maxAngle);
