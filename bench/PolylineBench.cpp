// Queries the modules run on long plan polylines (alignments, contours, boundaries): point at
// a parameter, parameter and point at a distance (a search in the cumulative length table),
// distance at a parameter, and the nearest point to a point (a search by boxes round runs of
// segments), on polylines of 10k to 1M vertices where every third segment is an arc.

#include "db/AcDbPolyline.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{
std::unique_ptr<AcDbPolyline> wavy(int vertices)
{
    auto p = std::make_unique<AcDbPolyline>(static_cast<unsigned int>(vertices));
    for (int i = 0; i < vertices; ++i)
        p->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(i * 2.0, 3.0 * std::sin(0.37 * i)),
                       i % 3 == 0 ? 0.2 : 0.0);
    return p;
}

double lengthOf(const AcDbPolyline& p)
{
    double end = 0.0;
    double length = 0.0;
    p.getEndParam(end);
    p.getDistAtParam(end, length);
    return length;
}

// Steps a parameter or distance by a golden-ratio multiple of step, wrapping at end, so the
// queries visit the whole polyline in no regular order.
void stepAlong(double& value, double step, double end)
{
    value += 0.61803398875 * step;
    if (value > end)
        value -= end;
}
} // namespace

static void BM_PolylinePointAtParam(benchmark::State& state)
{
    const auto p = wavy(static_cast<int>(state.range(0)));
    double end = 0.0;
    p->getEndParam(end);
    double param = 0.0;
    AcGePoint3d point;
    for (auto _ : state)
    {
        p->getPointAtParam(param, point);
        benchmark::DoNotOptimize(point);
        stepAlong(param, 977.0, end);
    }
}
BENCHMARK(BM_PolylinePointAtParam)->Arg(10000)->Arg(100000)->Arg(1000000);

static void BM_PolylineDistAtParam(benchmark::State& state)
{
    const auto p = wavy(static_cast<int>(state.range(0)));
    lengthOf(*p); // builds the length table once
    double end = 0.0;
    p->getEndParam(end);
    double param = 0.0;
    double dist = 0.0;
    for (auto _ : state)
    {
        p->getDistAtParam(param, dist);
        benchmark::DoNotOptimize(dist);
        stepAlong(param, 977.0, end);
    }
}
BENCHMARK(BM_PolylineDistAtParam)->Arg(10000)->Arg(100000)->Arg(1000000);

static void BM_PolylineParamAtDist(benchmark::State& state)
{
    const auto p = wavy(static_cast<int>(state.range(0)));
    const double length = lengthOf(*p); // builds the length table once
    double dist = 0.0;
    double param = 0.0;
    for (auto _ : state)
    {
        p->getParamAtDist(dist, param);
        benchmark::DoNotOptimize(param);
        stepAlong(dist, 1931.0, length);
    }
}
BENCHMARK(BM_PolylineParamAtDist)->Arg(10000)->Arg(100000)->Arg(1000000);

static void BM_PolylinePointAtDist(benchmark::State& state)
{
    const auto p = wavy(static_cast<int>(state.range(0)));
    const double length = lengthOf(*p);
    double dist = 0.0;
    AcGePoint3d point;
    for (auto _ : state)
    {
        p->getPointAtDist(dist, point);
        benchmark::DoNotOptimize(point);
        stepAlong(dist, 1931.0, length);
    }
}
BENCHMARK(BM_PolylinePointAtDist)->Arg(10000)->Arg(100000)->Arg(1000000);

// The nearest point: boxes round runs of segments (built by the first query) are ranked by
// their distance, and the segments of the nearest runs searched.
static void BM_PolylineClosestPoint(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const auto p = wavy(n);
    AcGePoint3d first;
    p->getClosestPointTo(AcGePoint3d::kOrigin, first);
    int i = 0;
    AcGePoint3d nearest;
    for (auto _ : state)
    {
        const AcGePoint3d given(std::fmod(i * 7919.0, 2.0 * n), 5.0 * std::cos(i * 0.3), 0.0);
        p->getClosestPointTo(given, nearest);
        benchmark::DoNotOptimize(nearest);
        ++i;
    }
}
BENCHMARK(BM_PolylineClosestPoint)->Arg(10000)->Arg(100000)->Arg(1000000);

// The length table is rebuilt on the first distance query after a change.
static void BM_PolylineDistAfterChange(benchmark::State& state)
{
    const auto p = wavy(static_cast<int>(state.range(0)));
    double dist = 0.0;
    double y = 0.0;
    for (auto _ : state)
    {
        p->setPointAt(0, AcGePoint2d(0.0, y));
        y = 1.0 - y;
        p->getDistAtParam(1.0, dist);
        benchmark::DoNotOptimize(dist);
    }
}
BENCHMARK(BM_PolylineDistAfterChange)->Arg(10000)->Arg(100000);
