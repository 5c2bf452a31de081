#include "mfc/CFile.h"

#include "mfc/CException.h"
#include "win/WinPath.h"
#include "win/WinString.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace
{
HANDLE toHandle(int fd)
{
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
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        absolute = path;
    return CString(vdhost::utf8ToWide(absolute.lexically_normal().native()));
}
} // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCTSTR fileName, UINT openFlags) : m_hFile(hFileNull), m_bCloseOnDelete(FALSE)
{
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

CFile::~CFile()
{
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
    AfxThrowFileException(CFileException::OsErrorToException(osError), osError, m_strFileName);
}

BOOL CFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error)
{
    if (error != nullptr)
    {
        error->m_cause = CFileException::none;
        error->m_lOsError = -1;
        error->m_strFileName = fileName;
    }
    auto fail = [&](int cause, int osError)
    {
        if (error != nullptr)
        {
            error->m_cause = cause;
            error->m_lOsError = osError;
            error->m_strFileName = fileName;
        }
        return FALSE;
    };
    if (m_hFile != hFileNull)
        return fail(CFileException::genericException, EBUSY);
    if (fileName == nullptr || *fileName == L'\0')
        return fail(CFileException::badPath, ENOENT);

    int flags = O_CLOEXEC;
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
        return fail(CFileException::genericException, EINVAL);
    }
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
        return fail(CFileException::OsErrorToException(osError), osError);
    }
    // A folder opens for reading here; on Windows it is refused.
    struct stat status;
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode))
    {
        ::close(fd);
        return fail(CFileException::accessDenied, EISDIR);
    }
    m_hFile = toHandle(fd);
    m_bCloseOnDelete = TRUE;
    m_strFileName = fullPath(fileName);
    return TRUE;
}

UINT CFile::Read(void* buffer, UINT count)
{
    if (count == 0)
        return 0;
    if (buffer == nullptr)
        AfxThrowInvalidArgException();
    const int fd = descriptor();
    UINT done = 0;
    while (done < count)
    {
        const ssize_t n = ::read(fd, static_cast<char*>(buffer) + done, count - done);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            // Reading from a file opened for writing is refused as on Windows.
            if (errno == EBADF && fd >= 0)
                AfxThrowFileException(CFileException::accessDenied, EBADF, m_strFileName);
            throwOsError(errno);
        }
        if (n == 0)
            break;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count)
{
    if (count == 0)
        return;
    if (buffer == nullptr)
        AfxThrowInvalidArgException();
    const int fd = descriptor();
    UINT done = 0;
    while (done < count)
    {
        const ssize_t n = ::write(fd, static_cast<const char*>(buffer) + done, count - done);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            // Writing to a file opened for reading is refused as on Windows.
            if (errno == EBADF && fd >= 0)
                AfxThrowFileException(CFileException::accessDenied, EBADF, m_strFileName);
            throwOsError(errno);
        }
        if (n == 0)
            throwOsError(ENOSPC);
        done += static_cast<UINT>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    int whence;
    switch (from)
    {
    case begin:
        whence = SEEK_SET;
        break;
    case current:
        whence = SEEK_CUR;
        break;
    case end:
        whence = SEEK_END;
        break;
    default:
        AfxThrowFileException(CFileException::badSeek, EINVAL, m_strFileName);
    }
    const off_t position = ::lseek(descriptor(), static_cast<off_t>(offset), whence);
    if (position < 0)
    {
        const int osError = errno;
        // A position before the start of the file.
        if (osError == EINVAL)
            AfxThrowFileException(CFileException::badSeek, osError, m_strFileName);
        throwOsError(osError);
    }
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
    if (newLength > static_cast<ULONGLONG>(INT64_MAX))
        AfxThrowFileException(CFileException::badSeek, EINVAL, m_strFileName);
    int result;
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
    if (m_hFile == hFileNull)
        return;
    // Pipes and character devices cannot be synchronised; there is nothing to write back.
    if (::fsync(descriptor()) != 0 && errno != EINVAL && errno != EROFS)
        throwOsError(errno);
}

void CFile::Close()
{
    const int fd = descriptor();
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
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
    struct stat status;
    // Windows refuses to move onto an existing file.
    if (::lstat(to.c_str(), &status) == 0)
        AfxThrowFileException(CFileException::accessDenied, EEXIST, oldName);
    if (::rename(from.c_str(), to.c_str()) != 0)
    {
        const int osError = errno;
        AfxThrowFileException(CFileException::OsErrorToException(osError), osError, oldName);
    }
}

void CFile::Remove(LPCTSTR fileName)
{
    if (::unlink(nativeName(fileName).c_str()) != 0)
    {
        const int osError = errno;
        AfxThrowFileException(CFileException::OsErrorToException(osError), osError, fileName);
    }
}
