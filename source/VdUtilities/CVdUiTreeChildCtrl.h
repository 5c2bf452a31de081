#pragma once
// CVdUiTreeChildCtrl: the tree inside the tree-list control. It keeps the current cell (a row
// and a column), whether the last click hit a cell's image button, and the row selection: one
// row, or with row multi-select a set of rows built with Ctrl, Shift and Ctrl+A. Clicks go on
// to the list control (which starts editing) and are reported to the list's owner.

#include "VdUtilitiesExport.h"

#include "ge/AcArray.h"
#include "ui/CTreeCtrl.h"

class CVdUiTreeListCtrl;

// The background image record the tree keeps for its owner.
struct LVBKIMAGEW
{
    ULONG ulFlags;
    HBITMAP hbm;
    LPWSTR pszImage;
    UINT cchImageMax;
    int xOffsetPercent;
    int yOffsetPercent;
};
typedef LVBKIMAGEW LVBKIMAGE;
typedef LVBKIMAGEW* LPLVBKIMAGE;

class VD_UTILITIES_API CVdUiTreeChildCtrl : public CTreeCtrl
{
    DECLARE_DYNAMIC(CVdUiTreeChildCtrl)
public:
    CVdUiTreeChildCtrl() = default;
    ~CVdUiTreeChildCtrl() override = default;

    // Multi-select: the row added last, null when none; otherwise the current row.
    HTREEITEM GetSelectedItem() const;
    // The row becomes current and the anchor; with multi-select the only selected row.
    void SetSelectedItem(HTREEITEM item);
    void ClearSelection();
    int IsItemSelected(HTREEITEM item) const;
    void GetSelectedItemsArray(AcArray<HTREEITEM>& items) const;
    int GetSelectedColumn() const { return m_nSelectedColumn; }
    void SetRowMultiSelect(int multiSelect) { m_bRowMultiSelect = multiSelect; }
    int IsRowMultiSelect() const { return m_bRowMultiSelect; }
    int SetBkImage(LVBKIMAGE* image);
    int GetBkImage(LVBKIMAGE* image) const;

protected:
    friend class CVdUiTreeListCtrl;

    // A point (client pixels) hits a row on its icon, button or state image, or inside its label
    // stretched to the right edge of the tree.
    int CheckHit(CPoint point);
    // Adds the visible rows from `first` to `last` (walking down, else up) to the selection.
    void SelectItems(HTREEITEM first, HTREEITEM last);
    void OnSelChanged();

    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

protected:
    LVBKIMAGE m_bkImage{};
    HTREEITEM m_hSelectedItem = nullptr;
    int m_nSelectedColumn = -1;
    int m_bOnImageButton = 0;
    AcArray<HTREEITEM> m_selection{0, 8};
    HTREEITEM m_hAnchor = nullptr;
    CVdUiTreeListCtrl* m_pListCtrl = nullptr;
    int m_bRowMultiSelect = 0;

private:
    // Every listed row carries TVIS_SELECTED.
    void markSelection();
    // Sends one of the list's messages to the list's owner.
    void notifyList(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
};
