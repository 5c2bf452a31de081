// Parameter declarations: the text rules per type and subtype in both directions, the range
// restrictions of the setters, and the double values that take their formats from the
// drawing's corridor settings (none at all: "." and nothing read).

#include "VdCrParam.h"

#include "CorridorDrawingTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vdCrParamTest
{
namespace
{
using Prepare = std::function<void(VdCrParam&)>;

// Each case gets a declaration of its own: the type is fixed at construction, then the row's setup
// fills in subtype, range and values. No row can see what another one left behind.
VdCrParam declared(VdCr::ParamType type, const Prepare& setup)
{
    VdCrParam param(type);
    setup(param);
    return param;
}

// The texts get the indices 0, 1 and 2 in the order added. The middle one is Cyrillic, so matching
// it in another case also exercises case folding outside ASCII.
void list3(VdCrParam& param, VdCr::ParamIntegerType subtype)
{
    param.setIntegerType(subtype);
    param.addListValue(L"Left");
    param.addListValue(L"Правый");
    param.addListValue(L"Both");
}

// One row of the writing table: the setup is applied to a new declaration of the given type, and
// its prompt text must equal the expected string exactly.
struct PromptCase
{
    const char* name;
    VdCr::ParamType type;
    Prepare setup;
    const wchar_t* expected;
};

// These conversions run without a drawing. The plain integer subtype is missing from the table
// because its text depends on the corridor settings; the drawing tests below cover it.
TEST(VdCrParam, ValueToPromptByTypeAndSubtype)
{
    const PromptCase cases[] = {
        {"boolean true without texts", VdCr::kParamBoolean, [](VdCrParam& p) { p.setValueBoolean(1); }, L"Да"},
        {"boolean false without texts", VdCr::kParamBoolean, [](VdCrParam& p) { p.setValueBoolean(0); }, L"Нет"},
        {"boolean with one text", VdCr::kParamBoolean,
         [](VdCrParam& p) {
             // One text is not enough to replace the defaults: the value 1 still shows "Да",
             // although a text sits at index 0.
             p.addListValue(L"Вкл");
             p.setValueBoolean(1);
         },
         L"Да"},
        {"boolean with its own texts", VdCr::kParamBoolean,
         [](VdCrParam& p) {
             // The true text is stored at index 0 and the false text at index 1, so the value 1
             // shows the first of the pair, not the list entry with index 1.
             p.setTrueFalseStrings(L"Вкл", L"Выкл");
             p.setValueBoolean(1);
         },
         L"Вкл"},
        {"list index in range", VdCr::kParamInteger,
         [](VdCrParam& p) {
             list3(p, VdCr::kIntegerList);
             p.setValueInteger(1);
         },
         L"Правый"},
        {"list index -1", VdCr::kParamInteger,
         [](VdCrParam& p) {
             list3(p, VdCr::kIntegerList);
             p.setValueInteger(-1);
             // The string is set to show that a pure list ignores it: an index without an entry
             // gives an empty text, not "free".
             p.setValueString(L"free");
         },
         L""},
        {"list index past the end", VdCr::kParamInteger,
         [](VdCrParam& p) {
             list3(p, VdCr::kIntegerList);
             // Three texts have the indices 0 to 2, so 3 is the first index past the end.
             p.setValueInteger(3);
         },
         L""},
        {"list or text past the end", VdCr::kParamInteger,
         [](VdCrParam& p) {
             list3(p, VdCr::kIntegerListOrText);
             // With this subtype an index outside the list means that the string value holds the
             // text, so 5 leads to "свой".
             p.setValueInteger(5);
             p.setValueString(L"свой");
         },
         L"свой"},
        {"free text", VdCr::kParamInteger,
         [](VdCrParam& p) {
             list3(p, VdCr::kIntegerText);
             // Index 0 would name "Left" in a list. The expected "текст" shows that the free text
             // subtype takes the string even when the index is valid.
             p.setValueInteger(0);
             p.setValueString(L"текст");
         },
         L"текст"},
        {"unknown integer subtype", VdCr::kParamInteger,
         [](VdCrParam& p) {
             p.setIntegerType(static_cast<VdCr::ParamIntegerType>(7));
             p.setValueString(L"x");
         },
         L""},
        {"string", VdCr::kParamString, [](VdCrParam& p) { p.setValueString(L"Строка"); }, L"Строка"},
        {"no type", VdCr::kParamNone, [](VdCrParam& p) { p.setValueString(L"x"); }, L""},
        {"type outside 0 to 3", static_cast<VdCr::ParamType>(4), [](VdCrParam& p) { p.setValueString(L"x"); },
         L""},
    };
    for (const PromptCase& c : cases)
        EXPECT_STREQ(declared(c.type, c.setup).valueToPrompt(), c.expected) << c.name;
}

// What a text read into a fresh declaration answers and leaves.
struct ReadCase
{
    const char* name;
    VdCr::ParamType type;
    Prepare setup;
    const wchar_t* text;
    // 1 when the text is taken, 0 when it is refused.
    int result;
    // Runs on the same declaration after the read, for refused texts too, so a row proves both the
    // answer and the values left behind.
    std::function<void(const VdCrParam&)> check;
};

TEST(VdCrParam, PromptToValueByTypeAndSubtype)
{
    const auto boolean = [](int expected) {
        return [expected](const VdCrParam& p) { EXPECT_EQ(p.valueBoolean(), expected); };
    };
    // The text is captured as a pointer. That holds because the rows pass string literals, which
    // outlive the checks.
    const auto integer = [](int expected, const wchar_t* text) {
        return [expected, text](const VdCrParam& p) {
            EXPECT_EQ(p.valueInteger(), expected);
            EXPECT_STREQ(p.valueString(), text);
        };
    };
    // Compared with a tolerance because results such as 3.5 / 100 have no exact binary form.
    const auto number = [](double expected) {
        return [expected](const VdCrParam& p) { EXPECT_NEAR(p.valueDouble(), expected, 1e-12); };
    };
    // A callable that does nothing, not an empty std::function: declared() calls the setup
    // unconditionally, and calling an empty one throws.
    const Prepare none = [](VdCrParam&) {};
    // Booleans start at 5, integers at 9 with the text "old" and doubles at -1: a refused text
    // leaves them so.
    const Prepare startBoolean = [](VdCrParam& p) { p.setValueBoolean(5); };
    // 9 is no index of the three texts and "old" is none of them, so a match cannot produce the
    // starting state by accident.
    const Prepare startList = [](VdCrParam& p) {
        list3(p, VdCr::kIntegerList);
        p.setValueInteger(9);
        p.setValueString(L"old");
    };
    const Prepare startListOrText = [](VdCrParam& p) {
        list3(p, VdCr::kIntegerListOrText);
        p.setValueInteger(9);
        p.setValueString(L"old");
    };
    // No subtype is set, so the default one applies, which reads the text as a number. The start
    // value 9 lies inside the positive range; the text "0" does not and is refused.
    const Prepare startPositive = [](VdCrParam& p) {
        p.setRangeType(VdCr::kRangePositive);
        p.setValueInteger(9);
        p.setValueString(L"old");
    };
    const auto startGrade = [](VdCr::ParamDoubleType subtype, VdCr::ParamRangeType range) {
        return [subtype, range](VdCrParam& p) {
            p.setDoubleType(subtype);
            // Set before the range, so that -1 is stored whatever range the row asks for; a
            // positive range set first would make the setter ignore it.
            p.setValueDouble(-1.0);
            p.setRangeType(range);
        };
    };
    // The grade rows cover three notations: "3.5%" is divided by 100 and gives 0.035, "1:40" is 1
    // / 40 = 0.025, and a bare "12" counts as per mille, 0.012. The range is checked against the
    // converted value, so "2%" fails a negative range and -1 stays.
    const ReadCase cases[] = {
        {"boolean true text, any case", VdCr::kParamBoolean, startBoolean, L"дА", 1, boolean(1)},
        {"boolean false text", VdCr::kParamBoolean, startBoolean, L"НЕТ", 1, boolean(0)},
        {"boolean digit 1", VdCr::kParamBoolean, startBoolean, L"1", 1, boolean(1)},
        {"boolean digit 0", VdCr::kParamBoolean, startBoolean, L"0", 1, boolean(0)},
        {"boolean digit 2", VdCr::kParamBoolean, startBoolean, L"2", 0, boolean(5)},
        {"boolean other text", VdCr::kParamBoolean, startBoolean, L"yes", 0, boolean(5)},
        {"boolean own texts", VdCr::kParamBoolean,
         [](VdCrParam& p) {
             p.setTrueFalseStrings(L"Вкл", L"Выкл");
             p.setValueBoolean(5);
         },
         L"выкл", 1, boolean(0)},
        {"list match, any case", VdCr::kParamInteger, startList, L"правый", 1, integer(1, L"old")},
        {"list without a match", VdCr::kParamInteger, startList, L"up", 0, integer(9, L"old")},
        {"empty list", VdCr::kParamInteger,
         [](VdCrParam& p) {
             p.setIntegerType(VdCr::kIntegerList);
             p.setValueInteger(9);
         },
         L"Left", 0, integer(9, L"")},
        {"list or text match", VdCr::kParamInteger, startListOrText, L"BOTH", 1, integer(2, L"old")},
        {"list or text without a match", VdCr::kParamInteger, startListOrText, L"up", 1, integer(-1, L"up")},
        {"free text", VdCr::kParamInteger,
         [](VdCrParam& p) {
             list3(p, VdCr::kIntegerText);
             // Starts at a valid index so that the change to -1 shows. "Left" is also a list text,
             // yet free text stores it as the string and drops the index.
             p.setValueInteger(1);
         },
         L"Left", 1, integer(-1, L"Left")},
        {"plain integer", VdCr::kParamInteger, startPositive, L"+15", 1, integer(15, L"old")},
        {"plain integer outside the range", VdCr::kParamInteger, startPositive, L"0", 0, integer(9, L"old")},
        {"plain integer not a number", VdCr::kParamInteger, startPositive, L"--5", 0, integer(9, L"old")},
        {"plain integer empty text", VdCr::kParamInteger, startPositive, L"", 0, integer(9, L"old")},
        {"unknown integer subtype", VdCr::kParamInteger,
         [](VdCrParam& p) {
             p.setIntegerType(static_cast<VdCr::ParamIntegerType>(4));
             p.setValueInteger(9);
         },
         L"1", 0, integer(9, L"")},
        {"string", VdCr::kParamString, none, L"Насыпь", 1,
         [](const VdCrParam& p) { EXPECT_STREQ(p.valueString(), L"Насыпь"); }},
        {"grade per cent", VdCr::kParamDouble, startGrade(VdCr::kDoubleGrade, VdCr::kRangeAny), L"3.5%", 1,
         number(0.035)},
        {"grade 2 per cent", VdCr::kParamDouble, startGrade(VdCr::kDoubleGrade, VdCr::kRangeAny), L"2%", 1,
         number(0.02)},
        {"grade rise ratio", VdCr::kParamDouble, startGrade(VdCr::kDoubleGrade, VdCr::kRangeAny), L"1:40", 1,
         number(0.025)},
        {"grade rise ratio 1:20", VdCr::kParamDouble, startGrade(VdCr::kDoubleGrade, VdCr::kRangeAny), L"1:20", 1,
         number(0.05)},
        {"grade per mille", VdCr::kParamDouble, startGrade(VdCr::kDoubleGrade, VdCr::kRangeAny), L"12", 1,
         number(0.012)},
        {"slope per mille", VdCr::kParamDouble, startGrade(VdCr::kDoubleSlope, VdCr::kRangeAny), L"20", 1,
         number(0.02)},
        {"grade outside the range", VdCr::kParamDouble, startGrade(VdCr::kDoubleGrade, VdCr::kRangeNegative),
         L"2%", 0, number(-1.0)},
        {"grade not a number", VdCr::kParamDouble, startGrade(VdCr::kDoubleGrade, VdCr::kRangeAny), L"abc%", 0,
         number(-1.0)},
        {"unknown double subtype", VdCr::kParamDouble,
         startGrade(static_cast<VdCr::ParamDoubleType>(7), VdCr::kRangeAny), L"1", 0, number(-1.0)},
        {"no type", VdCr::kParamNone, none, L"1", 0,
         [](const VdCrParam& p) { EXPECT_STREQ(p.valueString(), L""); }},
    };
    for (const ReadCase& c : cases)
    {
        // The check functions add no message of their own; the trace puts the row's name on any
        // failure inside them.
        SCOPED_TRACE(c.name);
        VdCrParam param = declared(c.type, c.setup);
        EXPECT_EQ(param.promptToValue(c.text), c.result);
        c.check(param);
    }
}

TEST(VdCrParam, SettersKeepTheRangeAndTheOrderNonNegative)
{
    VdCrParam number(VdCr::kParamDouble);
    number.setDoubleType(VdCr::kDoubleDistance);
    number.setRangeType(VdCr::kRangePositive);
    number.setValueDouble(2.5);
    // Zero does not count as positive. This call and the next are ignored without an error, so 2.5
    // remains.
    number.setValueDouble(0.0);
    number.setValueDouble(-1.0);
    EXPECT_EQ(number.valueDouble(), 2.5);
    // A range type outside 0 to 5 accepts everything.
    number.setRangeType(static_cast<VdCr::ParamRangeType>(9));
    number.setValueDouble(-1.0);
    EXPECT_EQ(number.valueDouble(), -1.0);

    VdCrParam plain(VdCr::kParamInteger);
    plain.setRangeType(VdCr::kRangePositive);
    plain.setValueInteger(4);
    plain.setValueInteger(0);
    EXPECT_EQ(plain.valueInteger(), 4);
    VdCrParam listed(VdCr::kParamInteger);
    // For a list the integer is an index, and the range type does not restrict it: -7 is stored,
    // while the plain integer above refuses 0.
    listed.setIntegerType(VdCr::kIntegerList);
    listed.setRangeType(VdCr::kRangePositive);
    listed.setValueInteger(-7);
    EXPECT_EQ(listed.valueInteger(), -7);

    // The sign is dropped, not clamped to zero: -3 becomes 3.
    plain.setOrder(-3);
    EXPECT_EQ(plain.order(), 3);
    plain.setEditable(0);
    EXPECT_EQ(plain.isReadOnly(), 1);
    // Any non-zero value tried here makes the declaration editable, and isReadOnly answers 0 or 1,
    // not the number passed in.
    plain.setEditable(5);
    EXPECT_EQ(plain.isReadOnly(), 0);
    EXPECT_EQ(VdCrParam().isReadOnly(), 1);
    EXPECT_EQ(VdCrParam().type(), VdCr::kParamNone);

    listed.setTrueFalseStrings(L"Да!", L"Нет!");
    // Asserted, not expected, because the two lines below read the entries 0 and 1.
    ASSERT_EQ(listed.numListValues(), 2);
    EXPECT_STREQ(listed.listValueAt(0), L"Да!");
    EXPECT_STREQ(listed.listValueAt(1), L"Нет!");
}

TEST(VdCrParam, ValueRecordCopiesAndReplacesWithoutChecks)
{
    VdCrParam param(VdCr::kParamDouble);
    param.setKey(L"width");
    // With this range setValueDouble would refuse -4.0, so finding it afterwards shows that
    // setParamValue bypasses the setters' check.
    param.setRangeType(VdCr::kRangePositive);
    VdRsParamValue value;
    value.setKey(L"other");
    value.setRedifined(1);
    value.setValueDouble(-4.0);
    value.setValueBoolean(1);
    value.setValueInteger(3);
    value.setValueString(L"s");
    EXPECT_EQ(param.setParamValue(value), 1);
    // Taken as it stands, the range notwithstanding, the key included.
    EXPECT_TRUE(param.paramValue() == value);
    EXPECT_STREQ(param.key(), L"other");
    EXPECT_EQ(param.isRedifined(), 1);
    EXPECT_EQ(param.paramValue().ownerDbObject(), nullptr);

    // The copy must carry the declaration's own range type as well as the value record.
    const VdCrParam copy(param);
    EXPECT_TRUE(copy.paramValue() == value);
    EXPECT_EQ(copy.getRangeType(), VdCr::kRangePositive);
}

// Adds nothing to the fixture. A separate name is needed because GoogleTest does not allow TEST
// and TEST_F to share one suite name.
class VdCrParamDrawingTest : public CorridorDrawingTest
{
};

TEST_F(VdCrParamDrawingTest, DoublesWithoutSettingsShowDotAndReadNothing)
{
    VdCrParam plain(VdCr::kParamDouble);
    plain.setValueDouble(1.5);
    EXPECT_STREQ(plain.valueToPrompt(), L".");
    EXPECT_EQ(plain.promptToValue(L"2.5"), 0);
    EXPECT_EQ(plain.valueDouble(), 1.5);
    // Plain integers depend on the settings too: without them 42 shows as the same dot as a
    // double.
    VdCrParam integer(VdCr::kParamInteger);
    integer.setValueInteger(42);
    EXPECT_STREQ(integer.valueToPrompt(), L".");
}

TEST_F(VdCrParamDrawingTest, DoublesRoundTripThroughTheSettingsFormats)
{
    // Must come before the first conversion; without settings the texts would be dots and nothing
    // could be read back.
    addSettings();
    VdCrParam integer(VdCr::kParamInteger);
    integer.setValueInteger(-42);
    EXPECT_STREQ(integer.valueToPrompt(), L"-42");
    for (const VdCr::ParamDoubleType subtype :
         {VdCr::kDoublePlain, VdCr::kDoubleDistance, VdCr::kDoubleElevation, VdCr::kDoubleGrade})
    {
        VdCrParam written(VdCr::kParamDouble);
        written.setDoubleType(subtype);
        written.setValueDouble(0.25);
        const CString text = written.valueToPrompt();
        EXPECT_FALSE(text.IsEmpty()) << subtype;
        // A fresh declaration with the same subtype, so the value found can only have come from
        // the text.
        VdCrParam read(VdCr::kParamDouble);
        read.setDoubleType(subtype);
        EXPECT_EQ(read.promptToValue(text), 1) << subtype << " " << std::wstring(text.GetString()).size();
        // The text itself is not fixed here, only that 0.25 survives the rounding of each
        // subtype's format.
        EXPECT_NEAR(read.valueDouble(), 0.25, 1e-9) << subtype;
    }
}

TEST_F(VdCrParamDrawingTest, AFormatStringTakesThePlaceOfTheSettings)
{
    // No settings in the drawing: the declaration's own format still shows the value.
    VdCrParam param(VdCr::kParamDouble);
    // P3 gives three decimals, and the value is rounded, not cut: 1.23456 shows as 1.235, where
    // cutting would give 1.234.
    param.setFormatString(L"<[Value(P3)]>");
    param.setValueDouble(1.23456);
    EXPECT_STREQ(param.valueToPrompt(), L"1.235");
}
} // namespace
} // namespace vdCrParamTest
