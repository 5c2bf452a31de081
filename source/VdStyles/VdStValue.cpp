/*
 * Reads and writes the format strings of the value kinds, finds their tokens in label text and
 * supplies the answers a kind inherits. An incoming string is cut by analyzeFormatString into a
 * name and codes, which a kind then reads one by one with getEnumValue; outgoing codes come from
 * enumValueToString and are joined by makeFormatString. Reading and writing share the same
 * constant tables, so a code written for a listed value is also accepted. A call that fails
 * returns 0 or false and leaves the caller's variables as they were.
 */
#include "VdStValue.h"

#include "VdStConstants.h"
#include "VdStValueDouble.h"
#include "VdStValueInteger.h"
#include "VdStValueString.h"

#include <climits>
#include <cwctype>
#include <iterator>

namespace vdStValue
{
constexpr double kUndefinedDouble = -1e20;

// One value of an enumeration with the text that follows its letter.
struct EnumText
{
    int value;
    const wchar_t* text;
};

// Each entry carries its number, so the order in a table does not matter and gaps are allowed. The
// texts end up in stored format strings: changing one makes strings already written with it
// unreadable.
constexpr EnumText kDistanceUnits[] = {{0, L"ds_mm"}, {1, L"ds_cm"}, {2, L"ds_dm"},
                                       {3, L"ds_m"},  {4, L"ds_km"}, {5, L"ds_in"},
                                       {6, L"ds_ft"}, {7, L"ds_yd"}, {8, L"ds_mile"}};
constexpr EnumText kAreaUnits[] = {{0, L"sq_m"},  {1, L"sq_acre"}, {2, L"sq_hect"}, {3, L"sq_km"},
                                   {4, L"sq_ft"}, {5, L"sq_yd"},   {6, L"sq_mile"}};
constexpr EnumText kVolumeUnits[] = {{0, L"cb_m"}, {1, L"cb_in"}, {2, L"cb_ft"}, {3, L"cb_yd"}};
constexpr EnumText kAngleUnits[] = {{0, L"an_deg"}, {1, L"an_rad"}, {2, L"an_grad"}};
constexpr EnumText kStationFormats[] = {{0, L"st_s"}, {1, L"st_d"}, {2, L"st_i"}};
constexpr EnumText kAngleFormats[] = {{0, L"an_d"},     {1, L"an_dms_d"}, {2, L"an_dms_s"},
                                      {3, L"an_dms_p"}, {4, L"an_dms_h"}, {5, L"an_dms_a"}};
constexpr EnumText kGradeFormats[] = {{0, L"gr_d"},    {1, L"gr_pc"},   {2, L"gr_pc_s"}, {3, L"gr_pm"},
                                      {4, L"gr_pm_s"}, {5, L"gr_rise"}, {6, L"gr_run"}};
constexpr EnumText kMeasurements[] = {{0, L"ms_a"}, {1, L"ms_b"}};
// Matched as text, not as a number: "P2" is taken, while "P02" and "P9" are refused.
constexpr EnumText kPrecisions[] = {{0, L"0"}, {1, L"1"}, {2, L"2"}, {3, L"3"}, {4, L"4"},
                                    {5, L"5"}, {6, L"6"}, {7, L"7"}, {8, L"8"}};
// Short texts such as "n" and "u" stand in several tables from here on; only the code letter in
// front tells them apart.
constexpr EnumText kRoundings[] = {{0, L"n"}, {1, L"u"}, {2, L"t"}, {3, L"s"}};
constexpr EnumText kSigns[] = {{0, L"n"}, {1, L"b"}, {2, L"a"}, {3, L"d"}, {4, L"s_b"}, {5, L"s_a"}};
constexpr EnumText kDecimalCharacters[] = {{0, L"p"}, {1, L"c"}};
constexpr EnumText kDropDecimals[] = {{0, L"n"}, {1, L"y"}};
// "с_d" and "с_s" begin with the Cyrillic small letter es.
constexpr EnumText kOutputs[] = {{0, L"f"},    {1, L"l_d"},   {2, L"r_d"},  {3, L"\u0441_d"},
                                 {10, L"l_s"}, {11, L"l_sl"}, {12, L"r_s"}, {13, L"\u0441_s"},
                                 {14, L"x_s"}, {15, L"n_s"},  {20, L"a_d"}, {21, L"a_m"},
                                 {22, L"a_s"}, {23, L"d_t"},  {24, L"d_v"}};
constexpr EnumText kCapitalizations[] = {{0, L"p"}, {1, L"u"}, {2, L"l"}, {3, L"t"}};
constexpr EnumText kDelimiterCharacters[] = {{0, L"p"}, {1, L"m"}, {2, L"a"}, {3, L"u"}, {4, L"n"}};
constexpr EnumText kDelimiterDigits[] = {{0, L"1"}, {1, L"2"}, {2, L"3"}, {3, L"4"}, {4, L"5"}};
constexpr EnumText kDropPluses[] = {{0, L"n"}, {1, L"y"}};

// Scans the table for the number. A value without an entry gives the bare letter, which readCode
// refuses because no table holds an empty text.
template <size_t N> CString codeText(const CString& letter, const EnumText (&table)[N], int value)
{
    for (const EnumText& entry : table)
        if (entry.value == value)
            return letter + entry.text;
    return letter;
}

template <class Enum, size_t N>
int readCode(const CString& code, const CString& letter, const EnumText (&table)[N], Enum& value)
{
    // The letter must stand at the very front; finding it further on does not count.
    if (code.Find(letter) != 0)
        return 0;
    const CString rest = code.Mid(letter.GetLength());
    for (const EnumText& entry : table)
    {
        // The whole remainder must match, so a text that merely begins like an entry is refused:
        // "ds_mm" is not read as "ds_m" with something behind it.
        if (rest == entry.text)
        {
            value = static_cast<Enum>(entry.value);
            return 1;
        }
    }
    return 0;
}

// The decimal integer at the front of `text` as the C library reads it (blanks, a sign, digits
// up to the first non-digit; none gives 0); false when it lies outside [least, most].
bool readBoundedInteger(const CString& text, long long least, long long most, int& value)
{
    const std::wstring_view s = text.view();
    size_t i = 0;
    while (i < s.size() && std::iswspace(static_cast<wint_t>(s[i])))
        ++i;
    bool negative = false;
    // The sign is stepped over whether it is plus or minus; only a minus sets the flag.
    if (i < s.size() && (s[i] == L'+' || s[i] == L'-'))
        negative = s[i++] == L'-';
    long long magnitude = 0;
    for (; i < s.size() && s[i] >= L'0' && s[i] <= L'9'; ++i)
    {
        magnitude = magnitude * 10 + (s[i] - L'0');
        // Checked after each digit, so the long long cannot overflow however many digits follow.
        // The limit is one above INT_MAX because -2147483648 is a valid int; a positive 2147483648
        // passes here and is left to the range check below.
        if (magnitude > static_cast<long long>(INT_MAX) + 1) // beyond the int range
            return false;
    }
    const long long result = negative ? -magnitude : magnitude;
    if (result < least || result > most)
        return false;
    value = static_cast<int>(result);
    return true;
}

// Whether the text at `position` (just behind a value name) goes on with optional blanks and
// then "(" or "]>", so that the name found there is the whole name of a token.
bool endsTokenName(const CString& text, int position)
{
    const std::wstring_view s = text.view();
    size_t i = static_cast<size_t>(position);
    while (i < s.size() && (s[i] == L' ' || s[i] == L'\t'))
        ++i;
    // The position comes from a successful search, so it is at most the text's length and substr
    // does not throw; at the end of the text the rest is empty and matches neither mark.
    const std::wstring_view rest = s.substr(i);
    return rest.starts_with(g_strFormatBegin.view()) || rest.starts_with(g_strTokenEnd.view());
}
} // namespace vdStValue

VdStValue::~VdStValue() = default;

// The comparison is exact: a number only close to -1e20 gives the error text.
CString VdStValue::valueString(double value) const
{
    return value == vdStValue::kUndefinedDouble ? g_strNoValue : errorText();
}

CString VdStValue::valueString(int /*value*/) const
{
    return errorText();
}

CString VdStValue::valueString(const CString& /*value*/) const
{
    return errorText();
}

CString VdStValue::errorText()
{
    return L"**ERROR**";
}

bool VdStValue::variantToDouble(const VARIANT& variant, double& value)
{
    // The conversion goes into a separate variant, so the caller's is not altered. It has to be
    // initialised first, because VariantChangeType and VariantClear both look at its type.
    VARIANT converted;
    VariantInit(&converted);
    const bool done = VariantChangeType(&converted, &variant, 0, VT_R8) == S_OK && converted.vt == VT_R8;
    if (done)
        value = converted.dblVal;
    VariantClear(&converted);
    return done;
}

bool VdStValue::variantToInteger(const VARIANT& variant, int& value)
{
    VARIANT converted;
    VariantInit(&converted);
    // Asks for a 32-bit integer; a number outside that range makes the conversion fail, and
    // `value` keeps what it had.
    const bool done = VariantChangeType(&converted, &variant, 0, VT_I4) == S_OK && converted.vt == VT_I4;
    if (done)
        value = converted.lVal;
    VariantClear(&converted);
    return done;
}

bool VdStValue::variantToString(const VARIANT& variant, CString& value)
{
    VARIANT converted;
    VariantInit(&converted);
    const bool done = VariantChangeType(&converted, &variant, 0, VT_BSTR) == S_OK && converted.vt == VT_BSTR;
    // The text is copied here because VariantClear frees the BSTR. SysStringLen takes the length
    // stored with the BSTR and gives 0 for a null one.
    if (done)
        value = CString(converted.bstrVal, static_cast<int>(SysStringLen(converted.bstrVal)));
    VariantClear(&converted);
    return done;
}

// The variant is turned into text before the search, so the kind's valueString runs even when
// `text` holds no token of this name.
int VdStValue::insertValue(CString& text, const COleVariant& value) const
{
    return insertValue(text, valueString(value));
}

int VdStValue::insertValue(CString& text, const CString& shown) const
{
    const CString head = g_strTokenBegin + m_name;
    int start = 0;
    int found = -1;
    // Skips tokens whose name merely begins with this one. For the name "Длина" in "<[Длина2]>
    // <[Длина]>" the hit at 0 is rejected because "2" follows, and the search resumes at 1 and
    // stops at 11.
    while ((found = text.Find(head, start)) >= 0)
    {
        if (vdStValue::endsTokenName(text, found + head.GetLength()))
            break;
        start = found + 1;
    }
    if (found < 0)
        return 0;
    const int end = text.Find(g_strTokenEnd, found + head.GetLength());
    if (end < 0)
        return 0;
    // The token is taken with its codes exactly as written, and Replace looks for that literal
    // text. A token of the same name with other codes or other blanks therefore stays.
    const CString token = text.Mid(found, end + g_strTokenEnd.GetLength() - found);
    return text.Replace(token, shown) > 0 ? 1 : 0;
}

int VdStValue::getNameValue(const CString& format, CString& name)
{
    CStringArray codes;
    return analyzeFormatString(format, name, codes);
}

// Works on a copy and fills the outputs only at the end. For example " <[Длина( P2 |Rn)]> " is
// stripped to "Длина( P2 |Rn)" and gives the name "Длина" and the codes "P2" and "Rn".
int VdStValue::analyzeFormatString(const CString& format, CString& name, CStringArray& codes)
{
    CString text = format;
    text.Trim();
    if (text.IsEmpty() || text.Find(g_strTokenBegin) != 0)
        return 0;
    text = text.Mid(g_strTokenBegin.GetLength());
    text.Trim();
    const int end = text.Find(g_strTokenEnd);
    // The first "]>" must also be the last thing in the text, which refuses both a second token
    // and trailing characters.
    if (end < 0 || end != text.GetLength() - g_strTokenEnd.GetLength())
        return 0;
    text = text.Left(end);
    text.Trim();
    if (text.Find(g_strTokenBegin) >= 0)
        return 0;

    CString parsedName;
    CStringArray pieces;
    const int open = text.Find(g_strFormatBegin);
    if (open < 0)
    {
        if (text.Find(g_strFormatDelimiter) >= 0 || text.Find(g_strFormatEnd) >= 0)
            return 0;
        parsedName = text;
    }
    else
    {
        parsedName = text.Left(open);
        CString list = text.Mid(open + g_strFormatBegin.GetLength());
        list.Trim();
        const int close = list.Find(g_strFormatEnd);
        // The same test for the list: the first ")" must end it, so "(P2)x" and "(P2)(Rn)" are
        // refused.
        if (close < 0 || close != list.GetLength() - g_strFormatEnd.GetLength())
            return 0;
        list = list.Left(close);
        list.Trim();
        if (list.IsEmpty())
            return 0;
        // Cuts at each bar, and the piece behind the last bar is added before the loop ends: "P2|"
        // gives "P2" and an empty code.
        int from = 0;
        for (;;)
        {
            const int bar = list.Find(g_strFormatDelimiter, from);
            CString piece = bar < 0 ? list.Mid(from) : list.Mid(from, bar - from);
            piece.Trim();
            pieces.Add(piece);
            if (bar < 0)
                break;
            from = bar + g_strFormatDelimiter.GetLength();
        }
    }
    parsedName.Trim();
    name = parsedName;
    // Appends, so codes the caller's list already holds stay in front.
    codes.Append(pieces);
    return 1;
}

// Needs at least one code: an empty list would be written as "()", which analyzeFormatString
// refuses.
CString VdStValue::makeFormatString(const CString& name, std::initializer_list<CString> codes)
{
    CString text = g_strTokenBegin + name + g_strFormatBegin;
    bool first = true;
    for (const CString& code : codes)
    {
        if (!first)
            text += g_strFormatDelimiter;
        text += code;
        first = false;
    }
    return text + g_strFormatEnd + g_strTokenEnd;
}

// The codes of every enumeration: its letter and table.
#define VD_ST_VALUE_CODE(Enum, letter, table)                                                                \
    CString VdStValue::enumValueToString(VdSt::Enum value)                                                   \
    {                                                                                                        \
        return vdStValue::codeText(letter, vdStValue::table, value);                                         \
    }                                                                                                        \
    int VdStValue::getEnumValue(const CString& code, VdSt::Enum& value)                                      \
    {                                                                                                        \
        return vdStValue::readCode(code, letter, vdStValue::table, value);                                   \
    }

// Each line defines the writer and the reader of one enumeration, and the overload is chosen by
// the enumeration type, which is what lets takeCode serve them all. The unit enumerations share
// one letter, as do the format ones; the prefixes of their texts keep them apart, so "Uds_m" is
// refused by the area reader. A new enumeration needs its table, a line here and both declarations
// in the header.
VD_ST_VALUE_CODE(DistanceUnitType, g_strCodeUnit, kDistanceUnits)
VD_ST_VALUE_CODE(AreaUtitType, g_strCodeUnit, kAreaUnits)
VD_ST_VALUE_CODE(VolumeUnitType, g_strCodeUnit, kVolumeUnits)
VD_ST_VALUE_CODE(AngleUnitType, g_strCodeUnit, kAngleUnits)
VD_ST_VALUE_CODE(StationFormatType, g_strCodeFormat, kStationFormats)
VD_ST_VALUE_CODE(AngleFormatType, g_strCodeFormat, kAngleFormats)
VD_ST_VALUE_CODE(GradeFormatType, g_strCodeFormat, kGradeFormats)
VD_ST_VALUE_CODE(DirectionMeasurementType, g_strCodeMeasurement, kMeasurements)
VD_ST_VALUE_CODE(PrecisionType, g_strCodePrecision, kPrecisions)
VD_ST_VALUE_CODE(RoundingType, g_strCodeRounding, kRoundings)
VD_ST_VALUE_CODE(SignType, g_strCodeSign, kSigns)
VD_ST_VALUE_CODE(DecimalCharacterType, g_strCodeDecimalCharacter, kDecimalCharacters)
VD_ST_VALUE_CODE(DropDecimalType, g_strCodeDropDecimal, kDropDecimals)
VD_ST_VALUE_CODE(OutputType, g_strCodeOutput, kOutputs)
VD_ST_VALUE_CODE(CapitalizationType, g_strCodeCapitalization, kCapitalizations)
VD_ST_VALUE_CODE(StationDelimiterCharacterType, g_strCodeStationDelimiterCharacter, kDelimiterCharacters)
VD_ST_VALUE_CODE(StationDelimiterDigitType, g_strCodeStationDelimiterDigit, kDelimiterDigits)
VD_ST_VALUE_CODE(StationDropPlusType, g_strCodeStationDropPlus, kDropPluses)

#undef VD_ST_VALUE_CODE

CString VdStValue::enumValueToString(VdSt::StationMinimalWidthType value)
{
    CString text;
    // The cast is needed because Format takes variable arguments and expects a plain character
    // pointer for %s. The number is written unchecked; the upper limit applies only on reading.
    text.Format(L"%s%d", static_cast<const wchar_t*>(g_strCodeStationMinimalWidth), static_cast<int>(value));
    return text;
}

int VdStValue::getEnumValue(const CString& code, VdSt::StationMinimalWidthType& value)
{
    if (code.Find(g_strCodeStationMinimalWidth) != 0)
        return 0;
    // A width is padding in front of a station text: beyond kMinimalWidthMax it is refused, so a
    // format string cannot ask for an arbitrarily long text (or one beyond the int range).
    int width = 0;
    // The lower bound is INT_MIN, so a negative width such as "W-3" is accepted, and "W" alone
    // reads as 0.
    if (!vdStValue::readBoundedInteger(code.Mid(g_strCodeStationMinimalWidth.GetLength()), INT_MIN,
                                       VdSt::kMinimalWidthMax, width))
        return 0;
    value = static_cast<VdSt::StationMinimalWidthType>(width);
    return 1;
}

// The casts trust valueType and make no runtime type check, so a class may return a kind's number
// only if it really derives from that kind's class.
const VdStValueInteger* VdStValue::asInteger() const
{
    return valueType() == VdSt::kValueInteger ? static_cast<const VdStValueInteger*>(this) : nullptr;
}

VdStValueInteger* VdStValue::asInteger()
{
    return valueType() == VdSt::kValueInteger ? static_cast<VdStValueInteger*>(this) : nullptr;
}

const VdStValueString* VdStValue::asString() const
{
    return valueType() == VdSt::kValueString ? static_cast<const VdStValueString*>(this) : nullptr;
}

VdStValueString* VdStValue::asString()
{
    return valueType() == VdSt::kValueString ? static_cast<VdStValueString*>(this) : nullptr;
}

const VdStValueDouble* VdStValue::asDouble() const
{
    const int type = valueType();
    // A range test: every value type from kValueDouble to kValuePaper must belong to a class
    // derived from VdStValueDouble, so a kind that is not must get a number outside it.
    return type >= VdSt::kValueDouble && type <= VdSt::kValuePaper ? static_cast<const VdStValueDouble*>(this)
                                                                   : nullptr;
}

VdStValueDouble* VdStValue::asDouble()
{
    const int type = valueType();
    return type >= VdSt::kValueDouble && type <= VdSt::kValuePaper ? static_cast<VdStValueDouble*>(this)
                                                                   : nullptr;
}
