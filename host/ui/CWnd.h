#pragma once
// CWnd: the base of every window. The host is headless for now: a window has no native window
// behind it (m_hWnd stays null) and keeps its enabled state itself, so the code that disables
// and enables windows around modal work runs as it will with real windows.

#include "mfc/CObject.h"
#include "win/WinTypes.h"

class CWnd : public CObject
{
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd() = default;
    ~CWnd() override = default;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Enables (TRUE) or disables (FALSE) the window for mouse and keyboard input. Returns
    // nonzero when the window was disabled before the call, as Windows does.
    BOOL EnableWindow(BOOL enable = TRUE);
    // Nonzero while the window takes input; a new window is enabled.
    BOOL IsWindowEnabled() const;

    // The native window; null in the headless host.
    HWND m_hWnd = nullptr;

private:
    bool m_enabled = true;
};
