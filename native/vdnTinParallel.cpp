#include "vdnTinParallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace vdn
{
namespace
{
constexpr std::size_t kTinMostChunks = 64;
constexpr unsigned kTinMostThreads = 8;
} // namespace

std::size_t tinChunks(std::size_t count, std::size_t grain)
{
    if (count == 0)
        return 0;
    const std::size_t chunks = count / std::max<std::size_t>(grain, 1);
    return std::clamp<std::size_t>(chunks, 1, kTinMostChunks);
}

void tinRunChunks(std::size_t chunks, void (*run)(void*, std::size_t), void* context)
{
    if (chunks == 0)
        return;
    const unsigned cores = std::max(1u, std::min(std::thread::hardware_concurrency(), kTinMostThreads));
    const std::size_t threads = std::min<std::size_t>(cores, chunks);
    if (threads <= 1)
    {
        for (std::size_t c = 0; c < chunks; ++c)
            run(context, c);
        return;
    }
    // The chunks are taken in turn by whichever thread is free; the caller takes its share. A
    // chunk that throws stops the others from starting new ones, and the first exception is
    // thrown again in the caller once every thread is done.
    std::atomic<std::size_t> next{0};
    std::mutex failing;
    std::exception_ptr failure;
    auto work = [&]
    {
        for (std::size_t c = next.fetch_add(1, std::memory_order_relaxed); c < chunks;
             c = next.fetch_add(1, std::memory_order_relaxed))
            try
            {
                run(context, c);
            }
            catch (...)
            {
                next.store(chunks, std::memory_order_relaxed);
                const std::lock_guard<std::mutex> guard(failing);
                if (!failure)
                    failure = std::current_exception();
            }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    try
    {
        for (std::size_t k = 1; k < threads; ++k)
            helpers.emplace_back(work);
    }
    catch (const std::system_error&)
    {
        // No thread to be had: the threads started and the caller share the chunks.
    }
    work();
    for (std::thread& t : helpers)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}
} // namespace vdn
