/*
 * Implements a straight line entity kept as two end points, a thickness and a unit normal. Curve
 * queries use the distance from the start as the parameter, so parameter and distance are the same
 * number, and a tolerance that grows with the coordinates decides what still counts as on the
 * line. Edits that can be refused test their input before assertWriteEnabled, so a refused edit
 * leaves the line untouched. Offsets, splits, projections and subentity copies are returned as new
 * line objects. The DWG and DXF readers collect values in locals and set the members only after
 * checking them, matching what the writers put out.
 */
#include "db/AcDbLine.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbFullSubentPath.h"
#include "db/DbCurveMath.h"
#include "db/DbDxfGroups.h"
#include "db/DbListOutput.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <algorithm>
#include <cmath>

// Registers the class under its parent AcDbCurve with the DXF entity name LINE; the 0 means no
// special proxy flags.
ACRX_DXF_DEFINE_MEMBERS(AcDbLine, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, LINE, "")

namespace
{
// Written by dwgOutFields and compared by dwgInFields. Raise it when the fields after it change,
// and keep a branch there that still reads the old layout.
constexpr Adesk::UInt32 kLineVersion = 1;

// Points within this distance count as on the line (grows with the coordinates' size).
double onTolerance(const AcGePoint3d& a, const AcGePoint3d& b)
{
    // The larger of the two tolerances wins, so a line with one end near the origin and the other
    // far out is judged by its far end.
    return std::max(vdhost::curveOnTolerance(a), vdhost::curveOnTolerance(b));
}
} // namespace

// Yields a zero-length line, which is a legal state: the methods below that divide by the length
// or need a direction handle it separately.
AcDbLine::AcDbLine() = default;

// Thickness and normal keep their member initialisers, 0 and +Z. The points are taken unchecked,
// so equal ends are accepted.
AcDbLine::AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end) : m_start(start), m_end(end) {}

AcDbLine::~AcDbLine() = default;

// --- Properties ------------------------------------------------------------------------------

AcGePoint3d AcDbLine::startPoint() const
{
    assertReadEnabled();
    return m_start;
}

Acad::ErrorStatus AcDbLine::setStartPoint(const AcGePoint3d& point)
{
    assertWriteEnabled();
    m_start = point;
    return Acad::eOk;
}

AcGePoint3d AcDbLine::endPoint() const
{
    assertReadEnabled();
    return m_end;
}

Acad::ErrorStatus AcDbLine::setEndPoint(const AcGePoint3d& point)
{
    assertWriteEnabled();
    m_end = point;
    return Acad::eOk;
}

double AcDbLine::thickness() const
{
    assertReadEnabled();
    return m_thickness;
}

Acad::ErrorStatus AcDbLine::setThickness(double thickness)
{
    // Infinity and NaN are refused, as the DWG and DXF readers also do. Negative values pass and
    // extrude against the normal.
    if (!std::isfinite(thickness))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_thickness = thickness;
    return Acad::eOk;
}

AcGeVector3d AcDbLine::normal() const
{
    assertReadEnabled();
    return m_normal;
}

Acad::ErrorStatus AcDbLine::setNormal(const AcGeVector3d& normal)
{
    if (normal.isZeroLength())
        return Acad::eInvalidInput;
    assertWriteEnabled();
    // The normal is kept at unit length because other methods multiply it by the thickness
    // directly, as subGetGeomExtents does to find the extruded corners.
    m_normal = normal.normal();
    return Acad::eOk;
}

// True even for zero length, since getPlane can supply a plane through any line.
Adesk::Boolean AcDbLine::isPlanar() const
{
    assertReadEnabled();
    return true;
}

// Since infinitely many planes hold a line, this picks the one whose normal is closest to the
// line's own. The double cross product removes from m_normal its part along the line: direction
// (2,0,0) and normal (0,0,1) give (0,-2,0), then (0,0,4), normalised to +Z.
Acad::ErrorStatus AcDbLine::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    const AcGeVector3d dir = m_end - m_start;
    // The plane through the line that holds the normal's direction when it can, else any.
    AcGeVector3d n = dir.crossProduct(m_normal).crossProduct(dir);
    // The cross product vanishes when the normal runs along the line or the ends coincide. In the
    // first case any perpendicular serves; in the second there is no direction to respect, so the
    // normal itself is used.
    if (dir.isZeroLength() || n.isZeroLength())
        n = dir.isZeroLength() ? m_normal : dir.perpVector();
    plane = AcGePlane(m_start, n.normal());
    // Tells the caller that the plane is one choice among many, not the only one.
    planarity = AcDb::kLinear;
    return Acad::eOk;
}

void AcDbLine::getEcs(AcGeMatrix3d& retVal) const
{
    assertReadEnabled();
    retVal = AcGeMatrix3d::planeToWorld(m_normal);
}

// --- Curve protocol --------------------------------------------------------------------------

Adesk::Boolean AcDbLine::isClosed() const
{
    assertReadEnabled();
    return false;
}

Adesk::Boolean AcDbLine::isPeriodic() const
{
    assertReadEnabled();
    return false;
}

Acad::ErrorStatus AcDbLine::getStartParam(double& param) const
{
    assertReadEnabled();
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getEndParam(double& param) const
{
    assertReadEnabled();
    // The upper parameter limit is the current length, so parameters held by a caller go stale
    // once an end point moves.
    param = m_start.distanceTo(m_end);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getStartPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    point = m_start;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getEndPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    point = m_end;
    return Acad::eOk;
}

// Parameters up to the tolerance beyond either end are accepted and not clamped, so the point may
// lie that little bit outside the segment.
Acad::ErrorStatus AcDbLine::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    const double length = m_start.distanceTo(m_end);
    const double tol = onTolerance(m_start, m_end);
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    // The same form is used in the other parameter checks.
    if (!(param >= -tol && param <= length + tol))
        return Acad::eInvalidInput;
    point = length > 0.0 ? m_start + (m_end - m_start) * (param / length) : m_start;
    return Acad::eOk;
}

// Projects the point onto the line's direction and accepts it only if the foot is within the ends
// and the point is near the foot, both by the tolerance. For a line from (0,0,0) to (10,0,0), the
// point (4,0,0) gives 4, while (4,1,0) is refused for lying 1 off the line.
Acad::ErrorStatus AcDbLine::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    assertReadEnabled();
    const double length = m_start.distanceTo(m_end);
    const double tol = onTolerance(m_start, m_end);
    // Without a length there is no unit vector to project on, so only the start point itself,
    // within tolerance, matches.
    if (length <= 0.0)
    {
        if (!(point.distanceTo(m_start) <= tol)) // NaN is on no line
            return Acad::eInvalidInput;
        param = 0.0;
        return Acad::eOk;
    }
    const AcGeVector3d unit = (m_end - m_start) / length;
    const double t = (point - m_start).dotProduct(unit);
    if (!(t >= -tol && t <= length + tol && point.distanceTo(m_start + unit * t) <= tol))
        return Acad::eInvalidInput;
    // A point accepted just past an end is brought back, so the answer lies within 0 .. length.
    param = std::clamp(t, 0.0, length);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getDistAtParam(double param, double& dist) const
{
    assertReadEnabled();
    const double tol = onTolerance(m_start, m_end);
    if (!(param >= -tol && param <= m_start.distanceTo(m_end) + tol))
        return Acad::eInvalidInput;
    // A slightly negative parameter becomes 0; one slightly over the length is passed on
    // unchanged.
    dist = std::max(param, 0.0);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    const double tol = onTolerance(m_start, m_end);
    if (!(dist >= -tol && dist <= m_start.distanceTo(m_end) + tol))
        return Acad::eInvalidInput;
    // The inverse of getDistAtParam, with the same limits and the same treatment of values just
    // outside them.
    param = std::max(dist, 0.0);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    AcGePoint3d point;
    // Called for its range check and error code; the point itself is not used.
    const Acad::ErrorStatus es = getPointAtParam(param, point);
    if (es != Acad::eOk)
        return es;
    const AcGeVector3d dir = m_end - m_start;
    // The parameter is a distance, so the derivative has length 1 whatever the line's size.
    // Coincident ends give the zero vector.
    firstDeriv = dir.isZeroLength() ? AcGeVector3d() : dir.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    AcGePoint3d point;
    // The derivative is zero everywhere, yet a parameter outside the line must still fail as it
    // does in getFirstDeriv.
    const Acad::ErrorStatus es = getPointAtParam(param, point);
    if (es != Acad::eOk)
        return es;
    secDeriv = AcGeVector3d();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                              Adesk::Boolean extend) const
{
    assertReadEnabled();
    // Coincident ends define no direction for the geometry classes below, so the single point is
    // the answer, whether or not extension is asked for.
    if (m_start.isEqualTo(m_end))
    {
        pointOnCurve = m_start;
        return Acad::eOk;
    }
    // The infinite line allows feet beyond the ends; the segment stops at the nearer end.
    if (extend)
        pointOnCurve = AcGeLine3d(m_start, m_end).closestPointTo(givenPoint);
    else
        pointOnCurve = AcGeLineSeg3d(m_start, m_end).closestPointTo(givenPoint);
    return Acad::eOk;
}

// As the overload above, but nearness is judged along the given direction, as when looking down
// it, instead of in space. A zero direction is refused before the coincident-ends shortcut, so it
// fails for every line.
Acad::ErrorStatus AcDbLine::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                              AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
    assertReadEnabled();
    if (direction.isZeroLength())
        return Acad::eInvalidInput;
    if (m_start.isEqualTo(m_end))
    {
        pointOnCurve = m_start;
        return Acad::eOk;
    }
    if (extend)
        pointOnCurve = AcGeLine3d(m_start, m_end).projClosestPointTo(givenPoint, direction);
    else
        pointOnCurve = AcGeLineSeg3d(m_start, m_end).projClosestPointTo(givenPoint, direction);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                              AcDbCurve*& projectedCurve) const
{
    assertReadEnabled();
    // A direction perpendicular to the plane's normal runs parallel to the plane, so projecting
    // along it would never reach the plane.
    if (projectionDir.isZeroLength() || projectionDir.isPerpendicularTo(plane.normal()))
        return Acad::eInvalidInput;
    auto* line = new AcDbLine(m_start.project(plane, projectionDir), m_end.project(plane, projectionDir));
    line->setPropertiesFrom(this);
    // The projected line takes the plane's normal, not this line's, and keeps the default
    // thickness of 0. The caller's pointer is set only on success, and the new line is then the
    // caller's.
    line->m_normal = plane.normal().normal();
    projectedCurve = line;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    // The line's own normal defines which side is right; the general method does the work and the
    // error checks.
    return getOffsetCurvesGivenPlaneNormal(m_normal, offsetDist, offsetCurves);
}

Acad::ErrorStatus AcDbLine::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& planeNormal,
                                                            double offsetDist,
                                                            AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    const AcGeVector3d dir = m_end - m_start;
    if (dir.isZeroLength())
        return Acad::eDegenerateGeometry;
    // Direction cross normal points right. For a line along (10,0,0) with normal +Z it is
    // (0,-10,0), so a distance of 2 shifts by (0,-2,0) and -2 shifts by (0,2,0).
    const AcGeVector3d right = dir.crossProduct(planeNormal);
    // A zero cross product also means the line runs along the plane normal, where no side can be
    // called right.
    if (planeNormal.isZeroLength() || right.isZeroLength())
        return Acad::eNotApplicable;
    const AcGeVector3d shift = right.normal() * offsetDist;
    // Cloning keeps thickness, normal and entity properties, so only the two points need to shift.
    // The clone keeps its own normal even when another plane normal was given.
    auto* line = static_cast<AcDbLine*>(clone());
    line->m_start += shift;
    line->m_end += shift;
    offsetCurves.append(line);
    return Acad::eOk;
}

// Cuts the line at the given parameters into consecutive clones. With length 10 and parameters 7,
// 3, 3 and 12 the 12 is dropped, and the pieces are 0..3, 3..7 and 7..10. With no usable cut a
// single full copy is returned, and a zero-length line gives eOk with no pieces.
Acad::ErrorStatus AcDbLine::getSplitCurves(const AcGeDoubleArray& params,
                                           AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    const double length = m_start.distanceTo(m_end);
    const double tol = onTolerance(m_start, m_end);
    AcGeDoubleArray cuts;
    // Cuts at or beyond the ends would make empty pieces, so they are left out without an error;
    // NaN fails both tests and drops out as well.
    for (int i = 0; i < params.length(); ++i)
        if (params[i] > tol && params[i] < length - tol)
            cuts.append(params[i]);
    // The loop below walks from start to end and takes each cut as the end of one piece and the
    // start of the next, which needs ascending order.
    std::sort(cuts.begin(), cuts.end());
    double from = 0.0;
    for (int i = 0; i <= cuts.length(); ++i)
    {
        const double to = i < cuts.length() ? cuts[i] : length;
        // A repeated or nearly repeated cut makes no piece. Leaving from unchanged lets the next
        // piece begin at the last cut used, so no gap appears.
        if (to - from <= tol)
            continue;
        auto* segment = static_cast<AcDbLine*>(clone());
        const AcGeVector3d dir = (m_end - m_start) / length;
        segment->m_start = m_start + dir * from;
        // The last piece takes the stored end point itself, which avoids rounding from recomputing
        // it.
        segment->m_end = i < cuts.length() ? m_start + dir * to : m_end;
        curveSegments.append(segment);
        from = to;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::extend(double newParam)
{
    assertReadEnabled();
    const double length = m_start.distanceTo(m_end);
    // A zero-length line has no direction to extend along, and the current ends count as inside,
    // so extending by nothing is refused.
    if (length <= 0.0 || !std::isfinite(newParam) || (newParam >= 0.0 && newParam <= length))
        return Acad::eInvalidInput;
    // Computed from both old ends before either changes. On a line from (0,0,0) to (10,0,0), 15
    // moves the end to (15,0,0) and -5 moves the start to (-5,0,0), after which parameter 0 means
    // the new start.
    const AcGePoint3d point = m_start + (m_end - m_start) * (newParam / length);
    assertWriteEnabled();
    (newParam < 0.0 ? m_start : m_end) = point;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
    assertReadEnabled();
    const double length = m_start.distanceTo(m_end);
    if (length <= 0.0)
        return Acad::eInvalidInput;
    const AcGeVector3d unit = (m_end - m_start) / length;
    // Signed distance along the line to the foot of the point: negative before the start, greater
    // than the length past the end.
    const double t = (toPoint - m_start).dotProduct(unit);
    if (toPoint.distanceTo(m_start + unit * t) > onTolerance(m_start, toPoint))
        return Acad::eInvalidInput;
    // The point must lie beyond the end being moved; otherwise the line would shrink or turn
    // round.
    if (extendStart ? t >= 0.0 : t <= length)
        return Acad::eInvalidInput;
    // The given point is stored, not its foot, so the line ends exactly where the caller asked.
    assertWriteEnabled();
    (extendStart ? m_start : m_end) = toPoint;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::getArea(double& area) const
{
    assertReadEnabled();
    // A line encloses nothing, which is answered as a valid area of 0, not as an error.
    area = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::reverseCurve()
{
    assertWriteEnabled();
    // The normal stays, so the right-hand side used for offsets changes over, and parameter p
    // becomes length - p.
    std::swap(m_start, m_end);
    return Acad::eOk;
}

// --- Entity protocol -------------------------------------------------------------------------

Adesk::Boolean AcDbLine::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    if (worldDraw == nullptr)
        return true;
    // Set before the geometry because traits apply to what is drawn after them.
    worldDraw->subEntityTraits().setThickness(m_thickness);
    const AcGePoint3d points[2] = {m_start, m_end};
    worldDraw->geometry().polyline(2, points, &m_normal);
    // True tells the graphics system that drawing is complete and needs no separate pass per
    // viewport.
    return true;
}

Acad::ErrorStatus AcDbLine::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& /*osnapModes*/,
                                             AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    // The order gives the indices 0, 1 and 2 that subMoveGripPointsAt expects; change both
    // together.
    gripPoints.append(m_start);
    gripPoints.append(m_start + (m_end - m_start) * 0.5);
    gripPoints.append(m_end);
    return Acad::eOk;
}

// Turns the grip indices into two flags first, so each end moves at most once. Index 1 sets both
// flags, and the list {0, 1} therefore still shifts the start by a single offset. A bad index
// anywhere in the list is refused before either point moves.
Acad::ErrorStatus AcDbLine::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    bool moveStart = false;
    bool moveEnd = false;
    for (int i = 0; i < indices.length(); ++i)
    {
        if (indices[i] < 0 || indices[i] > 2)
            return Acad::eInvalidIndex;
        moveStart = moveStart || indices[i] <= 1;
        moveEnd = moveEnd || indices[i] >= 1;
    }
    assertWriteEnabled();
    if (moveStart)
        m_start += offset;
    if (moveEnd)
        m_end += offset;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker /*gsSelectionMark*/,
                                              const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                              const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                              AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    // Only the near and perpendicular modes need a direction; with coincident ends, near gives the
    // start and perpendicular adds nothing.
    const bool degenerate = m_start.isEqualTo(m_end);
    switch (osnapMode)
    {
    case AcDb::kOsModeEnd:
        snapPoints.append(m_start);
        snapPoints.append(m_end);
        break;
    case AcDb::kOsModeMid:
        snapPoints.append(m_start + (m_end - m_start) * 0.5);
        break;
    // Projected along the view direction, so the result is the point that looks nearest to the
    // pick on screen, even when the line lies at another depth.
    case AcDb::kOsModeNear:
        snapPoints.append(degenerate ? m_start
                                     : AcGeLineSeg3d(m_start, m_end)
                                           .projClosestPointTo(pickPoint, vdhost::viewDirection(viewXform)));
        break;
    case AcDb::kOsModePerp:
        if (!degenerate)
            snapPoints.append(AcGeLine3d(m_start, m_end).closestPointTo(lastPoint));
        break;
    // Other modes add no points but still succeed.
    default:
        break;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subTransformBy(const AcGeMatrix3d& xform)
{
    // Works on a copy, so a matrix that flattens the normal to zero is refused with the line
    // unchanged.
    AcGeVector3d normal = m_normal;
    normal.transformBy(xform);
    if (normal.isZeroLength())
        return Acad::eNotApplicable;
    assertWriteEnabled();
    m_start.transformBy(xform);
    m_end.transformBy(xform);
    // The length of the transformed normal is the scale along the extrusion: scaling by 2 makes a
    // thickness of 3 into 6. It must be read before the normal is brought back to unit length.
    m_thickness *= normal.length();
    m_normal = normal.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    extents.addPoint(m_start);
    extents.addPoint(m_end);
    // The extruded line is a flat strip, so its other two corners count as well. The test is
    // against 0, not above it, since a negative thickness extrudes too.
    if (m_thickness != 0.0)
    {
        extents.addPoint(m_start + m_normal * m_thickness);
        extents.addPoint(m_end + m_normal * m_thickness);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subExplode(AcDbVoidPtrArray& /*entitySet*/) const
{
    assertReadEnabled();
    return Acad::eNotApplicable;
}

void AcDbLine::subList() const
{
    AcDbCurve::subList();
    const AcGeVector3d delta = m_end - m_start;
    vdhost::dbListPrintf(L"\n                  from point, X=%10.4f  Y=%10.4f  Z=%10.4f", m_start.x,
                         m_start.y, m_start.z);
    vdhost::dbListPrintf(L"\n                    to point, X=%10.4f  Y=%10.4f  Z=%10.4f", m_end.x, m_end.y,
                         m_end.z);
    if (!m_normal.isEqualTo(AcGeVector3d::kZAxis))
        vdhost::dbListPrintf(L"\n           Extrusion direction, X=%10.4f  Y=%10.4f  Z=%10.4f", m_normal.x,
                             m_normal.y, m_normal.z);
    if (m_thickness != 0.0)
        vdhost::dbListPrintf(L"\n                   Thickness = %10.4f", m_thickness);
    // The length is measured in space, but the angle uses only X and Y, in degrees from -180 to
    // 180: a delta of (0,-5,0) lists -90.
    vdhost::dbListPrintf(L"\n                   Length = %10.4f,  Angle in XY Plane = %g", delta.length(),
                         std::atan2(delta.y, delta.x) * 180.0 / 3.14159265358979323846);
    vdhost::dbListPrintf(L"\n                  Delta X = %10.4f, Delta Y = %10.4f, Delta Z = %10.4f", delta.x,
                         delta.y, delta.z);
}

// --- Filing ----------------------------------------------------------------------------------

Acad::ErrorStatus AcDbLine::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The version comes right after the base class part so that dwgInFields can judge it before
    // reading the fields. The order of these writes is the file format and must match the reads.
    filer->writeUInt32(kLineVersion);
    filer->writePoint3d(m_start);
    filer->writePoint3d(m_end);
    filer->writeDouble(m_thickness);
    filer->writeVector3d(m_normal);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLine::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Stops before reading fields whose layout is unknown; eMakeMeProxy asks for the object to be
    // kept as a proxy instead.
    if (version > kLineVersion)
        return Acad::eMakeMeProxy;
    AcGePoint3d start;
    AcGePoint3d end;
    double thickness = 0.0;
    AcGeVector3d normal;
    filer->readPoint3d(&start);
    filer->readPoint3d(&end);
    filer->readDouble(&thickness);
    filer->readVector3d(&normal);
    // The separate reads are not checked one by one, so the filer's status is tested here before
    // their values are used.
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (normal.isZeroLength() || !std::isfinite(thickness))
    {
        // The error is also set on the filer, so that whoever checks the filer afterwards sees the
        // failure.
        filer->setFilerStatus(Acad::eFilerError);
        return filer->filerStatus();
    }
    m_start = start;
    m_end = end;
    m_thickness = thickness;
    // Normalised again on reading, so that the unit length holds whatever length the file
    // contains.
    m_normal = normal.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbLine"));
    // Left out at 0, which is the value dxfInFields starts from, so a line without the group reads
    // back the same.
    if (m_thickness != 0.0)
        filer->writeDouble(AcDb::kDxfThickness, m_thickness);
    filer->writePoint3d(AcDb::kDxfXCoord, m_start);
    filer->writePoint3d(static_cast<AcDb::DxfCode>(11), m_end);
    if (vdhost::dxfWritesNormal(m_normal))
        filer->writeVector3d(AcDb::kDxfNormalX, m_normal);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLine::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    // Starting values stand for groups missing from the file; the normal starts at +Z because the
    // writer may leave it out.
    AcGePoint3d start;
    AcGePoint3d end;
    double thickness = 0.0;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    // Called for the groups of the AcDbLine section, in whatever order they come. It returns false
    // for a code it does not know, leaving that group to the reader helper.
    auto take = [&](const resbuf& item)
    {
        bool taken = true;
        // Only the point cases may read through this pointer: resval is a union, and for the
        // thickness it holds a single real.
        const double* v = item.resval.rpoint;
        switch (item.restype)
        {
        case AcDb::kDxfThickness:
            thickness = item.resval.rreal;
            break;
        case AcDb::kDxfXCoord:
            start.set(v[0], v[1], v[2]);
            break;
        case 11:
            end.set(v[0], v[1], v[2]);
            break;
        case AcDb::kDxfNormalX:
            normal.set(v[0], v[1], v[2]);
            break;
        default:
            taken = false;
            break;
        }
        return taken;
    };
    es = vdhost::readDxfSubclass(filer, ACRX_T("AcDbLine"), take);
    if (es != Acad::eOk)
        return es;
    if (normal.isZeroLength() || !std::isfinite(thickness))
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: invalid line normal or thickness"));
    m_start = start;
    m_end = end;
    m_thickness = thickness;
    m_normal = normal.normal();
    return Acad::eOk;
}

// --- Subentities ----------------------------------------------------------------------------

Acad::ErrorStatus AcDbLine::subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                        const AcGePoint3d&, const AcGeMatrix3d&,
                                                        int& numPaths, AcDbFullSubentPath*& subentPaths,
                                                        int numInserts, AcDbObjectId* entAndInsertStack) const
{
    assertReadEnabled();
    // Cleared first, so that the error returns below leave the caller with no paths and nothing to
    // free.
    numPaths = 0;
    subentPaths = nullptr;
    if (type != AcDb::kEdgeSubentType)
        return Acad::eWrongSubentityType;
    if (gsMark != 1)
        return Acad::eInvalidInput;
    // The id path outermost first: the insert stack (entity first, innermost insert next)
    // read backwards, else the entity alone.
    AcDbObjectIdArray ids;
    // The stack holds numInserts + 1 ids. With two inserts, {line, inner, outer} is read from
    // index 2 down to 0 and gives outer, inner, line.
    if (entAndInsertStack != nullptr && numInserts > 0)
        for (int i = numInserts; i >= 0; --i)
            ids.append(entAndInsertStack[i]);
    else
        ids.append(objectId());
    // Allocated as an array even for one path, so the caller releases it with delete[].
    subentPaths = new AcDbFullSubentPath[1];
    subentPaths[0] = AcDbFullSubentPath(ids, AcDbSubentId(AcDb::kEdgeSubentType, 1));
    numPaths = 1;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLine::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                        AcDbGsMarkerArray& gsMarkers) const
{
    assertReadEnabled();
    if (subPath.subentId().type() != AcDb::kEdgeSubentType)
        return Acad::eWrongSubentityType;
    if (subPath.subentId().index() != 1)
        return Acad::eInvalidInput;
    // The inverse of subGetSubentPathsAtGsMarker: edge index 1 maps back to marker 1, appended to
    // whatever the array already holds.
    gsMarkers.append(1);
    return Acad::eOk;
}

AcDbEntity* AcDbLine::subSubentPtr(const AcDbFullSubentPath& id) const
{
    assertReadEnabled();
    // Only the subentity id is tested; the object ids in the path are not compared with this line.
    if (id.subentId().type() != AcDb::kEdgeSubentType || id.subentId().index() != 1)
        return nullptr;
    auto* line = new AcDbLine(m_start, m_end);
    line->setPropertiesFrom(this);
    line->setThickness(m_thickness);
    line->setNormal(m_normal);
    return line;
}
