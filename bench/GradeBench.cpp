// The lines where a terrain TIN of 1M points meets a slope surface of 10,000 points
// (VD_J_CRTR4, as VdMt3dGrade::vdutSurfaceIntersectWithSurface calls it): both TINs are built
// once, outside the timing; before each iteration the terrain's point buffer is copied afresh
// (the routine appends the chain points to it), also outside the timing.
//   GradeBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "VdMathematicsNative.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
struct BenchTin
{
    std::vector<double> points; // three doubles a point, room for appended ones
    int count = 0;
    std::vector<int> corners;
    int triangles = 0;
};

// Triangulates `count` points of a square `size` wide at (x0, y0) with heights from `height`.
template <class Height> BenchTin triangulate(int count, double x0, double y0, double size, unsigned seed, Height height)
{
    BenchTin t;
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(0.0, size);
    int capacity = count + 100000;
    t.points.assign(3 * static_cast<std::size_t>(capacity), 0.0);
    for (int i = 0; i < count; ++i)
    {
        const double x = x0 + u(rng), y = y0 + u(rng);
        t.points[3 * i] = x;
        t.points[3 * i + 1] = y;
        t.points[3 * i + 2] = height(x, y);
    }
    int triangleCapacity = 2 * capacity + 10;
    t.corners.assign(3 * static_cast<std::size_t>(triangleCapacity), 0);
    std::vector<int> neighbours(t.corners.size(), 0), map(capacity, 0), reserved(capacity, 0);
    std::vector<char> flags(capacity, 0);
    std::vector<double> summary(20, 0.0);
    int rs = 3, xp = 1, yp = 2, zp = 3, records = 0, linePoints = 0, lineCapacity = 0, triangles = 0;
    double tolerance = 1e-5, option = -1.0;
    t.count = count;
    VD_JZ_TRI(t.points.data(), &rs, &xp, &yp, &zp, &t.count, &capacity, flags.data(), nullptr, &records, nullptr,
              &linePoints, &lineCapacity, map.data(), &capacity, reserved.data(), summary.data(), &tolerance, &option,
              t.corners.data(), neighbours.data(), &triangles, &triangleCapacity, nullptr);
    t.triangles = triangles;
    t.corners.resize(3 * static_cast<std::size_t>(triangles));
    return t;
}

double terrain(double x, double y)
{
    return 50.0 + 20.0 * std::sin(x / 150.0) * std::cos(y / 170.0) + 0.01 * x;
}

void BM_TerrainMeetsSlope(benchmark::State& state)
{
    static const BenchTin ground = triangulate(1000000, 0.0, 0.0, 1000.0, 12345, terrain);
    // A 1:2 slope over a 300 x 300 patch in the middle, crossing the terrain's heights.
    static const BenchTin slope =
        triangulate(10000, 350.0, 350.0, 300.0, 777, [](double x, double) { return 40.0 + 0.5 * (x - 350.0) / 5.0; });
    std::vector<double> points;
    std::vector<int> chains(2000000, 0), work(1, 0);
    int chainEntries = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        points = ground.points;
        state.ResumeTiming();
        int count = ground.count, capacity = static_cast<int>(points.size() / 3);
        int fa = ground.triangles, fb = slope.triangles, chainCount = 0, chainCapacity = static_cast<int>(chains.size());
        int rs = 3, xp = 1, yp = 2, zp = 3;
        double tolerance = 1e-5;
        const int code = VD_J_CRTR4(points.data(), &rs, &xp, &yp, &zp, &count, &capacity,
                                    const_cast<int*>(ground.corners.data()), &fa,
                                    const_cast<double*>(slope.points.data()), &rs, &xp, &yp, &zp,
                                    const_cast<int*>(slope.corners.data()), &fb, chains.data(), &chainCount,
                                    &chainCapacity, work.data(), &tolerance);
        if (code != 0)
            state.SkipWithError("VD_J_CRTR4 failed");
        chainEntries = chainCount;
        benchmark::DoNotOptimize(chains.data());
    }
    state.counters["chain entries"] = chainEntries;
    state.counters["terrain triangles"] = ground.triangles;
    state.counters["slope triangles"] = slope.triangles;
}
BENCHMARK(BM_TerrainMeetsSlope)->Unit(benchmark::kMillisecond);
} // namespace
