#pragma once
// Plain segments of the geology module's view graphics (not exported): a two-point polyline at
// Z = 0, and the same recorded for the view's selection markers, where the segment drawn with
// marker m has its end points at index m - 1 of the view's two segment lists.

#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"

class AcGiWorldDraw;

// The segment as a polyline primitive at Z = 0 under the traits as they stand.
void vdgoDrawSegment(AcGiWorldDraw* draw, const AcGePoint2d& start, const AcGePoint2d& end);
// The segment under selection marker `marker` (then increased by 1), its start appended to
// `starts` and its end to `ends`.
void vdgoDrawRecordedSegment(AcGiWorldDraw* draw, const AcGePoint2d& start, const AcGePoint2d& end, int& marker,
                             AcGePoint2dArray& starts, AcGePoint2dArray& ends);
