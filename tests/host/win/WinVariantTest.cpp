/*
 * Exercises an implementation of the Automation calls for BSTR strings, VARIANT values and
 * SAFEARRAYs, checking results, error codes and who owns each allocation. Small builders turn
 * plain C++ values into an owning variant, and the conversion table pairs such sources with the
 * result or error expected from VariantChangeType. Results are compared through
 * vdhost::variantsEqual or by reading the fields directly. Ownership is checked by clearing and
 * freeing as a real caller would, so a wrong copy shows up as a failed clear, a shared pointer or
 * an ASan report. Locks taken on an array have to be released before its owner is destroyed.
 */
#include "win/WinVariant.h"

#include "win/WinString.h"

#include "BstrText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <type_traits>
#include <vector>

namespace winVariantTest
{
namespace
{
// An owning VARIANT for building test values.
struct Var
{
    VARIANT v;

    // The type becomes VT_EMPTY, so a default Var serves both as an empty source and as a blank
    // destination.
    Var() { VariantInit(&v); }
    // Makes a deep copy, so both objects can clear their own string or array. The target is
    // initialised first because VariantCopy clears its destination, and stray bytes there could be
    // taken for a pointer to free. With this constructor declared there is no implicit move, so a
    // return that is not elided copies too.
    Var(const Var& other)
    {
        VariantInit(&v);
        EXPECT_EQ(VariantCopy(&v, &other.v), S_OK);
    }
    // A memberwise assignment would leave two variants owning one string or array, and both
    // destructors would release it.
    Var& operator=(const Var&) = delete;
    // The clear has to succeed, so a test must unlock an array held here before the scope ends; a
    // locked one answers DISP_E_ARRAYISLOCKED.
    ~Var() { EXPECT_EQ(VariantClear(&v), S_OK); }
};

// A variant of type `vt` with `field` set to `value`.
template <class T> Var make(VARTYPE vt, T VARIANT::*field, std::type_identity_t<T> value)
{
    // T is deduced from the member pointer alone, since type_identity_t keeps `value` out of
    // deduction; the argument then converts to the field's type. The value is stored as it is, so
    // a BSTR passed in belongs to the returned Var. `vt` and `field` must match, as nothing here
    // checks them against each other.
    Var r;
    r.v.vt = vt;
    r.v.*field = value;
    return r;
}

// Values of each type, as the tables below build them.
const auto makeI1 = [](signed char x) { return make(VT_I1, &VARIANT::cVal, static_cast<CHAR>(x)); };
const auto makeI2 = [](SHORT x) { return make(VT_I2, &VARIANT::iVal, x); };
const auto makeI4 = [](LONG x) { return make(VT_I4, &VARIANT::lVal, x); };
const auto makeI8 = [](LONGLONG x) { return make(VT_I8, &VARIANT::llVal, x); };
const auto makeUI1 = [](BYTE x) { return make(VT_UI1, &VARIANT::bVal, x); };
const auto makeUI4 = [](ULONG x) { return make(VT_UI4, &VARIANT::ulVal, x); };
const auto makeUI8 = [](ULONGLONG x) { return make(VT_UI8, &VARIANT::ullVal, x); };
const auto makeR4 = [](float x) { return make(VT_R4, &VARIANT::fltVal, x); };
const auto makeR8 = [](double x) { return make(VT_R8, &VARIANT::dblVal, x); };
const auto makeDate = [](DATE x) { return make(VT_DATE, &VARIANT::date, x); };
const auto makeError = [](SCODE x) { return make(VT_ERROR, &VARIANT::scode, x); };
// The new string is handed to the Var, which frees it. SysAllocString stops at the first NUL, so
// tests with embedded NULs use SysAllocStringLen instead.
const auto makeStr = [](const wchar_t* s) { return make(VT_BSTR, &VARIANT::bstrVal, SysAllocString(s)); };

// Null is distinct from the empty Var(): the table expects EMPTY to become 0 or blank text, while
// NULL converts to nothing but NULL.
Var makeNull()
{
    Var r;
    r.v.vt = VT_NULL;
    return r;
}

// TRUE is -1.
Var makeBool(bool x)
{
    return make(VT_BOOL, &VARIANT::boolVal, x ? VARIANT_TRUE : VARIANT_FALSE);
}

// Currency: the value times 10000.
Var makeCY(LONGLONG scaled)
{
    // For example, 12345 stands for 1.2345 and -5 for -0.0005.
    CY cy;
    cy.int64 = scaled;
    return make(VT_CY, &VARIANT::cyVal, cy);
}

// A failure message's view of a variant: its text, or its 64 bits as an integer.
std::string describe(const VARIANT& v)
{
    // Other types show the raw union, not a readable number: a VT_R8 of 2.5 prints as
    // 4612811918334230528. With a narrower type, the remaining bytes are not part of the value.
    return v.vt == VT_BSTR ? vdhost::wideToUtf8(bstrText(v.bstrVal)) : std::to_string(v.llVal);
}

// Stores a copy of `value` (through a BSTR of its own, as callers must pass).
HRESULT putText(SAFEARRAY* psa, LONG index, const wchar_t* value)
{
    // For VT_BSTR elements the string pointer itself is passed, not its address, and the array
    // stores its own copy. The temporary is therefore freed whether or not the call succeeds. A
    // single index is passed, so this suits one-dimensional arrays only.
    BSTR b = SysAllocString(value);
    const HRESULT hr = SafeArrayPutElement(psa, &index, b);
    SysFreeString(b);
    return hr;
}

// Reads the length in bytes that a BSTR keeps in the four bytes before its first character. memcpy
// avoids reading an integer through a pointer of another type. `b` must not be null.
UINT32 prefixOf(BSTR b)
{
    UINT32 prefix = 0;
    std::memcpy(&prefix, reinterpret_cast<const unsigned char*>(b) - 4, 4);
    return prefix;
}

// 15 March 2024 counted from 30 December 1899: 1 January 2024 is day 45292, then 31 days of
// January, 29 of February and 14 more.
constexpr double kMarch15 = 45292 + 31 + 29 + 14;
} // namespace

// The length comes from the prefix and not from a search for NUL, which is why the source has a
// NUL as its second character.
TEST(WinVariantBstr, LengthPrefixAndTerminator)
{
    const wchar_t source[] = {L'a', L'\0', L'b', L'c'};
    BSTR b = SysAllocStringLen(source, 4);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(prefixOf(b), 4u * sizeof(OLECHAR));
    EXPECT_EQ(SysStringLen(b), 4u);
    // Four characters make 16 bytes because OLECHAR is four bytes wide here, against two on
    // Windows. Expected byte counts in these tests depend on that width.
    EXPECT_EQ(SysStringByteLen(b), 16u);
    EXPECT_EQ(std::wcslen(b), 1u); // the embedded NUL ends the C view only
    EXPECT_EQ(bstrText(b), std::wstring(source, 4));
    EXPECT_EQ(b[4], L'\0');
    SysFreeString(b);

    // Without a source the string still gets its full length, filled with zeros.
    BSTR zeroed = SysAllocStringLen(nullptr, 3);
    ASSERT_NE(zeroed, nullptr);
    EXPECT_EQ(SysStringLen(zeroed), 3u);
    // Index 3 is included on purpose: it is the terminator after the three characters.
    for (int i = 0; i <= 3; ++i)
        EXPECT_EQ(zeroed[i], L'\0');
    SysFreeString(zeroed);

    // An empty string is a real allocation that must be freed, unlike the null BSTR below.
    BSTR empty = SysAllocString(L"");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SysStringLen(empty), 0u);
    EXPECT_EQ(empty[0], L'\0');
    SysFreeString(empty);

    // A null BSTR counts as a string of length zero: both length calls accept it, and freeing it
    // does nothing.
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    EXPECT_EQ(SysStringByteLen(nullptr), 0u);
    SysFreeString(nullptr);
}

TEST(WinVariantBstr, ByteLengthsNeedNotBeWholeCharacters)
{
    BSTR b = SysAllocStringByteLen("abcde", 5);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(prefixOf(b), 5u);
    EXPECT_EQ(SysStringByteLen(b), 5u);
    // Five bytes hold one whole four-byte character; the odd byte is dropped from the character
    // count but kept in the byte count.
    EXPECT_EQ(SysStringLen(b), 1u);
    EXPECT_EQ(std::memcmp(b, "abcde", 5), 0);
    // Zero bytes follow the data up to a whole NUL character.
    const auto* bytes = reinterpret_cast<const unsigned char*>(b);
    // Five data bytes are padded to 8, and a four-byte NUL character follows, so bytes 5 to 11
    // must be zero.
    for (int i = 5; i < 12; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
    SysFreeString(b);

    // Null data with a byte length gives that many zero bytes, here one and a half characters.
    BSTR blank = SysAllocStringByteLen(nullptr, 6);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(SysStringByteLen(blank), 6u);
    EXPECT_EQ(std::memcmp(blank, "\0\0\0\0\0\0", 6), 0);
    SysFreeString(blank);
}

TEST(WinVariantBstr, ReallocationMayReadFromTheOldString)
{
    BSTR b = SysAllocString(L"station 12+50");
    // "station " is eight characters long, so the source is the tail "12+50" inside the string
    // being replaced. The new text has to be copied before the old block is released.
    ASSERT_EQ(SysReAllocString(&b, b + 8), TRUE);
    EXPECT_EQ(bstrText(b), L"12+50");
    // Here source and target are the very same string, cut to its first two characters.
    ASSERT_EQ(SysReAllocStringLen(&b, b, 2), TRUE);
    EXPECT_EQ(bstrText(b), L"12");
    EXPECT_EQ(SysStringByteLen(b), 2 * sizeof(OLECHAR));
    // A null source succeeds and leaves `b` null, so the test has no string left to free.
    ASSERT_EQ(SysReAllocString(&b, nullptr), TRUE);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(SysReAllocString(nullptr, L"x"), FALSE);
}

TEST(WinVariantChange, ConversionTable)
{
    // One row of the table: `src` is changed to type `vt` with `flags`, and the call must return
    // `hr`.
    struct Case
    {
        const char* name;
        Var src;
        VARTYPE vt;
        USHORT flags;
        HRESULT hr;
        // Read only when `hr` is S_OK; failing rows fill it with an empty Var().
        Var expected;
    };
    // Rounding comes before the range check, so 32767.5 becomes 32768 and overflows a SHORT, while
    // -32768.5 becomes -32768 and fits. For a BYTE, 255.5 goes to 256 and fails, and -0.5 goes to
    // 0 and passes. Currency rounds its scaled value the same way: the text 0.00005 is half a unit
    // and gives 0, 0.00015 is one and a half units and gives 2, and 1.23456 is 12345.6 units and
    // gives 12346.
    const Case cases[] = {
        // Floating to integer: half to even, range checked after rounding.
        {"2.5->I4", makeR8(2.5), VT_I4, 0, S_OK, makeI4(2)},
        {"3.5->I4", makeR8(3.5), VT_I4, 0, S_OK, makeI4(4)},
        {"-2.5->I4", makeR8(-2.5), VT_I4, 0, S_OK, makeI4(-2)},
        {"-3.5->I4", makeR8(-3.5), VT_I4, 0, S_OK, makeI4(-4)},
        {"2.5000001->I4", makeR8(2.5000001), VT_I4, 0, S_OK, makeI4(3)},
        {"R4 0.5->I2", makeR4(0.5f), VT_I2, 0, S_OK, makeI2(0)},
        {"-32768.5->I2", makeR8(-32768.5), VT_I2, 0, S_OK, makeI2(-32768)},
        {"32767.5->I2", makeR8(32767.5), VT_I2, 0, DISP_E_OVERFLOW, Var()},
        {"255.4->UI1", makeR8(255.4), VT_UI1, 0, S_OK, makeUI1(255)},
        {"255.5->UI1", makeR8(255.5), VT_UI1, 0, DISP_E_OVERFLOW, Var()},
        {"-0.5->UI1", makeR8(-0.5), VT_UI1, 0, S_OK, makeUI1(0)},
        {"-0.6->UI1", makeR8(-0.6), VT_UI1, 0, DISP_E_OVERFLOW, Var()},
        {"1e300->I8", makeR8(1e300), VT_I8, 0, DISP_E_OVERFLOW, Var()},
        {"DATE 1.5->I4", makeDate(1.5), VT_I4, 0, S_OK, makeI4(2)},
        // Integers among themselves.
        {"70000->I2", makeI4(70000), VT_I2, 0, DISP_E_OVERFLOW, Var()},
        {"-128->I1", makeI4(-128), VT_I1, 0, S_OK, makeI1(-128)},
        {"-129->I1", makeI4(-129), VT_I1, 0, DISP_E_OVERFLOW, Var()},
        {"-1->UI4", makeI4(-1), VT_UI4, 0, DISP_E_OVERFLOW, Var()},
        {"UI8 max->I8", makeUI8(~0ull), VT_I8, 0, DISP_E_OVERFLOW, Var()},
        {"I8 min->R8", makeI8(INT64_MIN), VT_R8, 0, S_OK, makeR8(-9223372036854775808.0)},
        {"UI4 max->I8", makeUI4(0xFFFFFFFFu), VT_I8, 0, S_OK, makeI8(4294967295LL)},
        {"R8 1e39->R4", makeR8(1e39), VT_R4, 0, DISP_E_OVERFLOW, Var()},
        // Booleans: any non-zero is TRUE, TRUE is -1.
        {"7->BOOL", makeI4(7), VT_BOOL, 0, S_OK, makeBool(true)},
        {"0.0->BOOL", makeR8(0.0), VT_BOOL, 0, S_OK, makeBool(false)},
        {"CY 1->BOOL", makeCY(1), VT_BOOL, 0, S_OK, makeBool(true)},
        {"TRUE->I4", makeBool(true), VT_I4, 0, S_OK, makeI4(-1)},
        {"TRUE->R8", makeBool(true), VT_R8, 0, S_OK, makeR8(-1.0)},
        {"TRUE->UI1", makeBool(true), VT_UI1, 0, S_OK, makeUI1(255)},
        {"TRUE->CY", makeBool(true), VT_CY, 0, S_OK, makeCY(-10000)},
        {"TRUE->BSTR", makeBool(true), VT_BSTR, 0, S_OK, makeStr(L"-1")},
        {"FALSE->BSTR", makeBool(false), VT_BSTR, 0, S_OK, makeStr(L"0")},
        {"TRUE->BSTR alpha", makeBool(true), VT_BSTR, VARIANT_ALPHABOOL, S_OK, makeStr(L"True")},
        {"FALSE->BSTR alpha", makeBool(false), VT_BSTR, VARIANT_ALPHABOOL, S_OK, makeStr(L"False")},
        {"TRUE->BSTR local", makeBool(true), VT_BSTR, VARIANT_LOCALBOOL, S_OK, makeStr(L"True")},
        {"'true'->BOOL", makeStr(L"true"), VT_BOOL, 0, S_OK, makeBool(true)},
        {"' FALSE '->BOOL", makeStr(L" FALSE "), VT_BOOL, 0, S_OK, makeBool(false)},
        {"'0'->BOOL", makeStr(L"0"), VT_BOOL, 0, S_OK, makeBool(false)},
        {"'-2.5'->BOOL", makeStr(L"-2.5"), VT_BOOL, 0, S_OK, makeBool(true)},
        {"'yes'->BOOL", makeStr(L"yes"), VT_BOOL, 0, DISP_E_TYPEMISMATCH, Var()},
        // Empty and null.
        {"EMPTY->I4", Var(), VT_I4, 0, S_OK, makeI4(0)},
        {"EMPTY->BSTR", Var(), VT_BSTR, 0, S_OK, makeStr(L"")},
        {"EMPTY->BOOL", Var(), VT_BOOL, 0, S_OK, makeBool(false)},
        {"EMPTY->NULL", Var(), VT_NULL, 0, S_OK, makeNull()},
        {"I4->EMPTY", makeI4(5), VT_EMPTY, 0, S_OK, Var()},
        {"NULL->I4", makeNull(), VT_I4, 0, DISP_E_TYPEMISMATCH, Var()},
        {"NULL->BSTR", makeNull(), VT_BSTR, 0, DISP_E_TYPEMISMATCH, Var()},
        {"NULL->EMPTY", makeNull(), VT_EMPTY, 0, DISP_E_TYPEMISMATCH, Var()},
        {"NULL->NULL", makeNull(), VT_NULL, 0, S_OK, makeNull()},
        // Numbers as text, printf's %G with 15 digits (7 for R4).
        {"0.1->BSTR", makeR8(0.1), VT_BSTR, 0, S_OK, makeStr(L"0.1")},
        {"R4 0.1->BSTR", makeR4(0.1f), VT_BSTR, 0, S_OK, makeStr(L"0.1")},
        {"1e20->BSTR", makeR8(1e20), VT_BSTR, 0, S_OK, makeStr(L"1E+20")},
        {"1.5e-7->BSTR", makeR8(1.5e-7), VT_BSTR, 0, S_OK, makeStr(L"1.5E-07")},
        {"1/3->BSTR", makeR8(1.0 / 3.0), VT_BSTR, 0, S_OK, makeStr(L"0.333333333333333")},
        {"-1234.5->BSTR", makeR8(-1234.5), VT_BSTR, 0, S_OK, makeStr(L"-1234.5")},
        {"1e14->BSTR", makeR8(1e14), VT_BSTR, 0, S_OK, makeStr(L"100000000000000")},
        {"1e15->BSTR", makeR8(1e15), VT_BSTR, 0, S_OK, makeStr(L"1E+15")},
        {"0.0001->BSTR", makeR8(0.0001), VT_BSTR, 0, S_OK, makeStr(L"0.0001")},
        {"0.00001->BSTR", makeR8(0.00001), VT_BSTR, 0, S_OK, makeStr(L"1E-05")},
        {"big->BSTR", makeR8(123456789012345678.0), VT_BSTR, 0, S_OK, makeStr(L"1.23456789012346E+17")},
        {"I8 min->BSTR", makeI8(INT64_MIN), VT_BSTR, 0, S_OK, makeStr(L"-9223372036854775808")},
        {"UI8 max->BSTR", makeUI8(~0ull), VT_BSTR, 0, S_OK, makeStr(L"18446744073709551615")},
        {"ERROR->BSTR", makeError(5), VT_BSTR, 0, DISP_E_TYPEMISMATCH, Var()},
        // Text to numbers.
        {"' 42 '->I4", makeStr(L" 42 "), VT_I4, 0, S_OK, makeI4(42)},
        {"'1.5e3'->I4", makeStr(L"1.5e3"), VT_I4, 0, S_OK, makeI4(1500)},
        {"'2.5'->I4", makeStr(L"2.5"), VT_I4, 0, S_OK, makeI4(2)},
        {"'-.5'->R8", makeStr(L"-.5"), VT_R8, 0, S_OK, makeR8(-0.5)},
        {"'0.1'->R8", makeStr(L"0.1"), VT_R8, 0, S_OK, makeR8(0.1)},
        {"'abc'->I4", makeStr(L"abc"), VT_I4, 0, DISP_E_TYPEMISMATCH, Var()},
        {"'12abc'->I4", makeStr(L"12abc"), VT_I4, 0, DISP_E_TYPEMISMATCH, Var()},
        {"'1,5'->R8", makeStr(L"1,5"), VT_R8, 0, DISP_E_TYPEMISMATCH, Var()},
        {"'1e'->R8", makeStr(L"1e"), VT_R8, 0, DISP_E_TYPEMISMATCH, Var()},
        {"''->I4", makeStr(L""), VT_I4, 0, DISP_E_TYPEMISMATCH, Var()},
        {"'99999999999'->I4", makeStr(L"99999999999"), VT_I4, 0, DISP_E_OVERFLOW, Var()},
        {"'-1'->UI1", makeStr(L"-1"), VT_UI1, 0, DISP_E_OVERFLOW, Var()},
        {"'1e400'->R8", makeStr(L"1e400"), VT_R8, 0, DISP_E_OVERFLOW, Var()},
        {"'UI8 max'->UI8", makeStr(L"18446744073709551615"), VT_UI8, 0, S_OK, makeUI8(~0ull)},
        {"'I8 min'->I8", makeStr(L"-9223372036854775808"), VT_I8, 0, S_OK, makeI8(INT64_MIN)},
        // Dates: en-US text, date part omitted on day 0, time part omitted at midnight.
        {"date->BSTR", makeDate(kMarch15), VT_BSTR, 0, S_OK, makeStr(L"3/15/2024")},
        {"time->BSTR", makeDate(0.75), VT_BSTR, 0, S_OK, makeStr(L"6:00:00 PM")},
        {"midnight day 0->BSTR", makeDate(0.0), VT_BSTR, 0, S_OK, makeStr(L"12:00:00 AM")},
        {"both->BSTR", makeDate(kMarch15 + 0.25), VT_BSTR, 0, S_OK, makeStr(L"3/15/2024 6:00:00 AM")},
        {"one second->BSTR", makeDate(36526 + 1.0 / 86400), VT_BSTR, 0, S_OK,
         makeStr(L"1/1/2000 12:00:01 AM")},
        {"negative->BSTR", makeDate(-1.25), VT_BSTR, 0, S_OK, makeStr(L"12/29/1899 6:00:00 AM")},
        {"'date'->DATE", makeStr(L"3/15/2024"), VT_DATE, 0, S_OK, makeDate(kMarch15)},
        {"'time'->DATE", makeStr(L"6:00:00 PM"), VT_DATE, 0, S_OK, makeDate(0.75)},
        {"'both'->DATE", makeStr(L"3/15/2024 6:00:00 AM"), VT_DATE, 0, S_OK, makeDate(kMarch15 + 0.25)},
        {"'ISO 24h'->DATE", makeStr(L"2024-03-15 18:00"), VT_DATE, 0, S_OK, makeDate(kMarch15 + 0.75)},
        {"'12 AM'->DATE", makeStr(L"12:00:00 AM"), VT_DATE, 0, S_OK, makeDate(0.0)},
        {"'2/30'->DATE", makeStr(L"2/30/2024"), VT_DATE, 0, DISP_E_TYPEMISMATCH, Var()},
        {"'13 PM'->DATE", makeStr(L"13:00 PM"), VT_DATE, 0, DISP_E_TYPEMISMATCH, Var()},
        {"'1.5'->DATE", makeStr(L"1.5"), VT_DATE, 0, DISP_E_TYPEMISMATCH, Var()},
        {"R8->DATE", makeR8(2.5), VT_DATE, 0, S_OK, makeDate(2.5)},
        {"3e6->DATE", makeR8(3e6), VT_DATE, 0, DISP_E_OVERFLOW, Var()},
        // Currency: four decimals, half to even.
        {"CY->BSTR", makeCY(12345), VT_BSTR, 0, S_OK, makeStr(L"1.2345")},
        {"CY 1.5->BSTR", makeCY(15000), VT_BSTR, 0, S_OK, makeStr(L"1.5")},
        {"CY 1->BSTR", makeCY(10000), VT_BSTR, 0, S_OK, makeStr(L"1")},
        {"CY -0.0005->BSTR", makeCY(-5), VT_BSTR, 0, S_OK, makeStr(L"-0.0005")},
        {"CY 2.5->I4", makeCY(25000), VT_I4, 0, S_OK, makeI4(2)},
        {"CY 3.5->I4", makeCY(35000), VT_I4, 0, S_OK, makeI4(4)},
        {"CY->R8", makeCY(12345), VT_R8, 0, S_OK, makeR8(1.2345)},
        {"R8 1.23456->CY", makeR8(1.23456), VT_CY, 0, S_OK, makeCY(12346)},
        {"'0.00005'->CY", makeStr(L"0.00005"), VT_CY, 0, S_OK, makeCY(0)},
        {"'0.00015'->CY", makeStr(L"0.00015"), VT_CY, 0, S_OK, makeCY(2)},
        {"'-12.5'->CY", makeStr(L"-12.5"), VT_CY, 0, S_OK, makeCY(-125000)},
        {"I4->CY", makeI4(-3), VT_CY, 0, S_OK, makeCY(-30000)},
        {"I8 max->CY", makeI8(INT64_MAX), VT_CY, 0, DISP_E_OVERFLOW, Var()},
        {"'1e15'->CY", makeStr(L"1e15"), VT_CY, 0, DISP_E_OVERFLOW, Var()},
        // Error codes hold integers only.
        {"ERROR->I4", makeError(-7), VT_I4, 0, S_OK, makeI4(-7)},
        {"I4->ERROR", makeI4(12), VT_ERROR, 0, S_OK, makeError(12)},
        {"R8->ERROR", makeR8(1.0), VT_ERROR, 0, DISP_E_TYPEMISMATCH, Var()},
        // Types without conversions.
        {"->DISPATCH", makeI4(1), VT_DISPATCH, 0, DISP_E_BADVARTYPE, Var()},
        {"->I4|BYREF", makeI4(1), VT_I4 | VT_BYREF, 0, DISP_E_BADVARTYPE, Var()},
    };
    for (const Case& c : cases)
    {
        // All rows share the same assertions, so the row's name is what tells which one failed.
        SCOPED_TRACE(c.name);
        // A recognisable value that no row expects as its result, so a call that reports success
        // without writing anything is caught. A fresh one is made for each row and its destructor
        // releases the converted value.
        Var dest = makeI4(12345);
        // EXPECT and not ASSERT, so one failing row does not hide the rows after it.
        EXPECT_EQ(VariantChangeType(&dest.v, &c.src.v, c.flags, c.vt), c.hr);
        if (c.hr == S_OK)
        {
            EXPECT_EQ(dest.v.vt, c.expected.v.vt);
            EXPECT_TRUE(vdhost::variantsEqual(dest.v, c.expected.v)) << describe(dest.v);
        }
        else
        {
            // The destination is left as it was.
            EXPECT_EQ(dest.v.vt, VT_I4);
            EXPECT_EQ(dest.v.lVal, 12345);
        }
    }
}

// Covers both ends of the range, 1 January 100 (-657434) and the last second of 31 December 9999.
// For a negative date the whole part counts days back while the fraction still runs forward from
// midnight: -1.25 is 29 December 1899 at 6:00 AM. The value 0.125 lies on day 0, so its text is a
// time without a date.
TEST(WinVariantChange, DatesSurviveTheTextRoundTrip)
{
    // Whole seconds on both sides of day 0 and at the ends of the range.
    const double dates[] = {kMarch15 + 0.5 + 17.0 / 86400,
                            -1.25,
                            -657434.0,
                            2958465.0 + 86399.0 / 86400,
                            59.0,
                            60.0,
                            61.0,
                            0.125};
    for (double d : dates)
    {
        SCOPED_TRACE(d);
        Var value = makeDate(d);
        Var textForm;
        ASSERT_EQ(VariantChangeType(&textForm.v, &value.v, 0, VT_BSTR), S_OK);
        Var back;
        ASSERT_EQ(VariantChangeType(&back.v, &textForm.v, 0, VT_DATE), S_OK);
        // The tolerance of 1e-9 days is under a tenth of a millisecond, so a result one second off
        // still fails. An exact comparison would be too strict, as neighbouring doubles near day
        // 2958465 are already about 4.7e-10 apart.
        EXPECT_NEAR(back.v.date, d, 1e-9) << describe(textForm.v);
    }
    // 28 February and 1 March 1900: 1900 is no leap year.
    Var feb28 = makeDate(60.0);
    Var out;
    ASSERT_EQ(VariantChangeType(&out.v, &feb28.v, 0, VT_BSTR), S_OK);
    // 1 January 1900 is day 2, so 31 January is day 32 and 28 February is day 60. A calendar with
    // a 29 February in 1900 would shift the days from 61 on.
    EXPECT_EQ(bstrText(out.v.bstrVal), L"2/28/1900");
}

TEST(WinVariantChange, SourceMayBeTheDestination)
{
    // With one variant as source and destination, the old string must be read completely before it
    // is released. The blanks around the number also have to be skipped.
    Var v = makeStr(L" 17.5 ");
    ASSERT_EQ(VariantChangeType(&v.v, &v.v, 0, VT_R8), S_OK);
    EXPECT_EQ(v.v.vt, VT_R8);
    EXPECT_EQ(v.v.dblVal, 17.5);
    ASSERT_EQ(VariantChangeType(&v.v, &v.v, 0, VT_BSTR), S_OK);
    EXPECT_EQ(bstrText(v.v.bstrVal), L"17.5");
    // A failed conversion in place keeps the text.
    EXPECT_EQ(VariantChangeType(&v.v, &v.v, 0, VT_ERROR), DISP_E_TYPEMISMATCH);
    // The variant still owns this string after the failure, and its destructor frees it once.
    EXPECT_EQ(bstrText(v.v.bstrVal), L"17.5");
}

TEST(WinVariantChange, ReferencesAreReadThrough)
{
    // A plain local double: the variant below only points at it and owns nothing.
    double value = 2.5;
    VARIANT ref;
    ref.vt = VT_BYREF | VT_R8;
    ref.pdblVal = &value;
    Var out;
    ASSERT_EQ(VariantChangeType(&out.v, &ref, 0, VT_I4), S_OK);
    // The referenced 2.5 follows the same half-to-even rule as a value held directly.
    EXPECT_EQ(out.v.lVal, 2);

    // `inner` owns the string throughout; `refVariant` refers to the whole VARIANT, so the type to
    // convert from is found one step further on.
    Var inner = makeStr(L"7");
    VARIANT refVariant;
    refVariant.vt = VT_BYREF | VT_VARIANT;
    refVariant.pvarVal = &inner.v;
    // `out` still holds the LONG from the first conversion, which this call replaces along with
    // the type.
    ASSERT_EQ(VariantChangeType(&out.v, &refVariant, 0, VT_I2), S_OK);
    EXPECT_EQ(out.v.vt, VT_I2);
    EXPECT_EQ(out.v.iVal, 7);
    // Clearing a reference leaves what it points at alone.
    ASSERT_EQ(VariantClear(&refVariant), S_OK);
    EXPECT_EQ(bstrText(inner.v.bstrVal), L"7");
}

// A value reached through a reference (VT_BYREF | type, or a referenced VARIANT) changes to
// its own type as a copy of that value, exactly as if the value were held directly: no text
// or error code conversion is involved, a date outside the calendar stays a date and a
// boolean keeps the bits it was stored with.
TEST(WinVariantChange, ReferenceToTheSameTypeCopiesTheValueUnconverted)
{
    // The NUL in the middle exposes a copy that measures the text instead of using its stored
    // length.
    const wchar_t raw[] = {L'P', L'K', L'\0', L'7'};
    // Plain VARIANTs, so nothing clears them automatically; the loop at the end of the test does.
    VARIANT held[4];
    held[0].vt = VT_BSTR;
    held[0].bstrVal = SysAllocStringLen(raw, 4);
    held[1].vt = VT_ERROR;
    // The table expects an error code to refuse conversion to text, so a route through text would
    // fail here.
    held[1].scode = DISP_E_PARAMNOTFOUND;
    held[2].vt = VT_DATE;
    // Changing a double of 3e6 to a date overflows in the table, so this larger value passes only
    // if the date is copied without a range check.
    held[2].date = 1e7; // past the year 9999
    held[3].vt = VT_BOOL;
    held[3].boolVal = 1; // non-zero, so TRUE, though not VARIANT_TRUE

    for (VARIANT& value : held)
    {
        SCOPED_TRACE(value.vt);
        VARIANT byType;
        byType.vt = VT_BYREF | value.vt;
        // All members of the union start at the same address, so the address of llVal serves as
        // the pointer to whichever member is in use.
        byType.byref = &value.llVal;
        VARIANT byVariant;
        byVariant.vt = VT_BYREF | VT_VARIANT;
        byVariant.pvarVal = &value;
        // Both forms of reference must give the same result: a pointer to the bare value and a
        // pointer to the VARIANT around it.
        for (const VARIANT* ref : {&byType, &byVariant})
        {
            VARIANT out;
            VariantInit(&out);
            ASSERT_EQ(VariantChangeType(&out, ref, 0, value.vt), S_OK);
            EXPECT_EQ(out.vt, value.vt);
            EXPECT_TRUE(vdhost::variantsEqual(out, value));
            if (value.vt == VT_BSTR)
            {
                EXPECT_NE(out.bstrVal, value.bstrVal); // a copy of its own
                EXPECT_EQ(bstrText(out.bstrVal), std::wstring(raw, 4));
            }
            EXPECT_EQ(VariantClear(&out), S_OK);
        }
    }

    // In place: the reference becomes an owned copy; the string it pointed at stays its
    // owner's (ASan reports a double free or a leak otherwise).
    VARIANT ref;
    ref.vt = VT_BYREF | VT_BSTR;
    ref.pbstrVal = &held[0].bstrVal;
    // The pointer lives in the same variant that receives the result, so it has to be read before
    // the new string is written over it.
    ASSERT_EQ(VariantChangeType(&ref, &ref, 0, VT_BSTR), S_OK);
    // ASSERT stops the test here because, were the type still VT_BYREF, the field would hold the
    // address of a BSTR and not a BSTR.
    ASSERT_EQ(ref.vt, VT_BSTR);
    EXPECT_NE(ref.bstrVal, held[0].bstrVal);
    EXPECT_EQ(VariantClear(&ref), S_OK);
    // Reading the text after the clear shows that only the copy was released.
    EXPECT_EQ(bstrText(held[0].bstrVal), std::wstring(raw, 4));

    // Other types still convert through the reference.
    VARIANT byType;
    byType.vt = VT_BYREF | VT_BSTR;
    byType.pbstrVal = &held[0].bstrVal;
    VARIANT out;
    VariantInit(&out);
    // The text with its embedded NUL is not a number, so the parse fails and `out` stays empty,
    // with nothing to clear.
    EXPECT_EQ(VariantChangeType(&out, &byType, 0, VT_I4), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(out.vt, VT_EMPTY);

    for (VARIANT& value : held)
        EXPECT_EQ(VariantClear(&value), S_OK);
}

TEST(WinVariantChange, InterfacesAreNotSupported)
{
    // Built by hand and not as a Var, because clearing this type returns an error and Var's
    // destructor expects S_OK.
    VARIANT dispatch;
    dispatch.vt = VT_DISPATCH;
    // The pointer is null, yet each call below still refuses: the type alone decides.
    dispatch.byref = nullptr;
    Var dest = makeI4(3);
    EXPECT_EQ(VariantCopy(&dest.v, &dispatch), DISP_E_BADVARTYPE);
    EXPECT_EQ(VariantChangeType(&dest.v, &dispatch, 0, VT_I4), DISP_E_BADVARTYPE);
    dispatch.vt = VT_UNKNOWN;
    EXPECT_EQ(VariantChangeType(&dest.v, &dispatch, 0, VT_BSTR), DISP_E_BADVARTYPE);
    EXPECT_EQ(VariantClear(&dispatch), DISP_E_BADVARTYPE);
    // The value set at the start survives the failed copy and both failed conversions.
    EXPECT_EQ(dest.v.lVal, 3);
}

TEST(WinSafeArray, VectorOfDoubles)
{
    // The arguments are element type, lower bound and element count, so the valid indexes are 0 to
    // 2.
    SAFEARRAY* psa = SafeArrayCreateVector(VT_R8, 0, 3);
    ASSERT_NE(psa, nullptr);
    EXPECT_EQ(SafeArrayGetDim(psa), 1u);
    EXPECT_EQ(SafeArrayGetElemsize(psa), 8u);
    VARTYPE vt = VT_EMPTY;
    ASSERT_EQ(SafeArrayGetVartype(psa, &vt), S_OK);
    EXPECT_EQ(vt, VT_R8);
    LONG lower = -1;
    LONG upper = -1;
    ASSERT_EQ(SafeArrayGetLBound(psa, 1, &lower), S_OK);
    ASSERT_EQ(SafeArrayGetUBound(psa, 1, &upper), S_OK);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 2);
    // Dimensions are numbered from 1, so 2 does not exist in a vector.
    EXPECT_EQ(SafeArrayGetLBound(psa, 2, &lower), DISP_E_BADINDEX);

    // Each number is exact in binary, which allows comparison with EXPECT_EQ and memcmp.
    const double xyz[] = {1250.5, -310.25, 97.125};
    for (LONG i = 0; i < 3; ++i)
        ASSERT_EQ(SafeArrayPutElement(psa, &i, &xyz[i]), S_OK);
    const LONG past = 3;
    const LONG before = -1;
    double got = 0;
    EXPECT_EQ(SafeArrayPutElement(psa, &past, &got), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayGetElement(psa, &before, &got), DISP_E_BADINDEX);
    const LONG one = 1;
    ASSERT_EQ(SafeArrayGetElement(psa, &one, &got), S_OK);
    EXPECT_EQ(got, -310.25);

    void* data = nullptr;
    // Accessing the data also locks the array, and the elements lie side by side in index order.
    ASSERT_EQ(SafeArrayAccessData(psa, &data), S_OK);
    EXPECT_EQ(std::memcmp(data, xyz, sizeof xyz), 0);
    // The refused destroy must leave the array intact, since the unlock and the final destroy
    // still use it.
    EXPECT_EQ(SafeArrayDestroy(psa), DISP_E_ARRAYISLOCKED);
    ASSERT_EQ(SafeArrayUnaccessData(psa), S_OK);
    // The one lock is already released, so a second release is an error.
    EXPECT_EQ(SafeArrayUnaccessData(psa), E_UNEXPECTED);
    EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
}

TEST(WinSafeArray, StringsAreCopiedDeeply)
{
    // Indexes start at 1, so index 1 is slot 0 of pvData and index 2 is slot 1.
    SAFEARRAY* psa = SafeArrayCreateVector(VT_BSTR, 1, 2);
    ASSERT_NE(psa, nullptr);
    const wchar_t raw[] = {L'P', L'K', L'\0', L'1'};
    BSTR withNul = SysAllocStringLen(raw, 4);
    const LONG first = 1;
    const LONG second = 2;
    ASSERT_EQ(SafeArrayPutElement(psa, &first, withNul), S_OK);
    ASSERT_EQ(putText(psa, 2, L"axis"), S_OK);
    // Replacing an element frees the old string.
    BSTR axis = SysAllocString(L"centre line");
    ASSERT_EQ(SafeArrayPutElement(psa, &second, axis), S_OK);
    SysFreeString(axis);

    // Looks at the slot directly, because SafeArrayGetElement would return a new copy and hide
    // whether the array shares the caller's string.
    BSTR stored = static_cast<BSTR*>(psa->pvData)[0];
    EXPECT_NE(stored, withNul);
    EXPECT_EQ(bstrText(stored), std::wstring(raw, 4));
    SysFreeString(withNul);

    BSTR got = nullptr;
    ASSERT_EQ(SafeArrayGetElement(psa, &first, &got), S_OK);
    // The caller receives its own copy and must free it.
    EXPECT_NE(got, stored);
    EXPECT_EQ(bstrText(got), std::wstring(raw, 4));
    SysFreeString(got);

    SAFEARRAY* copy = nullptr;
    ASSERT_EQ(SafeArrayCopy(psa, &copy), S_OK);
    ASSERT_NE(copy, nullptr);
    LONG lower = 0;
    ASSERT_EQ(SafeArrayGetLBound(copy, 1, &lower), S_OK);
    EXPECT_EQ(lower, 1);
    BSTR copied = static_cast<BSTR*>(copy->pvData)[1];
    EXPECT_NE(copied, static_cast<BSTR*>(psa->pvData)[1]);
    EXPECT_EQ(bstrText(copied), L"centre line");
    // The source goes first: if the copy shared a string with it, the next read would touch freed
    // memory.
    ASSERT_EQ(SafeArrayDestroy(psa), S_OK);
    EXPECT_EQ(bstrText(static_cast<BSTR*>(copy->pvData)[1]), L"centre line");
    ASSERT_EQ(SafeArrayDestroy(copy), S_OK);
}

TEST(WinSafeArray, TwoDimensionsStoreTheFirstIndexFastest)
{
    // rows 1..2, columns 0..2
    const SAFEARRAYBOUND bounds[] = {{2, 1}, {3, 0}};
    // Each bound is an element count followed by a lower bound, so {2, 1} means two rows starting
    // at 1.
    SAFEARRAY* psa = SafeArrayCreate(VT_I4, 2, bounds);
    ASSERT_NE(psa, nullptr);
    EXPECT_EQ(psa->rgsabound[0].cElements, 3u); // the last dimension comes first
    EXPECT_EQ(psa->rgsabound[1].lLbound, 1);
    LONG bound = 0;
    // The calls number dimensions in the order given at creation, 1 for rows and 2 for columns,
    // although the descriptor stores them reversed.
    ASSERT_EQ(SafeArrayGetLBound(psa, 1, &bound), S_OK);
    EXPECT_EQ(bound, 1);
    ASSERT_EQ(SafeArrayGetUBound(psa, 2, &bound), S_OK);
    EXPECT_EQ(bound, 2);
    for (LONG row = 1; row <= 2; ++row)
    {
        for (LONG column = 0; column <= 2; ++column)
        {
            const LONG index[] = {row, column};
            // The value spells out its position: 21 is row 2, column 1.
            const LONG value = 10 * row + column;
            ASSERT_EQ(SafeArrayPutElement(psa, index, &value), S_OK);
        }
    }
    const LONG outside[] = {3, 0};
    LONG value = 0;
    EXPECT_EQ(SafeArrayGetElement(psa, outside, &value), DISP_E_BADINDEX);
    const LONG* data = static_cast<const LONG*>(psa->pvData);
    // An element sits at (row - 1) + 2 * column, so 21 is at 1 + 2 = 3.
    EXPECT_EQ(std::vector<LONG>(data, data + 6), (std::vector<LONG>{10, 20, 11, 21, 12, 22}));

    // Growing the last dimension keeps every element where it was.
    const SAFEARRAYBOUND wider = {4, 0};
    // Only the last dimension, the columns, is replaced. Two rows by four columns give eight
    // elements, and the new column is zero.
    ASSERT_EQ(SafeArrayRedim(psa, &wider), S_OK);
    // Fetched again because resizing may move the storage.
    data = static_cast<const LONG*>(psa->pvData);
    EXPECT_EQ(std::vector<LONG>(data, data + 8), (std::vector<LONG>{10, 20, 11, 21, 12, 22, 0, 0}));
    const LONG corner[] = {2, 2};
    ASSERT_EQ(SafeArrayGetElement(psa, corner, &value), S_OK);
    EXPECT_EQ(value, 22);
    ASSERT_EQ(SafeArrayDestroy(psa), S_OK);
}

TEST(WinSafeArray, RedimReleasesDroppedStrings)
{
    SAFEARRAY* psa = SafeArrayCreateVector(VT_BSTR, 0, 3);
    ASSERT_NE(psa, nullptr);
    const wchar_t* names[] = {L"left", L"centre", L"right"};
    for (LONG i = 0; i < 3; ++i)
        ASSERT_EQ(putText(psa, i, names[i]), S_OK);
    // One element starting at index 5. Elements keep their position and not their index, so "left"
    // moves from index 0 to 5 and the other two are dropped.
    const SAFEARRAYBOUND shorter = {1, 5};
    ASSERT_EQ(SafeArrayRedim(psa, &shorter), S_OK); // ASan reports the two strings if leaked
    LONG lower = 0;
    ASSERT_EQ(SafeArrayGetLBound(psa, 1, &lower), S_OK);
    EXPECT_EQ(lower, 5);
    BSTR kept = nullptr;
    const LONG five = 5;
    ASSERT_EQ(SafeArrayGetElement(psa, &five, &kept), S_OK);
    EXPECT_EQ(bstrText(kept), L"left");
    SysFreeString(kept);

    const SAFEARRAYBOUND longer = {3, 5};
    ASSERT_EQ(SafeArrayRedim(psa, &longer), S_OK);
    // Slots gained by growing are null strings, not leftovers of the ones dropped before.
    EXPECT_EQ(static_cast<BSTR*>(psa->pvData)[2], nullptr);

    ASSERT_EQ(SafeArrayLock(psa), S_OK);
    // A resize could free or move data that the lock holder is using, so it is refused.
    EXPECT_EQ(SafeArrayRedim(psa, &shorter), DISP_E_ARRAYISLOCKED);
    ASSERT_EQ(SafeArrayUnlock(psa), S_OK);
    ASSERT_EQ(SafeArrayDestroy(psa), S_OK);
}

TEST(WinSafeArray, RefusedShapesAndTypes)
{
    EXPECT_EQ(SafeArrayCreateVector(VT_DISPATCH, 0, 1), nullptr);
    EXPECT_EQ(SafeArrayCreateVector(VT_EMPTY, 0, 1), nullptr);
    // The element count is 65536 * 65536 = 2^32, which wraps to 0 in 32 bits, so a size computed
    // in that width would look like an empty array.
    const SAFEARRAYBOUND huge[] = {{0x10000, 0}, {0x10000, 0}};
    EXPECT_EQ(SafeArrayCreate(VT_R8, 2, huge), nullptr); // 32 GiB
    EXPECT_EQ(SafeArrayCreate(VT_R8, 0, huge), nullptr);
    VARTYPE vt = VT_EMPTY;
    EXPECT_EQ(SafeArrayGetVartype(nullptr, &vt), E_INVALIDARG);
    EXPECT_EQ(SafeArrayDestroy(nullptr), S_OK);
    // A non-null marker that is never dereferenced; it shows that copying a null array really
    // writes null to the output.
    SAFEARRAY* copy = reinterpret_cast<SAFEARRAY*>(1);
    EXPECT_EQ(SafeArrayCopy(nullptr, &copy), S_OK);
    EXPECT_EQ(copy, nullptr);

    // An empty vector has no data but valid bounds.
    SAFEARRAY* empty = SafeArrayCreateVector(VT_I2, 0, 0);
    ASSERT_NE(empty, nullptr);
    // Starts at 0 so that the expected -1, lower bound 0 plus count 0 minus 1, must have been
    // written by the call.
    LONG upper = 0;
    ASSERT_EQ(SafeArrayGetUBound(empty, 1, &upper), S_OK);
    EXPECT_EQ(upper, -1);
    ASSERT_EQ(SafeArrayCopy(empty, &copy), S_OK);
    EXPECT_EQ(SafeArrayDestroy(copy), S_OK);
    EXPECT_EQ(SafeArrayDestroy(empty), S_OK);
}

TEST(WinVariantArrays, NestedArraysCopyAndClearDeeply)
{
    // A VARIANT array holding a number, a string and an array of strings.
    SAFEARRAY* inner = SafeArrayCreateVector(VT_BSTR, 0, 2);
    ASSERT_NE(inner, nullptr);
    const LONG zero = 0;
    const LONG one = 1;
    const LONG two = 2;
    ASSERT_EQ(putText(inner, 0, L"PK0+00"), S_OK);
    ASSERT_EQ(putText(inner, 1, L"PK1+00"), S_OK);

    SAFEARRAY* outer = SafeArrayCreateVector(VT_VARIANT, 0, 3);
    ASSERT_NE(outer, nullptr);
    Var number = makeR8(12.5);
    Var name = makeStr(L"alignment");
    Var list;
    list.v.vt = VT_ARRAY | VT_BSTR;
    list.v.parray = inner; // owned by `list` from here
    // For VT_VARIANT elements the address of a VARIANT is passed and its contents are copied
    // deeply. `number`, `name` and `list` therefore keep their own values and clear them
    // separately.
    ASSERT_EQ(SafeArrayPutElement(outer, &zero, &number.v), S_OK);
    ASSERT_EQ(SafeArrayPutElement(outer, &one, &name.v), S_OK);
    ASSERT_EQ(SafeArrayPutElement(outer, &two, &list.v), S_OK);

    Var original;
    original.v.vt = VT_ARRAY | VT_VARIANT;
    // From here `original` owns the array; `outer` remains only as a shorthand and must not be
    // destroyed by hand.
    original.v.parray = outer;
    Var copy;
    ASSERT_EQ(VariantCopy(&copy.v, &original.v), S_OK);
    ASSERT_EQ(copy.v.vt, VT_ARRAY | VT_VARIANT);
    EXPECT_NE(copy.v.parray, outer);
    EXPECT_TRUE(vdhost::variantsEqual(copy.v, original.v));

    const VARIANT* copied = static_cast<const VARIANT*>(copy.v.parray->pvData);
    ASSERT_EQ(copied[2].vt, VT_ARRAY | VT_BSTR);
    // The nested array and the string must be new allocations too; a copy of the top level alone
    // would leave both variants freeing the same ones.
    EXPECT_NE(copied[2].parray, static_cast<const VARIANT*>(outer->pvData)[2].parray);
    EXPECT_NE(copied[1].bstrVal, static_cast<const VARIANT*>(outer->pvData)[1].bstrVal);

    // A change deep in the copy leaves the original alone and makes them differ.
    ASSERT_EQ(putText(copied[2].parray, 1, L"PK2+00"), S_OK);
    EXPECT_FALSE(vdhost::variantsEqual(copy.v, original.v));
    // Left uninitialised, so the call below has to fill it without clearing what was there.
    VARIANT element;
    ASSERT_EQ(SafeArrayGetElement(outer, &two, &element), S_OK);
    BSTR station = nullptr;
    ASSERT_EQ(SafeArrayGetElement(element.parray, &one, &station), S_OK);
    EXPECT_EQ(bstrText(station), L"PK1+00");
    SysFreeString(station);
    // The element is a deep copy with its own string array, which this clear releases without
    // touching `outer`.
    ASSERT_EQ(VariantClear(&element), S_OK);

    // A locked array cannot be cleared; the variant keeps it.
    void* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(copy.v.parray, &data), S_OK);
    EXPECT_EQ(VariantClear(&copy.v), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(copy.v.vt, VT_ARRAY | VT_VARIANT);
    // The unlock is required: the destructor of `copy` expects its clear to succeed.
    ASSERT_EQ(SafeArrayUnaccessData(copy.v.parray), S_OK);

    // Arrays do not convert to scalars.
    Var dest = makeI4(1);
    EXPECT_EQ(VariantChangeType(&dest.v, &original.v, 0, VT_BSTR), DISP_E_TYPEMISMATCH);
    // The Var destructors clear everything; ASan reports any leak.
}

TEST(WinVariantErrors, MessagesForKnownCodes)
{
    EXPECT_STREQ(vdhost::automationErrorMessage(DISP_E_TYPEMISMATCH), L"Type mismatch.");
    EXPECT_STREQ(vdhost::automationErrorMessage(DISP_E_OVERFLOW), L"Out of present range.");
    // An unknown code gives null and not an empty or generic text. The cast is needed because
    // HRESULT is signed and the literal has the top bit set.
    EXPECT_EQ(vdhost::automationErrorMessage(static_cast<HRESULT>(0x80001234)), nullptr);
}
} // namespace winVariantTest
