#pragma once
// The host's resource files (linetype definitions, colour books, ...), shipped with the host
// in its resources folder.

#include <string>

namespace vdhost
{
// $VD_RESOURCE_DIR when set and not empty, else the folder "resources" beside the running
// program.
std::wstring resourceFolder();
// The full path of a resource file by its bare name; the name itself when it holds a folder
// separator ('/' or '\'). Whether the file exists is the caller's test.
std::wstring resourcePath(const std::wstring& fileName);
} // namespace vdhost
