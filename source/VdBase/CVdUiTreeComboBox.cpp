/*
 * Replaces the list of a combo box with a popup tree. Init creates the popup and links it back to
 * the combo; PreTranslateMessage then catches the opening input before the combo's own list can
 * react and toggles the popup, with m_dropShown telling whether it is open. When an item is
 * chosen, the popup calls setSelectedItem, which copies it into the combo as the single entry. The
 * tree control's own selection is separate from the item the popup remembers for its next display.
 */
#include "CVdUiTreeComboBox.h"

#include "vdbsModalState.h"

#include "ui/WinUser.h"
#include "win/WinHost.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CVdUiTreeComboBox, CComboBoxEx)

BEGIN_MESSAGE_MAP(CVdUiTreeComboBox, CComboBoxEx)
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CVdUiTreeComboBox::~CVdUiTreeComboBox()
{
    if (m_tree.GetSafeHwnd())
        m_tree.DestroyWindow();
}

void CVdUiTreeComboBox::Init(int width, int height, UINT style)
{
    DWORD treeStyle = style;
    // A window cannot be both child and popup, so a style meant for a child loses WS_CHILD before
    // WS_POPUP is added.
    if (!(treeStyle & WS_POPUP))
        treeStyle &= ~static_cast<DWORD>(WS_CHILD);
    treeStyle |= WS_POPUP;
    if (!m_tree.CreateEx(0, L"SysTreeView32", nullptr, treeStyle, CRect(0, 0, 10, 10), this, 0))
        vdbsMessageBox(L"Ошибка создания!", MB_ICONWARNING);
    m_tree.Init(this);
    if (width > 0)
        m_droppedWidth = width;
    else
    {
        CRect client;
        GetClientRect(&client);
        m_droppedWidth = client.Width();
    }
    m_droppedHeight = height > 0 ? height : 300;
}

HTREEITEM CVdUiTreeComboBox::insertItem(const CString& text, int image, int selectedImage, HTREEITEM parent,
                                        DWORD_PTR data)
{
    HTREEITEM item = m_tree.InsertItem(text, image, selectedImage, parent, TVI_LAST);
    if (item && data)
        m_tree.SetItemData(item, data);
    return item;
}

HTREEITEM CVdUiTreeComboBox::insertItem(const CString& text, DWORD_PTR data, HTREEITEM parent)
{
    return insertItem(text, -1, -1, parent, data);
}

HTREEITEM CVdUiTreeComboBox::getSelectedItem() const
{
    return m_tree.GetSelectedItem();
}

DWORD_PTR CVdUiTreeComboBox::getSelectedItemData() const
{
    HTREEITEM item = m_tree.GetSelectedItem();
    // Zero means no selection as well as an item whose data is zero; getSelectedItem tells the two
    // apart.
    return item ? m_tree.GetItemData(item) : 0;
}

void CVdUiTreeComboBox::setSelectedItem(HTREEITEM item)
{
    // The qualified call moves the control's real selection; the popup's own SelectItem would only
    // remember the item.
    m_tree.CTreeCtrl::SelectItem(item);
    if (item)
        m_tree.EnsureVisible(item);
    ResetContent();
    if (!item)
        return;
    CString text = m_tree.GetItemText(item);
    if (text.GetLength() > 256)
        text = text.Left(256);
    int image = -1, selectedImage = -1;
    m_tree.GetItemImage(item, image, selectedImage);
    COMBOBOXEXITEM entry{};
    entry.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_LPARAM;
    entry.iItem = 0;
    // The entry points into the local string, which must stay alive and unchanged until InsertItem
    // returns.
    entry.pszText = const_cast<LPWSTR>(static_cast<LPCWSTR>(text));
    entry.cchTextMax = text.GetLength();
    entry.iImage = image;
    entry.iSelectedImage = selectedImage;
    entry.lParam = -1;
    InsertItem(&entry);
    SetCurSel(0);
}

CImageList* CVdUiTreeComboBox::SetImageList(CImageList* images, int which)
{
    CComboBoxEx::SetImageList(images);
    m_tree.CTreeCtrl::SetImageList(images, which);
    return nullptr;
}

CImageList* CVdUiTreeComboBox::GetImageList(UINT which) const
{
    return m_tree.CTreeCtrl::GetImageList(static_cast<int>(which));
}

void CVdUiTreeComboBox::displayTree()
{
    CRect rect;
    GetWindowRect(&rect);
    // A combo at left 100 and bottom 50, with a drop-down of 200 by 300, shows the tree at (100,
    // 51, 300, 351).
    m_tree.Display(CRect(rect.left, rect.bottom + 1, rect.left + m_droppedWidth, rect.bottom + 1 + m_droppedHeight));
}

BOOL CVdUiTreeComboBox::PreTranslateMessage(MSG* msg)
{
    const bool opener = (msg->message == WM_SYSKEYDOWN && msg->wParam == VK_DOWN) ||
                        msg->message == WM_LBUTTONDOWN || msg->message == WM_LBUTTONDBLCLK;
    if (opener)
    {
        // The message may be addressed to a control inside the combo, so the parents are climbed
        // until this window is found.
        bool mine = msg->hwnd == GetSafeHwnd();
        for (CWnd* wnd = CWnd::FromHandle(msg->hwnd); wnd && !mine; wnd = wnd->GetParent())
            mine = wnd == this;
        if (mine)
        {
            // The flag is tested instead of the popup's visibility, because the popup hides itself
            // on losing the focus and leaves the flag set when the cursor is on the combo.
            if (m_dropShown)
            {
                m_tree.ShowWindow(SW_HIDE);
                m_dropShown = 0;
            }
            else
            {
                displayTree();
                m_dropShown = 1;
            }
            return TRUE;
        }
    }
    return CComboBoxEx::PreTranslateMessage(msg);
}

void CVdUiTreeComboBox::OnLButtonDblClk(UINT flags, CPoint point)
{
    CComboBoxEx::OnLButtonDblClk(flags, point);
}

BOOL CVdUiTreeComboBox::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    HTREEITEM item = m_tree.GetSelectedItem();
    // One notch is 120, so a delta of -240 goes two siblings forward. Running past the last
    // sibling gives null, and the remembered choice then stays as it was.
    const int steps = std::abs(static_cast<int>(delta)) / 120;
    for (int i = 0; i < steps && item; ++i)
        item = delta <= 0 ? m_tree.GetNextSiblingItem(item) : m_tree.GetPrevSiblingItem(item);
    if (item)
        m_tree.SelectItem(item);
    return CComboBoxEx::OnMouseWheel(flags, delta, point);
}
