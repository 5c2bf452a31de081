#pragma once
// A self-drawn button (BS_OWNERDRAW in its template) for an AutoCAD colour index: 0 ByBlock,
// 1..255 an index colour, 256 ByLayer, 257 by entity. It shows a swatch on the left and the
// colour's name on the right in a raised border. A click opens the base module's colour
// dialog; after OK the chosen index is shown and sent to the owner (else the parent) with
// WM_USER + 100, wParam the index, also when it did not change.

#include "VdBaseExport.h"

#include "ui/CButton.h"

class VD_BASE_API CVdUiColorButton : public CButton
{
public:
    CVdUiColorButton();

    // Indexes outside 0..257 are ByLayer (256).
    void SetColor(int index);
    int GetColor() const { return m_nColorIndex; }
    // Whether ByBlock and ByLayer may be chosen; switched off, a logical index becomes 1.
    void EnableLogical(BOOL enable);
    // Whether by entity may be chosen; switched off, by entity becomes ByLayer.
    void EnableByEntity(BOOL enable);

    virtual void DrawRisenBorder(CRect& rect);
    // Not used by this button; for derived buttons.
    virtual void DrawSunkenBorder(CRect& rect);

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

protected:
    void OnSysColorChange();
    void OnClicked();
    void OnEnable(BOOL enable);
    DECLARE_MESSAGE_MAP()

private:
    void readSystemColors();
    // The border in two frames, (outer top-left, outer bottom-right) outside the inner ones,
    // with the frames the extended styles add.
    void drawBorder(CRect& rect, COLORREF innerTopLeft, COLORREF innerBottomRight, COLORREF outerTopLeft,
                    COLORREF outerBottomRight);

    COLORREF m_clrBtnHilight = 0;
    COLORREF m_clr3DLight = 0;
    COLORREF m_clr3DDkShadow = 0;
    COLORREF m_clrBtnShadow = 0;
    COLORREF m_clrBtnFace = 0;
    int m_nColorIndex = 256;
    int m_bLogicalColors = 1;
    int m_bByEntity = 0;
};
