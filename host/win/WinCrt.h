#pragma once
// The C runtime's text-to-number conversions of wide strings, as the Windows runtime the modules
// were built against does them, always in the C locale (the decimal separator is '.' whatever
// the process locale is).
//
// Leading white space (space, tab, LF, VT, FF, CR) is skipped, then an optional sign; the
// conversion stops at the first character that does not belong to the number, and text with no
// digits gives 0. A null string gives 0 and sets errno to EINVAL.

#include <locale.h>

// [sign] [digits] [.digits] [{e|E|d|D} [sign] digits]: the Fortran-style exponent letters d and
// D count as e; an exponent letter not followed by digits ends the number before it. "inf",
// "infinity" and "nan" in any case (after the sign) are infinity and NaN, so that what "%f"
// writes reads back; hexadecimal numbers are not numbers (0). A value too large for a
// double gives +/-HUGE_VAL (infinity) and one too small a denormal or 0, with errno ERANGE.
double _wtof(const wchar_t* text);

namespace vdhost
{
// The C locale, for the *_l functions and uselocale, so that numbers are read and written with
// a decimal point whatever the process locale is (the user interface sets the user's).
locale_t cLocale();
} // namespace vdhost

// [sign] decimal digits. A value outside the int range gives INT_MAX or INT_MIN (by its sign)
// and sets errno to ERANGE; the remaining digits are still consumed, so "99999999999x" is
// INT_MAX.
int _wtoi(const wchar_t* text);
