#include "vdnTinBuffers.h"

#include <cstdlib>
#include <mutex>
#include <new>

#include <sys/mman.h>

namespace vdn
{
namespace
{
constexpr std::size_t kTinHugePage = std::size_t(1) << 21;

// Released large blocks wait here for the next call, so that a triangulation called again
// (a surface rebuilt after each edit) finds its pages mapped and skips the page faults and
// the kernel's zeroing. The kernel may take their pages back under memory pressure
// (MADV_FREE); a page taken back is mapped again, zero-filled, on its next use.
constexpr std::size_t kTinKeptBytes = std::size_t(512) << 20;
constexpr std::size_t kTinKeptBlocks = 48;

struct TinKeptBlocks
{
    std::mutex lock;
    void* block[kTinKeptBlocks] = {};
    std::size_t size[kTinKeptBlocks] = {};
    std::size_t count = 0; // blocks 0..count-1, oldest first
    std::size_t bytes = 0;

    void drop(std::size_t i)
    {
        bytes -= size[i];
        for (std::size_t k = i + 1; k < count; ++k)
        {
            block[k - 1] = block[k];
            size[k - 1] = size[k];
        }
        --count;
    }
};

// Never destroyed: a buffer released during static destruction still finds it.
TinKeptBlocks& tinKept()
{
    static TinKeptBlocks* kept = new TinKeptBlocks;
    return *kept;
}

bool tinIsLarge(std::size_t bytes)
{
    return bytes >= kTinHugePage;
}

std::size_t tinRounded(std::size_t bytes)
{
    return (bytes + kTinHugePage - 1) / kTinHugePage * kTinHugePage;
}
} // namespace

void* tinAllocate(std::size_t bytes)
{
    if (!tinIsLarge(bytes))
    {
        // Cache-line aligned, so that no triangle record straddles two lines.
        void* p = std::aligned_alloc(64, (bytes + 63) / 64 * 64 + (bytes == 0 ? 64 : 0));
        if (!p)
            throw std::bad_alloc();
        return p;
    }
    const std::size_t rounded = tinRounded(bytes);
    {
        // The smallest kept block that holds the request.
        TinKeptBlocks& kept = tinKept();
        const std::lock_guard<std::mutex> guard(kept.lock);
        std::size_t best = kept.count;
        for (std::size_t i = 0; i < kept.count; ++i)
            if (kept.size[i] >= rounded && (best == kept.count || kept.size[i] < kept.size[best]))
                best = i;
        if (best < kept.count)
        {
            void* p = kept.block[best];
            kept.drop(best);
            return p;
        }
    }
    void* p = std::aligned_alloc(kTinHugePage, rounded);
    if (!p)
        throw std::bad_alloc();
    // Advice only: where huge pages are not available the memory is used as it is.
    madvise(p, rounded, MADV_HUGEPAGE);
    return p;
}

void tinRelease(void* p, std::size_t bytes) noexcept
{
    if (!p)
        return;
    if (!tinIsLarge(bytes))
    {
        std::free(p);
        return;
    }
    const std::size_t rounded = tinRounded(bytes);
    if (rounded > kTinKeptBytes)
    {
        std::free(p);
        return;
    }
    madvise(p, rounded, MADV_FREE);
    TinKeptBlocks& kept = tinKept();
    const std::lock_guard<std::mutex> guard(kept.lock);
    // Room by releasing the oldest blocks.
    while (kept.count > 0 && (kept.count == kTinKeptBlocks || kept.bytes + rounded > kTinKeptBytes))
    {
        std::free(kept.block[0]);
        kept.drop(0);
    }
    kept.block[kept.count] = p;
    kept.size[kept.count] = rounded;
    ++kept.count;
    kept.bytes += rounded;
}
} // namespace vdn
