/*
 * Draws flat segments and, in the recorded form, ties each one to a selection marker.
 */
#include "vdgoSegments.h"

#include "ge/AcGePoint3d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

void vdgoDrawSegment(AcGiWorldDraw* draw, const AcGePoint2d& start, const AcGePoint2d& end)
{
    const AcGePoint3d points[2] = {AcGePoint3d(start.x, start.y, 0.0), AcGePoint3d(end.x, end.y, 0.0)};
    draw->geometry().polyline(2, points, nullptr, -1);
}

void vdgoDrawRecordedSegment(AcGiWorldDraw* draw, const AcGePoint2d& start, const AcGePoint2d& end, int& marker,
                             AcGePoint2dArray& starts, AcGePoint2dArray& ends)
{
    // Traits apply to what is drawn after them, so the marker goes first; starting at 1 with empty
    // lists, marker 1 belongs to index 0.
    draw->subEntityTraits().setSelectionMarker(marker++);
    starts.append(start);
    ends.append(end);
    vdgoDrawSegment(draw, start, end);
}
