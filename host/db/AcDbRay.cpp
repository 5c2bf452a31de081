/*
 * Models a half-infinite line as a base point and a unit direction, so that a parameter and a
 * distance along the ray are the same number, running from 0 with no upper end. The code here that
 * builds a new direction normalizes it before storing it, because the parameter arithmetic depends
 * on unit length. Queries measure along the direction with dot products, while those about an end
 * or an area answer eNotApplicable. Derived rays start as clones whose base or direction is then
 * overwritten. Filing runs the AcDbCurve part first and the ray's own fields after it.
 */
#include "db/AcDbRay.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbLine.h"
#include "db/DbCurveMath.h"
#include "db/DbRayFields.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeRay3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <algorithm>
#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(AcDbRay, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, RAY, "")

namespace
{
// Handed to both the DWG writer and the DWG reader below, so that the two work from the same
// number.
constexpr Adesk::UInt32 kRayVersion = 1;

} // namespace

AcDbRay::AcDbRay() = default;
AcDbRay::~AcDbRay() = default;

AcGePoint3d AcDbRay::basePoint() const
{
    assertReadEnabled();
    return m_basePoint;
}

Acad::ErrorStatus AcDbRay::setBasePoint(const AcGePoint3d& point)
{
    assertWriteEnabled();
    m_basePoint = point;
    return Acad::eOk;
}

AcGeVector3d AcDbRay::unitDir() const
{
    assertReadEnabled();
    return m_unitDir;
}

// A zero direction is refused before write access is asked for, so a failed call leaves the ray as
// it was. Other lengths are reduced to one: (0, 5, 0) is stored as (0, 1, 0).
Acad::ErrorStatus AcDbRay::setUnitDir(const AcGeVector3d& dir)
{
    if (dir.isZeroLength())
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_unitDir = dir.normal();
    return Acad::eOk;
}

// Gives the point one unit along the ray, which need not be the point last passed to
// setSecondPoint(): with base (0, 0, 0) and second point (0, 5, 0) it returns (0, 1, 0).
AcGePoint3d AcDbRay::secondPoint() const
{
    assertReadEnabled();
    return m_basePoint + m_unitDir;
}

// The base stays and the direction turns towards the point. A point equal to the base gives a zero
// vector, which setUnitDir() refuses.
Acad::ErrorStatus AcDbRay::setSecondPoint(const AcGePoint3d& point)
{
    return setUnitDir(point - basePoint());
}

Adesk::Boolean AcDbRay::isPlanar() const
{
    assertReadEnabled();
    return true;
}

// A line lies in infinitely many planes; this picks one through the base whose normal is
// perpendicular to the direction, and kLinear tells the caller that the choice was free.
Acad::ErrorStatus AcDbRay::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    plane = AcGePlane(m_basePoint, m_unitDir.perpVector().normal());
    planarity = AcDb::kLinear;
    return Acad::eOk;
}

// --- Curve protocol --------------------------------------------------------------------------

Adesk::Boolean AcDbRay::isClosed() const
{
    assertReadEnabled();
    return false;
}

Adesk::Boolean AcDbRay::isPeriodic() const
{
    assertReadEnabled();
    return false;
}

Acad::ErrorStatus AcDbRay::getStartParam(double& param) const
{
    assertReadEnabled();
    param = 0.0;
    return Acad::eOk;
}

// The ray has no far end, so the output is left untouched and the caller must look at the status
// before using it.
Acad::ErrorStatus AcDbRay::getEndParam(double& /*param*/) const
{
    assertReadEnabled();
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbRay::getStartPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    point = m_basePoint;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getEndPoint(AcGePoint3d& /*point*/) const
{
    assertReadEnabled();
    return Acad::eNotApplicable;
}

// A parameter slightly below 0 passes within the tolerance and is evaluated as it is, so the point
// may lie that little way behind the base. The isfinite test is needed for NaN, which the
// comparison alone would let through.
Acad::ErrorStatus AcDbRay::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    if (!std::isfinite(param) || param < -vdhost::curveOnTolerance(m_basePoint))
        return Acad::eInvalidInput;
    point = m_basePoint + m_unitDir * param;
    return Acad::eOk;
}

// Drops the point onto the ray's line and accepts it if the foot is close enough. With base (0, 0,
// 0) and direction (1, 0, 0), the point (5, 0, 0) gives 5, while (5, 1, 0) has the same foot but
// lies 1 away and is refused once that exceeds the tolerance.
Acad::ErrorStatus AcDbRay::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    assertReadEnabled();
    const double t = (point - m_basePoint).dotProduct(m_unitDir);
    const double tol = vdhost::curveOnTolerance(point);
    if (t < -tol || point.distanceTo(m_basePoint + m_unitDir * t) > tol)
        return Acad::eInvalidInput;
    // A point just behind the base has a tiny negative t; raising it to 0 keeps the result within
    // the ray's range.
    param = std::max(t, 0.0);
    return Acad::eOk;
}

// Distance equals parameter because the direction has unit length, so the work here is the range
// check and lifting a tiny negative value to 0. getParamAtDist() is the same step the other way
// round.
Acad::ErrorStatus AcDbRay::getDistAtParam(double param, double& dist) const
{
    assertReadEnabled();
    if (!std::isfinite(param) || param < -vdhost::curveOnTolerance(m_basePoint))
        return Acad::eInvalidInput;
    dist = std::max(param, 0.0);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    if (!std::isfinite(dist) || dist < -vdhost::curveOnTolerance(m_basePoint))
        return Acad::eInvalidInput;
    param = std::max(dist, 0.0);
    return Acad::eOk;
}

// The derivative is the same all along the ray; the parameter is still checked so that a value off
// the ray fails as it does in getPointAtParam().
Acad::ErrorStatus AcDbRay::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    assertReadEnabled();
    if (!std::isfinite(param) || param < -vdhost::curveOnTolerance(m_basePoint))
        return Acad::eInvalidInput;
    firstDeriv = m_unitDir;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    assertReadEnabled();
    if (!std::isfinite(param) || param < -vdhost::curveOnTolerance(m_basePoint))
        return Acad::eInvalidInput;
    secDeriv = AcGeVector3d();
    return Acad::eOk;
}

// With extend the search runs on the infinite line and may answer with a point behind the base;
// without it the ray itself bounds the result.
Acad::ErrorStatus AcDbRay::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                             Adesk::Boolean extend) const
{
    assertReadEnabled();
    if (extend)
        pointOnCurve = AcGeLine3d(m_basePoint, m_unitDir).closestPointTo(givenPoint);
    else
        pointOnCurve = AcGeRay3d(m_basePoint, m_unitDir).closestPointTo(givenPoint);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                             AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
    assertReadEnabled();
    if (direction.isZeroLength())
        return Acad::eInvalidInput;
    if (extend)
        pointOnCurve = AcGeLine3d(m_basePoint, m_unitDir).projClosestPointTo(givenPoint, direction);
    else
        pointOnCurve = AcGeRay3d(m_basePoint, m_unitDir).projClosestPointTo(givenPoint, direction);
    return Acad::eOk;
}

// Fails when the projection direction is zero or lies in the plane, since such a projection does
// not reach it. A ray running along the projection direction would shrink to a point and gives
// eNotApplicable. Direction (0.6, 0, 0.8) projected along z onto the xy plane becomes (0.6, 0, 0),
// stored as (1, 0, 0).
Acad::ErrorStatus AcDbRay::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                             AcDbCurve*& projectedCurve) const
{
    assertReadEnabled();
    if (projectionDir.isZeroLength() || projectionDir.isPerpendicularTo(plane.normal()))
        return Acad::eInvalidInput;
    const AcGeVector3d dir = m_unitDir.project(plane.normal(), projectionDir);
    if (dir.isZeroLength())
        return Acad::eNotApplicable;
    // The clone comes after the last failure return, so no error path has an object to delete. The
    // caller receives the new ray and owns it.
    auto* xline = static_cast<AcDbRay*>(clone());
    xline->m_basePoint = m_basePoint.project(plane, projectionDir);
    xline->m_unitDir = dir.normal();
    projectedCurve = xline;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    return getOffsetCurvesGivenPlaneNormal(AcGeVector3d::kZAxis, offsetDist, offsetCurves);
}

// The base moves along direction x normal, which is to the right of the ray when seen against the
// normal. For direction (1, 0, 0), normal (0, 0, 1) and distance 2 the base shifts by (0, -2, 0);
// a negative distance goes left. A ray parallel to the normal has no such side and gives
// eNotApplicable.
Acad::ErrorStatus AcDbRay::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& planeNormal, double offsetDist,
                                                           AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    const AcGeVector3d right = m_unitDir.crossProduct(planeNormal);
    if (planeNormal.isZeroLength() || right.isZeroLength())
        return Acad::eNotApplicable;
    auto* xline = static_cast<AcDbRay*>(clone());
    xline->m_basePoint += right.normal() * offsetDist;
    offsetCurves.append(xline);
    return Acad::eOk;
}

// Cuts the ray into bounded lines and one final ray, appended in order along the curve and owned
// by the caller. Parameters {5, 2, 2} give a line from 0 to 2, a line from 2 to 5 and a ray from
// 5. Without a usable parameter the result is a single copy of the ray.
Acad::ErrorStatus AcDbRay::getSplitCurves(const AcGeDoubleArray& params,
                                          AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    const double tol = vdhost::curveOnTolerance(m_basePoint);
    AcGeDoubleArray cuts;
    // Cuts at or behind the base would give empty pieces and are dropped. NaN has to go before the
    // sort, whose ordering it would break.
    for (int i = 0; i < params.length(); ++i)
        if (std::isfinite(params[i]) && params[i] > tol)
            cuts.append(params[i]);
    std::sort(cuts.begin(), cuts.end());
    double from = 0.0;
    for (int i = 0; i < cuts.length(); ++i)
    {
        // Skips a cut that repeats the one before it within the tolerance; from stays put, so the
        // next piece still starts where the last one ended.
        if (cuts[i] - from <= tol)
            continue;
        auto* line = new AcDbLine(m_basePoint + m_unitDir * from, m_basePoint + m_unitDir * cuts[i]);
        line->setPropertiesFrom(this);
        curveSegments.append(line);
        from = cuts[i];
    }
    auto* ray = static_cast<AcDbRay*>(clone());
    ray->m_basePoint = m_basePoint + m_unitDir * from;
    curveSegments.append(ray);
    return Acad::eOk;
}

// A ray can grow backwards from its base and nowhere else. With base (0, 0, 0), direction (1, 0,
// 0) and newParam -3 the base becomes (-3, 0, 0), and since parameters count from the base, the
// old base now has parameter 3.
Acad::ErrorStatus AcDbRay::extend(double newParam)
{
    assertReadEnabled();
    if (!std::isfinite(newParam))
        return Acad::eInvalidInput;
    if (newParam > 0.0)
        return Acad::eNotApplicable;
    if (newParam == 0.0)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_basePoint += m_unitDir * newParam;
    return Acad::eOk;
}

// The target must lie behind the base and on the ray's line within the tolerance. The direction is
// kept and the base becomes the given point itself, not its foot on the line.
Acad::ErrorStatus AcDbRay::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
    assertReadEnabled();
    if (!extendStart)
        return Acad::eNotApplicable;
    const double t = (toPoint - m_basePoint).dotProduct(m_unitDir);
    if (t >= 0.0 || toPoint.distanceTo(m_basePoint + m_unitDir * t) > vdhost::curveOnTolerance(toPoint))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_basePoint = toPoint;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::getArea(double& /*area*/) const
{
    assertReadEnabled();
    return Acad::eNotApplicable;
}

// --- Entity protocol -------------------------------------------------------------------------

Adesk::Boolean AcDbRay::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    if (worldDraw != nullptr)
        worldDraw->geometry().ray(m_basePoint, m_basePoint + m_unitDir);
    return true;
}

// Grip 0 is the base and grip 1 the point one unit along; subMoveGripPointsAt() relies on this
// order.
Acad::ErrorStatus AcDbRay::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& /*osnapModes*/,
                                            AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    gripPoints.append(m_basePoint);
    gripPoints.append(m_basePoint + m_unitDir);
    return Acad::eOk;
}

// The indices are checked before anything is written, so a bad one leaves the ray unchanged.
// Moving the base carries the whole ray along, so the direction grip adds nothing when both are
// selected.
Acad::ErrorStatus AcDbRay::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    int turning = -1;
    bool moveBase = false;
    for (int i = 0; i < indices.length(); ++i)
    {
        if (indices[i] < 0 || indices[i] > 1)
            return Acad::eInvalidIndex;
        if (indices[i] == 0)
            moveBase = true;
        else
            turning = indices[i];
    }
    if (moveBase)
    {
        assertWriteEnabled();
        m_basePoint += offset;
        return Acad::eOk;
    }
    if (turning < 0)
        return Acad::eOk;
    // Turns the ray about its base. Direction (1, 0, 0) with offset (-1, 1, 0) becomes (0, 1, 0);
    // offset (-1, 0, 0) would put the grip on the base and is refused.
    const AcGeVector3d dir = m_unitDir + offset;
    if (dir.isZeroLength())
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_unitDir = dir.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbRay::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker /*gsSelectionMark*/,
                                             const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                             const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    const AcGeLine3d line(m_basePoint, m_unitDir);
    switch (osnapMode)
    {
    case AcDb::kOsModeEnd:
        snapPoints.append(m_basePoint);
        break;
    case AcDb::kOsModeNear:
        snapPoints.append(AcGeRay3d(m_basePoint, m_unitDir)
                              .projClosestPointTo(pickPoint, vdhost::viewDirection(viewXform)));
        break;
    // The foot is taken on the infinite line, so it may lie behind the base, unlike the near snap
    // above, which is bound to the ray.
    case AcDb::kOsModePerp:
        snapPoints.append(line.closestPointTo(lastPoint));
        break;
    default:
        break;
    }
    return Acad::eOk;
}

// The direction is tested first, so a matrix that flattens it to zero changes nothing. Normalizing
// drops the scale: under a uniform scale of 2, the point at parameter 3 is found at parameter 6
// afterwards.
Acad::ErrorStatus AcDbRay::subTransformBy(const AcGeMatrix3d& xform)
{
    AcGeVector3d dir = m_unitDir;
    dir.transformBy(xform);
    if (dir.isZeroLength())
        return Acad::eNotApplicable;
    assertWriteEnabled();
    m_basePoint.transformBy(xform);
    m_unitDir = dir.normal();
    return Acad::eOk;
}

// An endless curve has no bounding box; the caller's extents are left as they were.
Acad::ErrorStatus AcDbRay::subGetGeomExtents(AcDbExtents& /*extents*/) const
{
    assertReadEnabled();
    return Acad::eInvalidExtents;
}

Acad::ErrorStatus AcDbRay::subExplode(AcDbVoidPtrArray& /*entitySet*/) const
{
    assertReadEnabled();
    return Acad::eNotApplicable;
}

void AcDbRay::subList() const
{
    AcDbCurve::subList();
    vdhost::listRayFields(m_basePoint, m_unitDir);
}

// --- Filing ----------------------------------------------------------------------------------

Acad::ErrorStatus AcDbRay::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    return vdhost::dwgOutRayFields(filer, kRayVersion, m_basePoint, m_unitDir);
}

Acad::ErrorStatus AcDbRay::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    return vdhost::dwgInRayFields(filer, kRayVersion, m_basePoint, m_unitDir);
}

Acad::ErrorStatus AcDbRay::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    return vdhost::dxfOutRayFields(filer, ACRX_T("AcDbRay"), m_basePoint, m_unitDir);
}

Acad::ErrorStatus AcDbRay::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    return vdhost::dxfInRayFields(filer, ACRX_T("AcDbRay"), m_basePoint, m_unitDir);
}
