/*
 * Edits one cell as text and hands the outcome to the parent, which is cast to the list view or
 * the list control according to m_bView. The box does not write to the cell itself; it marks
 * changes and asks the parent to save or cancel.
 */
#include "CVdUiListCtrlEdit.h"

#include "CVdUiListCtrl.h"
#include "CVdUiListView.h"

IMPLEMENT_DYNAMIC(CVdUiListCtrlEdit, CEdit)

BEGIN_MESSAGE_MAP(CVdUiListCtrlEdit, CEdit)
    ON_CONTROL_REFLECT(EN_CHANGE, &CVdUiListCtrlEdit::OnChange)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CVdUiListCtrlEdit::SetText(const CString& text)
{
    SetWindowText(text);
    SetSel(0, -1); // also scrolls the caret into view
    // Cleared last, since setting the text can itself raise EN_CHANGE and so run OnChange.
    m_bChanged = 0;
}

void CVdUiListCtrlEdit::OnChange()
{
    m_bChanged = 1;
}

BOOL CVdUiListCtrlEdit::PreTranslateMessage(MSG* msg)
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
        // The three keys are swallowed even while closing, so Enter or Escape does not go on to
        // the dialog and close it.
        return TRUE;
    }
    return CEdit::PreTranslateMessage(msg);
}

void CVdUiListCtrlEdit::OnKillFocus(CWnd* newWnd)
{
    CEdit::OnKillFocus(newWnd);
    if (m_bClosing || newWnd == GetParent())
        return;
    if (m_bView)
    {
        if (auto* view = dynamic_cast<CVdUiListView*>(GetParent()))
            view->SaveData();
    }
    else if (auto* list = dynamic_cast<CVdUiListCtrl*>(GetParent()))
        list->SaveData();
}

void CVdUiListCtrlEdit::PostNcDestroy()
{
    delete this;
}
