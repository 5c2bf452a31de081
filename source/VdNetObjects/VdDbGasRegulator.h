#pragma once
// A gas regulator at a vertex of a gas line: an outlined triangle along the line, its base one
// unit of line length before the vertex and its apex beyond it (at the first vertex the base
// stands one unit after the vertex and the apex points back towards the start). Within one
// unit of the start the base stands on the extension of the first segment, as a transition's.
// It keeps the vertex record only (no version of its own) and carries no inscription (number
// kind -1); it looks the same in plan and in 3-D. Not exported: the module reaches it through
// VdDbNet::createVertex and the vertex's virtual operations.

#include "VdDbVertex.h"

class VdDbGasRegulator : public VdDbVertex
{
public:
    explicit VdDbGasRegulator(VdDbNet* ownerNet);
    VdDbGasRegulator(const VdDbGasRegulator& source) = default;
    VdDbGasRegulator& operator=(const VdDbGasRegulator& source) = default;
    ~VdDbGasRegulator() override;

    int draw2d(AcGiWorldDraw* draw) const override;
    // The plan symbol.
    int draw3d(AcGiWorldDraw* draw) const override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex kind) const override;
};
