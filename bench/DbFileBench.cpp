// Drawing files: save and read back one million small objects (each a value and a reference
// to the object made before it) in a default drawing.

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbObject.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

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
BENCHMARK(BM_SaveMillionObjects)->Unit(benchmark::kMillisecond)->Iterations(3);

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
BENCHMARK(BM_ReadMillionObjects)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace
