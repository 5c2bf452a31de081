/*
 * Carries out file operations through POSIX descriptors and turns their errno failures into
 * CFileException causes. Open translates the library's flags, obtains a descriptor and stores it
 * as a handle in m_hFile; the other member operations convert it back through descriptor(), which
 * gives -1 for a closed file so that the system call itself fails with EBADF. Read and Write share
 * one loop that copes with interrupted and partial transfers. Close and Abort both return the
 * object to its closed state, after which it can be opened again.
 */
#include "mfc/CFile.h"

#include "mfc/CException.h"
#include "win/WinPath.h"
#include "win/WinString.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>
#include <type_traits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace
{
HANDLE toHandle(int fd)
{
    // Widened through intptr_t so the integer has pointer size before the cast; descriptor()
    // reverses the same two steps.
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd));
}

// The name to open, as UTF-8 bytes (a backslash separates folders).
std::string nativeName(LPCTSTR fileName)
{
    return vdhost::nativePath(fileName != nullptr ? fileName : L"").native();
}

// The absolute form of a path as given, for GetFilePath.
CString fullPath(LPCTSTR fileName)
{
    const std::filesystem::path path(nativeName(fileName));
    std::error_code error;
    // The error_code overload reports failure without throwing, and the path as given is then used
    // instead.
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        absolute = path;
    // Normalising works on the text alone: "a/b/../c" under /tmp becomes "/tmp/a/c", and symbolic
    // links are not resolved.
    return CString(vdhost::utf8ToWide(absolute.lexically_normal().native()));
}

// The cause mapped from errno, for an operation on a named file that is not open.
[[noreturn]] void throwErrnoFor(LPCTSTR fileName)
{
    // Saved at once, before a later call can overwrite errno.
    const int osError = errno;
    AfxThrowFileException(CFileException::OsErrorToException(osError), osError, fileName);
}

// Moves up to `count` bytes with ::read or ::write, retrying when interrupted and stopping
// early when a call moves nothing (the end of the file). The result is the bytes moved;
// `osError` is set when a call failed.
template <class Buffer>
UINT transfer(ssize_t (*call)(int, Buffer*, size_t), int fd, Buffer* buffer, UINT count, int& osError)
{
    using Byte = std::conditional_t<std::is_const_v<Buffer>, const char, char>;
    UINT done = 0;
    while (done < count)
    {
        // Resumes after the bytes already moved: if 10 are wanted and the first call moves 4, the
        // next asks for 6 at offset 4.
        const ssize_t n = call(fd, static_cast<Byte*>(buffer) + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            // `done` keeps the bytes moved before the failure, so callers must look at osError as
            // well as the count.
            osError = errno;
            break;
        }
        if (n == 0)
            break;
        done += static_cast<UINT>(n);
    }
    return done;
}
} // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCTSTR fileName, UINT openFlags) : m_hFile(hFileNull), m_bCloseOnDelete(FALSE)
{
    openOrThrow(fileName, openFlags);
}

CFile::~CFile()
{
    // Abort is used because Close can throw, which a destructor must not do. A handle placed in
    // m_hFile with m_bCloseOnDelete FALSE is left open for its owner.
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

int CFile::descriptor() const
{
    if (m_hFile == hFileNull)
        return -1;
    return static_cast<int>(reinterpret_cast<intptr_t>(m_hFile));
}

void CFile::throwOsError(int osError) const
{
    const int cause = osError == EBADF && m_hFile != hFileNull ? CFileException::accessDenied
                                                               : CFileException::OsErrorToException(osError);
    AfxThrowFileException(cause, osError, m_strFileName);
}

void CFile::throwSeekError(int osError) const
{
    if (osError == EINVAL)
        AfxThrowFileException(CFileException::badSeek, osError, m_strFileName);
    throwOsError(osError);
}

int CFile::seekOrigin(UINT from) const
{
    switch (from)
    {
    case begin:
        return SEEK_SET;
    case current:
        return SEEK_CUR;
    case end:
        return SEEK_END;
    default:
        AfxThrowFileException(CFileException::badSeek, EINVAL, m_strFileName);
    }
}

void CFile::openOrThrow(LPCTSTR fileName, UINT openFlags)
{
    // Open is virtual: from a constructor this is the constructing class's own.
    CFileException error;
    // The local exception only carries the details out of Open; the one thrown is a new heap
    // object that the handler can delete.
    if (!Open(fileName, openFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

BOOL CFile::openResult(CFileException* error, int cause, LONG osError, LPCTSTR fileName)
{
    if (error != nullptr)
    {
        error->m_cause = cause;
        error->m_lOsError = osError;
        error->m_strFileName = fileName;
    }
    return cause == CFileException::none ? TRUE : FALSE;
}

BOOL CFile::hasBytes(const void* buffer, UINT count)
{
    // The count is tested first, so a null buffer with a count of 0 is accepted.
    if (count == 0)
        return FALSE;
    if (buffer == nullptr)
        AfxThrowInvalidArgException();
    return TRUE;
}

BOOL CFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error)
{
    // An object that already holds a file refuses a second one and keeps the first open.
    if (m_hFile != hFileNull)
        return openResult(error, CFileException::genericException, EBUSY, fileName);
    if (fileName == nullptr || *fileName == L'\0')
        return openResult(error, CFileException::badPath, ENOENT, fileName);

    // Set whatever the caller's flags, so a program started with exec does not inherit the
    // descriptor.
    int flags = O_CLOEXEC;
    // The low two bits hold the access mode. For modeCreate | modeWrite, 0x1001 & 3 is 1, giving
    // O_WRONLY; the value 3 names no mode and is refused.
    switch (openFlags & 3)
    {
    case modeRead:
        flags |= O_RDONLY;
        break;
    case modeWrite:
        flags |= O_WRONLY;
        break;
    case modeReadWrite:
        flags |= O_RDWR;
        break;
    default:
        return openResult(error, CFileException::genericException, EINVAL, fileName);
    }
    // modeNoTruncate matters only together with modeCreate, where it keeps the contents of an
    // existing file.
    if (openFlags & modeCreate)
        flags |= (openFlags & modeNoTruncate) ? O_CREAT : (O_CREAT | O_TRUNC);

    const std::string path = nativeName(fileName);
    int fd;
    do
        fd = ::open(path.c_str(), flags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
    {
        const int osError = errno;
        return openResult(error, CFileException::OsErrorToException(osError), osError, fileName);
    }
    // A folder opens for reading here; on Windows it is refused.
    struct stat status;
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode))
    {
        ::close(fd);
        return openResult(error, CFileException::accessDenied, EISDIR, fileName);
    }
    // The members change only after the checks have passed, so a failed Open leaves the object
    // closed.
    m_hFile = toHandle(fd);
    m_bCloseOnDelete = TRUE;
    // Stored in absolute form, so GetFilePath stays right if the current folder changes later.
    m_strFileName = fullPath(fileName);
    return openResult(error, CFileException::none, -1, fileName);
}

UINT CFile::Read(void* buffer, UINT count)
{
    if (!hasBytes(buffer, count))
        return 0;
    int osError = 0;
    const UINT done = transfer(::read, descriptor(), buffer, count, osError);
    // Throws even when some bytes arrived first; a short count without an error means the end of
    // the file.
    if (osError != 0)
        throwOsError(osError);
    return done;
}

void CFile::Write(const void* buffer, UINT count)
{
    if (!hasBytes(buffer, count))
        return;
    // If 60 of 100 bytes are written and the next call moves 0, osError stays 0 and ENOSPC is
    // thrown as diskFull. The 60 bytes remain in the file.
    int osError = 0;
    // A write that moves nothing means the disk is full.
    if (transfer(::write, descriptor(), buffer, count, osError) != count)
        throwOsError(osError != 0 ? osError : ENOSPC);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    // A position past the end is accepted; the file grows only when something is written there.
    const off_t position = ::lseek(descriptor(), static_cast<off_t>(offset), seekOrigin(from));
    if (position < 0)
        throwSeekError(errno);
    return static_cast<ULONGLONG>(position);
}

void CFile::SeekToBegin()
{
    Seek(0, begin);
}

ULONGLONG CFile::SeekToEnd()
{
    return Seek(0, end);
}

ULONGLONG CFile::GetLength() const
{
    struct stat status;
    if (::fstat(descriptor(), &status) != 0)
        throwOsError(errno);
    return static_cast<ULONGLONG>(status.st_size);
}

void CFile::SetLength(ULONGLONG newLength)
{
    // Checked before the cast to the signed off_t, where a larger value would turn negative.
    if (newLength > static_cast<ULONGLONG>(INT64_MAX))
        AfxThrowFileException(CFileException::badSeek, EINVAL, m_strFileName);
    int result;
    // Growing the file fills the new part with zeros, and the file position does not move.
    do
        result = ::ftruncate(descriptor(), static_cast<off_t>(newLength));
    while (result != 0 && errno == EINTR);
    if (result != 0)
        throwOsError(errno);
}

ULONGLONG CFile::GetPosition() const
{
    const off_t position = ::lseek(descriptor(), 0, SEEK_CUR);
    if (position < 0)
        throwOsError(errno);
    return static_cast<ULONGLONG>(position);
}

void CFile::Flush()
{
    // Flushing a closed file does nothing, unlike reading or seeking, which throw.
    if (m_hFile == hFileNull)
        return;
    // Pipes and character devices cannot be synchronised; there is nothing to write back.
    if (::fsync(descriptor()) != 0 && errno != EINVAL && errno != EROFS)
        throwOsError(errno);
}

void CFile::Close()
{
    const int fd = descriptor();
    // The members are reset before the descriptor is closed, so the object counts as closed even
    // if this throws and no later call closes the same number twice.
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    // An interrupted close is not repeated: the number may already be released and reused by
    // another open. The name is emptied only afterwards because the exception needs it.
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR)
        throwOsError(errno);
    m_strFileName.Empty();
}

void CFile::Abort()
{
    const int fd = descriptor();
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    if (fd >= 0)
        ::close(fd);
    m_strFileName.Empty();
}

CString CFile::GetFileName() const
{
    const std::wstring& path = m_strFileName.str();
    const size_t slash = path.find_last_of(L"/\\");
    // For "/tmp/a.txt" the last separator is at 4, so the name starts at 5: "a.txt". A closed file
    // gives an empty name.
    return CString(slash == std::wstring::npos ? path : path.substr(slash + 1));
}

CString CFile::GetFilePath() const
{
    return m_strFileName;
}

void CFile::Rename(LPCTSTR oldName, LPCTSTR newName)
{
    const std::string from = nativeName(oldName);
    const std::string to = nativeName(newName);
    // lstat does not follow links, so a symbolic link at the new name blocks the move even when
    // its target is missing. Without this test, rename would replace an existing file silently.
    struct stat status;
    // Windows refuses to move onto an existing file.
    if (::lstat(to.c_str(), &status) == 0)
        AfxThrowFileException(CFileException::accessDenied, EEXIST, oldName);
    if (::rename(from.c_str(), to.c_str()) != 0)
        throwErrnoFor(oldName);
}

void CFile::Remove(LPCTSTR fileName)
{
    // Removes the name only; a descriptor still open on the file keeps working until it is closed.
    if (::unlink(nativeName(fileName).c_str()) != 0)
        throwErrnoFor(fileName);
}
