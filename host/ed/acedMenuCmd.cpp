/*
 * Tracks which screen menu page is current by parsing commands of the form "S=name", without
 * showing anything. A name makes that page current and pushes the previous one on a history; an
 * empty name goes back one page. The page, the history and the accepted commands share one
 * process-wide state, which the vdhost functions read or reset.
 */
#include "ed/acedMenuCmd.h"

#include <cwctype>

namespace
{
// The editor remembers this many earlier screen pages for "S=".
constexpr size_t kScreenMenuHistory = 8;

struct EdScreenMenuState
{
    std::wstring current = vdhost::kStandardScreenMenu;
    std::vector<std::wstring> history;
    std::vector<std::wstring> commands;
};

EdScreenMenuState& edScreenMenuState()
{
    static EdScreenMenuState state;
    return state;
}

std::wstring edMenuTrim(const std::wstring& text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && std::iswspace(text[first]) != 0)
        ++first;
    while (last > first && std::iswspace(text[last - 1]) != 0)
        --last;
    return text.substr(first, last - first);
}
} // namespace

int acedMenuCmd(const ACHAR* str)
{
    if (str == nullptr)
        return RTERROR;
    const std::wstring command = edMenuTrim(str);
    // Splitting at the first equals sign and trimming both halves makes " s = A=B " select the
    // page "A=B".
    const size_t equals = command.find(L'=');
    if (equals == std::wstring::npos)
        return RTERROR;
    const std::wstring section = edMenuTrim(command.substr(0, equals));
    if (section != L"S" && section != L"s")
        return RTERROR;
    EdScreenMenuState& state = edScreenMenuState();
    const std::wstring name = edMenuTrim(command.substr(equals + 1));
    if (name.empty())
    {
        // With no history left the page stays, and the command still counts as accepted.
        if (!state.history.empty())
        {
            state.current = state.history.back();
            state.history.pop_back();
        }
    }
    else
    {
        state.history.push_back(state.current);
        // The ninth push drops the oldest page, so at most eight steps back are possible.
        if (state.history.size() > kScreenMenuHistory)
            state.history.erase(state.history.begin());
        state.current = name;
    }
    state.commands.push_back(str);
    return RTNORM;
}

namespace vdhost
{
const std::wstring& currentScreenMenu()
{
    return edScreenMenuState().current;
}

const std::vector<std::wstring>& menuCommands()
{
    return edScreenMenuState().commands;
}

void resetScreenMenu()
{
    edScreenMenuState() = EdScreenMenuState();
}
} // namespace vdhost
