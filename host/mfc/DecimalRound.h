#pragma once
// Rounding of a double to a number of decimals on the digits of its shortest round-trip decimal
// text (the text std::to_chars writes, which reads back as the same double). A value typed or
// stored as 1054330.005 has those digits, so its half rounds away from zero at any magnitude,
// where arithmetic on the binary value (just below the half) would cut it.

#include <string>

namespace vdhost
{
// Beyond this many decimals every double is already exact (the smallest subnormal has 1074),
// and its shortest text never has more than about 340: nothing is left to round.
constexpr int kDecimalRoundMaxDecimals = 1100;

enum class DecimalRounding
{
    HalfAwayFromZero, // a first cut digit of 5 or more raises the last kept digit
    TowardZero,       // the cut digits are dropped
    AwayFromZero      // any non-zero cut digit raises the last kept digit
};

// The fixed-point text of x with exactly `decimals` decimals ("-" in front of a negative that
// does not round to zero, "." as decimal point). NaN and the infinities give "nan", "inf" and
// "-inf"; a negative count of decimals counts as 0.
std::string roundedDecimalText(double x, int decimals, DecimalRounding mode = DecimalRounding::HalfAwayFromZero);

// x rounded to `decimals` decimals: the double nearest to roundedDecimalText. NaN, the
// infinities, a negative count and one beyond kDecimalRoundMaxDecimals return x unchanged; a
// result of zero is +0.
double roundDecimal(double x, int decimals, DecimalRounding mode = DecimalRounding::HalfAwayFromZero);
} // namespace vdhost
