/*
 * Pins down how _wtoi and _wtof read a number at the start of wide text: leading white space and
 * one sign are accepted, and whatever follows the number is ignored. Tables pair a text with its
 * expected value, and doubles are compared exactly. Where errno is checked it is cleared before
 * the call, so a code left by an earlier call cannot count. Further cases cover values out of
 * range, null, infinity and NaN, and a process locale with a decimal comma.
 */
#include "win/WinCrt.h"

#include "ScopedLocale.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace winCrtTest
{
namespace
{
struct IntCase
{
    const wchar_t* text;
    int value;
};

struct DoubleCase
{
    const wchar_t* text;
    double value;
};
} // namespace

// The digits must follow the sign directly, so "- 5" gives 0, and "0x1A" stops at the x after
// reading 0.
TEST(WinCrt, WtoiReadsTheLeadingDecimalNumber)
{
    const IntCase cases[] = {
        {L"42", 42},
        {L" \t\r\n\v\f-17", -17},
        {L"+8", 8},
        {L"12abc", 12},
        {L"3.9", 3},
        {L"007", 7},
        {L"abc", 0},
        {L"", 0},
        {L"-", 0},
        {L"- 5", 0},
        {L"+-5", 0},
        {L"0x1A", 0},
        {L"\u00A05", 0}, // a no-break space is no white space here
        {L"\u0665", 0},  // nor is an Arabic-Indic digit a digit
        {L"2147483647", INT_MAX},
        {L"-2147483648", INT_MIN},
    };
    for (const IntCase& c : cases)
    {
        // errno must stay 0 even for text without a number: "abc" gives the same result as "0",
        // with no error to tell them apart.
        errno = 0;
        EXPECT_EQ(_wtoi(c.text), c.value) << c.text;
        EXPECT_EQ(errno, 0) << c.text;
    }
}

// Values beyond int stop at its limits and do not wrap: 4294967295 cut to 32 bits would be -1. The
// longest texts do not fit 64 bits either.
TEST(WinCrt, WtoiClampsOutOfRangeNumbers)
{
    const IntCase cases[] = {
        {L"2147483648", INT_MAX},
        {L"-2147483649", INT_MIN},
        {L"4294967295", INT_MAX},
        {L"99999999999999999999999999999x", INT_MAX},
        {L"  -99999999999999999999999999999", INT_MIN},
    };
    for (const IntCase& c : cases)
    {
        errno = 0;
        EXPECT_EQ(_wtoi(c.text), c.value) << c.text;
        EXPECT_EQ(errno, ERANGE) << c.text;
    }
    errno = 0;
    // Null also gives 0 but sets EINVAL, unlike text that merely holds no number.
    EXPECT_EQ(_wtoi(nullptr), 0);
    EXPECT_EQ(errno, EINVAL);
}

TEST(WinCrt, WtofReadsTheLeadingDecimalNumber)
{
    const DoubleCase cases[] = {
        {L"1.5", 1.5},
        {L"  -2.25e2xyz", -225.0},
        {L"+.5", 0.5},
        {L"7.", 7.0},
        {L"1.50000000000000000000", 1.5},
        {L"1e-3", 0.001},
        {L"1E+3", 1000.0},
        {L"1d2", 100.0}, // the Fortran-style exponent letter
        {L"1D-1", 0.1},
        {L"2e", 2.0}, // an exponent letter without digits ends the number before it
        {L"2e+", 2.0},
        {L"2,5", 2.0}, // the C locale's separator only
        {L".", 0.0},
        {L"-.e5", 0.0},
        {L"abc", 0.0},
        {L"", 0.0},
        {L".inf", 0.0}, // a word only right after the sign
        {L"in", 0.0},
        {L"1inf", 1.0},
        {L"0x10", 0.0},
        {L"123456789012345678901234567890", 1.2345678901234568e29},
    };
    // Exact equality means the reading must round just as the compiler rounds the literals.
    for (const DoubleCase& c : cases)
        EXPECT_EQ(_wtof(c.text), c.value) << c.text;
    // -0.0 compares equal to 0.0, so only the sign bit shows that the minus was kept.
    EXPECT_TRUE(std::signbit(_wtof(L"-0")));
    EXPECT_EQ(_wtof(nullptr), 0.0);
}

// What "%f" writes for infinity and NaN reads back as them.
TEST(WinCrt, WtofReadsInfinityAndNan)
{
    // Case does not matter, and text after the word is ignored, as in "-infinityx".
    const DoubleCase infinities[] = {
        {L"inf", HUGE_VAL},      {L"-inf", -HUGE_VAL},       {L"  +INF", HUGE_VAL},
        {L"Infinity", HUGE_VAL}, {L"-infinityx", -HUGE_VAL},
    };
    for (const DoubleCase& c : infinities)
        EXPECT_EQ(_wtof(c.text), c.value) << c.text;
    for (const wchar_t* text : {L"nan", L"NaN", L" -nan", L"nan(ind)"})
        EXPECT_TRUE(std::isnan(_wtof(text))) << text;
    EXPECT_TRUE(std::signbit(_wtof(L"-nan")));

    char written[64];
    for (const double value : {HUGE_VAL, -HUGE_VAL, std::nan("")})
    {
        std::snprintf(written, sizeof written, "%.20f", value);
        // Widening char by char is enough, since what is written for these values is plain ASCII.
        const std::wstring text(written, written + std::strlen(written));
        const double back = _wtof(text.c_str());
        // NaN is unequal even to itself, so it needs a test of its own.
        EXPECT_TRUE(back == value || (std::isnan(back) && std::isnan(value))) << written;
    }
}

TEST(WinCrt, WtofOutOfRange)
{
    errno = 0;
    EXPECT_EQ(_wtof(L"1e400"), HUGE_VAL);
    EXPECT_EQ(errno, ERANGE);
    errno = 0;
    // The exponent has too many digits for any built-in integer type, yet it must lead to overflow
    // and not wrap round to a small value.
    EXPECT_EQ(_wtof(L"-1e99999999999999999999"), -HUGE_VAL);
    EXPECT_EQ(errno, ERANGE);
    errno = 0;
    // Too small a number is a range error as well, although its result is an ordinary 0.
    EXPECT_EQ(_wtof(L"1e-400"), 0.0);
    EXPECT_EQ(errno, ERANGE);
}

TEST(WinCrt, WtofIgnoresTheProcessLocale)
{
    ScopedLocale locale;
    if (!locale.active())
        GTEST_SKIP() << "no locale with a decimal comma installed";
    // Both texts are read under the changed locale and checked only after it is restored. A reader
    // that followed the locale would take "2,5" as 2.5 and stop "2.5" after the 2.
    const double point = _wtof(L"2.5");
    const double comma = _wtof(L"2,5");
    locale.restore();
    EXPECT_EQ(point, 2.5);
    EXPECT_EQ(comma, 2.0);
}
} // namespace winCrtTest
