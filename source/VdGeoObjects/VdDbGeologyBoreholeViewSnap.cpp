// Object snaps and intersections of a borehole view on the segments its columns recorded.
#include "VdDbGeologyBoreholeView.h"

#include "VdGeIntersection.h"

#include "db/AcDb2dPolyline.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGePlane.h"

#include <algorithm>

namespace vdDbGeologyBoreholeViewSnap
{
// Recorded segments are 2D, so every point built from them here lies at Z 0 of the coordinates the
// view stores them in.
AcGePoint3d flat(const AcGePoint2d& point)
{
    return AcGePoint3d(point.x, point.y, 0.0);
}
} // namespace vdDbGeologyBoreholeViewSnap

// The selection mark is the 1-based number of a recorded segment, and apart from the insertion
// snap each mode works on that segment's two ends. Points are appended, so whatever snapPoints
// already holds stays.
Acad::ErrorStatus VdDbGeologyBoreholeView::subGetOsnapPoints(AcDb::OsnapMode osnapMode,
                                                             Adesk::GsMarker gsSelectionMark,
                                                             const AcGePoint3d& pickPoint,
                                                             const AcGePoint3d& lastPoint,
                                                             const AcGeMatrix3d& /*viewXform*/,
                                                             AcGePoint3dArray& snapPoints,
                                                             AcDbIntArray& /*geomIds*/) const
{
    using vdDbGeologyBoreholeViewSnap::flat;
    assertReadEnabled();
    const int count = m_segmentStarts.length();
    // Start and end arrays must pair up index by index, so unequal lengths refuse the snap
    // altogether. With 5 segments, marks 1 to 5 pass while 0 and 6 are refused.
    if (gsSelectionMark <= 0 || count == 0 || count != m_segmentEnds.length() || gsSelectionMark > count)
        return Acad::eNotImplementedYet;
    // Mark 3 reads index 2 of both arrays.
    const int k = static_cast<int>(gsSelectionMark) - 1;
    const AcGePoint3d start = flat(m_segmentStarts[k]);
    const AcGePoint3d end = flat(m_segmentEnds[k]);
    switch (osnapMode)
    {
    case AcDb::kOsModeEnd:
        snapPoints.append(start);
        snapPoints.append(end);
        return Acad::eOk;
    case AcDb::kOsModeMid:
        // From (2, 0) to (10, 4) this gives (6, 2).
        snapPoints.append(start + (end - start) / 2.0);
        return Acad::eOk;
    case AcDb::kOsModeIns:
        // This snap ignores the segment's geometry, yet it is reached only when the mark names a
        // recorded segment.
        snapPoints.append(m_position);
        return Acad::eOk;
    case AcDb::kOsModePerp:
        // A segment of zero length gives no direction for a line, so it adds no point and still
        // returns eOk.
        if (!start.isEqualTo(end))
        {
            // The line is unbounded, so the foot may fall beyond the segment: for (0, 0) to (10,
            // 0) and a last point (14, 5) it is (14, 0).
            const AcGeLine3d line(start, end);
            snapPoints.append(line.closestPointTo(AcGePoint3d(lastPoint.x, lastPoint.y, 0.0)));
        }
        return Acad::eOk;
    case AcDb::kOsModeNear:
    {
        // Here the segment is bounded, so a pick at (14, 5) on (0, 0) to (10, 0) snaps to the end
        // (10, 0).
        const AcGeLineSeg2d segment(m_segmentStarts[k], m_segmentEnds[k]);
        snapPoints.append(flat(segment.closestPointTo(AcGePoint2d(pickPoint.x, pickPoint.y))));
        return Acad::eOk;
    }
    default:
        return Acad::eNotImplementedYet;
    }
}

// Both subIntersectWith overloads end here; plane is null when the caller gave no projection
// plane. Results are appended to points, and eOk can come back with nothing added.
Acad::ErrorStatus VdDbGeologyBoreholeView::intersectSegment(const AcDbEntity* entity, AcDb::Intersect intType,
                                                            const AcGePlane* plane, AcGePoint3dArray& points,
                                                            Adesk::GsMarker thisGsMarker,
                                                            Adesk::GsMarker otherGsMarker) const
{
    using vdDbGeologyBoreholeViewSnap::flat;
    assertReadEnabled();
    if (entity == nullptr)
        return Acad::eNullEntityPointer;
    // The shorter length bounds every index used below, so neither array is read past its end.
    const int count = std::min(m_segmentStarts.length(), m_segmentEnds.length());
    // The other entity's marker has to be positive but plays no further part.
    if (thisGsMarker <= 0 || otherGsMarker <= 0 || thisGsMarker > count)
        return Acad::eNotImplementedYet;
    const int k = static_cast<int>(thisGsMarker) - 1;
    AcGePoint3dArray segment;
    segment.append(flat(m_segmentStarts[k]));
    segment.append(flat(m_segmentEnds[k]));
    // Each cast gives null for an entity of another class, so the first class that matches decides
    // the helper and returns its status.
    if (const auto* line = AcDbLine::cast(entity))
        return VdGeIntersection::intLine(segment, *line, intType, plane, points);
    if (const auto* arc = AcDbArc::cast(entity))
        return VdGeIntersection::intArc(segment, *arc, intType, plane, points);
    if (const auto* circle = AcDbCircle::cast(entity))
        return VdGeIntersection::intCircle(segment, *circle, intType, plane, points);
    if (const auto* polyline = AcDb2dPolyline::cast(entity))
        return VdGeIntersection::intPline(segment, *polyline, intType, plane, points);
    if (const auto* polyline = AcDb3dPolyline::cast(entity))
        return VdGeIntersection::intPline(segment, *polyline, intType, plane, points);
    // Any other entity: the picked segment against every other recorded segment of the view.
    const AcGeLineSeg2d picked(m_segmentStarts[k], m_segmentEnds[k]);
    // Neither intType nor plane affects this loop: it tests bounded 2D segments only.
    for (int i = 0; i < count; ++i)
    {
        // The picked segment would coincide with itself, so it is left out.
        if (i == k)
            continue;
        const AcGeLineSeg2d other(m_segmentStarts[i], m_segmentEnds[i]);
        AcGePoint2d point;
        if (picked.intersectWith(other, point))
            points.append(flat(point));
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbGeologyBoreholeView::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                            const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                            Adesk::GsMarker thisGsMarker,
                                                            Adesk::GsMarker otherGsMarker) const
{
    return intersectSegment(entity, intType, &projPlane, points, thisGsMarker, otherGsMarker);
}

Acad::ErrorStatus VdDbGeologyBoreholeView::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                            AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                            Adesk::GsMarker otherGsMarker) const
{
    return intersectSegment(entity, intType, nullptr, points, thisGsMarker, otherGsMarker);
}
