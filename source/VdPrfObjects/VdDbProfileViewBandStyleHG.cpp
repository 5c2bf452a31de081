#include "VdDbProfileViewBandStyleHG.h"

#include "ge/AcGeVector2d.h"

double vdpfPIDeflectionAngle(const VdRsAlignmentPlan::PIInfo& record)
{
    const AcGeVector2d in = record.point - record.startPoint;
    const AcGeVector2d out = record.endPoint - record.point;
    return in.angleTo(out);
}
