/*
 * Paints window frames by sending WM_NCPAINT to the window and offering it a painter. Before each
 * send, a UiFrameTarget on the stack is linked at the head of a per-thread list; framePainter
 * searches that list by widget, and the entry is unlinked once SendMessage returns.
 * paintChildFrames does this for child windows inside their parent's paint event, windowPicture
 * for one window drawn into an image.
 */
#include "ui/UiWindowPicture.h"

#include "ui/CWnd.h"
#include "ui/UiWidget.h"

#include <QPainter>
#include <QPixmap>
#include <QRegion>

#include <algorithm>
#include <memory>

namespace
{
// The window whose frame is being painted, innermost first.
struct UiFrameTarget
{
    const QWidget* widget;
    QPainter* painter;
    UiFrameTarget* previous;
};
thread_local UiFrameTarget* g_uiFrameTarget = nullptr;
} // namespace

namespace vdui
{
QPainter* framePainter(const QWidget* widget)
{
    for (UiFrameTarget* target = g_uiFrameTarget; target; target = target->previous)
        if (target->widget == widget)
            return target->painter;
    return nullptr;
}

void paintChildFrames(QWidget* parent)
{
    std::unique_ptr<QPainter> painter;
    for (QObject* object : parent->children())
    {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget || widget->isWindow() || !widget->isVisible())
            continue;
        CWnd* child = vdui::windowOf(widget);
        if (!child)
            continue;
        // A child whose insets are all zero has no frame to paint, so it is skipped before a
        // painter is created.
        const RECT frame = child->GetFrameInsets();
        if (frame.left == 0 && frame.top == 0 && frame.right == 0 && frame.bottom == 0)
            continue;
        if (!painter)
            painter = std::make_unique<QPainter>(parent);
        painter->save();
        // The origin moves to the frame's outer corner. A 100x20 child at (10,10) with insets of 2
        // gives origin (8,8), a whole of 104x24 and a client hole at (2,2).
        painter->translate(widget->x() - frame.left, widget->y() - frame.top);
        // The frame only: the client area is the child's to paint.
        const QRect whole(0, 0, widget->width() + frame.left + frame.right, widget->height() + frame.top + frame.bottom);
        painter->setClipRegion(QRegion(whole).subtracted(QRegion(frame.left, frame.top, widget->width(), widget->height())));
        UiFrameTarget target{widget, painter.get(), g_uiFrameTarget};
        g_uiFrameTarget = &target;
        child->SendMessage(WM_NCPAINT, 1, 0);
        g_uiFrameTarget = target.previous;
        painter->restore();
    }
}
} // namespace vdui

namespace vdhost
{
QImage windowPicture(CWnd* wnd)
{
    QWidget* widget = wnd ? wnd->widget() : nullptr;
    if (!widget)
        return QImage();
    RECT window{};
    wnd->GetWindowRect(&window);
    // Clamped to 1x1, since a QImage of zero size is null and could not be painted on.
    QImage image(std::max<int>(window.right - window.left, 1), std::max<int>(window.bottom - window.top, 1),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->ensurePolished();
    const RECT frame = wnd->GetFrameInsets();
    QPainter painter(&image);
    UiFrameTarget target{widget, &painter, g_uiFrameTarget};
    g_uiFrameTarget = &target;
    wnd->SendMessage(WM_NCPAINT, 1, 0);
    g_uiFrameTarget = target.previous;
    // The client picture goes on after the frame, offset by the left and top insets.
    if (widget->width() > 0 && widget->height() > 0)
        painter.drawPixmap(frame.left, frame.top, widget->grab());
    painter.end();
    return image;
}
} // namespace vdhost
