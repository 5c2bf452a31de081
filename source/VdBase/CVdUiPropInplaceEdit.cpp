#include "CVdUiPropInplaceEdit.h"

#include "CVdUiPropManager.h"

IMPLEMENT_DYNAMIC(CVdUiPropInplaceEdit, CEdit)

BEGIN_MESSAGE_MAP(CVdUiPropInplaceEdit, CEdit)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CVdUiPropInplaceEdit::Release()
{
    m_bReleased = true;
    if (GetSafeHwnd())
        PostMessage(WM_CLOSE);
    else
        delete this;
}

void CVdUiPropInplaceEdit::OnKillFocus(CWnd* newWnd)
{
    CEdit::OnKillFocus(newWnd);
    if (m_bReleased || newWnd == m_pAssociated)
        return;
    if (auto* grid = dynamic_cast<CVdUiPropManager*>(GetParent()))
        grid->EndEditItem(TRUE);
}

void CVdUiPropInplaceEdit::PostNcDestroy()
{
    // A window that goes before the row let go of it (its grid closed) stays with the row,
    // which deletes it through Release.
    if (m_bReleased)
        delete this;
}
