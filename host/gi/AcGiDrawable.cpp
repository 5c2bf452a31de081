/*
 * Reports the end of each drawable still holding a graphics node to one process-wide handler,
 * atomic so that it can be swapped while drawables end.
 */
#include "gi/AcGiDrawable.h"

#include <atomic>

namespace
{
std::atomic<vdhost::GiDrawableEndHandler> g_endHandler{nullptr};
} // namespace

AcGiDrawable::~AcGiDrawable()
{
    if (m_gsNode == nullptr)
        return;
    if (const vdhost::GiDrawableEndHandler handler = g_endHandler.load())
        handler(this);
}

namespace vdhost
{
GiDrawableEndHandler setGiDrawableEndHandler(GiDrawableEndHandler handler)
{
    return g_endHandler.exchange(handler);
}
} // namespace vdhost
