#pragma once
// SQLite as the drawing files and the project databases use it.

namespace vdhost
{
// Sets SQLite's process-wide options, once, before the first connection: no memory statistics
// (SQLite takes a global mutex on every allocation to count them, and nothing here reads them).
// Called before every connection is opened; options SQLite no longer accepts once a connection
// is open are left as they are.
void prepareSqlite();
} // namespace vdhost
