#pragma once
// CVdUiTreeListCtrlEditEx: the edit box the tree-list control opens over a text cell. Enter
// commits through the list, Escape cancels, losing the focus commits unless cancelled. The list
// creates it on the heap; it deletes itself when its window is destroyed.

#include "VdUtilitiesExport.h"

#include "ui/CEdit.h"
#include "ui/CTreeCtrl.h"

class VD_UTILITIES_API CVdUiTreeListCtrlEditEx : public CEdit
{
    DECLARE_DYNAMIC(CVdUiTreeListCtrlEditEx)
public:
    CVdUiTreeListCtrlEditEx() = default;
    ~CVdUiTreeListCtrlEditEx() override = default;

    // Shows the text wholly selected, caret in view; not changed since.
    void SetText(const CString& text);
    int IsChanged() const { return m_bChanged; }
    BOOL PreTranslateMessage(MSG* msg) override;

    HTREEITEM m_hItem = nullptr;
    int m_nColumn = -1;

protected:
    void PostNcDestroy() override;
    LRESULT OnCreateWindow(WPARAM wParam, LPARAM lParam);
    void OnKillFocus(CWnd* newWnd);
    void OnChange();
    DECLARE_MESSAGE_MAP()

protected:
    int m_bChanged = 0;
    int m_bCancelled = 0;
};
