/*
 * These tests check composite curves, which chain several pieces into one curve with a single
 * running parameter. The 3D tests share a fixture that rebuilds a line followed by a quarter
 * circle before each test, small enough for every expected value to be worked out by hand. They go
 * through the parameter mapping, derivatives, lengths, splitting, reversal, ownership of the
 * pieces, sampling and boxes, often by making a round trip or comparing with the sum over the
 * pieces. A closed 3-4-5 triangle does the same for the 2D class, together with an empty
 * composite.
 */
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeCompositeCurve2d.h"
#include "ge/AcGeCompositeCurve3d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix3d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace geCompositeCurveTest
{
namespace
{

constexpr double kEps = 1e-9;

void expectNear(const AcGePoint3d& a, const AcGePoint3d& b, double eps = kEps)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A line from the origin 10 along X, then a quarter circle of radius 5 turning left about
// (10, 5) up to (15, 5): tangent-continuous at (10, 0). Line parameters run over [0, 1], the
// arc's over its angles (a quarter turn), so the composite runs over [0, 1 + pi/2].
class LineThenArc : public ::testing::Test
{
protected:
    // The line and the arc are locals and the list holds only their addresses, so the tests depend
    // on the composite copying its pieces. The arc's reference vector points down from the centre,
    // which puts angle 0 at (10, 0), where the line ends.
    void SetUp() override
    {
        AcGeLineSeg3d line(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
        AcGeCircArc3d arc(AcGePoint3d(10, 5, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(0, -1, 0), 5.0, 0.0,
                          M_PI / 2);
        AcGeVoidPointerArray list;
        list.append(&line);
        list.append(&arc);
        comp = AcGeCompositeCurve3d(list);
    }
    static constexpr double kEnd = 1 + M_PI / 2;
    // A quarter of the circumference 2 * pi * 5 is 2.5 * pi, so the whole curve is about 17.854
    // long.
    static constexpr double kLength = 10 + 2.5 * M_PI;
    AcGeCompositeCurve3d comp;
};

TEST_F(LineThenArc, ParameterIsThePiecesRangesLaidEndToEnd)
{
    AcGeInterval range;
    comp.getInterval(range);
    EXPECT_NEAR(range.lowerBound(), 0.0, kEps);
    EXPECT_NEAR(range.upperBound(), kEnd, kEps);
    const double s = std::sqrt(0.5);
    struct Case
    {
        double param;
        int seg;
        double local;
        AcGePoint3d point;
    };
    const Case cases[] = {{0.0, 0, 0.0, {0, 0, 0}},
                          {0.5, 0, 0.5, {5, 0, 0}},
                          {1.0, 1, 0.0, {10, 0, 0}}, // a joint belongs to the later piece
                          {1 + M_PI / 4, 1, M_PI / 4, {10 + 5 * s, 5 - 5 * s, 0}},
                          {kEnd, 1, M_PI / 2, {15, 5, 0}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.param);
        // Starting at -1 means that a call which never writes the piece index fails the check,
        // even where piece 0 is expected.
        int seg = -1;
        EXPECT_NEAR(comp.globalToLocalParam(c.param, seg), c.local, kEps);
        EXPECT_EQ(seg, c.seg);
        EXPECT_NEAR(comp.localToGlobalParam(c.local, c.seg), c.param, kEps);
        expectNear(comp.evalPoint(c.param), c.point);
        EXPECT_NEAR(comp.paramOf(c.point), c.param, 1e-8);
    }
    // A point off the curve: its closest point on the arc lies on the ray from the centre.
    const AcGePoint3d off(10 + 8 * s, 5 - 8 * s, 0);
    // The point is 8 from the centre at 45 degrees and the radius is 5, so the nearest point is 3
    // away, halfway along the arc.
    EXPECT_NEAR(comp.paramOf(off), 1 + M_PI / 4, 1e-8);
    expectNear(comp.closestPointTo(off), {10 + 5 * s, 5 - 5 * s, 0}, 1e-8);
}

TEST_F(LineThenArc, TangentContinuousAtTheJoint)
{
    AcGeVector3dArray before, after;
    // Just below 1 the line still answers, at 1 the arc does. Their derivatives have lengths 10
    // and 5, since the line covers 10 units per unit of parameter and the arc 5 per radian, so
    // only the directions are compared.
    comp.evalPoint(1.0 - 1e-12, 1, before);
    comp.evalPoint(1.0, 1, after);
    ASSERT_EQ(before.length(), 1);
    ASSERT_EQ(after.length(), 1);
    EXPECT_TRUE(before[0].normal().isEqualTo(after[0].normal(), AcGeTol()));
    EXPECT_TRUE(after[0].isCodirectionalTo({1, 0, 0}));
}

TEST_F(LineThenArc, LengthsAreSumsOfThePieces)
{
    EXPECT_NEAR(comp.length(0, kEnd), kLength, 1e-8);
    EXPECT_NEAR(comp.length(0.5, 1 + M_PI / 4), 5 + 1.25 * M_PI, 1e-8);
    // The bounds may come in either order and the length stays positive.
    EXPECT_NEAR(comp.length(1 + M_PI / 4, 0.5), 5 + 1.25 * M_PI, 1e-8);
    struct Case
    {
        double datum;
        double length;
        bool forward;
        double param;
    };
    // Row 3 walks back over the whole arc and 3 units of the line, stopping at x = 7, parameter
    // 0.7. The last two rows ask for more length than there is and stop at the end of the curve.
    const Case cases[] = {{0, 10 + 1.25 * M_PI, true, 1 + M_PI / 4},
                          {0, 4, true, 0.4},
                          {kEnd, 2.5 * M_PI + 3, false, 0.7},
                          {0.5, 100, true, kEnd},
                          {1 + M_PI / 4, 100, false, 0.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.datum << " " << c.length);
        EXPECT_NEAR(comp.paramAtLength(c.datum, c.length, c.forward), c.param, 1e-8);
    }
}

TEST_F(LineThenArc, SplitAndReverseRoundTrips)
{
    for (double t : {0.3, 1.0, 1 + M_PI / 3})
    {
        SCOPED_TRACE(t);
        AcGeCurve3d* a = nullptr;
        AcGeCurve3d* b = nullptr;
        comp.getSplitCurves(t, a, b);
        // The pieces belong to the caller. Owning them before the assertion frees them even when
        // it ends the test early.
        std::unique_ptr<AcGeCurve3d> ua(a), ub(b);
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->type(), AcGe::kCompositeCrv3d);
        AcGePoint3d aStart, aEnd, bStart, bEnd;
        AcGeInterval ra, rb;
        a->getInterval(ra, aStart, aEnd);
        b->getInterval(rb, bStart, bEnd);
        expectNear(aStart, {0, 0, 0});
        expectNear(aEnd, comp.evalPoint(t));
        expectNear(bStart, comp.evalPoint(t));
        expectNear(bEnd, {15, 5, 0});
        EXPECT_NEAR(a->length(ra.lowerBound(), ra.upperBound()) + b->length(rb.lowerBound(), rb.upperBound()),
                    kLength, 1e-8);
    }
    AcGeCurve3d* a = nullptr;
    AcGeCurve3d* b = nullptr;
    // A cut at the very end leaves nothing for the second piece, so it is null and the first is
    // the whole curve.
    comp.getSplitCurves(kEnd, a, b);
    std::unique_ptr<AcGeCurve3d> ua(a), ub(b);
    EXPECT_EQ(b, nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isEqualTo(comp));

    AcGeCompositeCurve3d rev(comp);
    rev.reverseParam();
    AcGeInterval range;
    rev.getInterval(range);
    EXPECT_NEAR(range.upperBound(), kEnd, kEps);
    // Steps of 0.125 are exact in binary, so the loop really reaches 1.0 and checks the far end
    // too.
    for (double s = 0; s <= 1.0; s += 0.125)
    {
        // Same distance from the far end.
        const double t = rev.paramAtLength(0, s * kLength);
        const double u = comp.paramAtLength(kEnd, s * kLength, false);
        expectNear(rev.evalPoint(t), comp.evalPoint(u), 1e-8);
    }
    rev.reverseParam();
    EXPECT_TRUE(rev.isEqualTo(comp));
}

TEST_F(LineThenArc, PiecesAreCopiesOwnedByWhoeverReceivesThem)
{
    AcGeVoidPointerArray list;
    list.append(nullptr); // stays untouched: the list is replaced, not deleted
    comp.getCurveList(list);
    ASSERT_EQ(list.length(), 2);
    std::unique_ptr<AcGeCurve3d> first(static_cast<AcGeCurve3d*>(list[0]));
    std::unique_ptr<AcGeCurve3d> second(static_cast<AcGeCurve3d*>(list[1]));
    EXPECT_EQ(first->type(), AcGe::kLineSeg3d);
    EXPECT_EQ(second->type(), AcGe::kCircArc3d);
    first->transformBy(AcGeMatrix3d::translation({0, 0, 100}));
    expectNear(comp.evalPoint(0), {0, 0, 0}); // the composite kept its own

    // Rebuilt from its own pieces, then the pieces deleted: the composite still holds copies.
    AcGeCompositeCurve3d other;
    // The list still points at the two pieces, so this must come before they are reset. Only the
    // line was lifted, hence a start at z = 100 and an end at z = 0.
    other.setCurveList(list);
    first.reset();
    second.reset();
    expectNear(other.evalPoint(0), {0, 0, 100});
    expectNear(other.evalPoint(kEnd), {15, 5, 0});
    EXPECT_EQ(other.numCurves(), 2);
    AcGeCompositeCurve3d assigned;
    assigned = other;
    other.transformBy(AcGeMatrix3d::translation({1, 0, 0}));
    expectNear(assigned.evalPoint(kEnd), {15, 5, 0});
    expectNear(other.evalPoint(kEnd), {16, 5, 0});
}

TEST_F(LineThenArc, SamplesAndBox)
{
    AcGePoint3dArray pts;
    AcGeDoubleArray params;
    comp.getSamplePoints(0.5, kEnd, 0.01, pts, params);
    ASSERT_GE(pts.length(), 3);
    ASSERT_EQ(pts.length(), params.length());
    expectNear(pts[0], {5, 0, 0});
    expectNear(pts.last(), {15, 5, 0});
    for (int i = 0; i < pts.length(); ++i)
    {
        expectNear(pts[i], comp.evalPoint(params[i]));
        if (i > 0)
        {
            EXPECT_GT(params[i], params[i - 1]);
            // chord height within the tolerance
            const AcGePoint3d mid = comp.evalPoint(0.5 * (params[i] + params[i - 1]));
            // On a line or an arc the middle parameter lies opposite the middle of the chord, so
            // this distance is the chord height. That holds only if no chord spans the joint.
            const AcGePoint3d chordMid = pts[i - 1] + 0.5 * (pts[i] - pts[i - 1]);
            EXPECT_LE(mid.distanceTo(chordMid), 0.01 + 1e-9);
        }
    }
    const AcGeBoundBlock3d box = comp.orthoBoundBlock();
    expectNear(box.minPoint(), {0, 0, 0}, 1e-8);
    expectNear(box.maxPoint(), {15, 5, 0}, 1e-8);
    EXPECT_FALSE(comp.isClosed());
}

TEST(CompositeCurve2d, ClosedTriangleOfSegments)
{
    const AcGePoint2d a(0, 0), b(4, 0), c(4, 3);
    AcGeLineSeg2d s1(a, b), s2(b, c), s3(c, a);
    AcGeVoidPointerArray list;
    list.append(&s1);
    list.append(&s2);
    list.append(&s3);
    const AcGeCompositeCurve2d tri(list);
    EXPECT_TRUE(tri.isClosed());
    AcGeInterval range;
    tri.getInterval(range);
    EXPECT_NEAR(range.upperBound(), 3.0, kEps);
    EXPECT_NEAR(tri.length(0, 3), 12.0, kEps);
    EXPECT_TRUE(tri.evalPoint(1.5).isEqualTo({4, 1.5}));
    // The hypotenuse is piece 2 and 5 long. Its middle is parameter 2.5, at length 4 + 3 + 2.5 =
    // 9.5.
    EXPECT_NEAR(tri.paramOf({2, 1.5}), 2.5, kEps); // on the hypotenuse
    EXPECT_NEAR(tri.paramAtLength(0, 9.5), 2.5, kEps);

    AcGeCompositeCurve2d rev(tri);
    rev.reverseParam();
    EXPECT_TRUE(rev.evalPoint(0.5).isEqualTo({2, 1.5}));
    // Both run through the same points, but the order of travel counts for equality.
    EXPECT_FALSE(rev.isEqualTo(tri));

    const AcGeCompositeCurve2d empty;
    EXPECT_TRUE(empty.evalPoint(2).isEqualTo(AcGePoint2d::kOrigin));
    EXPECT_DOUBLE_EQ(empty.length(0, 1), 0.0);
}

} // namespace
} // namespace geCompositeCurveTest
