/*
 * Passes a loss of focus on to the parent combo box once the base class has handled it.
 */
#include "CVdUiPropInplaceComboBoxEdit.h"

IMPLEMENT_DYNAMIC(CVdUiPropInplaceComboBoxEdit, CEdit)

BEGIN_MESSAGE_MAP(CVdUiPropInplaceComboBoxEdit, CEdit)
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CVdUiPropInplaceComboBoxEdit::OnKillFocus(CWnd* newWnd)
{
    CEdit::OnKillFocus(newWnd);
    CWnd* combo = GetParent();
    // Carries the window gaining the focus, or null if there is none, as the system's own message
    // does.
    if (combo && newWnd != combo)
        combo->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(newWnd ? newWnd->GetSafeHwnd() : nullptr));
}
