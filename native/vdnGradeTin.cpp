// The boundary loops of a TIN and the lines where two TINs meet.

#include "VdMathematicsNative.h"

#include "vdnGradeSupport.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace vdn::grade
{
namespace
{
// ---- Boundary loops --------------------------------------------------------------------------

// The place of edge {a, b} in triangle t (the edge from corner k to corner k + 1), or -1.
int edgeIn(const int* corners, int t, int a, int b)
{
    const int* c = corners + 3 * static_cast<std::size_t>(t);
    for (int k = 0; k < 3; ++k)
    {
        const int p = c[k], q = c[(k + 1) % 3];
        if ((p == a && q == b) || (p == b && q == a))
            return k;
    }
    return -1;
}

// Every link names a triangle that holds the same edge and links back across it.
bool linksAreTin(const int* corners, const int* neighbours, int count)
{
    for (int t = 0; t < count; ++t)
        for (int k = 0; k < 3; ++k)
        {
            const int n = neighbours[3 * static_cast<std::size_t>(t) + k];
            if (n < 0 || n > count)
                return false;
            if (n == 0)
                continue;
            const int u = n - 1;
            const int* c = corners + 3 * static_cast<std::size_t>(t);
            const int e = edgeIn(corners, u, c[k], c[(k + 1) % 3]);
            if (u == t || e < 0 || neighbours[3 * static_cast<std::size_t>(u) + e] != t + 1)
                return false;
        }
    return true;
}

// ---- Two TINs --------------------------------------------------------------------------------

// A triangle in plan with the plane through its corners.
struct Facet
{
    P3 v[3]; // counter-clockwise
    double minX, minY, maxX, maxY, minZ, maxZ;
    double gx, gy; // height gradient
    bool valid;
    double height(double x, double y) const { return v[0].z + gx * (x - v[0].x) + gy * (y - v[0].y); }
};

Facet makeFacet(P3 a, P3 b, P3 c)
{
    Facet f{};
    double o = orient(a, b, c);
    if (o < 0.0)
    {
        std::swap(b, c);
        o = -o;
    }
    f.v[0] = a;
    f.v[1] = b;
    f.v[2] = c;
    f.minX = std::min({a.x, b.x, c.x});
    f.maxX = std::max({a.x, b.x, c.x});
    f.minY = std::min({a.y, b.y, c.y});
    f.maxY = std::max({a.y, b.y, c.y});
    f.minZ = std::min({a.z, b.z, c.z});
    f.maxZ = std::max({a.z, b.z, c.z});
    f.valid = o > 0.0 && finite(a) && finite(b) && finite(c);
    if (f.valid)
    {
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const double wx = c.x - a.x, wy = c.y - a.y, wz = c.z - a.z;
        const double det = ux * wy - uy * wx;
        f.valid = det != 0.0;
        if (f.valid)
        {
            f.gx = (uz * wy - uy * wz) / det;
            f.gy = (ux * wz - uz * wx) / det;
        }
    }
    return f;
}

struct Plan
{
    double x, y;
};

// The plan overlap of two counter-clockwise triangles: the second clipped by the half-planes of
// the first. Which side of an edge a corner lies on is decided exactly.
int overlap(const Facet& clip, const Facet& subject, Plan* out)
{
    Plan bufA[9], bufB[9];
    int n = 3;
    for (int i = 0; i < 3; ++i)
        bufA[i] = {subject.v[i].x, subject.v[i].y};
    Plan* in = bufA;
    Plan* res = bufB;
    for (int e = 0; e < 3 && n > 0; ++e)
    {
        const double a[2] = {clip.v[e].x, clip.v[e].y};
        const double b[2] = {clip.v[(e + 1) % 3].x, clip.v[(e + 1) % 3].y};
        int m = 0;
        for (int i = 0; i < n; ++i)
        {
            const Plan& p = in[i];
            const Plan& q = in[(i + 1) % n];
            const double pp[2] = {p.x, p.y}, qq[2] = {q.x, q.y};
            const double sp = orient2d(a, b, pp), sq = orient2d(a, b, qq);
            if (sp >= 0.0)
                res[m++] = p;
            if ((sp > 0.0 && sq < 0.0) || (sp < 0.0 && sq > 0.0))
            {
                const double t = sp / (sp - sq);
                res[m++] = {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
            }
        }
        n = m;
        std::swap(in, res);
    }
    for (int i = 0; i < n; ++i)
        out[i] = in[i];
    return n;
}

struct Segment
{
    P3 a, b;
};

// The segment where the planes of two triangles meet over their plan overlap.
bool meet(const Facet& fa, const Facet& fb, double tolerance, Segment& seg)
{
    double scale = 0.0;
    for (int i = 0; i < 3; ++i)
        scale = std::max({scale, std::fabs(fa.v[i].z), std::fabs(fb.v[i].z)});
    const double eps = 1e-11 * (scale + 1.0);
    // Heights over a triangle lie between its corners' heights: triangles whose height ranges
    // lie apart do not meet, wherever they overlap.
    if (fa.minZ - fb.maxZ > eps || fb.minZ - fa.maxZ > eps)
        return false;
    Plan poly[9];
    const int n = overlap(fa, fb, poly);
    if (n < 3)
        return false;
    double d[9];
    bool allZero = true;
    for (int i = 0; i < n; ++i)
    {
        d[i] = fa.height(poly[i].x, poly[i].y) - fb.height(poly[i].x, poly[i].y);
        if (std::fabs(d[i]) <= eps)
            d[i] = 0.0;
        else
            allZero = false;
    }
    if (allZero)
        return false; // the planes coincide here
    Plan found[18];
    int k = 0;
    for (int i = 0; i < n; ++i)
    {
        const int j = (i + 1) % n;
        if (d[i] == 0.0)
            found[k++] = poly[i];
        if ((d[i] > 0.0 && d[j] < 0.0) || (d[i] < 0.0 && d[j] > 0.0))
        {
            const double t = d[i] / (d[i] - d[j]);
            found[k++] = {poly[i].x + t * (poly[j].x - poly[i].x), poly[i].y + t * (poly[j].y - poly[i].y)};
        }
    }
    if (k < 2)
        return false;
    int bi = 0, bj = 1;
    double best = -1.0;
    for (int i = 0; i < k; ++i)
        for (int j = i + 1; j < k; ++j)
        {
            const double dd = std::hypot(found[i].x - found[j].x, found[i].y - found[j].y);
            if (dd > best)
            {
                best = dd;
                bi = i;
                bj = j;
            }
        }
    if (best <= tolerance)
        return false;
    seg.a = {found[bi].x, found[bi].y, fa.height(found[bi].x, found[bi].y)};
    seg.b = {found[bj].x, found[bj].y, fa.height(found[bj].x, found[bj].y)};
    return true;
}

// Triangles in a grid of cells: each triangle in every cell its box covers.
class FacetGrid
{
public:
    explicit FacetGrid(const std::vector<Facet>& facets) : m_facets(facets)
    {
        m_minX = m_minY = HUGE_VAL;
        m_maxX = m_maxY = -HUGE_VAL;
        std::size_t valid = 0;
        for (const Facet& f : facets)
            if (f.valid)
            {
                ++valid;
                m_minX = std::min(m_minX, f.minX);
                m_minY = std::min(m_minY, f.minY);
                m_maxX = std::max(m_maxX, f.maxX);
                m_maxY = std::max(m_maxY, f.maxY);
            }
        if (valid == 0)
            return;
        const double w = std::max(m_maxX - m_minX, 1e-300), h = std::max(m_maxY - m_minY, 1e-300);
        const double cells = std::max<double>(1.0, static_cast<double>(valid));
        m_size = std::sqrt(w * h / cells);
        if (!(m_size > 0.0))
            m_size = std::max(w, h);
        m_cols = static_cast<int>(std::min(4096.0, std::floor(w / m_size) + 1.0));
        m_rows = static_cast<int>(std::min(4096.0, std::floor(h / m_size) + 1.0));
        m_sizeX = w / m_cols * (1.0 + 1e-12);
        m_sizeY = h / m_rows * (1.0 + 1e-12);
        m_start.assign(static_cast<std::size_t>(m_cols) * m_rows + 1, 0);
        for (int pass = 0; pass < 2; ++pass)
        {
            if (pass == 1)
            {
                for (std::size_t c = 1; c < m_start.size(); ++c)
                    m_start[c] += m_start[c - 1];
                m_items.resize(m_start.back());
            }
            for (std::size_t i = 0; i < facets.size(); ++i)
            {
                const Facet& f = facets[i];
                if (!f.valid)
                    continue;
                int c0, r0, c1, r1;
                range(f, c0, r0, c1, r1);
                for (int r = r0; r <= r1; ++r)
                    for (int c = c0; c <= c1; ++c)
                    {
                        const std::size_t cell = static_cast<std::size_t>(r) * m_cols + c;
                        if (pass == 0)
                            ++m_start[cell + 1];
                        else
                            m_items[m_start[cell]++] = static_cast<int>(i);
                    }
            }
            if (pass == 1)
            {
                for (std::size_t c = m_start.size() - 1; c > 0; --c)
                    m_start[c] = m_start[c - 1];
                m_start[0] = 0;
            }
        }
        m_seen.assign(facets.size(), 0);
    }

    bool empty() const { return m_cols == 0; }
    // The sides of the grid's box a point lies beyond (1 left, 2 right, 4 below, 8 above; 0 on
    // or in the box).
    std::uint8_t outcode(double x, double y) const
    {
        return static_cast<std::uint8_t>((x < m_minX ? 1 : 0) | (x > m_maxX ? 2 : 0) | (y < m_minY ? 4 : 0) |
                                         (y > m_maxY ? 8 : 0));
    }

    // Calls visit(i) once for each triangle whose box meets the box of f.
    template <class Visit> void query(const Facet& f, Visit&& visit)
    {
        if (m_cols == 0 || f.maxX < m_minX || f.minX > m_maxX || f.maxY < m_minY || f.minY > m_maxY)
            return;
        ++m_stamp;
        int c0, r0, c1, r1;
        range(f, c0, r0, c1, r1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
            {
                const std::size_t cell = static_cast<std::size_t>(r) * m_cols + c;
                for (int k = m_start[cell]; k < m_start[cell + 1]; ++k)
                {
                    const int i = m_items[k];
                    if (m_seen[i] == m_stamp)
                        continue;
                    m_seen[i] = m_stamp;
                    const Facet& g = m_facets[i];
                    if (g.maxX < f.minX || g.minX > f.maxX || g.maxY < f.minY || g.minY > f.maxY)
                        continue;
                    visit(i);
                }
            }
    }

private:
    void range(const Facet& f, int& c0, int& r0, int& c1, int& r1) const
    {
        auto clampCell = [](double v, int n) { return static_cast<int>(std::clamp(v, 0.0, double(n - 1))); };
        c0 = clampCell(std::floor((f.minX - m_minX) / m_sizeX), m_cols);
        c1 = clampCell(std::floor((f.maxX - m_minX) / m_sizeX), m_cols);
        r0 = clampCell(std::floor((f.minY - m_minY) / m_sizeY), m_rows);
        r1 = clampCell(std::floor((f.maxY - m_minY) / m_sizeY), m_rows);
    }

    const std::vector<Facet>& m_facets;
    double m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0, m_size = 0, m_sizeX = 1, m_sizeY = 1;
    int m_cols = 0, m_rows = 0;
    std::vector<int> m_start;
    std::vector<int> m_items;
    std::vector<std::uint32_t> m_seen;
    std::uint32_t m_stamp = 0;
};

// Points merged within a distance: a hash of grid cells of that size.
class PointMerger
{
public:
    explicit PointMerger(double tolerance) : m_tol(tolerance) {}
    int node(const P3& p)
    {
        const long long cx = static_cast<long long>(std::floor(p.x / m_tol));
        const long long cy = static_cast<long long>(std::floor(p.y / m_tol));
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy)
            {
                const auto it = m_cells.find(key(cx + dx, cy + dy));
                if (it == m_cells.end())
                    continue;
                for (const int n : it->second)
                    if (planDistance(points[n], p) <= m_tol)
                        return n;
            }
        const int n = static_cast<int>(points.size());
        points.push_back(p);
        m_cells[key(cx, cy)].push_back(n);
        return n;
    }
    std::vector<P3> points;

private:
    static std::uint64_t key(long long x, long long y)
    {
        return static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(y);
    }
    double m_tol;
    std::unordered_map<std::uint64_t, std::vector<int>> m_cells;
};

// Chains through segments given as node pairs: each ends where the node's degree is not 2.
std::vector<std::vector<int>> chainSegments(int nodeCount, const std::vector<std::pair<int, int>>& segments)
{
    std::vector<int> start(static_cast<std::size_t>(nodeCount) + 1, 0);
    for (const auto& s : segments)
    {
        ++start[s.first + 1];
        ++start[s.second + 1];
    }
    for (int i = 0; i < nodeCount; ++i)
        start[i + 1] += start[i];
    std::vector<int> adj(start.back());
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (std::size_t k = 0; k < segments.size(); ++k)
    {
        adj[fill[segments[k].first]++] = static_cast<int>(k);
        adj[fill[segments[k].second]++] = static_cast<int>(k);
    }
    std::vector<char> used(segments.size(), 0);
    std::vector<std::vector<int>> chains;
    auto walk = [&](int from)
    {
        for (int e = start[from]; e < start[from + 1]; ++e)
        {
            int seg = adj[e];
            if (used[seg])
                continue;
            std::vector<int> chain{from};
            int at = from;
            while (true)
            {
                used[seg] = 1;
                at = segments[seg].first == at ? segments[seg].second : segments[seg].first;
                chain.push_back(at);
                if (start[at + 1] - start[at] != 2)
                    break;
                seg = -1;
                for (int f = start[at]; f < start[at + 1]; ++f)
                    if (!used[adj[f]])
                        seg = adj[f];
                if (seg < 0)
                    break;
            }
            chains.push_back(std::move(chain));
        }
    };
    for (int n = 0; n < nodeCount; ++n)
        if (start[n + 1] - start[n] != 2)
            walk(n);
    for (int n = 0; n < nodeCount; ++n)
        walk(n); // what is left are closed loops
    return chains;
}
} // namespace
} // namespace vdn::grade

using namespace vdn::grade;

extern "C"
{
    VD_NATIVE_API int VD_J_LIMMI(int* corners, int* neighbours, int* triangleCount, int* loops, int* loopCount,
                                 int* loopCapacity, int* /*work*/)
    {
        if (!triangleCount || !loopCount || !loopCapacity || *triangleCount < 0 || *loopCapacity < 0)
            return kBadInput;
        const int count = *triangleCount;
        if (count > 0 && (!corners || !neighbours))
            return kBadInput;
        if (*loopCapacity > 0 && !loops)
            return kBadInput;
        for (std::size_t i = 0; i < 3 * static_cast<std::size_t>(count); ++i)
            if (corners[i] < 1)
                return kBadInput;
        if (!linksAreTin(corners, neighbours, count))
            return kBadInput;
        auto at = [&](int t, int k) { return corners[3 * static_cast<std::size_t>(t) + k]; };
        auto link = [&](int t, int k) { return neighbours[3 * static_cast<std::size_t>(t) + k]; };
        std::vector<char> used(3 * static_cast<std::size_t>(count), 0);
        std::vector<int> out;
        for (int t0 = 0; t0 < count; ++t0)
            for (int k0 = 0; k0 < 3; ++k0)
            {
                if (link(t0, k0) != 0 || used[3 * static_cast<std::size_t>(t0) + k0])
                    continue;
                // Walk the loop: from the end of the current edge, around that point through the
                // triangles, to the next edge without a neighbour.
                int t = t0, k = k0;
                int from = at(t, k), to = at(t, (k + 1) % 3);
                out.push_back(from);
                const std::size_t guard = 3 * static_cast<std::size_t>(count) + 3;
                std::size_t steps = 0;
                while (true)
                {
                    used[3 * static_cast<std::size_t>(t) + k] = 1;
                    out.push_back(to);
                    // The other edge of t at `to`, then across links until an edge has none.
                    int e = -1;
                    for (int j = 0; j < 3; ++j)
                        if (j != k && (at(t, j) == to || at(t, (j + 1) % 3) == to))
                            e = j;
                    std::size_t turn = 0;
                    while (link(t, e) != 0)
                    {
                        const int a = at(t, e), b = at(t, (e + 1) % 3);
                        const int u = link(t, e) - 1;
                        const int shared = edgeIn(corners, u, a, b);
                        int next = -1;
                        for (int j = 0; j < 3; ++j)
                            if (j != shared && (at(u, j) == to || at(u, (j + 1) % 3) == to))
                                next = j;
                        t = u;
                        e = next;
                        if (++turn > static_cast<std::size_t>(count))
                            return kBadInput;
                    }
                    k = e;
                    from = to;
                    to = at(t, k) == from ? at(t, (k + 1) % 3) : at(t, k);
                    if (t == t0 && k == k0)
                        break;
                    if (used[3 * static_cast<std::size_t>(t) + k] || ++steps > guard)
                        return kBadInput;
                }
                out.push_back(0);
            }
        if (out.size() > static_cast<std::size_t>(*loopCapacity))
            return kTooSmall;
        std::copy(out.begin(), out.end(), loops);
        *loopCount = static_cast<int>(out.size());
        return kOk;
    }

    VD_NATIVE_API int VD_J_CRTR4(double* firstPoints, int* recordSize, int* xPlace, int* yPlace, int* zPlace,
                                 int* firstPointCount, int* pointCapacity, int* firstCorners,
                                 int* firstTriangleCount, double* secondPoints, int* recordSize2, int* xPlace2,
                                 int* yPlace2, int* zPlace2, int* secondCorners, int* secondTriangleCount,
                                 int* chains, int* chainCount, int* chainCapacity, int* /*work*/,
                                 double* tolerance)
    {
        Layout la, lb;
        if (!la.read(recordSize, xPlace, yPlace, zPlace, false) || !lb.read(recordSize2, xPlace2, yPlace2, zPlace2, false))
            return kBadInput;
        if (!firstPoints || !secondPoints || !firstPointCount || !pointCapacity || !firstTriangleCount ||
            !secondTriangleCount || !chainCount || !chainCapacity)
            return kBadInput;
        const int pa = *firstPointCount, fa = *firstTriangleCount, fb = *secondTriangleCount;
        if (pa < 0 || pa > *pointCapacity || fa < 0 || fb < 0 || *chainCapacity < 0 ||
            (fa > 0 && !firstCorners) || (fb > 0 && !secondCorners) || (*chainCapacity > 0 && !chains))
            return kBadInput;
        for (std::size_t i = 0; i < 3 * static_cast<std::size_t>(fa); ++i)
            if (firstCorners[i] < 1 || firstCorners[i] > pa)
                return kBadInput;
        int pb = 0; // the second TIN's points: as many as its highest corner names
        for (std::size_t i = 0; i < 3 * static_cast<std::size_t>(fb); ++i)
        {
            if (secondCorners[i] < 1)
                return kBadInput;
            pb = std::max(pb, secondCorners[i]);
        }
        // Every corner's point finite, and the size of the data for a default tolerance: the
        // points each TIN uses are marked, then read once, in order.
        double size = 0.0;
        auto usedPoints = [](const int* c, int triangles, int points)
        {
            std::vector<std::uint8_t> used(static_cast<std::size_t>(points), 0);
            for (std::size_t i = 0; i < 3 * static_cast<std::size_t>(triangles); ++i)
                used[static_cast<std::size_t>(c[i] - 1)] = 1;
            return used;
        };
        auto check = [&](const double* pts, const Layout& l, const std::vector<std::uint8_t>& used)
        {
            for (std::size_t i = 0; i < used.size(); ++i)
                if (used[i])
                {
                    const P3 p = l.point(pts, i);
                    if (!finite(p))
                        return false;
                    size = std::max({size, std::fabs(p.x), std::fabs(p.y)});
                }
            return true;
        };
        const bool indexFirst = fa < fb;
        std::vector<std::uint8_t> usedA = usedPoints(firstCorners, fa, pa), usedB = usedPoints(secondCorners, fb, pb);
        if (!check(firstPoints, la, usedA) || !check(secondPoints, lb, usedB))
            return kBadInput;
        double tol = tolerance && std::isfinite(*tolerance) ? *tolerance : 0.0;
        if (!(tol > 0.0))
            tol = std::max(1e-9 * size, 1e-300);
        auto facetOf = [](const double* pts, const Layout& l, const int* c, int t)
        {
            const int* r = c + 3 * static_cast<std::size_t>(t);
            return makeFacet(l.point(pts, static_cast<std::size_t>(r[0] - 1)),
                             l.point(pts, static_cast<std::size_t>(r[1] - 1)),
                             l.point(pts, static_cast<std::size_t>(r[2] - 1)));
        };

        // The TIN of fewer triangles goes into the grid; the triangles of the other are made
        // one at a time as they are walked.
        const double* indexedPoints = indexFirst ? firstPoints : secondPoints;
        const Layout& indexedLayout = indexFirst ? la : lb;
        const int* indexedCorners = indexFirst ? firstCorners : secondCorners;
        const int indexedCount = indexFirst ? fa : fb;
        std::vector<Facet> indexed(static_cast<std::size_t>(indexedCount));
        for (int t = 0; t < indexedCount; ++t)
            indexed[static_cast<std::size_t>(t)] = facetOf(indexedPoints, indexedLayout, indexedCorners, t);
        FacetGrid grid(indexed);
        PointMerger merger(tol);
        std::vector<std::pair<int, int>> segments;
        const double* walkedPoints = indexFirst ? secondPoints : firstPoints;
        const Layout& walkedLayout = indexFirst ? lb : la;
        const int* walkedCorners = indexFirst ? secondCorners : firstCorners;
        const int walkedCount = indexFirst ? fb : fa;
        // Each walked point's side of the grid's box, one bit a side: a triangle whose three
        // corners share a bit lies off the box and is passed over without reading its points.
        std::vector<std::uint8_t> outcode = std::move(indexFirst ? usedB : usedA);
        if (!grid.empty())
            for (std::size_t i = 0; i < outcode.size(); ++i)
                if (outcode[i])
                    outcode[i] = grid.outcode(walkedLayout.record(walkedPoints, i)[walkedLayout.x],
                                              walkedLayout.record(walkedPoints, i)[walkedLayout.y]);
        for (int t = 0; t < walkedCount && !grid.empty(); ++t)
        {
            const int* r = walkedCorners + 3 * static_cast<std::size_t>(t);
            if ((outcode[static_cast<std::size_t>(r[0] - 1)] & outcode[static_cast<std::size_t>(r[1] - 1)] &
                 outcode[static_cast<std::size_t>(r[2] - 1)]) != 0)
                continue;
            const Facet w = facetOf(walkedPoints, walkedLayout, walkedCorners, t);
            if (!w.valid)
                continue;
            grid.query(w,
                       [&](int i)
                       {
                           const Facet& fA = indexFirst ? indexed[static_cast<std::size_t>(i)] : w;
                           const Facet& fB = indexFirst ? w : indexed[static_cast<std::size_t>(i)];
                           Segment seg;
                           if (!meet(fA, fB, tol, seg))
                               return;
                           const int a = merger.node(seg.a), b = merger.node(seg.b);
                           if (a != b)
                               segments.emplace_back(std::min(a, b), std::max(a, b));
                       });
        }
        std::sort(segments.begin(), segments.end());
        segments.erase(std::unique(segments.begin(), segments.end()), segments.end());
        const std::vector<std::vector<int>> found =
            chainSegments(static_cast<int>(merger.points.size()), segments);

        // Points of the chains, appended in the order the chains first reach them.
        std::vector<int> record(merger.points.size(), 0);
        std::size_t added = 0, entries = 0;
        for (const auto& chain : found)
        {
            entries += chain.size() + 1;
            for (const int n : chain)
                if (record[n] == 0)
                    record[n] = pa + static_cast<int>(++added);
        }
        if (static_cast<std::size_t>(pa) + added > static_cast<std::size_t>(*pointCapacity) ||
            entries > static_cast<std::size_t>(*chainCapacity))
            return kTooSmall;
        for (std::size_t n = 0; n < merger.points.size(); ++n)
            if (record[n] > 0)
                la.put(firstPoints, static_cast<std::size_t>(record[n] - 1), merger.points[n]);
        std::size_t o = 0;
        for (const auto& chain : found)
        {
            for (const int n : chain)
                chains[o++] = record[n];
            chains[o++] = 0;
        }
        *chainCount = static_cast<int>(o);
        *firstPointCount = pa + static_cast<int>(added);
        return kOk;
    }
}
