// The triangles of fixed inputs, recorded as a digest of the routines' output (corners and
// neighbours in the order given, the points after the call), so that a faster triangulation
// gives the same triangles in the same order: random points, and random points with short
// structure lines that do not cross (each inside a cell of a grid, as the benchmark's).

#include "ByteDigest.h"
#include "TinTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

namespace tinTriangleDigestTest
{
namespace
{
using tintest::Line;
using tintest::Point;
using tintest::Tin;

// A coordinate in [0, size) from the generator's raw bits (no library distribution, whose
// results may differ between libraries).
double coordinate(std::mt19937_64& rng, double size)
{
    return static_cast<double>(rng() >> 11) * 0x1p-53 * size;
}

std::uint64_t digestOf(const Tin& tin)
{
    ByteDigest d;
    d.addValue(tin.corners.size());
    for (std::size_t t = 0; t < tin.corners.size(); ++t)
    {
        d.addValue(tin.corners[t]);
        d.addValue(tin.neighbours[t]);
    }
    d.addValue(tin.points.size());
    for (const Point& p : tin.points)
        d.addValue(p);
    return d.value;
}

std::vector<Point> randomPoints(std::mt19937_64& rng, int count, double size)
{
    std::vector<Point> points;
    for (int i = 0; i < count; ++i)
    {
        const double x = coordinate(rng, size);
        const double y = coordinate(rng, size);
        points.push_back({x, y, 50.0 + 20.0 * std::sin(x / 15.0) * std::cos(y / 17.0)});
    }
    return points;
}

TEST(TinTriangleDigest, RandomPointsGiveTheRecordedTriangles)
{
    std::mt19937_64 rng(20261217);
    const Tin tin = tintest::triangulate(randomPoints(rng, 30000, 1000.0));
    ASSERT_EQ(tin.code, 0);
    EXPECT_EQ(tin.corners.size(), 59975u);
    EXPECT_EQ(digestOf(tin), 17678752556847196019ull);
}

TEST(TinTriangleDigest, StructureLinesGiveTheRecordedTriangles)
{
    std::mt19937_64 rng(4242);
    const int cells = 40;
    const double size = 1000.0 / cells;
    std::vector<Line> lines;
    for (int s = 0; s < cells * cells; ++s)
    {
        const double cx = (s % cells) * size;
        const double cy = (s / cells) * size;
        Line line;
        line.closed = false;
        for (int end = 0; end < 2; ++end)
            line.points.push_back(
                {cx + size * (0.05 + 0.9 * coordinate(rng, 1.0)), cy + size * (0.05 + 0.9 * coordinate(rng, 1.0)),
                 1.0 + end});
        lines.push_back(line);
    }
    const Tin ground = tintest::triangulate(randomPoints(rng, 20000, 1000.0));
    ASSERT_EQ(ground.code, 0);
    const Tin tin = tintest::insertLines(ground, lines);
    ASSERT_EQ(tin.code, 0);
    // The points after the call, as the routine gave them.
    EXPECT_EQ(tin.points.size(), 23201u);
    EXPECT_EQ(digestOf(tin), 8742764289070898302ull);
}
// Inputs large enough that the routines' passes over points and triangles run in several
// chunks: the digest also takes the flags, the point map, the summary and the line points.
std::uint64_t fullDigestOf(const Tin& tin)
{
    ByteDigest d;
    d.addValue(digestOf(tin));
    d.addValue(tin.flags.size());
    for (const char f : tin.flags)
        d.addValue(f);
    d.addValue(tin.pointMap.size());
    for (const int m : tin.pointMap)
        d.addValue(m);
    for (const double v : tin.summary)
        d.addValue(v);
    for (const int p : tin.linePoints)
        d.addValue(p);
    return d.value;
}

// Short lines that do not cross, one inside each cell of a grid over the square.
std::vector<Line> cellLines(std::mt19937_64& rng, int cells, double side)
{
    const double size = side / cells;
    std::vector<Line> lines;
    for (int s = 0; s < cells * cells; ++s)
    {
        Line line;
        line.closed = false;
        for (int end = 0; end < 2; ++end)
            line.points.push_back({(s % cells) * size + size * (0.05 + 0.9 * coordinate(rng, 1.0)),
                                   (s / cells) * size + size * (0.05 + 0.9 * coordinate(rng, 1.0)), 1.0 + end});
        lines.push_back(line);
    }
    return lines;
}

TEST(TinTriangleDigest, LargeInputsGiveTheRecordedTriangles)
{
    struct Case
    {
        const char* name;
        std::uint64_t seed;
        int points;
        int lineCells; // structure lines put in by the structure-line routine, 0 for none
        bool boundary; // a closed boundary handed to the triangulation routine
        std::size_t triangles;
        std::uint64_t digest;
    };
    const Case cases[] = {
        {"random points, some repeated or within the tolerance", 91, 100000, 0, false, 199967u, 18019237715636987748ull},
        {"structure lines over the routine's own TIN", 92, 80000, 40, false, 166372u, 8156299210045625095ull},
        {"a boundary", 93, 120000, 0, true, 133518u, 16940079718877519418ull},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::mt19937_64 rng(c.seed);
        std::vector<Point> points = randomPoints(rng, c.points, 1000.0);
        // Every 97th point again, and every 89th moved by less than the tolerance.
        for (int i = 0; i < c.points; i += 97)
            points.push_back(points[static_cast<std::size_t>(i)]);
        for (int i = 0; i < c.points; i += 89)
            points.push_back({points[static_cast<std::size_t>(i)].x + 4e-6, points[static_cast<std::size_t>(i)].y, 7.0});
        std::vector<Line> boundaries;
        if (c.boundary)
        {
            Line ring;
            for (int k = 0; k < 360; ++k)
                ring.points.push_back({500.0 + 420.0 * std::cos(k * std::numbers::pi / 180.0),
                                       500.0 + 420.0 * std::sin(k * std::numbers::pi / 180.0), 60.0});
            boundaries.push_back(ring);
        }
        Tin tin = tintest::triangulate(points, boundaries);
        ASSERT_EQ(tin.code, 0);
        if (c.lineCells > 0)
        {
            tin = tintest::insertLines(tin, cellLines(rng, c.lineCells, 1000.0));
            ASSERT_EQ(tin.code, 0);
        }
        EXPECT_EQ(tin.corners.size(), c.triangles);
        EXPECT_EQ(fullDigestOf(tin), c.digest);
    }
}
} // namespace
} // namespace tinTriangleDigestTest
