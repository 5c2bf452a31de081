// Clothoid fillets between a tangent and a circle: the results must leave the tangent along it,
// join each other smoothly and end on the circle, tangent to it; the flag must choose the
// solution the backward or forward member gives; and a refused construction must leave every
// object of the caller as it was.
#include "VdGeFillet.h"
#include "VdGeSpiral.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace vdGeFilletTangentCircleTest
{
namespace
{

// The tangent y = 0 travelled towards +X and circles above or beside it.
struct Scene
{
    AcGePoint2d p1{0.0, 0.0};
    AcGePoint2d p2{1.0, 0.0};
    AcGeCircArc2d circle{AcGePoint2d(0.0, 110.0), 100.0};
};

// A spiral with recognisable values, to see that a failed call leaves it alone.
VdGeSpiral marked()
{
    VdGeSpiral s;
    s.setBasePoint(AcGePoint2d(-7.0, -7.0));
    s.setStartDirection(AcGeVector2d(0.0, 1.0));
    s.setStartRadius(-1e20);
    s.setEndRadius(-33.0);
    s.setBaseLength(12.0);
    s.setOffset(2.5);
    return s;
}

void expectMarked(const VdGeSpiral& s, const std::string& what)
{
    EXPECT_EQ(s.basePoint(), AcGePoint2d(-7.0, -7.0)) << what;
    EXPECT_EQ(s.endRadius(), -33.0) << what;
    EXPECT_EQ(s.baseLength(), 12.0) << what;
    EXPECT_EQ(s.offset(), 2.5) << what;
}

void expectOnTangent(const VdGeSpiral& s, const Scene& g)
{
    EXPECT_NEAR(s.startPoint().y, g.p1.y, 1e-9);
    EXPECT_NEAR(s.tangent(0.0).x, 1.0, 1e-12);
    EXPECT_EQ(std::fabs(s.startRadius()), 1e20);
}

// Ends on the circle, tangent to it, with its curvature.
void expectOnCircle(const VdGeSpiral& s, const AcGeCircArc2d& circle)
{
    const AcGePoint2d end = s.endPoint();
    EXPECT_NEAR(end.distanceTo(circle.center()), circle.radius(), 1e-9);
    EXPECT_NEAR(s.tangent(1.0).dotProduct((end - circle.center()).normal()), 0.0, 1e-9);
    EXPECT_NEAR(std::fabs(s.radiusAtParam(1.0)), circle.radius(), 1e-9);
}

// The arc continues the spiral before it and leads into the spiral after it.
void expectArcBetween(const AcGeCircArc2d& arc, double radius, const VdGeSpiral& before,
                      const VdGeSpiral& after)
{
    EXPECT_NEAR(arc.radius(), radius, 1e-9);
    EXPECT_NEAR(before.endPoint().distanceTo(arc.center()), radius, 1e-9);
    EXPECT_NEAR(after.startPoint().distanceTo(arc.center()), radius, 1e-9);
    EXPECT_NEAR(std::fabs(before.endRadius()), radius, 1e-9);
    EXPECT_NEAR(std::fabs(after.startRadius()), radius, 1e-9);
    // Its ends are the two spirals' meeting points (the short or long way as the turn asks).
    const AcGePoint2d a = before.endPoint(), b = after.startPoint();
    const AcGePoint2d s = arc.startPoint(), e = arc.endPoint();
    EXPECT_NEAR(std::min(s.distanceTo(a) + e.distanceTo(b), s.distanceTo(b) + e.distanceTo(a)), 0.0, 1e-9);
    // The arc turns the travel from the first spiral's end direction to the second's start.
    const double turn = std::remainder(after.tangent(0.0).angle() - before.tangent(1.0).angle(), 2.0 * M_PI);
    const double sweep = std::fabs(arc.endAng() - arc.startAng());
    const double sense = before.endRadius() < 0.0 ? 1.0 : -1.0; // counter-clockwise: +1
    EXPECT_NEAR(std::remainder(sweep - sense * turn, 2.0 * M_PI), 0.0, 1e-9);
}

TEST(TangentCircleClothoid, FromTheLineToTheCircleOfRadius100)
{
    Scene g;
    VdGeSpiral s;
    ASSERT_EQ(0, VdGeFillet::math_fillet_TC_clothoid(g.p1, g.p2, g.circle, s));
    expectOnTangent(s, g);
    expectOnCircle(s, g.circle);
    EXPECT_EQ(s.endRadius(), -100.0) << "a left turn: negative radius, stored with its sign";
    EXPECT_NEAR(s.radiusAtParam(1.0), -100.0, 1e-9);

    // The offset is the caller's.
    VdGeSpiral withOffset = marked();
    ASSERT_EQ(0, VdGeFillet::math_fillet_TC_clothoid(g.p1, g.p2, g.circle, withOffset));
    EXPECT_EQ(withOffset.offset(), 2.5);
    EXPECT_EQ(withOffset.baseLength(), s.baseLength());

    // A circle that crosses the tangent: the code comes back, the spiral stays.
    VdGeSpiral kept = marked();
    const AcGeCircArc2d crossing(AcGePoint2d(0.0, 50.0), 100.0);
    EXPECT_EQ(-2, VdGeFillet::math_fillet_TC_clothoid(g.p1, g.p2, crossing, kept));
    expectMarked(kept, "crossing circle");
}

TEST(TangentCircleClothoid, GivenLengthAndRadius)
{
    Scene g;
    VdGeSpiral s;
    AcGePoint2d centre, point1, point2;
    ASSERT_EQ(1, VdGeFillet::math_fillet_TC_clothoid_length_radius_center(g.p1, g.p2, 60.0, -200.0, centre, s,
                                                                          point1, point2));
    expectOnTangent(s, g);
    EXPECT_EQ(s.baseLength(), 60.0);
    EXPECT_EQ(point1, g.p1);
    EXPECT_NEAR(s.endPoint().distanceTo(point2), 0.0, 1e-9);
    expectOnCircle(s, AcGeCircArc2d(centre, 200.0));
    EXPECT_GT(centre.y, 0.0) << "negative radius: the centre on the left";

    // From the foot of a given start point; the end point comes back.
    AcGePoint2d end;
    VdGeSpiral t;
    ASSERT_EQ(1, VdGeFillet::math_fillet_TC_clothoid_length_radius_point_start(
                     g.p1, g.p2, AcGePoint2d(30.0, 5.0), 40.0, 80.0, t, end));
    EXPECT_NEAR(t.startPoint().distanceTo(AcGePoint2d(30.0, 0.0)), 0.0, 1e-12);
    EXPECT_NEAR(t.endPoint().distanceTo(end), 0.0, 1e-9);
    EXPECT_LT(end.y, 0.0) << "positive radius: a right turn";

    // Refused: 0, and nothing of the caller's changes.
    VdGeSpiral kept = marked();
    AcGePoint2d c0(9.0, 9.0), q1(8.0, 8.0), q2(7.0, 7.0);
    EXPECT_EQ(0, VdGeFillet::math_fillet_TC_clothoid_length_radius_center(g.p1, g.p2, 0.0, 100.0, c0, kept,
                                                                          q1, q2));
    expectMarked(kept, "zero length");
    EXPECT_EQ(c0, AcGePoint2d(9.0, 9.0));
    EXPECT_EQ(0, VdGeFillet::math_fillet_TC_clothoid_length_radius_point_start(g.p1, g.p2, AcGePoint2d(),
                                                                               10.0, 0.0, kept, q1));
    expectMarked(kept, "zero radius");
}

TEST(TangentCircleClothoid, ClothoidAndArcTouchingTheCircle)
{
    Scene g;
    const AcGeCircArc2d circle(AcGePoint2d(300.0, 260.0), 80.0);
    VdGeSpiral s;
    AcGeCircArc2d arc;
    AcGeVector2d v;
    ASSERT_EQ(0, VdGeFillet::math_fillet_TC_clothoid_curve(g.p1, g.p2, circle, 200.0, 60.0, s, arc, v));
    expectOnTangent(s, g);
    EXPECT_EQ(s.baseLength(), 60.0);
    EXPECT_NEAR(arc.radius(), 200.0, 1e-9);
    EXPECT_NEAR(s.endPoint().distanceTo(arc.center()), 200.0, 1e-9);
    // Touching from inside the arc's circle: the centres 200 - 80 apart.
    EXPECT_NEAR(arc.center().distanceTo(circle.center()), 120.0, 1e-9);
    EXPECT_NEAR(v.length(), 1.0, 1e-12);

    // Equal radii: refused, spiral and arc untouched.
    VdGeSpiral kept = marked();
    AcGeCircArc2d keptArc(AcGePoint2d(1.0, 1.0), 3.0);
    EXPECT_EQ(-2,
              VdGeFillet::math_fillet_TC_clothoid_curve(g.p1, g.p2, circle, 80.0, 60.0, kept, keptArc, v));
    expectMarked(kept, "equal radii");
    EXPECT_EQ(keptArc.radius(), 3.0);
}

// The flag: 0 picks the backward solution (mode 1), any other value the forward one (mode 2).
TEST(TangentCircleClothoid, FlagChoosesBackwardOrForward)
{
    Scene g;
    const AcGeCircArc2d circle(AcGePoint2d(300.0, 260.0), 80.0);
    const double v = 200.0;

    VdGeSpiral b1, b2, f1, f2;
    AcGeCircArc2d ba, fa;
    ASSERT_EQ(0, VdGeFillet::math_fillet_TC_clothoid_curve_clothoid_backward(g.p1, g.p2, circle, v, 60.0,
                                                                             50.0, b1, ba, b2));
    ASSERT_EQ(0, VdGeFillet::math_fillet_TC_clothoid_curve_clothoid_forward(g.p1, g.p2, circle, v, 60.0, 50.0,
                                                                            f1, fa, f2));
    EXPECT_LT(b1.basePoint().x, f1.basePoint().x - 1.0) << "two different runs";
    for (const auto* run : {&b1, &f1})
    {
        const VdGeSpiral& first = *run;
        const VdGeSpiral& second = run == &b1 ? b2 : f2;
        expectOnTangent(first, g);
        expectArcBetween(run == &b1 ? ba : fa, v, first, second);
        expectOnCircle(second, circle);
        EXPECT_EQ(first.baseLength(), 60.0);
        EXPECT_EQ(second.baseLength(), 50.0);
    }

    for (int flag : {0, 5, -1})
    {
        VdGeSpiral s1, s2;
        AcGeCircArc2d a;
        ASSERT_EQ(0, VdGeFillet::math_fillet_TC_clothoid_curve_clothoid(g.p1, g.p2, circle, v, flag, 60.0,
                                                                        50.0, s1, a, s2));
        const VdGeSpiral& expected = flag == 0 ? b1 : f1;
        EXPECT_NEAR(s1.basePoint().x, expected.basePoint().x, 1e-12) << flag;
    }

    // With three clothoids.
    VdGeSpiral c1, c2, c3, d1, d2, d3;
    AcGeCircArc2d ca, da;
    ASSERT_EQ(0, VdGeFillet::math_fillet_TC_clothoid_curve_clothoid_clothoid_backward(
                     g.p1, g.p2, circle, v, 60.0, 50.0, 40.0, c1, ca, c2, c3));
    ASSERT_EQ(0, VdGeFillet::math_fillet_TC_clothoid_curve_clothoid_clothoid_forward(
                     g.p1, g.p2, circle, v, 60.0, 50.0, 40.0, d1, da, d2, d3));
    expectArcBetween(ca, v, c1, c2);
    expectOnCircle(c3, circle);
    EXPECT_NEAR(c2.endPoint().distanceTo(c3.startPoint()), 0.0, 1e-9);
    EXPECT_EQ(c3.baseLength(), 40.0);
    for (int flag : {0, 7})
    {
        VdGeSpiral s1, s2, s3;
        AcGeCircArc2d a;
        ASSERT_EQ(0, VdGeFillet::math_fillet_TC_clothoid_curve_clothoid_clothoid(
                         g.p1, g.p2, circle, v, flag, 60.0, 50.0, 40.0, s1, a, s2, s3));
        EXPECT_NEAR(s1.basePoint().x, (flag == 0 ? c1 : d1).basePoint().x, 1e-12) << flag;
    }
}

// A negative code is a failure: nothing is built from the routine's zeroed outputs.
TEST(TangentCircleClothoid, RefusedRunsLeaveEverythingAlone)
{
    Scene g;
    const AcGeCircArc2d far(AcGePoint2d(300.0, 5000.0), 80.0);
    VdGeSpiral s1 = marked(), s2 = marked(), s3 = marked();
    AcGeCircArc2d arc(AcGePoint2d(1.0, 1.0), 3.0);
    EXPECT_EQ(-2, VdGeFillet::math_fillet_TC_clothoid_curve_clothoid(g.p1, g.p2, far, 200.0, 1, 60.0, 50.0,
                                                                     s1, arc, s2));
    EXPECT_EQ(-2, VdGeFillet::math_fillet_TC_clothoid_curve_clothoid_clothoid(g.p1, g.p2, far, 200.0, 0, 60.0,
                                                                              50.0, 40.0, s1, arc, s2, s3));
    EXPECT_EQ(-2, VdGeFillet::math_fillet_TC_clothoid_curve_clothoid_clothoid_forward(
                      g.p1, g.p2, far, 200.0, 60.0, 50.0, 40.0, s1, arc, s2, s3));
    for (const VdGeSpiral* s : {&s1, &s2, &s3})
        expectMarked(*s, "refused run");
    EXPECT_EQ(arc.radius(), 3.0);
    EXPECT_EQ(arc.center(), AcGePoint2d(1.0, 1.0));
}

// Every solution into the array: spiral, arc, spiral, (straight,) spiral per solution.
TEST(TangentCircleClothoid, AllSolutionsInOrder)
{
    Scene g;
    AcGeCircArc2d circle(AcGePoint2d(300.0, 260.0), 80.0); // the calls below see it by reference
    const double v = 200.0;
    VdGeSpiral foreign;

    struct Case
    {
        const char* name;
        int perSolution;
        bool reverse;
        std::function<int(AcGeVoidPointerArray&)> call;
    } cases[] = {
        {"direct", 4, false,
         [&](AcGeVoidPointerArray& r)
         {
             return VdGeFillet::math_fillet_TC_clothoid_curve_clothoid_clothoid(g.p1, g.p2, circle, v, 60.0,
                                                                                50.0, 40.0, r);
         }},
        {"S", 4, true,
         [&](AcGeVoidPointerArray& r)
         {
             return VdGeFillet::math_fillet_TC_clothoid_curve_clothoid_S_clothoid(g.p1, g.p2, circle, v, 60.0,
                                                                                  50.0, 40.0, r);
         }},
        // r1 the arc radius, r2 the straight, r3..r5 the clothoid lengths.
        {"line_S", 5, true,
         [&](AcGeVoidPointerArray& r)
         {
             return VdGeFillet::math_fillet_TC_clothoid_curve_clothoid_line_S_clothoid(
                 g.p1, g.p2, circle, v, 25.0, 60.0, 50.0, 40.0, r);
         }},
    };
    for (Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        AcGeVoidPointerArray result;
        result.append(&foreign); // dropped, not deleted
        ASSERT_EQ(0, k.call(result));
        ASSERT_EQ(result.length(), 2 * k.perSolution);
        for (int i = 0; i < 2; ++i)
        {
            const int at = i * k.perSolution;
            auto* first = static_cast<VdGeSpiral*>(result[at]);
            auto* arc = static_cast<AcGeCircArc2d*>(result[at + 1]);
            auto* second = static_cast<VdGeSpiral*>(result[at + 2]);
            auto* last = static_cast<VdGeSpiral*>(result[at + k.perSolution - 1]);
            expectOnTangent(*first, g);
            expectArcBetween(*arc, v, *first, *second);
            EXPECT_EQ(first->baseLength(), 60.0);
            EXPECT_EQ(second->baseLength(), 50.0);
            EXPECT_EQ(last->baseLength(), 40.0);
            EXPECT_EQ(std::fabs(second->endRadius()), 1e20);
            expectOnCircle(*last, circle);
            EXPECT_EQ((first->endRadius() > 0) != (last->endRadius() > 0), k.reverse);
            if (k.perSolution == 5)
            {
                auto* line = static_cast<AcGeLineSeg2d*>(result[at + 3]);
                EXPECT_NEAR(line->length(), 25.0, 1e-9);
                EXPECT_NEAR(line->startPoint().distanceTo(second->endPoint()), 0.0, 1e-9);
                EXPECT_NEAR(line->endPoint().distanceTo(last->startPoint()), 0.0, 1e-9);
                delete line;
            }
            delete first;
            delete arc;
            delete second;
            delete last;
        }

        // No solution: the array keeps what it held.
        AcGeVoidPointerArray kept;
        kept.append(&foreign);
        const AcGeCircArc2d saved = circle;
        circle.setCenter(AcGePoint2d(300.0, 5000.0));
        EXPECT_EQ(-2, k.call(kept));
        circle = saved;
        ASSERT_EQ(kept.length(), 1);
        EXPECT_EQ(kept[0], &foreign);
    }
}

TEST(TangentCircleClothoid, ClothoidFromStartDirectionThroughAPoint)
{
    AcGePoint2d p1(10.0, 20.0), p2(60.0, 30.0);
    AcGeVector2d dir(1.0, 0.0);
    VdGeSpiral s = marked();
    ASSERT_EQ(0, VdGeFillet::math_fillet_TC_R12_clothoid(p1, dir, p2, s));
    EXPECT_EQ(s.offset(), 2.5);
    s.setOffset(0.0);
    EXPECT_NEAR(s.startPoint().distanceTo(p1), 0.0, 1e-9);
    EXPECT_NEAR(s.endPoint().distanceTo(p2), 0.0, 1e-9);
    EXPECT_NEAR(s.tangent(0.0).x, 1.0, 1e-12);

    // A point behind the start: refused, nothing written.
    VdGeSpiral kept = marked();
    AcGePoint2d behind(0.0, 10.0);
    EXPECT_NE(0, VdGeFillet::math_fillet_TC_R12_clothoid(p1, dir, behind, kept));
    expectMarked(kept, "point behind");
}

// The numbered constructions whose further values mean nothing defined answer -6 and leave the
// circle, the tangent points and the spiral as they were.
TEST(TangentCircleClothoid, UndefinedConstructionsWriteNothing)
{
    AcGePoint2d p1(1.0, 2.0), p2(3.0, 4.0), q(5.0, 6.0), t(7.0, 8.0);
    AcGeCircArc2d circle(AcGePoint2d(0.0, 110.0), 100.0);
    AcGeVector2d dir(1.0, 0.0);
    double d0 = 1.0, d1 = 2.0, d2 = 3.0;
    VdGeSpiral s = marked();
    const std::function<int()> calls[] = {
        [&] { return VdGeFillet::math_fillet_TC_R2_clothoid(p1, p2, circle, q, d1, d2, t, s); },
        [&] { return VdGeFillet::math_fillet_TC_R3_clothoid(p1, p2, circle, q, 4.0, d1, d2, t, s); },
        [&] { return VdGeFillet::math_fillet_TC_R5_clothoid(p1, p2, circle, d1, d2, t, s); },
        [&] { return VdGeFillet::math_fillet_TC_R6_clothoid(p1, p2, circle, 4.0, d1, d2, t, s); },
        [&] { return VdGeFillet::math_fillet_TC_R7_clothoid(p1, p2, circle, q, d1, d2, t, s); },
        [&] { return VdGeFillet::math_fillet_TC_R8_clothoid(p1, p2, circle, d1, d2, t, s); },
        [&] { return VdGeFillet::math_fillet_TC_R9_clothoid(p1, p2, circle, 4.0, d1, d2, t, s); },
        [&] { return VdGeFillet::math_fillet_TC_R10_clothoid(p1, p2, circle, d0, d1, d2, t, s); },
        [&] { return VdGeFillet::math_fillet_TC_R11_clothoid(p1, p2, circle, 4.0, dir, d1, d2, t, s); },
    };
    for (const auto& call : calls)
    {
        EXPECT_EQ(-6, call());
        EXPECT_EQ(p1, AcGePoint2d(1.0, 2.0));
        EXPECT_EQ(p2, AcGePoint2d(3.0, 4.0));
        EXPECT_EQ(circle.center(), AcGePoint2d(0.0, 110.0));
        EXPECT_EQ(t, AcGePoint2d(7.0, 8.0));
        EXPECT_EQ(d1, 2.0);
        expectMarked(s, "undefined construction");
    }
}

} // namespace
} // namespace vdGeFilletTangentCircleTest
