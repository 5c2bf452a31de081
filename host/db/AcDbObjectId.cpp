#include "db/AcDbObjectId.h"

#include "db/AcDbObject.h"
#include "db/DbSlot.h"

#include <memory>
#include <vector>

const AcDbObjectId AcDbObjectId::kNull;

namespace
{
// The process-wide slot table: fixed-size chunks, so a slot never moves. It is made on first
// use and never destroyed (ids may be used by static objects until the process ends).
struct SlotTable
{
    static constexpr size_t kChunkSize = 4096;
    std::vector<std::unique_ptr<vdhost::DbSlot[]>> chunks;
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
        table.chunks.push_back(std::make_unique<DbSlot[]>(SlotTable::kChunkSize));
    DbSlot* slot = &table.chunks[table.count / SlotTable::kChunkSize][table.count % SlotTable::kChunkSize];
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
