// Surfaces between lines: the constrained triangulation of the area between two lines, and of
// the areas between a boundary and lines.

#include "VdMathematicsNative.h"

#include "vdnGradeSupport.h"
#include "vdnTriangulation.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

namespace vdn::grade
{
namespace
{
// Where a point of an area comes from: a record of one of the caller's buffers (set 0 or 1),
// or nowhere (set -1: a point the routine added).
struct Source
{
    int set = -1;
    int record = -1;
};

// An area to triangulate: its points, the closed loops that bound it (even-odd rule) and the
// polylines inside it that are constraint edges. Loops and polylines list point indexes.
// `sources`, when filled, runs beside `points`. `sides`, when filled, runs beside `points`
// too: the line of a slope band each point lies on (0 the edge the slope starts from, 1 the
// line it reaches, -1 neither).
struct Area
{
    std::vector<P3> points;
    std::vector<std::vector<int>> loops;
    std::vector<std::vector<int>> polylines;
    std::vector<Source> sources;
    std::vector<int> sides;

    int add(const P3& p, Source source = {}, int side = -1)
    {
        points.push_back(p);
        sources.push_back(source);
        sides.push_back(side);
        return static_cast<int>(points.size()) - 1;
    }
};

// A triangulated area: its corners, its triangles (counter-clockwise, indexes into `corners`)
// with their neighbours (-1 none), the outline loops, and for each point of the area the
// corner it became (-1: none).
struct Patch
{
    std::vector<P3> corners;
    std::vector<std::array<int, 3>> triangles;
    std::vector<std::vector<int>> outline;
    std::vector<int> cornerOf;
};

// A slope band is made of faces that each reach from the edge the slope starts from to the line
// it reaches: a triangle whose three corners lie on one of the two lines lies flat along that
// line, across the slope (at a mitred corner the four points lie on one circle and the plain
// triangulation may take either diagonal). Such a triangle swaps its free edge with the
// neighbour across it whose third corner lies on the other line, where the two make a convex
// quadrilateral: the new diagonal is a rung from line to line. Every swap turns one one-line
// triangle into two that touch both lines, so the passes end.
void rungsAcrossBand(const std::vector<int>& cornerSide, const std::set<std::pair<int, int>>& constrained,
                     Patch& patch)
{
    // By value: std::minmax answers references to its arguments, which end with the call.
    auto key = [](int a, int b) { return std::pair<int, int>(std::min(a, b), std::max(a, b)); };
    const std::size_t count = patch.triangles.size();
    for (std::size_t pass = 0; pass <= count; ++pass)
    {
        std::map<std::pair<int, int>, std::vector<std::pair<std::size_t, int>>> edges;
        for (std::size_t t = 0; t < count; ++t)
            for (int k = 0; k < 3; ++k)
                edges[key(patch.triangles[t][static_cast<std::size_t>(k)],
                          patch.triangles[t][static_cast<std::size_t>((k + 1) % 3)])]
                    .emplace_back(t, k);
        std::vector<char> touched(count, 0);
        bool swapped = false;
        for (std::size_t t = 0; t < count; ++t)
        {
            if (touched[t])
                continue;
            const auto tri = patch.triangles[t];
            const int s = cornerSide[static_cast<std::size_t>(tri[0])];
            if (s < 0 || cornerSide[static_cast<std::size_t>(tri[1])] != s ||
                cornerSide[static_cast<std::size_t>(tri[2])] != s)
                continue;
            for (int k = 0; k < 3 && !touched[t]; ++k)
            {
                const int a = tri[static_cast<std::size_t>(k)], b = tri[static_cast<std::size_t>((k + 1) % 3)];
                const int o = tri[static_cast<std::size_t>((k + 2) % 3)];
                if (constrained.count(key(a, b)))
                    continue;
                const auto& users = edges[key(a, b)];
                if (users.size() != 2)
                    continue;
                const auto [u, m] = users[0].first == t ? users[1] : users[0];
                if (touched[u])
                    continue;
                const int q = patch.triangles[u][static_cast<std::size_t>((m + 2) % 3)];
                const int qs = cornerSide[static_cast<std::size_t>(q)];
                if (qs < 0 || qs == s)
                    continue;
                const P3& pa = patch.corners[static_cast<std::size_t>(a)];
                const P3& pb = patch.corners[static_cast<std::size_t>(b)];
                const P3& po = patch.corners[static_cast<std::size_t>(o)];
                const P3& pq = patch.corners[static_cast<std::size_t>(q)];
                if (sign(orient(po, pq, pa)) * sign(orient(po, pq, pb)) >= 0)
                    continue; // not convex: the rung would leave the pair
                // (a, b, o) and (b, a, q) counter-clockwise become (a, q, o) and (q, b, o).
                patch.triangles[t] = {a, q, o};
                patch.triangles[u] = {q, b, o};
                touched[t] = touched[u] = 1;
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }
}

int triangulateArea(const Area& area, double tolerance, Patch& patch)
{
    const std::size_t n = area.points.size();
    if (n < 3)
        return kNothing;
    TinMesh mesh;
    mesh.reserveVertices(static_cast<int>(n) + 64);
    const TinVector<int> order = TinMesh::insertionOrder(&area.points[0].x, &area.points[0].y, 3, n);
    std::vector<int> vertexOf(n, -1);
    for (std::size_t k = 0; k < n; ++k)
    {
        const P3& p = area.points[static_cast<std::size_t>(order[k])];
        vertexOf[static_cast<std::size_t>(order[k])] = mesh.addVertex(p.x, p.y, p.z, order[k]);
    }
    if (!mesh.build(static_cast<int>(n), tolerance))
        return kNothing;
    auto rep = [&](int i) { return mesh.representative[static_cast<std::size_t>(vertexOf[static_cast<std::size_t>(i)])]; };
    const int limit = INT_MAX / 4;
    const std::uint8_t edge = TinMesh::kConstrained | TinMesh::kParity;
    for (const auto& loop : area.loops)
        for (std::size_t k = 0; k < loop.size(); ++k)
        {
            const int a = rep(loop[k]), b = rep(loop[(k + 1) % loop.size()]);
            if (a == b)
                continue;
            const int code = mesh.insertConstraint(a, b, edge, edge, limit);
            if (code != 0)
                return code;
        }
    for (const auto& line : area.polylines)
        for (std::size_t k = 0; k + 1 < line.size(); ++k)
        {
            const int a = rep(line[k]), b = rep(line[k + 1]);
            if (a == b)
                continue;
            const int code = mesh.insertConstraint(a, b, TinMesh::kConstrained, TinMesh::kConstrained, limit);
            if (code != 0)
                return code;
        }
    const TinVector<std::uint8_t> keep = mesh.keptTriangles(1);
    const int slots = mesh.triangleSlots();
    std::vector<int> corner(static_cast<std::size_t>(mesh.vertexCount()), -1);
    std::vector<int> number(static_cast<std::size_t>(slots), -1);
    // Corners numbered in the order of the area's points, then the vertices the mesh added.
    std::vector<char> used(static_cast<std::size_t>(mesh.vertexCount()), 0);
    for (int t = 0; t < slots; ++t)
        if (keep[t])
            for (int j = 0; j < 3; ++j)
                used[static_cast<std::size_t>(mesh.cornerAt(3 * t + j))] = 1;
    auto numberVertex = [&](int v)
    {
        if (used[static_cast<std::size_t>(v)] && corner[static_cast<std::size_t>(v)] < 0)
        {
            corner[static_cast<std::size_t>(v)] = static_cast<int>(patch.corners.size());
            patch.corners.push_back({mesh.xy[2 * static_cast<std::size_t>(v)],
                                     mesh.xy[2 * static_cast<std::size_t>(v) + 1], mesh.z[static_cast<std::size_t>(v)]});
        }
    };
    for (std::size_t i = 0; i < n; ++i)
        numberVertex(rep(static_cast<int>(i)));
    for (int v = 0; v < mesh.vertexCount(); ++v)
        numberVertex(v);
    patch.cornerOf.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        patch.cornerOf[i] = corner[static_cast<std::size_t>(rep(static_cast<int>(i)))];
    for (int t = 0; t < slots; ++t)
        if (keep[t])
        {
            number[static_cast<std::size_t>(t)] = static_cast<int>(patch.triangles.size());
            patch.triangles.push_back({corner[static_cast<std::size_t>(mesh.cornerAt(3 * t))],
                                       corner[static_cast<std::size_t>(mesh.cornerAt(3 * t + 1))],
                                       corner[static_cast<std::size_t>(mesh.cornerAt(3 * t + 2))]});
        }
    if (patch.triangles.empty())
        return kNothing;
    if (area.sides.size() == n)
    {
        // The line of each corner (a corner of points from both lines, or one the mesh added,
        // belongs to neither), and the constraint edges, which never swap.
        std::vector<int> cornerSide(patch.corners.size(), -2);
        for (std::size_t i = 0; i < n; ++i)
        {
            const int c = patch.cornerOf[i];
            if (c < 0)
                continue;
            int& side = cornerSide[static_cast<std::size_t>(c)];
            side = side == -2 || side == area.sides[i] ? area.sides[i] : -1;
        }
        for (int& side : cornerSide)
            side = std::max(side, -1);
        std::set<std::pair<int, int>> constrained;
        auto keep = [&](const std::vector<int>& line, bool closedLoop)
        {
            const std::size_t m = line.size();
            for (std::size_t k = 0; k + (closedLoop ? 0 : 1) < m; ++k)
            {
                const int a = patch.cornerOf[static_cast<std::size_t>(line[k])];
                const int b = patch.cornerOf[static_cast<std::size_t>(line[(k + 1) % m])];
                if (a >= 0 && b >= 0 && a != b)
                    constrained.insert(std::minmax(a, b));
            }
        };
        for (const auto& loop : area.loops)
            keep(loop, true);
        for (const auto& line : area.polylines)
            keep(line, false);
        rungsAcrossBand(cornerSide, constrained, patch);
    }
    // The outline: half-edges of kept triangles whose twin is not kept, walked with the area on
    // the left; from the end of one, around its end vertex to the next.
    auto kept = [&](int h) { return keep[static_cast<std::size_t>(h / 3)] != 0; };
    auto nextIn = [](int h) { return 3 * (h / 3) + (h % 3 + 1) % 3; };
    std::vector<char> done(3 * static_cast<std::size_t>(slots), 0);
    for (int t = 0; t < slots; ++t)
    {
        if (!keep[t])
            continue;
        for (int j = 0; j < 3; ++j)
        {
            const int h0 = 3 * t + j;
            if (done[static_cast<std::size_t>(h0)] || kept(mesh.twinAt(h0)))
                continue;
            std::vector<int> loop;
            int h = h0;
            for (std::size_t guard = 0; guard <= 3 * static_cast<std::size_t>(slots); ++guard)
            {
                done[static_cast<std::size_t>(h)] = 1;
                loop.push_back(corner[static_cast<std::size_t>(mesh.cornerAt(h))]);
                int g = nextIn(h);
                while (kept(mesh.twinAt(g)))
                    g = nextIn(mesh.twinAt(g));
                h = g;
                if (h == h0)
                    break;
            }
            loop.push_back(loop.front());
            patch.outline.push_back(std::move(loop));
        }
    }
    return kOk;
}

std::uint64_t bitsOf(double v)
{
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// The TIN of several patches: points with equal plan coordinates are one, triangles link
// across the edges they share.
class Assembly
{
public:
    // The output number (0-based) of a plan point, numbering it when `add`; -1 when unknown.
    int number(const P3& p, bool add)
    {
        const auto key = std::make_pair(bitsOf(p.x), bitsOf(p.y));
        const auto it = m_numbers.find(key);
        if (it != m_numbers.end())
            return it->second;
        if (!add)
            return -1;
        const int k = static_cast<int>(points.size());
        m_numbers.emplace(key, k);
        points.push_back(p);
        return k;
    }
    bool used(const P3& p) const { return m_used.count(std::make_pair(bitsOf(p.x), bitsOf(p.y))) != 0; }
    void markUsed(const Patch& patch)
    {
        for (const P3& p : patch.corners)
            m_used.emplace(bitsOf(p.x), bitsOf(p.y));
    }
    // Appends a patch's triangles; answers its outline in output numbers, and the output
    // number of each of its corners in `out`.
    std::vector<std::vector<int>> add(const Patch& patch, std::vector<int>& out)
    {
        out.resize(patch.corners.size());
        for (std::size_t i = 0; i < patch.corners.size(); ++i)
            out[i] = number(patch.corners[i], true);
        for (const auto& t : patch.triangles)
            triangles.push_back({out[static_cast<std::size_t>(t[0])], out[static_cast<std::size_t>(t[1])],
                                 out[static_cast<std::size_t>(t[2])]});
        std::vector<std::vector<int>> outline;
        for (const auto& loop : patch.outline)
        {
            std::vector<int> l;
            for (const int c : loop)
                l.push_back(out[static_cast<std::size_t>(c)]);
            outline.push_back(std::move(l));
        }
        return outline;
    }
    // Neighbours across shared edges (-1 none; an edge of more than two triangles links none).
    std::vector<std::array<int, 3>> links() const
    {
        std::vector<std::array<int, 3>> out(triangles.size(), {-1, -1, -1});
        std::map<std::pair<int, int>, std::vector<std::pair<int, int>>> edges;
        for (std::size_t t = 0; t < triangles.size(); ++t)
            for (int k = 0; k < 3; ++k)
            {
                const int a = triangles[t][static_cast<std::size_t>(k)], b = triangles[t][static_cast<std::size_t>((k + 1) % 3)];
                edges[std::minmax(a, b)].emplace_back(static_cast<int>(t), k);
            }
        for (const auto& e : edges)
            if (e.second.size() == 2)
            {
                const auto [t1, k1] = e.second[0];
                const auto [t2, k2] = e.second[1];
                out[static_cast<std::size_t>(t1)][static_cast<std::size_t>(k1)] = t2;
                out[static_cast<std::size_t>(t2)][static_cast<std::size_t>(k2)] = t1;
            }
        return out;
    }

    std::vector<P3> points;
    std::vector<std::array<int, 3>> triangles;

private:
    std::map<std::pair<std::uint64_t, std::uint64_t>, int> m_numbers;
    std::set<std::pair<std::uint64_t, std::uint64_t>> m_used;
};

// A line buffer read with the record number of every point.
struct Lines
{
    std::vector<std::vector<P3>> points;
    std::vector<std::vector<int>> records;
};

bool readRecords(const double* buffer, int records, Lines& out)
{
    if (records < 0 || (records > 0 && !buffer))
        return false;
    std::vector<P3> line;
    std::vector<int> recs;
    for (int i = 0; i < records; ++i)
    {
        const double* r = buffer + 3 * static_cast<std::size_t>(i);
        if (r[0] == kSeparator && r[1] == kSeparator && r[2] == kSeparator)
        {
            out.points.push_back(std::move(line));
            out.records.push_back(std::move(recs));
            line.clear();
            recs.clear();
            continue;
        }
        const P3 p{r[0], r[1], r[2]};
        if (!finite(p))
            return false;
        line.push_back(p);
        recs.push_back(i);
    }
    if (!line.empty())
    {
        out.points.push_back(std::move(line));
        out.records.push_back(std::move(recs));
    }
    return true;
}

bool isClosed(const std::vector<P3>& line, double tolerance)
{
    return line.size() >= 4 && planDistance(line.front(), line.back()) <= tolerance;
}

// Writes the assembly into the caller's buffers; answers 0 or -5.
int writeAssembly(const Assembly& assembly, double* points, const Layout& layout, int* pointCount,
                  int pointCapacity, int* corners, int* neighbours, int* triangleCount, int triangleCapacity)
{
    if (assembly.points.size() > static_cast<std::size_t>(pointCapacity) ||
        assembly.triangles.size() > static_cast<std::size_t>(triangleCapacity))
        return kTooSmall;
    for (std::size_t i = 0; i < assembly.points.size(); ++i)
        layout.put(points, i, assembly.points[i]);
    const auto links = assembly.links();
    for (std::size_t t = 0; t < assembly.triangles.size(); ++t)
        for (std::size_t k = 0; k < 3; ++k)
        {
            corners[3 * t + k] = assembly.triangles[t][k] + 1;
            neighbours[3 * t + k] = links[t][k] + 1;
        }
    *pointCount = static_cast<int>(assembly.points.size());
    *triangleCount = static_cast<int>(assembly.triangles.size());
    return kOk;
}

// For each record of a line buffer, its output number + 1 (0: a separator or no corner);
// `numberOf(line, k)` answers it for point k of a line.
template <class NumberOf>
bool writeMap(const Lines& lines, int records, int* map, int* mapCount, int* mapCapacity, NumberOf&& numberOf)
{
    if (!map || !mapCount || !mapCapacity)
        return true; // the caller does not ask for it
    if (*mapCapacity < records)
        return false;
    std::fill(map, map + records, 0);
    for (std::size_t l = 0; l < lines.points.size(); ++l)
        for (std::size_t k = 0; k < lines.points[l].size(); ++k)
            map[lines.records[l][k]] = numberOf(l, k);
    *mapCount = records;
    return true;
}

double readTolerance(const double* tolerance)
{
    const double t = tolerance && std::isfinite(*tolerance) ? *tolerance : 0.0;
    return std::max(t, 0.0);
}
} // namespace
} // namespace vdn::grade

using namespace vdn::grade;

extern "C"
{
    VD_NATIVE_API int VD_J_TRS4T(double* first, int* firstCount, double* second, int* secondCount, double* others,
                                 int* otherCount, double* tolerance, double* points, int* recordSize, int* xPlace,
                                 int* yPlace, int* zPlace, int* pointCount, int* pointCapacity, int* firstMap,
                                 int* firstMapCount, int* firstMapCapacity, int* secondMap, int* secondMapCount,
                                 int* secondMapCapacity, int* otherMap, int* otherMapCount, int* otherMapCapacity,
                                 int* corners, int* neighbours, int* triangleCount, int* triangleCapacity,
                                 int* /*reserved1*/, int* /*reserved1Count*/, int* /*reserved1Capacity*/,
                                 int* /*reserved2*/)
    {
        Layout layout;
        if (!firstCount || !secondCount || !otherCount || !points || !layout.read(recordSize, xPlace, yPlace, zPlace, false) ||
            !pointCount || !pointCapacity || !corners || !neighbours || !triangleCount || !triangleCapacity ||
            *pointCapacity < 0 || *triangleCapacity < 0)
            return kBadInput;
        Lines a, b, c;
        if (!readRecords(first, *firstCount, a) || !readRecords(second, *secondCount, b) ||
            !readRecords(others, *otherCount, c))
            return kBadInput;
        const double tol = readTolerance(tolerance);
        Area area;
        // The first line is the edge a slope starts from, the second the line it reaches.
        auto chainOf = [&](const Lines& lines, int side)
        {
            std::vector<int> chain;
            for (const auto& line : lines.points)
                for (const P3& p : line)
                    chain.push_back(area.add(p, {}, side));
            return chain;
        };
        std::vector<int> ca = chainOf(a, 0), cb = chainOf(b, 1);
        auto closedChain = [&](const std::vector<int>& chain)
        {
            return chain.size() >= 4 &&
                   planDistance(area.points[static_cast<std::size_t>(chain.front())],
                                area.points[static_cast<std::size_t>(chain.back())]) <= tol;
        };
        if (closedChain(ca) && closedChain(cb))
        {
            area.loops.push_back(ca);
            area.loops.push_back(cb);
        }
        else
        {
            std::vector<int> loop = ca;
            loop.insert(loop.end(), cb.rbegin(), cb.rend());
            area.loops.push_back(std::move(loop));
        }
        for (const auto& line : c.points)
        {
            std::vector<int> chain;
            for (const P3& p : line)
                chain.push_back(area.add(p));
            area.polylines.push_back(std::move(chain));
        }
        Patch patch;
        const int code = triangulateArea(area, tol, patch);
        if (code != kOk)
            return code;
        Assembly assembly;
        for (const P3& p : patch.corners)
            assembly.number(p, true);
        std::vector<int> numbers;
        assembly.add(patch, numbers);
        // The area's points are the records of the three buffers in order.
        std::size_t next = 0;
        auto byCorner = [&](std::size_t, std::size_t) { return patch.cornerOf[next++] + 1; };
        if (!writeMap(a, *firstCount, firstMap, firstMapCount, firstMapCapacity, byCorner))
            return kTooSmall;
        next = ca.size();
        if (!writeMap(b, *secondCount, secondMap, secondMapCount, secondMapCapacity, byCorner))
            return kTooSmall;
        next = ca.size() + cb.size();
        if (!writeMap(c, *otherCount, otherMap, otherMapCount, otherMapCapacity, byCorner))
            return kTooSmall;
        return writeAssembly(assembly, points, layout, pointCount, *pointCapacity, corners, neighbours,
                             triangleCount, *triangleCapacity);
    }

    VD_NATIVE_API int VD_J_TRS5T(double* boundary, int* boundaryCount, double* lines, int* lineCount,
                                 double* tolerance, double* points, int* recordSize, int* xPlace, int* yPlace,
                                 int* zPlace, int* pointCount, int* pointCapacity, int* boundaryMap,
                                 int* boundaryMapCount, int* boundaryMapCapacity, int* lineMap, int* lineMapCount,
                                 int* lineMapCapacity, int* corners, int* neighbours, int* triangleCount,
                                 int* triangleCapacity, int* chains, int* chainCount, int* chainCapacity,
                                 int* /*reserved*/)
    {
        Layout layout;
        if (!boundaryCount || !lineCount || !points || !layout.read(recordSize, xPlace, yPlace, zPlace, false) ||
            !pointCount || !pointCapacity || !corners || !neighbours || !triangleCount || !triangleCapacity ||
            !chains || !chainCount || !chainCapacity || *pointCapacity < 0 || *triangleCapacity < 0 ||
            *chainCapacity < 0)
            return kBadInput;
        Lines bd, ls;
        if (!readRecords(boundary, *boundaryCount, bd) || !readRecords(lines, *lineCount, ls))
            return kBadInput;
        const double tol = readTolerance(tolerance);
        constexpr int kBoundarySet = 0, kLineSet = 1;
        std::vector<P3> edge;
        std::vector<int> edgeRecords;
        for (std::size_t part = 0; part < bd.points.size(); ++part)
        {
            edge.insert(edge.end(), bd.points[part].begin(), bd.points[part].end());
            edgeRecords.insert(edgeRecords.end(), bd.records[part].begin(), bd.records[part].end());
        }
        if (edge.size() < 2)
            return kBadInput;
        const bool edgeClosed = isClosed(edge, tol);
        // A closed boundary without its repeated last point; `ring[k]` is `edge[k]`.
        const std::size_t ringSize = edgeClosed ? edge.size() - 1 : edge.size();
        // Sides of a slope band: the boundary is the edge the slope starts from (0), each line
        // the line it reaches (1).
        const auto boundaryPoint = [&](Area& area, std::size_t k)
        { return area.add(edge[k], {kBoundarySet, edgeRecords[k]}, 0); };

        std::vector<Patch> patches;
        std::vector<Area> areas;
        for (std::size_t l = 0; l < ls.points.size(); ++l)
        {
            const std::vector<P3>& line = ls.points[l];
            const std::vector<int>& lineRecords = ls.records[l];
            if (line.size() < 2)
                continue;
            Area area;
            if (edgeClosed && isClosed(line, tol))
            {
                std::vector<int> outer, inner;
                for (std::size_t k = 0; k < ringSize; ++k)
                    outer.push_back(boundaryPoint(area, k));
                for (std::size_t k = 0; k + 1 < line.size(); ++k)
                    inner.push_back(area.add(line[k], {kLineSet, lineRecords[k]}, 1));
                area.loops = {outer, inner};
            }
            else
            {
                // The line, then the boundary from the projection of its last point back to the
                // projection of its first: boundary points as indexes into `edge`.
                const ChainPlace pf = closestOnChain(edge, line.front());
                const ChainPlace pb = closestOnChain(edge, line.back());
                auto walk = [&](bool forward)
                {
                    std::vector<std::size_t> way;
                    const std::size_t segs = edge.size() - 1;
                    if (!edgeClosed)
                    {
                        if (forward)
                            for (std::size_t k = pb.segment + 1; k <= pf.segment; ++k)
                                way.push_back(k);
                        else
                            for (std::size_t k = pb.segment; k > pf.segment; --k)
                                way.push_back(k);
                    }
                    else if (forward)
                    {
                        std::size_t steps = (pf.segment + segs - pb.segment) % segs;
                        if (steps == 0 && pb.t > pf.t)
                            steps = segs;
                        for (std::size_t i = 0; i < steps; ++i)
                            way.push_back((pb.segment + 1 + i) % segs);
                    }
                    else
                    {
                        std::size_t steps = (pb.segment + segs - pf.segment) % segs;
                        if (steps == 0 && pb.t < pf.t)
                            steps = segs;
                        for (std::size_t i = 0; i < steps; ++i)
                            way.push_back((pb.segment + segs - i) % segs);
                    }
                    return way;
                };
                auto areaOf = [&](const std::vector<std::size_t>& way)
                {
                    std::vector<P3> poly(line.begin(), line.end());
                    poly.push_back(pb.point);
                    for (const std::size_t k : way)
                        poly.push_back(edge[k]);
                    poly.push_back(pf.point);
                    double s = 0.0;
                    for (std::size_t k = 0; k < poly.size(); ++k)
                    {
                        const P3& p = poly[k];
                        const P3& q = poly[(k + 1) % poly.size()];
                        s += p.x * q.y - q.x * p.y;
                    }
                    return std::fabs(0.5 * s);
                };
                std::vector<std::size_t> way;
                if (!edgeClosed)
                    way = walk(placeKey(pb) <= placeKey(pf));
                else
                {
                    std::vector<std::size_t> f = walk(true), g = walk(false);
                    way = areaOf(f) <= areaOf(g) ? f : g;
                }
                std::vector<int> loop;
                for (std::size_t k = 0; k < line.size(); ++k)
                    loop.push_back(area.add(line[k], {kLineSet, lineRecords[k]}, 1));
                loop.push_back(area.add(pb.point, {}, 0));
                for (const std::size_t k : way)
                    loop.push_back(boundaryPoint(area, k));
                loop.push_back(area.add(pf.point, {}, 0));
                area.loops.push_back(std::move(loop));
            }
            Patch patch;
            const int code = triangulateArea(area, tol, patch);
            if (code == kNothing)
                continue;
            if (code != kOk)
                return code;
            patches.push_back(std::move(patch));
            areas.push_back(std::move(area));
        }
        if (patches.empty())
            return kNothing;
        // Points numbered: the boundary's, the lines', then the added ones.
        Assembly assembly;
        for (const Patch& patch : patches)
            assembly.markUsed(patch);
        for (const auto* set : {&bd, &ls})
            for (const auto& line : set->points)
                for (const P3& p : line)
                    if (assembly.used(p))
                        assembly.number(p, true);
        // Each record maps to the corner its point became in the first area holding it, so a
        // point merged into a nearby one maps to that one.
        std::vector<int> recordMaps[2] = {std::vector<int>(static_cast<std::size_t>(*boundaryCount), 0),
                                          std::vector<int>(static_cast<std::size_t>(*lineCount), 0)};
        std::vector<int> chainList;
        for (std::size_t a = 0; a < patches.size(); ++a)
        {
            std::vector<int> numbers;
            for (const auto& loop : assembly.add(patches[a], numbers))
            {
                for (const int k : loop)
                    chainList.push_back(k + 1);
                chainList.push_back(0);
            }
            for (std::size_t i = 0; i < areas[a].points.size(); ++i)
            {
                const Source& from = areas[a].sources[i];
                const int corner = patches[a].cornerOf[i];
                if (from.set < 0 || corner < 0)
                    continue;
                int& entry = recordMaps[from.set][static_cast<std::size_t>(from.record)];
                if (entry == 0)
                    entry = numbers[static_cast<std::size_t>(corner)] + 1;
            }
        }
        // The repeated last point of a closed line or boundary is its first point; records of
        // no area keep their exact plan place, if that became a corner.
        auto completeMap = [&](const Lines& set, std::vector<int>& map)
        {
            for (std::size_t l = 0; l < set.points.size(); ++l)
            {
                const std::vector<int>& recs = set.records[l];
                if (recs.size() >= 2 && map[static_cast<std::size_t>(recs.back())] == 0 &&
                    isClosed(set.points[l], tol))
                    map[static_cast<std::size_t>(recs.back())] = map[static_cast<std::size_t>(recs.front())];
                for (std::size_t k = 0; k < recs.size(); ++k)
                    if (map[static_cast<std::size_t>(recs[k])] == 0)
                        map[static_cast<std::size_t>(recs[k])] = assembly.number(set.points[l][k], false) + 1;
            }
        };
        if (edgeClosed && !bd.records.empty())
        {
            int& last = recordMaps[kBoundarySet][static_cast<std::size_t>(edgeRecords.back())];
            if (last == 0)
                last = recordMaps[kBoundarySet][static_cast<std::size_t>(edgeRecords.front())];
        }
        completeMap(bd, recordMaps[kBoundarySet]);
        completeMap(ls, recordMaps[kLineSet]);
        if (chainList.size() > static_cast<std::size_t>(*chainCapacity))
            return kTooSmall;
        auto fromMap = [&](const Lines& set, const std::vector<int>& map)
        { return [&](std::size_t l, std::size_t k) { return map[static_cast<std::size_t>(set.records[l][k])]; }; };
        if (!writeMap(bd, *boundaryCount, boundaryMap, boundaryMapCount, boundaryMapCapacity,
                      fromMap(bd, recordMaps[kBoundarySet])) ||
            !writeMap(ls, *lineCount, lineMap, lineMapCount, lineMapCapacity, fromMap(ls, recordMaps[kLineSet])))
            return kTooSmall;
        const int code = writeAssembly(assembly, points, layout, pointCount, *pointCapacity, corners, neighbours,
                                       triangleCount, *triangleCapacity);
        if (code != kOk)
            return code;
        std::copy(chainList.begin(), chainList.end(), chains);
        *chainCount = static_cast<int>(chainList.size());
        return kOk;
    }
}
