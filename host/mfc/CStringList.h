#pragma once
// CStringList: a list of strings, filed as a count then each string in CArchive's CString form;
// loading appends.

#include "mfc/CList.h"
#include "mfc/CString.h"

class CStringList : public CList<CString, const CString&>
{
    DECLARE_SERIAL(CStringList)
public:
    CStringList() = default;
};
