/*
 * Answers curve queries on an alignment by translating between three ways of naming a place: a
 * parameter running from 0 to the element count, a station used directly as distance, and a 3D
 * point whose Z is dropped on the way in and set to 0 on the way out. The geometry comes from
 * m_plan, and most queries check that it is valid before using it. Closest-point and intersection
 * requests instead walk the plan's elements one by one. Second derivatives, offset curves,
 * splitting and extending only return eNotImplementedYet.
 */
#include "VdDbAlignment.h"

#include "VdGeSpiral.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

#include <cmath>

namespace vdDbAlignmentCurve
{
// Marks a station, parameter or direction component that could not be determined. It is tested
// with exact equality, so it must stay identical to the value the plan hands back; a rounded or
// rescaled copy would pass as a real result.
constexpr double kUndefined = -1e20;

AcGePoint3d point3d(const AcGePoint2d& point)
{
    return AcGePoint3d(point.x, point.y, 0.0);
}
} // namespace vdDbAlignmentCurve

// The answer is fixed and does not look at the geometry, so an alignment whose start and end
// coincide still reports itself as open.
Adesk::Boolean VdDbAlignment::isClosed() const
{
    return Adesk::kFalse;
}

Adesk::Boolean VdDbAlignment::isPeriodic() const
{
    return Adesk::kFalse;
}

Adesk::Boolean VdDbAlignment::isPlanar() const
{
    return Adesk::kTrue;
}

// The plane at Z = 0 agrees with point3d, which gives each returned point a zero elevation.
Acad::ErrorStatus VdDbAlignment::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    plane = AcGePlane::kXYPlane;
    planarity = AcDb::kPlanar;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbAlignment::getStartParam(double& param) const
{
    // The object must be open for read before its members are touched, so this comes ahead of the
    // validity test.
    assertReadEnabled();
    if (!m_plan.isValid())
        return Acad::eNotImplementedYet;
    param = 0.0;
    return Acad::eOk;
}

Acad::ErrorStatus VdDbAlignment::getEndParam(double& param) const
{
    assertReadEnabled();
    if (!m_plan.isValid())
        return Acad::eNotImplementedYet;
    param = m_plan.count();
    return Acad::eOk;
}

Acad::ErrorStatus VdDbAlignment::getStartPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    if (!m_plan.isValid())
        return Acad::eNotImplementedYet;
    point = vdDbAlignmentCurve::point3d(m_plan.startPoint());
    return Acad::eOk;
}

Acad::ErrorStatus VdDbAlignment::getEndPoint(AcGePoint3d& point) const
{
    assertReadEnabled();
    if (!m_plan.isValid())
        return Acad::eNotImplementedYet;
    point = vdDbAlignmentCurve::point3d(m_plan.endPoint());
    return Acad::eOk;
}

Acad::ErrorStatus VdDbAlignment::getPointAtParam(double param, AcGePoint3d& point) const
{
    assertReadEnabled();
    if (!m_plan.isValid())
        return Acad::eNotImplementedYet;
    if (param < 0.0) // before the start: no point
        return Acad::eInvalidInput;
    // The plan answers the end station only for the end parameter itself; the whole interval
    // from the element count up to count + 1 stands for the end point here.
    const double station = std::trunc(param) == m_plan.count() ? m_plan.endStation() : m_plan.stationAtParam(param);
    point = vdDbAlignmentCurve::point3d(m_plan.pointLocation(station, 0.0));
    return Acad::eOk;
}

// Projects the point to the XY plane, asks the plan for its station and turns that into a
// parameter. On failure param has still been written and holds kUndefined, so callers must check
// the status before using it.
Acad::ErrorStatus VdDbAlignment::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    using namespace vdDbAlignmentCurve;
    assertReadEnabled();
    if (!m_plan.isValid())
        return Acad::eNotImplementedYet;
    const AcGePoint2d flat(point.x, point.y);
    const double station = m_plan.stationOffset(flat).x;
    // The undefined marker is carried over by hand rather than passed to paramAtStation as if it
    // were a station.
    param = station == kUndefined ? kUndefined : m_plan.paramAtStation(station);
    const double tolerance = AcGeContext::gTol.equalPoint();
    // The end points are matched by distance and override the station lookup, so a point within
    // tolerance of either end gets the exact limit of the range, even if the plan could not
    // measure it.
    if (flat.distanceTo(m_plan.startPoint()) < tolerance)
        param = 0.0;
    // This test runs second, so where start and end coincide the end parameter wins: with three
    // elements the result is 3.0, not 0.0.
    if (flat.distanceTo(m_plan.endPoint()) < tolerance)
        param = m_plan.count();
    // A point the plan cannot measure has no parameter.
    return param == kUndefined ? Acad::eInvalidInput : Acad::eOk;
}

Acad::ErrorStatus VdDbAlignment::getDistAtParam(double param, double& dist) const
{
    assertReadEnabled();
    if (!m_plan.isValid())
        return Acad::eNotImplementedYet;
    if (param < 0.0) // before the start: no length
        return Acad::eInvalidInput;
    dist = m_plan.stationAtParam(param);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbAlignment::getParamAtDist(double dist, double& param) const
{
    assertReadEnabled();
    if (!m_plan.isValid())
        return Acad::eNotImplementedYet;
    param = m_plan.paramAtStation(dist);
    return Acad::eOk;
}

// A point that cannot be measured yields eNotImplementedYet here, whereas getParamAtPoint reports
// eInvalidInput for it; dist then holds kUndefined.
Acad::ErrorStatus VdDbAlignment::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
    assertReadEnabled();
    if (!m_plan.isValid())
        return Acad::eNotImplementedYet;
    dist = m_plan.stationOffset(AcGePoint2d(point.x, point.y)).x;
    return dist == vdDbAlignmentCurve::kUndefined ? Acad::eNotImplementedYet : Acad::eOk;
}

Acad::ErrorStatus VdDbAlignment::getPointAtDist(double dist, AcGePoint3d& point) const
{
    assertReadEnabled();
    // The range check comes first, so a distance outside the plan's stations fails and leaves
    // point unchanged.
    if (!m_plan.isValid() || !m_plan.isStationValid(dist))
        return Acad::eNotImplementedYet;
    point = vdDbAlignmentCurve::point3d(m_plan.pointLocation(dist, 0.0));
    return Acad::eOk;
}

Acad::ErrorStatus VdDbAlignment::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const
{
    using namespace vdDbAlignmentCurve;
    assertReadEnabled();
    const double length = stationOffset(AcGePoint2d(point.x, point.y)).x;
    if (length == kUndefined)
        return Acad::eInvalidInput;
    // The measured length fits m_plan as it is, but must go through convertLength before the
    // station alignment plan can use it. Dropping the conversion would read the direction at the
    // wrong place.
    const AcGeVector2d along = m_bUseStationAlignment
                                   ? m_stationAlignmentPlan.direction(convertLength(length, 1))
                                   : m_plan.direction(length);
    if (along.x == kUndefined || along.y == kUndefined)
        return Acad::eInvalidInput;
    firstDeriv = AcGeVector3d(along.x, along.y, 0.0);
    return Acad::eOk;
}

// Goes through the point: parameter to point, point back to station, station to direction. Errors
// for a negative parameter or an invalid plan therefore come from getPointAtParam.
Acad::ErrorStatus VdDbAlignment::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    AcGePoint3d point;
    if (const Acad::ErrorStatus es = getPointAtParam(param, point); es != Acad::eOk)
        return es;
    return getFirstDeriv(point, firstDeriv);
}

Acad::ErrorStatus VdDbAlignment::getSecondDeriv(double, AcGeVector3d&) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus VdDbAlignment::getSecondDeriv(const AcGePoint3d&, AcGeVector3d&) const
{
    return Acad::eNotImplementedYet;
}

// Takes the nearest point of each tangent, curve and spiral in plan view and keeps the closest.
// The unnamed flag is ignored, so asking for extension changes nothing.
Acad::ErrorStatus VdDbAlignment::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                   Adesk::Boolean) const
{
    assertReadEnabled();
    const AcGePoint2d given(givenPoint.x, givenPoint.y);
    double best = 1e10;
    AcGePoint2d candidate(0.0, 0.0);
    AcGePoint2d result(0.0, 0.0);
    for (int i = 0; i < m_plan.count(); ++i)
    {
        const VdRsEntity* element = m_plan.at(i);
        if (const VdRsEntityTangent* tangent = element->asTangent())
            candidate = tangent->tangent(0).closestPointTo(given);
        else if (const VdRsEntityCurve* curve = element->asCurve())
            candidate = curve->curve().closestPointTo(given);
        else if (const VdRsEntitySpiral* spiral = element->asSpiral())
            candidate = spiral->spiral().closestPointTo(given);
        // Breaks and switches add no point; the candidate stays.
        const double distance = given.distanceTo(candidate);
        // The strict comparison lets the earlier element win a tie: with distances 5, 3 and 3, the
        // second element's point is kept.
        if (distance < best)
        {
            best = distance;
            result = candidate;
        }
    }
    pointOnCurve = vdDbAlignmentCurve::point3d(result);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbAlignment::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                                   AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
    // Only the positive Z axis at unit length is accepted, within the default tolerance, because
    // the search works in plan view. A direction of (0, 0, -1) is refused too.
    if (!direction.isEqualTo(AcGeVector3d::kZAxis))
        return Acad::eNotInPlane;
    return getClosestPointTo(givenPoint, pointOnCurve, extend);
}

// Three-way comparison in the form qsort expects, for ascending order. It compares rather than
// subtracts because a difference such as 0.3 would become 0 as an int and make unequal values look
// equal.
int VdDbAlignment::compareDbl(const void* a, const void* b)
{
    const double left = *static_cast<const double*>(a);
    const double right = *static_cast<const double*>(b);
    return left < right ? -1 : (left > right ? 1 : 0);
}

Acad::ErrorStatus VdDbAlignment::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d&, double, AcDbVoidPtrArray&) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus VdDbAlignment::getSplitCurves(const AcGeDoubleArray&, AcDbVoidPtrArray&) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus VdDbAlignment::getSplitCurves(const AcGePoint3dArray&, AcDbVoidPtrArray&) const
{
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus VdDbAlignment::extend(double)
{
    assertWriteEnabled();
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus VdDbAlignment::extend(Adesk::Boolean, const AcGePoint3d&)
{
    assertWriteEnabled();
    return Acad::eNotImplementedYet;
}

namespace vdDbAlignmentCurve
{
// The alignment keeps its own length: only the other entity may be extended.
AcDb::Intersect unextendedThis(AcDb::Intersect type)
{
    switch (type)
    {
    case AcDb::kExtendThis:
        return AcDb::kOnBothOperands;
    case AcDb::kExtendBoth:
        return AcDb::kExtendArg;
    default:
        return type;
    }
}

// Each plan element's plain entity meets the other entity in turn; the points accumulate.
Acad::ErrorStatus intersectElements(const VdRsAlignmentPlan& plan, const AcDbEntity* other, AcDb::Intersect type,
                                    const AcGePlane* plane, AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                    Adesk::GsMarker otherMarker)
{
    // The mode is applied to each element separately. Extending an inner tangent past its own end
    // would report crossings that do not lie on the alignment.
    const AcDb::Intersect mapped = unextendedThis(type);
    for (int i = 0; i < plan.count(); ++i)
    {
        // The loop owns this entity and deletes it at the end of the pass, so no reference to it
        // may outlive the iteration.
        AcDbEntity* entity = plan.at(i)->acadEntity();
        // Stops the whole search, but points already found on earlier elements stay in the array
        // despite the error status.
        if (entity == nullptr)
            return Acad::eNotImplementedYet;
        // A null plane means the caller asked for no projection; the two subIntersectWith
        // overloads differ only in this.
        if (plane != nullptr)
            entity->intersectWith(other, mapped, *plane, points, thisMarker, otherMarker);
        else
            entity->intersectWith(other, mapped, points, thisMarker, otherMarker);
        delete entity;
    }
    return Acad::eOk;
}
} // namespace vdDbAlignmentCurve

Acad::ErrorStatus VdDbAlignment::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                  AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                  Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    return vdDbAlignmentCurve::intersectElements(m_plan, entity, intType, nullptr, points, thisGsMarker,
                                                 otherGsMarker);
}

Acad::ErrorStatus VdDbAlignment::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                  const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                  Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
    assertReadEnabled();
    return vdDbAlignmentCurve::intersectElements(m_plan, entity, intType, &projPlane, points, thisGsMarker,
                                                 otherGsMarker);
}

// Reports the COM class that represents this entity, so the value must stay equal to the
// identifier that class is registered under.
Acad::ErrorStatus VdDbAlignment::subGetClassID(CLSID* pClsid) const
{
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    // {859A2C57-D30D-4149-B58C-5264E8C995B2}
    *pClsid = {0x859A2C57, 0xD30D, 0x4149, {0xB5, 0x8C, 0x52, 0x64, 0xE8, 0xC9, 0x95, 0xB2}};
    return Acad::eOk;
}
