/*
 * Implements a circular arc entity stored as centre, radius, unit normal, thickness and two
 * wrapped angles. The axes that angles are measured from are derived from the normal on demand, so
 * a change of normal also changes where angle zero lies. Curve queries use the angle in radians as
 * the parameter and pass it through paramOfAngle(), which brings it into the range from the start
 * angle to endParam(). Edits check their input before they change the arc, and convert points back
 * to angles through the same axes. Filing keeps radians in DWG, but degrees and an ECS centre in
 * DXF.
 */
#include "db/AcDbArc.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbExtents.h"
#include "db/DbCurveMath.h"
#include "db/DbDxfGroups.h"
#include "db/DbListOutput.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <algorithm>
#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(AcDbArc, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, ARC, "")

namespace
{
constexpr Adesk::UInt32 kArcVersion = 1;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kDegree = kPi / 180.0;

} // namespace

AcDbArc::AcDbArc() = default;

AcDbArc::AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle)
    : AcDbArc(center, AcGeVector3d::kZAxis, radius, startAngle, endAngle)
{
}

// Both angles are wrapped here because sweep() adds at most one turn when the end lies below the
// start. A zero-length normal falls back to the Z axis, since the axes cannot be derived from it.
AcDbArc::AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
                 double endAngle)
    : m_center(center), m_radius(radius), m_startAngle(vdhost::wrapAngle(startAngle)),
      m_endAngle(vdhost::wrapAngle(endAngle)),
      m_normal(normal.isZeroLength() ? AcGeVector3d::kZAxis : normal.normal())
{
}

AcDbArc::~AcDbArc() = default;

// The direction of angle zero. It depends on the normal alone and is not stored, so code that
// replaces m_normal and wants to keep the arc's end points must recompute both angles, as
// subTransformBy() does.
AcGeVector3d AcDbArc::xAxis() const
{
    return m_normal.perpVector().normal();
}

AcGeVector3d AcDbArc::yAxis() const
{
    return m_normal.crossProduct(xAxis());
}

// Takes any angle, wrapped or not, since sine and cosine repeat each turn. It does not check that
// the angle lies on the arc; callers that need this go through paramOfAngle() first.
AcGePoint3d AcDbArc::pointAt(double angle) const
{
    return m_center + xAxis() * (m_radius * std::cos(angle)) + yAxis() * (m_radius * std::sin(angle));
}

double AcDbArc::sweep() const
{
    // The arc runs counter-clockwise about the normal, so an end below the start has passed zero:
    // from 350 to 10 degrees the difference is -340, and one turn more gives 20. Equal angles give
    // a full turn, so the sweep is never zero.
    const double sweep = m_endAngle - m_startAngle;
    return sweep > 0.0 ? sweep : sweep + kTwoPi;
}

double AcDbArc::angularTolerance() const
{
    return vdhost::curveOnTolerance(m_center, m_radius) / m_radius;
}

// Finds the parameter on this arc that matches an angle, trying it as given and then wrapped and
// moved by a turn. On success param is clamped to the range, so a hit within tol of an end returns
// that end exactly. On failure param is left alone. A negative tol shrinks the range, so that the
// ends themselves count as outside; extend() to a point relies on this.
bool AcDbArc::paramOfAngle(double angle, double tol, double& param) const
{
    if (!std::isfinite(angle))
        return false;
    const double end = endParam();
    // Tested before wrapping, since a parameter of an arc that crosses zero may exceed one turn
    // and is already valid. With a range of 350 to 370 degrees, 365 is kept as it is.
    if (angle >= m_startAngle - tol && angle <= end + tol)
    {
        param = std::clamp(angle, m_startAngle, end);
        return true;
    }
    double p = vdhost::wrapAngle(angle);
    // A wrapped angle below the start may belong to the part of the arc past zero. With a range of
    // 350 to 370 degrees, 5 becomes 365 and is accepted, while 180 becomes 540 and is refused.
    if (p < m_startAngle - tol)
        p += kTwoPi;
    if (p > end + tol)
    {
        // Just below the start, seen one turn up.
        if (p - kTwoPi >= m_startAngle - tol)
            p = m_startAngle;
        else
            return false;
    }
    param = std::clamp(p, m_startAngle, end);
    return true;
}

// --- Properties ------------------------------------------------------------------------------

AcGePoint3d AcDbArc::center() const
{
    assertReadEnabled();
    return m_center;
}

Acad::ErrorStatus AcDbArc::setCenter(const AcGePoint3d& center)
{
    assertWriteEnabled();
    m_center = center;
    return Acad::eOk;
}

double AcDbArc::radius() const
{
    assertReadEnabled();
    return m_radius;
}

Acad::ErrorStatus AcDbArc::setRadius(double radius)
{
    // Written as a negated comparison so that NaN is refused together with zero and negative
    // values; the separate test catches infinity. The angular tolerance and the distance functions
    // divide by the radius, so it must stay positive.
    if (!(radius > 0.0) || !std::isfinite(radius))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_radius = radius;
    return Acad::eOk;
}

double AcDbArc::startAngle() const
{
    assertReadEnabled();
    return m_startAngle;
}

Acad::ErrorStatus AcDbArc::setStartAngle(double angle)
{
    if (!std::isfinite(angle))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_startAngle = vdhost::wrapAngle(angle);
    return Acad::eOk;
}

double AcDbArc::endAngle() const
{
    assertReadEnabled();
    return m_endAngle;
}

Acad::ErrorStatus AcDbArc::setEndAngle(double angle)
{
    if (!std::isfinite(angle))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_endAngle = vdhost::wrapAngle(angle);
    return Acad::eOk;
}

double AcDbArc::totalAngle() const
{
    assertReadEnabled();
    return sweep();
}

double AcDbArc::thickness() const
{
    assertReadEnabled();
    return m_thickness;
}

Acad::ErrorStatus AcDbArc::setThickness(double thickness)
{
    if (!std::isfinite(thickness))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_thickness = thickness;
    return Acad::eOk;
}

AcGeVector3d AcDbArc::normal() const
{
    assertReadEnabled();
    return m_normal;
}

// The centre and both angles keep their values, but the angles are then measured from the axes of
// the new normal, so the end points generally move. The normal is stored with unit length, which
// the axis and projection formulas need.
Acad::ErrorStatus AcDbArc::setNormal(const AcGeVector3d& normal)
{
    if (normal.isZeroLength())
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_normal = normal.normal();
    return Acad::eOk;
}

AcGeCircArc3d AcDbArc::geArc() const
{
    assertReadEnabled();
    // The arc's own x axis is passed as the reference vector, so that angles mean the same in the
    // geometry object as in the entity.
    return AcGeCircArc3d(m_center, m_normal, xAxis(), m_radius, m_startAngle, endParam());
}

void AcDbArc::getEcs(AcGeMatrix3d& retVal) const
{
    assertReadEnabled();
    retVal = AcGeMatrix3d::planeToWorld(m_normal);
}

Adesk::Boolean AcDbArc::isPlanar() const
{
    assertReadEnabled();
    return true;
}

Acad::ErrorStatus AcDbArc::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    plane = AcGePlane(m_center, m_normal);
    planarity = AcDb::kPlanar;
    return Acad::eOk;
}

// --- Curve protocol --------------------------------------------------------------------------

Adesk::Boolean AcDbArc::isClosed() const
{
    assertReadEnabled();
    // False even when equal start and end angles make the sweep a full turn.
    return false;
}

Adesk::Boolean AcDbArc::isPeriodic() const
{
    assertReadEnabled();
    return false;
}

Acad::ErrorStatus AcDbArc::getStartParam(double& param) const
{
    assertReadEnabled();
    param = m_startAngle;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getEndParam(double& param) const
{
    assertReadEnabled();
    // endParam() and not m_endAngle, which is wrapped and can be smaller than the start parameter.
    param = endParam();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getStartPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    point = pointAt(m_startAngle);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getEndPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    point = pointAt(m_endAngle);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    double p = 0.0;
    // The small tolerance only absorbs rounding at the ends. Angles whole turns away are also
    // accepted: on an arc from 0 to 90 degrees, 405 gives the point at 45.
    if (!paramOfAngle(param, 1e-12, p))
        return Acad::eInvalidInput;
    point = pointAt(p);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    assertReadEnabled();
    const AcGeVector3d v = point - m_center;
    const double tol = vdhost::curveOnTolerance(m_center, m_radius);
    // The point must lie in the arc's plane and at the radius from the centre, both within the
    // length tolerance. Only then does its angle identify a point of the curve.
    if (std::fabs(v.dotProduct(m_normal)) > tol || std::fabs(v.length() - m_radius) > tol)
        return Acad::eInvalidInput;
    // atan2 returns values from -pi to pi, so a point at 225 degrees comes out as -135;
    // paramOfAngle() moves it into the arc's range and refuses points on the missing part of the
    // circle.
    const double angle = std::atan2(v.dotProduct(yAxis()), v.dotProduct(xAxis()));
    return paramOfAngle(angle, angularTolerance(), param) ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus AcDbArc::getDistAtParam(double param, double& dist) const
{
    assertReadEnabled();
    double p = 0.0;
    if (!paramOfAngle(param, 1e-12, p))
        return Acad::eInvalidInput;
    dist = m_radius * (p - m_startAngle);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    const double tol = vdhost::curveOnTolerance(m_center, m_radius);
    // The negated form also refuses NaN. Distances within the tolerance outside the arc's length
    // pass here and are clamped below, so the returned parameter stays within the sweep.
    if (!(dist >= -tol && dist <= m_radius * sweep() + tol))
        return Acad::eInvalidInput;
    param = m_startAngle + std::clamp(dist / m_radius, 0.0, sweep());
    return Acad::eOk;
}

// The derivative is taken by angle and not by arc length, so the vector is tangent to the arc with
// a length equal to the radius.
Acad::ErrorStatus AcDbArc::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    assertReadEnabled();
    double p = 0.0;
    if (!paramOfAngle(param, 1e-12, p))
        return Acad::eInvalidInput;
    firstDeriv = xAxis() * (-m_radius * std::sin(p)) + yAxis() * (m_radius * std::cos(p));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    assertReadEnabled();
    double p = 0.0;
    if (!paramOfAngle(param, 1e-12, p))
        return Acad::eInvalidInput;
    secDeriv = xAxis() * (-m_radius * std::cos(p)) + yAxis() * (-m_radius * std::sin(p));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                             Adesk::Boolean extend) const
{
    assertReadEnabled();
    AcGeCircArc3d arc = geArc();
    // Opening the angles to a full turn lets the closest point fall anywhere on the circle;
    // otherwise the stored range limits it.
    if (extend)
        arc.setAngles(0.0, kTwoPi);
    pointOnCurve = arc.closestPointTo(givenPoint);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                             AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
    assertReadEnabled();
    if (direction.isZeroLength())
        return Acad::eInvalidInput;
    AcGeCircArc3d arc = geArc();
    if (extend)
        arc.setAngles(0.0, kTwoPi);
    pointOnCurve = arc.projClosestPointTo(givenPoint, direction);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                             AcDbCurve*& projectedCurve) const
{
    assertReadEnabled();
    const AcGeVector3d planeNormal = plane.normal();
    // A direction lying in the target plane never meets it, so no projection exists.
    if (projectionDir.isZeroLength() || projectionDir.isPerpendicularTo(planeNormal))
        return Acad::eInvalidInput;
    const AcGePoint3d center = m_center.project(plane, projectionDir);
    // Projection onto a parallel plane only shifts the arc, whatever the direction, so a clone
    // with a projected centre is enough. It keeps the arc's own normal and angles, also when the
    // plane's normal points the other way.
    if (planeNormal.isParallelTo(m_normal))
    {
        auto* arc = static_cast<AcDbArc*>(clone());
        arc->m_center = center;
        projectedCurve = arc;
        return Acad::eOk;
    }
    // On a tilted plane the two radius vectors along the axes project to conjugate half-diameters
    // of an ellipse, which need be neither perpendicular nor equal. A point at angle t maps to
    // center + a cos t + b sin t, so the arc's own parameter range is handed on with them.
    const AcGeVector3d a = (xAxis() * m_radius).project(planeNormal, projectionDir);
    const AcGeVector3d b = (yAxis() * m_radius).project(planeNormal, projectionDir);
    AcDbEllipse* ellipse = vdhost::newEllipseFromConjugates(center, a, b, m_startAngle, endParam());
    if (ellipse == nullptr)
        return Acad::eNotApplicable;
    ellipse->setPropertiesFrom(this);
    projectedCurve = ellipse;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    // A positive distance enlarges the arc and a negative one shrinks it. Radius 5 with -2 gives
    // 3, while -5 gives 0 and is refused as degenerate.
    const double radius = m_radius + offsetDist;
    if (!(radius > vdhost::curveOnTolerance(m_center, m_radius)))
        return Acad::eDegenerateGeometry;
    auto* arc = static_cast<AcDbArc*>(clone());
    arc->m_radius = radius;
    offsetCurves.append(arc);
    return Acad::eOk;
}

// Appends the pieces in order from start to end, whatever the order of params. Parameters off the
// arc or at its ends are ignored, so with no usable cut the result is one copy of the whole arc.
// For an arc from 0 to 90 degrees, the input 60, 30, 30, 90 gives 0 to 30, 30 to 60 and 60 to 90.
Acad::ErrorStatus AcDbArc::getSplitCurves(const AcGeDoubleArray& params,
                                          AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    const double end = endParam();
    const double tol = angularTolerance();
    AcGeDoubleArray cuts;
    for (int i = 0; i < params.length(); ++i)
    {
        double p = 0.0;
        if (paramOfAngle(params[i], 0.0, p) && p > m_startAngle + tol && p < end - tol)
            cuts.append(p);
    }
    std::sort(cuts.begin(), cuts.end());
    double from = m_startAngle;
    for (int i = 0; i <= cuts.length(); ++i)
    {
        const double to = i < cuts.length() ? cuts[i] : end;
        // Skips repeated cuts. Without this, a piece with equal angles would be read by sweep() as
        // a full circle.
        if (to - from <= tol)
            continue;
        auto* segment = static_cast<AcDbArc*>(clone());
        // A cut on an arc that crosses zero can exceed one turn, so it is wrapped before it is
        // stored. The last piece takes m_endAngle directly and so ends exactly where the arc does.
        segment->m_startAngle = vdhost::wrapAngle(from);
        segment->m_endAngle = i < cuts.length() ? vdhost::wrapAngle(to) : m_endAngle;
        curveSegments.append(segment);
        from = to;
    }
    return Acad::eOk;
}

// A parameter above the range moves the end and one below it moves the start; values within the
// range are refused. For an arc from 0 to 90 degrees, 120 moves the end, and -30 moves the start
// so that the sweep becomes 120.
Acad::ErrorStatus AcDbArc::extend(double newParam)
{
    assertReadEnabled();
    const double end = endParam();
    if (!std::isfinite(newParam) || (newParam >= m_startAngle && newParam <= end))
        return Acad::eInvalidInput;
    // The extended arc must stay shorter than a full turn, because wrapping would otherwise drop
    // the extra turn and leave a much shorter arc.
    if (newParam > end ? newParam - m_startAngle >= kTwoPi : end - newParam >= kTwoPi)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    (newParam > end ? m_endAngle : m_startAngle) = vdhost::wrapAngle(newParam);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
    assertReadEnabled();
    const AcGeVector3d v = toPoint - m_center;
    const double tol = vdhost::curveOnTolerance(m_center, m_radius);
    if (std::fabs(v.dotProduct(m_normal)) > tol || std::fabs(v.length() - m_radius) > tol)
        return Acad::eInvalidInput;
    const double angle = std::atan2(v.dotProduct(yAxis()), v.dotProduct(xAxis()));
    double param = 0.0;
    // The negative tolerance lets a point at either end through, while one clearly inside the arc
    // is refused.
    if (paramOfAngle(angle, -angularTolerance(), param))
        return Acad::eInvalidInput; // inside the arc: that would shorten it
    assertWriteEnabled();
    (extendStart ? m_startAngle : m_endAngle) = vdhost::wrapAngle(angle);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::getArea(double& area) const
{
    assertReadEnabled();
    const double theta = sweep();
    // The area between the arc and its chord: the sector less the triangle to the centre. For a
    // half circle of radius 2 the sine vanishes and the result is 2 pi. Above a half turn the sine
    // is negative, so the triangle is added.
    area = 0.5 * m_radius * m_radius * (theta - std::sin(theta));
    return Acad::eOk;
}

// --- Entity protocol -------------------------------------------------------------------------

Adesk::Boolean AcDbArc::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    if (worldDraw == nullptr)
        return true;
    worldDraw->subEntityTraits().setThickness(m_thickness);
    const AcGeVector3d startVector = pointAt(m_startAngle) - m_center;
    worldDraw->geometry().circularArc(m_center, m_radius, m_normal, startVector.normal(), sweep());
    return true;
}

// The order start, middle, end, centre is the index order that subMoveGripPointsAt() expects, so
// the two must change together.
Acad::ErrorStatus AcDbArc::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& /*osnapModes*/,
                                            AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    gripPoints.append(pointAt(m_startAngle));
    gripPoints.append(pointAt(m_startAngle + 0.5 * sweep()));
    gripPoints.append(pointAt(m_endAngle));
    gripPoints.append(m_center);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    bool moved[4] = {false, false, false, false};
    for (int i = 0; i < indices.length(); ++i)
    {
        // All indices are checked before anything moves, so a bad one leaves the arc unchanged.
        if (indices[i] < 0 || indices[i] > 3)
            return Acad::eInvalidIndex;
        moved[indices[i]] = true;
    }
    // Moving the centre grip, or all three on the arc, translates the whole arc. The full offset
    // applies here, including any part along the normal.
    if (moved[3] || (moved[0] && moved[1] && moved[2]))
    {
        assertWriteEnabled();
        m_center += offset;
        return Acad::eOk;
    }
    if (!moved[0] && !moved[1] && !moved[2])
        return Acad::eOk;
    // The arc through the three grips, the moved ones shifted within the arc's plane.
    const AcGeVector3d shift = offset - m_normal * offset.dotProduct(m_normal);
    AcGePoint3d points[3] = {pointAt(m_startAngle), pointAt(m_startAngle + 0.5 * sweep()),
                             pointAt(m_endAngle)};
    for (int i = 0; i < 3; ++i)
        if (moved[i])
            points[i] += shift;
    // Two edge vectors from the first grip. Their cross product gives both the size of the
    // triangle and the way it turns: its sign against the normal tells whether the arc still runs
    // from first grip to last.
    const AcGeVector3d u = points[1] - points[0];
    const AcGeVector3d w = points[2] - points[0];
    const AcGeVector3d uxw = u.crossProduct(w);
    const double tol = vdhost::curveOnTolerance(m_center, m_radius);
    // Refuses three grips that are in line or coincide, as no finite circle passes through them
    // and the division below would fail. Dividing by the longer edge makes this a test of length
    // against the tolerance.
    if (uxw.length() <= tol * std::max(u.length(), w.length()))
        return Acad::eInvalidInput;
    // Circumcentre of the triangle.
    const AcGePoint3d center =
        points[0] + (uxw.crossProduct(u) * w.lengthSqrd() + w.crossProduct(uxw) * u.lengthSqrd()) /
                        (2.0 * uxw.lengthSqrd());
    // Through the middle point: counter-clockwise about the normal from the first to the last,
    // or, when the three turn the other way, from the last to the first.
    const bool counterClockwise = uxw.dotProduct(m_normal) > 0.0;
    // For grips at (1,0), (0,1) and (-1,0), dragging the middle to (0,-1) makes the turn
    // clockwise. Swapping the ends gives an arc from 180 to 360 degrees, which passes through the
    // dragged point while the normal stays as it was.
    const AcGePoint3d from = counterClockwise ? points[0] : points[2];
    const AcGePoint3d to = counterClockwise ? points[2] : points[0];
    assertWriteEnabled();
    m_center = center;
    m_radius = center.distanceTo(points[0]);
    const AcGeVector3d x = xAxis();
    const AcGeVector3d y = yAxis();
    m_startAngle =
        vdhost::wrapAngle(std::atan2((from - center).dotProduct(y), (from - center).dotProduct(x)));
    m_endAngle = vdhost::wrapAngle(std::atan2((to - center).dotProduct(y), (to - center).dotProduct(x)));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker /*gsSelectionMark*/,
                                             const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                             const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    AcGeVector3d toLast = lastPoint - m_center;
    // Drops the part along the normal, so that perpendicular and tangent points are worked out
    // within the arc's plane.
    toLast -= m_normal * toLast.dotProduct(m_normal);
    const double distance = toLast.length();
    const double lastAngle = std::atan2(toLast.dotProduct(yAxis()), toLast.dotProduct(xAxis()));
    const double tol = angularTolerance();
    // Keeps only candidates that lie on the arc, since the quadrant, perpendicular and tangent
    // cases work on the full circle.
    auto appendOnArc = [&](double angle)
    {
        double param = 0.0;
        if (paramOfAngle(angle, tol, param))
            snapPoints.append(pointAt(param));
    };
    switch (osnapMode)
    {
    case AcDb::kOsModeEnd:
        snapPoints.append(pointAt(m_startAngle));
        snapPoints.append(pointAt(m_endAngle));
        break;
    case AcDb::kOsModeMid:
        snapPoints.append(pointAt(m_startAngle + 0.5 * sweep()));
        break;
    case AcDb::kOsModeCen:
        snapPoints.append(m_center);
        break;
    case AcDb::kOsModeQuad:
        for (int i = 0; i < 4; ++i)
            appendOnArc(i * kPi / 2.0);
        break;
    case AcDb::kOsModeNear:
        snapPoints.append(geArc().projClosestPointTo(pickPoint, vdhost::viewDirection(viewXform)));
        break;
    case AcDb::kOsModePerp:
        // From a point over the centre every direction is perpendicular, so no snap point is
        // offered. Otherwise the line through the centre meets the circle at two opposite angles.
        if (distance > vdhost::curveOnTolerance(m_center, m_radius))
        {
            appendOnArc(lastAngle);
            appendOnArc(lastAngle + kPi);
        }
        break;
    case AcDb::kOsModeTan:
        // Tangents exist only from outside the circle. The radius to a tangent point is
        // perpendicular to the tangent line, so its angle from the direction of the last point has
        // cosine radius / distance: radius 1 at distance 2 gives 60 degrees to either side.
        if (distance > m_radius)
        {
            const double half = std::acos(m_radius / distance);
            appendOnArc(lastAngle + half);
            appendOnArc(lastAngle - half);
        }
        break;
    default:
        break;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::subTransformBy(const AcGeMatrix3d& xform)
{
    // Any other transform could turn the circle into an ellipse, which this class cannot hold.
    if (!xform.isUniScaledOrtho())
        return Acad::eNotApplicable;
    AcGeVector3d normal = m_normal;
    normal.transformBy(xform);
    // Under uniform scaling the unit normal grows by the scale factor, so its length is that
    // factor, also for a mirror.
    const double scale = normal.length();
    normal.normalize();
    AcGePoint3d start = pointAt(m_startAngle);
    AcGePoint3d end = pointAt(m_endAngle);
    AcGePoint3d center = m_center;
    start.transformBy(xform);
    end.transformBy(xform);
    center.transformBy(xform);
    // A mirror turns the arc clockwise about the transformed normal: it then runs from the
    // image of the end to the image of the start.
    if (xform.det() < 0.0)
        std::swap(start, end);
    // The same axes that xAxis() and yAxis() will give once the new normal is stored. The angles
    // must be measured again from them, because the old ones refer to the old axes. An arc from 0
    // to 90 degrees mirrored across its own y axis becomes 90 to 180.
    const AcGeVector3d x = normal.perpVector().normal();
    const AcGeVector3d y = normal.crossProduct(x);
    assertWriteEnabled();
    m_center = center;
    m_radius *= scale;
    m_thickness *= scale;
    m_normal = normal;
    m_startAngle =
        vdhost::wrapAngle(std::atan2((start - center).dotProduct(y), (start - center).dotProduct(x)));
    m_endAngle = vdhost::wrapAngle(std::atan2((end - center).dotProduct(y), (end - center).dotProduct(x)));
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    const AcGeBoundBlock3d block = geArc().orthoBoundBlock();
    AcGePoint3d lower;
    AcGePoint3d upper;
    block.getMinMaxPoints(lower, upper);
    AcDbExtents box(lower, upper);
    // Thickness extrudes the arc along its normal, and a negative one the opposite way, so the box
    // is stretched by the signed vector.
    if (m_thickness != 0.0)
        box.expandBy(m_normal * m_thickness);
    extents.addExt(box);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::subExplode(AcDbVoidPtrArray& /*entitySet*/) const
{
    assertReadEnabled();
    return Acad::eNotApplicable;
}

void AcDbArc::subList() const
{
    AcDbCurve::subList();
    vdhost::dbListPrintf(L"\n            center point, X=%10.4f  Y=%10.4f  Z=%10.4f", m_center.x, m_center.y,
                         m_center.z);
    vdhost::dbListPrintf(L"\n            radius %10.4f", m_radius);
    vdhost::dbListPrintf(L"\n             start angle %g", m_startAngle / kDegree);
    vdhost::dbListPrintf(L"\n               end angle %g", m_endAngle / kDegree);
    vdhost::dbListPrintf(L"\n                  length %10.4f", m_radius * sweep());
    if (!m_normal.isEqualTo(AcGeVector3d::kZAxis))
        vdhost::dbListPrintf(L"\n           Extrusion direction, X=%10.4f  Y=%10.4f  Z=%10.4f", m_normal.x,
                             m_normal.y, m_normal.z);
    if (m_thickness != 0.0)
        vdhost::dbListPrintf(L"\n            Thickness = %10.4f", m_thickness);
}

// --- Filing ----------------------------------------------------------------------------------

Acad::ErrorStatus AcDbArc::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The order and types written here must match dwgInFields(). A change of layout needs a higher
    // version, which older readers turn down.
    filer->writeUInt32(kArcVersion);
    filer->writePoint3d(m_center);
    filer->writeDouble(m_radius);
    filer->writeDouble(m_startAngle);
    filer->writeDouble(m_endAngle);
    filer->writeDouble(m_thickness);
    filer->writeVector3d(m_normal);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbArc::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Data from a newer version has an unknown layout, so the object is left to become a proxy.
    if (version > kArcVersion)
        return Acad::eMakeMeProxy;
    // Values are read into locals and checked as a whole, so a failed or invalid read does not
    // leave the arc's own fields half updated. The filer's status is tested once after all the
    // reads.
    AcGePoint3d center;
    double radius = 0.0;
    double startAngle = 0.0;
    double endAngle = 0.0;
    double thickness = 0.0;
    AcGeVector3d normal;
    filer->readPoint3d(&center);
    filer->readDouble(&radius);
    filer->readDouble(&startAngle);
    filer->readDouble(&endAngle);
    filer->readDouble(&thickness);
    filer->readVector3d(&normal);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (!(radius > 0.0) || !std::isfinite(radius) || !std::isfinite(startAngle) || !std::isfinite(endAngle) ||
        !std::isfinite(thickness) || normal.isZeroLength())
    {
        filer->setFilerStatus(Acad::eFilerError);
        return filer->filerStatus();
    }
    m_center = center;
    m_radius = radius;
    m_startAngle = vdhost::wrapAngle(startAngle);
    m_endAngle = vdhost::wrapAngle(endAngle);
    m_thickness = thickness;
    m_normal = normal.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbArc::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbCircle"));
    if (m_thickness != 0.0)
        filer->writeDouble(AcDb::kDxfThickness, m_thickness);
    AcGePoint3d ecsCenter = m_center;
    // DXF stores the centre in the coordinate system given by the normal, not in world
    // coordinates.
    ecsCenter.transformBy(AcGeMatrix3d::worldToPlane(m_normal));
    filer->writePoint3d(AcDb::kDxfXCoord, ecsCenter);
    filer->writeDouble(AcDb::kDxfReal, m_radius);
    if (vdhost::dxfWritesNormal(m_normal))
        filer->writeVector3d(AcDb::kDxfNormalX, m_normal);
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbArc"));
    filer->writeDouble(AcDb::kDxfAngle, m_startAngle / kDegree);
    filer->writeDouble(static_cast<AcDb::DxfCode>(51), m_endAngle / kDegree);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbArc::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    // The circle's groups, then after the arc's marker its angles (the circle's groups are still
    // taken there).
    AcGePoint3d ecsCenter;
    // Groups that are absent keep these defaults. A missing radius stays 0 and is refused below,
    // while thickness and normal may be left out, as dxfOutFields() does for zero thickness.
    double radius = 0.0;
    double thickness = 0.0;
    double startDegrees = 0.0;
    double endDegrees = 0.0;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    bool arcPart = false;
    auto take = [&](const resbuf& item)
    {
        bool taken = true;
        const double* v = item.resval.rpoint;
        switch (item.restype)
        {
        case AcDb::kDxfThickness:
            thickness = item.resval.rreal;
            break;
        case AcDb::kDxfXCoord:
            ecsCenter.set(v[0], v[1], v[2]);
            break;
        case AcDb::kDxfReal:
            radius = item.resval.rreal;
            break;
        case AcDb::kDxfNormalX:
            normal.set(v[0], v[1], v[2]);
            break;
        case AcDb::kDxfAngle:
            // Angle groups are reported as taken only once arcPart is set, as they belong to the
            // arc's subclass and not the circle's.
            taken = arcPart;
            startDegrees = item.resval.rreal;
            break;
        case 51:
            taken = arcPart;
            endDegrees = item.resval.rreal;
            break;
        default:
            taken = false;
            break;
        }
        return taken;
    };
    if ((es = vdhost::readDxfSubclass(filer, ACRX_T("AcDbCircle"), take)) != Acad::eOk)
        return es;
    arcPart = true;
    if ((es = vdhost::readDxfSubclass(filer, ACRX_T("AcDbArc"), take)) != Acad::eOk)
        return es;
    if (!(radius > 0.0) || !std::isfinite(radius) || !std::isfinite(thickness) || normal.isZeroLength() ||
        !std::isfinite(startDegrees) || !std::isfinite(endDegrees))
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: invalid arc radius, angle or normal"));
    // The normal must be final before the centre is converted, as the ECS is built from it. The
    // members are assigned only after all checks have passed.
    normal.normalize();
    ecsCenter.transformBy(AcGeMatrix3d::planeToWorld(normal));
    m_center = ecsCenter;
    m_radius = radius;
    m_thickness = thickness;
    m_normal = normal;
    m_startAngle = vdhost::wrapAngle(startDegrees * kDegree);
    m_endAngle = vdhost::wrapAngle(endDegrees * kDegree);
    return Acad::eOk;
}
