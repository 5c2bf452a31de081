#pragma once
// One surface of a surface target, in the target's priority order: a terrain surface whose
// section the installed surface-section provider computes (from-surface flag non-zero), or the
// name of a cross-section source, whose cross section on the section's sample line is read
// (flag 0).

#include "mfc/CString.h"

struct VdTargetSurface
{
    CString name;
    int fromSurface = 0;

    // The same name (case-sensitive) and the same flag.
    bool operator==(const VdTargetSurface& other) const
    {
        return name == other.name && fromSurface == other.fromSurface;
    }
    bool operator!=(const VdTargetSurface& other) const { return !(*this == other); }
};
