// The parabolic curve as a curve and entity of the drawing: the curve protocol (parameter x =
// station - start station, distances as arc lengths), split, extend, translation, extents and
// intersections, computed in the owner view's station/elevation plane and answered in drawing
// coordinates.

#include "VdDbProfileEntityCurveCircular.h"
#include "VdDbProfileEntityCurveParabolic.h"
#include "VdDbProfileEntityTangent.h"
#include "VdDbProfileView.h"
#include "VdDbArc.h"
#include "VdDbLine.h"

#include "db/AcDbArc.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbExtents.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "vdpfFunctions.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Answers geometric queries by taking a parabola from parabola(), solving in station and
// elevation, and sending the result through the owner view into drawing coordinates. Incoming
// drawing points take the opposite route first. Parameters are signed station offsets from
// m_start, running from 0 to m_lengthProj, and a shared range test guards several of the methods
// that accept one. Editing methods work on a local parabola taken before they change the stored
// start, grades and length, so new values derive from the old shape. Split pieces are new
// entities, while extending and moving change this one.
Acad::ErrorStatus VdDbProfileEntityCurveParabolic::getClosestPointTo(const AcGePoint3d& givenPoint,
                                                                     AcGePoint3d& pointOnCurve,
                                                                     Adesk::Boolean extend) const
{
    assertReadEnabled();
    AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return view.openStatus();
    const AcGePoint2d pick = view->transToStEl(givenPoint, 1);
    // With extend set, the nearest point may lie on the parabola prolonged beyond its ends;
    // otherwise it stays on the curve. Nearest is measured in station and elevation, not in
    // drawing units.
    pointOnCurve = view->transToAcad(parabola().closestPointTo(pick, extend ? 1 : 0), 1);
    return Acad::eOk;
}

// The direction plays no part. The curve lies in the view's plane, so the plain nearest point
// search answers this call too.
Acad::ErrorStatus VdDbProfileEntityCurveParabolic::getClosestPointTo(const AcGePoint3d& givenPoint,
                                                                     const AcGeVector3d& /*direction*/,
                                                                     AcGePoint3d& pointOnCurve,
                                                                     Adesk::Boolean extend) const
{
    return getClosestPointTo(givenPoint, pointOnCurve, extend);
}

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::subIntersectWith(const AcDbEntity* entity,
                                                                    AcDb::Intersect intType,
                                                                    AcGePoint3dArray& points,
                                                                    Adesk::GsMarker /*thisGsMarker*/,
                                                                    Adesk::GsMarker /*otherGsMarker*/) const
{
    assertReadEnabled();
    AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
    // A view that cannot be opened or a null entity counts as no intersection, not as an error:
    // the status is eOk and the caller's array stays as it was.
    if (view.openStatus() != Acad::eOk || entity == nullptr)
        return Acad::eOk;
    const VdGeParabola mine = parabola();
    // Plain lines and arcs store drawing coordinates and must be flattened before they can be
    // compared with the parabola. Profile entities hand over station and elevation geometry
    // directly, which presumes that they share this curve's view.
    const auto flat = [&](const AcGePoint3d& point) { return view->transToStEl(point, 0); };
    AcGePoint2dArray found;
    if (const auto* tangent = VdDbProfileEntityTangent::cast(entity))
        mine.intersectWith(tangent->tangent(), found, intType);
    else if (const auto* circular = VdDbProfileEntityCurveCircular::cast(entity))
        mine.intersectWith(circular->curve(), found, intType);
    else if (const auto* other = VdDbProfileEntityCurveParabolic::cast(entity))
        mine.intersectWith(other->parabola(), found, intType);
    else if (const auto* line = AcDbLine::cast(entity))
        mine.intersectWith(AcGeLineSeg2d(flat(line->startPoint()), flat(line->endPoint())), found, intType);
    else if (const auto* vdLine = VdDbLine::cast(entity))
        mine.intersectWith(AcGeLineSeg2d(flat(vdLine->startPoint()), flat(vdLine->endPoint())), found, intType);
    else if (const auto* vdArc = VdDbArc::cast(entity))
        mine.intersectWith(AcGeCircArc2d(flat(vdArc->startPoint()), flat(vdArc->middlePoint()), flat(vdArc->endPoint())),
                           found, intType);
    else if (const auto* arc = AcDbArc::cast(entity))
    {
        // The arc is rebuilt from three mapped points. An arc's parameter is its angle, so the
        // mean of the two end parameters gives its middle: 0 and 3.14 give 1.57, the top of a half
        // circle.
        double start = 0.0;
        double end = 0.0;
        AcGePoint3d p1;
        AcGePoint3d p2;
        AcGePoint3d p3;
        // The calls run in order and stop at the first failure. In that case nothing is
        // intersected, found stays empty and no half-filled points are used.
        if (arc->getStartParam(start) == Acad::eOk && arc->getEndParam(end) == Acad::eOk &&
            arc->getPointAtParam(start, p1) == Acad::eOk &&
            arc->getPointAtParam((start + end) / 2.0, p2) == Acad::eOk &&
            arc->getPointAtParam(end, p3) == Acad::eOk)
            mine.intersectWith(AcGeCircArc2d(flat(p1), flat(p2), flat(p3)), found, intType);
    }
    // Results are appended, so points already in the caller's array are kept. The mapping back
    // uses the same view that flattened the input.
    for (const AcGePoint2d& point : found)
        points.append(view->transToAcad(point, 0));
    return Acad::eOk;
}

// The projection plane is ignored: intersections are computed in the view's own plane, exactly as
// in the overload without a plane.
Acad::ErrorStatus VdDbProfileEntityCurveParabolic::subIntersectWith(
    const AcDbEntity* entity, AcDb::Intersect intType, const AcGePlane& /*projPlane*/,
    AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
    return subIntersectWith(entity, intType, points, thisGsMarker, otherGsMarker);
}

// ---------------------------------------------------------------------------------------------
// The curve protocol
// ---------------------------------------------------------------------------------------------

namespace vdDbProfileEntityCurveParabolicCurve
{
// The parameter lies within the curve (between 0 and Lp, either order, ends included).
bool within(double param, double lengthProj)
{
    // The sign of the length sets the direction of the range. With a length of 80, parameters 0 to
    // 80 pass; with -50, -20 passes and 20 fails. A NaN parameter fails each comparison and is
    // rejected.
    return lengthProj >= 0.0 ? (param >= 0.0 && param <= lengthProj) : (param <= 0.0 && param >= lengthProj);
}
} // namespace vdDbProfileEntityCurveParabolicCurve

Adesk::Boolean VdDbProfileEntityCurveParabolic::isClosed() const
{
    return Adesk::kFalse;
}

Adesk::Boolean VdDbProfileEntityCurveParabolic::isPeriodic() const
{
    return Adesk::kFalse;
}

Adesk::Boolean VdDbProfileEntityCurveParabolic::isPlanar() const
{
    return Adesk::kTrue;
}

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    plane.set(vdpfGetAcadPoint(startStationElevation(), ownerView()), AcGeVector3d::kZAxis);
    planarity = AcDb::kLinear;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::getStartParam(double& param) const
{
    assertReadEnabled();
    param = 0.0;
    return Acad::eOk;
}

// The end parameter is the horizontal length, not the arc length: a curve from station 1000 to
// 1080 ends at 80, however steep it is. Together with the start parameter 0 it bounds what
// within() accepts.
Acad::ErrorStatus VdDbProfileEntityCurveParabolic::getEndParam(double& param) const
{
    param = lengthProj();
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::getStartPoint(AcGePoint3d& point) const
{
    point = vdpfGetAcadPoint(startStationElevation(), ownerView());
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::getEndPoint(AcGePoint3d& point) const
{
    point = vdpfGetAcadPoint(endStationElevation(), ownerView());
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::getPointAtParam(double param, AcGePoint3d& point) const
{
    // Parameters beyond the ends are refused instead of being evaluated on the prolonged parabola,
    // and point is left unchanged.
    if (!vdDbProfileEntityCurveParabolicCurve::within(param, lengthProj()))
        return Acad::eInvalidInput;
    point = vdpfGetAcadPoint(parabola().pointAtLengthProj(param), ownerView());
    return Acad::eOk;
}

// The point need not lie on the curve. Its nearest point on the curve supplies the station, and
// subtracting the start station turns that into the parameter.
Acad::ErrorStatus VdDbProfileEntityCurveParabolic::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    const VdGeParabola curve = parabola();
    const double t = curve.closestPointTo(vdpfGetStElPoint(point, ownerView()), 0).x - m_start.x;
    // The subtraction can round to just outside the range at an end, so the result is tested
    // before it is handed out; on refusal param keeps its old value.
    if (!vdDbProfileEntityCurveParabolicCurve::within(t, m_lengthProj))
        return Acad::eInvalidInput;
    param = t;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::getDistAtParam(double param, double& dist) const
{
    if (!vdDbProfileEntityCurveParabolicCurve::within(param, lengthProj()))
        return Acad::eInvalidInput;
    // The length goes into a local first, so that a result that is not finite never reaches the
    // caller's dist.
    double length = 0.0;
    parabola().getDistAtParam(param, length, 1);
    if (!std::isfinite(length))
        return Acad::eInvalidInput;
    dist = length;
    return Acad::eOk;
}

// Inverts getDistAtParam numerically by halving an interval. This relies on arc length growing
// with the parameter. For a length of 100 the first probe is at 50; if the arc up to there is
// shorter than dist, the search continues in 50 to 100, otherwise in 0 to 50.
Acad::ErrorStatus VdDbProfileEntityCurveParabolic::getParamAtDist(double dist, double& param) const
{
    const VdGeParabola curve = parabola();
    double whole = 0.0;
    curve.getDistAtParam(m_lengthProj, whole, 1);
    // The target must lie between 0 and the whole arc length, both included. Outside that range
    // bisection would merely settle on one of the ends and return it as if it were an answer.
    if (!std::isfinite(whole) || !std::isfinite(dist) || dist < 0.0 || dist > whole)
        return Acad::eInvalidInput;
    // Bisection on the parameter down to the point tolerance.
    double low = 0.0;
    // If the curve is no longer than the tolerance, the loop does not run and half the length is
    // returned, which is why middle is set before it.
    double high = m_lengthProj;
    double middle = (low + high) / 2.0;
    const double tolerance = AcGeContext::gTol.equalPoint();
    while (std::fabs(high - low) > tolerance)
    {
        middle = (low + high) / 2.0;
        double length = 0.0;
        curve.getDistAtParam(middle, length, 1);
        if (!std::isfinite(length))
            return Acad::eInvalidInput;
        // Neighbouring doubles: the interval cannot shrink further.
        if (middle == low || middle == high)
            break;
        if (length < dist)
            low = middle;
        else
            high = middle;
    }
    param = middle;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::getPointAtDist(double dist, AcGePoint3d& point) const
{
    AcGePoint2d onCurve;
    parabola().getPointAtDist(dist, onCurve, 0);
    point = vdpfGetAcadPoint(onCurve, ownerView());
    return Acad::eOk;
}

// Uses the station of the point alone and ignores its elevation, unlike getParamAtPoint, which
// looks for the nearest point. A point high above the curve gets the arc length at the station
// directly below it. Stations beyond the ends are refused by getDistAtParam.
Acad::ErrorStatus VdDbProfileEntityCurveParabolic::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
    const double t = vdpfGetStElPoint(point, ownerView()).x - startStationElevation().x;
    return getDistAtParam(t, dist);
}

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    // The grade is rise per unit of station, so (1, grade) is the tangent. It is normalised before
    // the mapping and so gives a direction only, not a rate of change: grade 0.75 becomes (0.8,
    // 0.6).
    AcGeVector2d tangent(1.0, parabola().gradeAtParam(param));
    tangent.normalize();
    if (m_lengthProj < 0.0)
        tangent.y = -tangent.y;
    firstDeriv = vdpfGetAcadVector(tangent, ownerView());
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::getFirstDeriv(const AcGePoint3d& point,
                                                                 AcGeVector3d& firstDeriv) const
{
    // Projects the point onto the curve first, so a point beside the curve gets the tangent at its
    // nearest point.
    const VdGeParabola curve = parabola();
    const double t = curve.closestPointTo(vdpfGetStElPoint(point, ownerView()), 0).x - m_start.x;
    return getFirstDeriv(t, firstDeriv);
}

// Not supported: the status says so and the output argument is not touched, so callers must check
// the status before using it. The same holds for the methods below that return eNotImplementedYet.
Acad::ErrorStatus VdDbProfileEntityCurveParabolic::getSecondDeriv(double /*param*/,
                                                                  AcGeVector3d& /*secDeriv*/) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::getSecondDeriv(const AcGePoint3d& /*point*/,
                                                                  AcGeVector3d& /*secDeriv*/) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::getOrthoProjectedCurve(const AcGePlane& /*plane*/,
                                                                          AcDbCurve*& /*projectedCurve*/) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::getProjectedCurve(const AcGePlane& /*plane*/,
                                                                     const AcGeVector3d& /*projectionDir*/,
                                                                     AcDbCurve*& /*projectedCurve*/) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::getOffsetCurves(double /*offsetDist*/,
                                                                   AcDbVoidPtrArray& /*offsetCurves*/) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::getSpline(AcDbSpline*& /*spline*/) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::getArea(double& /*area*/) const
{
    return Acad::eNotImplementedYet;
}

// Cuts the curve at the given parameters, in whatever order they come. With a length of 100, the
// values 70 and 30 give pieces 0 to 30, 30 to 70 and 70 to 100. An empty list gives one piece
// covering the whole curve. This entity itself is not changed.
Acad::ErrorStatus VdDbProfileEntityCurveParabolic::getSplitCurves(const AcGeDoubleArray& params,
                                                                  AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    const VdGeParabola curve = parabola();
    std::vector<double> sorted(params.begin(), params.end());
    std::sort(sorted.begin(), sorted.end());
    // The end acts as a last cut, so that the remainder after the final parameter also becomes a
    // piece. It may follow larger values in the list, but those are skipped below.
    sorted.push_back(m_lengthProj);
    double previous = 0.0;
    AcGePoint2d pieceStart = m_start;
    double pieceGrade = m_startGrade;
    const double tolerance = AcGeContext::gTol.equalPoint();
    for (const double p : sorted)
    {
        // A cut at 0 would give an empty first piece, and one beyond the end lies off the curve.
        // The negated test also drops NaN.
        if (!(p > 0.0 && p <= m_lengthProj))
            continue;
        // Duplicates and cuts closer together than the tolerance would give pieces of practically
        // no length, so the earlier cut stands.
        if (p - previous < tolerance)
            continue;
        // Starting from this entity gives the piece its properties; set() then replaces the
        // geometry. The pieces are bare allocations that belong to the caller through the array.
        auto* piece = new VdDbProfileEntityCurveParabolic(*this);
        piece->set(pieceStart, pieceGrade, curve.gradeAtParam(p), p - previous);
        curveSegments.append(piece);
        // The next piece begins with the point and grade at which this one ended, which keeps the
        // pieces joined without a gap or kink.
        previous = p;
        pieceStart = curve.pointAtLengthProj(p);
        pieceGrade = curve.gradeAtParam(p);
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::getSplitCurves(const AcGePoint3dArray& points,
                                                                  AcDbVoidPtrArray& curveSegments) const
{
    const VdGeParabola curve = parabola();
    AcGeDoubleArray params;
    for (int i = 0; i < points.length(); ++i)
    {
        // Each point is moved to its nearest place on the curve and becomes a parameter there.
        // Order and duplicates do not matter, because the parameter overload sorts and filters.
        const double t = curve.closestPointTo(vdpfGetStElPoint(points[i], ownerView()), 0).x - m_start.x;
        if (t >= 0.0 && t <= m_lengthProj)
            params.append(t);
    }
    return getSplitCurves(params, curveSegments);
}

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::extend(double newParam)
{
    assertWriteEnabled();
    // This method only lengthens: a parameter on the curve, ends included, is refused. The
    // finiteness test is needed separately because within() also returns false for NaN, which
    // would otherwise pass as a valid extension.
    if (!std::isfinite(newParam) || vdDbProfileEntityCurveParabolicCurve::within(newParam, m_lengthProj))
        return Acad::eInvalidInput;
    const VdGeParabola curve = parabola();
    // Grades are read from the prolonged parabola, so the curvature stays the same. With grades
    // 0.02 and -0.03 over 100, extending to 120 gives an end grade of -0.04. A parameter of -20
    // instead moves the start back by 20, keeps the end grade and makes the length 120.
    if (newParam > 0.0)
    {
        set(m_start, m_startGrade, curve.gradeAtParam(newParam), newParam);
        return Acad::eOk;
    }
    set(curve.pointAtLengthProj(newParam), curve.gradeAtParam(newParam), m_endGrade,
        std::fabs(newParam) + m_lengthProj);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
    assertWriteEnabled();
    const VdGeParabola curve = parabola();
    const AcGePoint2d point = vdpfGetStElPoint(toPoint, ownerView());
    // The target must lie on the parabola itself, prolonged beyond its ends. A point off it could
    // only be reached by changing the shape.
    if (curve.distanceTo(point, 1) > AcGeContext::gTol.equalPoint())
        return Acad::eInvalidInput;
    const double d = point.x - m_start.x;
    if (d >= 0.0 && d <= m_lengthProj)
        return Acad::eInvalidInput;
    // The side of the point must agree with extendStart. For a curve of length 100, a point at 130
    // is accepted only when the end is being extended; asking for the start falls through to
    // eInvalidInput.
    if (d > 0.0 && !extendStart)
    {
        set(m_start, m_startGrade, curve.gradeAtParam(d), d);
        return Acad::eOk;
    }
    // Moving the start changes the origin of the parameter: what was 0 becomes the absolute value
    // of d. Parameters obtained before the call no longer fit.
    if (d < 0.0 && extendStart)
    {
        set(point, curve.gradeAtParam(d), m_endGrade, std::fabs(d) + m_lengthProj);
        return Acad::eOk;
    }
    return Acad::eInvalidInput;
}

void VdDbProfileEntityCurveParabolic::getEcs(AcGeMatrix3d& retVal) const
{
    AcDbEntity::getEcs(retVal);
}

// ---------------------------------------------------------------------------------------------
// The entity protocol
// ---------------------------------------------------------------------------------------------

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    const double a = xform(0, 0);
    const double b = xform(0, 1);
    // A matrix with both a different from 1 and b different from 0, such as a turn by 30 degrees,
    // leaves the curve where it is and still reports eOk.
    if (a != 1.0 && b != 0.0)
        return Acad::eOk;
    const double scale = a * a + b * b;
    // The sum of squares is the divisor below, so a block without any scale has to leave first.
    if (scale == 0.0)
        return Acad::eOk;
    const double tx = xform(0, 3);
    const double ty = xform(1, 3);
    // The translation with the rotation and uniform scale of the upper-left block undone.
    const AcGeVector3d move((tx * a - ty * b) / scale, (tx * b + ty * a) / scale, 0.0);
    // Only the start point moves; grades and length stay, so the shape is kept even if the matrix
    // scales. With a = 2, b = 0 and a translation of (10, 4), scale is 4 and the move is (5, 2).
    m_start += vdpfGetStElVector(move, ownerView());
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::subGetTransformedCopy(const AcGeMatrix3d& xform,
                                                                         AcDbEntity*& entity) const
{
    assertReadEnabled();
    return AcDbEntity::subGetTransformedCopy(xform, entity);
}

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    const VdGeParabola curve = parabola();
    const AcDbObjectId viewId = ownerView();
    extents.addPoint(vdpfGetAcadPoint(m_start, viewId));
    extents.addPoint(vdpfGetAcadPoint(curve.endPoint(), viewId));
    // The vertex only where the curve reaches it; equal grades have none.
    if (m_startGrade != m_endGrade)
    {
        // The grade changes linearly from start to end, so it is zero at this parameter. Grades
        // 0.02 and -0.03 over 100 give 2 / 0.05 = 40, a crest inside the curve. Grades 0.02 and
        // 0.05 give about -67, outside it, and then the end points already bound the elevation.
        const double vertex = m_startGrade * m_lengthProj / (m_startGrade - m_endGrade);
        if (vdDbProfileEntityCurveParabolicCurve::within(vertex, m_lengthProj))
            extents.addPoint(vdpfGetAcadPoint(curve.pointAtLengthProj(vertex), viewId));
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                                               AcDbGsMarkerArray& gsMarkers) const
{
    assertReadEnabled();
    return AcDbEntity::subGetGsMarkersAtSubentPath(subPath, gsMarkers);
}

AcDbEntity* VdDbProfileEntityCurveParabolic::subSubentPtr(const AcDbFullSubentPath& id) const
{
    assertReadEnabled();
    return AcDbEntity::subSubentPtr(id);
}
