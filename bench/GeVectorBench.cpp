// Throughput of the point and vector arithmetic the modules run in their inner loops.

#include "ge/AcGeMatrix2d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{

// Loops over neighbouring pairs start at 1 and handle kCount - 1 = 4095 items; loops over single
// points handle all 4096. The item counts given to SetItemsProcessed follow this.
constexpr int kCount = 4096;

std::vector<AcGePoint3d> randomPoints3d()
{
    // The fixed seed gives the same points on each run of a build, so timings can be compared.
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> d(-1000.0, 1000.0);
    std::vector<AcGePoint3d> points(kCount);
    for (auto& p : points)
        p.set(d(rng), d(rng), d(rng));
    return points;
}

std::vector<AcGePoint2d> randomPoints2d()
{
    std::mt19937 rng(2);
    std::uniform_real_distribution<double> d(-1000.0, 1000.0);
    std::vector<AcGePoint2d> points(kCount);
    for (auto& p : points)
        p.set(d(rng), d(rng));
    return points;
}

void BM_PointVectorArithmetic3d(benchmark::State& state)
{
    const auto points = randomPoints3d();
    for (auto _ : state)
    {
        AcGeVector3d sum;
        for (int i = 1; i < kCount; ++i)
        {
            const AcGeVector3d d = points[i] - points[i - 1];
            // The cross product feeds the running sum back in, so each step depends on the one
            // before and cannot be reordered away. The halves telescope to half of points[i] -
            // points[0], at most 1000 per component, and the factor 1e-9 keeps each cross term
            // below about 0.01, so the sum stays bounded.
            sum += d * 0.5 + d.crossProduct(sum) * 1e-9;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * (kCount - 1));
}
BENCHMARK(BM_PointVectorArithmetic3d);

void BM_DistanceAndEquality2d(benchmark::State& state)
{
    const auto points = randomPoints2d();
    for (auto _ : state)
    {
        double total = 0.0;
        int equal = 0;
        for (int i = 1; i < kCount; ++i)
        {
            total += points[i].distanceTo(points[i - 1]);
            // Random points hardly ever coincide, so this times the unequal outcome. The count is
            // kept and handed to DoNotOptimize so that the comparison is not dropped.
            equal += points[i].isEqualTo(points[i - 1]) ? 1 : 0;
        }
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(equal);
    }
    state.SetItemsProcessed(state.iterations() * (kCount - 1));
}
BENCHMARK(BM_DistanceAndEquality2d);

void BM_Normalize3d(benchmark::State& state)
{
    const auto points = randomPoints3d();
    for (auto _ : state)
    {
        AcGeVector3d acc;
        // The points are const, so normalize works on a temporary vector and each iteration meets
        // the same unnormalised lengths.
        for (const auto& p : points)
            acc += p.asVector().normalize();
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Normalize3d);

void BM_AngleTo(benchmark::State& state)
{
    const auto points = randomPoints3d();
    for (auto _ : state)
    {
        double total = 0.0;
        for (int i = 1; i < kCount; ++i)
        {
            const AcGeVector3d a = points[i].asVector(), b = points[i - 1].asVector();
            // Three forms are timed together: the plain angle from 0 to pi, the angle measured
            // about a reference vector, which can reach 2 pi, and the plane angle below. One
            // processed item therefore stands for three angle calls.
            total += a.angleTo(b) + a.angleTo(b, AcGeVector3d::kZAxis);
            total += AcGeVector2d(a.x, a.y).angleTo(AcGeVector2d(b.x, b.y));
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * (kCount - 1));
}
BENCHMARK(BM_AngleTo);

void BM_MatrixTransform3d(benchmark::State& state)
{
    auto points = randomPoints3d();
    // The right-hand factor acts first: points are rotated about (5, 5, 5), then translated.
    const AcGeMatrix3d m = AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3)) *
                           AcGeMatrix3d::rotation(0.3, AcGeVector3d(1, 1, 1), AcGePoint3d(5, 5, 5));
    const AcGeMatrix3d back = m.inverse();
    for (auto _ : state)
    {
        for (auto& p : points)
            p.transformBy(m);
        // Undoing the transform brings the points back to their start except for rounding, so they
        // do not wander off over many iterations. This second pass is why the item count is 2 *
        // kCount.
        for (auto& p : points)
            p.transformBy(back);
        benchmark::DoNotOptimize(points.data());
    }
    state.SetItemsProcessed(state.iterations() * 2 * kCount);
}
BENCHMARK(BM_MatrixTransform3d);

void BM_MatrixTransform2d(benchmark::State& state)
{
    auto points = randomPoints2d();
    const AcGeMatrix2d m = AcGeMatrix2d::rotation(0.3, AcGePoint2d(5, 5)) * AcGeMatrix2d::scaling(1.0001);
    for (auto _ : state)
    {
        // There is no inverse pass here, so the points carry over from one iteration to the next:
        // distances between them grow by 1.0001 each time, about 2.72-fold after 10,000
        // iterations.
        for (auto& p : points)
            p.transformBy(m);
        benchmark::DoNotOptimize(points.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_MatrixTransform2d);

void BM_MatrixProductAndInverse(benchmark::State& state)
{
    AcGeMatrix3d m = AcGeMatrix3d::rotation(0.1, AcGeVector3d(0, 1, 1), AcGePoint3d(1, 2, 3));
    const AcGeMatrix3d step = AcGeMatrix3d::translation(AcGeVector3d(0.5, 0, 0));
    for (auto _ : state)
    {
        // Changing m each time gives inverse a new input, so its result cannot be computed once
        // and reused. Only translations are multiplied in, so the linear part stays a rotation and
        // m stays invertible.
        m.postMultBy(step);
        const AcGeMatrix3d inv = m.inverse();
        benchmark::DoNotOptimize(inv);
    }
}
BENCHMARK(BM_MatrixProductAndInverse);

} // namespace
