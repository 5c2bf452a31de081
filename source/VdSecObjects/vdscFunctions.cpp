/*
 * Holds the module's process-wide switches and forwards the exported calls to the application
 * object, the style manager and the settings values. The switches live in plain integers here, so
 * they work whether or not the module is attached. Callbacks and the current section item live in
 * the application object instead, so they can be stored only while vdscModuleApp() returns one.
 * The text functions share one helper and differ only in the value kind they pass to it.
 */
#include "vdscFunctions.h"

#include "VdScObjectsApp.h"
#include "VdScStyleManager.h"
#include "VdSecObjectsModule.h"
#include "VdStValue.h"
#include "VdStValueDouble.h"
#include "vdstProductFunctions.h"

namespace vdscFunctions
{
// The module-wide switches: plain process-wide integers, all 1 at load (the skip flag 0).
int g_groupActive = 1;
int g_lineActive = 1;
int g_sectionActive = 1;
int g_sourceActive = 1;
int g_sectionByLineActive = 1;
int g_viewRefreshActive = 1;
int g_skipAlignment = 0;

// Stores the callback in the application object (nothing while the module is not attached).
template <class Func>
void install(Func VdScObjectsApp::*slot, Func func)
{
    // The slot is a pointer to a member, so one body serves every callback field. Func is deduced
    // from both arguments, so a callback of another type than its field does not compile. A later
    // call replaces the earlier callback, and a call made before the module is attached is dropped
    // without a report or a retry, so installing has to come after attaching.
    if (VdScObjectsApp* app = vdscModuleApp())
        app->*slot = func;
}

// The prompt text of the value with the working drawing's settings value of the kind.
CString promptText(VdSt::ValueType type, double value)
{
    // Looked up afresh at each call and not cached, so the text follows the settings value in
    // force at that moment.
    VdStValue* settings = vdstSettingsValue(type, nullptr, nullptr);
    // Two things can fail here: no settings value for the kind, or one that is not a double. Both
    // end in an empty string, so callers cannot tell them apart.
    const VdStValueDouble* number = settings != nullptr ? settings->asDouble() : nullptr;
    return number != nullptr ? number->valueToPrompt(value) : CString();
}
} // namespace vdscFunctions

// The setters of the switches keep the integer as given, without reducing it to 0 or 1: after a
// call with 2 the matching getter answers 2. They do not return the former value, so a caller that
// switches something off for a while must read the getter first and put that value back
// afterwards.
void vdscSetGroupRactorActive(int value)
{
    vdscFunctions::g_groupActive = value;
}

void vdscSetLineRactorActive(int value)
{
    vdscFunctions::g_lineActive = value;
}

void vdscSetSectionRactorActive(int value)
{
    vdscFunctions::g_sectionActive = value;
}

int vdscIsSectionRactorActive()
{
    return vdscFunctions::g_sectionActive;
}

void vdscSetSourceRactorActive(int value)
{
    vdscFunctions::g_sourceActive = value;
}

void vdscSetSectionByLineRactorActive(int value)
{
    vdscFunctions::g_sectionByLineActive = value;
}

int vdscIsGroupRactorActive()
{
    return vdscFunctions::g_groupActive;
}

int vdscIsLineRactorActive()
{
    return vdscFunctions::g_lineActive;
}

int vdscIsSourceRactorActive()
{
    return vdscFunctions::g_sourceActive;
}

int vdscIsSectionByLineRactorActive()
{
    return vdscFunctions::g_sectionByLineActive;
}

int vdscIsViewRefreshActive()
{
    return vdscFunctions::g_viewRefreshActive;
}

void vdscSetViewRefreshActive(int value)
{
    vdscFunctions::g_viewRefreshActive = value;
}

int vdscIsSkipAlignment()
{
    return vdscFunctions::g_skipAlignment;
}

void vdscSetSkipAlignment(int value)
{
    vdscFunctions::g_skipAlignment = value;
}

// From here on each setter only pairs a callback with its field through install, so the rules
// stated there hold for all of them.
void vdscSetSectionsRactorAppendFunc(VdScSectionsAppendFunc func)
{
    vdscFunctions::install(&VdScObjectsApp::sectionsAppendFunc, func);
}

void vdscSetSourceRactorAppendFunc(VdScObjectFunc func)
{
    vdscFunctions::install(&VdScObjectsApp::sourceAppendFunc, func);
}

void vdscSetSourceRactorModifiedFunc(VdScObjectFunc func)
{
    vdscFunctions::install(&VdScObjectsApp::sourceModifiedFunc, func);
}

void vdscSetSourceRactorErasedFunc(VdScObjectErasedFunc func)
{
    vdscFunctions::install(&VdScObjectsApp::sourceErasedFunc, func);
}

void vdscSetSectionRactorAppendFunc(VdScObjectFunc func)
{
    vdscFunctions::install(&VdScObjectsApp::sectionAppendFunc, func);
}

void vdscSetSectionRactorModifiedFunc(VdScObjectFunc func)
{
    vdscFunctions::install(&VdScObjectsApp::sectionModifiedFunc, func);
}

void vdscSetSectionRactorErasedFunc(VdScObjectErasedFunc func)
{
    vdscFunctions::install(&VdScObjectsApp::sectionErasedFunc, func);
}

void vdscSetGroupRactorModifiedFunc(VdScObjectFunc func)
{
    vdscFunctions::install(&VdScObjectsApp::groupModifiedFunc, func);
}

void vdscSetGroupRactorErasedFunc(VdScObjectErasedFunc func)
{
    vdscFunctions::install(&VdScObjectsApp::groupErasedFunc, func);
}

void vdscSetLineRactorModifiedFunc(VdScObjectFunc func)
{
    vdscFunctions::install(&VdScObjectsApp::lineModifiedFunc, func);
}

void vdscSetLineRactorErasedFunc(VdScObjectErasedFunc func)
{
    vdscFunctions::install(&VdScObjectsApp::lineErasedFunc, func);
}

void vdscSetReliefSurfaceElevationFunc(VdScReliefSurfaceElevationFunc func)
{
    vdscFunctions::install(&VdScObjectsApp::reliefSurfaceElevationFunc, func);
}

void vdscSetRedSectionBoundFunc(VdScRedSectionBoundFunc func)
{
    vdscFunctions::install(&VdScObjectsApp::redSectionBoundFunc, func);
}

void vdscSetSectionViewGetGeologySectionBorderFunc(VdScGeologySectionBorderFunc func)
{
    vdscFunctions::install(&VdScObjectsApp::geologySectionBorderFunc, func);
}

// Null while the module is not attached, so the result needs a check before use.
VdScStyleManager* vdscStyleManager()
{
    VdScObjectsApp* app = vdscModuleApp();
    return app != nullptr ? app->styleManager() : nullptr;
}

// The root lookups call static functions of the style manager and take the database as an
// argument, so unlike vdscStyleManager they do not need the application object.
AcDbObjectId vdscStylesRoot(VdSc::StyleType type, AcDbDatabase* db)
{
    return VdScStyleManager::styleRoot(type, db);
}

AcDbObjectId vdscLineStylesRoot(AcDbDatabase* db)
{
    return VdScStyleManager::lineRoot(db);
}

AcDbObjectId vdscSectionStylesRoot(AcDbDatabase* db)
{
    return VdScStyleManager::sectionRoot(db);
}

AcDbObjectId vdscViewStylesRoot(AcDbDatabase* db)
{
    return VdScStyleManager::viewRoot(db);
}

// Makes the same lookup as promptText but hands out the pointer itself, which can be null;
// promptText tests for that, and callers here have to do so too.
VdStValue* vdscSettingsValue(VdSt::ValueType type)
{
    return vdstSettingsValue(type, nullptr, nullptr);
}

CString vdscDoubleToString(double value)
{
    return vdscFunctions::promptText(VdSt::kValueDouble, value);
}

CString vdscDistanceToString(double value)
{
    return vdscFunctions::promptText(VdSt::kValueDistance, value);
}

CString vdscCoordinateToString(double value)
{
    return vdscFunctions::promptText(VdSt::kValueCoordinate, value);
}

CString vdscElevationToString(double value)
{
    return vdscFunctions::promptText(VdSt::kValueElevation, value);
}

CString vdscAngleToString(double value)
{
    return vdscFunctions::promptText(VdSt::kValueAngle, value);
}

CString vdscDirectionToString(double value)
{
    return vdscFunctions::promptText(VdSt::kValueDirection, value);
}

CString vdscAreaToString(double value)
{
    return vdscFunctions::promptText(VdSt::kValueArea, value);
}

CString vdscVolumeToString(double value)
{
    return vdscFunctions::promptText(VdSt::kValueVolume, value);
}

CString vdscGradeToString(double value)
{
    return vdscFunctions::promptText(VdSt::kValueGrade, value);
}

CString vdscPaperToString(double value)
{
    return vdscFunctions::promptText(VdSt::kValuePaper, value);
}

// An empty string means either that no text is stored or that the module is not attached.
CString vdscCurrentSectionItem()
{
    const VdScObjectsApp* app = vdscModuleApp();
    return app != nullptr ? app->currentSectionItem : CString();
}

// Without the application object the text is dropped, and a later vdscCurrentSectionItem does not
// return it even once the module is attached.
void vdscSetCurrentSectionItem(const CString& text)
{
    if (VdScObjectsApp* app = vdscModuleApp())
        app->currentSectionItem = text;
}
