// The sample line as a curve: every query goes to its working polyline, a non-resident copy of
// the line points. Transforms and extensions change only that polyline; the next rebuild or
// load puts the line back where its alignment says.

#include "VdDbSampleLine.h"

#include "db/AcDbExtents.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGePlane.h"
#include "win/WinGuid.h"

namespace vdDbSampleLine
{
// The working polyline's operations that answer eOk on success answer 0 here, any failure 1.
Acad::ErrorStatus okOrOne(Acad::ErrorStatus es)
{
    // The polyline's own reason for a failure is dropped here: eInvalidInput and eNotApplicable
    // both come out as the raw value 1. Callers can only compare the result with eOk.
    return es == Acad::eOk ? Acad::eOk : static_cast<Acad::ErrorStatus>(1);
}
} // namespace vdDbSampleLine

// The open check is made on the sample line, the object the caller has opened, before its polyline
// is touched. m_workingPolyline is used without a null test here and in the queries below, so it
// must exist whenever the line can be queried.
Adesk::Boolean VdDbSampleLine::isClosed() const
{
    assertReadEnabled();
    return m_workingPolyline->isClosed();
}

Adesk::Boolean VdDbSampleLine::isPeriodic() const
{
    assertReadEnabled();
    return m_workingPolyline->isPeriodic();
}

// Parameters are those of a polyline, where vertex i lies at parameter i. An open line with three
// points runs from 0 to 2, and 1.5 is the middle of its second segment.
Acad::ErrorStatus VdDbSampleLine::getStartParam(double& param) const
{
    assertReadEnabled();
    return m_workingPolyline->getStartParam(param);
}

Acad::ErrorStatus VdDbSampleLine::getEndParam(double& param) const
{
    assertReadEnabled();
    return m_workingPolyline->getEndParam(param);
}

Acad::ErrorStatus VdDbSampleLine::getStartPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    return m_workingPolyline->getStartPoint(point);
}

Acad::ErrorStatus VdDbSampleLine::getEndPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    return m_workingPolyline->getEndPoint(point);
}

Acad::ErrorStatus VdDbSampleLine::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    return m_workingPolyline->getPointAtParam(param, point);
}

// The point has to lie on the curve within tolerance; for one beside it the polyline answers an
// error, so a free point should first go through getClosestPointTo.
Acad::ErrorStatus VdDbSampleLine::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    assertReadEnabled();
    return m_workingPolyline->getParamAtPoint(point, param);
}

// Distances run along the polyline from its start, not along the alignment, so they are neither
// m_station nor an offset from the crossing point. For points (0,0), (3,4) and (3,10), parameter 1
// is at distance 5, parameter 1.5 at 8 and parameter 2 at 11.
Acad::ErrorStatus VdDbSampleLine::getDistAtParam(double param, double& dist) const
{
    assertReadEnabled();
    return m_workingPolyline->getDistAtParam(param, dist);
}

Acad::ErrorStatus VdDbSampleLine::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    return m_workingPolyline->getParamAtDist(dist, param);
}

Acad::ErrorStatus VdDbSampleLine::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
    assertReadEnabled();
    return m_workingPolyline->getDistAtPoint(point, dist);
}

Acad::ErrorStatus VdDbSampleLine::getPointAtDist(double dist, AcGePoint3d& point) const
{
    assertReadEnabled();
    return m_workingPolyline->getPointAtDist(dist, point);
}

Acad::ErrorStatus VdDbSampleLine::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const
{
    assertReadEnabled();
    return m_workingPolyline->getFirstDeriv(point, firstDeriv);
}

// The derivative is taken by parameter, not by distance, so its length need not be 1. Normalise it
// before using it as a direction.
Acad::ErrorStatus VdDbSampleLine::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    assertReadEnabled();
    return m_workingPolyline->getFirstDeriv(param, firstDeriv);
}

Acad::ErrorStatus VdDbSampleLine::getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& secDeriv) const
{
    assertReadEnabled();
    return m_workingPolyline->getSecondDeriv(point, secDeriv);
}

Acad::ErrorStatus VdDbSampleLine::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    assertReadEnabled();
    return m_workingPolyline->getSecondDeriv(param, secDeriv);
}

// The nearest point is sought as seen along direction, then returned on the curve itself. With
// extend set, the answer may lie past the ends of the line.
Acad::ErrorStatus VdDbSampleLine::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                                    AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
    assertReadEnabled();
    return m_workingPolyline->getClosestPointTo(givenPoint, direction, pointOnCurve, extend);
}

Acad::ErrorStatus VdDbSampleLine::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                    Adesk::Boolean extend) const
{
    assertReadEnabled();
    return m_workingPolyline->getClosestPointTo(givenPoint, pointOnCurve, extend);
}

// The projection comes back in projCrv as a new curve that belongs to the caller, who must delete
// it or add it to a database. It is a plain curve without the sample line's station, label or
// sections.
Acad::ErrorStatus VdDbSampleLine::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projCrv) const
{
    assertReadEnabled();
    return m_workingPolyline->getOrthoProjectedCurve(plane, projCrv);
}

Acad::ErrorStatus VdDbSampleLine::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projDir,
                                                    AcDbCurve*& projCrv) const
{
    assertReadEnabled();
    return m_workingPolyline->getProjectedCurve(plane, projDir, projCrv);
}

// The new curves are appended to offsetCurves as untyped pointers and belong to the caller.
Acad::ErrorStatus VdDbSampleLine::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    return vdDbSampleLine::okOrOne(m_workingPolyline->getOffsetCurves(offsetDist, offsetCurves));
}

Acad::ErrorStatus VdDbSampleLine::getSpline(AcDbSpline*& spline) const
{
    assertReadEnabled();
    return m_workingPolyline->getSpline(spline);
}

Acad::ErrorStatus VdDbSampleLine::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    return vdDbSampleLine::okOrOne(m_workingPolyline->getSplitCurves(points, curveSegments));
}

// Parameters must be given in order along the curve. Cutting a three-point line, which runs from 0
// to 2, at 0.5 and 1.5 gives three pieces: 0 to 0.5, 0.5 to 1.5 and 1.5 to 2. The caller owns the
// pieces, and this line is not shortened.
Acad::ErrorStatus VdDbSampleLine::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    return vdDbSampleLine::okOrOne(m_workingPolyline->getSplitCurves(params, curveSegments));
}

// assertWriteEnabled comes before the change so that undo recording starts from the old state.
// m_linePoints is not extended, so model2d, the drawn line and the filed points keep the old ends.
Acad::ErrorStatus VdDbSampleLine::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
    assertWriteEnabled();
    return m_workingPolyline->extend(extendStart, toPoint);
}

Acad::ErrorStatus VdDbSampleLine::extend(double newParam)
{
    assertWriteEnabled();
    return m_workingPolyline->extend(newParam);
}

// An open polyline is measured as if a straight segment joined its ends: (0,0), (4,0), (4,3) gives
// 6, and a two-point line gives 0.
Acad::ErrorStatus VdDbSampleLine::getArea(double& area) const
{
    assertReadEnabled();
    return m_workingPolyline->getArea(area);
}

Adesk::Boolean VdDbSampleLine::isPlanar() const
{
    assertReadEnabled();
    return m_workingPolyline->isPlanar();
}

Acad::ErrorStatus VdDbSampleLine::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    return m_workingPolyline->getPlane(plane, planarity);
}

void VdDbSampleLine::getEcs(AcGeMatrix3d& retVal) const
{
    assertReadEnabled();
    m_workingPolyline->getEcs(retVal);
}

Acad::ErrorStatus VdDbSampleLine::boundingBoxIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                           AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                           Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    return m_workingPolyline->boundingBoxIntersectWith(entity, intType, points, thisGsMarker, otherGsMarker);
}

Acad::ErrorStatus VdDbSampleLine::boundingBoxIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                           const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                           Adesk::GsMarker thisGsMarker,
                                                           Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    return m_workingPolyline->boundingBoxIntersectWith(entity, intType, projPlane, points, thisGsMarker,
                                                       otherGsMarker);
}

Acad::ErrorStatus VdDbSampleLine::subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                              const AcGePoint3d& pickPoint,
                                                              const AcGeMatrix3d& viewXform, int& numPaths,
                                                              AcDbFullSubentPath*& subentPaths, int numInserts,
                                                              AcDbObjectId* entAndInsertStack) const
{
    assertReadEnabled();
    return m_workingPolyline->getSubentPathsAtGsMarker(type, gsMark, pickPoint, viewXform, numPaths, subentPaths,
                                                       numInserts, entAndInsertStack);
}

// Builds a fresh polyline from m_linePoints, not from the working polyline, so an earlier extend
// or transform does not show in it. An invalid line answers false and leaves entities as it was.
bool VdDbSampleLine::model2d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    if (m_isValid == 0)
        return false;
    // The constructor argument only reserves room; the vertices come from addVertexAt, in order
    // from index 0 and without bulges, so the segments are straight.
    AcDbPolyline* polyline = new AcDbPolyline(static_cast<unsigned int>(m_linePoints.length()));
    for (int i = 0; i < m_linePoints.length(); ++i)
        polyline->addVertexAt(static_cast<unsigned int>(i), m_linePoints[i]);
    // Nothing here keeps the pointer, so whoever takes the array takes over the polyline.
    entities.append(polyline);
    return true;
}

Acad::ErrorStatus VdDbSampleLine::subGetClassID(CLSID* pClsid) const
{
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    CLSIDFromString(L"{91AB5018-85E9-4EA6-8C85-FE9DD7A75CE1}", pClsid);
    return Acad::eOk;
}

// m_linePoints and m_coordinate do not move with the matrix, so the drawn line stays in place
// while the curve queries answer from the moved polyline.
Acad::ErrorStatus VdDbSampleLine::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    return m_workingPolyline->transformBy(xform);
}

// Gives out a transformed polyline, not a second sample line, so the result carries no name,
// station or label. It belongs to the caller.
Acad::ErrorStatus VdDbSampleLine::subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const
{
    assertReadEnabled();
    return m_workingPolyline->getTransformedCopy(xform, entity);
}

// A hidden line answers with an error before extents is touched, so a caller that adds up extents
// must test the status and pass the line over.
Acad::ErrorStatus VdDbSampleLine::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    // A line of a project shows only while its project is the current one.
    if (isHiddenByProject() != 0)
        return Acad::eNotImplementedYet;
    return m_workingPolyline->getGeomExtents(extents);
}

Acad::ErrorStatus VdDbSampleLine::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                              AcDbGsMarkerArray& gsMarkers) const
{
    assertReadEnabled();
    return m_workingPolyline->getGsMarkersAtSubentPath(subPath, gsMarkers);
}

AcDbEntity* VdDbSampleLine::subSubentPtr(const AcDbFullSubentPath& id) const
{
    assertReadEnabled();
    return m_workingPolyline->subentPtr(id);
}

// The polyline stands in for the line as the first operand, so intersections follow its extended
// or transformed shape.
Acad::ErrorStatus VdDbSampleLine::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                   AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                   Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    return m_workingPolyline->intersectWith(entity, intType, points, thisGsMarker, otherGsMarker);
}

Acad::ErrorStatus VdDbSampleLine::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                   const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                   Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    return m_workingPolyline->intersectWith(entity, intType, projPlane, points, thisGsMarker, otherGsMarker);
}
