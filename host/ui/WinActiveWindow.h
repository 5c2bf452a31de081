#pragma once
// The active window: the top-level window of the host that takes the keyboard, as message
// boxes and dialogs ask for their owner.

#include "win/WinTypes.h"

// The handle of the active top-level window when it is one of the host's windows; null when no
// window is active (the headless host, or before the window system has started).
HWND GetActiveWindow();
