// Grid points inside closed boundaries: alignment, staggering, thinning, displacement and
// the points lying inside, checked by hand and by an independent point-in-polygon test.

#include "vdutGridPoints.h"

#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "ed/acedOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

namespace vdutGridPointsTest
{
namespace
{
// Tests vdutGridPoints, which fills a closed boundary with grid points and appends no points when
// it refuses. Small squares with hand-worked coordinates check alignment and staggering, an
// L-shape and a circle check that the points lie inside, and displacement and thinning, which
// involve chance, are checked by bounds. The fixture makes its own database the working one for
// the length of a test and then puts the previous one back. Boundaries are mostly built with new
// for a single call, and the tests do not delete them.
class VdutGridPointsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    }
    // Runs before m_db is destroyed, so the host is not left pointing at a database that is gone.
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    // Adds the corners in the order given and makes no call to close the polyline; the tests
    // expect the edge from the last corner to the first to count all the same.
    static AcDbPolyline* polygon(const std::vector<std::pair<double, double>>& corners)
    {
        auto* polyline = new AcDbPolyline();
        for (size_t i = 0; i < corners.size(); ++i)
            polyline->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(corners[i].first, corners[i].second));
        return polyline;
    }
    static AcDbPolyline* square10() { return polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}); }
    // The sorted distinct coordinates, rounded to 1e-9.
    static std::set<long long> coordinates(const AcArray<AcGePoint3d>& points, bool x)
    {
        // Whole numbers compare exactly, so tiny rounding differences do not split one grid line
        // in two, and the set folds the nine points of a 3 x 3 grid into three values.
        std::set<long long> values;
        for (int i = 0; i < points.length(); ++i)
            values.insert(std::llround((x ? points[i].x : points[i].y) * 1e9));
        return values;
    }
    // Rounds the expected numbers just as coordinates() does; the two scales must stay equal for
    // the sets to match.
    static std::set<long long> values(std::initializer_list<double> list)
    {
        std::set<long long> result;
        for (double v : list)
            result.insert(std::llround(v * 1e9));
        return result;
    }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};

TEST_F(VdutGridPointsTest, AlignmentPlacesTheFirstColumnAndRow)
{
    // Square of side 10, steps 3: through (1.5, 1.5) the 9 points at 1.5, 4.5, 7.5.
    const double base[2] = {1.5, 1.5};
    AcArray<AcGePoint3d> points;
    // After the boundary come the two steps, the angle, the staggering flag and the result array,
    // then the displacement flag with its minimum distance, the alignment with its base point, and
    // the thinning flag with the percentage to keep.
    ASSERT_EQ(vdutGridPoints(square10(), 3, 3, 0, 0, points, 0, 0, 4, base, 0, 100), 1);
    EXPECT_EQ(points.length(), 9);
    EXPECT_EQ(coordinates(points, true), values({1.5, 4.5, 7.5}));
    EXPECT_EQ(coordinates(points, false), values({1.5, 4.5, 7.5}));

    // A base point left of and below the frame: the offsets still fall inside one step.
    const double below[2] = {-4.0, -8.5};
    // Emptied between calls so that the sets below hold the points of one call only.
    points.setLogicalLength(0);
    ASSERT_EQ(vdutGridPoints(square10(), 3, 3, 0, 0, points, 0, 0, 4, below, 0, 100), 1);
    // -4 + 2 * 3 = 2 is the first column inside the square.
    EXPECT_EQ(coordinates(points, true), values({2, 5, 8}));
    // -8.5 + 3 * 3 = 0.5, and a fourth row still fits at 9.5.
    EXPECT_EQ(coordinates(points, false), values({0.5, 3.5, 6.5, 9.5}));

    // Alignment 2 (upper and right edges): 10 mod 3 = 1.
    points.setLogicalLength(0);
    ASSERT_EQ(vdutGridPoints(square10(), 3, 3, 0, 0, points, 0, 0, 2, nullptr, 0, 100), 1);
    // The next line would be at 10, on the edge itself, and gives no point.
    EXPECT_EQ(coordinates(points, true), values({1, 4, 7}));
    EXPECT_EQ(coordinates(points, false), values({1, 4, 7}));

    // Alignment 1 aligns the rows only, 3 the columns only.
    points.setLogicalLength(0);
    ASSERT_EQ(vdutGridPoints(square10(), 3, 3, 0, 0, points, 0, 0, 1, nullptr, 0, 100), 1);
    // Only the rows are checked, since this alignment says nothing about where the columns start.
    EXPECT_EQ(coordinates(points, false), values({1, 4, 7}));
    points.setLogicalLength(0);
    ASSERT_EQ(vdutGridPoints(square10(), 3, 3, 0, 0, points, 0, 0, 3, nullptr, 0, 100), 1);
    EXPECT_EQ(coordinates(points, true), values({1, 4, 7}));
}

TEST_F(VdutGridPointsTest, StaggeredColumnsAlternateByOneStep)
{
    const double base[2] = {1.0, 1.0};
    AcArray<AcGePoint3d> points;
    ASSERT_EQ(vdutGridPoints(square10(), 3, 3, 0, 1, points, 0, 0, 4, base, 0, 100), 1);
    std::set<long long> even;
    std::set<long long> odd;
    for (int i = 0; i < points.length(); ++i)
    {
        // Recovers the column number from x, for example (4 - 1) / 3 = 1; rounding absorbs small
        // errors in the coordinate.
        const int column = static_cast<int>(std::lround((points[i].x - 1.0) / 3.0));
        (column % 2 == 0 ? even : odd).insert(std::llround(points[i].y * 1e9));
    }
    // Within a column the points lie two steps apart, and odd columns start one step higher: 1 and
    // 7 against 4.
    EXPECT_EQ(even, values({1, 7}));
    EXPECT_EQ(odd, values({4}));
}

TEST_F(VdutGridPointsTest, PointsLieInsideANonConvexBoundaryAtAnyAngle)
{
    // An L-shaped area; an independent even-odd test on its corners is the truth.
    const std::vector<std::pair<double, double>> corners = {{0, 0}, {20, 0}, {20, 6}, {8, 6}, {8, 15}, {0, 15}};
    // Counts the edges crossed by a ray from p towards greater x; an odd number means inside.
    auto inside = [&](const AcGePoint3d& p) {
        bool in = false;
        // j trails i by one corner and starts at the last, so the closing edge is tested too.
        for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++)
        {
            const auto& a = corners[i];
            const auto& b = corners[j];
            // True only if the edge's ends lie on different sides of p's height. This skips
            // horizontal edges, so the division below never has a zero divisor, and a corner
            // shared by two edges is not counted twice.
            if ((a.second > p.y) != (b.second > p.y) &&
                p.x < (b.first - a.first) * (p.y - a.second) / (b.second - a.second) + a.first)
                in = !in;
        }
        return in;
    };
    for (double angle : {0.0, 17.0, 45.0, 120.0})
        for (int displace : {0, 1})
        {
            AcArray<AcGePoint3d> points;
            // With displacement on, the moved points must be inside as well, not just the grid
            // nodes they came from.
            ASSERT_EQ(vdutGridPoints(polygon(corners), 1.3, 0.9, angle, 0, points, displace, 0.3, 0, nullptr, 0, 100), 1);
            // About area / cell (6 * 20 + 9 * 8 = 192 over 1.17) points, every one inside.
            EXPECT_GT(points.length(), 140) << angle;
            EXPECT_LT(points.length(), 190) << angle;
            for (int i = 0; i < points.length(); ++i)
                EXPECT_TRUE(inside(points[i])) << angle << ": " << points[i].x << ", " << points[i].y;
        }
    // A circle: within its radius.
    AcArray<AcGePoint3d> points;
    ASSERT_EQ(vdutGridPoints(new AcDbCircle(AcGePoint3d(5, 5, 2), AcGeVector3d::kZAxis, 4.0), 1, 1, 30, 0, points, 0, 0,
                             0, nullptr, 0, 100),
              1);
    // The area is 16 * pi, about 50 cells of 1 x 1; the bound leaves room for cells cut by the
    // rim.
    EXPECT_GT(points.length(), 40);
    for (int i = 0; i < points.length(); ++i)
        EXPECT_LE(std::hypot(points[i].x - 5, points[i].y - 5), 4.0 + 1e-9);
}

TEST_F(VdutGridPointsTest, DisplacementStaysWithinHalfTheFreeSpace)
{
    const double base[2] = {1.5, 1.5};
    AcArray<AcGePoint3d> points;
    ASSERT_EQ(vdutGridPoints(square10(), 3, 3, 0, 0, points, 1, 1.0, 4, base, 0, 100), 1);
    // All nine stay: a shift below 1 from nodes between 1.5 and 7.5 cannot leave the square.
    ASSERT_EQ(points.length(), 9);
    double moved = 0.0;
    for (int i = 0; i < points.length(); ++i)
    {
        // Finds the node a point came from by rounding to the nearest one, which works because the
        // shift stays below half a step, 1.5.
        const double gx = 1.5 + 3.0 * std::round((points[i].x - 1.5) / 3.0);
        const double gy = 1.5 + 3.0 * std::round((points[i].y - 1.5) / 3.0);
        const double distance = std::hypot(points[i].x - gx, points[i].y - gy);
        EXPECT_LT(distance, 1.0); // (3 - 1) / 2
        moved = std::max(moved, distance);
    }
    // Without this the bound above would also pass if no point had moved.
    EXPECT_GT(moved, 0.0);
    // A minimum distance equal to the smaller step leaves the points where they were.
    points.setLogicalLength(0);
    // (3 - 3) / 2 leaves no room to move.
    ASSERT_EQ(vdutGridPoints(square10(), 3, 3, 0, 0, points, 1, 3.0, 4, base, 0, 100), 1);
    EXPECT_EQ(coordinates(points, true), values({1.5, 4.5, 7.5}));
}

TEST_F(VdutGridPointsTest, ThinningKeepsAboutTheShareAsked)
{
    const std::vector<std::pair<double, double>> big = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // Nodes run from 0.5 to 99.5 both ways, clear of the edges, which gives exactly 100 x 100
    // points.
    const double base[2] = {0.5, 0.5};
    AcArray<AcGePoint3d> all;
    ASSERT_EQ(vdutGridPoints(polygon(big), 1, 1, 0, 0, all, 0, 0, 4, base, 1, 100), 1);
    EXPECT_EQ(all.length(), 10000);
    AcArray<AcGePoint3d> half;
    ASSERT_EQ(vdutGridPoints(polygon(big), 1, 1, 0, 0, half, 0, 0, 4, base, 1, 50), 1);
    // Kept with chance 5001 / 10001: the count lies within 5 standard deviations (50 each).
    EXPECT_NEAR(half.length(), 5000, 250);
    AcArray<AcGePoint3d> none;
    // A share of 0 may still keep a point: 10000 draws at 1 in 10001 give about one on average, so
    // the bound is not 0.
    ASSERT_EQ(vdutGridPoints(polygon(big), 1, 1, 0, 0, none, 0, 0, 4, base, 1, 0), 1);
    EXPECT_LE(none.length(), 8); // one in 10001 on average
}

TEST_F(VdutGridPointsTest, UnsupportedBoundariesAndStepsFail)
{
    // Shared by all the failing calls, so the check at the end shows that none of them added a
    // point.
    AcArray<AcGePoint3d> points;
    // Lives on the stack, so the call must not delete it when it refuses it.
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0));
    EXPECT_EQ(vdutGridPoints(&line, 1, 1, 0, 0, points, 0, 0, 0, nullptr, 0, 100), 0); // not deleted
    EXPECT_EQ(vdutGridPoints(nullptr, 1, 1, 0, 0, points, 0, 0, 0, nullptr, 0, 100), 0);
    // Two corners enclose no area.
    EXPECT_EQ(vdutGridPoints(polygon({{0, 0}, {10, 0}}), 1, 1, 0, 0, points, 0, 0, 0, nullptr, 0, 100), 0);
    // Steps of 0 or less (or not a number) would never advance: failure, not a loop.
    for (const auto& steps : std::vector<std::pair<double, double>>{{0, 1}, {1, 0}, {-1, 1}, {1, -2}, {NAN, 1}})
        EXPECT_EQ(vdutGridPoints(square10(), steps.first, steps.second, 0, 0, points, 0, 0, 0, nullptr, 0, 100), 0);
    EXPECT_EQ(points.length(), 0);
}

// Columns x rows beyond what memory holds: refused with a message before anything is made.
TEST_F(VdutGridPointsTest, AGridTooLargeIsRefusedBeforeAnythingIsAllocated)
{
    // The first row asks for 100000 x 100000 points on the 10 x 10 square. In the last, 10 /
    // 5e-324 overflows a double to infinity, so the size has to be judged before it is turned into
    // an integer.
    const struct
    {
        double stepX, stepY;
        int staggered;
    } tooLarge[] = {{1e-4, 1e-4, 0}, {1e-9, 1, 0}, {1, 1e-9, 1}, {1e-300, 1e-300, 0}, {5e-324, 10, 0}};
    for (const auto& c : tooLarge)
    {
        // Cleared for each row so that the message found below belongs to this call and not to the
        // one before.
        vdhost::clearCommandLine();
        AcArray<AcGePoint3d> points;
        // A point already in the array, which a refused call must neither remove nor add to.
        points.append(AcGePoint3d(1, 2, 3));
        EXPECT_EQ(vdutGridPoints(square10(), c.stepX, c.stepY, 0, c.staggered, points, 0, 0, 0, nullptr, 0, 100), 0)
            << c.stepX << " x " << c.stepY;
        EXPECT_EQ(points.length(), 1);
        EXPECT_NE(vdhost::commandLineText().find(L"is too large: at most 16777216 points"), std::wstring::npos)
            << c.stepX << " x " << c.stepY;
    }
}
} // namespace
} // namespace vdutGridPointsTest
