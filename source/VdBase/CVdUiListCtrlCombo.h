#pragma once
// CVdUiListCtrlCombo: the drop-down list the plain list control and list view open over an
// index cell. Enter and Tab commit the chosen entry's index through the list, Escape cancels;
// losing the focus to another window commits as the edit box does. The list closes it through
// a posted WM_CLOSE and it deletes itself when its window is gone.

#include "VdBaseExport.h"

#include "ui/CComboBox.h"

class VD_BASE_API CVdUiListCtrlCombo : public CComboBox
{
    DECLARE_DYNAMIC(CVdUiListCtrlCombo)
public:
    CVdUiListCtrlCombo() = default;

    void SetText(const CString& text);
    int IsChanged() const { return m_bChanged; }

    BOOL PreTranslateMessage(MSG* msg) override;

    int m_nItem = -1;
    int m_nSubItem = -1;
    int m_bView = 0;
    int m_bChanged = 0;
    int m_bClosing = 0;

protected:
    void PostNcDestroy() override;
    void OnChange();
    void OnKillFocus(CWnd* newWnd);
    DECLARE_MESSAGE_MAP()
};
