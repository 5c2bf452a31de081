#pragma once
// CVdUiListCtrlComboEx: the combo box the typed grid list opens over a combo cell. Enter and
// Tab commit through the list, Escape cancels, losing the focus commits (unless switched off).
// It closes through a posted WM_CLOSE and deletes itself when its window is gone.

#include "VdBaseExport.h"

#include "ui/CComboBox.h"

class VD_BASE_API CVdUiListCtrlComboEx : public CComboBox
{
    DECLARE_DYNAMIC(CVdUiListCtrlComboEx)
public:
    CVdUiListCtrlComboEx() = default;

    void SetText(const CString& text);
    int IsChanged() const { return m_bChanged; }

    BOOL PreTranslateMessage(MSG* msg) override;

    int m_nItem = -1;
    int m_nSubItem = -1;
    int m_bSuppress = 0;
    int m_bCommitOnKillFocus = 1;

protected:
    void PostNcDestroy() override;
    void OnChange();
    void OnCloseFocus();
    void OnKillFocus(CWnd* newWnd);
    DECLARE_MESSAGE_MAP()

    int m_bChanged = 0;
};
