// The string value kind: capitalisations, variants and format strings.

#include "VdStValueString.h"

#include <gtest/gtest.h>

namespace vdStValueStringTest
{
namespace
{
// Checks how VdStValueString changes the case of text, how it turns variants into text and how its
// format string carries the capitalisation. Plain strings go through a table of modes, and
// variants are first converted to text and then take the same mode. The format test leaves one
// object in a known state and then shows that refused formats do not disturb it.
TEST(VdStValueString, StringsPrintByCapitalization)
{
    struct Row
    {
        // An int lets the last row pass 9, which is no capitalisation mode and gives an empty
        // text.
        int capitalization;
        const wchar_t* value;
        const wchar_t* text;
    };
    const Row rows[] = {
        {VdSt::kCapitalizationPreserve, L"mIXED Текст", L"mIXED Текст"},
        {VdSt::kCapitalizationUpper, L"Ось трассы a1", L"ОСЬ ТРАССЫ A1"},
        {VdSt::kCapitalizationLower, L"Ось ТРАССЫ A1", L"ось трассы a1"},
        {VdSt::kCapitalizationTitle, L"road number one", L"Road Number One"},
        {VdSt::kCapitalizationTitle, L"a  b", L"A  B"},               // both spaces kept
        {VdSt::kCapitalizationTitle, L"mIXED", L"MIXED"},             // nothing made lower case
        {VdSt::kCapitalizationTitle, L"one\ttwo", L"One\ttwo"},       // a tab separates no words
        {VdSt::kCapitalizationTitle, L" ось трассы", L" Ось Трассы"}, // Cyrillic too
        {VdSt::kCapitalizationTitle, L"", L""},
        {9, L"текст", L""},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message()
                     << "capitalisation " << row.capitalization << " of '" << row.value << "'");
        VdStValueString value;
        value.setCapitalization(static_cast<VdSt::CapitalizationType>(row.capitalization));
        EXPECT_STREQ(value.valueString(CString(row.value)), row.text);
    }
}

TEST(VdStValueString, VariantsConvertToText)
{
    // Upper case makes the mode visible on converted text: "ось" must come back as "ОСЬ", while
    // numbers have no letters to change.
    VdStValueString value(L"<[(Cu)]>");
    EXPECT_STREQ(value.valueString(COleVariant(L"ось")), L"ОСЬ");
    EXPECT_STREQ(value.valueString(COleVariant(2.5)), L"2.5");
    EXPECT_STREQ(value.valueString(COleVariant(static_cast<LONG>(-7))), L"-7");
    EXPECT_STREQ(value.valueString(COleVariant()), L""); // an empty variant is an empty text
    COleVariant null;
    null.vt = VT_NULL;
    EXPECT_STREQ(value.valueString(null), L"**ERROR**");
    // This constructor makes a variant holding a byte array, which has no conversion to text, so
    // the error text appears.
    const BYTE bytes[] = {1, 2};
    EXPECT_STREQ(value.valueString(COleVariant(bytes, sizeof bytes)), L"**ERROR**");
}

TEST(VdStValueString, FormatStringsBothWays)
{
    EXPECT_STREQ(VdStValueString::formatStringDefault(), L"<[(Cp)]>");
    VdStValueString value;
    EXPECT_EQ(value.valueType(), VdSt::kValueString);
    // The last pass uses 3, title case, so the object leaves the loop as "<[Имя(Ct)]>"; the
    // refusal checks below rely on that state.
    for (int capitalization = 0; capitalization <= 3; ++capitalization)
    {
        VdStValueString original;
        original.setName(L"Имя");
        original.setCapitalization(static_cast<VdSt::CapitalizationType>(capitalization));
        ASSERT_EQ(value.setFormatString(original.formatString()), 1);
        EXPECT_STREQ(value.formatString(), original.formatString());
        EXPECT_EQ(value.capitalization(), original.capitalization());
    }
    EXPECT_STREQ(value.formatString(), L"<[Имя(Ct)]>");
    // Refused are codes of other kinds, two capitalisations at once, a code in the wrong case, and
    // a valid token with text after it.
    for (const wchar_t* format : {L"<[a(Sn)]>", L"<[a(P2)]>", L"<[a(Cu|Cl)]>", L"<[a(CU)]>", L"<[a(Cu)]>x"})
    {
        SCOPED_TRACE(testing::Message() << format);
        EXPECT_EQ(value.setFormatString(format), 0);
        EXPECT_EQ(value.isFormatStringValid(format), 0);
        EXPECT_STREQ(value.formatString(), L"<[Имя(Ct)]>");
    }
    // A format refused in the constructor leaves the default, which preserves the text as given.
    EXPECT_EQ(VdStValueString(L"<[a(Sn)]>").capitalization(), VdSt::kCapitalizationPreserve);
}
} // namespace
} // namespace vdStValueStringTest
