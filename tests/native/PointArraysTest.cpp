// Duplicate points, the nearest-point search, chain ordering and the centre of mass.

#include "VdMathematicsNative.h"

#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <random>
#include <vector>

namespace pointArraysTest
{
namespace
{
// Records of width 3 (x, y, z).
std::vector<double> records3(std::initializer_list<std::array<double, 3>> points)
{
    std::vector<double> r;
    for (const auto& p : points)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

TEST(PointArrays, DuplicatesAreMarkedAfterTheirFirstOccurrenceAndRemovedInOrder)
{
    // 0 and 3 coincide, 1 and 4 lie within 0.01 in plan (z differs), 2 is apart.
    std::vector<double> r = records3({{0, 0, 1}, {5, 5, 2}, {9, 1, 3}, {0, 0, 4}, {5.005, 5, 5}});
    int width = 3, x = 1, y = 2, count = 5;
    double tol = 0.01;
    std::vector<char> marks(5, 0);
    std::vector<int> work(5, 0);
    EXPECT_EQ(VD_II_DENT(r.data(), &width, &x, &y, &count, &tol, marks.data(), work.data()), 2);
    EXPECT_EQ(marks, (std::vector<char>{0, 0, 0, -9, -9}));

    int mark = -9;
    EXPECT_EQ(VD_J_CLNT(r.data(), &width, &count, &mark, marks.data()), 2);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(std::vector<double>(r.begin(), r.begin() + 9),
              (std::vector<double>{0, 0, 1, 5, 5, 2, 9, 1, 3}));
}

TEST(PointArrays, AChainOfNearPointsKeepsEveryPointNotNearAnUnmarkedOne)
{
    // 0, 0.6, 1.2 with tolerance 1: 0.6 is near 0 (marked); 1.2 is near only the marked 0.6.
    std::vector<double> r = records3({{0, 0, 0}, {0.6, 0, 0}, {1.2, 0, 0}});
    int width = 3, x = 1, y = 2, count = 3;
    double tol = 1.0;
    std::vector<char> marks(3, 0);
    std::vector<int> work(3);
    EXPECT_EQ(VD_II_DENT(r.data(), &width, &x, &y, &count, &tol, marks.data(), work.data()), 1);
    EXPECT_EQ(marks, (std::vector<char>{0, -9, 0}));
}

TEST(PointArrays, DuplicateMarkingMatchesAPairwiseCheckOnRandomGrids)
{
    // Points snapped to a coarse grid so that many coincide, and many share an x.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> cell(0, 30);
    const int n = 2000;
    std::vector<double> r;
    for (int i = 0; i < n; ++i)
        r.insert(r.end(), {cell(random) * 0.5, cell(random) * 0.5});
    int width = 2, x = 1, y = 2, count = n;
    double tol = 0.6; // neighbours on the grid (0.5 apart) are within it, diagonals are not
    std::vector<char> marks(n, 0);
    std::vector<int> work(n);
    const int marked = VD_II_DENT(r.data(), &width, &x, &y, &count, &tol, marks.data(), work.data());
    int expectedMarked = 0;
    std::vector<bool> duplicate(n, false);
    for (int i = 0; i < n; ++i)
    {
        for (int j = 0; j < i && !duplicate[i]; ++j)
            if (!duplicate[j] && std::hypot(r[2 * i] - r[2 * j], r[2 * i + 1] - r[2 * j + 1]) <= tol)
                duplicate[i] = true;
        expectedMarked += duplicate[i];
        ASSERT_EQ(marks[i] == -9, duplicate[i]) << i;
    }
    EXPECT_EQ(marked, expectedMarked);
}

TEST(PointArrays, CompactingRemovesOnlyTheGivenMarkAndRefusesBadCounts)
{
    std::vector<double> r = {1, 1, 2, 2, 3, 3, 4, 4};
    std::vector<char> marks = {7, 0, 7, -9};
    int width = 2, count = 4, mark = 7;
    EXPECT_EQ(VD_J_CLNT(r.data(), &width, &count, &mark, marks.data()), 2);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(r[0], 2);
    EXPECT_EQ(r[2], 4);
    EXPECT_EQ(marks[1], -9); // the marks move with their records
    // Only the low 8 bits of the mark value count: 0x1F7 matches the byte -9 (0xF7).
    int lowBits = 0x1F7;
    EXPECT_EQ(VD_J_CLNT(r.data(), &width, &count, &lowBits, marks.data()), 1);
    EXPECT_EQ(count, 1);
    int negative = -1;
    EXPECT_EQ(VD_J_CLNT(r.data(), &width, &negative, &mark, marks.data()), -1);
}

TEST(PointArrays, NearestPointSearchThroughThePreparedOrder)
{
    std::vector<double> r = records3({{0, 0, 0}, {10, 0, 5}, {10, 0.05, 9}, {3, 4, 0}});
    int width = 3, x = 1, y = 2, z = 3, count = 4;
    double tol = 0.1, zTol = 0.0;
    std::vector<int> work(4, 0);
    ASSERT_EQ(VD_MM_XSHT(r.data(), &width, &x, &y, &z, &count, &tol, work.data()), 0);
    EXPECT_EQ(work, (std::vector<int>{1, 4, 2, 3}));
    double px = 10.0, py = 0.04, pz = 5.0;
    EXPECT_EQ(VD_JJ_XSHT(r.data(), &width, &x, &y, &z, &count, &tol, &zTol, work.data(), &px, &py, &pz), 3);
    zTol = 1.0; // now record 3 (z 9) is too far in z
    EXPECT_EQ(VD_JJ_XSHT(r.data(), &width, &x, &y, &z, &count, &tol, &zTol, work.data(), &px, &py, &pz), 2);
    px = 5.0;
    EXPECT_EQ(VD_JJ_XSHT(r.data(), &width, &x, &y, &z, &count, &tol, &zTol, work.data(), &px, &py, &pz), 0);
}

TEST(PointArrays, ChainOrderFromTheStartWithLengthsAlongIt)
{
    // A staircase given out of order, with a repeated point.
    std::vector<double> r = records3({{2, 0, 0}, {0, 0, 0}, {2, 2, 0}, {1, 0, 0}, {2, 0, 0}});
    std::vector<int> attributes = {20, 0, 22, 10, 99};
    int count = 5;
    double sx = -1, sy = 0, tol = 1e-9;
    ASSERT_EQ(VD_NJ_SRTL(r.data(), attributes.data(), &count, &sx, &sy, &tol), 0);
    ASSERT_EQ(count, 4);
    EXPECT_EQ(std::vector<double>(r.begin(), r.begin() + 12),
              (std::vector<double>{0, 0, 0, 1, 0, 1, 2, 0, 2, 2, 2, 4}));
    EXPECT_EQ(std::vector<int>(attributes.begin(), attributes.begin() + 4),
              (std::vector<int>{0, 10, 20, 22}));
}

TEST(PointArrays, CentreOfMassOfPolygonsAndOfPointsWithoutArea)
{
    // An L made of the rectangle [0,2]x[0,1] (centre (1, 0.5), area 2) and the square
    // [0,1]x[1,2] (centre (0.5, 1.5), area 1): ((1 * 2 + 0.5 * 1) / 3, (0.5 * 2 + 1.5 * 1) / 3).
    std::vector<double> l = {0, 0, 2, 0, 2, 1, 1, 1, 1, 2, 0, 2};
    int count = 6;
    double cx = 0, cy = 0;
    ASSERT_EQ(VD_MM_CMS(l.data(), &count, &cx, &cy), 0);
    EXPECT_NEAR(cx, 2.5 / 3.0, 1e-12);
    EXPECT_NEAR(cy, 2.5 / 3.0, 1e-12);
    // The same clockwise, far from the origin.
    std::vector<double> far;
    for (int i = count - 1; i >= 0; --i)
        far.insert(far.end(), {l[2 * i] + 1e6, l[2 * i + 1] - 2e6});
    ASSERT_EQ(VD_MM_CMS(far.data(), &count, &cx, &cy), 0);
    EXPECT_NEAR(cx, 1e6 + 2.5 / 3.0, 1e-6);
    EXPECT_NEAR(cy, -2e6 + 2.5 / 3.0, 1e-6);
    // Collinear points: their mean.
    std::vector<double> line = {0, 0, 1, 1, 5, 5};
    count = 3;
    ASSERT_EQ(VD_MM_CMS(line.data(), &count, &cx, &cy), 0);
    EXPECT_DOUBLE_EQ(cx, 2.0);
    count = 0;
    EXPECT_EQ(VD_MM_CMS(line.data(), &count, &cx, &cy), -1);
}
} // namespace
} // namespace pointArraysTest
