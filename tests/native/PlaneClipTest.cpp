// Clipping and point location: segments by boxes, polylines by concave contours, the area
// common to two contours, and points against contours, against hand values.

#include "VdMathematicsNative.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace planeClipTest
{
namespace
{
using Points = std::vector<std::pair<double, double>>;

// A point buffer of width 3 (x, y, z) with room for `capacity` records.
struct Buffer
{
    explicit Buffer(int capacity) : capacity(capacity), records(static_cast<size_t>(capacity) * 3, 0.0) {}
    int width = 3, x = 1, y = 2, z = 3;
    int capacity;
    int count = 0;
    std::vector<double> records;

    // Appends the points and returns their list (closed on the first when asked).
    std::vector<int> add(const Points& points, bool close = false, double zValue = 0.0)
    {
        std::vector<int> list;
        for (const auto& [px, py] : points)
        {
            double* r = &records[static_cast<size_t>(count) * 3];
            r[0] = px;
            r[1] = py;
            r[2] = zValue;
            list.push_back(++count);
        }
        if (close)
            list.push_back(list.front());
        return list;
    }
    // The pieces of a result list as points.
    std::vector<Points> pieces(const std::vector<int>& list, int n) const
    {
        std::vector<Points> out(1);
        for (int i = 0; i < n; ++i)
        {
            if (list[i] <= 0)
            {
                out.emplace_back();
                continue;
            }
            const double* r = &records[static_cast<size_t>(list[i] - 1) * 3];
            out.back().emplace_back(r[0], r[1]);
        }
        if (out.back().empty())
            out.pop_back();
        return out;
    }
};

// A U-shaped (concave) contour, 6 wide and 6 high, open at the top between x = 2 and x = 4.
const Points kU = {{0, 0}, {6, 0}, {6, 6}, {4, 6}, {4, 2}, {2, 2}, {2, 6}, {0, 6}};

TEST(PlaneClip, SegmentByBoxGivesThePartsBeforeInsideAndAfter)
{
    double x0 = 0, y0 = 0, x1 = 10, y1 = 5;
    auto clip = [&](double ax, double ay, double bx, double by, int n[3], double g[3][4])
    {
        return VD_J_CLP1(&x0, &y0, &x1, &y1, &ax, &ay, &bx, &by, &n[0], &g[0][0], &g[0][1], &g[0][2],
                         &g[0][3], &n[1], &g[1][0], &g[1][1], &g[1][2], &g[1][3], &n[2], &g[2][0], &g[2][1],
                         &g[2][2], &g[2][3]);
    };
    int n[3];
    double g[3][4];
    // From (-5, 1) to (15, 3): enters at x = 0 (y = 1.5), leaves at x = 10 (y = 2.5).
    ASSERT_EQ(clip(-5, 1, 15, 3, n, g), 0);
    EXPECT_EQ(n[0], 1);
    EXPECT_EQ(n[1], 1);
    EXPECT_EQ(n[2], 1);
    EXPECT_DOUBLE_EQ(g[0][0], -5.0);
    EXPECT_DOUBLE_EQ(g[0][2], 0.0);
    EXPECT_DOUBLE_EQ(g[1][0], 0.0);
    EXPECT_DOUBLE_EQ(g[1][1], 1.5);
    EXPECT_DOUBLE_EQ(g[1][2], 10.0);
    EXPECT_DOUBLE_EQ(g[1][3], 2.5);
    EXPECT_DOUBLE_EQ(g[2][2], 15.0);
    // Wholly outside: no inside part.
    ASSERT_EQ(clip(-5, 6, 15, 8, n, g), 0);
    EXPECT_EQ(n[1], 0);
    // Wholly inside: the segment itself, no part before or after.
    ASSERT_EQ(clip(1, 1, 2, 2, n, g), 0);
    EXPECT_EQ(n[0], 0);
    EXPECT_EQ(n[1], 1);
    EXPECT_EQ(n[2], 0);
    EXPECT_DOUBLE_EQ(g[1][2], 2.0);
    // A box whose minimum exceeds its maximum is refused.
    x1 = -1;
    EXPECT_EQ(clip(1, 1, 2, 2, n, g), -1);
}

TEST(PlaneClip, PolylineByConcaveContourSplitsIntoInsideAndOutsideParts)
{
    Buffer b(200);
    std::vector<int> contour = b.add(kU);
    std::vector<int> line = b.add({{-1, 4}, {7, 4}});
    int contourCount = static_cast<int>(contour.size()), lineCount = 2;
    std::vector<int> inside(200, 0), outside(200, 0);
    int insideCount = 0, outsideCount = 0, cap = 200;
    ASSERT_EQ(VD_J_CLP3(b.records.data(), &b.width, &b.x, &b.y, &b.z, &b.count, &b.capacity, contour.data(),
                        &contourCount, line.data(), &lineCount, inside.data(), &insideCount, &cap,
                        outside.data(), &outsideCount, &cap),
              0);
    EXPECT_EQ(b.pieces(inside, insideCount), (std::vector<Points>{{{0, 4}, {2, 4}}, {{4, 4}, {6, 4}}}));
    EXPECT_EQ(b.pieces(outside, outsideCount),
              (std::vector<Points>{{{-1, 4}, {0, 4}}, {{2, 4}, {4, 4}}, {{6, 4}, {7, 4}}}));
    EXPECT_EQ(b.count, 10 + 4); // the four crossings were appended
}

TEST(PlaneClip, ObjectClippingKeepsTheInsideRunsWithInterpolatedZ)
{
    Buffer b(200);
    std::vector<int> contour = b.add(kU, true);
    // A polyline climbing from z 0 to z 8 across the U and down inside its right arm.
    std::vector<int> object = b.add({{-1, 4}, {7, 4}});
    b.records[static_cast<size_t>(object[1] - 1) * 3 + 2] = 8.0;
    int contourCount = static_cast<int>(contour.size()), objectCount = 2, cap = 200;
    double tol = 1e-4;
    std::vector<int> objectList(200, 0);
    std::copy(object.begin(), object.end(), objectList.begin());
    std::vector<char> work(200, 0);
    ASSERT_EQ(VD_JJ_CRI(b.records.data(), &b.width, &b.x, &b.y, contour.data(), &contourCount), 0);
    ASSERT_EQ(VD_J_STRL(b.records.data(), &b.width, &b.x, &b.y, &b.z, &b.count, &b.capacity, work.data(),
                        &tol, contour.data(), &contourCount, &cap, objectList.data(), &objectCount, &cap),
              0);
    const std::vector<Points> pieces = b.pieces(objectList, objectCount);
    ASSERT_EQ(pieces, (std::vector<Points>{{{0, 4}, {2, 4}}, {{4, 4}, {6, 4}}}));
    // z runs 0..8 over x = -1..7: at x = 0 it is 1, at x = 6 it is 7.
    EXPECT_NEAR(b.records[static_cast<size_t>(objectList[0] - 1) * 3 + 2], 1.0, 1e-12);
    EXPECT_NEAR(b.records[static_cast<size_t>(objectList[objectCount - 1] - 1) * 3 + 2], 7.0, 1e-12);
}

TEST(PlaneClip, PointLocationInsideOutsideAndOnTheContour)
{
    Buffer b(100);
    std::vector<int> contour = b.add(kU, true);
    int count = static_cast<int>(contour.size());
    double tol = 1e-4;
    const struct
    {
        double x, y;
        int where;
    } cases[] = {{1, 1, 1}, {5, 5, 1}, {3, 4, 0}, {3, 2.5, 0},     {-1, 3, 0},
                 {3, 2, 2}, {6, 3, 2}, {0, 0, 2}, {3, 2.00005, 2}, {3, 1.999, 1}};
    for (const auto& c : cases)
    {
        double x = c.x, y = c.y;
        EXPECT_EQ(VD_MM_KKKA(contour.data(), &count, b.records.data(), &b.width, &b.x, &b.y, &x, &y, &tol),
                  c.where)
            << c.x << ", " << c.y;
    }
    int two = 2;
    double x = 0, y = 0;
    EXPECT_LT(VD_MM_KKKA(contour.data(), &two, b.records.data(), &b.width, &b.x, &b.y, &x, &y, &tol), 0);
}

TEST(PlaneClip, ListPreparationDropsRepeatsAndOrientationTurnsClockwiseContours)
{
    Buffer b(100);
    std::vector<int> list = b.add({{0, 0}, {0, 0}, {0, 4}, {4, 4}, {4, 0}, {0, 0}});
    list.push_back(list.front()); // closed on the first record
    int count = static_cast<int>(list.size()), cap = 100;
    double tol = 1e-6;
    ASSERT_EQ(VD_JJ_CRLI(b.records.data(), &b.width, &b.x, &b.y, &b.z, &b.count, &b.capacity, list.data(),
                         &count, &cap, &tol),
              0);
    EXPECT_EQ(std::vector<int>(list.begin(), list.begin() + count), (std::vector<int>{1, 3, 4, 5, 1}));
    // Clockwise: reversed in place.
    ASSERT_EQ(VD_JJ_CRI(b.records.data(), &b.width, &b.x, &b.y, list.data(), &count), 0);
    EXPECT_EQ(std::vector<int>(list.begin(), list.begin() + count), (std::vector<int>{1, 5, 4, 3, 1}));
    // Three points on a line have no area.
    std::vector<int> flat = b.add({{0, 0}, {1, 1}, {2, 2}}, true);
    int flatCount = 4;
    EXPECT_EQ(VD_JJ_CRI(b.records.data(), &b.width, &b.x, &b.y, flat.data(), &flatCount), -2);
    // A list naming a record that does not exist is refused.
    std::vector<int> bad = {1, 2, 999};
    int badCount = 3;
    EXPECT_EQ(VD_JJ_CRLI(b.records.data(), &b.width, &b.x, &b.y, &b.z, &b.count, &b.capacity, bad.data(),
                         &badCount, &cap, &tol),
              -1);
}

double areaOf(const Points& loop)
{
    double a = 0.0;
    for (size_t i = 0; i + 1 < loop.size(); ++i)
        a += loop[i].first * loop[i + 1].second - loop[i + 1].first * loop[i].second;
    return 0.5 * a;
}

struct Common
{
    int code;
    std::vector<Points> loops;
};

Common commonArea(const Points& first, const Points& second)
{
    Buffer b(500);
    std::vector<int> p = b.add(first, true), q = b.add(second, true);
    int pc = static_cast<int>(p.size()), qc = static_cast<int>(q.size()), cap = 500, rc = 0;
    std::vector<int> result(500, 0), pairs(1000, 0);
    double tol = 1e-6;
    Common c;
    c.code = VD_JJ_CR1S(b.records.data(), &b.width, &b.x, &b.y, &b.count, &b.capacity, p.data(), &pc, &cap,
                        q.data(), &qc, &cap, result.data(), &rc, &cap, &tol, pairs.data(), &cap);
    c.loops = b.pieces(result, rc);
    return c;
}

TEST(PlaneClip, CommonAreaOfTwoContours)
{
    // Two overlapping squares: their common part is the unit square [1,2]x[1,2].
    Common c = commonArea({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {{1, 1}, {3, 1}, {3, 3}, {1, 3}});
    ASSERT_EQ(c.code, 0);
    ASSERT_EQ(c.loops.size(), 1u);
    EXPECT_NEAR(areaOf(c.loops[0]), 1.0, 1e-12);
    EXPECT_EQ(c.loops[0].front(), c.loops[0].back()); // closed

    // A bar across the U: two separate pieces inside its arms, each 2 x 1.
    c = commonArea(kU, {{-1, 4}, {7, 4}, {7, 5}, {-1, 5}});
    ASSERT_EQ(c.code, 0);
    ASSERT_EQ(c.loops.size(), 2u);
    EXPECT_NEAR(areaOf(c.loops[0]), 2.0, 1e-12);
    EXPECT_NEAR(areaOf(c.loops[1]), 2.0, 1e-12);

    // One inside the other (clockwise given): the inner one; apart: nothing.
    c = commonArea({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{1, 1}, {1, 2}, {2, 2}, {2, 1}});
    ASSERT_EQ(c.loops.size(), 1u);
    EXPECT_NEAR(areaOf(c.loops[0]), 1.0, 1e-12);
    c = commonArea({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{5, 5}, {6, 5}, {6, 6}, {5, 6}});
    EXPECT_EQ(c.code, 0);
    EXPECT_TRUE(c.loops.empty());
    // Identical contours: the contour itself, once.
    c = commonArea(kU, kU);
    ASSERT_EQ(c.loops.size(), 1u);
    EXPECT_NEAR(areaOf(c.loops[0]), 28.0, 1e-12);
}
} // namespace
} // namespace planeClipTest
