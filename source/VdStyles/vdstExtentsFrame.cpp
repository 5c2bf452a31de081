/*
 * Outlines extents in plan by sending two-point polylines one by one to the draw context's
 * geometry.
 */
#include "vdstExtentsFrame.h"

#include "db/AcDbExtents.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"

void vdstDrawExtentsFrame(AcGiWorldDraw* context, const AcDbExtents& extents, double gap)
{
    const AcGePoint2d low(extents.minPoint().x - gap, extents.minPoint().y - gap);
    const AcGePoint2d high(extents.maxPoint().x + gap, extents.maxPoint().y + gap);
    // The low corner is repeated at the end so that corners[i + 1] stays inside the array for the
    // fourth side.
    const AcGePoint2d corners[5] = {low, AcGePoint2d(low.x, high.y), high, AcGePoint2d(high.x, low.y), low};
    for (int i = 0; i < 4; ++i)
    {
        const AcGePoint3d points[2] = {AcGePoint3d(corners[i].x, corners[i].y, 0.0),
                                       AcGePoint3d(corners[i + 1].x, corners[i + 1].y, 0.0)};
        context->geometry().polyline(2, points, nullptr, -1);
    }
}
