/*
 * Implements an owner-drawn report list view whose cells are edited in place, leaving painting,
 * hit handling and editor upkeep to the vdbsList helper functions. The column settings in
 * m_columns feed both the drawing and the click handling. A left click first commits the open
 * editor, then vdbsListClick works on the new cell through m_pEdit and m_pCombo. Scrolling, the
 * wheel and a right click also commit before the base class acts. Committed text and drop-down
 * entries pass through the virtual hooks ProcessData and GetListArray.
 */
#include "CVdUiListView.h"

#include "CVdUiListCtrlCombo.h"
#include "CVdUiListCtrlEdit.h"

#include "ui/WinKeyboard.h"
#include "ui/WinUser.h"

IMPLEMENT_DYNCREATE(CVdUiListView, CListView)

BEGIN_MESSAGE_MAP(CVdUiListView, CListView)
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEWHEEL()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_RBUTTONDOWN()
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, &CVdUiListView::OnItemChanged)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CVdUiListView::~CVdUiListView()
{
    // A commit at this point would reach the empty ProcessData of this class, because the derived
    // part of the object is already destroyed.
    CancelData();
}

void CVdUiListView::SetColumnParams(int column, int type, int editable)
{
    vdbsListSetColumnValue(m_columns.types, column, type);
    vdbsListSetColumnValue(m_columns.editables, column, editable);
}

void CVdUiListView::SetColumnDataType(int column, int type)
{
    vdbsListSetColumnValue(m_columns.types, column, type);
}

void CVdUiListView::SetColumnEditables(int column, int editable)
{
    vdbsListSetColumnValue(m_columns.editables, column, editable);
}

void CVdUiListView::SetColumnLower(int column, int lower)
{
    vdbsListSetColumnValue(m_columns.lowers, column, lower);
}

int CVdUiListView::GetColumnDataType(int column) const
{
    return vdbsListColumnValue(m_columns.types, column);
}

int CVdUiListView::IsColumnEditables(int column) const
{
    return vdbsListColumnValue(m_columns.editables, column);
}

int CVdUiListView::IsColumnLower(int column) const
{
    return vdbsListColumnValue(m_columns.lowers, column);
}

void CVdUiListView::SelectAll()
{
    // Item index -1 addresses every item of the list control, and the mask confines the change to
    // the selection bit.
    SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
}

void CVdUiListView::GetListArray(int, int, CStringArray&, int&)
{
}

void CVdUiListView::SelectedItemChanged(int, int)
{
}

void CVdUiListView::ProcessData(CString, int, int)
{
}

void CVdUiListView::DrawItem(LPDRAWITEMSTRUCT draw)
{
    vdbsListDrawItem(*this, m_columns, draw);
}

void CVdUiListView::SaveData()
{
    vdbsListSaveData(m_pEdit, m_pCombo, [this](const CString& text, int item, int column) { ProcessData(text, item, column); });
}

void CVdUiListView::CancelData()
{
    vdbsListCancelData(m_pEdit, m_pCombo);
}

BOOL CVdUiListView::PreCreateWindow(CREATESTRUCT& cs)
{
    // The owner-draw style makes the control ask DrawItem for each row, and it works in report
    // view only, so both bits are set together.
    cs.style |= LVS_REPORT | LVS_OWNERDRAWFIXED;
    return CListView::PreCreateWindow(cs);
}

BOOL CVdUiListView::OnEraseBkgnd(CDC* dc)
{
    return vdbsListEraseBackground(dc);
}

BOOL CVdUiListView::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (hitTest == HTCLIENT && vdbsListSetCursor(*this, m_columns))
        return TRUE;
    return CListView::OnSetCursor(wnd, hitTest, message);
}

void CVdUiListView::OnLButtonDown(UINT flags, CPoint point)
{
    // The commit comes first because the next call may reuse both editor pointers for the clicked
    // cell.
    SaveData();
    vdbsListClick(
        *this, m_columns, point, 1, m_pEdit, m_pCombo,
        [this](int item, int column, CStringArray& list, int& current) { GetListArray(item, column, list, current); },
        [this](const CString& text, int item, int column) { ProcessData(text, item, column); });
    CListView::OnLButtonDown(flags, point);
    // The list's default mouse handling takes the focus for the list, so an open editor gets it
    // back after the base call.
    if (m_pEdit != nullptr)
        m_pEdit->SetFocus();
    else if (m_pCombo != nullptr)
        m_pCombo->SetFocus();
}

void CVdUiListView::OnRButtonDown(UINT flags, CPoint point)
{
    SaveData();
    CListView::OnRButtonDown(flags, point);
}

BOOL CVdUiListView::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    SaveData();
    return CListView::OnMouseWheel(flags, delta, point);
}

void CVdUiListView::OnHScroll(UINT code, UINT pos, CScrollBar* bar)
{
    SaveData();
    CListView::OnHScroll(code, pos, bar);
}

void CVdUiListView::OnVScroll(UINT code, UINT pos, CScrollBar* bar)
{
    SaveData();
    CListView::OnVScroll(code, pos, bar);
}

void CVdUiListView::OnItemChanged(NMHDR* header, LRESULT* result)
{
    const auto* info = reinterpret_cast<const NMLISTVIEW*>(header);
    // The notification also arrives when an item loses its selection; such changes are not passed
    // on.
    if (info->uNewState & LVIS_SELECTED)
        SelectedItemChanged(info->iItem, info->iSubItem);
    *result = 0;
}

void CVdUiListView::OnKeyDown(UINT ch, UINT repeat, UINT flags)
{
    // Key code 65 is the A key, and the high bit of GetKeyState means that Ctrl is down.
    if ((GetKeyState(VK_CONTROL) & 0x8000) && ch == 65)
        SelectAll();
    CListView::OnKeyDown(ch, repeat, flags);
}
