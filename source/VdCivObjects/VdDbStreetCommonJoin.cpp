// Joining the ends of a street to the streets of its document, alike on both streets: a host
// street the end lies on (the end's offset lines then bend onto the host's offsets, and the host
// lists this street among its adjoining streets), a partner street whose end meets this end (the
// street borrows the partner's next vertex so that its lines turn the corner as if it went on),
// or the street itself (a loop, or a closed ring).
//
// What the streets do their own way, each class answers: the borrowed vertex (the 3-D street
// takes the partner's cross section into its library with it), the point a continuation is
// recorded at, the widening of the junction lists to a wider 3-D host, and the coupling
// messages, which only the plan street prints.

#include "VdDbStreetCommon.h"
#include "vdcvStreetPoints.h"

#include "VdDbStreet.h"
#include "VdDbStreet3D.h"
#include "VdRsStreetDocData.h"
#include "VdRsStreetVertex.h"
#include "vdcvStreetRegistry.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObject.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"

namespace vdDbStreetCommonJoin
{
using vdcvStreetPoints::plan;

// The host pieces reached by the lines of a joined end cross each other: on the host's side s
// the piece of line a must not come before the piece of line b.
bool crossed(int s, int a, int b)
{
    return (s == 1 && a < b) || (s == -1 && b < a);
}

// A free end's points keep the elevation the 3-D street's junction lists hold there.
void setPlan(AcGePoint2d& target, const AcGePoint2d& p)
{
    target = p;
}

void setPlan(AcGePoint3d& target, const AcGePoint3d& p)
{
    target.set(p.x, p.y, target.z);
}
} // namespace vdDbStreetCommonJoin

// --- The adjoining list ---

template <class Street, int Dimension>
void VdDbStreetCommon<Street, Dimension>::redrawAdjoiningStreets() const
{
    assertReadEnabled();
    const Street& street = self();
    VdRsStreetDocData* record = vdcvStreetRegistry::recordOf(database());
    if (record == nullptr)
        return;
    if (street.m_startJoin == kJoinedToStreet)
        record->streetIdsToUpdate().append(street.m_startId);
    if (street.m_endJoin == kJoinedToStreet)
        record->streetIdsToUpdate().append(street.m_endId);
    const AcDbObjectId own = objectId();
    for (int i = 0; i < street.m_adjoiningStreets.length(); ++i)
    {
        const AcDbObjectId id = street.m_adjoiningStreets[i];
        const Street* other = &street;
        OpenedStreet opened;
        if (id != own)
        {
            if (!opened.open(id))
                continue;
            other = opened.get();
        }
        if ((other->m_startJoin == kJoinedToStreet && other->m_startId == own) ||
            (other->m_endJoin == kJoinedToStreet && other->m_endId == own))
            record->streetIdsToUpdate().append(id);
    }
    record->setNeedStreetsToUpdate(1);
}

template <class Street, int Dimension> void VdDbStreetCommon<Street, Dimension>::rejoinEnds()
{
    if (objectId().isNull())
        return;
    redrawAdjoiningStreets();
    self().m_adjoiningStreets.setLogicalLength(0);
    joinEndsAnew();
    VdRsStreetDocData* record = vdcvStreetRegistry::recordOf(database());
    if (record == nullptr)
        return;
    if (self().m_startJoin == kJoinedToStreet)
        record->streetIdsToUpdate().append(self().m_startId);
    if (self().m_endJoin == kJoinedToStreet)
        record->streetIdsToUpdate().append(self().m_endId);
}

// --- Continuations ---

template <class Street, int Dimension> void VdDbStreetCommon<Street, Dimension>::undoContinuation(bool atEnd)
{
    Street& street = self();
    if (atEnd)
        street.dropEndVertex();
    else
        street.dropStartVertex();
    AcDbSoftPointerId& joinedId = atEnd ? street.m_endId : street.m_startId;
    OpenedStreet partner;
    if (partner.open(joinedId))
    {
        // The partner's end that met this one (its end of the same kind when they coincide, else
        // the other) forgets the continuation.
        AcGePoint3d own, its;
        if (atEnd)
        {
            getEndPoint(own);
            partner->getEndPoint(its);
        }
        else
        {
            getStartPoint(own);
            partner->getStartPoint(its);
        }
        (coincide(own, its) == atEnd ? partner->m_endContinuationId : partner->m_startContinuationId) =
            AcDbSoftPointerId();
    }
    joinedId = AcDbSoftPointerId();
}

template <class Street, int Dimension>
bool VdDbStreetCommon<Street, Dimension>::offsetLineRejects(const Street* host, const JunctionPoint& left,
                                                            const JunctionPoint& right, int offsetIndex) const
{
    using vdDbStreetCommonJoin::plan;
    for (int s : {1, -1})
        if (onLine(host->distanceToOffset(plan(right), s, offsetIndex)) &&
            !onLine(host->distanceToOffset(plan(left), s, offsetIndex)))
            return true;
    return false;
}

template <class Street, int Dimension>
void VdDbStreetCommon<Street, Dimension>::storeJoined(bool atEnd, int index, const JunctionPoint& left,
                                                      const JunctionPoint& right, int iL, int iR, int s)
{
    Street& street = self();
    if (atEnd)
    {
        street.m_leftEndPoints[index] = left;
        street.m_rightEndPoints[index] = right;
        street.m_leftEndVertices[index] = iL;
        street.m_rightEndVertices[index] = iR;
        street.m_nEndDirection = s;
    }
    else
    {
        // The start is traced against the direction of travel: its sides are swapped.
        street.m_leftStartPoints[index] = right;
        street.m_rightStartPoints[index] = left;
        street.m_leftStartVertices[index] = iL;
        street.m_rightStartVertices[index] = iR;
        street.m_nStartDirection = s;
    }
}

// A continuation: the end runs on into the partner's end that meets it, borrowing the partner's
// vertex next to that end. A partner end continued already gives the continuation up; a
// partner end joined elsewhere lends no vertex, and the end then stays joined to the partner as
// to any host (an end meeting the partner's start is given up instead).
template <class Street, int Dimension>
bool VdDbStreetCommon<Street, Dimension>::continueInto(OpenedStreet& host, const AcDbObjectId& entry,
                                                       const AcDbObjectId& id, bool atEnd, bool partnerStart,
                                                       bool carried, const AcGePoint3d& own)
{
    Street& street = self();
    Adesk::Boolean& continued = atEnd ? street.m_bEndContinued : street.m_bStartContinued;
    JoinCondition& join = atEnd ? street.m_endJoin : street.m_startJoin;
    const AcDbSoftPointerId& continuationId =
        atEnd ? street.m_endContinuationId : street.m_startContinuationId;
    continued = true;
    JoinCondition& partnerJoin = partnerStart ? host->m_startJoin : host->m_endJoin;
    bool free = partnerJoin == kNotJoined;
    // A 3-D partner whose end is joined to this street gives that join up for the continuation.
    if constexpr (Dimension == 3)
    {
        if (partnerJoin == kJoinedToStreet && (partnerStart ? host->m_startId : host->m_endId) == id)
        {
            partnerJoin = kNotJoined;
            free = true;
        }
    }
    if (partnerStart ? host->m_bStartContinued : host->m_bEndContinued)
    {
        join = kNotJoined;
        continued = false;
        free = false;
        if (continuationId == entry)
            return false;
    }
    else if (free)
        (partnerStart ? host->m_startContinuationId : host->m_endContinuationId) = id;
    BorrowedVertex borrowed;
    if (free)
        borrowed = street.borrowVertex(host.get(), partnerStart);
    // The partner is closed before the vertex is taken: checking the lines may open it.
    host.close();
    if (!street.attachBorrowed(borrowed, atEnd))
    {
        join = kJoinedToStreet;
        delete borrowed.vertex;
        continued = false;
        if (free && host.open(entry))
            (partnerStart ? host->m_startContinuationId : host->m_endContinuationId) = AcDbSoftPointerId();
        host.close();
        if (partnerStart)
        {
            join = kNotJoined;
            return false;
        }
        return true;
    }
    join = carried ? kNotJoined : kJoinedToStreet;
    const AcGePoint3d point = street.continuationPoint(own, atEnd);
    if (host.open(entry))
        (partnerStart ? host->m_startContinuationPoint : host->m_endContinuationPoint) = point;
    host.close();
    return true;
}

// --- The street itself ---

template <class Street, int Dimension>
bool VdDbStreetCommon<Street, Dimension>::joinSelfAtEnd(const AcDbObjectId& id, int index, bool carried,
                                                        const AcGePoint2d& end)
{
    Street& street = self();
    // The end on the street's own axis, on a piece before the last one.
    int seg = 0;
    const int lastPiece =
        Dimension == 2 ? numVerts() - (street.m_bStartContinued ? 1 : 0) - 1 : street.m_vertices.length() - 1;
    if (!onLine(street.distanceTo(end, seg)) || seg >= lastPiece)
        return false;
    if (!carried)
        street.m_endJoin = kJoinedToItself;
    if ((street.m_bEndContinued || index >= 2) && street.m_endId != id)
    {
        street.m_endJoin = kNotJoined;
        return false;
    }
    street.m_endId = id;
    AcGePoint3d startPoint, endPoint;
    getStartPoint(startPoint);
    getEndPoint(endPoint);
    if (!street.m_bEndContinued && coincide(startPoint, endPoint))
    {
        // A closed ring: the end runs on into the street's own start.
        street.m_bEndContinued = true;
        street.m_startContinuationId = id;
        VdRsStreetVertex* copy = street.ringVertex();
        if (street.m_startJoin != kNotJoined || copy == nullptr || street.appendVertex(copy) != 1)
        {
            delete copy;
            street.m_endJoin = kNotJoined;
            street.m_bEndContinued = false;
            street.m_endContinuationId = AcDbSoftPointerId();
            street.m_startContinuationId = AcDbSoftPointerId();
            return false;
        }
        street.m_endJoin = carried ? kNotJoined : kJoinedToItself;
        street.m_startContinuationPoint = street.continuationPoint(endPoint, true);
    }
    int iL = 0, iR = 0, s = 0;
    JunctionPoint left, right;
    // The plan street also refuses lines whose host pieces cross.
    if (!traceEnd(index, iL, iR, s, left, right) ||
        (Dimension == 2 && vdDbStreetCommonJoin::crossed(s, iL, iR)))
    {
        street.m_endJoin = kNotJoined;
        return false;
    }
    storeJoined(true, index, left, right, iL, iR, s);
    if constexpr (Dimension == 3)
    {
        if (!isClosed() && offsetLineRejects(&street, left, right, index))
        {
            street.m_endJoin = kNotJoined;
            return true;
        }
    }
    if (!street.m_adjoiningStreets.contains(id))
        street.m_adjoiningStreets.append(id);
    street.m_ownId = id;
    if constexpr (Dimension == 2)
    {
        if (street.m_endJoin != kNotJoined)
            street.reportOwnCouplings();
    }
    return true;
}

template <class Street, int Dimension>
bool VdDbStreetCommon<Street, Dimension>::joinSelfAtStart(const AcDbObjectId& id, int index, bool carried,
                                                          const AcGePoint2d& start)
{
    Street& street = self();
    int seg = 1;
    if (!onLine(street.distanceTo(start, seg)) || seg < 2)
        return false;
    AcGePoint3d startPoint, endPoint;
    getStartPoint(startPoint);
    getEndPoint(endPoint);
    // A closed ring is joined at its end; its start stays free.
    if (coincide(startPoint, endPoint))
        return false;
    if (!carried)
        street.m_startJoin = kJoinedToItself;
    street.m_startId = id;
    int iL = 0, iR = 0, s = 0;
    JunctionPoint left, right;
    if (!traceStart(index, 0, iL, iR, s, left, right))
    {
        street.m_startJoin = kNotJoined;
        return false;
    }
    // Lines whose pieces cross (plan street), or the 3-D street's offset-line check, leave the
    // start free but recorded.
    if constexpr (Dimension == 2)
    {
        if (vdDbStreetCommonJoin::crossed(s, iR, iL))
            street.m_startJoin = kNotJoined;
    }
    storeJoined(false, index, left, right, iL, iR, s);
    if constexpr (Dimension == 3)
    {
        if (offsetLineRejects(&street, left, right, 2))
            street.m_startJoin = kNotJoined;
    }
    if (!street.m_adjoiningStreets.contains(id))
        street.m_adjoiningStreets.append(id);
    street.m_ownId = id;
    if constexpr (Dimension == 2)
    {
        if (street.m_startJoin != kNotJoined)
            street.reportOwnCouplings();
    }
    return true;
}

// --- The search ---

template <class Street, int Dimension>
int VdDbStreetCommon<Street, Dimension>::findIntersectionEnd(const AcDbObjectId& id, int index)
{
    return joinAt(true, id, index);
}

template <class Street, int Dimension>
int VdDbStreetCommon<Street, Dimension>::findIntersectionStart(const AcDbObjectId& id, int index)
{
    return joinAt(false, id, index);
}

template <class Street, int Dimension>
int VdDbStreetCommon<Street, Dimension>::joinAt(bool atEnd, const AcDbObjectId& id, int index)
{
    using namespace vdDbStreetCommonJoin;
    assertWriteEnabled();
    Street& street = self();
    if (street.m_vertices.length() < 2 || index < 1)
        return 0;
    street.m_ownId = id;
    JoinCondition& join = atEnd ? street.m_endJoin : street.m_startJoin;
    Adesk::Boolean& continued = atEnd ? street.m_bEndContinued : street.m_bStartContinued;
    AcDbSoftPointerId& joinedId = atEnd ? street.m_endId : street.m_startId;
    // A line beyond the first keeps the end free when the first line found no join.
    const bool carried = join == kNotJoined && index >= 2;
    join = kNotJoined;
    if (index == 1)
    {
        if (!atEnd)
            street.releaseStart(id);
        else if (continued)
            undoContinuation(true);
    }
    if (street.m_vertices.length() < 2)
        return 0;
    street.growJunctionLists(index + 1);

    // The free line ends, kept where no join is found.
    if (atEnd)
    {
        JunctionPoint freeLeft, freeRight;
        if (!freeLineEnds(index, freeLeft, freeRight))
            return 0;
        setPlan(street.m_leftEndPoints[index], freeLeft);
        setPlan(street.m_rightEndPoints[index], freeRight);
    }
    else
    {
        AcGePoint3d left, right;
        int k = 0, s = 1;
        if (street.localCalcStreet(k, left, index, s, nullptr, nullptr, nullptr) != 1)
            return 0;
        k = 0;
        s = -1;
        if (street.localCalcStreet(k, right, index, s, nullptr, nullptr, nullptr) != 1)
            return 0;
        street.m_leftStartPoints[index] = junctionPoint(left);
        street.m_rightStartPoints[index] = junctionPoint(right);
    }

    const AcArray<AcDbObjectId> candidates = candidatesOf(database());
    for (int e = 0; e < candidates.length(); ++e)
    {
        const AcDbObjectId entry = candidates[e];
        if (entry.database() != database())
            continue;
        const AcGePoint2d p = plan(street.m_vertices[atEnd ? numVerts() - 1 : 0]->getVertex());
        if (entry == id)
        {
            if (atEnd ? joinSelfAtEnd(id, index, carried, p) : joinSelfAtStart(id, index, carried, p))
                return 1;
            continue;
        }

        // An entry that is no street of this class does not open and is skipped.
        OpenedStreet host;
        if (!host.open(entry))
            continue;
        if constexpr (Dimension == 3)
        {
            if (!atEnd && host->m_vertices.isEmpty())
                continue;
        }
        int seg = 0;
        const bool hit = (host->m_vertices.length() >= 2 && onLine(host->distanceTo(p, seg))) ||
                         (continued && index >= 2 && joinedId == entry);
        if (!hit)
            continue;
        if (!carried)
            join = kJoinedToStreet;
        if ((continued || index >= 2) && joinedId != entry)
        {
            join = kNotJoined;
            continue;
        }
        joinedId = entry;

        AcGePoint3d own, hostStart, hostEnd;
        if (atEnd)
            getEndPoint(own);
        else
            getStartPoint(own);
        host->getStartPoint(hostStart);
        host->getEndPoint(hostEnd);
        if (!continued && index == 1 && (coincide(hostStart, own) || coincide(hostEnd, own)))
        {
            // The partner's shared end: at this street's end its start is tested first, at the
            // start its end.
            const bool partnerStart = atEnd ? coincide(hostStart, own) : !coincide(hostEnd, own);
            if (!continueInto(host, entry, id, atEnd, partnerStart, carried, own))
                continue;
        }
        else
            host.close();

        int iL = 0, iR = 0, s = 0;
        JunctionPoint left, right;
        bool traced = false;
        if (atEnd)
            traced = traceEnd(index, iL, iR, s, left, right) && !crossed(s, iL, iR);
        else
        {
            traced = traceStart(index, 0, iL, iR, s, left, right);
            if (traced && continued)
            {
                if (!carried)
                    join = kJoinedToStreet;
                traced = traceStart(index, 1, iL, iR, s, left, right);
            }
            traced = traced && !crossed(s, iR, iL);
        }
        // A failed trace or order check gives the host up.
        if (!traced)
        {
            join = kNotJoined;
            if (continued)
            {
                if (atEnd)
                    street.dropEndVertex();
                else
                    street.dropStartVertex();
            }
            if (!atEnd)
                joinedId = AcDbSoftPointerId();
            continue;
        }
        if (!host.open(entry))
            continue;
        if constexpr (Dimension == 3)
        {
            const int more = host->getWidthNum() - street.getWidthNum();
            if (more > 0)
                street.AddWidth(more);
            street.growJunctionLists(index + 1);
        }
        storeJoined(atEnd, index, left, right, iL, iR, s);
        if constexpr (Dimension == 2)
        {
            if (atEnd && join != kNotJoined)
                street.reportMissingCouplings(host.get());
        }
        // The 3-D street checks its start against the host's first offset line.
        const int checked = Dimension == 2 || atEnd ? index : 1;
        if (!continued && offsetLineRejects(host.get(), left, right, checked))
        {
            join = kNotJoined;
            continue;
        }
        if (atEnd)
            host->removeSoftPtrIdStreets(id);
        if (atEnd || !host->m_adjoiningStreets.contains(id))
            host->appendSoftPtrIdStreets(id);
        street.m_ownId = id;
        if constexpr (Dimension == 2)
        {
            if (!atEnd && join != kNotJoined)
                street.reportMissingCouplings(host.get());
        }
        return 1;
    }
    return 1;
}

// The members defined here, for both streets (VdDbStreetCommon.cpp instantiates the others).
#define VD_STREET_COMMON_JOIN(Street, Dimension)                                                             \
    template void VdDbStreetCommon<Street, Dimension>::redrawAdjoiningStreets() const;                       \
    template void VdDbStreetCommon<Street, Dimension>::rejoinEnds();                                         \
    template void VdDbStreetCommon<Street, Dimension>::undoContinuation(bool);                               \
    template bool VdDbStreetCommon<Street, Dimension>::offsetLineRejects(                                    \
        const Street*, const JunctionPoint&, const JunctionPoint&, int) const;                               \
    template void VdDbStreetCommon<Street, Dimension>::storeJoined(bool, int, const JunctionPoint&,          \
                                                                   const JunctionPoint&, int, int, int);     \
    template bool VdDbStreetCommon<Street, Dimension>::continueInto(                                         \
        OpenedStreet&, const AcDbObjectId&, const AcDbObjectId&, bool, bool, bool, const AcGePoint3d&);      \
    template bool VdDbStreetCommon<Street, Dimension>::joinSelfAtEnd(const AcDbObjectId&, int, bool,         \
                                                                     const AcGePoint2d&);                    \
    template bool VdDbStreetCommon<Street, Dimension>::joinSelfAtStart(const AcDbObjectId&, int, bool,       \
                                                                       const AcGePoint2d&);                  \
    template int VdDbStreetCommon<Street, Dimension>::findIntersectionEnd(const AcDbObjectId&, int);         \
    template int VdDbStreetCommon<Street, Dimension>::findIntersectionStart(const AcDbObjectId&, int);       \
    template int VdDbStreetCommon<Street, Dimension>::joinAt(bool, const AcDbObjectId&, int);

VD_STREET_COMMON_JOIN(VdDbStreet, 2)
VD_STREET_COMMON_JOIN(VdDbStreet3D, 3)
#undef VD_STREET_COMMON_JOIN
