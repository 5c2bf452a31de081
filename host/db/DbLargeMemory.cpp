#include "db/DbLargeMemory.h"

#include "db/DbAddressSanitizer.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

#if VDHOST_ADDRESS_SANITIZER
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

// The large blocks last given back (kept for the next of their lengths), process-wide, oldest
// first.
struct Spares
{
    struct Kept
    {
        void* block;
        size_t length;
    };
    std::mutex mutex;
    Kept kept[DbLargeMemory::kSpares + 1]; // one more while a block is given back
    size_t count = 0;
    size_t bytes = 0;

    // A kept block of the length (the newest), or null; the lock is held.
    void* take(size_t length)
    {
        for (size_t i = count; i-- > 0;)
            if (kept[i].length == length)
            {
                void* block = kept[i].block;
                for (size_t j = i + 1; j < count; ++j)
                    kept[j - 1] = kept[j];
                --count;
                bytes -= length;
                return block;
            }
        return nullptr;
    }
};

Spares& spares()
{
    // Never destroyed: blocks may be given back while the process ends.
    static Spares* kept = new Spares;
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
        Spares& kept = spares();
        const std::lock_guard<std::mutex> lock(kept.mutex);
        reused = kept.take(length);
    }
    if (reused != nullptr)
    {
        std::memset(reused, 0, length);
        return reused;
    }
    return mapAligned(length);
}

void* DbLargeMemory::allocate(size_t bytes)
{
    if (bytes < kLarge)
    {
        void* block = std::malloc(bytes != 0 ? bytes : 1);
        if (block == nullptr)
            throw std::bad_alloc();
        return block;
    }
    const size_t length = mappedLength(bytes);
    {
        Spares& kept = spares();
        const std::lock_guard<std::mutex> lock(kept.mutex);
        if (void* reused = kept.take(length))
            return reused;
    }
    return mapAligned(length);
}

void* DbLargeMemory::allocatePermanent(size_t bytes)
{
    const size_t length = mappedLength(bytes != 0 ? bytes : 1);
    void* block = mapAligned(length);
#if VDHOST_ADDRESS_SANITIZER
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
    if (length > kSpareLimit)
    {
        ::munmap(block, length);
        return;
    }
    // The newest blocks are kept: the next ones asked for are most likely of their sizes. The
    // oldest go when there are too many.
    Spares::Kept dropped[kSpares + 1];
    size_t droppedCount = 0;
    {
        Spares& kept = spares();
        const std::lock_guard<std::mutex> lock(kept.mutex);
        kept.kept[kept.count++] = {block, length};
        kept.bytes += length;
        size_t oldest = 0;
        while (kept.count - oldest > kSpares || kept.bytes > kSpareLimit)
        {
            dropped[droppedCount++] = kept.kept[oldest];
            kept.bytes -= kept.kept[oldest].length;
            ++oldest;
        }
        for (size_t i = oldest; i < kept.count; ++i)
            kept.kept[i - oldest] = kept.kept[i];
        kept.count -= oldest;
    }
    for (size_t i = 0; i < droppedCount; ++i)
        ::munmap(dropped[i].block, dropped[i].length);
}
} // namespace vdhost
