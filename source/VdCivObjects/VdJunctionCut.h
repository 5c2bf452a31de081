#pragma once
// One gap that a junction cuts into a straight piece of a plan street's offset line: where the
// gap begins and ends seen from the piece's start. A missing first point means the piece starts
// inside the gap, a missing second point that it ends inside it. Made on the heap by the
// junction drawing and deleted by the routine that consumes it.

#include "ge/AcGePoint2d.h"

struct VdJunctionCut
{
    AcGePoint2d firstPoint;
    AcGePoint2d secondPoint;
    int hasFirst = 0;
    int hasSecond = 0;
};
