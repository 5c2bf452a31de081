// Clipping and point location in the plane: preparing contour lists, locating a point
// against a contour, clipping polylines by contours (keeping the parts inside, outside or
// both), clipping a segment by a box, and the area common to two contours.
//
// A contour is the polygon through its list's points, closed whether or not the list repeats
// its first entry. Crossings are found segment against edge, O(n m) for n polyline segments
// and m contour edges; the contours these routines serve (clip boundaries, footprints, label
// frames) are small.
#include "VdMathematicsNative.h"

#include "vdnGeometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace vdnclip
{
using vdn::Vec2;

constexpr int kBadInput = -1;
constexpr int kNoArea = -2;
constexpr int kTooSmall = -5;

constexpr int kOutside = 0;
constexpr int kInside = 1;
constexpr int kOnContour = 2;

// The records of a point buffer as the callers describe them.
struct Records
{
    double* data;
    int width;
    int xColumn;
    int yColumn;
    int zColumn; // 0: no z
    int count;
    int capacity;

    bool valid() const
    {
        return data != nullptr && width >= 2 && xColumn >= 1 && xColumn <= width && yColumn >= 1 &&
               yColumn <= width && zColumn >= 0 && zColumn <= width && count >= 0 && count <= capacity;
    }
    // Record numbers are 1-based.
    Vec2 at(int number) const
    {
        const double* r = data + static_cast<size_t>(number - 1) * width;
        return {r[xColumn - 1], r[yColumn - 1]};
    }
    double zAt(int number) const
    {
        return zColumn > 0 ? data[static_cast<size_t>(number - 1) * width + zColumn - 1] : 0.0;
    }
    // Appends a record (its other columns 0); its number, or 0 when the buffer is full.
    int append(Vec2 p, double z)
    {
        if (count >= capacity)
            return 0;
        double* r = data + static_cast<size_t>(count) * width;
        std::fill(r, r + width, 0.0);
        r[xColumn - 1] = p.x;
        r[yColumn - 1] = p.y;
        if (zColumn > 0)
            r[zColumn - 1] = z;
        return ++count;
    }
};

// The entries of a list, checked against the records: empty (and ok false) on a bad entry.
bool readList(const Records& records, const int* list, int count, std::vector<int>& entries)
{
    entries.clear();
    if (count < 0 || (count > 0 && list == nullptr))
        return false;
    for (int i = 0; i < count; ++i)
    {
        if (list[i] < 1 || list[i] > records.count)
            return false;
        const Vec2 p = records.at(list[i]);
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
        entries.push_back(list[i]);
    }
    return true;
}

bool samePoint(Vec2 a, Vec2 b, double tol)
{
    return vdn::norm(a - b) <= tol;
}

// A contour's vertices: the list without a closing entry and without repeated points.
std::vector<int> contourVertices(const Records& records, const std::vector<int>& entries, double tol)
{
    std::vector<int> vertices;
    for (int e : entries)
        if (vertices.empty() || !samePoint(records.at(vertices.back()), records.at(e), tol))
            vertices.push_back(e);
    while (vertices.size() > 1 && samePoint(records.at(vertices.front()), records.at(vertices.back()), tol))
        vertices.pop_back();
    return vertices;
}

double signedArea(const std::vector<Vec2>& polygon)
{
    double area2 = 0.0;
    const Vec2 o = polygon.empty() ? Vec2{} : polygon.front();
    for (size_t i = 0; i < polygon.size(); ++i)
        area2 += vdn::cross(polygon[i] - o, polygon[(i + 1) % polygon.size()] - o);
    return 0.5 * area2;
}

double distanceToSegment(Vec2 p, Vec2 a, Vec2 b)
{
    const Vec2 d = b - a;
    const double ll = vdn::dot(d, d);
    double t = ll > 0.0 ? vdn::dot(p - a, d) / ll : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return vdn::norm(p - (a + t * d));
}

int locate(Vec2 p, const std::vector<Vec2>& polygon, double tol)
{
    const size_t n = polygon.size();
    bool inside = false;
    for (size_t i = 0; i < n; ++i)
    {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % n];
        if (distanceToSegment(p, a, b) <= tol)
            return kOnContour;
        if ((a.y > p.y) != (b.y > p.y))
        {
            const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x)
                inside = !inside;
        }
    }
    return inside ? kInside : kOutside;
}

// A meeting of segment a->b (parameter t) with segment c->d (parameter u).
struct Hit
{
    double t;
    double u;
};

// Where a->b meets c->d within tol: none, one point, or the two ends of a collinear overlap.
// Parameters within tol (as distances) of an end are put on that end.
void meet(Vec2 a, Vec2 b, Vec2 c, Vec2 d, double tol, std::vector<Hit>& hits)
{
    const Vec2 r = b - a, s = d - c;
    const double lr = vdn::norm(r), ls = vdn::norm(s);
    if (!(lr > 0.0) || !(ls > 0.0))
        return;
    auto snap = [](double v, double length, double tolerance)
    {
        if (std::fabs(v) * length <= tolerance)
            return 0.0;
        if (std::fabs(1.0 - v) * length <= tolerance)
            return 1.0;
        return v;
    };
    auto add = [&](double t, double u)
    {
        t = snap(t, lr, tol);
        u = snap(u, ls, tol);
        if (t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0)
            hits.push_back({t, u});
    };
    const double denom = vdn::cross(r, s);
    const double distC = std::fabs(vdn::cross(r, c - a)) / lr;
    const double distD = std::fabs(vdn::cross(r, d - a)) / lr;
    if (distC <= tol && distD <= tol)
    {
        // Collinear: the ends of the overlap, and the ends of each segment lying on the other.
        const double tc = vdn::dot(c - a, r) / (lr * lr), td = vdn::dot(d - a, r) / (lr * lr);
        const double lo = std::max(0.0, std::min(tc, td)), hi = std::min(1.0, std::max(tc, td));
        if (lo * lr > hi * lr + tol)
            return;
        for (double t : {lo, hi})
        {
            const Vec2 p = a + t * r;
            add(t, vdn::dot(p - c, s) / (ls * ls));
        }
        return;
    }
    if (std::fabs(denom) <= 1e-14 * lr * ls)
        return; // parallel, apart
    const double t = vdn::cross(c - a, s) / denom;
    const double u = vdn::cross(c - a, r) / denom;
    const double slackT = tol / lr, slackU = tol / ls;
    if (t < -slackT || t > 1.0 + slackT || u < -slackU || u > 1.0 + slackU)
    {
        // An end of one segment may still lie on the other within tol.
        for (Vec2 p : {c, d})
            if (distanceToSegment(p, a, b) <= tol)
                add(std::clamp(vdn::dot(p - a, r) / (lr * lr), 0.0, 1.0), vdn::dot(p - c, s) / (ls * ls));
        for (Vec2 p : {a, b})
            if (distanceToSegment(p, c, d) <= tol)
                add(vdn::dot(p - a, r) / (lr * lr), std::clamp(vdn::dot(p - c, s) / (ls * ls), 0.0, 1.0));
        return;
    }
    add(std::clamp(t, 0.0, 1.0), std::clamp(u, 0.0, 1.0));
}

// A point of a piece: an existing record, or a crossing to be appended (its number among the
// crossings of one cut, so pieces that share it share one record).
struct PiecePoint
{
    int record; // 0: a crossing
    Vec2 p;
    double z;
    int crossing = -1;
};

// The pieces of a polyline cut by a contour, each marked inside (along the contour counts as
// inside) or outside, in the polyline's direction.
struct Piece
{
    bool inside;
    std::vector<PiecePoint> points;
};

std::vector<Piece> cutPolyline(const Records& records, const std::vector<int>& line,
                               const std::vector<Vec2>& contour, double tol, int& crossings)
{
    std::vector<Piece> pieces;
    crossings = 0;
    const size_t m = contour.size();
    auto extend = [&](bool inside, const PiecePoint& from, const PiecePoint& to)
    {
        if (pieces.empty() || pieces.back().inside != inside)
        {
            pieces.push_back({inside, {from}});
        }
        pieces.back().points.push_back(to);
    };
    std::vector<Hit> hits;
    for (size_t k = 0; k + 1 < line.size(); ++k)
    {
        const int ra = line[k], rb = line[k + 1];
        const Vec2 a = records.at(ra), b = records.at(rb);
        const double length = vdn::norm(b - a);
        if (!(length > tol))
            continue; // a repeated point: the piece goes on through it
        hits.clear();
        for (size_t e = 0; e < m; ++e)
            meet(a, b, contour[e], contour[(e + 1) % m], tol, hits);
        std::vector<double> cuts{0.0, 1.0};
        for (const Hit& h : hits)
            cuts.push_back(h.t);
        std::sort(cuts.begin(), cuts.end());
        std::vector<double> kept;
        for (double t : cuts)
            if (kept.empty() || (t - kept.back()) * length > tol)
                kept.push_back(t);
        if ((1.0 - kept.back()) * length <= tol)
            kept.back() = 1.0;
        else
            kept.push_back(1.0);
        const double za = records.zAt(ra), zb = records.zAt(rb);
        std::vector<PiecePoint> cutPoints;
        for (double t : kept)
        {
            if (t == 0.0)
                cutPoints.push_back({ra, a, za});
            else if (t == 1.0)
                cutPoints.push_back({rb, b, zb});
            else
                cutPoints.push_back({0, a + t * (b - a), za + t * (zb - za), crossings++});
        }
        for (size_t i = 0; i + 1 < kept.size(); ++i)
        {
            const double mid = 0.5 * (kept[i] + kept[i + 1]);
            const bool inside = locate(a + mid * (b - a), contour, tol) != kOutside;
            extend(inside, cutPoints[i], cutPoints[i + 1]);
        }
    }
    return pieces;
}

// Writes the chosen pieces as a result list (runs separated by 0), appending the new points.
// false when the list or the records run out of room.
// numbers: the record of each crossing, 0 until appended (shared by the calls of one cut).
bool writePieces(Records& records, const std::vector<Piece>& pieces, bool inside, std::vector<int>& numbers,
                 std::vector<int>& out)
{
    out.clear();
    for (const Piece& piece : pieces)
    {
        if (piece.inside != inside || piece.points.size() < 2)
            continue;
        if (!out.empty())
            out.push_back(0);
        for (const PiecePoint& point : piece.points)
        {
            int number = point.record;
            if (number == 0)
            {
                int& appended = numbers[static_cast<size_t>(point.crossing)];
                if (appended == 0)
                    appended = records.append(point.p, point.z);
                if (appended == 0)
                    return false;
                number = appended;
            }
            out.push_back(number);
        }
    }
    return true;
}

bool copyOut(const std::vector<int>& entries, int* list, int* count, int capacity)
{
    if (static_cast<long long>(entries.size()) > capacity)
        return false;
    std::copy(entries.begin(), entries.end(), list);
    *count = static_cast<int>(entries.size());
    return true;
}

std::vector<Vec2> pointsOf(const Records& records, const std::vector<int>& vertices)
{
    std::vector<Vec2> points;
    points.reserve(vertices.size());
    for (int v : vertices)
        points.push_back(records.at(v));
    return points;
}

// The contour of a list: its distinct vertices, counter-clockwise; empty when it has fewer
// than 3 or no area.
std::vector<Vec2> contourOf(const Records& records, const std::vector<int>& entries, double tol)
{
    std::vector<Vec2> points = pointsOf(records, contourVertices(records, entries, tol));
    if (points.size() < 3)
        return {};
    const double area = signedArea(points);
    if (!(std::fabs(area) > 0.0))
        return {};
    if (area < 0.0)
        std::reverse(points.begin(), points.end());
    return points;
}

// The scale of the data, for a tolerance relative to it.
double extentOf(const Records& records)
{
    double extent = 0.0;
    for (int i = 1; i <= records.count; ++i)
    {
        const Vec2 p = records.at(i);
        if (std::isfinite(p.x) && std::isfinite(p.y))
            extent = std::max({extent, std::fabs(p.x), std::fabs(p.y)});
    }
    return extent;
}

// ---- The area common to two contours ----

// Points of the overlay: the vertices of both contours and the crossings, merged where they
// coincide (a union-find over point ids).
struct Overlay
{
    std::vector<Vec2> points;
    std::vector<int> source; // the record number of a vertex, 0 for a crossing
    std::vector<int> parent;

    int add(Vec2 p, int record)
    {
        points.push_back(p);
        source.push_back(record);
        parent.push_back(static_cast<int>(parent.size()));
        return parent.back();
    }
    int find(int i)
    {
        while (parent[i] != i)
        {
            parent[i] = parent[parent[i]];
            i = parent[i];
        }
        return i;
    }
    void unite(int a, int b)
    {
        a = find(a);
        b = find(b);
        if (a != b)
            parent[std::max(a, b)] = std::min(a, b); // the lower id (a vertex before a crossing) leads
    }
};

// A directed piece of an edge, between two overlay points.
struct Fragment
{
    int from;
    int to;
};

// Splits every edge of `polygon` (overlay ids `ids`) at the ids met along it (param, id), and
// keeps the fragments `keep` accepts.
template <class Keep>
void fragmentsOf(Overlay& overlay, const std::vector<int>& ids,
                 std::vector<std::vector<std::pair<double, int>>>& splits, Keep keep,
                 std::vector<Fragment>& fragments)
{
    const size_t n = ids.size();
    for (size_t e = 0; e < n; ++e)
    {
        auto& along = splits[e];
        along.push_back({0.0, ids[e]});
        along.push_back({1.0, ids[(e + 1) % n]});
        std::sort(along.begin(), along.end());
        int previous = -1;
        for (const auto& [param, id] : along)
        {
            const int current = overlay.find(id);
            if (previous >= 0 && previous != current && keep(previous, current, e))
                fragments.push_back({previous, current});
            previous = current;
        }
    }
}
} // namespace vdnclip

extern "C"
{

    VD_NATIVE_API int VD_JJ_CRLI(double* records, int* width, int* xColumn, int* yColumn, int* zColumn,
                                 int* count, int* capacity, int* list, int* listCount, int* /*listCapacity*/,
                                 double* tol)
    {
        const vdnclip::Records r{records, *width, *xColumn, *yColumn, *zColumn, *count, *capacity};
        std::vector<int> entries;
        if (!r.valid() || !(*tol >= 0.0) || !vdnclip::readList(r, list, *listCount, entries))
            return vdnclip::kBadInput;
        const bool closed = entries.size() > 1 && entries.front() == entries.back();
        std::vector<int> kept;
        for (int e : entries)
            if (kept.empty() || !vdnclip::samePoint(r.at(kept.back()), r.at(e), *tol))
                kept.push_back(e);
        if (closed && kept.size() > 1 && kept.back() != entries.front())
            kept.back() = entries.front(); // the point before the closing one lay on the first
        if (closed && kept.size() == 1)
            kept.push_back(entries.front());
        std::copy(kept.begin(), kept.end(), list);
        *listCount = static_cast<int>(kept.size());
        return 0;
    }

    VD_NATIVE_API int VD_JJ_CRI(double* records, int* width, int* xColumn, int* yColumn, int* list,
                                int* listCount)
    {
        // No record count is given: the list's numbers are trusted to lie in the buffer.
        const vdnclip::Records r{records, *width, *xColumn, *yColumn, 0, 0x7FFFFFFF, 0x7FFFFFFF};
        if (!r.valid() || *listCount < 0 || (*listCount > 0 && list == nullptr))
            return vdnclip::kBadInput;
        std::vector<int> entries(list, list + *listCount);
        for (int e : entries)
            if (e < 1)
                return vdnclip::kBadInput;
        const std::vector<vdn::Vec2> points = vdnclip::pointsOf(r, vdnclip::contourVertices(r, entries, 0.0));
        if (points.size() < 3)
            return vdnclip::kNoArea;
        const double area = vdnclip::signedArea(points);
        if (!(std::fabs(area) > 0.0))
            return vdnclip::kNoArea;
        if (area < 0.0)
            std::reverse(list, list + *listCount);
        return 0;
    }

    VD_NATIVE_API int VD_MM_KKKA(int* list, int* listCount, double* records, int* width, int* xColumn,
                                 int* yColumn, double* x, double* y, double* tol)
    {
        const vdnclip::Records r{records, *width, *xColumn, *yColumn, 0, 0x7FFFFFFF, 0x7FFFFFFF};
        if (!r.valid() || *listCount < 0 || (*listCount > 0 && list == nullptr) || !std::isfinite(*x) ||
            !std::isfinite(*y) || !(*tol >= 0.0))
            return vdnclip::kBadInput;
        std::vector<int> entries(list, list + *listCount);
        for (int e : entries)
            if (e < 1)
                return vdnclip::kBadInput;
        const std::vector<vdn::Vec2> contour =
            vdnclip::pointsOf(r, vdnclip::contourVertices(r, entries, *tol));
        if (contour.size() < 3)
            return vdnclip::kNoArea;
        return vdnclip::locate({*x, *y}, contour, *tol);
    }

    VD_NATIVE_API int VD_J_STRL(double* records, int* width, int* xColumn, int* yColumn, int* zColumn,
                                int* count, int* capacity, char* /*work*/, double* tol, int* contourList,
                                int* contourCount, int* /*contourCapacity*/, int* objectList,
                                int* objectCount, int* objectCapacity)
    {
        vdnclip::Records r{records, *width, *xColumn, *yColumn, *zColumn, *count, *capacity};
        std::vector<int> contourEntries, line;
        if (!r.valid() || !(*tol >= 0.0) ||
            !vdnclip::readList(r, contourList, *contourCount, contourEntries) ||
            !vdnclip::readList(r, objectList, *objectCount, line))
            return vdnclip::kBadInput;
        const std::vector<vdn::Vec2> contour = vdnclip::contourOf(r, contourEntries, *tol);
        if (contour.empty())
            return vdnclip::kNoArea;
        int crossings = 0;
        const std::vector<vdnclip::Piece> pieces = vdnclip::cutPolyline(r, line, contour, *tol, crossings);
        std::vector<int> numbers(static_cast<size_t>(crossings), 0), out;
        if (!vdnclip::writePieces(r, pieces, true, numbers, out) ||
            !vdnclip::copyOut(out, objectList, objectCount, *objectCapacity))
            return vdnclip::kTooSmall;
        *count = r.count;
        return 0;
    }

    VD_NATIVE_API int VD_J_CLP3(double* records, int* width, int* xColumn, int* yColumn, int* zColumn,
                                int* count, int* capacity, int* contourList, int* contourCount,
                                int* linesList, int* linesCount, int* insideList, int* insideCount,
                                int* insideCapacity, int* outsideList, int* outsideCount,
                                int* outsideCapacity)
    {
        vdnclip::Records r{records, *width, *xColumn, *yColumn, *zColumn, *count, *capacity};
        std::vector<int> contourEntries, line;
        if (!r.valid() || !vdnclip::readList(r, contourList, *contourCount, contourEntries) ||
            !vdnclip::readList(r, linesList, *linesCount, line) || insideList == nullptr ||
            outsideList == nullptr)
            return vdnclip::kBadInput;
        const double tol = 1e-9 * std::max(1.0, vdnclip::extentOf(r));
        const std::vector<vdn::Vec2> contour = vdnclip::contourOf(r, contourEntries, tol);
        if (contour.empty())
            return vdnclip::kNoArea;
        int crossings = 0;
        const std::vector<vdnclip::Piece> pieces = vdnclip::cutPolyline(r, line, contour, tol, crossings);
        std::vector<int> numbers(static_cast<size_t>(crossings), 0), in, out;
        if (!vdnclip::writePieces(r, pieces, true, numbers, in) ||
            !vdnclip::writePieces(r, pieces, false, numbers, out) ||
            !vdnclip::copyOut(in, insideList, insideCount, *insideCapacity) ||
            !vdnclip::copyOut(out, outsideList, outsideCount, *outsideCapacity))
            return vdnclip::kTooSmall;
        *count = r.count;
        return 0;
    }

    VD_NATIVE_API int VD_J_CLP1(double* xMin, double* yMin, double* xMax, double* yMax, double* x1,
                                double* y1, double* x2, double* y2, int* na, double* ax1, double* ay1,
                                double* ax2, double* ay2, int* nb, double* bx1, double* by1, double* bx2,
                                double* by2, int* nc, double* cx1, double* cy1, double* cx2, double* cy2)
    {
        auto none = [](int* n, double* a, double* b, double* c, double* d)
        {
            *n = 0;
            *a = *b = *c = *d = 0.0;
        };
        none(na, ax1, ay1, ax2, ay2);
        none(nb, bx1, by1, bx2, by2);
        none(nc, cx1, cy1, cx2, cy2);
        for (double v : {*xMin, *yMin, *xMax, *yMax, *x1, *y1, *x2, *y2})
            if (!std::isfinite(v))
                return vdnclip::kBadInput;
        if (*xMin > *xMax || *yMin > *yMax)
            return vdnclip::kBadInput;
        // Liang-Barsky: the parameter interval [t0, t1] of the segment inside the box.
        const double dx = *x2 - *x1, dy = *y2 - *y1;
        double t0 = 0.0, t1 = 1.0;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {*x1 - *xMin, *xMax - *x1, *y1 - *yMin, *yMax - *y1};
        bool inside = true;
        for (int k = 0; k < 4 && inside; ++k)
        {
            if (p[k] == 0.0)
            {
                if (q[k] < 0.0)
                    inside = false;
                continue;
            }
            const double t = q[k] / p[k];
            if (p[k] < 0.0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            if (t0 > t1)
                inside = false;
        }
        auto at = [&](double t, double* x, double* y)
        {
            // The ends themselves, not recomputed, where the parameter is an end.
            *x = t == 0.0 ? *x1 : (t == 1.0 ? *x2 : *x1 + t * dx);
            *y = t == 0.0 ? *y1 : (t == 1.0 ? *y2 : *y1 + t * dy);
        };
        if (!inside)
        {
            *na = 1;
            at(0.0, ax1, ay1);
            at(1.0, ax2, ay2);
            return 0;
        }
        if (t0 > 0.0)
        {
            *na = 1;
            at(0.0, ax1, ay1);
            at(t0, ax2, ay2);
        }
        *nb = 1;
        at(t0, bx1, by1);
        at(t1, bx2, by2);
        if (t1 < 1.0)
        {
            *nc = 1;
            at(t1, cx1, cy1);
            at(1.0, cx2, cy2);
        }
        return 0;
    }

    VD_NATIVE_API int VD_JJ_CR1S(double* records, int* width, int* xColumn, int* yColumn, int* count,
                                 int* capacity, int* firstList, int* firstCount, int* /*firstCapacity*/,
                                 int* secondList, int* secondCount, int* /*secondCapacity*/, int* result,
                                 int* resultCount, int* resultCapacity, double* tol, int* /*pairs*/,
                                 int* /*pairCapacity*/)
    {
        using vdn::Vec2;
        vdnclip::Records r{records, *width, *xColumn, *yColumn, 0, *count, *capacity};
        std::vector<int> firstEntries, secondEntries;
        const double t = *tol;
        if (!r.valid() || !(t >= 0.0) || result == nullptr ||
            !vdnclip::readList(r, firstList, *firstCount, firstEntries) ||
            !vdnclip::readList(r, secondList, *secondCount, secondEntries))
            return vdnclip::kBadInput;
        // Both contours counter-clockwise, as record numbers.
        auto orient = [&](const std::vector<int>& entries)
        {
            std::vector<int> vertices = vdnclip::contourVertices(r, entries, t);
            if (vertices.size() < 3)
                return std::vector<int>{};
            const double area = vdnclip::signedArea(vdnclip::pointsOf(r, vertices));
            if (!(std::fabs(area) > 0.0))
                return std::vector<int>{};
            if (area < 0.0)
                std::reverse(vertices.begin(), vertices.end());
            return vertices;
        };
        const std::vector<int> pRecords = orient(firstEntries), qRecords = orient(secondEntries);
        if (pRecords.empty() || qRecords.empty())
            return vdnclip::kNoArea;
        const std::vector<Vec2> p = vdnclip::pointsOf(r, pRecords), q = vdnclip::pointsOf(r, qRecords);
        const size_t np = p.size(), nq = q.size();

        vdnclip::Overlay overlay;
        std::vector<int> pIds(np), qIds(nq);
        for (size_t i = 0; i < np; ++i)
            pIds[i] = overlay.add(p[i], pRecords[i]);
        for (size_t i = 0; i < nq; ++i)
            qIds[i] = overlay.add(q[i], qRecords[i]);
        std::vector<std::vector<std::pair<double, int>>> pSplits(np), qSplits(nq);
        std::vector<vdnclip::Hit> hits;
        for (size_t i = 0; i < nq; ++i)
        {
            for (size_t j = 0; j < np; ++j)
            {
                hits.clear();
                vdnclip::meet(q[i], q[(i + 1) % nq], p[j], p[(j + 1) % np], t, hits);
                for (const vdnclip::Hit& h : hits)
                {
                    // The point is a vertex of either contour where its parameter is an end.
                    int id;
                    if (h.t == 0.0 || h.t == 1.0)
                        id = qIds[h.t == 0.0 ? i : (i + 1) % nq];
                    else if (h.u == 0.0 || h.u == 1.0)
                        id = pIds[h.u == 0.0 ? j : (j + 1) % np];
                    else
                        id = overlay.add(q[i] + h.t * (q[(i + 1) % nq] - q[i]), 0);
                    if (h.u == 0.0 || h.u == 1.0)
                        overlay.unite(id, pIds[h.u == 0.0 ? j : (j + 1) % np]);
                    if (h.t == 0.0 || h.t == 1.0)
                        overlay.unite(id, qIds[h.t == 0.0 ? i : (i + 1) % nq]);
                    qSplits[i].push_back({h.t, id});
                    pSplits[j].push_back({h.u, id});
                }
            }
        }
        // The boundary of the common area: the second contour's pieces inside the first (or along
        // it, running the same way), then the first's pieces strictly inside the second.
        std::vector<vdnclip::Fragment> fragments;
        vdnclip::fragmentsOf(
            overlay, qIds, qSplits,
            [&](int from, int to, size_t)
            {
                const Vec2 a = overlay.points[from], b = overlay.points[to];
                const Vec2 mid = 0.5 * (a + b);
                const int where = vdnclip::locate(mid, p, t);
                if (where == vdnclip::kInside)
                    return true;
                if (where == vdnclip::kOutside)
                    return false;
                for (size_t j = 0; j < np; ++j)
                {
                    const Vec2 c = p[j], d = p[(j + 1) % np];
                    if (vdnclip::distanceToSegment(mid, c, d) <= t)
                        return vdn::dot(b - a, d - c) > 0.0;
                }
                return false;
            },
            fragments);
        vdnclip::fragmentsOf(
            overlay, pIds, pSplits,
            [&](int from, int to, size_t) {
                return vdnclip::locate(0.5 * (overlay.points[from] + overlay.points[to]), q, t) ==
                       vdnclip::kInside;
            },
            fragments);

        // Link the fragments into closed loops.
        std::vector<bool> used(fragments.size(), false);
        std::vector<std::vector<size_t>> outgoing(overlay.points.size());
        for (size_t f = 0; f < fragments.size(); ++f)
            outgoing[fragments[f].from].push_back(f);
        std::vector<int> out;
        for (size_t start = 0; start < fragments.size(); ++start)
        {
            if (used[start])
                continue;
            std::vector<int> loop{fragments[start].from};
            used[start] = true;
            int at = fragments[start].to;
            bool closed = false;
            while (true)
            {
                if (at == loop.front())
                {
                    closed = true;
                    break;
                }
                loop.push_back(at);
                size_t next = fragments.size();
                for (size_t f : outgoing[at])
                    if (!used[f])
                    {
                        next = f;
                        break;
                    }
                if (next == fragments.size())
                    break;
                used[next] = true;
                at = fragments[next].to;
            }
            if (!closed || loop.size() < 3)
                continue;
            if (!out.empty())
                out.push_back(0);
            const size_t first = out.size();
            for (int id : loop)
            {
                int number = overlay.source[id];
                if (number == 0)
                {
                    number = r.append(overlay.points[id], 0.0);
                    overlay.source[id] = number;
                    if (number == 0)
                        return vdnclip::kTooSmall;
                }
                out.push_back(number);
            }
            out.push_back(out[first]);
        }
        if (!vdnclip::copyOut(out, result, resultCount, *resultCapacity))
            return vdnclip::kTooSmall;
        *count = r.count;
        return 0;
    }

} // extern "C"
