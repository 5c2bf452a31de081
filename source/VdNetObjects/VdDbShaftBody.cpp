// The rectangular bodies of the well kinds (storm collectors, water inlets): the drawing
// chamber size in drawing units (a along the axis, b across it), turned by the axis angle.
#include "VdDbShaft.h"
#include "vdntRecordFiling.h"

#include "VdDbNet.h"
#include "VdDbNodeScheme.h"

#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

#include <algorithm>
#include <cmath>

// Draws the turned rectangle of a well body, flat in plan or as an extruded box, and turns drags
// of its grips into a new axis and size. Corners are worked out in a local frame, x along the axis
// and y across it, and localPoint brings them into the drawing. rectangleGripPoints and
// moveRectangleGrip share one grip order (turning, size, inscription), so the two must change
// together. The drawing helpers leave the tests for a null net or draw to their callers.
AcGePoint3d VdDbShaft::rectangleCentre() const
{
    return bodyCentre(true);
}

// z is an absolute elevation; centre.z is not used. With an axis at 90 degrees and the centre at
// (10, 10), local (2, 1) turns to (-1, 2) and lands at (9, 12).
AcGePoint3d VdDbShaft::localPoint(const AcGePoint3d& centre, double x, double y, double z) const
{
    AcGeVector2d local(x, y);
    local.rotateBy(axisAngle());
    return AcGePoint3d(centre.x + local.x, centre.y + local.y, z);
}

// shift moves the rectangle across the axis, in local y, while the centre stays the point it turns
// about.
void VdDbShaft::drawRectangle2d(AcGiWorldDraw* draw, const AcGePoint3d& centre, double shift, short color) const
{
    const double a = m_dDrawChamberA / 2.0;
    const double b = m_dDrawChamberB / 2.0;
    const double corners[4][2] = {{-a, -b + shift}, {-a, b + shift}, {a, b + shift}, {a, -b + shift}};
    AcDbPolyline body;
    for (unsigned int i = 0; i < 4; ++i)
    {
        const AcGePoint3d corner = localPoint(centre, corners[i][0], corners[i][1], 0.0);
        body.addVertexAt(i, AcGePoint2d(corner.x, corner.y));
    }
    body.setClosed(true);
    const VdDbNet* net = ownerNet();
    body.setConstantWidth(draw->isDragging() ? 0.0 : outputScale() * net->linetypeScale() * net->shaftLineWidth());
    body.setColorIndex(static_cast<Adesk::UInt16>(color));
    body.setLayer(draw->subEntityTraits().layerId());
    draw->geometry().draw(&body);
}

void VdDbShaft::drawBox3d(AcGiWorldDraw* draw, const AcGePoint3d& centre, double shift, double bottom,
                          double top) const
{
    const double a = m_dDrawChamberA / 2.0;
    const double b = m_dDrawChamberB / 2.0;
    // The first corner is repeated as the fifth, since a polyline primitive does not close itself
    // and the box would lack one wall.
    const double corners[5][2] = {{-a, -b + shift}, {-a, b + shift}, {a, b + shift}, {a, -b + shift}, {-a, -b + shift}};
    AcGePoint3d points[5];
    for (int i = 0; i < 5; ++i)
        points[i] = localPoint(centre, corners[i][0], corners[i][1], bottom);
    draw->subEntityTraits().setColor(ownerNet()->colorIndex());
    // The thickness extrudes the outline at the bottom along Z into the four walls.
    draw->subEntityTraits().setThickness(std::fabs(top - bottom));
    draw->geometry().polyline(5, points, &AcGeVector3d::kZAxis);
    // Traits last beyond this call: without the reset, lines and text drawn next would be extruded
    // too.
    draw->subEntityTraits().setThickness(0.0);
}

void VdDbShaft::drawLocalLine(AcGiWorldDraw* draw, const AcGePoint3d& centre, double x1, double y1, double x2,
                              double y2, double z, short color) const
{
    AcDbLine line(localPoint(centre, x1, y1, z), localPoint(centre, x2, y2, z));
    line.setColorIndex(static_cast<Adesk::UInt16>(color));
    line.setLayer(draw->subEntityTraits().layerId());
    draw->geometry().draw(&line);
}

int VdDbShaft::rectangleGripPoints(double shift, AcGePoint3dArray& points, AcArray<VdOb::GripType>* gripTypes,
                                   AcGeVector2dArray* directions, AcDbIntArray* kinds, AcDbIntArray* ids) const
{
    if (isVirtualMode() != 0)
        return 1;
    const AcGePoint3d centre = rectangleCentre();
    const double top = zTop();
    // Grip 0 sits in the middle of the side at +a/2, grip 1 at the corner (-a/2, b/2). A 4 by 2
    // body without turn or shift has them at (2, 0) and (-2, 1) from its centre.
    const AcGePoint3d rotation = localPoint(centre, m_dDrawChamberA / 2.0, shift, top);
    const AcGePoint3d size = localPoint(centre, -m_dDrawChamberA / 2.0, m_dDrawChamberB / 2.0 + shift, top);
    appendBodyGrips(centre, rotation, size, points, gripTypes, directions, kinds, ids);
    return 1;
}

int VdDbShaft::moveRectangleGrip(double shift, const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    AcGePoint3dArray grips;
    rectangleGripPoints(shift, grips, nullptr, nullptr, nullptr, nullptr);
    // A virtual vertex yields no grips, so there is nothing to move.
    if (grips.isEmpty())
        return 0;
    const AcGePoint3d centre = rectangleCentre();
    const AcGePoint2d c(centre.x, centre.y);
    if (indices.contains(0))
    {
        const AcGePoint2d grip(grips[0].x, grips[0].y);
        const AcGeVector2d from = grip - c;
        const AcGeVector2d to = grip + AcGeVector2d(offset.x, offset.y) - c;
        AcGeVector2d axis = m_vecAxis.length() > vdnt::kTolerance ? m_vecAxis : AcGeVector2d::kXAxis;
        // The axis turns by the change of angle, not to the cursor's angle: with a shift the grip
        // lies off the axis, and the axis would jump at the first touch.
        axis.rotateBy(to.angle() - from.angle());
        assertNetWrite();
        m_vecAxis = axis.normalize();
    }
    if (indices.contains(1))
    {
        AcGePoint2d corner(grips[1].x + offset.x, grips[1].y + offset.y);
        // The dragged corner is turned back into the unturned frame, where its distances from the
        // centre are the half sizes.
        corner.rotateBy(-axisAngle(), c);
        const double a = 2.0 * std::fabs(corner.x - c.x);
        const double b = 2.0 * std::fabs(corner.y - c.y - shift);
        assertNetWrite();
        // Must come before the new sizes are stored, as it compares with the old ones. A 4 by 2
        // body whose corner goes from (-2, 1) to (-3, 2) becomes 6 by 4, and the inscription moves
        // out by (6 - 4) / 2 = 1.
        lengthenInscription((std::max(a, b) - std::max(m_dDrawChamberA, m_dDrawChamberB)) / 2.0);
        m_dDrawChamberA = a;
        m_dDrawChamberB = b;
    }
    if (indices.contains(2))
        VdDbVertex::moveGripPoint(indices, offset);
    return 1;
}
