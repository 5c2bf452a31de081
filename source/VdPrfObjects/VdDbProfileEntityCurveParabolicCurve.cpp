// The parabolic curve as a curve of the drawing: its nearest point and its intersections, computed
// in the owner view's station/elevation plane and answered in drawing coordinates.

#include "VdDbProfileEntityCurveCircular.h"
#include "VdDbProfileEntityCurveParabolic.h"
#include "VdDbProfileEntityTangent.h"
#include "VdDbProfileView.h"

#include "db/AcDbArc.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::getClosestPointTo(const AcGePoint3d& givenPoint,
                                                                     AcGePoint3d& pointOnCurve,
                                                                     Adesk::Boolean extend) const
{
    assertReadEnabled();
    AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
    if (view.openStatus() != Acad::eOk)
        return view.openStatus();
    const AcGePoint2d pick = view->transToStEl(givenPoint, 1);
    pointOnCurve = view->transToAcad(parabola().closestPointTo(pick, extend ? 1 : 0), 1);
    return Acad::eOk;
}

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
    if (view.openStatus() != Acad::eOk || entity == nullptr)
        return Acad::eOk;
    const VdGeParabola mine = parabola();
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
    else if (const auto* arc = AcDbArc::cast(entity))
    {
        double start = 0.0;
        double end = 0.0;
        AcGePoint3d p1;
        AcGePoint3d p2;
        AcGePoint3d p3;
        if (arc->getStartParam(start) == Acad::eOk && arc->getEndParam(end) == Acad::eOk &&
            arc->getPointAtParam(start, p1) == Acad::eOk &&
            arc->getPointAtParam((start + end) / 2.0, p2) == Acad::eOk &&
            arc->getPointAtParam(end, p3) == Acad::eOk)
            mine.intersectWith(AcGeCircArc2d(flat(p1), flat(p2), flat(p3)), found, intType);
    }
    for (const AcGePoint2d& point : found)
        points.append(view->transToAcad(point, 0));
    return Acad::eOk;
}

Acad::ErrorStatus VdDbProfileEntityCurveParabolic::subIntersectWith(
    const AcDbEntity* entity, AcDb::Intersect intType, const AcGePlane& /*projPlane*/,
    AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
    return subIntersectWith(entity, intType, points, thisGsMarker, otherGsMarker);
}
