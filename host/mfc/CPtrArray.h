#pragma once
// CPtrArray: an array of untyped pointers (not owned). Not serialisable: Serialize throws
// CNotSupportedException.

#include "mfc/CArray.h"

class CPtrArray : public CArray<void*, void*>
{
    DECLARE_DYNAMIC(CPtrArray)
public:
    CPtrArray() = default;
    void Serialize(CArchive& ar) override;
};
