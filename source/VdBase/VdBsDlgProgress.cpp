/*
 * Shows an operation's caption, text line and bar, puts the focus on the cancel button whenever
 * the window is shown, and passes a cancel to the owner before the base class handles it.
 */
#include "VdBsDlgProgress.h"

#include "VdBsProgress.h"

#include "ui/AfxDDX.h"
#include "ui/CDataExchange.h"
#include "win/WinHost.h"

IMPLEMENT_DYNAMIC(VdBsDlgProgress, CVdUiDialog)

BEGIN_MESSAGE_MAP(VdBsDlgProgress, CVdUiDialog)
    ON_WM_SHOWWINDOW()
    ON_MESSAGE(WM_ACAD_KEEPFOCUS, &VdBsDlgProgress::OnAcadKeepFocus)
END_MESSAGE_MAP()

VdBsDlgProgress::VdBsDlgProgress(CWnd* parent) : CVdUiDialog(0, parent)
{
}

VdBsDlgProgress::~VdBsDlgProgress() = default;

void VdBsDlgProgress::DoDataExchange(CDataExchange* dx)
{
    CVdUiDialog::DoDataExchange(dx);
    DDX_Control(dx, kTextId, m_ctrlText);
    DDX_Control(dx, kProgressId, m_ctrlProgress);
    DDX_Text(dx, kTextId, m_strText);
}

BOOL VdBsDlgProgress::OnInitDialog()
{
    CVdUiDialog::OnInitDialog();
    CenterWindow();
    SetWindowText(m_strTitle);
    UpdateData(FALSE);
    return TRUE;
}

void VdBsDlgProgress::OnShowWindow(BOOL show, UINT status)
{
    CVdUiDialog::OnShowWindow(show, status);
    // Without a cancel button in the caller's template the focus is left where it is.
    if (show)
        if (CWnd* cancel = GetDlgItem(IDCANCEL))
            cancel->SetFocus();
}

void VdBsDlgProgress::OnCancel()
{
    // The owner is optional; with a null pointer only the base class's cancel handling runs.
    if (m_pOwner != nullptr)
        m_pOwner->CancelOperation();
    CVdUiDialog::OnCancel();
}

LRESULT VdBsDlgProgress::OnAcadKeepFocus(WPARAM, LPARAM)
{
    // The host must not take the focus away while the window is up.
    return TRUE;
}
