// Moving, rotating, scaling and mirroring an alignment: its PI records are transformed and the
// plan rebuilt from them, so the radii and spiral lengths the designer chose survive a scaling.
// The station alignment's plan copy, the PI coordinates of the descriptions and the labels are
// left as they are.

#include "VdDbAlignment.h"

#include "VdSt.h"

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"

#include <cmath>

namespace vdDbAlignmentTransform
{
// The point taken at z = 0, transformed, and its x and y kept. An unknown point of a record
// (-1e20, -1e20) stays unknown.
AcGePoint2d transformFlat(const AcGePoint2d& point, const AcGeMatrix3d& xform)
{
    if (std::fabs(point.x) >= 1e19 || std::fabs(point.y) >= 1e19)
        return point;
    AcGePoint3d moved(point.x, point.y, 0.0);
    moved.transformBy(xform);
    return AcGePoint2d(moved.x, moved.y);
}
} // namespace vdDbAlignmentTransform

Acad::ErrorStatus VdDbAlignment::subTransformBy(const AcGeMatrix3d& xform)
{
    using namespace vdDbAlignmentTransform;
    assertWriteEnabled();
    if (m_bIsCompound != 0 || сontainSpiralOffset())
        return Acad::eNotImplementedYet;
    AcArray<VdRsAlignmentPlan::PIInfo> records;
    if (!m_plan.getTangentIntersectionPoints(records, 0, 1, 1))
        return Acad::eNotImplementedYet;
    for (int i = 0; i < records.length(); ++i)
    {
        VdRsAlignmentPlan::PIInfo& record = records[i];
        // A group that is not a simple curve could not be rebuilt the same.
        if (record.type == VdSt::kPIGroup)
            return Acad::eNotImplementedYet;
        record.point = transformFlat(record.point, xform);
        record.startPoint = transformFlat(record.startPoint, xform);
        record.endPoint = transformFlat(record.endPoint, xform);
    }
    return calculatePlan(records) != 0 ? Acad::eOk : Acad::eNotImplementedYet;
}
