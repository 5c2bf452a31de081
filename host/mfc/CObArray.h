#pragma once
// CObArray: an array of CObject pointers (not owned: removing or destroying the array deletes no
// object). Filed as a count then each element as an object record (class record or reference,
// then the object's own Serialize), byte-compatible with the Windows original.

#include "mfc/CArray.h"

class CObArray : public CArray<CObject*, CObject*>
{
    DECLARE_SERIAL(CObArray)
public:
    CObArray() = default;
    void Serialize(CArchive& ar) override;
};
