#include "ui/UiPaint.h"

#include <vector>

namespace
{
thread_local std::vector<const QWidget*> g_uiPaintingWidgets;
} // namespace

namespace vdui
{
bool isPainting(const QWidget* widget)
{
    for (const QWidget* w : g_uiPaintingWidgets)
        if (w == widget)
            return true;
    return false;
}

PaintScope::PaintScope(const QWidget* widget)
{
    g_uiPaintingWidgets.push_back(widget);
}

PaintScope::~PaintScope()
{
    g_uiPaintingWidgets.pop_back();
}
} // namespace vdui
