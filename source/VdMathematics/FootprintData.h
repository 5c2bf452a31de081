#pragma once
// One entry of a grade footprint: six values and a flag, handed to the grade routines of the
// numeric library unchanged (the routines give them their meaning). Copied element by element.
#include "VdMathematicsExport.h"

struct VD_MATHEMATICS_API FootprintData
{
    double values[6] = {0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
    char flag = 0;
};
