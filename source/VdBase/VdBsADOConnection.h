#pragma once
// A connection to a database file (SQLite). The file is opened by its path through SQLite's own
// interface (never through a connection text built from the path), so any character of the
// path, ';' and quotes included, is part of the file name. The file must exist: opening never
// creates a database.

#include "VdBaseExport.h"
#include "vdbsADOTypes.h"

#include "mfc/CString.h"

struct sqlite3;

class VD_BASE_API VdBsADOConnection
{
public:
    VdBsADOConnection() = default;
    VdBsADOConnection(const VdBsADOConnection&) = delete;
    VdBsADOConnection& operator=(const VdBsADOConnection&) = delete;
    virtual ~VdBsADOConnection();

    // Opens the file at `path`, or, with a null path, the file of the last successful open.
    // `mode` adModeRead opens it read-only, any other mode for reading and writing; `location`
    // has no effect (recordsets always hold their records in memory). A connection already open
    // is replaced only when the new file opens. 1 on success; 0 when the file does not exist or
    // is not a database, with the connection and its remembered path as they were.
    int open(const wchar_t* path, CursorLocationEnum location, ConnectModeEnum mode);
    int isOpen() const { return m_nOpen; }
    // The SQLite handle of the open file, for statements the wrapper does not make itself
    // (creating tables, transactions); null when closed. The connection keeps it.
    sqlite3* connection() const { return m_pConnection; }
    // Closes the file when open.
    void close();

    // Compacts the database file at `path` in place: SQLite's VACUUM INTO writes a compact copy
    // under a temporary name in the same folder, which is flushed to disk and renamed over the
    // original (keeping its permission bits), so the file holds the old content or the new,
    // never a part. The file must not be open elsewhere while it is compacted. 1 on success;
    // 0 with the file unchanged and no temporary file left.
    static int compact(const wchar_t* path);

private:
    CString m_strDataSource; // the file of the last successful open
    int m_nOpen = 0;
    sqlite3* m_pConnection = nullptr;
};
