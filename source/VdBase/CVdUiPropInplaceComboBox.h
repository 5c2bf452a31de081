#pragma once
// CVdUiPropInplaceComboBox: the drop-down list a property grid row opens over its cell (its
// options, the integers of its range, or the grid's yes and no labels). Its choice reaches the
// grid as CBN_SELENDOK and the closing of its list as CBN_CLOSEUP, control id 3. Losing the
// focus to anything but its associated in-place edit ends the grid's editing with the text
// taken. The row lets go of it with Release: a posted WM_CLOSE, after which it deletes itself.

#include "VdBaseExport.h"

#include "ui/CComboBox.h"

class VD_BASE_API CVdUiPropInplaceComboBox : public CComboBox
{
    DECLARE_DYNAMIC(CVdUiPropInplaceComboBox)
public:
    CVdUiPropInplaceComboBox() = default;
    ~CVdUiPropInplaceComboBox() override = default;

    CWnd* GetAssociatedEditorWnd() const { return m_pAssociated; }
    void SetAssociatedEditorWnd(CWnd* window) { m_pAssociated = window; }
    // Closes the window after the current message; the object deletes itself then.
    void Release();

protected:
    void OnKillFocus(CWnd* newWnd);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    CWnd* m_pAssociated = nullptr;
    bool m_bReleased = false;
};
