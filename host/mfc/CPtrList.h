#pragma once
// CPtrList: a list of untyped pointers (not owned). Not serialisable: Serialize throws
// CNotSupportedException.

#include "mfc/CList.h"

class CPtrList : public CList<void*, void*>
{
    DECLARE_DYNAMIC(CPtrList)
public:
    CPtrList() = default;
    void Serialize(CArchive& ar) override;
};
