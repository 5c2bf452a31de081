// AcDbPolyline: the curve protocol (parameters, distances, points, derivatives, nearest
// points, split, extend, area, reversal).

#include "db/AcDbPolyline.h"

#include "db/AcDbPolylineSegment.h"
#include "db/DbCurveMath.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

using vdhost::PlineFrame;
using vdhost::PlineSegment;
using vdhost::plineSegmentOf;

namespace
{
// Slack allowed on parameters and distances at the ends of the curve.
constexpr double kParamSlack = 1e-9;

// One NaN or infinite coordinate is enough to fail the point.
bool finitePoint(const AcGePoint3d& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The segment a parameter falls in and the fraction inside it: a whole parameter starts its
// segment, except the end parameter, which ends the last one.
void splitParam(double param, unsigned int segs, unsigned int& index, double& t)
{
    // With 3 segments, 1.25 gives index 1 and t 0.25, while 3.0 is pulled back to index 2 with t
    // 1. Callers deal with zero segments first and clamp param, since t itself is not limited
    // here.
    double whole = std::floor(param);
    if (whole >= segs)
        whole = segs - 1.0;
    if (whole < 0.0)
        whole = 0.0;
    index = static_cast<unsigned int>(whole);
    t = param - whole;
}

// Segments per box of the search for the nearest point.
constexpr unsigned int kBlockSegments = 64;

// The nearest point of segment i: its distance, parameter and point; with extend the first
// and last segments of an open polyline reach beyond their ends.
struct Candidate
{
    // A negative distance means nothing has been tried yet. Real distances are never negative, so
    // the first segment tried replaces it.
    double distance = -1.0;
    double param = 0.0;
    AcGePoint2d point;
};

// Measures one segment against p and keeps it in best if it is nearer. Calls share best, so the
// caller may try segments in whatever order suits its search.
void trySegment(const std::vector<AcDbPolyline::Vertex>& vertices, unsigned int segs, bool closed,
                unsigned int i, const AcGePoint2d& p, bool extend, Candidate& best)
{
    const PlineSegment seg = plineSegmentOf(vertices, i);
    double t = seg.closestParam(p);
    if (extend && !closed && !seg.degenerate && (i == 0 || i == segs - 1))
    {
        // The free parameter may lie outside 0 to 1. An arc takes it as it comes, a line only past
        // its own open end: on the first of several segments -0.4 replaces t, but 1.3 would run on
        // past an inner vertex, so the bounded t stays.
        const double free = seg.closestParamExtended(p);
        if (seg.arc || (i == 0 && free < 0.0) || (i == segs - 1 && free > 1.0))
            t = free;
    }
    const AcGePoint2d q = seg.pointAt(t);
    const double d = q.distanceTo(p);
    // Of equally near segments the first wins, whatever order they are tried in.
    if (best.distance < 0.0 || d < best.distance || (d == best.distance && i + t < best.param))
    {
        best.distance = d;
        best.param = i + t;
        best.point = q;
    }
}
} // namespace

// Boxes (min x, min y, max x, max y) round each run of kBlockSegments segments, an arc
// counted as its whole circle; built on the first search after a change.
const std::vector<double>& AcDbPolyline::segmentBoxes() const
{
    // An empty vector stands for boxes not built yet, so whatever changes the vertices has to
    // empty it or searches would use old boxes.
    if (m_boxes.empty())
    {
        const unsigned int segs = numSegments();
        // Rounds up so that a short last run gets its own box: 130 segments give (130 + 63) / 64 =
        // 3 boxes, the last covering 2 segments.
        const unsigned int blocks = (segs + kBlockSegments - 1) / kBlockSegments;
        m_boxes.assign(4 * static_cast<size_t>(blocks), 0.0);
        for (unsigned int b = 0; b < blocks; ++b)
        {
            double* box = &m_boxes[4 * static_cast<size_t>(b)];
            // Starts inside out, with the minima at plus infinity and the maxima at minus
            // infinity, so the first extent added sets all four sides.
            box[0] = box[1] = HUGE_VAL;
            box[2] = box[3] = -HUGE_VAL;
            const unsigned int last = std::min(segs, (b + 1) * kBlockSegments);
            for (unsigned int i = b * kBlockSegments; i < last; ++i)
            {
                const PlineSegment seg = plineSegmentOf(m_vertices, i);
                const auto add = [box](double x0, double y0, double x1, double y1)
                {
                    box[0] = std::min(box[0], x0);
                    box[1] = std::min(box[1], y0);
                    box[2] = std::max(box[2], x1);
                    box[3] = std::max(box[3], y1);
                };
                add(std::min(seg.start.x, seg.end.x), std::min(seg.start.y, seg.end.y),
                    std::max(seg.start.x, seg.end.x), std::max(seg.start.y, seg.end.y));
                // The whole circle may reach well beyond the arc. That only makes the box distance
                // smaller than it could be, so a run may be visited needlessly but is not skipped
                // while it could hold the nearest point.
                if (seg.arc)
                    add(seg.center.x - seg.radius, seg.center.y - seg.radius, seg.center.x + seg.radius,
                        seg.center.y + seg.radius);
            }
        }
    }
    return m_boxes;
}

// The nearest point of the polyline to a 2-D point and its parameter. Runs of segments are
// visited nearest box first and skipped once their box lies farther than the best point.
double AcDbPolyline::nearestParam(const AcGePoint2d& p, bool extend, AcGePoint2d& nearest) const
{
    const unsigned int segs = numSegments();
    // Callers have already turned away an empty vertex list, which front() relies on.
    if (segs == 0)
    {
        nearest = m_vertices.front().point;
        return 0.0;
    }
    Candidate best;
    // Up to 128 segments are simply tried in turn, without building or sorting boxes.
    if (segs <= 2 * kBlockSegments)
    {
        for (unsigned int i = 0; i < segs; ++i)
            trySegment(m_vertices, segs, m_closed, i, p, extend, best);
        nearest = best.point;
        return best.param;
    }
    const std::vector<double>& boxes = segmentBoxes();
    const unsigned int blocks = static_cast<unsigned int>(boxes.size() / 4);
    std::vector<std::pair<double, unsigned int>> order(blocks);
    for (unsigned int b = 0; b < blocks; ++b)
    {
        const double* box = &boxes[4 * static_cast<size_t>(b)];
        // The gap between p and the box along x, zero when p lies between its sides: for a box
        // from 2 to 5 and p.x = 7 it is max(-5, 0, 2) = 2. No segment in the run can be nearer
        // than the two gaps combined.
        const double dx = std::max({box[0] - p.x, 0.0, p.x - box[2]});
        const double dy = std::max({box[1] - p.y, 0.0, p.y - box[3]});
        order[b] = {std::sqrt(dx * dx + dy * dy), b};
    }
    // Extended end segments reach beyond their boxes: their runs are always visited.
    if (extend && !m_closed)
    {
        order.front().first = 0.0;
        order.back().first = 0.0;
    }
    std::sort(order.begin(), order.end());
    for (const auto& [lowerBound, b] : order)
    {
        // The runs are sorted by lower bound, so the first one beyond the best distance ends the
        // search. A run with an equal bound is still visited, because it may hold an equally near
        // point with a smaller parameter.
        if (best.distance >= 0.0 && lowerBound > best.distance)
            break;
        const unsigned int last = std::min(segs, (b + 1) * kBlockSegments);
        for (unsigned int i = b * kBlockSegments; i < last; ++i)
            trySegment(m_vertices, segs, m_closed, i, p, extend, best);
    }
    nearest = best.point;
    return best.param;
}

Acad::ErrorStatus AcDbPolyline::getStartParam(double& param) const
{
    assertReadEnabled();
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getEndParam(double& param) const
{
    assertReadEnabled();
    // Each segment takes one unit of parameter, so the segment count is the end parameter.
    param = numSegments();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getStartPoint(AcGePoint3d& point) const
{
    return getPointAt(0, point);
}

Acad::ErrorStatus AcDbPolyline::getEndPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    // Checked here because size() - 1 would wrap round on an empty list.
    if (m_vertices.empty())
        return Acad::eInvalidIndex;
    return getPointAt(m_closed ? 0 : static_cast<unsigned int>(m_vertices.size() - 1), point);
}

Acad::ErrorStatus AcDbPolyline::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    const unsigned int segs = numSegments();
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    // The same form is used in the other parameter and distance checks.
    if (m_vertices.empty() || !(param >= -kParamSlack && param <= segs + kParamSlack))
        return Acad::eInvalidInput;
    const PlineFrame frame(m_normal, m_elevation);
    // With no segment to evaluate, the first vertex is the whole curve.
    if (segs == 0)
    {
        point = frame.toWorld(m_vertices.front().point);
        return Acad::eOk;
    }
    // Takes off the slack allowed above: -5e-10 becomes 0, so the point does not fall just outside
    // the first segment.
    param = std::clamp(param, 0.0, static_cast<double>(segs));
    unsigned int index = 0;
    double t = 0.0;
    splitParam(param, segs, index, t);
    point = frame.toWorld(plineSegmentOf(m_vertices, index).pointAt(t));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    assertReadEnabled();
    if (m_vertices.empty() || !finitePoint(point))
        return Acad::eInvalidInput;
    const PlineFrame frame(m_normal, m_elevation);
    AcGePoint2d nearest;
    const double found = nearestParam(frame.toPlane(point), false, nearest);
    // The search runs in the polyline's plane and ignores height, so the distance is taken again
    // in world space. A point straight above the curve is found by the search but fails here, and
    // param is left unset.
    if (frame.toWorld(nearest).distanceTo(point) > vdhost::curveOnTolerance(point))
        return Acad::eInvalidInput;
    param = found;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getDistAtParam(double param, double& dist) const
{
    assertReadEnabled();
    const unsigned int segs = numSegments();
    if (m_vertices.empty() || !(param >= -kParamSlack && param <= segs + kParamSlack))
        return Acad::eInvalidInput;
    if (segs == 0)
    {
        dist = 0.0;
        return Acad::eOk;
    }
    param = std::clamp(param, 0.0, static_cast<double>(segs));
    unsigned int index = 0;
    double t = 0.0;
    splitParam(param, segs, index, t);
    const std::vector<double>& cum = cumulativeLengths();
    // Entry i of cum is the length up to the start of segment i, so there is one entry more than
    // segments. Within a segment the length grows evenly with t: with lengths 0, 4, 10 and param
    // 1.5 the result is 4 + 6 * 0.5 = 7.
    dist = cum[index] + (cum[index + 1] - cum[index]) * t;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    const unsigned int segs = numSegments();
    if (m_vertices.empty())
        return Acad::eInvalidInput;
    const std::vector<double>& cum = cumulativeLengths();
    const double total = cum.back();
    // The slack grows with the curve, as rounding in the summed lengths does: 5e-6 for a length of
    // 5000, and never less than 1e-9.
    const double slack = kParamSlack * std::max(1.0, total);
    if (!(dist >= -slack && dist <= total + slack))
        return Acad::eInvalidInput;
    // On a curve without length every parameter lies at distance 0, so the start is returned and
    // the search below is skipped.
    if (segs == 0 || total == 0.0)
    {
        param = 0.0;
        return Acad::eOk;
    }
    dist = std::clamp(dist, 0.0, total);
    // The first segment whose end lies beyond dist (the last one for the end itself).
    const auto it = std::upper_bound(cum.begin() + 1, cum.end(), dist);
    // With lengths 0, 4, 10 a distance of 4 finds the entry 10 and gives segment 1 at its start,
    // not segment 0 at its end. A distance of 10 finds nothing and falls to the last segment.
    const unsigned int index = it == cum.end() ? segs - 1 : static_cast<unsigned int>(it - cum.begin() - 1);
    const double length = cum[index + 1] - cum[index];
    // Only a zero-length last segment reaches the 0.0 branch, since the search steps over earlier
    // ones. min keeps rounding from carrying the parameter into the next segment.
    param = index + (length > 0.0 ? std::min(1.0, (dist - cum[index]) / length) : 0.0);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
    double param = 0.0;
    const Acad::ErrorStatus es = getParamAtPoint(point, param);
    if (es != Acad::eOk)
        return es;
    return getDistAtParam(param, dist);
}

Acad::ErrorStatus AcDbPolyline::getPointAtDist(double dist, AcGePoint3d& point) const
{
    double param = 0.0;
    const Acad::ErrorStatus es = getParamAtDist(dist, param);
    if (es != Acad::eOk)
        return es;
    return getPointAtParam(param, point);
}

Acad::ErrorStatus AcDbPolyline::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    assertReadEnabled();
    const unsigned int segs = numSegments();
    // Unlike a point query, this fails on a polyline without segments, which has no direction to
    // give.
    if (segs == 0 || !(param >= -kParamSlack && param <= segs + kParamSlack))
        return Acad::eInvalidInput;
    unsigned int index = 0;
    double t = 0.0;
    // At an inner vertex the derivative is that of the segment starting there, so at a corner the
    // incoming direction is not reported. At the end parameter it is taken at the end of the last
    // segment.
    splitParam(std::clamp(param, 0.0, static_cast<double>(segs)), segs, index, t);
    firstDeriv = PlineFrame(m_normal, m_elevation).toWorld(plineSegmentOf(m_vertices, index).derivAt(t));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    assertReadEnabled();
    const unsigned int segs = numSegments();
    if (segs == 0 || !(param >= -kParamSlack && param <= segs + kParamSlack))
        return Acad::eInvalidInput;
    unsigned int index = 0;
    double t = 0.0;
    // Follows the same rule at vertices as the first derivative: the outgoing segment counts,
    // except at the end parameter.
    splitParam(std::clamp(param, 0.0, static_cast<double>(segs)), segs, index, t);
    secDeriv = PlineFrame(m_normal, m_elevation).toWorld(plineSegmentOf(m_vertices, index).secondDerivAt(t));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                  Adesk::Boolean extend) const
{
    assertReadEnabled();
    // A point at infinity or NaN has no nearest point (and would upset the search's ordering).
    if (m_vertices.empty() || !finitePoint(givenPoint))
        return Acad::eInvalidInput;
    const PlineFrame frame(m_normal, m_elevation);
    AcGePoint2d nearest;
    nearestParam(frame.toPlane(givenPoint), extend, nearest);
    pointOnCurve = frame.toWorld(nearest);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::getClosestPointTo(const AcGePoint3d& givenPoint,
                                                  const AcGeVector3d& direction, AcGePoint3d& pointOnCurve,
                                                  Adesk::Boolean extend) const
{
    assertReadEnabled();
    const double length = direction.length();
    // Rejects a zero vector, which cannot be scaled to unit length, as well as NaN and infinite
    // directions.
    if (!(length > 0.0) || !std::isfinite(length))
        return Acad::eInvalidInput;
    if (m_vertices.empty() || !finitePoint(givenPoint))
        return Acad::eInvalidInput;
    const PlineFrame frame(m_normal, m_elevation);
    const AcGeVector3d u = direction / length;
    // The height covered by one unit of travel along the view. Moving by -height / along therefore
    // lands on the plane: at height 6 with along 0.5 the move is -12 units, which takes off
    // exactly 6.
    const double along = u.dotProduct(frame.uz);
    // Seen edge-on the plane gives no better answer than the plain nearest point.
    if (std::fabs(along) < 1e-12)
        return getClosestPointTo(givenPoint, pointOnCurve, extend);
    // The given point taken along the view onto the plane; seen straight down the normal the
    // plain nearest point is the answer.
    const AcGePoint3d onPlane = givenPoint + u * (-frame.heightOf(givenPoint) / along);
    // The part of the view direction lying in the plane. Looking down the normal it shrinks to
    // nothing and could not be divided by its length below.
    const AcGeVector2d across = frame.toPlane(u);
    const double acrossLength = across.length();
    if (acrossLength < 1e-12)
        return getClosestPointTo(onPlane, pointOnCurve, extend);
    // Across a slanted view the plane looks shortened along the view's trace on it by the
    // factor |along|: the nearest point is measured that way, not in the plane.
    pointOnCurve = frame.toWorld(viewNearest(frame.toPlane(onPlane), across / acrossLength, std::fabs(along),
                                             extend, 0, numSegments()));
    return Acad::eOk;
}

// The nearest point of segments from .. to - 1 to p measured across a slanted view (see
// PlineSegment::viewClosestParam); with extend the ends of an open polyline reach on.
AcGePoint2d AcDbPolyline::viewNearest(const AcGePoint2d& p, const AcGeVector2d& e, double k, bool extend,
                                      unsigned int from, unsigned int to) const
{
    const unsigned int segs = numSegments();
    if (segs == 0)
        return m_vertices.front().point;
    // Stands as the answer when the range holds no segment; the modulo keeps from inside the
    // vertex list.
    AcGePoint2d best = m_vertices[from % m_vertices.size()].point;
    double bestDistance = HUGE_VAL;
    // Length of w with its part along the unit vector e scaled by k and the rest kept: for e = (1,
    // 0), k = 0.5 and w = (4, 3) it measures (2, 3).
    const auto seen = [&](const AcGeVector2d& w) { return (w + e * ((k - 1.0) * w.dotProduct(e))).length(); };
    for (unsigned int i = from; i < to && i < segs; ++i)
    {
        const PlineSegment seg = plineSegmentOf(m_vertices, i);
        const bool open = extend && !m_closed;
        // Only the very first and very last segments of the polyline may reach on, even when from
        // and to pick out a smaller range.
        const double t = seg.viewClosestParam(p, e, k, open && i == 0, open && i + 1 == segs);
        const AcGePoint2d q = seg.pointAt(t);
        const double d = seen(q - p);
        if (d < bestDistance)
        {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

Acad::ErrorStatus AcDbPolyline::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                                  AcDbCurve*& projectedCurve) const
{
    assertReadEnabled();
    const AcGeVector3d normal = plane.normal();
    const double length = projectionDir.length();
    // A direction lying in the plane never meets it. The limit is scaled by the direction's
    // length, so a long vector is judged like a short one.
    if (!(length > 0.0) || std::fabs(projectionDir.dotProduct(normal)) <= 1e-12 * length)
        return Acad::eInvalidInput;
    // Held by a unique_ptr so that the copy is freed if the transform fails; release() passes it
    // to the caller on success.
    std::unique_ptr<AcDbPolyline> projected(AcDbPolyline::cast(clone()));
    if (projected == nullptr)
        return Acad::eNotApplicable;
    const Acad::ErrorStatus es = projected->transformBy(AcGeMatrix3d::projection(plane, projectionDir));
    if (es != Acad::eOk)
        return es;
    projectedCurve = projected.release();
    return Acad::eOk;
}

// --- Split ---------------------------------------------------------------------------------------

namespace
{
// The open piece of the polyline between parameters from < to (to may run past the end of a
// closed polyline, round through its start).
AcDbPolyline* pieceBetween(const AcDbPolyline& source, const std::vector<AcDbPolyline::Vertex>& vertices,
                           unsigned int segs, double from, double to)
{
    auto* piece = new AcDbPolyline(static_cast<unsigned int>(std::ceil(to) - std::floor(from) + 2));
    piece->setPropertiesFrom(&source);
    piece->setNormal(source.normal());
    piece->setElevation(source.elevation());
    piece->setThickness(source.thickness());
    piece->setPlinegen(source.hasPlinegen());
    const auto widthAt = [](const AcDbPolyline::Vertex& v, double t)
    { return v.startWidth + (v.endWidth - v.startWidth) * t; };
    // The loop runs over every segment touched. From 0.5 to 2.25 these are 0, 1 and 2, with
    // fractions 0.5 to 1, 0 to 1 and 0 to 0.25, which makes three vertices plus the end point.
    const long first = static_cast<long>(std::floor(from));
    const long last = static_cast<long>(std::ceil(to));
    AcGePoint2d endPoint = vertices.front().point;
    double endWidth = 0.0;
    for (long k = first; k < last; ++k)
    {
        const double t0 = std::max(from, static_cast<double>(k)) - k;
        const double t1 = std::min(to, static_cast<double>(k + 1)) - k;
        // Leaves out slivers due to rounding, which would put two vertices on the same spot.
        if (!(t1 - t0 > 1e-12))
            continue;
        // Brings a range that runs past the end back to the start: with 4 segments, 3.5 to 5 uses
        // k = 3 and 4, which are segments 3 and 0.
        const unsigned int index = static_cast<unsigned int>(k % static_cast<long>(segs));
        const AcDbPolyline::Vertex& v = vertices[index];
        const PlineSegment seg = plineSegmentOf(vertices, index);
        // A cut arc needs the bulge of the part kept, as the whole segment's bulge on a shorter
        // chord would give another curve. Widths are read off the taper at both cuts.
        piece->addVertexAt(piece->numVerts(), seg.pointAt(t0), seg.partBulge(t0, t1), widthAt(v, t0),
                           widthAt(v, t1));
        endPoint = seg.pointAt(t1);
        endWidth = widthAt(v, t1);
    }
    // The loop adds only the start of each segment, so the last end is added here. No segment
    // begins at it, hence the zero bulge.
    piece->addVertexAt(piece->numVerts(), endPoint, 0.0, endWidth, endWidth);
    return piece;
}
} // namespace

Acad::ErrorStatus AcDbPolyline::getSplitCurves(const AcGeDoubleArray& params,
                                               AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    const unsigned int segs = numSegments();
    if (segs == 0)
        return Acad::eInvalidInput;
    const double end = segs;
    std::vector<double> cuts;
    cuts.reserve(params.length());
    for (int i = 0; i < params.length(); ++i)
    {
        double p = params[i];
        if (!std::isfinite(p))
            continue;
        if (m_closed)
        {
            // On a closed curve the end parameter is the same point as the start, so it is folded
            // to 0 and the two count as one cut. On an open curve cuts at either end are dropped,
            // as they would leave an empty piece.
            if (std::fabs(p - end) <= kParamSlack)
                p = 0.0;
            if (p >= -kParamSlack && p < end)
                cuts.push_back(std::max(0.0, p));
        }
        else if (p > kParamSlack && p < end - kParamSlack)
            cuts.push_back(p);
    }
    // Sorting comes first because unique compares only neighbours and b - a has to be non-negative
    // for the test to mean closeness.
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end(), [](double a, double b) { return b - a <= kParamSlack; }),
               cuts.end());
    // With no usable cut the result is one whole copy, which stays closed if the source is.
    if (cuts.empty())
    {
        curveSegments.append(clone());
        return Acad::eOk;
    }
    if (m_closed)
    {
        // Here n cuts give n pieces, the last running through the start: cuts 1 and 2.5 on 4
        // segments give 1 to 2.5 and 2.5 to 5. A single cut at 1 gives one open piece from 1 to 5.
        for (size_t i = 0; i + 1 < cuts.size(); ++i)
            curveSegments.append(pieceBetween(*this, m_vertices, segs, cuts[i], cuts[i + 1]));
        curveSegments.append(pieceBetween(*this, m_vertices, segs, cuts.back(), cuts.front() + end));
        return Acad::eOk;
    }
    // An open curve gives one piece more than it has cuts, the last one running to the end
    // parameter.
    double from = 0.0;
    for (const double cut : cuts)
    {
        curveSegments.append(pieceBetween(*this, m_vertices, segs, from, cut));
        from = cut;
    }
    curveSegments.append(pieceBetween(*this, m_vertices, segs, from, end));
    return Acad::eOk;
}

// --- Extend --------------------------------------------------------------------------------------

Acad::ErrorStatus AcDbPolyline::extend(double newParam)
{
    // Only read access is asked for until the request has passed its checks, so a refused call
    // needs no write access and changes nothing.
    assertReadEnabled();
    const unsigned int segs = numSegments();
    if (m_closed || segs == 0 || !std::isfinite(newParam))
        return Acad::eInvalidInput;
    const bool atStart = newParam < 0.0;
    // The new parameter has to lie outside the present range; this method does not shorten the
    // curve.
    if (!atStart && !(newParam > segs))
        return Acad::eInvalidInput;
    const unsigned int index = atStart ? 0 : segs - 1;
    const PlineSegment seg = plineSegmentOf(m_vertices, index);
    if (seg.degenerate)
        return Acad::eInvalidInput;
    const double t = atStart ? newParam : newParam - index;
    // The sweep is measured from the end that stays put: t = -0.5 at the start and t = 1.5 at the
    // end both give 1.5 times the old sweep.
    const double sweep = seg.sweep * (atStart ? 1.0 - t : t);
    // A bulge is the tangent of a quarter of the sweep, which has no finite value at a full turn,
    // so the arc must stay below that.
    if (seg.arc && std::fabs(sweep) >= 2.0 * std::numbers::pi)
        return Acad::eInvalidInput;
    const AcGePoint2d point = seg.pointAt(t);
    assertWriteEnabled();
    if (atStart)
        m_vertices[0].point = point;
    else
        m_vertices[index + 1].point = point;
    // The chord has changed, so the old bulge would describe a different circle. Stretching a
    // quarter circle to a half raises the bulge from about 0.414 to 1.
    if (seg.arc)
        m_vertices[index].bulge = std::tan(sweep / 4.0);
    changed();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
    assertReadEnabled();
    const unsigned int segs = numSegments();
    if (m_closed || segs == 0)
        return Acad::eInvalidInput;
    const PlineFrame frame(m_normal, m_elevation);
    const AcGePoint2d p = frame.toPlane(toPoint);
    const unsigned int index = extendStart ? 0 : segs - 1;
    const PlineSegment seg = plineSegmentOf(m_vertices, index);
    if (seg.degenerate)
        return Acad::eInvalidInput;
    double t = seg.closestParamExtended(p);
    if (seg.arc)
    {
        // Round the circle away from the segment: backwards from the start, on from the end.
        const double angle = std::atan2(p.y - seg.center.y, p.x - seg.center.x);
        const double endAngle = seg.startAngle + seg.sweep;
        // Makes angles count forwards along the arc whichever way it runs, so clockwise and
        // counterclockwise arcs share the formulas below.
        const double sign = seg.sweep > 0.0 ? 1.0 : -1.0;
        const double turn = extendStart ? vdhost::plineAngleFrom(sign * (seg.startAngle - angle), 0.0)
                                        : vdhost::plineAngleFrom(sign * (angle - endAngle), 0.0);
        // Turns the extra angle into a segment parameter: for a quarter circle an eighth of a turn
        // more gives t = -0.5 at the start or 1.5 at the end.
        t = extendStart ? -turn / std::fabs(seg.sweep) : 1.0 + turn / std::fabs(seg.sweep);
    }
    // The target must lie on the line or circle that carries the segment; a point beside it is
    // refused, not snapped.
    if (frame.toWorld(seg.pointAt(t)).distanceTo(toPoint) > vdhost::curveOnTolerance(toPoint, seg.length))
        return Acad::eInvalidInput;
    // Segment 0 starts at parameter 0, so t needs no offset there. The other overload makes its
    // own checks and moves the vertex.
    return extend(extendStart ? t : index + t);
}

// --- Area and reversal ---------------------------------------------------------------------------

Acad::ErrorStatus AcDbPolyline::getArea(double& area) const
{
    assertReadEnabled();
    const size_t n = m_vertices.size();
    double twice = 0.0;
    double arcs = 0.0;
    // Shoelace over the vertices (relative to the first, for precision far from the origin),
    // closed by the chord back to the first, plus each arc's cap between chord and arc.
    const AcGePoint2d origin = n > 0 ? m_vertices.front().point : AcGePoint2d::kOrigin;
    for (size_t i = 0; i < n; ++i)
    {
        const AcGeVector2d a = m_vertices[i].point - origin;
        const AcGeVector2d b = m_vertices[(i + 1) % n].point - origin;
        // Twice the signed area of the triangle formed with the first vertex, positive when
        // counterclockwise.
        twice += a.x * b.y - b.x * a.y;
        if (i + 1 < n || m_closed)
        {
            const PlineSegment seg = plineSegmentOf(m_vertices, static_cast<unsigned int>(i));
            // The cap has the sign of the sweep, so an arc bowing inwards takes area away. Two
            // half circles of radius 1 closing on each other have no chord area and two caps of pi
            // / 2, which add up to pi.
            if (seg.arc)
                arcs += 0.5 * seg.radius * seg.radius * (seg.sweep - std::sin(seg.sweep));
        }
    }
    // The sign is dropped only at the end, because chords and caps must first offset each other
    // with their own signs. An empty polyline gives 0.
    area = std::fabs(0.5 * twice + arcs);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::reverseCurve()
{
    assertWriteEnabled();
    const size_t n = m_vertices.size();
    if (n < 2)
        return Acad::eOk;
    // Closed: the start stays, new vertex j is old vertex n - j and new segment j old segment
    // n - 1 - j run backwards. Open: new vertex j is old vertex n - 1 - j, new segment j old
    // segment n - 2 - j.
    std::vector<Vertex> reversed(n);
    for (size_t j = 0; j < n; ++j)
    {
        // For 4 closed vertices the old points are taken in the order 0, 3, 2, 1; for 4 open ones
        // in the order 3, 2, 1, 0.
        reversed[j].point = m_vertices[m_closed ? (n - j) % n : n - 1 - j].point;
        // The last vertex of an open polyline starts no segment, so there is no old segment to
        // copy from. Its widths come from the old start, which is now the end.
        if (!m_closed && j == n - 1)
        {
            reversed[j].startWidth = reversed[j].endWidth = m_vertices[0].startWidth;
            continue;
        }
        const Vertex& old = m_vertices[m_closed ? n - 1 - j : n - 2 - j];
        // Run backwards, an arc turns the other way, so its bulge changes sign, and a taper swaps
        // its two widths.
        reversed[j].bulge = -old.bulge;
        reversed[j].startWidth = old.endWidth;
        reversed[j].endWidth = old.startWidth;
    }
    m_vertices = std::move(reversed);
    changed();
    return Acad::eOk;
}
