#include "db/DbFileRowReader.h"

#include <sqlite3.h>

#include <algorithm>
#include <system_error>

namespace vdhost
{
namespace
{
// A batch ends at this many rows or bytes, whichever comes first; this many batches at most
// are read ahead. The thread sleeps while it is that far ahead and comes back to caches the
// other thread has filled meanwhile: few long runs of stepping cost it far less processor
// time than many short ones (a million rows: about 60 wake-ups rather than 500).
constexpr size_t kBatchRows = 16384;
constexpr size_t kBatchBytes = size_t{4} << 20;
constexpr size_t kBatches = 4;
// A batch that held a very large row gives its memory back.
constexpr size_t kKeptBytes = size_t{16} << 20;

// Copied in one step (a resize would first fill the room with zeros).
template <class Bytes> size_t append(Bytes& bytes, const void* data, size_t size)
{
    const size_t at = bytes.size();
    if (size != 0)
    {
        const auto* first = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), first, first + size);
    }
    return at;
}
} // namespace

DbFileRowReader::DbFileRowReader(sqlite3_stmt* rows, bool onThread) : m_rows(rows), m_batches(kBatches)
{
    for (Batch& batch : m_batches)
        m_free.push_back(&batch);
    if (!onThread)
        return;
    try
    {
        m_thread = std::thread([this] { produce(); });
    }
    catch (const std::system_error&)
    {
        // Stepped by next() instead.
    }
}

DbFileRowReader::~DbFileRowReader()
{
    stop();
}

void DbFileRowReader::stop()
{
    if (!m_thread.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

// Steps rows into the batch until it is full or the rows end. Names and streams are copied
// one after the other; the rows point into them once the batch is complete.
void DbFileRowReader::fill(Batch& batch)
{
    // Held here: the reader's members share lines with what next() changes at every row.
    sqlite3_stmt* const rows = m_rows;
    batch.rows.clear();
    if (batch.bytes.capacity() > kKeptBytes)
        decltype(batch.bytes)().swap(batch.bytes);
    batch.bytes.clear();
    // Room for a full batch at once, in blocks large enough to be kept for the next read
    // (memory new to the process costs more than the room; the last row may pass the bytes of
    // a batch a little).
    batch.rows.reserve(std::max(kBatchRows, DbLargeMemory::kLarge / sizeof(Row) + 1));
    batch.bytes.reserve(kBatchBytes + kBatchBytes / 4);
    batch.last = false;
    batch.status = Acad::eOk;
    while (batch.rows.size() < kBatchRows && batch.bytes.size() < kBatchBytes)
    {
        const int rc = sqlite3_step(rows);
        if (rc != SQLITE_ROW)
        {
            batch.last = true;
            batch.status = rc == SQLITE_DONE ? Acad::eOk : Acad::eDwgNotRecoverable;
            break;
        }
        // Each column is taken once as a value and read from there: one call into the
        // statement per column rather than one for its type and more for its contents. The
        // values are read on this thread alone, while the statement stays on this row.
        sqlite3_value* const handle = sqlite3_column_value(rows, 0);
        sqlite3_value* const cls = sqlite3_column_value(rows, 1);
        sqlite3_value* const owner = sqlite3_column_value(rows, 2);
        sqlite3_value* const erased = sqlite3_column_value(rows, 3);
        sqlite3_value* const streamValue = sqlite3_column_value(rows, 4);
        // A value of another type would read as 0: an erased flag of 'yes' as not erased.
        if (sqlite3_value_type(handle) != SQLITE_INTEGER || sqlite3_value_type(cls) != SQLITE_TEXT ||
            sqlite3_value_type(owner) != SQLITE_INTEGER || sqlite3_value_type(erased) != SQLITE_INTEGER ||
            sqlite3_value_type(streamValue) != SQLITE_BLOB)
        {
            batch.last = true;
            batch.status = Acad::eDwgNotRecoverable;
            break;
        }
        Row row;
        row.handle = sqlite3_value_int64(handle);
        row.owner = sqlite3_value_int64(owner);
        row.erased = sqlite3_value_int64(erased);
        const unsigned char* name = sqlite3_value_text(cls);
        row.classSize = static_cast<size_t>(sqlite3_value_bytes(cls));
        if (name == nullptr)
        {
            batch.last = true;
            batch.status = Acad::eDwgNotRecoverable;
            break;
        }
        const void* stream = sqlite3_value_blob(streamValue);
        row.streamSize = static_cast<size_t>(sqlite3_value_bytes(streamValue));
        // Offsets for now: the bytes may still move.
        row.className = reinterpret_cast<const char*>(append(batch.bytes, name, row.classSize));
        row.stream = reinterpret_cast<const std::uint8_t*>(append(batch.bytes, stream, row.streamSize));
        batch.rows.push_back(row);
    }
    const std::uint8_t* base = batch.bytes.data();
    for (Row& row : batch.rows)
    {
        row.className = reinterpret_cast<const char*>(base + reinterpret_cast<size_t>(row.className));
        row.stream = base + reinterpret_cast<size_t>(row.stream);
    }
}

void DbFileRowReader::produce()
{
    for (;;)
    {
        Batch* batch = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stopping || !m_free.empty(); });
            if (m_stopping)
                return;
            batch = m_free.back();
            m_free.pop_back();
        }
        try
        {
            fill(*batch);
        }
        catch (const std::bad_alloc&)
        {
            batch->rows.clear();
            batch->last = true;
            batch->status = Acad::eOutOfMemory;
        }
        const bool last = batch->last;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_filled.push_back(batch);
        }
        m_changed.notify_all();
        if (last)
            return;
    }
}

const DbFileRowReader::Row* DbFileRowReader::nextBatch()
{
    for (;;)
    {
        if (m_current != nullptr && m_at < m_current->rows.size())
            return &m_current->rows[m_at++];
        if (m_ended)
            return nullptr;
        if (m_current != nullptr && m_current->last)
        {
            // The thread has put its last batch: the statement is the caller's again.
            m_status = m_current->status;
            m_ended = true;
            if (m_thread.joinable())
                m_thread.join();
            return nullptr;
        }
        if (!m_thread.joinable())
        {
            m_current = m_current != nullptr ? m_current : &m_batches.front();
            fill(*m_current);
            m_at = 0;
            continue;
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_current != nullptr)
        {
            m_free.push_back(m_current);
            m_current = nullptr;
            m_changed.notify_all();
        }
        m_changed.wait(lock, [this] { return !m_filled.empty(); });
        m_current = m_filled.front();
        m_filled.erase(m_filled.begin());
        m_at = 0;
    }
}
} // namespace vdhost
