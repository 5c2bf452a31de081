#pragma once
// The mouse cursor: its shape over the host's windows and its position on the screen.

#include "win/WinTypes.h"

// Shows the cursor (LoadCursorW) over the window the mouse is in, and over the windows that
// take the mouse later, until another is set; null shows the standard arrow. Answers the
// cursor set before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
BOOL GetCursorPos(POINT* point);
BOOL SetCursorPos(int x, int y);
