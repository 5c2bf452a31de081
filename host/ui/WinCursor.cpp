#include "ui/WinCursor.h"

#include "ui/UiGdi.h"
#include "ui/UiWidget.h"

#include <QApplication>
#include <QCursor>
#include <QPixmap>

namespace
{
HCURSOR g_uiCurrentCursor = nullptr;
} // namespace

HCURSOR SetCursor(HCURSOR cursor)
{
    const HCURSOR previous = g_uiCurrentCursor;
    g_uiCurrentCursor = cursor;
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
    QCursor::setPos(x, y);
    return TRUE;
}
