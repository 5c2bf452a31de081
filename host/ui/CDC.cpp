/*
 * Draws like a window-system device context on top of a QPainter. The painter comes from beginOn,
 * which makes one on a paint device, from borrow, which takes the caller's, or from selecting a
 * bitmap into a memory context. Pens, brushes, fonts and colours are only recorded in CDCState
 * when set; the drawing calls turn them into Qt objects as they run. Without a painter, drawing
 * does nothing or fails, while selecting, saving and measuring still work. GetPixel and the block
 * copies need a context whose pixels lie in an image.
 */
#include "ui/CDC.h"

#include "ui/CBrush.h"
#include "ui/CPen.h"
#include "ui/SysColors.h"
#include "ui/UiGdi.h"
#include "ui/UiShippedFaces.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// What SaveDC keeps. The bitmap, the current position and the base font are not part of it, so
// RestoreDC leaves those as they are.
struct DcSaved
{
    CPen* pen;
    CBrush* brush;
    CFont* font;
    COLORREF textColor;
    COLORREF bkColor;
    int bkMode;
};

// The stock objects, made once.
CPen* stockPen(int index)
{
    static CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    static CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    static CPen none(PS_NULL, 0, 0);
    // Null for an index that is no pen lets SelectStockObject go on to the brushes.
    return index == WHITE_PEN ? &white : index == BLACK_PEN ? &black : index == NULL_PEN ? &none : nullptr;
}

CBrush* stockBrush(int index)
{
    static CBrush white(RGB(255, 255, 255));
    static CBrush lightGray(RGB(192, 192, 192));
    static CBrush gray(RGB(128, 128, 128));
    static CBrush black(RGB(0, 0, 0));
    static CBrush hollow(RGB(0, 0, 0));
    // The colour given above is never painted: FillRect and FrameRect return early for a null
    // brush, and qtBrush turns it into Qt::NoBrush.
    hollow.m_null = true;
    switch (index)
    {
    case WHITE_BRUSH: return &white;
    case LTGRAY_BRUSH: return &lightGray;
    case GRAY_BRUSH: return &gray;
    case BLACK_BRUSH: return &black;
    case NULL_BRUSH: return &hollow;
    default: return nullptr;
    }
}

CFont* stockFont()
{
    static CFont font;
    // Created on first use, and again if the handle has gone since. The height of -11 comes out of
    // fontOf as 11 pixels.
    if (!font.m_hObject)
        font.CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Shell Dlg");
    return &font;
}

QRect qtRect(const RECT& r)
{
    // The right and bottom of a RECT lie just outside it, so the differences are the size: 10, 10,
    // 20, 15 gives 10 by 5 pixels.
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}
} // namespace

// The state behind one context. The selected pen, brush, font and bitmap are plain pointers that
// the context never deletes, so they must live as long as they are selected.
struct CDCState
{
    QPainter* painter = nullptr;
    // True only for a painter made by beginOn; end() deletes that one and merely forgets a
    // borrowed one.
    bool ownsPainter = false;
    bool memory = false;
    CBitmap* bitmap = nullptr;
    CPen* pen = nullptr;
    CBrush* brush = nullptr;
    CFont* font = nullptr;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    CPoint position;
    std::vector<DcSaved> saved;
    // Used while no font with a handle is selected; CDCAccess::setBaseFont replaces it.
    QFont baseFont = vdui::dialogFont();

    QPen qtPen() const
    {
        // No pen selected draws as a thin black one, in line with the BLACK_PEN that SelectObject
        // reports as the old pen. A selected PS_NULL pen draws no outline.
        if (!pen || pen->m_style == PS_NULL)
            return pen ? QPen(Qt::NoPen) : QPen(QColor(0, 0, 0), 0);
        // Qt takes width 0 as a cosmetic pen, one pixel wide under any transform.
        QPen result(vdui::colorOf(pen->m_color), pen->m_width <= 1 ? 0 : pen->m_width);
        // The order follows the pen style numbers, PS_SOLID 0 to PS_DASHDOTDOT 4, because the
        // style is the index.
        static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine, Qt::DashDotDotLine};
        result.setStyle(styles[pen->m_style]);
        return result;
    }
    QBrush qtBrush() const
    {
        // White matches the WHITE_BRUSH that SelectObject reports when nothing was selected
        // before.
        if (!brush)
            return QBrush(QColor(255, 255, 255));
        return brush->m_null ? QBrush(Qt::NoBrush) : QBrush(vdui::colorOf(brush->m_color));
    }
    QFont qtFont() const
    {
        if (font && font->m_hObject)
            return vdui::fontOf(font->m_logFont);
        return baseFont;
    }
    // Applies the selected objects to the painter before it draws.
    void prepare(bool outline, bool fill) const
    {
        // Set anew for each shape, since text drawing and the owner of a borrowed painter also
        // change the painter's pen.
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(outline ? qtPen() : QPen(Qt::NoPen));
        painter->setBrush(fill ? qtBrush() : QBrush(Qt::NoBrush));
    }
};

QPainter* CDCAccess::painter(CDC& dc)
{
    // Null while the context has nothing to paint on.
    return dc.m_state->painter;
}

void CDCAccess::setBaseFont(CDC& dc, const QFont& font)
{
    dc.m_state->baseFont = font;
}

namespace vdui
{
QColor colorOf(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

COLORREF colorRefOf(const QColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}

QFont dialogFont()
{
    QFont font = shippedFont(QStringLiteral("DejaVu Sans"), false, false);
    font.setPixelSize(11);
    return font;
}

QFont fontOf(const LOGFONT& logFont)
{
    // The face named maps to a shipped one, never to a face of the machine's own.
    QFont font = shippedFont(QString::fromWCharArray(logFont.lfFaceName), logFont.lfWeight >= 600, logFont.lfItalic != 0);
    font.setPixelSize(11);
    // A negative height is the character height itself, a positive one the cell height, of which
    // four fifths are taken: -13 gives 13 pixels, 20 gives 16. At least 1 is kept, as Qt refuses a
    // pixel size of 0.
    if (logFont.lfHeight != 0)
        font.setPixelSize(std::max(1, static_cast<int>(logFont.lfHeight < 0 ? -logFont.lfHeight : logFont.lfHeight * 4 / 5)));
    font.setUnderline(logFont.lfUnderline != 0);
    font.setStrikeOut(logFont.lfStrikeOut != 0);
    return font;
}
} // namespace vdui

CDC::CDC() : m_state(new CDCState)
{
    // The handle is the object's own address, so it is non-null from the start, with or without a
    // painter.
    m_hDC = reinterpret_cast<HDC>(this);
}

CDC::~CDC()
{
    // Must come before the state goes, since the state holds the only pointer to a painter made
    // here.
    end();
    delete m_state;
}

void CDC::beginOn(QPaintDevice* device)
{
    // Drops the previous painter first; an owned one would otherwise leak and stay active on its
    // device.
    end();
    m_state->painter = new QPainter(device);
    m_state->ownsPainter = true;
    // A painter that could not start is dropped at once, so the null checks in the drawing calls
    // catch this case too.
    if (!m_state->painter->isActive())
        end();
}

void CDC::borrow(QPainter* painter)
{
    end();
    m_state->painter = painter;
    m_state->ownsPainter = false;
}

void CDC::end()
{
    // Deleting the painter also ends its painting, which frees the device for another painter.
    if (m_state->ownsPainter)
        delete m_state->painter;
    m_state->painter = nullptr;
    m_state->ownsPainter = false;
}

BOOL CDC::CreateCompatibleDC(CDC*)
{
    // The argument is not used. The context has no painter until a bitmap with an image is
    // selected, so drawing before that has no effect.
    end();
    m_state->memory = true;
    m_state->bitmap = nullptr;
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    // The painter goes before the bitmap is forgotten. Pen, brush, font and colours stay selected.
    end();
    m_state->bitmap = nullptr;
    m_state->memory = false;
    return TRUE;
}

CPen* CDC::SelectObject(CPen* pen)
{
    // The old pen is never null: the first selection answers the stock black pen, so the usual
    // select, draw, select back works. Brushes and fonts do the same with their own stock objects.
    CPen* old = m_state->pen ? m_state->pen : stockPen(BLACK_PEN);
    m_state->pen = pen;
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    CBrush* old = m_state->brush ? m_state->brush : stockBrush(WHITE_BRUSH);
    m_state->brush = brush;
    return old;
}

CFont* CDC::SelectObject(CFont* font)
{
    CFont* old = m_state->font ? m_state->font : stockFont();
    m_state->font = font;
    return old;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap)
{
    // Other contexts paint on a device given by beginOn or borrow, so they refuse a bitmap.
    if (!m_state->memory)
        return nullptr;
    CBitmap* old = m_state->bitmap;
    // The painter on the old bitmap's image must end before the new one starts. Selecting null
    // stops here and leaves the context without a painter. The first selection answers null, as no
    // stock bitmap stands in.
    end();
    m_state->bitmap = bitmap;
    if (bitmap && bitmap->data() && !bitmap->data()->image.isNull())
        beginOn(&bitmap->data()->image);
    return old;
}

CGdiObject* CDC::SelectStockObject(int index)
{
    // Each lookup answers null for an index that is not its own, so the kinds can be tried in
    // turn.
    if (CPen* pen = stockPen(index))
        return SelectObject(pen);
    if (CBrush* brush = stockBrush(index))
        return SelectObject(brush);
    if (index == DEFAULT_GUI_FONT)
        return SelectObject(stockFont());
    return nullptr;
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    const COLORREF old = m_state->textColor;
    m_state->textColor = color;
    return old;
}

COLORREF CDC::GetTextColor() const { return m_state->textColor; }

COLORREF CDC::SetBkColor(COLORREF color)
{
    const COLORREF old = m_state->bkColor;
    m_state->bkColor = color;
    return old;
}

COLORREF CDC::GetBkColor() const { return m_state->bkColor; }

int CDC::SetBkMode(int mode)
{
    const int old = m_state->bkMode;
    // An unknown mode changes nothing, but the current mode is still answered.
    if (mode == TRANSPARENT || mode == OPAQUE)
        m_state->bkMode = mode;
    return old;
}

int CDC::GetBkMode() const { return m_state->bkMode; }

int CDC::SaveDC()
{
    m_state->saved.push_back({m_state->pen, m_state->brush, m_state->font, m_state->textColor, m_state->bkColor,
                              m_state->bkMode});
    // The depth after the push, 1 for the first save, is the number RestoreDC takes.
    return static_cast<int>(m_state->saved.size());
}

BOOL CDC::RestoreDC(int saved)
{
    // A positive number restores that save; -1 the last one.
    const int count = static_cast<int>(m_state->saved.size());
    // With three saves, -1 gives index 2, the latest, and 1 gives index 0, the oldest. 0 gives -1
    // and fails.
    const int index = saved < 0 ? count + saved : saved - 1;
    if (index < 0 || index >= count)
        return FALSE;
    // Copied, because the resize below destroys this entry along with the later ones. Restoring
    // save 1 of three therefore leaves no saves.
    const DcSaved s = m_state->saved[static_cast<size_t>(index)];
    m_state->saved.resize(static_cast<size_t>(index));
    m_state->pen = s.pen;
    m_state->brush = s.brush;
    m_state->font = s.font;
    m_state->textColor = s.textColor;
    m_state->bkColor = s.bkColor;
    m_state->bkMode = s.bkMode;
    return TRUE;
}

void CDC::FillRect(LPCRECT rect, CBrush* brush)
{
    if (!rect || !brush || brush->m_null || !m_state->painter)
        return;
    m_state->painter->fillRect(qtRect(*rect), vdui::colorOf(brush->m_color));
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    if (!rect || !m_state->painter)
        return;
    // Takes the colour directly, so the selected brush plays no part.
    m_state->painter->fillRect(qtRect(*rect), vdui::colorOf(color));
    m_state->bkColor = color; // as the window system does
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    const RECT r{x, y, x + cx, y + cy};
    FillSolidRect(&r, color);
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    // Empty and inverted rectangles are refused, not normalised.
    if (!m_state->painter || x2 <= x1 || y2 <= y1)
        return FALSE;
    QPainter& p = *m_state->painter;
    // The outline runs along the inside of the rectangle; the brush fills what it encloses.
    const QRect area(x1, y1, x2 - x1, y2 - y1);
    const QBrush brush = m_state->qtBrush();
    // Filled apart from the outline, so that with a null pen the fill still reaches the last row
    // and column.
    if (brush.style() != Qt::NoBrush)
        p.fillRect(area, brush);
    const QPen pen = m_state->qtPen();
    if (pen.style() != Qt::NoPen)
    {
        m_state->prepare(true, false);
        // Qt's outline reaches one pixel past the width it is given. For 10 to 20 a width of 9
        // makes it cover pixels 10 to 19.
        p.drawRect(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    }
    return TRUE;
}

BOOL CDC::Rectangle(LPCRECT rect)
{
    return rect ? Rectangle(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    if (!m_state->painter || x2 <= x1 || y2 <= y1)
        return FALSE;
    m_state->prepare(true, true);
    // One less in each direction, for the same reason as in Rectangle.
    m_state->painter->drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    return TRUE;
}

BOOL CDC::Ellipse(LPCRECT rect)
{
    return rect ? Ellipse(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

CPoint CDC::MoveTo(int x, int y)
{
    const CPoint old = m_state->position;
    // Only recorded; LineTo starts from here.
    m_state->position = CPoint(x, y);
    return old;
}

BOOL CDC::LineTo(int x, int y)
{
    const CPoint from = m_state->position;
    // The position moves even when nothing can be drawn, so a chain of LineTo calls stays in step.
    m_state->position = CPoint(x, y);
    if (!m_state->painter)
        return FALSE;
    m_state->prepare(true, false);
    // The end point itself is not drawn.
    const int dx = x - from.x;
    const int dy = y - from.y;
    // A line of no length draws nothing, and returning here keeps the division by steps below from
    // dividing by zero.
    if (dx == 0 && dy == 0)
        return TRUE;
    // The longer side counts the pixels of the line. From 0, 0 to 10, 5 there are 10 steps; the
    // last point drawn is 9, 4.5, rounded to 9, 5.
    const int steps = std::max(std::abs(dx), std::abs(dy));
    const QPointF last(from.x + dx * double(steps - 1) / steps, from.y + dy * double(steps - 1) / steps);
    m_state->painter->drawLine(QPointF(from.x, from.y), QPointF(std::round(last.x()), std::round(last.y())));
    return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count)
{
    if (!points || count < 2 || !m_state->painter)
        return FALSE;
    // Outline only. The current position is neither used nor moved.
    m_state->prepare(true, false);
    std::vector<QPoint> q;
    q.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        q.emplace_back(points[i].x, points[i].y);
    m_state->painter->drawPolyline(q.data(), count);
    return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count)
{
    if (!points || count < 2 || !m_state->painter)
        return FALSE;
    m_state->prepare(true, true);
    std::vector<QPoint> q;
    q.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        q.emplace_back(points[i].x, points[i].y);
    // Qt closes the figure from the last point to the first and fills it by the odd-even rule, so
    // areas overlapped twice stay empty.
    m_state->painter->drawPolygon(q.data(), count);
    return TRUE;
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    if (!rect || !m_state->painter)
        return;
    const int x = rect->left, y = rect->top, cx = rect->right - rect->left, cy = rect->bottom - rect->top;
    // The top and left lines stop one pixel short, leaving the top right and bottom left corners
    // to the second colour. In a 10 by 10 square the top line covers columns 0 to 8 and the right
    // line fills column 9. Since FillSolidRect draws them, the background colour ends as
    // bottomRight.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

void CDC::FrameRect(LPCRECT rect, CBrush* brush)
{
    if (!rect || !brush || brush->m_null)
        return;
    // Both colours the same make a plain frame, one pixel wide inside the rectangle.
    Draw3dRect(rect, brush->m_color, brush->m_color);
}

void CDC::DrawFocusRect(LPCRECT rect)
{
    if (!rect || !m_state->painter)
        return;
    QPainter& p = *m_state->painter;
    // Saved so that the XOR mode does not stay on the painter and spoil later drawing.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // XOR with white inverts the pixels under the dots, so drawing the same rectangle a second
    // time removes it.
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.setPen(QPen(QColor(255, 255, 255), 0, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(rect->left, rect->top, rect->right - rect->left - 1, rect->bottom - rect->top - 1));
    p.restore();
}

void CDC::InvertRect(LPCRECT rect)
{
    if (!rect || !m_state->painter || rect->right <= rect->left || rect->bottom <= rect->top)
        return;
    QPainter& p = *m_state->painter;
    p.save();
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    // XOR with white turns each channel into its complement, 0x20 into 0xDF, and a second call
    // brings the old pixels back.
    p.fillRect(qtRect(*rect), QColor(255, 255, 255));
    p.restore();
}

BOOL CDC::DrawEdge(LPRECT rect, UINT edge, UINT flags)
{
    if (!rect || !m_state->painter)
        return FALSE;
    const COLORREF light = GetSysColor(COLOR_3DLIGHT), highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);
    // Outer then inner line; each raised line is light at top-left, dark at bottom-right.
    struct Line
    {
        UINT raised, sunken;
        COLORREF raisedTl, raisedBr, sunkenTl, sunkenBr;
    };
    const Line lines[2] = {{BDR_RAISEDOUTER, BDR_SUNKENOUTER, light, dark, shadow, highlight},
                           {BDR_RAISEDINNER, BDR_SUNKENINNER, highlight, shadow, dark, light}};
    for (const Line& line : lines)
    {
        COLORREF tl, br;
        // When both bits of a line are set, raised wins. A line with neither is skipped and takes
        // no room.
        if (edge & line.raised)
            tl = line.raisedTl, br = line.raisedBr;
        else if (edge & line.sunken)
            tl = line.sunkenTl, br = line.sunkenBr;
        else
            continue;
        // Measured again for each line, because the outer one has already shrunk the rectangle.
        const int w = rect->right - rect->left, h = rect->bottom - rect->top;
        if (w <= 0 || h <= 0)
            break;
        // The bottom and right sides are drawn after the top and left, so they win the corners
        // they share.
        if (flags & BF_TOP)
            FillSolidRect(rect->left, rect->top, w, 1, tl);
        if (flags & BF_LEFT)
            FillSolidRect(rect->left, rect->top, 1, h, tl);
        if (flags & BF_BOTTOM)
            FillSolidRect(rect->left, rect->bottom - 1, w, 1, br);
        if (flags & BF_RIGHT)
            FillSolidRect(rect->right - 1, rect->top, 1, h, br);
        // Only the drawn sides move in, which puts the inner line within the outer. A 20 by 20
        // rectangle with both lines on all four sides ends as 2, 2, 18, 18, and the caller gets
        // that back.
        if (flags & BF_LEFT)
            ++rect->left;
        if (flags & BF_TOP)
            ++rect->top;
        if (flags & BF_RIGHT)
            --rect->right;
        if (flags & BF_BOTTOM)
            --rect->bottom;
    }
    return TRUE;
}

BOOL CDC::DrawFrameControl(LPRECT rect, UINT type, UINT state)
{
    if (!rect || !m_state->painter || type != DFC_BUTTON)
        return FALSE;
    // The low byte tells the kind of button; the bits above it, such as DFCS_CHECKED and
    // DFCS_INACTIVE, tell its state.
    if ((state & 0xFF) == DFCS_BUTTONPUSH)
    {
        // A raised push button filling the rectangle: face, light top-left, dark bottom-right.
        FillSolidRect(rect, GetSysColor(COLOR_BTNFACE));
        Draw3dRect(rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        const RECT inner{rect->left + 1, rect->top + 1, rect->right - 1, rect->bottom - 1};
        if (inner.right > inner.left && inner.bottom > inner.top)
            Draw3dRect(&inner, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
        return TRUE;
    }
    if ((state & 0xFF) != DFCS_BUTTONCHECK)
        return FALSE;
    // A 13-pixel box centred in the rectangle (smaller when the rectangle is).
    const int size = std::max(0, std::min({13, rect->right - rect->left, rect->bottom - rect->top}));
    // The two frames take two pixels on each side, so a smaller box has no room for them. It
    // counts as drawn all the same.
    if (size < 4)
        return TRUE;
    // Centred with whole pixels: in a 20 by 20 rectangle the box starts 3 pixels in and leaves 4
    // on the far side.
    const int x = rect->left + (rect->right - rect->left - size) / 2;
    const int y = rect->top + (rect->bottom - rect->top - size) / 2;
    const RECT outer{x, y, x + size, y + size};
    Draw3dRect(&outer, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    const RECT inner{x + 1, y + 1, x + size - 1, y + size - 1};
    Draw3dRect(&inner, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    const COLORREF face = (state & DFCS_INACTIVE) ? GetSysColor(COLOR_BTNFACE) : RGB(255, 255, 255);
    FillSolidRect(x + 2, y + 2, size - 4, size - 4, face);
    if (state & DFCS_CHECKED)
    {
        // The tick: a short stroke down to the lower third, then a long one up to the right.
        const COLORREF tick = (state & DFCS_INACTIVE) ? GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0);
        // For a 13-pixel box at 0, 0: left 3, bottom 9, right 9, and the knee at column 5. Each
        // column of the tick is 3 pixels tall. The short stroke starts at rows 6, 7 and 8 in
        // columns 3 to 5, the long one climbs from row 7 in column 6 to row 4 in column 9.
        const int left = x + 3, bottom = y + size - 4, right = x + size - 4;
        const int knee = left + (size - 7) / 3;
        for (int dx = 0; left + dx <= knee; ++dx)
            FillSolidRect(left + dx, bottom - (knee - left) + dx - 1, 1, 3, tick);
        for (int dx = 1; knee + dx <= right; ++dx)
            FillSolidRect(knee + dx, bottom - dx - 1, 1, 3, tick);
    }
    return TRUE;
}

int CDC::GetClipBox(LPRECT rect) const
{
    if (!rect)
        return 0;
    *rect = RECT{0, 0, 0, 0};
    QPainter* painter = m_state->painter;
    if (!painter || !painter->device())
        return 0;
    // Starts from the whole device and narrows to the painter's clip if it has one. The corners
    // are then built from left plus width, since QRect::right() is one less than a RECT's right.
    QRect box(0, 0, painter->device()->width(), painter->device()->height());
    if (painter->hasClipping())
        box = box.intersected(painter->clipBoundingRect().toAlignedRect());
    *rect = RECT{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
    return box.isEmpty() ? 1 : 2; // NULLREGION, SIMPLEREGION
}

int CDC::GetDeviceCaps(int index) const
{
    // Fixed answers whatever the device, so sizes worked out from them assume 96 dots per inch. An
    // index not listed gives 0.
    switch (index)
    {
    case BITSPIXEL: return 32;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    default: return 0;
    }
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    if (!m_state->painter)
        return 0xFFFFFFFF;
    // A one-pixel fill leaves the painter's pen and brush alone.
    m_state->painter->fillRect(QRect(x, y, 1, 1), vdui::colorOf(color));
    return color;
}

namespace
{
// The pixels a context paints on, when it can read them: a memory context's bitmap, or the
// image a context paints on (an owner-drawn control paints through one); null otherwise.
const QImage* readableImageOf(CDCState& state)
{
    if (state.bitmap && state.bitmap->data() && !state.bitmap->data()->image.isNull())
        return &state.bitmap->data()->image;
    // The device type is checked first because the cast below holds only for a QImage; a context
    // painting on a widget has no pixels to read.
    if (state.painter && state.painter->isActive() && state.painter->device() &&
        state.painter->device()->devType() == QInternal::Image)
        return static_cast<const QImage*>(state.painter->device());
    return nullptr;
}
} // namespace

COLORREF CDC::GetPixel(int x, int y) const
{
    // Only a context over pixels (a memory context, or one painting on an image) can read.
    const QImage* image = readableImageOf(*m_state);
    // Outside the image, or without one, the answer is the invalid colour, not black.
    if (!image || x < 0 || y < 0 || x >= image->width() || y >= image->height())
        return 0xFFFFFFFF;
    return vdui::colorRefOf(QColor(image->pixel(x, y)));
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop)
{
    // Equal source and target sizes mean no scaling, and all checks are left to StretchBlt.
    return StretchBlt(x, y, width, height, source, xSource, ySource, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int sourceWidth,
                     int sourceHeight, DWORD rop)
{
    // Plain copying is the only raster operation supported; others fail before anything is drawn.
    if (!m_state->painter || !source || rop != SRCCOPY)
        return FALSE;
    const QImage* image = readableImageOf(*source->m_state);
    if (!image)
        return FALSE;
    // The source painter may still hold the image; what it drew is in the image already. A
    // copy is drawn, since source and target may paint on the same image.
    const QImage block = image->copy(QRect(xSource, ySource, sourceWidth, sourceHeight));
    // Qt scales the block when the target size differs from the source size.
    m_state->painter->drawImage(QRect(x, y, width, height), block);
    return TRUE;
}

namespace
{
int qtTextFlags(UINT format)
{
    int flags = 0;
    // Centre wins when both DT_CENTER and DT_RIGHT are given.
    flags |= (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    if (format & DT_SINGLELINE)
    {
        flags |= Qt::TextSingleLine;
        // Vertical placing counts only for a single line; text of several lines starts at the top
        // whatever the format says.
        flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : (format & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    }
    else
    {
        flags |= Qt::AlignTop;
        if (format & DT_WORDBREAK)
            flags |= Qt::TextWordWrap;
    }
    if (format & DT_EXPANDTABS)
        flags |= Qt::TextExpandTabs;
    // Makes Qt take '&' as a prefix that underlines the next character and is not shown itself;
    // "&&" shows one '&'.
    if (!(format & DT_NOPREFIX))
        flags |= Qt::TextShowMnemonic;
    return flags;
}
} // namespace

BOOL CDC::TextOut(int x, int y, const CString& text)
{
    if (!m_state->painter)
        return FALSE;
    QPainter& p = *m_state->painter;
    const QFont font = m_state->qtFont();
    const QFontMetrics metrics(font);
    const QString q = QString::fromWCharArray(text.GetString(), text.GetLength());
    // Measured with the font about to be drawn, so an opaque background covers exactly the advance
    // width and one line height.
    const QRect box(x, y, metrics.horizontalAdvance(q), metrics.height());
    if (m_state->bkMode == OPAQUE)
        p.fillRect(box, vdui::colorOf(m_state->bkColor));
    p.setFont(font);
    p.setPen(vdui::colorOf(m_state->textColor));
    // Qt places text by its baseline, while x, y is the top left corner, so the ascent is added.
    p.drawText(QPoint(x, y + metrics.ascent()), q);
    return TRUE;
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format)
{
    if (!rect)
        return 0;
    const QFont font = m_state->qtFont();
    const QFontMetrics metrics(font);
    QString q = QString::fromWCharArray(text.GetString(), text.GetLength());
    // Keeps the carriage return from reaching Qt as a character of its own.
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const int flags = qtTextFlags(format);
    QRect box = qtRect(*rect);
    // Comes before the painter check, so text can be measured on a context that cannot draw.
    // Nothing is painted on this path.
    if (format & DT_CALCRECT)
    {
        // The rectangle grows or shrinks to the text: its width for one line, its height for
        // lines broken at the rectangle's width.
        const bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
        if (format & DT_SINGLELINE)
        {
            // One line measures as GetTextExtent does (a prefix '&' takes no room).
            QString shown = q;
            // A doubled '&' is parked as \x01 while the single ones are removed, then put back as
            // one: "A&&B &C" measures as "A&B C".
            if (!(format & DT_NOPREFIX))
                shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
            rect->right = rect->left + metrics.horizontalAdvance(shown);
            rect->bottom = rect->top + metrics.height();
            return metrics.height();
        }
        // The box is practically endless downwards, and sideways too unless words wrap, so only
        // the text sets the size. The alignments are masked off so that it is laid out from the
        // top left.
        const QRect needed = metrics.boundingRect(QRect(box.left(), box.top(), wrap ? std::max(box.width(), 1) : 0x7FFFFFF, 0x7FFFFFF),
                                                  flags & ~(Qt::AlignHCenter | Qt::AlignRight | Qt::AlignVCenter | Qt::AlignBottom), q);
        rect->right = rect->left + (wrap ? std::max(needed.width(), 0) : needed.width());
        rect->bottom = rect->top + needed.height();
        return needed.height();
    }
    if (!m_state->painter)
        return 0;
    QPainter& p = *m_state->painter;
    // Shortened to the rectangle's width before drawing, so the background below is measured on
    // the shortened text.
    if ((format & DT_END_ELLIPSIS) && (format & DT_SINGLELINE))
        q = metrics.elidedText(q, Qt::ElideRight, box.width(), (format & DT_NOPREFIX) ? 0 : Qt::TextShowMnemonic);
    // The clip, font and pen set below last only until the restore.
    p.save();
    if (!(format & DT_NOCLIP))
        p.setClipRect(box);
    QRect drawn;
    if (m_state->bkMode == OPAQUE)
    {
        // The background covers just the text's bounds, not the whole rectangle, and stays inside
        // the rectangle even with DT_NOCLIP.
        const QRect bounds = metrics.boundingRect(box, flags, q);
        p.fillRect(bounds.intersected(box), vdui::colorOf(m_state->bkColor));
    }
    p.setFont(font);
    p.setPen(vdui::colorOf(m_state->textColor));
    p.drawText(box, flags, q, &drawn);
    p.restore();
    // Qt reports the bounds of the laid-out text, so the answer is the text's height, not the
    // rectangle's.
    return drawn.height();
}

CSize CDC::GetTextExtent(const CString& text) const
{
    const QFontMetrics metrics(m_state->qtFont());
    const QString q = QString::fromWCharArray(text.GetString(), text.GetLength());
    // No prefix handling here: a '&' counts as a character, unlike in DrawText. Empty text still
    // has the height of one line.
    return CSize(metrics.horizontalAdvance(q), metrics.height());
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const
{
    if (!tm)
        return FALSE;
    const QFontMetrics metrics(m_state->qtFont());
    // In Qt the height is ascent plus descent; the space between lines is reported apart, as
    // external leading.
    tm->tmHeight = metrics.height();
    tm->tmAscent = metrics.ascent();
    tm->tmDescent = metrics.descent();
    tm->tmInternalLeading = 0;
    tm->tmExternalLeading = metrics.leading();
    tm->tmAveCharWidth = metrics.averageCharWidth();
    tm->tmMaxCharWidth = metrics.maxWidth();
    return TRUE;
}
