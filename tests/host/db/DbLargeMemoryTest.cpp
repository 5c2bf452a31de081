// Large zeroed blocks of the object table: every block reads as zeros, a large one starts on a
// huge page boundary, and a block given back and handed out again is cleared first (a handle
// map made after another of its size finds none of the old handles).

#include "db/DbHandleMap.h"
#include "db/DbLargeMemory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace dbLargeMemoryTest
{
using vdhost::DbHandleMap;
using vdhost::DbLargeMemory;
using vdhost::DbSlot;

namespace
{
bool allZero(const void* block, size_t bytes)
{
    const auto* p = static_cast<const unsigned char*>(block);
    for (size_t i = 0; i < bytes; ++i)
        if (p[i] != 0)
            return false;
    return true;
}

DbSlot* standIn(std::uint64_t handle)
{
    return reinterpret_cast<DbSlot*>(static_cast<std::uintptr_t>(handle * 16 + 8));
}

TEST(DbLargeMemory, BlocksOfEverySizeReadAsZerosAndLargeOnesStartOnAHugePage)
{
    constexpr size_t large = DbLargeMemory::kLarge;
    for (const size_t bytes : {size_t{0}, size_t{1}, size_t{100}, large - 1, large, large + 1, 3 * large + 123})
    {
        SCOPED_TRACE(bytes);
        void* block = DbLargeMemory::allocateZeroed(bytes);
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(allZero(block, bytes));
        if (bytes >= large)
        {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % large, 0u);
        }
        // Every byte is the caller's.
        std::memset(block, 0xA5, bytes);
        DbLargeMemory::release(block, bytes);
    }
    DbLargeMemory::release(nullptr, 0);
    DbLargeMemory::release(nullptr, 4 * DbLargeMemory::kLarge);
}

TEST(DbLargeMemory, APermanentBlockStartsOnAHugePageAndIsWholeTheCallers)
{
    for (const size_t bytes : {size_t{1}, DbLargeMemory::kLarge + 1})
    {
        SCOPED_TRACE(bytes);
        void* block = DbLargeMemory::allocatePermanent(bytes);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % DbLargeMemory::kLarge, 0u);
        std::memset(block, 0x3C, bytes);
        EXPECT_EQ(static_cast<unsigned char*>(block)[bytes - 1], 0x3C);
        // Never given back in the host.
    }
}

TEST(DbLargeMemory, ABlockGivenBackComesAgainCleared)
{
    for (const size_t bytes : {DbLargeMemory::kLarge, 5 * DbLargeMemory::kLarge + 4096})
    {
        SCOPED_TRACE(bytes);
        void* first = DbLargeMemory::allocateZeroed(bytes);
        std::memset(first, 0xFF, bytes);
        DbLargeMemory::release(first, bytes);
        void* second = DbLargeMemory::allocateZeroed(bytes);
        EXPECT_TRUE(allZero(second, bytes));
        DbLargeMemory::release(second, bytes);
    }
}

TEST(DbLargeMemory, AHandleMapAfterAnotherOfItsSizeHoldsOnlyItsOwnHandles)
{
    // 100,000 handles take a map of 262,144 entries: a mapped block.
    constexpr std::uint64_t count = 100000;
    {
        DbHandleMap old;
        old.reserve(count);
        bool added = false;
        for (std::uint64_t h = 1; h <= count; ++h)
            old.findOrAdd(h, added) = standIn(h);
    }
    DbHandleMap map;
    map.reserve(count);
    bool added = false;
    for (std::uint64_t h = count + 1; h <= 2 * count; ++h)
        map.findOrAdd(h, added) = standIn(h);
    for (std::uint64_t h = 1; h <= count; ++h)
        ASSERT_EQ(map.find(h), nullptr) << h;
    for (std::uint64_t h = count + 1; h <= 2 * count; ++h)
        ASSERT_EQ(map.find(h), standIn(h)) << h;
    EXPECT_EQ(map.size(), count);
}

TEST(DbLargeMemory, ThreadsTakingAndGivingBackBlocksEachGetZeros)
{
    std::vector<std::thread> threads;
    std::vector<int> dirty(4, 0);
    for (size_t t = 0; t < dirty.size(); ++t)
        threads.emplace_back(
            [&dirty, t]
            {
                for (int round = 0; round < 20; ++round)
                {
                    const size_t bytes = DbLargeMemory::kLarge * (1 + round % 2);
                    auto* block = static_cast<unsigned char*>(DbLargeMemory::allocateZeroed(bytes));
                    // The first and last byte of each page stand for the block.
                    for (size_t i = 0; i < bytes; i += 4096)
                        dirty[t] += block[i] != 0 || block[i + 4095] != 0;
                    std::memset(block, 0x5A, bytes);
                    DbLargeMemory::release(block, bytes);
                }
            });
    for (std::thread& thread : threads)
        thread.join();
    for (const int count : dirty)
        EXPECT_EQ(count, 0);
}
} // namespace
} // namespace dbLargeMemoryTest
