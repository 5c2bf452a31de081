// Clipping and point location through the mathematics module: what is packed, the codes, and
// the pieces against hand values; the cartogram's shared vertices.

#include "VdMtMathematics.h"

#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGePolyline2d.h"
#include "ge/AcGePolyline3d.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <memory>
#include <vector>

namespace vdMtMathematicsTest
{
namespace
{
// The fit points are taken in the order given and nothing is added to close them, so a test that
// wants a closed contour repeats the first point itself.
AcGePolyline3d polyline3d(std::initializer_list<AcGePoint3d> points)
{
    AcGePoint3dArray array;
    for (const AcGePoint3d& p : points)
        array.append(p);
    return AcGePolyline3d(array);
}

AcGePoint2dArray points2d(std::initializer_list<AcGePoint2d> points)
{
    AcGePoint2dArray array;
    for (const AcGePoint2d& p : points)
        array.append(p);
    return array;
}

// The pieces' fit points; the pieces are deleted and the array emptied.
std::vector<std::vector<AcGePoint3d>> take3d(AcGeVoidPointerArray& pieces)
{
    std::vector<std::vector<AcGePoint3d>> out;
    for (int i = 0; i < pieces.length(); ++i)
    {
        // The array holds bare void pointers, so the cast has to name the type the operation
        // created; the unique_ptr then frees each piece at the end of its turn.
        std::unique_ptr<AcGePolyline3d> piece(static_cast<AcGePolyline3d*>(pieces[i]));
        out.emplace_back();
        for (int k = 0; k < piece->numFitPoints(); ++k)
            out.back().push_back(piece->fitPointAt(k));
    }
    // The entries now point at deleted objects; dropping them lets the same array go into the next
    // call.
    pieces.setLogicalLength(0);
    return out;
}

// The counterpart of take3d for the 2-D clipping, whose pieces are AcGePolyline2d; an array given
// to the wrong one of the two would be cast and deleted as the wrong type.
std::vector<std::vector<AcGePoint2d>> take2d(AcGeVoidPointerArray& pieces)
{
    std::vector<std::vector<AcGePoint2d>> out;
    for (int i = 0; i < pieces.length(); ++i)
    {
        std::unique_ptr<AcGePolyline2d> piece(static_cast<AcGePolyline2d*>(pieces[i]));
        out.emplace_back();
        for (int k = 0; k < piece->numFitPoints(); ++k)
            out.back().push_back(piece->fitPointAt(k));
    }
    pieces.setLogicalLength(0);
    return out;
}

// The U-shaped (concave) contour of the native tests, closed by repeating its first point.
const AcGePolyline3d kU = polyline3d(
    {{0, 0, 0}, {6, 0, 0}, {6, 6, 0}, {4, 6, 0}, {4, 2, 0}, {2, 2, 0}, {2, 6, 0}, {0, 6, 0}, {0, 0, 0}});

TEST(VdMtMathematics, ClipLineCutsToTheBoxKeepingEachZ)
{
    const AcGeBoundBlock2d box(AcGePoint2d(0, 0), AcGePoint2d(10, 5));
    AcGePoint3d a(-5, 1, 7), b(15, 3, -2);
    EXPECT_EQ(VdMtMathematics::vdmtClipLine(box, a, b), 1);
    // The line climbs 2 over 20, or 0.1 per unit, so it enters at y = 1 + 5 * 0.1 = 1.5 and leaves
    // at 2.5. Each end keeps its own z; interpolation would have given 4.75 at x = 0 instead of 7.
    EXPECT_EQ(a, AcGePoint3d(0, 1.5, 7));
    EXPECT_EQ(b, AcGePoint3d(10, 2.5, -2));
    // At x = 0 this line is already at y = 6.5, above the box's top of 5, so the answer is 0 and
    // both ends, which a hit would overwrite, stay as they were.
    AcGePoint3d c(-5, 6, 1), d(15, 8, 1);
    EXPECT_EQ(VdMtMathematics::vdmtClipLine(box, c, d), 0);
    EXPECT_EQ(c, AcGePoint3d(-5, 6, 1));
    EXPECT_EQ(d, AcGePoint3d(15, 8, 1));
}

TEST(VdMtMathematics, ClipPlinesByAConcaveContourInsideOrOutside)
{
    // The U given open (the operation closes it on its first point), a line across both arms.
    const AcGePoint2dArray u = points2d({{0, 0}, {6, 0}, {6, 6}, {4, 6}, {4, 2}, {2, 2}, {2, 6}, {0, 6}});
    const AcGePoint2dArray line = points2d({{-1, 4}, {7, 4}});
    AcGeVoidPointerArray pieces;
    // At y = 4 the arms cover x from 0 to 2 and from 4 to 6, which gives one piece per arm, in the
    // direction of the line.
    ASSERT_EQ(VdMtMathematics::vdmtClipPlines(u, line, pieces, true), 1);
    const auto inside = take2d(pieces);
    ASSERT_EQ(inside.size(), 2u);
    EXPECT_EQ(inside[0], (std::vector<AcGePoint2d>{{0, 4}, {2, 4}}));
    EXPECT_EQ(inside[1], (std::vector<AcGePoint2d>{{4, 4}, {6, 4}}));
    ASSERT_EQ(VdMtMathematics::vdmtClipPlines(u, line, pieces, false), 1);
    const auto outside = take2d(pieces);
    ASSERT_EQ(outside.size(), 3u);
    // The three outside pieces run over x from -1 to 0, 2 to 4 and 6 to 7; the middle one is the
    // gap between the arms, which a clip by the convex outline would miss.
    EXPECT_EQ(outside[1], (std::vector<AcGePoint2d>{{2, 4}, {4, 4}}));
    // The AcGePolyline2d form, and failures: a line wholly inside has no outside part; too few points.
    const AcGePolyline2d box(points2d({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}));
    const AcGePolyline2d inner(points2d({{2, 2}, {3, 3}}));
    EXPECT_EQ(VdMtMathematics::vdmtClipPlines(box, inner, pieces, false), 0);
    EXPECT_EQ(VdMtMathematics::vdmtClipPlines(box, inner, pieces, true), 1);
    // take2d also frees the piece and empties the array, so the last call starts with nothing
    // held.
    EXPECT_EQ(take2d(pieces).size(), 1u);
    EXPECT_EQ(VdMtMathematics::vdmtClipPlines(points2d({{0, 0}, {1, 0}}), line, pieces, true), 0);
}

TEST(VdMtMathematics, ClippingAnObjectKeepsItsInsideRunsWithTheirHeights)
{
    VdMtMathematics maths;
    AcGeVoidPointerArray pieces;
    // The height climbs from 0 to 8 while x goes from -1 to 7, so z = x + 1 along the object, and
    // the crossings at x = 0, 2, 4 and 6 must come out at 1, 3, 5 and 7. Unlike vdmtClipLine, the
    // cut points get interpolated heights.
    const AcGePolyline3d object = polyline3d({{-1, 4, 0}, {7, 4, 8}});
    ASSERT_EQ(maths.vdmtClippingObject(kU, object, pieces), 0);
    const auto runs = take3d(pieces);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (std::vector<AcGePoint3d>{{0, 4, 1}, {2, 4, 3}}));
    EXPECT_EQ(runs[1], (std::vector<AcGePoint3d>{{4, 4, 5}, {6, 4, 7}}));
    // Nothing inside; too few points leave the array as it was.
    EXPECT_EQ(maths.vdmtClippingObject(kU, polyline3d({{10, 10, 0}, {11, 11, 0}}), pieces), 3);
    // The address of a local serves as an entry to show that refused calls neither remove nor
    // delete it. It has to be dropped before take3d runs, which would delete it as a polyline.
    int marker = 0;
    pieces.append(&marker);
    // Code 1 answers a contour with too few points, code 2 an object with too few.
    EXPECT_EQ(maths.vdmtClippingObject(polyline3d({{0, 0, 0}, {1, 1, 0}}), object, pieces), 1);
    EXPECT_EQ(maths.vdmtClippingObject(kU, polyline3d({{1, 1, 0}}), pieces), 2);
    EXPECT_EQ(pieces.length(), 1);
    // A contour of exactly 3 points is accepted.
    pieces.setLogicalLength(0);
    ASSERT_EQ(maths.vdmtClippingObject(polyline3d({{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}),
                                       polyline3d({{-1, 1, 0}, {7, 1, 0}}), pieces),
              0);
    // The sloping side is x + y = 4, so the line y = 1 leaves the triangle at x = 3.
    EXPECT_EQ(take3d(pieces), (std::vector<std::vector<AcGePoint3d>>{{{0, 1, 0}, {3, 1, 0}}}));
}

TEST(VdMtMathematics, ClippingContoursGivesTheCommonArea)
{
    VdMtMathematics maths;
    AcGeVoidPointerArray pieces;
    // The bar covers y from 4 to 5 and so shares a 2 by 1 rectangle with each arm of the U. It
    // lies at z = 3 to show that the resulting loops come back at z = 0.
    const AcGePolyline3d bar = polyline3d({{-1, 4, 3}, {7, 4, 3}, {7, 5, 3}, {-1, 5, 3}, {-1, 4, 3}});
    ASSERT_EQ(maths.vdmtClippingContour(kU, bar, pieces), 0);
    const auto loops = take3d(pieces);
    ASSERT_EQ(loops.size(), 2u);
    for (const auto& loop : loops)
    {
        // Shoelace sum, twice the signed area. Stopping one short of the last point is enough
        // because each loop repeats its first point, as checked below.
        double area = 0;
        for (size_t i = 0; i + 1 < loop.size(); ++i)
        {
            area += loop[i].x * loop[i + 1].y - loop[i + 1].x * loop[i].y;
            EXPECT_EQ(loop[i].z, 0.0);
        }
        // No absolute value is taken, so this also requires the loops to run counter-clockwise.
        EXPECT_NEAR(0.5 * area, 2.0, 1e-12);
        EXPECT_EQ(loop.front(), loop.back());
    }
    EXPECT_EQ(maths.vdmtClippingContour(kU, polyline3d({{20, 20, 0}, {21, 20, 0}, {21, 21, 0}}), pieces), 3);
    // Here the second polyline bounds an area as well, so two points are refused with 2, though
    // vdmtClippingObject accepts a two-point object.
    EXPECT_EQ(maths.vdmtClippingContour(kU, polyline3d({{20, 20, 0}, {21, 20, 0}}), pieces), 2);
}

TEST(VdMtMathematics, PointLocationAgainstAContour)
{
    VdMtMathematics maths;
    // The locations are 0 outside, 1 inside and 2 on the contour. (3, 4) lies in the notch between
    // the arms and (3, 2) on its floor; the heights 50 and -9 show that z plays no part.
    const struct
    {
        AcGePoint3d point;
        int location;
    } cases[] = {{{1, 1, 50}, 1}, {{3, 4, 0}, 0}, {{3, 2, 0}, 2}, {{-3, 3, 0}, 0}, {{5, 5, -9}, 1}};
    for (const auto& c : cases)
    {
        // Reset on each turn to a value that is no location, so a call that answered 0 without
        // writing would be caught.
        int location = -1;
        ASSERT_EQ(maths.vdmtPointLocationContour(kU, c.point, location), 0);
        EXPECT_EQ(location, c.location) << c.point.x << ", " << c.point.y;
    }
    int untouched = 9;
    EXPECT_EQ(maths.vdmtPointLocationContour(polyline3d({{0, 0, 0}, {1, 1, 0}}), AcGePoint3d(), untouched),
              1);
    EXPECT_EQ(untouched, 9);
    // An open contour is closed by the location itself.
    int location = -1;
    ASSERT_EQ(maths.vdmtPointLocationContour(polyline3d({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}),
                                             AcGePoint3d(1, 3, 0), location),
              0);
    EXPECT_EQ(location, 1);
}

TEST(VdMtMathematics, NativeFailuresAnswerTheStepThatFailed)
{
    VdMtMathematics maths;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const AcGePolyline3d broken = polyline3d({{0, 0, 0}, {nan, 0, 0}, {4, 4, 0}, {0, 4, 0}});
    // Four points on the line x = y: enough of them to pass the count, but they enclose nothing.
    const AcGePolyline3d flat = polyline3d({{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}});
    const AcGePolyline3d square = polyline3d({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}, {0, 0, 0}});
    const AcGePolyline3d line = polyline3d({{-1, 1, 0}, {5, 1, 0}});
    const AcGePolyline3d brokenLine = polyline3d({{-1, 1, 0}, {nan, 1, 0}});
    AcGeVoidPointerArray pieces;
    // The preparation of the contour (-10) and of the object (-11); a contour without area
    // fails where contours are checked (-20).
    EXPECT_EQ(maths.vdmtClippingObject(broken, line, pieces), -10);
    EXPECT_EQ(maths.vdmtClippingObject(square, brokenLine, pieces), -11);
    EXPECT_EQ(maths.vdmtClippingObject(flat, line, pieces), -20);
    EXPECT_EQ(maths.vdmtClippingContour(broken, square, pieces), -10);
    EXPECT_EQ(maths.vdmtClippingContour(square, broken, pieces), -11);
    EXPECT_EQ(maths.vdmtClippingContour(flat, square, pieces), -20);
    // One array served all six calls, so this shows that no failure left a piece behind.
    EXPECT_TRUE(pieces.isEmpty());

    int location = 7;
    EXPECT_EQ(maths.vdmtPointLocationContour(broken, AcGePoint3d(1, 1, 0), location), -10);
    // Three points of which two coincide; points on a contour without area lie on it (2).
    EXPECT_EQ(maths.vdmtPointLocationContour(polyline3d({{0, 0, 0}, {0, 0, 0}, {1, 1, 0}}),
                                             AcGePoint3d(1, 1, 0), location),
              -20);
    // A point that is not a number fails in the location step, with the contour itself in order,
    // hence -20 and not -10.
    EXPECT_EQ(maths.vdmtPointLocationContour(square, AcGePoint3d(nan, 1, 0), location), -20);
    EXPECT_EQ(location, 7);

    // The 2-D clipping empties its result whatever the outcome; what it held is not deleted.
    int held = 0;
    pieces.append(&held);
    // A two-point contour is refused, yet the array is emptied; vdmtClippingObject leaves it alone
    // in the same case.
    EXPECT_EQ(VdMtMathematics::vdmtClipPlines(points2d({{0, 0}, {1, 0}}), points2d({{-1, 0}, {2, 0}}), pieces,
                                              true),
              0);
    EXPECT_TRUE(pieces.isEmpty());
    pieces.append(&held);
    EXPECT_EQ(VdMtMathematics::vdmtClipPlines(points2d({{0, 0}, {1, 0}, {1, 1}}),
                                              points2d({{nan, 0}, {2, 0}}), pieces, true),
              0);
    EXPECT_TRUE(pieces.isEmpty());
}

TEST(VdMtMathematics, CartogramSharesVerticesWithinTheTolerance)
{
    AcArray<AcGePolyline3d> squares;
    squares.append(polyline3d({{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}));
    // The heights differ from the first square's, so sharing is decided in plan. (1, 0) matches
    // index 2 exactly, and (1.0005, 1) is 0.0005 from index 3, within the tolerance of 0.001.
    squares.append(polyline3d({{1, 0, 2}, {2, 0, 2}, {2, 1, 2}, {1.0005, 1, 2}}));
    AcGePoint3dArray points;
    points.append(AcGePoint3d(99, 99, 99)); // held before: indexes count after it
    AcArray<int> indexes;
    VdMtMathematics::vdmtGetCartogramPolygonsTopologyIndexes(squares, points, indexes, 0.001);
    // Eight corners less the two shared make 6, after the one point held before.
    EXPECT_EQ(points.length(), 1 + 6);
    std::vector<int> got(indexes.begin(), indexes.end());
    // INT_MIN closes the index run of each polygon; the second adds only vertices 5 and 6.
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4, INT_MIN, 2, 5, 6, 3, INT_MIN}));
    EXPECT_EQ(points[2].z, 1.0); // the z of the first vertex met there

    // Moved by more than the tolerance: no shared vertex; a repeated first point gives 5 indexes.
    AcArray<AcGePolyline3d> apart;
    apart.append(polyline3d({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}}));
    // The gap is 0.01, ten times the tolerance.
    apart.append(polyline3d({{1.01, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1.01, 1, 0}}));
    AcGePoint3dArray separate;
    AcArray<int> separateIndexes;
    VdMtMathematics::vdmtGetCartogramPolygonsTopologyIndexes(apart, separate, separateIndexes, 0.001);
    EXPECT_EQ(separate.length(), 8);
    // Five indexes and a terminator for the first square, four and a terminator for the second: 6
    // + 5 = 11. The repeated point adds an index but no vertex.
    ASSERT_EQ(separateIndexes.length(), 11);
    EXPECT_EQ(separateIndexes[4], separateIndexes[0]);
}
} // namespace
} // namespace vdMtMathematicsTest
