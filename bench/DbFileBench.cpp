// Drawing files: save and read back one million small objects (each a value and a reference
// to the object made before it) in a default drawing.
//
// BM_ReadAgainstScan and BM_SaveAgainstInsert set the host beside plain SQLite on the same
// rows, alternating within each iteration, and report the ratio of the two times, in wall time
// and in the processor time of the whole process (every thread: the read and the save run a
// second thread), for each repetition:
//   DbFileBench --benchmark_filter=Against --benchmark_repetitions=5
// The CPU column of every benchmark here is the process's too.
// The plain scan takes every column of the rows the drawing is read from, touching every byte
// of the streams; the plain insert writes the rows the host wrote (objects and references,
// the small tables too, each value of its stored type) into a new file the plain way, one
// prepared statement run a row, with the host's pragmas and in its order, then syncs it,
// renames it and syncs the folder as a save does. Both yardsticks stay as they are while the
// host changes: the save's own statements take many rows a run. The two sides take turns at going first, an equal number of times in each repetition,
// and each replaces an old file of its own in every timed run.

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbObject.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
class BenchFileItem : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(BenchFileItem);
    double value = 0.0;
    AcDbObjectId previous;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
    {
        if (const Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer); es != Acad::eOk)
            return es;
        filer->writeUInt32(1);
        filer->writeDouble(value);
        filer->writeSoftPointerId(AcDbSoftPointerId(previous));
        return filer->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
    {
        if (const Acad::ErrorStatus es = AcDbObject::dwgInFields(filer); es != Acad::eOk)
            return es;
        Adesk::UInt32 version = 0;
        filer->readUInt32(&version);
        if (version > 1)
            return Acad::eMakeMeProxy;
        AcDbSoftPointerId id;
        filer->readDouble(&value);
        filer->readSoftPointerId(&id);
        previous = id;
        return filer->filerStatus();
    }
};
ACRX_DXF_DEFINE_MEMBERS(BenchFileItem, AcDbObject, 29, 6, 1, BENCHFILEITEM, DbFileBench)

constexpr int kObjects = 1000000;

std::wstring benchFile()
{
    const char* folder = std::getenv("TMPDIR");
    const std::string path = std::string(folder != nullptr ? folder : "/tmp") + "/DbFileBench-" +
                             std::to_string(::getpid()) + ".vdw";
    return std::wstring(path.begin(), path.end());
}

std::unique_ptr<AcDbDatabase> makeDrawing()
{
    BenchFileItem::rxInit();
    auto db = std::make_unique<AcDbDatabase>();
    db->disableUndoRecording(true);
    AcDbObjectId previous;
    for (int i = 0; i < kObjects; ++i)
    {
        auto* item = new BenchFileItem();
        item->value = i * 0.5;
        item->previous = previous;
        db->addAcDbObject(previous, item);
        item->close();
    }
    return db;
}

void BM_SaveMillionObjects(benchmark::State& state)
{
    const std::unique_ptr<AcDbDatabase> db = makeDrawing();
    const std::wstring file = benchFile();
    for (auto _ : state)
    {
        if (db->saveAs(file.c_str()) != Acad::eOk)
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
    std::remove(std::string(file.begin(), file.end()).c_str());
}
BENCHMARK(BM_SaveMillionObjects)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

void BM_ReadMillionObjects(benchmark::State& state)
{
    const std::wstring file = benchFile();
    {
        const std::unique_ptr<AcDbDatabase> db = makeDrawing();
        if (db->saveAs(file.c_str()) != Acad::eOk)
        {
            state.SkipWithError("save failed");
            return;
        }
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        auto side = std::make_unique<AcDbDatabase>(false, true);
        state.ResumeTiming();
        if (side->readDwgFile(file.c_str()) != Acad::eOk || side->approxNumObjects() < kObjects)
            state.SkipWithError("read failed");
        state.PauseTiming();
        side.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
    std::remove(std::string(file.begin(), file.end()).c_str());
}
BENCHMARK(BM_ReadMillionObjects)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime();

using Clock = std::chrono::steady_clock;

// The processor time of the whole process so far, every thread's, in seconds.
double processSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Wall and process time, in seconds.
struct SideTimes
{
    double wall = 0.0;
    double cpu = 0.0;
};

// Times what `run` does in wall time and in process time.
template <typename Run> SideTimes timed(Run&& run)
{
    const Clock::time_point start = Clock::now();
    const double cpuStart = processSeconds();
    run();
    return {std::chrono::duration<double>(Clock::now() - start).count(), processSeconds() - cpuStart};
}

// The counters of a comparison: each side's mean times (wall and process) in ms, the ratios of
// the sums and the largest ratio of a single iteration (in `worst`), in wall and in process
// time.
struct Comparison
{
    SideTimes ours, theirs, worst;
    bool oursFirst = false;

    // One iteration: both sides in turns, the first one changing from iteration to iteration
    // (so that a drift of the machine's speed weighs on both).
    template <typename Ours, typename Theirs> void run(Ours&& runOurs, Theirs&& runTheirs)
    {
        SideTimes a;
        SideTimes b;
        for (int turn = 0; turn < 2; ++turn)
        {
            if ((turn == 0) == oursFirst)
                a = timed(runOurs);
            else
                b = timed(runTheirs);
        }
        oursFirst = !oursFirst;
        add(a, b);
    }
    void add(const SideTimes& a, const SideTimes& b)
    {
        ours.wall += a.wall;
        ours.cpu += a.cpu;
        theirs.wall += b.wall;
        theirs.cpu += b.cpu;
        worst.wall = std::max(worst.wall, a.wall / b.wall);
        worst.cpu = std::max(worst.cpu, a.cpu / b.cpu);
    }
    void report(benchmark::State& state, const std::string& us, const std::string& them) const
    {
        const double n = static_cast<double>(state.iterations());
        state.counters[them + "_ms"] = 1e3 * theirs.wall / n;
        state.counters[us + "_ms"] = 1e3 * ours.wall / n;
        state.counters[them + "_cpu_ms"] = 1e3 * theirs.cpu / n;
        state.counters[us + "_cpu_ms"] = 1e3 * ours.cpu / n;
        state.counters[us + "/" + them] = ours.wall / theirs.wall;
        state.counters[us + "/" + them + "_cpu"] = ours.cpu / theirs.cpu;
        state.counters["worst_" + us + "/" + them] = worst.wall;
        state.counters["worst_" + us + "/" + them + "_cpu"] = worst.cpu;
    }
};

std::string narrow(const std::wstring& path)
{
    return std::string(path.begin(), path.end());
}

// Every column of every object row in handle order; the sum of the stream bytes.
std::uint64_t plainScan(const std::string& file)
{
    sqlite3* db = nullptr;
    std::uint64_t sum = 0;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* rows = nullptr;
        sqlite3_prepare_v2(db, "SELECT handle, class, owner, erased, stream FROM objects ORDER BY handle", -1,
                           &rows, nullptr);
        while (sqlite3_step(rows) == SQLITE_ROW)
        {
            sum += static_cast<std::uint64_t>(sqlite3_column_int64(rows, 0));
            const unsigned char* name = sqlite3_column_text(rows, 1);
            sum +=
                static_cast<std::uint64_t>(sqlite3_column_bytes(rows, 1)) + (name != nullptr ? name[0] : 0);
            sum += static_cast<std::uint64_t>(sqlite3_column_int64(rows, 2));
            sum += static_cast<std::uint64_t>(sqlite3_column_int64(rows, 3));
            const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(rows, 4));
            const int size = sqlite3_column_bytes(rows, 4);
            for (int i = 0; i < size; ++i)
                sum += bytes[i];
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return sum;
}

void BM_ReadAgainstScan(benchmark::State& state)
{
    const std::wstring file = benchFile();
    {
        const std::unique_ptr<AcDbDatabase> db = makeDrawing();
        if (db->saveAs(file.c_str()) != Acad::eOk)
        {
            state.SkipWithError("save failed");
            return;
        }
    }
    Comparison times;
    std::uint64_t sink = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto side = std::make_unique<AcDbDatabase>(false, true);
        state.ResumeTiming();
        times.run(
            [&]
            {
                if (side->readDwgFile(file.c_str()) != Acad::eOk || side->approxNumObjects() < kObjects)
                    state.SkipWithError("read failed");
            },
            [&] { sink += plainScan(narrow(file)); });
        state.PauseTiming();
        side.reset();
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(sink);
    times.report(state, "read", "scan");
    std::remove(narrow(file).c_str());
}
// An even number of iterations: each side goes first as often as the other.
BENCHMARK(BM_ReadAgainstScan)->Unit(benchmark::kMillisecond)->Iterations(4)->MeasureProcessCPUTime();

// The rows of a saved drawing, table by table, as the host wrote them.
struct SavedRows
{
    struct Object
    {
        sqlite3_int64 handle, owner;
        int erased;
        std::string cls;
        std::vector<std::uint8_t> stream;
    };
    struct Ref
    {
        sqlite3_int64 handle, target;
        int kind;
    };
    // A meta value as stored: text or integer.
    struct Meta
    {
        std::string key;
        int type;
        sqlite3_int64 integer;
        std::string text;
    };
    std::vector<Meta> meta;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> header;
    std::vector<std::vector<std::string>> classes;
    std::vector<Object> objects;
    std::vector<Ref> refs;
};

std::vector<std::uint8_t> blobOf(sqlite3_stmt* q, int column)
{
    const auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(q, column));
    return std::vector<std::uint8_t>(p, p + sqlite3_column_bytes(q, column));
}

std::string textOf(sqlite3_stmt* q, int column)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(q, column));
    return p != nullptr ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(q, column)))
                        : std::string();
}

SavedRows loadRows(const std::string& file)
{
    SavedRows rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM meta", -1, &q, nullptr);
    while (sqlite3_step(q) == SQLITE_ROW)
        rows.meta.push_back({textOf(q, 0), sqlite3_column_type(q, 1), sqlite3_column_int64(q, 1), textOf(q, 1)});
    sqlite3_finalize(q);
    sqlite3_prepare_v2(db, "SELECT name, value FROM header", -1, &q, nullptr);
    while (sqlite3_step(q) == SQLITE_ROW)
        rows.header.emplace_back(textOf(q, 0), blobOf(q, 1));
    sqlite3_finalize(q);
    sqlite3_prepare_v2(db, "SELECT name, dxfName, appName, proxyFlags, isEntity FROM classes", -1, &q,
                       nullptr);
    while (sqlite3_step(q) == SQLITE_ROW)
        rows.classes.push_back({textOf(q, 0), textOf(q, 1), textOf(q, 2), textOf(q, 3), textOf(q, 4)});
    sqlite3_finalize(q);
    sqlite3_prepare_v2(db, "SELECT handle, class, owner, erased, stream FROM objects ORDER BY handle", -1, &q,
                       nullptr);
    while (sqlite3_step(q) == SQLITE_ROW)
        rows.objects.push_back({sqlite3_column_int64(q, 0), sqlite3_column_int64(q, 2),
                                sqlite3_column_int(q, 3), textOf(q, 1), blobOf(q, 4)});
    sqlite3_finalize(q);
    sqlite3_prepare_v2(db, "SELECT handle, target, kind FROM refs ORDER BY rowid", -1, &q, nullptr);
    while (sqlite3_step(q) == SQLITE_ROW)
        rows.refs.push_back(
            {sqlite3_column_int64(q, 0), sqlite3_column_int64(q, 1), sqlite3_column_int(q, 2)});
    sqlite3_finalize(q);
    sqlite3_close(db);
    return rows;
}

// The rows written the plain way: one transaction into a new file beside the target, one
// statement run a row, the objects each followed by their references, then synced and
// renamed.
bool plainInsert(const SavedRows& rows, const std::string& target)
{
    const std::string temp = target + ".plain.tmp";
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        return false;
    bool ok = sqlite3_exec(db,
                           "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA locking_mode=EXCLUSIVE;"
                           " PRAGMA page_size=16384; BEGIN;"
                           "CREATE TABLE meta(key TEXT PRIMARY KEY, value);"
                           "CREATE TABLE header(name TEXT PRIMARY KEY, value BLOB);"
                           "CREATE TABLE classes(name TEXT PRIMARY KEY, dxfName TEXT, appName TEXT,"
                           " proxyFlags INTEGER, isEntity INTEGER);"
                           "CREATE TABLE objects(handle INTEGER PRIMARY KEY, class TEXT, owner INTEGER,"
                           " erased INTEGER, stream BLOB);"
                           "CREATE TABLE refs(handle INTEGER, target INTEGER, kind INTEGER);",
                           nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt *meta = nullptr, *header = nullptr, *classes = nullptr, *objects = nullptr, *refs = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO meta(key, value) VALUES(?1, ?2)", -1, &meta, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO header(name, value) VALUES(?1, ?2)", -1, &header, nullptr);
    sqlite3_prepare_v2(
        db, "INSERT INTO classes(name, dxfName, appName, proxyFlags, isEntity) VALUES(?1, ?2, ?3, ?4, ?5)",
        -1, &classes, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO objects(handle, class, owner, erased, stream) VALUES(?1, ?2, ?3, ?4, ?5)",
                       -1, &objects, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO refs(handle, target, kind) VALUES(?1, ?2, ?3)", -1, &refs, nullptr);
    const auto run = [&](sqlite3_stmt* q)
    {
        ok = ok && sqlite3_step(q) == SQLITE_DONE;
        sqlite3_reset(q);
    };
    for (const SavedRows::Meta& m : rows.meta)
    {
        sqlite3_bind_text(meta, 1, m.key.data(), static_cast<int>(m.key.size()), SQLITE_STATIC);
        if (m.type == SQLITE_INTEGER)
            sqlite3_bind_int64(meta, 2, m.integer);
        else
            sqlite3_bind_text(meta, 2, m.text.data(), static_cast<int>(m.text.size()), SQLITE_STATIC);
        run(meta);
    }
    for (const auto& [name, value] : rows.header)
    {
        sqlite3_bind_text(header, 1, name.data(), static_cast<int>(name.size()), SQLITE_STATIC);
        sqlite3_bind_blob(header, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        run(header);
    }
    std::size_t ref = 0;
    for (const SavedRows::Object& o : rows.objects)
    {
        sqlite3_bind_int64(objects, 1, o.handle);
        sqlite3_bind_text(objects, 2, o.cls.data(), static_cast<int>(o.cls.size()), SQLITE_STATIC);
        sqlite3_bind_int64(objects, 3, o.owner);
        sqlite3_bind_int(objects, 4, o.erased);
        sqlite3_bind_blob(objects, 5, o.stream.data(), static_cast<int>(o.stream.size()), SQLITE_STATIC);
        run(objects);
        for (; ref < rows.refs.size() && rows.refs[ref].handle == o.handle; ++ref)
        {
            sqlite3_bind_int64(refs, 1, rows.refs[ref].handle);
            sqlite3_bind_int64(refs, 2, rows.refs[ref].target);
            sqlite3_bind_int(refs, 3, rows.refs[ref].kind);
            run(refs);
        }
    }
    for (const std::vector<std::string>& c : rows.classes)
    {
        for (int i = 0; i < 3; ++i)
            sqlite3_bind_text(classes, i + 1, c[i].data(), static_cast<int>(c[i].size()), SQLITE_STATIC);
        sqlite3_bind_int(classes, 4, std::stoi(c[3]));
        sqlite3_bind_int(classes, 5, std::stoi(c[4]));
        run(classes);
    }
    for (sqlite3_stmt* q : {meta, header, classes, objects, refs})
        sqlite3_finalize(q);
    ok = ok && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = sqlite3_close(db) == SQLITE_OK && ok;
    const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
    ok = ok && fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    ok = ok && std::rename(temp.c_str(), target.c_str()) == 0;
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash == 0 ? 1 : slash);
    const int dir = ::open(folder.c_str(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
    if (dir >= 0)
    {
        ::fsync(dir);
        ::close(dir);
    }
    return ok;
}

void BM_SaveAgainstInsert(benchmark::State& state)
{
    const std::unique_ptr<AcDbDatabase> db = makeDrawing();
    const std::wstring file = benchFile();
    const std::string plainFile = narrow(file) + ".plain.vdw";
    if (db->saveAs(file.c_str()) != Acad::eOk)
    {
        state.SkipWithError("save failed");
        return;
    }
    const SavedRows rows = loadRows(narrow(file));
    // Each side replaces a file of its own from the first timed run on (freeing the old file
    // is part of a save's time).
    if (!plainInsert(rows, plainFile))
    {
        state.SkipWithError("plain insert failed");
        std::remove(narrow(file).c_str());
        return;
    }
    Comparison times;
    for (auto _ : state)
    {
        times.run(
            [&]
            {
                if (db->saveAs(file.c_str()) != Acad::eOk)
                    state.SkipWithError("save failed");
            },
            [&]
            {
                if (!plainInsert(rows, plainFile))
                    state.SkipWithError("plain insert failed");
            });
    }
    times.report(state, "save", "insert");
    std::remove(narrow(file).c_str());
    std::remove(plainFile.c_str());
}
// An even number of iterations: each side goes first as often as the other (plain, save;
// save, plain; ...), so a drift of the machine's speed within a repetition weighs on both.
// One side's time moves by up to +-20 % from one run to the next on a shared machine: six
// pairs keep the ratio of a repetition within a few per cent of the run's.
BENCHMARK(BM_SaveAgainstInsert)->Unit(benchmark::kMillisecond)->Iterations(6)->MeasureProcessCPUTime();
} // namespace
