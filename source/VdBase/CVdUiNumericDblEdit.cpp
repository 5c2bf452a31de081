/*
 * Holds a real number beside the text of its edit control, with optional rounding, absolute value
 * and plus sign. SetValue and TakenValue both drop the sign first and round second, so a program
 * value and a typed one end up stored alike. DisplayText writes the value and clears m_bChanged,
 * and the validation reads the text back only when that flag is set, which keeps undisplayed
 * digits of an untouched value. ConfirmShown lets a caller check afterwards that a value it passed
 * in was really taken.
 */
#include "CVdUiNumericDblEdit.h"

#include "vdbsNumberText.h"
#include "vdbsResources.h"

#include "win/WinCrt.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CVdUiNumericDblEdit, CVdUiNumericEdit)

BEGIN_MESSAGE_MAP(CVdUiNumericDblEdit, CVdUiNumericEdit)
END_MESSAGE_MAP()

namespace
{
constexpr double kDblEditVaries = -1e20;
}

CVdUiNumericDblEdit::CVdUiNumericDblEdit()
{
    m_styleMask = AC_ES_NUMERIC;
}

CVdUiNumericDblEdit::~CVdUiNumericDblEdit() = default;

CString CVdUiNumericDblEdit::DoubleToStr(double x, int n) const
{
    return vdbsDoubleToStr(x, n);
}

CString CVdUiNumericDblEdit::SignificantDoubleToStr(double x) const
{
    return vdbsSignificantDoubleToStr(x);
}

double CVdUiNumericDblEdit::Rounded(double value) const
{
    // Rounding goes through the decimal text: with a round precision of 2, 3.14159 becomes "3.14"
    // and then 3.14.
    return m_bRounding ? _wtof(DoubleToStr(value, m_nRoundPrecision)) : value;
}

double CVdUiNumericDblEdit::TakenValue(const CString& text) const
{
    double value = _wtof(text);
    if (m_bShowAbs)
        value = std::fabs(value);
    return Rounded(value);
}

void CVdUiNumericDblEdit::Set(double value, CString name, int precision, double min, double max, int rounding,
                              int roundPrecision)
{
    StoreName(name);
    // Equal limits leave an earlier range in force.
    if (min != max)
        SetRange(min, max);
    m_nPrecision = precision;
    m_bRounding = rounding;
    m_nRoundPrecision = roundPrecision;
    // The value is rounded but neither range-checked nor made absolute here, unlike in SetValue.
    m_dValue = Rounded(value);
    DisplayText();
}

void CVdUiNumericDblEdit::SetValue(double value)
{
    if (m_bVarEnabled && value == kDblEditVaries)
    {
        m_dValue = kDblEditVaries;
        DisplayText();
        return;
    }
    // The range applies to the number as passed, before its sign is dropped: with a range of 0 to
    // 10, -5 is ignored even when absolute values are shown.
    if (m_dMinValue != m_dMaxValue && (value < m_dMinValue || value > m_dMaxValue))
        return;
    m_dValue = Rounded(m_bShowAbs ? std::fabs(value) : value);
    DisplayText();
}

void CVdUiNumericDblEdit::SetShowPlus(int show)
{
    m_bShowPlus = show;
    DisplayText();
}

void CVdUiNumericDblEdit::SetShowAbs(int show)
{
    // The number held keeps its sign; the switch acts on the next value that is taken.
    m_bShowAbs = show;
    DisplayText();
}

void CVdUiNumericDblEdit::DisplayText()
{
    CString text;
    if (m_bVarEnabled && m_dValue == kDblEditVaries)
        text = m_strVaries;
    else
    {
        text = DoubleToStr(m_dValue, m_nPrecision);
        // Zero gets no plus sign, and the sign is part of the text that validation later reads.
        if (m_bShowPlus && m_dValue > 0)
            text.Insert(0, L'+');
    }
    SetWindowText(text);
    m_bChanged = 0;
}

CString CVdUiNumericDblEdit::GetToolTip()
{
    if (m_bVarEnabled && m_dValue == kDblEditVaries)
        return m_strVaries;
    return DoubleToStr(m_dValue, 8);
}

int CVdUiNumericDblEdit::ValidateValue()
{
    CString text;
    GetWindowText(text);
    if (m_bVarEnabled && text.CompareNoCase(m_strVaries) == 0)
    {
        m_dValue = kDblEditVaries;
        DisplayText();
        return 1;
    }
    const int result = ValidateData(text);
    if (result == AC_UI_EDIT_VALID)
    {
        if (m_bChanged)
        {
            m_dValue = TakenValue(text);
            DisplayText();
        }
        return 1;
    }
    if (result == AC_UI_EDIT_OUT_OF_RANGE)
    {
        // A value the program set outside the range stands while the user leaves it alone.
        if (!m_bChanged && text == DoubleToStr(m_dValue, m_nPrecision))
            return 1;
        return RefuseText(RangeText());
    }
    // Not a number, and any result without a message of its own: the format message.
    return RefuseText(FormatText());
}

CString CVdUiNumericDblEdit::RangeText() const
{
    const CString min = SignificantDoubleToStr(m_dMinValue);
    const CString max = SignificantDoubleToStr(m_dMaxValue);
    return m_strName.IsEmpty() ? vdbsFormatString(1035, (LPCTSTR)min, (LPCTSTR)max)
                               : vdbsFormatString(1005, (LPCTSTR)m_strName, (LPCTSTR)min, (LPCTSTR)max);
}

CString CVdUiNumericDblEdit::FormatText() const
{
    return m_strName.IsEmpty() ? vdbsLoadString(1036) : vdbsFormatString(1006, (LPCTSTR)m_strName);
}

int CVdUiNumericDblEdit::ConfirmShown(double value)
{
    if (m_bVarEnabled && value == kDblEditVaries && m_dValue == kDblEditVaries)
        return 1;
    // This repeats the steps of SetValue. A value that SetValue ignored left the old number in
    // place, so the comparison fails and the user gets a message; NaN and infinities are excluded
    // beforehand.
    if (std::isfinite(value) && m_dValue == Rounded(m_bShowAbs ? std::fabs(value) : value))
        return 1;
    const bool outOfRange =
        std::isfinite(value) && m_dMinValue != m_dMaxValue && (value < m_dMinValue || value > m_dMaxValue);
    return RefuseText(outOfRange ? RangeText() : FormatText());
}

int CVdUiNumericDblEdit::IsValueValid()
{
    CString text;
    GetWindowText(text);
    // The varies text is accepted here without touching the number held.
    if (text.CompareNoCase(m_strVaries) == 0)
        return 1;
    const int result = ValidateData(text);
    if (result == AC_UI_EDIT_VALID)
    {
        // The changed flag stays set, so a later ValidateValue takes the text again and then
        // refreshes the display.
        if (m_bChanged)
            m_dValue = TakenValue(text);
        return 1;
    }
    if (result == AC_UI_EDIT_OUT_OF_RANGE && !m_bChanged && text == DoubleToStr(m_dValue, m_nPrecision))
        return 1;
    return 0;
}
