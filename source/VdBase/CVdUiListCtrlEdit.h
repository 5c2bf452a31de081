#pragma once
// CVdUiListCtrlEdit: the edit box the plain list control and list view open over a text cell.
// Enter and Tab commit through the list that opened it, Escape cancels, losing the focus to
// anything but the list commits. The list closes it through a posted WM_CLOSE and it deletes
// itself when its window is gone.

#include "VdBaseExport.h"

#include "ui/CEdit.h"

class VD_BASE_API CVdUiListCtrlEdit : public CEdit
{
    DECLARE_DYNAMIC(CVdUiListCtrlEdit)
public:
    CVdUiListCtrlEdit() = default;

    // Shows the text wholly selected, the caret in view; not changed since.
    void SetText(const CString& text);
    int IsChanged() const { return m_bChanged; }

    BOOL PreTranslateMessage(MSG* msg) override;

    int m_nItem = -1;
    int m_nSubItem = -1;
    int m_bView = 0; // 1: the parent is a CVdUiListView, else a CVdUiListCtrl
    int m_bChanged = 0;
    int m_bClosing = 0; // handed back to the list: keys and focus loss do nothing more

protected:
    void PostNcDestroy() override;
    void OnChange();
    void OnKillFocus(CWnd* newWnd);
    DECLARE_MESSAGE_MAP()
};
