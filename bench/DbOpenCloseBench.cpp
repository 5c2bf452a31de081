// Opening and closing database objects: read and write opens with close, and write opens
// that change the object (the first change of an open files the object's state for cancel;
// closing a changed object notifies).

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbObject.h"
#include "db/DbUndo.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// Measures what it costs to open one database object by id, optionally change it, and close it
// again. BenchThing is a small custom object holding one int, Drawing fills a database with such
// objects and keeps their ids, and the two loop functions walk those ids round and round. The
// registered functions only choose the open mode or the undo flag. The drawing is built before the
// timed loop starts, and an object must be closed before the walk comes back to it, or the next
// open for write would find it still open.
class BenchThing : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(BenchThing);
    int value() const
    {
        assertReadEnabled();
        return m_value;
    }
    void setValue(int value)
    {
        assertWriteEnabled();
        m_value = value;
    }
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
    {
        // The base class data goes first, then the version, then the value; dwgInFields reads in
        // exactly this order, so a change here needs the same change there.
        const Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
        if (es != Acad::eOk)
            return es;
        filer->writeUInt32(1);
        filer->writeInt32(m_value);
        return filer->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
    {
        const Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
        if (es != Acad::eOk)
            return es;
        Adesk::UInt32 version = 0;
        Adesk::Int32 value = 0;
        // The version has to be read even though the value does not depend on it, because it sits
        // before the value in the stream.
        filer->readUInt32(&version);
        filer->readInt32(&value);
        m_value = value;
        return filer->filerStatus();
    }

private:
    int m_value = 0;
};
ACRX_DXF_DEFINE_MEMBERS(BenchThing, AcDbObject, 29, 6, 0, BENCHTHING, VdHostBench)

namespace
{
struct Drawing
{
    // Passing false asks for a database without the default drawing contents; only the objects
    // added below are needed.
    explicit Drawing(int count) : db(std::make_unique<AcDbDatabase>(false))
    {
        // The class must be registered with the runtime before the first BenchThing is created.
        BenchThing::rxInit();
        for (int i = 0; i < count; ++i)
        {
            auto* thing = new BenchThing;
            AcDbObjectId id;
            db->addAcDbObject(id, thing);
            // Once added, the object belongs to the database, so it is closed and not deleted. It
            // stays open for write until then, which would block the opens in the timed loops.
            thing->close();
            ids.push_back(id);
        }
    }
    std::unique_ptr<AcDbDatabase> db;
    std::vector<AcDbObjectId> ids;
};

void openClose(benchmark::State& state, AcDb::OpenMode mode)
{
    Drawing drawing(static_cast<int>(state.range(0)));
    size_t next = 0;
    for (auto _ : state)
    {
        AcDbObject* obj = nullptr;
        acdbOpenAcDbObject(obj, drawing.ids[next], mode);
        benchmark::DoNotOptimize(obj);
        obj->close();
        // Wraps by comparison: with 1000 objects the index runs 0 to 999 and then returns to 0.
        // The count must be at least 1.
        if (++next == drawing.ids.size())
            next = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_OpenCloseRead(benchmark::State& state)
{
    openClose(state, AcDb::kForRead);
}
BENCHMARK(BM_OpenCloseRead)->Arg(1000)->Arg(100000);

void BM_OpenCloseWrite(benchmark::State& state)
{
    openClose(state, AcDb::kForWrite);
}
BENCHMARK(BM_OpenCloseWrite)->Arg(1000)->Arg(100000);

// withUndo: inside an undo group, so each object's first change of the group is filed too.
void openModifyClose(benchmark::State& state, bool withUndo)
{
    Drawing drawing(static_cast<int>(state.range(0)));
    // One group spans the whole loop, so with 1000 objects only the first 1000 iterations make a
    // first change; from the 1001st on, the objects have already been changed in this group.
    if (withUndo)
        vdhost::beginUndoGroup(drawing.db.get());
    size_t next = 0;
    int value = 0;
    for (auto _ : state)
    {
        BenchThing* thing = nullptr;
        acdbOpenObject(thing, drawing.ids[next], AcDb::kForWrite);
        // Incrementing first makes the first value 1, which differs from the initial 0, so the
        // write is a real change from the start.
        thing->setValue(++value);
        thing->close();
        if (++next == drawing.ids.size())
            next = 0;
    }
    if (withUndo)
        vdhost::endUndoGroup(drawing.db.get());
    state.SetItemsProcessed(state.iterations());
}

void BM_OpenModifyClose(benchmark::State& state)
{
    openModifyClose(state, false);
}
BENCHMARK(BM_OpenModifyClose)->Arg(1000);

void BM_OpenModifyCloseInUndoGroup(benchmark::State& state)
{
    openModifyClose(state, true);
}
BENCHMARK(BM_OpenModifyCloseInUndoGroup)->Arg(1000);
} // namespace
