// GetDateFormatW: the host's Russian short date, pictures given or set, the sizes and the
// refused dates, locales, flags and pictures.
#include "win/WinFiles.h"
#include "win/WinLocale.h"

#include <gtest/gtest.h>

#include <ctime>
#include <cwchar>
#include <string>

namespace winLocaleTest
{
// Nothing is range-checked here, so impossible dates such as month 13 or day 0 reach
// GetDateFormatW as given. The value-initialisation leaves the weekday and the time fields zero.
SYSTEMTIME day(int year, int month, int dayOfMonth)
{
    SYSTEMTIME date{};
    date.wYear = static_cast<WORD>(year);
    date.wMonth = static_cast<WORD>(month);
    date.wDay = static_cast<WORD>(dayOfMonth);
    return date;
}

// The text of the date, or "<error N>" with the last error.
std::wstring format(const SYSTEMTIME* date, const wchar_t* picture = nullptr, DWORD flags = DATE_SHORTDATE)
{
    wchar_t buffer[1024];
    // Cleared first, so that the number in "<error N>" comes from this call and not from an
    // earlier failure.
    SetLastError(0);
    const int written = GetDateFormatW(LOCALE_USER_DEFAULT, flags, date, picture, buffer, 1024);
    if (written == 0)
        return L"<error " + std::to_wstring(GetLastError()) + L">";
    // The returned count includes the terminator: "05.03.2024" has 10 characters and gives 11.
    EXPECT_EQ(written, static_cast<int>(std::wcslen(buffer)) + 1);
    return buffer;
}

// Restores the host's picture after a test that replaces it.
class WinLocaleTest : public ::testing::Test
{
protected:
    void TearDown() override { EXPECT_TRUE(vdhost::setShortDatePicture(L"dd.MM.yyyy")); }
};

TEST_F(WinLocaleTest, RussianShortDateAndPictures)
{
    EXPECT_EQ(vdhost::shortDatePicture(), L"dd.MM.yyyy");
    const SYSTEMTIME first = day(2024, 3, 5);
    struct Case
    {
        const wchar_t* picture;
        DWORD flags;
        const wchar_t* text;
    };
    // A null picture means the short date, with or without the flag; a picture together with
    // DATE_SHORTDATE is refused. Two quotes inside quoted text stand for one quote.
    const Case cases[] = {
        {nullptr, DATE_SHORTDATE, L"05.03.2024"},
        {nullptr, 0, L"05.03.2024"},
        {L"d/M/yy", 0, L"5/3/24"},
        {L"yyyy-MM-dd", 0, L"2024-03-05"},
        {L"y", 0, L"24"},
        {L"'Дата:' dd.MM 'г''од'", 0, L"Дата: 05.03 г'од"},
        {L"dddd", 0, L"<error 87>"},
        {L"MMM yyyy", 0, L"<error 87>"},
        {L"dd 'open", 0, L"<error 87>"},
        {L"dd.MM.yyyy", DATE_SHORTDATE, L"<error 87>"},
        {nullptr, 0x4, L"<error 87>"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.picture == nullptr ? "short date" : "picture");
        EXPECT_EQ(format(&first, c.picture, c.flags), c.text);
    }
    SYSTEMTIME early = day(1905, 12, 31);
    EXPECT_EQ(format(&early), L"31.12.1905");
    SYSTEMTIME leap = day(2000, 2, 29);
    EXPECT_EQ(format(&leap), L"29.02.2000");

    EXPECT_TRUE(vdhost::setShortDatePicture(L"M/d/yyyy"));
    EXPECT_EQ(format(&first), L"3/5/2024");
    // A refused picture must leave the one set before in force, which the next line checks.
    EXPECT_FALSE(vdhost::setShortDatePicture(L"dddd, d MMMM"));
    EXPECT_EQ(vdhost::shortDatePicture(), L"M/d/yyyy");
}

TEST_F(WinLocaleTest, RefusedDatesAndSizes)
{
    // 1900 is divisible by 100 but not by 400, so it has no 29 February, while 2000 above has one.
    // The year 1600 lies just below 1601, the first year Windows accepts.
    const SYSTEMTIME refused[] = {day(1900, 2, 29), day(2023, 2, 29), day(2024, 13, 1), day(2024, 0, 1),
                                  day(2024, 4, 31), day(2024, 1, 0), day(1600, 1, 1)};
    for (const SYSTEMTIME& date : refused)
    {
        SCOPED_TRACE(date.wYear * 10000 + date.wMonth * 100 + date.wDay);
        EXPECT_EQ(format(&date), L"<error 87>");
    }

    const SYSTEMTIME date = day(2024, 3, 5);
    // With size 0 nothing is written and the needed size comes back.
    EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, nullptr, 0), 11);
    // Ten characters are one short of the 11 needed; the failed call must not leave part of a date
    // behind.
    wchar_t small[10] = L"untouched";
    SetLastError(0);
    EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, small, 10), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::wstring(small), L"untouched");
    wchar_t exact[11];
    EXPECT_EQ(GetDateFormatW(LOCALE_SYSTEM_DEFAULT, DATE_SHORTDATE, &date, nullptr, exact, 11), 11);
    EXPECT_EQ(std::wstring(exact), L"05.03.2024");
    SetLastError(0);
    // The buffer is large enough here, so the refusal can only come from the locale.
    EXPECT_EQ(GetDateFormatW(0x0419, DATE_SHORTDATE, &date, nullptr, exact, 11), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // A null buffer is accepted only with size 0.
    EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, nullptr, 11), 0);

    // No date: today in local time.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::wstring today = format(nullptr, L"yyyy", 0);
    // The year may turn between reading the clock above and formatting, so the next year passes
    // too.
    EXPECT_TRUE(today == std::to_wstring(local.tm_year + 1900) || today == std::to_wstring(local.tm_year + 1901));
}
} // namespace winLocaleTest
