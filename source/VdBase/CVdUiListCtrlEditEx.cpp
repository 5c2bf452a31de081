/*
 * Edits one cell of the typed grid as text, turning keys and focus loss into SaveData or
 * CancelData calls on the parent list. The mode passed tells the list where to go next: 1 for
 * Enter, 2 for Tab, 0 for a lost focus.
 */
#include "CVdUiListCtrlEditEx.h"

#include "CVdUiListCtrlEx.h"

IMPLEMENT_DYNAMIC(CVdUiListCtrlEditEx, CEdit)

BEGIN_MESSAGE_MAP(CVdUiListCtrlEditEx, CEdit)
    ON_CONTROL_REFLECT(EN_CHANGE, &CVdUiListCtrlEditEx::OnChange)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CVdUiListCtrlEditEx::SetText(const CString& text)
{
    SetWindowText(text);
    SetSel(0, -1);
    m_bChanged = 0;
}

void CVdUiListCtrlEditEx::OnChange()
{
    m_bChanged = 1;
}

BOOL CVdUiListCtrlEditEx::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_TAB || msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
    {
        auto* list = dynamic_cast<CVdUiListCtrlEx*>(GetParent());
        if (!m_bSuppress && list != nullptr)
        {
            // A focus loss from here on finds the box invisible, so OnKillFocus leaves the commit
            // to this call.
            ShowWindow(SW_HIDE);
            if (msg->wParam == VK_ESCAPE)
                list->CancelData();
            else
                list->SaveData(msg->wParam == VK_TAB ? 2 : 1);
        }
        return TRUE;
    }
    return CEdit::PreTranslateMessage(msg);
}

void CVdUiListCtrlEditEx::OnKillFocus(CWnd* newWnd)
{
    CEdit::OnKillFocus(newWnd);
    auto* list = dynamic_cast<CVdUiListCtrlEx*>(GetParent());
    if (!m_bSuppress && list != nullptr && IsWindowVisible())
    {
        ShowWindow(SW_HIDE);
        list->SaveData(0);
    }
}

void CVdUiListCtrlEditEx::PostNcDestroy()
{
    delete this;
}
