/*
 * Finds the bounding box of the recorded primitives in a single pass over their points.
 */
#include "gi/GiDisplayList.h"

#include <algorithm>
#include <cmath>

bool vdhost::GiDisplayList::extents(AcGePoint3d& minPoint, AcGePoint3d& maxPoint) const
{
    bool any = false;
    for (const GiPrimitive& primitive : m_primitives)
    {
        for (const AcGePoint3d& point : primitive.points)
        {
            if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
                continue;
            // The first finite point sets both corners, so whatever the caller passed in never
            // widens the box; with no such point both arguments stay untouched.
            if (!any)
            {
                minPoint = maxPoint = point;
                any = true;
                continue;
            }
            minPoint.x = std::min(minPoint.x, point.x);
            minPoint.y = std::min(minPoint.y, point.y);
            minPoint.z = std::min(minPoint.z, point.z);
            maxPoint.x = std::max(maxPoint.x, point.x);
            maxPoint.y = std::max(maxPoint.y, point.y);
            maxPoint.z = std::max(maxPoint.z, point.z);
        }
    }
    return any;
}
