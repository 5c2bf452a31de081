#pragma once
// Storing parameter values in a map that owns them (the applied subassembly's changed,
// output and grip-point values).

#include "VdRsParamValue.h"

#include "mfc/CString.h"

// Stores the value under the key; a value held there before is deleted unless it is the very
// object being stored.
inline void vdcrStoreValueAt(VdRsParamValueMap& values, const CString& key, VdRsParamValue* value)
{
    VdRsParamValue* held = nullptr;
    if (values.Lookup(key, held) && held != value)
        delete held;
    values.SetAt(key, value);
}

// Stores the value under its own key.
inline void vdcrStoreValue(VdRsParamValueMap& values, VdRsParamValue* value)
{
    vdcrStoreValueAt(values, value->key(), value);
}
