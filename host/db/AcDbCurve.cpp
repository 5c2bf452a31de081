/*
 * Supplies the fallback behaviour of the curve protocol, so a concrete curve overrides only what
 * its geometry can answer. Operations that need real geometry return eNotImplementedYet and leave
 * their output arguments untouched. The others are composed from those by virtual calls: a point
 * or distance is first turned into a parameter, then the parameter form gives the result. A
 * failing first step ends the chain and its status reaches the caller unchanged. No state is kept
 * here between calls.
 */
#include "db/AcDbCurve.h"

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

AcDbCurve::AcDbCurve() = default;
AcDbCurve::~AcDbCurve() = default;

// Open is the default answer, so a closed curve class must override this. The object must be open
// for read.
Adesk::Boolean AcDbCurve::isClosed() const
{
    assertReadEnabled();
    return Adesk::kFalse;
}

Adesk::Boolean AcDbCurve::isPeriodic() const
{
    assertReadEnabled();
    return Adesk::kFalse;
}

Acad::ErrorStatus AcDbCurve::getStartParam(double&) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getEndParam(double&) const
{
    return Acad::eNotImplementedYet;
}

// Works once a class overrides getStartParam and getPointAtParam. If the parameter is refused,
// point is not written.
Acad::ErrorStatus AcDbCurve::getStartPoint(AcGePoint3d& point) const
{
    double param = 0.0;
    const Acad::ErrorStatus es = getStartParam(param);
    return es != Acad::eOk ? es : getPointAtParam(param, point);
}

Acad::ErrorStatus AcDbCurve::getEndPoint(AcGePoint3d& point) const
{
    double param = 0.0;
    const Acad::ErrorStatus es = getEndParam(param);
    return es != Acad::eOk ? es : getPointAtParam(param, point);
}

Acad::ErrorStatus AcDbCurve::getPointAtParam(double, AcGePoint3d&) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getParamAtPoint(const AcGePoint3d&, double&) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getDistAtParam(double, double&) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getParamAtDist(double, double&) const
{
    return Acad::eNotImplementedYet;
}

// On a circle of radius 2, the point at 90 degrees gives parameter pi/2, then distance pi.
Acad::ErrorStatus AcDbCurve::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
    double param = 0.0;
    const Acad::ErrorStatus es = getParamAtPoint(point, param);
    return es != Acad::eOk ? es : getDistAtParam(param, dist);
}

// The inverse chain of getDistAtPoint: on that same circle, distance pi gives parameter pi/2, then
// the point at 90 degrees.
Acad::ErrorStatus AcDbCurve::getPointAtDist(double dist, AcGePoint3d& point) const
{
    double param = 0.0;
    const Acad::ErrorStatus es = getParamAtDist(dist, param);
    return es != Acad::eOk ? es : getPointAtParam(param, point);
}

Acad::ErrorStatus AcDbCurve::getFirstDeriv(double, AcGeVector3d&) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const
{
    double param = 0.0;
    const Acad::ErrorStatus es = getParamAtPoint(point, param);
    // param is a double, so this picks the parameter overload and does not recurse. A class
    // overriding only that overload hides this one unless it adds a using declaration, as
    // AcDbCircle does.
    return es != Acad::eOk ? es : getFirstDeriv(param, firstDeriv);
}

Acad::ErrorStatus AcDbCurve::getSecondDeriv(double, AcGeVector3d&) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& secDeriv) const
{
    double param = 0.0;
    const Acad::ErrorStatus es = getParamAtPoint(point, param);
    return es != Acad::eOk ? es : getSecondDeriv(param, secDeriv);
}

Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d&, AcGePoint3d&, Adesk::Boolean) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getClosestPointTo(const AcGePoint3d&, const AcGeVector3d&, AcGePoint3d&,
                                               Adesk::Boolean) const
{
    return Acad::eNotImplementedYet;
}

// Projects along the plane's own normal, so an override of getProjectedCurve serves both forms.
Acad::ErrorStatus AcDbCurve::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projectedCurve) const
{
    return getProjectedCurve(plane, plane.normal(), projectedCurve);
}

// projectedCurve is not even set to null here, so a caller may read it only after eOk.
Acad::ErrorStatus AcDbCurve::getProjectedCurve(const AcGePlane&, const AcGeVector3d&, AcDbCurve*&) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getOffsetCurves(double, AcDbVoidPtrArray&) const
{
    return Acad::eNotImplementedYet;
}

// The curve's own normal: its plane's, or for a straight curve (no plane of its own) the Z
// axis of its coordinate system.
Acad::ErrorStatus AcDbCurve::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& planeNormal,
                                                             double offsetDist,
                                                             AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    if (planeNormal.isZeroLength())
        return Acad::eInvalidInput;
    AcGePlane plane;
    // Starts as kNonPlanar so that a getPlane that fails without writing it ends in eNotApplicable
    // below.
    AcDb::Planarity planarity = AcDb::kNonPlanar;
    AcGeVector3d normal;
    if (getPlane(plane, planarity) == Acad::eOk && planarity == AcDb::kPlanar)
        normal = plane.normal();
    else if (planarity == AcDb::kLinear)
    {
        AcGeMatrix3d ecs;
        getEcs(ecs);
        AcGePoint3d origin;
        AcGeVector3d xAxis;
        AcGeVector3d yAxis;
        ecs.getCoordSystem(origin, xAxis, yAxis, normal);
    }
    else
        return Acad::eNotApplicable;
    // Opposite normals pass this test too; the sign of the dot product then tells them apart.
    if (normal.isZeroLength() || !normal.isParallelTo(planeNormal))
        return Acad::eNotApplicable;
    // Only the sign matters, so planeNormal need not be a unit vector. With normal (0,0,1),
    // planeNormal (0,0,-2) and offsetDist 5, the dot product is -2 and the curve is offset by -5,
    // keeping the side the caller meant.
    return getOffsetCurves(normal.dotProduct(planeNormal) > 0.0 ? offsetDist : -offsetDist, offsetCurves);
}

Acad::ErrorStatus AcDbCurve::getSpline(AcDbSpline*&) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGeDoubleArray&, AcDbVoidPtrArray&) const
{
    return Acad::eNotImplementedYet;
}

// Each point goes to its parameter; a point off the curve refuses the whole split.
Acad::ErrorStatus AcDbCurve::getSplitCurves(const AcGePoint3dArray& points,
                                            AcDbVoidPtrArray& curveSegments) const
{
    AcGeDoubleArray params(points.length());
    for (int i = 0; i < points.length(); ++i)
    {
        double param = 0.0;
        const Acad::ErrorStatus es = getParamAtPoint(points[i], param);
        // Returns before curveSegments is touched, so a refused point leaves no partial pieces to
        // free.
        if (es != Acad::eOk)
            return es;
        params.append(param);
    }
    // Parameters go on in the order of the points, unsorted and with repeats kept; the override
    // has to order them and drop duplicates. No points means an empty list, which the override
    // must also handle.
    return getSplitCurves(params, curveSegments);
}

Acad::ErrorStatus AcDbCurve::extend(double)
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::extend(Adesk::Boolean, const AcGePoint3d&)
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::getArea(double&) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcDbCurve::reverseCurve()
{
    return Acad::eNotImplementedYet;
}
