// AcDbPolyline: drawing, grips, object snaps, transforms, extents, explode and edge
// subentities.

#include "db/AcDbPolyline.h"

#include "db/AcDbArc.h"
#include "db/AcDbExtents.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolylineSegment.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>
#include <numbers>
#include <set>

using vdhost::PlineFrame;
using vdhost::PlineSegment;
using vdhost::plineSegmentOf;

namespace
{
// Works out the drawing, grips, snaps, transform, extents and edge subentities of a polyline held
// as 2-D vertices with bulges, in the plane set by m_normal and m_elevation. Most of the methods
// share one path: a PlineFrame converts between plane and world, plineSegmentOf turns a vertex and
// its bulge into a line or arc, and the result goes back through toWorld. Drawing gives segment i
// the selection marker i + 1, and the snap and subentity methods decode markers by that same
// numbering. Only the grip move and the transform change the polyline, and both finish their
// checks before writing a member.
constexpr double kHalfPi = 0.5 * std::numbers::pi;

// The segments an osnap marker picks: the one of marker - 1, or all of them.
void markedRange(Adesk::GsMarker marker, unsigned int segs, unsigned int& from, unsigned int& to)
{
    // The result is the half-open range [from, to). With 4 segments, marker 3 gives [2, 3), while
    // markers 0 and 5 both give [0, 4). Callers recognise a single segment by to - from == 1,
    // which also holds for a one-segment polyline without a valid marker.
    if (marker >= 1 && marker <= static_cast<Adesk::GsMarker>(segs))
    {
        from = static_cast<unsigned int>(marker - 1);
        to = from + 1;
    }
    else
    {
        from = 0;
        to = segs;
    }
}

// The angle (from the start, in [0, |sweep|]) at which an arc passes a direction angle; -1
// when it does not.
double arcTurnTo(const PlineSegment& seg, double angle)
{
    const double sign = seg.sweep > 0.0 ? 1.0 : -1.0;
    // The sign makes the turn run in the arc's own direction of travel. For a start angle of 0 and
    // a sweep of -pi/2, the direction 3pi/2 gives -(3pi/2), which wraps to pi/2 and is just
    // reached; the direction pi/2 wraps to 3pi/2 and is missed.
    const double turn = vdhost::plineAngleFrom(sign * (angle - seg.startAngle), 0.0);
    // The small slack keeps the arc's own end on it despite rounding. A result of 0 is the start
    // and counts as a hit, so callers must test for >= 0 and not > 0.
    return turn <= std::fabs(seg.sweep) + 1e-12 ? turn : -1.0;
}

AcGePoint2d onArcAt(const PlineSegment& seg, double angle)
{
    return AcGePoint2d(seg.center.x + seg.radius * std::cos(angle),
                       seg.center.y + seg.radius * std::sin(angle));
}

// The line or arc of a segment as a new entity with the polyline's properties; null for a
// segment between equal points.
AcDbEntity* segmentEntity(const AcDbPolyline& polyline, const PlineSegment& seg, const PlineFrame& frame)
{
    // subExplode skips this null, while subSubentPtr hands it on to its caller.
    if (seg.degenerate)
        return nullptr;
    if (!seg.arc)
    {
        auto* line = new AcDbLine(frame.toWorld(seg.start), frame.toWorld(seg.end));
        line->setPropertiesFrom(&polyline);
        // The two end points alone do not fix a normal, and the thickness needs one to run along,
        // so the line takes the normal of the polyline's plane.
        line->setNormal(frame.uz);
        line->setThickness(polyline.thickness());
        return line;
    }
    // Arcs run counter-clockwise about the normal: a clockwise segment from its end.
    const double from = seg.sweep > 0.0 ? seg.startAngle : seg.startAngle + seg.sweep;
    // A clockwise quarter from pi/2 with sweep -pi/2 has from = 0 and becomes the arc from 0 to
    // pi/2: the same curve, but its start is the segment's end.
    auto* arc =
        new AcDbArc(frame.toWorld(seg.center), frame.uz, seg.radius, vdhost::plineAngleFrom(from, 0.0),
                    vdhost::plineAngleFrom(from + std::fabs(seg.sweep), 0.0));
    arc->setPropertiesFrom(&polyline);
    arc->setThickness(polyline.thickness());
    return arc;
}
} // namespace

// --- Drawing ---------------------------------------------------------------------------------------

Adesk::Boolean AcDbPolyline::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    if (worldDraw == nullptr || m_vertices.empty())
        return true;
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    // The traits are changed for this entity only, so the old thickness and fill are kept here and
    // put back on the way out.
    const double previousThickness = traits.thickness();
    const AcGiFillType previousFill = traits.fillType();
    traits.setThickness(m_thickness);
    const bool wide = hasWidth();
    if (wide)
        traits.setFillType(kAcGiFillAlways);
    const unsigned int segs = numSegments();
    // Empty polylines have already returned, so at least one vertex exists here. Marker 1 matches
    // no segment in this case, and markedRange turns it into the empty range [0, 0).
    if (segs == 0)
    {
        traits.setSelectionMarker(1);
        worldDraw->geometry().pline(*this, 0, 0);
    }
    for (unsigned int i = 0; i < segs; ++i)
    {
        // Each segment is drawn by a call of its own because a marker applies to whatever is drawn
        // after it; one call for the whole polyline could not tell the segments apart.
        traits.setSelectionMarker(static_cast<Adesk::GsMarker>(i) + 1);
        // A true result means that drawing is to stop. Leaving by break rather than return still
        // lets the traits be restored below.
        if (worldDraw->geometry().pline(*this, i, 1))
            break;
    }
    if (wide)
        traits.setFillType(previousFill);
    traits.setThickness(previousThickness);
    return true;
}

// --- Grips ---------------------------------------------------------------------------------------

Acad::ErrorStatus AcDbPolyline::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                                 AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    const PlineFrame frame(m_normal, m_elevation);
    // The order of the grips is a contract with subMoveGripPointsAt: first the n vertices, then
    // one middle for each segment. A closed square has vertex grips 0 to 3 and middles 4 to 7, so
    // grip 5 is the middle of segment 1.
    for (size_t i = 0; i < m_vertices.size(); ++i)
    {
        gripPoints.append(frame.toWorld(m_vertices[i].point));
        osnapModes.append(AcDb::kOsModeEnd);
        geomIds.append(static_cast<int>(i));
    }
    const unsigned int segs = numSegments();
    for (unsigned int i = 0; i < segs; ++i)
    {
        // Segments between equal points get a grip as well; leaving one out would shift the index
        // of every later middle.
        gripPoints.append(frame.toWorld(plineSegmentOf(m_vertices, i).pointAt(0.5)));
        osnapModes.append(AcDb::kOsModeMid);
        geomIds.append(static_cast<int>(i));
    }
    return Acad::eOk;
}

// Works in three steps: sort the grips into moved vertices and bent arcs, compute the new bulges
// from the old points, then write points and bulges. The error returns all come before the first
// write, so a bad index or a collapsed arc leaves the vertices as they were.
Acad::ErrorStatus AcDbPolyline::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    assertWriteEnabled();
    const size_t n = m_vertices.size();
    const unsigned int segs = numSegments();
    const PlineFrame frame(m_normal, m_elevation);
    // Only the part of the drag within the plane is used; the elevation does not change.
    const AcGeVector2d move = frame.toPlane(offset);
    // Vertex grips and the middles of lines move vertices; the middle of an arc bends it.
    std::set<size_t> moved;
    std::set<unsigned int> bent;
    for (int k = 0; k < indices.length(); ++k)
    {
        const int index = indices[k];
        if (index < 0 || static_cast<size_t>(index) >= n + segs)
            return Acad::eInvalidIndex;
        if (static_cast<size_t>(index) < n)
        {
            // A set is used because one vertex can be reached through several grips, such as its
            // own and the middles of both adjoining lines, and must still move only once.
            moved.insert(static_cast<size_t>(index));
            continue;
        }
        const unsigned int seg = static_cast<unsigned int>(index - n);
        if (plineSegmentOf(m_vertices, seg).arc)
            bent.insert(seg);
        else
        {
            moved.insert(seg);
            // The modulo takes the closing segment of a closed polyline back to vertex 0.
            moved.insert((seg + 1) % n);
        }
    }
    std::vector<double> newBulges(n);
    for (size_t i = 0; i < n; ++i)
        newBulges[i] = m_vertices[i].bulge;
    for (const unsigned int seg : bent)
    {
        const size_t next = (seg + 1) % n;
        // Shifting both ends by the same offset is a plain translation, which leaves the bulge
        // valid.
        if (moved.count(seg) != 0 && moved.count(next) != 0)
            continue; // the whole arc moves
        const PlineSegment arc = plineSegmentOf(m_vertices, seg);
        const AcGePoint2d a = moved.count(seg) != 0 ? arc.start + move : arc.start;
        const AcGePoint2d b = moved.count(next) != 0 ? arc.end + move : arc.end;
        const AcGePoint2d m = arc.pointAt(0.5) + move;
        // The bulge of the arc from a through m to b: the chord's signed sagitta ratio.
        const AcGeVector2d chord = b - a;
        const double chordLength = chord.length();
        // With its ends together an arc has no chord to measure a bulge against. Writing the test
        // as a negation rejects NaN too.
        if (!(chordLength > vdhost::kPlinePointTol))
            return Acad::eInvalidInput;
        const AcGeVector2d am = m - a;
        const AcGeVector2d mb = b - m;
        const double crossMid = am.x * mb.y - am.y * mb.x;
        // The cross product is twice the area of triangle a, m, b. Comparing it with the squared
        // chord makes the test independent of drawing size; a middle dragged onto the chord's line
        // turns the arc into a line.
        if (std::fabs(crossMid) <= 1e-12 * chordLength * chordLength)
        {
            newBulges[seg] = 0.0;
            continue;
        }
        // The included angle is twice the angle at m's inscribed position: 2 (pi - angle amb).
        const double inscribed = std::atan2(std::fabs(crossMid), -am.dotProduct(mb));
        const double included = 2.0 * (std::numbers::pi - inscribed);
        // For a = (0,0), m = (1,-1), b = (2,0) the cross product is 2 and the dot product 0, so
        // inscribed is pi/2, included is pi and the bulge is tan(pi/4) = 1, a counter-clockwise
        // half circle. A left turn at m gives a positive bulge, a right turn a negative one.
        newBulges[seg] = (crossMid > 0.0 ? 1.0 : -1.0) * std::tan(included / 4.0);
    }
    for (const size_t i : moved)
        m_vertices[i].point += move;
    for (size_t i = 0; i < n; ++i)
        m_vertices[i].bulge = newBulges[i];
    changed();
    return Acad::eOk;
}

// --- Object snaps --------------------------------------------------------------------------------

Acad::ErrorStatus AcDbPolyline::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                  const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                  const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                  AcDbIntArray&) const
{
    assertReadEnabled();
    if (m_vertices.empty())
        return Acad::eOk;
    const PlineFrame frame(m_normal, m_elevation);
    const unsigned int segs = numSegments();
    unsigned int from = 0;
    unsigned int to = 0;
    markedRange(gsSelectionMark, segs, from, to);
    // Perpendicular and tangent snaps are sought from this point as projected into the plane; the
    // nearest snap uses pickPoint instead.
    const AcGePoint2d last = frame.toPlane(lastPoint);
    switch (osnapMode)
    {
    case AcDb::kOsModeEnd:
        if (segs == 0)
            snapPoints.append(frame.toWorld(m_vertices.front().point));
        else if (to - from == 1)
        {
            const PlineSegment seg = plineSegmentOf(m_vertices, from);
            snapPoints.append(frame.toWorld(seg.start));
            snapPoints.append(frame.toWorld(seg.end));
        }
        else
            for (const Vertex& v : m_vertices)
                snapPoints.append(frame.toWorld(v.point));
        break;
    case AcDb::kOsModeMid:
        for (unsigned int i = from; i < to; ++i)
        {
            const PlineSegment seg = plineSegmentOf(m_vertices, i);
            if (!seg.degenerate)
                snapPoints.append(frame.toWorld(seg.pointAt(0.5)));
        }
        break;
    case AcDb::kOsModeCen:
        for (unsigned int i = from; i < to; ++i)
        {
            const PlineSegment seg = plineSegmentOf(m_vertices, i);
            if (seg.arc)
                snapPoints.append(frame.toWorld(seg.center));
        }
        break;
    case AcDb::kOsModeQuad:
        for (unsigned int i = from; i < to; ++i)
        {
            const PlineSegment seg = plineSegmentOf(m_vertices, i);
            if (!seg.arc)
                continue;
            // Quadrants are counted from the X axis of the polyline's plane, which in a tilted
            // plane need not line up with a world axis.
            for (int q = 0; q < 4; ++q)
                if (arcTurnTo(seg, q * kHalfPi) >= 0.0)
                    snapPoints.append(frame.toWorld(onArcAt(seg, q * kHalfPi)));
        }
        break;
    case AcDb::kOsModePerp:
        for (unsigned int i = from; i < to; ++i)
        {
            const PlineSegment seg = plineSegmentOf(m_vertices, i);
            if (seg.degenerate)
                continue;
            if (!seg.arc)
            {
                const double t = seg.closestParamExtended(last);
                // The parameter is not clamped, so a foot beyond either end shows as t < 0 or t >
                // 1 and gives no snap.
                if (t >= 0.0 && t <= 1.0)
                    snapPoints.append(frame.toWorld(seg.pointAt(t)));
                continue;
            }
            // Seen from the centre every radius is perpendicular, so there is no particular point
            // to offer.
            if (last.distanceTo(seg.center) <= vdhost::kPlinePointTol)
                continue;
            // Both points of the circle on the line through the centre.
            const double angle = std::atan2(last.y - seg.center.y, last.x - seg.center.x);
            for (const double a : {angle, angle + std::numbers::pi})
                if (arcTurnTo(seg, a) >= 0.0)
                    snapPoints.append(frame.toWorld(onArcAt(seg, a)));
        }
        break;
    case AcDb::kOsModeTan:
        for (unsigned int i = from; i < to; ++i)
        {
            const PlineSegment seg = plineSegmentOf(m_vertices, i);
            if (!seg.arc)
                continue;
            const double dist = last.distanceTo(seg.center);
            if (!(dist > seg.radius))
                continue;
            const double base = std::atan2(last.y - seg.center.y, last.x - seg.center.x);
            // The radius to a tangent point is square to the tangent, so its angle from the line
            // to the centre has cosine radius / dist. A radius of 1 seen from distance 2 gives
            // tangent points 60 degrees to either side. The test above keeps the ratio below 1.
            const double spread = std::acos(seg.radius / dist);
            for (const double a : {base + spread, base - spread})
                if (arcTurnTo(seg, a) >= 0.0)
                    snapPoints.append(frame.toWorld(onArcAt(seg, a)));
        }
        break;
    case AcDb::kOsModeNear:
    {
        // The view direction: the view's Z axis in world coordinates.
        AcGeVector3d viewDir(viewXform.entry[2][0], viewXform.entry[2][1], viewXform.entry[2][2]);
        if (viewDir.isZeroLength())
            viewDir = AcGeVector3d::kZAxis;
        AcGePoint3d nearest;
        if (to - from == 1)
        {
            // The marked segment alone, measured across the view as getClosestPointTo does.
            const PlineSegment seg = plineSegmentOf(m_vertices, from);
            const AcGeVector3d u = viewDir.normal();
            const double along = u.dotProduct(frame.uz);
            AcGePoint3d pick = pickPoint;
            // Slides the pick along the view direction onto the plane. With the view along -Z, a
            // +Z normal and a pick 5 above the plane, along is -1 and the pick moves by 5 times
            // the view direction, down onto the plane.
            if (std::fabs(along) > 1e-12)
                pick = pickPoint + u * (-frame.heightOf(pickPoint) / along);
            const AcGeVector2d across = frame.toPlane(u);
            // In an oblique view, distances across the view differ from distances in the plane, so
            // viewNearest gets the tilt direction and its cosine. Looking straight at the plane
            // the two agree, and edge-on the pick cannot be slid onto it; both cases use the
            // closest point in the plane.
            if (std::fabs(along) > 1e-12 && across.length() >= 1e-12)
                snapPoints.append(frame.toWorld(viewNearest(frame.toPlane(pick), across / across.length(),
                                                            std::fabs(along), false, from, to)));
            else
                snapPoints.append(frame.toWorld(seg.pointAt(seg.closestParam(frame.toPlane(pick)))));
        }
        else if (getClosestPointTo(pickPoint, viewDir, nearest) == Acad::eOk)
            snapPoints.append(nearest);
        break;
    }
    default:
        break;
    }
    return Acad::eOk;
}

// --- Transform and extents -----------------------------------------------------------------------

Acad::ErrorStatus AcDbPolyline::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    const PlineFrame frame(m_normal, m_elevation);
    const AcGeVector3d mx = xform * frame.ux;
    const AcGeVector3d my = xform * frame.uy;
    const AcGeVector3d mz = xform * frame.uz;
    const AcGeVector3d image = mx.crossProduct(my);
    const double imageLength = image.length();
    // Nothing has been written yet, so refusing here leaves the polyline unchanged.
    if (!(imageLength > 1e-12 * std::max(1.0, mx.length() * my.length())))
        return Acad::eNotApplicable; // the plane collapses onto a line
    const double det = image.dotProduct(mz);
    // Keeps the new normal on the same side as the image of the old one, even for a mirror.
    // Mirroring X on a +Z polyline gives a cross product of -Z and a negative det, so the normal
    // stays +Z and the reversal shows up as det2 < 0 instead.
    const AcGeVector3d newNormal = image / (det < 0.0 ? -imageLength : imageLength);
    const PlineFrame target(newNormal, 0.0);
    const AcGeVector2d a = target.toPlane(mx);
    const AcGeVector2d b = target.toPlane(my);
    const double det2 = a.x * b.y - a.y * b.x;
    const double scale = std::sqrt(std::fabs(det2));
    // A bulge can only describe a circular arc, so the images of the plane's axes must stay
    // equally long and perpendicular. Scaling by 2 in X alone gives lengths 2 and 1 and is refused
    // if there are bulges; straight polylines pass, with widths scaled by sqrt(2), the root of the
    // area factor.
    const bool similar = std::fabs(a.length() - b.length()) <= 1e-9 * scale &&
                         std::fabs(a.dotProduct(b)) <= 1e-9 * scale * scale;
    if (hasBulges() && !similar)
        return Acad::eNotApplicable;
    const AcGePoint3d origin = xform * (AcGePoint3d::kOrigin + frame.uz * m_elevation);
    // Every point of the new plane has the same product with its unit normal, so the image of one
    // point of the old plane is enough to find the elevation.
    const double elevation = origin.x * newNormal.x + origin.y * newNormal.y + origin.z * newNormal.z;
    const double sign = det2 < 0.0 ? -1.0 : 1.0;
    for (Vertex& v : m_vertices)
    {
        v.point = target.toPlane(xform * frame.toWorld(v.point));
        // A mirror within the plane turns counter-clockwise arcs into clockwise ones, so the
        // bulges change sign.
        v.bulge *= sign;
        v.startWidth *= scale;
        v.endWidth *= scale;
    }
    m_defaultWidth *= scale;
    // Only the part of the extrusion along the new normal counts. Given the choice of normal
    // above, this factor is not negative, so a mirror does not flip the thickness.
    m_thickness *= mz.dotProduct(newNormal);
    m_normal = newNormal;
    m_elevation = elevation;
    changed();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    if (m_vertices.empty())
        return Acad::eInvalidExtents;
    const PlineFrame frame(m_normal, m_elevation);
    const AcGeVector3d rise = frame.uz * m_thickness;
    AcDbExtents box;
    const auto add = [&](const AcGePoint2d& p)
    {
        const AcGePoint3d w = frame.toWorld(p);
        box.addPoint(w);
        if (m_thickness != 0.0)
            box.addPoint(w + rise);
    };
    // The vertices bound all straight segments; only arcs can reach further, and they are handled
    // below.
    for (const Vertex& v : m_vertices)
        add(v.point);
    const unsigned int segs = numSegments();
    for (unsigned int i = 0; i < segs; ++i)
    {
        const PlineSegment seg = plineSegmentOf(m_vertices, i);
        if (!seg.arc)
            continue;
        // Along each world axis the circle is extreme where its plane direction is along the
        // axis's projection onto the plane.
        for (int axis = 0; axis < 3; ++axis)
        {
            const double cx = axis == 0 ? frame.ux.x : axis == 1 ? frame.ux.y : frame.ux.z;
            const double cy = axis == 0 ? frame.uy.x : axis == 1 ? frame.uy.y : frame.uy.z;
            // The axis is perpendicular to the plane, so the arc does not vary along it and the
            // vertices already give its extent.
            if (cx == 0.0 && cy == 0.0)
                continue;
            const double angle = std::atan2(cy, cx);
            // These are the circle's highest and lowest points along the axis, used only if the
            // arc passes them. A half circle from angle 0 to pi in the XY plane adds its top at
            // pi/2 for the Y axis but not the bottom at 3pi/2.
            for (const double a : {angle, angle + std::numbers::pi})
                if (arcTurnTo(seg, a) >= 0.0)
                    add(onArcAt(seg, a));
        }
    }
    extents.addExt(box);
    return Acad::eOk;
}

// --- Explode and subentities ---------------------------------------------------------------------

Acad::ErrorStatus AcDbPolyline::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    const PlineFrame frame(m_normal, m_elevation);
    const unsigned int segs = numSegments();
    // The pieces come in segment order and are new entities for the caller to own. A polyline
    // without segments adds nothing and still reports eOk.
    for (unsigned int i = 0; i < segs; ++i)
        if (AcDbEntity* piece = segmentEntity(*this, plineSegmentOf(m_vertices, i), frame))
            entitySet.append(piece);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                            const AcGePoint3d&, const AcGeMatrix3d&,
                                                            int& numPaths, AcDbFullSubentPath*& subentPaths,
                                                            int numInserts,
                                                            AcDbObjectId* entAndInsertStack) const
{
    assertReadEnabled();
    // Cleared before any check, so an error return leaves the caller with no paths and a null
    // pointer.
    numPaths = 0;
    subentPaths = nullptr;
    if (type != AcDb::kEdgeSubentType)
        return Acad::eWrongSubentityType;
    if (gsMark < 1 || gsMark > static_cast<Adesk::GsMarker>(numSegments()))
        return Acad::eInvalidInput;
    // The id path outermost first: the insert stack (entity first, innermost insert next)
    // read backwards, else the entity alone.
    AcDbObjectIdArray ids;
    // Reads numInserts + 1 entries, so the stack must hold the entity as well as the inserts. With
    // 2 inserts, the stack entity, inner, outer becomes the path outer, inner, entity.
    if (entAndInsertStack != nullptr && numInserts > 0)
        for (int i = numInserts; i >= 0; --i)
            ids.append(entAndInsertStack[i]);
    else
        ids.append(objectId());
    // The array is handed over to the caller, who must release it with delete[].
    subentPaths = new AcDbFullSubentPath[1];
    // The subentity index is the marker itself, counted from 1, so subGetGsMarkersAtSubentPath can
    // return it unchanged and subSubentPtr subtracts 1 to get the segment.
    subentPaths[0] = AcDbFullSubentPath(ids, AcDbSubentId(AcDb::kEdgeSubentType, gsMark));
    numPaths = 1;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                            AcDbGsMarkerArray& gsMarkers) const
{
    assertReadEnabled();
    if (subPath.subentId().type() != AcDb::kEdgeSubentType)
        return Acad::eWrongSubentityType;
    const Adesk::GsMarker index = subPath.subentId().index();
    if (index < 1 || index > static_cast<Adesk::GsMarker>(numSegments()))
        return Acad::eInvalidInput;
    gsMarkers.append(index);
    return Acad::eOk;
}

// Builds a new, separate line or arc that the caller owns. The result is null for a subentity that
// is not an edge, for an index outside 1 to the segment count, and for a segment between equal
// points.
AcDbEntity* AcDbPolyline::subSubentPtr(const AcDbFullSubentPath& id) const
{
    assertReadEnabled();
    const Adesk::GsMarker index = id.subentId().index();
    if (id.subentId().type() != AcDb::kEdgeSubentType || index < 1 ||
        index > static_cast<Adesk::GsMarker>(numSegments()))
        return nullptr;
    return segmentEntity(*this, plineSegmentOf(m_vertices, static_cast<unsigned int>(index - 1)),
                         PlineFrame(m_normal, m_elevation));
}
