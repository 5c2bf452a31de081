// The triangles of fixed inputs, recorded as a digest of the routines' output (corners and
// neighbours in the order given, the points after the call), so that a faster triangulation
// gives the same triangles in the same order: random points, and random points with short
// structure lines that do not cross (each inside a cell of a grid, as the benchmark's).

#include "ByteDigest.h"
#include "TinTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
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
} // namespace
} // namespace tinTriangleDigestTest
