/*
 * Keeps a per-thread stack of the widgets being painted: each PaintScope pushes an entry and its
 * destructor pops the newest, so scopes must end in reverse order of creation.
 */
#include "ui/UiPaint.h"

#include <vector>

namespace
{
struct UiPaintingWidget
{
    const QWidget* widget;
    QPainter* target;
};
thread_local std::vector<UiPaintingWidget> g_uiPaintingWidgets;
} // namespace

namespace vdui
{
bool isPainting(const QWidget* widget)
{
    for (const UiPaintingWidget& painting : g_uiPaintingWidgets)
        if (painting.widget == widget)
            return true;
    return false;
}

QPainter* paintTarget(const QWidget* widget)
{
    // Searches from the newest entry, so a nested scope's painter hides an outer one of the same
    // widget.
    for (auto it = g_uiPaintingWidgets.rbegin(); it != g_uiPaintingWidgets.rend(); ++it)
        if (it->widget == widget)
            return it->target;
    return nullptr;
}

PaintScope::PaintScope(const QWidget* widget, QPainter* target)
{
    g_uiPaintingWidgets.push_back({widget, target});
}

PaintScope::~PaintScope()
{
    g_uiPaintingWidgets.pop_back();
}
} // namespace vdui
