/*
 * Holds the gap type in a file-local int that changes only through the checked setter.
 */
#include "db/DbOffsetGapType.h"

namespace
{
int g_offsetGapType = 0;
} // namespace

int vdhost::offsetGapType()
{
    return g_offsetGapType;
}

bool vdhost::setOffsetGapType(int gapType)
{
    if (gapType != 0 && gapType != 1)
        return false;
    g_offsetGapType = gapType;
    return true;
}
