// Contour routines: planes whose contours are known lines, a cone whose contours are closed,
// one triangle's segments worked out by hand, and the refusals.

#include "TinTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace tinContourTest
{
namespace
{
using namespace tintest;

struct Contour
{
    bool closed;
    std::vector<std::pair<double, double>> points;
};

// Calls the tracing routine for one level and splits the entries into contours.
std::vector<Contour> trace(const Tin& tin, double level, bool first, int* code = nullptr, int capacity = -1)
{
    std::vector<double> points;
    for (const Point& p : tin.points)
        points.insert(points.end(), {p.x, p.y, p.z});
    std::vector<int> corners, neighbours;
    for (std::size_t t = 0; t < tin.corners.size(); ++t)
        for (int k = 0; k < 3; ++k)
        {
            corners.push_back(tin.corners[t][k] + 1);
            neighbours.push_back(tin.neighbours[t][k] + 1);
        }
    int count = static_cast<int>(tin.corners.size());
    int cap = capacity >= 0 ? capacity : 10 * count + 2000;
    std::vector<double> entries(2 * static_cast<std::size_t>(cap) + 2, 12345.0);
    int rs = 3, xp = 1, yp = 2, zp = 3;
    double snap = 1e-12;
    const int result = (first ? VD_ISO_2SD : VD_ISO_2SU)(points.data(), &rs, &xp, &yp, &zp, &level, &snap,
                                                       corners.data(), neighbours.data(), &count, entries.data(), &cap);
    if (code)
        *code = result;
    EXPECT_EQ(entries[2 * cap], 12345.0) << "written past the capacity";
    std::vector<Contour> contours;
    for (int i = 0; i < result;)
    {
        const double head = entries[2 * i];
        const int n = static_cast<int>(entries[2 * i + 1]);
        EXPECT_TRUE(head == -999998.0 || head == -999997.0);
        Contour c{head == -999998.0, {}};
        for (int k = 1; k <= n; ++k)
            c.points.push_back({entries[2 * (i + k)], entries[2 * (i + k) + 1]});
        contours.push_back(c);
        i += n + 1;
    }
    return contours;
}

std::vector<Point> gridPoints(double (*height)(double, double), int steps, double size)
{
    std::vector<Point> p;
    std::mt19937 rng(2);
    std::uniform_real_distribution<double> u(0.0, size);
    for (int i = 0; i <= steps; ++i)
        for (int j = 0; j <= steps; ++j)
        {
            const double x = size * i / steps, y = size * j / steps;
            p.push_back({x, y, height(x, y)});
        }
    for (int i = 0; i < 200; ++i)
    {
        const double x = u(rng), y = u(rng);
        p.push_back({x, y, height(x, y)});
    }
    return p;
}

TEST(TinContours, ThePlaneZEqualsXHasTheLinesXEqualsK)
{
    const Tin tin = triangulate(gridPoints([](double x, double) { return x; }, 10, 10.0));
    ASSERT_EQ(tin.code, 0);
    for (int k = 1; k <= 9; ++k)
    {
        const auto contours = trace(tin, k, k == 1);
        ASSERT_EQ(contours.size(), 1u) << "level " << k;
        const Contour& c = contours[0];
        EXPECT_FALSE(c.closed);
        double low = 1e9, high = -1e9;
        for (const auto& [x, y] : c.points)
        {
            EXPECT_NEAR(x, k, 1e-12);
            low = std::min(low, y);
            high = std::max(high, y);
        }
        // From one side of the square to the other, the ends on the edge.
        EXPECT_DOUBLE_EQ(low, 0.0);
        EXPECT_DOUBLE_EQ(high, 10.0);
        EXPECT_TRUE(c.points.front().second == 0.0 || c.points.front().second == 10.0);
    }
    // Outside the heights: nothing.
    int code = 1;
    EXPECT_TRUE(trace(tin, 10.5, true, &code).empty());
    EXPECT_EQ(code, 0);
}

TEST(TinContours, AConeHasClosedCircles)
{
    const Tin tin = triangulate(
        gridPoints([](double x, double y) { return 10.0 - std::hypot(x - 50.0, y - 50.0) / 5.0; }, 40, 100.0));
    ASSERT_EQ(tin.code, 0);
    const auto contours = trace(tin, 5.0, true);
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_TRUE(contours[0].closed);
    ASSERT_GT(contours[0].points.size(), 20u);
    // Piecewise-linear interpolation of a cone: every point within a small band of r = 25,
    // and no point repeated at the end.
    for (const auto& [x, y] : contours[0].points)
        EXPECT_NEAR(std::hypot(x - 50.0, y - 50.0), 25.0, 0.4);
    EXPECT_FALSE(contours[0].points.front() == contours[0].points.back());
}

TEST(TinContours, RefusalsAndCapacity)
{
    const Tin tin = triangulate(gridPoints([](double x, double) { return x; }, 10, 10.0));
    ASSERT_EQ(tin.code, 0);
    int code = 0;
    trace(tin, 5.0, true, &code, 3);
    EXPECT_EQ(code, -5);
    // A neighbour that does not link back: refused by the first call, not by the next ones.
    Tin broken = tin;
    int victim = -1;
    for (std::size_t t = 0; t < broken.neighbours.size() && victim < 0; ++t)
        for (int k = 0; k < 3; ++k)
            if (broken.neighbours[t][k] >= 0)
            {
                victim = broken.neighbours[t][k];
                for (int m = 0; m < 3; ++m)
                    if (broken.neighbours[victim][m] == static_cast<int>(t))
                        broken.neighbours[victim][m] = -1;
                break;
            }
    trace(broken, 5.0, true, &code);
    EXPECT_EQ(code, -1);
    trace(broken, 5.0, false, &code);
    EXPECT_GE(code, 0);
}

TEST(TinContours, OneTriangleSegmentsByHand)
{
    // Heights 0, 1, 2 at (0,0), (1,0), (0,1): levels 0.5, 1 and 1.5 cross it; level 2 only
    // touches the top corner.
    double x1 = 0, y1 = 0, z1 = 0, x2 = 1, y2 = 0, z2 = 1, x3 = 0, y3 = 1, z3 = 2, step = 0.5;
    int count = 0, capacity = 10;
    std::vector<double> s(6 * capacity + 1, 7.0);
    ASSERT_EQ(VD_ISO_TRZ(&x1, &y1, &z1, &x2, &y2, &z2, &x3, &y3, &z3, &step, &count, s.data(), &capacity), 0);
    ASSERT_EQ(count, 3);
    // Level 0.5: edge 1-2 at (0.5, 0), edge 3-1 at (0, 0.25).
    const double expected[3][6] = {{0.5, 0, 0.5, 0, 0.25, 0.5}, {1, 0, 1, 0, 0.5, 1}, {0.5, 0.5, 1.5, 0, 0.75, 1.5}};
    for (int k = 0; k < 3; ++k)
    {
        std::vector<std::pair<double, double>> got = {{s[6 * k], s[6 * k + 1]}, {s[6 * k + 3], s[6 * k + 4]}};
        std::vector<std::pair<double, double>> want = {{expected[k][0], expected[k][1]},
                                                       {expected[k][3], expected[k][4]}};
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << "segment " << k;
        EXPECT_EQ(s[6 * k + 2], expected[k][2]);
        EXPECT_EQ(s[6 * k + 5], expected[k][2]);
    }
    // Room for two segments only: -5, two written, nothing beyond.
    capacity = 2;
    std::fill(s.begin(), s.end(), 7.0);
    EXPECT_EQ(VD_ISO_TRZ(&x1, &y1, &z1, &x2, &y2, &z2, &x3, &y3, &z3, &step, &count, s.data(), &capacity), -5);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(s[12], 7.0);
    // A flat triangle has no segment; a step that is not positive is refused.
    z2 = z3 = 0;
    capacity = 10;
    EXPECT_EQ(VD_ISO_TRZ(&x1, &y1, &z1, &x2, &y2, &z2, &x3, &y3, &z3, &step, &count, s.data(), &capacity), 0);
    EXPECT_EQ(count, 0);
    step = 0;
    EXPECT_EQ(VD_ISO_TRZ(&x1, &y1, &z1, &x2, &y2, &z2, &x3, &y3, &z3, &step, &count, s.data(), &capacity), -1);
}
} // namespace
} // namespace tinContourTest
