#include "db/DbLargeMemory.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace vdhost
{
namespace
{
// The mapped length of a large block: whole pages.
size_t mappedLength(size_t bytes)
{
    const auto page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

// The large block last given back (kept for the next of its length), process-wide.
struct Spare
{
    std::mutex mutex;
    void* block = nullptr;
    size_t length = 0;
};

Spare& spare()
{
    // Never destroyed: blocks may be given back while the process ends.
    static Spare* kept = new Spare;
    return *kept;
}

// Maps length bytes starting on a huge page boundary; what lies before and after is given
// back at once.
void* mapAligned(size_t length)
{
    constexpr size_t align = DbLargeMemory::kLarge;
    void* mapped = ::mmap(nullptr, length + align, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        throw std::bad_alloc();
    const auto raw = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = (raw + align - 1) / align * align;
    if (start > raw)
        ::munmap(mapped, start - raw);
    if (const size_t after = raw + align - start; after != 0)
        ::munmap(reinterpret_cast<void*>(start + length), after);
    void* block = reinterpret_cast<void*>(start);
#ifdef MADV_HUGEPAGE
    // Only advice: where the system gives no huge pages the block works the same.
    ::madvise(block, length, MADV_HUGEPAGE);
#endif
    return block;
}
} // namespace

void* DbLargeMemory::allocateZeroed(size_t bytes)
{
    if (bytes < kLarge)
    {
        void* block = std::calloc(bytes != 0 ? bytes : 1, 1);
        if (block == nullptr)
            throw std::bad_alloc();
        return block;
    }
    const size_t length = mappedLength(bytes);
    void* reused = nullptr;
    {
        Spare& kept = spare();
        const std::lock_guard<std::mutex> lock(kept.mutex);
        if (kept.block != nullptr && kept.length == length)
        {
            reused = kept.block;
            kept.block = nullptr;
            kept.length = 0;
        }
    }
    if (reused != nullptr)
    {
        std::memset(reused, 0, length);
        return reused;
    }
    return mapAligned(length);
}

void* DbLargeMemory::allocatePermanent(size_t bytes)
{
    const size_t length = mappedLength(bytes != 0 ? bytes : 1);
    void* block = mapAligned(length);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_register_root_region(block, length);
#endif
    return block;
}

void DbLargeMemory::release(void* block, size_t bytes)
{
    if (block == nullptr)
        return;
    if (bytes < kLarge)
    {
        std::free(block);
        return;
    }
    const size_t length = mappedLength(bytes);
    void* dropped = block;
    size_t droppedLength = length;
    if (length <= kSpareLimit)
    {
        // The newest block is kept: the next one asked for is most likely of its size.
        Spare& kept = spare();
        const std::lock_guard<std::mutex> lock(kept.mutex);
        dropped = kept.block;
        droppedLength = kept.length;
        kept.block = block;
        kept.length = length;
    }
    if (dropped != nullptr)
        ::munmap(dropped, droppedLength);
}
} // namespace vdhost
