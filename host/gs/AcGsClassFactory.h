#pragma once
// Makes and deletes the views and models of the host's graphics system.

#include "gs/AcGs.h"
#include "gs/AcGsModel.h"

class AcGsView;

class AcGsClassFactory
{
public:
    // A new view on no device. clientInfo (may be null) gives the ids the view tells the
    // drawables it draws; with layerVisibilityPerView the view can hide layers of its own
    // (AcGsView::freezeLayer).
    AcGsView* createView(const AcGsClientViewInfo* clientInfo = nullptr, bool layerVisibilityPerView = false);
    AcGsModel* createModel(AcGsModel::RenderType type);
    // Deleting takes the view off its device and the drawables off the views.
    void deleteView(AcGsView* view);
    void deleteModel(AcGsModel* model);
};
