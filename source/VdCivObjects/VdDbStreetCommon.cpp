// The curve protocol and the adjoining-street list of both streets, instantiated for each.

#include "VdDbStreetCommon.h"

#include "VdDbStreet.h"
#include "VdDb3dPolyline.h"
#include "VdDbStreet3D.h"
#include "VdRsStreetDocData.h"
#include "vdcvFiling.h"
#include "vdutMessages.h"
#include "vdcvStreetRegistry.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSpline.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGeVector3d.h"
#include "ed/acedRedraw.h"
#include "db/resbuf.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>

namespace vdDbStreetCommon
{
// Runs the query on the street's plan axis polyline; eDegenerateGeometry when it cannot be built.
template <class Street, class Query> Acad::ErrorStatus onAxis(const Street& street, Query query)
{
    // The result code and the pointer are both tested, because the query below dereferences the
    // axis. On failure the query does not run, so the caller's output arguments keep their values.
    AcDbPolyline* raw = nullptr;
    if (street.CreateAxesPoly(raw) != 1 || raw == nullptr)
        return Acad::eDegenerateGeometry;
    // The axis is built for this one query and freed on return. A query may therefore hand out
    // values or newly made objects, but no pointer into the axis itself.
    const std::unique_ptr<AcDbPolyline> axis(raw);
    return query(*axis);
}

// Dropping z makes distances between the results plan distances, so a vertex at elevation 50 is as
// near as one at 0.
AcGePoint2d planOf(const AcGePoint3d& p)
{
    return AcGePoint2d(p.x, p.y);
}
} // namespace vdDbStreetCommon

// --- Vertices, colours and ends ---

namespace vdDbStreetCommon
{
// Entry i, or the last for i at or past the end; 0 for an empty list or a negative index.
int entryOrLast(const AcArray<int>& list, int i)
{
    // The 0 given here cannot be told from a stored 0, so a caller that must know the difference
    // has to look at the list itself.
    if (list.isEmpty() || i < 0)
        return 0;
    // With the list {4, 7}, index 0 gives 4, index 1 gives 7, and index 5 gives 7 again.
    return list[i < list.length() ? i : list.length() - 1];
}
} // namespace vdDbStreetCommon

// The plan street's getters of vertices and end ids check that it is open for read; the 3-D
// street's make no check.
template <class Street, int Dimension>
VdRsStreetVertex* VdDbStreetCommon<Street, Dimension>::getVertexAt(int i) const
{
    // The check is compiled into the plan street alone; the 3-D instantiation has no trace of it.
    if constexpr (Dimension == 2)
        assertReadEnabled();
    // A negative index is read by its magnitude, so -3 and 3 give the same vertex.
    const int n = std::abs(i);
    // Past the list the result is nullptr, which callers have to test. The vertex stays the
    // street's own: removeVertexAt and ClearMemory delete it, and a kept pointer dangles after
    // that.
    return n < self().m_vertices.length() ? self().m_vertices[n] : nullptr;
}

template <class Street, int Dimension>
AcDbSoftPointerId VdDbStreetCommon<Street, Dimension>::getStartId() const
{
    if constexpr (Dimension == 2)
        assertReadEnabled();
    return self().m_startId;
}

template <class Street, int Dimension> AcDbSoftPointerId VdDbStreetCommon<Street, Dimension>::getEndId() const
{
    if constexpr (Dimension == 2)
        assertReadEnabled();
    return self().m_endId;
}

// The 3-D street's colour list is written only while it is open for write.
template <class Street, int Dimension>
void VdDbStreetCommon<Street, Dimension>::addBorderColor(AcCmColor color)
{
    if constexpr (Dimension == 3)
        assertWriteEnabled();
    // The place in the list is the index getOffsetColorAt and setOffsetColorAt take, so the order
    // of these calls decides which offset gets which colour.
    self().m_offsetColors.append(color);
}

// An index outside the list reads as the default colour and writes nothing.
template <class Street, int Dimension>
AcCmColor VdDbStreetCommon<Street, Dimension>::getOffsetColorAt(int i) const
{
    assertReadEnabled();
    if (i < 0 || i >= self().m_offsetColors.length())
        return AcCmColor();
    return self().m_offsetColors[i];
}

template <class Street, int Dimension>
void VdDbStreetCommon<Street, Dimension>::setOffsetColorAt(int i, AcCmColor color)
{
    // The check comes before the range test, so even a call that ends up writing nothing needs the
    // street open for write.
    assertWriteEnabled();
    if (i >= 0 && i < self().m_offsetColors.length())
        self().m_offsetColors[i] = color;
}

template <class Street, int Dimension> int VdDbStreetCommon<Street, Dimension>::getLeftEndVertex(int i) const
{
    // Any index gets an answer here, unlike getLeftEnd, which reads its point list at i directly.
    // The other three vertex getters work the same way on their own lists.
    return vdDbStreetCommon::entryOrLast(self().m_leftEndVertices, i);
}

template <class Street, int Dimension> int VdDbStreetCommon<Street, Dimension>::getRightEndVertex(int i) const
{
    return vdDbStreetCommon::entryOrLast(self().m_rightEndVertices, i);
}

template <class Street, int Dimension>
int VdDbStreetCommon<Street, Dimension>::getLeftStartVertex(int i) const
{
    return vdDbStreetCommon::entryOrLast(self().m_leftStartVertices, i);
}

template <class Street, int Dimension>
int VdDbStreetCommon<Street, Dimension>::getRightStartVertex(int i) const
{
    return vdDbStreetCommon::entryOrLast(self().m_rightStartVertices, i);
}

// --- Adjoining streets ---

template <class Street, int Dimension>
int VdDbStreetCommon<Street, Dimension>::appendSoftPtrIdStreets(const AcDbSoftPointerId& id)
{
    assertWriteEnabled();
    // No search is made first, so the same street can be listed twice. removeSoftPtrIdStreets
    // takes out every entry with the id, which covers such duplicates.
    self().m_adjoiningStreets.append(id);
    return 1;
}

template <class Street, int Dimension>
int VdDbStreetCommon<Street, Dimension>::findSoftPtrIdStreets(const AcDbSoftPointerId& id) const
{
    assertReadEnabled();
    return self().m_adjoiningStreets.findFrom(id);
}

template <class Street, int Dimension>
void VdDbStreetCommon<Street, Dimension>::removeSoftPtrIdStreets(const AcDbSoftPointerId& id)
{
    assertWriteEnabled();
    // The walk runs backwards because removeAt moves later entries down. With A, B, B a forward
    // walk would remove index 1, step to 2 and miss the second B; this one removes 2 and then 1.
    for (int i = self().m_adjoiningStreets.length() - 1; i >= 0; --i)
        if (self().m_adjoiningStreets[i] == id)
            self().m_adjoiningStreets.removeAt(i);
}

template <class Street, int Dimension>
int VdDbStreetCommon<Street, Dimension>::deleteSoftPtrIdStreets(int index) const
{
    // The result tells whether an entry went: 0 for an index outside the list, 1 after a removal.
    if (index < 0 || index >= self().m_adjoiningStreets.length())
        return 0;
    // Entries behind this one move down by one, so indexes a caller noted earlier no longer fit.
    self().m_adjoiningStreets.removeAt(index);
    return 1;
}

template <class Street, int Dimension> void VdDbStreetCommon<Street, Dimension>::removeIdAt(int index) const
{
    // The index must lie inside the list; deleteSoftPtrIdStreets is the form that tests it first.
    self().m_adjoiningStreets.removeAt(index);
}

template <class Street, int Dimension> int VdDbStreetCommon<Street, Dimension>::adjoiningStreetCount() const
{
    assertReadEnabled();
    return self().m_adjoiningStreets.length();
}

template <class Street, int Dimension>
AcDbSoftPointerId VdDbStreetCommon<Street, Dimension>::adjoiningStreetAt(int index) const
{
    assertReadEnabled();
    // An index outside the list gives a null id, which a caller can test with isNull.
    return index >= 0 && index < self().m_adjoiningStreets.length() ? self().m_adjoiningStreets[index]
                                                                    : AcDbSoftPointerId();
}

// --- Curve protocol ---

template <class Street, int Dimension> Adesk::Boolean VdDbStreetCommon<Street, Dimension>::isClosed() const
{
    assertReadEnabled();
    // A street whose end is not marked as continued counts as open even when its first and last
    // points meet.
    if (!self().m_bEndContinued || self().m_vertices.isEmpty())
        return false;
    AcGePoint3d start, end;
    getStartPoint(start);
    getEndPoint(end);
    // Both points come back with z = 0, so this is a plan comparison within the global tolerance,
    // and a difference in elevation does not open the street.
    return start.isEqualTo(end, AcGeContext::gTol);
}

// The answer holds for a closed street as well: its parameters do not wrap round.
template <class Street, int Dimension> Adesk::Boolean VdDbStreetCommon<Street, Dimension>::isPeriodic() const
{
    return false;
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::getStartPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    // With m_bStartContinued set, vertex 0 is borrowed from the street before, so this street's
    // own start is vertex 1.
    const int at = self().m_bStartContinued ? 1 : 0;
    // When the list is too short, the point keeps the caller's value and the status is still eOk,
    // so the caller should initialise it.
    if (at < self().m_vertices.length())
    {
        const AcGePoint3d p = self().m_vertices[at]->getVertex();
        // Elevation is dropped for the 3-D street too, which keeps the point on the z = 0 axis the
        // other curve methods work with.
        point.set(p.x, p.y, 0.0);
    }
    return Acad::eOk;
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::getEndPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    // numVerts leaves out a borrowed end vertex. Five records with m_bEndContinued set give
    // numVerts 4, and the end is read from record 3. An empty street gives -1, which the test
    // below turns away.
    const int at = self().numVerts() - 1;
    if (at >= 0 && at < self().m_vertices.length())
    {
        const AcGePoint3d p = self().m_vertices[at]->getVertex();
        point.set(p.x, p.y, 0.0);
    }
    return Acad::eOk;
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::getStartParam(double& param) const
{
    assertReadEnabled();
    // Parameters in all of these curve methods are those of the plan axis polyline, so a value
    // from one method can be handed to another as long as the vertices have not changed in
    // between.
    return vdDbStreetCommon::onAxis(self(),
                                    [&](const AcDbPolyline& axis) { return axis.getStartParam(param); });
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::getEndParam(double& param) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(),
                                    [&](const AcDbPolyline& axis) { return axis.getEndParam(param); });
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis)
                                    { return axis.getPointAtParam(param, point); });
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::getDistAtParam(double param, double& dist) const
{
    assertReadEnabled();
    // The distance runs along the plan axis; on the 3-D street a climb between two vertices adds
    // nothing to it.
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis)
                                    { return axis.getDistAtParam(param, dist); });
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    // This is the inverse of getDistAtParam and uses the same plan axis, so the distance must be a
    // plan length as well.
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis)
                                    { return axis.getParamAtDist(dist, param); });
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::getDistAtPoint(const AcGePoint3d& point,
                                                                      double& dist) const
{
    assertReadEnabled();
    // The point reaches the axis with its elevation, whereas getParamAtPoint flattens it first for
    // the 3-D street. A caller with a raised point should set z to 0 before asking.
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis)
                                    { return axis.getDistAtPoint(point, dist); });
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::getPointAtDist(double dist, AcGePoint3d& point) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis)
                                    { return axis.getPointAtDist(dist, point); });
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::getFirstDeriv(double param,
                                                                     AcGeVector3d& firstDeriv) const
{
    assertReadEnabled();
    // The lambda passes a double, which selects the polyline's overload by parameter; the next
    // method passes a point and gets the overload by position.
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis)
                                    { return axis.getFirstDeriv(param, firstDeriv); });
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::getFirstDeriv(const AcGePoint3d& point,
                                                                     AcGeVector3d& firstDeriv) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis)
                                    { return axis.getFirstDeriv(point, firstDeriv); });
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::getSecondDeriv(double param,
                                                                      AcGeVector3d& secDeriv) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis)
                                    { return axis.getSecondDeriv(param, secDeriv); });
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::getSecondDeriv(const AcGePoint3d& point,
                                                                      AcGeVector3d& secDeriv) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis)
                                    { return axis.getSecondDeriv(point, secDeriv); });
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::getClosestPointTo(const AcGePoint3d& givenPoint,
                                                                         AcGePoint3d& pointOnCurve,
                                                                         Adesk::Boolean extend) const
{
    assertReadEnabled();
    // With extend true the answer may lie beyond the ends of the axis, as usual for AcDbCurve; the
    // street itself is not lengthened.
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis)
                                    { return axis.getClosestPointTo(givenPoint, pointOnCurve, extend); });
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::getClosestPointTo(const AcGePoint3d& givenPoint,
                                                                         const AcGeVector3d& direction,
                                                                         AcGePoint3d& pointOnCurve,
                                                                         Adesk::Boolean extend) const
{
    assertReadEnabled();
    // The nearest point is sought as seen along the given direction, and the result lies on the
    // axis itself.
    return vdDbStreetCommon::onAxis(
        self(), [&](const AcDbPolyline& axis)
        { return axis.getClosestPointTo(givenPoint, direction, pointOnCurve, extend); });
}

template <class Street, int Dimension>
Acad::ErrorStatus
VdDbStreetCommon<Street, Dimension>::getOrthoProjectedCurve(const AcGePlane& plane,
                                                            AcDbCurve*& projectedCurve) const
{
    assertReadEnabled();
    // The projected curve is a new object made by the axis. It outlives the axis, which is freed
    // when onAxis returns, and it belongs to the caller.
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis)
                                    { return axis.getOrthoProjectedCurve(plane, projectedCurve); });
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::getProjectedCurve(const AcGePlane& plane,
                                                                         const AcGeVector3d& projectionDir,
                                                                         AcDbCurve*& projectedCurve) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis)
                                    { return axis.getProjectedCurve(plane, projectionDir, projectedCurve); });
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::getOffsetCurves(double offsetDist,
                                                                       AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    // The curves are parallels of the axis at the given distance. The street's own widths and
    // offset lines play no part, and the caller takes over what is appended to the array.
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis)
                                    { return axis.getOffsetCurves(offsetDist, offsetCurves); });
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::getSpline(AcDbSpline*& spline) const
{
    assertReadEnabled();
    // The spline is newly made from the plan axis, so on the 3-D street it carries no elevations.
    // The caller owns it.
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis) { return axis.getSpline(spline); });
}

template <class Street, int Dimension> void VdDbStreetCommon<Street, Dimension>::getEcs(AcGeMatrix3d&) const
{
}

template <class Street, int Dimension> Adesk::Boolean VdDbStreetCommon<Street, Dimension>::isPlanar() const
{
    assertReadEnabled();
    AcDbPolyline* raw = nullptr;
    // The axis is built by hand here because onAxis deals in error statuses and this method
    // answers with a Boolean; a street without an axis answers false.
    if (self().CreateAxesPoly(raw) != 1 || raw == nullptr)
        return false;
    const std::unique_ptr<AcDbPolyline> axis(raw);
    return axis->isPlanar();
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::getPlane(AcGePlane& plane,
                                                                AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis)
                                    { return axis.getPlane(plane, planarity); });
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    // The extents are those of the axis alone; the offset lines on either side are not counted in.
    return vdDbStreetCommon::onAxis(self(),
                                    [&](const AcDbPolyline& axis) { return axis.getGeomExtents(extents); });
}

template <class Street, int Dimension>
Acad::ErrorStatus
VdDbStreetCommon<Street, Dimension>::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                                 AcDbGsMarkerArray& gsMarkers) const
{
    assertReadEnabled();
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis)
                                    { return axis.getGsMarkersAtSubentPath(subPath, gsMarkers); });
}

template <class Street, int Dimension>
AcDbEntity* VdDbStreetCommon<Street, Dimension>::subSubentPtr(const AcDbFullSubentPath& id) const
{
    assertReadEnabled();
    AcDbPolyline* raw = nullptr;
    // A null result stands both for an axis that could not be built and for a path the axis does
    // not resolve.
    if (self().CreateAxesPoly(raw) != 1 || raw == nullptr)
        return nullptr;
    const std::unique_ptr<AcDbPolyline> axis(raw);
    return axis->subentPtr(id);
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::subGetTransformedCopy(const AcGeMatrix3d&,
                                                                             AcDbEntity*&) const
{
    return Acad::eNotImplementedYet;
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::getSplitCurves(const AcGePoint3dArray& points,
                                                                      AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    // The split is done by parameter: the points are turned into parameters of the plan axis,
    // sorted, and handed to the overload that takes parameters.
    AcGeDoubleArray params;
    for (int i = 0; i < points.length(); ++i)
    {
        double param = 0.0;
        // The first point the axis rejects ends the whole split with its status, before anything
        // is added to curveSegments.
        const Acad::ErrorStatus es = self().getParamAtPoint(points[i], param);
        if (es != Acad::eOk)
            return es;
        params.append(param);
    }
    // Points come in any order; the pieces follow the axis.
    std::sort(params.begin(), params.end());
    // Points that gave 2.5 and 0.5 arrive here as 0.5, 2.5, so the call sees them in running order
    // from the start of the axis.
    return self().getSplitCurves(params, curveSegments);
}

// --- Vertices, ends, drawing and editing alike on both streets ---

template <class Street, int Dimension> int VdDbStreetCommon<Street, Dimension>::numVerts() const
{
    // A borrowed end vertex is the last record and does not count. Five records give 4 with
    // m_bEndContinued set and 5 without. A borrowed start vertex does count, which is why loops
    // over the street's own vertices begin at 1 when m_bStartContinued is set.
    const int count = self().m_vertices.length();
    return self().m_bEndContinued && count > 0 ? count - 1 : count;
}

template <class Street, int Dimension>
typename VdDbStreetCommon<Street, Dimension>::JunctionPoint
VdDbStreetCommon<Street, Dimension>::getLeftEnd(int i) const
{
    // The index must lie inside the point list. Unlike the vertex getters above, this one and its
    // three siblings have no fallback entry.
    return self().m_leftEndPoints[i];
}

template <class Street, int Dimension>
typename VdDbStreetCommon<Street, Dimension>::JunctionPoint
VdDbStreetCommon<Street, Dimension>::getRightEnd(int i) const
{
    return self().m_rightEndPoints[i];
}

template <class Street, int Dimension>
typename VdDbStreetCommon<Street, Dimension>::JunctionPoint
VdDbStreetCommon<Street, Dimension>::getLeftStart(int i) const
{
    return self().m_leftStartPoints[i];
}

template <class Street, int Dimension>
typename VdDbStreetCommon<Street, Dimension>::JunctionPoint
VdDbStreetCommon<Street, Dimension>::getRightStart(int i) const
{
    return self().m_rightStartPoints[i];
}

template <class Street, int Dimension>
typename VdDbStreetCommon<Street, Dimension>::JoinCondition VdDbStreetCommon<Street, Dimension>::getStartJoin() const
{
    assertReadEnabled();
    return self().m_startJoin;
}

template <class Street, int Dimension>
typename VdDbStreetCommon<Street, Dimension>::JoinCondition VdDbStreetCommon<Street, Dimension>::getEndJoin() const
{
    assertReadEnabled();
    return self().m_endJoin;
}

template <class Street, int Dimension> void VdDbStreetCommon<Street, Dimension>::setStartJoin(JoinCondition join)
{
    assertWriteEnabled();
    // The setter stores the condition and nothing more: the ends are not computed again, so a
    // caller who wants new junction points has to have the ends joined afterwards.
    self().m_startJoin = join;
}

template <class Street, int Dimension> void VdDbStreetCommon<Street, Dimension>::setEndJoin(JoinCondition join)
{
    assertWriteEnabled();
    self().m_endJoin = join;
}

template <class Street, int Dimension> int VdDbStreetCommon<Street, Dimension>::getShowVertex() const
{
    assertReadEnabled();
    return self().m_bShowVertex ? 1 : 0;
}

template <class Street, int Dimension> void VdDbStreetCommon<Street, Dimension>::setShowVertex(int show)
{
    assertWriteEnabled();
    // Any value other than 0 switches the vertices on, and getShowVertex then reports it as 1.
    self().m_bShowVertex = show != 0;
}

template <class Street, int Dimension>
void VdDbStreetCommon<Street, Dimension>::subViewportDraw(AcGiViewportDraw* draw)
{
    assertReadEnabled();
    VdDbCurve::subViewportDraw(draw);
}

template <class Street, int Dimension>
void VdDbStreetCommon<Street, Dimension>::dragStatus(const AcDb::DragStat status)
{
    VdDbCurve::dragStatus(status);
}

template <class Street, int Dimension> void VdDbStreetCommon<Street, Dimension>::redrawVerges() const
{
    // Both ends go through one body. The pairs hold copies of the join and the id, so the loop
    // reads the street without touching it.
    for (const auto& [join, id] :
         {std::pair{self().m_startJoin, self().m_startId}, std::pair{self().m_endJoin, self().m_endId}})
    {
        // An end with another join condition has no neighbouring street whose drawing depends on
        // it.
        if (join != kJoinedToStreet)
            continue;
        ads_name name = {0, 0};
        // An id that yields no entity name, such as a null one, is passed over without an error.
        if (acdbGetAdsName(name, id) == Acad::eOk)
            acdbEntUpd(name);
    }
    // One display update after both neighbours, so that two joined ends do not cause two
    // refreshes.
    acedUpdateDisplay();
}

template <class Street, int Dimension> void VdDbStreetCommon<Street, Dimension>::removeVertexAt(int index)
{
    assertWriteEnabled();
    // A street of fewer than two vertices is left as it is, and a bad index is ignored without a
    // report.
    if (self().m_vertices.length() < 2 || index < 0 || index >= self().m_vertices.length())
        return;
    // The joins are noted first because validate runs with both ends unjoined; the saved values
    // are needed if the removal has to be undone.
    const JoinCondition startJoin = self().m_startJoin;
    const JoinCondition endJoin = self().m_endJoin;
    self().m_endJoin = kNotJoined;
    self().m_startJoin = kNotJoined;
    // The array holds bare pointers, so removeAt does not delete the vertex. It is kept here until
    // it is known whether the street can do without it.
    VdRsStreetVertex* removed = self().m_vertices[index];
    self().m_vertices.removeAt(index);
    // With fewer than two vertices left there is no segment to check, so the removal stands. A
    // street of two vertices thus loses one without validate being called. Otherwise 1 from
    // validate means the street still builds.
    if (self().m_vertices.length() < 2 || self().validate(self().m_vertices.length(), true) == 1)
    {
        // On this path both joins stay at kNotJoined, and joining the ends again is up to the
        // caller.
        delete removed;
        return;
    }
    // The street no longer builds without the vertex: it goes back, with its joins.
    self().m_vertices.insertAt(index, removed);
    // The joins come back after the vertex, so the street ends with the same vertices in the same
    // order and the same join conditions as before the call.
    self().m_startJoin = startJoin;
    self().m_endJoin = endJoin;
}

// Removing an end vertex moves that end: a street in a drawing joins both ends anew.
template <class Street, int Dimension> void VdDbStreetCommon<Street, Dimension>::removeFirstVertex()
{
    assertWriteEnabled();
    if (self().m_vertices.isEmpty())
        return;
    // The vertex is deleted while the array still holds its pointer; removeAt then drops the entry
    // and vertex 1 becomes the new vertex 0.
    delete self().m_vertices[0];
    self().m_vertices.removeAt(0);
    // The old joins belonged to the old ends. They are cleared before joinEndsAnew so that the
    // search starts from free ends, and in a street outside a drawing they simply stay cleared.
    self().m_startJoin = kNotJoined;
    self().m_endJoin = kNotJoined;
    joinEndsAnew();
}

template <class Street, int Dimension> void VdDbStreetCommon<Street, Dimension>::removeLastVertex()
{
    assertWriteEnabled();
    if (self().m_vertices.isEmpty())
        return;
    // The order matters: last() has to be read before removeLast, after which it would name the
    // vertex before this one.
    delete self().m_vertices.last();
    self().m_vertices.removeLast();
    self().m_startJoin = kNotJoined;
    self().m_endJoin = kNotJoined;
    joinEndsAnew();
}

// Both ends of a street in a drawing joined anew, offset by offset.
template <class Street, int Dimension> void VdDbStreetCommon<Street, Dimension>::joinEndsAnew()
{
    // A street not yet in a drawing has a null id and keeps its ends unjoined.
    const AcDbObjectId id = objectId();
    if (id.isNull())
        return;
    // Offsets count from 1; a getWidthNum of 3 joins offsets 1 and 2. For each offset the start is
    // handled before the end.
    for (int j = 1; j < self().getWidthNum(); ++j)
    {
        self().findIntersectionStart(id, j);
        self().findIntersectionEnd(id, j);
    }
}

template <class Street, int Dimension> void VdDbStreetCommon<Street, Dimension>::subList() const
{
    assertReadEnabled();
    AcDbEntity::subList();
    // One vertex or none makes no segment, so the listing stops after the common entity data.
    if (numVerts() <= 1)
        return;
    for (int k = 1; k < self().getWidthNum(); ++k)
        self().listOffset(k);
}

template <class Street, int Dimension>
bool VdDbStreetCommon<Street, Dimension>::model2d(AcArray<void*>& entities) const
{
    self().explode(entities);
    return true;
}

template <class Street, int Dimension>
bool VdDbStreetCommon<Street, Dimension>::model3d(AcArray<void*>& entities) const
{
    // Both models give the same entities: explode produces them whichever of the two is asked for.
    return model2d(entities);
}

// --- Splitting ---

template <class Street, int Dimension>
void VdDbStreetCommon<Street, Dimension>::offerToPiece(Street* piece, VdRsStreetVertex* copy, bool retry)
{
    // The method takes over the copy: either the piece accepts it or it is deleted below, so the
    // caller must not use or delete it afterwards. A null copy is ignored.
    if (copy == nullptr)
        return;
    if (piece->appendVertex(copy) == 1)
        return;
    // When the piece refuses the vertex and retry is set, its first vertex is given up and the
    // copy offered once more. A piece A, B that refuses C becomes B and is asked again. If it
    // still refuses, A stays removed.
    if (retry && piece->numVerts() > 0)
    {
        piece->removeFirstVertex();
        if (piece->appendVertex(copy) == 1)
            return;
    }
    delete copy;
}

// --- Outlines ---

template <class Street, int Dimension>
double VdDbStreetCommon<Street, Dimension>::pen(const VdRsStreetVertex* vertex, int k)
{
    // A weight of zero or below means a line without width, and the conversion is skipped.
    const int weight = vertex->getThickness(k);
    if (weight <= 0)
        return 0.0;
    // The weight is converted with the working database, not the street's own, by the same
    // function that sets the axis's linetype scale.
    return vdutCalculateTxtHeightToDrw(double(weight), acdbHostApplicationServices()->workingDatabase());
}

template <class Street, int Dimension> AcDbPolyline* VdDbStreetCommon<Street, Dimension>::newAxisPolyline() const
{
    // The polyline has no vertices yet and is in no database; the caller fills it and owns it.
    auto* axis = new AcDbPolyline;
    // The status is not read, so a drawing without this linetype still gets an axis, in the
    // linetype the polyline had.
    axis->setLinetype(L"CENTER");
    axis->setLinetypeScale(vdutCalculateTxtHeightToDrw(0.1, acdbHostApplicationServices()->workingDatabase()));
    // The axis goes on the street's own layer, so it follows that layer's visibility.
    axis->setLayer(layerId());
    return axis;
}

// --- Spatial queries ---

template <class Street, int Dimension>
int VdDbStreetCommon<Street, Dimension>::GetClosestVertex(const AcGePoint2d& point) const
{
    assertReadEnabled();
    // Borrowed vertices are left out at both ends: the loop starts at 1 after a borrowed start,
    // and numVerts stops it before a borrowed end.
    const int c = self().m_bStartContinued ? 1 : 0;
    int nearest = c;
    // A negative value marks that nothing has been measured yet, since a distance cannot be below
    // 0.
    double best = -1.0;
    for (int i = c; i < self().numVerts(); ++i)
    {
        const double d = point.distanceTo(vdDbStreetCommon::planOf(self().m_vertices[i]->getVertex()));
        // The comparison is strict, so of two vertices equally near the one with the lower index
        // is given.
        if (best < 0.0 || d < best)
        {
            best = d;
            nearest = i;
        }
    }
    // When the loop finds no vertex, this is the starting index, 0 or 1, and need not name a
    // vertex that exists.
    return nearest;
}

template <class Street, int Dimension>
double VdDbStreetCommon<Street, Dimension>::getClosestPLineTo(const AcGePoint3d& point,
                                                              AcDbPolyline*& pline) const
{
    assertReadEnabled();
    // The nearest point is sought along z, that is in plan, but the distance is then measured in
    // space. A point 3 away in plan and 4 above the outline gives 5. A failed search gives -1,
    // which the comparisons below treat as no distance.
    const auto measure = [&point](const AcDbPolyline* outline)
    {
        AcGePoint3d nearest;
        if (outline->getClosestPointTo(point, AcGeVector3d::kZAxis, nearest, false) != Acad::eOk)
            return -1.0;
        return point.distanceTo(nearest);
    };
    AcDbPolyline* axis = nullptr;
    // Without an axis the call ends with -1 and pline keeps the caller's value; deleting a null
    // pointer does nothing.
    if (self().CreateAxesPoly(axis) != 1)
    {
        delete axis;
        return -1.0;
    }
    // best holds the nearest outline so far. At the end its ownership goes to pline, so the caller
    // has to delete the polyline or put it in a drawing.
    std::unique_ptr<AcDbPolyline> best(axis);
    double bestDistance = measure(axis);
    // No outline can be nearer than 0, so building the offset outlines is spared.
    if (bestDistance == 0.0)
    {
        pline = best.release();
        return 0.0;
    }
    const int widthNum = self().getWidthNum();
    // The axis comes first, then side -1, then side 1, each from offset 1 outwards. As a later
    // outline must be strictly nearer to win, a tie goes to the earlier one.
    for (const int side : {-1, 1})
    {
        for (int i = 1; i < widthNum; ++i)
        {
            AcDbPolyline* outline = nullptr;
            // An offset whose outline cannot be built is left out of the search and does not end
            // it.
            if (self().CreateOffsetPoly(outline, i, side) != 1)
                continue;
            // held frees the outline at the end of the turn unless it is moved into best, and that
            // move frees the previous best.
            std::unique_ptr<AcDbPolyline> held(outline);
            const double d = measure(outline);
            // A negative bestDistance means the axis could not be measured; the first outline that
            // can be measured then takes its place whatever its distance.
            if (d >= 0.0 && (bestDistance < 0.0 || d < bestDistance))
            {
                bestDistance = d;
                best = std::move(held);
                if (d == 0.0)
                {
                    pline = best.release();
                    return 0.0;
                }
            }
        }
    }
    // If nothing could be measured, the axis is still handed over while the result is -1, so a
    // caller must release pline even then.
    pline = best.release();
    return bestDistance;
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::getParamAtPoint(const AcGePoint3d& point,
                                                                       double& param) const
{
    assertReadEnabled();
    // The 3-D street measures in plan: the point's elevation is dropped.
    const AcGePoint3d query = Dimension == 3 ? AcGePoint3d(point.x, point.y, 0.0) : point;
    // extend tells from this status whether a point lies on the axis. It reads eInvalidInput as
    // off the axis, and onAxis reports an axis that cannot be built as eDegenerateGeometry, so the
    // two must stay apart.
    return vdDbStreetCommon::onAxis(self(), [&](const AcDbPolyline& axis)
                                    { return axis.getParamAtPoint(query, param); });
}

// --- Extending ---

namespace vdDbStreetCommon
{
// Extends a copy of the axis to the parameter and gives the point an end moves to; false when
// the parameter lies within the axis (point untouched).
template <class Axis>
Acad::ErrorStatus extendAxis(Axis& axis, double newParam, double startParam, double endParam, bool& atStart,
                             AcGePoint3d& point)
{
    // The axis is lengthened first so that its end point can simply be read off. It is a temporary
    // copy, and the street is not changed here.
    const Acad::ErrorStatus es = axis.extend(newParam);
    if (es != Acad::eOk)
        return es;
    // startParam and endParam are the limits before the extension. With limits 0 and 4, -0.5 moves
    // the start and 4.5 moves the end, while 2 gives eNotApplicable, a signal that extend(double)
    // turns into eOk.
    atStart = newParam < startParam;
    if (atStart)
        axis.getStartPoint(point);
    else if (newParam > endParam)
        axis.getEndPoint(point);
    else
        return Acad::eNotApplicable;
    return Acad::eOk;
}
} // namespace vdDbStreetCommon

// The plan street extends its plan axis, the 3-D street its axis with elevations; either moves
// the end vertex to the new end.
template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::extend(double newParam)
{
    // A street not open for write is reported through the status, ahead of the assertion the other
    // writing methods use.
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    double startParam = 0.0, endParam = 0.0;
    // The limits come from the plan axis for both streets, so newParam is judged on that scale
    // even when the 3-D axis is the one extended.
    if (getStartParam(startParam) != Acad::eOk || getEndParam(endParam) != Acad::eOk)
        return Acad::eDegenerateGeometry;
    bool atStart = false;
    AcGePoint3d point;
    Acad::ErrorStatus es = Acad::eOk;
    if constexpr (Dimension == 3)
    {
        // The polyline is owned from here to the end of the block. Its new end point is copied out
        // before it goes, and that is all the rest of the method needs.
        VdDb3dPolyline* raw = nullptr;
        if (self().CreateAxes3DPoly(raw) != 1 || raw == nullptr)
            return Acad::eDegenerateGeometry;
        const std::unique_ptr<VdDb3dPolyline> axis(raw);
        es = vdDbStreetCommon::extendAxis(*axis, newParam, startParam, endParam, atStart, point);
    }
    else
    {
        AcDbPolyline* raw = nullptr;
        if (self().CreateAxesPoly(raw) != 1 || raw == nullptr)
            return Acad::eDegenerateGeometry;
        const std::unique_ptr<AcDbPolyline> axis(raw);
        es = vdDbStreetCommon::extendAxis(*axis, newParam, startParam, endParam, atStart, point);
    }
    // A parameter within the axis asks for no lengthening, which counts as success with nothing
    // changed.
    if (es == Acad::eNotApplicable)
        return Acad::eOk;
    if (es != Acad::eOk)
        return es;
    // The street itself changes in the overload by point, which makes its own checks on the new
    // end before it moves the vertex.
    return extend(atStart ? Adesk::kTrue : Adesk::kFalse, point);
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::extend(Adesk::Boolean extendStart,
                                                              const AcGePoint3d& toPoint)
{
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    assertWriteEnabled();
    // Two vertices are the least that give the end segment a direction to extend along.
    if (self().numVerts() < 2)
        return Acad::eInvalidInput;
    double param = 0.0;
    // The point has to be one the axis rejects as not lying on it. eOk means it is already on the
    // street and would shorten it; any other status, such as that of a missing axis, is no ground
    // to move a vertex either.
    if (getParamAtPoint(toPoint, param) != Acad::eInvalidInput)
        return Acad::eInvalidInput;
    // a is the vertex that moves and b its neighbour, which fixes the direction. With four
    // vertices the end uses a = 3 and b = 2.
    const int a = extendStart ? 0 : self().numVerts() - 1;
    const int b = extendStart ? 1 : self().numVerts() - 2;
    const AcGePoint2d pa = vdDbStreetCommon::planOf(self().m_vertices[a]->getVertex());
    const AcGePoint2d pb = vdDbStreetCommon::planOf(self().m_vertices[b]->getVertex());
    const AcGePoint2d to = vdDbStreetCommon::planOf(toPoint);
    // The new point must continue the straight line from b through a: the way over a is then as
    // long as the direct one. With b (0,0) and a (10,0), the point (15,0) gives 10 + 5 - 15 = 0
    // and passes, while (10,5) gives about 3.8 and is refused.
    if (std::fabs(pa.distanceTo(pb) + to.distanceTo(pa) - to.distanceTo(pb)) >=
        AcGeContext::gTol.equalPoint())
        return Acad::eInvalidInput;
    // The vertex is moved rather than a new one added, so the count stays the same and the end
    // segment grows.
    self().m_vertices[a]->setVertex(AcGePoint3d(to.x, to.y, 0.0));
    // The junction points were computed for the old end, so this has to follow the move. Outside a
    // drawing it does nothing.
    joinEndsAnew();
    // The plan street also has the streets its ends are joined to redrawn.
    if constexpr (Dimension == 2)
        redrawVerges();
    return Acad::eOk;
}

// --- Filing: the items both streets file alike ---

namespace vdDbStreetCommon
{
// The read's own status is not returned. It stays on the filer, so callers have to look at
// filerStatus before they trust the id.
AcDbSoftPointerId readSoftPointer(AcDbDwgFiler* filer)
{
    AcDbSoftPointerId id;
    filer->readSoftPointerId(&id);
    return id;
}

// The flag starts as false, so a read that delivers nothing leaves a defined value.
Adesk::Boolean readFlag(AcDbDwgFiler* filer)
{
    Adesk::Boolean value = false;
    filer->readBoolean(&value);
    return value;
}

// Junction points: Point2d items on the plan street, Point3d on the 3-D street.
void writePoint(AcDbDwgFiler* filer, const AcGePoint2d& point)
{
    filer->writePoint2d(point);
}

// The point type picks the overload, which lets writeList and readList serve the junction lists of
// both streets with one body.
void writePoint(AcDbDwgFiler* filer, const AcGePoint3d& point)
{
    filer->writePoint3d(point);
}

void readPoint(AcDbDwgFiler* filer, AcGePoint2d& point)
{
    filer->readPoint2d(&point);
}

void readPoint(AcDbDwgFiler* filer, AcGePoint3d& point)
{
    filer->readPoint3d(&point);
}

// Integers are filed at a fixed 32 bits, and readValue takes them back at the same width.
void writeValue(AcDbDwgFiler* filer, int value)
{
    filer->writeInt32(value);
}

void readValue(AcDbDwgFiler* filer, int& value)
{
    Adesk::Int32 read = 0;
    filer->readInt32(&read);
    value = read;
}

// The count goes first and the entries follow in order, with no mark at the end. readList depends
// on this layout.
template <class T> void writeList(AcDbDwgFiler* filer, const AcArray<T>& list)
{
    filer->writeInt32(list.length());
    for (int i = 0; i < list.length(); ++i)
    {
        if constexpr (std::is_same_v<T, int>)
            writeValue(filer, list[i]);
        else
            writePoint(filer, list[i]);
    }
}

// A list whose count the record cannot hold is damage (eFilerError), read before anything is sized.
template <class T> Acad::ErrorStatus readList(AcDbDwgFiler* filer, AcArray<T>& list)
{
    Adesk::Int32 count = 0;
    // A refused count returns before the list is touched, so it keeps its former entries.
    if (const Acad::ErrorStatus es = vdcvReadCount(filer, count, 1); es != Acad::eOk)
        return es;
    // Entries left from earlier are dropped, so the list ends with the record's entries alone.
    list.setLogicalLength(0);
    // Ends at the first failed read, which bounds a count the filer could not check.
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        T value{};
        if constexpr (std::is_same_v<T, int>)
            readValue(filer, value);
        else
            readPoint(filer, value);
        // The value is appended before the loop looks at the status again. If the second of three
        // reads fails, the list holds two entries and the status below is an error, so the caller
        // has to discard the list.
        list.append(value);
    }
    return filer->filerStatus();
}
} // namespace vdDbStreetCommon

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::writeHead(AcDbDwgFiler* filer) const
{
    // The base class's items lead the record, as readVersion expects; the street's own data begins
    // with the version number.
    if (const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer); es != Acad::eOk)
        return es;
    filer->writeUInt32(Street::kCurrentVersion);
    writeSharedHead(filer);
    // The colour count closes the head, and dwgOutFields writes exactly that many colours next.
    // Nothing may be written between the two.
    filer->writeInt32(self().m_offsetColors.length());
    return filer->filerStatus();
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::readVersion(AcDbDwgFiler* filer, Adesk::UInt32& version)
{
    if (const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // A record newer than this code is turned down with eMakeMeProxy, which makes the host keep
    // the object as a proxy. Older versions pass, and the number goes on to readFields, which has
    // to deal with their layout.
    if (version > Street::kCurrentVersion)
        return Acad::eMakeMeProxy;
    return Acad::eOk;
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The record is the head, the colours, the shared tail and then the fields of the particular
    // street. The reading side relies on that order, so a change here needs one there and a new
    // version number.
    if (const Acad::ErrorStatus es = writeHead(filer); es != Acad::eOk)
        return es;
    for (int i = 0; i < self().m_offsetColors.length(); ++i)
        self().writeColor(filer, self().m_offsetColors[i]);
    writeSharedTail(filer);
    self().writeOwnFields(filer);
    // The separate writes are not checked one by one; a failure among them is reported by the
    // filer's status here.
    return filer->filerStatus();
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    // The common entity data is read straight into this object; the staging below covers the
    // street's own members.
    if (const Acad::ErrorStatus es = readVersion(filer, version); es != Acad::eOk)
        return es;
    // The record goes into a street of its own and is taken only when it was read whole.
    Street staged;
    self().prepareStaged(staged);
    // An error here leaves this street's vertices, joins and lists as they were, and the half-read
    // staged street goes out of scope.
    if (const Acad::ErrorStatus es = staged.readFields(filer, version); es != Acad::eOk)
        return es;
    // Some of the readers, such as readSharedTail, return nothing, so the filer is asked once more
    // before anything is taken over.
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    // From here on the old contents are gone, so no step that can fail may be placed after this
    // call.
    self().takeFields(staged);
    return filer->filerStatus();
}

template <class Street, int Dimension>
void VdDbStreetCommon<Street, Dimension>::writeSharedHead(AcDbDwgFiler* filer) const
{
    using namespace vdDbStreetCommon;
    // The order of the items below is the file format, and readSharedHead repeats it item by item.
    // The record carries no names, so swapping two items on one side would load values into the
    // wrong members.
    const Street& street = self();
    filer->writeSoftPointerId(street.m_startId);
    filer->writeSoftPointerId(street.m_endId);
    filer->writeUInt8(street.m_startJoin);
    filer->writeUInt8(street.m_endJoin);
    filer->writeInt32(street.m_adjoiningStreets.length());
    for (int i = 0; i < street.m_adjoiningStreets.length(); ++i)
        filer->writeSoftPointerId(street.m_adjoiningStreets[i]);
    // The full list is filed, borrowed end vertex included, so this is the array's length and not
    // numVerts.
    filer->writeInt32(street.m_vertices.length());
    for (int i = 0; i < street.m_vertices.length(); ++i)
        street.m_vertices[i]->dwgOutFields(filer);
    // The four point lists come before the four vertex lists, both in the order left end, right
    // end, left start, right start.
    writeList(filer, street.m_leftEndPoints);
    writeList(filer, street.m_rightEndPoints);
    writeList(filer, street.m_leftStartPoints);
    writeList(filer, street.m_rightStartPoints);
    writeList(filer, street.m_leftEndVertices);
    writeList(filer, street.m_rightEndVertices);
    writeList(filer, street.m_leftStartVertices);
    writeList(filer, street.m_rightStartVertices);
    filer->writeInt32(street.m_nStartDirection);
    filer->writeInt32(street.m_nEndDirection);
}

template <class Street, int Dimension>
void VdDbStreetCommon<Street, Dimension>::writeSharedTail(AcDbDwgFiler* filer) const
{
    // In this part the end flag precedes the start flag, while the continuation data has the start
    // first. readSharedTail follows the same sequence.
    const Street& street = self();
    filer->writeSoftPointerId(street.m_ownId);
    filer->writeBoolean(street.m_bShowVertex);
    filer->writeBoolean(street.m_bEndContinued);
    filer->writeBoolean(street.m_bStartContinued);
    filer->writeSoftPointerId(street.m_startContinuationId);
    filer->writePoint3d(street.m_startContinuationPoint);
    filer->writeSoftPointerId(street.m_endContinuationId);
    filer->writePoint3d(street.m_endContinuationPoint);
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::readSharedHead(AcDbDwgFiler* filer, bool fullVertices,
                                                                      int vertexItems)
{
    using namespace vdDbStreetCommon;
    // Adjoining streets and vertices are appended without clearing what is there, so this needs a
    // newly made street such as the one dwgInFields stages.
    Street& street = self();
    street.m_startId = readSoftPointer(filer);
    street.m_endId = readSoftPointer(filer);
    // The joins are filed as single bytes, so they are read into bytes first and then cast to the
    // enumeration.
    Adesk::UInt8 startJoin = 0;
    Adesk::UInt8 endJoin = 0;
    filer->readUInt8(&startJoin);
    filer->readUInt8(&endJoin);
    street.m_startJoin = static_cast<JoinCondition>(startJoin);
    street.m_endJoin = static_cast<JoinCondition>(endJoin);

    Adesk::Int32 count = 0;
    if (const Acad::ErrorStatus es = vdcvReadCount(filer, count, 1); es != Acad::eOk)
        return es;
    // The loop also stops at the first failed read, so a wrong count cannot go on appending ids
    // after the data has run out.
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
        street.m_adjoiningStreets.append(readSoftPointer(filer));

    if (const Acad::ErrorStatus es = vdcvReadCount(filer, count, vertexItems); es != Acad::eOk)
        return es;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        // The vertex is held by a unique_ptr until it has been read whole, so a failure in the
        // middle of the list frees it, while those already appended stay with the street.
        auto vertex = std::make_unique<VdRsStreetVertex>();
        // fullVertices picks between the two filed forms of a vertex. The caller has to match it
        // to the record's version, as a wrong choice would throw every later item out of step.
        const Acad::ErrorStatus es =
            fullVertices ? vertex->dwgInFieldsVer1(filer) : vertex->dwgInFieldsVer0(filer);
        if (es != Acad::eOk)
            return es;
        vertex->setOwnerDbObject(&street);
        // Ownership passes to the street here, and ClearMemory later deletes the vertex.
        street.m_vertices.append(vertex.release());
    }
    // This list must name the members in the order writeSharedHead files them. The four vertex
    // lists below need a loop of their own because their element type is int.
    for (auto* list : {&street.m_leftEndPoints, &street.m_rightEndPoints, &street.m_leftStartPoints,
                       &street.m_rightStartPoints})
    {
        if (const Acad::ErrorStatus es = readList(filer, *list); es != Acad::eOk)
            return es;
    }
    for (AcArray<int>* list : {&street.m_leftEndVertices, &street.m_rightEndVertices,
                               &street.m_leftStartVertices, &street.m_rightStartVertices})
    {
        if (const Acad::ErrorStatus es = readList(filer, *list); es != Acad::eOk)
            return es;
    }
    Adesk::Int32 direction = 0;
    filer->readInt32(&direction);
    street.m_nStartDirection = direction;
    filer->readInt32(&direction);
    street.m_nEndDirection = direction;
    // The reads of joins and directions are not checked separately; their failure shows up in this
    // status.
    return filer->filerStatus();
}

template <class Street, int Dimension>
void VdDbStreetCommon<Street, Dimension>::readSharedTail(AcDbDwgFiler* filer)
{
    using namespace vdDbStreetCommon;
    // Nothing is returned, so the caller must ask the filer's status afterwards, as dwgInFields
    // does.
    Street& street = self();
    street.m_ownId = readSoftPointer(filer);
    street.m_bShowVertex = readFlag(filer);
    street.m_bEndContinued = readFlag(filer);
    street.m_bStartContinued = readFlag(filer);
    street.m_startContinuationId = readSoftPointer(filer);
    filer->readPoint3d(&street.m_startContinuationPoint);
    street.m_endContinuationId = readSoftPointer(filer);
    filer->readPoint3d(&street.m_endContinuationPoint);
}

// --- Reading and transforming ---

template <class Street, int Dimension> void VdDbStreetCommon<Street, Dimension>::ClearMemory()
{
    // The vertices have to be deleted before the array is emptied, as the array holds the last
    // pointers to them. The joins, end ids, flags and continuation data are not reset here.
    Street& street = self();
    for (int i = 0; i < street.m_vertices.length(); ++i)
        delete street.m_vertices[i];
    street.m_vertices.setLogicalLength(0);
    street.m_adjoiningStreets.setLogicalLength(0);
    for (auto* list : {&street.m_leftEndPoints, &street.m_rightEndPoints, &street.m_leftStartPoints,
                       &street.m_rightStartPoints})
        list->setLogicalLength(0);
    for (AcArray<int>* list : {&street.m_leftEndVertices, &street.m_rightEndVertices,
                               &street.m_leftStartVertices, &street.m_rightStartVertices})
        list->setLogicalLength(0);
    street.m_offsetColors.setLogicalLength(0);
    // Offset names and couplings are members of the plan street alone, so this block must not be
    // compiled for the 3-D street.
    if constexpr (Dimension == 2)
    {
        street.m_offsetNames.RemoveAll();
        street.m_offsetCouplings.RemoveAll();
    }
}

// The members both streets file, taken from a street read whole; its vertex records come over
// to this street.
template <class Street, int Dimension>
void VdDbStreetCommon<Street, Dimension>::takeSharedFields(Street& staged)
{
    Street& street = self();
    // staged has to be another street than this one, since its vertices would otherwise be deleted
    // here before they are moved. On the plan street this also empties the offset names and
    // couplings, which are not copied below.
    ClearMemory();
    for (int i = 0; i < staged.m_vertices.length(); ++i)
    {
        // The vertices still name the staged street as their owner, and that one is about to go
        // away.
        staged.m_vertices[i]->setOwnerDbObject(&street);
        street.m_vertices.append(staged.m_vertices[i]);
    }
    // Emptying the list completes the move. Otherwise both streets would hold the same pointers,
    // and clearing one would leave the other with deleted vertices.
    staged.m_vertices.setLogicalLength(0);
    // From here on plain members are copied, which leaves staged's own values in place. A new
    // shared member needs a line here besides its writing and reading, or it is lost on loading.
    street.m_adjoiningStreets = staged.m_adjoiningStreets;
    street.m_startId = staged.m_startId;
    street.m_endId = staged.m_endId;
    street.m_startJoin = staged.m_startJoin;
    street.m_endJoin = staged.m_endJoin;
    street.m_bEndContinued = staged.m_bEndContinued;
    street.m_bStartContinued = staged.m_bStartContinued;
    street.m_startContinuationId = staged.m_startContinuationId;
    street.m_startContinuationPoint = staged.m_startContinuationPoint;
    street.m_endContinuationId = staged.m_endContinuationId;
    street.m_endContinuationPoint = staged.m_endContinuationPoint;
    street.m_leftEndPoints = staged.m_leftEndPoints;
    street.m_leftEndVertices = staged.m_leftEndVertices;
    street.m_rightEndPoints = staged.m_rightEndPoints;
    street.m_rightEndVertices = staged.m_rightEndVertices;
    street.m_nEndDirection = staged.m_nEndDirection;
    street.m_leftStartPoints = staged.m_leftStartPoints;
    street.m_leftStartVertices = staged.m_leftStartVertices;
    street.m_rightStartPoints = staged.m_rightStartPoints;
    street.m_rightStartVertices = staged.m_rightStartVertices;
    street.m_nStartDirection = staged.m_nStartDirection;
    street.m_offsetColors = staged.m_offsetColors;
    street.m_ownId = staged.m_ownId;
    street.m_bShowVertex = staged.m_bShowVertex;
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::transformVertices(const AcGeMatrix3d& xform,
                                                                         double& scale, bool& mirrored)
{
    // The plan part of the matrix: a rotation times a uniform scale, possibly mirrored.
    const AcGeVector3d xAxis = AcGeVector3d(1.0, 0.0, 0.0).transformBy(xform);
    const AcGeVector3d yAxis = AcGeVector3d(0.0, 1.0, 0.0).transformBy(xform);
    // z is left out, so tilting shows up as a shortened or skewed plan axis and is caught by the
    // test below. A shift does not matter, as vectors ignore it.
    const AcGeVector3d planX(xAxis.x, xAxis.y, 0.0);
    const AcGeVector3d planY(yAxis.x, yAxis.y, 0.0);
    scale = planX.length();
    // The tolerance grows with scales above 1: at scale 1000 it is 1e-7, and at scale 0.5 it stays
    // 1e-10.
    const double tol = 1e-10 * (scale > 1.0 ? scale : 1.0);
    // Both plan axes must have the same length and stand at right angles. Their dot product grows
    // with the square of the scale, hence the extra factor. The test precedes the loop, so a
    // refused matrix leaves the vertices untouched.
    if (std::fabs(planY.length() - scale) > tol || std::fabs(planX.dotProduct(planY)) > tol * scale ||
        scale == 0.0)
        return Acad::eCannotScaleNonUniformly;
    // The cross product gives the sense of rotation. A quarter turn with scale 2 gives (0,2) and
    // (-2,0), so 0 * 0 - 2 * (-2) = 4 and no mirroring; a reflection in the x axis gives (1,0) and
    // (0,-1), so -1.
    mirrored = planX.x * planY.y - planX.y * planY.x < 0.0;

    for (int i = 0; i < self().m_vertices.length(); ++i)
    {
        VdRsStreetVertex* vertex = self().m_vertices[i];
        AcGePoint3d point = vertex->getVertex();
        point.transformBy(xform);
        // The vertex is put back to z = 0, whatever shift in elevation the matrix contains.
        vertex->setVertex(AcGePoint3d(point.x, point.y, 0.0));
        // A plan street's widths are its vertices' own; the 3-D street's are its library's.
        if constexpr (Dimension == 2)
        {
            const int n = vertex->WidthNum();
            for (int k = 0; k < n; ++k)
            {
                // Side 1 is the left and side -1 the right.
                double left = vertex->getWidthRelative(k, 1);
                double right = vertex->getWidthRelative(k, -1);
                // Mirroring turns the street's left into its right. Widths of 3 on the left and 5
                // on the right, mirrored at scale 2, become 10 on the left and 6 on the right.
                if (mirrored)
                    std::swap(left, right);
                vertex->setWidthAt(k, left * scale, right * scale);
            }
        }
        // The scale is above 0 here, so the radius keeps its sign.
        vertex->setRadius(vertex->getRadius() * scale);
    }
    return Acad::eOk;
}

template <class Street, int Dimension>
Acad::ErrorStatus VdDbStreetCommon<Street, Dimension>::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    double scale = 1.0;
    bool mirrored = false;
    // Errors leave here before the street's own data or the joins are touched.
    if (const Acad::ErrorStatus es = transformVertices(xform, scale, mirrored); es != Acad::eOk)
        return es;
    // Each street scales and mirrors here what transformVertices does not cover; it needs the
    // scale and the mirroring found there, so it comes second.
    self().transformOwn(scale, mirrored);
    // The street has moved while its neighbours may not have, so the old joins are dropped before
    // rejoinEnds looks for new ones.
    m_startJoin = kNotJoined;
    m_endJoin = kNotJoined;
    rejoinEnds();
    return Acad::eOk;
}

// --- Joining the ends ---

template <class Street, int Dimension> double VdDbStreetCommon<Street, Dimension>::tol()
{
    // The tolerance is read from the global setting at each call and not stored, so a change to it
    // takes effect at once.
    return AcGeContext::gTol.equalPoint();
}

template <class Street, int Dimension>
bool VdDbStreetCommon<Street, Dimension>::coincide(const AcGePoint3d& a, const AcGePoint3d& b)
{
    // The comparison is made in plan: two points one above the other coincide.
    return AcGePoint2d(a.x, a.y).distanceTo(AcGePoint2d(b.x, b.y)) < tol();
}

template <class Street, int Dimension> bool VdDbStreetCommon<Street, Dimension>::onLine(double distance)
{
    // A negative distance stands for no result, as in getClosestPLineTo, and must not pass as a
    // point on the line.
    return distance >= 0.0 && distance < tol();
}

template <class Street, int Dimension>
AcArray<AcDbObjectId> VdDbStreetCommon<Street, Dimension>::candidatesOf(const AcDbDatabase* db)
{
    const VdRsStreetDocData* record = vdcvStreetRegistry::recordOf(db);
    // A database without a street record gives an empty list, so callers can loop over the result
    // without a test.
    return record != nullptr ? record->allStreetIds() : AcArray<AcDbObjectId>();
}

// --- Tracing the offset lines to an end ---

template <class Street, int Dimension>
typename VdDbStreetCommon<Street, Dimension>::JunctionPoint
VdDbStreetCommon<Street, Dimension>::junctionPoint(const AcGePoint3d& p)
{
    // The plan street files and keeps junctions as 2-D points, so the elevation ends here; the 3-D
    // street keeps it.
    if constexpr (Dimension == 2)
        return AcGePoint2d(p.x, p.y);
    else
        return p;
}

// The ends of offset line index on both sides from the offset points of vertex 0, carried over
// every later vertex record as the end join stands.
template <class Street, int Dimension>
bool VdDbStreetCommon<Street, Dimension>::freeLineEnds(int index, JunctionPoint& left,
                                                       JunctionPoint& right) const
{
    // s is 1 for the left line and -1 for the right, and picks the output at the end of the turn.
    for (int s : {1, -1})
    {
        AcGePoint3d running;
        if (!self().lineStart(index, s, running))
            return false;
        // This runs over all vertex records, a borrowed end vertex included, where traceEnd stops
        // at numVerts.
        for (int k = 1; k < self().m_vertices.length(); ++k)
        {
            // localCalcStreet takes the index and the side by reference and may change them, so
            // each call gets new copies and the loop keeps its own k and s.
            int vertexIndex = k;
            int side = s;
            // running is input and output at once: each call starts from the point the call before
            // left. The vertices must therefore be taken in order with none skipped, and one
            // failure ends the trace.
            if (self().localCalcStreet(vertexIndex, running, index, side, nullptr, nullptr, nullptr) != 1)
                return false;
        }
        (s > 0 ? left : right) = junctionPoint(running);
    }
    // On false the left point may already have been set while the right one was not, so callers
    // should use the two only after true.
    return true;
}

// Both lines of offset index traced to the end as joined now; iL, iR: the host pieces reached,
// s: the host's side (from the right line).
template <class Street, int Dimension>
bool VdDbStreetCommon<Street, Dimension>::traceEnd(int index, int& iL, int& iR, int& s, JunctionPoint& left,
                                                   JunctionPoint& right) const
{
    for (int side0 : {1, -1})
    {
        AcGePoint3d running;
        if (!self().lineStart(index, side0, running))
            return false;
        // These two live outside the loop because the values the last call leaves in them are the
        // result: the host piece reached and the host's side.
        int vertexIndex = 0;
        int side = side0;
        // With five records and a borrowed end vertex numVerts is 4, so k runs from 1 to 3 and the
        // borrowed record is not traced.
        for (int k = 1; k < self().numVerts(); ++k)
        {
            // Both are set again on each turn, so what one vertex changed does not carry over to
            // the next; only the running point does.
            vertexIndex = k;
            side = side0;
            if (self().localCalcStreet(vertexIndex, running, index, side, nullptr, nullptr, nullptr) != 1)
                return false;
        }
        if (side0 > 0)
        {
            iL = vertexIndex;
            left = junctionPoint(running);
        }
        else
        {
            iR = vertexIndex;
            // s is taken on this turn alone, so the side found for the left line is dropped.
            s = side;
            right = junctionPoint(running);
        }
    }
    return true;
}

// Both lines of offset index at the start, from the start call of vertex record vertexIndex
// (0, or 1 past a borrowed start vertex) with the negated offset; iL, iR: the host pieces of the
// left and right lines, s: the host's side (from the right line).
template <class Street, int Dimension>
bool VdDbStreetCommon<Street, Dimension>::traceStart(int index, int vertexIndex, int& iL, int& iR, int& s,
                                                     JunctionPoint& left, JunctionPoint& right) const
{
    for (int side0 : {1, -1})
    {
        AcGePoint3d running;
        // k and side go in as the request and come out as the host piece and side, so the
        // parameter and the loop variable stay unchanged.
        int k = vertexIndex;
        int side = side0;
        // Past a borrowed start vertex, record 0 has to be worked through first to bring the
        // running point to record 1. Its index and side go into k0 and side00, which are not read
        // again.
        if (vertexIndex > 0)
        {
            int k0 = 0;
            int side00 = side0;
            if (self().localCalcStreet(k0, running, -index, side00, nullptr, nullptr, nullptr) != 1)
                return false;
        }
        // The negated offset marks the start call; with offset 2 the call receives -2, where
        // traceEnd passes 2.
        if (self().localCalcStreet(k, running, -index, side, nullptr, nullptr, nullptr) != 1)
            return false;
        if (side0 > 0)
        {
            iL = k;
            left = junctionPoint(running);
        }
        else
        {
            iR = k;
            s = side;
            right = junctionPoint(running);
        }
    }
    // As in traceEnd, the outputs are complete on true alone, since a failure on the right line
    // comes after the left one has been written.
    return true;
}

// The member bodies stand in this source file, so other files can link against just the
// instantiations named here. A further street class would need a line of its own and its header
// included above.
template class VdDbStreetCommon<VdDbStreet, 2>;
template class VdDbStreetCommon<VdDbStreet3D, 3>;
