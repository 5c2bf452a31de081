#pragma once
// CVdUiListView: the editable list of CVdUiListCtrl as a list view, creatable by class name
// (CreateObject). An owner-drawn report list whose cells are painted in the index colours with
// a grid and edited in place with a click: a text column in an edit box, an index column
// (type 1) in a drop-down list of GetListArray's entries, a check column (type 3, and any other
// type) by toggling "0"/"1". A committed value reaches only ProcessData; the list neither
// writes it into the cell nor tells its owner. A lower column keeps the cell of item 0 shaded
// and out of editing.

#include "VdBaseExport.h"
#include "vdbsUiListCells.h"

#include "mfc/CDWordArray.h"
#include "mfc/CStringArray.h"
#include "ui/CListView.h"

class CVdUiListCtrlEdit;
class CVdUiListCtrlCombo;

class VD_BASE_API CVdUiListView : public CListView
{
    DECLARE_DYNCREATE(CVdUiListView)
protected:
    CVdUiListView() = default;
    ~CVdUiListView() override;

public:

    void SetColumnParams(int column, int type, int editable);
    void SetColumnDataType(int column, int type);
    void SetColumnEditables(int column, int editable);
    void SetColumnLower(int column, int lower);
    int GetColumnDataType(int column) const;
    int IsColumnEditables(int column) const;
    int IsColumnLower(int column) const;
    void SelectAll();

    // Hooks; the defaults do nothing.
    virtual void GetListArray(int item, int subItem, CStringArray& list, int& current);
    virtual void SelectedItemChanged(int item, int subItem);
    virtual void ProcessData(CString text, int item, int subItem);

    void DrawItem(LPDRAWITEMSTRUCT draw) override;

protected:
    friend class CVdUiListCtrlEdit;
    friend class CVdUiListCtrlCombo;
    // Commits the open editor (ProcessData when it was changed) and closes it.
    void SaveData();
    // Closes the open editor without reporting.
    void CancelData();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnEraseBkgnd(CDC* dc);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    DECLARE_MESSAGE_MAP()

protected:

    VdbsListColumns m_columns; // types, editable flags, lower flags
    CVdUiListCtrlEdit* m_pEdit = nullptr;
    CVdUiListCtrlCombo* m_pCombo = nullptr;
};
