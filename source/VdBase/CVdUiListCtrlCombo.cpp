#include "CVdUiListCtrlCombo.h"

#include "CVdUiListCtrl.h"
#include "CVdUiListView.h"

IMPLEMENT_DYNAMIC(CVdUiListCtrlCombo, CComboBox)

BEGIN_MESSAGE_MAP(CVdUiListCtrlCombo, CComboBox)
    ON_CONTROL_REFLECT(CBN_SELENDOK, &CVdUiListCtrlCombo::OnChange)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CVdUiListCtrlCombo::SetText(const CString& text)
{
    SetWindowText(text);
    m_bChanged = 0;
}

void CVdUiListCtrlCombo::OnChange()
{
    m_bChanged = 1;
}

BOOL CVdUiListCtrlCombo::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_TAB || msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
    {
        if (!m_bClosing)
        {
            const bool cancel = msg->wParam == VK_ESCAPE;
            if (m_bView)
            {
                if (auto* view = dynamic_cast<CVdUiListView*>(GetParent()))
                    cancel ? view->CancelData() : view->SaveData();
            }
            else if (auto* list = dynamic_cast<CVdUiListCtrl*>(GetParent()))
                cancel ? list->CancelData() : list->SaveData();
        }
        return TRUE;
    }
    return CComboBox::PreTranslateMessage(msg);
}

// The focus going to another window commits, as it does from the edit box; the focus moving
// into the box's own parts, to the list or to no window of ours (the open drop-down) does not.
void CVdUiListCtrlCombo::OnKillFocus(CWnd* newWnd)
{
    CComboBox::OnKillFocus(newWnd);
    if (m_bClosing || newWnd == nullptr || newWnd == GetParent() || newWnd->GetParent() == this)
        return;
    if (m_bView)
    {
        if (auto* view = dynamic_cast<CVdUiListView*>(GetParent()))
            view->SaveData();
    }
    else if (auto* list = dynamic_cast<CVdUiListCtrl*>(GetParent()))
        list->SaveData();
}

void CVdUiListCtrlCombo::PostNcDestroy()
{
    delete this;
}
