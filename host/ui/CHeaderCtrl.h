#pragma once
// CHeaderCtrl: a row of column headings with widths, formats, texts, data words and a display
// order. Width changes, by the user's drag or by SetItem, ask the owner first
// (HDN_ITEMCHANGING; a non-zero answer refuses the width) and then tell it (HDN_ITEMCHANGED);
// a click on a heading sends HDN_ITEMCLICK.
//
// Dragging the divider at an item's right end tells the owner each step: HDN_BEGINTRACK on the
// press (a non-zero answer refuses the drag), HDN_TRACK on every move with the width the item
// would have (the owner may correct the record's width, which the drag then follows; a non-zero
// answer ends the drag there), HDN_ENDTRACK on the release with the final width (again the
// owner may correct it). The width is applied as SetItem does: on every move with HDS_FULLDRAG,
// else once after HDN_ENDTRACK. A double click on a divider sends HDN_DIVIDERDBLCLICK and
// changes nothing. The records are NMHEADER with the item and, but for the double click, an
// HDITEM carrying HDI_WIDTH. An item whose format carries HDF_SORTUP or
// HDF_SORTDOWN shows the sort mark (one item at a time: the last such item). A list's heading
// row is a header window too (CListCtrl::GetHeaderCtrl); its items are the list's columns.

#include "ui/CWnd.h"

#define HDS_HORZ 0x0000
#define HDS_BUTTONS 0x0002
#define HDS_HIDDEN 0x0008
#define HDS_FULLDRAG 0x0080

#define HDI_WIDTH 0x0001
#define HDI_TEXT 0x0002
#define HDI_FORMAT 0x0004
#define HDI_LPARAM 0x0008
#define HDI_ORDER 0x0080

#define HDF_LEFT 0x0000
#define HDF_RIGHT 0x0001
#define HDF_CENTER 0x0002
#define HDF_JUSTIFYMASK 0x0003
#define HDF_STRING 0x4000
#define HDF_SORTDOWN 0x0200 // the downward triangle: ascending order
#define HDF_SORTUP 0x0400   // the upward triangle: descending order

#define HDN_FIRST (0U - 300U)
#define HDN_ITEMCHANGING (HDN_FIRST - 20)
#define HDN_ITEMCHANGED (HDN_FIRST - 21)
#define HDN_ITEMCLICK (HDN_FIRST - 22)
#define HDN_DIVIDERDBLCLICK (HDN_FIRST - 25)
#define HDN_BEGINTRACK (HDN_FIRST - 26)
#define HDN_ENDTRACK (HDN_FIRST - 27)
#define HDN_TRACK (HDN_FIRST - 28)
// The window system's names of the wide-text notifications, the only ones the host sends.
#define HDN_ITEMCHANGINGW HDN_ITEMCHANGING
#define HDN_ITEMCHANGEDW HDN_ITEMCHANGED
#define HDN_ITEMCLICKW HDN_ITEMCLICK
#define HDN_DIVIDERDBLCLICKW HDN_DIVIDERDBLCLICK
#define HDN_BEGINTRACKW HDN_BEGINTRACK
#define HDN_ENDTRACKW HDN_ENDTRACK
#define HDN_TRACKW HDN_TRACK

struct HDITEMW
{
    UINT mask;
    int cxy;
    LPWSTR pszText;
    HBITMAP hbm;
    int cchTextMax;
    int fmt;
    LPARAM lParam;
    int iImage;
    int iOrder;
};
typedef HDITEMW HDITEM;
typedef HDITEMW* LPHDITEM;

struct NMHEADER
{
    NMHDR hdr;
    int iItem;
    int iButton;
    HDITEM* pitem;
};
typedef NMHEADER* LPNMHEADER;

struct WINDOWPOS
{
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};

struct HDLAYOUT
{
    RECT* prc;
    WINDOWPOS* pwpos;
};

class CHeaderCtrl : public CWnd
{
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    CHeaderCtrl() = default;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    // Inserts before the index (past the end: appended); answers the new index, -1 on failure
    // (also for a list's heading row, whose items are made by the list).
    int InsertItem(int index, HDITEM* item);
    BOOL DeleteItem(int index);
    int GetItemCount() const;
    BOOL GetItem(int index, HDITEM* item) const;
    BOOL SetItem(int index, HDITEM* item);
    BOOL GetItemRect(int index, LPRECT rect) const;
    // Display position to item index, for `count` items.
    BOOL GetOrderArray(LPINT order, int count) const;
    BOOL SetOrderArray(int count, LPINT order);
    // The header's place at the top of the rectangle: its height, and the rectangle below it.
    BOOL Layout(HDLAYOUT* layout);

protected:
    QWidget* CreateWidget(LPCTSTR className, DWORD style, QWidget* parent) override;
};
