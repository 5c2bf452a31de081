// Storage of the triangulation's large per-call arrays. A large one is asked for in transparent
// huge pages, which spares the hundreds of thousands of page faults that a million-point mesh
// would otherwise take, and is kept when released, up to a bound, for the next call to reuse
// (its pages stay mapped unless the kernel needs them). New elements are left uninitialised:
// every element is written before it is read.
#ifndef VDNTINBUFFERS_H
#define VDNTINBUFFERS_H

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace vdn
{
void* tinAllocate(std::size_t bytes);
// `bytes` is the size asked for when `p` was allocated.
void tinRelease(void* p, std::size_t bytes) noexcept;

template <class T> struct TinAllocator
{
    using value_type = T;
    TinAllocator() = default;
    template <class U> TinAllocator(const TinAllocator<U>&) noexcept {}
    T* allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_alloc();
        return static_cast<T*>(tinAllocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept { tinRelease(p, n * sizeof(T)); }
    // resize() default-initialises: no fill.
    template <class U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... Args> void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U> bool operator==(const TinAllocator<U>&) const noexcept { return true; }
};

template <class T> using TinVector = std::vector<T, TinAllocator<T>>;
} // namespace vdn

#endif
