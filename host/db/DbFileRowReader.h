#pragma once
// The object rows of a drawing file, stepped on a thread of their own (host-internal).
//
// The reader steps a prepared statement whose columns are (handle INTEGER, class TEXT,
// owner INTEGER, erased INTEGER, stream BLOB) on a second thread and hands the rows over in
// their order, a batch at a time, while the caller makes objects of the rows before. Every
// column's type is checked before its value is taken (taking one may convert it): the rows
// end at the first row of another type or at a failed step, and status() tells which. No
// more than a few batches are read ahead.
//
// The statement's connection is the reader's while rows remain: the caller touches it again
// only after next() has answered null or the reader is gone. Where no thread can be started,
// the rows are stepped by next() itself.

#include "db/DbLargeMemory.h"
#include "rx/AcadErrorStatus.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

struct sqlite3_stmt;

namespace vdhost
{
class DbFileRowReader
{
public:
    struct Row
    {
        std::int64_t handle = 0;
        std::int64_t owner = 0;
        std::int64_t erased = 0;
        const char* className = nullptr; // UTF-8, classSize bytes
        size_t classSize = 0;
        const std::uint8_t* stream = nullptr; // streamSize bytes
        size_t streamSize = 0;
    };

    // onThread false steps the rows in next() (as where no thread starts).
    explicit DbFileRowReader(sqlite3_stmt* rows, bool onThread = true);
    // Stops the thread (rows not taken are dropped).
    ~DbFileRowReader();
    DbFileRowReader(const DbFileRowReader&) = delete;
    DbFileRowReader& operator=(const DbFileRowReader&) = delete;

    // The next row, valid until the next call; null after the last row, or at a row whose
    // columns are not of their types, or at a failed step.
    const Row* next()
    {
        if (m_current != nullptr && m_at < m_current->rows.size())
            return &m_current->rows[m_at++];
        return nextBatch();
    }
    // eOk when the rows ended whole, eDwgNotRecoverable when a row or a step failed.
    Acad::ErrorStatus status() const { return m_status; }

private:
    // Each batch on cache lines of its own: the thread fills one while next() reads another,
    // and batches side by side would pass their lines to and fro at every row.
    struct alignas(64) Batch
    {
        // The rows, and their class names and streams: large blocks, reused from the reads
        // before.
        std::vector<Row, DbLargeAllocator<Row>> rows;
        std::vector<std::uint8_t, DbLargeAllocator<std::uint8_t>> bytes;
        bool last = false;
        Acad::ErrorStatus status = Acad::eOk;
    };
    // The first row of the next batch (waiting for it), or null at the end.
    const Row* nextBatch();
    void fill(Batch& batch);
    void produce();
    void stop();

    sqlite3_stmt* m_rows;
    std::vector<Batch> m_batches;
    std::vector<Batch*> m_free;   // for the thread to fill
    std::vector<Batch*> m_filled; // for next() to take, oldest first
    Batch* m_current = nullptr;
    size_t m_at = 0;
    bool m_stopping = false;
    bool m_ended = false;
    Acad::ErrorStatus m_status = Acad::eOk;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread m_thread;
};
} // namespace vdhost
