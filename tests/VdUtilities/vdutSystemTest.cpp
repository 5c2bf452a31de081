// GUID texts, whole files as byte arrays, folders with their parents, recursive file lists and
// database compaction, on files made in a temporary folder.

#include "vdutSystem.h"

#include "TempRegistry.h"

#include "db/AcDbHostApplicationServices.h"
#include "mfc/CFile.h"
#include "win/WinString.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vdutSystemTest
{
namespace
{
namespace fs = std::filesystem;

// Gives a test a directory of its own and deletes it with its whole content when the object goes
// out of scope. The name joins the process id with a counter, so neither parallel test processes
// nor two folders in one process share a directory. Tests declare it before the files they open in
// it, so it is destroyed after them.
class TempFolder
{
public:
    TempFolder()
    {
        m_path = fs::temp_directory_path() /
                 ("vdut-system-" + std::to_string(::getpid()) + "-" + std::to_string(++s_count));
        // A directory left by an earlier process with the same id is cleared first, so a test
        // starts from an empty one; a missing path is no error here.
        fs::remove_all(m_path);
        fs::create_directories(m_path);
    }
    ~TempFolder() { fs::remove_all(m_path); }
    const fs::path& path() const { return m_path; }
    // Full path of an entry as the wide text the tested functions take. The tail is passed on as
    // written: where the backslash is no separator for std::filesystem, a tail such as "a\b\c\"
    // reaches the tested function with its backslashes intact.
    CString text(const std::string& tail = "") const
    {
        return CString(vdhost::utf8ToWide((m_path / tail).string()).c_str());
    }

private:
    fs::path m_path;
    // Raised before use, so the first folder of a process ends in "-1". It is a plain int and
    // expects folders to be made on one thread.
    static inline int s_count = 0;
};

TEST(VdutGuid, RegistryTextRoundTripsInUpperCase)
{
    const CString text(L"{6B29FC40-CA47-1067-B31D-00DD010662DA}");
    EXPECT_EQ(vdutGUIDToString(vdutStringToGUID(text)), text);
    // Lower-case digits read the same GUID and come back upper case.
    EXPECT_EQ(vdutGUIDToString(vdutStringToGUID(CString(L"{6b29fc40-ca47-1067-b31d-00dd010662da}"))), text);
    const GUID guid = vdutStringToGUID(text);
    EXPECT_EQ(guid.Data1, 0x6B29FC40u);
    EXPECT_EQ(guid.Data2, 0xCA47);
    // The last two groups fill Data4 byte by byte, B3 1D 00 DD 01 06 62 DA, so index 7 holds the
    // final pair of digits.
    EXPECT_EQ(guid.Data4[7], 0xDA);
    // Not the registry form: the null GUID.
    for (const wchar_t* bad : {L"", L"6B29FC40-CA47-1067-B31D-00DD010662DA", L"{6B29FC40-CA47-1067-B31D-00DD010662D}"})
        EXPECT_EQ(vdutStringToGUID(CString(bad)), GUID_NULL) << vdhost::wideToUtf8(bad);
    // Two calls in a row must differ, and a fresh GUID must survive the trip through text, which
    // tries digits nobody picked by hand.
    const GUID a = vdutCreateGUID();
    const GUID b = vdutCreateGUID();
    EXPECT_NE(a, b);
    EXPECT_EQ(vdutStringToGUID(vdutGUIDToString(a)), a);
}

TEST(VdutFileVariant, BytesGoThroughAVariantUnchanged)
{
    const TempFolder folder;
    std::string bytes;
    // 37 is odd, so the first 256 products already take every byte value, zero and the line-end
    // characters included. A text-mode read or a stop at a zero byte would therefore change the
    // result.
    for (int i = 0; i < 1000; ++i)
        bytes.push_back(static_cast<char>(i * 37));
    {
        // The inner block closes the stream, and so flushes the bytes, before the file is opened
        // for reading below.
        std::ofstream out(folder.path() / "in.bin", std::ios::binary);
        out << bytes;
    }
    std::ofstream(folder.path() / "empty.bin").close();

    VARIANT variant{};
    CFile in(folder.text("in.bin"), CFile::modeRead);
    vdutFileToVariant(&in, &variant);
    ASSERT_EQ(variant.vt, VT_ARRAY | VT_I1);
    CFile out(folder.text("out.bin"), CFile::modeCreate | CFile::modeReadWrite);
    vdutVariantToFile(variant, &out);
    // Closed before the file is read back through another stream, so that no written bytes are
    // still held by this object.
    out.Close();
    // VARIANT is a plain struct without a destructor, so the array made by vdutFileToVariant has
    // to be freed by the caller.
    SafeArrayDestroy(variant.parray);
    std::ifstream back(folder.path() / "out.bin", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), {}), bytes);

    // An empty file: an array of no elements.
    VARIANT empty{};
    CFile none(folder.text("empty.bin"), CFile::modeRead);
    vdutFileToVariant(&none, &empty);
    ASSERT_EQ(empty.vt, VT_ARRAY | VT_I1);
    LONG upper = 0;
    ASSERT_EQ(SafeArrayGetUBound(empty.parray, 1, &upper), S_OK);
    // The number of elements is upper - lower + 1; with a lower bound of 0, an upper bound of -1
    // means none.
    EXPECT_EQ(upper, -1);
    SafeArrayDestroy(empty.parray);

    // Another kind of variant writes nothing.
    VARIANT number{};
    // A number carries no array, so the output file is created by CFile but must stay at length 0.
    number.vt = VT_I4;
    number.lVal = 7;
    CFile other(folder.text("other.bin"), CFile::modeCreate | CFile::modeReadWrite);
    vdutVariantToFile(number, &other);
    EXPECT_EQ(other.GetLength(), 0u);
}

// The product name as the host's installation records it, and as a record by hand; a record
// that does not fit the name's buffer or is no text reads as empty.
TEST(VdutProductName, ReadFromTheHostsProductKey)
{
    TempRegistry registry;
    // Before the product is registered there is no record to read, and the result is an empty name
    // rather than an error.
    EXPECT_TRUE(vdutGetProductName().IsEmpty());
    ASSERT_EQ(vdhost::registerHostProduct(), ERROR_SUCCESS);
    EXPECT_EQ(vdutGetProductName(), CString(L"VdHost"));

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, acdbHostApplicationServices()->getMachineRegistryProductRootKey(), 0,
                            KEY_WRITE, &key),
              ERROR_SUCCESS);
    // The longest name that fits, counted in bytes with its terminator: where wchar_t has four
    // bytes, 260 / 4 - 1 = 64 letters and the terminator take exactly 260 bytes. One more letter
    // makes 264 and must read as empty, not as a cut-off name.
    const std::wstring fits(260 / sizeof(wchar_t) - 1, L'Ж');
    const std::wstring tooLong = fits + L"Ж";
    struct Case
    {
        DWORD type;
        std::wstring text;
        std::wstring expected;
    };
    const Case cases[] = {{REG_SZ, L"Трасса 14", L"Трасса 14"}, {REG_SZ, fits, fits}, {REG_SZ, tooLong, L""}};
    for (const Case& c : cases)
    {
        // The size is given in bytes and includes the terminator. Each case overwrites the value
        // written by the one before.
        ASSERT_EQ(RegSetValueExW(key, L"ProductName", 0, c.type, reinterpret_cast<const BYTE*>(c.text.c_str()),
                                 static_cast<DWORD>((c.text.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
        EXPECT_EQ(std::wstring(vdutGetProductName().GetString()), c.expected);
    }
    // Four bytes would fit the buffer easily, so it is the value's type that must make the name
    // empty.
    const DWORD number = 14;
    ASSERT_EQ(RegSetValueExW(key, L"ProductName", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), sizeof(number)),
              ERROR_SUCCESS);
    EXPECT_TRUE(vdutGetProductName().IsEmpty());
    RegCloseKey(key);
}

TEST(VdutFolders, MissingParentsAreCreatedAndFilesListedRecursively)
{
    const TempFolder folder;
    // None of the three levels exists yet, and the path ends in a separator that must not count as
    // a further, nameless folder.
    EXPECT_EQ(vdutCreateFolder(folder.text("a\\b\\c\\")), 1);
    EXPECT_TRUE(fs::is_directory(folder.path() / "a" / "b" / "c"));
    EXPECT_EQ(vdutCreateFolder(folder.text("a/b")), 1); // exists
    std::ofstream(folder.path() / "file").close();
    EXPECT_EQ(vdutCreateFolder(folder.text("file/x/y")), 0); // a parent is a file

    // "*.xml": files matching in the folder and in subfolders whose names match too.
    fs::create_directories(folder.path() / "t" / "sub");
    // A directory whose own name matches the pattern; it must be searched but must not appear in
    // the list itself.
    fs::create_directories(folder.path() / "t" / "d.xml");
    for (const char* name : {"t/one.xml", "t/two.txt", "t/sub/hidden.xml", "t/d.xml/three.xml"})
        std::ofstream(folder.path() / name).close();
    CStringArray paths;
    // Of the four files two are expected: two.txt fails the pattern, and hidden.xml lies in "sub",
    // a folder whose name does not match "*.xml". The folder is passed with its closing backslash.
    EXPECT_EQ(vdutGetFilesListRecursively(folder.text("t") + L"\\", CString(L"*.xml"), paths), 1);
    std::vector<std::string> found;
    for (INT_PTR i = 0; i < paths.GetSize(); ++i)
    {
        std::string path = vdhost::wideToUtf8(static_cast<const wchar_t*>(paths[i]));
        // Separators are unified, paths made relative and the list sorted, so the comparison
        // depends neither on the host's separator nor on the order of the directory walk.
        std::replace(path.begin(), path.end(), '\\', '/');
        found.push_back(fs::path(path).lexically_relative(folder.path()).generic_string());
    }
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"t/d.xml/three.xml", "t/one.xml"}));
    CStringArray nothing;
    EXPECT_EQ(vdutGetFilesListRecursively(folder.text("t") + L"\\", CString(L"*.none"), nothing), 0);
}

TEST(VdutCompactJetDatabase, AFileWithConnectionTextInItsNameIsCompactedInPlace)
{
    const TempFolder folder;
    // A name that a connection string built from the path would split into other keys.
    const fs::path file = folder.path() / "base;Data Source=other.db;'x'.mdb";
    sqlite3* db = nullptr;
    // 300 rows of 4000 bytes make about 1.2 MB. Deleting all but five leaves the freed pages
    // inside the file, so it shrinks only when it is compacted.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE t(id INTEGER PRIMARY KEY, data BLOB);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300)"
                           " INSERT INTO t SELECT i, zeroblob(4000) FROM n; DELETE FROM t WHERE id > 5;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const auto before = fs::file_size(file);
    EXPECT_NE(vdutCompactJetDatabase(CString(vdhost::utf8ToWide(file.string()).c_str())), 0);
    // The five remaining rows need about 20,000 bytes, far below a tenth of the former size.
    EXPECT_LT(fs::file_size(file), before / 10);
    // This file would appear if the part of the name after "Data Source=" were taken for a path.
    EXPECT_FALSE(fs::exists(folder.path() / "other.db"));
    // One entry in the folder: the database under its own name, with no working copy left beside
    // it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM t", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    // A smaller file alone could also mean lost data, so the surviving rows are counted after
    // reopening.
    EXPECT_EQ(sqlite3_column_int(count, 0), 5);
    sqlite3_finalize(count);
    sqlite3_close(db);
    // A missing file: failure, nothing made.
    EXPECT_EQ(vdutCompactJetDatabase(folder.text("missing.mdb")), 0);
    EXPECT_FALSE(fs::exists(folder.path() / "missing.mdb"));
}
} // namespace
} // namespace vdutSystemTest
