// The curve protocol of a circular vertical curve in drawing coordinates: the station/elevation
// arc as an AcDbArc does the work, points and vectors cross through the owner view, and on a
// clockwise curve the parameter is reflected (s + e - p) because the AcDbArc runs from the
// curve's end to its start. Also intersections, transforms, extents, erase and cloning.

#include "VdDbProfileEntityCurveCircular.h"

#include "VdDbProfileView.h"
#include "vdpfFunctions.h"

#include "db/AcDbArc.h"
#include "db/AcDbExtents.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

namespace vdDbProfileEntityCurveCircularCurve
{
// Status of a split or offset that gave no pieces.
constexpr Acad::ErrorStatus kNothingMade = static_cast<Acad::ErrorStatus>(150);

AcGePoint3d flat(const AcGePoint2d& point)
{
    return AcGePoint3d(point.x, point.y, 0.0);
}

// A drawing point becomes (station, elevation, 0), the space in which the arc from getDbArc()
// lives, so points are converted here before that arc sees them.
AcGePoint3d toStEl(const AcGePoint3d& point, const AcDbObjectId& view)
{
    return flat(vdpfGetStElPoint(point, view));
}

AcGePoint3d toAcad(const AcGePoint3d& point, const AcDbObjectId& view)
{
    return vdpfGetAcadPoint(AcGePoint2d(point.x, point.y), view);
}

// Derivatives go through the vector conversion and not the one for points, because a direction has
// no position to be offset.
AcGeVector3d toAcad(const AcGeVector3d& vector, const AcDbObjectId& view)
{
    return vdpfGetAcadVector(AcGeVector2d(vector.x, vector.y), view);
}
} // namespace vdDbProfileEntityCurveCircularCurve

// Reflecting a parameter about the middle of the arc's range turns the curve's direction into the
// arc's. For a range of 0.5 to 2.0, 0.5 becomes 2.0 and 1.0 becomes 1.5. Applied twice it gives
// the first value again, so the same call converts either way. The range is read from the arc
// passed in, so that arc must not have been changed yet.
double VdDbProfileEntityCurveCircular::mappedParam(const AcDbArc& arc, double param) const
{
    if (m_clockWise == 0)
        return param;
    double s = 0.0;
    double e = 0.0;
    arc.getStartParam(s);
    arc.getEndParam(e);
    return s + e - param;
}

Adesk::Boolean VdDbProfileEntityCurveCircular::isClosed() const
{
    assertReadEnabled();
    return m_start.isEqualTo(m_end, AcGeContext::gTol) ? Adesk::kTrue : Adesk::kFalse;
}

Adesk::Boolean VdDbProfileEntityCurveCircular::isPeriodic() const
{
    return Adesk::kFalse;
}

Adesk::Boolean VdDbProfileEntityCurveCircular::isPlanar() const
{
    // The drawing points of the start, end and centre share z = 0; without a view as well.
    return Adesk::kTrue;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    AcDbArc arc;
    getDbArc(arc);
    return arc.getPlane(plane, planarity);
}

// Not passed through mappedParam(), because the reflection turns the range onto itself and the
// curve has the same limits as the arc. On a clockwise curve getPointAtParam() reflects this start
// value to the arc's end, which is where the curve starts.
Acad::ErrorStatus VdDbProfileEntityCurveCircular::getStartParam(double& param) const
{
    AcDbArc arc;
    getDbArc(arc);
    return arc.getStartParam(param);
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::getEndParam(double& param) const
{
    AcDbArc arc;
    getDbArc(arc);
    return arc.getEndParam(param);
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::getStartPoint(AcGePoint3d& point) const
{
    point = vdpfGetAcadPoint(startStationElevation(), ownerView());
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::getEndPoint(AcGePoint3d& point) const
{
    point = vdpfGetAcadPoint(endStationElevation(), ownerView());
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::getPointAtParam(double param, AcGePoint3d& point) const
{
    AcDbArc arc;
    getDbArc(arc);
    AcGePoint3d onArc;
    // The parameter is reflected before the arc is asked, and the point is converted after. On
    // failure the caller's point is left as it was.
    const Acad::ErrorStatus es = arc.getPointAtParam(mappedParam(arc, param), onArc);
    if (es == Acad::eOk)
        point = vdDbProfileEntityCurveCircularCurve::toAcad(onArc, ownerView());
    return es;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::getParamAtPoint(const AcGePoint3d& point,
                                                                  double& param) const
{
    AcDbArc arc;
    getDbArc(arc);
    double onArc = 0.0;
    const Acad::ErrorStatus es =
        arc.getParamAtPoint(vdDbProfileEntityCurveCircularCurve::toStEl(point, ownerView()), onArc);
    if (es == Acad::eOk)
        param = mappedParam(arc, onArc);
    return es;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::getDistAtParam(double param, double& dist) const
{
    AcDbArc arc;
    getDbArc(arc);
    // No reflection is needed, because the distance from the arc's start to p equals the distance
    // from s + e - p to the arc's end. With a range of 0.5 to 2.0 and radius 100, p = 1.0 gives
    // 50, and the reflected 1.5 also lies 50 before the arc's end. The view is not applied, so the
    // distance is in station/elevation units.
    return arc.getDistAtParam(param, dist);
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::getParamAtDist(double dist, double& param) const
{
    AcDbArc arc;
    getDbArc(arc);
    return arc.getParamAtDist(dist, param);
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::getPointAtDist(double dist, AcGePoint3d& point) const
{
    AcDbArc arc;
    getDbArc(arc);
    AcGePoint3d onArc;
    // The answer here is a place on the arc, so on a clockwise curve the distance has to be
    // counted from the arc's other end: with a full length of 150, a distance of 50 along the
    // curve is 100 along the arc.
    const Acad::ErrorStatus es = arc.getPointAtDist(m_clockWise != 0 ? lengthFull() - dist : dist, onArc);
    if (es == Acad::eOk)
        point = vdDbProfileEntityCurveCircularCurve::toAcad(onArc, ownerView());
    return es;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
    AcDbArc arc;
    getDbArc(arc);
    double onArc = 0.0;
    const Acad::ErrorStatus es =
        arc.getDistAtPoint(vdDbProfileEntityCurveCircularCurve::toStEl(point, ownerView()), onArc);
    if (es == Acad::eOk)
        dist = m_clockWise != 0 ? lengthFull() - onArc : onArc;
    return es;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    AcDbArc arc;
    getDbArc(arc);
    AcGeVector3d onArc;
    const Acad::ErrorStatus es = arc.getFirstDeriv(mappedParam(arc, param), onArc);
    if (es == Acad::eOk)
    {
        // A clockwise curve runs through the arc backwards. The derivative of C(s + e - p) with
        // respect to p is -C'(s + e - p), so the vector is turned round to point along the curve.
        firstDeriv = vdDbProfileEntityCurveCircularCurve::toAcad(onArc, ownerView());
        if (m_clockWise != 0)
            firstDeriv.negate();
    }
    return es;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::getFirstDeriv(const AcGePoint3d& point,
                                                                AcGeVector3d& firstDeriv) const
{
    AcDbArc arc;
    getDbArc(arc);
    AcGeVector3d onArc;
    const Acad::ErrorStatus es =
        arc.getFirstDeriv(vdDbProfileEntityCurveCircularCurve::toStEl(point, ownerView()), onArc);
    if (es == Acad::eOk)
    {
        // The point needed no reflection on the way in, since it marks the same place in either
        // direction; only the tangent found there depends on the way the curve runs.
        firstDeriv = vdDbProfileEntityCurveCircularCurve::toAcad(onArc, ownerView());
        if (m_clockWise != 0)
            firstDeriv.negate();
    }
    return es;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    AcDbArc arc;
    getDbArc(arc);
    AcGeVector3d onArc;
    const Acad::ErrorStatus es = arc.getSecondDeriv(mappedParam(arc, param), onArc);
    if (es == Acad::eOk)
    {
        secDeriv = vdDbProfileEntityCurveCircularCurve::toAcad(onArc, ownerView());
        if (m_clockWise != 0)
            secDeriv.negate();
    }
    return es;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::getSecondDeriv(const AcGePoint3d& point,
                                                                 AcGeVector3d& secDeriv) const
{
    AcDbArc arc;
    getDbArc(arc);
    AcGeVector3d onArc;
    const Acad::ErrorStatus es =
        arc.getSecondDeriv(vdDbProfileEntityCurveCircularCurve::toStEl(point, ownerView()), onArc);
    if (es == Acad::eOk)
    {
        secDeriv = vdDbProfileEntityCurveCircularCurve::toAcad(onArc, ownerView());
        if (m_clockWise != 0)
            secDeriv.negate();
    }
    return es;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::getClosestPointTo(const AcGePoint3d& givenPoint,
                                                                    AcGePoint3d& pointOnCurve,
                                                                    Adesk::Boolean extend) const
{
    AcDbArc arc;
    getDbArc(arc);
    AcGePoint3d onArc;
    // Closeness is measured in station and elevation, and the point found is converted afterwards.
    // The extend flag is handed on, so the arc decides about points past its ends.
    const Acad::ErrorStatus es = arc.getClosestPointTo(
        vdDbProfileEntityCurveCircularCurve::toStEl(givenPoint, ownerView()), onArc, extend);
    if (es == Acad::eOk)
        pointOnCurve = vdDbProfileEntityCurveCircularCurve::toAcad(onArc, ownerView());
    return es;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::getClosestPointTo(const AcGePoint3d& givenPoint,
                                                                    const AcGeVector3d& /*direction*/,
                                                                    AcGePoint3d& pointOnCurve,
                                                                    Adesk::Boolean extend) const
{
    return getClosestPointTo(givenPoint, pointOnCurve, extend);
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::getOrthoProjectedCurve(const AcGePlane& plane,
                                                                         AcDbCurve*& projectedCurve) const
{
    // The plane is given in drawing coordinates, so the drawing polyline is projected and not the
    // station/elevation arc. The resulting curve belongs to the caller.
    AcDbPolyline polyline;
    getDbPolyline(polyline);
    return polyline.getOrthoProjectedCurve(plane, projectedCurve);
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::getProjectedCurve(const AcGePlane& plane,
                                                                    const AcGeVector3d& projectionDir,
                                                                    AcDbCurve*& projectedCurve) const
{
    AcDbPolyline polyline;
    getDbPolyline(polyline);
    return polyline.getProjectedCurve(plane, projectionDir, projectedCurve);
}

// Takes an edited arc back into the stored geometry. An arc from 0.5 to 2.0 becomes, on a
// clockwise curve, one that starts at 2.0 and ends at 0.5. The curve's own direction flag decides
// this, so it must be the same as when the arc was made.
void VdDbProfileEntityCurveCircular::setFromArc(const AcDbArc& arc)
{
    double a = arc.startAngle();
    double e = arc.endAngle();
    if (m_clockWise != 0)
        std::swap(a, e);
    const AcGePoint3d center = arc.center();
    set(AcGePoint2d(center.x, center.y), arc.radius(), a, e, m_clockWise);
}

// Makes a new curve that the caller owns, with this curve's direction, segment count, view and
// fixings. The angles are exchanged on a clockwise curve for the same reason as in setFromArc().
VdDbProfileEntityCurveCircular* VdDbProfileEntityCurveCircular::entityFromArc(const AcDbArc& arc) const
{
    double a = arc.startAngle();
    double e = arc.endAngle();
    if (m_clockWise != 0)
        std::swap(a, e);
    const AcGePoint3d center = arc.center();
    auto* piece =
        new VdDbProfileEntityCurveCircular(AcGePoint2d(center.x, center.y), arc.radius(), a, e, m_clockWise);
    piece->setSegmentCount(m_segmentCount);
    piece->setOwnerView(ownerView());
    // The flags are copied straight into the array, so the coupling in setBlockByType() does not
    // act halfway through the copy. The loop relies on the enumerators from kBlockLengthProj to
    // kBlockEndGrade being consecutive.
    for (int i = kBlockLengthProj; i <= kBlockEndGrade; ++i)
        piece->m_block[i] = m_block[i];
    // The coupling of the fixings, as setting a flag applies it.
    piece->setBlockByType(kBlockStartPoint, m_block[kBlockStartPoint]);
    return piece;
}

// Replaces each arc in the array, in place, with a curve of this class and frees the arc, which is
// possible only after entityFromArc() has read it. Objects that are not arcs stay as they are. An
// empty array is reported as a failure even though the arc's own call succeeded.
Acad::ErrorStatus VdDbProfileEntityCurveCircular::rebuildPieces(AcDbVoidPtrArray& pieces) const
{
    if (pieces.isEmpty())
        return vdDbProfileEntityCurveCircularCurve::kNothingMade;
    for (int i = 0; i < pieces.length(); ++i)
    {
        auto* object = static_cast<AcRxObject*>(pieces[i]);
        if (const AcDbArc* arc = AcDbArc::cast(object))
        {
            pieces[i] = entityFromArc(*arc);
            delete object;
        }
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::getOffsetCurves(double offsetDist,
                                                                  AcDbVoidPtrArray& offsetCurves) const
{
    AcDbArc arc;
    getDbArc(arc);
    AcDbVoidPtrArray pieces;
    // On this failure nothing is added to the caller's array. The pieces are gathered in an array
    // of their own so that rebuildPieces() works on them alone and not on entries the caller
    // already had. After the append the caller owns the new curves.
    if (const Acad::ErrorStatus es = arc.getOffsetCurves(offsetDist, pieces); es != Acad::eOk)
        return es;
    const Acad::ErrorStatus es = rebuildPieces(pieces);
    offsetCurves.append(pieces);
    return es;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::getOffsetCurvesGivenPlaneNormal(
    const AcGeVector3d& planeNormal, double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    AcDbArc arc;
    getDbArc(arc);
    AcDbVoidPtrArray pieces;
    if (const Acad::ErrorStatus es = arc.getOffsetCurvesGivenPlaneNormal(planeNormal, offsetDist, pieces);
        es != Acad::eOk)
        return es;
    const Acad::ErrorStatus es = rebuildPieces(pieces);
    offsetCurves.append(pieces);
    return es;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::getSpline(AcDbSpline*& /*spline*/) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::getSplitCurves(const AcGeDoubleArray& params,
                                                                 AcDbVoidPtrArray& curveSegments) const
{
    AcDbArc arc;
    getDbArc(arc);
    AcGeDoubleArray mapped;
    for (int i = 0; i < params.length(); ++i)
        mapped.append(mappedParam(arc, params[i]));
    AcDbVoidPtrArray pieces;
    if (const Acad::ErrorStatus es = arc.getSplitCurves(mapped, pieces); es != Acad::eOk)
        return es;
    const Acad::ErrorStatus es = rebuildPieces(pieces);
    curveSegments.append(pieces);
    return es;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::getSplitCurves(const AcGePoint3dArray& points,
                                                                 AcDbVoidPtrArray& curveSegments) const
{
    AcDbArc arc;
    getDbArc(arc);
    AcGePoint3dArray converted;
    // Points need only the change of coordinates; where they lie on the arc does not depend on the
    // curve's direction.
    for (int i = 0; i < points.length(); ++i)
        converted.append(vdDbProfileEntityCurveCircularCurve::toStEl(points[i], ownerView()));
    AcDbVoidPtrArray pieces;
    if (const Acad::ErrorStatus es = arc.getSplitCurves(converted, pieces); es != Acad::eOk)
        return es;
    const Acad::ErrorStatus es = rebuildPieces(pieces);
    curveSegments.append(pieces);
    return es;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::extend(double newParam)
{
    assertWriteEnabled();
    AcDbArc arc;
    getDbArc(arc);
    // The range is read before the arc is extended. On a clockwise curve with the range 0.5 to
    // 2.0, a new parameter of 2.3 becomes 0.2, so the arc's start is moved, which is the curve's
    // end. The stored geometry is rewritten only on success.
    const Acad::ErrorStatus es = arc.extend(mappedParam(arc, newParam));
    if (es == Acad::eOk)
        setFromArc(arc);
    return es;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::extend(Adesk::Boolean extendStart,
                                                         const AcGePoint3d& toPoint)
{
    assertWriteEnabled();
    AcDbArc arc;
    getDbArc(arc);
    // The arc starts at a clockwise curve's end.
    const Adesk::Boolean arcStart = m_clockWise != 0 ? !extendStart : extendStart;
    const Acad::ErrorStatus es =
        arc.extend(arcStart, vdDbProfileEntityCurveCircularCurve::toStEl(toPoint, ownerView()));
    if (es == Acad::eOk)
        setFromArc(arc);
    return es;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::getArea(double& area) const
{
    AcDbArc arc;
    getDbArc(arc);
    return arc.getArea(area);
}

void VdDbProfileEntityCurveCircular::getEcs(AcGeMatrix3d& retVal) const
{
    AcDbPolyline polyline;
    getDbPolyline(polyline);
    polyline.getEcs(retVal);
}

// The stored points are only shifted, so the radius and grades are kept even when the matrix
// scales. A matrix whose first entry is not 1 and whose second is not 0, as with most rotations
// about z, changes nothing and still gives eOk.
Acad::ErrorStatus VdDbProfileEntityCurveCircular::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    const double a = xform(0, 0);
    const double b = xform(0, 1);
    if (a != 1.0 && b != 0.0)
        return Acad::eOk;
    const double tx = xform(0, 3);
    const double ty = xform(1, 3);
    // With a = 2, b = 0, tx = 10 and ty = 4 this is 4 and the move becomes (20 / 4, 8 / 4) = (5,
    // 2). That is still a drawing vector, so it has to be converted before it is added to the
    // station/elevation points.
    const double scale = a * a + b * b;
    // The translation with the rotation and uniform scale of the upper-left block undone.
    const AcGeVector3d move((tx * a - ty * b) / scale, (tx * b + ty * a) / scale, 0.0);
    const AcGeVector2d shift = vdpfGetStElVector(move, ownerView());
    m_start += shift;
    m_end += shift;
    m_center += shift;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::subGetTransformedCopy(const AcGeMatrix3d& xform,
                                                                        AcDbEntity*& entity) const
{
    // On success the caller owns the copy. On failure the copy is freed and entity is set to null,
    // so no half-transformed object gets out.
    auto* copy = new VdDbProfileEntityCurveCircular(*this);
    const Acad::ErrorStatus es = copy->transformBy(xform);
    if (es != Acad::eOk)
    {
        delete copy;
        entity = nullptr;
        return es;
    }
    entity = copy;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::subGetGeomExtents(AcDbExtents& extents) const
{
    AcDbArc arc;
    getDbArc(arc);
    AcDbExtents arcExtents;
    const Acad::ErrorStatus es = arc.getGeomExtents(arcExtents);
    if (es != Acad::eOk)
        return es;
    // Only the two corners of the station/elevation box are converted. They bound the curve in the
    // drawing as long as the view keeps both axes parallel to the drawing's and pointing the same
    // way.
    extents.set(vdDbProfileEntityCurveCircularCurve::toAcad(arcExtents.minPoint(), ownerView()),
                vdDbProfileEntityCurveCircularCurve::toAcad(arcExtents.maxPoint(), ownerView()));
    return es;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::intersectInPlane(
    const AcDbEntity* entity, AcDb::Intersect intType, const AcGePlane* projPlane, AcGePoint3dArray& points,
    Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
    // Picks the overload of intersectWith() by whether a plane was given, so both forms of
    // subIntersectWith() share one path.
    const auto intersect = [&](const AcDbEntity& mine, const AcDbEntity* other, AcGePoint3dArray& found)
    {
        return projPlane != nullptr
                   ? mine.intersectWith(other, intType, *projPlane, found, thisGsMarker, otherGsMarker)
                   : mine.intersectWith(other, intType, found, thisGsMarker, otherGsMarker);
    };
    if (entity == nullptr)
        return Acad::eNullEntityPointer;
    // The tangent class is looked up by name at run time. If it is not registered the result is
    // null, and the test below then sends such an entity to the polyline path. The isA()
    // comparisons accept the exact class only, so derived classes take that path too.
    const AcRxClass* tangentClass =
        AcRxClass::cast(acrxClassDictionary->at(ACRX_T("VdDbProfileEntityTangent")));
    const VdDbProfileEntity* design = VdDbProfileEntity::cast(entity);
    if (entity->isA() == VdDbProfileEntityCurveCircular::desc() ||
        (design != nullptr && tangentClass != nullptr && entity->isA() == tangentClass))
    {
        // Both in the station/elevation plane; the points come back as drawing points.
        AcDbArc mine;
        getDbArc(mine);
        // Points found here are in station and elevation, so they are kept apart from the drawing
        // points that may already be in the caller's array. This curve's view converts them, so
        // both entities are taken to lie in the same view.
        AcGePoint3dArray found;
        Acad::ErrorStatus es = Acad::eOk;
        if (entity->isA() == VdDbProfileEntityCurveCircular::desc())
        {
            AcDbArc other;
            static_cast<const VdDbProfileEntityCurveCircular*>(entity)->getDbArc(other);
            es = intersect(mine, &other, found);
        }
        else
        {
            // design cannot be null here, because an entity of another class enters this block
            // only through the test that checked it. The tangent is taken as the straight line
            // between its ends.
            const AcDbLine other(vdDbProfileEntityCurveCircularCurve::flat(design->startStationElevation()),
                                 vdDbProfileEntityCurveCircularCurve::flat(design->endStationElevation()));
            es = intersect(mine, &other, found);
        }
        for (int i = 0; i < found.length(); ++i)
            points.append(vdDbProfileEntityCurveCircularCurve::toAcad(found[i], ownerView()));
        return es;
    }
    // Anything else meets the curve's drawing polyline.
    AcDbPolyline polyline;
    getDbPolyline(polyline);
    return intersect(polyline, entity, points);
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::subIntersectWith(const AcDbEntity* entity,
                                                                   AcDb::Intersect intType,
                                                                   AcGePoint3dArray& points,
                                                                   Adesk::GsMarker thisGsMarker,
                                                                   Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    return intersectInPlane(entity, intType, nullptr, points, thisGsMarker, otherGsMarker);
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::subIntersectWith(
    const AcDbEntity* entity, AcDb::Intersect intType, const AcGePlane& projPlane, AcGePoint3dArray& points,
    Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    return intersectInPlane(entity, intType, &projPlane, points, thisGsMarker, otherGsMarker);
}

Acad::ErrorStatus
VdDbProfileEntityCurveCircular::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& /*subPath*/,
                                                            AcDbGsMarkerArray& /*gsMarkers*/) const
{
    return Acad::eNotApplicable;
}

AcDbEntity* VdDbProfileEntityCurveCircular::subSubentPtr(const AcDbFullSubentPath& /*id*/) const
{
    return nullptr;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::subErase(Adesk::Boolean erasing)
{
    // The base class goes first: if it refuses the change, the view's list must not be touched.
    if (const Acad::ErrorStatus es = AcDbObject::subErase(erasing); es != Acad::eOk)
        return es;
    // The view erasing its entities keeps its own list.
    if (erasingByOwner != 0)
        return Acad::eOk;
    // The reactor is switched off while the view is opened for write and changed. The inner braces
    // make the smart pointer close the view before the reactor is switched on again; without them
    // the view would be closed, and send its notifications, with the reactor active.
    vdpfSetViewRactorActive(0);
    {
        AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForWrite);
        if (view.openStatus() == Acad::eOk)
        {
            view->skipNextModified = 1;
            // Erasing takes the entity out of the view's list, and undoing the erase puts it back.
            // When the view cannot be opened the list is left alone and the erase still stands.
            if (erasing)
                view->entityRemove(objectId());
            else
                view->entityAppend(objectId());
        }
    }
    vdpfSetViewRactorActive(1);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::subDeepClone(AcDbObject* owner, AcDbObject*& clone,
                                                               AcDbIdMapping& idMap,
                                                               Adesk::Boolean isPrimary) const
{
    // AcDbObject is called by name, so overrides in the classes between are passed over;
    // subWblockClone() does the same.
    return AcDbObject::subDeepClone(owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus VdDbProfileEntityCurveCircular::subWblockClone(AcRxObject* owner, AcDbObject*& clone,
                                                                 AcDbIdMapping& idMap,
                                                                 Adesk::Boolean isPrimary) const
{
    return AcDbObject::subWblockClone(owner, clone, idMap, isPrimary);
}

// Gives the identifier of the COM class that wraps this entity; it has to match the registered
// one, so it cannot be changed here alone.
Acad::ErrorStatus VdDbProfileEntityCurveCircular::subGetClassID(CLSID* classId) const
{
    if (classId == nullptr)
        return Acad::eInvalidInput;
    // {7571B6B4-35DF-4834-B4E6-5DBFD970146B}
    *classId = {0x7571B6B4, 0x35DF, 0x4834, {0xB4, 0xE6, 0x5D, 0xBF, 0xD9, 0x70, 0x14, 0x6B}};
    return Acad::eOk;
}
