/*
 * Folds, compares and hashes keys through one string view helper, so a null pointer takes the same
 * path as an empty string.
 */
#include "db/DbDictionaryKey.h"

#include "win/WinString.h"

#include <cwchar>
#include <functional>
#include <string_view>

namespace vdhost
{
namespace
{
std::wstring_view viewOf(const ACHAR* key)
{
    return key == nullptr ? std::wstring_view() : std::wstring_view(key);
}
} // namespace

std::wstring foldKey(const ACHAR* key)
{
    return toLower(viewOf(key));
}

bool sameKey(const ACHAR* a, const ACHAR* b)
{
    const std::wstring_view left = viewOf(a);
    const std::wstring_view right = viewOf(b);
    // Lower-casing maps one character to one, so keys of different lengths cannot match.
    if (left.size() != right.size())
        return false;
    for (size_t i = 0; i < left.size(); ++i)
    {
        // Only characters that differ as stored are folded: 'L' against 'l' needs both calls, 'l'
        // against 'l' none.
        if (left[i] != right[i] && toLower(left[i]) != toLower(right[i]))
            return false;
    }
    return true;
}

int compareKeys(const ACHAR* a, const ACHAR* b)
{
    return compareNoCase(viewOf(a), viewOf(b));
}

size_t keyHash(const ACHAR* key)
{
    return std::hash<std::wstring>()(foldKey(key));
}
} // namespace vdhost
