#pragma once
// SQLite as the drawing files and the project databases use it.

namespace vdhost
{
// Sets SQLite's process-wide options, once, before the first connection: no memory statistics
// (SQLite takes a global mutex on every allocation to count them, and nothing here reads them).
// Called before every connection is opened; options SQLite no longer accepts once a connection
// is open are left as they are.
void prepareSqlite();

// The name of the file layer (VFS) a connection whose writes go through the host's file layer
// opens with: the system's own, whose writes meet the file layer's write fault
// (setFileWriteFault) as replaceFileContents's do. Null when it cannot be made (the system's
// layer is then used). Calls prepareSqlite.
const char* sqliteFileLayer();
// The system's error of the last write, sync or truncation of a file of that layer that failed
// on the calling thread since it last opened one; 0 when none did. A disk without room is
// ENOSPC.
int sqliteFileLayerError();
} // namespace vdhost
