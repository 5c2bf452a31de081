#pragma once
// The colours of the editor's display that drawing code asks for: the background of model
// space and the background of layouts, each as 0x00BBGGRR (red in the low byte, then green and
// blue). They are process-wide; a host that shows drawings sets them and every reader takes
// them from here. A fresh process has a black model space and white layouts.

#include "win/WinTypes.h"

struct AcColorSettings
{
    DWORD dwGfxModelBkColor;
    DWORD dwGfxLayoutBkColor;
};

// Copies the current colours into the settings; false for a null pointer.
bool acedGetCurrentColors(AcColorSettings* settings);
// Makes the settings the current colours; false for a null pointer.
bool acedSetCurrentColors(AcColorSettings* settings);
