// A gas transition: a filled triangle along the line.
#include "VdDbGasTransition.h"

#include "VdDbNet.h"
#include "vdntGasSymbols.h"

VdDbGasTransition::VdDbGasTransition(VdDbNet* ownerNet) : VdDbVertex(ownerNet) {}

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
    // Within one unit of the start: on the first segment's extension.
    const AcGePoint3d q = vdnt::gasPointBefore(*net, at);
    vdnt::drawGasTriangle(draw, *net, at, q, true);
    return 1;
}
