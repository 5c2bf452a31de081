#pragma once
// Files and folders with the Win32 calls the modules use, over this platform's file system.
// Every path is taken as vdhost::nativeFileName gives it (a backslash separates folders,
// names are UTF-8 on disk). Functions that fail set the calling thread's last error
// (GetLastError) to the Win32 code.

#include "win/WinTypes.h"

#include <cstdint>
#include <filesystem>
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

typedef int errno_t;

#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400

struct WIN32_FIND_DATAW
{
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    WCHAR cFileName[MAX_PATH];
    WCHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATAW* LPWIN32_FIND_DATAW;
typedef WIN32_FIND_DATAW WIN32_FIND_DATA;
typedef WIN32_FIND_DATAW* LPWIN32_FIND_DATA;

DWORD GetLastError();
void SetLastError(DWORD error);

// Split a path into drive ("C:"), folder (with its trailing separator), file name and
// extension (with its dot, from the last dot of the name). '/' and '\\' both separate.
// Null outputs are skipped; each part is cut to its _MAX_ size.
void _wsplitpath(const wchar_t* path, wchar_t* drive, wchar_t* dir, wchar_t* fname, wchar_t* ext);
// As _wsplitpath with buffer sizes (in characters). EINVAL for a null path or a buffer and
// size that disagree (null with a size, or a buffer with size 0); ERANGE when a part does not
// fit. On error every given buffer is emptied.
errno_t _wsplitpath_s(const wchar_t* path, wchar_t* drive, size_t driveSize, wchar_t* dir, size_t dirSize,
                      wchar_t* fname, size_t fnameSize, wchar_t* ext, size_t extSize);
// Join the parts as Windows does: the drive letter and ':', the folder with a backslash added
// when it ends in neither separator, the name, and the extension with a dot added when missing.
// `path` must hold _MAX_PATH characters.
void _wmakepath(wchar_t* path, const wchar_t* drive, const wchar_t* dir, const wchar_t* fname,
                const wchar_t* ext);

// The file of a module: null for the running program, or a handle dlopen returned (such as
// vdhost::moduleHandleOf gives). Returns the length written; when the buffer is too small the
// name is cut to size-1 characters and terminated, the result is `size` and the last error
// ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
// TMPDIR (or /tmp) with a trailing separator. Returns the length written, or the size needed
// (terminator included) when the buffer is too small.
DWORD GetTempPathW(DWORD size, LPWSTR buffer);
// The working folder; returns the length, or the size needed (terminator included) when the
// buffer is too small.
DWORD GetCurrentDirectoryW(DWORD size, LPWSTR buffer);

// FILE_ATTRIBUTE_DIRECTORY, _READONLY (no write permission bit set), _HIDDEN (a name starting
// with a dot), or _NORMAL when none applies; INVALID_FILE_ATTRIBUTES when missing. A symbolic
// link also carries _REPARSE_POINT (as Windows marks its links), beside the attributes of
// what it points to; a link to nothing has the link's own.
DWORD GetFileAttributesW(LPCWSTR path);
BOOL PathFileExistsW(LPCWSTR path);
BOOL CreateDirectoryW(LPCWSTR path, LPSECURITY_ATTRIBUTES security);
// An empty folder. A symbolic link to a folder is removed as a link, its target untouched (as
// Windows removes a directory link); a link to anything else is ERROR_DIRECTORY.
BOOL RemoveDirectoryW(LPCWSTR path);
// A file, or a symbolic link as a link. A read-only file (no write permission bit set) is not
// deleted: ERROR_ACCESS_DENIED, as Windows refuses it.
BOOL DeleteFileW(LPCWSTR path);
// failIfExists: ERROR_FILE_EXISTS when the target exists; otherwise it is replaced.
BOOL CopyFileW(LPCWSTR existingFile, LPCWSTR newFile, BOOL failIfExists);
// Files and folders; ERROR_ALREADY_EXISTS when the target exists.
BOOL MoveFileW(LPCWSTR existingFile, LPCWSTR newFile);

// "folder\\mask": the entries of the folder whose names match the mask, "." and ".." first
// when the mask matches them (as Windows lists them), the others in case-insensitive name
// order, with the attributes GetFileAttributesW gives. INVALID_HANDLE_VALUE with
// ERROR_FILE_NOT_FOUND (no match) or ERROR_PATH_NOT_FOUND.
// Every handle returned must be given to FindClose.
HANDLE FindFirstFileW(LPCWSTR pattern, LPWIN32_FIND_DATAW data);
// FALSE with ERROR_NO_MORE_FILES after the last entry.
BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW data);
BOOL FindClose(HANDLE find);

#define GetModuleFileName GetModuleFileNameW
#define GetTempPath GetTempPathW
#define GetCurrentDirectory GetCurrentDirectoryW
#define GetFileAttributes GetFileAttributesW
#define PathFileExists PathFileExistsW
#define CreateDirectory CreateDirectoryW
#define RemoveDirectory RemoveDirectoryW
#define DeleteFile DeleteFileW
#define CopyFile CopyFileW
#define MoveFile MoveFileW
#define FindFirstFile FindFirstFileW
#define FindNextFile FindNextFileW

namespace vdhost
{
// The file name to open for a path written by a module, as UTF-8 bytes (vdhost::nativePath).
std::string nativeFileName(std::wstring_view path);

// The native path of the running program's file; empty when the system does not tell it.
std::string programPath();

// The Win32 error for the errno a call on the native path `file` failed with. ENOENT is
// ERROR_FILE_NOT_FOUND when the file's folder exists and ERROR_PATH_NOT_FOUND when it does not.
DWORD win32ErrorOf(int osError, const std::string& file);

// The whole content of the file at the native path `file`. Returns 0, or the errno of the
// open or read that failed (`bytes` is then empty).
int readFileContents(const std::string& file, std::string& bytes);

// Where an output named `file` (a native path) is written: `file` itself, or, when it is a
// symbolic link, the file its chain of links ends at (a link's relative target is taken from
// the link's folder), whether that exists or not. Returns 0 with the path in `target`, or the
// errno that stops the walk (ELOOP for more than 40 links); `target` is then `file`.
int outputTargetOf(const std::string& file, std::string& target);

// Why an output may not replace what stands at `file` (through its links, as outputTargetOf):
// empty when nothing is there or a regular file is; else the kind of file in words ("a folder",
// "a character device", "a block device", "a FIFO", "a socket"), or why the path cannot be
// walked to it: "DIR is not a folder" with the first part of the path that is a file, or
// "its links cannot be followed: " and the system's reason. An output never replaces a device,
// a FIFO or a socket with a regular file.
std::string outputRefusal(const std::string& file);
// The same as the end of a sentence "cannot write FILE: ...": "it is a FIFO, not a regular
// file", "it is a folder", "DIR is not a folder", ...; empty when nothing is in the way.
std::string outputRefusalReason(const std::string& file);

// The errno replaceFileContents answers when what stands at the path is not a regular file
// (outputRefusal says which kind); a folder answers EISDIR.
constexpr int kOutputNotRegularFile = EINVAL;

// Replace the content of the file at the native path `file`, or create it, so that readers and
// a crash see the old content or the new, never a mix: the bytes go to a new file in the same
// folder, are flushed to disk and renamed over the old one. A replaced file keeps its
// permission bits; a new one gets 0666 less the umask. Returns 0, or the errno of the step that
// failed; the old file is then untouched and no temporary file is left.
// Before writing, temporary files that an earlier replacement of the same file left when its
// process died are removed. A symbolic link is written through: the file it ends at is
// replaced (beside it), the link stays. A path where something other than a regular file
// stands is refused (kOutputNotRegularFile, or EISDIR for a folder) and nothing is written.
int replaceFileContents(const std::string& file, std::string_view bytes);

// The last output of the process that could not be written: the file as its writer named it,
// the errno that stopped it, and a serial that grows with every failure (0: none yet), so that
// a caller that sees only a status ("the file could not be written") can tell the reason and
// whether the failure happened during its own call. replaceFileContents notes its failures;
// savers that write through another layer note theirs with noteWriteFailure.
struct WriteFailure
{
    std::string file;
    int error = 0;
    unsigned long serial = 0;
};
void noteWriteFailure(const std::string& file, int error);
WriteFailure lastWriteFailure();
// A folder that could not be made, noted as a failed write of the folder (a folder already
// there is not noted): CreateDirectoryW and createFolders note theirs. A later replacement of
// a file under it that finds its folder missing fails with that error, not ENOENT: the full
// disk or the permission that kept the folder from being made is the cause.
void noteFolderFailure(const std::string& folder, int error);

// For savers that write through another layer (a database library): a name beside `file` for
// the new content, to be renamed over it when complete, which removeDeadTemporaries knows; and
// the removal of such files (and replaceFileContents's) left by processes that died.
std::string temporaryFileFor(const std::string& file);
void removeDeadTemporaries(const std::string& file);

// A fault of the file layer, for tests: while set, replaceFileContents writes at most
// `afterBytes` bytes of a file (a short write when the limit falls inside one) and then fails
// the next write with `error`, as a full disk or a failing device would; with `error` 0 the
// process is killed there instead (SIGKILL), as by a crash or a power cut. Process-wide.
void setFileWriteFault(size_t afterBytes, int error);
void clearFileWriteFault();
// The same fault for writers with a file layer of their own (a database library's): whether a
// write of `size` bytes at `offset` of a file meets it. When it does, the write's first
// `allowed` bytes (those below the limit) go through, then it fails with `error`, or with
// `error` 0 the process is killed there.
bool fileWriteFaultMeets(size_t offset, size_t size, size_t& allowed, int& error);

struct FolderEntry
{
    std::wstring name;
    DWORD attributes = 0;    // FILE_ATTRIBUTE_*
    uint64_t size = 0;       // bytes; 0 for folders
    FILETIME writeTime = {}; // last modification
};

// Windows wildcard match, case-insensitive: '*' any run of characters, '?' exactly one;
// "*.*" matches every name, those without a dot included.
bool matchesWildcard(std::wstring_view name, std::wstring_view mask);

// The entries of `folder` matching `mask`, without "." and "..", in case-insensitive name
// order. False when the folder cannot be read.
bool listFolder(std::wstring_view folder, std::wstring_view mask, std::vector<FolderEntry>& entries);

// Create a folder and every missing folder above it; true when it exists afterwards.
bool createFolders(std::wstring_view path);

// The module that contains `address`, or null. The handle is looked up with
// dlopen(RTLD_NOLOAD) and its reference is released at once: the module stays loaded because
// the code holding `address` lives in it, and the handle stays valid as long as it does. The
// caller owns no reference and must not dlclose it.
HMODULE moduleHandleOf(const void* address);

// The host's configuration folder: $XDG_CONFIG_HOME/vardino, or ~/.config/vardino.
std::filesystem::path configFolder();

// The user's own data folder of the host: $XDG_DATA_HOME/vardino, or ~/.local/share/vardino.
// Files a module keeps for the user (not settings) live here.
std::filesystem::path dataFolder();

// Seconds since 1970 and nanoseconds as a FILETIME (100 ns since 1601).
FILETIME toFileTime(int64_t unixSeconds, long nanoseconds);
} // namespace vdhost
