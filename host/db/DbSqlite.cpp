#include "db/DbSqlite.h"

#include "win/WinFiles.h"

#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <unistd.h>

namespace vdhost
{
namespace
{
// The host's file layer under SQLite: the system's own file layer ("unix"), whose writes meet
// the file layer's write fault (setFileWriteFault) as the host's other writers do. A file of
// this layer is its own header followed by the system layer's file.
struct LayerFile
{
    sqlite3_file base;
    sqlite3_file* inner;
};

sqlite3_vfs* g_system = nullptr;
// The system's error of the last write, sync or truncation of a file of the layer that failed
// on this thread since it last opened one (0: none), kept as it happened: SQLite does not keep
// it for a disk without room, nor always for an I/O error.
thread_local int t_failedError = 0;

// Notes errno after a call of the system's layer that answered `rc`.
int noted(int rc)
{
    if (rc != SQLITE_OK)
        t_failedError = (rc & 0xff) == SQLITE_FULL ? ENOSPC : errno;
    return rc;
}

sqlite3_file* innerOf(sqlite3_file* file)
{
    return reinterpret_cast<LayerFile*>(file)->inner;
}

int layerClose(sqlite3_file* file)
{
    sqlite3_file* inner = innerOf(file);
    const int rc = inner->pMethods != nullptr ? inner->pMethods->xClose(inner) : SQLITE_OK;
    file->pMethods = nullptr;
    return rc;
}

int layerRead(sqlite3_file* file, void* bytes, int amount, sqlite3_int64 offset)
{
    sqlite3_file* inner = innerOf(file);
    return inner->pMethods->xRead(inner, bytes, amount, offset);
}

// A write that meets the fault writes the part below its limit, then fails as the system's
// layer fails on such an error: no room is SQLITE_FULL, any other error an I/O error with the
// error as the system's last one.
int layerWrite(sqlite3_file* file, const void* bytes, int amount, sqlite3_int64 offset)
{
    sqlite3_file* inner = innerOf(file);
    size_t allowed = 0;
    int error = 0;
    if (amount <= 0 || offset < 0 ||
        !fileWriteFaultMeets(static_cast<size_t>(offset), static_cast<size_t>(amount), allowed, error))
        return noted(inner->pMethods->xWrite(inner, bytes, amount, offset));
    if (allowed > 0)
        if (const int rc = noted(inner->pMethods->xWrite(inner, bytes, static_cast<int>(allowed), offset));
            rc != SQLITE_OK)
            return rc;
    if (error == 0)
        ::kill(::getpid(), SIGKILL);
    t_failedError = error;
    errno = error;
    return error == ENOSPC ? SQLITE_FULL : SQLITE_IOERR_WRITE;
}

int layerTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    sqlite3_file* inner = innerOf(file);
    return noted(inner->pMethods->xTruncate(inner, size));
}

int layerSync(sqlite3_file* file, int flags)
{
    sqlite3_file* inner = innerOf(file);
    return noted(inner->pMethods->xSync(inner, flags));
}

int layerFileSize(sqlite3_file* file, sqlite3_int64* size)
{
    sqlite3_file* inner = innerOf(file);
    return inner->pMethods->xFileSize(inner, size);
}

int layerLock(sqlite3_file* file, int lock)
{
    sqlite3_file* inner = innerOf(file);
    return inner->pMethods->xLock(inner, lock);
}

int layerUnlock(sqlite3_file* file, int lock)
{
    sqlite3_file* inner = innerOf(file);
    return inner->pMethods->xUnlock(inner, lock);
}

int layerCheckReservedLock(sqlite3_file* file, int* reserved)
{
    sqlite3_file* inner = innerOf(file);
    return inner->pMethods->xCheckReservedLock(inner, reserved);
}

int layerFileControl(sqlite3_file* file, int operation, void* argument)
{
    sqlite3_file* inner = innerOf(file);
    return inner->pMethods->xFileControl(inner, operation, argument);
}

int layerSectorSize(sqlite3_file* file)
{
    sqlite3_file* inner = innerOf(file);
    return inner->pMethods->xSectorSize(inner);
}

int layerDeviceCharacteristics(sqlite3_file* file)
{
    sqlite3_file* inner = innerOf(file);
    return inner->pMethods->xDeviceCharacteristics(inner);
}

// Shared memory and memory maps, as the system's layer has them (version 2 and 3 methods).
int layerShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory)
{
    sqlite3_file* inner = innerOf(file);
    return inner->pMethods->iVersion >= 2 ? inner->pMethods->xShmMap(inner, region, size, extend, memory)
                                          : SQLITE_IOERR_SHMMAP;
}

int layerShmLock(sqlite3_file* file, int offset, int count, int flags)
{
    sqlite3_file* inner = innerOf(file);
    return inner->pMethods->iVersion >= 2 ? inner->pMethods->xShmLock(inner, offset, count, flags)
                                          : SQLITE_IOERR_SHMLOCK;
}

void layerShmBarrier(sqlite3_file* file)
{
    sqlite3_file* inner = innerOf(file);
    if (inner->pMethods->iVersion >= 2)
        inner->pMethods->xShmBarrier(inner);
}

int layerShmUnmap(sqlite3_file* file, int deleteFlag)
{
    sqlite3_file* inner = innerOf(file);
    return inner->pMethods->iVersion >= 2 ? inner->pMethods->xShmUnmap(inner, deleteFlag) : SQLITE_OK;
}

int layerFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pages)
{
    sqlite3_file* inner = innerOf(file);
    if (inner->pMethods->iVersion >= 3)
        return inner->pMethods->xFetch(inner, offset, amount, pages);
    *pages = nullptr;
    return SQLITE_OK;
}

int layerUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page)
{
    sqlite3_file* inner = innerOf(file);
    return inner->pMethods->iVersion >= 3 ? inner->pMethods->xUnfetch(inner, offset, page) : SQLITE_OK;
}

const sqlite3_io_methods kLayerMethods = {
    3,
    layerClose,
    layerRead,
    layerWrite,
    layerTruncate,
    layerSync,
    layerFileSize,
    layerLock,
    layerUnlock,
    layerCheckReservedLock,
    layerFileControl,
    layerSectorSize,
    layerDeviceCharacteristics,
    layerShmMap,
    layerShmLock,
    layerShmBarrier,
    layerShmUnmap,
    layerFetch,
    layerUnfetch,
};

int layerOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    t_failedError = 0;
    auto* layer = reinterpret_cast<LayerFile*>(file);
    layer->inner = reinterpret_cast<sqlite3_file*>(layer + 1);
    layer->inner->pMethods = nullptr;
    const int rc = g_system->xOpen(g_system, name, layer->inner, flags, outFlags);
    // A file the system's layer did not open is not closed by SQLite: it has no methods.
    file->pMethods = rc == SQLITE_OK && layer->inner->pMethods != nullptr ? &kLayerMethods : nullptr;
    return rc;
}

// The layer's own calls, passed to the system's layer.
int layerDelete(sqlite3_vfs*, const char* name, int syncFolder)
{
    return g_system->xDelete(g_system, name, syncFolder);
}
int layerAccess(sqlite3_vfs*, const char* name, int flags, int* result)
{
    return g_system->xAccess(g_system, name, flags, result);
}
int layerFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return g_system->xFullPathname(g_system, name, size, out);
}
void* layerDlOpen(sqlite3_vfs*, const char* name)
{
    return g_system->xDlOpen(g_system, name);
}
void layerDlError(sqlite3_vfs*, int size, char* message)
{
    g_system->xDlError(g_system, size, message);
}
void (*layerDlSym(sqlite3_vfs*, void* library, const char* symbol))(void)
{
    return g_system->xDlSym(g_system, library, symbol);
}
void layerDlClose(sqlite3_vfs*, void* library)
{
    g_system->xDlClose(g_system, library);
}
int layerRandomness(sqlite3_vfs*, int size, char* out)
{
    return g_system->xRandomness(g_system, size, out);
}
int layerSleep(sqlite3_vfs*, int microseconds)
{
    return g_system->xSleep(g_system, microseconds);
}
int layerCurrentTime(sqlite3_vfs*, double* julianDay)
{
    return g_system->xCurrentTime(g_system, julianDay);
}
int layerGetLastError(sqlite3_vfs*, int size, char* message)
{
    if (t_failedError != 0)
        return t_failedError;
    return g_system->xGetLastError(g_system, size, message);
}
int layerCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* milliseconds)
{
    return g_system->xCurrentTimeInt64(g_system, milliseconds);
}

const char* registerFileLayer()
{
    g_system = sqlite3_vfs_find("unix");
    if (g_system == nullptr || g_system->iVersion < 2)
        return nullptr;
    static sqlite3_vfs layer = {
        2,
        static_cast<int>(sizeof(LayerFile)) + g_system->szOsFile,
        g_system->mxPathname,
        nullptr,
        "vdhost-files",
        nullptr,
        layerOpen,
        layerDelete,
        layerAccess,
        layerFullPathname,
        layerDlOpen,
        layerDlError,
        layerDlSym,
        layerDlClose,
        layerRandomness,
        layerSleep,
        layerCurrentTime,
        layerGetLastError,
        layerCurrentTimeInt64,
        nullptr,
        nullptr,
        nullptr,
    };
    return sqlite3_vfs_register(&layer, 0) == SQLITE_OK ? layer.zName : nullptr;
}
} // namespace

void prepareSqlite()
{
    // Once, in a function-local static (a thread arriving during the first call waits for it).
    // sqlite3_config is not itself thread-safe: it runs before the first connection exists,
    // since every connection here is opened after a call to this function.
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)configured;
}

int sqliteFileLayerError()
{
    return t_failedError;
}

const char* sqliteFileLayer()
{
    prepareSqlite();
    static const char* const name = registerFileLayer();
    return name;
}
} // namespace vdhost
