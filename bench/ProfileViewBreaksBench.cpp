// Break-aware transforms of a profile view: 100,000 station/elevation points through a view
// with five breaks (six parts, two of them drawn right to left), three bands and ten labels,
// to the drawing and back. Counter: points per second.
//   ProfileViewBreaksBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "VdDbProfileView.h"
#include "VdDbProfileViewBandSet.h"
#include "VdDbProfileViewStyle.h"
#include "VdRsProfileViewBand.h"
#include "VdRsProfileViewLabel.h"
#include "VdRsProfileViewLabelSet.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "rx/AcRxDynamicLinker.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int kPoints = 100000;

struct ViewFixture
{
    // Declared before the view, so it is constructed first and destroyed last: the view, which
    // holds style ids from this database, goes away while the database still exists.
    AcDbDatabase db;
    VdDbProfileView view;
    std::vector<AcGePoint2d> points;
    std::vector<AcGePoint3d> drawn;

    ViewFixture()
    {
        acdbHostApplicationServices()->setWorkingDatabase(&db);
        // Index 0 draws left to right and index 1 right to left; the breaks below choose between
        // them by the parity of their number.
        AcDbObjectId styles[2];
        for (int i = 0; i < 2; ++i)
        {
            auto* style = new VdDbProfileViewStyle;
            style->setGraphDirection(i == 0 ? VdPf::kLeftToRight : VdPf::kRightToLeft);
            db.addAcDbObject(styles[i], style);
            style->close();
        }
        view.setStyleId(styles[0]);
        view.setStationElevation(0.0, 100.0, 6000.0, 150.0);
        view.setScale(0.5, 5.0, 1.0);
        view.setUseFaults(1);
        // Breaks fall at stations 1000 to 5000, strictly inside the 0 to 6000 range, with
        // elevations 107 to 135.
        for (int i = 1; i <= 5; ++i)
            view.faultNew(1000.0 * i, 100.0 + 7.0 * i, styles[i % 2], styles[0]);
        for (const auto type : {VdRsProfileViewBand::kTypeProfile, VdRsProfileViewBand::kTypeVerticalGeometry,
                                VdRsProfileViewBand::kTypeHorizontalGeometry})
            view.bandSet().bandBottomAppend(new VdRsProfileViewBand(type));
        for (int i = 0; i < 10; ++i)
        {
            auto* label = new VdRsProfileViewLabel;
            label->setPositionSE(AcGePoint2d(500.0 * i + 100.0, 120.0));
            view.labelSet().append(label);
        }
        // Stations advance by 0.06 and stop at 5999.94; elevations climb from 100.0 to 149.9 and
        // restart every 500 points, so each point stays within the view's range.
        for (int i = 0; i < kPoints; ++i)
            points.emplace_back(6000.0 * i / kPoints, 100.0 + (i % 500) * 0.1);
        // Sized once here, so the timed loops write by index and never allocate.
        drawn.resize(points.size());
    }
};

ViewFixture& fixture()
{
    // Local statics initialise in the order control reaches them, so the module load comes before
    // the fixture creates its first object.
    static const bool loaded = acrxLoadModule(L"VdPrfObjects10.dbx", false);
    (void)loaded;
    static ViewFixture instance;
    return instance;
}

void BM_TransToAcadWithBreaks(benchmark::State& state)
{
    ViewFixture& f = fixture();
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < f.points.size(); ++i)
            f.drawn[i] = f.view.transToAcad(f.points[i], 1);
        benchmark::DoNotOptimize(f.drawn.data());
    }
    // The rate multiplies the per-iteration count by the iterations: 10 passes in 0.5 s report
    // 2,000,000 points per second.
    state.counters["points"] = benchmark::Counter(kPoints, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TransToAcadWithBreaks)->Unit(benchmark::kMillisecond);

void BM_TransToStElWithBreaks(benchmark::State& state)
{
    ViewFixture& f = fixture();
    // Filled again outside the timing, so this benchmark gives the same result when a filter runs
    // it alone.
    for (std::size_t i = 0; i < f.points.size(); ++i)
        f.drawn[i] = f.view.transToAcad(f.points[i], 1);
    std::vector<AcGePoint2d> back(f.points.size());
    for (auto _ : state)
    {
        for (std::size_t i = 0; i < f.drawn.size(); ++i)
            back[i] = f.view.transToStEl(f.drawn[i], 1);
        benchmark::DoNotOptimize(back.data());
    }
    state.counters["points"] = benchmark::Counter(kPoints, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TransToStElWithBreaks)->Unit(benchmark::kMillisecond);
} // namespace
