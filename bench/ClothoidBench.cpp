// Clothoid point evaluation through the numeric library's exported routine, for spirals of
// road range (straight to radius 200..1000 m over 50..200 m, both senses): runs of points on one
// spiral (sampling, approximation) and every point on another spiral; and the Fresnel integrals
// alone over the same arguments.
#include "VdMathematicsNative.h"

#include <benchmark/benchmark.h>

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

void BM_ClothoidPointAtDist(benchmark::State& state)
{
    std::vector<Spiral> spirals = roadSpirals(64);
    const int perSpiral = 256;
    double sink = 0.0;
    for (auto _ : state)
    {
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
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(spirals.size()) * perSpiral);
}
BENCHMARK(BM_ClothoidPointAtDist);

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
        for (double& x : xs)
        {
            double c = 0.0;
            double s = 0.0;
            VD_JCL_FRESNEL(&x, &c, &s);
            sink += c + s;
        }
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(xs.size()));
}
BENCHMARK(BM_Fresnel);

} // namespace
