/*
 * Carries out a shell copy request on the native file system. SHFileOperationW splits the source
 * and target lists, works out for each source, or each wildcard match, where it should land, and
 * hands the pair to shellCopyEntry, which guards against copying onto or into itself and then
 * copies by kind. The first error ends the operation and becomes its result.
 */
#include "win/WinShell.h"

#include "win/WinFiles.h"
#include "win/WinPath.h"
#include "win/WinString.h"

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// The paths of a NUL-separated list closed by a second NUL.
std::vector<std::wstring> shellPathList(LPCWSTR list)
{
    std::vector<std::wstring> paths;
    if (list == nullptr)
        return paths;
    for (const wchar_t* p = list; *p != L'\0';)
    {
        std::wstring path(p);
        // Steps over the path and its NUL. For "A\0B\0\0" the second step lands on the closing
        // NUL, which ends the loop; an empty path therefore cannot appear inside a list.
        p += path.size() + 1;
        paths.push_back(std::move(path));
    }
    return paths;
}

bool hasWildcard(std::wstring_view name)
{
    return name.find_first_of(L"*?") != std::wstring_view::npos;
}

// True when `inner` is `outer` or lies below it (both absolute and without "." or "..").
bool isWithin(const fs::path& inner, const fs::path& outer)
{
    auto i = inner.begin();
    // Compares whole path parts, not characters, so /a/bc is not taken to lie within /a/b.
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i)
    {
        if (o->empty())
            continue; // the empty last part of a path ending in a separator
        if (i == inner.end() || *i != *o)
            return false;
    }
    return true;
}

// Copies one existing entry (file, folder with its content, or link) to `to`. 0 or the error.
int shellCopyEntry(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    // weakly_canonical resolves the part of a path that exists and keeps the rest, so a target
    // that is still to be created can be compared too.
    const fs::path fromReal = fs::weakly_canonical(from, error);
    const fs::path toReal = error ? to : fs::weakly_canonical(to, error);
    struct stat st;
    if (::lstat(from.c_str(), &st) != 0)
        return int(ERROR_FILE_NOT_FOUND);
    // Links skip these checks because their canonical path is that of what they point to, not of
    // the link being copied.
    if (!error && !S_ISLNK(st.st_mode))
    {
        if (toReal == fromReal)
            return DE_SAMEFILE;
        // A recursive copy into its own subtree would keep meeting the entries it is creating.
        if (S_ISDIR(st.st_mode) && isWithin(toReal, fromReal))
            return DE_DESTSUBTREE;
    }
    // A path that could not be resolved only skips the checks above; its error must not be
    // mistaken for a failure to make the parent folder.
    error.clear();
    if (to.has_parent_path())
        fs::create_directories(to.parent_path(), error);
    if (error)
        return int(vdhost::win32ErrorOf(error.value(), to.string()));
    if (S_ISLNK(st.st_mode))
    {
        struct stat old;
        // copy_symlink does not replace an existing entry, so an old file or link is removed
        // first. A folder is left in place and makes the copy fail.
        if (::lstat(to.c_str(), &old) == 0 && !S_ISDIR(old.st_mode))
            fs::remove(to, error);
        if (!error)
            fs::copy_symlink(from, to, error);
    }
    else if (S_ISDIR(st.st_mode))
    {
        // Creating the folder first lets the copy merge into one that already exists: entries of
        // the same name are overwritten, others stay.
        fs::create_directories(to, error);
        if (!error)
            fs::copy(from, to,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing |
                         fs::copy_options::copy_symlinks,
                     error);
    }
    else
    {
        if (fs::is_directory(fs::symlink_status(to, error)))
            return int(ERROR_ACCESS_DENIED);
        error.clear();
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, error);
    }
    return error ? int(vdhost::win32ErrorOf(error.value(), to.string())) : 0;
}
} // namespace

int SHFileOperationW(LPSHFILEOPSTRUCTW operation)
{
    if (operation == nullptr)
        return int(ERROR_INVALID_PARAMETER);
    operation->fAnyOperationsAborted = FALSE;
    const std::vector<std::wstring> sources = shellPathList(operation->pFrom);
    const std::vector<std::wstring> targets = shellPathList(operation->pTo);
    if (operation->wFunc != FO_COPY || sources.empty() || targets.size() != 1)
        return int(ERROR_INVALID_PARAMETER);
    const fs::path target = vdhost::nativePath(targets[0]);
    std::error_code error;
    // Asked once, before anything is copied, so folders made by earlier sources do not change how
    // later ones are placed.
    const bool targetIsFolder = fs::is_directory(target, error);

    for (std::wstring source : sources)
    {
        // A trailing separator still names the folder itself.
        while (source.size() > 1 && (source.back() == L'\\' || source.back() == L'/'))
            source.pop_back();
        const size_t separator = source.find_last_of(L"/\\");
        const std::wstring_view name =
            separator == std::wstring::npos ? std::wstring_view(source) : std::wstring_view(source).substr(separator + 1);
        if (hasWildcard(name))
        {
            const std::wstring folder = separator == std::wstring::npos ? std::wstring(L".")
                                                                        : source.substr(0, separator == 0 ? 1 : separator);
            std::vector<vdhost::FolderEntry> entries;
            if (!vdhost::listFolder(folder, name, entries) || entries.empty())
                return int(ERROR_FILE_NOT_FOUND);
            const fs::path from = vdhost::nativePath(folder);
            for (const vdhost::FolderEntry& entry : entries)
            {
                const fs::path leaf = vdhost::nativePath(entry.name);
                if (const int result = shellCopyEntry(from / leaf, target / leaf); result != 0)
                    return result;
            }
            continue;
        }
        const fs::path from = vdhost::nativePath(source);
        struct stat st;
        if (::lstat(from.c_str(), &st) != 0)
            return int(ERROR_FILE_NOT_FOUND);
        // Several sources go into the target even when it does not exist yet; shellCopyEntry then
        // creates it as the parent. A single /a/b copied to /c becomes /c/b if /c is a folder,
        // otherwise /c itself.
        const bool intoTarget = targetIsFolder || sources.size() > 1;
        const fs::path to = intoTarget ? target / from.filename() : target;
        if (const int result = shellCopyEntry(from, to); result != 0)
            return result;
    }
    return 0;
}
