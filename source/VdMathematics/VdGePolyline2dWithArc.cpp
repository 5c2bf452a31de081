/*
 * Registers the arc kind with VdGePolyline2d as its base for IsKindOf.
 */
#include "VdGePolyline2dWithArc.h"

IMPLEMENT_SERIAL(VdGePolyline2dWithArc, VdGePolyline2d, 1)
