// The circle-circle members of VdGeFillet: the order in which each passes its values (shown by
// where the givens land in the results), the flag-to-mode mapping, and that a refused
// construction leaves every object of the caller as it was. Positions are checked against the
// clothoid law by quadrature (ClothoidTruth.h).
#include "ClothoidTruth.h"
#include "VdGeFillet.h"
#include "VdGeSpiral.h"

#include "VdMathematicsNative.h"

#include "ge/AcGeCircArc2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vdGeFilletCircleCircleTest
{
namespace
{

using truth::P2;

// A state of travel: point, heading, counter-clockwise curvature.
struct St
{
    // Position in the plane of the circles; onCircle puts it on a circle and advance moves it
    // along a clothoid.
    P2 p;
    double heading;
    // Signed inverse radius: positive turns left, negative turns right, 0 is a straight line. A
    // left-hand circle of radius 100 gives 0.01, a right-hand one -0.01.
    double k;
};

// Copies a spiral's defining values into the independent truth curve, so that the tests integrate
// positions themselves instead of asking the spiral for them. The signed start radius is passed on
// as it is, since both types use its sign for the turning sense.
truth::Clothoid clothoidOf(const VdGeSpiral& s)
{
    // The order is start radius, end radius, length, base point, start heading. It must match the
    // field order of truth::Clothoid, because the aggregate is filled by position.
    return {s.startRadius(),
            s.endRadius(),
            s.baseLength(),
            {s.basePoint().x, s.basePoint().y},
            std::atan2(s.startDirection().y, s.startDirection().x)};
}

// The curvature is negated because the truth curve counts clockwise as positive while St counts
// counter-clockwise as positive.
St startOf(const VdGeSpiral& s)
{
    const truth::Clothoid c = clothoidOf(s);
    return {c.base, c.heading0, -c.curvature(0)};
}

// Evaluates the truth curve at its full length, so an error in the spiral's own point routines
// cannot hide a wrong answer. The curvature changes sign as in startOf.
St endOf(const VdGeSpiral& s)
{
    const truth::Clothoid c = clothoidOf(s);
    return {c.point(c.length), c.heading(c.length), -c.curvature(c.length)};
}

// Forward construction of the truth: a element of counter-clockwise curvature k0 -> k1.
St advance(const St& s, double k0, double k1, double len)
{
    // A start curvature of 0 has no sign, so the turning sense is then taken from the end. With k0
    // = 0 and k1 = 1/80 the sense is counter-clockwise.
    const double kn = k0 != 0 ? k0 : k1;
    const double sign = kn > 0 ? -1.0 : 1.0;
    // The sense sits in the start radius alone, negative for counter-clockwise, and the end radius
    // is a magnitude; 1e20 stands for straight. So 0 to 1/80 becomes radii -1e20 and 80, and -0.01
    // to -0.001 becomes 100 and 1000. Curvatures of opposite sign cannot be expressed in one call,
    // because the sign of k1 is dropped.
    const truth::Clothoid c{k0 == 0 ? sign * 1e20 : -1.0 / k0, k1 == 0 ? 1e20 : 1.0 / std::fabs(k1), len, s.p,
                            s.heading};
    // The end curvature is returned as it was given, not recomputed from the radius, so a
    // following advance sees an exact 0 where the element ends straight.
    return {c.point(len), c.heading(len), k1};
}

// Builds the circle of curvature at a state by going 1/k along the left normal. At the origin with
// heading 0 and k = -0.01 the centre is (0, -100) and the radius 100. A k of 0 has no such circle
// and must not be passed.
AcGeCircArc2d circleAt(const St& s)
{
    return AcGeCircArc2d(AcGePoint2d(s.p.x - std::sin(s.heading) / s.k, s.p.y + std::cos(s.heading) / s.k),
                         std::fabs(1.0 / s.k), 0.0, 2.0 * M_PI);
}

// Makes a state tangent to the circle at the given polar angle; sense 1 travels counter-clockwise,
// -1 clockwise. The curvature is a separate argument because a path may leave the circle
// tangentially with another one, as the arc of radius 1000 does in ExternalArcMembers.
St onCircle(const AcGeCircArc2d& c, double angle, double k, int sense)
{
    return {{c.center().x + c.radius() * std::cos(angle), c.center().y + c.radius() * std::sin(angle)},
            angle + sense * M_PI / 2,
            k};
}

// Checks that a state continues the circle in point, heading and curvature. The curvature is what
// tells a clothoid that runs smoothly into the circle from a curve that is merely tangent to it.
void expectOnCircle(const St& s, const AcGeCircArc2d& c, int sense, const char* what)
{
    SCOPED_TRACE(what);
    const P2 centre{c.center().x, c.center().y};
    EXPECT_NEAR(truth::dist(s.p, centre), c.radius(), 1e-8);
    const double radial = std::atan2(s.p.y - centre.y, s.p.x - centre.x);
    // The remainder folds the difference into -pi to pi, so headings that differ by a full turn
    // still agree.
    EXPECT_NEAR(std::remainder(s.heading - radial - sense * M_PI / 2, 2 * M_PI), 0.0, 1e-9);
    // The tolerance shrinks with the curvature itself, which keeps the check equally strict for
    // circles of radius 40 and 400.
    EXPECT_NEAR(s.k, sense / c.radius(), 1e-9 / c.radius());
}

// Compares exactly, without a tolerance: the circle must not have been written at all, and even a
// recomputed equal circle could differ in the last digit.
void expectSameCircle(const AcGeCircArc2d& a, const AcGeCircArc2d& b)
{
    EXPECT_EQ(a.center().x, b.center().x);
    EXPECT_EQ(a.center().y, b.center().y);
    EXPECT_EQ(a.radius(), b.radius());
    EXPECT_EQ(a.startAng(), b.startAng());
    EXPECT_EQ(a.endAng(), b.endAng());
}

// A spiral the routines never produce, to see that a refused call leaves it alone.
VdGeSpiral marker()
{
    // The arguments are base point, direction, start radius, end radius, length and offset. The
    // offset of 2.5 also shows on success whether a member keeps the caller's offset.
    return VdGeSpiral(AcGePoint2d(7, 7), AcGeVector2d(0, 1), 1e20, 33.0, 44.0, 2.5);
}

// Compares three values that a solved spiral would change: length, end radius and base point.
void expectMarker(const VdGeSpiral& s)
{
    EXPECT_EQ(44.0, s.baseLength());
    EXPECT_EQ(33.0, s.endRadius());
    EXPECT_EQ(7.0, s.basePoint().x);
}

// The common first circle, of curvature 0.01. Members that take it by non-const reference get a
// copy, which is then compared with this one.
const AcGeCircArc2d kC1(AcGePoint2d(0, 0), 100.0, 0.0, 2.0 * M_PI);

TEST(VdGeFilletCircleCircle, EggClothoidAndItsFixedTwin)
{
    // c2: where a clothoid of 80 from c1 to radius 60 ends.
    const AcGeCircArc2d c2 = circleAt(advance(onCircle(kC1, 0.4, 0.01, 1), 0.01, 1 / 60.0, 80));
    // On success u receives the length and w the clothoid's parameter, as the relation checked
    // below shows.
    double u = 0, w = 0;
    VdGeSpiral s1 = marker(), s2 = marker();
    // An assertion that stops the test on failure, since the checks after it would otherwise read
    // the markers.
    ASSERT_EQ(0, VdGeFillet::math_fillet_CC_clothoid(kC1, c2, u, w, s1, s2));
    // c2 was built from a counter-clockwise path, yet a clockwise answer exists too: it is the
    // mirror image in the line through the two centres. The first spiral receives the clockwise
    // one, the second the counter-clockwise one.
    expectOnCircle(startOf(s1), kC1, -1, "clockwise start");
    expectOnCircle(endOf(s1), c2, -1, "clockwise end");
    expectOnCircle(startOf(s2), kC1, 1, "counter-clockwise start");
    expectOnCircle(endOf(s2), c2, 1, "counter-clockwise end");
    EXPECT_NEAR(80.0, u, 1e-8);
    // The length is the squared parameter times the change of curvature: 1/60 - 1/100 is 1/150, so
    // a length of 80 needs w * w = 12000, with w about 109.5.
    EXPECT_NEAR(u, w * w * (1 / 60.0 - 0.01), 1e-8);
    // The offset is still the marker's, so the member sets the geometry and leaves the caller's
    // offset.
    EXPECT_EQ(2.5, s1.offset());

    // A clothoid of 200 turns by 2.7: the fixed twin refuses it and writes nothing.
    const AcGeCircArc2d far = circleAt(advance(onCircle(kC1, 0.4, 0.01, 1), 0.01, 1 / 60.0, 200));
    double fu = 3, fw = 4;
    VdGeSpiral f1 = marker(), f2 = marker();
    // The plain member accepts the same circles, which shows that the refusal below comes from the
    // fixed twin's stricter limits and not from a lack of solutions. The turn is 200 times the
    // mean curvature 0.01333, about 2.67.
    EXPECT_EQ(0, VdGeFillet::math_fillet_CC_clothoid(kC1, far, u, w, s1, s2));
    EXPECT_EQ(-3, VdGeFillet::math_fillet_fix_CC_clothoid(kC1, far, fu, fw, f1, f2));
    EXPECT_EQ(3, fu);
    EXPECT_EQ(4, fw);
    expectMarker(f1);
    expectMarker(f2);
}

TEST(VdGeFilletCircleCircle, PointMembersMoveOnlyTheOtherCircle)
{
    // The angles 0.25 and 1.5 are unlike those of a full circle, so a circle rebuilt from centre
    // and radius alone would be noticed.
    const AcGeCircArc2d c2(AcGePoint2d(500, 500), 40.0, 0.25, 1.5);
    // Start given on c1: c2 moves to the clothoid's end, its radius and angles kept.
    {
        AcGeCircArc2d moved = c2;
        VdGeSpiral s = marker();
        double u = 0;
        // The given point (0, 150) is off c1 and is carried along its ray to (0, 100). The value
        // 30 is the clothoid's parameter, not its length, and flag 1 asks for clockwise travel.
        ASSERT_EQ(0, VdGeFillet::math_fillet_CC_clothoid_point_start(kC1, moved, AcGePoint2d(0, 150), 30.0, 1,
                                                                     s, u));
        EXPECT_NEAR(0.0, s.basePoint().x, 1e-9);
        EXPECT_NEAR(100.0, s.basePoint().y, 1e-9);
        expectOnCircle(startOf(s), kC1, -1, "start");
        expectOnCircle(endOf(s), moved, -1, "end");
        // Squared parameter times change of curvature: 900 * (0.025 - 0.01) = 13.5.
        EXPECT_NEAR(900.0 * (1 / 40.0 - 0.01), u, 1e-9);
        EXPECT_EQ(40.0, moved.radius());
        EXPECT_EQ(0.25, moved.startAng());
        EXPECT_EQ(1.5, moved.endAng());
    }
    // End given on c2: c1 moves.
    {
        AcGeCircArc2d moved = kC1;
        VdGeSpiral s = marker();
        double u = 0;
        // Here the point (540, 500) already lies on c2, whose centre is (500, 500) and radius 40.
        // Flag 2 asks for counter-clockwise travel, and the first circle is the one that gets
        // moved.
        ASSERT_EQ(0, VdGeFillet::math_fillet_CC_clothoid_point_end(moved, c2, AcGePoint2d(540, 500), 30.0, 2,
                                                                   s, u));
        expectOnCircle(startOf(s), moved, 1, "start");
        const St e = endOf(s);
        EXPECT_NEAR(540.0, e.p.x, 1e-8);
        expectOnCircle(e, c2, 1, "end");
        EXPECT_EQ(100.0, moved.radius());
    }
    // The flag goes through unchanged: 5 is no sense the routine knows, so nothing moves.
    {
        AcGeCircArc2d moved = c2;
        AcGeCircArc2d kept = kC1;
        VdGeSpiral s = marker();
        double u = 9;
        // The values 9 and the marker would show a write made before the flag was checked.
        EXPECT_EQ(-1, VdGeFillet::math_fillet_CC_clothoid_point_start(kept, moved, AcGePoint2d(0, 150), 30.0,
                                                                      5, s, u));
        expectSameCircle(c2, moved);
        expectSameCircle(kC1, kept);
        expectMarker(s);
        EXPECT_EQ(9, u);
        // 0 is refused here as well, unlike in the S and U members below, where 0 selects the
        // counter-clockwise mode.
        EXPECT_EQ(-1, VdGeFillet::math_fillet_CC_clothoid_point_end(kept, moved, AcGePoint2d(0, 150), 30.0, 0,
                                                                    s, u));
        expectSameCircle(kC1, kept);
    }
}

TEST(VdGeFilletCircleCircle, LengthCurveAppendsEverySolution)
{
    // A clothoid of 150 from c1 to radius 1000, an arc of 300, and the circle it touches.
    const St e = advance(advance(onCircle(kC1, 0.3, -0.01, -1), -0.01, -0.001, 150), -0.001, -0.001, 300);
    const AcGeCircArc2d arcCircle = circleAt(e);
    // A unit vector from the path's end towards the arc's centre; dividing by the arc radius 1000
    // gives it length 1.
    const double ux = (arcCircle.center().x - e.p.x) / 1000, uy = (arcCircle.center().y - e.p.y) / 1000;
    // The centre lies 80 from e on the arc's own side, so c2 touches the arc from inside, exactly
    // at e. The construction therefore has at least one known solution.
    const AcGeCircArc2d c2(AcGePoint2d(e.p.x + 80 * ux, e.p.y + 80 * uy), 80.0, 0.0, 2 * M_PI);

    AcGeCircArc2d c1 = kC1;
    AcGeVoidPointerArray spirals, arcs;
    ASSERT_EQ(0, VdGeFillet::math_fillet_CC_clothoid_length_curve(c1, c2, 150.0, 1000.0, spirals, arcs));
    const int n = spirals.length();
    // At least two solutions: the constructed one and its mirror image in the line of centres.
    ASSERT_GE(n, 2);
    // The arrays run in parallel: the arc at an index continues the spiral at the same index.
    ASSERT_EQ(n, arcs.length());
    // The member takes c1 by non-const reference, so its being left unmoved is checked explicitly.
    expectSameCircle(kC1, c1);
    // The second call's objects follow the first's.
    ASSERT_EQ(0, VdGeFillet::math_fillet_CC_clothoid_length_curve(c1, c2, 150.0, 1000.0, spirals, arcs));
    ASSERT_EQ(2 * n, spirals.length());
    for (int i = 0; i < 2 * n; ++i)
    {
        SCOPED_TRACE(i);
        // The arrays hold untyped pointers, so the types must be known here: spirals in the first,
        // arcs in the second.
        const VdGeSpiral* s = static_cast<const VdGeSpiral*>(spirals[i]);
        const AcGeCircArc2d* a = static_cast<const AcGeCircArc2d*>(arcs[i]);
        // The answers come in both senses and in no assumed order, so the expected sense is read
        // from the sign of the start radius: positive is clockwise.
        const int sense = s->startRadius() > 0 ? -1 : 1;
        EXPECT_GT(s->endRadius(), 0.0); // a magnitude, whatever the sense
        // These spirals are created by the member and have no caller's offset to keep.
        EXPECT_EQ(0.0, s->offset());
        EXPECT_NEAR(150.0, s->baseLength(), 1e-9);
        expectOnCircle(startOf(*s), kC1, sense, "start");
        const St se = endOf(*s);
        // The arc starts where the spiral ends, the end being found by quadrature.
        EXPECT_NEAR(se.p.x, a->startPoint().x, 1e-8);
        EXPECT_NEAR(se.p.y, a->startPoint().y, 1e-8);
        EXPECT_NEAR(1000.0, a->radius(), 1e-6);
        EXPECT_EQ(sense < 0, a->isClockWise());
        // The arc ends on c2.
        const AcGePoint2d end = a->endPoint();
        EXPECT_NEAR(80.0, std::hypot(end.x - c2.center().x, end.y - c2.center().y), 1e-6);
    }
    // The caller owns the appended objects. Each needs the cast back to its real type, because
    // deleting through a void pointer would be undefined behaviour.
    for (int i = 0; i < spirals.length(); ++i)
    {
        delete static_cast<VdGeSpiral*>(spirals[i]);
        delete static_cast<AcGeCircArc2d*>(arcs[i]);
    }
    // No solution for a radius equal to c2's: both arrays untouched.
    AcGeVoidPointerArray none, noArcs;
    // The code is 0 although nothing was found, so a caller must look at the array's length to
    // learn whether there is a solution.
    EXPECT_EQ(0, VdGeFillet::math_fillet_CC_clothoid_length_curve(c1, c2, 150.0, 80.0, none, noArcs));
    EXPECT_EQ(0, none.length());
    // A negative length is an invalid given and yields a negative code, in contrast to the valid
    // but unsolvable case above.
    EXPECT_EQ(-1, VdGeFillet::math_fillet_fix_CC_clothoid_length_curve(c1, c2, -1.0, 80.0, none, noArcs));
    EXPECT_EQ(0, none.length());
}

TEST(VdGeFilletCircleCircle, ClothoidFromTriangle)
{
    // The path runs along +x to p2 and then turns right towards p3, by atan(40/50), about 0.675.
    const AcGePoint2d p1(0, 0), p2(100, 0), p3(150, -40);
    VdGeSpiral s = marker();
    ASSERT_EQ(0, VdGeFillet::math_fillet_clothoid_from_triangle(p1, p2, p3, s));
    EXPECT_GT(s.startRadius(), 0.0); // a right turn
    const St e = endOf(s);
    // The end is held at p3 with the heading of the second leg, while the start is free to slide
    // along the line of the first leg; hence only its y is checked below.
    EXPECT_NEAR(150.0, e.p.x, 1e-8);
    EXPECT_NEAR(-40.0, e.p.y, 1e-8);
    EXPECT_NEAR(std::atan2(-40.0, 50.0), e.heading, 1e-9);
    EXPECT_NEAR(0.0, s.basePoint().y, 1e-9);
    // With p1 close to p2 the start falls before p1: only the fixed twin refuses.
    VdGeSpiral f = marker();
    EXPECT_EQ(0, VdGeFillet::math_fillet_clothoid_from_triangle(AcGePoint2d(95, 0), p2, p3, s));
    EXPECT_EQ(-3, VdGeFillet::math_fillet_fix_clothoid_from_triangle(AcGePoint2d(95, 0), p2, p3, f));
    expectMarker(f);
}

// ---- S and U ----

const double kIn = 60, kOut = 40, kTangent = 25;

// One row for each S or U member, with what the shared test needs to build the matching circles
// and judge the answer.
struct SURow
{
    // More than a label: the test searches it for "in", "out", "ratio" and "tangent" to choose its
    // length checks, so renaming a row can silently drop or add one.
    const char* name;
    // True when the path goes round c2 in the sense opposite to c1, false when both senses are
    // equal.
    bool s;
    // True when a straight piece joins the two clothoids; such members also return its two end
    // points.
    bool straight;
    // One signature for both kinds of member. Those without a straight piece ignore the two
    // points.
    int (*call)(const AcGeCircArc2d&, const AcGeCircArc2d&, int, VdGeSpiral&, AcGePoint2d&, AcGePoint2d&,
                VdGeSpiral&);
};

// A macro because the member's name has to be pasted in. The lambda captures nothing, which is
// what lets it convert to the plain function pointer in SURow; the constants are at namespace
// scope and need no capture.
#define VDT_PLAIN(member, value)                                                                             \
    [](const AcGeCircArc2d& a, const AcGeCircArc2d& b, int f, VdGeSpiral& x, AcGePoint2d&, AcGePoint2d&,     \
       VdGeSpiral& y) { return VdGeFillet::member(a, b, value, f, x, y); }
// As above for members with two givens, whose end points of the straight piece are passed through.
#define VDT_STRAIGHT(member, v1, v2)                                                                         \
    [](const AcGeCircArc2d& a, const AcGeCircArc2d& b, int f, VdGeSpiral& x, AcGePoint2d& q1,                \
       AcGePoint2d& q2, VdGeSpiral& y) { return VdGeFillet::member(a, b, v1, v2, f, x, q1, q2, y); }

// The givens come from the same three constants as the path in the test, so that path solves each
// row. The ratio is length in over length out, 60 / 40 = 1.5. In the two "in out" rows the
// straight length is not given but solved for.
const SURow kSU[] = {
    {"S in", true, false, VDT_PLAIN(math_fillet_CC_clothoid_S_clothoid_in_length, kIn)},
    {"U in", false, false, VDT_PLAIN(math_fillet_CC_clothoid_U_clothoid_in_length, kIn)},
    {"S out", true, false, VDT_PLAIN(math_fillet_CC_clothoid_S_clothoid_out_length, kOut)},
    {"U out", false, false, VDT_PLAIN(math_fillet_CC_clothoid_U_clothoid_out_length, kOut)},
    {"S ratio", true, false, VDT_PLAIN(math_fillet_CC_clothoid_S_clothoid_length_ratio, kIn / kOut)},
    {"U ratio", false, false, VDT_PLAIN(math_fillet_CC_clothoid_U_clothoid_length_ratio, kIn / kOut)},
    {"S in tangent", true, true,
     VDT_STRAIGHT(math_fillet_CC_clothoid_S_tangent_clothoid_in_length_tangent_length, kIn, kTangent)},
    {"U in tangent", false, true,
     VDT_STRAIGHT(math_fillet_CC_clothoid_U_tangent_clothoid_in_length_tangent_length, kIn, kTangent)},
    {"S out tangent", true, true,
     VDT_STRAIGHT(math_fillet_CC_clothoid_S_tangent_clothoid_out_length_tangent_length, kOut, kTangent)},
    {"U out tangent", false, true,
     VDT_STRAIGHT(math_fillet_CC_clothoid_U_tangent_clothoid_out_length_tangent_length, kOut, kTangent)},
    {"S in out", true, true,
     VDT_STRAIGHT(math_fillet_CC_clothoid_S_tangent_clothoid_in_length_out_length, kIn, kOut)},
    {"U in out", false, true,
     VDT_STRAIGHT(math_fillet_CC_clothoid_U_tangent_clothoid_in_length_out_length, kIn, kOut)},
};

TEST(VdGeFilletCircleCircle, SAndUMembersPassTheirGivensAndMode)
{
    for (const SURow& row : kSU)
        for (int flag : {0, -4})
        {
            SCOPED_TRACE(std::string(row.name) + " flag " + std::to_string(flag));
            // Flag 0 is mode 2 (counter-clockwise round c1), any other flag mode 1.
            const int sense1 = flag == 0 ? 1 : -1;
            const int sense2 = row.s ? -sense1 : sense1;
            // The truth path leaves c1 at angle 1.0 and loses its curvature over 60; the optional
            // straight piece and a clothoid of 40 up to radius 80 follow. c2 is the circle at its
            // end, so a solution is known to exist.
            St e = advance(onCircle(kC1, 1.0, sense1 / 100.0, sense1), sense1 / 100.0, 0, kIn);
            if (row.straight)
                e = advance(e, 0, 0, kTangent);
            const AcGeCircArc2d c2 = circleAt(advance(e, 0, sense2 / 80.0, kOut));
            VdGeSpiral s1 = marker(), s2 = marker();
            // Coordinates that no check below would accept as a solved point, to show whether the
            // member wrote them.
            AcGePoint2d q1(-1, -1), q2(-1, -1);
            ASSERT_EQ(0, row.call(kC1, c2, flag, s1, q1, q2, s2));
            expectOnCircle(startOf(s1), kC1, sense1, "start");
            expectOnCircle(endOf(s2), c2, sense2, "end");
            // Both S and U pass through zero curvature at the joint; they differ in the side to
            // which the second clothoid then bends.
            EXPECT_NEAR(0.0, endOf(s1).k, 1e-12);
            const std::string name = row.name;
            if (name.find("in") != std::string::npos)
            {
                EXPECT_NEAR(kIn, s1.baseLength(), 1e-9);
            }
            if (name.find("out") != std::string::npos)
            {
                EXPECT_NEAR(kOut, s2.baseLength(), 1e-9);
            }
            // Only the quotient is given to these members, so only the quotient is checked and not
            // the single lengths.
            if (name.find("ratio") != std::string::npos)
            {
                EXPECT_NEAR(kIn / kOut, s1.baseLength() / s2.baseLength(), 1e-9);
            }
            if (name.find("tangent") != std::string::npos)
            {
                EXPECT_NEAR(kTangent, q1.distanceTo(q2), 1e-8);
            }
            if (row.straight)
            {
                // The first point is the end of the first clothoid and the second point the start
                // of the second clothoid.
                EXPECT_NEAR(endOf(s1).p.x, q1.x, 1e-8);
                EXPECT_NEAR(s2.basePoint().y, q2.y, 1e-8);
            }
            else
            {
                EXPECT_EQ(-1.0, q1.x); // untouched: the member has no points
            }
        }
}

TEST(VdGeFilletCircleCircle, RefusedTransitionsWriteNothing)
{
    // Concentric circles admit no transition; the point members have no defined meaning (-6).
    const AcGeCircArc2d inner(AcGePoint2d(0, 0), 50.0, 0.0, 2 * M_PI);
    for (const SURow& row : kSU)
    {
        SCOPED_TRACE(row.name);
        VdGeSpiral s1 = marker(), s2 = marker();
        AcGePoint2d q1(-1, -1), q2(-1, -1);
        EXPECT_EQ(-2, row.call(kC1, inner, 1, s1, q1, q2, s2));
        expectMarker(s1);
        expectMarker(s2);
        EXPECT_EQ(-1.0, q1.x);
    }
    const AcGeCircArc2d c2(AcGePoint2d(400, 100), 80.0, 0.0, 2 * M_PI);
    VdGeSpiral s1 = marker(), s2 = marker();
    AcGePoint2d q1(-1, -1), q2(-1, -1);
    // The circles lie well apart and the other givens are ordinary; -6 comes back for flag 1 here
    // and for flag 0 in the U member below.
    EXPECT_EQ(-6, VdGeFillet::math_fillet_CC_clothoid_S_tangent_clothoid_tangent_length(
                      kC1, c2, AcGePoint2d(1, 1), 10.0, 1, s1, q1, q2, s2));
    EXPECT_EQ(-6, VdGeFillet::math_fillet_CC_clothoid_U_tangent_clothoid_tangent_length(
                      kC1, c2, AcGePoint2d(1, 1), 10.0, 0, s1, q1, q2, s2));
    expectMarker(s1);
    expectMarker(s2);
    EXPECT_EQ(-1.0, q2.y);
}

// When the clothoid alone joins the circles, the solved arc has no length and no arc can be
// set between its ends: the member refuses instead of answering 0 with the caller's old arc.
TEST(VdGeFilletCircleCircle, AnswerWithoutAnArcIsRefused)
{
    // The clothoid starts on this circle with radius 60, not 30: it is tangent to it without
    // matching its curvature, just as an arc of radius 60 would be. That makes an arc of zero
    // length the exact answer.
    const AcGeCircArc2d c1(AcGePoint2d(0, 0), 30.0, 0.0, 2.0 * M_PI);
    // From the top of c1, clockwise, a clothoid from radius 60 to radius 20 over 40; c2 is the
    // circle of curvature at its end.
    const VdGeSpiral alone(AcGePoint2d(0, 30), AcGeVector2d(1, 0), 60.0, 20.0, 40.0, 0.0);
    double r2 = 0.0;
    AcGePoint2d centre2;
    // The radius may come back signed, so its magnitude is used for the check and for the circle.
    ASSERT_EQ(0, alone.math_getRadiusCenterAtDist(40.0, r2, centre2));
    ASSERT_NEAR(20.0, std::fabs(r2), 1e-9);
    const AcGeCircArc2d c2(centre2, std::fabs(r2), 0.0, 2.0 * M_PI);
    // The clothoid alone, checked by quadrature: it leaves c1 along it and ends on c2.
    expectOnCircle(endOf(alone), c2, -1, "the clothoid's end");

    // A non-const copy, because these members take the first circle by non-const reference.
    AcGeCircArc2d first = c1;
    for (bool fixed : {false, true})
    {
        SCOPED_TRACE(fixed);
        VdGeSpiral s = marker();
        // A recognisable arc whose radius, centre and end angle must survive the refusal.
        AcGeCircArc2d arc(AcGePoint2d(1, 2), 3.0, 0.0, 1.0);
        const int code =
            fixed ? VdGeFillet::math_fillet_fix_CC_ext_curve_clothoid_length_radius(first, c2, 40, 60, 1, arc, s)
                  : VdGeFillet::math_fillet_CC_ext_curve_clothoid_length_radius(first, c2, 40, 60, 1, arc, s);
        // Only failure is required, not a particular code.
        EXPECT_NE(0, code);
        expectMarker(s);
        EXPECT_EQ(3.0, arc.radius());
        EXPECT_EQ(1.0, arc.center().x);
        EXPECT_EQ(1.0, arc.endAng());
    }
}

TEST(VdGeFilletCircleCircle, FourClothoidsRoundAnArc)
{
    for (bool s : {true, false})
    {
        SCOPED_TRACE(s ? "S" : "U");
        // The arc in the middle bends against c1's sense for S and with it for U, so its curvature
        // is -1/150 or 1/150.
        const double km = (s ? -1.0 : 1.0) / 150.0; // flag 0: counter-clockwise
        St e = advance(onCircle(kC1, -1.0, 0.01, 1), 0.01, 0, 30);
        // From straight into the arc over 40, along it for 50, and back to straight over 35.
        e = advance(advance(advance(e, 0, km, 40), km, km, 50), km, 0, 35);
        // The last clothoid bends counter-clockwise in both cases, because S changes its sense
        // twice and returns to that of c1.
        const AcGeCircArc2d c2 = circleAt(advance(e, 0, 1 / 80.0, 25));
        VdGeSpiral s1 = marker(), s2 = marker(), s3 = marker(), s4 = marker();
        AcGeCircArc2d arc;
        // After the radius 150 come the four lengths in order of travel, then the flag. The arc's
        // length of 50 is not given; the member has to find it.
        const int code = s ? VdGeFillet::math_fillet_CC_clothoid_clothoid_S_curve_clothoid_clothoid(
                                 kC1, c2, 150, 30, 40, 35, 25, 0, s1, s2, arc, s3, s4)
                           : VdGeFillet::math_fillet_CC_clothoid_clothoid_U_curve_clothoid_clothoid(
                                 kC1, c2, 150, 30, 40, 35, 25, 0, s1, s2, arc, s3, s4);
        ASSERT_EQ(0, code);
        expectOnCircle(startOf(s1), kC1, 1, "start");
        expectOnCircle(endOf(s4), c2, 1, "end");
        EXPECT_NEAR(30, s1.baseLength(), 1e-9);
        EXPECT_NEAR(40, s2.baseLength(), 1e-9);
        EXPECT_NEAR(35, s3.baseLength(), 1e-9);
        EXPECT_NEAR(25, s4.baseLength(), 1e-9);
        EXPECT_NEAR(150, arc.radius(), 1e-6);
        // The flag sets the sense round c1, so the arc is clockwise exactly in the S case.
        EXPECT_EQ(s, arc.isClockWise());
        const St a = endOf(s2);
        EXPECT_NEAR(a.p.x, arc.startPoint().x, 1e-8);
        EXPECT_NEAR(s3.basePoint().x, arc.endPoint().x, 1e-8);
    }
}

// ---- External and internal ----

using TwoReals = int (*)(AcGeCircArc2d&, const AcGeCircArc2d&, double, double, int, VdGeSpiral&, VdGeSpiral&);

TEST(VdGeFilletCircleCircle, ExternalAndInternalPairs)
{
    // The three members of a row share a signature but read the two numbers differently: two
    // lengths, a length and the middle radius, or a length ratio and the middle radius. The apart
    // pair suits circles outside each other, the nested pair one inside the other.
    struct Row
    {
        const char* name;
        TwoReals ext, fix, in;
        double apart1, apart2, nested1, nested2;
    } rows[] = {
        {"lengths", VdGeFillet::math_fillet_CC_ext_clothoid_clothoid_length,
         VdGeFillet::math_fillet_fix_CC_ext_clothoid_clothoid_length,
         VdGeFillet::math_fillet_CC_int_clothoid_clothoid_length, 150, 150, 100, 100},
        {"in length", VdGeFillet::math_fillet_CC_ext_clothoid_in_length_radius_clothoid,
         VdGeFillet::math_fillet_fix_CC_ext_clothoid_in_length_radius_clothoid,
         VdGeFillet::math_fillet_CC_int_clothoid_in_length_radius_clothoid, 150, 1000, 100, 200},
        {"out length", VdGeFillet::math_fillet_CC_ext_clothoid_out_length_radius_clothoid,
         VdGeFillet::math_fillet_fix_CC_ext_clothoid_out_length_radius_clothoid,
         VdGeFillet::math_fillet_CC_int_clothoid_out_length_radius_clothoid, 150, 1000, 100, 200},
        {"ratio", VdGeFillet::math_fillet_CC_ext_clothoid_ratio_radius_clothoid,
         VdGeFillet::math_fillet_fix_CC_ext_clothoid_ratio_radius_clothoid,
         VdGeFillet::math_fillet_CC_int_clothoid_ratio_radius_clothoid, 1, 1000, 1, 200},
    };
    // Apart: c1 of 100, a flat middle; nested: c1 of 400, curvature growing to 1/100.
    const AcGeCircArc2d big(AcGePoint2d(0, 0), 400.0, 0.0, 2 * M_PI);
    // Clockwise over 150 from curvature 1/100 down to 1/1000, then over 150 up to 1/80. So 150 and
    // 150, 150 and 1000, or ratio 1 and 1000 all describe this one path.
    const AcGeCircArc2d apart =
        circleAt(advance(advance(onCircle(kC1, 0.3, -0.01, -1), -0.01, -0.001, 150), -0.001, -1 / 80.0, 150));
    // Here the curvature grows all the way, from 1/400 through 1/200 to 1/100, over two lengths of
    // 100; the middle radius is 200.
    const AcGeCircArc2d nested = circleAt(advance(
        advance(onCircle(big, 0.3, -1 / 400.0, -1), -1 / 400.0, -1 / 200.0, 100), -1 / 200.0, -0.01, 100));
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        AcGeCircArc2d c1 = kC1;
        VdGeSpiral a = marker(), b = marker();
        // Flag 3 is as good as 1 here: a non-zero flag means clockwise.
        ASSERT_EQ(0, row.ext(c1, apart, row.apart1, row.apart2, 3, a, b)); // flag 3: clockwise
        expectSameCircle(kC1, c1);
        expectOnCircle(startOf(a), kC1, -1, "ext start");
        expectOnCircle(endOf(b), apart, -1, "ext end");
        VdGeSpiral f1 = marker(), f2 = marker();
        EXPECT_EQ(0, row.fix(c1, apart, row.apart1, row.apart2, 3, f1, f2));
        // An exact comparison: where the fixed twin accepts, it gives the same first length as the
        // plain member.
        EXPECT_EQ(a.baseLength(), f1.baseLength());

        AcGeCircArc2d c1b = big;
        VdGeSpiral x = marker(), y = marker();
        ASSERT_EQ(0, row.in(c1b, nested, row.nested1, row.nested2, 1, x, y));
        expectOnCircle(startOf(x), big, -1, "int start");
        expectOnCircle(endOf(y), nested, -1, "int end");

        // Each family refuses the other's configuration and writes nothing.
        VdGeSpiral u = marker(), v = marker();
        // The configurations are swapped on purpose, each with the givens that solve it in the
        // other family, so the refusal is due to the position of the circles.
        EXPECT_EQ(-2, row.ext(c1b, nested, row.nested1, row.nested2, 1, u, v));
        EXPECT_EQ(-2, row.in(c1, apart, row.apart1, row.apart2, 1, u, v));
        expectMarker(u);
        expectMarker(v);
    }
}

TEST(VdGeFilletCircleCircle, ExternalArcMembers)
{
    // Clothoid 150 to radius 1000, arc 300, touching a circle of 80; and arc first.
    const St e = advance(advance(onCircle(kC1, 0.3, -0.01, -1), -0.01, -0.001, 150), -0.001, -0.001, 300);
    const AcGeCircArc2d arcCircle = circleAt(e);
    const double ux = (arcCircle.center().x - e.p.x) / 1000, uy = (arcCircle.center().y - e.p.y) / 1000;
    // Centre 80 from e towards the arc's centre: the circle touches the arc from inside at the
    // arc's end.
    const AcGeCircArc2d touched(AcGePoint2d(e.p.x + 80 * ux, e.p.y + 80 * uy), 80.0, 0.0, 2 * M_PI);
    AcGeCircArc2d c1 = kC1;
    {
        VdGeSpiral s = marker();
        AcGeCircArc2d arc;
        AcGeVector2d v(0, 0);
        ASSERT_EQ(0, VdGeFillet::math_fillet_CC_ext_clothoid_curve_length_radius(c1, touched, 150, 1000, 1, s,
                                                                                 arc, v));
        expectSameCircle(kC1, c1);
        expectOnCircle(startOf(s), kC1, -1, "start");
        EXPECT_NEAR(150, s.baseLength(), 1e-9);
        EXPECT_NEAR(1000, arc.radius(), 1e-6);
        EXPECT_TRUE(arc.isClockWise());
        const AcGePoint2d end = arc.endPoint();
        EXPECT_NEAR(80, end.distanceTo(touched.center()), 1e-6);
        // The vector runs along the arc's end, clockwise round its centre.
        const AcGeVector2d radial = end - arc.center();
        // The zero dot product makes the vector perpendicular to the radius, and the negative
        // cross product below makes it point clockwise, that is, in the direction of travel.
        EXPECT_NEAR(0.0, v.x * radial.x + v.y * radial.y, 1e-9 * 1000);
        EXPECT_LT(radial.x * v.y - radial.y * v.x, 0.0);
        EXPECT_NEAR(1.0, v.length(), 1e-12);
        // The same circles are not nested: the internal member refuses.
        VdGeSpiral t = marker();
        AcGeVector2d w(5, 5);
        EXPECT_EQ(-2, VdGeFillet::math_fillet_CC_int_clothoid_curve_length_radius(c1, touched, 150, 1000, 1,
                                                                                  t, arc, w));
        expectMarker(t);
    }
    {
        // Arc of 1000 from c1, 300 long, then a clothoid of 150 to radius 80: the arc comes first.
        const St s0 = onCircle(kC1, 0.3, -0.001, -1);
        const AcGeCircArc2d c2 = circleAt(advance(advance(s0, -0.001, -0.001, 300), -0.001, -1 / 80.0, 150));
        VdGeSpiral s = marker();
        AcGeCircArc2d arc;
        ASSERT_EQ(0,
                  VdGeFillet::math_fillet_CC_ext_curve_clothoid_length_radius(c1, c2, 150, 1000, 1, arc, s));
        // Only the distance to c1's centre is checked, because an arc that touches c1 does not
        // share its curvature and expectOnCircle would fail.
        EXPECT_NEAR(100, arc.startPoint().distanceTo(kC1.center()), 1e-6);
        EXPECT_NEAR(arc.endPoint().x, s.basePoint().x, 1e-6);
        expectOnCircle(endOf(s), c2, -1, "end");
        VdGeSpiral f = marker();
        EXPECT_EQ(
            0, VdGeFillet::math_fillet_fix_CC_ext_curve_clothoid_length_radius(c1, c2, 150, 1000, 1, arc, f));
        EXPECT_EQ(s.baseLength(), f.baseLength());
    }
    {
        // Clothoid, arc, clothoid: r1, r2, r3 are the first length, the arc radius, the last length.
        const AcGeCircArc2d c2 = circleAt(
            advance(advance(advance(onCircle(kC1, 0.3, 0.01, 1), 0.01, 0.001, 150), 0.001, 0.001, 100), 0.001,
                    1 / 80.0, 150));
        VdGeSpiral a = marker(), b = marker();
        AcGeCircArc2d arc;
        ASSERT_EQ(0, VdGeFillet::math_fillet_CC_ext_clothoid_curve_clothoid_length_radius(c1, c2, 150, 1000,
                                                                                          150, 0, a, arc, b));
        expectOnCircle(startOf(a), kC1, 1, "start");
        expectOnCircle(endOf(b), c2, 1, "end");
        EXPECT_NEAR(1000, arc.radius(), 1e-6);
        EXPECT_FALSE(arc.isClockWise());
        VdGeSpiral x = marker(), y = marker();
        // A recognisable arc, to show that the refused internal member does not write it.
        AcGeCircArc2d keep(AcGePoint2d(1, 2), 3.0, 0.0, 1.0);
        EXPECT_EQ(-2, VdGeFillet::math_fillet_CC_int_clothoid_curve_clothoid_length_radius(
                          c1, c2, 150, 1000, 150, 0, x, keep, y));
        EXPECT_EQ(3.0, keep.radius());
        expectMarker(x);
        // The objects just left alone by the refusal now go to the fixed external twin, which
        // accepts the same givens.
        EXPECT_EQ(0, VdGeFillet::math_fillet_fix_CC_ext_clothoid_curve_clothoid_length_radius(
                         c1, c2, 150, 1000, 150, 0, x, keep, y));
    }
}

} // namespace
} // namespace vdGeFilletCircleCircleTest
