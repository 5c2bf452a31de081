#pragma once
// CTypedPtrMap: a type-safe face on a map with pointer values (CMapStringToOb, CMapWordToOb,
// CMapStringToPtr, CMapWordToPtr, CMapPtrToPtr) whose keys are KEY and values VALUE, a
// pointer type. It stores and files exactly as its base and converts on the way in and out
// (static_cast). operator[] hands out a reference to the value's slot that reads and takes
// VALUE (vdhost::TypedPtrRef) where the Windows original hands out a VALUE&.

#include "mfc/AfxColl.h"

template <class BASE_CLASS, class KEY, class VALUE> class CTypedPtrMap : public BASE_CLASS
{
    using BaseKey = typename BASE_CLASS::BASE_KEY;
    using ArgKey = typename BASE_CLASS::BASE_ARG_KEY;
    using BaseValue = typename BASE_CLASS::BASE_VALUE;

public:
    using Ref = vdhost::TypedPtrRef<VALUE, BaseValue>;

    // FALSE (and `value` untouched) when the key is absent.
    BOOL Lookup(ArgKey key, VALUE& value) const
    {
        BaseValue found{};
        if (!BASE_CLASS::Lookup(key, found))
        {
            return FALSE;
        }
        value = static_cast<VALUE>(found);
        return TRUE;
    }
    Ref operator[](ArgKey key) { return Ref(BASE_CLASS::operator[](key)); }
    void SetAt(KEY key, VALUE value) { BASE_CLASS::SetAt(key, value); }
    BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
    void GetNextAssoc(POSITION& nextPosition, KEY& key, VALUE& value) const
    {
        BaseKey baseKey{};
        BaseValue baseValue{};
        BASE_CLASS::GetNextAssoc(nextPosition, baseKey, baseValue);
        key = static_cast<KEY>(baseKey);
        value = static_cast<VALUE>(baseValue);
    }
};
