#pragma once
// The base of the symbol tables (blocks, layers, linetypes, text styles, ...): an object that
// owns its records (hard ownership) in the order they were added, and finds them by name
// case-insensitively. Each concrete table takes records of its own class only.

#include "db/AcDbObject.h"
#include "db/AcDbSymbolTableRecord.h"

#include <memory>
#include <vector>

class AcDbSymbolTableIterator;

class AcDbSymbolTable : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbSymbolTable);
    ~AcDbSymbolTable() override;

    // The record of a name: eInvalidInput for a null name, eKeyNotFound when absent. Erased
    // records are found only when asked for (the most recently added erased one).
    Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& id, bool getErasedRecord = false) const;
    // Opens the record of a name (the status of the open when it fails; record null then).
    Acad::ErrorStatus getAt(const ACHAR* name, AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                            bool openErasedRecord = false) const;
    // A non-erased record of the name / the id is a record of this table (erased too).
    bool has(const ACHAR* name) const;
    bool has(AcDbObjectId id) const;

    // Adds a non-resident record of the table's record class: it is added to the table's
    // database, open for write (as after addAcDbObject), owned by the table. The table must
    // be open for write (eNotOpenForWrite) and resident (eNoDatabase). eNullObjectPointer,
    // eAlreadyInDb for a resident record, eWrongObjectType for another record class,
    // eInvalidSymbolTableName for an empty name, eDuplicateRecordName when a non-erased record
    // has the name. A block record named "*U" (or another anonymous "*X") gets a unique name
    // "*U<n>". A layer record without a linetype gets the database's Continuous one.
    Acad::ErrorStatus add(AcDbSymbolTableRecord* record);
    Acad::ErrorStatus add(AcDbObjectId& id, AcDbSymbolTableRecord* record);

    // The caller deletes the iterator.
    Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning = true,
                                  bool skipErased = true) const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // Host-internal: the record ids in order (erased records included), and the record of a
    // name among the non-erased ones (null id when none), skipping `except`.
    const std::vector<AcDbObjectId>& recordIds() const { return m_records; }
    // Host-internal: whether the table takes records of the class.
    bool takesRecordsOf(const AcRxClass* cls) const;
    AcDbObjectId findRecord(const ACHAR* name, AcDbObjectId except = AcDbObjectId()) const;
    // Host-internal: a record of the table was renamed (setName); false when the id is not
    // one of its records.
    bool noteRecordName(AcDbObjectId id, const std::wstring& name) const;

protected:
    AcDbSymbolTable();
    // The class of the records this table takes.
    virtual AcRxClass* recordClass() const;

    // The typed forms of getAt of the concrete tables.
    template <class R>
    Acad::ErrorStatus getTypedAt(const ACHAR* name, R*& record, AcDb::OpenMode mode, bool openErased) const
    {
        record = nullptr;
        AcDbSymbolTableRecord* opened = nullptr;
        const Acad::ErrorStatus es = getAt(name, opened, mode, openErased);
        if (es != Acad::eOk)
            return es;
        record = R::cast(opened);
        if (record == nullptr)
        {
            opened->close();
            return Acad::eNotThatKindOfClass;
        }
        return Acad::eOk;
    }

private:
    friend class AcDbSymbolTableIterator;
    // Lookup by folded name (AcDbSymbolTable.cpp): made on the first lookup, made again after
    // the records were read back or any record changed its name other than through setName.
    struct NameIndex;
    NameIndex& nameIndex() const;

    std::vector<AcDbObjectId> m_records;
    mutable std::unique_ptr<NameIndex> m_index;
};

// Walks a table's records in the order they were added. It works on the ids the table held
// when the iterator was made.
class AcDbSymbolTableIterator
{
public:
    AcDbSymbolTableIterator(const AcDbSymbolTable* table, bool atBeginning, bool skipErased);
    virtual ~AcDbSymbolTableIterator() = default;

    // To the first (or last) record.
    void start(bool atBeginning = true, bool skipErased = true);
    bool done() const;
    void step(bool forward = true, bool skipErased = true);
    Acad::ErrorStatus getRecordId(AcDbObjectId& id) const;
    Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode = AcDb::kForRead,
                                bool openErasedRecord = false) const;
    // To the record of id / the record; eInvalidInput when it is not one of the table's.
    Acad::ErrorStatus seek(AcDbObjectId id);
    Acad::ErrorStatus seek(const AcDbSymbolTableRecord* record);

protected:
    template <class R>
    Acad::ErrorStatus getTypedRecord(R*& record, AcDb::OpenMode mode, bool openErased) const
    {
        record = nullptr;
        AcDbSymbolTableRecord* opened = nullptr;
        const Acad::ErrorStatus es = getRecord(opened, mode, openErased);
        if (es != Acad::eOk)
            return es;
        record = R::cast(opened);
        if (record == nullptr)
        {
            opened->close();
            return Acad::eNotThatKindOfClass;
        }
        return Acad::eOk;
    }

private:
    void skip(bool forward, bool skipErased);
    std::vector<AcDbObjectId> m_ids;
    std::ptrdiff_t m_pos = 0;
};

// The typed members every concrete table declares: its getAt and its iterator.
#define VD_DB_SYMBOL_TABLE_MEMBERS(TABLE, RECORD, ITERATOR)                                                  \
public:                                                                                                      \
    ACRX_DECLARE_MEMBERS(TABLE);                                                                             \
    TABLE();                                                                                                 \
    using AcDbSymbolTable::getAt;                                                                            \
    using AcDbSymbolTable::newIterator;                                                                      \
    Acad::ErrorStatus getAt(const ACHAR* name, RECORD*& record, AcDb::OpenMode mode,                         \
                            bool openErasedRecord = false) const                                             \
    {                                                                                                        \
        return getTypedAt(name, record, mode, openErasedRecord);                                             \
    }                                                                                                        \
    Acad::ErrorStatus newIterator(ITERATOR*& iterator, bool atBeginning = true, bool skipErased = true)      \
        const                                                                                                \
    {                                                                                                        \
        iterator = new ITERATOR(this, atBeginning, skipErased);                                              \
        return Acad::eOk;                                                                                    \
    }                                                                                                        \
                                                                                                             \
protected:                                                                                                   \
    AcRxClass* recordClass() const override

#define VD_DB_SYMBOL_TABLE_ITERATOR(ITERATOR, RECORD)                                                        \
    class ITERATOR : public AcDbSymbolTableIterator                                                          \
    {                                                                                                        \
    public:                                                                                                  \
        using AcDbSymbolTableIterator::AcDbSymbolTableIterator;                                              \
        using AcDbSymbolTableIterator::getRecord;                                                            \
        Acad::ErrorStatus getRecord(RECORD*& record, AcDb::OpenMode mode = AcDb::kForRead,                   \
                                    bool openErasedRecord = false) const                                     \
        {                                                                                                    \
            return getTypedRecord(record, mode, openErasedRecord);                                           \
        }                                                                                                    \
    }
