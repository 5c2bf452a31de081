#pragma once
// Helpers of the section engine's tests: values set on a subassembly entity as the user sets
// them, and a point of a section's result.

#include "VdDbSubassembly.h"
#include "VdRsAppliedAssembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorPoint.h"
#include "VdRsParamValue.h"

#include "db/AcDbObjectId.h"
#include "ge/AcGePoint2d.h"
#include "mfc/CString.h"

namespace sectionEngineTestSupport
{
// A changed value of the key on the entity; `fill` gives it its value.
template <class Fill> void setValue(VdDbSubassembly& subassembly, const wchar_t* key, Fill fill)
{
    VdRsParamValue value;
    value.setKey(key);
    fill(value);
    subassembly.setInputParamValue(value);
}

inline void setDouble(VdDbSubassembly& subassembly, const wchar_t* key, double number)
{
    setValue(subassembly, key, [number](VdRsParamValue& value) { value.setValueDouble(number); });
}

inline void setBoolean(VdDbSubassembly& subassembly, const wchar_t* key, int flag)
{
    setValue(subassembly, key, [flag](VdRsParamValue& value) { value.setValueBoolean(flag); });
}

inline void setString(VdDbSubassembly& subassembly, const wchar_t* key, const CString& text)
{
    setValue(subassembly, key, [&text](VdRsParamValue& value) { value.setValueString(text); });
}

// The point of the number in the section's result for the subassembly; (1e20, 1e20) when the
// section holds no result for it or the result no such point.
inline AcGePoint2d pointOf(const VdRsAppliedAssembly& section, const AcDbObjectId& id, int number)
{
    const VdRsAppliedSubassembly* held = section.appliedSubassembly(id);
    const VdRsCorridorPoint* point = held != nullptr ? held->pointByNumber(number) : nullptr;
    return point != nullptr ? point->asPoint2d() : AcGePoint2d(1e20, 1e20);
}
} // namespace sectionEngineTestSupport
