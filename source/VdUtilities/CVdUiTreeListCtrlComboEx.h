#pragma once
// CVdUiTreeListCtrlComboEx: the drop-down list the tree-list control opens over a list cell.
// Choosing an entry commits at once, Enter commits, Escape cancels, a loss of focus while the list
// is not dropped commits unless cancelled. The list creates it on the heap; it deletes
// itself when its window is destroyed.

#include "VdUtilitiesExport.h"

#include "ui/CComboBoxEx.h"
#include "ui/CTreeCtrl.h"

class VD_UTILITIES_API CVdUiTreeListCtrlComboEx : public CComboBoxEx
{
    DECLARE_DYNAMIC(CVdUiTreeListCtrlComboEx)
public:
    CVdUiTreeListCtrlComboEx() = default;
    ~CVdUiTreeListCtrlComboEx() override = default;

    void SetText(const CString& text);
    int IsChanged() const { return m_bChanged; }
    BOOL PreTranslateMessage(MSG* msg) override;

    HTREEITEM m_hItem = nullptr;
    int m_nColumn = -1;

protected:
    void PostNcDestroy() override;
    LRESULT OnCreateWindow(WPARAM wParam, LPARAM lParam);
    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    void OnSelEndOk();
    void OnEditChange();
    DECLARE_MESSAGE_MAP()

protected:
    int m_bChanged = 0;
    int m_bCancelled = 0;
    int m_nFocusLosses = 0;

private:
    // Hides the editor and commits through the list.
    void commit();
};
