#pragma once
// The host's drawing file (.vdw): a SQLite database.
//
//   meta(key TEXT PRIMARY KEY, value)            "format" = "vdw", "version" = 1
//   header(name TEXT PRIMARY KEY, value BLOB)    each header variable as a DWG file filer stream
//   classes(name TEXT PRIMARY KEY, dxfName TEXT, appName TEXT, proxyFlags INTEGER,
//           isEntity INTEGER)                    every class that has objects in the file
//   objects(handle INTEGER PRIMARY KEY, class TEXT, owner INTEGER, erased INTEGER, stream BLOB)
//                                                the object's dwgOutFields through a file filer
//                                                (ids filed as handles)
//   refs(handle, target, kind)                   the non-null ids each object files, in stream
//                                                order by rowid (kind: 0 soft pointer, 1 hard
//                                                pointer, 2 soft ownership, 3 hard ownership)
//
// Saving writes "<name>.tmp-<random>" in the same folder in one transaction, closes it,
// flushes it to disk (fsync) and renames it over the name; the folder is flushed after the
// rename. The temporary file needs no rollback journal (journal_mode OFF, synchronous OFF):
// a failure at any point removes it and the old file was never touched, and the explicit
// fsync before the rename orders the new file's contents before its name.
//
// Reading builds the drawing in a fresh database and hands it over only when everything read
// back whole, so a damaged file changes nothing.

#include "db/AcDbObjectId.h"
#include "rx/AcadErrorStatus.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class AcDbDatabase;

namespace vdhost
{
// Header values by name (see AcDbDatabase::writeHeaderValues).
struct DbHeaderValues
{
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> items;
};

// What a drawing file holds, for listing without reading the objects.
struct DbDrawingFileSummary
{
    struct ClassEntry
    {
        std::wstring name;
        std::wstring dxfName;
        std::wstring appName;
        int proxyFlags = 0;
        bool registered = false; // known to this process (else its objects read as proxies)
        std::int64_t objects = 0;
        std::int64_t erased = 0;
    };
    int version = 0;
    std::int64_t objects = 0;
    std::int64_t references = 0;
    std::vector<ClassEntry> classes; // by name
};

// An object of a drawing file whose stream did not read back: the file as its reader named
// it, the class its row names and its handle, and a serial that grows with every such read
// (0: none yet), so that a caller that sees only the status can tell which object and whether
// its own read found it.
struct DbDamagedObject
{
    std::wstring file;
    std::wstring className;
    std::uint64_t handle = 0;
    unsigned long serial = 0;
};

class DbDrawingFile
{
public:
    static constexpr int kVersion = 1;

    // Writes the database to path (see above). eFileAccessErr when the file cannot be made,
    // written or renamed; an object that fails to file answers its status (a proxy without an
    // original class: eNotApplicable); a header that would not read back answers
    // AcDbDatabase::checkHeaderIds's status before anything is written. The old file stays as
    // it was on any failure.
    static Acad::ErrorStatus save(AcDbDatabase* db, const std::wstring& path);

    // Reads the file into db, replacing db's objects and header. eFileNotFound, eFileAccessErr,
    // eDwgNotRecoverable (not a drawing file, or damaged: among others an ownership cycle, a
    // block record listing what is not its own entity or an entity twice, a symbol table
    // listing a record of another class or not its own, a dictionary of hard entries listing
    // an object it does not own, a required header id that is null or names no live object of
    // its class), eInvalidDwgVersion (newer format),
    // eDwgObjectImproperlyRead (an object stream that does not read back whole), or the
    // status of an object that refused its stream; eWasOpenForWrite / eWasOpenForRead when an
    // object of db is open. db is unchanged on failure.
    static Acad::ErrorStatus read(AcDbDatabase* db, const std::wstring& path);

    // The object the process's last read refused for its stream (eDwgObjectImproperlyRead, or
    // the status the object answered), as read noted it.
    static DbDamagedObject lastDamagedObject();

    // The classes and object counts of a file (same statuses as read for the file itself).
    static Acad::ErrorStatus summarize(const std::wstring& path, DbDrawingFileSummary& summary);

    // Called by save after every `every` object rows written, with the count so far, on the
    // thread that writes the rows (for tests that interrupt a save); null removes it.
    using RowHook = void (*)(std::int64_t rowsWritten);
    static void setRowHook(RowHook hook, std::int64_t every);
};
} // namespace vdhost
