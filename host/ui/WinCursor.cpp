/*
 * Maps the Win32 cursor calls onto Qt's application-wide override cursor and the QCursor position.
 * The last handle set and the confining rectangle are kept in globals, from which GetCursor and
 * GetClipCursor answer. SetCursorPos does the clamping to that rectangle, and ClipCursor calls it
 * to pull in a cursor found outside.
 */
#include "ui/WinCursor.h"

#include "ui/UiGdi.h"
#include "ui/UiWidget.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>
#include <QScreen>

#include <algorithm>

namespace
{
HCURSOR g_uiCurrentCursor = nullptr;
bool g_uiCursorClipped = false;
RECT g_uiCursorClip{};
} // namespace

HCURSOR SetCursor(HCURSOR cursor)
{
    const HCURSOR previous = g_uiCurrentCursor;
    g_uiCurrentCursor = cursor;
    // The handle is remembered even without an application, so GetCursor answers it although
    // nothing is shown.
    if (!QApplication::instance())
        return previous;
    // The shape is the application's while one is set: the window system's cursor is one
    // for the whole screen.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (vdui::systemCursorShape(cursor, shape))
    {
        QApplication::setOverrideCursor(QCursor(shape));
        return previous;
    }
    // Not a system shape: the cursor's picture is used with its hot spot in the middle, (16, 16)
    // for 32 x 32. Without a picture no override is left.
    const QImage image = vdui::imageOfCursor(cursor);
    if (!image.isNull())
        QApplication::setOverrideCursor(QCursor(QPixmap::fromImage(image), image.width() / 2, image.height() / 2));
    return previous;
}

HCURSOR GetCursor()
{
    return g_uiCurrentCursor;
}

BOOL GetCursorPos(POINT* point)
{
    if (!point)
        return FALSE;
    const QPoint p = QCursor::pos();
    *point = POINT{p.x(), p.y()};
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    vdui::ensureApplication();
    if (g_uiCursorClipped)
    {
        // The right edge lies outside, hence the - 1: a clip from 0 to 100 lets x reach 99.
        // std::clamp needs low <= high, which ClipCursor ensures by refusing empty rectangles.
        x = std::clamp(x, static_cast<int>(g_uiCursorClip.left), static_cast<int>(g_uiCursorClip.right) - 1);
        y = std::clamp(y, static_cast<int>(g_uiCursorClip.top), static_cast<int>(g_uiCursorClip.bottom) - 1);
    }
    QCursor::setPos(x, y);
    return TRUE;
}

BOOL ClipCursor(const RECT* rect)
{
    if (!rect)
    {
        g_uiCursorClipped = false;
        return TRUE;
    }
    if (!QApplication::instance() || rect->right <= rect->left || rect->bottom <= rect->top)
        return FALSE;
    g_uiCursorClip = *rect;
    g_uiCursorClipped = true;
    // The cursor moves inside at once.
    const QPoint p = QCursor::pos();
    // The rectangle must be stored by now, since it is the clamping in SetCursorPos that moves the
    // cursor inside.
    if (p.x() < rect->left || p.x() >= rect->right || p.y() < rect->top || p.y() >= rect->bottom)
        SetCursorPos(p.x(), p.y());
    return TRUE;
}

BOOL GetClipCursor(RECT* rect)
{
    if (!rect)
        return FALSE;
    if (g_uiCursorClipped)
    {
        *rect = g_uiCursorClip;
        return TRUE;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The right edge below is left + width because QRect::right() is one less; without a screen
    // all four edges are 0.
    const QRect whole = screen ? screen->geometry() : QRect();
    *rect = RECT{whole.left(), whole.top(), whole.left() + whole.width(), whole.top() + whole.height()};
    return TRUE;
}

UINT GetDoubleClickTime()
{
    vdui::ensureApplication();
    return static_cast<UINT>(QApplication::doubleClickInterval());
}
