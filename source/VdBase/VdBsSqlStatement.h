#pragma once
// One prepared SQLite statement of the database wrapper, finalised with the object. Internal to
// the base module.

#include <sqlite3.h>

#include <string>

class VdBsSqlStatement
{
public:
    VdBsSqlStatement() = default;
    VdBsSqlStatement(const VdBsSqlStatement&) = delete;
    VdBsSqlStatement& operator=(const VdBsSqlStatement&) = delete;
    ~VdBsSqlStatement();

    // Prepares one statement; text after it other than white space and ';' is refused
    // (SQLITE_ERROR), so that a text never runs more than the one statement it was checked as.
    int prepare(sqlite3* db, const std::string& sql);
    sqlite3_stmt* handle() const { return m_pStatement; }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int step();
    // Steps to the end; SQLITE_DONE or the error.
    int run();
    void finalize();

private:
    sqlite3_stmt* m_pStatement = nullptr;
};
