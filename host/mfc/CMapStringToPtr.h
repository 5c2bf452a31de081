#pragma once
// CMapStringToPtr: a map from strings (case-sensitive) to untyped pointers (not owned). Not
// serialisable: Serialize throws CNotSupportedException.

#include "mfc/CMap.h"
#include "mfc/CString.h"

class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*>
{
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    CMapStringToPtr() = default;
    void Serialize(CArchive& ar) override;
};
