#include "db/DbObjectMemory.h"

#include "db/DbLargeMemory.h"

#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

namespace vdhost
{
namespace
{
constexpr size_t kStep = DbObjectMemory::kAlignment;
constexpr size_t kSizes = DbObjectMemory::kLargest / kStep;
// Blocks move between a thread and the shared lists this many at a time; a thread gives a run
// back once it holds twice as many blocks of one size.
constexpr size_t kRun = 64;
constexpr size_t kChunkBytes = DbLargeMemory::kLarge;
static_assert(kChunkBytes % kStep == 0 && DbObjectMemory::kLargest % kStep == 0);

// A block kept: the next one of its list.
struct Block
{
    Block* next;
};

// Blocks of one size, linked through their first word.
struct Run
{
    Block* head;
    size_t count;
};

size_t sizeIndex(size_t bytes)
{
    return bytes == 0 ? 0 : (bytes - 1) / kStep;
}

size_t blockSize(size_t index)
{
    return (index + 1) * kStep;
}

// The lists shared by all threads, and the chunk new blocks are cut from.
struct Shared
{
    std::mutex mutex;
    std::vector<Run> runs[kSizes];
    char* chunk = nullptr;
    size_t left = 0;
    size_t reserved = 0;

    // count blocks of the size cut from the chunk, linked; the lock is held.
    Run cut(size_t index, size_t count)
    {
        const size_t size = blockSize(index);
        if (left < size * count)
        {
            // What is left of the old chunk (less than a run) is not used.
            chunk = static_cast<char*>(DbLargeMemory::allocatePermanent(kChunkBytes));
            left = kChunkBytes;
        }
        Run run{nullptr, 0};
        for (size_t i = 0; i < count; ++i)
        {
            auto* block = reinterpret_cast<Block*>(chunk + (count - 1 - i) * size);
            block->next = run.head;
            run.head = block;
        }
        run.count = count;
        chunk += size * count;
        left -= size * count;
        reserved += size * count;
        return run;
    }
};

Shared& shared()
{
    // Never destroyed, and not on the heap: objects may be deleted while the process ends,
    // and the chunks stay reachable from here.
    alignas(Shared) static unsigned char storage[sizeof(Shared)];
    static Shared* const made = new (storage) Shared;
    return *made;
}

// The blocks a thread holds, by size. Plain data, so that it is there from the thread's start
// to its very end; ThreadEnd hands what it holds to the shared lists.
struct Held
{
    Run runs[kSizes];
    bool ended; // the thread's end has come: blocks go to the shared lists one by one
    bool watched;
};
// In the static TLS block: this library is linked by the programs that use it, never opened
// later, so a thread's own lists are found at a fixed offset from its thread pointer, without a
// call to look them up on every object made or deleted.
thread_local Held t_held __attribute__((tls_model("initial-exec")));

struct ThreadEnd
{
    bool armed = false;
    ~ThreadEnd()
    {
        Shared& lists = shared();
        const std::lock_guard<std::mutex> lock(lists.mutex);
        for (size_t index = 0; index < kSizes; ++index)
        {
            Run& run = t_held.runs[index];
            if (run.head != nullptr)
            {
                try
                {
                    lists.runs[index].push_back(run);
                }
                catch (const std::bad_alloc&)
                {
                    // No room to note them: these blocks are not used again.
                }
            }
            run = Run{nullptr, 0};
        }
        t_held.ended = true;
    }
};
thread_local ThreadEnd t_threadEnd;

// From now on the thread's end gives back what the thread holds.
void watchThread(Held& held)
{
    if (!held.ended)
        t_threadEnd.armed = true;
    held.watched = true;
}

// Takes the first count blocks of a run held (count <= run.count).
Run split(Run& run, size_t count)
{
    Run front{run.head, count};
    Block* last = run.head;
    for (size_t i = 1; i < count; ++i)
        last = last->next;
    run.head = last->next;
    run.count -= count;
    last->next = nullptr;
    return front;
}

// A block of the size when the thread holds none.
void* refill(size_t index)
{
    Held& held = t_held;
    if (!held.watched)
        watchThread(held);
    Shared& lists = shared();
    Run run{nullptr, 0};
    {
        const std::lock_guard<std::mutex> lock(lists.mutex);
        std::vector<Run>& kept = lists.runs[index];
        if (!kept.empty())
        {
            run = kept.back();
            kept.pop_back();
        }
        else
            run = lists.cut(index, kRun);
        if (held.ended && run.count > 1)
        {
            // A thread at its end takes one block and leaves the rest.
            Run one = split(run, 1);
            kept.push_back(run);
            run = one;
        }
    }
    Block* block = run.head;
    run.head = block->next;
    run.count -= 1;
    if (run.count != 0)
        held.runs[index] = run;
    return block;
}
} // namespace

void* DbObjectMemory::allocate(size_t bytes)
{
    if (bytes > kLargest)
        return ::operator new(bytes);
    const size_t index = sizeIndex(bytes);
    Run& run = t_held.runs[index];
    if (Block* block = run.head; block != nullptr)
    {
        run.head = block->next;
        run.count -= 1;
        return block;
    }
    return refill(index);
}

void DbObjectMemory::release(void* block, size_t bytes) noexcept
{
    if (block == nullptr)
        return;
    if (bytes > kLargest)
    {
        ::operator delete(block, bytes);
        return;
    }
    const size_t index = sizeIndex(bytes);
    auto* given = static_cast<Block*>(block);
    Held& held = t_held;
    if (held.ended)
    {
        Shared& lists = shared();
        const std::lock_guard<std::mutex> lock(lists.mutex);
        given->next = nullptr;
        try
        {
            lists.runs[index].push_back(Run{given, 1});
        }
        catch (const std::bad_alloc&)
        {
            // No room to note it: the block is not used again.
        }
        return;
    }
    if (!held.watched)
        watchThread(held);
    Run& run = held.runs[index];
    given->next = run.head;
    run.head = given;
    run.count += 1;
    if (run.count >= 2 * kRun)
    {
        const Run back = split(run, kRun);
        Shared& lists = shared();
        const std::lock_guard<std::mutex> lock(lists.mutex);
        try
        {
            lists.runs[index].push_back(back);
        }
        catch (const std::bad_alloc&)
        {
            // Kept by the thread after all.
            Block* last = back.head;
            while (last->next != nullptr)
                last = last->next;
            last->next = run.head;
            run.head = back.head;
            run.count += back.count;
        }
    }
}

size_t DbObjectMemory::reservedBytes()
{
    Shared& lists = shared();
    const std::lock_guard<std::mutex> lock(lists.mutex);
    return lists.reserved;
}
} // namespace vdhost
