// The number value kind: texts of numbers by precision, rounding, whole numbers, sign, decimal
// character and shown part; typed numbers read back; format strings both ways.

#include "VdStValueDouble.h"

#include "ge/AcGeContext.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vdStValueDoubleTest
{
namespace
{
// The value kinds compare with the equal-point tolerance the styles module sets when it loads.
class VdStValueDoubleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedTolerance = AcGeContext::gTol.equalPoint();
        AcGeContext::gTol.setEqualPoint(1e-8);
    }
    void TearDown() override { AcGeContext::gTol.setEqualPoint(m_savedTolerance); }

private:
    double m_savedTolerance = 0.0;
};

struct TextRow
{
    const wchar_t* format;
    double value;
    const wchar_t* text;
};

TEST_F(VdStValueDoubleTest, NumbersPrintByTheirOptions)
{
    // Every text below is worked out by hand from the value and the codes.
    const TextRow rows[] = {
        // Defaults: 2 decimals, half away from zero.
        {L"<[]>", 1234.5678, L"1234.57"},
        {L"<[]>", -1234.5678, L"-1234.57"},
        {L"<[]>", -0.001, L"0.00"}, // rounds to zero: no sign
        {L"<[]>", -0.005, L"-0.01"},
        {L"<[]>", 0.0, L"0.00"},
        {L"<[]>", -1e20, L"."},
        {L"<[(P0)]>", 2.5, L"3"},
        {L"<[(P0)]>", -2.5, L"-3"},
        {L"<[(P8)]>", 1.23456789, L"1.23456789"},
        {L"<[(P2)]>", 2.345, L"2.35"},
        // Survey coordinates round, cut and rise on their typed digits: an exact value is never
        // cut nor raised, a half at 6 and 7 integer digits rounds away from zero.
        {L"<[(P2)]>", 6543210.125, L"6543210.13"},
        {L"<[(P2)]>", 1054330.005, L"1054330.01"},
        {L"<[(P1)]>", 5000000.05, L"5000000.1"},
        {L"<[(P3)]>", 512345.0005, L"512345.001"},
        {L"<[(P1)]>", 654321.25, L"654321.3"},
        {L"<[(P2|Rt)]>", 1234567.89, L"1234567.89"},
        {L"<[(P2|Rt)]>", 6543210.129, L"6543210.12"},
        {L"<[(P1|Rt)]>", 654321.2, L"654321.2"},
        {L"<[(P3|Rt)]>", 512345.0009, L"512345.000"},
        {L"<[(P2|Ru)]>", 6543210.12, L"6543210.12"},
        {L"<[(P2|Ru)]>", 6543210.121, L"6543210.13"},
        {L"<[(P1|Ru)]>", 654321.2, L"654321.2"},
        {L"<[(P3|Ru)]>", 512345.0001, L"512345.001"},
        {L"<[(P2|Ru)]>", -1234567.89, L"-1234567.89"},
        {L"<[(P2|Rt)]>", 2.99999999999, L"3.00"}, // rounded at the tenth decimal before the cut
        {L"<[(P2|Ru)]>", 2.00000000001, L"2.00"}, // nothing within the first ten decimals
        // Half to even, judged on the text with one more decimal.
        {L"<[(Rs)]>", 2.345, L"2.34"},
        {L"<[(Rs)]>", 2.355, L"2.36"},
        {L"<[(Rs)]>", 2.3451, L"2.34"},
        {L"<[(Rs)]>", 2.346, L"2.35"},
        {L"<[(P0|Rs)]>", 12.5, L"12"},
        {L"<[(P0|Rs)]>", 13.5, L"14"},
        {L"<[(P0|Rs)]>", -13.5, L"-14"},
        // Up: anything within the first ten decimals beyond the precision raises the magnitude.
        {L"<[(Ru)]>", 2.3401, L"2.35"},
        {L"<[(Ru)]>", 2.34, L"2.34"},
        {L"<[(Ru)]>", 2.35, L"2.35"},
        {L"<[(Ru)]>", -2.3401, L"-2.35"},
        {L"<[(P0|Ru)]>", 2.0000000001, L"3"},
        {L"<[(P0|Ru)]>", 2.00000000001, L"2"}, // beyond the tenth decimal: nothing left over
        // Truncate, after rounding to ten decimals.
        {L"<[(Rt)]>", 2.3499, L"2.34"},
        {L"<[(Rt)]>", 2.3499999999, L"2.34"},
        {L"<[(Rt)]>", 2.99999999999, L"3.00"},
        {L"<[(P0|Rt)]>", -7.9, L"-7"},
        // Whole numbers without decimals.
        {L"<[(Ey)]>", 5.0, L"5"},
        {L"<[(Ey)]>", 5.000000001, L"5"},
        {L"<[(Ey)]>", 5.25, L"5.25"},
        {L"<[(Ey)]>", 10.5, L"10.50"},
        {L"<[(Ey)]>", 0.4, L"0.40"},
        {L"<[(Ey)]>", 0.0, L"0"},
        {L"<[(Ey)]>", -7.0, L"-7"},
        // A whole number beyond the 32-bit range (an easting of 7,500 km in millimetres).
        {L"<[(Ey)]>", 7500000000.0, L"7500000000"},
        {L"<[(Ey|Sb)]>", -7500000000.0, L"(7500000000)"},
        {L"<[(P0)]>", 7500000000.4, L"7500000000"},
        // Signs.
        {L"<[(Sa)]>", 0.0, L"+0.00"},
        {L"<[(Sa)]>", 2.0, L"+2.00"},
        {L"<[(Sa)]>", -2.0, L"-2.00"},
        {L"<[(Sa)]>", -0.001, L"+0.00"},
        {L"<[(Sb)]>", -3.5, L"(3.50)"},
        {L"<[(Sb)]>", 3.5, L"3.50"},
        {L"<[(Sd)]>", -3.5, L"3.50"},
        {L"<[(Ss_b)]>", -3.5, L"3.50"}, // the station modes add nothing to a number
        // Shown parts.
        {L"<[(Ol_d)]>", 12.34, L"12"},
        {L"<[(Or_d)]>", 12.34, L"34"},
        {L"<[(O\u0441_d)]>", 12.34, L"."},
        {L"<[(O\u0441_d|Ac)]>", 12.34, L","},
        {L"<[(O\u0441_d)]>", -12.34, L"."}, // the decimal character never has a sign
        {L"<[(Ol_d)]>", -12.34, L"-12"},
        {L"<[(Or_d|P0)]>", -12.34, L""}, // no decimals: nothing, and no sign on nothing
        {L"<[(O\u0441_d|P0)]>", 12.34, L""},
        {L"<[(Ol_d|P0)]>", 12.34, L"12"},
        {L"<[(Oa_d)]>", 12.34, L"12.34"}, // the parts of other kinds show the whole text
        // Decimal comma.
        {L"<[(Ac)]>", 1234.5, L"1234,50"},
        {L"<[(Ac|Sb)]>", -1234.5, L"(1234,50)"},
    };
    for (const TextRow& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.format << " of " << row.value);
        VdStValueDouble value;
        ASSERT_EQ(value.setFormatString(row.format), 1);
        EXPECT_STREQ(value.valueString(row.value), row.text);
    }
}

TEST_F(VdStValueDoubleTest, OptionValuesOutsideTheirEnumerations)
{
    VdStValueDouble value;
    value.setRounding(static_cast<VdSt::RoundingType>(7));
    EXPECT_STREQ(value.valueString(-2.5), L""); // an unknown rounding makes no text, and no sign
    EXPECT_STREQ(value.formatString(), L"<[(P2|R|Sn|Ap|En|Of)]>");
    value.setRounding(VdSt::kRoundingNormal);
    value.setSign(static_cast<VdSt::SignType>(9));
    EXPECT_STREQ(value.valueString(-2.5), L"2.50");
    value.setSign(VdSt::kSignNegative);
    value.setOutput(static_cast<VdSt::OutputType>(7));
    EXPECT_STREQ(value.valueString(-2.5), L"-2.50");
    value.setOutput(VdSt::kOutputFull);
    value.setPrecision(static_cast<VdSt::PrecisionType>(-3)); // no decimals at all
    EXPECT_STREQ(value.valueString(2.5), L"3");
}

TEST_F(VdStValueDoubleTest, VariantsConvertByTheirType)
{
    VdStValueDouble value(L"<[(P1)]>");
    EXPECT_STREQ(value.valueString(COleVariant(12.25)), L"12.3");
    EXPECT_STREQ(value.valueString(COleVariant(static_cast<LONG>(3))), L"3.0");
    EXPECT_STREQ(value.valueString(COleVariant(static_cast<short>(-2))), L"-2.0");
    EXPECT_STREQ(value.valueString(COleVariant(2.5f)), L"2.5");
    EXPECT_STREQ(value.valueString(COleVariant(L"12.5")), L"12.5");
    EXPECT_STREQ(value.valueString(COleVariant(L"двенадцать")), L"**ERROR**");
    EXPECT_STREQ(value.valueString(COleVariant(-1e20)), L".");
    COleVariant null;
    null.vt = VT_NULL;
    EXPECT_STREQ(value.valueString(null), L"**ERROR**");
    const BYTE bytes[] = {1, 2};
    EXPECT_STREQ(value.valueString(COleVariant(bytes, sizeof bytes)), L"**ERROR**");
}

TEST_F(VdStValueDoubleTest, TypedNumbersReadBack)
{
    struct Row
    {
        const wchar_t* format;
        const wchar_t* text;
        int read;
        double value;
    };
    const Row rows[] = {
        {L"<[]>", L".", 1, -1e20},
        {L"<[(Sb|Ac)]>", L"(3,5)", 1, -3.5},
        {L"<[(Sb)]>", L"(3.5)", 1, -3.5},
        {L"<[(Sb)]>", L"(.)", 1, -1e20}, // the undefined value takes no sign
        {L"<[]>", L"(3.5)", 0, 0.0},     // parentheses are a sign only in mode b
        {L"<[]>", L"3,5", 0, 0.0},
        {L"<[(Ac)]>", L"3,5", 1, 3.5},
        {L"<[]>", L"+2.5e1", 1, 25.0},
        {L"<[]>", L" -1.5 ", 1, -1.5},
        {L"<[]>", L"", 0, 0.0},
        {L"<[]>", L"abc", 0, 0.0},
        {L"<[]>", L"1.5 м", 0, 0.0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.format << " reading '" << row.text << "'");
        VdStValueDouble value(row.format);
        double read = 0.0;
        EXPECT_EQ(value.promptToValue(row.text, read), row.read);
        if (row.read)
        {
            EXPECT_EQ(read, row.value);
        }
    }

    // What a prompt shows reads back as the shown number.
    const wchar_t* formats[] = {L"<[]>", L"<[(P3|Sb|Ac)]>", L"<[(P0|Sa)]>", L"<[(Ey|Sd)]>"};
    for (const wchar_t* format : formats)
    {
        VdStValueDouble value(format);
        for (double number : {-1234.5678, -0.25, 0.0, 7.0, 98765.4321, -1e20})
        {
            SCOPED_TRACE(testing::Message() << format << " of " << number);
            double read = 0.0;
            ASSERT_EQ(value.promptToValue(value.valueToPrompt(number), read), 1);
            const double expected =
                value.sign() == VdSt::kSignDrop && number != -1e20 ? std::abs(number) : number;
            EXPECT_NEAR(read, expected, 0.5);
        }
    }
    EXPECT_EQ(VdStValueDouble().valueToUnits(12.5), 12.5);
    EXPECT_EQ(VdStValueDouble().unitsToValue(12.5), 12.5);
}

TEST_F(VdStValueDoubleTest, FormatStringsBothWays)
{
    EXPECT_STREQ(VdStValueDouble::formatStringDefault(), L"<[(P2|Rn|Sn|Ap|En|Of)]>");
    VdStValueDouble value;
    EXPECT_EQ(value.valueType(), VdSt::kValueDouble);
    EXPECT_STREQ(value.formatString(), L"<[(P2|Rn|Sn|Ap|En|Of)]>");

    // Codes in any order and any subset; the others keep their values.
    ASSERT_EQ(value.setFormatString(L"<[a(P3|Ac)]>"), 1);
    EXPECT_STREQ(value.formatString(), L"<[a(P3|Rn|Sn|Ac|En|Of)]>");
    ASSERT_EQ(value.setFormatString(L" <[ Объём ( Sb | Ey | Rt ) ]> "), 1);
    EXPECT_STREQ(value.formatString(), L"<[Объём(P3|Rt|Sb|Ac|Ey|Of)]>");
    ASSERT_EQ(value.setFormatString(L"<[Другое]>"), 1); // a name alone changes only the name
    EXPECT_STREQ(value.formatString(), L"<[Другое(P3|Rt|Sb|Ac|Ey|Of)]>");
    VdStValueDouble first(L"<[x(Sa|P3)]>");
    VdStValueDouble second(L"<[x(P3|Sa)]>");
    EXPECT_STREQ(first.formatString(), second.formatString());

    // Refused: foreign codes, repeated letters, empty codes, malformed tokens. Nothing changes.
    const CString before = value.formatString();
    const wchar_t* refused[] = {
        L"<[a(P3|Cu)]>", L"<[a(Uds_m)]>",  L"<[a(Fst_s)]>",   L"<[a(W3)]>", L"<[a(Mms_a)]>",
        L"<[a(P2|P3)]>", L"<[a(P2||Rn)]>", L"<[a(p2)]>",      L"<[a(P9)]>", L"<[a(Oc_d)]>",
        L"<[a()]>",      L"<[a(P2)",       L"<[a(P2)]> tail", L"",
    };
    for (const wchar_t* format : refused)
    {
        SCOPED_TRACE(testing::Message() << format);
        EXPECT_EQ(value.setFormatString(format), 0);
        EXPECT_EQ(value.isFormatStringValid(format), 0);
        EXPECT_STREQ(value.formatString(), before);
    }
    EXPECT_EQ(value.isFormatStringValid(L"<[z(P5)]>"), 1);
    EXPECT_STREQ(value.formatString(), before); // asking changes nothing

    // A refused format string in the constructor leaves the defaults.
    EXPECT_STREQ(VdStValueDouble(L"<[a(P3|Cu)]>").formatString(), L"<[(P2|Rn|Sn|Ap|En|Of)]>");

    // Every option value written is read back unchanged.
    for (int precision = 0; precision <= 8; ++precision)
        for (int rounding = 0; rounding <= 3; ++rounding)
            for (int sign = 0; sign <= 5; ++sign)
                for (int output : {0, 1, 2, 3, 10, 15, 24})
                {
                    VdStValueDouble original;
                    original.setName(L"Число");
                    original.setPrecision(static_cast<VdSt::PrecisionType>(precision));
                    original.setRounding(static_cast<VdSt::RoundingType>(rounding));
                    original.setSign(static_cast<VdSt::SignType>(sign));
                    original.setDecimalCharacter(static_cast<VdSt::DecimalCharacterType>(sign % 2));
                    original.setDropDecimalForWhole(static_cast<VdSt::DropDecimalType>(rounding % 2));
                    original.setOutput(static_cast<VdSt::OutputType>(output));
                    VdStValueDouble read;
                    ASSERT_EQ(read.setFormatString(original.formatString()), 1);
                    ASSERT_STREQ(read.formatString(), original.formatString());
                    ASSERT_EQ(original.setFormatString(original.formatString()), 1);
                    ASSERT_STREQ(read.formatString(), original.formatString());
                }
}
} // namespace
} // namespace vdStValueDoubleTest
