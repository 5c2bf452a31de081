/*
 * Turns an angle held in radians into text and reads typed text back, either as a number in the
 * chosen unit or as degrees, minutes and seconds. For output, valueString hands the angle to the
 * number code of the base or to dmsText, which takes whole parts from roundedParts and adds
 * separators, sign and decimal character. For input, promptToValue strips the unit's mark and
 * picks the number rules or promptToDms, which reduces the form's separators to one point and
 * splits the digits by position. The undefined value -1e20 has to be tested before a unit
 * conversion, since scaling would make it unrecognizable.
 */
#include "VdStValueAngle.h"

#include "VdStConstants.h"

#include "vdutNumbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace vdStValueAngle
{
constexpr double kUndefinedDouble = -1e20;
constexpr double kPi = 3.141592653589793;
constexpr wchar_t kDegreeSign = L'\u00B0';
constexpr wchar_t kMinuteMark = L'\'';
constexpr wchar_t kSecondMark = L'"';
// Decimals of the seconds beyond which the precision is not taken (P12).
constexpr int kMaxSecondDecimals = 8;

// Integer arithmetic keeps the power exact. The exponent is at most kMaxSecondDecimals here, so
// 3600 * 10^8 ticks per degree fits easily in 64 bits.
std::int64_t powerOfTen(int exponent)
{
    std::int64_t result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

CString twoDigits(std::int64_t number)
{
    CString text;
    text.Format(L"%02lld", static_cast<long long>(number));
    return text;
}

bool allDigits(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
    {
        if (text[i] < L'0' || text[i] > L'9')
            return false;
    }
    return true;
}

// The number made of the digits (at most 18 of them are taken).
double digitsValue(const CString& digits)
{
    double number = 0.0;
    for (int i = 0; i < digits.GetLength(); ++i)
        number = number * 10 + (digits[i] - L'0');
    return number;
}

// The angle split into whole degrees, minutes and seconds once it is rounded to its last shown
// part: P0 degrees, P1 tens of minutes, P2 minutes, P3 tens of seconds, P4 and more seconds
// with P - 4 decimals.
struct Parts
{
    // 0 to 359, without a sign: roundedParts works on the magnitude and dmsText adds the sign
    // afterwards.
    std::int64_t degrees = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    std::int64_t secondFraction = 0; // in units of the last decimal
    int secondDecimals = 0;
    // Also true for a full turn, because 360 degrees wrap to 0.
    bool zero = true; // nothing is left after the rounding
};

// Counts the angle in ticks, the smallest step the precision shows, rounds that count once and
// then divides it into parts with integers, so a carry can't leave 60 minutes or 60 seconds
// behind. False for an angle that is not finite or too large and for an unknown rounding; parts is
// then left as it was.
bool roundedParts(double degrees, int precision, VdSt::RoundingType rounding, Parts& parts)
{
    // With at most 8 decimals the slack below stays at or under a tenth of a tick, too small to
    // disturb an ordinary rounding.
    const int decimals = precision > 4 ? std::min(precision - 4, kMaxSecondDecimals) : 0;
    std::int64_t ticksPerDegree = 1;
    switch (precision)
    {
    case 0:
        ticksPerDegree = 1;
        break;
    case 1:
        ticksPerDegree = 6;
        break;
    case 2:
        ticksPerDegree = 60;
        break;
    case 3:
        ticksPerDegree = 360;
        break;
    default:
        ticksPerDegree = 3600 * powerOfTen(decimals);
        break;
    }
    // The magnitude is rounded, so kRoundingUp moves away from zero and kRoundingTruncate toward
    // it, whatever the sign.
    const double ticks = std::fabs(degrees) * static_cast<double>(ticksPerDegree);
    // Up to 9e15, just under 2^53, a double still holds each whole number exactly and the later
    // cast can't overflow. At 8 decimals this allows about 25000 degrees.
    if (!std::isfinite(ticks) || ticks > 9e15)
        return false;
    // What lies within a nanosecond of arc of a step counts as on the step, so that an angle
    // that went through radians rounds as the angle that was typed.
    const double slack = 1e-9 * static_cast<double>(ticksPerDegree) / 3600.0;
    double count = 0.0;
    switch (rounding)
    {
    // Halves go away from zero: 12°30'45" at P3 is 4504.5 ticks and becomes 4505.
    case VdSt::kRoundingNormal:
        count = std::floor(ticks + 0.5 + slack);
        break;
    case VdSt::kRoundingUp:
        // The slack is subtracted here, or an angle a hair above 12° would become 13° at P0.
        count = std::ceil(ticks - slack);
        break;
    case VdSt::kRoundingTruncate:
        count = std::floor(ticks + slack);
        break;
    case VdSt::kRoundingEven:
    {
        // A half goes to the even neighbour: at P0 12.5° gives 12 and 13.5° gives 14. The slack
        // lets a half that is slightly off after the radians still count as one.
        const double below = std::floor(ticks + slack);
        const double rest = ticks - below;
        if (std::fabs(rest - 0.5) <= slack)
            count = std::fmod(below, 2.0) == 0.0 ? below : below + 1;
        else
            count = std::floor(ticks + 0.5);
        break;
    }
    default:
        return false;
    }
    // Wrapping comes after the rounding, so that 359°59'59.6" at P4, rounded up to 1296000 ticks,
    // becomes 0 and not 360 degrees.
    std::int64_t total = static_cast<std::int64_t>(count) % (360 * ticksPerDegree);
    parts.zero = total == 0;
    parts.degrees = total / ticksPerDegree;
    total %= ticksPerDegree;
    parts.secondDecimals = decimals;
    switch (precision)
    {
    case 0:
        break;
    case 1:
        parts.minutes = total * 10;
        break;
    case 2:
        parts.minutes = total;
        break;
    // Six ticks of ten seconds make a minute: of the 4505 ticks above, 185 remain after 12
    // degrees, giving 30 minutes and 5 * 10 = 50 seconds.
    case 3:
        parts.minutes = total / 6;
        parts.seconds = total % 6 * 10;
        break;
    default:
    {
        const std::int64_t ticksPerSecond = powerOfTen(decimals);
        parts.minutes = total / (60 * ticksPerSecond);
        total %= 60 * ticksPerSecond;
        parts.seconds = total / ticksPerSecond;
        parts.secondFraction = total % ticksPerSecond;
        break;
    }
    }
    return true;
}

CString secondsText(const Parts& parts)
{
    CString text = twoDigits(parts.seconds);
    if (parts.secondDecimals > 0)
    {
        CString fraction;
        // The fraction is padded with zeros to the full number of decimals; 5 hundredths must read
        // ".05", not ".5".
        fraction.Format(L".%0*lld", parts.secondDecimals, static_cast<long long>(parts.secondFraction));
        text += fraction;
    }
    return text;
}
} // namespace vdStValueAngle

VdStValueAngle::VdStValueAngle() = default;

// A format that is refused leaves the defaults in place without a signal, as the result is
// dropped. During construction the call reaches this class's setFormatString, even when a derived
// object is being built.
VdStValueAngle::VdStValueAngle(const CString& format)
{
    setFormatString(format);
}

VdStValueAngle::VdStValueAngle(const VdStValueAngle& other) = default;
VdStValueAngle& VdStValueAngle::operator=(const VdStValueAngle& other) = default;
VdStValueAngle::~VdStValueAngle() = default;

// The degrees-minutes-seconds forms apply to degrees only; for another unit m_format is ignored
// and the number text is used.
CString VdStValueAngle::valueString(double value) const
{
    if (value == vdStValueAngle::kUndefinedDouble)
        return g_strNoValue;
    if (m_unit != VdSt::kAngleDegree || m_format == VdSt::kAngleFormatDecimal)
        return numberText(valueToUnits(value));
    return dmsText(value);
}

// Called only when the unit is degrees, so valueToUnits yields degrees. Builds the text with the
// symbols of kAngleFormatDmsS first and then replaces them for the other forms. Empty when
// roundedParts refuses the angle or the chosen output part is not shown at this precision.
CString VdStValueAngle::dmsText(double value) const
{
    using namespace vdStValueAngle;
    const int p = precision() < 0 ? 0 : static_cast<int>(precision());
    Parts parts;
    if (!roundedParts(valueToUnits(value), p, rounding(), parts))
        return CString();

    CString text;
    text.Format(L"%lld", static_cast<long long>(parts.degrees));
    switch (output())
    {
    case VdSt::kOutputAngleDegrees:
        break;
    case VdSt::kOutputAngleMinutes:
        text = p > 0 ? twoDigits(parts.minutes) : CString();
        break;
    case VdSt::kOutputAngleSeconds:
        text = p > 2 ? secondsText(parts) : CString();
        break;
    default:
    {
        text += kDegreeSign;
        if (p > 0)
            text += twoDigits(parts.minutes) + kMinuteMark;
        if (p > 2)
            text += secondsText(parts) + kSecondMark;
        switch (m_format)
        {
        case VdSt::kAngleFormatDmsD:
            // The seconds' own point has to go before the degree sign turns into one, so that a
            // single point is left: 12°30'45.5" becomes 12.30455.
            text.Remove(L'.');
            text.Remove(kMinuteMark);
            text.Remove(kSecondMark);
            if (p == 0)
                text.Remove(kDegreeSign);
            else
                text.Replace(kDegreeSign, L'.');
            break;
        case VdSt::kAngleFormatDmsP:
            text.Replace(kDegreeSign, L' ');
            text.Replace(kMinuteMark, L' ');
            text.Remove(kSecondMark);
            break;
        case VdSt::kAngleFormatDmsH:
            text.Replace(kDegreeSign, L'-');
            text.Replace(kMinuteMark, L'-');
            text.Remove(kSecondMark);
            break;
        case VdSt::kAngleFormatDmsA:
            text.Replace(kDegreeSign, L'd');
            break;
        default:
            break;
        }
        break;
    }
    }
    // Leaves before the sign is added, or a part that is not shown would come out as a lone "-" or
    // "+".
    if (text.IsEmpty())
        return text;

    // An angle that rounds to nothing has no sign, as a number that rounds to zero.
    const bool negative = value < 0.0 && !parts.zero;
    // Zero counts as positive, so kSignAlways writes a plus before it.
    const bool positive = !negative && (value > 0.0 || parts.zero);
    switch (sign())
    {
    case VdSt::kSignNegative:
        if (negative)
            text = L"-" + text;
        break;
    case VdSt::kSignBracket:
        if (negative)
            text = L"(" + text + L")";
        break;
    case VdSt::kSignAlways:
        if (negative)
            text = L"-" + text;
        else if (positive)
            text = L"+" + text;
        break;
    default:
        break;
    }
    // This also changes the point after the degrees in the kAngleFormatDmsD form, giving 12,3045;
    // promptToDms turns the comma back.
    if (decimalCharacter() == VdSt::kDecimalComma)
        text.Replace(L'.', L',');
    return text;
}

VdSt::ValueType VdStValueAngle::valueType() const
{
    return VdSt::kValueAngle;
}

// Parses into a temporary, so this object keeps its options whatever the outcome.
int VdStValueAngle::isFormatStringValid(const CString& format) const
{
    VdStValueAngle probe;
    return probe.setFormatString(format);
}

CString VdStValueAngle::formatString() const
{
    return makeFormatString(name(), {enumValueToString(m_unit), enumValueToString(m_format),
                                     enumValueToString(precision()), enumValueToString(rounding()),
                                     enumValueToString(sign()), enumValueToString(decimalCharacter()),
                                     enumValueToString(dropDecimalForWhole()), enumValueToString(output())});
}

// The name is set last, after the codes have been accepted, so a refused format keeps the old one.
int VdStValueAngle::setFormatString(const CString& format)
{
    CString parsedName;
    CStringArray codes;
    if (!analyzeFormatString(format, parsedName, codes))
        return 0;
    if (!setAngleFormat(codes))
        return 0;
    setName(parsedName);
    return 1;
}

int VdStValueAngle::setAngleFormat(CStringArray& codes)
{
    // Unit and form wait in locals until the base has accepted the remaining codes; storing them
    // earlier would leave a half-applied format after a failure.
    VdSt::AngleUnitType unit = m_unit;
    VdSt::AngleFormatType angleFormat = m_format;
    takeCode(codes, unit);
    takeCode(codes, angleFormat);
    if (!VdStValueDouble::setFormat(codes))
        return 0;
    m_unit = unit;
    m_format = angleFormat;
    return 1;
}

// The copy is allocated with new and belongs to the caller.
VdStValue* VdStValueAngle::clone() const
{
    return new VdStValueAngle(*this);
}

// A quarter turn, π/2, gives 90 degrees or 100 grads. unitsToValue is the exact counterpart, and a
// new unit needs a case in both.
double VdStValueAngle::valueToUnits(double value) const
{
    using vdStValueAngle::kPi;
    switch (m_unit)
    {
    case VdSt::kAngleDegree:
        return value * 180.0 / kPi;
    case VdSt::kAngleGrad:
        return value * 200.0 / kPi;
    default:
        return value;
    }
}

double VdStValueAngle::unitsToValue(double value) const
{
    using vdStValueAngle::kPi;
    switch (m_unit)
    {
    case VdSt::kAngleDegree:
        return value * kPi / 180.0;
    case VdSt::kAngleGrad:
        return value * kPi / 200.0;
    default:
        return value;
    }
}

CString VdStValueAngle::unitMark(VdSt::AngleUnitType unit)
{
    // The unit indexes g_strAngleUnits directly, so that table must follow the order of the
    // enumeration.
    if (unit < 0 || unit >= static_cast<int>(std::size(g_strAngleUnits)))
        return CString();
    return g_strAngleUnits[unit];
}

CString VdStValueAngle::valueToPrompt(double value) const
{
    if (value == vdStValueAngle::kUndefinedDouble)
        return g_strNoValue;
    CString text = valueString(value);
    if (m_unit != VdSt::kAngleDegree || m_format == VdSt::kAngleFormatDecimal)
        text += unitMark(m_unit);
    return text;
}

int VdStValueAngle::promptToValue(const CString& text, double& value) const
{
    using vdStValueAngle::kUndefinedDouble;
    if (text == g_strNoValue)
    {
        value = kUndefinedDouble;
        return 1;
    }
    CString number = text;
    const CString mark = unitMark(m_unit);
    if (!mark.IsEmpty())
        number.Replace(mark, L"");
    number.Trim();
    // promptToDms looks at the last character without checking the length and relies on this test.
    if (number.IsEmpty())
        return 0;
    if (m_unit != VdSt::kAngleDegree || m_format == VdSt::kAngleFormatDecimal)
    {
        double read = 0.0;
        if (!VdStValueDouble::promptToValue(number, read))
            return 0;
        // The undefined value passes through unscaled, so callers can still compare it with -1e20.
        value = read == kUndefinedDouble ? read : unitsToValue(read);
        return 1;
    }
    return promptToDms(number, value);
}

// Reduces the text to digits with one point after the degrees, then cuts it by position: two
// digits of minutes, two of seconds, the rest decimals. Writes value only on success.
int VdStValueAngle::promptToDms(const CString& text, double& value) const
{
    using namespace vdStValueAngle;
    CString number = text;
    bool negative = false;
    if (sign() == VdSt::kSignBracket && number[number.GetLength() - 1] == L')')
    {
        number.Remove(L'(');
        number.Remove(L')');
        negative = true;
    }
    number.Trim();
    // The minus is taken off first for two reasons: whole degrees of 0 can't carry it, as in
    // -0°30', and in the kAngleFormatDmsH form it would be mistaken for the separator after the
    // degrees.
    if (!number.IsEmpty() && number[0] == L'-')
    {
        number = number.Mid(1);
        negative = !negative;
    }
    if (number.IsEmpty())
        return 0;
    // The decimal character this value writes reads back as the point it stands for.
    if (decimalCharacter() == VdSt::kDecimalComma)
        number.Replace(L',', L'.');

    // Text of digits and points alone skips the separator step, so 12.3045 is read as 12°30'45" in
    // each of these forms.
    bool plain = true;
    for (int i = 0; i < number.GetLength() && plain; ++i)
        plain = (number[i] >= L'0' && number[i] <= L'9') || number[i] == L'.';
    if (!plain)
    {
        // The form's separators become the one point after the degrees.
        auto pointBeforeFirst = [&number](wchar_t separator) {
            // The seconds' point is dropped, since their decimals are known by position, and the
            // new point goes in before the separators vanish: "12 30 45.5" becomes 12.30455.
            number.Remove(L'.');
            const int at = number.Find(separator);
            if (at >= 0)
                number.Insert(at, L'.');
            number.Remove(separator);
        };
        switch (m_format)
        {
        case VdSt::kAngleFormatDmsS:
            number.Remove(L'.');
            number.Replace(kDegreeSign, L'.');
            number.Remove(kMinuteMark);
            number.Remove(kSecondMark);
            break;
        case VdSt::kAngleFormatDmsP:
            pointBeforeFirst(L' ');
            break;
        case VdSt::kAngleFormatDmsH:
            pointBeforeFirst(L'-');
            break;
        case VdSt::kAngleFormatDmsA:
            number.Remove(L'.');
            number.Replace(L'd', L'.');
            number.Remove(kMinuteMark);
            number.Remove(kSecondMark);
            break;
        default:
            break;
        }
    }

    const int point = number.Find(L'.');
    int degrees = 0;
    double minutes = 0.0;
    double seconds = 0.0;
    if (point < 0)
    {
        if (!vdutStrToInt(number, degrees))
            return 0;
    }
    else
    {
        const CString rest = number.Mid(point + 1);
        if (!vdutStrToInt(number.Left(point), degrees) || !allDigits(rest))
            return 0;
        // A single digit means tens, so 12.5 is 12°50' and not twelve and a half degrees.
        minutes = rest.GetLength() == 1 ? digitsValue(rest) * 10 : digitsValue(rest.Left(2));
        const CString secondDigits = rest.GetLength() > 2 ? rest.Mid(2) : CString();
        if (secondDigits.GetLength() == 1)
            seconds = digitsValue(secondDigits) * 10;
        else if (secondDigits.GetLength() >= 2)
        {
            const CString decimals = secondDigits.Mid(2);
            seconds = digitsValue(secondDigits.Left(2));
            // The digits taken and the power of ten share the limit of 17; changing one alone
            // would shift the decimals. For 12.30455 the rest is "5", which adds 5 / 10 to 45
            // seconds.
            if (!decimals.IsEmpty())
                seconds += digitsValue(decimals.Left(17)) / std::pow(10.0, std::min(decimals.GetLength(), 17));
        }
    }
    // Minutes and seconds are magnitudes; the sign is that of the degrees and of the text.
    double degreesValue = std::fabs(static_cast<double>(degrees)) + minutes / 60.0 + seconds / 3600.0;
    if (degrees < 0)
        degreesValue = -degreesValue;
    if (negative)
        degreesValue = -degreesValue;
    value = degreesValue * kPi / 180.0;
    return 1;
}

CString VdStValueAngle::formatStringDefault()
{
    return VdStValueAngle().formatString();
}

// The cast is unchecked and trusts valueType, so a class that reports kValueDirection has to
// derive from VdStValueAngle.
const VdStValueAngle* VdStValue::asAngle() const
{
    const VdSt::ValueType type = valueType();
    return type == VdSt::kValueAngle || type == VdSt::kValueDirection ? static_cast<const VdStValueAngle*>(this)
                                                                       : nullptr;
}

VdStValueAngle* VdStValue::asAngle()
{
    const VdSt::ValueType type = valueType();
    return type == VdSt::kValueAngle || type == VdSt::kValueDirection ? static_cast<VdStValueAngle*>(this) : nullptr;
}
