/*
 * Makes devices and models with new and hands them out as bare pointers that the caller gives back
 * to the matching destroy method.
 */
#include "gs/AcGsManager.h"

#include "gs/AcGsDevice.h"
#include "gs/AcGsModel.h"

AcGsDevice* AcGsManager::createAutoCADDevice(QWidget* widget)
{
    if (widget == nullptr)
        return nullptr;
    return new AcGsDevice(widget);
}

AcGsDevice* AcGsManager::createAutoCADOffScreenDevice()
{
    return new AcGsDevice(nullptr);
}

void AcGsManager::destroyAutoCADDevice(AcGsDevice* device)
{
    delete device;
}

AcGsModel* AcGsManager::createAutoCADModel()
{
    return new AcGsModel(AcGsModel::kMain);
}

void AcGsManager::destroyAutoCADModel(AcGsModel* model)
{
    delete model;
}

AcGsManager* acgsGetGsManager(AcGsView*)
{
    // Built on the first call and shared by later ones.
    static AcGsManager manager;
    return &manager;
}
