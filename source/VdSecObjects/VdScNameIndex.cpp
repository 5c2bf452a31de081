/*
 * Keeps folded names in a set and derives numbered variants of taken ones. nextName does not add
 * its answer, so a caller must add it before asking again, or the same name comes back.
 */
#include "VdScNameIndex.h"

std::wstring VdScNameIndex::folded(const CString& name)
{
    CString lower(name);
    lower.MakeLower();
    return std::wstring(static_cast<const wchar_t*>(lower), static_cast<size_t>(lower.GetLength()));
}

void VdScNameIndex::add(const CString& name)
{
    m_names.insert(folded(name));
}

int VdScNameIndex::contains(const CString& name) const
{
    if (name.IsEmpty())
        return 0;
    return m_names.count(folded(name)) != 0 ? 1 : 0;
}

CString VdScNameIndex::nextName(const CString& name)
{
    if (contains(name) == 0)
        return name;
    constexpr int kLastNumber = 999999;
    int& first = m_firstFree.try_emplace(folded(name), 1).first->second;
    CString candidate;
    for (int n = first; n <= kLastNumber; ++n)
    {
        candidate.Format(L"%s (%d)", static_cast<const wchar_t*>(name), n);
        // With "A" and "A (1)" listed, "A" yields "A (2)" and stores 2, not 3, because "A (2)"
        // stays free until added.
        first = n;
        if (contains(candidate) == 0)
            break;
    }
    return candidate;
}
