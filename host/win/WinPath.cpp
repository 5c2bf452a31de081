#include "win/WinPath.h"

#include <string>

namespace vdhost
{
std::filesystem::path nativePath(std::wstring_view path)
{
    std::wstring text(path);
    for (wchar_t& ch : text)
    {
        if (ch == L'\\')
            ch = L'/';
    }
    return std::filesystem::path(text);
}
} // namespace vdhost
