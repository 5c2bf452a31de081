#pragma once
// The horizontal-geometry band style's module function: the deflection angle at a point of
// intersection (PI) of a plan, which the band's labels and the module's alignment services show.

#include "VdPrfObjectsExport.h"

#include "VdRsAlignmentPlan.h"

// The angle from the direction start point -> PI point to the direction PI point -> end point
// of the record (AcGeVector2d::angleTo: 0 to pi); 0 when the two directions agree.
extern "C" VD_PRFOBJECTS_API double vdpfPIDeflectionAngle(const VdRsAlignmentPlan::PIInfo& record);
