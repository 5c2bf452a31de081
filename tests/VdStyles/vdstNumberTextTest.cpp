// Numbers, integers, booleans, variants, lineweights and angles as the styles module prints and
// reads them.

#include "vdstNumberText.h"

#include "win/WinVariant.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace vdstNumberTextTest
{
namespace
{
// Checks the texts the styles module shows for numbers, integers, booleans, lineweights and
// variants, the parsers that read some of them back, and the conversion of angles between degree
// parts and radians. Most tests run a table of rows through one call, with SCOPED_TRACE naming the
// row that failed. Two reserved values, -1e20 for doubles and INT_MIN for integers, stand for no
// value; they print as "." and must survive the way back. This constant serves the angle test,
// which works out its expected radians independently.
constexpr double kPi = 3.141592653589793;

TEST(vdstNumberText, NumbersPrintRoundedWithFilledIntegerDigits)
{
    struct Row
    {
        double value;
        int precision;
        // Counts digits of the integer part only, without sign, point or decimals: -12.345 with 2
        // decimals and a minimum of 4 gives "-0012.35". Rounding comes before filling, so 2.5 with
        // no decimals becomes 3 and then "003".
        int minimumDigits;
        wchar_t fill;
        const wchar_t* text;
    };
    const Row rows[] = {
        {-1e20, 3, 0, L'0', L"."},
        {2.5, 0, 3, L'0', L"003"},
        {-12.345, 2, 4, L'0', L"-0012.35"},
        {-0.5, 1, 2, L'0', L"-00.5"}, // the sign stays in front of a zero integer part
        {1234.5678, 2, 0, L'0', L"1234.57"},
        {2.345, 2, 0, L'0', L"2.35"}, // stored just below the half, rounded away all the same
        {-2.345, 2, 0, L'0', L"-2.35"},
        {0.125, 2, 0, L'0', L"0.13"},
        {5.0, 2, 3, L' ', L"  5.00"},
        {12345.0, 1, 3, L'0', L"12345.0"}, // more digits than the minimum: nothing filled
        {0.0, 0, 0, L'0', L"0"},
        // An integer part beyond the 32-bit range keeps every digit, filled or not.
        {7500000000.0, 0, 12, L'0', L"007500000000"},
        {-7500000000.5, 0, 0, L'0', L"-7500000001"},
        {-7500000000.25, 2, 13, L'0', L"-0007500000000.25"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.value << " with " << row.precision << " decimals");
        EXPECT_STREQ(vdstDoubleToString(row.value, row.precision, row.minimumDigits, row.fill), row.text);
    }
}

TEST(vdstNumberText, RoundingIsHalfAwayFromZeroOnTheDecimalDigits)
{
    // The tolerance of 1e-15 forgives a couple of units in the last binary place of 2.35, while a
    // result rounded down to 2.34 is far outside it.
    EXPECT_NEAR(vdstRoundPrec(2.345, 2), 2.35, 1e-15);
    EXPECT_NEAR(vdstRoundPrec(-2.345, 2), -2.35, 1e-15);
    EXPECT_NEAR(vdstRoundPrec(2.3449, 2), 2.34, 1e-15);
    EXPECT_EQ(vdstRoundPrec(2.5, 0), 3.0);
    EXPECT_EQ(vdstRoundPrec(-2.5, 0), -3.0);
    // Survey coordinates: their binary values lie below the typed halves.
    EXPECT_EQ(vdstRoundPrec(6543210.125, 2), 6543210.13);
    EXPECT_EQ(vdstRoundPrec(1054330.005, 2), 1054330.01);
    EXPECT_EQ(vdstRoundPrec(5000000.05, 1), 5000000.1);
    // Printing must round the same way as vdstRoundPrec, or the text and the rounded number would
    // disagree on the last digit.
    EXPECT_STREQ(vdstDoubleToString(1054330.005, 2, 0, L'0'), L"1054330.01");
    EXPECT_STREQ(vdstDoubleToString(512345.0005, 3, 0, L'0'), L"512345.001");
    EXPECT_EQ(vdstRoundPrec(0.0, 3), 0.0);
    EXPECT_EQ(vdstRoundPrec(1.23456, -1), 1.23456); // a negative precision changes nothing
    const double infinity = std::numeric_limits<double>::infinity();
    // An infinity has no decimal digits to round and must come back with its sign, not as NaN.
    EXPECT_EQ(vdstRoundPrec(infinity, 2), infinity);
    EXPECT_EQ(vdstRoundPrec(-infinity, 2), -infinity);
}

TEST(vdstNumberText, IntegersPrintWithFilledDigitsBehindTheSign)
{
    struct Row
    {
        int value;
        // The sign is not counted: -INT_MAX has ten digits, so a minimum of 12 adds two zeros
        // behind the minus. INT_MIN ignores the minimum and prints as ".".
        int minimumDigits;
        wchar_t fill;
        const wchar_t* text;
    };
    const Row rows[] = {
        {-5, 3, L'0', L"-005"},
        {INT_MIN, 3, L'0', L"."},
        {42, 0, L'0', L"42"},
        {7, 3, L' ', L"  7"},
        {12345, 3, L'0', L"12345"},
        {0, 2, L'0', L"00"},
        {INT_MAX, 0, L'0', L"2147483647"},
        {-INT_MAX, 12, L'0', L"-002147483647"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.value << " in " << row.minimumDigits << " digits");
        EXPECT_STREQ(vdstIntegerToString(row.value, row.minimumDigits, row.fill), row.text);
    }
}

TEST(vdstNumberText, TheNoValueTextReadsBackAsTheUndefinedValueNotZero)
{
    // Starting from 0 exposes a parser that reports success without writing its result, or that
    // reads "." as zero.
    double number = 0.0;
    ASSERT_EQ(vdstStringToDouble(vdstDoubleToString(-1e20, 2, 0, L'0'), number), 1);
    EXPECT_EQ(number, -1e20);
    int integer = 0;
    ASSERT_EQ(vdstStringToInteger(vdstIntegerToString(INT_MIN, 0, L'0'), integer), 1);
    EXPECT_EQ(integer, INT_MIN);

    // Ordinary texts go to the utilities module's strict parsers.
    EXPECT_EQ(vdstStringToDouble(L" 2.5 ", number), 1);
    EXPECT_EQ(number, 2.5);
    EXPECT_EQ(vdstStringToDouble(L"-1.5e2", number), 1);
    EXPECT_EQ(number, -150.0);
    for (const wchar_t* bad : {L"", L"abc", L"1,5", L"..", L"5 m"})
    {
        SCOPED_TRACE(testing::Message() << "'" << bad << "'");
        // Reset for each text, so the check below proves that a refused text leaves the caller's
        // number alone. A single "." is accepted as no value, but ".." is refused, as are a
        // decimal comma and a trailing unit.
        number = 7.0;
        EXPECT_EQ(vdstStringToDouble(bad, number), 0);
        EXPECT_EQ(number, 7.0);
    }
    EXPECT_EQ(vdstStringToInteger(L"-17", integer), 1);
    EXPECT_EQ(integer, -17);
    // A fraction is refused, not truncated, and a number beyond the int range is refused, not
    // wrapped.
    for (const wchar_t* bad : {L"", L"1.5", L"x", L"99999999999"})
    {
        SCOPED_TRACE(testing::Message() << "'" << bad << "'");
        integer = 3;
        EXPECT_EQ(vdstStringToInteger(bad, integer), 0);
        EXPECT_EQ(integer, 3);
    }
}

TEST(vdstNumberText, BooleansAndLineweightsBothWays)
{
    EXPECT_STREQ(vdstBooleanToString(1), L"Да");
    EXPECT_STREQ(vdstBooleanToString(-4), L"Да");
    EXPECT_STREQ(vdstBooleanToString(0), L"Нет");

    EXPECT_STREQ(vdstLineweightToString(-3), L"ПоУмолчанию");
    EXPECT_STREQ(vdstLineweightToString(-2), L"ПоБлоку");
    EXPECT_STREQ(vdstLineweightToString(-1), L"ПоСлою");
    // Lineweights are whole hundredths of a millimetre: 25 / 100 prints as 0.25. The three
    // negative values print as names instead.
    EXPECT_STREQ(vdstLineweightToString(25), L"0.25 мм");
    EXPECT_STREQ(vdstLineweightToString(211), L"2.11 мм");
    EXPECT_STREQ(vdstLineweightToString(0), L"0.00 мм");

    // Every lineweight of the drawing's list reads back as itself.
    for (int weight : {-3, -2, -1, 0,  5,  9,  13,  15,  18,  20,  25,  30,  35, 40,
                       50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211})
    {
        SCOPED_TRACE(testing::Message() << "lineweight " << weight);
        EXPECT_EQ(vdstStringToLineweight(vdstLineweightToString(weight)), weight);
    }

    struct Row
    {
        const wchar_t* text;
        // Unreadable text yields -3, the same value as "ПоУмолчанию", so a caller cannot tell a
        // failed read from that setting. The unit may be missing: "1.5" gives 1.5 * 100 = 150.
        int lineweight;
    };
    const Row rows[] = {
        {L"0.35 мм", 35}, {L"0.29 мм", 29}, // 0.29 * 100 is 28.999... as a double: rounded, not truncated
        {L"1.5", 150},    {L".", INT_MIN},  {L"послою", -3}, // the names compare exactly
        {L"abc", -3},     {L"", -3},        {L"1e99", -3},   // beyond the int range: no lineweight
        {L"-1e9", -3},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "'" << row.text << "'");
        EXPECT_EQ(vdstStringToLineweight(row.text), row.lineweight);
    }
}

TEST(vdstNumberText, DegreesMinutesSecondsToRadiansAndBack)
{
    struct Row
    {
        int degrees;
        int minutes;
        double seconds;
    };
    // The first part that is not 0 carries the sign: an angle between -1 and 0 degrees has it on
    // its minutes, or on its seconds below one minute.
    const Row rows[] = {{12, 30, 45.5},   {-12, 30, 45.5}, {0, 0, 0.0},  {359, 59, 59.25}, {90, 0, 0.0},
                        {0, 5, 7.125},    {0, -30, 0.0},   {0, -5, 7.125}, {0, 0, -10.5},  {-1, 0, 0.0}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.degrees << "d" << row.minutes << "'" << row.seconds);
        // Absolute parts are summed first and the sign is put on the total. For -12, 30, 45.5 that
        // is 12 + 0.5 + 0.01264 = 12.51264 degrees, about -0.21839 radians; adding the signed
        // parts directly would wrongly give about -11.487 degrees.
        const double magnitude =
            (std::abs(row.degrees) + std::abs(row.minutes) / 60.0 + std::fabs(row.seconds) / 3600.0) * kPi / 180.0;
        const bool negative = row.degrees < 0 || row.minutes < 0 || row.seconds < 0.0;
        const double expected = negative ? -magnitude : magnitude;
        double radians = 99.0;
        vdstDgrMntSndToRadians(row.degrees, row.minutes, row.seconds, radians);
        EXPECT_NEAR(radians, expected, 1e-12);

        int degrees = 0;
        int minutes = 0;
        double seconds = 0.0;
        // Takes the independently computed angle, not the result of the first conversion, so an
        // error in one direction cannot hide one in the other.
        vdstRadiansToDgrMntSnd(expected, degrees, minutes, seconds);
        // Degrees and minutes must match exactly, so 90 degrees may not come back as 89 degrees 59
        // minutes and almost 60 seconds. An integer 0 cannot hold a sign, which is why -5 minutes
        // must return on the minutes.
        EXPECT_EQ(degrees, row.degrees);
        EXPECT_EQ(minutes, row.minutes);
        EXPECT_NEAR(seconds, row.seconds, 1e-6);
    }

    // Below a degree that is not 0 the minutes and seconds are magnitudes: the sign comes from
    // the degrees.
    double signedParts = 0.0;
    double magnitudes = 0.0;
    vdstDgrMntSndToRadians(-12, -30, -45.5, signedParts);
    vdstDgrMntSndToRadians(-12, 30, 45.5, magnitudes);
    EXPECT_EQ(signedParts, magnitudes);
}

TEST(vdstNumberText, VariantsPrintByTheirType)
{
    struct Row
    {
        VARTYPE type;
        const wchar_t* text;
    };
    // Types whose value is not looked at: the name, nothing, or the array and reference forms.
    const Row named[] = {
        {VT_EMPTY, L""},
        {VT_NULL, L""},
        {VT_I8, L"VT_I8"},
        {VT_ERROR, L"VT_ERROR"},
        {VT_DISPATCH, L"VT_DISPATCH"},
        {VT_CLSID, L"VT_CLSID"},
        {VT_DECIMAL, L""},
        {VT_RECORD, L""},
        {VT_ARRAY | VT_I4, L"Array of VT_I4"},
        {VT_ARRAY | VT_R8, L"Array of VT_R8"},
        {VT_BYREF | VT_BSTR, L"Pointer to VT_BSTR"},
        {VT_ARRAY | VT_BYREF | VT_BSTR, L"Array of Pointer to VT_BSTR"},
        {VT_BYREF | VT_BOOL, L"Pointer to VT_BOOL"},
        {VT_ARRAY | VT_DECIMAL, L"Array of "},
    };
    for (const Row& row : named)
    {
        SCOPED_TRACE(testing::Message() << "type " << row.type);
        // Only the type is set after this; the zeroed union leaves null pointers, so following one
        // in an array or reference row would crash. The array prefix comes before the pointer
        // prefix, and a type printed as nothing leaves just "Array of ".
        VARIANT value{};
        value.vt = row.type;
        EXPECT_STREQ(vdstVariantToString(value), row.text);
    }

    VARIANT value{};
    value.vt = VT_I2;
    value.iVal = -7;
    EXPECT_STREQ(vdstVariantToString(value), L"-7");
    value.vt = VT_I4;
    // The reserved integer keeps its meaning inside a variant and prints as the no-value text.
    value.lVal = INT_MIN;
    EXPECT_STREQ(vdstVariantToString(value), L".");
    value.vt = VT_R4;
    value.fltVal = 1.5f;
    EXPECT_STREQ(vdstVariantToString(value), L"1.50");
    value.vt = VT_R8;
    // Variant doubles get two decimals and the same rounding of halves away from zero.
    value.dblVal = 2.345;
    EXPECT_STREQ(vdstVariantToString(value), L"2.35");
    value.vt = VT_BOOL;
    value.boolVal = VARIANT_FALSE;
    EXPECT_STREQ(vdstVariantToString(value), L"FALSE");
    value.boolVal = VARIANT_TRUE;
    EXPECT_STREQ(vdstVariantToString(value), L"TRUE");
    value.vt = VT_UI1;
    value.bVal = 255;
    EXPECT_STREQ(vdstVariantToString(value), L"0xFF");
    // A byte takes two upper-case hex digits, so 10 needs a leading zero.
    value.bVal = 10;
    EXPECT_STREQ(vdstVariantToString(value), L"0x0A");
    value.vt = VT_CY;
    // Currency is stored in ten-thousandths: 125000 / 10000 = 12.5, printed without the padding
    // zero that the floating types get.
    value.cyVal.int64 = 125000; // 12.5
    EXPECT_STREQ(vdstVariantToString(value), L"12.5");

    // Dates as month, day and two-digit year.
    value.vt = VT_DATE;
    value.date = 46000.5; // 9 December 2025, noon
    EXPECT_STREQ(vdstVariantToString(value), L"12 09 25");
    // Day 0 is 30 December 1899, and the fraction counts forward from midnight even when the
    // number is negative: day -1 plus 0.25 of a day. Rounding down to -2 would give the 28th.
    value.date = -1.25; // 29 December 1899, 6 o'clock
    EXPECT_STREQ(vdstVariantToString(value), L"12 29 99");
    value.date = 2958465.0; // 31 December 9999
    EXPECT_STREQ(vdstVariantToString(value), L"12 31 99");
    // Lies far beyond the last day of the year 9999 checked just before, so the error text is
    // expected instead of a date.
    value.date = 1e9;
    EXPECT_STREQ(vdstVariantToString(value), L"Invalid DateTime");

    VARIANT text{};
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocString(L"Отметка");
    EXPECT_STREQ(vdstVariantToString(text), L"Отметка");
    SysFreeString(text.bstrVal);
    // The variant still has type VT_BSTR, so the freed pointer must be cleared before the next
    // call reads it. A null BSTR counts as an empty string.
    text.bstrVal = nullptr;
    EXPECT_STREQ(vdstVariantToString(text), L"");
}
} // namespace
} // namespace vdstNumberTextTest
