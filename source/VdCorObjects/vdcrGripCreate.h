#pragma once
// A grip of one of the corridors module's entities (not exported): at the point, carrying the
// entity's grip record, drawn by the entity's world and viewport draw callbacks, with its
// dimension callback giving the grip's dimensions while it is hovered or hot. The entity passes
// its own static callbacks from inside a member, so they may stay protected.

#include "db/AcDbGripData.h"
#include "db/AcDbGripOperations.h"
#include "ge/AcGePoint3d.h"

inline AcDbGripData* vdcrCreateGrip(const AcGePoint3d& point, void* record, GripWorldDrawPtr worldDraw,
                                    GripViewportDrawPtr viewportDraw, GripDimensionPtr dimensions)
{
    auto* grip = new AcDbGripData;
    grip->setGripPoint(point);
    grip->setAppData(record);
    grip->setWorldDraw(worldDraw);
    grip->setViewportDraw(viewportDraw);
    grip->setHoverDimensionFunc(dimensions);
    grip->setHotGripDimensionFunc(dimensions);
    return grip;
}
