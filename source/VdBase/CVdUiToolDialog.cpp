/*
 * Folds a tool window to a strip and back. Mouse moves over the client area or the frame go to
 * unfoldOnMouse, which marks the window active, restores the remembered rectangle and takes the
 * focus; the host's focus query goes to OnAcadKeepFocus, which reverses this once the cursor is
 * outside. m_bActive stops either from repeating, and m_rectUnfolded carries the place between
 * them. The frame handlers draw the default frame first and the caption buttons over it.
 */
#include "CVdUiToolDialog.h"

#include "vdbsHelp.h"
#include "vdbsResources.h"
#include "vdbsUiPictures.h"

#include "ui/CDC.h"
#include "ui/CMDIFrameWnd.h"
#include "ui/SysColors.h"
#include "ui/VdUiResources.h"
#include "ui/WinCursor.h"
#include "ui/acedMainFrame.h"
#include "win/WinHost.h"

IMPLEMENT_DYNAMIC(CVdUiToolDialog, CAcUiDialog)

BEGIN_MESSAGE_MAP(CVdUiToolDialog, CAcUiDialog)
    ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CVdUiToolDialog::OnAcadKeepFocus)
    ON_WM_MOUSEMOVE()
    ON_WM_NCMOUSEMOVE()
    ON_WM_NCPAINT()
    ON_WM_NCACTIVATE()
    ON_WM_NCLBUTTONDOWN()
    ON_BN_CLICKED(IDHELP, &CVdUiToolDialog::OnHelp)
    ON_WM_HELPINFO()
END_MESSAGE_MAP()

// Width of the folded strip, pixels.
static constexpr int kToolDialogFoldedWidth = 200;

CVdUiToolDialog::CVdUiToolDialog(CWnd* parent) : CAcUiDialog(0, parent, nullptr), m_rectUnfolded(0, 0, 0, 0) {}

CVdUiToolDialog::~CVdUiToolDialog()
{
    m_images.DeleteImageList();
}

void CVdUiToolDialog::DoDataExchange(CDataExchange* dx)
{
    CAcUiDialog::DoDataExchange(dx);
}

BOOL CVdUiToolDialog::OnInitDialog()
{
    CAcUiDialog::OnInitDialog();
    GetWindowRect(&m_rectUnfolded);
    // No desktop composition draws the host's frames, so there is no composed frame to switch
    // off for the caption buttons to show.
    vdbsEnsureUiPictures();
    m_images.DeleteImageList();
    m_images.Create(16, 16, ILC_MASK, 3, 0);
    // The order of loading fixes the image indices that drawCaptionButtons passes to Draw.
    for (const int icon : {3011, 3008, 3010})
        m_images.Add(LoadIconW(vdbsGetInstance(), MAKEINTRESOURCEW(icon)));
    return TRUE;
}

void CVdUiToolDialog::captionButtons(CRect& pin, CRect& help) const
{
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    const int sx = GetSystemMetrics(SM_CXSMSIZE);
    const int bx = GetSystemMetrics(SM_CXBORDER);
    const bool helpShown = !m_strHelpTheme.IsEmpty();
    // Centres a 16-pixel button in the height the client area leaves: a window 300 high with a
    // client height of 270 gives y = 7.
    const int y = (window.Height() - client.Height() - 16) / 2;
    // With a width of 300, a small button of 20 and a border of 1, the pin starts at 238 and help
    // at 257. Without a topic the pin moves 19 to the right, into the help button's place.
    const int pinX = window.Width() - sx - bx - 41 + (helpShown ? 0 : 19);
    pin.SetRect(pinX, y, pinX + 16, y + 16);
    const int helpX = window.Width() - sx - bx - 22;
    if (helpShown)
        help.SetRect(helpX, y, helpX + 16, y + 16);
    else
        help.SetRectEmpty();
}

void CVdUiToolDialog::drawCaptionButtons()
{
    CRect pin, help;
    captionButtons(pin, help);
    CDC* dc = GetWindowDC();
    m_images.Draw(dc, m_bAutoHide ? 0 : 1, pin.TopLeft(), ILD_TRANSPARENT);
    if (!help.IsRectEmpty())
        m_images.Draw(dc, 2, help.TopLeft(), ILD_TRANSPARENT);
    ReleaseDC(dc);
}

void CVdUiToolDialog::OnNcPaint()
{
    // The default drawing must come first, or it would paint the caption over the buttons.
    Default();
    drawCaptionButtons();
}

BOOL CVdUiToolDialog::OnNcActivate(BOOL active)
{
    m_bActive = active ? 1 : 0;
    const BOOL result = static_cast<BOOL>(Default());
    drawCaptionButtons();
    return result;
}

void CVdUiToolDialog::OnNcLButtonDown(UINT hitTest, CPoint point)
{
    CRect pin, help;
    captionButtons(pin, help);
    CRect window;
    GetWindowRect(&window);
    // The click arrives in screen coordinates, so the pin is shifted by the window's origin. The
    // help area tested below starts from this shifted pin, with the same step of 19.
    pin.OffsetRect(window.left, window.top);
    if (pin.PtInRect(point))
    {
        m_bAutoHide = m_bAutoHide ? 0 : 1;
        if (m_bAutoHide)
            GetWindowRect(&m_rectUnfolded);
        // RDW_FRAME works only together with RDW_INVALIDATE; the frame is then painted again and
        // shows the pin's new state.
        RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    }
    else if (!m_strHelpTheme.IsEmpty() && CRect(pin.left + 19, pin.top + 1, pin.left + 35, pin.top + 16).PtInRect(point))
        vdbsHelp(GetSafeHwnd(), m_strHelpTheme, 0, 0);
    CAcUiDialog::OnNcLButtonDown(hitTest, point);
}

void CVdUiToolDialog::OnNcMouseMove(UINT hitTest, CPoint point)
{
    unfoldOnMouse();
    CAcUiDialog::OnNcMouseMove(hitTest, point);
}

void CVdUiToolDialog::SetAutoHide(int autoHide)
{
    m_bAutoHide = autoHide;
    if (autoHide)
        GetWindowRect(&m_rectUnfolded);
    RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
}

void CVdUiToolDialog::unfoldOnMouse()
{
    if (m_bActive)
        return;
    m_bActive = 1;
    if (m_bAutoHide)
        MoveWindow(&m_rectUnfolded, TRUE);
    SetFocus();
}

void CVdUiToolDialog::OnMouseMove(UINT flags, CPoint point)
{
    unfoldOnMouse();
    CAcUiDialog::OnMouseMove(flags, point);
}

LRESULT CVdUiToolDialog::OnAcadKeepFocus(WPARAM, LPARAM)
{
    if (!m_bActive)
        return 0;
    CRect window;
    GetWindowRect(&window);
    CPoint cursor;
    GetCursorPos(&cursor);
    if (window.PtInRect(cursor))
        return 1;
    // Cleared so that the next mouse move over the strip passes the check in unfoldOnMouse.
    m_bActive = 0;
    acedGetAcadFrame()->SetFocus();
    if (m_bAutoHide)
    {
        // A window moved or sized while unfolded unfolds to its new place.
        m_rectUnfolded = window;
        // The right and top edges stay in place: a window from x = 500 to 900 folds to 700 to 900.
        MoveWindow(m_rectUnfolded.right - kToolDialogFoldedWidth, m_rectUnfolded.top, kToolDialogFoldedWidth,
                   GetSystemMetrics(SM_CYSMCAPTION) + 5, TRUE);
    }
    return 0;
}

void CVdUiToolDialog::OnHelp()
{
    if (!m_strHelpTheme.IsEmpty())
        vdbsHelp(GetSafeHwnd(), m_strHelpTheme, 0, 0);
}

BOOL CVdUiToolDialog::OnHelpInfo(HELPINFO*)
{
    OnHelp();
    return TRUE;
}
