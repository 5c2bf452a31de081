// Computation of the hachure of a long winding 2-D slope: a crest of n vertices about 2 units
// apart along a sine wave (every fifth segment a gentle arc) and a toe 8 units below it, step
// 2, long and short strokes with dots. Each iteration evaluates the slope (thinning, edge
// checks, strokes and regions) by the partition of the mathematics module (method 0) or along
// the guide curve (method 1); the arguments are the method and n. The module is loaded
// through the host's linker.
//   SlopeBench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

#include "VdDbSlope2d.h"

#include "db/AcDbPolyline.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/acedOutput.h"
#include "rx/AcRxDynamicLinker.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
std::unique_ptr<VdDbSlope2d> windingSlope(int vertices)
{
    AcDbPolyline crest, toe;
    for (int i = 0; i < vertices; ++i)
    {
        const double x = 2.0 * i, y = 12.0 * std::sin(0.02 * x);
        const double bulge = i % 5 == 4 ? 0.05 : 0.0;
        crest.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(x, y), bulge);
        toe.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(x, y - 8.0), 0.0);
    }
    auto slope = std::make_unique<VdDbSlope2d>();
    slope->SetPolyline(&crest, true);
    slope->SetPolyline(&toe, false);
    slope->setLengthShort(3.0);
    return slope;
}

void BM_EvaluateWindingSlope(benchmark::State& state)
{
    acrxLoadModule(L"VdTpcObjects10.dbx", false);
    acDocManager->closeAll();
    acDocManager->createDocument();
    vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr);
    auto slope = windingSlope(static_cast<int>(state.range(1)));
    slope->setBuildMethod(static_cast<VdDbSlope2d::BuildMethod>(state.range(0)));
    int result = 0;
    for (auto _ : state)
    {
        result = slope->evaluateSlope();
        benchmark::DoNotOptimize(result);
        vdhost::clearCommandLine();
    }
    const VdDbSlope2d::ModelShade& shade = slope->modelShade();
    state.counters["ok"] = result;
    state.counters["strokes"] = shade.longTouches.length() + shade.shortTouches.length();
    state.counters["regions"] = shade.regions.length();
    slope.reset();
    acDocManager->closeAll();
}
BENCHMARK(BM_EvaluateWindingSlope)
    ->Args({0, 200})
    ->Args({0, 1000})
    ->Args({1, 200})
    ->Args({1, 1000})
    ->Unit(benchmark::kMillisecond);
} // namespace
