// Object snap and intersections of an asymmetric parabolic vertical curve, worked out on its
// two parabolas in the station/elevation plane of the owner view (snaps through the parabolic
// entity of the nearer one).

#include "VdDbProfileEntityCurveAsymmetric.h"

#include "VdDbArc.h"
#include "VdDbLine.h"
#include "VdDbProfileEntityCurveCircular.h"
#include "VdDbProfileEntityCurveParabolic.h"
#include "VdDbProfileEntityTangent.h"
#include "VdDbProfileView.h"

#include "db/AcDbArc.h"
#include "db/AcDbLine.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGeLineSeg2d.h"

#include <variant>
#include <vector>

namespace vdDbProfileEntityCurveAsymmetricSnap
{
using Geometry = std::variant<AcGeLineSeg2d, AcGeCircArc2d, VdGeParabola>;

// The other entity as station/elevation geometry of the view; nothing for entities of other kinds.
std::vector<Geometry> otherGeometry(const AcDbEntity* entity, const VdDbProfileView& view)
{
    // Points of drawing entities are brought into the view's station/elevation plane before any
    // geometry is built. The 0 passed here is the same one subIntersectWith passes to transToAcad
    // for the results, so the way in and the way back match.
    const auto stEl = [&](const AcGePoint3d& point) { return view.transToStEl(point, 0); };
    // The first cast that succeeds decides the kind and ends the chain. Profile entities hand over
    // geometry already in station/elevation, while the drawing's own lines and arcs go through
    // stEl. An entity matching none of the casts leaves the list empty, which the caller sees as
    // no intersections.
    std::vector<Geometry> pieces;
    if (const auto* tangent = VdDbProfileEntityTangent::cast(entity))
        pieces.emplace_back(AcGeLineSeg2d(tangent->startStationElevation(), tangent->endStationElevation()));
    else if (const auto* circular = VdDbProfileEntityCurveCircular::cast(entity))
        pieces.emplace_back(circular->curve());
    else if (const auto* parabolic = VdDbProfileEntityCurveParabolic::cast(entity))
        pieces.emplace_back(parabolic->parabola());
    else if (const auto* asymmetric = VdDbProfileEntityCurveAsymmetric::cast(entity))
    {
        // This kind alone yields two pieces. Two asymmetric curves are therefore tested as four
        // pairs, each of the 2 own parabolas against each of the 2 others.
        pieces.emplace_back(asymmetric->parabola1());
        pieces.emplace_back(asymmetric->parabola2());
    }
    else if (const auto* line = AcDbLine::cast(entity))
        pieces.emplace_back(AcGeLineSeg2d(stEl(line->startPoint()), stEl(line->endPoint())));
    else if (const auto* vdLine = VdDbLine::cast(entity))
        pieces.emplace_back(AcGeLineSeg2d(stEl(vdLine->startPoint()), stEl(vdLine->endPoint())));
    else if (const auto* arc = AcDbArc::cast(entity))
    {
        // The arc is rebuilt from three of its points, so neither angles nor direction have to be
        // carried through the view transformation. The middle parameter gives a point inside the
        // arc: for parameters 1.0 and 2.0 it is taken at 1.5. If one of the calls fails, no piece
        // is added.
        double start = 0.0;
        double end = 0.0;
        AcGePoint3d p1;
        AcGePoint3d p2;
        AcGePoint3d p3;
        if (arc->getStartParam(start) == Acad::eOk && arc->getEndParam(end) == Acad::eOk &&
            arc->getPointAtParam(start, p1) == Acad::eOk && arc->getPointAtParam((start + end) / 2.0, p2) == Acad::eOk &&
            arc->getPointAtParam(end, p3) == Acad::eOk)
            pieces.emplace_back(AcGeCircArc2d(stEl(p1), stEl(p2), stEl(p3)));
    }
    else if (const auto* vdArc = VdDbArc::cast(entity))
        pieces.emplace_back(AcGeCircArc2d(stEl(vdArc->startPoint()), stEl(vdArc->middlePoint()), stEl(vdArc->endPoint())));
    return pieces;
}
} // namespace vdDbProfileEntityCurveAsymmetricSnap

// The snaps of the parabola nearer the pick, as the parabolic entity gives them.
Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::subGetOsnapPoints(AcDb::OsnapMode osnapMode,
                                                                      Adesk::GsMarker gsSelectionMark,
                                                                      const AcGePoint3d& pickPoint,
                                                                      const AcGePoint3d& lastPoint,
                                                                      const AcGeMatrix3d& viewXform,
                                                                      AcGePoint3dArray& snapPoints,
                                                                      AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    AcGePoint2d pick;
    {
        // The view is open only inside this block. The pick is a plain point by the time it
        // closes, and the parabolic entity used further down gets the view by id, not through this
        // pointer.
        AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
        if (view.openStatus() != Acad::eOk)
            return view.openStatus();
        pick = view->transToStEl(pickPoint, 1);
    }
    const VdGeParabola p1 = parabola1();
    const VdGeParabola p2 = parabola2();
    // The comparison is strict, so a pick equally far from both parabolas goes to the second one:
    // distances 3 and 3 choose p2, 2 and 3 choose p1. The entity is a local helper that lives just
    // for this call.
    VdDbProfileEntityCurveParabolic nearer(p1.distanceTo(pick, 0) < p2.distanceTo(pick, 0) ? p1 : p2);
    // The helper is built from a bare parabola and knows no view, so the owner has to be handed
    // over before it is asked for snaps.
    nearer.setOwnerView(ownerView());
    return nearer.getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
}

// Crosses both own parabolas with the pieces of the other entity and appends the hits to points in
// drawing coordinates, leaving what the array already holds. A null entity or a view that can't be
// opened adds nothing and still returns eOk, so a caller has to look at the array, not the status.
Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::subIntersectWith(const AcDbEntity* entity,
                                                                     AcDb::Intersect intType,
                                                                     AcGePoint3dArray& points,
                                                                     Adesk::GsMarker /*thisGsMarker*/,
                                                                     Adesk::GsMarker /*otherGsMarker*/) const
{
    using namespace vdDbProfileEntityCurveAsymmetricSnap;
    assertReadEnabled();
    AcDbObjectPointer<VdDbProfileView> view(ownerView(), AcDb::kForRead);
    if (view.openStatus() != Acad::eOk || entity == nullptr)
        return Acad::eOk;
    const std::vector<Geometry> others = otherGeometry(entity, *view);
    // The braces hold copies of both parabolas for the whole loop, so the reference stays valid. A
    // point found on both of them is appended once for each, as nothing here removes duplicates.
    for (const VdGeParabola& own : {parabola1(), parabola2()})
    {
        for (const Geometry& other : others)
        {
            // A fresh array for each pair keeps hits of an earlier pair from being converted and
            // appended again.
            AcGePoint2dArray found;
            // The lambda is compiled for each kind in Geometry, so a kind added to the variant
            // also needs a matching intersectWith overload on VdGeParabola. The intersection type
            // is passed on unchanged, which leaves the handling of extended curves to that call.
            std::visit([&](const auto& geometry) { own.intersectWith(geometry, found, intType); }, other);
            for (int i = 0; i < found.length(); ++i)
                points.append(view->transToAcad(found[i], 0));
        }
    }
    return Acad::eOk;
}

// The projection plane is ignored: intersections are worked out in the view's station/elevation
// plane whichever plane is asked for, so this overload gives the same points as the one without a
// plane.
Acad::ErrorStatus VdDbProfileEntityCurveAsymmetric::subIntersectWith(const AcDbEntity* entity,
                                                                     AcDb::Intersect intType,
                                                                     const AcGePlane& /*projPlane*/,
                                                                     AcGePoint3dArray& points,
                                                                     Adesk::GsMarker thisGsMarker,
                                                                     Adesk::GsMarker otherGsMarker) const
{
    return subIntersectWith(entity, intType, points, thisGsMarker, otherGsMarker);
}
