#pragma once
// The thread's message pump, for code that runs a modal loop of its own (a point input inside
// a window): it waits for the next message or event of the thread and handles it.

#include "win/WinTypes.h"

// Handles what is waiting, or waits until something comes and handles it. FALSE when there is
// no window system or the application is shutting down (the caller ends its loop).
BOOL AfxPumpMessage();
