#pragma once
// CVdUiListCtrlEx: an owner-drawn report list that works as an editable grid. Each column has a
// cell type (text, index combo, text combo, check, colour, button, user) and an editable flag;
// the cell cursor is the focused item plus the current column. A committed value goes to
// ProcessData and to the owner (WM_USER + 151); the list never writes it into the cell itself.
// The column order and widths are kept per dialog in the per-user registry. With the tooltip
// switch on, a cell text that does not fit shows whole in a tip window while the mouse rests
// on the cell; sorting marks the sort column's heading with the direction.

#include "CVdUiToolTipCtrl.h"
#include "VdBaseExport.h"

#include "db/AcCmColor.h"
#include "ge/AcArray.h"
#include "mfc/AfxColl.h"
#include "mfc/CDWordArray.h"
#include "mfc/CStringArray.h"
#include "ui/CImageList.h"
#include "ui/CListCtrl.h"

class CAdUiDialog;
class CVdUiListCtrlEditEx;
class CVdUiListCtrlComboEx;

// Messages to the owner: wParam points at two ints (the column, then the item).
#define VDUI_LIST_VALUE_COMMITTED (WM_USER + 151)  // lParam: CString* new text
#define VDUI_LIST_CURSOR_MOVED (WM_USER + 152)     // no arguments
#define VDUI_LIST_COMBO_ENTRIES (WM_USER + 153)    // lParam: CStringArray* to fill; answer 1 when filled
#define VDUI_LIST_DELETE_KEY (WM_USER + 154)       // no arguments
#define VDUI_LIST_BUTTON_PRESSED (WM_USER + 160)   // lParam 0

class VD_BASE_API CVdUiListCtrlEx : public CListCtrl
{
    DECLARE_DYNAMIC(CVdUiListCtrlEx)
public:
    // A cell: the column first, then the item.
    struct ListItem
    {
        int m_nSubItem = -1;
        int m_nItem = -1;
        bool operator==(const ListItem& other) const { return m_nSubItem == other.m_nSubItem && m_nItem == other.m_nItem; }
    };
    enum DirectionType
    {
        kUp = 0,
        kDown = 1,
        kLeft = 2,
        kRight = 3
    };
    // Cell types.
    enum
    {
        kText = 0,
        kIndexCombo = 1,
        kTextCombo = 2,
        kCheck = 3,
        kColor = 4,
        kButton = 5,
        kUser = 6
    };

    CVdUiListCtrlEx();
    ~CVdUiListCtrlEx() override;

    // Makes the tip window (0, nothing stored, when it cannot), stores the switches, makes the
    // 16 x 16 image list the list's small images and lets the user drag the headings; 1.
    int Init(int editMode, int showToolTip, int showSelection, int trimText);

    void SetColumnParams(int column, int type, int editable);
    void SetColumnDataType(int column, int type);
    void SetColumnEditables(int column, int editable);
    int GetColumnDataType(int column) const;
    int IsColumnEditables(int column) const;
    void SetFirstColumnFormat(int format) { m_nFirstColumnFormat = format; }
    int GetColumnCount() const { return CListCtrl::GetColumnCount(); }
    CImageList& GetImageCtrl() { return m_imageList; }
    CListCtrl& GetListCtrl() { return *this; }

    int IsEditMode() const { return m_bEditMode; }
    void SetEditMode(int on) { m_bEditMode = on; }
    int IsShowSelection() const { return m_bShowSelection; }
    void SetShowSelection(int on) { m_bShowSelection = on; }
    int IsTrimText() const { return m_bTrimText; }
    void SetTrimText(int on) { m_bTrimText = on; }
    int IsShowToolTip() const { return m_bShowToolTip; }
    // 0 destroys the tip window, non-zero makes it.
    void SetShowToolTip(int show);
    int IsDrawGrid() const { return m_bDrawGrid; }
    void SetDrawGrid(int on) { m_bDrawGrid = on; }
    COLORREF GetGridColor() const { return m_clrGrid; }
    void SetGridColor(COLORREF c) { m_clrGrid = c; }
    COLORREF GetItemTextColor() const { return m_clrItemText; }
    void SetItemTextColor(COLORREF c) { m_clrItemText = c; }
    COLORREF GetEnabledBkColor() const { return m_clrEnabledBk; }
    void SetEnabledBkColor(COLORREF c) { m_clrEnabledBk = c; }
    COLORREF GetDisabledBkColor() const { return m_clrDisabledBk; }
    void SetDisabledBkColor(COLORREF c) { m_clrDisabledBk = c; }
    COLORREF GetSelectedBkColor() const { return m_clrSelectedBk; }
    void SetSelectedBkColor(COLORREF c) { m_clrSelectedBk = c; }
    // The field only: the list's own drawing does not read it.
    COLORREF GetBkColor() const { return m_clrBk; }
    void SetBkColor(COLORREF c) { m_clrBk = c; }

    void AppendDisabledItem(int item, int subItem);
    void RemoveDisabledItem(int item, int subItem);
    void RemoveDisabledItemsAll() { m_arrDisabled.removeAll(); }
    // The column comes first here.
    int IsItemDisabled(int subItem, int item) const;
    AcArray<ListItem>& GetDisableItems() { return m_arrDisabled; }
    CString GetVariesItemText() const { return m_strVaries; }
    void SetVariesItemText(const CString& text) { m_strVaries = text; }
    int IsItemVaries(int item, int subItem) const;
    int SetItemVaries(int item, int subItem);
    AcCmColor ConvertStringToColor(const CString& text) const;
    CString ConvertColorToString(AcCmColor color) const;

    int GetCurrentItem() const { return GetNextItem(-1, LVNI_FOCUSED); }
    // x: the focused item, y: the current column.
    CPoint GetCursorPosition() const { return CPoint(GetCurrentItem(), m_nCurrentColumn); }
    void SetCursorPosition(int item, int subItem);
    void MoveFocusCell(DirectionType direction);
    int EnsureColumnVisible(int column, int partialOk);
    void SelectItem(int item) { SetItemState(item, LVIS_SELECTED, LVIS_SELECTED); }
    void SelectAll();
    void ClearSelection(int notify);
    int GetSelectedList(AcArray<int>& items) const;
    // Closes an open editor without reporting anything.
    void CancelData();

    // Stores the comparison; a function marks the sort column's heading.
    void SetSortFuncCompare(PFNLVCOMPARE compare);
    // Stores the sort column and direction and marks the column's heading.
    void SetSortParam(int column, int ascending);
    // Sorts by the column (-1: the stored one; the same column again turns the direction); 0
    // without a comparison function.
    int Sort(int column, bool useItemIndexes);
    static int compareProcDsc(LPARAM a, LPARAM b, LPARAM param);
    static CVdUiListCtrlEx* GetCurrentCtrl() { return kCurrentCtrl; }

    void SaveColumnOrder(CAdUiDialog* dialog);
    void LoadColumnOrder(CAdUiDialog* dialog);
    void SaveColumnOrder(const CString& dialogName);
    void LoadColumnOrder(const CString& dialogName);

    // Hooks; the defaults do nothing.
    virtual void GetListArray(int item, int subItem, CStringArray& list, int& current);
    virtual void ShowSelected();
    virtual void SelectedItemChanged(int item, int subItem, int selected);
    virtual void ProcessData(CString text, int item, int subItem);
    // Edits a colour cell's colour; non-zero when the user accepted. The default runs the
    // host's true-colour dialog with meta colours allowed.
    virtual int OnColorEdit(AcCmColor& color);
    virtual void OnCustomEdit(int item, int subItem);

    BOOL PreTranslateMessage(MSG* msg) override;
    void DrawItem(LPDRAWITEMSTRUCT draw) override;

    // Called by the editors: commit (0 only, 1 and next item, 2 and next column).
    void SaveData(int mode);

    // Public for the editors and tests: the button of a button cell, the focused cell's editor.
    int StartEditItem();

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void InvalidateItemRect(int item);
    // Marks the column's heading with the sort direction (ascending: the downward triangle) and
    // clears the marks of the other headings.
    void SetSortArrow(int column, bool ascending);
    int IsKeyChar(int ch) const;

    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnItemChanged(NMHDR* header, LRESULT* result);
    BOOL OnEraseBkgnd(CDC* dc);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    void OnKillFocus(CWnd* newWnd);
    DECLARE_MESSAGE_MAP()


public:
    // Set by the code that uses the list; the list only reads them.
    int m_nButtonImage = -1;
    int m_nCheckOnImage = -1;
    int m_nCheckOffImage = -1;
    int m_nCheckVariesImage = -1;
    int m_bButtonFrame = 1;
    CDWordArray m_arrCheckImages;  // pairs: column, image
    CDWordArray m_arrButtonImages; // pairs: column, image
    CDWordArray m_arrUserImages;   // pairs: column, image

protected:
    static CVdUiListCtrlEx* kCurrentCtrl;

    // Sends a message to the owner (this list becomes the current one); 0 without an owner.
    LRESULT NotifyOwner(UINT message, WPARAM wParam, LPARAM lParam);
    int ImageOfColumn(const CDWordArray& table, int column) const;
    int ColumnAlignment(int column) const;
    void CommitTo(int item, int column, const CString& text);
    void StepAfterCommit(int mode, bool fromEdit);

    int m_nFirstColumnFormat = 0;
    int m_nCurrentColumn = 0;
    int m_bShowToolTip = 0;
    int m_bEditMode = 0;
    int m_bShowSelection = 0;
    int m_bTrimText = 0;
    int m_bDrawGrid = 1;
    COLORREF m_clrGrid;
    COLORREF m_clrItemText;
    COLORREF m_clrBk;
    COLORREF m_clrSelectedBk;
    COLORREF m_clrEnabledBk;
    COLORREF m_clrDisabledBk;
    int m_nSortColumn = 0;
    int m_bSortAscending = 1;
    PFNLVCOMPARE m_pfnCompare = nullptr;
    CDWordArray m_arrColumnTypes;
    CDWordArray m_arrColumnEditables;
    AcArray<ListItem> m_arrDisabled;
    CImageList m_imageList;
    CVdUiToolTipCtrl m_toolTip;
    CVdUiListCtrlEditEx* m_pEdit = nullptr;
    CVdUiListCtrlComboEx* m_pCombo = nullptr;
    CString m_strVaries;
    int m_bCommitting = 0;
};
