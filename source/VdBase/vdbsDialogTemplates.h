#pragma once
// The base module's dialog templates, registered for its instance with its other resources.

#include "win/WinTypes.h"

// Registers the templates of the colour dialog (100), the progress window (101) and the
// drawing scale dialog (103) for `instance`.
void vdbsRegisterDialogTemplates(HINSTANCE instance);
