#pragma once
// Memory for database objects (host-internal): what AcDbObject's operator new hands out and
// its operator delete takes back.
//
// A drawing read makes a million small objects at once, and a database that goes deletes as
// many. Blocks of up to kLargest bytes are kept by size, in steps of kAlignment bytes, once
// given back, and handed out again for the next object of their size: a drawing read after
// another one reuses the memory of the objects before it, without the heap's general
// bookkeeping and without memory new to the process. New room is cut from chunks that are
// never given back to the system. Larger blocks come from the heap.
//
// Each thread keeps some blocks of each size at hand and moves them to and from lists shared
// by all threads in runs, so a thread making or deleting many objects seldom takes the lock. A
// block may be given back on another thread than the one it was taken on. What a thread holds
// when it ends goes back to the shared lists.

#include <cstddef>

namespace vdhost
{
class DbObjectMemory
{
public:
    // Blocks of up to this many bytes are kept; larger ones come from the heap.
    static constexpr size_t kLargest = 512;
    // Every block starts on a multiple of this (the heap's own alignment).
    static constexpr size_t kAlignment = 16;

    // A block of at least bytes; throws std::bad_alloc when none can be had. Thread-safe.
    static void* allocate(size_t bytes);
    // Gives back a block of allocate with the same bytes (null does nothing). Thread-safe.
    static void release(void* block, size_t bytes) noexcept;
    // The bytes cut from chunks so far for blocks of kLargest or less: they grow only when no
    // block of the size asked for has been given back.
    static size_t reservedBytes();
};
} // namespace vdhost
