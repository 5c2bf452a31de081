// The triangulation routines against independent truth: areas and hulls computed by hand or by
// a separate hull, the empty-circle property checked in exact arithmetic, constraint segments
// found again as chains of edges.

#include "TinTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

namespace tinTriangulationTest
{
namespace
{
using namespace tintest;

// Every triangle counter-clockwise (exactly) and every neighbour link answered.
void expectValidTin(const Tin& tin)
{
    const int count = static_cast<int>(tin.corners.size());
    for (int t = 0; t < count; ++t)
    {
        const auto& c = tin.corners[t];
        ASSERT_GT(exactOrient(tin.points[c[0]], tin.points[c[1]], tin.points[c[2]]), 0) << "triangle " << t;
        for (int k = 0; k < 3; ++k)
        {
            const int n = tin.neighbours[t][k];
            if (n < 0)
                continue;
            ASSERT_LT(n, count);
            // The neighbour holds the same edge the other way round and links back.
            bool back = false;
            for (int m = 0; m < 3; ++m)
                back |= tin.corners[n][m] == c[(k + 1) % 3] && tin.corners[n][(m + 1) % 3] == c[k] &&
                        tin.neighbours[n][m] == t;
            ASSERT_TRUE(back) << "triangle " << t << " edge " << k;
        }
    }
}

double totalArea(const Tin& tin)
{
    double sum = 0.0;
    for (const auto& c : tin.corners)
        sum += area(tin.points[c[0]], tin.points[c[1]], tin.points[c[2]]);
    return sum;
}

// Area of the convex hull (monotone chain), computed apart from the routines.
double hullArea(std::vector<Point> p)
{
    std::sort(p.begin(), p.end(),
              [](const Point& a, const Point& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Point> h(2 * p.size() + 1);
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
    {
        while (k >= 2 && exactOrient(h[k - 2], h[k - 1], p[i]) <= 0)
            --k;
        h[k++] = p[i];
    }
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i)
    {
        while (k >= t && exactOrient(h[k - 2], h[k - 1], p[i - 1]) <= 0)
            --k;
        h[k++] = p[i - 1];
    }
    double a = 0.0;
    for (std::size_t i = 0; i + 1 < k; ++i)
        a += h[i].x * h[i + 1].y - h[i + 1].x * h[i].y;
    return 0.5 * a;
}

// No point strictly inside the circumcircle of any triangle.
void expectDelaunay(const Tin& tin)
{
    for (const auto& c : tin.corners)
        for (std::size_t v = 0; v < tin.points.size(); ++v)
        {
            if (static_cast<int>(v) == c[0] || static_cast<int>(v) == c[1] || static_cast<int>(v) == c[2])
                continue;
            ASSERT_LE(inCircleSign(tin.points[c[0]], tin.points[c[1]], tin.points[c[2]], tin.points[v]), 0)
                << "point " << v << " inside a circumcircle";
        }
}

TEST(TinTriangulation, LShapedBoundaryGivesFourTrianglesCoveringItsArea)
{
    const std::vector<Point> l = {{0, 0, 1}, {2, 0, 2}, {2, 1, 3}, {1, 1, 4}, {1, 2, 5}, {0, 2, 6}};
    const Tin hull = triangulate(l);
    ASSERT_EQ(hull.code, 0);
    expectValidTin(hull);
    // Without the boundary the hull (a pentagon with (1, 1) inside) is covered: 2n - 2 - h.
    EXPECT_EQ(hull.corners.size(), 5u);
    EXPECT_DOUBLE_EQ(totalArea(hull), 3.5);

    const Tin tin = triangulate(l, {Line{l, true}});
    ASSERT_EQ(tin.code, 0);
    expectValidTin(tin);
    ASSERT_EQ(tin.corners.size(), 4u);
    EXPECT_DOUBLE_EQ(totalArea(tin), 3.0);
    // The boundary's points are duplicates of the points: they stand for nothing new.
    ASSERT_EQ(tin.linePoints.size(), 7u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(tin.linePoints[i], i + 1);
    EXPECT_EQ(tin.linePoints[6], 0);
    for (int i = 6; i < 12; ++i)
        EXPECT_EQ(tin.flags[i], 1) << i;
    EXPECT_EQ(tin.summary[7], 4.0);
    EXPECT_EQ(tin.summary[8], 6.0);
}

TEST(TinTriangulation, BoundaryWithAHoleKeepsTheRingOnly)
{
    std::vector<Point> pts;
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(0.0, 10.0);
    for (int i = 0; i < 300; ++i)
        pts.push_back({u(rng), u(rng), 0.0});
    const Line outer{{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true};
    const Line hole{{{3, 3, 0}, {3, 6, 0}, {7, 6, 0}, {7, 3, 0}}, true};
    const Tin tin = triangulate(pts, {outer, hole});
    ASSERT_EQ(tin.code, 0);
    expectValidTin(tin);
    EXPECT_NEAR(totalArea(tin), 100.0 - 12.0, 1e-9);
    for (const auto& c : tin.corners)
    {
        const double cx = (tin.points[c[0]].x + tin.points[c[1]].x + tin.points[c[2]].x) / 3;
        const double cy = (tin.points[c[0]].y + tin.points[c[1]].y + tin.points[c[2]].y) / 3;
        EXPECT_FALSE(cx > 3 && cx < 7 && cy > 3 && cy < 6) << cx << " " << cy;
    }
    // Points inside the hole are corners of no triangle.
    for (std::size_t i = 0; i < pts.size(); ++i)
    {
        if (pts[i].x > 3.001 && pts[i].x < 6.999 && pts[i].y > 3.001 && pts[i].y < 5.999)
        {
            EXPECT_EQ(tin.flags[i], 3) << i;
        }
    }
    // The summary counts the corners of the kept triangles only.
    std::set<int> used;
    for (const auto& c : tin.corners)
        used.insert(c.begin(), c.end());
    EXPECT_LT(used.size(), tin.points.size());
    EXPECT_EQ(tin.summary[6], static_cast<double>(used.size()));
}

struct PointSetCase
{
    const char* name;
    std::vector<Point> (*make)();
};

std::vector<Point> uniformDoubles()
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(-500.0, 500.0);
    std::vector<Point> p;
    for (int i = 0; i < 700; ++i)
        p.push_back({u(rng), u(rng), u(rng)});
    return p;
}

// A survey grid: many cocircular quadruples and collinear rows, with repeated points.
std::vector<Point> gridWithRepeats()
{
    std::vector<Point> p;
    for (int i = 0; i < 20; ++i)
        for (int j = 0; j < 20; ++j)
            p.push_back({1000.0 + i * 2.5, 2000.0 + j * 2.5, double(i + j)});
    for (int i = 0; i < 40; ++i)
        p.push_back(p[i * 7]);
    return p;
}

// Points far from the origin with small spacing, on a few exact lines and circles.
std::vector<Point> nearlyDegenerate()
{
    std::vector<Point> p;
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> k(0, 4000);
    for (int i = 0; i < 300; ++i)
    {
        const double t = k(rng) * 0.25;
        p.push_back({6.5e5 + t, 7.2e6 + t, 0.0}); // one diagonal line
        p.push_back({6.5e5 + t, 7.2e6 + 0.5 * t + std::ldexp(k(rng) % 3 - 1.0, -30), 0.0});
    }
    for (int i = 0; i < 64; ++i)
    {
        const double a = i * 3.14159265358979 / 32;
        p.push_back({6.5e5 + 300 * std::cos(a), 7.2e6 + 300 * std::sin(a), 1.0});
    }
    return p;
}

// Points on a circle and its centre: inserting the centre after most of the circle replaces
// hundreds of triangles at once (a cavity larger than the search's first room).
std::vector<Point> circleAndItsCentre()
{
    std::vector<Point> p;
    for (int i = 0; i < 600; ++i)
    {
        const double a = 6.283185307179586 * i / 600.0;
        p.push_back({250.0 + 300.0 * std::cos(a), -120.0 + 300.0 * std::sin(a), 2.0});
    }
    p.push_back({250.0, -120.0, 1.0});
    return p;
}

class TinPointSets : public ::testing::TestWithParam<PointSetCase>
{
};

TEST_P(TinPointSets, TriangulationIsDelaunayAndCoversTheHull)
{
    const std::vector<Point> points = GetParam().make();
    const Tin tin = triangulate(points, {}, 0.0);
    ASSERT_EQ(tin.code, 0);
    expectValidTin(tin);
    expectDelaunay(tin);
    EXPECT_NEAR(totalArea(tin), hullArea(points), 1e-9 * hullArea(points));
    // Every distinct point is a corner; a repeated one stands for its first occurrence.
    std::set<int> used;
    for (const auto& c : tin.corners)
        used.insert(c.begin(), c.end());
    // The summary counts the corners and the triangles.
    EXPECT_EQ(tin.summary[6], static_cast<double>(used.size()));
    EXPECT_EQ(tin.summary[7], static_cast<double>(tin.corners.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const int rep = tin.pointMap[i] - 1;
        ASSERT_GE(rep, 0);
        EXPECT_EQ(points[rep].x, points[i].x);
        EXPECT_EQ(points[rep].y, points[i].y);
        EXPECT_EQ(tin.pointMap[rep], rep + 1);
        if (rep == static_cast<int>(i))
        {
            EXPECT_TRUE(used.count(rep)) << i;
        }
        else
        {
            EXPECT_EQ(tin.flags[i], 1);
        }
    }
}

// Scaled by a power of two, every orientation and incircle test keeps its sign, so the
// triangulation comes out the same. At 2^210 the points spread beyond the range of the bounds
// shared by a whole point set: every step of the search and every cavity test is then decided
// by the predicates' own filters.
TEST_P(TinPointSets, ScaledBeyondTheSetBoundsGivesTheSameTriangles)
{
    const std::vector<Point> points = GetParam().make();
    std::vector<Point> scaled = points;
    for (Point& p : scaled)
    {
        p.x = std::ldexp(p.x, 210);
        p.y = std::ldexp(p.y, 210);
    }
    const Tin tin = triangulate(points, {}, 0.0);
    const Tin big = triangulate(scaled, {}, 0.0);
    ASSERT_EQ(tin.code, 0);
    ASSERT_EQ(big.code, 0);
    EXPECT_EQ(big.corners, tin.corners);
    EXPECT_EQ(big.neighbours, tin.neighbours);
}

INSTANTIATE_TEST_SUITE_P(Sets, TinPointSets,
                         ::testing::Values(PointSetCase{"UniformDoubles", uniformDoubles},
                                           PointSetCase{"GridWithRepeats", gridWithRepeats},
                                           PointSetCase{"NearlyDegenerate", nearlyDegenerate},
                                           PointSetCase{"CircleAndItsCentre", circleAndItsCentre}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TinTriangulation, DuplicatesAndCollinearSets)
{
    // Too few distinct points, or all on one line: no triangle.
    EXPECT_EQ(triangulate({{0, 0, 0}, {0, 0, 1}, {1, 1, 0}, {1, 1, 2}}).code, -2);
    EXPECT_EQ(triangulate({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {1, 1, 0}}).code, -2);
    // Within the tolerance of an earlier point: a duplicate.
    EXPECT_EQ(triangulate({{0, 0, 0}, {1, 0, 0}, {1, 4e-6, 0}}, {}, 1e-5).code, -2);

    // Five points on a line and one off it: a fan of four triangles.
    const std::vector<Point> fan = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {2, 3, 0}};
    const Tin tin = triangulate(fan);
    ASSERT_EQ(tin.code, 0);
    expectValidTin(tin);
    EXPECT_EQ(tin.corners.size(), 4u);
    EXPECT_DOUBLE_EQ(totalArea(tin), 6.0);

    // A near duplicate merges into the earlier point and is a corner of nothing.
    const Tin merged =
        triangulate({{0, 0, 0}, {5, 0, 0}, {0, 5, 0}, {5, 5, 0}, {5 + 3e-6, 5 - 2e-6, 9}}, {}, 1e-5);
    ASSERT_EQ(merged.code, 0);
    EXPECT_EQ(merged.flags[4], 1);
    EXPECT_EQ(merged.pointMap[4], 4);
    EXPECT_EQ(merged.corners.size(), 2u);
    EXPECT_EQ(merged.summary[8], 1.0);
}

// Checks that segment a-b of the input appears as a chain of TIN edges through the points
// lying on it (within `tolerance` of the line).
void expectChain(const Tin& tin, const std::set<std::pair<int, int>>& edges, const Point& a, const Point& b,
                 double tolerance)
{
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    std::vector<std::pair<double, int>> on;
    std::set<int> used;
    for (const auto& c : tin.corners)
        used.insert(c.begin(), c.end());
    for (int v : used)
    {
        const Point& p = tin.points[v];
        const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
        const double dist = std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / std::sqrt(len2);
        if (t > -1e-12 && t < 1 + 1e-12 && dist <= tolerance)
            on.push_back({t, v});
    }
    std::sort(on.begin(), on.end());
    ASSERT_GE(on.size(), 2u);
    EXPECT_NEAR(on.front().first, 0.0, 1e-12);
    EXPECT_NEAR(on.back().first, 1.0, 1e-12);
    for (std::size_t i = 0; i + 1 < on.size(); ++i)
        EXPECT_TRUE(edges.count(std::minmax(on[i].second, on[i + 1].second)))
            << "missing edge " << on[i].second << "-" << on[i + 1].second;
}

TEST(TinTriangulation, StructureLinesAreChainsOfEdgesAndTheRestStaysDelaunay)
{
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(0.0, 100.0);
    // The corners make the hull the whole square, so that every line lies inside the TIN.
    std::vector<Point> points = {{0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0}};
    for (int i = 0; i < 400; ++i)
        points.push_back({u(rng), u(rng), u(rng)});
    // Short separate segments, a long polyline crossing several of them, and a closed square
    // through an existing point.
    std::vector<Line> lines;
    for (int i = 0; i < 30; ++i)
    {
        const double x = 5 + 3 * i, y = u(rng) * 0.8 + 10;
        lines.push_back({{{x, y, 1}, {x + 1.5, y + 7, 2}}, false});
    }
    lines.push_back({{{1, 30, 0}, {99, 31, 50}, {50, 99, 20}}, false});
    lines.push_back({{{20, 40, 3}, {40, 40, 3}, {40, 60, 3}, {20, 60, 3}}, true});
    lines.push_back({{{points[4].x, 0.5, 0}, {points[4].x, 99.5, 0}}, false});
    const Tin tin0 = triangulate(points);
    ASSERT_EQ(tin0.code, 0);
    const Tin tin = insertLines(tin0, lines);
    ASSERT_EQ(tin.code, 0);
    expectValidTin(tin);
    const auto edges = edgesOf(tin);
    std::set<std::pair<int, int>> constrained;
    for (const Line& line : lines)
    {
        const std::size_t n = line.points.size();
        for (std::size_t k = 0; k + 1 < n + (line.closed ? 1 : 0); ++k)
            expectChain(tin, edges, line.points[k], line.points[(k + 1) % n], 1e-9);
    }
    // One point added for every proper crossing of two segments, counted apart.
    std::vector<std::pair<Point, Point>> segments;
    for (const Line& line : lines)
    {
        const std::size_t n = line.points.size();
        for (std::size_t k = 0; k + 1 < n + (line.closed ? 1 : 0); ++k)
            segments.push_back({line.points[k], line.points[(k + 1) % n]});
    }
    int crossings = 0;
    for (std::size_t i = 0; i < segments.size(); ++i)
        for (std::size_t j = i + 1; j < segments.size(); ++j)
        {
            const auto& [a, b] = segments[i];
            const auto& [c, d] = segments[j];
            crossings += exactOrient(a, b, c) * exactOrient(a, b, d) < 0 &&
                         exactOrient(c, d, a) * exactOrient(c, d, b) < 0;
        }
    int added = 0;
    for (char f : tin.flags)
        added += f == 2;
    EXPECT_GT(crossings, 5);
    EXPECT_EQ(added, crossings);
    // Area unchanged: the lines lie inside the hull.
    EXPECT_NEAR(totalArea(tin), totalArea(tin0), 1e-9);
    // Constrained Delaunay: an edge that lies on no line has no opposite corner inside the
    // circumcircle of the other triangle.
    auto onSomeLine = [&](int a, int b)
    {
        const Point pa = tin.points[a], pb = tin.points[b];
        for (const Line& line : lines)
        {
            const std::size_t n = line.points.size();
            for (std::size_t k = 0; k + 1 < n + (line.closed ? 1 : 0); ++k)
            {
                const Point& p = line.points[k];
                const Point& q = line.points[(k + 1) % n];
                const double len = std::hypot(q.x - p.x, q.y - p.y);
                auto dist = [&](const Point& r)
                { return std::fabs((r.x - p.x) * (q.y - p.y) - (r.y - p.y) * (q.x - p.x)) / len; };
                if (dist(pa) < 1e-9 && dist(pb) < 1e-9)
                    return true;
            }
        }
        return false;
    };
    int checked = 0;
    for (std::size_t t = 0; t < tin.corners.size(); ++t)
        for (int k = 0; k < 3; ++k)
        {
            const int n = tin.neighbours[t][k];
            const auto& c = tin.corners[t];
            if (n < 0 || onSomeLine(c[k], c[(k + 1) % 3]))
                continue;
            int opposite = -1;
            for (int m = 0; m < 3; ++m)
                if (tin.corners[n][m] != c[k] && tin.corners[n][m] != c[(k + 1) % 3])
                    opposite = tin.corners[n][m];
            ASSERT_LE(
                inCircleSign(tin.points[c[0]], tin.points[c[1]], tin.points[c[2]], tin.points[opposite]), 0);
            ++checked;
        }
    EXPECT_GT(checked, 1000);
}

// Edges that join two triangles, lie on no line and fail the in-circle test: none in a
// constrained Delaunay triangulation.
int nonDelaunayEdges(const Tin& tin, const std::vector<Line>& lines)
{
    auto onSomeLine = [&](int a, int b)
    {
        for (const Line& line : lines)
        {
            const std::size_t n = line.points.size();
            for (std::size_t k = 0; k + 1 < n + (line.closed ? 1 : 0); ++k)
                if (exactOrient(line.points[k], line.points[(k + 1) % n], tin.points[a]) == 0 &&
                    exactOrient(line.points[k], line.points[(k + 1) % n], tin.points[b]) == 0)
                    return true;
        }
        return false;
    };
    int bad = 0;
    for (std::size_t t = 0; t < tin.corners.size(); ++t)
        for (int k = 0; k < 3; ++k)
        {
            const int n = tin.neighbours[t][k];
            const auto& c = tin.corners[t];
            if (n < 0 || onSomeLine(c[k], c[(k + 1) % 3]))
                continue;
            for (int m = 0; m < 3; ++m)
            {
                const int d = tin.corners[n][m];
                if (d != c[k] && d != c[(k + 1) % 3])
                    bad +=
                        inCircleSign(tin.points[c[0]], tin.points[c[1]], tin.points[c[2]], tin.points[d]) > 0;
            }
        }
    return bad;
}

// A jittered grid whose every cell is cut by the same diagonal: a convex TIN that is not
// Delaunay.
Tin diagonalGrid()
{
    Tin tin;
    std::mt19937 rng(17);
    std::uniform_real_distribution<double> jitter(-0.3, 0.3);
    const int n = 7;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
        {
            const bool edge = i == 0 || j == 0 || i == n - 1 || j == n - 1;
            tin.points.push_back(
                {i + (edge ? 0.0 : jitter(rng)), j + (edge ? 0.0 : jitter(rng)), double(i + j)});
        }
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i)
        {
            const int a = j * n + i, b = a + 1, c = a + n + 1, d = a + n;
            tin.corners.push_back({a, b, c});
            tin.corners.push_back({a, c, d});
        }
    // Neighbours by brute force: the triangle that holds the edge the other way.
    for (const auto& c : tin.corners)
    {
        std::array<int, 3> nb{-1, -1, -1};
        for (int k = 0; k < 3; ++k)
            for (std::size_t u = 0; u < tin.corners.size(); ++u)
                for (int m = 0; m < 3; ++m)
                    if (tin.corners[u][m] == c[(k + 1) % 3] && tin.corners[u][(m + 1) % 3] == c[k])
                        nb[k] = static_cast<int>(u);
        tin.neighbours.push_back(nb);
    }
    return tin;
}

struct OverTinCase
{
    const char* name;
    Tin (*make)();
    Line line; // inside the area
    double area;
};

class TinLinesOverAnyTin : public ::testing::TestWithParam<OverTinCase>
{
};

// Whatever the TIN (convex or not, Delaunay or not, with a hole), structure lines give the
// constrained Delaunay triangulation of its area: same area, the line as edges, every other
// shared edge Delaunay.
TEST_P(TinLinesOverAnyTin, GiveTheConstrainedDelaunayTriangulationOfTheArea)
{
    const OverTinCase& c = GetParam();
    const Tin tin0 = c.make();
    ASSERT_EQ(tin0.code, 0);
    expectValidTin(tin0);
    ASSERT_NEAR(totalArea(tin0), c.area, 1e-9);
    const Tin tin = insertLines(tin0, {c.line});
    ASSERT_EQ(tin.code, 0);
    expectValidTin(tin);
    EXPECT_NEAR(totalArea(tin), c.area, 1e-9);
    const auto edges = edgesOf(tin);
    const std::size_t n = c.line.points.size();
    for (std::size_t k = 0; k + 1 < n; ++k)
        expectChain(tin, edges, c.line.points[k], c.line.points[k + 1], 1e-9);
    EXPECT_EQ(nonDelaunayEdges(tin, {c.line}), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TinLinesOverAnyTin,
    ::testing::Values(
        OverTinCase{"ConvexNotDelaunay",
                    []
                    {
                        Tin t = diagonalGrid();
                        EXPECT_GT(nonDelaunayEdges(t, {}), 3) << "the grid should start far from Delaunay";
                        return t;
                    },
                    Line{{{0.5, 5.5, 1}, {5.5, 0.7, 1}}, false}, 36.0},
        OverTinCase{
            "LShaped",
            []
            {
                std::vector<Point> pts = {{0, 0, 0},   {20, 0, 0},  {20, 10, 0},
                                          {10, 10, 0}, {10, 20, 0}, {0, 20, 0}};
                std::mt19937 rng(8);
                std::uniform_real_distribution<double> u(0.0, 10.0);
                for (int i = 0; i < 80; ++i)
                    pts.push_back({u(rng) + (i % 2 ? 10.0 : 0.0), u(rng) + (i % 2 ? 0.0 : 10.0), 0.0});
                return triangulate(pts, {Line{{pts.begin(), pts.begin() + 6}, true}});
            },
            Line{{{1, 18, 0}, {2, 2, 0}, {18, 1, 0}}, false}, 300.0},
        OverTinCase{"RingAroundAHole",
                    []
                    {
                        std::vector<Point> pts;
                        std::mt19937 rng(7);
                        std::uniform_real_distribution<double> u(0.0, 10.0);
                        for (int i = 0; i < 200; ++i)
                            pts.push_back({u(rng), u(rng), 0.0});
                        return triangulate(pts, {Line{{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true},
                                                 Line{{{3, 3, 0}, {3, 6, 0}, {7, 6, 0}, {7, 3, 0}}, true}});
                    },
                    Line{{{0.5, 1, 0}, {9.5, 2, 0}}, false}, 88.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TinTriangulation, CrossingLinesMeetAtAnAddedPointWithTheMeanHeight)
{
    const std::vector<Point> square = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    const Tin tin0 = triangulate(square);
    ASSERT_EQ(tin0.code, 0);
    const Tin tin =
        insertLines(tin0, {Line{{{2, 5, 10}, {8, 5, 10}}, false}, Line{{{5, 2, 0}, {5, 8, 6}}, false}});
    ASSERT_EQ(tin.code, 0);
    expectValidTin(tin);
    ASSERT_EQ(tin.points.size(), 9u);
    EXPECT_EQ(tin.flags[8], 2);
    EXPECT_DOUBLE_EQ(tin.points[8].x, 5.0);
    EXPECT_DOUBLE_EQ(tin.points[8].y, 5.0);
    EXPECT_DOUBLE_EQ(tin.points[8].z, (10.0 + 3.0) / 2);
    const auto edges = edgesOf(tin);
    for (int end : {4, 5, 6, 7})
        EXPECT_TRUE(edges.count(std::minmax(8, end))) << end;
    EXPECT_EQ(tin.linePoints, (std::vector<int>{5, 6, 0, 7, 8, 0}));
}

TEST(TinTriangulation, StructureLineLeavingTheBoundaryIsCutAtItsEdge)
{
    const std::vector<Point> square = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {3, 7, 1}};
    const Tin tin0 = triangulate(square, {Line{{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true}});
    ASSERT_EQ(tin0.code, 0);
    const Tin tin = insertLines(tin0, {Line{{{5, 5, 2}, {15, 5, 2}}, false}});
    ASSERT_EQ(tin.code, 0);
    expectValidTin(tin);
    EXPECT_NEAR(totalArea(tin), 100.0, 1e-12);
    // The line's outer point is a corner of nothing; a point was added where it left.
    const int outer = tin.linePoints[1] - 1;
    EXPECT_EQ(tin.flags[outer], 3);
    bool cut = false;
    for (std::size_t v = 0; v < tin.points.size(); ++v)
        cut |= tin.flags[v] == 2 && tin.points[v].x == 10.0 && tin.points[v].y == 5.0;
    EXPECT_TRUE(cut);
}

// Random points in a 100 x 100 square (its corners included) and, in each cell of a 10 x 10
// grid, a segment between the first two points of the cell, so that no two segments cross.
// Points with x = 0 come first, on the square's left edge.
struct CellSegments
{
    std::vector<Point> points;
    std::vector<std::pair<int, int>> segments; // point numbers
};

CellSegments cellSegments(unsigned seed, int count)
{
    CellSegments c;
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0.0, 100.0);
    for (int i = 0; i < 10; ++i)
        c.points.push_back({0.0, 5.0 + 10.0 * i + u(rng) / 50.0, 1.0});
    for (const Point& p : {Point{0, 0, 0}, Point{100, 0, 0}, Point{100, 100, 0}, Point{0, 100, 0}})
        c.points.push_back(p);
    while (static_cast<int>(c.points.size()) < count)
        c.points.push_back({u(rng), u(rng), u(rng)});
    std::map<int, std::vector<int>> cells;
    for (std::size_t i = 0; i < c.points.size(); ++i)
    {
        const Point& p = c.points[i];
        if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 100.0 || p.y >= 100.0)
            continue;
        cells[static_cast<int>(p.x / 10) * 10 + static_cast<int>(p.y / 10)].push_back(static_cast<int>(i));
    }
    for (const auto& [cell, members] : cells)
        if (members.size() >= 2)
            c.segments.push_back({members[0], members[1]});
    return c;
}

struct CornerRecordCase
{
    const char* name;
    bool appendCopies; // the records are also appended to the point buffer
    bool negativeZero; // segments from the left edge's points, written with x = -0.0
};

class TinLinesThroughCorners : public ::testing::TestWithParam<CornerRecordCase>
{
};

// Line records that repeat corners of the TIN are those corners: no point is added, the line
// points name the corners (through a copy in the buffer, the copy merged into its corner),
// and every segment is an edge.
TEST_P(TinLinesThroughCorners, RecordsAreTheCornersTheyRepeat)
{
    const CornerRecordCase& c = GetParam();
    const CellSegments data = cellSegments(21, 600);
    const Tin tin0 = triangulate(data.points, {}, 0.0);
    ASSERT_EQ(tin0.code, 0);
    ASSERT_EQ(tin0.points.size(), data.points.size());
    std::vector<Line> lines;
    std::vector<std::pair<int, int>> expected; // the corners of each line's two records
    for (const auto& [a, b] : data.segments)
    {
        lines.push_back({{data.points[a], data.points[b]}, false});
        expected.push_back({a, b});
    }
    if (c.negativeZero)
        for (int i = 0; i + 1 < 10; ++i)
        {
            // Along the left edge, from one of its points to the next, both written -0.0.
            Point from = data.points[i], to = data.points[i + 1];
            from.x = to.x = -0.0;
            lines.push_back({{from, to}, false});
            expected.push_back({i, i + 1});
        }
    const Tin tin = insertLines(tin0, lines, 0.001, 1000, c.appendCopies);
    ASSERT_EQ(tin.code, 0);
    expectValidTin(tin);
    const int copies = c.appendCopies ? 2 * static_cast<int>(lines.size()) : 0;
    ASSERT_EQ(tin.points.size(), data.points.size() + copies);
    ASSERT_EQ(tin.linePoints.size(), 3 * lines.size());
    const auto edges = edgesOf(tin);
    for (std::size_t k = 0; k < lines.size(); ++k)
    {
        const int a = tin.linePoints[3 * k] - 1, b = tin.linePoints[3 * k + 1] - 1;
        EXPECT_EQ(a, expected[k].first) << "line " << k;
        EXPECT_EQ(b, expected[k].second) << "line " << k;
        EXPECT_TRUE(edges.count(std::minmax(a, b))) << "line " << k;
    }
    for (int i = 0; i < copies; ++i)
        EXPECT_EQ(tin.flags[data.points.size() + i], 1) << "copy " << i;
}

INSTANTIATE_TEST_SUITE_P(Records, TinLinesThroughCorners,
                         ::testing::Values(CornerRecordCase{"CornersOnly", false, false},
                                           CornerRecordCase{"CornersAndCopies", true, false},
                                           CornerRecordCase{"NegativeZeroOfACorner", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Exact plane geometry for the lines that meet near one point at survey coordinates: convex
// polygons clipped in rationals, so that the area of a region is known apart from the routines.
using ExactPolygon = std::vector<std::pair<Rational, Rational>>;

ExactPolygon exactPolygon(const std::vector<Point>& corners)
{
    ExactPolygon p;
    for (const Point& c : corners)
        p.push_back({Rational(c.x), Rational(c.y)});
    return p;
}

Rational exactArea(const ExactPolygon& p)
{
    Rational twice = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
    {
        const auto& [x0, y0] = p[i];
        const auto& [x1, y1] = p[(i + 1) % p.size()];
        twice += x0 * y1 - x1 * y0;
    }
    return twice / 2;
}

// The part of `subject` inside the convex counter-clockwise polygon `clip` (Sutherland-Hodgman).
ExactPolygon exactClip(ExactPolygon subject, const ExactPolygon& clip)
{
    for (std::size_t i = 0; i < clip.size() && !subject.empty(); ++i)
    {
        const auto& [ax, ay] = clip[i];
        const auto& [bx, by] = clip[(i + 1) % clip.size()];
        auto side = [&](const std::pair<Rational, Rational>& q)
        { return (bx - ax) * (q.second - ay) - (by - ay) * (q.first - ax); };
        ExactPolygon out;
        for (std::size_t k = 0; k < subject.size(); ++k)
        {
            const auto& p = subject[k];
            const auto& q = subject[(k + 1) % subject.size()];
            const Rational sp = side(p), sq = side(q);
            if (sp >= 0)
                out.push_back(p);
            if ((sp > 0 && sq < 0) || (sp < 0 && sq > 0))
            {
                const Rational t = sp / (sp - sq);
                out.push_back({p.first + t * (q.first - p.first), p.second + t * (q.second - p.second)});
            }
        }
        subject.swap(out);
    }
    return subject;
}

// Area of the points inside an odd number of three convex polygons (each counter-clockwise),
// by inclusion and exclusion: |A| + |B| + |C| - 2 (|AB| + |AC| + |BC|) + 4 |ABC|.
double evenOddArea(const std::array<std::vector<Point>, 3>& polygons)
{
    std::array<ExactPolygon, 3> p;
    for (int i = 0; i < 3; ++i)
    {
        p[i] = exactPolygon(polygons[i]);
        if (exactArea(p[i]) < 0)
            std::reverse(p[i].begin(), p[i].end());
    }
    const ExactPolygon ab = exactClip(p[0], p[1]);
    const Rational sum = exactArea(p[0]) + exactArea(p[1]) + exactArea(p[2]) -
                         2 * (exactArea(ab) + exactArea(exactClip(p[0], p[2])) + exactArea(exactClip(p[1], p[2]))) +
                         4 * exactArea(exactClip(ab, p[2]));
    return static_cast<double>(sum);
}

// Whether the TIN holds a path from the vertex at a to the vertex at b along edges whose ends
// all lie on segment a-b (within `tolerance`): the segment is covered by edges.
bool pathAlong(const Tin& tin, const std::set<std::pair<int, int>>& edges, const Point& a, const Point& b,
               double tolerance)
{
    const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
    auto on = [&](const Point& p)
    {
        const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
        const double dist = std::fabs((p.x - a.x) * dy - (p.y - a.y) * dx) / std::sqrt(len2);
        return t > -1e-9 && t < 1 + 1e-9 && dist <= tolerance;
    };
    int from = -1, to = -1;
    for (std::size_t v = 0; v < tin.points.size(); ++v)
    {
        const Point& p = tin.points[v];
        if (from < 0 && p.x == a.x && p.y == a.y)
            from = static_cast<int>(v);
        if (to < 0 && p.x == b.x && p.y == b.y)
            to = static_cast<int>(v);
    }
    if (from < 0 || to < 0)
        return false;
    std::map<int, std::vector<int>> along;
    for (const auto& [u, v] : edges)
        if (on(tin.points[u]) && on(tin.points[v]))
        {
            along[u].push_back(v);
            along[v].push_back(u);
        }
    std::set<int> seen{from};
    std::vector<int> stack{from};
    while (!stack.empty())
    {
        const int u = stack.back();
        stack.pop_back();
        if (u == to)
            return true;
        for (int v : along[u])
            if (seen.insert(v).second)
                stack.push_back(v);
    }
    return false;
}

// A rectangle `width` wide whose long side passes through p in direction `angle`, from
// `before` behind p to `after` ahead of it, lying to the left of that side (or to its right).
std::vector<Point> rectangleFrom(const Point& p, double angle, double before, double after, double width, bool left)
{
    const double ux = std::cos(angle), uy = std::sin(angle);
    const double nx = left ? -uy : uy, ny = left ? ux : -ux;
    const Point s{p.x - before * ux, p.y - before * uy, 0}, e{p.x + after * ux, p.y + after * uy, 0};
    return {s, e, {e.x + width * nx, e.y + width * ny, 0}, {s.x + width * nx, s.y + width * ny, 0}};
}

// Three boundaries whose sides cross near one point at survey coordinates: the crossing of two
// of them, rounded to doubles, can fall exactly on a side of the third. Every side stays a
// boundary: the TIN covers the points inside an odd number of rectangles.
TEST(TinTriangulation, BoundariesCrossingNearOnePointAtSurveyCoordinatesKeepTheirRegion)
{
    const std::array<std::vector<Point>, 3> found = {
        std::vector<Point>{{500005, 6000050, 0}, {500095, 6000050, 0}, {500095, 6000052, 0}, {500005, 6000052, 0}},
        std::vector<Point>{{500035.45008024893, 6000025.615527682, 0},
                           {500046.47686759225, 6000074.384472318, 0},
                           {500044.52610980684, 6000074.8255438115, 0},
                           {500033.49932246353, 6000026.0565991756, 0}},
        std::vector<Point>{{500033.81748823897, 6000073.9569382146, 0},
                           {500048.10945960245, 6000026.0430617854, 0},
                           {500050.02601465967, 6000026.6147406399, 0},
                           {500035.73404329619, 6000074.5286170691, 0}}};
    std::vector<std::array<std::vector<Point>, 3>> cases = {found};
    // Random cases of the same kind: a rectangle along the grid (whose sides hold many doubles)
    // and two at any angle, one long side of each passing within 1e-9 of a point p on a side of
    // the first.
    std::mt19937 rng(75);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 150; ++i)
    {
        const Point p{500000 + 100 * unit(rng), 6000000 + std::floor(100 * unit(rng)), 0};
        std::array<std::vector<Point>, 3> r;
        r[0] = rectangleFrom(p, 0.0, std::floor(5 + 40 * unit(rng)), std::floor(5 + 40 * unit(rng)), 2.0,
                             unit(rng) < 0.5);
        for (int k = 1; k < 3; ++k)
        {
            const double a = 0.2 + 2.7 * unit(rng);
            const Point near{p.x + 1e-9 * (unit(rng) - 0.5), p.y + 1e-9 * (unit(rng) - 0.5), 0};
            r[k] = rectangleFrom(near, a, 5 + 40 * unit(rng), 5 + 40 * unit(rng), 2.0, unit(rng) < 0.5);
        }
        cases.push_back(r);
    }
    int wrong = 0;
    for (std::size_t c = 0; c < cases.size(); ++c)
    {
        const auto& r = cases[c];
        const Tin tin = triangulate({}, {Line{r[0], true}, Line{r[1], true}, Line{r[2], true}}, 0.0);
        ASSERT_EQ(tin.code, 0) << "case " << c;
        expectValidTin(tin);
        const double expected = evenOddArea(r);
        if (c == 0)
        {
            EXPECT_NEAR(expected, 351.322851, 1e-6);
        }
        const double got = totalArea(tin);
        EXPECT_NEAR(got, expected, 1e-6) << "case " << c;
        wrong += std::fabs(got - expected) > 1e-6;
    }
    EXPECT_EQ(wrong, 0);
}

// Structure lines through nearly one point at survey coordinates: three where the third passes
// 1e-10 from the crossing of the other two, and random sets of nine. Every line is a chain of
// edges, boundaries or not.
TEST(TinTriangulation, StructureLinesThroughNearlyOnePointAtSurveyCoordinatesStayChainsOfEdges)
{
    const Point centre{500040, 6000050, 0};
    const std::vector<Line> three = {
        Line{{{500010, 6000050, 1}, {500070, 6000050, 2}}, false},
        Line{{{500020, 6000010, 3}, {500060, 6000090, 4}}, false},
        // The line of slope 1/8 through the crossing (500040, 6000050) of the first two, moved
        // 8e-10 along x: it passes 1e-10 from that crossing, and crosses the second where y
        // rounds onto the first.
        Line{{{500010 + 8e-10, 6000050 - 3.75, 5}, {500070 + 8e-10, 6000050 + 3.75, 6}}, false}};
    std::vector<std::vector<Line>> cases = {three};
    std::mt19937 rng(71);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 60; ++i)
    {
        std::vector<Line> lines;
        // Along the grid through a point p, then eight at any angle within 1e-9 of it.
        const Point p{centre.x - 20 + 40 * unit(rng), centre.y - 20 + std::floor(40 * unit(rng)), 0};
        lines.push_back({{{p.x - 25, p.y, 0}, {p.x + 25, p.y, 0}}, false});
        for (int k = 1; k < 9; ++k)
        {
            const double a = 3.14159265358979 * unit(rng);
            const Point near{p.x + 1e-9 * (unit(rng) - 0.5), p.y + 1e-9 * (unit(rng) - 0.5), 0};
            const double before = 5 + 20 * unit(rng), after = 5 + 20 * unit(rng);
            lines.push_back({{{near.x - before * std::cos(a), near.y - before * std::sin(a), unit(rng)},
                              {near.x + after * std::cos(a), near.y + after * std::sin(a), unit(rng)}},
                             false});
        }
        cases.push_back(lines);
    }
    const std::vector<Point> square = {{centre.x - 50, centre.y - 50, 0},
                                       {centre.x + 50, centre.y - 50, 0},
                                       {centre.x + 50, centre.y + 50, 0},
                                       {centre.x - 50, centre.y + 50, 0}};
    int broken = 0;
    for (std::size_t c = 0; c < cases.size(); ++c)
    {
        const std::vector<Line>& lines = cases[c];
        const Tin tin0 = triangulate(square, {}, 0.0);
        ASSERT_EQ(tin0.code, 0);
        const Tin tin = insertLines(tin0, lines, 0.0);
        ASSERT_EQ(tin.code, 0) << "case " << c;
        expectValidTin(tin);
        EXPECT_NEAR(totalArea(tin), 10000.0, 1e-6);
        const auto edges = edgesOf(tin);
        bool whole = true;
        for (std::size_t k = 0; k < lines.size(); ++k)
        {
            const bool chain = pathAlong(tin, edges, lines[k].points[0], lines[k].points[1], 1e-7);
            EXPECT_TRUE(chain) << "case " << c << " line " << k;
            whole &= chain;
        }
        broken += !whole;
    }
    EXPECT_EQ(broken, 0);

    // The three as boundaries of closed lines: each a thin triangle with one side on the line.
    std::vector<Line> rings;
    for (const Line& l : three)
    {
        const Point& a = l.points[0];
        const Point& b = l.points[1];
        rings.push_back({{a, b, {0.5 * (a.x + b.x) + 0.3 * (a.y - b.y) / 60, 0.5 * (a.y + b.y) - 0.3 * (a.x - b.x) / 60, 0}},
                         true});
    }
    const Tin bounded = triangulate({}, rings, 0.0);
    ASSERT_EQ(bounded.code, 0);
    expectValidTin(bounded);
    const auto edges = edgesOf(bounded);
    for (const Line& l : three)
        EXPECT_TRUE(pathAlong(bounded, edges, l.points[0], l.points[1], 1e-7));
}

// Sign of the orientation: long double first, exact rationals when it is too close to call.
int tinOrientSign(const Point& a, const Point& b, const Point& c)
{
    const long double det = ((long double)a.x - c.x) * ((long double)b.y - c.y) -
                            ((long double)a.y - c.y) * ((long double)b.x - c.x);
    const long double perm = std::fabs(((long double)a.x - c.x) * ((long double)b.y - c.y)) +
                             std::fabs(((long double)a.y - c.y) * ((long double)b.x - c.x));
    if (std::fabs(det) > 1e-15L * perm)
        return det > 0 ? 1 : -1;
    const Rational e = exactOrient(a, b, c);
    return e > 0 ? 1 : (e < 0 ? -1 : 0);
}

// Large calls one after the other, each on other points: whatever the earlier calls left in
// memory, every result is a valid TIN, Delaunay edge by edge, over the hull, with the
// segments as edges after the structure lines.
TEST(TinTriangulation, LargeCallsInARowEachGiveTheirOwnTriangulation)
{
    for (const auto& [seed, count] : {std::pair<unsigned, int>{5, 40000}, {6, 36000}, {7, 44000}})
    {
        const CellSegments data = cellSegments(seed, count);
        const Tin tin0 = triangulate(data.points, {}, 0.0);
        ASSERT_EQ(tin0.code, 0);
        const Tin tin = insertLines(tin0, [&]
                                    {
                                        std::vector<Line> lines;
                                        for (const auto& [a, b] : data.segments)
                                            lines.push_back({{data.points[a], data.points[b]}, false});
                                        return lines;
                                    }(),
                                    0.001, 1000, false);
        ASSERT_EQ(tin.code, 0);
        std::set<std::pair<int, int>> segments;
        for (const auto& [a, b] : data.segments)
            segments.insert(std::minmax(a, b));
        for (const Tin* t : {&tin0, &tin})
        {
            // Every point a corner: 2n - 2 - h triangles, h = 14 points on the hull (the
            // square's corners and the ten on its left edge).
            ASSERT_EQ(t->corners.size(), 2 * data.points.size() - 16) << seed;
            double sum = 0.0;
            int nonDelaunay = 0, unanswered = 0;
            for (std::size_t i = 0; i < t->corners.size(); ++i)
            {
                const auto& c = t->corners[i];
                const Point &a = t->points[c[0]], &b = t->points[c[1]], &d = t->points[c[2]];
                ASSERT_EQ(tinOrientSign(a, b, d), 1) << seed << " triangle " << i;
                sum += area(a, b, d);
                for (int k = 0; k < 3; ++k)
                {
                    const int n = t->neighbours[i][k];
                    if (n < 0)
                        continue;
                    const auto& m = t->corners[n];
                    int opposite = -1;
                    bool back = false;
                    for (int j = 0; j < 3; ++j)
                    {
                        back |= m[j] == c[(k + 1) % 3] && m[(j + 1) % 3] == c[k] &&
                                t->neighbours[n][j] == static_cast<int>(i);
                        if (m[j] != c[k] && m[j] != c[(k + 1) % 3])
                            opposite = m[j];
                    }
                    unanswered += !back;
                    // After the structure lines, the segments need not be Delaunay edges.
                    if (t == &tin && segments.count(std::minmax(c[k], c[(k + 1) % 3])))
                        continue;
                    nonDelaunay += opposite >= 0 && inCircleSign(a, b, d, t->points[opposite]) > 0;
                }
            }
            EXPECT_EQ(unanswered, 0) << seed;
            EXPECT_EQ(nonDelaunay, 0) << seed;
            EXPECT_NEAR(sum, 10000.0, 1e-8) << seed;
        }
        const auto edges = edgesOf(tin);
        for (const auto& [a, b] : data.segments)
            EXPECT_TRUE(edges.count(std::minmax(a, b))) << seed << " segment " << a << "-" << b;
    }
}

TEST(TinTriangulation, CapacitiesAreNeverExceeded)
{
    std::vector<Point> points;
    for (int i = 0; i < 50; ++i)
        points.push_back({double(i % 7) + 0.1 * i, double(i / 7), 0.0});
    // Too few triangle slots: -5.
    EXPECT_EQ(triangulate(points, {}, 1e-5, 1000, 10).code, -5);

    // Nothing is written past the given triangle capacity, even at the limit.
    int count = 4;
    int capacity = 4;
    std::vector<double> buffer = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    std::vector<char> flags(4, 0);
    std::vector<int> map(4, 0);
    std::vector<int> corners(3 * 2 + 3, 77), neighbours(3 * 2 + 3, 77);
    int rs = 3, xp = 1, yp = 2, zp = 3, zero = 0, lineCap = 0, triangles = 0;
    int triCap = 1;
    double tol = 1e-5, option = -1;
    std::vector<double> summary(20);
    EXPECT_EQ(VD_JZ_TRI(buffer.data(), &rs, &xp, &yp, &zp, &count, &capacity, flags.data(), nullptr, &zero,
                        nullptr, &zero, &lineCap, map.data(), &capacity, nullptr, summary.data(), &tol,
                        &option, corners.data(), neighbours.data(), &triangles, &triCap, nullptr),
              -5);
    EXPECT_EQ(corners[0], 77);
    triCap = 2;
    ASSERT_EQ(VD_JZ_TRI(buffer.data(), &rs, &xp, &yp, &zp, &count, &capacity, flags.data(), nullptr, &zero,
                        nullptr, &zero, &lineCap, map.data(), &capacity, nullptr, summary.data(), &tol,
                        &option, corners.data(), neighbours.data(), &triangles, &triCap, nullptr),
              0);
    EXPECT_EQ(triangles, 2);
    for (int i = 6; i < 9; ++i)
        EXPECT_EQ(corners[i], 77);
    // A point map shorter than the points, a non-finite point and an undefined option: refused.
    int small = 3;
    EXPECT_EQ(VD_JZ_TRI(buffer.data(), &rs, &xp, &yp, &zp, &count, &capacity, flags.data(), nullptr, &zero,
                        nullptr, &zero, &lineCap, map.data(), &small, nullptr, summary.data(), &tol, &option,
                        corners.data(), neighbours.data(), &triangles, &triCap, nullptr),
              -5);
    double positive = 2.0;
    EXPECT_EQ(VD_JZ_TRI(buffer.data(), &rs, &xp, &yp, &zp, &count, &capacity, flags.data(), nullptr, &zero,
                        nullptr, &zero, &lineCap, map.data(), &capacity, nullptr, summary.data(), &tol,
                        &positive, corners.data(), neighbours.data(), &triangles, &triCap, nullptr),
              -1);
    buffer[4] = std::nan("");
    EXPECT_EQ(VD_JZ_TRI(buffer.data(), &rs, &xp, &yp, &zp, &count, &capacity, flags.data(), nullptr, &zero,
                        nullptr, &zero, &lineCap, map.data(), &capacity, nullptr, summary.data(), &tol,
                        &option, corners.data(), neighbours.data(), &triangles, &triCap, nullptr),
              -1);

    // Crossing lines need room for the added point.
    const Tin tin0 = triangulate({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    EXPECT_EQ(insertLines(tin0, {Line{{{2, 5, 0}, {8, 5, 0}}, false}, Line{{{5, 2, 0}, {5, 8, 0}}, false}},
                          0.001, 0)
                  .code,
              -5);
}

TEST(TinTriangulation, NeighboursFromCornersMatchTheTriangulation)
{
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> u(0.0, 50.0);
    std::vector<Point> points;
    for (int i = 0; i < 200; ++i)
        points.push_back({u(rng), u(rng), 0.0});
    const Tin tin = triangulate(points);
    ASSERT_EQ(tin.code, 0);
    int count = static_cast<int>(tin.corners.size());
    int pointCount = static_cast<int>(tin.points.size());
    std::vector<int> corners, neighbours(3 * count, -9), work(3 * count + 2000);
    int workCap = static_cast<int>(work.size());
    for (const auto& c : tin.corners)
        for (int k = 0; k < 3; ++k)
            corners.push_back(c[k] + 1);
    ASSERT_EQ(VD_J_TS1(corners.data(), &count, &pointCount, neighbours.data(), work.data(), &workCap), 0);
    for (int t = 0; t < count; ++t)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(neighbours[3 * t + k], tin.neighbours[t][k] + 1);
    // A corner out of range is refused.
    corners[5] = pointCount + 1;
    EXPECT_EQ(VD_J_TS1(corners.data(), &count, &pointCount, neighbours.data(), work.data(), &workCap), -1);
}

// Neighbours of an arbitrary corner list, worked out by brute force: a half-edge has a
// neighbour when exactly one half-edge of another triangle joins the same two points (either
// way). Covers mixed orientation, an edge held by three triangles, a triangle that holds one
// edge twice and an edge from a point to itself.
TEST(TinTriangulation, NeighboursFromCornersOfIrregularListsMatchBruteForce)
{
    std::mt19937 rng(21);
    std::uniform_int_distribution<int> pick(11, 20);
    std::vector<int> corners = {1, 2, 3, 3, 2, 4, 2, 3, 5, 6, 7, 6, 8, 9, 9, 7, 6, 10};
    for (int i = 0; i < 3 * 60; ++i)
        corners.push_back(pick(rng));
    int count = static_cast<int>(corners.size() / 3), pointCount = 20, workCap = 3 * count + 2000;
    std::vector<int> neighbours(corners.size(), -9), work(static_cast<std::size_t>(workCap));
    ASSERT_EQ(VD_J_TS1(corners.data(), &count, &pointCount, neighbours.data(), work.data(), &workCap), 0);
    auto headOf = [&](int h) { return corners[3 * (h / 3) + (h % 3 + 1) % 3]; };
    for (int h = 0; h < 3 * count; ++h)
    {
        const int a = corners[h], b = headOf(h);
        int others = 0, other = -1;
        for (int g = 0; g < 3 * count; ++g)
            if (g / 3 != h / 3 &&
                ((corners[g] == a && headOf(g) == b) || (corners[g] == b && headOf(g) == a)))
            {
                ++others;
                other = g / 3;
            }
        EXPECT_EQ(neighbours[h], others == 1 && a != b ? other + 1 : 0) << "half-edge " << h;
    }
    // The first three triangles share edge 2-3: none is a neighbour. The fourth holds 6-7 twice,
    // both sides see the sixth, which sees two holders and so none.
    EXPECT_EQ(neighbours[1], 0);
    EXPECT_EQ(neighbours[9], 6);
    EXPECT_EQ(neighbours[10], 6);
    EXPECT_EQ(neighbours[11], 0);
    EXPECT_EQ(neighbours[15], 0);
}

TEST(TinTriangulation, SpatialIndexFindsEveryPointInItsCell)
{
    std::mt19937 rng(4);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    const int n = 500;
    std::vector<double> points;
    for (int i = 0; i < n; ++i)
        points.insert(points.end(), {100 + 40 * u(rng), 200 + 10 * u(rng), 5 * u(rng)});
    int rs = 3, xp = 1, yp = 2, zp = 3, count = n, capacity = 3 * n;
    std::vector<char> cells(capacity);
    std::vector<int> order(capacity), start(capacity);
    double block[20];
    ASSERT_EQ(VD_JI_NDX(points.data(), &rs, &xp, &yp, &zp, &count, cells.data(), order.data(), &capacity,
                        start.data(), block),
              0);
    ASSERT_EQ(block[11], 1.0);
    EXPECT_LE(block[0], 100.0 + 40 * 0.01);
    EXPECT_DOUBLE_EQ(block[6], n);
    EXPECT_NEAR(block[9], 1e-12 * (block[3] - block[0]), 1e-20);
    const int cols = static_cast<int>(block[8]), rows = static_cast<int>(block[10]);
    EXPECT_EQ(start[cols * rows], n);
    std::vector<int> seen(n, 0);
    for (int c = 0; c < cols * rows; ++c)
    {
        EXPECT_EQ(cells[c] != 0, start[c + 1] > start[c]);
        for (int k = start[c]; k < start[c + 1]; ++k)
        {
            const int p = order[k] - 1;
            ++seen[p];
            const int cx = std::min(cols - 1, int((points[3 * p] - block[0]) / block[7]));
            const int cy = std::min(rows - 1, int((points[3 * p + 1] - block[1]) / block[7]));
            EXPECT_EQ(cy * cols + cx, c);
        }
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), n);
    // Lists too small for the grid: the block alone.
    int small = 10;
    ASSERT_EQ(VD_JI_NDX(points.data(), &rs, &xp, &yp, &zp, &count, cells.data(), order.data(), &small,
                        start.data(), block),
              0);
    EXPECT_EQ(block[11], 0.0);
}
} // namespace
} // namespace tinTriangulationTest
