#pragma once
// A frame drawn around extents, as the view styles frame their titles.

#include "VdStylesExport.h"

class AcDbExtents;
class AcGiWorldDraw;

// Draws the rectangle of the extents' X and Y grown by the gap on every side, at elevation 0,
// as four separate lines in the order left, top, right, bottom, with the current traits.
VD_STYLES_API void vdstDrawExtentsFrame(AcGiWorldDraw* context, const AcDbExtents& extents, double gap);
