/*
 * Turns a distance along an alignment into station text and reads typed stations back. The
 * valueString overloads round the magnitude and split it at a unit, either a power of ten or a
 * given whole length, into pieces; compose then picks the part that the output setting asks for
 * and adds the sign. With station equations the split goes through the equation list, so that
 * carries and complements follow it. The promptToValue overloads go the other way through
 * splitTyped. The distance format is handed to VdStValueDistance.
 */
#include "VdStValueStation.h"
#include "VdStToleranceScope.h"

#include "VdStConstants.h"
#include "VdStStationEquations.h"
#include "vdstNumberText.h"
#include "vdstPromptText.h"

#include "vdbsCompare.h"
#include "vdutFormat.h"
#include "vdutNumbers.h"

#include "ge/AcGeContext.h"

#include <algorithm>
#include <cmath>

namespace vdStValueStation
{
constexpr double kUndefinedDouble = -1e20;
// Whole parts of the form st_i when no whole length is given.
constexpr double kDefaultWholeLength = 20.0;
// Goes together with the default whole length: both stand in when the interval format is used
// through an overload that is given neither.
const CString kDefaultSignText = L"-";
// The whole numbers tried when the next whole station is looked for.
constexpr int kMaxStationSearch = 100000;

// The count of integer digits of a whole length (20: 2); at least 1.
int integerDigits(double length)
{
    // For 20 the first quotient is 2 and adds a digit, the next truncates to 0 and ends the loop
    // at 2. Lengths below 10 stay at 1, and the bound of 308 ends the loop even for an infinite
    // length.
    int digits = 1;
    for (double rest = std::trunc(std::fabs(length)) / 10; rest >= 1 && digits < 308; rest = std::trunc(rest / 10))
        ++digits;
    return digits;
}

CString wholeText(double whole)
{
    CString text;
    // Formatted as a double, so a whole part beyond the range of int keeps its digits.
    text.Format(L"%.0f", whole);
    return text;
}
} // namespace vdStValueStation

VdStValueStation::VdStValueStation() = default;

VdStValueStation::VdStValueStation(const CString& format)
{
    setFormatString(format);
}

VdStValueStation::VdStValueStation(const VdStValueStation& other) = default;
VdStValueStation& VdStValueStation::operator=(const VdStValueStation& other) = default;
VdStValueStation::~VdStValueStation() = default;

void VdStValueStation::setMinimalDisplayWidth(VdSt::StationMinimalWidthType width)
{
    // Clamped here, so that setFormatString, which stores the width through this method, cannot
    // leave one outside the range.
    m_minimalWidth = static_cast<VdSt::StationMinimalWidthType>(std::clamp<int>(width, 0, VdSt::kMinimalWidthMax));
}

double VdStValueStation::unitLength() const
{
    // Two remainder digits give a unit of 100, which splits 1234.5 into 12 and 34.5.
    return std::pow(10.0, remainderDigits());
}

int VdStValueStation::remainderDigits() const
{
    // A digit type outside the enumeration counts as B2, as the stationing's lists do.
    if (m_delimiterDigit < VdSt::kDelimiterDigit1 || m_delimiterDigit > VdSt::kDelimiterDigit5)
        return 2;
    return static_cast<int>(m_delimiterDigit) + 1;
}

// Rounds by way of the text, so that the number split later is the one roundedText shows, with the
// rounding mode already applied.
double VdStValueStation::rounded(double magnitude) const
{
    double number = magnitude;
    vdutStringToDouble(roundedText(magnitude), number);
    return number;
}

CString VdStValueStation::remainderText(double remainder, int digits) const
{
    const VdStToleranceScope tolerance;
    if (dropDecimalForWhole() == VdSt::kDropDecimalYes)
    {
        const double integral = std::trunc(remainder);
        // The test for 1 or more comes before fmod, because below 1 the integral part is 0 and
        // fmod by 0 gives no number. A whole remainder of 5 with two digits becomes "05", without
        // decimals.
        if (isEqual(remainder, 0.0, AcGeContext::gTol) ||
            (remainder >= 1 && isEqual(std::fmod(remainder, integral), 0.0, AcGeContext::gTol)))
        {
            CString text = vdStValueStation::wholeText(integral);
            while (text.GetLength() < digits)
                text = L"0" + text;
            return text;
        }
    }
    // The integer part is filled with zeros to the digit count, so 4.5 follows a delimiter as
    // "04.50" at two decimals. A precision below 0 counts as 0.
    return vdstDoubleToString(remainder, std::max<int>(precision(), 0), digits, L'0');
}

// An empty result means stations are written without a delimiter; splitTyped then finds the whole
// part by counting digits.
CString VdStValueStation::delimiterText(bool negative) const
{
    switch (m_delimiterChar)
    {
    case VdSt::kDelimiterPlus:
        return L"+";
    case VdSt::kDelimiterMinus:
        return L"-";
    case VdSt::kDelimiterBySign:
        return negative ? L"-" : L"+";
    case VdSt::kDelimiterUnderscore:
        return L"_";
    default:
        return CString();
    }
}

// Expects a magnitude of 0 or more and a unit above 0; the sign travels separately in negative.
// With 1234.5, a unit of 100 and two digits, the whole part is 12, the remainder 34.5 and the
// complement 65.5.
VdStValueStation::Pieces VdStValueStation::splitPieces(double magnitude, double unit, int digits, bool negative) const
{
    // The magnitude is already rounded to the precision; a remainder that shows as the whole
    // unit at that precision carries into the whole part, one that falls below 0 borrows.
    double whole = std::floor(magnitude / unit);
    double remainder = magnitude - whole * unit;
    if (remainder < 0)
    {
        whole -= 1;
        remainder += unit;
    }
    // The subtraction leaves the binary error of the magnitude in the remainder: it is rounded
    // back to the precision half away from zero (the rounding mode was applied to the magnitude).
    remainder = vdutRoundDouble(remainder, std::max<int>(precision(), 0));
    // Binary division can fall just short of a whole number: 0.6 at a whole length of 0.2 gives a
    // floor of 2 and a remainder of 0.19999999999999996. Rounded to two decimals that is the full
    // unit, so it becomes 3 and 0.
    if (remainder >= unit)
    {
        whole += 1;
        remainder = 0;
    }
    Pieces pieces;
    pieces.negative = negative;
    pieces.whole = vdStValueStation::wholeText(whole);
    // The exact test for 0 works because the remainder has been rounded. An empty remainder also
    // leaves the delimiter out below, so "12+00.00" shrinks to "12".
    if (!(m_dropPlus == VdSt::kDropPlusYes && remainder == 0))
        pieces.remainder = remainderText(remainder, digits);
    // On a whole station the complement is the full unit, not 0.
    const double complement = unit - remainder;
    pieces.complement = vdstDoubleToString(complement, std::max<int>(precision(), 0), digits, L'0');
    // At an equal distance this is false, so the nearest output shows the complement.
    pieces.remainderSmaller = remainder < complement;
    if (!pieces.remainder.IsEmpty())
        pieces.delimiter = delimiterText(negative);
    return pieces;
}

// The order matters: the part is chosen while the decimal mark is still a point, then the mark is
// exchanged, then zeros are filled in, and the sign comes last. The minimal width therefore does
// not count the sign.
CString VdStValueStation::compose(const Pieces& pieces, const CString& signText) const
{
    CString text;
    const int point = pieces.remainder.Find(L'.');
    switch (output())
    {
    case VdSt::kOutputFull:
        text = pieces.whole + pieces.delimiter + pieces.remainder;
        break;
    // Left and right of the decimal refer to the remainder, not to the whole station: "12+34.50"
    // gives "34" here and "50" for the right side.
    case VdSt::kOutputLeftOfDecimal:
        text = point >= 0 ? pieces.remainder.Left(point) : pieces.remainder;
        break;
    case VdSt::kOutputRightOfDecimal:
        text = point >= 0 ? pieces.remainder.Mid(point + 1) : CString();
        break;
    case VdSt::kOutputDecimalCharacter:
        text = point >= 0 ? CString(L'.') : CString();
        break;
    case VdSt::kOutputStationWhole:
        text = pieces.whole;
        break;
    case VdSt::kOutputStationLastDigit:
        text = pieces.whole.Right(1);
        break;
    case VdSt::kOutputStationRemainder:
        text = pieces.remainder;
        break;
    case VdSt::kOutputStationDelimiter:
        text = pieces.delimiter;
        break;
    case VdSt::kOutputStationComplement:
        text = pieces.complement;
        break;
    case VdSt::kOutputStationNearest:
        text = pieces.remainderSmaller ? pieces.remainder : pieces.complement;
        break;
    default:
        break;
    }
    if (decimalCharacter() == VdSt::kDecimalComma)
        text.Replace(L'.', L',');

    // The whole station shown alone is filled only as far as it would be in the full text. With
    // width 8, "+" and "34.50", 8 - 1 - 5 leaves 2, so "1" becomes "01", just as the full text
    // becomes "01+34.50".
    const int width = std::clamp<int>(m_minimalWidth, 0, VdSt::kMinimalWidthMax);
    int padTo = 0;
    if (output() == VdSt::kOutputFull)
        padTo = width;
    else if (output() == VdSt::kOutputStationWhole)
        padTo = width - pieces.delimiter.GetLength() - pieces.remainder.GetLength();
    // A target at or below the present length, even a negative one, leaves the text as it is;
    // nothing is cut.
    if (text.GetLength() < padTo)
        text = CString(L'0', padTo - text.GetLength()) + text;

    // A lone decimal mark or delimiter is no number and takes no sign; nor does an empty text,
    // which would otherwise show as a bare "+" or "-".
    if (text.IsEmpty() || output() == VdSt::kOutputDecimalCharacter || output() == VdSt::kOutputStationDelimiter)
        return text;
    // Without a sign text both sign-text modes show a negative as "n" does.
    VdSt::SignType mode = sign();
    if (signText.IsEmpty() && (mode == VdSt::kSignTextBefore || mode == VdSt::kSignTextAfter))
        mode = VdSt::kSignNegative;
    const CString& minus = signText;
    switch (mode)
    {
    case VdSt::kSignNegative:
        if (pieces.negative)
            text = L"-" + text;
        break;
    case VdSt::kSignBracket:
        if (pieces.negative)
            text = L"(" + text + L")";
        break;
    // Zero counts as not negative and gets the "+" too.
    case VdSt::kSignAlways:
        text = (pieces.negative ? L"-" : L"+") + text;
        break;
    case VdSt::kSignTextBefore:
        if (pieces.negative)
            text = minus + text;
        break;
    case VdSt::kSignTextAfter:
        if (pieces.negative)
            text += minus;
        break;
    // Other modes, dropping the sign among them, show the magnitude alone.
    default:
        break;
    }
    return text;
}

CString VdStValueStation::valueString(double station) const
{
    using namespace vdStValueStation;
    if (station == kUndefinedDouble)
        return g_strNoValue;
    switch (m_format)
    {
    case VdSt::kStationFormatDistance:
        return VdStValueDistance::valueString(station);
    case VdSt::kStationFormatIntervals:
        // This overload and the one with a whole length call each other, but for different
        // formats: intervals go there, ruler stations come back here. Changing one switch without
        // the other could make them call each other without end.
        return valueString(station, kDefaultWholeLength, kDefaultSignText);
    default:
        break;
    }
    // The magnitude is rounded without its sign, so the rounding mode sees a negative station as
    // it sees a positive one.
    const double magnitude = rounded(std::fabs(valueToUnits(station)));
    // The sign is dropped when the magnitude rounds to 0, so a tiny negative does not show as
    // minus zero.
    const Pieces pieces = splitPieces(magnitude, unitLength(), remainderDigits(), station < 0 && magnitude != 0);
    return compose(pieces, CString());
}

CString VdStValueStation::valueString(double value, double wholeLength, const CString& signText) const
{
    if (value == vdStValueStation::kUndefinedDouble)
        return g_strNoValue;
    switch (m_format)
    {
    case VdSt::kStationFormatIntervals:
        break;
    case VdSt::kStationFormatDistance:
        return VdStValueDistance::valueString(value);
    default:
        return valueString(value);
    }
    // Written as a negated comparison so that NaN fails as well as 0 and negative lengths; the
    // split divides by this length.
    if (!(wholeLength > 0) || !std::isfinite(wholeLength))
        return errorText();
    // A value of 47.5 at a whole length of 20 splits into 2 and 7.5; the length has two integer
    // digits, so the remainder reads "07.50" at two decimals.
    const double magnitude = rounded(std::fabs(valueToUnits(value)));
    const Pieces pieces = splitPieces(magnitude, wholeLength, vdStValueStation::integerDigits(wholeLength),
                                      value < 0 && magnitude != 0);
    return compose(pieces, signText);
}

// Here the value is a length along the stationing, and the station shown for it comes from the
// equations. The remainder is rounded, the rounded station is turned back into a length, and that
// length is looked up again to get the station that is printed.
CString VdStValueStation::valueString(double length, const VdStStationEquations& stationing,
                                      const CString& signText) const
{
    using namespace vdStValueStation;
    if (length == kUndefinedDouble)
        return g_strNoValue;
    const VdStStationEquation& list = stationing[m_delimiterDigit];
    const double unit = unitLength();
    int whole = 0;
    double rest = 0.0;
    switch (m_format)
    {
    case VdSt::kStationFormatIntervals:
        return valueString(length, kDefaultWholeLength, kDefaultSignText);
    case VdSt::kStationFormatDistance:
        if (!list.externalStation(length, whole, rest))
            return errorText();
        // The remainder counts away from 0, so it is subtracted when the whole number is negative:
        // -1 and 50 at a unit of 100 make -150.
        return VdStValueDistance::valueString(whole < 0 ? whole * unit - rest : whole * unit + rest);
    default:
        break;
    }

    const double along = std::fabs(valueToUnits(length));
    int endWhole = 0;
    double endRest = 0.0;
    // The station at the end of the stationing is needed as the limit of the search for the next
    // whole station. If either lookup fails, the error text is returned.
    if (!list.externalStation(along, whole, rest) || !list.externalStation(stationing.length(), endWhole, endRest))
        return errorText();

    // The remainder rounded to the precision goes back through the equations, so that a carry
    // reaches the next whole number even across an equation.
    const double roundedRest = std::copysign(rounded(std::fabs(rest)), rest);
    double roundedLength = along;
    if (!list.internalStation(whole, roundedRest, roundedLength))
    {
        // A remainder rounded onto the end of a span (4+150.00 of the span 4+00..5+00) is no
        // station of it: the length moves by the rounding instead, which reaches the next one.
        const double stationShift = whole < 0 ? rest - roundedRest : roundedRest - rest;
        // On decreasing stationing a larger station lies nearer the start, so the shift changes
        // its sign. A shift that would leave the range from 0 to the full length is given up for
        // the unrounded position.
        const double shifted =
            along + (stationing.stationOrder() == VdSt::kStationDecreasing ? -stationShift : stationShift);
        roundedLength = shifted >= 0 && shifted <= stationing.length() ? shifted : along;
    }
    int shownWhole = whole;
    double shownRest = roundedRest;
    // The failed lookup may have written to its outputs, so both are set again to the first
    // station with its rounded remainder.
    if (!list.externalStation(roundedLength, shownWhole, shownRest))
    {
        shownWhole = whole;
        shownRest = roundedRest;
    }
    // Rounded by its mode already; only the error of the conversions is taken off here.
    const double remainder = vdutRoundDouble(std::fabs(shownRest), std::max<int>(precision(), 0));
    const int digits = remainderDigits();

    // The complement: the distance from the station as shown (after the rounding, which may
    // have carried into the next whole number) to the next whole station that the equations
    // place within the stationing. Where none follows (the last, partial station of the
    // alignment) it is what the whole station would need, the unit less the remainder.
    double complement = unit - remainder;
    // Returns false for a number the equations do not place, leaving the complement as it was. A
    // station found beyond the end is measured to the end of the stationing.
    auto tryWhole = [&](int candidate) {
        double at = 0.0;
        if (!list.internalStation(candidate, 0.0, at))
            return false;
        complement = std::fabs(std::min(at, stationing.length()) - roundedLength);
        return true;
    };
    if (stationing.stationOrder() == VdSt::kStationDecreasing)
    {
        const int first = shownWhole >= 1    ? shownWhole + 1
                          : shownWhole <= -1 ? shownWhole - 1
                                             : (shownRest > 0 ? 1 : -1);
        for (int i = first, tried = 0; i >= endWhole && tried < kMaxStationSearch; --i, ++tried)
        {
            if (i != 0 && tryWhole(i))
                break;
        }
    }
    else
    {
        // Counts up from the next number to the one at the end, skipping numbers the equations
        // leave out, and stops at the first that is placed. The limit on tries keeps a large jump
        // in numbering from holding up the drawing of a label.
        for (int i = shownWhole + 1, tried = 0; i <= endWhole && tried < kMaxStationSearch; ++i, ++tried)
        {
            if (tryWhole(i))
                break;
        }
    }

    Pieces pieces;
    // The remainder is asked too, because a whole number of 0 cannot carry a minus: 50 before
    // station 0 is 0 and -50.
    pieces.negative = shownWhole < 0 || shownRest < 0;
    pieces.whole = wholeText(std::fabs(static_cast<double>(shownWhole)));
    if (!(m_dropPlus == VdSt::kDropPlusYes && remainder == 0))
        pieces.remainder = remainderText(remainder, digits);
    pieces.complement = vdstDoubleToString(complement, std::max<int>(precision(), 0), digits, L'0');
    // The complement was measured along the alignment, so across an equation the two need not add
    // up to the unit.
    pieces.remainderSmaller = remainder < complement;
    if (!pieces.remainder.IsEmpty())
        pieces.delimiter = delimiterText(pieces.negative);
    return compose(pieces, signText);
}

CString VdStValueStation::valueString(const COleVariant& value, double wholeLength, const CString& signText) const
{
    double number = 0.0;
    // A variant that is no number gives the error text; otherwise the number overload does the
    // work, its test for the undefined value included.
    if (!variantToDouble(value, number))
        return errorText();
    return valueString(number, wholeLength, signText);
}

CString VdStValueStation::valueString(const COleVariant& value, const VdStStationEquations& stationing,
                                      const CString& signText) const
{
    double number = 0.0;
    if (!variantToDouble(value, number))
        return errorText();
    return valueString(number, stationing, signText);
}

VdSt::ValueType VdStValueStation::valueType() const
{
    return VdSt::kValueStation;
}

int VdStValueStation::isFormatStringValid(const CString& format) const
{
    // The probe takes the settings, so checking a string never alters this object.
    VdStValueStation probe;
    return probe.setFormatString(format);
}

CString VdStValueStation::formatString() const
{
    return makeFormatString(
        name(), {enumValueToString(unit()), enumValueToString(m_format), enumValueToString(precision()),
                 enumValueToString(rounding()), enumValueToString(sign()), enumValueToString(decimalCharacter()),
                 enumValueToString(dropDecimalForWhole()), enumValueToString(m_delimiterDigit),
                 enumValueToString(m_delimiterChar), enumValueToString(m_dropPlus), enumValueToString(m_minimalWidth),
                 enumValueToString(output())});
}

int VdStValueStation::setFormatString(const CString& format)
{
    CString parsedName;
    CStringArray codes;
    if (!analyzeFormatString(format, parsedName, codes))
        return 0;
    // The codes go into local copies first. The number kind gets what remains after the six
    // station codes are taken out, and the members are written once it has accepted that, so a
    // refused string leaves the station settings unchanged.
    VdSt::StationFormatType stationFormat = m_format;
    VdSt::StationDelimiterDigitType digit = m_delimiterDigit;
    VdSt::StationDelimiterCharacterType character = m_delimiterChar;
    VdSt::StationDropPlusType dropPlus = m_dropPlus;
    VdSt::StationMinimalWidthType width = m_minimalWidth;
    VdSt::DistanceUnitType lengthUnit = unit();
    // Codes are found by their kind and not by their place: formatString writes the unit first,
    // while here it is taken last of the six.
    takeCode(codes, stationFormat);
    takeCode(codes, digit);
    takeCode(codes, character);
    takeCode(codes, dropPlus);
    takeCode(codes, width);
    takeCode(codes, lengthUnit);
    if (!VdStValueDouble::setFormat(codes))
        return 0;
    m_format = stationFormat;
    m_delimiterDigit = digit;
    m_delimiterChar = character;
    m_dropPlus = dropPlus;
    setMinimalDisplayWidth(width);
    setUnit(lengthUnit);
    setName(parsedName);
    return 1;
}

VdStValue* VdStValueStation::clone() const
{
    return new VdStValueStation(*this);
}

CString VdStValueStation::valueToPrompt(double station) const
{
    // Answered before the caption is added, so that "." stands alone and promptToValue can
    // recognise it.
    if (station == vdStValueStation::kUndefinedDouble)
        return g_strNoValue;
    return valueString(station) + unitCaption(unit());
}

CString VdStValueStation::valueToPrompt(double value, double wholeLength, const CString& signText) const
{
    if (value == vdStValueStation::kUndefinedDouble)
        return g_strNoValue;
    return valueString(value, wholeLength, signText) + unitCaption(unit());
}

CString VdStValueStation::valueToPrompt(double length, const VdStStationEquations& stationing,
                                        const CString& signText) const
{
    if (length == vdStValueStation::kUndefinedDouble)
        return g_strNoValue;
    return valueString(length, stationing, signText) + unitCaption(unit());
}

CString VdStValueStation::valueToPrompt(const COleVariant& value, double wholeLength, const CString& signText) const
{
    double number = 0.0;
    if (!variantToDouble(value, number))
        return errorText();
    return valueToPrompt(number, wholeLength, signText);
}

CString VdStValueStation::valueToPrompt(const COleVariant& value, const VdStStationEquations& stationing,
                                        const CString& signText) const
{
    double number = 0.0;
    if (!variantToDouble(value, number))
        return errorText();
    return valueToPrompt(number, stationing, signText);
}

// Gives the whole number and the remainder without the typed sign, which is returned as 1 or -1:
// "-12+34.56" with "+" as delimiter gives 12, 34.56 and -1. On failure whole and remainder are
// untouched, but typedSign may already be set.
int VdStValueStation::splitTyped(const CString& text, int digits, int& whole, double& remainder,
                                 int& typedSign) const
{
    CString typed = text;
    // The unit's caption is taken at the end only, as distances take it: "12+34.56мм" is no
    // station in metres.
    vdstRemoveSuffix(typed, unitCaption(this->unit()));
    typed.Trim();
    typedSign = 1;
    // Brackets count as a minus only in the bracket mode and only when the closing one ends the
    // text.
    if (sign() == VdSt::kSignBracket && !typed.IsEmpty() && typed[typed.GetLength() - 1] == L')')
    {
        typed.Remove(L'(');
        typed.Remove(L')');
        typedSign = -1;
    }
    else if (sign() == VdSt::kSignTextAfter && !typed.IsEmpty() && typed[typed.GetLength() - 1] == L'-')
    {
        // A trailing minus is moved to the front, so "12+34.50-" is handled below like
        // "-12+34.50". The callers have already replaced their sign text by "-".
        typed = L"-" + typed.Left(typed.GetLength() - 1);
    }
    typed.Trim();
    if (typed.IsEmpty())
        return 0;
    // The leading minus must go before the delimiter is searched, or a "-" delimiter would be
    // found in the sign. Inside brackets it turns the sign round once more.
    if (typed[0] == L'-')
    {
        typed = typed.Mid(1);
        typedSign = -typedSign;
        if (typed.IsEmpty())
            return 0;
    }
    // The search for the decimal point and the digit count below expect a point.
    if (decimalCharacter() == VdSt::kDecimalComma)
        typed.Replace(L',', L'.');

    bool split = false;
    CString wholePart;
    CString remainderPart = typed;
    // Asked for after the sign is settled, because one delimiter setting writes "-" in negative
    // stations and "+" in others.
    const CString delimiter = delimiterText(typedSign < 0);
    if (!delimiter.IsEmpty())
    {
        const int at = typed.Find(delimiter);
        if (at >= 0)
        {
            split = true;
            wholePart = typed.Left(at);
            remainderPart = typed.Mid(at + delimiter.GetLength());
            // A delimiter at the end is accepted: "12+" reads as 12 and 0.
            if (remainderPart.IsEmpty())
                remainderPart = L"0.0";
        }
    }
    else
    {
        // Without a delimiter the remainder's whole part is the last `digits` digits before the
        // decimal point, whatever the count of decimals typed: "1234.5" is 12 and 34.5.
        const int point = typed.Find(L'.');
        const int integerLength = point >= 0 ? point : typed.GetLength();
        if (integerLength > digits)
        {
            split = true;
            wholePart = typed.Left(integerLength - digits);
            remainderPart = typed.Mid(integerLength - digits);
        }
    }
    // Stays 0 when nothing was split, and the entire number is then the remainder: "34.5" is
    // station 0 and 34.5.
    int wholeNumber = 0;
    if (split)
    {
        if (!vdutStrToInt(wholePart, wholeNumber))
            return 0;
    }
    double rest = 0.0;
    if (!vdutStringToDouble(remainderPart, rest))
        return 0;
    whole = wholeNumber;
    remainder = rest;
    return 1;
}

int VdStValueStation::promptToValue(const CString& text, double& station) const
{
    using namespace vdStValueStation;
    if (text == g_strNoValue)
    {
        station = kUndefinedDouble;
        return 1;
    }
    switch (m_format)
    {
    case VdSt::kStationFormatDistance:
        return VdStValueDistance::promptToValue(text, station);
    case VdSt::kStationFormatIntervals:
        return promptToValue(text, station, kDefaultWholeLength, kDefaultSignText);
    default:
        break;
    }
    // The same unit and digit count as in valueString, so text and reading split at the same
    // place.
    const double unit = unitLength();
    int whole = 0;
    double remainder = 0.0;
    int sign = 1;
    if (!splitTyped(text, remainderDigits(), whole, remainder, sign))
        return 0;
    // The sign is applied to the finished sum, so it covers both parts: 12 * 100 + 34.5 is 1234.5,
    // and a typed minus makes it -1234.5 before the conversion's result is stored.
    station = sign * unitsToValue(whole * unit + remainder);
    return 1;
}

int VdStValueStation::promptToValue(const CString& text, double& value, double wholeLength,
                                    const CString& signText) const
{
    if (text == g_strNoValue)
    {
        value = vdStValueStation::kUndefinedDouble;
        return 1;
    }
    // Other formats have no use for the whole length and go to the plain overload, which sends
    // back nothing but the interval format.
    if (m_format != VdSt::kStationFormatIntervals)
        return promptToValue(text, value);
    // The same condition as for showing, but here it refuses the input and leaves the value alone.
    if (!(wholeLength > 0) || !std::isfinite(wholeLength))
        return 0;
    CString typed = text;
    // Replaces the sign text wherever it occurs, so one that also appears as the delimiter would
    // change that too.
    if (!signText.IsEmpty())
        typed.Replace(signText, L"-");
    int whole = 0;
    double remainder = 0.0;
    int sign = 1;
    if (!splitTyped(typed, vdStValueStation::integerDigits(wholeLength), whole, remainder, sign))
        return 0;
    // "2+07.50" at a whole length of 20 gives 2 * 20 + 7.5 = 47.5, the reverse of the split in
    // valueString.
    value = sign * unitsToValue(whole * wholeLength + remainder);
    return 1;
}

int VdStValueStation::promptToValue(const CString& text, double& length, const VdStStationEquations& stationing,
                                    const CString& signText) const
{
    using namespace vdStValueStation;
    if (text == g_strNoValue)
    {
        length = kUndefinedDouble;
        return 1;
    }
    switch (m_format)
    {
    case VdSt::kStationFormatDistance:
        return VdStValueDistance::promptToValue(text, length);
    case VdSt::kStationFormatIntervals:
        return promptToValue(text, length, kDefaultWholeLength, kDefaultSignText);
    default:
        break;
    }
    CString typed = text;
    if (!signText.IsEmpty())
        typed.Replace(signText, L"-");
    int whole = 0;
    double remainder = 0.0;
    int sign = 1;
    if (!splitTyped(typed, remainderDigits(), whole, remainder, sign))
        return 0;
    // A negative station keeps its sign in the whole number, or in the remainder when the whole
    // number is 0.
    if (sign < 0)
    {
        // internalStation takes no separate sign, so it is folded into the pair here: "-3+20"
        // becomes -3 and 20, while "-0+50" becomes 0 and -50.
        if (whole != 0)
            whole = -whole;
        else
            remainder = -remainder;
    }
    double along = 0.0;
    // A station the equations do not place on the alignment is refused, and the caller's length
    // stays unchanged.
    if (!stationing[m_delimiterDigit].internalStation(whole, remainder, along))
        return 0;
    length = unitsToValue(along);
    return 1;
}

CString VdStValueStation::formatStringDefault()
{
    // Taken from a newly built object, so the default text follows the initial values of the
    // members and needs no separate upkeep.
    return VdStValueStation().formatString();
}

const VdStValueStation* VdStValue::asStation() const
{
    // The type tag decides, not dynamic_cast, so a class returning this tag must derive from
    // VdStValueStation.
    return valueType() == VdSt::kValueStation ? static_cast<const VdStValueStation*>(this) : nullptr;
}

VdStValueStation* VdStValue::asStation()
{
    return valueType() == VdSt::kValueStation ? static_cast<VdStValueStation*>(this) : nullptr;
}
