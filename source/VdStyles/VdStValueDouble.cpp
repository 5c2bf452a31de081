/*
 * Turns numbers into text and back under six options: precision, rounding, sign, decimal
 * character, whole numbers without decimals, and shown part. numberText drives the output: it
 * works on the magnitude, gets the digits from roundedText unless the value is printed as a whole
 * number, cuts out the shown part and adds the sign last. promptToValue undoes the brackets and
 * the decimal comma before parsing. Format strings pass through setFormat, which stores all six
 * options or none. Derived kinds reuse these steps around their own unit conversion.
 */
#include "VdStValueDouble.h"
#include "VdStToleranceScope.h"

#include "VdStConstants.h"
#include "vdstNumberText.h"

#include "vdbsCompare.h"
#include "vdutFormat.h"
#include "vdutNumbers.h"

#include "ge/AcGeContext.h"

#include <cmath>

namespace vdStValueDouble
{
constexpr double kUndefinedDouble = -1e20;

// The magnitude with exactly ten decimals, rounded half away from zero at the tenth on the
// digits of its shortest text: an exact value keeps its digits (1234567.89 is not
// 1234567.8899999999, as its binary value would print), and nothing is added.
CString tenDecimals(double magnitude)
{
    return vdutDoubleToStr(magnitude, 10, TRUE);
}

double readNumber(const CString& text)
{
    // Callers pass digits cut from an already formatted number, so the success flag of the parse
    // is not looked at.
    double number = 0.0;
    vdutStringToDouble(text, number);
    return number;
}
} // namespace vdStValueDouble

VdStValueDouble::VdStValueDouble() = default;

VdStValueDouble::VdStValueDouble(const CString& format)
{
    setFormatString(format);
}

VdStValueDouble::VdStValueDouble(const VdStValueDouble& other) = default;
VdStValueDouble& VdStValueDouble::operator=(const VdStValueDouble& other) = default;
VdStValueDouble::~VdStValueDouble() = default;

CString VdStValueDouble::valueString(double value) const
{
    return numberText(value);
}

CString VdStValueDouble::valueString(const COleVariant& value) const
{
    // The handler also covers the virtual valueString(double) of a derived kind, so an exception
    // there ends as the error text too.
    try
    {
        double number = 0.0;
        if (!variantToDouble(value, number))
            return errorText();
        return valueString(number);
    }
    catch (...)
    {
        return errorText();
    }
}

VdSt::ValueType VdStValueDouble::valueType() const
{
    return VdSt::kValueDouble;
}

int VdStValueDouble::isFormatStringValid(const CString& format) const
{
    VdStValueDouble probe;
    return probe.setFormatString(format);
}

CString VdStValueDouble::formatString() const
{
    return makeFormatString(name(), {enumValueToString(m_precision), enumValueToString(m_rounding),
                                     enumValueToString(m_sign), enumValueToString(m_decimalCharacter),
                                     enumValueToString(m_dropDecimal), enumValueToString(m_output)});
}

int VdStValueDouble::setFormatString(const CString& format)
{
    CString parsedName;
    CStringArray codes;
    if (!analyzeFormatString(format, parsedName, codes))
        return 0;
    // Runs before setName, so a refused format string leaves the old name in place along with the
    // old options.
    if (!setFormat(codes))
        return 0;
    setName(parsedName);
    return 1;
}

int VdStValueDouble::setFormat(CStringArray& codes)
{
    // The codes are read into copies that start from the current options, and the members are
    // written only after the list proves empty.
    VdSt::PrecisionType precision = m_precision;
    VdSt::RoundingType rounding = m_rounding;
    VdSt::SignType sign = m_sign;
    VdSt::DecimalCharacterType decimalCharacter = m_decimalCharacter;
    VdSt::DropDecimalType dropDecimal = m_dropDecimal;
    VdSt::OutputType output = m_output;
    takeCode(codes, precision);
    takeCode(codes, rounding);
    takeCode(codes, sign);
    takeCode(codes, decimalCharacter);
    takeCode(codes, dropDecimal);
    takeCode(codes, output);
    // Whatever is still in the list was not accepted: an unknown letter, or a second code for an
    // option already taken.
    if (codes.GetSize() != 0)
        return 0;
    m_precision = precision;
    m_rounding = rounding;
    m_sign = sign;
    m_decimalCharacter = decimalCharacter;
    m_dropDecimal = dropDecimal;
    m_output = output;
    return 1;
}

VdStValue* VdStValueDouble::clone() const
{
    return new VdStValueDouble(*this);
}

CString VdStValueDouble::formatStringDefault()
{
    return VdStValueDouble().formatString();
}

double VdStValueDouble::valueToUnits(double value) const
{
    return value;
}

double VdStValueDouble::unitsToValue(double value) const
{
    return value;
}

CString VdStValueDouble::valueToPrompt(double value) const
{
    if (value == vdStValueDouble::kUndefinedDouble)
        return g_strNoValue;
    return valueString(value);
}

int VdStValueDouble::promptToValue(const CString& text, double& value) const
{
    if (text == g_strNoValue)
    {
        value = vdStValueDouble::kUndefinedDouble;
        return 1;
    }
    CString number = text;
    bool negative = false;
    // With bracket signs "(12.50)" becomes "12.50" and is negated at the end. Only the closing
    // parenthesis is required for this.
    if (m_sign == VdSt::kSignBracket && !number.IsEmpty() && number[number.GetLength() - 1] == L')')
    {
        number.Remove(L'(');
        number.Remove(L')');
        negative = true;
    }
    // The parsing below expects a point, so "12,50" becomes "12.50" first.
    if (m_decimalCharacter == VdSt::kDecimalComma)
        number.Replace(L',', L'.');
    // Tested a second time because the steps above can uncover the undefined text: "(.)" and, with
    // a decimal comma, "," both arrive here as ".". The result is -1e20 itself, never negated.
    if (number == g_strNoValue)
    {
        value = vdStValueDouble::kUndefinedDouble;
        return 1;
    }
    double read = 0.0;
    if (!vdutStringToDouble(number, read))
        return 0;
    value = negative ? -read : read;
    return 1;
}

CString VdStValueDouble::roundedText(double magnitude) const
{
    // A negative precision counts as 0, since p is used below to compute positions in the text.
    const int p = m_precision < 0 ? 0 : static_cast<int>(m_precision);
    switch (m_rounding)
    {
    case VdSt::kRoundingNormal:
        return vdstDoubleToString(magnitude, p, 0, L'0');
    case VdSt::kRoundingUp:
    {
        // Any digit left within the first ten decimals beyond the precision raises the magnitude:
        // a 9 put at the first of them rounds up through the normal rounding.
        if (p >= 10)
            return vdstDoubleToString(magnitude, p, 0, L'0');
        CString text = vdStValueDouble::tenDecimals(magnitude);
        const int point = text.Find(L'.');
        if (point < 0)
            return vdstDoubleToString(magnitude, p, 0, L'0');
        // With p = 2, 1.231 is "1.2310000000" and the digits beyond are "10000000". The first of
        // them becomes 9, the text is cut to "1.239", and normal rounding gives 1.24. For 1.23
        // they are all zero, so it stays 1.23.
        const CString beyond = text.Mid(point + 1 + p);
        if (vdStValueDouble::readNumber(beyond) != 0.0)
            text.SetAt(point + 1 + p, L'9');
        // Keeps one digit past the precision, the one that decides the normal rounding.
        text = text.Left(point + 1 + p + 1);
        return vdstDoubleToString(vdStValueDouble::readNumber(text), p, 0, L'0');
    }
    case VdSt::kRoundingTruncate:
    {
        // Cut after the precision, once the magnitude is rounded to ten decimals.
        const CString text = vdStValueDouble::tenDecimals(magnitude);
        const int point = text.Find(L'.');
        if (point < 0)
            return text;
        if (p >= 10)
            return vdstDoubleToString(magnitude, p, 0, L'0');
        // 12.987 gives "12.98" for p = 2; for p = 0 the point goes as well, leaving "12". Because
        // of the earlier rounding to ten decimals, 2.99999999999 is already 3.0000000000 here and
        // shows as "3.00".
        return p == 0 ? text.Left(point) : text.Left(point + 1 + p);
    }
    case VdSt::kRoundingEven:
    {
        // A final 5 of the text with one more decimal is made 4 or 6 so that the normal rounding
        // goes to the even neighbour.
        CString text = vdstDoubleToString(magnitude, p + 1, 0, L'0');
        const int last = text.GetLength() - 1;
        if (last < 1 || text[last] != L'5')
            return vdstDoubleToString(magnitude, p, 0, L'0');
        // For p = 0 the character before the final 5 is the point, so the digit to test is one
        // further left: "2.5" tests the 2.
        int before = last - 1;
        if (text[before] == L'.')
            --before;
        if (before < 0 || text[before] < L'0' || text[before] > L'9')
            return vdstDoubleToString(magnitude, p, 0, L'0');
        // With p = 2, 2.345 has an even 4 before the 5 and becomes 2.344, which rounds to 2.34;
        // 2.355 has an odd 5 and becomes 2.356, which rounds to 2.36.
        text.SetAt(last, (text[before] - L'0') % 2 != 0 ? L'6' : L'4');
        return vdstDoubleToString(vdStValueDouble::readNumber(text), p, 0, L'0');
    }
    default:
        return CString();
    }
}

CString VdStValueDouble::numberText(double value) const
{
    // Has to be a named local: a temporary would be destroyed at once, before the gTol comparisons
    // below.
    const VdStToleranceScope tolerance;
    if (value == vdStValueDouble::kUndefinedDouble)
        return g_strNoValue;
    // The sign is kept apart from the magnitude, so rounding treats 1.5 and -1.5 alike and the
    // sign can still be dropped later.
    double signSource = value;
    const double magnitude = std::fabs(value);

    CString text;
    bool whole = false;
    if (m_dropDecimal == VdSt::kDropDecimalYes)
    {
        const double rounded = vdutRoundDouble(magnitude, 8);
        // The remainder of the rounded value by its integer part is its fraction: 12.5 by 12
        // leaves 0.5, so the decimals stay, while 12 by 12 leaves 0. Zero needs its own test
        // because fmod by 0 gives no number.
        const double integral = std::trunc(rounded);
        if (isEqual(magnitude, 0.0, AcGeContext::gTol))
            whole = true;
        else if (std::trunc(magnitude) != 0.0 && integral != 0.0 &&
                 isEqual(std::fmod(rounded, integral), 0.0, AcGeContext::gTol))
            whole = true;
        // The integer is written from the double, so a whole number beyond the int range (an
        // easting in millimetres) keeps all its digits.
        if (whole)
            text = vdutDoubleToStr(integral, 0, FALSE);
    }
    if (!whole)
        text = roundedText(magnitude);

    // A value that rounds to zero shows no "-" (and a "+" under sign mode a).
    double shown = 0.0;
    // At two decimals -0.004 becomes "0.00" and counts as positive from here on. The text is
    // parsed while it still has its point and both parts, so this must precede the cutting and the
    // decimal comma.
    if (vdutStringToDouble(text, shown) && isEqual(shown, 0.0, AcGeContext::gTol))
        signSource = 1.0;

    const int point = text.Find(L'.');
    // "12.50" yields "12", "50" or "." by the output part. A text without a point yields itself
    // for the left part and nothing for the other two.
    switch (m_output)
    {
    case VdSt::kOutputLeftOfDecimal:
        if (point >= 0)
            text = text.Left(point);
        break;
    case VdSt::kOutputRightOfDecimal:
        text = point >= 0 ? text.Mid(point + 1) : CString();
        break;
    case VdSt::kOutputDecimalCharacter:
        text = point >= 0 ? CString(L'.') : CString();
        break;
    default:
        break;
    }
    // Comes after the cutting, which searches for a point.
    if (m_decimalCharacter == VdSt::kDecimalComma)
        text.Replace(L'.', L',');

    // Without this exit a negative whole number with an empty decimal part would print a lone "-"
    // or "()".
    if (m_output == VdSt::kOutputDecimalCharacter || text.IsEmpty())
        return text;
    switch (m_sign)
    {
    case VdSt::kSignNegative:
        if (signSource < 0.0)
            text = L"-" + text;
        break;
    // -12.5 shows as "(12.50)", the form promptToValue reads back in the same sign mode.
    case VdSt::kSignBracket:
        if (signSource < 0.0)
            text = L"(" + text + L")";
        break;
    case VdSt::kSignAlways:
        if (signSource > 0.0)
            text = L"+" + text;
        else if (signSource < 0.0)
            text = L"-" + text;
        break;
    default:
        break;
    }
    return text;
}
