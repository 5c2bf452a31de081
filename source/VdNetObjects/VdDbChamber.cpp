// A rectangular chamber: outline, box, inside test, grips and the points where pipes end.
#include "VdDbChamber.h"
#include "vdntRecordFiling.h"

#include "VdDbNet.h"

#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"

#include <cmath>

VdDbChamber::VdDbChamber(VdDbNet* ownerNet) : VdDbShaft(ownerNet)
{
    m_vecAxis = AcGeVector2d(1.0, 0.0);
    // The inscription starts clear of the wider body (not yet in a net: no write check).
    lengthenInscription(1.0);
}

VdDbChamber::~VdDbChamber() = default;

VdDbVertex::TypeVertex VdDbChamber::typeVertex() const
{
    return kChamber;
}

int VdDbChamber::isKindOf(TypeVertex kind) const
{
    return kind == kChamber || VdDbShaft::isKindOf(kind) != 0 ? 1 : 0;
}

int VdDbChamber::isNeedExtGripPoint() const
{
    return 1;
}

int VdDbChamber::draw2d(AcGiWorldDraw* draw) const
{
    if (isVirtualMode() != 0 || draw == nullptr || ownerNet() == nullptr)
        return 1;
    drawRectangle2d(draw, rectangleCentre(), 0.0, getColorIndex());
    if (ownerNet()->isNumberShaftVisible() != 0)
        drawInscription(draw);
    return 1;
}

int VdDbChamber::draw3d(AcGiWorldDraw* draw) const
{
    if (isVirtualMode() != 0 || draw == nullptr || ownerNet() == nullptr)
        return 1;
    drawBox3d(draw, bodyCentre(false), 0.0, zBottom(), zTop());
    if (ownerNet()->isNumberShaftVisible() != 0)
        drawInscription(draw);
    return 1;
}

int VdDbChamber::isPointInside(const AcGePoint2d& point)
{
    if (isVirtualMode() != 0 || ownerNet() == nullptr)
        return 0;
    const AcGePoint3d centre = rectangleCentre();
    const double a = m_dDrawChamberA / 2.0;
    const double b = m_dDrawChamberB / 2.0;
    // A body of no area holds no point.
    if (a <= vdnt::kTolerance || b <= vdnt::kTolerance)
        return 0;
    AcDbPolyline outline;
    const double corners[4][2] = {{-a, -b}, {-a, b}, {a, b}, {a, -b}};
    for (unsigned int i = 0; i < 4; ++i)
    {
        const AcGePoint3d corner = localPoint(centre, corners[i][0], corners[i][1], 0.0);
        outline.addVertexAt(i, AcGePoint2d(corner.x, corner.y));
    }
    outline.setClosed(true);
    // The segment from the centre to the point stays inside exactly when it crosses no side.
    // The centre itself (no segment to test) is inside.
    const AcGePoint2d c(centre.x, centre.y);
    if (c.distanceTo(point) <= vdnt::kTolerance)
        return 1;
    AcDbLine ray(AcGePoint3d(c.x, c.y, 0.0), AcGePoint3d(point.x, point.y, 0.0));
    AcGePoint3dArray crossings;
    // A failed intersection proves nothing: the point is not taken as inside.
    if (outline.intersectWith(&ray, AcDb::kOnBothOperands, crossings) != Acad::eOk)
        return 0;
    return crossings.isEmpty() ? 1 : 0;
}

AcGePoint3d VdDbChamber::pointConnectSegment(int side)
{
    const VdDbNet* net = ownerNet();
    int i = 0;
    if (net == nullptr || !findIndex(i))
        return coordinate3d();
    AcGePoint3d q0;
    net->getPointAt(i, q0);
    const int last = net->numVerts() - 1;
    if ((i == 0 && side == 0) || (i == last && side != 0))
        return q0;
    const double a = m_dDrawChamberA / 2.0;
    const double b = m_dDrawChamberB / 2.0;
    const AcGePoint3d centre(q0.x, q0.y, 0.0);
    auto turned = [&](double x, double y) { return localPoint(centre, x, y, 0.0); };

    // The pipe from (or to) the chamber, starting at its offset point.
    const double o = offsetSegment(side != 0 ? 1 : 0);
    const double dx = a < o ? m_dDrawChamberA / 3.0 : o;
    const double dy = b < o ? m_dDrawChamberB / 3.0 : o;
    AcDbPolyline path;
    AcGePoint2d neighbour;
    if (side != 0)
    {
        net->getPointAt(i + 1, neighbour);
        path.addVertexAt(0, AcGePoint2d(q0.x + o, q0.y + o), net->bulgeAt(i));
        path.addVertexAt(1, neighbour);
    }
    else
    {
        net->getPointAt(i - 1, neighbour);
        path.addVertexAt(0, neighbour, net->bulgeAt(i - 1));
        path.addVertexAt(1, AcGePoint2d(q0.x + o, q0.y + o));
    }
    // Left, right, top, bottom: the first side crossed gives the end on it.
    const double sides[4][4] = {{-a, -b, -a, b}, {a, -b, a, b}, {-a, b, a, b}, {-a, -b, a, -b}};
    const double ends[4][2] = {{-a, dy}, {a, dy}, {dx, b}, {dx, -b}};
    for (int k = 0; k < 4; ++k)
    {
        AcDbLine edge(turned(sides[k][0], sides[k][1]), turned(sides[k][2], sides[k][3]));
        AcGePoint3dArray crossings;
        if (path.intersectWith(&edge, AcDb::kOnBothOperands, crossings) == Acad::eOk && !crossings.isEmpty())
        {
            const AcGePoint3d end = turned(ends[k][0], ends[k][1]);
            return AcGePoint3d(end.x, end.y, q0.z);
        }
    }
    return q0;
}

int VdDbChamber::getGripPoints(AcGePoint3dArray& points, AcArray<VdOb::GripType>* gripTypes,
                               AcGeVector2dArray* directions, AcDbIntArray* kinds, AcDbIntArray* ids) const
{
    return rectangleGripPoints(0.0, points, gripTypes, directions, kinds, ids);
}

int VdDbChamber::moveGripPoint(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
    if (isVirtualMode() != 0)
        return 1;
    moveRectangleGrip(0.0, indices, offset);
    return 1;
}
