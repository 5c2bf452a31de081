// The area that structure lines keep of a TIN whose parts overlap (a TIN no triangulation gives,
// but one a caller may hand over): the edges of such a TIN disagree about which side is inside,
// and the triangles kept are the ones that a breadth-first spread from the TIN's edges, in the
// order of the triangles, reaches first from an inside side. A spread in any other order would keep
// other areas.

#include "TinTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace tinKeptAreaTest
{
namespace
{
using tintest::Tin;

double keptArea(const Tin& tin)
{
    double sum = 0.0;
    for (const auto& c : tin.corners)
        sum += tintest::area(tin.points[c[0]], tin.points[c[1]], tin.points[c[2]]);
    return sum;
}

// A square grid of `cells` x `cells` cells of 1, its lower left corner at (x0, y0), two
// triangles a cell, appended to `tin` with their links (a TIN of its own).
void appendGrid(Tin& tin, int cells, double x0, double y0)
{
    const int first = static_cast<int>(tin.points.size());
    const int firstTriangle = static_cast<int>(tin.corners.size());
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i)
            tin.points.push_back({x0 + i, y0 + j, 0.0});
    auto vertex = [&](int i, int j) { return first + j * (cells + 1) + i; };
    // Cell (i, j) holds triangles 2c (lower right) and 2c + 1 (upper left), c = j * cells + i.
    auto lower = [&](int i, int j) { return firstTriangle + 2 * (j * cells + i); };
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i)
        {
            // Lower: (i, j), (i + 1, j), (i + 1, j + 1); upper: (i, j), (i + 1, j + 1), (i, j + 1).
            tin.corners.push_back({vertex(i, j), vertex(i + 1, j), vertex(i + 1, j + 1)});
            tin.neighbours.push_back({j > 0 ? lower(i, j - 1) + 1 : -1,
                                      i + 1 < cells ? lower(i + 1, j) + 1 : -1, lower(i, j) + 1});
            tin.corners.push_back({vertex(i, j), vertex(i + 1, j + 1), vertex(i, j + 1)});
            tin.neighbours.push_back(
                {lower(i, j), j + 1 < cells ? lower(i, j + 1) : -1, i > 0 ? lower(i - 1, j) : -1});
        }
}

struct Case
{
    const char* name;
    int cells;
    double shift;
    double area; // kept, as recorded: less than the union, the spread's order decides it
};

TEST(TinKeptArea, OverlappingTinsKeepTheAreaTheirEdgesReachFirst)
{
    const Case cases[] = {
        {"two triangles", 1, 0.4, 1.34},
        {"two grids", 10, 4.5, 124.1125},
        {"two large grids", 30, 11.5, 1036.125},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Tin overlap;
        appendGrid(overlap, c.cells, 0.0, 0.0);
        appendGrid(overlap, c.cells, c.shift, c.shift * 0.7);
        const Tin tin = tintest::insertLines(overlap, {});
        ASSERT_EQ(tin.code, 0);
        EXPECT_NEAR(keptArea(tin), c.area, 1e-9);
    }
}
} // namespace
} // namespace tinKeptAreaTest
