/*
 * Adds the millimetre caption to the number kind for prompts and takes it off again on reading.
 * The number itself is neither scaled nor converted, and text without a prompt comes straight from
 * VdStValueDouble.
 */
#include "VdStValuePaper.h"

#include "VdStConstants.h"
#include "vdstPromptText.h"

namespace vdStValuePaper
{
constexpr double kUndefinedDouble = -1e20;
} // namespace vdStValuePaper

VdStValuePaper::VdStValuePaper() = default;

VdStValuePaper::VdStValuePaper(const CString& format)
{
    setFormatString(format);
}

VdStValuePaper::VdStValuePaper(const VdStValuePaper& other) = default;
VdStValuePaper& VdStValuePaper::operator=(const VdStValuePaper& other) = default;
VdStValuePaper::~VdStValuePaper() = default;

VdSt::ValueType VdStValuePaper::valueType() const
{
    return VdSt::kValuePaper;
}

VdStValue* VdStValuePaper::clone() const
{
    return new VdStValuePaper(*this);
}

CString VdStValuePaper::valueToPrompt(double value) const
{
    // The undefined value is answered first, so that its "." gets no caption.
    if (value == vdStValuePaper::kUndefinedDouble)
        return g_strNoValue;
    return valueString(value) + g_strDistanceUnits[VdSt::kDistanceMillimeter];
}

int VdStValuePaper::promptToValue(const CString& text, double& value) const
{
    // Matched on the whole text, before the caption is looked for.
    if (text == g_strNoValue)
    {
        value = vdStValuePaper::kUndefinedDouble;
        return 1;
    }
    CString number = text;
    // Works on a copy, since the caller's text is constant. What is left goes to the number kind,
    // whose result is returned as it is, so it also decides on text that is no number.
    vdstRemoveSuffix(number, g_strDistanceUnits[VdSt::kDistanceMillimeter]);
    return VdStValueDouble::promptToValue(number, value);
}

const VdStValuePaper* VdStValue::asPaper() const
{
    return valueType() == VdSt::kValuePaper ? static_cast<const VdStValuePaper*>(this) : nullptr;
}

VdStValuePaper* VdStValue::asPaper()
{
    return valueType() == VdSt::kValuePaper ? static_cast<VdStValuePaper*>(this) : nullptr;
}
