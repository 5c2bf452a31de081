/*
 * Merges into one box, for each entity that opens, its geometric extents and the extents of what
 * it draws, then writes the corners to the database. The entity ids are copied first, so the block
 * record is closed again before an entity is opened. An entity that fails to open is skipped; only
 * a failure to open model space ends the update early.
 */
#include "db/DbModelExtents.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbExtents.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <vector>

namespace vdhost
{
Acad::ErrorStatus updateModelExtents(AcDbDatabase& db)
{
    AcDbBlockTableRecord* model = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    const std::vector<AcDbObjectId> ids = model->entityIds();
    model->close();
    AcDbExtents all;
    for (const AcDbObjectId& id : ids)
    {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
            continue;
        AcDbExtents own;
        // A failure here is no reason to skip the entity: its graphics can still add to the box.
        if (entity->getGeomExtents(own) == Acad::eOk)
            all.addExt(own);
        // What it draws counts too: labels, texts and marks beyond its geometry.
        GiDisplayList drawn;
        GiDisplayContext context(drawn);
        context.setDatabase(&db);
        context.draw(entity);
        AcGePoint3d low, high;
        if (drawn.extents(low, high))
        {
            all.addPoint(low);
            all.addPoint(high);
        }
        entity->close();
    }
    if (all.isEmpty())
    {
        db.setExtmin(AcGePoint3d(1e20, 1e20, 1e20));
        db.setExtmax(AcGePoint3d(-1e20, -1e20, -1e20));
    }
    else
    {
        db.setExtmin(all.minPoint());
        db.setExtmax(all.maxPoint());
    }
    return Acad::eOk;
}
} // namespace vdhost
