/*
 * Shows a message box owned by the focused window's top-level parent, or unowned without one.
 */
#include "ui/AfxMessageBox.h"

#include "ui/CWnd.h"
#include "win/WinHost.h"

int AfxMessageBox(LPCTSTR text, UINT type, UINT)
{
    CWnd* active = CWnd::GetFocus();
    CWnd* owner = active ? active->GetTopLevelParent() : nullptr;
    return MessageBoxW(owner ? owner->m_hWnd : nullptr, text, L"vdhost", type);
}
