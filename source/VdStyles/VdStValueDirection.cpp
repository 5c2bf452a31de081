/*
 * Prints an azimuth in radians either as a plain angle text or as a quadrant with an acute angle.
 * For a bearing, valueString turns the azimuth into an angle counter-clockwise from the east,
 * getBearingValue splits that into quadrant and acute angle, and the output part decides how much
 * of the two is shown. The angle texts come from the base class, which also receives the format
 * codes left once setFormatString has taken the measurement.
 */
#include "VdStValueDirection.h"

#include "VdStConstants.h"

#include <cmath>

namespace vdStValueDirection
{
constexpr double kUndefinedDouble = -1e20;
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2 * kPi;
// Indexed by the enumerator value, so the order must follow DirectionBearingType, with south-west
// last.
const CString kQuadrants[4] = {L"СВ", L"СЗ", L"ЮВ", L"ЮЗ"};
const CString kQuadrantDelimiter = L":";

double withinTurn(double angle)
{
    // fmod keeps the sign of its first argument, so -45° stays -45° and needs one turn added to
    // become 315°.
    double reduced = std::fmod(angle, kTwoPi);
    if (reduced < 0)
        reduced += kTwoPi;
    // A tiny negative remainder plus a full turn can round to exactly 2π; it becomes 0 so that the
    // result stays below one turn.
    return reduced >= kTwoPi ? 0.0 : reduced;
}
} // namespace vdStValueDirection

VdStValueDirection::VdStValueDirection() = default;

VdStValueDirection::VdStValueDirection(const CString& format)
{
    setFormatString(format);
}

VdStValueDirection::VdStValueDirection(const VdStValueDirection& other) = default;
VdStValueDirection& VdStValueDirection::operator=(const VdStValueDirection& other) = default;
VdStValueDirection::~VdStValueDirection() = default;

CString VdStValueDirection::valueString(double value) const
{
    using namespace vdStValueDirection;
    // Tested before the reduction to one turn, which would fold -1e20 into an ordinary direction.
    if (value == kUndefinedDouble)
        return g_strNoValue;
    if (m_measurement != VdSt::kMeasurementBearing)
        return VdStValueAngle::valueString(value);
    // The azimuth (clockwise from the north) as an angle counter-clockwise from the east.
    VdSt::DirectionBearingType quadrant = VdSt::kBearingNorthEast;
    double acute = 0.0;
    // Azimuth 135° gives 90° - 135° = -45°, taken as 315°: south-east with an acute angle of 45°.
    getBearingValue(withinTurn(kPi / 2 - value), quadrant, acute);
    switch (output())
    {
    case VdSt::kOutputFull:
        return quadrantText(quadrant) + kQuadrantDelimiter + VdStValueAngle::valueString(acute);
    case VdSt::kOutputDirectionQuadrant:
        return quadrantText(quadrant);
    default:
        return VdStValueAngle::valueString(acute);
    }
}

void VdStValueDirection::getBearingValue(double angle, VdSt::DirectionBearingType& quadrant, double& acute)
{
    using namespace vdStValueDirection;
    const double theta = withinTurn(angle);
    // An angle on an axis belongs to the quadrant that begins there counter-clockwise: 90° (north)
    // is north-west with 0°, and 0° (east) is north-east with 90°.
    if (theta < kPi / 2)
    {
        quadrant = VdSt::kBearingNorthEast;
        acute = kPi / 2 - theta;
    }
    else if (theta < kPi)
    {
        quadrant = VdSt::kBearingNorthWest;
        acute = theta - kPi / 2;
    }
    else if (theta < 3 * kPi / 2)
    {
        quadrant = VdSt::kBearingSouthWest;
        acute = 3 * kPi / 2 - theta;
    }
    else
    {
        quadrant = VdSt::kBearingSouthEast;
        acute = theta - 3 * kPi / 2;
    }
}

CString VdStValueDirection::quadrantText(VdSt::DirectionBearingType quadrant)
{
    if (quadrant < 0 || quadrant > VdSt::kBearingSouthWest)
        return CString();
    return vdStValueDirection::kQuadrants[quadrant];
}

VdSt::ValueType VdStValueDirection::valueType() const
{
    return VdSt::kValueDirection;
}

int VdStValueDirection::isFormatStringValid(const CString& format) const
{
    VdStValueDirection probe;
    return probe.setFormatString(format);
}

CString VdStValueDirection::formatString() const
{
    return makeFormatString(name(), {enumValueToString(unit()), enumValueToString(format()),
                                     enumValueToString(m_measurement), enumValueToString(precision()),
                                     enumValueToString(rounding()), enumValueToString(sign()),
                                     enumValueToString(decimalCharacter()), enumValueToString(dropDecimalForWhole()),
                                     enumValueToString(output())});
}

int VdStValueDirection::setFormatString(const CString& format)
{
    CString parsedName;
    CStringArray codes;
    if (!analyzeFormatString(format, parsedName, codes))
        return 0;
    // Held in a local until the angle part accepts the remaining codes, so a refused format leaves
    // the measurement and the name as they were.
    VdSt::DirectionMeasurementType measurement = m_measurement;
    takeCode(codes, measurement);
    if (!setAngleFormat(codes))
        return 0;
    m_measurement = measurement;
    setName(parsedName);
    return 1;
}

VdStValue* VdStValueDirection::clone() const
{
    return new VdStValueDirection(*this);
}

CString VdStValueDirection::formatStringDefault()
{
    return VdStValueDirection().formatString();
}

const VdStValueDirection* VdStValue::asDirection() const
{
    return valueType() == VdSt::kValueDirection ? static_cast<const VdStValueDirection*>(this) : nullptr;
}

VdStValueDirection* VdStValue::asDirection()
{
    return valueType() == VdSt::kValueDirection ? static_cast<VdStValueDirection*>(this) : nullptr;
}
