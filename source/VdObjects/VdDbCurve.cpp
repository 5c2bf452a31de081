/*
 * Registers the curve base class and gives derived curves model defaults that report no plain
 * form.
 */
#include "VdDbCurve.h"

#include "rx/AcRxMembers.h"

ACRX_NO_CONS_DEFINE_MEMBERS(VdDbCurve, AcDbCurve)

VdDbCurve::VdDbCurve() = default;

VdDbCurve::~VdDbCurve() = default;

bool VdDbCurve::model2d(AcArray<void*>& /*entities*/) const
{
    return false;
}

bool VdDbCurve::model3d(AcArray<void*>& /*entities*/) const
{
    return false;
}
