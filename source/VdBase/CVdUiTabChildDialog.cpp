/*
 * Commits a tab page's numeric edits when they lose the focus and supplies tooltips for its
 * controls. AddEditControl fills m_arrEdits, the list that the focus, tab and tooltip handlers
 * search. A lost focus runs ValidateValue and, on success, the AfterChangeValue hook; a tab change
 * triggers the same path by moving the focus. The flags m_bCancel and m_bCommitting hold that path
 * back during a cancel or a running commit.
 */
#include "CVdUiTabChildDialog.h"

#include "CVdUiNumericEdit.h"
#include "vdbsUiTips.h"

#include "ui/CAdUiTabMainDialog.h"
#include "ed/acedOutput.h"
#include "win/WinHost.h"

IMPLEMENT_DYNAMIC(CVdUiTabChildDialog, CAcUiTabChildDialog)

BEGIN_MESSAGE_MAP(CVdUiTabChildDialog, CAcUiTabChildDialog)
    ON_CONTROL_RANGE(EN_KILLFOCUS, 0, 0xFFFF, &CVdUiTabChildDialog::OnKillFocusEdit)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CVdUiTabChildDialog::OnToolTipNotify)
END_MESSAGE_MAP()

CVdUiTabChildDialog::CVdUiTabChildDialog(CWnd* parent, HINSTANCE resourceInstance)
    : CAcUiTabChildDialog(parent, resourceInstance)
{
}

CVdUiTabChildDialog::~CVdUiTabChildDialog()
{
    // Drops the pointers only; the edit objects are not deleted here.
    m_arrEdits.SetSize(0);
}

void CVdUiTabChildDialog::AfterChangeValue(CVdUiNumericEdit*)
{
}

void CVdUiTabChildDialog::InitControlResize()
{
}

void CVdUiTabChildDialog::AddEditControl(CWnd* edit)
{
    m_arrEdits.Add(edit);
    if (edit)
        edit->EnableToolTips(FALSE);
}

// Width of the control's whole window in pixels, borders included, or 0 when the page has no such
// control.
DWORD CVdUiTabChildDialog::GetControlSizeX(int id)
{
    CWnd* control = GetDlgItem(id);
    if (control == nullptr)
        return 0;
    CRect rect;
    control->GetWindowRect(&rect);
    return static_cast<DWORD>(rect.Width());
}

DWORD CVdUiTabChildDialog::GetControlSizeY(int id)
{
    CWnd* control = GetDlgItem(id);
    if (control == nullptr)
        return 0;
    CRect rect;
    control->GetWindowRect(&rect);
    return static_cast<DWORD>(rect.Height());
}

void CVdUiTabChildDialog::DoDataExchange(CDataExchange* dx)
{
    CAcUiTabChildDialog::DoDataExchange(dx);
}

CVdUiNumericEdit* CVdUiTabChildDialog::GetNumericEditCtrl(UINT id)
{
    CWnd* item = GetDlgItem(static_cast<int>(id));
    return item ? GetNumericEditCtrl(item) : nullptr;
}

CVdUiNumericEdit* CVdUiTabChildDialog::GetNumericEditCtrl(CWnd* window)
{
    return vdbsFindNumericEdit(m_arrEdits, window);
}

// An edit being typed in has not been committed yet, so the focus is moved to the main dialog's OK
// button first. If it does not stay there, or there is no such button, the page change is refused.
BOOL CVdUiTabChildDialog::OnTabChanging()
{
    if (GetNumericEditCtrl(CWnd::GetFocus()) != nullptr)
    {
        // The focus change commits the edit; a refusing edit takes the focus back.
        CAdUiTabMainDialog* main = GetMainDialog();
        CWnd* ok = main ? main->GetDlgItem(IDOK) : nullptr;
        if (ok)
            ok->SetFocus();
        if (ok == nullptr || CWnd::GetFocus() != ok)
            return FALSE;
    }
    return CAcUiTabChildDialog::OnTabChanging();
}

void CVdUiTabChildDialog::OnCancel()
{
    // Set before the base call, because closing can take the focus from an edit and would
    // otherwise commit its value.
    m_bCancel = 1;
    CAcUiTabChildDialog::OnCancel();
}

BOOL CVdUiTabChildDialog::PreTranslateMessage(MSG* msg)
{
    return CAcUiTabChildDialog::PreTranslateMessage(msg);
}

void CVdUiTabChildDialog::OnKillFocusEdit(UINT id)
{
    if (m_bCancel || m_bCommitting)
        return;
    CAdUiTabMainDialog* main = GetMainDialog();
    CWnd* focus = CWnd::GetFocus();
    // Moving to the Cancel button skips validation, so a bad value cannot hold the user in the
    // dialog.
    if (main != nullptr && focus != nullptr && focus == main->GetDlgItem(IDCANCEL))
        return;
    CVdUiNumericEdit* edit = GetNumericEditCtrl(id);
    if (edit == nullptr)
        return;
    // A refusing edit takes the focus back; the control that loses it then is not committed.
    m_bCommitting = 1;
    if (edit->ValidateValue())
        AfterChangeValue(edit);
    m_bCommitting = 0;
}

BOOL CVdUiTabChildDialog::OnToolTipNotify(UINT, NMHDR* header, LRESULT* result)
{
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    int id = static_cast<int>(header->idFrom);
    if (header->code == TTN_NEEDTEXTW)
        id = vdbsToolTipControlId(*info);
    const CString text = vdbsControlToolTip(this, m_arrEdits, id);
    vdbsDeliverToolTip(*info, text, m_strToolTipText);
    *result = 0;
    return FALSE;
}

void CVdUiTabChildDialog::StartAcadCommand()
{
    BeginEditorCommand();
    ShowWindow(SW_HIDE);
}

// Counterpart of StartAcadCommand: the editor command is completed before the hidden page is shown
// again.
void CVdUiTabChildDialog::FinishAcadCommand()
{
    CompleteEditorCommand(TRUE);
    acedPostCommandPrompt();
    ShowWindow(SW_SHOWNORMAL);
}
