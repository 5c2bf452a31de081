#pragma once
// CMapWordToPtr: a map from 16-bit keys to untyped pointers (not owned). Not serialisable: Serialize
// throws CNotSupportedException.

#include "mfc/CMap.h"

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*>
{
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    CMapWordToPtr() = default;
    void Serialize(CArchive& ar) override;
};
