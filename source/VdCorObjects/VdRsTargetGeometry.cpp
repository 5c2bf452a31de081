// The stations at which a target object's geometry changes, for the corridor's extra design
// sections: alignment element starts, profile PVIs and vertical curves, curve vertices.

#include "VdRsTarget.h"

#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsEntity.h"
#include "VdRsProfilePVI.h"

#include "db/AcDb2dPolyline.h"
#include "db/AcDbCurve.h"
#include "db/AcDbObject.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"

#include <cmath>

namespace
{
// More whole parameters than this on one curve are no vertices of a drawing's line: such a
// curve gives no stations.
constexpr double kMaxParameters = 1e6;

// The plan station of the point on the plan; -1e20 when it does not project.
double stationOn(const VdRsAlignmentPlan& plan, const AcGePoint2d& point)
{
    return plan.stationOffset(point).x;
}

// The stations of the curve's points at every whole parameter from its start to its end
// parameter (both cut to whole numbers); parameters without a point are skipped.
void appendParameterStations(const AcDbCurve* curve, const VdRsAlignmentPlan& plan, AcGeDoubleArray& stations)
{
    double start = 0.0;
    double end = 0.0;
    if (curve->getStartParam(start) != Acad::eOk || curve->getEndParam(end) != Acad::eOk)
        return;
    start = std::trunc(start);
    end = std::trunc(end);
    if (!std::isfinite(start) || !std::isfinite(end) || end - start > kMaxParameters)
        return;
    for (double param = start; param <= end; param += 1.0)
    {
        AcGePoint3d point;
        if (curve->getPointAtParam(param, point) == Acad::eOk)
            stations.append(stationOn(plan, AcGePoint2d(point.x, point.y)));
    }
}
} // namespace

void VdRsTarget::getTargetGeometryPoints(TargetType type, const VdRsAlignmentPlan& plan, const AcDbObjectId& id,
                                         AcGeDoubleArray& stations)
{
    AcDbObjectPointer<AcDbObject> object(id, AcDb::kForRead);
    if (object.openStatus() != Acad::eOk)
        return;
    const AcDbObject* opened = object.object();
    const bool offsetType = type == kTargetOffset || type == kTargetAssemblyOffset;
    const bool elevationType = type == kTargetElevation || type == kTargetAssemblyElevation;
    if (offsetType)
    {
        if (const VdDbAlignment* alignment = VdDbAlignment::cast(opened))
        {
            const VdRsAlignmentPlan& own = alignment->plan();
            for (int i = 0; i < own.count(); ++i)
                stations.append(stationOn(plan, own.at(i)->startPoint(0)));
            stations.append(stationOn(plan, own.endPoint()));
        }
        else if (isElevationCurve(opened) || AcDb2dPolyline::cast(opened) != nullptr ||
                 AcDbPolyline::cast(opened) != nullptr)
            appendParameterStations(AcDbCurve::cast(opened), plan, stations);
    }
    else if (elevationType)
    {
        if (const VdDbProfile* profile = VdDbProfile::cast(opened))
        {
            // Profile stations are taken as they are, not projected.
            for (int i = 0; i < profile->pviCount(); ++i)
            {
                const VdRsProfilePVI* pvi = profile->pviAt(i);
                if (pvi == nullptr)
                    continue;
                if (pvi->curveType() != VdRsProfilePVI::kCurveNone)
                {
                    stations.append(pvi->curveStartStation());
                    stations.append(pvi->curveEndStation());
                }
                else
                    stations.append(pvi->station());
            }
        }
        else if (isElevationCurve(opened))
            appendParameterStations(AcDbCurve::cast(opened), plan, stations);
    }
}
