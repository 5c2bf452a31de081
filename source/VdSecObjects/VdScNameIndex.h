#pragma once
// The names of one record list, folded to lower case (Latin, Greek and Cyrillic, as names
// compare everywhere in the module), for finding free names quickly (not exported). Names are
// only ever added: the index lives for one search or one read of a list, never across removals
// or renames.
//
// nextName answers as a linear search would: the name itself when it is free (or empty), else
// the name followed by " (n)" for the first n from 1 whose candidate is free, stopping at 999999
// (whose candidate is returned even when taken). Per wanted name it remembers the last n found
// free, so n names wanted alike cost n log n, not n squared.

#include "mfc/CString.h"

#include <map>
#include <set>
#include <string>

class VdScNameIndex
{
public:
    void add(const CString& name);
    // 1 when the non-empty name is listed in any letter case.
    int contains(const CString& name) const;
    CString nextName(const CString& name);

private:
    static std::wstring folded(const CString& name);

    std::set<std::wstring> m_names;
    // Folded wanted name -> the n from which the search for a free candidate starts.
    std::map<std::wstring, int> m_firstFree;
};
