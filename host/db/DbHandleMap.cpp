/*
 * Maps handles to slots in one zeroed block from DbLargeMemory, probing linearly from the index
 * that indexOf picks. find and findOrAdd walk the same probe path, so a handle is looked up
 * exactly where it was placed. findOrAdd and reserve both enlarge the table through grow, which
 * moves every entry to its place for the new capacity. Handle 0 bypasses the array, since a zero
 * handle there means a free entry.
 */
#include "db/DbHandleMap.h"

#include "db/DbLargeMemory.h"

#include <utility>

namespace vdhost
{
namespace
{
constexpr size_t kLeastCapacity = 16;
} // namespace

DbHandleMap::~DbHandleMap()
{
    // A default-constructed or moved-from map passes null and 0 bytes here.
    DbLargeMemory::release(m_entries, m_capacity * sizeof(Entry));
}

DbHandleMap::DbHandleMap(DbHandleMap&& other) noexcept
{
    swap(other);
}

DbHandleMap& DbHandleMap::operator=(DbHandleMap&& other) noexcept
{
    // Going through a local leaves other empty, and the entries held before are released when the
    // local goes out of scope. Assigning a map to itself keeps its contents.
    DbHandleMap gone(std::move(other));
    swap(gone);
    return *this;
}

void DbHandleMap::swap(DbHandleMap& other) noexcept
{
    std::swap(m_entries, other.m_entries);
    std::swap(m_capacity, other.m_capacity);
    std::swap(m_size, other.m_size);
    std::swap(m_bits, other.m_bits);
    std::swap(m_zero, other.m_zero);
    std::swap(m_hasZero, other.m_hasZero);
}

// The first entry to look at: the handle's low bits, shifted by a multiplicative hash of the
// bits above them. Handles below the capacity sit at their own index.
size_t DbHandleMap::indexOf(Adesk::UInt64 handle) const
{
    // Needs a capacity above 0, which the callers see to. With capacity 16 (m_bits 4), handles 16,
    // 32 and 48 share their low four bits but start at 5, 10 and 15.
    return static_cast<size_t>((handle + (handle >> m_bits) * 0x9E3779B97F4A7C15ull) & (m_capacity - 1));
}

DbSlot* DbHandleMap::find(Adesk::UInt64 handle) const
{
    if (handle == 0)
        return m_zero;
    if (m_capacity == 0)
        return nullptr;
    const size_t mask = m_capacity - 1;
    for (size_t i = indexOf(handle);; i = (i + 1) & mask)
    {
        const Entry& entry = m_entries[i];
        if (entry.handle == handle)
            return entry.slot;
        // findOrAdd would have used this free entry, so the handle is absent. Removing entries
        // would break this.
        if (entry.handle == 0)
            return nullptr;
    }
}

DbSlot*& DbHandleMap::findOrAdd(Adesk::UInt64 handle, bool& added)
{
    added = false;
    if (handle == 0)
    {
        if (!m_hasZero)
        {
            m_hasZero = true;
            ++m_size;
            added = true;
        }
        return m_zero;
    }
    // At most 70 % full, so a probe always meets a free entry.
    if ((m_size + 1) * 10 > m_capacity * 7)
        grow(m_capacity == 0 ? kLeastCapacity : 2 * m_capacity);
    // Taken after grow, which changes the capacity.
    const size_t mask = m_capacity - 1;
    for (size_t i = indexOf(handle);; i = (i + 1) & mask)
    {
        Entry& entry = m_entries[i];
        if (entry.handle == handle)
            return entry.slot;
        if (entry.handle == 0)
        {
            entry.handle = handle;
            entry.slot = nullptr;
            ++m_size;
            added = true;
            return entry.slot;
        }
    }
}

void DbHandleMap::reserve(size_t count)
{
    size_t capacity = m_capacity == 0 ? kLeastCapacity : m_capacity;
    // For a count of 100 an empty map goes from 16 up to 256, because 128 entries may hold only 89
    // handles.
    while (count * 10 > capacity * 7)
        capacity *= 2;
    if (capacity != m_capacity)
        grow(capacity);
}

void DbHandleMap::grow(size_t capacity)
{
    // Zeroed memory: every entry free.
    auto* entries = static_cast<Entry*>(DbLargeMemory::allocateZeroed(capacity * sizeof(Entry)));
    Entry* const old = m_entries;
    const size_t oldCapacity = m_capacity;
    m_entries = entries;
    m_capacity = capacity;
    int bits = 0;
    while ((size_t{1} << bits) < capacity)
        ++bits;
    // indexOf reads m_bits and m_capacity, so both must be set before the entries are placed
    // again.
    m_bits = bits;
    const size_t mask = capacity - 1;
    for (size_t k = 0; k < oldCapacity; ++k)
    {
        if (old[k].handle == 0)
            continue;
        size_t i = indexOf(old[k].handle);
        // The old handles are all different, so looking for a free entry is enough.
        while (m_entries[i].handle != 0)
            i = (i + 1) & mask;
        m_entries[i] = old[k];
    }
    DbLargeMemory::release(old, oldCapacity * sizeof(Entry));
}
} // namespace vdhost
