#pragma once
// CVdUiPropInplaceComboBox: the drop-down list a property grid row opens over its cell (its
// options, the integers of its range, or the grid's yes and no labels). Its choice reaches the
// grid as CBN_SELENDOK and the closing of its list as CBN_CLOSEUP, control id 3. Losing the
// focus to anything but its associated in-place edit or its own edit part ends the grid's
// editing with the text taken. An editable box (CBS_DROPDOWN, CBS_SIMPLE) takes over its edit
// window as its edit part when it is made (the rows' boxes are drop-down lists, which have
// none). The row lets go of it with Release: a posted WM_CLOSE, after which it deletes itself.

#include "VdBaseExport.h"

#include "CVdUiPropInplaceComboBoxEdit.h"

#include "ui/CComboBox.h"

class VD_BASE_API CVdUiPropInplaceComboBox : public CComboBox
{
    DECLARE_DYNAMIC(CVdUiPropInplaceComboBox)
public:
    CVdUiPropInplaceComboBox() = default;
    ~CVdUiPropInplaceComboBox() override;

    CWnd* GetAssociatedEditorWnd() const { return m_pAssociated; }
    void SetAssociatedEditorWnd(CWnd* window) { m_pAssociated = window; }
    // Closes the window after the current message; the object deletes itself then.
    void Release();

protected:
    LRESULT OnCreateMessage(WPARAM, LPARAM);
    void OnDestroy();
    void OnKillFocus(CWnd* newWnd);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    CVdUiPropInplaceComboBoxEdit m_wndEdit; // attached to the box's edit window, when it has one
    CWnd* m_pAssociated = nullptr;
    bool m_bReleased = false;
};
