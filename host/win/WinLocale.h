#pragma once
// National-language date formatting as the modules call it: GetDateFormatW with the user's
// default locale. The host's user locale is Russian, whose short date picture is "dd.MM.yyyy";
// the picture can be replaced (tests, other locales) with vdhost::setShortDatePicture.
//
// Pictures: d (day without a leading zero), dd (two digits), M, MM (month likewise), y (year
// of the century without a leading zero), yy (two digits), yyyy or longer (the full year), and
// text in single quotes ('' is a quote); any other character that is no letter is copied. A
// picture with another letter outside quotes (day or month names, era) or an open quote is
// refused.

#include "win/WinTypes.h"

#include <string>

typedef DWORD LCID;

#ifndef LOCALE_USER_DEFAULT
#define LOCALE_USER_DEFAULT 0x0400
#endif
#ifndef LOCALE_SYSTEM_DEFAULT
#define LOCALE_SYSTEM_DEFAULT 0x0800
#endif

#define DATE_SHORTDATE 0x00000001

struct SYSTEMTIME
{
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
typedef SYSTEMTIME* LPSYSTEMTIME;

// The date in `date` (null: today, local time) as text: with a picture `format` (then `flags`
// must be 0), else with the short date picture of the locale (`flags` DATE_SHORTDATE or 0;
// the user's and the system's default locale share the host's picture). Writes the text and
// its terminator into `out` and returns the characters written, terminator included; with
// `size` 0 only returns the count needed. 0 with the last error ERROR_INSUFFICIENT_BUFFER
// when `out` is too small (nothing written), ERROR_INVALID_PARAMETER for a date outside
// 1601..30827 or a month or day that does not exist, an unknown locale, other flags, a
// negative size, a null `out` with a size, or a picture that is refused.
int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR format, LPWSTR out, int size);

namespace vdhost
{
// The short date picture of the host's locale; "dd.MM.yyyy" until replaced.
std::wstring shortDatePicture();
// Replaces the picture; false (nothing changed) for a picture that is refused.
bool setShortDatePicture(const std::wstring& picture);
} // namespace vdhost
