/*
 * Runs a report list whose cells are edited in place, keeping the per-column settings itself and
 * leaving drawing, clicking and saving to shared helper functions. A left click may open an edit
 * box or a combo box, held in m_pEdit or m_pCombo, and its text comes back through ProcessData
 * when SaveData runs. Clicks, the wheel and scrolling call SaveData before anything else, so an
 * open editor is finished before the list moves under it.
 */
#include "CVdUiListCtrl.h"

#include "CVdUiListCtrlCombo.h"
#include "CVdUiListCtrlEdit.h"

#include "ui/WinKeyboard.h"
#include "ui/WinUser.h"

IMPLEMENT_DYNAMIC(CVdUiListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CVdUiListCtrl, CListCtrl)
    ON_WM_ERASEBKGND()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_NOTIFY_REFLECT(LVN_ITEMCHANGED, &CVdUiListCtrl::OnItemChanged)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CVdUiListCtrl::~CVdUiListCtrl()
{
    // An open editor is dropped here, not saved: a virtual call made from a destructor no longer
    // reaches a derived class.
    CancelData();
}

void CVdUiListCtrl::SetColumnParams(int column, int type, int editable)
{
    vdbsListSetColumnValue(m_columns.types, column, type);
    vdbsListSetColumnValue(m_columns.editables, column, editable);
}

void CVdUiListCtrl::SetColumnDataType(int column, int type)
{
    vdbsListSetColumnValue(m_columns.types, column, type);
}

void CVdUiListCtrl::SetColumnEditables(int column, int editable)
{
    vdbsListSetColumnValue(m_columns.editables, column, editable);
}

void CVdUiListCtrl::SetColumnLower(int column, int lower)
{
    vdbsListSetColumnValue(m_columns.lowers, column, lower);
}

int CVdUiListCtrl::GetColumnDataType(int column) const
{
    return vdbsListColumnValue(m_columns.types, column);
}

int CVdUiListCtrl::IsColumnEditables(int column) const
{
    return vdbsListColumnValue(m_columns.editables, column);
}

int CVdUiListCtrl::IsColumnLower(int column) const
{
    return vdbsListColumnValue(m_columns.lowers, column);
}

void CVdUiListCtrl::SelectAll()
{
    // Index -1 applies the state to all items at once.
    SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
    ShowSelected();
}

void CVdUiListCtrl::GetListArray(int, int, CStringArray&, int&)
{
}

void CVdUiListCtrl::ShowSelected()
{
}

void CVdUiListCtrl::SelectedItemChanged(int, int)
{
}

void CVdUiListCtrl::ProcessData(CString, int, int)
{
}

void CVdUiListCtrl::DrawItem(LPDRAWITEMSTRUCT draw)
{
    vdbsListDrawItem(*this, m_columns, draw);
}

void CVdUiListCtrl::SaveData()
{
    vdbsListSaveData(m_pEdit, m_pCombo, [this](const CString& text, int item, int column) { ProcessData(text, item, column); });
}

void CVdUiListCtrl::CancelData()
{
    vdbsListCancelData(m_pEdit, m_pCombo);
}

BOOL CVdUiListCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    // Fixed owner drawing works in report view, and without that style DrawItem would not be
    // called.
    cs.style |= LVS_REPORT | LVS_OWNERDRAWFIXED;
    return CListCtrl::PreCreateWindow(cs);
}

BOOL CVdUiListCtrl::OnEraseBkgnd(CDC* dc)
{
    return vdbsListEraseBackground(dc);
}

BOOL CVdUiListCtrl::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (hitTest == HTCLIENT && vdbsListSetCursor(*this, m_columns))
        return TRUE;
    return CListCtrl::OnSetCursor(wnd, hitTest, message);
}

void CVdUiListCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    SaveData();
    vdbsListClick(
        *this, m_columns, point, 0, m_pEdit, m_pCombo,
        [this](int item, int column, CStringArray& list, int& current) { GetListArray(item, column, list, current); },
        [this](const CString& text, int item, int column) { ProcessData(text, item, column); });
    // The base class handling gives the list the focus, so the editor opened by the click gets it
    // afterwards; the other way round it would lose it at once.
    CListCtrl::OnLButtonDown(flags, point);
    if (m_pEdit != nullptr)
        m_pEdit->SetFocus();
    else if (m_pCombo != nullptr)
        m_pCombo->SetFocus();
}

void CVdUiListCtrl::OnRButtonDown(UINT flags, CPoint point)
{
    SaveData();
    CListCtrl::OnRButtonDown(flags, point);
}

BOOL CVdUiListCtrl::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    SaveData();
    return CListCtrl::OnMouseWheel(flags, delta, point);
}

void CVdUiListCtrl::OnHScroll(UINT code, UINT pos, CScrollBar* bar)
{
    SaveData();
    CListCtrl::OnHScroll(code, pos, bar);
}

void CVdUiListCtrl::OnVScroll(UINT code, UINT pos, CScrollBar* bar)
{
    SaveData();
    CListCtrl::OnVScroll(code, pos, bar);
}

void CVdUiListCtrl::OnItemChanged(NMHDR* header, LRESULT* result)
{
    const auto* info = reinterpret_cast<const NMLISTVIEW*>(header);
    // The notification also comes when an item loses its selection; such a change lacks the bit in
    // the new state and is passed over.
    if (info->uNewState & LVIS_SELECTED)
        SelectedItemChanged(info->iItem, info->iSubItem);
    *result = 0;
}

void CVdUiListCtrl::OnKeyDown(UINT ch, UINT repeat, UINT flags)
{
    // The high bit of GetKeyState means the key is down, and 65 is the key code of A. The base
    // class still gets the key afterwards.
    if ((GetKeyState(VK_CONTROL) & 0x8000) && ch == 65)
        SelectAll();
    CListCtrl::OnKeyDown(ch, repeat, flags);
}
