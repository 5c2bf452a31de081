#pragma once
// A label that paints itself: text and background colours (solid or a left-to-right gradient),
// bold, italic, underline, size, face and rotation of its font, raised or sunken 3-D text,
// flashing text, transparency, a border or a sunken edge, and a link mode in which a click opens
// a web or mail address or tells the parent (WM_NOTIFY with VDUI_STATIC_CLICKED). Every setter
// answers the label itself so that calls chain.

#include "VdBaseExport.h"

#include "mfc/CStringArray.h"
#include "ui/CBrush.h"
#include "ui/CFont.h"
#include "ui/CStatic.h"

// The notification code a clicked label in notify mode sends to its parent.
#define VDUI_STATIC_CLICKED (WM_APP + 0x200)

class VD_BASE_API CVdUiStatic : public CStatic
{
    DECLARE_DYNAMIC(CVdUiStatic)
public:
    enum BackFillMode
    {
        Normal = 0,
        Gradient = 1
    };
    enum Type3D
    {
        Raised = 0,
        Sunken = 1
    };

    // Starts the program named by argv[0] with the arguments argv[1..] as they stand (no
    // shell); TRUE when it started.
    using LinkOpener = BOOL (*)(const CStringArray& argv);

    CVdUiStatic();
    ~CVdUiStatic() override;

    virtual CVdUiStatic& SetBkColor(COLORREF color, COLORREF gradientColor = 0, BackFillMode mode = Normal);
    virtual CVdUiStatic& SetTextColor(COLORREF color);
    virtual CVdUiStatic& SetText(const CString& text);
    virtual CVdUiStatic& SetFontBold(int bold);
    virtual CVdUiStatic& SetFontName(const CString& face, BYTE charSet = DEFAULT_CHARSET);
    virtual CVdUiStatic& SetFontUnderline(int underline);
    virtual CVdUiStatic& SetFontItalic(int italic);
    virtual CVdUiStatic& SetFontSize(int points);
    virtual CVdUiStatic& SetSunken(int sunken);
    virtual CVdUiStatic& SetBorder(int border);
    virtual CVdUiStatic& SetTransparent(int transparent);
    virtual CVdUiStatic& FlashText(int on);
    virtual CVdUiStatic& FlashBackground(int on);
    virtual CVdUiStatic& SetLink(int link, int notify);
    virtual CVdUiStatic& SetLinkCursor(HCURSOR cursor);
    virtual CVdUiStatic& SetFont3D(int on, Type3D type = Raised);
    virtual CVdUiStatic& SetRotationAngle(UINT degrees, int rotated);
    virtual CVdUiStatic& SetText3DHiliteColor(COLORREF color);

    // The address a click opens in link mode (no repaint).
    void SetHyperlink(const CString& link) { m_hyperlink = link; }
    const CString& GetHyperlink() const { return m_hyperlink; }

    // Only web and mail addresses are opened: "http://", "https://" or "mailto:" (case
    // ignored) followed by at least one character, without control characters.
    static BOOL IsOpenableLink(const CString& address);
    // Opens the address with the desktop's opener ("xdg-open" address, no shell); FALSE for
    // an address IsOpenableLink refuses or when the opener could not start.
    static BOOL OpenLink(const CString& address);
    // Replaces the program starter OpenLink uses (null: the default one); answers the previous.
    static LinkOpener SetLinkOpener(LinkOpener opener);

    // Paints a left-to-right gradient from `from` to `to` in at most `steps` strips.
    static void DrawGradientFill(CDC* dc, const CRect& rect, COLORREF from, COLORREF to, int steps);

    int GetFlashPhase() const { return m_flashPhase; }
    int GetFlashMode() const { return m_flashMode; }
    const LOGFONT& GetLogFont() const { return m_logFont; }

    DECLARE_MESSAGE_MAP()

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PreSubclassWindow() override;
    void OnWidgetAttached() override;

    void OnPaint();
    void OnTimer(UINT_PTR id);
    void OnLButtonDown(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    void OnSysColorChange();

private:
    void reconstructFont();
    void repaint();
    void takeControlFont();

    COLORREF m_textColor;
    COLORREF m_hiliteColor = 0xFFFFFF;
    CBrush* m_customBrush = nullptr;
    CFont m_font;
    LOGFONT m_logFont{};
    CString m_hyperlink;
    int m_timerRunning = 0;
    int m_flashPhase = 0;
    int m_link = 1;
    int m_transparent = 0;
    int m_font3d = 0;
    int m_notify = 0;
    int m_rotated = 0;
    int m_flashMode = 0;
    HCURSOR m_linkCursor = nullptr;
    Type3D m_type3d = Raised;
    BackFillMode m_fillMode = Normal;
    COLORREF m_gradientTo = 0;
    COLORREF m_gradientFrom = 0;
    CBrush m_systemBrush;
};
