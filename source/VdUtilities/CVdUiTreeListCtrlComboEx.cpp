/*
 * Runs a drop-down cell editor whose outcome is settled by its parent, the tree-list control: a
 * commit ends in the parent's SaveData, Escape in its CancelData. A chosen entry is turned into a
 * loss of focus, so it takes the same path as clicking elsewhere. The change and cancel flags are
 * set before the parent is called.
 */
#include "CVdUiTreeListCtrlComboEx.h"

#include "CVdUiTreeListCtrl.h"

IMPLEMENT_DYNAMIC(CVdUiTreeListCtrlComboEx, CComboBoxEx)

BEGIN_MESSAGE_MAP(CVdUiTreeListCtrlComboEx, CComboBoxEx)
    ON_MESSAGE(WM_CREATE, &CVdUiTreeListCtrlComboEx::OnCreateWindow)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT(CBN_SELENDOK, &CVdUiTreeListCtrlComboEx::OnSelEndOk)
    ON_CONTROL_REFLECT(CBN_EDITCHANGE, &CVdUiTreeListCtrlComboEx::OnEditChange)
END_MESSAGE_MAP()

LRESULT CVdUiTreeListCtrlComboEx::OnCreateWindow(WPARAM, LPARAM)
{
    if (CWnd* list = GetParent())
        if (CFont* font = list->GetFont())
            SetFont(font);
    return 0;
}

void CVdUiTreeListCtrlComboEx::SetText(const CString& text)
{
    SetWindowText(text);
    // Cleared after the text is set, so IsChanged reports only what happens later.
    m_bChanged = 0;
}

void CVdUiTreeListCtrlComboEx::commit()
{
    ShowWindow(SW_HIDE);
    if (auto* list = dynamic_cast<CVdUiTreeListCtrl*>(GetParent()))
        list->SaveData(0);
}

BOOL CVdUiTreeListCtrlComboEx::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
    {
        auto* list = dynamic_cast<CVdUiTreeListCtrl*>(GetParent());
        if (msg->wParam == VK_ESCAPE)
        {
            // Set before CancelData, so a focus loss while the list closes this editor does not
            // commit the abandoned value.
            m_bCancelled = 1;
            if (list)
                list->CancelData();
        }
        else if (list)
            list->SaveData(0);
        ShowWindow(SW_HIDE);
        return TRUE;
    }
    return CComboBoxEx::PreTranslateMessage(msg);
}

void CVdUiTreeListCtrlComboEx::OnSetFocus(CWnd* oldWnd)
{
    CComboBoxEx::OnSetFocus(oldWnd);
}

void CVdUiTreeListCtrlComboEx::OnKillFocus(CWnd* newWnd)
{
    CComboBoxEx::OnKillFocus(newWnd);
    ++m_nFocusLosses;
    // While the list is dropped the focus is with it; that loss commits nothing.
    if (m_bCancelled || GetDroppedState())
        return;
    commit();
}

void CVdUiTreeListCtrlComboEx::OnSelEndOk()
{
    // Raised first, because the message below can reach SaveData before it returns.
    m_bChanged = 1;
    // Commits at once: the list has closed by now.
    SendMessage(WM_KILLFOCUS);
}

void CVdUiTreeListCtrlComboEx::OnEditChange()
{
    m_bChanged = 1;
}

void CVdUiTreeListCtrlComboEx::PostNcDestroy()
{
    delete this;
}
