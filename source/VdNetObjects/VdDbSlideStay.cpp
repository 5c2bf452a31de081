// A sliding stay (a support along which the pipe slides): its kind and number kind; the symbol is the stay's.
#include "VdDbSlideStay.h"

VdDbSlideStay::VdDbSlideStay(VdDbNet* ownerNet) : VdDbStayVertex(ownerNet) {}

VdDbSlideStay::~VdDbSlideStay() = default;

VdDbVertex::TypeVertex VdDbSlideStay::typeVertex() const
{
    return kSlideStay;
}

int VdDbSlideStay::isKindOf(TypeVertex kind) const
{
    return kind == kSlideStay || VdDbStayVertex::isKindOf(kind) != 0 ? 1 : 0;
}

VdDbVertex::TypeVertexNumber VdDbSlideStay::typeVertexNumber() const
{
    return kNumberSlideStay;
}
