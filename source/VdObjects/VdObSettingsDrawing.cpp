/*
 * Moves one drawing's settings between the fields of this record and the drawing's dictionary.
 * Loading starts from the defaults and overlays what the drawing stores, and saving writes the
 * current fields back. Both directions run the Relief fields through the same visitor, so keys and
 * fields cannot drift apart between them. The two Common values are handled by hand, because the
 * output scale has to pass a check on its way in.
 */
#include "VdObSettingsDrawing.h"

#include "VdBsSettingsDictionary.h"

#include "db/AcDbHostApplicationServices.h"

#include <cmath>

namespace vdObSettingsDrawing
{
// Sections are read under the upper-case product name and written under its usual spelling;
// dictionary keys compare without regard to case, so both name the same entries.
constexpr const wchar_t* kReadCommon = L"\\VARDINO\\Common";
constexpr const wchar_t* kReadRelief = L"\\VARDINO\\Relief";
constexpr const wchar_t* kWriteCommon = L"\\Vardino\\Common";
constexpr const wchar_t* kWriteRelief = L"\\Vardino\\Relief";

bool isValidScale(double scale)
{
    // The finite test is needed as well, since positive infinity would pass the comparison with
    // zero.
    return std::isfinite(scale) && scale > 0.0;
}

// The Relief keys in their stored order, each with its field: one list for load and save.
template <class Visitor> void visitRelief(VdObSettingsDrawing& s, Visitor&& visit)
{
    // Each field is passed by reference with its own type, so the visitor's generic lambda picks
    // the matching read or write for int, double or CString. A new Relief setting needs a line
    // here, a field and a default in setDefaults.
    visit(L"bBrkUsePlanOsnap", s.bBrkUsePlanOsnap);
    visit(L"bBrkShowText", s.bBrkShowText);
    visit(L"strBrkTextStyle", s.strBrkTextStyle);
    visit(L"dBrkTextHeight", s.dBrkTextHeight);
    visit(L"strBrkTextColor", s.strBrkTextColor);
    visit(L"dBrkTextSpaceX", s.dBrkTextSpaceX);
    visit(L"dBrkTextSpaceY", s.dBrkTextSpaceY);
    visit(L"dBrkFaultOffset", s.dBrkFaultOffset);
    visit(L"bBrkFaultShowSide", s.bBrkFaultShowSide);
    visit(L"dBrkFaultSideOffset", s.dBrkFaultSideOffset);
    visit(L"strBrkFaultSideColor", s.strBrkFaultSideColor);
    visit(L"bBndUsePlanOsnap", s.bBndUsePlanOsnap);
    visit(L"bBndShowText", s.bBndShowText);
    visit(L"strBndTextStyle", s.strBndTextStyle);
    visit(L"dBndTextHeight", s.dBndTextHeight);
    visit(L"strBndTextColor", s.strBndTextColor);
    visit(L"dBndTextSpaceX", s.dBndTextSpaceX);
    visit(L"dBndTextSpaceY", s.dBndTextSpaceY);
    visit(L"nGradePrecision", s.nGradePrecision);
    visit(L"nGradeUntType", s.nGradeUntType);
}
} // namespace vdObSettingsDrawing

// The database pointer is settled before the body runs, as loadSettings depends on it. The working
// database may itself be null, and the record then holds just the defaults.
VdObSettingsDrawing::VdObSettingsDrawing(AcDbDatabase* db)
    : m_pDatabase(db != nullptr ? db : acdbHostApplicationServices()->workingDatabase())
{
    loadSettings();
}

VdObSettingsDrawing::~VdObSettingsDrawing() = default;

void VdObSettingsDrawing::setDefaults()
{
    OutputScale = 1.0;
    ShowDimension = 1;
    bBrkUsePlanOsnap = 1;
    bBrkShowText = 1;
    strBrkTextStyle = L"ESKD1";
    dBrkTextHeight = 0.1;
    strBrkTextColor = L"105";
    dBrkTextSpaceX = 0.0;
    dBrkTextSpaceY = 0.0;
    dBrkFaultOffset = 0.001;
    bBrkFaultShowSide = 1;
    dBrkFaultSideOffset = 0.1;
    strBrkFaultSideColor = L"1";
    bBndUsePlanOsnap = 1;
    bBndShowText = 1;
    strBndTextStyle = L"ESKD1";
    dBndTextHeight = 0.1;
    strBndTextColor = L"170";
    dBndTextSpaceX = 0.0;
    dBndTextSpaceY = 0.0;
    nGradePrecision = 0;
    nGradeUntType = 1;
}

void VdObSettingsDrawing::loadSettings()
{
    // Resetting first means that a reload also discards changes made in memory and not yet saved,
    // and that a key missing from the drawing does not keep its earlier value.
    setDefaults();
    if (m_pDatabase == nullptr)
        return;
    VdBsSettingsDictionary settings(m_pDatabase);
    if (settings.setSection(vdObSettingsDrawing::kReadCommon, false) == Acad::eOk)
    {
        // The stored scale is read into a local and checked before it reaches the field: a stored
        // 500.0 is taken over, while 0.0 or -2.0 leaves the 1.0 set by setDefaults.
        double scale = OutputScale;
        if (settings.read(L"OutputScale", scale) && vdObSettingsDrawing::isValidScale(scale))
            OutputScale = scale;
        settings.read(L"ShowDimension", ShowDimension);
    }
    // Tested apart from the Common section, so a drawing that has just one of the two still loads
    // that one.
    if (settings.setSection(vdObSettingsDrawing::kReadRelief, false) == Acad::eOk)
        vdObSettingsDrawing::visitRelief(*this, [&settings](const wchar_t* key, auto& field)
                                         { settings.read(key, field); });
}

void VdObSettingsDrawing::saveSettings()
{
    if (m_pDatabase == nullptr)
        return;
    VdBsSettingsDictionary settings(m_pDatabase);
    // A section that cannot be had fails its writes quietly; the other is still written.
    if (settings.setSection(vdObSettingsDrawing::kWriteCommon, true) == Acad::eOk)
    {
        settings.write(L"OutputScale", OutputScale);
        settings.write(L"ShowDimension", ShowDimension);
    }
    // The same walk as in loading, with a lambda that takes the fields as const and writes them.
    if (settings.setSection(vdObSettingsDrawing::kWriteRelief, true) == Acad::eOk)
        vdObSettingsDrawing::visitRelief(*this, [&settings](const wchar_t* key, const auto& field)
                                         { settings.write(key, field); });
}

void VdObSettingsDrawing::setOutputScale(double scale)
{
    if (vdObSettingsDrawing::isValidScale(scale))
        OutputScale = scale;
}
