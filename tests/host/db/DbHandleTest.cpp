/*
 * Checks that handles turn into upper-case hexadecimal text and back, that bad text gives a null
 * handle, and that error statuses have names.
 */
#include "db/AcDbHandle.h"
#include "rx/AcadErrorStatus.h"

#include <gtest/gtest.h>

#include <string>

namespace dbHandleTest
{
namespace
{
TEST(DbHandle, TextFormRoundTrips)
{
    struct Case
    {
        Adesk::UInt64 value;
        const wchar_t* text;
    };
    const Case cases[] = {{0, L"0"}, {0x1F, L"1F"}, {0xABCDEF0123456789ull, L"ABCDEF0123456789"}, {1, L"1"}};
    for (const Case& c : cases)
    {
        // A 64-bit value takes up to 16 hexadecimal digits, and the terminator makes 17.
        ACHAR buffer[17];
        ASSERT_TRUE(AcDbHandle(c.value).getIntoAsciiBuffer(buffer, 17));
        EXPECT_EQ(std::wstring(buffer), c.text);
        EXPECT_EQ(AcDbHandle(c.text).value(), c.value);
    }
    EXPECT_EQ(AcDbHandle(L"1f").value(), 0x1Fu);
}

TEST(DbHandle, BadTextGivesNullAndSmallBuffersAreRefused)
{
    // The last text has 17 digits, one more than 64 bits can hold.
    for (const wchar_t* text : {L"", L"G1", L"1 2", L"-1", L"11111111111111111"})
        EXPECT_TRUE(AcDbHandle(text).isNull()) << text;
    EXPECT_TRUE(AcDbHandle(static_cast<const ACHAR*>(nullptr)).isNull());
    ACHAR buffer[3] = {L'x', L'x', L'x'};
    // Four digits and a terminator need five places, so the call fails and leaves an empty string;
    // 0x12 below fills the three places exactly.
    EXPECT_FALSE(AcDbHandle(0x1234).getIntoAsciiBuffer(buffer, 3));
    EXPECT_EQ(buffer[0], 0);
    EXPECT_TRUE(AcDbHandle(0x12).getIntoAsciiBuffer(buffer, 3));
    EXPECT_EQ(std::wstring(buffer), L"12");
}

TEST(DbErrorStatusText, NamesKnownStatusesAndNumbersUnknownOnes)
{
    EXPECT_EQ(std::wstring(acadErrorStatusText(Acad::eOk)), L"eOk");
    EXPECT_EQ(std::wstring(acadErrorStatusText(Acad::eWasOpenForWrite)), L"eWasOpenForWrite");
    EXPECT_EQ(static_cast<int>(Acad::eWasOpenForWrite), 83);
    // A status without a name gets its text built from its number.
    const ACHAR* unknown = acadErrorStatusText(static_cast<Acad::ErrorStatus>(9999));
    EXPECT_EQ(std::wstring(unknown), L"Unknown error status 9999");
    // The text stays valid: a second call gives the same pointer.
    EXPECT_EQ(unknown, acadErrorStatusText(static_cast<Acad::ErrorStatus>(9999)));
}
} // namespace
} // namespace dbHandleTest
