#pragma once
// Buffers of the native calls that are written before they are read: left uninitialised, so
// that an unused tail costs neither a fill nor the pages it would touch. A large one is asked
// for in transparent huge pages, which spares most of the page faults of its first writes (a
// terrain's buffers run to tens of MB, and each page fault costs more than filling the page).

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>

namespace vdmt
{
struct RawFree
{
    void operator()(void* p) const noexcept { std::free(p); }
};

template <class T> using RawBuffer = std::unique_ptr<T[], RawFree>;

// Room for `size` elements of a trivial type, unset; std::bad_alloc when it cannot be had.
template <class T> RawBuffer<T> rawBuffer(std::size_t size)
{
    constexpr std::size_t hugePage = std::size_t(1) << 21;
    if (size > (std::numeric_limits<std::size_t>::max() - hugePage) / sizeof(T))
        throw std::bad_alloc();
    const std::size_t bytes = std::max<std::size_t>(size * sizeof(T), 1);
    void* p = nullptr;
    if (bytes >= 2 * hugePage)
    {
        const std::size_t rounded = (bytes + hugePage - 1) / hugePage * hugePage;
        p = std::aligned_alloc(hugePage, rounded);
        if (p)
            madvise(p, rounded, MADV_HUGEPAGE); // advice only
    }
    else
        p = std::malloc(bytes);
    if (!p)
        throw std::bad_alloc();
    return RawBuffer<T>(static_cast<T*>(p));
}
} // namespace vdmt
