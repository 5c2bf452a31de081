#pragma once
// Services the base module gives the dialogs of every module for their controls.

#include "VdBaseExport.h"

class CComboBox;

// Widens the box's drop-down list so that its longest item fits: the widest item text in the
// box's font plus the font's average character width, two edges and a vertical scroll bar, and
// for an extended combo box with pictures the width of picture 0.
extern "C" VD_BASE_API void vdbsSetMaxDroppedWidth(CComboBox* box);
