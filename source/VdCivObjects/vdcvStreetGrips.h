#pragma once
// The draw functions of the street grips (each the glyph of its kind at the grip's point) and
// the hot-grip function of the 3-D street's vertex grips, which does nothing.

#include "VdCivObjectsExport.h"

#include "db/AcDbGripOperations.h"

class AcDbGripData;
class AcGiWorldDraw;

VD_CIVOBJECTS_API bool segmentGripWorldDraw(AcDbGripData* grip, AcGiWorldDraw* draw, const AcDbObjectId& entityId,
                                            AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint,
                                            double gripSize);
VD_CIVOBJECTS_API bool arcGripWorldDraw(AcDbGripData* grip, AcGiWorldDraw* draw, const AcDbObjectId& entityId,
                                        AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint,
                                        double gripSize);
VD_CIVOBJECTS_API bool offsetGripWorldDraw(AcDbGripData* grip, AcGiWorldDraw* draw, const AcDbObjectId& entityId,
                                           AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint,
                                           double gripSize);
VD_CIVOBJECTS_API bool vertexGripWorldDraw(AcDbGripData* grip, AcGiWorldDraw* draw, const AcDbObjectId& entityId,
                                           AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint,
                                           double gripSize);
VD_CIVOBJECTS_API AcDbGripOperations::ReturnValue vertexHotGripFunc(AcDbGripData* grip, const AcDbObjectId& entityId,
                                                                    int contextFlags);
