/*
 * Steps an index over a private copy of a block's entity ids. The constructor and start() put the
 * index at either end, step() moves it by one, and both then let skip() pass over erased entities.
 * The index may rest one place outside the list at either side, which is what done() tests.
 */
#include "db/AcDbBlockTableRecordIterator.h"

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbEntity.h"

#include <algorithm>
#include <utility>

AcDbBlockTableRecordIterator::AcDbBlockTableRecordIterator(const AcDbBlockTableRecord* block,
                                                           std::vector<AcDbObjectId> ids, bool atBeginning,
                                                           bool skipDeleted)
    : m_block(const_cast<AcDbBlockTableRecord*>(block)), m_ids(std::move(ids))
{
    start(atBeginning, skipDeleted);
}

// With A erased and B live, a forward start at A ends on B; if every id is erased the index runs
// off the end and the walk is done.
void AcDbBlockTableRecordIterator::skip(bool forward, bool skipDeleted)
{
    if (!skipDeleted)
        return;
    while (!done() && m_ids[static_cast<size_t>(m_pos)].isErased())
        m_pos += forward ? 1 : -1;
}

// An empty list is done at once from both ends: index 0 equals the size, and index -1 is below
// zero.
void AcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted)
{
    m_pos = atBeginning ? 0 : static_cast<std::ptrdiff_t>(m_ids.size()) - 1;
    skip(atBeginning, skipDeleted);
}

bool AcDbBlockTableRecordIterator::done() const
{
    return m_pos < 0 || m_pos >= static_cast<std::ptrdiff_t>(m_ids.size());
}

// A finished iterator stays where it is, even when stepped the other way; start() or seek() brings
// it back.
void AcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted)
{
    if (done())
        return;
    m_pos += forward ? 1 : -1;
    skip(forward, skipDeleted);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& entityId) const
{
    if (done())
    {
        entityId.setNull();
        return Acad::eInvalidIndex;
    }
    entityId = m_ids[static_cast<size_t>(m_pos)];
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& entity, AcDb::OpenMode openMode,
                                                          bool openErasedEntity) const
{
    entity = nullptr;
    AcDbObjectId id;
    const Acad::ErrorStatus es = getEntityId(id);
    if (es != Acad::eOk)
        return es;
    return acdbOpenObject(entity, id, openMode, openErasedEntity);
}

// Searches from the front and may land on an erased entity. On failure the position does not
// change.
Acad::ErrorStatus AcDbBlockTableRecordIterator::seek(AcDbObjectId id)
{
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    if (id.isNull() || it == m_ids.end())
        return Acad::eInvalidInput;
    m_pos = it - m_ids.begin();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::seek(const AcDbEntity* entity)
{
    return entity == nullptr ? Acad::eInvalidInput : seek(entity->objectId());
}
