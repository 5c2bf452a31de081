#pragma once
// CMapStringToString: a map from strings to strings; keys are case-sensitive. Filed as a count then each
// key and value as CArchive's CString form, in insertion order.

#include "mfc/CMap.h"
#include "mfc/CString.h"

class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR>
{
    DECLARE_SERIAL(CMapStringToString)
public:
    CMapStringToString() = default;
};
