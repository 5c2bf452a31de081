/*
 * Gives a tab page its default behaviour: it agrees to be left, ignores the notices, and passes OK
 * and Cancel to the main dialog, found through its tab.
 */
#include "ui/CAdUiTabChildDialog.h"

#include "ui/CAdUiTab.h"
#include "ui/CAdUiTabMainDialog.h"
#include "win/WinHost.h"

IMPLEMENT_DYNAMIC(CAdUiTabChildDialog, CAdUiBaseDialog)

CAdUiTabChildDialog::CAdUiTabChildDialog(CWnd* parent, HINSTANCE resources) : CAdUiBaseDialog(0, parent, resources) {}

CAdUiTabChildDialog::~CAdUiTabChildDialog()
{
    // A page that dies before its tab leaves it.
    if (m_tab)
        m_tab->forgetPage(this);
}

CAdUiTabMainDialog* CAdUiTabChildDialog::GetMainDialog() const
{
    return m_tab ? m_tab->GetMainDialog() : nullptr;
}

BOOL CAdUiTabChildDialog::OnTabChanging()
{
    return TRUE;
}

void CAdUiTabChildDialog::OnTabActivation(BOOL)
{
}

void CAdUiTabChildDialog::OnMainDialogOK()
{
}

void CAdUiTabChildDialog::OnMainDialogCancel()
{
}

// Replays the command as a click on the main dialog's own button, so the whole dialog validates
// and closes, not this page alone. A page without a tab does nothing.
void CAdUiTabChildDialog::OnOK()
{
    if (CAdUiTabMainDialog* main = GetMainDialog())
        main->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

void CAdUiTabChildDialog::OnCancel()
{
    if (CAdUiTabMainDialog* main = GetMainDialog())
        main->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}
