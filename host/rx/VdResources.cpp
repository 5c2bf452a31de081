#include "rx/VdResources.h"

#include "win/WinPath.h"
#include "win/WinString.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace vdhost
{
std::wstring resourceFolder()
{
    const char* folder = std::getenv("VD_RESOURCE_DIR");
    if (folder != nullptr && folder[0] != '\0')
        return utf8ToWide(folder);
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n <= 0 || size_t(n) >= sizeof buffer)
        return L"resources";
    const std::filesystem::path program(std::string(buffer, size_t(n)));
    return utf8ToWide((program.parent_path() / "resources").string());
}

std::wstring resourcePath(const std::wstring& fileName)
{
    if (fileName.find_first_of(L"/\\") != std::wstring::npos)
        return fileName;
    return utf8ToWide((nativePath(resourceFolder()) / nativePath(fileName)).string());
}
} // namespace vdhost
