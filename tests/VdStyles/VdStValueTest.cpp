// What every value kind shares: the format-string parser, the codes of every enumeration, token
// replacement in text, the base texts and the typed casts.

#include "VdStValueDouble.h"
#include "VdStValueInteger.h"
#include "VdStValueString.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vdStValueTest
{
namespace
{
// Opens the protected parser and code readers of the value base to the tests.
class CodeProbe : public VdStValueDouble
{
public:
    using VdStValue::analyzeFormatString;
    using VdStValue::enumValueToString;
    using VdStValue::getEnumValue;
};

// A measured kind of any value type, as the kinds above the number kind answer.
class TypedValue : public VdStValueDouble
{
public:
    // Only the reported type varies; everything else is inherited from the number kind. This lets
    // the cast test below try each measured type without building the real classes.
    explicit TypedValue(VdSt::ValueType type) : m_type(type) {}
    VdSt::ValueType valueType() const override { return m_type; }

private:
    VdSt::ValueType m_type;
};

// CStringArray has no equality operator, so the codes are copied into a vector that EXPECT_EQ can
// compare whole, order included.
std::vector<CString> toVector(const CStringArray& codes)
{
    std::vector<CString> result;
    for (INT_PTR i = 0; i < codes.GetSize(); ++i)
        result.push_back(codes.GetAt(i));
    return result;
}

TEST(VdStValue, TheParserTakesOneWellFormedTokenWithBlanksAround)
{
    struct Row
    {
        const wchar_t* format;
        const wchar_t* name;
        std::vector<CString> codes;
    };
    // Blanks around the name and each code are dropped, but blanks within the name stay. The
    // parser only splits: it returns codes such as "P2(x" or an empty one without judging whether
    // they mean anything.
    const Row accepted[] = {
        {L"  <[ Длина ( Uds_m | P2 ) ]>  ", L"Длина", {L"Uds_m", L"P2"}},
        {L"<[Длина(Uds_m|P2|Rn|Sn|Ap|Ey|Of)]>",
         L"Длина",
         {L"Uds_m", L"P2", L"Rn", L"Sn", L"Ap", L"Ey", L"Of"}},
        {L"<[Отметка]>", L"Отметка", {}},
        {L"<[(P2)]>", L"", {L"P2"}},
        {L"<[]>", L"", {}},
        {L"<[a(P2||Rn)]>", L"a", {L"P2", L"", L"Rn"}}, // an empty code in the middle
        {L"<[a(P2(x)]>", L"a", {L"P2(x"}},             // a second "(" stays inside its code
        {L"<[Имя со пробелом (Sn)]>", L"Имя со пробелом", {L"Sn"}},
    };
    for (const Row& row : accepted)
    {
        SCOPED_TRACE(testing::Message() << row.format);
        // The old text must be overwritten even when the token has no name, where the result is an
        // empty string rather than "old".
        CString name = L"old";
        CStringArray codes;
        codes.Add(L"kept");
        ASSERT_EQ(CodeProbe::analyzeFormatString(row.format, name, codes), 1);
        EXPECT_STREQ(name, row.name);
        std::vector<CString> expected{L"kept"}; // codes already in the array stay in front
        expected.insert(expected.end(), row.codes.begin(), row.codes.end());
        EXPECT_EQ(toVector(codes), expected);

        // The name-only reader has to accept the same formats and find the same name as the full
        // parser.
        CString onlyName = L"old";
        EXPECT_EQ(VdStValue::getNameValue(row.format, onlyName), 1);
        EXPECT_STREQ(onlyName, row.name);
    }

    const wchar_t* refused[] = {
        L"<[a(P2|Rn)]> x", // something after the token
        L"<[a]>]>",        // a second "]>"
        L"<[a]> <[b]>",
        L"<[a(P2) x]>", // text between ")" and "]>"
        L"<[a()]>",     // empty parentheses
        L"<[a(  )]>",
        L"<[a(P2]>", // no ")"
        L"<[a)]>",   // ")" without "("
        L"<[a|b]>",  // "|" without "("
        L"<[a<[b]>", // a nested token
        L"x<[a]>",   // not beginning with "<["
        L"a]>",
        L"<[a",
        L"",
        L"   ",
    };
    for (const wchar_t* format : refused)
    {
        SCOPED_TRACE(testing::Message() << format);
        // Both outputs start with known contents, because a refused format must leave the name and
        // the array exactly as the caller had them, with no codes half added.
        CString name = L"old";
        CStringArray codes;
        codes.Add(L"kept");
        EXPECT_EQ(CodeProbe::analyzeFormatString(format, name, codes), 0);
        EXPECT_STREQ(name, L"old");
        EXPECT_EQ(toVector(codes), std::vector<CString>{L"kept"});
        EXPECT_EQ(VdStValue::getNameValue(format, name), 0);
        EXPECT_STREQ(name, L"old");
    }
}

// Every value of an enumeration writes as a code that reads back as the same value.
template <class Enum> void expectCodesRoundTrip(std::initializer_list<int> values)
{
    // The values come as ints and are cast, so one template serves each enumeration, including
    // those with gaps in their numbering.
    for (int v : values)
    {
        const Enum value = static_cast<Enum>(v);
        const CString code = CodeProbe::enumValueToString(value);
        SCOPED_TRACE(testing::Message() << static_cast<const wchar_t*>(code));
        // No list contains -1, so a reader that reported success without storing a value would
        // fail the comparison below.
        Enum read = static_cast<Enum>(-1);
        EXPECT_EQ(CodeProbe::getEnumValue(code, read), 1);
        EXPECT_EQ(read, value);
    }
}

TEST(VdStValue, EveryEnumerationValueWritesACodeThatReadsBack)
{
    expectCodesRoundTrip<VdSt::DistanceUnitType>({0, 1, 2, 3, 4, 5, 6, 7, 8});
    expectCodesRoundTrip<VdSt::AreaUtitType>({0, 1, 2, 3, 4, 5, 6});
    expectCodesRoundTrip<VdSt::VolumeUnitType>({0, 1, 2, 3});
    expectCodesRoundTrip<VdSt::AngleUnitType>({0, 1, 2});
    expectCodesRoundTrip<VdSt::StationFormatType>({0, 1, 2});
    expectCodesRoundTrip<VdSt::AngleFormatType>({0, 1, 2, 3, 4, 5});
    expectCodesRoundTrip<VdSt::GradeFormatType>({0, 1, 2, 3, 4, 5, 6});
    expectCodesRoundTrip<VdSt::DirectionMeasurementType>({0, 1});
    expectCodesRoundTrip<VdSt::PrecisionType>({0, 1, 2, 3, 4, 5, 6, 7, 8});
    expectCodesRoundTrip<VdSt::RoundingType>({0, 1, 2, 3});
    expectCodesRoundTrip<VdSt::SignType>({0, 1, 2, 3, 4, 5});
    expectCodesRoundTrip<VdSt::DecimalCharacterType>({0, 1});
    expectCodesRoundTrip<VdSt::DropDecimalType>({0, 1});
    // The numbering has gaps between 3 and 10 and between 15 and 20, so a plain loop over a range
    // would hit numbers that have no code of their own.
    expectCodesRoundTrip<VdSt::OutputType>({0, 1, 2, 3, 10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24});
    expectCodesRoundTrip<VdSt::CapitalizationType>({0, 1, 2, 3});
    expectCodesRoundTrip<VdSt::StationDelimiterCharacterType>({0, 1, 2, 3, 4});
    expectCodesRoundTrip<VdSt::StationDelimiterDigitType>({0, 1, 2, 3, 4});
    expectCodesRoundTrip<VdSt::StationDropPlusType>({0, 1});
    // The width is a number written after its letter, not one of a fixed set, so samples stand in
    // for the full range. A negative width survives as a code here; it is the station's setter
    // that turns -5 into no width.
    expectCodesRoundTrip<VdSt::StationMinimalWidthType>({0, 1, 12, 64, -3});
}

TEST(VdStValue, CodesAreTheLetterAndTheExactText)
{
    EXPECT_STREQ(CodeProbe::enumValueToString(VdSt::kPrecision4), L"P4");
    EXPECT_STREQ(CodeProbe::enumValueToString(static_cast<VdSt::SignType>(9)), L"S"); // outside: the letter
    EXPECT_STREQ(CodeProbe::enumValueToString(static_cast<VdSt::OutputType>(5)), L"O");
    EXPECT_STREQ(CodeProbe::enumValueToString(static_cast<VdSt::StationMinimalWidthType>(12)), L"W12");
    EXPECT_STREQ(CodeProbe::enumValueToString(VdSt::kDelimiterDigit2), L"B2");
    EXPECT_STREQ(CodeProbe::enumValueToString(VdSt::kAreaHectare), L"Usq_hect");
    // The second letter is the Cyrillic "с", written as an escape because it looks the same as the
    // Latin one. Typing the Latin letter here would break the match.
    EXPECT_STREQ(CodeProbe::enumValueToString(VdSt::kOutputDecimalCharacter), L"O\u0441_d");
    EXPECT_STREQ(CodeProbe::enumValueToString(VdSt::kRoundingEven), L"Rs");

    // The variable is shared by all the refused codes and starts at a valid value, so each pass
    // also proves that the one before left it alone.
    VdSt::PrecisionType precision = VdSt::kPrecision2;
    for (const wchar_t* bad : {L"p2", L"P9", L"P", L"P 2", L"P2 ", L"xP2", L"PP2", L""})
    {
        SCOPED_TRACE(testing::Message() << "'" << bad << "'");
        EXPECT_EQ(CodeProbe::getEnumValue(bad, precision), 0);
        EXPECT_EQ(precision, VdSt::kPrecision2);
    }
    VdSt::OutputType output = VdSt::kOutputFull;
    EXPECT_EQ(CodeProbe::getEnumValue(L"Oc_d", output), 0); // a Latin c is no code
    EXPECT_EQ(CodeProbe::getEnumValue(L"O\u0441_d", output), 1);
    EXPECT_EQ(output, VdSt::kOutputDecimalCharacter);
    VdSt::DistanceUnitType unit = VdSt::kDistanceMeter;
    // Matching is case sensitive, and a refusal keeps the metre set above; only the exact "Uds_km"
    // below changes it.
    EXPECT_EQ(CodeProbe::getEnumValue(L"Uds_M", unit), 0);
    EXPECT_EQ(CodeProbe::getEnumValue(L"Usq_m", unit), 0); // an area unit is no length unit
    EXPECT_EQ(CodeProbe::getEnumValue(L"Uds_km", unit), 1);
    EXPECT_EQ(unit, VdSt::kDistanceKilometer);
    // The values 0 to 4 of this enumeration round-trip above, yet B0 is refused and B5 accepted:
    // the digit in a code is not the enumeration's number.
    VdSt::StationDelimiterDigitType digit = VdSt::kDelimiterDigit2;
    EXPECT_EQ(CodeProbe::getEnumValue(L"B0", digit), 0);
    EXPECT_EQ(CodeProbe::getEnumValue(L"B6", digit), 0);
    EXPECT_EQ(CodeProbe::getEnumValue(L"B5", digit), 1);
    EXPECT_EQ(digit, VdSt::kDelimiterDigit5);
}

TEST(VdStValue, TheMinimalWidthReadsAnIntegerUpToItsBound)
{
    struct Row
    {
        const wchar_t* code;
        int accepted;
        int width;
    };
    // Text after the letter is read as a leading integer, so junk after the digits is ignored and
    // no digits give 0. The bound is checked on the number read: 64 passes and 65 does not.
    // Numbers too large for an int are refused in both directions rather than wrapped.
    const Row rows[] = {
        {L"W", 1, 0},  // no digits read as 0
        {L"Wx", 1, 0}, // nor does a letter
        {L"W12", 1, 12},
        {L"W 7", 1, 7}, // blanks before the number
        {L"W+8", 1, 8},
        {L"W10abc", 1, 10}, // the number ends at the first non-digit
        {L"W64", 1, 64},
        {L"W65", 0, 5}, // wider than any station text needs
        {L"W1000000", 0, 5},
        {L"W99999999999", 0, 5}, // beyond the int range
        {L"W-99999999999", 0, 5},
        {L"w3", 0, 5},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << row.code);
        // No accepted row expects 5, so finding 5 afterwards means the reader did not write to it.
        VdSt::StationMinimalWidthType width = static_cast<VdSt::StationMinimalWidthType>(5);
        EXPECT_EQ(CodeProbe::getEnumValue(row.code, width), row.accepted);
        EXPECT_EQ(static_cast<int>(width), row.width);
    }
}

TEST(VdStValue, InsertValueReplacesTheTokenOfItsOwnName)
{
    struct Row
    {
        const wchar_t* name;
        const wchar_t* text;
        int replaced;
        const wchar_t* result;
    };
    // After the name only blanks, "(" or the closing "]>" may follow, which keeps "Длина" from
    // taking "<[Длина2]>". A token that fails this is passed over and the search goes on, as with
    // "ДлинаПлан". The codes inside are not checked: "(Текст)" holds no valid code and is still
    // replaced.
    const Row rows[] = {
        {L"Длина", L"L=<[Длина(P2)]> м", 1, L"L=12.50 м"},
        {L"Длина", L"<[Длина]> и <[Длина]>", 1, L"12.50 и 12.50"}, // every copy of the token
        {L"Длина", L"<[Длина (Текст)]>", 1, L"12.50"},             // blanks, then "("
        {L"Длина", L"<[Длина  ]>", 1, L"12.50"},
        {L"Длина", L"<[Длина(P2)]><[Длина(P3)]>", 1, L"12.50<[Длина(P3)]>"}, // only the first token's text
        {L"Длина", L"<[Длина2]>", 0, L"<[Длина2]>"}, // another name that begins with this one
        {L"Длина", L"<[ДлинаПлан(P2)]> <[Длина(P1)]>", 1, L"<[ДлинаПлан(P2)]> 12.50"},
        {L"Длина", L"Длина без токена", 0, L"Длина без токена"},
        {L"Длина", L"<[Длина(P2)", 0, L"<[Длина(P2)"}, // not closed
        {L"Длина", L"", 0, L""},
        {L"", L"<[(P2)]> <[Длина]>", 1, L"12.50 <[Длина]>"}, // an empty name takes an unnamed token
        {L"", L"<[Длина]>", 0, L"<[Длина]>"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(testing::Message() << "'" << row.name << "' in '" << row.text << "'");
        VdStValueDouble value;
        value.setName(row.name);
        // The text is edited in place, so each row works on its own copy.
        CString text = row.text;
        // The result says whether anything was replaced, not how often: the row with two equal
        // tokens also expects 1. The given text goes in as it is, so a token asking for P1 still
        // receives "12.50".
        EXPECT_EQ(value.insertValue(text, CString(L"12.50")), row.replaced);
        EXPECT_STREQ(text, row.result);
    }

    // The variant form prints the variant first.
    VdStValueDouble length(L"<[Длина(P1)]>");
    // The value's own format does the printing here: 12.345 with P1 becomes "12.3" before it takes
    // the token's place.
    CString text = L"L=<[Длина(P1)]>";
    EXPECT_EQ(length.insertValue(text, COleVariant(12.345)), 1);
    EXPECT_STREQ(text, L"L=12.3");
    VdStValueInteger count(L"<[Число]>");
    text = L"N=<[Число]>";
    // A variant that cannot be converted still counts as a replacement, so the caller gets 1 and
    // the error text lands in the result.
    EXPECT_EQ(count.insertValue(text, COleVariant(L"много")), 1);
    EXPECT_STREQ(text, L"N=**ERROR**");
}

TEST(VdStValue, BaseTextsOfSortsAKindDoesNotShow)
{
    VdStValueInteger integer;
    VdStValueString string;
    VdStValueDouble number;
    // The number kind is left out because it does print reals, so 0.5 would not give the error
    // text.
    const VdStValue* kinds[] = {&integer, &string};
    for (const VdStValue* kind : kinds)
    {
        // The undefined real -1e20 prints as "." even in kinds that show no reals; any ordinary
        // real such as 0.5 gives the error text.
        EXPECT_STREQ(kind->valueString(-1e20), L".");
        EXPECT_STREQ(kind->valueString(0.5), L"**ERROR**");
    }
    EXPECT_STREQ(integer.valueString(CString(L"a")), L"**ERROR**");
    EXPECT_STREQ(string.valueString(5), L"**ERROR**");
    // A number does not accept a plain int or a string as a substitute for a real, even where the
    // value would convert.
    EXPECT_STREQ(number.valueString(5), L"**ERROR**");
    EXPECT_STREQ(number.valueString(CString(L"5")), L"**ERROR**");
}

TEST(VdStValue, TypedCastsFollowTheValueType)
{
    VdStValueInteger integer;
    VdStValueString string;
    EXPECT_EQ(integer.asInteger(), &integer);
    EXPECT_EQ(integer.asString(), nullptr);
    EXPECT_EQ(integer.asDouble(), nullptr);
    EXPECT_EQ(string.asString(), &string);
    EXPECT_EQ(string.asInteger(), nullptr);
    EXPECT_EQ(string.asDouble(), nullptr);
    // A const reference selects the const overload of the cast, which must give the same object as
    // the non-const one.
    const VdStValue& constString = string;
    EXPECT_EQ(constString.asString(), &string);

    // Every measured kind, stations and paper values included, is a number.
    for (int type = VdSt::kValueDouble; type <= VdSt::kValuePaper; ++type)
    {
        SCOPED_TRACE(testing::Message() << "value type " << type);
        TypedValue value(static_cast<VdSt::ValueType>(type));
        // Going through the const base shows that the cast follows the virtual valueType() rather
        // than the static type of the variable.
        const VdStValue& base = value;
        EXPECT_EQ(base.asDouble(), &value);
        EXPECT_EQ(base.asInteger(), nullptr);
        EXPECT_EQ(base.asString(), nullptr);
    }
}

TEST(VdStValue, ClonesAndCopiesKeepTheKindTheNameAndEveryOption)
{
    // All six options are spelled out and differ from the defaults a paper value starts with, so a
    // copy that dropped one of them would probably write a different format string.
    VdStValueDouble number(L"<[Площадь(P4|Ru|Sb|Ac|Ey|Or_d)]>");
    VdStValueInteger integer(L"<[Номер(Sa)]>");
    VdStValueString string(L"<[Текст(Ct)]>");
    const VdStValue* originals[] = {&number, &integer, &string};
    for (const VdStValue* original : originals)
    {
        SCOPED_TRACE(testing::Message() << static_cast<const wchar_t*>(original->formatString()));
        // The clone is a new object that the caller owns, hence the unique_ptr. Comparing the type
        // as well as the format guards against a copy cut down to its base kind.
        std::unique_ptr<VdStValue> copy(original->clone());
        EXPECT_EQ(copy->valueType(), original->valueType());
        EXPECT_STREQ(copy->formatString(), original->formatString());
    }
    // Assignment is tried on an object that already holds default options, so each of them must be
    // replaced and not merely filled in.
    VdStValueDouble assigned;
    assigned = number;
    EXPECT_STREQ(assigned.formatString(), L"<[Площадь(P4|Ru|Sb|Ac|Ey|Or_d)]>");
    const VdStValueDouble copied(number);
    EXPECT_STREQ(copied.formatString(), number.formatString());
}
} // namespace
} // namespace vdStValueTest
