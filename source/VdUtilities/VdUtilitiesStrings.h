#pragma once
// The utilities module's string table, registered for its instance by its DLL entry while it
// is loaded. The module's functions load the texts with vdutLoadString and vdutFormatString.

#include "win/WinTypes.h"

void vdutRegisterStrings(HINSTANCE instance);
void vdutUnregisterStrings(HINSTANCE instance);
