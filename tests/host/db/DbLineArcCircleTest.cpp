/*
 * Checks the curve entities of a drawing database against values worked out by hand: lines, arcs
 * and circles in depth, and ellipses, rays, construction lines, points and polylines in a few
 * tests. A typical test builds an entity on the stack, calls its query, snap, grip, split, offset
 * or transform methods, and compares both the returned status and the geometry. The filing tests
 * send entities through in-memory DWG and DXF filers and also feed those filers damaged input. The
 * last test writes a whole drawing to disk and has a Python script read it back. The tests share
 * one piece of file-level state, the listing buffer, which has to be cleared before a listing is
 * captured.
 */
#include "DbCurveTestSupport.h"
#include "DxfAudit.h"
#include "TempFolder.h"
#include "db/AcDbArc.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbCircle.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbExtents.h"
#include "db/AcDbFullSubentPath.h"
#include "db/AcDbLine.h"
#include "db/AcDbPoint.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbRay.h"
#include "db/AcDbXline.h"
#include "db/DbListOutput.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace dbLineArcCircleTest
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
// Absolute tolerance for lengths, radians and derivative components of small numbers. It would be
// too tight at survey coordinates: near 6,000,000 neighbouring doubles are already about 9.3e-10
// apart.
constexpr double kTol = 1e-9;

// Runs the entity through a display context that records into a local list instead of a screen.
// The list is returned by value, so the result does not depend on the context, which ends with the
// call.
vdhost::GiDisplayList drawn(AcDbEntity& entity)
{
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.draw(&entity);
    return list;
}

// The sink function receives nothing but the text, so what it collects has to live outside it.
std::wstring s_listed;
// Appends rather than assigns, so that a listing printed in several calls is kept whole. The
// buffer is not emptied here; a test clears it before installing this sink.
void keepListing(const ACHAR* text)
{
    s_listed += text;
}
} // namespace

// --- Line ------------------------------------------------------------------------------------

// A 3-4-5 line from (1, 2) to (4, 6): parameters are distances.
TEST(DbLineTest, CurveQueriesMatchTheHandComputation)
{
    AcDbLine line(AcGePoint3d(1, 2, 0), AcGePoint3d(4, 6, 0));
    double param = -1;
    // The end parameter is the length, sqrt(3^2 + 4^2) = 5. The -1 put in beforehand shows that
    // the call really wrote a value.
    ASSERT_EQ(line.getEndParam(param), Acad::eOk);
    EXPECT_NEAR(param, 5.0, kTol);
    // Each row is used in both directions: parameter to point, then that point back to parameter
    // and distance. With direction (0.6, 0.8), parameter 2.5 gives (1 + 1.5, 2 + 2) = (2.5, 4).
    struct Case
    {
        double param;
        double x, y;
    };
    for (const Case& c : {Case{0.0, 1, 2}, Case{2.5, 2.5, 4}, Case{5.0, 4, 6}})
    {
        AcGePoint3d p;
        ASSERT_EQ(line.getPointAtParam(c.param, p), Acad::eOk);
        EXPECT_POINT_NEAR(p, c.x, c.y, 0);
        double back = -1, dist = -1;
        ASSERT_EQ(line.getParamAtPoint(p, back), Acad::eOk);
        EXPECT_NEAR(back, c.param, kTol);
        ASSERT_EQ(line.getDistAtPoint(p, dist), Acad::eOk);
        EXPECT_NEAR(dist, c.param, kTol);
    }
    AcGePoint3d p;
    // The line ends at 5, so 5.5 is refused rather than clamped to the end.
    EXPECT_EQ(line.getPointAtParam(5.5, p), Acad::eInvalidInput);
    // (2, 2) is one unit along X from the start, which puts it 0.8 to the side of the line.
    EXPECT_EQ(line.getParamAtPoint(AcGePoint3d(2, 2, 0), param), Acad::eInvalidInput);
    EXPECT_EQ(line.getParamAtPoint(AcGePoint3d(7, 10, 0), param), Acad::eInvalidInput); // on the extension
    // A NaN point is on no line, a zero-length one included.
    const double nan = std::nan("");
    // Every comparison with NaN is false, so a check that rejects a point when its distance
    // exceeds the tolerance would let NaN through. The line of zero length has no direction to
    // project on, and it must refuse these points too. Each coordinate is tried as the NaN in
    // turn.
    const AcDbLine dot(AcGePoint3d(1, 2, 0), AcGePoint3d(1, 2, 0));
    for (const AcDbLine* l : std::initializer_list<const AcDbLine*>{&line, &dot})
        for (const AcGePoint3d& g : {AcGePoint3d(nan, 2, 0), AcGePoint3d(1, nan, 0), AcGePoint3d(1, 2, nan)})
            EXPECT_EQ(l->getParamAtPoint(g, param), Acad::eInvalidInput);

    AcGeVector3d d1, d2;
    // As the parameter is a distance, the first derivative has length 1: (3, 4) / 5. The second
    // derivative of a straight line is zero everywhere.
    ASSERT_EQ(line.getFirstDeriv(1.0, d1), Acad::eOk);
    EXPECT_NEAR(d1.x, 0.6, kTol);
    EXPECT_NEAR(d1.y, 0.8, kTol);
    ASSERT_EQ(line.getSecondDeriv(AcGePoint3d(4, 6, 0), d2), Acad::eOk);
    EXPECT_TRUE(d2.isZeroLength());

    // (8, 7) projects onto the line at parameter 8.2 (beyond the end).
    AcGePoint3d closest;
    // From the start the point lies at (7, 5), so its parameter is 7 * 0.6 + 5 * 0.8 = 8.2.
    // Without extension the answer stops at the end, parameter 5.
    ASSERT_EQ(line.getClosestPointTo(AcGePoint3d(8, 7, 0), closest), Acad::eOk);
    EXPECT_POINT_NEAR(closest, 4, 6, 0);
    // With the extend flag the projection itself is returned, (5.92, 8.56), although it lies past
    // the end.
    ASSERT_EQ(line.getClosestPointTo(AcGePoint3d(8, 7, 0), closest, true), Acad::eOk);
    EXPECT_POINT_NEAR(closest, 1 + 0.6 * 8.2, 2 + 0.8 * 8.2, 0);
    // Looking along Z, a point above the line is on it.
    ASSERT_EQ(line.getClosestPointTo(AcGePoint3d(2.5, 4, 9), AcGeVector3d::kZAxis, closest), Acad::eOk);
    EXPECT_POINT_NEAR(closest, 2.5, 4, 0);

    // A line encloses nothing but still answers with success and an exact zero, not with an error.
    double area = -1;
    ASSERT_EQ(line.getArea(area), Acad::eOk);
    EXPECT_EQ(area, 0.0);
}

// Offsets are signed by side, split parameters may come in any order, and an extension may
// lengthen a line but not shorten it. The source line is never changed by offsets or splits, so
// one line serves all the blocks.
TEST(DbLineTest, OffsetsSplitsAndExtensions)
{
    AcDbLine line(AcGePoint3d(1, 2, 0), AcGePoint3d(4, 6, 0));
    // Right of the direction (0.6, 0.8) seen from +Z is (0.8, -0.6).
    for (double d : {2.0, -2.0})
    {
        Curves out;
        // A positive distance goes to the right of the direction. For d = 2 the start moves to
        // (2.6, 0.8), and for d = -2 to (-0.6, 3.2).
        ASSERT_EQ(line.getOffsetCurves(d, out.items), Acad::eOk);
        ASSERT_EQ(out.items.length(), 1);
        const AcDbLine* offset = out.at<AcDbLine>(0);
        ASSERT_NE(offset, nullptr);
        EXPECT_POINT_NEAR(offset->startPoint(), 1 + 0.8 * d, 2 - 0.6 * d, 0);
        EXPECT_POINT_NEAR(offset->endPoint(), 4 + 0.8 * d, 6 - 0.6 * d, 0);
    }
    {
        // Seen from -Z the sides swap.
        Curves out;
        // The reversed normal turns right into left, so +2 gives the start (-0.6, 3.2) that -2
        // gives when seen from +Z.
        ASSERT_EQ(line.getOffsetCurvesGivenPlaneNormal(-AcGeVector3d::kZAxis, 2.0, out.items), Acad::eOk);
        EXPECT_POINT_NEAR(out.at<AcDbLine>(0)->startPoint(), 1 - 1.6, 2 + 1.2, 0);
        Curves none;
        // This normal is parallel to the line, so the line has no left or right in that plane and
        // no offset can be built.
        EXPECT_EQ(line.getOffsetCurvesGivenPlaneNormal(AcGeVector3d(0.6, 0.8, 0), 1.0, none.items),
                  Acad::eNotApplicable);
    }
    {
        // Outside, repeated and end parameters are ignored; the segments come in order.
        Curves segments;
        AcGeDoubleArray params;
        // 9 and -2 lie outside 0 to 5, 0 is the start and the second 1 is a repeat. Cuts at 1 and
        // 4 remain, giving the pieces 0 to 1, 1 to 4 and 4 to 5. Parameter 1 is (1.6, 2.8) and
        // parameter 4 is (3.4, 5.2).
        for (double t : {4.0, 1.0, 9.0, 1.0, 0.0, -2.0})
            params.append(t);
        ASSERT_EQ(line.getSplitCurves(params, segments.items), Acad::eOk);
        ASSERT_EQ(segments.items.length(), 3);
        EXPECT_POINT_NEAR(segments.at<AcDbLine>(0)->endPoint(), 1.6, 2.8, 0);
        EXPECT_POINT_NEAR(segments.at<AcDbLine>(1)->startPoint(), 1.6, 2.8, 0);
        EXPECT_POINT_NEAR(segments.at<AcDbLine>(1)->endPoint(), 3.4, 5.2, 0);
        EXPECT_POINT_NEAR(segments.at<AcDbLine>(2)->endPoint(), 4, 6, 0);
    }
    {
        Curves segments;
        AcGePoint3dArray points;
        // The overload for points has to find the parameter first; (2.5, 4) is at 2.5, halfway
        // along.
        points.append(AcGePoint3d(2.5, 4, 0));
        ASSERT_EQ(line.getSplitCurves(points, segments.items), Acad::eOk);
        ASSERT_EQ(segments.items.length(), 2);
        EXPECT_POINT_NEAR(segments.at<AcDbLine>(0)->endPoint(), 2.5, 4, 0);
    }

    AcDbLine longer(AcGePoint3d(1, 2, 0), AcGePoint3d(4, 6, 0));
    EXPECT_EQ(longer.extend(3.0), Acad::eInvalidInput); // inside: would shorten
    // The argument is the new end parameter, not the length to add: 10 gives (1 + 6, 2 + 8) = (7,
    // 10).
    ASSERT_EQ(longer.extend(10.0), Acad::eOk);
    EXPECT_POINT_NEAR(longer.endPoint(), 7, 10, 0);
    // A negative parameter lies before the start, so it moves the start and leaves the end alone:
    // (1 - 3, 2 - 4) = (-2, -2).
    ASSERT_EQ(longer.extend(-5.0), Acad::eOk);
    EXPECT_POINT_NEAR(longer.startPoint(), -2, -2, 0);
    EXPECT_EQ(longer.extend(true, AcGePoint3d(-5, 0, 0)), Acad::eInvalidInput); // off the line
    // The flag picks the end to move, true for the start. (-5, -6) is 5 units behind (-2, -2) on
    // the same line, so it is accepted.
    ASSERT_EQ(longer.extend(true, AcGePoint3d(-5, -6, 0)), Acad::eOk);
    EXPECT_POINT_NEAR(longer.startPoint(), -5, -6, 0);
}

// The steps build on one another: each grip move, the mirror and the stretch change the same line,
// and the later expectations count on the coordinates left by the earlier ones. Inserting or
// reordering a step shifts all the numbers after it.
TEST(DbLineTest, GripsOsnapsTransformsAndDrawing)
{
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0));
    AcGePoint3dArray grips;
    AcDbIntArray modes, ids;
    ASSERT_EQ(line.getGripPoints(grips, modes, ids), Acad::eOk);
    ASSERT_EQ(grips.length(), 3);
    EXPECT_POINT_NEAR(grips[1], 2, 0, 0);
    AcDbIntArray middle;
    middle.append(1);
    // Grip 1 is the middle one, and moving it carries both ends along, so the line shifts without
    // changing length or direction.
    ASSERT_EQ(line.moveGripPointsAt(middle, AcGeVector3d(0, 1, 0)), Acad::eOk);
    EXPECT_POINT_NEAR(line.startPoint(), 0, 1, 0);
    EXPECT_POINT_NEAR(line.endPoint(), 4, 1, 0);
    AcDbIntArray end;
    end.append(2);
    // Grip 2 is the end point and moves alone, taking the end from (4, 1) to (5, 1).
    ASSERT_EQ(line.moveGripPointsAt(end, AcGeVector3d(1, 0, 0)), Acad::eOk);
    EXPECT_POINT_NEAR(line.endPoint(), 5, 1, 0);

    // Snaps are appended; perpendicular from (2, 5) falls on the line at (2, 1).
    AcGePoint3dArray snaps;
    // A marker point that no snap can give. If a call cleared the array instead of appending, the
    // count and all the indices below would be wrong.
    snaps.append(AcGePoint3d(99, 99, 99));
    AcDbIntArray geomIds;
    const AcGeMatrix3d view;
    ASSERT_EQ(line.getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), view, snaps, geomIds),
              Acad::eOk);
    // Of the two points passed, the perpendicular snap uses the second, the last point picked. The
    // nearest snap in the next call uses the first, the cursor position, so (3, 7) gives (3, 1).
    ASSERT_EQ(
        line.getOsnapPoints(AcDb::kOsModePerp, 0, AcGePoint3d(), AcGePoint3d(2, 5, 0), view, snaps, geomIds),
        Acad::eOk);
    ASSERT_EQ(
        line.getOsnapPoints(AcDb::kOsModeNear, 0, AcGePoint3d(3, 7, 0), AcGePoint3d(), view, snaps, geomIds),
        Acad::eOk);
    // One marker, two ends, one perpendicular foot and one nearest point make five.
    ASSERT_EQ(snaps.length(), 5);
    EXPECT_POINT_NEAR(snaps[1], 0, 1, 0);
    EXPECT_POINT_NEAR(snaps[2], 5, 1, 0);
    EXPECT_POINT_NEAR(snaps[3], 2, 1, 0);
    EXPECT_POINT_NEAR(snaps[4], 3, 1, 0);

    // A mirror about the Y axis and a non-uniform scale both map the ends exactly.
    ASSERT_EQ(line.transformBy(AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(), AcGeVector3d::kXAxis))),
              Acad::eOk);
    EXPECT_POINT_NEAR(line.startPoint(), 0, 1, 0);
    EXPECT_POINT_NEAR(line.endPoint(), -5, 1, 0);
    // A default matrix is the identity, so changing one diagonal entry gives a scale of 2 along X
    // alone.
    AcGeMatrix3d stretch;
    stretch(0, 0) = 2.0;
    ASSERT_EQ(line.transformBy(stretch), Acad::eOk);
    EXPECT_POINT_NEAR(line.endPoint(), -10, 1, 0);

    // Set last, because the drawing and the extents below both depend on it.
    line.setThickness(2.0);
    const vdhost::GiDisplayList list = drawn(line);
    // The thickness travels as a trait of one two-point polyline; it does not add vertices or
    // further primitives.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, vdhost::GiPrimitive::kPolyline);
    ASSERT_EQ(list[0].points.size(), 2u);
    EXPECT_POINT_NEAR(list[0].points[1], -10, 1, 0);
    EXPECT_EQ(list[0].traits.thickness, 2.0);

    AcDbExtents extents;
    // The thickness of 2 is extruded along the normal, +Z, so the box reaches from z = 0 to z = 2
    // although both ends lie at z = 0.
    ASSERT_EQ(line.getGeomExtents(extents), Acad::eOk);
    EXPECT_POINT_NEAR(extents.minPoint(), -10, 1, 0);
    EXPECT_POINT_NEAR(extents.maxPoint(), 0, 1, 2);
    AcDbVoidPtrArray exploded;
    // A line has no simpler parts to break into, and the refused call must leave the array empty.
    EXPECT_EQ(line.explode(exploded), Acad::eNotApplicable);
    EXPECT_TRUE(exploded.isEmpty());
}

// The line is one edge: marker 1's path is the edge of index 1, whose entity is a copy; its ECS
// is its normal's plane by the arbitrary-axis rule.
TEST(DbLineTest, OneEdgeSubentityAndTheNormalsCoordinateSystem)
{
    AcDbLine line(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 6, 3));
    // A value other than the default, so that the copy returned below can be seen to carry more
    // than the two end points.
    line.setThickness(0.5);

    int count = -1;
    AcDbFullSubentPath* paths = nullptr;
    // On success the method hands over an array, which the caller has to free with delete[].
    ASSERT_EQ(
        line.getSubentPathsAtGsMarker(AcDb::kEdgeSubentType, 1, AcGePoint3d(), AcGeMatrix3d(), count, paths),
        Acad::eOk);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(paths[0].subentId().type(), AcDb::kEdgeSubentType);
    EXPECT_EQ(paths[0].subentId().index(), 1);
    AcDbGsMarkerArray markers;
    // The way back: the path just obtained has to lead to the same marker, 1.
    ASSERT_EQ(line.getGsMarkersAtSubentPath(paths[0], markers), Acad::eOk);
    ASSERT_EQ(markers.length(), 1);
    EXPECT_EQ(markers[0], 1);
    // The returned entity belongs to the caller, hence the unique_ptr. It stands apart from the
    // line and keeps its coordinates and thickness.
    std::unique_ptr<AcDbEntity> edge(line.subentPtr(paths[0]));
    const auto* copy = AcDbLine::cast(edge.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_POINT_NEAR(copy->startPoint(), 1, 2, 3);
    EXPECT_POINT_NEAR(copy->endPoint(), 4, 6, 3);
    EXPECT_EQ(copy->thickness(), 0.5);
    // Has to happen before the next query, which sets the pointer to null on failure and would
    // lose the array.
    delete[] paths;

    // No other marker, index or kind.
    EXPECT_EQ(
        line.getSubentPathsAtGsMarker(AcDb::kEdgeSubentType, 2, AcGePoint3d(), AcGeMatrix3d(), count, paths),
        Acad::eInvalidInput);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(paths, nullptr);
    // A kind of subentity that a line does not offer gets its own status, different from that of a
    // wrong marker of the right kind.
    EXPECT_EQ(line.getSubentPathsAtGsMarker(AcDb::kVertexSubentType, 1, AcGePoint3d(), AcGeMatrix3d(), count,
                                            paths),
              Acad::eWrongSubentityType);
    EXPECT_EQ(line.getGsMarkersAtSubentPath(AcDbFullSubentPath(AcDb::kEdgeSubentType, 2), markers),
              Acad::eInvalidInput);
    EXPECT_EQ(line.subentPtr(AcDbFullSubentPath(AcDb::kEdgeSubentType, 2)), nullptr);
    // The failed query left the array alone; the one marker in it comes from the successful call
    // above.
    EXPECT_EQ(markers.length(), 1);

    // +Z: the identity. Normal +X: by the arbitrary-axis rule the plane's X axis is Z x N = +Y
    // and its Y axis N x X = +Z.
    AcGeMatrix3d ecs;
    line.getEcs(ecs);
    // The line lies at z = 3, yet the matrix is the plain identity: this coordinate system holds
    // directions only and no shift to the entity.
    EXPECT_TRUE(ecs.isEqualTo(AcGeMatrix3d::kIdentity));
    // The normal is given with length 2, but the Z axis below comes out as (1, 0, 0), so it is
    // brought to unit length.
    ASSERT_EQ(line.setNormal(AcGeVector3d(2, 0, 0)), Acad::eOk);
    line.getEcs(ecs);
    const AcGePoint3d x = AcGePoint3d(1, 0, 0).transformBy(ecs);
    const AcGePoint3d y = AcGePoint3d(0, 1, 0).transformBy(ecs);
    const AcGePoint3d z = AcGePoint3d(0, 0, 1).transformBy(ecs);
    EXPECT_POINT_NEAR(x, 0, 1, 0);
    EXPECT_POINT_NEAR(y, 0, 0, 1);
    EXPECT_POINT_NEAR(z, 1, 0, 0);
}

// --- Arc -------------------------------------------------------------------------------------

// Radius 2 about (1, 1) from 350 to 10 degrees: it crosses the X axis, so its parameters run
// from 350 degrees to 370 degrees.
TEST(DbArcTest, ParametersAcrossTheZeroAngle)
{
    const double deg = kPi / 180.0;
    // The end angle is smaller than the start angle, so a full turn is added to it and the range
    // becomes 350 to 370 degrees. Parameters are in radians.
    AcDbArc arc(AcGePoint3d(1, 1, 0), 2.0, 350 * deg, 10 * deg);
    double start = 0, end = 0;
    ASSERT_EQ(arc.getStartParam(start), Acad::eOk);
    ASSERT_EQ(arc.getEndParam(end), Acad::eOk);
    EXPECT_NEAR(start, 350 * deg, kTol);
    EXPECT_NEAR(end, 370 * deg, kTol);

    AcGePoint3d p;
    ASSERT_EQ(arc.getPointAtParam(0.0, p), Acad::eOk); // read one turn up
    EXPECT_POINT_NEAR(p, 3, 1, 0);
    double param = 0, dist = 0;
    // The point at angle zero is reported as 360 degrees, inside the range 350 to 370, and not as
    // 0.
    ASSERT_EQ(arc.getParamAtPoint(AcGePoint3d(3, 1, 0), param), Acad::eOk);
    EXPECT_NEAR(param, 2 * kPi, kTol);
    // Distance is measured from the arc's start: 360 - 350 = 10 degrees at radius 2 is about
    // 0.349.
    ASSERT_EQ(arc.getDistAtParam(param, dist), Acad::eOk);
    EXPECT_NEAR(dist, 2.0 * 10 * deg, kTol);
    // The inverse: 15 degrees' worth of length from 350 ends at 365.
    ASSERT_EQ(arc.getParamAtDist(2.0 * 15 * deg, param), Acad::eOk);
    EXPECT_NEAR(param, 365 * deg, kTol);
    // Neither 90 nor 450 degrees falls between 350 and 370, so adding a turn does not help.
    EXPECT_EQ(arc.getPointAtParam(90 * deg, p), Acad::eInvalidInput);
    EXPECT_EQ(arc.getParamAtPoint(AcGePoint3d(1, 3, 0), param), Acad::eInvalidInput);   // on the circle only
    EXPECT_EQ(arc.getParamAtPoint(AcGePoint3d(3.1, 1, 0), param), Acad::eInvalidInput); // off the circle

    AcGeVector3d d1, d2;
    // The derivative is by angle, so its length is the radius: 2 * (-sin 0, cos 0) = (0, 2). The
    // second derivative, (-2, 0), points back to the centre.
    ASSERT_EQ(arc.getFirstDeriv(0.0, d1), Acad::eOk);
    EXPECT_NEAR(d1.x, 0.0, kTol);
    EXPECT_NEAR(d1.y, 2.0, kTol);
    ASSERT_EQ(arc.getSecondDeriv(AcGePoint3d(3, 1, 0), d2), Acad::eOk);
    EXPECT_NEAR(d2.x, -2.0, kTol);

    // The circular segment: r^2 / 2 (theta - sin theta).
    double area = 0;
    ASSERT_EQ(arc.getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 2.0 * (20 * deg - std::sin(20 * deg)), kTol);

    // Beyond the arc the nearest end answers; extended, the circle's point.
    AcGePoint3d closest;
    // The point is straight above the centre, at 90 degrees. That is 80 degrees from the end at 10
    // and 100 degrees from the start at 350, so the end is nearer.
    ASSERT_EQ(arc.getClosestPointTo(AcGePoint3d(1, 5, 0), closest), Acad::eOk);
    EXPECT_POINT_NEAR(closest, 1 + 2 * std::cos(10 * deg), 1 + 2 * std::sin(10 * deg), 0);
    ASSERT_EQ(arc.getClosestPointTo(AcGePoint3d(1, 5, 0), closest, true), Acad::eOk);
    EXPECT_POINT_NEAR(closest, 1, 3, 0);
}

// Uses several arcs, because offsets and splits leave their source unchanged while extending and
// moving grips alter the arc itself.
TEST(DbArcTest, OffsetsSplitsExtendsAndGrips)
{
    const double deg = kPi / 180.0;
    AcDbArc arc(AcGePoint3d(0, 0, 0), 2.0, 0.0, 90 * deg);
    struct Case
    {
        double offset;
        Acad::ErrorStatus status;
        double radius;
    };
    // The offset is added to the radius of 2, positive meaning outward. 2 - 1.5 leaves 0.5, while
    // 2 - 2 = 0 and 2 - 3 = -1 are no arcs and must be refused.
    for (const Case& c : {Case{1.0, Acad::eOk, 3.0}, Case{-1.5, Acad::eOk, 0.5},
                          Case{-2.0, Acad::eDegenerateGeometry, 0}, Case{-3.0, Acad::eDegenerateGeometry, 0}})
    {
        Curves out;
        ASSERT_EQ(arc.getOffsetCurves(c.offset, out.items), c.status) << c.offset;
        if (c.status != Acad::eOk)
        {
            // A refused offset must not leave a half-made curve in the output.
            EXPECT_TRUE(out.items.isEmpty());
            continue;
        }
        const AcDbArc* offset = out.at<AcDbArc>(0);
        ASSERT_NE(offset, nullptr);
        EXPECT_NEAR(offset->radius(), c.radius, kTol);
        EXPECT_NEAR(offset->endAngle(), 90 * deg, kTol);
    }
    {
        Curves segments;
        AcGePoint3dArray points;
        points.append(AcGePoint3d(0, 2, 0)); // the end: ignored
        // The point at 45 degrees on radius 2, the one cut that counts. It gives two pieces that
        // meet at 45 degrees.
        points.append(AcGePoint3d(std::sqrt(2.0), std::sqrt(2.0), 0));
        ASSERT_EQ(arc.getSplitCurves(points, segments.items), Acad::eOk);
        ASSERT_EQ(segments.items.length(), 2);
        EXPECT_NEAR(segments.at<AcDbArc>(0)->endAngle(), 45 * deg, kTol);
        EXPECT_NEAR(segments.at<AcDbArc>(1)->startAngle(), 45 * deg, kTol);
        EXPECT_NEAR(segments.at<AcDbArc>(1)->endAngle(), 90 * deg, kTol);
    }

    AcDbArc longer(AcGePoint3d(0, 0, 0), 2.0, 0.0, 90 * deg);
    // 45 degrees lies inside the arc, so reaching it would shorten the arc; extending refuses
    // that.
    EXPECT_EQ(longer.extend(45 * deg), Acad::eInvalidInput);
    ASSERT_EQ(longer.extend(180 * deg), Acad::eOk);
    EXPECT_NEAR(longer.endAngle(), 180 * deg, kTol);
    // -30 degrees lies before the start, so the start moves and is stored within one turn, as 330.
    // The arc now sweeps 210 degrees, from 330 to 180.
    ASSERT_EQ(longer.extend(-30 * deg), Acad::eOk);
    EXPECT_NEAR(longer.startAngle(), 330 * deg, kTol);
    EXPECT_EQ(longer.extend(true, AcGePoint3d(0, 3, 0)), Acad::eInvalidInput); // off the circle
    // False moves the end. (0, -2) lies at 270 degrees, so the sweep grows from 210 to 300 and
    // still stops short of the start.
    ASSERT_EQ(longer.extend(false, AcGePoint3d(0, -2, 0)), Acad::eOk);
    EXPECT_NEAR(longer.endAngle(), 270 * deg, kTol);

    // The half circle through (2, 0), (0, 2), (-2, 0) with its middle grip pulled up by 2
    // passes through (0, 4): the circle through the three has centre (0, 1.5), radius 2.5.
    AcDbArc half(AcGePoint3d(0, 0, 0), 2.0, 0.0, kPi);
    AcGePoint3dArray grips;
    AcDbIntArray modes, ids;
    ASSERT_EQ(half.getGripPoints(grips, modes, ids), Acad::eOk);
    ASSERT_EQ(grips.length(), 4);
    EXPECT_POINT_NEAR(grips[1], 0, 2, 0);
    AcDbIntArray middle;
    middle.append(1);
    // The middle grip keeps both ends and refits the circle. With the centre at (0, c), the
    // distances to (0, 4) and (2, 0) must agree: (4 - c)^2 = 4 + c^2 gives c = 1.5 and radius 2.5.
    ASSERT_EQ(half.moveGripPointsAt(middle, AcGeVector3d(0, 2, 0)), Acad::eOk);
    EXPECT_POINT_NEAR(half.center(), 0, 1.5, 0);
    EXPECT_NEAR(half.radius(), 2.5, kTol);
    AcGePoint3d start, end;
    half.getStartPoint(start);
    half.getEndPoint(end);
    EXPECT_POINT_NEAR(start, 2, 0, 0);
    EXPECT_POINT_NEAR(end, -2, 0, 0);
    AcGePoint3d top;
    // The refitted arc starts at about 323.13 degrees and ends at about 216.87, so its parameters
    // run up to 576.87. 90 degrees is read one turn up, as 450, and gives the top, 1.5 + 2.5 = 4.
    ASSERT_EQ(half.getPointAtParam(90 * deg, top), Acad::eOk);
    EXPECT_POINT_NEAR(top, 0, 4, 0);
}

// A mirror keeps the arc counter-clockwise about its transformed normal: the same points,
// start and end exchanged.
TEST(DbArcTest, TransformsKeepTheArcCounterClockwise)
{
    const double deg = kPi / 180.0;
    // An arc runs counter-clockwise about its normal, so a transform that reverses the sense of
    // turning has to exchange start and end. The flag tells which transforms do.
    struct Case
    {
        const char* name;
        AcGeMatrix3d xform;
        bool swapsEnds;
    };
    // Both mirrors exchange the ends, for different reasons. About the Y axis the normal stays +Z
    // but the points turn the other way. Through the XY plane the points stay where they are but
    // the normal becomes -Z, from which the same path runs backwards.
    const Case cases[] = {
        {"rotation", AcGeMatrix3d::rotation(30 * deg, AcGeVector3d::kZAxis, AcGePoint3d(1, 0, 0)), false},
        {"scaling", AcGeMatrix3d::scaling(2.0, AcGePoint3d(1, 1, 0)), false},
        {"mirror about the Y axis", AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(), AcGeVector3d::kXAxis)),
         true},
        {"mirror through the XY plane", AcGeMatrix3d::mirroring(AcGePlane()), true},
        {"tilt", AcGeMatrix3d::rotation(60 * deg, AcGeVector3d::kXAxis), false},
    };
    for (const Case& c : cases)
    {
        // A fresh arc for each transform, since transformBy changes it in place.
        AcDbArc arc(AcGePoint3d(1, 0, 0), 1.0, 0.0, 90 * deg);
        AcGePoint3d start, end, mid;
        arc.getStartPoint(start);
        arc.getEndPoint(end);
        // The two ends alone would also fit the other 270 degrees of the circle. The middle point
        // tells the two arcs apart.
        arc.getPointAtParam(45 * deg, mid);
        start.transformBy(c.xform);
        end.transformBy(c.xform);
        mid.transformBy(c.xform);
        ASSERT_EQ(arc.transformBy(c.xform), Acad::eOk) << c.name;
        AcGePoint3d newStart, newEnd, newMid;
        double from = 0, to = 0;
        arc.getStartPoint(newStart);
        arc.getEndPoint(newEnd);
        arc.getStartParam(from);
        arc.getEndParam(to);
        EXPECT_NEAR(to - from, 90 * deg, kTol) << c.name;
        arc.getPointAtParam(0.5 * (from + to), newMid);
        EXPECT_TRUE(newMid.isEqualTo(mid, AcGeTol())) << c.name;
        EXPECT_TRUE(newStart.isEqualTo(c.swapsEnds ? end : start)) << c.name;
        EXPECT_TRUE(newEnd.isEqualTo(c.swapsEnds ? start : end)) << c.name;
        AcGeVector3d normal = AcGeVector3d::kZAxis;
        // Brought to unit length before comparing, because the scaling by 2 also doubles this
        // vector.
        normal.transformBy(c.xform);
        EXPECT_TRUE(arc.normal().isEqualTo(normal.normal())) << c.name;
    }
    AcDbArc arc(AcGePoint3d(1, 0, 0), 1.0, 0.0, 90 * deg);
    AcGeMatrix3d stretch;
    stretch(0, 0) = 2.0;
    // Stretched along one axis the arc would become part of an ellipse, which this class cannot
    // hold. The zero tolerance below demands that the refused call did not touch the radius.
    EXPECT_EQ(arc.transformBy(stretch), Acad::eNotApplicable);
    EXPECT_NEAR(arc.radius(), 1.0, 0.0);
}

TEST(DbArcTest, OsnapsExtentsAndDrawing)
{
    const double deg = kPi / 180.0;
    // A symmetric arc over the top of the unit circle. 90 degrees is the one quadrant angle
    // between 30 and 150, and both ends lie at y = 0.5.
    AcDbArc arc(AcGePoint3d(0, 0, 0), 1.0, 30 * deg, 150 * deg);
    const AcGeMatrix3d view;
    AcDbIntArray geomIds;
    // The last point matters to the perpendicular and tangent rows; the others pass the origin.
    // Expected points are compared by index, so their order is part of the check: ends come start
    // first, while the tangent at 150 degrees comes before the one at 30.
    struct Case
    {
        AcDb::OsnapMode mode;
        AcGePoint3d last;
        std::vector<AcGePoint3d> expected;
    };
    const double c30 = std::cos(30 * deg), s30 = std::sin(30 * deg);
    const Case cases[] = {
        {AcDb::kOsModeEnd, AcGePoint3d(), {AcGePoint3d(c30, s30, 0), AcGePoint3d(-c30, s30, 0)}},
        {AcDb::kOsModeMid, AcGePoint3d(), {AcGePoint3d(0, 1, 0)}},
        {AcDb::kOsModeCen, AcGePoint3d(), {AcGePoint3d(0, 0, 0)}},
        {AcDb::kOsModeQuad, AcGePoint3d(), {AcGePoint3d(0, 1, 0)}}, // the only quadrant on the arc
        {AcDb::kOsModePerp, AcGePoint3d(0, 3, 0), {AcGePoint3d(0, 1, 0)}},
        // From (0, 2) the tangents touch at 30 and 150 degrees (cos of the half angle = 1/2).
        {AcDb::kOsModeTan, AcGePoint3d(0, 2, 0), {AcGePoint3d(-c30, s30, 0), AcGePoint3d(c30, s30, 0)}},
    };
    for (const Case& c : cases)
    {
        // Snaps are appended, so each row needs its own empty array for the count to hold.
        AcGePoint3dArray snaps;
        ASSERT_EQ(arc.getOsnapPoints(c.mode, 0, AcGePoint3d(), c.last, view, snaps, geomIds), Acad::eOk);
        ASSERT_EQ(snaps.length(), static_cast<int>(c.expected.size())) << c.mode;
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_TRUE(snaps[static_cast<int>(i)].isEqualTo(c.expected[i], AcGeTol())) << c.mode << " " << i;
    }

    AcDbExtents extents;
    // The upper limit y = 1 comes from the top of the curve, not from the ends at 0.5, so a box
    // around the end points alone would be too small.
    ASSERT_EQ(arc.getGeomExtents(extents), Acad::eOk);
    EXPECT_POINT_NEAR(extents.minPoint(), -c30, s30, 0);
    EXPECT_POINT_NEAR(extents.maxPoint(), c30, 1, 0);

    const vdhost::GiDisplayList list = drawn(arc);
    // The arc reaches the display as one true arc, not as a chain of chords: a start vector from
    // the centre and a sweep of 150 - 30 = 120 degrees.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, vdhost::GiPrimitive::kArc);
    EXPECT_NEAR(list[0].sweep, 120 * deg, kTol);
    EXPECT_NEAR(list[0].startVector.x, c30, kTol);
    EXPECT_NEAR(list[0].startVector.y, s30, kTol);
}

// --- Circle ----------------------------------------------------------------------------------

TEST(DbCircleTest, CurveQueriesSnapsAndSplits)
{
    AcDbCircle circle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 2.0);
    double end = 0, param = 0, dist = 0, area = 0;
    ASSERT_EQ(circle.getEndParam(end), Acad::eOk);
    EXPECT_NEAR(end, 2 * kPi, kTol);
    AcGePoint3d p;
    ASSERT_EQ(circle.getPointAtParam(kPi / 2, p), Acad::eOk);
    EXPECT_POINT_NEAR(p, 1, 3, 0);
    // (1, -1) is straight below the centre, three quarters of a turn round.
    ASSERT_EQ(circle.getParamAtPoint(AcGePoint3d(1, -1, 0), param), Acad::eOk);
    EXPECT_NEAR(param, 1.5 * kPi, kTol);
    // (-1, 1) is half a turn from the start, and pi times the radius 2 is 2 pi.
    ASSERT_EQ(circle.getDistAtPoint(AcGePoint3d(-1, 1, 0), dist), Acad::eOk);
    EXPECT_NEAR(dist, 2 * kPi, kTol);
    // The centre is no point of the curve and has no angle. The next point has the right x and y
    // but lies 0.5 above the plane, so the height must count as well.
    EXPECT_EQ(circle.getParamAtPoint(AcGePoint3d(1, 1, 0), param), Acad::eInvalidInput);
    EXPECT_EQ(circle.getParamAtPoint(AcGePoint3d(1, 3, 0.5), param), Acad::eInvalidInput);
    ASSERT_EQ(circle.getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 4 * kPi, kTol);
    EXPECT_TRUE(circle.isClosed());

    AcGePoint3d closest;
    // The point is first brought down to the circle's plane, then drawn in to the radius, which
    // gives (1, 3, 0).
    ASSERT_EQ(circle.getClosestPointTo(AcGePoint3d(1, 5, 3), closest), Acad::eOk);
    EXPECT_POINT_NEAR(closest, 1, 3, 0);

    // From (1 + 4, 1) the tangents touch where cos = r / d = 1/2, at +-60 degrees.
    const AcGeMatrix3d view;
    AcDbIntArray geomIds;
    AcGePoint3dArray snaps;
    ASSERT_EQ(
        circle.getOsnapPoints(AcDb::kOsModeTan, 0, AcGePoint3d(), AcGePoint3d(5, 1, 0), view, snaps, geomIds),
        Acad::eOk);
    ASSERT_EQ(snaps.length(), 2);
    EXPECT_POINT_NEAR(snaps[0], 1 + 1.0, 1 + std::sqrt(3.0), 0);
    EXPECT_POINT_NEAR(snaps[1], 1 + 1.0, 1 - std::sqrt(3.0), 0);
    // The array still holds the two tangent points, so the four quadrants fill indices 2 to 5.
    // Index 3 is the second quadrant, at 90 degrees.
    ASSERT_EQ(circle.getOsnapPoints(AcDb::kOsModeQuad, 0, AcGePoint3d(), AcGePoint3d(), view, snaps, geomIds),
              Acad::eOk);
    EXPECT_EQ(snaps.length(), 6);
    EXPECT_POINT_NEAR(snaps[3], 1, 3, 0);

    // Two cut points give two arcs that make up the circle; one cannot open it.
    Curves segments;
    AcGeDoubleArray params;
    // Out of order on purpose. 2.5 pi is the same angle as pi / 2, so after reducing to one turn
    // and sorting, the cuts at 90 and 270 degrees remain.
    params.append(1.5 * kPi);
    params.append(kPi / 2);
    params.append(2.5 * kPi); // the same angle again
    ASSERT_EQ(circle.getSplitCurves(params, segments.items), Acad::eOk);
    ASSERT_EQ(segments.items.length(), 2);
    const AcDbArc* first = segments.at<AcDbArc>(0);
    const AcDbArc* second = segments.at<AcDbArc>(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(first->startAngle(), kPi / 2, kTol);
    EXPECT_NEAR(first->endAngle(), 1.5 * kPi, kTol);
    EXPECT_NEAR(second->startAngle(), 1.5 * kPi, kTol);
    // The second piece crosses angle zero, from 270 to 90 degrees, so its end angle is the smaller
    // one while its total angle is still pi.
    EXPECT_NEAR(second->endAngle(), kPi / 2, kTol);
    EXPECT_NEAR(second->totalAngle(), kPi, kTol);
    Curves none;
    AcGeDoubleArray one;
    one.append(1.0);
    EXPECT_EQ(circle.getSplitCurves(one, none.items), Acad::eInvalidInput);
    // A closed curve has no end that could be moved.
    EXPECT_EQ(circle.extend(1.0), Acad::eNotApplicable);
}

// The grip and transform steps work on one circle in turn. The top grip sets the radius, the
// centre grip then moves the circle to (1, 2, 3), and the scaling uses that point as its base.
TEST(DbCircleTest, OffsetsGripsTransformsAndExtents)
{
    AcDbCircle circle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 2.0);
    Curves outside, inside, none;
    ASSERT_EQ(circle.getOffsetCurves(0.5, outside.items), Acad::eOk);
    EXPECT_NEAR(outside.at<AcDbCircle>(0)->radius(), 2.5, kTol);
    ASSERT_EQ(circle.getOffsetCurvesGivenPlaneNormal(AcGeVector3d::kZAxis, -0.5, inside.items), Acad::eOk);
    EXPECT_NEAR(inside.at<AcDbCircle>(0)->radius(), 1.5, kTol);
    // 2 - 2 leaves a radius of zero, which is refused just as for an arc.
    EXPECT_EQ(circle.getOffsetCurves(-2.0, none.items), Acad::eDegenerateGeometry);

    AcDbIntArray quadrant;
    quadrant.append(2); // the top quadrant
    ASSERT_EQ(circle.moveGripPointsAt(quadrant, AcGeVector3d(3, 1, 0)), Acad::eOk);
    // The grip's new distance from the centre, sqrt(3^2 + 3^2), becomes the radius. The centre
    // stays, so the sideways part of the move counts as well.
    EXPECT_NEAR(circle.radius(), 3.0 * std::sqrt(2.0), kTol); // the grip at (0, 2) moved to (3, 3)
    EXPECT_POINT_NEAR(circle.center(), 0, 0, 0);
    AcDbIntArray center;
    center.append(0);
    ASSERT_EQ(circle.moveGripPointsAt(center, AcGeVector3d(1, 2, 3)), Acad::eOk);
    EXPECT_POINT_NEAR(circle.center(), 1, 2, 3);

    AcGeMatrix3d stretch;
    stretch(1, 1) = 3.0;
    EXPECT_EQ(circle.transformBy(stretch), Acad::eNotApplicable);
    // Scaling about the circle's own centre leaves the centre in place.
    ASSERT_EQ(circle.transformBy(AcGeMatrix3d::scaling(0.5, AcGePoint3d(1, 2, 3))), Acad::eOk);
    EXPECT_POINT_NEAR(circle.center(), 1, 2, 3);

    // Stood up on the XZ plane the circle reaches r along X and Z and not at all along Y.
    AcDbCircle upright(AcGePoint3d(1, 2, 3), AcGeVector3d::kYAxis, 2.0);
    AcDbExtents extents;
    ASSERT_EQ(upright.getGeomExtents(extents), Acad::eOk);
    EXPECT_POINT_NEAR(extents.minPoint(), -1, 2, 1);
    EXPECT_POINT_NEAR(extents.maxPoint(), 3, 2, 5);
}

// A circle tilted 60 degrees about X, seen from above, is an ellipse with the full radius along
// X and half of it along Y; seen edge-on it is no curve.
TEST(DbCircleTest, ProjectionsGiveEllipses)
{
    // The Z axis turned by 60 degrees about X. Seen from above, lengths across the tilt shrink by
    // cos 60 = 1/2, so the radius of 2 gives a minor radius of 1.
    const AcGeVector3d tilted(0, -std::sin(kPi / 3), std::cos(kPi / 3));
    AcDbCircle circle(AcGePoint3d(1, 2, 5), tilted, 2.0);
    AcDbCurve* projected = nullptr;
    ASSERT_EQ(circle.getOrthoProjectedCurve(AcGePlane(), projected), Acad::eOk);
    // The projected curve is a new object that the caller has to delete; the raw pointer stays
    // usable for the cast below.
    std::unique_ptr<AcDbCurve> owned(projected);
    const AcDbEllipse* ellipse = AcDbEllipse::cast(projected);
    ASSERT_NE(ellipse, nullptr);
    EXPECT_POINT_NEAR(ellipse->center(), 1, 2, 0);
    EXPECT_NEAR(ellipse->majorRadius(), 2.0, kTol);
    EXPECT_NEAR(ellipse->minorRadius(), 1.0, kTol);
    // The major axis may point along +X or -X for the same ellipse, so just its size is compared.
    EXPECT_NEAR(std::fabs(ellipse->majorAxis().x), 2.0, kTol);
    EXPECT_TRUE(ellipse->isClosed());
    double area = 0;
    ASSERT_EQ(ellipse->getArea(area), Acad::eOk);
    EXPECT_NEAR(area, 2.0 * kPi, 1e-9);

    // Onto a parallel plane it stays a circle.
    AcDbCurve* flat = nullptr;
    // The projection runs along Z, which is not the plane's normal. As the plane is parallel to
    // the circle's own, every point shifts by the same vector and the shape is kept.
    ASSERT_EQ(circle.getProjectedCurve(AcGePlane(AcGePoint3d(0, 0, 1), tilted), AcGeVector3d::kZAxis, flat),
              Acad::eOk);
    std::unique_ptr<AcDbCurve> ownedFlat(flat);
    ASSERT_NE(AcDbCircle::cast(flat), nullptr);
    EXPECT_NEAR(AcDbCircle::cast(flat)->radius(), 2.0, kTol);

    AcDbCircle standing(AcGePoint3d(), AcGeVector3d::kXAxis, 1.0);
    AcDbCurve* edgeOn = nullptr;
    // With its normal along X this circle is seen as a line segment from above. The call refuses
    // and leaves the output null, so there is nothing to free.
    EXPECT_EQ(standing.getOrthoProjectedCurve(AcGePlane(), edgeOn), Acad::eNotApplicable);
    EXPECT_EQ(edgeOn, nullptr);

    // An arc of it gives the matching elliptical arc: same end points, seen from above.
    AcDbArc arc(AcGePoint3d(1, 2, 5), tilted, 2.0, 0.3, 2.0);
    AcDbCurve* arcImage = nullptr;
    ASSERT_EQ(arc.getOrthoProjectedCurve(AcGePlane(), arcImage), Acad::eOk);
    std::unique_ptr<AcDbCurve> ownedArc(arcImage);
    ASSERT_NE(AcDbEllipse::cast(arcImage), nullptr);
    AcGePoint3d start, end, imageStart, imageEnd;
    arc.getStartPoint(start);
    arc.getEndPoint(end);
    arcImage->getStartPoint(imageStart);
    arcImage->getEndPoint(imageEnd);
    // Looking straight down on the XY plane keeps x and y and drops z. Comparing both ends in
    // order also shows that the image was not reversed.
    EXPECT_POINT_NEAR(imageStart, start.x, start.y, 0);
    EXPECT_POINT_NEAR(imageEnd, end.x, end.y, 0);
}

// --- On the curve at survey coordinates -----------------------------------------------------

// Eastings near 500,000 and northings near 6,000,000: a point exactly on a curve is on it, a
// point 5 mm off is not, for every plain curve.
TEST(DbCurveOnToleranceTest, FiveMillimetresOffIsOffAtSurveyCoordinates)
{
    constexpr double e = 500000.0;
    constexpr double n = 6000000.0;
    // All the curves are const: the queries in the loop must not change them.
    const AcDbLine line(AcGePoint3d(e, n, 0), AcGePoint3d(e + 100, n, 0));
    const AcDbArc arc(AcGePoint3d(e, n, 0), 50.0, 0.0, kPi);
    const AcDbCircle circle(AcGePoint3d(e, n, 0), AcGeVector3d::kZAxis, 50.0);
    const AcDbEllipse ellipse(AcGePoint3d(e, n, 0), AcGeVector3d::kZAxis, AcGeVector3d(50, 0, 0), 0.5);
    AcDbRay ray;
    ray.setBasePoint(AcGePoint3d(e, n, 0));
    ray.setUnitDir(AcGeVector3d::kXAxis);
    AcDbXline xline;
    xline.setBasePoint(AcGePoint3d(e, n, 0));
    xline.setUnitDir(AcGeVector3d::kXAxis);
    // A polyline with a straight and a bulged segment: the half circle about (e + 150, n).
    AcDbPolyline polyline;
    polyline.addVertexAt(0, AcGePoint2d(e, n), 0.0);
    // A bulge is the tangent of a quarter of the arc's angle, so 1 means 180 degrees. Positive
    // means counter-clockwise, so the path from e + 100 to e + 200 dips below the axis, down to n
    // - 50.
    polyline.addVertexAt(1, AcGePoint2d(e + 100, n), 1.0);
    polyline.addVertexAt(2, AcGePoint2d(e + 200, n), 0.0);
    // The point in `on` must be accepted exactly as given; adding `away` must be enough for it to
    // be refused. A tolerance that grew with the size of the coordinates could fail the second
    // half.
    struct Case
    {
        const char* name;
        const AcDbCurve* curve;
        AcGePoint3d on;
        AcGeVector3d away; // 5 mm across the curve at `on`
    };
    // The offsets lead out of each curve in different ways: sideways, inward, out of the plane, or
    // straight on past an end. The construction line has no start, so 30 units behind its base
    // point is still on it, whereas the ray stops there.
    const Case cases[] = {
        {"line", &line, {e + 30, n, 0}, {0, 0.005, 0}},
        {"line, along it past its end", &line, {e + 100, n, 0}, {0.005, 0, 0}},
        {"arc", &arc, {e, n + 50, 0}, {0, 0.005, 0}},
        {"arc, inside", &arc, {e - 50, n, 0}, {0.005, 0, 0}},
        {"circle", &circle, {e, n - 50, 0}, {0, 0.005, 0}},
        {"circle, above its plane", &circle, {e, n - 50, 0}, {0, 0, 0.005}},
        {"ellipse", &ellipse, {e, n + 25, 0}, {0, 0.005, 0}},
        {"ray", &ray, {e + 30, n, 0}, {0, -0.005, 0}},
        {"ray, behind its start", &ray, {e, n, 0}, {-0.005, 0, 0}},
        {"construction line", &xline, {e - 30, n, 0}, {0, 0.005, 0}},
        {"polyline, straight segment", &polyline, {e + 30, n, 0}, {0, 0.005, 0}},
        {"polyline, bulged segment", &polyline, {e + 150, n - 50, 0}, {0, -0.005, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        double param = 0;
        double dist = 0;
        EXPECT_EQ(c.curve->getParamAtPoint(c.on, param), Acad::eOk);
        EXPECT_EQ(c.curve->getDistAtPoint(c.on, dist), Acad::eOk);
        // Any refusal will do: the status itself may differ between the classes.
        EXPECT_NE(c.curve->getParamAtPoint(c.on + c.away, param), Acad::eOk);
        EXPECT_NE(c.curve->getDistAtPoint(c.on + c.away, dist), Acad::eOk);
    }
}

// --- Filing ----------------------------------------------------------------------------------

TEST(DbSimpleCurveFilingTest, RoundTripsThroughBothFilers)
{
    const double deg = kPi / 180.0;
    const AcGeVector3d tilted = AcGeVector3d(1, 2, 3).normal();
    AcDbLine line(AcGePoint3d(1, 2, 3), AcGePoint3d(-4, 5, 6));
    // Thickness, normal and colour are given values other than the defaults, since DXF output
    // leaves out some default values and a copy could then look right without the data having been
    // filed.
    line.setThickness(1.5);
    line.setNormal(tilted);
    AcDbArc arc(AcGePoint3d(1, 2, 3), tilted, 2.5, 20 * deg, 300 * deg);
    arc.setThickness(-2.0);
    AcDbCircle circle(AcGePoint3d(7, 8, 9), tilted, 4.0);
    circle.setColorIndex(3);

    // The unary plus turns each lambda into a plain function pointer. Every lambda has a type of
    // its own, and the braced list needs one common type.
    for (auto copyOf :
         {+[](const AcDbLine& l) { return dwgCopy(l); }, +[](const AcDbLine& l) { return dxfCopy(l); }})
    {
        const std::unique_ptr<AcDbLine> copy = copyOf(line);
        EXPECT_POINT_NEAR(copy->startPoint(), 1, 2, 3);
        EXPECT_POINT_NEAR(copy->endPoint(), -4, 5, 6);
        EXPECT_NEAR(copy->thickness(), 1.5, kTol);
        EXPECT_TRUE(copy->normal().isEqualTo(tilted));
    }
    for (auto copyOf :
         {+[](const AcDbArc& a) { return dwgCopy(a); }, +[](const AcDbArc& a) { return dxfCopy(a); }})
    {
        const std::unique_ptr<AcDbArc> copy = copyOf(arc);
        EXPECT_TRUE(copy->center().isEqualTo(arc.center()));
        EXPECT_NEAR(copy->radius(), 2.5, kTol);
        // DXF holds angles in degrees and the class in radians, so this copy also checks the
        // conversion in both directions.
        EXPECT_NEAR(copy->startAngle(), 20 * deg, kTol);
        EXPECT_NEAR(copy->endAngle(), 300 * deg, kTol);
        EXPECT_NEAR(copy->thickness(), -2.0, kTol);
        EXPECT_TRUE(copy->normal().isEqualTo(tilted));
    }
    for (auto copyOf :
         {+[](const AcDbCircle& c) { return dwgCopy(c); }, +[](const AcDbCircle& c) { return dxfCopy(c); }})
    {
        const std::unique_ptr<AcDbCircle> copy = copyOf(circle);
        EXPECT_TRUE(copy->center().isEqualTo(AcGePoint3d(7, 8, 9)));
        EXPECT_NEAR(copy->radius(), 4.0, kTol);
        // The colour belongs to the data common to all entities, so this shows that the base class
        // part is filed along with the circle's own.
        EXPECT_EQ(copy->colorIndex(), 3);
    }
    // The clone belongs to the caller.
    std::unique_ptr<AcDbArc> cloned(AcDbArc::cast(arc.clone()));
    ASSERT_NE(cloned, nullptr);
    EXPECT_NEAR(cloned->endAngle(), 300 * deg, kTol);
}

// The standard groups in the published order; the centre of an arc or circle is written in
// its ECS (for a normal along -Z the ECS X axis is -X: world (3, 4) is (-3, 4)).
TEST(DbSimpleCurveFilingTest, DxfGroupsAreTheStandardOnes)
{
    AcDbLine line(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
    // Thickness (39) and normal (210) are left out while they hold the defaults, zero and +Z. Once
    // both are set, 39 comes before the points and 210 after them.
    EXPECT_EQ(codesOf(ownItems(line, L"AcDbLine")), (std::vector<int>{100, 10, 11}));
    line.setThickness(2.0);
    line.setNormal(AcGeVector3d::kXAxis);
    EXPECT_EQ(codesOf(ownItems(line, L"AcDbLine")), (std::vector<int>{100, 39, 10, 11, 210}));

    AcDbArc arc(AcGePoint3d(3, 4, 0), -AcGeVector3d::kZAxis, 2.0, kPi / 2, kPi);
    // An arc writes two subclass sections: centre, radius and normal under the circle's marker,
    // then a second 100 with the angles. Indices 5 and 6 below are therefore the start and end
    // angles, in degrees.
    const auto items = ownItems(arc, L"AcDbCircle");
    EXPECT_EQ(codesOf(items), (std::vector<int>{100, 10, 40, 210, 100, 50, 51}));
    EXPECT_NEAR(items[1].real[0], -3.0, kTol);
    EXPECT_NEAR(items[1].real[1], 4.0, kTol);
    EXPECT_NEAR(items[5].real[0], 90.0, kTol);
    EXPECT_NEAR(items[6].real[0], 180.0, kTol);

    AcDbCircle circle(AcGePoint3d(3, 4, 0), AcGeVector3d::kZAxis, 2.0);
    EXPECT_EQ(codesOf(ownItems(circle, L"AcDbCircle")), (std::vector<int>{100, 10, 40}));
}

// Reading must be all or nothing. Each target starts with values that the source does not have, so
// a field stored before the failure would show up.
TEST(DbSimpleCurveFilingTest, DamagedStreamsLeaveTheCurveAsItWas)
{
    const AcDbArc arc(AcGePoint3d(1, 1, 0), 2.0, 0.5, 1.5);
    vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
    ASSERT_EQ(arc.dwgOutFields(&filer), Acad::eOk);
    const std::vector<std::uint8_t> whole = filer.bytes();

    // Cut short anywhere in the arc's own part.
    for (size_t cut = whole.size() - 60; cut < whole.size(); cut += 7)
    {
        AcDbArc target(AcGePoint3d(9, 9, 9), 1.0, 0.0, 1.0);
        vdhost::DwgMemoryFiler damaged(AcDb::kCopyFiler);
        damaged.setBytes(std::vector<std::uint8_t>(whole.begin(), whole.begin() + static_cast<long>(cut)));
        EXPECT_NE(target.dwgInFields(&damaged), Acad::eOk) << cut;
        EXPECT_POINT_NEAR(target.center(), 9, 9, 9);
        EXPECT_EQ(target.radius(), 1.0);
    }

    // A newer version than the class knows.
    AcDbLine line(AcGePoint3d(), AcGePoint3d(1, 0, 0));
    vdhost::DwgMemoryFiler newer(AcDb::kCopyFiler);
    // Calls the base class version by name to write just the common entity part. The next value
    // read is then the line's own version number, and 2 is put in its place.
    line.AcDbEntity::dwgOutFields(&newer);
    newer.writeUInt32(2);
    // Reading starts at the filer's current position, which after writing is the end.
    newer.rewind();
    AcDbLine target(AcGePoint3d(5, 5, 5), AcGePoint3d(6, 6, 6));
    // This status reports that the class cannot read the data itself, which sets it apart from a
    // damaged stream.
    EXPECT_EQ(target.dwgInFields(&newer), Acad::eMakeMeProxy);
    EXPECT_POINT_NEAR(target.startPoint(), 5, 5, 5);

    // DXF: a missing subclass marker, a zero radius.
    struct Case
    {
        const char* name;
        int dropCode;
        double radius;
        Acad::ErrorStatus status;
    };
    for (const Case& c : {Case{"no marker", 100, 2.0, Acad::eBadDxfSequence},
                          Case{"zero radius", 0, 0.0, Acad::eInvalidDxfCode}})
    {
        vdhost::DxfMemoryFiler out;
        AcDbCircle source(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, 3.0);
        source.dxfOutFields(&out);
        std::vector<vdhost::DxfMemoryFiler::Item> items;
        // Takes a copy of each item, because the radius is edited below.
        for (auto item : out.items())
        {
            // Matching the text as well keeps the other 100 markers in the stream.
            if (item.code == c.dropCode && item.text == L"AcDbCircle")
                continue;
            if (item.code == 40)
                item.real[0] = c.radius;
            items.push_back(item);
        }
        vdhost::DxfMemoryFiler in(AcDb::kFileFiler, &filerDb());
        in.setItems(items);
        AcDbCircle target(AcGePoint3d(7, 7, 7), AcGeVector3d::kZAxis, 1.0);
        EXPECT_EQ(target.dxfInFields(&in), c.status) << c.name;
        EXPECT_POINT_NEAR(target.center(), 7, 7, 7);
        EXPECT_EQ(target.radius(), 1.0);
    }
}

TEST(DbSimpleCurveFilingTest, ListPrintsTheGeometry)
{
    // The buffer outlives a test, so text from an earlier listing could otherwise satisfy the
    // searches below.
    s_listed.clear();
    const vdhost::DbListSink previous = vdhost::setDbListSink(&keepListing);
    AcDbCircle circle(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, 3.0);
    circle.list();
    // Put back before the checks, so that later listings go where they went before. The sink is
    // global to the process.
    vdhost::setDbListSink(previous);
    EXPECT_NE(s_listed.find(L"CIRCLE"), std::wstring::npos) << std::string(s_listed.begin(), s_listed.end());
    EXPECT_NE(s_listed.find(L"radius     3.0000"), std::wstring::npos);
    // 9 pi to four decimals. The search text includes the padding, so the column layout is checked
    // too.
    EXPECT_NE(s_listed.find(L"area    28.2743"), std::wstring::npos);
}

// --- DXF output ------------------------------------------------------------------------------

namespace
{
// Puts a heap-allocated entity into model space, after which the database owns it and the caller
// must not delete it. Both objects are closed so that they can be opened again, for instance when
// the drawing is written out. The function returns void because ASSERT_EQ needs that; a failed
// assertion leaves this helper but not the calling test.
void appendTo(AcDbDatabase& db, AcDbEntity* entity)
{
    AcDbBlockTableRecord* model = nullptr;
    ASSERT_EQ(acdbOpenObject(model, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(model->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    model->close();
}
} // namespace

// Every simple curve and the point in a drawing that ezdxf audits clean; read back, the arc's
// and circle's ECS centres go back to the world points through ezdxf's own arbitrary-axis rule,
// and the ellipse starts where ours does.
TEST(DbSimpleCurveDxfOutTest, EzdxfAuditsAndReadsTheCurves)
{
    AcDbDatabase db;
    const double deg = kPi / 180.0;
    const AcGeVector3d tilted = AcGeVector3d(1, 2, 3).normal();
    appendTo(db, new AcDbLine(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6)));
    // With the normal along -Z the file holds the centre as (-3, 4). The script has to convert it
    // to world coordinates to print 3 and 4 again.
    appendTo(db, new AcDbArc(AcGePoint3d(3, 4, 0), -AcGeVector3d::kZAxis, 2.0, 30 * deg, 120 * deg));
    appendTo(db, new AcDbCircle(AcGePoint3d(7, 8, 9), tilted, 1.5));
    auto* ellipse =
        new AcDbEllipse(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, AcGeVector3d(2, 0, 0), 0.5, 0.25, 2.0);
    AcGePoint3d ellipseStart;
    // Read while the entity is still open; appendTo closes it and hands it to the database.
    ellipse->getStartPoint(ellipseStart);
    appendTo(db, ellipse);
    auto* xline = new AcDbXline;
    xline->setUnitDir(AcGeVector3d(1, 1, 0));
    appendTo(db, xline);
    auto* ray = new AcDbRay;
    ray->setBasePoint(AcGePoint3d(0, 5, 0));
    appendTo(db, ray);
    auto* point = new AcDbPoint(AcGePoint3d(2, 3, 4));
    point->setEcsRotation(30 * deg);
    appendTo(db, point);

    TempFolder folder("vd-e2-dxf");
    const std::filesystem::path dxf = folder / "curves.dxf";
    ASSERT_EQ(db.dxfOut(dxf.wstring().c_str()), Acad::eOk);
    // The audit comes before the values are read, so a structural error in the file is reported as
    // such.
    expectAuditClean(dxf, folder);

    // Each type gets one short line at four decimals. The '=' before a bare type name keeps LINE
    // from being found inside XLINE.
    const char* script = "import ezdxf, sys\n"
                         "from ezdxf.math import OCS\n"
                         "doc = ezdxf.readfile(sys.argv[1])\n"
                         "f = lambda v: ' '.join('%.4f' % c for c in v)\n"
                         "for e in doc.modelspace():\n"
                         "    t = e.dxftype()\n"
                         "    if t in ('ARC', 'CIRCLE'):\n"
                         "        c = OCS(e.dxf.extrusion).to_wcs(e.dxf.center)\n"
                         "        print(t, f(c), '%.4f' % e.dxf.radius)\n"
                         "    if t == 'ARC':\n"
                         "        print('ANGLES', '%.4f %.4f' % (e.dxf.start_angle, e.dxf.end_angle))\n"
                         "    if t == 'ELLIPSE':\n"
                         "        print(t, '%.4f' % e.dxf.ratio, f(e.start_point))\n"
                         "    if t in ('LINE', 'XLINE', 'RAY', 'POINT'):\n"
                         "        print('=' + t)\n";
    std::string output;
    // The script's output is the failure message throughout, since a Python error is otherwise
    // hard to see from the test. A script that failed ends the test, as the searches would have
    // nothing to look through.
    ASSERT_EQ(runDxfScript(script, dxf, folder, output), 0) << output;
    EXPECT_NE(output.find("=LINE\n"), std::string::npos) << output;
    EXPECT_NE(output.find("ARC 3.0000 4.0000 0.0000 2.0000"), std::string::npos) << output;
    // The angles are compared as stored, measured in the arc's own coordinate system, so the
    // reversed normal does not change them.
    EXPECT_NE(output.find("ANGLES 30.0000 120.0000"), std::string::npos) << output;
    EXPECT_NE(output.find("CIRCLE 7.0000 8.0000 9.0000 1.5000"), std::string::npos) << output;
    char ellipseLine[96];
    // Uses the same four-decimal format as the script, so that the two texts can match exactly.
    // 0.5000 is the ratio of minor to major radius given to the constructor.
    std::snprintf(ellipseLine, sizeof ellipseLine, "ELLIPSE 0.5000 %.4f %.4f 0.0000", ellipseStart.x,
                  ellipseStart.y);
    EXPECT_NE(output.find(ellipseLine), std::string::npos) << output;
    EXPECT_NE(output.find("=XLINE\n"), std::string::npos) << output;
    EXPECT_NE(output.find("=RAY\n"), std::string::npos) << output;
    EXPECT_NE(output.find("=POINT\n"), std::string::npos) << output;
}
} // namespace dbLineArcCircleTest
