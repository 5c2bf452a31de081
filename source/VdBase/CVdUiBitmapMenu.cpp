/*
 * Turns the entries of an attached menu into owner-drawn ones and paints them. ChangeToOwnerDraw
 * runs once, after a menu is attached: it makes one record per position, hands it to each entry it
 * converts as the data word, and repeats this for submenus through child objects. Windows passes
 * that word back to MeasureItem and DrawItem, so the records must live as long as the menu is
 * shown. The look-ups by id rely instead on the record array running parallel to the menu
 * positions, so entries inserted or deleted later would put them out of step.
 */
#include "CVdUiBitmapMenu.h"

#include "vdbsResources.h"
#include "vdbsUiPictures.h"

#include "mfc/AfxResources.h"
#include "ui/CBitmap.h"
#include "ui/CClientDC.h"
#include "ui/CMDIFrameWnd.h"
#include "ui/CPen.h"
#include "ui/SysColors.h"
#include "ui/VdUiResources.h"
#include "ui/WinUser.h"
#include "ui/acedMainFrame.h"

namespace
{
// The width of the image column, where the item pictures stand.
constexpr int kVdUiMenuImageColumn = 22;
// The check mark picture of the base module.
constexpr UINT kVdUiMenuCheckIcon = 3009;
} // namespace

CVdUiBitmapMenu::CVdUiBitmapMenu()
    : m_clrBack(GetSysColor(COLOR_MENU)), m_clrText(GetSysColor(COLOR_MENUTEXT)),
      m_clrHighlight(GetSysColor(COLOR_HIGHLIGHT)), m_clrHighlightText(GetSysColor(COLOR_HIGHLIGHTTEXT)),
      m_clrImageColumn(RGB(229, 228, 232)), m_clrGrayText(GetSysColor(COLOR_GRAYTEXT)),
      m_clrSeparator(RGB(182, 186, 189)), m_clrMask(RGB(255, 255, 255))
{
    // The mask plane is what lets Add turn one colour of a picture transparent; ILD_TRANSPARENT
    // then leaves those pixels to the image column behind.
    m_ImageList.Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
    m_arItems.SetSize(0, 8);
    m_arSubMenus.SetSize(0, 8);
}

CVdUiBitmapMenu::~CVdUiBitmapMenu()
{
    // The submenus go first: each empties the submenu it is attached to while that still
    // exists. Then the menu itself, so that no item keeps a data word of a freed record.
    for (INT_PTR i = 0; i < m_arSubMenus.GetSize(); ++i)
        delete static_cast<CVdUiBitmapMenu*>(m_arSubMenus[i]);
    m_arSubMenus.RemoveAll();
    DestroyMenu();
    for (INT_PTR i = 0; i < m_arItems.GetSize(); ++i)
        delete static_cast<CItemData*>(m_arItems[i]);
    m_arItems.RemoveAll();
    m_ImageList.DeleteImageList();
}

void CVdUiBitmapMenu::ReleaseItems()
{
    for (INT_PTR i = 0; i < m_arSubMenus.GetSize(); ++i)
    {
        // The child detaches itself in its own ReleaseItems, so its destructor finds no handle to
        // destroy. Deleting it without that call would destroy a submenu that still belongs to the
        // menu given back.
        auto* submenu = static_cast<CVdUiBitmapMenu*>(m_arSubMenus[i]);
        submenu->ReleaseItems();
        delete submenu;
    }
    m_arSubMenus.RemoveAll();
    // The items of the menu given back keep plain data words: nothing reads them any more,
    // the menu is the owner's to destroy or convert again.
    Detach();
    for (INT_PTR i = 0; i < m_arItems.GetSize(); ++i)
        delete static_cast<CItemData*>(m_arItems[i]);
    m_arItems.RemoveAll();
    // -1 removes every picture but keeps the list itself, so the object can be attached and
    // converted again with indexes starting at 0.
    m_ImageList.Remove(-1);
}

void CVdUiBitmapMenu::ChangeToOwnerDraw(BOOL topLevel)
{
    const int count = GetMenuItemCount();
    for (int position = 0; position < count; ++position)
    {
        CString text;
        GetMenuString(static_cast<UINT>(position), text, MF_BYPOSITION);
        auto* item = new CItemData;
        // The text is cut at the first bar: "OPEN|Open file" has it at 4, which gives the picture
        // name "OPEN" and the caption "Open file". Without a bar the whole text is the caption and
        // m_nImage stays -1.
        const int bar = text.Find(L'|');
        if (bar >= 0)
        {
            item->m_strImage = text.Left(bar);
            text = text.Mid(bar + 1);
            // The picture comes from whichever module holds a bitmap of that name.
            const HINSTANCE previous = AfxGetResourceHandle();
            // The resource handle is shared state, so it is switched for this one load and put
            // back whether or not the bitmap was found.
            AfxSetResourceHandle(AfxFindResourceHandle(item->m_strImage, RT_BITMAP));
            CBitmap bitmap;
            const BOOL loaded = bitmap.LoadBitmap(item->m_strImage);
            AfxSetResourceHandle(previous);
            // Add copies the pixels, which is why the bitmap can be deleted below. A bitmap wider
            // than 16 pixels adds several images and the record takes the last one: with 3 in the
            // list, a 32-pixel strip adds 3 and 4, and the index is 5 - 1 = 4.
            if (loaded && m_ImageList.Add(&bitmap, m_clrMask) >= 0)
                item->m_nImage = m_ImageList.GetImageCount() - 1;
            bitmap.DeleteObject();
        }
        item->m_strText = text;
        // Separators and unconverted menu-bar entries get a record too, which keeps
        // m_arItems[position] in step with the menu. A second conversion without ReleaseItems
        // would append and break that.
        m_arItems.Add(item);

        CMenu* submenu = GetSubMenu(position);
        if (submenu)
        {
            if (!topLevel)
            {
                // A popup's state carries its item count in the high byte; the entry keeps
                // its submenu by naming it again.
                const UINT state = GetMenuState(static_cast<UINT>(position), MF_BYPOSITION) & 0xFF;
                ModifyMenu(static_cast<UINT>(position), MF_BYPOSITION | state | MF_POPUP | MF_OWNERDRAW,
                           reinterpret_cast<UINT_PTR>(submenu->m_hMenu), reinterpret_cast<LPCTSTR>(item));
            }
            auto* bitmapMenu = new CVdUiBitmapMenu;
            m_arSubMenus.Add(bitmapMenu);
            // The attached child becomes the object for this handle, so the submenu's draw calls
            // reach the image list that its records' indexes refer to.
            bitmapMenu->Attach(submenu->m_hMenu);
            bitmapMenu->ChangeToOwnerDraw(FALSE);
        }
        else
        {
            // ModifyMenu replaces the entry's state, so the old flags are passed back in;
            // otherwise greyed, checked and separator entries would lose them.
            const UINT state = GetMenuState(static_cast<UINT>(position), MF_BYPOSITION);
            ModifyMenu(static_cast<UINT>(position), MF_BYPOSITION | state | MF_OWNERDRAW, GetMenuItemID(position),
                       reinterpret_cast<LPCTSTR>(item));
        }
    }
}

void CVdUiBitmapMenu::ClearCheck()
{
    const int count = GetMenuItemCount();
    for (int position = 0; position < count; ++position)
    {
        const UINT id = GetMenuItemID(position);
        // Separators answer id 0 and submenu entries -1; neither names a command.
        if (id != 0 && id != static_cast<UINT>(-1))
            CheckMenuItem(id, MF_BYCOMMAND | MF_UNCHECKED);
    }
}

void CVdUiBitmapMenu::CheckItem(int id)
{
    ClearCheck();
    CheckMenuItem(static_cast<UINT>(id), MF_BYCOMMAND | MF_CHECKED);
}

CString CVdUiBitmapMenu::GetMenuItemString(int id)
{
    const int count = GetMenuItemCount();
    // The second bound covers a menu that has no records yet.
    for (int position = 0; position < count && position < m_arItems.GetSize(); ++position)
        if (GetMenuItemID(position) == static_cast<UINT>(id))
            return static_cast<CItemData*>(m_arItems[position])->m_strText;
    for (INT_PTR i = 0; i < m_arSubMenus.GetSize(); ++i)
    {
        // An empty answer counts as not found, so the search goes on with the next submenu.
        const CString text = static_cast<CVdUiBitmapMenu*>(m_arSubMenus[i])->GetMenuItemString(id);
        if (!text.IsEmpty())
            return text;
    }
    return CString();
}

CString CVdUiBitmapMenu::GetMenuItemImage(int id)
{
    const int count = GetMenuItemCount();
    for (int position = 0; position < count && position < m_arItems.GetSize(); ++position)
        if (GetMenuItemID(position) == static_cast<UINT>(id))
            return static_cast<CItemData*>(m_arItems[position])->m_strImage;
    for (INT_PTR i = 0; i < m_arSubMenus.GetSize(); ++i)
    {
        const CString name = static_cast<CVdUiBitmapMenu*>(m_arSubMenus[i])->GetMenuItemImage(id);
        if (!name.IsEmpty())
            return name;
    }
    return CString();
}

void CVdUiBitmapMenu::MeasureItem(LPMEASUREITEMSTRUCT measure)
{
    const auto* item = reinterpret_cast<const CItemData*>(measure->itemData);
    if (!item)
        return;
    CClientDC dc(acedGetAcadFrame());
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    // Ten characters at an average width of 6 give 10 x 6 + 47 = 107. The 47 includes the 45
    // pixels DrawItem leaves before the caption; a caption wider than the estimate ends in an
    // ellipsis there.
    measure->itemWidth = static_cast<UINT>(item->m_strText.GetLength() * metrics.tmAveCharWidth + 47);
    measure->itemHeight = item->m_strText.IsEmpty() ? 5 : 22;
}

void CVdUiBitmapMenu::DrawItem(LPDRAWITEMSTRUCT draw)
{
    const auto* item = reinterpret_cast<const CItemData*>(draw->itemData);
    CDC* dc = CDC::FromHandle(draw->hDC);
    if (!item || !dc)
        return;
    const CRect rect(draw->rcItem);
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;
    const COLORREF back = selected ? m_clrHighlight : m_clrBack;
    COLORREF text = selected ? m_clrHighlightText : m_clrText;
    // Grey wins over the highlight text colour, while the background still shows the selection.
    if (draw->itemState & ODS_GRAYED)
        text = m_clrGrayText;
    const COLORREF oldText = dc->SetTextColor(text);
    const COLORREF oldBack = dc->SetBkColor(back);
    dc->FillSolidRect(&rect, back);
    dc->FillSolidRect(rect.left, rect.top, kVdUiMenuImageColumn, rect.Height(), m_clrImageColumn);

    if (!item->m_strText.IsEmpty())
    {
        if (item->m_nImage >= 0)
            m_ImageList.Draw(dc, item->m_nImage, CPoint(rect.left + 2, rect.top + 2), ILD_TRANSPARENT);
        if (draw->itemState & ODS_CHECKED)
        {
            // The check mark joins the list only while it is drawn.
            vdbsEnsureUiPictures();
            HICON check = LoadIcon(vdbsGetInstance(), MAKEINTRESOURCE(kVdUiMenuCheckIcon));
            // The icon goes in at the end of the list, so taking it out again leaves the indexes
            // held by the records valid.
            const int index = check ? m_ImageList.Add(check) : -1;
            if (index >= 0)
            {
                m_ImageList.Draw(dc, index, CPoint(rect.left + 23, rect.top + 2), ILD_TRANSPARENT);
                m_ImageList.Remove(index);
            }
        }
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        CRect textRect(rect.left + 45, rect.top, rect.right, rect.bottom);
        dc->DrawText(item->m_strText, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
        dc->SetBkMode(oldMode);
    }
    else
    {
        CPen pen(PS_SOLID, 1, m_clrSeparator);
        CPen* oldPen = dc->SelectObject(&pen);
        // In a separator 5 pixels high this is top + 2, the middle row; the line starts just right
        // of the image column.
        const int y = rect.top + rect.Height() / 2;
        dc->MoveTo(rect.left + 23, y);
        dc->LineTo(rect.right, y);
        dc->SelectObject(oldPen);
    }
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
}
