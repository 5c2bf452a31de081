// A gas regulator: an outlined triangle along the line.
#include "VdDbGasRegulator.h"

#include "VdDbNet.h"
#include "vdntGasSymbols.h"

VdDbGasRegulator::VdDbGasRegulator(VdDbNet* ownerNet) : VdDbVertex(ownerNet) {}

VdDbGasRegulator::~VdDbGasRegulator() = default;

VdDbVertex::TypeVertex VdDbGasRegulator::typeVertex() const
{
    return kGasRegulator;
}

int VdDbGasRegulator::isKindOf(TypeVertex kind) const
{
    return kind == kGasRegulator || VdDbVertex::isKindOf(kind) != 0 ? 1 : 0;
}

int VdDbGasRegulator::draw3d(AcGiWorldDraw* draw) const
{
    return draw2d(draw);
}

int VdDbGasRegulator::draw2d(AcGiWorldDraw* draw) const
{
    const VdDbNet* net = ownerNet();
    if (isVirtualMode() != 0 || draw == nullptr || net == nullptr)
        return 1;
    const AcGePoint3d p = coordinate3d();
    const AcGePoint3d at(p.x, p.y, 0.0);
    double d = 0.0;
    net->getDistAtPoint(at, d);
    AcGePoint3d q;
    const VdDbVertex* first = net->vertex(0);
    if (first != nullptr && first->id() == id())
    {
        if (net->getPointAtDist(d + 1.0, q) != Acad::eOk)
            q = at + AcGeVector3d::kXAxis * outputScale();
    }
    else
        q = vdnt::gasPointBefore(*net, at); // within one unit of the start as a transition does
    q.z = 0.0;
    vdnt::drawGasTriangle(draw, *net, at, q, false);
    return 1;
}
