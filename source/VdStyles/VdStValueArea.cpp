/*
 * Shows an area held in square metres in the chosen unit and reads typed text back into square
 * metres. Each direction pairs a conversion with the number code of the base: valueString converts
 * and then formats, while promptToValue strips the unit's caption, parses and then converts back.
 * The undefined value -1e20 bypasses the conversions both ways.
 */
#include "VdStValueArea.h"

#include "VdStConstants.h"
#include "vdstPromptText.h"

#include <iterator>

namespace vdStValueArea
{
constexpr double kUndefinedDouble = -1e20;
// Per square metre or per hectare. The acre is 2.4721105373325387 per hectare and the square
// mile the square of the 1609 m mile of this system (not the international units): drawings and
// labels made with them must keep showing the same numbers.
constexpr double kAcresPerHectare = 2.4721105373325387;
constexpr double kSquareFeetPerSquareMetre = 10.763910416709722;
// A ninth of the square foot factor, as a yard is three feet; the two have to stay in step.
constexpr double kSquareYardsPerSquareMetre = 1.1959900463010802;
// 1 / 1.609², per square kilometre, which is why the conversions also scale by 1000000.
constexpr double kSquareMilesPerSquareKilometre = 0.38626727145820916;
} // namespace vdStValueArea

VdStValueArea::VdStValueArea() = default;

VdStValueArea::VdStValueArea(const CString& format)
{
    setFormatString(format);
}

VdStValueArea::VdStValueArea(const VdStValueArea& other) = default;
VdStValueArea& VdStValueArea::operator=(const VdStValueArea& other) = default;
VdStValueArea::~VdStValueArea() = default;

// The undefined value is tested before converting: in hectares -1e20 would turn into -1e16 and be
// printed as a number.
CString VdStValueArea::valueString(double value) const
{
    if (value == vdStValueArea::kUndefinedDouble)
        return g_strNoValue;
    return numberText(valueToUnits(value));
}

VdSt::ValueType VdStValueArea::valueType() const
{
    return VdSt::kValueArea;
}

// Tries the format on a temporary, leaving this object's options alone.
int VdStValueArea::isFormatStringValid(const CString& format) const
{
    VdStValueArea probe;
    return probe.setFormatString(format);
}

CString VdStValueArea::formatString() const
{
    return makeFormatString(name(), {enumValueToString(m_unit), enumValueToString(precision()),
                                     enumValueToString(rounding()), enumValueToString(sign()),
                                     enumValueToString(decimalCharacter()), enumValueToString(dropDecimalForWhole()),
                                     enumValueToString(output())});
}

// Takes the unit code out of the list first and leaves the rest to the base's setFormat. Unit and
// name are stored only once that succeeds, so a refused format changes neither.
int VdStValueArea::setFormatString(const CString& format)
{
    CString parsedName;
    CStringArray codes;
    if (!analyzeFormatString(format, parsedName, codes))
        return 0;
    VdSt::AreaUtitType unit = m_unit;
    takeCode(codes, unit);
    if (!setFormat(codes))
        return 0;
    m_unit = unit;
    setName(parsedName);
    return 1;
}

VdStValue* VdStValueArea::clone() const
{
    return new VdStValueArea(*this);
}

// Acres go through hectares and square miles through square kilometres: 25000 m² is 2.5 ha, then
// 2.5 * 2.47211 = 6.18 acres. An unknown unit leaves square metres.
double VdStValueArea::valueToUnits(double value) const
{
    using namespace vdStValueArea;
    switch (m_unit)
    {
    case VdSt::kAreaAcre:
        return value / 10000 * kAcresPerHectare;
    case VdSt::kAreaHectare:
        return value / 10000;
    case VdSt::kAreaSquareKilometer:
        return value / 1000000;
    case VdSt::kAreaSquareFoot:
        return value * kSquareFeetPerSquareMetre;
    case VdSt::kAreaSquareYard:
        return value * kSquareYardsPerSquareMetre;
    case VdSt::kAreaSquareMile:
        return value / 1000000 * kSquareMilesPerSquareKilometre;
    default:
        return value;
    }
}

// Undoes valueToUnits step by step in reverse order, with the same constants, so that a value
// shown and typed again returns to the same area apart from rounding. One square mile gives
// 2588881 m². Change both switches together.
double VdStValueArea::unitsToValue(double value) const
{
    using namespace vdStValueArea;
    switch (m_unit)
    {
    case VdSt::kAreaAcre:
        return value / kAcresPerHectare * 10000;
    case VdSt::kAreaHectare:
        return value * 10000;
    case VdSt::kAreaSquareKilometer:
        return value * 1000000;
    case VdSt::kAreaSquareFoot:
        return value / kSquareFeetPerSquareMetre;
    case VdSt::kAreaSquareYard:
        return value / kSquareYardsPerSquareMetre;
    case VdSt::kAreaSquareMile:
        return value / kSquareMilesPerSquareKilometre * 1000000;
    default:
        return value;
    }
}

// The range test guards the table lookup against a unit outside the enumeration, which gets an
// empty caption. The entries of g_strAreaUnits must follow the enumeration's order.
CString VdStValueArea::unitCaption(VdSt::AreaUtitType unit)
{
    constexpr int count = static_cast<int>(std::size(g_strAreaUnits));
    return unit >= 0 && unit < count ? g_strAreaUnits[unit] : CString();
}

CString VdStValueArea::valueToPrompt(double value) const
{
    if (value == vdStValueArea::kUndefinedDouble)
        return g_strNoValue;
    return valueString(value) + unitCaption(m_unit);
}

// Works on a copy of the text and parses into a local, so value stays unwritten when the number is
// refused.
int VdStValueArea::promptToValue(const CString& text, double& value) const
{
    if (text == g_strNoValue)
    {
        value = vdStValueArea::kUndefinedDouble;
        return 1;
    }
    CString number = text;
    vdstRemoveSuffix(number, unitCaption(m_unit));
    double read = 0.0;
    if (!VdStValueDouble::promptToValue(number, read))
        return 0;
    // An undefined value stays undefined in any unit.
    value = read == vdStValueArea::kUndefinedDouble ? read : unitsToValue(read);
    return 1;
}

CString VdStValueArea::formatStringDefault()
{
    return VdStValueArea().formatString();
}

// The cast is unchecked; it relies on kValueArea being reported only by VdStValueArea or a class
// derived from it.
const VdStValueArea* VdStValue::asArea() const
{
    return valueType() == VdSt::kValueArea ? static_cast<const VdStValueArea*>(this) : nullptr;
}

VdStValueArea* VdStValue::asArea()
{
    return valueType() == VdSt::kValueArea ? static_cast<VdStValueArea*>(this) : nullptr;
}
