// The curve protocol and the adjoining-street list of both streets, instantiated for each.

#include "VdDbStreetCommon.h"

#include "VdDbStreet.h"
#include "VdDbStreet3D.h"

#include "db/AcDbExtents.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSpline.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

#include <algorithm>
#include <memory>

namespace vdDbStreetCommon
{
// Runs the query on the street's plan axis polyline; eDegenerateGeometry when it cannot be built.
template <class Street, class Query> Acad::ErrorStatus onAxis(const Street& street, Query query)
{
    AcDbPolyline* raw = nullptr;
    if (street.CreateAxesPoly(raw) != 1 || raw == nullptr)
        return Acad::eDegenerateGeometry;
    const std::unique_ptr<AcDbPolyline> axis(raw);
    return query(*axis);
}
} // namespace vdDbStreetCommon

// --- Adjoining streets ---

template <class Street> int VdDbStreetCommon<Street>::appendSoftPtrIdStreets(const AcDbSoftPointerId& id)
{
    assertWriteEnabled();
    self().m_adjoiningStreets.append(id);
    return 1;
}

template <class Street> int VdDbStreetCommon<Street>::findSoftPtrIdStreets(const AcDbSoftPointerId& id) const
{
    assertReadEnabled();
    return self().m_adjoiningStreets.findFrom(id);
}

template <class Street> void VdDbStreetCommon<Street>::removeSoftPtrIdStreets(const AcDbSoftPointerId& id)
{
    assertWriteEnabled();
    for (int i = self().m_adjoiningStreets.length() - 1; i >= 0; --i)
        if (self().m_adjoiningStreets[i] == id)
            self().m_adjoiningStreets.removeAt(i);
}

template <class Street> int VdDbStreetCommon<Street>::deleteSoftPtrIdStreets(int index) const
{
    if (index < 0 || index >= self().m_adjoiningStreets.length())
        return 0;
    self().m_adjoiningStreets.removeAt(index);
    return 1;
}

template <class Street> void VdDbStreetCommon<Street>::removeIdAt(int index) const
{
    self().m_adjoiningStreets.removeAt(index);
}

template <class Street> int VdDbStreetCommon<Street>::adjoiningStreetCount() const
{
    assertReadEnabled();
    return self().m_adjoiningStreets.length();
}

template <class Street> AcDbSoftPointerId VdDbStreetCommon<Street>::adjoiningStreetAt(int index) const
{
    assertReadEnabled();
    return index >= 0 && index < self().m_adjoiningStreets.length() ? self().m_adjoiningStreets[index] : AcDbSoftPointerId();
}

// --- Curve protocol ---

template <class Street> Adesk::Boolean VdDbStreetCommon<Street>::isClosed() const
{
    assertReadEnabled();
    if (!self().m_bEndContinued || self().m_vertices.isEmpty())
        return false;
    AcGePoint3d start, end;
    getStartPoint(start);
    getEndPoint(end);
    return start.isEqualTo(end, AcGeContext::gTol);
}

template <class Street> Adesk::Boolean VdDbStreetCommon<Street>::isPeriodic() const
{
    return false;
}

template <class Street> Acad::ErrorStatus VdDbStreetCommon<Street>::getStartPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    const int at = self().m_bStartContinued ? 1 : 0;
    if (at < self().m_vertices.length())
    {
        const AcGePoint3d p = self().m_vertices[at]->getVertex();
        point.set(p.x, p.y, 0.0);
    }
    return Acad::eOk;
}

template <class Street> Acad::ErrorStatus VdDbStreetCommon<Street>::getEndPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    const int at = self().numVerts() - 1;
    if (at >= 0 && at < self().m_vertices.length())
    {
        const AcGePoint3d p = self().m_vertices[at]->getVertex();
        point.set(p.x, p.y, 0.0);
    }
    return Acad::eOk;
}

template <class Street> Acad::ErrorStatus VdDbStreetCommon<Street>::getStartParam(double& param) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis) { return axis.getStartParam(param); });
}

template <class Street> Acad::ErrorStatus VdDbStreetCommon<Street>::getEndParam(double& param) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis) { return axis.getEndParam(param); });
}

template <class Street> Acad::ErrorStatus VdDbStreetCommon<Street>::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis) { return axis.getPointAtParam(param, point); });
}

template <class Street> Acad::ErrorStatus VdDbStreetCommon<Street>::getDistAtParam(double param, double& dist) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis) { return axis.getDistAtParam(param, dist); });
}

template <class Street> Acad::ErrorStatus VdDbStreetCommon<Street>::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis) { return axis.getParamAtDist(dist, param); });
}

template <class Street> Acad::ErrorStatus VdDbStreetCommon<Street>::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis) { return axis.getDistAtPoint(point, dist); });
}

template <class Street> Acad::ErrorStatus VdDbStreetCommon<Street>::getPointAtDist(double dist, AcGePoint3d& point) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis) { return axis.getPointAtDist(dist, point); });
}

template <class Street> Acad::ErrorStatus VdDbStreetCommon<Street>::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis) { return axis.getFirstDeriv(param, firstDeriv); });
}

template <class Street> Acad::ErrorStatus VdDbStreetCommon<Street>::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis) { return axis.getFirstDeriv(point, firstDeriv); });
}

template <class Street> Acad::ErrorStatus VdDbStreetCommon<Street>::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis) { return axis.getSecondDeriv(param, secDeriv); });
}

template <class Street> Acad::ErrorStatus VdDbStreetCommon<Street>::getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& secDeriv) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis) { return axis.getSecondDeriv(point, secDeriv); });
}

template <class Street> Acad::ErrorStatus VdDbStreetCommon<Street>::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                Adesk::Boolean extend) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(),
                  [&](const AcDbPolyline& axis) { return axis.getClosestPointTo(givenPoint, pointOnCurve, extend); });
}

template <class Street> Acad::ErrorStatus VdDbStreetCommon<Street>::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                                AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis)
                  { return axis.getClosestPointTo(givenPoint, direction, pointOnCurve, extend); });
}

template <class Street> Acad::ErrorStatus VdDbStreetCommon<Street>::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projectedCurve) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis) { return axis.getOrthoProjectedCurve(plane, projectedCurve); });
}

template <class Street> Acad::ErrorStatus VdDbStreetCommon<Street>::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                                AcDbCurve*& projectedCurve) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis)
                  { return axis.getProjectedCurve(plane, projectionDir, projectedCurve); });
}

template <class Street> Acad::ErrorStatus VdDbStreetCommon<Street>::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis) { return axis.getOffsetCurves(offsetDist, offsetCurves); });
}

template <class Street> Acad::ErrorStatus VdDbStreetCommon<Street>::getSpline(AcDbSpline*& spline) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis) { return axis.getSpline(spline); });
}

template <class Street> void VdDbStreetCommon<Street>::getEcs(AcGeMatrix3d&) const {}

template <class Street> Adesk::Boolean VdDbStreetCommon<Street>::isPlanar() const
{
    assertReadEnabled();
    AcDbPolyline* raw = nullptr;
    if (self().CreateAxesPoly(raw) != 1 || raw == nullptr)
        return false;
    const std::unique_ptr<AcDbPolyline> axis(raw);
    return axis->isPlanar();
}

template <class Street> Acad::ErrorStatus VdDbStreetCommon<Street>::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis) { return axis.getPlane(plane, planarity); });
}

template <class Street> Acad::ErrorStatus VdDbStreetCommon<Street>::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis) { return axis.getGeomExtents(extents); });
}

template <class Street> Acad::ErrorStatus VdDbStreetCommon<Street>::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                          AcDbGsMarkerArray& gsMarkers) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis) { return axis.getGsMarkersAtSubentPath(subPath, gsMarkers); });
}

template <class Street> AcDbEntity* VdDbStreetCommon<Street>::subSubentPtr(const AcDbFullSubentPath& id) const
{
    assertReadEnabled();
    AcDbPolyline* raw = nullptr;
    if (self().CreateAxesPoly(raw) != 1 || raw == nullptr)
        return nullptr;
    const std::unique_ptr<AcDbPolyline> axis(raw);
    return axis->subentPtr(id);
}

template <class Street> Acad::ErrorStatus VdDbStreetCommon<Street>::subGetTransformedCopy(const AcGeMatrix3d&, AcDbEntity*&) const
{
    return Acad::eNotImplementedYet;
}

template <class Street>
Acad::ErrorStatus VdDbStreetCommon<Street>::getSplitCurves(const AcGePoint3dArray& points,
                                                           AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    AcGeDoubleArray params;
    for (int i = 0; i < points.length(); ++i)
    {
        double param = 0.0;
        const Acad::ErrorStatus es = self().getParamAtPoint(points[i], param);
        if (es != Acad::eOk)
            return es;
        params.append(param);
    }
    // Points come in any order; the pieces follow the axis.
    std::sort(params.begin(), params.end());
    return self().getSplitCurves(params, curveSegments);
}

template class VdDbStreetCommon<VdDbStreet>;
template class VdDbStreetCommon<VdDbStreet3D>;
