// Arc fillets between circles and a tangent and a circle, arcs to spirals and common tangents
// as the callers receive them: arcs whose ends touch the given elements (centres at the hand
// intersections of the circles of radius r +- R), arrays appended to (circle fillets) or
// replaced (spiral fillets and tangents) only on success, and a documented failure left
// without effect on the caller's objects.

#include "VdGeFillet.h"
#include "VdGeSpiral.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vdGeFilletCirclesTest
{
namespace
{

// Owns what the members append (the caller deletes every object it receives), and keeps one
// sentinel pointer in front to show whether the array was appended to, emptied or left alone.
template <class T> struct Owned
{
    Owned() { arr.append(&sentinel); }
    ~Owned()
    {
        for (int i = 0; i < arr.length(); ++i)
            if (arr[i] != &sentinel)
                delete static_cast<T*>(arr[i]);
        for (void* p : dropped)
            delete static_cast<T*>(p);
    }
    // Objects past the sentinel (or all when it was emptied away).
    std::vector<T*> items() const
    {
        std::vector<T*> out;
        for (int i = 0; i < arr.length(); ++i)
            if (arr[i] != &sentinel)
                out.push_back(static_cast<T*>(arr[i]));
        return out;
    }
    bool keepsSentinelFirst() const { return arr.length() > 0 && arr[0] == &sentinel; }
    AcGeVoidPointerArray arr;
    std::vector<void*> dropped;
    T sentinel;
};

AcGeCircArc2d circle(double x, double y, double r)
{
    return AcGeCircArc2d(AcGePoint2d(x, y), r);
}

// The arc touches the circle at one of its ends: that end lies on both, and the two centres
// and the end are collinear.
void expectArcTouchesCircle(const AcGeCircArc2d& arc, const AcGeCircArc2d& c, const AcGePoint2d& end,
                            const std::string& what)
{
    EXPECT_NEAR(end.distanceTo(c.center()), c.radius(), 1e-9) << what;
    EXPECT_NEAR(end.distanceTo(arc.center()), arc.radius(), 1e-9) << what;
    const AcGeVector2d u = end - c.center(), v = end - arc.center();
    EXPECT_NEAR(u.x * v.y - u.y * v.x, 0.0, 1e-9 * u.length() * std::max(1.0, v.length())) << what;
}

void expectArcTouchesLine(const AcGeCircArc2d& arc, const AcGePoint2d& a, const AcGePoint2d& b,
                          const AcGePoint2d& end, const std::string& what)
{
    const AcGeVector2d u = (b - a).normal();
    const AcGeVector2d w = end - a;
    EXPECT_NEAR(u.x * w.y - u.y * w.x, 0.0, 1e-9) << what;
    EXPECT_NEAR(end.distanceTo(arc.center()), arc.radius(), 1e-9) << what;
    EXPECT_NEAR(u.dotProduct(end - arc.center()), 0.0, 1e-9) << what;
}

bool hasCentre(const std::vector<AcGeCircArc2d*>& arcs, const AcGePoint2d& c)
{
    for (const AcGeCircArc2d* a : arcs)
        if (a->center().distanceTo(c) < 1e-9)
            return true;
    return false;
}

// ---- Arc fillets between two circles ----

TEST(VdGeFilletCircles, RadiusBetweenCirclesAppendsEveryTangencyCase)
{
    // c1 (0, 0) r 30, c2 (100, 0) r 20, R 80: centres at x = (100^2 + d1^2 - d2^2) / 200 and
    // y = +-sqrt(d1^2 - x^2) for d1 in {110, 50}, d2 in {100, 60}.
    const AcGeCircArc2d c1 = circle(0, 0, 30), c2 = circle(100, 0, 20);
    const double hand[4][2] = {{60.5, 8439.75}, {92.5, 3543.75}, {12.5, 2343.75}, {44.5, 519.75}};
    using Member = int (*)(const AcGeCircArc2d&, const AcGeCircArc2d&, double, AcGeVoidPointerArray&);
    for (Member m :
         {Member(&VdGeFillet::math_fillet_CC_arc_radius_new), Member(&VdGeFillet::math_fillet_CC_arc_radius)})
    {
        Owned<AcGeCircArc2d> out;
        ASSERT_EQ(8, m(c1, c2, 80.0, out.arr));
        EXPECT_TRUE(out.keepsSentinelFirst()) << "the arcs already held stay in front";
        const std::vector<AcGeCircArc2d*> arcs = out.items();
        ASSERT_EQ(8u, arcs.size());
        for (const auto& h : hand)
            for (double side : {1.0, -1.0})
                EXPECT_TRUE(hasCentre(arcs, AcGePoint2d(h[0], side * std::sqrt(h[1])))) << h[0];
        for (const AcGeCircArc2d* a : arcs)
        {
            EXPECT_NEAR(a->radius(), 80.0, 1e-9);
            expectArcTouchesCircle(*a, c1, a->startPoint(), "start on c1");
            expectArcTouchesCircle(*a, c2, a->endPoint(), "end on c2");
            // The short way between the tangent points.
            EXPECT_LE(std::fabs(a->endAng() - a->startAng()), M_PI + 1e-9);
        }
    }
}

TEST(VdGeFilletCircles, LengthPointAndPointOnArcBetweenCircles)
{
    const AcGeCircArc2d c1 = circle(0, 0, 30), c2 = circle(100, 20, 20);
    {
        Owned<AcGeCircArc2d> a, b;
        const int n = VdGeFillet::math_fillet_CC_arc_length_new(c1, c2, 90.0, a.arr);
        ASSERT_GT(n, 0);
        EXPECT_EQ(n, VdGeFillet::math_fillet_CC_arc_length(c1, c2, 90.0, b.arr));
        for (const AcGeCircArc2d* arc : a.items())
        {
            EXPECT_NEAR(arc->radius() * std::fabs(arc->endAng() - arc->startAng()), 90.0, 1e-6);
            expectArcTouchesCircle(*arc, c1, arc->startPoint(), "c1");
            expectArcTouchesCircle(*arc, c2, arc->endPoint(), "c2");
        }
    }
    {
        const AcGePoint2d p(50, 60);
        Owned<AcGeCircArc2d> a, b;
        const int n = VdGeFillet::math_fillet_CC_arc_point(c1, c2, p, a.arr);
        ASSERT_GT(n, 0);
        EXPECT_EQ(n + 1, a.arr.length());
        EXPECT_EQ(n, VdGeFillet::math_fillet_CC_arc_point_old(c1, c2, p, b.arr));
        for (const AcGeCircArc2d* arc : a.items())
        {
            EXPECT_NEAR(p.distanceTo(arc->center()), arc->radius(), 1e-7 * arc->radius());
            expectArcTouchesCircle(*arc, c1, arc->startPoint(), "c1");
            expectArcTouchesCircle(*arc, c2, arc->endPoint(), "c2");
        }
    }
    {
        // Touching c1 at (30, 0): centres (55, 0) and (75, 0) by hand (c2 at (100, 0) r 20).
        const AcGeCircArc2d c3 = circle(100, 0, 20);
        Owned<AcGeCircArc2d> a;
        ASSERT_EQ(2, VdGeFillet::math_fillet_CC_arc_point_on_arc(c1, c3, AcGePoint2d(60, 0), a.arr));
        EXPECT_TRUE(hasCentre(a.items(), AcGePoint2d(55, 0)));
        EXPECT_TRUE(hasCentre(a.items(), AcGePoint2d(75, 0)));
        // A point at the centre has no ray: the negative code appends nothing.
        Owned<AcGeCircArc2d> none;
        EXPECT_EQ(-1, VdGeFillet::math_fillet_CC_arc_point_on_arc(c1, c3, AcGePoint2d(0, 0), none.arr));
        EXPECT_EQ(1, none.arr.length());
    }
    // A failing routine (a circle of no radius) yields 0 and appends nothing.
    Owned<AcGeCircArc2d> bad;
    EXPECT_EQ(0, VdGeFillet::math_fillet_CC_arc_point(c1, circle(5, 5, 0), AcGePoint2d(1, 1), bad.arr));
    EXPECT_EQ(0, VdGeFillet::math_fillet_CC_arc_length_new(c1, c2, -5.0, bad.arr));
    EXPECT_EQ(1, bad.arr.length());
}

// ---- Arc fillets between a tangent and a circle ----

TEST(VdGeFilletCircles, RadiusBetweenLineAndCircleTakesTheRadiussSense)
{
    // Line y = 0, circle (50, 30) r 10, R 25: centres (50 +- sqrt(1200), 25), (50 +- sqrt(200), 25).
    const AcGePoint2d a(-100, 0), b(300, 0);
    const AcGeCircArc2d c = circle(50, 30, 10);
    for (double radius : {25.0, -25.0})
    {
        Owned<AcGeCircArc2d> out;
        ASSERT_EQ(4, VdGeFillet::math_fillet_TC_arc_radius(a, b, c, radius, out.arr));
        EXPECT_TRUE(out.keepsSentinelFirst());
        for (double x :
             {50 + std::sqrt(1200.0), 50 - std::sqrt(1200.0), 50 + std::sqrt(200.0), 50 - std::sqrt(200.0)})
            EXPECT_TRUE(hasCentre(out.items(), AcGePoint2d(x, 25))) << x;
        for (const AcGeCircArc2d* arc : out.items())
        {
            EXPECT_EQ(radius > 0.0, arc->isClockWise()) << "the given radius's sign, whatever the side";
            expectArcTouchesLine(*arc, a, b, arc->startPoint(), "line");
            expectArcTouchesCircle(*arc, c, arc->endPoint(), "circle");
        }
    }
}

TEST(VdGeFilletCircles, LengthAndPointBetweenLineAndCircle)
{
    const AcGePoint2d a(0, 0), b(100, 0);
    const AcGeCircArc2d c = circle(80, 60, 15);
    Owned<AcGeCircArc2d> len;
    ASSERT_EQ(0, VdGeFillet::math_fillet_TC_arc_length(a, b, c, 70.0, len.arr));
    ASSERT_GT(len.items().size(), 0u);
    for (const AcGeCircArc2d* arc : len.items())
    {
        EXPECT_NEAR(arc->radius() * std::fabs(arc->endAng() - arc->startAng()), 70.0, 1e-6);
        expectArcTouchesLine(*arc, a, b, arc->startPoint(), "line");
        expectArcTouchesCircle(*arc, c, arc->endPoint(), "circle");
        // It leaves the line towards b.
        const AcGeVector2d t = arc->isClockWise() ? (arc->startPoint() - arc->center()).perpVector().negate()
                                                  : (arc->startPoint() - arc->center()).perpVector();
        EXPECT_GT(t.x, 0.0);
    }
    Owned<AcGeCircArc2d> pt;
    ASSERT_EQ(0, VdGeFillet::math_fillet_TC_point(a, b, c, AcGePoint2d(40, 30), pt.arr));
    for (const AcGeCircArc2d* arc : pt.items())
        EXPECT_NEAR(AcGePoint2d(40, 30).distanceTo(arc->center()), arc->radius(), 1e-6);
    // No circle through a point across the line touches both: code 1, nothing appended.
    Owned<AcGeCircArc2d> none;
    EXPECT_EQ(1, VdGeFillet::math_fillet_TC_point(a, b, c, AcGePoint2d(40, -30), none.arr));
    EXPECT_EQ(1, none.arr.length());
    // A failing routine (a and b equal) appends nothing.
    EXPECT_EQ(-1, VdGeFillet::math_fillet_TC_arc_length(a, a, c, 70.0, none.arr));
    EXPECT_EQ(1, none.arr.length());
}

TEST(VdGeFilletCircles, ArcsBeginningOrEndingAtAPointOnTheLine)
{
    // From (0, 0) towards +x to the circle (50, 30) r 10: centres (0, 41.25) (outside) and
    // (0, 82.5) (inside), both to the left: counter-clockwise.
    const AcGePoint2d a(-10, 0), b(10, 0), p(0, 0);
    const AcGeCircArc2d c = circle(50, 30, 10);
    AcGeCircArc2d arc1, arc2;
    ASSERT_EQ(0, VdGeFillet::math_fillet_TC_arc_point_start(a, b, c, p, arc1, arc2));
    EXPECT_NEAR(arc1.center().y, 41.25, 1e-9);
    EXPECT_NEAR(arc2.center().y, 82.5, 1e-9);
    for (const AcGeCircArc2d* arc : {&arc1, &arc2})
    {
        EXPECT_FALSE(arc->isClockWise());
        EXPECT_NEAR(arc->startPoint().distanceTo(p), 0.0, 1e-9);
        expectArcTouchesLine(*arc, a, b, arc->startPoint(), "start on the line");
        expectArcTouchesCircle(*arc, c, arc->endPoint(), "end on the circle");
    }
    AcGeCircArc2d e1, e2;
    ASSERT_EQ(0, VdGeFillet::math_fillet_TC_arc_point_end(a, b, c, AcGePoint2d(0, 0), e1, e2));
    EXPECT_NEAR(e1.endPoint().distanceTo(AcGePoint2d(0, 0)), 0.0, 1e-9);
    expectArcTouchesCircle(e1, c, e1.startPoint(), "start on the circle");

    // The foot on the circle: the routine fails and the caller's arcs stay as they were.
    const AcGeCircArc2d before = circle(7, 7, 7);
    AcGeCircArc2d k1 = before, k2 = before;
    EXPECT_EQ(-2, VdGeFillet::math_fillet_TC_arc_point_start(AcGePoint2d(0, 20), AcGePoint2d(1, 20), c,
                                                             AcGePoint2d(50, 20), k1, k2));
    EXPECT_EQ(before.center(), k1.center());
    EXPECT_EQ(before.radius(), k2.radius());
}

// ---- Common tangents ----

TEST(VdGeFilletCircles, CommonTangentsReplaceTheArrayOnlyOnSuccess)
{
    Owned<AcGeLineSeg2d> out;
    out.dropped.clear();
    ASSERT_EQ(0, VdGeFillet::math_fillet_CC_tangent(circle(0, 0, 30), circle(100, 0, 20), out.arr));
    EXPECT_FALSE(out.keepsSentinelFirst()) << "emptied first";
    const std::vector<AcGeLineSeg2d*> segs = out.items();
    ASSERT_EQ(4u, segs.size());
    // Outer pair starts at (3, +-30 sqrt(0.99)), inner at (15, +-30 sqrt(0.75)).
    int matched = 0;
    for (const AcGeLineSeg2d* s : segs)
        for (AcGePoint2d q : {AcGePoint2d(3, 30 * std::sqrt(0.99)), AcGePoint2d(3, -30 * std::sqrt(0.99)),
                              AcGePoint2d(15, 30 * std::sqrt(0.75)), AcGePoint2d(15, -30 * std::sqrt(0.75))})
            matched += s->startPoint().distanceTo(q) < 1e-9 ? 1 : 0;
    EXPECT_EQ(4, matched);

    // One circle inside the other: no tangent, a failure code, the array as it was.
    Owned<AcGeLineSeg2d> nested;
    EXPECT_EQ(-2, VdGeFillet::math_fillet_CC_tangent(circle(0, 0, 50), circle(10, 0, 20), nested.arr));
    EXPECT_TRUE(nested.keepsSentinelFirst());
    EXPECT_EQ(1, nested.arr.length());
}

TEST(VdGeFilletCircles, TangentsWithSpirals)
{
    const VdGeSpiral s(AcGePoint2d(0, 0), AcGeVector2d(1, 0), -1e20, 100.0, 100.0);
    Owned<AcGeLineSeg2d> cs;
    ASSERT_EQ(0, VdGeFillet::math_fillet_CS_tangent(circle(150, 40, 20), s, cs.arr));
    EXPECT_FALSE(cs.keepsSentinelFirst());
    ASSERT_GT(cs.items().size(), 0u);
    for (const AcGeLineSeg2d* seg : cs.items())
        EXPECT_NEAR(seg->startPoint().distanceTo(AcGePoint2d(150, 40)), 20.0, 1e-9);

    VdGeSpiral moved = s;
    moved.setBasePoint(AcGePoint2d(50 * std::cos(0.3), 50 * std::sin(0.3)));
    Owned<AcGeLineSeg2d> ss;
    ASSERT_EQ(0, VdGeFillet::math_fillet_SS_tangent(s, moved, ss.arr));
    bool parallel = false;
    for (const AcGeLineSeg2d* seg : ss.items())
        parallel |= std::fabs(seg->length() - 50.0) < 1e-7 &&
                    std::fabs((seg->endPoint() - seg->startPoint()).angle() - 0.3) < 1e-9;
    EXPECT_TRUE(parallel) << "the tangent parallel to the shift";
}

// ---- Arcs of a radius to a spiral ----

TEST(VdGeFilletCircles, ArcRadiusToASpiralReplacesTheArrayAndTouches)
{
    const VdGeSpiral s(AcGePoint2d(0, 0), AcGeVector2d(1, 0), -1e20, 100.0, 100.0);
    const AcGePoint2d a(-200, 10), b(200, 10);
    Owned<AcGeCircArc2d> out;
    // The fixed twin, so that every touching point lies on the spiral itself.
    ASSERT_EQ(0, VdGeFillet::math_fillet_fix_TS_arc_radius(a, b, s, 20.0, out.arr));
    EXPECT_FALSE(out.keepsSentinelFirst());
    ASSERT_GT(out.items().size(), 0u);
    for (const AcGeCircArc2d* arc : out.items())
    {
        EXPECT_NEAR(arc->radius(), 20.0, 1e-9);
        expectArcTouchesLine(*arc, a, b, arc->startPoint(), "line");
        // The end on the spiral, the arc's radius normal to it there.
        double d = 0.0;
        ASSERT_GE(s.math_getDistAtPoint(arc->endPoint(), d), 0);
        AcGePoint2d on;
        ASSERT_GE(s.math_getPointAtDist(d, on), 0);
        EXPECT_NEAR(on.distanceTo(arc->endPoint()), 0.0, 1e-9);
    }
    Owned<AcGeCircArc2d> free;
    ASSERT_EQ(0, VdGeFillet::math_fillet_TS_arc_radius(a, b, s, 20.0, free.arr));
    EXPECT_GE(free.items().size(), out.items().size());
    Owned<AcGeCircArc2d> circ;
    ASSERT_EQ(0, VdGeFillet::math_fillet_CS_arc_radius(circle(40, 55, 20), s, 20.0, circ.arr));
    for (const AcGeCircArc2d* arc : circ.items())
        expectArcTouchesCircle(*arc, circle(40, 55, 20), arc->startPoint(), "circle");

    // Failures leave the array as it was: a radius of 0, and the fixed twin refusing touching
    // points off the segment.
    Owned<AcGeCircArc2d> kept;
    EXPECT_EQ(-1, VdGeFillet::math_fillet_TS_arc_radius(a, b, s, 0.0, kept.arr));
    EXPECT_EQ(-3, VdGeFillet::math_fillet_fix_TS_arc_radius(AcGePoint2d(500, 10), AcGePoint2d(600, 10), s,
                                                            20.0, kept.arr));
    EXPECT_TRUE(kept.keepsSentinelFirst());
    EXPECT_EQ(1, kept.arr.length());
}

// ---- Members whose routine has no defined meaning ----

TEST(VdGeFilletCircles, UndefinedRoutinesFailWithoutTouchingTheArrays)
{
    const VdGeSpiral s(AcGePoint2d(0, 0), AcGeVector2d(1, 0), -1e20, 100.0, 100.0);
    const AcGePoint2d p(1, 2), q(3, 4), r(5, 6);
    const AcGeCircArc2d c = circle(50, 50, 10);
    Owned<AcGeCircArc2d> arcs;
    Owned<VdGeSpiral> spirals;
    EXPECT_EQ(-6, VdGeFillet::math_fillet_TS_arc(s, p, q, r, arcs.arr));
    EXPECT_EQ(-6, VdGeFillet::math_fillet_CS_arc(s, p, c, arcs.arr));
    EXPECT_EQ(-6, VdGeFillet::math_fillet_fix_CS_arc(s, p, c, arcs.arr));
    EXPECT_EQ(-6, VdGeFillet::math_fillet_TC_spiral_arc(p, q, c, 1.0, 2.0, spirals.arr, arcs.arr));
    EXPECT_EQ(1, arcs.arr.length());
    EXPECT_EQ(1, spirals.arr.length());

    Owned<AcGeCircArc2d> first, second;
    int flag1 = 5, flag2 = 5;
    double v1 = 9, v2 = 9, v1b = 9, v1c = 9, v2b = 9, v2c = 9;
    EXPECT_EQ(-6, VdGeFillet::math_fillet_TS_spiral_arc_spiral(s, 1.0, 2.0, p, q, r, first.arr, flag1, v1,
                                                               second.arr, flag2, v2));
    EXPECT_EQ(0, flag1);
    EXPECT_EQ(0.0, v1);
    EXPECT_EQ(0.0, v2);
    flag1 = 5;
    v1 = 9;
    EXPECT_EQ(-6, VdGeFillet::math_fillet_fix_CS_spiral_arc_spiral(
                      s, 1.0, 2.0, p, c, first.arr, flag1, v1, v1b, v1c, second.arr, flag2, v2, v2b, v2c));
    EXPECT_EQ(0, flag1);
    EXPECT_EQ(0.0, v1);
    EXPECT_EQ(9.0, v1b) << "only the first value of each solution is reset";
    EXPECT_EQ(1, first.arr.length());
    EXPECT_EQ(1, second.arr.length());
}

} // namespace
} // namespace vdGeFilletCirclesTest
