#include "db/DbDrawingFile.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbObject.h"
#include "db/AcDbProxyEntity.h"
#include "db/AcDbProxyObject.h"
#include "db/AcDbSymbolTable.h"
#include "db/DbFileRowReader.h"
#include "db/DbLargeMemory.h"
#include "db/DbSqlite.h"
#include "db/DbSlot.h"
#include "db/DbUndo.h"
#include "db/DwgMemoryFiler.h"
#include "rx/acrxRegistry.h"
#include "win/WinFiles.h"
#include "win/WinString.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vdhost
{
namespace
{
DbDrawingFile::RowHook g_rowHook = nullptr;
std::int64_t g_rowHookEvery = 0;
// The object the last refused read could not read (see DbDrawingFile::lastDamagedObject).
std::mutex g_damagedLock;
DbDamagedObject g_damaged;

// --- SQLite handles ---

struct Connection
{
    sqlite3* handle = nullptr;
    ~Connection() { close(); }
    bool close()
    {
        const bool ok = handle == nullptr || sqlite3_close(handle) == SQLITE_OK;
        handle = nullptr;
        return ok;
    }
    bool exec(const char* sql) { return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
};

struct Statement
{
    sqlite3_stmt* handle = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { finalize(); }
    void finalize()
    {
        sqlite3_finalize(handle);
        handle = nullptr;
    }
    bool prepare(Connection& db, const char* sql)
    {
        return sqlite3_prepare_v2(db.handle, sql, -1, &handle, nullptr) == SQLITE_OK;
    }
    // Runs a statement that returns no row, and makes it ready for the next bindings.
    bool run()
    {
        const int rc = sqlite3_step(handle);
        sqlite3_reset(handle);
        return rc == SQLITE_DONE;
    }
    void bindText(int index, const std::string& text)
    {
        sqlite3_bind_text(handle, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    // Not copied: the text must stay as it is until the statement has run.
    void bindKeptText(int index, const std::string& text)
    {
        sqlite3_bind_text(handle, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    void bindBlob(int index, const std::vector<std::uint8_t>& bytes) { bindBlob(index, bytes.data(), bytes.size()); }
    // Not copied either.
    void bindBlob(int index, const void* bytes, size_t size)
    {
        // A zero-length blob is still a blob, not NULL.
        sqlite3_bind_blob(handle, index, size == 0 ? "" : bytes, static_cast<int>(size), SQLITE_STATIC);
    }
    std::string columnText(int index)
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(handle, index));
        return text != nullptr ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(handle, index)))
                               : std::string();
    }
};

// --- Saving ---
//
// The objects are filed, in handle order, into a batch of ready rows, and each full batch is
// inserted into the temporary file at once, on the calling thread: a batch stays in the
// processor's caches from its filing to its insertion, and no second thread takes its share
// of a busy machine (a writer thread beside the filing cost more processor time than the
// filing itself).

// The file filer of saving: writes the stream and notes the non-null ids it files, in stream
// order, into the list it is given.
class CollectingFiler : public DwgMemoryFiler
{
public:
    struct Ref
    {
        std::uint64_t target;
        int kind;
    };
    explicit CollectingFiler(AcDbDatabase* db) : DwgMemoryFiler(AcDb::kFileFiler, db) {}
    std::vector<Ref>* refs = nullptr;

    Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) override
    {
        note(id, 0);
        return DwgMemoryFiler::writeSoftPointerId(id);
    }
    Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) override
    {
        note(id, 1);
        return DwgMemoryFiler::writeHardPointerId(id);
    }
    Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) override
    {
        note(id, 2);
        return DwgMemoryFiler::writeSoftOwnershipId(id);
    }
    Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) override
    {
        note(id, 3);
        return DwgMemoryFiler::writeHardOwnershipId(id);
    }

private:
    void note(const AcDbObjectId& id, int kind)
    {
        if (!id.isNull() && filerStatus() == Acad::eOk)
            refs->push_back({id.handle().value(), kind});
    }
};

struct ClassRow
{
    std::string dxfName;
    std::string appName;
    int proxyFlags = 0;
    bool isEntity = false;
};

// The classes of the saved rows by name. A row points at its name here: the map's keys stay
// where they are while names are added.
using SaveClasses = std::map<std::string, ClassRow>;

bool isEntityClass(const AcRxClass* cls)
{
    const AcRxClass* entity = rxFindClass(L"AcDbEntity");
    return entity != nullptr && cls != nullptr && cls->isDerivedFrom(entity);
}

bool syncPath(const std::string& path, bool directory)
{
    const int fd = ::open(path.c_str(), (directory ? O_DIRECTORY : 0) | O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

const char* const kSchema = "CREATE TABLE meta(key TEXT PRIMARY KEY, value);"
                            "CREATE TABLE header(name TEXT PRIMARY KEY, value BLOB);"
                            "CREATE TABLE classes(name TEXT PRIMARY KEY, dxfName TEXT, appName TEXT,"
                            " proxyFlags INTEGER, isEntity INTEGER);"
                            "CREATE TABLE objects(handle INTEGER PRIMARY KEY, class TEXT, owner INTEGER,"
                            " erased INTEGER, stream BLOB);"
                            "CREATE TABLE refs(handle INTEGER, target INTEGER, kind INTEGER);";

// Object rows filed and ready to insert: the streams and the references of the rows one
// after another, each row noting where its stream and its references end.
struct SaveBatch
{
    // About this many rows or stream bytes make a batch (a bigger object makes one alone).
    static constexpr size_t kRows = 1024;
    static constexpr size_t kStreamBytes = 256 * 1024;

    struct Row
    {
        sqlite3_int64 handle;
        sqlite3_int64 owner; // 0 for none
        const std::string* cls;
        size_t streamEnd;
        size_t refEnd;
        bool erased;
    };
    std::vector<Row> rows;
    std::vector<std::uint8_t> streams;
    std::vector<CollectingFiler::Ref> refs;

    bool full() const { return rows.size() >= kRows || streams.size() >= kStreamBytes; }
    void clear()
    {
        rows.clear();
        streams.clear();
        refs.clear();
    }
};

// Writes the rows into the temporary file in one transaction: the file's tables and the
// meta and header rows, then each batch's object rows followed by their references, the class
// rows last. Object and reference rows go kGroupRows to a statement: one statement run per row
// would cost SQLite about twice the work (each run starts, seeks the table from its root and
// ends again), where one run of a group appends its rows to the table where the last stopped.
class SaveRowWriter
{
public:
    // Creates the tables and writes the meta and header rows.
    Acad::ErrorStatus begin(const std::string& temp, const DbHeaderValues& header, std::uint64_t handseed)
    {
        // The connection is used by one thread at a time: no locking inside SQLite. Its writes
        // go through the host's file layer.
        if (sqlite3_open_v2(temp.c_str(), &m_file.handle,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            sqliteFileLayer()) != SQLITE_OK)
            return Acad::eFileAccessErr;
        if (!m_file.exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA locking_mode=EXCLUSIVE;"
                         " PRAGMA page_size=16384; BEGIN;") ||
            !m_file.exec(kSchema))
            return Acad::eFileAccessErr;
        // Watches the file's writes to start them early (see insert).
        m_written = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);

        if (!m_meta.prepare(m_file, "INSERT INTO meta(key, value) VALUES(?1, ?2)") ||
            !m_headerRow.prepare(m_file, "INSERT INTO header(name, value) VALUES(?1, ?2)") ||
            !m_classRow.prepare(m_file, "INSERT INTO classes(name, dxfName, appName, proxyFlags, isEntity)"
                                        " VALUES(?1, ?2, ?3, ?4, ?5)") ||
            !m_objectRow.prepare(m_file, "INSERT INTO objects(handle, class, owner, erased, stream)"
                                         " VALUES(?1, ?2, ?3, ?4, ?5)") ||
            !m_refRow.prepare(m_file, "INSERT INTO refs(handle, target, kind) VALUES(?1, ?2, ?3)"))
            return Acad::eFileAccessErr;
        // Where the library takes fewer parameters in a statement than a group binds, the rows
        // go one by one.
        if (sqlite3_limit(m_file.handle, SQLITE_LIMIT_VARIABLE_NUMBER, -1) >= static_cast<int>(5 * kGroupRows) &&
            (!m_objectGroup.prepare(m_file, groupInsert("objects(handle, class, owner, erased, stream)", 5).c_str()) ||
             !m_refGroup.prepare(m_file, groupInsert("refs(handle, target, kind)", 3).c_str())))
            return Acad::eFileAccessErr;

        m_meta.bindText(1, "format");
        m_meta.bindText(2, "vdw");
        if (!m_meta.run())
            return Acad::eFileAccessErr;
        m_meta.bindText(1, "version");
        sqlite3_bind_int(m_meta.handle, 2, DbDrawingFile::kVersion);
        if (!m_meta.run())
            return Acad::eFileAccessErr;
        m_meta.bindText(1, "handseed");
        sqlite3_bind_int64(m_meta.handle, 2, static_cast<sqlite3_int64>(handseed));
        if (!m_meta.run())
            return Acad::eFileAccessErr;

        for (const auto& [name, value] : header.items)
        {
            m_headerRow.bindText(1, name);
            m_headerRow.bindBlob(2, value.data(), value.size());
            if (!m_headerRow.run())
                return Acad::eFileAccessErr;
        }
        return Acad::eOk;
    }

    Acad::ErrorStatus insert(const SaveBatch& batch)
    {
        const size_t rows = batch.rows.size();
        size_t at = 0;
        size_t stream = 0;
        const auto bindObject = [&](Statement& statement, int first, const SaveBatch::Row& row)
        {
            sqlite3_bind_int64(statement.handle, first, row.handle);
            statement.bindKeptText(first + 1, *row.cls);
            sqlite3_bind_int64(statement.handle, first + 2, row.owner);
            sqlite3_bind_int(statement.handle, first + 3, row.erased ? 1 : 0);
            statement.bindBlob(first + 4, batch.streams.data() + stream, row.streamEnd - stream);
            stream = row.streamEnd;
        };
        if (m_objectGroup.handle != nullptr)
            for (; rows - at >= kGroupRows; at += kGroupRows)
            {
                for (size_t i = 0; i < kGroupRows; ++i)
                    bindObject(m_objectGroup, static_cast<int>(5 * i + 1), batch.rows[at + i]);
                if (!m_objectGroup.run())
                    return Acad::eFileAccessErr;
            }
        for (; at < rows; ++at)
        {
            bindObject(m_objectRow, 1, batch.rows[at]);
            if (!m_objectRow.run())
                return Acad::eFileAccessErr;
        }

        // The references in their order, each with the handle of the row that filed it.
        const size_t refs = batch.refs.size();
        size_t ref = 0;
        size_t owner = 0; // the row of the next reference
        const auto bindRef = [&](Statement& statement, int first)
        {
            while (batch.rows[owner].refEnd <= ref)
                ++owner;
            sqlite3_bind_int64(statement.handle, first, batch.rows[owner].handle);
            sqlite3_bind_int64(statement.handle, first + 1, static_cast<sqlite3_int64>(batch.refs[ref].target));
            sqlite3_bind_int(statement.handle, first + 2, batch.refs[ref].kind);
            ++ref;
        };
        if (m_refGroup.handle != nullptr)
            while (refs - ref >= kGroupRows)
            {
                for (size_t i = 0; i < kGroupRows; ++i)
                    bindRef(m_refGroup, static_cast<int>(3 * i + 1));
                if (!m_refGroup.run())
                    return Acad::eFileAccessErr;
            }
        while (ref < refs)
        {
            bindRef(m_refRow, 1);
            if (!m_refRow.run())
                return Acad::eFileAccessErr;
        }

        if (g_rowHook != nullptr && g_rowHookEvery > 0)
            for (std::int64_t next = (m_rows / g_rowHookEvery + 1) * g_rowHookEvery;
                 next <= m_rows + static_cast<std::int64_t>(rows); next += g_rowHookEvery)
                g_rowHook(next);
        m_rows += static_cast<std::int64_t>(rows);
        // What SQLite has written so far goes to the disk while the rows go on, rather than
        // all at the sync that ends the save (only started here: the sync still waits for it).
        // The file grows by at least the streams inserted: its size is looked at only once
        // they make a part of the flushing step, not after every batch.
        m_streamsSinceLook += batch.streams.size();
        struct stat file
        {
        };
        if (m_written >= 0 && m_streamsSinceLook >= kFlushBytes / 4 && ::fstat(m_written, &file) == 0)
        {
            m_streamsSinceLook = 0;
            if (file.st_size >= m_flushedSize + kFlushBytes)
            {
                ::sync_file_range(m_written, 0, 0, SYNC_FILE_RANGE_WRITE);
                m_flushedSize = file.st_size;
            }
        }
        return Acad::eOk;
    }

    // Writes the class rows and commits.
    Acad::ErrorStatus finish(const SaveClasses& classes)
    {
        for (const auto& [name, row] : classes)
        {
            m_classRow.bindText(1, name);
            m_classRow.bindText(2, row.dxfName);
            m_classRow.bindText(3, row.appName);
            sqlite3_bind_int(m_classRow.handle, 4, row.proxyFlags);
            sqlite3_bind_int(m_classRow.handle, 5, row.isEntity ? 1 : 0);
            if (!m_classRow.run())
                return Acad::eFileAccessErr;
        }
        return m_file.exec("COMMIT;") ? Acad::eOk : Acad::eFileAccessErr;
    }

    // The system's error of the file's last failed operation (0 when none is known). SQLite
    // says a disk without room as SQLITE_FULL and keeps no system error for it, nor always
    // for an I/O error: the file layer under it keeps the error of its failed write or sync.
    int systemError() const
    {
        if (m_file.handle == nullptr)
            return 0;
        const int code = sqlite3_extended_errcode(m_file.handle) & 0xff;
        if (code == SQLITE_FULL)
            return ENOSPC;
        if (code != SQLITE_IOERR && code != SQLITE_CANTOPEN)
            return 0;
        if (const int error = sqliteFileLayerError(); error != 0 && code == SQLITE_IOERR)
            return error;
        return sqlite3_system_errno(m_file.handle);
    }

    // Closes the file (uncommitted, it holds nothing worth keeping); false when it could
    // not be closed.
    bool close()
    {
        if (m_written >= 0)
            ::close(m_written);
        m_written = -1;
        for (Statement* statement :
             {&m_meta, &m_headerRow, &m_classRow, &m_objectRow, &m_refRow, &m_objectGroup, &m_refGroup})
            statement->finalize();
        return m_file.close();
    }
    ~SaveRowWriter() { close(); }

private:
    static constexpr off_t kFlushBytes = 8 << 20;
    static constexpr size_t kGroupRows = 64;

    // INSERT INTO <table> VALUES (?, ...), ... : kGroupRows rows of columns parameters.
    static std::string groupInsert(const char* table, int columns)
    {
        std::string row = "(?";
        for (int i = 1; i < columns; ++i)
            row += ",?";
        row += ')';
        std::string sql = std::string("INSERT INTO ") + table + " VALUES" + row;
        for (size_t i = 1; i < kGroupRows; ++i)
            sql += "," + row;
        return sql;
    }

    Connection m_file;
    int m_written = -1; // the file, read-only, for starting its writes
    off_t m_flushedSize = 0;
    size_t m_streamsSinceLook = 0; // stream bytes inserted since the file's size was looked at
    Statement m_meta, m_headerRow, m_classRow, m_objectRow, m_refRow;
    Statement m_objectGroup, m_refGroup; // kGroupRows rows a run (none where the library takes fewer parameters)
    std::int64_t m_rows = 0;
};

// Files the objects of slots (in handle order) into the batch, handing it to send whenever it
// is full and at the end; send answers false when the rows are no longer wanted (the file
// failed), which ends the filing. classes receives the class of every row.
template <typename Send>
Acad::ErrorStatus fileObjects(AcDbDatabase* db, const DbSlotList& slots, SaveClasses& classes, SaveBatch& batch,
                              Send&& send)
{
    // The row name of each class met that is not a proxy's.
    std::unordered_map<const AcRxClass*, const std::string*> named;
    const AcRxClass* lastClass = nullptr;
    const std::string* lastName = nullptr;
    CollectingFiler filer(db);
    filer.refs = &batch.refs;
    for (DbSlot* slot : slots)
    {
        AcDbObject* object = slot->object;
        AcDbObject* opened = nullptr;
        if (!object->isReadEnabled())
        {
            const Acad::ErrorStatus es = acdbOpenAcDbObject(opened, AcDbObjectId(slot), AcDb::kForRead, true);
            if (es != Acad::eOk)
                return es;
        }
        filer.clear();
        Acad::ErrorStatus es = object->dwgOutFields(&filer);

        // The class the row names: a proxy's original one.
        const auto noteProxy = [&](const auto* proxy, bool isEntity)
        {
            lastClass = nullptr;
            const auto [entry, added] = classes.try_emplace(wideToUtf8(proxy->originalClassName()));
            if (added)
                entry->second = ClassRow{wideToUtf8(proxy->originalDxfName()), wideToUtf8(proxy->originalAppName()),
                                         proxy->proxyFlags(), isEntity};
            lastName = &entry->first;
        };
        const AcRxClass* cls = object->isA();
        if (cls == nullptr)
        {
            // An object of a class no module registered (its module's library is in the
            // process, its initialisation never ran): no class row can name it.
            if (opened != nullptr)
                opened->close();
            return Acad::eWrongObjectType;
        }
        if (cls == lastClass)
        {
        }
        else if (const auto known = named.find(cls); known != named.end())
        {
            lastClass = cls;
            lastName = known->second;
        }
        else if (const AcDbProxyObject* proxy = AcDbProxyObject::cast(object))
            noteProxy(proxy, false);
        else if (const AcDbProxyEntity* proxyEntity = AcDbProxyEntity::cast(object))
            noteProxy(proxyEntity, true);
        else
        {
            const auto [entry, added] = classes.try_emplace(wideToUtf8(cls->name()));
            if (added)
                entry->second = ClassRow{cls->dxfName() != nullptr ? wideToUtf8(cls->dxfName()) : std::string(),
                                         cls->appName() != nullptr ? wideToUtf8(cls->appName()) : std::string(),
                                         cls->proxyFlags(), isEntityClass(cls)};
            lastClass = cls;
            lastName = &entry->first;
            named.emplace(cls, lastName);
        }
        const AcDbObjectId owner = object->ownerId();
        if (opened != nullptr)
            opened->close();
        if (es != Acad::eOk)
            return es;
        // A proxy made without an original class has no class row to read back under.
        if (lastName->empty())
            return Acad::eNotApplicable;

        const std::uint8_t* stream = filer.byteData();
        batch.streams.insert(batch.streams.end(), stream, stream + filer.byteSize());
        // The owner's handle as the stream files it.
        batch.rows.push_back({static_cast<sqlite3_int64>(slot->handle.value()),
                              owner.isNull() ? 0 : static_cast<sqlite3_int64>(owner.handle().value()), lastName,
                              batch.streams.size(), batch.refs.size(), slot->erased()});
        if (batch.full() && !send(batch))
            return Acad::eOk; // the file failed: its status tells why
    }
    if (!batch.rows.empty())
        send(batch);
    return Acad::eOk;
}

// Writes the drawing into the temporary file: each batch of rows is inserted as soon as it is
// filed. The first failure in row order is answered, the file's own or an object's.
Acad::ErrorStatus writeDrawing(const std::string& temp, AcDbDatabase* db, const DbSlotList& slots,
                               const DbHeaderValues& header, std::uint64_t handseed, int& systemError)
{
    SaveRowWriter writer;
    SaveClasses classes;
    Acad::ErrorStatus written = writer.begin(temp, header, handseed);
    Acad::ErrorStatus filed = Acad::eOk;
    if (written == Acad::eOk)
    {
        SaveBatch batch;
        filed = fileObjects(db, slots, classes, batch,
                            [&](SaveBatch& full)
                            {
                                written = writer.insert(full);
                                full.clear();
                                return written == Acad::eOk;
                            });
    }
    if (written == Acad::eOk && filed == Acad::eOk)
        written = writer.finish(classes);
    systemError = written != Acad::eOk ? writer.systemError() : 0;
    if (!writer.close() && written == Acad::eOk)
    {
        written = Acad::eFileAccessErr;
        systemError = errno;
    }
    // A failure of the file came first in row order: the filing stopped at or after it.
    return written != Acad::eOk ? written : filed;
}

// --- Reading ---

// Opens a drawing file for reading and checks its format and version.
Acad::ErrorStatus openForRead(const std::wstring& path, Connection& file, int* version = nullptr)
{
    const std::string name = wideToUtf8(path);
    struct stat info
    {
    };
    if (::stat(name.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Acad::eFileNotFound : Acad::eFileAccessErr;
    if (!S_ISREG(info.st_mode) || ::access(name.c_str(), R_OK) != 0)
        return Acad::eFileAccessErr;
    prepareSqlite();
    if (sqlite3_open_v2(name.c_str(), &file.handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK)
        return Acad::eFileAccessErr;

    // The file's own schema is not trusted: the tables read must be plain stored tables. A view
    // (a recursive one has no end) or a generated column (zeroblob(1e9) in every row) would make
    // the reader compute without bound what the file does not hold.
    sqlite3_db_config(file.handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(file.handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    {
        // A file that is not a database fails here (SQLITE_NOTADB).
        Statement tables;
        if (!tables.prepare(file, "SELECT name, type, sql FROM sqlite_master"
                                  " WHERE lower(name) IN ('meta', 'header', 'classes', 'objects', 'refs')"))
            return Acad::eDwgNotRecoverable;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(tables.handle)) == SQLITE_ROW)
        {
            if (tables.columnText(1) != "table" ||
                sqlite3_strnicmp(tables.columnText(2).c_str(), "CREATE TABLE", 12) != 0)
                return Acad::eDwgNotRecoverable;
            Statement columns;
            if (!columns.prepare(file, ("SELECT COUNT(*) FROM pragma_table_xinfo('" + tables.columnText(0) +
                                        "') WHERE hidden <> 0")
                                           .c_str()) ||
                sqlite3_step(columns.handle) != SQLITE_ROW || sqlite3_column_int64(columns.handle, 0) != 0)
                return Acad::eDwgNotRecoverable;
        }
        if (rc != SQLITE_DONE)
            return Acad::eDwgNotRecoverable;
    }

    // A database without the table fails here.
    Statement meta;
    if (!meta.prepare(file, "SELECT key, value FROM meta"))
        return Acad::eDwgNotRecoverable;
    std::string format;
    sqlite3_int64 stored = -1;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(meta.handle)) == SQLITE_ROW)
    {
        const std::string key = meta.columnText(0);
        if (key == "format")
            format = meta.columnText(1);
        else if (key == "version" && sqlite3_column_type(meta.handle, 1) == SQLITE_INTEGER)
            stored = sqlite3_column_int64(meta.handle, 1);
    }
    if (rc != SQLITE_DONE || format != "vdw" || stored < 1)
        return Acad::eDwgNotRecoverable;
    if (stored > DbDrawingFile::kVersion)
        return Acad::eInvalidDwgVersion;
    if (version != nullptr)
        *version = static_cast<int>(stored);
    return Acad::eOk;
}

struct FileClass
{
    std::wstring name;
    std::wstring dxfName;
    std::wstring appName;
    int proxyFlags = 0;
    bool isEntity = false;
    AcRxClass* cls = nullptr; // registered database class with a constructor, or null
    bool keepsList = false;   // cls is a block record, a symbol table or a dictionary
};

Acad::ErrorStatus readClasses(Connection& file, std::unordered_map<std::string, FileClass>& classes)
{
    Statement query;
    if (!query.prepare(file, "SELECT name, dxfName, appName, proxyFlags, isEntity FROM classes"))
        return Acad::eDwgNotRecoverable;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(query.handle)) == SQLITE_ROW)
    {
        const std::string name = query.columnText(0);
        if (name.empty())
            return Acad::eDwgNotRecoverable;
        FileClass entry;
        entry.name = utf8ToWide(name);
        entry.dxfName = utf8ToWide(query.columnText(1));
        entry.appName = utf8ToWide(query.columnText(2));
        entry.proxyFlags = sqlite3_column_int(query.handle, 3);
        entry.isEntity = sqlite3_column_int(query.handle, 4) != 0;
        AcRxClass* cls = rxFindClass(entry.name.c_str());
        // A file names a proxy's original class, never the proxy classes themselves: a proxy
        // read as one would have no class to save back under.
        if (cls != nullptr &&
            (cls->isDerivedFrom(AcDbProxyObject::desc()) || cls->isDerivedFrom(AcDbProxyEntity::desc())))
            return Acad::eDwgNotRecoverable;
        if (cls != nullptr && cls->isDerivedFrom(AcDbObject::desc()) && cls->pseudoConstructor() != nullptr)
            entry.cls = cls;
        entry.keepsList = entry.cls != nullptr && (entry.cls->isDerivedFrom(AcDbBlockTableRecord::desc()) ||
                                                   entry.cls->isDerivedFrom(AcDbSymbolTable::desc()) ||
                                                   entry.cls->isDerivedFrom(AcDbDictionary::desc()));
        classes.emplace(name, std::move(entry));
    }
    return rc == SQLITE_DONE ? Acad::eOk : Acad::eDwgNotRecoverable;
}

// Reads one object's stream into a new object of its class, or into a proxy. The slot is
// the object's empty slot in the database being built.
Acad::ErrorStatus readObject(DbSlot* slot, const FileClass& fileClass, DwgMemoryFiler& filer,
                             const void* stream, size_t size)
{
    if (fileClass.cls != nullptr)
    {
        // A class makes objects of its own: one look at the class made spares walking the
        // class tree for each object.
        AcRxObject* made = fileClass.cls->create();
        AcDbObject* object = made != nullptr && made->isA() == fileClass.cls ? static_cast<AcDbObject*>(made)
                                                                             : AcDbObject::cast(made);
        if (object == nullptr)
            return Acad::eDwgObjectImproperlyRead;
        DbSlot::attachForReading(slot, object);
        filer.viewBytes(stream, size);
        const Acad::ErrorStatus es = object->dwgInFields(&filer);
        if (es == Acad::eOk && filer.atEnd())
        {
            DbSlot::closeRead(object);
            return Acad::eOk;
        }
        DbSlot::detach(object);
        delete object;
        if (es != Acad::eMakeMeProxy)
            return Acad::eDwgObjectImproperlyRead;
        // Newer than the class knows: kept as a proxy.
    }
    const auto readProxy = [&](auto* proxy)
    {
        proxy->setOriginalClass(fileClass.name, fileClass.dxfName, fileClass.appName, fileClass.proxyFlags);
        DbSlot::attachForReading(slot, proxy);
        filer.viewBytes(stream, size);
        if (proxy->dwgInFields(&filer) != Acad::eOk || !filer.atEnd())
        {
            DbSlot::detach(proxy);
            delete proxy;
            return Acad::eDwgObjectImproperlyRead;
        }
        DbSlot::closeRead(proxy);
        return Acad::eOk;
    };
    // An entity stays an entity: its block record holds it as one.
    if (fileClass.isEntity)
        return readProxy(new AcDbProxyEntity());
    return readProxy(new AcDbProxyObject());
}

// The owner each row's object named when it was read (a slot of the table being read, or
// null), noted row by row and found by the row's slot. The slots a read makes are made one
// after the other, so their old ids from the first noted row's on are a range: one array by old
// id holds the owners, no pair per row. A row whose slot is older than that (made before the
// row first noted) is kept apart. A row not noted answers notRead(), as a slot no row made.
class RowOwners
{
public:
    explicit RowOwners(size_t rows) { m_byOldId.reserve(rows); }

    void note(const DbSlot* slot, const DbSlot* owner)
    {
        if (m_base == 0)
            m_base = slot->oldId();
        if (slot->oldId() < m_base)
        {
            m_apart[slot] = owner;
            return;
        }
        const auto at = static_cast<size_t>(slot->oldId() - m_base);
        if (at >= m_byOldId.size())
        {
            // By doubling, within the room reserved while it lasts; the cells past the rows
            // noted hold notRead().
            size_t grown = std::max(2 * m_byOldId.size(), size_t{1024});
            if (at < m_byOldId.capacity())
                grown = std::min(grown, m_byOldId.capacity());
            m_byOldId.resize(std::max(at + 1, grown), notRead());
        }
        m_byOldId[at] = owner;
    }
    // The owner noted for the slot, or notRead() when no row made its object.
    const DbSlot* ownerOf(const DbSlot* slot) const
    {
        if (m_base != 0 && slot->oldId() >= m_base)
        {
            const auto at = static_cast<size_t>(slot->oldId() - m_base);
            return at < m_byOldId.size() ? m_byOldId[at] : notRead();
        }
        const auto found = m_apart.find(slot);
        return found != m_apart.end() ? found->second : notRead();
    }
    static const DbSlot* notRead()
    {
        static const DbSlot none;
        return &none;
    }

private:
    Adesk::IntPtr m_base = 0; // old ids start at 1: 0 until the first row
    std::vector<const DbSlot*, DbLargeAllocator<const DbSlot*>> m_byOldId;
    std::unordered_map<const DbSlot*, const DbSlot*> m_apart;
};

// Whether following owners from any object ends (at no owner, or at an id without an object)
// rather than going round: each chain is walked once. The owners of the rows noted are taken
// from rowOwners (their objects and slots are not touched again); any other object names its
// own. The slots' old ids lie within [low, high].
bool ownershipIsATree(DbTable* table, const RowOwners& rowOwners, Adesk::IntPtr low, Adesk::IntPtr high)
{
    enum : std::uint8_t
    {
        kOpen,
        kWalking,
        kEnds
    };
    // The marks by old id: the slots of a database read from a file were made one after the
    // other, so their old ids are nearly a range. Otherwise by slot.
    const bool dense = high >= low && static_cast<size_t>(high - low) < 2 * table->slots.size() + 64;
    const size_t range = dense ? static_cast<size_t>(high - low) + 1 : 0;
    std::vector<std::uint8_t> byOldId(range, kOpen);
    std::unordered_map<const DbSlot*, std::uint8_t> bySlot;
    const auto markOf = [&](const DbSlot* slot) -> std::uint8_t&
    { return dense ? byOldId[static_cast<size_t>(slot->oldId() - low)] : bySlot[slot]; };
    std::vector<const DbSlot*> chain;
    for (const DbSlot* start : table->slots)
    {
        chain.clear();
        const DbSlot* slot = start;
        while (slot != nullptr)
        {
            std::uint8_t& mark = markOf(slot);
            if (mark == kEnds)
                break;
            if (mark == kWalking)
                return false;
            // A row's object has its owner noted; any other slot is looked at.
            const DbSlot* owner = rowOwners.ownerOf(slot);
            if (owner == RowOwners::notRead())
            {
                if (slot->object == nullptr)
                    break;
                const AcDbObjectId id = slot->object->ownerId();
                owner = id.slot() != nullptr && id.slot()->table() == table ? id.slot() : nullptr;
            }
            mark = kWalking;
            chain.push_back(slot);
            slot = owner;
        }
        for (const DbSlot* walked : chain)
            markOf(walked) = kEnds;
    }
    return true;
}

// Whether the objects' lists agree with their ownership: a block record lists entities it
// owns, a symbol table records of its class that it owns, a dictionary of hard entries objects
// it owns, each once. A list that says otherwise would put a table among the entities or one
// handle twice into a DXF. Ids of no object (a row the file does not hold) read as erased
// everywhere and are passed over. keepers holds every slot whose object may keep a list.
bool listsAgreeWithOwners(DbTable* table, const std::vector<DbSlot*>& keepers)
{
    std::unordered_set<const DbSlot*> listedOnce;
    const auto ownsEach = [&](const DbSlot* owner, const auto& ids, auto&& accepts)
    {
        listedOnce.clear();
        for (const AcDbObjectId& id : ids)
        {
            const DbSlot* listed = id.slot();
            if (listed == nullptr || listed->table() != table || listed->object == nullptr)
                continue;
            if (!listedOnce.insert(listed).second || listed->object->ownerId().slot() != owner ||
                !accepts(listed->object))
                return false;
        }
        return true;
    };
    const AcRxClass* entityClass = rxFindClass(L"AcDbEntity");
    const auto isEntity = [&](const AcDbObject* object) { return object->isKindOf(entityClass); };
    // Objects of a class that keeps no list are passed over on one look at the class.
    const AcRxClass* plainClass = nullptr;
    for (DbSlot* slot : keepers)
    {
        const AcDbObject* object = slot->object;
        if (object == nullptr || object->isA() == plainClass)
            continue;
        if (const auto* block = AcDbBlockTableRecord::cast(object))
        {
            if (!ownsEach(slot, block->entityIds(), isEntity))
                return false;
        }
        else if (const auto* symbols = AcDbSymbolTable::cast(object))
        {
            if (!ownsEach(slot, symbols->recordIds(),
                          [&](const AcDbObject* record) { return symbols->takesRecordsOf(record->isA()); }))
                return false;
        }
        else if (AcDbDictionary::cast(object) != nullptr)
        {
            AcDbDictionary* dict = nullptr;
            if (acdbOpenObject(dict, AcDbObjectId(slot), AcDb::kForRead, true) != Acad::eOk)
                return false;
            std::vector<AcDbObjectId> entries;
            if (dict->isTreatElementsAsHard())
            {
                AcDbDictionaryIterator* it = dict->newIterator();
                for (; !it->done(); it->next())
                    entries.push_back(it->objectId());
                delete it;
            }
            dict->close();
            if (!ownsEach(slot, entries, [](const AcDbObject*) { return true; }))
                return false;
        }
        else
            plainClass = object->isA();
    }
    return true;
}

// The slots a read made out of its rows' order, noted while reading, and the table put in its
// final order from them: the rows' objects in handle order, then the empty slots in the order
// they were first named. The table's slots are in the order they were made, which is that order
// already but for the slots a stream named ahead of their rows (a forward reference, or a
// handle no row has): these are few, and the others are moved without being looked at.
class SlotsMadeAhead
{
public:
    // Row `row` found its slot made before (by a stream read before it).
    void noteLateRow(size_t row, DbSlot* slot) { m_lateRows.push_back({row, slot}); }
    // The stream of a row made the slots at [from, to) of the table's slots.
    void noteMade(size_t from, size_t to)
    {
        if (from == to)
            return;
        if (!m_made.empty() && m_made.back().second == from)
            m_made.back().second = to;
        else
            m_made.emplace_back(from, to);
    }

    // Puts slots, made by a read of `rows` rows in handle order into an empty table, in their
    // final order. False when they are not as noted (a slot made otherwise): then nothing is
    // moved and the caller sorts them. The late rows are noted in row order, each once.
    bool order(DbSlotList& slots, size_t rows) const
    {
        if (m_made.empty())
            return m_lateRows.empty() && slots.size() == rows;
        // Every slot made ahead holds an object only when a row came for it later.
        size_t ahead = 0;
        size_t withObject = 0;
        for (const auto& [from, to] : m_made)
        {
            if (to > slots.size())
                return false;
            ahead += to - from;
            for (size_t at = from; at < to; ++at)
                withObject += slots[at]->object != nullptr ? 1 : 0;
        }
        if (withObject != m_lateRows.size() || slots.size() != rows + ahead - withObject)
            return false;
        if (!m_lateRows.empty() &&
            (m_lateRows.front().row < m_made.front().first || m_lateRows.back().row >= rows))
            return false;

        // Before the first slot made ahead, each row made its own slot, in order. From there
        // the other rows' slots move towards the front (never past one not yet moved: a late
        // row's slot was made before the row after it), the late rows' slots go to their rows'
        // places and the empty ones to the end.
        std::vector<DbSlot*> empty;
        auto late = m_lateRows.begin();
        auto made = m_made.begin();
        size_t to = made->first;
        for (size_t at = made->first; at < slots.size(); ++at)
        {
            if (made != m_made.end() && at >= made->first)
            {
                if (slots[at]->object == nullptr)
                    empty.push_back(slots[at]);
                if (at + 1 == made->second)
                    ++made;
                continue;
            }
            DbSlot* const slot = slots[at];
            for (; late != m_lateRows.end() && late->row == to; ++late)
                slots[to++] = late->slot;
            slots[to++] = slot;
        }
        for (; late != m_lateRows.end() && late->row == to; ++late)
            slots[to++] = late->slot;
        for (DbSlot* slot : empty)
            slots[to++] = slot;
        return true;
    }

private:
    struct LateRow
    {
        size_t row;
        DbSlot* slot;
    };
    std::vector<LateRow> m_lateRows;               // by row
    std::vector<std::pair<size_t, size_t>> m_made; // ranges of the slots' places, ascending
};

// Reads the file's classes, objects and header values into the empty table of a database
// built aside. An object whose stream does not read back is named in `damaged` (its row's
// class and handle).
Acad::ErrorStatus readInto(Connection& file, AcDbDatabase* target, DbTable* table, DbHeaderValues& header,
                           DbDamagedObject& damaged)
{
    std::unordered_map<std::string, FileClass> classes;
    Acad::ErrorStatus es = readClasses(file, classes);
    if (es != Acad::eOk)
        return es;

    // One pass over the rows, in handle order, into the empty table of a database built aside.
    // A stream may name a handle before its row comes (its slot is made then, empty) or one no
    // row has (its slot stays empty). At the end the table lists the objects in handle order,
    // then the empty slots in the order they were first named.
    if (!table->slots.empty())
        return Acad::eInvalidInput;
    {
        // Room for the rows' slots at once. The rows' handles are distinct and positive (any
        // other row refuses the file), so there are no more rows than the largest handle,
        // found at once in the table's key. Sparse handles make that too many: a row also
        // takes bytes of the file (its stream alone holds the object's own fields, 23 bytes),
        // which bounds the room made for nothing. Fewer rows than that only leave the tables
        // to grow as they go. Counting the rows would read every page of the table once more.
        Statement largest;
        Statement pages;
        Statement pageSize;
        if (!largest.prepare(file, "SELECT max(handle) FROM objects") || sqlite3_step(largest.handle) != SQLITE_ROW ||
            !pages.prepare(file, "PRAGMA page_count") || sqlite3_step(pages.handle) != SQLITE_ROW ||
            !pageSize.prepare(file, "PRAGMA page_size") || sqlite3_step(pageSize.handle) != SQLITE_ROW)
            return Acad::eDwgNotRecoverable;
        constexpr sqlite3_int64 kLeastRowBytes = 32;
        const sqlite3_int64 fileBytes =
            std::max<sqlite3_int64>(0, sqlite3_column_int64(pages.handle, 0)) *
            std::max<sqlite3_int64>(0, sqlite3_column_int64(pageSize.handle, 0));
        const auto rowBound = static_cast<size_t>(std::clamp<sqlite3_int64>(
            sqlite3_column_int64(largest.handle, 0), 0, fileBytes / kLeastRowBytes));
        table->slots.reserve(rowBound);
        table->byHandle.reserve(table->byHandle.size() + rowBound);
    }
    Statement rows;
    if (!rows.prepare(file, "SELECT handle, class, owner, erased, stream FROM objects ORDER BY handle"))
        return Acad::eDwgNotRecoverable;
    DwgMemoryFiler filer(AcDb::kFileFiler, target);
    std::string lastName;
    const FileClass* lastClass = nullptr;
    // Noted while each object is at hand, for the checks of the whole drawing after: the
    // owners the rows' objects name (once one is named ahead of its row), the slots whose
    // objects may keep lists, and the slots made out of the rows' order (from them the table
    // is put in its final order).
    RowOwners rowOwners(table->slots.capacity());
    size_t rowsRead = 0;
    std::vector<DbSlot*> keepers;
    SlotsMadeAhead madeAhead;
    bool ownersAhead = false;
    bool rowsInHandleOrder = true;
    sqlite3_int64 lastHandle = 0;
    {
        // SQLite steps on the reader's thread while the objects of the rows before are made
        // here; the rows come in their order, so every check below meets them as one pass would.
        DbFileRowReader reader(rows.handle);
        while (const DbFileRowReader::Row* row = reader.next())
        {
            const size_t slotsMade = table->slots.size();
            DbSlot* slot = row->handle > 0 ? table->slotFor(static_cast<Adesk::UInt64>(row->handle)) : nullptr;
            if (slot == nullptr || slot->object != nullptr)
                return Acad::eDwgNotRecoverable;
            if (table->slots.size() == slotsMade)
                madeAhead.noteLateRow(rowsRead, slot);
            rowsInHandleOrder = rowsInHandleOrder && row->handle > lastHandle;
            lastHandle = row->handle;
            if (lastClass == nullptr ||
                lastName.compare(0, std::string::npos, row->className, row->classSize) != 0)
            {
                lastName.assign(row->className, row->classSize);
                const auto found = classes.find(lastName);
                if (found == classes.end())
                    return Acad::eDwgNotRecoverable;
                lastClass = &found->second;
            }
            const size_t slotsBeforeStream = table->slots.size();
            if ((es = readObject(slot, *lastClass, filer, row->stream, row->streamSize)) != Acad::eOk)
            {
                damaged.className = lastClass->name;
                damaged.handle = static_cast<std::uint64_t>(row->handle);
                return es;
            }
            madeAhead.noteMade(slotsBeforeStream, table->slots.size());
            // The owner column repeats the owner of the stream: a mismatch is a damaged file.
            const auto owner = static_cast<Adesk::UInt64>(row->owner);
            const AcDbObjectId ownerId = slot->object->ownerId();
            if (owner != (ownerId.isNull() ? 0 : ownerId.handle().value()))
                return Acad::eDwgNotRecoverable;
            const DbSlot* ownerSlot = ownerId.slot();
            if (ownerSlot != nullptr && ownerSlot->table() != table)
                ownerSlot = nullptr;
            // Ownership can go round only through an object owned by one not read yet (or by
            // itself): while every owner was read before what it owns, the chains end. From the
            // first row that names an owner ahead, the owners are noted for the walk.
            ownersAhead =
                ownersAhead || (ownerSlot != nullptr && (ownerSlot == slot || ownerSlot->object == nullptr));
            if (ownersAhead)
                rowOwners.note(slot, ownerSlot);
            ++rowsRead;
            if (lastClass->keepsList)
                keepers.push_back(slot);
            if (row->erased != 0 && row->erased != 1)
                return Acad::eDwgNotRecoverable;
            slot->setErased(row->erased == 1);
        }
        if (reader.status() != Acad::eOk)
            return reader.status();
    }
    // Made one after the other, the slots' old ids ascend from the first made to the last.
    const Adesk::IntPtr lowOldId = table->slots.empty() ? 0 : table->slots.front()->oldId();
    const Adesk::IntPtr highOldId = table->slots.empty() ? -1 : table->slots.back()->oldId();
    if (!rowsInHandleOrder || !madeAhead.order(table->slots, rowsRead))
    {
        const auto first = table->slots.begin();
        const auto empty = std::stable_partition(first, table->slots.end(),
                                                 [](const DbSlot* slot) { return slot->object != nullptr; });
        const auto byHandle = [](const DbSlot* a, const DbSlot* b)
        { return a->handle.value() < b->handle.value(); };
        if (!std::is_sorted(first, empty, byHandle))
            std::sort(first, empty, byHandle);
    }
    if (ownersAhead && !ownershipIsATree(table, rowOwners, lowOldId, highOldId))
        return Acad::eDwgNotRecoverable;
    if (!listsAgreeWithOwners(table, keepers))
        return Acad::eDwgNotRecoverable;

    {
        Statement values;
        if (!values.prepare(file, "SELECT name, value FROM header"))
            return Acad::eDwgNotRecoverable;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(values.handle)) == SQLITE_ROW)
        {
            const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(values.handle, 1));
            const int size = sqlite3_column_bytes(values.handle, 1);
            header.items.emplace_back(values.columnText(0), std::vector<std::uint8_t>(data, data + size));
        }
        if (rc != SQLITE_DONE)
            return Acad::eDwgNotRecoverable;
    }
    Statement seed;
    if (!seed.prepare(file, "SELECT value FROM meta WHERE key = ?1"))
        return Acad::eDwgNotRecoverable;
    seed.bindText(1, "handseed");
    if (sqlite3_step(seed.handle) == SQLITE_ROW)
    {
        const sqlite3_int64 value = sqlite3_column_int64(seed.handle, 0);
        if (value <= 0)
            return Acad::eDwgNotRecoverable;
        table->handseed = std::max<Adesk::UInt64>(table->handseed, static_cast<Adesk::UInt64>(value));
    }
    return header.items.empty() ? Acad::eDwgNotRecoverable : Acad::eOk;
}
} // namespace

DbDamagedObject DbDrawingFile::lastDamagedObject()
{
    const std::lock_guard<std::mutex> hold(g_damagedLock);
    return g_damaged;
}

void DbDrawingFile::setRowHook(RowHook hook, std::int64_t every)
{
    g_rowHook = hook;
    g_rowHookEvery = every;
}

Acad::ErrorStatus DbDrawingFile::save(AcDbDatabase* db, const std::wstring& path)
{
    if (db == nullptr)
        return Acad::eNullObjectPointer;
    if (path.empty())
        return Acad::eInvalidInput;
    registerProxyClasses();
    // Through a link the file it ends at is replaced; a device, FIFO or socket never is.
    std::string target;
    if (const int error = vdhost::outputTargetOf(wideToUtf8(path), target); error != 0)
    {
        vdhost::noteWriteFailure(wideToUtf8(path), error);
        return Acad::eFileAccessErr;
    }
    if (const std::string refusal = vdhost::outputRefusal(wideToUtf8(path)); !refusal.empty())
    {
        vdhost::noteWriteFailure(wideToUtf8(path), refusal == "a folder" ? EISDIR : vdhost::kOutputNotRegularFile);
        return Acad::eFileAccessErr;
    }

    DbSlotList slots;
    slots.reserve(db->m_impl->slots.size());
    for (DbSlot* slot : db->m_impl->slots)
        if (slot->object != nullptr && !slot->unappended())
            slots.push_back(slot);
    const auto byHandle = [](const DbSlot* a, const DbSlot* b)
    { return a->handle.value() < b->handle.value(); };
    if (!std::is_sorted(slots.begin(), slots.end(), byHandle))
        std::sort(slots.begin(), slots.end(), byHandle);

    // A file whose header would not read back loses the drawing: nothing is written.
    if (const Acad::ErrorStatus es = db->checkHeaderIds(); es != Acad::eOk)
        return es;
    DbHeaderValues header;
    db->writeHeaderValues(header);

    // The new file goes beside the old under a name the file layer knows, so that what a save
    // killed before its rename left is removed by the next save.
    vdhost::removeDeadTemporaries(target);
    const std::string temp = vdhost::temporaryFileFor(target);
    int systemError = 0;
    Acad::ErrorStatus es = writeDrawing(temp, db, slots, header, db->m_impl->handseed, systemError);
    if (es == Acad::eOk && !syncPath(temp, false))
    {
        es = Acad::eFileAccessErr;
        systemError = errno;
    }
    if (es == Acad::eOk && std::rename(temp.c_str(), target.c_str()) != 0)
    {
        es = Acad::eFileAccessErr;
        systemError = errno;
    }
    if (es != Acad::eOk)
    {
        // The file's own failure, with the system's reason when one is known.
        if (es == Acad::eFileAccessErr && systemError != 0)
            vdhost::noteWriteFailure(wideToUtf8(path), systemError);
        std::remove(temp.c_str());
        return es;
    }
    syncPath(folderOf(target), true);
    return Acad::eOk;
}

Acad::ErrorStatus DbDrawingFile::read(AcDbDatabase* db, const std::wstring& path)
{
    if (db == nullptr)
        return Acad::eNullObjectPointer;
    for (DbSlot* slot : db->m_impl->slots)
        if (slot->object != nullptr && DbSlot::isOpen(slot->object))
            return slot->object->isWriteEnabled() ? Acad::eWasOpenForWrite : Acad::eWasOpenForRead;
    registerProxyClasses();

    Connection file;
    Acad::ErrorStatus es = openForRead(path, file);
    if (es != Acad::eOk)
        return es;

    // Built aside and handed over whole.
    std::unique_ptr<AcDbDatabase> built(new AcDbDatabase(false, true));
    built->disableUndoRecording(true);
    DbHeaderValues header;
    DbDamagedObject damaged;
    es = readInto(file, built.get(), built->m_impl, header, damaged);
    if (es == Acad::eOk)
        es = built->readHeaderValues(header);
    if (es != Acad::eOk)
    {
        if (damaged.handle != 0)
        {
            const std::lock_guard<std::mutex> hold(g_damagedLock);
            damaged.file = path;
            damaged.serial = g_damaged.serial + 1;
            g_damaged = std::move(damaged);
        }
        return es;
    }
    file.close();
    // What db held goes with the built database, which is deleted; undo has nothing to go
    // back to.
    undoForgetDatabase(db);
    db->swapDrawingWith(*built);
    db->m_impl->fileName = path;
    return Acad::eOk;
}

Acad::ErrorStatus DbDrawingFile::summarize(const std::wstring& path, DbDrawingFileSummary& summary)
{
    summary = DbDrawingFileSummary();
    Connection file;
    Acad::ErrorStatus es = openForRead(path, file, &summary.version);
    if (es != Acad::eOk)
        return es;
    std::unordered_map<std::string, FileClass> classes;
    if ((es = readClasses(file, classes)) != Acad::eOk)
        return es;
    for (const auto& [name, entry] : classes)
    {
        DbDrawingFileSummary::ClassEntry line;
        line.name = entry.name;
        line.dxfName = entry.dxfName;
        line.appName = entry.appName;
        line.proxyFlags = entry.proxyFlags;
        line.registered = entry.cls != nullptr;
        summary.classes.push_back(std::move(line));
    }
    std::sort(summary.classes.begin(), summary.classes.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });

    Statement counts;
    if (!counts.prepare(file, "SELECT class, COUNT(*), SUM(erased <> 0) FROM objects GROUP BY class"))
        return Acad::eDwgNotRecoverable;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(counts.handle)) == SQLITE_ROW)
    {
        const std::wstring name = utf8ToWide(counts.columnText(0));
        const auto line = std::find_if(summary.classes.begin(), summary.classes.end(),
                                       [&](const auto& entry) { return entry.name == name; });
        if (line == summary.classes.end())
            return Acad::eDwgNotRecoverable;
        line->objects = sqlite3_column_int64(counts.handle, 1);
        line->erased = sqlite3_column_int64(counts.handle, 2);
        summary.objects += line->objects;
    }
    if (rc != SQLITE_DONE)
        return Acad::eDwgNotRecoverable;
    Statement refs;
    if (!refs.prepare(file, "SELECT COUNT(*) FROM refs") || sqlite3_step(refs.handle) != SQLITE_ROW)
        return Acad::eDwgNotRecoverable;
    summary.references = sqlite3_column_int64(refs.handle, 0);
    return Acad::eOk;
}
} // namespace vdhost
