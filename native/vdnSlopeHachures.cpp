// The slope drawing: the band between a top and a bottom edge split into regions, and the
// hachure strokes of one region. Strokes run along the fall line: square to the edge they hang
// from (along the bisector of its two normals at a vertex), from that edge to the first place
// where they meet the other edge, and never past the band.

#include "VdMathematicsNative.h"

#include "vdnGradeSupport.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

namespace vdn::grade
{
namespace
{
constexpr int kSlopeBadInput = -2;

struct Plane
{
    double x, y;
};

double span(const Plane& a, const Plane& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

double cross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

// An edge flattened (arcs as chords no more than a small angle apart) with the arc length at
// each point; `vertex[i]` is the point index of input vertex i.
struct FlatEdge
{
    std::vector<Plane> pts;
    std::vector<double> at; // arc length from the first point
    std::vector<int> vertex;
    std::vector<Plane> normals; // per segment, unit, towards the band (after `aim`)
    bool closed = false;        // the last point is the first: the edge runs round
    double length() const { return at.back(); }

    // The point at normalised arc length u (0..1).
    Plane point(double u) const { return pointAtLength(std::clamp(u, 0.0, 1.0) * length()); }
    Plane pointAtLength(double s) const
    {
        std::size_t i = static_cast<std::size_t>(std::upper_bound(at.begin(), at.end(), s) - at.begin());
        if (i == 0)
            return pts.front();
        if (i >= pts.size())
            return pts.back();
        const double seg = at[i] - at[i - 1];
        const double t = seg > 0.0 ? (s - at[i - 1]) / seg : 0.0;
        return {pts[i - 1].x + t * (pts[i].x - pts[i - 1].x), pts[i - 1].y + t * (pts[i].y - pts[i - 1].y)};
    }
    double u(std::size_t i) const { return length() > 0.0 ? at[i] / length() : 0.0; }

    void measure()
    {
        at.assign(pts.size(), 0.0);
        for (std::size_t i = 1; i < pts.size(); ++i)
            at[i] = at[i - 1] + span(pts[i - 1], pts[i]);
        closed = pts.size() >= 4 && span(pts.front(), pts.back()) <= 1e-9 * std::max(length(), 1.0);
    }

    // Unit normals of the segments on the side `side` (+1 left of travel, -1 right); a segment
    // of no length takes its neighbour's.
    void aim(int side)
    {
        const std::size_t n = pts.size() - 1;
        normals.assign(n, Plane{0.0, 0.0});
        std::vector<char> set(n, 0);
        for (std::size_t i = 0; i < n; ++i)
        {
            const double dx = pts[i + 1].x - pts[i].x, dy = pts[i + 1].y - pts[i].y, l = std::hypot(dx, dy);
            if (l > 0.0)
            {
                normals[i] = {-side * dy / l, side * dx / l};
                set[i] = 1;
            }
        }
        for (std::size_t i = 1; i < n; ++i)
            if (!set[i] && set[i - 1])
            {
                normals[i] = normals[i - 1];
                set[i] = 1;
            }
        for (std::size_t i = n - 1; i-- > 0;)
            if (!set[i] && set[i + 1])
            {
                normals[i] = normals[i + 1];
                set[i] = 1;
            }
    }

    // The fall direction at point index i: the bisector of the normals of the segments that
    // meet there (round a closed edge's first and last point), the one normal at an open end.
    Plane vertexDirection(std::size_t i) const
    {
        const std::size_t n = normals.size();
        const bool first = i == 0, last = i >= n;
        if ((first || last) && !closed)
            return normals[first ? 0 : n - 1];
        const Plane a = normals[first || last ? n - 1 : i - 1], b = normals[last ? 0 : i];
        const double x = a.x + b.x, y = a.y + b.y, l = std::hypot(x, y);
        if (l < 1e-12)
            return b; // the edge turns back on itself: no bisector
        return {x / l, y / l};
    }

    // The segments a stroke from point index i leaves from, as the range [first, last]
    // (wrapping round a closed edge when first > last).
    void around(std::size_t i, std::size_t& first, std::size_t& last) const
    {
        const std::size_t n = normals.size();
        first = i == 0 ? (closed ? n - 1 : 0) : i - 1;
        last = i >= n ? (closed ? 0 : n - 1) : i;
    }

    // A place of a stroke on the edge: the point, the fall direction there and the segments
    // it lies on.
    struct Station
    {
        Plane point, direction;
        std::size_t first = 0, last = 0;
    };
    // The station at arc length s; a vertex within `snap` of s is taken exactly.
    Station station(double s, double snap) const
    {
        const std::size_t n = normals.size();
        Station out;
        std::size_t i = static_cast<std::size_t>(std::lower_bound(at.begin(), at.end(), s - snap) - at.begin());
        if (i < at.size() && std::fabs(at[i] - s) <= snap)
        {
            out.point = pts[i];
            out.direction = vertexDirection(i);
            around(i, out.first, out.last);
            return out;
        }
        i = static_cast<std::size_t>(std::upper_bound(at.begin(), at.end(), s) - at.begin());
        out.first = out.last = std::clamp<std::size_t>(i, 1, n) - 1;
        out.direction = normals[out.first];
        out.point = pointAtLength(s);
        return out;
    }
};

// The segments of an edge in a uniform grid, for the first crossing of a ray.
class SegmentGrid
{
public:
    explicit SegmentGrid(const FlatEdge& edge) : m_edge(edge)
    {
        const std::size_t n = edge.pts.size() - 1;
        m_x0 = m_x1 = edge.pts[0].x;
        m_y0 = m_y1 = edge.pts[0].y;
        for (const Plane& p : edge.pts)
        {
            m_x0 = std::min(m_x0, p.x);
            m_x1 = std::max(m_x1, p.x);
            m_y0 = std::min(m_y0, p.y);
            m_y1 = std::max(m_y1, p.y);
        }
        const double w = m_x1 - m_x0, h = m_y1 - m_y0, big = std::max({w, h, 1e-9});
        // About one segment a cell (a long thin band gets a row of cells along it), no more
        // cells than four a segment.
        const double cells = 4.0 * static_cast<double>(n) + 16.0;
        m_cell = std::max({std::sqrt(std::max(w * h, 1e-18) / static_cast<double>(n)), big / cells, 1e-9 * big});
        while ((std::floor(w / m_cell) + 1.0) * (std::floor(h / m_cell) + 1.0) > cells)
            m_cell *= 2.0;
        m_nx = static_cast<int>(std::floor(w / m_cell)) + 1;
        m_ny = static_cast<int>(std::floor(h / m_cell)) + 1;
        // Cells as compressed rows: count, then fill.
        std::vector<int> count(static_cast<std::size_t>(m_nx) * static_cast<std::size_t>(m_ny) + 1, 0);
        auto each = [&](std::size_t k, auto&& visit)
        {
            const Plane a = edge.pts[k], b = edge.pts[k + 1];
            const int cx0 = cellX(std::min(a.x, b.x)), cx1 = cellX(std::max(a.x, b.x));
            const int cy0 = cellY(std::min(a.y, b.y)), cy1 = cellY(std::max(a.y, b.y));
            for (int cy = cy0; cy <= cy1; ++cy)
                for (int cx = cx0; cx <= cx1; ++cx)
                    visit(static_cast<std::size_t>(cy) * static_cast<std::size_t>(m_nx) + static_cast<std::size_t>(cx));
        };
        for (std::size_t k = 0; k < n; ++k)
            each(k, [&](std::size_t c) { ++count[c + 1]; });
        for (std::size_t c = 1; c < count.size(); ++c)
            count[c] += count[c - 1];
        m_start = count;
        m_items.assign(static_cast<std::size_t>(count.back()), 0);
        for (std::size_t k = 0; k < n; ++k)
            each(k, [&](std::size_t c) { m_items[static_cast<std::size_t>(count[c]++)] = static_cast<int>(k); });
    }

    struct Hit
    {
        double t = std::numeric_limits<double>::infinity();
        std::size_t segment = 0;
        double along = 0.0; // 0..1 on the segment
        bool found() const { return std::isfinite(t); }
    };

    // The nearest crossing beyond `tMin` of the ray o + t d (d a unit vector) with a segment
    // other than those in [skipFrom, skipTo] (wrapping when skipFrom > skipTo).
    Hit cast(const Plane& o, const Plane& d, double tMin, std::size_t skipFrom = SIZE_MAX,
             std::size_t skipTo = SIZE_MAX) const
    {
        Hit best;
        // The ray's stretch inside the grid's box.
        double t0 = 0.0, t1 = std::numeric_limits<double>::infinity();
        const double lo[2] = {m_x0, m_y0}, hi[2] = {m_x0 + m_nx * m_cell, m_y0 + m_ny * m_cell};
        const double org[2] = {o.x, o.y}, dir[2] = {d.x, d.y};
        for (int a = 0; a < 2; ++a)
        {
            if (dir[a] == 0.0)
            {
                if (org[a] < lo[a] || org[a] > hi[a])
                    return best;
                continue;
            }
            double ta = (lo[a] - org[a]) / dir[a], tb = (hi[a] - org[a]) / dir[a];
            if (ta > tb)
                std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
        }
        if (t0 > t1)
            return best;
        int cx = cellX(o.x + t0 * d.x), cy = cellY(o.y + t0 * d.y);
        const int sx = d.x > 0.0 ? 1 : -1, sy = d.y > 0.0 ? 1 : -1;
        auto boundary = [&](int c, int s, double origin, double base, double dv)
        {
            if (dv == 0.0)
                return std::numeric_limits<double>::infinity();
            const double edgeAt = base + (s > 0 ? c + 1 : c) * m_cell;
            return (edgeAt - origin) / dv;
        };
        double nextX = boundary(cx, sx, o.x, m_x0, d.x), nextY = boundary(cy, sy, o.y, m_y0, d.y);
        const double stepX = d.x != 0.0 ? m_cell / std::fabs(d.x) : std::numeric_limits<double>::infinity();
        const double stepY = d.y != 0.0 ? m_cell / std::fabs(d.y) : std::numeric_limits<double>::infinity();
        for (int guard = 0; guard < 2 * (m_nx + m_ny) + 4; ++guard)
        {
            const std::size_t c = static_cast<std::size_t>(cy) * static_cast<std::size_t>(m_nx) + static_cast<std::size_t>(cx);
            for (int k = m_start[c]; k < m_start[c + 1]; ++k)
            {
                const std::size_t seg = static_cast<std::size_t>(m_items[static_cast<std::size_t>(k)]);
                if (skipped(seg, skipFrom, skipTo))
                    continue;
                const Plane a = m_edge.pts[seg], b = m_edge.pts[seg + 1];
                const double ex = b.x - a.x, ey = b.y - a.y;
                const double den = cross(d.x, d.y, ex, ey);
                if (std::fabs(den) <= 1e-14 * std::hypot(ex, ey))
                    continue; // parallel: the ray runs along it or misses it
                const double px = a.x - o.x, py = a.y - o.y;
                const double t = cross(px, py, ex, ey) / den, u = cross(px, py, d.x, d.y) / den;
                if (t > tMin && t < best.t && u >= -1e-12 && u <= 1.0 + 1e-12)
                    best = {t, seg, std::clamp(u, 0.0, 1.0)};
            }
            const double exit = std::min(nextX, nextY);
            if (best.t <= exit || exit > t1)
                break;
            if (nextX < nextY)
            {
                cx += sx;
                nextX += stepX;
            }
            else
            {
                cy += sy;
                nextY += stepY;
            }
            if (cx < 0 || cy < 0 || cx >= m_nx || cy >= m_ny)
                break;
        }
        return best;
    }

private:
    static bool skipped(std::size_t seg, std::size_t from, std::size_t to)
    {
        if (from == SIZE_MAX)
            return false;
        return from <= to ? seg >= from && seg <= to : seg >= from || seg <= to;
    }
    static int cellOf(double v, double origin, double cell, int count)
    {
        const double c = std::clamp(std::floor((v - origin) / cell), 0.0, static_cast<double>(count - 1));
        return static_cast<int>(c);
    }
    int cellX(double x) const { return cellOf(x, m_x0, m_cell, m_nx); }
    int cellY(double y) const { return cellOf(y, m_y0, m_cell, m_ny); }

    const FlatEdge& m_edge;
    double m_x0 = 0.0, m_x1 = 0.0, m_y0 = 0.0, m_y1 = 0.0, m_cell = 1.0;
    int m_nx = 1, m_ny = 1;
    std::vector<int> m_start, m_items;
};

bool flatten(const double* vertices, int count, bool reversed, FlatEdge& edge)
{
    std::vector<Plane> v(static_cast<std::size_t>(count));
    std::vector<double> bulge(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const double* r = vertices + 3 * static_cast<std::size_t>(i);
        if (!std::isfinite(r[0]) || !std::isfinite(r[1]) || !std::isfinite(r[2]))
            return false;
        v[static_cast<std::size_t>(i)] = {r[0], r[1]};
        bulge[static_cast<std::size_t>(i)] = r[2];
    }
    if (reversed)
    {
        // Walked backwards each arc turns the other way: the bulge of the segment moves to its
        // other end and changes sign.
        std::reverse(v.begin(), v.end());
        std::vector<double> b(bulge.size(), 0.0);
        for (std::size_t i = 0; i + 1 < bulge.size(); ++i)
            b[bulge.size() - 2 - i] = -bulge[i];
        bulge = b;
    }
    edge = FlatEdge{};
    edge.pts.push_back(v[0]);
    edge.vertex.push_back(0);
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
    {
        const Plane p = v[i], q = v[i + 1];
        const double b = bulge[i];
        if (b != 0.0 && (p.x != q.x || p.y != q.y))
        {
            const double f = (1.0 - b * b) / (4.0 * b);
            const double cx = 0.5 * (p.x + q.x) - f * (q.y - p.y), cy = 0.5 * (p.y + q.y) + f * (q.x - p.x);
            const double a0 = std::atan2(p.y - cy, p.x - cx);
            const double sweep = 4.0 * std::atan(b);
            const double r = std::hypot(p.x - cx, p.y - cy);
            const int pieces = std::max(2, static_cast<int>(std::ceil(std::fabs(sweep) / (std::numbers::pi / 360.0))));
            for (int k = 1; k < pieces; ++k)
            {
                const double a = a0 + sweep * k / pieces;
                edge.pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
            }
        }
        edge.pts.push_back(q);
        edge.vertex.push_back(static_cast<int>(edge.pts.size() - 1));
    }
    edge.measure();
    return edge.length() > 0.0 && std::isfinite(edge.length());
}

// The edges read back from the region call's lists: list entries name result points.
bool edgeFromList(const double* points, int pointCount, const int* list, int count, FlatEdge& edge)
{
    edge = FlatEdge{};
    if (count < 2)
        return false;
    for (int i = 0; i < count; ++i)
    {
        const int k = list[i];
        if (k < 1 || k > pointCount)
            return false;
        const double* r = points + 3 * static_cast<std::size_t>(k - 1);
        if (!std::isfinite(r[0]) || !std::isfinite(r[1]))
            return false;
        edge.pts.push_back({r[0], r[1]});
    }
    edge.measure();
    return edge.length() > 0.0 && std::isfinite(edge.length());
}

// The side of the top edge the band lies on, +1 left of travel or -1 right, from the turning
// of the outline (top forward, bottom back); both edges' normals are aimed into the band (the
// bottom runs the same way as the top, so its band side is the other one).
void aimIntoBand(FlatEdge& top, FlatEdge& bottom)
{
    const Plane o = top.pts.front();
    double twice = 0.0;
    Plane prev = top.pts.front();
    auto add = [&](const Plane& q)
    {
        twice += cross(prev.x - o.x, prev.y - o.y, q.x - o.x, q.y - o.y);
        prev = q;
    };
    for (const Plane& p : top.pts)
        add(p);
    for (std::size_t i = bottom.pts.size(); i-- > 0;)
        add(bottom.pts[i]);
    add(top.pts.front());
    const int side = twice < 0.0 ? -1 : 1;
    top.aim(side);
    bottom.aim(-side);
}

// The length of the stroke from p along the unit direction d: to its first crossing of the
// other edge, cut where it would first cross its own edge (other than the segments it leaves
// from); 0 when it meets no other edge.
double reach(const SegmentGrid& other, const SegmentGrid& own, const Plane& p, const Plane& d, std::size_t first,
             std::size_t last, double tMin)
{
    const SegmentGrid::Hit hit = other.cast(p, d, tMin);
    if (!hit.found())
        return 0.0;
    const SegmentGrid::Hit back = own.cast(p, d, tMin, first, last);
    return back.found() ? std::min(hit.t, back.t) : hit.t;
}

// The longest stroke from the top edge over the stretch of top points [from, to] and bottom
// arc lengths [bottomFrom, bottomTo]. Along a straight stretch of both edges a stroke's length
// changes linearly, so the longest lies where a stroke leaves a top vertex or reaches a bottom
// vertex: those strokes are measured (a bottom vertex's by the foot of its square on the top
// segment that it faces).
double longestFromTop(const FlatEdge& top, const FlatEdge& bottom, const SegmentGrid& topGrid,
                      const SegmentGrid& bottomGrid, std::size_t from, std::size_t to, double bottomFrom,
                      double bottomTo, double tMin)
{
    double best = 0.0;
    const std::size_t n = top.normals.size();
    for (std::size_t i = from; i <= to && i < top.pts.size(); ++i)
    {
        std::size_t a = 0, b = 0;
        top.around(i, a, b);
        for (const Plane& d : {top.vertexDirection(i), top.normals[std::min(i, n - 1)], top.normals[i > 0 ? i - 1 : 0]})
            best = std::max(best, reach(bottomGrid, topGrid, top.pts[i], d, a, b, tMin));
    }
    const double u0 = top.at[from], u1 = top.at[std::min(to, top.pts.size() - 1)];
    const std::size_t j0 = static_cast<std::size_t>(
        std::lower_bound(bottom.at.begin(), bottom.at.end(), bottomFrom) - bottom.at.begin());
    for (std::size_t j = j0; j < bottom.pts.size() && bottom.at[j] <= bottomTo; ++j)
    {
        const Plane q = bottom.pts[j], back = bottom.vertexDirection(j);
        std::size_t a = 0, b = 0;
        bottom.around(j, a, b);
        const SegmentGrid::Hit hit = topGrid.cast(q, back, tMin);
        if (!hit.found())
            continue;
        const Plane s0 = top.pts[hit.segment], s1 = top.pts[hit.segment + 1];
        const double ex = s1.x - s0.x, ey = s1.y - s0.y, ee = ex * ex + ey * ey;
        if (ee <= 0.0)
            continue;
        const double t = ((q.x - s0.x) * ex + (q.y - s0.y) * ey) / ee;
        const double s = top.at[hit.segment] + t * (top.at[hit.segment + 1] - top.at[hit.segment]);
        if (t < 0.0 || t > 1.0 || s < u0 || s > u1)
            continue;
        const Plane foot{s0.x + t * ex, s0.y + t * ey};
        best = std::max(best, reach(bottomGrid, topGrid, foot, top.normals[hit.segment], hit.segment, hit.segment, tMin));
    }
    return best;
}
} // namespace
} // namespace vdn::grade

using namespace vdn::grade;

extern "C"
{
    VD_NATIVE_API int VD_JS_F05W(double* top, int* topCount, double* bottom, int* bottomCount, int* topList,
                                 int* topListCount, double* points, int* pointCount, int* pointCapacity,
                                 int* bottomList, int* bottomListCount, int* bottomListCapacity, double* band,
                                 int* reserved1, int* reserved1Count, int* reserved1Capacity, double* tolerance,
                                 int* chains, int* chainCount, int* chainCapacity, int* pairs, int* pairCount,
                                 int* pairCapacity, double* regions, int* /*reserved2*/, int* /*reserved3*/,
                                 char* vertexFlags, int* lines, int* lineCount, int* lineCapacity)
    {
        if (!top || !topCount || !bottom || !bottomCount || !topList || !topListCount || !points || !pointCount ||
            !pointCapacity || !bottomList || !bottomListCount || !bottomListCapacity || !band || !chains ||
            !chainCount || !chainCapacity || !pairs || !pairCount || !pairCapacity || !regions || !lines ||
            !lineCount || !lineCapacity || *topCount < 2 || *bottomCount < 2)
            return kSlopeBadInput;
        const int S = *pointCapacity;
        const double tol = tolerance && std::isfinite(*tolerance) ? std::max(*tolerance, 0.0) : 0.0;
        FlatEdge upper, lower;
        if (!flatten(top, *topCount, false, upper))
            return kSlopeBadInput;
        // Edges that run opposite ways: the bottom edge is taken reversed.
        const Plane t0{top[0], top[1]}, t1{top[3 * (*topCount - 1)], top[3 * (*topCount - 1) + 1]};
        const Plane b0{bottom[0], bottom[1]}, b1{bottom[3 * (*bottomCount - 1)], bottom[3 * (*bottomCount - 1) + 1]};
        const bool reversed = span(t0, b1) + span(t1, b0) < span(t0, b0) + span(t1, b1);
        if (!flatten(bottom, *bottomCount, reversed, lower))
            return kSlopeBadInput;
        aimIntoBand(upper, lower);
        const SegmentGrid topGrid(upper), bottomGrid(lower);
        const double tMin = 1e-9 * std::max(upper.length(), lower.length());

        // Dividing places: the top vertices flagged (not its ends), in order, each cut along its
        // fall line to the bottom edge (where that line meets no bottom edge, or would run back
        // behind the previous cut, at the same u or just at the previous cut).
        std::vector<double> cuts = {0.0}, bottomCuts = {0.0};
        std::vector<int> cutTop = {0};
        for (int i = 1; i + 1 < *topCount; ++i)
            if (vertexFlags && vertexFlags[i] != 0)
            {
                const std::size_t p = static_cast<std::size_t>(upper.vertex[static_cast<std::size_t>(i)]);
                const double u = upper.u(p);
                if (u <= cuts.back() || u >= 1.0)
                    continue;
                double v = u;
                const SegmentGrid::Hit hit = bottomGrid.cast(upper.pts[p], upper.vertexDirection(p), tMin);
                if (hit.found())
                    v = (lower.at[hit.segment] + hit.along * (lower.at[hit.segment + 1] - lower.at[hit.segment])) /
                        lower.length();
                cuts.push_back(u);
                bottomCuts.push_back(std::clamp(v, bottomCuts.back(), 1.0));
                cutTop.push_back(static_cast<int>(p));
            }
        cuts.push_back(1.0);
        bottomCuts.push_back(1.0);
        cutTop.push_back(static_cast<int>(upper.pts.size() - 1));

        // Result points: the top edge, the bottom edge, then the bottom ends of the dividing
        // lines; the third value is the normalised arc length along the edge.
        std::vector<double> out;
        auto addPoint = [&](const Plane& p, double u)
        {
            out.insert(out.end(), {p.x, p.y, u});
            return static_cast<int>(out.size() / 3);
        };
        const int topFirst = 1;
        for (std::size_t i = 0; i < upper.pts.size(); ++i)
            addPoint(upper.pts[i], upper.u(i));
        const int bottomFirst = static_cast<int>(out.size() / 3) + 1;
        for (std::size_t i = 0; i < lower.pts.size(); ++i)
            addPoint(lower.pts[i], lower.u(i));
        // The bottom point of a dividing place: a bottom point within the tolerance (of the two
        // beside its arc length), or a new one.
        std::vector<int> cutBottom(cuts.size());
        for (std::size_t c = 0; c < cuts.size(); ++c)
        {
            const double s = bottomCuts[c] * lower.length();
            const Plane p = lower.pointAtLength(s);
            const std::size_t k =
                static_cast<std::size_t>(std::lower_bound(lower.at.begin(), lower.at.end(), s) - lower.at.begin());
            int found = 0;
            for (std::size_t i = k > 0 ? k - 1 : 0; i <= k + 1 && i < lower.pts.size() && !found; ++i)
                if (span(lower.pts[i], p) <= tol)
                    found = bottomFirst + static_cast<int>(i);
            cutBottom[c] = found ? found : addPoint(p, bottomCuts[c]);
        }

        // The first bottom point whose u lies beyond v.
        auto firstBottomAfter = [&](double v)
        {
            std::size_t lo = 0, hi = lower.pts.size();
            while (lo < hi)
            {
                const std::size_t mid = lo + (hi - lo) / 2;
                if (lower.u(mid) <= v)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            return lo;
        };
        // Each region's outline: the top from its first cut to its last, the bottom back, closed.
        std::vector<int> chain, pairList, linePairs;
        std::vector<double> regionBlock;
        double longestBand = 0.0, sumLongest = 0.0;
        for (std::size_t r = 0; r + 1 < cuts.size(); ++r)
        {
            const double u0 = cuts[r], u1 = cuts[r + 1], v0 = bottomCuts[r], v1 = bottomCuts[r + 1];
            const int start = static_cast<int>(chain.size()) + 1;
            for (int i = cutTop[r]; i <= cutTop[r + 1]; ++i)
                chain.push_back(topFirst + i);
            chain.push_back(cutBottom[r + 1]);
            // The bottom points strictly between the region's bottom ends, last first.
            const std::size_t lo = firstBottomAfter(v0), hi = firstBottomAfter(v1);
            for (std::size_t i = hi; i-- > lo;)
            {
                const int k = bottomFirst + static_cast<int>(i);
                if (lower.u(i) < v1 && k != cutBottom[r + 1] && k != cutBottom[r])
                    chain.push_back(k);
            }
            chain.push_back(cutBottom[r]);
            chain.push_back(topFirst + cutTop[r]);
            pairList.insert(pairList.end(), {start, static_cast<int>(chain.size())});
            chain.push_back(0);
            const double longest = longestFromTop(upper, lower, topGrid, bottomGrid, static_cast<std::size_t>(cutTop[r]),
                                                  static_cast<std::size_t>(cutTop[r + 1]), v0 * lower.length(),
                                                  v1 * lower.length(), tMin);
            regionBlock.insert(regionBlock.end(), {u0, u1, longest, v0});
            longestBand = std::max(longestBand, longest);
            sumLongest += longest;
            if (r > 0)
                linePairs.insert(linePairs.end(), {topFirst + cutTop[r], cutBottom[r]});
        }
        const std::size_t regionCount = cuts.size() - 1;
        const std::size_t topEntries = upper.pts.size(), bottomEntries = lower.pts.size();
        if (out.size() / 3 > static_cast<std::size_t>(S) || chain.size() > static_cast<std::size_t>(*chainCapacity) ||
            regionCount > static_cast<std::size_t>(*pairCapacity) ||
            linePairs.size() / 2 > static_cast<std::size_t>(*lineCapacity) ||
            bottomEntries > static_cast<std::size_t>(*bottomListCapacity) || topEntries > static_cast<std::size_t>(S) ||
            regionCount > static_cast<std::size_t>(S) || S < 8)
            return kTooSmall;
        std::copy(out.begin(), out.end(), points);
        *pointCount = static_cast<int>(out.size() / 3);
        for (std::size_t i = 0; i < topEntries; ++i)
            topList[i] = topFirst + static_cast<int>(i);
        *topListCount = static_cast<int>(topEntries);
        for (std::size_t i = 0; i < bottomEntries; ++i)
            bottomList[i] = bottomFirst + static_cast<int>(i);
        *bottomListCount = static_cast<int>(bottomEntries);
        std::copy(chain.begin(), chain.end(), chains);
        *chainCount = static_cast<int>(chain.size());
        std::copy(pairList.begin(), pairList.end(), pairs);
        *pairCount = static_cast<int>(regionCount);
        std::copy(regionBlock.begin(), regionBlock.end(), regions);
        std::copy(linePairs.begin(), linePairs.end(), lines);
        *lineCount = static_cast<int>(linePairs.size() / 2);
        std::fill(band, band + 8, 0.0);
        band[0] = upper.length();
        band[1] = lower.length();
        band[2] = longestBand;
        band[3] = sumLongest / static_cast<double>(regionCount);
        band[4] = static_cast<double>(regionCount);
        if (reserved1Count)
            *reserved1Count = 0;
        (void)reserved1;
        (void)reserved1Capacity;
        return reversed ? -1 : kOk;
    }

    VD_NATIVE_API int VD_JS_F9FS(double* points, int* recordSize, int* xPlace, int* yPlace, int* pointCount,
                                 int* pointCapacity, double* step, int* mode, double* lengthLong, int* percentLong,
                                 double* lengthShort, int* percentShort, int* deadMethod, double* factor,
                                 int* /*reserved*/, int* /*chains*/, int* /*pairs*/, double* regions, int* region,
                                 int* regionCount, int* bottomList, int* bottomListCount, int* /*reserved1*/,
                                 int* /*reserved1Count*/, int* topList, int* topListCount, double* band,
                                 double* strokes, int* strokeCount, int* strokeCapacity, double* shortStrokes,
                                 int* shortCount, int* shortCapacity)
    {
        if (!points || !recordSize || !xPlace || !yPlace || *recordSize != 3 || *xPlace != 1 || *yPlace != 2 ||
            !pointCount || !pointCapacity || !step || !mode || !lengthLong || !percentLong || !lengthShort ||
            !percentShort || !deadMethod || !factor || !regions || !region || !regionCount || !bottomList ||
            !bottomListCount || !topList || !topListCount || !band || !strokes || !strokeCount || !strokeCapacity ||
            !shortStrokes || !shortCount || !shortCapacity)
            return kSlopeBadInput;
        const int r = *region;
        if (r < 1 || r > *regionCount || *pointCount < 0 || *pointCount > *pointCapacity || !(*step > 0.0) ||
            !std::isfinite(*step) || !std::isfinite(*lengthLong) || !std::isfinite(*lengthShort) ||
            (*mode != 1 && *mode != -1 && *mode != 2 && *mode != -2))
            return kSlopeBadInput;
        FlatEdge upper, lower;
        if (!edgeFromList(points, *pointCount, topList, *topListCount, upper) ||
            !edgeFromList(points, *pointCount, bottomList, *bottomListCount, lower))
            return kSlopeBadInput;
        aimIntoBand(upper, lower);
        const double* e = regions + 4 * static_cast<std::size_t>(r - 1);
        const double regionLongest = e[2];
        const bool fromTop = *mode > 0;
        const FlatEdge& hang = fromTop ? upper : lower;
        const FlatEdge& other = fromTop ? lower : upper;
        const SegmentGrid hangGrid(hang), otherGrid(other);
        // The region's stretch of the edge hung from: u on the top edge, or on the bottom edge
        // where the region starts (the next region's start, or 1 for the last).
        const bool lastRegion = r == *regionCount;
        const double u0 = fromTop ? e[0] : e[3];
        const double u1 = fromTop ? e[1] : (lastRegion ? 1.0 : regions[4 * static_cast<std::size_t>(r) + 3]);
        if (!std::isfinite(u0) || !std::isfinite(u1))
            return kSlopeBadInput;
        const double length = hang.length();
        const double eps = 1e-9 * length;
        const double tMin = 1e-9 * std::max(upper.length(), lower.length());
        const double begin = u0 * length, end = u1 * length;
        // The stations are multiples of the step: their count is bounded by what the stroke
        // buffers hold before any is laid.
        const double first = std::ceil((begin - eps) / *step), stations = (end + eps) / *step - first + 1.0;
        if (!(std::fabs(first) < 0x1p53) ||
            stations > 4.0 * (static_cast<double>(std::max(*strokeCapacity, 0)) +
                              static_cast<double>(std::max(*shortCapacity, 0))) + 16.0)
            return kTooSmall;
        std::vector<double> longOut, shortOut;
        for (long long k = static_cast<long long>(first);; ++k)
        {
            const double s = static_cast<double>(k) * *step;
            // A closed edge's end is its start: the last region stops short of it.
            if (lastRegion && !hang.closed ? s > end + eps : s >= end - eps)
                break;
            const FlatEdge::Station at = hang.station(s, eps);
            const Plane h = at.point;
            const double full = reach(otherGrid, hangGrid, h, at.direction, at.first, at.last, tMin);
            const bool isLong = std::abs(*mode) == 1 || k % 2 == 0;
            const double given = isLong ? *lengthLong : *lengthShort;
            const int percent = isLong ? *percentLong : *percentShort;
            double want = given;
            if (given < 0.0)
            {
                double base = full;
                if (percent == 2)
                    base = band[2];
                else if (percent == 3)
                    base = regionLongest;
                else if (percent == 4)
                    base = band[3];
                want = -given / 100.0 * base;
            }
            if (*deadMethod == 1 && want > full)
                continue;
            if (*deadMethod == 2 && full < *factor * *step)
                continue;
            const double len = std::min(want, full);
            if (!(len > 0.0) || full == 0.0)
                continue;
            const Plane inner{h.x + at.direction.x * len, h.y + at.direction.y * len};
            (isLong ? longOut : shortOut).insert((isLong ? longOut : shortOut).end(), {inner.x, inner.y, h.x, h.y});
        }
        if (longOut.size() / 4 > static_cast<std::size_t>(std::max(*strokeCapacity, 0)) ||
            shortOut.size() / 4 > static_cast<std::size_t>(std::max(*shortCapacity, 0)))
            return kTooSmall;
        std::copy(longOut.begin(), longOut.end(), strokes);
        *strokeCount = static_cast<int>(longOut.size() / 4);
        std::copy(shortOut.begin(), shortOut.end(), shortStrokes);
        *shortCount = static_cast<int>(shortOut.size() / 4);
        return kOk;
    }
}
