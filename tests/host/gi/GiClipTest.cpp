/*
 * Checks how drawn geometry is cut to clip boundaries pushed through the world geometry. A test
 * hands a body to the fixture's drawWorld, the display context runs it through the test drawable,
 * and the resulting primitives land in the shared display list, where points, clip depth and flags
 * are read by index. Records keep the order of the drawing calls, so a missing or extra piece
 * shifts the indexes after it; the tests that index the list therefore check its size first. The
 * last test goes without a context and asks a clip region directly about line intervals and
 * points.
 */
#include "GiTestDrawable.h"

#include "gi/AcGiClipBoundary.h"
#include "gi/AcGiTextStyle.h"
#include "gi/AcGiWorldGeometry.h"
#include "gi/GiClipRegion.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <cmath>

namespace giClipTest
{
using vdhost::GiDisplayContext;
using vdhost::GiDisplayList;
using vdhost::GiPrimitive;

namespace
{
// The points are 2D and callers switch on extras such as the front and back planes themselves. Two
// points stand for opposite corners of a rectangle, three or more for a polygon.
AcGiClipBoundary boundary(std::initializer_list<AcGePoint2d> points,
                          AcGeVector3d normal = AcGeVector3d::kZAxis)
{
    AcGiClipBoundary b;
    b.m_vNormal = normal;
    for (const AcGePoint2d& p : points)
        b.m_aptPoints.append(p);
    return b;
}

// Shoelace area of a loop in the XY plane.
double area(const std::vector<AcGePoint3d>& loop)
{
    // The sum is signed by the winding, so the absolute value serves loops of either direction.
    // The modulo joins the last point to the first, and an empty loop gives 0. For the square
    // 2..10 x 2..10 the products add up to 128, which gives 64.
    double twice = 0.0;
    for (std::size_t i = 0; i < loop.size(); ++i)
    {
        const AcGePoint3d& p = loop[i];
        const AcGePoint3d& q = loop[(i + 1) % loop.size()];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::fabs(twice) / 2.0;
}

double filledArea(const GiDisplayList& list)
{
    // Adding up the pieces makes the result independent of how an area is divided, as long as the
    // pieces do not overlap.
    double total = 0.0;
    for (const GiPrimitive& p : list)
        if (p.filled)
            total += area(p.points);
    return total;
}

double outlineLength(const GiDisplayList& list)
{
    // Counts the steps between stored points only. The edge from the last point back to the first
    // of a closed polyline is not added, and a polygon record is left out by its kind.
    double total = 0.0;
    for (const GiPrimitive& p : list)
        if (p.outlined && p.kind == GiPrimitive::kPolyline)
            for (std::size_t i = 1; i < p.points.size(); ++i)
                total += p.points[i - 1].distanceTo(p.points[i]);
    return total;
}

class GiClipTest : public ::testing::Test
{
protected:
    GiDisplayList list;
    // Built from list, so list has to be declared before it: members are constructed in this order
    // and destroyed in reverse.
    GiDisplayContext context{list};
    GiTestDrawable drawable;

    void drawWorld(std::function<void(AcGiWorldGeometry&, AcGiSubEntityTraits&)> body)
    {
        // The callback refers to body, which lives until drawWorld returns, long enough for the
        // draw on the next line.
        drawable.onWorldDraw = [&](AcGiWorldDraw* wd) { body(wd->geometry(), wd->subEntityTraits()); };
        context.draw(&drawable);
    }
};

const AcGePoint2d kSquare[] = {{0, 0}, {10, 10}}; // two points: the rectangle of their box
} // namespace

TEST_F(GiClipTest, LinesAreCutToTheBoundaryAndFreeAfterThePop)
{
    AcGiClipBoundary square = boundary({kSquare[0], kSquare[1]});
    drawWorld(
        [&](AcGiWorldGeometry& g, AcGiSubEntityTraits&)
        {
            EXPECT_TRUE(g.pushClipBoundary(&square));
            const AcGePoint3d across[] = {{-5, 5, 0}, {15, 5, 0}};
            // Runs from x = -5 to 15 at y = 5, so 0..10 remains.
            g.polyline(2, across);
            // In, out over the top, and in again: two pieces.
            const AcGePoint3d zigzag[] = {{2, 2, 0}, {4, 14, 0}, {6, 2, 0}};
            g.polyline(3, zigzag);
            const AcGePoint3d inside[] = {{1, 1, 0}, {9, 9, 0}};
            g.polyline(2, inside);
            // Lies wholly beyond x = 10 and must leave no record, not even an empty one.
            const AcGePoint3d outside[] = {{20, 0, 0}, {30, 0, 0}};
            g.polyline(2, outside);
            g.popClipBoundary();
            g.polyline(2, across);
        });
    // One piece of the crossing line, two of the zigzag, the inside line, and the crossing line
    // again after the pop.
    ASSERT_EQ(list.size(), 5u);
    EXPECT_TRUE(list[0].clipped);
    EXPECT_EQ(list[0].clipDepth, 1);
    EXPECT_TRUE(list[0].points[0].isEqualTo(AcGePoint3d(0, 5, 0)));
    EXPECT_TRUE(list[0].points[1].isEqualTo(AcGePoint3d(10, 5, 0)));
    // The zigzag leaves at y = 10: x = 2 + 2 * 8/12 on the way up.
    EXPECT_TRUE(list[1].points[1].isEqualTo(AcGePoint3d(2 + 16.0 / 12.0, 10, 0)));
    // On the way down the line passes y = 10 after 4/12 of its length: 4 + 2 * 4/12 equals 6 -
    // 16/12.
    EXPECT_TRUE(list[2].points[0].isEqualTo(AcGePoint3d(6 - 16.0 / 12.0, 10, 0)));
    EXPECT_FALSE(list[3].clipped); // wholly inside: kept as drawn
    EXPECT_EQ(list[4].clipDepth, 0);
    EXPECT_EQ(list[4].points[0].x, -5.0);
}

TEST_F(GiClipTest, FilledAreasAreCutByConvexAndConcaveBoundaries)
{
    // An L-shaped boundary: the square 0..10 without its upper right quarter 5..10 x 5..10.
    AcGiClipBoundary ell = boundary({{0, 0}, {10, 0}, {10, 5}, {5, 5}, {5, 10}, {0, 10}});
    AcGiClipBoundary square = boundary({kSquare[0], kSquare[1]});
    // The same L with a repeated corner and a vertex halfway along an edge.
    AcGiClipBoundary untidyEll =
        boundary({{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 5}, {5, 5}, {5, 10}, {0, 10}, {0, 0}});
    // Boundaries that enclose nothing: everything is outside them.
    AcGiClipBoundary collinear = boundary({{0, 0}, {5, 5}, {10, 10}});
    // Three equal points rather than one, because a boundary of a single point is refused at the
    // push and would not reach the clipper.
    AcGiClipBoundary onePoint = boundary({{3, 3}, {3, 3}, {3, 3}});
    // Two points with the same x make a rectangle of no width.
    AcGiClipBoundary zeroWidth = boundary({{5, 0}, {5, 10}});
    // Runs out to x = 10 and back along the same line, so the loop has edges but no area.
    AcGiClipBoundary spike = boundary({{0, 0}, {10, 0}, {5, 0}});
    struct Case
    {
        const char* what;
        AcGiClipBoundary* clip;
        // The filled square overlaps 0..10 in 2..10 both ways, 8 x 8 = 64. The quarter missing
        // from the L takes away 5 x 5 = 25.
        double expectedArea;    // of the filled square 2..12 x 2..12 inside
        // Of the outline, the sides at x = 2 and y = 2 survive with a length of 8 each, in the L
        // as well. The sides at 12 are outside, and edges made by the cut do not count as outline.
        double expectedOutline; // of its outline inside
    } cases[] = {
        {"square", &square, 64.0, 16.0},
        {"L", &ell, 64.0 - 25.0, 16.0},
        {"untidy L", &untidyEll, 64.0 - 25.0, 16.0},
        {"collinear", &collinear, 0.0, 0.0},
        {"one point", &onePoint, 0.0, 0.0},
        {"zero width", &zeroWidth, 0.0, 0.0},
        {"spike", &spike, 0.0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The cases share one list, so the pieces of the case before would otherwise be added to
        // the sums.
        list.clear();
        drawWorld(
            [&](AcGiWorldGeometry& g, AcGiSubEntityTraits& traits)
            {
                traits.setFillType(kAcGiFillAlways);
                EXPECT_TRUE(g.pushClipBoundary(c.clip));
                const AcGePoint3d square2[] = {{2, 2, 0}, {12, 2, 0}, {12, 12, 0}, {2, 12, 0}};
                g.polygon(4, square2);
                g.popClipBoundary();
            });
        EXPECT_NEAR(filledArea(list), c.expectedArea, 1e-9);
        EXPECT_NEAR(outlineLength(list), c.expectedOutline, 1e-9);
        // Cut pieces must carry the traits in force when the polygon was drawn.
        for (const GiPrimitive& p : list)
        {
            EXPECT_TRUE(p.clipped);
            EXPECT_EQ(p.traits.fillType, kAcGiFillAlways);
        }
    }
}

TEST_F(GiClipTest, BoundariesActTogetherAndFollowTheTransformAtThePush)
{
    // Untransformed, the two rectangles would share x = 4..6. If the first one lost its shift of
    // 100, the line drawn under both would leave a piece there and the list would hold two
    // records.
    AcGiClipBoundary left = boundary({{0, 0}, {6, 10}});
    AcGiClipBoundary right = boundary({{4, 0}, {10, 10}});
    AcGiClipBoundary tooSmall = boundary({{1, 1}});
    drawWorld(
        [&](AcGiWorldGeometry& g, AcGiSubEntityTraits&)
        {
            // A refused push adds nothing to the stack, so these two calls have no matching pop.
            EXPECT_FALSE(g.pushClipBoundary(&tooSmall));
            EXPECT_FALSE(g.pushClipBoundary(nullptr));
            g.pushModelTransform(AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0)));
            EXPECT_TRUE(g.pushClipBoundary(&left));
            g.popModelTransform();
            // The first boundary stays at 100..106 in the world; the second is pushed untransformed.
            EXPECT_TRUE(g.pushClipBoundary(&right));
            const AcGePoint3d line[] = {{-50, 5, 0}, {200, 5, 0}};
            g.polyline(2, line);
            g.popClipBoundary();
            g.polyline(2, line);
            g.popClipBoundary();
        });
    // Both: nothing in common. The first alone: 100..106.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].points[0].isEqualTo(AcGePoint3d(100, 5, 0)));
    EXPECT_TRUE(list[0].points[1].isEqualTo(AcGePoint3d(106, 5, 0)));
}

TEST_F(GiClipTest, ZeroNormalReadsAsPlusZ)
{
    // With either normal the line has to enter the square at the same place, x = 0.
    const AcGeVector3d normals[] = {AcGeVector3d(0, 0, 0), AcGeVector3d::kZAxis};
    std::vector<AcGePoint3d> ends;
    for (const AcGeVector3d& normal : normals)
    {
        list.clear();
        AcGiClipBoundary b = boundary({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, normal);
        drawWorld(
            [&](AcGiWorldGeometry& g, AcGiSubEntityTraits&)
            {
                EXPECT_TRUE(g.pushClipBoundary(&b));
                const AcGePoint3d line[] = {{-5, 3, 0}, {5, 3, 0}};
                g.polyline(2, line);
            });
        ASSERT_EQ(list.size(), 1u);
        ends.push_back(list[0].points[0]);
    }
    EXPECT_TRUE(ends[0].isEqualTo(AcGePoint3d(0, 3, 0)));
    EXPECT_TRUE(ends[1].isEqualTo(ends[0]));
}

TEST_F(GiClipTest, CurvesTextsXlinesAndTheDrawnBoundary)
{
    AcGiClipBoundary square = boundary({kSquare[0], kSquare[1]});
    // The drawn boundary becomes the first record and moves the shapes below to index 1 and up.
    square.m_bDrawBoundary = true;
    AcGiTextStyle style;
    drawWorld(
        [&](AcGiWorldGeometry& g, AcGiSubEntityTraits&)
        {
            g.pushClipBoundary(&square);
            g.circle(AcGePoint3d(5, 5, 0), 2, AcGeVector3d::kZAxis);  // inside: kept whole
            g.circle(AcGePoint3d(10, 5, 0), 2, AcGeVector3d::kZAxis); // crosses: cut into an arc piece
            g.text(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, L"A", -1, false, style);
            // Its box (a capital's height of 1) reaches over the top edge: not shown.
            g.text(AcGePoint3d(8, 9.5, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, L"T", -1, false,
                   style);
            g.xline(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
            g.ray(AcGePoint3d(5, 0, 0), AcGePoint3d(5, -1, 0)); // points away: only its base on the edge
        });
    // A lower bound is enough to index the records below. The exact count at the end then shows
    // that neither the \"T\" nor the ray added anything.
    ASSERT_GE(list.size(), 5u);
    EXPECT_EQ(list[0].kind, GiPrimitive::kPolyline); // the boundary, drawn unclipped
    EXPECT_EQ(list[0].clipDepth, 0);
    EXPECT_EQ(list[0].points.size(), 4u);
    EXPECT_TRUE(list[0].closed);
    EXPECT_EQ(list[1].kind, GiPrimitive::kCircle);
    EXPECT_FALSE(list[1].clipped);
    EXPECT_EQ(list[2].kind, GiPrimitive::kPolyline);
    EXPECT_TRUE(list[2].clipped);
    // The piece ends on the boundary; the samples between lie on the circle.
    const std::vector<AcGePoint3d>& arc = list[2].points;
    ASSERT_GE(arc.size(), 3u);
    EXPECT_NEAR(arc.front().x, 10.0, 1e-9);
    EXPECT_NEAR(arc.back().x, 10.0, 1e-9);
    // The two end points are skipped: they come from the cut and are checked only against x = 10.
    for (std::size_t i = 1; i + 1 < arc.size(); ++i)
    {
        EXPECT_LT(arc[i].x, 10.0);
        EXPECT_NEAR(arc[i].distanceTo(AcGePoint3d(10, 5, 0)), 2.0, 1e-9);
    }
    EXPECT_EQ(list[3].kind, GiPrimitive::kText);
    EXPECT_EQ(list[3].text, L"A");
    EXPECT_EQ(list[4].kind, GiPrimitive::kPolyline); // the xline's diagonal of the square
    EXPECT_TRUE(list[4].points.front().isEqualTo(AcGePoint3d(0, 0, 0)));
    EXPECT_TRUE(list[4].points.back().isEqualTo(AcGePoint3d(10, 10, 0)));
    EXPECT_EQ(list.size(), 5u);
}

TEST(GiClipRegionTest, FrontAndBackPlanesLimitDepth)
{
    // Depth is limited to z = 1..4 on top of the 10 x 10 rectangle.
    AcGiClipBoundary b = boundary({{0, 0}, {10, 10}});
    b.m_bClippingFront = true;
    b.m_dFrontClipZ = 4.0;
    b.m_bClippingBack = true;
    b.m_dBackClipZ = 1.0;
    const vdhost::GiClipRegion region(b, AcGeMatrix3d());
    ASSERT_TRUE(region.isValid());
    // The line climbs from z = 0 to z = 10 while its parameter goes from 0 to 1, so the planes at
    // 1 and 4 are met at 0.1 and 0.4.
    const auto intervals = region.lineIntervals(AcGePoint3d(5, 5, 0), AcGePoint3d(5, 5, 10), 0.0, 1.0);
    ASSERT_EQ(intervals.size(), 1u);
    EXPECT_NEAR(intervals[0].first, 0.1, 1e-12);
    EXPECT_NEAR(intervals[0].second, 0.4, 1e-12);
    EXPECT_TRUE(region.contains(AcGePoint3d(5, 5, 2)));
    // Fails on depth alone, being above the front plane at 4; the next point fails on x alone.
    EXPECT_FALSE(region.contains(AcGePoint3d(5, 5, 5)));
    EXPECT_FALSE(region.contains(AcGePoint3d(11, 5, 2)));
}
} // namespace giClipTest
