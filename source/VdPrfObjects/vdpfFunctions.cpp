/*
 * Gives outside callers plain functions over the module's style manager, the settings' value
 * objects and the profile views. The value texts and their parsers, integers apart, pass through
 * one pair of helpers that look up the settings object on every call, so a changed setting shows
 * in the next text. The style and callback functions go through the application object and do
 * nothing, or answer null, while there is none. The coordinate conversions open the view by id and
 * let the smart pointer close it on return. Two file-level switches hold the reactor's state for
 * the whole module.
 */
#include "vdpfFunctions.h"

#include "VdDbProfileView.h"
#include "VdPfObjectsApp.h"
#include "VdPrfObjectsModule.h"
#include "VdStValue.h"
#include "VdStValueDouble.h"
#include "vdstNumberText.h"
#include "vdstProductFunctions.h"

#include "db/AcDbObjectPointer.h"

namespace vdpfFunctions
{
// Plain values, not counters: after two nested calls that set 0, a single call that sets 1 turns
// the switch on again. Code that may run inside another switched-off stretch should read the old
// value first and put that back.
int profileReactorActive = 1;
int viewReactorActive = 1;

// Borrowed from the settings, so callers must not delete it. Null covers two cases: no settings
// value for the type, and a value that asDouble does not give as a double.
const VdStValueDouble* measuredValue(VdSt::ValueType type)
{
    const VdStValue* settingsValue = vdstSettingsValue(type, nullptr, nullptr);
    return settingsValue != nullptr ? settingsValue->asDouble() : nullptr;
}

CString measuredText(VdSt::ValueType type, double value, int prompt)
{
    const VdStValueDouble* measured = measuredValue(type);
    if (measured == nullptr)
        return CString();
    return prompt != 0 ? measured->valueToPrompt(value) : measured->valueString(value);
}

// With no settings value the result is 0 and the caller's variable keeps what it held, so test the
// result before using the variable.
int parseMeasured(VdSt::ValueType type, const CString& text, double& value)
{
    const VdStValueDouble* measured = measuredValue(type);
    return measured != nullptr ? measured->promptToValue(text, value) : 0;
}
} // namespace vdpfFunctions

VdPfStyleManager* vdpfStyleManager()
{
    VdPfObjectsApp* app = vdpfModuleApp();
    return app != nullptr ? app->styleManager() : nullptr;
}

// A null id can mean that there is no style manager yet, as well as whatever the manager itself
// answers for the drawing.
AcDbObjectId vdpfStylesRoot(VdPf::StyleType type, AcDbDatabase* db)
{
    VdPfStyleManager* manager = vdpfStyleManager();
    return manager != nullptr ? manager->styleRoot(type, db) : AcDbObjectId::kNull;
}

AcDbObjectId vdpfProfileStylesRoot(AcDbDatabase* db)
{
    VdPfStyleManager* manager = vdpfStyleManager();
    return manager != nullptr ? manager->profileRoot(db) : AcDbObjectId::kNull;
}

AcDbObjectId vdpfViewStylesRoot(AcDbDatabase* db)
{
    VdPfStyleManager* manager = vdpfStyleManager();
    return manager != nullptr ? manager->viewRoot(db) : AcDbObjectId::kNull;
}

VdStValue* vdpfSettingsValue(VdSt::ValueType type)
{
    return vdstSettingsValue(type, nullptr, nullptr);
}

CString vdpfIntegerToString(int value)
{
    // Integers use the general value object directly, because measuredText works only with values
    // that asDouble accepts.
    const VdStValue* integer = vdstSettingsValue(VdSt::kValueInteger, nullptr, nullptr);
    return integer != nullptr ? integer->valueString(value) : CString();
}

int vdpfStringToInteger(const CString& text, int& value)
{
    // Unlike the parsers of the measured kinds, this one looks up no settings value here.
    return vdstStringToInteger(text, value);
}

CString vdpfDoubleToString(double value)
{
    // The prompt form is fixed here, the form that vdpfStringToDouble reads back; the distance
    // text and the others after it leave that choice to the caller.
    return vdpfFunctions::measuredText(VdSt::kValueDouble, value, 1);
}

int vdpfStringToDouble(const CString& text, double& value)
{
    return vdpfFunctions::parseMeasured(VdSt::kValueDouble, text, value);
}

CString vdpfDistanceToString(double value, int prompt)
{
    return vdpfFunctions::measuredText(VdSt::kValueDistance, value, prompt);
}

int vdpfStringToDistance(const CString& text, double& value)
{
    return vdpfFunctions::parseMeasured(VdSt::kValueDistance, text, value);
}

CString vdpfCoordinateToString(double value, int prompt)
{
    return vdpfFunctions::measuredText(VdSt::kValueCoordinate, value, prompt);
}

int vdpfStringToCoordinate(const CString& text, double& value)
{
    return vdpfFunctions::parseMeasured(VdSt::kValueCoordinate, text, value);
}

CString vdpfElevationToString(double value, int prompt)
{
    return vdpfFunctions::measuredText(VdSt::kValueElevation, value, prompt);
}

int vdpfStringToElevation(const CString& text, double& value)
{
    return vdpfFunctions::parseMeasured(VdSt::kValueElevation, text, value);
}

CString vdpfAngleToString(double value, int prompt)
{
    return vdpfFunctions::measuredText(VdSt::kValueAngle, value, prompt);
}

int vdpfStringToAngle(const CString& text, double& value)
{
    return vdpfFunctions::parseMeasured(VdSt::kValueAngle, text, value);
}

CString vdpfDirectionToString(double value, int prompt)
{
    return vdpfFunctions::measuredText(VdSt::kValueDirection, value, prompt);
}

int vdpfStringToDirection(const CString& text, double& value)
{
    return vdpfFunctions::parseMeasured(VdSt::kValueDirection, text, value);
}

CString vdpfAreaToString(double value, int prompt)
{
    return vdpfFunctions::measuredText(VdSt::kValueArea, value, prompt);
}

int vdpfStringToArea(const CString& text, double& value)
{
    return vdpfFunctions::parseMeasured(VdSt::kValueArea, text, value);
}

CString vdpfVolumeToString(double value, int prompt)
{
    return vdpfFunctions::measuredText(VdSt::kValueVolume, value, prompt);
}

int vdpfStringToVolume(const CString& text, double& value)
{
    return vdpfFunctions::parseMeasured(VdSt::kValueVolume, text, value);
}

CString vdpfGradeToString(double value, int prompt)
{
    return vdpfFunctions::measuredText(VdSt::kValueGrade, value, prompt);
}

int vdpfStringToGrade(const CString& text, double& value)
{
    return vdpfFunctions::parseMeasured(VdSt::kValueGrade, text, value);
}

CString vdpfPaperToString(double value, int prompt)
{
    return vdpfFunctions::measuredText(VdSt::kValuePaper, value, prompt);
}

int vdpfStringToPaper(const CString& text, double& value)
{
    return vdpfFunctions::parseMeasured(VdSt::kValuePaper, text, value);
}

AcGePoint3d vdpfGetAcadPoint(const AcGePoint2d& point, const AcDbObjectId& viewId)
{
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return AcGePoint3d::kOrigin;
    // The last argument is 1 for points, which makes the conversion follow the view's breaks; the
    // vector functions pass 0. The two must not be mixed, or a vector's length would depend on
    // where a break lies.
    return view->transToAcad(point, 1);
}

AcGePoint2d vdpfGetStElPoint(const AcGePoint3d& point, const AcDbObjectId& viewId)
{
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    // The origin is also a valid station and elevation, so the caller cannot tell a failed open
    // from a real result by the value alone.
    if (view.openStatus() != Acad::eOk)
        return AcGePoint2d::kOrigin;
    return view->transToStEl(point, 1);
}

AcGeVector3d vdpfGetAcadVector(const AcGeVector2d& vector, const AcDbObjectId& viewId)
{
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return AcGeVector3d::kIdentity;
    // Subtracting the image of (0, 0) removes the view's placement and leaves only direction and
    // scale. If (0, 0) maps to (100, 50, 0) and (10, 2) maps to (110, 70, 0), the vector (10, 2)
    // becomes (10, 20, 0).
    return view->transToAcad(vector.x, vector.y, 0) - view->transToAcad(0.0, 0.0, 0);
}

AcGeVector2d vdpfGetStElVector(const AcGeVector3d& vector, const AcDbObjectId& viewId)
{
    AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return AcGeVector2d::kIdentity;
    // The reverse path: the vector is first attached to the image of (0, 0), since transToStEl
    // takes a drawing point. With that image at (100, 50, 0), the vector (10, 20, 0) gives the
    // point (110, 70, 0), which converts back to (10, 2).
    return view->transToStEl(view->transToAcad(0.0, 0.0, 0) + vector, 0).asVector();
}

void vdpfSetProfileRactorActive(int active)
{
    vdpfFunctions::profileReactorActive = active;
}

int vdpfIsProfileRactorActive()
{
    return vdpfFunctions::profileReactorActive;
}

// Independent of the profile switch: a change that touches both profiles and views needs both
// turned off.
void vdpfSetViewRactorActive(int active)
{
    vdpfFunctions::viewReactorActive = active;
}

int vdpfIsViewRactorActive()
{
    return vdpfFunctions::viewReactorActive;
}

void vdpfSetProfileRactorModifiedFunc(VdPfProfileModifiedFunc func)
{
    // Without an application object the callback is dropped silently and not kept for later, so
    // install it once the module is attached. The other callback setters behave the same way.
    if (VdPfObjectsApp* app = vdpfModuleApp())
        app->profileModifiedFunc = func;
}

void vdpfSetProfileRactorErasedFunc(VdPfProfileErasedFunc func)
{
    if (VdPfObjectsApp* app = vdpfModuleApp())
        app->profileErasedFunc = func;
}

void vdpfSetProfileGetGeologyElementNameFunc(VdPfGeologyElementNameFunc func)
{
    if (VdPfObjectsApp* app = vdpfModuleApp())
        app->geologyElementNameFunc = func;
}

void vdpfSetProfileGetGeologySectionBorderFunc(VdPfGeologySectionBorderFunc func)
{
    if (VdPfObjectsApp* app = vdpfModuleApp())
        app->geologySectionBorderFunc = func;
}

void vdpfSetProfileGetGeologyProfileByViewFunc(VdPfGeologyProfileByViewFunc func)
{
    if (VdPfObjectsApp* app = vdpfModuleApp())
        app->geologyProfileByViewFunc = func;
}

CString vdpfGeologyElementNameByPointForSection(const AcDbObjectId& geologyDataId, const AcGePoint2d& point,
                                                VdDbBaseView* view)
{
    VdPfObjectsApp* app = vdpfModuleApp();
    // Both conditions are needed: the application object can exist before anyone has installed a
    // provider. The view pointer is passed on unchecked, so a null one reaches the provider.
    if (app == nullptr || app->geologyElementNameFunc == nullptr)
        return CString();
    return app->geologyElementNameFunc(geologyDataId, point, view);
}
