/*
 * Locates resource files: resourcePath joins a bare name to the folder resourceFolder picks, and
 * nothing is cached, so a changed environment variable shows on the next call.
 */
#include "rx/VdResources.h"

#include "win/WinFiles.h"
#include "win/WinPath.h"
#include "win/WinString.h"

#include <cstdlib>
#include <filesystem>

namespace vdhost
{
std::wstring resourceFolder()
{
    const char* folder = std::getenv("VD_RESOURCE_DIR");
    if (folder != nullptr && folder[0] != '\0')
        return utf8ToWide(folder);
    const std::string program = programPath();
    // Without a program path the folder is relative and resolves against the current directory.
    if (program.empty())
        return L"resources";
    return utf8ToWide((std::filesystem::path(program).parent_path() / "resources").string());
}

std::wstring resourcePath(const std::wstring& fileName)
{
    if (fileName.find_first_of(L"/\\") != std::wstring::npos)
        return fileName;
    return utf8ToWide((nativePath(resourceFolder()) / nativePath(fileName)).string());
}
} // namespace vdhost
