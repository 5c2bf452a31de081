/*
 * Forwards the module's free functions to the application object and turns quantities into text
 * and back. Manager, registry and callback calls ask vdcrModuleApp() afresh and fall back to null,
 * 0 or nothing when it gives none. Text calls mostly share one path: settingsFormat() fetches the
 * format of the value kind from the working drawing, then format() or parse() builds a temporary
 * value object from it. No format is cached here, so each call looks the settings up again.
 * vdcrGetSurfaceSectionPoints turns the provider's raw polylines into points and deletes them.
 */
#include "vdcrFunctions.h"

#include "VdCorObjectsModule.h"
#include "VdCrObjectsApp.h"
#include "VdDbSettingsCorridor.h"
#include "VdDbSampleLine.h"
#include "VdDbSections.h"
#include "VdStValueAngle.h"
#include "VdStValueArea.h"
#include "VdStValueCoordinate.h"
#include "VdStValueDirection.h"
#include "VdStValueDistance.h"
#include "VdStValueDouble.h"
#include "VdStValueElevation.h"
#include "VdStValueGrade.h"
#include "VdStValueInteger.h"
#include "VdStValueVolume.h"
#include "vddbServices.h"
#include "vdobFunctions.h"
#include "vdstNumberText.h"

#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeContext.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePolyline2d.h"
#include "ge/AcGePolyline3d.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <unordered_set>

namespace vdcrFunctions
{
// The undefined number: shown as ".".
constexpr double kUndefined = -1e20;

// The format of the value kind in the working drawing's corridor settings; none when the
// module is not attached or the settings do not open. The settings are closed before return.
std::optional<CString> settingsFormat(int type)
{
    VdCrObjectsApp* app = vdcrModuleApp();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (app == nullptr || db == nullptr)
        return std::nullopt;
    // The smart pointer closes the settings when it goes out of scope; the format leaves as a
    // CString of its own, so it outlives them.
    AcDbObjectPointer<VdDbSettingsCorridor> settings(app->styleManager()->settings(db), AcDb::kForRead);
    if (settings.openStatus() != Acad::eOk)
        return std::nullopt;
    // The kind travels as an int because the slope kind is declared by VdDbSettingsCorridor and
    // the others by VdSt, while valueFormat takes one VdSt::ValueType.
    return settings->valueFormat(static_cast<VdSt::ValueType>(type));
}

// The text of the value by a temporary value object of the kind made from the settings'
// format: the prompt form or the display form.
template <class Value> CString format(int type, double value, int prompt)
{
    // Tells a missing format from an empty one: "." is answered here only when the settings could
    // not be read, while an empty format string still reaches the value kind.
    const std::optional<CString> formatString = settingsFormat(type);
    if (!formatString)
        return L".";
    const Value kind(*formatString);
    return prompt != 0 ? kind.valueToPrompt(value) : kind.valueString(value);
}

// The number a grade or slope is formatted as: beyond 1e20 in magnitude the undefined value,
// below the global point tolerance 0 (so a tiny negative grade shows no sign), otherwise
// unchanged.
double cleanGrade(double value)
{
    // Both limits are strict, so -1e20 itself passes the first test unchanged. For example 3e20
    // becomes -1e20, whose magnitude is far above the tolerance of the second test; with a
    // tolerance of 1e-10, -1e-12 becomes 0 and -0.02 stays.
    if (std::fabs(value) > 1e20)
        value = kUndefined;
    if (std::fabs(value) < AcGeContext::gTol.equalPoint())
        value = 0.0;
    return value;
}

// Counterpart of format(): the text is read by a value object made from the same settings format.
// Without settings the answer is 0 and the output keeps what the caller had in it.
template <class Value> int parse(int type, const CString& text, double& value)
{
    const std::optional<CString> formatString = settingsFormat(type);
    if (!formatString)
        return 0;
    const Value kind(*formatString);
    return kind.promptToValue(text, value);
}
} // namespace vdcrFunctions

VdCrStyleManager* vdcrStyleManager()
{
    VdCrObjectsApp* app = vdcrModuleApp();
    return app != nullptr ? app->styleManager() : nullptr;
}

VdCrObjectManager* vdcrObjectManager()
{
    VdCrObjectsApp* app = vdcrModuleApp();
    return app != nullptr ? app->objectManager() : nullptr;
}

VdDbSettingsCorridor* vdcrOpenCorridorSettings(AcDb::OpenMode mode)
{
    VdCrObjectsApp* app = vdcrModuleApp();
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (app == nullptr || db == nullptr)
        return nullptr;
    const AcDbObjectId id = app->styleManager()->settings(db);
    if (id.isNull())
        return nullptr;
    VdDbSettingsCorridor* settings = nullptr;
    if (acdbOpenObject(settings, id, mode) != Acad::eOk)
        return nullptr;
    return settings;
}

int vdcrUseAutomaticalUpdate()
{
    VdDbSettingsCorridor* settings = vdcrOpenCorridorSettings(AcDb::kForRead);
    if (settings == nullptr)
        return 0;
    // The switch is copied before close(), since the pointer must not be used once the object is
    // closed.
    const int update = settings->updateAutomatically();
    settings->close();
    return update;
}

int vdcrEraseEntity(const AcDbObjectId& id)
{
    // The previous state is saved rather than assumed off, so a call made while the switch is
    // already on leaves it on for the outer caller.
    const int enabled = vdobIsEraseEnabled();
    vdobSetEraseEnabled(1);
    const int erased = vddbEraseEntity(id);
    vdobSetEraseEnabled(enabled);
    return erased;
}

void vdcrRegisterSubassemblyBaseClass(VdCrSubassembly* kind)
{
    if (VdCrObjectsApp* app = vdcrModuleApp())
        app->registerSubassembly(kind);
}

void vdcrUnregisterSubassemblyBaseClasses()
{
    if (VdCrObjectsApp* app = vdcrModuleApp())
        app->unregisterSubassemblies();
}

VdCrSubassembly* vdcrSubassemblyBaseClass(const CString& name)
{
    VdCrObjectsApp* app = vdcrModuleApp();
    return app != nullptr ? app->subassembly(name) : nullptr;
}

VdCrSubassembly* vdcrSubassemblyBaseClass(int index)
{
    VdCrObjectsApp* app = vdcrModuleApp();
    return app != nullptr ? app->subassembly(index) : nullptr;
}

int vdcrSubassembliesRegisteredCount()
{
    VdCrObjectsApp* app = vdcrModuleApp();
    return app != nullptr ? app->subassembliesCount() : 0;
}

// A function passed while the module is not attached is dropped, not kept for later, so install it
// after the module is attached.
void vdcrSetCorridorGetSurfaceSectionFunc(VdCrGetSurfaceSectionFunc func)
{
    if (VdCrObjectsApp* app = vdcrModuleApp())
        app->setGetSurfaceSectionFunc(func);
}

int vdcrGetSurfaceSectionPtr(const CString& surfaceName, AcGePolyline2d* sectionLine, AcArray<void*>& lines3d,
                             AcArray<void*>& lines2d)
{
    VdCrObjectsApp* app = vdcrModuleApp();
    return app != nullptr ? app->getSurfaceSection(surfaceName, sectionLine, lines3d, lines2d) : 0;
}

int vdcrGetSurfaceSectionPoints(const CString& surfaceName, AcGePolyline2d* sectionLine, double leftWidth,
                                AcArray<AcGePoint2d>& points)
{
    // The two arrays are read in parallel: the elevation is the z of the 3-D point, the distance
    // the x of the 2-D point with the same index. With leftWidth 20, a point 5 along the line at
    // elevation 101.3 is appended as (-15, 101.3), and the start of the line lies at -20.
    AcArray<void*> lines3d;
    AcArray<void*> lines2d;
    int appended = 0;
    // Both arrays need a first piece, as each gives one coordinate; further pieces are not read,
    // only deleted below.
    if (vdcrGetSurfaceSectionPtr(surfaceName, sectionLine, lines3d, lines2d) != 0 && !lines3d.isEmpty() &&
        !lines2d.isEmpty() && lines3d[0] != nullptr && lines2d[0] != nullptr)
    {
        const auto* heights = static_cast<const AcGePolyline3d*>(lines3d[0]);
        const auto* along = static_cast<const AcGePolyline2d*>(lines2d[0]);
        // The smaller count keeps the index valid in both polylines when their lengths differ;
        // surplus points of the longer one are left out.
        appended = std::min(heights->numFitPoints(), along->numFitPoints());
        for (int i = 0; i < appended; ++i)
            points.append(AcGePoint2d(along->fitPointAt(i).x - leftWidth, heights->fitPointAt(i).z));
    }
    // A pointer listed twice, or in both arrays, is deleted once.
    std::unordered_set<void*> deleted;
    // Deletion waits until the points are copied, because heights and along refer to these same
    // objects. The cast restores a type, since deleting through void* would run no destructor.
    for (void* piece : lines3d)
        if (piece != nullptr && deleted.insert(piece).second)
            delete static_cast<AcGePolyline3d*>(piece);
    for (void* piece : lines2d)
        if (piece != nullptr && deleted.insert(piece).second)
            delete static_cast<AcGePolyline2d*>(piece);
    return appended;
}

AcDbObjectId vdcrSampleLineAlignmentId(const VdDbSampleLine& line)
{
    AcDbObjectPointer<VdDbSections> container(line.sectionsId(), AcDb::kForRead);
    return container.openStatus() == Acad::eOk ? container->alignmentId() : AcDbObjectId::kNull;
}

void vdcrSetRiseEventFunc(VdCrRiseEventFunc func)
{
    if (VdCrObjectsApp* app = vdcrModuleApp())
        app->setRiseEventFunc(func);
}

CString vdcrIntegerToString(int value)
{
    if (value == INT_MIN)
        return L".";
    const std::optional<CString> format = vdcrFunctions::settingsFormat(VdSt::kValueInteger);
    if (!format)
        return L".";
    return VdStValueInteger(*format).valueString(value);
}

CString vdcrDoubleToString(double value)
{
    return vdcrFunctions::format<VdStValueDouble>(VdSt::kValueDouble, value, 1);
}

CString vdcrDistanceToString(double value, int prompt, const CString& format)
{
    // Only this branch depends on the attached module and the drawing's settings; with a format of
    // its own the text is made without either.
    if (format.IsEmpty())
        return vdcrFunctions::format<VdStValueDistance>(VdSt::kValueDistance, value, prompt);
    const VdStValueDistance kind(format);
    return prompt != 0 ? kind.valueToPrompt(value) : kind.valueString(value);
}

CString vdcrCoordinateToString(double value, int prompt)
{
    return vdcrFunctions::format<VdStValueCoordinate>(VdSt::kValueCoordinate, value, prompt);
}

CString vdcrElevationToString(double value, int prompt)
{
    return vdcrFunctions::format<VdStValueElevation>(VdSt::kValueElevation, value, prompt);
}

CString vdcrAngleToString(double value, int prompt)
{
    return vdcrFunctions::format<VdStValueAngle>(VdSt::kValueAngle, value, prompt);
}

CString vdcrDirectionToString(double value, int prompt)
{
    return vdcrFunctions::format<VdStValueDirection>(VdSt::kValueDirection, value, prompt);
}

CString vdcrAreaToString(double value, int prompt)
{
    return vdcrFunctions::format<VdStValueArea>(VdSt::kValueArea, value, prompt);
}

CString vdcrVolumeToString(double value, int prompt)
{
    return vdcrFunctions::format<VdStValueVolume>(VdSt::kValueVolume, value, prompt);
}

CString vdcrGradeToString(double value, int prompt)
{
    return vdcrFunctions::format<VdStValueGrade>(VdSt::kValueGrade, vdcrFunctions::cleanGrade(value), prompt);
}

CString vdcrSlopeToString(double value, int prompt)
{
    // Slopes share the grade value kind; the format fetched under kValueSlope is what sets the two
    // texts apart.
    return vdcrFunctions::format<VdStValueGrade>(VdDbSettingsCorridor::kValueSlope, vdcrFunctions::cleanGrade(value), prompt);
}

int vdcrStringToInteger(const CString& text, int& value)
{
    return vdstStringToInteger(text, value);
}

int vdcrStringToDouble(const CString& text, double& value)
{
    return vdcrFunctions::parse<VdStValueDouble>(VdSt::kValueDouble, text, value);
}

int vdcrStringToDistance(const CString& text, double& value)
{
    return vdcrFunctions::parse<VdStValueDistance>(VdSt::kValueDistance, text, value);
}

int vdcrStringToCoordinate(const CString& text, double& value)
{
    return vdcrFunctions::parse<VdStValueCoordinate>(VdSt::kValueCoordinate, text, value);
}

int vdcrStringToElevation(const CString& text, double& value)
{
    return vdcrFunctions::parse<VdStValueElevation>(VdSt::kValueElevation, text, value);
}

int vdcrStringToAngle(const CString& text, double& value)
{
    return vdcrFunctions::parse<VdStValueAngle>(VdSt::kValueAngle, text, value);
}

int vdcrStringToDirection(const CString& text, double& value)
{
    return vdcrFunctions::parse<VdStValueDirection>(VdSt::kValueDirection, text, value);
}

int vdcrStringToArea(const CString& text, double& value)
{
    return vdcrFunctions::parse<VdStValueArea>(VdSt::kValueArea, text, value);
}

int vdcrStringToVolume(const CString& text, double& value)
{
    return vdcrFunctions::parse<VdStValueVolume>(VdSt::kValueVolume, text, value);
}

int vdcrStringToGrade(const CString& text, double& value)
{
    // The number is handed back as the value kind reads it; cleanGrade() applies only when
    // formatting.
    return vdcrFunctions::parse<VdStValueGrade>(VdSt::kValueGrade, text, value);
}

int vdcrStringToSlope(const CString& text, double& value)
{
    // Reads with the same settings format that vdcrSlopeToString writes with; the two must keep
    // the same kind for a prompt text to read back.
    return vdcrFunctions::parse<VdStValueGrade>(VdDbSettingsCorridor::kValueSlope, text, value);
}
