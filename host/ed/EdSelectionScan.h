#pragma once
// What selection looks at (host-internal): the entities of a drawing and their drawn
// geometry.

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

#include <vector>

class AcDbDatabase;
class AcDbEntity;

namespace vdhost
{
// The live entities of model space, then paper space, in the order of their blocks.
std::vector<AcDbObjectId> drawingEntities(AcDbDatabase* db);
// Whether the entity's drawn geometry (the host display context) lies in the box of the two
// UCS corners, seen in the view's plane (DCS x and y): every point inside (window), or a point
// inside or a drawn segment through the box (crossing). An entity that draws nothing is never
// inside.
bool entityInBox(AcDbEntity* entity, const AcGePoint3d& corner1, const AcGePoint3d& corner2, bool crossing);
// True when id names a live (not erased) entity.
bool isLiveEntity(AcDbObjectId id);
} // namespace vdhost
