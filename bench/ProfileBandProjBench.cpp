// The profile-data band in projection mode 1 (elevations of profile 1) over a profile of 5,000
// PVIs, drawn into a display list: every elevation text is tested against every text placed
// before it (the overlap placement is quadratic in the number of points). The PVIs stand 2
// units apart at a horizontal scale of 0.5, so each upright text meets its neighbours and is
// pushed aside. Counter: points per second.
//   ProfileBandProjBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "VdDbProfile.h"
#include "VdDbProfileView.h"
#include "VdDbProfileViewBandStyleProfile.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "rx/AcRxDynamicLinker.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{
constexpr int kPoints = 5000;
constexpr double kStep = 2.0;

struct BandFixture
{
    AcDbDatabase db;
    VdDbProfileView view;
    VdDbProfile profile;
    VdDbProfileViewBandStyleProfile style;

    BandFixture()
    {
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        const double length = kStep * (kPoints - 1);
        view.setStationElevation(0.0, 100.0, length, 150.0);
        view.setScale(0.5, 5.0, 1.0);
        for (int i = 0; i < kPoints; ++i)
            profile.pviAppend(kStep * i, 120.0 + 10.0 * std::sin(i * 0.01));
        profile.calculate();
        style.setUseProjectGraphic(1);
        style.setProjectGraphicMode(VdDbProfileViewBandStyleProfile::kProjGraphicElevation);
        // The profile's PVIs only: no alignment is bound, so no station points are collected.
        style.setProjPointStart(0);
        style.setProjPointEnd(0);
        style.setProjPointVGProfile1(0);
        style.setProjPointExtremumProfile1(0);
    }
};

BandFixture& fixture()
{
    static const bool loaded = acrxLoadModule(L"VdPrfObjects10.dbx", false);
    (void)loaded;
    static BandFixture instance;
    return instance;
}

void BM_ProfileBandProjectionElevations(benchmark::State& state)
{
    BandFixture& f = fixture();
    std::size_t drawn = 0;
    for (auto _ : state)
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        f.style.drawBandProj(&context.worldDraw(), -20.0, &f.view, &f.profile, nullptr, 0.0,
                             kStep * (kPoints - 1), nullptr);
        drawn = list.size();
        benchmark::DoNotOptimize(list.primitives().data());
    }
    state.counters["texts"] = static_cast<double>(drawn);
    state.counters["points/s"] = benchmark::Counter(static_cast<double>(kPoints), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ProfileBandProjectionElevations)->Unit(benchmark::kMillisecond);
} // namespace
