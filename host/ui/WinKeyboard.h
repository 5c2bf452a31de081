#pragma once
// The state of the modifier keys as of the input event being handled (GetKeyState): the high
// bit is set while VK_CONTROL, VK_SHIFT or VK_MENU is held. The host tracks no other key, so
// any other key answers 0.

#include "win/WinTypes.h"

SHORT GetKeyState(int virtualKey);
