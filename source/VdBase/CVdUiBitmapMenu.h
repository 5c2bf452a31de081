#pragma once
// An owner-drawn menu over an ordinary menu (loaded from a menu resource): a grey image column
// on the left, an optional 16 x 16 picture per item taken from the bitmap resource named in
// the item's text ("name|caption"), a check mark picture and flat separators. The object is
// attached to the menu it draws; every submenu gets a bitmap menu of its own.

#include "VdBaseExport.h"

#include "mfc/CPtrArray.h"
#include "ui/CImageList.h"
#include "ui/CMenu.h"
#include "ui/WinUser.h"

class VD_BASE_API CVdUiBitmapMenu : public CMenu
{
public:
    CVdUiBitmapMenu();
    ~CVdUiBitmapMenu() override;

    // What an owner-drawn item carries as its data word: the caption, the picture's index in
    // the image list (-1 for none) and the bitmap resource name it came from (empty for none).
    struct CItemData
    {
        CString m_strText;
        int m_nImage = -1;
        CString m_strImage;
    };

    // Makes every item of the attached menu owner-drawn, submenus included. A top-level menu
    // (a menu bar) keeps its submenu entries as they are; their submenus are converted.
    void ChangeToOwnerDraw(BOOL topLevel);

    void SetTextColor(COLORREF color) { m_clrText = color; }
    void SetBackColor(COLORREF color) { m_clrBack = color; }
    void SetHighlightColor(COLORREF color) { m_clrHighlight = color; }
    void SetHighlightTextColor(COLORREF color) { m_clrHighlightText = color; }
    // The transparent colour of the item pictures added from now on.
    void SetImageMask(COLORREF color) { m_clrMask = color; }

    // Unchecks every command item of this menu; CheckItem then checks the one with that id.
    void ClearCheck();
    void CheckItem(int id);
    // The caption, or the picture's resource name, of the item with that command id, looked for
    // in this menu and then in the submenus; empty when there is none.
    CString GetMenuItemString(int id);
    CString GetMenuItemImage(int id);

    // Item width: characters x average character width of the main frame's font + 47; height
    // 22, a separator (no caption) 5.
    void MeasureItem(LPMEASUREITEMSTRUCT measure) override;
    void DrawItem(LPDRAWITEMSTRUCT draw) override;

protected:
    // Frees the records, submenu objects and pictures and gives the attached menu back.
    void ReleaseItems();

    COLORREF m_clrBack;
    COLORREF m_clrText;
    COLORREF m_clrHighlight;
    COLORREF m_clrHighlightText;
    COLORREF m_clrImageColumn;
    COLORREF m_clrGrayText;
    COLORREF m_clrSeparator;
    COLORREF m_clrMask;
    CImageList m_ImageList;
    CPtrArray m_arItems;    // CItemData*, owned, one per position
    CPtrArray m_arSubMenus; // CVdUiBitmapMenu*, owned, one per submenu in the order met

    friend class CVdUiDropDownButton;
};
