/*
 * Formats dates by a picture string. GetDateFormatW checks its arguments, takes today's local date
 * when none is given, chooses the caller's picture or the stored short one, and has applyPicture
 * build the whole text before the caller's buffer is touched. The same applyPicture run without a
 * date is the check in setShortDatePicture, so a replacement picture has passed the parser that
 * will later use it. The stored picture is shared between threads, guarded by a mutex and handed
 * out as a copy.
 */
#include "win/WinLocale.h"

#include "win/WinFiles.h"

#include <ctime>
#include <cwctype>
#include <mutex>
#include <optional>

namespace winLocale
{
std::mutex pictureMutex;
std::wstring currentPicture = L"dd.MM.yyyy";

bool isLeapYear(int year)
{
    // Century years are leap years only when 400 divides them: 2000 is one, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, since it indexes the table unchecked.
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

void appendNumber(std::wstring& text, int value, int minimumDigits)
{
    std::wstring digits = std::to_wstring(value);
    // Pads but does not cut: 7 with two digits gives "07", 12 with one digit stays "12".
    if (static_cast<int>(digits.size()) < minimumDigits)
        digits.insert(0, minimumDigits - digits.size(), L'0');
    text += digits;
}

// The picture applied to the date; nothing for a picture that is refused. Without a date the
// picture is only checked.
std::optional<std::wstring> applyPicture(const std::wstring& picture, const SYSTEMTIME* date)
{
    std::wstring text;
    for (size_t i = 0; i < picture.size();)
    {
        const wchar_t c = picture[i];
        if (c == L'\'')
        {
            // Quoted text up to the closing quote; two quotes stand for one.
            ++i;
            // For the picture 'a''b' the loop takes a, turns the doubled quote into one, takes b
            // and leaves at the last quote, giving a'b. Reaching the end of the picture first
            // means the quote was left open.
            for (;;)
            {
                if (i >= picture.size())
                    return std::nullopt;
                if (picture[i] == L'\'')
                {
                    if (i + 1 < picture.size() && picture[i + 1] == L'\'')
                    {
                        text += L'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += picture[i++];
            }
            continue;
        }
        if (!std::iswalpha(static_cast<wint_t>(c)))
        {
            text += c;
            ++i;
            continue;
        }
        // A run of the same letter is one field, and its length chooses the form: dd.MM.yyyy has
        // the runs dd, MM and yyyy with the dots copied between them.
        size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c)
            ++run;
        i += run;
        if ((c == L'd' || c == L'M') && run <= 2)
        {
            if (date != nullptr)
                appendNumber(text, c == L'd' ? date->wDay : date->wMonth, static_cast<int>(run));
        }
        else if (c == L'y' && run != 3)
        {
            if (date != nullptr)
            {
                // For the year 2005, y gives "5", yy gives "05", and four or more letters give
                // "2005".
                if (run <= 2)
                    appendNumber(text, date->wYear % 100, static_cast<int>(run));
                else
                    appendNumber(text, date->wYear, 4);
            }
        }
        else
            return std::nullopt;
    }
    return text;
}

int refuse(DWORD error)
{
    SetLastError(error);
    return 0;
}
} // namespace winLocale

using winLocale::applyPicture;
using winLocale::daysInMonth;

int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR format, LPWSTR out, int size)
{
    if (size < 0 || (out == nullptr && size != 0))
        return winLocale::refuse(ERROR_INVALID_PARAMETER);
    if (locale != LOCALE_USER_DEFAULT && locale != LOCALE_SYSTEM_DEFAULT)
        return winLocale::refuse(ERROR_INVALID_PARAMETER);
    // A picture from the caller allows no flags at all; without one, DATE_SHORTDATE is the only
    // bit accepted.
    if (format != nullptr ? flags != 0 : (flags & ~static_cast<DWORD>(DATE_SHORTDATE)) != 0)
        return winLocale::refuse(ERROR_INVALID_PARAMETER);
    SYSTEMTIME today{};
    if (date == nullptr)
    {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        if (localtime_r(&now, &local) == nullptr)
            return winLocale::refuse(ERROR_INVALID_PARAMETER);
        // struct tm counts years from 1900 and months from 0.
        today.wYear = static_cast<WORD>(local.tm_year + 1900);
        today.wMonth = static_cast<WORD>(local.tm_mon + 1);
        today.wDay = static_cast<WORD>(local.tm_mday);
        date = &today;
    }
    // The month is tested before daysInMonth is called, because that function uses it as an index.
    // 29 February passes for 2024 and is refused for 2023.
    if (date->wYear < 1601 || date->wYear > 30827 || date->wMonth < 1 || date->wMonth > 12 || date->wDay < 1 ||
        date->wDay > daysInMonth(date->wYear, date->wMonth))
        return winLocale::refuse(ERROR_INVALID_PARAMETER);
    const std::wstring picture = format != nullptr ? std::wstring(format) : vdhost::shortDatePicture();
    const std::optional<std::wstring> text = applyPicture(picture, date);
    if (!text)
        return winLocale::refuse(ERROR_INVALID_PARAMETER);
    // The count includes the terminator, so a date in the form dd.MM.yyyy needs 11.
    const int needed = static_cast<int>(text->size()) + 1;
    if (size == 0)
        return needed;
    if (size < needed)
        return winLocale::refuse(ERROR_INSUFFICIENT_BUFFER);
    text->copy(out, text->size());
    out[text->size()] = L'\0';
    return needed;
}

namespace vdhost
{
std::wstring shortDatePicture()
{
    std::lock_guard<std::mutex> lock(winLocale::pictureMutex);
    return winLocale::currentPicture;
}

bool setShortDatePicture(const std::wstring& picture)
{
    // The check works on the argument alone, so it runs before the lock is taken.
    if (!applyPicture(picture, nullptr))
        return false;
    std::lock_guard<std::mutex> lock(winLocale::pictureMutex);
    winLocale::currentPicture = picture;
    return true;
}
} // namespace vdhost
