/*
 * Caches the system colours in one object, built on the first call to Get with the AutoCAD look's
 * background; after a change of system colours or look, UpdateSysColors has to run again before
 * painting picks it up.
 */
#include "CVdUiPropGlobalData.h"

#include "ui/SysColors.h"

CVdUiPropGlobalData& CVdUiPropGlobalData::Get()
{
    static CVdUiPropGlobalData data;
    return data;
}

CVdUiPropGlobalData::CVdUiPropGlobalData()
{
    UpdateSysColors(true);
}

void CVdUiPropGlobalData::UpdateSysColors(bool acadLook)
{
    clrBtnFace = GetSysColor(COLOR_BTNFACE);
    clrTextHilite = GetSysColor(COLOR_HIGHLIGHTTEXT);
    clrBtnHilite = GetSysColor(COLOR_BTNHIGHLIGHT);
    clrBtnText = GetSysColor(COLOR_BTNTEXT);
    clr3DDkShadow = GetSysColor(COLOR_3DDKSHADOW);
    clrGrayText = GetSysColor(COLOR_GRAYTEXT);
    clrHilite = GetSysColor(COLOR_HIGHLIGHT);
    clrPlainBackground = RGB(237, 236, 234);
    clrBackground = acadLook ? clrBtnFace : clrPlainBackground;
    nBitsPerPixel = 32;
}
