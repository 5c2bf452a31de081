/*
 * Formats a stored slope ratio as a ratio, per cent, per mille or "1:n" and "n:1" text, and reads
 * such text back. valueString scales the ratio, lets the number kind make the digits, and then
 * sets the decoration around them with regard to the sign mode. promptToValue takes the same steps
 * backwards: decoration off, number read, scale undone. The format string adds one code of its own
 * and leaves the others to VdStValueDouble.
 */
#include "VdStValueGrade.h"
#include "VdStToleranceScope.h"

#include "VdStConstants.h"
#include "vdstPromptText.h"

#include "vdbsCompare.h"

#include "ge/AcGeContext.h"

namespace vdStValueGrade
{
// Compared with == throughout, so the marker must be passed on exactly, never scaled or rounded.
constexpr double kUndefinedDouble = -1e20;
const CString kPercent = L"%";
const CString kPerMille = L"\u2030";
const CString kRiseOne = L"1:";
const CString kRunOne = L":1";
} // namespace vdStValueGrade

VdStValueGrade::VdStValueGrade() = default;

VdStValueGrade::VdStValueGrade(const CString& format)
{
    setFormatString(format);
}

VdStValueGrade::VdStValueGrade(const VdStValueGrade& other) = default;
VdStValueGrade& VdStValueGrade::operator=(const VdStValueGrade& other) = default;
VdStValueGrade::~VdStValueGrade() = default;

CString VdStValueGrade::valueString(double value) const
{
    // Kept alive to the end of the method, because the comparisons with gTol further down belong
    // to its scope.
    const VdStToleranceScope tolerance;
    using namespace vdStValueGrade;
    if (value == kUndefinedDouble)
        return g_strNoValue;
    double shown = value;
    bool falling = false;
    switch (m_format)
    {
    case VdSt::kGradeFormatPercent:
    case VdSt::kGradeFormatPercentSign:
        shown = value * 100;
        break;
    case VdSt::kGradeFormatPerMille:
    case VdSt::kGradeFormatPerMilleSign:
        shown = value * 1000;
        break;
    // The sign is taken off the number and kept in falling, since it has to stand before "1:" and
    // not after it: -0.04 gives 1 / -0.04 = -25, shown as 25 with falling set. A level grade
    // divides by zero here and is caught below as text that is no number.
    case VdSt::kGradeFormatRise:
        shown = 1 / value;
        if (shown < 0)
        {
            shown = -shown;
            falling = true;
        }
        break;
    case VdSt::kGradeFormatRun:
        falling = value < 0;
        break;
    default:
        break;
    }

    CString text = numberText(shown);
    // The text is read back only to learn whether it is a number; the value read is not used. For
    // "1:n" a failure means n is infinite, hence level; in the other formats the grade itself is,
    // hence vertical.
    double read = 0.0;
    if (!VdStValueDouble::promptToValue(text, read))
        return m_format == VdSt::kGradeFormatRise ? g_strHorizontal : g_strVertical;
    if (output() == VdSt::kOutputDecimalCharacter || text.IsEmpty())
        return text;

    switch (m_format)
    {
    case VdSt::kGradeFormatPercentSign:
    case VdSt::kGradeFormatPerMilleSign:
    {
        const CString& mark = m_format == VdSt::kGradeFormatPercentSign ? kPercent : kPerMille;
        // The mark goes inside a closing parenthesis, so a negative in brackets becomes "(2.50%)"
        // and not "(2.50)%".
        if (text[text.GetLength() - 1] == L')')
            text.Insert(text.GetLength() - 1, mark);
        else
            text += mark;
        return text;
    }
    case VdSt::kGradeFormatRise:
        // An n of about 0 means an endless rise over no run, so the word replaces "1:0.00".
        if (isEqual(shown, 0.0, AcGeContext::gTol))
            return g_strVertical;
        if (falling)
        {
            // The number was made positive above, so its text carries no minus and the sign mode
            // is applied here by hand. For -0.04 at two decimals: "-1:25.00", "(1:25.00)" or, with
            // the sign dropped, "1:25.00".
            switch (sign())
            {
            case VdSt::kSignNegative:
                return L"-" + kRiseOne + text;
            case VdSt::kSignBracket:
                return L"(" + kRiseOne + text + L")";
            case VdSt::kSignAlways:
                return L"-" + kRiseOne + text.Mid(1); // without the number's own "+"
            case VdSt::kSignDrop:
                return kRiseOne + text;
            default:
                return text;
            }
        }
        // The number's own "+" is cut and set again before the prefix: "+25.00" becomes
        // "+1:25.00".
        if (sign() == VdSt::kSignAlways)
            return L"+" + kRiseOne + text.Mid(1);
        return kRiseOne + text;
    case VdSt::kGradeFormatRun:
        if (isEqual(shown, 0.0, AcGeContext::gTol))
            return g_strHorizontal;
        // The number kind has already bracketed the negative, so ":1" is put in before the
        // parenthesis: "(0.50)" becomes "(0.50:1)".
        if (falling && sign() == VdSt::kSignBracket && text[text.GetLength() - 1] == L')')
            return text.Left(text.GetLength() - 1) + kRunOne + L")";
        return text + kRunOne;
    default:
        return text;
    }
}

VdSt::ValueType VdStValueGrade::valueType() const
{
    return VdSt::kValueGrade;
}

// Tries the string on a fresh object, so this one keeps its settings whatever the result.
int VdStValueGrade::isFormatStringValid(const CString& format) const
{
    VdStValueGrade probe;
    return probe.setFormatString(format);
}

CString VdStValueGrade::formatString() const
{
    return makeFormatString(name(), {enumValueToString(m_format), enumValueToString(precision()),
                                     enumValueToString(rounding()), enumValueToString(sign()),
                                     enumValueToString(decimalCharacter()), enumValueToString(dropDecimalForWhole()),
                                     enumValueToString(output())});
}

int VdStValueGrade::setFormatString(const CString& format)
{
    CString parsedName;
    CStringArray codes;
    if (!analyzeFormatString(format, parsedName, codes))
        return 0;
    // The grade code is taken out first, because the number kind is given the codes that are left.
    // Format and name are stored after it has accepted them, so a refused string leaves both as
    // they were.
    VdSt::GradeFormatType gradeFormat = m_format;
    takeCode(codes, gradeFormat);
    if (!VdStValueDouble::setFormat(codes))
        return 0;
    m_format = gradeFormat;
    setName(parsedName);
    return 1;
}

VdStValue* VdStValueGrade::clone() const
{
    return new VdStValueGrade(*this);
}

CString VdStValueGrade::valueToPrompt(double value) const
{
    if (value == vdStValueGrade::kUndefinedDouble)
        return g_strNoValue;
    return valueString(value);
}

// The caller's value is written on success only. "2.5%" in a per cent format loses the sign, reads
// as 2.5 and is divided by 100 to 0.025.
int VdStValueGrade::promptToValue(const CString& text, double& value) const
{
    using namespace vdStValueGrade;
    if (text == g_strNoValue)
    {
        value = kUndefinedDouble;
        return 1;
    }
    CString number = text;
    double scale = 1.0;
    switch (m_format)
    {
    case VdSt::kGradeFormatDecimal:
    case VdSt::kGradeFormatRun:
        if (m_format == VdSt::kGradeFormatRun)
            vdstRemoveSuffixInParentheses(number, kRunOne);
        break;
    case VdSt::kGradeFormatPercent:
    case VdSt::kGradeFormatPercentSign:
        vdstRemoveSuffixInParentheses(number, kPercent);
        scale = 100;
        break;
    case VdSt::kGradeFormatPerMille:
    case VdSt::kGradeFormatPerMilleSign:
        vdstRemoveSuffixInParentheses(number, kPerMille);
        scale = 1000;
        break;
    case VdSt::kGradeFormatRise:
        vdstRemovePrefix(number, kRiseOne);
        break;
    default:
        return 0;
    }
    double read = 0.0;
    if (!VdStValueDouble::promptToValue(number, read))
        return 0;
    // Passed on before the division: -1e20 / 100 would no longer equal the marker.
    if (read == kUndefinedDouble)
    {
        value = read;
        return 1;
    }
    if (m_format == VdSt::kGradeFormatRise)
    {
        // 1:0 would be an infinite grade: no slope that can be stored.
        if (read == 0.0)
            return 0;
        // "1:25" reads as 25 and gives 1 / 25 = 0.04; a negative n gives a falling grade.
        value = 1 / read;
        return 1;
    }
    value = read / scale;
    return 1;
}

CString VdStValueGrade::formatStringDefault()
{
    return VdStValueGrade().formatString();
}

const VdStValueGrade* VdStValue::asGrade() const
{
    return valueType() == VdSt::kValueGrade ? static_cast<const VdStValueGrade*>(this) : nullptr;
}

VdStValueGrade* VdStValue::asGrade()
{
    return valueType() == VdSt::kValueGrade ? static_cast<VdStValueGrade*>(this) : nullptr;
}
