#include "vdscNames.h"

CString vdscNextFreeName(const CString& name, const std::function<bool(const CString&)>& taken)
{
    if (!taken(name))
        return name;
    constexpr int kLastNumber = 999999;
    CString candidate;
    for (int n = 1; n <= kLastNumber; ++n)
    {
        candidate.Format(L"%s (%d)", static_cast<const wchar_t*>(name), n);
        if (!taken(candidate))
            break;
    }
    return candidate;
}
