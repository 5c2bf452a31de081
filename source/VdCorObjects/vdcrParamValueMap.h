#pragma once
// Storing parameter values in a map that owns them (the applied subassembly's changed,
// output and grip-point values), and handing entries from one map to another.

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

// Every entry (key and value pointer) of `from` into `to`, replacing the entry of the same key;
// who owns the values does not change.
inline void vdcrCopyEntries(VdRsParamValueMap& to, const VdRsParamValueMap& from)
{
    POSITION position = from.GetStartPosition();
    while (position != nullptr)
    {
        CString key;
        VdRsParamValue* value = nullptr;
        from.GetNextAssoc(position, key, value);
        to.SetAt(key, value);
    }
}
