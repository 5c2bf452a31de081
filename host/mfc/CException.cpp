/*
 * Turns a stored cause number into readable text and throws the library's exceptions as heap
 * pointers. Archive and file errors share one message table, split by a start offset per kind, and
 * append the file name when there is one; the simpler kinds pass a fixed text to the same copying
 * helper. The overload returning a string calls the virtual buffer overload, so it serves derived
 * classes unchanged. Errno values become file causes through a separate mapping, which CFile
 * applies before it throws.
 */
#include "mfc/CException.h"

#include <cerrno>
#include <cwchar>
#include <iterator>
#include <string>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)

namespace
{
// Copies `message` into the caller's buffer, truncated to maxChars - 1 characters.
BOOL copyMessage(const std::wstring& message, LPTSTR error, UINT maxChars, UINT* helpContext)
{
    // Cleared ahead of the buffer check, so the caller reads 0 even when the result is FALSE.
    if (helpContext != nullptr)
        *helpContext = 0;
    if (error == nullptr || maxChars == 0)
        return FALSE;
    // The zero test above must come first, because maxChars is unsigned and 0 - 1 would wrap to a
    // huge limit. With maxChars 8, the 13 characters of "Out of memory" are cut to 7 and the
    // terminator takes the eighth place.
    const size_t count = message.size() < maxChars - 1 ? message.size() : maxChars - 1;
    wmemcpy(error, message.data(), count);
    error[count] = L'\0';
    return TRUE;
}

// "<text>" or "<text>: <file>" when a file name is known.
std::wstring withFile(const wchar_t* text, const CString& fileName)
{
    std::wstring message(text);
    if (!fileName.IsEmpty())
    {
        message += L": ";
        message += fileName.GetString();
    }
    return message;
}

// The messages of the exceptions that have causes, each kind's from its `none` on.
const wchar_t* const causeMessages[] = {
    // CArchiveException
    L"No archive error",
    L"Unexpected file format",
    L"Tried to write to an archive opened for loading",
    L"Unexpected end of file while reading an archive",
    L"Tried to read from an archive opened for storing",
    L"Invalid object or class reference in an archive",
    L"Unknown or unexpected class in an archive",
    L"Unsupported version of a class in an archive",
    L"Archive buffer full",
    // CFileException
    L"No file error",
    L"A file error occurred",
    L"File not found",
    L"Invalid path",
    L"Too many open files",
    L"Access denied",
    L"Invalid file handle",
    L"Cannot remove the current folder",
    L"Folder full",
    L"Invalid seek",
    L"Hardware input/output error",
    L"Sharing violation",
    L"Lock violation",
    L"Disk full",
    L"Attempt to access beyond the end of the file",
};
constexpr size_t archiveMessages = 0;
// The archive causes run from 0 to bufferFull (8), so the file messages start at index 9.
constexpr size_t fileMessages = archiveMessages + CArchiveException::bufferFull + 1;
// Expects 9 + 14 + 1 = 24 entries. This catches a cause added without a message, but not two
// messages in the wrong order, so the table must follow the enums.
static_assert(std::size(causeMessages) == fileMessages + CFileException::endOfFile + 1);

// The message of `cause` of the kind whose messages start at `first` and whose last cause is
// `lastCause`; an unknown cause reads as the kind's generic one (the entry after `none`).
const wchar_t* causeMessage(size_t first, int lastCause, int cause)
{
    // A file cause of 99 is above endOfFile, so it reads entry 9 + 1 = 10, "A file error
    // occurred"; a negative cause ends there too.
    return causeMessages[first + static_cast<size_t>(cause >= 0 && cause <= lastCause ? cause : 1)];
}
} // namespace

void CException::Delete()
{
    // Requires an object made with plain new, as the AfxThrow functions do; the pointer is dead
    // afterwards.
    delete this;
}

BOOL CException::GetErrorMessage(LPTSTR error, UINT maxChars, UINT* helpContext) const
{
    if (helpContext != nullptr)
        *helpContext = 0;
    // The base class has no text, but the buffer still becomes an empty string, so a caller that
    // ignores the FALSE does not read stale characters.
    if (error != nullptr && maxChars > 0)
        error[0] = L'\0';
    return FALSE;
}

CString CException::GetErrorMessage() const
{
    // Grow the buffer until the message fits with room to spare (a message exactly filling
    // the buffer may have been truncated).
    for (UINT size = 256; size <= (1u << 20); size *= 4)
    {
        std::wstring buffer(size, L'\0');
        // Two arguments select the virtual overload, so the text comes from the most derived
        // class.
        if (!GetErrorMessage(buffer.data(), size))
            return CString();
        const size_t length = wcslen(buffer.c_str());
        // A length of 255 in a buffer of 256 may be a cut message, so it is tried again at 1024.
        // Sizes grow fourfold up to 1048576.
        if (length + 1 < size)
            return CString(buffer.c_str());
    }
    // Reached only when the text did not fit the largest buffer; the caller gets an empty string,
    // the same as for no message.
    return CString();
}

CArchiveException::CArchiveException(int cause, LPCTSTR archiveName)
    : m_cause(cause), m_strFileName(archiveName)
{
}

BOOL CArchiveException::GetErrorMessage(LPTSTR error, UINT maxChars, UINT* helpContext) const
{
    const wchar_t* text = causeMessage(archiveMessages, bufferFull, m_cause);
    return copyMessage(withFile(text, m_strFileName), error, maxChars, helpContext);
}

CFileException::CFileException(int cause, LONG osError, LPCTSTR fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
{
}

BOOL CFileException::GetErrorMessage(LPTSTR error, UINT maxChars, UINT* helpContext) const
{
    const wchar_t* text = causeMessage(fileMessages, endOfFile, m_cause);
    return copyMessage(withFile(text, m_strFileName), error, maxChars, helpContext);
}

// errno values on this platform, by the cause the Windows error would have given.
int CFileException::OsErrorToException(LONG osError)
{
    // Several errno values share one cause, so the mapping cannot be reversed; callers keep the
    // raw value in m_lOsError. ENOSPC, EDQUOT and EFBIG, for example, all read as diskFull. A
    // value not listed, such as the constructor's default of -1, becomes genericException.
    switch (osError)
    {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case ESPIPE:
        return badSeek;
    case EIO:
        return hardIO;
    case EBUSY:
    case ETXTBSY:
        return sharingViolation;
    case EDEADLK:
    case ENOLCK:
        return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    default:
        return genericException;
    }
}

BOOL CInvalidArgException::GetErrorMessage(LPTSTR error, UINT maxChars, UINT* helpContext) const
{
    return copyMessage(L"Invalid argument", error, maxChars, helpContext);
}

BOOL CMemoryException::GetErrorMessage(LPTSTR error, UINT maxChars, UINT* helpContext) const
{
    return copyMessage(L"Out of memory", error, maxChars, helpContext);
}

BOOL CNotSupportedException::GetErrorMessage(LPTSTR error, UINT maxChars, UINT* helpContext) const
{
    return copyMessage(L"Operation not supported", error, maxChars, helpContext);
}

void AfxThrowArchiveException(int cause, LPCTSTR archiveName)
{
    // Ownership of the heap object passes to the handler, which must catch by pointer; a handler
    // for the class by value or reference does not match.
    throw new CArchiveException(cause, archiveName);
}

void AfxThrowFileException(int cause, LONG osError, LPCTSTR fileName)
{
    throw new CFileException(cause, osError, fileName);
}

void AfxThrowInvalidArgException()
{
    throw new CInvalidArgException;
}

void AfxThrowMemoryException()
{
    throw new CMemoryException;
}

void AfxThrowNotSupportedException()
{
    throw new CNotSupportedException;
}
