/*
 * Prints and reads volumes held in cubic metres, using one of several units. Output converts the
 * stored value into the unit and hands it to the inherited number formatting; input takes these
 * steps in reverse. The value -1e20 marks an undefined volume and bypasses the conversion in both
 * directions, because scaling would turn it into an ordinary number.
 */
#include "VdStValueVolume.h"

#include "VdStConstants.h"
#include "vdstPromptText.h"

#include <iterator>

namespace vdStValueVolume
{
constexpr double kUndefinedDouble = -1e20;
// Per cubic centimetre or per cubic metre.
constexpr double kCubicInchesPerCubicCentimetre = 0.06102374409473228;
// Cubic feet and yards are counted per cubic metre, while the inch factor above is per cubic
// centimetre and needs a further factor of 1000000 wherever it is used.
constexpr double kCubicFeetPerCubicMetre = 35.31466672148859;
constexpr double kCubicYardsPerCubicMetre = 1.3079506193143922;
} // namespace vdStValueVolume

VdStValueVolume::VdStValueVolume() = default;

VdStValueVolume::VdStValueVolume(const CString& format)
{
    setFormatString(format);
}

VdStValueVolume::VdStValueVolume(const VdStValueVolume& other) = default;
VdStValueVolume& VdStValueVolume::operator=(const VdStValueVolume& other) = default;
VdStValueVolume::~VdStValueVolume() = default;

CString VdStValueVolume::valueString(double value) const
{
    // The marker is compared exactly and before the conversion; in cubic feet it would become
    // about -3.5e21 and print as a number.
    if (value == vdStValueVolume::kUndefinedDouble)
        return g_strNoValue;
    return numberText(valueToUnits(value));
}

VdSt::ValueType VdStValueVolume::valueType() const
{
    return VdSt::kValueVolume;
}

int VdStValueVolume::isFormatStringValid(const CString& format) const
{
    VdStValueVolume probe;
    return probe.setFormatString(format);
}

CString VdStValueVolume::formatString() const
{
    return makeFormatString(name(), {enumValueToString(m_unit), enumValueToString(precision()),
                                     enumValueToString(rounding()), enumValueToString(sign()),
                                     enumValueToString(decimalCharacter()), enumValueToString(dropDecimalForWhole()),
                                     enumValueToString(output())});
}

int VdStValueVolume::setFormatString(const CString& format)
{
    CString parsedName;
    CStringArray codes;
    if (!analyzeFormatString(format, parsedName, codes))
        return 0;
    VdSt::VolumeUnitType unit = m_unit;
    takeCode(codes, unit);
    // The unit code must be out of the list before the number options are parsed. Unit and name
    // are stored only once setFormat has accepted the rest.
    if (!setFormat(codes))
        return 0;
    m_unit = unit;
    setName(parsedName);
    return 1;
}

VdStValue* VdStValueVolume::clone() const
{
    return new VdStValueVolume(*this);
}

double VdStValueVolume::valueToUnits(double value) const
{
    using namespace vdStValueVolume;
    switch (m_unit)
    {
    case VdSt::kVolumeCubicInch:
        // One cubic metre is 1000000 cubic centimetres, so 1 becomes about 61023.74 cubic inches.
        return value * 1000000 * kCubicInchesPerCubicCentimetre;
    case VdSt::kVolumeCubicFoot:
        return value * kCubicFeetPerCubicMetre;
    case VdSt::kVolumeCubicYard:
        return value * kCubicYardsPerCubicMetre;
    default:
        return value;
    }
}

double VdStValueVolume::unitsToValue(double value) const
{
    using namespace vdStValueVolume;
    switch (m_unit)
    {
    case VdSt::kVolumeCubicInch:
        // Undoes valueToUnits by dividing by the same factors; a changed factor thus stays
        // consistent in both directions.
        return value / kCubicInchesPerCubicCentimetre / 1000000;
    case VdSt::kVolumeCubicFoot:
        return value / kCubicFeetPerCubicMetre;
    case VdSt::kVolumeCubicYard:
        return value / kCubicYardsPerCubicMetre;
    default:
        return value;
    }
}

CString VdStValueVolume::unitCaption(VdSt::VolumeUnitType unit)
{
    constexpr int count = static_cast<int>(std::size(g_strVolumeUnits));
    // The unit indexes the caption table directly, so the table must keep the order of the
    // enumeration. The range check covers values cast from outside it.
    return unit >= 0 && unit < count ? g_strVolumeUnits[unit] : CString();
}

CString VdStValueVolume::valueToPrompt(double value) const
{
    if (value == vdStValueVolume::kUndefinedDouble)
        return g_strNoValue;
    return valueString(value) + unitCaption(m_unit);
}

int VdStValueVolume::promptToValue(const CString& text, double& value) const
{
    if (text == g_strNoValue)
    {
        value = vdStValueVolume::kUndefinedDouble;
        return 1;
    }
    CString number = text;
    vdstRemoveSuffix(number, unitCaption(m_unit));
    double read = 0.0;
    // The qualified call reaches the number reader of the base class; an unqualified one would
    // call this override again without end. On failure the caller's value stays unwritten.
    if (!VdStValueDouble::promptToValue(number, read))
        return 0;
    // An undefined value stays undefined in any unit.
    value = read == vdStValueVolume::kUndefinedDouble ? read : unitsToValue(read);
    return 1;
}

CString VdStValueVolume::formatStringDefault()
{
    return VdStValueVolume().formatString();
}

const VdStValueVolume* VdStValue::asVolume() const
{
    // The downcast rests on valueType alone, so a class that reports kValueVolume must derive from
    // VdStValueVolume. Other kinds give a null pointer.
    return valueType() == VdSt::kValueVolume ? static_cast<const VdStValueVolume*>(this) : nullptr;
}

VdStValueVolume* VdStValue::asVolume()
{
    return valueType() == VdSt::kValueVolume ? static_cast<VdStValueVolume*>(this) : nullptr;
}
