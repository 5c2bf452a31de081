// The share of a trench's pit in the bodies of the trench's segments, by horizontal slices: in a
// slice every run's trench is a convex quadrilateral, the pit a rectangle, the well a disc or a
// rectangle; the area a pit's slice shares with the union of the runs' slices is found exactly
// (the union cut into disjoint convex pieces, each clipped by the pit's slice) and integrated
// over the height by three-point Gauss-Legendre rules on layers of at most 1 cm, a layer halved
// where the area's slope turns within it until its halves agree with it.

#include "vdscDemoTrench.h"

#include "VdDbNetTrench.h"
#include "VdRsNetTrenchDitch.h"
#include "VdRsNetTrenchSegment.h"
#include "VdRsNetTrenchSegmentParams.h"

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <vector>

namespace vdscDemoTrench
{
constexpr double kTol = 1e-10;
// Layers of the integration over the height, and the deepest pit that is sliced (metres).
constexpr double kLayer = 0.01;
constexpr double kDeepest = 10000.0;

struct Point
{
    double x = 0.0;
    double y = 0.0;
};
// A convex polygon, counter-clockwise, no two consecutive vertices equal.
using Polygon = std::vector<Point>;

double cross(const Point& o, const Point& a, const Point& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

double area(const Polygon& polygon)
{
    double twice = 0.0;
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - a.y * b.x;
    }
    return twice / 2.0;
}

// Drops a vertex equal to the one before it (the last against the first too); fewer than three
// vertices left, or no area, leave the polygon empty.
void tidy(Polygon& polygon)
{
    Polygon kept;
    for (const Point& p : polygon)
        if (kept.empty() || std::hypot(p.x - kept.back().x, p.y - kept.back().y) > 1e-12)
            kept.push_back(p);
    while (kept.size() > 1 && std::hypot(kept.front().x - kept.back().x, kept.front().y - kept.back().y) <= 1e-12)
        kept.pop_back();
    if (kept.size() < 3 || area(kept) <= 1e-14)
        kept.clear();
    polygon.swap(kept);
}

// The part of the polygon on the left of the line a -> b (side 1) or on its right (side -1).
Polygon halfPlane(const Polygon& polygon, const Point& a, const Point& b, int side)
{
    Polygon result;
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const Point& p = polygon[i];
        const Point& q = polygon[(i + 1) % polygon.size()];
        const double sp = side * cross(a, b, p);
        const double sq = side * cross(a, b, q);
        if (sp >= 0.0)
            result.push_back(p);
        if ((sp > 0.0 && sq < 0.0) || (sp < 0.0 && sq > 0.0))
        {
            const double s = sp / (sp - sq);
            result.push_back({p.x + s * (q.x - p.x), p.y + s * (q.y - p.y)});
        }
    }
    tidy(result);
    return result;
}

// The polygon inside the convex window.
Polygon clip(Polygon polygon, const Polygon& window)
{
    if (window.empty())
        return {};
    for (size_t i = 0; i < window.size() && !polygon.empty(); ++i)
        polygon = halfPlane(polygon, window[i], window[(i + 1) % window.size()], 1);
    return polygon;
}

// The polygon less the convex window, as disjoint convex pieces appended to out: the part
// right of the window's first edge, then of the rest the part right of its second edge, ...
void subtract(Polygon polygon, const Polygon& window, std::vector<Polygon>& out)
{
    for (size_t i = 0; i < window.size() && !polygon.empty(); ++i)
    {
        const Point& a = window[i];
        const Point& b = window[(i + 1) % window.size()];
        Polygon outside = halfPlane(polygon, a, b, -1);
        if (!outside.empty())
            out.push_back(std::move(outside));
        polygon = halfPlane(polygon, a, b, 1);
    }
}

// The union of the polygons as disjoint convex pieces.
std::vector<Polygon> disjointUnion(const std::vector<Polygon>& polygons)
{
    std::vector<Polygon> pieces;
    for (const Polygon& polygon : polygons)
    {
        std::vector<Polygon> fresh{polygon};
        for (const Polygon& piece : pieces)
        {
            std::vector<Polygon> left;
            for (const Polygon& part : fresh)
                subtract(part, piece, left);
            fresh.swap(left);
            if (fresh.empty())
                break;
        }
        pieces.insert(pieces.end(), fresh.begin(), fresh.end());
    }
    return pieces;
}

// Signed area of the disc of radius r about the origin inside the triangle (origin, a, b).
double discInTriangle(const Point& a, const Point& b, double r)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double qa = dx * dx + dy * dy;
    const double qb = a.x * dx + a.y * dy;
    const double qc = a.x * a.x + a.y * a.y - r * r;
    std::vector<Point> cuts{a};
    const double disc = qb * qb - qa * qc;
    if (qa > 0.0 && disc > 0.0)
        for (const double s : {(-qb - std::sqrt(disc)) / qa, (-qb + std::sqrt(disc)) / qa})
            if (s > 0.0 && s < 1.0)
                cuts.push_back({a.x + s * dx, a.y + s * dy});
    cuts.push_back(b);
    double sum = 0.0;
    for (size_t i = 0; i + 1 < cuts.size(); ++i)
    {
        const Point& p = cuts[i];
        const Point& q = cuts[i + 1];
        const double c = p.x * q.y - p.y * q.x;
        const double mx = (p.x + q.x) / 2.0;
        const double my = (p.y + q.y) / 2.0;
        if (mx * mx + my * my < r * r)
            sum += c / 2.0; // a piece inside the disc: its triangle (a tangent's is not)
        else
            sum += r * r * std::atan2(c, p.x * q.x + p.y * q.y) / 2.0; // outside: the disc's sector
    }
    return sum;
}

// Area of the disc (centre, radius) inside the polygon.
double discArea(const Point& centre, double r, const Polygon& polygon)
{
    double sum = 0.0;
    for (size_t i = 0; i < polygon.size(); ++i)
    {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % polygon.size()];
        sum += discInTriangle({a.x - centre.x, a.y - centre.y}, {b.x - centre.x, b.y - centre.y}, r);
    }
    return sum;
}

// The t in [0, 1] where a + b t >= 0, narrowing [from, to].
void keep(double a, double b, double& from, double& to)
{
    if (std::fabs(b) < 1e-15)
    {
        if (a < 0.0)
            to = -1.0;
        return;
    }
    const double t = -a / b;
    if (b > 0.0)
        from = std::max(from, t);
    else
        to = std::min(to, t);
}

// A pipe run's trench as the slices need it.
struct RunBody
{
    Point start;      // plan
    Point along;      // unit plan direction
    double length;    // plan
    double bottom[2]; // trench bottom at the start and the end
    double ground[2]; // the segment's ground at its ends
    double sandTop[2];
    bool sand;
    double halfBottom; // half the bottom's width
    double grade;

    // The slice at height z (up to the ground, or up to the sand's top too): a convex
    // quadrilateral, or empty.
    Polygon slice(double z, bool sandOnly) const
    {
        double from = 0.0, to = 1.0;
        keep(z - bottom[0], -(bottom[1] - bottom[0]), from, to);
        keep(ground[0] - z, ground[1] - ground[0], from, to);
        if (sandOnly)
            keep(sandTop[0] - z, sandTop[1] - sandTop[0], from, to);
        const auto half = [&](double t) { return halfBottom + (z - bottom[0] - t * (bottom[1] - bottom[0])) / grade; };
        keep(half(0.0), half(1.0) - half(0.0), from, to);
        if (to - from <= 1e-12 || (sandOnly && !sand))
            return {};
        const Point normal{-along.y, along.x};
        const auto at = [&](double t, double side)
        {
            const double h = std::max(0.0, half(t)) * side;
            return Point{start.x + along.x * length * t + normal.x * h, start.y + along.y * length * t + normal.y * h};
        };
        Polygon quad{at(from, -1.0), at(to, -1.0), at(to, 1.0), at(from, 1.0)};
        tidy(quad);
        return quad;
    }
};

// Every value finite and defined (an undefined elevation is -1e20).
bool finite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v) && std::fabs(v) < 1e19; });
}

// The runs' trenches of every segment of the trench (runs without plan length have none);
// false for a slope not above kTol or a value that is not finite.
bool runBodies(const VdDbNetTrench& trench, std::vector<RunBody>& bodies)
{
    for (int i = 0; i < trench.segmentNumber(); ++i)
    {
        const VdRsNetTrenchSegment* segment = trench.segmentAt(i);
        if (segment == nullptr)
            continue;
        const double grade = segment->grade();
        if (!(grade > kTol) || !finite({grade, segment->startElevation(), segment->endElevation()}))
            return false;
        for (int k = 0; k < segment->numberPipes(); ++k)
        {
            const VdRsNetTrenchSegment::VdRsNetTrenchSegmentParams* run = segment->params(k);
            if (run == nullptr)
                continue;
            const AcGePoint3d s = run->startPipeCoordinate();
            const AcGePoint3d e = run->endPipeCoordinate();
            const double d = run->pipeDiameter();
            const double bed = run->pouringHeight();
            const double cover = run->filingUpHeight();
            if (!finite({s.x, s.y, s.z, e.x, e.y, e.z, d, bed, cover, run->workZone()}))
                return false;
            RunBody body{};
            body.length = std::hypot(e.x - s.x, e.y - s.y);
            if (body.length < kTol)
                continue;
            body.start = {s.x, s.y};
            body.along = {(e.x - s.x) / body.length, (e.y - s.y) / body.length};
            body.bottom[0] = s.z - bed;
            body.bottom[1] = e.z - bed;
            body.ground[0] = segment->startElevation();
            body.ground[1] = segment->endElevation();
            body.sand = bed >= kTol || cover >= kTol;
            body.sandTop[0] = cover > kTol ? s.z + d + cover : s.z;
            body.sandTop[1] = cover > kTol ? e.z + d + cover : e.z;
            body.halfBottom = d / 2.0 + run->workZone() - bed / grade;
            body.grade = grade;
            bodies.push_back(body);
        }
    }
    return true;
}

// A rectangle of half sides a (along the direction) and b about the centre.
Polygon rectangle(const Point& centre, const AcGeVector2d& direction, double a, double b)
{
    const double angle = direction.length() > 0.0 ? std::atan2(direction.y, direction.x) : 0.0;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    Polygon result;
    for (const Point& corner : {Point{-a, -b}, Point{a, -b}, Point{a, b}, Point{-a, b}})
        result.push_back({centre.x + corner.x * c - corner.y * s, centre.y + corner.x * s + corner.y * c});
    tidy(result);
    return result;
}

// Area of the window (a convex polygon, or the disc when radius > 0) that the runs' slices
// at height z cover.
double covered(const std::vector<RunBody>& bodies, double z, bool sandOnly, const Polygon& window,
               const Point& centre, double radius)
{
    std::vector<Polygon> parts;
    for (const RunBody& body : bodies)
    {
        Polygon part = clip(body.slice(z, sandOnly), window);
        if (!part.empty())
            parts.push_back(std::move(part));
    }
    double sum = 0.0;
    for (const Polygon& piece : disjointUnion(parts))
        sum += radius > 0.0 ? discArea(centre, radius, piece) : area(piece);
    return sum;
}

// Three-point Gauss-Legendre rule over [a, b]: exact while f is a polynomial of degree 5.
double gauss(const std::function<double(double)>& f, double a, double b)
{
    const double mid = (a + b) / 2.0;
    const double node = std::sqrt(0.6) * (b - a) / 2.0;
    return (5.0 * f(mid - node) + 8.0 * f(mid) + 5.0 * f(mid + node)) / 18.0 * (b - a);
}

// A layer halved until its halves agree with the whole (where a corner of one slice crosses a
// side of another, the area's slope turns within the layer), at most kHalvings deep; every
// halving spends one of the budget, and none left answers NaN.
double refined(const std::function<double(double)>& f, double a, double b, double whole, int depth, int& budget)
{
    constexpr int kHalvings = 30;
    if (--budget < 0)
        return std::nan("");
    const double mid = (a + b) / 2.0;
    const double left = gauss(f, a, mid);
    const double right = gauss(f, mid, b);
    if (depth >= kHalvings || std::fabs(left + right - whole) <= 1e-11 + 1e-12 * std::fabs(whole))
        return left + right;
    return refined(f, a, mid, left, depth + 1, budget) + refined(f, mid, b, right, depth + 1, budget);
}

// The integral of f from lo to hi over equal layers of at most kLayer (0 when hi <= lo), or
// NaN when the layers' halvings run past ten times their number plus a thousand.
double integrate(double lo, double hi, const std::function<double(double)>& f)
{
    if (!(hi > lo))
        return 0.0;
    const double layers = std::ceil((hi - lo) / kLayer);
    const int count = static_cast<int>(layers);
    const double h = (hi - lo) / layers;
    int budget = 10 * count + 1000;
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
    {
        const double a = lo + i * h;
        const double b = i + 1 == count ? hi : a + h;
        sum += refined(f, a, b, gauss(f, a, b), 0, budget);
    }
    return sum;
}
} // namespace vdscDemoTrench

int vdscDemoPitInSegments(const VdDbNetTrench& trench, int pitIndex, VdScPitInSegments& volumes)
{
    using namespace vdscDemoTrench;
    volumes = VdScPitInSegments();
    const VdRsNetTrenchDitch* pit = trench.ditchAt(pitIndex);
    if (pit == nullptr)
        return 0;
    std::vector<RunBody> bodies;
    if (!runBodies(trench, bodies))
        return 0;
    const AcGePoint3d at = pit->shaftPosition();
    const AcGeVector2d direction = pit->direction();
    const double grade = pit->grade();
    const double diameter = pit->shaftDiameter();
    const double height = pit->shaftHeight();
    const double sandBase = pit->sandBaseHeight();
    const double zone = pit->workZone();
    if (!(grade > kTol) || !finite({at.x, at.y, at.z, direction.x, direction.y, diameter, pit->shaftA(),
                                    pit->shaftB(), height, sandBase, zone, pit->shortage()}))
        return 0;
    const bool round = std::fabs(diameter) > kTol;
    const double sideX = (round ? diameter : pit->shaftA()) + 2.0 * zone;
    const double sideY = (round ? diameter : pit->shaftB()) + 2.0 * zone;
    const double bottom = at.z - sandBase;
    const double top = at.z + height;
    if (top - bottom > kDeepest)
        return 0;
    const Point centre{at.x, at.y};

    const auto inPit = [&](double z)
    {
        const double widening = (z - bottom) / grade;
        return covered(bodies, z, false, rectangle(centre, direction, sideX / 2.0 + widening, sideY / 2.0 + widening),
                       centre, 0.0);
    };
    volumes.body = integrate(bottom, top, inPit);
    volumes.sandBase = integrate(bottom, std::min(bottom + sandBase, top), inPit);
    volumes.shortage = integrate(bottom, std::min(bottom + pit->shortage(), top), inPit);
    // The well: a disc (a square clear of it as the clipping window) or a rectangle.
    const double r = std::fabs(diameter) / 2.0;
    const Polygon well = round ? rectangle(centre, AcGeVector2d(1.0, 0.0), 1.5 * r, 1.5 * r)
                               : rectangle(centre, direction, std::fabs(pit->shaftA()) / 2.0,
                                           std::fabs(pit->shaftB()) / 2.0);
    if (!well.empty())
        volumes.wellInSand = integrate(at.z, top, [&](double z)
                                       { return covered(bodies, z, true, well, centre, round ? r : 0.0); });
    if (!finite({volumes.body, volumes.sandBase, volumes.shortage, volumes.wellInSand}))
    {
        volumes = VdScPitInSegments();
        return 0;
    }
    return 1;
}
