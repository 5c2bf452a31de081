// The triangulation routines of the surface model: buffers in and out of the engine.

#include "vdnTinOwnOutput.h"
#include "vdnTriangulation.h"

#include "VdMathematicsNative.h"

#include "vdnPredicates.h"
#include "vdnTinParallel.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
const int kTinBadInput = -1;
const int kTinNoTriangle = -2;
const int kTinTooSmall = -5;

// Items a chunk of a pass over the points or the triangles takes (see vdnTinParallel.h).
constexpr std::size_t kTinGrain = std::size_t(1) << 15;

const double kClosedSentinel = -999998.0;
const double kOpenSentinel = -999999.0;

// The layout descriptor: record size and 0-based places of x, y, z.
struct TinLayout
{
    int size = 0;
    int x = 0, y = 0, z = 0;
};

bool tinReadLayout(const int* recordSize, const int* xPlace, const int* yPlace, const int* zPlace,
                   TinLayout& out)
{
    if (!recordSize || !xPlace || !yPlace || !zPlace)
        return false;
    out.size = *recordSize;
    out.x = *xPlace - 1;
    out.y = *yPlace - 1;
    out.z = *zPlace - 1;
    for (int p : {out.x, out.y, out.z})
        if (p < 0 || p >= out.size)
            return false;
    return out.x != out.y;
}

const double* tinRecord(const double* buffer, const TinLayout& layout, int i)
{
    return buffer + static_cast<std::size_t>(i) * static_cast<std::size_t>(layout.size);
}

bool tinAllFinite(const double* r, const TinLayout& layout)
{
    return std::isfinite(r[layout.x]) && std::isfinite(r[layout.y]) && std::isfinite(r[layout.z]);
}

// 0 a point record, 1 a closed-line sentinel, 2 an open-line sentinel, -1 neither.
int tinRecordKind(const double* r, const TinLayout& layout)
{
    const double x = r[layout.x], y = r[layout.y], z = r[layout.z];
    if (x == kClosedSentinel && y == kClosedSentinel && z == kClosedSentinel)
        return 1;
    if (x == kOpenSentinel && y == kOpenSentinel && z == kOpenSentinel)
        return 2;
    return tinAllFinite(r, layout) ? 0 : -1;
}

// Whether every one of the first `count` records has finite x, y and z; writes their box (lowest
// x, y, z to `low`, highest to `high`) when it answers true and there is a record. Chunks take
// their boxes from their own first record and are met in order, which keeps of equal values
// (0.0 and -0.0) the first as a single pass from the first record would.
bool tinFiniteBox(const double* points, const TinLayout& layout, int count, double* low, double* high)
{
    struct Box
    {
        double low[3], high[3];
        bool finite;
    };
    std::vector<Box> boxes(vdn::tinChunks(static_cast<std::size_t>(std::max(count, 0)), kTinGrain));
    vdn::tinParallel(static_cast<std::size_t>(std::max(count, 0)), kTinGrain,
                     [&](std::size_t c, std::size_t from, std::size_t to)
                     {
                         Box& box = boxes[c];
                         const double* r0 = tinRecord(points, layout, static_cast<int>(from));
                         const double first[3] = {r0[layout.x], r0[layout.y], r0[layout.z]};
                         bool finite = true;
                         for (int k = 0; k < 3; ++k)
                             box.low[k] = box.high[k] = first[k];
                         for (std::size_t i = from; i < to; ++i)
                         {
                             const double* r = tinRecord(points, layout, static_cast<int>(i));
                             const double v[3] = {r[layout.x], r[layout.y], r[layout.z]};
                             finite = finite && std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]);
                             for (int k = 0; k < 3; ++k)
                             {
                                 box.low[k] = std::min(box.low[k], v[k]);
                                 box.high[k] = std::max(box.high[k], v[k]);
                             }
                         }
                         box.finite = finite;
                     });
    for (std::size_t c = 0; c < boxes.size(); ++c)
    {
        if (!boxes[c].finite)
            return false;
        for (int k = 0; k < 3; ++k)
        {
            low[k] = c == 0 ? boxes[c].low[k] : std::min(low[k], boxes[c].low[k]);
            high[k] = c == 0 ? boxes[c].high[k] : std::max(high[k], boxes[c].high[k]);
        }
    }
    return true;
}

// The lines of a line buffer: for each line its first record, its record count (sentinel
// excluded) and whether it is closed. A last line without a sentinel counts as open.
struct TinLine
{
    int first, count;
    bool closed;
};

bool tinReadLines(const double* lines, int records, const TinLayout& layout, bool boundaries,
                  std::vector<TinLine>& out)
{
    int first = 0;
    for (int i = 0; i < records; ++i)
    {
        const int kind = tinRecordKind(tinRecord(lines, layout, i), layout);
        if (kind < 0)
            return false;
        if (kind == 0)
            continue;
        out.push_back({first, i - first, boundaries || kind == 1});
        first = i + 1;
    }
    if (first < records)
        out.push_back({first, records - first, boundaries});
    return true;
}

// Adds the records listed to the mesh as vertices, in that order, and marks them in `placed`
// (when given, one entry a record). The
// records are read out of order: each is fetched some way ahead of its use. `box` is their box
// (lowest x, y, highest x, y) when the caller has it.
void tinAddRecords(vdn::TinMesh& mesh, const double* points, const TinLayout& layout, const int* list,
                   std::size_t count, std::uint8_t* placed, const double* box = nullptr)
{
    const int first = mesh.appendVertices(static_cast<int>(count));
    double* const xy = mesh.xy.data() + 2 * static_cast<std::size_t>(first);
    double* const z = mesh.z.data() + first;
    int* const label = mesh.label.data() + first;
    constexpr std::size_t ahead = 16;
    // The records listed are distinct: the chunks write apart.
    vdn::tinParallel(count, kTinGrain,
                     [&](std::size_t, std::size_t from, std::size_t to)
                     {
                         // Held here: a byte written to `placed` could otherwise be any of them.
                         const TinLayout at = layout;
                         const double* const in = points;
                         const int* const order = list;
                         double* const outXy = xy;
                         double* const outZ = z;
                         int* const outLabel = label;
                         std::uint8_t* const marks = placed;
                         for (std::size_t i = from; i < to; ++i)
                         {
                             if (i + ahead < to)
                                 __builtin_prefetch(tinRecord(in, at, order[i + ahead]));
                             const int p = order[i];
                             const double* r = tinRecord(in, at, p);
                             outXy[2 * i] = r[at.x];
                             outXy[2 * i + 1] = r[at.y];
                             outZ[i] = r[at.z];
                             outLabel[i] = p;
                             if (marks)
                                 marks[p] = 1;
                         }
                     });
    if (box)
        mesh.coverBox(box);
    else
        mesh.coverVertices(first, static_cast<int>(count));
}

// Adds the points (all of them, or those listed in `only`) in insertion order, so that vertex
// v of the mesh is point label[v], and triangulates them. Points of the buffer that are left
// out, and points appended later, keep their own number as vertex number: vertex numbers from
// `pointCount` up are the numbers of appended records. `box` (lowest x, y, highest x, y of all
// the points) is the caller's when it has it.
bool tinBuild(vdn::TinMesh& mesh, const double* points, const TinLayout& layout,
              const vdn::TinVector<int>* only, int pointCount, double tolerance, const double* box = nullptr)
{
    vdn::TinVector<int> order;
    if (only)
    {
        vdn::TinVector<double> subset(2 * only->size());
        for (std::size_t i = 0; i < only->size(); ++i)
        {
            const double* r = tinRecord(points, layout, (*only)[i]);
            subset[2 * i] = r[layout.x];
            subset[2 * i + 1] = r[layout.y];
        }
        order = vdn::TinMesh::insertionOrder(subset.data(), subset.data() + 1, 2, only->size());
        for (int& o : order)
            o = (*only)[o];
    }
    else
        order = vdn::TinMesh::insertionOrder(points + layout.x, points + layout.y,
                                             static_cast<std::size_t>(layout.size),
                                             static_cast<std::size_t>(pointCount), box);
    mesh.reserveVertices(pointCount + 64);
    // Vertices 0..pointCount-1: the ordered points first, then the points left out, so that
    // appended vertices get the numbers of appended records.
    // Every point is ordered when none is left out: the box of the vertices is the caller's,
    // and no point is left to add after them.
    vdn::TinVector<std::uint8_t> placed(only ? static_cast<std::size_t>(pointCount) : 0, 0);
    tinAddRecords(mesh, points, layout, order.data(), order.size(), only ? placed.data() : nullptr,
                  only || order.empty() ? nullptr : box);
    for (int p = 0; p < pointCount && only; ++p)
        if (!placed[p])
        {
            const double* r = tinRecord(points, layout, p);
            mesh.addVertex(r[layout.x], r[layout.y], r[layout.z], p);
        }
    return mesh.build(static_cast<int>(order.size()), tolerance);
}

// Takes over the given TIN, Delaunay or not, when its counter-clockwise triangles cover a
// convex area (as the triangulation routine leaves them): the vertices are its corners in
// order of first use (`used`, the numbering of the records' corners), then the other points;
// the mesh takes the records over. Answers false, the mesh holding only its vertices and the
// records untouched, when the TIN is not such a triangulation.
bool tinAdopt(vdn::TinMesh& mesh, const double* points, const TinLayout& layout,
              vdn::TinVector<vdn::TinMesh::Triangle>& tin, int count, const vdn::TinVector<int>& used,
              int pointCount)
{
    const std::size_t halfEdges = 3 * static_cast<std::size_t>(count);
    for (std::size_t i = 0; i < halfEdges; ++i)
        if (tin[i / 3].twin[i % 3] == -2)
            return false;
    // Vertex k is used[k] (the numbering of the records' corners), then the other points.
    mesh.reserveVertices(pointCount + 64);
    vdn::TinVector<std::uint8_t> placed(static_cast<std::size_t>(pointCount), 0);
    tinAddRecords(mesh, points, layout, used.data(), used.size(), placed.data());
    for (int p = 0; p < pointCount; ++p)
        if (!placed[p])
        {
            const double* r = tinRecord(points, layout, p);
            mesh.addVertex(r[layout.x], r[layout.y], r[layout.z], p);
        }
    return mesh.adopt(std::move(tin), count);
}

// Takes over the triangulation routine's own TIN (Delaunay, counter-clockwise, over a convex
// area), its records' corners being point numbers: vertex v of the mesh is point v, read in
// the buffer's order. Answers false as tinAdopt does.
bool tinAdoptOwn(vdn::TinMesh& mesh, const double* points, const TinLayout& layout,
                 vdn::TinVector<vdn::TinMesh::Triangle>& tin, int count, int pointCount)
{
    mesh.reserveVertices(pointCount + 64);
    const int first = mesh.appendVertices(pointCount);
    double* const xy = mesh.xy.data() + 2 * static_cast<std::size_t>(first);
    double* const z = mesh.z.data() + first;
    int* const label = mesh.label.data() + first;
    vdn::tinParallel(static_cast<std::size_t>(pointCount), kTinGrain,
                     [&](std::size_t, std::size_t from, std::size_t to)
                     {
                         // Held here: a label written could otherwise be the layout's places.
                         const TinLayout at = layout;
                         for (std::size_t p = from; p < to; ++p)
                         {
                             const double* r = tinRecord(points, at, static_cast<int>(p));
                             xy[2 * p] = r[at.x];
                             xy[2 * p + 1] = r[at.y];
                             z[p] = r[at.z];
                             label[p] = static_cast<int>(p);
                         }
                     });
    mesh.coverVertices(first, pointCount);
    return mesh.adopt(std::move(tin), count, true);
}

// Writes the kept triangles; answers their count or -5. Marks the corners of the kept
// triangles in `used` (one entry a vertex, zero before) when given. With `twins`, writes there
// for each half-edge written the one across it (3 * triangle + edge, 0-based; -1 where no kept
// triangle lies across), and with `cornerCopy` the corners once more.
int tinExport(const vdn::TinMesh& mesh, const vdn::TinVector<std::uint8_t>& keep, int* corners,
              int* neighbours, int capacity, std::uint8_t* used, int* twins = nullptr, int* cornerCopy = nullptr)
{
    const std::size_t slots = static_cast<std::size_t>(mesh.triangleSlots());
    vdn::TinVector<int> number(slots);
    // The kept triangles are numbered in slot order: each chunk counts its own, then numbers
    // them on from the count of the chunks before it.
    std::vector<int> before(vdn::tinChunks(slots, kTinGrain) + 1, 0);
    vdn::tinParallel(slots, kTinGrain,
                     [&](std::size_t c, std::size_t from, std::size_t to)
                     {
                         const std::uint8_t* const kept = keep.data();
                         int n = 0;
                         for (std::size_t t = from; t < to; ++t)
                             n += kept[t] != 0;
                         before[c + 1] = n;
                     });
    for (std::size_t c = 1; c < before.size(); ++c)
        before[c] += before[c - 1];
    const int count = before.back();
    if (count > capacity)
        return kTinTooSmall;
    vdn::tinParallel(slots, kTinGrain,
                     [&](std::size_t c, std::size_t from, std::size_t to)
                     {
                         const std::uint8_t* const kept = keep.data();
                         int* const numbers = number.data();
                         int k = before[c];
                         for (std::size_t t = from; t < to; ++t)
                             numbers[t] = kept[t] ? ++k : 0;
                     });
    // The numbers of the neighbours and the labels of the corners lie anywhere: those of a
    // triangle some way ahead are fetched while this one is written. Each chunk writes its own
    // triangles' entries; a corner's mark is the same byte written the same way from any of
    // its triangles.
    constexpr std::size_t ahead = 16;
    vdn::tinParallel(
        slots, kTinGrain,
        [&](std::size_t, std::size_t from, std::size_t to)
        {
            // Held here: a byte written to `used` could otherwise be any of them.
            const vdn::TinMesh::Triangle* const tri = &mesh.triangle(0);
            const int* const label = mesh.label.data();
            const std::uint8_t* const kept = keep.data();
            const int* const numbers = number.data();
            int* const outCorners = corners;
            int* const outNeighbours = neighbours;
            int* const outTwins = twins;
            int* const outCopy = cornerCopy;
            std::uint8_t* const marks = used;
            for (std::size_t t = from; t < to; ++t)
            {
                if (t + ahead < to)
                {
                    const vdn::TinMesh::Triangle& next = tri[t + ahead];
                    for (int j = 0; j < 3; ++j)
                    {
                        __builtin_prefetch(&numbers[static_cast<unsigned>(next.twin[j]) / 3u]);
                        if (next.corner[j] >= 0)
                            __builtin_prefetch(&label[next.corner[j]]);
                    }
                }
                if (!kept[t])
                    continue;
                const vdn::TinMesh::Triangle& tr = tri[t];
                const std::size_t o = 3 * static_cast<std::size_t>(numbers[t] - 1);
                for (int j = 0; j < 3; ++j)
                {
                    const int corner = label[tr.corner[j]] + 1;
                    const int across = numbers[static_cast<unsigned>(tr.twin[j]) / 3u];
                    outCorners[o + j] = corner;
                    outNeighbours[o + j] = across;
                    if (outTwins)
                        outTwins[o + j] = across == 0 ? -1 : 3 * (across - 1) + tr.twin[j] % 3;
                    if (outCopy)
                        outCopy[o + j] = corner;
                }
                if (marks)
                    for (const int corner : tr.corner)
                        std::atomic_ref<std::uint8_t>(marks[corner]).store(1, std::memory_order_relaxed);
            }
        });
    return count;
}

// Appends the vertices the mesh added to the point buffer; with `used` (the corners of the kept
// triangles, from tinExport) writes the per-point flags (when `pointFlags` is given) and
// answers the number of used vertices, else answers -1. Writes for each of the first
// `inputCount` points the 1-based point that stands for it to `pointMap` (when given) and
// counts in `merged` those that another stands for.
int tinWritePoints(const vdn::TinMesh& mesh, int inputCount, const std::uint8_t* used, double* points,
                   const TinLayout& layout, char* pointFlags, int* pointMap, int& merged)
{
    const int total = mesh.vertexCount();
    for (int v = inputCount; v < total; ++v)
    {
        double* r = points + static_cast<std::size_t>(v) * static_cast<std::size_t>(layout.size);
        r[layout.x] = mesh.xy[2 * v];
        r[layout.y] = mesh.xy[2 * v + 1];
        r[layout.z] = mesh.z[v];
    }
    const std::uint8_t* const usedList = used;
    const std::uint8_t* const flagsFrom = pointFlags ? used : nullptr;
    // One pass for the used count, the flags and the map: the flags and the map are written at
    // the point's own number (one vertex a number), so the chunks write apart.
    const int last = usedList ? total : std::min(total, inputCount);
    std::vector<std::array<int, 2>> sums(vdn::tinChunks(static_cast<std::size_t>(std::max(last, 0)), kTinGrain));
    vdn::tinParallel(static_cast<std::size_t>(std::max(last, 0)), kTinGrain,
                     [&](std::size_t c, std::size_t from, std::size_t to)
                     {
                         // Held here: a flag written could otherwise be any of them.
                         const int* const label = mesh.label.data();
                         const int* const representative = mesh.representative.data();
                         const std::uint8_t* const counted = usedList;
                         const std::uint8_t* const marked = flagsFrom;
                         char* const flags = pointFlags;
                         int* const map = pointMap;
                         const int inputs = inputCount;
                         int usedHere = 0, mergedHere = 0;
                         for (int v = static_cast<int>(from); v < static_cast<int>(to); ++v)
                         {
                             const int rep = representative[v];
                             if (counted)
                                 usedHere += counted[v];
                             if (marked)
                             {
                                 char flag = 0;
                                 if (rep >= 0 && rep != v)
                                     flag = 1;
                                 else if (v >= inputs)
                                     flag = 2;
                                 else if (!marked[v])
                                     flag = 3;
                                 flags[label[v]] = flag;
                             }
                             if (v < inputs)
                             {
                                 if (rep != v)
                                     ++mergedHere;
                                 if (map)
                                     map[label[v]] = label[rep] + 1;
                             }
                         }
                         sums[c] = {usedHere, mergedHere};
                     });
    int usedCount = usedList ? 0 : -1;
    merged = 0;
    for (const std::array<int, 2>& sum : sums)
    {
        usedCount += usedList ? sum[0] : 0;
        merged += sum[1];
    }
    return usedCount;
}

std::uint64_t tinBits(double value)
{
    std::uint64_t b;
    std::memcpy(&b, &value, sizeof b);
    return b;
}

// Calls `match(p, record)` for each point p of `plan` (x, y of point p at 2p; in increasing p)
// and each line record whose x and y have the same bits.
template <class Match>
void tinMatchLineRecords(const double* lines, const TinLayout& layout, const std::vector<TinLine>& parsed,
                         const double* plan, int pointCount, Match&& match)
{
    std::size_t total = 0;
    for (const TinLine& line : parsed)
        total += static_cast<std::size_t>(line.count);
    std::size_t size = 1024;
    while (size < 2 * total)
        size *= 2;
    const std::size_t mask = size - 1;
    const int shift = 64 - __builtin_ctzll(size);
    auto hashOf = [](std::uint64_t x, std::uint64_t y)
    { return (x * 0x9E3779B97F4A7C15ull) ^ (y * 0xC2B2AE3D27D4EB4Full); };
    // Open addressing: an entry holds the low half of the hash (so that most points that are
    // no record's are told apart without reading a record) and the record + 1; 0 is empty.
    // Records of equal bits follow each other along one probe sequence, in increasing order.
    vdn::TinVector<std::uint64_t> table(size, 0);
    // One bit for each of 4 size hash prefixes, set where a record has that prefix: most points
    // are no record's, and this small map (kept in cache where the table is not) tells them.
    const int markShift = shift - 2;
    vdn::TinVector<std::uint64_t> marks(size / 16, 0);
    for (const TinLine& line : parsed)
        for (int i = line.first; i < line.first + line.count; ++i)
        {
            const double* r = tinRecord(lines, layout, i);
            const std::uint64_t h = hashOf(tinBits(r[layout.x]), tinBits(r[layout.y]));
            std::size_t slot = static_cast<std::size_t>(h >> shift);
            while (table[slot] != 0)
                slot = (slot + 1) & mask;
            table[slot] = (h << 32) | static_cast<std::uint32_t>(i + 1);
            const std::uint64_t mark = h >> markShift;
            marks[mark >> 6] |= std::uint64_t(1) << (mark & 63u);
        }
    // The points are looked up in chunks, each listing its matches in order; `match` is called
    // for them in that order after.
    std::vector<std::vector<std::pair<int, int>>> found(vdn::tinChunks(static_cast<std::size_t>(pointCount), kTinGrain));
    vdn::tinParallel(
        static_cast<std::size_t>(pointCount), kTinGrain,
        [&](std::size_t c, std::size_t from, std::size_t to)
        {
            for (std::size_t p = from; p < to; ++p)
            {
                const std::uint64_t x = tinBits(plan[2 * p]);
                const std::uint64_t y = tinBits(plan[2 * p + 1]);
                const std::uint64_t h = hashOf(x, y);
                const std::uint64_t mark = h >> markShift;
                if (!((marks[mark >> 6] >> (mark & 63u)) & 1u))
                    continue;
                for (std::size_t slot = static_cast<std::size_t>(h >> shift); table[slot] != 0;
                     slot = (slot + 1) & mask)
                {
                    if ((table[slot] >> 32) != (h & 0xffffffffu))
                        continue;
                    const int i = static_cast<int>(table[slot] & 0xffffffffu) - 1;
                    const double* r = tinRecord(lines, layout, i);
                    if (tinBits(r[layout.x]) == x && tinBits(r[layout.y]) == y)
                        found[c].emplace_back(static_cast<int>(p), i);
                }
            }
        });
    for (const std::vector<std::pair<int, int>>& list : found)
        for (const auto& [p, i] : list)
            match(p, i);
}

// Inserts the segments of the lines as constraints, between the vertices that their records
// became. Writes the point number of every line record to `linePoints`. Answers 0 or a code.
int tinInsertLines(vdn::TinMesh& mesh, const vdn::TinVector<int>& vertexOf,
                   const std::vector<TinLine>& parsed, int maxVertices, std::uint8_t forward,
                   std::uint8_t backward, int* linePoints, int lineRecords)
{
    // The segments' ends first (inserting a segment adds vertices but changes no vertex's
    // representative), so that the mesh can fetch what the segments ahead need.
    vdn::TinVector<int> ends;
    for (const TinLine& line : parsed)
    {
        if (line.count < 2)
            continue;
        const int last = line.closed ? line.count : line.count - 1;
        for (int k = 0; k < last; ++k)
        {
            const int a = mesh.representative[vertexOf[line.first + k]];
            const int b = mesh.representative[vertexOf[line.first + (k + 1) % line.count]];
            if (a == b)
                continue;
            ends.push_back(a);
            ends.push_back(b);
        }
    }
    const int code = mesh.insertConstraints(ends.data(), ends.size() / 2, forward, backward, maxVertices);
    if (code != 0)
        return code;
    if (linePoints)
        for (int i = 0; i < lineRecords; ++i)
            linePoints[i] = vertexOf[i] >= 0 ? mesh.label[mesh.representative[vertexOf[i]]] + 1 : 0;
    return 0;
}
} // namespace

extern "C"
{
    VD_NATIVE_API int VD_JZ_TRI(double* points, int* recordSize, int* xPlace, int* yPlace, int* zPlace,
                                int* pointCount, int* pointCapacity, char* pointFlags, double* lines,
                                int* lineRecords, int* linePoints, int* linePointCount,
                                int* linePointCapacity, int* pointMap, int* pointMapCapacity,
                                int* /*reserved1*/, double* summary, double* tolerance, double* option,
                                int* corners, int* neighbours, int* triangleCount, int* triangleCapacity,
                                int* /*reserved2*/)
    {
        TinLayout layout;
        if (!points || !tinReadLayout(recordSize, xPlace, yPlace, zPlace, layout) || !pointCount ||
            !pointCapacity || !corners || !neighbours || !triangleCount || !triangleCapacity)
            return kTinBadInput;
        const int n = *pointCount;
        const int capacity = *pointCapacity;
        const int records = lineRecords ? *lineRecords : 0;
        if (n < 0 || capacity < n || records < 0 || (records > 0 && !lines) || *triangleCapacity < 0)
            return kTinBadInput;
        double tol = tolerance ? *tolerance : 0.0;
        if (std::isnan(tol) || std::isinf(tol))
            return kTinBadInput;
        tol = std::max(tol, 0.0);
        if (option && !(*option <= 0.0))
            return kTinBadInput;
        if (records > 0 && (!linePoints || !linePointCapacity || *linePointCapacity < records))
            return kTinTooSmall;
        if (pointMap && (!pointMapCapacity || *pointMapCapacity < n))
            return kTinTooSmall;

        // Every point finite; the box of the points for the summary in the same pass.
        double low[3] = {0.0, 0.0, 0.0}, high[3] = {0.0, 0.0, 0.0};
        if (!tinFiniteBox(points, layout, n, low, high))
            return kTinBadInput;
        std::vector<TinLine> parsed;
        if (records > 0 && !tinReadLines(lines, records, layout, true, parsed))
            return kTinBadInput;
        vdn::TinMesh mesh;
        // The box of the finiteness pass is the one the insertion order would compute.
        const double planBox[4] = {low[0], low[1], high[0], high[1]};
        if (!tinBuild(mesh, points, layout, nullptr, n, tol, planBox))
            return kTinNoTriangle;
        int mode = 0;
        if (!parsed.empty())
        {
            const std::uint8_t both = vdn::TinMesh::kConstrained | vdn::TinMesh::kParity;
            vdn::TinVector<int> vertexOf(static_cast<std::size_t>(records), -1);
            for (const TinLine& line : parsed)
                for (int i = line.first; i < line.first + line.count; ++i)
                {
                    const double* r = tinRecord(lines, layout, i);
                    vertexOf[i] = mesh.insertPoint(r[layout.x], r[layout.y], r[layout.z], tol, capacity);
                    if (vertexOf[i] < 0)
                        return vertexOf[i];
                }
            const int code =
                tinInsertLines(mesh, vertexOf, parsed, capacity, both, both, linePoints, records);
            if (code != 0)
                return code;
            mode = 1;
        }
        const vdn::TinVector<std::uint8_t> keep = mesh.keptTriangles(mode);
        // Corners of the TIN, marked while the triangles are written: each point number once
        // among its triangles' corners.
        vdn::TinVector<std::uint8_t> used;
        if (pointFlags || summary)
            used.assign(static_cast<std::size_t>(mesh.vertexCount()), 0);
        // A TIN of all the real triangles (Delaunay, counter-clockwise, over the points' convex
        // hull) is remembered for the structure-line routine; any other forgets the last one.
        vdn::TinOwnOutput own;
        if (mode == 0 && *triangleCapacity > 0)
        {
            const std::size_t room = std::min(3 * static_cast<std::size_t>(*triangleCapacity),
                                              3 * static_cast<std::size_t>(mesh.triangleSlots()));
            own.twins.resize(room);
            own.corners.resize(room);
        }
        std::uint8_t* const usedList = used.empty() ? nullptr : used.data();
        const int count = tinExport(mesh, keep, corners, neighbours, *triangleCapacity, usedList,
                                    own.twins.empty() ? nullptr : own.twins.data(),
                                    own.corners.empty() ? nullptr : own.corners.data());
        if (count <= 0 || own.twins.empty())
            vdn::TinOwnOutput::keep(vdn::TinOwnOutput());
        else
        {
            own.twins.resize(3 * static_cast<std::size_t>(count));
            own.corners.resize(3 * static_cast<std::size_t>(count));
            own.xy.resize(2 * static_cast<std::size_t>(n));
            vdn::tinParallel(static_cast<std::size_t>(n), kTinGrain,
                             [&](std::size_t, std::size_t from, std::size_t to)
                             {
                                 for (std::size_t i = from; i < to; ++i)
                                 {
                                     const double* r = tinRecord(points, layout, static_cast<int>(i));
                                     own.xy[2 * i] = r[layout.x];
                                     own.xy[2 * i + 1] = r[layout.y];
                                 }
                             });
            vdn::TinOwnOutput::keep(std::move(own));
        }
        if (count < 0)
            return count;
        if (count == 0)
            return kTinNoTriangle;
        *triangleCount = count;
        int merged = 0;
        const int usedCount = tinWritePoints(mesh, n, used.empty() ? nullptr : used.data(), points, layout,
                                             pointFlags, pointMap, merged);
        if (records > 0 && linePointCount)
            *linePointCount = records;
        if (summary)
        {
            std::fill(summary, summary + 20, 0.0);
            if (n > 0)
                for (int k = 0; k < 3; ++k)
                {
                    summary[k] = low[k];
                    summary[3 + k] = high[k];
                }
            summary[6] = usedCount;
            summary[7] = count;
            summary[8] = merged;
            summary[9] = mesh.crossingsAdded;
        }
        *pointCount = mesh.vertexCount();
        return 0;
    }

    VD_NATIVE_API int VD_IV_STR(int* corners, int* neighbours, int* triangleCount, int* triangleCapacity,
                                double* points, int* recordSize, int* xPlace, int* yPlace, int* zPlace,
                                int* pointCount, int* pointCapacity, int* /*reserved1*/,
                                int* /*reserved1Count*/, int* /*reserved1Capacity*/, double* tolerance,
                                char* pointFlags, double* lines, int* lineRecords, int* linePoints,
                                int* linePointCount, int* linePointCapacity, int* /*reserved2*/)
    {
        TinLayout layout;
        if (!corners || !neighbours || !triangleCount || !triangleCapacity || !points ||
            !tinReadLayout(recordSize, xPlace, yPlace, zPlace, layout) || !pointCount || !pointCapacity)
            return kTinBadInput;
        const int n = *pointCount;
        const int capacity = *pointCapacity;
        const int count = *triangleCount;
        const int records = lineRecords ? *lineRecords : 0;
        if (n < 0 || capacity < n || count < 0 || count > *triangleCapacity || records < 0 ||
            (records > 0 && !lines))
            return kTinBadInput;
        double tol = tolerance ? *tolerance : 0.0;
        if (std::isnan(tol) || std::isinf(tol))
            return kTinBadInput;
        tol = std::max(tol, 0.0);
        if (records > 0 && (!linePoints || !linePointCapacity || *linePointCapacity < records))
            return kTinTooSmall;
        for (int i = 0; i < n; ++i)
            if (!tinAllFinite(tinRecord(points, layout, i), layout))
                return kTinBadInput;
        // The TIN exactly as the triangulation routine last wrote it over these points passes
        // the checks below by construction: its corners are in range, its links answer each
        // other, its triangles are counter-clockwise over a convex area and Delaunay.
        const vdn::TinOwnOutput own = vdn::TinOwnOutput::take();
        const bool ownOutput = own.matches(corners, neighbours, count, points,
                                           static_cast<std::size_t>(layout.size), layout.x, layout.y, n);
        // Any other TIN: corners in range, every link answered by a link back across the same edge.
        for (std::size_t i = 0; i < 3 * static_cast<std::size_t>(count) && !ownOutput; ++i)
            if (corners[i] < 1 || corners[i] > n || neighbours[i] < 0 || neighbours[i] > count)
                return kTinBadInput;
        // The half-edge across each half-edge: -1 on the edge of the TIN, -2 when the neighbour
        // runs the shared edge the same way (the two do not lie on either side of it).
        // The TIN as the mesh's triangle records: corners (numbered below) and these links, with
        // room for the mesh that may take them over.
        vdn::TinVector<vdn::TinMesh::Triangle> tin;
        tin.reserve(2 * static_cast<std::size_t>(std::max(count, n)) + 128);
        tin.resize(static_cast<std::size_t>(count));
        // The neighbours lie anywhere in the lists: those of a triangle some way ahead are
        // fetched while this one is checked.
        constexpr int ahead = 8;
        // The points of the TIN: the corners of its non-degenerate triangles.
        vdn::TinVector<std::uint8_t> inTin(static_cast<std::size_t>(n), 0);
        // The half-edges of the routine's own TIN on its edge (no triangle across), in order.
        std::vector<int> ownEdge;
        if (ownOutput)
        {
            // Taken over as it stands: vertex v of the mesh is point v. The chunks list their
            // edge half-edges apart, joined in order after.
            std::vector<std::vector<int>> edgeOf(vdn::tinChunks(static_cast<std::size_t>(count), kTinGrain));
            vdn::tinParallel(static_cast<std::size_t>(count), kTinGrain,
                             [&](std::size_t c, std::size_t from, std::size_t to)
                             {
                                 // Held here: a byte written to `inTin` could otherwise be any of them.
                                 const int* const cornerList = corners;
                                 const int* const twinList = own.twins.data();
                                 vdn::TinMesh::Triangle* const records = tin.data();
                                 std::uint8_t* const marks = inTin.data();
                                 for (std::size_t i = 3 * from; i < 3 * to; ++i)
                                 {
                                     const int v = cornerList[i] - 1;
                                     const int g = twinList[i];
                                     records[i / 3].corner[i % 3] = v;
                                     records[i / 3].twin[i % 3] = g;
                                     std::atomic_ref<std::uint8_t>(marks[static_cast<std::size_t>(v)])
                                         .store(1, std::memory_order_relaxed);
                                     if (g < 0)
                                         edgeOf[c].push_back(static_cast<int>(i));
                                 }
                             });
            for (const std::vector<int>& edge : edgeOf)
                ownEdge.insert(ownEdge.end(), edge.begin(), edge.end());
        }
        for (int t = 0; t < count && !ownOutput; ++t)
        {
            if (t + ahead < count)
                for (int k = 0; k < 3; ++k)
                    if (const int nb = neighbours[3 * (t + ahead) + k]; nb > 0)
                    {
                        __builtin_prefetch(&corners[3 * (nb - 1)]);
                        __builtin_prefetch(&neighbours[3 * (nb - 1)]);
                    }
            for (int k = 0; k < 3; ++k)
            {
                const int nb = neighbours[3 * t + k];
                tin[t].twin[k] = -1;
                if (nb == 0)
                    continue;
                const int a = corners[3 * t + k], b = corners[3 * t + (k + 1) % 3];
                bool back = false;
                for (int m = 0; m < 3 && !back; ++m)
                {
                    const int c = corners[3 * (nb - 1) + m], d = corners[3 * (nb - 1) + (m + 1) % 3];
                    back =
                        ((c == a && d == b) || (c == b && d == a)) && neighbours[3 * (nb - 1) + m] == t + 1;
                    if (back)
                        tin[t].twin[k] = c == b ? 3 * (nb - 1) + m : -2;
                }
                if (!back)
                    return kTinBadInput;
            }
        }
        std::vector<TinLine> parsed;
        if (records > 0 && !tinReadLines(lines, records, layout, false, parsed))
            return kTinBadInput;

        // x, y of the points: the remembered ones (the same to the bit) when they are all of them.
        const bool ownPlan = ownOutput && own.xy.size() == 2 * static_cast<std::size_t>(n);
        vdn::TinVector<double> plan(ownPlan ? 0 : 2 * static_cast<std::size_t>(n));
        for (int i = 0; i < n && !ownPlan; ++i)
        {
            const double* r = tinRecord(points, layout, i);
            plan[2 * i] = r[layout.x];
            plan[2 * i + 1] = r[layout.y];
        }
        // The area of the TIN: its non-degenerate triangles; its edge, each side with the area
        // on its left.
        // The corners numbered by first use: the orientation tests then read coordinates in
        // the TIN's own order, and a TIN that is taken over keeps these numbers.
        vdn::TinVector<int> rank(ownOutput ? 0 : static_cast<std::size_t>(n));
        std::fill(rank.begin(), rank.end(), -1);
        vdn::TinVector<int> firstUse;
        firstUse.reserve(ownOutput ? 0 : static_cast<std::size_t>(n));
        for (std::size_t i = 0; i < 3 * static_cast<std::size_t>(count) && !ownOutput; ++i)
        {
            if (i + 32 < 3 * static_cast<std::size_t>(count))
                __builtin_prefetch(&rank[corners[i + 32] - 1]);
            int& r = rank[corners[i] - 1];
            if (r < 0)
            {
                r = static_cast<int>(firstUse.size());
                firstUse.push_back(corners[i] - 1);
            }
            tin[i / 3].corner[i % 3] = r;
        }
        // Whether each triangle has an area, and whether it runs counter-clockwise (all do in
        // the routine's own TIN).
        vdn::TinVector<std::uint8_t> solid(static_cast<std::size_t>(count), 1);
        vdn::TinVector<std::uint8_t> ccw(static_cast<std::size_t>(count), 1);
        bool allCcw = true;
        vdn::TinVector<double> rankedXy(ownOutput ? 0 : 2 * firstUse.size());
        for (std::size_t k = 0; k < firstUse.size() && !ownOutput; ++k)
        {
            if (k + 16 < firstUse.size())
                __builtin_prefetch(&plan[2 * static_cast<std::size_t>(firstUse[k + 16])]);
            rankedXy[2 * k] = plan[2 * static_cast<std::size_t>(firstUse[k])];
            rankedXy[2 * k + 1] = plan[2 * static_cast<std::size_t>(firstUse[k]) + 1];
        }
        for (int t = 0; t < count && !ownOutput; ++t)
        {
            const int* c = tin[t].corner;
            const double o = vdn::orient2d(&rankedXy[2 * static_cast<std::size_t>(c[0])],
                                           &rankedXy[2 * static_cast<std::size_t>(c[1])],
                                           &rankedXy[2 * static_cast<std::size_t>(c[2])]);
            allCcw = allCcw && o > 0.0;
            solid[t] = o != 0.0 ? 1 : 0;
            ccw[t] = o > 0.0 ? 1 : 0;
        }
        // The points of the TIN by first use.
        vdn::TinVector<int> used;
        if (allCcw)
            used.swap(firstUse);
        // A TIN that covers a convex area is taken over and made Delaunay; any other is
        // triangulated again from its corners. Either way the edge of its area goes in as
        // constraints below.
        vdn::TinMesh mesh;
        const bool adopted = allCcw && (ownOutput ? tinAdoptOwn(mesh, points, layout, tin, count, n)
                                                  : tinAdopt(mesh, points, layout, tin, count, used, n));
        if (!adopted && (!allCcw || ownOutput))
        {
            // The corners of the triangles that have an area, by first use.
            used.clear();
            std::fill(inTin.begin(), inTin.end(), std::uint8_t(0));
            for (int t = 0; t < count; ++t)
                if (solid[t])
                    for (int k = 0; k < 3; ++k)
                    {
                        const int v = corners[3 * t + k] - 1;
                        if (!inTin[v])
                        {
                            inTin[v] = 1;
                            used.push_back(v);
                        }
                    }
        }
        else if (!ownOutput)
            for (int v : used)
                inTin[v] = 1;
        if (!adopted)
        {
            mesh = vdn::TinMesh();
            if (!tinBuild(mesh, points, layout, &used, n, 0.0))
                return kTinNoTriangle;
        }
        // Vertices 0..n-1 are the n points in some order: every entry is written.
        vdn::TinVector<int> vertexOfPoint(static_cast<std::size_t>(n));
        vdn::tinParallel(static_cast<std::size_t>(n), kTinGrain,
                         [&](std::size_t, std::size_t from, std::size_t to)
                         {
                             for (std::size_t v = from; v < to; ++v)
                                 vertexOfPoint[static_cast<std::size_t>(mesh.label[v])] = static_cast<int>(v);
                         });
        // The line points first, so that the TIN's edge and the lines go in as constraints
        // between vertices that all exist. A line record that repeats a point of the buffer
        // which is no corner of the TIN becomes that point; others are inserted as new points.
        vdn::TinVector<int> vertexOf(static_cast<std::size_t>(records), -1);
        if (!parsed.empty())
        {
            // The points of the buffer that line records repeat, found by the exact bits of
            // their x and y in a table of the records. A point that is no corner of the TIN
            // gives the record its vertex (the first such point); a corner in the mesh spares
            // the record the search for it (it is that corner), unless two corners have those
            // bits.
            vdn::TinVector<int> cornerOf(static_cast<std::size_t>(records), -1);
            tinMatchLineRecords(lines, layout, parsed, ownPlan ? own.xy.data() : plan.data(), n,
                                [&](int p, int record)
                                {
                                    const int v = vertexOfPoint[p];
                                    if (!inTin[p])
                                    {
                                        if (vertexOf[record] < 0)
                                            vertexOf[record] = v;
                                    }
                                    else if (mesh.representative[v] == v)
                                        cornerOf[record] =
                                            cornerOf[record] == -1 || cornerOf[record] == v ? v : -2;
                                });
            for (const TinLine& line : parsed)
                for (int i = line.first; i < line.first + line.count; ++i)
                {
                    const double* r = tinRecord(lines, layout, i);
                    if (vertexOf[i] >= 0)
                        vertexOf[i] = mesh.insertVertex(vertexOf[i], tol);
                    else if (cornerOf[i] >= 0)
                        vertexOf[i] = cornerOf[i];
                    else
                        vertexOf[i] = mesh.insertPoint(r[layout.x], r[layout.y], r[layout.z], tol, capacity);
                    if (vertexOf[i] < 0)
                        return vertexOf[i];
                }
        }
        const std::uint8_t edgeInside = vdn::TinMesh::kConstrained | vdn::TinMesh::kInsideLeft;
        // The edge of the routine's own TIN: its half-edges listed above, counter-clockwise.
        for (const int i : ownEdge)
        {
            const int t = i / 3, k = i % 3;
            const int a = mesh.representative[vertexOfPoint[corners[3 * t + k] - 1]];
            const int b = mesh.representative[vertexOfPoint[corners[3 * t + (k + 1) % 3] - 1]];
            const int code = mesh.insertConstraint(a, b, edgeInside, vdn::TinMesh::kConstrained, capacity);
            if (code != 0)
                return code;
        }
        for (int t = 0; t < count && !ownOutput; ++t)
        {
            if (!solid[t])
                continue;
            for (int k = 0; k < 3; ++k)
            {
                const int nb = neighbours[3 * t + k];
                if (nb != 0 && solid[nb - 1])
                    continue;
                int a = mesh.representative[vertexOfPoint[corners[3 * t + k] - 1]];
                int b = mesh.representative[vertexOfPoint[corners[3 * t + (k + 1) % 3] - 1]];
                if (!ccw[t])
                    std::swap(a, b);
                const int code =
                    mesh.insertConstraint(a, b, edgeInside, vdn::TinMesh::kConstrained, capacity);
                if (code != 0)
                    return code;
            }
        }
        if (!parsed.empty())
        {
            const std::uint8_t c = vdn::TinMesh::kConstrained;
            const int code = tinInsertLines(mesh, vertexOf, parsed, capacity, c, c, linePoints, records);
            if (code != 0)
                return code;
        }
        const vdn::TinVector<std::uint8_t> keep = mesh.keptTriangles(2);
        vdn::TinVector<std::uint8_t> corner;
        if (pointFlags)
            corner.assign(static_cast<std::size_t>(mesh.vertexCount()), 0);
        const int result = tinExport(mesh, keep, corners, neighbours, *triangleCapacity,
                                     corner.empty() ? nullptr : corner.data());
        if (result < 0)
            return result;
        if (result == 0)
            return kTinNoTriangle;
        *triangleCount = result;
        int merged = 0;
        tinWritePoints(mesh, n, corner.empty() ? nullptr : corner.data(), points, layout, pointFlags, nullptr,
                       merged);
        if (records > 0 && linePointCount)
            *linePointCount = records;
        *pointCount = mesh.vertexCount();
        return 0;
    }
}
