#pragma once
// Large blocks for the object table (host-internal): the handle map's entries (zeroed, given
// back with their database) and the slot chunks (never given back: allocatePermanent).
//
// A block of at least kLarge bytes is mapped from the system directly, zeroed by it and
// touched a page at a time only where it is used, and is offered transparent huge pages: a
// drawing of a million objects then takes a few dozen page faults for these tables rather
// than tens of thousands, and fewer address-translation misses while the handles are looked
// up. Smaller blocks come from the heap. Either way the memory reads as zeros.
//
// Memory new to the process is dear (the system clears and maps every page of it on first
// touch), so the large blocks given back last, up to kSpares of them and kSpareLimit bytes in
// all, are kept and handed out again for blocks of the same size: a drawing read after another
// one of its size (or a database made after one went) reuses the old database's handle map and
// the arrays the read before used. allocateZeroed clears a kept block first; allocate hands it
// out as it is, for arrays that their owner fills before reading.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>

namespace vdhost
{
class DbLargeMemory
{
public:
    // From this size on a block is mapped (one huge page).
    static constexpr size_t kLarge = size_t{2} << 20;
    // At most this many blocks given back, of this many bytes in all, are kept.
    static constexpr size_t kSpares = 16;
    static constexpr size_t kSpareLimit = size_t{256} << 20;

    // A zeroed block of bytes; throws std::bad_alloc when none can be had. Thread-safe.
    static void* allocateZeroed(size_t bytes);
    // A block of bytes whose contents are not cleared (a kept block holds what it held);
    // throws std::bad_alloc when none can be had. Thread-safe.
    static void* allocate(size_t bytes);
    // Gives back a block of allocateZeroed or allocate with the same size (null does nothing).
    static void release(void* block, size_t bytes);

    // A block that is never given back (the slot chunks), mapped as allocateZeroed's are. The
    // leak checker, where the build has one, is told to look into it for the objects its
    // contents point to. Throws std::bad_alloc when none can be had.
    static void* allocatePermanent(size_t bytes);
};

// The allocator of the large arrays of the object table and of drawing reads and saves: an
// array of kLarge bytes or more is a DbLargeMemory block (a kept one when there is one of its
// size), a smaller one comes from the heap.
template <class T> struct DbLargeAllocator
{
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "the heap's alignment suffices");
    using value_type = T;

    DbLargeAllocator() = default;
    template <class U> DbLargeAllocator(const DbLargeAllocator<U>&) noexcept {}

    T* allocate(size_t count)
    {
        if (count > std::numeric_limits<size_t>::max() / sizeof(T))
            throw std::bad_array_new_length();
        const size_t bytes = count * sizeof(T);
        return static_cast<T*>(bytes >= DbLargeMemory::kLarge ? DbLargeMemory::allocate(bytes)
                                                               : ::operator new(bytes));
    }
    void deallocate(T* array, size_t count) noexcept
    {
        const size_t bytes = count * sizeof(T);
        if (bytes >= DbLargeMemory::kLarge)
            DbLargeMemory::release(array, bytes);
        else
            ::operator delete(array, bytes);
    }
    template <class U> bool operator==(const DbLargeAllocator<U>&) const noexcept { return true; }
};
} // namespace vdhost
