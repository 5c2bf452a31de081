/*
 * Renders chosen model-space entities to a PNG and reports the result, for this demo step and the
 * other steps that have views. The entities are picked by runtime class name, so the host needs no
 * headers of the modules that define them. A step must have put its views in the drawing before
 * the picture is asked for.
 */
#include "app/vdhostProfileView.h"
#include "app/vdhostVerbs.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "gs/GsPictureWriter.h"
#include "rx/AcRxClass.h"
#include "rx/AcadErrorStatus.h"
#include "rx/acrxRegistry.h"
#include "win/WinString.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace vdhost
{
namespace
{
using DemoProfileViewFunction = Acad::ErrorStatus (*)(AcDbDatabase* db);

// Whether the entity is of the class named or of one derived from it.
bool isOf(const AcDbEntity* entity, const wchar_t* className)
{
    // The class is looked up on each call; a name that is not registered, as when its module is
    // absent, matches nothing.
    const AcRxClass* cls = rxFindClass(className);
    return cls != nullptr && entity->isA()->isDerivedFrom(cls);
}
} // namespace

Acad::ErrorStatus writeViewPicture(AcDbDatabase& db, const std::string& file, const wchar_t* viewClass,
                                   const std::vector<const wchar_t*>& partClasses, double& lowestTextPixels)
{
    AcDbBlockTableRecord* model = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(model, db.modelSpaceId(), AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    // The ids are taken first so that model space can be closed before its entities are opened one
    // by one.
    const std::vector<AcDbObjectId> ids = model->entityIds();
    model->close();
    std::vector<AcDbObjectId> pictured;
    bool views = false;
    for (const AcDbObjectId& id : ids)
    {
        AcDbEntity* entity = nullptr;
        // An entity that does not open is left out and does not fail the picture.
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
            continue;
        const bool view = isOf(entity, viewClass);
        bool part = false;
        for (const wchar_t* name : partClasses)
            part = part || isOf(entity, name);
        if (view || part)
            pictured.push_back(id);
        // Only the view class counts here: parts without a view still end in eNotApplicable, and
        // no file is written.
        views = views || view;
        entity->close();
    }
    if (!views)
        return Acad::eNotApplicable;
    GsPictureWriter writer(db);
    es = writer.write(pictured, file);
    // Text height times the picture's scale gives pixels: a height of 2.5 at scale 8 gives 20. On
    // failure the caller's value stays untouched.
    if (es == Acad::eOk)
        lowestTextPixels = writer.lowestText() * writer.scale();
    return es;
}

bool writeDemoViewPicture(AcDbDatabase& drawing, const std::string& folder, const char* name, const wchar_t* viewClass,
                          const std::vector<const wchar_t*>& partClasses, const char* what)
{
    const std::string png = (std::filesystem::path(folder) / name).string();
    double lowestText = 0.0;
    if (const Acad::ErrorStatus es = writeViewPicture(drawing, png, viewClass, partClasses, lowestText);
        es != Acad::eOk)
    {
        // outputFailure also notes a full disk, after which demoMayWrite stops the later steps.
        // exitCode is left to the caller.
        std::fprintf(stderr, "vdhost: cannot write %s: %s\n", png.c_str(), outputFailure(png, es).c_str());
        return false;
    }
    std::printf("vdhost: wrote %s (%s %.1f pixels high)\n", png.c_str(), what, lowestText);
    return true;
}

void addDemoProfileView(AcDbDatabase& drawing, const std::string& folder, int& exitCode)
{
    const auto addView =
        moduleExport<DemoProfileViewFunction>(L"VdPrfObjects10.dbx", "vdpfAddDemoProfileView");
    // This export takes the drawing alone, so it goes through runDemoCall directly, not
    // runDemoStep, which also passes the folder. The step name must match its kDemoNeeds entry, or
    // a failed profile would not skip it.
    if (addView == nullptr ||
        !runDemoCall("vdpfAddDemoProfileView", "place the road's profile view", [&] { return addView(&drawing); },
                     exitCode))
        return;
    if (!writeDemoViewPicture(drawing, folder, "demo-profile.png", L"VdDbProfileView", {L"VdDbProfile"},
                              "the road's profile view, its smallest text"))
        exitCode = 1;
}
} // namespace vdhost
