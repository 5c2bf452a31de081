/*
 * Replaces a part's file with new bytes through the host's file call, and tells an existing file
 * from a folder or a missing path.
 */
#include "VdSurfaceFile.h"

#include "win/WinFiles.h"

namespace vdmt
{
bool writeFileBytes(const CString& path, const std::string& bytes)
{
    return vdhost::replaceFileContents(vdhost::nativeFileName(path.view()), bytes) == 0;
}

bool fileExists(const CString& path)
{
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}
} // namespace vdmt
