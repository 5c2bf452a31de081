#pragma once
// CTypedPtrList: a type-safe face on a list of pointers (CObList or CPtrList) whose elements
// are all TYPE, a pointer type. It stores and files exactly as its base and converts on the
// way in and out (static_cast). Where the Windows original hands out a TYPE& the result here
// is a reference to the slot that reads and takes TYPE (vdhost::TypedPtrRef).

#include "mfc/AfxColl.h"

template <class BASE_CLASS, class TYPE> class CTypedPtrList : public BASE_CLASS
{
public:
    using Ref = vdhost::TypedPtrRef<TYPE, typename BASE_CLASS::BASE_TYPE>;

    Ref GetHead() { return Ref(BASE_CLASS::GetHead()); }
    TYPE GetHead() const { return static_cast<TYPE>(BASE_CLASS::GetHead()); }
    Ref GetTail() { return Ref(BASE_CLASS::GetTail()); }
    TYPE GetTail() const { return static_cast<TYPE>(BASE_CLASS::GetTail()); }
    TYPE RemoveHead() { return static_cast<TYPE>(BASE_CLASS::RemoveHead()); }
    TYPE RemoveTail() { return static_cast<TYPE>(BASE_CLASS::RemoveTail()); }

    POSITION AddHead(TYPE element) { return BASE_CLASS::AddHead(element); }
    POSITION AddTail(TYPE element) { return BASE_CLASS::AddTail(element); }
    void AddHead(CTypedPtrList* newList) { BASE_CLASS::AddHead(newList); }
    void AddTail(CTypedPtrList* newList) { BASE_CLASS::AddTail(newList); }

    Ref GetNext(POSITION& position) { return Ref(BASE_CLASS::GetNext(position)); }
    TYPE GetNext(POSITION& position) const { return static_cast<TYPE>(BASE_CLASS::GetNext(position)); }
    Ref GetPrev(POSITION& position) { return Ref(BASE_CLASS::GetPrev(position)); }
    TYPE GetPrev(POSITION& position) const { return static_cast<TYPE>(BASE_CLASS::GetPrev(position)); }

    Ref GetAt(POSITION position) { return Ref(BASE_CLASS::GetAt(position)); }
    TYPE GetAt(POSITION position) const { return static_cast<TYPE>(BASE_CLASS::GetAt(position)); }
    void SetAt(POSITION position, TYPE element) { BASE_CLASS::SetAt(position, element); }
    POSITION InsertBefore(POSITION position, TYPE element)
    {
        return BASE_CLASS::InsertBefore(position, element);
    }
    POSITION InsertAfter(POSITION position, TYPE element)
    {
        return BASE_CLASS::InsertAfter(position, element);
    }
};
