// Polylines cut by a clip boundary, segments by a rectangle.

#include "vdutClipping.h"

#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGeClipBoundary2d.h"
#include "ge/AcGePolyline2d.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vdutClippingTest
{
namespace
{
using Points = std::vector<AcGePoint2d>;

// Lets the tests write outlines as brace lists and still pass the array type that the geometry
// classes take.
AcGePoint2dArray arrayOf(const Points& list)
{
    AcGePoint2dArray out;
    for (const AcGePoint2d& p : list)
        out.append(p);
    return out;
}

// Clips and takes the pieces over; the result code goes to `result`.
std::vector<Points> clip(const AcGeClipBoundary2d& boundary, const Points& vertices, bool keepInside,
                         int& result)
{
    AcArray<AcGePolyline2d*> pieces;
    // A marker placed in front of the results. If the function cleared or replaced the array, the
    // check of pieces[0] would fail.
    AcGePolyline2d* const before = new AcGePolyline2d();
    pieces.append(before); // kept: the array is appended to
    result = vdutClipPolyline(boundary, AcGePolyline2d(arrayOf(vertices)), pieces, keepInside);
    std::vector<Points> out;
    EXPECT_EQ(pieces[0], before);
    // Starts at 1 to skip the marker, which is deleted separately at the end.
    for (int i = 1; i < pieces.length(); ++i)
    {
        // The caller owns the returned polylines; each is freed once its points are copied.
        std::unique_ptr<AcGePolyline2d> piece(pieces[i]);
        Points points;
        for (int k = 0; k < piece->numFitPoints(); ++k)
            points.push_back(piece->fitPointAt(k));
        out.push_back(points);
    }
    delete before;
    return out;
}

// One row of a table test; `what` appears in the failure messages, since all rows share the same
// checks.
struct Case
{
    const char* what;
    Points vertices;
    bool keepInside;
    int result;
    std::vector<Points> pieces;
};

// Compares result code, number of pieces, and every point in order, so the direction of a piece
// counts too. Points are compared within the library's default tolerance.
void run(const AcGeClipBoundary2d& boundary, const Case& c)
{
    // Neither 0 nor 1, the codes the cases expect, so a result that is never written shows up as a
    // failure.
    int result = -1;
    const std::vector<Points> pieces = clip(boundary, c.vertices, c.keepInside, result);
    EXPECT_EQ(result, c.result) << c.what;
    // The sizes must match before the loops index both lists. A failed ASSERT leaves only this
    // function, so the caller goes on with its next case.
    ASSERT_EQ(pieces.size(), c.pieces.size()) << c.what;
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        ASSERT_EQ(pieces[i].size(), c.pieces[i].size()) << c.what << ": piece " << i;
        for (size_t k = 0; k < pieces[i].size(); ++k)
            EXPECT_TRUE(pieces[i][k].isEqualTo(c.pieces[i][k]))
                << c.what << ": piece " << i << " point " << k << " is (" << pieces[i][k].x << ", "
                << pieces[i][k].y << ")";
    }
}

// The result is 1 when at least one piece comes out and 0 when none does, whichever side is kept.
// Two passes through the square give two pieces inside and three outside.
TEST(VdutClippingTest, PolylinesCutBySquare)
{
    const AcGeClipBoundary2d square(AcGePoint2d(0, 0), AcGePoint2d(10, 10));
    // In at (0, 2), out at (5, 10), in again at (8, 10), out at (10, 5).
    const Points inAndOut = {{-5, 2}, {5, 2}, {5, 20}, {8, 20}, {8, 5}, {15, 5}};
    const Case cases[] = {
        {"crossing, inside", {{-5, 5}, {15, 5}}, true, 1, {{{0, 5}, {10, 5}}}},
        {"crossing, outside", {{-5, 5}, {15, 5}}, false, 1, {{{-5, 5}, {0, 5}}, {{10, 5}, {15, 5}}}},
        {"in and out twice, inside", inAndOut, true, 1, {{{0, 2}, {5, 2}, {5, 10}}, {{8, 10}, {8, 5}, {10, 5}}}},
        {"in and out twice, outside",
         inAndOut,
         false,
         1,
         {{{-5, 2}, {0, 2}}, {{5, 10}, {5, 20}, {8, 20}, {8, 10}}, {{10, 5}, {15, 5}}}},
        {"wholly inside, inside", {{1, 1}, {9, 1}, {9, 9}}, true, 1, {{{1, 1}, {9, 1}, {9, 9}}}},
        {"wholly inside, outside", {{1, 1}, {9, 1}, {9, 9}}, false, 0, {}},
        {"wholly outside, inside", {{20, 0}, {30, 0}, {30, 10}}, true, 0, {}},
        {"wholly outside, outside", {{20, 0}, {30, 0}, {30, 10}}, false, 1, {{{20, 0}, {30, 0}, {30, 10}}}},
        // Around the square without entering it: all of it lies outside.
        {"around, inside", {{-5, -5}, {15, -5}, {15, 15}, {-5, 15}, {-5, -4}}, true, 0, {}},
        {"around, outside",
         {{-5, -5}, {15, -5}, {15, 15}, {-5, 15}, {-5, -4}},
         false,
         1,
         {{{-5, -5}, {15, -5}, {15, 15}, {-5, 15}, {-5, -4}}}},
        // Pieces that start or end exactly on a vertex do not repeat it.
        {"ending on a vertex", {{5, 5}, {10, 5}, {15, 5}}, true, 1, {{{5, 5}, {10, 5}}}},
        {"starting on a vertex", {{15, 5}, {10, 5}, {5, 5}, {5, 0}, {5, -5}}, true, 1, {{{10, 5}, {5, 5}, {5, 0}}}},
    };
    for (const Case& c : cases)
        run(square, c);
}

// Slanted edges make the cut depend on the height of the line: at y = 5 the left edge y = x is met
// at x = 5, the right edge y = 20 - x at x = 15.
TEST(VdutClippingTest, ConvexPolygonBoundary)
{
    // A triangle with corners (0, 0), (20, 0), (10, 10): the line y = 5 crosses it from
    // x = 5 to x = 15.
    const AcGeClipBoundary2d triangle(arrayOf({{0, 0}, {20, 0}, {10, 10}}));
    run(triangle, {"through a triangle", {{-10, 5}, {30, 5}}, true, 1, {{{5, 5}, {15, 5}}}});
    run(triangle,
        {"through a triangle, outside", {{-10, 5}, {30, 5}}, false, 1, {{{-10, 5}, {5, 5}}, {{15, 5}, {30, 5}}}});
}

TEST(VdutClippingTest, InvalidBoundariesCutNothing)
{
    // Default-constructed, so it has no outline at all.
    const AcGeClipBoundary2d unset;
    // The clip boundary takes convex outlines only; a concave one is not valid.
    const AcGeClipBoundary2d concave(arrayOf({{0, 0}, {10, 0}, {10, 10}, {5, 3}, {0, 10}}));
    // Both sides are tried because keeping the outside could otherwise return the whole polyline,
    // as it does for one that misses a valid square. Here that too must give 0 and no pieces.
    for (const AcGeClipBoundary2d* boundary : {&unset, &concave})
        for (bool keepInside : {true, false})
            run(*boundary, {"invalid boundary", {{-5, 2}, {15, 2}}, keepInside, 0, {}});
}

// vdutClipLine moves the end points it is given, so the cut segment is read from the same
// variables.
TEST(VdutClippingTest, SegmentsCutByRectangle)
{
    const AcGeBoundBlock2d box(AcGePoint2d(0, 0), AcGePoint2d(10, 10));
    // Both ends lie outside, on opposite sides, so both have to move: x from -5 to 0 and from 15
    // to 10, while y stays 5.
    AcGePoint3d start(-5, 5, 0), end(15, 5, 0);
    EXPECT_EQ(vdutClipLine(box, start, end), 1);
    EXPECT_NEAR(start.x, 0.0, 1e-12);
    EXPECT_NEAR(start.y, 5.0, 1e-12);
    EXPECT_NEAR(end.x, 10.0, 1e-12);
    EXPECT_NEAR(end.y, 5.0, 1e-12);

    // This segment spans the full height of the box but keeps x between -5 and -1, so it passes on
    // the left and 0 is returned. The end points are not checked after a miss.
    AcGePoint3d a(-5, -5, 0), b(-1, 20, 0);
    EXPECT_EQ(vdutClipLine(box, a, b), 0);
}
} // namespace
} // namespace vdutClippingTest
