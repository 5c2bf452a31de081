#pragma once
// The host's graphics system: one manager per process, from acgsGetGsManager. It makes the
// devices (bound to a widget, or offscreen) and the host model, in which the drawables of
// databases are shown; the class factory makes views and other models.

#include "gs/AcGsClassFactory.h"

class AcGsDevice;
class AcGsModel;
class AcGsView;
class QWidget;

class AcGsManager
{
public:
    // A device that paints on the widget (its size the widget's); null for a null widget.
    AcGsDevice* createAutoCADDevice(QWidget* widget);
    // A device that keeps its picture as an image (AcGsDevice::image), 0 x 0 until onSize.
    AcGsDevice* createAutoCADOffScreenDevice();
    // Deleting a device takes its views off it.
    void destroyAutoCADDevice(AcGsDevice* device);
    AcGsModel* createAutoCADModel();
    void destroyAutoCADModel(AcGsModel* model);
    AcGsClassFactory* getGSClassFactory() { return &m_factory; }

private:
    AcGsClassFactory m_factory;
};

// The process's manager; every view belongs to it, so the view given does not change the
// answer.
AcGsManager* acgsGetGsManager(AcGsView* view = nullptr);
