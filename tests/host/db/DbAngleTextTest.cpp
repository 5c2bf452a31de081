// Angles written and read in the angular units: texts against hand-computed ones, rounding
// with carries into minutes, degrees and the full turn, and the refusals.

#include "db/acdbAngleText.h"
#include "db/resbuf.h"
#include "win/WinString.h"

#include "WorkingDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace dbAngleTextTest
{
namespace
{
constexpr double kPi = 3.141592653589793;

// Turns degrees, minutes and seconds into radians. The parts are simply added, so a negative angle
// is made by negating the whole result, as the reading cases do with -dms(10, 30, 0).
double dms(double d, double m, double s)
{
    return (d + m / 60.0 + s / 3600.0) * kPi / 180.0;
}

// Returns the written text, or "<error>" on a refusal. The buffer starts as "unchanged", so a
// success that wrote nothing would be seen as that word.
std::wstring angToS(double angle, int unit, int precision)
{
    ACHAR text[64] = L"unchanged";
    if (acdbAngToS(angle, unit, precision, text, 64) != RTNORM)
        return L"<error>";
    return text;
}

struct AngleTextCase
{
    double angle;
    // In the cases below 0 is decimal degrees, 1 degrees with minutes and seconds, 2 grads and 3
    // radians.
    int unit;
    int precision;
    const wchar_t* text;
};

TEST(DbAngleText, AnglesAreWrittenInEachUnitWithTheirRoundingAndCarries)
{
    // In unit 1 a precision above 4 gives that many less 4 decimals of a second: 6 writes 15.25
    // and 10 writes 7.123456.
    const AngleTextCase cases[] = {
        {kPi / 4, 0, 4, L"45.0000"},
        {kPi / 4, 0, 0, L"45"},
        {kPi / 4, 1, 4, L"45d0'0\""},
        {kPi / 4, 1, 8, L"45d0'0.0000\""},
        {dms(45, 30, 15), 1, 0, L"46d"},      // 45.504 degrees to whole degrees
        {dms(45, 30, 15), 1, 2, L"45d30'"},   // 1 and 2: whole minutes
        {dms(45, 30, 45), 1, 1, L"45d31'"},   // 30.75 minutes round up
        {dms(45, 30, 15), 1, 4, L"45d30'15\""},
        {dms(45, 30, 15.25), 1, 6, L"45d30'15.25\""},
        {dms(12, 0, 7.123456), 1, 10, L"12d0'7.123456\""},
        // Seconds that round to 60 carry into the minute, 60 minutes into the degree.
        {dms(29, 59, 59.9999), 1, 6, L"30d0'0.00\""},
        {dms(29, 59, 59.9999), 1, 8, L"29d59'59.9999\""},
        {dms(10, 59, 59.6), 1, 4, L"11d0'0\""},
        // A value just under the full turn comes round to 0.
        {dms(359, 59, 59.999999), 1, 6, L"0d0'0.00\""},
        {dms(359, 59, 59.999999), 0, 4, L"0.0000"},
        // Negative angles and more than a turn are brought into [0, 360).
        {-kPi / 2, 0, 2, L"270.00"},
        {2 * kPi + kPi / 6, 1, 4, L"30d0'0\""},
        {kPi / 2, 2, 2, L"100.00g"},
        {1.0, 3, 3, L"1.000r"},
    };
    for (const AngleTextCase& c : cases)
        EXPECT_EQ(angToS(c.angle, c.unit, c.precision), c.text)
            << "angle " << c.angle << " unit " << c.unit << " precision " << c.precision;
}

TEST(DbAngleText, WritingRefusesWhatItCannotWriteAndLeavesTheTextAlone)
{
    // Eight characters hold "45.0000" exactly: seven and the terminator. The length 7 is therefore
    // refused, and the same call with 8 succeeds at the end.
    ACHAR text[8] = L"keep";
    EXPECT_EQ(acdbAngToS(kPi / 4, 4, 2, text, 8), RTERROR); // bearings are not written here
    EXPECT_EQ(acdbAngToS(kPi / 4, 0, 17, text, 8), RTERROR);
    EXPECT_EQ(acdbAngToS(kPi / 4, 0, -2, text, 8), RTERROR);
    EXPECT_EQ(acdbAngToS(std::nan(""), 0, 2, text, 8), RTERROR);
    EXPECT_EQ(acdbAngToS(kPi / 4, 0, 4, text, 7), RTERROR); // "45.0000" needs 8 with its end
    EXPECT_EQ(acdbAngToS(kPi / 4, 0, 4, nullptr, 8), RTERROR);
    // One check after the whole run is enough, since any refused call that wrote into the buffer
    // would have spoiled the word.
    EXPECT_EQ(std::wstring(text), L"keep");
    EXPECT_EQ(acdbAngToS(kPi / 4, 0, 4, text, 8), RTNORM);
    EXPECT_EQ(std::wstring(text), L"45.0000");
}

TEST(DbAngleText, MinusOneTakesTheWorkingDrawingsUnitsAndNoDrawingIsAnError)
{
    {
        // The inner scope bounds the working drawing's life, so the calls after it find none.
        WorkingDatabase working;
        // New drawings: AUNITS 0, AUPREC 0.
        EXPECT_EQ(angToS(kPi / 4, -1, -1), L"45");
        double value = 0.0;
        // Unit -1 resolves to AUNITS 0, decimal degrees, so "90" reads as a quarter turn.
        EXPECT_EQ(acdbAngToF(L"90", -1, &value), RTNORM);
        EXPECT_DOUBLE_EQ(value, kPi / 2);
    }
    // Just one of the two arguments is -1 in each call, so either one alone must be enough to need
    // a drawing.
    EXPECT_EQ(angToS(kPi / 4, -1, 2), L"<error>");
    EXPECT_EQ(angToS(kPi / 4, 0, -1), L"<error>");
}

struct AngleReadCase
{
    const wchar_t* text;
    int unit;
    // The marker has to be tested with std::isnan, because NaN compares unequal even to itself.
    double radians; // NAN: refused
};

TEST(DbAngleText, AnglesAreReadInEachUnitAndMalformedTextsAreRefused)
{
    const double refused = std::nan("");
    // In unit 1 leading parts may be missing, so 30' alone is half a degree, and a bare number
    // counts as degrees. Once a degree part stands before it, a number without its mark is
    // refused.
    const AngleReadCase cases[] = {
        {L"45d30'15\"", 1, dms(45, 30, 15)},
        {L" -10d30' ", 1, -dms(10, 30, 0)},
        {L"30'", 1, dms(0, 30, 0)},
        {L"7.5\"", 1, dms(0, 0, 7.5)},
        {L"45", 1, dms(45, 0, 0)},
        {L"45d0'0.0000000000\"", 1, dms(45, 0, 0)},
        {L"45.5", 0, dms(45.5, 0, 0)},
        {L"45.5d", 0, dms(45.5, 0, 0)},
        {L"100g", 2, kPi / 2},
        {L"1.5r", 3, 1.5},
        {L"1.5", 3, 1.5},
        {L"45d30", 1, refused},   // the minutes lack their mark
        {L"30'45d", 1, refused},  // parts out of order
        {L"45d10d", 1, refused},
        {L"d", 1, refused},
        {L"1.5.5d", 1, refused},
        {L"", 0, refused},
        {L"-", 0, refused},
        {L"1e3", 0, refused},
        {L"12,5", 0, refused},
        {L"45", 4, refused},
        {L"45", 7, refused},
    };
    for (const AngleReadCase& c : cases)
    {
        // No accepted text gives -99, so finding it after a refusal shows that the output was left
        // alone.
        double value = -99.0;
        const int status = acdbAngToF(c.text, c.unit, &value);
        if (std::isnan(c.radians))
        {
            EXPECT_EQ(status, RTERROR) << vdhost::wideToUtf8(c.text) << " unit " << c.unit;
            EXPECT_EQ(value, -99.0);
        }
        else
        {
            EXPECT_EQ(status, RTNORM) << vdhost::wideToUtf8(c.text) << " unit " << c.unit;
            // Parsing and dms() may round differently in the last bits, hence a tolerance and no
            // exact comparison.
            EXPECT_NEAR(value, c.radians, 1e-13) << vdhost::wideToUtf8(c.text) << " unit " << c.unit;
        }
    }
}

TEST(DbAngleText, DegreesMinutesAndSecondsReadBackWhatWasWritten)
{
    // The angles lie within one turn, as writing would otherwise bring them into [0, 360) and they
    // would not compare equal. The largest, 6.2, is still below 2 * pi, about 6.283.
    for (const double angle : {0.0, 0.1, 1.0, dms(123, 45, 6.789), 6.2})
    {
        ACHAR text[64];
        ASSERT_EQ(acdbAngToS(angle, 1, 10, text, 64), RTNORM);
        double back = 0.0;
        ASSERT_EQ(acdbAngToF(text, 1, &back), RTNORM);
        // Precision 10 keeps six decimals of a second, so rounding costs at most half a millionth
        // of a second. The tolerance is one whole millionth, about 4.8e-12 radians.
        EXPECT_NEAR(back, angle, 1e-6 / 3600.0 * kPi / 180.0);
    }
}
} // namespace
} // namespace dbAngleTextTest
