/*
 * Paints and runs one window as two parts, a main button and an arrow. DrawItem lends this
 * button's looks to m_btnArrow, changes the flags of both parts for the moment, and paints
 * background, borders, arrow and content in that order. OnLButtonDown runs the menu, and
 * m_bMenuOpen tells DrawItem meanwhile to show only the arrow as active. m_menuDropDown works on a
 * handle that belongs to m_menuLoaded, so it has to release its items before the loaded menu is
 * destroyed or replaced.
 */
#include "CVdUiDropDownButton.h"

#include "mfc/AfxResources.h"
#include "ui/CPen.h"
#include "ui/SysColors.h"
#include "ui/VdUiResources.h"
#include "ui/WinCursor.h"
#include "ui/WinUser.h"

IMPLEMENT_DYNAMIC(CVdUiDropDownButton, CVdUiBitmapButton)

BEGIN_MESSAGE_MAP(CVdUiDropDownButton, CVdUiBitmapButton)
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

namespace
{
// The themes' push-button states the arrow part's border is drawn for.
constexpr int kVdUiDropDownHot = 2;

// Loads menu `id` from whichever module holds it into `menu`.
BOOL vdUiLoadMenuFromResources(CMenu& menu, UINT id)
{
    // LoadMenu searches the current resource module, so the handle is switched for this one call.
    // Leaving it switched would send later resource loads to the wrong module.
    const HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(AfxFindResourceHandle(MAKEINTRESOURCE(id), RT_MENU));
    const BOOL loaded = menu.LoadMenu(id);
    AfxSetResourceHandle(previous);
    return loaded;
}
} // namespace

CVdUiDropDownButton::CVdUiDropDownButton()
{
    // Only the starting value; a later SetFlat reaches the arrow part through SetCopy at the next
    // paint.
    m_btnArrow.m_nBorder = m_nBorder;
    m_btnArrow.m_bThemeDisabledState = false;
}

CVdUiDropDownButton::~CVdUiDropDownButton()
{
    // The drop-down menu lets go of the loaded menu's items before that menu goes.
    m_menuDropDown.ReleaseItems();
    m_menuLoaded.DestroyMenu();
}

BOOL CVdUiDropDownButton::ReloadMenu(UINT menuId, int subMenuPos)
{
    // A throwaway copy is loaded first, so a missing menu or submenu is noticed while the current
    // one is still untouched.
    CMenu probe;
    if (!vdUiLoadMenuFromResources(probe, menuId) || (subMenuPos >= 0 && !probe.GetSubMenu(subMenuPos)))
    {
        probe.DestroyMenu();
        return FALSE;
    }
    // The drop-down menu gives up the old items while they still exist.
    m_menuDropDown.ReleaseItems();
    m_nMenuId = menuId;
    m_nSubMenuPos = subMenuPos;
    m_menuLoaded.DestroyMenu();
    BOOL reloaded = vdUiLoadMenuFromResources(m_menuLoaded, menuId);
    CMenu* shown = nullptr;
    if (reloaded)
        shown = subMenuPos < 0 ? &m_menuLoaded : m_menuLoaded.GetSubMenu(subMenuPos);
    if (shown && m_menuDropDown.Attach(shown->m_hMenu))
        m_menuDropDown.ChangeToOwnerDraw(FALSE);
    else
        reloaded = FALSE;
    probe.DestroyMenu();
    return reloaded;
}

void CVdUiDropDownButton::SetCopy(CVdUiBitmapButton* target)
{
    if (!target)
        return;
    target->m_nBorder = m_nBorder;
    target->m_bChecked = m_bChecked;
    target->m_bPressed = m_bPressed;
    target->m_bHighlighted = m_bHighlighted;
    target->m_bCheckBox = m_bCheckBox;
    target->m_bRadioButton = m_bRadioButton;
    target->m_bHighlightChecked = m_bHighlightChecked;
}

void CVdUiDropDownButton::DrawSeparator(CDC* dc, const CRect& rect)
{
    CPen pen(PS_SOLID, 1, RGB(157, 157, 161));
    CPen* oldPen = dc->SelectObject(&pen);
    // With a right edge of 100 and a bottom of 24 the line stands at x = 86 and covers y = 1 to
    // 22, since LineTo leaves out its end point.
    const int x = rect.right - kArrowWidth;
    dc->MoveTo(x, 1);
    dc->LineTo(x, rect.bottom - 1);
    dc->SelectObject(oldPen);
}

void CVdUiDropDownButton::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const UINT state = drawItem->itemState;
    m_bHasFocus = (state & ODS_FOCUS) != 0;
    const CRect item(drawItem->rcItem);
    CRect arrow = item;
    arrow.left = item.right - kArrowWidth;
    POINT cursor{};
    GetCursorPos(&cursor);
    CRect window;
    GetWindowRect(&window);
    // Both values are in screen coordinates. With the menu down the pointer does not count as over
    // the button, which suppresses the separator.
    const bool over = window.PtInRect(cursor) && !m_bMenuOpen;
    const bool themed = m_bWinXPTheme != 0;

    // The arrow part takes this button's looks; this button's own values come back at the end.
    SetCopy(&m_btnArrow);
    const int savedChecked = m_bChecked;
    const int savedHighlighted = m_bHighlighted;
    const int savedPressed = m_bPressed;
    if (themed)
    {
        m_btnArrow.m_bPressed = m_btnArrow.m_bHighlighted = m_bMenuOpen ? 1 : 0;
        m_btnArrow.m_bPushLock = m_bMenuOpen;
    }
    UINT ownState = state;
    UINT arrowState = state;
    if (m_bMenuOpen)
    {
        if (themed)
            m_bHighlighted = 0;
        else
            m_btnArrow.m_bChecked = 1; // sunken while its menu is down
        // While the menu is down the main part is drawn neutral, with no state bits, so that only
        // the arrow looks active.
        m_bPressed = 0;
        m_bChecked = 0;
        ownState = 0;
    }
    else
    {
        if (!themed)
        {
            m_btnArrow.m_bPressed = 0;
            m_btnArrow.m_bChecked = 0;
            // Without the selected bit, a press on the main part does not sink the arrow's border
            // as well.
            arrowState = state & ~static_cast<UINT>(ODS_SELECTED);
        }
        if (!m_bCheckBox && !m_bRadioButton)
            m_bChecked = 0;
    }

    OnFillBackground(dc, item);
    if (!themed)
        m_btnArrow.OnFillBackground(dc, arrow);
    m_btnArrow.m_rcThemeMargins = CRect(4, 0, 0, 0);

    // Works from the saved flags, as the members may have been cleared above. Pressed and
    // highlighted together, or a checked control, give 3; highlighted alone gives 2; otherwise it
    // stays 1. The value only decides whether a themed button with its menu open gets a separate
    // arrow border.
    int themeState = 1;
    if ((savedPressed && savedHighlighted) || SendMessage(BM_GETCHECK) == BST_CHECKED)
        themeState = 3;
    else if (savedHighlighted)
        themeState = kVdUiDropDownHot;

    // A push-locked button shows its checked look, so the clearing above is undone before the
    // border is drawn.
    if (m_bPushLock && !m_bMenuOpen)
    {
        m_bChecked = savedChecked;
        m_bHighlighted = savedHighlighted;
        m_bPressed = savedPressed;
    }
    CRect content = item;
    OnDrawBorder(dc, content, ownState);
    if (!themed || (m_bMenuOpen && themeState != kVdUiDropDownHot))
    {
        CRect arrowBorder = arrow;
        m_btnArrow.OnDrawBorder(dc, arrowBorder, arrowState);
    }

    // The arrow: rows of 7, 5, 3 and 1 pixels centred in the arrow part, one pixel left.
    arrow.OffsetRect(-1, 0);
    CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    CPen* oldPen = dc->SelectObject(&pen);
    const int cx = (arrow.left + arrow.right) / 2;
    // In a 100 x 24 item the shifted arrow part spans x = 85 to 99, so cx is 92 and y0 is 11. The
    // first row covers x = 89 to 95, and the last, at y = 14, only x = 92.
    const int y0 = arrow.top + (arrow.Height() - 4) / 2 + 1;
    for (int i = 0; i < 4; ++i)
    {
        dc->MoveTo(cx - 3 + i, y0 + i);
        dc->LineTo(cx + 3 - i + 1, y0 + i);
    }
    dc->SelectObject(oldPen);

    OnDraw(dc, item, state);
    if (themed && over)
        DrawSeparator(dc, item);

    m_bChecked = savedChecked;
    if (m_bPushLock)
    {
        m_bHighlighted = savedHighlighted;
        m_bPressed = savedPressed;
    }
}

void CVdUiDropDownButton::OnLButtonDown(UINT flags, CPoint point)
{
    CVdUiBitmapButton::OnLButtonDown(flags, point);
    CRect client;
    GetClientRect(&client);
    // In a client area 100 wide, x = 87 and beyond opens the menu; x = 86, where the separator
    // stands, still belongs to the main part.
    if (point.x > client.Width() - kArrowWidth)
    {
        // Set before the call because TrackPopupMenu returns only after the menu has closed, and
        // paints during that time must see the flag. The Invalidate afterwards draws the arrow
        // released again.
        m_bMenuOpen = true;
        CRect window;
        GetWindowRect(&window);
        // Owned by the parent, the menu sends the chosen command there.
        m_menuDropDown.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, window.left - 1, window.bottom + 1, GetParent());
        m_bMenuOpen = false;
        Invalidate();
        if (CWnd* parent = GetParent())
            parent->SetFocus();
    }
    m_bTooltipReactivate = true;
}

void CVdUiDropDownButton::OnLButtonDblClk(UINT, CPoint)
{
    // Windows sends the second press of a double click as this message, followed by another
    // button-up. The flag makes OnLButtonUp drop that release, so a double click acts as one
    // click.
    m_bDoubleClicked = true;
}

void CVdUiDropDownButton::OnLButtonUp(UINT flags, CPoint point)
{
    m_bMenuOpen = false;
    if (m_bDoubleClicked)
    {
        m_bDoubleClicked = false;
        return;
    }
    if (!m_bCheckBox && !m_bRadioButton)
    {
        // Both the flag and the control's own check state are cleared, since DrawItem reads the
        // one directly and the other through BM_GETCHECK.
        m_bChecked = 0;
        SendMessage(BM_SETCHECK, BST_UNCHECKED);
    }
    CVdUiBitmapButton::OnLButtonUp(flags, point);
}
