#pragma once
// Which widgets are painting now (inside their paint event), for the paint contexts; for the
// .cpp files of ui/ only.

class QWidget;

namespace vdui
{
bool isPainting(const QWidget* widget);

// Marks a widget as painting for its lifetime; scopes nest.
class PaintScope
{
public:
    explicit PaintScope(const QWidget* widget);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
};
} // namespace vdui
