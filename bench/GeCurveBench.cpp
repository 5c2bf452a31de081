// Throughput of the arc queries the modules run per vertex and per sample: evaluation, the
// parameter and the closest point of a point, and line-arc intersection.

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
// Query points spread around the arc, inside and outside its circle.
std::vector<AcGePoint2d> queryPoints(int n)
{
    std::vector<AcGePoint2d> pts;
    pts.reserve(n);
    for (int i = 0; i < n; ++i)
    {
        // Each point turns 0.618 radians further, about ten points to a full turn, so successive
        // turns do not repeat the same directions.
        const double a = 0.61803398875 * i;
        // The radius swings between 1 and 9 around the arc's 6, so no point comes near the centre,
        // where the closest point would be undefined.
        const double r = 5.0 + 4.0 * std::sin(1.7 * i);
        pts.emplace_back(10.0 + r * std::cos(a), -3.0 + r * std::sin(a));
    }
    return pts;
}

// The centre (10, -3) is the one queryPoints spreads its points around; move both together. The
// angles 0.3 to 4.1 leave a gap, so some queries fall outside the arc's span.
const AcGeCircArc2d kArc(AcGePoint2d(10.0, -3.0), 6.0, 0.3, 4.1, AcGeVector2d(1.0, 1.0), true);
} // namespace

static void BM_CircArc2dEvalPoint(benchmark::State& state)
{
    double t = kArc.startAng();
    // The span of 3.8 radians gives steps of about 0.0037, so one sweep takes about 1024
    // evaluations before t wraps to the start.
    const double step = (kArc.endAng() - kArc.startAng()) / 1024.0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(kArc.evalPoint(t));
        t += step;
        if (t > kArc.endAng())
            t = kArc.startAng();
    }
}
BENCHMARK(BM_CircArc2dEvalPoint);

static void BM_CircArc2dEvalDerivs(benchmark::State& state)
{
    AcGeVector2dArray derivs;
    double t = kArc.startAng();
    for (auto _ : state)
    {
        // Asks for the point with its first and second derivatives; at 0.001 a step, a sweep is
        // about 3800 calls.
        benchmark::DoNotOptimize(kArc.evalPoint(t, 2, derivs));
        t += 0.001;
        if (t > kArc.endAng())
            t = kArc.startAng();
    }
}
BENCHMARK(BM_CircArc2dEvalDerivs);

static void BM_CircArc2dParamOf(benchmark::State& state)
{
    const auto pts = queryPoints(1024);
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(kArc.paramOf(pts[i]));
        // Masking with 1023 equals a remainder by 1024 only because the count is a power of two;
        // changing the number of points means changing the mask.
        i = (i + 1) & 1023;
    }
}
BENCHMARK(BM_CircArc2dParamOf);

static void BM_CircArc2dClosestPointTo(benchmark::State& state)
{
    const auto pts = queryPoints(1024);
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(kArc.closestPointTo(pts[i]));
        i = (i + 1) & 1023;
    }
}
BENCHMARK(BM_CircArc2dClosestPointTo);

static void BM_CircArc2dIntersectSegment(benchmark::State& state)
{
    // 1025 points make 1024 segments between neighbours, which matches the mask below.
    const auto pts = queryPoints(1025);
    std::vector<AcGeLineSeg2d> segs;
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        segs.emplace_back(pts[i], pts[i + 1]);
    size_t i = 0;
    int n = 0;
    AcGePoint2d p1, p2;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(kArc.intersectWith(segs[i], n, p1, p2));
        benchmark::DoNotOptimize(n);
        i = (i + 1) & 1023;
    }
}
BENCHMARK(BM_CircArc2dIntersectSegment);

static void BM_CircArc2dIntersectArc(benchmark::State& state)
{
    const auto pts = queryPoints(1024);
    std::vector<AcGeCircArc2d> arcs;
    // Full circles of radius 4, with centres 1 to 9 away from the centre of kArc. Against its
    // radius of 6 the circles cross at distances between 2 and 10, so a centre at distance 1 gives
    // no meeting and one at distance 5 gives crossings, which count only where they fall within
    // the arc's span.
    for (const auto& p : pts)
        arcs.emplace_back(p, 4.0);
    size_t i = 0;
    int n = 0;
    AcGePoint2d p1, p2;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(kArc.intersectWith(arcs[i], n, p1, p2));
        i = (i + 1) & 1023;
    }
}
BENCHMARK(BM_CircArc2dIntersectArc);

static void BM_CircArc2dFromBulge(benchmark::State& state)
{
    const auto pts = queryPoints(1025);
    AcGeCircArc2d arc;
    size_t i = 0;
    for (auto _ : state)
    {
        // A bulge is the tangent of a quarter of the included angle, so 0.4 gives about 1.52
        // radians (87 degrees). Index i reaches 1023 and i + 1 reaches 1024, hence the 1025
        // points.
        arc.set(pts[i], pts[i + 1], 0.4, false);
        benchmark::DoNotOptimize(arc);
        i = (i + 1) & 1023;
    }
}
BENCHMARK(BM_CircArc2dFromBulge);

static void BM_CircArc3dClosestPointTo(benchmark::State& state)
{
    const AcGeCircArc3d arc(AcGePoint3d(1, 2, 3), AcGeVector3d(1, 1, 1), AcGeVector3d(1, 0, 0), 6.0, 0.2,
                            3.9);
    std::vector<AcGePoint3d> pts;
    // Tying z to x puts the points at varying distances from the arc's tilted plane, so the query
    // is a truly spatial one.
    for (const auto& p : queryPoints(1024))
        pts.emplace_back(p.x, p.y, 0.5 * p.x);
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(arc.closestPointTo(pts[i]));
        i = (i + 1) & 1023;
    }
}
BENCHMARK(BM_CircArc3dClosestPointTo);
