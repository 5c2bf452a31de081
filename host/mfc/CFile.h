#pragma once
// CFile: an unbuffered binary file over the operating system's file descriptor, with the
// class library's open flags, seek origins and error reporting. Paths are written as the
// modules write them (a backslash separates folders). Failures throw CFileException* with
// the cause mapped from errno (Open reports them through its CFileException instead).

#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "win/WinTypes.h"

class CFileException;

class CFile : public CObject
{
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000
    };

    enum SeekPosition
    {
        begin = 0x0,
        current = 0x1,
        end = 0x2
    };

    static const HANDLE hFileNull;

    CFile();
    // Opens the file; throws CFileException* on failure.
    CFile(LPCTSTR fileName, UINT openFlags);
    ~CFile() override; // closes an open file, ignoring errors
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Share flags are accepted and ignored (no locking here); typeText and typeBinary make
    // no difference to a CFile (see CStdioFile). Returns FALSE and fills `error` (when
    // given) on failure.
    virtual BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr);
    virtual UINT Read(void* buffer, UINT count); // fewer at the end of the file
    virtual void Write(const void* buffer, UINT count);
    // The new position from the start. A position before the start throws badSeek.
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin();
    ULONGLONG SeekToEnd();
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG newLength);
    virtual ULONGLONG GetPosition() const;
    virtual void Flush();
    virtual void Close(); // throws on failure
    virtual void Abort(); // closes, ignoring errors

    // "name.ext" of the open file; the full path it was opened with, made absolute.
    virtual CString GetFileName() const;
    virtual CString GetFilePath() const;

    static void Rename(LPCTSTR oldName, LPCTSTR newName); // fails when newName exists
    static void Remove(LPCTSTR fileName);

    operator HANDLE() const { return m_hFile; }

    // The descriptor as a handle, or hFileNull when the file is closed.
    HANDLE m_hFile;
    BOOL m_bCloseOnDelete;
    CString m_strFileName;

protected:
    // The descriptor of m_hFile, -1 when closed.
    int descriptor() const;
    // The cause mapped from errno; EBADF on an open file (reading a file opened for writing,
    // or the reverse) is accessDenied, as on Windows.
    [[noreturn]] void throwOsError(int osError) const;
    // A failed seek: a position before the start (EINVAL) is badSeek.
    [[noreturn]] void throwSeekError(int osError) const;
    // The lseek origin of a SeekPosition; any other value throws badSeek.
    int seekOrigin(UINT from) const;
    // Opens, or throws the CFileException* Open reported (the constructors taking a name).
    void openOrThrow(LPCTSTR fileName, UINT openFlags);
    // The outcome of Open, recorded in the caller's CFileException when given; the result is
    // TRUE for CFileException::none.
    static BOOL openResult(CFileException* error, int cause, LONG osError, LPCTSTR fileName);
    // FALSE when Read or Write has nothing to move; a null buffer with a count throws
    // CInvalidArgException.
    static BOOL hasBytes(const void* buffer, UINT count);
};
