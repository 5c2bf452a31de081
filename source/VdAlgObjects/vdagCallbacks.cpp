/*
 * Passes callbacks from higher modules on to the application object that vdagModuleApp returns,
 * and keeps no state of its own. The switch and the two appends go through methods of that object,
 * while the other setters overwrite a single slot, so the last function installed wins.
 * vdagRiseEvent works the other way: it calls the function that vdagSetRiseEventFunc stored, and a
 * message raised before then is dropped.
 */
#include "vdagCallbacks.h"

#include "VdAgObjectsApp.h"
#include "VdAlgObjectsModule.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"

// Without the application object (module not attached) the setters have nowhere to store and
// do nothing.

void vdagSetAlignmentRactorActive(int active)
{
    if (VdAgObjectsApp* app = vdagModuleApp())
        app->setReactorActive(active);
}

void vdagAppendAlignmentRactorModifiedFunc(VdAgAlignmentModifiedFunc func)
{
    VdAgObjectsApp* app = vdagModuleApp();
    // Null is dropped here rather than clearing anything, which keeps null entries out of a list
    // whose functions are called untested.
    if (app != nullptr && func != nullptr)
        app->appendModifiedFunc(func);
}

void vdagAppendAlignmentRactorErasedFunc(VdAgAlignmentErasedFunc func)
{
    VdAgObjectsApp* app = vdagModuleApp();
    if (app != nullptr && func != nullptr)
        app->appendErasedFunc(func);
}

void vdagSetAlignmentGetProfileDataAtStationFunc(VdAgProfileDataAtStationFunc func)
{
    if (VdAgObjectsApp* app = vdagModuleApp())
        app->profileDataAtStationFunc = func;
}

void vdagSetAlignmentGetProfileSegmentAtStationFunc(VdAgProfileSegmentAtStationFunc func)
{
    if (VdAgObjectsApp* app = vdagModuleApp())
        app->profileSegmentAtStationFunc = func;
}

void vdagSetAlignmentGetProfileDataVGPFunc(VdAgProfileStationsFunc func)
{
    if (VdAgObjectsApp* app = vdagModuleApp())
        app->profileDataVGPFunc = func;
}

// Takes the same function type as the VGP setter above, so the compiler does not catch the two
// being swapped.
void vdagSetAlignmentGetProfileDataExtremumFunc(VdAgProfileStationsFunc func)
{
    if (VdAgObjectsApp* app = vdagModuleApp())
        app->profileDataExtremumFunc = func;
}

void vdagSetAlignmentGetProfileDataPVIFunc(VdAgProfileDataPVIFunc func)
{
    if (VdAgObjectsApp* app = vdagModuleApp())
        app->profileDataPVIFunc = func;
}

void vdagSetAlignmentGetProfileErrorDataFunc(VdAgProfileErrorDataFunc func)
{
    if (VdAgObjectsApp* app = vdagModuleApp())
        app->profileErrorDataFunc = func;
}

void vdagSetAlignmentGetBorderErrorDataFunc(VdAgBorderErrorDataFunc func)
{
    if (VdAgObjectsApp* app = vdagModuleApp())
        app->borderErrorDataFunc = func;
}

void vdagSetAlignmentSubEraseFunc(VdAgSubEraseFunc func)
{
    if (VdAgObjectsApp* app = vdagModuleApp())
        app->subEraseFunc = func;
}

void vdagSetRiseEventFunc(VdAgRiseEventFunc func)
{
    if (VdAgObjectsApp* app = vdagModuleApp())
        app->riseEventFunc = func;
}

void vdagRiseEvent(VdSt::EventType type, const CString& title, const CString& message, const CString& secondMessage,
                   const AcGePoint2d* place)
{
    VdAgObjectsApp* app = vdagModuleApp();
    if (app == nullptr || app->riseEventFunc == nullptr)
        return;
    // The sink takes a non-const pointer, so it gets a local copy and cannot change the caller's
    // point. The copy ends with this call, so a sink must not keep the pointer.
    AcGePoint2d at = place != nullptr ? *place : AcGePoint2d();
    // A null place stays null instead of turning into the default point, and the object id is
    // always a default-constructed one.
    app->riseEventFunc(type, title, message, secondMessage, place != nullptr ? &at : nullptr, AcDbObjectId());
}
