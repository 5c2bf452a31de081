/*
 * Checks polylines in the plane and in space whose vertex i sits at parameter i, from evaluation
 * and arc length to splitting, reversal and offsetting. A small L of total length 15 serves the
 * basic tests, which copy it before changing it, so expected values follow from its two pieces.
 * Offsets are compared with exact vertices where the corners are simple and by distance and side
 * where they are not. Split pieces and offset curves come back as raw pointers, which the tests
 * take into unique_ptr.
 */
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCompositeCurve2d.h"
#include "ge/AcGeMatrix2d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePolyline2d.h"
#include "ge/AcGePolyline3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

namespace gePolylineTest
{
namespace
{

constexpr double kEps = 1e-9;

// Goes through an AcGePoint2dArray, so that the tests can write their vertices as a plain list.
AcGePolyline2d makePolyline(std::initializer_list<AcGePoint2d> pts)
{
    AcGePoint2dArray arr;
    for (const AcGePoint2d& p : pts)
        arr.append(p);
    return AcGePolyline2d(arr);
}

void expectNear(const AcGePoint2d& actual, const AcGePoint2d& expected, double eps = kEps)
{
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

void expectFitPoints(const AcGePolyline2d& pl, const std::vector<AcGePoint2d>& expected)
{
    // A wrong count ends this helper before expected[i] could be read past its end; the calling
    // test goes on.
    ASSERT_EQ(pl.numFitPoints(), static_cast<int>(expected.size()));
    for (int i = 0; i < pl.numFitPoints(); ++i)
        expectNear(pl.fitPointAt(i), expected[i]);
}

// An L: 10 along X, then 5 up. Vertex i at parameter i.
class PolylineL : public ::testing::Test
{
protected:
    // The test framework builds the fixture anew for each test, so a change made in one could not
    // reach the next.
    AcGePolyline2d pl = makePolyline({{0, 0}, {10, 0}, {10, 5}});
};

TEST_F(PolylineL, VerticesSitAtWholeParametersAndPiecesAreLinear)
{
    AcGeInterval range;
    pl.getInterval(range);
    EXPECT_DOUBLE_EQ(range.lowerBound(), 0.0);
    EXPECT_DOUBLE_EQ(range.upperBound(), 2.0);
    struct Case
    {
        double param;
        AcGePoint2d point;
    };
    // Inside a piece the parameter runs evenly: 1.4 is 0.4 of the second piece, and 0.4 * 5 = 2
    // gives (10,2). At 2.2 the same rule carries on past the end, to y = 5 + 0.2 * 5 = 6.
    const Case cases[] = {{0, {0, 0}},
                          {0.25, {2.5, 0}},
                          {1, {10, 0}},
                          {1.4, {10, 2}},
                          {2, {10, 5}},
                          // beyond the ends the end pieces continue
                          {-0.5, {-5, 0}},
                          {2.2, {10, 6}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.param);
        expectNear(pl.evalPoint(c.param), c.point);
        // Points on the continued end pieces are left out, because paramOf answers with a
        // parameter on the polyline itself and would stop at 0 or 2.
        if (c.param >= 0 && c.param <= 2)
        {
            EXPECT_NEAR(pl.paramOf(c.point), c.param, kEps);
        }
    }
    AcGeVector2dArray d;
    // Asks for two derivatives. The first is the whole vector of the piece, as each piece takes
    // one unit of parameter; the second is zero on a straight piece.
    pl.evalPoint(1.0, 2, d);
    ASSERT_EQ(d.length(), 2);
    EXPECT_TRUE(d[0].isEqualTo({0, 5})); // the following piece at a vertex
    EXPECT_TRUE(d[1].isEqualTo({0, 0}));
}

TEST_F(PolylineL, ClosestPointOfPointsOffTheCurve)
{
    struct Case
    {
        AcGePoint2d query;
        double param;
        AcGePoint2d closest;
    };
    // (12,2) meets the second piece at height 2, which is parameter 1 + 2/5. (13,-1) lies past the
    // end of the first piece and before the start of the second, so the shared vertex is closest.
    // In the last case both pieces are 2 away, at (8,0) and (10,2).
    const Case cases[] = {{{4, 3}, 0.4, {4, 0}},
                          {{12, 2}, 1.4, {10, 2}},
                          {{-3, -4}, 0.0, {0, 0}},
                          {{11, 9}, 2.0, {10, 5}},
                          {{13, -1}, 1.0, {10, 0}},
                          // equally close to both pieces: the lower parameter wins
                          {{8, 2}, 0.8, {8, 0}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.query.x << "," << c.query.y);
        EXPECT_NEAR(pl.paramOf(c.query), c.param, kEps);
        expectNear(pl.closestPointTo(c.query), c.closest);
    }
}

TEST_F(PolylineL, LengthsAndParametersAtLength)
{
    EXPECT_NEAR(pl.length(0, 2), 15.0, kEps);
    // Half of the first piece is 5, and 0.4 of the second is 2.
    EXPECT_NEAR(pl.length(0.5, 1.4), 5.0 + 2.0, kEps);
    // Swapping the two parameters does not turn the length negative.
    EXPECT_NEAR(pl.length(1.4, 0.5), 7.0, kEps);
    struct Case
    {
        double datum;
        double length;
        bool forward;
        double param;
    };
    // From 0, a length of 12.5 uses up the first piece and then 2.5 of the second, half of it,
    // hence 1.5. A length of 100 runs out of curve and stops at the end it was heading for; length
    // 0 stays at the datum.
    const Case cases[] = {{0.5, 7, true, 1.4}, {1.4, 7, false, 0.5}, {0, 12.5, true, 1.5},
                          {0, 100, true, 2.0}, {2, 100, false, 0.0}, {1, 0, true, 1.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.datum << " " << c.length);
        EXPECT_NEAR(pl.paramAtLength(c.datum, c.length, c.forward), c.param, kEps);
    }
}

TEST_F(PolylineL, SamplePointsAreTheVerticesBetweenTheEnds)
{
    AcGePoint2dArray pts;
    AcGeDoubleArray params;
    // The pieces are straight, so the tolerance asks for no extra points: both ends and the vertex
    // between them are enough.
    pl.getSamplePoints(0.5, 1.4, 0.01, pts, params);
    ASSERT_EQ(pts.length(), 3);
    expectNear(pts[0], {5, 0});
    expectNear(pts[1], {10, 0});
    expectNear(pts[2], {10, 2});
    EXPECT_DOUBLE_EQ(params[1], 1.0);
    EXPECT_DOUBLE_EQ(params[2], 1.4);
}

TEST_F(PolylineL, SplitPiecesJoinBackToTheWhole)
{
    struct Case
    {
        double param;
        std::vector<AcGePoint2d> first;
        std::vector<AcGePoint2d> second;
    };
    // A cut inside a piece adds the cut point to both parts, as the last vertex of one and the
    // first of the other. A cut at a vertex adds none, so at 1.0 each part has two vertices.
    const Case cases[] = {{1.4, {{0, 0}, {10, 0}, {10, 2}}, {{10, 2}, {10, 5}}},
                          {1.0, {{0, 0}, {10, 0}}, {{10, 0}, {10, 5}}},
                          {0.3, {{0, 0}, {3, 0}}, {{3, 0}, {10, 0}, {10, 5}}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.param);
        AcGeCurve2d* a = nullptr;
        AcGeCurve2d* b = nullptr;
        pl.getSplitCurves(c.param, a, b);
        // Ownership is taken before the first ASSERT, since an early return would otherwise leak
        // the pieces.
        std::unique_ptr<AcGeCurve2d> ua(a), ub(b);
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->type(), AcGe::kPolyline2d);
        expectFitPoints(*static_cast<AcGePolyline2d*>(a), c.first);
        expectFitPoints(*static_cast<AcGePolyline2d*>(b), c.second);
        AcGeInterval ra, rb;
        a->getInterval(ra);
        b->getInterval(rb);
        // Each piece is measured over its own interval, so the check does not rely on where its
        // parameters begin.
        EXPECT_NEAR(a->length(ra.lowerBound(), ra.upperBound()) + b->length(rb.lowerBound(), rb.upperBound()),
                    15.0, kEps);
    }
    // At or beyond an end: that piece is null, the other the whole polyline.
    for (double t : {0.0, -1.0, 2.0, 3.0})
    {
        AcGeCurve2d* a = nullptr;
        AcGeCurve2d* b = nullptr;
        pl.getSplitCurves(t, a, b);
        std::unique_ptr<AcGeCurve2d> ua(a), ub(b);
        // At t = 0 and below the whole comes back as the second piece, at t = 2 and above as the
        // first.
        AcGeCurve2d* whole = t <= 0 ? b : a;
        EXPECT_EQ(t <= 0 ? a : b, nullptr);
        ASSERT_NE(whole, nullptr);
        EXPECT_TRUE(whole->isEqualTo(pl));
    }
}

TEST_F(PolylineL, ReverseRunsTheSamePointsBackwards)
{
    AcGePolyline2d rev(pl);
    rev.reverseParam();
    // Steps of 0.25 add up without rounding, so the loop does reach t = 2.
    for (double t = 0; t <= 2.0; t += 0.25)
        expectNear(rev.evalPoint(t), pl.evalPoint(2.0 - t));
    // The points are the same, but equality also looks at the direction they are run through.
    EXPECT_FALSE(rev.isEqualTo(pl));
    rev.reverseParam();
    EXPECT_TRUE(rev.isEqualTo(pl));
}

TEST_F(PolylineL, EditingTransformingAndBoxes)
{
    AcGeBoundBlock2d box = pl.orthoBoundBlock();
    expectNear(box.minPoint(), {0, 0});
    expectNear(box.maxPoint(), {10, 5});
    // The part runs from (5,0) round the vertex (10,0) up to (10,2), so its box is smaller than
    // that of the whole.
    box = pl.orthoBoundBlock(AcGeInterval(0.5, 1.4));
    expectNear(box.minPoint(), {5, 0});
    expectNear(box.maxPoint(), {10, 2});

    AcGePolyline2d moved(pl);
    moved.transformBy(AcGeMatrix2d::rotation(M_PI / 2));
    // A quarter turn takes (x, y) to (-y, x), so (10,5) lands on (-5,10).
    expectFitPoints(moved, {{0, 0}, {0, 10}, {-5, 10}});
    EXPECT_NEAR(moved.length(0, 2), 15.0, kEps);

    // Index 3 is one past the last vertex and -1 lies before the first: both calls do nothing, and
    // the chain carries on.
    moved.setFitPointAt(2, {7, 7}).setFitPointAt(3, {99, 99}).setFitPointAt(-1, {99, 99});
    expectFitPoints(moved, {{0, 0}, {0, 10}, {7, 7}});
    // Reading outside the range gives the origin instead of failing.
    expectNear(moved.fitPointAt(5), AcGePoint2d::kOrigin);
    EXPECT_FALSE(pl.isClosed());
    // Closed means that the last vertex falls on the first; the L above ends elsewhere.
    EXPECT_TRUE(makePolyline({{0, 0}, {1, 0}, {1, 1}, {0, 0}}).isClosed());
}

TEST(Polyline2d, DegeneratePolylinesAnswerWithoutFailing)
{
    // With no vertices at all the interval shrinks to [0, 0], and each question gets a zero or the
    // origin as its answer.
    const AcGePolyline2d empty;
    AcGeInterval range;
    empty.getInterval(range);
    EXPECT_DOUBLE_EQ(range.upperBound(), 0.0);
    expectNear(empty.evalPoint(0.7), AcGePoint2d::kOrigin);
    EXPECT_DOUBLE_EQ(empty.length(0, 1), 0.0);
    EXPECT_DOUBLE_EQ(empty.paramOf({3, 4}), 0.0);

    const AcGePolyline2d single = makePolyline({{2, 3}});
    expectNear(single.evalPoint(5), {2, 3});
    expectNear(single.closestPointTo({9, 9}), {2, 3});
    AcGeVoidPointerArray offsets;
    // One vertex makes no piece, so there is nothing to offset and the array stays empty.
    single.getTrimmedOffset(1.0, offsets);
    EXPECT_TRUE(offsets.isEmpty());

    // A repeated vertex is a piece of zero length: lengths and parameters skip it.
    const AcGePolyline2d repeated = makePolyline({{0, 0}, {4, 0}, {4, 0}, {4, 3}});
    EXPECT_NEAR(repeated.length(0, 3), 7.0, kEps);
    // The first piece uses 4 of the length 5 and the repeated vertex uses nothing, so 1 of the
    // third piece's 3 is left: 2 + 1/3.
    EXPECT_NEAR(repeated.paramAtLength(0, 5), 2.0 + 1.0 / 3.0, kEps);
}

// Offsets of one L for each side and extension type: a positive distance lies on the left.
struct OffsetCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    double distance;
    AcGe::OffsetCrvExtType ext;
    std::vector<AcGePoint2d> expected; // fit points of the polyline result
};

// Found by the test framework through the namespace of OffsetCase, so a failure shows the name of
// the case and not its raw bytes.
void PrintTo(const OffsetCase& c, std::ostream* os)
{
    *os << c.name;
}

class PolylineOffset : public ::testing::TestWithParam<OffsetCase>
{
};

TEST_P(PolylineOffset, MitresChamfersAndInnerCorners)
{
    const OffsetCase& c = GetParam();
    // Up the X axis, then a left turn up along x = 10.
    const AcGePolyline2d pl = makePolyline({{0, 0}, {10, 0}, {10, 10}});
    AcGeVoidPointerArray out;
    pl.getTrimmedOffset(c.distance, out, c.ext);
    ASSERT_EQ(out.length(), 1);
    // The array holds untyped pointers. The cast goes back to the curve base class first, and the
    // type check comes before the cast to a polyline.
    std::unique_ptr<AcGeCurve2d> curve(static_cast<AcGeCurve2d*>(out[0]));
    ASSERT_EQ(curve->type(), AcGe::kPolyline2d);
    expectFitPoints(*static_cast<AcGePolyline2d*>(curve.get()), c.expected);
}

// On the left the pieces move to y = 1 and x = 9 and cross at (9,1), so both are cut short and the
// corner type makes no difference. On the right they move to y = -1 and x = 11 and leave a gap:
// extending them meets at (11,-1), while a chamfer joins (10,-1) straight to (11,0).
INSTANTIATE_TEST_SUITE_P(
    Cases, PolylineOffset,
    ::testing::Values(
        OffsetCase{"LeftInnerCornerMeets", 1.0, AcGe::kExtend, {{0, 1}, {9, 1}, {9, 10}}},
        OffsetCase{"LeftInnerCornerChamferMeetsToo", 1.0, AcGe::kChamfer, {{0, 1}, {9, 1}, {9, 10}}},
        OffsetCase{"RightOuterCornerExtended", -1.0, AcGe::kExtend, {{0, -1}, {11, -1}, {11, 10}}},
        OffsetCase{
            "RightOuterCornerChamfered", -1.0, AcGe::kChamfer, {{0, -1}, {10, -1}, {11, 0}, {11, 10}}}),
    [](const testing::TestParamInfo<OffsetCase>& info) { return std::string(info.param.name); });

TEST(Polyline2dOffset, FilletIsAnArcAboutTheVertexTangentToBothPieces)
{
    const AcGePolyline2d pl = makePolyline({{0, 0}, {10, 0}, {10, 10}});
    AcGeVoidPointerArray out;
    pl.getTrimmedOffset(-2.0, out, AcGe::kFillet);
    ASSERT_EQ(out.length(), 1);
    std::unique_ptr<AcGeCurve2d> curve(static_cast<AcGeCurve2d*>(out[0]));
    ASSERT_EQ(curve->type(), AcGe::kCompositeCrv2d);
    const auto& comp = static_cast<const AcGeCompositeCurve2d&>(*curve);
    AcGeVoidPointerArray pieces;
    comp.getCurveList(pieces);
    ASSERT_EQ(pieces.length(), 3);
    // The listed pieces belong to the caller, so they are wrapped at once.
    std::vector<std::unique_ptr<AcGeCurve2d>> owned;
    for (void* p : pieces)
        owned.emplace_back(static_cast<AcGeCurve2d*>(p));
    ASSERT_EQ(owned[1]->type(), AcGe::kCircArc2d);
    const auto& arc = static_cast<const AcGeCircArc2d&>(*owned[1]);
    // The arc turns about the original vertex with the offset distance as its radius. It starts 2
    // below the vertex, where the first piece ends, and stops 2 to its right.
    expectNear(arc.center(), {10, 0});
    EXPECT_NEAR(arc.radius(), 2.0, kEps);
    expectNear(arc.startPoint(), {10, -2});
    expectNear(arc.endPoint(), {12, 0});
    AcGeInterval range;
    comp.getInterval(range);
    // The fillet is a quarter of a circle of radius 2, so its length is 2 * pi / 2 = pi.
    EXPECT_NEAR(comp.length(range.lowerBound(), range.upperBound()), 10 + M_PI + 10, 1e-8);
    // Tangent continuity: the derivatives on both sides of each joint point the same way.
    for (int seg = 1; seg < 3; ++seg)
    {
        AcGeInterval local;
        static_cast<AcGeCurve2d*>(owned[seg].get())->getInterval(local);
        // The start of a piece in its own parameter, translated into the parameter of the
        // composite, is the joint with the piece before.
        const double joint = comp.localToGlobalParam(local.lowerBound(), seg);
        AcGeVector2dArray before, after;
        // Taken a little before the joint so that the derivative belongs to the preceding piece.
        comp.evalPoint(joint - 1e-7, 1, before);
        comp.evalPoint(joint, 1, after);
        // Unit vectors are compared because the two pieces may run at different speeds; only the
        // direction has to carry over.
        EXPECT_NEAR(before[0].normal().dotProduct(after[0].normal()), 1.0, 1e-6);
    }
}

TEST(Polyline2dOffset, ClosedSquareOffsetsInsideAndOutside)
{
    // Counter-clockwise: the left side is the inside.
    const AcGePolyline2d square = makePolyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    struct Case
    {
        double distance;
        // A distance of 1 moves each side of the 10 wide square inwards, leaving 1 to 9, a half
        // width of 4. A distance of -1 gives -1 to 11, a half width of 6.
        double half; // the offset square spans [5 - half, 5 + half]
    };
    for (const Case& c : {Case{1.0, 4.0}, Case{-1.0, 6.0}})
    {
        SCOPED_TRACE(c.distance);
        AcGeVoidPointerArray out;
        square.getTrimmedOffset(c.distance, out, AcGe::kExtend);
        ASSERT_EQ(out.length(), 1);
        std::unique_ptr<AcGePolyline2d> off(static_cast<AcGePolyline2d*>(out[0]));
        const double lo = 5 - c.half;
        const double hi = 5 + c.half;
        // The result is closed as well: five fit points, the last on the first, and the closing
        // corner is joined like the others.
        expectFitPoints(*off, {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}, {lo, lo}});
    }
}

TEST(Polyline2dOffset, EveryPointOfAZigzagOffsetLiesAtTheDistanceOnTheLeft)
{
    // Turns both left and right, so one offset has inner corners that are trimmed and outer ones
    // that need joining.
    const AcGePolyline2d zig = makePolyline({{0, 0}, {5, 3}, {9, -2}, {15, 4}, {20, 4}});
    for (AcGe::OffsetCrvExtType ext : {AcGe::kExtend, AcGe::kChamfer, AcGe::kFillet})
    {
        AcGeVoidPointerArray out;
        zig.getTrimmedOffset(0.75, out, ext);
        ASSERT_EQ(out.length(), 1);
        std::unique_ptr<AcGeCurve2d> off(static_cast<AcGeCurve2d*>(out[0]));
        AcGeInterval range;
        off->getInterval(range);
        for (int k = 0; k <= 200; ++k)
        {
            const AcGePoint2d p = off->evalPoint(range.lowerBound() + range.length() * k / 200.0);
            const double t = zig.paramOf(p);
            const AcGePoint2d foot = zig.evalPoint(t);
            // mitres and fillets never come closer than the distance; points that project inside
            // a piece are exactly at it
            if (ext != AcGe::kChamfer)
            {
                EXPECT_GE(p.distanceTo(foot), 0.75 - 1e-9);
            }
            // Near a whole parameter the closest point is a vertex, where a mitre lies farther out
            // and a chamfer closer in. The exact distance is asked for only when the foot lies
            // inside a piece.
            if (std::fabs(t - std::round(t)) > 1e-6)
            {
                EXPECT_NEAR(p.distanceTo(foot), 0.75, 1e-9);
                AcGeVector2dArray d;
                zig.evalPoint(t, 1, d);
                // The cross product of the direction of travel with the vector from foot to point
                // is positive when the point is on the left.
                EXPECT_GT(d[0].x * (p - foot).y - d[0].y * (p - foot).x, 0.0) << "offset on the right";
            }
        }
    }
}

TEST(Polyline2dOffset, TurningStraightBackClosesTheGapAroundTheVertex)
{
    const AcGePolyline2d back = makePolyline({{0, 0}, {10, 0}, {0, 0}});
    AcGeVoidPointerArray out;
    back.getTrimmedOffset(1.0, out, AcGe::kExtend);
    // The second call adds to the same array, which is why two curves are expected below.
    back.getTrimmedOffset(1.0, out, AcGe::kFillet);
    ASSERT_EQ(out.length(), 2);
    std::unique_ptr<AcGePolyline2d> straight(static_cast<AcGePolyline2d*>(out[0]));
    std::unique_ptr<AcGeCompositeCurve2d> round(static_cast<AcGeCompositeCurve2d*>(out[1]));
    // The way out is offset to y = 1 and the way back to y = -1. Parallel lines never meet, so the
    // extension closes the gap with a straight step at x = 10.
    expectFitPoints(*straight, {{0, 1}, {10, 1}, {10, -1}, {0, -1}});
    AcGeInterval range;
    round->getInterval(range);
    // Two sides of 10 and a half circle of radius 1, whose length is pi.
    EXPECT_NEAR(round->length(range.lowerBound(), range.upperBound()), 20 + M_PI, 1e-8);
    EXPECT_NEAR(round->closestPointTo({20, 0}).x, 11.0, 1e-9); // the half circle's far point
}

// The 3D polyline shares the parameterization; its pieces run in space.
TEST(Polyline3d, ParametersLengthsAndSplitInSpace)
{
    AcGePoint3dArray pts;
    pts.append({0, 0, 0});
    pts.append({3, 4, 0});
    pts.append({3, 4, 12});
    const AcGePolyline3d pl(pts);
    EXPECT_NEAR(pl.length(0, 2), 5 + 12, kEps);
    EXPECT_NEAR(pl.paramOf({3, 4, 6}), 1.5, kEps);
    EXPECT_NEAR(pl.paramOf({1.5, 2, 0}), 0.5, kEps);
    // From the middle of the first piece 2.5 remain to the vertex. The other 6 are half of the 12
    // long second piece, hence 1.5.
    EXPECT_NEAR(pl.paramAtLength(0.5, 8.5), 1.5, kEps);
    EXPECT_TRUE(pl.evalPoint(1.25).isEqualTo({3, 4, 3}));
    EXPECT_TRUE(pl.closestPointTo({10, 4, 5}).isEqualTo({3, 4, 5}));
    AcGeBoundBlock3d box = pl.orthoBoundBlock();
    EXPECT_TRUE(box.maxPoint().isEqualTo({3, 4, 12}));

    AcGeCurve3d* a = nullptr;
    AcGeCurve3d* b = nullptr;
    pl.getSplitCurves(1.5, a, b);
    std::unique_ptr<AcGeCurve3d> ua(a), ub(b);
    ASSERT_TRUE(a && b);
    auto* pa = static_cast<AcGePolyline3d*>(a);
    auto* pb = static_cast<AcGePolyline3d*>(b);
    EXPECT_EQ(pa->numFitPoints(), 3);
    EXPECT_TRUE(pa->fitPointAt(2).isEqualTo({3, 4, 6}));
    EXPECT_TRUE(pb->fitPointAt(0).isEqualTo({3, 4, 6}));
    // The first part measures 5 + 6 over two pieces, the second 6 over one.
    EXPECT_NEAR(pa->length(0, 2) + pb->length(0, 1), 17.0, kEps);

    AcGePolyline3d moved(pl);
    moved.transformBy(AcGeMatrix3d::translation({1, 1, 1}));
    moved.reverseParam();
    // Reversed after the shift, so the start is the old end (3,4,12) moved by (1,1,1).
    EXPECT_TRUE(moved.evalPoint(0).isEqualTo({4, 5, 13}));
    EXPECT_TRUE(moved.fitPointAt(2).isEqualTo({1, 1, 1}));
    EXPECT_FALSE(moved.isEqualTo(pl));
}

} // namespace
} // namespace gePolylineTest
