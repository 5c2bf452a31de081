// The offset lines of a plan street, one piece per call: the start of the line, then for each
// axis vertex the straight piece that arrives at it with its corner (a mitre or a concentric
// arc), and at the last vertex the end of the line (free, or bent onto the coupled offset of
// the street the end is joined to).

#include "VdDbStreet.h"
#include "vdcvStreetPoints.h"

#include "VdGeFillet.h"
#include "vdcvStreetLegs.h"
#include "vdutGeometry.h"

#include "db/AcDbEntity.h"
#include "db/AcDbObject.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"

#include <cmath>
#include <memory>
#include <numbers>

namespace vdDbStreetOffset
{
using vdcvStreetPoints::plan;
using vdcvStreetPoints::space;
using vdcvStreetPoints::angleBetween;
using vdcvStreetPoints::samples;

// The arc through three points; three equal points give the arc of no radius there.
AcGeCircArc2d arcThrough(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c)
{
    AcGeCircArc2d arc;
    arc.set(a, b, c);
    return arc;
}

} // namespace vdDbStreetOffset

AcGeVector2d VdDbStreet::segmentNormal(int k) const
{
    const AcGePoint2d a = vdDbStreetOffset::plan(m_vertices[k]->getVertex());
    const AcGePoint2d b = vdDbStreetOffset::plan(m_vertices[k + 1]->getVertex());
    const AcGeVector2d d = b - a;
    // The direction turned a quarter to the left and not scaled: a segment (3,0) gives (0,3).
    // Vertex k + 1 must exist, and equal vertices give a zero vector.
    return AcGeVector2d(-d.y, d.x);
}

// The point of offset (i, s) at vertex j beside segment k; false when vertex j has no width
// for the offset.
bool VdDbStreet::offsetPoint(int j, int k, int i, int s, AcGePoint2d& point) const
{
    const VdRsStreetVertex* vertex = m_vertices[j];
    const double width = vertex->getWidth(i, s);
    if (width < 0.0)
        return false;
    // Side 1 keeps the left normal and side -1 flips it to the right of the direction of travel.
    const AcGeVector2d n = segmentNormal(k) * double(s);
    point = vdDbStreetOffset::plan(vertex->getVertexOffset(AcGeVector3d(n.x, n.y, 0.0), width));
    return true;
}

// Each piece starts with no corner arc (three points at the origin) and, when drawn, the colour
// of its offset.
void VdDbStreet::beginPiece(int, int offsetIndex, int, AcGiWorldDraw* draw, AcGeCircArc2d* arc) const
{
    using namespace vdDbStreetOffset;
    if (arc != nullptr)
        *arc = arcThrough(AcGePoint2d::kOrigin, AcGePoint2d::kOrigin, AcGePoint2d::kOrigin);
    if (draw != nullptr)
        draw->subEntityTraits().setTrueColor(getAcColorOffset(std::abs(offsetIndex)).entityColor());
}

int VdDbStreet::calcStart(int& vertexIndex, AcGePoint3d& point, int offsetIndex, int& side, AcGiWorldDraw* draw,
                          AcGeCircArc2d* arc) const
{
    using namespace vdDbStreetOffset;
    const int count = m_vertices.length();
    if (count < 2)
        return 1;
    const int s = side;
    const int i = std::abs(offsetIndex);
    const AcGePoint2d v0 = plan(m_vertices[0]->getVertex());
    const AcGePoint2d v1 = plan(m_vertices[1]->getVertex());
    // A first segment of no length has no direction to offset along.
    if (v0.isEqualTo(v1, AcGeContext::gTol))
        return 0;
    AcGePoint2d p0;
    AcGePoint2d p1;
    if (!offsetPoint(0, 0, i, s, p0) || !offsetPoint(1, 0, i, s, p1))
        return 0;
    point = space(p0);
    // A dragged start is drawn free, as is a start that already runs on into a borrowed vertex.
    const bool dragging = draw != nullptr && draw->isDragging();
    if (dragging || m_startJoin == kNotJoined || m_bStartContinued)
    {
        return pieceDone(vertexIndex, side);
    }
    const JoinedStreet adjoining(this, m_startJoin, m_startId);
    const VdDbStreet* other = adjoining.street();
    if (other == nullptr)
    {
        // The street the start was joined to is gone: the start is free.
        return pieceDone(vertexIndex, side);
    }
    const int coupled = other->getIndexOffsetByName(getNameOffsetCoupling(i));
    const AcGeLineSeg2d axis0(v0, v1);
    // This line runs from p1 to p0, outward to the join and against the direction of the street.
    // Sides are therefore mirrored, which is why -s goes to closestArcOffsetTo below.
    const AcGeLineSeg2d line0(p1, p0);
    int m = m_startJoin == kJoinedToItself ? 1 : -1;
    other->distanceTo(v0, m);
    // A street continued at its start stores the borrowed vertex in front, so the index moves up
    // by one to match its array.
    if (adjoining.isOther() && other->m_bStartContinued)
        ++m;
    const int adjCount = other->numVerts();
    // Segment m - 1 is read below, so both its vertices must exist.
    if (m < 1 || m >= other->m_vertices.length())
        return 0;
    AcGeVector2d nAdj = other->segmentNormal(m - 1);
    const AcGeVector2d d0 = v1 - v0;
    if (adjoining.isOther() && (d0.length() == 0.0 || nAdj.length() == 0.0))
        return 0;
    const double outer = m_vertices[0]->getWidth(getWidthNum() - 1, s);
    const double startRadius = s > 0 ? m_dLeftStartRadius : m_dRightStartRadius;
    // At a rounded corner of the adjoining street the straight segment's normal does not follow
    // the arc. A guide of leg, arc and leg is built, and the normal is taken from its tangent at
    // the point nearest to v1. When the fillet cannot be built, the segment's normal stays.
    if (m < adjCount - 1 && m + 1 < other->m_vertices.length() &&
        other->m_vertices[m]->getJoinType() == VdRsStreetVertex::kRoundJoin)
    {
        const AcGePoint2d a0 = plan(other->m_vertices[m - 1]->getVertex());
        const AcGePoint2d a1 = plan(other->m_vertices[m]->getVertex());
        const AcGePoint2d a2 = plan(other->m_vertices[m + 1]->getVertex());
        AcGeCircArc2d corner;
        if (VdGeFillet::math_fillet_TT_arc_radius(a0, a1, a2, startRadius + outer, corner) == 1)
        {
            AcGePoint2d q0, q1, q2;
            samples(corner, q0, q1, q2);
            double bulge = 0.0;
            vdutGetBulgeFrom3Point(space(q0), space(q1), space(q2), bulge);
            AcDbPolyline guide;
            guide.addVertexAt(0, a0, 0.0);
            guide.addVertexAt(1, q0, bulge);
            guide.addVertexAt(2, q2, 0.0);
            guide.addVertexAt(3, a2, 0.0);
            AcGePoint3d nearest;
            AcGeVector3d derivative;
            if (guide.getClosestPointTo(space(v1), nearest, false) == Acad::eOk &&
                guide.getFirstDeriv(nearest, derivative) == Acad::eOk)
                nAdj = AcGeVector2d(-derivative.y, derivative.x);
        }
    }
    // Tells on which side of the adjoining street this one lies. With the adjoining axis along +x
    // the normal is +y: a first segment going to +y gives an angle of 0 and side 1, one going to
    // -y gives pi and side -1.
    const int adjSide = angleBetween(d0, nAdj) >= std::numbers::pi / 2.0 ? -1 : 1;
    // The join arcs of one side are concentric, with the start radius on the outermost offset. For
    // a radius of 8 and widths of 5 outermost and 3 here it is 8 + 5 - 3 = 10.
    const double joinRadius = startRadius + outer - m_vertices[0]->getWidth(i, s);
    int segOut = m_startJoin == kJoinedToItself ? 1 : -1;
    AcGeLineSeg2d lineOut;
    AcGeCircArc2d joinArc;
    other->closestArcOffsetTo(axis0, v0, line0, -s, joinRadius, coupled, segOut, lineOut, joinArc, adjSide, adjCount);
    if (adjoining.isOther() && segOut < 0)
    {
        // When no segment was found on the joined street, the search is repeated on a temporary
        // copy with both its ends free, so the street itself is not changed. The pointer deletes
        // the copy.
        std::unique_ptr<VdDbStreet> free(static_cast<VdDbStreet*>(other->clone()));
        free->m_startJoin = kNotJoined;
        free->m_endJoin = kNotJoined;
        free->closestArcOffsetTo(axis0, v0, line0, -s, joinRadius, coupled, segOut, lineOut, joinArc, adjSide,
                                 adjCount);
    }
    if (segOut < 0)
        return 0;
    AcGePoint2d t, q1, q2;
    samples(joinArc, t, q1, q2);
    if (arc != nullptr)
        *arc = arcThrough(t, q1, q2);
    if (draw != nullptr)
    {
        // The piece from vertex 0 to 1 takes its style from the vertex it arrives at, as later
        // pieces do in calcCorner.
        const VdRsStreetVertex* style = m_vertices[1];
        localDrawArc(space(t), space(q1), space(q2), draw, static_cast<AcDb::LineWeight>(style->getThickness(i)),
                     lineTypeOf(style, i), 1.0);
    }
    // The sign of offsetIndex picks the end of the join arc handed back: the first for 0 and
    // above, the last for a negative one. Widths and styles use only its magnitude.
    point = space(offsetIndex >= 0 ? t : q2);
    // From here the index and side refer to the joined street: the segment the arc reached and the
    // side it lies on.
    vertexIndex = segOut;
    side = adjSide;
    return 1;
}

int VdDbStreet::calcCorner(int& vertexIndex, AcGePoint3d& point, int offsetIndex, int& side, AcGiWorldDraw* draw,
                           AcGeLineSeg2d* segment, AcGeCircArc2d* arc) const
{
    using namespace vdDbStreetOffset;
    const int k = vertexIndex;
    const int s = side;
    const int i = std::abs(offsetIndex);
    // The piece starts where the previous call left point, so the calls for one line must run in
    // vertex order.
    const AcGePoint2d start = plan(point);
    const AcGePoint2d prev = plan(m_vertices[k - 1]->getVertex());
    const AcGePoint2d c = plan(m_vertices[k]->getVertex());
    const AcGePoint2d next = plan(m_vertices[k + 1]->getVertex());
    // A segment of no length on either side of the vertex has no direction.
    if (prev.isEqualTo(c, AcGeContext::gTol) || next.isEqualTo(c, AcGeContext::gTol))
        return 0;
    // a and b both belong to vertex k, beside the arriving and the leaving segment; d is beside
    // the leaving one at the next vertex.
    AcGePoint2d a, b, d;
    if (!offsetPoint(k, k - 1, i, s, a) || !offsetPoint(k, k, i, s, b) || !offsetPoint(k + 1, k, i, s, d))
        return 0;
    if ((a - start).length() == 0.0 || (d - b).length() == 0.0)
        return 0;
    AcGePoint2d x;
    bool straight = false;
    // Parallel lines have no single meeting point. Going straight on, the corner is b; a street
    // folding back on itself has an angle near pi and fails.
    if (!AcGeLine2d(start, a).intersectWith(AcGeLine2d(b, d), x))
    {
        if (angleBetween(a - start, d - b) >= 1e-7)
            return 0;
        x = b;
        straight = true;
    }
    if ((a - c).length() == 0.0)
        return 0;
    // The offset lies outside the bend when it points away from the next leg. Arriving along +x
    // and turning to +y, the left offset (0,2) makes an angle of 0 and is inner, the right one
    // (0,-2) makes pi and is outer.
    const bool outer = angleBetween(a - c, next - c) > std::numbers::pi / 2.0;
    const VdRsStreetVertex* vertex = m_vertices[k];
    const double r0 = vertex->getRadius();
    const bool bent = !AcGeLine2d(prev, next).isOn(c, AcGeContext::gTol);
    const int outermost = getWidthNum() - 1;
    double radius = r0;
    // The arcs share one centre, with the vertex radius on the outermost inner offset. For a
    // radius of 5, outermost widths of 6 and an offset of 2, the inner arc gets 5 + 6 - 2 = 9 and
    // the outer one 5 + 6 + 2 = 13.
    if (bent)
        radius = outer ? r0 + vertex->getWidth(outermost, -s) + vertex->getWidth(i, s)
                       : r0 + vertex->getWidth(outermost, s) - vertex->getWidth(i, s);
    const AcDb::LineWeight weight = static_cast<AcDb::LineWeight>(vertex->getThickness(i));
    const AcDbObjectId lineType = lineTypeOf(vertex, i);
    const double scale = scaleOf(vertex, i);

    if (outer && vertex->getJoinType() != VdRsStreetVertex::kRoundJoin)
    {
        if (!vdcvRunsAlongLeg(start, x, prev, c))
            return 0;
        int drawStart = 1;
        int drawEnd = 1;
        // Only a result of 0 leaves the whole straight piece to be drawn here as one line.
        if (draw != nullptr && findIntersectionPoints(k, s, i, drawStart, drawEnd, space(start), space(x), draw) == 0)
            localDrawLine(space(start), space(x), draw, weight, lineType, scale);
        if (segment != nullptr)
            segment->set(start, x);
        point = space(x);
        return pieceDone(vertexIndex, side);
    }
    AcGePoint2d t = x, q1 = x, q2 = x;
    // An inner corner arc of radius 1e-10 or less is none: the line turns at the corner point
    // (the fillet construction refuses a radius of 0).
    if (!straight && radius > 1e-10)
    {
        AcGeCircArc2d corner;
        if (VdGeFillet::math_fillet_TT_arc_radius(start, x, d, radius, corner) != 1)
            return 0;
        // The arc touches both offset lines, so the straight piece is shortened to its first
        // tangent point t.
        samples(corner, t, q1, q2);
    }
    if (!vdcvRunsAlongLeg(start, t, prev, c))
        return 0;
    if (draw != nullptr)
    {
        int drawStart = 1;
        int drawEnd = 1;
        const int cut = findIntersectionPoints(k, s, i, drawStart, drawEnd, space(start), space(t), draw);
        if (cut == 0)
            localDrawLine(space(start), space(t), draw, weight, lineType, scale);
        // After a cut straight piece the arc follows only if drawEnd is still set.
        if (cut == 0 || drawEnd != 0)
        {
            // The corner arc, trimmed where junction points lie on it.
            AcGeCircArc2d corner = arcThrough(t, q1, q2);
            AcGePoint2d p0 = t, p1 = q1, p2 = q2;
            if (corner.radius() > 1e-10)
            {
                // An uncut line reaches t, so the part of the arc at t is kept; after a cut the
                // part at the far end is kept.
                trimArcByFindingIntersectionPoints(i, corner, cut == 0 ? 0 : 1);
                samples(corner, p0, p1, p2);
            }
            drawCornerArc(p0, p1, p2, draw, weight, lineType, scale);
        }
    }
    if (segment != nullptr)
        segment->set(start, t);
    if (arc != nullptr)
        *arc = arcThrough(t, q1, q2);
    // Going on from q2 gives the next piece its start behind the arc. A negative offsetIndex gets
    // t, the end of the straight piece, instead.
    point = space(offsetIndex >= 0 ? q2 : t);
    return pieceDone(vertexIndex, side);
}

int VdDbStreet::calcEnd(int& vertexIndex, AcGePoint3d& point, int offsetIndex, int& side, AcGiWorldDraw* draw,
                        AcGeLineSeg2d* segment, AcGeCircArc2d* arc, bool freeEnd) const
{
    using namespace vdDbStreetOffset;
    const int k = vertexIndex;
    const int s = side;
    const int i = std::abs(offsetIndex);
    const AcGePoint2d start = plan(point);
    const AcGePoint2d c = plan(m_vertices[k]->getVertex());
    const AcGePoint2d prev = plan(m_vertices[k - 1]->getVertex());
    if (prev.isEqualTo(c, AcGeContext::gTol))
        return 0;
    AcGePoint2d e;
    // No segment leaves the last vertex, so the normal is that of the segment arriving at it.
    if (!offsetPoint(k, k - 1, i, s, e))
        return 0;
    // The corner before the end may have taken more of the last leg than there is.
    if (!vdcvRunsAlongLeg(start, e, prev, c))
        return 0;
    // Set before any join is tried, so a free end keeps e as its result.
    point = space(e);
    const VdRsStreetVertex* vertex = m_vertices[k];
    const AcDb::LineWeight weight = static_cast<AcDb::LineWeight>(vertex->getThickness(i));
    const AcDbObjectId lineType = lineTypeOf(vertex, i);
    const double scale = scaleOf(vertex, i);
    // freeEnd switches the join off in the same way as dragging, also for a caller that passes no
    // draw object.
    const bool dragging = (draw != nullptr && draw->isDragging()) || freeEnd;
    const JoinCondition join = dragging ? kNotJoined : m_endJoin;

    const JoinedStreet adjoining(this, join, m_endId);
    // A free end, or one joined to a street that no longer opens: the line ends at E.
    if (join == kNotJoined || adjoining.street() == nullptr)
    {
        int drawStart = 1;
        int drawEnd = 1;
        if (draw != nullptr && findIntersectionPoints(k, s, i, drawStart, drawEnd, space(start), space(e), draw) == 0)
            localDrawLine(space(start), space(e), draw, weight, lineType, scale);
        if (segment != nullptr)
            segment->set(start, e);
        return pieceDone(vertexIndex, side);
    }
    const VdDbStreet* other = adjoining.street();
    const int coupled = other->getIndexOffsetByName(getNameOffsetCoupling(i));
    const AcGeLineSeg2d axisK(prev, c);
    // Unlike the start, this line already runs outward in the street's own direction, so s is
    // passed on unmirrored.
    const AcGeLineSeg2d lineK(start, e);
    int m = -1;
    other->distanceTo(c, m);
    if (other->m_bStartContinued)
        ++m;
    if (m < 1 || m >= other->m_vertices.length())
        return 0;
    const AcGeVector2d nAdj = other->segmentNormal(m - 1);
    // Points from the end back into the street, as d0 does at the start, so the side test below
    // has the same sense.
    const AcGeVector2d dBack = prev - c;
    const double endRadius = s > 0 ? m_dLeftEndRadius : m_dRightEndRadius;
    const double joinRadius = endRadius + vertex->getWidth(getWidthNum() - 1, s) - vertex->getWidth(i, s);
    const int turned = angleBetween(dBack, nAdj) >= std::numbers::pi / 2.0 ? -1 : 1;
    int segOut = -1;
    int adjSide = turned;
    AcGeLineSeg2d lineOut;
    AcGeCircArc2d joinArc;
    bool haveArc = true;
    if (join == kJoinedToStreet)
    {
        const int adjCount = other->numVerts();
        other->closestArcOffsetTo(axisK, c, lineK, s, joinRadius, coupled, segOut, lineOut, joinArc, turned,
                                  adjCount);
        if (segOut < 0)
        {
            std::unique_ptr<VdDbStreet> free(static_cast<VdDbStreet*>(other->clone()));
            free->m_startJoin = kNotJoined;
            free->m_endJoin = kNotJoined;
            free->closestArcOffsetTo(axisK, c, lineK, s, joinRadius, coupled, segOut, lineOut, joinArc, turned,
                                     adjCount);
        }
    }
    else
    {
        const AcGePoint2d v0 = plan(m_vertices[0]->getVertex());
        // A ring whose end falls on its own first vertex needs no join arc on the side opposite to
        // turned; only the straight piece to meet is looked up, and the side handed back is s.
        if (c.isEqualTo(v0, AcGeContext::gTol) && s == -turned)
        {
            closestOffsetTo(c, lineK, coupled, segOut, lineOut, s, numVerts() - 2);
            adjSide = s;
            haveArc = false;
        }
        else
            closestArcOffsetTo(axisK, c, lineK, s, joinRadius, coupled, segOut, lineOut, joinArc, turned,
                               numVerts() - 2);
    }
    if (segOut < 0)
        return 0;
    AcGePoint2d t, q1, q2;
    if (haveArc)
        samples(joinArc, t, q1, q2);
    else
    {
        // The end meets the straight coupled piece of its own start: the line ends where the
        // two meet, without a join arc.
        AcGePoint2d meet;
        // Parallel lines do not meet, and the line then ends at the free point e.
        if (!AcGeLine2d(lineK.startPoint(), lineK.endPoint()).intersectWith(
                AcGeLine2d(lineOut.startPoint(), lineOut.endPoint()), meet))
            meet = e;
        t = q1 = q2 = meet;
    }
    int drawStart = 1;
    int drawEnd = 1;
    const int cut =
        draw != nullptr ? findIntersectionPoints(k, s, i, drawStart, drawEnd, space(start), space(t), draw) : 0;
    if (draw != nullptr && cut == 0)
        localDrawLine(space(start), space(t), draw, weight, lineType, scale);
    if (draw != nullptr && (cut == 0 || drawEnd != 0))
    {
        if (haveArc)
        {
            // When the middle sample does not test as lying on the arc, its two ends are joined by
            // a straight line instead.
            if (joinArc.isOn(q1, AcGeContext::gTol))
                localDrawArc(space(t), space(q1), space(q2), draw, weight, lineType, scale);
            else
                localDrawLine(space(t), space(q2), draw, weight, lineType, scale);
        }
    }
    if (segment != nullptr)
        segment->set(start, t);
    if (arc != nullptr)
        *arc = arcThrough(t, q1, q2);
    point = space(offsetIndex >= 0 ? q2 : t);
    // As in calcStart, index and side now belong to the street that was met, which for a ring is
    // this one.
    vertexIndex = segOut;
    side = adjSide;
    return 1;
}
