#pragma once
// Point lists from polylines: the vertex positions as they are, and the conversion that
// prepares a polyline for the numeric routines (weeding, densifying, arcs replaced by chords).
//
// Both accept a lightweight polyline, an old-style 2-D polyline or a 3-D polyline; any other
// entity gives nothing. Points are in drawing units; a bulge is the tangent of a quarter of the
// arc's included angle (0 for a straight segment), positive counter-clockwise.

#include "VdUtilitiesExport.h"

#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"
#include "win/WinTypes.h"

class AcDbEntity;

// The vertex positions. A lightweight polyline sets `points` to its vertices; the simple
// vertices of a 2-D or 3-D polyline are appended (each opened for read; one that does not
// open is skipped). A null or other entity leaves `points` alone.
extern "C" VD_UTILITIES_API void vdutLoadPoly(AcDbEntity* entity, AcArray<AcGePoint3d>& points);

// Appends the polyline's points and, in step, the bulge of the segment that starts at each.
// maxLength (> 0) limits the summed length of two straight segments whose middle vertex is
// weeded by length; maxAngle (>= 0, degrees) the deflection of one weeded by angle; maxSegment
// (> 0) the longest straight piece when densifying; maxChord (> 0) the longest chord that
// replaces an arc. With a limit out of range nothing is done, the counters included; otherwise
// the counters (each may be null) receive the vertices read, those weeded out and the points
// inserted. A segment that would need more than ten million inserted points is left whole.
extern "C" VD_UTILITIES_API void vdutConvertPoly(AcDbEntity* entity, AcArray<AcGePoint3d>& points,
                                                 AcArray<double>& bulges, double maxLength, double maxAngle,
                                                 double maxSegment, double maxChord, int* vertexCount, int* removed,
                                                 int* added, BOOL weedByLength, BOOL weedByAngle, BOOL densify,
                                                 BOOL approximateArcs);
