// Storage of the triangulation's large per-call arrays. They are released when the call ends
// (nothing is kept between calls); a large one is asked for in transparent huge pages, which
// spares the hundreds of thousands of page faults that a million-point mesh would otherwise
// take, and new elements are left uninitialised (every element is written before it is read).
#ifndef VDNTINBUFFERS_H
#define VDNTINBUFFERS_H

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace vdn
{
void* tinAllocate(std::size_t bytes);
void tinRelease(void* p) noexcept;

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
    void deallocate(T* p, std::size_t) noexcept { tinRelease(p); }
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
