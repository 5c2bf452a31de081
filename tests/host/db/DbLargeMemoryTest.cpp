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

TEST(DbLargeMemory, BlocksOfSeveralSizesGivenBackComeAgainForTheirSizes)
{
    // The arrays of a read (slot list, row batches, owners) are given back together: each
    // comes again for its own size, whatever was given back after it.
    constexpr size_t large = DbLargeMemory::kLarge;
    const size_t sizes[] = {large, 3 * large, 5 * large + 100, 8 * large};
    std::vector<void*> first;
    for (const size_t bytes : sizes)
    {
        auto* block = static_cast<unsigned char*>(DbLargeMemory::allocate(bytes));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % large, 0u);
        // Every byte is the caller's.
        std::memset(block, 0x77, bytes);
        first.push_back(block);
    }
    for (size_t i = 0; i < first.size(); ++i)
        DbLargeMemory::release(first[i], sizes[i]);
    // Asked for in another order: each size finds its own block again, as it was left.
    for (size_t i = first.size(); i-- > 0;)
    {
        SCOPED_TRACE(sizes[i]);
        auto* again = static_cast<unsigned char*>(DbLargeMemory::allocate(sizes[i]));
        EXPECT_EQ(again, first[i]);
        EXPECT_EQ(again[sizes[i] - 1], 0x77);
        first[i] = again;
    }
    // Cleared when asked for zeros.
    DbLargeMemory::release(first[1], sizes[1]);
    void* zeroed = DbLargeMemory::allocateZeroed(sizes[1]);
    EXPECT_EQ(zeroed, first[1]);
    EXPECT_TRUE(allZero(zeroed, sizes[1]));
    first[1] = zeroed;
    for (size_t i = 0; i < first.size(); ++i)
        DbLargeMemory::release(first[i], sizes[i]);

    // Small blocks come from the heap and are the caller's too.
    auto* small = static_cast<unsigned char*>(DbLargeMemory::allocate(100));
    std::memset(small, 0x11, 100);
    DbLargeMemory::release(small, 100);
}

TEST(DbLargeMemory, ALargeArrayIsABlockKeptForTheNextArrayOfItsSize)
{
    using Array = std::vector<std::uint64_t, vdhost::DbLargeAllocator<std::uint64_t>>;
    constexpr size_t count = DbLargeMemory::kLarge / sizeof(std::uint64_t) * 2;
    const std::uint64_t* first = nullptr;
    {
        Array array(count, 7);
        first = array.data();
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % DbLargeMemory::kLarge, 0u);
    }
    Array again;
    again.reserve(count);
    EXPECT_EQ(again.data(), first);
    again.assign(count, 9);
    EXPECT_EQ(again.back(), 9u);
    // Small arrays are ordinary heap arrays.
    Array small(10, 3);
    small.push_back(4);
    EXPECT_EQ(small.size(), 11u);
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
