#include "mfc/CArchive.h"
#include "mfc/CArray.h"
#include "mfc/CException.h"
#include "mfc/CList.h"
#include "mfc/CMemFile.h"
#include "mfc/CStdioFile.h"

#include "MfcThrows.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
using ByteList = std::vector<BYTE>;

template <class Fn> ByteList stored(Fn&& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
    }
    ByteList bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

template <class Fn> void loaded(ByteList bytes, Fn&& read)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    read(ar);
}
} // namespace

// The Windows original files a wchar_t (TCHAR) as one UTF-16 unit and a long as 32 bits;
// here both are wider, so their bytes would not be the archive's.
TEST(ArchivedElementWidths, WideCharactersAreUtf16Units)
{
    CArray<wchar_t, wchar_t> text;
    text.Add(L'A');
    text.Add(L'\x0416'); // Cyrillic Zhe
    const ByteList bytes = stored([&](CArchive& ar) { text.Serialize(ar); });
    EXPECT_EQ(bytes, (ByteList{0x02, 0x00, 0x41, 0x00, 0x16, 0x04}));

    CArray<wchar_t, wchar_t> back;
    loaded(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back[1], L'\x0416');

    // A list takes the same form, one element at a time.
    CList<wchar_t, wchar_t> list;
    list.AddTail(L'A');
    list.AddTail(L'\x0416');
    EXPECT_EQ(stored([&](CArchive& ar) { list.Serialize(ar); }), bytes);

    // Three units announced, two present: refused before reading.
    ByteList truncated = bytes;
    truncated[0] = 3;
    EXPECT_EQ(
        mfcCause<CArchiveException>([&] { loaded(truncated, [&](CArchive& ar) { back.Serialize(ar); }); }),
        CArchiveException::endOfFile);

    // A character beyond the BMP has no one-unit form.
    text.Add(static_cast<wchar_t>(0x1F600));
    EXPECT_TRUE(throwsInvalidArg([&] { stored([&](CArchive& ar) { text.Serialize(ar); }); }));
}

TEST(ArchivedElementWidths, LongsAreThirtyTwoBits)
{
    CArray<long, long> values;
    values.Add(-2);
    values.Add(INT32_MAX);
    const ByteList bytes = stored([&](CArchive& ar) { values.Serialize(ar); });
    EXPECT_EQ(bytes, (ByteList{0x02, 0x00, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
    CArray<long, long> back;
    loaded(bytes, [&](CArchive& ar) { back.Serialize(ar); });
    ASSERT_EQ(back.GetSize(), 2);
    EXPECT_EQ(back[0], -2);
    EXPECT_EQ(back[1], INT32_MAX);

    CArray<unsigned long, unsigned long> unsignedValues;
    unsignedValues.Add(0xFFFFFFFFUL);
    EXPECT_EQ(stored([&](CArchive& ar) { unsignedValues.Serialize(ar); }),
              (ByteList{0x01, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}));

    // Values a Windows long cannot hold are refused rather than cut.
    values.Add(1L << 40);
    EXPECT_TRUE(throwsInvalidArg([&] { stored([&](CArchive& ar) { values.Serialize(ar); }); }));
    unsignedValues.Add(0x100000000UL);
    EXPECT_TRUE(throwsInvalidArg([&] { stored([&](CArchive& ar) { unsignedValues.Serialize(ar); }); }));
}

namespace
{
class StdioDirection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "mfcdedupXXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    CString path(const char* name) const { return CString((m_dir / name).wstring().c_str()); }

    std::filesystem::path m_dir;
};
} // namespace

// Reading a file opened for writing, or the reverse, is access denied on Windows, for a
// buffered text file as for a plain one.
TEST_F(StdioDirection, WrongDirectionIsAccessDenied)
{
    {
        CStdioFile writer(path("w.txt"), CFile::modeCreate | CFile::modeWrite);
        writer.WriteString(L"line\n");
        char ch = 0;
        EXPECT_EQ(mfcCause<CFileException>([&] { writer.Read(&ch, 1); }), CFileException::accessDenied);
        CString line;
        EXPECT_EQ(mfcCause<CFileException>([&] { writer.ReadString(line); }), CFileException::accessDenied);
    }
    CStdioFile reader(path("w.txt"), CFile::modeRead);
    EXPECT_EQ(mfcCause<CFileException>([&] { reader.WriteString(L"more"); }), CFileException::accessDenied);
    // The failure is not left standing on the stream.
    CString line;
    EXPECT_TRUE(reader.ReadString(line));
    EXPECT_EQ(line, L"line");
}

// A null buffer with a count is refused first, as on Windows, also where nothing is left to
// read.
TEST(CMemFileArguments, NullBufferIsRefusedAtTheEnd)
{
    CMemFile file;
    EXPECT_TRUE(throwsInvalidArg([&] { file.Read(nullptr, 4); }));
    EXPECT_EQ(file.Read(nullptr, 0), 0u);
}
