/*
 * Opens and closes an SQLite database and compacts a database file on disk. The open handle, the
 * path and the open flag change together in open and close, and the destructor closes whatever is
 * left. Compacting uses a connection of its own: it writes a compacted copy beside the file,
 * flushes it and renames it over the original, so a failure before the rename leaves the original
 * in place.
 */
#include "VdBsADOConnection.h"

#include "VdBsSqlStatement.h"
#include "vdbsSqlite.h"

#include "win/WinFiles.h"

#include <cstdio>
#include <filesystem>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Flushes a file, or a folder so that a rename in it lasts.
bool syncCompactedPath(const std::string& path, bool folder)
{
    const int fd = ::open(path.c_str(), (folder ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}
} // namespace

VdBsADOConnection::~VdBsADOConnection()
{
    close();
}

int VdBsADOConnection::open(const wchar_t* path, CursorLocationEnum, ConnectModeEnum mode)
{
    // A null path opens the last successfully opened source again.
    const CString source = path != nullptr ? CString(path) : m_strDataSource;
    sqlite3* handle = nullptr;
    if (vdbsOpenDatabase(vdbsDatabaseFileName(source.GetString()), mode == adModeRead, &handle) != SQLITE_OK)
        return 0;
    // The old connection is closed only once the new one is open, so a failed open leaves it
    // usable.
    close();
    m_pConnection = handle;
    m_strDataSource = source;
    m_nOpen = 1;
    return 1;
}

void VdBsADOConnection::close()
{
    if (m_pConnection != nullptr)
        sqlite3_close_v2(m_pConnection);
    m_pConnection = nullptr;
    m_nOpen = 0;
}

int VdBsADOConnection::compact(const wchar_t* path)
{
    std::string target = vdbsDatabaseFileName(path);
    if (target.empty())
        return 0;
    // A symbolic link keeps pointing at the compacted file.
    std::error_code error;
    if (std::filesystem::is_symlink(target, error))
    {
        const std::filesystem::path resolved = std::filesystem::canonical(target, error);
        if (error)
            return 0;
        target = resolved.string();
    }
    struct stat original
    {
    };
    if (::stat(target.c_str(), &original) != 0 || !S_ISREG(original.st_mode))
        return 0;

    // The copy goes beside the file under a name the file layer knows, so that what a
    // compaction killed before its rename left is removed by the next one.
    vdhost::removeDeadTemporaries(target);
    const std::string temporary = vdhost::temporaryFileFor(target);
    bool done = false;
    {
        sqlite3* db = nullptr;
        if (vdbsOpenDatabase(target, true, &db) == SQLITE_OK)
        {
            VdBsSqlStatement vacuum;
            // VACUUM INTO writes to a new file and leaves the source unchanged.
            done = vacuum.prepare(db, "VACUUM INTO ?1") == SQLITE_OK &&
                   sqlite3_bind_text(vacuum.handle(), 1, temporary.c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK &&
                   vacuum.run() == SQLITE_DONE;
            // sqlite3_close refuses with SQLITE_BUSY while a statement is open, so the statement
            // is finalized first.
            vacuum.finalize();
            done = sqlite3_close(db) == SQLITE_OK && done;
        }
    }
    // The order matters: mode and contents are settled and flushed before the rename puts the copy
    // under the real name.
    done = done && ::chmod(temporary.c_str(), original.st_mode & 07777) == 0 && syncCompactedPath(temporary, false) &&
           std::rename(temporary.c_str(), target.c_str()) == 0;
    if (!done)
    {
        std::remove(temporary.c_str());
        return 0;
    }
    const size_t slash = target.rfind('/');
    // Flushing the folder makes the rename last: "/data/a.db" gives "/data", "/a.db" gives "/" and
    // "a.db" gives ".". The file is already replaced, so the result does not alter the answer.
    syncCompactedPath(slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash), true);
    return 1;
}
