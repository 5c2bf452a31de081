#pragma once
// Paths as the modules write them (Windows style, with backslashes) and as this platform
// opens them.

#include <filesystem>
#include <string_view>

namespace vdhost
{
// The path to open for a path written by a module: a backslash separates folders just as a
// slash does (a backslash is never part of a file name the system writes).
std::filesystem::path nativePath(std::wstring_view path);
} // namespace vdhost
