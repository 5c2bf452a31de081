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
// fills one huge page, on a boundary of its size, each slot made in place when it is handed
// out, so a chunk's memory is touched only as its slots are used. The first cell of a chunk is
// its head: the old ids of its slots follow from it and from their places. The bytes past the
// last whole cell (less than a slot) are not used.
struct SlotTable
{
    static constexpr size_t kChunkBytes = vdhost::DbSlot::kChunkBytes;
    static constexpr size_t kCells = kChunkBytes / sizeof(vdhost::DbSlot);
    static constexpr size_t kChunkSize = kCells - 1; // slots in a chunk
    std::vector<char*> chunks;
    size_t count = 0;

    vdhost::DbSlot* cell(size_t index) const
    {
        return reinterpret_cast<vdhost::DbSlot*>(chunks[index / kChunkSize] +
                                                 (index % kChunkSize + 1) * sizeof(vdhost::DbSlot));
    }
};
static_assert(SlotTable::kChunkBytes == vdhost::DbLargeMemory::kLarge, "a chunk is a huge page");
static_assert(sizeof(vdhost::DbSlot) == 24, "a slot takes three words");
static_assert(sizeof(vdhost::DbSlot::ChunkHead) <= sizeof(vdhost::DbSlot), "a head fills one cell");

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
            table.chunks.back() = static_cast<char*>(DbLargeMemory::allocatePermanent(SlotTable::kChunkBytes));
        }
        catch (const std::bad_alloc&)
        {
            table.chunks.pop_back();
            throw;
        }
        new (table.chunks.back()) ChunkHead{static_cast<Adesk::IntPtr>(table.count)};
    }
    DbSlot* slot = new (table.cell(table.count)) DbSlot();
    ++table.count;
    return slot;
}

vdhost::DbSlot* vdhost::DbSlot::fromOldId(Adesk::IntPtr oldId)
{
    const SlotTable& table = slotTable();
    if (oldId <= 0 || static_cast<size_t>(oldId) > table.count)
        return nullptr;
    return table.cell(static_cast<size_t>(oldId) - 1);
}

bool AcDbObjectId::isValid() const
{
    return m_slot != nullptr && m_slot->table() != nullptr;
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
    return m_slot != nullptr ? m_slot->oldId() : 0;
}

AcDbObjectId& AcDbObjectId::setFromOldId(Adesk::IntPtr oldId)
{
    m_slot = vdhost::DbSlot::fromOldId(oldId);
    return *this;
}
