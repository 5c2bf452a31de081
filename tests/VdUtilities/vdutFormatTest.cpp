// Rounding, the strict number parser, formatting, degrees/minutes/seconds and tab expansion.

#include "vdutFormat.h"

#include "vdutNumbers.h"

#include "win/WinCrt.h"
#include "win/WinString.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace vdutFormatTest
{
namespace
{
constexpr double kPi = 3.141592653589793;

TEST(VdutFormat, RoundingIsHalfAwayFromZeroOnTheDecimalDigits)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct
    {
        double x;
        int decimals;
        double expected;
    } cases[] = {
        {2.5, 0, 3.0},
        {-2.5, 0, -3.0},
        {2.4999, 0, 2.0},
        {1.23449999999, 3, 1.234}, // below the half, however near
        {1.2344999, 3, 1.234},
        {-1.005, 2, -1.01}, // the binary value lies just below the half; its digits are a half
        {2.5, 12, 2.5},     // exact at any count of decimals: nothing is added
        {2.675, 2, 2.68},
        {123.456, 1, 123.5},
        {1e-300, 2, 0.0},
        {7.25, -1, 7.25},  // a negative count leaves the value
        {7.25, 400, 7.25}, // finer than any double
        {0.0, 2, 0.0},
        {inf, 2, inf},
        {-inf, 2, -inf},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(vdutRoundDouble(c.x, c.decimals), c.expected) << c.x << " to " << c.decimals;
    EXPECT_TRUE(std::isnan(vdutRoundDouble(std::nan(""), 2)));
    EXPECT_FALSE(std::signbit(vdutRoundDouble(0.0, 3)));

    EXPECT_EQ(vdutRound(-1.5, 0), -2);
    EXPECT_EQ(vdutRound(0.49, 0), 0);
    EXPECT_EQ(vdutRound(2.5, 0), 3);
    EXPECT_EQ(vdutRound(1.26, 1), 1); // 1.3, then to the integer
    EXPECT_EQ(vdutRound(1.46, 1), 2); // 1.5 rounds away from zero
    EXPECT_EQ(vdutRound(0.0, 2), 0);
    EXPECT_EQ(vdutRound(1e12, 0), INT_MAX);
    EXPECT_EQ(vdutRound(-1e12, 0), INT_MIN);
    EXPECT_EQ(vdutRound(std::nan(""), 0), 0);
}

TEST(VdutFormat, SurveyCoordinatesRoundAsTyped)
{
    // The binary values of these halves lie below them by more than a fixed tolerance could
    // cover; their decimal digits are halves and round away from zero.
    const struct
    {
        double x;
        int decimals;
        const wchar_t* text;
    } cases[] = {
        {1054330.005, 2, L"1054330.01"}, {6543210.125, 2, L"6543210.13"}, {5000000.05, 1, L"5000000.1"},
        {-6543210.125, 2, L"-6543210.13"}, {512345.0005, 3, L"512345.001"}, {7999999.995, 2, L"8000000.00"},
        {654321.25, 1, L"654321.3"},     {654321.24, 1, L"654321.2"},     {1234567.89, 2, L"1234567.89"},
        {6000052.8255, 3, L"6000052.826"}, {500033.4993, 3, L"500033.499"}, {999999.95, 1, L"1000000.0"},
    };
    for (const auto& c : cases)
    {
        EXPECT_STREQ(vdutDoubleToStr(c.x, c.decimals, TRUE), c.text) << c.x << " to " << c.decimals;
        EXPECT_EQ(vdutRoundDouble(c.x, c.decimals), _wtof(c.text)) << c.x << " to " << c.decimals;
    }

    // Every half typed with one more decimal, across the range of northings and eastings, against
    // the same rounding in integer arithmetic: n units of the finer step, n ending in 5, round
    // to (n + 5) / 10 units of the step.
    for (int decimals = 1; decimals <= 3; ++decimals)
    {
        long long scale = 1;
        for (int i = 0; i <= decimals; ++i)
            scale *= 10;
        int wrong = 0;
        for (long long k = 0; k < 3000; ++k)
        {
            const long long whole = 500000 + k * 2500 + k % 7;
            const long long n = whole * scale + (k * 7919 % (scale / 10)) * 10 + 5;
            std::wstring typed = std::to_wstring(n / scale) + L"." + std::to_wstring(scale + n % scale).substr(1);
            const long long m = (n + 5) / 10;
            const long long step = scale / 10;
            std::wstring expected = std::to_wstring(m / step) + L"." + std::to_wstring(step + m % step).substr(1);
            const double x = _wtof(typed.c_str());
            if (std::wstring(vdutDoubleToStr(x, decimals, TRUE)) != expected)
                ++wrong;
            if (std::wstring(vdutDoubleToStr(-x, decimals, TRUE)) != L"-" + expected)
                ++wrong;
        }
        EXPECT_EQ(wrong, 0) << decimals << " decimals";
    }
}

TEST(VdutFormat, ManyDecimalsAddNothingToAnExactValue)
{
    const struct
    {
        double x;
        int decimals;
        const wchar_t* text;
    } cases[] = {
        {2.5, 10, L"2.5000000000"},
        {2.5, 12, L"2.500000000000"},
        {2.5, 15, L"2.500000000000000"},
        {-0.125, 11, L"-0.12500000000"},
        {1234567.89, 10, L"1234567.8900000000"}, // more digits than a double holds: written as typed
        {0.1, 20, L"0.10000000000000000000"},
        {1e-12, 12, L"0.000000000001"},
        {-4e-13, 12, L"0.000000000000"}, // rounds to zero: no sign
        {5e-13, 12, L"0.000000000001"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(vdutDoubleToStr(c.x, c.decimals, TRUE), c.text) << c.x << " to " << c.decimals;
}

struct ParseCase
{
    std::wstring text;
    bool accepted;
    double value;
};

TEST(VdutFormat, TheStrictParserAcceptsNumbersAndRefusesEverythingElse)
{
    const std::wstring nines(400, L'9');
    const ParseCase cases[] = {
        {L"12.5", true, 12.5},
        {L"  12.5\t", true, 12.5},
        {L"+3", true, 3.0},
        {L"-3", true, -3.0},
        {L"5.", true, 5.0},
        {L".5", true, 0.5},
        {L"-.5", true, -0.5},
        {L"1e3", true, 1000.0},
        {L"1E3", true, 1000.0},
        {L"1d3", true, 1000.0},
        {L"1D-2", true, 0.01},
        {L"-2.5e+2", true, -250.0},
        {L"5.e1", true, 50.0},
        {L".5e1", true, 5.0},
        {L"0e5", true, 0.0},
        {L"0.1", true, 0.1},
        {L"2.345", true, 2.345}, // correctly rounded, as the compiler reads it
        {L"1.5e308", true, 1.5e308},
        {L"3e-308", true, 3e-308},
        {L"0." + std::wstring(307, L'1'), true, 1.0 / 9.0},
        // Refused.
        {L"", false, 0},
        {L"   ", false, 0},
        {L"-", false, 0},
        {L"+", false, 0},
        {L".", false, 0},
        {L"12,5", false, 0},
        {L"1.2.3", false, 0},
        {L"1e", false, 0},
        {L"1e-", false, 0},
        {L"1e+", false, 0},
        {L"1e5.5", false, 0},
        {L"--1", false, 0},
        {L"+-1", false, 0},
        {L"1x", false, 0},
        {L"1f3", false, 0},
        {L"1 2", false, 0},
        // An exponent needs digits in front of it.
        {L"e5", false, 0},
        {L"E5", false, 0},
        {L"-e5", false, 0},
        {L".e5", false, 0},
        {L"d", false, 0},
        // Out of range: the exponent, the integer part, the fraction digits, the result.
        {L"1e309", false, 0},
        {L"1e99999999999999999999", false, 0},
        {L"2e308", false, 0},
        {nines, false, 0},
        {nines + L"e-200", false, 0},
        {L"0." + std::wstring(308, L'1'), false, 0},
        {L"1e-308", false, 0}, // not a normal number
        {L"2e-308", false, 0},
    };
    for (const ParseCase& c : cases)
    {
        double value = 42.0;
        const std::string label = vdhost::wideToUtf8(c.text.substr(0, 40));
        EXPECT_EQ(vdutStringToDouble(c.text.c_str(), value), c.accepted ? 1 : 0) << label;
        if (c.accepted)
            EXPECT_DOUBLE_EQ(value, c.value) << label;
        else
            EXPECT_EQ(value, 42.0) << label; // a refusal leaves the value alone
    }
}

TEST(VdutFormat, FormattingWritesNumbersWithAPointAndWideTexts)
{
    EXPECT_STREQ(vdutStringFormat(L"%s-%d-%.2f", L"Дорога", 5, 2.5), L"Дорога-5-2.50");
    EXPECT_STREQ(vdutStringFormat(L"%%"), L"%");
    const std::pair<double, const wchar_t*> cases[] = {
        {1.23456, L"1.2346"}, {-0.5, L"-0.5000"}, {100.0, L"100.0000"}, {0.00004, L"0.0000"}};
    for (const auto& [value, text] : cases)
    {
        EXPECT_STREQ(vdutLinearToString(value), text);
        EXPECT_STREQ(vdutElevationToString(value), text);
        EXPECT_STREQ(vdutCoordinateToString(value), text);
    }
}

struct DmsCase
{
    double angle;
    int degrees;
    int minutes;
    double seconds;
};

TEST(VdutFormat, DecimalDegreesSplitIntoDegreesMinutesAndSecondsWithCarries)
{
    const DmsCase cases[] = {
        {12.3456, 12, 20, 44.16}, // 0.3456 * 60 = 20.736', 0.736 * 60 = 44.16"
        {45.0, 45, 0, 0.0},
        {-12.3456, -12, 20, 44.16}, // the sign goes to the degrees
        {29.99999999, 29, 59, 59.999964},
        {29.9999999999, 30, 0, 0.0}, // 59.99999964" round to 60 at six decimals
        {359.9999999999, 0, 0, 0.0}, // and the full turn to 0
        {400.5, 40, 30, 0.0},        // within one turn
        // Under one degree a negative angle keeps no sign: only the degrees carry it.
        {-0.5, 0, 30, 0.0},
    };
    for (const DmsCase& c : cases)
    {
        int d = -1;
        int m = -1;
        double s = -1.0;
        vdutDgrToDgrMntSnd(c.angle, d, m, s);
        EXPECT_EQ(d, c.degrees) << c.angle;
        EXPECT_EQ(m, c.minutes) << c.angle;
        EXPECT_NEAR(s, c.seconds, 1e-9) << c.angle;
    }
}

TEST(VdutFormat, DegreesMinutesAndSecondsJoinIntoDecimalDegreesSignedByTheDegrees)
{
    const struct
    {
        int d;
        int m;
        double s;
        double expected;
    } cases[] = {
        {45, 30, 15.0, 45.5041666667}, // ten decimals
        {-45, 30, 15.0, -45.5041666667},
        {0, 90, 0.0, 1.5},
        {0, 0, 0.5, 0.0001388889},
        {10, -30, 0.0, 10.5}, // minutes and seconds are magnitudes
        {0, -30, 0.0, 0.5},
        {360, 0, 0.0, 0.0},
        {0, 0, 0.0, 0.0},
    };
    for (const auto& c : cases)
    {
        double result = -99.0;
        vdutDgrMntSndToDgr(c.d, c.m, c.s, result);
        EXPECT_NEAR(result, c.expected, 1e-12) << c.d << " " << c.m << " " << c.s;
    }
    // The two directions undo each other to the six decimals of the seconds.
    for (const double angle : {0.25, 12.3456, 123.456789, 359.5})
    {
        int d = 0;
        int m = 0;
        double s = 0.0;
        vdutDgrToDgrMntSnd(angle, d, m, s);
        double back = 0.0;
        vdutDgrMntSndToDgr(d, m, s, back);
        EXPECT_NEAR(back, angle, 1e-6 / 3600.0 + 1e-10) << angle;
    }
}

TEST(VdutFormat, TheNumericLibrarysAngleConversionsCarryAndStoreTheirResults)
{
    double result = 0.0;
    EXPECT_NEAR(vdutDgrMntSndToDgr2(45, 30, 15.0, result), 45.5 + 15.0 / 3600.0, 1e-12);
    EXPECT_NEAR(result, 45.5 + 15.0 / 3600.0, 1e-12);
    EXPECT_NEAR(vdutDgrMntSndToDgr2(0, -30, 0.0, result), -0.5, 1e-12);

    int d = 0;
    int m = 0;
    double s = 0.0;
    EXPECT_EQ(vdutDgrToDgrMntSnd2(12.3456, d, m, s), 12);
    EXPECT_EQ(d, 12);
    EXPECT_EQ(m, 20);
    EXPECT_NEAR(s, 44.16, 1e-9);
    // Just under one degree the library answers 0d 59' 60" (within 1e-10): one degree.
    EXPECT_EQ(vdutDgrToDgrMntSnd2(1.0 - 1e-15, d, m, s), 1);
    EXPECT_EQ(m, 0);
    EXPECT_EQ(s, 0.0);
    // A full turn is 0.
    EXPECT_EQ(vdutDgrToDgrMntSnd2(360.0, d, m, s), 0);
    EXPECT_EQ(d, 0);

    EXPECT_NEAR(vdutDgrToRdn(180.0, result), kPi, 1e-15);
    EXPECT_NEAR(result, kPi, 1e-15);
    EXPECT_NEAR(vdutRdnToDgr(kPi / 2, result), 90.0, 1e-12);
    EXPECT_NEAR(result, 90.0, 1e-12);
}

TEST(VdutFormat, TabsBecomeSpacesUpToTheNextStopOfEight)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"\tA", L"        A"},
        {L"ab\tc", L"ab      c"},
        {L"\t\t", L"                "},
        {L"abcdefgh\tx", L"abcdefgh        x"},
        {L"a\tb\tc", L"a       b       c"},
        {L"abcdefg\t", L"abcdefg "},
        {L"no tabs", L"no tabs"},
        {L"", L""},
    };
    for (const auto& [input, expected] : cases)
    {
        CString text(input);
        vdutParseTabs(text);
        EXPECT_STREQ(text, expected) << vdhost::wideToUtf8(input);
    }
}
} // namespace
} // namespace vdutFormatTest
