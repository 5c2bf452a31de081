// What a computed design section hands out by codes: its coded points split at the axis, the
// ends of its coded links, the envelope chain of its coded links (VdDbRedSectionChain.cpp),
// and those points placed in a cross section, in the first section view of the sample line
// and in the world.
//
// Codes select elements as the applied assembly does (any of the codes, ignoring case). A link
// without both ends (one whose point did not resolve on reading) has no position and takes no
// part. The chain is made of copies without owner object that the caller deletes.

#include "VdDbRedSection.h"

#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"

#include "VdDbEntities.h"

#include "VdDbAssembly.h"

#include "VdDbCrossSection.h"
#include "VdDbSampleLine.h"
#include "VdDbSectionView.h"

#include "db/AcDbCircle.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeVector3d.h"

namespace vdDbRedSectionExtract
{
bool hasEnds(const VdRsCorridorLink* link)
{
    return link->startPoint() != nullptr && link->endPoint() != nullptr;
}

// The links with the codes that have both ends.
AcArray<VdRsCorridorLink*> codedLinks(const VdRsAppliedAssembly& applied, const AcArray<CString>& codes)
{
    AcArray<VdRsCorridorLink*> links;
    applied.getLinksWithCodes(codes, links);
    for (int i = links.length() - 1; i >= 0; --i)
        if (!hasEnds(links[i]))
            links.removeAt(i);
    return links;
}

// Puts the point into the list ordered by offset, before the first entry of an offset not
// below its own; dropped when that entry has its offset (and, with sameElevation, its
// elevation too).
void insertByOffset(AcArray<AcGePoint2d>& list, const AcGePoint2d& point, bool sameElevation)
{
    for (int i = 0; i < list.length(); ++i)
    {
        if (list[i].x < point.x)
            continue;
        if (list[i].x == point.x && (!sameElevation || list[i].y == point.y))
            return;
        list.insertAt(i, point);
        return;
    }
    list.append(point);
}

// Inserts the point before the first entry for which the test holds, unless that entry lies at
// its offset and elevation; appended when none does.
template <class Before>
void insertBefore(AcArray<VdRsCorridorPoint*>& list, VdRsCorridorPoint* point, Before before)
{
    for (int i = 0; i < list.length(); ++i)
    {
        if (!before(*list[i]))
            continue;
        if (list[i]->offset() == point->offset() && list[i]->elevation() == point->elevation())
            return;
        list.insertAt(i, point);
        return;
    }
    list.append(point);
}

// Appends the point unless the list holds one less than 1e-7 away in (offset, elevation).
void appendOnce(AcArray<VdRsCorridorPoint*>& list, VdRsCorridorPoint* point)
{
    for (const VdRsCorridorPoint* held : list)
        if (held->asPoint2d().distanceTo(point->asPoint2d()) < 1e-7)
            return;
    list.append(point);
}

template <class T> void deleteAll(AcArray<T*>& items)
{
    for (T* item : items)
        delete item;
    items.removeAll();
}

// A view position: (P.x + offset h, P.y + (origin z - datum) v + elevation v).
AcGePoint2d inView(const AcGePoint2d& point, const AcGePoint2d& position, double horizontal, double vertical,
                   double datum, double originZ)
{
    return AcGePoint2d(position.x + point.x * horizontal,
                       position.y + (originZ - datum) * vertical + point.y * vertical);
}
} // namespace vdDbRedSectionExtract

using namespace vdDbRedSectionExtract;

void VdDbRedSection::getSortedPointsByPointCode(const CString& code, AcArray<VdRsCorridorPoint*>& left,
                                                AcArray<VdRsCorridorPoint*>& right) const
{
    AcArray<CString> codes;
    codes.append(code);
    getSortedPointsByPointCodes(codes, left, right);
}

void VdDbRedSection::getSortedPointsByPointCodes(const AcArray<CString>& codes, AcArray<VdRsCorridorPoint*>& left,
                                                 AcArray<VdRsCorridorPoint*>& right) const
{
    assertReadEnabled();
    AcArray<VdRsCorridorPoint*> coded;
    m_appliedAssembly.getPointsWithCodes(codes, coded);
    for (VdRsCorridorPoint* point : coded)
    {
        const double offset = point->offset();
        if (offset < 0.0)
            insertBefore(left, point, [offset](const VdRsCorridorPoint& held) { return held.offset() >= offset; });
        else
            insertBefore(right, point, [offset](const VdRsCorridorPoint& held) { return held.offset() <= offset; });
    }
}

void VdDbRedSection::getSortedPointsByLinkCode(const CString& code, AcArray<VdRsCorridorPoint*>& left,
                                               AcArray<VdRsCorridorPoint*>& right) const
{
    assertReadEnabled();
    AcArray<CString> codes;
    codes.append(code);
    for (VdRsCorridorLink* link : codedLinks(m_appliedAssembly, codes))
        for (VdRsCorridorPoint* point : {link->startPoint(), link->endPoint()})
            appendOnce(point->offset() < 0.0 ? left : right, point);
}

void VdDbRedSection::getSortedPointsByLinkCode2(const AcArray<CString>& linkCodes, AcArray<VdRsCorridorLink*>& links,
                                                AcArray<VdRsCorridorPoint*>& points, int side) const
{
    assertReadEnabled();
    const AcArray<VdRsCorridorLink*> originals = codedLinks(m_appliedAssembly, linkCodes);
    const int first = links.length();
    for (const VdRsCorridorLink* original : originals)
    {
        auto* copy = new VdRsCorridorLink(*original);
        copy->setOwnerDbObject(nullptr);
        links.append(copy);
    }
    // Each section point is copied once, at the first link copy that still ends at it; every
    // later copy ending there takes the same copy, so that shared ends stay shared.
    const auto redirect = [&](int from, VdRsCorridorPoint* own) {
        auto* copy = new VdRsCorridorPoint(*own);
        copy->setOwnerDbObject(nullptr);
        points.append(copy);
        for (int j = from; j < links.length(); ++j)
        {
            if (links[j]->startPoint() == own)
                links[j]->setStartPoint(copy);
            if (links[j]->endPoint() == own)
                links[j]->setEndPoint(copy);
        }
    };
    for (int i = 0; i < originals.length(); ++i)
    {
        VdRsCorridorLink* copy = links[first + i];
        if (copy->startPoint() == originals[i]->startPoint())
            redirect(first + i, originals[i]->startPoint());
        if (copy->endPoint() == originals[i]->endPoint())
            redirect(first + i, originals[i]->endPoint());
    }

    changeLinkPointsByMinOffset(links, side);
    splitLinksAtCrossings(links, points);
    sortLinksByMinOffset(links, side);
    truncLinksByElevation(links, points, side);
    sortLinksByElevation(links, side);
    removeVerticalPoints(links, side);
    for (VdRsCorridorLink* link : links)
        if (link->endPoint()->offset() < link->startPoint()->offset())
        {
            VdRsCorridorPoint* start = link->startPoint();
            link->setStartPoint(link->endPoint());
            link->setEndPoint(start);
        }
}

void VdDbRedSection::getSortedPointsByPointAndLinkCodes(const AcArray<CString>& pointCodes,
                                                        const AcArray<CString>& linkCodes,
                                                        AcArray<VdRsCorridorPoint*>& points,
                                                        AcArray<VdRsCorridorLink*>& links,
                                                        AcArray<VdRsCorridorPoint*>& linkPoints, int side,
                                                        int directionType) const
{
    assertReadEnabled();
    getSortedPointsByLinkCode2(linkCodes, links, linkPoints, side);

    // The coded points that no chain link spans join the chain's points.
    AcArray<VdRsCorridorPoint*> coded;
    m_appliedAssembly.getPointsWithCodes(pointCodes, coded);
    for (const VdRsCorridorPoint* point : coded)
    {
        const double offset = point->offset();
        const VdRsCorridorLink* spanning = nullptr;
        for (const VdRsCorridorLink* link : links)
            if (link->endPoint()->offset() >= offset)
            {
                spanning = link;
                break;
            }
        if (spanning != nullptr && spanning->startPoint()->offset() <= offset)
            continue;
        auto* copy = new VdRsCorridorPoint(*point);
        copy->setOwnerDbObject(nullptr);
        int at = 0;
        while (at < points.length() && points[at]->offset() < offset)
            ++at;
        points.insertAt(at, copy);
        linkPoints.append(copy);
    }

    // One side of the axis: the points leave the list only, they stay among linkPoints.
    if (directionType == 1)
    {
        while (!links.isEmpty() && links.last()->startPoint()->offset() > 0.0)
        {
            delete links.last();
            links.removeLast();
        }
        while (!points.isEmpty() && points.last()->offset() > 0.0)
            points.removeLast();
    }
    else if (directionType == 2)
    {
        while (!links.isEmpty() && links.first()->endPoint()->offset() < 0.0)
        {
            delete links.first();
            links.removeFirst();
        }
        while (!points.isEmpty() && points.first()->offset() < 0.0)
            points.removeFirst();
    }
}

AcArray<AcGePoint2d> VdDbRedSection::linkCodePoints(const AcArray<CString>& codes, int mode, double zShift) const
{
    AcArray<AcGePoint2d> collected;
    if (mode == 0)
    {
        for (const VdRsCorridorLink* link : codedLinks(m_appliedAssembly, codes))
            for (const VdRsCorridorPoint* point : {link->startPoint(), link->endPoint()})
                insertByOffset(collected, AcGePoint2d(point->offset(), point->elevation() + zShift), false);
        return collected;
    }
    AcArray<VdRsCorridorLink*> links;
    AcArray<VdRsCorridorPoint*> points;
    getSortedPointsByLinkCode2(codes, links, points, mode == 2 ? 0 : 1);
    for (const VdRsCorridorLink* link : links)
        for (const VdRsCorridorPoint* point : {link->startPoint(), link->endPoint()})
        {
            const AcGePoint2d at(point->offset(), point->elevation() + zShift);
            if (collected.isEmpty() || !collected.last().isEqualTo(at))
                collected.append(at);
        }
    deleteAll(links);
    deleteAll(points);
    return collected;
}

void VdDbRedSection::getPoints3DByLinkCodes(const AcArray<CString>& codes, AcArray<AcGePoint3d>& points) const
{
    assertReadEnabled();
    const AcArray<AcGePoint2d> collected = linkCodePoints(codes, 0, 0.0);
    AcGeMatrix3d toWorld;
    if (getTransformMatrix(toWorld) == 0)
        return;
    points.removeAll();
    for (const AcGePoint2d& point : collected)
        points.append(AcGePoint3d(point.x, point.y, 0.0).transformBy(toWorld));
}

int VdDbRedSection::transformToSurfaceByLinkCodes(VdDbCrossSection* crossSection, const AcArray<CString>& codes,
                                                  int mode, int clear)
{
    assertReadEnabled();
    if (crossSection == nullptr)
        return 0;
    const AcArray<AcGePoint2d> collected = linkCodePoints(codes, mode, m_origin.z);
    if (clear != 0)
        crossSection->pointRemoveAll();
    for (const AcGePoint2d& point : collected)
        crossSection->pointAppend(point.x, point.y);
    return 1;
}

int VdDbRedSection::firstViewPlacement(AcGePoint2d& position, double& horizontal, double& vertical,
                                       double& datum) const
{
    AcDbObjectIdArray views;
    {
        AcDbObjectPointer<VdDbSampleLine> line(m_sampleLineId, AcDb::kForRead);
        if (line.openStatus() != Acad::eOk)
            return 0;
        line->viewGetObjectIdArray(views);
    }
    if (views.isEmpty())
        return 0;
    AcDbObjectPointer<VdDbAssembly> assembly(m_assemblyId, AcDb::kForRead);
    if (assembly.openStatus() != Acad::eOk)
        return -1;
    AcDbObjectPointer<VdDbSectionView> view(views.first(), AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return -1;
    const AcGePoint3d at = view->position();
    position.set(at.x, at.y);
    horizontal = view->scaleHorizontal();
    vertical = view->scaleVertical();
    datum = view->datumElevation();
    return 1;
}

int VdDbRedSection::drawTransformationToSurfaceByLinkCodes(const AcArray<CString>& codes, AcDbPolyline* polyline,
                                                           int mode)
{
    assertReadEnabled();
    if (polyline == nullptr)
        return 0;
    const AcArray<AcGePoint2d> collected = linkCodePoints(codes, mode, 0.0);
    AcGePoint2d position;
    double horizontal = 0.0, vertical = 0.0, datum = 0.0;
    const int placed = firstViewPlacement(position, horizontal, vertical, datum);
    if (placed == 0)
        return 0;
    if (placed < 0)
        return 1;
    polyline->reset(Adesk::kFalse, 0);
    for (const AcGePoint2d& point : collected)
        polyline->addVertexAt(polyline->numVerts(), inView(point, position, horizontal, vertical, datum, m_origin.z));
    return 1;
}

int VdDbRedSection::drawTransformationToSurfaceByPointCodes(const AcArray<CString>& codes, VdDbEntities* entities)
{
    assertReadEnabled();
    if (entities == nullptr)
        return 0;
    AcArray<VdRsCorridorPoint*> coded;
    m_appliedAssembly.getPointsWithCodes(codes, coded);
    AcArray<AcGePoint2d> ordered;
    for (const VdRsCorridorPoint* point : coded)
        insertByOffset(ordered, point->asPoint2d(), true);

    AcGePoint2d position;
    double horizontal = 0.0, vertical = 0.0, datum = 0.0;
    const int placed = firstViewPlacement(position, horizontal, vertical, datum);
    if (placed == 0)
        return 0;
    entities->clear();
    if (placed < 0)
        return 1;
    for (const AcGePoint2d& point : ordered)
    {
        const AcGePoint2d at = inView(point, position, horizontal, vertical, datum, m_origin.z);
        for (const double radius : {1.0, 0.5})
        {
            auto* circle = new AcDbCircle(AcGePoint3d(at.x, at.y, 0.0), AcGeVector3d::kZAxis, radius);
            if (entities->append(circle) != Acad::eOk)
                delete circle;
        }
    }
    return 1;
}
