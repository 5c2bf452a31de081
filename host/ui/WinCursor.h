#pragma once
// The mouse cursor: its shape over the host's windows and its position on the screen.

#include "win/WinTypes.h"

// Shows the cursor (LoadCursorW) over the window the mouse is in, and over the windows that
// take the mouse later, until another is set; null shows the standard arrow. Answers the
// cursor set before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
BOOL GetCursorPos(POINT* point);
// Moves the cursor; inside the confining rectangle (ClipCursor) while one is set.
BOOL SetCursorPos(int x, int y);
// Confines the cursor to a rectangle of the screen (right and bottom outside it), or frees it
// with null. FALSE without a window system or for an empty rectangle.
BOOL ClipCursor(const RECT* rect);
// The confining rectangle, or the whole screen while the cursor is free.
BOOL GetClipCursor(RECT* rect);
// The longest time between the two clicks of a double click, milliseconds.
UINT GetDoubleClickTime();
