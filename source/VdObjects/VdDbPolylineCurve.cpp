// The host curve protocol of the constrained polyline: queries answered by the plain form of
// the chain, and closest points, snapping and transforms taken element by element.

#include "VdDbPolyline.h"

#include "VdRsPolyEntityCurve.h"
#include "VdRsPolyEntitySpline.h"
#include "VdRsPolyEntityTangent.h"
#include "vdutView.h"

#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbSpline.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

#include <cmath>
#include <memory>

namespace vdDbPolylineCurve
{
// Starts from +Z, so that axis stands if vdutGetUcsNormal writes nothing into the point. The
// result is brought to unit length, and a zero vector, which has no direction to normalise, gives
// way to +Z as well.
AcGeVector3d ucsNormal()
{
    AcGePoint3d normal(0.0, 0.0, 1.0);
    vdutGetUcsNormal(normal);
    const AcGeVector3d n = normal.asVector();
    return n.isZeroLength() ? AcGeVector3d::kZAxis : n.normal();
}

// Tells the kinds given by a centre from those given by points on the arc. The kind alone decides:
// the start, middle and end points are not looked at, so standIn answers for such an element with
// a whole circle.
bool isCircleKind(const VdRsPolyEntityCurve& curve)
{
    const auto kind = curve.curveConstraint();
    return kind == VdRsPolyEntityCurve::kCurveCentreRadius || kind == VdRsPolyEntityCurve::kCurveCentrePoint;
}

// The host entity standing in for an element in geometric queries.
std::unique_ptr<AcDbCurve> standIn(const VdRsPolyEntity* element)
{
    if (const auto* line = dynamic_cast<const VdRsPolyEntityTangent*>(element))
        return std::make_unique<AcDbLine>(line->startPoint(), line->endPoint());
    if (const auto* curve = dynamic_cast<const VdRsPolyEntityCurve*>(element))
    {
        if (isCircleKind(*curve))
            return std::make_unique<AcDbCircle>(curve->center(), ucsNormal(), curve->radius());
        auto arc = std::make_unique<AcDbArc>();
        // An arc kind is rebuilt from its three points alone; the stored radius and flags take no
        // part.
        VdRsPolyEntityCurve::getDbArc(*arc, curve->startPoint(), curve->midPoint(), curve->endPoint());
        return arc;
    }
    if (const auto* spline = dynamic_cast<const VdRsPolyEntitySpline*>(element))
        return std::unique_ptr<AcDbCurve>(spline->makeSpline());
    return nullptr;
}

// Leaves z out of the measure: (0, 0, 0) and (3, 4, 10) are 5 apart. Closest points are therefore
// ranked by how they lie in plan, whatever their heights.
double planDistance(const AcGePoint3d& a, const AcGePoint3d& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The plain polyline of the chain, filled for one query.
struct Plain
{
    // Fills the polyline anew on each construction, so an answer reflects the elements as they are
    // at that moment and nothing is cached. In return, each query pays for a full conversion; a
    // caller asking many questions in a loop pays it each time.
    explicit Plain(const VdDbPolyline& polyline) { polyline.getAcPoly(poly); }
    AcDbPolyline poly;
};
} // namespace vdDbPolylineCurve

using vdDbPolylineCurve::Plain;

// --- Planes ---

Adesk::Boolean VdDbPolyline::isPlanar() const
{
    assertReadEnabled();
    return Adesk::kTrue;
}

// This is the pattern of the queries that follow: the temporary Plain lives to the end of the full
// expression, so the call on its polyline may still write into the caller's arguments before it is
// destroyed. No reference into it may be kept beyond the return statement.
Acad::ErrorStatus VdDbPolyline::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    assertReadEnabled();
    return Plain(*this).poly.getPlane(plane, planarity);
}

void VdDbPolyline::getEcs(AcGeMatrix3d& retVal) const
{
    assertReadEnabled();
    Plain(*this).poly.getEcs(retVal);
}

// --- Answered by the plain polyline ---

Adesk::Boolean VdDbPolyline::isClosed() const
{
    assertReadEnabled();
    // The closed state is the one that getAcPoly gave the plain polyline; the links between the
    // elements are not read here.
    return Plain(*this).poly.isClosed();
}

Adesk::Boolean VdDbPolyline::isPeriodic() const
{
    assertReadEnabled();
    return Plain(*this).poly.isPeriodic();
}

Acad::ErrorStatus VdDbPolyline::getStartParam(double& param) const
{
    assertReadEnabled();
    // Parameters are those of the plain polyline, which start at 0 at its first vertex, so no
    // conversion is needed here.
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbPolyline::getEndParam(double& param) const
{
    assertReadEnabled();
    // The end parameter depends on how many segments the conversion made, so it has to be asked of
    // the plain polyline: three segments give 3.0. It must stay on the same form as
    // getPointAtParam and the other parameter queries, or their values would no longer fit
    // together.
    return Plain(*this).poly.getEndParam(param);
}

Acad::ErrorStatus VdDbPolyline::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    // The whole part of the parameter picks a segment of the plain polyline and the fraction a
    // place on it: 1.5 lies halfway along the second segment. This counts polyline segments, not
    // entries of m_elements.
    return Plain(*this).poly.getPointAtParam(param, point);
}

Acad::ErrorStatus VdDbPolyline::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    assertReadEnabled();
    return Plain(*this).poly.getParamAtPoint(point, param);
}

Acad::ErrorStatus VdDbPolyline::getDistAtParam(double param, double& dist) const
{
    assertReadEnabled();
    return Plain(*this).poly.getDistAtParam(param, dist);
}

Acad::ErrorStatus VdDbPolyline::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    return Plain(*this).poly.getParamAtDist(dist, param);
}

Acad::ErrorStatus VdDbPolyline::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
    assertReadEnabled();
    return Plain(*this).poly.getDistAtPoint(point, dist);
}

Acad::ErrorStatus VdDbPolyline::getPointAtDist(double dist, AcGePoint3d& point) const
{
    assertReadEnabled();
    return Plain(*this).poly.getPointAtDist(dist, point);
}

Acad::ErrorStatus VdDbPolyline::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    assertReadEnabled();
    return Plain(*this).poly.getFirstDeriv(param, firstDeriv);
}

Acad::ErrorStatus VdDbPolyline::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const
{
    assertReadEnabled();
    return Plain(*this).poly.getFirstDeriv(point, firstDeriv);
}

Acad::ErrorStatus VdDbPolyline::getSecondDeriv(double param, AcGeVector3d& secDeriv) const
{
    assertReadEnabled();
    return Plain(*this).poly.getSecondDeriv(param, secDeriv);
}

Acad::ErrorStatus VdDbPolyline::getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& secDeriv) const
{
    assertReadEnabled();
    return Plain(*this).poly.getSecondDeriv(point, secDeriv);
}

Acad::ErrorStatus VdDbPolyline::getArea(double& area) const
{
    assertReadEnabled();
    return Plain(*this).poly.getArea(area);
}

Acad::ErrorStatus VdDbPolyline::getOrthoProjectedCurve(const AcGePlane& plane,
                                                       AcDbCurve*& projectedCurve) const
{
    assertReadEnabled();
    return Plain(*this).poly.getOrthoProjectedCurve(plane, projectedCurve);
}

Acad::ErrorStatus VdDbPolyline::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                                  AcDbCurve*& projectedCurve) const
{
    assertReadEnabled();
    return Plain(*this).poly.getProjectedCurve(plane, projectionDir, projectedCurve);
}

Acad::ErrorStatus VdDbPolyline::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    // The caller's array may arrive with entries in it, so success is judged by growth and not by
    // the array being non-empty.
    const int before = offsetCurves.length();
    const Acad::ErrorStatus es = Plain(*this).poly.getOffsetCurves(offsetDist, offsetCurves);
    // An offset that reports success but adds no curve is turned into an error. If the array came
    // with 2 entries and still has 2, the answer is eDegenerateGeometry; a real error from the
    // host passes through unchanged.
    if (es == Acad::eOk && offsetCurves.length() == before)
        return Acad::eDegenerateGeometry;
    return es;
}

Acad::ErrorStatus VdDbPolyline::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& planeNormal,
                                                                double offsetDist,
                                                                AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    const int before = offsetCurves.length();
    // Kept in a named object because the call below is qualified with AcDbCurve: it runs the base
    // class implementation instead of any override in AcDbPolyline. Dropping the qualifier would
    // bring virtual dispatch back.
    const Plain plain(*this);
    const Acad::ErrorStatus es =
        plain.poly.AcDbCurve::getOffsetCurvesGivenPlaneNormal(planeNormal, offsetDist, offsetCurves);
    // The same growth rule as in getOffsetCurves: success without a new curve is reported as
    // degenerate.
    if (es == Acad::eOk && offsetCurves.length() == before)
        return Acad::eDegenerateGeometry;
    return es;
}

Acad::ErrorStatus VdDbPolyline::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                 AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                 Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    // The plain polyline takes the place of this entity in the test, so thisGsMarker is read by
    // its numbering, while otherGsMarker still belongs to the other entity.
    return Plain(*this).poly.intersectWith(entity, intType, points, thisGsMarker, otherGsMarker);
}

Acad::ErrorStatus VdDbPolyline::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                 const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                 Adesk::GsMarker thisGsMarker,
                                                 Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    return Plain(*this).poly.intersectWith(entity, intType, projPlane, points, thisGsMarker, otherGsMarker);
}

AcDbEntity* VdDbPolyline::subSubentPtr(const AcDbFullSubentPath& id) const
{
    assertReadEnabled();
    // The path is resolved against the plain polyline, so its subentity indices must be those of
    // that form and not positions in m_elements.
    return Plain(*this).poly.subentPtr(id);
}

Acad::ErrorStatus VdDbPolyline::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                            AcDbGsMarkerArray& gsMarkers) const
{
    assertReadEnabled();
    return Plain(*this).poly.getGsMarkersAtSubentPath(subPath, gsMarkers);
}

Acad::ErrorStatus VdDbPolyline::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    return Plain(*this).poly.getGeomExtents(extents);
}

// --- Fixed answers ---

Acad::ErrorStatus VdDbPolyline::getStartPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    // The links decide where the chain starts, not the order of the array, because elements are
    // stored in the order they were added. With B stored before A and A linked ahead of B, the
    // point comes from A. If several elements have no predecessor, the first one stored answers.
    for (int i = 0; i < m_elements.length(); ++i)
        if (m_elements[i]->entityBefore() == 0)
        {
            point = m_elements[i]->startPoint();
            return Acad::eOk;
        }
    // Reached when there is no element at all, or when each has a predecessor, as in a chain
    // linked into a ring.
    return Acad::eNotApplicable;
}

Acad::ErrorStatus VdDbPolyline::getEndPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    // The mirror of getStartPoint: the first stored element with no successor gives the end, and
    // an empty or ring-linked chain has none to give.
    for (int i = 0; i < m_elements.length(); ++i)
        if (m_elements[i]->entityAfter() == 0)
        {
            point = m_elements[i]->endPoint();
            return Acad::eOk;
        }
    return Acad::eNotApplicable;
}

Acad::ErrorStatus VdDbPolyline::getSpline(AcDbSpline*&) const
{
    assertReadEnabled();
    // The pointer argument is left untouched, so a caller must test the status before using it.
    return Acad::eNotApplicable;
}

Acad::ErrorStatus VdDbPolyline::getSplitCurves(const AcGeDoubleArray&, AcDbVoidPtrArray&) const
{
    assertReadEnabled();
    return Acad::eNotApplicable;
}

Acad::ErrorStatus VdDbPolyline::getSplitCurves(const AcGePoint3dArray&, AcDbVoidPtrArray&) const
{
    assertReadEnabled();
    return Acad::eNotApplicable;
}

Acad::ErrorStatus VdDbPolyline::extend(double)
{
    // Read access is enough here, since the call is refused and nothing changes; the same goes for
    // the overload below.
    assertReadEnabled();
    return Acad::eNotApplicable;
}

Acad::ErrorStatus VdDbPolyline::extend(Adesk::Boolean, const AcGePoint3d&)
{
    assertReadEnabled();
    return Acad::eNotApplicable;
}

// --- Element by element ---

Acad::ErrorStatus VdDbPolyline::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                  Adesk::Boolean extend) const
{
    // kIdentity is the zero vector, which the overload below takes as the sign for a plain closest
    // point without projection. A caller who passes a zero direction there gets the same result.
    return getClosestPointTo(givenPoint, AcGeVector3d::kIdentity, pointOnCurve, extend);
}

Acad::ErrorStatus VdDbPolyline::getClosestPointTo(const AcGePoint3d& givenPoint,
                                                  const AcGeVector3d& direction, AcGePoint3d& pointOnCurve,
                                                  Adesk::Boolean extend) const
{
    assertReadEnabled();
    // A chain of no element has no point to answer with.
    if (m_elements.isEmpty())
        return Acad::eInvalidInput;
    const bool projected = !direction.isZeroLength();
    bool found = false;
    double best = 0.0;
    AcGePoint3d bestPoint;
    for (int i = 0; i < m_elements.length(); ++i)
    {
        const std::unique_ptr<AcDbCurve> host = vdDbPolylineCurve::standIn(m_elements[i]);
        if (host == nullptr)
            continue;
        AcGePoint3d candidate;
        const Acad::ErrorStatus es = projected
                                         ? host->getClosestPointTo(givenPoint, direction, candidate, extend)
                                         : host->getClosestPointTo(givenPoint, candidate, extend);
        // One failing element ends the whole query. pointOnCurve is written only at the very end,
        // so it still holds the caller's value then.
        if (es != Acad::eOk)
            return es;
        // Candidates are ranked by plan distance even when a projection direction was used to find
        // them.
        const double distance = vdDbPolylineCurve::planDistance(candidate, givenPoint);
        // The found flag lets the first candidate in whatever its distance, so best needs no large
        // starting value. The strict comparison keeps the earlier element on a tie, as at a vertex
        // shared by two neighbours.
        if (!found || distance < best)
        {
            found = true;
            best = distance;
            bestPoint = candidate;
        }
    }
    if (!found)
        return Acad::eInvalidInput;
    // The answer is put into the plane z = 0: a best point of (2, 3, 5) is returned as (2, 3, 0).
    pointOnCurve.set(bestPoint.x, bestPoint.y, 0.0);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbPolyline::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                  const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                  const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                  AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    for (int i = 0; i < m_elements.length(); ++i)
    {
        const std::unique_ptr<AcDbCurve> host = vdDbPolylineCurve::standIn(m_elements[i]);
        if (host != nullptr)
            host->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints,
                                 geomIds);
    }
    return Acad::eOk;
}

Acad::ErrorStatus VdDbPolyline::subTransformBy(const AcGeMatrix3d& xform)
{
    assertReadEnabled();
    // Radii and arc lengths scale by one factor only: a non-uniform scaling would turn arcs
    // into ellipses, which no element can hold.
    if (!xform.isUniScaledOrtho())
        return Acad::eNotApplicable;
    // The fit points of each spline, as the transformed host spline has them; computed first
    // so that a failure leaves everything as it was.
    std::vector<AcGePoint3dArray> fitPoints(static_cast<size_t>(m_elements.length()));
    // The slots run parallel to m_elements: entry i belongs to element i and stays empty for
    // anything but a spline. The second loop reads them by the same index, so the element order
    // must not change between the two.
    for (int i = 0; i < m_elements.length(); ++i)
    {
        const auto* spline = dynamic_cast<const VdRsPolyEntitySpline*>(m_elements[i]);
        if (spline == nullptr)
            continue;
        const std::unique_ptr<AcDbSpline> host(spline->makeSpline());
        // A host spline without geometry has no fit data to read back, so the element's own points
        // are transformed one by one instead.
        if (host->isNull())
        {
            AcGePoint3dArray points = spline->pointsOfSpline();
            for (int p = 0; p < points.length(); ++p)
                points[p].transformBy(xform);
            fitPoints[static_cast<size_t>(i)] = points;
            continue;
        }
        Acad::ErrorStatus es = host->transformBy(xform);
        int degree = 0;
        double tolerance = 0.0;
        Adesk::Boolean tangents = false;
        AcGeVector3d startTangent, endTangent;
        // Only the fit points are kept. Degree, tolerance and tangents are fetched because
        // getFitData demands somewhere to put them; the end directions are taken from the element
        // itself in the second loop.
        if (es == Acad::eOk)
            es = host->getFitData(fitPoints[static_cast<size_t>(i)], degree, tolerance, tangents,
                                  startTangent, endTangent);
        if (es != Acad::eOk)
            return es;
    }

    // Write access is asked for only after the last check that can fail. Nothing below returns
    // early, so the elements are either all transformed or all left alone; a new check that may
    // fail belongs above this line.
    assertWriteEnabled();
    const double scale = xform.scale();
    // Senses and bulges are seen from +Z: they turn when the plan image is mirrored (a mirror
    // in a vertical plane, or a half-turn about a plan axis).
    const bool mirror = xform(0, 0) * xform(1, 1) - xform(0, 1) * xform(1, 0) < 0.0;
    for (int i = 0; i < m_elements.length(); ++i)
    {
        VdRsPolyEntity* element = m_elements[i];
        if (auto* line = dynamic_cast<VdRsPolyEntityTangent*>(element))
        {
            // An element holds two point sets, and both have to move together, or the defining
            // data and the solved geometry would lie in different places. Each is copied, changed
            // and written back.
            for (const bool definitionSet : {true, false})
            {
                VdRsPolyEntityTangent::LineGeometry g = definitionSet ? line->definition() : line->actual();
                g.start.transformBy(xform);
                g.end.transformBy(xform);
                g.freePoint.transformBy(xform);
                g.junction.transformBy(xform);
                // A vector takes the rotation, mirror and scale of the matrix but not its
                // translation, unlike the points above.
                g.vector.transformBy(xform);
                definitionSet ? line->setDefinition(g) : line->setActual(g);
            }
        }
        else if (auto* curve = dynamic_cast<VdRsPolyEntityCurve*>(element))
        {
            // The arc length of a radius-length arc scales with it; elsewhere the parameter is a
            // solution selector (+1 or -1) and stays.
            const bool isLength = curve->curveConstraint() == VdRsPolyEntityCurve::kCurveRadiusLength;
            for (const bool definitionSet : {true, false})
            {
                VdRsPolyEntityCurve::CurveGeometry g = definitionSet ? curve->definition() : curve->actual();
                g.start.transformBy(xform);
                g.middle.transformBy(xform);
                g.end.transformBy(xform);
                g.centre.transformBy(xform);
                g.radiusPoint.transformBy(xform);
                g.direction.transformBy(xform);
                // One factor serves because only uniform scaling got this far: with a scale of 2,
                // a radius of 5 becomes 10.
                g.radius *= scale;
                if (isLength)
                    g.arcParameter *= scale;
                // Mirroring in the XZ plane gives the plan determinant 1 * -1 = -1, so a bulge of
                // 0.5 becomes -0.5. A half-turn about Z gives -1 * -1 = 1 and leaves it as it was.
                if (mirror)
                    g.arcBulge = -g.arcBulge;
                definitionSet ? curve->setDefinition(g) : curve->setActual(g);
            }
            // The flag belongs to the curve and not to a point set, so it is turned once, outside
            // the loop; turning it for each set would cancel out.
            if (mirror)
                curve->setIsClockWise(curve->isClockWise() != 0 ? 0 : 1);
        }
        else if (auto* spline = dynamic_cast<VdRsPolyEntitySpline*>(element))
        {
            spline->setPointsOfSpline(fitPoints[static_cast<size_t>(i)]);
            // Worked on as copies, since transformBy changes the vector in place; the setters
            // below store the result.
            AcGeVector3d atStart = spline->vecDirAtStart();
            AcGeVector3d atEnd = spline->vecDirAtEnd();
            spline->setVecDirAtStart(atStart.transformBy(xform));
            spline->setVecDirAtEnd(atEnd.transformBy(xform));
            // The locked angles are counter-clockwise: a mirror turns them the other way.
            if (mirror)
            {
                spline->setAngleAtStart(-spline->angleAtStart());
                spline->setAngleAtEnd(-spline->angleAtEnd());
            }
        }
    }
    return Acad::eOk;
}
