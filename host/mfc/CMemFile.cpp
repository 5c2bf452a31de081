#include "mfc/CMemFile.h"

#include "mfc/CException.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT growBytes)
    : m_nGrowBytes(growBytes), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(nullptr),
      m_bAutoDelete(TRUE)
{
}

CMemFile::CMemFile(BYTE* buffer, UINT bufferSize, UINT growBytes)
    : m_nGrowBytes(0), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(nullptr),
      m_bAutoDelete(FALSE)
{
    Attach(buffer, bufferSize, growBytes);
}

CMemFile::~CMemFile()
{
    FreeBuffer();
}

void CMemFile::FreeBuffer()
{
    if (m_lpBuffer != nullptr && m_bAutoDelete)
        std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
}

void CMemFile::Attach(BYTE* buffer, UINT bufferSize, UINT growBytes)
{
    FreeBuffer();
    if (buffer == nullptr && bufferSize != 0)
        AfxThrowInvalidArgException();
    m_lpBuffer = buffer;
    m_nBufferSize = bufferSize;
    m_nGrowBytes = growBytes;
    // A fixed buffer is the file's content; a growable one is room to write into.
    m_nFileSize = growBytes == 0 ? bufferSize : 0;
    m_nPosition = 0;
    m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach()
{
    BYTE* buffer = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nBufferSize = 0;
    m_nFileSize = 0;
    m_nPosition = 0;
    m_bAutoDelete = TRUE;
    return buffer;
}

BOOL CMemFile::Open(LPCTSTR fileName, UINT, CFileException* error)
{
    // A memory file has no name to open.
    return openResult(error, CFileException::genericException, ENOTSUP, fileName);
}

void CMemFile::GrowFile(SIZE_T newLength)
{
    if (newLength <= m_nBufferSize)
        return;
    if (m_nGrowBytes == 0)
        AfxThrowMemoryException();
    // Grow by whole steps, and at least double, so that writing a large file byte by byte
    // stays linear.
    SIZE_T size = m_nBufferSize + m_nGrowBytes;
    if (size < m_nBufferSize * 2)
        size = m_nBufferSize * 2;
    if (size < newLength)
        size = newLength;
    if (size % m_nGrowBytes != 0 && size <= SIZE_MAX - m_nGrowBytes)
        size += m_nGrowBytes - size % m_nGrowBytes;
    BYTE* grown = static_cast<BYTE*>(std::realloc(m_lpBuffer, size));
    if (grown == nullptr)
        AfxThrowMemoryException();
    m_lpBuffer = grown;
    m_nBufferSize = size;
}

UINT CMemFile::Read(void* buffer, UINT count)
{
    if (!hasBytes(buffer, count) || m_nPosition >= m_nFileSize)
        return 0;
    const SIZE_T available = m_nFileSize - m_nPosition;
    const UINT n = available < count ? static_cast<UINT>(available) : count;
    std::memcpy(buffer, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return n;
}

void CMemFile::Write(const void* buffer, UINT count)
{
    if (!hasBytes(buffer, count))
        return;
    if (m_nPosition > SIZE_MAX - count)
        AfxThrowMemoryException();
    const SIZE_T endPosition = m_nPosition + count;
    GrowFile(endPosition);
    if (m_nPosition > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, buffer, count);
    m_nPosition = endPosition;
    if (m_nPosition > m_nFileSize)
        m_nFileSize = m_nPosition;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from)
{
    const int whence = seekOrigin(from);
    const LONGLONG origin = whence == SEEK_SET   ? 0
                            : whence == SEEK_CUR ? static_cast<LONGLONG>(m_nPosition)
                                                 : static_cast<LONGLONG>(m_nFileSize);
    if ((offset < 0 && origin + offset < 0) || (offset > 0 && origin > INT64_MAX - offset))
        AfxThrowFileException(CFileException::badSeek, EINVAL);
    m_nPosition = static_cast<SIZE_T>(origin + offset);
    return m_nPosition;
}

ULONGLONG CMemFile::GetLength() const
{
    return m_nFileSize;
}

void CMemFile::SetLength(ULONGLONG newLength)
{
    if (newLength > SIZE_MAX)
        AfxThrowMemoryException();
    const SIZE_T length = static_cast<SIZE_T>(newLength);
    GrowFile(length);
    if (length > m_nFileSize)
        std::memset(m_lpBuffer + m_nFileSize, 0, length - m_nFileSize);
    m_nFileSize = length;
    if (m_nPosition > m_nFileSize)
        m_nPosition = m_nFileSize;
}

ULONGLONG CMemFile::GetPosition() const
{
    return m_nPosition;
}

void CMemFile::Close()
{
    FreeBuffer();
    m_bAutoDelete = TRUE;
}

void CMemFile::Abort()
{
    Close();
}
