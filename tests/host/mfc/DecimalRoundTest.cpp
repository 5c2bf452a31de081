// Rounding on the digits of the shortest round-trip text: the three modes, carries, signs and
// the values that have no digits.

#include "mfc/DecimalRound.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace DecimalRoundTest
{
namespace
{
using vdhost::DecimalRounding;

// Halves count as halves in the written digits: 6543210.125 to 2 decimals gives .13. AwayFromZero
// goes up for a non-zero digit past the cut, so 6543210.1201 gives .13, while 6543210.12 stays as
// it is although no double holds it exactly.
TEST(DecimalRound, TheThreeModesWorkOnTheTypedDigits)
{
    const struct
    {
        double x;
        int decimals;
        DecimalRounding mode;
        const char* text;
    } cases[] = {
        {6543210.125, 2, DecimalRounding::HalfAwayFromZero, "6543210.13"},
        {6543210.124, 2, DecimalRounding::HalfAwayFromZero, "6543210.12"},
        {-6543210.125, 2, DecimalRounding::HalfAwayFromZero, "-6543210.13"},
        {999.995, 2, DecimalRounding::HalfAwayFromZero, "1000.00"}, // the carry adds a digit
        {0.05, 1, DecimalRounding::HalfAwayFromZero, "0.1"},
        {0.0004, 3, DecimalRounding::HalfAwayFromZero, "0.000"},
        {-0.0004, 3, DecimalRounding::HalfAwayFromZero, "0.000"}, // zero shows no sign
        {1234567.89, 2, DecimalRounding::TowardZero, "1234567.89"},
        {1234567.899, 2, DecimalRounding::TowardZero, "1234567.89"},
        {-1234567.899, 0, DecimalRounding::TowardZero, "-1234567"},
        {6543210.12, 2, DecimalRounding::AwayFromZero, "6543210.12"},
        {6543210.1201, 2, DecimalRounding::AwayFromZero, "6543210.13"},
        {9.991, 2, DecimalRounding::AwayFromZero, "10.00"},
        {1e21, 1, DecimalRounding::HalfAwayFromZero, "1000000000000000000000.0"},
        {1.5e-7, 7, DecimalRounding::HalfAwayFromZero, "0.0000002"},
        {2.5, -3, DecimalRounding::HalfAwayFromZero, "3"}, // a negative count is 0
        {std::numeric_limits<double>::infinity(), 2, DecimalRounding::HalfAwayFromZero, "inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vdhost::roundedDecimalText(c.x, c.decimals, c.mode), c.text) << c.x << " to " << c.decimals;
}

TEST(DecimalRound, RoundedValuesAreTheDoublesOfTheirTexts)
{
    // The double nearest 2.675 lies slightly below it, so rounding its binary value would give
    // 2.67; rounding the digits 2.675 gives 2.68.
    EXPECT_EQ(vdhost::roundDecimal(1054330.005, 2), 1054330.01);
    EXPECT_EQ(vdhost::roundDecimal(2.675, 2), 2.68);
    EXPECT_EQ(vdhost::roundDecimal(2.5, 12), 2.5);
    // Since -0.0 == 0.0, an equality check would miss a leftover sign; signbit sees it.
    EXPECT_FALSE(std::signbit(vdhost::roundDecimal(-0.001, 2)));
    // A negative count leaves the value alone here, whereas roundedDecimalText takes it as 0;
    // rounding 7.25 to 0 decimals would give 7.
    EXPECT_EQ(vdhost::roundDecimal(7.25, -1), 7.25);
    EXPECT_EQ(vdhost::roundDecimal(7.25, vdhost::kDecimalRoundMaxDecimals + 1), 7.25);
    EXPECT_TRUE(std::isnan(vdhost::roundDecimal(std::nan(""), 2)));
    // The largest and smallest doubles keep all their digits.
    const double largest = std::numeric_limits<double>::max();
    EXPECT_EQ(vdhost::roundDecimal(largest, 0), largest);
    // The shortest text of this value is 5e-324: its one digit stands at decimal 324, so 300
    // decimals leave zero and 400 keep it.
    const double tiny = std::numeric_limits<double>::denorm_min();
    EXPECT_EQ(vdhost::roundDecimal(tiny, 300), 0.0);
    EXPECT_EQ(vdhost::roundDecimal(tiny, 400), tiny);
}
} // namespace
} // namespace DecimalRoundTest
