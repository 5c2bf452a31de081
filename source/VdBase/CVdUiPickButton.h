#pragma once
// The pick button: a bitmap button that shows the base module's pick picture (bitmap
// 5005: a pointer over a box with a red cross) and takes its window text as tooltip.

#include "CVdUiBitmapButton.h"

class VD_BASE_API CVdUiPickButton : public CVdUiBitmapButton
{
    DECLARE_DYNCREATE(CVdUiPickButton)
public:
    CVdUiPickButton() = default;

    // The window text becomes the tooltip; the normal image set is rebuilt from the picture.
    BOOL AutoLoad() override;

    DECLARE_MESSAGE_MAP()
};
