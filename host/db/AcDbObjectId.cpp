#include "db/AcDbObjectId.h"

#include "db/AcDbObject.h"
#include "db/DbLargeMemory.h"
#include "db/DbSlot.h"

#include <cstddef>
#include <new>
#include <vector>

const AcDbObjectId AcDbObjectId::kNull;

namespace
{
// The process-wide slot table: fixed-size chunks, so a slot never moves. It is made on first
// use and never destroyed (ids may be used by static objects until the process ends). A chunk
// fills one huge page, each slot made in place when it is handed out, so a chunk's memory is
// touched only as its slots are used.
struct SlotTable
{
    static constexpr size_t kChunkBytes = vdhost::DbLargeMemory::kLarge;
    static constexpr size_t kChunkSize = kChunkBytes / sizeof(vdhost::DbSlot);
    std::vector<vdhost::DbSlot*> chunks;
    size_t count = 0;
};

SlotTable& slotTable()
{
    static SlotTable* table = new SlotTable;
    return *table;
}
} // namespace

vdhost::DbSlot* vdhost::DbSlot::allocate()
{
    SlotTable& table = slotTable();
    if (table.count == table.chunks.size() * SlotTable::kChunkSize)
    {
        // Room in the list first, so that a chunk made is never lost.
        table.chunks.push_back(nullptr);
        try
        {
            table.chunks.back() = static_cast<DbSlot*>(DbLargeMemory::allocatePermanent(SlotTable::kChunkBytes));
        }
        catch (const std::bad_alloc&)
        {
            table.chunks.pop_back();
            throw;
        }
    }
    DbSlot* slot =
        new (&table.chunks[table.count / SlotTable::kChunkSize][table.count % SlotTable::kChunkSize]) DbSlot();
    ++table.count;
    slot->oldId = static_cast<Adesk::IntPtr>(table.count);
    return slot;
}

vdhost::DbSlot* vdhost::DbSlot::fromOldId(Adesk::IntPtr oldId)
{
    const SlotTable& table = slotTable();
    if (oldId <= 0 || static_cast<size_t>(oldId) > table.count)
        return nullptr;
    const size_t index = static_cast<size_t>(oldId) - 1;
    return &table.chunks[index / SlotTable::kChunkSize][index % SlotTable::kChunkSize];
}

bool AcDbObjectId::isValid() const
{
    return m_slot != nullptr && m_slot->table != nullptr;
}

bool AcDbObjectId::isErased() const
{
    return m_slot != nullptr && m_slot->readsErased();
}

AcDbDatabase* AcDbObjectId::database() const
{
    return m_slot != nullptr ? m_slot->database() : nullptr;
}

AcDbHandle AcDbObjectId::handle() const
{
    return m_slot != nullptr ? m_slot->handle : AcDbHandle();
}

AcRxClass* AcDbObjectId::objectClass() const
{
    return m_slot != nullptr && m_slot->object != nullptr ? m_slot->object->isA() : nullptr;
}

Adesk::IntPtr AcDbObjectId::asOldId() const
{
    return m_slot != nullptr ? m_slot->oldId : 0;
}

AcDbObjectId& AcDbObjectId::setFromOldId(Adesk::IntPtr oldId)
{
    m_slot = vdhost::DbSlot::fromOldId(oldId);
    return *this;
}
