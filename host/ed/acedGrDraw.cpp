/*
 * Appends each drawn line to one process-wide list, and lets other code read or empty that list.
 */
#include "ed/acedGrDraw.h"

namespace
{
std::vector<vdhost::EdTemporaryVector>& temporaryVectorList()
{
    static std::vector<vdhost::EdTemporaryVector> vectors;
    return vectors;
}
} // namespace

int acedGrDraw(const ads_point from, const ads_point to, int color, int hl)
{
    if (from == nullptr || to == nullptr)
        return RTERROR;
    vdhost::EdTemporaryVector vector;
    vector.from = AcGePoint3d(from[0], from[1], from[2]);
    vector.to = AcGePoint3d(to[0], to[1], to[2]);
    vector.color = color;
    vector.highlight = hl;
    temporaryVectorList().push_back(vector);
    return RTNORM;
}

namespace vdhost
{
// This is the live list and not a copy: a later acedGrDraw may move its elements, and clearing
// empties what the caller sees.
const std::vector<EdTemporaryVector>& temporaryVectors()
{
    return temporaryVectorList();
}

void clearTemporaryVectors()
{
    temporaryVectorList().clear();
}
} // namespace vdhost
