// The geology sample line as a plan curve: every query and transformation goes to its polyline.
#include "VdDbGeologySampleLine.h"

#include "db/AcDbCurve.h"
#include "db/AcDbExtents.h"
#include "db/AcDbFullSubentPath.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGeVector3d.h"

namespace vdDbGeologySampleLineCurve
{
// What the offset and split curves answer when the polyline fails.
constexpr Acad::ErrorStatus kCurveFailed = static_cast<Acad::ErrorStatus>(1);
} // namespace vdDbGeologySampleLineCurve

// The open-state check is made on the sample line itself and comes before the polyline is touched;
// each read query in this group keeps that order. The answer decides how the end is read: a closed
// polyline has one more segment than an open one with the same vertices.
Adesk::Boolean VdDbGeologySampleLine::isClosed() const
{
    assertReadEnabled();
    return m_polyline.isClosed();
}

Adesk::Boolean VdDbGeologySampleLine::isPeriodic() const
{
    assertReadEnabled();
    return m_polyline.isPeriodic();
}

// Parameters count vertices: a whole number is a vertex and the fraction is the way along the
// segment after it. An open line of three vertices therefore starts at 0.
Acad::ErrorStatus VdDbGeologySampleLine::getStartParam(double& param) const
{
    assertReadEnabled();
    return m_polyline.getStartParam(param);
}

// An open line of three vertices ends at parameter 2, a closed one at 3, because the closing
// segment counts as well.
Acad::ErrorStatus VdDbGeologySampleLine::getEndParam(double& param) const
{
    assertReadEnabled();
    return m_polyline.getEndParam(param);
}

// The status is the polyline's own, so a caller has to test it before using the point. A polyline
// without vertices has no start to give.
Acad::ErrorStatus VdDbGeologySampleLine::getStartPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    return m_polyline.getStartPoint(point);
}

Acad::ErrorStatus VdDbGeologySampleLine::getEndPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    return m_polyline.getEndPoint(point);
}

// On an open line of three vertices, 1.5 gives the middle of the second segment. A parameter
// outside the range is answered by the polyline's error status.
Acad::ErrorStatus VdDbGeologySampleLine::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    return m_polyline.getPointAtParam(param, point);
}

// The point has to lie on the curve. For a picked or computed point, call getClosestPointTo first
// and pass on its result.
Acad::ErrorStatus VdDbGeologySampleLine::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    assertReadEnabled();
    return m_polyline.getParamAtPoint(point, param);
}

// Distance runs along the curve from its start. With straight segments through (0,0), (3,4) and
// (3,10), parameter 1 gives 5 and parameter 1.5 gives 5 + 3 = 8.
Acad::ErrorStatus VdDbGeologySampleLine::getDistAtParam(double param, double& dist) const
{
    assertReadEnabled();
    return m_polyline.getDistAtParam(param, dist);
}

// The inverse of getDistAtParam: on the line through (0,0), (3,4) and (3,10), distance 8 is 3 of 6
// units into the second segment and gives parameter 1.5.
Acad::ErrorStatus VdDbGeologySampleLine::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    return m_polyline.getParamAtDist(dist, param);
}

// As in getParamAtPoint, the point must be on the curve; the distance is measured along the curve
// and not straight from the start.
Acad::ErrorStatus VdDbGeologySampleLine::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
    assertReadEnabled();
    return m_polyline.getDistAtPoint(point, dist);
}

// Gives the same place as getParamAtDist followed by getPointAtDist's counterpart getPointAtParam,
// without the caller handling the parameter.
Acad::ErrorStatus VdDbGeologySampleLine::getPointAtDist(double dist, AcGePoint3d& point) const
{
    assertReadEnabled();
    return m_polyline.getPointAtDist(dist, point);
}

// The vector is a derivative by parameter, so its length need not be 1; normalise it where a pure
// direction is wanted.
Acad::ErrorStatus VdDbGeologySampleLine::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const
{
    assertReadEnabled();
    return m_polyline.getFirstDeriv(point, firstDeriv);
}

// The form to use when the parameter is already known, as it needs no search for the point on the
// curve.
Acad::ErrorStatus VdDbGeologySampleLine::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    assertReadEnabled();
    return m_polyline.getFirstDeriv(param, firstDeriv);
}

// On a straight segment the direction does not change, so there is no bend for the second
// derivative to show.
Acad::ErrorStatus VdDbGeologySampleLine::getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& secDeriv) const
{
    assertReadEnabled();
    return m_polyline.getSecondDeriv(point, secDeriv);
}

Acad::ErrorStatus VdDbGeologySampleLine::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    assertReadEnabled();
    return m_polyline.getSecondDeriv(param, secDeriv);
}

// The nearest point is judged as seen along `direction`, so a point far off in that direction can
// still be close. With `extend` set, the result may lie beyond the ends of the line.
Acad::ErrorStatus VdDbGeologySampleLine::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction, AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
    assertReadEnabled();
    return m_polyline.getClosestPointTo(givenPoint, direction, pointOnCurve, extend);
}

// Here nearness is plain distance in space. Without `extend` the result stays between the start
// and the end, which makes it fit for getParamAtPoint and getDistAtPoint.
Acad::ErrorStatus VdDbGeologySampleLine::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
    assertReadEnabled();
    return m_polyline.getClosestPointTo(givenPoint, pointOnCurve, extend);
}

// On success the projected curve is a new object that belongs to the caller, who deletes it or
// adds it to a database.
Acad::ErrorStatus VdDbGeologySampleLine::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projectedCurve) const
{
    assertReadEnabled();
    return m_polyline.getOrthoProjectedCurve(plane, projectedCurve);
}

// Differs from getOrthoProjectedCurve in that the direction is given and need not be normal to the
// plane; a direction parallel to the plane cannot project onto it.
Acad::ErrorStatus VdDbGeologySampleLine::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir, AcDbCurve*& projectedCurve) const
{
    assertReadEnabled();
    return m_polyline.getProjectedCurve(plane, projectionDir, projectedCurve);
}

// The sign of the distance picks the side. New curves are put into the array as raw pointers that
// the caller owns. Any polyline error becomes the one code kCurveFailed, so callers can test for
// success but cannot learn the cause.
Acad::ErrorStatus VdDbGeologySampleLine::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    return m_polyline.getOffsetCurves(offsetDist, offsetCurves) == Acad::eOk ? Acad::eOk : vdDbGeologySampleLineCurve::kCurveFailed;
}

// The spline is a separate new object for the caller to own; later changes to the sample line do
// not reach it.
Acad::ErrorStatus VdDbGeologySampleLine::getSpline(AcDbSpline*& spline) const
{
    assertReadEnabled();
    return m_polyline.getSpline(spline);
}

// The points should be on the curve and in order from start to end. The pieces are new curves
// owned by the caller, and this line stays whole.
Acad::ErrorStatus VdDbGeologySampleLine::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    return m_polyline.getSplitCurves(points, curveSegments) == Acad::eOk ? Acad::eOk : vdDbGeologySampleLineCurve::kCurveFailed;
}

// Parameters go in rising order. An open line of three vertices split at 1 and 1.5 gives three
// pieces: 0 to 1, 1 to 1.5 and 1.5 to 2.
Acad::ErrorStatus VdDbGeologySampleLine::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    return m_polyline.getSplitCurves(params, curveSegments) == Acad::eOk ? Acad::eOk : vdDbGeologySampleLineCurve::kCurveFailed;
}

// The write check comes before the change because it also records the present state for undo;
// after the change it would record the wrong one.
Acad::ErrorStatus VdDbGeologySampleLine::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
    assertWriteEnabled();
    return m_polyline.extend(extendStart, toPoint);
}

Acad::ErrorStatus VdDbGeologySampleLine::extend(double newParam)
{
    assertWriteEnabled();
    return m_polyline.extend(newParam);
}

Acad::ErrorStatus VdDbGeologySampleLine::getArea(double& area) const
{
    assertReadEnabled();
    return m_polyline.getArea(area);
}

// Has no status to return, so whatever the polyline sets in the matrix is the whole answer.
void VdDbGeologySampleLine::getEcs(AcGeMatrix3d& retVal) const
{
    assertReadEnabled();
    m_polyline.getEcs(retVal);
}

Adesk::Boolean VdDbGeologySampleLine::isPlanar() const
{
    assertReadEnabled();
    return m_polyline.isPlanar();
}

// Read `planarity` before relying on the plane: it tells whether the curve fixes one plane, lies
// in many or in none.
Acad::ErrorStatus VdDbGeologySampleLine::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    return m_polyline.getPlane(plane, planarity);
}

// Calls the polyline's public function, which dispatches to its own protected `sub` method; the
// other `sub` overrides here that ask the polyline do the same. Snaps found belong to the
// polyline, so the strokes, arrows and label add none.
Acad::ErrorStatus VdDbGeologySampleLine::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                           const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                           const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                           AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    return m_polyline.getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
}

// Moving the polyline is enough for the label too, as its place is asked for again through the
// layout callbacks at each drawing. If the polyline refuses the matrix, its error is passed on.
Acad::ErrorStatus VdDbGeologySampleLine::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    return m_polyline.transformBy(xform);
}

// The new entity is made by the polyline, so it carries its geometry without the sample line's
// label style. This object is read and not changed.
Acad::ErrorStatus VdDbGeologySampleLine::subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const
{
    assertReadEnabled();
    return m_polyline.getTransformedCopy(xform, entity);
}

// Adds nothing to the array and reports success, so this entity offers no grips of its own through
// this call.
Acad::ErrorStatus VdDbGeologySampleLine::subGetGripPoints(AcDbGripDataPtrArray& /*grips*/, const double /*curViewUnitSize*/,
                                                          const int /*gripSize*/, const AcGeVector3d& /*curViewDir*/,
                                                          const int /*bitflags*/) const
{
    return Acad::eOk;
}

// The counterpart of subGetGripPoints: with no grips offered there is nothing to move, so it
// neither asks for write access nor changes the polyline.
Acad::ErrorStatus VdDbGeologySampleLine::subMoveGripPointsAt(const AcDbVoidPtrArray& /*gripAppData*/,
                                                             const AcGeVector3d& /*offset*/, const int /*bitflags*/)
{
    return Acad::eOk;
}

// Intersections are those of the polyline; strokes and arrows do not take part. Success with an
// empty array means that the two do not meet.
Acad::ErrorStatus VdDbGeologySampleLine::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                          AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                          Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    return m_polyline.intersectWith(entity, intType, points, thisGsMarker, otherGsMarker);
}

Acad::ErrorStatus VdDbGeologySampleLine::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                          const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                          Adesk::GsMarker thisGsMarker,
                                                          Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    return m_polyline.intersectWith(entity, intType, projPlane, points, thisGsMarker, otherGsMarker);
}

// Covers the polyline alone. The label, and strokes that reach past the line, depend on the styles
// and are not added.
Acad::ErrorStatus VdDbGeologySampleLine::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    return m_polyline.getGeomExtents(extents);
}

Acad::ErrorStatus VdDbGeologySampleLine::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                           const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                           const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                           AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const
{
    assertReadEnabled();
    return m_polyline.getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds,
                                     insertionMat);
}

// Tests against the bounding box of the other entity, so the points found need not lie on its
// actual geometry.
Acad::ErrorStatus VdDbGeologySampleLine::boundingBoxIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                                  AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                                  Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    return m_polyline.boundingBoxIntersectWith(entity, intType, points, thisGsMarker, otherGsMarker);
}

Acad::ErrorStatus VdDbGeologySampleLine::boundingBoxIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                                  const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                                  Adesk::GsMarker thisGsMarker,
                                                                  Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    return m_polyline.boundingBoxIntersectWith(entity, intType, projPlane, points, thisGsMarker, otherGsMarker);
}

// The path array is allocated by the polyline and must be freed by the caller with delete[]. A
// read check is enough although the method is not const.
Acad::ErrorStatus VdDbGeologySampleLine::subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                                     const AcGePoint3d& pickPoint,
                                                                     const AcGeMatrix3d& viewXform, int& numPaths,
                                                                     AcDbFullSubentPath*& subentPaths, int numInserts,
                                                                     AcDbObjectId* entAndInsertStack)
{
    assertReadEnabled();
    return m_polyline.getSubentPathsAtGsMarker(type, gsMark, pickPoint, viewXform, numPaths, subentPaths, numInserts,
                                               entAndInsertStack);
}

Acad::ErrorStatus VdDbGeologySampleLine::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                                     AcDbGsMarkerArray& gsMarkers) const
{
    assertReadEnabled();
    return m_polyline.getGsMarkersAtSubentPath(subPath, gsMarkers);
}

// The entity returned is a new one that the caller must delete; it may be null when the path names
// no part of the polyline.
AcDbEntity* VdDbGeologySampleLine::subSubentPtr(const AcDbFullSubentPath& id) const
{
    assertReadEnabled();
    return m_polyline.subentPtr(id);
}
