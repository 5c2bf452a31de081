/*
 * Converts lengths between metres and a display unit and wraps them in the number rules of the
 * base class. For output, a value goes through valueToUnits, then numberText, and a prompt adds
 * the unit's caption; for input, promptToValue runs the same path backwards. The undefined number
 * -1e20 bypasses the conversions in both directions. The unit steers all of this, and
 * setFormatString replaces it only once the whole format string has been accepted.
 */
#include "VdStValueDistance.h"

#include "VdStConstants.h"
#include "vdstPromptText.h"

#include <iterator>

namespace vdStValueDistance
{
constexpr double kUndefinedDouble = -1e20;
// Per metre. The mile of this system is 1609 m (0.6215040397762586 miles per kilometre), not the
// international 1609.344 m: drawings and labels made with it must keep showing the same
// numbers.
constexpr double kInchesPerCentimetre = 0.3937007874015748;
// The foot is 0.3048 m and the yard 0.9144 m, so these factors are 1 / 0.3048 and 1 / 0.9144.
constexpr double kFeetPerMetre = 3.2808398950131235;
constexpr double kYardsPerMetre = 1.0936132983377078;
constexpr double kMilesPerKilometre = 0.6215040397762586;
} // namespace vdStValueDistance

VdStValueDistance::VdStValueDistance() = default;

VdStValueDistance::VdStValueDistance(const CString& format)
{
    setFormatString(format);
}

VdStValueDistance::VdStValueDistance(const VdStValueDistance& other) = default;
VdStValueDistance& VdStValueDistance::operator=(const VdStValueDistance& other) = default;
VdStValueDistance::~VdStValueDistance() = default;

CString VdStValueDistance::valueString(double value) const
{
    // Must come before the conversion: in millimetres -1e20 would become -1e23, which numberText
    // no longer recognises as undefined.
    if (value == vdStValueDistance::kUndefinedDouble)
        return g_strNoValue;
    return numberText(valueToUnits(value));
}

VdSt::ValueType VdStValueDistance::valueType() const
{
    return VdSt::kValueDistance;
}

int VdStValueDistance::isFormatStringValid(const CString& format) const
{
    // The check runs on a fresh default object, so this one keeps its options whatever the string
    // holds.
    VdStValueDistance probe;
    return probe.setFormatString(format);
}

CString VdStValueDistance::formatString() const
{
    return makeFormatString(name(), {enumValueToString(m_unit), enumValueToString(precision()),
                                     enumValueToString(rounding()), enumValueToString(sign()),
                                     enumValueToString(decimalCharacter()), enumValueToString(dropDecimalForWhole()),
                                     enumValueToString(output())});
}

int VdStValueDistance::setFormatString(const CString& format)
{
    CString parsedName;
    CStringArray codes;
    if (!analyzeFormatString(format, parsedName, codes))
        return 0;
    // The unit code has to leave the list before setFormat, which refuses any code it does not
    // take itself. The local copy keeps m_unit intact when that happens.
    VdSt::DistanceUnitType unit = m_unit;
    takeCode(codes, unit);
    if (!setFormat(codes))
        return 0;
    m_unit = unit;
    setName(parsedName);
    return 1;
}

VdStValue* VdStValueDistance::clone() const
{
    return new VdStValueDistance(*this);
}

double VdStValueDistance::valueToUnits(double value) const
{
    using namespace vdStValueDistance;
    switch (m_unit)
    {
    case VdSt::kDistanceMillimeter:
        return value * 1000;
    case VdSt::kDistanceCentimeter:
        return value * 100;
    case VdSt::kDistanceDecimeter:
        return value * 10;
    case VdSt::kDistanceKilometer:
        return value / 1000;
    case VdSt::kDistanceInch:
        // The factor is per centimetre, hence the step through centimetres: 2.54 m is 254 cm, or
        // 100 inches.
        return value * 100 * kInchesPerCentimetre;
    case VdSt::kDistanceFoot:
        return value * kFeetPerMetre;
    case VdSt::kDistanceYard:
        return value * kYardsPerMetre;
    case VdSt::kDistanceMile:
        // The factor is per kilometre: 1609 m is 1.609 km, or 1 mile.
        return value / 1000 * kMilesPerKilometre;
    default:
        return value;
    }
}

double VdStValueDistance::unitsToValue(double value) const
{
    using namespace vdStValueDistance;
    // Each case must stay the inverse of its counterpart in valueToUnits, or a value shown in a
    // prompt and read back would change. One mile, for example, gives 1.609 km and then 1609 m.
    switch (m_unit)
    {
    case VdSt::kDistanceMillimeter:
        return value / 1000;
    case VdSt::kDistanceCentimeter:
        return value / 100;
    case VdSt::kDistanceDecimeter:
        return value / 10;
    case VdSt::kDistanceKilometer:
        return value * 1000;
    case VdSt::kDistanceInch:
        return value / kInchesPerCentimetre / 100;
    case VdSt::kDistanceFoot:
        return value / kFeetPerMetre;
    case VdSt::kDistanceYard:
        return value / kYardsPerMetre;
    case VdSt::kDistanceMile:
        return value / kMilesPerKilometre * 1000;
    default:
        return value;
    }
}

CString VdStValueDistance::unitCaption(VdSt::DistanceUnitType unit)
{
    // The unit is the index into the caption table, so the table must keep the order of the
    // enumeration; the bounds follow its size.
    constexpr int count = static_cast<int>(std::size(g_strDistanceUnits));
    return unit >= 0 && unit < count ? g_strDistanceUnits[unit] : CString();
}

CString VdStValueDistance::valueToPrompt(double value) const
{
    if (value == vdStValueDistance::kUndefinedDouble)
        return g_strNoValue;
    // valueString has already converted to the unit, so only the caption is added here.
    return valueString(value) + unitCaption(m_unit);
}

int VdStValueDistance::promptToValue(const CString& text, double& value) const
{
    // The bare undefined text carries no caption, as valueToPrompt writes it, and is settled
    // before any suffix is removed.
    if (text == g_strNoValue)
    {
        value = vdStValueDistance::kUndefinedDouble;
        return 1;
    }
    CString number = text;
    vdstRemoveSuffix(number, unitCaption(m_unit));
    double read = 0.0;
    // The qualified call picks the base reader of bare numbers; an unqualified one would come back
    // into this method. The result goes to a local, so the caller's value is untouched on failure.
    if (!VdStValueDouble::promptToValue(number, read))
        return 0;
    // An undefined value stays undefined in any unit.
    value = read == vdStValueDistance::kUndefinedDouble ? read : unitsToValue(read);
    return 1;
}

CString VdStValueDistance::formatStringDefault()
{
    return VdStValueDistance().formatString();
}

const VdStValueDistance* VdStValue::asDistance() const
{
    // Coordinates and elevations count as distances here. Another kind built on the distance class
    // has its own value type and gets null unless it is added to this test.
    const VdSt::ValueType type = valueType();
    return type == VdSt::kValueDistance || type == VdSt::kValueCoordinate || type == VdSt::kValueElevation
               ? static_cast<const VdStValueDistance*>(this)
               : nullptr;
}

VdStValueDistance* VdStValue::asDistance()
{
    // The const overload holds the single list of accepted types. Casting the const away is valid
    // because this object was not const to begin with.
    return const_cast<VdStValueDistance*>(static_cast<const VdStValue*>(this)->asDistance());
}
