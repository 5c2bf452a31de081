/*
 * Holds at most one SQLite statement through its life: preparing drops the one held before,
 * stepping or running executes it, and finalising, which the destructor also does, leaves the
 * object ready to prepare again.
 */
#include "VdBsSqlStatement.h"

VdBsSqlStatement::~VdBsSqlStatement()
{
    finalize();
}

int VdBsSqlStatement::prepare(sqlite3* db, const std::string& sql)
{
    finalize();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size() + 1), &m_pStatement, &tail);
    if (rc != SQLITE_OK)
    {
        finalize();
        return rc;
    }
    // SQLite leaves tail just past the first statement, so "SELECT 1; " passes, while "SELECT 1;
    // SELECT 2" is refused at the second S.
    for (; tail != nullptr && *tail != '\0'; ++tail)
    {
        if (*tail != ';' && *tail != ' ' && *tail != '\t' && *tail != '\r' && *tail != '\n')
        {
            finalize();
            return SQLITE_ERROR;
        }
    }
    // An empty text (or only a comment) prepares no statement.
    return m_pStatement != nullptr ? SQLITE_OK : SQLITE_ERROR;
}

int VdBsSqlStatement::step()
{
    return m_pStatement != nullptr ? sqlite3_step(m_pStatement) : SQLITE_MISUSE;
}

int VdBsSqlStatement::run()
{
    int rc = SQLITE_ROW;
    while ((rc = step()) == SQLITE_ROW)
    {
    }
    return rc;
}

void VdBsSqlStatement::finalize()
{
    if (m_pStatement != nullptr)
        sqlite3_finalize(m_pStatement);
    m_pStatement = nullptr;
}
