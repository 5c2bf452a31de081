#include "vdutFormat.h"

#include "vdutNumbers.h"

#include "VdMtRedirect.h"
#include "vdbsCompare.h"

#include "db/acdbAngleText.h"
#include "db/resbuf.h"
#include "ge/AcGeContext.h"
#include "mfc/DecimalRound.h"
#include "win/WinCrt.h"

#include <cmath>
#include <cstdarg>
#include <climits>
#include <string_view>

namespace
{
constexpr double kFormatPi = 3.141592653589793;

bool vdutIsDigitChar(wchar_t ch)
{
    return ch >= L'0' && ch <= L'9';
}

bool vdutIsExponentChar(wchar_t ch)
{
    return ch == L'e' || ch == L'E' || ch == L'd' || ch == L'D';
}
} // namespace

extern "C" VD_UTILITIES_API double vdutRoundDouble(double x, int decimals)
{
    // Half away from zero on the digits of the shortest text that reads back as x: 2.345 (stored
    // just below the half) gives 2.35, and a northing of 6543210.125 gives 6543210.13, where the
    // binary value's remainder would lie below the half by more than any fixed tolerance.
    return vdhost::roundDecimal(x, decimals);
}

extern "C" VD_UTILITIES_API int vdutRound(double x, int decimals)
{
    const double r = _wtof(vdutDoubleToStr(x, decimals, TRUE));
    if (std::isnan(r))
        return 0;
    if (std::fabs(r) >= 2147483647.0)
        return r < 0.0 ? INT_MIN : INT_MAX;
    const int i = static_cast<int>(r);
    if (std::fabs(r - i) < 0.5)
        return i;
    return r < 0.0 ? i - 1 : i + 1;
}

extern "C" VD_UTILITIES_API int vdutStringToDouble(const CString& text, double& value)
{
    CString trimmed(text);
    trimmed.Trim();
    const std::wstring_view s = trimmed.view();
    const size_t n = s.size();
    size_t i = 0;
    if (n == 0)
        return 0;
    if (s[0] == L'-' || s[0] == L'+')
        ++i;
    if (i == n)
        return 0;

    // Integer part: its value only tells whether it stays finite; the number itself is read
    // from the whole text at the end, correctly rounded.
    double integer = 0.0;
    bool integerDigits = false;
    for (; i < n && s[i] != L'.' && !vdutIsExponentChar(s[i]); ++i)
    {
        if (!vdutIsDigitChar(s[i]))
            return 0;
        integer = integer * 10.0 + (s[i] - L'0');
        if (!std::isfinite(integer))
            return 0;
        integerDigits = true;
    }

    // Fraction.
    bool fractionDigits = false;
    if (i < n && s[i] == L'.')
    {
        int count = 0;
        for (++i; i < n && !vdutIsExponentChar(s[i]); ++i)
        {
            if (!vdutIsDigitChar(s[i]) || ++count > 307)
                return 0;
            fractionDigits = true;
        }
    }
    // A number needs a digit before its exponent: "e5" or "-.e5" is none.
    if (!integerDigits && !fractionDigits)
        return 0;

    // Exponent.
    if (i < n)
    {
        ++i; // the letter
        if (i < n && (s[i] == L'-' || s[i] == L'+'))
            ++i;
        if (i == n)
            return 0;
        int exponent = 0;
        for (; i < n; ++i)
        {
            if (!vdutIsDigitChar(s[i]))
                return 0;
            if (exponent <= 308)
                exponent = exponent * 10 + (s[i] - L'0'); // stops growing once too large
        }
        if (exponent > 308)
            return 0;
    }

    const double result = _wtof(trimmed); // reads d and D as exponent letters too
    if (!std::isfinite(result) || (result != 0.0 && !std::isnormal(result)))
        return 0;
    value = result;
    return 1;
}

extern "C" VD_UTILITIES_API CString vdutStringFormat(const wchar_t* format, ...)
{
    CString text;
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    return text;
}

extern "C" VD_UTILITIES_API CString vdutLinearToString(double value)
{
    CString text;
    text.Format(L"%.4f", value);
    return text;
}

extern "C" VD_UTILITIES_API CString vdutElevationToString(double value)
{
    return vdutLinearToString(value);
}

extern "C" VD_UTILITIES_API CString vdutCoordinateToString(double value)
{
    return vdutLinearToString(value);
}

extern "C" VD_UTILITIES_API void vdutDgrMntSndToDgr(int degrees, int minutes, double seconds, double& result)
{
    // Only the degrees carry the sign: the angle is |degrees| d |minutes| ' |seconds| ", negated
    // when degrees < 0. So -0d30' cannot be given here (it reads as +0.5); the minutes and
    // seconds enter as magnitudes, as a negative part inside the text would make it no angle.
    const double magnitudeSeconds = std::fabs(seconds);
    const unsigned absMinutes =
        minutes < 0 ? 0u - static_cast<unsigned>(minutes) : static_cast<unsigned>(minutes);
    const unsigned absDegrees =
        degrees < 0 ? 0u - static_cast<unsigned>(degrees) : static_cast<unsigned>(degrees);
    CString text;
    text.Format(L"%ud%u'%s\"", absDegrees, absMinutes,
                static_cast<const wchar_t*>(vdutDoubleToStr(magnitudeSeconds, 10, TRUE)));
    double radians = 0.0;
    double decimal = 0.0;
    ACHAR buffer[64];
    if (acdbAngToF(text, 1, &radians) == RTNORM && acdbAngToS(radians, 0, 10, buffer, 64) == RTNORM)
        decimal = _wtof(buffer);
    result = degrees < 0 ? -decimal : decimal;
}

extern "C" VD_UTILITIES_API void vdutDgrToDgrMntSnd(double angle, int& degrees, int& minutes, double& seconds)
{
    // The text is "<d>d<m>'<s>\"" of the magnitude: the sign goes to the degrees alone.
    ACHAR buffer[64];
    degrees = 0;
    minutes = 0;
    seconds = 0.0;
    if (acdbAngToS(std::fabs(angle * kFormatPi / 180.0), 1, 10, buffer, 64) != RTNORM)
        return;
    const CString text(buffer);
    const int d = text.Find(L'd');
    const int apostrophe = text.Find(L'\'');
    if (d < 0 || apostrophe < d)
        return;
    degrees = _wtoi(text.Left(d));
    if (angle < 0.0)
        degrees = -degrees;
    minutes = _wtoi(text.Mid(d + 1, apostrophe - d - 1));
    CString rest = text.Mid(apostrophe + 1);
    rest.Truncate(rest.GetLength() > 0 ? rest.GetLength() - 1 : 0); // the closing double quote
    seconds = _wtof(rest);
}

extern "C" VD_UTILITIES_API double vdutDgrMntSndToDgr2(int degrees, int minutes, double seconds,
                                                       double& result)
{
    result = VdMtRedirect::FM_GRD(&degrees, &minutes, &seconds);
    return result;
}

extern "C" VD_UTILITIES_API int vdutDgrToDgrMntSnd2(double angle, int& degrees, int& minutes, double& seconds)
{
    VdMtRedirect::JM_GRMS(&angle, &degrees, &minutes, &seconds);
    if (isEqual(seconds, 60.0, AcGeContext::gTol))
    {
        seconds = 0.0;
        ++minutes;
    }
    if (minutes >= 60)
    {
        minutes = 0;
        ++degrees;
    }
    if (degrees >= 360)
        degrees -= 360;
    return degrees;
}

extern "C" VD_UTILITIES_API double vdutDgrToRdn(double degrees, double& result)
{
    result = VdMtRedirect::FM_GRRD(&degrees);
    return result;
}

extern "C" VD_UTILITIES_API double vdutRdnToDgr(double radians, double& result)
{
    result = VdMtRedirect::FM_RDGR(&radians);
    return result;
}

extern "C" VD_UTILITIES_API void vdutParseTabs(CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
    {
        if (text[i] != L'\t')
            continue;
        text.SetAt(i, L' ');
        const int more = 7 - i % 8;
        for (int k = 0; k < more; ++k)
            text.Insert(i + 1, L' ');
    }
}
