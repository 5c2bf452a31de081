// Structure lines put into the TIN that the triangulation routine has just written are
// recognised and spared the checks that TIN passes by construction. The result must never
// depend on that: the same TIN handed over after another triangulation (so not recognised)
// gives the same triangles, and a TIN changed in one entry or one coordinate after it was
// written meets every check as any other TIN does.

#include "TinTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace tinOwnOutputTest
{
namespace
{
using tintest::Line;
using tintest::Point;
using tintest::Tin;

std::vector<Point> scatter(std::mt19937_64& rng, int count, double size)
{
    std::vector<Point> points;
    for (int i = 0; i < count; ++i)
    {
        const double x = static_cast<double>(rng() >> 11) * 0x1p-53 * size;
        const double y = static_cast<double>(rng() >> 11) * 0x1p-53 * size;
        points.push_back({x, y, 10.0 + 0.01 * x - 0.02 * y});
    }
    return points;
}

// Long lines that cross each other and many triangles, one with a point beyond the hull.
std::vector<Line> crossingLines()
{
    std::vector<Line> lines;
    for (int k = 0; k < 6; ++k)
    {
        Line line;
        line.closed = false;
        line.points = {
            {20.0 + 30.0 * k, 5.0, 1.0}, {180.0 - 25.0 * k, 195.0, 2.0}, {100.0, 100.0 + 3.0 * k, 3.0}};
        lines.push_back(line);
    }
    Line outside;
    outside.closed = false;
    outside.points = {{150.0, 150.0, 0.0}, {230.0, 120.0, 0.0}};
    lines.push_back(outside);
    return lines;
}

// Makes another TIN the last one written, so that the next call does not recognise `tin`.
void forgetLastTin()
{
    const Tin other = tintest::triangulate({{0.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}});
    ASSERT_EQ(other.code, 0);
}

void expectSameResult(const Tin& a, const Tin& b)
{
    ASSERT_EQ(a.code, b.code);
    EXPECT_EQ(a.corners, b.corners);
    EXPECT_EQ(a.neighbours, b.neighbours);
    ASSERT_EQ(a.points.size(), b.points.size());
    for (std::size_t i = 0; i < a.points.size(); ++i)
    {
        EXPECT_EQ(a.points[i].x, b.points[i].x) << i;
        EXPECT_EQ(a.points[i].y, b.points[i].y) << i;
        EXPECT_EQ(a.points[i].z, b.points[i].z) << i;
    }
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.linePoints, b.linePoints);
}

struct Change
{
    std::string name;
    std::function<void(Tin&)> apply;
    int code; // what the structure-line routine answers for the changed TIN
};

TEST(TinOwnOutput, StructureLinesGiveTheSameTrianglesWhetherTheTinIsRecognisedOrNot)
{
    std::mt19937_64 rng(99);
    const std::vector<Point> points = scatter(rng, 3000, 200.0);
    const std::vector<Line> lines = crossingLines();

    const Tin ground = tintest::triangulate(points);
    ASSERT_EQ(ground.code, 0);
    const Tin recognised = tintest::insertLines(ground, lines);
    ASSERT_EQ(recognised.code, 0);
    forgetLastTin();
    const Tin checked = tintest::insertLines(ground, lines);
    expectSameResult(recognised, checked);

    // Each change made to the TIN just written: its result is the one it gets when the TIN
    // was not the last one written.
    const std::vector<Change> changes = {
        {"a link that is not answered back",
         [](Tin& t) { t.neighbours[5][0] = t.neighbours[5][0] == 7 ? 8 : 7; }, -1},
        {"a corner number out of range",
         [](Tin& t) { t.corners[3][1] = static_cast<int>(t.points.size()) + 5; }, -1},
        {"the triangles in reverse order",
         [](Tin& t)
         {
             const int n = static_cast<int>(t.corners.size());
             std::reverse(t.corners.begin(), t.corners.end());
             std::reverse(t.neighbours.begin(), t.neighbours.end());
             for (auto& nb : t.neighbours)
                 for (int& x : nb)
                     x = x < 0 ? -1 : n - 1 - x;
         },
         0},
        // Far out: the triangles around it turn clockwise or cover the area twice.
        {"a corner moved across its neighbours", [](Tin& t) { t.points[t.corners[100][0]].x += 60.0; }, 0},
        // A whisker: the triangles keep their turn but lose the Delaunay property.
        {"a corner moved a little", [](Tin& t) { t.points[t.corners[200][0]].y += 1e-3; }, 0},
        {"a coordinate's sign bit",
         [](Tin& t) { t.points[t.corners[0][0]].x = -t.points[t.corners[0][0]].x; }, 0},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.name);
        Tin changed = ground;
        change.apply(changed);
        const Tin fresh = tintest::triangulate(points);
        ASSERT_EQ(fresh.code, 0);
        const Tin afterWrite = tintest::insertLines(changed, lines);
        forgetLastTin();
        const Tin afterOther = tintest::insertLines(changed, lines);
        if (change.code != 0)
        {
            EXPECT_EQ(afterWrite.code, change.code);
            EXPECT_EQ(afterOther.code, change.code);
            continue;
        }
        expectSameResult(afterWrite, afterOther);
    }
}
TEST(TinOwnOutput, LinesThroughPointsOfTheTinGiveTheSameTrianglesWhetherRecognisedOrNot)
{
    // Short lines that do not cross, one in each cell of a grid, between points of the
    // buffer, which is not extended (as the benchmark hands them): each line record is found
    // among the buffer's points.
    std::mt19937_64 rng(5);
    const int cells = 15;
    const double size = 20.0;
    std::vector<Point> points;
    std::vector<Line> lines;
    for (int c = 0; c < cells * cells; ++c)
    {
        const std::vector<Point> ends = scatter(rng, 2, 0.9 * size);
        Line line;
        line.closed = false;
        for (const Point& e : ends)
            line.points.push_back(
                {(c % cells) * size + 0.05 * size + e.x, (c / cells) * size + 0.05 * size + e.y, e.z});
        points.insert(points.end(), line.points.begin(), line.points.end());
        lines.push_back(line);
    }
    for (const Point& p : scatter(rng, 3000, cells * size))
        points.push_back(p);
    const Tin ground = tintest::triangulate(points);
    ASSERT_EQ(ground.code, 0);
    const Tin recognised = tintest::insertLines(ground, lines, 0.001, 1000, false);
    ASSERT_EQ(recognised.code, 0);
    forgetLastTin();
    const Tin checked = tintest::insertLines(ground, lines, 0.001, 1000, false);
    expectSameResult(recognised, checked);
    // Every line record is the buffer point it repeats (crossings add points after them).
    for (std::size_t line = 0; line < lines.size(); ++line)
    {
        EXPECT_EQ(recognised.linePoints[3 * line], static_cast<int>(2 * line) + 1);
        EXPECT_EQ(recognised.linePoints[3 * line + 1], static_cast<int>(2 * line) + 2);
    }
}
// The TIN is compared in pieces: a change in its last triangle or its last point is found as
// one in its first is.
TEST(TinOwnOutput, AChangeAtTheEndOfALargeTinIsFound)
{
    std::mt19937_64 rng(7);
    const std::vector<Point> points = scatter(rng, 70000, 1000.0);
    const Tin ground = tintest::triangulate(points);
    ASSERT_EQ(ground.code, 0);
    const std::vector<Line> lines = crossingLines();
    const std::vector<Change> changes = {
        {"the last link not answered back",
         [](Tin& t)
         {
             int& nb = t.neighbours.back()[2];
             nb = nb == 7 ? 8 : 7;
         },
         -1},
        {"the last point's sign bit", [](Tin& t) { t.points.back().y = -t.points.back().y; }, 0},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.name);
        Tin changed = ground;
        change.apply(changed);
        ASSERT_EQ(tintest::triangulate(points).code, 0);
        const Tin afterWrite = tintest::insertLines(changed, lines);
        forgetLastTin();
        const Tin afterOther = tintest::insertLines(changed, lines);
        EXPECT_EQ(afterWrite.code, change.code);
        expectSameResult(afterWrite, afterOther);
    }
}
} // namespace
} // namespace tinOwnOutputTest
