/*
 * Runs an in-place text editor that stores nothing itself: Enter and a loss of focus both end in
 * the parent list's SaveData, Escape in its CancelData. SetText starts a session with the change
 * flag down, and typing raises it through the reflected EN_CHANGE notice.
 */
#include "CVdUiTreeListCtrlEditEx.h"

#include "CVdUiTreeListCtrl.h"

IMPLEMENT_DYNAMIC(CVdUiTreeListCtrlEditEx, CEdit)

BEGIN_MESSAGE_MAP(CVdUiTreeListCtrlEditEx, CEdit)
    ON_MESSAGE(WM_CREATE, &CVdUiTreeListCtrlEditEx::OnCreateWindow)
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT(EN_CHANGE, &CVdUiTreeListCtrlEditEx::OnChange)
END_MESSAGE_MAP()

LRESULT CVdUiTreeListCtrlEditEx::OnCreateWindow(WPARAM, LPARAM)
{
    // The edit writes in the list control's font.
    if (CWnd* list = GetParent())
        if (CFont* font = list->GetFont())
            SetFont(font);
    return 0;
}

void CVdUiTreeListCtrlEditEx::SetText(const CString& text)
{
    SetWindowText(text);
    SetSel(0, -1);
    // Must come after SetWindowText, which can make the edit control send EN_CHANGE and so run
    // OnChange.
    m_bChanged = 0;
}

void CVdUiTreeListCtrlEditEx::OnChange()
{
    m_bChanged = 1;
}

BOOL CVdUiTreeListCtrlEditEx::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE))
    {
        // The list closes this editor; its window goes through the message queue.
        auto* list = dynamic_cast<CVdUiTreeListCtrl*>(GetParent());
        if (msg->wParam == VK_ESCAPE)
        {
            // Raised before CancelData, because closing or hiding the editor takes the focus away
            // and OnKillFocus would otherwise save the text.
            m_bCancelled = 1;
            if (list)
                list->CancelData();
        }
        else if (list)
            list->SaveData(0);
        ShowWindow(SW_HIDE);
        return TRUE;
    }
    return CEdit::PreTranslateMessage(msg);
}

void CVdUiTreeListCtrlEditEx::OnKillFocus(CWnd* newWnd)
{
    CEdit::OnKillFocus(newWnd);
    if (m_bCancelled)
        return;
    ShowWindow(SW_HIDE);
    if (auto* list = dynamic_cast<CVdUiTreeListCtrl*>(GetParent()))
        list->SaveData(0);
}

void CVdUiTreeListCtrlEditEx::PostNcDestroy()
{
    delete this;
}
