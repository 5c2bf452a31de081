// The plan drawing of a long utility line: 2,000 vertices along a gentle zigzag with a well on
// every tenth vertex (each well cuts the pipe at its outline and starts a part of its own),
// vertex numbers shown, a name label on every fiftieth segment; drawn into the host's display
// list as a regeneration would. The drawing builds the line's 3-D polyline and its parts once
// per call: its time should grow linearly with the number of vertices.
//   BM_NetDrawPlan/500, /2000: vertices.
//   NetDrawBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "VdDbNet.h"
#include "VdDbSegmentInfo.h"
#include "VdDbVertex.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxDynamicLinker.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
std::unique_ptr<VdDbNet> longLine(int vertices)
{
    auto net = std::make_unique<VdDbNet>();
    net->setTypeNet(L"К1");
    net->setNumberShaftVisible(1);
    for (int i = 0; i < vertices; ++i)
    {
        const AcGePoint2d point(20.0 * i, (i % 2) * 3.0);
        const auto kind = i % 10 == 0 ? VdDbVertex::kShaft : VdDbVertex::kVertex;
        net->addVertexAt(i, point, kind, 1000000 + i);
    }
    for (int i = 0; i < net->numSegments(); ++i)
    {
        net->segmentInfo(i)->setZInStartOfSegment(100.0 - 0.02 * i);
        net->segmentInfo(i)->setZInEndOfSegment(100.0 - 0.02 * (i + 1));
        if (i % 50 == 25)
            net->addInscription(AcGePoint3d(20.0 * i + 10.0, 1.5, 0.0));
    }
    return net;
}

void BM_NetDrawPlan(benchmark::State& state)
{
    acrxLoadModule(L"VdNetObjects10.dbx", false);
    AcDbDatabase db;
    AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    {
        std::unique_ptr<VdDbNet> net = longLine(static_cast<int>(state.range(0)));
        std::size_t primitives = 0;
        for (auto _ : state)
        {
            vdhost::GiDisplayList list;
            vdhost::GiDisplayContext context(list);
            context.setRegenType(kAcGiStandardDisplay);
            context.draw(net.get());
            primitives = list.size();
            benchmark::DoNotOptimize(primitives);
        }
        state.counters["primitives"] = static_cast<double>(primitives);
        state.SetComplexityN(state.range(0));
    }
    acdbHostApplicationServices()->setWorkingDatabase(previous);
}
BENCHMARK(BM_NetDrawPlan)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();
} // namespace
