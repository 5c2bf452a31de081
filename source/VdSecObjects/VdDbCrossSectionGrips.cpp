// Selection, grips, snaps and intersections of a cross section, per section view: the GS
// marker of the last draw names the view (class sub-entity type 5, index the marker); a grip
// stands at each defined point inside each view's window and moves the point in section
// coordinates through that view's mapping.

#include "VdDbCrossSection.h"

#include "VdDbSampleLine.h"
#include "VdDbSectionView.h"
#include "VdGeIntersection.h"
#include "VdRsCrossSectionPoint.h"
#include "vdobGripGlyphs.h"
#include "vdscGripCreate.h"
#include "vdstStoreFunctions.h"
#include "vdutProject.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbGripData.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeVector2d.h"

#include <memory>

namespace vdDbCrossSectionGrips
{
// The same sentinel value subWorldDraw tests for. The two constants must stay equal, or a point
// left out of the drawing would still get grips, snaps and intersections here.
constexpr double kUndefined = -1e20;

// The point that stands for "no point": it gets no grip.
bool isUndefinedPoint(const AcGePoint2d& point)
{
    // Both coordinates must match the sentinel. Near 1e20 neighbouring doubles lie thousands of
    // units apart, so with the default tolerance this amounts to exact equality.
    return point.isEqualTo(AcGePoint2d(kUndefined, kUndefined), AcGeContext::gTol);
}

// Stricter than the test above: one sentinel coordinate is enough to rule a point out. A point
// (-1e20, 5) is not an "undefined point" there, yet it is not defined here either.
bool isDefined(const AcGePoint2d& point)
{
    return point.x != kUndefined && point.y != kUndefined;
}

// The sample line open for read, or null with the open's status: a line that cannot be opened
// gives a status to the caller, never the host's abort.
VdDbSampleLine* openLine(const AcDbObjectId& id, Acad::ErrorStatus& status)
{
    VdDbSampleLine* sampleLine = nullptr;
    status = acdbOpenObject(sampleLine, id, AcDb::kForRead);
    // A non-null line is open for read, and the caller has to close it on every path out.
    return status == Acad::eOk ? sampleLine : nullptr;
}

// The view of the index opened for read through the line; null when either fails (status set
// to the line's open status, or eInvalidIndex for a view that does not open).
VdDbSectionView* openView(const AcDbObjectId& lineId, int viewIndex, Acad::ErrorStatus& status)
{
    VdDbSampleLine* line = openLine(lineId, status);
    if (line == nullptr)
        return nullptr;
    // The index is checked before the line is asked for the view, so a view index recorded by an
    // earlier draw or grip request that no longer fits the line gives null instead of reaching
    // past its views.
    VdDbSectionView* view = viewIndex >= 0 && viewIndex < line->viewCount() ? line->view(viewIndex, AcDb::kForRead)
                                                                            : nullptr;
    // The line is closed whether or not the view opened. The view stays open on its own, and
    // closing it is the caller's job.
    line->close();
    // At this point status still holds eOk from opening the line, so it has to be set here.
    // Callers use eInvalidIndex to tell a missing view from a line that failed to open.
    if (view == nullptr)
        status = Acad::eInvalidIndex;
    return view;
}

// A non-resident polyline through the defined points, in section coordinates.
std::unique_ptr<AcDbPolyline> sectionPolyline(const AcArray<VdRsCrossSectionPoint*>& points)
{
    auto polyline = std::make_unique<AcDbPolyline>();
    // Counts vertices apart from the point index, because addVertexAt accepts no index beyond the
    // current vertex count. If the second of three points is undefined, the third point becomes
    // vertex 1, so vertex numbers cannot be used as indices into m_points.
    unsigned int vertex = 0;
    for (int i = 0; i < points.length(); ++i)
    {
        const AcGePoint2d position = points[i]->position();
        if (isDefined(position))
            polyline->addVertexAt(vertex++, position);
    }
    return polyline;
}
} // namespace vdDbCrossSectionGrips

// ---------------------------------------------------------------------------------------------
// Sub-entity paths
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbCrossSection::subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                                const AcGePoint3d& /*pickPoint*/,
                                                                const AcGeMatrix3d& /*viewXform*/, int& numPaths,
                                                                AcDbFullSubentPath*& subentPaths, int numInserts,
                                                                AcDbObjectId* entAndInsertStack) const
{
    // The outputs are reset first, so each early return leaves the caller with zero paths and a
    // null array.
    assertReadEnabled();
    numPaths = 0;
    subentPaths = nullptr;
    // The owner check applies only when the section is picked directly, with no insert stack, and
    // already has an owner. The owner must then be the model space or paper space record looked up
    // below. A section without an owner skips the check.
    if (numInserts == 0 && entAndInsertStack == nullptr && !ownerId().isNull())
    {
        AcDbDatabase* db = database();
        if (db == nullptr)
        {
            vdstAbortOnStatus(L"VdDbCrossSection", __LINE__, Acad::eNoDatabase);
            return Acad::eNoDatabase;
        }
        AcDbObjectPointer<AcDbBlockTable> table(db->blockTableId(), AcDb::kForRead);
        AcDbObjectId model;
        AcDbObjectId paper;
        Acad::ErrorStatus es = table.openStatus();
        // The lookups are chained through es: each runs only if the one before succeeded, so the
        // table is never used unless it opened, and the first failure is the status reported.
        if (es == Acad::eOk)
            es = table->getAt(ACRX_T("*Model_Space"), model);
        if (es == Acad::eOk)
            es = table->getAt(ACRX_T("*Paper_Space"), paper);
        if (es != Acad::eOk)
        {
            vdstAbortOnStatus(L"VdDbCrossSection", __LINE__, es);
            return es;
        }
        if (ownerId() != model && ownerId() != paper)
            return Acad::eInvalidInput;
    }
    if (type != AcDb::kClassSubentType)
        return Acad::eWrongSubentityType;
    // Markers are handed out from 1 by the draw, so zero and negative values name no view. The
    // upper end is not tested here; markerViewIndex does that when the path is used.
    if (gsMark <= 0)
        return Acad::eInvalidIndex;
    // Allocated with new[] and handed over to the caller, who must release it with delete[].
    subentPaths = new AcDbFullSubentPath[1];
    AcDbObjectIdArray ids;
    ids.append(objectId());
    // The marker itself is stored as the sub-entity index. The grip and marker queries read it
    // back unchanged, so the two directions have to keep the same numbering.
    subentPaths[0] = AcDbFullSubentPath(ids, AcDbSubentId(VdDbCrossSection::desc(), gsMark));
    numPaths = 1;
    return Acad::eOk;
}

// The inverse of the path query: the index in the path is the marker, so it is returned without
// looking anything up. The result is appended, and markers already in the array are kept.
Acad::ErrorStatus VdDbCrossSection::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                                AcDbGsMarkerArray& gsMarkers) const
{
    assertReadEnabled();
    if (subPath.subentId().type() != AcDb::kClassSubentType)
        return Acad::eWrongSubentityType;
    gsMarkers.append(subPath.subentId().index());
    return Acad::eOk;
}

// No point is removed: the call reports success and leaves the section as it was.
Acad::ErrorStatus VdDbCrossSection::subDeleteSubentPaths(const AcDbFullSubentPathArray& /*paths*/)
{
    return Acad::eOk;
}

// ---------------------------------------------------------------------------------------------
// Grips
// ---------------------------------------------------------------------------------------------

AcDbGripData* VdDbCrossSection::grip_create(const AcGePoint3d& point, GripAppData* data)
{
    return vdscCreateGrip<VdDbCrossSection>(point, data);
}

// Picks the glyph from the kind that appendViewGrips stored. A grip with no app data, or with a
// kind other than 0 or 1, returns true before any glyph is drawn.
bool VdDbCrossSection::grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                                      AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize)
{
    const auto* data = grip != nullptr ? static_cast<const GripAppData*>(grip->appData()) : nullptr;
    if (data == nullptr || (data->kind != 0 && data->kind != 1))
        return true;
    // A plain point a triangle, a point with a code a square.
    return vdobGripWorldDraw(data->kind == 0 ? 3 : 0, grip, worldDraw, entityId, type, imageGripPoint, gripSize,
                             AcGeVector2d::kXAxis);
}

// Counts the records held for whole-entity grips. It falls back to zero once subGripStatus has
// released them.
int VdDbCrossSection::gripDataCount() const
{
    return m_gripData.length();
}

// Counts the records held for sub-entity grips, a separate list that subSubentGripStatus empties,
// in part or in full.
int VdDbCrossSection::subentGripDataCount() const
{
    return m_subentGripData.length();
}

// Returns 1 when the section belongs to a project but that project is not the open one, or the
// section is erased from it. A section without a project is never hidden. Both grip queries call
// this before doing anything else.
int VdDbCrossSection::hiddenByProject() const
{
    if (hasProject() == 0)
        return 0;
    int open = 0;
    GUID current{};
    vdutGetProjectData(open, current);
    // The conditional operator binds more loosely than ||, so the whole chain is its condition.
    // The order matters too: the GUIDs are compared only when a project is open.
    return open == 0 || current != projectGUID() || isErasedFromProject() != 0 ? 1 : 0;
}

// Shared by both grip queries, which differ in the path stored and in the list that keeps the
// records. The view must be open and stays open. A point visible in three views gets three grips,
// told apart by viewIndex.
void VdDbCrossSection::appendViewGrips(const VdDbSectionView* view, int viewIndex, const AcDbFullSubentPath& path,
                                       AcDbGripDataPtrArray& grips, AcArray<GripAppData*>& list) const
{
    using namespace vdDbCrossSectionGrips;
    // The window is in section coordinates (offset, elevation), so it is compared with the stored
    // position and not with the mapped drawing point.
    const AcGeBoundBlock2d window = view->bound();
    for (int j = 0; j < m_points.length(); ++j)
    {
        const AcGePoint2d position = m_points[j]->position();
        if (isUndefinedPoint(position) || !isDefined(position) || !window.contains(position))
            continue;
        // The list owns this record and the grip only points to it. It must outlive the grip, so
        // it is deleted in the grip status methods and nowhere else.
        auto* data = new GripAppData;
        data->kind = m_points[j]->code().IsEmpty() ? 0 : 1;
        // The index is valid only for the present order of the points. moveGripPoints turns it
        // back into a point before it sorts.
        data->pointIndex = j;
        data->viewIndex = viewIndex;
        data->path = path;
        list.append(data);
        grips.append(grip_create(view->transToAcad(position, 0), data));
    }
}

// Makes grips for the whole section, going through every view of the sample line that opens. The
// records go to m_gripData with an empty path. A view that does not open is skipped and the others
// still get theirs.
Acad::ErrorStatus VdDbCrossSection::subGetGripPoints(AcDbGripDataPtrArray& grips, const double /*curViewUnitSize*/,
                                                     const int /*gripSize*/, const AcGeVector3d& /*curViewDir*/,
                                                     const int /*bitflags*/) const
{
    assertReadEnabled();
    if (hiddenByProject() != 0)
        return Acad::eNotImplementedYet;
    // A section that follows its source offers no grips.
    if (m_isDinamicMode != 0)
        return Acad::eOk;
    Acad::ErrorStatus status = Acad::eOk;
    VdDbSampleLine* line = vdDbCrossSectionGrips::openLine(m_sampleLineId, status);
    if (line == nullptr)
        return status;
    const AcDbFullSubentPath none;
    for (int i = 0; i < line->viewCount(); ++i)
    {
        VdDbSectionView* view = line->view(i, AcDb::kForRead);
        if (view == nullptr)
            continue;
        appendViewGrips(view, i, none, grips, m_gripData);
        view->close();
    }
    line->close();
    return Acad::eOk;
}

// Makes grips for one view only, the one named by the marker in the path. Their records carry that
// path, so subSubentGripStatus can later release just this group.
Acad::ErrorStatus VdDbCrossSection::subGetGripPointsAtSubentPath(const AcDbFullSubentPath& subPath,
                                                                 AcDbGripDataPtrArray& grips,
                                                                 const double /*curViewUnitSize*/,
                                                                 const int /*gripSize*/,
                                                                 const AcGeVector3d& /*curViewDir*/,
                                                                 const int /*bitflags*/) const
{
    assertReadEnabled();
    if (hiddenByProject() != 0)
        return Acad::eNotImplementedYet;
    // A section that follows its source offers no grips.
    if (m_isDinamicMode != 0)
        return Acad::eOk;
    // The marker counts drawn views, not the line's views. With three views and drawing switched
    // off for the second, the draw hands out markers 1 and 2, and marker 2 gives view index 2. A
    // marker not in the last draw gives -1.
    const int viewIndex = markerViewIndex(subPath.subentId().index());
    if (viewIndex < 0)
        return Acad::eNotImplementedYet;
    Acad::ErrorStatus status = Acad::eOk;
    VdDbSectionView* view = vdDbCrossSectionGrips::openView(m_sampleLineId, viewIndex, status);
    // A view that does not open just means no grips, reported as eOk; a failure to open the line
    // is passed on.
    if (view == nullptr)
        return status == Acad::eInvalidIndex ? Acad::eOk : status;
    appendViewGrips(view, viewIndex, subPath, grips, m_subentGripData);
    view->close();
    return Acad::eOk;
}

// Common end of both move methods, which pass only non-null records. It works in three passes:
// compute targets, store them and sort once, then record where the moved points ended up for the
// drag drawing.
Acad::ErrorStatus VdDbCrossSection::moveGripPoints(const AcArray<const GripAppData*>& grips,
                                                  const AcGeVector3d& offset)
{
    using namespace vdDbCrossSectionGrips;
    // Cleared before anything can fail, so an early return leaves no indices from the previous
    // move for the drag drawing to use.
    m_draggedPoints.setLogicalLength(0);
    Acad::ErrorStatus status = Acad::eOk;
    VdDbSampleLine* line = openLine(m_sampleLineId, status);
    if (line == nullptr)
        return status;
    // Every grip is resolved to its point (by its index at grip time) before anything moves,
    // so a re-sort cannot make a later grip address another point.
    AcArray<VdRsCrossSectionPoint*> moved;
    AcArray<AcGePoint2d> targets;
    for (int i = 0; i < grips.length(); ++i)
    {
        const GripAppData* data = grips[i];
        // The record dates from when the grips were made, so its index is checked against the
        // present points; a grip whose index no longer fits is ignored.
        if (data->pointIndex < 0 || data->pointIndex >= m_points.length())
            continue;
        VdRsCrossSectionPoint* point = m_points[data->pointIndex];
        moved.append(point);
        VdDbSectionView* view = data->viewIndex >= 0 && data->viewIndex < line->viewCount()
                                    ? line->view(data->viewIndex, AcDb::kForRead)
                                    : nullptr;
        if (view == nullptr)
        {
            // The present position serves as target, so moved and targets keep equal lengths and
            // the store loop can pair them by index.
            targets.append(point->position());
            continue;
        }
        // The offset is in drawing units, so it is added to the mapped point and the sum is mapped
        // back. This lets the view's own mapping turn the drag into offset and elevation.
        const AcGePoint2d target = view->transToOfEl(view->transToAcad(point->position(), 0) + offset);
        // A target outside the view's window is dropped entirely, not trimmed to the edge: the
        // point keeps its position while other grips in the same call still move.
        targets.append(view->bound().contains(target) ? target : point->position());
        view->close();
    }
    line->close();
    // Stored without re-sorting each time, then sorted once.
    for (int i = 0; i < moved.length(); ++i)
    {
        // The owner is taken off before the position is set and put back straight after. Keep the
        // three calls in this order, and do not leave the loop between them, or a point would stay
        // without its owner.
        moved[i]->setOwnerDbObject(nullptr);
        moved[i]->setPosition(targets[i]);
        moved[i]->setOwnerDbObject(this);
    }
    if (!moved.isEmpty())
        sortPoints();
    // Finds the moved points again by pointer, since sorting may have changed their indices. If A,
    // B, C stand at 0, 1, 2 and A is dragged past B, A is found at index 1, and that is the index
    // subWorldDraw needs while dragging.
    for (int i = 0; i < moved.length(); ++i)
    {
        for (int j = 0; j < m_points.length(); ++j)
        {
            if (m_points[j] == moved[i])
            {
                m_draggedPoints.append(j);
                break;
            }
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbCrossSection::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                        const AcGeVector3d& offset, const int /*bitflags*/)
{
    assertWriteEnabled();
    AcArray<const GripAppData*> grips;
    for (int i = 0; i < gripAppData.length(); ++i)
        if (gripAppData[i] != nullptr)
            grips.append(static_cast<const GripAppData*>(gripAppData[i]));
    return moveGripPoints(grips, offset);
}

// The paths are not needed, because each record already holds its point and view index. Duplicates
// are dropped before the shared move runs.
Acad::ErrorStatus VdDbCrossSection::subMoveGripPointsAtSubentPaths(const AcDbFullSubentPathArray& /*subPaths*/,
                                                                   const AcDbVoidPtrArray& appData,
                                                                   const AcGeVector3d& offset, const int /*bitflags*/)
{
    assertWriteEnabled();
    // A grip of the same point in the same view, asked through two paths, moves it once.
    AcArray<const GripAppData*> grips;
    for (int i = 0; i < appData.length(); ++i)
    {
        const auto* data = static_cast<const GripAppData*>(appData[i]);
        if (data == nullptr)
            continue;
        bool seen = false;
        // Compares the kind, point and view but not the path, since the path is what differs
        // between two requests for one grip. The same point gripped in two views counts as two
        // entries.
        for (int j = 0; j < grips.length() && !seen; ++j)
            seen = grips[j]->kind == data->kind && grips[j]->pointIndex == data->pointIndex &&
                   grips[j]->viewIndex == data->viewIndex;
        if (!seen)
            grips.append(data);
    }
    return moveGripPoints(grips, offset);
}

// Releases the whole-entity records, and only when the grips themselves are going away; other
// status changes leave them in place because the grips still point to them.
void VdDbCrossSection::subGripStatus(const AcDb::GripStat status)
{
    if (status != AcDb::kGripsToBeDeleted)
        return;
    for (int i = 0; i < m_gripData.length(); ++i)
        delete m_gripData[i];
    // The deleted pointers must leave the list as well, or the next call would delete them again.
    m_gripData.setLogicalLength(0);
}

void VdDbCrossSection::subSubentGripStatus(const AcDb::GripStat status, const AcDbFullSubentPath& subentity)
{
    if (status != AcDb::kGripsToBeDeleted)
        return;
    // A path without object ids stands for all sub-entity grips; otherwise only records stored
    // with an equal path are released.
    const bool all = subentity.objectIds().isEmpty();
    for (int i = m_subentGripData.length() - 1; i >= 0; --i)
    {
        if (!all && !(m_subentGripData[i]->path == subentity))
            continue;
        delete m_subentGripData[i];
        // Fills the gap with the last record and shortens the list. This relies on walking
        // backwards: the record moved in was already examined. With four records and index 1
        // deleted, record 3 moves to 1 and the loop goes on at 0.
        m_subentGripData[i] = m_subentGripData[m_subentGripData.length() - 1];
        m_subentGripData.setLogicalLength(m_subentGripData.length() - 1);
    }
}

// ---------------------------------------------------------------------------------------------
// Snaps and intersections
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbCrossSection::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                      AcDbIntArray& geomIds) const
{
    using namespace vdDbCrossSectionGrips;
    assertReadEnabled();
    // The selection marker picks the view whose mapping is used below; without a view from the
    // last draw there is nothing to snap to.
    const int viewIndex = markerViewIndex(gsSelectionMark);
    if (viewIndex < 0)
        return Acad::eNotImplementedYet;
    Acad::ErrorStatus status = Acad::eOk;
    VdDbSectionView* view = openView(m_sampleLineId, viewIndex, status);
    if (view == nullptr)
        return status == Acad::eInvalidIndex ? Acad::eNotImplementedYet : status;
    const std::unique_ptr<AcDbPolyline> polyline = sectionPolyline(m_points);
    // Snapping is worked out in section coordinates: the pick goes in through the view's mapping,
    // and the points found come back out through it.
    const AcGePoint2d pick = view->transToOfEl(pickPoint);
    AcGePoint3d nearest;
    double parameter = 0.0;
    // The order of the tests matters: fewer than two vertices make no segment to search, and
    // getParamAtPoint needs the nearest point found by the call before it. The view is closed
    // before leaving.
    if (polyline->numVerts() < 2 ||
        polyline->getClosestPointTo(AcGePoint3d(pick.x, pick.y, 0.0), nearest, false) != Acad::eOk ||
        polyline->getParamAtPoint(nearest, parameter) != Acad::eOk)
    {
        view->close();
        return Acad::eNotImplementedYet;
    }
    const AcGePoint2d last = view->transToOfEl(lastPoint);
    AcGePoint3dArray found;
    // A polyline parameter counts whole segments from 0, while its markers count from 1. A nearest
    // point at parameter 2.4 lies on the third segment, so the marker is 3.
    const Adesk::GsMarker segment = static_cast<Adesk::GsMarker>(parameter) + 1;
    if (polyline->getOsnapPoints(osnapMode, segment, AcGePoint3d(pick.x, pick.y, 0.0),
                                 AcGePoint3d(last.x, last.y, 0.0), viewXform, found, geomIds) == Acad::eOk)
    {
        for (int i = 0; i < found.length(); ++i)
            snapPoints.append(view->transToAcad(AcGePoint2d(found[i].x, found[i].y), 0));
    }
    view->close();
    return Acad::eOk;
}

// Handles two partners, another cross section or a section view, and answers eNotImplementedYet
// for other entities. Points are appended in drawing coordinates. Both public overloads end here,
// and a null plane means none was given.
Acad::ErrorStatus VdDbCrossSection::intersectInView(const AcDbEntity* entity, AcDb::Intersect /*intType*/,
                                                    const AcGePlane* plane, AcGePoint3dArray& points,
                                                    Adesk::GsMarker thisGsMarker,
                                                    Adesk::GsMarker otherGsMarker) const
{
    using namespace vdDbCrossSectionGrips;
    assertReadEnabled();
    if (entity == nullptr)
        return Acad::eNullEntityPointer;
    const int viewIndex = markerViewIndex(thisGsMarker);
    if (thisGsMarker <= 0 || viewIndex < 0)
        return Acad::eNotImplementedYet;
    if (const auto* other = VdDbCrossSection::cast(entity))
    {
        // The other section was not drawn under that marker, so there is nothing to meet: success
        // with no points.
        if (other->markerViewIndex(otherGsMarker) < 0)
            return Acad::eOk;
        Acad::ErrorStatus status = Acad::eOk;
        VdDbSectionView* view = openView(m_sampleLineId, viewIndex, status);
        if (view == nullptr)
            return status == Acad::eInvalidIndex ? Acad::eNotImplementedYet : status;
        const std::unique_ptr<AcDbPolyline> mine = sectionPolyline(m_points);
        // Both lines are built in section coordinates and compared there. The points found are
        // placed in the drawing through this section's view alone. A projection plane plays no
        // part in this case.
        const std::unique_ptr<AcDbPolyline> theirs = sectionPolyline(other->m_points);
        AcGePoint3dArray found;
        const Acad::ErrorStatus es = VdGeIntersection::intPline(*mine, *theirs, found);
        for (int i = 0; i < found.length(); ++i)
            points.append(view->transToAcad(AcGePoint2d(found[i].x, found[i].y), 0));
        view->close();
        return es;
    }
    if (plane != nullptr)
        return Acad::eNotImplementedYet;
    const auto* sectionView = VdDbSectionView::cast(entity);
    if (sectionView == nullptr)
        return Acad::eNotImplementedYet;
    // The other marker names a line the view recorded in its last draw.
    const AcGePoint2dArray& starts = sectionView->segmentStarts();
    const AcGePoint2dArray& ends = sectionView->segmentEnds();
    // Markers count from 1 and the arrays from 0, so marker 3 reads element 2. Both lengths are
    // tested because both arrays are read with the same index.
    if (otherGsMarker <= 0 || otherGsMarker > starts.length() || otherGsMarker > ends.length())
        return Acad::eOk;
    // The recorded ends are drawing positions, so they are mapped back to offset and elevation
    // before being compared with the section's points.
    const AcGePoint2d a = sectionView->transToOfEl(AcGePoint3d(starts[static_cast<int>(otherGsMarker) - 1].x,
                                                               starts[static_cast<int>(otherGsMarker) - 1].y, 0.0));
    const AcGePoint2d b = sectionView->transToOfEl(AcGePoint3d(ends[static_cast<int>(otherGsMarker) - 1].x,
                                                               ends[static_cast<int>(otherGsMarker) - 1].y, 0.0));
    const std::unique_ptr<AcDbPolyline> mine = sectionPolyline(m_points);
    AcGePoint3dArray found;
    VdGeIntersection::intPline(*mine, AcGeLineSeg2d(a, b), found);
    // The result is judged by the points found, not by a status. Unlike the case of two cross
    // sections, finding none is answered with eNotImplementedYet.
    if (found.isEmpty())
        return Acad::eNotImplementedYet;
    for (int i = 0; i < found.length(); ++i)
        points.append(sectionView->transToAcad(AcGePoint2d(found[i].x, found[i].y), 0));
    return Acad::eOk;
}

// The overload without a projection plane passes null, which lets intersectInView go on to its
// section view case.
Acad::ErrorStatus VdDbCrossSection::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                     AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                     Adesk::GsMarker otherGsMarker) const
{
    return intersectInView(entity, intType, nullptr, points, thisGsMarker, otherGsMarker);
}

// Passing a plane limits the call to another cross section as partner; intersectInView turns away
// other entities once a plane is given.
Acad::ErrorStatus VdDbCrossSection::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                     const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                     Adesk::GsMarker thisGsMarker,
                                                     Adesk::GsMarker otherGsMarker) const
{
    return intersectInView(entity, intType, &projPlane, points, thisGsMarker, otherGsMarker);
}
