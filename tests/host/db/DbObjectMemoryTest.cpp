// Memory for database objects: blocks of every size are aligned and apart, blocks given back
// are handed out again (on the thread that gave them back, or on any thread once a thread has
// ended), and the objects of a database that went make room for the next one's.

#include "db/AcDbDatabase.h"
#include "db/DbObjectMemory.h"
#include "ObjTestThing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace dbObjectMemoryTest
{
using vdhost::DbObjectMemory;

namespace
{
struct Taken
{
    unsigned char* block;
    size_t bytes;
};

TEST(DbObjectMemory, BlocksOfEverySizeAreAlignedAndKeepWhatIsWrittenIntoThem)
{
    // Every size up to past the largest kept, several blocks each, in turns: a block cut
    // across another, or handed out twice, loses the pattern written into it.
    std::vector<Taken> taken;
    for (int round = 0; round < 3; ++round)
        for (size_t bytes = 1; bytes <= DbObjectMemory::kLargest + 40; bytes += 7)
            taken.push_back({static_cast<unsigned char*>(DbObjectMemory::allocate(bytes)), bytes});
    for (size_t i = 0; i < taken.size(); ++i)
    {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(taken[i].block) % DbObjectMemory::kAlignment, 0u);
        std::fill(taken[i].block, taken[i].block + taken[i].bytes, static_cast<unsigned char>(i * 31 + 7));
    }
    for (size_t i = 0; i < taken.size(); ++i)
    {
        const auto expected = static_cast<unsigned char>(i * 31 + 7);
        EXPECT_TRUE(std::all_of(taken[i].block, taken[i].block + taken[i].bytes,
                                [&](unsigned char b) { return b == expected; }))
            << "block " << i << " of " << taken[i].bytes << " bytes";
    }
    for (const Taken& t : taken)
        DbObjectMemory::release(t.block, t.bytes);
    DbObjectMemory::release(nullptr, 8);
}

// Runs check on a thread of its own, which holds no block when it starts.
template <typename Check> void onNewThread(Check&& check)
{
    std::thread(std::forward<Check>(check)).join();
}

TEST(DbObjectMemory, BlocksGivenBackAreHandedOutAgainForTheirSize)
{
    constexpr size_t kBlocks = 5000;
    constexpr size_t kBytes = 72;
    onNewThread([&] {
        std::set<void*> first;
        for (size_t i = 0; i < kBlocks; ++i)
            first.insert(DbObjectMemory::allocate(kBytes));
        ASSERT_EQ(first.size(), kBlocks);
        for (void* block : first)
            DbObjectMemory::release(block, kBytes);

        // Blocks of a size within the same step (65 to 80 bytes) come from the same ones (and
        // from those cut with them and not handed out yet), each once.
        const size_t reserved = DbObjectMemory::reservedBytes();
        std::set<void*> again;
        for (size_t i = 0; i < kBlocks; ++i)
            again.insert(DbObjectMemory::allocate(kBytes + 8));
        EXPECT_EQ(DbObjectMemory::reservedBytes(), reserved);
        EXPECT_EQ(again.size(), kBlocks);
        EXPECT_GT(std::count_if(again.begin(), again.end(), [&](void* block) { return first.count(block) != 0; }),
                  static_cast<std::ptrdiff_t>(kBlocks * 9 / 10));
        for (void* block : again)
            DbObjectMemory::release(block, kBytes + 8);
    });
}

TEST(DbObjectMemory, BlocksOfAnotherThreadAndOfAThreadThatEndedAreHandedOutAgain)
{
    constexpr size_t kBlocks = 3000;
    constexpr size_t kBytes = 440;

    // Taken on a thread, given back on another and taken there again.
    std::vector<void*> made(kBlocks);
    onNewThread([&] {
        for (void*& block : made)
            block = DbObjectMemory::allocate(kBytes);
    });
    onNewThread([&] {
        const std::set<void*> theirs(made.begin(), made.end());
        for (void* block : made)
            DbObjectMemory::release(block, kBytes);
        const size_t reserved = DbObjectMemory::reservedBytes();
        size_t same = 0;
        for (void*& block : made)
        {
            block = DbObjectMemory::allocate(kBytes);
            same += theirs.count(block);
        }
        EXPECT_EQ(same, kBlocks);
        EXPECT_EQ(DbObjectMemory::reservedBytes(), reserved);
        for (void* block : made)
            DbObjectMemory::release(block, kBytes);
    });

    // A thread that takes and gives back many blocks of a size and ends leaves them all to
    // the next thread: none is cut anew.
    const auto takeAndGiveBack = [&] {
        std::vector<void*> blocks(kBlocks);
        for (void*& block : blocks)
            block = DbObjectMemory::allocate(kBytes - 24);
        for (void* block : blocks)
            DbObjectMemory::release(block, kBytes - 24);
    };
    onNewThread(takeAndGiveBack);
    const size_t afterFirst = DbObjectMemory::reservedBytes();
    onNewThread(takeAndGiveBack);
    onNewThread(takeAndGiveBack);
    EXPECT_EQ(DbObjectMemory::reservedBytes(), afterFirst);

    // A thread that only gives back (objects made elsewhere, deleted there) leaves them too.
    constexpr size_t kOther = 300;
    onNewThread([&] {
        for (void*& block : made)
            block = DbObjectMemory::allocate(kOther);
    });
    onNewThread([&] {
        for (void* block : made)
            DbObjectMemory::release(block, kOther);
    });
    const size_t afterGiving = DbObjectMemory::reservedBytes();
    onNewThread([&] {
        for (void*& block : made)
            block = DbObjectMemory::allocate(kOther);
        for (void* block : made)
            DbObjectMemory::release(block, kOther);
    });
    EXPECT_EQ(DbObjectMemory::reservedBytes(), afterGiving);
}

TEST(DbObjectMemory, LargerBlocksComeFromTheHeap)
{
    const size_t reserved = DbObjectMemory::reservedBytes();
    const size_t bytes = DbObjectMemory::kLargest + 1;
    auto* block = static_cast<unsigned char*>(DbObjectMemory::allocate(bytes));
    std::fill(block, block + bytes, 0x5a);
    EXPECT_EQ(block[bytes - 1], 0x5a);
    DbObjectMemory::release(block, bytes);
    EXPECT_EQ(DbObjectMemory::reservedBytes(), reserved);
}

TEST(DbObjectMemory, TheObjectsOfADatabaseThatWentMakeRoomForTheNextOnes)
{
    constexpr int kObjects = 20000;
    const auto fill = [](AcDbDatabase& db)
    {
        for (int i = 0; i < kObjects; ++i)
        {
            auto* thing = new ObjTestThing(i);
            AcDbObjectId id;
            ASSERT_EQ(db.addAcDbObject(id, thing), Acad::eOk);
            thing->close();
        }
    };
    ObjTestThing::rxInit();
    {
        auto db = std::make_unique<AcDbDatabase>(false, true);
        db->disableUndoRecording(true);
        fill(*db);
    }
    const size_t reserved = DbObjectMemory::reservedBytes();
    auto db = std::make_unique<AcDbDatabase>(false, true);
    db->disableUndoRecording(true);
    fill(*db);
    EXPECT_EQ(DbObjectMemory::reservedBytes(), reserved);
}
} // namespace
} // namespace dbObjectMemoryTest
