// The database connection: a file is opened by its path exactly, whatever characters the path
// holds, never created; a failed open keeps the connection that was open; compaction replaces
// the file with a compact copy and leaves nothing beside it.

#include "VdBsADOConnection.h"
#include "VdBsADORecordset.h"

#include "win/WinString.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace vdBsADOConnectionTest
{
namespace
{
// Runs SQL on a file through SQLite itself (creating it); false on any error.
bool execute(const std::filesystem::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    // sqlite3_open creates a missing file, which is how the tests make their databases. The SQL is
    // skipped when the open fails.
    bool ok = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // Closing is right after a failed open as well: SQLite may still have handed out a handle, and
    // closing a null one does nothing.
    sqlite3_close(db);
    return ok;
}

// Takes the length from the BSTR, so a null character inside the text does not cut it short. Any
// other type gives a fixed text that no marker equals.
std::wstring text(const _variant_t& value)
{
    return value.vt == VT_BSTR ? std::wstring(value.bstrVal, SysStringLen(value.bstrVal)) : L"(not a string)";
}

// A database whose one table "marker" holds `text`.
void makeMarkedDatabase(const std::filesystem::path& file, const std::string& text)
{
    // The text is pasted into the SQL literal, so it must hold no single quote.
    ASSERT_TRUE(execute(file, "CREATE TABLE marker(text TEXT); INSERT INTO marker VALUES ('" + text + "');"));
}

std::wstring wide(const std::filesystem::path& path)
{
    return vdhost::utf8ToWide(path.string());
}

// The marker text of the connection's file, read through a recordset on it.
std::wstring markerOf(VdBsADOConnection& connection)
{
    // Gives "(none)" both when the table cannot be opened and when it has no record, so either
    // case shows up as a wrong marker.
    VdBsADORecordset records;
    if (records.open(CString(L"marker"), &connection, adOpenStatic, adLockReadOnly, adCmdTable) != 1 ||
        records.isEOF())
        return L"(none)";
    return text(records.fieldValue(L"text"));
}
} // namespace

TEST(VdBsADOConnection, OpensOnlyExistingDatabases)
{
    const TempFolder folder("vd-ado");
    makeMarkedDatabase(folder / "first.db", "first");
    // This file exists but is no database, so finding the path is not enough for open to succeed.
    writeFileBytes(folder / "text.db", "not a database, only some text that is long enough to look at");
    // Taken before the first open, so that a file created by a failed one would show in the later
    // comparisons.
    const std::set<std::string> before = fileNamesIn(folder.path());

    VdBsADOConnection connection;
    EXPECT_EQ(connection.open(wide(folder / "missing.db").c_str(), adUseClient, adModeReadWrite), 0);
    EXPECT_EQ(connection.open(wide(folder / "text.db").c_str(), adUseClient, adModeReadWrite), 0);
    EXPECT_EQ(connection.open(nullptr, adUseClient, adModeReadWrite), 0); // nothing given yet
    EXPECT_EQ(connection.open(L"", adUseClient, adModeReadWrite), 0);
    EXPECT_EQ(connection.isOpen(), 0);
    EXPECT_EQ(connection.connection(), nullptr);
    EXPECT_EQ(fileNamesIn(folder.path()), before);

    ASSERT_EQ(connection.open(wide(folder / "first.db").c_str(), adUseServer, adModeReadWrite), 1);
    EXPECT_EQ(connection.isOpen(), 1);
    EXPECT_EQ(markerOf(connection), L"first");

    // A failed open keeps the file that was open.
    EXPECT_EQ(connection.open(wide(folder / "missing.db").c_str(), adUseClient, adModeReadWrite), 0);
    EXPECT_EQ(connection.isOpen(), 1);
    EXPECT_EQ(markerOf(connection), L"first");

    // Without a path the last file opens again.
    connection.close();
    EXPECT_EQ(connection.isOpen(), 0);
    // The file remembered is first.db, although missing.db was asked for later: a failed open does
    // not replace the remembered path.
    ASSERT_EQ(connection.open(nullptr, adUseClient, adModeReadWrite), 1);
    EXPECT_EQ(markerOf(connection), L"first");
    EXPECT_EQ(fileNamesIn(folder.path()), before);
}

TEST(VdBsADOConnection, ReadModeOpensReadOnly)
{
    const TempFolder folder("vd-ado");
    makeMarkedDatabase(folder / "data.db", "data");
    VdBsADOConnection connection;
    ASSERT_EQ(connection.open(wide(folder / "data.db").c_str(), adUseClient, adModeRead), 1);
    // Goes to the raw SQLite handle, so the refusal comes from the way the file was opened and not
    // from a check in the recordset.
    EXPECT_EQ(sqlite3_exec(connection.connection(), "INSERT INTO marker VALUES ('more')", nullptr, nullptr, nullptr),
              SQLITE_READONLY);
    // Opens again without a close and without a path. The file is kept while the mode comes from
    // the new call, so the same insert now succeeds.
    ASSERT_EQ(connection.open(nullptr, adUseClient, adModeReadWrite), 1);
    EXPECT_EQ(sqlite3_exec(connection.connection(), "INSERT INTO marker VALUES ('more')", nullptr, nullptr, nullptr),
              SQLITE_OK);
}

TEST(VdBsADOConnection, PathIsTheFileNameExactly)
{
    // Each name is a file of its own; a decoy carries the name that a connection text built
    // from the path would have opened.
    const struct
    {
        const char* name;
        const char* decoy;
    } cases[] = {
        {"a.db;Data Source=b.db;", "a.db"},
        {"it's \"quoted\".db", "it"},
        {"Данные; 'x'.db", "Данные"},
        {":memory:", nullptr},
        {"file:c.db?mode=memory", "c.db"},
    };
    for (const auto& c : cases)
    {
        const TempFolder folder("vd-ado");
        makeMarkedDatabase(folder / c.name, "exact");
        // If the path were cut or parsed, the decoy would open and the marker would read "decoy"
        // instead of "exact".
        if (c.decoy != nullptr)
            makeMarkedDatabase(folder / c.decoy, "decoy");
        // The first name could lead to two wrong files, a.db and the b.db named after "Data
        // Source=", so both are laid out.
        if (std::string(c.name).find(";Data Source=") != std::string::npos)
            makeMarkedDatabase(folder / "b.db", "decoy");
        const std::set<std::string> before = fileNamesIn(folder.path());

        VdBsADOConnection connection;
        ASSERT_EQ(connection.open(wide(folder / c.name).c_str(), adUseClient, adModeReadWrite), 1) << c.name;
        EXPECT_EQ(markerOf(connection), L"exact") << c.name;
        VdBsADORecordset records;
        // The recordset's own open by path must treat the name in the same way. The change made
        // here is looked for below through the connection.
        ASSERT_EQ(records.open(L"marker", wide(folder / c.name).c_str(), adUseClient, adOpenStatic, adLockOptimistic,
                               adCmdTable),
                  1)
            << c.name;
        records.setFieldValue(L"text", _variant_t(L"changed"));
        records.update();
        records.close();
        connection.close();
        EXPECT_EQ(fileNamesIn(folder.path()), before) << c.name;

        // A relative name (":memory:" among them) is a file in the working folder.
        const std::filesystem::path previous = std::filesystem::current_path();
        // SQLite gives ":memory:" and "file:" names a special meaning when they stand alone, which
        // an absolute path hides. The working folder is changed so that the bare name can be
        // tried.
        std::filesystem::current_path(folder.path());
        ASSERT_EQ(connection.open(vdhost::utf8ToWide(c.name).c_str(), adUseClient, adModeRead), 1) << c.name;
        // Reading "changed" proves that the relative name reached the same file the recordset
        // wrote to through the full path.
        EXPECT_EQ(markerOf(connection), L"changed") << c.name;
        connection.close();
        std::filesystem::current_path(previous);
    }
}

TEST(VdBsADOConnection, CompactionKeepsTheDataAndLeavesNoTemporaryFile)
{
    const TempFolder folder("vd-ado");
    const std::filesystem::path file = folder / "Сжатие; 'x'.db";
    // Writes 400 rows of 4000 bytes, about 1.6 MB, then keeps 10 of them. SQLite keeps the freed
    // pages in the file, so there is room to win back.
    ASSERT_TRUE(execute(file, "CREATE TABLE t(id INTEGER PRIMARY KEY, text TEXT, data BLOB);"
                              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                              " INSERT INTO t SELECT i, 'строка ' || i, zeroblob(4000) FROM n;"
                              "DELETE FROM t WHERE id > 10;"));
    ::chmod(file.c_str(), 0640);
    const auto sizeBefore = std::filesystem::file_size(file);
    const std::set<std::string> before = fileNamesIn(folder.path());

    EXPECT_EQ(VdBsADOConnection::compact(wide(file).c_str()), 1);
    // The ten rows left need about 40,000 bytes, well below a tenth of the former 1.6 MB.
    EXPECT_LT(std::filesystem::file_size(file), sizeBefore / 10);
    EXPECT_EQ(fileNamesIn(folder.path()), before);
    struct stat info
    {
    };
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions. The compact copy takes the
    // place of the file, so it must carry the 0640 set above and not the default for new files.
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    VdBsADORecordset records;
    // length(data) checks the size of the blobs without fetching them.
    ASSERT_EQ(records.open(L"SELECT id, text, length(data) AS size FROM t ORDER BY id", wide(file).c_str(),
                           adUseClient, adOpenStatic, adLockReadOnly, adCmdText),
              1);
    ASSERT_EQ(records.recordCount(), 10);
    records.moveLast();
    EXPECT_EQ(static_cast<LONG>(records.fieldValue(L"id")), 10);
    EXPECT_EQ(text(records.fieldValue(L"text")), L"строка 10");
    EXPECT_EQ(static_cast<LONG>(records.fieldValue(L"size")), 4000);
}

TEST(VdBsADOConnection, FailedCompactionChangesNothing)
{
    const TempFolder folder("vd-ado");
    const std::string text = "not a database, only some text that is long enough to look at";
    writeFileBytes(folder / "text.db", text);
    EXPECT_EQ(VdBsADOConnection::compact(wide(folder / "text.db").c_str()), 0);
    EXPECT_EQ(VdBsADOConnection::compact(wide(folder / "missing.db").c_str()), 0);
    // A folder exists as a path but is no file to compact.
    EXPECT_EQ(VdBsADOConnection::compact(wide(folder.path()).c_str()), 0);
    EXPECT_EQ(VdBsADOConnection::compact(nullptr), 0);
    EXPECT_EQ(fileNamesIn(folder.path()), std::set<std::string>{"text.db"});
    // The names alone would not show a damaged file, so its bytes are compared too.
    EXPECT_EQ(readFileBytes(folder / "text.db"), text);

    // Root may write whatever the permission bits say, so the folder could not be made to refuse
    // the copy.
    if (::geteuid() != 0)
    {
        // A folder that cannot take the copy.
        makeMarkedDatabase(folder / "data.db", "data");
        ::chmod(folder.path().c_str(), 0555);
        // Mode 0555 allows reading the database but not creating a file beside it, so compaction
        // fails with the original still in place.
        EXPECT_EQ(VdBsADOConnection::compact(wide(folder / "data.db").c_str()), 0);
        ::chmod(folder.path().c_str(), 0755);
        EXPECT_EQ(fileNamesIn(folder.path()), (std::set<std::string>{"data.db", "text.db"}));
    }
}
} // namespace vdBsADOConnectionTest
