// What the plan street does its own way when its ends are joined (the search itself is
// VdDbStreetCommon's): the coupling messages, the borrowed vertex cut or padded to this street's
// offsets, and the adjoining list redrawn.

#include "VdDbStreet.h"

#include "vdcvStreetRegistry.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObject.h"
#include "db/AcDbPolyline.h"
#include "db/resbuf.h"
#include "ed/acedOutput.h"
#include "ed/acedRedraw.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"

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

// --- What the plan street does its own way in the join search ---

// The borrowed vertex goes and the end is no longer continued.
void VdDbStreet::dropEndVertex()
{
    delete m_vertices.last();
    m_vertices.removeLast();
    m_bEndContinued = false;
}

void VdDbStreet::dropStartVertex()
{
    delete m_vertices[0];
    m_vertices.removeAt(0);
    m_bStartContinued = false;
}

// The first line of the start gives up the vertex borrowed there.
void VdDbStreet::releaseStart(const AcDbObjectId&)
{
    if (m_bStartContinued)
        undoContinuation(false);
}

// A closed ring runs on into the vertex after its own start.
VdRsStreetVertex* VdDbStreet::ringVertex() const
{
    return partnerVertex(this, true);
}

VdDbStreet::BorrowedVertex VdDbStreet::borrowVertex(const VdDbStreet* partner, bool partnerStart) const
{
    BorrowedVertex borrowed;
    borrowed.vertex = partnerVertex(partner, partnerStart);
    return borrowed;
}

bool VdDbStreet::attachBorrowed(BorrowedVertex& borrowed, bool atEnd)
{
    if (borrowed.vertex == nullptr)
        return false;
    return (atEnd ? appendVertex(borrowed.vertex) : addVertexStart(borrowed.vertex)) == 1;
}

// A continuation is recorded at the end (start) of the axis polyline, which now runs on into
// the borrowed vertex; at own when the axis cannot be built.
AcGePoint3d VdDbStreet::continuationPoint(const AcGePoint3d& own, bool atEnd) const
{
    AcGePoint3d point = own;
    AcDbPolyline* axis = nullptr;
    if (CreateAxesPoly(axis) == 1)
    {
        if (atEnd)
            axis->getEndPoint(point);
        else
            axis->getStartPoint(point);
    }
    delete axis;
    return point;
}
