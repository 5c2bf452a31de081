// The profile view's interaction with the host: the frame grips that move the view and stretch
// its window, object snaps and intersections on the segments drawn under positive GS markers,
// and the view labels as class sub-entities (negative markers) with their own grips.

#include "VdDbProfileView.h"

#include "VdPf.h"
#include "VdRsProfileViewLabel.h"
#include "VdRsProfileViewLabelSet.h"
#include "VdGeIntersection.h"
#include "vdobGripGlyphs.h"
#include "vdutNumbers.h"
#include "vdutProject.h"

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
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg2d.h"

#include <algorithm>
#include <climits>

namespace vdDbProfileViewGrips
{
// Stands for no marker at all. It is negative like the label markers, so it has to be ruled out
// before a marker is read as a label.
constexpr Adesk::GsMarker kNoMarker = INT_MIN;
// Returned when the view is hidden by its project, when a marker names no label or segment, or
// when a snap mode isn't offered for the picked item.
constexpr auto kStatusOne = static_cast<Acad::ErrorStatus>(1);
// Returned when the view's owner is neither of the two spaces looked up in the block table.
constexpr auto kStatusThree = static_cast<Acad::ErrorStatus>(3);

AcGePoint3d flat(const AcGePoint2d& point)
{
    return AcGePoint3d(point.x, point.y, 0.0);
}

// The glyph of a grip kind; -1 for a kind the view does not make.
int glyphOf(int kind)
{
    // The frame glyph follows the corner rather than the kind: the grips placed at anchor 3 share
    // glyph 7 and those at anchor 5 share glyph 9, whether the view is reversed or not.
    switch (kind)
    {
    case VdDbProfileView::kGripMove:
    case VdDbProfileView::kGripDepthWhole:
        return 0;
    case VdDbProfileView::kGripEndStationReversed:
        return 8;
    case VdDbProfileView::kGripEndStation:
        return 10;
    case VdDbProfileView::kGripEndElevation:
    case VdDbProfileView::kGripEndStationElevationReversed:
        return 7;
    case VdDbProfileView::kGripEndElevationReversed:
    case VdDbProfileView::kGripEndStationElevation:
        return 9;
    case VdDbProfileView::kGripLabelPoint:
    case VdDbProfileView::kGripDepthFirst:
    case VdDbProfileView::kGripDepthSecond:
        return 2;
    default:
        return -1;
    }
}

// The label index a class sub-entity index names (-(index + 1)); -1 for none.
int labelIndexOf(Adesk::GsMarker index)
{
    // Marker -1 names label 0 and marker -3 names label 2. Zero and positive markers belong to the
    // drawn segments or to nothing.
    if (index >= 0 || index == kNoMarker)
        return -1;
    return static_cast<int>(-index - 1);
}
} // namespace vdDbProfileViewGrips

// ---------------------------------------------------------------------------------------------
// Grip records
// ---------------------------------------------------------------------------------------------

VdDbProfileView::GripRecordList::~GripRecordList()
{
    clear();
}

// The list owns the record. The caller gets a plain pointer to hang on a grip, valid until one of
// the clear methods removes it.
VdDbProfileView::GripRecord* VdDbProfileView::GripRecordList::append(int kind, int labelIndex,
                                                                     const AcDbFullSubentPath& path)
{
    auto* record = new GripRecord;
    record->kind = kind;
    record->labelIndex = labelIndex;
    record->path = path;
    m_records.append(record);
    return record;
}

// Grips still holding these records as app data are left with dangling pointers, so this belongs
// at the point where the host drops the grips.
void VdDbProfileView::GripRecordList::clear()
{
    for (int i = 0; i < m_records.length(); ++i)
        delete m_records[i];
    m_records.setLogicalLength(0);
}

void VdDbProfileView::GripRecordList::clear(const AcDbFullSubentPath& path)
{
    // Runs from the end because removeAt shifts the later entries down. A depth label has three
    // records with the same path, so the loop goes on after a match.
    for (int i = m_records.length() - 1; i >= 0; --i)
    {
        if (m_records[i]->path == path)
        {
            delete m_records[i];
            m_records.removeAt(i);
        }
    }
}

int VdDbProfileView::GripRecordList::count() const
{
    return m_records.length();
}

// A view without a project is shown. One with a project is hidden unless a project is open and its
// GUID matches, and it then offers no frame or label grips.
int VdDbProfileView::isHiddenByProject() const
{
    if (hasProject() == 0)
        return 0;
    // Both start as "nothing open", so the view counts as hidden if the call leaves them
    // unchanged.
    int open = 0;
    GUID current{};
    vdutGetProjectData(open, current);
    return open == 0 || current != projectGUID() ? 1 : 0;
}

AcDbGripData* VdDbProfileView::makeGrip(const AcGePoint3d& point, GripRecord* record) const
{
    auto* grip = new AcDbGripData;
    grip->setGripPoint(point);
    // The record is how the callbacks and the move methods learn which grip they have. The grip
    // doesn't own it; the record list does.
    grip->setAppData(record);
    grip->setWorldDraw(grip_worldDraw);
    grip->setHotGripFunc(grip_hotGrip);
    // Hovering shares the hot grip callback, which does nothing but return eOk.
    grip->setHoverFunc(grip_hotGrip);
    grip->setRtClk(grip_rtClk);
    grip->setGripOpStatFunc(grip_opStatus);
    grip->setViewportDraw(grip_viewportDraw);
    return grip;
}

bool VdDbProfileView::grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                                     AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint,
                                     double gripSize)
{
    // Called by the host with no view at hand, so the kind has to come from the record; without a
    // grip or record, nothing is drawn here.
    const auto* record = grip != nullptr ? static_cast<const GripRecord*>(grip->appData()) : nullptr;
    const int glyph = record != nullptr ? vdDbProfileViewGrips::glyphOf(record->kind) : -1;
    if (glyph < 0)
        return false;
    return vdobGripWorldDraw(glyph, grip, worldDraw, entityId, type, imageGripPoint, gripSize,
                             AcGeVector2d::kXAxis);
}

AcDbGripOperations::ReturnValue VdDbProfileView::grip_hotGrip(AcDbGripData* /*grip*/,
                                                              const AcDbObjectId& /*entityId*/,
                                                              int /*contextFlags*/)
{
    return AcDbGripOperations::eOk;
}

// Adds no menu: the menu arguments are left as they came in.
AcDbGripOperations::ReturnValue VdDbProfileView::grip_rtClk(AcDbGripDataPtrArray& /*hotGrips*/,
                                                            const AcDbObjectIdArray& /*ents*/,
                                                            ACHAR*& /*menuName*/, HMENU& /*menu*/,
                                                            ContextMenuItemIndexPtr& /*cb*/)
{
    return AcDbGripOperations::eOk;
}

// Releasing the records isn't done here but in subGripStatus and subSubentGripStatus, which know
// the owning view.
void VdDbProfileView::grip_opStatus(AcDbGripData* /*grip*/, const AcDbObjectId& /*entityId*/,
                                    AcDbGripOperations::GripStatus /*status*/)
{
}

void VdDbProfileView::grip_viewportDraw(AcDbGripData* /*grip*/, AcGiViewportDraw* /*viewportDraw*/,
                                        const AcDbObjectId& /*entityId*/, AcDbGripOperations::DrawType /*type*/,
                                        AcGePoint3d* /*imageGripPoint*/, int /*gripSize*/)
{
}

// ---------------------------------------------------------------------------------------------
// Frame grips
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbProfileView::subGetGripPoints(AcDbGripDataPtrArray& grips, const double /*curViewUnitSize*/,
                                                    const int /*gripSize*/, const AcGeVector3d& /*curViewDir*/,
                                                    const int /*bitflags*/) const
{
    using namespace vdDbProfileViewGrips;
    assertReadEnabled();
    if (isHiddenByProject() != 0)
        return kStatusOne;
    // A reversed view draws its end station on the opposite side, so anchors and kinds swap
    // together; the kind then tells the move method which way the view ran.
    const bool reversed = isGraphReversed() != 0;
    const auto corner = [this](int anchor) {
        return flat(acadLocationPoint(static_cast<VdSt::AnchorLocationType>(anchor)));
    };
    const AcDbFullSubentPath none;
    // Frame grips carry label index -1 and an empty path, as they belong to no label.
    grips.append(makeGrip(position(), m_frameGrips.append(kGripMove, -1, none)));
    // The anchor must match the one subMoveGripPointsAt reads for the kind: 9 for the reversed
    // grip, 11 for the other.
    grips.append(reversed ? makeGrip(corner(9), m_frameGrips.append(kGripEndStationReversed, -1, none))
                          : makeGrip(corner(11), m_frameGrips.append(kGripEndStation, -1, none)));
    grips.append(reversed ? makeGrip(corner(5), m_frameGrips.append(kGripEndElevationReversed, -1, none))
                          : makeGrip(corner(3), m_frameGrips.append(kGripEndElevation, -1, none)));
    // Here too the pairs agree with the move method: anchor 3 when reversed, 5 otherwise.
    grips.append(reversed ? makeGrip(corner(3), m_frameGrips.append(kGripEndStationElevationReversed, -1, none))
                          : makeGrip(corner(5), m_frameGrips.append(kGripEndStationElevation, -1, none)));
    return Acad::eOk;
}

// Turns the drag into a new position or new window limits. The app data must be records that
// m_frameGrips still holds. Several grips may move in one call, each handled on its own.
Acad::ErrorStatus VdDbProfileView::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                       const AcGeVector3d& offset, const int /*bitflags*/)
{
    using namespace vdDbProfileViewGrips;
    assertWriteEnabled();
    // The dragged corner is worked out from the view as it stands, plus the offset, not from a
    // stored grip point.
    const auto moved = [&](int anchor) {
        return flat(acadLocationPoint(static_cast<VdSt::AnchorLocationType>(anchor))) + offset;
    };
    const auto endStation = [&](int anchor) {
        // The window's limits belong to the whole view, so breaks are ignored here (useBreaks 0).
        const double station = transToStEl(moved(anchor), 0).x;
        // An end before the start is refused. With start 0, end 100 and scale 1 in a view that
        // isn't reversed, a drag of -150 gives -50, so the end stays 100; the dynamic flag is
        // cleared all the same.
        if (station >= m_startStation)
            m_endStation = station;
        m_isStationDynamic = 0;
    };
    const auto endElevation = [&](int anchor) {
        const double elevation = transToStEl(moved(anchor), 0).y;
        // Equal elevations are accepted, so the window can be dragged down to zero height.
        if (elevation >= m_startElevation)
            m_endElevation = elevation;
        m_isElevationDynamic = 0;
    };
    for (int i = 0; i < gripAppData.length(); ++i)
    {
        const auto* record = static_cast<const GripRecord*>(gripAppData[i]);
        // Entries without a record are passed over and the other grips still move.
        if (record == nullptr)
            continue;
        switch (record->kind)
        {
        case kGripMove:
            // Changes the position alone; the stations and elevations of the window stay as they
            // are.
            m_position += offset;
            break;
        case kGripEndStationReversed:
            endStation(9);
            break;
        case kGripEndStation:
            endStation(11);
            break;
        case kGripEndElevation:
            endElevation(5);
            break;
        case kGripEndElevationReversed:
            endElevation(3);
            break;
        case kGripEndStationElevationReversed:
        case kGripEndStationElevation:
        {
            // Both read from the corner before either moves.
            const int anchor = record->kind == kGripEndStationElevationReversed ? 3 : 5;
            const AcGePoint2d q = transToStEl(moved(anchor), 0);
            // The two limits are tested separately, so a drag past the start station can still
            // change the end elevation.
            if (q.x >= m_startStation)
                m_endStation = q.x;
            if (q.y >= m_startElevation)
                m_endElevation = q.y;
            m_isStationDynamic = 0;
            m_isElevationDynamic = 0;
            break;
        }
        default:
            break;
        }
    }
    return Acad::eOk;
}

void VdDbProfileView::subGripStatus(const AcDb::GripStat status)
{
    // Other statuses leave the records alone, as the grips may still be in use.
    if (status == AcDb::kGripsToBeDeleted)
        m_frameGrips.clear();
}

// ---------------------------------------------------------------------------------------------
// Snapping and intersections
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbProfileView::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                     const AcGeMatrix3d& /*viewXform*/,
                                                     AcGePoint3dArray& snapPoints,
                                                     AcDbIntArray& /*geomIds*/) const
{
    using namespace vdDbProfileViewGrips;
    assertReadEnabled();
    if (gsSelectionMark == 0)
        return kStatusOne;
    // Nothing was picked, which is not an error: the call succeeds without a point.
    if (gsSelectionMark == kNoMarker)
        return Acad::eOk;
    if (gsSelectionMark < 0)
    {
        const int index = labelIndexOf(gsSelectionMark);
        // A marker can outlive its label, for instance after a deletion, so the index is checked
        // against the present count.
        if (index < 0 || index >= m_labelSet->count())
            return kStatusOne;
        const VdRsProfileViewLabel* label = m_labelSet->at(index);
        if (label->type() == VdPf::kStyleViewLabelStationElevation)
        {
            if (osnapMode != AcDb::kOsModeIns)
                return kStatusOne;
            // Label points are stored as station and elevation and converted with breaks on, so
            // the snap lands in the part that holds the label's station.
            snapPoints.append(transToAcad(label->positionSE(), 1));
            return Acad::eOk;
        }
        if (label->type() == VdPf::kStyleViewLabelDepth)
        {
            const AcGePoint3d first = transToAcad(label->startSE(), 1);
            const AcGePoint3d second = transToAcad(label->endSE(), 1);
            // A depth label offers its two ends and their midpoint; other modes are refused.
            if (osnapMode == AcDb::kOsModeEnd)
            {
                snapPoints.append(first);
                snapPoints.append(second);
                return Acad::eOk;
            }
            if (osnapMode == AcDb::kOsModeMid)
            {
                snapPoints.append(first + (second - first) / 2.0);
                return Acad::eOk;
            }
            return kStatusOne;
        }
        // Other label types succeed without giving a point.
        return Acad::eOk;
    }
    const int count = m_segmentStarts.length();
    // The two arrays are read as pairs, so nothing is offered when they are empty or differ in
    // length. Marker 1 is segment 0, which makes a marker equal to the count the last valid one.
    if (count == 0 || count != m_segmentEnds.length() || gsSelectionMark > count)
        return kStatusOne;
    const AcGePoint3d start = flat(m_segmentStarts[static_cast<int>(gsSelectionMark) - 1]);
    const AcGePoint3d end = flat(m_segmentEnds[static_cast<int>(gsSelectionMark) - 1]);
    switch (osnapMode)
    {
    case AcDb::kOsModeEnd:
        snapPoints.append(start);
        snapPoints.append(end);
        return Acad::eOk;
    case AcDb::kOsModeMid:
        snapPoints.append(start + (end - start) / 2.0);
        return Acad::eOk;
    case AcDb::kOsModeIns:
        // The insertion point is the view's position, whichever segment was picked.
        snapPoints.append(position());
        return Acad::eOk;
    case AcDb::kOsModePerp:
    {
        // A segment of zero length has no direction to drop a perpendicular on.
        if (start.isEqualTo(end))
            return Acad::eOk;
        // An unbounded line, so the foot may lie beyond the ends: for the segment (0, 0) to (10,
        // 0) and last point (15, 5) it is (15, 0).
        const AcGeLine3d line(start, end);
        snapPoints.append(line.closestPointTo(lastPoint));
        return Acad::eOk;
    }
    case AcDb::kOsModeNear:
    {
        // A bounded segment, unlike the perpendicular case: for (0, 0) to (10, 0), a pick at (15,
        // 5) snaps to the end (10, 0). Working in 2d drops the pick's height.
        const AcGeLineSeg2d segment(AcGePoint2d(start.x, start.y), AcGePoint2d(end.x, end.y));
        snapPoints.append(flat(segment.closestPointTo(AcGePoint2d(pickPoint.x, pickPoint.y))));
        return Acad::eOk;
    }
    default:
        return kStatusOne;
    }
}

namespace vdDbProfileViewGrips
{
// The picked segment of the view against the entity.
Acad::ErrorStatus intersectSegment(const AcGePoint3dArray& picked, const AcDbEntity* entity,
                                   AcDb::Intersect intType, const AcGePlane* plane, AcGePoint3dArray& points,
                                   bool& handled)
{
    // Tells the caller that the entity's type was recognised, even if the intersection then fails
    // or finds nothing; the returned status counts only in that case.
    handled = true;
    if (const auto* line = AcDbLine::cast(entity))
        return VdGeIntersection::intLine(picked, *line, intType, plane, points);
    if (const auto* arc = AcDbArc::cast(entity))
        return VdGeIntersection::intArc(picked, *arc, intType, plane, points);
    if (const auto* circle = AcDbCircle::cast(entity))
        return VdGeIntersection::intCircle(picked, *circle, intType, plane, points);
    if (const auto* polyline = AcDb2dPolyline::cast(entity))
        return VdGeIntersection::intPline(picked, *polyline, intType, plane, points);
    if (const auto* polyline = AcDb3dPolyline::cast(entity))
        return VdGeIntersection::intPline(picked, *polyline, intType, plane, points);
    // Not an error: intersectPicked goes on with the view's own segments.
    handled = false;
    return Acad::eOk;
}
} // namespace vdDbProfileViewGrips

// Works on the one segment named by thisGsMarker, so both markers must be positive. The other
// marker is checked for its sign and not used further. A null projPlane comes from the overload
// without a plane.
Acad::ErrorStatus VdDbProfileView::intersectPicked(const AcDbEntity* entity, AcDb::Intersect intType,
                                                   const AcGePlane* projPlane, AcGePoint3dArray& points,
                                                   Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
    using namespace vdDbProfileViewGrips;
    assertReadEnabled();
    if (entity == nullptr)
        return Acad::eNullEntityPointer;
    // Markers count from 1, so marker - 1 is the array index; both arrays must reach that far
    // because they are read at the same index.
    if (thisGsMarker <= 0 || otherGsMarker <= 0 || thisGsMarker - 1 >= m_segmentStarts.length() ||
        thisGsMarker - 1 >= m_segmentEnds.length())
        return kStatusOne;
    const int picked = static_cast<int>(thisGsMarker) - 1;
    AcGePoint3dArray segment;
    segment.append(flat(m_segmentStarts[picked]));
    segment.append(flat(m_segmentEnds[picked]));
    bool handled = false;
    const Acad::ErrorStatus es = intersectSegment(segment, entity, intType, projPlane, points, handled);
    if (handled)
        return es;
    // Anything else, this view included: the picked segment against the view's other segments.
    const AcGeLineSeg2d mine(m_segmentStarts[picked], m_segmentEnds[picked]);
    // The shorter array sets the limit, since a segment needs both of its ends.
    const int count = std::min(m_segmentStarts.length(), m_segmentEnds.length());
    for (int i = 0; i < count; ++i)
    {
        // The picked segment would otherwise be tested against itself.
        if (i == picked)
            continue;
        AcGePoint2d crossing;
        // Both are bounded segments, so only crossings within their drawn length count, whatever
        // intType asks for.
        if (mine.intersectWith(AcGeLineSeg2d(m_segmentStarts[i], m_segmentEnds[i]), crossing, AcGeContext::gTol))
            points.append(flat(crossing));
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileView::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                    const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                    Adesk::GsMarker thisGsMarker,
                                                    Adesk::GsMarker otherGsMarker) const
{
    return intersectPicked(entity, intType, &projPlane, points, thisGsMarker, otherGsMarker);
}

Acad::ErrorStatus VdDbProfileView::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                    AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                    Adesk::GsMarker otherGsMarker) const
{
    return intersectPicked(entity, intType, nullptr, points, thisGsMarker, otherGsMarker);
}

// ---------------------------------------------------------------------------------------------
// Label sub-entities
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbProfileView::subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                               const AcGePoint3d& /*pickPoint*/,
                                                               const AcGeMatrix3d& /*viewXform*/, int& numPaths,
                                                               AcDbFullSubentPath*& subentPaths, int numInserts,
                                                               AcDbObjectId* entAndInsertStack) const
{
    using namespace vdDbProfileViewGrips;
    assertReadEnabled();
    // Set before the first return, so a failure leaves the caller with no paths rather than stale
    // values.
    numPaths = 0;
    subentPaths = nullptr;
    // A view reached through a block reference brings its insert stack and skips the owner test,
    // as does a view that has no owner yet.
    if ((entAndInsertStack == nullptr || numInserts == 0) && !ownerId().isNull())
    {
        // Only a view placed in model or paper space itself has label sub-entities.
        AcDbDatabase* db = database();
        if (db == nullptr)
            return Acad::eNoDatabase;
        // The smart pointer closes the table on each of the returns below.
        AcDbObjectPointer<AcDbBlockTable> table(db->blockTableId(), AcDb::kForRead);
        if (table.openStatus() != Acad::eOk)
            return table.openStatus();
        AcDbObjectId model;
        AcDbObjectId paper;
        if (const Acad::ErrorStatus es = table->getAt(ACRX_T("*Model_Space"), model); es != Acad::eOk)
            return es;
        if (const Acad::ErrorStatus es = table->getAt(ACRX_T("*Paper_Space"), paper); es != Acad::eOk)
            return es;
        if (ownerId() != model && ownerId() != paper)
            return kStatusThree;
    }
    // Comes after the owner test, so a view in another block reports its owner's status whatever
    // type was asked for.
    if (type != AcDb::kClassSubentType)
        return Acad::eWrongSubentityType;
    if (gsMark >= 0 || gsMark == kNoMarker)
        return Acad::eInvalidIndex;
    // Allocated with new[], so the caller has to release it with delete[].
    subentPaths = new AcDbFullSubentPath[1];
    AcDbObjectIdArray ids;
    ids.append(objectId());
    subentPaths[0] = AcDbFullSubentPath(ids, AcDbSubentId(VdDbProfileView::desc(), gsMark));
    numPaths = 1;
    return Acad::eOk;
}

// The reverse of subGetSubentPathsAtGsMarker: the index stored in the path is itself the marker.
Acad::ErrorStatus VdDbProfileView::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                               AcDbGsMarkerArray& gsMarkers) const
{
    using namespace vdDbProfileViewGrips;
    assertReadEnabled();
    if (subPath.subentId().type() != AcDb::kClassSubentType)
        return Acad::eWrongSubentityType;
    const Adesk::GsMarker index = subPath.subentId().index();
    if (index >= 0 || index == kNoMarker)
        return Acad::eInvalidIndex;
    gsMarkers.append(index);
    return Acad::eOk;
}

// Removes the labels named by the paths. Paths that name no existing label are skipped, and the
// call still succeeds.
Acad::ErrorStatus VdDbProfileView::subDeleteSubentPaths(const AcDbFullSubentPathArray& paths)
{
    using namespace vdDbProfileViewGrips;
    assertWriteEnabled();
    AcArray<int> indices;
    for (int i = 0; i < paths.length(); ++i)
    {
        const int index = labelIndexOf(paths[i].subentId().index());
        if (index >= 0 && index < m_labelSet->count())
            indices.append(index);
    }
    if (indices.isEmpty())
        return Acad::eOk;
    // The loop below needs the indices in rising order with duplicates side by side: 2, 0, 2
    // becomes 0, 2, 2, and then label 2 is removed once and label 0 after it.
    vdutQSort(indices.asArrayPtr(), indices.length());
    // From the highest down, so that the lower indices stay valid; a label named twice goes once.
    for (int i = indices.length() - 1; i >= 0; --i)
        if (i == indices.length() - 1 || indices[i] != indices[i + 1])
            m_labelSet->removeAt(indices[i]);
    return Acad::eOk;
}

// One grip for a station-elevation label, three for a depth label and none for other types. The
// records go to m_labelGrips, apart from the frame's, because the host releases them path by path.
Acad::ErrorStatus VdDbProfileView::subGetGripPointsAtSubentPath(const AcDbFullSubentPath& subPath,
                                                                AcDbGripDataPtrArray& grips,
                                                                const double /*curViewUnitSize*/,
                                                                const int /*gripSize*/,
                                                                const AcGeVector3d& /*curViewDir*/,
                                                                const int /*bitflags*/) const
{
    using namespace vdDbProfileViewGrips;
    assertReadEnabled();
    if (isHiddenByProject() != 0)
        return kStatusOne;
    const Adesk::GsMarker subIndex = subPath.subentId().index();
    const int index = labelIndexOf(subIndex);
    if (subIndex == kNoMarker || subIndex >= 1 || index < 0 || index >= m_labelSet->count())
        return kStatusOne;
    const VdRsProfileViewLabel* label = m_labelSet->at(index);
    if (label->type() == VdPf::kStyleViewLabelStationElevation)
    {
        // The record keeps the label index for the move and the path for subSubentGripStatus,
        // which finds by it the records to free.
        grips.append(makeGrip(transToAcad(label->positionSE(), 1), m_labelGrips.append(kGripLabelPoint, index, subPath)));
    }
    else if (label->type() == VdPf::kStyleViewLabelDepth)
    {
        const AcGePoint3d first = transToAcad(label->startSE(), 1);
        const AcGePoint3d second = transToAcad(label->endSE(), 1);
        grips.append(makeGrip(first, m_labelGrips.append(kGripDepthFirst, index, subPath)));
        // The middle grip lies halfway between the drawn ends and moves both of them.
        grips.append(makeGrip(first + (second - first) / 2.0, m_labelGrips.append(kGripDepthWhole, index, subPath)));
        grips.append(makeGrip(second, m_labelGrips.append(kGripDepthSecond, index, subPath)));
    }
    return Acad::eOk;
}

// Moves label points by a drag given in drawing coordinates. Each record leads to its label
// through the stored index, so the sub-entity paths aren't needed to find it.
Acad::ErrorStatus VdDbProfileView::subMoveGripPointsAtSubentPaths(const AcDbFullSubentPathArray& subPaths,
                                                                  const AcDbVoidPtrArray& appData,
                                                                  const AcGeVector3d& offset,
                                                                  const int /*bitflags*/)
{
    assertWriteEnabled();
    for (int i = 0; i < subPaths.length(); ++i)
        gsMarkerAppend(static_cast<long>(subPaths[i].subentId().index()));
    // A label point moved by the drag in drawing coordinates; false when labels are clipped
    // and the point would leave the view.
    const auto movedPoint = [&](const AcGePoint2d& point, AcGePoint2d& result) {
        // Both conversions use the breaks, so a point dragged over a break keeps its drawn height
        // but gets a new elevation. With unit scales, view position 0, 0 and parts starting at (0,
        // 50) and (100, 60), the point (90, 55) is drawn at (90, 5); moved by 20 it lies at (110,
        // 5) and reads (110, 65).
        result = transToStEl(transToAcad(point, 1) + offset, 1);
        // The result is filled in even when the move is refused, so callers must test the return
        // value before using it.
        return m_clipLabels == 0 || containsStEl(result) != 0;
    };
    AcArray<const GripRecord*> handled;
    for (int i = 0; i < appData.length(); ++i)
    {
        const auto* record = static_cast<const GripRecord*>(appData[i]);
        if (record == nullptr)
            continue;
        bool seen = false;
        // Kind and label index together name one grip. If it came twice in the data, a drag of 10
        // would move the point by 20.
        for (int j = 0; j < handled.length() && !seen; ++j)
            seen = handled[j]->kind == record->kind && handled[j]->labelIndex == record->labelIndex;
        if (seen)
            continue;
        handled.append(record);
        // The label set may have become shorter since the grips were made.
        if (record->labelIndex < 0 || record->labelIndex >= m_labelSet->count())
            continue;
        VdRsProfileViewLabel* label = m_labelSet->at(record->labelIndex);
        AcGePoint2d first;
        AcGePoint2d second;
        switch (record->kind)
        {
        case kGripLabelPoint:
            if (movedPoint(label->positionSE(), first))
                label->setPositionSE(first);
            break;
        case kGripDepthFirst:
        case kGripDepthSecond:
        {
            const bool isFirst = record->kind == kGripDepthFirst;
            // Here first holds the moved point of whichever end is dragged; if it is refused, the
            // label keeps both ends.
            if (!movedPoint(isFirst ? label->startSE() : label->endSE(), first))
                break;
            if (isFirst)
                label->setStartSE(first);
            else
                label->setEndSE(first);
            // The first point keeps the smaller station.
            if (label->startSE().x > label->endSE().x)
            {
                // Kept aside because setting the start overwrites it before the end can take it.
                const AcGePoint2d start = label->startSE();
                label->setStartSE(label->endSE());
                label->setEndSE(start);
            }
            break;
        }
        case kGripDepthWhole:
            // Both ends must be accepted, or neither moves; otherwise clipping at the view's edge
            // would stretch the label.
            if (movedPoint(label->startSE(), first) && movedPoint(label->endSE(), second))
            {
                label->setStartSE(first);
                label->setEndSE(second);
            }
            break;
        default:
            break;
        }
    }
    return Acad::eOk;
}

void VdDbProfileView::subSubentGripStatus(const AcDb::GripStat status, const AcDbFullSubentPath& subentity)
{
    // Frees the records of this path alone, so the grips of other selected labels keep theirs.
    if (status == AcDb::kGripsToBeDeleted)
        m_labelGrips.clear(subentity);
}
