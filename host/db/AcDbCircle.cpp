/*
 * Stores a circle as centre, radius, unit normal and thickness, and computes everything else from
 * these on demand. Parameters are angles in radians from an x axis derived from the normal,
 * running from 0 to 2*pi, and pointAt() turns them into points for the curve, grip and snap
 * methods. Setters, grip edits and both readers check their values before they store them, and the
 * normal is kept at unit length throughout. Curves derived from the circle are new objects handed
 * to the caller.
 */
#include "db/AcDbCircle.h"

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

ACRX_DXF_DEFINE_MEMBERS(AcDbCircle, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, CIRCLE, "")

namespace
{
constexpr Adesk::UInt32 kCircleVersion = 1;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Brings an angle into one turn from 0. fmod keeps the sign of its input, so -pi/2 stays -pi/2 and
// needs the added turn to become 3*pi/2.
double wrapAngle(double angle)
{
    angle = std::fmod(angle, kTwoPi);
    return angle < 0.0 ? angle + kTwoPi : angle;
}
} // namespace

AcDbCircle::AcDbCircle() = default;

// A zero normal falls back to the Z axis here, while setNormal refuses one. Any other is scaled to
// unit length, which the dot products in this class depend on.
AcDbCircle::AcDbCircle(const AcGePoint3d& center, const AcGeVector3d& normal, double radius)
    : m_center(center), m_radius(radius),
      m_normal(normal.isZeroLength() ? AcGeVector3d::kZAxis : normal.normal())
{
}

AcDbCircle::~AcDbCircle() = default;

// The direction of angle 0. It is worked out from the normal each time, so a change of normal can
// also move the point that a given parameter names.
AcGeVector3d AcDbCircle::xAxis() const
{
    return m_normal.perpVector().normal();
}

// Normal cross x axis gives a right-handed frame, so angles grow counterclockwise when seen from
// the tip of the normal. Both inputs are perpendicular unit vectors, so the result needs no
// scaling.
AcGeVector3d AcDbCircle::yAxis() const
{
    return m_normal.crossProduct(xAxis());
}

// Makes no read check of its own; the callers do that. With radius 2, angle 0 gives the centre
// plus 2 along xAxis(), and pi/2 gives the centre plus 2 along yAxis().
AcGePoint3d AcDbCircle::pointAt(double angle) const
{
    return m_center + xAxis() * (m_radius * std::cos(angle)) + yAxis() * (m_radius * std::sin(angle));
}

// --- Properties ------------------------------------------------------------------------------

AcGePoint3d AcDbCircle::center() const
{
    assertReadEnabled();
    return m_center;
}

Acad::ErrorStatus AcDbCircle::setCenter(const AcGePoint3d& center)
{
    assertWriteEnabled();
    m_center = center;
    return Acad::eOk;
}

double AcDbCircle::radius() const
{
    assertReadEnabled();
    return m_radius;
}

Acad::ErrorStatus AcDbCircle::setRadius(double radius)
{
    // Written as a negated comparison so that NaN is refused together with zero and negative
    // values; isfinite then stops infinity. The test comes before assertWriteEnabled, so a refused
    // value files nothing for undo.
    if (!(radius > 0.0) || !std::isfinite(radius))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_radius = radius;
    return Acad::eOk;
}

double AcDbCircle::thickness() const
{
    assertReadEnabled();
    return m_thickness;
}

Acad::ErrorStatus AcDbCircle::setThickness(double thickness)
{
    // Zero and negative values are accepted: zero means no thickness, and a negative one extends
    // against the normal.
    if (!std::isfinite(thickness))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_thickness = thickness;
    return Acad::eOk;
}

AcGeVector3d AcDbCircle::normal() const
{
    assertReadEnabled();
    return m_normal;
}

Acad::ErrorStatus AcDbCircle::setNormal(const AcGeVector3d& normal)
{
    if (normal.isZeroLength())
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_normal = normal.normal();
    return Acad::eOk;
}

double AcDbCircle::circumference() const
{
    assertReadEnabled();
    return kTwoPi * m_radius;
}

double AcDbCircle::diameter() const
{
    assertReadEnabled();
    return 2.0 * m_radius;
}

void AcDbCircle::getEcs(AcGeMatrix3d& retVal) const
{
    assertReadEnabled();
    retVal = AcGeMatrix3d::planeToWorld(m_normal);
}

Adesk::Boolean AcDbCircle::isPlanar() const
{
    assertReadEnabled();
    return true;
}

Acad::ErrorStatus AcDbCircle::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    plane = AcGePlane(m_center, m_normal);
    planarity = AcDb::kPlanar;
    return Acad::eOk;
}

// --- Curve protocol --------------------------------------------------------------------------

Adesk::Boolean AcDbCircle::isClosed() const
{
    assertReadEnabled();
    return true;
}

Adesk::Boolean AcDbCircle::isPeriodic() const
{
    assertReadEnabled();
    return true;
}

Acad::ErrorStatus AcDbCircle::getStartParam(double& param) const
{
    assertReadEnabled();
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getEndParam(double& param) const
{
    assertReadEnabled();
    param = kTwoPi;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getStartPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    point = pointAt(0.0);
    return Acad::eOk;
}

// Returns the start point itself, so the two ends are exactly equal, without the rounding that
// sin(2*pi) would bring in. The read check is made in getStartPoint.
Acad::ErrorStatus AcDbCircle::getEndPoint(AcGePoint3d& point) const
{
    return getStartPoint(point);
}

// Any finite parameter is accepted, since the circle repeats: 5*pi/2 gives the same point as pi/2,
// up to rounding. getDistAtParam, by contrast, keeps to a single turn.
Acad::ErrorStatus AcDbCircle::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    if (!std::isfinite(param))
        return Acad::eInvalidInput;
    point = pointAt(param);
    return Acad::eOk;
}

// The point must lie on the circle within tolerance, both in height above the plane and in
// distance from the centre; it is not moved onto the curve first. A point in the direction of
// -yAxis() gives atan2 = -pi/2, which is returned as 3*pi/2.
Acad::ErrorStatus AcDbCircle::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    assertReadEnabled();
    const AcGeVector3d v = point - m_center;
    const double tol = vdhost::curveOnTolerance(m_center, m_radius);
    if (std::fabs(v.dotProduct(m_normal)) > tol || std::fabs(v.length() - m_radius) > tol)
        return Acad::eInvalidInput;
    param = wrapAngle(std::atan2(v.dotProduct(yAxis()), v.dotProduct(xAxis())));
    return Acad::eOk;
}

// Arc length is radius times angle: radius 2 at parameter pi gives 2*pi. The negated range test
// also refuses NaN, and the clamp removes the small overshoot that the test lets through.
Acad::ErrorStatus AcDbCircle::getDistAtParam(double param, double& dist) const
{
    assertReadEnabled();
    if (!(param >= -1e-12 && param <= kTwoPi + 1e-12))
        return Acad::eInvalidInput;
    dist = m_radius * std::clamp(param, 0.0, kTwoPi);
    return Acad::eOk;
}

// The inverse of getDistAtParam. The slack is a length here, not an angle, so it comes from the
// curve tolerance. With radius 2, a distance of pi gives parameter pi/2.
Acad::ErrorStatus AcDbCircle::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    const double tol = vdhost::curveOnTolerance(m_center, m_radius);
    if (!(dist >= -tol && dist <= kTwoPi * m_radius + tol))
        return Acad::eInvalidInput;
    param = std::clamp(dist / m_radius, 0.0, kTwoPi);
    return Acad::eOk;
}

// The derivative is taken by angle, not by arc length, so its length is the radius and not 1.
Acad::ErrorStatus AcDbCircle::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    assertReadEnabled();
    if (!std::isfinite(param))
        return Acad::eInvalidInput;
    firstDeriv = xAxis() * (-m_radius * std::sin(param)) + yAxis() * (m_radius * std::cos(param));
    return Acad::eOk;
}

// Points from the curve to the centre, again with the length of the radius.
Acad::ErrorStatus AcDbCircle::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    assertReadEnabled();
    if (!std::isfinite(param))
        return Acad::eInvalidInput;
    secDeriv = xAxis() * (-m_radius * std::cos(param)) + yAxis() * (-m_radius * std::sin(param));
    return Acad::eOk;
}

// The extend flag has no effect, because a closed circle has no ends to extend.
Acad::ErrorStatus AcDbCircle::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                Adesk::Boolean /*extend*/) const
{
    assertReadEnabled();
    pointOnCurve = AcGeCircArc3d(m_center, m_normal, xAxis(), m_radius).closestPointTo(givenPoint);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                                AcGePoint3d& pointOnCurve, Adesk::Boolean /*extend*/) const
{
    assertReadEnabled();
    if (direction.isZeroLength())
        return Acad::eInvalidInput;
    pointOnCurve =
        AcGeCircArc3d(m_center, m_normal, xAxis(), m_radius).projClosestPointTo(givenPoint, direction);
    return Acad::eOk;
}

// Projects along the given direction onto the plane. The output pointer is set only on success,
// and the new curve then belongs to the caller.
Acad::ErrorStatus AcDbCircle::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                                AcDbCurve*& projectedCurve) const
{
    assertReadEnabled();
    const AcGeVector3d planeNormal = plane.normal();
    // A direction lying in the plane would never bring a point onto it.
    if (projectionDir.isZeroLength() || projectionDir.isPerpendicularTo(planeNormal))
        return Acad::eInvalidInput;
    const AcGePoint3d center = m_center.project(plane, projectionDir);
    AcDbCurve* curve = nullptr;
    // Between parallel planes a projection only shifts the circle, even along a slanted direction,
    // so a clone with a new centre keeps the right radius.
    if (planeNormal.isParallelTo(m_normal))
    {
        auto* circle = static_cast<AcDbCircle*>(clone());
        circle->m_center = center;
        curve = circle;
    }
    else
    {
        // Otherwise the two perpendicular radii are projected. Their images are conjugate radii of
        // the resulting ellipse, in general neither perpendicular nor equal, so the helper has to
        // build the ellipse from them.
        const AcGeVector3d a = (xAxis() * m_radius).project(planeNormal, projectionDir);
        const AcGeVector3d b = (yAxis() * m_radius).project(planeNormal, projectionDir);
        AcDbEllipse* ellipse = vdhost::newEllipseFromConjugates(center, a, b, 0.0, kTwoPi);
        if (ellipse == nullptr)
            return Acad::eNotApplicable;
        ellipse->setPropertiesFrom(this);
        curve = ellipse;
    }
    projectedCurve = curve;
    return Acad::eOk;
}

// A positive distance enlarges the circle. With radius 5, an offset of -2 gives radius 3, while -5
// and -7 are refused because no usable radius remains. The clone carries over the other
// properties.
Acad::ErrorStatus AcDbCircle::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    const double radius = m_radius + offsetDist;
    if (!(radius > vdhost::curveOnTolerance(m_center, m_radius)))
        return Acad::eDegenerateGeometry;
    auto* circle = static_cast<AcDbCircle*>(clone());
    circle->m_radius = radius;
    offsetCurves.append(circle);
    return Acad::eOk;
}

// Cuts the circle at the given angles into arcs that together make one full turn. For parameters
// pi, 0 and 2*pi, the wrapped and sorted cuts are 0, 0 and pi, which reduce to 0 and pi and give
// the arcs 0 to pi and pi to 0.
Acad::ErrorStatus AcDbCircle::getSplitCurves(const AcGeDoubleArray& params,
                                             AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    AcGeDoubleArray cuts;
    for (int i = 0; i < params.length(); ++i)
        if (std::isfinite(params[i]))
            cuts.append(wrapAngle(params[i]));
    // The duplicate test compares neighbours only, so it depends on this order.
    std::sort(cuts.begin(), cuts.end());
    // Repeated angles (also across the 0 / 2*pi seam) count once.
    AcGeDoubleArray unique;
    for (int i = 0; i < cuts.length(); ++i)
        if (unique.isEmpty() || cuts[i] - unique.last() > 1e-10)
            unique.append(cuts[i]);
    // The first and last cuts are neighbours across the seam, which the loop above cannot see: 0
    // and a value just below 2*pi are the same place.
    if (unique.length() > 1 && unique.first() + kTwoPi - unique.last() <= 1e-10)
        unique.removeLast();
    // Without a usable cut the answer is one whole copy of the circle. Parameters that are not
    // finite were dropped above, so they lead here too when there is nothing else.
    if (unique.isEmpty())
    {
        curveSegments.append(clone());
        return Acad::eOk;
    }
    // One cut opens the circle but does not divide it, so this is refused.
    if (unique.length() == 1)
        return Acad::eInvalidInput;
    for (int i = 0; i < unique.length(); ++i)
    {
        const double from = unique[i];
        // The last arc runs through the seam back to the first cut, so its end angle is smaller
        // than its start angle.
        const double to = i + 1 < unique.length() ? unique[i + 1] : unique.first();
        auto* arc = new AcDbArc(m_center, m_normal, m_radius, from, to);
        arc->setPropertiesFrom(this);
        // Set separately because thickness is a member of the circle itself, not one of the common
        // entity properties.
        arc->setThickness(m_thickness);
        curveSegments.append(arc);
    }
    return Acad::eOk;
}

// A closed curve has no end to move, so both forms of extend refuse.
Acad::ErrorStatus AcDbCircle::extend(double /*newParam*/)
{
    assertReadEnabled();
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbCircle::extend(Adesk::Boolean /*extendStart*/, const AcGePoint3d& /*toPoint*/)
{
    assertReadEnabled();
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbCircle::getArea(double& area) const
{
    assertReadEnabled();
    area = kPi * m_radius * m_radius;
    return Acad::eOk;
}

// --- Entity protocol -------------------------------------------------------------------------

Adesk::Boolean AcDbCircle::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    if (worldDraw == nullptr)
        return true;
    // Traits apply to what is drawn after them, so the thickness has to be set before the circle
    // is sent.
    worldDraw->subEntityTraits().setThickness(m_thickness);
    worldDraw->geometry().circle(m_center, m_radius, m_normal);
    return true;
}

// The order is a contract with subMoveGripPointsAt: index 0 is the centre, and 1 to 4 are the
// points at 0, pi/2, pi and 3*pi/2.
Acad::ErrorStatus AcDbCircle::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& /*osnapModes*/,
                                               AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    gripPoints.append(m_center);
    for (int i = 0; i < 4; ++i)
        gripPoints.append(pointAt(i * kPi / 2.0));
    return Acad::eOk;
}

// Moving the centre grip moves the circle; moving a quadrant grip changes the radius about a fixed
// centre. An empty list changes nothing and succeeds.
Acad::ErrorStatus AcDbCircle::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    int quadrant = -1;
    bool moveCenter = false;
    for (int i = 0; i < indices.length(); ++i)
    {
        // All indices are checked in this loop before anything changes, so one bad index leaves
        // the circle untouched.
        if (indices[i] < 0 || indices[i] > 4)
            return Acad::eInvalidIndex;
        if (indices[i] == 0)
            moveCenter = true;
        else
            quadrant = indices[i] - 1;
    }
    // The centre wins over any quadrant grip. When all five are moved together the circle is
    // shifted with its radius unchanged.
    if (moveCenter)
    {
        assertWriteEnabled();
        m_center += offset;
        return Acad::eOk;
    }
    if (quadrant < 0)
        return Acad::eOk;
    // The new radius is the distance, in the circle's plane, to the moved quadrant point.
    AcGeVector3d v = pointAt(quadrant * kPi / 2.0) + offset - m_center;
    // Takes out the part of the offset along the normal. With radius 5, pulling the first quadrant
    // point by 2 outward gives 7, and pulling it by 12 along yAxis() gives sqrt(25 + 144) = 13.
    v -= m_normal * v.dotProduct(m_normal);
    const double radius = v.length();
    // Refuses a point dragged onto the centre, which would leave no radius.
    if (!(radius > vdhost::curveOnTolerance(m_center, m_radius)))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_radius = radius;
    return Acad::eOk;
}

// Modes that the switch does not handle add no points and still succeed.
Acad::ErrorStatus AcDbCircle::subGetOsnapPoints(AcDb::OsnapMode osnapMode,
                                                Adesk::GsMarker /*gsSelectionMark*/,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    AcGeVector3d toLast = lastPoint - m_center;
    // Perpendicular and tangent points are found in the circle's plane, so the height of the last
    // point above that plane is removed first.
    toLast -= m_normal * toLast.dotProduct(m_normal);
    const double distance = toLast.length();
    switch (osnapMode)
    {
    case AcDb::kOsModeCen:
        snapPoints.append(m_center);
        break;
    case AcDb::kOsModeQuad:
        for (int i = 0; i < 4; ++i)
            snapPoints.append(pointAt(i * kPi / 2.0));
        break;
    case AcDb::kOsModeNear:
        // Nearest as seen on screen: the distance is judged along the view direction, not in
        // space.
        snapPoints.append(AcGeCircArc3d(m_center, m_normal, xAxis(), m_radius)
                              .projClosestPointTo(pickPoint, vdhost::viewDirection(viewXform)));
        break;
    case AcDb::kOsModePerp:
        // A last point on the circle's axis has no direction in the plane, and dividing by its
        // distance would fail. Otherwise the line through the centre meets the circle at right
        // angles in two opposite points.
        if (distance > vdhost::curveOnTolerance(m_center, m_radius))
        {
            const AcGeVector3d unit = toLast / distance;
            snapPoints.append(m_center + unit * m_radius);
            snapPoints.append(m_center - unit * m_radius);
        }
        break;
    case AcDb::kOsModeTan:
        // Only a point outside the circle has two tangents; this also keeps the argument of acos
        // below 1.
        if (distance > m_radius)
        {
            const double base = std::atan2(toLast.dotProduct(yAxis()), toLast.dotProduct(xAxis()));
            // The radius meets the tangent at a right angle, so the cosine of the angle at the
            // centre is radius / distance. For radius 3 and distance 5 this is acos(0.6), about
            // 0.927, to either side of the direction to the last point.
            const double half = std::acos(m_radius / distance);
            snapPoints.append(pointAt(base + half));
            snapPoints.append(pointAt(base - half));
        }
        break;
    default:
        break;
    }
    return Acad::eOk;
}

// Only rotations, mirrors, moves and uniform scaling keep a circle a circle, so other matrices are
// refused before anything is changed.
Acad::ErrorStatus AcDbCircle::subTransformBy(const AcGeMatrix3d& xform)
{
    if (!xform.isUniScaledOrtho())
        return Acad::eNotApplicable;
    AcGeVector3d normal = m_normal;
    normal.transformBy(xform);
    // The stored normal has length 1, so its length after the transform is the scale factor. Under
    // a scale of 2, radius 3 becomes 6 and thickness 1 becomes 2. A translation does not affect a
    // vector.
    const double scale = normal.length();
    assertWriteEnabled();
    m_center.transformBy(xform);
    m_radius *= scale;
    m_thickness *= scale;
    m_normal = normal.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    // Along each axis the circle reaches r * sqrt(1 - n_i^2) from its centre.
    const AcGeVector3d reach(m_radius * std::sqrt(std::max(0.0, 1.0 - m_normal.x * m_normal.x)),
                             m_radius * std::sqrt(std::max(0.0, 1.0 - m_normal.y * m_normal.y)),
                             m_radius * std::sqrt(std::max(0.0, 1.0 - m_normal.z * m_normal.z)));
    AcDbExtents box(m_center - reach, m_center + reach);
    // The box has to cover the far rim too, which lies the thickness away along the normal.
    if (m_thickness != 0.0)
        box.expandBy(m_normal * m_thickness);
    extents.addExt(box);
    return Acad::eOk;
}

// There are no simpler entities to break a circle into, so nothing is appended.
Acad::ErrorStatus AcDbCircle::subExplode(AcDbVoidPtrArray& /*entitySet*/) const
{
    assertReadEnabled();
    return Acad::eNotApplicable;
}

// The normal and the thickness are listed only when they differ from the defaults, Z and zero.
void AcDbCircle::subList() const
{
    AcDbCurve::subList();
    vdhost::dbListPrintf(L"\n            center point, X=%10.4f  Y=%10.4f  Z=%10.4f", m_center.x, m_center.y,
                         m_center.z);
    vdhost::dbListPrintf(L"\n            radius %10.4f", m_radius);
    vdhost::dbListPrintf(L"\n            circumference %10.4f", kTwoPi * m_radius);
    vdhost::dbListPrintf(L"\n            area %10.4f", kPi * m_radius * m_radius);
    if (!m_normal.isEqualTo(AcGeVector3d::kZAxis))
        vdhost::dbListPrintf(L"\n           Extrusion direction, X=%10.4f  Y=%10.4f  Z=%10.4f", m_normal.x,
                             m_normal.y, m_normal.z);
    if (m_thickness != 0.0)
        vdhost::dbListPrintf(L"\n            Thickness = %10.4f", m_thickness);
}

// --- Filing ----------------------------------------------------------------------------------

Acad::ErrorStatus AcDbCircle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kCircleVersion);
    filer->writePoint3d(m_center);
    filer->writeDouble(m_radius);
    filer->writeDouble(m_thickness);
    filer->writeVector3d(m_normal);
    return filer->filerStatus();
}

// Reads into locals and stores them at the end, so the circle's own members change only when every
// value has been read and has passed the check.
Acad::ErrorStatus AcDbCircle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kCircleVersion)
        return Acad::eMakeMeProxy;
    AcGePoint3d center;
    double radius = 0.0;
    double thickness = 0.0;
    AcGeVector3d normal;
    filer->readPoint3d(&center);
    filer->readDouble(&radius);
    filer->readDouble(&thickness);
    filer->readVector3d(&normal);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // Data that reads without error can still be no circle. The filer is marked as failed too, so
    // the error also shows in its status.
    if (!(radius > 0.0) || !std::isfinite(radius) || !std::isfinite(thickness) || normal.isZeroLength())
    {
        filer->setFilerStatus(Acad::eFilerError);
        return filer->filerStatus();
    }
    m_center = center;
    m_radius = radius;
    m_thickness = thickness;
    // Scaled again after reading, so the unit length does not depend on what the stream holds.
    m_normal = normal.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbCircle::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeString(AcDb::kDxfSubclass, ACRX_T("AcDbCircle"));
    if (m_thickness != 0.0)
        filer->writeDouble(AcDb::kDxfThickness, m_thickness);
    AcGePoint3d ecsCenter = m_center;
    // DXF gives the centre of a circle in the object coordinate system of its normal, not in world
    // coordinates, so it is converted here and converted back in dxfInFields.
    ecsCenter.transformBy(AcGeMatrix3d::worldToPlane(m_normal));
    filer->writePoint3d(AcDb::kDxfXCoord, ecsCenter);
    filer->writeDouble(AcDb::kDxfReal, m_radius);
    // A normal left out here is read back as the Z axis, the starting value in dxfInFields.
    if (vdhost::dxfWritesNormal(m_normal))
        filer->writeVector3d(AcDb::kDxfNormalX, m_normal);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbCircle::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    // These starting values stand for absent groups: no thickness means 0 and no normal means Z,
    // but a missing radius stays 0 and is refused below.
    AcGePoint3d ecsCenter;
    double radius = 0.0;
    double thickness = 0.0;
    AcGeVector3d normal = AcGeVector3d::kZAxis;
    // Only collects the values, in whatever order the groups arrive, and returns false for a group
    // that is not one of the circle's.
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
        default:
            taken = false;
            break;
        }
        return taken;
    };
    es = vdhost::readDxfSubclass(filer, ACRX_T("AcDbCircle"), take);
    if (es != Acad::eOk)
        return es;
    if (!(radius > 0.0) || !std::isfinite(radius) || !std::isfinite(thickness) || normal.isZeroLength())
        return filer->setError(Acad::eInvalidDxfCode, ACRX_T("\nError: invalid circle radius or normal"));
    normal.normalize();
    // Done only after all groups are in, because the conversion needs the final normal, and that
    // group may come after the centre.
    ecsCenter.transformBy(AcGeMatrix3d::planeToWorld(normal));
    m_center = ecsCenter;
    m_radius = radius;
    m_thickness = thickness;
    m_normal = normal;
    return Acad::eOk;
}
