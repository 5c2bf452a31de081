/*
 * Puts back linetype changes that involve a rule's linetype, asking the data cache which linetypes
 * belong to rules. Both handlers get the old linetype with the event, open the object for write
 * and test what it has now; an object that cannot be opened is left as it is.
 */
#include "VdTcObEventLineType.h"

#include "VdDb3dPolylineParam.h"
#include "VdTcObDataCache.h"
#include "VdTpcObjectsApp.h"
#include "VdTpcObjectsModule.h"

#include "db/AcDbEntity.h"
#include "db/AcDbLayerTableRecord.h"

ACRX_NO_CONS_DEFINE_MEMBERS(VdTcObEventLineType, VdTcEventLineType)

namespace vdTcObEventLineType
{
bool linked(const AcDbObjectId& linetype, AcDbDatabase* db)
{
    VdTpcObjectsApp* app = vdtcGetObjectApp();
    return app != nullptr && app->dataCache()->isLinetypeAssocWithRule(linetype, db) != 0;
}
} // namespace vdTcObEventLineType

void VdTcObEventLineType::eventEntityLineTypeChanged(const AcDbObjectId& entityId, const AcDbObjectId& oldLinetype,
                                                     AcDbDatabase* db)
{
    VdTpcObjectsApp* app = vdtcGetObjectApp();
    if (app == nullptr || app->objectEnable() != 0)
        return;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, entityId, AcDb::kForWrite) != Acad::eOk)
        return;
    // Only crossing the border counts: ordinary to rule gives true != false and is undone, rule to
    // rule gives true == true and stays.
    if (VdDb3dPolylineParam::cast(entity) == nullptr &&
        vdTcObEventLineType::linked(entity->linetypeId(), db) != vdTcObEventLineType::linked(oldLinetype, db))
        entity->setLinetype(oldLinetype, Adesk::kTrue);
    entity->close();
}

void VdTcObEventLineType::eventLayerLinetypeChanged(const AcDbObjectId& layerId, const AcDbObjectId& oldLinetype,
                                                    AcDbDatabase* db)
{
    AcDbLayerTableRecord* layer = nullptr;
    if (acdbOpenObject(layer, layerId, AcDb::kForWrite) != Acad::eOk)
        return;
    // Only the new linetype is tested, so a layer leaving a rule's linetype keeps its change.
    if (vdTcObEventLineType::linked(layer->linetypeObjectId(), db))
        layer->setLinetypeObjectId(oldLinetype);
    layer->close();
}
