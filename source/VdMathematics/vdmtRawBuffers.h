#pragma once
// Large memory in transparent huge pages. A terrain's arrays and the buffers of the native
// calls over it run to tens of MB, and each 4 KB page faulted in on its first write costs more
// than writing the page; in huge pages a few dozen faults take the place of tens of thousands.
//
// Buffers of the native calls that are written before they are read are left uninitialised,
// so that an unused tail costs neither a fill nor the pages it would touch.

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>

namespace vdmt
{
// Advises the whole pages within [p, p + bytes) into transparent huge pages (advice only:
// where huge pages are not available the memory is used as it is).
inline void adviseHugePages(void* p, std::size_t bytes)
{
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(p) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(p) + bytes) / page * page;
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

// Sets the size of a host array (CArray) as its SetSize(count) does. An empty array that grows
// to 4 MB or more is sized in two steps: its room is taken with the first element, advised into
// huge pages, and then its other elements are made in that room. The array keeps the default
// growth it had (its members never set another).
template <class Array> void setSizeInHugePages(Array& array, std::ptrdiff_t count)
{
    using Element = std::remove_cvref_t<decltype(*array.GetData())>;
    if (array.GetSize() != 0 || count < 2 || static_cast<std::size_t>(count) < (std::size_t(4) << 20) / sizeof(Element))
    {
        array.SetSize(count);
        return;
    }
    array.RemoveAll(); // frees any spare room, so that the next step takes room for `count`
    array.SetSize(1, count);
    adviseHugePages(array.GetData(), static_cast<std::size_t>(count) * sizeof(Element));
    array.SetSize(count, 0);
}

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
            adviseHugePages(p, rounded);
    }
    else
        p = std::malloc(bytes);
    if (!p)
        throw std::bad_alloc();
    return RawBuffer<T>(static_cast<T*>(p));
}
} // namespace vdmt
