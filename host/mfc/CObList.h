#pragma once
// CObList: a list of CObject pointers (not owned: removing or destroying the list deletes no
// object). Filed as a count then each element as an object record, byte-compatible with the
// Windows original; loading appends.

#include "mfc/CList.h"

class CObList : public CList<CObject*, CObject*>
{
    DECLARE_SERIAL(CObList)
public:
    CObList() = default;
    void Serialize(CArchive& ar) override;
};
