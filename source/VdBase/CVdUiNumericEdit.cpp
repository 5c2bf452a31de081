/*
 * Supplies what the number edits share: the varies text, the quoted field name and the refusal of
 * bad input. The virtual methods here are neutral defaults for derived edits to replace.
 */
#include "CVdUiNumericEdit.h"

#include "vdbsModalState.h"

#include "win/WinHost.h"

IMPLEMENT_DYNAMIC(CVdUiNumericEdit, CAcUiEdit)

BEGIN_MESSAGE_MAP(CVdUiNumericEdit, CAcUiEdit)
END_MESSAGE_MAP()

CVdUiNumericEdit::CVdUiNumericEdit() : m_strVaries(L"*VAR*")
{
}

CVdUiNumericEdit::~CVdUiNumericEdit() = default;

void CVdUiNumericEdit::SetVarEnabled(int enabled)
{
    m_bVarEnabled = enabled;
    DisplayText();
}

void CVdUiNumericEdit::DisplayError(CString& text)
{
    vdbsMessageBox(text, MB_ICONWARNING);
}

CString CVdUiNumericEdit::GetToolTip()
{
    return CString();
}

int CVdUiNumericEdit::ValidateValue()
{
    return 1;
}

void CVdUiNumericEdit::DisplayText()
{
    m_bChanged = 0;
}

void CVdUiNumericEdit::StoreName(const CString& name)
{
    m_strName = name;
    // The quote tests below index the first and last characters, so they need a non-empty name.
    if (m_strName.IsEmpty())
        return;
    if (m_strName[0] != L'"')
        m_strName.Insert(0, L'"');
    if (m_strName[m_strName.GetLength() - 1] != L'"')
        m_strName += L'"';
}

int CVdUiNumericEdit::RefuseText(CString message)
{
    DisplayError(message);
    SetFocus();
    // With everything selected, the next keystroke replaces the refused entry.
    SetSel(0, -1);
    return 0;
}
