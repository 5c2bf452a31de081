/*
 * Ties the commit of numeric edits on a property page to focus changes. Enter and leaving the page
 * do not commit by themselves: they move the focus, the kill-focus handler validates the edit, and
 * the place where the focus ends up tells whether the value was accepted. Two flags hold commits
 * back, one after a cancel and one while a commit is running.
 */
#include "CVdUiPropertyPage.h"

#include "CVdUiNumericEdit.h"
#include "vdbsUiTips.h"

#include "ed/acedOutput.h"
#include "ui/CMDIFrameWnd.h"
#include "ui/acedMainFrame.h"
#include "win/WinHost.h"

IMPLEMENT_DYNAMIC(CVdUiPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CVdUiPropertyPage, CPropertyPage)
    ON_CONTROL_RANGE(EN_KILLFOCUS, 0, 0xFFFF, &CVdUiPropertyPage::OnKillFocusEdit)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CVdUiPropertyPage::OnToolTipNotify)
END_MESSAGE_MAP()

CVdUiPropertyPage::CVdUiPropertyPage(UINT templateId) : CPropertyPage(templateId, 0)
{
}

CVdUiPropertyPage::~CVdUiPropertyPage()
{
    // Drops the pointers only; the controls belong to the page.
    m_arrEdits.SetSize(0);
}

void CVdUiPropertyPage::AfterChangeValue(CVdUiNumericEdit*)
{
}

void CVdUiPropertyPage::AddEditControl(CWnd* edit)
{
    m_arrEdits.Add(edit);
    if (edit)
        edit->EnableToolTips(FALSE);
}

void CVdUiPropertyPage::DoDataExchange(CDataExchange*)
{
}

CVdUiNumericEdit* CVdUiPropertyPage::GetNumericEditCtrl(UINT id)
{
    // An id without a control on the page gives null, like a control that was not registered.
    CWnd* item = GetDlgItem(static_cast<int>(id));
    return item ? GetNumericEditCtrl(item) : nullptr;
}

CVdUiNumericEdit* CVdUiPropertyPage::GetNumericEditCtrl(CWnd* window)
{
    return vdbsFindNumericEdit(m_arrEdits, window);
}

BOOL CVdUiPropertyPage::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && GetNumericEditCtrl(CWnd::GetFocus()) != nullptr)
    {
        // The focus change commits the edit. An edit that refused its value took the focus
        // back and has told the user: the key stops here, or the sheet's OK would ask the
        // same edit again.
        SetFocus();
        // Focus on the page means the edit let go, and Enter goes on to the base class.
        if (CWnd::GetFocus() != this)
            return TRUE;
    }
    return CPropertyPage::PreTranslateMessage(msg);
}

void CVdUiPropertyPage::OnCancel()
{
    // Set before the base call, so that focus changes during the cancel commit nothing.
    m_bCancel = 1;
    CPropertyPage::OnCancel();
}

BOOL CVdUiPropertyPage::OnKillActive()
{
    if (GetNumericEditCtrl(CWnd::GetFocus()) != nullptr)
    {
        // The focus change commits the edit; a refusing edit takes the focus back.
        CWnd* sheet = GetParent();
        CWnd* ok = sheet ? sheet->GetDlgItem(IDOK) : nullptr;
        if (ok)
            ok->SetFocus();
        // Without an OK button there is nowhere to move the focus, so the page stays active as it
        // does after a refusal.
        if (ok == nullptr || CWnd::GetFocus() != ok)
            return FALSE;
    }
    return CPropertyPage::OnKillActive();
}

void CVdUiPropertyPage::OnKillFocusEdit(UINT id)
{
    if (m_bCancel || m_bCommitting)
        return;
    CWnd* sheet = GetParent();
    CWnd* focus = CWnd::GetFocus();
    // When the focus goes to Cancel the value is about to be thrown away and is not checked.
    if (sheet != nullptr && focus != nullptr && focus == sheet->GetDlgItem(IDCANCEL))
        return;
    CVdUiNumericEdit* edit = GetNumericEditCtrl(id);
    if (edit == nullptr)
        return;
    // A refusing edit takes the focus back; the control that loses it then is not committed.
    m_bCommitting = 1;
    // AfterChangeValue runs inside the guarded part, so focus changes it causes do not start
    // another commit.
    if (edit->ValidateValue())
        AfterChangeValue(edit);
    m_bCommitting = 0;
}

BOOL CVdUiPropertyPage::OnToolTipNotify(UINT, NMHDR* header, LRESULT* result)
{
    if (header->code != TTN_NEEDTEXTW)
        return FALSE;
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    const int id = vdbsToolTipControlId(*info);
    const CString text = vdbsControlToolTip(this, m_arrEdits, id);
    // m_strToolTipText is a member so that a long text outlives this call.
    vdbsDeliverToolTip(*info, text, m_strToolTipText);
    *result = 0;
    return FALSE;
}

void CVdUiPropertyPage::StartAcadCommand()
{
    // The main frame must accept input before the sheet disappears, or the user could not pick in
    // the drawing.
    acedGetAcadFrame()->EnableWindow(TRUE);
    if (CWnd* sheet = GetParent())
        sheet->ShowWindow(SW_HIDE);
}

void CVdUiPropertyPage::FinishAcadCommand()
{
    // Reverses StartAcadCommand; call the two as a pair.
    acedGetAcadFrame()->EnableWindow(FALSE);
    acedPostCommandPrompt();
    if (CWnd* sheet = GetParent())
    {
        sheet->ShowWindow(SW_SHOW);
        sheet->EnableWindow(TRUE);
    }
}
