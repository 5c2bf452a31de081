// AcDbPolyline::getOffsetCurves: the offset polyline keeps its arcs.
//
// Each segment is moved sideways by the distance (a line parallel, an arc to a concentric arc
// of radius r + d for a counter-clockwise arc, r - d for a clockwise one; a positive distance
// goes to the right of the direction of travel). Neighbours that move apart at a corner (its
// outer side) are joined by an arc about the corner vertex; neighbours that overlap (inner side)
// are trimmed or extended to the point where their carriers (line, circle) meet, the one
// nearest the corner. A segment that the trimming turns round, or an arc whose radius would
// not stay positive, is left out and its neighbours are joined again, until nothing changes.
// Everything happens in the polyline's own 2-D coordinates.

#include "db/AcDbPolyline.h"

#include "db/AcDbPolylineSegment.h"

#include <cmath>
#include <numbers>
#include <vector>

using vdhost::PlineSegment;
using vdhost::plineSegmentOf;

namespace
{
constexpr double kPi = std::numbers::pi;
constexpr double kTiny = 1e-10;

double wrapToPi(double a)
{
    return vdhost::plineAngleFrom(a, -kPi);
}

double cross(const AcGeVector2d& a, const AcGeVector2d& b)
{
    return a.x * b.y - a.y * b.x;
}

double angleOf(const AcGePoint2d& p, const AcGePoint2d& center)
{
    return std::atan2(p.y - center.y, p.x - center.x);
}

// One segment moved sideways, before trimming.
struct RawOffset
{
    bool arc = false;
    bool alive = true;
    AcGePoint2d start; // moved ends
    AcGePoint2d end;
    AcGePoint2d center; // arcs: centre, radius, start angle, signed sweep
    double radius = 0.0;
    double startAngle = 0.0;
    double sweep = 0.0;
    AcGePoint2d cornerStart; // the original vertices the segment ran between
    AcGePoint2d cornerEnd;
    AcGeVector2d tangentStart; // original unit directions of travel at the ends
    AcGeVector2d tangentEnd;
    AcGePoint2d dropPoint; // left out: the middle of its last trimmed (turned) position
};

// Where two consecutive kept segments meet: at one point (trimmed or extended), or apart with
// a connecting segment (an arc about the corner, or a line when nothing better exists).
struct Joint
{
    AcGePoint2d endOfFirst;
    AcGePoint2d startOfSecond;
    bool connector = false;
    double connectorBulge = 0.0;
};

// Intersections of the carriers of two offsets (infinite lines, full circles).
int carrierIntersections(const RawOffset& a, const RawOffset& b, AcGePoint2d out[2])
{
    if (!a.arc && !b.arc)
    {
        const AcGeVector2d da = a.end - a.start;
        const AcGeVector2d db = b.end - b.start;
        const double denom = cross(da, db);
        if (std::fabs(denom) <= kTiny * da.length() * db.length())
            return 0;
        const double s = cross(b.start - a.start, db) / denom;
        out[0] = a.start + da * s;
        return 1;
    }
    if (a.arc != b.arc)
    {
        const RawOffset& line = a.arc ? b : a;
        const RawOffset& circle = a.arc ? a : b;
        const AcGeVector2d d = line.end - line.start;
        const double len = d.length();
        const AcGeVector2d u = d / len;
        const AcGeVector2d w = circle.center - line.start;
        const double along = w.dotProduct(u);
        const AcGePoint2d foot = line.start + u * along;
        const double h2 =
            circle.radius * circle.radius - foot.distanceTo(circle.center) * foot.distanceTo(circle.center);
        if (h2 < -kTiny * circle.radius * circle.radius)
            return 0;
        const double h = std::sqrt(std::max(0.0, h2));
        out[0] = foot - u * h;
        out[1] = foot + u * h;
        return h > 0.0 ? 2 : 1;
    }
    const AcGeVector2d c = b.center - a.center;
    const double dist = c.length();
    if (dist <= kTiny)
        return 0;
    const double x = (dist * dist + a.radius * a.radius - b.radius * b.radius) / (2.0 * dist);
    const double h2 = a.radius * a.radius - x * x;
    if (h2 < -kTiny * a.radius * a.radius)
        return 0;
    const double h = std::sqrt(std::max(0.0, h2));
    const AcGeVector2d u = c / dist;
    const AcGePoint2d base = a.center + u * x;
    out[0] = base + u.perpVector() * h;
    out[1] = base - u.perpVector() * h;
    return h > 0.0 ? 2 : 1;
}

// dropped: the first left-out offset after a when the two are not neighbours (null when they are).
Joint joinOffsets(const RawOffset& a, const RawOffset& b, const RawOffset* dropped, double distance)
{
    Joint joint;
    joint.endOfFirst = a.end;
    joint.startOfSecond = b.start;
    const bool adjacent = dropped == nullptr;
    const double scale = std::max(1.0, std::fabs(distance));
    if (adjacent && a.end.distanceTo(b.start) <= kTiny * scale)
    {
        joint.startOfSecond = joint.endOfFirst;
        return joint;
    }
    const AcGePoint2d corner = a.cornerEnd;
    if (adjacent)
    {
        const double turn = cross(a.tangentEnd, b.tangentStart);
        const bool uTurn = std::fabs(turn) <= kTiny && a.tangentEnd.dotProduct(b.tangentStart) < 0.0;
        if (turn * distance > 0.0 || uTurn)
        {
            // Outer side of the corner: an arc about the vertex, turning the way the path turns.
            const double a0 = angleOf(a.end, corner);
            const double a1 = angleOf(b.start, corner);
            const double sweep =
                distance > 0.0 ? vdhost::plineAngleFrom(a1, a0) - a0 : -(vdhost::plineAngleFrom(a0, a1) - a1);
            joint.connector = true;
            joint.connectorBulge = std::tan(sweep / 4.0);
            return joint;
        }
    }
    AcGePoint2d candidates[2];
    const int count = carrierIntersections(a, b, candidates);
    if (count == 0)
    {
        // Parallel carriers: they meet where the left-out segment between them vanished;
        // neighbours that meet nowhere get a straight connection.
        if (dropped != nullptr)
            joint.endOfFirst = joint.startOfSecond = dropped->dropPoint;
        else
            joint.connector = true;
        return joint;
    }
    const AcGePoint2d near = adjacent ? corner : dropped->dropPoint;
    AcGePoint2d best = candidates[0];
    if (count == 2 && candidates[1].distanceTo(near) < best.distanceTo(near))
        best = candidates[1];
    joint.endOfFirst = joint.startOfSecond = best;
    return joint;
}

// The kept part of an offset between its trimmed ends: false when the trimming turned it round.
bool trimmedSweep(const RawOffset& s, const AcGePoint2d& from, const AcGePoint2d& to, double& sweep)
{
    if (!s.arc)
    {
        sweep = 0.0;
        return (to - from).dotProduct(s.end - s.start) > kTiny * (s.end - s.start).lengthSqrd();
    }
    const double startShift =
        from.distanceTo(s.start) <= kTiny ? 0.0 : wrapToPi(angleOf(from, s.center) - s.startAngle);
    const double endAngle = s.startAngle + s.sweep;
    const double endShift = to.distanceTo(s.end) <= kTiny ? 0.0 : wrapToPi(angleOf(to, s.center) - endAngle);
    sweep = s.sweep - startShift + endShift;
    return sweep * s.sweep > 0.0 && std::fabs(sweep) * s.radius > kTiny;
}

double signedArea(const std::vector<AcDbPolyline::Vertex>& vertices)
{
    const size_t n = vertices.size();
    double twice = 0.0;
    double arcs = 0.0;
    for (size_t i = 0; i < n; ++i)
    {
        const AcGePoint2d& a = vertices[i].point;
        const AcGePoint2d& b = vertices[(i + 1) % n].point;
        twice += a.x * b.y - b.x * a.y;
        const PlineSegment seg(a, b, vertices[i].bulge);
        if (seg.arc)
            arcs += 0.5 * seg.radius * seg.radius * (seg.sweep - std::sin(seg.sweep));
    }
    return 0.5 * twice + arcs;
}
} // namespace

Acad::ErrorStatus AcDbPolyline::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    if (!std::isfinite(offsetDist))
        return Acad::eInvalidInput;
    const unsigned int segs = numSegments();
    const double d = offsetDist;

    std::vector<RawOffset> raw;
    raw.reserve(segs);
    for (unsigned int i = 0; i < segs; ++i)
    {
        const PlineSegment seg = plineSegmentOf(m_vertices, i);
        if (seg.degenerate)
            continue;
        RawOffset r;
        r.arc = seg.arc;
        r.cornerStart = seg.start;
        r.cornerEnd = seg.end;
        r.tangentStart = seg.tangentAt(0.0);
        r.tangentEnd = seg.tangentAt(1.0);
        if (seg.arc)
        {
            r.center = seg.center;
            r.radius = seg.radius + (seg.sweep > 0.0 ? d : -d);
            r.startAngle = seg.startAngle;
            r.sweep = seg.sweep;
            r.alive = r.radius > kTiny * std::max(1.0, seg.radius);
            r.dropPoint = seg.center; // where a vanishing arc shrinks to
            const double endAngle = seg.startAngle + seg.sweep;
            r.start = AcGePoint2d(r.center.x + r.radius * std::cos(r.startAngle),
                                  r.center.y + r.radius * std::sin(r.startAngle));
            r.end = AcGePoint2d(r.center.x + r.radius * std::cos(endAngle),
                                r.center.y + r.radius * std::sin(endAngle));
        }
        else
        {
            const AcGeVector2d right(r.tangentStart.y, -r.tangentStart.x);
            r.start = seg.start + right * d;
            r.end = seg.end + right * d;
        }
        raw.push_back(r);
    }

    // Join the kept offsets, leave out those the joints turn round, and again.
    std::vector<size_t> kept;
    std::vector<Joint> joints; // joints[k]: between kept[k] and the next kept one
    std::vector<double> sweeps;
    std::vector<AcGePoint2d> froms;
    std::vector<AcGePoint2d> tos;
    for (size_t pass = 0; pass <= raw.size(); ++pass)
    {
        kept.clear();
        for (size_t i = 0; i < raw.size(); ++i)
            if (raw[i].alive)
                kept.push_back(i);
        const size_t m = kept.size();
        if (m == 0)
            return Acad::eDegenerateGeometry;
        const size_t jointCount = m_closed ? m : m - 1;
        joints.assign(jointCount, Joint());
        for (size_t k = 0; k < jointCount; ++k)
        {
            const size_t ia = kept[k];
            const size_t ib = kept[(k + 1) % m];
            const size_t next = (ia + 1) % raw.size();
            joints[k] = joinOffsets(raw[ia], raw[ib], ib == next ? nullptr : &raw[next], d);
        }
        froms.assign(m, AcGePoint2d());
        tos.assign(m, AcGePoint2d());
        sweeps.assign(m, 0.0);
        bool removed = false;
        for (size_t k = 0; k < m; ++k)
        {
            const RawOffset& s = raw[kept[k]];
            const bool hasPrevious = m_closed || k > 0;
            const bool hasNext = m_closed || k + 1 < m;
            froms[k] = hasPrevious ? joints[(k + m - 1) % m].startOfSecond : s.start;
            tos[k] = hasNext ? joints[k].endOfFirst : s.end;
            if (!trimmedSweep(s, froms[k], tos[k], sweeps[k]))
            {
                raw[kept[k]].alive = false;
                raw[kept[k]].dropPoint = froms[k] + (tos[k] - froms[k]) * 0.5;
                removed = true;
            }
        }
        if (!removed)
            break;
    }

    // The offset polyline: each kept segment from its trimmed start, then the connector.
    auto* offset = new AcDbPolyline(static_cast<unsigned int>(2 * kept.size() + 1));
    offset->setPropertiesFrom(this);
    offset->setNormal(m_normal);
    offset->setElevation(m_elevation);
    offset->setThickness(m_thickness);
    offset->setPlinegen(m_plinegen);
    double width = 0.0;
    if (getConstantWidth(width) == Acad::eOk)
        offset->setConstantWidth(width);
    const size_t m = kept.size();
    for (size_t k = 0; k < m; ++k)
    {
        const double bulge = raw[kept[k]].arc ? std::tan(sweeps[k] / 4.0) : 0.0;
        offset->addVertexAt(offset->numVerts(), froms[k], bulge);
        if ((m_closed || k + 1 < m) && joints[k].connector)
            offset->addVertexAt(offset->numVerts(), tos[k], joints[k].connectorBulge);
    }
    if (!m_closed)
        offset->addVertexAt(offset->numVerts(), tos[m - 1]);
    offset->setClosed(m_closed);
    if (m_closed)
    {
        // A closed outline offset past its inside turns inside out.
        const double before = signedArea(m_vertices);
        const double after = signedArea(offset->vertices());
        if (offset->numVerts() < 2 || before * after <= 0.0 ||
            (std::fabs(after) > std::fabs(before) && (before > 0.0) == (d < 0.0)))
        {
            delete offset;
            return Acad::eDegenerateGeometry;
        }
    }
    offsetCurves.append(offset);
    return Acad::eOk;
}
