/*
 * Lays a popup with the full text over a cell and removes it at the next input. Show measures the
 * text, shows the window without activating it and captures the mouse, so that moves outside the
 * cell still arrive here. OnMouseMove and PreTranslateMessage then hide the window and post the
 * input to the window TargetAt finds, with the point converted to the coordinates that message
 * needs. Create must come first, because Show does nothing without a window and an owner.
 */
#include "CVdUiToolTipCtrl.h"

#include "ui/CClientDC.h"
#include "ui/CPaintDC.h"
#include "ui/SysColors.h"
#include "ui/WinCursor.h"
#include "win/WinHost.h"

BEGIN_MESSAGE_MAP(CVdUiToolTipCtrl, CWnd)
    ON_WM_MOUSEMOVE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CVdUiToolTipCtrl::CVdUiToolTipCtrl() : m_rectHover(0, 0, 0, 0), m_nDoubleClickTime(static_cast<int>(GetDoubleClickTime())) {}

CVdUiToolTipCtrl::~CVdUiToolTipCtrl()
{
    DestroyWindow();
}

int CVdUiToolTipCtrl::Create(CWnd* owner)
{
    m_pOwner = owner;
    const CRect place(0, 0, 0, 0);
    // Made empty and hidden; Show gives it its place and size.
    return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"VdUiToolTipCtrl", nullptr, WS_POPUP | WS_BORDER, place, nullptr, 0) ? 1 : 0;
}

int CVdUiToolTipCtrl::Show(CRect rect, const CString& text, CFont* font)
{
    if (!m_hWnd || !m_pOwner || rect.IsRectEmpty() || IsWindowVisible() || CWnd::GetFocus() == nullptr)
        return 0;
    // Only the size matters, since the tip starts at the cell's corner: a cell of 80 by 18 gives
    // (-1, -1, 81, 18).
    m_rectHover.SetRect(-1, -1, rect.Width() + 1, rect.Height());
    m_pOwner->ClientToScreen(&rect);
    if (font == nullptr)
        font = reinterpret_cast<CFont*>(m_pOwner->SendMessage(WM_GETFONT));
    // The font is rebuilt from its description, so the tip owns a handle that OnPaint can use
    // after the caller's font is gone.
    m_font.DeleteObject();
    LOGFONT logFont{};
    if (font != nullptr && font->GetLogFont(&logFont))
        m_font.CreateFontIndirect(&logFont);
    CClientDC dc(this);
    CFont* previous = m_font.GetSafeHandle() ? dc.SelectObject(&m_font) : nullptr;
    const CSize size = dc.GetTextExtent(text);
    if (previous)
        dc.SelectObject(previous);
    // In a cell 80 wide, a text of 70 needs 74 and fits, so nothing is shown; a text of 90 needs
    // 94 and gets the tip.
    if (rect.right >= rect.left + size.cx + 4)
        return 0;
    SetWindowText(text);
    SetWindowPos(&wndTop, rect.left, rect.top, size.cx + 4, rect.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
    Invalidate();
    SetCapture();
    return 1;
}

void CVdUiToolTipCtrl::Hide()
{
    if (!m_hWnd)
        return;
    // Another window may have taken the capture meanwhile; it must not lose it here.
    if (CWnd::GetCapture() == this)
        ReleaseCapture();
    ShowWindow(SW_HIDE);
}

void CVdUiToolTipCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_INFOBK));
    CFont* previous = m_font.GetSafeHandle() ? dc.SelectObject(&m_font) : nullptr;
    CString text;
    GetWindowText(text);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(1, 1, text);
    if (previous)
        dc.SelectObject(previous);
}

CWnd* CVdUiToolTipCtrl::TargetAt(POINT screen) const
{
    CWnd* target = CWnd::WindowFromPoint(screen);
    // The result is null when there is no owner either, so callers test it.
    return (target == nullptr || target == this) ? m_pOwner : target;
}

void CVdUiToolTipCtrl::OnMouseMove(UINT flags, CPoint point)
{
    if (m_rectHover.PtInRect(point))
        return;
    // Hidden before the lookup, so that the window below the tip is found.
    Hide();
    CPoint screen = point;
    ClientToScreen(&screen);
    CWnd* target = TargetAt(screen);
    if (target == nullptr)
        return;
    // The hit code decides the form of the message: client hits take client coordinates, while
    // frame hits take the code in wParam and screen coordinates.
    const LRESULT hit = target->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
    if (hit == HTCLIENT)
    {
        CPoint client = screen;
        target->ScreenToClient(&client);
        target->PostMessage(WM_MOUSEMOVE, flags, MAKELPARAM(client.x, client.y));
    }
    else
        target->PostMessage(WM_NCMOUSEMOVE, static_cast<WPARAM>(hit), MAKELPARAM(screen.x, screen.y));
}

BOOL CVdUiToolTipCtrl::PreTranslateMessage(MSG* msg)
{
    switch (msg->message)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        Hide();
        if (m_pOwner)
            m_pOwner->PostMessage(msg->message, msg->wParam, msg->lParam);
        return TRUE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    {
        // The point of the message, on the screen.
        CPoint screen(GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam));
        if (CWnd* from = CWnd::FromHandle(msg->hwnd))
            from->ClientToScreen(&screen);
        // Looked up while the tip is still visible, so a click on the tip itself goes to the
        // owner.
        CWnd* target = TargetAt(screen);
        Hide();
        if (target == nullptr)
            return TRUE;
        UINT message = msg->message;
        WPARAM wParam = msg->wParam;
        LPARAM lParam = MAKELPARAM(screen.x, screen.y);
        const LRESULT hit = target->SendMessage(WM_NCHITTEST, 0, lParam);
        if (hit == HTCLIENT)
        {
            CPoint client = screen;
            target->ScreenToClient(&client);
            lParam = MAKELPARAM(client.x, client.y);
        }
        else
        {
            message = msg->message == WM_LBUTTONDOWN   ? WM_NCLBUTTONDOWN
                      : msg->message == WM_RBUTTONDOWN ? WM_NCRBUTTONDOWN
                                                       : WM_NCMBUTTONDOWN;
            wParam = static_cast<WPARAM>(hit);
        }
        target->PostMessage(message, wParam, lParam);
        return TRUE;
    }
    default:
        // Without a focused window in this thread the user has gone elsewhere, and the top-most
        // tip must not stay behind.
        if (CWnd::GetFocus() != nullptr)
            return CWnd::PreTranslateMessage(msg);
        Hide();
        return TRUE;
    }
}
