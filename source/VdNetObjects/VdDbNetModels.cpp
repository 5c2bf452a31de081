// The utility line as plain entities: the plan polyline (model2d) and straight 3-D polylines
// through the pipe's bottom elevations (model3d), a new one after every drop at a vertex.

#include "VdDbNet.h"

#include "VdDbSegmentInfo.h"

#include "db/AcDb3dPolyline.h"
#include "db/AcDbPolyline.h"

#include "ge/AcGeArrays.h"

#include <cmath>

bool VdDbNet::model2d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    entities.append(m_polyline.clone());
    return true;
}

bool VdDbNet::model3d(AcArray<void*>& entities) const
{
    assertReadEnabled();
    AcGePoint3dArray points;
    const auto flush = [&]()
    {
        entities.append(new AcDb3dPolyline(AcDb::k3dSimplePoly, points, Adesk::kFalse));
        points.setLogicalLength(0);
    };
    const int count = numVerts();
    for (int i = 0; i + 1 < count; ++i)
    {
        const VdDbSegmentInfo* segment = segmentInfo(i);
        if (segment == nullptr)
            continue;
        AcGePoint2d start;
        AcGePoint2d end;
        getPointAt(i, start);
        getPointAt(i + 1, end);
        if (points.length() == 0)
            points.append(AcGePoint3d(start.x, start.y, segment->zInStartOfSegment()));
        points.append(AcGePoint3d(end.x, end.y, segment->zInEndOfSegment()));
        const VdDbSegmentInfo* following = segmentInfo(i + 1);
        if (following != nullptr &&
            std::abs(following->zInStartOfSegment() - segment->zInEndOfSegment()) > 1e-10)
            flush();
    }
    flush();
    return true;
}
