#include "ui/CFrameWnd.h"

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

void CFrameWnd::BeginModalState()
{
    if (m_cModalStack++ > 0)
        return;
    m_disabledForModal = IsWindowEnabled() != FALSE;
    if (m_disabledForModal)
        EnableWindow(FALSE);
}

void CFrameWnd::EndModalState()
{
    if (m_cModalStack == 0 || --m_cModalStack > 0)
        return;
    if (m_disabledForModal)
        EnableWindow(TRUE);
    m_disabledForModal = false;
}

BOOL CFrameWnd::InModalState() const
{
    return m_cModalStack != 0 ? TRUE : FALSE;
}
