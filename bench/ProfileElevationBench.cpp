// Elevations of a long design profile, as sections and corridors ask for them: 10,000 PVIs 100 m
// apart with grades alternating between +2 % and -2.5 %, every inner PVI carrying a vertical curve
// of 60 m, parabolic, circular and asymmetric in turn. Stations are asked every metre in station
// order over the whole 999.9 km, and at a million random stations (the same ones each run); each
// way through elevationAt (the search over the stretch starts) and through the plain walk that
// asks every PVI from the first until one answers. Counter: samples per second.
//   ProfileElevationBench --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

#include "VdDbProfile.h"
#include "VdRsProfilePVI.h"

#include "rx/AcRxDynamicLinker.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

// The walk from the first PVI, kept by the profile beside its search.
struct VdDbProfileTestAccess
{
    static double walkElevation(const VdDbProfile& profile, double station)
    {
        double elevation = -1e20;
        double grade = -1e20;
        return profile.pviAnsweringByWalk(station, elevation, grade) != nullptr ? elevation : -1e20;
    }
};

namespace
{
constexpr int kPVICount = 10000;
constexpr double kSpacing = 100.0;
constexpr double kLength = (kPVICount - 1) * kSpacing;
constexpr int kRandomCount = 1000000;

const VdDbProfile& longProfile()
{
    static const std::unique_ptr<VdDbProfile> profile = []
    {
        acrxLoadModule(L"VdPrfObjects10.dbx", false);
        auto built = std::make_unique<VdDbProfile>();
        double elevation = 100.0;
        for (int i = 0; i < kPVICount; ++i)
        {
            built->pviAppend(i * kSpacing, elevation);
            elevation += (i % 2 == 0 ? 0.02 : -0.025) * kSpacing;
        }
        const VdRsProfilePVI::CurveType kinds[] = {VdRsProfilePVI::kCurveParabolic,
                                                   VdRsProfilePVI::kCurveCircular,
                                                   VdRsProfilePVI::kCurveAsymmetric};
        for (int i = 1; i + 1 < kPVICount; ++i)
        {
            const VdRsProfilePVI::CurveType kind = kinds[(i - 1) % 3];
            if (kind == VdRsProfilePVI::kCurveAsymmetric)
                built->pviAt(i)->setCurve(kind, VdRsProfilePVI::kConditionLengthProjection, 25.0, 35.0, 0.0);
            else
                built->pviAt(i)->setCurve(kind, VdRsProfilePVI::kConditionLengthProjection, 60.0, 0.0, 0.0);
        }
        if (built->calculate() == 0)
            std::abort();
        return built;
    }();
    return *profile;
}

const std::vector<double>& randomStations()
{
    static const std::vector<double> stations = []
    {
        std::mt19937_64 generator(20261216);
        std::uniform_real_distribution<double> along(0.0, kLength);
        std::vector<double> result(kRandomCount);
        for (double& station : result)
            station = along(generator);
        return result;
    }();
    return stations;
}

void setRate(benchmark::State& state, long long perIteration)
{
    state.counters["samples/s"] =
        benchmark::Counter(static_cast<double>(perIteration), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ElevationEveryMetre(benchmark::State& state)
{
    const VdDbProfile& profile = longProfile();
    for (auto _ : state)
    {
        double sum = 0.0;
        for (double station = 0.0; station <= kLength; station += 1.0)
            sum += profile.elevationAt(station);
        benchmark::DoNotOptimize(sum);
    }
    setRate(state, static_cast<long long>(kLength) + 1);
}

void BM_ElevationRandom(benchmark::State& state)
{
    const VdDbProfile& profile = longProfile();
    const std::vector<double>& stations = randomStations();
    for (auto _ : state)
    {
        double sum = 0.0;
        for (double station : stations)
            sum += profile.elevationAt(station);
        benchmark::DoNotOptimize(sum);
    }
    setRate(state, kRandomCount);
}

// The walk asks half of the PVIs per station on average: in station order it is sampled every
// `step` metres over the whole line, and at the first of the random stations, so that a run ends
// in seconds; its rate compares as it is.
void BM_WalkInOrder(benchmark::State& state)
{
    const VdDbProfile& profile = longProfile();
    const double step = static_cast<double>(state.range(0));
    long long count = 0;
    for (auto _ : state)
    {
        double sum = 0.0;
        count = 0;
        for (double station = 0.0; station <= kLength; station += step, ++count)
            sum += VdDbProfileTestAccess::walkElevation(profile, station);
        benchmark::DoNotOptimize(sum);
    }
    setRate(state, count);
}

void BM_WalkRandom(benchmark::State& state)
{
    const VdDbProfile& profile = longProfile();
    const std::vector<double>& stations = randomStations();
    const auto count = static_cast<size_t>(state.range(0));
    for (auto _ : state)
    {
        double sum = 0.0;
        for (size_t i = 0; i < count; ++i)
            sum += VdDbProfileTestAccess::walkElevation(profile, stations[i]);
        benchmark::DoNotOptimize(sum);
    }
    setRate(state, static_cast<long long>(count));
}
} // namespace

BENCHMARK(BM_ElevationEveryMetre)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElevationRandom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkInOrder)->Arg(97)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WalkRandom)->Arg(2000)->Unit(benchmark::kMillisecond);
