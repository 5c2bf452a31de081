#include "db/DbSqlite.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>

namespace dbSqliteTest
{
// Counts the memory SQLite holds after a connection has stored a row of 200 KB: 0 when the
// statistics are off.
sqlite3_int64 memoryCountedAfterAWrite()
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "CREATE TABLE t(a); INSERT INTO t VALUES(randomblob(200000));", nullptr, nullptr,
                     nullptr) != SQLITE_OK)
        std::exit(2);
    sqlite3_int64 current = -1;
    sqlite3_int64 highest = -1;
    sqlite3_status64(SQLITE_STATUS_MEMORY_USED, &current, &highest, 0);
    sqlite3_close(db);
    return current;
}

// SQLite's options hold for the whole process and are taken only before its first connection,
// so each case runs in a process of its own (the test program started anew for it).
TEST(DbSqliteDeathTest, PreparedProcessCountsNoMemory)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            vdhost::prepareSqlite();
            vdhost::prepareSqlite(); // a second call changes nothing
            std::exit(memoryCountedAfterAWrite() == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Without the preparation SQLite counts (so the case above shows the option at work).
    EXPECT_EXIT(std::exit(memoryCountedAfterAWrite() > 200000 ? 0 : 1), ::testing::ExitedWithCode(0), "");
}
} // namespace dbSqliteTest
