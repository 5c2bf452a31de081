#pragma once
// A drawable rendered through the host's graphics system into an image, as the picture tests
// show a view or an entity to a reviewer: an offscreen device of the given size in pixels, one
// view looking down on the plan at the target with a window of the given width and height in
// drawing units, and one model holding the drawable; all three are made for this picture and
// destroyed after it. The test program's Qt application must exist first (each program makes
// its own).

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGiDrawable.h"
#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"

#include <QImage>

namespace vdtest
{
inline QImage drawablePicture(AcGiDrawable& drawable, const AcGePoint3d& target, double width, double height,
                              int pixelsWide, int pixelsHigh)
{
    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = manager->createAutoCADOffScreenDevice();
    device->onSize(pixelsWide, pixelsHigh);
    AcGsView* view = manager->getGSClassFactory()->createView();
    AcGsModel* model = manager->createAutoCADModel();
    device->add(view);
    view->add(&drawable, model);
    view->setView(target + AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, width, height);
    device->update();
    const QImage image = device->image();
    view->eraseAll();
    manager->getGSClassFactory()->deleteView(view);
    manager->destroyAutoCADModel(model);
    manager->destroyAutoCADDevice(device);
    return image;
}
} // namespace vdtest
