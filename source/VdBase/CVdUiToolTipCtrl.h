#pragma once
// CVdUiToolTipCtrl: the tip window of a grid list (CVdUiListCtrlEx). Shown over a cell whose
// text does not fit, it shows the whole text from the cell's top-left corner, without taking
// the activation from the list, and holds the mouse while it is shown. The mouse leaving the
// cell, a key or a mouse button hides it; the move, key or click then goes on to the window
// under the cursor (the owner when that is the tip itself). The text shown is the window's text.

#include "VdBaseExport.h"

#include "ui/CFont.h"
#include "ui/CWnd.h"

class VD_BASE_API CVdUiToolTipCtrl : public CWnd
{
public:
    CVdUiToolTipCtrl();
    ~CVdUiToolTipCtrl() override;

    // Makes the tip window (a top-most tool popup without parent) for `owner`; 0 when it cannot.
    int Create(CWnd* owner);
    using CWnd::Create;
    // Shows `text` over `rect` (the owner's client coordinates) when the text, measured in `font`
    // (null: the owner's font), does not fit in it: the window is the text's width plus 4 wide
    // and as high as the rectangle, and holds the mouse. 0, nothing shown, for an empty
    // rectangle, a tip already shown, no focused window in the process or a text that fits.
    int Show(CRect rect, const CString& text, CFont* font);
    // Hides the window and gives the mouse up.
    void Hide();

    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void OnMouseMove(UINT flags, CPoint point);
    void OnPaint();
    DECLARE_MESSAGE_MAP()

    // The window under the screen point that a move, key or click goes on to.
    CWnd* TargetAt(POINT screen) const;

    CWnd* m_pOwner = nullptr;
    CRect m_rectHover; // the cell, in the tip's client coordinates
    int m_nReserved = -1;
    int m_nDoubleClickTime;
    CFont m_font; // the font the text is shown in

};
