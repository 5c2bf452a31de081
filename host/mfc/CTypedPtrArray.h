#pragma once
// CTypedPtrArray: a type-safe face on an array of pointers (CObArray or CPtrArray) whose
// elements are all TYPE, a pointer type. It stores and files exactly as its base; it only
// converts on the way in and out (a static_cast, so a class whose CObject part is not at its
// start still gets its own address back). Where the Windows original hands out a TYPE& the
// result here is a reference to the slot that reads and takes TYPE (vdhost::TypedPtrRef).

#include "mfc/AfxColl.h"

template <class BASE_CLASS, class TYPE> class CTypedPtrArray : public BASE_CLASS
{
public:
    using Ref = vdhost::TypedPtrRef<TYPE, typename BASE_CLASS::BASE_TYPE>;

    TYPE GetAt(INT_PTR index) const { return static_cast<TYPE>(BASE_CLASS::GetAt(index)); }
    Ref ElementAt(INT_PTR index) { return Ref(BASE_CLASS::ElementAt(index)); }
    void SetAt(INT_PTR index, TYPE element) { BASE_CLASS::SetAt(index, element); }
    TYPE operator[](INT_PTR index) const { return GetAt(index); }
    Ref operator[](INT_PTR index) { return ElementAt(index); }

    void SetAtGrow(INT_PTR index, TYPE element) { BASE_CLASS::SetAtGrow(index, element); }
    INT_PTR Add(TYPE element) { return BASE_CLASS::Add(element); }
    INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
    void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
    void InsertAt(INT_PTR index, TYPE element, INT_PTR count = 1)
    {
        BASE_CLASS::InsertAt(index, element, count);
    }
    void InsertAt(INT_PTR startIndex, CTypedPtrArray* newArray)
    {
        BASE_CLASS::InsertAt(startIndex, newArray);
    }
};
