/*
 * Reads the whole result of a table or query into memory and serves positions and field reads from
 * that copy, going back to the file to write changes, look up keys and reload. Both ways of
 * opening end in openOn, which gets a database handle of its own and has load fill the fields and
 * records. A field write works on a pending copy of the row; update turns its flagged fields into
 * one INSERT or UPDATE and reads the stored row back. Moves, searches and reloads call settle
 * first, so pending changes reach the file before the position or the records change.
 */
#include "VdBsADORecordset.h"

#include "VdBsSqlStatement.h"
#include "vdbsSqlite.h"

#include "mfc/CException.h"
#include "win/WinString.h"

#include <new>
#include <sqlite3.h>
#include <string>

namespace
{
// Runs a swallowing operation: any failure answers 0.
template <class Fn> int recordsetSwallow(Fn&& body)
{
    // The operation reports its own refusals by returning 0 and may also throw; both look the same
    // to the caller. Exceptions of types other than these three still pass through.
    try
    {
        return body();
    }
    catch (const _com_error&)
    {
    }
    catch (CException* e)
    {
        // MFC exceptions are thrown as pointers, so whoever catches one has to release it.
        e->Delete();
    }
    catch (const std::bad_alloc&)
    {
    }
    return 0;
}

std::string recordsetUtf8(const CString& text)
{
    return vdhost::wideToUtf8(text.view());
}

// Turns a failed bind into a thrown _com_error, so callers need no check of their own. Inside a
// swallowing operation the throw ends as a result of 0.
void recordsetBind(sqlite3_stmt* statement, int index, const VARIANT& value)
{
    const HRESULT hr = vdbsBindVariant(statement, index, value);
    if (FAILED(hr))
        _com_issue_error(hr);
}
} // namespace

VdBsADORecordset::~VdBsADORecordset()
{
    close();
}

// --- Opening and reading ---

int VdBsADORecordset::open(const CString& source, VdBsADOConnection* connection, CursorTypeEnum,
                           LockTypeEnum lockType, long options)
{
    // Closing comes before the checks, so a call refused below still leaves the recordset closed
    // rather than on its earlier source.
    close();
    if (connection == nullptr || connection->isOpen() == 0 || connection->connection() == nullptr)
        return 0;
    sqlite3* db = connection->connection();
    // The path comes from SQLite itself, not from the connection's remembered text. An in-memory
    // or temporary database has no file name, and a second handle could not reach it, so it is
    // refused.
    const char* file = sqlite3_db_filename(db, "main");
    if (file == nullptr || *file == '\0')
        return 0;
    // The new handle is opened read-only when the connection's own one is, so a recordset cannot
    // write to a file its connection may only read.
    return openOn(file, sqlite3_db_readonly(db, "main") == 1, source, lockType, options);
}

int VdBsADORecordset::open(const wchar_t* source, const wchar_t* path, CursorLocationEnum, CursorTypeEnum,
                           LockTypeEnum lockType, long options)
{
    close();
    // Source and path are remembered before the open is tried, so a failed call also changes what
    // a later null argument stands for.
    if (source != nullptr)
        m_strSource = source;
    if (path != nullptr)
        m_strDataSource = path;
    const bool readOnly = lockType == adLockReadOnly || lockType == adLockUnspecified;
    return openOn(vdbsDatabaseFileName(m_strDataSource.GetString()), readOnly, m_strSource, lockType, options);
}

// Both open overloads finish here, after close has reset the state. The open flag is set last,
// once the records are in place, so load must work with the database handle directly and cannot
// call methods that start with checkOpen.
int VdBsADORecordset::openOn(const std::string& fileName, bool readOnly, const CString& source,
                             LockTypeEnum lockType, long options)
{
    return recordsetSwallow(
        [&]
        {
            if (vdbsOpenDatabase(fileName, readOnly, &m_pDatabase) != SQLITE_OK)
                return 0;
            // The lock type counts even when the file was opened for writing: a recordset opened
            // on a writable connection with adLockReadOnly refuses changes through checkUpdatable.
            m_bReadOnly = readOnly || lockType == adLockReadOnly || lockType == adLockUnspecified;
            bool ranCommand = false;
            // The first read has no filter or sort. Texts remembered from earlier applyFilter and
            // applySort calls take effect only when those are called again.
            if (!load(source, options, CString(), CString(), ranCommand))
            {
                close();
                return 0;
            }
            if (ranCommand)
            {
                // A command gives no records: it has run, and there is nothing to keep open.
                close();
                return 1;
            }
            m_strOpenSource = source;
            m_nOptions = options;
            m_nOpen = 1;
            return 1;
        });
}

// Builds the SELECT, reads each row into local containers and assigns the members only after the
// last row has arrived. A failure on the way therefore leaves the records, position and active
// filter as they were, which requery relies on.
bool VdBsADORecordset::load(const CString& source, long options, const CString& filter, const CString& sort,
                            bool& ranCommand)
{
    ranCommand = false;
    if (source.IsEmpty())
        return false;
    // The type of the table or view the source names, if the file has one.
    std::string type;
    {
        VdBsSqlStatement lookup;
        if (lookup.prepare(m_pDatabase, "SELECT type FROM sqlite_master WHERE type IN ('table', 'view')"
                                        " AND name = ?1 COLLATE NOCASE") != SQLITE_OK)
            return false;
        const std::string name = recordsetUtf8(source);
        sqlite3_bind_text(lookup.handle(), 1, name.c_str(), -1, SQLITE_TRANSIENT);
        if (lookup.step() == SQLITE_ROW)
            type = reinterpret_cast<const char*>(sqlite3_column_text(lookup.handle(), 0));
    }
    // An explicit option overrides the lookup. adCmdUnspecified is -1, with every bit set, so it
    // must be excluded before the bit tests or it would match adCmdTable.
    bool table = !type.empty();
    if (options != adCmdUnspecified && (options & (adCmdTable | adCmdTableDirect)) != 0)
        table = true;
    else if (options != adCmdUnspecified && (options & adCmdText) != 0)
        table = false;

    // The brackets keep a filter with OR in it as one condition.
    const std::string where = filter.IsEmpty() ? std::string() : " WHERE (" + recordsetUtf8(filter) + ")";
    const std::string order = sort.IsEmpty() ? std::string() : " ORDER BY " + recordsetUtf8(sort);
    VdBsSqlStatement query;
    bool withRowid = false;
    if (table)
    {
        // Preparing with _rowid_ also serves as the test for row ids: on a table without them the
        // statement does not compile, and the plain SELECT is tried instead. Views are excluded by
        // type beforehand, as their rows have no row id to write back to.
        const std::string from = " FROM " + vdbsQuoteIdentifier(source) + where + order;
        // The records of a view, or of a table without row ids, are read-only.
        withRowid = type != "view" && query.prepare(m_pDatabase, "SELECT _rowid_, *" + from) == SQLITE_OK;
        if (!withRowid && query.prepare(m_pDatabase, "SELECT *" + from) != SQLITE_OK)
            return false;
    }
    else
    {
        std::string sql = recordsetUtf8(source);
        // The text is wrapped as a subquery only when there is something to add. Without a filter
        // or sort it runs exactly as given, which lets commands such as CREATE TABLE through,
        // since these could not stand inside a FROM clause.
        if (!where.empty() || !order.empty())
        {
            // A trailing ';' of the query would end the outer statement inside its brackets.
            while (!sql.empty() && (sql.back() == ';' || sql.back() == ' ' || sql.back() == '\n' ||
                                    sql.back() == '\r' || sql.back() == '\t'))
                sql.pop_back();
            sql = "SELECT * FROM (" + sql + ")" + where + order;
        }
        if (query.prepare(m_pDatabase, sql) != SQLITE_OK)
            return false;
    }

    const int columns = sqlite3_column_count(query.handle());
    // A statement without result columns is a command. It is only prepared so far, so it has to be
    // run here to take effect.
    if (columns == 0)
    {
        if (query.run() != SQLITE_DONE)
            return false;
        ranCommand = true;
        return true;
    }
    // The row id is an extra leading column that callers must not see as a field. With it, result
    // column 1 becomes field 0, hence the c - first below.
    const int first = withRowid ? 1 : 0;
    std::vector<CString> fields;
    for (int c = first; c < columns; ++c)
    {
        const char* name = sqlite3_column_name(query.handle(), c);
        fields.emplace_back(vdhost::utf8ToWide(name != nullptr ? name : "").c_str());
    }
    std::vector<Record> records;
    int rc = SQLITE_ROW;
    while ((rc = query.step()) == SQLITE_ROW)
    {
        Record record;
        record.rowid = withRowid ? sqlite3_column_int64(query.handle(), 0) : 0;
        record.values.resize(fields.size());
        for (int c = first; c < columns; ++c)
            vdbsColumnVariant(query.handle(), c, record.values[size_t(c - first)]);
        records.push_back(std::move(record));
    }
    // The loop also ends on an error. Only SQLITE_DONE shows that all rows were read, so a partly
    // read result is thrown away.
    if (rc != SQLITE_DONE)
        return false;

    // Nothing before this point has touched the members. Updatability follows from the row ids:
    // without them there is no key for UPDATE or DELETE.
    m_bTable = withRowid;
    m_fields = std::move(fields);
    m_records = std::move(records);
    m_strActiveFilter = filter;
    m_strActiveSort = sort;
    m_nPosition = 0;
    m_editMode = EditMode::none;
    return true;
}

// Resets everything tied to the open source, and may be called when nothing is open. The source
// and path of the last file-based open and the filter and sort last given are left alone, because
// null arguments refer back to them.
void VdBsADORecordset::close()
{
    if (m_pDatabase != nullptr)
        sqlite3_close_v2(m_pDatabase);
    m_pDatabase = nullptr;
    m_nOpen = 0;
    m_strOpenSource.Empty();
    m_nOptions = adCmdUnspecified;
    m_strActiveFilter.Empty();
    m_strActiveSort.Empty();
    m_bTable = false;
    m_bReadOnly = true;
    m_fields.clear();
    m_records.clear();
    m_nPosition = 0;
    m_editMode = EditMode::none;
    m_pending.clear();
    m_changed.clear();
    m_chunked.clear();
    m_strIndex.Empty();
    m_indexColumns.clear();
}

// --- Checks ---

void VdBsADORecordset::checkOpen() const
{
    if (m_nOpen == 0)
        _com_issue_error(E_POINTER);
}

// Both ends fail this test: -1 is before the first record, and the record count is after the last.
// With no records, position 0 equals the count and fails too.
void VdBsADORecordset::checkCurrent() const
{
    if (m_nPosition < 0 || m_nPosition >= static_cast<long>(m_records.size()))
        _com_issue_error(VDBS_E_NO_CURRENT_RECORD);
}

// Does not test whether the recordset is open. A closed one fails here as not updatable, so
// callers that should report E_POINTER call checkOpen first, directly or through fieldIndex and
// checkedField.
void VdBsADORecordset::checkUpdatable() const
{
    if (!m_bTable || m_bReadOnly)
        _com_issue_error(VDBS_E_NOT_UPDATABLE);
}

// Returns the first match, so when a query yields the same column name twice, the later column can
// be reached only by its index. A null name counts as not found.
int VdBsADORecordset::fieldIndex(const wchar_t* name) const
{
    checkOpen();
    if (name != nullptr)
    {
        for (size_t i = 0; i < m_fields.size(); ++i)
        {
            // SQLite's names are case-insensitive.
            if (vdhost::equalsNoCase(m_fields[i].view(), name))
                return static_cast<int>(i);
        }
    }
    _com_issue_error(VDBS_E_ITEM_NOT_FOUND);
}

int VdBsADORecordset::checkedField(long index) const
{
    checkOpen();
    if (index < 0 || index >= static_cast<long>(m_fields.size()))
        _com_issue_error(VDBS_E_ITEM_NOT_FOUND);
    return static_cast<int>(index);
}

// --- Fields ---

long VdBsADORecordset::recordCount() const
{
    checkOpen();
    return static_cast<long>(m_records.size());
}

long VdBsADORecordset::fieldCount() const
{
    checkOpen();
    return static_cast<long>(m_fields.size());
}

CString VdBsADORecordset::fieldName(long index) const
{
    return m_fields[size_t(checkedField(index))];
}

// During an edit the pending row is returned without looking at the position. This matters after
// addNew, when the new row is not in the records yet and the position may be at EOF.
const std::vector<_variant_t>& VdBsADORecordset::currentValues() const
{
    if (m_editMode != EditMode::none)
        return m_pending;
    checkCurrent();
    return m_records[size_t(m_nPosition)].values;
}

_variant_t VdBsADORecordset::fieldValue(const wchar_t* name) const
{
    const int field = fieldIndex(name);
    return currentValues()[size_t(field)];
}

_variant_t VdBsADORecordset::fieldValue(long index) const
{
    const int field = checkedField(index);
    return currentValues()[size_t(field)];
}

void VdBsADORecordset::getFieldValue(long index, _variant_t& value) const
{
    value = fieldValue(index);
}

void VdBsADORecordset::getFieldValue(long index, COleVariant& value) const
{
    value = static_cast<const VARIANT&>(fieldValue(index));
}

// Copies the whole current row, not just the field to be set, so that reads during the edit can be
// answered from the pending row alone. An edit or new row already under way is kept, so several
// field writes gather into one statement.
void VdBsADORecordset::beginEdit()
{
    if (m_editMode != EditMode::none)
        return;
    checkCurrent();
    m_pending = m_records[size_t(m_nPosition)].values;
    m_changed.assign(m_fields.size(), false);
    m_chunked.assign(m_fields.size(), false);
    m_editMode = EditMode::edit;
}

// Shared by the setFieldValue overloads, which resolve the field first and so also check that the
// recordset is open.
void VdBsADORecordset::setValue(int field, const VARIANT& value)
{
    checkUpdatable();
    // A value the file cannot hold is refused now rather than when the record is written.
    {
        // Binding to a throwaway statement shows whether the value can be converted. It happens
        // before beginEdit, so a refused value leaves no edit started and no pending field
        // altered. The column's declared type and constraints are not tested here; those show up
        // in update.
        VdBsSqlStatement probe;
        if (probe.prepare(m_pDatabase, "SELECT ?1") != SQLITE_OK)
            _com_issue_error(E_FAIL);
        recordsetBind(probe.handle(), 1, value);
    }
    beginEdit();
    m_pending[size_t(field)] = value;
    m_changed[size_t(field)] = true;
}

void VdBsADORecordset::setFieldValue(const wchar_t* name, const _variant_t& value)
{
    setValue(fieldIndex(name), value);
}

void VdBsADORecordset::setFieldValue(int index, const _variant_t& value)
{
    setValue(checkedField(index), value);
}

void VdBsADORecordset::setFieldValue(const wchar_t* name, const COleVariant& value)
{
    setValue(fieldIndex(name), value);
}

void VdBsADORecordset::setFieldValue(int index, const COleVariant& value)
{
    setValue(checkedField(index), value);
}

// Adds a piece to the pending value. The chunked flag tells a first piece, which replaces the old
// content, from a later one: on a field holding bytes 9 9, appending 1 2 gives 1 2, and appending
// 3 then gives 1 2 3. Update clears the flags, so the next piece starts over.
void VdBsADORecordset::appendChunk(int field, const VARIANT& value)
{
    checkUpdatable();
    const BYTE* bytes = nullptr;
    size_t size = 0;
    const bool isBytes = vdbsVariantBytes(value, bytes, size);
    if (!isBytes && value.vt != VT_BSTR)
        _com_issue_error(DISP_E_TYPEMISMATCH);
    beginEdit();
    _variant_t& target = m_pending[size_t(field)];
    if (isBytes)
    {
        std::vector<BYTE> joined;
        const BYTE* held = nullptr;
        size_t heldSize = 0;
        // When the pending value is of the other kind, say text before bytes, nothing is carried
        // over and the new piece replaces it.
        if (m_chunked[size_t(field)] && vdbsVariantBytes(target, held, heldSize) && heldSize > 0)
            joined.assign(held, held + heldSize);
        if (size > 0)
            joined.insert(joined.end(), bytes, bytes + size);
        COleVariant result(joined.data(), joined.size());
        // The held pointer refers to memory inside the target, so the joined copy must be finished
        // before Clear frees it. Detach then hands the new array to the target without a second
        // copy.
        target.Clear();
        static_cast<VARIANT&>(target) = result.Detach();
    }
    else
    {
        std::wstring joined;
        // Lengths come from SysStringLen rather than a search for the terminator, so null
        // characters inside a text survive the joining.
        if (m_chunked[size_t(field)] && target.vt == VT_BSTR)
            joined.assign(target.bstrVal, SysStringLen(target.bstrVal));
        joined.append(value.bstrVal, SysStringLen(value.bstrVal));
        const BSTR text = SysAllocStringLen(joined.data(), static_cast<UINT>(joined.size()));
        // Checked before the old text is released, so running out of memory leaves the pending
        // field with the value it had.
        if (text == nullptr)
            _com_issue_error(E_OUTOFMEMORY);
        target.Clear();
        target.vt = VT_BSTR;
        target.bstrVal = text;
    }
    m_changed[size_t(field)] = true;
    m_chunked[size_t(field)] = true;
}

void VdBsADORecordset::setFieldBLOB(const wchar_t* name, const COleVariant& value)
{
    appendChunk(fieldIndex(name), value);
}

void VdBsADORecordset::setFieldBLOB(int index, const COleVariant& value)
{
    appendChunk(checkedField(index), value);
}

// Reads from the pending row during an edit, so pieces just appended are returned before update
// has written them.
int VdBsADORecordset::getChunk(int field, COleVariant& value) const
{
    const VARIANT& held = currentValues()[size_t(field)];
    const BYTE* bytes = nullptr;
    size_t size = 0;
    if (vdbsVariantBytes(held, bytes, size))
    {
        if (size == 0)
            return 0;
    }
    else if (held.vt == VT_BSTR)
    {
        if (SysStringLen(held.bstrVal) == 0)
            return 0;
    }
    else if (held.vt == VT_NULL || held.vt == VT_EMPTY)
        return 0;
    else
        _com_issue_error(DISP_E_TYPEMISMATCH);
    value = held;
    return 1;
}

int VdBsADORecordset::getFieldBLOB(const wchar_t* name, COleVariant& value) const
{
    return getChunk(fieldIndex(name), value);
}

int VdBsADORecordset::getFieldBLOB(int index, COleVariant& value) const
{
    return getChunk(checkedField(index), value);
}

// --- Changes ---

void VdBsADORecordset::addNew()
{
    checkOpen();
    checkUpdatable();
    // Must come before the pending row is overwritten, or changes to the current record would be
    // lost. If writing them fails, the exception leaves that edit in place and no new record is
    // started.
    settle();
    m_pending.assign(m_fields.size(), _variant_t());
    // A default variant is VT_EMPTY; unset fields should read as null until the record is written.
    // They stay unflagged, so the INSERT leaves them out and the table's defaults apply.
    for (_variant_t& value : m_pending)
        value.vt = VT_NULL;
    m_changed.assign(m_fields.size(), false);
    m_chunked.assign(m_fields.size(), false);
    m_editMode = EditMode::add;
}

// Fetches what SQLite actually stored, which can differ from what was bound: text '12' put in an
// INTEGER column comes back as the number 12, and defaults appear in fields never set. If the row
// cannot be read, or its column count no longer matches, the record keeps the values the caller
// put in it.
void VdBsADORecordset::reread(Record& record)
{
    VdBsSqlStatement row;
    if (row.prepare(m_pDatabase, "SELECT * FROM " + vdbsQuoteIdentifier(m_strOpenSource) + " WHERE _rowid_ = ?1") !=
            SQLITE_OK ||
        sqlite3_column_count(row.handle()) != static_cast<int>(m_fields.size()))
        return;
    sqlite3_bind_int64(row.handle(), 1, record.rowid);
    if (row.step() != SQLITE_ROW)
        return;
    for (size_t c = 0; c < m_fields.size(); ++c)
        vdbsColumnVariant(row.handle(), static_cast<int>(c), record.values[c]);
}

// Writes only the flagged fields. Any failure throws before the edit mode is reset, so the pending
// values and flags remain for another try.
void VdBsADORecordset::update()
{
    checkOpen();
    if (m_editMode == EditMode::none)
        return;
    checkUpdatable();
    std::vector<size_t> changed;
    for (size_t i = 0; i < m_changed.size(); ++i)
    {
        if (m_changed[i])
            changed.push_back(i);
    }
    const std::string table = vdbsQuoteIdentifier(m_strOpenSource);
    std::string sql;
    if (m_editMode == EditMode::edit)
    {
        if (changed.empty())
        {
            m_editMode = EditMode::none;
            return;
        }
        sql = "UPDATE " + table + " SET ";
        // Parameters are numbered by place in the changed list, not by field. With fields a and c
        // changed out of a, b, c, the text is SET a = ?1, c = ?2 and the row id becomes ?3.
        for (size_t i = 0; i < changed.size(); ++i)
            sql += (i > 0 ? ", " : "") + vdbsQuoteIdentifier(m_fields[changed[i]]) + " = ?" + std::to_string(i + 1);
        sql += " WHERE _rowid_ = ?" + std::to_string(changed.size() + 1);
    }
    else if (changed.empty())
        sql = "INSERT INTO " + table + " DEFAULT VALUES";
    else
    {
        std::string names;
        std::string values;
        for (size_t i = 0; i < changed.size(); ++i)
        {
            names += (i > 0 ? ", " : "") + vdbsQuoteIdentifier(m_fields[changed[i]]);
            values += (i > 0 ? ", ?" : "?") + std::to_string(i + 1);
        }
        sql = "INSERT INTO " + table + " (" + names + ") VALUES (" + values + ")";
    }

    VdBsSqlStatement statement;
    if (statement.prepare(m_pDatabase, sql) != SQLITE_OK)
        _com_issue_error(E_FAIL);
    for (size_t i = 0; i < changed.size(); ++i)
        recordsetBind(statement.handle(), static_cast<int>(i + 1), m_pending[changed[i]]);
    if (m_editMode == EditMode::edit)
        sqlite3_bind_int64(statement.handle(), static_cast<int>(changed.size() + 1),
                           m_records[size_t(m_nPosition)].rowid);
    if (statement.run() != SQLITE_DONE)
        _com_issue_error(E_FAIL);

    // The file's values, as its column types stored them.
    if (m_editMode == EditMode::edit)
    {
        // The pending values go in first as a fallback, because reread leaves the record untouched
        // when it fails.
        Record& record = m_records[size_t(m_nPosition)];
        record.values = m_pending;
        reread(record);
    }
    else
    {
        Record record;
        // Must be read before another INSERT runs on this handle, as SQLite keeps only the latest
        // row id.
        record.rowid = sqlite3_last_insert_rowid(m_pDatabase);
        record.values = m_pending;
        reread(record);
        // The new record goes at the end whatever the active sort and filter say; it takes its
        // sorted place, or drops out, at the next reload.
        m_records.push_back(std::move(record));
        m_nPosition = static_cast<long>(m_records.size()) - 1;
    }
    m_editMode = EditMode::none;
    m_pending.clear();
    m_changed.clear();
    m_chunked.clear();
}

void VdBsADORecordset::updateAll()
{
    update();
}

// Called before the position or records change. Writing a new record makes it the current one, so
// a relative move after addNew starts from that last record. If update throws, the caller's move
// does not happen.
void VdBsADORecordset::settle()
{
    if (m_editMode != EditMode::none)
        update();
}

int VdBsADORecordset::deleteRecord(AffectEnum affect)
{
    return recordsetSwallow(
        [&]
        {
            checkOpen();
            checkUpdatable();
            if (affect != adAffectCurrent && affect != adAffectGroup && affect != adAffectAll)
                return 0;
            // Unwritten changes of the records deleted are dropped.
            m_editMode = EditMode::none;
            VdBsSqlStatement statement;
            if (statement.prepare(m_pDatabase, "DELETE FROM " + vdbsQuoteIdentifier(m_strOpenSource) +
                                                   " WHERE _rowid_ = ?1") != SQLITE_OK)
                return 0;
            if (affect == adAffectCurrent)
            {
                checkCurrent();
                sqlite3_bind_int64(statement.handle(), 1, m_records[size_t(m_nPosition)].rowid);
                if (statement.run() != SQLITE_DONE)
                    return 0;
                // The position stays the same while later records shift down by one. Deleting
                // index 2 of 5 makes the former index 3 current; deleting index 4 leaves position
                // 4 with 4 records, which is EOF.
                m_records.erase(m_records.begin() + m_nPosition);
                return 1;
            }
            if (sqlite3_exec(m_pDatabase, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
                return 0;
            for (const Record& record : m_records)
            {
                // A statement that has been stepped rejects new bindings until it is reset.
                sqlite3_reset(statement.handle());
                sqlite3_bind_int64(statement.handle(), 1, record.rowid);
                if (statement.run() != SQLITE_DONE)
                {
                    sqlite3_reset(statement.handle());
                    sqlite3_exec(m_pDatabase, "ROLLBACK", nullptr, nullptr, nullptr);
                    return 0;
                }
            }
            // SQLite refuses to commit while a write statement is still in progress, so the last
            // DELETE is reset first.
            sqlite3_reset(statement.handle());
            if (sqlite3_exec(m_pDatabase, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            {
                // A COMMIT refused because the file is busy leaves the transaction open. Rolling
                // back ends it, so that a later BEGIN on this handle can succeed.
                sqlite3_exec(m_pDatabase, "ROLLBACK", nullptr, nullptr, nullptr);
                return 0;
            }
            // The copy in memory is emptied only after the commit, so a failed delete leaves the
            // records matching the file.
            m_records.clear();
            m_nPosition = 0;
            return 1;
        });
}

// --- Moving ---

void VdBsADORecordset::moveFirst()
{
    checkOpen();
    settle();
    m_nPosition = 0;
}

void VdBsADORecordset::moveLast()
{
    checkOpen();
    settle();
    // With no records the position is 0 rather than -1, which equals the count and so reads as
    // EOF.
    m_nPosition = m_records.empty() ? 0 : static_cast<long>(m_records.size()) - 1;
}

void VdBsADORecordset::moveNext()
{
    checkOpen();
    settle();
    // Stepping from the last record to EOF is allowed; only a further step from EOF throws. With 3
    // records, position 2 goes to 3, and the next call fails.
    if (m_nPosition >= static_cast<long>(m_records.size()))
        _com_issue_error(VDBS_E_NO_CURRENT_RECORD);
    ++m_nPosition;
}

void VdBsADORecordset::movePrevious()
{
    checkOpen();
    settle();
    // The mirror of moveNext: position 0 may step to -1, and only a call made at -1 throws.
    if (m_nPosition < 0)
        _com_issue_error(VDBS_E_NO_CURRENT_RECORD);
    --m_nPosition;
}

void VdBsADORecordset::move(long n)
{
    checkOpen();
    settle();
    // Summed in a wider type, since long has 32 bits on Windows and a large n could overflow. With
    // 5 records and position 3, a move by 10 aims at 13 and is cut to 5, while a move by -10 aims
    // at -7 and becomes -1.
    const long long target = static_cast<long long>(m_nPosition) + n;
    const long count = static_cast<long>(m_records.size());
    m_nPosition = target < 0 ? -1 : target > count ? count : static_cast<long>(target);
}

int VdBsADORecordset::isEOF() const
{
    checkOpen();
    return m_nPosition >= static_cast<long>(m_records.size()) ? 1 : 0;
}

void VdBsADORecordset::setAbsolutePosition(long position)
{
    recordsetSwallow(
        [&]
        {
            checkOpen();
            settle();
            // A position out of range is ignored and the current one stays, but pending changes
            // have been written by then.
            if (position < 1 || position > static_cast<long>(m_records.size()))
                return 0;
            m_nPosition = position - 1;
            return 1;
        });
}

long VdBsADORecordset::getAbsolutePosition() const
{
    checkOpen();
    if (m_nPosition < 0)
        return adPosBOF;
    if (m_nPosition >= static_cast<long>(m_records.size()))
        return adPosEOF;
    return m_nPosition + 1;
}

// --- Searching ---

int VdBsADORecordset::setCurrentIndex(const wchar_t* indexName)
{
    return recordsetSwallow(
        [&]
        {
            checkOpen();
            if (!m_bTable || indexName == nullptr)
                return 0;
            const std::string index = vdhost::wideToUtf8(indexName);
            const std::string table = recordsetUtf8(m_strOpenSource);
            VdBsSqlStatement owner;
            if (owner.prepare(m_pDatabase, "SELECT name FROM sqlite_master WHERE type = 'index'"
                                           " AND name = ?1 COLLATE NOCASE AND tbl_name = ?2 COLLATE NOCASE") !=
                SQLITE_OK)
                return 0;
            sqlite3_bind_text(owner.handle(), 1, index.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(owner.handle(), 2, table.c_str(), -1, SQLITE_TRANSIENT);
            if (owner.step() != SQLITE_ROW)
                return 0;
            // The name as stored in the file is used from here on, since the lookup ignores case.
            const std::string exactName = reinterpret_cast<const char*>(sqlite3_column_text(owner.handle(), 0));

            VdBsSqlStatement columns;
            // The seqno order is the order of columns within the index. Seek matches key values to
            // columns by that order, so it must be kept.
            if (columns.prepare(m_pDatabase, "SELECT name FROM pragma_index_info(?1) ORDER BY seqno") != SQLITE_OK)
                return 0;
            sqlite3_bind_text(columns.handle(), 1, exactName.c_str(), -1, SQLITE_TRANSIENT);
            std::vector<CString> names;
            while (columns.step() == SQLITE_ROW)
            {
                // An index on an expression has no column name: its key cannot be given as values.
                const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(columns.handle(), 0));
                if (name == nullptr)
                    return 0;
                names.emplace_back(vdhost::utf8ToWide(name).c_str());
            }
            if (names.empty())
                return 0;
            // Set only once every column is known, so a refused index leaves the earlier choice in
            // force.
            m_strIndex = vdhost::utf8ToWide(exactName).c_str();
            m_indexColumns = std::move(names);
            return 1;
        });
}

// Lets the database find candidates in key order, then maps the first one that is also in memory
// to its position. Refusals before the query runs return 0 with the position unmoved by the
// search; only a search without a result goes to EOF.
int VdBsADORecordset::seek(const _variant_t& key, SeekEnum option)
{
    return recordsetSwallow(
        [&]
        {
            checkOpen();
            if (m_strIndex.IsEmpty() || !m_bTable)
                return 0;
            settle();
            const char* comparison = nullptr;
            bool ascending = true;
            // The operator picks the side of the key and the sort direction puts the nearest row
            // first. For keys 3, 5, 5, 8 and a sought 5: FirstEQ gives the first 5, LastEQ the
            // second, After gives 8, Before gives 3, and BeforeEQ the second 5.
            switch (option)
            {
            case adSeekFirstEQ:
                comparison = "=";
                break;
            case adSeekLastEQ:
                comparison = "=";
                ascending = false;
                break;
            case adSeekAfterEQ:
                comparison = ">=";
                break;
            case adSeekAfter:
                comparison = ">";
                break;
            case adSeekBeforeEQ:
                comparison = "<=";
                ascending = false;
                break;
            case adSeekBefore:
                comparison = "<";
                ascending = false;
                break;
            default:
                return 0;
            }
            // One value, or an array of values for the index's first columns.
            const VARIANT* values = &key;
            size_t count = 1;
            if (key.vt == (VT_ARRAY | VT_VARIANT))
            {
                // The elements are read straight from the array's data as one run of values, which
                // holds only for a single dimension.
                if (key.parray == nullptr || key.parray->cDims != 1)
                    return 0;
                values = static_cast<const VARIANT*>(key.parray->pvData);
                count = key.parray->rgsabound[0].cElements;
            }
            // Fewer values than index columns are fine and compare with the leading ones; more
            // would have no column to compare with.
            if (count == 0 || count > m_indexColumns.size())
                return 0;

            std::string columns;
            std::string parameters;
            std::string order;
            const char* direction = ascending ? " ASC" : " DESC";
            // The key compares with the index's first columns; the records come in the order
            // of the whole index.
            for (size_t i = 0; i < m_indexColumns.size(); ++i)
            {
                const std::string column = vdbsQuoteIdentifier(m_indexColumns[i]);
                if (i < count)
                {
                    columns += (i > 0 ? ", " : "") + column;
                    parameters += (i > 0 ? ", ?" : "?") + std::to_string(i + 1);
                }
                order += column + direction + ", ";
            }
            // For an index on a and b, one value and adSeekAfterEQ, this gives WHERE (a) >= (?1)
            // ORDER BY a ASC, b ASC, _rowid_ ASC. Several values compare as a row, left to right.
            // The row id settles ties, so FirstEQ and LastEQ are definite among equal keys.
            std::string sql = "SELECT _rowid_ FROM " + vdbsQuoteIdentifier(m_strOpenSource) + " WHERE (" + columns +
                              ") " + comparison + " (" + parameters + ")";
            if (!m_strActiveFilter.IsEmpty())
                sql += " AND (" + recordsetUtf8(m_strActiveFilter) + ")";
            sql += " ORDER BY " + order + "_rowid_" + direction;
            VdBsSqlStatement statement;
            if (statement.prepare(m_pDatabase, sql) != SQLITE_OK)
                return 0;
            for (size_t i = 0; i < count; ++i)
                recordsetBind(statement.handle(), static_cast<int>(i + 1), values[i]);
            // The query runs on the file as it is now, which may hold rows added since the records
            // were read. Those have no position here, so the loop goes on to the next nearest row.
            while (statement.step() == SQLITE_ROW)
            {
                const sqlite3_int64 rowid = sqlite3_column_int64(statement.handle(), 0);
                for (size_t r = 0; r < m_records.size(); ++r)
                {
                    if (m_records[r].rowid == rowid)
                    {
                        m_nPosition = static_cast<long>(r);
                        return 1;
                    }
                }
            }
            m_nPosition = static_cast<long>(m_records.size());
            return 0;
        });
}

// Tests the copy in memory one record at a time, using SQLite only to evaluate the condition, so
// it works for queries as well as tables and follows the order of the records.
int VdBsADORecordset::find(const CString& criteria, long skip, SearchDirectionEnum direction)
{
    return recordsetSwallow(
        [&]
        {
            checkOpen();
            if (m_fields.empty() || (direction != adSearchForward && direction != adSearchBackward))
                return 0;
            settle();
            // The criteria are evaluated on one row made of the record's values under the
            // field names.
            std::string row;
            // For fields a and b this builds ?1 AS a, ?2 AS b, so the criteria can use the field
            // names while the values stay bound.
            for (size_t i = 0; i < m_fields.size(); ++i)
                row += (i > 0 ? ", ?" : "?") + std::to_string(i + 1) + " AS " + vdbsQuoteIdentifier(m_fields[i]);
            VdBsSqlStatement test;
            if (test.prepare(m_pDatabase, "SELECT (" + recordsetUtf8(criteria) + ") FROM (SELECT " + row + ")") !=
                SQLITE_OK)
                return 0;

            const long long count = static_cast<long long>(m_records.size());
            const long long current = m_nPosition;
            // A skip of 0 tests the current record itself, so searching on for the next match
            // needs 1: from position 2 forward, that starts at 3. Backward from EOF with 5 records
            // and skip 0, the search starts at 4.
            long long i = direction == adSearchForward ? (current < 0 ? 0 : current) + skip
                                                       : (current >= count ? count - 1 : current) - skip;
            // The direction constants are 1 and -1, so they also serve as the step.
            for (; i >= 0 && i < count; i += direction)
            {
                sqlite3_reset(test.handle());
                const Record& record = m_records[size_t(i)];
                for (size_t f = 0; f < record.values.size(); ++f)
                    recordsetBind(test.handle(), static_cast<int>(f + 1), record.values[f]);
                const int rc = test.step();
                // A comparison with a null field yields NULL, not false, and counts as no match.
                if (rc == SQLITE_ROW && sqlite3_column_type(test.handle(), 0) != SQLITE_NULL &&
                    sqlite3_column_int64(test.handle(), 0) != 0)
                {
                    m_nPosition = static_cast<long>(i);
                    return 1;
                }
                // An error while evaluating stops the search and leaves the position where it was,
                // unlike a search that runs out of records.
                if (rc != SQLITE_ROW)
                    return 0;
            }
            m_nPosition = direction == adSearchForward ? static_cast<long>(count) : -1;
            return 0;
        });
}

// May throw from checkOpen or settle, so applyFilter and applySort call it inside a swallowing
// operation. Pending changes are written first because load discards the edit state and replaces
// the records.
int VdBsADORecordset::requery(const CString& filter, const CString& sort)
{
    checkOpen();
    settle();
    bool ranCommand = false;
    return load(m_strOpenSource, m_nOptions, filter, sort, ranCommand) && !ranCommand ? 1 : 0;
}

int VdBsADORecordset::applyFilter(const wchar_t* filter)
{
    return recordsetSwallow(
        [&]
        {
            // The current sort is passed along, so changing the filter keeps the order. The
            // remembered text outlives close, so a null filter can put it back on a recordset
            // opened later.
            const CString text = filter != nullptr ? CString(filter) : m_strFilter;
            if (requery(text, m_strActiveSort) == 0)
                return 0;
            // Stored only after the reload has worked, so a refused filter never becomes the one a
            // null argument brings back.
            m_strFilter = text;
            return 1;
        });
}

int VdBsADORecordset::applySort(const wchar_t* sort)
{
    return recordsetSwallow(
        [&]
        {
            // The counterpart of applyFilter: the active filter is carried over and only the order
            // changes. An empty text removes the sort, whereas null brings back the last one
            // accepted.
            const CString text = sort != nullptr ? CString(sort) : m_strSort;
            if (requery(m_strActiveFilter, text) == 0)
                return 0;
            m_strSort = text;
            return 1;
        });
}
