#pragma once
// CDC: a device context, the painting surface of a window (CPaintDC, CClientDC), of a bitmap
// (a memory context selected onto a CBitmap) or of a control's owner drawing. It keeps the
// selected pen, brush and font, the text and background colours and the background mode, and
// draws in pixels with the window system's conventions: rectangles exclude their right and
// bottom edges, FillRect paints no border, Rectangle outlines with the pen and fills with the
// brush.

#include "mfc/CString.h"
#include "ui/CRect.h"
#include "win/WinTypes.h"

class CGdiObject;
class CPen;
class CBrush;
class CFont;
class CBitmap;
class CWnd;
class QPainter;
class QPaintDevice;
struct CDCState;

// DrawText formats.
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_NOCLIP 0x00000100
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_END_ELLIPSIS 0x00008000

// Background modes.
#define TRANSPARENT 1
#define OPAQUE 2

// Stock objects.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define DEFAULT_GUI_FONT 17

// GetDeviceCaps indexes.
#define BITSPIXEL 12
#define LOGPIXELSX 88
#define LOGPIXELSY 90

// DrawFrameControl kinds and states (the check box of a button frame).
#define DFC_BUTTON 4
#define DFCS_BUTTONCHECK 0x0000
#define DFCS_BUTTONPUSH 0x0010
#define DFCS_INACTIVE 0x0100
#define DFCS_CHECKED 0x0400

// BitBlt raster operations.
#define SRCCOPY 0x00CC0020

// DrawEdge edges and sides.
#define BDR_RAISEDOUTER 0x0001
#define BDR_SUNKENOUTER 0x0002
#define BDR_RAISEDINNER 0x0004
#define BDR_SUNKENINNER 0x0008
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define BF_LEFT 0x0001
#define BF_TOP 0x0002
#define BF_RIGHT 0x0004
#define BF_BOTTOM 0x0008
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)

struct TEXTMETRICW
{
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
};
typedef TEXTMETRICW TEXTMETRIC;

class CDC
{
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // A memory context: it paints on the bitmap selected into it.
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    static CDC* FromHandle(HDC dc) { return reinterpret_cast<CDC*>(dc); }
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    // ---- Selected objects (each call answers the object it replaces) -------------------------
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    CGdiObject* SelectStockObject(int index);
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    int SaveDC();
    BOOL RestoreDC(int saved);

    // ---- Drawing -----------------------------------------------------------------------------
    void FillRect(LPCRECT rect, CBrush* brush);
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT rect);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT rect);
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    BOOL Polyline(const POINT* points, int count);
    BOOL Polygon(const POINT* points, int count);
    // A frame one pixel wide: top and left in topLeft, bottom and right in bottomRight.
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void FrameRect(LPCRECT rect, CBrush* brush);
    void DrawFocusRect(LPCRECT rect);
    // Inverts every pixel of the rectangle (drawn twice, it is gone again).
    void InvertRect(LPCRECT rect);
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags);
    // Draws a frame control in the rectangle: DFC_BUTTON with DFCS_BUTTONPUSH is a raised push
    // button filling it; DFC_BUTTON with DFCS_BUTTONCHECK is a sunken
    // check box (a white square, grey when DFCS_INACTIVE, with a tick when DFCS_CHECKED)
    // centred in it. FALSE for another kind or a context that cannot paint.
    BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state);
    // The part that painting reaches: the clip rectangle, or the whole surface.
    int GetClipBox(LPRECT rect) const;
    // Capabilities of the surface: BITSPIXEL (the host paints in 32-bit colour), LOGPIXELSX
    // and LOGPIXELSY (96); 0 for another index.
    int GetDeviceCaps(int index) const;
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF GetPixel(int x, int y) const;
    // Copies a block of the source context (a memory context's bitmap) here.
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int sourceWidth,
                    int sourceHeight, DWORD rop);

    // ---- Text --------------------------------------------------------------------------------
    BOOL TextOut(int x, int y, const CString& text);
    // Draws (or with DT_CALCRECT measures, changing the rectangle's right and bottom) the
    // text in the rectangle; answers the text's height.
    int DrawText(const CString& text, LPRECT rect, UINT format);
    CSize GetTextExtent(const CString& text) const;
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;

    HDC m_hDC = nullptr;

protected:
    // Paints on a widget or an image from now on (the painter stays the context's).
    void beginOn(QPaintDevice* device);
    // Paints with a painter someone else began.
    void borrow(QPainter* painter);
    void end();

private:
    friend struct CDCAccess;
    CDCState* m_state;
};
