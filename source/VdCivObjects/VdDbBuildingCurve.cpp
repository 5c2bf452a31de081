// The building as a curve: every parametric query, intersection, area, offset and split is the
// wall axis's; snaps, extents and transformation take the outline and what is drawn round it.
// Offsets and split pieces become new buildings with the source's settings.

#include "VdDbBuilding.h"
#include "vdcvOutline.h"

#include "vdobFunctions.h"
#include "vdutDatabase.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbLinetypeTableRecord.h"
#include "db/resbuf.h"
#include "ed/acedSysVar.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

#include <cmath>
#include <cwchar>
#include <memory>

namespace vdDbBuildingCurve
{
// For arrays whose objects the caller owns, as the offset and split calls return them. Emptying
// the array afterwards leaves no dangling pointers, so a second call does nothing.
void deleteAll(AcDbVoidPtrArray& objects)
{
    for (int i = 0; i < objects.length(); ++i)
        delete static_cast<AcRxObject*>(objects[i]);
    objects.setLogicalLength(0);
}

ACHAR* newText(const ACHAR* text)
{
    // The text must not be null. One more character is copied for the terminator, and the caller
    // frees the result with delete[].
    const size_t length = std::wcslen(text);
    auto* copy = new ACHAR[length + 1];
    std::wmemcpy(copy, text, length + 1);
    return copy;
}

// A two-vertex polyline of a segment of `source` (its first vertex with its bulge).
void segmentOf(const AcDbPolyline& source, unsigned from, unsigned to, AcDbPolyline& segment)
{
    // The two vertices are read by index from the source, which stays unchanged; both indices must
    // exist, as the results of these reads are not tested.
    AcGePoint2d a, b;
    double bulge = 0.0;
    source.getPointAt(from, a);
    source.getPointAt(to, b);
    source.getBulgeAt(from, bulge);
    segment.addVertexAt(0, a, bulge);
    segment.addVertexAt(1, b, 0.0);
}
} // namespace vdDbBuildingCurve

// --- Queries of the wall axis ---

// An outline that crosses itself, or whose measures are no finite numbers, has no wall axis to
// measure: the query answers eDegenerateGeometry and leaves its outputs.
#define VD_BUILDING_AXIS_QUERY(call)                                                                                   \
    assertReadEnabled();                                                                                               \
    if (!vdcvOutlineIsSound(m_outline))                                                                                \
        return Acad::eDegenerateGeometry;                                                                              \
    std::unique_ptr<AcDbPolyline> axis(GetWorkPoly());                                                                 \
    return axis->call;

// The macro is the whole body of each query, its return included. A fresh axis is built and freed
// on each call, so code that asks several things does better to take GetWorkPoly once, as the
// opening methods do.
Acad::ErrorStatus VdDbBuilding::getStartParam(double& param) const { VD_BUILDING_AXIS_QUERY(getStartParam(param)) }
Acad::ErrorStatus VdDbBuilding::getEndParam(double& param) const { VD_BUILDING_AXIS_QUERY(getEndParam(param)) }
Acad::ErrorStatus VdDbBuilding::getStartPoint(AcGePoint3d& point) const { VD_BUILDING_AXIS_QUERY(getStartPoint(point)) }
Acad::ErrorStatus VdDbBuilding::getEndPoint(AcGePoint3d& point) const { VD_BUILDING_AXIS_QUERY(getEndPoint(point)) }
Acad::ErrorStatus VdDbBuilding::getPointAtParam(double param, AcGePoint3d& point) const
{
    // The parameters are those of the wall axis, whole numbers at its vertices, and so the same as
    // those kept in the openings.
    VD_BUILDING_AXIS_QUERY(getPointAtParam(param, point))
}
Acad::ErrorStatus VdDbBuilding::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
    // A polyline answers this for a point that lies on it. A free point has to go through
    // getClosestPointTo first, as addAperture and splitPieces do.
    VD_BUILDING_AXIS_QUERY(getParamAtPoint(point, param))
}
Acad::ErrorStatus VdDbBuilding::getDistAtParam(double param, double& dist) const
{
    VD_BUILDING_AXIS_QUERY(getDistAtParam(param, dist))
}
Acad::ErrorStatus VdDbBuilding::getParamAtDist(double dist, double& param) const
{
    VD_BUILDING_AXIS_QUERY(getParamAtDist(dist, param))
}
Acad::ErrorStatus VdDbBuilding::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
    VD_BUILDING_AXIS_QUERY(getDistAtPoint(point, dist))
}
Acad::ErrorStatus VdDbBuilding::getPointAtDist(double dist, AcGePoint3d& point) const
{
    // calcShellPoints walks an arc through this query, so an outline that is not sound leaves an
    // opening on an arc without a gap shape.
    VD_BUILDING_AXIS_QUERY(getPointAtDist(dist, point))
}
Acad::ErrorStatus VdDbBuilding::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const
{
    VD_BUILDING_AXIS_QUERY(getFirstDeriv(point, firstDeriv))
}
Acad::ErrorStatus VdDbBuilding::getFirstDeriv(double param, AcGeVector3d& firstDeriv) const
{
    VD_BUILDING_AXIS_QUERY(getFirstDeriv(param, firstDeriv))
}
Acad::ErrorStatus VdDbBuilding::getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                                  AcGePoint3d& pointOnCurve, Adesk::Boolean extend) const
{
    VD_BUILDING_AXIS_QUERY(getClosestPointTo(givenPoint, direction, pointOnCurve, extend))
}
Acad::ErrorStatus VdDbBuilding::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                  Adesk::Boolean extend) const
{
    VD_BUILDING_AXIS_QUERY(getClosestPointTo(givenPoint, pointOnCurve, extend))
}
Acad::ErrorStatus VdDbBuilding::getArea(double& area) const { VD_BUILDING_AXIS_QUERY(getArea(area)) }
Acad::ErrorStatus VdDbBuilding::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                 AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                 Adesk::GsMarker otherGsMarker) const
{
    // Only the axis is intersected: the blind area and the porches take no part, and the markers
    // are passed on as given.
    VD_BUILDING_AXIS_QUERY(intersectWith(entity, intType, points, thisGsMarker, otherGsMarker))
}
Acad::ErrorStatus VdDbBuilding::subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                                 const AcGePlane& projPlane, AcGePoint3dArray& points,
                                                 Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const
{
    VD_BUILDING_AXIS_QUERY(intersectWith(entity, intType, projPlane, points, thisGsMarker, otherGsMarker))
}

#undef VD_BUILDING_AXIS_QUERY

Acad::ErrorStatus VdDbBuilding::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
    // This query has a side effect although it is const: the flag set here stays until subExplode
    // uses it up.
    assertReadEnabled();
    // The next explode hands over the wall line alone.
    m_explodeOneCurve = 1;
    std::unique_ptr<AcDbPolyline> axis(GetWorkPoly());
    return axis->getPlane(plane, planarity);
}

// --- Outline vertex editing ---

Acad::ErrorStatus VdDbBuilding::getPointAt(int index, AcGePoint3d& point) const
{
    assertReadEnabled();
    // A negative index is refused before the cast, which would turn -1 into a huge unsigned
    // number. Too large an index is left to the polyline to refuse. The other vertex methods do
    // the same.
    return index < 0 ? Acad::eInvalidIndex : m_outline.getPointAt(static_cast<unsigned>(index), point);
}

Acad::ErrorStatus VdDbBuilding::getBulgeAt(int index, double& bulge) const
{
    assertReadEnabled();
    return index < 0 ? Acad::eInvalidIndex : m_outline.getBulgeAt(static_cast<unsigned>(index), bulge);
}

Acad::ErrorStatus VdDbBuilding::setBulgeAt(int index, double bulge)
{
    assertWriteEnabled();
    // A bulge is the tangent of a quarter of the arc's angle, so 0 makes the segment after this
    // vertex straight and 1 a half circle.
    return index < 0 ? Acad::eInvalidIndex : m_outline.setBulgeAt(static_cast<unsigned>(index), bulge);
}

Acad::ErrorStatus VdDbBuilding::removeVertexAt(int index)
{
    assertWriteEnabled();
    // Only the outline is edited; the openings keep the parameters and points stored in them.
    return index < 0 ? Acad::eInvalidIndex : m_outline.removeVertexAt(static_cast<unsigned>(index));
}

Acad::ErrorStatus VdDbBuilding::setPointAt(int index, const AcGePoint2d& point)
{
    assertWriteEnabled();
    return index < 0 ? Acad::eInvalidIndex : m_outline.setPointAt(static_cast<unsigned>(index), point);
}

Acad::ErrorStatus VdDbBuilding::addVertexAt(int index, AcGePoint2d point, double bulge)
{
    assertWriteEnabled();
    // An index equal to the number of vertices appends, as it does for any polyline.
    return index < 0 ? Acad::eInvalidIndex : m_outline.addVertexAt(static_cast<unsigned>(index), point, bulge);
}

// --- Snaps, extents, transformation, explode ---

Acad::ErrorStatus VdDbBuilding::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker /*gsSelectionMark*/,
                                                  const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                  const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                  AcDbIntArray& geomIds) const
{
    assertReadEnabled();
    // The one-based segment number of the point of `curve` nearest to the pick.
    auto markerOn = [&pickPoint](const AcDbPolyline& curve) -> Adesk::GsMarker {
        AcGePoint3d nearest;
        double t = 0.0;
        // When the pick can't be projected, the first segment is taken.
        if (curve.getClosestPointTo(pickPoint, nearest, false) != Acad::eOk ||
            curve.getParamAtPoint(nearest, t) != Acad::eOk)
            return 1;
        // Parameter 2.7 lies in the third segment, so the marker is 3.
        return static_cast<Adesk::GsMarker>(std::trunc(t)) + 1;
    };
    std::unique_ptr<AcDbPolyline> axis(GetWorkPoly());
    // The outline and the blind area share the marker found on the axis, while each porch outline
    // has its own segments and gets its own marker. The calls add to the same snapPoints.
    const Adesk::GsMarker marker = markerOn(*axis);
    m_outline.getOsnapPoints(osnapMode, marker, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    const Acad::ErrorStatus es =
        m_otmostkaOutline.getOsnapPoints(osnapMode, marker, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    for (int i = 0; i < m_porchOutlines.length(); ++i)
        m_porchOutlines[i]->getOsnapPoints(osnapMode, markerOn(*m_porchOutlines[i]), pickPoint, lastPoint, viewXform,
                                           snapPoints, geomIds);
    return es;
}

Acad::ErrorStatus VdDbBuilding::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    AcDbExtents box;
    // Only an outline without extents makes the whole query fail; the axis, the blind area and the
    // porches are left out of the box when they can't be measured.
    if (const Acad::ErrorStatus es = m_outline.getGeomExtents(box); es != Acad::eOk)
        return es;
    // Widths are drawn multiplied by the output scale, so the box depends on the scale as well as
    // on the geometry.
    const double scale = vdobGetOutputScale(vddbGetDb());
    std::unique_ptr<AcDbPolyline> axis(GetWorkPoly());
    // The wall line reaches half its drawn width beyond the axis.
    AcDbExtents axisBox;
    if (axis->getGeomExtents(axisBox) == Acad::eOk)
    {
        // The absolute value matters because a negative width would shrink the box. A width of 2
        // at scale 0.5 adds 0.5 on each side in X and Y.
        const AcGeVector3d half(std::fabs(m_houseWidth) * scale / 2.0, std::fabs(m_houseWidth) * scale / 2.0, 0.0);
        box.addPoint(axisBox.minPoint() - half);
        box.addPoint(axisBox.maxPoint() + half);
    }
    if (m_showOtmostka != 0)
    {
        // The blind area is built anew at the present scale, so the box doesn't depend on what
        // m_otmostkaOutline holds.
        AcDbPolyline blind;
        AcDbExtents blindBox;
        if (buildOtmostkaOutline(blind, scale * m_houseWidth) && blind.getGeomExtents(blindBox) == Acad::eOk)
            box.addExt(blindBox);
    }
    for (INT_PTR i = 0; i < m_apertures.GetSize(); ++i)
    {
        const Aperture& aperture = m_apertures[i];
        AcGePoint3d point;
        AcGeVector3d d;
        // An opening without a visible porch, or without a frame on the axis, adds nothing.
        if (aperture.porchShow == 0 || !apertureFrame(*axis, aperture, point, d))
            continue;
        // The direction is made one unit long before the centre and the outline of the porch are
        // worked out from it.
        const AcGeVector3d unit = d.normal();
        AcDbPolyline porch;
        porchOutlineOf(aperture, apertureCentre(aperture, point, unit), unit, porch);
        AcDbExtents porchBox;
        if (porch.getGeomExtents(porchBox) == Acad::eOk)
            box.addExt(porchBox);
    }
    // Everything is drawn from the base elevation up, the walls by all floors in 3-D.
    AcGePoint3d low = box.minPoint();
    AcGePoint3d high = box.maxPoint();
    // With elevation 100, three floors and a floor height of 2.5, the top is 107.5; in 2-D it
    // equals the base and the box is flat.
    const double top = m_vis3d != 0 ? m_houseElevation + m_floorNum * m_floorHeight : m_houseElevation;
    // A negative floor height or count would put the top below the base, and the box needs its
    // lower corner first.
    low.z = std::fmin(m_houseElevation, top);
    high.z = std::fmax(m_houseElevation, top);
    extents.set(low, high);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbBuilding::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    for (INT_PTR i = 0; i < m_apertures.GetSize(); ++i)
        m_apertures[i].point.transformBy(xform);
    // The height is kept in m_houseElevation, so a 3-D base point is put together from it and the
    // first vertex. This has to happen before the outline is transformed, or the old position
    // would be lost.
    AcGePoint3d base(0.0, 0.0, m_houseElevation);
    if (m_outline.numVerts() > 0)
    {
        AcGePoint2d first;
        m_outline.getPointAt(0, first);
        base.set(first.x, first.y, m_houseElevation);
    }
    const Acad::ErrorStatus es = m_outline.transformBy(xform);
    if (es != Acad::eOk)
        return es;
    // The base moves with the Z displacement of the outline's first vertex.
    AcGePoint3d moved = base;
    // A move by 3 in Z takes a base of 100 to 103 and adds 3. Scaling by 2 about the origin takes
    // a base of 10 to 20 and adds 10. The vertex's X and Y count too, since a tilt makes Z depend
    // on them.
    moved.transformBy(xform);
    m_houseElevation += moved.z - base.z;
    // A uniform scale scales the sizes: widths, heights and lengths.
    if (xform.isUniScaledOrtho())
    {
        const double s = xform.scale();
        // Moves, rotations and mirrors have scale 1 and leave the sizes alone; the tolerance keeps
        // rounding noise from creeping into them. A non-uniform scale doesn't get here, as no
        // single factor would fit.
        if (std::fabs(s - 1.0) > AcGeContext::gTol.equalPoint())
        {
            m_houseWidth *= s;
            m_otmostkaWidth *= s;
            m_floorHeight *= s;
            for (INT_PTR i = 0; i < m_apertures.GetSize(); ++i)
            {
                Aperture& a = m_apertures[i];
                // A new length in Aperture has to join this list to follow a scale. Parameters,
                // colours and flags are not lengths and stay as they are, and so does the number
                // of floors.
                for (double* size : {&a.width, &a.riskLen, &a.riskWidth, &a.riskHeight, &a.porchLen, &a.porchWidth,
                                     &a.porchLineWidth, &a.porchHeight})
                    *size *= s;
            }
        }
    }
    return es;
}

Acad::ErrorStatus VdDbBuilding::subExplode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    // The plain entities of a pass of its own: an undrawn building explodes as fully as a drawn
    // one, and so does a building exploded before.
    recordPass(-1);
    // After getPlane only the last recorded entity is handed over, as a clone, because
    // m_explodeEntities keeps its own. Clearing the flag makes the next explode a full one again.
    if (m_explodeOneCurve != 0 && !m_explodeEntities.isEmpty())
    {
        entitySet.append(m_explodeEntities.last()->clone());
        m_explodeOneCurve = 0;
        return Acad::eOk;
    }
    // Here the entities themselves go to the caller, who then owns them. The list is emptied
    // without deleting, or two owners would hold the same objects.
    for (int i = 0; i < m_explodeEntities.length(); ++i)
        entitySet.append(m_explodeEntities[i]);
    m_explodeEntities.setLogicalLength(0);
    return Acad::eOk;
}

// --- Copies, offsets and splits ---

AcRxObject* VdDbBuilding::clone() const
{
    // The fields are copied one by one, so a new field must be added here, and in derivedBuilding
    // too if offsets and split pieces are to keep it. The caller owns the copy.
    assertReadEnabled();
    auto* copy = new VdDbBuilding;
    copy->setPropertiesFrom(this, true);
    for (INT_PTR i = 0; i < m_apertures.GetSize(); ++i)
        copy->m_apertures.Add(m_apertures[i]);
    copy->m_riskColorNames.Copy(m_riskColorNames);
    copy->m_porchColorNames.Copy(m_porchColorNames);
    // The list holds pointers, so each entity is cloned; sharing them would leave two buildings
    // owning the same object. The porch outlines below are cloned for the same reason.
    for (int i = 0; i < m_explodeEntities.length(); ++i)
        copy->m_explodeEntities.append(AcDbEntity::cast(m_explodeEntities[i]->clone()));
    copy->m_houseWidth = m_houseWidth;
    copy->m_houseColor = m_houseColor;
    // The qualified call goes straight to the base class and past any override, with the colour
    // field already copied above.
    copy->AcDbEntity::setColor(m_houseColor, true);
    copy->m_houseType = m_houseType;
    copy->m_houseElevation = m_houseElevation;
    copy->m_justLine = m_justLine;
    copy->m_lineTypeId = m_lineTypeId;
    copy->m_reservedValue = m_reservedValue;
    copy->m_otmostkaColor = m_otmostkaColor;
    copy->m_otmostkaType = m_otmostkaType;
    copy->m_showOtmostka = m_showOtmostka;
    copy->m_otmostkaWidth = m_otmostkaWidth;
    copy->m_otmostkaOutline.copyFrom(&m_otmostkaOutline);
    for (int i = 0; i < m_porchOutlines.length(); ++i)
        copy->m_porchOutlines.append(AcDbPolyline::cast(m_porchOutlines[i]->clone()));
    copy->m_vis3d = m_vis3d;
    copy->m_floorHeight = m_floorHeight;
    copy->m_floorNum = m_floorNum;
    copy->m_drawRoof = m_drawRoof;
    copy->m_roofColor = m_roofColor;
    copy->m_outline.copyFrom(&m_outline);
    return copy;
}

VdDbBuilding* VdDbBuilding::derivedBuilding(const AcDbPolyline& outline) const
{
    // The result belongs to the caller and has no openings yet: the offsets add all of them,
    // splitPieces only those inside its piece.
    auto* building = new VdDbBuilding;
    building->setLinetypeScale(linetypeScale());
    building->m_houseWidth = m_houseWidth;
    building->setHouseColor(m_houseColor);
    building->setHouseType(static_cast<TypeBuilding>(m_houseType));
    building->m_houseElevation = m_houseElevation;
    building->m_justLine = m_justLine;
    building->m_otmostkaColor = m_otmostkaColor;
    building->m_otmostkaType = m_otmostkaType;
    building->m_showOtmostka = m_showOtmostka;
    building->m_otmostkaWidth = m_otmostkaWidth;
    for (int i = 0; i < m_porchOutlines.length(); ++i)
        building->m_porchOutlines.append(AcDbPolyline::cast(m_porchOutlines[i]->clone()));
    building->m_vis3d = m_vis3d;
    building->m_floorHeight = m_floorHeight;
    building->m_floorNum = m_floorNum;
    building->m_drawRoof = m_drawRoof;
    building->m_roofColor = m_roofColor;
    // The outline is copied by value, so the caller may delete the curve it came from straight
    // afterwards.
    building->m_outline.copyFrom(&outline);
    return building;
}

Acad::ErrorStatus VdDbBuilding::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    // A distance of zero is answered as not implemented instead of producing a duplicate on top of
    // the source.
    if (offsetDist == 0.0)
        return Acad::eNotImplementedYet;
    std::unique_ptr<AcDbPolyline> axis(GetWorkPoly());
    AcDbVoidPtrArray curves;
    // Exactly one polyline is accepted: an offset that falls apart into several pieces, or gives
    // another kind of curve, is refused. The curves are freed either way.
    if (axis->getOffsetCurves(offsetDist, curves) != Acad::eOk || curves.length() != 1 ||
        AcDbPolyline::cast(static_cast<AcRxObject*>(curves[0])) == nullptr)
    {
        vdDbBuildingCurve::deleteAll(curves);
        return Acad::eNotImplementedYet;
    }
    VdDbBuilding* building = derivedBuilding(*AcDbPolyline::cast(static_cast<AcRxObject*>(curves[0])));
    // The openings keep their parameters, which count segments and not lengths.
    for (INT_PTR i = 0; i < m_apertures.GetSize(); ++i)
        building->m_apertures.Add(m_apertures[i]);
    // The new building goes to the caller's array, and the offset curve it was made from is
    // deleted next.
    offsetCurves.append(building);
    vdDbBuildingCurve::deleteAll(curves);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbBuilding::getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& normal, double offsetDist,
                                                                AcDbVoidPtrArray& offsetCurves) const
{
    assertReadEnabled();
    if (offsetDist == 0.0)
        return Acad::eNotImplementedYet;
    std::unique_ptr<AcDbPolyline> axis(GetWorkPoly());
    AcDbVoidPtrArray curves;
    // Unlike getOffsetCurves, this accepts several curves, but only the first becomes a building;
    // the others are deleted with it.
    if (axis->getOffsetCurvesGivenPlaneNormal(normal, offsetDist, curves) != Acad::eOk || curves.isEmpty() ||
        AcDbPolyline::cast(static_cast<AcRxObject*>(curves[0])) == nullptr)
    {
        vdDbBuildingCurve::deleteAll(curves);
        return Acad::eNotImplementedYet;
    }
    VdDbBuilding* building = derivedBuilding(*AcDbPolyline::cast(static_cast<AcRxObject*>(curves[0])));
    for (INT_PTR i = 0; i < m_apertures.GetSize(); ++i)
        building->m_apertures.Add(m_apertures[i]);
    offsetCurves.append(building);
    vdDbBuildingCurve::deleteAll(curves);
    return Acad::eOk;
}

// One building per piece; the openings strictly inside a piece go with it, each placed again
// from its point on the piece's own wall axis. The pieces are deleted.

Acad::ErrorStatus VdDbBuilding::splitPieces(const AcDbPolyline& axis, AcDbVoidPtrArray& pieces,
                                            AcDbVoidPtrArray& curveSegments) const
{
    if (pieces.isEmpty())
        return Acad::eNotImplementedYet;
    for (int p = 0; p < pieces.length(); ++p)
    {
        // A piece that is no polyline gives no building, yet it is still deleted with the others
        // at the end.
        auto* piece = AcDbPolyline::cast(static_cast<AcRxObject*>(pieces[p]));
        if (piece == nullptr)
            continue;
        VdDbBuilding* building = derivedBuilding(*piece);
        AcGePoint3d start, end;
        double s = 0.0;
        double e = 0.0;
        // The piece's ends are looked up on the source axis, because the openings' parameters
        // refer to that axis.
        piece->getStartPoint(start);
        piece->getEndPoint(end);
        axis.getParamAtPoint(start, s);
        axis.getParamAtPoint(end, e);
        // On a closed axis the last piece ends where the axis starts, and that point can read as
        // parameter 0. With s = 3 and e = 0 no opening would fit, so e becomes the end parameter,
        // say 4.
        if (p == pieces.length() - 1 && e <= s)
            axis.getEndParam(e);
        // The openings are placed on the new building's own wall axis and not on the piece, which
        // serves as its outline.
        std::unique_ptr<AcDbPolyline> own(building->GetWorkPoly());
        for (INT_PTR i = 0; i < m_apertures.GetSize(); ++i)
        {
            Aperture a = m_apertures[i];
            // Only the opening's own parameter is compared, not its whole stretch. One that sits
            // exactly on a cut belongs to neither neighbour and is left out.
            if (!(a.param > s && a.param < e))
                continue;
            AcGePoint3d nearest;
            double param = 0.0;
            // Segment numbers start again at 0 in the piece, so the parameter is found anew from
            // the point. If that fails, the opening goes along with its old values.
            if (own->getClosestPointTo(a.point, nearest, false) == Acad::eOk &&
                own->getParamAtPoint(nearest, param) == Acad::eOk)
            {
                a.param = param;
                a.point = nearest;
            }
            building->m_apertures.Add(a);
        }
        // The building passes to the caller through curveSegments, while the pieces stay with this
        // method until they are deleted.
        curveSegments.append(building);
    }
    vdDbBuildingCurve::deleteAll(pieces);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbBuilding::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    std::unique_ptr<AcDbPolyline> axis(GetWorkPoly());
    AcDbVoidPtrArray pieces;
    // A failed split may still have left pieces in the array, so they are freed before returning.
    if (axis->getSplitCurves(points, pieces) != Acad::eOk)
    {
        vdDbBuildingCurve::deleteAll(pieces);
        return Acad::eNotImplementedYet;
    }
    // The axis must outlive this call, since splitPieces looks up the ends of the pieces on it;
    // the pieces are deleted there.
    return splitPieces(*axis, pieces, curveSegments);
}

Acad::ErrorStatus VdDbBuilding::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const
{
    assertReadEnabled();
    std::unique_ptr<AcDbPolyline> axis(GetWorkPoly());
    AcDbVoidPtrArray pieces;
    // The parameters are those of the wall axis, as getParamAtPoint and getEndParam give them;
    // apart from that the split by points and this one are alike.
    if (axis->getSplitCurves(params, pieces) != Acad::eOk)
    {
        vdDbBuildingCurve::deleteAll(pieces);
        return Acad::eNotImplementedYet;
    }
    return splitPieces(*axis, pieces, curveSegments);
}

// --- Offset with mitred joins ---

int VdDbBuilding::GetOffsetHousePolyline(AcDbPolyline* source, double distance, AcDbVoidPtrArray& out) const
{
    // Whatever `out` held is deleted first, so it must contain only objects that the caller owns
    // and no longer needs. On failure it stays empty.
    vdDbBuildingCurve::deleteAll(out);
    if (source == nullptr || source->numVerts() < 2)
        return 0;
    AcDbPolyline c;
    // The work is done on a copy, because a closed source is opened below and must itself stay
    // unchanged.
    c.copyFrom(source);
    const bool closed = c.isClosed();
    if (closed)
    {
        // Repeating the first vertex turns the closing segment into an ordinary one: a closed
        // square of 4 vertices becomes an open run of 5 with 4 segments. The old last vertex keeps
        // its bulge for that segment.
        AcGePoint2d first;
        c.getPointAt(0, first);
        c.setClosed(false);
        c.addVertexAt(c.numVerts(), first, 0.0);
    }
    // The offset of one segment as a two-vertex polyline with its bulges.
    auto offsetSegment = [distance](const AcDbPolyline& segment, AcDbPolyline& result) -> bool {
        AcDbVoidPtrArray curves;
        // A segment can have no offset, for instance an arc offset inwards by more than its
        // radius; the lambda then returns false and the whole polyline is given up.
        const bool ok = segment.getOffsetCurves(distance, curves) == Acad::eOk && !curves.isEmpty();
        auto* first = ok ? AcDbPolyline::cast(static_cast<AcRxObject*>(curves[0])) : nullptr;
        bool done = false;
        if (first != nullptr && first->numVerts() >= 2)
        {
            AcGePoint2d a, b;
            double bulge = 0.0;
            first->getPointAt(0, a);
            // The result is cut down to the first and last vertices of the offset, so the joining
            // below can count on exactly two.
            first->getPointAt(first->numVerts() - 1, b);
            first->getBulgeAt(0, bulge);
            result.addVertexAt(0, a, bulge);
            result.addVertexAt(1, b, 0.0);
            done = true;
        }
        vdDbBuildingCurve::deleteAll(curves);
        return done;
    };
    // The candidate of the extended intersection of q and o nearest to e (o's start when none).
    auto joinPoint = [](const AcDbPolyline& q, const AcDbPolyline& o, const AcGePoint3d& e, AcGePoint3d& joint) -> bool {
        AcGePoint3dArray crossings;
        // Both curves are extended, because after the offset neighbours on the outer side of a
        // corner no longer touch. Extending them until they meet makes the mitre.
        if (q.intersectWith(&o, AcDb::kExtendBoth, crossings) != Acad::eOk)
            return false;
        // Neighbours in one line, as at a vertex on a straight run, may give no crossing; the
        // start of the next segment then serves as the joint.
        if (crossings.isEmpty())
        {
            AcGePoint3d start;
            o.getStartPoint(start);
            crossings.append(start);
        }
        double best = 1e12;
        for (int i = 0; i < crossings.length(); ++i)
        {
            // Arcs can cross twice, so the crossing nearest to the reference point is taken.
            const double d = crossings[i].distanceTo(e);
            if (d < best)
            {
                best = d;
                joint = crossings[i];
            }
        }
        return true;
    };

    // The unique_ptr frees the half-built result on each early return; release hands it over at
    // the end.
    auto result = std::make_unique<AcDbPolyline>();
    const unsigned count = c.numVerts();
    // Writing j + 1 < count avoids a subtraction on an unsigned number.
    for (unsigned j = 0; j + 1 < count; ++j)
    {
        AcDbPolyline segment;
        vdDbBuildingCurve::segmentOf(c, j, j + 1, segment);
        AcDbPolyline o;
        if (!offsetSegment(segment, o))
            return 0;
        AcGePoint2d oStart, oEnd;
        double oBulge = 0.0;
        o.getPointAt(0, oStart);
        o.getPointAt(1, oEnd);
        o.getBulgeAt(0, oBulge);
        // The first segment has nothing before it to join, so both of its ends go in as they are;
        // a closed source has its start corrected after the loop.
        if (j == 0)
        {
            result->addVertexAt(0, oStart, oBulge);
            result->addVertexAt(1, oEnd, 0.0);
            continue;
        }
        // The joint is sought on the last segment of the result, whose start has already been
        // moved to the previous joint, and not on the raw offset.
        const unsigned last = result->numVerts() - 1;
        AcDbPolyline q;
        vdDbBuildingCurve::segmentOf(*result, last - 1, last, q);
        AcGePoint3d e;
        result->getPointAt(last, e);
        AcGePoint3d joint;
        if (!joinPoint(q, o, e, joint))
            return 0;
        // The old end moves to the joint and takes the new segment's bulge, then the new end is
        // added. For (0,0), (10,0), (10,10) offset inwards by 1, the offsets run from (0,1) to
        // (10,1) and from (9,0) to (9,10); they meet at (9,1), giving (0,1), (9,1), (9,10).
        result->setPointAt(last, AcGePoint2d(joint.x, joint.y));
        result->setBulgeAt(last, oBulge);
        result->addVertexAt(last + 1, oEnd, 0.0);
    }
    // The last and the first segment still have to be joined. The loop's offset of the closing
    // segment is gone by now, so it is worked out again.
    if (closed)
    {
        AcDbPolyline segment;
        vdDbBuildingCurve::segmentOf(c, count - 2, count - 1, segment);
        AcDbPolyline o;
        if (!offsetSegment(segment, o))
            return 0;
        AcDbPolyline q;
        vdDbBuildingCurve::segmentOf(*result, 0, 1, q);
        AcGePoint3d e;
        result->getPointAt(1, e);
        AcGePoint3d joint;
        if (!joinPoint(q, o, e, joint))
            return 0;
        // For a square of side 10 offset inwards by 1, the start moves from (0,1) to (1,1). The
        // last vertex is the end of the closing segment and would duplicate the first, so it goes
        // before the polyline is closed.
        result->setPointAt(0, AcGePoint2d(joint.x, joint.y));
        result->removeVertexAt(result->numVerts() - 1);
        result->setClosed(true);
    }
    out.append(result.release());
    return 1;
}

// --- View and linetype ---

int VdDbBuilding::vdobIsPlanView()
{
    resbuf value{};
    // When the variable can't be read or is no 3-D point, the view counts as not being a plan
    // view.
    if (acedGetVar(L"VIEWDIR", &value) != RTNORM || value.restype != RT3DPOINT)
        return 0;
    const AcGeVector3d direction(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
    // Only a view straight down along Z counts, within the default tolerance; a view from below
    // has the opposite direction and gives 0.
    return direction.isEqualTo(AcGeVector3d::kZAxis) ? 1 : 0;
}

ACHAR* VdDbBuilding::getLineTypeName() const
{
    assertReadEnabled();
    // A building of the plain line type keeps its linetype in its own field, which
    // setLineTypeFromName sets; the others use the linetype of the entity.
    const AcDbObjectId id = m_houseType == kBuildingLine ? m_lineTypeId : linetypeId();
    AcDbObject* object = nullptr;
    // A null id or a record that can't be opened gives CONTINUOUS, so the caller gets a text in
    // any case and must free it with delete[].
    if (id.isNull() || acdbOpenAcDbObject(object, id, AcDb::kForRead) != Acad::eOk || object == nullptr)
        return vdDbBuildingCurve::newText(L"CONTINUOUS");
    ACHAR* name = nullptr;
    if (auto* record = AcDbLinetypeTableRecord::cast(object))
    {
        const ACHAR* recordName = nullptr;
        // The record's name belongs to the record, so it is copied before the record is closed.
        if (record->getName(recordName) == Acad::eOk && recordName != nullptr)
            name = vdDbBuildingCurve::newText(recordName);
    }
    // This is reached whatever kind of object was opened; left open, the record would block later
    // opening for write.
    object->close();
    return name != nullptr ? name : vdDbBuildingCurve::newText(L"CONTINUOUS");
}

void VdDbBuilding::setLineTypeFromName(const ACHAR* name)
{
    assertWriteEnabled();
    // Other building types don't read m_lineTypeId in getLineTypeName, so for them the call does
    // nothing, and a null name is ignored as well.
    if (m_houseType != kBuildingLine || name == nullptr)
        return;
    AcDbDatabase* db = vddbGetDb();
    if (db == nullptr)
        return;
    AcDbLinetypeTable* table = nullptr;
    if (db->getLinetypeTable(table, AcDb::kForRead) != Acad::eOk || table == nullptr)
        return;
    AcDbObjectId id;
    // A name that is not in the drawing's table leaves the linetype as it was; nothing is loaded
    // from a linetype file. The table is closed in both cases.
    if (table->getAt(name, id) == Acad::eOk)
        m_lineTypeId = id;
    table->close();
}
