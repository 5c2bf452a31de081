/*
 * Checks where curves and entities meet, against points worked out by hand or, for splines, an
 * independent count. The tests build up in layers: pairs of curves in space, pairs seen along a
 * plane, sets of curve pieces, and entities through intersectWith. Small builders make the
 * operands, and the expect helpers compare the count, the positions and, where it matters, the
 * order. Points come in the order of the first curve and, in projected calls, lie on it, so
 * swapping the operands changes the expected answer. Set and entity calls append to the array they
 * are given, so a reused array has to be empty first.
 */
#include "db/DbIntersect.h"

#include "db/AcDbArc.h"
#include "db/AcDbCircle.h"
#include "db/AcDbEllipse.h"
#include "db/AcDbLine.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbRay.h"
#include "db/AcDbSpline.h"
#include "db/AcDbXline.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeNurbCurve3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGeRay3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace dbIntersectTest
{
namespace
{
using vdhost::DbCurveHit;

constexpr double kPi = std::numbers::pi;

using CurvePtr = std::shared_ptr<AcGeCurve3d>;

// The curve is shared, so it can stand in several rows of a table and even on both sides of one
// pair.
CurvePtr seg(double x0, double y0, double z0, double x1, double y1, double z1)
{
    return std::make_shared<AcGeLineSeg3d>(AcGePoint3d(x0, y0, z0), AcGePoint3d(x1, y1, z1));
}

CurvePtr seg(double x0, double y0, double x1, double y1)
{
    return seg(x0, y0, 0.0, x1, y1, 0.0);
}

// An arc in the XY plane, angles in degrees.
CurvePtr arc(double cx, double cy, double r, double startDeg = 0.0, double endDeg = 360.0)
{
    // The reference direction is the X axis, so a parameter on the arc is the angle from +X in
    // radians. The default angles give the full circle. A start above the end, such as 270 to 60,
    // gives an arc that runs through angle zero.
    return std::make_shared<AcGeCircArc3d>(AcGePoint3d(cx, cy, 0.0), AcGeVector3d::kZAxis,
                                           AcGeVector3d::kXAxis, r, startDeg * kPi / 180.0,
                                           endDeg * kPi / 180.0);
}

// The curve passes through the given points, so the tests can use them as places known to lie on
// it.
CurvePtr spline(const std::vector<AcGePoint3d>& fit)
{
    AcGePoint3dArray points;
    for (const AcGePoint3d& p : fit)
        points.append(p);
    return std::make_shared<AcGeNurbCurve3d>(points);
}

std::string text(const std::vector<DbCurveHit>& hits)
{
    std::string out;
    for (const DbCurveHit& hit : hits)
        out += "(" + std::to_string(hit.point.x) + ", " + std::to_string(hit.point.y) + ", " +
               std::to_string(hit.point.z) + ") ";
    return out;
}

// Compares position by position, so a wrong order fails as well. The size check is an ASSERT
// because the loop indexes hits by the expected count; it leaves only this helper, and the calling
// test goes on with its next case.
void expectPoints(const std::vector<DbCurveHit>& hits, const std::vector<AcGePoint3d>& expected, double tol,
                  const std::string& what)
{
    ASSERT_EQ(hits.size(), expected.size()) << what << ": " << text(hits);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_LT(hits[i].point.distanceTo(expected[i]), tol) << what << " point " << i << ": " << text(hits);
}

// --- Pairs in space, against hand computation ---

struct SpaceCase
{
    const char* name;
    CurvePtr a;
    CurvePtr b;
    std::vector<AcGePoint3d> expected; // in the order of a's parameter
};

TEST(DbIntersectCurves, PairsInSpaceMeetWhereHandComputationSays)
{
    // The diagonal leaves the circle of radius 5 where x = y = 5 / sqrt(2), about 3.536.
    const double r45 = 5.0 / std::sqrt(2.0);
    // The circle rows rest on 3-4-5 triangles: radius 5 cut at height 3 gives x = -4 and x = 4,
    // and two such circles with centres 8 apart cross at x = 4, y = 3 and y = -3. The order is
    // that of the first curve: the segment reaches (-4, 3) first, while the circle reaches (4, 3)
    // at about 37 degrees and (-4, 3) at about 143. Curves that share a stretch give no point, but
    // curves that share only an end give that end.
    const SpaceCase cases[] = {
        {"segments crossing", seg(0, 0, 10, 10), seg(0, 10, 10, 0), {{5, 5, 0}}},
        {"T at the end of the other", seg(0, 0, 10, 0), seg(5, 0, 5, 5), {{5, 0, 0}}},
        {"end slightly short of the other", seg(0, 0, 10, 0), seg(5, 1e-3, 5, 5), {}},
        {"parallel", seg(0, 0, 10, 0), seg(0, 1, 10, 1), {}},
        {"collinear overlapping", seg(0, 0, 10, 0), seg(5, 0, 15, 0), {}},
        {"collinear touching end to end", seg(0, 0, 10, 0), seg(10, 0, 15, 0), {{10, 0, 0}}},
        {"skew in space", seg(0, 0, 0, 10, 0, 0), seg(5, -5, 1, 5, 5, 1), {}},
        {"crossing in space", seg(0, 0, 0, 10, 0, 0), seg(5, -5, -1, 5, 5, 1), {{5, 0, 0}}},
        {"segment short of the other", seg(0, 0, 4, 0), seg(5, -5, 5, 5), {}},
        {"infinite line reaches it",
         std::make_shared<AcGeLine3d>(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0)),
         seg(5, -5, 5, 5),
         {{5, 0, 0}}},
        {"ray behind its start",
         std::make_shared<AcGeRay3d>(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0)),
         seg(-5, -1, -5, 1),
         {}},
        {"ray ahead",
         std::make_shared<AcGeRay3d>(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0)),
         seg(5, -1, 5, 1),
         {{5, 0, 0}}},
        {"line through a circle", seg(-10, 3, 10, 3), arc(0, 0, 5), {{-4, 3, 0}, {4, 3, 0}}},
        {"circle through a line (its angle order)",
         arc(0, 0, 5),
         seg(-10, 3, 10, 3),
         {{4, 3, 0}, {-4, 3, 0}}},
        {"line tangent to a circle", seg(-10, 5, 10, 5), arc(0, 0, 5), {{0, 5, 0}}},
        {"line missing a circle", seg(-10, 5.001, 10, 5.001), arc(0, 0, 5), {}},
        {"line tangent far from the origin",
         seg(1e6 - 10, 2e6 + 5, 1e6 + 10, 2e6 + 5),
         arc(1e6, 2e6, 5),
         {{1e6, 2e6 + 5, 0}}},
        {"arc keeps only its own part", seg(-10, 3, 10, 3), arc(0, 0, 5, 0, 90), {{4, 3, 0}}},
        {"arc over the zero angle", seg(3, -10, 3, 10), arc(0, 0, 5, 270, 60), {{3, -4, 0}, {3, 4, 0}}},
        {"line through the plane of an arc", seg(3, 4, -1, 3, 4, 1), arc(0, 0, 5), {{3, 4, 0}}},
        {"line through the plane inside the circle", seg(3, 3, -1, 3, 3, 1), arc(0, 0, 5), {}},
        {"two circles", arc(0, 0, 5), arc(8, 0, 5), {{4, 3, 0}, {4, -3, 0}}},
        {"circles touching outside", arc(0, 0, 5), arc(10, 0, 5), {{5, 0, 0}}},
        {"circles touching inside", arc(0, 0, 5), arc(2, 0, 3), {{5, 0, 0}}},
        {"concentric circles", arc(0, 0, 5), arc(0, 0, 3), {}},
        {"arcs of one circle end to end", arc(0, 0, 5, 0, 90), arc(0, 0, 5, 90, 180), {{0, 5, 0}}},
        {"arcs of one circle overlapping", arc(0, 0, 5, 0, 90), arc(0, 0, 5, 45, 135), {}},
        {"arcs closing one circle", arc(0, 0, 5, 0, 180), arc(0, 0, 5, 180, 360), {{5, 0, 0}, {-5, 0, 0}}},
        {"arc and circle touching inside, outside the arc", arc(0, 0, 5, 90, 270), arc(2, 0, 3), {}},
        {"arcs crossing at 45 degrees", arc(0, 0, 5, 0, 90), seg(0, 0, 10, 10), {{r45, r45, 0}}},
        {"circles in crossing planes",
         arc(0, 0, 5),
         std::make_shared<AcGeCircArc3d>(AcGePoint3d(0, 0, 0), AcGeVector3d::kYAxis, 5.0),
         {{5, 0, 0}, {-5, 0, 0}}},
    };
    for (const SpaceCase& c : cases)
    {
        std::vector<DbCurveHit> hits;
        vdhost::intersectCurves(*c.a, *c.b, hits);
        // The tolerance grows with the distance from the origin, because rounding does. For the
        // tangent near (1e6, 2e6) the length is about 2.24e6 and the tolerance about 0.002; near
        // the origin it stays close to 1e-9. An empty list has no first point to measure, hence
        // the zero.
        const double size = c.expected.empty() ? 0.0 : c.expected[0].asVector().length();
        expectPoints(hits, c.expected, 1e-9 * (1.0 + size), c.name);
    }
}

TEST(DbIntersectCurves, HitsCarryTheParametersOfBothCurves)
{
    // The segment runs from (-10, 3) over 20 units: parameter 0.3 at x = -4, 0.7 at x = 4; the
    // circle's parameters are the angles of those points.
    std::vector<DbCurveHit> hits;
    vdhost::intersectCurves(*seg(-10, 3, 10, 3), *arc(0, 0, 5), hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[0].paramA, 0.3, 1e-12);
    EXPECT_NEAR(hits[1].paramA, 0.7, 1e-12);
    // The hits follow the segment, not the circle: paramB falls from about 2.498 to about 0.644
    // radians while paramA rises.
    EXPECT_NEAR(hits[0].paramB, std::atan2(3.0, -4.0), 1e-12);
    EXPECT_NEAR(hits[1].paramB, std::atan2(3.0, 4.0), 1e-12);
}

// --- Curves refined numerically ---

// The points where two curves meet must lie on both.
void expectOnBoth(const std::vector<DbCurveHit>& hits, const AcGeCurve3d& a, const AcGeCurve3d& b,
                  const std::string& what)
{
    for (const DbCurveHit& hit : hits)
    {
        // The parameters are checked together with the points: evaluating each curve at its own
        // parameter must lead back to the reported point. The bound is tighter for the first curve
        // than for the second.
        EXPECT_LT(a.evalPoint(hit.paramA).distanceTo(hit.point), 1e-9) << what;
        EXPECT_LT(b.evalPoint(hit.paramB).distanceTo(hit.point), 1e-8) << what;
    }
}

// Crossings of two curves counted on fine polygons of them (an independent count for curves
// that cross cleanly).
int polygonCrossings(const AcGeCurve3d& a, const AcGeCurve3d& b)
{
    // With 1001 samples each curve becomes 1000 chords, and every chord of one is tested against
    // every chord of the other, about a million pairs. Only x and y are used, so the curves have
    // to lie in a plane parallel to XY.
    AcGePoint3dArray pa;
    AcGePoint3dArray pb;
    a.getSamplePoints(1001, pa);
    b.getSamplePoints(1001, pb);
    // Twice the signed area of the triangle p, q, r: positive when r lies to the left of the
    // direction from p to q, negative to the right, zero on the line.
    const auto side = [](const AcGePoint3d& p, const AcGePoint3d& q, const AcGePoint3d& r)
    { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
    // Two chords cross when the ends of each lie on opposite sides of the other, which makes both
    // products negative. The comparison is strict, so a crossing that falls exactly on a sample
    // point is not counted, and neither is a mere touch.
    int count = 0;
    for (int i = 0; i + 1 < pa.length(); ++i)
        for (int j = 0; j + 1 < pb.length(); ++j)
            if (side(pa[i], pa[i + 1], pb[j]) * side(pa[i], pa[i + 1], pb[j + 1]) < 0 &&
                side(pb[j], pb[j + 1], pa[i]) * side(pb[j], pb[j + 1], pa[i + 1]) < 0)
                ++count;
    return count;
}

TEST(DbIntersectCurves, SplinesMeetLinesCirclesAndSplinesOnBothCurves)
{
    const CurvePtr wave = spline({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}});
    const CurvePtr mirrored = spline({{0, 1, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}, {4, 1, 0}});
    const CurvePtr lowWave = spline({{-1, 0.2, 0}, {2, 0.9, 0}, {5, 0.2, 0}});
    struct Case
    {
        const char* name;
        CurvePtr a;
        CurvePtr b;
    };
    // The line is tried on either side of the spline, because the operands play different roles:
    // the first one sets the order of the hits.
    const Case cases[] = {
        {"spline and line", wave, seg(-1, 0.5, 5, 0.5)}, {"line and spline", seg(-1, 0.5, 5, 0.5), wave},
        {"spline and circle", wave, arc(2, 0.5, 1.2)},   {"spline and spline", wave, mirrored},
        {"spline and flat spline", wave, lowWave},
    };
    for (const Case& c : cases)
    {
        std::vector<DbCurveHit> hits;
        vdhost::intersectCurves(*c.a, *c.b, hits);
        EXPECT_EQ(static_cast<int>(hits.size()), polygonCrossings(*c.a, *c.b))
            << c.name << ": " << text(hits);
        // Without this, a pair for which both counts are zero would pass unnoticed.
        EXPECT_FALSE(hits.empty()) << c.name;
        expectOnBoth(hits, *c.a, *c.b, c.name);
        // Strictly rising parameters prove the order and also that no crossing is reported twice
        // at the same place.
        for (size_t i = 1; i < hits.size(); ++i)
            EXPECT_LT(hits[i - 1].paramA, hits[i].paramA) << c.name;
    }
}

TEST(DbIntersectCurves, ASplineTouchingALineGivesOnePoint)
{
    // A symmetric arch through (1, 1): its top is there, level, so the line y = 1 touches it.
    const CurvePtr arch = spline({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    std::vector<DbCurveHit> hits;
    vdhost::intersectCurves(*arch, *seg(-1, 1, 3, 1), hits);
    // The bound is looser than for clean crossings. Close to a level top the height changes with
    // the square of the distance along the line, so an error of about 1e-12 in height can already
    // move the touching point by about 1e-6.
    expectPoints(hits, {{1, 1, 0}}, 1e-6, "touching");
    hits.clear();
    // Raised by 0.001, the line passes clear above the top, and a near miss must not be taken for
    // a touch.
    vdhost::intersectCurves(*arch, *seg(-1, 1.001, 3, 1.001), hits);
    EXPECT_TRUE(hits.empty()) << text(hits);
}

// Curves that run together over a stretch share no single point, as collinear segments and
// arcs of one circle do not; curves that only touch at their ends meet there.
TEST(DbIntersectCurves, CurvesRunningTogetherGiveNoPoints)
{
    // Straight in shape but still a spline in type, so the overlap has to be recognised from the
    // geometry and not from both curves being lines.
    const CurvePtr straight = spline({{0, 0, 0}, {4, 0, 0}, {10, 0, 0}});
    const CurvePtr wave = spline({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}});
    // A separate object with the same fit points as wave. The last two rows thus cover equal
    // curves as well as one object passed for both operands.
    const CurvePtr sameWave = spline({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}});
    const SpaceCase cases[] = {
        {"straight spline on its own line", straight, seg(0, 0, 10, 0), {}},
        {"its own line on the straight spline", seg(0, 0, 10, 0), straight, {}},
        {"straight spline over half a segment", straight, seg(5, 0, 15, 0), {}},
        {"segment lying within the straight spline", straight, seg(2.5, 0, 3.5, 0), {}},
        {"straight spline over an infinite line",
         straight,
         std::make_shared<AcGeLine3d>(AcGePoint3d(-1, 0, 0), AcGePoint3d(1, 0, 0)),
         {}},
        {"straight spline end to end with a segment", straight, seg(10, 0, 20, 0), {{10, 0, 0}}},
        {"segment end to end before the straight spline", seg(-5, 0, 0, 0), straight, {{0, 0, 0}}},
        {"spline on an identical spline", wave, sameWave, {}},
        {"spline on itself", wave, wave, {}},
    };
    for (const SpaceCase& c : cases)
    {
        std::vector<DbCurveHit> hits;
        vdhost::intersectCurves(*c.a, *c.b, hits);
        expectPoints(hits, c.expected, 1e-9, c.name);
        hits.clear();
        // Everything here lies in z = 0, so looking down on the XY plane changes nothing and the
        // same points are expected from the projected call.
        vdhost::intersectCurvesProjected(*c.a, *c.b, AcGePlane::kXYPlane, hits);
        expectPoints(hits, c.expected, 1e-9, std::string(c.name) + ", seen from above");
    }
}

TEST(DbIntersectCurves, ACurveOutOfPlaneIsRefinedInSpace)
{
    // A helix-like spline climbing through z = 0..2 around the Z axis; the segment along the
    // X axis at height 1 meets it where it passes over the axis at that height: its fit point.
    const CurvePtr climb = spline({{5, 0, 0}, {0, 5, 0.5}, {-5, 0, 1}, {0, -5, 1.5}, {5, 0, 2}});
    std::vector<DbCurveHit> hits;
    vdhost::intersectCurves(*climb, *seg(-10, 0, 1, 10, 0, 1), hits);
    expectPoints(hits, {{-5, 0, 1}}, 1e-8, "climb");
    // The second segment is a new object with the same ends, so the parameters found on the first
    // one hold for it too.
    expectOnBoth(hits, *climb, *seg(-10, 0, 1, 10, 0, 1), "climb");
}

// --- Seen along a plane ---

TEST(DbIntersectCurvesProjected, TheAnswerIsTheFirstCurvesPoint)
{
    // Two segments crossing in plan at (5, 5): the first at height 5, the second falling from
    // 0 to -3.
    const CurvePtr high = seg(0, 0, 5, 10, 10, 5);
    // Half way along, at (5, 5), this segment is at height -1.5, which becomes the answer when it
    // is the first operand.
    const CurvePtr falling = seg(0, 10, 0, 10, 0, -3);
    std::vector<DbCurveHit> hits;
    // At (5, 5) the heights are 5 and -1.5, so in space there is a gap of 6.5 between the
    // segments.
    vdhost::intersectCurves(*high, *falling, hits);
    EXPECT_TRUE(hits.empty()) << "apart in space";
    vdhost::intersectCurvesProjected(*high, *falling, AcGePlane::kXYPlane, hits);
    expectPoints(hits, {{5, 5, 5}}, 1e-12, "high over falling");
    hits.clear();
    vdhost::intersectCurvesProjected(*falling, *high, AcGePlane::kXYPlane, hits);
    expectPoints(hits, {{5, 5, -1.5}}, 1e-12, "falling under high");

    // A vertical plane with normal X: the climbing segment's image crosses the image of the
    // vertical line at x = 0 half way, where the segment is at (5, 0, 5).
    const AcGePlane section(AcGePoint3d(0, 0, 0), AcGeVector3d::kXAxis);
    hits.clear();
    // Seen along X only y and z count. The segment's y runs from -5 to 5 and meets the line's
    // image, y = 0, at parameter 0.5, where x = (-5 + 15) / 2 = 5 and z = 5. The x of the answer
    // comes from the segment, as it is the first curve.
    vdhost::intersectCurvesProjected(*seg(-5, -5, 0, 15, 5, 10),
                                     AcGeLine3d(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis), section, hits);
    expectPoints(hits, {{5, 0, 5}}, 1e-12, "section");

    // Seen end-on, a vertical segment answers its point nearest the other's point over it.
    hits.clear();
    // The vertical segment shrinks to a single point in this view, so the view alone cannot choose
    // a height on it. The other segment passes over at z = 3, and the nearest height within -1..1
    // is the upper end, 1.
    vdhost::intersectCurvesProjected(*seg(5, 5, -1, 5, 5, 1), *seg(0, 0, 3, 10, 10, 3), AcGePlane::kXYPlane,
                                     hits);
    expectPoints(hits, {{5, 5, 1}}, 1e-12, "end-on");
}

TEST(DbIntersectCurvesProjected, ATiltedCircleSeenFromAboveIsAnEllipse)
{
    // A circle of radius 10 about the origin in a plane tilted 60 degrees about X: from above
    // it is the ellipse x^2/100 + y^2/25 = 1 (semi-axis 10 cos 60 = 5 along Y).
    const double tilt = kPi / 3.0;
    const AcGeVector3d normal(0.0, -std::sin(tilt), std::cos(tilt));
    // Its parameter starts at an odd angle, so the touching point is no sample of it.
    const AcGeVector3d inPlane(0.0, std::cos(tilt), std::sin(tilt));
    // Both directions have unit length and are perpendicular to the normal and to each other, so
    // turning by 0.3 radians keeps the reference a unit vector in the circle's plane. Only the
    // place where the parameter starts moves; the circle stays the same.
    const AcGeVector3d ref = AcGeVector3d::kXAxis * std::cos(0.3) + inPlane * std::sin(0.3);
    const AcGeCircArc3d circle(AcGePoint3d(0, 0, 0), normal, ref, 10.0);
    struct Case
    {
        double y;
        int count;
    };
    // On the ellipse y = 3 gives x = 10 * sqrt(1 - 9/25) = 8 on either side, and y = -4 gives 6.
    // The line y = 5 touches the end of the short axis at x = 0, and y = 5.01 passes just outside
    // it.
    for (const Case& c : {Case{3.0, 2}, Case{-4.0, 2}, Case{5.0, 1}, Case{5.01, 0}})
    {
        std::vector<DbCurveHit> hits;
        vdhost::intersectCurvesProjected(*seg(-20, c.y, 20, c.y), circle, AcGePlane::kXYPlane, hits);
        ASSERT_EQ(static_cast<int>(hits.size()), c.count) << "y = " << c.y << ": " << text(hits);
        // For y = 5.01 the difference is slightly negative; max keeps it out of the square root,
        // though x is not used when no hit is expected.
        const double x = 10.0 * std::sqrt(std::max(0.0, 1.0 - c.y * c.y / 25.0));
        if (c.count == 2)
        {
            expectPoints(hits, {{-x, c.y, 0}, {x, c.y, 0}}, 1e-8, "ellipse");
        }
        else if (c.count == 1)
        {
            // The position of a tangency is poorly determined along the line, hence a bound far
            // wider than the 1e-8 of the two crossings.
            expectPoints(hits, {{0, c.y, 0}}, 1e-4, "ellipse tangency");
        }
        // From the circle's side the answers are points of the tilted circle.
        hits.clear();
        // With the circle first the points keep its height. For y = 3 they are (8, 3, 5.196) and
        // (-8, 3, 5.196), as z = 3 * tan 60, and 64 + 9 + 27 = 100 confirms the distance of 10
        // from the centre.
        vdhost::intersectCurvesProjected(circle, *seg(-20, c.y, 20, c.y), AcGePlane::kXYPlane, hits);
        ASSERT_EQ(static_cast<int>(hits.size()), c.count) << "circle first, y = " << c.y;
        for (const DbCurveHit& hit : hits)
        {
            EXPECT_NEAR(hit.point.y, c.y, 1e-6);
            EXPECT_NEAR(hit.point.distanceTo(AcGePoint3d::kOrigin), 10.0, 1e-9);
            EXPECT_NEAR((hit.point - AcGePoint3d::kOrigin).dotProduct(normal), 0.0, 1e-9);
        }
    }
}

// --- Sets of pieces ---

std::vector<CurvePtr> polygon(const std::vector<AcGePoint2d>& vertices)
{
    // Joins neighbouring vertices only, so n vertices give n - 1 segments and the chain stays open
    // unless the first vertex is repeated at the end. Writing i + 1 < size() also copes with an
    // empty list, where size() - 1 would wrap round.
    std::vector<CurvePtr> pieces;
    for (size_t i = 0; i + 1 < vertices.size(); ++i)
        pieces.push_back(seg(vertices[i].x, vertices[i].y, vertices[i + 1].x, vertices[i + 1].y));
    return pieces;
}

// The plain pointers own nothing. The vector passed in has to outlive their use, so the tests keep
// the shared pieces in named variables and make the raw list only for the call.
std::vector<const AcGeCurve3d*> raw(const std::vector<CurvePtr>& pieces)
{
    std::vector<const AcGeCurve3d*> out;
    for (const CurvePtr& piece : pieces)
        out.push_back(piece.get());
    return out;
}

TEST(DbIntersectCurveSets, LongSawtoothsMeetInOrderAndAVertexCountsOnce)
{
    // A sawtooth of 2n segments between y = 0 and y = 1 over x = 0..2n.
    const int n = 3000;
    // The 6001 vertices give 6000 segments. One chain is high at odd x, the other at even x, so
    // segment i of one crosses segment i of the other in the middle.
    std::vector<AcGePoint2d> up;
    std::vector<AcGePoint2d> down;
    for (int i = 0; i <= 2 * n; ++i)
    {
        up.emplace_back(i, i % 2);
        down.emplace_back(i, 1 - i % 2);
    }
    const std::vector<CurvePtr> teeth = polygon(up);
    const std::vector<CurvePtr> mirror = polygon(down);
    // The line reaches one unit past both ends of the sawtooth, so the first and last crossings do
    // not depend on how its own ends are treated.
    const std::vector<CurvePtr> across = {seg(-1, 0.5, 2 * n + 1, 0.5)};
    const std::vector<CurvePtr> tops = {seg(-1, 1, 2 * n + 1, 1)};

    // Half height: one crossing per segment, at x = i + 0.5.
    AcGePoint3dArray points;
    points.append(AcGePoint3d(-7, -7, -7)); // points already there stay
    vdhost::intersectCurveSets(raw(teeth), raw(across), nullptr, points);
    // The 6000 crossings follow the point already in the array, so crossing i is found at index i
    // + 1.
    ASSERT_EQ(points.length(), 2 * n + 1);
    EXPECT_EQ(points[0], AcGePoint3d(-7, -7, -7));
    for (int i = 0; i < 2 * n; ++i)
        ASSERT_LT(points[i + 1].distanceTo(AcGePoint3d(i + 0.5, 0.5, 0)), 1e-12) << i;

    // The tops: each is a vertex of two segments and is answered once.
    points.setLogicalLength(0);
    // The tops are at x = 1, 3, 5 and so on up to 5999, which makes 3000 points. Counted once for
    // each piece that ends there, they would be 6000.
    vdhost::intersectCurveSets(raw(teeth), raw(tops), nullptr, points);
    ASSERT_EQ(points.length(), n);
    for (int k = 0; k < n; ++k)
        ASSERT_LT(points[k].distanceTo(AcGePoint3d(2 * k + 1, 1, 0)), 1e-12) << k;

    // Two long sawtooths: each pair of opposite segments crosses at half height.
    points.setLogicalLength(0);
    // The same points as with the level line, but now both sets have 6000 pieces and not just one
    // of them.
    vdhost::intersectCurveSets(raw(teeth), raw(mirror), nullptr, points);
    ASSERT_EQ(points.length(), 2 * n);
    for (int i = 0; i < 2 * n; ++i)
        ASSERT_LT(points[i].distanceTo(AcGePoint3d(i + 0.5, 0.5, 0)), 1e-12) << i;
}

TEST(DbIntersectCurveSets, LongPolylinesRunningNorthMeetAlongTheirLength)
{
    // Two mirrored sawtooths of 2n segments between x = 0 and x = 1 over y = 0..2n: every
    // piece's box spans the same x, so only pairing along y keeps this from being n squared
    // (with n as large as an alignment's, the old pairing along x never finished). The
    // crossings all lie on x = 0.5.
    const int n = 50000;
    // Each chain has 100000 segments, so comparing every pair would mean 10^10 tests, while the
    // answer has only 100000 points.
    std::vector<AcGePoint2d> up;
    std::vector<AcGePoint2d> down;
    for (int i = 0; i <= 2 * n; ++i)
    {
        up.emplace_back(i % 2, i);
        down.emplace_back(1 - i % 2, i);
    }
    const std::vector<CurvePtr> teeth = polygon(up);
    const std::vector<CurvePtr> mirror = polygon(down);
    AcGePoint3dArray points;
    vdhost::intersectCurveSets(raw(teeth), raw(mirror), nullptr, points);
    // The size must match before the loop indexes the array. The loop then expects the crossings
    // in rising y, the order in which the first chain runs.
    ASSERT_EQ(points.length(), 2 * n);
    for (int i = 0; i < 2 * n; ++i)
        ASSERT_LT(points[i].distanceTo(AcGePoint3d(0.5, i + 0.5, 0)), 1e-9) << i;

    // The right-hand tips: each a vertex of two pieces, answered once.
    points.setLogicalLength(0);
    const std::vector<CurvePtr> right = {seg(1, -1, 1, 2 * n + 1)};
    // The tips at x = 1 are the vertices with odd y, from 1 to 99999, which makes 50000 points.
    vdhost::intersectCurveSets(raw(teeth), raw(right), nullptr, points);
    ASSERT_EQ(points.length(), n);
    for (int k = 0; k < n; ++k)
        ASSERT_LT(points[k].distanceTo(AcGePoint3d(1, 2 * k + 1, 0)), 1e-9) << k;
}

TEST(DbIntersectCurveSets, ARayFromInsideAClosedOutlineCrossesItAnOddNumberOfTimes)
{
    // A square with an arc bulging out on its right side (the module's inside test counts the
    // crossings of a ray along +X).
    std::vector<CurvePtr> outline = polygon({{0, 0}, {10, 0}});
    // With the reference direction along -Y, angle 0 is (10, 0), a quarter turn is (15, 5) and pi
    // is (10, 10). The arc thus carries on from the end of the bottom side to the start of the
    // top.
    outline.push_back(std::make_shared<AcGeCircArc3d>(AcGePoint3d(10, 5, 0), AcGeVector3d::kZAxis,
                                                      AcGeVector3d(0, -1, 0), 5.0, 0.0, kPi));
    // Adds the top and the left side, which close the outline at (0, 0).
    for (const CurvePtr& piece : polygon({{10, 10}, {0, 10}, {0, 0}}))
        outline.push_back(piece);
    struct Case
    {
        AcGePoint3d from;
        int count;
    };
    // At y = 5 the outline is crossed at x = 0 and x = 15. A ray from x = 5 or x = 12 meets only
    // the second, one from x = -5 meets both, and one from x = 16 meets neither. At y = 2 the arc
    // is met at x = 10 + sqrt(25 - 9) = 14. Starts inside give an odd count, also within the bulge
    // at x = 12.
    for (const Case& c : {Case{{5, 5, 0}, 1}, Case{{-5, 5, 0}, 2}, Case{{12, 5, 0}, 1}, Case{{16, 5, 0}, 0},
                          Case{{-5, 2, 0}, 2}})
    {
        const AcGeRay3d ray(c.from, AcGeVector3d::kXAxis);
        const std::vector<const AcGeCurve3d*> rays = {&ray};
        AcGePoint3dArray points;
        vdhost::intersectCurveSets(rays, raw(outline), nullptr, points);
        EXPECT_EQ(points.length(), c.count) << c.from.x << ", " << c.from.y;
    }
}

TEST(DbIntersectCurveSets, SetsSeenAlongAPlaneAnswerTheFirstSetsPoints)
{
    // A 3-D outline climbing from z = 0 to z = 4 and a level line at z = 10 crossing it in plan.
    const std::vector<CurvePtr> climbing = {seg(0, 0, 0, 4, 0, 2), seg(4, 0, 2, 4, 4, 4)};
    // In plan the first level line meets the first climbing piece at (2, 0), half way along it,
    // where z = 1. The second meets the other piece at (4, 2), half way from z = 2 to z = 4, so z
    // = 3.
    const std::vector<CurvePtr> level = {seg(2, -1, 10, 2, 5, 10), seg(0, 2, 10, 6, 2, 10)};
    AcGePoint3dArray points;
    vdhost::intersectCurveSets(raw(climbing), raw(level), &AcGePlane::kXYPlane, points);
    ASSERT_EQ(points.length(), 2);
    EXPECT_LT(points[0].distanceTo(AcGePoint3d(2, 0, 1)), 1e-12);
    EXPECT_LT(points[1].distanceTo(AcGePoint3d(4, 2, 3)), 1e-12);
    points.setLogicalLength(0);
    // A null plane means meeting in space: the outline stays between z = 0 and z = 4 and never
    // reaches the lines at z = 10.
    vdhost::intersectCurveSets(raw(climbing), raw(level), nullptr, points);
    EXPECT_EQ(points.length(), 0);
}

// --- Entities ---

std::shared_ptr<AcDbEntity> line(double x0, double y0, double x1, double y1, double z = 0.0)
{
    return std::make_shared<AcDbLine>(AcGePoint3d(x0, y0, z), AcGePoint3d(x1, y1, z));
}

// An arc in the XY plane, angles in degrees.
std::shared_ptr<AcDbEntity> arcEntity(double cx, double cy, double r, double startDeg, double endDeg)
{
    return std::make_shared<AcDbArc>(AcGePoint3d(cx, cy, 0), r, startDeg * kPi / 180.0, endDeg * kPi / 180.0);
}

std::shared_ptr<AcDbEntity> circle(double cx, double cy, double r)
{
    return std::make_shared<AcDbCircle>(AcGePoint3d(cx, cy, 0), AcGeVector3d::kZAxis, r);
}

struct Vertex
{
    double x;
    double y;
    // Curves the segment from this vertex to the next: the tangent of a quarter of the arc's
    // angle, so 0 is straight and 1 a semicircle. A positive bulge turns counterclockwise, which
    // takes the arc from (0, 0) to (10, 0) below the X axis.
    double bulge = 0.0;
};

// Closing adds a segment from the last vertex back to the first, so four vertices give a full
// square with segments 0 to 3. The elevation becomes the z of all its points.
std::shared_ptr<AcDbPolyline> pline(const std::vector<Vertex>& vertices, bool closed = false,
                                    double elevation = 0.0)
{
    auto polyline = std::make_shared<AcDbPolyline>();
    for (const Vertex& v : vertices)
        polyline->addVertexAt(polyline->numVerts(), AcGePoint2d(v.x, v.y), v.bulge);
    polyline->setClosed(closed);
    polyline->setElevation(elevation);
    return polyline;
}

// Works for AcDbXline and AcDbRay alike, since both are set up from a base point and a unit
// direction. The callers pass axis directions, which already have length 1.
template <class T> std::shared_ptr<AcDbEntity> unbounded(const AcGePoint3d& base, const AcGeVector3d& dir)
{
    auto entity = std::make_shared<T>();
    entity->setBasePoint(base);
    entity->setUnitDir(dir);
    return entity;
}

std::string text(const AcGePoint3dArray& points)
{
    std::string out;
    for (const AcGePoint3d& p : points)
        out += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ") ";
    return out;
}

// The same points, in any order.
void expectSamePoints(const AcGePoint3dArray& points, std::vector<AcGePoint3d> expected, double tol,
                      const std::string& what)
{
    // The expected list is taken by value because matches are removed from it as they are found.
    ASSERT_EQ(points.length(), static_cast<int>(expected.size())) << what << ": " << text(points);
    for (const AcGePoint3d& p : points)
    {
        const auto match = std::find_if(expected.begin(), expected.end(),
                                        [&](const AcGePoint3d& q) { return p.distanceTo(q) < tol; });
        ASSERT_NE(match, expected.end()) << what << ": unexpected " << text(points);
        // Removing the match stops one expected point from covering two answers: if (4, 3) came
        // twice in place of (4, 3) and (-4, 3), the second would find no partner and fail.
        expected.erase(match);
    }
}

void expectPointsInOrder(const AcGePoint3dArray& points, const std::vector<AcGePoint3d>& expected, double tol,
                         const std::string& what)
{
    ASSERT_EQ(points.length(), static_cast<int>(expected.size())) << what << ": " << text(points);
    for (int i = 0; i < points.length(); ++i)
        EXPECT_LT(points[i].distanceTo(expected[i]), tol) << what << " point " << i << ": " << text(points);
}

struct EntityCase
{
    const char* name;
    std::shared_ptr<AcDbEntity> self;
    std::shared_ptr<AcDbEntity> other;
    AcDb::Intersect type;
    std::vector<AcGePoint3d> expected; // in the order answered
};

TEST(DbIntersectEntities, PlainEntitiesMeetAsHandComputationSays)
{
    // This line stops at x = 4, highPost starts at y = 1 and post passes through y = 0. Together
    // they separate the extension modes: with highPost both entities have to be extended to meet
    // at (5, 0), with post it is enough to extend this line.
    const std::shared_ptr<AcDbEntity> shortLine = line(0, 0, 4, 0);
    const std::shared_ptr<AcDbEntity> highPost = line(5, 1, 5, 5);
    const std::shared_ptr<AcDbEntity> post = line(5, -1, 5, 5);
    // A semicircle below the X axis from (0, 0) to (10, 0), then up to (10, 10).
    const std::shared_ptr<AcDbEntity> hook = pline({{0, 0, 1.0}, {10, 0}, {10, 10}});
    const std::shared_ptr<AcDbEntity> square = pline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true);
    const std::shared_ptr<AcDbEntity> shifted = pline({{5, 5}, {15, 5}, {15, 15}, {5, 15}}, true);
    const std::shared_ptr<AcDbEntity> profile = pline({{0, 1}, {4, 2}, {8, 0}});
    auto ellipse = std::make_shared<AcDbEllipse>();
    ellipse->set(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(10, 0, 0), 0.5);
    // The points follow the entity that is asked. The hook's arc has its centre at (5, 0) and
    // radius 5, so y = -3 cuts it at x = 5 - 4 and x = 5 + 4. The profile is extended along its
    // end segments: the last falls by 0.5 per unit, from (8, 0) to (10, -1), and the first falls
    // by 0.25 per unit going back, from (0, 1) to (-4, 0). The ellipse has half axes 10 and 5, so
    // y = 3 gives x = 8 and x = -8.
    const EntityCase cases[] = {
        {"lines apart", shortLine, highPost, AcDb::kOnBothOperands, {}},
        {"lines, this extended short of the other", shortLine, highPost, AcDb::kExtendThis, {}},
        {"lines, other extended", shortLine, highPost, AcDb::kExtendArg, {}},
        {"lines, both extended", shortLine, highPost, AcDb::kExtendBoth, {{5, 0, 0}}},
        {"lines, this extended to the other", shortLine, post, AcDb::kExtendThis, {{5, 0, 0}}},
        {"lines, other extended away", shortLine, post, AcDb::kExtendArg, {}},
        {"line tangent to an arc",
         line(-10, 5, 10, 5),
         arcEntity(0, 0, 5, 0, 180),
         AcDb::kOnBothOperands,
         {{0, 5, 0}}},
        {"arc and line", arcEntity(0, 0, 5, 0, 90), line(-10, 3, 10, 3), AcDb::kOnBothOperands, {{4, 3, 0}}},
        {"two circles", circle(0, 0, 5), circle(8, 0, 5), AcDb::kOnBothOperands, {{4, 3, 0}, {4, -3, 0}}},
        {"arc and arc touching",
         arcEntity(0, 0, 5, 0, 90),
         arcEntity(10, 0, 5, 90, 270),
         AcDb::kOnBothOperands,
         {{5, 0, 0}}},
        {"bulge and a vertical line", hook, line(5, -10, 5, 10), AcDb::kOnBothOperands, {{5, -5, 0}}},
        {"bulge and a level line, along the polyline",
         hook,
         line(-1, -3, 11, -3),
         AcDb::kOnBothOperands,
         {{1, -3, 0}, {9, -3, 0}}},
        {"bulge touched at its bottom", hook, line(-1, -5, 11, -5), AcDb::kOnBothOperands, {{5, -5, 0}}},
        {"two squares", square, shifted, AcDb::kOnBothOperands, {{10, 5, 0}, {5, 10, 0}}},
        {"profile and a vertical construction line",
         profile,
         unbounded<AcDbXline>(AcGePoint3d(3, 0, 0), AcGeVector3d::kYAxis),
         AcDb::kExtendBoth,
         {{3, 1.75, 0}}},
        {"profile extended past its end",
         profile,
         unbounded<AcDbXline>(AcGePoint3d(10, 0, 0), AcGeVector3d::kYAxis),
         AcDb::kExtendBoth,
         {{10, -1, 0}}},
        {"profile not extended",
         profile,
         unbounded<AcDbXline>(AcGePoint3d(10, 0, 0), AcGeVector3d::kYAxis),
         AcDb::kExtendArg,
         {}},
        {"profile extended before its start",
         profile,
         unbounded<AcDbXline>(AcGePoint3d(-4, 0, 0), AcGeVector3d::kYAxis),
         AcDb::kExtendThis,
         {{-4, 0, 0}}},
        {"ray from inside a square",
         unbounded<AcDbRay>(AcGePoint3d(5, 5, 0), AcGeVector3d::kXAxis),
         square,
         AcDb::kOnBothOperands,
         {{10, 5, 0}}},
        {"ray from outside a square",
         unbounded<AcDbRay>(AcGePoint3d(-5, 5, 0), AcGeVector3d::kXAxis),
         square,
         AcDb::kOnBothOperands,
         {{0, 5, 0}, {10, 5, 0}}},
        {"ellipse and a line", ellipse, line(-20, 3, 20, 3), AcDb::kOnBothOperands, {{8, 3, 0}, {-8, 3, 0}}},
        {"line touching an ellipse", line(-20, 5, 20, 5), ellipse, AcDb::kOnBothOperands, {{0, 5, 0}}},
    };
    for (const EntityCase& c : cases)
    {
        AcGePoint3dArray points;
        ASSERT_EQ(c.self->intersectWith(c.other.get(), c.type, points), Acad::eOk) << c.name;
        expectPointsInOrder(points, c.expected, 1e-6, c.name);
    }
}

TEST(DbIntersectEntities, ArcsExtendRoundTheirCircles)
{
    // The arc of the first quadrant meets y = 3 once; its circle twice.
    AcGePoint3dArray points;
    const auto quarter = arcEntity(0, 0, 5, 0, 90);
    const auto level = line(-10, 3, 10, 3);
    // Extending the arc brings in the rest of its circle, and with it (-4, 3) at about 143
    // degrees, outside the stored range of 0 to 90.
    ASSERT_EQ(quarter->intersectWith(level.get(), AcDb::kExtendThis, points), Acad::eOk);
    expectSamePoints(points, {{4, 3, 0}, {-4, 3, 0}}, 1e-9, "extended arc");
    points.setLogicalLength(0);
    // With the operands swapped, the arc is the argument and kExtendArg is the matching mode. The
    // same two points must come back; their order is left open.
    ASSERT_EQ(level->intersectWith(quarter.get(), AcDb::kExtendArg, points), Acad::eOk);
    expectSamePoints(points, {{4, 3, 0}, {-4, 3, 0}}, 1e-9, "extended argument");
}

TEST(DbIntersectEntities, SplinesMeetLinesOnBothCurves)
{
    AcGePoint3dArray fit;
    for (const AcGePoint3d& p : {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(2, 0, 0),
                                 AcGePoint3d(3, 1, 0), AcGePoint3d(4, 0, 0)})
        fit.append(p);
    const AcDbSpline wave(fit);
    const AcDbLine level(AcGePoint3d(-1, 0.5, 0), AcGePoint3d(5, 0.5, 0));
    AcGePoint3dArray points;
    ASSERT_EQ(wave.intersectWith(&level, AcDb::kOnBothOperands, points), Acad::eOk);
    // The wave goes between y = 0 and y = 1 four times, so the level y = 0.5 is crossed once in
    // each of its four spans.
    ASSERT_EQ(points.length(), 4) << text(points);
    for (int i = 0; i < points.length(); ++i)
    {
        EXPECT_NEAR(points[i].y, 0.5, 1e-9);
        // Crossing i must lie strictly between x = i and x = i + 1, which also proves the order
        // along the spline.
        EXPECT_GT(points[i].x, i) << "one crossing between fit points " << i << " and " << i + 1;
        EXPECT_LT(points[i].x, i + 1);
        AcGePoint3d onSpline;
        // An independent check that the point lies on the spline: its closest point on the curve
        // must be practically the point itself.
        ASSERT_EQ(wave.getClosestPointTo(points[i], onSpline), Acad::eOk);
        EXPECT_LT(onSpline.distanceTo(points[i]), 1e-8);
    }
}

TEST(DbIntersectEntities, EllipsesRunningTogetherGiveNoPointsAndTouchingArcsTheirEnds)
{
    // An arc of one fixed ellipse with half axes 10 and 5. The arguments are its start and end
    // parameters in radians: 0 is (10, 0) and pi is (-10, 0).
    const auto ellipse = [](double from, double to)
    {
        return std::make_shared<AcDbEllipse>(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(10, 0, 0),
                                             0.5, from, to);
    };
    const auto whole = ellipse(0.0, 2.0 * kPi);
    const auto upper = ellipse(0.0, kPi);
    const auto lower = ellipse(kPi, 2.0 * kPi);
    const auto leftQuarter = ellipse(0.5 * kPi, kPi);
    // The halves share no stretch, only their ends. At (10, 0) the upper half has parameter 0 and
    // the lower half 2 pi, so that end is found only if the two values are known to be the same
    // place. The answers follow the upper half, from 0 to pi.
    const EntityCase cases[] = {
        {"ellipse on itself", whole, whole, AcDb::kOnBothOperands, {}},
        {"ellipse on a copy", whole, ellipse(0.0, 2.0 * kPi), AcDb::kOnBothOperands, {}},
        {"ellipse on its upper half", whole, upper, AcDb::kOnBothOperands, {}},
        {"quarter within the upper half", leftQuarter, upper, AcDb::kOnBothOperands, {}},
        {"halves meeting at both ends", upper, lower, AcDb::kOnBothOperands, {{10, 0, 0}, {-10, 0, 0}}},
    };
    for (const EntityCase& c : cases)
    {
        AcGePoint3dArray points;
        ASSERT_EQ(c.self->intersectWith(c.other.get(), c.type, points), Acad::eOk) << c.name;
        expectPointsInOrder(points, c.expected, 1e-9, c.name);
    }
}

// At survey coordinates (northings near 6,000,000) crossings a few millimetres apart stay
// apart, and a segment ending 5 mm short of another does not meet it.
TEST(DbIntersectEntities, MillimetresCountAtSurveyCoordinates)
{
    // Near 6,000,000 neighbouring doubles are about 1e-9 apart, so 5 mm is far above the rounding.
    // A tolerance of 1e-9 times the northing, however, would be 6 mm and would merge the two posts
    // or close the gap below the short one.
    constexpr double e = 500000.0;
    constexpr double n = 6000000.0;
    const auto level = line(e, n, e + 100, n);
    // Two posts 5 mm apart across the level line, as one polyline.
    const auto posts = pline({{e + 50, n - 1}, {e + 50, n + 1}, {e + 50.005, n + 1}, {e + 50.005, n - 1}});
    AcGePoint3dArray points;
    ASSERT_EQ(level->intersectWith(posts.get(), AcDb::kOnBothOperands, points), Acad::eOk);
    // The bound of 1e-6 is far below the 0.005 between the posts, so one point cannot stand in for
    // the other.
    expectPointsInOrder(points, {{e + 50, n, 0}, {e + 50.005, n, 0}}, 1e-6, "posts");
    points.setLogicalLength(0);
    ASSERT_EQ(posts->intersectWith(level.get(), AcDb::kOnBothOperands, points), Acad::eOk);
    expectPointsInOrder(points, {{e + 50, n, 0}, {e + 50.005, n, 0}}, 1e-6, "posts, other way");

    const auto shortPost = line(e + 20, n + 0.005, e + 20, n + 3);
    points.setLogicalLength(0);
    ASSERT_EQ(level->intersectWith(shortPost.get(), AcDb::kOnBothOperands, points), Acad::eOk);
    EXPECT_EQ(points.length(), 0) << text(points);
    const auto bowl = arcEntity(e + 20, n + 10, 10, 180, 360); // lowest point (e + 20, n)
    points.setLogicalLength(0);
    // The post stands inside the bowl, from 5 mm above its lowest point up to n + 3, and so never
    // reaches the arc.
    ASSERT_EQ(bowl->intersectWith(shortPost.get(), AcDb::kOnBothOperands, points), Acad::eOk);
    EXPECT_EQ(points.length(), 0) << text(points);
    // The same post without the gap: its lower end lies exactly on the lowest point of the arc,
    // and an end on the curve counts as a meeting.
    const auto reachingArc = line(e + 20, n, e + 20, n + 3);
    points.setLogicalLength(0);
    ASSERT_EQ(bowl->intersectWith(reachingArc.get(), AcDb::kOnBothOperands, points), Acad::eOk);
    expectPointsInOrder(points, {{e + 20, n, 0}}, 1e-6, "post standing in the bowl");
}

TEST(DbIntersectEntities, MarkersPickSegmentsAndPlanesProjectOntoThisEntity)
{
    const auto square = pline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, 7.0);
    const auto across = line(-1, 5, 11, 5);
    AcGePoint3dArray points;
    // In space the square at elevation 7 and the line at z = 0 do not meet.
    ASSERT_EQ(square->intersectWith(across.get(), AcDb::kOnBothOperands, points), Acad::eOk);
    EXPECT_EQ(points.length(), 0);
    // Seen from above they meet on the square's right and left sides, at its elevation.
    ASSERT_EQ(square->intersectWith(across.get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, points),
              Acad::eOk);
    // The order runs along the square: segment 1, the right side, comes before segment 3, the
    // closing side on the left.
    expectPointsInOrder(points, {{10, 5, 7}, {0, 5, 7}}, 1e-9, "square over the line");
    // From the line's side the points are the line's own.
    points.setLogicalLength(0);
    ASSERT_EQ(across->intersectWith(square.get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, points),
              Acad::eOk);
    expectSamePoints(points, {{10, 5, 0}, {0, 5, 0}}, 1e-9, "line under the square");
    // Marker t + 1 is segment t: the right side is segment 1, the left side segment 3.
    for (const auto& [marker, x] : {std::pair<Adesk::GsMarker, double>{2, 10.0}, {4, 0.0}})
    {
        points.setLogicalLength(0);
        // Both sides cross the line in this view, so a single answer shows that the marker limited
        // the search to its one segment. Zero for the line stands for the whole entity.
        ASSERT_EQ(square->intersectWith(across.get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, points,
                                        marker, 0),
                  Acad::eOk);
        expectSamePoints(points, {{x, 5, 7}}, 1e-9, "marker " + std::to_string(marker));
        points.setLogicalLength(0);
        // The marker now picks a segment of the argument. The x stays that of the chosen side, but
        // z is 0 because the answer belongs to the line.
        ASSERT_EQ(across->intersectWith(square.get(), AcDb::kOnBothOperands, AcGePlane::kXYPlane, points, 0,
                                        marker),
                  Acad::eOk);
        expectSamePoints(points, {{x, 5, 0}}, 1e-9, "other marker " + std::to_string(marker));
    }
}

} // namespace

// A module's kind of entity with no registered geometry: it answers intersections itself
// (one point of its own at (2, 3, 99)) and notes how it was asked; with `useBase` it leaves
// the question to the base.
class IxCustom : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(IxCustom);
    bool useBase = false;
    // Mutable because the intersection methods that record the question are const.
    mutable int calls = 0;
    mutable const AcDbEntity* askedWith = nullptr;
    mutable AcDb::Intersect askedType = AcDb::kOnBothOperands;
    mutable Adesk::GsMarker askedThis = 0;
    mutable Adesk::GsMarker askedOther = 0;

protected:
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect type,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                       Adesk::GsMarker otherMarker) const override
    {
        // Noted before the branch, so a question passed on to the base is counted as well.
        note(entity, type, thisMarker, otherMarker);
        if (useBase)
            return AcDbEntity::subIntersectWith(entity, type, points, thisMarker, otherMarker);
        // The height 99 is far from anything else in the test, so an answer shows at once whether
        // it is this entity's own point or has been moved onto another curve.
        points.append(AcGePoint3d(2, 3, 99));
        return Acad::eOk;
    }
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect type, const AcGePlane& plane,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                       Adesk::GsMarker otherMarker) const override
    {
        note(entity, type, thisMarker, otherMarker);
        if (useBase)
            return AcDbEntity::subIntersectWith(entity, type, plane, points, thisMarker, otherMarker);
        // The point is returned as it is, without regard to the plane, so moving it onto the other
        // entity is left to the caller.
        points.append(AcGePoint3d(2, 3, 99));
        return Acad::eOk;
    }

private:
    void note(const AcDbEntity* entity, AcDb::Intersect type, Adesk::GsMarker thisMarker,
              Adesk::GsMarker otherMarker) const
    {
        ++calls;
        askedWith = entity;
        askedType = type;
        askedThis = thisMarker;
        askedOther = otherMarker;
    }
};

ACRX_DXF_DEFINE_MEMBERS(IxCustom, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, IXCUSTOM,
                        VdHostTests)

namespace
{
TEST(DbIntersectEntities, AnEntityWithoutGeometryIsAskedWithTheRolesExchanged)
{
    // Registers the class with the runtime, which has to happen before its class description is
    // used.
    IxCustom::rxInit();
    IxCustom custom;
    const AcDbLine level(AcGePoint3d(0, 3, 5), AcGePoint3d(10, 3, 5));
    AcGePoint3dArray points;
    points.append(AcGePoint3d(-1, -1, -1));
    ASSERT_EQ(level.intersectWith(&custom, AcDb::kExtendThis, points, 3, 7), Acad::eOk);
    EXPECT_EQ(custom.calls, 1);
    EXPECT_EQ(custom.askedWith, &level);
    // Everything is mirrored from the custom's side: extending the line, "this" in the call,
    // becomes extending the argument, and the markers 3 and 7 change places. Unswapped, the custom
    // would extend itself and read the line's marker as its own.
    EXPECT_EQ(custom.askedType, AcDb::kExtendArg);
    EXPECT_EQ(custom.askedThis, 7);
    EXPECT_EQ(custom.askedOther, 3);
    ASSERT_EQ(points.length(), 2);
    // The earlier point is still in front, so the answer of the other entity is appended too.
    EXPECT_EQ(points[0], AcGePoint3d(-1, -1, -1));
    EXPECT_EQ(points[1], AcGePoint3d(2, 3, 99));

    // Along a plane the custom's point becomes the line's point over it.
    points.setLogicalLength(0);
    ASSERT_EQ(level.intersectWith(&custom, AcDb::kExtendArg, AcGePlane::kXYPlane, points), Acad::eOk);
    EXPECT_EQ(custom.askedType, AcDb::kExtendThis);
    ASSERT_EQ(points.length(), 1);
    // The custom answers (2, 3, 99); moved along the plane's normal onto the line, which runs at z
    // = 5, it becomes (2, 3, 5).
    EXPECT_LT(points[0].distanceTo(AcGePoint3d(2, 3, 5)), 1e-12);

    // A custom that leaves the question to the base: neither side can answer, and the two do
    // not ask each other for ever.
    custom.useBase = true;
    custom.calls = 0;
    points.setLogicalLength(0);
    EXPECT_EQ(level.intersectWith(&custom, AcDb::kOnBothOperands, points), Acad::eNotImplementedYet);
    // The line asks the custom once, and the custom's base implementation must not lead back to
    // it. A count of 2 or more would mean that the question went round again.
    EXPECT_EQ(custom.calls, 1);
    EXPECT_EQ(custom.intersectWith(&level, AcDb::kOnBothOperands, points), Acad::eNotImplementedYet);
    // Two entities of which neither can answer, asked through the overload with a plane: that path
    // has to end as well.
    IxCustom other;
    other.useBase = true;
    EXPECT_EQ(custom.intersectWith(&other, AcDb::kOnBothOperands, AcGePlane::kXYPlane, points),
              Acad::eNotImplementedYet);
    // The failed calls must leave the array as it was, without partial answers.
    EXPECT_EQ(points.length(), 0);

    EXPECT_EQ(level.intersectWith(nullptr, AcDb::kOnBothOperands, points), Acad::eNullEntityPointer);
    // An entity with no geometry of its own (a polyline without segments) meets nothing,
    // without failing.
    const AcDbPolyline empty;
    // No geometry is not the same as unknown geometry: the empty polyline gives eOk with no
    // points, where the custom gave eNotImplementedYet.
    EXPECT_EQ(level.intersectWith(&empty, AcDb::kOnBothOperands, points), Acad::eOk);
    EXPECT_EQ(points.length(), 0);
}
} // namespace
TEST(DbIntersectLinesTest, LinesMeetingAtASmallAngleFarFromTheirStartsStillMeet)
{
    // A long, nearly vertical segment crossing a vertical edge drawn downwards: the crossing
    // is at x = 0, y = -0.1 + 46.6 / 6 whatever the edge's direction.
    for (double y : {45.5, 46.5, 48.5, 97.5})
    {
        // The segment goes 0.6 to the right and y + 0.1 up, so it reaches x = 0 after 0.1 / 0.6,
        // one sixth of its length. For y = 45.5 the crossing is at -0.1 + 45.6 / 6 = 7.5. With y =
        // 97.5 the angle to the edge is only about 0.35 degrees.
        AcDbLine ray(AcGePoint3d(-0.1, -0.1, 0), AcGePoint3d(0.5, y, 0));
        const double expected = -0.1 + (y + 0.1) / 6.0;
        for (const bool down : {true, false})
        {
            // The same edge with its ends swapped, so the result must not depend on which end the
            // calculation starts from.
            AcDbLine edge(AcGePoint3d(0, down ? 100 : 0, 0), AcGePoint3d(0, down ? 0 : 100, 0));
            AcGePoint3dArray points;
            ASSERT_EQ(ray.intersectWith(&edge, AcDb::kOnBothOperands, points), Acad::eOk);
            ASSERT_EQ(points.length(), 1) << y << (down ? " down" : " up");
            // The segment is so steep that for y = 97.5 an error in x shows up about 163 times
            // larger in y, so the narrow bound on y leaves very little room.
            EXPECT_NEAR(points[0].x, 0.0, 1e-12);
            EXPECT_NEAR(points[0].y, expected, 1e-12);
        }
    }
}
} // namespace dbIntersectTest
