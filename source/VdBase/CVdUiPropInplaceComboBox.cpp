#include "CVdUiPropInplaceComboBox.h"

#include "CVdUiPropManager.h"

IMPLEMENT_DYNAMIC(CVdUiPropInplaceComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CVdUiPropInplaceComboBox, CComboBox)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CVdUiPropInplaceComboBox::Release()
{
    m_bReleased = true;
    if (GetSafeHwnd())
        PostMessage(WM_CLOSE);
    else
        delete this;
}

void CVdUiPropInplaceComboBox::OnKillFocus(CWnd* newWnd)
{
    CComboBox::OnKillFocus(newWnd);
    if (m_bReleased || (newWnd && newWnd == m_pAssociated))
        return;
    if (auto* grid = dynamic_cast<CVdUiPropManager*>(GetParent()))
        grid->EndEditItem(TRUE);
}

void CVdUiPropInplaceComboBox::PostNcDestroy()
{
    // A window that goes before the row let go of it (its grid closed) stays with the row,
    // which deletes it through Release.
    if (m_bReleased)
        delete this;
}
