#pragma once
// CVdUiListCtrlEditEx: the edit box the typed grid list opens over a cell. Enter and Tab commit
// through the list (and move the cell cursor down or right), Escape cancels, losing the focus
// commits. It closes through a posted WM_CLOSE and deletes itself when its window is gone.

#include "VdBaseExport.h"

#include "ui/CEdit.h"

class VD_BASE_API CVdUiListCtrlEditEx : public CEdit
{
    DECLARE_DYNAMIC(CVdUiListCtrlEditEx)
public:
    CVdUiListCtrlEditEx() = default;

    // Shows the text wholly selected; not changed since.
    void SetText(const CString& text);
    int IsChanged() const { return m_bChanged; }

    BOOL PreTranslateMessage(MSG* msg) override;

    int m_nItem = -1;
    int m_nSubItem = -1;
    int m_bSuppress = 0; // Enter, Tab, Escape and focus loss do nothing

protected:
    void PostNcDestroy() override;
    void OnChange();
    void OnKillFocus(CWnd* newWnd);
    DECLARE_MESSAGE_MAP()

    int m_bChanged = 0;
};
