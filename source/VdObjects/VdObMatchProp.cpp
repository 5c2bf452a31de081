/*
 * Carries out a property match in two stages: the survey-point settings go across through getter
 * and setter pairs, then the general entity properties follow, with colour, layer, linetype and
 * scale each behind a flag bit. The object holds no state of its own, so one instance can serve
 * any number of calls. Nothing here opens or closes an entity, so the caller must have the source
 * open for read and the target for write.
 */
#include "VdObMatchProp.h"

#include "VdDbPoint.h"

void VdObMatchProp::copyProperties(AcDbEntity* source, AcDbEntity* target, unsigned int matchFlags) const
{
    if (source == nullptr || target == nullptr)
        return;
    const VdDbPoint* from = VdDbPoint::cast(source);
    VdDbPoint* to = VdDbPoint::cast(target);
    // A cast gives null for another kind of entity, and the general properties below are then
    // still copied.
    if (from != nullptr && to != nullptr)
    {
        to->SetMarkerType(from->GetMarkerType());
        to->SetMarkerCircle(from->GetMarkerCircle());
        to->SetMarkerSquare(from->GetMarkerSquare());
        to->SetMarkerFill(from->GetMarkerFill());
        to->SetMarkerSize(from->GetMarkerSize());
        to->SetMarkerAngleByDesc(from->GetMarkerAngleByDesc());
        to->SetMarkerViewFlag(from->GetMarkerViewFlag());
        to->SetMarkerSizeFlag(from->GetMarkerSizeFlag());
        to->SetDescColorNumber(from->GetDescColorNumber());
        to->SetDescColorElevation(from->GetDescColorElevation());
        to->SetDescColorText(from->GetDescColorText());
        to->SetDescHeight(from->GetDescHeight());
        to->SetDescStyle(from->GetDescStyle());
        to->SetDescTextRotate(from->GetDescTextRotate());
        to->SetDescVisibleNumber(from->GetDescVisibleNumber());
        to->SetDescVisibleElevation(from->GetDescVisibleElevation());
        to->SetDescVisibleText(from->GetDescVisibleText());
    }
    if ((matchFlags & kColorFlag) != 0)
        target->setColorIndex(source->colorIndex());
    if ((matchFlags & kLayerFlag) != 0)
        target->setLayer(source->layerId());
    if ((matchFlags & kLtypeFlag) != 0)
        target->setLinetype(source->linetypeId());
    if ((matchFlags & kLtscaleFlag) != 0)
        target->setLinetypeScale(source->linetypeScale());
    target->setVisibility(source->visibility());
}
