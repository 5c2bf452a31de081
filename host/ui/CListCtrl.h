#pragma once
// CListCtrl: a list of rows in columns (the report view; the other views show the same rows
// as one column). Items carry a text per column, an image of the small image list, a data
// word, a selection state and, with LVS_EX_CHECKBOXES, a check box. The owner hears of
// selection changes (LVN_ITEMCHANGED), clicks (NM_CLICK, NM_DBLCLK, NM_RCLICK) and header
// clicks (LVN_COLUMNCLICK); changes made through the members notify too, as the window
// system's list does. A report list with LVS_OWNERDRAWFIXED has its rows painted by the
// owner (WM_DRAWITEM, ODT_LISTVIEW, rcItem the whole row), and mouse messages over the items
// reach the list's own message map in client coordinates.

#include "mfc/AfxColl.h"
#include "ui/CSize.h"
#include "ui/CWnd.h"

class CImageList;
class CHeaderCtrl;

#define LVS_ICON 0x0000
#define LVS_REPORT 0x0001
#define LVS_SMALLICON 0x0002
#define LVS_LIST 0x0003
#define LVS_TYPEMASK 0x0003
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_SORTASCENDING 0x0010
#define LVS_SORTDESCENDING 0x0020
#define LVS_SHAREIMAGELISTS 0x0040
#define LVS_EDITLABELS 0x0200
#define LVS_OWNERDRAWFIXED 0x0400
#define LVS_ALIGNLEFT 0x0800
#define LVS_NOCOLUMNHEADER 0x4000
#define LVS_NOSORTHEADER 0x8000

#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_CHECKBOXES 0x00000004
#define LVS_EX_HEADERDRAGDROP 0x00000010
#define LVS_EX_FULLROWSELECT 0x00000020

#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCF_SUBITEM 0x0008
#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002

#define LVIF_TEXT 0x0001
#define LVIF_IMAGE 0x0002
#define LVIF_PARAM 0x0004
#define LVIF_STATE 0x0008
#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVIS_STATEIMAGEMASK 0xF000
#define INDEXTOSTATEIMAGEMASK(i) ((i) << 12)

#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002

#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define LVSIL_STATE 2

#define LVN_FIRST (0U - 100U)
#define LVN_ITEMCHANGING (LVN_FIRST - 0)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
#define LVN_COLUMNCLICK (LVN_FIRST - 8)

struct LVCOLUMNW
{
    UINT mask;
    int fmt;
    int cx;
    LPWSTR pszText;
    int cchTextMax;
    int iSubItem;
    int iImage;
    int iOrder;
};
typedef LVCOLUMNW LVCOLUMN;

struct LVITEMW
{
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    LPWSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
    int iIndent;
};
typedef LVITEMW LVITEM;

struct NMLISTVIEW
{
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
typedef NMLISTVIEW* LPNMLISTVIEW;

struct NMITEMACTIVATE
{
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    UINT uKeyFlags;
};
typedef NMITEMACTIVATE* LPNMITEMACTIVATE;

typedef int (*PFNLVCOMPARE)(LPARAM, LPARAM, LPARAM);

// Parts of an item's rectangle (GetItemRect, GetSubItemRect).
#define LVIR_BOUNDS 0
#define LVIR_ICON 1
#define LVIR_LABEL 2

#define LVHT_NOWHERE 0x0001
#define LVHT_ONITEMICON 0x0002
#define LVHT_ONITEMLABEL 0x0004
#define LVHT_ONITEM 0x000E

// Owner drawing of a report list with LVS_OWNERDRAWFIXED (DRAWITEMSTRUCT::CtlType).
#define ODT_LISTVIEW 102

struct LVHITTESTINFO
{
    POINT pt;
    UINT flags;
    int iItem;
    int iSubItem;
    int iGroup;
};
typedef LVHITTESTINFO* LPLVHITTESTINFO;

class CListCtrl : public CWnd
{
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl() = default;

    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    // ---- Columns ---------------------------------------------------------------------------
    // Inserts a column at the index (past the end: appended); answers its index, -1 on failure.
    int InsertColumn(int column, LPCTSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1);
    int InsertColumn(int column, const LVCOLUMN* column_);
    BOOL DeleteColumn(int column);
    int GetColumnCount() const;
    int GetColumnWidth(int column) const;
    BOOL SetColumnWidth(int column, int width);
    BOOL GetColumn(int column, LVCOLUMN* info) const;

    // ---- Items -------------------------------------------------------------------------------
    int InsertItem(int item, LPCTSTR text);
    int InsertItem(int item, LPCTSTR text, int image);
    int InsertItem(const LVITEM* item);
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL SetItemText(int item, int subItem, LPCTSTR text);
    CString GetItemText(int item, int subItem) const;
    BOOL SetItemData(int item, DWORD_PTR data);
    DWORD_PTR GetItemData(int item) const;
    BOOL SetItem(const LVITEM* item);
    BOOL GetItem(LVITEM* item) const;
    BOOL SetItemState(int item, UINT state, UINT mask);
    UINT GetItemState(int item, UINT mask) const;
    // The next item after `start` (-1: from the first) with the flags (LVNI_SELECTED,
    // LVNI_FOCUSED); -1 when none.
    int GetNextItem(int start, int flags) const;
    UINT GetSelectedCount() const;
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& position) const;
    BOOL SetCheck(int item, BOOL check = TRUE);
    BOOL GetCheck(int item) const;
    BOOL EnsureVisible(int item, BOOL partialOk);
    int GetTopIndex() const;

    // ---- Look ----------------------------------------------------------------------------------
    DWORD SetExtendedStyle(DWORD exStyle);
    DWORD GetExtendedStyle() const { return m_listExStyle; }
    CImageList* SetImageList(CImageList* images, int which);
    CImageList* GetImageList(int which) const;

    // Sorts the items with the comparison of their data words (negative: first before
    // second); answers FALSE without a window.
    BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data);
    // The same with the items' indexes instead of their data words; the items stay in place
    // while they are compared, so the comparison may read them by index.
    BOOL SortItemsEx(PFNLVCOMPARE compare, DWORD_PTR data);

    // ---- Geometry (client coordinates: the heading row at the top, the items below) --------
    // LVIR_BOUNDS: the whole row; LVIR_ICON: the small-image place at the left of column 0
    // (empty without a small image list); LVIR_LABEL: column 0 right of the image.
    BOOL GetItemRect(int item, LPRECT rect, UINT code) const;
    // The cell of column `subItem` (0: as GetItemRect); FALSE for an item or column that is not there.
    BOOL GetSubItemRect(int item, int subItem, int code, CRect& rect) const;
    // The item and column under info->pt; answers the item, -1 (LVHT_NOWHERE) off the items.
    int SubItemHitTest(LPLVHITTESTINFO info) const;
    // The heading row's rectangle (empty when the headings are hidden).
    BOOL GetHeaderRect(LPRECT rect) const;
    // The heading row as a header window (formats, sort marks, texts of the columns); it lives
    // as long as the list's window. Null without a window.
    CHeaderCtrl* GetHeaderCtrl() const;
    // Display position to column index, for `count` columns (-1: all).
    BOOL GetColumnOrderArray(LPINT order, int count = -1) const;
    // Shows column order[i] at position i; FALSE, nothing changed, unless `order` is a
    // permutation of the columns.
    BOOL SetColumnOrderArray(int count, LPINT order);
    // Scrolls the items by size.cx pixels right and size.cy pixels down.
    BOOL Scroll(CSize size);

protected:
    QWidget* CreateWidget(LPCTSTR className, DWORD style, QWidget* parent) override;
    // LVS_SINGLESEL switched by ModifyStyle changes the selection mode; switched on, it keeps
    // the focused selected item (else the first selected one) alone selected.
    void OnStyleModified(DWORD before) override;

private:
    void applyImage(int item);

    DWORD m_listExStyle = 0;
    CImageList* m_smallImages = nullptr;
    CImageList* m_normalImages = nullptr;
    CImageList* m_stateImages = nullptr;
};
