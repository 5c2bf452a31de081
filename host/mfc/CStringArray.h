#pragma once
// CStringArray: an array of strings, filed as a count then each string in CArchive's CString form.

#include "mfc/CArray.h"
#include "mfc/CString.h"

class CStringArray : public CArray<CString, const CString&>
{
    DECLARE_SERIAL(CStringArray)
public:
    CStringArray() = default;
};
