// The row reader of drawing files: rows come in their order and whole (class names and
// streams byte for byte, across batches cut by rows and by bytes), stepped on the reader's
// thread or by next() itself; a row of another type or a failed step ends the rows there with
// the file's status, the rows before it handed over.

#include "db/DbFileRowReader.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace dbFileRowReaderTest
{
using vdhost::DbFileRowReader;

namespace
{
struct Stored
{
    std::int64_t handle, owner, erased;
    std::string cls;
    std::vector<std::uint8_t> stream;
};

// Rows of every shape the reader meets: empty streams, one stream larger than a batch's
// bytes, class names that change and repeat; more rows than two batches hold.
std::vector<Stored> makeRows()
{
    std::vector<Stored> rows;
    for (std::int64_t h = 1; h <= 40000; ++h)
    {
        Stored row{h, h / 7, h % 3 == 0 ? 1 : 0, h % 500 < 250 ? "AcDbXrecord" : "Участок", {}};
        const size_t size = h == 2500 ? (5u << 20) : static_cast<size_t>(h % 40);
        for (size_t i = 0; i < size; ++i)
            row.stream.push_back(static_cast<std::uint8_t>(h * 31 + i));
        rows.push_back(std::move(row));
    }
    return rows;
}

class Rows
{
public:
    explicit Rows(const std::vector<Stored>& rows)
    {
        EXPECT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK);
        exec("CREATE TABLE objects(handle INTEGER PRIMARY KEY, class TEXT, owner INTEGER, erased,"
             " stream BLOB)");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(m_db, "INSERT INTO objects VALUES(?1, ?2, ?3, ?4, ?5)", -1, &insert, nullptr);
        exec("BEGIN");
        for (const Stored& row : rows)
        {
            sqlite3_bind_int64(insert, 1, row.handle);
            sqlite3_bind_text(insert, 2, row.cls.data(), static_cast<int>(row.cls.size()), SQLITE_STATIC);
            sqlite3_bind_int64(insert, 3, row.owner);
            sqlite3_bind_int64(insert, 4, row.erased);
            sqlite3_bind_blob(insert, 5,
                              row.stream.empty() ? "" : static_cast<const void*>(row.stream.data()),
                              static_cast<int>(row.stream.size()), SQLITE_STATIC);
            EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
            sqlite3_reset(insert);
        }
        exec("COMMIT");
        sqlite3_finalize(insert);
    }
    ~Rows()
    {
        sqlite3_finalize(m_query);
        sqlite3_close(m_db);
    }
    void exec(const char* sql)
    {
        EXPECT_EQ(sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    sqlite3_stmt* query(const char* columns = "handle, class, owner, erased, stream")
    {
        sqlite3_finalize(m_query);
        m_query = nullptr;
        const std::string sql = std::string("SELECT ") + columns + " FROM objects ORDER BY handle";
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &m_query, nullptr), SQLITE_OK);
        return m_query;
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_query = nullptr;
};

// Takes the rows until the end; the number of rows taken.
size_t takeAll(DbFileRowReader& reader, const std::vector<Stored>& expected)
{
    size_t taken = 0;
    while (const DbFileRowReader::Row* row = reader.next())
    {
        const Stored& want = expected.at(taken++);
        EXPECT_EQ(row->handle, want.handle);
        EXPECT_EQ(row->owner, want.owner);
        EXPECT_EQ(row->erased, want.erased);
        EXPECT_EQ(std::string(row->className, row->classSize), want.cls);
        EXPECT_EQ(std::vector<std::uint8_t>(row->stream, row->stream + row->streamSize), want.stream)
            << "handle " << want.handle;
    }
    EXPECT_EQ(reader.next(), nullptr); // and stays at the end
    return taken;
}
} // namespace

TEST(DbFileRowReader, RowsComeWholeAndInOrderOnAThreadOrNot)
{
    const std::vector<Stored> stored = makeRows();
    Rows rows(stored);
    for (const bool onThread : {true, false})
    {
        SCOPED_TRACE(onThread ? "on its thread" : "stepped by next()");
        DbFileRowReader reader(rows.query(), onThread);
        EXPECT_EQ(takeAll(reader, stored), stored.size());
        EXPECT_EQ(reader.status(), Acad::eOk);
    }
    // A reader dropped after a few rows stops its thread.
    {
        DbFileRowReader reader(rows.query());
        for (int i = 0; i < 10; ++i)
            ASSERT_NE(reader.next(), nullptr);
    }
}

TEST(DbFileRowReader, ARowOfAnotherTypeOrAFailedStepEndsTheRows)
{
    const std::vector<Stored> stored = makeRows();
    Rows rows(stored);
    rows.exec("UPDATE objects SET erased = 'yes' WHERE handle = 34500");
    for (const bool onThread : {true, false})
    {
        SCOPED_TRACE(onThread ? "on its thread" : "stepped by next()");
        DbFileRowReader reader(rows.query(), onThread);
        EXPECT_EQ(takeAll(reader, stored), 34499u);
        EXPECT_EQ(reader.status(), Acad::eDwgNotRecoverable);
    }
    // Each column's type is checked: a blob class, a null owner, a text stream.
    struct Edit
    {
        const char* sql;
        size_t rowsBefore;
    };
    const Edit edits[] = {
        {"UPDATE objects SET class = x'41' WHERE handle = 8", 7},
        {"UPDATE objects SET owner = NULL WHERE handle = 9", 8},
        {"UPDATE objects SET stream = 'text' WHERE handle = 20001", 20000},
    };
    for (const Edit& edit : edits)
    {
        SCOPED_TRACE(edit.sql);
        Rows edited(stored);
        edited.exec(edit.sql);
        DbFileRowReader reader(edited.query());
        EXPECT_EQ(takeAll(reader, stored), edit.rowsBefore);
        EXPECT_EQ(reader.status(), Acad::eDwgNotRecoverable);
    }
    // A step that fails (an integer overflow raised in row 30000) ends the rows before it.
    DbFileRowReader failing(rows.query("handle, class,"
                                       " owner + CASE WHEN handle = 30000"
                                       " THEN abs(-9223372036854775807 - 1 + handle - 30000) ELSE 0 END,"
                                       " erased, stream"));
    EXPECT_EQ(takeAll(failing, stored), 29999u);
    EXPECT_EQ(failing.status(), Acad::eDwgNotRecoverable);
}
} // namespace dbFileRowReaderTest
