// The geology site's descriptive data (VD_IG_H1): one record per layer boundary of each
// borehole, mouth first.

#include "VdMathematicsNativeGeology.h"

#include <cmath>
#include <cstddef>
#include <unordered_map>
#include <vector>

namespace
{
constexpr int kGeoBadInput = 2;
constexpr int kGeoNoRoom = 3;
// An element number must fit in three decimal digits, because a boundary packs two of them into
// one integer as 1000 * above + below.
constexpr int kGeoMaxElement = 999;
} // namespace

// Checking and counting finish before the first output is written, so a call that returns
// kGeoBadInput or kGeoNoRoom leaves the caller's arrays and output counts as they were.
extern "C" VD_NATIVE_API int VD_IG_H1(int* elementInts, double* powers, int* elementCount, int* boreholes,
                                      double* positions, int* boreholeCount, int* descriptive, double* points,
                                      int* descriptiveCount, int* capacity, int* contents, int* contentsCount,
                                      int* contentsCapacity, int* pairs, int* pairCount, int* pairCapacity)
{
    const int n = *elementCount, b = *boreholeCount;
    if (n < 0 || b < 0 || *capacity < 0 || *contentsCapacity < 0 || *pairCapacity < 0)
        return kGeoBadInput;
    // The layers of each listed borehole, in the order given.
    std::unordered_map<int, int> place; // borehole number -> its place in the list
    place.reserve(static_cast<std::size_t>(b));
    for (int i = 0; i < b; ++i)
    {
        const double* p = positions + 3 * static_cast<std::ptrdiff_t>(i);
        // emplace reports false for a number already in the map. A repeated borehole is refused
        // because layers find their borehole by that number alone.
        if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]) ||
            !place.emplace(boreholes[i], i).second)
            return kGeoBadInput;
    }
    std::vector<int> layerCount(static_cast<std::size_t>(b), 0);
    for (int k = 0; k < n; ++k)
    {
        const int element = elementInts[3 * static_cast<std::ptrdiff_t>(k) + 2];
        const auto found = place.find(elementInts[3 * static_cast<std::ptrdiff_t>(k)]);
        if (found == place.end() || element < 0 || element > kGeoMaxElement || !std::isfinite(powers[k]) ||
            !(powers[k] > 0.0))
            return kGeoBadInput;
        ++layerCount[static_cast<std::size_t>(found->second)];
    }
    // Room: a boundary per layer and one more per borehole with layers.
    long long records = 0, runs = 0;
    // Layer counts of 3, 0 and 2 need 4 + 3 = 7 records and two runs.
    for (int c : layerCount)
        if (c > 0)
        {
            records += c + 1;
            ++runs;
        }
    // The pairs table is measured against b, not runs, since a borehole without layers still gets
    // its row there.
    if (records > *capacity || runs > *contentsCapacity || b > *pairCapacity)
        return kGeoNoRoom;
    // Each borehole's layers in order: a start offset per borehole, then the record indexes.
    std::vector<int> start(static_cast<std::size_t>(b) + 1, 0);
    // Layer counts of 3, 0 and 2 give the offsets 0, 3, 3, 5.
    for (int i = 0; i < b; ++i)
        start[static_cast<std::size_t>(i) + 1] = start[static_cast<std::size_t>(i)] + layerCount[static_cast<std::size_t>(i)];
    // fill is a moving copy of the offsets. Layers of different boreholes may be interleaved in
    // the input; within one borehole they keep their given order.
    std::vector<int> order(static_cast<std::size_t>(n)), fill(start.begin(), start.end() - 1);
    for (int k = 0; k < n; ++k)
        order[static_cast<std::size_t>(fill[static_cast<std::size_t>(place[elementInts[3 * static_cast<std::ptrdiff_t>(k)]])]++)] = k;

    int out = 0, run = 0;
    for (int i = 0; i < b; ++i)
    {
        const int count = layerCount[static_cast<std::size_t>(i)];
        pairs[2 * i] = boreholes[i];
        pairs[2 * i + 1] = count;
        if (count == 0)
            continue;
        const double* p = positions + 3 * static_cast<std::ptrdiff_t>(i);
        const int first = out;
        double depth = 0.0;
        int above = 0;
        // One pass more than there are layers: the last has k = -1 and writes the bottom boundary,
        // with 0 below it.
        for (int j = 0; j <= count; ++j)
        {
            const int k = j < count ? order[static_cast<std::size_t>(start[static_cast<std::size_t>(i)] + j)] : -1;
            const int below = k >= 0 ? elementInts[3 * static_cast<std::ptrdiff_t>(k) + 2] : 0;
            int* d = descriptive + 5 * static_cast<std::ptrdiff_t>(out);
            d[0] = boreholes[i];
            d[1] = j;
            // Elements 12 and then 7 give the codes 12, 12007 and 7000 from the mouth down.
            d[2] = 1000 * above + below;
            d[3] = count;
            d[4] = 0;
            double* q = points + 3 * static_cast<std::ptrdiff_t>(out);
            q[0] = p[0];
            q[1] = p[1];
            // A mouth at 100 with powers 2 and 3 gives the heights 100, 98 and 95.
            q[2] = p[2] - depth;
            ++out;
            if (k >= 0)
                depth += powers[k];
            above = below;
        }
        contents[3 * run] = boreholes[i];
        // The run is stored as 1-based first and last record numbers, both inclusive; out has
        // already moved past the last record, so it equals that number.
        contents[3 * run + 1] = first + 1;
        contents[3 * run + 2] = out;
        ++run;
    }
    *descriptiveCount = out;
    *contentsCount = run;
    *pairCount = b;
    return 0;
}
