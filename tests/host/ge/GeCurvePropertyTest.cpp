// Randomised checks of the arcs, the straight entities and the generic curve algorithms
// against independent truth: dense sampling for closest points and boxes, the other form of
// the same object (three points, bulge), both operands of an intersection, split pieces that
// meet and add up, reversal and inverse transforms. Fixed seeds keep every run the same.

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeCurve2d.h"
#include "ge/AcGeCurve3d.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix2d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGeRay2d.h"
#include "ge/AcGeRay3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

namespace geCurvePropertyTest
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr int kCases = 300;

// One generator feeds a whole test, so adding, dropping or moving a draw changes every later case.
// The standard fixes the sequence of mt19937 but not how the distributions map it, nor the order
// in which function arguments are evaluated, so a case number names the same input only with the
// same toolchain.
struct Rand
{
    explicit Rand(unsigned seed) : gen(seed) {}
    double uni(double a, double b) { return std::uniform_real_distribution<double>(a, b)(gen); }
    bool coin() { return std::uniform_int_distribution<int>(0, 1)(gen) == 1; }
    // The point is uniform over a square of half side r, not over a disc, so it can lie up to r *
    // sqrt(2) from the origin.
    AcGePoint2d pt2(double r) { return AcGePoint2d(uni(-r, r), uni(-r, r)); }
    AcGePoint3d pt3(double r) { return AcGePoint3d(uni(-r, r), uni(-r, r), uni(-r, r)); }
    AcGeVector3d unit3()
    {
        // Draws from the cube are kept only if they fall inside the unit ball, since the cube's
        // corners would favour the diagonals: (0.9, 0.9, 0.9) has length 1.56 and is rejected.
        // Very short vectors are rejected as well, so that the division does not magnify rounding.
        // About half of the draws pass.
        for (;;)
        {
            const AcGeVector3d v(uni(-1, 1), uni(-1, 1), uni(-1, 1));
            const double len = v.length();
            if (len > 0.2 && len < 1.0)
                return v / len;
        }
    }
    std::mt19937 gen;
};

// A random 2D arc: centre, radius, reference vector, sense and a sweep up to a full turn.
AcGeCircArc2d randomArc2d(Rand& r)
{
    // The start angle runs well outside one turn on purpose of coverage: an arc may go from 9 to
    // 15 radians, so the tests also exercise angles that are not reduced to [0, 2 pi). The sweep
    // is at least 0.05, which keeps every arc clear of a single point.
    const double start = r.uni(-10.0, 10.0);
    const double sweep = r.uni(0.05, 2.0 * kPi);
    const double ref = r.uni(0.0, 2.0 * kPi);
    return AcGeCircArc2d(r.pt2(20.0), r.uni(0.2, 15.0), start, start + sweep,
                         AcGeVector2d(std::cos(ref), std::sin(ref)), r.coin());
}

AcGeCircArc3d randomArc3d(Rand& r)
{
    const double start = r.uni(-10.0, 10.0);
    const double sweep = r.uni(0.05, 2.0 * kPi);
    // The reference vector is drawn independently of the normal and is in general not
    // perpendicular to it. The tests therefore take the start point from the arc itself and never
    // work it out from the vector that was passed in.
    const AcGeVector3d n = r.unit3();
    return AcGeCircArc3d(r.pt3(20.0), n, r.unit3(), r.uni(0.2, 15.0), start, start + sweep);
}

// The smallest distance from `p` to points sampled densely over the curve's interval, refined
// by ternary search around the best sample.
template <class Curve, class Point> double sampledDistance(const Curve& c, const Point& p)
{
    // Any curve type with getInterval and evalPoint will do, in 2D or 3D. The search uses nothing
    // but evaluated points, so it stays independent of the closest-point code it is compared with.
    AcGeInterval range;
    c.getInterval(range);
    const double a = range.lowerBound();
    const double b = range.upperBound();
    constexpr int n = 4000;
    int best = 0;
    double bestD = HUGE_VAL;
    for (int i = 0; i <= n; ++i)
    {
        const double d = c.evalPoint(a + (b - a) * i / n).distanceTo(p);
        if (d < bestD)
        {
            bestD = d;
            best = i;
        }
    }
    // The true minimum lies between the neighbours of the best sample. The indices are clamped, so
    // a best sample at either end gives a bracket of one step instead of one reaching past the
    // interval.
    double lo = a + (b - a) * std::max(0, best - 1) / n;
    double hi = a + (b - a) * std::min(n, best + 1) / n;
    // Each round keeps two thirds of the bracket, and 100 rounds shrink it by a factor of about
    // 2.5e-18, beyond what a double can resolve. The method needs a single minimum inside the
    // bracket, which the dense first pass provides.
    for (int it = 0; it < 100; ++it)
    {
        const double m1 = lo + (hi - lo) / 3.0;
        const double m2 = hi - (hi - lo) / 3.0;
        if (c.evalPoint(m1).distanceTo(p) < c.evalPoint(m2).distanceTo(p))
            hi = m2;
        else
            lo = m1;
    }
    // Keeping the best sample in the comparison covers a minimum exactly at an end of the
    // interval, which the shrinking bracket approaches but its middle need not hit.
    return std::min(bestD, c.evalPoint(0.5 * (lo + hi)).distanceTo(p));
}

// Sampled extremes of every coordinate over [a, b].
template <class Curve>
void sampledBox(const Curve& c, double a, double b, int dims, double mn[3], double mx[3])
{
    // Only the first `dims` entries are written; in the 2D calls the third stays uninitialised and
    // must not be read.
    for (int k = 0; k < dims; ++k)
    {
        mn[k] = HUGE_VAL;
        mx[k] = -HUGE_VAL;
    }
    constexpr int n = 20000;
    // Both ends are included, which matters because the extreme of a short arc is often one of its
    // end points.
    for (int i = 0; i <= n; ++i)
    {
        const auto p = c.evalPoint(a + (b - a) * i / n);
        for (int k = 0; k < dims; ++k)
        {
            mn[k] = std::min(mn[k], p[k]);
            mx[k] = std::max(mx[k], p[k]);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Arcs

TEST(GeCurveProperty, ArcClosestPointMatchesDenseSampling)
{
    // Arc centres lie within 20 of the origin on each axis and the points within 40, so the points
    // fall inside and outside the circles, and both in front of the sweep and beside it, where an
    // arc end is the nearest point.
    Rand r(101);
    for (int i = 0; i < kCases; ++i)
    {
        const AcGeCircArc2d arc = randomArc2d(r);
        const AcGePoint2d p = r.pt2(40.0);
        const double truth = sampledDistance(arc, p);
        const AcGePoint2d q = arc.closestPointTo(p);
        EXPECT_NEAR(arc.distanceTo(p), truth, 1e-7) << "case " << i;
        // The answer lies on the arc: on the circle and within the sweep.
        EXPECT_NEAR(q.distanceTo(arc.center()), arc.radius(), 1e-9) << "case " << i;
        EXPECT_TRUE(arc.isOn(q)) << "case " << i;

        // The 3D point is normally off the plane of the arc, so the nearest point has to be found
        // through the projection onto that plane, and the distance includes the height above it.
        const AcGeCircArc3d arc3 = randomArc3d(r);
        const AcGePoint3d p3 = r.pt3(40.0);
        EXPECT_NEAR(arc3.distanceTo(p3), sampledDistance(arc3, p3), 1e-7) << "case " << i;
        EXPECT_TRUE(arc3.isOn(arc3.closestPointTo(p3))) << "case " << i;
    }
}

TEST(GeCurveProperty, ArcBoxesMatchSampledExtremes)
{
    // A third of the usual cases is run here, since each one evaluates curves 20001 times for each
    // of three boxes.
    Rand r(102);
    for (int i = 0; i < kCases / 3; ++i)
    {
        const AcGeCircArc2d arc = randomArc2d(r);
        // The whole arc and a piece of it.
        const double a = arc.startAng() + r.uni(0.0, 0.5) * (arc.endAng() - arc.startAng());
        // The first bound lies in the first half of the arc and this one between it and the end,
        // so the piece never leaves the arc or runs backwards.
        const double b = a + r.uni(0.0, 1.0) * (arc.endAng() - a);
        for (const auto& [lo, hi] : {std::pair{arc.startAng(), arc.endAng()}, std::pair{a, b}})
        {
            double mn[3], mx[3];
            sampledBox(arc, lo, hi, 2, mn, mx);
            const AcGeBoundBlock2d box = arc.orthoBoundBlock(AcGeInterval(lo, hi));
            // Sampling can only under-reach the true extremes, by at most r (1 - cos(step / 2)).
            const double slack = arc.radius() * (1.0 - std::cos((hi - lo) / 20000.0)) + 1e-9;
            // The slack is taken from the whole step, about four times the bound for half a step.
            // With radius 15 and a full turn the step is 3.14e-4 and the slack about 7.4e-7, which
            // is also why a fixed 1e-6 is enough for the 3D arcs below.
            for (int k = 0; k < 2; ++k)
            {
                EXPECT_NEAR(box.minPoint()[k], mn[k], slack) << "case " << i << " axis " << k;
                EXPECT_NEAR(box.maxPoint()[k], mx[k], slack) << "case " << i << " axis " << k;
            }
        }

        const AcGeCircArc3d arc3 = randomArc3d(r);
        double mn[3], mx[3];
        sampledBox(arc3, arc3.startAng(), arc3.endAng(), 3, mn, mx);
        const AcGeBoundBlock3d box3 = arc3.orthoBoundBlock();
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_NEAR(box3.minPoint()[k], mn[k], 1e-6) << "case " << i << " axis " << k;
            EXPECT_NEAR(box3.maxPoint()[k], mx[k], 1e-6) << "case " << i << " axis " << k;
        }
    }
}

// Three points of an arc build the same arc back; its bulge builds it again.
TEST(GeCurveProperty, ArcRoundTripsThroughThreePointsAndBulge)
{
    Rand r(103);
    for (int i = 0; i < kCases; ++i)
    {
        // Both the 2D and the 3D half of a case skip sweeps within 0.05 of a full turn. A skip in
        // the 2D half leaves out the 3D half of that case as well.
        const AcGeCircArc2d arc = randomArc2d(r);
        const double sweep = arc.endAng() - arc.startAng();
        if (sweep > 2.0 * kPi - 0.05)
            continue; // start and end coincide: three points cannot tell the sweep
        // Staying between 10 and 90 percent of the sweep keeps the middle point away from both
        // ends, as three points that nearly coincide would fix the circle poorly.
        const double mid = arc.startAng() + r.uni(0.1, 0.9) * sweep;
        const AcGeCircArc2d back(arc.startPoint(), arc.evalPoint(mid), arc.endPoint());
        EXPECT_TRUE(back.isEqualTo(arc, AcGeTol())) << "case " << i;
        EXPECT_TRUE(back.startPoint().isEqualTo(arc.startPoint(), AcGeTol())) << "case " << i;
        EXPECT_TRUE(back.endPoint().isEqualTo(arc.endPoint(), AcGeTol())) << "case " << i;
        // The rebuilt arc may measure its angles from another reference vector, so the start and
        // end angles themselves need not agree. Only their difference can be compared.
        EXPECT_NEAR(back.endAng() - back.startAng(), sweep, 1e-9) << "case " << i;
        EXPECT_EQ(back.isClockWise(), arc.isClockWise()) << "case " << i;

        // Bulge as tan(sweep / 4), and as the sagitta r (1 - cos(sweep / 2)), signed by the sense.
        const double sign = arc.isClockWise() ? -1.0 : 1.0;
        // The last argument selects the meaning of the bulge: false for the tangent, true for the
        // height of the arc over its chord. A half circle of radius 2 has the tangent bulge tan(pi
        // / 4) = 1 and the height 2 * (1 - cos(pi / 2)) = 2; a clockwise one has both negated.
        const AcGeCircArc2d fromTan(arc.startPoint(), arc.endPoint(), sign * std::tan(0.25 * sweep), false);
        const AcGeCircArc2d fromSag(arc.startPoint(), arc.endPoint(),
                                    sign * arc.radius() * (1.0 - std::cos(0.5 * sweep)), true);
        for (const AcGeCircArc2d* made : {&fromTan, &fromSag})
        {
            // Near the longest sweep allowed here the tangent is about 80 and the chord only 0.05
            // of the radius. Rounding in the end points is magnified accordingly, so these
            // comparisons use 1e-7.
            AcGeTol loose;
            loose.setEqualPoint(1e-7);
            EXPECT_TRUE(made->isEqualTo(arc, loose)) << "case " << i;
            EXPECT_TRUE(made->startPoint().isEqualTo(arc.startPoint(), loose)) << "case " << i;
            // An arc with the right circle and ends could still run the wrong way round. Comparing
            // the point at the same angle from the start rules that out.
            EXPECT_TRUE(made->evalPoint(made->startAng() + (mid - arc.startAng()))
                            .isEqualTo(arc.evalPoint(mid), loose))
                << "case " << i;
        }

        // 3D: three points in space give an arc through all three, starting and ending right.
        const AcGeCircArc3d arc3 = randomArc3d(r);
        const double sweep3 = arc3.endAng() - arc3.startAng();
        if (sweep3 > 2.0 * kPi - 0.05)
            continue;
        // As in 2D, the middle point keeps clear of the ends. Here the three points must fix the
        // plane of the arc too, which nearly collinear points would not do well.
        const double mid3 = arc3.startAng() + r.uni(0.1, 0.9) * sweep3;
        const AcGeCircArc3d back3(arc3.startPoint(), arc3.evalPoint(mid3), arc3.endPoint());
        EXPECT_TRUE(back3.isEqualTo(arc3, AcGeTol())) << "case " << i;
        EXPECT_TRUE(back3.startPoint().isEqualTo(arc3.startPoint())) << "case " << i;
        EXPECT_TRUE(back3.endPoint().isEqualTo(arc3.endPoint())) << "case " << i;
        EXPECT_TRUE(back3.isOn(arc3.evalPoint(mid3))) << "case " << i;
        EXPECT_NEAR(back3.endAng() - back3.startAng(), sweep3, 1e-9) << "case " << i;
    }
}

// Split pieces meet at the cut, keep their points, and their lengths add up to the whole.
TEST(GeCurveProperty, ArcSplitPiecesAddUp)
{
    Rand r(104);
    for (int i = 0; i < kCases; ++i)
    {
        const AcGeCircArc2d arc = randomArc2d(r);
        // The cut stays 5 percent away from both ends, so neither piece may come back null. At an
        // end there would be only one piece to return.
        const double param = arc.startAng() + r.uni(0.05, 0.95) * (arc.endAng() - arc.startAng());
        AcGeCurve2d* p1 = nullptr;
        AcGeCurve2d* p2 = nullptr;
        arc.getSplitCurves(param, p1, p2);
        // The raw pointers are handed over to the caller. Taking ownership before the assertion
        // avoids a leak when it stops the test.
        std::unique_ptr<AcGeCurve2d> a(p1), b(p2);
        ASSERT_TRUE(a && b) << "case " << i;
        AcGePoint2d s1, e1, s2, e2;
        AcGeInterval i1, i2;
        a->getInterval(i1, s1, e1);
        b->getInterval(i2, s2, e2);
        const AcGePoint2d cut = arc.evalPoint(param);
        EXPECT_TRUE(s1.isEqualTo(arc.startPoint())) << "case " << i;
        EXPECT_TRUE(e1.isEqualTo(cut)) << "case " << i;
        EXPECT_TRUE(s2.isEqualTo(cut)) << "case " << i;
        EXPECT_TRUE(e2.isEqualTo(arc.endPoint())) << "case " << i;
        const double whole = arc.length(arc.startAng(), arc.endAng());
        // Each length is taken over the piece's own interval, so the pieces are free to number
        // their angles differently from the whole arc. The allowed error grows with the length
        // being measured.
        EXPECT_NEAR(a->length(i1.lowerBound(), i1.upperBound()) + b->length(i2.lowerBound(), i2.upperBound()),
                    whole, 1e-9 * whole)
            << "case " << i;
        // A point of each piece lies on the arc.
        EXPECT_TRUE(arc.isOn(a->evalPoint(0.5 * (i1.lowerBound() + i1.upperBound())))) << "case " << i;
        EXPECT_TRUE(arc.isOn(b->evalPoint(0.5 * (i2.lowerBound() + i2.upperBound())))) << "case " << i;

        const AcGeCircArc3d arc3 = randomArc3d(r);
        const double param3 = arc3.startAng() + r.uni(0.05, 0.95) * (arc3.endAng() - arc3.startAng());
        AcGeCurve3d* q1 = nullptr;
        AcGeCurve3d* q2 = nullptr;
        arc3.getSplitCurves(param3, q1, q2);
        std::unique_ptr<AcGeCurve3d> c(q1), d(q2);
        ASSERT_TRUE(c && d) << "case " << i;
        AcGePoint3d t1, f1, t2, f2;
        AcGeInterval j1, j2;
        c->getInterval(j1, t1, f1);
        d->getInterval(j2, t2, f2);
        EXPECT_TRUE(t1.isEqualTo(arc3.startPoint())) << "case " << i;
        // The cut is checked by the two pieces meeting each other, together with the outer ends
        // and the sum of the lengths.
        EXPECT_TRUE(f1.isEqualTo(t2)) << "case " << i;
        EXPECT_TRUE(f2.isEqualTo(arc3.endPoint())) << "case " << i;
        EXPECT_NEAR(c->length(j1.lowerBound(), j1.upperBound()) + d->length(j2.lowerBound(), j2.upperBound()),
                    arc3.length(arc3.startAng(), arc3.endAng()), 1e-9 * arc3.radius() * 2.0 * kPi)
            << "case " << i;
    }
}

// Reversal runs the same points backwards; reversing twice gives the arc back. A similarity
// and its inverse move every point back where it was.
TEST(GeCurveProperty, ArcReverseAndTransformRoundTrip)
{
    Rand r(105);
    for (int i = 0; i < kCases; ++i)
    {
        const AcGeCircArc2d arc = randomArc2d(r);
        const double sweep = arc.endAng() - arc.startAng();
        AcGeCircArc2d rev(arc);
        rev.reverseParam();
        // The offset is measured from the start of the sweep. On the reversed arc the same offset
        // from its start must give the point that lies as far before the end of the original: with
        // a sweep of 3 and an offset of 1, that is the point 2 radians into the original.
        const double s = r.uni(0.0, sweep);
        EXPECT_TRUE(rev.evalPoint(rev.startAng() + s).isEqualTo(arc.evalPoint(arc.endAng() - s), AcGeTol()))
            << "case " << i;
        rev.reverseParam();
        EXPECT_TRUE(rev.evalPoint(rev.startAng() + s).isEqualTo(arc.evalPoint(arc.startAng() + s)))
            << "case " << i;

        // The factors act from right to left: translation, then scaling, then rotation. Only
        // uniform scaling is used, because unequal factors would turn the circle into an ellipse,
        // which an arc cannot represent.
        AcGeMatrix2d m = AcGeMatrix2d::rotation(r.uni(-kPi, kPi), r.pt2(10.0)) *
                         AcGeMatrix2d::scaling(r.uni(0.3, 3.0), r.pt2(10.0)) *
                         AcGeMatrix2d::translation(AcGeVector2d(r.uni(-9, 9), r.uni(-9, 9)));
        if (r.coin())
            m = AcGeMatrix2d::mirroring(AcGeLine2d(r.pt2(5.0), AcGeVector2d(r.uni(-1, 1), 1.0))) * m;
        // A similarity keeps angles, so the sweep is unchanged and an offset from the start names
        // corresponding points before and after. This also holds for the mirrored half of the
        // cases, where the sense of travel has to flip for the points to match.
        AcGeCircArc2d moved(arc);
        moved.transformBy(m);
        AcGePoint2d img = arc.evalPoint(arc.startAng() + s);
        img.transformBy(m);
        EXPECT_TRUE(moved.evalPoint(moved.startAng() + s).isEqualTo(img, AcGeTol())) << "case " << i;
        moved.transformBy(m.inverse());
        // Equality alone could miss a shifted parameter, so a point at the same offset from the
        // start is compared as well.
        EXPECT_TRUE(moved.isEqualTo(arc)) << "case " << i;
        EXPECT_TRUE(moved.evalPoint(moved.startAng() + s).isEqualTo(arc.evalPoint(arc.startAng() + s)))
            << "case " << i;

        const AcGeCircArc3d arc3 = randomArc3d(r);
        const double sweep3 = arc3.endAng() - arc3.startAng();
        const double s3 = r.uni(0.0, sweep3);
        AcGeCircArc3d rev3(arc3);
        rev3.reverseParam();
        EXPECT_TRUE(rev3.evalPoint(rev3.startAng() + s3).isEqualTo(arc3.evalPoint(arc3.endAng() - s3)))
            << "case " << i;
        // Rotation and scaling about random points already move the arc through space, so no
        // separate translation is needed.
        AcGeMatrix3d m3 = AcGeMatrix3d::rotation(r.uni(-kPi, kPi), r.unit3(), r.pt3(10.0)) *
                          AcGeMatrix3d::scaling(r.uni(0.3, 3.0), r.pt3(10.0));
        if (r.coin())
            m3 = AcGeMatrix3d::mirroring(AcGePlane(r.pt3(5.0), r.unit3())) * m3;
        AcGeCircArc3d moved3(arc3);
        moved3.transformBy(m3);
        AcGePoint3d img3 = arc3.evalPoint(arc3.startAng() + s3);
        img3.transformBy(m3);
        EXPECT_TRUE(moved3.evalPoint(moved3.startAng() + s3).isEqualTo(img3, AcGeTol())) << "case " << i;
        moved3.transformBy(m3.inverse());
        // The inverse undoes scaling and mirroring together. The radius, the normal and the plane
        // must all come back for the arcs to be equal.
        EXPECT_TRUE(moved3.isEqualTo(arc3)) << "case " << i;
    }
}

// Intersections lie on both operands, and swapping the operands finds the same points.
TEST(GeCurveProperty, ArcIntersectionsLieOnBothAndSwap)
{
    Rand r(106);
    int found = 0;
    for (int i = 0; i < kCases; ++i)
    {
        const AcGeCircArc2d a = randomArc2d(r);
        const AcGeCircArc2d b(a.center() + AcGeVector2d(r.uni(-12, 12), r.uni(-12, 12)), r.uni(0.5, 15.0),
                              r.uni(0, 2 * kPi), r.uni(0, 2 * kPi) + 2 * kPi * r.uni(0.1, 0.9));
        int n1 = 0, n2 = 0;
        AcGePoint2d p[2], q[2];
        a.intersectWith(b, n1, p[0], p[1]);
        b.intersectWith(a, n2, q[0], q[1]);
        // The counts are compared with an assertion, as the loop below reads the swapped results
        // by a count taken from the first call. With none, neither array is read.
        ASSERT_EQ(n1, n2) << "case " << i;
        found += n1;
        for (int k = 0; k < n1; ++k)
        {
            EXPECT_TRUE(a.isOn(p[k]) && b.isOn(p[k])) << "case " << i;
            // The two calls may list their points in either order, so each point is looked for
            // among both answers. The second slot is read only if the swapped call reported two
            // points.
            EXPECT_TRUE(p[k].isEqualTo(q[0]) || (n2 > 1 && p[k].isEqualTo(q[1]))) << "case " << i;
        }

        // A segment against the arc: every answer on both, and each point the circle and the
        // segment share (solved here independently) found when it lies within the sweep.
        const AcGeLineSeg2d seg(a.center() + AcGeVector2d(r.uni(-20, 20), r.uni(-20, 20)),
                                a.center() + AcGeVector2d(r.uni(-20, 20), r.uni(-20, 20)));
        int m = 0;
        AcGePoint2d s[2];
        a.intersectWith(seg, m, s[0], s[1]);
        for (int k = 0; k < m; ++k)
            EXPECT_TRUE(a.isOn(s[k]) && seg.isOn(s[k])) << "case " << i;
        // The ray and the line through the segment find at least what the segment finds.
        const AcGeRay2d ray(seg.startPoint(), seg.endPoint());
        // The ray and the line are built from the same two points as the segment, so each contains
        // it. They may meet the arc beyond the segment's end, hence the comparison by at least
        // rather than by equality.
        const AcGeLine2d line(seg.startPoint(), seg.endPoint());
        for (const AcGeLinearEnt2d* ent :
             {static_cast<const AcGeLinearEnt2d*>(&ray), static_cast<const AcGeLinearEnt2d*>(&line)})
        {
            int mm = 0;
            AcGePoint2d ss[2];
            a.intersectWith(*ent, mm, ss[0], ss[1]);
            EXPECT_GE(mm, m) << "case " << i;
            for (int k = 0; k < mm; ++k)
                EXPECT_TRUE(a.isOn(ss[k]) && ent->isOn(ss[k])) << "case " << i;
        }
        // Putting the segment's point start + t * d into the circle's equation gives qa * t^2 + qb
        // * t + qc = 0, where f runs from the centre to the start of the segment.
        const AcGeVector2d d = seg.endPoint() - seg.startPoint();
        const AcGeVector2d f = seg.startPoint() - a.center();
        const double qa = d.dotProduct(d), qb = 2 * f.dotProduct(d),
                     qc = f.dotProduct(f) - a.radius() * a.radius();
        const double disc = qb * qb - 4 * qa * qc;
        // The square root of disc / qa is the distance between the two crossings, so this demands
        // that they are more than 0.001 apart. Misses and near tangents are left out, because
        // there a tolerance decides how many points are found.
        if (disc > 1e-6 * qa)
        {
            int expected = 0;
            for (double sg : {-1.0, 1.0})
            {
                const double t = (-qb + sg * std::sqrt(disc)) / (2 * qa);
                const AcGePoint2d x = seg.startPoint() + t * d;
                // Clear of the ends of both, so the tolerance cannot decide.
                if (t > 1e-6 && t < 1 - 1e-6 && a.distanceTo(x) < 1e-9)
                {
                    // The distance test has put the point on the arc itself, not just on its
                    // circle. The angle then shows whether it is far enough inside the sweep to be
                    // demanded.
                    const double ang = a.paramOf(x);
                    if (ang > a.startAng() + 1e-6 && ang < a.endAng() - 1e-6)
                    {
                        ++expected;
                        EXPECT_TRUE((m > 0 && s[0].isEqualTo(x, AcGeTol())) || (m > 1 && s[1].isEqualTo(x)))
                            << "case " << i;
                    }
                }
            }
            // A crossing close to an end is not counted as expected but may still be found, so the
            // arc's count may be larger.
            EXPECT_GE(m, expected) << "case " << i;
        }
    }
    // Without this, the test would pass with nothing checked if no pair of arcs ever met.
    EXPECT_GT(found, 0);
}

// paramAtLength walks exactly the length that length() measures.
TEST(GeCurveProperty, ArcParamAtLengthInvertsLength)
{
    Rand r(107);
    for (int i = 0; i < kCases; ++i)
    {
        const AcGeCircArc2d arc = randomArc2d(r);
        const double datum = arc.startAng() + r.uni(0.0, 1.0) * (arc.endAng() - arc.startAng());
        const bool fwd = r.coin();
        // The room is the angle left in the chosen direction, and the length is a fraction of room
        // times radius, so the walk never passes the end. With radius 2, room 1.5 and fraction 0.5
        // the length is 1.5 and the parameter moves by 0.75.
        const double room = fwd ? arc.endAng() - datum : datum - arc.startAng();
        const double len = r.uni(0.0, 1.0) * room * arc.radius();
        const double t = arc.paramAtLength(datum, len, fwd);
        // A backward walk gives a parameter below the datum, yet the length between the two is
        // still positive. The direction therefore needs the separate check that follows.
        EXPECT_NEAR(arc.length(datum, t), len, 1e-9 * (1 + len)) << "case " << i;
        EXPECT_EQ(fwd, t >= datum) << "case " << i;
        // The walked-to point is that far along: compare with the chord 2 r sin(len / 2r).
        EXPECT_NEAR(arc.evalPoint(datum).distanceTo(arc.evalPoint(t)),
                    2 * arc.radius() * std::sin(0.5 * len / arc.radius()), 1e-9 * (1 + len))
            << "case " << i;
    }
}

// Arc odds and ends against their definitions: sample chords stay within eps, the complement
// covers the rest of the circle between the same ends, the tangent runs along the derivative.
TEST(GeCurveProperty, ArcSamplesComplementAndTangent)
{
    Rand r(108);
    for (int i = 0; i < kCases; ++i)
    {
        const AcGeCircArc2d arc = randomArc2d(r);
        // The tolerance is scaled by the radius, so small and large arcs get a similar number of
        // chords. At 0.01 of the radius a chord may span 2 * acos(0.99) = 0.283 radians, which
        // makes at least 23 chords for a full turn.
        const double eps = arc.radius() * r.uni(1e-5, 1e-2);
        AcGePoint2dArray pts;
        AcGeDoubleArray params;
        arc.getSamplePoints(arc.startAng(), arc.endAng(), eps, pts, params);
        ASSERT_GE(pts.length(), 2) << "case " << i;
        EXPECT_TRUE(pts[0].isEqualTo(arc.startPoint())) << "case " << i;
        EXPECT_TRUE(pts[pts.length() - 1].isEqualTo(arc.endPoint())) << "case " << i;
        for (int k = 0; k + 1 < pts.length(); ++k)
        {
            EXPECT_TRUE(pts[k].isEqualTo(arc.evalPoint(params[k]))) << "case " << i;
            // The chord's middle is its farthest point from the arc.
            const AcGePoint2d mid = pts[k] + 0.5 * (pts[k + 1] - pts[k]);
            // The middle of the chord lies inside the circle, so radius minus its distance to the
            // centre is the chord height. The tiny factor allows for rounding when a chord uses up
            // the whole tolerance.
            EXPECT_LE(arc.radius() - mid.distanceTo(arc.center()), eps * (1 + 1e-9)) << "case " << i;
        }

        AcGeCircArc2d comp(arc);
        // The start and end points stay where they are and the sweep becomes the rest of the turn,
        // so the complement travels the other way round the circle.
        comp.setToComplement();
        const double sweep = arc.endAng() - arc.startAng();
        EXPECT_NEAR(comp.endAng() - comp.startAng(), 2 * kPi - sweep, 1e-12) << "case " << i;
        EXPECT_TRUE(comp.startPoint().isEqualTo(arc.startPoint())) << "case " << i;
        EXPECT_TRUE(comp.endPoint().isEqualTo(arc.endPoint())) << "case " << i;
        // A point of the circle off the arc lies on the complement, and the other way round.
        const double off = arc.endAng() + r.uni(0.05, 0.95) * (2 * kPi - sweep);
        // The parameter lies past the end of the arc, so this relies on evalPoint carrying on
        // round the circle instead of stopping at the interval.
        const AcGePoint2d x = arc.evalPoint(off);
        // With a sweep close to a full turn the gap is tiny, and a point in it may be within
        // tolerance of the arc. Such points prove nothing and are passed over.
        if (arc.distanceTo(x) > 1e-6)
        {
            EXPECT_TRUE(comp.isOn(x)) << "case " << i;
        }
        const AcGePoint2d y = arc.evalPoint(arc.startAng() + r.uni(0.05, 0.95) * sweep);
        if (comp.distanceTo(y) > 1e-6)
        {
            // Points well inside the arc must be off the complement; the two share only their end
            // points.
            EXPECT_FALSE(comp.isOn(y)) << "case " << i;
        }

        const double t = arc.startAng() + r.uni(0, 1) * sweep;
        AcGeVector2dArray der;
        const AcGePoint2d p = arc.evalPoint(t, 2, der);
        // Derivatives against central differences of evalPoint.
        const double h = 1e-5;
        // Next to an end of the sweep one of the two neighbours lies outside the interval, so
        // evalPoint has to extend the circle here as well.
        const AcGeVector2d fd = (arc.evalPoint(t + h) - arc.evalPoint(t - h)) / (2 * h);
        // The second difference divides by h^2 = 1e-10. A rounding error of 7e-15 in a coordinate
        // near 35 becomes about 7e-5, so the second derivative is held to a much looser bound than
        // the first.
        const AcGeVector2d fd2 = ((arc.evalPoint(t + h) - p) + (arc.evalPoint(t - h) - p)) / (h * h);
        EXPECT_NEAR((der[0] - fd).length(), 0.0, 1e-6 * arc.radius()) << "case " << i;
        EXPECT_NEAR((der[1] - fd2).length(), 0.0, 1e-3 * (1 + arc.radius())) << "case " << i;
        AcGeLine2d tan;
        ASSERT_TRUE(arc.tangent(p, tan)) << "case " << i;
        // Codirectional is stricter than parallel: the tangent must point the way the arc is
        // travelled, which for a clockwise arc is the opposite of the counter-clockwise tangent.
        EXPECT_TRUE(tan.direction().isCodirectionalTo(der[0])) << "case " << i;
        EXPECT_TRUE(tan.isOn(p)) << "case " << i;
    }
}

// ---------------------------------------------------------------------------------------------
// Straight entities

TEST(GeCurveProperty, LinearClosestPointMatchesBruteForce)
{
    Rand r(201);
    for (int i = 0; i < kCases; ++i)
    {
        const AcGePoint2d a = r.pt2(20.0), b = r.pt2(20.0), p = r.pt2(30.0);
        const AcGeLineSeg2d seg(a, b);
        const AcGeRay2d ray(a, b);
        const AcGeLine2d line(a, b);
        // Brute force over a wide parameter range: [0, 1] for the segment, [0, 50] for the
        // ray, [-50, 50] for the line (the projections fall well inside). Coarse samples, then
        // ternary search around the best one (the distance along a line has one minimum).
        auto brute = [&](double lo, double hi)
        {
            // The three entities share the points a + t * (b - a) and differ only in the range
            // allowed for t, so one search serves them all.
            constexpr int n = 2000;
            auto at = [&](double t) { return (a + t * (b - a)).distanceTo(p); };
            int best = 0;
            for (int k = 1; k <= n; ++k)
                if (at(lo + (hi - lo) * k / n) < at(lo + (hi - lo) * best / n))
                    best = k;
            double l = lo + (hi - lo) * std::max(0, best - 1) / n;
            double h = lo + (hi - lo) * std::min(n, best + 1) / n;
            for (int it = 0; it < 200; ++it)
            {
                const double m1 = l + (h - l) / 3.0, m2 = h - (h - l) / 3.0;
                if (at(m1) < at(m2))
                    h = m2;
                else
                    l = m1;
            }
            // The ends are added because the nearest point of a segment, or of a ray whose
            // projection falls behind its start, is exactly at an end, which the narrowing bracket
            // only approaches.
            return std::min({at(0.5 * (l + h)), at(lo), at(hi)});
        };
        EXPECT_NEAR(seg.distanceTo(p), brute(0.0, 1.0), 1e-9) << "case " << i;
        EXPECT_NEAR(ray.distanceTo(p), brute(0.0, 50.0), 1e-9) << "case " << i;
        EXPECT_NEAR(line.distanceTo(p), brute(-50.0, 50.0), 1e-9) << "case " << i;
        EXPECT_TRUE(seg.isOn(seg.closestPointTo(p))) << "case " << i;

        const AcGePoint3d a3 = r.pt3(20.0), b3 = r.pt3(20.0), p3 = r.pt3(30.0);
        const AcGeLineSeg3d seg3(a3, b3);
        EXPECT_NEAR(seg3.distanceTo(p3), sampledDistance(seg3, p3), 1e-9) << "case " << i;
    }
}

// Crossing entities: the answer lies on both, agrees with the operands swapped, and exists
// exactly when the independently solved crossing lies within both extents.
TEST(GeCurveProperty, LinearIntersectionsAgreeWithDirectSolve)
{
    Rand r(202);
    for (int i = 0; i < kCases; ++i)
    {
        const AcGePoint2d a = r.pt2(10.0), b = r.pt2(10.0), c = r.pt2(10.0), d = r.pt2(10.0);
        const AcGeVector2d u = b - a, v = d - c, w = c - a;
        // This cross product is the product of the lengths and the sine of the angle between the
        // directions. Pairs with a sine below 0.001 are skipped, as their crossing is too
        // sensitive to rounding.
        const double den = u.x * v.y - u.y * v.x;
        if (std::fabs(den) < 1e-3 * u.length() * v.length())
            continue;
        // Crossing both sides of a + s * u = c + t * v with v leaves s, and with u leaves t. For a
        // = (0, 0), b = (4, 0), c = (1, -1), d = (1, 3), den is 16 and both s and t are 0.25,
        // which gives the point (1, 0).
        const double s = (w.x * v.y - w.y * v.x) / den;
        const double t = (w.x * u.y - w.y * u.x) / den;
        std::unique_ptr<AcGeLinearEnt2d> e1, e2;
        // Kind 0 is a segment, 1 a ray and 2 a line. The two indices run through all nine pairs in
        // nine successive cases: case 5 crosses a line with a ray.
        const int k1 = i % 3, k2 = (i / 3) % 3;
        auto make = [](int kind, const AcGePoint2d& p, const AcGePoint2d& q) -> AcGeLinearEnt2d*
        {
            if (kind == 0)
                return new AcGeLineSeg2d(p, q);
            if (kind == 1)
                return new AcGeRay2d(p, q);
            return new AcGeLine2d(p, q);
        };
        e1.reset(make(k1, a, b));
        e2.reset(make(k2, c, d));
        // This and the next lambda are not opposites. Between them they leave a band of 1e-6 about
        // each end where neither holds, so a crossing there may be reported or not, as long as
        // both operand orders agree.
        auto inside = [](int kind, double x)
        { return kind == 2 || (x > 1e-6 && (kind == 1 || x < 1 - 1e-6)); };
        auto outside = [](int kind, double x)
        { return kind != 2 && (x < -1e-6 || (kind == 0 && x > 1 + 1e-6)); };
        AcGePoint2d x1, x2;
        const bool hit1 = e1->intersectWith(*e2, x1);
        const bool hit2 = e2->intersectWith(*e1, x2);
        EXPECT_EQ(hit1, hit2) << "case " << i;
        if (inside(k1, s) && inside(k2, t))
        {
            ASSERT_TRUE(hit1) << "case " << i;
            EXPECT_TRUE(x1.isEqualTo(a + s * u, AcGeTol())) << "case " << i;
        }
        if (outside(k1, s) || outside(k2, t))
        {
            EXPECT_FALSE(hit1) << "case " << i;
        }
        if (hit1 && hit2)
        {
            EXPECT_TRUE(e1->isOn(x1) && e2->isOn(x1)) << "case " << i;
            EXPECT_TRUE(x1.isEqualTo(x2)) << "case " << i;
        }

        // 3D: two segments made to cross at a known point.
        const AcGePoint3d m = r.pt3(10.0);
        const AcGeVector3d p = r.uni(1, 5) * r.unit3(), q = r.uni(1, 5) * r.unit3();
        if (p.crossProduct(q).length() < 0.1 * p.length() * q.length())
            continue;
        const double f = r.uni(0.05, 0.95), g = r.uni(0.05, 0.95);
        // Each segment begins a fraction before the crossing and ends the rest after it, so the
        // crossing sits at parameter f on the first and g on the second, at least 5 percent from
        // any end.
        const AcGeLineSeg3d s1(m - f * p, m + (1 - f) * p), s2(m - g * q, m + (1 - g) * q);
        AcGePoint3d y1, y2;
        ASSERT_TRUE(s1.intersectWith(s2, y1)) << "case " << i;
        ASSERT_TRUE(s2.intersectWith(s1, y2)) << "case " << i;
        EXPECT_TRUE(y1.isEqualTo(m, AcGeTol())) << "case " << i;
        EXPECT_TRUE(y2.isEqualTo(m, AcGeTol())) << "case " << i;

        // Lifted apart along a direction, they no longer meet but are still seen to cross,
        // each at its own point above the crossing.
        const AcGeVector3d view = r.unit3();
        // A view nearly in the plane of the two segments sees them almost on one line, where the
        // crossing is poorly determined. The cosine between the view and the plane's normal must
        // be at least 0.2.
        if (std::fabs(view.dotProduct(p.crossProduct(q).normal())) < 0.2)
            continue;
        const double h1 = r.uni(-5, 5), h2 = r.uni(-5, 5);
        const AcGeLineSeg3d l1(s1.startPoint() + h1 * view, s1.endPoint() + h1 * view);
        const AcGeLineSeg3d l2(s2.startPoint() + h2 * view, s2.endPoint() + h2 * view);
        AcGePoint3d z1, z2, w1, w2;
        ASSERT_TRUE(l1.projIntersectWith(l2, view, z1, z2)) << "case " << i;
        // Swapping the operands swaps the two answers, and turning the view round must change
        // nothing, as only the line of sight matters.
        ASSERT_TRUE(l2.projIntersectWith(l1, -view, w1, w2)) << "case " << i;
        AcGeTol loose;
        loose.setEqualPoint(1e-8);
        EXPECT_TRUE(z1.isEqualTo(m + h1 * view, loose)) << "case " << i;
        EXPECT_TRUE(z2.isEqualTo(m + h2 * view, loose)) << "case " << i;
        EXPECT_TRUE(w1.isEqualTo(z2, loose) && w2.isEqualTo(z1, loose)) << "case " << i;
        // A plane through the crossing point is crossed there.
        const AcGePlane plane(m, r.unit3());
        AcGePoint3d onPlane;
        // The segment must meet the plane at a sine of more than 0.1. If it ran nearly within the
        // plane, there would be no well-defined single point.
        if (std::fabs(plane.normal().dotProduct(p)) > 0.1 * p.length())
        {
            ASSERT_TRUE(s1.intersectWith(plane, onPlane)) << "case " << i;
            EXPECT_TRUE(onPlane.isEqualTo(m, AcGeTol())) << "case " << i;
        }
    }
}

// Collinear segments: the overlap is the common part computed from the end parameters.
TEST(GeCurveProperty, CollinearOverlapIsTheCommonPart)
{
    Rand r(203);
    for (int i = 0; i < kCases; ++i)
    {
        const AcGePoint2d o = r.pt2(10.0);
        const double ang = r.uni(0, 2 * kPi);
        const AcGeVector2d dir(std::cos(ang), std::sin(ang));
        const double a0 = r.uni(-10, 10), a1 = r.uni(-10, 10), b0 = r.uni(-10, 10), b1 = r.uni(-10, 10);
        const AcGeLineSeg2d s1(o + a0 * dir, o + a1 * dir), s2(o + b0 * dir, o + b1 * dir);
        // The direction has unit length, so the four numbers are distances along the common line
        // and the common part runs from the larger lower end to the smaller upper end. For -2 to 5
        // and 3 to 9 it is 3 to 5; for -2 to 1 and 3 to 9 it is 3 to 1, which is empty.
        const double lo = std::max(std::min(a0, a1), std::min(b0, b1));
        const double hi = std::min(std::max(a0, a1), std::max(b0, b1));
        AcGeLinearEnt2d* ov = nullptr;
        const bool got = s1.overlap(s2, ov);
        // The overlap is a new object owned by the caller. It starts as null, so owning it is
        // harmless when nothing is found.
        std::unique_ptr<AcGeLinearEnt2d> own(ov);
        // Segments whose ends meet within 1e-6 fall into neither branch, because there the
        // tolerance decides whether they overlap.
        if (hi - lo > 1e-6)
        {
            ASSERT_TRUE(got && ov) << "case " << i;
            // The type is asserted first because the static_cast below would be undefined for a
            // ray or a line.
            ASSERT_EQ(ov->type(), AcGe::kLineSeg2d) << "case " << i;
            const auto* seg = static_cast<const AcGeLineSeg2d*>(ov);
            // The expected segment is built from the lower to the higher end even when the first
            // segment runs the other way, so this relies on equality ignoring direction. The
            // direction is checked separately.
            EXPECT_TRUE(seg->isEqualTo(AcGeLineSeg2d(o + lo * dir, o + hi * dir), AcGeTol())) << "case " << i;
            // It runs in the first segment's direction.
            EXPECT_GT((seg->endPoint() - seg->startPoint()).dotProduct(s1.endPoint() - s1.startPoint()), 0.0)
                << "case " << i;
        }
        else if (hi - lo < -1e-6)
        {
            EXPECT_FALSE(got) << "case " << i;
        }
    }
}

// Split at a random parameter: pieces meet, add up, and trimmed intervals keep the points.
TEST(GeCurveProperty, SegmentSplitReverseAndTransform)
{
    Rand r(204);
    for (int i = 0; i < kCases; ++i)
    {
        AcGeLineSeg2d seg(r.pt2(10.0), r.pt2(10.0));
        if (seg.length() < 1e-3)
            continue;
        // A trimmed or extended interval first, so that the interval is not [0, 1].
        const double lo = r.uni(-1.0, 0.5), hi = lo + r.uni(0.2, 2.0);
        // The points are taken before the interval changes and may lie outside [0, 1], where
        // evalPoint extends the segment. Setting the interval must then move the ends without
        // renumbering the points between.
        const AcGePoint2d atLo = seg.evalPoint(lo), atHi = seg.evalPoint(hi);
        ASSERT_TRUE(seg.setInterval(AcGeInterval(lo, hi)));
        EXPECT_TRUE(seg.startPoint().isEqualTo(atLo)) << "case " << i;
        EXPECT_TRUE(seg.endPoint().isEqualTo(atHi)) << "case " << i;
        const double cut = lo + r.uni(0.05, 0.95) * (hi - lo);
        AcGeCurve2d* p1 = nullptr;
        AcGeCurve2d* p2 = nullptr;
        seg.getSplitCurves(cut, p1, p2);
        std::unique_ptr<AcGeCurve2d> a(p1), b(p2);
        ASSERT_TRUE(a && b) << "case " << i;
        AcGeInterval i1, i2;
        AcGePoint2d s1, e1, s2, e2;
        a->getInterval(i1, s1, e1);
        b->getInterval(i2, s2, e2);
        // The ends are compared with the points recorded before trimming, so a split that fell
        // back to the original [0, 1] ends would fail.
        EXPECT_TRUE(s1.isEqualTo(atLo) && e2.isEqualTo(atHi)) << "case " << i;
        EXPECT_TRUE(e1.isEqualTo(s2) && e1.isEqualTo(seg.evalPoint(cut))) << "case " << i;
        EXPECT_NEAR(a->length(i1.lowerBound(), i1.upperBound()) + b->length(i2.lowerBound(), i2.upperBound()),
                    seg.length(), 1e-12 * (1 + seg.length()))
            << "case " << i;

        AcGeLineSeg2d rev(seg);
        rev.reverseParam();
        EXPECT_TRUE(rev.startPoint().isEqualTo(seg.endPoint()) && rev.endPoint().isEqualTo(seg.startPoint()))
            << "case " << i;
        rev.reverseParam();
        // The parameter is drawn from the trimmed interval. After two reversals the same parameter
        // must give the same point, even though the interval is not symmetric about 0.5.
        const double t = r.uni(lo, hi);
        EXPECT_TRUE(rev.evalPoint(t).isEqualTo(seg.evalPoint(t))) << "case " << i;

        // Any invertible affine map and its inverse.
        AcGeMatrix2d m;
        // The upper left 2 by 2 block is the linear part and the third column the shift; the
        // bottom row keeps the values of a default matrix. Unlike the arc test, this allows shear
        // and unequal scaling, since a segment stays a segment under them.
        m.entry[0][0] = r.uni(-2, 2);
        m.entry[0][1] = r.uni(-2, 2);
        m.entry[1][0] = r.uni(-2, 2);
        m.entry[1][1] = r.uni(-2, 2);
        m.entry[0][2] = r.uni(-5, 5);
        m.entry[1][2] = r.uni(-5, 5);
        // A determinant near zero would flatten the plane almost onto a line, and the inverse
        // would magnify rounding too much for the round trip.
        if (std::fabs(m.entry[0][0] * m.entry[1][1] - m.entry[0][1] * m.entry[1][0]) < 0.1)
            continue;
        AcGeLineSeg2d moved(seg);
        moved.transformBy(m);
        AcGePoint2d img = seg.evalPoint(t);
        img.transformBy(m);
        // An affine map keeps ratios along a line, so the same parameter names the image of the
        // same point.
        EXPECT_TRUE(moved.evalPoint(t).isEqualTo(img, AcGeTol())) << "case " << i;
        moved.transformBy(m.inverse());
        EXPECT_TRUE(moved.isEqualTo(seg)) << "case " << i;
    }
}

// The trimmed offset lies at the distance, on the left of the direction of travel.
TEST(GeCurveProperty, OffsetsLieOnTheLeftAtTheDistance)
{
    Rand r(205);
    for (int i = 0; i < kCases; ++i)
    {
        const double dist = r.uni(-3.0, 3.0);
        const AcGeLineSeg2d seg(r.pt2(10.0), r.pt2(10.0));
        const AcGeCircArc2d arc = randomArc2d(r);
        for (const AcGeCurve2d* c :
             {static_cast<const AcGeCurve2d*>(&seg), static_cast<const AcGeCurve2d*>(&arc)})
        {
            AcGeVoidPointerArray list;
            c->getTrimmedOffset(dist, list);
            // Left of a counter-clockwise arc is towards the centre, so the offset has radius
            // minus distance; for a clockwise arc it is radius plus distance. With radius 2 and
            // distance 3 the first gives -1, for which an empty list is expected, and the second
            // gives 5.
            if (c == &arc && (arc.isClockWise() ? arc.radius() + dist : arc.radius() - dist) <= 1e-9)
            {
                EXPECT_EQ(list.length(), 0) << "case " << i;
                continue;
            }
            ASSERT_EQ(list.length(), 1) << "case " << i;
            // The list holds untyped pointers, and the curve in it is now the caller's to delete.
            std::unique_ptr<AcGeCurve2d> off(static_cast<AcGeCurve2d*>(list[0]));
            AcGeInterval range;
            c->getInterval(range);
            const double t = range.lowerBound() + r.uni(0, 1) * (range.upperBound() - range.lowerBound());
            AcGeVector2dArray der;
            const AcGePoint2d p = c->evalPoint(t, 1, der);
            // The first derivative points along the travel, and turning it by a quarter
            // counter-clockwise gives the left side. A negative distance then lands on the right
            // without special treatment.
            const AcGeVector2d left = der[0].normal().perpVector();
            const AcGePoint2d expected = p + dist * left;
            EXPECT_NEAR(off->distanceTo(expected), 0.0, 1e-9) << "case " << i;
            // The first check alone would accept a curve that passes through the expected point
            // and also comes nearer to the original point. This one requires the whole offset to
            // keep its distance.
            EXPECT_NEAR(off->distanceTo(p), std::fabs(dist), 1e-9) << "case " << i;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The generic algorithms, on curves that answer nothing but their points.

// An ellipse with semi-axes a, b, turned by `rot` about `centre`, parameter = eccentric angle.
class Ellipse2d : public AcGeCurve2d
{
public:
    Ellipse2d(AcGePoint2d centre, double a, double b, double rot, double t0, double t1)
        : mC(centre), mA(a), mB(b), mRot(rot), mT0(t0), mT1(t1)
    {
    }
    AcGe::EntityId type() const override { return AcGe::kCurve2d; }
    Ellipse2d* copy() const override { return new Ellipse2d(*this); }
    // Comparing, transforming and reversing are stubs that do nothing useful, so this curve suits
    // only tests that do not depend on them.
    bool isEqualTo(const AcGeEntity2d&, const AcGeTol&) const override { return false; }
    AcGeEntity2d& transformBy(const AcGeMatrix2d&) override { return *this; }
    void getInterval(AcGeInterval& range) const override { range.set(mT0, mT1); }
    Ellipse2d& reverseParam() override { return *this; }
    // The point is found on an ellipse along the axes, then turned and shifted. Overriding this
    // one signature hides the other evalPoint overloads of the base, which the using declaration
    // below brings back.
    AcGePoint2d evalPoint(double t) const override
    {
        const double x = mA * std::cos(t), y = mB * std::sin(t);
        return AcGePoint2d(mC.x + x * std::cos(mRot) - y * std::sin(mRot),
                           mC.y + x * std::sin(mRot) + y * std::cos(mRot));
    }
    // |C'(t)|, known in closed form.
    double speed(double t) const { return std::hypot(mA * std::sin(t), mB * std::cos(t)); }
    using AcGeCurve2d::evalPoint;
    using AcGeCurve2d::getInterval;

private:
    AcGePoint2d mC;
    double mA, mB, mRot, mT0, mT1;
};

// Composite Simpson on the closed-form speed.
double simpsonLength(const Ellipse2d& e, double a, double b)
{
    // Simpson's rule needs an even number of steps. The weights run 1, 4, 2, 4, ..., 2, 4, 1, and
    // b must not be less than a, or the result turns negative.
    constexpr int n = 20000;
    const double h = (b - a) / n;
    double sum = e.speed(a) + e.speed(b);
    for (int k = 1; k < n; ++k)
        sum += (k % 2 ? 4.0 : 2.0) * e.speed(a + k * h);
    return sum * h / 3.0;
}

TEST(GeCurveProperty, GenericAlgorithmsOnAnEllipse)
{
    Rand r(301);
    for (int i = 0; i < 60; ++i)
    {
        const double t0 = r.uni(-3.0, 3.0);
        const Ellipse2d e(r.pt2(10.0), r.uni(0.5, 8.0), r.uni(0.5, 8.0), r.uni(0, kPi), t0,
                          t0 + r.uni(0.3, 2.0 * kPi));
        AcGeInterval range;
        e.getInterval(range);
        const double lo = range.lowerBound(), hi = range.upperBound();

        // Length against Simpson's rule on the exact speed.
        const double a = lo + r.uni(0, 1) * (hi - lo), b = lo + r.uni(0, 1) * (hi - lo);
        // The two bounds come in random order, while the reference is given them sorted, so this
        // also checks that the length does not depend on the order.
        const double len = e.length(a, b);
        EXPECT_NEAR(len, simpsonLength(e, std::min(a, b), std::max(a, b)), 1e-8 * (1 + len)) << "case " << i;

        // paramAtLength returns to where length says.
        const double datum = lo + r.uni(0, 1) * (hi - lo);
        // The wanted length is a fraction of what is left up to the end, so the walk never has to
        // stop early.
        const double want = r.uni(0, 1) * e.length(datum, hi);
        const double t = e.paramAtLength(datum, want);
        EXPECT_NEAR(e.length(datum, t), want, 1e-8 * (1 + want)) << "case " << i;

        // Closest point against dense sampling.
        const AcGePoint2d p = r.pt2(20.0);
        // An ellipse can have several local minima of the distance, so a search that starts from
        // one place could settle on the wrong one. The dense sampling finds the global one.
        EXPECT_NEAR(e.distanceTo(p), sampledDistance(e, p), 1e-7) << "case " << i;

        // Box against sampled extremes.
        double mn[3], mx[3];
        sampledBox(e, lo, hi, 2, mn, mx);
        const AcGeBoundBlock2d box = e.orthoBoundBlock();
        for (int k = 0; k < 2; ++k)
        {
            EXPECT_NEAR(box.minPoint()[k], mn[k], 1e-6) << "case " << i;
            EXPECT_NEAR(box.maxPoint()[k], mx[k], 1e-6) << "case " << i;
        }

        // Samples: every chord stays within eps of the curve (checked at its middle parameter
        // and the chord's own middle against dense sampling).
        AcGePoint2dArray pts;
        AcGeDoubleArray params;
        const double eps = r.uni(1e-4, 1e-2);
        e.getSamplePoints(lo, hi, eps, pts, params);
        ASSERT_GE(pts.length(), 2) << "case " << i;
        // The first and last parameters must be the bounds that were asked for, up to a few units
        // in the last place, so that neighbouring pieces sampled separately still join up.
        EXPECT_DOUBLE_EQ(params[0], lo);
        EXPECT_DOUBLE_EQ(params[params.length() - 1], hi);
        for (int k = 0; k + 1 < pts.length(); ++k)
        {
            EXPECT_LT(params[k], params[k + 1]) << "case " << i;
            const AcGeLineSeg2d chord(pts[k], pts[k + 1]);
            // The middle parameter need not be the farthest point from the chord on a curve of
            // varying speed, so this is a check at one place per chord, with one percent of
            // leeway.
            EXPECT_LE(chord.distanceTo(e.evalPoint(0.5 * (params[k] + params[k + 1]))), eps * 1.01)
                << "case " << i;
        }
    }
}

// A helix about the Z axis through `centre`: radius r, rise c per radian.
class Helix3d : public AcGeCurve3d
{
public:
    Helix3d(AcGePoint3d centre, double r, double c, double t0, double t1)
        : mC(centre), mR(r), mRise(c), mT0(t0), mT1(t1)
    {
    }
    AcGe::EntityId type() const override { return AcGe::kCurve3d; }
    Helix3d* copy() const override { return new Helix3d(*this); }
    // These are stubs as well: the helix never compares equal and does not move or reverse.
    bool isEqualTo(const AcGeEntity3d&, const AcGeTol&) const override { return false; }
    AcGeEntity3d& transformBy(const AcGeMatrix3d&) override { return *this; }
    void getInterval(AcGeInterval& range) const override { range.set(mT0, mT1); }
    Helix3d& reverseParam() override { return *this; }
    AcGePoint3d evalPoint(double t) const override
    {
        return AcGePoint3d(mC.x + mR * std::cos(t), mC.y + mR * std::sin(t), mC.z + mRise * t);
    }
    // The derivative is (-r sin t, r cos t, rise), whose length does not depend on t. For r = 1.5
    // and rise = 2 it is 2.5, so one full turn is 5 * pi long.
    double speed() const { return std::hypot(mR, mRise); }
    using AcGeCurve3d::evalPoint;
    using AcGeCurve3d::getInterval;

private:
    AcGePoint3d mC;
    double mR, mRise, mT0, mT1;
};

TEST(GeCurveProperty, GenericAlgorithmsOnAHelix)
{
    Rand r(302);
    for (int i = 0; i < 60; ++i)
    {
        const double t0 = r.uni(-3.0, 3.0);
        // The interval can reach 12 radians, almost two turns, so a point near the axis can have
        // similar distances to several parts of the curve.
        const Helix3d h(r.pt3(10.0), r.uni(0.5, 8.0), r.uni(0.1, 2.0), t0, t0 + r.uni(0.5, 12.0));
        AcGeInterval range;
        h.getInterval(range);
        const double lo = range.lowerBound(), hi = range.upperBound();

        // The speed is constant: lengths are proportional to the parameter span.
        const double a = r.uni(lo, hi), b = r.uni(lo, hi);
        EXPECT_NEAR(h.length(a, b), std::fabs(b - a) * h.speed(), 1e-9 * (1 + h.speed() * (hi - lo)))
            << "case " << i;
        const double want = r.uni(0, 1) * (hi - a) * h.speed();
        EXPECT_NEAR(h.paramAtLength(a, want), a + want / h.speed(), 1e-9 * (1 + hi - lo)) << "case " << i;
        // The backward walk is limited to the stretch between the lower end and a. From a = 4 with
        // speed 2.5, a length of 5 leads back to parameter 2.
        const double back = r.uni(0, 1) * (a - lo) * h.speed();
        EXPECT_NEAR(h.paramAtLength(a, back, false), a - back / h.speed(), 1e-9 * (1 + hi - lo))
            << "case " << i;

        const AcGePoint3d p = r.pt3(20.0);
        EXPECT_NEAR(h.distanceTo(p), sampledDistance(h, p), 1e-7) << "case " << i;

        // Seen along a direction: the point whose image is nearest the image of p, by sampling.
        const AcGeVector3d dir = r.unit3();
        const AcGePoint3d q = h.projClosestPointTo(p, dir);
        // Taking away the part of the offset along the unit view direction leaves the distance as
        // seen from there. Along Z, an offset of (3, 4, 7) is seen as 5.
        auto seen = [&](const AcGePoint3d& x)
        {
            const AcGeVector3d v = x - p;
            return (v - v.dotProduct(dir) * dir).length();
        };
        double best = HUGE_VAL;
        constexpr int n = 20000;
        for (int k = 0; k <= n; ++k)
            best = std::min(best, seen(h.evalPoint(lo + (hi - lo) * k / n)));
        EXPECT_TRUE(h.isOn(q, AcGeTol())) << "case " << i;
        EXPECT_LE(seen(q), best + 1e-9) << "case " << i;
        // The distance seen changes by at most the speed times the change of parameter, so a true
        // nearest point cannot beat the best sample by more than one step. A larger lead would
        // point to a wrong answer rather than a better one.
        EXPECT_GE(seen(q), best - h.speed() * (hi - lo) / n) << "case " << i;

        double mn[3], mx[3];
        sampledBox(h, lo, hi, 3, mn, mx);
        const AcGeBoundBlock3d box = h.orthoBoundBlock();
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_NEAR(box.minPoint()[k], mn[k], 1e-6) << "case " << i;
            EXPECT_NEAR(box.maxPoint()[k], mx[k], 1e-6) << "case " << i;
        }
    }
}

// 3D arcs against planes, lines and other arcs: the answers lie on both operands, and the
// operands swapped give the same points.
TEST(GeCurveProperty, Arc3dIntersectionsLieOnBoth)
{
    Rand r(303);
    int found = 0;
    for (int i = 0; i < kCases; ++i)
    {
        const AcGeCircArc3d arc = randomArc3d(r);
        // The plane passes through a point no farther from the centre than the radius, so it
        // always cuts the sphere about the arc. It may still miss the arc, in which case no point
        // is checked.
        const AcGePlane plane(arc.center() + r.uni(0, arc.radius()) * r.unit3(), r.unit3());
        int n = 0;
        AcGePoint3d p1, p2;
        arc.intersectWith(plane, n, p1, p2);
        found += n;
        for (const AcGePoint3d* p : {&p1, &p2})
        {
            // Only the first n points are meaningful, so the loop stops before reading an output
            // that was not filled.
            if (p == &p2 && n < 2)
                break;
            if (n == 0)
                break;
            EXPECT_TRUE(arc.isOn(*p)) << "case " << i;
            EXPECT_NEAR(plane.distanceTo(*p), 0.0, 1e-9) << "case " << i;
        }

        // Another arc through a point of this one, in a different plane.
        const double at = arc.startAng() + r.uni(0.1, 0.9) * (arc.endAng() - arc.startAng());
        const AcGePoint3d shared = arc.evalPoint(at);
        const AcGeVector3d n2 = r.unit3();
        // The cross product is perpendicular to the new normal, so it can serve as the direction
        // to the centre. Its length is the sine between the two vectors, and very short results
        // are skipped before normalising.
        AcGeVector3d toCentre = r.unit3().crossProduct(n2);
        if (toCentre.length() < 0.1)
            continue;
        toCentre = toCentre.normal();
        const double r2 = r.uni(0.5, 10.0);
        // The reference vector points from the new centre back to the shared point, which puts
        // that point at angle 0, in the middle of the sweep from -1 to 1 and well away from both
        // ends.
        const AcGeCircArc3d other(shared + r2 * toCentre, n2, -toCentre, r2, -1.0, 1.0);
        ASSERT_TRUE(other.isOn(shared)) << "case " << i;
        int m1 = 0, m2 = 0;
        AcGePoint3d a[2], b[2];
        arc.intersectWith(other, m1, a[0], a[1]);
        other.intersectWith(arc, m2, b[0], b[1]);
        EXPECT_EQ(m1, m2) << "case " << i;
        bool sawShared = false;
        for (int k = 0; k < m1; ++k)
        {
            EXPECT_TRUE(arc.isOn(a[k]) && other.isOn(a[k])) << "case " << i;
            EXPECT_TRUE(a[k].isEqualTo(b[0]) || (m2 > 1 && a[k].isEqualTo(b[1]))) << "case " << i;
            sawShared = sawShared || a[k].isEqualTo(shared, AcGeTol());
        }
        // Planes within about 8 degrees of each other are excused, since the arcs then nearly
        // share a plane and their crossing is poorly determined. The checks on the points that
        // were found still apply.
        if (std::fabs(n2.dotProduct(arc.normal())) < 0.99)
        {
            EXPECT_TRUE(sawShared) << "case " << i;
        }

        // A line through the shared point and off the plane meets the arc there.
        const AcGeLine3d line(shared, r.unit3());
        // A line leaning at least this much out of the arc's plane pierces it just once, and that
        // point is on the arc by construction. The count must therefore be exactly one.
        if (std::fabs(line.direction().dotProduct(arc.normal())) < 0.1)
            continue;
        int k = 0;
        AcGePoint3d x1, x2;
        ASSERT_TRUE(arc.intersectWith(line, k, x1, x2)) << "case " << i;
        EXPECT_EQ(k, 1) << "case " << i;
        EXPECT_TRUE(x1.isEqualTo(shared, AcGeTol())) << "case " << i;
    }
    // The total counts the plane crossings alone; it makes sure that the checks in that loop ran
    // at least once.
    EXPECT_GT(found, 0);
}

} // namespace
} // namespace geCurvePropertyTest
