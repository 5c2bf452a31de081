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
// touch), so the last large block given back, up to kSpareLimit bytes, is kept and handed out
// again, cleared, for a block of the same size: a drawing read after another one of its size
// (or a database made after one went) reuses the old database's handle map.

#include <cstddef>

namespace vdhost
{
class DbLargeMemory
{
public:
    // From this size on a block is mapped (one huge page).
    static constexpr size_t kLarge = size_t{2} << 20;
    // A block given back up to this size is kept for the next one.
    static constexpr size_t kSpareLimit = size_t{256} << 20;

    // A zeroed block of bytes; throws std::bad_alloc when none can be had. Thread-safe.
    static void* allocateZeroed(size_t bytes);
    // Gives back a block of allocateZeroed with the same size (null does nothing).
    static void release(void* block, size_t bytes);

    // A block that is never given back (the slot chunks), mapped as allocateZeroed's are. The
    // leak checker, where the build has one, is told to look into it for the objects its
    // contents point to. Throws std::bad_alloc when none can be had.
    static void* allocatePermanent(size_t bytes);
};
} // namespace vdhost
