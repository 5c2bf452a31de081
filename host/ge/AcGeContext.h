#pragma once
// Process-wide settings of the geometry library.

#include "ge/AcGeTol.h"

class AcGeContext
{
public:
    // The tolerance every comparison uses when the caller passes none.
    static AcGeTol gTol;
};
