#pragma once
// The select button: a bitmap button that shows the base module's select picture (bitmap
// 5006: a pointer over a box with a red cross) and takes its window text as tooltip.

#include "CVdUiBitmapButton.h"

class VD_BASE_API CVdUiSelectButton : public CVdUiBitmapButton
{
    DECLARE_DYNCREATE(CVdUiSelectButton)
public:
    CVdUiSelectButton() = default;

    // The window text becomes the tooltip; the normal image set is rebuilt from the picture.
    BOOL AutoLoad() override;

    DECLARE_MESSAGE_MAP()
};
