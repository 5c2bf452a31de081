// The terrain service: TINs built from points, boundaries and breaklines checked against areas
// and edges worked out by hand; contours of planes whose levels and positions are known.

#include "VdMtSurface.h"

#include "VdMathematicsNative.h"

#include "ge/AcGePolyline3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace vdMtSurfaceTest
{
namespace
{
struct Surface
{
    AcGePoint3dArray points;
    AcGeIntArray v1, v2, v3, n1, n2, n3;
};

double signedArea(const Surface& s, int t)
{
    const AcGePoint3d& a = s.points[s.v1[t]];
    const AcGePoint3d& b = s.points[s.v2[t]];
    const AcGePoint3d& c = s.points[s.v3[t]];
    return 0.5 * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
}

double totalArea(const Surface& s)
{
    double sum = 0.0;
    for (int t = 0; t < s.v1.length(); ++t)
        sum += signedArea(s, t);
    return sum;
}

int rebuild(const AcGePoint3dArray& points, Surface& out, const std::vector<AcGePolyline3d*>& structure = {},
            const std::vector<AcGePolyline3d*>& bounds = {})
{
    AcArray<AcGePolyline3d*> s, b;
    for (AcGePolyline3d* p : structure)
        s.append(p);
    for (AcGePolyline3d* p : bounds)
        b.append(p);
    return VdMtSurface::rebuildSurfase(points, s, b, out.points, out.v1, out.v2, out.v3, out.n1, out.n2,
                                       out.n3);
}

AcGePoint3dArray pointsOf(const std::vector<AcGePoint3d>& list)
{
    AcGePoint3dArray a;
    for (const AcGePoint3d& p : list)
        a.append(p);
    return a;
}

// A square grid of `steps` x `steps` cells over [0, size]^2 with the height function.
template <class Height> Surface planeSurface(Height height, int steps = 10, double size = 10.0)
{
    AcGePoint3dArray points;
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= steps; ++j)
        {
            const double x = size * i / steps, y = size * j / steps;
            points.append(AcGePoint3d(x, y, height(x, y)));
        }
    Surface s;
    EXPECT_EQ(rebuild(points, s), 1);
    return s;
}

// Owns the polylines that a contour call appended.
struct ContourLists
{
    AcGeVoidPointerArray contours, majors;
    ~ContourLists()
    {
        for (void* p : contours)
            delete static_cast<AcGePolyline3d*>(p);
        for (void* p : majors)
            delete static_cast<AcGePolyline3d*>(p);
    }
    static std::multiset<double> levels(const AcGeVoidPointerArray& list)
    {
        std::multiset<double> out;
        for (void* p : list)
            out.insert(static_cast<AcGePolyline3d*>(p)->fitPointAt(0).z);
        return out;
    }
};

TEST(VdMtSurface, LShapedBoundaryTriangulatesIntoFourTriangles)
{
    const std::vector<AcGePoint3d> l = {{0, 0, 1}, {2, 0, 2}, {2, 1, 3}, {1, 1, 4}, {1, 2, 5}, {0, 2, 6}};
    AcGePolyline3d boundary(pointsOf(l));
    Surface s;
    ASSERT_EQ(rebuild(pointsOf(l), s, {}, {&boundary}), 1);
    ASSERT_EQ(s.v1.length(), 4);
    EXPECT_DOUBLE_EQ(totalArea(s), 3.0);
    // The boundary's fit points follow the points in the result.
    ASSERT_EQ(s.points.length(), 12);
    EXPECT_EQ(s.points[6], l[0]);
    for (int t = 0; t < 4; ++t)
    {
        EXPECT_GT(signedArea(s, t), 0.0);
        for (const AcGeIntArray* n : {&s.n1, &s.n2, &s.n3})
            EXPECT_TRUE((*n)[t] >= -1 && (*n)[t] < 4);
    }
    // Inner edges link both ways: 4 triangles of a hexagon share 3 edges.
    int links = 0;
    for (int t = 0; t < 4; ++t)
        links += (s.n1[t] >= 0) + (s.n2[t] >= 0) + (s.n3[t] >= 0);
    EXPECT_EQ(links, 6);
}

TEST(VdMtSurface, BreaklinesBecomeEdgesAndShortLineSetsAreLeftOut)
{
    AcGePoint3dArray points;
    for (int i = 0; i <= 4; ++i)
        for (int j = 0; j <= 4; ++j)
            points.append(AcGePoint3d(i * 2.5, j * 2.5, 0.0));
    // Across the grid's diagonals.
    AcGePolyline3d breakline(pointsOf({{0.5, 1.2, 3}, {9.3, 8.9, 3}, {9.6, 1.1, 3}}));
    Surface s;
    ASSERT_EQ(rebuild(points, s, {&breakline}), 1);
    EXPECT_NEAR(totalArea(s), 100.0, 1e-9);
    auto hasEdge = [&](const AcGePoint3d& a, const AcGePoint3d& b)
    {
        for (int t = 0; t < s.v1.length(); ++t)
        {
            const int c[3] = {s.v1[t], s.v2[t], s.v3[t]};
            for (int k = 0; k < 3; ++k)
            {
                const AcGePoint3d& p = s.points[c[k]];
                const AcGePoint3d& q = s.points[c[(k + 1) % 3]];
                if ((p == a && q == b) || (p == b && q == a))
                    return true;
            }
        }
        return false;
    };
    // The breakline's first leg crosses no grid point: it is one edge; so is its second.
    EXPECT_TRUE(hasEdge(breakline.fitPointAt(0), breakline.fitPointAt(1)));
    EXPECT_TRUE(hasEdge(breakline.fitPointAt(1), breakline.fitPointAt(2)));

    // A set of lines with two fit points in all is left out: the same TIN as without it.
    AcGePolyline3d shortLine(pointsOf({{0.5, 1.2, 3}, {9.3, 8.9, 3}}));
    Surface with, without;
    ASSERT_EQ(rebuild(points, with, {&shortLine}), 1);
    ASSERT_EQ(rebuild(points, without), 1);
    EXPECT_EQ(with.points.length(), without.points.length());
    EXPECT_EQ(with.v1.length(), without.v1.length());
}

TEST(VdMtSurface, RebuildRefusesTooLittleAndLeavesTheOutputs)
{
    Surface s;
    s.v1.append(42);
    EXPECT_EQ(rebuild(pointsOf({{0, 0, 0}, {1, 0, 0}}), s), 0);
    // Points on one line make no triangle.
    EXPECT_EQ(rebuild(pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}}), s), 0);
    // A boundary without area leaves no triangle: 0, not success with nothing.
    AcGePolyline3d flat(pointsOf({{0, 0, 0}, {5, 5, 0}, {10, 10, 0}}));
    EXPECT_EQ(rebuild(pointsOf({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}), s, {}, {&flat}), 0);
    ASSERT_EQ(s.v1.length(), 1);
    EXPECT_EQ(s.v1[0], 42);
}

TEST(VdMtSurface, PreviewOfThePlaneZEqualsXGivesSegmentsOnTheLinesXEqualsK)
{
    const Surface s = planeSurface([](double x, double) { return x; });
    AcGePoint3dArray starts, ends;
    ASSERT_EQ(VdMtSurface::buildContourPreview(s.points, s.v1, s.v2, s.v3, 1.0, starts, ends), 1);
    ASSERT_EQ(starts.length(), ends.length());
    ASSERT_GT(starts.length(), 0);
    std::set<int> levels;
    for (int i = 0; i < starts.length(); ++i)
    {
        EXPECT_EQ(starts[i].z, ends[i].z);
        EXPECT_NEAR(starts[i].x, starts[i].z, 1e-12);
        EXPECT_NEAR(ends[i].x, ends[i].z, 1e-12);
        levels.insert(static_cast<int>(std::lround(starts[i].z)));
    }
    // Level 0 only touches the lowest edge; 10 runs along the highest edge.
    EXPECT_EQ(levels, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(VdMtSurface, PreviewRefusesBadIntervals)
{
    const Surface s = planeSurface([](double x, double) { return x; });
    AcGePoint3dArray starts, ends;
    starts.append(AcGePoint3d(1, 2, 3));
    for (double interval : {0.0, -1.0, 1e-7, std::nan(""), double(INFINITY), 1e-6 * 0.999})
    {
        EXPECT_EQ(VdMtSurface::buildContourPreview(s.points, s.v1, s.v2, s.v3, interval, starts, ends), 0)
            << interval;
        EXPECT_EQ(starts.length(), 0);
    }
    // Heights 0..10 at 1e-5: a million levels, over the cap.
    EXPECT_EQ(VdMtSurface::buildContourPreview(s.points, s.v1, s.v2, s.v3, 1e-5, starts, ends), 0);
}

struct LevelCase
{
    const char* name;
    double low, high; // heights of the plane along x
    double interval, major;
    std::multiset<double> ordinary, majors;
};

class VdMtSurfaceLevels : public ::testing::TestWithParam<LevelCase>
{
};

TEST_P(VdMtSurfaceLevels, LevelsGoToTheRightList)
{
    const LevelCase& c = GetParam();
    const Surface s = planeSurface([&](double x, double) { return c.low + (c.high - c.low) * x / 10.0; });
    ContourLists lists;
    ASSERT_EQ(VdMtSurface::buildNoSmoothContours(s.points, s.v1, s.v2, s.v3, lists.contours, lists.majors,
                                                 c.interval, c.major),
              1);
    auto near = [](std::multiset<double> got, const std::multiset<double>& want)
    {
        if (got.size() != want.size())
            return false;
        auto w = want.begin();
        for (double g : got)
            if (std::fabs(g - *w++) > 1e-9)
                return false;
        return true;
    };
    EXPECT_TRUE(near(ContourLists::levels(lists.contours), c.ordinary));
    EXPECT_TRUE(near(ContourLists::levels(lists.majors), c.majors));
    // Each contour is the straight line across the plane at its level, open, at least 3 points.
    for (const AcGeVoidPointerArray* list : {&lists.contours, &lists.majors})
        for (void* p : *list)
        {
            const auto* line = static_cast<AcGePolyline3d*>(p);
            ASSERT_GE(line->numFitPoints(), 3);
            const double z = line->fitPointAt(0).z;
            const double x = (z - c.low) / (c.high - c.low) * 10.0;
            for (int i = 0; i < line->numFitPoints(); ++i)
            {
                EXPECT_NEAR(line->fitPointAt(i).x, x, 1e-9);
                EXPECT_EQ(line->fitPointAt(i).z, z);
            }
        }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VdMtSurfaceLevels,
    ::testing::Values(LevelCase{"OneAndFiveOver12_3To17_8", 12.3, 17.8, 1.0, 5.0, {13, 14, 16, 17}, {15}},
                      LevelCase{"StepZeroUsesTheMajorInterval", 12.3, 17.8, 0.0, 5.0, {}, {15}},
                      LevelCase{"MajorZeroSendsAllToOrdinary", 12.3, 17.8, 2.0, 0.0, {14, 16}, {}},
                      // The extremes are levels themselves: 10 touches only the lowest edge, 20 runs along
                      // the highest one.
                      LevelCase{"ExactMultiplesAtTheEnds", 10.0, 20.0, 5.0, 10.0, {15}, {20}},
                      // 0.9 is a multiple of 0.3 although fmod(0.9, 0.3) is 0.29999...
                      LevelCase{"TenthsWithMajorThreeTenths",
                                0.05,
                                0.95,
                                0.1,
                                0.3,
                                {0.1, 0.2, 0.4, 0.5, 0.7, 0.8},
                                {0.3, 0.6, 0.9}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VdMtSurface, ContourPolylinesRefuseBadInput)
{
    const Surface s = planeSurface([](double x, double) { return x; });
    struct Bad
    {
        double interval, major;
    };
    for (const Bad& b :
         {Bad{0.0, 0.0}, Bad{std::nan(""), 5.0}, Bad{1e-7, 0.0}, Bad{-1.0, 0.0}, Bad{1.0, 1e-7},
          Bad{1.0, -5.0}, Bad{1.0, double(INFINITY)}, Bad{0.0, 1e-7}, Bad{1e-6, 0.0}})
    {
        ContourLists lists;
        EXPECT_EQ(VdMtSurface::buildNoSmoothContours(s.points, s.v1, s.v2, s.v3, lists.contours, lists.majors,
                                                     b.interval, b.major),
                  0)
            << b.interval << " " << b.major;
        EXPECT_EQ(lists.contours.length() + lists.majors.length(), 0);
    }
    // A corner out of range, or corner arrays of different lengths.
    Surface broken = s;
    broken.v2[3] = broken.points.length();
    ContourLists lists;
    EXPECT_EQ(VdMtSurface::buildNoSmoothContours(broken.points, broken.v1, broken.v2, broken.v3,
                                                 lists.contours, lists.majors, 1.0, 5.0),
              0);
    broken = s;
    broken.v3.removeLast();
    EXPECT_EQ(VdMtSurface::buildNoSmoothContours(broken.points, broken.v1, broken.v2, broken.v3,
                                                 lists.contours, lists.majors, 1.0, 5.0),
              0);
    AcGePoint3dArray starts, ends;
    EXPECT_EQ(
        VdMtSurface::buildContourPreview(broken.points, broken.v1, broken.v2, broken.v3, 1.0, starts, ends),
        0);
}

TEST(VdMtSurface, ClosedContoursRepeatTheirFirstPoint)
{
    // A pyramid: heights fall from the centre; level 5 is a closed square-like ring.
    const Surface s = planeSurface(
        [](double x, double y) { return 10.0 - 2.0 * std::max(std::fabs(x - 5), std::fabs(y - 5)); }, 20);
    ContourLists lists;
    ASSERT_EQ(VdMtSurface::buildNoSmoothContours(s.points, s.v1, s.v2, s.v3, lists.contours, lists.majors,
                                                 5.0, 0.0),
              1);
    // Level 5 closed; level 10 only touches the apex and gives nothing.
    ASSERT_EQ(lists.contours.length(), 1);
    const auto* ring = static_cast<AcGePolyline3d*>(lists.contours[0]);
    ASSERT_GT(ring->numFitPoints(), 4);
    EXPECT_EQ(ring->fitPointAt(0), ring->fitPointAt(ring->numFitPoints() - 1));
    for (int i = 0; i < ring->numFitPoints(); ++i)
    {
        const AcGePoint3d p = ring->fitPointAt(i);
        EXPECT_NEAR(std::max(std::fabs(p.x - 5), std::fabs(p.y - 5)), 2.5, 1e-9);
    }
}

// A wavy terrain with open and closed contours, several at a level: the polylines, in order,
// are those that the tracing routines give for the whole TIN at each level.
TEST(VdMtSurface, ContourPolylinesAreTheTracingOfTheWholeTin)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(0.0, 100.0);
    auto height = [](double x, double y) { return 10.0 * std::sin(x / 9.0) * std::cos(y / 7.0) + 0.05 * x; };
    AcGePoint3dArray input;
    for (int i = 0; i < 1500; ++i)
    {
        const double x = u(rng), y = u(rng);
        input.append(AcGePoint3d(x, y, height(x, y)));
    }
    Surface s;
    ASSERT_EQ(rebuild(input, s), 1);
    ContourLists lists;
    ASSERT_EQ(VdMtSurface::buildNoSmoothContours(s.points, s.v1, s.v2, s.v3, lists.contours, lists.majors,
                                                 2.0, 10.0),
              1);

    // The same levels traced over the whole TIN.
    int count = s.v1.length(), pointCount = s.points.length();
    std::vector<double> buffer;
    double low = 1e300, high = -1e300;
    for (const AcGePoint3d& p : s.points)
    {
        buffer.insert(buffer.end(), {p.x, p.y, p.z});
        low = std::min(low, p.z);
        high = std::max(high, p.z);
    }
    std::vector<int> corners, neighbours(3 * static_cast<std::size_t>(count)), work(3 * count + 2000);
    for (int t = 0; t < count; ++t)
        corners.insert(corners.end(), {s.v1[t] + 1, s.v2[t] + 1, s.v3[t] + 1});
    int workCap = static_cast<int>(work.size());
    ASSERT_EQ(VD_J_TS1(corners.data(), &count, &pointCount, neighbours.data(), work.data(), &workCap), 0);
    int rs = 3, xp = 1, yp = 2, zp = 3, capacity = 10 * count + 2000;
    // The snap distance is the one the point index gives.
    std::vector<char> cells(capacity);
    std::vector<int> order(capacity), start(capacity);
    std::vector<double> block(20);
    ASSERT_EQ(VD_JI_NDX(buffer.data(), &rs, &xp, &yp, &zp, &pointCount, cells.data(), order.data(), &capacity,
                        start.data(), block.data()),
              0);
    std::vector<double> entries(2 * static_cast<std::size_t>(capacity));
    std::vector<std::vector<AcGePoint3d>> ordinary, majors;
    int closedCount = 0, openCount = 0;
    for (double level = 2.0 * std::ceil(low / 2.0); level <= high; level += 2.0)
    {
        double snap = block[9], current = level;
        const bool first = level == 2.0 * std::ceil(low / 2.0);
        const int n = (first ? VD_ISO_2SD : VD_ISO_2SU)(buffer.data(), &rs, &xp, &yp, &zp, &current, &snap,
                                                        corners.data(), neighbours.data(), &count,
                                                        entries.data(), &capacity);
        ASSERT_GE(n, 0);
        for (int i = 0; i < n;)
        {
            const bool closed = entries[2 * i] == -999998.0;
            const int m = static_cast<int>(entries[2 * i + 1]);
            std::vector<AcGePoint3d> line;
            for (int k = 1; k <= m; ++k)
                line.push_back(AcGePoint3d(entries[2 * (i + k)], entries[2 * (i + k) + 1], level));
            i += m + 1;
            if (m < (closed ? 2 : 3))
                continue;
            (closed ? closedCount : openCount) += 1;
            if (closed)
                line.push_back(line.front());
            (std::fmod(level, 10.0) == 0.0 ? majors : ordinary).push_back(line);
        }
    }
    EXPECT_GT(closedCount, 3);
    EXPECT_GT(openCount, 3);
    auto same = [](const AcGeVoidPointerArray& got, const std::vector<std::vector<AcGePoint3d>>& want)
    {
        ASSERT_EQ(got.length(), static_cast<int>(want.size()));
        for (int i = 0; i < got.length(); ++i)
        {
            const auto* line = static_cast<AcGePolyline3d*>(got[i]);
            ASSERT_EQ(line->numFitPoints(), static_cast<int>(want[i].size())) << "contour " << i;
            for (int k = 0; k < line->numFitPoints(); ++k)
                EXPECT_EQ(line->fitPointAt(k), want[i][k]) << "contour " << i << " point " << k;
        }
    };
    same(lists.contours, ordinary);
    same(lists.majors, majors);
}

// A steep plane crossed by a thousand levels, each triangle by a hundred of them: every level
// is one straight open contour where the height equals it.
TEST(VdMtSurface, ThousandLevelsOverASteepPlane)
{
    const Surface s = planeSurface([](double x, double) { return 100.0 * x; });
    ContourLists lists;
    ASSERT_EQ(VdMtSurface::buildNoSmoothContours(s.points, s.v1, s.v2, s.v3, lists.contours, lists.majors,
                                                 1.0, 0.0),
              1);
    // Level 0 only touches the lowest edge and gives nothing; 1000 runs along the highest.
    ASSERT_EQ(lists.contours.length(), 1000);
    EXPECT_EQ(lists.majors.length(), 0);
    for (int i = 0; i < lists.contours.length(); ++i)
    {
        const auto* line = static_cast<AcGePolyline3d*>(lists.contours[i]);
        const double z = line->fitPointAt(0).z;
        EXPECT_EQ(z, i + 1.0);
        for (int k = 0; k < line->numFitPoints(); ++k)
            EXPECT_NEAR(line->fitPointAt(k).x, z / 100.0, 1e-9);
    }
}

// A triangle that repeats a corner holds an edge twice, so its neighbours are one-sided and
// the checked tracing refuses the TIN.
TEST(VdMtSurface, ContoursRefuseATriangleThatRepeatsACorner)
{
    Surface s = planeSurface([](double x, double) { return x; });
    s.v1.append(0);
    s.v2.append(1);
    s.v3.append(0);
    ContourLists lists;
    EXPECT_EQ(VdMtSurface::buildNoSmoothContours(s.points, s.v1, s.v2, s.v3, lists.contours, lists.majors,
                                                 1.0, 0.0),
              0);
    EXPECT_EQ(lists.contours.length() + lists.majors.length(), 0);
}
} // namespace
} // namespace vdMtSurfaceTest
