/*
 * Paints a label wholly from stored state: setters record a colour, a flag or a font attribute,
 * and those that change the look usually repaint at once. Font setters edit m_logFont and rebuild
 * m_font from it, so the record is the master and the font object is derived. Painting lays down
 * the background, then the text, off screen unless the label is transparent. One timer flips the
 * flash phase that painting reads, and a click either notifies the parent or passes the stored
 * address through the link check to the opener.
 */
#include "CVdUiStatic.h"

#include "ui/CBitmap.h"
#include "ui/CDC.h"
#include "ui/CPaintDC.h"
#include "ui/CPen.h"
#include "ui/SysColors.h"
#include "ui/WinCursor.h"
#include "ui/WinUser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace cVdUiStatic
{
constexpr UINT_PTR kFlashTimer = 1;
constexpr UINT kFlashPeriod = 500;

BOOL spawnDetached(const CStringArray& argv)
{
    // An empty list would leave only the terminator in the pointer array and no program name to
    // start.
    if (argv.GetSize() == 0)
        return FALSE;
    std::vector<std::string> args;
    for (INT_PTR i = 0; i < argv.GetSize(); ++i)
        args.push_back(argv[i].toUtf8());
    // Pointers are taken only once args is complete, because a later push_back could move the
    // strings and leave them dangling.
    std::vector<char*> pointers;
    for (std::string& arg : args)
        pointers.push_back(arg.data());
    // posix_spawnp finds the end of the argument list by this null pointer.
    pointers.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, pointers[0], nullptr, nullptr, pointers.data(), environ) != 0)
        return FALSE;
    // The opener returns at once or hands over to a browser; reap it so that no zombie stays.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return TRUE;
}

// Null selects spawnDetached. The setting is shared by all labels.
CVdUiStatic::LinkOpener g_opener = nullptr;

bool startsWithNoCase(const CString& text, const wchar_t* prefix)
{
    const int length = static_cast<int>(wcslen(prefix));
    return text.GetLength() > length && text.Left(length).CompareNoCase(prefix) == 0;
}
} // namespace cVdUiStatic

IMPLEMENT_DYNAMIC(CVdUiStatic, CStatic)

BEGIN_MESSAGE_MAP(CVdUiStatic, CStatic)
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CVdUiStatic::CVdUiStatic() : m_textColor(GetSysColor(COLOR_WINDOWTEXT))
{
    m_systemBrush.CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
}

CVdUiStatic::~CVdUiStatic()
{
    delete m_customBrush;
}

BOOL CVdUiStatic::PreCreateWindow(CREATESTRUCT& cs)
{
    return CStatic::PreCreateWindow(cs);
}

// Copies the control's font into m_logFont, which later setters modify one attribute at a time.
// Without a readable font it falls back to a default record; the negative height asks for a
// character height of 12 units rather than a cell height.
void CVdUiStatic::takeControlFont()
{
    CFont* font = GetFont();
    if (!font || !font->GetLogFont(&m_logFont))
    {
        m_logFont = LOGFONT{};
        m_logFont.lfHeight = -12;
        m_logFont.lfWeight = FW_NORMAL;
        m_logFont.lfCharSet = DEFAULT_CHARSET;
    }
    reconstructFont();
}

void CVdUiStatic::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    takeControlFont();
}

void CVdUiStatic::OnWidgetAttached()
{
    CStatic::OnWidgetAttached();
    // A label created rather than subclassed takes its font here.
    if (!m_font.GetSafeHandle())
        takeControlFont();
}

// The old font is deleted first so that m_font can take a new handle. It must not be selected into
// a device context at that moment, which is why OnPaint puts the previous font back.
void CVdUiStatic::reconstructFont()
{
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&m_logFont);
}

void CVdUiStatic::repaint()
{
    // Setters may run before the window exists; their values are kept and show at the first paint.
    if (!GetSafeHwnd())
        return;
    // RDW_UPDATENOW paints inside this call, so a chain of three repainting setters paints three
    // times.
    RedrawWindow(nullptr, nullptr, RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE);
    // OnPaint fills no background for a transparent label, so the parent is asked to redraw the
    // area beneath it.
    if (CWnd* parent = GetParent())
    {
        CRect rect;
        GetWindowRect(&rect);
        parent->ScreenToClient(&rect);
        parent->InvalidateRect(&rect, TRUE);
        parent->UpdateWindow();
    }
}

// The first colour is kept in m_gradientFrom even for a solid fill, because text flashing reads it
// there. The owned brush exists only in Normal mode; in Gradient mode it stays null and OnPaint
// goes by m_fillMode.
CVdUiStatic& CVdUiStatic::SetBkColor(COLORREF color, COLORREF gradientColor, BackFillMode mode)
{
    m_gradientTo = gradientColor;
    m_gradientFrom = color;
    m_fillMode = mode;
    delete m_customBrush;
    m_customBrush = nullptr;
    if (mode == Normal)
        m_customBrush = new CBrush(color);
    repaint();
    return *this;
}

CVdUiStatic& CVdUiStatic::SetTextColor(COLORREF color)
{
    m_textColor = color;
    repaint();
    return *this;
}

CVdUiStatic& CVdUiStatic::SetText(const CString& text)
{
    SetWindowText(text);
    repaint();
    return *this;
}

CVdUiStatic& CVdUiStatic::SetFontBold(int bold)
{
    m_logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    reconstructFont();
    repaint();
    return *this;
}

CVdUiStatic& CVdUiStatic::SetFontName(const CString& face, BYTE charSet)
{
    m_logFont.lfCharSet = charSet;
    // wcsncpy writes no terminator when the name fills the field, so the last element is set to
    // zero by hand.
    wcsncpy(m_logFont.lfFaceName, face, LF_FACESIZE - 1);
    m_logFont.lfFaceName[LF_FACESIZE - 1] = 0;
    reconstructFont();
    repaint();
    return *this;
}

CVdUiStatic& CVdUiStatic::SetFontUnderline(int underline)
{
    m_logFont.lfUnderline = underline ? 1 : 0;
    reconstructFont();
    repaint();
    return *this;
}

CVdUiStatic& CVdUiStatic::SetFontItalic(int italic)
{
    m_logFont.lfItalic = italic ? 1 : 0;
    reconstructFont();
    repaint();
    return *this;
}

// Lets a temporary font convert points to a height. CreatePointFont takes tenths of a point, so 9
// becomes 90, which at 96 dpi gives a height of -12. Only height and width are copied, so weight,
// slant and underline survive; if the font can't be described, the old size stays.
CVdUiStatic& CVdUiStatic::SetFontSize(int points)
{
    CFont sized;
    sized.CreatePointFont(points * 10, m_logFont.lfFaceName);
    LOGFONT described{};
    if (sized.GetLogFont(&described))
    {
        m_logFont.lfHeight = described.lfHeight;
        m_logFont.lfWidth = described.lfWidth;
    }
    reconstructFont();
    repaint();
    return *this;
}

CVdUiStatic& CVdUiStatic::SetSunken(int sunken)
{
    // SWP_FRAMECHANGED makes the window recompute its frame; without it a changed edge style need
    // not show.
    if (sunken)
        ModifyStyleEx(0, WS_EX_STATICEDGE, SWP_FRAMECHANGED);
    else
        ModifyStyleEx(WS_EX_STATICEDGE, 0, SWP_FRAMECHANGED);
    return *this;
}

CVdUiStatic& CVdUiStatic::SetBorder(int border)
{
    if (border)
        ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
    else
        ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
    return *this;
}

CVdUiStatic& CVdUiStatic::SetTransparent(int transparent)
{
    m_transparent = transparent;
    ModifyStyleEx(0, WS_EX_TRANSPARENT);
    repaint();
    return *this;
}

// Both flash modes share one timer, so a running one is stopped before another starts. Flashing
// begins in phase 0, the phase in which OnPaint replaces the text colour.
CVdUiStatic& CVdUiStatic::FlashText(int on)
{
    if (m_timerRunning)
    {
        KillTimer(cVdUiStatic::kFlashTimer);
        m_timerRunning = 0;
    }
    if (on)
    {
        m_flashPhase = 0;
        m_timerRunning = SetTimer(cVdUiStatic::kFlashTimer, cVdUiStatic::kFlashPeriod) != 0;
        m_flashMode = 1;
    }
    else
        m_flashMode = 0;
    return *this;
}

CVdUiStatic& CVdUiStatic::FlashBackground(int on)
{
    if (m_timerRunning)
    {
        KillTimer(cVdUiStatic::kFlashTimer);
        m_timerRunning = 0;
    }
    if (on)
    {
        m_flashPhase = 0;
        m_timerRunning = SetTimer(cVdUiStatic::kFlashTimer, cVdUiStatic::kFlashPeriod) != 0;
        m_flashMode = 2;
    }
    return *this;
}

// A click counts only when both m_link and SS_NOTIFY are set. Since m_link starts at 1, a label
// created with SS_NOTIFY acts as a link without this call.
CVdUiStatic& CVdUiStatic::SetLink(int link, int notify)
{
    m_link = link;
    m_notify = notify;
    if (link)
        ModifyStyle(0, SS_NOTIFY);
    else
        ModifyStyle(SS_NOTIFY, 0);
    return *this;
}

CVdUiStatic& CVdUiStatic::SetLinkCursor(HCURSOR cursor)
{
    // The handle is only stored; the destructor does not destroy it, so it must stay valid while
    // the label uses it.
    m_linkCursor = cursor;
    return *this;
}

CVdUiStatic& CVdUiStatic::SetFont3D(int on, Type3D type)
{
    m_font3d = on;
    m_type3d = type;
    repaint();
    return *this;
}

CVdUiStatic& CVdUiStatic::SetRotationAngle(UINT degrees, int rotated)
{
    m_rotated = rotated;
    // The font record counts tenths of a degree, so 45 becomes 450. The angle reaches the font
    // whatever `rotated` says; that flag only picks the drawing branch in OnPaint.
    m_logFont.lfEscapement = static_cast<LONG>(degrees * 10);
    m_logFont.lfOrientation = static_cast<LONG>(degrees * 10);
    reconstructFont();
    repaint();
    return *this;
}

CVdUiStatic& CVdUiStatic::SetText3DHiliteColor(COLORREF color)
{
    m_hiliteColor = color;
    repaint();
    return *this;
}

BOOL CVdUiStatic::IsOpenableLink(const CString& address)
{
    for (int i = 0; i < address.GetLength(); ++i)
        if (address[i] < 0x20 || address[i] == 0x7F)
            return FALSE;
    return cVdUiStatic::startsWithNoCase(address, L"http://") || cVdUiStatic::startsWithNoCase(address, L"https://") ||
           cVdUiStatic::startsWithNoCase(address, L"mailto:");
}

BOOL CVdUiStatic::OpenLink(const CString& address)
{
    // The check comes before the choice of opener, so a replacement set by SetLinkOpener also
    // receives only accepted addresses.
    if (!IsOpenableLink(address))
        return FALSE;
    CStringArray argv;
    argv.Add(L"xdg-open");
    argv.Add(address);
    return (cVdUiStatic::g_opener ? cVdUiStatic::g_opener : &cVdUiStatic::spawnDetached)(argv);
}

CVdUiStatic::LinkOpener CVdUiStatic::SetLinkOpener(LinkOpener opener)
{
    const LinkOpener previous = cVdUiStatic::g_opener;
    cVdUiStatic::g_opener = opener;
    return previous;
}

void CVdUiStatic::DrawGradientFill(CDC* dc, const CRect& rect, COLORREF from, COLORREF to, int steps)
{
    const int width = rect.Width();
    if (width <= 0 || rect.Height() <= 0)
        return;
    // No more strips than pixels, so each is at least one pixel wide. A width of 205 with 100
    // steps gives strips of 2 pixels, and the last runs from 198 to 205 to take up the remainder.
    const int count = std::max(1, std::min(steps, width));
    const int stripWidth = width / count;
    const int channels[2][3] = {{GetRValue(from), GetGValue(from), GetBValue(from)},
                                {GetRValue(to), GetGValue(to), GetBValue(to)}};
    int value[3], step[3];
    for (int c = 0; c < 3; ++c)
    {
        // Channels carry 8 fractional bits so that small steps are not lost. From 0 to 255 in 100
        // strips the step is 652, and the last strip shows 99 * 652 >> 8 = 252, just short of the
        // end colour.
        value[c] = channels[0][c] * 256;
        step[c] = (channels[1][c] - channels[0][c]) * 256 / count;
    }
    CPen nullPen(PS_NULL, 0, 0);
    CPen* oldPen = dc->SelectObject(&nullPen);
    for (int i = 0; i < count; ++i)
    {
        const int left = rect.left + i * stripWidth;
        const int right = i == count - 1 ? rect.right : left + stripWidth;
        dc->FillSolidRect(left, rect.top, right - left, rect.Height(),
                          RGB(value[0] >> 8, value[1] >> 8, value[2] >> 8));
        for (int c = 0; c < 3; ++c)
            value[c] += step[c];
    }
    dc->SelectObject(oldPen);
}

void CVdUiStatic::OnPaint()
{
    CPaintDC paint(this);
    CString text;
    GetWindowText(text);
    CRect client;
    GetClientRect(&client);

    CDC memory;
    CBitmap bitmap;
    CBitmap* oldBitmap = nullptr;
    CDC* dc = &paint;
    // Background and text are composed in a bitmap and copied in one go, which avoids flicker. A
    // transparent label draws directly, as the copy would cover what lies beneath; so does one
    // whose bitmap can't be created.
    if (!m_transparent && client.Width() > 0 && client.Height() > 0 && memory.CreateCompatibleDC(&paint) &&
        bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height()))
    {
        oldBitmap = memory.SelectObject(&bitmap);
        dc = &memory;
    }
    if (!m_transparent)
    {
        if (m_fillMode != Normal)
            DrawGradientFill(dc, client, m_gradientFrom, m_gradientTo, 100);
        else
            dc->FillRect(&client, m_customBrush ? m_customBrush : &m_systemBrush);
    }

    COLORREF color = m_textColor;
    // With a solid custom background, m_gradientFrom is that background's colour, so the text
    // vanishes in this phase; otherwise it turns black.
    if (m_flashMode == 1 && m_flashPhase == 0)
    {
        color = m_customBrush ? m_gradientFrom : 0;
    }
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CFont* oldFont = dc->SelectObject(&m_font);
    const COLORREF oldColor = dc->SetTextColor(color);

    const DWORD style = GetStyle();
    UINT format = DT_LEFT | DT_WORDBREAK;
    if ((style & SS_TYPEMASK) == SS_CENTER)
        format = DT_CENTER | DT_WORDBREAK;
    else if ((style & SS_TYPEMASK) == SS_RIGHT)
        format = DT_RIGHT | DT_WORDBREAK;
    else if ((style & SS_TYPEMASK) == SS_LEFTNOWORDWRAP)
        format = DT_LEFT;
    // This overrides the alignment chosen above. DT_VCENTER works only with DT_SINGLELINE, so text
    // containing a line break is centred across but starts at the top.
    if (style & SS_CENTERIMAGE)
        format = text.Find(L"\r\n") < 0 ? DT_CENTER | DT_VCENTER | DT_SINGLELINE : DT_CENTER;

    // This branch uses neither the alignment flags nor the 3-D copy.
    if (m_rotated)
    {
        // Text on its baseline from the middle of the label.
        TEXTMETRIC metrics{};
        dc->GetTextMetrics(&metrics);
        dc->TextOut(client.CenterPoint().x, client.CenterPoint().y - metrics.tmAscent, text);
    }
    else
    {
        CRect rect = client;
        dc->DrawText(text, &rect, format);
        if (m_font3d)
        {
            // The highlight copy is drawn second, so it lies over the main text, one pixel up and
            // left when raised, down and right when sunken.
            const int offset = m_type3d == Raised ? -1 : 1;
            rect.OffsetRect(offset, offset);
            dc->SetTextColor(m_hiliteColor);
            dc->DrawText(text, &rect, format);
        }
    }
    dc->SetTextColor(oldColor);
    dc->SelectObject(oldFont);
    dc->SetBkMode(oldMode);
    if (dc == &memory)
    {
        paint.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
        // The bitmap is destroyed before the memory context, being declared after it, so it must
        // be deselected here.
        memory.SelectObject(oldBitmap);
    }
}

void CVdUiStatic::OnTimer(UINT_PTR id)
{
    if (id == cVdUiStatic::kFlashTimer)
    {
        // The phase alternates between 0 and 1 every 500 ms, making a full cycle one second.
        m_flashPhase = !m_flashPhase;
        repaint();
        return;
    }
    CStatic::OnTimer(id);
}

void CVdUiStatic::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_link && (GetStyle() & SS_NOTIFY))
    {
        if (m_notify)
        {
            // The header lives on the stack, so the parent may use it only during the call. The
            // label must outlive the call too, as the base handler runs on it afterwards.
            NMHDR header{};
            header.hwndFrom = GetSafeHwnd();
            header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
            header.code = VDUI_STATIC_CLICKED;
            if (CWnd* parent = GetParent())
                parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(header.idFrom), reinterpret_cast<LPARAM>(&header));
        }
        else
            OpenLink(m_hyperlink);
    }
    CStatic::OnLButtonDown(flags, point);
}

BOOL CVdUiStatic::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
{
    // The cursor applies whenever one is set, even if link mode is off.
    if (m_linkCursor)
    {
        ::SetCursor(m_linkCursor);
        return TRUE;
    }
    return CStatic::OnSetCursor(wnd, hitTest, message);
}

// Only the default background follows the system colours; a custom brush and the text colour taken
// at construction stay as they are.
void CVdUiStatic::OnSysColorChange()
{
    m_systemBrush.DeleteObject();
    m_systemBrush.CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    repaint();
}
