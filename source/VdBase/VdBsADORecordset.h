#pragma once
// The records of a table or query of a database file (SQLite), held in memory when the
// recordset opens, with a current record that moves through them, field values read and
// written as variants, large values (BLOBs) included.
//
// The source is a table name or an SQL text. A table's records can be changed (unless the
// recordset is read-only): field values set on the current record, or on a new one after
// addNew, are written to the file by update, or by a move to another record, with the names
// quoted and the values bound as parameters. A query's records are read-only; an SQL text that
// gives no records (a command) is run by open, which then leaves the recordset closed.
//
// Trusted callers only: the SQL text of a source, the filter and sort texts and the criteria
// of find are SQL that the wrapper runs as it is given (a filter is the condition of a WHERE
// clause, a sort the terms of an ORDER BY, criteria a condition on the fields). They must never
// be built from data a user or a file supplies; values belong in setFieldValue, which binds
// them.
//
// Positions: before the first record (BOF), a record, or after the last (EOF). Operations
// marked as swallowing report any failure as 0; the others throw _com_error: E_POINTER when the
// recordset is not open, VDBS_E_ITEM_NOT_FOUND for an unknown field, VDBS_E_NO_CURRENT_RECORD at
// BOF or EOF, VDBS_E_NOT_UPDATABLE for a change to a read-only recordset, DISP_E_TYPEMISMATCH
// for a value of another type than the file holds, E_FAIL when the database refuses.

#include "VdBaseExport.h"
#include "VdBsADOConnection.h"
#include "vdbsADOTypes.h"

#include "mfc/COleVariant.h"
#include "mfc/CString.h"
#include "mfc/ComVariant.h"

#include <cstdint>
#include <vector>

struct sqlite3;

class VD_BASE_API VdBsADORecordset
{
public:
    VdBsADORecordset() = default;
    VdBsADORecordset(const VdBsADORecordset&) = delete;
    VdBsADORecordset& operator=(const VdBsADORecordset&) = delete;
    // Closes (unwritten changes are dropped).
    virtual ~VdBsADORecordset();

    // Opens `source` on the file of an open connection (the recordset uses a connection of its
    // own to that file, so it may outlive `connection`). The source is not remembered. `options`
    // are CommandTypeEnum values: adCmdText takes the source as SQL, adCmdTable or
    // adCmdTableDirect as a table name; otherwise it is a table when the file has a table or
    // view of that name. The cursor type has no effect (every cursor is static). Swallowing;
    // a recordset already open is closed first.
    int open(const CString& source, VdBsADOConnection* connection, CursorTypeEnum cursorType,
             LockTypeEnum lockType, long options);
    // Opens `source` on the file at `path`; a null source or path means the one given last.
    // The file is opened read-only when the lock type is read-only or unspecified. Swallowing.
    int open(const wchar_t* source, const wchar_t* path, CursorLocationEnum location, CursorTypeEnum cursorType,
             LockTypeEnum lockType, long options);
    // Swallowing: drops the records and unwritten changes.
    void close();
    int isOpen() const { return m_nOpen; }

    long recordCount() const;
    long fieldCount() const;
    // The name of the field at a position from 0.
    CString fieldName(long index) const;
    // The value of the current record's field (with the changes not yet written).
    _variant_t fieldValue(const wchar_t* name) const;
    _variant_t fieldValue(long index) const;
    void getFieldValue(long index, _variant_t& value) const;
    void getFieldValue(long index, COleVariant& value) const;

    // Sets a field of the current record (or of the new one after addNew); written by update.
    void setFieldValue(const wchar_t* name, const _variant_t& value);
    void setFieldValue(int index, const _variant_t& value);
    void setFieldValue(const wchar_t* name, const COleVariant& value);
    void setFieldValue(int index, const COleVariant& value);
    // Appends a byte array (to a BLOB) or a string (to a text) to the field; the first append
    // after the record's last update replaces what the field held.
    void setFieldBLOB(const wchar_t* name, const COleVariant& value);
    void setFieldBLOB(int index, const COleVariant& value);
    // 0, with `value` unchanged, when the field is null or holds no byte or character; else 1
    // with `value` the byte array or string. Other types throw DISP_E_TYPEMISMATCH.
    int getFieldBLOB(const wchar_t* name, COleVariant& value) const;
    int getFieldBLOB(int index, COleVariant& value) const;

    // Starts a new record, first writing the current record's changes; update inserts it (the
    // fields not set take the table's defaults) and makes it the current record, the last.
    void addNew();
    // Writes the changes of the current or new record; nothing when there are none. On failure
    // the changes are kept, to be corrected or dropped by close.
    void update();
    // Changes are written record by record: this writes what is still unwritten, as update.
    void updateAll();
    // Swallowing. adAffectCurrent deletes the current record, which leaves the position on the
    // record after it; adAffectGroup and adAffectAll delete every record the recordset shows
    // (its filter applied), in one transaction. 1 on success.
    int deleteRecord(AffectEnum affect);

    // Moves write the current record's changes first. Moving past the end or the beginning
    // throws VDBS_E_NO_CURRENT_RECORD; moveFirst and moveLast on no records leave the position
    // at EOF.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // By n records from the current one; to BOF or EOF when that runs past either end.
    void move(long n);
    int isEOF() const;

    // Swallowing: 1 after choosing an index of the recordset's table (one on its columns);
    // 0 for a query, or an index the table does not have.
    int setCurrentIndex(const wchar_t* indexName);
    // Swallowing: the record the chosen index finds for `key` (one value, or an array of
    // values for the index's first columns), among the records shown. 1 when one is found and
    // made current, else 0 with the position at EOF.
    int seek(const _variant_t& key, SeekEnum option);
    // Swallowing: from the current record (BOF: the first, EOF: the last) moved by `skip` in
    // the direction, the first record on which `criteria` holds becomes current; 1. When none
    // does, the position goes to EOF (forward) or BOF (backward) and the result is 0. The
    // criteria see the record's values as the recordset holds them.
    int find(const CString& criteria, long skip, SearchDirectionEnum direction);
    // Swallowing: the records are read again with this filter (null: the last one given, empty:
    // none) and the position goes to the first. 1; 0 when the database refuses the filter,
    // which leaves the records and the remembered filter as they were.
    int applyFilter(const wchar_t* filter);
    // The same with the sort order.
    int applySort(const wchar_t* sort);
    // Swallowing: the record at a position counted from 1.
    void setAbsolutePosition(long position);
    // The current record's position from 1, adPosBOF or adPosEOF.
    long getAbsolutePosition() const;

private:
    enum class EditMode
    {
        none,
        edit,
        add
    };
    struct Record
    {
        std::int64_t rowid = 0;
        std::vector<_variant_t> values;
    };

    // Reads the records of `source` with the filter and sort into this recordset; a command is
    // run and answers 1 with `ranCommand` set. False (and the recordset unchanged) on failure.
    bool load(const CString& source, long options, const CString& filter, const CString& sort, bool& ranCommand);
    // Opens the recordset's own connection and reads the source. Swallowing.
    int openOn(const std::string& fileName, bool readOnly, const CString& source, LockTypeEnum lockType,
               long options);
    void checkOpen() const;
    void checkCurrent() const;
    void checkUpdatable() const;
    int fieldIndex(const wchar_t* name) const;
    int checkedField(long index) const;
    // The values the current record shows (its unwritten changes included).
    const std::vector<_variant_t>& currentValues() const;
    // Starts editing the current record when no edit is under way.
    void beginEdit();
    void setValue(int field, const VARIANT& value);
    void appendChunk(int field, const VARIANT& value);
    int getChunk(int field, COleVariant& value) const;
    // Reads the record with `rowid` again from the table.
    void reread(Record& record);
    // Writes the unwritten changes (as update) before the position changes.
    void settle();
    int requery(const CString& filter, const CString& sort);

    CString m_strSource;     // the source of the last file-based open
    CString m_strDataSource; // the file of the last file-based open
    int m_nOpen = 0;
    CString m_strSort;
    CString m_strFilter;

    sqlite3* m_pDatabase = nullptr;
    CString m_strOpenSource; // what the records were read from
    long m_nOptions = -1;
    CString m_strActiveFilter; // the filter and sort the records were read with
    CString m_strActiveSort;
    bool m_bTable = false;    // a table whose records carry their row ids
    bool m_bReadOnly = true;
    std::vector<CString> m_fields;
    std::vector<Record> m_records;
    long m_nPosition = 0; // -1: BOF; m_records.size(): EOF
    EditMode m_editMode = EditMode::none;
    std::vector<_variant_t> m_pending;
    std::vector<bool> m_changed;
    std::vector<bool> m_chunked;
    CString m_strIndex;
    std::vector<CString> m_indexColumns;
};
