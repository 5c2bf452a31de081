#pragma once
// A keyword list as acedInitGet and AcEdJig::setKeywordList take it: local keywords separated
// by blanks, then optionally "_" and the global names, one per local keyword by position. The
// underscore stands alone or is glued to the first global name ("Yes No _Yes No"). Without a
// global part each keyword is its own global name.
//
// The capital letters of a local keyword are its shortcut: when they begin the word ("LType")
// any prefix at least that long answers it, otherwise the capitals themselves ("oPtions" ->
// "P") or the whole word do. Matching ignores case (Cyrillic included). A global name typed
// with or without a leading "_" answers the keyword at its position. The first keyword in
// list order that matches wins.

#include <string>
#include <string_view>
#include <vector>

namespace vdhost
{
class EdInputKeywords
{
public:
    EdInputKeywords() = default;
    explicit EdInputKeywords(const wchar_t* list) { parse(list); }

    // Replaces the list (null or blank: no keywords).
    void parse(const wchar_t* list);
    bool empty() const { return m_local.empty(); }
    int count() const { return static_cast<int>(m_local.size()); }
    const std::wstring& local(int index) const { return m_local[static_cast<size_t>(index)]; }
    const std::wstring& global(int index) const { return m_global[static_cast<size_t>(index)]; }

    // The index of the keyword the typed text answers; -1 for none. Surrounding blanks are
    // ignored.
    int match(std::wstring_view typed) const;

private:
    static bool matchesLocal(const std::wstring& keyword, const std::wstring& typedUpper);

    std::vector<std::wstring> m_local;
    std::vector<std::wstring> m_global;
};
} // namespace vdhost
