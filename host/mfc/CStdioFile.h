#pragma once
// CStdioFile: a buffered file for text. In text mode (the default, or typeText) "\n" is
// written as CR LF and CR LF reads as "\n"; typeBinary passes bytes through. Lines are
// written as UTF-8; a line read is decoded as UTF-8 when it is valid UTF-8 and as
// Windows-1251 otherwise, so legacy Russian text files read correctly.

#include "mfc/CFile.h"

#include <cstdio>

class CStdioFile : public CFile
{
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile();
    // Opens the file; throws CFileException* on failure.
    CStdioFile(LPCTSTR fileName, UINT openFlags);
    ~CStdioFile() override;

    BOOL Open(LPCTSTR fileName, UINT openFlags, CFileException* error = nullptr) override;

    // Writes `text` as UTF-8 (CR LF for each "\n" in text mode); no line end is added.
    virtual void WriteString(LPCTSTR text);
    // The next line without its CR LF or LF; FALSE at the end of the file.
    virtual BOOL ReadString(CString& text);

    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetLength() const override;
    void SetLength(ULONGLONG newLength) override;
    ULONGLONG GetPosition() const override;
    void Flush() override;
    void Close() override;
    void Abort() override;

    FILE* m_pStream;

private:
    void writeBytes(const char* bytes, size_t count);
    // A failed stream call, reported from errno.
    [[noreturn]] void throwStreamError();
    void checkOpen() const;

    bool m_bText;
};
