#include "vdnTinOwnOutput.h"

#include "vdnTinParallel.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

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
    // Compared in chunks on several threads: the corners, the neighbours (the triangle of the
    // half-edge across, 0 on the hull) and the coordinates by their bits (-0.0 and 0.0 differ,
    // as a NaN never equals itself).
    const std::size_t entries = corners.size();
    const std::size_t kept = xy.size() / 2;
    constexpr std::size_t grain = std::size_t(1) << 15;
    std::vector<std::uint8_t> differs(tinChunks(entries, 3 * grain) + tinChunks(kept, grain), 0);
    tinParallel(entries, 3 * grain,
                [&](std::size_t c, std::size_t from, std::size_t to)
                {
                    bool same = std::memcmp(cornerList + from, corners.data() + from, (to - from) * sizeof(int)) == 0;
                    for (std::size_t i = from; i < to; ++i)
                    {
                        const int g = twins[i];
                        same &= neighbourList[i] == (g < 0 ? 0 : g / 3 + 1);
                    }
                    differs[c] = !same;
                });
    const std::size_t offset = tinChunks(entries, 3 * grain);
    tinParallel(kept, grain,
                [&](std::size_t c, std::size_t from, std::size_t to)
                {
                    bool same = true;
                    for (std::size_t i = from; i < to; ++i)
                    {
                        const double* r = points + i * stride;
                        same &= std::memcmp(&r[x], &xy[2 * i], sizeof(double)) == 0 &&
                                std::memcmp(&r[y], &xy[2 * i + 1], sizeof(double)) == 0;
                    }
                    differs[offset + c] = !same;
                });
    return std::find(differs.begin(), differs.end(), std::uint8_t(1)) == differs.end();
}
} // namespace vdn
