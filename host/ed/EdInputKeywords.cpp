/*
 * Turns a keyword list into two parallel arrays, local and global names, and finds the index that
 * typed text answers. parse fills both arrays to the same length, so an index from match is good
 * for either of them. match tries the local names first, through matchesLocal, and then the global
 * names in full.
 */
#include "ed/EdInputKeywords.h"

#include "win/WinString.h"

namespace vdhost
{
namespace
{
std::vector<std::wstring> splitBlanks(std::wstring_view text)
{
    std::vector<std::wstring> words;
    size_t i = 0;
    while (i < text.size())
    {
        while (i < text.size() && vdhost::isWhiteSpace(text[i]))
            ++i;
        size_t start = i;
        while (i < text.size() && !vdhost::isWhiteSpace(text[i]))
            ++i;
        if (i > start)
            words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

// Digits and signs have no separate lower case and fail the second test, so the shortcut of
// "2Dpoly" is "D".
bool isCapital(wchar_t ch)
{
    return toUpper(ch) == ch && toLower(ch) != ch;
}
} // namespace

void EdInputKeywords::parse(const wchar_t* list)
{
    m_local.clear();
    m_global.clear();
    if (list == nullptr)
        return;
    std::vector<std::wstring> words = splitBlanks(list);
    std::vector<std::wstring> globals;
    bool inGlobal = false;
    for (std::wstring& word : words)
    {
        if (!inGlobal && word[0] == L'_')
        {
            inGlobal = true;
            word.erase(0, 1);
            if (word.empty())
                continue;
        }
        (inGlobal ? globals : m_local).push_back(std::move(word));
    }
    // Missing global names fall back to the local keyword; extra ones are ignored.
    m_global = m_local;
    // With "Yes No _Oui", globals holds one name and m_global becomes "Oui", "No".
    for (size_t i = 0; i < globals.size() && i < m_global.size(); ++i)
        m_global[i] = globals[i];
}

bool EdInputKeywords::matchesLocal(const std::wstring& keyword, const std::wstring& typedUpper)
{
    std::wstring upper = toUpper(keyword);
    if (typedUpper == upper)
        return true;
    std::wstring capitals;
    size_t firstCapital = keyword.size();
    size_t lastCapital = 0;
    for (size_t i = 0; i < keyword.size(); ++i)
        if (isCapital(keyword[i]))
        {
            capitals += keyword[i];
            firstCapital = std::min(firstCapital, i);
            lastCapital = i;
        }
    if (capitals.empty())
        return false;
    // True when the capitals are an unbroken run from the first letter: "LType" has lastCapital 1
    // and two capitals, so "LT" and "LTY" match but "L" does not.
    bool leading = firstCapital == 0 && lastCapital + 1 == capitals.size();
    if (leading)
        return typedUpper.size() >= capitals.size() && typedUpper.size() <= upper.size() &&
               upper.compare(0, typedUpper.size(), typedUpper) == 0;
    return typedUpper == capitals;
}

int EdInputKeywords::match(std::wstring_view typed) const
{
    typed = vdhost::trimWhiteSpace(typed);
    if (typed.empty())
        return -1;
    // A leading underscore asks for a global name, so the local pass is skipped.
    if (typed[0] != L'_')
    {
        std::wstring upper = toUpper(typed);
        for (size_t i = 0; i < m_local.size(); ++i)
            if (matchesLocal(m_local[i], upper))
                return static_cast<int>(i);
    }
    std::wstring_view name = typed[0] == L'_' ? typed.substr(1) : typed;
    for (size_t i = 0; i < m_global.size(); ++i)
        if (equalsNoCase(m_global[i], name))
            return static_cast<int>(i);
    return -1;
}
} // namespace vdhost
