// The surface-target computation of a grading object: a closed footprint of 2,000 vertices (a
// ring of radius 150 at elevation 60) runs fill slopes 1 : 1.5 down to a terrain of 1M points
// (2M triangles) that a grading implementation hands over by name. The terrain is triangulated
// once, outside the timing; each iteration copies it into the computation's surface (that
// copy is part of what the grading object asks of the implementation) and computes. One
// computation before the first repetition takes the process's memory from the system.
//
// Beside the time of each computation (one a repetition) the counters give, for the same
// repetition: "copy ms", the implementation's copy of the terrain into the surface (the host's
// arrays: a million points and two million faces); "grading ms", the rest; "yardstick ms", a
// plain pass over the terrain's triangles (each one's three corners read, its plan box taken:
// the least that any meeting with the terrain reads), timed just after; and "x yardstick", the
// computation over that pass, which stays put when the machine is busy.
//   GradeNewBench --benchmark_repetitions=3

#include "VdDbGradeNew.h"
#include "VdGeSurface.h"
#include "VdMathematicsNative.h"
#include "VdMtGrade.h"
#include "vdsfFunctions.h"

#include "rx/AcRxDynamicLinker.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace
{
// A terrain of `count` random points over a square 1000 wide, triangulated by the numeric
// library; faces with their links.
struct Terrain
{
    std::vector<double> points;
    std::vector<int> corners, neighbours;
    int count = 0, triangles = 0;
};

Terrain makeTerrain(int count)
{
    Terrain t;
    std::mt19937_64 rng(4242);
    std::uniform_real_distribution<double> u(-500.0, 500.0);
    int capacity = count + 100000;
    t.points.assign(3 * static_cast<std::size_t>(capacity), 0.0);
    for (int i = 0; i < count; ++i)
    {
        const double x = u(rng), y = u(rng);
        t.points[3 * i] = x;
        t.points[3 * i + 1] = y;
        t.points[3 * i + 2] = 50.0 + 5.0 * std::sin(x / 90.0) * std::cos(y / 110.0);
    }
    int triangleCapacity = 2 * capacity + 10;
    t.corners.assign(3 * static_cast<std::size_t>(triangleCapacity), 0);
    t.neighbours.assign(t.corners.size(), 0);
    std::vector<int> map(capacity, 0), reserved(capacity, 0);
    std::vector<char> flags(capacity, 0);
    std::vector<double> summary(20, 0.0);
    int rs = 3, xp = 1, yp = 2, zp = 3, records = 0, linePoints = 0, lineCapacity = 0;
    double tolerance = 1e-5, option = -1.0;
    t.count = count;
    VD_JZ_TRI(t.points.data(), &rs, &xp, &yp, &zp, &t.count, &capacity, flags.data(), nullptr, &records, nullptr,
              &linePoints, &lineCapacity, map.data(), &capacity, reserved.data(), summary.data(), &tolerance, &option,
              t.corners.data(), t.neighbours.data(), &t.triangles, &triangleCapacity, nullptr);
    return t;
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Hands the terrain over under any name, and keeps how long its last copy took.
class BenchTerrain : public VdMtGrade
{
public:
    explicit BenchTerrain(const Terrain& terrain) : m_terrain(terrain) {}
    int getSurfaceByName(const CString&, VdGeSurface& surface) override
    {
        const auto start = std::chrono::steady_clock::now();
        // Sized once: adding a million faces one by one reallocates the array over and over.
        VdGeSurfacePoints& points = surface.GetSurfacePoints();
        points.SetSize(m_terrain.count);
        for (int i = 0; i < m_terrain.count; ++i)
            points.SetAt(i, VdGePoint3d(m_terrain.points[3 * i], m_terrain.points[3 * i + 1], m_terrain.points[3 * i + 2]));
        VdGeSurfaceFaces& faces = surface.GetSurfaceFaces();
        faces.SetSize(m_terrain.triangles);
        for (int t = 0; t < m_terrain.triangles; ++t)
        {
            const int* c = &m_terrain.corners[3 * static_cast<std::size_t>(t)];
            const int* n = &m_terrain.neighbours[3 * static_cast<std::size_t>(t)];
            faces[t].Set(c[0] - 1, c[1] - 1, c[2] - 1, n[0] - 1, n[1] - 1, n[2] - 1);
        }
        copySeconds = secondsSince(start);
        return 1;
    }
    double copySeconds = 0.0;

private:
    const Terrain& m_terrain;
};

// The yardstick: the plan box of every terrain triangle, from its three corners' points.
double planBoxes(const Terrain& t)
{
    double sum = 0.0;
    for (int k = 0; k < t.triangles; ++k)
    {
        const int* c = &t.corners[3 * static_cast<std::size_t>(k)];
        const double* a = &t.points[3 * static_cast<std::size_t>(c[0] - 1)];
        const double* b = &t.points[3 * static_cast<std::size_t>(c[1] - 1)];
        const double* d = &t.points[3 * static_cast<std::size_t>(c[2] - 1)];
        sum += std::max({a[0], b[0], d[0]}) - std::min({a[0], b[0], d[0]}) + std::max({a[1], b[1], d[1]}) -
               std::min({a[1], b[1], d[1]});
    }
    return sum;
}

void BM_GradeNewSurfaceTarget(benchmark::State& state)
{
    static const bool loaded = acrxLoadModule(L"VdSrfObjects10.dbx", false);
    if (!loaded)
    {
        state.SkipWithError("the grading module does not load");
        return;
    }
    static const Terrain terrain = makeTerrain(1000000);
    BenchTerrain implementation(terrain);
    vdsfSetMathematicsGrade(&implementation);
    VdDbGradeNew grade;
    VdDb3dPolyline ring;
    for (int i = 0; i < 2000; ++i)
    {
        const double a = 2.0 * std::numbers::pi * i / 2000.0;
        ring.addVertexAt(i, AcGePoint3d(150.0 * std::cos(a), 150.0 * std::sin(a), 60.0), 0.0);
    }
    ring.setClosed(1);
    grade.init(&ring, AcDbObjectId::kNull);
    grade.setGradeTarget(VdDbGradeNew::kTargetSurface);
    grade.setTargetSurfaceName(L"EG");
    grade.setGradeSide(VdDbGradeNew::kRightOrInward); // outward of a counter-clockwise ring
    grade.setFillDeltaElevation(20.0);
    grade.setFillSlopeValue(1.5);
    // A recomputation, as when a designer edits the pad: the first computation of the process
    // also takes its memory from the system, and is left out of the timing.
    static const bool warmed = (grade.calculate(), true);
    benchmark::DoNotOptimize(warmed);
    double computation = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        grade.calculate();
        benchmark::DoNotOptimize(grade.fillDaylights().length());
        computation = secondsSince(start);
    }
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(planBoxes(terrain));
    const double yardstick = secondsSince(start);
    state.counters["copy ms"] = 1e3 * implementation.copySeconds;
    state.counters["grading ms"] = 1e3 * (computation - implementation.copySeconds);
    state.counters["yardstick ms"] = 1e3 * yardstick;
    state.counters["x yardstick"] = computation / yardstick;
    state.counters["exit"] = grade.lastCalculateExit();
    state.counters["daylight lines"] = grade.fillDaylights().length();
    state.counters["strokes"] = grade.fillProjections().length();
    state.counters["terrain triangles"] = terrain.triangles;
    vdsfSetMathematicsGrade(nullptr);
}
BENCHMARK(BM_GradeNewSurfaceTarget)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
