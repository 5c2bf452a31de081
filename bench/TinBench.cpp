// The surface triangulation and contours beside CGAL on the same points in the same run:
// 1M uniform random points (CGAL's Delaunay_triangulation_2), 1M points with 100k constraint
// segments that do not cross (CGAL's Constrained_Delaunay_triangulation_2), and contours of a
// TIN of about 2M triangles at 50 levels. CGAL is GPL: it is used here and nowhere else.
//
// On a shared machine compare the two engines with interleaved repetitions, so that a change
// of load hits both alike:
//   TinBench --benchmark_repetitions=7 --benchmark_enable_random_interleaving=true
//            --benchmark_report_aggregates_only=true
// BM_RandomPointsAgainstCgal runs both on the random points in each iteration, taking turns at
// going first, and reports the ratio of the two times per repetition (`tin/cgal`) and the
// largest ratio of a single iteration (`worst_tin/cgal`); BM_ConstrainedAgainstCdt does the
// same with the segments (`tin/cdt`, `worst_tin/cdt`):
//   TinBench --benchmark_filter=Against --benchmark_repetitions=5
// BM_TinConstrained splits its time between the triangulation of the points (`triangulate_ms`)
// and the structure lines put into the TIN it gives (`lines_ms`).

#include "VdMtSurface.h"

#include "VdMathematicsNative.h"

#include "ge/AcGePolyline3d.h"

#include <benchmark/benchmark.h>

#ifdef VD_BENCH_WITH_CGAL
#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
const int kPoints = 1000000;
const int kSegments = 100000;

struct BenchPoints
{
    std::vector<double> xyz; // three doubles a point
    std::vector<std::pair<int, int>> segments;
};

// Uniform points in a 1000 x 1000 square with a smooth terrain height.
const BenchPoints& uniformPoints()
{
    static const BenchPoints data = [] {
        BenchPoints d;
        std::mt19937_64 rng(12345);
        std::uniform_real_distribution<double> u(0.0, 1000.0);
        d.xyz.reserve(3 * kPoints);
        for (int i = 0; i < kPoints; ++i)
        {
            const double x = u(rng), y = u(rng);
            d.xyz.insert(d.xyz.end(), {x, y, 50.0 + 20.0 * std::sin(x / 150.0) * std::cos(y / 170.0) + 0.01 * x});
        }
        return d;
    }();
    return data;
}

// 900k uniform points and 100k short segments, one inside each cell of a grid (so none
// cross), whose 200k ends complete the million points.
const BenchPoints& constrainedPoints()
{
    static const BenchPoints data = [] {
        BenchPoints d;
        std::mt19937_64 rng(777);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        const int cells = static_cast<int>(std::ceil(std::sqrt(double(kSegments))));
        const double size = 1000.0 / cells;
        for (int s = 0; s < kSegments; ++s)
        {
            const double cx = (s % cells) * size, cy = (s / cells) * size;
            const int a = static_cast<int>(d.xyz.size() / 3);
            d.xyz.insert(d.xyz.end(), {cx + size * (0.05 + 0.9 * u(rng)), cy + size * (0.05 + 0.9 * u(rng)), 1.0});
            d.xyz.insert(d.xyz.end(), {cx + size * (0.05 + 0.9 * u(rng)), cy + size * (0.05 + 0.9 * u(rng)), 2.0});
            d.segments.push_back({a, a + 1});
        }
        while (static_cast<int>(d.xyz.size() / 3) < kPoints)
            d.xyz.insert(d.xyz.end(), {1000.0 * u(rng), 1000.0 * u(rng), 0.0});
        return d;
    }();
    return data;
}

// Buffers of the triangulation routines, allocated once.
struct TinBuffers
{
    int count = 0, capacity = 0, triangleCapacity = 0, triangles = 0;
    std::vector<double> points;
    std::vector<char> flags;
    std::vector<int> map, reserved, corners, neighbours;
    std::vector<double> summary = std::vector<double>(20);

    explicit TinBuffers(const std::vector<double>& xyz)
    {
        count = static_cast<int>(xyz.size() / 3);
        capacity = count + 1000;
        triangleCapacity = 2 * capacity + 10;
        points.assign(3 * static_cast<std::size_t>(capacity), 0.0);
        std::copy(xyz.begin(), xyz.end(), points.begin());
        flags.assign(capacity, 0);
        map.assign(capacity, 0);
        reserved.assign(capacity, 0);
        corners.assign(3 * static_cast<std::size_t>(triangleCapacity), 0);
        neighbours.assign(corners.size(), 0);
    }

    int triangulate(int pointCount)
    {
        count = pointCount;
        int rs = 3, xp = 1, yp = 2, zp = 3, records = 0, lineCount = 0, lineCap = 0;
        double tolerance = 1e-5, option = -1.0;
        triangles = 0;
        return VD_JZ_TRI(points.data(), &rs, &xp, &yp, &zp, &count, &capacity, flags.data(), nullptr, &records,
                         nullptr, &lineCount, &lineCap, map.data(), &capacity, reserved.data(), summary.data(),
                         &tolerance, &option, corners.data(), neighbours.data(), &triangles, &triangleCapacity,
                         nullptr);
    }
};

void BM_TinRandomPoints(benchmark::State& state)
{
    const BenchPoints& data = uniformPoints();
    TinBuffers buffers(data.xyz);
    for (auto _ : state)
    {
        if (buffers.triangulate(kPoints) != 0)
            state.SkipWithError("triangulation failed");
        benchmark::DoNotOptimize(buffers.triangles);
    }
    state.counters["triangles"] = buffers.triangles;
}
BENCHMARK(BM_TinRandomPoints)->Unit(benchmark::kMillisecond)->UseRealTime();

// The points triangulated, then the segments put in as structure lines (each an open line of
// two points), as the surface service does; buffers allocated once.
struct ConstrainedTin
{
    TinBuffers buffers;
    std::vector<double> lines;
    int records = 0;
    std::vector<int> linePoints;
    std::vector<int> work;

    explicit ConstrainedTin(const BenchPoints& data) : buffers(data.xyz)
    {
        for (const auto& [a, b] : data.segments)
        {
            lines.insert(lines.end(), data.xyz.begin() + 3 * a, data.xyz.begin() + 3 * a + 3);
            lines.insert(lines.end(), data.xyz.begin() + 3 * b, data.xyz.begin() + 3 * b + 3);
            lines.insert(lines.end(), {-999999.0, -999999.0, -999999.0});
        }
        records = static_cast<int>(lines.size() / 3);
        linePoints.resize(static_cast<std::size_t>(records));
        work.resize(static_cast<std::size_t>(buffers.triangleCapacity));
    }

    // Seconds spent in the triangulation and in the structure lines, summed over the runs.
    double triangulateSeconds = 0.0, linesSeconds = 0.0;

    // 0, or the code of the routine that failed.
    int run()
    {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point start = Clock::now();
        const int triangulated = buffers.triangulate(kPoints);
        const Clock::time_point middle = Clock::now();
        triangulateSeconds += std::chrono::duration<double>(middle - start).count();
        if (triangulated != 0)
            return triangulated;
        const int code = insertLines();
        linesSeconds += std::chrono::duration<double>(Clock::now() - middle).count();
        return code;
    }

private:
    int insertLines()
    {
        int rs = 3, xp = 1, yp = 2, zp = 3, zero = 0, lineCount = 0, lineCap = records;
        double tolerance = 0.001;
        return VD_IV_STR(buffers.corners.data(), buffers.neighbours.data(), &buffers.triangles,
                         &buffers.triangleCapacity, buffers.points.data(), &rs, &xp, &yp, &zp, &buffers.count,
                         &buffers.capacity, nullptr, &zero, &zero, &tolerance, buffers.flags.data(), lines.data(),
                         &records, linePoints.data(), &lineCount, &lineCap, work.data());
    }
};

void BM_TinConstrained(benchmark::State& state)
{
    ConstrainedTin tin(constrainedPoints());
    for (auto _ : state)
    {
        if (tin.run() != 0)
            state.SkipWithError("constrained triangulation failed");
    }
    state.counters["triangles"] = tin.buffers.triangles;
    // Where the time goes: the triangulation of the points, then the structure lines.
    const double runs = static_cast<double>(state.iterations());
    state.counters["triangulate_ms"] = 1e3 * tin.triangulateSeconds / runs;
    state.counters["lines_ms"] = 1e3 * tin.linesSeconds / runs;
}
BENCHMARK(BM_TinConstrained)->Unit(benchmark::kMillisecond)->UseRealTime();

// A TIN of about 2M triangles over the terrain, contoured at 50 levels by the surface service.
void BM_TinContours50Levels(benchmark::State& state)
{
    const BenchPoints& data = uniformPoints();
    TinBuffers buffers(data.xyz);
    if (buffers.triangulate(kPoints) != 0)
    {
        state.SkipWithError("triangulation failed");
        return;
    }
    AcGePoint3dArray points(kPoints);
    double low = 1e300, high = -1e300;
    for (int i = 0; i < buffers.count; ++i)
    {
        points.append(AcGePoint3d(buffers.points[3 * i], buffers.points[3 * i + 1], buffers.points[3 * i + 2]));
        low = std::min(low, buffers.points[3 * i + 2]);
        high = std::max(high, buffers.points[3 * i + 2]);
    }
    AcGeIntArray v1(buffers.triangles), v2(buffers.triangles), v3(buffers.triangles);
    for (int t = 0; t < buffers.triangles; ++t)
    {
        v1.append(buffers.corners[3 * t] - 1);
        v2.append(buffers.corners[3 * t + 1] - 1);
        v3.append(buffers.corners[3 * t + 2] - 1);
    }
    const double interval = (high - low) / 50.0;
    long long polylines = 0;
    for (auto _ : state)
    {
        AcGeVoidPointerArray contours, majors;
        if (VdMtSurface::buildNoSmoothContours(points, v1, v2, v3, contours, majors, interval, 0.0) != 1)
            state.SkipWithError("contours failed");
        polylines = contours.length() + majors.length();
        state.PauseTiming();
        for (void* p : contours)
            delete static_cast<AcGePolyline3d*>(p);
        for (void* p : majors)
            delete static_cast<AcGePolyline3d*>(p);
        state.ResumeTiming();
    }
    state.counters["triangles"] = buffers.triangles;
    state.counters["polylines"] = static_cast<double>(polylines);
}
BENCHMARK(BM_TinContours50Levels)->Unit(benchmark::kMillisecond)->UseRealTime();

#ifdef VD_BENCH_WITH_CGAL
using CgalKernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using CgalPoint = CgalKernel::Point_2;

std::vector<CgalPoint> cgalPoints(const BenchPoints& data)
{
    std::vector<CgalPoint> p;
    p.reserve(data.xyz.size() / 3);
    for (std::size_t i = 0; i < data.xyz.size(); i += 3)
        p.emplace_back(data.xyz[i], data.xyz[i + 1]);
    return p;
}

void BM_CgalRandomPoints(benchmark::State& state)
{
    const std::vector<CgalPoint> points = cgalPoints(uniformPoints());
    std::size_t faces = 0;
    for (auto _ : state)
    {
        CGAL::Delaunay_triangulation_2<CgalKernel> dt;
        dt.insert(points.begin(), points.end());
        faces = dt.number_of_faces();
        benchmark::DoNotOptimize(faces);
    }
    state.counters["triangles"] = static_cast<double>(faces);
}
BENCHMARK(BM_CgalRandomPoints)->Unit(benchmark::kMillisecond)->UseRealTime();

// `ours` and `theirs` in turns within each iteration (each goes first as often as the other), so
// that a change of the machine's load meets both sides; reports each side's mean time, the ratio
// of the sums (`us/them`) and the largest ratio of a single iteration (`worst_us/them`). Each
// side is run once untimed first: the first triangulation of a process maps the pages its
// buffers keep for the next calls.
template <class Ours, class Theirs>
void alternate(benchmark::State& state, const std::string& us, const std::string& them, Ours&& ours,
               Theirs&& theirs)
{
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](auto&& run)
    {
        const Clock::time_point start = Clock::now();
        run();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
    ours();
    theirs();
    double ourTime = 0.0, theirTime = 0.0, worst = 0.0;
    bool oursFirst = true;
    for (auto _ : state)
    {
        double mine = 0.0, other = 0.0;
        for (int side = 0; side < 2; ++side)
        {
            if ((side == 0) == oursFirst)
                mine = seconds(ours);
            else
                other = seconds(theirs);
        }
        oursFirst = !oursFirst;
        ourTime += mine;
        theirTime += other;
        worst = std::max(worst, mine / other);
    }
    state.counters[us + "_ms"] = 1e3 * ourTime / static_cast<double>(state.iterations());
    state.counters[them + "_ms"] = 1e3 * theirTime / static_cast<double>(state.iterations());
    state.counters[us + "/" + them] = ourTime / theirTime;
    state.counters["worst_" + us + "/" + them] = worst;
}

// Our triangulation and CGAL's on the same points.
void BM_RandomPointsAgainstCgal(benchmark::State& state)
{
    const BenchPoints& data = uniformPoints();
    TinBuffers buffers(data.xyz);
    const std::vector<CgalPoint> points = cgalPoints(data);
    std::size_t faces = 0;
    alternate(
        state, "tin", "cgal",
        [&]
        {
            if (buffers.triangulate(kPoints) != 0)
                state.SkipWithError("triangulation failed");
            benchmark::DoNotOptimize(buffers.triangles);
        },
        [&]
        {
            CGAL::Delaunay_triangulation_2<CgalKernel> dt;
            dt.insert(points.begin(), points.end());
            faces = dt.number_of_faces();
            benchmark::DoNotOptimize(faces);
        });
    if (static_cast<std::size_t>(buffers.triangles) != faces)
        state.SkipWithError("the two triangulations differ in size");
}
BENCHMARK(BM_RandomPointsAgainstCgal)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

void BM_CgalConstrained(benchmark::State& state)
{
    const BenchPoints& data = constrainedPoints();
    const std::vector<CgalPoint> points = cgalPoints(data);
    std::size_t faces = 0, vertices = 0;
    for (auto _ : state)
    {
        CGAL::Constrained_Delaunay_triangulation_2<CgalKernel> cdt;
        cdt.insert_constraints(points.begin(), points.end(), data.segments.begin(), data.segments.end());
        faces = cdt.number_of_faces();
        vertices = cdt.number_of_vertices();
        benchmark::DoNotOptimize(faces);
    }
    state.counters["triangles"] = static_cast<double>(faces);
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_CgalConstrained)->Unit(benchmark::kMillisecond)->UseRealTime();

// The points with their segments: our triangulation and structure lines beside CGAL's
// constrained Delaunay triangulation, in turns.
void BM_ConstrainedAgainstCdt(benchmark::State& state)
{
    const BenchPoints& data = constrainedPoints();
    ConstrainedTin tin(data);
    const std::vector<CgalPoint> points = cgalPoints(data);
    std::size_t faces = 0;
    alternate(
        state, "tin", "cdt",
        [&]
        {
            if (tin.run() != 0)
                state.SkipWithError("constrained triangulation failed");
            benchmark::DoNotOptimize(tin.buffers.triangles);
        },
        [&]
        {
            CGAL::Constrained_Delaunay_triangulation_2<CgalKernel> cdt;
            cdt.insert_constraints(points.begin(), points.end(), data.segments.begin(), data.segments.end());
            faces = cdt.number_of_faces();
            benchmark::DoNotOptimize(faces);
        });
    if (static_cast<std::size_t>(tin.buffers.triangles) != faces)
        state.SkipWithError("the two triangulations differ in size");
}
BENCHMARK(BM_ConstrainedAgainstCdt)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);
#endif
} // namespace
