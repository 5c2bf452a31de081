/*
 * Passes cancel and help from a tabbed dialog to where they take effect: a cancel first tells the
 * active page to stop committing its edits, and the Help button and F1 share one lookup that does
 * nothing while no topic is set.
 */
#include "CVdUiTabMainDialog.h"

#include "CVdUiTabChildDialog.h"
#include "vdbsHelp.h"

#include "ui/CAdUiTab.h"
#include "win/WinHost.h"

IMPLEMENT_DYNAMIC(CVdUiTabMainDialog, CAcUiTabMainDialog)

BEGIN_MESSAGE_MAP(CVdUiTabMainDialog, CAcUiTabMainDialog)
    ON_BN_CLICKED(IDHELP, &CVdUiTabMainDialog::OnHelp)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CVdUiTabMainDialog::CVdUiTabMainDialog(UINT templateId, CWnd* parent, HINSTANCE resourceInstance)
    : CAcUiTabMainDialog(templateId, parent, resourceInstance)
{
}

CVdUiTabMainDialog::~CVdUiTabMainDialog() = default;

void CVdUiTabMainDialog::InitControlResize()
{
}

void CVdUiTabMainDialog::DoDataExchange(CDataExchange* dx)
{
    CAcUiTabMainDialog::DoDataExchange(dx);
}

void CVdUiTabMainDialog::OnCancel()
{
    if (CAdUiTab* tab = GetTabControl())
    {
        CAdUiTabChildDialog* page = tab->GetDialogPointer(tab->GetActiveTab());
        // The kind check guards the cast, as only this page class has the flag. It must be set
        // before the base call closes the dialog.
        if (page != nullptr && page->IsKindOf(RUNTIME_CLASS(CVdUiTabChildDialog)))
            static_cast<CVdUiTabChildDialog*>(page)->SetExitCancel();
    }
    CAcUiTabMainDialog::OnCancel();
}

void CVdUiTabMainDialog::OnHelp()
{
    if (!m_strHelpTheme.IsEmpty())
        vdbsHelp(GetSafeHwnd(), m_strHelpTheme, 0, 0);
}

BOOL CVdUiTabMainDialog::OnHelpInfo(HELPINFO*)
{
    OnHelp();
    return TRUE;
}
