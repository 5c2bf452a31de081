#include "app/vdhostProfileView.h"
#include "app/vdhostVerbs.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbExtents.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "gs/AcGsClassFactory.h"
#include "gs/AcGsDevice.h"
#include "gs/AcGsManager.h"
#include "gs/AcGsModel.h"
#include "gs/AcGsView.h"
#include "rx/AcadErrorStatus.h"
#include "win/WinString.h"

#include <QImage>
#include <QString>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace vdhost
{
namespace
{
using DemoProfileViewFunction = Acad::ErrorStatus (*)(AcDbDatabase* db);

// The picture's width in pixels; the height follows the extents' proportions.
constexpr int kPictureWidth = 2400;
constexpr int kPictureMaxHeight = 2400;

// Model space drawn by the software device about the extents of its profile views, saved as a
// PNG through a temporary file. Answers eOk, eNotApplicable when there is no profile view.
Acad::ErrorStatus writeProfileViewPicture(AcDbDatabase& db, const std::string& file)
{
    AcDbBlockTableRecord* model = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    const std::vector<AcDbObjectId> ids = model->entityIds();
    model->close();

    std::vector<AcDbEntity*> entities;
    AcDbExtents views;
    bool found = false;
    for (const AcDbObjectId& id : ids)
    {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
            continue;
        entities.push_back(entity);
        // A view's geometric extents are its frame alone; the picture takes in what the view
        // draws, its bands and titles included.
        if (std::wstring(entity->isA()->name()) == L"VdDbProfileView")
        {
            GiDisplayList list;
            GiDisplayContext context(list);
            context.setDatabase(&db);
            context.draw(entity);
            AcGePoint3d low, high;
            if (list.extents(low, high))
            {
                views.addPoint(low);
                views.addPoint(high);
                found = true;
            }
        }
    }
    if (found)
    {
        // A margin of a twentieth about what the views draw.
        const AcGeVector3d size = views.maxPoint() - views.minPoint();
        const AcGeVector3d margin(size.x / 20.0, size.y / 20.0 + size.x / 100.0, 0.0);
        const AcGePoint3d low = views.minPoint() - margin;
        const AcGePoint3d high = views.maxPoint() + margin;
        const double aspect = (high.y - low.y) / std::max(high.x - low.x, 1e-9);
        const int height =
            std::clamp(static_cast<int>(std::lround(kPictureWidth * aspect)), 100, kPictureMaxHeight);

        AcGsManager* manager = acgsGetGsManager();
        AcGsDevice* device = manager->createAutoCADOffScreenDevice();
        device->onSize(kPictureWidth, height);
        AcGsView* view = manager->getGSClassFactory()->createView();
        AcGsModel* gsModel = manager->createAutoCADModel();
        device->add(view);
        for (AcDbEntity* entity : entities)
            view->add(entity, gsModel);
        view->zoomExtents(low, high);
        device->update();
        const QImage image = device->image();
        view->eraseAll();
        manager->getGSClassFactory()->deleteView(view);
        manager->destroyAutoCADModel(gsModel);
        manager->destroyAutoCADDevice(device);

        // Written beside the target and renamed over it, so a failed write leaves no half file.
        const std::filesystem::path target(file);
        std::filesystem::path temporary = target;
        temporary += ".part";
        es = image.save(QString::fromStdString(temporary.string()), "PNG") ? Acad::eOk : Acad::eFileAccessErr;
        std::error_code error;
        if (es == Acad::eOk)
            std::filesystem::rename(temporary, target, error);
        if (es != Acad::eOk || error)
        {
            std::filesystem::remove(temporary, error);
            es = Acad::eFileAccessErr;
        }
    }
    for (AcDbEntity* entity : entities)
        entity->close();
    return found ? es : Acad::eNotApplicable;
}
} // namespace

void addDemoProfileView(AcDbDatabase& drawing, const std::string& folder, int& exitCode)
{
    const auto addView =
        moduleExport<DemoProfileViewFunction>(L"VdPrfObjects10.dbx", "vdpfAddDemoProfileView");
    if (addView == nullptr)
        return;
    if (const Acad::ErrorStatus es = addView(&drawing); es != Acad::eOk)
    {
        std::fprintf(stderr, "vdhost: cannot place the road's profile view: %s\n",
                     wideToUtf8(acadErrorStatusText(es)).c_str());
        exitCode = 1;
        return;
    }
    const std::string png = (std::filesystem::path(folder) / "demo-profile.png").string();
    if (const Acad::ErrorStatus es = writeProfileViewPicture(drawing, png); es != Acad::eOk)
    {
        std::fprintf(stderr, "vdhost: cannot write %s: %s\n", png.c_str(),
                     wideToUtf8(acadErrorStatusText(es)).c_str());
        exitCode = 1;
        return;
    }
    std::printf("vdhost: wrote %s (the road's profile view)\n", png.c_str());
}
} // namespace vdhost
