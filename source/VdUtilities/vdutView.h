#pragma once
// Queries about the current view and coordinate system, and boxes around entities.

#include "VdUtilitiesExport.h"

#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"
#include "rx/AcadErrorStatus.h"

class AcDbEntity;
class AcDbPolyline;
class AcGiWorldDraw;

// 1 when the current view looks straight down the Z axis (VIEWDIR along +Z within the global
// tolerance), 0 otherwise; also 0 when a context is given, no preview is drawing and the
// context regenerates for a hide, shade or render.
extern "C" VD_UTILITIES_API int vdutIsPlanView(AcGiWorldDraw* context);
// The current UCS's Z axis expressed in the WCS, written into `normal`; answers &normal.
extern "C" VD_UTILITIES_API AcGePoint3d* vdutGetUcsNormal(AcGePoint3d& normal);
// Converts the vector in place as a displacement from the current UCS to the WCS (that way,
// whatever the name says); the acedTrans code.
extern "C" VD_UTILITIES_API int vdutTransVector2Ucs(AcGePoint3d& vector);
// Makes `rectangle` the closed four-vertex polyline around the entity's extents, its sides
// along the UCS X axis turned by `angle` degrees (an angle over 180 counts modulo 180),
// enlarged by the margins: lower left first, then clockwise. The status of the final
// rotation; the status of the extents, or eNullEntityPointer for a missing entity or
// rectangle, with the rectangle unchanged.
extern "C" VD_UTILITIES_API Acad::ErrorStatus vdutFindExtOfEntityUCS(AcDbEntity* entity, AcDbPolyline* rectangle,
                                                                    double angle, double marginX, double marginY);
// The corners of a text's or an MText's box enlarged by marginX along the text and marginY
// across it: bottom left, top left, top right, bottom right. 1; 0 for any other entity, with
// `points` unchanged.
extern "C" VD_UTILITIES_API int vdutGetBoundingPoints(AcDbEntity* text, AcArray<AcGePoint3d>& points,
                                                      double marginX, double marginY);
