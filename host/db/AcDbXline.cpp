/*
 * Implements an unbounded line held as a base point and a unit direction, from which the curve
 * queries, grips, snaps and drawing are computed. Parameter and signed distance are the same
 * number only while m_unitDir has length one, so the code that derives a new direction normalises
 * it before storing. Projection, offset and splitting leave this line alone and hand back new
 * entities. Filing runs the base class part first and then the shared ray field helpers, in the
 * same order for reading and writing.
 */
#include "db/AcDbXline.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbLine.h"
#include "db/AcDbRay.h"
#include "db/DbCurveMath.h"
#include "db/DbRayFields.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <algorithm>
#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(AcDbXline, AcDbCurve, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, XLINE, "")

namespace
{
constexpr Adesk::UInt32 kXlineVersion = 1;

} // namespace

AcDbXline::AcDbXline() = default;
AcDbXline::~AcDbXline() = default;

AcGePoint3d AcDbXline::basePoint() const
{
    assertReadEnabled();
    return m_basePoint;
}

// Shifts the whole line; the direction stays, so secondPoint moves along with it.
Acad::ErrorStatus AcDbXline::setBasePoint(const AcGePoint3d& point)
{
    assertWriteEnabled();
    m_basePoint = point;
    return Acad::eOk;
}

AcGeVector3d AcDbXline::unitDir() const
{
    assertReadEnabled();
    return m_unitDir;
}

Acad::ErrorStatus AcDbXline::setUnitDir(const AcGeVector3d& dir)
{
    // A zero vector cannot be normalised, so it is refused before the object is touched.
    if (dir.isZeroLength())
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_unitDir = dir.normal();
    return Acad::eOk;
}

AcGePoint3d AcDbXline::secondPoint() const
{
    assertReadEnabled();
    return m_basePoint + m_unitDir;
}

Acad::ErrorStatus AcDbXline::setSecondPoint(const AcGePoint3d& point)
{
    // Only the direction to the point is kept, not its distance: with the base at the origin,
    // (3,4,0) stores (0.6,0.8,0), which is also what secondPoint then returns. The base point must
    // be set first, since the direction is measured from it.
    return setUnitDir(point - basePoint());
}

Adesk::Boolean AcDbXline::isPlanar() const
{
    assertReadEnabled();
    return true;
}

Acad::ErrorStatus AcDbXline::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    // Countless planes contain a line. Any normal perpendicular to the direction gives one of
    // them, and kLinear tells the caller that the choice is not unique.
    plane = AcGePlane(m_basePoint, m_unitDir.perpVector().normal());
    planarity = AcDb::kLinear;
    return Acad::eOk;
}

// --- Curve protocol --------------------------------------------------------------------------

Adesk::Boolean AcDbXline::isClosed() const
{
    assertReadEnabled();
    return false;
}

Adesk::Boolean AcDbXline::isPeriodic() const
{
    assertReadEnabled();
    return false;
}

// There is no first parameter on an unbounded line; the output is left as it was, as in the end
// and point queries below.
Acad::ErrorStatus AcDbXline::getStartParam(double& /*param*/) const
{
    assertReadEnabled();
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbXline::getEndParam(double& /*param*/) const
{
    assertReadEnabled();
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbXline::getStartPoint(AcGePoint3d& /*point*/) const
{
    assertReadEnabled();
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbXline::getEndPoint(AcGePoint3d& /*point*/) const
{
    assertReadEnabled();
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbXline::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    // Every finite parameter lies on the line, negative ones behind the base point; NaN and
    // infinity would give an unusable point.
    if (!std::isfinite(param))
        return Acad::eInvalidInput;
    point = m_basePoint + m_unitDir * param;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXline::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    assertReadEnabled();
    // The dot product is the parameter of the foot of the perpendicular, because the direction has
    // unit length. With the base at the origin and direction X, (-2,0,0) gives -2, while (5,3,0)
    // has its foot at 5 but lies 3 away and is refused.
    const double t = (point - m_basePoint).dotProduct(m_unitDir);
    if (point.distanceTo(m_basePoint + m_unitDir * t) > vdhost::curveOnTolerance(point))
        return Acad::eInvalidInput;
    param = t;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXline::getDistAtParam(double param, double& dist) const
{
    assertReadEnabled();
    if (!std::isfinite(param))
        return Acad::eInvalidInput;
    // Distance is measured from the base point and keeps its sign, so parameter -4 gives distance
    // -4.
    dist = param;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXline::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    if (!std::isfinite(dist))
        return Acad::eInvalidInput;
    param = dist;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXline::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    assertReadEnabled();
    if (!std::isfinite(param))
        return Acad::eInvalidInput;
    // The derivative is the same at every parameter, and its unit length is what makes parameter
    // and distance agree.
    firstDeriv = m_unitDir;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXline::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    assertReadEnabled();
    if (!std::isfinite(param))
        return Acad::eInvalidInput;
    secDeriv = AcGeVector3d();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXline::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                               Adesk::Boolean /*extend*/) const
{
    assertReadEnabled();
    // The extend flag has no effect, since the line already runs without end both ways.
    pointOnCurve = AcGeLine3d(m_basePoint, m_unitDir).closestPointTo(givenPoint);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXline::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                               AcGePoint3d& pointOnCurve, Adesk::Boolean /*extend*/) const
{
    assertReadEnabled();
    if (direction.isZeroLength())
        return Acad::eInvalidInput;
    // Finds the point that looks closest when seen along the direction, which need not be the
    // nearest one in space.
    pointOnCurve = AcGeLine3d(m_basePoint, m_unitDir).projClosestPointTo(givenPoint, direction);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXline::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                               AcDbCurve*& projectedCurve) const
{
    assertReadEnabled();
    // A projection direction lying in the plane would never meet it.
    if (projectionDir.isZeroLength() || projectionDir.isPerpendicularTo(plane.normal()))
        return Acad::eInvalidInput;
    // The direction vanishes when the line runs along the projection direction: its image is a
    // point, not a line.
    const AcGeVector3d dir = m_unitDir.project(plane.normal(), projectionDir);
    if (dir.isZeroLength())
        return Acad::eNotApplicable;
    // The clone carries over the entity's properties, and the caller takes ownership of it.
    auto* xline = static_cast<AcDbXline*>(clone());
    xline->m_basePoint = m_basePoint.project(plane, projectionDir);
    // Projecting can change the length: (0.6,0,0.8) projected along Z onto the XY plane gives
    // (0.6,0,0), stored as (1,0,0).
    xline->m_unitDir = dir.normal();
    projectedCurve = xline;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXline::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    // A line parallel to Z has no side in this sense and ends as eNotApplicable in the call.
    return getOffsetCurvesGivenPlaneNormal(AcGeVector3d::kZAxis, offsetDist, offsetCurves);
}

Acad::ErrorStatus AcDbXline::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& planeNormal,
                                                             double offsetDist,
                                                             AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    // Direction cross normal points to the right seen from the normal's tip: X cross Z is -Y, so
    // an offset of 2 moves the base point by (0,-2,0) and a negative one moves it left.
    const AcGeVector3d right = m_unitDir.crossProduct(planeNormal);
    if (planeNormal.isZeroLength() || right.isZeroLength())
        return Acad::eNotApplicable;
    auto* xline = static_cast<AcDbXline*>(clone());
    // The cross product is shorter than 1 for an oblique normal and scales with the normal's
    // length, so it is normalised to make the offset a true distance.
    xline->m_basePoint += right.normal() * offsetDist;
    offsetCurves.append(xline);
    return Acad::eOk;
}

// Parameters are filtered, sorted and thinned before any piece is made. 5, 2, 5 becomes 2, 5 and
// yields a ray back from 2, a line from 2 to 5 and a ray on from 5. The new entities are appended
// and belong to the caller.
Acad::ErrorStatus AcDbXline::getSplitCurves(const AcGeDoubleArray& params,
                                            AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    AcGeDoubleArray cuts;
    for (int i = 0; i < params.length(); ++i)
        if (std::isfinite(params[i]))
            cuts.append(params[i]);
    std::sort(cuts.begin(), cuts.end());
    AcGeDoubleArray unique;
    const double tol = vdhost::curveOnTolerance(m_basePoint);
    // Each cut is compared with the last one kept, so near duplicates cannot produce lines of
    // almost no length.
    for (int i = 0; i < cuts.length(); ++i)
        if (unique.isEmpty() || cuts[i] - unique.last() > tol)
            unique.append(cuts[i]);
    if (unique.isEmpty())
    {
        curveSegments.append(clone());
        return Acad::eOk;
    }
    auto makeRay = [&](double at, const AcGeVector3d& dir)
    {
        auto* ray = new AcDbRay;
        ray->setPropertiesFrom(this);
        ray->setBasePoint(m_basePoint + m_unitDir * at);
        ray->setUnitDir(dir);
        curveSegments.append(ray);
    };
    // The pieces are appended in order along the line, though this first ray points backwards.
    // With a single cut the loop below does not run and two opposite rays remain.
    makeRay(unique.first(), -m_unitDir);
    for (int i = 0; i + 1 < unique.length(); ++i)
    {
        auto* line =
            new AcDbLine(m_basePoint + m_unitDir * unique[i], m_basePoint + m_unitDir * unique[i + 1]);
        line->setPropertiesFrom(this);
        curveSegments.append(line);
    }
    makeRay(unique.last(), m_unitDir);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXline::extend(double /*newParam*/)
{
    assertReadEnabled();
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbXline::extend(Adesk::Boolean /*extendStart*/, const AcGePoint3d& /*toPoint*/)
{
    assertReadEnabled();
    return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbXline::getArea(double& /*area*/) const
{
    assertReadEnabled();
    return Acad::eNotApplicable;
}

// --- Entity protocol -------------------------------------------------------------------------

Adesk::Boolean AcDbXline::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    if (worldDraw != nullptr)
        worldDraw->geometry().xline(m_basePoint, m_basePoint + m_unitDir);
    return true;
}

Acad::ErrorStatus AcDbXline::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& /*osnapModes*/,
                                              AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    // The order sets the indices that subMoveGripPointsAt expects: 0 base, 1 ahead, 2 behind.
    gripPoints.append(m_basePoint);
    gripPoints.append(m_basePoint + m_unitDir);
    gripPoints.append(m_basePoint - m_unitDir);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXline::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    int turning = -1;
    bool moveBase = false;
    for (int i = 0; i < indices.length(); ++i)
    {
        // A bad index ends the call before anything has moved, even when other indices are valid.
        if (indices[i] < 0 || indices[i] > 2)
            return Acad::eInvalidIndex;
        if (indices[i] == 0)
            moveBase = true;
        else
            turning = indices[i];
    }
    // The base grip takes precedence: with all three selected the line shifts by the offset and
    // does not turn.
    if (moveBase)
    {
        assertWriteEnabled();
        m_basePoint += offset;
        return Acad::eOk;
    }
    if (turning < 0)
        return Acad::eOk;
    // The arm runs from the base point to the dragged grip, and for grip 2 the result is negated
    // back. With direction X, moving grip 2 from (-1,0,0) by (1,1,0) gives the arm (0,1,0), so
    // (0,-1,0) is stored.
    const AcGeVector3d arm = turning == 1 ? m_unitDir : -m_unitDir;
    const AcGeVector3d dir = arm + offset;
    // A grip dropped on the base point leaves no direction to take.
    if (dir.isZeroLength())
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_unitDir = turning == 1 ? dir.normal() : -dir.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXline::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker /*gsSelectionMark*/,
                                               const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                               const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                               AcDbIntArray& /*geomIds*/) const
{
    assertReadEnabled();
    const AcGeLine3d line(m_basePoint, m_unitDir);
    switch (osnapMode)
    {
    case AcDb::kOsModeMid:
        snapPoints.append(m_basePoint);
        break;
    case AcDb::kOsModeNear:
        // Measured along the view direction, so the snap lands where the line appears closest to
        // the cursor.
        snapPoints.append(line.projClosestPointTo(pickPoint, vdhost::viewDirection(viewXform)));
        break;
    case AcDb::kOsModePerp:
        // The perpendicular is dropped from the previous point, not from the pick point.
        snapPoints.append(line.closestPointTo(lastPoint));
        break;
    // Other modes add no point and still return eOk.
    default:
        break;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXline::subTransformBy(const AcGeMatrix3d& xform)
{
    // The matrix is tried on a copy, so one that collapses the direction leaves the line
    // unchanged.
    AcGeVector3d dir = m_unitDir;
    dir.transformBy(xform);
    if (dir.isZeroLength())
        return Acad::eNotApplicable;
    assertWriteEnabled();
    m_basePoint.transformBy(xform);
    // Scaling by 2 turns X into (2,0,0); normalising restores the unit length.
    m_unitDir = dir.normal();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXline::subGetGeomExtents(AcDbExtents& /*extents*/) const
{
    assertReadEnabled();
    return Acad::eInvalidExtents;
}

Acad::ErrorStatus AcDbXline::subExplode(AcDbVoidPtrArray& /*entitySet*/) const
{
    assertReadEnabled();
    return Acad::eNotApplicable;
}

void AcDbXline::subList() const
{
    AcDbCurve::subList();
    vdhost::listRayFields(m_basePoint, m_unitDir);
}

// --- Filing ----------------------------------------------------------------------------------

Acad::ErrorStatus AcDbXline::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The version goes along with the two fields, after the base part has been written without
    // error.
    return vdhost::dwgOutRayFields(filer, kXlineVersion, m_basePoint, m_unitDir);
}

Acad::ErrorStatus AcDbXline::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    // The helper gets the members themselves to fill, and runs only once the base part has been
    // read.
    return vdhost::dwgInRayFields(filer, kXlineVersion, m_basePoint, m_unitDir);
}

Acad::ErrorStatus AcDbXline::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    return vdhost::dxfOutRayFields(filer, ACRX_T("AcDbXline"), m_basePoint, m_unitDir);
}

Acad::ErrorStatus AcDbXline::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    // The subclass name must match the one dxfOutFields passes.
    return vdhost::dxfInRayFields(filer, ACRX_T("AcDbXline"), m_basePoint, m_unitDir);
}
