/*
 * Plain functions over the state held by the module's application object, together with helpers
 * for a drawing preview, wipeouts and MText. When there is no application object the getters
 * answer a neutral value and the setters do nothing, so callers need no check of their own, except
 * for the settings pointer, which can be null. The precision functions read and write the database
 * instead, taking the working one when given null.
 */
#include "vdobFunctions.h"

#include "VdBsDataManager.h"
#include "VdGiWorldDraw.h"
#include "VdObObjectsApp.h"
#include "VdObSettingsDrawing.h"
#include "VdObjectsModule.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbMText.h"
#include "db/AcDbText.h"
#include "db/AcDbWipeout.h"
#include "db/resbuf.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGiTextStyle.h"
#include "gi/AcGiWorldGeometry.h"
#include "mfc/CPtrArray.h"
#include "rx/AcRxDynamicLinker.h"
#include "win/WinFiles.h"
#include "win/WinModule.h"

#include <string>

namespace vdobFunctions
{
// The host's block application and its preview function.
constexpr const wchar_t* kBlockModule = L"acblock.arx";
constexpr const char* kPreviewFunction = "acdbMakeDrawingPreview";
using MakePreview = Acad::ErrorStatus (*)(AcDbDatabase* db, const void* options);

// LUPREC of a new drawing, answered when there is no database to read.
constexpr short kDefaultPrecision = 4;

// Can still answer null when there is no working database, so callers test the result.
AcDbDatabase* orWorking(AcDbDatabase* db)
{
    return db != nullptr ? db : acdbHostApplicationServices()->workingDatabase();
}

// The preview isolines when the module is not loaded: callers still get an array to use.
CPtrArray& detachedIsolines()
{
    // One array for all callers, created on the first call and kept afterwards. Nothing here moves
    // its entries to the application's array if the application object appears later.
    static CPtrArray isolines;
    return isolines;
}
} // namespace vdobFunctions

extern "C" VD_OBJECTS_API CPtrArray* vdobGetPreviewIsolinesArray()
{
    VdObObjectsApp* app = vdobModuleApp();
    return app != nullptr ? &app->previewIsolines() : &vdobFunctions::detachedIsolines();
}

VD_OBJECTS_API AcCmColor vdobGetPreviewIsolinesColor()
{
    const VdObObjectsApp* app = vdobModuleApp();
    return app != nullptr ? app->previewIsolinesColor() : AcCmColor();
}

extern "C" VD_OBJECTS_API void vdobSetPreviewIsolinesColor(const AcCmColor& color)
{
    if (VdObObjectsApp* app = vdobModuleApp())
        app->setPreviewIsolinesColor(color);
}

extern "C" VD_OBJECTS_API short vdobGetPrecision(AcDbDatabase* db)
{
    db = vdobFunctions::orWorking(db);
    return db != nullptr ? db->luprec() : vdobFunctions::kDefaultPrecision;
}

extern "C" VD_OBJECTS_API void vdobSetPrecision(short precision, AcDbDatabase* db)
{
    db = vdobFunctions::orWorking(db);
    // An equal value is not written again, which spares the database a needless change.
    if (db == nullptr || db->luprec() == precision)
        return;
    db->setLuprec(precision);
}

extern "C" VD_OBJECTS_API VdObSettingsDrawing* vdobSettingsDrawing(AcDbDatabase* db)
{
    const VdObObjectsApp* app = vdobModuleApp();
    if (app == nullptr || app->settingsManager() == nullptr)
        return nullptr;
    return app->settingsManager()->docData(db);
}

extern "C" VD_OBJECTS_API double vdobGetOutputScale(AcDbDatabase* db)
{
    const VdObSettingsDrawing* settings = vdobSettingsDrawing(db);
    // A scale of 1.0 leaves sizes unchanged in both scaling functions below.
    return settings != nullptr ? settings->outputScale() : 1.0;
}

extern "C" VD_OBJECTS_API void vdobSetOutputScale(double scale, AcDbDatabase* db)
{
    if (VdObSettingsDrawing* settings = vdobSettingsDrawing(db))
        settings->setOutputScale(scale);
}

extern "C" VD_OBJECTS_API double vdobOutputScaleSize(double size, double scale)
{
    // The inverse of vdobInputScaleSize: size 2.5 at scale 4 gives 10, and 10 at scale 4 gives 2.5
    // back.
    return size * scale;
}

extern "C" VD_OBJECTS_API double vdobInputScaleSize(double size, double scale)
{
    // The scale must not be 0 here.
    return size / scale;
}

extern "C" VD_OBJECTS_API int vdobIsEraseEnabled()
{
    const VdObObjectsApp* app = vdobModuleApp();
    return app != nullptr ? app->isEraseEnabled() : 0;
}

extern "C" VD_OBJECTS_API void vdobSetEraseEnabled(int enabled)
{
    if (VdObObjectsApp* app = vdobModuleApp())
        app->setEraseEnabled(enabled);
}

extern "C" VD_OBJECTS_API bool vdobMakeDrawingThumbnail(AcDbDatabase* db)
{
    // Only the host's own module folder is trusted: the module is named by its full path, so
    // no search path or working folder can put another file in its place.
    std::wstring path = vdhost::moduleFolder();
    if (path.empty())
        return false;
    if (path.back() != L'/')
        path += L'/';
    path += vdobFunctions::kBlockModule;
    // The load has to succeed before the handle lookup below, which only finds modules already in
    // the process.
    if (!PathFileExistsW(path.c_str()) || !acrxLoadModule(path.c_str(), false))
        return false;
    // This lookup adds no reference to the module, so there is nothing to release on any of the
    // returns.
    HMODULE module = GetModuleHandleW(path.c_str());
    if (module == nullptr)
        return false;
    // The function is found by name at run time, so no compiler or linker checks that MakePreview
    // matches its real signature.
    const auto makePreview =
        reinterpret_cast<vdobFunctions::MakePreview>(GetProcAddress(module, vdobFunctions::kPreviewFunction));
    if (makePreview == nullptr)
        return false;
    // The database is passed on as given; a null is not replaced by the working database as in the
    // precision functions.
    return makePreview(db, nullptr) == Acad::eOk;
}

// Takes the points by value, because the outline is closed and then fitted in place without
// touching the caller's array.
VD_OBJECTS_API AcDbWipeout* vdobCreateWipeout(AcGePoint2dArray points)
{
    // Four distinct corners become five points, while an outline already closed stays as it is.
    // The empty test comes first because first() and last() need an element.
    if (!points.isEmpty() && points.first() != points.last())
        points.append(points.first());
    AcGePoint2d minPoint;
    double scale = 0.0;
    // An outline that cannot be fitted (no extent) or that the boundary refuses (fewer than
    // three points) gives no wipeout.
    if (AcDbWipeout::fitPointsToImage(points, minPoint, scale, Adesk::kTrue) != Acad::eOk)
        return nullptr;
    auto* wipeout = new AcDbWipeout;
    if (wipeout->setClipBoundary(AcDbRasterImage::kPoly, points) != Acad::eOk)
    {
        delete wipeout;
        return nullptr;
    }
    // Places the fitted image at height 0 with the same scale on both axes: minimum point (2,3)
    // and scale 10 cover the square from (2,3) to (12,13).
    wipeout->setOrientation(AcGePoint3d(minPoint.x, minPoint.y, 0.0), AcGeVector3d::kXAxis * scale,
                            AcGeVector3d::kYAxis * scale);
    return wipeout;
}

extern "C" VD_OBJECTS_API void vdobDrawMText(AcGiWorldDraw* worldDraw, AcDbMText* mtext)
{
    if (worldDraw == nullptr || mtext == nullptr)
        return;
    // The recording context takes the MText whole (a subclass of it does not count).
    if (worldDraw->isA() == VdGiWorldDraw::desc())
    {
        worldDraw->geometry().draw(mtext);
        return;
    }
    AcDbVoidPtrArray fragments;
    // The fragments belong to this function. If the explode fails, the loop below draws nothing
    // and only deletes what the array may hold.
    const bool exploded = mtext->explode(fragments) == Acad::eOk;
    const AcGeVector3d direction = mtext->direction();
    for (int i = 0; i < fragments.length(); ++i)
    {
        auto* entity = static_cast<AcDbEntity*>(fragments[i]);
        const AcDbText* text = exploded ? AcDbText::cast(entity) : nullptr;
        AcGiTextStyle style;
        // Fragments that are not text, or whose text style cannot be read, are skipped without
        // drawing.
        if (text != nullptr && fromAcDbTextStyle(style, text->textStyle()) == Acad::eOk)
        {
            // The fragment's own height is used, since formatting inside the MText can differ from
            // the style's size.
            style.setTextSize(text->height());
            ACHAR* typeface = nullptr;
            bool bold = false;
            bool italic = false;
            int charset = 0;
            int pitchAndFamily = 0;
            // The typeface string is allocated for the caller and is released below whether or not
            // the font could be set.
            style.font(typeface, bold, italic, charset, pitchAndFamily);
            // The charset read above is not passed on, 1 goes in its place; the other font values
            // are kept. The length of -1 draws the string up to its terminator.
            if (style.setFont(typeface, bold, italic, 1, pitchAndFamily) == Acad::eOk)
                worldDraw->geometry().text(text->position(), text->normal(), direction, text->textStringConst(), -1,
                                           false, style);
            acutDelString(typeface);
        }
        delete entity;
    }
}
