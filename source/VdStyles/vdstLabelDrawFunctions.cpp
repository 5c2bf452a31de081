/*
 * Provides what label components need around drawing: a size factor, a draw-or-skip answer and an
 * opened layer record. The functions are independent of each other, and only vdstLabelOpenLayer
 * changes anything, namely the draw traits and the entity.
 */
#include "vdstLabelDrawFunctions.h"

#include "VdRsLabelEntity.h"
#include "VdRsLabelLayout.h"
#include "vdobFunctions.h"
#include "vdstStoreFunctions.h"

#include "db/AcDbEntity.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLayerTableRecord.h"
#include "gi/AcGiContext.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"

double vdstLabelScaleFactor(const VdRsLabelLayout* layout)
{
    if (layout == nullptr || layout->useScale().value() == 0)
        return 1.0;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    return db != nullptr ? vdobGetOutputScale(db) : 1.0;
}

bool vdstLabelIsDrawn(const VdRsLabelEntity* component, AcGiWorldDraw* worldDraw)
{
    if (component == nullptr || worldDraw == nullptr || component->visibility().value() == 0)
        return false;
    AcGiContext* context = worldDraw->context();
    const bool plotting = context != nullptr && context->isPlotGeneration();
    // The plot switch counts only during a plot; without a context the drawing is taken as not
    // plotting.
    return !(plotting && component->isPlotGeneration().value() == 0);
}

AcDbLayerTableRecord* vdstLabelOpenLayer(const VdRsLabelLayout* layout, AcGiWorldDraw* worldDraw, AcDbEntity* entity,
                                         AcDbEntity* labelled, const wchar_t* source)
{
    AcDbObjectId layerId = layout != nullptr ? layout->layer().value() : AcDbObjectId();
    // A null layer id is treated like layer "0". Without a labelled entity the layout's id is used
    // as it is.
    if (labelled != nullptr && (layerId.isNull() || layerId == vdstLayerZeroId(labelled->database())))
        layerId = labelled->layerId();
    // The layer is set before its record is opened, so traits and entity carry it even when null
    // is returned.
    worldDraw->subEntityTraits().setLayer(layerId);
    if (entity != nullptr)
        entity->setLayer(layerId, true);
    AcDbLayerTableRecord* layer = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(layer, layerId, AcDb::kForRead);
    if (es != Acad::eOk)
    {
        vdstAbortOnStatus(source, __LINE__, es);
        return nullptr;
    }
    if (layer->isOff() || layer->isFrozen())
    {
        // Closed here because a null answer leaves the caller nothing to close.
        layer->close();
        return nullptr;
    }
    return layer;
}
