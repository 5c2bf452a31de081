// A geological section of 500 boreholes of 30 layers each (elements drawn from 8, so that
// neighbours match some layers and pinch out others) fitted to 20,000 ground points: the
// correlation, the fit, the extension, the polygons and lookups through the geology service.

#include "VdGeGeology.h"

#include "VdMathematicsNativeGeology.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
constexpr int kBoreholes = 500;
// With 500 boreholes this makes 15,000 layer records; at a spacing of 20 the section is 499 * 20 =
// 9980 long.
constexpr int kLayers = 30;
constexpr int kGroundPoints = 20000;
constexpr double kSpacing = 20.0;

double groundAt(double x)
{
    // A long wave of height 3 with a ripple of 0.3 keeps the ground between 96.7 and 103.3.
    // Borehole tops and ground points both come from this function, so they agree at the
    // boreholes.
    return 100.0 + 3.0 * std::sin(x / 150.0) + 0.3 * std::sin(x / 7.0);
}

// The site, analysed once (its buffers sized for its own records: the service's product of
// layers and boreholes would exceed the limit on buffers).
struct Site
{
    AcArray<DescriptiveAdjectives> descriptive;
    AcGePoint3dArray points;
    AcArray<ContentsList> contents;
    AcGePoint2dArray stations, ground;

    Site()
    {
        std::mt19937 rng(5);
        std::uniform_int_distribution<int> element(1, 8);
        std::uniform_real_distribution<double> thickness(0.5, 2.0);
        std::vector<int> ints, numbers;
        std::vector<double> powers, positions;
        for (int b = 0; b < kBoreholes; ++b)
        {
            const double x = b * kSpacing;
            for (int l = 0; l < kLayers; ++l)
            {
                // Three ints a layer, with one entry in powers to match. Borehole numbers start at
                // 1 and must agree with those in numbers and with the list built in
                // Section::correlate.
                ints.insert(ints.end(), {b + 1, 0, element(rng)});
                powers.push_back(thickness(rng));
            }
            numbers.push_back(b + 1);
            positions.insert(positions.end(), {x, 0.0, groundAt(x)});
            stations.append(AcGePoint2d(x, groundAt(x)));
        }
        int n = static_cast<int>(powers.size()), count = kBoreholes, out = 0, runs = 0, pairs = 0;
        // 15,000 layers + 500 boreholes + 1000 spare = 16,500 records. The capacities are passed
        // by address, so each has its own variable. The buffers are sized from it by record width:
        // five ints for a description, three for a run, two for a pair, and three doubles for a
        // point.
        int capacity = n + kBoreholes + 1000, c2 = capacity, c3 = capacity;
        std::vector<int> desc(5 * static_cast<std::size_t>(capacity)), runBuffer(3 * static_cast<std::size_t>(capacity)),
            pairBuffer(2 * static_cast<std::size_t>(capacity));
        std::vector<double> pointBuffer(3 * static_cast<std::size_t>(capacity));
        VD_IG_H1(ints.data(), powers.data(), &n, numbers.data(), positions.data(), &count, desc.data(),
                 pointBuffer.data(), &out, &capacity, runBuffer.data(), &runs, &c2, pairBuffer.data(), &pairs, &c3);
        // Only the first out records of the buffer are filled; the flat ints and doubles are
        // regrouped into one description and one point at the same index.
        for (int i = 0; i < out; ++i)
        {
            const int* d = desc.data() + 5 * i;
            descriptive.append(DescriptiveAdjectives{d[0], d[1], d[2], d[3], d[4]});
            points.append(AcGePoint3d(pointBuffer[3 * i], pointBuffer[3 * i + 1], pointBuffer[3 * i + 2]));
        }
        for (int r = 0; r < runs; ++r)
            contents.append(ContentsList{runBuffer[3 * r], runBuffer[3 * r + 1], runBuffer[3 * r + 2]});
        const double length = (kBoreholes - 1) * kSpacing;
        for (int i = 0; i < kGroundPoints; ++i)
        {
            // Runs from -50 to 10,030, so the ground reaches 50 past the boreholes at both ends,
            // with a point about every 0.5. The product is taken in double before the division, so
            // nothing is cut to an integer.
            const double x = -50.0 + (length + 100.0) * i / (kGroundPoints - 1);
            ground.append(AcGePoint2d(x, groundAt(x)));
        }
    }
};

const Site& site()
{
    // Built on the first call and shared from then on, so callers that must keep this work out of
    // their timing have to make that first call beforehand or while the timing is paused.
    static const Site s;
    return s;
}

// Holds the arrays that the steps hand on to each other. They run in the order correlate, fit,
// extend, build, as in built(): nodes, contents, starts and ends go through all four, and the
// profile passed to fit is passed to build as well.
struct Section
{
    AcArray<DescriptiveAdjectives> descriptive;
    AcGePoint2dArray nodes, columnPoints, firstPoints, secondPoints;
    AcArray<ContentsList> contents, polygonContents;
    AcGeIntArray starts, ends, nodeInts, profile, polygonNodes, top, bottom, pointInts;

    int correlate()
    {
        AcGeIntArray list, correlation;
        // Lists the boreholes as -1 to -500, the negated numbers that Site gave them.
        for (int b = 1; b <= kBoreholes; ++b)
            list.append(-b);
        return VdGeGeology::math_CreateSectionDescriptiveAdjectives(site().descriptive, site().points, site().contents,
                                                                    list, descriptive, nodes, contents, starts, ends,
                                                                    columnPoints, nodeInts, correlation, 3);
    }
    int fit()
    {
        return VdGeGeology::math_RecalculateSectionByProfile(nodes, contents, starts, ends, profile, site().stations,
                                                             site().ground, 1.0);
    }
    int extend() { return VdGeGeology::math_ExtrapolateSection(nodes, contents, starts, ends, 30.0, 30.0, 2); }
    int build()
    {
        return VdGeGeology::math_CreatePolygon(descriptive, nodes, contents, starts, ends, profile, polygonNodes,
                                               polygonContents, top, bottom, firstPoints, secondPoints, pointInts);
    }
};

const Section& correlated()
{
    static const Section s = [] {
        Section t;
        t.correlate();
        return t;
    }();
    return s;
}

const Section& built()
{
    static const Section s = [] {
        // Works on a copy, because BM_GeologyFitToGround and BM_GeologyExtension still need the
        // section as it was before the fit.
        Section t = correlated();
        t.fit();
        t.extend();
        t.build();
        return t;
    }();
    return s;
}

void BM_GeologyCorrelation(benchmark::State& state)
{
    // Forces the site analysis before the loop, or the first iteration would be charged for it.
    site();
    for (auto _ : state)
    {
        Section s;
        benchmark::DoNotOptimize(s.correlate());
    }
    state.counters["nodes"] = correlated().nodes.length();
}

void BM_GeologyFitToGround(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        // The fit works on the section's own arrays, so each iteration gets a fresh unfitted copy.
        // The pause also hides the first call of correlated(), which runs the whole correlation.
        Section s = correlated();
        state.ResumeTiming();
        benchmark::DoNotOptimize(s.fit());
    }
}

void BM_GeologyExtension(benchmark::State& state)
{
    // The fit is done once here, so that the loop times the extension alone.
    Section fitted = correlated();
    fitted.fit();
    for (auto _ : state)
    {
        state.PauseTiming();
        Section s = fitted;
        state.ResumeTiming();
        benchmark::DoNotOptimize(s.extend());
    }
}

void BM_GeologyPolygons(benchmark::State& state)
{
    // A copy, since built() is shared with BM_GeologyLookup. The loop builds again on this same
    // copy, so its output arrays already hold an earlier result when timing starts.
    Section s = built();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.build());
    state.counters["polygons"] = s.polygonContents.length();
}

void BM_GeologyLookup(benchmark::State& state)
{
    const Section& s = built();
    std::mt19937 rng(3);
    // x stays between the first and last borehole. y from 60 to 100 lies mostly below the ground:
    // 30 layers averaging 1.25 reach about 37.5 down from a surface near 100.
    std::uniform_real_distribution<double> x(0.0, (kBoreholes - 1) * kSpacing), y(60.0, 100.0);
    for (auto _ : state)
    {
        int element = 0, number = 0;
        // The two random draws are part of the timed work, a small fixed cost on each lookup.
        benchmark::DoNotOptimize(VdGeGeology::math_getElementByPoint(s.nodes, s.polygonNodes, s.polygonContents,
                                                                     AcGePoint2d(x(rng), y(rng)), element, number));
    }
}
} // namespace

BENCHMARK(BM_GeologyCorrelation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeologyFitToGround)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeologyExtension)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeologyPolygons)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeologyLookup)->Unit(benchmark::kMicrosecond);
