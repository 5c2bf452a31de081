#include "vdnTinBuffers.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace vdn
{
namespace
{
constexpr std::size_t kTinHugePage = std::size_t(1) << 21;
} // namespace

void* tinAllocate(std::size_t bytes)
{
    if (bytes < 2 * kTinHugePage)
    {
        // Cache-line aligned, so that no triangle record straddles two lines.
        void* p = std::aligned_alloc(64, (bytes + 63) / 64 * 64 + (bytes == 0 ? 64 : 0));
        if (!p)
            throw std::bad_alloc();
        return p;
    }
    const std::size_t rounded = (bytes + kTinHugePage - 1) / kTinHugePage * kTinHugePage;
    void* p = std::aligned_alloc(kTinHugePage, rounded);
    if (!p)
        throw std::bad_alloc();
    // Advice only: where huge pages are not available the memory is used as it is.
    madvise(p, rounded, MADV_HUGEPAGE);
    return p;
}

void tinRelease(void* p) noexcept
{
    std::free(p);
}
} // namespace vdn
