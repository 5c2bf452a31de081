// The editing and picking of a geological section view: object snaps on the lines it drew
// (positive markers, read from the segment lists of the last plan draw) and on its point labels
// (negative markers), intersections of a drawn line with other entities, the four frame grips
// (insertion point, lower-right, upper-left and upper-right corner), the label grips, and the
// labels as sub-entities: paths from markers and back, dragging within the window, deletion.

#include "VdDbGeologySectionView.h"

#include "VdGeIntersection.h"
#include "VdRsGeologySectionViewLabel.h"
#include "VdRsGeologySectionViewLabelSet.h"
#include "vdobGripGlyphs.h"
#include "vdscGripCreate.h"
#include "vdstStoreFunctions.h"
#include "vdutNumbers.h"

#include "db/AcDb2dPolyline.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDbArc.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbGripData.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeVector2d.h"

#include <algorithm>
#include <climits>

namespace vdDbGeologySectionViewEdit
{
// The one negative marker that no label can own: label 0 has marker -1 and the largest index that
// fits, INT_MAX - 1, has -INT_MAX, so INT_MIN lies just below the last label marker.
constexpr Adesk::GsMarker kNoMarker = INT_MIN;

// Recorded lines and frame corners are 2D points in drawing coordinates; every point built from
// them for AutoCAD lies at Z 0.
AcGePoint3d flat(const AcGePoint2d& point)
{
    return AcGePoint3d(point.x, point.y, 0.0);
}

// The label index of a negative marker (|m| - 1); -1 for 0, a positive marker or the marker
// that means no sub-entity.
int labelIndex(Adesk::GsMarker marker)
{
    // The lower bound keeps the cast to int in range where the marker type is wider than int.
    if (marker >= 0 || marker == kNoMarker || marker < -static_cast<Adesk::GsMarker>(INT_MAX))
        return -1;
    // Markers start at -1 so that 0 stays free for no marker: -1 gives label 0 and -5 gives label
    // 4.
    return static_cast<int>(-marker - 1);
}
} // namespace vdDbGeologySectionViewEdit

// ---------------------------------------------------------------------------------------------
// Grip callbacks
// ---------------------------------------------------------------------------------------------

int VdDbGeologySectionView::gripGlyph(int kind)
{
    // Indexed by the grip kind. A new kind needs an entry here and a larger bound in the test
    // below, else it gets -1 and grip_worldDraw draws nothing for it.
    static const int glyphs[] = {0, 10, 7, 9, 2};
    return kind >= 0 && kind < 5 ? glyphs[kind] : -1;
}

// The view keeps ownership of data: both callers enter it in m_gripData or m_subentGripData first,
// and freeGripData deletes it from there. The grip's app data is read back as the same GripData by
// grip_worldDraw and by the move methods.
AcDbGripData* VdDbGeologySectionView::grip_create(const AcGePoint3d& point, GripData* data)
{
    return vdscCreateGrip<VdDbGeologySectionView>(point, data);
}

bool VdDbGeologySectionView::grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw,
                                            const AcDbObjectId& entityId, AcDbGripOperations::DrawType type,
                                            AcGePoint3d* imageGripPoint, double gripSize)
{
    const auto* data = grip != nullptr ? static_cast<const GripData*>(grip->appData()) : nullptr;
    const int glyph = data != nullptr ? gripGlyph(data->kind) : -1;
    // Covers a missing grip, a grip without data and an unknown kind alike, since each of them
    // ends up as -1.
    if (glyph < 0)
        return true;
    return vdobGripWorldDraw(glyph, grip, worldDraw, entityId, type, imageGripPoint, gripSize, AcGeVector2d::kXAxis);
}

AcDbGripOperations::ReturnValue VdDbGeologySectionView::grip_hotGripFunc(AcDbGripData* /*grip*/,
                                                                         const AcDbObjectId& /*entityId*/,
                                                                         int /*contextFlags*/)
{
    // Starts nothing of its own; the move itself is done by subMoveGripPointsAt and
    // subMoveGripPointsAtSubentPaths.
    return AcDbGripOperations::eOk;
}

AcDbGripOperations::ReturnValue VdDbGeologySectionView::grip_rtClk(AcDbGripDataPtrArray& /*hotGrips*/,
                                                                   const AcDbObjectIdArray& /*ents*/,
                                                                   ACHAR*& /*menuName*/, HMENU& /*menu*/,
                                                                   ContextMenuItemIndexPtr& /*cb*/)
{
    // The menu arguments are left as they came, so the view adds no right-click menu to its grips.
    return AcDbGripOperations::eOk;
}

// Nothing is released here: the grip data goes in subGripStatus and subSubentGripStatus.
void VdDbGeologySectionView::grip_gripOpStatFunc(AcDbGripData* /*grip*/, const AcDbObjectId& /*entityId*/,
                                                 AcDbGripOperations::GripStatus /*status*/)
{
}

void VdDbGeologySectionView::grip_viewportDraw(AcDbGripData* /*grip*/, AcGiViewportDraw* /*viewportDraw*/,
                                               const AcDbObjectId& /*entityId*/,
                                               AcDbGripOperations::DrawType /*type*/,
                                               AcGePoint3d* /*imageGripPoint*/, int /*gripSize*/)
{
}

// The frame grips' data still held; 0 again once subGripStatus has been told that the grips are to
// be deleted.
int VdDbGeologySectionView::gripDataCount() const
{
    return m_gripData.length();
}

// The label grips' data still held, for all labels together; subSubentGripStatus takes it away one
// path at a time.
int VdDbGeologySectionView::subentGripDataCount() const
{
    return m_subentGripData.length();
}

// ---------------------------------------------------------------------------------------------
// Snaps and intersections
// ---------------------------------------------------------------------------------------------

bool VdDbGeologySectionView::segmentAt(Adesk::GsMarker marker, AcGePoint2d& start, AcGePoint2d& end) const
{
    if (m_segmentStarts.length() != m_segmentEnds.length() || marker <= 0 || marker > m_segmentStarts.length())
        return false;
    // Marker 3 reads index 2, the third line recorded by the last draw.
    start = m_segmentStarts[static_cast<int>(marker) - 1];
    end = m_segmentEnds[static_cast<int>(marker) - 1];
    return true;
}

// The marker's sign picks the path: below 0 a label, above 0 a recorded line. eOk with nothing
// appended is a query answered with no point; eNotImplementedYet says that the view has no answer
// for this marker or mode.
Acad::ErrorStatus VdDbGeologySectionView::subGetOsnapPoints(AcDb::OsnapMode osnapMode,
                                                            Adesk::GsMarker gsSelectionMark,
                                                            const AcGePoint3d& pickPoint,
                                                            const AcGePoint3d& lastPoint,
                                                            const AcGeMatrix3d& /*viewXform*/,
                                                            AcGePoint3dArray& snapPoints,
                                                            AcDbIntArray& /*geomIds*/) const
{
    using namespace vdDbGeologySectionViewEdit;
    assertReadEnabled();
    if (gsSelectionMark == 0)
        return Acad::eNotImplementedYet;
    if (gsSelectionMark < 0)
    {
        const int index = labelIndex(gsSelectionMark);
        // A marker can outlive the label it was drawn for, so the index is checked against the
        // labels held now.
        if (index < 0 || index >= m_labelSet->count())
            return Acad::eOk;
        const VdRsGeologySectionViewLabel* label = m_labelSet->at(index);
        if (label->type() != VdGo::kStyleSectionViewLabelPoint)
            return Acad::eOk;
        // A point label offers the insertion snap and no other; labels of another type were
        // already answered with no point.
        if (osnapMode != AcDb::kOsModeIns)
            return Acad::eNotImplementedYet;
        // The label keeps its position as station and elevation, so it has to be turned into
        // drawing coordinates before AutoCAD can use it.
        snapPoints.append(transToAcadForGeology(label->positionSE()));
        return Acad::eOk;
    }
    AcGePoint2d start;
    AcGePoint2d end;
    if (!segmentAt(gsSelectionMark, start, end))
        return Acad::eNotImplementedYet;
    switch (osnapMode)
    {
    case AcDb::kOsModeEnd:
        snapPoints.append(flat(start));
        snapPoints.append(flat(end));
        return Acad::eOk;
    // Half the way from start to end: a line from (0, 0) to (10, 4) gives (5, 2). A line of no
    // length gives its start.
    case AcDb::kOsModeMid:
        snapPoints.append(flat(start + (end - start) / 2.0));
        return Acad::eOk;
    // Whichever line was picked, the insertion snap is the insertion point of the whole view.
    case AcDb::kOsModeIns:
        snapPoints.append(position());
        return Acad::eOk;
    // Measured from the previously entered point, not from the cursor. The foot may lie beyond the
    // drawn ends: for a line from (0, 0) to (10, 0) and a last point (15, 4) it is (15, 0).
    case AcDb::kOsModePerp:
        // The foot on the infinite line through the segment; none for a segment of no length.
        if (!start.isEqualTo(end))
            snapPoints.append(
                flat(AcGeLine2d(start, end).closestPointTo(AcGePoint2d(lastPoint.x, lastPoint.y))));
        return Acad::eOk;
    // Measured from the pick point and held to the segment itself: for a line from (0, 0) to (10,
    // 0) and a pick at (15, 4) the snap is (10, 0), the nearer end.
    case AcDb::kOsModeNear:
        snapPoints.append(flat(AcGeLineSeg2d(start, end).closestPointTo(AcGePoint2d(pickPoint.x, pickPoint.y))));
        return Acad::eOk;
    default:
        return Acad::eNotImplementedYet;
    }
}

// Common to both subIntersectWith overloads; plane is null for the one without a projection plane.
// The other entity's class picks the routine, which appends its crossings to points and whose
// status is returned as it is.
Acad::ErrorStatus VdDbGeologySectionView::intersectSegment(const AcDbEntity* entity, AcDb::Intersect intType,
                                                           const AcGePlane* plane, AcGePoint3dArray& points,
                                                           Adesk::GsMarker thisGsMarker,
                                                           Adesk::GsMarker otherGsMarker) const
{
    using vdDbGeologySectionViewEdit::flat;
    assertReadEnabled();
    if (entity == nullptr)
        return Acad::eNullEntityPointer;
    AcGePoint2d start;
    AcGePoint2d end;
    // Both markers must be positive, and this view's must name a recorded line. A label, whose
    // marker is negative, therefore has no intersections, and points is left untouched.
    if (otherGsMarker <= 0 || !segmentAt(thisGsMarker, start, end))
        return Acad::eNotImplementedYet;
    // The intersection routines take the drawn line as an array of its two ends, start first.
    AcGePoint3dArray segment;
    segment.append(flat(start));
    segment.append(flat(end));
    if (const auto* line = AcDbLine::cast(entity))
        return VdGeIntersection::intLine(segment, *line, intType, plane, points);
    if (const auto* arc = AcDbArc::cast(entity))
        return VdGeIntersection::intArc(segment, *arc, intType, plane, points);
    if (const auto* circle = AcDbCircle::cast(entity))
        return VdGeIntersection::intCircle(segment, *circle, intType, plane, points);
    if (const auto* polyline = AcDb2dPolyline::cast(entity))
        return VdGeIntersection::intPline(segment, *polyline, intType, plane, points);
    if (const auto* polyline3d = AcDb3dPolyline::cast(entity))
        return VdGeIntersection::intPline(segment, *polyline3d, intType, plane, points);
    // Anything else: the segment against every other segment this view drew.
    const AcGeLineSeg2d mine(start, end);
    for (int i = 0; i < m_segmentStarts.length(); ++i)
    {
        // Markers count from 1 and the lists from 0: with marker 3 the line at index 2 is the
        // picked one itself and is passed over.
        if (i == static_cast<int>(thisGsMarker) - 1)
            continue;
        AcGePoint2d crossing;
        // Two segments count as meeting within AutoCAD's global tolerance; each crossing found is
        // appended at Z 0.
        if (mine.intersectWith(AcGeLineSeg2d(m_segmentStarts[i], m_segmentEnds[i]), crossing, AcGeContext::gTol))
            points.append(flat(crossing));
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGeologySectionView::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                           AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                           Adesk::GsMarker otherGsMarker) const
{
    // The null plane tells intersectSegment that no projection was asked for.
    return intersectSegment(entity, intType, nullptr, points, thisGsMarker, otherGsMarker);
}

Acad::ErrorStatus VdDbGeologySectionView::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                           const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                           Adesk::GsMarker thisGsMarker,
                                                           Adesk::GsMarker otherGsMarker) const
{
    // The plane is passed by address and is used only during the call.
    return intersectSegment(entity, intType, &projPlane, points, thisGsMarker, otherGsMarker);
}

// ---------------------------------------------------------------------------------------------
// Frame grips
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbGeologySectionView::subGetGripPoints(AcDbGripDataPtrArray& grips,
                                                           const double /*curViewUnitSize*/, const int /*gripSize*/,
                                                           const AcGeVector3d& /*curViewDir*/,
                                                           const int /*bitflags*/) const
{
    using vdDbGeologySectionViewEdit::flat;
    assertReadEnabled();
    // A view tied to a project shows no grips while no project or a different one is open;
    // subGetGeomExtents refuses under the same test.
    if (failsProjectTest() != 0)
        return Acad::eNotImplementedYet;
    // Each grip gets its own GripData, entered in m_gripData before the grip is made, so that
    // subGripStatus can delete it later. The kind is all that subMoveGripPointsAt needs to know
    // which corner is being dragged.
    const auto add = [&](int kind, const AcGePoint3d& point) {
        auto* data = new GripData;
        data->kind = kind;
        m_gripData.append(data);
        grips.append(grip_create(point, data));
    };
    add(kGripPosition, position());
    // The anchor numbers 11, 3 and 5 must stay the same as those subMoveGripPointsAt uses for
    // these kinds; otherwise a drag would start from a corner other than the one the grip sits on.
    add(kGripLowerRight, flat(acadLocationPoint(static_cast<VdSt::AnchorLocationType>(11))));
    add(kGripUpperLeft, flat(acadLocationPoint(static_cast<VdSt::AnchorLocationType>(3))));
    add(kGripUpperRight, flat(acadLocationPoint(static_cast<VdSt::AnchorLocationType>(5))));
    return Acad::eOk;
}

// Moves the insertion point, or resizes the frame by changing the end station and end elevation;
// the start values never change here. A corner dragged past the start is ignored, and the result
// is still eOk.
Acad::ErrorStatus VdDbGeologySectionView::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                              const AcGeVector3d& offset, const int /*bitflags*/)
{
    using vdDbGeologySectionViewEdit::flat;
    assertWriteEnabled();
    // The corner's new place in view coordinates.
    const auto moved = [&](int anchor) {
        // The offset is in drawing units, so it is added to the corner's drawing position and only
        // the sum is turned into station (x) and elevation (y).
        return transToViewForGeology(flat(acadLocationPoint(static_cast<VdSt::AnchorLocationType>(anchor))) + offset);
    };
    // With a start station of 0 and an end of 100, a drag to 130 makes the end 130, while a drag
    // to -5 leaves it at 100. A station equal to the start is accepted.
    const auto takeStation = [this](double station) {
        if (station >= m_startStation)
            m_endStation = station;
        // Cleared even when the station was refused. While the flag is set, subWorldDraw calls
        // updateStationDynamic before drawing, so a range set by hand has to switch it off.
        m_stationDynamic = 0;
    };
    // The same rule for the height: an elevation below the start is ignored, and the flag that
    // makes subWorldDraw call updateElevationDynamic is cleared either way.
    const auto takeElevation = [this](double elevation) {
        if (elevation >= m_startElevation)
            m_endElevation = elevation;
        m_elevationDynamic = 0;
    };
    for (int i = 0; i < gripAppData.length(); ++i)
    {
        const auto* data = static_cast<const GripData*>(gripAppData[i]);
        if (data == nullptr)
            continue;
        switch (data->kind)
        {
        case kGripPosition:
            // Only the insertion point moves. The station and elevation ranges and the label
            // positions are in view coordinates and need no change.
            m_position += offset;
            break;
        case kGripLowerRight:
            // Only the station is taken from this corner, so the vertical part of the drag has no
            // effect.
            takeStation(moved(11).x);
            break;
        case kGripUpperLeft:
            // Only the elevation is taken from this corner, so the horizontal part of the drag has
            // no effect.
            takeElevation(moved(3).y);
            break;
        case kGripUpperRight:
        {
            // Both coordinates come from one reading of the corner, and each is accepted or
            // refused by itself: a drag to the right and below the start elevation widens the
            // frame and keeps its height.
            const AcGePoint2d corner = moved(5);
            takeStation(corner.x);
            takeElevation(corner.y);
            break;
        }
        default:
            break;
        }
    }
    return Acad::eOk;
}

// Deletes the entries and takes them off the list: all of them for a null path, otherwise just
// those made for that path.
void VdDbGeologySectionView::freeGripData(AcArray<GripData*>& list, const AcDbFullSubentPath* path)
{
    // Runs from the end because removeAt shifts the later entries down; going forwards would skip
    // the entry after each removed one.
    for (int i = list.length() - 1; i >= 0; --i)
    {
        // An entry with another path belongs to a different label, whose grips may still be
        // showing and still point to it.
        if (path != nullptr && !(list[i]->path == *path))
            continue;
        delete list[i];
        list.removeAt(i);
    }
}

void VdDbGeologySectionView::subGripStatus(const AcDb::GripStat status)
{
    // Any other status leaves the data alone, since the grips still refer to it.
    if (status == AcDb::kGripsToBeDeleted)
        freeGripData(m_gripData, nullptr);
}

void VdDbGeologySectionView::subSubentGripStatus(const AcDb::GripStat status, const AcDbFullSubentPath& subentity)
{
    // The status concerns one sub-entity, so only that label's grip data is released.
    if (status == AcDb::kGripsToBeDeleted)
        freeGripData(m_subentGripData, &subentity);
}

// ---------------------------------------------------------------------------------------------
// Labels as sub-entities
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbGeologySectionView::subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                                      const AcGePoint3d& /*pickPoint*/,
                                                                      const AcGeMatrix3d& /*viewXform*/,
                                                                      int& numPaths, AcDbFullSubentPath*& subentPaths,
                                                                      int numInserts,
                                                                      AcDbObjectId* entAndInsertStack) const
{
    assertReadEnabled();
    // Both results are set before the first return, so a caller that gets an error sees no paths
    // and a null pointer.
    numPaths = 0;
    subentPaths = nullptr;
    // The space check is for a view picked directly. It is skipped for a view reached through
    // block inserts and for one without an owner, and the request goes on to the type and marker
    // checks.
    if (numInserts == 0 && entAndInsertStack == nullptr && !ownerId().isNull())
    {
        // Only a view placed in model or paper space itself has sub-entities. A view with an
        // owner but no drawing has no spaces to compare with: it has no paths.
        AcDbDatabase* db = database();
        if (db == nullptr)
            return Acad::eInvalidInput;
        AcDbObjectPointer<AcDbBlockTable> table(db->blockTableId(), AcDb::kForRead);
        AcDbObjectId model;
        AcDbObjectId paper;
        Acad::ErrorStatus es = table.openStatus();
        // The first failure is kept and the later lookups are skipped, so one test below covers
        // the table and both records.
        if (es == Acad::eOk)
            es = table->getAt(ACRX_T("*Model_Space"), model);
        if (es == Acad::eOk)
            es = table->getAt(ACRX_T("*Paper_Space"), paper);
        if (es != Acad::eOk)
        {
            // The abort may return (a test's handler): then there is nothing to compare with.
            vdstAbortOnStatus(L"VdDbGeologySectionView", __LINE__, es);
            return es;
        }
        if (ownerId() != model && ownerId() != paper)
            return Acad::eInvalidInput;
    }
    if (type != AcDb::kClassSubentType)
        return Acad::eWrongSubentityType;
    // Only labels are sub-entities: the positive markers of drawn lines are refused here. The
    // label's existence is not checked; the methods that later receive the path compare its index
    // with the label count.
    if (gsMark >= 0 || gsMark == vdDbGeologySectionViewEdit::kNoMarker)
        return Acad::eInvalidIndex;
    AcDbObjectIdArray ids;
    ids.append(objectId());
    // By ObjectARX convention the caller owns this array and frees it with delete[]. It is
    // allocated after the last check, so no error return leaves it behind.
    subentPaths = new AcDbFullSubentPath[1];
    // The marker itself, still negative, serves as the sub-entity index.
    // subGetGsMarkersAtSubentPath can therefore hand it back unchanged, and labelIndex decodes it
    // wherever a label is needed.
    subentPaths[0] = AcDbFullSubentPath(ids, AcDbSubentId(VdDbGeologySectionView::desc(), gsMark));
    numPaths = 1;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGeologySectionView::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                                      AcDbGsMarkerArray& gsMarkers) const
{
    assertReadEnabled();
    if (subPath.subentId().type() != AcDb::kClassSubentType)
        return Acad::eWrongSubentityType;
    // The reverse of subGetSubentPathsAtGsMarker: a path made from marker -3 gives -3 again. The
    // marker is added to whatever the array already holds.
    gsMarkers.append(subPath.subentId().index());
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGeologySectionView::subGetGripPointsAtSubentPath(const AcDbFullSubentPath& subPath,
                                                                       AcDbGripDataPtrArray& grips,
                                                                       const double /*curViewUnitSize*/,
                                                                       const int /*gripSize*/,
                                                                       const AcGeVector3d& /*curViewDir*/,
                                                                       const int /*bitflags*/) const
{
    assertReadEnabled();
    const int index = vdDbGeologySectionViewEdit::labelIndex(subPath.subentId().index());
    // Also catches a path kept from before its label was deleted.
    if (index < 0 || index >= m_labelSet->count())
        return Acad::eNotImplementedYet;
    const VdRsGeologySectionViewLabel* label = m_labelSet->at(index);
    // A label of another type is a valid sub-entity without a grip, hence success with nothing
    // added.
    if (label->type() != VdGo::kStyleSectionViewLabelPoint)
        return Acad::eOk;
    auto* data = new GripData;
    data->kind = kGripLabel;
    data->index = index;
    // The path is what subSubentGripStatus later matches to free this entry; the index is what the
    // move uses to find the label.
    data->path = subPath;
    m_subentGripData.append(data);
    grips.append(grip_create(transToAcadForGeology(label->positionSE()), data));
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGeologySectionView::subMoveGripPointsAtSubentPaths(const AcDbFullSubentPathArray& subPaths,
                                                                         const AcDbVoidPtrArray& appData,
                                                                         const AcGeVector3d& offset,
                                                                         const int /*bitflags*/)
{
    assertWriteEnabled();
    // The drag redraw shows only these labels; the base empties the list when the drag ends.
    for (int i = 0; i < subPaths.length(); ++i)
        gsMarkerAppend(static_cast<long>(subPaths[i].subentId().index()));
    // The window is in view coordinates, like the moved positions tested against it, and is read
    // once because moving labels does not change it.
    const AcGeBoundBlock2d window = bound();
    AcArray<const GripData*> handled;
    for (int i = 0; i < appData.length(); ++i)
    {
        const auto* data = static_cast<const GripData*>(appData[i]);
        if (data == nullptr)
            continue;
        // Two entries of the same kind and index mean the same label. Without this test an offset
        // of 10 given twice would move that label by 20.
        const bool seen = std::any_of(handled.begin(), handled.end(), [data](const GripData* earlier) {
            return earlier->kind == data->kind && earlier->index == data->index;
        });
        if (seen)
            continue;
        handled.append(data);
        // Frame grips and indices beyond the present labels are passed over; the other labels
        // still move.
        if (data->kind != kGripLabel || data->index < 0 || data->index >= m_labelSet->count())
            continue;
        VdRsGeologySectionViewLabel* label = m_labelSet->at(data->index);
        // The offset is in drawing units and the position in station and elevation, so the label
        // goes to drawing coordinates, is shifted there and comes back. Adding the offset directly
        // would ignore the view's scales.
        const AcGePoint2d moved = transToViewForGeology(transToAcadForGeology(label->positionSE()) + offset);
        // A label kept inside the window stays where it is rather than leave it.
        if (m_clipLabels != 0 && !window.contains(moved))
            continue;
        label->setPositionSE(moved);
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGeologySectionView::subDeleteSubentPaths(const AcDbFullSubentPathArray& paths)
{
    assertWriteEnabled();
    AcArray<int> indices;
    for (int i = 0; i < paths.length(); ++i)
    {
        // Indices of drawn lines and the no-sub-entity marker give -1 and are left out, without
        // failing the request.
        const int index = vdDbGeologySectionViewEdit::labelIndex(paths[i].subentId().index());
        if (index >= 0)
            indices.append(index);
    }
    if (indices.isEmpty())
        return Acad::eOk;
    // Sorting puts equal indices side by side, which the duplicate test in the loop relies on.
    vdutQSort(indices.asArrayPtr(), indices.length());
    // From the highest index down so the lower indices stay valid; an index named twice goes once.
    for (int i = indices.length() - 1; i >= 0; --i)
    {
        // For 2, 5, 5, 7 the loop removes 7, then 5, skips the second 5 and removes 2. Without the
        // skip, the label that moved into place 5 would go as well.
        if (i < indices.length() - 1 && indices[i] == indices[i + 1])
            continue;
        // An index past the last label is ignored, and the result is still eOk.
        if (indices[i] < m_labelSet->count())
            m_labelSet->removeAt(indices[i]);
    }
    return Acad::eOk;
}
