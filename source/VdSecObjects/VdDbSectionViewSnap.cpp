// Object snaps and intersections of a section view: a positive marker names the line recorded
// under it by the last draw (frame and bands), a negative one a label or an intertrack
// dimension; projections and alignment marks answer the insertion snap.

#include "VdDbSectionView.h"

#include "VdDbCrossSection.h"
#include "VdGeIntersection.h"
#include "VdRsSectionViewAlignment.h"
#include "VdRsSectionViewAlignmentSet.h"
#include "VdRsSectionViewIntertrack.h"
#include "VdRsSectionViewIntertrackSet.h"
#include "VdRsSectionViewLabel.h"
#include "VdRsSectionViewLabelSet.h"
#include "VdRsSectionViewProjection.h"
#include "VdRsSectionViewProjectionSet.h"
#include "VdSc.h"

#include "db/AcDb2dPolyline.h"
#include "db/AcDb3dPolyline.h"
#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg2d.h"

#include <algorithm>
#include <climits>

namespace vdDbSectionViewSnap
{
// Compared exactly: a projection or mark with either coordinate at this value has no place in the
// view and gives no snap point.
constexpr double kUndefined = -1e20;
// Allows the insertion points of projections and marks but names no line or label. It is negative
// itself, so it has to be tested before the other negative markers.
constexpr Adesk::GsMarker kNoMarker = INT_MIN;

AcGePoint3d flat(const AcGePoint2d& point)
{
    return AcGePoint3d(point.x, point.y, 0.0);
}
} // namespace vdDbSectionViewSnap

// Markers count from 1: with five recorded lines, marker 1 reads index 0 and marker 5 index 4,
// while 0, 6 and negative markers answer false and leave start and end untouched.
bool VdDbSectionView::recordedLine(Adesk::GsMarker marker, AcGePoint2d& start, AcGePoint2d& end) const
{
    // The shorter array sets the limit, so an index is valid in both.
    const int count = std::min(m_segmentStarts.length(), m_segmentEnds.length());
    if (marker <= 0 || marker > count)
        return false;
    start = m_segmentStarts[static_cast<int>(marker) - 1];
    end = m_segmentEnds[static_cast<int>(marker) - 1];
    return true;
}

// Works in stages: marker 0 is refused, the insertion mode first collects projections and
// alignment marks, and then the sign of the marker selects a label or dimension (negative) or a
// recorded line (positive). Points are appended to the caller's array, so what the insertion stage
// found stays there whatever the later stages return.
Acad::ErrorStatus VdDbSectionView::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                     const AcGeMatrix3d& /*viewXform*/, AcGePoint3dArray& snapPoints,
                                                     AcDbIntArray& /*geomIds*/) const
{
    using namespace vdDbSectionViewSnap;
    assertReadEnabled();
    if (gsSelectionMark == 0)
        return Acad::eNotImplementedYet;
    if (osnapMode == AcDb::kOsModeIns)
    {
        // Projected objects, then the marks of other alignments, wherever the pick was.
        for (int i = 0; i < m_projectionSet->count(); ++i)
        {
            const VdRsSectionViewProjection* projection = m_projectionSet->at(i);
            if (projection->offset() != kUndefined && projection->elevation() != kUndefined)
                snapPoints.append(transToAcad(projection->offset(), projection->elevation(), 0));
        }
        for (int i = 0; i < m_alignmentSet->count(); ++i)
        {
            const VdRsSectionViewAlignment* mark = m_alignmentSet->at(i);
            if (mark->offset() != kUndefined && mark->elevation() != kUndefined)
                snapPoints.append(transToAcad(mark->offset(), mark->elevation(), 0));
        }
    }
    if (gsSelectionMark == kNoMarker)
        return Acad::eOk;
    if (gsSelectionMark < 0)
    {
        // Labels come first and intertrack dimensions follow in one numbering. With three labels,
        // marker -1 is label 0, -3 is label 2 and -4 gives index 3, which is dimension 0. An index
        // past both sets gives no further points.
        const int index = static_cast<int>(-gsSelectionMark - 1);
        const int labelCount = m_labelSet->count();
        if (index < labelCount)
        {
            const VdRsSectionViewLabel* label = m_labelSet->at(index);
            if (label->type() == VdSc::kStyleViewLabelOffsetElevation)
            {
                // This label has a single point, so it answers the insertion mode alone.
                if (osnapMode != AcDb::kOsModeIns)
                    return Acad::eNotImplementedYet;
                snapPoints.append(transToAcad(label->positionOE(), 0));
                return Acad::eOk;
            }
            if (label->type() == VdSc::kStyleViewLabelGrade)
            {
                // A grade label spans two points, so it answers the end and middle modes; other
                // modes are not implemented for it.
                if (osnapMode == AcDb::kOsModeEnd)
                {
                    snapPoints.append(transToAcad(label->startOE(), 0));
                    snapPoints.append(transToAcad(label->endOE(), 0));
                    return Acad::eOk;
                }
                if (osnapMode == AcDb::kOsModeMid)
                {
                    snapPoints.append(transToAcad(label->middleOE(), 0));
                    return Acad::eOk;
                }
                return Acad::eNotImplementedYet;
            }
            return Acad::eOk;
        }
        const int intertrack = index - labelCount;
        if (intertrack < m_intertrackSet->count())
        {
            const VdRsSectionViewIntertrack* dimension = m_intertrackSet->at(intertrack);
            // Stays empty for modes other than end and middle, so the loop below adds nothing and
            // the call still succeeds.
            AcGePoint2dArray points;
            if (osnapMode == AcDb::kOsModeEnd)
                points = dimension->dimensionPointEndArray();
            else if (osnapMode == AcDb::kOsModeMid)
                points = dimension->dimensionPointMidArray();
            for (int i = 0; i < points.length(); ++i)
                snapPoints.append(transToAcad(points[i], 0));
        }
        return Acad::eOk;
    }
    AcGePoint2d start;
    AcGePoint2d end;
    // A marker beyond the recorded lines is not an error; the insertion points already collected
    // are kept.
    if (!recordedLine(gsSelectionMark, start, end))
        return Acad::eOk;
    switch (osnapMode)
    {
    case AcDb::kOsModeEnd:
        // Recorded ends are used as they are, without transToAcad, which the label, projection and
        // dimension points need because they are held as offset and elevation.
        snapPoints.append(flat(start));
        snapPoints.append(flat(end));
        return Acad::eOk;
    case AcDb::kOsModeMid:
        // Half the vector is added to the start because points cannot be summed: (0,0) to (10,4)
        // gives (5,2).
        snapPoints.append(flat(start + (end - start) / 2.0));
        return Acad::eOk;
    case AcDb::kOsModeIns:
        snapPoints.append(position());
        return Acad::eOk;
    case AcDb::kOsModePerp:
        // The foot on the infinite line through the recorded line; none for a point line.
        if (!start.isEqualTo(end))
        {
            const AcGeLine3d line(flat(start), flat(end));
            // The foot is taken from the last point entered, not from the pick, and may lie beyond
            // the ends: for a line from (0,0) to (10,0), a last point of (15,3) gives (15,0).
            const AcGePoint3d foot = line.closestPointTo(AcGePoint3d(lastPoint.x, lastPoint.y, 0.0));
            snapPoints.append(AcGePoint3d(foot.x, foot.y, 0.0));
        }
        return Acad::eOk;
    case AcDb::kOsModeNear:
    {
        // A bounded segment, unlike the perpendicular case: for a line from (0,0) to (10,0), a
        // pick at (15,3) gives the end (10,0).
        const AcGeLineSeg2d segment(start, end);
        snapPoints.append(flat(segment.closestPointTo(AcGePoint2d(pickPoint.x, pickPoint.y))));
        return Acad::eOk;
    }
    default:
        return Acad::eNotImplementedYet;
    }
}

// Shared body of both subIntersectWith overloads; a null plane means the call without a projection
// plane. The recorded line under this view's marker is intersected by a routine chosen from the
// other entity's class. For a cross section the roles are swapped: the section is asked to
// intersect with this view, so the two markers change places as well.
Acad::ErrorStatus VdDbSectionView::intersectRecorded(const AcDbEntity* entity, AcDb::Intersect intType,
                                                     const AcGePlane* plane, AcGePoint3dArray& points,
                                                     Adesk::GsMarker thisGsMarker,
                                                     Adesk::GsMarker otherGsMarker) const
{
    using namespace vdDbSectionViewSnap;
    assertReadEnabled();
    if (entity == nullptr)
        return Acad::eNullEntityPointer;
    AcGePoint2d start;
    AcGePoint2d end;
    // Unlike the snaps, this needs a positive marker within the recorded lines; 0 or a label's
    // marker is answered as not implemented.
    if (!recordedLine(thisGsMarker, start, end))
        return Acad::eNotImplementedYet;
    // The line is passed on as a path of two points at elevation 0, the form the intersection
    // helpers take.
    AcGePoint3dArray picked;
    picked.append(flat(start));
    picked.append(flat(end));
    Acad::ErrorStatus es = Acad::eOk;
    if (const auto* line = AcDbLine::cast(entity))
        es = VdGeIntersection::intLine(picked, *line, intType, plane, points);
    else if (const auto* arc = AcDbArc::cast(entity))
        es = VdGeIntersection::intArc(picked, *arc, intType, plane, points);
    else if (const auto* circle = AcDbCircle::cast(entity))
        es = VdGeIntersection::intCircle(picked, *circle, intType, plane, points);
    else if (const auto* polyline = AcDb2dPolyline::cast(entity))
        es = VdGeIntersection::intPline(picked, *polyline, intType, plane, points);
    else if (const auto* polyline3d = AcDb3dPolyline::cast(entity))
        es = VdGeIntersection::intPline(picked, *polyline3d, intType, plane, points);
    else if (const auto* section = VdDbCrossSection::cast(entity))
    {
        // The section answers with this view's marker as the other one.
        es = plane != nullptr
                 ? section->intersectWith(this, intType, *plane, points, otherGsMarker, thisGsMarker)
                 : section->intersectWith(this, intType, points, otherGsMarker, thisGsMarker);
    }
    else
    {
        // Anything else, this view included: the line against every other recorded line.
        const AcGeLineSeg2d mine(start, end);
        const int count = std::min(m_segmentStarts.length(), m_segmentEnds.length());
        for (int i = 0; i < count; ++i)
        {
            // The picked line would only meet itself, so it is left out: marker 3 skips index 2.
            if (i == static_cast<int>(thisGsMarker) - 1)
                continue;
            AcGePoint2d crossing;
            // Both are bounded segments, so a crossing counts only where the drawn lines
            // themselves meet, within the global tolerance.
            if (mine.intersectWith(AcGeLineSeg2d(m_segmentStarts[i], m_segmentEnds[i]), crossing, AcGeContext::gTol))
                points.append(flat(crossing));
        }
    }
    return es;
}

Acad::ErrorStatus VdDbSectionView::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                    AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                    Adesk::GsMarker otherGsMarker) const
{
    // The null plane selects the plain form, also when the call is handed on to a cross section.
    return intersectRecorded(entity, intType, nullptr, points, thisGsMarker, otherGsMarker);
}

Acad::ErrorStatus VdDbSectionView::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                    const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                    Adesk::GsMarker thisGsMarker,
                                                    Adesk::GsMarker otherGsMarker) const
{
    // The plane is passed by address and used only during the call.
    return intersectRecorded(entity, intType, &projPlane, points, thisGsMarker, otherGsMarker);
}
