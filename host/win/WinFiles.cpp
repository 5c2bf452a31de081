/*
 * Answers the Win32 file, folder, path and search calls on POSIX, and gives the host helpers for
 * reading and replacing whole files. A call on a path turns the wide name into a native one, runs
 * the system call and translates errno through win32ErrorOf into a last error kept per thread. A
 * search takes a snapshot of a folder in a FindState, which stays registered in openFinds until
 * FindClose. replaceFileContents builds a temporary file beside the target and renames it over,
 * and the latest write failure is kept for whoever reports it.
 */
#include "win/WinFiles.h"

#include "win/WinPath.h"
#include "win/WinString.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <link.h>
#include <memory>
#include <mutex>
#include <set>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Each thread has its own value. A successful call leaves the old one in place, so it tells
// something only right after a reported failure.
thread_local DWORD lastError = ERROR_SUCCESS;

// Both forms count because the split, join and search code works on paths that nativeFileName has
// not yet converted.
bool isSeparator(wchar_t ch)
{
    return ch == L'/' || ch == L'\\';
}

// ENOENT means a missing file when its folder exists, a missing path otherwise (as Windows).
DWORD missingError(const std::string& path)
{
    // For "/a/b" the folder looked at is "/a"; for "/b" it is "/", since cutting at slash 0 would
    // leave an empty name. A bare name counts as a missing file.
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ERROR_FILE_NOT_FOUND;
    const std::string parent = slash == 0 ? std::string("/") : path.substr(0, slash);
    struct stat st;
    if (::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return ERROR_FILE_NOT_FOUND;
    return ERROR_PATH_NOT_FOUND;
}

BOOL fail(DWORD error)
{
    lastError = error;
    return FALSE;
}

// A call on one path, answered as Win32 does: TRUE, or FALSE with the last error of errno. An
// errno whose meaning depends on the call is given as `specialErrno` with its Win32 error.
template <class Call> BOOL callOnPath(LPCWSTR path, Call call, int specialErrno = 0, DWORD specialError = 0)
{
    if (path == nullptr)
        return fail(ERROR_INVALID_PARAMETER);
    const std::string native = vdhost::nativeFileName(path);
    if (call(native.c_str()) == 0)
        return TRUE;
    // errno is copied at once, because win32ErrorOf may call stat, which can overwrite it. The
    // default specialErrno of 0 matches nothing, as a failed system call sets a non-zero errno.
    const int error = errno;
    return fail(error == specialErrno ? specialError : vdhost::win32ErrorOf(error, native));
}

// Copy `text` into a buffer of `size` characters. Returns the length when it fits, else the
// size needed including the terminator (the GetTempPath / GetCurrentDirectory convention).
DWORD copyOrNeed(const std::wstring& text, LPWSTR buffer, DWORD size)
{
    // The terminator has to fit too: "/tmp/" has 5 characters, so a size of 6 copies it and
    // returns 5, while a size of 5 copies nothing and returns 6.
    if (buffer == nullptr || size <= text.size())
        return DWORD(text.size() + 1);
    std::copy(text.begin(), text.end(), buffer);
    buffer[text.size()] = L'\0';
    return DWORD(text.size());
}

// `name` is the last part of the path alone, since the hidden flag follows from its leading dot. A
// link's own flag is not set here; withLinkAttribute adds it afterwards.
DWORD attributesOf(const std::string& name, const struct stat& st)
{
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    // Read-only means that no write bit is set for owner, group or others; whether this process
    // may write is not asked.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        attributes |= FILE_ATTRIBUTE_READONLY;
    // Without the two exceptions the "." and ".." entries of a search would come out hidden.
    if (!name.empty() && name[0] == '.' && name != "." && name != "..")
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    // FILE_ATTRIBUTE_NORMAL is valid only alone, so it replaces 0 and is not combined with other
    // flags.
    return attributes == 0 ? DWORD(FILE_ATTRIBUTE_NORMAL) : attributes;
}

// The path without the separators that end it ("/" stays): "link/" names the link itself, as
// "link\\" does on Windows, where lstat would follow it.
std::string linkPathOf(const std::string& path)
{
    // The limit of 1 keeps the root: "/a//" becomes "/a", while "//" ends as "/".
    size_t end = path.size();
    while (end > 1 && path[end - 1] == '/')
        --end;
    return path.substr(0, end);
}

// The attributes with FILE_ATTRIBUTE_REPARSE_POINT added when `path` is a symbolic link.
DWORD withLinkAttribute(DWORD attributes, const std::string& path)
{
    struct stat link;
    if (::lstat(linkPathOf(path).c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return attributes;
    if (attributes == FILE_ATTRIBUTE_NORMAL)
        attributes = 0;
    return attributes | FILE_ATTRIBUTE_REPARSE_POINT;
}

// A folder's size is given as 0, since st_size there describes the directory's own storage.
// `narrowName` is the same name in UTF-8, needed for the hidden test.
vdhost::FolderEntry entryOf(std::wstring name, const std::string& narrowName, const struct stat& st)
{
    vdhost::FolderEntry entry;
    entry.name = std::move(name);
    entry.attributes = attributesOf(narrowName, st);
    entry.size = S_ISDIR(st.st_mode) ? 0 : uint64_t(st.st_size);
    entry.writeTime = vdhost::toFileTime(st.st_mtim.tv_sec, st.st_mtim.tv_nsec);
    return entry;
}

// Copy at most `count` characters, cut to fit a buffer of `maxWithTerminator`, and terminate.
void copyPart(wchar_t* out, const wchar_t* begin, size_t count, size_t maxWithTerminator)
{
    // A null buffer means the caller does not want this part. For a real buffer the size must be
    // at least 1, because 0 - 1 wraps round in size_t and would lift the limit.
    if (out == nullptr)
        return;
    count = std::min(count, maxWithTerminator - 1);
    std::copy(begin, begin + count, out);
    out[count] = L'\0';
}

// A name for the temporary file beside `file`: the process and a counter keep writers apart,
// and O_EXCL makes a clash with a leftover file only a retry. The file's own name is cut where
// the suffix would make the entry longer than NAME_MAX bytes.
std::string temporaryNameFor(const std::string& file)
{
    static std::atomic<unsigned> counter{0};
    const std::string suffix = "." + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".tmp";
    const size_t slash = file.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // For "/d/a.txt", process 123 and counter 4 the result is "/d/a.txt.123-4.tmp". NAME_MAX
    // limits the last part alone, so the folder's length stays out of the sum.
    // removeDeadTemporaries repeats this cut, and the two must change together.
    const size_t nameLength = std::min(file.size() - nameStart, size_t(NAME_MAX) - suffix.size());
    return file.substr(0, nameStart + nameLength) + suffix;
}

// Flush the folder holding `file`, so that a rename in it survives a crash.
void syncFolderOf(const std::string& file)
{
    // A failure to open or flush the folder is ignored: the rename has already happened and the
    // new file is in place.
    const size_t slash = file.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

// Offsets into one path, in rising order: driveLength <= dirEnd <= nameEnd <= length. Each part
// runs from one offset to the next, so the four parts joined give the path again.
struct PathParts
{
    size_t driveLength = 0;
    size_t dirEnd = 0;  // end of the folder part (after the last separator)
    size_t nameEnd = 0; // start of the extension (the last dot of the name), or the end
    size_t length = 0;
};

// For "C:\dir\a.tar.gz" the offsets are 2, 7, 12 and 15: drive "C:", folder "\dir\", name "a.tar"
// and extension ".gz".
PathParts splitParts(const wchar_t* path)
{
    PathParts parts;
    parts.length = std::wcslen(path);
    if (parts.length >= 2 && path[1] == L':')
        parts.driveLength = 2;
    parts.dirEnd = parts.driveLength;
    for (size_t i = parts.driveLength; i < parts.length; ++i)
    {
        if (isSeparator(path[i]))
            parts.dirEnd = i + 1;
    }
    parts.nameEnd = parts.length;
    // The search back stops at dirEnd, so a dot in a folder name is not taken: "a.b/c" has no
    // extension. A name such as ".profile" is all extension, with an empty name part.
    for (size_t i = parts.length; i > parts.dirEnd; --i)
    {
        if (path[i - 1] == L'.')
        {
            parts.nameEnd = i - 1;
            break;
        }
    }
    return parts;
}

// One running search: the entries found when it began and the index of the next one to hand out.
// Later changes in the folder do not show in it. FindFirstFileW creates it, FindClose deletes it,
// and its address is the HANDLE.
struct FindState
{
    std::vector<vdhost::FolderEntry> entries;
    size_t next = 0;
};

// Guards openFinds and the `next` of the registered states. FindNextFileW and FindClose hold it
// throughout, so that no state is deleted while another thread reads it.
std::mutex findMutex;
// Membership makes a handle valid. A handle is looked up here by address before it is
// dereferenced, so a closed or foreign one is refused without touching its memory.
std::set<FindState*> openFinds;

// Creation and access times are filled with the write time, the one time that entryOf records.
void fillFindData(const vdhost::FolderEntry& entry, LPWIN32_FIND_DATAW data)
{
    *data = WIN32_FIND_DATAW{};
    data->dwFileAttributes = entry.attributes;
    data->ftCreationTime = entry.writeTime;
    data->ftLastAccessTime = entry.writeTime;
    data->ftLastWriteTime = entry.writeTime;
    // The 64-bit size goes out in two halves: 5 GiB (0x140000000) gives a high part of 1 and a low
    // part of 0x40000000.
    data->nFileSizeHigh = DWORD(entry.size >> 32);
    data->nFileSizeLow = DWORD(entry.size & 0xFFFFFFFFu);
    copyPart(data->cFileName, entry.name.data(), entry.name.size(), MAX_PATH);
}
} // namespace

DWORD GetLastError()
{
    return lastError;
}

void SetLastError(DWORD error)
{
    lastError = error;
}

// Parts are cut silently to the fixed _MAX_* sizes, so each buffer must have that much room. A
// null output skips its part, and a null path leaves the buffers untouched.
void _wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* fname, wchar_t* ext)
{
    if (path == nullptr)
        return;
    const PathParts parts = splitParts(path);
    copyPart(drive, path, parts.driveLength, _MAX_DRIVE);
    copyPart(dir, path + parts.driveLength, parts.dirEnd - parts.driveLength, _MAX_DIR);
    copyPart(fname, path + parts.dirEnd, parts.nameEnd - parts.dirEnd, _MAX_FNAME);
    copyPart(ext, path + parts.nameEnd, parts.length - parts.nameEnd, _MAX_EXT);
}

// All or nothing: the four lengths are tested before anything is copied, so after an error each
// usable buffer holds an empty string and no partial result. The error code is returned and also
// put in errno.
errno_t _wsplitpath_s(const wchar_t* path, wchar_t* drive, size_t driveSize, wchar_t* dir, size_t dirSize,
                      wchar_t* fname, size_t fnameSize, wchar_t* ext, size_t extSize)
{
    struct Out
    {
        wchar_t* buffer;
        size_t size;
    };
    const Out outs[] = {{drive, driveSize}, {dir, dirSize}, {fname, fnameSize}, {ext, extSize}};
    auto clearAll = [&outs]
    {
        for (const Out& out : outs)
        {
            if (out.buffer != nullptr && out.size > 0)
                out.buffer[0] = L'\0';
        }
    };
    bool badArguments = path == nullptr;
    for (const Out& out : outs)
    {
        // Null with size 0 skips a part; null with a size, or a buffer with size 0, is an error.
        // This also keeps copyPart from getting a real buffer of size 0.
        if ((out.buffer == nullptr) != (out.size == 0))
            badArguments = true;
    }
    if (badArguments)
    {
        clearAll();
        errno = EINVAL;
        return EINVAL;
    }
    const PathParts parts = splitParts(path);
    const size_t lengths[] = {parts.driveLength, parts.dirEnd - parts.driveLength,
                              parts.nameEnd - parts.dirEnd, parts.length - parts.nameEnd};
    const size_t starts[] = {0, parts.driveLength, parts.dirEnd, parts.nameEnd};
    for (int i = 0; i < 4; ++i)
    {
        // An equal length fails too, because the terminator needs a place: ".txt" has 4 characters
        // and needs a size of 5.
        if (outs[i].buffer != nullptr && lengths[i] >= outs[i].size)
        {
            clearAll();
            errno = ERANGE;
            return ERANGE;
        }
    }
    for (int i = 0; i < 4; ++i)
        copyPart(outs[i].buffer, path + starts[i], lengths[i], outs[i].size);
    return 0;
}

// Joins the parts and supplies the marks between them: "C", "dir", "a" and "txt" give
// "C:dir\a.txt". Null or empty parts are skipped together with their marks. `path` must have room
// for _MAX_PATH characters, to which the result is cut.
void _wmakepath(wchar_t* path, const wchar_t* drive, const wchar_t* dir, const wchar_t* fname,
                const wchar_t* ext)
{
    if (path == nullptr)
        return;
    // The result is built apart from the output, so that a part may point into `path` itself.
    std::wstring result;
    if (drive != nullptr && drive[0] != L'\0')
    {
        result += drive[0];
        result += L':';
    }
    if (dir != nullptr && dir[0] != L'\0')
    {
        result += dir;
        if (!isSeparator(result.back()))
            result += L'\\';
    }
    if (fname != nullptr)
        result += fname;
    if (ext != nullptr && ext[0] != L'\0')
    {
        if (ext[0] != L'.')
            result += L'.';
        result += ext;
    }
    copyPart(path, result.data(), result.size(), _MAX_PATH);
}

// A module's name comes from the loader's link map, the program's from programPath. A name that
// does not fit is cut and terminated, and `size` is returned with ERROR_INSUFFICIENT_BUFFER, so a
// non-zero result below `size` is a whole name.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size)
{
    std::string name;
    if (module != nullptr)
    {
        struct link_map* map = nullptr;
        if (dlinfo(reinterpret_cast<void*>(module), RTLD_DI_LINKMAP, &map) != 0 || map == nullptr)
        {
            lastError = ERROR_MOD_NOT_FOUND;
            return 0;
        }
        if (map->l_name != nullptr)
            name = map->l_name;
    }
    if (name.empty()) // the running program (its link map has no name)
    {
        name = vdhost::programPath();
        if (name.empty())
        {
            lastError = ERROR_MOD_NOT_FOUND;
            return 0;
        }
    }
    else if (name[0] != '/')
    {
        // A relative name is completed with the folder that is current at this moment; when that
        // fails the name is kept as it is.
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(name, error);
        if (!error)
            name = absolute.string();
    }
    const std::wstring wide = vdhost::utf8ToWide(name);
    if (fileName == nullptr || size == 0)
    {
        lastError = ERROR_INSUFFICIENT_BUFFER;
        return 0;
    }
    copyPart(fileName, wide.data(), wide.size(), size);
    if (wide.size() >= size)
    {
        lastError = ERROR_INSUFFICIENT_BUFFER;
        return size;
    }
    return DWORD(wide.size());
}

DWORD GetTempPathW(DWORD size, LPWSTR buffer)
{
    const char* tmp = std::getenv("TMPDIR");
    // An unset and an empty TMPDIR both lead to "/tmp", so there is a last character to look at in
    // the next step.
    std::wstring path = vdhost::utf8ToWide(tmp != nullptr && tmp[0] != '\0' ? tmp : "/tmp");
    if (!isSeparator(path.back()))
        path += L'/';
    return copyOrNeed(path, buffer, size);
}

DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer)
{
    std::error_code error;
    // The error_code form reports a current folder that has been deleted as an error instead of
    // throwing.
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (error)
    {
        lastError = vdhost::win32ErrorOf(error.value(), ".");
        return 0;
    }
    return copyOrNeed(vdhost::utf8ToWide(current.string()), buffer, size);
}

// stat follows links and lstat then supplies the link flag, so a link to a folder shows both the
// directory and the reparse-point attribute. A link whose target is missing fails at stat and
// counts as missing.
DWORD GetFileAttributesW(LPCWSTR path)
{
    if (path == nullptr)
    {
        lastError = ERROR_INVALID_PARAMETER;
        return INVALID_FILE_ATTRIBUTES;
    }
    const std::string native = vdhost::nativeFileName(path);
    struct stat st;
    if (::stat(native.c_str(), &st) != 0)
    {
        lastError = vdhost::win32ErrorOf(errno, native);
        return INVALID_FILE_ATTRIBUTES;
    }
    const size_t slash = native.find_last_of('/');
    return withLinkAttribute(attributesOf(slash == std::string::npos ? native : native.substr(slash + 1), st),
                             native);
}

// Follows the rules of GetFileAttributesW: a folder exists as well as a file, a dangling link does
// not, and after FALSE the last error tells why.
BOOL PathFileExistsW(LPCWSTR path)
{
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES ? TRUE : FALSE;
}

// Makes one folder only; createFolders makes a whole chain. The mode 0777 is reduced by the umask.
// A failure is also noted, because a later write into the folder would report merely ENOENT.
BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES)
{
    // The folder itself cannot be missing: ENOENT means a missing parent.
    return callOnPath(
        path,
        [](const char* native)
        {
            const int made = ::mkdir(native, 0777);
            if (made != 0)
            {
                const int error = errno;
                vdhost::noteFolderFailure(native, error);
                // Noting the failure may change errno, which callOnPath reads after this returns.
                errno = error;
            }
            return made;
        },
        ENOENT, ERROR_PATH_NOT_FOUND);
}

BOOL RemoveDirectoryW(LPCWSTR path)
{
    return callOnPath(
        path,
        [](const char* native)
        {
            // A link is never followed: a link to a folder goes as a link, its target stays.
            const std::string linkPath = linkPathOf(native);
            struct stat link;
            struct stat target;
            if (::lstat(linkPath.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
            {
                // A link to a folder is removed with unlink, since rmdir does not take links.
                // Other links, dangling ones included, are answered with ENOTDIR, which callOnPath
                // turns into ERROR_DIRECTORY.
                if (::stat(native, &target) == 0 && S_ISDIR(target.st_mode))
                    return ::unlink(linkPath.c_str());
                errno = ENOTDIR;
                return -1;
            }
            return ::rmdir(native);
        },
        ENOTDIR, ERROR_DIRECTORY);
}

// POSIX lets the folder's permissions decide about deletion and not the file's, so the read-only
// refusal is made by hand. lstat limits it to regular files: a link to a read-only file is itself
// removed, and the target stays.
BOOL DeleteFileW(LPCWSTR path)
{
    return callOnPath(path,
                      [](const char* native)
                      {
                          struct stat st;
                          if (::lstat(native, &st) == 0 && S_ISREG(st.st_mode) &&
                              (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
                          {
                              errno = EACCES; // read-only: Windows refuses to delete it
                              return -1;
                          }
                          return ::unlink(native);
                      });
}

// Links are followed on both sides, so contents are copied and not links. The copy overwrites, so
// each reason to refuse the target has to be tested before it.
BOOL CopyFileW(LPCWSTR existingFile, LPCWSTR newFile, BOOL failIfExists)
{
    if (existingFile == nullptr || newFile == nullptr)
        return fail(ERROR_INVALID_PARAMETER);
    const std::string from = vdhost::nativeFileName(existingFile);
    const std::string to = vdhost::nativeFileName(newFile);
    struct stat st;
    if (::stat(from.c_str(), &st) != 0)
        return fail(vdhost::win32ErrorOf(errno, from));
    if (S_ISDIR(st.st_mode))
        return fail(ERROR_ACCESS_DENIED);
    struct stat target;
    if (::stat(to.c_str(), &target) == 0)
    {
        if (failIfExists)
            return fail(ERROR_FILE_EXISTS);
        if (S_ISDIR(target.st_mode))
            return fail(ERROR_ACCESS_DENIED);
        // Device and inode together identify a file, so this also finds two names joined by a hard
        // or symbolic link.
        if (target.st_dev == st.st_dev && target.st_ino == st.st_ino)
            return fail(ERROR_ACCESS_DENIED); // copying a file onto itself (Windows: sharing violation)
    }
    std::error_code error;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
    if (error)
        return fail(vdhost::win32ErrorOf(error.value(), to));
    return TRUE;
}

BOOL MoveFileW(LPCWSTR existingFile, LPCWSTR newFile)
{
    if (existingFile == nullptr || newFile == nullptr)
        return fail(ERROR_INVALID_PARAMETER);
    const std::string from = vdhost::nativeFileName(existingFile);
    const std::string to = vdhost::nativeFileName(newFile);
    struct stat st;
    if (::lstat(from.c_str(), &st) != 0)
        return fail(vdhost::win32ErrorOf(errno, from));
    // rename would replace an existing file without a word, so a taken name is refused first. With
    // lstat a dangling link counts as taken too.
    if (::lstat(to.c_str(), &st) == 0)
        return fail(ERROR_ALREADY_EXISTS);
    if (::rename(from.c_str(), to.c_str()) == 0)
        return TRUE;
    if (errno != EXDEV)
        return fail(vdhost::win32ErrorOf(errno, to));
    // Another file system: files are copied and the original removed, as Windows does.
    if (S_ISDIR(st.st_mode))
        return fail(ERROR_ACCESS_DENIED);
    std::error_code error;
    // No overwrite option is given, so a file that has appeared at the new name meanwhile makes
    // the copy fail. The original is removed last and survives a failed copy.
    std::filesystem::copy_file(from, to, error);
    if (error)
        return fail(vdhost::win32ErrorOf(error.value(), to));
    if (::unlink(from.c_str()) != 0)
        return fail(vdhost::win32ErrorOf(errno, from));
    return TRUE;
}

// Collects the full result list before it returns, so a search holds no directory open. The
// pattern is split at its last separator, and only the part after it is matched against names.
HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data)
{
    if (pattern == nullptr || data == nullptr)
    {
        lastError = ERROR_INVALID_PARAMETER;
        return INVALID_HANDLE_VALUE;
    }
    const std::wstring_view text(pattern);
    const size_t separator = text.find_last_of(L"/\\");
    std::wstring folder;
    std::wstring_view mask = text;
    if (separator != std::wstring_view::npos)
    {
        folder = std::wstring(text.substr(0, separator == 0 ? 1 : separator));
        mask = text.substr(separator + 1);
    }
    else
    {
        folder = L".";
    }
    const std::string nativeFolder = vdhost::nativeFileName(folder);
    struct stat folderStat;
    if (::stat(nativeFolder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode))
    {
        lastError = ERROR_PATH_NOT_FOUND;
        return INVALID_HANDLE_VALUE;
    }
    auto state = std::make_unique<FindState>();
    // A pattern that ends in a separator has an empty mask: nothing is listed, and the call fails
    // with ERROR_FILE_NOT_FOUND.
    if (!mask.empty())
    {
        // Windows lists the folder itself and its parent first, except at the root.
        if (nativeFolder != "/")
        {
            // listFolder leaves these two out, so they are made here and matched like other names:
            // "*" finds them, "a*" does not.
            for (const wchar_t* dots : {L".", L".."})
            {
                struct stat st;
                const std::string path = nativeFolder + (dots[1] == L'\0' ? "" : "/..");
                if (vdhost::matchesWildcard(dots, mask) && ::stat(path.c_str(), &st) == 0)
                    state->entries.push_back(entryOf(dots, dots[1] == L'\0' ? "." : "..", st));
            }
        }
        std::vector<vdhost::FolderEntry> entries;
        if (!vdhost::listFolder(folder, mask, entries))
        {
            lastError = ERROR_PATH_NOT_FOUND;
            return INVALID_HANDLE_VALUE;
        }
        for (vdhost::FolderEntry& entry : entries)
            state->entries.push_back(std::move(entry));
    }
    if (state->entries.empty())
    {
        lastError = ERROR_FILE_NOT_FOUND;
        return INVALID_HANDLE_VALUE;
    }
    fillFindData(state->entries[0], data);
    state->next = 1;
    std::lock_guard<std::mutex> lock(findMutex);
    // From here on only the handle leads to the state: a search that is not closed keeps its
    // memory and its place in openFinds.
    FindState* handle = state.release();
    openFinds.insert(handle);
    return handle;
}

// The end of the list is FALSE with ERROR_NO_MORE_FILES, which lets a caller tell it from a
// failure. A null `data` is answered like an unknown handle.
BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW data)
{
    std::lock_guard<std::mutex> lock(findMutex);
    auto* state = static_cast<FindState*>(find);
    if (openFinds.count(state) == 0 || data == nullptr)
        return fail(ERROR_INVALID_HANDLE);
    if (state->next >= state->entries.size())
        return fail(ERROR_NO_MORE_FILES);
    fillFindData(state->entries[state->next++], data);
    return TRUE;
}

BOOL FindClose(HANDLE find)
{
    std::lock_guard<std::mutex> lock(findMutex);
    auto* state = static_cast<FindState*>(find);
    // Erasing comes first, so a second close of the same handle is refused instead of deleting the
    // state twice.
    if (openFinds.erase(state) == 0)
        return fail(ERROR_INVALID_HANDLE);
    delete state;
    return TRUE;
}

namespace vdhost
{
std::string nativeFileName(std::wstring_view path)
{
    return nativePath(path).native();
}

// The kernel keeps /proc/self/exe as a link to the running executable. An empty result means that
// it could not be read.
std::string programPath()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.string();
}

// `file` matters only for ENOENT, where missingError looks at its folder. Codes without a case of
// their own, such as EACCES, EPERM and EROFS, become ERROR_ACCESS_DENIED.
DWORD win32ErrorOf(int osError, const std::string& file)
{
    switch (osError)
    {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return missingError(file);
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case ENAMETOOLONG:
        return ERROR_INVALID_NAME;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EIO:
    case ENOSPC:
    case EDQUOT:
        return ERROR_WRITE_FAULT;
    default:
        return ERROR_ACCESS_DENIED;
    }
}

// Returns 0 or an errno value. `bytes` holds the whole file or nothing, because a failed read
// empties it again; an empty file gives 0 and no bytes.
int readFileContents(const std::string& file, std::string& bytes)
{
    bytes.clear();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = 0;
    char buffer[65536];
    for (;;)
    {
        // read may return less than asked, so only 0 marks the end. After EINTR none of the
        // branches applies and the read is repeated.
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0)
        {
            bytes.append(buffer, size_t(n));
        }
        else if (n == 0)
        {
            break;
        }
        else if (errno != EINTR)
        {
            error = errno;
            bytes.clear();
            break;
        }
    }
    ::close(fd);
    return error;
}

namespace
{
// The write fault of setFileWriteFault: the bytes a file may take (-1: no fault) and the error.
std::atomic<long long> writeFaultAfter{-1};
// With 0 here replaceWhole kills the process at the limit, which leaves the temporary file behind
// as a crash would.
std::atomic<int> writeFaultError{0};
} // namespace

std::string temporaryFileFor(const std::string& file)
{
    return temporaryNameFor(file);
}

// Deletes the temporaries of this one file whose writing process is gone. Names that do not fit
// the pattern are passed over, so other files ending in .tmp stay. Failures are ignored, since a
// write does not depend on this clean-up.
void removeDeadTemporaries(const std::string& file)
{
    const size_t slash = file.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash == 0 ? 1 : slash);
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return;
    while (const dirent* entry = ::readdir(dir))
    {
        // NAME.PID-N.tmp, NAME cut short as temporaryNameFor cuts it.
        const std::string_view candidate = entry->d_name;
        // The shortest name that fits the pattern is ".1-2.tmp", with 8 characters.
        if (candidate.size() < 8 || candidate.substr(candidate.size() - 4) != ".tmp")
            continue;
        const std::string_view stem = candidate.substr(0, candidate.size() - 4);
        const size_t dash = stem.find_last_of('-');
        // For "a.txt.123-4.tmp" the dash is at 9 and the last dot before it at 5, so dots in the
        // file's own name do no harm. An empty process or counter part is refused.
        const size_t dot = dash == std::string_view::npos ? std::string_view::npos : stem.find_last_of('.', dash);
        if (dot == std::string_view::npos || dash == dot + 1 || dash + 1 == stem.size())
            continue;
        const std::string_view pidText = stem.substr(dot + 1, dash - dot - 1);
        const std::string_view counterText = stem.substr(dash + 1);
        // At most nine digits keep the process number within the range of pid_t, so the conversion
        // below cannot overflow.
        if (pidText.find_first_not_of("0123456789") != std::string_view::npos ||
            counterText.find_first_not_of("0123456789") != std::string_view::npos || pidText.size() > 9)
            continue;
        // In the example the suffix is ".123-4.tmp", 10 characters, which leaves NAME_MAX - 10
        // bytes for the name. Comparing the shortened name finds the temporaries of very long
        // names too.
        const size_t suffixLength = candidate.size() - dot;
        const size_t nameLength = std::min(name.size(), size_t(NAME_MAX) - suffixLength);
        if (stem.substr(0, dot) != std::string_view(name).substr(0, nameLength))
            continue;
        const pid_t pid = static_cast<pid_t>(std::stol(std::string(pidText)));
        // Signal 0 sends nothing and only asks whether the process exists. ESRCH alone proves that
        // it is gone; EPERM means it runs under another user. This process's own files stay,
        // because another thread may be writing one.
        if (pid == ::getpid() || ::kill(pid, 0) == 0 || errno != ESRCH)
            continue;
        ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

void setFileWriteFault(size_t afterBytes, int error)
{
    // The error is stored before the limit, because the limit switches the fault on: a writer that
    // sees the new limit finds the new error as well.
    writeFaultError = error;
    writeFaultAfter = static_cast<long long>(afterBytes);
}

void clearFileWriteFault()
{
    writeFaultAfter = -1;
}

// Tells whether writing `size` bytes at `offset` would pass the limit, and how many may still be
// written. With a limit of 100, offset 80 and size 50 give `allowed` 20, and offset 120 gives 0.
// Both outputs are set only on true.
bool fileWriteFaultMeets(size_t offset, size_t size, size_t& allowed, int& error)
{
    const long long limit = writeFaultAfter;
    if (limit < 0 || offset + size <= static_cast<size_t>(limit))
        return false;
    allowed = offset < static_cast<size_t>(limit) ? static_cast<size_t>(limit) - offset : 0;
    error = writeFaultError;
    return true;
}

// Follows the links at the end of the path one at a time, so the last may also lead to a file that
// does not exist yet. On an error `target` still holds the name given.
int outputTargetOf(const std::string& file, std::string& target)
{
    target = file;
    std::string at = file;
    for (int links = 0;; ++links)
    {
        struct stat st;
        if (::lstat(at.c_str(), &st) != 0)
        {
            if (errno != ENOENT)
                return errno;
            break; // a missing file (also the end of a dangling link) is written new
        }
        if (!S_ISLNK(st.st_mode))
            break;
        // Forty links may be followed and one more gives ELOOP, so a link that leads back to
        // itself ends too.
        if (links == 40)
            return ELOOP;
        // Links under /proc can report a size of 0, so PATH_MAX is the room used for them.
        std::string link(size_t(st.st_size > 0 ? st.st_size : PATH_MAX), '\0');
        const ssize_t n = ::readlink(at.c_str(), link.data(), link.size());
        if (n < 0)
            return errno;
        link.resize(size_t(n));
        if (link.empty())
            return ENOENT;
        // A relative target counts from the folder of the link: "/a/b" pointing to "c" means
        // "/a/c".
        if (link[0] != '/')
        {
            const size_t slash = at.find_last_of('/');
            if (slash != std::string::npos)
                link = at.substr(0, slash + 1) + link;
        }
        at = link;
    }
    target = at;
    return 0;
}

namespace
{
// What a file of this mode is, in words, when it is not a regular file; empty for a regular file.
std::string kindInWords(const struct stat& st)
{
    if (S_ISREG(st.st_mode))
        return {};
    if (S_ISDIR(st.st_mode))
        return "a folder";
    if (S_ISCHR(st.st_mode))
        return "a character device";
    if (S_ISBLK(st.st_mode))
        return "a block device";
    if (S_ISFIFO(st.st_mode))
        return "a FIFO";
    if (S_ISSOCK(st.st_mode))
        return "a socket";
    return "not a regular file";
}

// The kind of what the system opens at the path, following every link as the kernel does
// (also the links of /proc/self/fd, whose targets, "pipe:[…]", are no paths): empty for a
// regular file, a folder or nothing there.
std::string openedKind(const std::string& file)
{
    struct stat st;
    // A folder is passed over here because the callers recognise it later with lstat, where
    // replaceWhole can answer it with EISDIR.
    if (::stat(file.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return {};
    return kindInWords(st);
}
} // namespace

namespace
{
// The first part of the path, from its start, that is there and is no folder (links followed):
// what makes the walk to the file fail with ENOTDIR. Empty when every part is a folder.
std::string partNotAFolder(const std::string& file)
{
    // Starting at 1 skips the root slash. For "/a/b/c" with a file at "/a/b", the parts tried are
    // "/a" and "/a/b", and the second is returned. The last part is the output itself and is not
    // tried.
    for (size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1))
    {
        const std::string part = file.substr(0, slash);
        struct stat st;
        if (part.empty() || part.back() == '/' || ::stat(part.c_str(), &st) != 0)
            continue;
        if (!S_ISDIR(st.st_mode))
            return part;
    }
    return {};
}

// What stands at the file in the way of an output: its kind in words (`isKind`), or why the
// path cannot be walked to it, whole.
std::string refusalOf(const std::string& file, bool& isKind)
{
    isKind = true;
    if (std::string kind = openedKind(file); !kind.empty())
        return kind;
    std::string target;
    if (const int error = outputTargetOf(file, target); error != 0)
    {
        isKind = false;
        if (error == ENOTDIR)
            if (const std::string part = partNotAFolder(file); !part.empty())
                return part + " is not a folder";
        return std::string("its links cannot be followed: ") + std::strerror(error);
    }
    struct stat st;
    // Nothing there is no obstacle, since the file will be written new.
    if (::lstat(target.c_str(), &st) != 0)
        return {};
    return kindInWords(st);
}
} // namespace

// Looks only at what stands at the path; permissions and free space are not tested.
std::string outputRefusal(const std::string& file)
{
    bool isKind = true;
    return refusalOf(file, isKind);
}

// A kind such as "a FIFO" is put into a sentence, "it is a FIFO, not a regular file", while a path
// that cannot be walked already has its full text. `isKind` tells the two apart.
std::string outputRefusalReason(const std::string& file)
{
    bool isKind = true;
    const std::string refusal = refusalOf(file, isKind);
    if (!isKind || refusal.empty())
        return refusal;
    return refusal == "a folder" ? "it is a folder" : "it is " + refusal + ", not a regular file";
}

namespace
{
// Guards lastFailure, which all threads share. It is not recursive, so it is held just for copying
// the record in or out.
std::mutex writeFailureLock;
WriteFailure lastFailure;

// Writes the bytes to a temporary file, flushes it and renames it over the target, so a reader
// sees the old contents or the new and no mixture. A failure up to the rename leaves the old file
// as it was. Returns 0, an errno value or kOutputNotRegularFile.
int replaceWhole(const std::string& path, std::string_view bytes)
{
    if (!openedKind(path).empty())
        return kOutputNotRegularFile;
    // Through a link the file it ends at is replaced, beside itself, so that the rename stays
    // within its folder and the link is kept.
    std::string file;
    if (const int error = outputTargetOf(path, file); error != 0)
        return error;
    struct stat standing;
    if (::lstat(file.c_str(), &standing) == 0 && !S_ISREG(standing.st_mode))
        return S_ISDIR(standing.st_mode) ? EISDIR : kOutputNotRegularFile;
    removeDeadTemporaries(file);
    // A new name with O_EXCL rather than mkstemp: the file is created 0666 less the umask
    // without changing the process's umask, which other threads may be creating files under.
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0; ++attempt)
    {
        temporary = temporaryNameFor(file);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // A taken name is tried again with the next counter value until attempt 100 gives up; an
        // interrupted open is repeated as well.
        if (fd < 0 && errno != EINTR && (errno != EEXIST || attempt == 100))
            return errno;
    }
    int error = 0;
    struct stat replaced;
    // The permissions of the replaced file are carried over before the first byte is written, so
    // restricted contents are not readable by others in between. A new file keeps the mode it was
    // created with.
    if (::stat(file.c_str(), &replaced) == 0 && ::fchmod(fd, replaced.st_mode & 07777) != 0)
        error = errno;
    for (size_t done = 0; error == 0 && done < bytes.size();)
    {
        size_t chunk = bytes.size() - done;
        if (const long long limit = writeFaultAfter; limit >= 0)
        {
            if (done >= static_cast<size_t>(limit))
            {
                if (writeFaultError == 0)
                    ::kill(::getpid(), SIGKILL);
                error = writeFaultError;
                break;
            }
            // The chunk is shortened to end exactly at the limit: with a limit of 10 and 25 bytes,
            // 10 are written and the next round stops with the fault.
            chunk = std::min(chunk, static_cast<size_t>(limit) - done);
        }
        // write may take fewer bytes than offered, so `done` grows by what was taken. A result of
        // 0 is made an error, or the loop could go on without end.
        const ssize_t n = ::write(fd, bytes.data() + done, chunk);
        if (n > 0)
            done += size_t(n);
        else if (n == 0)
            error = EIO;
        else if (errno != EINTR)
            error = errno;
    }
    // The data has to reach the disk before the rename does, or a crash could leave the final name
    // on an empty or partial file.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0)
        error = errno;
    if (error != 0)
    {
        ::unlink(temporary.c_str());
        return error;
    }
    syncFolderOf(file);
    return 0;
}
} // namespace

int replaceFileContents(const std::string& path, std::string_view bytes)
{
    int error = replaceWhole(path, bytes);
    // A folder of the path is missing: when making it failed (no room, no permission), that
    // failure is the cause.
    if (error == ENOENT)
        if (const WriteFailure folder = lastWriteFailure(); folder.error != 0 && folder.error != ENOENT)
        {
            // The paths are compared part by part, so "/a/b" is found above "/a/b/c.txt" but not
            // above "/a/bc/d.txt". A failure noted for a folder that is no ancestor has nothing to
            // do with this file.
            const std::filesystem::path made = std::filesystem::path(folder.file).lexically_normal();
            const std::filesystem::path file = std::filesystem::path(path).lexically_normal();
            const auto [end, at] = std::mismatch(made.begin(), made.end(), file.begin(), file.end());
            if (end == made.end() && at != file.end() && !made.empty())
                error = folder.error;
        }
    if (error != 0)
        noteWriteFailure(path, error);
    return error;
}

void noteFolderFailure(const std::string& folder, int error)
{
    // A folder already there is no failure to write into it; a file in its place is said by
    // the writer (outputRefusal).
    if (error != 0 && error != EEXIST)
        noteWriteFailure(folder, error);
}

// Keeps the latest failure only. The serial grows by one each time, so a new failure can be told
// from an old one even when file and error are the same.
void noteWriteFailure(const std::string& file, int error)
{
    const std::lock_guard<std::mutex> hold(writeFailureLock);
    lastFailure = WriteFailure{file, error, lastFailure.serial + 1};
}

// Returns a copy, which stays valid after the lock is released. A later success does not clear the
// record.
WriteFailure lastWriteFailure()
{
    const std::lock_guard<std::mutex> hold(writeFailureLock);
    return lastFailure;
}

// '*' stands for any run of characters, also an empty one, and '?' for exactly one; letters are
// compared through toLower. The whole name has to match.
bool matchesWildcard(std::wstring_view name, std::wstring_view mask)
{
    // On Windows this mask also means names without a dot, which the matching below would refuse.
    if (mask == L"*.*")
        return true;
    // Greedy match with one backtrack point: the last '*' seen.
    size_t n = 0;
    size_t m = 0;
    size_t starMask = std::wstring_view::npos;
    size_t starName = 0;
    while (n < name.size())
    {
        if (m < mask.size() && mask[m] == L'*')
        {
            starMask = m++;
            starName = n;
        }
        else if (m < mask.size() && (mask[m] == L'?' || toLower(mask[m]) == toLower(name[n])))
        {
            ++m;
            ++n;
        }
        else if (starMask != std::wstring_view::npos)
        {
            // The star takes one more character and the rest of the mask is tried again. For
            // "abcb" and "a*b" the first 'b' matches too early; the star then grows to "bc" and
            // the last 'b' fits.
            m = starMask + 1;
            n = ++starName;
        }
        else
        {
            return false;
        }
    }
    // Stars left over may match nothing, so "a**" still fits "a".
    while (m < mask.size() && mask[m] == L'*')
        ++m;
    return m == mask.size();
}

// False means that the folder could not be opened; a mask that fits nothing gives true with an
// empty list.
bool listFolder(std::wstring_view folder, std::wstring_view mask, std::vector<FolderEntry>& entries)
{
    entries.clear();
    const std::string native = nativeFileName(folder.empty() ? std::wstring_view(L".") : folder);
    DIR* dir = ::opendir(native.c_str());
    if (dir == nullptr)
        return false;
    while (const struct dirent* item = ::readdir(dir))
    {
        const std::string narrowName = item->d_name;
        if (narrowName == "." || narrowName == "..")
            continue;
        std::wstring name = utf8ToWide(narrowName);
        if (!matchesWildcard(name, mask))
            continue;
        struct stat st;
        const std::string path = native + "/" + narrowName;
        // stat describes the target of a link. For a dangling link it fails, and lstat then lists
        // the link with its own data.
        if (::stat(path.c_str(), &st) != 0 && ::lstat(path.c_str(), &st) != 0)
            continue; // vanished while listing
        entries.push_back(entryOf(std::move(name), narrowName, st));
        entries.back().attributes = withLinkAttribute(entries.back().attributes, path);
    }
    ::closedir(dir);
    // readdir promises no order. Names equal but for their case are settled by the exact
    // comparison, so the same names come out in the same order each time.
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b)
              {
                  const int order = compareNoCase(a.name, b.name);
                  return order != 0 ? order < 0 : a.name < b.name;
              });
    return true;
}

// The answer comes from looking at the result, so a folder that was there before, or that another
// process made meanwhile, counts as success.
bool createFolders(std::wstring_view path)
{
    const std::filesystem::path native = nativeFileName(path);
    std::error_code error;
    std::filesystem::create_directories(native, error);
    if (error)
        noteFolderFailure(native.string(), error.value());
    return std::filesystem::is_directory(native, error);
}

// Finds the loaded module that contains `address` and gives its dlopen handle; null when none
// contains it.
HMODULE moduleHandleOf(const void* address)
{
    Dl_info info;
    struct link_map* map = nullptr;
    if (dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 || map == nullptr)
        return nullptr;
    void* handle = nullptr;
    // The program has an empty name in the link map and is opened with a null name. For others
    // RTLD_NOLOAD only looks up what is already in memory, so nothing is loaded here.
    if (map->l_name == nullptr || map->l_name[0] == '\0')
        handle = ::dlopen(nullptr, RTLD_LAZY); // the running program
    else
        handle = ::dlopen(map->l_name, RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr)
        return nullptr;
    // Release the reference dlopen added: the module is held by whoever loaded it.
    ::dlclose(handle);
    return reinterpret_cast<HMODULE>(handle);
}

// Only an absolute XDG_CONFIG_HOME counts; otherwise HOME is used, and then "/tmp". The path is
// put together here but not created.
std::filesystem::path configFolder()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/')
        return std::filesystem::path(config) / "vardino";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr && home[0] != '\0' ? home : "/tmp") / ".config" / "vardino";
}

// Follows the same rules as configFolder, with XDG_DATA_HOME and ".local/share".
std::filesystem::path dataFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/')
        return std::filesystem::path(data) / "vardino";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home != nullptr && home[0] != '\0' ? home : "/tmp") / ".local" / "share" / "vardino";
}

FILETIME toFileTime(int64_t unixSeconds, long nanoseconds)
{
    // 11644473600 s separate 1601-01-01 from 1970-01-01.
    const int64_t ticks = (unixSeconds + 11644473600LL) * 10000000LL + nanoseconds / 100;
    // The ticks are units of 100 ns, so Unix time 0 gives 116444736000000000. Times before 1601
    // would be negative and become 0, since the value is stored unsigned.
    const uint64_t value = ticks < 0 ? 0 : uint64_t(ticks);
    return FILETIME{DWORD(value & 0xFFFFFFFFu), DWORD(value >> 32)};
}
} // namespace vdhost
