/*
 * Converts between typed text and numbers and holds the module's rounding, comparing, searching,
 * sorting and slope conversions. Both parsers check the characters first, because the C functions
 * behind them stop quietly at the first one they cannot use. Trimming and the shortest text build
 * on the same decimal formatting, so they round alike. Sorting and searching share their
 * comparison functions, so an array sorted here is in the order the search needs.
 */
#include "vdutNumbers.h"

#include "vdutFormat.h"

#include "db/resbuf.h"
#include "ed/acedSysVar.h"
#include "mfc/DecimalRound.h"
#include "win/WinCrt.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace
{
constexpr double kNumbersPi = 3.141592653589793;

// The character rules of a typed number: only `allowed` characters, at most one of each sign
// and only in front, at most one point, at least one digit (a lone sign or point is no number).
bool vdutIsNumberText(const CString& text, const wchar_t* allowed)
{
    const int length = text.GetLength();
    // SpanIncluding gives the leading run of allowed characters; a shorter run means a foreign one
    // follows. Blanks and exponents such as "1e5" are refused this way.
    if (length == 0 || text.SpanIncluding(allowed).GetLength() != length)
        return false;
    int points = 0;
    bool digit = false;
    for (int i = 0; i < length; ++i)
    {
        const wchar_t ch = text[i];
        if ((ch == L'-' || ch == L'+') && i != 0)
            return false;
        if (ch == L'.' && ++points > 1)
            return false;
        if (ch >= L'0' && ch <= L'9')
            digit = true;
    }
    return digit;
}

int vdutCompareIntItems(const void* a, const void* b)
{
    return vdutIntCmp(*static_cast<const int*>(a), *static_cast<const int*>(b));
}

int vdutCompareInt64Items(const void* a, const void* b)
{
    const INT64 x = *static_cast<const INT64*>(a);
    const INT64 y = *static_cast<const INT64*>(b);
    // Compared rather than subtracted: the difference of two 64-bit values may not fit the int
    // that qsort and bsearch expect.
    return x < y ? -1 : (x == y ? 0 : 1);
}

// A double as an int, saturated at the ends of the range (NaN: 0): the cast itself is undefined
// out of range.
int vdutSaturatedInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}
} // namespace

extern "C" VD_UTILITIES_API int vdutStrToDouble(const CString& text, double& value)
{
    // On each failure `value` keeps what the caller had in it.
    if (!vdutIsNumberText(text, L"+-.0123456789"))
        return 0;
    const double result = _wtof(text);
    if (!std::isfinite(result)) // more digits than a double holds
        return 0;
    value = result;
    return 1;
}

extern "C" VD_UTILITIES_API int vdutStrToInt(const CString& text, int& value)
{
    if (!vdutIsNumberText(text, L"+-0123456789"))
        return 0;
    // The library sets errno on failure but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    const int result = _wtoi(text);
    if (errno == ERANGE) // beyond the int range: _wtoi would give INT_MAX or INT_MIN
        return 0;
    value = result;
    return 1;
}

extern "C" VD_UTILITIES_API CString vdutDoubleToStr(double value, int decimals, BOOL rounding)
{
    if (decimals < 0)
        decimals = 0;
    // Rounded, the text is made from the decimal digits themselves: a double cannot hold every
    // ten-decimal value of a coordinate, so printing the rounded double could move its last digit.
    if (rounding && std::isfinite(value) && decimals <= vdhost::kDecimalRoundMaxDecimals)
        return CString(vdhost::roundedDecimalText(value, decimals).c_str());
    CString format;
    // The doubled percent sign prints as one, so 3 decimals give the format "%.3f". This way
    // serves unrounded output, values that are not finite and more decimals than the rounding
    // helper takes.
    format.Format(L"%%.%df", decimals);
    CString text;
    text.Format(format, value);
    return text;
}

extern "C" VD_UTILITIES_API CString vdutIntToStr(int value, int width)
{
    CString format;
    // A width of 5 gives "%5d", which pads on the left; a negative width pads on the right. A
    // longer number is not cut.
    format.Format(L"%%%dd", width);
    CString text;
    text.Format(format, value);
    return text;
}

extern "C" VD_UTILITIES_API CString vdutSignificantDoubleToStr(double value)
{
    // Rounding to nine decimals first removes binary noise: 0.1 + 0.2 becomes 0.3. The loop then
    // tries "0", which reads back as another value, and stops at "0.3", the first text that reads
    // back the same.
    const double rounded = _wtof(vdutDoubleToStr(value, 9, TRUE));
    CString text;
    for (int decimals = 0; decimals <= 9; ++decimals)
    {
        CString format;
        format.Format(L"%%.%df", decimals);
        text.Format(format, rounded);
        if (_wtof(text) == rounded)
            break;
    }
    return text;
}

// Rounds to the decimals rather than cutting them off: 2.34567 with 2 decimals gives 2.35.
extern "C" VD_UTILITIES_API double vdutTrimDouble(double value, int decimals)
{
    return _wtof(vdutDoubleToStr(value, decimals, TRUE));
}

extern "C" VD_UTILITIES_API int vdutDoubleToInt(double value)
{
    if (std::isnan(value))
        return 0;
    const double whole = std::trunc(value);
    const double fraction = value - whole;
    double result = whole;
    // Exactly a half goes towards zero: 2.5 gives 2 and -2.5 gives -2, while 2.6 gives 3 and -2.6
    // gives -3.
    if (std::fabs(fraction) > 0.5)
        result += value < 0.0 ? -1.0 : 1.0;
    return vdutSaturatedInt(result);
}

extern "C" VD_UTILITIES_API int vdutGetPrecision()
{
    resbuf rb;
    // When the variable cannot be read, two decimals are assumed.
    if (acedGetVar(L"LUPREC", &rb) != RTNORM)
        return 2;
    return rb.resval.rint;
}

extern "C" VD_UTILITIES_API int vdutIntCmp(int a, int b)
{
    return a < b ? -1 : (a == b ? 0 : 1);
}

extern "C" VD_UTILITIES_API int vdutDblCmp(double a, double b)
{
    return a < b ? -1 : (a == b ? 0 : 1);
}

// The items must be in ascending order. With equal items the index may be that of any one of them;
// -1 means not found, or no array to search.
VD_UTILITIES_API int vdutBSearch(int key, const int* items, int count)
{
    if (items == nullptr || count <= 0)
        return -1;
    const void* found =
        std::bsearch(&key, items, static_cast<size_t>(count), sizeof(int), vdutCompareIntItems);
    // bsearch answers with an address inside the array, and its distance from the start is the
    // index.
    return found == nullptr ? -1 : static_cast<int>(static_cast<const int*>(found) - items);
}

VD_UTILITIES_API INT64 vdutBSearch(INT64 key, const INT64* items, INT64 count)
{
    if (items == nullptr || count <= 0)
        return -1;
    const void* found =
        std::bsearch(&key, items, static_cast<size_t>(count), sizeof(INT64), vdutCompareInt64Items);
    return found == nullptr ? -1 : static_cast<const INT64*>(found) - items;
}

VD_UTILITIES_API void vdutQSort(int* items, int count)
{
    // A null or empty array is left alone, so callers need not test for it.
    if (items != nullptr && count > 0)
        std::qsort(items, static_cast<size_t>(count), sizeof(int), vdutCompareIntItems);
}

VD_UTILITIES_API void vdutQSort(INT64* items, INT64 count)
{
    if (items != nullptr && count > 0)
        std::qsort(items, static_cast<size_t>(count), sizeof(INT64), vdutCompareInt64Items);
}

extern "C" VD_UTILITIES_API double vdutRadToDeg(double radians)
{
    return radians / kNumbersPi * 180.0;
}

extern "C" VD_UTILITIES_API double vdutDegToRad(double degrees)
{
    return degrees * kNumbersPi / 180.0;
}

extern "C" VD_UTILITIES_API double vdutConvertAngle(double value, int fromUnit, int toUnit)
{
    // 0 percent, 1 per mille, 2 degrees of the slope's angle.
    if (fromUnit == toUnit || fromUnit < 0 || fromUnit > 2 || toUnit < 0 || toUnit > 2)
        return value;
    // Equal units have already returned, so each case has two possible sources and one test tells
    // them apart. Degrees go through the tangent: 45 degrees gives 100 per cent or 1000 per mille.
    switch (toUnit)
    {
    case 0:
        return fromUnit == 1 ? value / 10.0 : std::tan(value * kNumbersPi / 180.0) * 100.0;
    case 1:
        return fromUnit == 0 ? value * 10.0 : std::tan(value * kNumbersPi / 180.0) * 1000.0;
    default:
        // The way back takes the arc tangent of the plain ratio: 100 per cent is 1, which gives 45
        // degrees.
        return fromUnit == 0 ? std::atan(value / 100.0) / kNumbersPi * 180.0
                             : std::atan(value / 1000.0) / kNumbersPi * 180.0;
    }
}
