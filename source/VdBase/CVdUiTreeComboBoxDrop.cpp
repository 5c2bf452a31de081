/*
 * Runs the popup tree and hands the chosen item back. Display applies the remembered item and
 * shows the window; Enter or a click stores the new choice in m_selected and goes through
 * HideAndInform, which tells the dialog, gives the combo the focus and lets it show the item.
 * Escape and the loss of the focus only hide the window. Init must have set the combo, since
 * without it no choice is reported.
 */
#include "CVdUiTreeComboBoxDrop.h"

#include "CVdUiTreeComboBox.h"

#include "ui/WinCursor.h"
#include "ui/WinUser.h"

IMPLEMENT_DYNAMIC(CVdUiTreeComboBoxDrop, CTreeCtrl)

BEGIN_MESSAGE_MAP(CVdUiTreeComboBoxDrop, CTreeCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_KILLFOCUS()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CVdUiTreeComboBoxDrop::~CVdUiTreeComboBoxDrop() = default;

BOOL CVdUiTreeComboBoxDrop::CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style,
                                     const RECT& rect, CWnd* parent, UINT id, void* param)
{
    return CWnd::CreateEx(exStyle, className, windowName, style, rect, parent, id, param);
}

BOOL CVdUiTreeComboBoxDrop::SelectItem(HTREEITEM item)
{
    // The control's own selection does not change until Display applies this item; null makes
    // Display leave the selection alone.
    m_selected = item;
    return TRUE;
}

void CVdUiTreeComboBoxDrop::Display(CRect rect)
{
    if (!GetSafeHwnd())
        return;
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_SHOWWINDOW);
    // The dialog keeps its active caption while the popup is open.
    if (m_combo && m_combo->GetParent())
        if (CWnd* top = m_combo->GetParent()->GetTopLevelParent())
        {
            top->SendMessage(WM_NCACTIVATE, TRUE);
            top->SendMessage(WM_SETREDRAW, TRUE);
        }
    if (m_selected)
    {
        CTreeCtrl::SelectItem(m_selected);
        EnsureVisible(m_selected);
    }
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_INVALIDATE | RDW_ERASE);
}

CWnd* CVdUiTreeComboBoxDrop::informTarget() const
{
    // A popup's parent is the top-level window that owns it: the combo's dialog.
    if (!m_combo || !m_combo->GetSafeHwnd())
        return nullptr;
    return m_combo->GetTopLevelParent();
}

void CVdUiTreeComboBoxDrop::Inform()
{
    if (CWnd* target = informTarget())
    {
        // SendMessage returns only after the dialog has handled the choice, so a handler that
        // reads the combo there still finds the previous entry.
        target->SendMessage(VDUI_TREECOMBO_CHOSEN, reinterpret_cast<WPARAM>(m_selected), 0);
        m_combo->SetFocus();
        m_combo->setSelectedItem(m_selected);
    }
}

void CVdUiTreeComboBoxDrop::HideAndInform()
{
    Inform();
    ShowWindow(SW_HIDE);
}

void CVdUiTreeComboBoxDrop::ExpandAll(UINT code)
{
    for (HTREEITEM item = GetRootItem(); item; item = GetNextSiblingItem(item))
        Expand(item, code);
}

BOOL CVdUiTreeComboBoxDrop::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->hwnd == GetSafeHwnd())
    {
        if (msg->wParam == VK_RETURN)
        {
            // Arrow keys move only the control's selection, so it is read here. It can be null;
            // the dialog then gets a zero wParam and the combo is emptied.
            m_selected = GetSelectedItem();
            HideAndInform();
            return TRUE;
        }
        if (msg->wParam == VK_ESCAPE)
        {
            ShowWindow(SW_HIDE);
            return TRUE;
        }
    }
    return CTreeCtrl::PreTranslateMessage(msg);
}

void CVdUiTreeComboBoxDrop::OnLButtonDown(UINT flags, CPoint point)
{
    // The base runs first so that the click has already selected the item read below.
    CTreeCtrl::OnLButtonDown(flags, point);
    UINT hit = 0;
    HitTest(point, &hit);
    // A click on the expand button or beside the label chooses nothing.
    if (!(hit & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)))
        return;
    m_selected = GetSelectedItem();
    if (!m_selectFolder && m_selected && ItemHasChildren(m_selected))
        return; // a folder only opens or closes
    if (m_selected)
        HideAndInform();
}

void CVdUiTreeComboBoxDrop::OnKillFocus(CWnd* newWnd)
{
    CTreeCtrl::OnKillFocus(newWnd);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // The cursor tells a click on the combo from the focus going elsewhere. For such a click the
    // flag stays set, so the combo's toggle closes the drop-down instead of opening it again.
    CWnd* under = CWnd::WindowFromPoint(cursor);
    // A click on the combo's own parts toggles the tree itself.
    if (m_combo && !(under && under->GetParent() == m_combo))
        m_combo->setIsShowDrop(0);
    ShowWindow(SW_HIDE);
    if (m_combo && m_combo->GetSafeHwnd())
        m_combo->RedrawWindow();
}

void CVdUiTreeComboBoxDrop::OnDestroy()
{
    CTreeCtrl::OnDestroy();
}
