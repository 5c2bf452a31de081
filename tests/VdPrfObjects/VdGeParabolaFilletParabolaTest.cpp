// Parabolic fillets touching parabolas: each member asked for the curve its neighbours were
// built around gives it back, and the mirrored members give the mirror images.

#include "ParabolaTestAccess.h"
#include "VdGeParabola.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vdGeParabolaFilletParabolaTest
{
namespace
{
AcGeLineSeg2d seg(double x1, double y1, double x2, double y2)
{
    return AcGeLineSeg2d(AcGePoint2d(x1, y1), AcGePoint2d(x2, y2));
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

void expectUntouched(const VdGeParabola& p)
{
    EXPECT_EQ(p.basePoint().x, 1);
    EXPECT_EQ(p.basePoint().y, 2);
    EXPECT_EQ(p.gradeIn(), 3);
    EXPECT_EQ(p.gradeOut(), 4);
    EXPECT_EQ(p.lengthProj(), 5);
}

const VdGeParabola kUntouched(AcGePoint2d(1, 2), 3, 4, 5);

// P2: the crest from (60, 48.8) with grades 0.03 and -0.02 over 80. The curve leaving (0, 48)
// level and meeting P2 tangentially: grades 0 and 0.0281481..., L = 62.962..., touching P2 at
// its parameter 2.962962...
struct Configuration
{
    VdGeParabola second{AcGePoint2d(60, 48.8), 0.03, -0.02, 80};
    double f = 0.1 / 0.03375;
    VdGeParabola expected{AcGePoint2d(0, 48), 0.0, 0.03 - 0.000625 * (0.1 / 0.03375), 60 + 0.1 / 0.03375};
    // The neighbours before the curve: a level tangent, an arc and a crest level at (0, 48).
    AcGeLineSeg2d line = seg(-50, 48, 50, 48);
    AcGeCircArc2d arc{AcGePoint2d(0, -452), 500, M_PI / 2 - 0.2, M_PI / 2 + 0.2};
    VdGeParabola first{AcGePoint2d(-100, 47), 0.02, -0.01, 150};
};

TEST(VdGeParabolaFilletParabola, DirectionToParabola)
{
    const Configuration c;
    VdGeParabola p;
    ASSERT_EQ(VdGeParabola::fillet_VP_PointStart(AcGeVector2d(1, 0), c.second, AcGePoint2d(0, 48), p, 0), 1);
    EXPECT_TRUE(sameParabola(p, c.expected, 1e-12));
    EXPECT_NEAR(p.gradeOut(), 0.0281481481481481, 1e-15);
    EXPECT_NEAR(p.lengthProj(), 62.962962962962963, 1e-12);
    EXPECT_NEAR(p.endPoint().y, 48.886145404663923, 1e-12);
    EXPECT_NEAR(c.second.pointAtLengthProj(c.f).y, p.endPoint().y, 1e-12);

    // A vertical direction, and a direction whose curve would meet P2 nowhere (the
    // denominator of the contact parameter is 0): 0, the output unchanged.
    for (const AcGeVector2d& v : {AcGeVector2d(0, 1), AcGeVector2d(1, 0.0675)})
    {
        VdGeParabola untouched = kUntouched;
        EXPECT_EQ(VdGeParabola::fillet_VP_PointStart(v, c.second, AcGePoint2d(0, 48), untouched, 1), 0);
        expectUntouched(untouched);
    }
    // The contact beyond P2: 0 unless extended.
    EXPECT_EQ(VdGeParabola::fillet_VP_PointStart(AcGeVector2d(1, -0.2), c.second, AcGePoint2d(0, 48), p, 0),
              0);
    EXPECT_EQ(VdGeParabola::fillet_VP_PointStart(AcGeVector2d(1, -0.2), c.second, AcGePoint2d(0, 48), p, 1),
              1);

    // The mirror image about x = 200 gives the mirror image.
    VdGeParabola first = c.second;
    first.mirrorVert(AcGePoint2d(200, 0));
    VdGeParabola expected = c.expected;
    expected.mirrorVert(AcGePoint2d(200, 0));
    ASSERT_EQ(VdGeParabola::fillet_PV_PointEnd(first, AcGeVector2d(-1, 0), AcGePoint2d(400, 48), p, 0), 1);
    EXPECT_TRUE(sameParabola(p, expected, 1e-9));
    VdGeParabola untouched = kUntouched;
    EXPECT_EQ(VdGeParabola::fillet_PV_PointEnd(first, AcGeVector2d(0, 1), AcGePoint2d(400, 48), untouched, 0),
              0);
    expectUntouched(untouched);
}

TEST(VdGeParabolaFilletParabola, TangentToParabolaAndItsMirror)
{
    const Configuration c;
    VdGeParabola p;
    EXPECT_EQ(VdGeParabola::fillet_TP_PointStart(c.line, c.second, AcGePoint2d(0, 48), p), 1);
    EXPECT_TRUE(sameParabola(p, c.expected, 1e-12));
    EXPECT_EQ(VdGeParabola::fillet_TP_PointEnd(c.line, c.second, c.expected.endPoint(), p), 1);
    EXPECT_TRUE(sameParabola(p, c.expected, 1e-9));
    EXPECT_EQ(VdGeParabola::fillet_TP_PointOn(c.line, c.second, c.expected.pointAtLengthProj(30), p), 1);
    EXPECT_TRUE(sameParabola(p, c.expected, 1e-6));
    AcArray<VdGeParabola> list;
    EXPECT_EQ(VdGeParabola::fillet_TP_Radius(c.line, c.second, c.expected.topRadius(), list), 1);
    EXPECT_TRUE(listHolds(list, c.expected, 1e-8));
    for (const VdGeParabola& q : list)
        EXPECT_GE(q.lengthProj(), 0);
    // A radius of the other sign fits this sag nowhere.
    EXPECT_EQ(VdGeParabola::fillet_TP_Radius(c.line, c.second, -c.expected.topRadius(), list), 0);
    EXPECT_TRUE(list.isEmpty());
    // An end point off P2.
    VdGeParabola untouched = kUntouched;
    EXPECT_EQ(VdGeParabola::fillet_TP_PointEnd(c.line, c.second, AcGePoint2d(63, 50), untouched), 0);
    expectUntouched(untouched);

    // Mirrored about x = 300: P2 becomes the first neighbour, the tangent the second.
    const double axis = 300;
    VdGeParabola first = c.second;
    first.mirrorVert(AcGePoint2d(axis, 0));
    const AcGeLineSeg2d line = seg(2 * axis + 50, 48, 2 * axis - 50, 48);
    VdGeParabola expected = c.expected;
    expected.mirrorVert(AcGePoint2d(axis, 0));
    EXPECT_EQ(VdGeParabola::fillet_PT_PointStart(first, line, expected.basePoint(), p), 1);
    EXPECT_TRUE(sameParabola(p, expected, 1e-9));
    EXPECT_EQ(VdGeParabola::fillet_PT_PointEnd(first, line, expected.endPoint(), p), 1);
    EXPECT_TRUE(sameParabola(p, expected, 1e-9));
    EXPECT_EQ(VdGeParabola::fillet_PT_PointOn(first, line, expected.pointAtLengthProj(30), p), 1);
    EXPECT_TRUE(sameParabola(p, expected, 1e-6));
    EXPECT_EQ(VdGeParabola::fillet_PT_Radius(first, line, expected.topRadius(), list), 1);
    EXPECT_TRUE(listHolds(list, expected, 1e-8));
}

TEST(VdGeParabolaFilletParabola, ArcToParabolaAndItsMirror)
{
    const Configuration c;
    VdGeParabola p;
    EXPECT_EQ(VdGeParabola::fillet_CP_PointStart(c.arc, c.second, AcGePoint2d(0, 48), p), 1);
    EXPECT_TRUE(sameParabola(p, c.expected, 1e-9));
    AcArray<VdGeParabola> list;
    EXPECT_EQ(VdGeParabola::fillet_CP_PointEnd(c.arc, c.second, c.expected.endPoint(), list), 1);
    EXPECT_TRUE(listHolds(list, c.expected, 1e-7));
    EXPECT_EQ(VdGeParabola::fillet_CP_PointOn(c.arc, c.second, c.expected.pointAtLengthProj(30), list), 1);
    EXPECT_TRUE(listHolds(list, c.expected, 1e-6));
    EXPECT_EQ(VdGeParabola::fillet_CP_Radius(c.arc, c.second, c.expected.topRadius(), list), 1);
    EXPECT_TRUE(listHolds(list, c.expected, 1e-4));
    // A start point off the arc.
    VdGeParabola untouched = kUntouched;
    EXPECT_EQ(VdGeParabola::fillet_CP_PointStart(c.arc, c.second, AcGePoint2d(0, 49), untouched), 0);
    expectUntouched(untouched);

    // Mirrored about the arc's centre line x = 0.
    VdGeParabola first = c.second;
    first.mirrorVert(AcGePoint2d(0, 0));
    AcGeCircArc2d arc = c.arc;
    arc.mirror(AcGeLine2d(AcGePoint2d(0, 0), AcGeVector2d(0, 1)));
    VdGeParabola expected = c.expected;
    expected.mirrorVert(AcGePoint2d(0, 0));
    EXPECT_EQ(VdGeParabola::fillet_PC_PointStart(first, arc, expected.basePoint(), list), 1);
    EXPECT_TRUE(listHolds(list, expected, 1e-7));
    EXPECT_EQ(VdGeParabola::fillet_PC_PointEnd(first, arc, expected.endPoint(), p), 1);
    EXPECT_TRUE(sameParabola(p, expected, 1e-9));
    EXPECT_EQ(VdGeParabola::fillet_PC_PointOn(first, arc, expected.pointAtLengthProj(30), list), 1);
    EXPECT_TRUE(listHolds(list, expected, 1e-6));
    EXPECT_EQ(VdGeParabola::fillet_PC_Radius(first, arc, expected.topRadius(), list), 1);
    EXPECT_TRUE(listHolds(list, expected, 1e-4));
}

TEST(VdGeParabolaFilletParabola, ParabolaToParabola)
{
    const Configuration c;
    VdGeParabola p;
    EXPECT_EQ(VdGeParabola::fillet_PP_PointStart(c.first, c.second, AcGePoint2d(0, 48), p), 1);
    EXPECT_TRUE(sameParabola(p, c.expected, 1e-9));
    EXPECT_EQ(VdGeParabola::fillet_PP_PointEnd(c.first, c.second, c.expected.endPoint(), p), 1);
    EXPECT_TRUE(sameParabola(p, c.expected, 1e-9));
    EXPECT_EQ(VdGeParabola::fillet_PP_PointOn(c.first, c.second, c.expected.pointAtLengthProj(30), p), 1);
    EXPECT_TRUE(sameParabola(p, c.expected, 1e-6));
    AcArray<VdGeParabola> list;
    EXPECT_EQ(VdGeParabola::fillet_PP_Radius(c.first, c.second, c.expected.topRadius(), list), 1);
    EXPECT_TRUE(listHolds(list, c.expected, 1e-4));
    // A start point one unit off P1: 0, the output untouched.
    VdGeParabola untouched = kUntouched;
    EXPECT_EQ(VdGeParabola::fillet_PP_PointStart(c.first, c.second, AcGePoint2d(0, 49), untouched), 0);
    expectUntouched(untouched);
    EXPECT_EQ(VdGeParabola::fillet_PP_PointEnd(c.first, c.second, AcGePoint2d(100, 10), untouched), 0);
    expectUntouched(untouched);
}

TEST(VdGeParabolaFilletParabola, CommonTangents)
{
    // Two equal crests 200 apart share the level line through their tops.
    const VdGeParabola left(AcGePoint2d(-50, 0), 0.05, -0.05, 100);
    const VdGeParabola right(AcGePoint2d(150, 0), 0.05, -0.05, 100);
    AcGeLineSeg2d segment = seg(1, 2, 3, 4);
    ASSERT_EQ(VdGeParabola::fillet_Tangent_PP(left, right, segment), 1);
    EXPECT_NEAR(segment.startPoint().x, 0, 1e-4);
    EXPECT_NEAR(segment.startPoint().y, 1.25, 1e-8);
    EXPECT_NEAR(segment.endPoint().x, 200, 1e-4);
    EXPECT_NEAR(segment.endPoint().y, 1.25, 1e-8);
    // The same crest lifted by 10 touches no line that touches the first.
    segment = seg(1, 2, 3, 4);
    const VdGeParabola lifted(AcGePoint2d(-50, 10), 0.05, -0.05, 100);
    EXPECT_EQ(VdGeParabola::fillet_Tangent_PP(left, lifted, segment), 0);
    EXPECT_TRUE(segment.startPoint().isEqualTo(AcGePoint2d(1, 2)));
    EXPECT_TRUE(segment.endPoint().isEqualTo(AcGePoint2d(3, 4)));

    // A circle below the level line through the top, touching it beside the crest; for an
    // arc starting beyond pi the point of a grade is sought on the upper half of the circle.
    const AcGeCircArc2d circle(AcGePoint2d(300, -48.75), 50, M_PI + 0.1, 2 * M_PI - 0.1);
    ASSERT_EQ(VdGeParabola::fillet_Tangent_PC(left, circle, segment), 1);
    EXPECT_NEAR(segment.startPoint().y, 1.25, 1e-8);
    EXPECT_NEAR(segment.endPoint().x, 300, 1e-4);
    EXPECT_NEAR(segment.endPoint().y, 1.25, 1e-8);
}

// The point of the circle with a grade: the lowest point for grade 0 of a counter-clockwise
// arc starting below pi and below its end, the highest for one starting beyond pi.
TEST(VdGeParabolaFilletParabola, PointByGrade)
{
    const AcGePoint2d centre(10, 20);
    const AcGePoint2d low = VdGeParabolaTestAccess::pointByGrade(AcGeCircArc2d(centre, 5, 0.5, 2.0), 0.0);
    EXPECT_NEAR(low.x, 10, 1e-12);
    EXPECT_NEAR(low.y, 15, 1e-12);
    const AcGePoint2d high = VdGeParabolaTestAccess::pointByGrade(AcGeCircArc2d(centre, 5, 4.0, 5.0), 0.0);
    EXPECT_NEAR(high.y, 25, 1e-12);
    // Where the circle's slope is the grade: the radius there is perpendicular to (1, grade).
    const AcGePoint2d sloped = VdGeParabolaTestAccess::pointByGrade(AcGeCircArc2d(centre, 5, 0.5, 2.0), 0.3);
    EXPECT_NEAR((sloped - centre).dotProduct(AcGeVector2d(1, 0.3)), 0, 1e-12);
    EXPECT_NEAR(sloped.distanceTo(centre), 5, 1e-12);
}
} // namespace
} // namespace vdGeParabolaFilletParabolaTest
