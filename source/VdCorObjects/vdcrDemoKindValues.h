#pragma once
// What the demo's subassembly kinds share: declaring and reading their input values, the side
// they lie on, the superelevation value the engine hands them in place of their own, and code
// lists. Sides: the boolean input "side", 1 right of the direction of travel (offsets grow),
// 0 left. Grades rise going away from the road's axis (a normal crown falls: negative).

#include "VdCrCalculatedState.h"
#include "VdCrParam.h"
#include "VdRsParamValue.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"

#include <initializer_list>

namespace vdcrDemoKindValues
{
// A value the engine did not give.
constexpr double kNotGiven = 1e20;

inline VdCrParam doubleParam(const wchar_t* key, const wchar_t* name, double value)
{
    VdCrParam param(VdCr::kParamDouble);
    param.setKey(key);
    param.setName(name);
    param.setValueDouble(value);
    return param;
}

inline VdCrParam sideParam(int right)
{
    VdCrParam param(VdCr::kParamBoolean);
    param.setKey(L"side");
    param.setName(L"Справа");
    param.setValueBoolean(right);
    return param;
}

// The instance's value of the key, else the fallback.
inline double inputDouble(VdCrCalculatedState& state, const wchar_t* key, double fallback)
{
    VdRsParamValue* value = nullptr;
    return state.inputParameters().Lookup(key, value) && value != nullptr ? value->valueDouble() : fallback;
}

// +1 on the right, -1 on the left.
inline double sideSign(VdCrCalculatedState& state, int fallbackRight)
{
    VdRsParamValue* value = nullptr;
    const int right = state.inputParameters().Lookup(L"side", value) && value != nullptr ? value->valueBoolean()
                                                                                          : fallbackRight;
    return right == 1 ? 1.0 : -1.0;
}

// The engine's value when it gave one, else the kind's own.
inline double given(double engine, double own)
{
    return engine == kNotGiven ? own : engine;
}

inline AcArray<CString> codes(std::initializer_list<const wchar_t*> names)
{
    AcArray<CString> list;
    for (const wchar_t* name : names)
        list.append(name);
    return list;
}
} // namespace vdcrDemoKindValues
