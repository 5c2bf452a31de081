#pragma once
// Walks the entities of a block in the order they were appended. The iterator works on the
// ids the block held when it was made (entities appended later are not visited); the caller
// deletes it. Erased entities are skipped unless asked for.

#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "rx/AcadErrorStatus.h"

#include <cstddef>
#include <vector>

class AcDbBlockTableRecord;
class AcDbEntity;

class AcDbBlockTableRecordIterator
{
public:
    virtual ~AcDbBlockTableRecordIterator() = default;
    AcDbBlockTableRecordIterator(const AcDbBlockTableRecordIterator&) = delete;
    AcDbBlockTableRecordIterator& operator=(const AcDbBlockTableRecordIterator&) = delete;

    // To the first (or last) entity.
    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool forward = true, bool skipDeleted = true);
    // eInvalidIndex (and a null id / entity) when the iterator is done.
    Acad::ErrorStatus getEntityId(AcDbObjectId& entityId) const;
    // Opens the present entity (the status of the open when it fails; entity null then).
    Acad::ErrorStatus getEntity(AcDbEntity*& entity, AcDb::OpenMode openMode = AcDb::kForRead,
                                bool openErasedEntity = false) const;
    // The block the iterator walks (the record itself, whatever its open state).
    AcDbBlockTableRecord* blockTableRecord() const { return m_block; }
    // To the entity of id / the entity; eInvalidInput when it is not one of the block's.
    Acad::ErrorStatus seek(AcDbObjectId id);
    Acad::ErrorStatus seek(const AcDbEntity* entity);

private:
    friend class AcDbBlockTableRecord;
    AcDbBlockTableRecordIterator(const AcDbBlockTableRecord* block, std::vector<AcDbObjectId> ids,
                                 bool atBeginning, bool skipDeleted);
    void skip(bool forward, bool skipDeleted);

    AcDbBlockTableRecord* m_block = nullptr;
    std::vector<AcDbObjectId> m_ids;
    std::ptrdiff_t m_pos = 0;
};
