// Joining the ends of a 3-D street to the 3-D streets of its document, as the plan street joins
// its ends: a host street, a continuation (the borrowed vertex brings the partner's cross
// section into this street's library), or the street itself. A host with more offsets pads the
// junction lists of this street (AddWidth). 3-D streets print no coupling messages.

#include "VdDbStreet3D.h"

#include "vdcvStreetRegistry.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbObject.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeContext.h"

#include <cmath>

namespace vdDbStreet3DJoin
{
AcGePoint2d plan(const AcGePoint3d& p)
{
    return AcGePoint2d(p.x, p.y);
}

AcGePoint3d flat(const AcGePoint3d& p)
{
    return AcGePoint3d(p.x, p.y, 0.0);
}
} // namespace vdDbStreet3DJoin

void VdDbStreet3D::redrawAdjoiningStreets() const
{
    assertReadEnabled();
    VdRsStreetDocData* record = vdcvStreetRegistry::recordOf(database());
    if (record == nullptr)
        return;
    if (m_startJoin == VdDbStreet::kJoinedToStreet)
        record->streetIdsToUpdate().append(m_startId);
    if (m_endJoin == VdDbStreet::kJoinedToStreet)
        record->streetIdsToUpdate().append(m_endId);
    const AcDbObjectId self = objectId();
    for (int i = 0; i < m_adjoiningStreets.length(); ++i)
    {
        const AcDbObjectId id = m_adjoiningStreets[i];
        const VdDbStreet3D* other = this;
        OpenedStreet opened;
        if (id != self)
        {
            if (!opened.open(id))
                continue;
            other = opened.get();
        }
        if ((other->m_startJoin == VdDbStreet::kJoinedToStreet && other->m_startId == self) ||
            (other->m_endJoin == VdDbStreet::kJoinedToStreet && other->m_endId == self))
            record->streetIdsToUpdate().append(id);
    }
    record->setNeedStreetsToUpdate(1);
}

void VdDbStreet3D::rejoinEnds()
{
    if (objectId().isNull())
        return;
    redrawAdjoiningStreets();
    m_adjoiningStreets.setLogicalLength(0);
    joinEndsAnew();
    VdRsStreetDocData* record = vdcvStreetRegistry::recordOf(database());
    if (record == nullptr)
        return;
    if (m_startJoin == VdDbStreet::kJoinedToStreet)
        record->streetIdsToUpdate().append(m_startId);
    if (m_endJoin == VdDbStreet::kJoinedToStreet)
        record->streetIdsToUpdate().append(m_endId);
}

bool VdDbStreet3D::lineStart(int index, int side, AcGePoint3d& running) const
{
    return offsetPoint3d(0, 0, m_vertices[0]->getWidth(index, side), index, side, running);
}

// Takes the borrowed end vertex away and gives the last real vertex back its own section; the
// section the continuation added goes when no other vertex uses it.
void VdDbStreet3D::dropEndVertex()
{
    VdRsStreetVertex* extra = m_vertices.last();
    m_vertices.removeLast();
    m_bEndContinued = false;
    if (!m_vertices.isEmpty())
    {
        VdRsStreetVertex* last = m_vertices.last();
        const int added = last->getSectionIndex();
        last->setSectionIndex(extra->getSectionIndex());
        bool used = added == extra->getSectionIndex();
        for (int i = 0; i < m_vertices.length() && !used; ++i)
            used = m_vertices[i]->getSectionIndex() == added;
        if (!used && added >= 0 && added == m_section.numSections() - 1)
            m_section.removeSectionAt(added);
    }
    delete extra;
}

void VdDbStreet3D::dropStartVertex()
{
    VdRsStreetVertex* extra = m_vertices[0];
    m_vertices.removeAt(0);
    m_bStartContinued = false;
    const int added = extra->getSectionIndex();
    bool used = false;
    for (int i = 0; i < m_vertices.length() && !used; ++i)
        used = m_vertices[i]->getSectionIndex() == added;
    if (!used && added >= 0 && added == m_section.numSections() - 1)
        m_section.removeSectionAt(added);
    delete extra;
}

// The partner's vertex next to its shared end, owned by this street, and the index in this
// street's library of the partner's section of it (appended or reused by name).
VdRsStreetVertex* VdDbStreet3D::partnerVertex(const VdDbStreet3D* partner, bool partnerStart, int& sectionIndex)
{
    const int c = partner->m_bStartContinued ? 1 : 0;
    const int at = partnerStart ? c + 1 : partner->numVerts() - 2;
    if (at < 0 || at >= partner->m_vertices.length())
        return nullptr;
    const VdRsStreetVertex* source = partner->m_vertices[at];
    const VdRsStreetSection::COneSection* section = partner->m_section.findSection(source->getSectionIndex());
    if (section == nullptr)
        return nullptr;
    sectionIndex = m_section.appendSection(*section);
    VdRsStreetVertex* copy = source->clone();
    copy->setOwnerDbObject(this);
    return copy;
}

// The offset-line check: the right point on the line of offsetIndex on a side while the left
// point is not.
bool VdDbStreet3D::offsetLineRejects(const VdDbStreet3D* host, const AcGePoint3d& left, const AcGePoint3d& right,
                                     int offsetIndex) const
{
    using vdDbStreet3DJoin::plan;
    for (int s : {1, -1})
        if (onLine(host->distanceToOffset(plan(right), s, offsetIndex)) &&
            !onLine(host->distanceToOffset(plan(left), s, offsetIndex)))
            return true;
    return false;
}

int VdDbStreet3D::findIntersectionEnd(const AcDbObjectId& id, int index)
{
    using namespace vdDbStreet3DJoin;
    assertWriteEnabled();
    if (m_vertices.length() < 2 || index < 1)
        return 0;
    m_ownId = id;
    const bool carried = m_endJoin == VdDbStreet::kNotJoined && index >= 2;
    m_endJoin = VdDbStreet::kNotJoined;
    if (index == 1 && m_bEndContinued)
    {
        dropEndVertex();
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
    if (m_vertices.length() < 2)
        return 0;
    growJunctionLists(index + 1);
    AcGePoint3d freeLeft, freeRight;
    if (!freeLineEnds(index, freeLeft, freeRight))
        return 0;
    m_leftEndPoints[index].set(freeLeft.x, freeLeft.y, m_leftEndPoints[index].z);
    m_rightEndPoints[index].set(freeRight.x, freeRight.y, m_rightEndPoints[index].z);

    const AcArray<AcDbObjectId> candidates = candidatesOf(database());
    for (int e = 0; e < candidates.length(); ++e)
    {
        const AcDbObjectId entry = candidates[e];
        if (entry.database() != database())
            continue;
        const AcGePoint2d p = plan(m_vertices[numVerts() - 1]->getVertex());
        if (entry == id)
        {
            int seg = 0;
            if (!onLine(distanceTo(p, seg)) || seg >= m_vertices.length() - 1)
                continue;
            if (!carried)
                m_endJoin = VdDbStreet::kJoinedToItself;
            if ((m_bEndContinued || index >= 2) && m_endId != id)
            {
                m_endJoin = VdDbStreet::kNotJoined;
                continue;
            }
            m_endId = id;
            AcGePoint3d startPoint, endPoint;
            getStartPoint(startPoint);
            getEndPoint(endPoint);
            if (!m_bEndContinued && coincide(startPoint, endPoint))
            {
                m_bEndContinued = true;
                m_startContinuationId = id;
                VdRsStreetVertex* copy = m_vertices[1]->clone();
                copy->setOwnerDbObject(this);
                if (m_startJoin != VdDbStreet::kNotJoined || appendVertex(copy) != 1)
                {
                    delete copy;
                    m_endJoin = VdDbStreet::kNotJoined;
                    m_bEndContinued = false;
                    m_endContinuationId = AcDbSoftPointerId();
                    m_startContinuationId = AcDbSoftPointerId();
                    continue;
                }
                m_endJoin = carried ? VdDbStreet::kNotJoined : VdDbStreet::kJoinedToItself;
                m_startContinuationPoint = flat(endPoint);
            }
            int iL = 0, iR = 0, s = 0;
            AcGePoint3d left, right;
            if (!traceEnd(index, iL, iR, s, left, right))
            {
                m_endJoin = VdDbStreet::kNotJoined;
                continue;
            }
            m_leftEndPoints[index] = left;
            m_rightEndPoints[index] = right;
            m_leftEndVertices[index] = iL;
            m_rightEndVertices[index] = iR;
            m_nEndDirection = s;
            if (!isClosed() && offsetLineRejects(this, left, right, index))
            {
                m_endJoin = VdDbStreet::kNotJoined;
                return 1;
            }
            if (!m_adjoiningStreets.contains(id))
                m_adjoiningStreets.append(id);
            m_ownId = id;
            return 1;
        }

        // An entry that is no 3-D street is skipped, as the plan street skips it.
        OpenedStreet host;
        if (!host.open(entry))
            continue;
        int seg = 0;
        const bool hit = (host->m_vertices.length() >= 2 && onLine(host->distanceTo(p, seg))) ||
                         (m_bEndContinued && index >= 2 && m_endId == entry);
        if (!hit)
            continue;
        if (!carried)
            m_endJoin = VdDbStreet::kJoinedToStreet;
        if ((m_bEndContinued || index >= 2) && m_endId != entry)
        {
            m_endJoin = VdDbStreet::kNotJoined;
            continue;
        }
        m_endId = entry;

        AcGePoint3d ownEnd, hostStart, hostEnd;
        getEndPoint(ownEnd);
        host->getStartPoint(hostStart);
        host->getEndPoint(hostEnd);
        if (!m_bEndContinued && index == 1 && (coincide(hostStart, ownEnd) || coincide(hostEnd, ownEnd)))
        {
            m_bEndContinued = true;
            const bool partnerStart = coincide(hostStart, ownEnd);
            VdDbStreet::JoinCondition& partnerJoin = partnerStart ? host->m_startJoin : host->m_endJoin;
            const AcDbSoftPointerId partnerId = partnerStart ? host->m_startId : host->m_endId;
            bool free = partnerJoin == VdDbStreet::kNotJoined;
            if (partnerJoin == VdDbStreet::kJoinedToStreet && partnerId == id)
            {
                partnerJoin = VdDbStreet::kNotJoined;
                free = true;
            }
            if (partnerStart ? host->m_bStartContinued : host->m_bEndContinued)
            {
                m_endJoin = VdDbStreet::kNotJoined;
                m_bEndContinued = false;
                free = false;
                if (m_endContinuationId == entry)
                    continue;
            }
            else if (free)
                (partnerStart ? host->m_startContinuationId : host->m_endContinuationId) = id;
            int sectionIndex = -1;
            const int sectionsBefore = m_section.numSections();
            VdRsStreetVertex* copy = free ? partnerVertex(host.get(), partnerStart, sectionIndex) : nullptr;
            host.close();
            VdRsStreetVertex* last = m_vertices.last();
            const int ownSection = last->getSectionIndex();
            bool appended = false;
            if (copy != nullptr)
            {
                copy->setSectionIndex(ownSection);
                last->setSectionIndex(sectionIndex);
                appended = appendVertex(copy) == 1;
                if (!appended)
                {
                    last->setSectionIndex(ownSection);
                    if (m_section.numSections() > sectionsBefore)
                        m_section.removeSectionAt(m_section.numSections() - 1);
                }
            }
            if (!appended)
            {
                m_endJoin = VdDbStreet::kJoinedToStreet;
                delete copy;
                m_bEndContinued = false;
                if (free && host.open(entry))
                    (partnerStart ? host->m_startContinuationId : host->m_endContinuationId) = AcDbSoftPointerId();
                host.close();
                if (partnerStart)
                {
                    m_endJoin = VdDbStreet::kNotJoined;
                    continue;
                }
            }
            else
            {
                m_endJoin = carried ? VdDbStreet::kNotJoined : VdDbStreet::kJoinedToStreet;
                if (host.open(entry))
                    (partnerStart ? host->m_startContinuationPoint : host->m_endContinuationPoint) = flat(ownEnd);
                host.close();
            }
        }
        else
            host.close();

        int iL = 0, iR = 0, s = 0;
        AcGePoint3d left, right;
        if (!traceEnd(index, iL, iR, s, left, right) || (s == 1 && iL < iR) || (s == -1 && iR < iL))
        {
            m_endJoin = VdDbStreet::kNotJoined;
            if (m_bEndContinued)
                dropEndVertex();
            continue;
        }
        if (!host.open(entry))
            continue;
        const int more = host->getWidthNum() - getWidthNum();
        if (more > 0)
            AddWidth(more);
        growJunctionLists(index + 1);
        m_leftEndPoints[index] = left;
        m_rightEndPoints[index] = right;
        m_leftEndVertices[index] = iL;
        m_rightEndVertices[index] = iR;
        m_nEndDirection = s;
        if (!m_bEndContinued && offsetLineRejects(host.get(), left, right, index))
        {
            m_endJoin = VdDbStreet::kNotJoined;
            continue;
        }
        host->removeSoftPtrIdStreets(id);
        host->appendSoftPtrIdStreets(id);
        m_ownId = id;
        return 1;
    }
    return 1;
}

int VdDbStreet3D::findIntersectionStart(const AcDbObjectId& id, int index)
{
    using namespace vdDbStreet3DJoin;
    assertWriteEnabled();
    if (m_vertices.length() < 2 || index < 1)
        return 0;
    m_ownId = id;
    const bool carried = m_startJoin == VdDbStreet::kNotJoined && index >= 2;
    m_startJoin = VdDbStreet::kNotJoined;
    if (index == 1)
    {
        // Both borrowed vertices and the padding go; the partners forget this street.
        ClearAddedWidth();
        if (m_bStartContinued)
            dropStartVertex();
        if (m_bEndContinued)
            dropEndVertex();
        for (const AcDbObjectId& partnerId : {AcDbObjectId(m_startId), AcDbObjectId(m_endId)})
        {
            OpenedStreet partner;
            if (partnerId == id || !partner.open(partnerId))
                continue;
            if (partner->m_startContinuationId == id)
                partner->m_startContinuationId = AcDbSoftPointerId();
            if (partner->m_endContinuationId == id)
                partner->m_endContinuationId = AcDbSoftPointerId();
        }
    }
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
        m_leftStartPoints[index] = left;
        m_rightStartPoints[index] = right;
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
            if (coincide(startPoint, endPoint))
                continue;
            if (!carried)
                m_startJoin = VdDbStreet::kJoinedToItself;
            m_startId = id;
            int iL = 0, iR = 0, s = 0;
            AcGePoint3d left, right;
            if (!traceStart(index, 0, iL, iR, s, left, right))
            {
                m_startJoin = VdDbStreet::kNotJoined;
                continue;
            }
            m_leftStartPoints[index] = right;
            m_rightStartPoints[index] = left;
            m_leftStartVertices[index] = iL;
            m_rightStartVertices[index] = iR;
            m_nStartDirection = s;
            if (offsetLineRejects(this, left, right, 2))
                m_startJoin = VdDbStreet::kNotJoined;
            if (!m_adjoiningStreets.contains(id))
                m_adjoiningStreets.append(id);
            m_ownId = id;
            return 1;
        }

        OpenedStreet host;
        if (!host.open(entry) || host->m_vertices.isEmpty())
            continue;
        int seg = 0;
        const bool hit = (host->m_vertices.length() >= 2 && onLine(host->distanceTo(p, seg))) ||
                         (m_bStartContinued && index >= 2 && m_startId == entry);
        if (!hit)
            continue;
        if (!carried)
            m_startJoin = VdDbStreet::kJoinedToStreet;
        if ((m_bStartContinued || index >= 2) && m_startId != entry)
        {
            m_startJoin = VdDbStreet::kNotJoined;
            continue;
        }
        m_startId = entry;

        AcGePoint3d ownStart, hostStart, hostEnd;
        getStartPoint(ownStart);
        host->getStartPoint(hostStart);
        host->getEndPoint(hostEnd);
        if (!m_bStartContinued && index == 1 && (coincide(hostStart, ownStart) || coincide(hostEnd, ownStart)))
        {
            m_bStartContinued = true;
            const bool partnerStart = !coincide(hostEnd, ownStart);
            VdDbStreet::JoinCondition& partnerJoin = partnerStart ? host->m_startJoin : host->m_endJoin;
            const AcDbSoftPointerId partnerId = partnerStart ? host->m_startId : host->m_endId;
            bool free = partnerJoin == VdDbStreet::kNotJoined;
            if (partnerJoin == VdDbStreet::kJoinedToStreet && partnerId == id)
            {
                partnerJoin = VdDbStreet::kNotJoined;
                free = true;
            }
            if (partnerStart ? host->m_bStartContinued : host->m_bEndContinued)
            {
                m_startJoin = VdDbStreet::kNotJoined;
                m_bStartContinued = false;
                free = false;
                if (m_startContinuationId == entry)
                    continue;
            }
            else if (free)
                (partnerStart ? host->m_startContinuationId : host->m_endContinuationId) = id;
            int sectionIndex = -1;
            const int sectionsBefore = m_section.numSections();
            VdRsStreetVertex* copy = free ? partnerVertex(host.get(), partnerStart, sectionIndex) : nullptr;
            host.close();
            bool added = false;
            if (copy != nullptr)
            {
                copy->setSectionIndex(sectionIndex);
                added = addVertexStart(copy) == 1;
                if (!added && m_section.numSections() > sectionsBefore)
                    m_section.removeSectionAt(m_section.numSections() - 1);
            }
            if (!added)
            {
                m_startJoin = VdDbStreet::kJoinedToStreet;
                delete copy;
                m_bStartContinued = false;
                if (free && host.open(entry))
                    (partnerStart ? host->m_startContinuationId : host->m_endContinuationId) = AcDbSoftPointerId();
                host.close();
                if (partnerStart)
                {
                    m_startJoin = VdDbStreet::kNotJoined;
                    continue;
                }
            }
            else
            {
                m_startJoin = carried ? VdDbStreet::kNotJoined : VdDbStreet::kJoinedToStreet;
                if (host.open(entry))
                    (partnerStart ? host->m_startContinuationPoint : host->m_endContinuationPoint) = flat(ownStart);
                host.close();
            }
        }
        else
            host.close();

        int iL = 0, iR = 0, s = 0;
        AcGePoint3d left, right;
        bool traced = traceStart(index, 0, iL, iR, s, left, right);
        if (traced && m_bStartContinued)
        {
            if (!carried)
                m_startJoin = VdDbStreet::kJoinedToStreet;
            traced = traceStart(index, 1, iL, iR, s, left, right);
        }
        if (!traced || (s == 1 && iR < iL) || (s == -1 && iL < iR))
        {
            m_startJoin = VdDbStreet::kNotJoined;
            if (m_bStartContinued)
                dropStartVertex();
            m_startId = AcDbSoftPointerId();
            continue;
        }
        if (!host.open(entry))
            continue;
        const int more = host->getWidthNum() - getWidthNum();
        if (more > 0)
            AddWidth(more);
        growJunctionLists(index + 1);
        m_leftStartPoints[index] = right;
        m_rightStartPoints[index] = left;
        m_leftStartVertices[index] = iL;
        m_rightStartVertices[index] = iR;
        m_nStartDirection = s;
        if (!m_bStartContinued && offsetLineRejects(host.get(), left, right, 1))
        {
            m_startJoin = VdDbStreet::kNotJoined;
            continue;
        }
        if (!host->m_adjoiningStreets.contains(id))
            host->appendSoftPtrIdStreets(id);
        m_ownId = id;
        return 1;
    }
    return 1;
}
