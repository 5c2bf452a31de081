#pragma once
// One gap that a junction cuts into a straight piece of a 3-D street's offset line (see
// VdJunctionCut): where the gap begins and ends, with their elevations.

#include "ge/AcGePoint3d.h"

struct VdJunctionCut3d
{
    AcGePoint3d firstPoint;
    AcGePoint3d secondPoint;
    int hasFirst = 0;
    int hasSecond = 0;
};
