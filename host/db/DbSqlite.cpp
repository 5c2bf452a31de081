#include "db/DbSqlite.h"

#include <sqlite3.h>

namespace vdhost
{
void prepareSqlite()
{
    // A function-local static: set once, thread-safe, before the first sqlite3_open_v2 that
    // follows the first call.
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)configured;
}
} // namespace vdhost
