// A fire hydrant: its half disc, action circle, grips and the axis it files.
#include "VdDbFireHydrant.h"
#include "vdntRecordFiling.h"

#include "VdDbNet.h"
#include "VdDbNodeScheme.h"
#include "VdGiWorldDraw.h"

#include "db/AcDbPolyline.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>

// Draws a hydrant node in plan and 3D, offers its grips and files it as a shaft record. The axis
// vector is the state that ties these together: its angle turns the half disc, its direction
// places the first two grips, and moving the second grip sets it again. A near-zero axis means
// none has been set, and the grips and the filing then each use a fallback of their own without
// storing it. Moving a grip rebuilds the grip list, so the order in which grips are appended must
// match the indices tested there.
VdDbFireHydrant::VdDbFireHydrant(VdDbNet* ownerNet) : VdDbShaft(ownerNet)
{
    m_vecAxis = AcGeVector2d(0.0, 0.0);
}

VdDbFireHydrant::~VdDbFireHydrant() = default;

VdDbVertex::TypeVertex VdDbFireHydrant::typeVertex() const
{
    return kFireHydrant;
}

int VdDbFireHydrant::isKindOf(TypeVertex kind) const
{
    return kind == kFireHydrant || VdDbShaft::isKindOf(kind) != 0 ? 1 : 0;
}

VdDbVertex::TypeVertexNumber VdDbFireHydrant::typeVertexNumber() const
{
    return kNumberFireHydrant;
}

AcGeVector2d VdDbFireHydrant::unitAxis() const
{
    // The length test comes first because a near-zero vector has no usable direction to normalize.
    return m_vecAxis.length() > vdnt::kTolerance ? m_vecAxis.normal() : AcGeVector2d::kXAxis;
}

int VdDbFireHydrant::draw2d(AcGiWorldDraw* draw) const
{
    const VdDbNet* net = ownerNet();
    if (isVirtualMode() != 0 || draw == nullptr || net == nullptr)
        return 1;
    drawWell2d(draw);
    const double s = outputScale();
    const AcGePoint2d p = coordinate2d();
    AcGeVector2d v(s * drawShaftDiameter() / 4.0, 0.0);
    // The quarter turn back puts the arc on the axis side, since bulge 1 runs counterclockwise.
    // With the axis along +X, v points down and the arc goes from bottom to top through the right.
    v.rotateBy(m_vecAxis.angle() - vdnt::kHalfPi);
    AcDbPolyline half;
    if (draw->isDragging())
    {
        // During a drag a plain line of the full diameter, square to the axis, stands in for the
        // half disc.
        half.addVertexAt(0, p + v * 2.0);
        half.addVertexAt(1, p - v * 2.0);
    }
    else
    {
        // A half circle of radius |v| drawn as wide as the well's radius: the half disc on
        // the side of the axis.
        half.addVertexAt(0, p + v, 1.0);
        half.addVertexAt(1, p - v);
        // With scale 1, linetype scale 1 and diameter 4, the arc has radius 1 and width 2, so it
        // covers radii 0 to 2.
        half.setConstantWidth(s * net->linetypeScale() * drawShaftDiameter() / 2.0);
    }
    half.setColorIndex(static_cast<Adesk::UInt16>(getColorIndex()));
    half.setLayer(draw->subEntityTraits().layerId());
    draw->geometry().draw(&half);

    // The action zone is shown on screen only: not in explodes or conversions.
    if (!draw->isKindOf(VdGiWorldDraw::desc()) && actionRadius() > 0.0 && net->drawFireAction() != 0)
    {
        const double r = s * actionRadius();
        AcDbPolyline zone;
        zone.addVertexAt(0, AcGePoint2d(p.x, p.y - r), 1.0);
        zone.addVertexAt(1, AcGePoint2d(p.x, p.y + r), 1.0);
        // Two vertices of bulge 1 make a full circle only when the polyline is closed.
        zone.setClosed(true);
        zone.setColor(net->fireActionColor());
        zone.setLayer(draw->subEntityTraits().layerId());
        draw->geometry().draw(&zone);
    }
    return 1;
}

int VdDbFireHydrant::draw3d(AcGiWorldDraw* draw) const
{
    return drawWell3d(draw);
}

AcGeVector2d VdDbFireHydrant::filedAxis() const
{
    // A stored axis is returned as it is, not normalized.
    if (m_vecAxis.length() >= vdnt::kTolerance)
        return m_vecAxis;
    const VdDbNet* net = ownerNet();
    int k = 0;
    // Without a stored axis the direction follows the net: from the previous vertex to this one,
    // or from the first vertex towards the second. A hydrant at (10, 0) after a vertex at (4, 0)
    // gives (1, 0).
    if (net != nullptr && findIndex(k))
    {
        const AcGePoint2d here = coordinate2d();
        AcGePoint2d other;
        AcGeVector2d axis(0.0, 0.0);
        if (k > 0 && net->getPointAt(k - 1, other) != 0)
            axis = here - other;
        else if (k == 0 && net->numVerts() >= 2 && net->getPointAt(1, other) != 0)
            axis = other - here;
        if (axis.length() > vdnt::kTolerance)
            return axis.normalize();
    }
    // (0, 2) turned by -135 degrees.
    return AcGeVector2d(std::sqrt(2.0), -std::sqrt(2.0));
}

Acad::ErrorStatus VdDbFireHydrant::dwgOutFields(AcDbDwgFiler* filer) const
{
    return writeShaftRecord(filer, filedAxis());
}

Acad::ErrorStatus VdDbFireHydrant::dwgInFields(AcDbDwgFiler* filer)
{
    return VdDbShaft::dwgInFields(filer);
}

int VdDbFireHydrant::getGripPoints(AcGePoint3dArray& points, AcArray<VdOb::GripType>* gripTypes,
                                   AcGeVector2dArray* directions, AcDbIntArray* kinds,
                                   AcDbIntArray* ids) const
{
    if (isVirtualMode() != 0)
        return 1;
    const AcGePoint2d p = coordinate2d();
    const double r = outputScale() * drawShaftDiameter() / 2.0;
    const AcGeVector2d u = unitAxis();
    AcGeVector2d across = u * r;
    // With centre (0, 0), radius 2 and the axis along +X, the diameter grip lies at (0, 2) and the
    // axis grip at (2, 0).
    across.rotateBy(vdnt::kHalfPi);
    const double top = zTop();
    const AcGePoint2d diameter = p + across;
    const AcGePoint2d axis = p + u * r;
    points.append(AcGePoint3d(diameter.x, diameter.y, top));
    points.append(AcGePoint3d(axis.x, axis.y, top));
    // Each optional array takes exactly two entries here, keeping it in step with the two points
    // above.
    if (gripTypes != nullptr)
    {
        gripTypes->append(VdOb::kGripTriangle);
        gripTypes->append(VdOb::kGripDoubleArrow);
    }
    if (directions != nullptr)
    {
        directions->append(AcGeVector2d::kXAxis);
        AcGeVector2d turn = axis - p;
        if (turn.length() > vdnt::kTolerance)
            turn.normalize();
        directions->append(turn.rotateBy(vdnt::kHalfPi));
    }
    if (kinds != nullptr)
    {
        kinds->append(2);
        kinds->append(0);
    }
    if (ids != nullptr)
    {
        ids->append(id());
        ids->append(0);
    }
    // The base grips must come last, so that their first one gets index 2.
    VdDbVertex::getGripPoints(points, gripTypes, directions, kinds, ids);
    return 1;
}

int VdDbFireHydrant::moveGripPoint(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    if (isVirtualMode() != 0)
        return 1;
    AcGePoint3dArray grips;
    // The positions are taken before any change, so both branches below work from the old diameter
    // and axis.
    getGripPoints(grips);
    if (grips.length() < 2)
        return 1;
    const AcGePoint2d p = coordinate2d();
    const AcGeVector2d shift(offset.x, offset.y);
    if (indices.contains(0))
    {
        const AcGePoint2d moved = AcGePoint2d(grips[0].x, grips[0].y) + shift;
        // Reverses the radius computation of the grip: at scale 1, a grip pulled from distance 2
        // to 3 gives diameter 6.
        const double diameter = 2.0 * p.distanceTo(moved) / outputScale();
        // A grip dropped on the centre leaves the diameter unchanged.
        if (std::fabs(diameter) > vdnt::kTolerance)
        {
            setDrawShaftDiameter(diameter);
            if (isSchemeShown())
                nodeScheme()->setVectorMainWay(moved - p);
        }
    }
    if (indices.contains(1))
    {
        const AcGePoint2d moved = AcGePoint2d(grips[1].x, grips[1].y) + shift;
        // Only the direction from the centre counts; the distance dragged does not alter the size.
        if (p.distanceTo(moved) > vdnt::kTolerance)
            setVectorAxis((moved - p).normalize());
    }
    // The indices are passed on unshifted, still counted in the combined grip list.
    if (indices.contains(2))
        VdDbVertex::moveGripPoint(indices, offset);
    return 1;
}
