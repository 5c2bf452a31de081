/*
 * Hands out the module's managers and tree roots, and turns numbers into text through the
 * drawing's settings. Managers are fetched through the application object on each call and no
 * pointer is cached here, so a missing application shows up as a null pointer or a null id.
 * Measured texts share one helper that looks up the settings value of the kind and picks the
 * editing or display form. Offsets take a path of their own because of their undefined value, and
 * point texts are assembled from the coordinate and elevation texts.
 */
#include "vdagFunctions.h"

#include "VdAgConstants.h"

#include "VdAgObjectsApp.h"
#include "VdAlgObjectsModule.h"
#include "VdStValue.h"
#include "VdStValueDistance.h"
#include "VdStValueDouble.h"
#include "vdstNumberText.h"
#include "vdstProductFunctions.h"

#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"

namespace vdagFunctions
{
// Compared with exact equality, so it works only as an assigned marker and not as the result of
// arithmetic.
constexpr double kUndefined = -1e20;

// The type selects the settings object and thereby the formatting rules. The settings are looked
// up anew on each call, so a changed setting takes effect with the next text.
CString measuredText(VdSt::ValueType type, double value, int editing)
{
    const VdStValue* settingsValue = vdstSettingsValue(type, nullptr, nullptr);
    // The settings object is asked for its floating-point form. A missing object and one of
    // another kind both end in an empty text, which callers cannot tell apart.
    const VdStValueDouble* measured = settingsValue != nullptr ? settingsValue->asDouble() : nullptr;
    if (measured == nullptr)
        return CString();
    return editing != 0 ? measured->valueToPrompt(value) : measured->valueString(value);
}
} // namespace vdagFunctions

VdAgObjectManager* vdagObjectManager()
{
    VdAgObjectsApp* app = vdagModuleApp();
    return app != nullptr ? app->objectManager() : nullptr;
}

AcDbObjectId vdagAlignmentObjectsRoot(AcDbDatabase* db)
{
    VdAgObjectManager* manager = vdagObjectManager();
    // A missing manager becomes the null id, so callers test the id and need no check of the
    // manager first.
    return manager != nullptr ? manager->root(VdAg::kObjectAlignment, db) : AcDbObjectId::kNull;
}

VdAgStyleManager* vdagStyleManager()
{
    VdAgObjectsApp* app = vdagModuleApp();
    return app != nullptr ? app->styleManager() : nullptr;
}

VdAgTableSuperElevationManager* vdagTableSuperElevationManager()
{
    VdAgObjectsApp* app = vdagModuleApp();
    return app != nullptr ? app->tableSuperElevationManager() : nullptr;
}

AcDbObjectId vdagStylesRoot(VdAg::StyleType type, AcDbDatabase* db)
{
    VdAgStyleManager* manager = vdagStyleManager();
    return manager != nullptr ? manager->styleRoot(type, db) : AcDbObjectId::kNull;
}

AcDbObjectId vdagAlignmentStylesRoot(AcDbDatabase* db)
{
    VdAgStyleManager* manager = vdagStyleManager();
    return manager != nullptr ? manager->alignmentRoot(db) : AcDbObjectId::kNull;
}

VdStValue* vdagSettingsValue(VdSt::ValueType type)
{
    return vdstSettingsValue(type, nullptr, nullptr);
}

int vdagIsAlignmentExist()
{
    return 0;
}

// The editing flag is fixed at 1 because the signature offers no choice of form.
CString vdagDoubleToString(double value)
{
    return vdagFunctions::measuredText(VdSt::kValueDouble, value, 1);
}

CString vdagDistanceToString(double value, int editing)
{
    return vdagFunctions::measuredText(VdSt::kValueDistance, value, editing);
}

CString vdagCoordinateToString(double value, int editing)
{
    return vdagFunctions::measuredText(VdSt::kValueCoordinate, value, editing);
}

CString vdagElevationToString(double value, int editing)
{
    return vdagFunctions::measuredText(VdSt::kValueElevation, value, editing);
}

CString vdagAngleToString(double value, int editing)
{
    return vdagFunctions::measuredText(VdSt::kValueAngle, value, editing);
}

CString vdagDirectionToString(double value, int editing)
{
    return vdagFunctions::measuredText(VdSt::kValueDirection, value, editing);
}

CString vdagAreaToString(double value, int editing)
{
    return vdagFunctions::measuredText(VdSt::kValueArea, value, editing);
}

CString vdagVolumeToString(double value, int editing)
{
    return vdagFunctions::measuredText(VdSt::kValueVolume, value, editing);
}

CString vdagGradeToString(double value, int editing)
{
    return vdagFunctions::measuredText(VdSt::kValueGrade, value, editing);
}

CString vdagPaperToString(double value, int editing)
{
    return vdagFunctions::measuredText(VdSt::kValuePaper, value, editing);
}

// The undefined value is caught before the settings are consulted, so its marker text appears even
// when no distance value is available. In that case other offsets give an empty text.
CString vdagOffsetToString(double value, int editing)
{
    if (value == vdagFunctions::kUndefined)
        return g_strAgUndefinedValue;
    // An offset has no value kind of its own here and borrows the one for distances.
    const VdStValue* settingsValue = vdstSettingsValue(VdSt::kValueDistance, nullptr, nullptr);
    const VdStValueDistance* distance = settingsValue != nullptr ? settingsValue->asDistance() : nullptr;
    if (distance == nullptr)
        return CString();
    return editing != 0 ? distance->valueToPrompt(value) : distance->valueString(value);
}

CString vdagIntegerToString(int value)
{
    return vdstIntegerToString(value, 0, L'0');
}

CString vdagVariantToString(const VARIANT& value)
{
    return vdstVariantToString(value);
}

CString vdagPoint2dToString(const AcGePoint2d& point, int editing)
{
    CString text;
    // Format takes variable arguments, so each CString is cast to a plain wide pointer to match
    // %s. The temporaries live until the end of the full statement, which keeps the pointers valid
    // during the call.
    text.Format(L"X: %s, Y: %s", static_cast<const wchar_t*>(vdagCoordinateToString(point.x, editing)),
                static_cast<const wchar_t*>(vdagCoordinateToString(point.y, editing)));
    return text;
}

CString vdagPoint3dToString(const AcGePoint3d& point, int editing)
{
    CString text;
    // Z goes through the elevation kind, so its formatting may differ from that of X and Y.
    text.Format(L"X: %s, Y: %s, Z: %s", static_cast<const wchar_t*>(vdagCoordinateToString(point.x, editing)),
                static_cast<const wchar_t*>(vdagCoordinateToString(point.y, editing)),
                static_cast<const wchar_t*>(vdagElevationToString(point.z, editing)));
    return text;
}

int vdagStringToOffset(const CString& text, double& value)
{
    const VdStValue* settingsValue = vdstSettingsValue(VdSt::kValueDistance, nullptr, nullptr);
    const VdStValueDistance* distance = settingsValue != nullptr ? settingsValue->asDistance() : nullptr;
    // Without a distance value the answer is 0 and the output argument is not touched.
    return distance != nullptr ? distance->promptToValue(text, value) : 0;
}
