/*
 * Holds an integer beside the text of its edit control. SetValue stores and displays a number,
 * while ValidateValue reads the text back when the user changed it and otherwise reports why it is
 * refused. INT_MIN doubles as the varies marker, but only while varies display is enabled;
 * otherwise it is an ordinary number.
 */
#include "CVdUiNumericIntEdit.h"

#include "vdbsResources.h"

#include "win/WinCrt.h"

#include <climits>

IMPLEMENT_DYNAMIC(CVdUiNumericIntEdit, CVdUiNumericEdit)

BEGIN_MESSAGE_MAP(CVdUiNumericIntEdit, CVdUiNumericEdit)
END_MESSAGE_MAP()

namespace
{
// The absolute value; INT_MIN has none and stays as it is.
int vdIntEditAbs(int value)
{
    // Negating INT_MIN overflows int, which is undefined behaviour, so it is passed through.
    return value < 0 && value != INT_MIN ? -value : value;
}
} // namespace

CVdUiNumericIntEdit::CVdUiNumericIntEdit()
{
    m_styleMask = AC_ES_NUMERIC;
}

CVdUiNumericIntEdit::~CVdUiNumericIntEdit() = default;

void CVdUiNumericIntEdit::Set(int value, CString name, int min, int max)
{
    StoreName(name);
    // Equal limits leave an earlier range in force.
    if (min != max)
        SetRange(min, max);
    m_nValue = value;
    DisplayText();
}

void CVdUiNumericIntEdit::SetValue(int value)
{
    // The marker is tested before the range, which would normally reject it.
    if (m_bVarEnabled && value == INT_MIN)
    {
        m_nValue = INT_MIN;
        DisplayText();
        return;
    }
    // The limits are doubles, so the integer is widened for the comparison and loses nothing.
    if (m_dMinValue != m_dMaxValue && (double(value) < m_dMinValue || double(value) > m_dMaxValue))
        return;
    m_nValue = m_bShowAbs ? vdIntEditAbs(value) : value;
    DisplayText();
}

void CVdUiNumericIntEdit::DisplayText()
{
    CString text;
    if (m_bVarEnabled && m_nValue == INT_MIN)
        text = m_strVaries;
    else
        text.Format(L"%d", m_nValue);
    SetWindowText(text);
    m_bChanged = 0;
}

CString CVdUiNumericIntEdit::GetToolTip()
{
    if (m_bVarEnabled && m_nValue == INT_MIN)
        return m_strVaries;
    CString text;
    text.Format(L"%d", m_nValue);
    return text;
}

int CVdUiNumericIntEdit::ValidateValue()
{
    CString text;
    GetWindowText(text);
    if (m_bVarEnabled && text.CompareNoCase(m_strVaries) == 0)
    {
        m_nValue = INT_MIN;
        DisplayText();
        return 1;
    }
    const int result = ValidateData(text);
    if (result == AC_UI_EDIT_VALID)
    {
        // Unchanged text is valid but not read back, so the value held stays as the program set
        // it.
        if (m_bChanged)
        {
            m_nValue = _wtoi(text);
            if (m_bShowAbs)
                m_nValue = vdIntEditAbs(m_nValue);
            DisplayText();
        }
        return 1;
    }
    if (result == AC_UI_EDIT_OUT_OF_RANGE)
    {
        // The limits are cut to whole numbers because the messages format them as integers.
        const int min = static_cast<int>(m_dMinValue);
        const int max = static_cast<int>(m_dMaxValue);
        return RefuseText(m_strName.IsEmpty() ? vdbsFormatString(1037, min, max)
                                              : vdbsFormatString(1007, (LPCTSTR)m_strName, min, max));
    }
    return RefuseText(m_strName.IsEmpty() ? vdbsLoadString(1036) : vdbsFormatString(1006, (LPCTSTR)m_strName));
}

int CVdUiNumericIntEdit::IsValueValid()
{
    CString text;
    GetWindowText(text);
    if (ValidateData(text) != AC_UI_EDIT_VALID)
        return 0;
    // The changed flag is left set and the text is not rewritten, so a later ValidateValue still
    // processes the entry.
    if (m_bChanged)
        m_nValue = _wtoi(text);
    return 1;
}
