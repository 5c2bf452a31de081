#pragma once
// A gas transition (a change of pipe) at a vertex of a gas line: a filled triangle along the
// line, its base one unit of line length before the vertex and its apex beyond it; within one
// unit of the start the base stands on the extension of the first segment.
// It keeps the vertex record only (no version of its own) and carries no inscription (number
// kind -1); it looks the same in plan and in 3-D. Not exported: the module reaches it through
// VdDbNet::createVertex and the vertex's virtual operations.

#include "VdDbVertex.h"

class VdDbGasTransition : public VdDbVertex
{
public:
    explicit VdDbGasTransition(VdDbNet* ownerNet);
    VdDbGasTransition(const VdDbGasTransition& source) = default;
    VdDbGasTransition& operator=(const VdDbGasTransition& source) = default;
    ~VdDbGasTransition() override;

    int draw2d(AcGiWorldDraw* draw) const override;
    // The plan symbol.
    int draw3d(AcGiWorldDraw* draw) const override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex kind) const override;
};
