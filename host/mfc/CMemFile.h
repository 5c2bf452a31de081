#pragma once
// CMemFile: a file held in memory. It owns a growable buffer, or works on a caller's buffer
// (Attach): with a grow step of 0 the attached buffer is a fixed-size file holding its
// bytes, and writing past its end throws CMemoryException*; with a non-zero step it starts
// empty and grows with realloc, so an attached buffer that may grow must come from malloc.
// Detach hands the buffer back to the caller (free it with free()). Flush is CFile's, which
// has nothing to do without a descriptor.

#include "mfc/CFile.h"

class CMemFile : public CFile
{
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT growBytes = 1024);
    CMemFile(BYTE* buffer, UINT bufferSize, UINT growBytes = 0);
    ~CMemFile() override;

    void Attach(BYTE* buffer, UINT bufferSize, UINT growBytes = 0);
    // The buffer (null when there is none); the file is empty afterwards.
    BYTE* Detach();

    BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    // Seeking past the end is allowed; a later write fills the gap with zeros.
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG newLength) override;
    ULONGLONG GetPosition() const override;
    void Close() override;
    void Abort() override;

protected:
    void GrowFile(SIZE_T newLength);
    void FreeBuffer();

    SIZE_T m_nGrowBytes;
    SIZE_T m_nPosition;
    SIZE_T m_nBufferSize;
    SIZE_T m_nFileSize;
    BYTE* m_lpBuffer;
    BOOL m_bAutoDelete;
};
