/*
 * Checks how GUIDs are written as text, read back and created at random. The text form ties the
 * tests together: toString feeds the round trip and also the check of random GUIDs. Failing calls
 * must leave the caller's output as it was.
 */
#include "win/WinGuid.h"

#include "win/WinString.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace winGuidTest
{
namespace
{
// The first three fields are printed as numbers and the last eight bytes in memory order, with a
// dash after the second of them.
const GUID kSample = {0x12345678, 0x9ABC, 0xDEF0, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF}};

std::wstring toString(const GUID& guid)
{
    wchar_t text[VD_GUID_STRING_LENGTH];
    // The count returned includes the terminator, so success equals the whole buffer size.
    EXPECT_EQ(StringFromGUID2(guid, text, VD_GUID_STRING_LENGTH), VD_GUID_STRING_LENGTH);
    return text;
}
} // namespace

TEST(WinGuid, StringFormAndRoundTrip)
{
    EXPECT_EQ(toString(kSample), L"{12345678-9ABC-DEF0-0123-456789ABCDEF}");
    EXPECT_EQ(toString(GUID_NULL), L"{00000000-0000-0000-0000-000000000000}");

    CLSID parsed = GUID_NULL;
    ASSERT_EQ(CLSIDFromString(L"{12345678-9abc-def0-0123-456789abcdef}", &parsed), S_OK);
    EXPECT_TRUE(IsEqualGUID(parsed, kSample));
    IID iid = GUID_NULL;
    ASSERT_EQ(IIDFromString(toString(kSample).c_str(), &iid), S_OK);
    EXPECT_EQ(iid, kSample);
    EXPECT_NE(iid, GUID_NULL);
}

TEST(WinGuid, StringNeedsRoomForTerminator)
{
    wchar_t text[VD_GUID_STRING_LENGTH] = {L'x'};
    // One element short gives 0, and the buffer is not touched, not even with a cut text.
    EXPECT_EQ(StringFromGUID2(kSample, text, VD_GUID_STRING_LENGTH - 1), 0);
    EXPECT_EQ(text[0], L'x');
}

TEST(WinGuid, MalformedStringsLeaveOutputUnchanged)
{
    const wchar_t* const bad[] = {
        L"",
        L"12345678-9ABC-DEF0-0123-456789ABCDEF",    // no braces
        L"{12345678-9ABC-DEF0-0123-456789ABCDEF",   // no closing brace
        L"{12345678-9ABC-DEF0-0123-456789ABCDEF}x", // trailing text
        L"{12345678-9ABC-DEF0-0123-456789ABCDE}",   // a digit short
        L"{12345678-9ABC-DEF0-0123-456789ABCDEG}",  // not hex
        L"{123456789-ABC-DEF0-0123-456789ABCDEF}",  // dash misplaced
        L"{12345678-9ABC-DEF0-0123+456789ABCDEF}",  // wrong separator
        L"{ 2345678-9ABC-DEF0-0123-456789ABCDEF}",  // blank
    };
    for (const wchar_t* text : bad)
    {
        SCOPED_TRACE(vdhost::wideToUtf8(text));
        CLSID clsid = kSample;
        // The two parsers refuse the same texts but report them with different codes.
        EXPECT_EQ(CLSIDFromString(text, &clsid), CO_E_CLASSSTRING);
        EXPECT_EQ(clsid, kSample);
        IID iid = kSample;
        EXPECT_EQ(IIDFromString(text, &iid), E_INVALIDARG);
        EXPECT_EQ(iid, kSample);
    }
    CLSID clsid = kSample;
    EXPECT_EQ(CLSIDFromString(nullptr, &clsid), CO_E_CLASSSTRING);
    EXPECT_EQ(clsid, kSample);
}

TEST(WinGuid, RandomGuidsAreVersion4WithRfcVariant)
{
    std::set<std::wstring> seen;
    for (int i = 0; i < 64; ++i)
    {
        GUID guid;
        ASSERT_EQ(CoCreateGuid(&guid), S_OK);
        EXPECT_EQ(guid.Data3 >> 12, 4);
        // The mask keeps the top two bits, which must be 10. The digit at index 20 is therefore 8,
        // 9, A or B, and the one at index 15 is the version.
        EXPECT_EQ(guid.Data4[0] & 0xC0, 0x80);
        const std::wstring text = toString(guid);
        EXPECT_EQ(text[15], L'4');
        EXPECT_NE(std::wstring(L"89AB").find(text[20]), std::wstring::npos);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 64u);
    EXPECT_EQ(CoCreateGuid(nullptr), E_INVALIDARG);
}
} // namespace winGuidTest
