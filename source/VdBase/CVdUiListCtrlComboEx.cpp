/*
 * Reports the outcome of a cell's combo box to the list that owns it. A choice or typed text sets
 * the changed mark, which the list reads when SaveData runs; the keys and the focus loss merely
 * start that call. m_bSuppress, set by the list once it is done with the box, stops both.
 */
#include "CVdUiListCtrlComboEx.h"

#include "CVdUiListCtrlEx.h"

IMPLEMENT_DYNAMIC(CVdUiListCtrlComboEx, CComboBox)

BEGIN_MESSAGE_MAP(CVdUiListCtrlComboEx, CComboBox)
    ON_CONTROL_REFLECT(CBN_SELENDOK, &CVdUiListCtrlComboEx::OnChange)
    ON_CONTROL_REFLECT(CBN_EDITCHANGE, &CVdUiListCtrlComboEx::OnChange)
    ON_CONTROL_REFLECT(CBN_KILLFOCUS, &CVdUiListCtrlComboEx::OnCloseFocus)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CVdUiListCtrlComboEx::SetText(const CString& text)
{
    SetWindowText(text);
    m_bChanged = 0;
}

void CVdUiListCtrlComboEx::OnChange()
{
    m_bChanged = 1;
}

BOOL CVdUiListCtrlComboEx::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_TAB || msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
    {
        auto* list = dynamic_cast<CVdUiListCtrlEx*>(GetParent());
        if (!m_bSuppress && list != nullptr)
        {
            // Hidden before the list is called, so a focus loss during the commit finds the box
            // invisible and does not save again.
            ShowWindow(SW_HIDE);
            if (msg->wParam == VK_ESCAPE)
                list->CancelData();
            else
                list->SaveData(msg->wParam == VK_TAB ? 2 : 1);
        }
        return TRUE;
    }
    return CComboBox::PreTranslateMessage(msg);
}

void CVdUiListCtrlComboEx::OnCloseFocus()
{
    auto* list = dynamic_cast<CVdUiListCtrlEx*>(GetParent());
    if (!m_bSuppress && list != nullptr && IsWindowVisible())
    {
        ShowWindow(SW_HIDE);
        list->SaveData(0);
    }
}

void CVdUiListCtrlComboEx::OnKillFocus(CWnd* newWnd)
{
    CComboBox::OnKillFocus(newWnd);
    if (!m_bCommitOnKillFocus)
        return;
    // The focus moving into the box's own edit field is no loss.
    if (newWnd != nullptr && newWnd != GetParent() && newWnd->GetParent() == this)
        return;
    OnCloseFocus();
}

void CVdUiListCtrlComboEx::PostNcDestroy()
{
    // The list creates the box with new and later drops its pointer, so the object has to free
    // itself.
    delete this;
}
