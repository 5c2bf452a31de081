#include "vdstNumberText.h"

#include "VdStConstants.h"

#include "vdutFormat.h"
#include "vdutNumbers.h"

#include "db/acdbAngleText.h"
#include "db/resbuf.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace vdstNumberText
{
constexpr double kUndefinedDouble = -1e20;

// The name of a variant's base type as the variant texts write it; null for a type without one.
const wchar_t* baseTypeName(unsigned type)
{
    switch (type)
    {
    case VT_EMPTY:
        return L"VT_EMPTY";
    case VT_NULL:
        return L"VT_NULL";
    case VT_I2:
        return L"VT_I2";
    case VT_I4:
        return L"VT_I4";
    case VT_R4:
        return L"VT_R4";
    case VT_R8:
        return L"VT_R8";
    case VT_CY:
        return L"VT_CY";
    case VT_DATE:
        return L"VT_DATE";
    case VT_BSTR:
        return L"VT_BSTR";
    case VT_DISPATCH:
        return L"VT_DISPATCH";
    case VT_ERROR:
        return L"VT_ERROR";
    case VT_BOOL:
        return L"VT_BOOL";
    case VT_VARIANT:
        return L"VT_VARIANT";
    case VT_UNKNOWN:
        return L"VT_UNKNOWN";
    case VT_I1:
        return L"VT_I1";
    case VT_UI1:
        return L"VT_UI1";
    case VT_UI2:
        return L"VT_UI2";
    case VT_UI4:
        return L"VT_UI4";
    case VT_I8:
        return L"VT_I8";
    case VT_UI8:
        return L"VT_UI8";
    case VT_INT:
        return L"VT_INT";
    case VT_UINT:
        return L"VT_UINT";
    case VT_VOID:
        return L"VT_VOID";
    case VT_HRESULT:
        return L"VT_HRESULT";
    case VT_PTR:
        return L"VT_PTR";
    case VT_SAFEARRAY:
        return L"VT_SAFEARRAY";
    case VT_CARRAY:
        return L"VT_CARRAY";
    case VT_USERDEFINED:
        return L"VT_USERDEFINED";
    case VT_LPSTR:
        return L"VT_LPSTR";
    case VT_LPWSTR:
        return L"VT_LPWSTR";
    case VT_FILETIME:
        return L"VT_FILETIME";
    case VT_BLOB:
        return L"VT_BLOB";
    case VT_STREAM:
        return L"VT_STREAM";
    case VT_STORAGE:
        return L"VT_STORAGE";
    case VT_STREAMED_OBJECT:
        return L"VT_STREAMED_OBJECT";
    case VT_STORED_OBJECT:
        return L"VT_STORED_OBJECT";
    case VT_BLOB_OBJECT:
        return L"VT_BLOB_OBJECT";
    case VT_CF:
        return L"VT_CF";
    case VT_CLSID:
        return L"VT_CLSID";
    default:
        return nullptr;
    }
}

// The text of a date as month, day and two-digit year ("%m %d %y"). OLE dates count days from
// 30 December 1899; for a negative date the whole part goes back and the fraction (the time of
// day) still counts forward. Dates outside the years 100 to 9999 are not dates.
CString dateText(DATE date)
{
    constexpr double kFirstDay = -657434.0; // 1 January 100
    constexpr double kLastDay = 2958465.0;  // 31 December 9999
    if (!std::isfinite(date) || date < kFirstDay || date >= kLastDay + 1.0)
        return L"Invalid DateTime";
    // Days from 1 March of year 0 of the proleptic Gregorian calendar, split into 400-year eras.
    const long long day = static_cast<long long>(std::trunc(date)) + 693899; // 1899-12-30
    const long long era = day / 146097;
    const long long dayOfEra = day - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthIndex = (5 * dayOfYear + 2) / 153; // from March
    const int dayOfMonth = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    const int month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    CString text;
    text.Format(L"%02d %02d %02d", month, dayOfMonth, static_cast<int>(year % 100));
    return text;
}

// The text of a currency through the variant conversion (four decimals at most, C locale).
CString currencyText(const VARIANT& value)
{
    VARIANT text;
    VariantInit(&text);
    CString result;
    if (VariantChangeType(&text, &value, 0, VT_BSTR) == S_OK && text.vt == VT_BSTR)
        result = CString(text.bstrVal, static_cast<int>(SysStringLen(text.bstrVal)));
    VariantClear(&text);
    return result;
}
} // namespace vdstNumberText

extern "C" VD_STYLES_API int vdstStringToDouble(const CString& text, double& value)
{
    if (text == g_strNoValue)
    {
        value = vdstNumberText::kUndefinedDouble;
        return 1;
    }
    return vdutStringToDouble(text, value);
}

extern "C" VD_STYLES_API int vdstStringToInteger(const CString& text, int& value)
{
    if (text == g_strNoValue)
    {
        value = INT_MIN;
        return 1;
    }
    return vdutStrToInt(text, value);
}

extern "C" VD_STYLES_API CString vdstDoubleToString(double value, int precision, int minimumDigits,
                                                    wchar_t fill)
{
    if (value == vdstNumberText::kUndefinedDouble)
        return g_strNoValue;
    CString text = vdutDoubleToStr(vdstRoundPrec(value, precision), precision, TRUE);
    if (minimumDigits <= 0)
        return text;
    // The integer part is filled as text, so that an integer part beyond the int range keeps all
    // its digits.
    const int sign = (!text.IsEmpty() && text[0] == L'-') ? 1 : 0;
    int point = text.Find(L'.');
    if (point < 0)
        point = text.GetLength();
    const int digits = point - sign;
    if (digits < minimumDigits)
        text.Insert(sign, CString(fill, minimumDigits - digits));
    return text;
}

extern "C" VD_STYLES_API CString vdstIntegerToString(int value, int minimumDigits, wchar_t fill)
{
    if (value == INT_MIN)
        return g_strNoValue;
    CString text;
    text.Format(L"%d", value);
    const int sign = value < 0 ? 1 : 0;
    const int digits = text.GetLength() - sign;
    if (minimumDigits > 0 && digits < minimumDigits)
        text.Insert(sign, CString(fill, minimumDigits - digits));
    return text;
}

extern "C" VD_STYLES_API CString vdstBooleanToString(int flag)
{
    return flag != 0 ? CString(L"Да") : CString(L"Нет");
}

extern "C" VD_STYLES_API CString vdstVariantToString(const VARIANT& value)
{
    CString text;
    switch (value.vt)
    {
    case VT_EMPTY:
    case VT_NULL:
        break;
    case VT_I2:
        text = vdstIntegerToString(value.iVal, 0, L'0');
        break;
    case VT_I4:
        text = vdstIntegerToString(value.lVal, 0, L'0');
        break;
    case VT_R4:
        text = vdstDoubleToString(value.fltVal, 2, 0, L'0');
        break;
    case VT_R8:
        text = vdstDoubleToString(value.dblVal, 2, 0, L'0');
        break;
    case VT_CY:
        text = vdstNumberText::currencyText(value);
        break;
    case VT_DATE:
        text = vdstNumberText::dateText(value.date);
        break;
    case VT_BSTR:
        text = CString(value.bstrVal, static_cast<int>(SysStringLen(value.bstrVal)));
        break;
    case VT_BOOL:
        return value.boolVal != 0 ? CString(L"TRUE") : CString(L"FALSE");
    case VT_UI1:
        text.Format(L"0x%02hX", static_cast<unsigned short>(value.bVal));
        break;
    case VT_DISPATCH:
    case VT_ERROR:
    case VT_VARIANT:
    case VT_UNKNOWN:
    case VT_I1:
    case VT_UI2:
    case VT_UI4:
    case VT_I8:
    case VT_UI8:
    case VT_INT:
    case VT_UINT:
    case VT_VOID:
    case VT_HRESULT:
    case VT_PTR:
    case VT_SAFEARRAY:
    case VT_CARRAY:
    case VT_USERDEFINED:
    case VT_LPSTR:
    case VT_LPWSTR:
    case VT_FILETIME:
    case VT_BLOB:
    case VT_STREAM:
    case VT_STORAGE:
    case VT_STREAMED_OBJECT:
    case VT_STORED_OBJECT:
    case VT_BLOB_OBJECT:
    case VT_CF:
    case VT_CLSID:
        text = vdstNumberText::baseTypeName(value.vt);
        break;
    default:
        break;
    }
    const bool isArray = (value.vt & VT_ARRAY) != 0;
    const bool isReference = (value.vt & VT_BYREF) != 0;
    if (isArray)
        text = L"Array of ";
    if (isReference)
        text += L"Pointer to ";
    if (isArray || isReference)
        text += vdstNumberText::baseTypeName(value.vt & ~(VT_ARRAY | VT_BYREF));
    return text;
}

extern "C" VD_STYLES_API CString vdstLineweightToString(int lineweight)
{
    switch (lineweight)
    {
    case -3:
        return L"ПоУмолчанию";
    case -2:
        return L"ПоБлоку";
    case -1:
        return L"ПоСлою";
    default:
        return vdstDoubleToString(lineweight / 100.0, 2, 0, L'0') + L" мм";
    }
}

extern "C" VD_STYLES_API int vdstStringToLineweight(const CString& text)
{
    if (text == L"ПоСлою")
        return -1;
    if (text == L"ПоБлоку")
        return -2;
    if (text == L"ПоУмолчанию")
        return -3;
    double millimetres = 0.0;
    if (!vdstStringToDouble(text.Left(4), millimetres))
        return -3;
    if (millimetres == vdstNumberText::kUndefinedDouble)
        return INT_MIN;
    // Hundredths to the nearest integer: 0.29 mm is 28.999... hundredths as a double.
    const double hundredths = std::round(millimetres * 100.0);
    if (!(hundredths > INT_MIN && hundredths <= INT_MAX))
        return -3;
    return static_cast<int>(hundredths);
}

extern "C" VD_STYLES_API void vdstDgrMntSndToRadians(int degrees, int minutes, double seconds,
                                                     double& radians)
{
    // The text of the angle in degrees/minutes/seconds, read by the host's angle parser. The sign
    // is that of the first part that is not 0, as vdstRadiansToDgrMntSnd gives it (an angle
    // between -1 and 0 degrees has it on its minutes or seconds); the text holds magnitudes.
    const long long wholeDegrees = std::llabs(static_cast<long long>(degrees));
    const long long wholeMinutes = std::llabs(static_cast<long long>(minutes));
    CString text;
    text.Format(L"%lldd%02lld'%s\"", wholeDegrees, wholeMinutes,
                static_cast<const wchar_t*>(vdstDoubleToString(std::fabs(seconds), 13, 2, L'0')));
    double angle = 0.0;
    acdbAngToF(text, 1, &angle);
    const bool negative = degrees != 0 ? degrees < 0 : minutes != 0 ? minutes < 0 : seconds < 0.0;
    radians = negative ? -angle : angle;
}

extern "C" VD_STYLES_API void vdstRadiansToDgrMntSnd(double radians, int& degrees, int& minutes,
                                                     double& seconds)
{
    ACHAR buffer[128] = {};
    degrees = 0;
    minutes = 0;
    seconds = 0.0;
    if (acdbAngToS(std::fabs(radians), 1, 13, buffer, std::size(buffer)) != RTNORM)
        return;
    const std::wstring text(buffer);
    const size_t d = text.find(L'd');
    const size_t minuteMark = text.find(L'\'', d == std::wstring::npos ? 0 : d);
    const size_t secondMark = text.find(L'"', minuteMark == std::wstring::npos ? 0 : minuteMark);
    if (d == std::wstring::npos || minuteMark == std::wstring::npos || secondMark == std::wstring::npos)
        return;
    degrees = std::wcstol(text.substr(0, d).c_str(), nullptr, 10);
    minutes = std::wcstol(text.substr(d + 1, minuteMark - d - 1).c_str(), nullptr, 10);
    double parsed = 0.0;
    if (vdutStringToDouble(CString(text.substr(minuteMark + 1, secondMark - minuteMark - 1)), parsed))
        seconds = parsed;
    // The first part that is not 0 carries the sign: -0d30' keeps it on the minutes.
    if (radians < 0.0)
    {
        if (degrees != 0)
            degrees = -degrees;
        else if (minutes != 0)
            minutes = -minutes;
        else
            seconds = -seconds;
    }
}

extern "C" VD_STYLES_API double vdstRoundPrec(double value, int precision)
{
    // The same rounding as the utilities module's: half away from zero on the digits of the
    // shortest text of the value.
    return vdutRoundDouble(value, precision);
}
