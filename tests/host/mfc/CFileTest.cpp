/*
 * Drives CFile, CStdioFile and CMemFile through their public calls and compares the result with
 * bytes on disk, returned counts and the cause carried by exceptions. The disk tests open files by
 * backslash path but verify them through std::filesystem and readFileBytes, so two independent
 * views of one file must agree. Many checks depend on the position left by the call before, so
 * statements inside a test cannot be reordered freely. Inner blocks end a file's life before its
 * bytes are read back or its name is opened again.
 */
#include "mfc/CException.h"
#include "mfc/CFile.h"
#include "mfc/CMemFile.h"
#include "mfc/CStdioFile.h"

#include "MfcThrows.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace cFileTest
{
namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class FileTest : public testing::Test
{
protected:
    // The path of `name` inside the folder, written Windows style with backslashes.
    CString windowsPath(const std::wstring& name) const
    {
        // The loop covers the whole string, not just `name`, because the folder part may come with
        // forward slashes: /tmp/x and data.bin become \tmp\x\data.bin.
        std::wstring path = m_dir.path().wstring() + L"\\" + name;
        for (wchar_t& ch : path)
            if (ch == L'/')
                ch = L'\\';
        return CString(path);
    }

    // Locals of a test body are destroyed before the fixture, so file objects go away before the
    // folder member does.
    const TempFolder m_dir{"vd-cfile"};
};

TEST_F(FileTest, WriteSeekReadAndLength)
{
    const CString name = windowsPath(L"data.bin");
    CFile file;
    // ASSERT rather than EXPECT, since nothing below makes sense without an open file.
    ASSERT_TRUE(file.Open(name, CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite));
    EXPECT_NE(file.m_hFile, CFile::hFileNull);
    file.Write("0123456789", 10);
    EXPECT_EQ(file.GetPosition(), 10u);
    EXPECT_EQ(file.GetLength(), 10u);
    // Offsets from the end are negative to go back: 10 - 4 = 6, which leaves "6789" to read.
    EXPECT_EQ(file.Seek(-4, CFile::end), 6u);
    // Zero-filled so that the four bytes read are terminated for the string comparison.
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, 16), 4u); // short at the end
    EXPECT_STREQ(buffer, "6789");
    // The short read stopped at 10, so going back 8 lands on 2.
    EXPECT_EQ(file.Seek(-8, CFile::current), 2u);
    file.SeekToBegin();
    EXPECT_EQ(file.Read(buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "012");
    file.SetLength(5);
    EXPECT_EQ(file.GetLength(), 5u);
    EXPECT_EQ(file.SeekToEnd(), 5u);
    file.SetLength(7); // grows with zeros
    file.Flush();
    // A negative offset from the start has no valid target and is refused with an exception, not
    // clamped to 0.
    EXPECT_EQ(mfcCause<CFileException>([&] { file.Seek(-1, CFile::begin); }), CFileException::badSeek);
    file.Close();
    EXPECT_EQ(file.m_hFile, CFile::hFileNull);
    // The length 7 must be given: without it the string would end at the first zero and the two
    // bytes added by SetLength(7) would go unchecked.
    EXPECT_EQ(readFileBytes(m_dir / "data.bin"), std::string("01234\0\0", 7));
}

TEST_F(FileTest, NamesUseBackslashesAndCyrillic)
{
    // Paths built from narrow (UTF-8) text: a wide path would convert through the C locale.
    fs::create_directories(m_dir / "Проект");
    const CString name = windowsPath(L"Проект\\трасса.txt");
    {
        CFile file(name, CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(file.GetFileName(), L"трасса.txt");
        // The file reports its path as std::filesystem spells it, not as the backslash string it
        // was opened with.
        EXPECT_EQ(file.GetFilePath(), CString::fromUtf8((m_dir / "Проект" / "трасса.txt").string()));
        file.Write("x", 1);
    }
    EXPECT_EQ(readFileBytes(m_dir / "Проект" / "трасса.txt"), "x");
    // A relative name is made absolute against the current folder.
    const fs::path saved = fs::current_path();
    fs::current_path(m_dir.path());
    {
        CFile file(L"Проект\\..\\rel.txt", CFile::modeCreate | CFile::modeWrite);
        // The ".." step is folded away, so Проект\..\rel.txt is reported as rel.txt directly
        // inside the current folder.
        EXPECT_EQ(file.GetFilePath(), CString::fromUtf8((m_dir / "rel.txt").string()));
    }
    // The current folder belongs to the whole process, so it is put back before the other tests
    // run and before the temporary folder is removed.
    fs::current_path(saved);
    EXPECT_TRUE(fs::exists(m_dir / "rel.txt"));
}

TEST_F(FileTest, CreateTruncatesUnlessNoTruncate)
{
    writeFileBytes(m_dir / "a.txt", "abcdef");
    {
        // With modeNoTruncate the old content stays and writing starts at 0, so "XY" replaces "ab"
        // and "cdef" survives.
        CFile file(windowsPath(L"a.txt"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        file.Write("XY", 2);
    }
    EXPECT_EQ(readFileBytes(m_dir / "a.txt"), "XYcdef");
    {
        // The same flags without modeNoTruncate empty the file first, so only the single new byte
        // remains.
        CFile file(windowsPath(L"a.txt"), CFile::modeCreate | CFile::modeWrite);
        file.Write("Z", 1);
    }
    EXPECT_EQ(readFileBytes(m_dir / "a.txt"), "Z");
    // NoTruncate also creates a missing file.
    CFile created(windowsPath(L"new.txt"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeRead);
    EXPECT_EQ(created.GetLength(), 0u);
}

TEST_F(FileTest, OpenFailuresReportTheirCause)
{
    // Each row pairs a name and flags with the expected cause. A missing parent folder counts as
    // fileNotFound; badPath is for a parent that exists but is a plain file, and opening a folder
    // itself is accessDenied.
    const struct
    {
        std::wstring name;
        UINT flags;
        int cause;
    } cases[] = {
        {L"missing.txt", CFile::modeRead, CFileException::fileNotFound},
        {L"nofolder\\x.txt", CFile::modeCreate | CFile::modeWrite, CFileException::fileNotFound},
        {L"plain.txt\\x.txt", CFile::modeRead, CFileException::badPath},
        {L"folder", CFile::modeRead, CFileException::accessDenied},
    };
    // The last two rows need these entries on disk before the loop starts.
    writeFileBytes(m_dir / "plain.txt", "p");
    fs::create_directories(m_dir / "folder");
    for (const auto& c : cases)
    {
        // Copying wide characters one by one into a narrow string works here because the names in
        // the table are plain ASCII.
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        const CString name = windowsPath(c.name);
        CFile file;
        CFileException error;
        // Given an exception object, Open reports failure by its result and fills in the object;
        // the constructor has no result, so it throws.
        EXPECT_FALSE(file.Open(name, c.flags, &error));
        EXPECT_EQ(error.m_cause, c.cause);
        // The recorded name is the caller's backslash string, unlike the path an open file
        // reports.
        EXPECT_EQ(error.m_strFileName, name);
        EXPECT_EQ(file.m_hFile, CFile::hFileNull);
        // The constructor throws the same cause.
        EXPECT_EQ(mfcCause<CFileException>([&] { CFile thrown(name, c.flags); }), c.cause);
    }
    CFileException missing;
    CFile file;
    EXPECT_FALSE(file.Open(windowsPath(L"missing.txt"), CFile::modeRead, &missing));
    // m_lOsError carries the errno value of the host, not a Windows error number.
    EXPECT_EQ(missing.m_lOsError, ENOENT);
}

TEST_F(FileTest, WrongDirectionAndClosedFileAreRefused)
{
    writeFileBytes(m_dir / "r.txt", "r");
    CFile reader(windowsPath(L"r.txt"), CFile::modeRead);
    EXPECT_EQ(mfcCause<CFileException>([&] { reader.Write("x", 1); }), CFileException::accessDenied);
    CFile writer(windowsPath(L"w.txt"), CFile::modeCreate | CFile::modeWrite);
    char ch;
    EXPECT_EQ(mfcCause<CFileException>([&] { writer.Read(&ch, 1); }), CFileException::accessDenied);
    CFile closed;
    // A file that was never opened gives invalidFile, which callers can tell apart from the
    // accessDenied of an open file used in the wrong direction.
    EXPECT_EQ(mfcCause<CFileException>([&] { closed.Read(&ch, 1); }), CFileException::invalidFile);
    EXPECT_EQ(mfcCause<CFileException>([&] { closed.GetLength(); }), CFileException::invalidFile);
}

TEST_F(FileTest, RemoveAndRename)
{
    writeFileBytes(m_dir / "a.txt", "a");
    writeFileBytes(m_dir / "b.txt", "b");
    CFile::Rename(windowsPath(L"a.txt"), windowsPath(L"c.txt"));
    EXPECT_FALSE(fs::exists(m_dir / "a.txt"));
    EXPECT_EQ(readFileBytes(m_dir / "c.txt"), "a");
    // Moving onto an existing file is refused, as on Windows.
    EXPECT_EQ(mfcCause<CFileException>([&] { CFile::Rename(windowsPath(L"c.txt"), windowsPath(L"b.txt")); }),
              CFileException::accessDenied);
    // The target keeps its own content, so the refusal came before anything was overwritten.
    EXPECT_EQ(readFileBytes(m_dir / "b.txt"), "b");
    EXPECT_EQ(
        mfcCause<CFileException>([&] { CFile::Rename(windowsPath(L"none.txt"), windowsPath(L"d.txt")); }),
        CFileException::fileNotFound);
    // This also shows that the refused rename left its source in place.
    CFile::Remove(windowsPath(L"c.txt"));
    EXPECT_FALSE(fs::exists(m_dir / "c.txt"));
    EXPECT_EQ(mfcCause<CFileException>([&] { CFile::Remove(windowsPath(L"c.txt")); }),
              CFileException::fileNotFound);
}

// Reading a buffered text file opened for writing, or the reverse, is access denied as for a
// plain file, and the failure is not left standing on the stream.
TEST_F(FileTest, StdioWrongDirectionIsAccessDeniedAndNotLeftStanding)
{
    {
        CStdioFile writer(windowsPath(L"w.txt"), CFile::modeCreate | CFile::modeWrite);
        writer.WriteString(L"line\n");
        char ch = 0;
        EXPECT_EQ(mfcCause<CFileException>([&] { writer.Read(&ch, 1); }), CFileException::accessDenied);
        CString line;
        EXPECT_EQ(mfcCause<CFileException>([&] { writer.ReadString(line); }), CFileException::accessDenied);
    }
    // The writer's block has to end first so that its line is on disk. The refused reads above
    // must not have damaged that line.
    CStdioFile reader(windowsPath(L"w.txt"), CFile::modeRead);
    EXPECT_EQ(mfcCause<CFileException>([&] { reader.WriteString(L"more"); }), CFileException::accessDenied);
    CString line;
    // Succeeds only if the refused write left the stream usable; the line end is not part of the
    // result.
    EXPECT_TRUE(reader.ReadString(line));
    EXPECT_EQ(line, L"line");
}

TEST(CMemFile, GrowsAndZeroFillsGaps)
{
    // The argument is the growth step, so writing six bytes already needs more than one step of 4.
    CMemFile file(4);
    file.Write("abcdef", 6);
    EXPECT_EQ(file.GetLength(), 6u);
    // Seeking past the end is allowed: 6 + 3 = 9. The write there makes the length 10, and bytes 6
    // to 8 read back as zeros.
    EXPECT_EQ(file.Seek(3, CFile::end), 9u);
    file.Write("Z", 1);
    EXPECT_EQ(file.GetLength(), 10u);
    file.SeekToBegin();
    char buffer[16];
    EXPECT_EQ(file.Read(buffer, 16), 10u);
    EXPECT_EQ(std::string(buffer, 10), std::string("abcdef\0\0\0Z", 10));
    EXPECT_EQ(file.Read(buffer, 1), 0u);
    file.SetLength(2);
    // The position was 10 and is pulled back to the new end by the shortening.
    EXPECT_EQ(file.GetPosition(), 2u);
    // From position 2, going back 3 would give -1.
    EXPECT_EQ(mfcCause<CFileException>([&] { file.Seek(-3, CFile::current); }), CFileException::badSeek);
    // A large file written four bytes at a time.
    CMemFile large;
    // Each number is stored at four times its own value, so the value read at an offset tells
    // whether growth kept every block in place.
    for (int i = 0; i < 100000; ++i)
        large.Write(&i, sizeof i);
    int value = 0;
    large.Seek(4 * 77777, CFile::begin);
    large.Read(&value, sizeof value);
    EXPECT_EQ(value, 77777);
}

// A null buffer with a count is refused first, as on Windows, also where nothing is left to
// read.
TEST(CMemFile, NullBufferWithACountIsRefusedEvenAtTheEnd)
{
    CMemFile file;
    EXPECT_TRUE(throwsInvalidArg([&] { file.Read(nullptr, 4); }));
    // With a count of zero the null buffer is accepted and nothing is read.
    EXPECT_EQ(file.Read(nullptr, 0), 0u);
}

TEST(CMemFile, AttachedBuffers)
{
    // A fixed buffer is the file's content and cannot grow.
    BYTE fixed[4] = {1, 2, 3, 4};
    // No growth step is passed, which is what makes the buffer fixed.
    CMemFile file(fixed, 4);
    EXPECT_EQ(file.GetLength(), 4u);
    BYTE read[4] = {};
    EXPECT_EQ(file.Read(read, 4), 4u);
    EXPECT_EQ(std::memcmp(read, fixed, 4), 0);
    file.Seek(0, CFile::begin);
    file.Write("\x09", 1);
    // The write went straight into the caller's array; the file works on that memory, not on a
    // copy.
    EXPECT_EQ(fixed[0], 9);
    file.SeekToEnd();
    // The position is 4 of 4, so one more byte would need growth, which a fixed buffer refuses
    // with a memory exception.
    EXPECT_TRUE(throwsMfc<CMemoryException>([&] { file.Write("x", 1); }));
    EXPECT_EQ(file.Detach(), fixed);
    EXPECT_EQ(file.GetLength(), 0u);

    // A growable malloc buffer starts empty; Detach hands back the (moved) buffer.
    BYTE* heap = static_cast<BYTE*>(std::malloc(2));
    CMemFile growable;
    growable.Attach(heap, 2, 16);
    EXPECT_EQ(growable.GetLength(), 0u);
    // Twelve bytes do not fit in two, so the buffer grows and `heap` may no longer be valid; from
    // here only the pointer from Detach may be used.
    growable.Write("hello, world", 12);
    // Taken before Detach, which resets the length to 0.
    const ULONGLONG length = growable.GetLength();
    BYTE* detached = growable.Detach();
    EXPECT_EQ(std::string(reinterpret_cast<char*>(detached), length), "hello, world");
    // Detach passes ownership to the caller, who has to free the buffer.
    std::free(detached);

    // After Detach the file owns a new buffer of its own.
    growable.Write("x", 1);
    EXPECT_EQ(growable.GetLength(), 1u);
    CFileException error;
    EXPECT_FALSE(growable.Open(L"x", CFile::modeRead, &error));
}

TEST_F(FileTest, StdioTextModeWritesCrLfAndUtf8)
{
    const CString name = windowsPath(L"t.txt");
    {
        CStdioFile file(name, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        file.WriteString(L"Дом\nline");
        file.WriteString(L"\n");
    }
    // Each Cyrillic letter takes two bytes in UTF-8, each \n becomes \r\n, and no byte-order mark
    // is written.
    EXPECT_EQ(readFileBytes(m_dir / "t.txt"), "\xD0\x94\xD0\xBE\xD0\xBC\r\nline\r\n");
    {
        CStdioFile file(name, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        file.WriteString(L"a\nb");
    }
    // In binary mode the \n stays a single byte.
    EXPECT_EQ(readFileBytes(m_dir / "t.txt"), "a\nb");
}

TEST_F(FileTest, StdioReadStringSplitsLinesAndDecodes)
{
    // CR LF, LF, an empty line, a Windows-1251 line, and a last line without an end.
    writeFileBytes(m_dir / "in.txt",
                   "\xEF\xBB\xBF\xD0\x94\xD0\xBE\xD0\xBC\r\nlf\n\r\n\xCF\xE8\xEA\xE5\xF2\r\nlast");
    // The UTF-8 byte-order mark at the start must not appear in the first line. The fourth line is
    // not valid UTF-8, so it has to be decoded as Windows-1251, which means the encoding is chosen
    // line by line.
    CStdioFile file(windowsPath(L"in.txt"), CFile::modeRead | CFile::typeText);
    std::vector<std::wstring> lines;
    CString line;
    while (file.ReadString(line))
        lines.push_back(line.str());
    const std::vector<std::wstring> expected = {L"Дом", L"lf", L"", L"Пикет", L"last"};
    EXPECT_EQ(lines, expected);
    // Reading on past the end keeps failing and leaves the argument empty instead of holding the
    // last line.
    EXPECT_FALSE(file.ReadString(line));
    EXPECT_TRUE(line.IsEmpty());
}

TEST_F(FileTest, StdioReadTranslatesCrLfInTextModeOnly)
{
    writeFileBytes(m_dir / "crlf.txt", "a\r\nb\rc\r");
    char buffer[16];
    {
        CStdioFile text(windowsPath(L"crlf.txt"), CFile::modeRead);
        // The length counts raw bytes on disk, before translation.
        EXPECT_EQ(text.GetLength(), 7u);
        const UINT n = text.Read(buffer, sizeof buffer);
        // Only a \r directly followed by \n is dropped, so seven bytes become six; the lone \r
        // after b and the one at the very end stay.
        EXPECT_EQ(std::string(buffer, n), "a\nb\rc\r");
        // Positions count raw bytes too. Offset 1 is the \r of the pair, and reading one character
        // from there yields the \n.
        text.Seek(1, CFile::begin);
        EXPECT_EQ(text.GetPosition(), 1u);
        EXPECT_EQ(text.Read(buffer, 1), 1u);
        EXPECT_EQ(buffer[0], '\n');
    }
    CStdioFile binary(windowsPath(L"crlf.txt"), CFile::modeRead | CFile::typeBinary);
    const UINT n = binary.Read(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, n), "a\r\nb\rc\r");
    binary.Close();
    CString line;
    EXPECT_EQ(mfcCause<CFileException>([&] { binary.ReadString(line); }), CFileException::invalidFile);
    EXPECT_EQ(
        mfcCause<CFileException>([&] { CStdioFile missing(windowsPath(L"none.txt"), CFile::modeRead); }),
        CFileException::fileNotFound);
}
} // namespace cFileTest
