/*
 * Rounds by editing decimal digits as text instead of scaling the binary value. roundedDecimalText
 * splits the magnitude into integer and fraction digits, cuts or zero-fills the fraction, lets a
 * carry run through the joined digits, and puts sign and point back last. roundDecimal parses that
 * same text, so number and text cannot disagree. No state is kept between calls.
 */
#include "DecimalRound.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vdhost
{
namespace
{
// The integer and fraction digits of |x| from its shortest round-trip text.
void shortestDigits(double magnitude, std::string& integer, std::string& fraction)
{
    char buffer[64];
    // A double needs at most 17 significant digits here, so the buffer cannot run out and the
    // result code needs no test.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const std::string text(buffer, written.ptr);
    const size_t e = text.find('e');
    std::string digits;
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            digits += text[i];
    // The text is d.ddd...e±XX: the point stands after exponent + 1 digits.
    const long pointAt = std::strtol(text.c_str() + e + 1, nullptr, 10) + 1;
    const long count = static_cast<long>(digits.size());
    // 0.00123 is written 1.23e-03, so pointAt is -2 and the fraction becomes "00" + "123".
    if (pointAt <= 0)
    {
        integer = "0";
        fraction = std::string(static_cast<size_t>(-pointAt), '0') + digits;
    }
    else if (pointAt >= count)
    {
        integer = digits + std::string(static_cast<size_t>(pointAt - count), '0');
        fraction.clear();
    }
    else
    {
        integer = digits.substr(0, static_cast<size_t>(pointAt));
        fraction = digits.substr(static_cast<size_t>(pointAt));
    }
}

bool raisesLastDigit(const std::string& cut, DecimalRounding mode)
{
    switch (mode)
    {
    case DecimalRounding::HalfAwayFromZero:
        // The first cut digit settles it: "4999" is below the half, "5" is on it.
        return !cut.empty() && cut[0] >= '5';
    case DecimalRounding::AwayFromZero:
        return cut.find_first_not_of('0') != std::string::npos;
    default:
        return false;
    }
}
} // namespace

std::string roundedDecimalText(double x, int decimals, DecimalRounding mode)
{
    if (std::isnan(x))
        return "nan";
    if (std::isinf(x))
        return x < 0 ? "-inf" : "inf";
    if (decimals < 0)
        decimals = 0;
    std::string integer;
    std::string fraction;
    shortestDigits(std::fabs(x), integer, fraction);

    const size_t kept = static_cast<size_t>(decimals);
    std::string cut;
    if (fraction.size() > kept)
    {
        cut = fraction.substr(kept);
        fraction.resize(kept);
    }
    else
        fraction.append(kept - fraction.size(), '0');

    // Joined so that a carry can cross the point: 9.996 to 2 decimals gives "999", then "000",
    // then "1000", which is split again as 10.00.
    std::string digits = integer + fraction;
    if (raisesLastDigit(cut, mode))
    {
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9')
            digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    const size_t integerCount = digits.size() - kept;
    std::string text;
    // Tested after rounding, so -0.004 to 2 decimals gives "0.00".
    if (std::signbit(x) && digits.find_first_not_of('0') != std::string::npos)
        text += '-';
    text.append(digits, 0, integerCount);
    if (kept > 0)
    {
        text += '.';
        text.append(digits, integerCount, kept);
    }
    return text;
}

double roundDecimal(double x, int decimals, DecimalRounding mode)
{
    if (!std::isfinite(x) || decimals < 0 || decimals > kDecimalRoundMaxDecimals)
        return x;
    const std::string text = roundedDecimalText(x, decimals, mode);
    double result = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result == 0.0 ? 0.0 : result;
}
} // namespace vdhost
