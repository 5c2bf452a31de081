#pragma once
// Which widgets are painting now (inside their paint event), for the paint contexts; for the
// .cpp files of ui/ only.

class QPainter;
class QWidget;

namespace vdui
{
bool isPainting(const QWidget* widget);
// The painter a widget paints through now when it paints into a buffer of its own (an
// owner-drawn button), so that client contexts made meanwhile draw into that buffer; null
// when the widget paints on itself or does not paint.
QPainter* paintTarget(const QWidget* widget);

// Marks a widget as painting for its lifetime; scopes nest.
class PaintScope
{
public:
    explicit PaintScope(const QWidget* widget, QPainter* target = nullptr);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
};
} // namespace vdui
