// A well's drawing and grips: a circle of the drawing diameter (paper units times the output
// scale) in plan, a cylinder from the well's bottom to its top in 3-D, a diameter grip on the
// circle.
#include "VdDbShaft.h"
#include "vdntRecordFiling.h"

#include "VdDbNet.h"
#include "VdDbNodeScheme.h"
#include "vdutView.h"

#include "db/AcDbCircle.h"
#include "db/AcDbPolyline.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <cmath>

// Draws a well as a circle in plan or a cylinder in 3-D and lets a grip on the circle change its
// diameter. The virtual methods only forward to drawWell2d, drawWell3d, wellGripPoints and
// moveWellGrip, which derived kinds with a circular body call directly after overriding the
// virtual ones. bodyCentre gives the place of the body, moved by the node scheme's offset: with
// shownOnly just while the scheme is shown, otherwise whenever one is defined. Diameters are kept
// in paper units, so each use multiplies by the output scale and a drag divides by it.
AcGePoint3d VdDbShaft::bodyCentre(bool shownOnly) const
{
    AcGePoint3d centre = coordinate3d();
    const VdDbNodeScheme* scheme = nodeScheme();
    const bool moved = shownOnly ? isSchemeShown() : scheme->isDefined() != 0;
    if (moved)
    {
        centre.x += scheme->offsetVector().x;
        centre.y += scheme->offsetVector().y;
    }
    return centre;
}

int VdDbShaft::dispatchDraw(AcGiWorldDraw* draw)
{
    // The qualified call matters: worldDraw of this class calls dispatchDraw, so a virtual call
    // here would recurse without end.
    return VdDbVertex::worldDraw(draw);
}

int VdDbShaft::worldDraw(AcGiWorldDraw* draw)
{
    return dispatchDraw(draw);
}

int VdDbShaft::draw2d(AcGiWorldDraw* draw) const
{
    return drawWell2d(draw);
}

int VdDbShaft::draw3d(AcGiWorldDraw* draw) const
{
    return drawWell3d(draw);
}

int VdDbShaft::drawWell2d(AcGiWorldDraw* draw) const
{
    // A virtual vertex, or one without a net, draws nothing and still answers 1.
    if (isVirtualMode() != 0 || draw == nullptr || ownerNet() == nullptr)
        return 1;
    const VdDbNet* net = ownerNet();
    const double scale = outputScale();
    // With an output scale of 0.5, a diameter of 8 on paper gives a radius of 2 in the drawing.
    const double radius = scale * m_dDrawShaftDiameter / 2.0;
    const AcGePoint3d centre = bodyCentre(false);
    if (draw->isDragging())
    {
        // While dragging, a plain circle without width stands in for the wide polyline.
        AcDbCircle circle(AcGePoint3d(centre.x, centre.y, 0.0), AcGeVector3d::kZAxis, radius);
        circle.setColorIndex(static_cast<Adesk::UInt16>(getColorIndex()));
        circle.worldDraw(draw);
    }
    else
    {
        // A closed two-vertex polyline of two half circles, so that it takes a width.
        AcDbPolyline circle;
        // A bulge is the tangent of a quarter of the arc's angle, so 1.0 is a half circle: one
        // runs from the lowest point to the highest, the closing segment brings it back.
        circle.addVertexAt(0, AcGePoint2d(centre.x, centre.y - radius), 1.0);
        circle.addVertexAt(1, AcGePoint2d(centre.x, centre.y + radius), 1.0);
        circle.setClosed(true);
        circle.setConstantWidth(scale * net->linetypeScale() * net->shaftLineWidth());
        circle.setColorIndex(static_cast<Adesk::UInt16>(getColorIndex()));
        circle.setLayer(draw->subEntityTraits().layerId());
        draw->geometry().draw(&circle);
    }
    if (net->isNumberShaftVisible() != 0)
        drawInscription(draw);
    if (isSchemeShown())
        nodeScheme()->draw2d(draw);
    return 1;
}

int VdDbShaft::drawWell3d(AcGiWorldDraw* draw) const
{
    if (isVirtualMode() != 0 || draw == nullptr || ownerNet() == nullptr)
        return 1;
    const VdDbNet* net = ownerNet();
    const double bottom = zBottom();
    const double top = zTop();
    AcGePoint3d centre = bodyCentre(false);
    // The circle lies at the bottom elevation and the thickness raises it into the cylinder.
    centre.z = bottom;
    draw->subEntityTraits().setColor(net->colorIndex());
    draw->subEntityTraits().setThickness(std::fabs(top - bottom));
    draw->geometry().circle(centre, outputScale() * m_dDrawShaftDiameter / 2.0, AcGeVector3d::kZAxis);
    // Reset before the inscription, which would otherwise inherit the thickness.
    draw->subEntityTraits().setThickness(0.0);
    if (net->isNumberShaftVisible() != 0)
        drawInscription(draw);
    return 1;
}

int VdDbShaft::getGripPoints(AcGePoint3dArray& points, AcArray<VdOb::GripType>* gripTypes,
                             AcGeVector2dArray* directions, AcDbIntArray* kinds, AcDbIntArray* ids) const
{
    return wellGripPoints(points, gripTypes, directions, kinds, ids);
}

// Appends the diameter grip first and the inscription's after it; moveWellGrip relies on these
// being 0 and 1. Each list that is passed gets one entry per point, so the lists stay parallel.
int VdDbShaft::wellGripPoints(AcGePoint3dArray& points, AcArray<VdOb::GripType>* gripTypes,
                              AcGeVector2dArray* directions, AcDbIntArray* kinds, AcDbIntArray* ids) const
{
    if (isVirtualMode() != 0)
        return 1;
    const double half = outputScale() * m_dDrawShaftDiameter / 2.0;
    // Without a shown scheme the grip is at the left of the circle; with one it lies along the
    // scheme's main way, if that has a length.
    AcGeVector2d toGrip(-half, 0.0);
    if (isSchemeShown())
    {
        const AcGeVector2d way = nodeScheme()->vectorMainWay();
        if (way.length() > vdnt::kTolerance)
            toGrip = way.normal() * half;
    }
    const AcGePoint2d at = coordinate2d() + toGrip;
    points.append(AcGePoint3d(at.x, at.y, zTop()));
    if (gripTypes != nullptr)
        gripTypes->append(VdOb::kGripTriangle);
    if (directions != nullptr)
        directions->append(AcGeVector2d::kXAxis);
    if (kinds != nullptr)
        kinds->append(2);
    if (ids != nullptr)
        ids->append(id());
    VdDbVertex::getGripPoints(points, gripTypes, directions, kinds, ids);
    return 1;
}

int VdDbShaft::moveGripPoint(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    return moveWellGrip(indices, offset);
}

int VdDbShaft::moveWellGrip(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    if (indices.contains(0))
    {
        AcGePoint3dArray grips;
        wellGripPoints(grips, nullptr, nullptr, nullptr, nullptr);
        if (!grips.isEmpty())
        {
            const AcGePoint2d centre = coordinate2d();
            const AcGePoint2d moved(grips[0].x + offset.x, grips[0].y + offset.y);
            // With the centre at (0, 0), scale 0.5 and diameter 8 the grip is at (-2, 0); dragged
            // by (-1, 0) it is 3 away, so the diameter becomes 2 * 3 / 0.5 = 12.
            const double diameter = 2.0 * centre.distanceTo(moved) / outputScale();
            // A grip dropped on the centre would make a well of no size, so the old diameter
            // stays.
            if (std::fabs(diameter) > vdnt::kTolerance)
            {
                assertNetWrite();
                // Runs while the old diameter is still stored. From 8 to 12 the inscription moves
                // out by 2, the growth of the radius.
                lengthenInscription((diameter - m_dDrawShaftDiameter) / 2.0);
                m_dDrawShaftDiameter = diameter;
                // The main way follows the drag, so that wellGripPoints next puts the grip where
                // it was dropped.
                if (isSchemeShown())
                    nodeScheme()->setVectorMainWay(moved - centre);
            }
        }
    }
    // The base method takes the offset as the inscription's whatever the index, hence the test
    // here.
    if (indices.contains(1))
        VdDbVertex::moveGripPoint(indices, offset);
    return 1;
}
