#pragma once
// Filling the area of a closed lightweight polyline with triangles.

#include "VdUtilitiesExport.h"

#include "ge/AcArray.h"
#include "win/WinTypes.h"

class AcDbPolyline;

// Appends to `faces` one new 3-D face (AcDbFace, belonging to no database; the caller owns
// it) per triangle of the polyline's vertices (arcs are not followed), at the height of the
// polyline's elevation plus its thickness. With hideInnerEdges, the sides that are not sides
// of the polyline are invisible. 1 when faces were made, else 0.
extern "C" VD_UTILITIES_API int vdutTriangByPolyline(AcDbPolyline* polyline, AcArray<void*>& faces,
                                                     BOOL hideInnerEdges);
