#pragma once
// One topology entry of a computed grade: the grade routine's integer and double for it.
// Copied as raw memory.
#include "VdMathematicsExport.h"

struct VD_MATHEMATICS_API FootprintTopology
{
    int index = 0;
    double value = 0.0;
};
