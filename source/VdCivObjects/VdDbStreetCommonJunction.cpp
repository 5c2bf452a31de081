// The junctions of a street's drawing, alike on both streets: where adjoining streets run into
// this street, a straight piece of an offset line is drawn with the gaps they cut left out, and
// a piece moves its ends onto a street that continues this one. Adjoining entries of streets that
// no longer join this street are dropped here.
//
// Where the streets differ: the plan street couples an adjoining street's offsets by name (its
// coupling names) and skips its own entry where its ends do not join itself; the 3-D street
// couples offsets by number. The plan street takes a gap's end behind a joined start only when
// it lies on the piece's side of it (a ray test), the 3-D street when the piece is longer than
// the distance to it. Each street draws the piece itself (the plan street as a polyline with
// its corner arc, the 3-D street as a 3-D line).

#include "VdDbStreetCommon.h"
#include "vdcvStreetPoints.h"

#include "VdDbStreet.h"
#include "VdDbStreet3D.h"
#include "VdJunctionCut.h"
#include "VdJunctionCut3d.h"
#include "VdRsStreetVertex.h"

#include "db/AcDbObject.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeRay2d.h"

#include <cmath>
#include <cstdlib>

namespace vdDbStreetCommonJunction
{
using vdcvStreetPoints::plan;

// Entry i of the list, the first for a negative i and the last past the end; 0 for an empty list.
int clamped(const AcArray<int>& list, int i)
{
    if (list.isEmpty())
        return 0;
    return list[i < list.length() ? (i < 0 ? 0 : i) : list.length() - 1];
}

template <class Point> Point pointAt(const AcArray<Point>& list, int k)
{
    return k >= 0 && k < list.length() ? list[k] : Point();
}
} // namespace vdDbStreetCommonJunction

// --- The adjoining street of an entry ---

template <class Street, int Dimension>
VdDbStreetCommon<Street, Dimension>::ReachedStreet::ReachedStreet(const Street* self,
                                                                  const AcDbObjectId& ownId,
                                                                  const AcDbObjectId& entry)
{
    // The plan street also takes the id it joined with (ownId) for its own.
    if ((Dimension == 2 && entry == ownId) || entry == self->objectId())
        m_pStreet = self;
    else if (acdbOpenObject(m_pOpened, entry, AcDb::kForRead) == Acad::eOk)
        m_pStreet = m_pOpened;
}

template <class Street, int Dimension> VdDbStreetCommon<Street, Dimension>::ReachedStreet::~ReachedStreet()
{
    if (m_pOpened != nullptr)
        m_pOpened->close();
}

template <class Street, int Dimension> void VdDbStreetCommon<Street, Dimension>::deleteCuts(CutList& cuts)
{
    for (int i = 0; i < cuts.length(); ++i)
        delete static_cast<JunctionCut*>(cuts[i]);
    cuts.setLogicalLength(0);
}

template <class Street, int Dimension>
VdDbStreetCommon<Street, Dimension>::JoinedStreet::JoinedStreet(const Street* self, JoinCondition join,
                                                                const AcDbObjectId& id)
{
    if (join == kJoinedToItself)
        m_pStreet = self;
    else if (join == kJoinedToStreet && acdbOpenObject(m_pOpened, id, AcDb::kForRead) == Acad::eOk)
        m_pStreet = m_pOpened;
}

template <class Street, int Dimension> VdDbStreetCommon<Street, Dimension>::JoinedStreet::~JoinedStreet()
{
    if (m_pOpened != nullptr)
        m_pOpened->close();
}

// --- Junction checks ---

template <class Street, int Dimension>
int VdDbStreetCommon<Street, Dimension>::localIntersectCheck(int vertexIndex, int side, int offsetIndex,
                                                             int listIndex, int atEnd) const
{
    using vdDbStreetCommonJunction::clamped;
    const Street& street = self();
    if (listIndex < 0 || listIndex >= street.m_adjoiningStreets.length())
        return 0;
    const ReachedStreet reached(&street, street.m_ownId, street.m_adjoiningStreets[listIndex]);
    const Street* n = reached.get();
    if (n == nullptr)
        return 0;
    if (atEnd != 0)
    {
        if (n->m_nEndDirection != side)
            return 0;
        const int l = clamped(n->m_leftEndVertices, offsetIndex);
        const int r = clamped(n->m_rightEndVertices, offsetIndex);
        return side == -1 ? (l <= vertexIndex && vertexIndex <= r) : (r <= vertexIndex && vertexIndex <= l);
    }
    if (n->m_nStartDirection != side)
        return 0;
    const int l = clamped(n->m_leftStartVertices, offsetIndex);
    const int r = clamped(n->m_rightStartVertices, offsetIndex);
    return side == -1 ? (r <= vertexIndex && vertexIndex <= l) : (l <= vertexIndex && vertexIndex <= r);
}

template <class Street, int Dimension>
int VdDbStreetCommon<Street, Dimension>::findIntersectionPoints(int vertexIndex, int side, int offsetIndex,
                                                                int& drawStart, int& drawEnd,
                                                                const AcGePoint3d& start,
                                                                const AcGePoint3d& end,
                                                                AcGiWorldDraw* draw) const
{
    using namespace vdDbStreetCommonJunction;
    const Street& street = self();
    if (street.m_bStartContinued && vertexIndex == 1)
    {
        drawEnd = 1;
        return 1;
    }
    drawStart = 1;
    drawEnd = 1;
    JunctionPoint startMoved = junctionPoint(start);
    JunctionPoint endMoved = junctionPoint(end);
    CutList cuts;
    bool found = false;
    bool moved = false;
    const int a = vertexIndex;
    const int absIndex = std::abs(vertexIndex);
    AcGePoint3d ownStart, ownEnd;
    getStartPoint(ownStart);
    getEndPoint(ownEnd);
    const double equalPoint = AcGeContext::gTol.equalPoint();

    // Whether a gap's end point is taken as a cut of the piece: always at a joined end; behind a
    // joined start (plan street) a point on the piece's line beyond its end is no cut, (3-D
    // street) a point farther away than the piece is long.
    const AcGeRay2d forward(plan(start), plan(end));
    const AcGeRay2d backward(plan(end), plan(start));
    const double planLength = plan(start).distanceTo(plan(end));
    const double spaceLength = start.distanceTo(end);
    const auto taken = [&](const JunctionPoint& p, bool startJoin, bool atFirst)
    {
        const AcGePoint2d from = plan(atFirst ? start : end);
        if constexpr (Dimension == 2)
        {
            if (!startJoin)
                return true;
            if ((atFirst ? forward : backward).isOn(p, AcGeContext::gTol))
                return true;
            if (p.isEqualTo(from, AcGeContext::gTol))
                return false;
            AcGePoint2d meet;
            return AcGeLine2d(p, from).intersectWith(atFirst ? forward : backward, meet);
        }
        else
        {
            const double length = startJoin || (!atFirst && side == -1) ? planLength : spaceLength;
            return length > plan(p).distanceTo(from);
        }
    };

    // One junction: the gap between the two points on this line, classified against the piece.
    // Returns false when the piece lies wholly inside the gap.
    const auto classify = [&](const JunctionPoint& leftPoint, int iL, const JunctionPoint& rightPoint, int iR,
                              bool startJoin) -> bool
    {
        if (side != -1 && side != 1)
            return true;
        const int f = side == -1 ? iL : iR;
        const int s = side == -1 ? iR : iL;
        const JunctionPoint first = side == -1 ? leftPoint : rightPoint;
        const JunctionPoint second = side == -1 ? rightPoint : leftPoint;
        if (f < a && a < s)
        {
            drawStart = 0;
            drawEnd = 0;
            deleteCuts(cuts);
            return false;
        }
        auto* cut = new JunctionCut;
        if (a == f)
        {
            if (taken(first, startJoin, true))
            {
                cut->firstPoint = first;
                cut->hasFirst = 1;
                found = true;
            }
            else
                drawStart = 0;
        }
        else if (f < a && a <= s)
            drawStart = 0;
        if (a == s)
        {
            if (taken(second, startJoin, false))
            {
                cut->secondPoint = second;
                cut->hasSecond = 1;
                found = true;
            }
            else
                drawEnd = 0;
        }
        else if (f <= a && a < s)
            drawEnd = 0;
        if (cut->hasFirst != 0 || cut->hasSecond != 0)
            cuts.append(cut);
        else
            delete cut;
        return true;
    };

    // The pass over streets whose end is joined here, then the pass over their starts.
    for (const bool endPass : {true, false})
    {
        for (int n = 0; n < street.m_adjoiningStreets.length(); ++n)
        {
            const AcDbObjectId entry = street.m_adjoiningStreets[n];
            if constexpr (Dimension == 2)
            {
                // The plan street's own entry counts where the end (start) joins the street itself.
                const bool ownJoin = endPass ? street.m_endJoin == kJoinedToItself || street.m_bEndContinued
                                             : street.m_startJoin == kJoinedToItself;
                if (entry == street.m_ownId && !ownJoin)
                    continue;
            }
            const ReachedStreet reached(&street, street.m_ownId, entry);
            const Street* other = reached.get();
            int k = 0;
            if (other == nullptr || !street.couplesWith(other, offsetIndex, endPass, k))
                continue;
            const bool byEnd = other->m_endId == street.m_ownId;
            const bool byStart = other->m_startId == street.m_ownId;
            if (endPass && !byEnd && !byStart)
            {
                if (!reached.isSelf())
                    deleteSoftPtrIdStreets(n--);
                continue;
            }
            if constexpr (Dimension == 2)
            {
                const int direction = endPass ? other->m_nEndDirection : other->m_nStartDirection;
                if (!(endPass ? byEnd : byStart) || (direction != 0 && direction != side))
                    continue;
            }
            // A coupled offset outside the adjoining street's junction lists cuts nothing.
            const auto& lefts = endPass ? other->m_leftEndPoints : other->m_leftStartPoints;
            const auto& rights = endPass ? other->m_rightEndPoints : other->m_rightStartPoints;
            if (k < 0 || k >= lefts.length() || k >= rights.length())
                continue;
            AcGePoint3d otherPoint;
            if (endPass)
                other->getEndPoint(otherPoint);
            else
                other->getStartPoint(otherPoint);
            // A street continuing this one: the first (last) piece moves its start (end) onto the
            // partner's junction point. The plan street takes its own start only at an end pass,
            // its own end only at a start pass; the 3-D street its own start only.
            const bool startFromOther = Dimension == 2 && !endPass;
            const bool endFromOther = Dimension == 3 || endPass;
            if (absIndex == 1 && ownStart.isEqualTo(otherPoint, AcGeContext::gTol) &&
                !street.m_bStartContinued && street.m_startContinuationId == entry &&
                !(startFromOther && reached.isSelf()))
            {
                startMoved = side == -1 ? pointAt(rights, k) : pointAt(lefts, k);
                moved = true;
                continue;
            }
            if (numVerts() == absIndex + 1 && ownEnd.isEqualTo(otherPoint, AcGeContext::gTol) &&
                street.m_endContinuationId == entry && !street.m_bEndContinued &&
                !(endFromOther && reached.isSelf()))
            {
                endMoved = side == -1 ? pointAt(lefts, k) : pointAt(rights, k);
                moved = true;
                continue;
            }
            if (localIntersectCheck(vertexIndex, side, offsetIndex, n, endPass ? 1 : 0) != 1)
                continue;
            // The adjoining street's end vertex must lie on this street's axis.
            const int at = endPass ? other->m_vertices.length() - (other->m_bEndContinued ? 2 : 1) : 0;
            if (at < 0 || at >= other->m_vertices.length())
                continue;
            const double onAxis = street.distanceTo(plan(other->m_vertices[at]->getVertex()));
            if (onAxis < 0.0 || onAxis >= equalPoint)
                continue;
            int iL = 0, iR = 0;
            const JunctionPoint leftPoint = pointAt(lefts, k);
            const JunctionPoint rightPoint = pointAt(rights, k);
            const double dL = street.distanceToOffset(plan(leftPoint), side, offsetIndex, iL);
            const double dR = street.distanceToOffset(plan(rightPoint), side, offsetIndex, iR);
            if (dL < 0.0 || dR < 0.0 || std::fabs(dL + dR) > equalPoint)
                continue;
            if (!classify(leftPoint, iL, rightPoint, iR, !endPass))
                return 1;
        }
    }

    if (found)
        return street.drawCutPiece(cuts, vertexIndex, side, offsetIndex, drawStart, drawEnd, startMoved,
                                   endMoved, draw);
    deleteCuts(cuts);
    if (moved)
    {
        street.drawMovedPiece(vertexIndex, offsetIndex, startMoved, endMoved, draw);
        return 1;
    }
    return 0;
}

// The members defined here, for both streets (VdDbStreetCommon.cpp instantiates the others).
#define VD_STREET_COMMON_JUNCTION(Street, Dimension)                                                         \
    template VdDbStreetCommon<Street, Dimension>::ReachedStreet::ReachedStreet(                              \
        const Street*, const AcDbObjectId&, const AcDbObjectId&);                                            \
    template VdDbStreetCommon<Street, Dimension>::ReachedStreet::~ReachedStreet();                           \
    template VdDbStreetCommon<Street, Dimension>::JoinedStreet::JoinedStreet(const Street*, JoinCondition,   \
                                                                             const AcDbObjectId&);           \
    template VdDbStreetCommon<Street, Dimension>::JoinedStreet::~JoinedStreet();                             \
    template void VdDbStreetCommon<Street, Dimension>::deleteCuts(CutList&);                                 \
    template int VdDbStreetCommon<Street, Dimension>::localIntersectCheck(int, int, int, int, int) const;    \
    template int VdDbStreetCommon<Street, Dimension>::findIntersectionPoints(                                \
        int, int, int, int&, int&, const AcGePoint3d&, const AcGePoint3d&, AcGiWorldDraw*) const;

VD_STREET_COMMON_JUNCTION(VdDbStreet, 2)
VD_STREET_COMMON_JUNCTION(VdDbStreet3D, 3)
#undef VD_STREET_COMMON_JUNCTION
