#pragma once
// CVdUiPropInplaceEdit: the edit a property grid row opens over its cell. Losing the focus to
// anything but its associated editor ends the grid's editing with the typed text taken. The
// row lets go of it with Release: a posted WM_CLOSE, after which it deletes itself.

#include "VdBaseExport.h"

#include "ui/CEdit.h"

class VD_BASE_API CVdUiPropInplaceEdit : public CEdit
{
    DECLARE_DYNAMIC(CVdUiPropInplaceEdit)
public:
    CVdUiPropInplaceEdit() = default;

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
