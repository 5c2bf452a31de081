// Filling a symbol table: each added record is checked against the names the table holds,
// through its index by folded name, so the time per record stays flat as the table grows.

#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTable.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
void BM_FillLayerTable(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        auto db = std::make_unique<AcDbDatabase>();
        AcDbLayerTable* table = nullptr;
        db->getLayerTable(table, AcDb::kForWrite);
        state.ResumeTiming();
        for (int i = 0; i < count; ++i)
        {
            auto* layer = new AcDbLayerTableRecord();
            layer->setName((L"Слой " + std::to_wstring(i)).c_str());
            if (table->add(layer) == Acad::eOk)
                layer->close();
            else
                delete layer;
        }
        state.PauseTiming();
        table->close();
        db.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FillLayerTable)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Looking a name up in a full table (case folded).
void BM_LookUpLayer(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    AcDbDatabase db;
    AcDbLayerTable* table = nullptr;
    db.getLayerTable(table, AcDb::kForWrite);
    for (int i = 0; i < count; ++i)
    {
        auto* layer = new AcDbLayerTableRecord();
        layer->setName((L"Слой " + std::to_wstring(i)).c_str());
        if (table->add(layer) == Acad::eOk)
            layer->close();
        else
            delete layer;
    }
    int i = 0;
    for (auto _ : state)
    {
        AcDbObjectId id;
        table->getAt((L"СЛОЙ " + std::to_wstring(i++ % count)).c_str(), id);
        benchmark::DoNotOptimize(id);
    }
    table->close();
}
BENCHMARK(BM_LookUpLayer)->Arg(1000)->Arg(20000);
} // namespace
