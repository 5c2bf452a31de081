// Parabolic fillets between tangents and arcs, checked against curves built first and then
// looked for: the fillet must give back the curve its neighbours were made from.

#include "ParabolaTestAccess.h"
#include "VdGeParabola.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace vdGeParabolaFilletTest
{
namespace
{
AcGeLineSeg2d seg(double x1, double y1, double x2, double y2)
{
    return AcGeLineSeg2d(AcGePoint2d(x1, y1), AcGePoint2d(x2, y2));
}

// Grades 0.03 and -0.02 meeting at (100, 50); the curve of L = 80 runs from (60, 48.8) to
// (140, 49.2).
const AcGeLineSeg2d kFirst = seg(0, 47, 100, 50);
const AcGeLineSeg2d kSecond = seg(100, 50, 200, 48);

void expectParabola(const VdGeParabola& p, double x0, double y0, double gradeIn, double gradeOut,
                    double length, double tol)
{
    EXPECT_NEAR(p.basePoint().x, x0, tol);
    EXPECT_NEAR(p.basePoint().y, y0, tol);
    EXPECT_NEAR(p.gradeIn(), gradeIn, tol);
    EXPECT_NEAR(p.gradeOut(), gradeOut, tol);
    EXPECT_NEAR(p.lengthProj(), length, tol);
}

bool sameParabola(const VdGeParabola& a, const VdGeParabola& b, double tol)
{
    return a.basePoint().distanceTo(b.basePoint()) < tol && std::fabs(a.gradeIn() - b.gradeIn()) < tol &&
           std::fabs(a.gradeOut() - b.gradeOut()) < tol && std::fabs(a.lengthProj() - b.lengthProj()) < tol;
}

bool listHolds(const AcArray<VdGeParabola>& list, const VdGeParabola& p, double tol)
{
    for (const VdGeParabola& q : list)
        if (sameParabola(q, p, tol))
            return true;
    return false;
}

VdGeParabola mirrored(VdGeParabola p, double station)
{
    p.mirrorVert(AcGePoint2d(station, 0));
    return p;
}

AcGeLineSeg2d mirrored(const AcGeLineSeg2d& s, double station)
{
    return seg(2 * station - s.startPoint().x, s.startPoint().y, 2 * station - s.endPoint().x,
               s.endPoint().y);
}

AcGeCircArc2d mirrored(AcGeCircArc2d arc, double station)
{
    arc.mirror(AcGeLine2d(AcGePoint2d(station, 0), AcGeVector2d(0, 1)));
    return arc;
}

TEST(VdGeParabolaFillet, TangentTangentByEachCondition)
{
    const double tol = 1e-9;
    VdGeParabola p;
    EXPECT_EQ(VdGeParabola::fillet_TT_LenProj(kFirst, kSecond, 80, p), 1);
    expectParabola(p, 60, 48.8, 0.03, -0.02, 80, tol);
    p = VdGeParabola();
    EXPECT_EQ(VdGeParabola::fillet_TT_Radius(kFirst, kSecond, 1600, p), 1);
    expectParabola(p, 60, 48.8, 0.03, -0.02, 80, tol);
    p = VdGeParabola();
    EXPECT_EQ(VdGeParabola::fillet_TT_PointStart(kFirst, kSecond, AcGePoint2d(60, 48.8), p), 1);
    expectParabola(p, 60, 48.8, 0.03, -0.02, 80, tol);
    p = VdGeParabola();
    EXPECT_EQ(VdGeParabola::fillet_TT_PointEnd(kFirst, kSecond, AcGePoint2d(140, 49.2), p), 1);
    expectParabola(p, 60, 48.8, 0.03, -0.02, 80, tol);
    p = VdGeParabola();
    const double arcLength = VdGeParabola(AcGePoint2d(60, 48.8), 0.03, -0.02, 80).length();
    EXPECT_EQ(VdGeParabola::fillet_TT_Length(kFirst, kSecond, arcLength, p), 1);
    expectParabola(p, 60, 48.8, 0.03, -0.02, 80, 1e-6);
    p = VdGeParabola();
    // (80, 49.275) lies on the curve of L = 80.
    EXPECT_EQ(VdGeParabola::fillet_TT_PointOn(kFirst, kSecond, AcGePoint2d(80, 49.275), p), 1);
    EXPECT_NEAR(p.lengthProj(), 80, 1e-5);
    EXPECT_NEAR(p.pointAtLengthProj(80 - p.basePoint().x).y, 49.275, 1e-8);
    // A direction in place of a tangent.
    p = VdGeParabola();
    EXPECT_EQ(VdGeParabola::fillet_VT_PointStart(AcGeVector2d(2, 0.06), AcGePoint2d(60, 48.8), kSecond, p),
              1);
    expectParabola(p, 60, 48.8, 0.03, -0.02, 80, tol);
    p = VdGeParabola();
    EXPECT_EQ(VdGeParabola::fillet_TV_PointEnd(kFirst, AcGeVector2d(1, -0.02), AcGePoint2d(140, 49.2), p), 1);
    expectParabola(p, 60, 48.8, 0.03, -0.02, 80, tol);
}

TEST(VdGeParabolaFillet, TangentTangentFailures)
{
    // Longer than the tangents allow: 0, with the candidate in the output.
    VdGeParabola p;
    EXPECT_EQ(VdGeParabola::fillet_TT_LenProj(kFirst, kSecond, 250, p), 0);
    EXPECT_EQ(p.lengthProj(), 250);
    // On the second tangent's line before the tangents' crossing.
    EXPECT_EQ(VdGeParabola::fillet_TT_PointEnd(kFirst, kSecond, AcGePoint2d(90, 50.2), p), 0);
    // Parallel tangents.
    const AcGeLineSeg2d parallel = seg(100, 53, 200, 56);
    VdGeParabola untouched(AcGePoint2d(1, 2), 3, 4, 5);
    EXPECT_EQ(VdGeParabola::fillet_TT_LenProj(kFirst, parallel, 80, untouched), 0);
    expectParabola(untouched, 1, 2, 3, 4, 5, 0);
    EXPECT_EQ(VdGeParabola::fillet_TT_Radius(kFirst, parallel, 1600, p), 0);
    EXPECT_EQ(VdGeParabola::fillet_TT_PointOn(kFirst, parallel, AcGePoint2d(100, 51), p), 0);
    EXPECT_EQ(VdGeParabola::fillet_TT_Length(kFirst, parallel, 90, p), 0);
    // Vertical tangents.
    const AcGeLineSeg2d vertical = seg(100, 50, 100, 40);
    EXPECT_EQ(VdGeParabola::fillet_TT_LenProj(kFirst, vertical, 80, untouched), 0);
    EXPECT_EQ(VdGeParabola::fillet_TT_PointStart(vertical, kSecond, AcGePoint2d(100, 45), untouched), 0);
    expectParabola(untouched, 1, 2, 3, 4, 5, 0);
}

// With a level second tangent the horizontal lines through the first tangent's ends never
// meet it; the search still finds the curve through the point.
TEST(VdGeParabolaFillet, PointOnWithALevelSecondTangent)
{
    const AcGeLineSeg2d level = seg(100, 50, 200, 50);
    for (double length : {80.0, 150.0})
    {
        SCOPED_TRACE(length);
        VdGeParabola expected;
        ASSERT_EQ(VdGeParabola::fillet_TT_LenProj(kFirst, level, length, expected), 1);
        const AcGePoint2d on = expected.pointAtLengthProj(length / 2);
        VdGeParabola p;
        EXPECT_EQ(VdGeParabola::fillet_TT_PointOn(kFirst, level, on, p), 1);
        EXPECT_NEAR(p.lengthProj(), length, 1e-5);
        EXPECT_NEAR(p.gradeOut(), 0, 1e-15);
    }
}

TEST(VdGeParabolaFillet, AsymmetricPair)
{
    VdGeParabola first;
    VdGeParabola second;
    ASSERT_EQ(VdGeParabola::fillet_Asymmetrical_TT_LenProjMidShift(kFirst, kSecond, 40, 40, 0, first, second),
              1);
    expectParabola(first, 60, 48.8, 0.03, 0.005, 40, 1e-12);
    expectParabola(second, 100, 49.5, 0.005, -0.02, 40, 1e-12);

    // Unequal halves and a mid shift: the pair joins smoothly at the shifted station and meets
    // both tangents with their grades.
    ASSERT_EQ(VdGeParabola::fillet_Asymmetrical_TT_LenProjMidShift(kFirst, kSecond, 30, 50, 5, first, second),
              1);
    EXPECT_NEAR(first.endPoint().x, 105, 1e-12);
    EXPECT_TRUE(first.endPoint().isEqualTo(second.basePoint()));
    EXPECT_NEAR(first.gradeOut(), second.gradeIn(), 1e-15);
    EXPECT_NEAR(first.basePoint().y, 47 + 0.03 * 75, 1e-12);
    EXPECT_NEAR(second.endPoint().y, 50 - 0.02 * 55, 1e-12);
    EXPECT_NEAR(second.gradeOut(), -0.02, 1e-14);

    // The first curve would start before the first tangent.
    EXPECT_EQ(
        VdGeParabola::fillet_Asymmetrical_TT_LenProjMidShift(kFirst, kSecond, 120, 40, 0, first, second), 0);
    EXPECT_EQ(
        VdGeParabola::fillet_Asymmetrical_TT_LenProjMidShift(kFirst, kSecond, 120, 40, 0, first, second, 1),
        1);
    // The second curve would end beyond the second tangent.
    EXPECT_EQ(
        VdGeParabola::fillet_Asymmetrical_TT_LenProjMidShift(kFirst, kSecond, 40, 120, 0, first, second), 0);
    EXPECT_EQ(VdGeParabola::fillet_Asymmetrical_TT_LenProjMidShift(kFirst, kSecond, 40, 120, 0, first, second,
                                                                   0, 1),
              1);
}

// A sag leaving the level tangent y = 0 at (50, 0) with grade 0 and arriving at (150, 2) with
// grade 0.04 on a circle of radius 500 that touches it there.
struct TangentCircle
{
    VdGeParabola curve{AcGePoint2d(50, 0), 0.0, 0.04, 100};
    AcGeLineSeg2d line = seg(0, 0, 120, 0);
    AcGeCircArc2d arc;

    TangentCircle()
    {
        const AcGePoint2d touch = curve.endPoint();
        const AcGeVector2d up = AcGeVector2d(-0.04, 1).normal();
        const AcGePoint2d centre = touch + up * 500.0;
        // The arc about the touching point, counter-clockwise.
        const double angle = std::atan2(touch.y - centre.y, touch.x - centre.x);
        arc.set(centre, 500.0, angle - 0.3, angle + 0.3);
    }
};

TEST(VdGeParabolaFillet, TangentCircleFindsTheCurveItWasMadeFrom)
{
    const TangentCircle c;
    const AcGePoint2d start = c.curve.basePoint();
    const AcGePoint2d end = c.curve.endPoint();
    AcArray<VdGeParabola> list;
    EXPECT_EQ(VdGeParabola::fillet_TC_PointStart(c.line, c.arc, start, list), 1);
    EXPECT_TRUE(listHolds(list, c.curve, 1e-8));
    for (const VdGeParabola& p : list)
    {
        EXPECT_TRUE(c.arc.isOn(p.endPoint()));
        AcGeLine2d tangent;
        ASSERT_TRUE(c.arc.tangent(p.endPoint(), tangent));
        EXPECT_NEAR(tangent.direction().y / tangent.direction().x, p.gradeOut(), 1e-9);
    }
    VdGeParabola p;
    EXPECT_EQ(VdGeParabola::fillet_TC_PointEnd(c.line, c.arc, end, p), 1);
    EXPECT_TRUE(sameParabola(p, c.curve, 1e-8));
    EXPECT_EQ(VdGeParabola::fillet_TC_LenProj(c.line, c.arc, 100, list), 1);
    EXPECT_TRUE(listHolds(list, c.curve, 1e-7));
    EXPECT_EQ(VdGeParabola::fillet_TC_PointOn(c.line, c.arc, c.curve.pointAtLengthProj(40), list), 1);
    EXPECT_TRUE(listHolds(list, c.curve, 1e-6));
    EXPECT_EQ(VdGeParabola::fillet_TC_Radius(c.line, c.arc, c.curve.topRadius(), list), 1);
    EXPECT_TRUE(listHolds(list, c.curve, 1e-4));
    // The start point off the tangent: nothing.
    EXPECT_EQ(VdGeParabola::fillet_TC_PointStart(c.line, c.arc, AcGePoint2d(50, 1), list), 0);
    EXPECT_TRUE(list.isEmpty());
}

// The mirror image of a configuration gives the mirror images of its results.
TEST(VdGeParabolaFillet, CircleTangentMirrorsTangentCircle)
{
    const TangentCircle c;
    const double axis = c.arc.center().x;
    const AcGeLineSeg2d line = mirrored(c.line, axis);
    const AcGeCircArc2d arc = mirrored(c.arc, axis);
    const VdGeParabola expected = mirrored(c.curve, axis);
    AcArray<VdGeParabola> list;
    EXPECT_EQ(VdGeParabola::fillet_CT_PointEnd(arc, line, expected.endPoint(), list), 1);
    EXPECT_TRUE(listHolds(list, expected, 1e-8));
    VdGeParabola p;
    EXPECT_EQ(VdGeParabola::fillet_CT_PointStart(arc, line, expected.basePoint(), p), 1);
    EXPECT_TRUE(sameParabola(p, expected, 1e-8));
    EXPECT_EQ(VdGeParabola::fillet_CT_LenProj(arc, line, 100, list), 1);
    EXPECT_TRUE(listHolds(list, expected, 1e-7));
    EXPECT_EQ(VdGeParabola::fillet_CT_PointOn(arc, line, expected.pointAtLengthProj(60), list), 1);
    EXPECT_TRUE(listHolds(list, expected, 1e-6));
    EXPECT_EQ(VdGeParabola::fillet_CT_Radius(arc, line, expected.topRadius(), list), 1);
    EXPECT_TRUE(listHolds(list, expected, 1e-4));
    // Each result runs from the arc to the tangent towards higher stations.
    for (const VdGeParabola& q : list)
        EXPECT_GT(q.lengthProj(), 0);
    // A failed precondition leaves the output alone.
    VdGeParabola untouched(AcGePoint2d(1, 2), 3, 4, 5);
    EXPECT_EQ(VdGeParabola::fillet_CT_PointStart(arc, seg(0, 0, 0, 9), expected.basePoint(), untouched), 0);
    expectParabola(untouched, 1, 2, 3, 4, 5, 0);
}

// Two arcs touching a known curve at its ends.
TEST(VdGeParabolaFillet, CircleCircle)
{
    const VdGeParabola curve(AcGePoint2d(0, 10), 0.05, -0.03, 80);
    const AcGePoint2d start = curve.basePoint();
    const AcGePoint2d end = curve.endPoint();
    // arc1 below the start (a sag before the crest), arc2 below the end (a crest beyond it).
    const AcGePoint2d centre1 = start + AcGeVector2d(-0.05, 1).normal() * 400.0;
    const AcGePoint2d centre2 = end - AcGeVector2d(0.03, 1).normal() * 300.0;
    const double a1 = std::atan2(start.y - centre1.y, start.x - centre1.x);
    const double a2 = std::atan2(end.y - centre2.y, end.x - centre2.x);
    const AcGeCircArc2d arc1(centre1, 400.0, a1 - 0.2, a1 + 0.2);
    const AcGeCircArc2d arc2(centre2, 300.0, a2 - 0.2, a2 + 0.2);
    AcArray<VdGeParabola> list;
    EXPECT_EQ(VdGeParabola::fillet_CC_PointStart(arc1, arc2, start, list), 1);
    EXPECT_TRUE(listHolds(list, curve, 1e-8));
    EXPECT_EQ(VdGeParabola::fillet_CC_PointStart(arc1, arc2, AcGePoint2d(0, 11), list), 0); // off arc1
    // No seed source for a projection length; a radius no circular fillet has.
    EXPECT_EQ(VdGeParabola::fillet_CC_LenProj(arc1, arc2, 80, list), 1);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(VdGeParabola::fillet_CC_Radius(arc1, arc2, 1e-3, list), 1);
    EXPECT_TRUE(list.isEmpty());
}
// Of several candidates the first nearest to the condition is taken; of none, the default
// curve at the undefined point.
TEST(VdGeParabolaFillet, ClosestCandidate)
{
    AcArray<VdGeParabola> list;
    const VdGeParabola none = VdGeParabolaTestAccess::closest(list, VdGeParabola::kRadius, 100, 0);
    EXPECT_EQ(none.basePoint().x, -1e20);
    EXPECT_EQ(none.basePoint().y, -1e20);
    EXPECT_EQ(none.gradeIn(), 0);
    EXPECT_EQ(none.gradeOut(), 1);
    EXPECT_EQ(none.lengthProj(), 1);
    list.append(VdGeParabola(AcGePoint2d(0, 0), 0.02, -0.03, 50));  // radius 1000
    list.append(VdGeParabola(AcGePoint2d(5, 0), 0.02, -0.03, 150)); // radius 3000
    list.append(VdGeParabola(AcGePoint2d(9, 0), 0.03, -0.02, 50));  // radius 1000 again
    EXPECT_EQ(VdGeParabolaTestAccess::closest(list, VdGeParabola::kRadius, -1100, 0).basePoint().x, 0);
    EXPECT_EQ(VdGeParabolaTestAccess::closest(list, VdGeParabola::kLenProj, 140, 0).basePoint().x, 5);
    EXPECT_EQ(VdGeParabolaTestAccess::closest(list, VdGeParabola::kPointOn, 9, -0.01).basePoint().x, 9);
    EXPECT_EQ(VdGeParabolaTestAccess::closest(list, 7, 9, 0.1).basePoint().x, 0); // unknown: all 1e20
}
} // namespace
} // namespace vdGeParabolaFilletTest
