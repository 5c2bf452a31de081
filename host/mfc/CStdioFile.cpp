/*
 * Puts a C stream on top of the descriptor that CFile::Open obtains, and does its input and output
 * through m_pStream. The stream is opened in binary mode; Read and Write do the line end
 * translation themselves according to m_bText. WriteString goes through Write, whereas ReadString
 * takes bytes from the stream directly. Once the stream exists it owns the descriptor, so Close
 * and Abort clear m_hFile and let fclose do the closing.
 */
#include "mfc/CStdioFile.h"

#include "mfc/CException.h"
#include "win/WinString.h"

#include <cerrno>
#include <cstdint>
#include <string>

#include <sys/types.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile() : m_pStream(nullptr), m_bText(true) {}

CStdioFile::CStdioFile(LPCTSTR fileName, UINT openFlags) : m_pStream(nullptr), m_bText(true)
{
    openOrThrow(fileName, openFlags);
}

CStdioFile::~CStdioFile()
{
    // Abort is used because Close can throw. Buffered data is still written by fclose, but a
    // failure there goes unreported.
    if (m_pStream != nullptr)
        Abort();
}

BOOL CStdioFile::Open(LPCTSTR fileName, UINT openFlags, CFileException* error)
{
    // A second Open is refused, as it would overwrite m_pStream and lose the stream still in use.
    if (m_pStream != nullptr)
        return openResult(error, CFileException::genericException, EBUSY, fileName);
    if (!CFile::Open(fileName, openFlags, error))
        return FALSE;
    // The "b" keeps the C library from translating line ends. "wb" does not empty the file here:
    // fdopen, unlike fopen, does not truncate, so that depends on what CFile::Open did.
    const char* mode = "rb";
    switch (openFlags & 3)
    {
    case modeWrite:
        mode = "wb";
        break;
    case modeReadWrite:
        mode = "r+b";
        break;
    default:
        break;
    }
    m_pStream = ::fdopen(descriptor(), mode);
    if (m_pStream == nullptr)
    {
        // Saved at once, because the Abort below may change errno.
        const int osError = errno;
        CFile::Abort();
        return openResult(error, CFileException::OsErrorToException(osError), osError, fileName);
    }
    // Text unless binary is asked for, as the C run-time's default mode.
    m_bText = (openFlags & typeBinary) == 0;
    return TRUE;
}

void CStdioFile::checkOpen() const
{
    if (m_pStream == nullptr)
        AfxThrowFileException(CFileException::invalidFile, EBADF, m_strFileName);
}

void CStdioFile::throwStreamError()
{
    // The stream's error flag is cleared, as the Windows original does, so one failure does
    // not make every later call fail.
    const int osError = errno != 0 ? errno : EIO;
    std::clearerr(m_pStream);
    throwOsError(osError);
}

void CStdioFile::writeBytes(const char* bytes, size_t count)
{
    if (count == 0)
        return;
    if (std::fwrite(bytes, 1, count, m_pStream) != count)
        throwStreamError();
}

void CStdioFile::WriteString(LPCTSTR text)
{
    if (text == nullptr)
        AfxThrowInvalidArgException();
    checkOpen();
    const std::string bytes = vdhost::wideToUtf8(text);
    // Write adds the CR before each LF in text mode, so more bytes than bytes.size() may reach the
    // file.
    Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

BOOL CStdioFile::ReadString(CString& text)
{
    checkOpen();
    std::string line;
    // Tells an empty line from the end of the file. For "a\n\nb" the calls give "a", "" and "b"
    // with TRUE, then "" with FALSE.
    bool any = false;
    int ch;
    while ((ch = std::getc(m_pStream)) != EOF)
    {
        any = true;
        if (ch == '\n')
            break;
        line += static_cast<char>(ch);
    }
    if (std::ferror(m_pStream))
        throwStreamError();
    // One CR is dropped in binary mode too, and also from a last line without an LF. A line stored
    // as "ab\r\r\n" keeps its first CR.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // Decoding waits for the whole line, so a multi-byte character is not split and the choice of
    // encoding covers the full line.
    text = CString(vdhost::decodeText(line));
    return any ? TRUE : FALSE;
}

UINT CStdioFile::Read(void* buffer, UINT count)
{
    checkOpen();
    if (!hasBytes(buffer, count))
        return 0;
    char* out = static_cast<char*>(buffer);
    UINT done = 0;
    if (!m_bText)
    {
        done = static_cast<UINT>(std::fread(out, 1, count, m_pStream));
    }
    else
    {
        // CR LF reads as LF; a lone CR stays.
        while (done < count)
        {
            const int ch = std::getc(m_pStream);
            if (ch == EOF)
                break;
            if (ch == '\r')
            {
                const int next = std::getc(m_pStream);
                if (next == '\n')
                {
                    out[done++] = '\n';
                    continue;
                }
                // The byte after a lone CR goes back to be examined itself. In "\r\r\n" the first
                // CR is stored, then the second pairs with the LF, which gives "\r\n".
                if (next != EOF)
                    std::ungetc(next, m_pStream);
            }
            out[done++] = static_cast<char>(ch);
        }
    }
    // getc and fread signal the end of the file and an error alike, so the error flag decides
    // between a short count and an exception.
    if (std::ferror(m_pStream))
        throwStreamError();
    return done;
}

void CStdioFile::Write(const void* buffer, UINT count)
{
    checkOpen();
    if (!hasBytes(buffer, count))
        return;
    const char* bytes = static_cast<const char*>(buffer);
    if (!m_bText)
    {
        writeBytes(bytes, count);
        return;
    }
    std::string translated;
    // Room for one LF in eight bytes is only an estimate; the string grows if there are more.
    translated.reserve(count + count / 8);
    for (UINT i = 0; i < count; ++i)
    {
        // An LF already preceded by a CR gets another one, so callers in text mode should pass a
        // bare "\n".
        if (bytes[i] == '\n')
            translated += '\r';
        translated += bytes[i];
    }
    writeBytes(translated.data(), translated.size());
}

ULONGLONG CStdioFile::Seek(LONGLONG offset, UINT from)
{
    checkOpen();
    if (::fseeko(m_pStream, static_cast<off_t>(offset), seekOrigin(from)) != 0)
        throwSeekError(errno);
    // This is a position in the file's bytes. In text mode it can differ from the number of bytes
    // Read returned, since CR LF was counted there as one.
    return GetPosition();
}

ULONGLONG CStdioFile::GetLength() const
{
    checkOpen();
    const off_t position = ::ftello(m_pStream);
    if (position < 0)
        throwOsError(errno);
    // Seeking to the end also writes out buffered data, so the length includes it. The saved
    // position is restored afterwards, which keeps the call invisible to later reads and writes.
    if (::fseeko(m_pStream, 0, SEEK_END) != 0)
        throwOsError(errno);
    const off_t length = ::ftello(m_pStream);
    if (::fseeko(m_pStream, position, SEEK_SET) != 0 || length < 0)
        throwOsError(errno);
    return static_cast<ULONGLONG>(length);
}

void CStdioFile::SetLength(ULONGLONG newLength)
{
    checkOpen();
    // Buffered data must be written first; left in the stream, it would reach the file after the
    // change of length and could extend it again.
    if (std::fflush(m_pStream) != 0)
        throwOsError(errno);
    CFile::SetLength(newLength);
}

ULONGLONG CStdioFile::GetPosition() const
{
    checkOpen();
    const off_t position = ::ftello(m_pStream);
    if (position < 0)
        throwOsError(errno);
    return static_cast<ULONGLONG>(position);
}

void CStdioFile::Flush()
{
    // A file that is not open is accepted silently here, unlike in the methods that call
    // checkOpen.
    if (m_pStream != nullptr && std::fflush(m_pStream) != 0)
        throwOsError(errno);
}

void CStdioFile::Close()
{
    FILE* stream = m_pStream;
    // The members are reset before fclose, so the object counts as closed even if the error below
    // is thrown, and the destructor does not close the stream twice.
    m_pStream = nullptr;
    // fclose closes the descriptor too.
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    const int result = stream != nullptr ? std::fclose(stream) : 0;
    const int osError = errno;
    if (result != 0)
        throwOsError(osError);
    m_strFileName.Empty();
}

void CStdioFile::Abort()
{
    FILE* stream = m_pStream;
    m_pStream = nullptr;
    // Without a stream the base class still has to release whatever it holds.
    if (stream == nullptr)
    {
        CFile::Abort();
        return;
    }
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    std::fclose(stream);
    m_strFileName.Empty();
}
