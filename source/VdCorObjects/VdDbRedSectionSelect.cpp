// Selecting a design section and asking it about what it drew: its extents in its first section
// view, snap points of its links (in every section view and in its plane), the subentity paths
// of a picked subassembly (one class subentity per graphics marker), highlighting, and the
// element nearest to a point picked in a section view.

#include "VdDbRedSection.h"

#include "VdDbAssembly.h"
#include "VdRsCorridorLink.h"
#include "VdRsCorridorPoint.h"

#include "VdDbSectionView.h"
#include "vdutView.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbFullSubentPath.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeMatrix3d.h"

#include <algorithm>
#include <map>

namespace vdDbRedSectionSelect
{
// Half a side added around the extents of the section in its view (drawing units).
constexpr double kExtentsMargin = 5.0;

// The path of one drawn element of the section.
AcDbFullSubentPath pathOf(const AcDbObjectId& sectionId, int marker)
{
    // The braces build a path holding just the section's own id, so no block insert is part of it.
    // A subentity id made from a class descriptor has the type kClassSubentType, and its index is
    // the marker; subGetGsMarkersAtSubentPath reads that index straight back.
    return {sectionId, AcDbSubentId(VdDbRedSection::desc(), marker)};
}
} // namespace vdDbRedSectionSelect

// Measures the section as it stands in its first section view, not in its own plane. With no
// links, no design elevation, no view, or an assembly or view that does not open, it returns eOk
// and leaves the extents as they came in, so a caller cannot tell an empty section by the status.
Acad::ErrorStatus VdDbRedSection::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    // The link ends by offset: one per offset, the first met.
    std::map<double, AcGePoint2d> ends;
    AcArray<VdRsCorridorLink*> links;
    m_appliedAssembly.getLinks(links);
    for (const VdRsCorridorLink* link : links)
        for (const VdRsCorridorPoint* end : {link->startPoint(), link->endPoint()})
            if (end != nullptr)
                ends.emplace(end->offset(), end->asPoint2d());
    AcDbObjectIdArray viewIds;
    if (ends.empty() || !hasDesignElevation() || !sectionViewIds(viewIds) || viewIds.isEmpty())
        return Acad::eOk;
    // The assembly is opened as a condition and nothing is read from it: a section whose assembly
    // cannot be opened reports no extents. subGetOsnapPoints applies the same test.
    AcDbObjectPointer<VdDbAssembly> assembly(m_assemblyId, AcDb::kForRead);
    if (assembly.openStatus() != Acad::eOk)
        return Acad::eOk;
    AcDbObjectPointer<VdDbSectionView> view(viewIds.first(), AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return Acad::eOk;
    const AcGePoint2d insertion = insertionPointIn(*view.object());
    const double h = view->scaleHorizontal();
    const double v = view->scaleVertical();
    // The corners start inverted, so the first point replaces both. The early return on empty ends
    // guarantees at least one point, otherwise these huge values would reach the extents.
    AcGePoint2d low(1e300, 1e300), high(-1e300, -1e300);
    for (const auto& [offset, end] : ends)
    {
        // With the insertion at (100, 50), h = 1 and v = 2, an end at offset 3 and elevation 2
        // lands at (103, 54).
        const AcGePoint2d at(insertion.x + offset * h, insertion.y + end.y * v);
        low.set(std::min(low.x, at.x), std::min(low.y, at.y));
        high.set(std::max(high.x, at.x), std::max(high.y, at.y));
    }
    using vdDbRedSectionSelect::kExtentsMargin;
    // Two opposite corners are enough for a box. From low (95, 48) and high (105, 54) the added
    // points are (90, 59) and (110, 43). addPoint widens what the caller already holds and does
    // not reset it.
    extents.addPoint(AcGePoint3d(low.x - kExtentsMargin, high.y + kExtentsMargin, 0.0));
    extents.addPoint(AcGePoint3d(high.x + kExtentsMargin, low.y - kExtentsMargin, 0.0));
    return Acad::eOk;
}

// Lends every complete link a temporary line and lets AcDbLine work out the snap points for the
// requested mode. The early return also covers the section's own plane: without a section view the
// links offer no snap there either.
Acad::ErrorStatus VdDbRedSection::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                    const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                    const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                    AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    AcDbObjectIdArray viewIds;
    if (!hasDesignElevation() || !sectionViewIds(viewIds) || viewIds.isEmpty())
        return Acad::eOk;
    AcDbObjectPointer<VdDbAssembly> assembly(m_assemblyId, AcDb::kForRead);
    if (assembly.openStatus() != Acad::eOk)
        return Acad::eOk;
    AcArray<VdRsCorridorLink*> links;
    m_appliedAssembly.getLinks(links);
    // The line lives in memory for this one call and is not added to the database. Its status is
    // dropped, so a line that yields nothing in this mode does not stop the links after it; what
    // is found gathers in the caller's arrays.
    const auto snap = [&](const AcGePoint3d& start, const AcGePoint3d& end) {
        const AcDbLine line(start, end);
        line.getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    };
    for (const AcDbObjectId& viewId : viewIds)
    {
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
        if (view.openStatus() != Acad::eOk)
            continue;
        const AcGePoint2d insertion = insertionPointIn(*view.object());
        const double h = view->scaleHorizontal();
        const double v = view->scaleVertical();
        const auto place = [&](const VdRsCorridorPoint& point) {
            return AcGePoint3d(insertion.x + point.offset() * h, insertion.y + point.elevation() * v,
                               point.station());
        };
        for (const VdRsCorridorLink* link : links)
            if (link->startPoint() != nullptr && link->endPoint() != nullptr)
                snap(place(*link->startPoint()), place(*link->endPoint()));
    }
    // A zero result means the section has no plane matrix to offer; the snaps found in the views
    // still stand. Here the links are used unscaled, since view scales belong to the section views
    // alone.
    AcGeMatrix3d toWorld;
    if (getTransformMatrix(toWorld) != 0)
        for (const VdRsCorridorLink* link : links)
            if (link->startPoint() != nullptr && link->endPoint() != nullptr)
                snap(toWorld * link->startPoint()->asPoint3d(), toWorld * link->endPoint()->asPoint3d());
    return Acad::eOk;
}

// Turns one picked marker into the paths of the whole subassembly that drew it. If markers 1 and 2
// belong to one subassembly and 3 to another, picking 2 returns the paths of 1 and 2. The array
// comes from new[] and passes to the caller, who must delete it.
Acad::ErrorStatus VdDbRedSection::subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                              const AcGePoint3d& /*pickPoint*/,
                                                              const AcGeMatrix3d& /*viewXform*/, int& numPaths,
                                                              AcDbFullSubentPath*& subentPaths, int /*numInserts*/,
                                                              AcDbObjectId* entAndInsertStack) const
{
    assertReadEnabled();
    // Cleared before any test, so each refusal below leaves the caller with no paths and a null
    // pointer rather than old values.
    numPaths = 0;
    subentPaths = nullptr;
    // Alone (not picked inside a block), the section must stand in model or paper space.
    if (entAndInsertStack == nullptr && !ownerId().isNull())
    {
        AcDbDatabase* db = database();
        if (db == nullptr)
            return Acad::eInvalidInput;
        AcDbBlockTable* table = nullptr;
        if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk || table == nullptr)
            return Acad::eInvalidInput;
        AcDbObjectId modelSpace, paperSpace;
        table->getAt(ACRX_T("*Model_Space"), modelSpace);
        table->getAt(ACRX_T("*Paper_Space"), paperSpace);
        // The table is closed before the owner is compared, because the refusal that follows
        // returns at once and would leave it open.
        table->close();
        if (ownerId() != modelSpace && ownerId() != paperSpace)
            return Acad::eInvalidInput;
    }
    if (type != AcDb::kClassSubentType)
        return Acad::eWrongSubentityType;
    // The map is keyed by int, hence the narrowing of the marker. A marker the map does not hold
    // is refused, and the picked entry supplies the subassembly id that the loop below matches.
    const auto picked = m_markers.find(static_cast<int>(gsMark));
    if (picked == m_markers.end())
        return Acad::eInvalidInput;
    AcArray<int> markers;
    for (const auto& [marker, data] : m_markers)
        if (data.subassemblyId == picked->second.subassemblyId)
            markers.append(marker);
    // The picked marker matches its own subassembly, so the list has at least one entry and the
    // allocation is not empty.
    subentPaths = new AcDbFullSubentPath[markers.length()];
    for (int i = 0; i < markers.length(); ++i)
        subentPaths[i] = vdDbRedSectionSelect::pathOf(objectId(), markers[i]);
    numPaths = markers.length();
    return Acad::eOk;
}

// The way back from pathOf: the index of a class subentity is the marker. It is appended to
// whatever the caller's array holds and is not looked up in m_markers.
Acad::ErrorStatus VdDbRedSection::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                              AcDbGsMarkerArray& gsMarkers) const
{
    assertReadEnabled();
    if (subPath.subentId().type() != AcDb::kClassSubentType)
        return Acad::eWrongSubentityType;
    gsMarkers.append(subPath.subentId().index());
    return Acad::eOk;
}

void VdDbRedSection::highlightSubassembly(const AcDbObjectId& subassemblyId) const
{
    assertReadEnabled();
    for (const auto& [marker, data] : m_markers)
        if (data.subassemblyId == subassemblyId)
            highlight(vdDbRedSectionSelect::pathOf(objectId(), marker), false);
}

// Asks each section view that opens for its nearest element and keeps the nearest of those
// answers. The output arguments are written when a view gives a closer answer, so outside plan
// view, or when nothing is found, they keep what the caller put in them.
void VdDbRedSection::getInformationOfClosestElementTo(AcGiViewportDraw* /*viewportDraw*/, const AcGePoint3d& point,
                                                      VdCr::SubassemblyElementType& type, CString& codes,
                                                      CString& subassemblyName, CString& libraryItemName,
                                                      CString& kindName)
{
    assertReadEnabled();
    AcDbObjectIdArray viewIds;
    if (!sectionViewIds(viewIds) || vdutIsPlanView(nullptr) == 0)
        return;
    double best = 1e20;
    for (const AcDbObjectId& viewId : viewIds)
    {
        AcDbObjectPointer<VdDbSectionView> view(viewId, AcDb::kForRead);
        if (view.openStatus() != Acad::eOk)
            continue;
        const double h = view->scaleHorizontal();
        const double v = view->scaleVertical();
        // These are the scales the base grip later divides its drag by. After the loop they are
        // those of the last view that opened, not of the view that gave the answer.
        m_viewScales = AcGePoint2d(h, v);
        // The scaled copy answers; the stored result stays as it is.
        VdRsAppliedAssembly scaled;
        makeScaledCopy(scaled, h, v);
        const AcGePoint2d insertion = insertionPointIn(*view.object());
        VdCr::SubassemblyElementType foundType = VdCr::kElementPoint;
        CString foundCodes, foundName, foundItem, foundKind;
        double distance = 1e20;
        // The copy is already scaled, so the pick is shifted to the insertion point and not
        // divided: insertion (100, 50) and pick (103, 54) ask about (3, 4). Distances therefore
        // come out in drawing units and compare fairly between views of different scales.
        scaled.getInformationOfClosestElementTo(AcGePoint2d(point.x - insertion.x, point.y - insertion.y), foundType,
                                                foundCodes, distance, foundName, foundItem, foundKind);
        // The strict comparison keeps the earlier view on a tie and passes over a view whose
        // distance stayed at the starting 1e20.
        if (distance < best)
        {
            best = distance;
            type = foundType;
            codes = foundCodes;
            subassemblyName = foundName;
            libraryItemName = foundItem;
            kindName = foundKind;
        }
    }
}
