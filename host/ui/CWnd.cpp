#include "ui/CWnd.h"

IMPLEMENT_DYNAMIC(CWnd, CObject)

BOOL CWnd::EnableWindow(BOOL enable)
{
    const bool wasDisabled = !m_enabled;
    m_enabled = enable != FALSE;
    return wasDisabled ? TRUE : FALSE;
}

BOOL CWnd::IsWindowEnabled() const
{
    return m_enabled ? TRUE : FALSE;
}
