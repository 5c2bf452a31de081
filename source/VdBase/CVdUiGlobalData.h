#pragma once
// The button data of the control library: the system colours, brushes and display depth the
// owner-drawn buttons paint with, read once when the base module loads (they are not read
// again when the system colours change).

#include "VdBaseExport.h"

#include "ui/CBrush.h"
#include "ui/CFont.h"
#include "ui/CRect.h"

class CWnd;
class CDC;

class VD_BASE_API CVdUiGlobalData
{
public:
    CVdUiGlobalData();
    ~CVdUiGlobalData();
    CVdUiGlobalData(const CVdUiGlobalData&) = delete;
    CVdUiGlobalData& operator=(const CVdUiGlobalData&) = delete;

    // Paints the parent's background under `wnd` into `dc` (see CVdUiBitmapButton).
    BOOL DrawParentBackground(CWnd* wnd, CDC* dc);

    COLORREF m_clrBtnFace;
    COLORREF m_clrBtnShadow;
    COLORREF m_clrBtnHilite;
    COLORREF m_clrBtnText;
    COLORREF m_clrBtnDkShadow;
    COLORREF m_clrBtnLight;
    COLORREF m_clrGrayText;

    CBrush m_brBtnFace;
    // Half way between face and highlight, per channel: face + (highlight - face) / 2.
    CBrush m_brHalftone;
    // Bits per pixel of the screen.
    int m_nBitsPerPixel;
    // Holds no font: buttons that ask for the menu font get the default GUI font.
    CFont m_fontMenu;
};

// The one button data object of the base module.
VD_BASE_API CVdUiGlobalData& vdUiGlobalData();
