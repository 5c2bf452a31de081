/*
 * Holds an angle as a double beside the text of its edit control and moves it between the two. Set
 * and SetValue store a number, and DisplayText writes it out and clears m_bChanged. ValidateValue
 * goes the other way and reads the text back only when that flag is set, so an untouched value
 * keeps the digits that its rounded text does not show.
 */
#include "CVdUiNumericAngEdit.h"

#include "vdbsNumberText.h"
#include "vdbsResources.h"

#include "win/WinCrt.h"

IMPLEMENT_DYNAMIC(CVdUiNumericAngEdit, CVdUiNumericEdit)

BEGIN_MESSAGE_MAP(CVdUiNumericAngEdit, CVdUiNumericEdit)
END_MESSAGE_MAP()

namespace
{
constexpr double kAngEditVaries = -1e20;
}

CVdUiNumericAngEdit::CVdUiNumericAngEdit()
{
    m_styleMask = AC_ES_ANGLE;
}

CVdUiNumericAngEdit::~CVdUiNumericAngEdit() = default;

CString CVdUiNumericAngEdit::DoubleToStr(double x, int n) const
{
    return vdbsDoubleToStr(x, n);
}

void CVdUiNumericAngEdit::Set(double value, CString name, int precision, double min, double max)
{
    StoreName(name);
    // Equal limits mean that no range is given; a range set earlier then stays in force.
    if (min != max)
        SetRange(min, max);
    m_nPrecision = precision;
    m_dValue = value;
    DisplayText();
}

void CVdUiNumericAngEdit::SetValue(double value)
{
    // The varies marker is tested before the range, which would otherwise reject -1e20.
    if (m_bVarEnabled && value == kAngEditVaries)
    {
        m_dValue = kAngEditVaries;
        DisplayText();
        return;
    }
    if (m_dMinValue != m_dMaxValue && (value < m_dMinValue || value > m_dMaxValue))
        return;
    m_dValue = value;
    DisplayText();
}

void CVdUiNumericAngEdit::DisplayText()
{
    SetWindowText(m_bVarEnabled && m_dValue == kAngEditVaries ? m_strVaries : DoubleToStr(m_dValue, m_nPrecision));
    m_bChanged = 0;
}

CString CVdUiNumericAngEdit::GetToolTip()
{
    if (m_bVarEnabled && m_dValue == kAngEditVaries)
        return m_strVaries;
    return DoubleToStr(m_dValue, 8);
}

int CVdUiNumericAngEdit::ValidateValue()
{
    CString text;
    GetWindowText(text);
    if (m_bVarEnabled && text.CompareNoCase(m_strVaries) == 0)
    {
        m_dValue = kAngEditVaries;
        DisplayText();
        return 1;
    }
    // The conversion works on a copy, because the text as typed is still needed for the comparison
    // further down.
    CString converted = text;
    ConvertData(converted);
    int result = AC_UI_EDIT_VALID;
    if (m_styleMask & AC_ES_RANGE)
    {
        // The range is checked on the converted number; the platform check then runs without it.
        const double typed = _wtof(converted);
        if (typed < m_dMinValue || typed > m_dMaxValue)
            result = AC_UI_EDIT_OUT_OF_RANGE;
        else
        {
            // The range bit is cleared for this one call and put back at once, so that the next
            // commit checks the range again.
            m_styleMask &= ~DWORD(AC_ES_RANGE);
            result = ValidateData(converted);
            m_styleMask |= AC_ES_RANGE;
        }
    }
    else
        result = ValidateData(converted);

    if (result == AC_UI_EDIT_VALID)
    {
        if (m_bChanged)
        {
            m_dValue = _wtof(converted);
            DisplayText();
        }
        return 1;
    }
    if (result == AC_UI_EDIT_OUT_OF_RANGE)
    {
        // A value that Set stored outside the range is accepted as long as its displayed text is
        // untouched.
        if (!m_bChanged && text == DoubleToStr(m_dValue, m_nPrecision))
            return 1;
        const CString min = DoubleToStr(m_dMinValue, m_nPrecision);
        const CString max = DoubleToStr(m_dMaxValue, m_nPrecision);
        return RefuseText(m_strName.IsEmpty()
                              ? vdbsFormatString(1035, (LPCTSTR)min, (LPCTSTR)max)
                              : vdbsFormatString(1005, (LPCTSTR)m_strName, (LPCTSTR)min, (LPCTSTR)max));
    }
    return RefuseText(m_strName.IsEmpty() ? vdbsLoadString(1036) : vdbsFormatString(1006, (LPCTSTR)m_strName));
}
