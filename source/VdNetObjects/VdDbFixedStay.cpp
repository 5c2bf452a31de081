// A fixed stay (a fixed support of the pipe): its kind and number kind; the symbol is the stay's.
#include "VdDbFixedStay.h"

VdDbFixedStay::VdDbFixedStay(VdDbNet* ownerNet) : VdDbStayVertex(ownerNet) {}

VdDbFixedStay::~VdDbFixedStay() = default;

VdDbVertex::TypeVertex VdDbFixedStay::typeVertex() const
{
    return kFixedStay;
}

int VdDbFixedStay::isKindOf(TypeVertex kind) const
{
    return kind == kFixedStay || VdDbStayVertex::isKindOf(kind) != 0 ? 1 : 0;
}

VdDbVertex::TypeVertexNumber VdDbFixedStay::typeVertexNumber() const
{
    return kNumberFixedStay;
}
