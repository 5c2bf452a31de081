/*
 * Draws the picture from an event filter, ahead of the widget's own paint handling. The picture is
 * held by reference and must outlive this object, while the widget may be destroyed first.
 */
#include "gs/GsWidgetPainter.h"

#include <QEvent>
#include <QImage>
#include <QPainter>

namespace vdhost
{
GsWidgetPainter::GsWidgetPainter(QWidget* widget, const QImage& picture) : m_widget(widget), m_picture(picture)
{
    if (widget != nullptr)
        widget->installEventFilter(this);
}

GsWidgetPainter::~GsWidgetPainter()
{
    if (m_widget != nullptr)
        m_widget->removeEventFilter(this);
}

bool GsWidgetPainter::widgetIsPainting() const
{
    return m_widget != nullptr && m_widget->testAttribute(Qt::WA_WState_InPaintEvent);
}

void GsWidgetPainter::paintPicture()
{
    if (!widgetIsPainting() || m_picture.isNull())
        return;
    QPainter painter(m_widget.data());
    painter.drawImage(0, 0, m_picture);
}

bool GsWidgetPainter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget.data() && event->type() == QEvent::Paint)
        paintPicture();
    // False passes the event on; true would stop the widget from painting itself.
    return false;
}
} // namespace vdhost
