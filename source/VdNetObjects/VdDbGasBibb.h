#pragma once
// A gas bibb (a valve) at a vertex of a gas line: a bar across the line, three units of the
// line's direction (times the output scale) long.
// It keeps the vertex record only (no version of its own) and carries no inscription (number
// kind -1); it looks the same in plan and in 3-D. Not exported: the module reaches it through
// VdDbNet::createVertex and the vertex's virtual operations.

#include "VdDbVertex.h"

class VdDbGasBibb : public VdDbVertex
{
public:
    explicit VdDbGasBibb(VdDbNet* ownerNet);
    VdDbGasBibb(const VdDbGasBibb& source) = default;
    VdDbGasBibb& operator=(const VdDbGasBibb& source) = default;
    ~VdDbGasBibb() override;

    int draw2d(AcGiWorldDraw* draw) const override;
    // The plan symbol.
    int draw3d(AcGiWorldDraw* draw) const override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex kind) const override;
};
