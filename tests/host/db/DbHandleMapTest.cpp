// The handle map of a database's slots: every handle finds the slot it was given, whatever
// the pattern of the handles (a dense run, spaced by powers of two, random, the extremes),
// through growth and moves; the truth is a std::map filled alongside.

#include "db/DbHandleMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <utility>
#include <vector>

namespace dbHandleMapTest
{
using vdhost::DbHandleMap;
using vdhost::DbSlot;

namespace
{
// A distinct stand-in slot per handle (never dereferenced).
DbSlot* slotFor(std::uint64_t handle)
{
    return reinterpret_cast<DbSlot*>(static_cast<std::uintptr_t>(handle * 16 + 8));
}

std::vector<std::uint64_t> patterns()
{
    std::vector<std::uint64_t> handles;
    for (std::uint64_t h = 1; h <= 5000; ++h) // a drawing's run
        handles.push_back(h);
    for (std::uint64_t k = 1; k <= 3000; ++k) // spaced by the capacities the map passes through
        handles.push_back(k << 16);
    for (std::uint64_t k = 1; k <= 2000; ++k)
        handles.push_back((k << 40) + 3);
    std::mt19937_64 random(73);
    for (int i = 0; i < 3000; ++i)
        handles.push_back(random() | 1);
    handles.push_back(0);
    handles.push_back(std::numeric_limits<std::uint64_t>::max());
    handles.push_back(std::numeric_limits<std::uint64_t>::max() - 1);
    return handles;
}
} // namespace

TEST(DbHandleMap, EveryHandleFindsItsSlotThroughGrowth)
{
    DbHandleMap map;
    std::map<std::uint64_t, DbSlot*> truth;
    EXPECT_EQ(map.find(5), nullptr);
    const std::vector<std::uint64_t> handles = patterns();
    for (size_t i = 0; i < handles.size(); ++i)
    {
        const std::uint64_t handle = handles[i];
        bool added = false;
        DbSlot*& entry = map.findOrAdd(handle, added);
        ASSERT_EQ(added, truth.count(handle) == 0) << handle;
        if (added)
        {
            EXPECT_EQ(entry, nullptr);
            entry = slotFor(handle);
            truth[handle] = entry;
        }
        // Now and then every handle given so far, and some never given.
        if (i % 1500 == 0 || i + 1 == handles.size())
        {
            for (const auto& [h, slot] : truth)
                ASSERT_EQ(map.find(h), slot) << h;
            for (std::uint64_t h : {std::uint64_t{5001}, std::uint64_t{3} << 16 | 1, std::uint64_t{1} << 63})
                EXPECT_EQ(map.find(h), truth.count(h) != 0 ? truth[h] : nullptr);
        }
    }
    EXPECT_EQ(map.size(), truth.size());

    // Asking again adds nothing and answers the same entry.
    bool added = true;
    EXPECT_EQ(map.findOrAdd(4242, added), slotFor(4242));
    EXPECT_FALSE(added);
    EXPECT_EQ(map.findOrAdd(0, added), slotFor(0));
    EXPECT_FALSE(added);
    EXPECT_EQ(map.size(), truth.size());
}

TEST(DbHandleMap, ReservingAndMovingKeepEveryEntry)
{
    DbHandleMap map;
    map.reserve(10);
    bool added = false;
    for (std::uint64_t h = 1; h <= 100; ++h)
        map.findOrAdd(h * 977, added) = slotFor(h);
    map.reserve(100000); // grows once, keeping what it holds
    for (std::uint64_t h = 1; h <= 100; ++h)
        ASSERT_EQ(map.find(h * 977), slotFor(h));
    map.reserve(5); // never shrinks
    EXPECT_EQ(map.find(977), slotFor(1));

    DbHandleMap moved(std::move(map));
    EXPECT_EQ(moved.size(), 100u);
    EXPECT_EQ(moved.find(977 * 50), slotFor(50));
    DbHandleMap other;
    other.findOrAdd(1, added) = slotFor(7);
    other.swap(moved);
    EXPECT_EQ(other.find(977 * 50), slotFor(50));
    EXPECT_EQ(moved.find(1), slotFor(7));
    EXPECT_EQ(moved.find(977), nullptr);
    moved = std::move(other);
    EXPECT_EQ(moved.size(), 100u);
    EXPECT_EQ(moved.find(977 * 100), slotFor(100));
}
} // namespace dbHandleMapTest
