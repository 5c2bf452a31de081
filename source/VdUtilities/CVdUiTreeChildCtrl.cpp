/*
 * Keeps a row selection of its own beside the tree control's, since the base control knows only
 * one selected row. A left click is translated to the list's coordinates to find its row and
 * column, updates the selection, and then goes to the list and its owner; keys and right clicks
 * update the same records. The selection list and the TVIS_SELECTED state of the rows are
 * separate, so code that changes one has to bring the other into line. Most handlers call
 * Default() to let the base tree act, and its place among the steps matters.
 */
#include "CVdUiTreeChildCtrl.h"

#include "CVdUiTreeListCtrl.h"
#include "CVdUiTreeListCtrlComboEx.h"
#include "CVdUiTreeListCtrlEditEx.h"

#include "ui/WinKeyboard.h"

IMPLEMENT_DYNAMIC(CVdUiTreeChildCtrl, CTreeCtrl)

BEGIN_MESSAGE_MAP(CVdUiTreeChildCtrl, CTreeCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
END_MESSAGE_MAP()

namespace vdUiTreeChild
{
bool keyDown(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}
} // namespace vdUiTreeChild

HTREEITEM CVdUiTreeChildCtrl::GetSelectedItem() const
{
    if (m_bRowMultiSelect)
        return m_selection.isEmpty() ? nullptr : m_selection.last();
    return m_hSelectedItem;
}

// Updates the records only and does not highlight the new row; callers do that with SelectItem or
// markSelection. Null leaves nothing selected.
void CVdUiTreeChildCtrl::SetSelectedItem(HTREEITEM item)
{
    m_hSelectedItem = item;
    m_hAnchor = item;
    if (m_bRowMultiSelect)
    {
        ClearSelection();
        if (item)
            m_selection.append(item);
    }
}

// With one-row selection only the highlight goes and the current row is remembered. With
// multi-select the list is emptied too, after the loop has used it to find the rows to reset.
void CVdUiTreeChildCtrl::ClearSelection()
{
    if (!m_bRowMultiSelect)
    {
        if (m_hSelectedItem)
            SetItemState(m_hSelectedItem, 0, TVIS_SELECTED);
        return;
    }
    for (int i = 0; i < m_selection.length(); ++i)
        SetItemState(m_selection[i], 0, TVIS_SELECTED);
    m_selection.removeAll();
}

int CVdUiTreeChildCtrl::IsItemSelected(HTREEITEM item) const
{
    if (m_bRowMultiSelect)
        return m_selection.contains(item) ? 1 : 0;
    return (item != nullptr && item == m_hSelectedItem) ? 1 : 0;
}

// Rows come in the order they were added. With one-row selection the current row is not put into
// this list; use GetSelectedItem for it.
void CVdUiTreeChildCtrl::GetSelectedItemsArray(AcArray<HTREEITEM>& items) const
{
    items = m_selection;
}

// The record is copied as it stands, with its bitmap handle and text pointer, so what they refer
// to must outlive its use here. Null keeps the stored record and still repaints.
int CVdUiTreeChildCtrl::SetBkImage(LVBKIMAGE* image)
{
    if (image)
        m_bkImage = *image;
    Invalidate();
    return 1;
}

int CVdUiTreeChildCtrl::GetBkImage(LVBKIMAGE* image) const
{
    if (image)
        *image = m_bkImage;
    return 1;
}

void CVdUiTreeChildCtrl::markSelection()
{
    for (int i = 0; i < m_selection.length(); ++i)
        SetItemState(m_selection[i], TVIS_SELECTED, TVIS_SELECTED);
}

void CVdUiTreeChildCtrl::notifyList(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pListCtrl)
        m_pListCtrl->notifyOwner(message, wParam, lParam);
}

int CVdUiTreeChildCtrl::CheckHit(CPoint point)
{
    UINT flags = 0;
    HTREEITEM item = CTreeCtrl::HitTest(point, &flags);
    if (!item)
        return 0;
    if (flags & (TVHT_ONITEMICON | TVHT_ONITEMBUTTON | TVHT_ONITEMSTATEICON))
        return 1;
    // With a label from x 40 to 90 in a client area 300 wide, a click at 200 on that row hits, and
    // one at 300 misses. This lets clicks in the columns right of the label count for the row.
    RECT label{};
    if (!GetItemRect(item, &label, TRUE))
        return 0;
    RECT client{};
    GetClientRect(&client);
    label.right = client.right;
    return (point.x >= label.left && point.x < label.right && point.y >= label.top && point.y < label.bottom) ? 1 : 0;
}

void CVdUiTreeChildCtrl::SelectItems(HTREEITEM first, HTREEITEM last)
{
    if (first == last)
    {
        if (!m_selection.contains(first))
            m_selection.append(first);
        return;
    }
    // The walk starts beside `first`, so `first` is added separately. For rows A, B, C, D and a
    // range from C to A, the walk down collects D and never meets A; it is discarded and the walk
    // up collects B, A. The selection becomes C, B, A, which makes A the row GetSelectedItem
    // returns.
    AcArray<HTREEITEM> walked;
    bool reached = false;
    for (HTREEITEM at = GetNextVisibleItem(first); at; at = GetNextVisibleItem(at))
    {
        walked.append(at);
        if (at == last)
        {
            reached = true;
            break;
        }
    }
    if (!reached)
    {
        walked.removeAll();
        for (HTREEITEM at = GetPrevVisibleItem(first); at; at = GetPrevVisibleItem(at))
        {
            walked.append(at);
            if (at == last)
                break;
        }
    }
    // A row stands in the selection once, even when the range starts on a listed one.
    if (!m_selection.contains(first))
        m_selection.append(first);
    for (int i = 0; i < walked.length(); ++i)
        if (!m_selection.contains(walked[i]))
            m_selection.append(walked[i]);
    markSelection();
}

// Works from m_hSelectedItem, which the caller must set first. Ctrl is tested before Shift, so
// with both held the row is simply added.
void CVdUiTreeChildCtrl::OnSelChanged()
{
    const bool ctrl = vdUiTreeChild::keyDown(VK_CONTROL);
    const bool shift = vdUiTreeChild::keyDown(VK_SHIFT);
    if (!m_bRowMultiSelect)
    {
        m_hAnchor = m_hSelectedItem;
        SelectItem(m_hSelectedItem);
        return;
    }
    if (ctrl)
    {
        // A Ctrl click adds the row and never removes it.
        if (m_hSelectedItem && !m_selection.contains(m_hSelectedItem))
            m_selection.append(m_hSelectedItem);
        m_hAnchor = m_hSelectedItem;
        markSelection();
        return;
    }
    // The anchor is left where it is, so successive Shift clicks measure from the same row: with
    // anchor 3, a click on 6 selects 3 to 6 and a following one on 1 selects 3 to 1.
    if (shift && m_hAnchor)
    {
        ClearSelection();
        SelectItems(m_hAnchor, m_hSelectedItem);
        return;
    }
    ClearSelection();
    if (m_hSelectedItem)
        m_selection.append(m_hSelectedItem);
    SelectItem(m_hSelectedItem);
    m_hAnchor = m_hSelectedItem;
}

void CVdUiTreeChildCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    if (!m_pListCtrl)
        return;
    if (!CheckHit(point))
    {
        SetFocus();
        return;
    }
    CVdUiTreeListCtrl* list = m_pListCtrl;
    VDTREELISTHITTESTINFO info{};
    // The list measures from above its header and apart from the scroll offset: with a header 20
    // high, y 5 in the tree is y 25 in the list.
    info.pt = POINT{point.x - list->m_nOffset, point.y + list->m_nHeaderHeight};
    list->HitTest(&info);
    // Must be worked out before the next lines overwrite the current row and column, or every
    // click would seem to fall on the current cell.
    const bool onCurrent = IsItemSelected(info.hItem) && info.iColumn == m_nSelectedColumn;
    m_hSelectedItem = info.hItem;
    m_nSelectedColumn = info.iColumn;
    m_bOnImageButton = info.bOnImageButton;
    const bool ctrl = vdUiTreeChild::keyDown(VK_CONTROL);
    const bool shift = vdUiTreeChild::keyDown(VK_SHIFT);
    // The base tree's own click handling is left out only when Ctrl or Shift extends an existing
    // multi-row selection by a click in a column, as it would move the selection to the clicked
    // row alone.
    if (!m_bRowMultiSelect || info.iColumn == -1 || m_selection.isEmpty() || (!ctrl && !shift))
    {
        if (!(m_bRowMultiSelect && (ctrl || shift)))
            ClearSelection();
        Default();
    }
    // The selection is settled before the list and its owner hear of the click, so they read the
    // new state.
    OnSelChanged();
    list->OnLButtonDown(onCurrent ? 9999 : flags, point);
    notifyList(VDUI_TREELIST_SELECTION);
    UINT hitFlags = 0;
    CTreeCtrl::HitTest(point, &hitFlags);
    if (hitFlags & TVHT_ONITEMSTATEICON)
        notifyList(VDUI_TREELIST_STATE_ICON);
}

void CVdUiTreeChildCtrl::OnRButtonDown(UINT flags, CPoint point)
{
    if (!CheckHit(point))
    {
        SetFocus();
        return;
    }
    if (m_pListCtrl)
    {
        VDTREELISTHITTESTINFO info{};
        info.pt = POINT{point.x - m_pListCtrl->m_nOffset, point.y + m_pListCtrl->m_nHeaderHeight};
        m_pListCtrl->HitTest(&info);
        m_nSelectedColumn = info.iColumn;
        m_bOnImageButton = info.bOnImageButton;
    }
    HTREEITEM item = CTreeCtrl::HitTest(point);
    // A right click on a row already selected keeps the whole selection; on another row it
    // replaces it. The clear comes first because SetSelectedItem overwrites the row whose
    // highlight has to go.
    if (item && !IsItemSelected(item))
    {
        ClearSelection();
        SetSelectedItem(item);
        SelectItem(item);
    }
    m_hSelectedItem = item;
    Default();
    (void)flags;
}

void CVdUiTreeChildCtrl::OnLButtonDblClk(UINT flags, CPoint point)
{
    if (!CheckHit(point))
    {
        SetFocus();
        return;
    }
    if (HTREEITEM item = CTreeCtrl::HitTest(point))
        SelectItem(item);
    Default();
    if (!m_pListCtrl)
        return;
    // An editor already open is kept and only gets the focus.
    if (!m_pListCtrl->m_pEdit && !m_pListCtrl->m_pCombo)
        m_pListCtrl->StartEditItem();
    if (m_pListCtrl->m_pEdit)
        m_pListCtrl->m_pEdit->SetFocus();
    else if (m_pListCtrl->m_pCombo)
        m_pListCtrl->m_pCombo->SetFocus();
    UINT hitFlags = 0;
    CTreeCtrl::HitTest(point, &hitFlags);
    if (hitFlags & TVHT_ONITEMSTATEICON)
        notifyList(VDUI_TREELIST_STATE_ICON);
    (void)flags;
}

void CVdUiTreeChildCtrl::OnKeyDown(UINT ch, UINT, UINT)
{
    // The base tree moves its own selection first; the navigation keys below then copy the row it
    // arrived at. Shift is not consulted, so they always leave a single row.
    Default();
    switch (ch)
    {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN:
    case VK_NUMPAD2:
    case VK_NUMPAD8:
        ClearSelection();
        SetSelectedItem(CTreeCtrl::GetSelectedItem());
        if (m_bRowMultiSelect)
            markSelection();
        notifyList(VDUI_TREELIST_SELECTION);
        break;
    case VK_DELETE:
        // Deletes nothing itself: the owner receives the row, with multi-select the one added
        // last, and decides.
        notifyList(VDUI_TREELIST_DELETE_KEY, reinterpret_cast<WPARAM>(GetSelectedItem()));
        break;
    case 'A':
        if (m_bRowMultiSelect && vdUiTreeChild::keyDown(VK_CONTROL))
        {
            HTREEITEM first = GetFirstVisibleItem();
            m_hAnchor = first;
            if (first)
                SelectItems(first, GetLastVisibleItem());
        }
        break;
    default:
        break;
    }
    Invalidate();
}

void CVdUiTreeChildCtrl::OnSetFocus(CWnd*)
{
    Default();
    if (m_pListCtrl && (m_pListCtrl->GetStyle() & 0x20))
        return;
    markSelection();
}

void CVdUiTreeChildCtrl::OnKillFocus(CWnd*)
{
    Default();
    if (!m_pListCtrl || (m_pListCtrl->GetStyle() & 0x20))
        return;
    // The window that takes the focus (the host reports it after the change).
    CWnd* next = CWnd::GetFocus();
    // Focus moving into the list's own cell editor or combo box keeps the selection, so the edited
    // row stays marked.
    if (next != nullptr && (next == static_cast<CWnd*>(m_pListCtrl->m_pEdit) || next == static_cast<CWnd*>(m_pListCtrl->m_pCombo)))
        return;
    // With multi-select this empties the list, so regaining the focus does not bring the rows
    // back; with one-row selection only the highlight is lost.
    if (!(GetStyle() & TVS_SHOWSELALWAYS))
        ClearSelection();
}

// Reports the background as erased, so Windows does not fill it before painting.
BOOL CVdUiTreeChildCtrl::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

// Timer messages stop here and are not passed on to the base tree.
void CVdUiTreeChildCtrl::OnTimer(UINT_PTR)
{
}
