/*
 * Saves the caller's equal-point tolerance before overwriting it, and restores it even when an
 * exception unwinds.
 */
#include "VdStToleranceScope.h"

#include "ge/AcGeContext.h"

VdStToleranceScope::VdStToleranceScope() : m_callerEqualPoint(AcGeContext::gTol.equalPoint())
{
    AcGeContext::gTol.setEqualPoint(kEqualPoint);
}

VdStToleranceScope::~VdStToleranceScope()
{
    AcGeContext::gTol.setEqualPoint(m_callerEqualPoint);
}
