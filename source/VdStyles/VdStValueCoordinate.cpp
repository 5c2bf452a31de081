/*
 * Gives a distance the coordinate value type and a clone of that same type, and leaves units,
 * texts and parsing to the inherited distance code.
 */
#include "VdStValueCoordinate.h"

VdStValueCoordinate::VdStValueCoordinate() = default;

VdStValueCoordinate::VdStValueCoordinate(const CString& format)
{
    setFormatString(format);
}

VdStValueCoordinate::VdStValueCoordinate(const VdStValueCoordinate& other) = default;
VdStValueCoordinate& VdStValueCoordinate::operator=(const VdStValueCoordinate& other) = default;
VdStValueCoordinate::~VdStValueCoordinate() = default;

VdSt::ValueType VdStValueCoordinate::valueType() const
{
    return VdSt::kValueCoordinate;
}

VdStValue* VdStValueCoordinate::clone() const
{
    return new VdStValueCoordinate(*this);
}

const VdStValueCoordinate* VdStValue::asCoordinate() const
{
    // The type test is what makes the downcast valid; a plain distance answers null here, although
    // asDistance accepts a coordinate.
    return valueType() == VdSt::kValueCoordinate ? static_cast<const VdStValueCoordinate*>(this) : nullptr;
}

VdStValueCoordinate* VdStValue::asCoordinate()
{
    return valueType() == VdSt::kValueCoordinate ? static_cast<VdStValueCoordinate*>(this) : nullptr;
}
