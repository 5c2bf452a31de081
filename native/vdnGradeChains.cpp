// Chains of points: loop removal, elevation crossings of two chains, crossings of a polyline
// with a line.

#include "VdMathematicsNative.h"

#include "vdnGradeSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <unordered_map>
#include <vector>

namespace vdn::grade
{
namespace
{
// ---- Loop removal --------------------------------------------------------------------------

std::uint64_t planKey(const P3& p)
{
    // The key mixes the raw bits of x and y and leaves z out, so passes at different heights over
    // one plan point can share an identity. Different points may collide on a key, which is why
    // VD_J_DLOO6 compares coordinates inside the bucket.
    std::uint64_t x, y;
    std::memcpy(&x, &p.x, sizeof x);
    std::memcpy(&y, &p.y, sizeof y);
    return x * 0x9E3779B97F4A7C15ull ^ (y + 0x632BE59BD9B4E019ull + (x << 6) + (x >> 2));
}

// A point met along the chain: the identity of its place (equal for the chain's passes
// through one point) and the point.
struct Pass
{
    // Up to the input record count this is a 1-based record number; above it, it numbers a
    // computed crossing point.
    int id;
    P3 p;
};

// A point put into a segment: its place along the segment and its identity.
struct Cut
{
    // The parameter runs from 0 at the segment's start to 1 at its end, and the cuts of a segment
    // are sorted by it.
    double t;
    int id;
};

// Segments of a chain in a grid of cells, for the pairs whose boxes meet.
template <class Visit> void segmentPairs(const std::vector<P3>& pts, Visit&& visit)
{
    // Needs at least two points, since the mean segment length is divided by n; the caller has
    // already returned for lists shorter than three.
    const std::size_t n = pts.size() - 1;
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL, length = 0.0;
    for (std::size_t i = 0; i < pts.size(); ++i)
    {
        minX = std::min(minX, pts[i].x);
        minY = std::min(minY, pts[i].y);
        maxX = std::max(maxX, pts[i].x);
        maxY = std::max(maxY, pts[i].y);
        if (i + 1 < pts.size())
            length += planDistance(pts[i], pts[i + 1]);
    }
    // The cell is as large as the mean segment, but no smaller than 1/1024 of either extent, which
    // keeps the grid to at most about 1025 columns and rows. The 1e-300 floor prevents a division
    // by zero when the points coincide.
    const double size = std::max({length / static_cast<double>(n), (maxX - minX) / 1024.0, (maxY - minY) / 1024.0, 1e-300});
    const int cols = static_cast<int>(std::floor((maxX - minX) / size)) + 1;
    auto cellOf = [&](double v, double lo) { return static_cast<long long>(std::floor((v - lo) / size)); };
    std::unordered_map<long long, std::vector<int>> cells;
    for (std::size_t i = 0; i < n; ++i)
    {
        const P3 &a = pts[i], &b = pts[i + 1];
        // A segment is entered in each cell its bounding box covers, so two segments whose boxes
        // meet share at least one cell.
        for (long long r = cellOf(std::min(a.y, b.y), minY); r <= cellOf(std::max(a.y, b.y), minY); ++r)
            for (long long c = cellOf(std::min(a.x, b.x), minX); c <= cellOf(std::max(a.x, b.x), minX); ++c)
                cells[r * cols + c].push_back(static_cast<int>(i));
    }
    std::vector<std::pair<int, int>> pairs;
    for (const auto& cell : cells)
    {
        const std::vector<int>& list = cell.second;
        for (std::size_t u = 0; u < list.size(); ++u)
            for (std::size_t v = u + 1; v < list.size(); ++v)
                pairs.emplace_back(std::min(list[u], list[v]), std::max(list[u], list[v]));
    }
    // Segments sharing several cells are collected several times. Sorting and removing repeats
    // gives one visit per pair, and makes the visiting order, and so the numbering of crossings,
    // independent of the hash map's order.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    for (const auto& pr : pairs)
        visit(pr.first, pr.second);
}

bool strictlyBetween(const P3& a, const P3& b, const P3& p)
{
    // p on the line a-b (checked by the caller): strictly inside the segment.
    if (a.x != b.x)
        return (p.x - a.x) * (p.x - b.x) < 0.0;
    return (p.y - a.y) * (p.y - b.y) < 0.0;
}

// Signed area, positive for a counter-clockwise loop. The last pass must repeat the first, because
// no closing term is added. The unit square 0,0 - 1,0 - 1,1 - 0,1 - 0,0 gives 1.
double shoelace(const std::vector<Pass>& loop)
{
    double s = 0.0;
    for (std::size_t i = 0; i + 1 < loop.size(); ++i)
        s += loop[i].p.x * loop[i + 1].p.y - loop[i + 1].p.x * loop[i].p.y;
    return 0.5 * s;
}

// ---- Elevation crossings --------------------------------------------------------------------

std::vector<P3> readChain(const double* buffer, int count)
{
    std::vector<P3> out(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        out[i] = {buffer[3 * i], buffer[3 * i + 1], buffer[3 * i + 2]};
    return out;
}

bool allFinite(const std::vector<P3>& chain)
{
    return std::all_of(chain.begin(), chain.end(), [](const P3& p) { return finite(p); });
}

// The value is the height on the second chain at the crossing; the two points are its places on
// the first and the second chain.
struct Crossing
{
    double value;
    P3 first, second;
};

// Takes the height of a minus the height of b at the vertices of b and looks for zeros and sign
// changes along b. The two chains are therefore not interchangeable, and the results come in the
// order of b.
std::vector<Crossing> elevationCrossings(const std::vector<P3>& a, const std::vector<P3>& b)
{
    double scale = 0.0;
    for (const auto* chain : {&a, &b})
        for (const P3& p : *chain)
            scale = std::max(scale, std::fabs(p.z));
    // The tolerance grows with the largest height: at 100 it is about 1e-10. Differences within it
    // become exactly zero, so rounding noise at a touching vertex does not read as a change of
    // sign.
    const double eps = 1e-12 * (scale + 1.0);
    std::vector<double> e(b.size());
    for (std::size_t j = 0; j < b.size(); ++j)
    {
        e[j] = heightAt(a, closestOnChain(a, b[j])) - b[j].z;
        if (std::fabs(e[j]) <= eps)
            e[j] = 0.0;
    }
    std::vector<Crossing> out;
    // s lies on b; its partner is the closest place on a, found anew because the interpolated
    // point is not a vertex.
    auto add = [&](const P3& s)
    {
        const ChainPlace c = closestOnChain(a, s);
        out.push_back({s.z, c.point, s});
    };
    for (std::size_t j = 0; j < b.size(); ++j)
    {
        if (e[j] == 0.0)
            add(b[j]);
        // Both ends must be strictly nonzero, so a crossing at a vertex, already added above, is
        // not added again by its neighbouring segments. Differences of 2 and -6 cross at 2 / 8 =
        // 0.25 of the segment.
        if (j + 1 < b.size() && ((e[j] > 0.0 && e[j + 1] < 0.0) || (e[j] < 0.0 && e[j + 1] > 0.0)))
            add(lerp(b[j], b[j + 1], e[j] / (e[j] - e[j + 1])));
    }
    return out;
}
} // namespace
} // namespace vdn::grade

using namespace vdn::grade;

extern "C"
{
    // Cuts the listed chain where it meets itself, walks it with a stack that splits off a loop at
    // each return to a known place, and rewrites the list. An open chain keeps what is left
    // without its loops; a closed one keeps its largest loop of the wanted orientation. Crossing
    // points that the result uses are appended as new records.
    VD_NATIVE_API int VD_J_DLOO6(double* records, int* width, int* xColumn, int* yColumn, int* zColumn, int* count,
                                 int* capacity, int* list, int* listCount, int* listCapacity, int* orientation)
    {
        Layout layout;
        if (!records || !layout.read(width, xColumn, yColumn, zColumn, true) || !count || !capacity || !list ||
            !listCount || !listCapacity)
            return kBadInput;
        const int np = *count, nc = *listCount;
        if (np < 0 || np > *capacity || nc < 0 || nc > *listCapacity)
            return kBadInput;
        // List entries are 1-based record numbers, checked here before they are used to index the
        // records.
        for (int i = 0; i < nc; ++i)
            if (list[i] < 1 || list[i] > np)
                return kBadInput;
        if (nc < 3)
            return kOk; // no loop in fewer than three entries
        // Passes through equal plan points share an identity: the first record with them.
        std::unordered_map<std::uint64_t, std::vector<int>> byPlace;
        std::vector<P3> pts(static_cast<std::size_t>(nc));
        std::vector<int> ids(static_cast<std::size_t>(nc));
        for (int i = 0; i < nc; ++i)
        {
            pts[i] = layout.point(records, list[i] - 1);
            if (!finite(pts[i]))
                return kBadInput;
            auto& bucket = byPlace[planKey(pts[i])];
            int id = -1;
            // The bucket holds one record number per distinct place, so at most one entry matches.
            for (const int r : bucket)
            {
                const P3 q = layout.point(records, r - 1);
                if (q.x == pts[i].x && q.y == pts[i].y)
                    id = r;
            }
            if (id < 0)
            {
                bucket.push_back(list[i]);
                id = list[i];
            }
            ids[i] = id;
        }
        // Closed is decided by place: the first and last entries may be different records with the
        // same x and y.
        const bool closed = ids.front() == ids.back();
        // Points where the chain crosses itself: new identities beyond the records.
        std::vector<std::vector<Cut>> cuts(static_cast<std::size_t>(nc - 1));
        std::vector<P3> added;
        const std::size_t segments = static_cast<std::size_t>(nc - 1);
        segmentPairs(pts,
                     [&](int i, int j)
                     {
                         // Neighbouring segments share a vertex, as do the first and last of a
                         // closed chain; that joint is not a self-crossing.
                         if (j == i + 1 || (closed && i == 0 && static_cast<std::size_t>(j) == segments - 1))
                             return;
                         const P3 &p = pts[i], &q = pts[i + 1], &r = pts[j], &s = pts[j + 1];
                         const double o1 = orient(p, q, r), o2 = orient(p, q, s);
                         const double o3 = orient(r, s, p), o4 = orient(r, s, q);
                         // A proper crossing needs r and s strictly on opposite sides of p-q, and
                         // p and q strictly on opposite sides of r-s. A zero means an end on the
                         // other line, which is left to touch.
                         if (sign(o1) * sign(o2) < 0 && sign(o3) * sign(o4) < 0)
                         {
                             // The side values are proportional to the distance from the other
                             // line: o3 = 3 and o4 = -1 put the crossing at 3 / 4 of p-q.
                             const double t = o3 / (o3 - o4);
                             const double u = o1 / (o1 - o2);
                             P3 x = lerp(p, q, t);
                             // Crossings are numbered on from the records: with np = 10 the first
                             // is 11. Both segments receive the same number, so the walk
                             // recognises the place on its second pass.
                             const int id = np + static_cast<int>(added.size()) + 1;
                             added.push_back(x);
                             cuts[i].push_back({t, id});
                             cuts[j].push_back({u, id});
                             return;
                         }
                         // A vertex lying inside the other segment.
                         auto touch = [&](int seg, const P3& a, const P3& b, double o, int vertex)
                         {
                             // The vertex must lie exactly on the line. One that shares its place
                             // with an end of the segment is left out, as the walk already passes
                             // that identity there.
                             if (o == 0.0 && strictlyBetween(a, b, pts[vertex]) && ids[vertex] != ids[seg] &&
                                 ids[vertex] != ids[seg + 1])
                                 cuts[seg].push_back({closestParameter(a, b, pts[vertex]), ids[vertex]});
                         };
                         touch(i, p, q, o1, j);
                         touch(i, p, q, o2, j + 1);
                         touch(j, r, s, o3, i);
                         touch(j, r, s, o4, i + 1);
                     });
        // The chain with the cut points in place.
        std::vector<Pass> walk;
        for (std::size_t i = 0; i < segments; ++i)
        {
            walk.push_back({ids[i], pts[i]});
            // Cuts were collected in pair order; the walk needs them in the order they are met
            // along the segment.
            std::sort(cuts[i].begin(), cuts[i].end(), [](const Cut& a, const Cut& b) { return a.t < b.t; });
            for (const Cut& c : cuts[i])
            {
                // A vertex inside this segment can be reported twice, as the end of one segment
                // and the start of the next. The two cuts have equal parameters, and the second is
                // dropped here so that it does not form an empty loop.
                if (walk.back().id == c.id)
                    continue;
                const P3 at = c.id > np ? added[static_cast<std::size_t>(c.id - np - 1)] : layout.point(records, c.id - 1);
                walk.push_back({c.id, at});
            }
        }
        walk.push_back({ids.back(), pts.back()});
        // Each return to a point on the way closes a loop.
        std::vector<Pass> stack;
        std::unordered_map<int, std::size_t> onStack;
        std::vector<std::vector<Pass>> loops;
        // For the walk 1 2 3 4 2 5, the second 2 splits off the loop 2 3 4 2 and cuts the stack
        // back to 1 2; the 5 then leaves 1 2 5.
        for (const Pass& pass : walk)
        {
            const auto it = onStack.find(pass.id);
            if (it == onStack.end())
            {
                onStack[pass.id] = stack.size();
                stack.push_back(pass);
                continue;
            }
            std::vector<Pass> loop(stack.begin() + static_cast<std::ptrdiff_t>(it->second), stack.end());
            loop.push_back(pass);
            // Places on the removed loop are forgotten, so a later pass through one of them counts
            // as new. The meeting point itself stays on the stack.
            for (std::size_t k = it->second + 1; k < stack.size(); ++k)
                onStack.erase(stack[k].id);
            stack.resize(it->second + 1);
            loops.push_back(std::move(loop));
        }
        std::vector<Pass> result;
        // In a closed chain the last pass returns to the first point and empties the stack down to
        // it, so the answer has to come from the recorded loops instead.
        if (!closed)
            result = stack;
        else
        {
            const int want = orientation ? *orientation : 0;
            double best = 0.0;
            for (const auto& loop : loops)
            {
                const double a = shoelace(loop);
                // Orientation 1 accepts clockwise loops, 2 counter-clockwise ones, and other
                // values or a null pointer accept both. Loops of zero area, such as a path walked
                // out and back, are skipped.
                if ((want == 1 && a >= 0.0) || (want == 2 && a <= 0.0) || a == 0.0)
                    continue;
                // The strict comparison keeps the first of several loops of equal area.
                if (std::fabs(a) > best)
                {
                    best = std::fabs(a);
                    result = loop;
                }
            }
            if (result.empty())
                return kNothing;
        }
        // Only the cut points the result passes through are appended.
        std::vector<int> record(added.size(), 0);
        // Used crossings are renumbered without gaps in the order the result meets them. With np =
        // 10, if only crossing 13 is used, it becomes record 11.
        int next = np;
        for (const Pass& pass : result)
            if (pass.id > np && record[static_cast<std::size_t>(pass.id - np - 1)] == 0)
                record[static_cast<std::size_t>(pass.id - np - 1)] = ++next;
        // Both limits are tested before the caller's records or list change, so kTooSmall leaves
        // them intact.
        if (next > *capacity || result.size() > static_cast<std::size_t>(*listCapacity))
            return kTooSmall;
        for (std::size_t k = 0; k < added.size(); ++k)
            if (record[k] > 0)
            {
                double* r = layout.record(records, static_cast<std::size_t>(record[k] - 1));
                // The record may be wider than a point, so its other columns are cleared before
                // the coordinates are put in.
                std::fill(r, r + layout.width, 0.0);
                layout.put(records, static_cast<std::size_t>(record[k] - 1), added[k]);
            }
        for (std::size_t k = 0; k < result.size(); ++k)
            list[k] = result[k].id > np ? record[static_cast<std::size_t>(result[k].id - np - 1)] : result[k].id;
        *listCount = static_cast<int>(result.size());
        *count = next;
        return kOk;
    }

    // Writes one row of five per crossing: elevation, x and y on the first chain, x and y on the
    // second. Nothing is written unless the rows fit.
    VD_NATIVE_API int VD_IG_PR1(double* first, int* firstCount, double* second, int* secondCount, double* crossings,
                                int* crossingCount, int* crossingCapacity)
    {
        if (!first || !firstCount || !second || !secondCount || !crossings || !crossingCount ||
            !crossingCapacity || *firstCount < 1 || *secondCount < 1 || *crossingCapacity < 0)
            return kBadInput;
        const std::vector<P3> a = readChain(first, *firstCount), b = readChain(second, *secondCount);
        if (!allFinite(a) || !allFinite(b))
            return kBadInput;
        const std::vector<Crossing> found = elevationCrossings(a, b);
        if (found.size() > static_cast<std::size_t>(*crossingCapacity))
            return kTooSmall;
        for (std::size_t i = 0; i < found.size(); ++i)
        {
            double* r = crossings + 5 * i;
            r[0] = found[i].value;
            r[1] = found[i].first.x;
            r[2] = found[i].first.y;
            r[3] = found[i].second.x;
            r[4] = found[i].second.y;
        }
        *crossingCount = static_cast<int>(found.size());
        return kOk;
    }

    // Merges the crossings into both chains as lists of 1-based joint point numbers. The numbering
    // relies on the joint array starting with the points of the first chain followed by those of
    // the second; two new points per crossing go after its existing records.
    VD_NATIVE_API int VD_IG_PR2(double* joint, int* recordSize, int* xPlace, int* yPlace, int* zPlace,
                                int* jointCount, int* jointCapacity, double* first, int* firstCount, double* second,
                                int* secondCount, double* crossings, int* crossingCount, int* firstList,
                                int* firstListCount, int* firstListCapacity, int* secondList,
                                int* secondListCount, int* secondListCapacity, int* pairs, int* pairCount,
                                int* pairCapacity)
    {
        Layout layout;
        if (!joint || !layout.read(recordSize, xPlace, yPlace, zPlace, false) || !jointCount || !jointCapacity ||
            !first || !firstCount || !second || !secondCount || !crossingCount || !firstList || !firstListCount ||
            !firstListCapacity || !secondList || !secondListCount || !secondListCapacity || !pairs || !pairCount ||
            !pairCapacity)
            return kBadInput;
        const int na = *firstCount, nb = *secondCount, nv = *crossingCount, nj = *jointCount;
        // The joint array must already hold at least both chains, since the lists refer to their
        // points by position.
        if (na < 1 || nb < 1 || nv < 0 || (nv > 0 && !crossings) || nj < na + nb || nj > *jointCapacity)
            return kBadInput;
        const std::vector<P3> a = readChain(first, na), b = readChain(second, nb);
        if (!allFinite(a) || !allFinite(b))
            return kBadInput;
        // The key is the position along the chain, with vertex i at i, so that crossings sort in
        // between the vertices; the place is the number that goes into the list.
        struct Entry
        {
            double key;
            int place;
        };
        std::vector<Entry> walkA, walkB;
        // Each chain's own points, signed by which lies above at the closest place of the other.
        for (int i = 0; i < na; ++i)
        {
            const double other = heightAt(b, closestOnChain(b, a[i]));
            // Positive means the first chain is not above the second here, and the loop below
            // keeps the same meaning for the second chain. Numbers start at 1, so the sign is
            // never lost on a zero.
            walkA.push_back({static_cast<double>(i), a[i].z <= other ? i + 1 : -(i + 1)});
        }
        for (int j = 0; j < nb; ++j)
        {
            const double other = heightAt(a, closestOnChain(a, b[j]));
            // With na = 3, the second point of the second chain is number 5, or -5 where the first
            // chain lies above it.
            walkB.push_back({static_cast<double>(j), other <= b[j].z ? na + j + 1 : -(na + j + 1)});
        }
        std::vector<P3> appended;
        for (int i = 0; i < nv; ++i)
        {
            const double* r = crossings + 5 * static_cast<std::size_t>(i);
            // A crossing row has one elevation, which belongs to the second chain. The height on
            // the first chain is read from that chain below, so its zero here is a placeholder.
            const P3 onFirst{r[1], r[2], 0.0}, onSecond{r[3], r[4], r[0]};
            if (!finite(onFirst) || !finite(onSecond) || !std::isfinite(r[0]))
                return kBadInput;
            const ChainPlace ca = closestOnChain(a, onFirst), cb = closestOnChain(b, onSecond);
            appended.push_back({onFirst.x, onFirst.y, heightAt(a, ca)});
            appended.push_back(onSecond);
            // With nj = 8 the second crossing gets the numbers 11 on the first chain and 12 on the
            // second. These entries stay positive.
            walkA.push_back({placeKey(ca), nj + 2 * i + 1});
            walkB.push_back({placeKey(cb), nj + 2 * i + 2});
        }
        const auto byKey = [](const Entry& x, const Entry& y) { return x.key < y.key; };
        // The sort is stable and the chain's own points were added first, so a crossing that falls
        // on a vertex follows that vertex.
        std::stable_sort(walkA.begin(), walkA.end(), byKey);
        std::stable_sort(walkB.begin(), walkB.end(), byKey);
        // All four capacities are tested before the first write to the joint array, the lists or
        // the pairs.
        if (static_cast<std::size_t>(nj) + appended.size() > static_cast<std::size_t>(*jointCapacity) ||
            walkA.size() > static_cast<std::size_t>(*firstListCapacity) ||
            walkB.size() > static_cast<std::size_t>(*secondListCapacity) ||
            nv > *pairCapacity)
            return kTooSmall;
        for (std::size_t k = 0; k < appended.size(); ++k)
        {
            double* r = layout.record(joint, static_cast<std::size_t>(nj) + k);
            std::fill(r, r + layout.width, 0.0);
            layout.put(joint, static_cast<std::size_t>(nj) + k, appended[k]);
        }
        for (std::size_t k = 0; k < walkA.size(); ++k)
            firstList[k] = walkA[k].place;
        for (std::size_t k = 0; k < walkB.size(); ++k)
            secondList[k] = walkB[k].place;
        for (int i = 0; i < nv; ++i)
        {
            pairs[2 * i] = nj + 2 * i + 1;
            pairs[2 * i + 1] = nj + 2 * i + 2;
        }
        *jointCount = nj + static_cast<int>(appended.size());
        *firstListCount = static_cast<int>(walkA.size());
        *secondListCount = static_cast<int>(walkB.size());
        *pairCount = nv;
        return kOk;
    }

    // Intersects a polyline with the unbounded line through the two given points, so hits beyond
    // those points count too. Results follow the order of the polyline, with heights interpolated
    // along it.
    VD_NATIVE_API int VD_JM_LINP(double* vertices, int* width, int* xColumn, int* yColumn, int* zColumn,
                                 int* vertexCount, double* x0, double* y0, double* x1, double* y1, int* /*unused1*/,
                                 double* output, int* outputCount, int* outputCapacity, double* /*unused2*/)
    {
        Layout layout;
        if (!layout.read(width, xColumn, yColumn, zColumn, true) || !vertexCount || !x0 || !y0 || !x1 || !y1 ||
            !output || !outputCount || !outputCapacity || *vertexCount < 0 || *outputCapacity < 0 ||
            (*vertexCount > 0 && !vertices))
            return kBadInput;
        const P3 l0{*x0, *y0, 0.0}, l1{*x1, *y1, 0.0};
        // Two coincident points define no direction, and every side value would be zero.
        if (!finite(l0) || !finite(l1) || (l0.x == l1.x && l0.y == l1.y))
            return kBadInput;
        const int n = *vertexCount;
        std::vector<P3> v(static_cast<std::size_t>(n));
        std::vector<double> o(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
        {
            v[i] = layout.point(vertices, i);
            if (!finite(v[i]))
                return kBadInput;
            o[i] = orient(l0, l1, v[i]);
        }
        std::vector<P3> out;
        for (int i = 0; i < n; ++i)
        {
            // A vertex exactly on the line is output once, here; the test below needs strictly
            // opposite sides and does not repeat it.
            if (o[i] == 0.0)
                out.push_back(v[i]);
            if (i + 1 < n && sign(o[i]) * sign(o[i + 1]) < 0)
                out.push_back(lerp(v[i], v[i + 1], o[i] / (o[i] - o[i + 1])));
        }
        if (out.size() > static_cast<std::size_t>(*outputCapacity))
            return kTooSmall;
        for (std::size_t k = 0; k < out.size(); ++k)
        {
            output[3 * k] = out[k].x;
            output[3 * k + 1] = out[k].y;
            output[3 * k + 2] = out[k].z;
        }
        *outputCount = static_cast<int>(out.size());
        return kOk;
    }

    // Like VD_JM_LINP, but a segment may be an arc, given by the bulge stored at its start vertex.
    // Hits are output in order along the polyline with z = 0.
    VD_NATIVE_API int VD_JM_LJNP(double* vertices, int* width, int* xColumn, int* yColumn, int* bulgeColumn,
                                 int* vertexCount, double* x0, double* y0, double* x1, double* y1, double* output,
                                 int* outputCount, int* outputCapacity)
    {
        Layout layout;
        if (!layout.read(width, xColumn, yColumn, bulgeColumn, false) || !vertexCount || !x0 || !y0 || !x1 ||
            !y1 || !output || !outputCount || !outputCapacity || *vertexCount < 0 || *outputCapacity < 0 ||
            (*vertexCount > 0 && !vertices))
            return kBadInput;
        const P3 l0{*x0, *y0, 0.0}, l1{*x1, *y1, 0.0};
        if (!finite(l0) || !finite(l1) || (l0.x == l1.x && l0.y == l1.y))
            return kBadInput;
        const double len = std::hypot(l1.x - l0.x, l1.y - l0.y);
        const double ux = (l1.x - l0.x) / len, uy = (l1.y - l0.y) / len;
        const int n = *vertexCount;
        std::vector<P3> v(static_cast<std::size_t>(n));
        std::vector<double> o(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
        {
            v[i] = layout.point(vertices, i); // z holds the bulge
            if (!finite(v[i]))
                return kBadInput;
            // The bulge is replaced by zero so that it does not pass for a height.
            o[i] = orient(l0, l1, P3{v[i].x, v[i].y, 0.0});
        }
        std::vector<P3> out;
        for (int i = 0; i < n; ++i)
        {
            if (o[i] == 0.0)
                out.push_back({v[i].x, v[i].y, 0.0});
            if (i + 1 >= n)
                break;
            const P3 p{v[i].x, v[i].y, 0.0}, q{v[i + 1].x, v[i + 1].y, 0.0};
            const double bulge = v[i].z;
            // A zero bulge would divide by zero below, and coincident ends leave no chord to build
            // an arc on.
            if (bulge == 0.0 || (p.x == q.x && p.y == q.y))
            {
                if (sign(o[i]) * sign(o[i + 1]) < 0)
                    out.push_back(lerp(p, q, o[i] / (o[i] - o[i + 1])));
                continue;
            }
            // The arc: centre, radius, start angle and sweep (positive counter-clockwise).
            const double f = (1.0 - bulge * bulge) / (4.0 * bulge);
            const double cx = 0.5 * (p.x + q.x) - f * (q.y - p.y), cy = 0.5 * (p.y + q.y) + f * (q.x - p.x);
            const double r = std::hypot(p.x - cx, p.y - cy);
            const double a0 = std::atan2(p.y - cy, p.x - cx);
            const double sweep = 4.0 * std::atan(bulge);
            // The foot of the perpendicular from the centre to the line; the hits lie at equal
            // distances on either side of it.
            const double along = (cx - l0.x) * ux + (cy - l0.y) * uy;
            const double fx = l0.x + along * ux, fy = l0.y + along * uy;
            const double h = std::hypot(cx - fx, cy - fy);
            // The relative tolerance lets a tangent line that rounding puts just outside the
            // circle still count as touching.
            if (h > r * (1.0 + 1e-12))
                continue;
            // Half the chord cut from the line: r = 5 and h = 3 give 4. Zero means a tangent with
            // one contact point.
            const double half = h >= r ? 0.0 : std::sqrt(r * r - h * h);
            const double twoPi = 2.0 * std::numbers::pi;
            double found[2][2];
            int k = 0;
            for (const double s : {-half, half})
            {
                const double x = fx + s * ux, y = fy + s * uy;
                double phi = std::atan2(y - cy, x - cx) - a0;
                // For a clockwise arc the angle is mirrored, so in both cases it measures progress
                // from the start and compares with the sweep's magnitude.
                if (sweep < 0.0)
                    phi = -phi;
                // The difference of two atan2 values lies within 2 pi either way; adding 4 pi
                // makes it positive before fmod brings it into one turn.
                phi = std::fmod(phi + 2.0 * twoPi, twoPi);
                const double margin = 1e-12 * twoPi;
                // The margin leaves out the arc's ends, which are vertices and are handled by the
                // side test above.
                if (phi > margin && phi < std::fabs(sweep) - margin && (k == 0 || half > 0.0))
                {
                    found[k][0] = phi;
                    found[k][1] = s;
                    ++k;
                }
                if (half == 0.0)
                    break;
            }
            // The hits were found in the line's direction; sorting by angle puts them in the order
            // the arc meets them.
            if (k == 2 && found[1][0] < found[0][0])
                std::swap(found[0], found[1]);
            for (int m = 0; m < k; ++m)
                out.push_back({fx + found[m][1] * ux, fy + found[m][1] * uy, 0.0});
        }
        if (out.size() > static_cast<std::size_t>(*outputCapacity))
            return kTooSmall;
        for (std::size_t m = 0; m < out.size(); ++m)
        {
            output[3 * m] = out[m].x;
            output[3 * m + 1] = out[m].y;
            output[3 * m + 2] = 0.0;
        }
        *outputCount = static_cast<int>(out.size());
        return kOk;
    }
}
