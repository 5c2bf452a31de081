// The integer value kind: sign modes, the undefined integer, variants and format strings.

#include "VdStValueInteger.h"

#include <gtest/gtest.h>

#include <climits>

namespace vdStValueIntegerTest
{
namespace
{
// Checks the text VdStValueInteger makes from plain ints and from COM variants, and the format
// strings it writes and reads. The sign-mode table builds a fresh object per row, so no option
// carries over to the next row. The last test instead keeps one configured object through a series
// of refused formats, to show that a refusal changes nothing in it.
TEST(VdStValueInteger, IntegersPrintBySignMode)
{
    struct Row
    {
        // Held as int, not as the enumeration, so that a row can carry 17, which is no sign mode.
        int sign;
        int value;
        const wchar_t* text;
    };
    // INT_MIN is the undefined integer and prints as "."; -INT_MAX, one above it, still prints its
    // digits.
    const Row rows[] = {
        {VdSt::kSignNegative, INT_MIN, L"."},
        {VdSt::kSignBracket, INT_MIN, L"."},
        {VdSt::kSignNegative, -12, L"-12"},
        {VdSt::kSignNegative, 12, L"12"},
        {VdSt::kSignNegative, -INT_MAX, L"-2147483647"},
        {VdSt::kSignBracket, -12, L"(12)"},
        {VdSt::kSignBracket, 12, L"12"},
        {VdSt::kSignAlways, 0, L"0"},
        {VdSt::kSignAlways, 5, L"+5"},
        {VdSt::kSignAlways, -5, L"-5"},
        {VdSt::kSignDrop, -5, L"5"},
        {VdSt::kSignDrop, INT_MAX, L"2147483647"},
        {VdSt::kSignTextAfter, -5, L""}, // the station modes and unknown modes make no text
        {VdSt::kSignTextBefore, 5, L""},
        {17, 5, L""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "sign " << row.sign << " of " << row.value);
        VdStValueInteger value;
        value.setSign(static_cast<VdSt::SignType>(row.sign));
        EXPECT_STREQ(value.valueString(row.value), row.text);
    }
}

TEST(VdStValueInteger, VariantsConvertByTheirType)
{
    // The "+" of mode Sa in the results shows that converted variants pass through the sign mode
    // too.
    VdStValueInteger value(L"<[(Sa)]>");
    EXPECT_STREQ(value.valueString(COleVariant(static_cast<LONG>(5))), L"+5");
    EXPECT_STREQ(value.valueString(COleVariant(static_cast<short>(-7))), L"-7");
    EXPECT_STREQ(value.valueString(COleVariant(static_cast<BYTE>(200))), L"+200");
    EXPECT_STREQ(value.valueString(COleVariant(12.7)), L"+13"); // a real rounds to the integer
    EXPECT_STREQ(value.valueString(COleVariant(L"42")), L"+42");
    EXPECT_STREQ(value.valueString(COleVariant(L"сорок")), L"**ERROR**");
    // Ten thousand million is beyond the 32-bit range, so the conversion fails instead of wrapping
    // round.
    EXPECT_STREQ(value.valueString(COleVariant(static_cast<LONGLONG>(10000000000LL))), L"**ERROR**");
    EXPECT_STREQ(value.valueString(COleVariant(1e20)), L"**ERROR**");
    COleVariant null;
    null.vt = VT_NULL;
    EXPECT_STREQ(value.valueString(null), L"**ERROR**");
}

TEST(VdStValueInteger, FormatStringsBothWays)
{
    EXPECT_STREQ(VdStValueInteger::formatStringDefault(), L"<[(Sn)]>");
    VdStValueInteger value;
    EXPECT_EQ(value.valueType(), VdSt::kValueInteger);
    ASSERT_EQ(value.setFormatString(L"<[ Номер ( Sb ) ]>"), 1);
    EXPECT_STREQ(value.name(), L"Номер");
    EXPECT_EQ(value.sign(), VdSt::kSignBracket);
    EXPECT_STREQ(value.formatString(), L"<[Номер(Sb)]>");

    // The range includes the two station sign modes: they print no text for an integer, yet their
    // codes must still be written and read.
    for (int sign = 0; sign <= 5; ++sign)
    {
        VdStValueInteger original;
        original.setName(L"N");
        original.setSign(static_cast<VdSt::SignType>(sign));
        VdStValueInteger read;
        ASSERT_EQ(read.setFormatString(original.formatString()), 1);
        EXPECT_STREQ(read.formatString(), original.formatString());
        EXPECT_EQ(read.sign(), original.sign());
    }

    // Codes of other kinds, a repeated option, an unknown letter, an empty code and an unclosed
    // token are each refused.
    for (const wchar_t* format :
         {L"<[a(P2)]>", L"<[a(Cu)]>", L"<[a(Sa|Sn)]>", L"<[a(Sx)]>", L"<[a(Sn|)]>", L"<[a"})
    {
        SCOPED_TRACE(testing::Message() << format);
        EXPECT_EQ(value.setFormatString(format), 0);
        EXPECT_EQ(value.isFormatStringValid(format), 0);
        EXPECT_STREQ(value.formatString(), L"<[Номер(Sb)]>");
    }
    EXPECT_EQ(value.isFormatStringValid(L"<[(Sd)]>"), 1);
    EXPECT_STREQ(value.formatString(), L"<[Номер(Sb)]>");
    // The constructor returns no result, so a refused format shows only in the sign staying at its
    // default.
    EXPECT_EQ(VdStValueInteger(L"<[a(P2)]>").sign(), VdSt::kSignNegative);
}
} // namespace
} // namespace vdStValueIntegerTest
