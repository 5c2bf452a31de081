/*
 * Builds a temporary default value just to read its format string, then frees it.
 */
#include "vdgoValueTokens.h"

#include "VdStValue.h"
#include "vdstValueFunctions.h"

#include <memory>

CString vdgoValueToken(VdSt::ValueType type, const wchar_t* name)
{
    const std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name, nullptr));
    return value ? value->formatString() : CString();
}
