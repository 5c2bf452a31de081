#include "db/DbSqlite.h"

#include <sqlite3.h>

namespace vdhost
{
void prepareSqlite()
{
    // Once, in a function-local static (a thread arriving during the first call waits for it).
    // sqlite3_config is not itself thread-safe: it runs before the first connection exists,
    // since every connection here is opened after a call to this function.
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)configured;
}
} // namespace vdhost
