// TIN services: neighbours from corners and the spatial index of a point set.

#include "VdMathematicsNative.h"

#include "vdnTinBuffers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{
// Two independent C entry points work on caller-owned arrays and share no state. One matches
// triangle edges by their end points and writes the 1-based triangle across each edge. The other
// measures a point set and sorts its point numbers into a uniform x, y grid. Both answer -1 on bad
// input before writing any output, and both group with a counting sort: count, running sum, fill.
const double* tinIndexRecord(const double* buffer, int size, int i)
{
    // Widened before multiplying, so a large buffer does not overflow int.
    return buffer + static_cast<std::size_t>(i) * static_cast<std::size_t>(size);
}
} // namespace

extern "C"
{
    // With triangles (1,2,3) and (3,2,4), edge 2-3 is held by half-edges 1 and 3, so neighbours[1]
    // becomes 2 and neighbours[3] becomes 1; the other entries become 0.
    VD_NATIVE_API int VD_J_TS1(int* corners, int* triangleCount, int* pointCount, int* neighbours,
                               int* /*work*/, int* /*workCapacity*/)
    {
        if (!corners || !triangleCount || !pointCount || !neighbours)
            return -1;
        const int count = *triangleCount;
        const int n = *pointCount;
        if (count < 0 || n < 0)
            return -1;
        const std::size_t halfEdges = 3 * static_cast<std::size_t>(count);
        // Corners index `start` below, so each must be within 1..n first.
        for (std::size_t i = 0; i < halfEdges; ++i)
            if (corners[i] < 1 || corners[i] > n)
                return -1;
        // The half-edges grouped by the lower-numbered end of their edge, each entry holding
        // the other end (high 32 bits) and the half-edge; sorted within its group, the holders
        // of one edge come together whichever way they run.
        auto headOf = [&](std::size_t h) { return corners[h - h % 3 + (h % 3 + 1) % 3]; };
        // Counts go one place up, at low + 1, which reaches n + 1; hence n + 2 entries.
        std::vector<int> start(static_cast<std::size_t>(n) + 2, 0);
        for (std::size_t i = 0; i < halfEdges; ++i)
            ++start[std::min(corners[i], headOf(i)) + 1];
        for (int v = 0; v <= n; ++v)
            start[v + 1] += start[v];
        vdn::TinVector<std::uint64_t> group(halfEdges);
        for (std::size_t i = 0; i < halfEdges; ++i)
        {
            const int a = corners[i], b = headOf(i);
            const int low = std::min(a, b), high = std::max(a, b);
            group[start[low]++] = (static_cast<std::uint64_t>(high) << 32) | i;
        }
        // The fill moved each start to the next group's.
        std::size_t from = 0;
        for (int v = 1; v <= n; ++v)
        {
            const std::size_t to = static_cast<std::size_t>(start[v]);
            std::sort(group.begin() + static_cast<std::ptrdiff_t>(from),
                      group.begin() + static_cast<std::ptrdiff_t>(to));
            // A run of entries with the same other end: the holders of one edge. A half-edge
            // has a neighbour when exactly one holder lies in another triangle.
            for (std::size_t r = from; r < to;)
            {
                std::size_t e = r + 1;
                while (e < to && (group[e] >> 32) == (group[r] >> 32))
                    ++e;
                for (std::size_t k = r; k < e; ++k)
                {
                    const std::size_t h = group[k] & 0xffffffffu;
                    int others = 0;
                    std::size_t other = 0;
                    for (std::size_t m = r; m < e; ++m)
                    {
                        const std::size_t g = group[m] & 0xffffffffu;
                        // Holders in the same triangle do not count, so a triangle that uses an
                        // edge twice never becomes its own neighbour. Three triangles on one edge
                        // each see two others and all get 0.
                        if (g / 3 != h / 3)
                        {
                            ++others;
                            other = g;
                        }
                    }
                    // An edge whose two ends are the same point has no neighbour.
                    const bool loop = (group[k] >> 32) == static_cast<std::uint64_t>(v);
                    neighbours[h] = (others == 1 && !loop) ? static_cast<int>(other / 3) + 1 : 0;
                }
                r = e;
            }
            from = to;
        }
        return 0;
    }

    // The grid arrays are optional: without them, or with too little capacity, the call still
    // answers 0 with the box and grid size in `block`, and block[11] stays 0. A caller can thus
    // read columns and rows, then call again with room.
    VD_NATIVE_API int VD_JI_NDX(double* points, int* recordSize, int* xPlace, int* yPlace, int* zPlace,
                                int* pointCount, char* cellFlags, int* order, int* capacity, int* cellStart,
                                double* block)
    {
        if (!points || !recordSize || !xPlace || !yPlace || !zPlace || !pointCount || !block)
            return -1;
        const int size = *recordSize, px = *xPlace - 1, py = *yPlace - 1, pz = *zPlace - 1;
        if (px < 0 || py < 0 || pz < 0 || px >= size || py >= size || pz >= size)
            return -1;
        const int n = *pointCount;
        if (n < 1)
            return -1;
        double lo[3] = {}, hi[3] = {};
        for (int i = 0; i < n; ++i)
        {
            const double* r = tinIndexRecord(points, size, i);
            const double v[3] = {r[px], r[py], r[pz]};
            for (int k = 0; k < 3; ++k)
            {
                if (!std::isfinite(v[k]))
                    return -1;
                lo[k] = i == 0 ? v[k] : std::min(lo[k], v[k]);
                hi[k] = i == 0 ? v[k] : std::max(hi[k], v[k]);
            }
        }
        std::fill(block, block + 20, 0.0);
        for (int k = 0; k < 3; ++k)
        {
            block[k] = lo[k];
            block[3 + k] = hi[k];
        }
        block[6] = n;
        const double width = hi[0] - lo[0], height = hi[1] - lo[1];
        const double extent = std::max(width, height);
        block[9] = std::max(1e-12 * extent, 1e-300);
        // About one point per cell over the bounding box.
        double cell = std::sqrt(width * height / n);
        // Points on a line parallel to an axis have no area, so the longer side is split by n;
        // coincident points get a single cell of size 1.
        if (!(cell > 0.0))
            cell = extent > 0.0 ? extent / n : 1.0;
        const double columns = std::floor(width / cell) + 1.0;
        const double rows = std::floor(height / cell) + 1.0;
        block[7] = cell;
        block[8] = columns;
        block[10] = rows;
        const double cells = columns * rows;
        const int cap = capacity ? *capacity : 0;
        // Compared as doubles, before the casts to int, because a thin box can give a huge number
        // of cells. The extra one is the closing entry of `cellStart`.
        if (!cellFlags || !order || !cellStart || cap < n || cells + 1.0 > cap)
            return 0;
        const int cols = static_cast<int>(columns), cellCount = static_cast<int>(cells);
        auto cellOf = [&](int i)
        {
            const double* r = tinIndexRecord(points, size, i);
            const int cx = std::min(cols - 1, static_cast<int>((r[px] - lo[0]) / cell));
            const int cy = std::min(static_cast<int>(rows) - 1, static_cast<int>((r[py] - lo[1]) / cell));
            return cy * cols + cx;
        };
        std::fill(cellStart, cellStart + cellCount + 1, 0);
        for (int i = 0; i < n; ++i)
            ++cellStart[cellOf(i) + 1];
        for (int c = 0; c < cellCount; ++c)
        {
            // The flag must be read before the sum is added, while cellStart[c + 1] is still this
            // cell's own count.
            cellFlags[c] = cellStart[c + 1] > 0 ? 1 : 0;
            cellStart[c + 1] += cellStart[c];
        }
        // The fill advances a copy, so `cellStart` keeps the bounds: cell c owns
        // order[cellStart[c]] up to, not including, order[cellStart[c + 1]], as 1-based point
        // numbers in increasing order.
        std::vector<int> next(cellStart, cellStart + cellCount);
        for (int i = 0; i < n; ++i)
            order[next[cellOf(i)]++] = i + 1;
        block[11] = 1.0;
        return 0;
    }
}
