#include "VdBsObArray.h"

#include <unordered_set>

IMPLEMENT_SERIAL(VdBsObArray, CObArray, 1)

VdBsObArray::~VdBsObArray()
{
    RemoveAll();
}

void VdBsObArray::RemoveAll()
{
    // An archive may name one object twice (a back reference), even this array itself: each
    // other object is deleted once.
    std::unordered_set<CObject*> deleted{this};
    for (INT_PTR i = 0; i < GetSize(); ++i)
    {
        if (deleted.insert(GetAt(i)).second)
            delete GetAt(i);
    }
    CObArray::RemoveAll();
}

void VdBsObArray::Serialize(CArchive& ar)
{
    if (ar.IsLoading())
        RemoveAll();
    CObArray::Serialize(ar);
}
