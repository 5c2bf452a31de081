/*
 * Checks ellipses, construction lines, rays and points as drawing entities by building them in
 * memory, calling their curve, snap, grip, filing and drawing methods, and comparing the results
 * with values worked out by hand. Queries come first within a test, and calls that change the
 * entity in place follow, so later expectations often rest on the state an earlier call left
 * behind. Filing is tested by a round trip through both the DWG and the DXF route plus a look at
 * the order of the group codes. Drawing is tested by collecting the primitives in a display list.
 * The point tests share a fixture that swaps the process-wide working database, because the point
 * style is read from there. Offset curves are measured twice, once with the ellipse's own
 * closest-point query and once with a separate Newton solver.
 */
#include "DbCurveTestSupport.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbExtents.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbLine.h"
#include "db/AcDbPoint.h"
#include "db/AcDbRay.h"
#include "db/AcDbXline.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"
#include "gi/GiDisplayViewport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace dbEllipseXlinePointTest
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
// The default bound, for results that follow from a closed formula. Checks on arc length, offset
// splines and intersections use looser literals of their own.
constexpr double kTol = 1e-9;

// The ellipse about (1, 1) with semi-axes 2 (along X) and 1.
AcDbEllipse unitEllipse(double startAngle = 0.0, double endAngle = 2 * kPi)
{
    // With ratio 0.5 the minor semi-axis is 0.5 * 2 = 1, so parameter t gives the point (1 + 2 cos
    // t, 1 + sin t). The expected values in the tests below come from this formula.
    return AcDbEllipse(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, AcGeVector3d(2, 0, 0), 0.5, startAngle,
                       endAngle);
}

// The circumference of the ellipse with semi-axes 2 and 1 (complete elliptic integral).
constexpr double kPerimeter21 = 9.688448220547675;
} // namespace

// --- Ellipse ---------------------------------------------------------------------------------

TEST(DbEllipseTest, ParametersAnglesAndLengths)
{
    // The default angles span a whole turn, which is what makes the ellipse count as closed.
    AcDbEllipse ellipse = unitEllipse();
    EXPECT_TRUE(ellipse.isClosed());
    AcGePoint3d p;
    ASSERT_EQ(ellipse.getPointAtParam(kPi / 2, p), Acad::eOk);
    EXPECT_POINT_NEAR(p, 1, 2, 0);
    // The point at 45 degrees seen from the centre: parameter atan2(1, 0.5).
    const double param45 = ellipse.paramAtAngle(kPi / 4);
    // Angle and parameter differ off the axes: tan(angle) = ratio * tan(parameter). For 45 degrees
    // the parameter is atan2(1, 0.5), about 1.107, where 2 cos t and sin t are both about 0.894.
    EXPECT_NEAR(param45, std::atan2(1.0, 0.5), kTol);
    ASSERT_EQ(ellipse.getPointAtParam(param45, p), Acad::eOk);
    EXPECT_NEAR(p.x - 1, p.y - 1, kTol);
    EXPECT_NEAR(ellipse.angleAtParam(param45), kPi / 4, kTol);
    double back = 0;
    ASSERT_EQ(ellipse.getParamAtPoint(p, back), Acad::eOk);
    EXPECT_NEAR(back, param45, 1e-9);
    // This point is inside the ellipse, half a unit from the centre. A point off the curve is
    // refused rather than moved to the nearest place on it.
    EXPECT_EQ(ellipse.getParamAtPoint(AcGePoint3d(1, 1.5, 0), back), Acad::eInvalidInput);

    double length = 0, param = 0;
    ASSERT_EQ(ellipse.getDistAtParam(2 * kPi, length), Acad::eOk);
    EXPECT_NEAR(length, kPerimeter21, 1e-7);
    // By symmetry half and a quarter of the length fall on pi and pi/2.
    ASSERT_EQ(ellipse.getParamAtDist(0.5 * kPerimeter21, param), Acad::eOk);
    EXPECT_NEAR(param, kPi, 1e-7);
    ASSERT_EQ(ellipse.getParamAtDist(0.25 * kPerimeter21, param), Acad::eOk);
    EXPECT_NEAR(param, kPi / 2, 1e-7);
    // A distance beyond the full length is an error even on a closed curve; it does not wrap round
    // to the start.
    EXPECT_EQ(ellipse.getParamAtDist(kPerimeter21 + 0.1, param), Acad::eInvalidInput);

    AcGeVector3d d1;
    ASSERT_EQ(ellipse.getFirstDeriv(0.0, d1), Acad::eOk);
    // The derivative by the parameter is (-2 sin t, cos t), which is (0, 1) at t = 0.
    EXPECT_NEAR(d1.x, 0.0, kTol);
    EXPECT_NEAR(d1.y, 1.0, kTol);

    AcGePoint3d closest;
    ASSERT_EQ(ellipse.getClosestPointTo(AcGePoint3d(1, 5, 2), closest), Acad::eOk);
    // The query point is above the plane of the ellipse as well as outside it. The answer still
    // lies on the curve, at z = 0.
    EXPECT_POINT_NEAR(closest, 1, 2, 0);

    double area = 0;
    ASSERT_EQ(ellipse.getArea(area), Acad::eOk);
    // The area is pi * a * b = 2 pi. The open upper half below is measured as if closed by its
    // chord, which gives pi.
    EXPECT_NEAR(area, 2 * kPi, kTol);
    const AcDbEllipse upperHalf = unitEllipse(0.0, kPi);
    ASSERT_EQ(upperHalf.getArea(area), Acad::eOk);
    EXPECT_NEAR(area, kPi, kTol);
}

// A half ellipse as the callers build it: major axis along +Y, from -90 to 90 degrees, so it
// runs from (1.5, 0) through (0, 3) to (-1.5, 0).
TEST(DbEllipseTest, ArcsAcrossTheMajorAxis)
{
    AcDbEllipse half;
    // The minor axis is normal x major, here Z x Y = -X with length 0.5 * 3 = 1.5. Parameter -pi/2
    // therefore falls on +1.5 along X and pi/2 on -1.5.
    ASSERT_EQ(half.set(AcGePoint3d(), AcGeVector3d::kZAxis, AcGeVector3d(0, 3, 0), 0.5, -kPi / 2, kPi / 2),
              Acad::eOk);
    EXPECT_FALSE(half.isClosed());
    AcGePoint3d start, end, top;
    half.getStartPoint(start);
    half.getEndPoint(end);
    ASSERT_EQ(half.getPointAtParam(0.0, top), Acad::eOk);
    EXPECT_POINT_NEAR(start, 1.5, 0, 0);
    EXPECT_POINT_NEAR(end, -1.5, 0, 0);
    EXPECT_POINT_NEAR(top, 0, 3, 0);
    AcGePoint3d p;
    // Parameter pi would be (0, -3), on the full ellipse but outside this arc's range of -pi/2 to
    // pi/2.
    EXPECT_EQ(half.getPointAtParam(kPi, p), Acad::eInvalidInput);

    // Quadrants on the arc only; the ends.
    AcGePoint3dArray snaps;
    AcDbIntArray ids;
    ASSERT_EQ(
        half.getOsnapPoints(AcDb::kOsModeQuad, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids),
        Acad::eOk);
    // The quadrants at -pi/2, 0 and pi/2 are on the arc, the two outer ones being its ends. The
    // fourth, at (0, -3), is left out.
    ASSERT_EQ(snaps.length(), 3);
    ASSERT_EQ(
        half.getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids),
        Acad::eOk);
    // The array is not cleared between the calls: the two end snaps are appended to the three
    // quadrants, which makes five.
    EXPECT_EQ(snaps.length(), 5);

    AcDbExtents extents;
    ASSERT_EQ(half.getGeomExtents(extents), Acad::eOk);
    // The top of the box, y = 3, comes from the inside of the arc, since both ends are at y = 0.
    // The bottom stays at 0 because the lower half of the ellipse is not part of the arc.
    EXPECT_POINT_NEAR(extents.minPoint(), -1.5, 0, 0);
    EXPECT_POINT_NEAR(extents.maxPoint(), 1.5, 3, 0);

    // Two refused definitions: a major axis parallel to the normal, and a ratio above 1, which
    // would make the minor axis the longer one. The radius of 3 set earlier has to survive both.
    EXPECT_EQ(half.set(AcGePoint3d(), AcGeVector3d::kZAxis, AcGeVector3d(0, 0, 3), 0.5), Acad::eInvalidInput);
    EXPECT_EQ(half.set(AcGePoint3d(), AcGeVector3d::kZAxis, AcGeVector3d(1, 0, 0), 1.5), Acad::eInvalidInput);
    EXPECT_NEAR(half.majorRadius(), 3.0, kTol); // unchanged

    // Split at the top into two quarter arcs; the segments keep the curve's order.
    Curves segments;
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 3, 0));
    ASSERT_EQ(half.getSplitCurves(points, segments.items), Acad::eOk);
    ASSERT_EQ(segments.items.length(), 2);
    AcGePoint3d firstEnd, secondStart;
    segments.at<AcDbEllipse>(0)->getEndPoint(firstEnd);
    segments.at<AcDbEllipse>(1)->getStartPoint(secondStart);
    EXPECT_POINT_NEAR(firstEnd, 0, 3, 0);
    EXPECT_POINT_NEAR(secondStart, 0, 3, 0);

    // Past the end parameter (one turn above the start's angle).
    ASSERT_EQ(half.extend(2.5 * kPi + 0.5), Acad::eOk);
    // 2.5 pi + 0.5 is one full turn above pi/2 + 0.5. There the cosine is -sin(0.5) and the sine
    // is cos(0.5), so the major axis (0, 3) and the minor axis (-1.5, 0) add up to the expected
    // point.
    half.getEndPoint(end);
    EXPECT_POINT_NEAR(end, -1.5 * std::cos(0.5), -3 * std::sin(0.5), 0);
}

TEST(DbEllipseTest, SplitsTransformsGripsAndExtents)
{
    AcDbEllipse ellipse = unitEllipse();
    {
        Curves halves;
        AcGeDoubleArray params;
        // The cuts are given out of order, pi before 0. On a closed curve the two cuts give two
        // halves, each with half of the area 2 pi.
        params.append(kPi);
        params.append(0.0);
        ASSERT_EQ(ellipse.getSplitCurves(params, halves.items), Acad::eOk);
        ASSERT_EQ(halves.items.length(), 2);
        double area = 0;
        halves.at<AcDbEllipse>(1)->getArea(area);
        EXPECT_NEAR(area, kPi, kTol);
        Curves none;
        AcGeDoubleArray one;
        // One cut on a closed curve would not separate it into pieces, so a single parameter is
        // refused.
        one.append(1.0);
        EXPECT_EQ(ellipse.getSplitCurves(one, none.items), Acad::eInvalidInput);
    }

    // A mirror about the vertical line through the centre: the quarter arc from (3, 1) to (1, 2)
    // becomes the one from (1, 2) to (-1, 1), still counter-clockwise.
    AcDbEllipse quarter = unitEllipse(0.0, kPi / 2);
    // Taken before the mirror, since transformBy changes the arc in place and the old midpoint is
    // needed for the comparison.
    AcGePoint3d mid;
    quarter.getPointAtParam(kPi / 4, mid);
    ASSERT_EQ(
        quarter.transformBy(AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(1, 0, 0), AcGeVector3d::kXAxis))),
        Acad::eOk);
    AcGePoint3d start, end, newMid;
    quarter.getStartPoint(start);
    quarter.getEndPoint(end);
    EXPECT_POINT_NEAR(start, 1, 2, 0);
    EXPECT_POINT_NEAR(end, -1, 1, 0);
    // The parameter range is read back instead of assumed. Reversing the direction to stay
    // counter-clockwise may shift the range, but its width has to remain a quarter turn.
    double from = 0, to = 0;
    quarter.getStartParam(from);
    quarter.getEndParam(to);
    EXPECT_NEAR(to - from, kPi / 2, kTol);
    quarter.getPointAtParam(0.5 * (from + to), newMid);
    // The mirror maps x to 2 - x, so the middle of the new range must be the image of the old
    // middle even though start and end have changed places.
    EXPECT_POINT_NEAR(newMid, 2 - mid.x, mid.y, 0);
    // A stretch along X by 3: every point of the arc goes to its image, the axes of the image
    // are 6 and 1 (the ellipse's own axes stay along X and Y).
    AcGeMatrix3d stretch;
    // A default matrix is the identity, so setting this one element scales X by 3 about the
    // origin, not about the ellipse's centre.
    stretch(0, 0) = 3.0;
    // Points of the mirrored arc, kept as the reference for the stretch. They must be taken while
    // from and to still describe that arc; both are read again after the transform.
    AcGePoint3d beforeStart, beforeEnd, beforeMid;
    quarter.getStartPoint(beforeStart);
    quarter.getEndPoint(beforeEnd);
    quarter.getPointAtParam(0.5 * (from + to), beforeMid);
    ASSERT_EQ(quarter.transformBy(stretch), Acad::eOk);
    quarter.getStartPoint(start);
    quarter.getEndPoint(end);
    quarter.getStartParam(from);
    quarter.getEndParam(to);
    EXPECT_NEAR(to - from, kPi / 2, kTol);
    quarter.getPointAtParam(0.5 * (from + to), newMid);
    // The start (1, 2) goes to (3, 2) and the end (-1, 1) to (-3, 1).
    EXPECT_POINT_NEAR(start, 3 * beforeStart.x, beforeStart.y, 0);
    EXPECT_POINT_NEAR(end, 3 * beforeEnd.x, beforeEnd.y, 0);
    EXPECT_POINT_NEAR(newMid, 3 * beforeMid.x, beforeMid.y, 0);
    EXPECT_NEAR(quarter.majorRadius(), 6.0, kTol);
    EXPECT_NEAR(quarter.minorRadius(), 1.0, kTol);
    // A shear keeps the curve an ellipse through the images of its points; a map onto a line
    // is refused.
    AcDbEllipse sheared = unitEllipse();
    AcGeMatrix3d shear;
    // Maps x to x + 1.5 y and leaves y alone. The determinant is 1, so areas do not change.
    shear(0, 1) = 1.5;
    ASSERT_EQ(sheared.transformBy(shear), Acad::eOk);
    for (double t : {0.0, 0.7, 2.0, 4.5})
    {
        // The axes turn under a shear, so equal parameters need not mean matching points before
        // and after. The image of a point from a fresh ellipse is therefore looked up by closest
        // point: it must be its own nearest point on the sheared curve.
        AcGePoint3d onCurve;
        unitEllipse().getPointAtParam(t, onCurve);
        AcGePoint3d closest;
        ASSERT_EQ(sheared.getClosestPointTo(shear * onCurve, closest), Acad::eOk);
        EXPECT_POINT_NEAR(closest, (shear * onCurve).x, (shear * onCurve).y, 0);
    }
    // The area is pi times the product of the radii, so that product must still be 2 * 1.
    EXPECT_NEAR(sheared.majorRadius() * sheared.minorRadius(), 2.0, 1e-9); // the area is kept
    AcGeMatrix3d flatten;
    // Scaling Y by 0 squeezes the ellipse onto a segment of the X axis, which no ellipse can
    // represent.
    flatten(1, 1) = 0.0;
    EXPECT_EQ(sheared.transformBy(flatten), Acad::eNotApplicable);

    // Pulling the minor axis end from (1, 2) to (1, 4) makes it the major axis.
    AcDbIntArray minorEnd;
    minorEnd.append(2);
    ASSERT_EQ(ellipse.moveGripPointsAt(minorEnd, AcGeVector3d(0, 2, 0)), Acad::eOk);
    // The dragged end is now 4 - 1 = 3 from the centre, longer than the other semi-axis of 2.
    // Swapping the axes keeps the ratio at or below 1, and it moves parameter 0 from (3, 1) to the
    // dragged point (1, 4).
    EXPECT_NEAR(ellipse.majorRadius(), 3.0, kTol);
    EXPECT_NEAR(ellipse.minorRadius(), 2.0, kTol);
    AcGePoint3d p;
    ellipse.getPointAtParam(0.0, p);
    EXPECT_POINT_NEAR(p, 1, 4, 0);
    EXPECT_TRUE(ellipse.isClosed());

    // Turned 45 degrees, semi-axes 2 and 1: each coordinate reaches sqrt(2 + 0.5).
    const double r = std::sqrt(2.0);
    AcDbEllipse turned(AcGePoint3d(), AcGeVector3d::kZAxis, AcGeVector3d(r, r, 0), 0.5);
    AcDbExtents extents;
    ASSERT_EQ(turned.getGeomExtents(extents), Acad::eOk);
    // The extremes lie between the axis ends: the major axis reaches only sqrt(2), about 1.414, in
    // each coordinate, while the curve reaches about 1.581. A box built from the axis ends would
    // be too small.
    EXPECT_POINT_NEAR(extents.minPoint(), -std::sqrt(2.5), -std::sqrt(2.5), 0);
    EXPECT_POINT_NEAR(extents.maxPoint(), std::sqrt(2.5), std::sqrt(2.5), 0);
}

TEST(DbEllipseTest, FilingAndDrawing)
{
    // A downward normal, a raised centre and a partial range, so that a value dropped in filing
    // shows up as a difference.
    AcDbEllipse arc(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 0, -1), AcGeVector3d(0, 4, 0), 0.25, 0.5, 4.0);
    // The unary plus turns each lambda into a plain function pointer. Without it the two lambdas
    // would have different types and the braced list could not be deduced.
    for (auto copyOf :
         {+[](const AcDbEllipse& e) { return dwgCopy(e); }, +[](const AcDbEllipse& e) { return dxfCopy(e); }})
    {
        const std::unique_ptr<AcDbEllipse> copy = copyOf(arc);
        EXPECT_POINT_NEAR(copy->center(), 1, 2, 3);
        EXPECT_TRUE(copy->majorAxis().isEqualTo(AcGeVector3d(0, 4, 0)));
        EXPECT_TRUE(copy->normal().isEqualTo(AcGeVector3d(0, 0, -1)));
        EXPECT_NEAR(copy->radiusRatio(), 0.25, kTol);
        EXPECT_NEAR(copy->startAngle(), arc.startAngle(), kTol);
        EXPECT_NEAR(copy->endAngle(), arc.endAngle(), kTol);
    }
    // Comparing whole vectors fixes the order of the groups as well as which ones are written.
    EXPECT_EQ(ownCodes(arc, L"AcDbEllipse"), (std::vector<int>{100, 10, 11, 210, 40, 41, 42}));

    // A ratio above 1 is refused and nothing changes.
    vdhost::DxfMemoryFiler out;
    arc.dxfOutFields(&out);
    // Works on a copy of a valid stream with only the ratio replaced, so the ratio is the one
    // thing the reader can object to.
    std::vector<vdhost::DxfMemoryFiler::Item> items = out.items();
    for (auto& item : items)
        if (item.code == 40)
            item.real[0] = 1.5;
    vdhost::DxfMemoryFiler in(AcDb::kFileFiler, &filerDb());
    in.setItems(items);
    AcDbEllipse target = unitEllipse();
    EXPECT_EQ(target.dxfInFields(&in), Acad::eInvalidDxfCode);
    // A tolerance of zero: the ratio must still be exactly the 0.5 the target started with.
    EXPECT_NEAR(target.radiusRatio(), 0.5, 0.0);

    AcDbEllipse quarter = unitEllipse(0.0, kPi / 2);
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.draw(&quarter);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, vdhost::GiPrimitive::kPolyline);
    // Two points would be just the chord; a third shows that the arc was broken into several
    // segments.
    ASSERT_GE(list[0].points.size(), 3u);
    EXPECT_POINT_NEAR(list[0].points.front(), 3, 1, 0);
    EXPECT_POINT_NEAR(list[0].points.back(), 1, 2, 0);
}

// --- Xline and ray ---------------------------------------------------------------------------

TEST(DbXlineRayTest, XlineQueriesSplitsAndOffsets)
{
    AcDbXline xline;
    xline.setBasePoint(AcGePoint3d(1, 1, 0));
    // The length 2 is normalised away, so a parameter on the line equals the distance from the
    // base point, and the point at parameter t is (1 + t, 1).
    ASSERT_EQ(xline.setUnitDir(AcGeVector3d(2, 0, 0)), Acad::eOk);
    EXPECT_TRUE(xline.unitDir().isEqualTo(AcGeVector3d::kXAxis));
    // A zero vector has no direction and is refused. The queries that follow also show that the X
    // direction is still in place after the failed call.
    EXPECT_EQ(xline.setUnitDir(AcGeVector3d()), Acad::eInvalidInput);

    AcGePoint3d p;
    double param = 0;
    ASSERT_EQ(xline.getPointAtParam(-3.0, p), Acad::eOk);
    EXPECT_POINT_NEAR(p, -2, 1, 0);
    ASSERT_EQ(xline.getParamAtPoint(AcGePoint3d(5, 1, 0), param), Acad::eOk);
    EXPECT_NEAR(param, 4.0, kTol);
    EXPECT_EQ(xline.getParamAtPoint(AcGePoint3d(5, 2, 0), param), Acad::eInvalidInput);
    // The line is unbounded both ways, so it has neither end parameters nor end points, and no
    // finite box.
    EXPECT_EQ(xline.getStartParam(param), Acad::eNotApplicable);
    EXPECT_EQ(xline.getEndPoint(p), Acad::eNotApplicable);
    AcDbExtents extents;
    EXPECT_NE(xline.getGeomExtents(extents), Acad::eOk);

    {
        // A ray back from the first cut, the line between, a ray on from the last.
        Curves segments;
        AcGeDoubleArray params;
        // Unsorted and with a duplicate. The cuts reduce to -1 and 2, at x = 0 and x = 3, and the
        // repeated 2 must not add a line of zero length.
        params.append(2.0);
        params.append(-1.0);
        params.append(2.0);
        ASSERT_EQ(xline.getSplitCurves(params, segments.items), Acad::eOk);
        ASSERT_EQ(segments.items.length(), 3);
        const AcDbRay* back = segments.at<AcDbRay>(0);
        const AcDbLine* middle = segments.at<AcDbLine>(1);
        const AcDbRay* ahead = segments.at<AcDbRay>(2);
        ASSERT_TRUE(back != nullptr && middle != nullptr && ahead != nullptr);
        EXPECT_POINT_NEAR(back->basePoint(), 0, 1, 0);
        // A ray starts at its base, so the piece running back from the first cut has to point
        // against the direction of the original line.
        EXPECT_TRUE(back->unitDir().isEqualTo(-AcGeVector3d::kXAxis));
        EXPECT_POINT_NEAR(middle->startPoint(), 0, 1, 0);
        EXPECT_POINT_NEAR(middle->endPoint(), 3, 1, 0);
        EXPECT_POINT_NEAR(ahead->basePoint(), 3, 1, 0);
    }
    {
        Curves offsets;
        ASSERT_EQ(xline.getOffsetCurves(2.0, offsets.items), Acad::eOk);
        // A positive distance goes to the right of the direction: from y = 1 along +X down to y =
        // 1 - 2 = -1.
        EXPECT_POINT_NEAR(offsets.at<AcDbXline>(0)->basePoint(), 1, -1, 0);
    }

    // Seen from above, a sloping xline lies along X; seen end-on it is no line.
    AcDbXline sloping;
    // The base is 5 above the default plane, which is the XY plane, so the projection must drop
    // the height of the base as well as the slope of the direction.
    sloping.setBasePoint(AcGePoint3d(0, 0, 5));
    sloping.setUnitDir(AcGeVector3d(1, 0, 1));
    AcDbCurve* projected = nullptr;
    ASSERT_EQ(sloping.getOrthoProjectedCurve(AcGePlane(), projected), Acad::eOk);
    // The projected curve is a new object that belongs to the caller; the smart pointer releases
    // it.
    std::unique_ptr<AcDbCurve> owned(projected);
    EXPECT_POINT_NEAR(AcDbXline::cast(projected)->basePoint(), 0, 0, 0);
    EXPECT_TRUE(AcDbXline::cast(projected)->unitDir().isEqualTo(AcGeVector3d::kXAxis));
    AcDbXline vertical;
    vertical.setUnitDir(AcGeVector3d::kZAxis);
    AcDbCurve* none = nullptr;
    EXPECT_EQ(vertical.getOrthoProjectedCurve(AcGePlane(), none), Acad::eNotApplicable);

    // Any affine map: a stretch along Y turns the direction (1, 1) into (1, 2).
    AcDbXline diagonal;
    diagonal.setUnitDir(AcGeVector3d(1, 1, 0));
    AcGeMatrix3d stretch;
    stretch(1, 1) = 2.0;
    ASSERT_EQ(diagonal.transformBy(stretch), Acad::eOk);
    EXPECT_TRUE(diagonal.unitDir().isEqualTo(AcGeVector3d(1, 2, 0).normal()));
}

TEST(DbXlineRayTest, RayIsBoundedAtItsBase)
{
    // The base point is left at its default, the origin, so parameter t is the point (0, t, 0).
    AcDbRay ray;
    ray.setUnitDir(AcGeVector3d::kYAxis);
    double param = 0;
    AcGePoint3d p;
    ASSERT_EQ(ray.getStartParam(param), Acad::eOk);
    EXPECT_EQ(param, 0.0);
    EXPECT_EQ(ray.getEndParam(param), Acad::eNotApplicable);
    // Positions behind the base are refused in both directions, from point to parameter and from
    // parameter to point.
    EXPECT_EQ(ray.getParamAtPoint(AcGePoint3d(0, -1, 0), param), Acad::eInvalidInput);
    EXPECT_EQ(ray.getPointAtParam(-1.0, p), Acad::eInvalidInput);
    // The foot of the perpendicular is at y = -2, behind the base, so the plain query stops at the
    // base. With the extend flag the ray is treated as a full line and the foot itself is
    // returned.
    ASSERT_EQ(ray.getClosestPointTo(AcGePoint3d(3, -2, 0), p), Acad::eOk);
    EXPECT_POINT_NEAR(p, 0, 0, 0);
    ASSERT_EQ(ray.getClosestPointTo(AcGePoint3d(3, -2, 0), p, true), Acad::eOk);
    EXPECT_POINT_NEAR(p, 0, -2, 0);

    {
        Curves segments;
        AcGeDoubleArray params;
        // Out of order, and -4 is behind the base, so it is dropped. The cuts 1 and 3 leave a line
        // from 0 to 1, a line from 1 to 3 and a ray from 3 onwards.
        params.append(3.0);
        params.append(1.0);
        params.append(-4.0);
        ASSERT_EQ(ray.getSplitCurves(params, segments.items), Acad::eOk);
        ASSERT_EQ(segments.items.length(), 3);
        EXPECT_POINT_NEAR(segments.at<AcDbLine>(0)->endPoint(), 0, 1, 0);
        EXPECT_POINT_NEAR(segments.at<AcDbLine>(1)->endPoint(), 0, 3, 0);
        EXPECT_POINT_NEAR(segments.at<AcDbRay>(2)->basePoint(), 0, 3, 0);
    }

    // A positive parameter is already on the ray, so there is nothing to extend. A negative one
    // moves the base back to that place.
    EXPECT_EQ(ray.extend(2.0), Acad::eNotApplicable);
    ASSERT_EQ(ray.extend(-2.0), Acad::eOk);
    EXPECT_POINT_NEAR(ray.basePoint(), 0, -2, 0);
    // An extension point must lie on the ray's line. (1, -5) is one unit beside it and is refused;
    // (0, -5) becomes the new base.
    EXPECT_EQ(ray.extend(true, AcGePoint3d(1, -5, 0)), Acad::eInvalidInput);
    ASSERT_EQ(ray.extend(true, AcGePoint3d(0, -5, 0)), Acad::eOk);
    EXPECT_POINT_NEAR(ray.basePoint(), 0, -5, 0);

    AcGePoint3dArray snaps;
    AcDbIntArray ids;
    ASSERT_EQ(
        ray.getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids),
        Acad::eOk);
    ASSERT_EQ(ray.getOsnapPoints(AcDb::kOsModePerp, 0, AcGePoint3d(), AcGePoint3d(4, 7, 1), AcGeMatrix3d(),
                                 snaps, ids),
              Acad::eOk);
    // One snap from each call, in the order of the calls. The second is the foot of the
    // perpendicular from the last point (4, 7, 1) onto the Y axis.
    ASSERT_EQ(snaps.length(), 2);
    EXPECT_POINT_NEAR(snaps[0], 0, -5, 0);
    EXPECT_POINT_NEAR(snaps[1], 0, 7, 0);
}

TEST(DbXlineRayTest, FilingAndDrawing)
{
    AcDbRay ray;
    ray.setBasePoint(AcGePoint3d(1, 2, 3));
    // Length 5, so the stored direction is (0, 0.6, 0.8), which is what the copies are compared
    // with.
    ray.setUnitDir(AcGeVector3d(0, 3, 4));
    AcDbXline xline;
    xline.setBasePoint(AcGePoint3d(-1, 0, 2));
    xline.setUnitDir(AcGeVector3d(1, 1, 0));
    for (auto copyOf :
         {+[](const AcDbRay& r) { return dwgCopy(r); }, +[](const AcDbRay& r) { return dxfCopy(r); }})
    {
        const std::unique_ptr<AcDbRay> copy = copyOf(ray);
        EXPECT_POINT_NEAR(copy->basePoint(), 1, 2, 3);
        EXPECT_TRUE(copy->unitDir().isEqualTo(AcGeVector3d(0, 0.6, 0.8)));
    }
    for (auto copyOf :
         {+[](const AcDbXline& x) { return dwgCopy(x); }, +[](const AcDbXline& x) { return dxfCopy(x); }})
    {
        const std::unique_ptr<AcDbXline> copy = copyOf(xline);
        EXPECT_POINT_NEAR(copy->basePoint(), -1, 0, 2);
        EXPECT_TRUE(copy->unitDir().isEqualTo(AcGeVector3d(1, 1, 0).normal()));
    }
    // Both classes write the same sequence of codes. What separates the two streams is the class
    // name in the leading 100 group, which the check below depends on.
    EXPECT_EQ(ownCodes(ray, L"AcDbRay"), (std::vector<int>{100, 10, 11}));
    EXPECT_EQ(ownCodes(xline, L"AcDbXline"), (std::vector<int>{100, 10, 11}));

    // A ray's stream does not read as an xline's.
    vdhost::DxfMemoryFiler out(AcDb::kFileFiler, &filerDb());
    ray.dxfOutFields(&out);
    // The same filer is used for writing and then for reading, so it has to go back to the first
    // group before the read.
    out.rewind();
    AcDbXline target;
    EXPECT_EQ(target.dxfInFields(&out), Acad::eBadDxfSequence);

    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.draw(&ray);
    context.draw(&xline);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].kind, vdhost::GiPrimitive::kRay);
    EXPECT_EQ(list[1].kind, vdhost::GiPrimitive::kXline);
}

// --- Point -----------------------------------------------------------------------------------

class DbPointTest : public ::testing::Test
{
protected:
    // The test points are not added to a database, so drawing finds the point style through the
    // working database. The previous one is remembered so that it can be put back.
    void SetUp() override
    {
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&db);
    }
    // Runs before the fixture's members are destroyed, so the global pointer does not outlive the
    // database it refers to.
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    // Starts from an empty list on each call, so the counts belong to a single drawing of the
    // point.
    vdhost::GiDisplayList drawn(AcDbPoint& point)
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        context.draw(&point);
        return list;
    }

    AcDbDatabase db;

private:
    // Only borrowed, between SetUp and TearDown.
    AcDbDatabase* m_previous = nullptr;
};

// The symbol follows the drawing's point style; sizes tied to the view (PDSIZE 0: 5 per cent,
// negative: that percentage) take the view's height, 100 units by default.
TEST_F(DbPointTest, DrawnWithTheDrawingsPointStyle)
{
    AcDbPoint point(AcGePoint3d(10, 20, 0));
    {
        const vdhost::GiDisplayList list = drawn(point);
        // With the style of a new database, the point is drawn as a single point primitive and no
        // strokes.
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].kind, vdhost::GiPrimitive::kPoint);
    }
    struct Case
    {
        Adesk::Int16 mode;
        double size;
        double expectedHalf; // half the symbol's size
        size_t lines;
        bool circle;
    };
    // Half sizes in order: 2 / 2 = 1; size 0 takes 5 per cent of 100, so 5 / 2 = 2.5; -10 takes 10
    // per cent, so 10 / 2 = 5; and 4 / 2 = 2. Adding 32 to the mode puts a circle round the plus,
    // and mode 4 is a single stroke.
    for (const Case& c : {Case{2 + 32, 2.0, 1.0, 2, true}, Case{3, 0.0, 2.5, 2, false},
                          Case{2, -10.0, 5.0, 2, false}, Case{4, 4.0, 2.0, 1, false}})
    {
        // The style is set after the point was built and takes effect at the next drawing, so one
        // point serves for all the cases.
        ASSERT_EQ(db.setPdmode(c.mode), Acad::eOk);
        ASSERT_EQ(db.setPdsize(c.size), Acad::eOk);
        const vdhost::GiDisplayList list = drawn(point);
        size_t lines = 0;
        bool circle = false;
        for (const auto& primitive : list)
        {
            if (primitive.kind == vdhost::GiPrimitive::kCircle)
            {
                circle = true;
                EXPECT_NEAR(primitive.radius, c.expectedHalf, kTol);
                continue;
            }
            ASSERT_EQ(primitive.kind, vdhost::GiPrimitive::kPolyline) << c.mode;
            ++lines;
            // Every stroke reaches half the size from the position (the cross along diagonals).
            const double reach = primitive.points.back().distanceTo(AcGePoint3d(10, 20, 0));
            // The arms of the cross end at the corners of the symbol's square: with a half size of
            // 2.5 that is 2.5 * sqrt(2), about 3.54 from the point.
            EXPECT_NEAR(reach, c.mode == 3 ? c.expectedHalf * std::sqrt(2.0) : c.expectedHalf, kTol)
                << c.mode;
        }
        EXPECT_EQ(lines, c.lines) << c.mode;
        EXPECT_EQ(circle, c.circle) << c.mode;
    }

    // Rotated with the point: a plus turned 30 degrees.
    db.setPdmode(2);
    db.setPdsize(2.0);
    ASSERT_EQ(
        point.transformBy(AcGeMatrix3d::rotation(kPi / 6, AcGeVector3d::kZAxis, AcGePoint3d(10, 20, 0))),
        Acad::eOk);
    // The turn is about the point's own position, so the position stays and only the stored
    // rotation shows it.
    EXPECT_NEAR(point.ecsRotation(), kPi / 6, kTol);
    const vdhost::GiDisplayList list = drawn(point);
    ASSERT_EQ(list.size(), 2u);
    // Size 2 gives arms of length 1, so the first stroke ends at about (10.866, 20.5).
    EXPECT_POINT_NEAR(list[0].points.back(), 10 + std::cos(kPi / 6), 20 + std::sin(kPi / 6), 0);
}

TEST_F(DbPointTest, FilingSnapsAndExtents)
{
    AcDbPoint point(AcGePoint3d(1, 2, 3));
    point.setThickness(2.0);
    // Thickness runs along the normal, so this point extends 2 units in +Y, which the extents
    // check below relies on.
    point.setNormal(AcGeVector3d(0, 1, 0));
    point.setEcsRotation(0.75);
    for (auto copyOf :
         {+[](const AcDbPoint& p) { return dwgCopy(p); }, +[](const AcDbPoint& p) { return dxfCopy(p); }})
    {
        const std::unique_ptr<AcDbPoint> copy = copyOf(point);
        EXPECT_POINT_NEAR(copy->position(), 1, 2, 3);
        EXPECT_NEAR(copy->thickness(), 2.0, kTol);
        EXPECT_TRUE(copy->normal().isEqualTo(AcGeVector3d::kYAxis));
        EXPECT_NEAR(copy->ecsRotation(), 0.75, kTol);
    }
    EXPECT_EQ(ownCodes(point, L"AcDbPoint"), (std::vector<int>{100, 10, 39, 210, 50}));

    AcGePoint3dArray snaps;
    AcDbIntArray ids;
    ASSERT_EQ(
        point.getOsnapPoints(AcDb::kOsModeNode, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids),
        Acad::eOk);
    ASSERT_EQ(
        point.getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), snaps, ids),
        Acad::eOk);
    // A point answers the node mode with its position. The end mode also succeeds but adds
    // nothing, so the count stays at one.
    ASSERT_EQ(snaps.length(), 1);
    EXPECT_POINT_NEAR(snaps[0], 1, 2, 3);

    AcDbExtents extents;
    ASSERT_EQ(point.getGeomExtents(extents), Acad::eOk);
    EXPECT_POINT_NEAR(extents.minPoint(), 1, 2, 3);
    // The box includes the thickness: y runs from 2 to 2 + 2 = 4.
    EXPECT_POINT_NEAR(extents.maxPoint(), 1, 4, 3);

    AcDbIntArray grip;
    grip.append(0);
    ASSERT_EQ(point.moveGripPointsAt(grip, AcGeVector3d(1, 1, 1)), Acad::eOk);
    EXPECT_POINT_NEAR(point.position(), 2, 3, 4);
}

// --- Geometry for intersections --------------------------------------------------------------

// The upper half of the ellipse with semi-axes 2 and 1 meets the line x = 1 once, at
// y = sqrt(1 - 1/4); extended to the whole ellipse, also below. A ray from the centre extended
// backwards meets both sides.
TEST(DbSimpleCurveGeometryTest, IntersectionsUseTheExactCurves)
{
    const AcDbEllipse upper(AcGePoint3d(), AcGeVector3d::kZAxis, AcGeVector3d(2, 0, 0), 0.5, 0.0, kPi);
    const AcDbLine cut(AcGePoint3d(1, -5, 0), AcGePoint3d(1, 5, 0));
    const double y = std::sqrt(0.75);
    AcGePoint3dArray points;
    ASSERT_EQ(upper.intersectWith(&cut, AcDb::kOnBothOperands, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(points[0].x, 1.0, 1e-8);
    EXPECT_NEAR(points[0].y, y, 1e-8);
    // Intersections are appended, so the array is emptied before each further call to keep the
    // counts separate.
    points.setLogicalLength(0);
    ASSERT_EQ(upper.intersectWith(&cut, AcDb::kExtendThis, points), Acad::eOk);
    ASSERT_EQ(points.length(), 2);
    // The two points are checked without assuming their order: one has the expected height, and
    // the heights cancel in the sum.
    EXPECT_NEAR(std::fabs(points[0].y), y, 1e-8);
    EXPECT_NEAR(points[0].y + points[1].y, 0.0, 1e-8);

    AcDbRay ray;
    ray.setUnitDir(AcGeVector3d::kXAxis);
    points.setLogicalLength(0);
    // Here the ray is the first operand and the arc the argument. Extending both gives (2, 0) and
    // (-2, 0); extending only the argument leaves the ray bounded at the centre, so just x = 2
    // remains.
    ASSERT_EQ(ray.intersectWith(&upper, AcDb::kExtendBoth, points), Acad::eOk);
    EXPECT_EQ(points.length(), 2);
    points.setLogicalLength(0);
    ASSERT_EQ(ray.intersectWith(&upper, AcDb::kExtendArg, points), Acad::eOk);
    ASSERT_EQ(points.length(), 1);
    EXPECT_NEAR(points[0].x, 2.0, 1e-8);
}

// The offset spline keeps the offset distance from the ellipse everywhere, also between its
// fit points; inwards beyond the smallest radius of curvature (b^2 / a = 0.5) there is none.
TEST(DbEllipseTest, OffsetsAreSplinesAtTheDistance)
{
    const AcDbEllipse whole = unitEllipse();
    const AcDbEllipse quarter = unitEllipse(0.0, kPi / 2);
    struct Case
    {
        const AcDbEllipse* ellipse;
        double offset;
    };
    // Positive offsets go outwards and negative ones inwards. -0.3 stays within the smallest
    // radius of curvature, 0.5, and the open quarter must give an open spline.
    for (const Case& c : {Case{&whole, 0.5}, Case{&whole, -0.3}, Case{&quarter, 1.0}})
    {
        Curves out;
        ASSERT_EQ(c.ellipse->getOffsetCurves(c.offset, out.items), Acad::eOk);
        ASSERT_EQ(out.items.length(), 1);
        // The array does not carry the curve type, so the element is first taken as an entity and
        // then checked at run time to be a curve.
        const AcDbCurve* spline = AcDbCurve::cast(static_cast<AcDbEntity*>(out.items[0]));
        ASSERT_NE(spline, nullptr);
        EXPECT_EQ(spline->isClosed(), c.ellipse->isClosed());
        // The spline has a parameter range of its own, so the samples are spread over that range
        // and not over the ellipse's angles.
        double from = 0, to = 0;
        ASSERT_EQ(spline->getStartParam(from), Acad::eOk);
        ASSERT_EQ(spline->getEndParam(to), Acad::eOk);
        for (int i = 0; i <= 200; ++i)
        {
            AcGePoint3d onSpline, onEllipse;
            ASSERT_EQ(spline->getPointAtParam(from + (to - from) * i / 200, onSpline), Acad::eOk);
            // The flag extends the quarter to its full ellipse, so a sample near the end of the
            // spline is measured to the curve and not to the arc's end point.
            ASSERT_EQ(c.ellipse->getClosestPointTo(onSpline, onEllipse, true), Acad::eOk);
            EXPECT_NEAR(onSpline.distanceTo(onEllipse), std::fabs(c.offset), 1e-4) << c.offset << " " << i;
        }
        // Outwards for positive distances: the point off the end of the major axis.
        AcGePoint3d start;
        spline->getStartPoint(start);
        // At parameter 0 the ellipse is at (3, 1) with its outward normal along +X, so the starts
        // are at x = 3.5, 2.7 and 4.
        EXPECT_POINT_NEAR(start, 3 + c.offset, 1, 0);
    }
    Curves none;
    // Exactly the limiting radius is already refused, and no curve is handed out along with the
    // error.
    EXPECT_EQ(whole.getOffsetCurves(-0.5, none.items), Acad::eDegenerateGeometry);
    EXPECT_TRUE(none.items.isEmpty());
}

// The distance from a point to an ellipse (centre c, semi-axes a along X and b along Y),
// found on its own: the nearest of 720 points round it, then Newton's method on the foot
// condition (q - E(t)) . E'(t) = 0.
double distanceToEllipse(const AcGePoint3d& q, const AcGePoint3d& c, double a, double b)
{
    // Works relative to the centre and in the XY plane only; z is ignored. The result has no sign,
    // so it does not tell inside from outside.
    const double x = q.x - c.x;
    const double y = q.y - c.y;
    const auto dist = [&](double t) { return std::hypot(a * std::cos(t) - x, b * std::sin(t) - y); };
    // Starting from t = 0 covers the first of the 720 samples, so the loop begins at 1. The
    // samples are half a degree of parameter apart.
    double best = 0.0;
    for (int i = 1; i < 720; ++i)
        if (dist(2 * kPi * i / 720) < dist(best))
            best = 2 * kPi * i / 720;
    double t = best;
    for (int k = 0; k < 50; ++k)
    {
        // f is half the derivative of the squared distance, (E(t) - q) . E'(t), and df is its
        // derivative. Only the zeros matter, so the opposite sign to the condition above makes no
        // difference.
        const double f = (b * b - a * a) * std::sin(t) * std::cos(t) + a * x * std::sin(t) - b * y * std::cos(t);
        const double df = (b * b - a * a) * std::cos(2 * t) + a * x * std::cos(t) + b * y * std::sin(t);
        // Avoids a division by zero; t then stays where it is.
        if (df == 0.0)
            break;
        const double step = f / df;
        t -= step;
        if (std::fabs(step) < 1e-16)
            break;
    }
    // Newton's method can run to another stationary point, even the farthest one. Taking the
    // smaller value means the result is no worse than the best sample.
    return std::min(dist(t), dist(best));
}

// The offset spline holds the distance far closer than a fixed number of fit points can
// (about 6e-5 of the radius with 64): to 1e-8 of the major radius between its fit points too,
// for round and flat ellipses, near the origin and at survey coordinates.
TEST(DbEllipseTest, OffsetsHoldTheDistanceToATightTolerance)
{
    struct Case
    {
        AcGePoint3d center;
        double a;
        double ratio;
        double offset;
        double from;
        double to;
    };
    // The flat ellipses have b = 10 * 0.2 = 2 and a smallest radius of curvature of 4 / 10 = 0.4,
    // so -0.3 is close to the limit. The fifth case is an open arc. In the last one doubles near
    // 6000000 are about 1e-9 apart, well below the 5e-7 allowed there.
    const Case cases[] = {
        {{1, 1, 0}, 2.0, 0.5, 0.5, 0.0, 2 * kPi},
        {{1, 1, 0}, 2.0, 0.5, -0.3, 0.0, 2 * kPi},
        {{0, 0, 0}, 10.0, 0.2, 1.0, 0.0, 2 * kPi},
        {{0, 0, 0}, 10.0, 0.2, -0.3, 0.0, 2 * kPi},
        {{0, 0, 0}, 10.0, 0.2, 3.0, 0.3, 2.0},
        {{500000, 6000000, 0}, 50.0, 0.6, 5.0, 0.0, 2 * kPi},
    };
    for (const Case& c : cases)
    {
        // Adds the case's numbers to a failure message, since the loop body is the same for all
        // the cases.
        SCOPED_TRACE(testing::Message() << "a " << c.a << " ratio " << c.ratio << " offset " << c.offset);
        const AcDbEllipse ellipse(c.center, AcGeVector3d::kZAxis, AcGeVector3d(c.a, 0, 0), c.ratio, c.from, c.to);
        Curves out;
        ASSERT_EQ(ellipse.getOffsetCurves(c.offset, out.items), Acad::eOk);
        ASSERT_EQ(out.items.length(), 1);
        const AcDbCurve* spline = AcDbCurve::cast(static_cast<AcDbEntity*>(out.items[0]));
        ASSERT_NE(spline, nullptr);
        double from = 0, to = 0;
        ASSERT_EQ(spline->getStartParam(from), Acad::eOk);
        ASSERT_EQ(spline->getEndParam(to), Acad::eOk);
        double worst = 0.0;
        // 2003 is prime, so evenly spaced samples do not keep landing on evenly spaced fit points,
        // where the error would look too small.
        constexpr int kSamples = 2003;
        for (int i = 0; i <= kSamples; ++i)
        {
            AcGePoint3d onSpline;
            ASSERT_EQ(spline->getPointAtParam(from + (to - from) * i / kSamples, onSpline), Acad::eOk);
            // The measured distance has no sign while inward offsets are negative, hence the
            // absolute value of the offset. The comparison is with the whole ellipse, also for the
            // open arc.
            const double error =
                std::fabs(distanceToEllipse(onSpline, c.center, c.a, c.a * c.ratio) - std::fabs(c.offset));
            worst = std::max(worst, error);
        }
        // The bound grows with the size of the ellipse: 2e-8 for a = 2 and 5e-7 for a = 50.
        // Checking the worst sample gives one failure per case instead of one per sample.
        EXPECT_LT(worst, 1e-8 * c.a);
    }
}
} // namespace dbEllipseXlinePointTest
