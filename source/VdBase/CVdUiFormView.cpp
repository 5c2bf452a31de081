#include "CVdUiFormView.h"

#include "CVdUiNumericEdit.h"
#include "vdbsHelp.h"
#include "vdbsUiTips.h"

#include "win/WinHost.h"

IMPLEMENT_DYNAMIC(CVdUiFormView, CFormView)

BEGIN_MESSAGE_MAP(CVdUiFormView, CFormView)
    ON_CONTROL_RANGE(EN_KILLFOCUS, 0, 0xFFFF, &CVdUiFormView::OnKillFocusEdit)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, &CVdUiFormView::OnToolTipNotify)
    ON_BN_CLICKED(IDHELP, &CVdUiFormView::OnHelp)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

CVdUiFormView::CVdUiFormView(UINT templateId) : CFormView(templateId)
{
}

CVdUiFormView::~CVdUiFormView()
{
    m_arrEdits.SetSize(0);
}

void CVdUiFormView::AfterChangeValue(CVdUiNumericEdit*)
{
}

void CVdUiFormView::BeforeChangeValue(CVdUiNumericEdit*)
{
}

void CVdUiFormView::CancelChangeValue(CVdUiNumericEdit*)
{
}

void CVdUiFormView::OnToolTip(int, CString&)
{
}

void CVdUiFormView::AddEditControl(CWnd* edit)
{
    m_arrEdits.Add(edit);
    if (edit)
        edit->EnableToolTips(FALSE);
}

CVdUiNumericEdit* CVdUiFormView::GetNumericEditCtrl(UINT id)
{
    CWnd* item = GetDlgItem(static_cast<int>(id));
    return item ? GetNumericEditCtrl(item) : nullptr;
}

CVdUiNumericEdit* CVdUiFormView::GetNumericEditCtrl(CWnd* window)
{
    return vdbsFindNumericEdit(m_arrEdits, window);
}

BOOL CVdUiFormView::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
    {
        if (CVdUiNumericEdit* edit = GetNumericEditCtrl(CWnd::GetFocus()))
        {
            // The focus change commits the edit. A view without OK (a docked palette) commits
            // in place: the value typed would otherwise wait for the focus to leave.
            if (CWnd* ok = GetDlgItem(IDOK))
                ok->SetFocus();
            else
                Commit(edit);
            return TRUE;
        }
    }
    return CFormView::PreTranslateMessage(msg);
}

void CVdUiFormView::OnKillFocusEdit(UINT id)
{
    CWnd* focus = CWnd::GetFocus();
    if (focus != nullptr && focus == GetDlgItem(IDCANCEL))
        return;
    if (CVdUiNumericEdit* edit = GetNumericEditCtrl(id))
        Commit(edit);
}

void CVdUiFormView::Commit(CVdUiNumericEdit* edit)
{
    // A refusing edit takes the focus back; the control that loses it then is not committed,
    // or two refusing edits would take the focus from each other without end.
    if (m_bCommitting)
        return;
    m_bCommitting = 1;
    BeforeChangeValue(edit);
    if (edit->ValidateValue())
        AfterChangeValue(edit);
    else
        CancelChangeValue(edit);
    m_bCommitting = 0;
}

BOOL CVdUiFormView::OnToolTipNotify(UINT, NMHDR* header, LRESULT* result)
{
    if (header->code != TTN_NEEDTEXTW)
        return FALSE;
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    const int id = vdbsToolTipControlId(*info);
    CString text = vdbsControlToolTip(this, m_arrEdits, id);
    OnToolTip(id, text);
    vdbsDeliverToolTip(*info, text, m_strToolTipText);
    *result = 0;
    return FALSE;
}

void CVdUiFormView::OnHelp()
{
    if (!m_strHelpTheme.IsEmpty())
        vdbsHelp(GetSafeHwnd(), m_strHelpTheme, 0, 0);
}

BOOL CVdUiFormView::OnHelpInfo(HELPINFO*)
{
    OnHelp();
    return TRUE;
}
