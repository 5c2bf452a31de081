/*
 * Do-nothing defaults, so an implementation need override only what it supplies.
 */
#include "VdMtGrade.h"

VdMtGrade::~VdMtGrade() = default;

int VdMtGrade::getSurfaceByName(const CString& /*name*/, VdGeSurface& /*surface*/)
{
    return 0;
}

int VdMtGrade::calculate()
{
    return 0;
}
