#pragma once
// Shared pieces of the graphics-system tests: the Qt application the widget tests need, a
// drawable whose drawing the test gives, and an offscreen device with one view and a model
// that tidy up after themselves.

#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"

#include "db/AcDbObjectId.h"
#include "gi/AcGiDrawable.h"
#include "gi/AcGiDrawableTraits.h"
#include "gi/AcGiWorldDraw.h"

#include <QApplication>
#include <QColor>
#include <QImage>

#include <cstdlib>
#include <functional>

// Offscreen even when the test program runs outside CTest.
inline QApplication& gsTestApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "test_host_gs";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return application;
}

class GsTestDrawable : public AcGiDrawable
{
public:
    std::function<void(AcGiWorldDraw*)> onWorldDraw;
    std::function<void(AcGiViewportDraw*)> onViewportDraw;
    Adesk::UInt16 colorIndex = 7;
    int worldDraws = 0;

    Adesk::Boolean isPersistent() const override { return false; }
    AcDbObjectId id() const override { return AcDbObjectId(); }

protected:
    Adesk::UInt32 subSetAttributes(AcGiDrawableTraits* traits) override
    {
        if (traits != nullptr)
            traits->setColor(colorIndex);
        return 0;
    }
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override
    {
        ++worldDraws;
        if (onWorldDraw)
            onWorldDraw(worldDraw);
        return !onViewportDraw;
    }
    void subViewportDraw(AcGiViewportDraw* viewportDraw) override
    {
        if (onViewportDraw)
            onViewportDraw(viewportDraw);
    }
};

// An offscreen device of the size, one view filling it (plan view of target, the field
// given) and a main model.
struct GsTestScene
{
    AcGsManager* manager = acgsGetGsManager();
    AcGsDevice* device = nullptr;
    AcGsView* view = nullptr;
    AcGsModel* model = nullptr;

    GsTestScene(int width, int height, const AcGePoint3d& target, double fieldWidth, double fieldHeight)
    {
        device = manager->createAutoCADOffScreenDevice();
        device->onSize(width, height);
        view = manager->getGSClassFactory()->createView();
        model = manager->createAutoCADModel();
        device->add(view);
        view->setView(target + AcGeVector3d::kZAxis, target, AcGeVector3d::kYAxis, fieldWidth, fieldHeight);
    }
    ~GsTestScene()
    {
        manager->getGSClassFactory()->deleteView(view);
        manager->destroyAutoCADModel(model);
        manager->destroyAutoCADDevice(device);
    }
    GsTestScene(const GsTestScene&) = delete;
    GsTestScene& operator=(const GsTestScene&) = delete;

    QImage picture()
    {
        device->update();
        return device->image();
    }
};

// Colours compared within a few steps of each channel (antialiased edges aside, fills and
// thick lines show their own colour).
inline bool nearColor(QRgb actual, QRgb expected)
{
    constexpr int kTolerance = 6;
    return std::abs(qRed(actual) - qRed(expected)) <= kTolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= kTolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= kTolerance;
}
