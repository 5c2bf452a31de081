// What the 3-D street does its own way when its ends are joined (the search itself is
// VdDbStreetCommon's): a borrowed vertex brings the partner's cross section into this street's
// library, and taking the vertex back takes the section back. 3-D streets print no coupling
// messages.

#include "VdDbStreet3D.h"

#include "VdRsStreetSection.h"
#include "VdRsStreetVertex.h"

#include "db/AcDbObject.h"
#include "db/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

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

// The first line of the start gives up both borrowed vertices and the padding; the partners
// forget this street.
void VdDbStreet3D::releaseStart(const AcDbObjectId& id)
{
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

// A closed ring runs on into a copy of its second vertex record.
VdRsStreetVertex* VdDbStreet3D::ringVertex()
{
    VdRsStreetVertex* copy = m_vertices[1]->clone();
    copy->setOwnerDbObject(this);
    return copy;
}

// The partner's vertex next to its shared end, owned by this street, and the index in this
// street's library of the partner's section of it (appended or reused by name).
VdDbStreet3D::BorrowedVertex VdDbStreet3D::borrowVertex(const VdDbStreet3D* partner, bool partnerStart)
{
    BorrowedVertex borrowed;
    borrowed.sectionsBefore = m_section.numSections();
    const int c = partner->m_bStartContinued ? 1 : 0;
    const int at = partnerStart ? c + 1 : partner->numVerts() - 2;
    if (at < 0 || at >= partner->m_vertices.length())
        return borrowed;
    const VdRsStreetVertex* source = partner->m_vertices[at];
    const VdRsStreetSection::COneSection* section = partner->m_section.findSection(source->getSectionIndex());
    if (section == nullptr)
        return borrowed;
    borrowed.sectionIndex = m_section.appendSection(*section);
    borrowed.vertex = source->clone();
    borrowed.vertex->setOwnerDbObject(this);
    return borrowed;
}

// At the end the borrowed vertex takes the last vertex's section, and the last vertex the
// partner's, so that the corner turns onto the partner's cross section; at the start the
// borrowed vertex keeps the partner's. A refused vertex gives the sections back.
bool VdDbStreet3D::attachBorrowed(BorrowedVertex& borrowed, bool atEnd)
{
    if (borrowed.vertex == nullptr)
        return false;
    bool attached = false;
    if (atEnd)
    {
        VdRsStreetVertex* last = m_vertices.last();
        const int ownSection = last->getSectionIndex();
        borrowed.vertex->setSectionIndex(ownSection);
        last->setSectionIndex(borrowed.sectionIndex);
        attached = appendVertex(borrowed.vertex) == 1;
        if (!attached)
            last->setSectionIndex(ownSection);
    }
    else
    {
        borrowed.vertex->setSectionIndex(borrowed.sectionIndex);
        attached = addVertexStart(borrowed.vertex) == 1;
    }
    if (!attached && m_section.numSections() > borrowed.sectionsBefore)
        m_section.removeSectionAt(m_section.numSections() - 1);
    return attached;
}

// A continuation is recorded at the street's own end (start) point, in plan.
AcGePoint3d VdDbStreet3D::continuationPoint(const AcGePoint3d& own, bool) const
{
    return AcGePoint3d(own.x, own.y, 0.0);
}
