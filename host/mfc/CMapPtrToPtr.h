#pragma once
// CMapPtrToPtr: a map from untyped pointers to untyped pointers (neither owned). Not serialisable:
// Serialize throws CNotSupportedException.

#include "mfc/CMap.h"

class CMapPtrToPtr : public CMap<void*, void*, void*, void*>
{
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    CMapPtrToPtr() = default;
    void Serialize(CArchive& ar) override;
};
