// The 3-D street's offset geometry: one 3-D piece of an offset line per call, from the start of
// the line through each axis vertex to its end. Widths, slopes and colours come from the
// sections of the vertices; an offset keeps the width of a segment's first vertex along the
// segment and lies at z = -tan(slope) * width. Corner arcs are built in plan and lifted onto the
// two pieces they join; at a joined end the junction arc bends the line onto the offset of the
// same number of the adjoining 3-D street.

#include "VdDbStreet3D.h"
#include "vdcvStreetPoints.h"

#include "VdGeFillet.h"
#include "vdcvStreetLegs.h"

#include "db/AcDbEntity.h"
#include "db/AcDbLine.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>

namespace vdDbStreet3DGeometry
{
using vdcvStreetPoints::plan;
using vdcvStreetPoints::angleBetween;
using vdcvStreetPoints::samples;

AcGePoint3d at(const AcGePoint2d& p, double z)
{
    return AcGePoint3d(p.x, p.y, z);
}

bool parallel(const AcGeVector2d& a, const AcGeVector2d& b)
{
    if (a.length() == 0.0 || b.length() == 0.0)
        return true;
    return a.isParallelTo(b, AcGeContext::gTol);
}

// The parameter of p's projection onto the plan line a -> b (0 at a, 1 at b).
double parameterOn(const AcGePoint2d& p, const AcGePoint2d& a, const AcGePoint2d& b)
{
    const AcGeVector2d d = b - a;
    const double length2 = d.dotProduct(d);
    return length2 > 0.0 ? (p - a).dotProduct(d) / length2 : 0.0;
}

bool withinPiece(double t, double length)
{
    const double slack = length > 0.0 ? AcGeContext::gTol.equalPoint() / length : 0.0;
    return t >= -slack && t <= 1.0 + slack;
}

// The arc through three points; an arc that has shrunk to a point or a straight step is none,
// and the caller's arc keeps what it held.
void setArc(AcGeCircArc3d* arc, const AcGePoint3d& t, const AcGePoint3d& mid, const AcGePoint3d& u)
{
    if (arc == nullptr)
        return;
    const AcGeVector3d a = mid - t;
    const AcGeVector3d b = u - t;
    if (a.crossProduct(b).length() <= 1e-12 * (1.0 + a.length() * b.length()))
        return;
    arc->set(t, mid, u);
}
} // namespace vdDbStreet3DGeometry

// Lines and arcs of the 3-D street in a named linetype, which stays set in the traits; the
// thickness is not applied.
void VdDbStreet3D::localDrawLine(AcGePoint3d start, AcGePoint3d end, AcGiWorldDraw* draw, double,
                                 const wchar_t* linetypeName) const
{
    AcDbLine probe;
    probe.setLinetype(linetypeName);
    draw->subEntityTraits().setLineType(probe.linetypeId());
    const AcGePoint3d points[2] = {start, end};
    draw->geometry().polyline(2, points, nullptr, -1);
}

void VdDbStreet3D::localDrawArc(AcGePoint3d start, AcGePoint3d middle, AcGePoint3d end, AcGiWorldDraw* draw, double,
                                const wchar_t* linetypeName) const
{
    AcDbLine probe;
    probe.setLinetype(linetypeName);
    draw->subEntityTraits().setLineType(probe.linetypeId());
    draw->geometry().circularArc(start, middle, end, kAcGiArcSimple);
}

// A corner or junction arc of an offset line: nothing when it has shrunk to a point, its chord
// when its three points lie on one line.
void VdDbStreet3D::drawArcPiece(const AcGePoint3d& t, const AcGePoint3d& mid, const AcGePoint3d& u,
                                AcGiWorldDraw* draw) const
{
    if (t.distanceTo(u) < 1e-10 && t.distanceTo(mid) < 1e-10)
        return;
    const AcGeVector3d a = mid - t;
    const AcGeVector3d b = u - t;
    if (a.crossProduct(b).length() <= 1e-12 * (1.0 + a.length() * b.length()))
        localDrawLine(t, u, draw, 0.0, L"Continuous");
    else
        localDrawArc(t, mid, u, draw, 0.0, L"Continuous");
}

AcGePoint2d VdDbStreet3D::asPoint2d(AcGePoint3d p) const
{
    return AcGePoint2d(p.x, p.y);
}

AcGeLineSeg2d VdDbStreet3D::asLine2d(const AcGeLineSeg3d& seg) const
{
    return AcGeLineSeg2d(asPoint2d(seg.startPoint()), asPoint2d(seg.endPoint()));
}

// The elevation of the 3-D line above plan point p: the z of p's projection onto the line's
// plan, interpolated (or extrapolated) along the line; a level line gives its own z.
double VdDbStreet3D::localGetElevation(const AcDbLine& line, const AcGePoint2d& p)
{
    const AcGePoint3d a = line.startPoint();
    const AcGePoint3d b = line.endPoint();
    if (a.z == b.z)
        return a.z;
    const AcGePoint2d pa(a.x, a.y);
    const AcGePoint2d pb(b.x, b.y);
    if (pa.isEqualTo(pb, AcGeContext::gTol))
        return a.z;
    const double t = vdDbStreet3DGeometry::parameterOn(p, pa, pb);
    return a.z + t * (b.z - a.z);
}

// The point of offset (i, s) of vertex j beside segment k at the given width, at the elevation
// of the slope of vertex j; false when the segment has no direction.
bool VdDbStreet3D::offsetPoint3d(int j, int k, double width, int i, int s, AcGePoint3d& point) const
{
    using namespace vdDbStreet3DGeometry;
    const AcGePoint2d a = plan(m_vertices[k]->getVertex());
    const AcGePoint2d b = plan(m_vertices[k + 1]->getVertex());
    const AcGeVector2d d = b - a;
    if (d.length() == 0.0)
        return false;
    const AcGeVector2d n = AcGeVector2d(-d.y, d.x) * double(s);
    const VdRsStreetVertex* vertex = m_vertices[j];
    const AcGePoint3d p = vertex->getVertexOffset(AcGeVector3d(n.x, n.y, 0.0), width);
    point.set(p.x, p.y, -std::tan(vertex->getSlope(i, s)) * width);
    return true;
}

// A drawn piece takes the band colour of the offset at the vertex the piece leaves.
void VdDbStreet3D::beginPiece(int vertexIndex, int offsetIndex, int side, AcGiWorldDraw* draw, AcGeCircArc3d*) const
{
    if (draw == nullptr)
        return;
    const VdRsStreetVertex* vertex = m_vertices[vertexIndex > 1 ? vertexIndex - 1 : 0];
    draw->subEntityTraits().setTrueColor(vertex->getBandColor(std::abs(offsetIndex), side).entityColor());
}

int VdDbStreet3D::calcStart(int& vertexIndex, AcGePoint3d& point, int offsetIndex, int& side, AcGiWorldDraw* draw,
                            AcGeCircArc3d* arc) const
{
    using namespace vdDbStreet3DGeometry;
    const int count = m_vertices.length();
    if (count < 2)
        return 1;
    const int s = side;
    const int i = std::abs(offsetIndex);
    const double w0 = m_vertices[0]->getWidth(i, s);
    AcGePoint3d p0;
    AcGePoint3d p1;
    if (!offsetPoint3d(0, 0, w0, i, s, p0) || !offsetPoint3d(1, 0, m_vertices[1]->getWidth(i, s), i, s, p1))
        return 0;
    p1.z = -std::tan(m_vertices[1]->getSlope(i, s)) * w0;
    point = p0;
    const bool dragging = draw != nullptr && draw->isDragging();
    const JoinedStreet adjoining(this, dragging || m_bStartContinued ? VdDbStreet::kNotJoined : m_startJoin, m_startId);
    const VdDbStreet3D* other = adjoining.street();
    // A free start, or one joined to a street that no longer opens: the line starts at P0.
    if (other == nullptr)
    {
        return pieceDone(vertexIndex, side);
    }
    const bool self = !adjoining.isOther();
    const AcGePoint2d v0 = plan(m_vertices[0]->getVertex());
    const AcGePoint2d v1 = plan(m_vertices[1]->getVertex());
    const AcGeLineSeg3d piece(p1, p0);
    int k = self ? 1 : -1;
    other->distanceTo(v0, k);
    const int adjCount = other->m_vertices.length();
    if (k < 0 || std::abs(k) >= adjCount || std::abs(k - 1) >= adjCount)
        return 0;
    const AcGePoint2d a = plan(other->m_vertices[std::abs(k - 1)]->getVertex());
    const AcGePoint2d b = plan(other->m_vertices[std::abs(k)]->getVertex());
    const AcGeVector2d nAdj(-(b - a).y, (b - a).x);
    const int adjSide = angleBetween(v1 - b, nAdj) < std::numbers::pi / 2.0 ? 1 : -1;
    const int upTo = other->m_bEndContinued ? adjCount - 1 : adjCount;
    int found = self ? 1 : -1;
    AcGeLineSeg3d coupled;
    other->closestOffsetTo(v0, asLine2d(piece), i, found, coupled, adjSide, upTo);
    if (!self && found < 0)
    {
        std::unique_ptr<VdDbStreet3D> free(static_cast<VdDbStreet3D*>(other->clone()));
        free->closestOffsetTo(v0, asLine2d(piece), i, found, coupled, adjSide, upTo);
    }
    if (found < 0)
        return 0;
    if ((adjSide > 0 && ((s > 0 && found > k) || (s < 0 && found < k))) ||
        (adjSide < 0 && ((s > 0 && found < k) || (s < 0 && found > k))))
        return 0;
    AcGePoint3d t, mid, u;
    if (!junctionArc(piece, p1, coupled, v1, v0, 0, i, s, false, false, t, mid, u))
        return 0;
    setArc(arc, t, mid, u);
    if (draw != nullptr)
        drawArcPiece(t, mid, u, draw);
    point = offsetIndex >= 0 ? t : u;
    vertexIndex = found;
    side = adjSide;
    return 1;
}

// The junction arc at a joined end: from this street's piece (far point `far`) onto the
// coupled piece of the adjoining street, lifted onto both; false when the two lines do not
// meet or the fillet fails.
int VdDbStreet3D::junctionArc(const AcGeLineSeg3d& piece, const AcGePoint3d& far, const AcGeLineSeg3d& coupled,
                              const AcGePoint2d& axisStart, const AcGePoint2d& axisEnd, int endVertex, int i, int s,
                              bool endForm, bool closedRing, AcGePoint3d& t, AcGePoint3d& mid, AcGePoint3d& u) const
{
    using namespace vdDbStreet3DGeometry;
    const AcGeLineSeg2d ownPlan = asLine2d(piece);
    const AcGeLineSeg2d coupledPlan = asLine2d(coupled);
    const AcGeLine2d ownLine(ownPlan.startPoint(), ownPlan.endPoint());
    const AcGeLine2d coupledLine(coupledPlan.startPoint(), coupledPlan.endPoint());
    AcGePoint2d cr;
    if (ownPlan.length() == 0.0 || coupledPlan.length() == 0.0 || !ownLine.intersectWith(coupledLine, cr))
        return 0;
    AcGePoint2d q;
    if (!AcGeLine2d(axisStart, axisEnd).intersectWith(coupledLine, q))
        q = cr;
    const AcGePoint2d p0 = coupledPlan.startPoint();
    const AcGePoint2d p1 = coupledPlan.endPoint();
    const VdRsStreetVertex* vertex = m_vertices[endVertex];
    double r = vertex->getRadius() + vertex->getWidth(getWidthNum() - 1, s) - vertex->getWidth(i, s);
    const AcGePoint2d f = plan(far);
    AcGePoint2d target;
    bool degenerate = false;
    if (q.distanceTo(p0) > cr.distanceTo(p0))
    {
        target = closedRing && endForm ? p1 : p0;
        degenerate = parallel(f - cr, p0 - cr);
    }
    else
    {
        target = p1;
        if (endForm && !m_endContinuationId.isNull() && vertex->getJoinType() == VdRsStreetVertex::kSharpJoin)
            r = 0.0;
        degenerate = parallel(f - cr, p1 - cr);
    }
    // A radius of 1e-10 or less is no arc: the line turns at the crossing.
    if (r <= 1e-10)
        degenerate = true;
    AcGePoint2d ts = cr, ms = cr, us = cr;
    if (!degenerate)
    {
        AcGeCircArc2d fillet;
        if (VdGeFillet::math_fillet_TT_arc_radius(f, cr, target, r, fillet) != 1)
            return 0;
        samples(fillet, ts, ms, us);
    }
    AcDbLine own(piece.startPoint(), piece.endPoint());
    AcDbLine other(coupled.startPoint(), coupled.endPoint());
    t = at(ts, localGetElevation(own, ts));
    u = at(us, localGetElevation(other, us));
    mid = at(ms, (t.z + u.z) / 2.0);
    return 1;
}

int VdDbStreet3D::calcCorner(int& vertexIndex, AcGePoint3d& point, int offsetIndex, int& side, AcGiWorldDraw* draw,
                             AcGeLineSeg3d* segment, AcGeCircArc3d* arc) const
{
    using namespace vdDbStreet3DGeometry;
    const int k = vertexIndex;
    const int s = side;
    const int i = std::abs(offsetIndex);
    const AcGePoint3d start = point;
    const AcGePoint2d c = plan(m_vertices[k]->getVertex());
    const AcGePoint2d next = plan(m_vertices[k + 1]->getVertex());
    const VdRsStreetVertex* vertex = m_vertices[k];
    const double wIn = m_vertices[k - 1]->getWidth(i, s);
    const double wOut = vertex->getWidth(i, s);
    AcGePoint3d a, b, d;
    if (!offsetPoint3d(k, k - 1, wIn, i, s, a) || !offsetPoint3d(k, k, wOut, i, s, b) ||
        !offsetPoint3d(k + 1, k, wOut, i, s, d))
        return 0;
    const AcGePoint2d s2 = plan(start), a2 = plan(a), b2 = plan(b), d2 = plan(d);
    if ((a2 - s2).length() == 0.0 || (d2 - b2).length() == 0.0)
        return 0;
    AcGePoint2d x;
    bool straight = false;
    if (!AcGeLine2d(s2, a2).intersectWith(AcGeLine2d(b2, d2), x))
    {
        if (!parallel(a2 - s2, d2 - b2))
            return 0;
        x = b2;
        straight = true;
    }
    if ((a2 - c).length() == 0.0 || (next - c).length() == 0.0)
        return 0;
    // The offset lies on the inner side of the turn when its direction from the vertex makes
    // less than a right angle with the next segment (a right-angle turn included); a straight
    // vertex (exactly a right angle) counts as outer.
    const double angle = angleBetween(a2 - c, next - c);
    const bool inner = angle < std::numbers::pi / 2.0;
    const AcDbLine incoming(start, a);
    const AcDbLine outgoing(b, d);
    const int outermost = getWidthNum() - 1;
    const AcDb::LineWeight weight = static_cast<AcDb::LineWeight>(vertex->getThickness(i));

    if (!inner && vertex->getJoinType() != VdRsStreetVertex::kRoundJoin)
    {
        // A sharp corner. Where the two pieces run on along one line with a step of width, the
        // incoming piece ends at its own offset point and the step leads to the next piece.
        const AcGePoint3d end = straight ? a : at(x, localGetElevation(incoming, x));
        if (!vdcvRunsAlongLeg(s2, plan(end), plan(m_vertices[k - 1]->getVertex()), c))
            return 0;
        if (segment != nullptr)
            segment->set(start, end);
        if (draw != nullptr)
        {
            int drawStart = 1;
            int drawEnd = 1;
            const int cut = findIntersectionPoints(k, s, i, drawStart, drawEnd, start, end, draw);
            if (cut == 0)
                localDrawLine(start, end, draw, weight, L"Continuous");
            if (straight && !a.isEqualTo(b) && (cut == 0 || drawEnd != 0))
                localDrawLine(a, b, draw, weight, L"Continuous");
        }
        point = straight && offsetIndex >= 0 ? b : end;
        return pieceDone(vertexIndex, side);
    }
    AcGePoint3d t, mid, u;
    if (straight)
    {
        // No corner to round: the arc shrinks to the step between the two pieces.
        t = a;
        u = b;
        mid = AcGePoint3d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
    }
    else
    {
        double radius = 0.0;
        if (inner)
        {
            const double t1 = parameterOn(x, s2, a2);
            const double t2 = parameterOn(x, b2, d2);
            const bool onIn = withinPiece(t1, s2.distanceTo(a2));
            const bool onOut = withinPiece(t2, b2.distanceTo(d2));
            if (!onIn && !onOut)
                return 0;
            if ((wOut > wIn && !onIn) || (wOut < wIn && !onOut) || (wOut == wIn && !(onIn && onOut)))
                return 0;
            radius = vertex->getRadius() + vertex->getWidth(outermost, s) - wOut;
        }
        else
            radius = vertex->getRadius() + vertex->getWidth(outermost, -s) + wOut;
        // A corner arc of radius 1e-10 or less is none: the line turns at the corner point.
        AcGePoint2d ts = x, ms = x, us = x;
        if (radius > 1e-10)
        {
            AcGeCircArc2d corner;
            if (VdGeFillet::math_fillet_TT_arc_radius(s2, x, d2, radius, corner) != 1)
                return 0;
            samples(corner, ts, ms, us);
        }
        t = at(ts, localGetElevation(incoming, ts));
        u = at(us, localGetElevation(outgoing, us));
        mid = at(ms, (t.z + u.z) / 2.0);
    }
    if (!vdcvRunsAlongLeg(s2, plan(t), plan(m_vertices[k - 1]->getVertex()), c))
        return 0;
    setArc(arc, t, mid, u);
    if (segment != nullptr)
        segment->set(start, t);
    if (draw != nullptr)
    {
        const AcDb::LineWeight pieceWeight = inner ? AcDb::kLnWt000 : weight;
        int drawStart = 1;
        int drawEnd = 1;
        const int cut = findIntersectionPoints(k, s, i, drawStart, drawEnd, start, t, draw);
        if (cut == 0)
            localDrawLine(start, t, draw, pieceWeight, L"Continuous");
        if (cut == 0 || drawEnd != 0)
        {
            if (straight)
            {
                if (!t.isEqualTo(u))
                    localDrawLine(t, u, draw, pieceWeight, L"Continuous");
            }
            else
                drawArcPiece(t, mid, u, draw);
        }
    }
    point = offsetIndex >= 0 ? u : t;
    return pieceDone(vertexIndex, side);
}

int VdDbStreet3D::calcEnd(int& vertexIndex, AcGePoint3d& point, int offsetIndex, int& side, AcGiWorldDraw* draw,
                          AcGeLineSeg3d* segment, AcGeCircArc3d* arc, bool freeEnd) const
{
    using namespace vdDbStreet3DGeometry;
    const int k = vertexIndex;
    const int s = side;
    const int i = std::abs(offsetIndex);
    const AcGePoint3d start = point;
    const VdRsStreetVertex* vertex = m_vertices[k];
    const double wIn = m_vertices[k - 1]->getWidth(i, s);
    AcGePoint3d e;
    if (!offsetPoint3d(k, k - 1, wIn, i, s, e))
        return 0;
    // The corner before the end may have taken more of the last leg than there is.
    if (!vdcvRunsAlongLeg(plan(start), plan(e), plan(m_vertices[k - 1]->getVertex()), plan(vertex->getVertex())))
        return 0;
    point = e;
    const AcDb::LineWeight weight = static_cast<AcDb::LineWeight>(vertex->getThickness(i));
    const bool dragging = (draw != nullptr && draw->isDragging()) || freeEnd;
    const JoinedStreet adjoining(this, dragging ? VdDbStreet::kNotJoined : m_endJoin, m_endId);
    const VdDbStreet3D* other = adjoining.street();
    // A free end, or one joined to a street that no longer opens: the line ends at E.
    if (other == nullptr)
    {
        int drawStart = 1;
        int drawEnd = 1;
        if (draw != nullptr && findIntersectionPoints(k, s, i, drawStart, drawEnd, start, e, draw) == 0)
            localDrawLine(start, e, draw, weight, L"Continuous");
        if (segment != nullptr)
            segment->set(start, e);
        return pieceDone(vertexIndex, side);
    }
    const bool self = !adjoining.isOther();
    const AcGePoint2d c = plan(vertex->getVertex());
    const AcGePoint2d prev = plan(m_vertices[k - 1]->getVertex());
    const AcGeLineSeg3d piece(start, e);
    int kAdj = -1;
    other->distanceTo(c, kAdj);
    const int adjCount = other->m_vertices.length();
    if (kAdj < 0 || std::abs(kAdj) >= adjCount || std::abs(kAdj - 1) >= adjCount)
        return 0;
    const AcGePoint2d a = plan(other->m_vertices[std::abs(kAdj - 1)]->getVertex());
    const AcGePoint2d b = plan(other->m_vertices[std::abs(kAdj)]->getVertex());
    const AcGeVector2d nAdj(-(b - a).y, (b - a).x);
    int adjSide = 0;
    int found = -1;
    bool closedRing = false;
    AcGeLineSeg3d coupled;
    if (self)
    {
        closedRing = plan(m_vertices[0]->getVertex()).isEqualTo(c, AcGeContext::gTol);
        const bool below = angleBetween(prev - b, nAdj) < std::numbers::pi / 2.0;
        if (below)
            adjSide = closedRing && s == -1 ? -1 : 1;
        else
            adjSide = closedRing && s == 1 ? 1 : -1;
        const int upTo = m_bEndContinued ? m_vertices.length() - 3 : m_vertices.length() - 2;
        closestOffsetTo(c, asLine2d(piece), i, found, coupled, adjSide, upTo);
        if (found < 0)
            return 0;
        if ((below && ((s > 0 && found < kAdj) || (s < 0 && found > kAdj))) ||
            (!below && ((s > 0 && found > kAdj) || (s < 0 && found < kAdj))))
            return 0;
    }
    else
    {
        AcGeVector2d z = c - prev;
        if (c.isEqualTo(b, AcGeContext::gTol))
            z = z * double(s);
        adjSide = angleBetween(z, nAdj) < std::numbers::pi / 2.0 ? -1 : 1;
        const int upTo = other->m_bEndContinued ? adjCount - 1 : adjCount;
        other->closestOffsetTo(c, asLine2d(piece), i, found, coupled, adjSide, upTo);
        if (found < 0)
        {
            std::unique_ptr<VdDbStreet3D> free(static_cast<VdDbStreet3D*>(other->clone()));
            free->closestOffsetTo(c, asLine2d(piece), i, found, coupled, adjSide, upTo);
        }
        if (found < 0)
            return 0;
        if ((adjSide < 0 && ((s > 0 && found < kAdj) || (s < 0 && found > kAdj))) ||
            (adjSide > 0 && s < 0 && found < kAdj))
            return 0;
    }
    AcGePoint3d t, mid, u;
    if (!junctionArc(piece, start, coupled, prev, c, k, i, s, true, closedRing, t, mid, u))
        return 0;
    setArc(arc, t, mid, u);
    if (segment != nullptr)
        segment->set(start, t);
    if (draw != nullptr)
    {
        int drawStart = 1;
        int drawEnd = 1;
        const int cut = findIntersectionPoints(k, s, i, drawStart, drawEnd, start, t, draw);
        if (cut == 0)
            localDrawLine(start, t, draw, weight, L"Continuous");
        if (cut == 0 || drawEnd != 0)
            drawArcPiece(t, mid, u, draw);
    }
    point = offsetIndex >= 0 ? u : t;
    vertexIndex = found;
    side = adjSide;
    return 1;
}
