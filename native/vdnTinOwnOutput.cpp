#include "vdnTinOwnOutput.h"

#include <cstring>
#include <mutex>
#include <utility>

namespace vdn
{
namespace
{
struct TinOwnOutputSlot
{
    std::mutex lock;
    TinOwnOutput record;
};

// Destroyed with the library: a module that unloads it leaves no remembered TIN behind.
TinOwnOutputSlot& tinOwnOutputSlot()
{
    static TinOwnOutputSlot slot;
    return slot;
}
} // namespace

void TinOwnOutput::keep(TinOwnOutput&& record)
{
    TinOwnOutput old;
    {
        TinOwnOutputSlot& slot = tinOwnOutputSlot();
        const std::lock_guard<std::mutex> guard(slot.lock);
        old = std::exchange(slot.record, std::move(record));
    }
    // `old` is released here, outside the lock.
}

TinOwnOutput TinOwnOutput::take()
{
    TinOwnOutputSlot& slot = tinOwnOutputSlot();
    const std::lock_guard<std::mutex> guard(slot.lock);
    return std::exchange(slot.record, TinOwnOutput());
}

bool TinOwnOutput::matches(const int* cornerList, const int* neighbourList, int count, const double* points,
                           std::size_t stride, int x, int y, int pointCount) const
{
    if (empty() || count != triangleCount() || pointCount < 0 ||
        static_cast<std::size_t>(pointCount) < xy.size() / 2)
        return false;
    const std::size_t entries = corners.size();
    if (std::memcmp(cornerList, corners.data(), entries * sizeof(int)) != 0)
        return false;
    // A neighbour is the triangle of the half-edge across, 0 on the hull.
    bool same = true;
    for (std::size_t i = 0; i < entries; ++i)
    {
        const int g = twins[i];
        same &= neighbourList[i] == (g < 0 ? 0 : g / 3 + 1);
    }
    if (!same)
        return false;
    // The coordinates by their bits: -0.0 and 0.0 differ, as a NaN never equals itself.
    const std::size_t kept = xy.size() / 2;
    for (std::size_t i = 0; i < kept; ++i)
    {
        const double* r = points + i * stride;
        same &= std::memcmp(&r[x], &xy[2 * i], sizeof(double)) == 0 &&
                std::memcmp(&r[y], &xy[2 * i + 1], sizeof(double)) == 0;
    }
    return same;
}
} // namespace vdn
