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

// How far a height taken on the plane of f (anywhere near it) may stray by rounding, with
// room to spare: a millionth of a millimetre for heights, slopes and coordinates of a few
// hundred metres, where rounding errs by some 1e-13. The zero band of `meet` (1e-11 of the
// heights) is inside it.
double heightSlack(const Facet& f)
{
    double z = 0.0, xy = 0.0;
    for (const P3& v : f.v)
    {
        z = std::max(z, std::fabs(v.z));
        xy = std::max({xy, std::fabs(v.x), std::fabs(v.y)});
    }
    const double span = std::max(f.maxX - f.minX, f.maxY - f.minY);
    return 1e-11 * (1.0 + z) + 1e-9 * (1.0 + z + (std::fabs(f.gx) + std::fabs(f.gy)) * (1.0 + xy + span));
}

// Whether the plane of `other` keeps clear of the corners of f, all on one side of it by more
// than the slack of both planes' heights: then the two planes do not meet anywhere over f, so
// not over the plan overlap of the two, which lies inside it (the difference of two planes is
// linear: over a triangle it lies between its values at the corners). A pair passed over here
// is one that the clipping below finds apart as well.
bool planesApart(const Facet& f, const Facet& other)
{
    const double margin = heightSlack(f) + heightSlack(other);
    int above = 0, below = 0;
    for (const P3& v : f.v)
    {
        const double d = v.z - other.height(v.x, v.y);
        above += d > margin;
        below += d < -margin;
    }
    return above == 3 || below == 3;
}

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
    if (planesApart(fa, fb) || planesApart(fb, fa))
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

// The plan box of the valid triangles of a set, their number and their plan area.
struct FacetBox
{
    double minX = HUGE_VAL, minY = HUGE_VAL, maxX = -HUGE_VAL, maxY = -HUGE_VAL, area = 0.0;
    std::size_t valid = 0;

    explicit FacetBox(const std::vector<Facet>& facets)
    {
        for (const Facet& f : facets)
            if (f.valid)
            {
                ++valid;
                minX = std::min(minX, f.minX);
                minY = std::min(minY, f.minY);
                maxX = std::max(maxX, f.maxX);
                maxY = std::max(maxY, f.maxY);
                area += 0.5 * orient(f.v[0], f.v[1], f.v[2]);
            }
    }
};

// About `cells` cells over a box, near square, at most 4096 a side; none over an empty box.
// Points beyond the box fall in its edge cells.
struct CellGrid
{
    double minX = 0, minY = 0, maxX = 0, maxY = 0, sizeX = 1, sizeY = 1;
    int cols = 0, rows = 0;

    CellGrid(const FacetBox& box, double cells)
    {
        if (box.valid == 0)
            return;
        minX = box.minX;
        minY = box.minY;
        maxX = box.maxX;
        maxY = box.maxY;
        const double w = std::max(maxX - minX, 1e-300), h = std::max(maxY - minY, 1e-300);
        double size = std::sqrt(w * h / cells);
        if (!(size > 0.0))
            size = std::max(w, h);
        cols = static_cast<int>(std::min(4096.0, std::floor(w / size) + 1.0));
        rows = static_cast<int>(std::min(4096.0, std::floor(h / size) + 1.0));
        sizeX = w / cols * (1.0 + 1e-12);
        sizeY = h / rows * (1.0 + 1e-12);
    }
    bool empty() const { return cols == 0; }
    bool boxMeets(const Facet& f) const
    {
        return !(cols == 0 || f.maxX < minX || f.minX > maxX || f.maxY < minY || f.minY > maxY);
    }
    int col(double x) const { return cellAt((x - minX) / sizeX, cols); }
    int row(double y) const { return cellAt((y - minY) / sizeY, rows); }
    // floor(v) held to [0, n - 1]: below 0 the cell is 0, from n - 1 on it is n - 1, and in
    // between the floor of a positive value is its whole part (no floor call on the way).
    static int cellAt(double v, int n)
    {
        if (!(v >= 0.0))
            return 0;
        return v >= double(n - 1) ? n - 1 : static_cast<int>(v);
    }
};

// The cells of the box of a set of triangles, as many as there are triangles. The meeting
// takes the triangles that a walked triangle meets in the order of this layout: row by row and
// cell by cell over the walked triangle's box, each triangle at the first cell its box shares
// with that box, the triangles of one cell in their own order. That order numbers the points of
// the chains, so it stays whatever index finds the triangles.
class FacetLayout
{
public:
    explicit FacetLayout(const FacetBox& box) : m_grid(box, std::max(1.0, static_cast<double>(box.valid))) {}

    bool empty() const { return m_grid.empty(); }
    bool boxMeets(const Facet& f) const { return m_grid.boxMeets(f); }
    // The sides of the box a point lies beyond (1 left, 2 right, 4 below, 8 above; 0 on or in
    // the box).
    std::uint8_t outcode(double x, double y) const
    {
        return static_cast<std::uint8_t>((x < m_grid.minX ? 1 : 0) | (x > m_grid.maxX ? 2 : 0) |
                                         (y < m_grid.minY ? 4 : 0) | (y > m_grid.maxY ? 8 : 0));
    }
    // The place in the meeting's order of triangle i (of `count`), whose box meets the box of
    // the walked triangle w.
    std::uint64_t order(const Facet& w, const Facet& f, int i, int count) const
    {
        const int row = std::max(m_grid.row(w.minY), m_grid.row(f.minY));
        const int col = std::max(m_grid.col(w.minX), m_grid.col(f.minX));
        const std::uint64_t cell = static_cast<std::uint64_t>(row) * static_cast<std::uint64_t>(m_grid.cols) +
                                   static_cast<std::uint64_t>(col);
        return cell * static_cast<std::uint64_t>(count) + static_cast<std::uint64_t>(i);
    }

private:
    CellGrid m_grid;
};

// The triangles in a grid finer than their layout, each in the cells its plan shape reaches
// (not every cell of its box: long thin triangles cross boxes of many cells), with the range
// of its plane's heights over its part of each cell. A walked triangle is set beside a triangle
// only where their heights come within the slack of each other in a cell they share: elsewhere
// the two planes keep apart over their whole plan overlap, which lies in those cells.
class FacetIndex
{
public:
    // Cells of about a quarter of a triangle's mean area, but no more than eight a triangle:
    // a thin triangle then crosses cells along its length only.
    FacetIndex(const std::vector<Facet>& facets, const FacetBox& box)
        : m_facets(facets), m_grid(box, std::clamp(4.0 * (box.maxX - box.minX) * (box.maxY - box.minY) *
                                                        static_cast<double>(box.valid) / std::max(box.area, 1e-300),
                                                    1.0, 8.0 * static_cast<double>(box.valid)))
    {
        if (m_grid.empty())
            return;
        m_pad = 1e-9 * (1.0 + std::max({std::fabs(m_grid.minX), std::fabs(m_grid.maxX), std::fabs(m_grid.minY),
                                         std::fabs(m_grid.maxY)}) +
                        m_grid.sizeX + m_grid.sizeY);
        m_start.assign(static_cast<std::size_t>(m_grid.cols) * m_grid.rows + 1, 0);
        for (int pass = 0; pass < 2; ++pass)
        {
            if (pass == 1)
            {
                for (std::size_t c = 1; c < m_start.size(); ++c)
                    m_start[c] += m_start[c - 1];
                m_entries.resize(m_start.back());
            }
            for (std::size_t i = 0; i < facets.size(); ++i)
                if (facets[i].valid)
                    cover(facets[i],
                          [&](std::size_t cell, double low, double high)
                          {
                              if (pass == 0)
                                  ++m_start[cell + 1];
                              else
                                  m_entries[m_start[cell]++] = {low, high, static_cast<int>(i)};
                          });
            if (pass == 1)
            {
                for (std::size_t c = m_start.size() - 1; c > 0; --c)
                    m_start[c] = m_start[c - 1];
                m_start[0] = 0;
            }
        }
        m_seen.assign(facets.size(), 0);
    }

    // The cell of a point (beyond the grid: its edge cell) as column + 4096 row. The cells of
    // a box are those from the cell of its least corner to the cell of its greatest, and since
    // a point's column and row never fall as its x and y grow, those are the least and the
    // greatest columns and rows of the points that span the box.
    std::uint32_t cellOf(double x, double y) const
    {
        return static_cast<std::uint32_t>(m_grid.col(x)) | static_cast<std::uint32_t>(m_grid.row(y)) << 12;
    }

    // Whether no triangle reaches a cell from column c0 to c1, row r0 to r1 (as cellOf gives
    // them for a box that meets the grid's box).
    bool cellsEmpty(std::uint32_t c0, std::uint32_t c1, std::uint32_t r0, std::uint32_t r1) const
    {
        for (std::uint32_t r = r0; r <= r1; ++r)
        {
            const std::size_t row = static_cast<std::size_t>(r) * m_grid.cols;
            if (m_start[row + c1 + 1] > m_start[row + c0])
                return false;
        }
        return true;
    }

    // Calls visit(i) once for each triangle whose box meets the box of w and whose heights
    // come near those of w in a cell they share.
    template <class Visit> void query(const Facet& w, Visit&& visit)
    {
        if (!m_grid.boxMeets(w))
            return;
        ++m_stamp;
        const double slack = heightSlack(w), low = w.minZ - slack, high = w.maxZ + slack;
        const int c0 = m_grid.col(w.minX), c1 = m_grid.col(w.maxX), r0 = m_grid.row(w.minY), r1 = m_grid.row(w.maxY);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
            {
                const std::size_t cell = static_cast<std::size_t>(r) * m_grid.cols + c;
                for (int k = m_start[cell]; k < m_start[cell + 1]; ++k)
                {
                    const Entry& e = m_entries[static_cast<std::size_t>(k)];
                    if (e.low > high || e.high < low || m_seen[static_cast<std::size_t>(e.facet)] == m_stamp)
                        continue;
                    m_seen[static_cast<std::size_t>(e.facet)] = m_stamp;
                    const Facet& g = m_facets[static_cast<std::size_t>(e.facet)];
                    if (g.maxX < w.minX || g.minX > w.maxX || g.maxY < w.minY || g.minY > w.maxY)
                        continue;
                    visit(e.facet);
                }
            }
    }

private:
    struct Entry
    {
        double low, high; // the plane's heights over the triangle's part of the cell, with slack
        int facet;
    };

    // Calls add(cell, low, high) for each cell that f reaches, each row's part of f taken with
    // a pad all round (cells that f only touches are reached too), the heights over it with
    // the slack of f's plane.
    template <class Add> void cover(const Facet& f, Add&& add) const
    {
        const CellGrid& g = m_grid;
        const double slack = heightSlack(f);
        const double fx0 = f.minX - m_pad, fx1 = f.maxX + m_pad, fy0 = f.minY - m_pad, fy1 = f.maxY + m_pad;
        for (int r = g.row(fy0), r1 = g.row(fy1); r <= r1; ++r)
        {
            // The band of the row (open beyond the grid at its edge rows).
            const double y0 = std::max(fy0, r == 0 ? -HUGE_VAL : g.minY + r * g.sizeY - m_pad);
            const double y1 = std::min(fy1, r == g.rows - 1 ? HUGE_VAL : g.minY + (r + 1) * g.sizeY + m_pad);
            // The plan extent of f within the band: its corners inside and its edges' crossings
            // of the band's sides.
            double x0 = HUGE_VAL, x1 = -HUGE_VAL;
            for (int k = 0; k < 3; ++k)
            {
                const P3& a = f.v[k];
                const P3& b = f.v[(k + 1) % 3];
                if (a.y >= y0 && a.y <= y1)
                {
                    x0 = std::min(x0, a.x);
                    x1 = std::max(x1, a.x);
                }
                for (const double yl : {y0, y1})
                    if ((a.y < yl && b.y > yl) || (a.y > yl && b.y < yl))
                    {
                        const double x = a.x + (yl - a.y) / (b.y - a.y) * (b.x - a.x);
                        x0 = std::min(x0, x);
                        x1 = std::max(x1, x);
                    }
            }
            if (x0 > x1)
                continue; // the band passes beside f
            x0 = std::max(x0 - m_pad, fx0);
            x1 = std::min(x1 + m_pad, fx1);
            for (int c = g.col(x0), c1 = g.col(x1); c <= c1; ++c)
            {
                const double cx0 = std::max(x0, c == 0 ? -HUGE_VAL : g.minX + c * g.sizeX - m_pad);
                const double cx1 = std::min(x1, c == g.cols - 1 ? HUGE_VAL : g.minX + (c + 1) * g.sizeX + m_pad);
                // A plane over a rectangle is highest and lowest at its corners.
                double low = HUGE_VAL, high = -HUGE_VAL;
                for (const double x : {cx0, cx1})
                    for (const double y : {y0, y1})
                    {
                        const double z = f.height(x, y);
                        low = std::min(low, z);
                        high = std::max(high, z);
                    }
                add(static_cast<std::size_t>(r) * g.cols + c, low - slack, high + slack);
            }
        }
    }

    const std::vector<Facet>& m_facets;
    CellGrid m_grid;
    double m_pad = 0.0;
    std::vector<int> m_start;
    std::vector<Entry> m_entries;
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
        // The points the first TIN uses are marked as its corners are checked, in one pass.
        std::vector<std::uint8_t> usedA(static_cast<std::size_t>(pa), 0);
        for (std::size_t i = 0; i < 3 * static_cast<std::size_t>(fa); ++i)
        {
            const int corner = firstCorners[i];
            if (corner < 1 || corner > pa)
                return kBadInput;
            usedA[static_cast<std::size_t>(corner - 1)] = 1;
        }
        int pb = 0; // the second TIN's points: as many as its highest corner names
        for (std::size_t i = 0; i < 3 * static_cast<std::size_t>(fb); ++i)
        {
            if (secondCorners[i] < 1)
                return kBadInput;
            pb = std::max(pb, secondCorners[i]);
        }
        std::vector<std::uint8_t> usedB(static_cast<std::size_t>(pb), 0);
        for (std::size_t i = 0; i < 3 * static_cast<std::size_t>(fb); ++i)
            usedB[static_cast<std::size_t>(secondCorners[i] - 1)] = 1;
        // Every corner's point finite, and the size of the data for a default tolerance: the
        // points each TIN uses are read once, in order (the walked TIN's below, as its points
        // are placed in the grid). `visit` sees each of them.
        double size = 0.0;
        auto check = [&](const double* pts, const Layout& l, const std::vector<std::uint8_t>& used, auto&& visit)
        {
            for (std::size_t i = 0; i < used.size(); ++i)
                if (used[i])
                {
                    const P3 p = l.point(pts, i);
                    if (!finite(p))
                        return false;
                    size = std::max({size, std::fabs(p.x), std::fabs(p.y)});
                    visit(i, p);
                }
            return true;
        };
        const bool indexFirst = fa < fb;
        if (!check(indexFirst ? firstPoints : secondPoints, indexFirst ? la : lb, indexFirst ? usedA : usedB,
                   [](std::size_t, const P3&) {}))
            return kBadInput;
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
        const FacetBox box(indexed);
        FacetLayout layout(box);
        FacetIndex index(indexed, box);
        const double* walkedPoints = indexFirst ? secondPoints : firstPoints;
        const Layout& walkedLayout = indexFirst ? lb : la;
        const int* walkedCorners = indexFirst ? secondCorners : firstCorners;
        const int walkedCount = indexFirst ? fb : fa;
        // Each walked point's side of the indexed box, one bit a side (the low four bits), and
        // its cell of the index (above them): a triangle whose three corners share a side bit
        // lies off the box, and one whose corners' cells span only empty cells reaches no
        // indexed triangle; both are passed over without reading their points.
        std::vector<std::uint32_t> place(layout.empty() ? 0 : (indexFirst ? usedB : usedA).size());
        if (!check(walkedPoints, walkedLayout, indexFirst ? usedB : usedA,
                   [&](std::size_t i, const P3& p)
                   {
                       if (!layout.empty())
                           place[i] = layout.outcode(p.x, p.y) | index.cellOf(p.x, p.y) << 4;
                   }))
            return kBadInput;
        double tol = tolerance && std::isfinite(*tolerance) ? *tolerance : 0.0;
        if (!(tol > 0.0))
            tol = std::max(1e-9 * size, 1e-300);
        PointMerger merger(tol);
        std::vector<std::pair<int, int>> segments;
        // The segments of one walked triangle, put in the layout's order before they are merged.
        std::vector<std::pair<std::uint64_t, Segment>> met;
        for (int t = 0; t < walkedCount && !layout.empty(); ++t)
        {
            const int* r = walkedCorners + 3 * static_cast<std::size_t>(t);
            const std::size_t ia = static_cast<std::size_t>(r[0] - 1), ib = static_cast<std::size_t>(r[1] - 1),
                              ic = static_cast<std::size_t>(r[2] - 1);
            const std::uint32_t pa3 = place[ia], pb3 = place[ib], pc3 = place[ic];
            if ((pa3 & pb3 & pc3 & 0xFu) != 0)
                continue;
            const std::uint32_t ca = pa3 >> 4, cb = pb3 >> 4, cc = pc3 >> 4;
            if (index.cellsEmpty(std::min({ca & 0xFFFu, cb & 0xFFFu, cc & 0xFFFu}),
                                 std::max({ca & 0xFFFu, cb & 0xFFFu, cc & 0xFFFu}), std::min({ca >> 12, cb >> 12, cc >> 12}),
                                 std::max({ca >> 12, cb >> 12, cc >> 12})))
                continue; // no indexed triangle reaches its box
            const P3 a = walkedLayout.point(walkedPoints, ia), b = walkedLayout.point(walkedPoints, ib),
                     c = walkedLayout.point(walkedPoints, ic);
            const Facet w = makeFacet(a, b, c);
            if (!w.valid || !layout.boxMeets(w))
                continue;
            met.clear();
            index.query(w,
                        [&](int i)
                        {
                            const Facet& g = indexed[static_cast<std::size_t>(i)];
                            Segment seg;
                            if (meet(indexFirst ? g : w, indexFirst ? w : g, tol, seg))
                                met.emplace_back(layout.order(w, g, i, indexedCount), seg);
                        });
            if (met.size() > 1)
                std::sort(met.begin(), met.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            for (const auto& [place, seg] : met)
            {
                const int a = merger.node(seg.a), b = merger.node(seg.b);
                if (a != b)
                    segments.emplace_back(std::min(a, b), std::max(a, b));
            }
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
