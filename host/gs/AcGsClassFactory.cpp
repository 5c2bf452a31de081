/*
 * Thin wrappers round new and delete: the caller owns what it creates and returns it through the
 * matching delete method, where null does nothing.
 */
#include "gs/AcGsClassFactory.h"

#include "gs/AcGsView.h"

AcGsView* AcGsClassFactory::createView(const AcGsClientViewInfo* clientInfo, bool layerVisibilityPerView)
{
    return new AcGsView(clientInfo, layerVisibilityPerView);
}

AcGsModel* AcGsClassFactory::createModel(AcGsModel::RenderType type)
{
    return new AcGsModel(type);
}

void AcGsClassFactory::deleteView(AcGsView* view)
{
    delete view;
}

void AcGsClassFactory::deleteModel(AcGsModel* model)
{
    delete model;
}
