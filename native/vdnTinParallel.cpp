#include "vdnTinParallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <sched.h>

namespace vdn
{
namespace
{
constexpr std::size_t kTinMostChunks = 64;
constexpr unsigned kTinMostThreads = 8;

// Set while the thread runs chunks of a pass: a pass started from within a chunk runs alone.
thread_local bool t_tinInPass = false;

// One pass: its chunks are taken in turn by whichever thread is free. A chunk that throws
// stops the others from starting new ones; the first exception is kept for the caller.
struct TinJob
{
    void (*run)(void*, std::size_t);
    void* context;
    std::size_t chunks;
    std::atomic<std::size_t> next{0};
    std::mutex failing;
    std::exception_ptr failure;

    void work()
    {
        const bool outer = !t_tinInPass;
        t_tinInPass = true;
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
        if (outer)
            t_tinInPass = false;
    }
};

// The cores this process may run on (a process bound to fewer cores than the machine has
// starts no more threads than it may use).
unsigned tinCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<unsigned>(std::max(CPU_COUNT(&set), 1));
    return std::max(1u, std::thread::hardware_concurrency());
}

// Threads kept waiting for passes, so that a pass costs a wake-up instead of starting and
// joining threads (a triangulation runs a few dozen passes). One pass at a time: a caller
// that finds the pool busy (another thread's pass) runs its chunks alone.
class TinPool
{
public:
    ~TinPool()
    {
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads)
            t.join();
    }

    void run(TinJob& job)
    {
        std::unique_lock<std::mutex> caller(m_callers, std::try_to_lock);
        if (caller.owns_lock())
            start();
        if (!caller.owns_lock() || m_threads.empty())
        {
            job.work();
            return;
        }
        {
            const std::lock_guard<std::mutex> guard(m_lock);
            m_job = &job;
            ++m_generation;
        }
        m_wake.notify_all();
        job.work();
        // Every chunk is taken: the pass is closed to threads that wake late, and the caller
        // waits for those still running a chunk of it.
        std::unique_lock<std::mutex> lock(m_lock);
        m_job = nullptr;
        m_left.wait(lock, [&] { return m_working == 0; });
    }

private:
    // The threads, started on the first pass that has work for them.
    void start()
    {
        if (m_started)
            return;
        m_started = true;
        const unsigned cores = std::min(tinCores(), kTinMostThreads);
        try
        {
            for (unsigned k = 1; k < cores; ++k)
                m_threads.emplace_back([this] { serve(); });
        }
        catch (const std::system_error&)
        {
            // No more threads to be had: the passes share the ones started.
        }
    }

    void serve()
    {
        std::uint64_t seen = 0;
        std::unique_lock<std::mutex> lock(m_lock);
        for (;;)
        {
            m_wake.wait(lock, [&] { return m_stopping || (m_job && m_generation != seen); });
            if (m_stopping)
                return;
            seen = m_generation;
            TinJob& job = *m_job;
            ++m_working;
            lock.unlock();
            job.work();
            lock.lock();
            if (--m_working == 0)
                m_left.notify_all();
        }
    }

    std::mutex m_callers;
    bool m_started = false;
    std::vector<std::thread> m_threads;
    std::mutex m_lock;
    std::condition_variable m_wake, m_left;
    TinJob* m_job = nullptr;
    std::uint64_t m_generation = 0;
    int m_working = 0;
    bool m_stopping = false;
};

// Destroyed with the library, which stops and joins its threads.
TinPool& tinPool()
{
    static TinPool pool;
    return pool;
}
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
    TinJob job;
    job.run = run;
    job.context = context;
    job.chunks = chunks;
    if (chunks == 1 || t_tinInPass)
        job.work();
    else
        tinPool().run(job);
    if (job.failure)
        std::rethrow_exception(job.failure);
}
} // namespace vdn
