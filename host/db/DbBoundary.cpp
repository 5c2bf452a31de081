#include "db/DbBoundary.h"

#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace
{
// A straight or circular piece of curve in the XY plane. Arcs keep their bulge (tangent of a
// quarter of the signed sweep, positive counter-clockwise) and, derived from it, centre,
// radius, start angle and signed sweep; the parameter t runs from 0 at `a` to 1 at `b`.
struct BoundaryPiece
{
    AcGePoint2d a;
    AcGePoint2d b;
    double bulge = 0.0;
    bool arc = false;
    AcGePoint2d centre;
    double radius = 0.0;
    double startAngle = 0.0;
    double sweep = 0.0;
};

constexpr double kBoundaryTwoPi = 6.283185307179586476925286766559;

BoundaryPiece makeBoundaryPiece(const AcGePoint2d& a, const AcGePoint2d& b, double bulge)
{
    BoundaryPiece piece;
    piece.a = a;
    piece.b = b;
    piece.bulge = bulge;
    const AcGeVector2d chord = b - a;
    const double d = chord.length();
    if (std::fabs(bulge) < 1e-12 || d == 0.0)
    {
        piece.bulge = 0.0;
        return piece;
    }
    piece.arc = true;
    piece.sweep = 4.0 * std::atan(bulge);
    // The centre lies on the chord's perpendicular bisector, to the left of the chord for a
    // counter-clockwise arc of less than half a circle.
    const AcGeVector2d left(-chord.y / d, chord.x / d);
    const double offset = (1.0 - bulge * bulge) / (4.0 * bulge) * d;
    piece.centre = AcGePoint2d((a.x + b.x) / 2.0 + left.x * offset, (a.y + b.y) / 2.0 + left.y * offset);
    piece.radius = (a - piece.centre).length();
    piece.startAngle = std::atan2(a.y - piece.centre.y, a.x - piece.centre.x);
    return piece;
}

AcGePoint2d boundaryPointAt(const BoundaryPiece& piece, double t)
{
    if (t <= 0.0)
        return piece.a;
    if (t >= 1.0)
        return piece.b;
    if (!piece.arc)
        return piece.a + (piece.b - piece.a) * t;
    const double angle = piece.startAngle + piece.sweep * t;
    return AcGePoint2d(piece.centre.x + piece.radius * std::cos(angle), piece.centre.y + piece.radius * std::sin(angle));
}

// The parameter of the point nearest to p along the piece's line or circle (not clamped; for
// an arc the parameter runs on around the whole circle from the start).
double boundaryParamOf(const BoundaryPiece& piece, const AcGePoint2d& p)
{
    if (!piece.arc)
    {
        const AcGeVector2d chord = piece.b - piece.a;
        const double squared = chord.dotProduct(chord);
        return squared > 0.0 ? (p - piece.a).dotProduct(chord) / squared : 0.0;
    }
    double delta = std::atan2(p.y - piece.centre.y, p.x - piece.centre.x) - piece.startAngle;
    if (piece.sweep < 0.0)
        delta = -delta;
    delta = std::fmod(delta, kBoundaryTwoPi);
    if (delta < 0.0)
        delta += kBoundaryTwoPi;
    // A point just before the start counts as the start, not as the far end of the circle.
    if (kBoundaryTwoPi - delta < 1e-12)
        delta = 0.0;
    return delta / std::fabs(piece.sweep);
}

// The parameter of p on the piece when p lies on it within tol; -1 otherwise.
double boundaryParamOn(const BoundaryPiece& piece, const AcGePoint2d& p, double tol)
{
    if ((p - piece.a).length() <= tol)
        return 0.0;
    if ((p - piece.b).length() <= tol)
        return 1.0;
    const double t = boundaryParamOf(piece, p);
    if (t < 0.0 || t > 1.0)
        return -1.0;
    return (boundaryPointAt(piece, t) - p).length() <= tol ? t : -1.0;
}

// The points where the two pieces' lines or circles meet (at most two); none for parallel
// lines or concentric circles, whose overlaps the end tests find.
std::vector<AcGePoint2d> boundaryCrossings(const BoundaryPiece& p, const BoundaryPiece& q, double tol)
{
    std::vector<AcGePoint2d> points;
    if (!p.arc && !q.arc)
    {
        const AcGeVector2d u = p.b - p.a;
        const AcGeVector2d v = q.b - q.a;
        const double cross = u.x * v.y - u.y * v.x;
        if (std::fabs(cross) <= 1e-14 * u.length() * v.length())
            return points;
        const AcGeVector2d w = q.a - p.a;
        const double s = (w.x * v.y - w.y * v.x) / cross;
        points.push_back(p.a + u * s);
        return points;
    }
    if (p.arc != q.arc)
    {
        const BoundaryPiece& line = p.arc ? q : p;
        const BoundaryPiece& arc = p.arc ? p : q;
        const AcGeVector2d u = line.b - line.a;
        const double length = u.length();
        if (length == 0.0)
            return points;
        const AcGeVector2d unit = u / length;
        const AcGePoint2d foot = line.a + unit * (arc.centre - line.a).dotProduct(unit);
        const double distance = (arc.centre - foot).length();
        if (distance > arc.radius + tol)
            return points;
        const double h = std::sqrt(std::max(0.0, arc.radius * arc.radius - distance * distance));
        points.push_back(foot - unit * h);
        if (h > tol)
            points.push_back(foot + unit * h);
        return points;
    }
    const AcGeVector2d between = q.centre - p.centre;
    const double d = between.length();
    if (d <= tol || d > p.radius + q.radius + tol || d < std::fabs(p.radius - q.radius) - tol)
        return points;
    const double along = (d * d + p.radius * p.radius - q.radius * q.radius) / (2.0 * d);
    const double h = std::sqrt(std::max(0.0, p.radius * p.radius - along * along));
    const AcGeVector2d unit = between / d;
    const AcGePoint2d base = p.centre + unit * along;
    const AcGeVector2d across(-unit.y, unit.x);
    points.push_back(base + across * h);
    if (h > tol)
        points.push_back(base - across * h);
    return points;
}

// Signed angle at m from p through m to q, turned into the bulge of the arc p-m-q.
double boundaryBulgeOf3Points(const AcGePoint2d& p, const AcGePoint2d& m, const AcGePoint2d& q)
{
    const AcGeVector2d pm = m - p;
    const AcGeVector2d mq = q - m;
    const double cross = pm.x * mq.y - pm.y * mq.x;
    if (cross == 0.0)
        return 0.0;
    const double inscribed = (p - m).angleTo(q - m); // = pi - sweep / 2
    const double magnitude = std::tan((3.14159265358979323846 - inscribed) / 2.0);
    return cross > 0.0 ? magnitude : -magnitude;
}

AcGePoint2d boundaryPlan(const AcGePoint3d& p)
{
    return AcGePoint2d(p.x, p.y);
}

// Adds a curve piece by three of its points (start, middle, end), as one arc or a line.
void addBoundaryArc(std::vector<BoundaryPiece>& pieces, const AcGePoint3d& a, const AcGePoint3d& m,
                    const AcGePoint3d& b)
{
    if ((boundaryPlan(a) - boundaryPlan(b)).length() == 0.0)
        return;
    pieces.push_back(makeBoundaryPiece(boundaryPlan(a), boundaryPlan(b),
                                       boundaryBulgeOf3Points(boundaryPlan(a), boundaryPlan(m), boundaryPlan(b))));
}

// A circle or an arc of the given parameters: two halves, so that a whole circle has two
// distinct ends and no half sweeps more than a half circle.
void addBoundaryCurveArc(std::vector<BoundaryPiece>& pieces, const AcDbCurve* curve, double start, double end)
{
    AcGePoint3d p[5];
    for (int i = 0; i < 5; ++i)
        if (curve->getPointAtParam(start + (end - start) * i / 4.0, p[i]) != Acad::eOk)
            return;
    addBoundaryArc(pieces, p[0], p[1], p[2]);
    addBoundaryArc(pieces, p[2], p[3], p[4]);
}

void collectBoundaryPieces(const AcDbObjectId& id, std::vector<BoundaryPiece>& pieces)
{
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    if (entity.openStatus() != Acad::eOk)
        return;
    if (auto* line = AcDbLine::cast(entity.object()))
    {
        const AcGePoint2d a = boundaryPlan(line->startPoint());
        const AcGePoint2d b = boundaryPlan(line->endPoint());
        if ((a - b).length() > 0.0)
            pieces.push_back(makeBoundaryPiece(a, b, 0.0));
    }
    else if (auto* arc = AcDbArc::cast(entity.object()))
    {
        double start = 0.0;
        double end = 0.0;
        if (arc->getStartParam(start) == Acad::eOk && arc->getEndParam(end) == Acad::eOk)
            addBoundaryCurveArc(pieces, arc, start, end);
    }
    else if (auto* circle = AcDbCircle::cast(entity.object()))
        addBoundaryCurveArc(pieces, circle, 0.0, kBoundaryTwoPi);
    else if (auto* polyline = AcDbPolyline::cast(entity.object()))
    {
        const unsigned int count = polyline->numVerts();
        const unsigned int segments = polyline->isClosed() ? count : (count > 0 ? count - 1 : 0);
        // Bulges turn counter-clockwise about the polyline's normal; seen from +Z a normal
        // pointing down reverses them.
        const double sense = polyline->normal().z < 0.0 ? -1.0 : 1.0;
        for (unsigned int i = 0; i < segments; ++i)
        {
            AcGePoint3d a;
            AcGePoint3d b;
            double bulge = 0.0;
            if (polyline->getPointAt(i, a) != Acad::eOk || polyline->getPointAt((i + 1) % count, b) != Acad::eOk ||
                polyline->getBulgeAt(i, bulge) != Acad::eOk)
                continue;
            if ((boundaryPlan(a) - boundaryPlan(b)).length() == 0.0)
                continue;
            if (std::fabs(bulge) > 1.0)
            {
                // More than a half circle: cut at its middle so that both halves stay simple.
                const BoundaryPiece whole = makeBoundaryPiece(boundaryPlan(a), boundaryPlan(b), sense * bulge);
                const AcGePoint2d middle = boundaryPointAt(whole, 0.5);
                const double half = std::tan(whole.sweep / 8.0);
                pieces.push_back(makeBoundaryPiece(whole.a, middle, half));
                pieces.push_back(makeBoundaryPiece(middle, whole.b, half));
            }
            else
                pieces.push_back(makeBoundaryPiece(boundaryPlan(a), boundaryPlan(b), sense * bulge));
        }
    }
}

// Vertices merged within the tolerance through a grid of cells of that size.
class BoundaryVertices
{
public:
    explicit BoundaryVertices(double tol) : m_tol(tol) {}
    int find(const AcGePoint2d& p)
    {
        const long long cx = static_cast<long long>(std::floor(p.x / m_tol));
        const long long cy = static_cast<long long>(std::floor(p.y / m_tol));
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy)
            {
                auto cell = m_cells.find({cx + dx, cy + dy});
                if (cell == m_cells.end())
                    continue;
                for (int index : cell->second)
                    if ((points[index] - p).length() <= m_tol)
                        return index;
            }
        points.push_back(p);
        m_cells[{cx, cy}].push_back(static_cast<int>(points.size()) - 1);
        return static_cast<int>(points.size()) - 1;
    }
    std::vector<AcGePoint2d> points;

private:
    double m_tol;
    std::map<std::pair<long long, long long>, std::vector<int>> m_cells;
};

struct BoundaryEdge
{
    int from;
    int to;
    double bulge;
    bool removed = false;
};

// The direction a half-edge leaves its start in (radians, [0, 2pi)) and its curvature
// (positive when it turns left).
struct BoundaryLeaving
{
    double angle;
    double curvature;
};

BoundaryLeaving boundaryLeaving(const AcGePoint2d& p, const AcGePoint2d& q, double bulge)
{
    const AcGeVector2d chord = q - p;
    double angle = std::atan2(chord.y, chord.x) - 2.0 * std::atan(bulge);
    angle = std::fmod(angle, kBoundaryTwoPi);
    if (angle < 0.0)
        angle += kBoundaryTwoPi;
    if (kBoundaryTwoPi - angle < 1e-10)
        angle = 0.0;
    double curvature = 0.0;
    if (bulge != 0.0)
    {
        const double d = chord.length();
        const double radius = d * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
        curvature = (bulge > 0.0 ? 1.0 : -1.0) / radius;
    }
    return {angle, curvature};
}

// Twice the signed area of the closed outline, arcs included.
double boundaryArea(const std::vector<vdhost::DbBoundaryVertex>& outline)
{
    double area = 0.0;
    for (size_t i = 0; i < outline.size(); ++i)
    {
        const AcGePoint2d& p = outline[i].point;
        const AcGePoint2d& q = outline[(i + 1) % outline.size()].point;
        area += (p.x * q.y - q.x * p.y) / 2.0;
        const double bulge = outline[i].bulge;
        if (bulge != 0.0)
        {
            // The circular segment between the chord and the arc: r^2 / 2 (theta - sin theta).
            const double theta = 4.0 * std::atan(std::fabs(bulge));
            const double radius = (q - p).length() / (2.0 * std::sin(theta / 2.0));
            const double segment = radius * radius / 2.0 * (theta - std::sin(theta));
            area += bulge > 0.0 ? segment : -segment;
        }
    }
    return area;
}

// Even-odd test of the point against the outline with its arcs drawn as short chords.
bool boundaryHolds(const std::vector<vdhost::DbBoundaryVertex>& outline, const AcGePoint2d& point)
{
    std::vector<AcGePoint2d> polygon;
    for (size_t i = 0; i < outline.size(); ++i)
    {
        const BoundaryPiece piece =
            makeBoundaryPiece(outline[i].point, outline[(i + 1) % outline.size()].point, outline[i].bulge);
        const int steps = piece.arc ? std::max(8, static_cast<int>(std::ceil(std::fabs(piece.sweep) * 64.0))) : 1;
        for (int k = 0; k < steps; ++k)
            polygon.push_back(boundaryPointAt(piece, static_cast<double>(k) / steps));
    }
    bool inside = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
    {
        const AcGePoint2d& a = polygon[i];
        const AcGePoint2d& b = polygon[j];
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}
} // namespace

namespace vdhost
{
bool traceBoundary(const std::vector<AcDbObjectId>& entities, const AcGePoint2d& point,
                   std::vector<DbBoundaryVertex>& outline)
{
    std::vector<std::vector<DbBoundaryVertex>> islands;
    return traceBoundary(entities, point, outline, islands);
}

bool traceBoundary(const std::vector<AcDbObjectId>& entities, const AcGePoint2d& point,
                   std::vector<DbBoundaryVertex>& outline,
                   std::vector<std::vector<DbBoundaryVertex>>& islands)
{
    outline.clear();
    islands.clear();
    std::vector<BoundaryPiece> pieces;
    for (const AcDbObjectId& id : entities)
        collectBoundaryPieces(id, pieces);
    if (pieces.empty())
        return false;

    // Distances below this count as one point: relative to the size of the drawing.
    double extent = 1.0;
    for (const BoundaryPiece& piece : pieces)
        extent = std::max({extent, std::fabs(piece.a.x), std::fabs(piece.a.y), std::fabs(piece.b.x),
                           std::fabs(piece.b.y), piece.radius});
    const double tol = 1e-9 * extent;

    // Cut every piece where another crosses it or ends on it.
    std::vector<std::vector<double>> cuts(pieces.size(), std::vector<double>{0.0, 1.0});
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j)
        {
            std::vector<AcGePoint2d> meets = boundaryCrossings(pieces[i], pieces[j], tol);
            for (const AcGePoint2d& end : {pieces[i].a, pieces[i].b, pieces[j].a, pieces[j].b})
                meets.push_back(end);
            for (const AcGePoint2d& p : meets)
            {
                const double ti = boundaryParamOn(pieces[i], p, tol);
                const double tj = boundaryParamOn(pieces[j], p, tol);
                if (ti < 0.0 || tj < 0.0)
                    continue;
                cuts[i].push_back(ti);
                cuts[j].push_back(tj);
            }
        }

    BoundaryVertices vertices(tol);
    std::vector<BoundaryEdge> edges;
    std::map<std::pair<int, int>, std::vector<double>> known; // bulges of the edges between two vertices
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        std::vector<double>& t = cuts[i];
        std::sort(t.begin(), t.end());
        int previous = vertices.find(pieces[i].a);
        double previousT = 0.0;
        for (size_t k = 1; k < t.size(); ++k)
        {
            const int next = k + 1 == t.size() ? vertices.find(pieces[i].b)
                                                : vertices.find(boundaryPointAt(pieces[i], t[k]));
            if (next == previous)
                continue;
            const double bulge = pieces[i].arc ? std::tan(pieces[i].sweep * (t[k] - previousT) / 4.0) : 0.0;
            // The same piece twice (overlapping curves) would make a face of no area.
            const std::pair<int, int> key(std::min(previous, next), std::max(previous, next));
            const double keyBulge = previous < next ? bulge : -bulge;
            std::vector<double>& bulges = known[key];
            const bool twice = std::any_of(bulges.begin(), bulges.end(),
                                           [&](double b) { return std::fabs(b - keyBulge) <= 1e-9; });
            if (!twice)
            {
                bulges.push_back(keyBulge);
                edges.push_back({previous, next, bulge});
            }
            previous = next;
            previousT = t[k];
        }
    }

    // Drop the pieces that lead nowhere, repeatedly: an end that meets nothing bounds no face.
    const size_t vertexCount = vertices.points.size();
    std::vector<int> degree(vertexCount, 0);
    std::vector<std::vector<int>> incident(vertexCount);
    for (size_t e = 0; e < edges.size(); ++e)
    {
        ++degree[edges[e].from];
        ++degree[edges[e].to];
        incident[edges[e].from].push_back(static_cast<int>(e));
        incident[edges[e].to].push_back(static_cast<int>(e));
    }
    std::vector<int> loose;
    for (size_t v = 0; v < vertexCount; ++v)
        if (degree[v] == 1)
            loose.push_back(static_cast<int>(v));
    while (!loose.empty())
    {
        const int v = loose.back();
        loose.pop_back();
        for (int e : incident[v])
        {
            if (edges[e].removed)
                continue;
            edges[e].removed = true;
            const int other = edges[e].from == v ? edges[e].to : edges[e].from;
            --degree[v];
            if (--degree[other] == 1)
                loose.push_back(other);
        }
    }

    // Half-edge 2e runs along edge e, 2e + 1 back; around each vertex the leaving half-edges
    // are ordered counter-clockwise.
    std::vector<std::vector<int>> leaving(vertexCount);
    std::vector<BoundaryLeaving> direction(2 * edges.size());
    for (size_t e = 0; e < edges.size(); ++e)
    {
        if (edges[e].removed)
            continue;
        const AcGePoint2d& p = vertices.points[edges[e].from];
        const AcGePoint2d& q = vertices.points[edges[e].to];
        direction[2 * e] = boundaryLeaving(p, q, edges[e].bulge);
        direction[2 * e + 1] = boundaryLeaving(q, p, -edges[e].bulge);
        leaving[edges[e].from].push_back(static_cast<int>(2 * e));
        leaving[edges[e].to].push_back(static_cast<int>(2 * e + 1));
    }
    std::vector<int> position(2 * edges.size(), -1);
    for (std::vector<int>& around : leaving)
    {
        std::sort(around.begin(), around.end(), [&](int x, int y) {
            const BoundaryLeaving& a = direction[x];
            const BoundaryLeaving& b = direction[y];
            if (std::fabs(a.angle - b.angle) > 1e-10)
                return a.angle < b.angle;
            return a.curvature < b.curvature;
        });
        for (size_t k = 0; k < around.size(); ++k)
            position[around[k]] = static_cast<int>(k);
    }
    auto startOf = [&](int h) { return (h & 1) == 0 ? edges[h / 2].from : edges[h / 2].to; };
    auto endOf = [&](int h) { return (h & 1) == 0 ? edges[h / 2].to : edges[h / 2].from; };
    auto bulgeOf = [&](int h) { return (h & 1) == 0 ? edges[h / 2].bulge : -edges[h / 2].bulge; };

    // The groups of connected curves: each vertex names the group's first vertex.
    std::vector<int> group(vertexCount);
    for (size_t v = 0; v < vertexCount; ++v)
        group[v] = static_cast<int>(v);
    auto root = [&](int v)
    {
        while (group[v] != v)
            v = group[v] = group[group[v]];
        return v;
    };
    for (const BoundaryEdge& edge : edges)
        if (!edge.removed)
            group[root(edge.from)] = root(edge.to);

    // Every face: its outline, its signed area and its group. Bounded faces run
    // counter-clockwise (positive area); each group's outer face runs clockwise around it.
    struct BoundaryFace
    {
        std::vector<DbBoundaryVertex> outline;
        double area;
        int group;
    };
    std::vector<BoundaryFace> faces;
    // Walk the faces, each on the left of its half-edges: after arriving at a vertex, leave by
    // the half-edge just clockwise of the one that leads back.
    std::vector<bool> walked(2 * edges.size(), false);
    int best = -1;
    for (size_t first = 0; first < 2 * edges.size(); ++first)
    {
        if (edges[first / 2].removed || walked[first])
            continue;
        std::vector<DbBoundaryVertex> face;
        int h = static_cast<int>(first);
        while (!walked[h])
        {
            walked[h] = true;
            face.push_back({vertices.points[startOf(h)], bulgeOf(h)});
            const int back = h ^ 1;
            const std::vector<int>& around = leaving[endOf(h)];
            h = around[(position[back] + around.size() - 1) % around.size()];
        }
        const double area = boundaryArea(face);
        faces.push_back({std::move(face), area, root(startOf(static_cast<int>(first)))});
        if (area <= tol * tol || (best >= 0 && area >= faces[best].area) ||
            !boundaryHolds(faces.back().outline, point))
            continue;
        best = static_cast<int>(faces.size()) - 1;
    }
    if (best < 0)
        return false;
    outline = faces[best].outline;

    // The islands: the outer faces of the other groups that lie inside the outline (a group
    // touches no other, so one of its vertices tells), leaving out those inside another one.
    std::map<int, int> outer; // group -> its outer face (the most negative area)
    for (size_t f = 0; f < faces.size(); ++f)
    {
        const int g = faces[f].group;
        if (g == faces[best].group || !(faces[f].area < 0.0))
            continue;
        auto known = outer.find(g);
        if (known == outer.end() || faces[f].area < faces[known->second].area)
            outer[g] = static_cast<int>(f);
    }
    std::vector<int> inside;
    for (const auto& [g, f] : outer)
        if (boundaryHolds(outline, faces[f].outline.front().point))
            inside.push_back(f);
    for (int f : inside)
    {
        const bool nested = std::any_of(
            inside.begin(), inside.end(),
            [&](int other)
            { return other != f && boundaryHolds(faces[other].outline, faces[f].outline.front().point); });
        if (!nested)
            islands.push_back(faces[f].outline);
    }
    return true;
}

AcDbPolyline* boundaryPolyline(const std::vector<DbBoundaryVertex>& outline)
{
    auto* polyline = new AcDbPolyline(static_cast<unsigned int>(outline.size()));
    for (size_t i = 0; i < outline.size(); ++i)
        polyline->addVertexAt(static_cast<unsigned int>(i), outline[i].point, outline[i].bulge);
    polyline->setClosed(Adesk::kTrue);
    return polyline;
}
} // namespace vdhost
