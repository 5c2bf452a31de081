#pragma once
// VdBsCtlColorButton: an owner-drawn swatch of an AutoCAD colour index in a sunken border: the
// index's colour for 1..255, "BB", "BL" and "BE" for ByBlock (0), ByLayer (256) and by entity
// (257), a cross for anything else (a negative index marks an invalid choice). The colour
// dialog's palette cells and its preview are such buttons.

#include "VdBaseExport.h"

#include "ui/CButton.h"

class CDC;

class VD_BASE_API VdBsCtlColorButton : public CButton
{
    DECLARE_DYNAMIC(VdBsCtlColorButton)
public:
    VdBsCtlColorButton();
    ~VdBsCtlColorButton() override;

    void DrawItem(LPDRAWITEMSTRUCT draw) override;
    // The 3-D border round the swatch, in the button's system colours.
    virtual void DrawSunkenBorder(CDC* dc);

    // Stores the index and repaints the button at once.
    void SetColorIndex(int index);
    int GetColorIndex() const { return m_nColorIndex; }

protected:
    void OnSysColorChange();
    DECLARE_MESSAGE_MAP()

private:
    void readSystemColors();

    COLORREF m_clrBtnHilight = 0;
    COLORREF m_clr3DLight = 0;
    COLORREF m_clr3DDkShadow = 0;
    COLORREF m_clrBtnShadow = 0;
    COLORREF m_clrBtnFace = 0;
    int m_nColorIndex = 0;
};
