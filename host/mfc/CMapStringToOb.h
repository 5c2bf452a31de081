#pragma once
// CMapStringToOb: a map from strings (case-sensitive) to CObject pointers (not owned). Filed as a count
// then each key as a CString and its value as an object record, in insertion order.

#include "mfc/CMap.h"
#include "mfc/CString.h"

class CMapStringToOb : public CMap<CString, LPCTSTR, CObject*, CObject*>
{
    DECLARE_SERIAL(CMapStringToOb)
public:
    CMapStringToOb() = default;
    void Serialize(CArchive& ar) override;
};
