// AcDbPolyline::getOffsetCurves: the offset polyline keeps its arcs.
//
// Each segment is moved sideways by the distance (a line parallel, an arc to a concentric arc
// of radius r + d for a counter-clockwise arc, r - d for a clockwise one; a positive distance
// goes to the right of the direction of travel). Neighbours that move apart at a corner (its
// outer side) are extended along their carriers until they meet (OFFSETGAPTYPE 0, the
// default; where the carriers do not meet ahead of both ends, and at a U-turn, they are
// rounded instead) or joined by an arc about the corner vertex (OFFSETGAPTYPE 1). In both
// cases nothing of the offset comes nearer the original than the distance, only the rounding
// keeps every point exactly at it. Neighbours that overlap (inner side)
// are trimmed to the point where they cross, and where they do not cross (one of them is too
// short) they too are joined by an arc about the corner. An arc whose radius would not stay
// positive is left out, and its neighbours meet where their carriers (line, circle) do.
//
// Every point of that raw offset lies at the distance from some part of the original, but
// where parts of the original lie closer together than twice the distance (the bar of a
// dumbbell, the two sides of a notch) it crosses itself, and some of its stretches come
// nearer the original than the distance. It is cut at its crossings, the pieces nearer the
// original are dropped, and the rest are joined end to end: every loop (and, for an open
// polyline, every open run) is one offset curve.
// Everything happens in the polyline's own 2-D coordinates.

#include "db/AcDbPolyline.h"

#include "db/AcDbPolylineSegment.h"
#include "db/DbOffsetGapType.h"
#include "db/DbCurveMath.h"

#include <algorithm>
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

// Whether a point of an offset's carrier lies on the offset itself (within tol).
bool onRawOffset(const RawOffset& s, const AcGePoint2d& p, double tol)
{
    if (!s.arc)
    {
        const AcGeVector2d d = s.end - s.start;
        const double len = d.length();
        const double along = (p - s.start).dotProduct(d) / len;
        return along >= -tol && along <= len + tol;
    }
    const double slack = tol / s.radius;
    const double shift = s.sweep > 0.0 ? vdhost::plineAngleFrom(angleOf(p, s.center) - s.startAngle + slack, 0.0)
                                       : vdhost::plineAngleFrom(s.startAngle - angleOf(p, s.center) + slack, 0.0);
    return shift <= std::fabs(s.sweep) + 2.0 * slack;
}

// Where a, extended beyond its end, and b, extended before its start, meet: the meeting point
// of their carriers nearest the corner that lies ahead of a's end and behind b's start along
// their directions of travel there. False when there is none.
bool extendedMeeting(const RawOffset& a, const RawOffset& b, double tol, AcGePoint2d& meeting)
{
    AcGePoint2d candidates[2];
    const int count = carrierIntersections(a, b, candidates);
    bool found = false;
    for (int k = 0; k < count; ++k)
    {
        const AcGePoint2d& p = candidates[k];
        if ((p - a.end).dotProduct(a.tangentEnd) < -tol || (b.start - p).dotProduct(b.tangentStart) < -tol)
            continue;
        if (!found || p.distanceTo(a.cornerEnd) < meeting.distanceTo(a.cornerEnd))
            meeting = p;
        found = true;
    }
    return found;
}

// dropped: the first left-out offset after a when the two are not neighbours (null when they are).
// extendOuter: outer corners are closed by extending the neighbours (OFFSETGAPTYPE 0).
Joint joinOffsets(const RawOffset& a, const RawOffset& b, const RawOffset* dropped, double distance, double tol,
                  bool extendOuter)
{
    Joint joint;
    joint.endOfFirst = a.end;
    joint.startOfSecond = b.start;
    const bool adjacent = dropped == nullptr;
    if (adjacent && a.end.distanceTo(b.start) <= tol)
    {
        joint.startOfSecond = joint.endOfFirst;
        return joint;
    }
    const AcGePoint2d corner = a.cornerEnd;
    // An arc about the corner from a's end to b's start: round the outside of a corner, the
    // way the path turns; inside, the short way.
    const auto roundCorner = [&](bool outer)
    {
        const double a0 = angleOf(a.end, corner);
        const double a1 = angleOf(b.start, corner);
        const double sweep = !outer       ? wrapToPi(a1 - a0)
                             : distance > 0.0 ? vdhost::plineAngleFrom(a1, a0) - a0
                                              : -(vdhost::plineAngleFrom(a0, a1) - a1);
        joint.connector = true;
        joint.connectorBulge = std::tan(sweep / 4.0);
        return joint;
    };
    if (adjacent)
    {
        const double turn = cross(a.tangentEnd, b.tangentStart);
        const bool uTurn = std::fabs(turn) <= kTiny && a.tangentEnd.dotProduct(b.tangentStart) < 0.0;
        if (turn * distance > 0.0 || uTurn)
        {
            AcGePoint2d meeting;
            if (extendOuter && !uTurn && extendedMeeting(a, b, tol, meeting))
            {
                joint.endOfFirst = joint.startOfSecond = meeting;
                return joint;
            }
            return roundCorner(true);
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
    // Neighbours that do not reach each other's carrier: round the corner, the cut sorts it out.
    if (adjacent && (!onRawOffset(a, best, tol) || !onRawOffset(b, best, tol)))
        return roundCorner(false);
    joint.endOfFirst = joint.startOfSecond = best;
    return joint;
}

// The sweep of an offset between its trimmed ends (0 for a line); a trimming that turns an
// arc round gives the sweep the other way.
double trimmedSweep(const RawOffset& s, const AcGePoint2d& from, const AcGePoint2d& to)
{
    if (!s.arc)
        return 0.0;
    const double startShift =
        from.distanceTo(s.start) <= kTiny ? 0.0 : wrapToPi(angleOf(from, s.center) - s.startAngle);
    const double endAngle = s.startAngle + s.sweep;
    const double endShift = to.distanceTo(s.end) <= kTiny ? 0.0 : wrapToPi(angleOf(to, s.center) - endAngle);
    return s.sweep - startShift + endShift;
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

using OffsetPath = std::vector<AcDbPolyline::Vertex>;

// A polyline segment as an offset piece, for carrierIntersections.
RawOffset carrierOf(const PlineSegment& seg)
{
    RawOffset r;
    r.arc = seg.arc;
    r.start = seg.start;
    r.end = seg.end;
    r.center = seg.center;
    r.radius = seg.radius;
    return r;
}

// The parameter of a point of the segment's carrier on the segment (0 to 1); false when it
// lies off the segment by more than tol. Points within tol of an end are that end.
bool offsetSegmentParam(const PlineSegment& seg, const AcGePoint2d& p, double tol, double& t)
{
    if (p.distanceTo(seg.start) <= tol)
        t = 0.0;
    else if (p.distanceTo(seg.end) <= tol)
        t = 1.0;
    else
    {
        t = seg.closestParamExtended(p);
        if (!(t > 0.0 && t < 1.0))
            return false;
    }
    return true;
}

// The box of a segment (an arc's whole circle), swollen by tol.
struct OffsetBox
{
    double x0, y0, x1, y1;
};

OffsetBox offsetBoxOf(const PlineSegment& seg, double tol)
{
    if (seg.arc)
        return {seg.center.x - seg.radius - tol, seg.center.y - seg.radius - tol, seg.center.x + seg.radius + tol,
                seg.center.y + seg.radius + tol};
    return {std::min(seg.start.x, seg.end.x) - tol, std::min(seg.start.y, seg.end.y) - tol,
            std::max(seg.start.x, seg.end.x) + tol, std::max(seg.start.y, seg.end.y) + tol};
}

// The parameters (segment index + fraction) where the path crosses or touches itself, sorted,
// each once. Neighbouring segments meeting at their common vertex do not count, nor do
// collinear or concentric segments running along each other.
std::vector<double> selfCrossings(const OffsetPath& path, bool closed, double tol)
{
    const size_t n = path.size();
    const size_t segs = closed ? n : (n > 0 ? n - 1 : 0);
    std::vector<PlineSegment> pieces(segs);
    std::vector<OffsetBox> boxes(segs);
    std::vector<size_t> order;
    for (size_t i = 0; i < segs; ++i)
    {
        pieces[i] = plineSegmentOf(path, i);
        boxes[i] = offsetBoxOf(pieces[i], tol);
        if (!pieces[i].degenerate)
            order.push_back(i);
    }
    std::sort(order.begin(), order.end(), [&](size_t x, size_t y) { return boxes[x].x0 < boxes[y].x0; });
    std::vector<double> cuts;
    for (size_t oi = 0; oi < order.size(); ++oi)
        for (size_t oj = oi + 1; oj < order.size() && boxes[order[oj]].x0 <= boxes[order[oi]].x1; ++oj)
        {
            const size_t i = std::min(order[oi], order[oj]);
            const size_t j = std::max(order[oi], order[oj]);
            if (boxes[i].y0 > boxes[j].y1 || boxes[j].y0 > boxes[i].y1)
                continue;
            const PlineSegment& a = pieces[i];
            const PlineSegment& b = pieces[j];
            // The vertices the two share as neighbours. Where neighbours meet tangentially
            // (a line running into an arc) their carriers meet at the vertex in a pair of points
            // rounding spreads apart: near the vertex nothing counts.
            const bool afterA = j == i + 1;
            const bool beforeA = closed && i == 0 && j == segs - 1;
            const double nearVertex = std::max(tol, 1e-6 * std::min(a.length, b.length));
            AcGePoint2d found[2];
            const int count = carrierIntersections(carrierOf(a), carrierOf(b), found);
            for (int k = 0; k < count; ++k)
            {
                if ((afterA && found[k].distanceTo(a.end) <= nearVertex) ||
                    (beforeA && found[k].distanceTo(a.start) <= nearVertex))
                    continue;
                double ta = 0.0;
                double tb = 0.0;
                if (!offsetSegmentParam(a, found[k], tol, ta) || !offsetSegmentParam(b, found[k], tol, tb))
                    continue;
                cuts.push_back(static_cast<double>(i) + ta);
                cuts.push_back(static_cast<double>(j) + tb);
            }
        }
    // The end of one segment is the start of the next; a closed path's end is its start.
    for (double& cut : cuts)
        if (closed && cut >= static_cast<double>(segs))
            cut -= static_cast<double>(segs);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end(), [](double x, double y) { return y - x <= 1e-12 * (1.0 + y); }),
               cuts.end());
    if (!closed)
        std::erase_if(cuts, [&](double cut) { return cut <= 0.0 || cut >= static_cast<double>(segs); });
    return cuts;
}

// The parameters where an open path crosses the circles of the distance about the original's
// two ends: beyond them the path comes nearer an end than the distance, and validity changes
// there without the path crossing itself. The path's own ends lie on those circles and do
// not count.
std::vector<double> endCrossings(const OffsetPath& path, const AcGePoint2d ends[2], double radius, double tol)
{
    std::vector<double> cuts;
    const size_t segs = path.size() - 1;
    for (int e = 0; e < 2; ++e)
    {
        RawOffset circle;
        circle.arc = true;
        circle.center = ends[e];
        circle.radius = radius;
        for (size_t i = 0; i < segs; ++i)
        {
            const PlineSegment seg = plineSegmentOf(path, i);
            if (seg.degenerate)
                continue;
            const double nearEnd = std::max(tol, 1e-6 * seg.length);
            AcGePoint2d found[2];
            const int count = carrierIntersections(carrierOf(seg), circle, found);
            for (int k = 0; k < count; ++k)
            {
                double t = 0.0;
                if (found[k].distanceTo(path.front().point) <= nearEnd ||
                    found[k].distanceTo(path.back().point) <= nearEnd || !offsetSegmentParam(seg, found[k], tol, t))
                    continue;
                cuts.push_back(static_cast<double>(i) + t);
            }
        }
    }
    return cuts;
}

// The point of the path at a parameter (segment index + fraction; beyond the end of a closed
// path it goes round again).
AcGePoint2d offsetPathPoint(const OffsetPath& path, bool closed, double u)
{
    const size_t segs = closed ? path.size() : path.size() - 1;
    double whole = std::floor(u);
    if (whole >= static_cast<double>(closed ? 2 * segs : segs))
        whole -= 1.0;
    const size_t index = static_cast<size_t>(whole) % segs;
    return plineSegmentOf(path, index).pointAt(u - whole);
}

// The distance from a point to the original polyline.
double distanceToOutline(const OffsetPath& outline, bool closed, const AcGePoint2d& p)
{
    const size_t segs = closed ? outline.size() : outline.size() - 1;
    double best = HUGE_VAL;
    for (size_t i = 0; i < segs; ++i)
    {
        const PlineSegment seg = plineSegmentOf(outline, i);
        best = std::min(best, seg.pointAt(seg.closestParam(p)).distanceTo(p));
    }
    if (segs == 0 && !outline.empty())
        best = outline.front().point.distanceTo(p);
    return best;
}

// Appends the part of the path from u0 to u1 (u0 < u1): a vertex at each start of a segment
// part, with the bulge of that part; parts shorter than tol are left out.
void appendPathPart(const OffsetPath& path, bool closed, double u0, double u1, double tol, OffsetPath& out)
{
    const size_t segs = closed ? path.size() : path.size() - 1;
    double u = u0;
    while (u < u1)
    {
        double whole = std::floor(u);
        if (u - whole >= 1.0 - 1e-12)
            whole += 1.0; // a fraction that rounds to the next vertex
        const double next = std::min(whole + 1.0, u1);
        const size_t index = static_cast<size_t>(whole) % segs;
        const PlineSegment seg = plineSegmentOf(path, index);
        const double t0 = std::max(0.0, u - whole);
        const double t1 = std::min(1.0, next - whole);
        if ((t1 - t0) * seg.length > tol)
        {
            AcDbPolyline::Vertex vertex;
            vertex.point = seg.pointAt(t0);
            vertex.bulge = seg.partBulge(t0, t1);
            out.push_back(vertex);
        }
        u = next;
    }
}

// The path cut at its crossings, without the pieces nearer the outline than the distance,
// joined end to end: each answer is a vertex list and whether it closes.
struct OffsetCurve
{
    OffsetPath vertices;
    bool closed = false;
};

std::vector<OffsetCurve> cutOffsetPath(const OffsetPath& path, bool closed, const std::vector<double>& cuts,
                                       const OffsetPath& outline, bool outlineClosed, double distance,
                                       double tol)
{
    const double segs = static_cast<double>(closed ? path.size() : path.size() - 1);
    struct Piece
    {
        double from;
        double to;
        bool kept = true;
    };
    std::vector<Piece> pieces;
    if (closed && cuts.empty())
        pieces.push_back({0.0, segs});
    else if (closed)
        for (size_t k = 0; k < cuts.size(); ++k)
            pieces.push_back({cuts[k], k + 1 < cuts.size() ? cuts[k + 1] : cuts.front() + segs});
    else
    {
        double from = 0.0;
        for (const double cut : cuts)
        {
            pieces.push_back({from, cut});
            from = cut;
        }
        pieces.push_back({from, segs});
    }
    // A piece nearer the outline than the distance anywhere lies inside the offset band.
    const double slack = tol + 1e-9 * std::fabs(distance);
    for (Piece& piece : pieces)
        for (const double f : {0.25, 0.5, 0.75})
        {
            const AcGePoint2d p = offsetPathPoint(path, closed, piece.from + (piece.to - piece.from) * f);
            if (distanceToOutline(outline, outlineClosed, p) < std::fabs(distance) - slack)
                piece.kept = false;
        }
    const auto startOf = [&](const Piece& piece) { return offsetPathPoint(path, closed, piece.from); };
    const auto endOf = [&](const Piece& piece) { return offsetPathPoint(path, closed, piece.to); };
    // Pieces join only at cuts: the ends of an open path stay ends.
    const auto startsAtCut = [&](const Piece& piece) { return closed ? !cuts.empty() : piece.from > 0.0; };
    const auto endsAtCut = [&](const Piece& piece) { return closed ? !cuts.empty() : piece.to < segs; };
    const double join = 10.0 * tol;

    std::vector<OffsetCurve> curves;
    std::vector<bool> used(pieces.size(), false);
    for (size_t first = 0; first < pieces.size(); ++first)
    {
        if (!pieces[first].kept || used[first])
            continue;
        std::vector<size_t> chain{first};
        used[first] = true;
        const auto follow = [&](bool forwards)
        {
            for (;;)
            {
                const Piece& back = pieces[chain.back()];
                const Piece& front = pieces[chain.front()];
                if (closed && cuts.empty())
                    return true; // the whole closed path
                if (forwards ? !endsAtCut(back) : !startsAtCut(front))
                    return false;
                const AcGePoint2d at = forwards ? endOf(back) : startOf(front);
                if (forwards && startsAtCut(front) && at.distanceTo(startOf(front)) <= join)
                    return true; // round to the start: a loop
                size_t next = pieces.size();
                for (size_t k = 0; k < pieces.size() && next == pieces.size(); ++k)
                    if (pieces[k].kept && !used[k] && (forwards ? startsAtCut(pieces[k]) : endsAtCut(pieces[k])) &&
                        (forwards ? startOf(pieces[k]) : endOf(pieces[k])).distanceTo(at) <= join)
                        next = k;
                if (next == pieces.size())
                    return false;
                used[next] = true;
                if (forwards)
                    chain.push_back(next);
                else
                    chain.insert(chain.begin(), next);
            }
        };
        OffsetCurve curve;
        curve.closed = follow(true);
        if (!curve.closed)
            follow(false);
        for (const size_t k : chain)
            appendPathPart(path, closed, pieces[k].from, pieces[k].to, tol, curve.vertices);
        if (!curve.closed)
        {
            AcDbPolyline::Vertex last;
            last.point = endOf(pieces[chain.back()]);
            curve.vertices.push_back(last);
        }
        if (curve.vertices.size() >= 2)
            curves.push_back(std::move(curve));
    }
    return curves;
}
// The raw offset of a polyline's vertices by d: each segment moved sideways, neighbours
// trimmed or joined round their corner (see the top of the file); empty when nothing is left.
OffsetPath rawOffsetPath(const OffsetPath& vertices, bool closed, double d, double tol, bool extendOuter)
{
    const size_t segs = closed ? vertices.size() : (vertices.empty() ? 0 : vertices.size() - 1);
    std::vector<RawOffset> raw;
    raw.reserve(segs);
    for (unsigned int i = 0; i < segs; ++i)
    {
        const PlineSegment seg = plineSegmentOf(vertices, i);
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

    // Join the kept offsets.
    std::vector<size_t> kept;
    for (size_t i = 0; i < raw.size(); ++i)
        if (raw[i].alive)
            kept.push_back(i);
    const size_t m = kept.size();
    if (m == 0)
        return {};
    const size_t jointCount = closed ? m : m - 1;
    std::vector<Joint> joints(jointCount); // joints[k]: between kept[k] and the next kept one
    for (size_t k = 0; k < jointCount; ++k)
    {
        const size_t ia = kept[k];
        const size_t ib = kept[(k + 1) % m];
        const size_t next = (ia + 1) % raw.size();
        joints[k] = joinOffsets(raw[ia], raw[ib], ib == next ? nullptr : &raw[next], d, tol, extendOuter);
    }
    std::vector<AcGePoint2d> froms(m);
    std::vector<AcGePoint2d> tos(m);
    std::vector<double> sweeps(m);
    for (size_t k = 0; k < m; ++k)
    {
        const RawOffset& s = raw[kept[k]];
        froms[k] = closed || k > 0 ? joints[(k + m - 1) % m].startOfSecond : s.start;
        tos[k] = closed || k + 1 < m ? joints[k].endOfFirst : s.end;
        sweeps[k] = trimmedSweep(s, froms[k], tos[k]);
    }

    // The offset path: each kept segment from its trimmed start, then the connector.
    OffsetPath path;
    path.reserve(2 * m + 1);
    const auto addVertex = [&path, tol](const AcGePoint2d& point, double bulge)
    {
        // A segment trimmed to nothing leaves no vertex of its own.
        if (!path.empty() && path.back().point.distanceTo(point) <= tol)
            path.pop_back();
        AcDbPolyline::Vertex vertex;
        vertex.point = point;
        vertex.bulge = bulge;
        path.push_back(vertex);
    };
    for (size_t k = 0; k < m; ++k)
    {
        addVertex(froms[k], raw[kept[k]].arc ? std::tan(sweeps[k] / 4.0) : 0.0);
        if ((closed || k + 1 < m) && joints[k].connector)
            addVertex(tos[k], joints[k].connectorBulge);
    }
    if (!closed)
        addVertex(tos[m - 1], 0.0);

    if (closed && path.size() > 1 && path.back().point.distanceTo(path.front().point) <= tol)
        path.pop_back();
    if (path.size() < 2)
        path.clear();
    return path;

}

// The parameters of path a where path b crosses it.
std::vector<double> pathCrossings(const OffsetPath& a, bool closedA, const OffsetPath& b, bool closedB, double tol)
{
    std::vector<double> cuts;
    const size_t segsA = closedA ? a.size() : a.size() - 1;
    const size_t segsB = closedB ? b.size() : b.size() - 1;
    for (size_t i = 0; i < segsA; ++i)
    {
        const PlineSegment sa = plineSegmentOf(a, i);
        if (sa.degenerate)
            continue;
        const OffsetBox boxA = offsetBoxOf(sa, tol);
        for (size_t j = 0; j < segsB; ++j)
        {
            const PlineSegment sb = plineSegmentOf(b, j);
            const OffsetBox boxB = offsetBoxOf(sb, tol);
            if (sb.degenerate || boxA.x0 > boxB.x1 || boxB.x0 > boxA.x1 || boxA.y0 > boxB.y1 || boxB.y0 > boxA.y1)
                continue;
            AcGePoint2d found[2];
            const int count = carrierIntersections(carrierOf(sa), carrierOf(sb), found);
            for (int k = 0; k < count; ++k)
            {
                double ta = 0.0;
                double tb = 0.0;
                if (offsetSegmentParam(sa, found[k], tol, ta) && offsetSegmentParam(sb, found[k], tol, tb))
                    cuts.push_back(static_cast<double>(i) + ta);
            }
        }
    }
    return cuts;
}

} // namespace

Acad::ErrorStatus AcDbPolyline::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    if (!std::isfinite(offsetDist))
        return Acad::eInvalidInput;
    const double d = offsetDist;

    double size = std::fabs(d);
    for (const Vertex& vertex : m_vertices)
        size = std::max({size, std::fabs(vertex.point.x), std::fabs(vertex.point.y)});
    const double tol = vdhost::relativeTolerance(size, kTiny * std::max(1.0, std::fabs(d)));
    const bool extendOuter = vdhost::offsetGapType() == 0;
    const OffsetPath path = rawOffsetPath(m_vertices, m_closed, d, tol, extendOuter);
    if (path.size() < 2)
        return Acad::eDegenerateGeometry;

    // Cut where the path crosses itself (and an open one where it comes near the original's
    // ends), keep what stays at the distance.
    std::vector<double> cuts = selfCrossings(path, m_closed, tol);
    if (!m_closed)
    {
        // An open polyline's offset can also reach round its ends to the other side, where
        // the offset the other way runs.
        const AcGePoint2d ends[2] = {m_vertices.front().point, m_vertices.back().point};
        for (const double cut : endCrossings(path, ends, std::fabs(d), tol))
            cuts.push_back(cut);
        const OffsetPath otherSide = rawOffsetPath(m_vertices, false, -d, tol, extendOuter);
        if (otherSide.size() >= 2)
            for (const double cut : pathCrossings(path, false, otherSide, false, tol))
                cuts.push_back(cut);
        std::sort(cuts.begin(), cuts.end());
        const double segs = static_cast<double>(path.size() - 1);
        std::erase_if(cuts, [segs](double cut) { return cut <= 0.0 || cut >= segs; });
        cuts.erase(std::unique(cuts.begin(), cuts.end(), [](double x, double y) { return y - x <= 1e-12 * (1.0 + y); }),
                   cuts.end());
    }
    const std::vector<OffsetCurve> curves = cutOffsetPath(path, m_closed, cuts, m_vertices, m_closed, d, tol);

    double width = 0.0;
    const bool constantWidth = getConstantWidth(width) == Acad::eOk;
    const double before = signedArea(m_vertices);
    AcDbVoidPtrArray answers;
    for (const OffsetCurve& curve : curves)
    {
        if (m_closed && curve.closed)
        {
            // A closed outline offset past its inside turns inside out.
            const double after = signedArea(curve.vertices);
            if (curve.vertices.size() < 2 || before * after <= 0.0 ||
                (std::fabs(after) > std::fabs(before) && (before > 0.0) == (d < 0.0)))
                continue;
        }
        auto* offset = new AcDbPolyline(static_cast<unsigned int>(curve.vertices.size()));
        offset->setPropertiesFrom(this);
        offset->setNormal(m_normal);
        offset->setElevation(m_elevation);
        offset->setThickness(m_thickness);
        offset->setPlinegen(m_plinegen);
        if (constantWidth)
            offset->setConstantWidth(width);
        for (const Vertex& vertex : curve.vertices)
            offset->addVertexAt(offset->numVerts(), vertex.point, vertex.bulge);
        offset->setClosed(curve.closed);
        answers.append(offset);
    }
    if (answers.isEmpty())
        return Acad::eDegenerateGeometry;
    for (void* answer : answers)
        offsetCurves.append(answer);
    return Acad::eOk;
}
