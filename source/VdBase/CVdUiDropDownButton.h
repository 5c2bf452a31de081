#pragma once
// A bitmap button with a 14-pixel arrow part on its right. A press on the arrow part drops
// down a bitmap menu under the button (loaded with ReloadMenu); the command chosen there goes
// to the button's parent as WM_COMMAND with the menu item's id. A click elsewhere is an
// ordinary button click (BN_CLICKED).

#include "CVdUiBitmapButton.h"
#include "CVdUiBitmapMenu.h"

#include "ui/CMenu.h"

class VD_BASE_API CVdUiDropDownButton : public CVdUiBitmapButton
{
    DECLARE_DYNAMIC(CVdUiDropDownButton)
public:
    CVdUiDropDownButton();
    ~CVdUiDropDownButton() override;

    // Loads menu resource menuId (with subMenuPos >= 0 its submenu at that position) as the
    // drop-down menu. FALSE, and the previous menu kept, when the menu or the submenu is
    // missing.
    BOOL ReloadMenu(UINT menuId, int subMenuPos);
    CVdUiBitmapMenu& Menu() { return m_menuDropDown; }
    // A flat (tool) button or a three-dimensional one.
    void SetFlat(BOOL flat) { m_nBorder = flat ? kBorderFlat : kBorder3d; }
    BOOL IsFlat() const { return m_nBorder == kBorderFlat; }
    // A value kept for the owner; the button does not use it.
    void SetMode(int mode) { m_nMode = mode; }
    int GetMode() const { return m_nMode; }

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

    // The width of the arrow part.
    static constexpr int kArrowWidth = 14;

protected:
    // Gives the target this button's looks: border style, checked, pressed, highlighted, check
    // box, radio button and highlight-when-checked.
    void SetCopy(CVdUiBitmapButton* target);
    // The line between the button and its arrow part, for the themed look under the pointer.
    void DrawSeparator(CDC* dc, const CRect& rect);

    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);

    CVdUiBitmapButton m_btnArrow; // draws the arrow part; has no window
    bool m_bMenuOpen = false;
    bool m_bDoubleClicked = false;
    UINT m_nMenuId = 0;
    int m_nSubMenuPos = -1;
    int m_nMode = 0;
    CMenu m_menuLoaded;
    CVdUiBitmapMenu m_menuDropDown; // attached to the loaded menu or one of its submenus

    DECLARE_MESSAGE_MAP()
};
