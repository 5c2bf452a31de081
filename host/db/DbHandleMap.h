#pragma once
// The handles of a database's slots (host-internal): handle -> slot, open addressing.
//
// One flat array of (handle, slot) entries, linear probing, never more than 70 % full. Entries
// are never removed (a handle keeps its slot while the database lives). A handle below the
// capacity starts at its own index, so a drawing read or made in handle order walks the array
// in order; the bits above move a handle by a multiplicative hash, so handles a file spaces
// by the capacity do not pile up.

#include "rx/AdeskTypes.h"

#include <cstddef>
#include <cstdint>

namespace vdhost
{
struct DbSlot;

class DbHandleMap
{
public:
    DbHandleMap() = default;
    ~DbHandleMap();
    DbHandleMap(const DbHandleMap&) = delete;
    DbHandleMap& operator=(const DbHandleMap&) = delete;
    DbHandleMap(DbHandleMap&& other) noexcept;
    DbHandleMap& operator=(DbHandleMap&& other) noexcept;
    void swap(DbHandleMap& other) noexcept;

    // The slot of the handle, null when it has none.
    DbSlot* find(Adesk::UInt64 handle) const;
    // The entry of the handle; a new one (added true) holds null for the caller to fill. The
    // reference holds until the next addition.
    DbSlot*& findOrAdd(Adesk::UInt64 handle, bool& added);
    // Room for count handles in all without growing.
    void reserve(size_t count);
    size_t size() const { return m_size; }

private:
    struct Entry
    {
        Adesk::UInt64 handle; // 0: free
        DbSlot* slot;
    };
    size_t indexOf(Adesk::UInt64 handle) const;
    void grow(size_t capacity);

    Entry* m_entries = nullptr;
    size_t m_capacity = 0;    // a power of two, 0 or at least 16
    size_t m_size = 0;        // handles held, 0 included
    int m_bits = 0;           // log2(m_capacity)
    DbSlot* m_zero = nullptr; // handle 0 lives apart (0 marks a free entry)
    bool m_hasZero = false;
};
} // namespace vdhost
