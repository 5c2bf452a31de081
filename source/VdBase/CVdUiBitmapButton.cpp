/*
 * Draws and runs an owner-drawn push button, check box or radio button with images, a tooltip, a
 * hover look and optional theming. On creation or subclassing the native type bits give way to
 * BS_OWNERDRAW, and the kind lives on in member flags. Mouse and focus handlers change the
 * pressed, highlighted, captured and checked flags and invalidate the window; DrawItem then paints
 * from those flags in the order background, border, content, focus. The image setters fill one set
 * of lists for the plain state and one for the checked state, from which OnDraw picks. The theme
 * flag is static, so buttons share it.
 */
#include "CVdUiBitmapButton.h"

#include "CVdUiGlobalData.h"

#include "ui/CBitmap.h"
#include "ui/CClientDC.h"
#include "ui/CFont.h"
#include "ui/CMDIFrameWnd.h"
#include "ui/SysColors.h"
#include "ui/UxTheme.h"
#include "ui/WinCursor.h"
#include "ui/acedMainFrame.h"

#include <algorithm>
#include <vector>

// The runtime class made here is what the IsKindOf tests in the radio group walks rely on to
// recognise sibling buttons before casting them.
IMPLEMENT_DYNCREATE(CVdUiBitmapButton, CButton)

BEGIN_MESSAGE_MAP(CVdUiBitmapButton, CButton)
    ON_MESSAGE(WM_GETDLGCODE, &CVdUiBitmapButton::OnGetDlgCode)
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_CANCELMODE, &CVdUiBitmapButton::OnCancelMode)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_ENABLE()
    ON_WM_SIZE()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_TIMER()
    ON_WM_MOVE()
    ON_MESSAGE(WM_SETFONT, &CVdUiBitmapButton::OnSetFont)
    ON_MESSAGE(WM_GETFONT, &CVdUiBitmapButton::OnGetFont)
    ON_MESSAGE(BM_GETCHECK, &CVdUiBitmapButton::OnGetCheck)
    ON_MESSAGE(BM_SETCHECK, &CVdUiBitmapButton::OnSetCheck)
END_MESSAGE_MAP()

int CVdUiBitmapButton::m_bWinXPTheme = FALSE;

namespace
{
// The autorepeat timer's id.
constexpr UINT_PTR kVdUiAutorepeatTimer = 1;

// Gives the window for which theme data is opened. Without a main frame it is null, which
// OpenThemeData accepts.
HWND vdUiThemeWindow()
{
    CMDIFrameWnd* frame = acedGetAcadFrame();
    return frame ? frame->m_hWnd : nullptr;
}

// 0x00RRGGBB, the pixel order of CBitmap::CreateBitmap, of a COLORREF.
uint32_t vdUiPixelOf(COLORREF color)
{
    // A COLORREF holds red in its low byte, so red and blue change places: RGB(0x11, 0x22, 0x33)
    // is 0x00332211 as a COLORREF and becomes 0x00112233.
    return (static_cast<uint32_t>(GetRValue(color)) << 16) | (static_cast<uint32_t>(GetGValue(color)) << 8) |
           GetBValue(color);
}
} // namespace

CVdUiBitmapButton::CVdUiBitmapButton() : m_clrTrans(GetSysColor(COLOR_BTNFACE))
{
    // The flag follows the system each time a button is made.
    m_bWinXPTheme = FALSE;
    // The flag stays TRUE only if theme data can be opened. As it is static, making a button also
    // renews the setting for the buttons that already exist.
    EnableWinXPTheme(TRUE);
}

CVdUiBitmapButton::~CVdUiBitmapButton()
{
    CleanUp();
}

// ---- Style -------------------------------------------------------------------------------------------

void CVdUiBitmapButton::ApplyButtonKind(DWORD& style)
{
    // The kind has to be read before the type bits are overwritten below. The flags are only set
    // here, not cleared, so a second pass over a style that is already BS_OWNERDRAW lands in the
    // default case and keeps the kind found the first time.
    switch (style & BS_TYPEMASK)
    {
    case BS_CHECKBOX: m_bCheckBox = 1; break;
    case BS_AUTOCHECKBOX:
        m_bCheckBox = 1;
        m_bAutoCheck = 1;
        break;
    case BS_RADIOBUTTON: m_bRadioButton = 1; break;
    case BS_AUTORADIOBUTTON:
        m_bRadioButton = 1;
        m_bAutoCheck = 1;
        break;
    default: break;
    }
    // BS_CENTER is BS_LEFT and BS_RIGHT together, so it serves as the mask for both bits. A check
    // box or radio button with neither bit keeps the alignment it had, and so does a plain push
    // button whatever its bits are.
    if (m_bCheckBox || m_bRadioButton)
        switch (style & BS_CENTER)
        {
        case BS_LEFT: m_nAlign = kAlignLeft; break;
        case BS_RIGHT: m_nAlign = kAlignRight; break;
        case BS_CENTER: m_nAlign = kAlignCenter; break;
        default: break;
        }
    // Owner-drawn; BS_DEFPUSHBUTTON lies inside the type bits and goes with them.
    style = (style & ~static_cast<DWORD>(BS_TYPEMASK)) | BS_OWNERDRAW;
}

BOOL CVdUiBitmapButton::PreCreateWindow(CREATESTRUCT& cs)
{
    DWORD style = static_cast<DWORD>(cs.style);
    ApplyButtonKind(style);
    cs.style = static_cast<LONG>(style);
    return CButton::PreCreateWindow(cs);
}

// Covers a control that exists already, such as one from a dialog template, which did not pass
// through PreCreateWindow of this class.
void CVdUiBitmapButton::PreSubclassWindow()
{
    DWORD style = GetStyle();
    ApplyButtonKind(style);
    // Button styles occupy the low 16 bits of the window style; the WS_ bits above them are masked
    // off.
    SetButtonStyle(style & 0xFFFF, FALSE);
    CButton::PreSubclassWindow();
}

// ---- Images ------------------------------------------------------------------------------------------

void CVdUiBitmapButton::CleanUp()
{
    for (CImageList* list : {&m_ilNormal, &m_ilHot, &m_ilDisabled, &m_ilChecked, &m_ilCheckedHot, &m_ilCheckedDisabled})
        list->DeleteImageList();
    m_nImageWidth = 0;
    m_nImageHeight = 0;
}

COLORREF CVdUiBitmapButton::GetTransColor(HBITMAP bitmap)
{
    return GetTransColor(CBitmap::FromHandle(bitmap));
}

// Guesses the mask colour from the four corner pixels: the colour shared by most corners wins.
// With corners A, B, B, C the counts are 0, 1, 1, 0 and B is returned. On a tie the earlier corner
// stays, so four different corners give the top left one. A bitmap that is missing or can't be
// measured yields the button face colour.
COLORREF CVdUiBitmapButton::GetTransColor(CBitmap* bitmap)
{
    BITMAP info{};
    if (!bitmap || !bitmap->GetBitmap(&info) || info.bmWidth < 1 || info.bmHeight < 1)
        return GetSysColor(COLOR_BTNFACE);
    const int right = info.bmWidth - 1, bottom = info.bmHeight - 1;
    const COLORREF corners[4] = {bitmap->GetPixel(0, 0), bitmap->GetPixel(right, 0), bitmap->GetPixel(0, bottom),
                                 bitmap->GetPixel(right, bottom)};
    int best = 0, bestCount = -1;
    for (int i = 0; i < 4; ++i)
    {
        int count = 0;
        for (int j = 0; j < 4; ++j)
            if (j != i && corners[j] == corners[i])
                ++count;
        if (count > bestCount)
        {
            best = i;
            bestCount = count;
        }
    }
    return corners[best];
}

// Weighs the channels 30:59:11 and lightens the result by 17. Pure red gives 30 * 255 / 100 = 76,
// so grey 93; white would give 272 and is held at 255. The transparent colour comes back
// unchanged, so that those pixels still match the mask when the grey copy is added to its list.
COLORREF CVdUiBitmapButton::GetGrayColor(COLORREF color, COLORREF transparent)
{
    if (color == transparent)
        return color;
    const int luminance = (30 * GetRValue(color) + 59 * GetGValue(color) + 11 * GetBValue(color)) / 100;
    const int grey = std::min(luminance + 17, 255);
    return RGB(grey, grey, grey);
}

void CVdUiBitmapButton::CreateMyDisable(HBITMAP bitmap, BOOL checked)
{
    // Relies on m_clrTrans being the mask colour of this very bitmap, which the caller sets just
    // before. If the bitmap can't be read or copied, the list stays empty and OnDraw falls back to
    // another one.
    CImageList& disabled = checked ? m_ilCheckedDisabled : m_ilDisabled;
    disabled.DeleteImageList();
    CBitmap* source = CBitmap::FromHandle(bitmap);
    BITMAP info{};
    if (!source || !source->GetBitmap(&info) || info.bmWidth < 1 || info.bmHeight < 1)
        return;
    // A grey copy; the caller's bitmap stays as it is.
    std::vector<uint32_t> pixels(static_cast<size_t>(info.bmWidth) * static_cast<size_t>(info.bmHeight));
    for (int y = 0; y < info.bmHeight; ++y)
        for (int x = 0; x < info.bmWidth; ++x)
            pixels[static_cast<size_t>(y) * static_cast<size_t>(info.bmWidth) + static_cast<size_t>(x)] =
                vdUiPixelOf(GetGrayColor(source->GetPixel(x, y), m_clrTrans));
    CBitmap grey;
    if (!grey.CreateBitmap(info.bmWidth, info.bmHeight, 1, 32, pixels.data()))
        return;
    if (disabled.Create(info.bmWidth, info.bmHeight, ILC_COLOR32 | ILC_MASK, 1, 1))
        disabled.Add(&grey, m_clrTrans);
}

// Replaces one of the two image sets, plain or checked. The three lists are emptied first, so a
// failure further on leaves no image from the earlier set behind. The image size, however, is a
// single pair of members for both sets, and OnDraw lays out with the size stored last.
void CVdUiBitmapButton::SetImageInternal(HBITMAP bitmap, HBITMAP hotBitmap, BOOL autoDestroy, BOOL checked)
{
    CImageList& main = checked ? m_ilChecked : m_ilNormal;
    CImageList& hot = checked ? m_ilCheckedHot : m_ilHot;
    CImageList& disabled = checked ? m_ilCheckedDisabled : m_ilDisabled;
    main.DeleteImageList();
    hot.DeleteImageList();
    disabled.DeleteImageList();
    const HBITMAP bitmaps[2] = {bitmap, hotBitmap};
    CImageList* lists[2] = {&main, &hot};
    for (int i = 0; i < 2; ++i)
    {
        CBitmap* image = bitmaps[i] ? CBitmap::FromHandle(bitmaps[i]) : nullptr;
        BITMAP info{};
        // Leaving the loop at the main bitmap also drops the hot one: a hot image is not loaded
        // without a main image, whose size its list takes over.
        if (!image || !image->GetBitmap(&info) || info.bmWidth < 1 || info.bmHeight < 1)
            break;
        if (i == 0)
        {
            m_nImageWidth = info.bmWidth;
            m_nImageHeight = info.bmHeight;
        }
        // The list gets the bitmap's own colour depth. Depths other than 8, 16, 24 and 32, such as
        // monochrome, use the 4-bit format.
        const UINT depth = info.bmBitsPixel == 8    ? ILC_COLOR8
                           : info.bmBitsPixel == 16 ? ILC_COLOR16
                           : info.bmBitsPixel == 24 ? ILC_COLOR24
                           : info.bmBitsPixel == 32 ? ILC_COLOR32
                                                    : ILC_COLOR4;
        if (!lists[i]->Create(m_nImageWidth, m_nImageHeight, ILC_MASK | depth, 1, 1))
            break;
        m_clrTrans = GetTransColor(image);
        lists[i]->Add(image, m_clrTrans);
    }
    // The disabled look is greyed with the main bitmap's own mask colour, not the hot one's.
    if (bitmap && main.GetImageCount() > 0)
    {
        m_clrTrans = GetTransColor(bitmap);
        CreateMyDisable(bitmap, checked);
    }
    // The image lists hold their own copies, so the handles can go now, but not earlier:
    // CreateMyDisable still reads the main bitmap's pixels. With autoDestroy they are deleted even
    // when no list could be filled.
    if (autoDestroy)
        for (HBITMAP each : bitmaps)
            if (each)
                CBitmap::FromHandle(each)->DeleteObject();
    if (m_hWnd)
        Invalidate();
}

// Loads by name if one is given, otherwise by id. With neither, the call just removes the images
// and counts as a success. A bitmap that can't be loaded also leaves the set empty but answers
// FALSE. Once the main bitmap is loaded the answer is TRUE, whatever becomes of the hot one.
BOOL CVdUiBitmapButton::SetImageFromResource(const wchar_t* name, UINT id, UINT hotId, BOOL checked)
{
    CImageList& main = checked ? m_ilChecked : m_ilNormal;
    CImageList& hot = checked ? m_ilCheckedHot : m_ilHot;
    CImageList& disabled = checked ? m_ilCheckedDisabled : m_ilDisabled;
    main.DeleteImageList();
    hot.DeleteImageList();
    disabled.DeleteImageList();
    if (!name && id == 0)
    {
        if (m_hWnd)
            Invalidate();
        return TRUE;
    }
    CBitmap bitmap;
    if (!(name ? bitmap.LoadBitmap(name) : bitmap.LoadBitmap(id)))
    {
        if (m_hWnd)
            Invalidate();
        return FALSE;
    }
    CBitmap hotBitmap;
    // A hot bitmap that fails to load is treated like none, and OnDraw then uses the main image
    // for the hover look too.
    const bool hasHot = hotId != 0 && hotBitmap.LoadBitmap(hotId);
    // autoDestroy is FALSE because the two local bitmaps own their handles and are deleted right
    // below.
    SetImageInternal(bitmap, hasHot ? static_cast<HBITMAP>(hotBitmap) : nullptr, FALSE, checked);
    bitmap.DeleteObject();
    hotBitmap.DeleteObject();
    return TRUE;
}

BOOL CVdUiBitmapButton::SetImage(const wchar_t* name)
{
    return SetImageFromResource(name, 0, 0, FALSE);
}

BOOL CVdUiBitmapButton::SetImage(HBITMAP bitmap, BOOL autoDestroy, HBITMAP hotBitmap, BOOL)
{
    SetImageInternal(bitmap, hotBitmap, autoDestroy, FALSE);
    // Unlike the resource overloads, success here means that the main image really arrived in its
    // list.
    return m_ilNormal.GetImageCount() > 0;
}

BOOL CVdUiBitmapButton::SetImage(UINT bitmapId, UINT hotBitmapId)
{
    return SetImageFromResource(nullptr, bitmapId, hotBitmapId, FALSE);
}

BOOL CVdUiBitmapButton::SetCheckedImage(const wchar_t* name)
{
    return SetImageFromResource(name, 0, 0, TRUE);
}

BOOL CVdUiBitmapButton::SetCheckedImage(HBITMAP bitmap, BOOL autoDestroy, HBITMAP hotBitmap, BOOL)
{
    SetImageInternal(bitmap, hotBitmap, autoDestroy, TRUE);
    return m_ilChecked.GetImageCount() > 0;
}

BOOL CVdUiBitmapButton::SetCheckedImage(UINT bitmapId, UINT hotBitmapId)
{
    return SetImageFromResource(nullptr, bitmapId, hotBitmapId, TRUE);
}

// Splits a window text of the form name|caption at the first bar. "OPEN|Open a file" loads the
// bitmap resource OPEN and leaves "Open a file" as both caption and tooltip. A further bar stays
// in the caption. Without a bar nothing changes and the answer is FALSE.
BOOL CVdUiBitmapButton::AutoLoad()
{
    CString text;
    GetWindowText(text);
    const int bar = text.Find(L'|');
    if (bar < 0)
        return FALSE;
    const CString name = text.Left(bar);
    const CString caption = text.Mid(bar + 1);
    SetWindowText(caption);
    const BOOL loaded = SetImage(static_cast<const wchar_t*>(name));
    SetTooltip(caption);
    return loaded;
}

// ---- Appearance ----------------------------------------------------------------------------------------

void CVdUiBitmapButton::EnsureToolTip()
{
    // The tooltip window is made on first need and wants a button window as its parent, so before
    // creation this does nothing and SetTooltip returns without storing the text.
    if (!m_ToolTip.m_hWnd && m_hWnd)
        m_ToolTip.Create(this, TTS_ALWAYSTIP);
}

void CVdUiBitmapButton::SetTooltip(const wchar_t* text)
{
    // Null only switches the tip off; its text stays registered and shows again once something
    // activates the tip.
    if (!text)
    {
        if (m_ToolTip.m_hWnd)
            m_ToolTip.Activate(FALSE);
        return;
    }
    EnsureToolTip();
    if (!m_ToolTip.m_hWnd)
        return;
    // The button is registered as a single tool, so later calls replace its text instead of adding
    // a second entry.
    if (m_ToolTip.GetToolCount() > 0)
        m_ToolTip.UpdateTipText(text, this);
    else
        m_ToolTip.AddTool(this, text);
    m_ToolTip.Activate(TRUE);
}

void CVdUiBitmapButton::EnableFullTextTooltip(BOOL enable)
{
    m_bFullTextTooltip = enable ? 1 : 0;
    // Only arms the check. Measuring needs a device context with the right font, so OnDraw does it
    // at the next paint.
    m_bFullTextCheck = m_bFullTextTooltip;
    if (m_hWnd)
        Invalidate();
}

void CVdUiBitmapButton::SetTextColor(COLORREF color)
{
    m_clrText = color;
    if (m_hWnd)
        Invalidate();
}

void CVdUiBitmapButton::SetTextHotColor(COLORREF color)
{
    m_clrHotText = color;
    if (m_hWnd)
        Invalidate();
}

void CVdUiBitmapButton::SetFaceColor(COLORREF color, BOOL redraw)
{
    m_clrFace = color;
    if (redraw && m_hWnd)
        Invalidate();
}

// Both values of enable overwrite m_hFont, so a font set earlier through WM_SETFONT is dropped as
// well.
void CVdUiBitmapButton::EnableMenuFont(BOOL enable, BOOL redraw)
{
    // The menu font slot holds no font: either way the default GUI font is used.
    m_hFont = enable ? static_cast<HFONT>(vdUiGlobalData().m_fontMenu) : nullptr;
    if (redraw && m_hWnd)
        Invalidate();
}

void CVdUiBitmapButton::EnableImageOnly(bool imageOnly)
{
    m_bImageOnly = imageOnly;
    if (m_hWnd)
        Invalidate();
}

void CVdUiBitmapButton::SetPush(BOOL push)
{
    m_bPressed = push ? 1 : 0;
    m_bHighlighted = m_bPressed;
    // The lock lets the pushed look outlast the mouse and the focus: OnMouseMove leaves the flags
    // alone and OnKillFocus doesn't clear them. OnLButtonUp ends it.
    if (push)
        m_bPushLock = true;
    if (m_hWnd)
        Invalidate();
}

// Measures the caption in the button's font and adds room for image and border. A text of 60 x 13
// with an image of 16 x 16 gives 60 + 16 + 10 + 10 = 96 by 16 + 10 = 26. Without text the second
// 10 falls away and the size is 26 x 26. The window is resized unless calcOnly is set; its
// position stays.
CSize CVdUiBitmapButton::SizeToContent(BOOL calcOnly)
{
    CClientDC dc(this);
    CFont* old = SelectFont(&dc);
    CString text;
    GetWindowText(text);
    const CSize extent = dc.GetTextExtent(text);
    dc.SelectObject(old);
    const CSize size(extent.cx + m_nImageWidth + 10 + (extent.cx > 0 ? 10 : 0),
                     std::max(static_cast<int>(m_nImageHeight), static_cast<int>(extent.cy)) + 10);
    if (!calcOnly && m_hWnd)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return size;
}

// Returns the font that was selected before. The caller has to select it again when done, so that
// the button's font isn't left in the device context.
CFont* CVdUiBitmapButton::SelectFont(CDC* dc)
{
    if (m_hFont)
        return dc->SelectObject(CFont::FromHandle(m_hFont));
    return static_cast<CFont*>(dc->SelectStockObject(DEFAULT_GUI_FONT));
}

// ---- Drawing helpers -------------------------------------------------------------------------------------

int CVdUiBitmapButton::AdjustChannel(int value, double ratio)
{
    // A channel of 0 can't be brightened by multiplying, so for a ratio above 1 it gets that share
    // of 255 instead: ratio 1.2 turns 0 into 51. Other values are scaled and rounded, 100 to 120,
    // and 240 would become 288 and is held at 255.
    const int result = (value == 0 && ratio > 1.0) ? static_cast<int>((ratio - 1.0) * 255.0 + 0.5)
                                                   : static_cast<int>(value * ratio + 0.5);
    return std::clamp(result, 0, 255);
}

COLORREF CVdUiBitmapButton::PixelAlpha(COLORREF color, double red, double green, double blue)
{
    return RGB(AdjustChannel(GetRValue(color), red), AdjustChannel(GetGValue(color), green),
               AdjustChannel(GetBValue(color), blue));
}

// Recolours what is already on the device context. A percentage of 100 changes nothing, -1 moves
// each pixel halfway to the system highlight colour, and other values scale its brightness. Pixels
// equal to transparent are left as they are, unless transparent is -1, which exempts none. It has
// to run after the background is painted, since it reads those pixels back.
BOOL CVdUiBitmapButton::HighlightRect(CDC* dc, CRect rect, int percentage, COLORREF transparent)
{
    if (percentage == 100 || rect.IsRectEmpty())
        return TRUE;
    if (!dc)
        return FALSE;
    CVdUiGlobalData& data = vdUiGlobalData();
    // With 256 colours or fewer, computed shades can't be shown faithfully, so the area is filled
    // with the halftone brush instead.
    if (dc->GetDeviceCaps(BITSPIXEL) <= 8)
    {
        dc->FillRect(&rect, &data.m_brHalftone);
        return TRUE;
    }
    const int width = rect.Width(), height = rect.Height();
    // The rectangle's pixels as they are now.
    CDC memory;
    CBitmap copy;
    if (!memory.CreateCompatibleDC(dc) || !copy.CreateCompatibleBitmap(dc, width, height))
        return FALSE;
    CBitmap* old = memory.SelectObject(&copy);
    const BOOL read = memory.BitBlt(0, 0, width, height, dc, rect.left, rect.top, SRCCOPY);
    // The copy is taken out of the memory context before its pixels are read, since GDI lets a
    // bitmap be selected into only one context at a time. It also happens before the failure
    // return, so that the bitmap can be deleted.
    memory.SelectObject(old);
    if (!read)
        return FALSE;
    const COLORREF highlight = data.m_clrBtnHilite;
    const double ratio = percentage / 100.0;
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            COLORREF pixel = copy.GetPixel(x, y);
            if (transparent == static_cast<COLORREF>(-1) || pixel != transparent)
            {
                if (percentage == -1)
                {
                    // Works per channel in both directions: with highlight 255 a channel of 100
                    // becomes 100 + 155 / 2 = 177, and with a darker highlight the difference is
                    // negative and the channel drops.
                    const auto half = [](int c, int h) { return std::min(c + (h - c) / 2, 255); };
                    pixel = RGB(half(GetRValue(pixel), GetRValue(highlight)), half(GetGValue(pixel), GetGValue(highlight)),
                                half(GetBValue(pixel), GetBValue(highlight)));
                }
                else
                    pixel = PixelAlpha(pixel, ratio, ratio, ratio);
            }
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = vdUiPixelOf(pixel);
        }
    CBitmap result;
    if (!result.CreateBitmap(width, height, 1, 32, pixels.data()))
        return FALSE;
    old = memory.SelectObject(&result);
    const BOOL written = dc->BitBlt(rect.left, rect.top, width, height, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
    return written;
}

// Paints the themed push button and answers FALSE if no theme data can be opened, upon which
// DrawBorder draws the edges itself.
BOOL CVdUiBitmapButton::DrawXPTheme(CDC* dc, CRect rect, CVdUiBitmapButton* button, UINT state)
{
    if (!dc || !button || !button->m_hWnd)
        return FALSE;
    HTHEME theme = OpenThemeData(vdUiThemeWindow(), L"BUTTON");
    if (!theme)
        return FALSE;
    // The first match wins: disabled, then pressed or checked, then hot, then focused. A checked
    // button therefore keeps the pressed look while the mouse is over it.
    int themeState = PBS_NORMAL;
    if (!button->IsWindowEnabled() && button->m_bThemeDisabledState)
        themeState = PBS_DISABLED;
    else if ((button->m_bPressed && button->m_bHighlighted) || button->m_bChecked)
        themeState = PBS_PRESSED;
    else if (button->m_bHighlighted)
        themeState = PBS_HOT;
    else if (button->m_bHasFocus || (state & ODS_FOCUS))
        themeState = PBS_DEFAULTED;
    // Themed buttons can leave their corners unpainted, so the face colour goes underneath first.
    dc->FillRect(&rect, &vdUiGlobalData().m_brBtnFace);
    CRect drawn = rect;
    if (!button->m_bThemeDisabledState)
    {
        drawn.left -= button->m_rcThemeMargins.left;
        drawn.top -= button->m_rcThemeMargins.top;
        drawn.right -= button->m_rcThemeMargins.right;
        drawn.bottom -= button->m_rcThemeMargins.bottom;
    }
    // The last rectangle is the clip: even when the margins shift the drawn edges, nothing is
    // painted outside rect.
    DrawThemeBackground(theme, dc->GetSafeHdc(), BP_PUSHBUTTON, themeState, &drawn, &rect);
    CloseThemeData(theme);
    return TRUE;
}

BOOL CVdUiBitmapButton::DrawParentBackground(CWnd* wnd, CDC* dc, RECT* rect)
{
    // The host's themes paint any parent's background; a window without a parent has none.
    if (!wnd || !dc)
        return FALSE;
    return DrawThemeParentBackground(wnd->m_hWnd, dc->GetSafeHdc(), rect) == S_OK;
}

// Opening the theme data serves as a test, and the handle is closed at once. The answer is the
// setting in effect, so TRUE may be asked for and FALSE returned.
BOOL CVdUiBitmapButton::EnableWinXPTheme(BOOL enable)
{
    m_bWinXPTheme = enable ? TRUE : FALSE;
    if (m_bWinXPTheme)
    {
        HTHEME theme = OpenThemeData(vdUiThemeWindow(), L"BUTTON");
        if (theme)
            CloseThemeData(theme);
        else
            m_bWinXPTheme = FALSE;
    }
    return m_bWinXPTheme;
}

// ---- Drawing ------------------------------------------------------------------------------------------------

void CVdUiBitmapButton::DrawItem(LPDRAWITEMSTRUCT drawItem)
{
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    const UINT state = drawItem->itemState;
    // Kept in a member because DrawXPTheme and later messages need the focus state as well.
    m_bHasFocus = (state & ODS_FOCUS) != 0;
    const CRect item(drawItem->rcItem);
    OnFillBackground(dc, item);
    // OnDrawBorder shrinks content to the inside of the border, and the focus rectangle is placed
    // by it. OnDraw gets the whole item instead and applies its own margins.
    CRect content = item;
    OnDrawBorder(dc, content, state);
    OnDraw(dc, item, state);
    if (m_bHasFocus && m_bDrawFocusRect)
        OnDrawFocusRect(dc, content);
}

void CVdUiBitmapButton::OnFillBackground(CDC* dc, const CRect& rect)
{
    if (m_bTransparent)
    {
        CRect area = rect;
        DrawParentBackground(this, dc, &area);
    }
    else if (m_clrFace == static_cast<COLORREF>(-1))
        dc->FillRect(&rect, &vdUiGlobalData().m_brBtnFace);
    else
        dc->FillSolidRect(&rect, m_clrFace);
    // The lighter checked background is left out while the button is held down, so that the press
    // remains visible on a checked button.
    if (m_bChecked && m_bHighlightChecked && !(m_bPressed && m_bHighlighted))
        HighlightRect(dc, rect, -1, static_cast<COLORREF>(-1));
}

void CVdUiBitmapButton::OnDrawBorder(CDC* dc, CRect& rect, UINT state)
{
    DrawBorder(dc, rect, state);
}

// Draws the border and shrinks rect to its inside. Each path takes 2 pixels from every side, even
// without a border, so the inside doesn't jump when the state changes. When down, left and top
// move on by the push offset: 100 x 30 with an offset of (1, 1) leaves 3, 3 to 98, 28.
void CVdUiBitmapButton::DrawBorder(CDC* dc, CRect& rect, UINT state)
{
    if (m_nBorder == kBorderNone)
    {
        rect.DeflateRect(2, 2);
        return;
    }
    const CVdUiGlobalData& data = vdUiGlobalData();
    BOOL themed = FALSE;
    // A flat button is themed only while pressed, captured or checked. As OnMouseMove captures the
    // mouse on entering, capture here also covers hovering.
    if (m_bWinXPTheme && ((m_bPressed && m_bHighlighted) || m_bCaptured || m_bChecked || m_nBorder != kBorderFlat))
        themed = DrawXPTheme(dc, rect, this, state);
    const bool down = (m_bPressed && m_bHighlighted) || (state & ODS_SELECTED) || m_bChecked;
    if (down)
    {
        if (!themed)
        {
            dc->Draw3dRect(&rect, data.m_clrBtnDkShadow, data.m_clrBtnHilite);
            rect.DeflateRect(1, 1);
            if (m_nBorder != kBorderFlat)
                dc->Draw3dRect(&rect, data.m_clrBtnShadow, data.m_clrBtnLight);
            rect.DeflateRect(1, 1);
        }
        else
            rect.DeflateRect(2, 2);
        rect.left += m_szPushOffset.cx;
        rect.top += m_szPushOffset.cy;
        return;
    }
    if (themed || (m_nBorder == kBorderFlat && !m_bHighlighted))
    {
        rect.DeflateRect(2, 2);
        return;
    }
    dc->Draw3dRect(&rect, data.m_clrBtnHilite, data.m_clrBtnDkShadow);
    rect.DeflateRect(1, 1);
    // The inner edge is what tells the raised styles apart: 3D has it at rest, semi-flat gains it
    // under the mouse, and a highlighted flat button has the outer edge alone.
    if (m_nBorder == kBorder3d || (m_nBorder == kBorderSemiFlat && m_bHighlighted))
        dc->Draw3dRect(&rect, data.m_clrBtnLight, data.m_clrBtnShadow);
    rect.DeflateRect(1, 1);
}

void CVdUiBitmapButton::OnDrawFocusRect(CDC* dc, const CRect& rect)
{
    CRect focus = rect;
    focus.DeflateRect(2, 2);
    const COLORREF face = m_clrFace == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_BTNFACE) : m_clrFace;
    // DrawFocusRect inverts by XOR, so its dots depend on what lies beneath. A solid frame in the
    // face colour first gives it an even ground.
    dc->Draw3dRect(&focus, face, face);
    dc->DrawFocusRect(&focus);
}

void CVdUiBitmapButton::OnDrawText(CDC* dc, const CString& text, CRect& rect, UINT format)
{
    dc->DrawText(text, &rect, format);
}

void CVdUiBitmapButton::OnDraw(CDC* dc, const CRect& rect, UINT state)
{
    CString text;
    if (!m_bImageOnly)
        GetWindowText(text);

    // Example for a button of 100 x 30 with an image of 16 x 16: with text, the image spans 5 to
    // 21 and the text starts at 21; with the image on the right, it spans 79 to 95 and the text
    // ends at 79. Without text the image keeps the full width and is centred.
    CRect imageRect = rect, textRect = rect;
    const int w = m_nImageWidth, h = m_nImageHeight;
    if (w > 0)
    {
        if (!text.IsEmpty() && m_bImageOnRight)
        {
            textRect.right = rect.right - w - 5;
            imageRect.left = rect.right - w - 5;
            imageRect.right = rect.right - 5;
        }
        else if (!text.IsEmpty())
        {
            imageRect.left = rect.left + 5;
            imageRect.right = rect.left + w + 5;
            textRect.left = rect.left + w + 5;
        }
        // Centres the image in its area: (30 - 16) / 2 puts it 7 pixels down. An image taller than
        // the button starts at the top edge instead of above it.
        imageRect.DeflateRect((imageRect.Width() - w) / 2, std::max(0, (rect.Height() - h) / 2));
    }
    else
        imageRect.SetRectEmpty();

    // The font has to be in place before the text is measured for the tooltip further down, not
    // just before it is drawn.
    CFont* oldFont = SelectFont(dc);
    dc->SetBkMode(TRANSPARENT);
    COLORREF textColor = m_clrText == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_BTNTEXT) : m_clrText;
    // A hot colour beats the normal one, and the disabled grey set further down beats both.
    if (m_bHighlighted && m_clrHotText != static_cast<COLORREF>(-1))
        textColor = m_clrHotText;

    UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    if (m_nAlign == kAlignLeft)
    {
        format |= DT_LEFT;
        textRect.left += 5;
    }
    else if (m_nAlign == kAlignRight)
    {
        format |= DT_RIGHT;
        textRect.right -= 5;
    }
    else
        format |= DT_CENTER;

    // Without m_bGrayDisabled a disabled button keeps its ordinary text colour and images.
    const bool greyed = (state & ODS_DISABLED) && m_bGrayDisabled;
    if (greyed)
    {
        // Embossed: the text in the highlight colour one pixel down and right, then in grey.
        CRect shadow = textRect;
        shadow.OffsetRect(1, 1);
        dc->SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
        OnDrawText(dc, text, shadow, format);
        textColor = GetSysColor(COLOR_GRAYTEXT);
    }

    // Runs once per request, not at each paint: the text becomes the tooltip if it is wider than
    // its area, otherwise the tip is switched off. OnSize and EnableFullTextTooltip arm it again.
    if (m_bFullTextCheck)
    {
        if (dc->GetTextExtent(text).cx > textRect.Width())
            SetTooltip(text);
        else if (m_ToolTip.m_hWnd)
            m_ToolTip.Activate(FALSE);
        m_bFullTextCheck = 0;
    }

    dc->SetTextColor(textColor);
    OnDrawText(dc, text, textRect, format);

    const bool hot = m_bHighlighted != 0;
    // Each choice falls back if its list is empty: disabled, then hot, then plain. A checked
    // button without a checked image shows the one from the normal set, so a single bitmap is
    // enough for every state.
    CImageList* checkedList = (greyed && m_ilCheckedDisabled.GetImageCount() > 0) ? &m_ilCheckedDisabled
                              : (hot && m_ilCheckedHot.GetImageCount() > 0)       ? &m_ilCheckedHot
                                                                                   : &m_ilChecked;
    CImageList* normalList = (greyed && m_ilDisabled.GetImageCount() > 0) ? &m_ilDisabled
                             : (hot && m_ilHot.GetImageCount() > 0)       ? &m_ilHot
                                                                           : &m_ilNormal;
    if (m_bChecked && checkedList->GetImageCount() > 0)
        checkedList->Draw(dc, 0, imageRect.TopLeft(), ILD_TRANSPARENT);
    else if (normalList->GetImageCount() > 0)
        normalList->Draw(dc, 0, imageRect.TopLeft(), ILD_TRANSPARENT);

    dc->SelectObject(oldFont);
}

// ---- Commands and radio groups ----------------------------------------------------------------------------

void CVdUiBitmapButton::SendCommand(bool toOwner)
{
    // SendMessage returns after the handler has run, so callers bring their check state up to date
    // first if the handler is to see it.
    CWnd* target = toOwner ? GetOwner() : GetParent();
    if (target)
        target->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

// Moves the choice in a radio group, forwards or backwards, as the arrow keys do. It answers FALSE
// if there is no other usable radio button or the one found is checked already, and the key then
// goes on to the base class.
BOOL CVdUiBitmapButton::CheckNextPrevRadioButton(BOOL next)
{
    CWnd* parent = GetParent();
    if (!parent)
        return FALSE;
    CVdUiBitmapButton* found = nullptr;
    // GetNextDlgGroupItem takes a "previous" flag, hence !next. It wraps round within the group,
    // so coming back to this button ends the search.
    for (CWnd* wnd = parent->GetNextDlgGroupItem(this, !next); wnd && wnd != this;
         wnd = parent->GetNextDlgGroupItem(wnd, !next))
    {
        if (!wnd->IsKindOf(RUNTIME_CLASS(CVdUiBitmapButton)))
            continue;
        auto* button = static_cast<CVdUiBitmapButton*>(wnd);
        if (button->m_bRadioButton && button->IsWindowVisible() && button->IsWindowEnabled())
        {
            found = button;
            break;
        }
    }
    if (!found || found->m_bChecked)
        return FALSE;
    // BM_SETCHECK reaches OnSetCheck of the found button, which unchecks the others. The command
    // comes last, so the parent's handler finds both the check and the focus already moved.
    found->SendMessage(BM_SETCHECK, BST_CHECKED);
    found->SetFocus();
    found->SendCommand(false);
    return TRUE;
}

// Clears the other radio buttons of the group by setting their flag directly. They send no
// command, so the parent hears only of the button that was chosen.
void CVdUiBitmapButton::UncheckRadioButtonsInGroup()
{
    CWnd* parent = GetParent();
    if (!parent)
        return;
    for (CWnd* wnd = parent->GetNextDlgGroupItem(this, FALSE); wnd && wnd != this;
         wnd = parent->GetNextDlgGroupItem(wnd, FALSE))
    {
        if (!wnd->IsKindOf(RUNTIME_CLASS(CVdUiBitmapButton)))
            continue;
        auto* button = static_cast<CVdUiBitmapButton*>(wnd);
        if (button->m_bRadioButton && button->m_bChecked)
        {
            button->m_bChecked = 0;
            button->Invalidate();
        }
    }
}

// ---- Keyboard ----------------------------------------------------------------------------------------------

BOOL CVdUiBitmapButton::PreTranslateMessage(MSG* msg)
{
    // A tooltip control sees the mouse only through relayed messages, and this has to happen
    // before they are dispatched.
    if ((msg->message == WM_MOUSEMOVE || msg->message == WM_LBUTTONDOWN || msg->message == WM_LBUTTONUP) &&
        m_ToolTip.m_hWnd)
        m_ToolTip.RelayEvent(msg);
    if (msg->message == WM_KEYDOWN && msg->hwnd == m_hWnd)
    {
        CWnd* parent = GetParent();
        // Return reports a click without changing the check state.
        if (msg->wParam == VK_RETURN && parent)
        {
            SendCommand(false);
            return TRUE;
        }
        // Keys change the check only for the auto kinds; for the others that is left to the
        // parent. TRUE marks the key as handled, so it isn't dispatched again to the native
        // button.
        if (m_bAutoCheck && parent)
        {
            if (msg->wParam == VK_SPACE && m_bCheckBox)
            {
                m_bChecked = !m_bChecked;
                Invalidate();
                SendCommand(false);
                return TRUE;
            }
            if ((msg->wParam == VK_LEFT || msg->wParam == VK_UP) && CheckNextPrevRadioButton(FALSE))
                return TRUE;
            if ((msg->wParam == VK_RIGHT || msg->wParam == VK_DOWN) && CheckNextPrevRadioButton(TRUE))
                return TRUE;
        }
    }
    return CButton::PreTranslateMessage(msg);
}

// ---- Messages --------------------------------------------------------------------------------------------

LRESULT CVdUiBitmapButton::OnGetDlgCode(WPARAM, LPARAM)
{
    return m_bRadioButton ? DLGC_RADIOBUTTON : DLGC_BUTTON;
}

BOOL CVdUiBitmapButton::OnEraseBkgnd(CDC*)
{
    // Claims the background as erased, since DrawItem fills it anyway; erasing first would
    // flicker.
    return TRUE;
}

LRESULT CVdUiBitmapButton::OnCancelMode(WPARAM, LPARAM)
{
    Default();
    if (m_bCaptured)
    {
        ReleaseCapture();
        m_bCaptured = 0;
        m_bPressed = m_bPressBegan = m_bHighlighted = 0;
        Invalidate();
    }
    KillTimer(kVdUiAutorepeatTimer);
    return 0;
}

void CVdUiBitmapButton::OnMouseMove(UINT flags, CPoint point)
{
    // After a press the first move only clears the flag, as a tiny move right after the click
    // would otherwise bring the tip back at once.
    if (!m_bTooltipReactivate)
    {
        if (m_ToolTip.m_hWnd)
            m_ToolTip.Activate(TRUE);
    }
    else
        m_bTooltipReactivate = false;
    if (m_bPushLock)
        return;
    // A 3D button without a theme has no hover look, so a move with no left button down is of no
    // interest to it.
    if ((flags & MK_LBUTTON) || m_nBorder != kBorder3d || m_bWinXPTheme)
    {
        CRect client;
        GetClientRect(&client);
        bool changed = false;
        if (client.PtInRect(point))
        {
            if (!m_bHighlighted)
            {
                m_bHighlighted = 1;
                changed = true;
            }
            // m_bPressBegan remembers that the press started here. Dragging out and back in
            // presses the button again, while entering with a button held down from elsewhere
            // doesn't.
            if ((flags & MK_LBUTTON) && !m_bPressed && m_bPressBegan)
            {
                m_bPressed = 1;
                changed = true;
            }
            // With the capture, moves outside the client area still arrive, and that is how
            // leaving the button is noticed.
            if (!m_bCaptured)
            {
                SetCapture();
                m_bCaptured = 1;
                changed = true;
            }
        }
        else
        {
            if (flags & MK_LBUTTON)
            {
                // Outside, a held button loses its pressed look but keeps the highlight and the
                // capture. Releasing there then makes clicked FALSE in OnLButtonUp.
                if (m_bPressed)
                {
                    m_bPressed = 0;
                    changed = true;
                }
            }
            else if (m_bHighlighted)
            {
                m_bHighlighted = 0;
                changed = true;
            }
            if (m_bCaptured && (flags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON | MK_SHIFT | MK_CONTROL)) == 0)
            {
                ReleaseCapture();
                m_bCaptured = 0;
                changed = true;
            }
        }
        if (changed)
            Invalidate();
    }
    Default();
}

void CVdUiBitmapButton::OnLButtonDown(UINT, CPoint)
{
    // In this mode the command goes out on the press and no press flags are set, so the release
    // that follows doesn't count as a click.
    if (m_bRespondOnDown)
        SendCommand(true);
    else
    {
        m_bPressed = m_bPressBegan = m_bHighlighted = 1;
        SetCapture();
        m_bCaptured = 1;
        Invalidate();
        // The timer repeats the command every m_nAutorepeat milliseconds until the button is
        // released or the mode is cancelled.
        if (m_nAutorepeat > 0)
            SetTimer(kVdUiAutorepeatTimer, static_cast<UINT>(m_nAutorepeat));
    }
    if (m_ToolTip.m_hWnd)
    {
        // The tip hides for the press and comes back with the next move but one.
        CString tip;
        m_ToolTip.GetText(tip, this);
        m_ToolTip.Activate(FALSE);
        m_ToolTip.UpdateTipText(tip, this);
        m_bTooltipReactivate = true;
    }
    Default();
}

void CVdUiBitmapButton::OnLButtonUp(UINT, CPoint)
{
    m_bPushLock = false;
    // Has to be read before the flags are cleared. All three are needed: the press began here, it
    // is still on, and the button is highlighted.
    const bool clicked = m_bPressed && m_bPressBegan && m_bHighlighted;
    m_bPressed = m_bPressBegan = m_bHighlighted = 0;
    if (clicked && m_bAutoCheck)
    {
        if (m_bCheckBox)
            m_bChecked = !m_bChecked;
        else if (m_bRadioButton && !m_bChecked)
        {
            m_bChecked = 1;
            UncheckRadioButtonsInGroup();
        }
    }
    Invalidate();
    // The native handling may report the click to the parent, so it runs after the check has
    // changed and the handler finds the new state.
    Default();
    ReleaseCapture();
    m_bCaptured = 0;
    if (m_nAutorepeat > 0)
        KillTimer(kVdUiAutorepeatTimer);
    // The parent's handler may have closed the window in the meantime, so the handle is tested
    // again.
    if (m_hWnd)
        Invalidate();
}

BOOL CVdUiBitmapButton::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    if (m_hMouseCursor)
    {
        // WM_SETCURSOR carries no position, so it is fetched and converted. Outside the client
        // area the default cursor handling applies.
        POINT point{};
        GetCursorPos(&point);
        ScreenToClient(&point);
        CRect client;
        GetClientRect(&client);
        if (client.PtInRect(point))
        {
            ::SetCursor(reinterpret_cast<HCURSOR>(m_hMouseCursor));
            return TRUE;
        }
    }
    (void)wnd;
    (void)hitTest;
    (void)message;
    return static_cast<BOOL>(Default());
}

void CVdUiBitmapButton::OnEnable(BOOL enable)
{
    if (!enable)
    {
        // A disabled window gets no mouse input, so no release would arrive to clear these flags
        // or give the capture back.
        m_bPressed = m_bPressBegan = m_bHighlighted = 0;
        if (m_bCaptured)
        {
            ReleaseCapture();
            m_bCaptured = 0;
        }
    }
    Default();
}

void CVdUiBitmapButton::OnSize(UINT, int, int)
{
    Default();
    // Only a button that shows its full text as tooltip measures it again.
    m_bFullTextCheck = m_bFullTextTooltip;
}

void CVdUiBitmapButton::OnKillFocus(CWnd*)
{
    Default();
    if (m_bCaptured)
    {
        ReleaseCapture();
        m_bCaptured = 0;
    }
    // A button held down by SetPush keeps its look when the focus leaves.
    if (!m_bPushLock)
    {
        m_bPressed = m_bPressBegan = m_bHighlighted = 0;
        Invalidate();
    }
}

void CVdUiBitmapButton::OnLButtonDblClk(UINT, CPoint)
{
    // Windows sends this in place of the second WM_LBUTTONDOWN. Setting the press flags makes the
    // next OnLButtonUp count as a full click, so an auto check box toggles on both clicks of a
    // double click.
    m_bPressed = m_bPressBegan = m_bHighlighted = 1;
    Invalidate();
    SendCommand(true);
}

void CVdUiBitmapButton::OnTimer(UINT_PTR id)
{
    // Dragging off the button clears m_bPressed and so pauses the repeats; the timer runs on, and
    // they resume when the mouse returns.
    if (id == kVdUiAutorepeatTimer && m_bPressed && m_bHighlighted)
        SendCommand(false);
    Default();
}

void CVdUiBitmapButton::OnMove(int, int)
{
    Default();
    // A transparent button shows its parent's background, which may differ at the new place.
    Invalidate();
}

LRESULT CVdUiBitmapButton::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // Only the handle is kept. By the WM_SETFONT convention the font still belongs to the sender
    // and must outlive its use here.
    m_hFont = reinterpret_cast<HFONT>(wParam);
    if (lParam && m_hWnd)
        Invalidate();
    return 0;
}

LRESULT CVdUiBitmapButton::OnGetFont(WPARAM, LPARAM)
{
    // Null means that none was set and SelectFont uses the default GUI font.
    return reinterpret_cast<LRESULT>(m_hFont);
}

LRESULT CVdUiBitmapButton::OnGetCheck(WPARAM, LPARAM)
{
    return ((m_bCheckBox || m_bRadioButton) && m_bChecked) ? 1 : 0;
}

LRESULT CVdUiBitmapButton::OnSetCheck(WPARAM wParam, LPARAM)
{
    if (!m_bCheckBox && !m_bRadioButton)
        return 0;
    // There is no third state: BST_INDETERMINATE counts as checked. Setting the value it already
    // has ends here, without a repaint or a pass through the group. No command is sent in either
    // case.
    const int checked = wParam != BST_UNCHECKED ? 1 : 0;
    if (checked == m_bChecked)
        return 0;
    m_bChecked = checked;
    if (m_bRadioButton && checked)
        UncheckRadioButtonsInGroup();
    if (m_hWnd)
        Invalidate();
    return 0;
}
