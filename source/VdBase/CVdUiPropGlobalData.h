#pragma once
// CVdUiPropGlobalData: the colours every property grid of the process paints with, taken from
// the system colours. Shared: the background follows the look of whichever grid refreshed it
// last (the button face in the AutoCAD look, else a light grey).

#include "VdBaseExport.h"

#include "win/WinTypes.h"

class VD_BASE_API CVdUiPropGlobalData
{
public:
    static CVdUiPropGlobalData& Get();

    // Reads the system colours; `acadLook` picks the background.
    void UpdateSysColors(bool acadLook);

    COLORREF clrBtnFace = 0;
    COLORREF clrTextHilite = 0;
    COLORREF clrBtnHilite = 0;
    COLORREF clrBtnText = 0;
    COLORREF clr3DDkShadow = 0;
    COLORREF clrGrayText = 0;
    COLORREF clrHilite = 0;
    COLORREF clrBackground = 0;
    COLORREF clrPlainBackground = 0;
    int nBitsPerPixel = 32;

private:
    CVdUiPropGlobalData();
};
