// Joining the ends of a plan street to the streets of its document: a host street the end lies
// on (the end's offset lines then bend onto the host's coupled offsets, and the host lists this
// street among its adjoining streets), a partner street whose end meets this end (the street
// borrows the partner's next vertex so that its lines turn the corner as if it went on), or the
// street itself (a loop, or a closed ring).

#include "VdDbStreet.h"

#include "vdcvStreetRegistry.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObject.h"
#include "db/AcDbPolyline.h"
#include "db/resbuf.h"
#include "ed/acedOutput.h"
#include "ed/acedRedraw.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeCircArc2d.h"

#include <cmath>
#include <memory>

namespace vdDbStreetJoin
{
AcGePoint2d plan(const AcGePoint3d& p)
{
    return AcGePoint2d(p.x, p.y);
}

} // namespace vdDbStreetJoin

// --- The adjoining list ---

void VdDbStreet::updateAdjoiningStreets() const
{
    assertReadEnabled();
    for (int i = 0; i < m_adjoiningStreets.length(); ++i)
    {
        ads_name name = {0, 0};
        if (acdbGetAdsName(name, m_adjoiningStreets[i]) == Acad::eOk)
            acdbEntUpd(name);
    }
    acedUpdateDisplay();
}

void VdDbStreet::redrawAdjoiningStreets() const
{
    assertReadEnabled();
    VdRsStreetDocData* record = vdcvStreetRegistry::recordOf(database());
    if (record == nullptr)
        return;
    if (m_startJoin == kJoinedToStreet)
        record->streetIdsToUpdate().append(m_startId);
    if (m_endJoin == kJoinedToStreet)
        record->streetIdsToUpdate().append(m_endId);
    const AcDbObjectId self = objectId();
    for (int i = 0; i < m_adjoiningStreets.length(); ++i)
    {
        const AcDbObjectId id = m_adjoiningStreets[i];
        bool counts = false;
        if (id == self)
            counts = (m_startJoin == kJoinedToStreet && m_startId == self) ||
                     (m_endJoin == kJoinedToStreet && m_endId == self);
        else
        {
            OpenedStreet other;
            if (!other.open(id))
                continue;
            counts = (other->m_startJoin == kJoinedToStreet && other->m_startId == self) ||
                     (other->m_endJoin == kJoinedToStreet && other->m_endId == self);
        }
        if (counts)
            record->streetIdsToUpdate().append(id);
    }
    record->setNeedStreetsToUpdate(1);
}

void VdDbStreet::rejoinEnds()
{
    const AcDbObjectId id = objectId();
    if (id.isNull())
        return;
    redrawAdjoiningStreets();
    m_adjoiningStreets.setLogicalLength(0);
    for (int j = 1; j < getWidthNum(); ++j)
    {
        findIntersectionStart(id, j);
        findIntersectionEnd(id, j);
    }
    VdRsStreetDocData* record = vdcvStreetRegistry::recordOf(database());
    if (record == nullptr)
        return;
    if (m_startJoin == kJoinedToStreet)
        record->streetIdsToUpdate().append(m_startId);
    if (m_endJoin == kJoinedToStreet)
        record->streetIdsToUpdate().append(m_endId);
}

void VdDbStreet::growJunctionLists(int n)
{
    if (m_leftEndPoints.length() >= n && m_rightEndPoints.length() >= n && m_leftStartPoints.length() >= n &&
        m_rightStartPoints.length() >= n && m_leftEndVertices.length() >= n && m_rightEndVertices.length() >= n &&
        m_leftStartVertices.length() >= n && m_rightStartVertices.length() >= n)
        return;
    for (AcArray<AcGePoint2d>* list : {&m_leftEndPoints, &m_rightEndPoints, &m_leftStartPoints, &m_rightStartPoints})
        if (list->length() < n)
            list->setLogicalLength(n);
    for (AcArray<int>* list : {&m_leftEndVertices, &m_rightEndVertices, &m_leftStartVertices, &m_rightStartVertices})
        if (list->length() < n)
            list->setLogicalLength(n);
}

// --- Tracing the offset lines to an end ---

bool VdDbStreet::lineStart(int index, int side, AcGePoint3d& running) const
{
    AcGePoint2d p;
    if (!offsetPoint(0, 0, index, side, p))
        return false;
    running.set(p.x, p.y, 0.0);
    return true;
}

void VdDbStreet::reportMissingCouplings(const VdDbStreet* host) const
{
    for (int k = 0; k < getWidthNum(); ++k)
    {
        const CString name = getNameOffsetCoupling(k);
        if (host->hasName(name) == 0)
            acutPrintf(L"\nСмещения \"%s\" на примыкающем проезде нет", static_cast<const wchar_t*>(name));
    }
}

void VdDbStreet::reportOwnCouplings() const
{
    for (int k = 0; k < getWidthNum(); ++k)
    {
        const CString name = getNameOffsetCoupling(k);
        if (hasName(name) == 0)
            acutPrintf(L"\nСмещения \"%s\" на примыкающем проезде нет", static_cast<const wchar_t*>(name));
        else if (getIndexOffsetByName(name) != k)
            acutPrintf(L"\nСопряжение различных смещений одного проеда. Проверьте правильность задания имен смещений!");
    }
}

// The partner's vertex next to its shared end, with this street's number of offsets.
VdRsStreetVertex* VdDbStreet::partnerVertex(const VdDbStreet* partner, bool partnerStart) const
{
    const int c = partner->m_bStartContinued ? 1 : 0;
    const int at = partnerStart ? c + 1 : partner->numVerts() - 2;
    if (at < 0 || at >= partner->m_vertices.length())
        return nullptr;
    VdRsStreetVertex* copy = partner->m_vertices[at]->clone();
    const int want = getWidthNum();
    while (copy->WidthNum() > want && copy->WidthNum() > 0)
        copy->removeWidthAt(copy->WidthNum() - 1);
    while (copy->WidthNum() < want)
    {
        const int last = copy->WidthNum() - 1;
        const double left = last >= 0 ? copy->getWidthRelative(last, 1) : 0.0;
        const double right = last >= 0 ? copy->getWidthRelative(last, -1) : 0.0;
        copy->appendWidth(left, right);
    }
    return copy;
}

void VdDbStreet::undoEndContinuation()
{
    delete m_vertices.last();
    m_vertices.removeLast();
    m_bEndContinued = false;
    OpenedStreet partner;
    if (partner.open(m_endId))
    {
        AcGePoint3d own, its;
        getEndPoint(own);
        partner->getEndPoint(its);
        if (coincide(own, its))
            partner->m_endContinuationId = AcDbSoftPointerId();
        else
            partner->m_startContinuationId = AcDbSoftPointerId();
    }
    m_endId = AcDbSoftPointerId();
}

void VdDbStreet::undoStartContinuation()
{
    delete m_vertices[0];
    m_vertices.removeAt(0);
    m_bStartContinued = false;
    OpenedStreet partner;
    if (partner.open(m_startId))
    {
        AcGePoint3d own, its;
        getStartPoint(own);
        partner->getStartPoint(its);
        if (coincide(own, its))
            partner->m_startContinuationId = AcDbSoftPointerId();
        else
            partner->m_endContinuationId = AcDbSoftPointerId();
    }
    m_startId = AcDbSoftPointerId();
}

// --- Joining the end ---

int VdDbStreet::findIntersectionEnd(const AcDbObjectId& id, int index)
{
    using namespace vdDbStreetJoin;
    assertWriteEnabled();
    if (m_vertices.length() < 2 || index < 1)
        return 0;
    m_ownId = id;
    const bool carried = m_endJoin == kNotJoined && index >= 2;
    m_endJoin = kNotJoined;
    if (index == 1 && m_bEndContinued)
        undoEndContinuation();
    if (m_vertices.length() < 2)
        return 0;
    growJunctionLists(index + 1);

    AcGePoint2d freeLeft, freeRight;
    if (!freeLineEnds(index, freeLeft, freeRight))
    {
        m_endJoin = kNotJoined;
        return 0;
    }
    m_leftEndPoints[index] = freeLeft;
    m_rightEndPoints[index] = freeRight;

    const AcArray<AcDbObjectId> candidates = candidatesOf(database());
    for (int e = 0; e < candidates.length(); ++e)
    {
        const AcDbObjectId entry = candidates[e];
        if (entry.database() != database())
            continue;
        const AcGePoint2d p = plan(m_vertices[numVerts() - 1]->getVertex());
        if (entry == id)
        {
            // The end on the street's own axis, on a piece before the last one.
            int seg = 0;
            if (!onLine(distanceTo(p, seg)) || seg >= numVerts() - (m_bStartContinued ? 1 : 0) - 1)
                continue;
            if (!carried)
                m_endJoin = kJoinedToItself;
            if ((m_bEndContinued || index >= 2) && m_endId != id)
            {
                m_endJoin = kNotJoined;
                continue;
            }
            m_endId = id;
            AcGePoint3d startPoint, endPoint;
            getStartPoint(startPoint);
            getEndPoint(endPoint);
            if (!m_bEndContinued && coincide(startPoint, endPoint))
            {
                // A closed ring: the end runs on into the street's own start.
                m_bEndContinued = true;
                m_startContinuationId = id;
                VdRsStreetVertex* copy = partnerVertex(this, true);
                if (m_startJoin != kNotJoined || copy == nullptr || appendVertex(copy) != 1)
                {
                    delete copy;
                    m_endJoin = kNotJoined;
                    m_bEndContinued = false;
                    m_endContinuationId = AcDbSoftPointerId();
                    m_startContinuationId = AcDbSoftPointerId();
                    continue;
                }
                m_endJoin = carried ? kNotJoined : kJoinedToItself;
                AcDbPolyline* axis = nullptr;
                if (CreateAxesPoly(axis) == 1)
                {
                    AcGePoint3d last;
                    axis->getEndPoint(last);
                    m_startContinuationPoint = last;
                    delete axis;
                }
            }
            int iL = 0, iR = 0, s = 0;
            AcGePoint2d left, right;
            if (!traceEnd(index, iL, iR, s, left, right) || (s == 1 && iL < iR) || (s == -1 && iR < iL))
            {
                m_endJoin = kNotJoined;
                continue;
            }
            m_leftEndPoints[index] = left;
            m_rightEndPoints[index] = right;
            m_leftEndVertices[index] = iL;
            m_rightEndVertices[index] = iR;
            m_nEndDirection = s;
            if (!m_adjoiningStreets.contains(id))
                m_adjoiningStreets.append(id);
            m_ownId = id;
            if (m_endJoin != kNotJoined)
                reportOwnCouplings();
            return 1;
        }

        OpenedStreet host;
        if (!host.open(entry))
            continue;
        int seg = 0;
        const bool hit = (host->m_vertices.length() >= 2 && onLine(host->distanceTo(p, seg))) ||
                         (m_bEndContinued && index >= 2 && m_endId == entry);
        if (!hit)
            continue;
        if (!carried)
            m_endJoin = kJoinedToStreet;
        if ((m_bEndContinued || index >= 2) && m_endId != entry)
        {
            m_endJoin = kNotJoined;
            continue;
        }
        m_endId = entry;

        AcGePoint3d ownEnd, hostStart, hostEnd;
        getEndPoint(ownEnd);
        host->getStartPoint(hostStart);
        host->getEndPoint(hostEnd);
        if (!m_bEndContinued && index == 1 && (coincide(hostStart, ownEnd) || coincide(hostEnd, ownEnd)))
        {
            // A continuation: the partner's shared end is its start (tested first) or its end.
            m_bEndContinued = true;
            const bool partnerStart = coincide(hostStart, ownEnd);
            bool free = (partnerStart ? host->m_startJoin : host->m_endJoin) == kNotJoined;
            if (partnerStart ? host->m_bStartContinued : host->m_bEndContinued)
            {
                m_endJoin = kNotJoined;
                m_bEndContinued = false;
                free = false;
                if (m_endContinuationId == entry)
                    continue;
            }
            else if (free)
                (partnerStart ? host->m_startContinuationId : host->m_endContinuationId) = id;
            VdRsStreetVertex* copy = partnerVertex(host.get(), partnerStart);
            host.close();
            if (!free || copy == nullptr || appendVertex(copy) != 1)
            {
                m_endJoin = kJoinedToStreet;
                delete copy;
                m_bEndContinued = false;
                if (free && host.open(entry))
                    (partnerStart ? host->m_startContinuationId : host->m_endContinuationId) = AcDbSoftPointerId();
                host.close();
                if (partnerStart)
                {
                    m_endJoin = kNotJoined;
                    continue;
                }
            }
            else
            {
                m_endJoin = carried ? kNotJoined : kJoinedToStreet;
                AcDbPolyline* axis = nullptr;
                AcGePoint3d last = ownEnd;
                if (CreateAxesPoly(axis) == 1)
                {
                    axis->getEndPoint(last);
                    delete axis;
                }
                if (host.open(entry))
                    (partnerStart ? host->m_startContinuationPoint : host->m_endContinuationPoint) = last;
                host.close();
            }
        }
        else
            host.close();

        int iL = 0, iR = 0, s = 0;
        AcGePoint2d left, right;
        const bool traced = traceEnd(index, iL, iR, s, left, right) && !(s == 1 && iL < iR) && !(s == -1 && iR < iL);
        if (!traced)
        {
            m_endJoin = kNotJoined;
            if (m_bEndContinued)
            {
                delete m_vertices.last();
                m_vertices.removeLast();
                m_bEndContinued = false;
            }
            continue;
        }
        if (!host.open(entry))
            continue;
        m_leftEndPoints[index] = left;
        m_rightEndPoints[index] = right;
        m_leftEndVertices[index] = iL;
        m_rightEndVertices[index] = iR;
        m_nEndDirection = s;
        if (m_endJoin != kNotJoined)
            reportMissingCouplings(host.get());
        if (!m_bEndContinued)
        {
            const bool rightOn = onLine(host->distanceToOffset(right, 1, index));
            const bool leftOn = onLine(host->distanceToOffset(left, 1, index));
            const bool rightOnBelow = onLine(host->distanceToOffset(right, -1, index));
            const bool leftOnBelow = onLine(host->distanceToOffset(left, -1, index));
            if ((rightOn && !leftOn) || (rightOnBelow && !leftOnBelow))
            {
                m_endJoin = kNotJoined;
                continue;
            }
        }
        host->removeSoftPtrIdStreets(id);
        host->appendSoftPtrIdStreets(id);
        m_ownId = id;
        return 1;
    }
    return 1;
}

// --- Joining the start ---

int VdDbStreet::findIntersectionStart(const AcDbObjectId& id, int index)
{
    using namespace vdDbStreetJoin;
    assertWriteEnabled();
    if (m_vertices.length() < 2 || index < 1)
        return 0;
    m_ownId = id;
    const bool carried = m_startJoin == kNotJoined && index >= 2;
    m_startJoin = kNotJoined;
    if (index == 1 && m_bStartContinued)
        undoStartContinuation();
    if (m_vertices.length() < 2)
        return 0;
    growJunctionLists(index + 1);

    {
        AcGePoint3d left, right;
        int k = 0, s = 1;
        if (localCalcStreet(k, left, index, s, nullptr, nullptr, nullptr) != 1)
            return 0;
        k = 0;
        s = -1;
        if (localCalcStreet(k, right, index, s, nullptr, nullptr, nullptr) != 1)
            return 0;
        m_leftStartPoints[index] = plan(left);
        m_rightStartPoints[index] = plan(right);
    }

    const AcArray<AcDbObjectId> candidates = candidatesOf(database());
    for (int e = 0; e < candidates.length(); ++e)
    {
        const AcDbObjectId entry = candidates[e];
        if (entry.database() != database())
            continue;
        const AcGePoint2d p = plan(m_vertices[0]->getVertex());
        if (entry == id)
        {
            int seg = 1;
            if (!onLine(distanceTo(p, seg)) || seg < 2)
                continue;
            AcGePoint3d startPoint, endPoint;
            getStartPoint(startPoint);
            getEndPoint(endPoint);
            // A closed ring is joined at its end; its start stays free.
            if (coincide(startPoint, endPoint))
                continue;
            if (!carried)
                m_startJoin = kJoinedToItself;
            m_startId = id;
            int iL = 0, iR = 0, s = 0;
            AcGePoint2d left, right;
            if (!traceStart(index, 0, iL, iR, s, left, right))
            {
                m_startJoin = kNotJoined;
                continue;
            }
            if ((s == 1 && iR < iL) || (s == -1 && iL < iR))
                m_startJoin = kNotJoined;
            m_leftStartPoints[index] = right;
            m_rightStartPoints[index] = left;
            m_leftStartVertices[index] = iL;
            m_rightStartVertices[index] = iR;
            m_nStartDirection = s;
            if (!m_adjoiningStreets.contains(id))
                m_adjoiningStreets.append(id);
            m_ownId = id;
            if (m_startJoin != kNotJoined)
                reportOwnCouplings();
            return 1;
        }

        OpenedStreet host;
        if (!host.open(entry))
            continue;
        int seg = 0;
        const bool hit = (host->m_vertices.length() >= 2 && onLine(host->distanceTo(p, seg))) ||
                         (m_bStartContinued && index >= 2 && m_startId == entry);
        if (!hit)
            continue;
        if (!carried)
            m_startJoin = kJoinedToStreet;
        if ((m_bStartContinued || index >= 2) && m_startId != entry)
        {
            m_startJoin = kNotJoined;
            continue;
        }
        m_startId = entry;

        AcGePoint3d ownStart, hostStart, hostEnd;
        getStartPoint(ownStart);
        host->getStartPoint(hostStart);
        host->getEndPoint(hostEnd);
        if (!m_bStartContinued && index == 1 && (coincide(hostStart, ownStart) || coincide(hostEnd, ownStart)))
        {
            // A continuation: the partner's shared end is its end when both of its ends meet.
            m_bStartContinued = true;
            const bool partnerStart = !coincide(hostEnd, ownStart);
            bool free = (partnerStart ? host->m_startJoin : host->m_endJoin) == kNotJoined;
            if (partnerStart ? host->m_bStartContinued : host->m_bEndContinued)
            {
                m_startJoin = kNotJoined;
                m_bStartContinued = false;
                free = false;
                if (m_startContinuationId == entry)
                    continue;
            }
            else if (free)
                (partnerStart ? host->m_startContinuationId : host->m_endContinuationId) = id;
            VdRsStreetVertex* copy = partnerVertex(host.get(), partnerStart);
            host.close();
            if (!free || copy == nullptr || addVertexStart(copy) != 1)
            {
                m_startJoin = kJoinedToStreet;
                delete copy;
                m_bStartContinued = false;
                if (free && host.open(entry))
                    (partnerStart ? host->m_startContinuationId : host->m_endContinuationId) = AcDbSoftPointerId();
                host.close();
                if (partnerStart)
                {
                    m_startJoin = kNotJoined;
                    continue;
                }
            }
            else
            {
                m_startJoin = carried ? kNotJoined : kJoinedToStreet;
                AcDbPolyline* axis = nullptr;
                AcGePoint3d first = ownStart;
                if (CreateAxesPoly(axis) == 1)
                {
                    axis->getStartPoint(first);
                    delete axis;
                }
                if (host.open(entry))
                    (partnerStart ? host->m_startContinuationPoint : host->m_endContinuationPoint) = first;
                host.close();
            }
        }
        else
            host.close();

        int iL = 0, iR = 0, s = 0;
        AcGePoint2d left, right;
        bool traced = traceStart(index, 0, iL, iR, s, left, right);
        if (traced && m_bStartContinued)
        {
            if (!carried)
                m_startJoin = kJoinedToStreet;
            traced = traceStart(index, 1, iL, iR, s, left, right);
        }
        // A failed trace or order check gives the host up, as at the end.
        if (!traced || (s == 1 && iR < iL) || (s == -1 && iL < iR))
        {
            m_startJoin = kNotJoined;
            if (m_bStartContinued)
            {
                delete m_vertices[0];
                m_vertices.removeAt(0);
                m_bStartContinued = false;
            }
            m_startId = AcDbSoftPointerId();
            continue;
        }
        if (!host.open(entry))
            continue;
        m_leftStartPoints[index] = right;
        m_rightStartPoints[index] = left;
        m_leftStartVertices[index] = iL;
        m_rightStartVertices[index] = iR;
        m_nStartDirection = s;
        if (!m_bStartContinued)
        {
            const bool rightOn = onLine(host->distanceToOffset(right, 1, index));
            const bool leftOn = onLine(host->distanceToOffset(left, 1, index));
            const bool rightOnBelow = onLine(host->distanceToOffset(right, -1, index));
            const bool leftOnBelow = onLine(host->distanceToOffset(left, -1, index));
            if ((rightOn && !leftOn) || (rightOnBelow && !leftOnBelow))
            {
                m_startJoin = kNotJoined;
                continue;
            }
        }
        if (!host->m_adjoiningStreets.contains(id))
            host->appendSoftPtrIdStreets(id);
        m_ownId = id;
        if (m_startJoin != kNotJoined)
            reportMissingCouplings(host.get());
        return 1;
    }
    return 1;
}
