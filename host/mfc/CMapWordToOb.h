#pragma once
// CMapWordToOb: a map from 16-bit keys to CObject pointers (not owned). Filed as a count then each
// key as a WORD and its value as an object record, in insertion order.

#include "mfc/CMap.h"

class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*>
{
    DECLARE_SERIAL(CMapWordToOb)
public:
    CMapWordToOb() = default;
    void Serialize(CArchive& ar) override;
};
