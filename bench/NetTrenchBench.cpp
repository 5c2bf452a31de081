// The outline rebuilding of a long trench: 200 segments along a gently bent line of pipes, 20
// long each, with a pit at every fourth joint (50 pits), calculated once; every iteration marks
// the trench for an update and rebuilds the segments' outline pieces (each segment cut by the
// pits and the other segments that can reach it). The cuts are tried only where the contours'
// boxes meet, so the time should grow about linearly with the length of the trench.
//   BM_NetTrenchUpdate/50, /200: segments (with a quarter as many pits).
//   NetTrenchBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "VdDbNetTrench.h"
#include "VdRsNetTrenchDitch.h"
#include "VdRsNetTrenchSegment.h"
#include "VdRsNetTrenchSegmentParams.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "rx/AcRxDynamicLinker.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
AcGePoint3d joint(int i)
{
    return AcGePoint3d(20.0 * i, (i % 2) * 2.0, 100.0 - 0.05 * i);
}

std::unique_ptr<VdDbNetTrench> longTrench(int segments)
{
    auto trench = std::make_unique<VdDbNetTrench>();
    for (int i = 0; i < segments; ++i)
    {
        VdRsNetTrenchSegment* segment = trench->createNewSegment();
        VdRsNetTrenchSegment::VdRsNetTrenchSegmentParams* run = segment->addParams();
        run->setStartPipeCoordinate(joint(i));
        run->setEndPipeCoordinate(joint(i + 1));
        run->setPipeDiameter(0.4);
        run->setStartElevation(joint(i).z + 2.5);
        run->setEndElevation(joint(i + 1).z + 2.5);
        segment->setGrade(1.5);
        if (i % 4 == 0)
        {
            VdRsNetTrenchDitch* pit = trench->createNewDitch();
            pit->setShaftPosition(joint(i));
            pit->setDirection(AcGeVector2d(1.0, 0.0));
            pit->setShaftDiameter(1.0);
            pit->setShaftHeight(2.5);
            pit->setWorkZone(0.5);
        }
    }
    trench->calculate();
    return trench;
}

void BM_NetTrenchUpdate(benchmark::State& state)
{
    acrxLoadModule(L"VdNetObjects10.dbx", false);
    AcDbDatabase db;
    AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    {
        std::unique_ptr<VdDbNetTrench> trench = longTrench(static_cast<int>(state.range(0)));
        for (auto _ : state)
        {
            trench->setNeedToUpdate(1);
            trench->updateDrawingEntities();
            benchmark::ClobberMemory();
        }
        state.counters["segments"] = static_cast<double>(trench->segmentNumber());
        state.counters["pits"] = static_cast<double>(trench->ditchNumber());
        state.SetComplexityN(state.range(0));
    }
    acdbHostApplicationServices()->setWorkingDatabase(previous);
}
BENCHMARK(BM_NetTrenchUpdate)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Complexity();
} // namespace
