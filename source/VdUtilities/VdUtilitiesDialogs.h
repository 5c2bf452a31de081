#pragma once
// The utilities module's dialog templates, registered for its instance by its DLL entry while it
// is loaded: the elevation and slope calculator (200) and the layer list (7000).

#include "win/WinTypes.h"

// Template ids of the module's dialogs.
constexpr UINT kVdutGradeCalculatorDialog = 200;
constexpr UINT kVdutPickLayersDialog = 7000;

void vdutRegisterDialogs(HINSTANCE instance);
// Removes every window resource of the instance.
void vdutUnregisterDialogs(HINSTANCE instance);
