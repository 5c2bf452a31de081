/*
 * Checks typed text against a style mask and rewrites degree notation as plain decimal degrees.
 * ConvertData and ValidateData share one strict number reader, but ValidateData does not call
 * ConvertData: 30d15' passes as an angle only once ConvertData has rewritten it. A change of the
 * text sets a flag that nothing here clears.
 */
#include "ui/CAcUiEdit.h"

#include "win/WinCrt.h"

#include <cmath>
#include <cwctype>
#include <stdlib.h>

IMPLEMENT_DYNAMIC(CAcUiEdit, CEdit)

namespace
{
// The whole text (blanks around it allowed) as a finite number in the C locale.
bool acUiEditReadNumber(const CString& text, double& value)
{
    const wchar_t* begin = text;
    while (std::iswspace(*begin))
        ++begin;
    if (*begin == 0)
        return false;
    wchar_t* end = nullptr;
    value = wcstod_l(begin, &end, vdhost::cLocale());
    if (end == begin)
        return false;
    while (std::iswspace(*end))
        ++end;
    // Text left after the number, as in 12x, fails the whole text; so do infinity and NaN, which
    // wcstod_l itself accepts.
    return *end == 0 && std::isfinite(value);
}
} // namespace

void CAcUiEdit::SetRange(double minValue, double maxValue)
{
    m_dMinValue = minValue;
    m_dMaxValue = maxValue;
    if (minValue < maxValue)
        m_styleMask |= AC_ES_RANGE;
    else
        m_styleMask &= ~DWORD(AC_ES_RANGE);
}

void CAcUiEdit::ConvertData(CString& text)
{
    if (!(m_styleMask & AC_ES_ANGLE))
        return;
    CString work = text;
    work.Trim();
    // A text without a d, or with nothing before it, stays as typed.
    const int d = work.FindOneOf(L"dD");
    if (d <= 0)
        return;
    double degrees = 0.0, minutes = 0.0, seconds = 0.0;
    if (!acUiEditReadNumber(work.Left(d), degrees))
        return;
    CString rest = work.Mid(d + 1);
    const int quote = rest.Find(L'\'');
    if (quote >= 0)
    {
        if (!acUiEditReadNumber(rest.Left(quote), minutes))
            return;
        rest = rest.Mid(quote + 1);
    }
    rest.Trim();
    if (!rest.IsEmpty())
    {
        if (rest.Right(1) != L"\"" || !acUiEditReadNumber(rest.Left(rest.GetLength() - 1), seconds))
            return;
    }
    if (minutes < 0 || seconds < 0)
        return;
    // The sign comes from the text, because the degrees of -0d30' read as -0.0, which is not below
    // zero. Minutes and seconds count away from zero, so the result is -0.5.
    const double sign = work[0] == L'-' ? -1.0 : 1.0;
    const double value = degrees + sign * (minutes / 60.0 + seconds / 3600.0);
    text.Format(L"%.15g", value);
}

int CAcUiEdit::ValidateData(CString& text)
{
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return AC_UI_EDIT_EMPTY;
    double value = 0.0;
    if (m_styleMask & (AC_ES_NUMERIC | AC_ES_ANGLE))
    {
        if (!acUiEditReadNumber(trimmed, value))
            return (m_styleMask & AC_ES_ANGLE) ? AC_UI_EDIT_NOT_ANGLE : AC_UI_EDIT_NOT_NUMBER;
        // Both limits are themselves valid values.
        if ((m_styleMask & AC_ES_RANGE) && (value < m_dMinValue || value > m_dMaxValue))
            return AC_UI_EDIT_OUT_OF_RANGE;
    }
    return AC_UI_EDIT_VALID;
}

BOOL CAcUiEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE)
        m_bChanged = 1; // the owner still hears of the change
    return CEdit::OnChildNotify(message, wParam, lParam, result);
}
