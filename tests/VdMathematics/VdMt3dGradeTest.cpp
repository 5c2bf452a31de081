// The grading geometry service against hand geometry: surfaces between polylines, the line
// where two surfaces meet, boundaries of a frame with a hole, loop removal, elevation
// crossings, crossings with a construction line; and what it refuses.

#include "VdMt3dGrade.h"

#include "VdGeSurface.h"

#include "db/AcDbPolyline.h"
#include "db/AcDbXline.h"
#include "ge/AcGePolyline3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace vdMt3dGradeTest
{
namespace
{
// Holds polylines passed around as raw pointers and deletes them when the scope ends, also when a
// failed ASSERT leaves a test early. Null entries do no harm, since deleting null does nothing. Do
// not copy an Owned: both copies would delete the same polylines.
struct Owned
{
    AcArray<AcGePolyline3d*> items;
    ~Owned()
    {
        for (AcGePolyline3d* p : items)
            delete p;
    }
};

// The caller owns the result, so every call hands it straight to an Owned list or a unique_ptr.
AcGePolyline3d* polyline(std::initializer_list<AcGePoint3d> points)
{
    AcGePoint3dArray a;
    for (const AcGePoint3d& p : points)
        a.append(p);
    return new AcGePolyline3d(a);
}

// Sums the x, y lengths between consecutive fit points and ignores z. No closing segment is added,
// so a loop gives its full perimeter when its last point repeats its first. Fewer than two points
// give 0.
double planLength(const AcGePolyline3d& p)
{
    double s = 0.0;
    for (int i = 0; i + 1 < p.numFitPoints(); ++i)
        s += std::hypot(p.fitPointAt(i + 1).x - p.fitPointAt(i).x, p.fitPointAt(i + 1).y - p.fitPointAt(i).y);
    return s;
}

// Shoelace sum in plan: positive for a counter-clockwise loop, negative for a clockwise one. Like
// planLength it adds no closing term, so a loop should repeat its first point. The unit square
// (0,0) (1,0) (1,1) (0,1) (0,0) sums 0 + 1 + 1 + 0 = 2, halved to 1.
double signedArea(const AcGePolyline3d& p)
{
    double s = 0.0;
    for (int i = 0; i + 1 < p.numFitPoints(); ++i)
        s += p.fitPointAt(i).x * p.fitPointAt(i + 1).y - p.fitPointAt(i + 1).x * p.fitPointAt(i).y;
    return 0.5 * s;
}

// A surface from points and faces (0-based indexes, links found by matching edges).
void fill(VdGeSurface& s, const std::vector<AcGePoint3d>& points, const std::vector<std::array<int, 3>>& faces)
{
    s.GetSurfacePoints().RemoveAll();
    for (const AcGePoint3d& p : points)
        s.GetSurfacePoints().Add(p.x, p.y, p.z);
    s.GetSurfaceFaces().RemoveAll();
    for (std::size_t t = 0; t < faces.size(); ++t)
    {
        // Link k belongs to the edge from corner k to corner k + 1, and -1 marks an edge without a
        // neighbour. A neighbour runs along the shared edge in the opposite direction, so all
        // faces must be given with the same winding. For {0,1,2} and {0,2,3}, edge 2 of the first
        // runs 2 to 0 and edge 0 of the second runs 0 to 2, so link 2 of face 0 is 1 and link 0 of
        // face 1 is 0.
        int link[3] = {-1, -1, -1};
        for (int k = 0; k < 3; ++k)
            for (std::size_t u = 0; u < faces.size(); ++u)
                for (int m = 0; m < 3 && u != t; ++m)
                    if (faces[u][m] == faces[t][(k + 1) % 3] && faces[u][(m + 1) % 3] == faces[t][k])
                        link[k] = static_cast<int>(u);
        VdGeFace f;
        f.Set(faces[t][0], faces[t][1], faces[t][2], link[0], link[1], link[2]);
        s.GetSurfaceFaces().Add(f);
    }
}

// Adds the signed plan areas of the faces. A clockwise face counts negative, so an expected total
// also catches faces that are wound the wrong way round, not just missing or doubled ones.
double surfaceArea(const VdGeSurface& s)
{
    double a = 0.0;
    const VdGeSurfacePoints& p = s.GetSurfacePoints();
    const VdGeSurfaceFaces& f = s.GetSurfaceFaces();
    for (int i = 0; i < f.GetCount(); ++i)
    {
        const VdGePoint3d &a0 = p[f[i].GetIndex(0)], &a1 = p[f[i].GetIndex(1)], &a2 = p[f[i].GetIndex(2)];
        a += 0.5 * ((a1.x() - a0.x()) * (a2.y() - a0.y()) - (a1.y() - a0.y()) * (a2.x() - a0.x()));
    }
    return a;
}

// Each link that is not negative must name an existing face that links back. The range is an
// ASSERT because the next line indexes with n; it ends this helper, not the calling test.
void expectSymmetricLinks(const VdGeSurface& s)
{
    const VdGeSurfaceFaces& f = s.GetSurfaceFaces();
    for (int i = 0; i < f.GetCount(); ++i)
        for (int k = 0; k < 3; ++k)
        {
            const int n = f[i].GetLink(k);
            if (n < 0)
                continue;
            ASSERT_LT(n, f.GetCount());
            EXPECT_GE(f[n].FindLink(i), 0) << "face " << i << " links " << n << " which does not link back";
        }
}

TEST(VdMt3dGradeSurfaces, ThreeParallelPolylinesGiveTheirSevenPointsAndArea50)
{
    Owned lines;
    // The extra vertex at (5, 0, 0) lies on a straight run, so it adds nothing to the area but
    // must still appear in the surface: 3 + 2 + 2 = 7 points.
    lines.items.append(polyline({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}));
    lines.items.append(polyline({{0, 2.5, 1}, {10, 2.5, 1}}));
    lines.items.append(polyline({{0, 5, 2}, {10, 5, 2}}));
    VdGeSurface s(L"Grade");
    ASSERT_EQ(VdMt3dGrade::vdutCreateSurfaceFromPolylines(lines.items, s, -1, -1), 1);
    EXPECT_EQ(s.GetSurfacePoints().GetCount(), 7);
    // Two strips, each 10 long and 2.5 wide, make 2 * 25 = 50 in plan; the rise from z 0 to z 2
    // does not count.
    EXPECT_DOUBLE_EQ(surfaceArea(s), 50.0);
    expectSymmetricLinks(s);
    EXPECT_EQ(VdMt3dGrade::GetMaxElevation(s), 2.0);
    EXPECT_EQ(VdMt3dGrade::GetMinElevation(s), 0.0);

    // The index-list form with the last polyline as the second group gives the same surface.
    VdGeSurface t(L"Grade2");
    AcGeIntArray group;
    // Indexes count from 0, so 2 is the last of the three polylines.
    group.append(2);
    ASSERT_EQ(VdMt3dGrade::vdutCreateSurfaceFromPolylines(lines.items, t, group, -1), 1);
    EXPECT_EQ(t.GetSurfacePoints().GetCount(), 7);
    EXPECT_DOUBLE_EQ(surfaceArea(t), 50.0);
}

TEST(VdMt3dGradeSurfaces, RefusalsLeaveTheSurfaceAsItWas)
{
    Owned lines;
    lines.items.append(polyline({{0, 0, 0}, {10, 0, 0}}));
    lines.items.append(polyline({{0, 5, 0}, {10, 5, 0}}));
    VdGeSurface s(L"Kept");
    // A one-face surface at z 7, a height neither polyline has, so any overwriting by a refused
    // call would show.
    fill(s, {{0, 0, 7}, {1, 0, 7}, {0, 1, 7}}, {{0, 1, 2}});
    struct Case
    {
        const char* what;
        int first, second;
    };
    // With two polylines the indexes 0 and 1 are in range, so 2 is the first value beyond them. In
    // the last case both indexes are valid, but one line paired with itself encloses nothing.
    for (const Case& c : {Case{"first index beyond the array", 2, -1}, Case{"second index below -1", 0, -2},
                          Case{"the same line twice: no area", 0, 0}})
    {
        EXPECT_EQ(VdMt3dGrade::vdutCreateSurfaceFromPolylines(lines.items, s, c.first, c.second), 0) << c.what;
        EXPECT_EQ(s.GetSurfacePoints().GetCount(), 3) << c.what;
        EXPECT_EQ(s.GetSurfaceFaces().GetCount(), 1) << c.what;
    }
    AcGeIntArray bad;
    bad.append(5);
    EXPECT_EQ(VdMt3dGrade::vdutCreateSurfaceFromPolylines(lines.items, s, bad, -1), 0);
    // A single polyline has nothing to be joined to, so this form refuses it as well.
    Owned one;
    one.items.append(polyline({{0, 0, 0}, {10, 0, 0}}));
    EXPECT_EQ(VdMt3dGrade::vdutCreateSurfaceFromPolylines(one.items, s, -1, -1), 0);
    EXPECT_EQ(s.GetSurfacePoints()[0].z(), 7.0);
}

TEST(VdMt3dGradeSurfaces, BoundaryFormReturnsTheSurfaceAndTheAreasOutlines)
{
    std::unique_ptr<AcGePolyline3d> boundary(polyline({{0, 0, 0}, {20, 0, 2}}));
    Owned lines, outlines;
    lines.items.append(polyline({{2, 5, 1}, {10, 6, 1}, {18, 5, 1}}));
    // A null entry among the lines is passed over: the call below still succeeds, with the points
    // of the one real line.
    lines.items.append(nullptr);
    outlines.items.append(nullptr); // emptied on success (the entry is not deleted: it is null)
    VdGeSurface s(L"Daylight");
    ASSERT_EQ(VdMt3dGrade::vdutCreateSurfaceFromPolylines(boundary.get(), lines.items, s, outlines.items, 1e-5), 1);
    // Three points come from the line and two are the feet of its ends on the boundary, at x 2 and
    // x 18. The parts of the boundary beyond them are not used.
    EXPECT_EQ(s.GetSurfacePoints().GetCount(), 5);
    // A rectangle 16 by 5 plus a triangle of base 16 and height 1: 80 + 8 = 88.
    const double area = 16.0 * 5.0 + 0.5 * 16.0 * 1.0; // (2,5) (10,6) (18,5) (18,0) (2,0)
    EXPECT_NEAR(surfaceArea(s), area, 1e-9);
    ASSERT_EQ(outlines.items.length(), 1);
    // The positive sign also requires the outline to run counter-clockwise.
    EXPECT_NEAR(signedArea(*outlines.items[0]), area, 1e-9);
    Owned none;
    EXPECT_EQ(VdMt3dGrade::vdutCreateSurfaceFromPolylines(boundary.get(), none.items, s, outlines.items, 1e-5), 0);
    EXPECT_EQ(VdMt3dGrade::vdutCreateSurfaceFromPolylines(nullptr, lines.items, s, outlines.items, 1e-5), 0);
    // The outline of the earlier success is still there after both refusals, so the list is
    // emptied on success and not on entry.
    EXPECT_EQ(outlines.items.length(), 1);
}

TEST(VdMt3dGradeIntersections, PlaneAndSlopeMeetAlongXEquals5Once)
{
    VdGeSurface flat(L"Flat"), slope(L"Slope");
    // Both surfaces have the same plan and the same diagonal from (0, 0) to (10, 10). The slope's
    // height is x - 5, which equals the flat height 0 at x 5.
    fill(flat, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {{0, 1, 2}, {0, 2, 3}});
    fill(slope, {{0, 0, -5}, {10, 0, 5}, {10, 10, 5}, {0, 10, -5}}, {{0, 1, 2}, {0, 2, 3}});
    Owned result;
    ASSERT_EQ(VdMt3dGrade::vdutSurfaceIntersectWithSurface(flat, slope, result.items), 1);
    ASSERT_EQ(result.items.length(), 1);
    EXPECT_NEAR(planLength(*result.items[0]), 10.0, 1e-12);
    // The points are (5, 0), (5, 5) on the diagonal and (5, 10). Both faces of each surface touch
    // the middle one, so a result that did not merge them would hold it twice.
    EXPECT_EQ(result.items[0]->numFitPoints(), 3) << "once across the shared diagonal";
    for (int i = 0; i < result.items[0]->numFitPoints(); ++i)
        EXPECT_NEAR(result.items[0]->fitPointAt(i).x, 5.0, 1e-12);

    // Too small a surface, and faces naming points it does not have.
    VdGeSurface small(L"Small"), broken(L"Broken");
    fill(small, {{0, 0, 0}, {1, 0, 0}}, {});
    fill(broken, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {{0, 1, 2}, {0, 2, 3}});
    // Four points have the indexes 0 to 3, so 4 is the first that names no point.
    broken.GetSurfaceFaces()[1].SetIndexes(0, 2, 4);
    Owned none;
    EXPECT_EQ(VdMt3dGrade::vdutSurfaceIntersectWithSurface(small, slope, none.items), 0);
    EXPECT_EQ(VdMt3dGrade::vdutSurfaceIntersectWithSurface(broken, slope, none.items), 0);
    EXPECT_EQ(none.items.length(), 0);
}

TEST(VdMt3dGradeIntersections, FrameWithAHoleHasBoundariesOfPerimeter12And4)
{
    // Sixteen grid points, row by row, so the point in column i and row j has index 4 * j + i.
    std::vector<AcGePoint3d> points;
    for (int j = 0; j <= 3; ++j)
        for (int i = 0; i <= 3; ++i)
            points.emplace_back(i, j, i + j);
    std::vector<std::array<int, 3>> faces;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (i != 1 || j != 1)
            {
                // The lower left corner of the cell; a + 1 is to its right, a + 4 above it and a +
                // 5 diagonally opposite. Both triangles run counter-clockwise, as fill needs to
                // find their links: cell (0, 0) gives {0,1,5} and {0,5,4}. The skipped middle cell
                // is the hole.
                const int a = 4 * j + i;
                faces.push_back({a, a + 1, a + 5});
                faces.push_back({a, a + 5, a + 4});
            }
    VdGeSurface frame(L"Frame");
    fill(frame, points, faces);
    Owned result;
    result.items.append(polyline({{0, 0, 0}, {1, 1, 1}})); // kept: the loops are appended
    ASSERT_EQ(VdMt3dGrade::vdutGetSurfaceBoundaries(frame, result.items), 1);
    ASSERT_EQ(result.items.length(), 3);
    std::vector<double> perimeters = {planLength(*result.items[1]), planLength(*result.items[2])};
    // Sorted so that the test does not depend on which loop is returned first. Since planLength
    // adds no closing segment, 4 and 12 also show that each loop returns to its start.
    std::sort(perimeters.begin(), perimeters.end());
    EXPECT_DOUBLE_EQ(perimeters[0], 4.0);
    EXPECT_DOUBLE_EQ(perimeters[1], 12.0);
    // A link to a face that does not exist: refused.
    frame.GetSurfaceFaces()[0].SetLinks(99, -1, -1);
    // The frame has 8 cells of 2 faces, so valid links end at 15. The refusal must leave the three
    // polylines in the list untouched.
    EXPECT_EQ(VdMt3dGrade::vdutGetSurfaceBoundaries(frame, result.items), 0);
    EXPECT_EQ(result.items.length(), 3);
}

TEST(VdMt3dGradeCleanUp, LoopsOfAnOpenChainAndSwallowtailsOfAClosedOffsetAreCutOut)
{
    // The polyline is copied into a local because vdutRemoveLoops changes it in place; the
    // temporary unique_ptr deletes the original at the end of the statement.
    AcGePolyline3d open(*std::unique_ptr<AcGePolyline3d>(
        polyline({{0, 0, 0}, {10, 0, 10}, {10, 5, 0}, {5, 5, 0}, {5, -5, 0}, {15, -5, 0}})));
    ASSERT_EQ(VdMt3dGrade::vdutRemoveLoops(open, 1), 1);
    // The segment from (5, 5) down to (5, -5) crosses the first segment at (5, 0). The two corners
    // between are cut out, leaving the start, the crossing and the last two points.
    ASSERT_EQ(open.numFitPoints(), 4);
    // The height at the crossing comes from the earlier segment, which climbs from 0 to 10 and is
    // at 5 halfway; the later segment is at 0 there.
    EXPECT_TRUE(open.fitPointAt(1).isEqualTo(AcGePoint3d(5, 0, 5)));

    // An inward offset whose top edge overshoots: the clockwise swallowtail goes, the
    // counter-clockwise main loop (area 100 - 8) stays, closed.
    AcGePolyline3d offset(*std::unique_ptr<AcGePolyline3d>(polyline(
        {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {2, 10, 0}, {4, 12, 0}, {4, 8, 0}, {0, 8, 0}, {0, 0, 0}})));
    ASSERT_EQ(VdMt3dGrade::vdutRemoveLoops(offset, 2), 1);
    // The swallowtail (4,10) (2,10) (4,12) is gone. What stays is the 10 by 10 square without its
    // 4 by 2 upper left corner: 100 - 8 = 92.
    EXPECT_DOUBLE_EQ(signedArea(offset), 92.0);
    EXPECT_TRUE(offset.fitPointAt(0).isEqualTo(offset.fitPointAt(offset.numFitPoints() - 1)));

    // A clockwise square asked for a counter-clockwise loop: the removal fails, the polyline
    // stays as it was.
    AcGePolyline3d cw(*std::unique_ptr<AcGePolyline3d>(polyline({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}})));
    EXPECT_EQ(VdMt3dGrade::vdutRemoveLoops(cw, 2), 0);
    EXPECT_EQ(cw.numFitPoints(), 5);
    AcGePolyline3d single(*std::unique_ptr<AcGePolyline3d>(polyline({{1, 2, 3}})));
    EXPECT_EQ(VdMt3dGrade::vdutRemoveLoops(single, 1), 0);
    EXPECT_EQ(single.numFitPoints(), 1);
    // Points that fall together within the tolerance leave fewer than two: a failure, and the
    // polyline keeps every point it had.
    AcGePolyline3d together(*std::unique_ptr<AcGePolyline3d>(polyline({{1, 2, 3}, {1, 2 + 1e-7, 3}})));
    EXPECT_EQ(VdMt3dGrade::vdutRemoveLoops(together, 1), 0);
    ASSERT_EQ(together.numFitPoints(), 2);
    EXPECT_TRUE(together.fitPointAt(1).isEqualTo(AcGePoint3d(1, 2 + 1e-7, 3)));
}

TEST(VdMt3dGradeCrossings, ElevationsCrossingOnceGiveOneCrossingAndTheFourLists)
{
    // The first chain climbs with z equal to x and the second stays at z 5, so their heights agree
    // at x 5. They never meet in plan, as they run at y 0 and y 1, which is why each has its own
    // crossing point.
    AcGePoint3dArray first, second;
    first.append(AcGePoint3d(0, 0, 0));
    first.append(AcGePoint3d(10, 0, 10));
    second.append(AcGePoint3d(0, 1, 5));
    second.append(AcGePoint3d(10, 1, 5));
    AcGePoint2dArray onFirst, onSecond;
    AcGeDoubleArray values;
    ASSERT_EQ(VdMt3dGrade::math_intersectElevation(first, second, onFirst, onSecond, values), 1);
    ASSERT_EQ(values.length(), 1);
    EXPECT_DOUBLE_EQ(values[0], 5.0);
    EXPECT_TRUE(onFirst[0].isEqualTo(AcGePoint2d(5, 0)));
    EXPECT_TRUE(onSecond[0].isEqualTo(AcGePoint2d(5, 1)));
    // Called again the crossings accumulate.
    ASSERT_EQ(VdMt3dGrade::math_intersectElevation(first, second, onFirst, onSecond, values), 1);
    EXPECT_EQ(values.length(), 2);
    // Back to one crossing in all three lists, which run in parallel, so that the next call adds a
    // single pair of points.
    values.setLogicalLength(1);
    onFirst.setLogicalLength(1);
    onSecond.setLogicalLength(1);

    // The joint list must hold the first chain's points and then the second's: numbered from 1,
    // they are 1, 2 and 3, 4. The crossing points are appended after them as 5 and 6.
    AcGePoint3dArray joint = first;
    joint.append(second);
    AcGeIntArray l1, l2, l3, l4;
    ASSERT_EQ(VdMt3dGrade::math_getPolygonWithSection(joint, first, second, onFirst, onSecond, values, l1, l2, l3, l4),
              1);
    ASSERT_EQ(joint.length(), 6);
    EXPECT_TRUE(joint[4].isEqualTo(AcGePoint3d(5, 0, 5)));
    EXPECT_TRUE(joint[5].isEqualTo(AcGePoint3d(5, 1, 5)));
    // Point numbers count from 1 and the last of a list is negated: start 1, crossing 5, end 2
    // written as -2.
    EXPECT_EQ(std::vector<int>(l1.begin(), l1.end()), (std::vector<int>{1, 5, -2}));
    EXPECT_EQ(std::vector<int>(l2.begin(), l2.end()), (std::vector<int>{3, 6, -4}));
    // Read as indexes from 0, 4 and 5 are the two appended crossing points, the same ones that the
    // first two lists number 5 and 6.
    EXPECT_EQ(std::vector<int>(l3.begin(), l3.end()), (std::vector<int>{4}));
    EXPECT_EQ(std::vector<int>(l4.begin(), l4.end()), (std::vector<int>{5}));

    // Fewer points than crossing values, no value, chains of one point: 0, the joint list kept.
    AcGePoint2dArray none;
    AcGeDoubleArray noValues;
    EXPECT_EQ(VdMt3dGrade::math_getPolygonWithSection(joint, first, second, none, onSecond, values, l1, l2, l3, l4), 0);
    EXPECT_EQ(VdMt3dGrade::math_getPolygonWithSection(joint, first, second, onFirst, onSecond, noValues, l1, l2, l3, l4),
              0);
    // The lengths are checked before anything is appended, so the joint list still has its six
    // points.
    EXPECT_EQ(joint.length(), 6);
    AcGePoint3dArray one;
    one.append(AcGePoint3d(0, 0, 0));
    EXPECT_EQ(VdMt3dGrade::math_intersectElevation(one, second, onFirst, onSecond, values), 0);
}

TEST(VdMt3dGradeCrossings, PlanPolylineAgainstAConstructionLine)
{
    AcDbPolyline pl;
    pl.addVertexAt(0, AcGePoint2d(-5, 0), 1.0); // a half circle through (0, -5)
    pl.addVertexAt(1, AcGePoint2d(5, 0));
    pl.addVertexAt(2, AcGePoint2d(5, 5));
    AcDbXline line;
    line.setBasePoint(AcGePoint3d(0, -3, 0));
    line.setUnitDir(AcGeVector3d(1, 0, 0));
    AcGePoint3dArray points;
    ASSERT_EQ(VdMt3dGrade::vdutGetIntersPointsPolyArcXLine(&pl, &line, points), 1);
    // On the circle of radius 5 about the origin, y -3 gives x = -4 and 4, since 25 - 9 = 16. The
    // third vertex adds no hit: the segment up from (5, 0) stays above the line. The points come
    // in the order of the polyline.
    ASSERT_EQ(points.length(), 2);
    EXPECT_NEAR(points[0].x, -4.0, 1e-12);
    EXPECT_NEAR(points[1].x, 4.0, 1e-12);
    // Straight segments only: the chord y = 0 lies above y = -3; x = 5 at y = 3 is crossed.
    line.setBasePoint(AcGePoint3d(0, 3, 0));
    ASSERT_EQ(VdMt3dGrade::vdutGetIntersPointsPolyXLine(&pl, &line, points, 1, 0, 0.0), 1);
    // One point and not three: the two from the earlier call were cleared before this result was
    // written.
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo(AcGePoint3d(5, 3, 0)));
    EXPECT_EQ(VdMt3dGrade::vdutGetIntersPointsPolyXLine(nullptr, &line, points, 1, 0, 0.0), 0);
    EXPECT_EQ(points.length(), 1) << "refused before the result is emptied";
}

TEST(VdMt3dGradeGrades, RoutinesWithoutAGivenMeaningAnswer0AndChangeNothing)
{
    VdGeSurface flat(L"Flat");
    fill(flat, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, {{0, 1, 2}, {0, 2, 3}});
    AcArray<FootprintData> footprint(2);
    // The constructor argument reserves room without adding entries; this call makes the array two
    // long.
    footprint.setLogicalLength(2);
    AcGePoint3dArray points;
    points.append(AcGePoint3d(1, 2, 3));
    AcArray<FootprintTopology> topology;
    AcArray<GradePolygonData> g1, g2;
    AcGeIntArray i1, i2;
    EXPECT_EQ(VdMt3dGrade::math_CreateGradeSurface(flat, footprint, points, topology, g1, i1, g2, i2), 0);
    EXPECT_EQ(VdMt3dGrade::math_CreateGradeElevation(footprint, 1.0, 2.0, points, topology, g1, g2), 0);
    // The point list is passed to both routines and must come back with its one point.
    EXPECT_EQ(points.length(), 1);
}

// A polyline against a surface is its drape: both streams give the course from the surface's
// edge at x 0 to its edge at x 10, on the flat surface's height.
TEST(VdMt3dGradeGrades, PolylineAgainstASurfaceIsItsDrape)
{
    VdGeSurface flat(L"Flat");
    fill(flat, {{0, 0, 2}, {10, 0, 2}, {10, 10, 2}, {0, 10, 2}}, {{0, 1, 2}, {0, 2, 3}});
    // The line overshoots the surface by 1 at both ends and lies at z 0, so the drape must be
    // trimmed to x 0 and x 10 and take its height 2 from the surface.
    std::unique_ptr<AcGePolyline3d> line(polyline({{-1, 5, 0}, {11, 5, 0}}));
    for (int stream : {0, 1})
    {
        Owned result;
        ASSERT_EQ(VdMt3dGrade::vdutSurfaceIntersectWithPolyline(flat, *line, stream, result.items), 1);
        ASSERT_EQ(result.items.length(), 1);
        const AcGePolyline3d& drape = *result.items[0];
        EXPECT_TRUE(drape.fitPointAt(0).isEqualTo(AcGePoint3d(0, 5, 2)));
        // Just the two ends are compared, so a point where the drape crosses the diagonal at (5,
        // 5) may or may not be present.
        EXPECT_TRUE(drape.fitPointAt(drape.numFitPoints() - 1).isEqualTo(AcGePoint3d(10, 5, 2)));
    }
    Owned none;
    // This line lies wholly beyond the edge at x 10: no drape gives 0 and an empty list.
    std::unique_ptr<AcGePolyline3d> away(polyline({{20, 5, 0}, {30, 5, 0}}));
    EXPECT_EQ(VdMt3dGrade::vdutSurfaceIntersectWithPolyline(flat, *away, 0, none.items), 0);
    EXPECT_EQ(none.items.length(), 0);
}
} // namespace
} // namespace vdMt3dGradeTest
