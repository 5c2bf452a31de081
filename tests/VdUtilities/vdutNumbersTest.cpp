// Typed numbers, numbers as text, rounding, comparisons, search and sort, and slope units.

#include "vdutNumbers.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "win/WinString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace vdutNumbersTest
{
namespace
{
// Checks typed-number parsing, number formatting, rounding, comparison, sorting, searching and
// unit conversion, largely through tables of inputs and expected results. The table loops print
// the failing input, since one assertion serves many rows. The functions are called directly,
// without a fixture. Only the precision test changes host state, the working database, and it puts
// the former one back at its end.
constexpr double kPi = 3.141592653589793;

// One typed text and its expected outcome. The value matters only when the text is accepted; the 0
// in refused rows is never compared.
struct TypedNumberCase
{
    const wchar_t* text;
    bool accepted;
    double value;
};

TEST(VdutNumbers, TypedDecimalNumbersAreCheckedBeforeTheyAreRead)
{
    // 400 nines are well-formed but exceed the largest double, about 1.8e308. The table keeps a
    // pointer into this string, so the string must outlive it.
    const std::wstring tooLong(400, L'9');
    const TypedNumberCase cases[] = {
        {L"12.5", true, 12.5},
        {L"-3", true, -3.0},
        {L"+7", true, 7.0},
        {L".5", true, 0.5},
        {L"5.", true, 5.0},
        {L"-0.25", true, -0.25},
        {L"0", true, 0.0},
        // A sign or a point alone is no number.
        {L"-", false, 0},
        {L"+", false, 0},
        {L".", false, 0},
        {L"-.", false, 0},
        {L"+.", false, 0},
        {L"", false, 0},
        {L"12,5", false, 0},
        {L"1e5", false, 0},
        {L" 5", false, 0},
        {L"5 ", false, 0},
        {L"1.2.3", false, 0},
        {L"--5", false, 0},
        {L"5-", false, 0},
        {L"+-5", false, 0},
        {L"1-2", false, 0},
        {L"abc", false, 0},
        // More digits than a double holds.
        {tooLong.c_str(), false, 0},
    };
    for (const TypedNumberCase& c : cases)
    {
        // 42 appears nowhere in the table, so finding it afterwards proves that a refused text
        // leaves the caller's variable alone.
        double value = 42.0;
        EXPECT_EQ(vdutStrToDouble(c.text, value), c.accepted ? 1 : 0) << vdhost::wideToUtf8(c.text);
        EXPECT_EQ(value, c.accepted ? c.value : 42.0) << vdhost::wideToUtf8(c.text);
    }
}

struct TypedIntegerCase
{
    const wchar_t* text;
    bool accepted;
    int value;
};

TEST(VdutNumbers, TypedIntegersAreCheckedBeforeTheyAreRead)
{
    // Both ends of the int range are accepted and the next number beyond each is refused, so
    // overflow is an error here and does not wrap or clamp.
    const TypedIntegerCase cases[] = {
        {L"17", true, 17},
        {L"-0", true, 0},
        {L"+12", true, 12},
        {L"-2147483648", true, INT_MIN},
        {L"2147483647", true, INT_MAX},
        {L"1.0", false, 0},
        {L"-", false, 0},
        {L"+", false, 0},
        {L"", false, 0},
        {L"1 2", false, 0},
        {L"2147483648", false, 0},
        {L"-2147483649", false, 0},
        {L"12a", false, 0},
    };
    for (const TypedIntegerCase& c : cases)
    {
        int value = 42;
        EXPECT_EQ(vdutStrToInt(c.text, value), c.accepted ? 1 : 0) << vdhost::wideToUtf8(c.text);
        EXPECT_EQ(value, c.accepted ? c.value : 42) << vdhost::wideToUtf8(c.text);
    }
}

// The rounding flag decides whether the value is rounded half away from zero before it is
// formatted: 2.675 with two decimals gives 2.68 with it and 2.67 without.
struct DoubleTextCase
{
    double value;
    int decimals;
    BOOL rounding;
    const wchar_t* text;
};

TEST(VdutNumbers, NumbersAreWrittenWithTheirDecimals)
{
    const DoubleTextCase cases[] = {
        {2.345, 2, TRUE, L"2.35"},  // rounded half away from zero first
        {2.345, 2, FALSE, L"2.35"}, // the binary 2.345 lies above the half: 2.3450000000000001954
        {2.675, 2, TRUE, L"2.68"},    {2.675, 2, FALSE, L"2.67"}, // the binary 2.675 lies below the half
        {-2.5, 0, TRUE, L"-3"},       {0.0, 3, TRUE, L"0.000"},
        {1234.5, 1, TRUE, L"1234.5"}, {1.0, -1, TRUE, L"1"}, // a negative count writes no decimals
    };
    for (const DoubleTextCase& c : cases)
        EXPECT_STREQ(vdutDoubleToStr(c.value, c.decimals, c.rounding), c.text)
            << c.value << " " << c.decimals << " " << c.rounding;

    // The second argument is a minimum width filled with spaces on the left: -42 in 5 gets two
    // spaces, while 123456 in 3 is not cut.
    EXPECT_STREQ(vdutIntToStr(42, 0), L"42");
    EXPECT_STREQ(vdutIntToStr(-42, 5), L"  -42");
    EXPECT_STREQ(vdutIntToStr(123456, 3), L"123456");

    // At most nine decimals are written, then trailing zeros and a bare point are dropped. 1e-12
    // has nothing left within nine decimals and becomes 0.
    EXPECT_STREQ(vdutSignificantDoubleToStr(1.5), L"1.5");
    EXPECT_STREQ(vdutSignificantDoubleToStr(2.0), L"2");
    EXPECT_STREQ(vdutSignificantDoubleToStr(1.0 / 3.0), L"0.333333333");
    EXPECT_STREQ(vdutSignificantDoubleToStr(-0.125), L"-0.125");
    EXPECT_STREQ(vdutSignificantDoubleToStr(0.1234567891), L"0.123456789");
    EXPECT_STREQ(vdutSignificantDoubleToStr(1e-12), L"0");

    EXPECT_DOUBLE_EQ(vdutTrimDouble(3.14159, 2), 3.14);
    // Trimming rounds and does not cut: cutting -3.145 would give -3.14.
    EXPECT_DOUBLE_EQ(vdutTrimDouble(-3.145, 2), -3.15);
}

TEST(VdutNumbers, DoubleToIntTakesAnExactHalfTowardZero)
{
    // Only an exact half goes toward zero; 2.51 still becomes 3. This differs from
    // vdutDoubleToStr, which turns -2.5 into -3. Values outside the int range stop at its ends,
    // and a NaN gives 0.
    const std::pair<double, int> cases[] = {
        {2.5, 2},  {2.51, 3}, {-2.5, -2},      {-2.7, -3},       {0.5, 0},          {-0.5, 0},
        {0.49, 0}, {7.0, 7},  {1e12, INT_MAX}, {-1e12, INT_MIN}, {std::nan(""), 0},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(vdutDoubleToInt(value), expected) << value;
}

TEST(VdutNumbers, PrecisionIsTheDrawingsLinearPrecisionOrTwoWithoutADrawing)
{
    // Kept so that it can be restored, because the working database is shared by the whole test
    // program.
    AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    EXPECT_EQ(vdutGetPrecision(), 2);
    {
        AcDbDatabase db;
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        // 6 differs from the fallback of 2, so the result can only have come from the drawing.
        ASSERT_EQ(db.setLuprec(6), Acad::eOk);
        EXPECT_EQ(vdutGetPrecision(), 6);
        // db is destroyed at the end of this block, so it must stop being the working database
        // first.
        acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    }
    acdbHostApplicationServices()->setWorkingDatabase(previous);
}

TEST(VdutNumbers, ComparisonsAreThreeWayAndANaNComparesAsGreater)
{
    EXPECT_EQ(vdutIntCmp(1, 2), -1);
    EXPECT_EQ(vdutIntCmp(2, 2), 0);
    EXPECT_EQ(vdutIntCmp(INT_MAX, INT_MIN), 1); // no subtraction to overflow
    EXPECT_EQ(vdutDblCmp(1.0, 2.0), -1);
    EXPECT_EQ(vdutDblCmp(2.0, 2.0), 0);
    EXPECT_EQ(vdutDblCmp(3.0, 2.0), 1);
    // With a NaN on either side the answer is 1, so swapping the arguments does not flip the sign
    // and a NaN has no consistent place in an order.
    EXPECT_EQ(vdutDblCmp(1.0, std::nan("")), 1);
    EXPECT_EQ(vdutDblCmp(std::nan(""), 1.0), 1);
    EXPECT_EQ(vdutDblCmp(1.0, 1.0 + 1e-15), -1); // exact, no tolerance
}

TEST(VdutNumbers, SortedArraysAreSearchedAndMatchTheStandardSort)
{
    // The fixed seed makes every run sort the same numbers.
    std::mt19937 random(7);
    std::vector<int> items(200);
    // The cast comes before the subtraction because the generator is unsigned, and a small
    // remainder less 500 would wrap. The items lie in -500..499.
    for (int& item : items)
        item = static_cast<int>(random() % 1000) - 500;
    items.push_back(INT_MIN);
    items.push_back(INT_MAX);
    std::vector<int> expected = items;
    std::sort(expected.begin(), expected.end());
    vdutQSort(items.data(), static_cast<int>(items.size()));
    EXPECT_EQ(items, expected);
    for (const int key : {INT_MIN, INT_MAX, items[17], items[100]})
    {
        // The items may repeat, so the test checks the value at the returned index and not the
        // index itself.
        const int index = vdutBSearch(key, items.data(), static_cast<int>(items.size()));
        ASSERT_GE(index, 0) << key;
        EXPECT_EQ(items[static_cast<size_t>(index)], key);
    }
    // 1001 lies outside the generated range and is neither extreme, so it cannot be present. An
    // empty count and a null array also answer -1.
    EXPECT_EQ(vdutBSearch(1001, items.data(), static_cast<int>(items.size())), -1);
    EXPECT_EQ(vdutBSearch(5, items.data(), 0), -1);
    EXPECT_EQ(vdutBSearch(5, nullptr, 3), -1);

    // These need the 64-bit overloads: cut to 32 bits, 2^40 would become 0 and tie with the real
    // 0.
    std::vector<INT64> big = {INT64(1) << 40, -(INT64(1) << 40), 3, INT64(1) << 62, 0};
    vdutQSort(big.data(), INT64(big.size()));
    EXPECT_EQ(big, (std::vector<INT64>{-(INT64(1) << 40), 0, 3, INT64(1) << 40, INT64(1) << 62}));
    EXPECT_EQ(vdutBSearch(INT64(1) << 40, big.data(), INT64(big.size())), 3);
    EXPECT_EQ(vdutBSearch(INT64(4), big.data(), INT64(big.size())), -1);

    int untouched[] = {3, 1, 2};
    vdutQSort(untouched, 0);
    EXPECT_EQ(untouched[0], 3);
    EXPECT_EQ(untouched[1], 1);
}

TEST(VdutNumbers, AnglesAndSlopesConvertBetweenTheirUnits)
{
    EXPECT_DOUBLE_EQ(vdutRadToDeg(kPi / 2), 90.0);
    EXPECT_DOUBLE_EQ(vdutDegToRad(180.0), kPi);
    // Slopes: 0 percent, 1 per mille, 2 degrees; a 45 degree slope rises 100 %.
    EXPECT_NEAR(vdutConvertAngle(45.0, 2, 0), 100.0, 1e-12);
    EXPECT_NEAR(vdutConvertAngle(100.0, 0, 2), 45.0, 1e-12);
    EXPECT_NEAR(vdutConvertAngle(45.0, 2, 1), 1000.0, 1e-11);
    EXPECT_NEAR(vdutConvertAngle(1000.0, 1, 2), 45.0, 1e-12);
    EXPECT_DOUBLE_EQ(vdutConvertAngle(5.0, 1, 0), 0.5);
    EXPECT_DOUBLE_EQ(vdutConvertAngle(0.5, 0, 1), 5.0);
    // About 1.146 degrees is a 2 % slope. Scaling linearly from 45 degrees = 100 % would give
    // about 2.55, so this row shows that the tangent is used.
    EXPECT_NEAR(vdutConvertAngle(std::atan(0.02) * 180.0 / kPi, 2, 0), 2.0, 1e-12);
    // An unknown unit on either side, or the same unit twice, returns the value unchanged, hence
    // the exact comparison. Naming std::pair once lets the other entries be plain braces.
    for (const auto& [from, to] : {std::pair{3, 0}, {0, 3}, {-1, 2}, {2, 2}})
        EXPECT_EQ(vdutConvertAngle(12.5, from, to), 12.5) << from << " " << to;
}
} // namespace
} // namespace vdutNumbersTest
