// A gas transition: a filled triangle along the line.
#include "VdDbGasTransition.h"

#include "VdDbNet.h"
#include "vdntGasSymbols.h"

VdDbGasTransition::VdDbGasTransition(VdDbNet* ownerNet) : VdDbVertex(ownerNet)
{
}

VdDbGasTransition::~VdDbGasTransition() = default;

VdDbVertex::TypeVertex VdDbGasTransition::typeVertex() const
{
    return kGasTransition;
}

int VdDbGasTransition::isKindOf(TypeVertex kind) const
{
    return kind == kGasTransition || VdDbVertex::isKindOf(kind) != 0 ? 1 : 0;
}

int VdDbGasTransition::draw3d(AcGiWorldDraw* draw) const
{
    return draw2d(draw);
}

int VdDbGasTransition::draw2d(AcGiWorldDraw* draw) const
{
    const VdDbNet* net = ownerNet();
    if (isVirtualMode() != 0 || draw == nullptr || net == nullptr)
        return 1;
    const AcGePoint3d p = coordinate3d();
    const AcGePoint3d at(p.x, p.y, 0.0);
    double d = 0.0;
    net->getDistAtPoint(at, d);
    AcGePoint3d q;
    if (net->getPointAtDist(d - 1.0, q) != Acad::eOk)
    {
        // Before the start: on the first segment's extension (along -X on a line of one vertex).
        AcGePoint2d start;
        net->getPointAt(0, start);
        AcGeVector2d u = -AcGeVector2d::kXAxis;
        if (net->numVerts() > 1)
        {
            AcGePoint2d second;
            net->getPointAt(1, second);
            u = start - second;
        }
        if (u.length() > 0.0)
            u.normalize();
        u *= outputScale();
        q = AcGePoint3d(start.x + u.x, start.y + u.y, 0.0);
    }
    q.z = 0.0;
    vdnt::drawGasTriangle(draw, *net, at, q, true);
    return 1;
}
