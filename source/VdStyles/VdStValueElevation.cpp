/*
 * Reuses the distance kind under a separate value type: only the type tag and the copy differ, and
 * the asElevation casts of the base class test that tag before they cast.
 */
#include "VdStValueElevation.h"

VdStValueElevation::VdStValueElevation() = default;

VdStValueElevation::VdStValueElevation(const CString& format)
{
    setFormatString(format);
}

VdStValueElevation::VdStValueElevation(const VdStValueElevation& other) = default;
VdStValueElevation& VdStValueElevation::operator=(const VdStValueElevation& other) = default;
VdStValueElevation::~VdStValueElevation() = default;

VdSt::ValueType VdStValueElevation::valueType() const
{
    return VdSt::kValueElevation;
}

// Copies through the derived type, so the copy keeps the elevation tag; the caller owns it.
VdStValue* VdStValueElevation::clone() const
{
    return new VdStValueElevation(*this);
}

const VdStValueElevation* VdStValue::asElevation() const
{
    return valueType() == VdSt::kValueElevation ? static_cast<const VdStValueElevation*>(this) : nullptr;
}

VdStValueElevation* VdStValue::asElevation()
{
    return valueType() == VdSt::kValueElevation ? static_cast<VdStValueElevation*>(this) : nullptr;
}
