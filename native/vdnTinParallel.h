// Linear passes of the triangulation routines over large arrays, run on several threads. A pass
// is cut into contiguous chunks whose bounds depend only on its length (never on the number of
// threads), so that a pass that combines per-chunk results in chunk order gives the same output
// however many threads run it. Small passes run in the calling thread.
#ifndef VDNTINPARALLEL_H
#define VDNTINPARALLEL_H

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace vdn
{
// The chunks that a pass over `count` items takes: about one per `grain` items, at most 64.
std::size_t tinChunks(std::size_t count, std::size_t grain);
// First item of chunk `c` of `chunks` over `count` items (c = chunks gives count).
inline std::size_t tinChunkStart(std::size_t count, std::size_t chunks, std::size_t c)
{
    return chunks == 0 ? 0 : count / chunks * c + std::min(c, count % chunks);
}

// Calls run(context, c) for every chunk c in [0, chunks), on up to as many threads as the
// process may use cores (at most 8); returns once every call has returned. When a call throws, chunks not yet
// started are left and the first exception is thrown again here.
void tinRunChunks(std::size_t chunks, void (*run)(void*, std::size_t), void* context);

// body(c, first, last) for every chunk c of a pass over `count` items, [first, last) its items.
// Answers the number of chunks.
template <class Body> std::size_t tinParallel(std::size_t count, std::size_t grain, Body&& body)
{
    const std::size_t chunks = tinChunks(count, grain);
    struct Context
    {
        std::remove_reference_t<Body>* body;
        std::size_t count, chunks;
    } context{&body, count, chunks};
    tinRunChunks(
        chunks,
        [](void* p, std::size_t c)
        {
            const Context& k = *static_cast<const Context*>(p);
            (*k.body)(c, tinChunkStart(k.count, k.chunks, c), tinChunkStart(k.count, k.chunks, c + 1));
        },
        &context);
    return chunks;
}
} // namespace vdn

#endif
