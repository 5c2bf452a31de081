/*
 * Builds a settings key from the dialog's name: Layers gives Dialogs\Layers, and an empty name
 * gives no key.
 */
#include "ui/CAdUiDialog.h"

IMPLEMENT_DYNAMIC(CAdUiDialog, CAdUiBaseDialog)

CAdUiDialog::CAdUiDialog(UINT templateId, CWnd* parent, HINSTANCE resources)
    : CAdUiBaseDialog(templateId, parent, resources)
{
}

CAdUiDialog::~CAdUiDialog() = default;

BOOL CAdUiDialog::GetDialogKey(CString& key) const
{
    if (m_dialogName.IsEmpty())
        return FALSE;
    key = L"Dialogs\\" + m_dialogName;
    return TRUE;
}
