#include "win/WinPath.h"

#include "win/WinString.h"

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
    // File names on this platform are UTF-8 bytes; building the path from a wide string would
    // convert through the process locale and fail for Cyrillic names in the C locale.
    return std::filesystem::path(wideToUtf8(text));
}
} // namespace vdhost
