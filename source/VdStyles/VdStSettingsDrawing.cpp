/*
 * Holds a drawing's display settings in memory and moves them to and from one section of its
 * settings dictionary. Construction loads them; later changes, made through the setters or through
 * the value objects handed out by settingsValue, stay in memory until saveSettings runs. Two key
 * tables drive both directions, so the tables, the value types and integerField have to share one
 * order. The output scale goes a separate way, straight to and from the database.
 */
#include "VdStSettingsDrawing.h"

#include "vdstNumberText.h"

#include "VdBsSettingsDictionary.h"
#include "vdobFunctions.h"
#include "vdutNumbers.h"

#include "db/AcDbHostApplicationServices.h"


namespace vdStSettingsDrawing
{
constexpr const wchar_t* kSection = L"\\Vardino\\Common";
constexpr int kPrecisionMax = 8;
constexpr int kPrecisionDefault = 2;

// The format keys in value-type order.
const wchar_t* const kValueKeys[] = {L"ValueInteger",   L"ValueString", L"ValueDouble",    L"ValueDistance",
                                     L"ValueCoordinate", L"ValueElevation", L"ValueAngle", L"ValueDirection",
                                     L"ValueArea",      L"ValueVolume", L"ValueGrade",     L"ValueStation",
                                     L"ValuePaper"};

// The integers stored as text, in their stored order (see VdStSettingsDrawing::integerField).
const wchar_t* const kIntegerKeys[] = {L"VisibleOsnapByLayer", L"VisibleIsolationObject", L"UseRoundProfileElevation",
                                       L"UseRoundProfileGrade"};
constexpr int kIntegerCount = 4;
} // namespace vdStSettingsDrawing

// The working database is looked up once, here, so a later change of the working database does not
// redirect this object. If there is none either, the pointer stays null, and loading and saving do
// nothing.
VdStSettingsDrawing::VdStSettingsDrawing(AcDbDatabase* db)
    : m_pDatabase(db != nullptr ? db : acdbHostApplicationServices()->workingDatabase())
{
    loadSettings();
}

VdStSettingsDrawing::~VdStSettingsDrawing() = default;

void VdStSettingsDrawing::setDefaults() {}

int* VdStSettingsDrawing::integerField(int index)
{
    int* const fields[] = {&m_nVisibleOsnapByLayer, &m_nVisibleIsolationObject, &m_nUseRoundProfileElevation,
                           &m_nUseRoundProfileGrade};
    // The index is not checked and must be 0 to 3. A new integer needs its key, its pointer at the
    // same position and a higher kIntegerCount.
    return fields[index];
}

VdStValue* VdStSettingsDrawing::settingsValue(VdSt::ValueType type, const wchar_t* name)
{
    VdStValue* value = nullptr;
    switch (type)
    {
    case VdSt::kValueInteger: value = &m_valueInteger; break;
    case VdSt::kValueString: value = &m_valueString; break;
    case VdSt::kValueDouble: value = &m_valueDouble; break;
    case VdSt::kValueDistance: value = &m_valueDistance; break;
    case VdSt::kValueCoordinate: value = &m_valueCoordinate; break;
    case VdSt::kValueElevation: value = &m_valueElevation; break;
    case VdSt::kValueAngle: value = &m_valueAngle; break;
    case VdSt::kValueDirection: value = &m_valueDirection; break;
    case VdSt::kValueArea: value = &m_valueArea; break;
    case VdSt::kValueVolume: value = &m_valueVolume; break;
    case VdSt::kValueGrade: value = &m_valueGrade; break;
    case VdSt::kValueStation: value = &m_valueStation; break;
    case VdSt::kValuePaper: value = &m_valuePaper; break;
    default: return nullptr;
    }
    // The name is set on the shared object itself, so it remains there for later callers that pass
    // no name.
    if (name != nullptr)
        value->setName(name);
    return value;
}

double VdStSettingsDrawing::outputScale() const
{
    // The scale has no copy in this class: reading and setting act on the database at once,
    // without saveSettings.
    return vdobGetOutputScale(m_pDatabase);
}

void VdStSettingsDrawing::setOutputScale(double scale)
{
    vdobSetOutputScale(scale, m_pDatabase);
}

void VdStSettingsDrawing::loadSettings()
{
    if (m_pDatabase == nullptr)
        return;
    VdBsSettingsDictionary settings(m_pDatabase);
    if (settings.setSection(vdStSettingsDrawing::kSection, false) != Acad::eOk)
        return;
    // The enumerator is also the index into kValueKeys, so the value types must run from 0 to 12
    // in the table's order.
    for (int type = VdSt::kValueInteger; type <= VdSt::kValuePaper; ++type)
    {
        CString format;
        if (settings.read(vdStSettingsDrawing::kValueKeys[type], format))
            settingsValue(static_cast<VdSt::ValueType>(type))->setFormatString(format);
    }
    for (int i = 0; i < vdStSettingsDrawing::kIntegerCount; ++i)
    {
        CString text;
        int value = 0;
        // The member is written only when the key exists and its text converts, so a bad text
        // cannot reset it to the local 0.
        if (settings.read(vdStSettingsDrawing::kIntegerKeys[i], text) && vdstStringToInteger(text, value))
            *integerField(i) = value;
    }
    int precision = 0;
    // The range is applied here: 8 is taken as it is, while 9 or -1 gives 2, even if the member
    // held 5 before a reload.
    if (settings.read(L"RoundProfileElevationPrecision", precision))
        m_nRoundProfileElevationPrecision = precision >= 0 && precision <= vdStSettingsDrawing::kPrecisionMax
                                                ? precision
                                                : vdStSettingsDrawing::kPrecisionDefault;
    CString empty;
    if (settings.read(L"EmptyValueString", empty))
        m_strEmptyValue = empty;
}

void VdStSettingsDrawing::saveSettings()
{
    if (m_pDatabase == nullptr)
        return;
    VdBsSettingsDictionary settings(m_pDatabase);
    settings.setSection(vdStSettingsDrawing::kSection, true);
    for (int type = VdSt::kValueInteger; type <= VdSt::kValuePaper; ++type)
        settings.write(vdStSettingsDrawing::kValueKeys[type],
                       settingsValue(static_cast<VdSt::ValueType>(type))->formatString());
    for (int i = 0; i < vdStSettingsDrawing::kIntegerCount; ++i)
        settings.write(vdStSettingsDrawing::kIntegerKeys[i], vdstIntegerToString(*integerField(i), 0, L'0'));
    // Written as an integer, unlike the four switches above, because loadSettings reads this key
    // into an int.
    settings.write(L"RoundProfileElevationPrecision", m_nRoundProfileElevationPrecision);
    settings.write(L"EmptyValueString", m_strEmptyValue);
}
