// Clothoid point evaluation through the numeric library's exported routines, for spirals of
// road range (straight to radius 200..1000 m over 50..200 m, both senses): runs of points on one
// spiral (sampling, approximation), points of a prepared spiral, and every point on another
// spiral; and the Fresnel integrals alone over the same arguments.
//
// The yardstick is the C library's sincos (the sine and cosine of one angle in one call) at
// the heading of each point, which does not change with this project's code: a point costs
// about what turning a direction by an angle costs.
// BM_ClothoidAgainstSincos times the three side by side, alternating within each iteration, and
// reports the cost of a point over the cost of a sincos pair:
//   ClothoidBench --benchmark_filter=AgainstSincos --benchmark_repetitions=10
#include "VdMathematicsNative.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <math.h>
#include <random>
#include <vector>

namespace
{

struct Spiral
{
    double r1, r2, len, bx, by, dx, dy, off;
};

std::vector<Spiral> roadSpirals(int n)
{
    std::mt19937_64 gen(12345);
    std::uniform_real_distribution<double> radius(200.0, 1000.0);
    std::uniform_real_distribution<double> length(50.0, 200.0);
    std::uniform_real_distribution<double> angle(-3.14159, 3.14159);
    std::uniform_real_distribution<double> coord(-1e5, 1e5);
    std::vector<Spiral> out;
    for (int i = 0; i < n; ++i)
    {
        const double a = angle(gen);
        const double sense = (i % 2 == 0) ? 1.0 : -1.0;
        out.push_back(
            {sense * 1e20, radius(gen), length(gen), coord(gen), coord(gen), std::cos(a), std::sin(a), 0.0});
    }
    return out;
}

// The Fresnel integrals at every argument, through the exported routine; their sum keeps the
// calls from being optimised away.
double fresnelSum(std::vector<double>& args)
{
    double sum = 0.0;
    for (double& x : args)
    {
        double c = 0.0;
        double s = 0.0;
        VD_JCL_FRESNEL(&x, &c, &s);
        sum += c + s;
    }
    return sum;
}

// The sine and cosine of every angle through the C library's sincos; their sum keeps the calls
// from being optimised away.
double sincosSum(std::vector<double>& angles)
{
    double sum = 0.0;
    for (double& a : angles)
    {
        double sn = 0.0;
        double cs = 0.0;
        ::sincos(a, &sn, &cs);
        sum += sn + cs;
    }
    return sum;
}

// The heading of each point of each spiral, spirals.size() * perSpiral of them: the start
// direction turned by s^2 / (2 r2 len), clockwise for a positive radius.
std::vector<double> headings(const std::vector<Spiral>& spirals, int perSpiral)
{
    std::vector<double> out;
    for (const Spiral& s : spirals)
        for (int i = 0; i < perSpiral; ++i)
        {
            const double d = s.len * i / perSpiral;
            out.push_back(std::atan2(s.dy, s.dx) - d * d / (2.0 * s.r2 * s.len));
        }
    return out;
}

// The time is that of the points alone; each iteration also times a sincos pair at the
// points' headings, and per_sincos (the ratio of the two) shows the cost of a point apart from
// how fast the machine runs at the moment (a shared machine's speed moves from run to run).
void BM_ClothoidPointAtDist(benchmark::State& state)
{
    std::vector<Spiral> spirals = roadSpirals(64);
    const int perSpiral = 256;
    std::vector<double> angles = headings(spirals, perSpiral);
    using Clock = std::chrono::steady_clock;
    double pointTime = 0.0;
    double sincosTime = 0.0;
    double sink = 0.0;
    for (auto _ : state)
    {
        const Clock::time_point t0 = Clock::now();
        for (Spiral& s : spirals)
        {
            const double step = s.len / perSpiral;
            for (int i = 0; i < perSpiral; ++i)
            {
                double d = step * i;
                double x = 0.0;
                double y = 0.0;
                VD_JCL_F3(&s.r1, &s.r2, &s.len, &s.bx, &s.by, &s.dx, &s.dy, &s.off, &d, &x, &y);
                sink += x + y;
            }
        }
        const Clock::time_point t1 = Clock::now();
        sink += sincosSum(angles);
        const Clock::time_point t2 = Clock::now();
        benchmark::DoNotOptimize(sink);
        const double points = std::chrono::duration<double>(t1 - t0).count();
        pointTime += points;
        sincosTime += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(points);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(spirals.size()) * perSpiral);
    state.counters["per_sincos"] = pointTime / sincosTime;
}
BENCHMARK(BM_ClothoidPointAtDist)->UseManualTime();

// Every call on another spiral: the spiral is prepared anew each time.
void BM_ClothoidPointChangingSpiral(benchmark::State& state)
{
    std::vector<Spiral> spirals = roadSpirals(4096);
    double sink = 0.0;
    for (auto _ : state)
    {
        for (Spiral& s : spirals)
        {
            double d = 0.5 * s.len;
            double x = 0.0;
            double y = 0.0;
            VD_JCL_F3(&s.r1, &s.r2, &s.len, &s.bx, &s.by, &s.dx, &s.dy, &s.off, &d, &x, &y);
            sink += x + y;
        }
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(spirals.size()));
}
BENCHMARK(BM_ClothoidPointChangingSpiral);

void BM_Fresnel(benchmark::State& state)
{
    std::vector<double> xs;
    for (int i = 0; i < 4096; ++i)
        xs.push_back(0.6 * i / 4096.0);
    double sink = 0.0;
    for (auto _ : state)
    {
        sink += fresnelSum(xs);
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(xs.size()));
}
BENCHMARK(BM_Fresnel);

// The same points three ways, each pass timed alone: a sincos pair at the point's heading, the
// point of a prepared spiral, and the point through the block when every call names another
// spiral than the call before. Every repetition reports its own ratios.
void BM_ClothoidAgainstSincos(benchmark::State& state)
{
    std::vector<Spiral> spirals = roadSpirals(64);
    const int perSpiral = 256;
    // Each side reads its arguments from memory.
    std::vector<double> dists;
    for (const Spiral& s : spirals)
        for (int i = 0; i < perSpiral; ++i)
            dists.push_back(s.len * i / perSpiral);
    std::vector<double> angles = headings(spirals, perSpiral);
    std::vector<VdSpiralPrepared> prepared(spirals.size());

    using Clock = std::chrono::steady_clock;
    double sincosTime = 0.0;
    double preparedTime = 0.0;
    double changingTime = 0.0;
    double sink = 0.0;
    const auto seconds = [](Clock::time_point a, Clock::time_point b)
    { return std::chrono::duration<double>(b - a).count(); };
    for (auto _ : state)
    {
        const Clock::time_point t0 = Clock::now();
        sink += sincosSum(angles);
        const Clock::time_point t1 = Clock::now();
        for (std::size_t k = 0; k < spirals.size(); ++k)
        {
            Spiral& s = spirals[k];
            VD_JCL_F3PREP(&s.r1, &s.r2, &s.len, &s.bx, &s.by, &s.dx, &s.dy, &s.off, &prepared[k]);
            for (int i = 0; i < perSpiral; ++i)
            {
                double x = 0.0;
                double y = 0.0;
                VD_JCL_F3P(&prepared[k], &dists[k * perSpiral + i], &x, &y);
                sink += x + y;
            }
        }
        const Clock::time_point t2 = Clock::now();
        for (int i = 0; i < perSpiral; ++i)
        {
            for (std::size_t k = 0; k < spirals.size(); ++k)
            {
                Spiral& s = spirals[k];
                double x = 0.0;
                double y = 0.0;
                VD_JCL_F3(&s.r1, &s.r2, &s.len, &s.bx, &s.by, &s.dx, &s.dy, &s.off, &dists[k * perSpiral + i],
                          &x, &y);
                sink += x + y;
            }
        }
        const Clock::time_point t3 = Clock::now();
        sincosTime += seconds(t0, t1);
        preparedTime += seconds(t1, t2);
        changingTime += seconds(t2, t3);
        benchmark::DoNotOptimize(sink);
    }
    const double points = static_cast<double>(state.iterations()) * static_cast<double>(dists.size());
    state.counters["sincos_ns"] = 1e9 * sincosTime / points;
    state.counters["prepared_ns"] = 1e9 * preparedTime / points;
    state.counters["new_spiral_ns"] = 1e9 * changingTime / points;
    state.counters["prepared/sincos"] = preparedTime / sincosTime;
    state.counters["new_spiral/sincos"] = changingTime / sincosTime;
}
BENCHMARK(BM_ClothoidAgainstSincos);

} // namespace
