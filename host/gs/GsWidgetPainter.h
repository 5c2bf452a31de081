#pragma once
// Paints a device's picture on the widget it is bound to whenever the widget paints itself
// (an event filter on the widget's paint events, so the widget's own painting comes after).

#include <QObject>
#include <QPointer>
#include <QWidget>

class QImage;

namespace vdhost
{
class GsWidgetPainter : public QObject
{
public:
    GsWidgetPainter(QWidget* widget, const QImage& picture);
    ~GsWidgetPainter() override;

    QWidget* widget() const { return m_widget.data(); }
    // True while the widget is painting itself: painting on it is allowed now.
    bool widgetIsPainting() const;
    // Paints the picture on the widget; only while it paints itself.
    void paintPicture();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_widget;
    const QImage& m_picture;
};
} // namespace vdhost
