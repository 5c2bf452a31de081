// The chunked passes of the triangulation routines: every item is handed to exactly one chunk,
// the chunks' bounds do not depend on the threads that run them, an exception thrown in a
// chunk reaches the caller, and passes within passes or from several threads at once complete.

#include "../../native/vdnTinParallel.cpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tinParallelTest
{
namespace
{
TEST(TinParallel, EveryItemGoesToOneChunkInOrderedBounds)
{
    struct Case
    {
        std::size_t count, grain, chunks;
    };
    const Case cases[] = {{0, 10, 0}, {1, 10, 1}, {19, 10, 1}, {20, 10, 2}, {1000, 10, 64}, {100003, 1000, 64},
                          {65537, 32768, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.count << " items, grain " << c.grain);
        std::vector<std::atomic<int>> seen(c.count);
        std::vector<std::size_t> first(c.chunks + 1, 0), last(c.chunks + 1, 0);
        const std::size_t chunks = vdn::tinParallel(c.count, c.grain,
                                                    [&](std::size_t k, std::size_t from, std::size_t to)
                                                    {
                                                        first[k] = from;
                                                        last[k] = to;
                                                        for (std::size_t i = from; i < to; ++i)
                                                            seen[i].fetch_add(1);
                                                    });
        ASSERT_EQ(chunks, c.chunks);
        for (std::size_t i = 0; i < c.count; ++i)
            ASSERT_EQ(seen[i].load(), 1) << i;
        for (std::size_t k = 0; k < chunks; ++k)
        {
            EXPECT_EQ(first[k], vdn::tinChunkStart(c.count, chunks, k));
            EXPECT_EQ(last[k], k + 1 < chunks ? first[k + 1] : c.count);
            EXPECT_LT(first[k], last[k]);
        }
    }
}

TEST(TinParallel, AnExceptionInAChunkReachesTheCaller)
{
    std::atomic<int> ran{0};
    EXPECT_THROW(vdn::tinParallel(64000, 1000,
                                  [&](std::size_t k, std::size_t, std::size_t)
                                  {
                                      ran.fetch_add(1);
                                      if (k == 3)
                                          throw std::runtime_error("chunk 3");
                                  }),
                 std::runtime_error);
    EXPECT_GE(ran.load(), 1);
    EXPECT_LE(ran.load(), 64);
}
// A pass started from within a chunk runs in that chunk's thread; passes started from several
// threads at once each run all their chunks.
TEST(TinParallel, PassesWithinPassesAndFromSeveralThreadsRunEveryChunk)
{
    std::atomic<long> items{0};
    vdn::tinParallel(64000, 1000,
                     [&](std::size_t, std::size_t from, std::size_t to)
                     {
                         vdn::tinParallel(to - from, 100,
                                          [&](std::size_t, std::size_t a, std::size_t b)
                                          { items.fetch_add(static_cast<long>(b - a)); });
                     });
    EXPECT_EQ(items.load(), 64000);
    items = 0;
    std::vector<std::thread> callers;
    for (int k = 0; k < 4; ++k)
        callers.emplace_back(
            [&]
            {
                for (int pass = 0; pass < 50; ++pass)
                    vdn::tinParallel(10000, 100,
                                     [&](std::size_t, std::size_t a, std::size_t b)
                                     { items.fetch_add(static_cast<long>(b - a)); });
            });
    for (std::thread& t : callers)
        t.join();
    EXPECT_EQ(items.load(), 4L * 50 * 10000);
}
} // namespace
} // namespace tinParallelTest
