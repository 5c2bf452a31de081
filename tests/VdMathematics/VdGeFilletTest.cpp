// Fillets between two tangents against the textbook layouts: circular curves (tangent length
// R tan(D/2), external distance R (sec(D/2) - 1)), biclothoids and spiral-curve-spiral groups
// (spiral angle L / (2R), shift p, tangent length (R + p) tan(D/2) + k); every result must touch
// both tangents, and a failure must leave the caller's objects untouched.

#include "ClothoidTruth.h"

#include "VdGeFillet.h"
#include "VdGeSpiral.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

namespace vdGeFilletTest
{
namespace
{
// Angles go into the geometry calls in radians; the case tables hold deflections in degrees and
// are multiplied by kDeg, so -40 becomes about -0.698.
const double kPi = 3.14159265358979323846;
const double kDeg = kPi / 180.0;

// Two tangents meeting at the PI: travel along u1 into the PI, then along u2, which is u1
// turned by the deflection (positive: a left turn).
struct Corner
{
    // Heading and deflection are in radians. For a PI at (0, 0), heading 0, deflection -60 degrees
    // and legs of 100, start is (-100, 0), end is about (50, -86.6), delta is about 1.047 and
    // right is true. The default legs of 2000 keep the tangent points of the tabulated curves on
    // the segments, which the fix forms insist on.
    Corner(double px, double py, double heading, double deflection, double leg1 = 2000.0,
           double leg2 = 2000.0)
        : pi(px, py), u1(std::cos(heading), std::sin(heading)),
          u2(std::cos(heading + deflection), std::sin(heading + deflection)), delta(std::fabs(deflection)),
          right(deflection < 0.0), start(pi - u1 * leg1), end(pi + u2 * leg2)
    {
    }
    // The parameter is the distance from the PI, measured backwards along the first tangent and
    // forwards along the second. Equal values therefore give the two ends of a symmetric curve.
    AcGePoint2d onFirst(double t) const { return pi - u1 * t; }
    AcGePoint2d onSecond(double t) const { return pi + u2 * t; }
    // Unit vector from the PI into the curve, along the bisector.
    AcGeVector2d inside() const { return (u2 - u1).normal(); }

    // Members are initialised in the order declared here, and start and end are computed from pi,
    // u1 and u2. Keep those three ahead of them, or the end points would be built from
    // uninitialised values.
    AcGePoint2d pi;
    AcGeVector2d u1, u2;
    // The deflection is split into a size without sign and a flag for its sense, so the length and
    // angle formulas below hold for both turns and only the checks of sense look at right.
    double delta;
    bool right;
    AcGePoint2d start, end;
};

void expectPoint(const AcGePoint2d& p, const AcGePoint2d& q, double tol, const std::string& what)
{
    EXPECT_NEAR(p.x, q.x, tol) << what;
    EXPECT_NEAR(p.y, q.y, tol) << what;
}

// The callers compare this with a positive turn for clockwise arcs as well, so it relies on the
// arc counting its angles in its own sense, with the end angle not below the start angle.
double sweep(const AcGeCircArc2d& arc)
{
    return arc.endAng() - arc.startAng();
}

// Two end points and a radius fit both the short and the long arc. The point halfway along tells
// them apart, which is why the tests look at it as well as at the ends.
AcGePoint2d arcMiddle(const AcGeCircArc2d& arc)
{
    return arc.evalPoint(0.5 * (arc.startAng() + arc.endAng()));
}

// A spiral chain from the first tangent to the second: the first curve starts on the first
// tangent along u1, the last ends on the second along u2, and where they meet position,
// direction and radius agree.
void expectChain(const Corner& c, const VdGeSpiral& first, const VdGeSpiral& last)
{
    // These are unbounded lines, so a curve that ends beyond the corner's legs still passes here.
    // Staying within the segments is a matter for the status code and the fix forms.
    const AcGeLine2d line1(c.pi, c.u1), line2(c.pi, c.u2);
    EXPECT_NEAR(line1.distanceTo(first.startPoint()), 0.0, 1e-9) << "first starts on the first tangent";
    EXPECT_NEAR(line2.distanceTo(last.endPoint()), 0.0, 1e-9) << "last ends on the second tangent";
    // Spiral parameters run from 0 at the start to 1 at the end. Comparing both components of the
    // unit vectors also catches a spiral laid out backwards, which a check for parallel directions
    // would let through.
    const AcGeVector2d t0 = first.tangent(0.0), t1 = last.tangent(1.0);
    EXPECT_NEAR(t0.x, c.u1.x, 1e-9);
    EXPECT_NEAR(t0.y, c.u1.y, 1e-9);
    EXPECT_NEAR(t1.x, c.u2.x, 1e-9);
    EXPECT_NEAR(t1.y, c.u2.y, 1e-9);
    // The sense of turning.
    EXPECT_EQ(first.startRadius() > 0.0, c.right);
}

// Circular fillets.

struct ArcCase
{
    const char* name;
    // The heading is in radians, the deflection in degrees with left positive.
    double px, py, heading, deflectionDeg, radius;
};

// The cases mix both senses, a deflection beyond a right angle, a very flat curve and coordinates
// far from the origin. The longest tangent length is that of Right40, 300 tan(20) or about 109.2,
// so every curve fits on the default legs of 2000.
const ArcCase kArcCases[] = {
    {"Right40", 1000.0, 2000.0, 0.3, -40.0, 300.0},
    {"Left70", -50.0, 80.0, 2.0, 70.0, 150.0},
    {"SharpRight120", 0.0, 0.0, -1.0, -120.0, 50.0},
    {"GentleLeft5", 3e4, -2e4, 4.0, 5.0, 2000.0},
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the same
// namespace as the struct. Failures then show the case name instead of the raw bytes.
void PrintTo(const ArcCase& c, std::ostream* os)
{
    *os << c.name;
}

// The result becomes part of the test's name, so case names must be unique and made of letters,
// digits or underscores.
std::string arcName(const testing::TestParamInfo<ArcCase>& info)
{
    return info.param.name;
}

class ArcFillet : public testing::TestWithParam<ArcCase>
{
};

// One known arc is described in five ways, each for the plain and the fix form, and every
// description has to lead back to that same arc. For Right40 the radius is 300, the tangent length
// about 109.19, the external distance about 19.25 and the arc length about 209.44.
TEST_P(ArcFillet, EveryGivenBuildsTheTextbookCurve)
{
    const ArcCase& k = GetParam();
    const Corner c(k.px, k.py, k.heading, k.deflectionDeg * kDeg);
    const double r = k.radius;
    const double tangentLength = r * std::tan(c.delta / 2.0);
    const double external = r * (1.0 / std::cos(c.delta / 2.0) - 1.0);
    const AcGePoint2d t1 = c.onFirst(tangentLength), t2 = c.onSecond(tangentLength);
    // This is the point of the arc nearest the PI. It lies on the bisector, so it serves both as
    // the given of the point_on forms and as the expected middle of the arc.
    const AcGePoint2d middle = c.pi + c.inside() * external;

    using Fillet = std::function<int(AcGeCircArc2d&, int*)>;
    const AcGePoint2d &s = c.start, &pi = c.pi, &e = c.end;
    // The lambdas capture the corner and the derived points by reference, so the table must not
    // outlive this test body. To cover another form, add a row whose given is derived from the
    // same r; the loop below needs no change.
    const struct
    {
        const char* name;
        Fillet make;
    } givens[] = {
        {"radius", [&](AcGeCircArc2d& a, int* st)
         { return VdGeFillet::math_fillet_TT_arc_radius(s, pi, e, r, a, st); }},
        {"length", [&](AcGeCircArc2d& a, int* st)
         { return VdGeFillet::math_fillet_TT_arc_length(s, pi, e, r * c.delta, a, st); }},
        {"point_start", [&](AcGeCircArc2d& a, int* st)
         { return VdGeFillet::math_fillet_TT_arc_point_start(s, pi, e, t1, a, st); }},
        {"point_end", [&](AcGeCircArc2d& a, int* st)
         { return VdGeFillet::math_fillet_TT_arc_point_end(s, pi, e, t2, a, st); }},
        {"point_on", [&](AcGeCircArc2d& a, int* st)
         { return VdGeFillet::math_fillet_TT_arc_point_on(s, pi, e, middle, a, st); }},
        {"fix_radius", [&](AcGeCircArc2d& a, int* st)
         { return VdGeFillet::math_fillet_fix_TT_arc_radius(s, pi, e, r, a, st); }},
        {"fix_length", [&](AcGeCircArc2d& a, int* st)
         { return VdGeFillet::math_fillet_fix_TT_arc_length(s, pi, e, r * c.delta, a, st); }},
        {"fix_point_start", [&](AcGeCircArc2d& a, int* st)
         { return VdGeFillet::math_fillet_fix_TT_arc_point_start(s, pi, e, t1, a, st); }},
        {"fix_point_end", [&](AcGeCircArc2d& a, int* st)
         { return VdGeFillet::math_fillet_fix_TT_arc_point_end(s, pi, e, t2, a, st); }},
        {"fix_point_on", [&](AcGeCircArc2d& a, int* st)
         { return VdGeFillet::math_fillet_fix_TT_arc_point_on(s, pi, e, middle, a, st); }},
    };
    // The tolerance grows with the radius because rounding errors do: 5e-8 for the radius of 50
    // and 2e-6 for the radius of 2000. The floor of 1 keeps it from shrinking below 1e-9.
    const double tol = 1e-9 * std::max(1.0, r);
    for (const auto& given : givens)
    {
        SCOPED_TRACE(given.name);
        AcGeCircArc2d arc;
        // 99 is neither a success nor a negative failure code, so the 0 checked below must have
        // been written by the call.
        int status = 99;
        ASSERT_EQ(given.make(arc, &status), 1);
        EXPECT_EQ(status, 0);
        EXPECT_NEAR(arc.radius(), r, tol);
        expectPoint(arc.startPoint(), t1, tol, "first tangent point");
        expectPoint(arc.endPoint(), t2, tol, "second tangent point");
        // The short way, clockwise for a right turn.
        EXPECT_EQ(arc.isClockWise(), c.right);
        // The long way round has the same ends and the same radius, so the length is what excludes
        // it: for Right40 about 209.4 the short way against about 1675.5 the long way.
        EXPECT_NEAR(sweep(arc) * arc.radius(), r * c.delta, tol);
        EXPECT_NEAR(arcMiddle(arc).distanceTo(c.pi), external, tol);
    }
}

INSTANTIATE_TEST_SUITE_P(Corners, ArcFillet, testing::ValuesIn(kArcCases), arcName);

// A curve whose tangent points fall beyond the given segments: the plain construction takes
// it, the fixing twin refuses it and leaves the arc and reports its code.
TEST(VdGeFillet, FixingTwinRefusesTangentPointsOffTheSegments)
{
    // The short legs decide this test. A radius of 500 needs a tangent length of 500 tan(30),
    // about 288.7, well past the 100 available, while the radius of 100 used at the end needs only
    // about 57.7.
    const Corner c(0.0, 0.0, 0.0, -60.0 * kDeg, 100.0, 100.0);
    AcGeCircArc2d arc;
    int status = 99;
    ASSERT_EQ(VdGeFillet::math_fillet_TT_arc_radius(c.start, c.pi, c.end, 500.0, arc, &status), 1);
    EXPECT_EQ(status, 0);
    EXPECT_NEAR(arc.radius(), 500.0, 1e-9);

    // None of these values could come out of the fillet, so a partial write would show. Besides
    // isEqualTo, which works within a tolerance, the centre is compared on its own.
    const AcGeCircArc2d before(AcGePoint2d(7.0, 8.0), 3.0, 0.5, 2.0);
    AcGeCircArc2d kept = before;
    EXPECT_EQ(VdGeFillet::math_fillet_fix_TT_arc_radius(c.start, c.pi, c.end, 500.0, kept, &status), 0);
    EXPECT_LT(status, 0);
    EXPECT_TRUE(kept.isEqualTo(before));
    EXPECT_EQ(kept.center(), before.center());
    // Within the segments the twin agrees.
    EXPECT_EQ(VdGeFillet::math_fillet_fix_TT_arc_radius(c.start, c.pi, c.end, 100.0, kept, &status), 1);
    EXPECT_NEAR(kept.radius(), 100.0, 1e-9);
}

TEST(VdGeFillet, FailedArcFilletLeavesTheArcAndReportsTheCode)
{
    // Collinear tangents have no corner to fillet.
    const AcGePoint2d s(0.0, 0.0), pi(10.0, 0.0), e(20.0, 0.0);
    // The arc starts with values of its own, which are compared exactly afterwards: a failed call
    // must not even rewrite them with rounded equivalents.
    const AcGeCircArc2d before(AcGePoint2d(1.0, 2.0), 3.0, 0.25, 1.0);
    AcGeCircArc2d arc = before;
    int status = 0;
    EXPECT_EQ(VdGeFillet::math_fillet_TT_arc_radius(s, pi, e, 10.0, arc, &status), 0);
    EXPECT_LT(status, 0);
    EXPECT_EQ(arc.center(), before.center());
    EXPECT_EQ(arc.radius(), 3.0);
    EXPECT_EQ(arc.startAng(), 0.25);
    // The status pointer may be null.
    EXPECT_EQ(VdGeFillet::math_fillet_TT_arc_length(s, pi, e, 10.0, arc), 0);
}

// The circle tangent to both lines whose centre is (R, R) from lines through the PI; it meets
// the given point P; check both numbers for every solution.
void expectTangentCircleThrough(const Corner& c, const AcGePoint2d& point, const AcGeCircArc2d& arc)
{
    // The centre must be equally far from both lines and from the point, and that distance must be
    // the radius. This holds for each solution whatever its size, so the callers need not know in
    // advance which radius they were handed.
    const AcGeLine2d line1(c.pi, c.u1), line2(c.pi, c.u2);
    EXPECT_NEAR(line1.distanceTo(arc.center()), arc.radius(), 1e-8);
    EXPECT_NEAR(line2.distanceTo(arc.center()), arc.radius(), 1e-8);
    EXPECT_NEAR(arc.center().distanceTo(point), arc.radius(), 1e-8);
}

// A point on the bisector has two circles through it that touch both lines. With D = 50 degrees
// and R = 250 the point lies about 25.84 from the PI; the circles have radii 25.84 cos(25) / (1 -
// cos(25)) = 250 and 25.84 cos(25) / (1 + cos(25)), about 12.29.
TEST(VdGeFillet, EveryArcThroughAPoint)
{
    const Corner c(100.0, 200.0, 0.2, -50.0 * kDeg);
    const double r = 250.0;
    const double external = r * (1.0 / std::cos(c.delta / 2.0) - 1.0);
    const AcGePoint2d middle = c.pi + c.inside() * external;

    // The array starts with a pointer to this stack object. The call has to drop that entry
    // without deleting it, because the array does not own what it held before.
    AcGeCircArc2d notOwned;
    AcGeVoidPointerArray arcs;
    arcs.append(&notOwned);
    int status = 99;
    ASSERT_EQ(VdGeFillet::math_fillet_TT_arc_point_on(c.start, c.pi, c.end, middle, arcs, 0.0, &status), 1);
    EXPECT_EQ(status, 0);
    ASSERT_GE(arcs.length(), 1);
    bool foundRadius = false;
    for (void* p : arcs)
    {
        // This must come before the delete below: deleting the stack object would be undefined
        // behaviour, so the test stops instead.
        ASSERT_NE(p, &notOwned);
        auto* arc = static_cast<AcGeCircArc2d*>(p);
        expectTangentCircleThrough(c, middle, *arc);
        // Each arc runs from the first tangent point to the second, clockwise for this right turn.
        EXPECT_TRUE(arc->isClockWise());
        EXPECT_NEAR(AcGeLine2d(c.pi, c.u1).distanceTo(arc->startPoint()), 0.0, 1e-8);
        // The order of the solutions is left open, so the loop only notes whether the expected
        // radius turns up among them.
        foundRadius = foundRadius || std::fabs(arc->radius() - r) < 1e-8;
        // The arcs returned in the array belong to the caller, who has to delete them one by one.
        delete arc;
    }
    EXPECT_TRUE(foundRadius);

    // A minimum radius above every solution: success with no arc.
    ASSERT_EQ(VdGeFillet::math_fillet_TT_arc_point_on(c.start, c.pi, c.end, middle, arcs, 1e6, &status), 1);
    // Before this call the array still held the addresses deleted in the loop above. The call
    // therefore has to empty it without following the old pointers.
    EXPECT_EQ(arcs.length(), 0);

    // The second form answers the code and every circle tangent to both lines.
    arcs.append(&notOwned);
    // The return convention is reversed here: this overload returns the code, so 0 is success,
    // whereas the overload with a status pointer returns 1 for success and 0 for failure.
    EXPECT_EQ(VdGeFillet::math_fillet_TT_arc_point_on(c.start, c.pi, c.end, middle, arcs), 0);
    // Without a radius limit both circles must be present, the one of 250 and the one of about
    // 12.29.
    ASSERT_GE(arcs.length(), 2);
    for (void* p : arcs)
    {
        ASSERT_NE(p, &notOwned);
        auto* arc = static_cast<AcGeCircArc2d*>(p);
        expectTangentCircleThrough(c, middle, *arc);
        delete arc;
    }
}

TEST(VdGeFillet, ArcBuilders)
{
    // About 0.7071, the coordinate of the points at 45 degrees on the unit circle. The quarter arc
    // between (1, 0) and (0, 1) has its middle at (h, h), the remaining three quarters at (-h,
    // -h).
    const double h = std::sqrt(0.5);
    AcGeCircArc2d arc;
    // Centre form: clockwise for a positive radius, here the long way.
    VdGeFillet::setCurve(arc, AcGePoint2d(1.0, 0.0), AcGePoint2d(0.0, 1.0), AcGePoint2d(0.0, 0.0), 1.0);
    EXPECT_TRUE(arc.isClockWise());
    expectPoint(arc.startPoint(), AcGePoint2d(1.0, 0.0), 1e-12, "start");
    expectPoint(arc.endPoint(), AcGePoint2d(0.0, 1.0), 1e-12, "end");
    expectPoint(arcMiddle(arc), AcGePoint2d(-h, -h), 1e-12, "long way");
    // The pointer overload gets the same ends and centre with the sign of the radius reversed, so
    // the sign alone switches from the clockwise three quarters to the counter-clockwise quarter.
    VdGeFillet::setCurve(&arc, AcGePoint2d(1.0, 0.0), AcGePoint2d(0.0, 1.0), AcGePoint2d(0.0, 0.0), -1.0);
    EXPECT_FALSE(arc.isClockWise());
    expectPoint(arcMiddle(arc), AcGePoint2d(h, h), 1e-12, "short way");
    // Opposite ends: the half circle on the side of the sense.
    VdGeFillet::setCurve(arc, AcGePoint2d(1.0, 0.0), AcGePoint2d(-1.0, 0.0), AcGePoint2d(0.0, 0.0), 1.0);
    // With opposite ends both ways round are equally long, so length cannot pick the arc and the
    // sign of the radius has to. Clockwise from (1, 0) to (-1, 0) passes through (0, -1).
    EXPECT_TRUE(arc.isClockWise());
    expectPoint(arcMiddle(arc), AcGePoint2d(0.0, -1.0), 1e-12, "clockwise half");
    VdGeFillet::setCurve(arc, AcGePoint2d(1.0, 0.0), AcGePoint2d(-1.0, 0.0), AcGePoint2d(0.0, 0.0), -1.0);
    EXPECT_FALSE(arc.isClockWise());
    expectPoint(arcMiddle(arc), AcGePoint2d(0.0, 1.0), 1e-12, "counter-clockwise half");

    // Bulge form: a quarter circle of radius 10 to the right, then to the left.
    VdGeFillet::setCurve(arc, AcGePoint2d(0.0, 0.0), AcGePoint2d(10.0, -10.0), 10.0 * kPi / 2.0, 10.0);
    // This form takes the arc length and radius instead of a centre: 10 pi / 2 is about 15.71, a
    // quarter turn at radius 10. Leaving (0, 0) towards +x and turning right puts the centre at
    // (0, -10).
    EXPECT_TRUE(arc.isClockWise());
    EXPECT_NEAR(arc.radius(), 10.0, 1e-12);
    expectPoint(arc.center(), AcGePoint2d(0.0, -10.0), 1e-12, "right centre");
    VdGeFillet::setCurve(&arc, AcGePoint2d(0.0, 0.0), AcGePoint2d(10.0, 10.0), 10.0 * kPi / 2.0, -10.0);
    EXPECT_FALSE(arc.isClockWise());
    expectPoint(arc.center(), AcGePoint2d(0.0, 10.0), 1e-12, "left centre");
    // Radius 0 leaves the arc as it was.
    const AcGeCircArc2d before = arc;
    // A radius of 0 has neither a sense nor a centre, so the call must do nothing, although the
    // points and the length given here differ from the stored arc.
    VdGeFillet::setCurve(arc, AcGePoint2d(5.0, 5.0), AcGePoint2d(6.0, 6.0), 3.0, 0.0);
    EXPECT_EQ(arc.center(), before.center());
    EXPECT_EQ(arc.radius(), before.radius());
}

TEST(VdGeFillet, CornerOfTwoSegments)
{
    // A point that none of the corners below can produce, so each output is shown to be written on
    // success and, further down, to be left alone on failure.
    AcGePoint2d s(-1.0, -1.0), pi(-1.0, -1.0), e(-1.0, -1.0);
    // Crossing segments: the far ends, whatever their order.
    ASSERT_EQ(VdGeFillet::math_getConer(AcGeLineSeg2d(AcGePoint2d(5.0, 0.0), AcGePoint2d(-10.0, 0.0)),
                                        AcGeLineSeg2d(AcGePoint2d(2.0, 3.0), AcGePoint2d(2.0, 30.0)), s, pi,
                                        e),
              1);
    // The segments cross at (2, 0). The ends of the first are 3 and 12 away, those of the second 3
    // and 30, so the farther ones are taken: s always comes from the first segment and e from the
    // second.
    EXPECT_EQ(s, AcGePoint2d(-10.0, 0.0));
    EXPECT_EQ(pi, AcGePoint2d(2.0, 0.0));
    EXPECT_EQ(e, AcGePoint2d(2.0, 30.0));
    // Ends equally far from the corner: the start point.
    ASSERT_EQ(VdGeFillet::math_getConer(AcGeLineSeg2d(AcGePoint2d(-1.0, 0.0), AcGePoint2d(1.0, 0.0)),
                                        AcGeLineSeg2d(AcGePoint2d(0.0, 4.0), AcGePoint2d(0.0, -4.0)), s, pi,
                                        e),
              1);
    // Here the corner is (0, 0) and the ends are 1 and 1, then 4 and 4 away, so distance cannot
    // decide and the order of each segment's own points does.
    EXPECT_EQ(s, AcGePoint2d(-1.0, 0.0));
    EXPECT_EQ(e, AcGePoint2d(0.0, 4.0));

    // No length, or parallel: 0 and nothing written.
    s = pi = e = AcGePoint2d(-1.0, -1.0);
    // The first call has a segment whose ends coincide, which gives no direction. The second has
    // directions (1, 1) and (2, 2), which never meet.
    EXPECT_EQ(VdGeFillet::math_getConer(AcGeLineSeg2d(AcGePoint2d(1.0, 1.0), AcGePoint2d(1.0, 1.0)),
                                        AcGeLineSeg2d(AcGePoint2d(0.0, 4.0), AcGePoint2d(0.0, -4.0)), s, pi,
                                        e),
              0);
    EXPECT_EQ(VdGeFillet::math_getConer(AcGeLineSeg2d(AcGePoint2d(0.0, 0.0), AcGePoint2d(1.0, 1.0)),
                                        AcGeLineSeg2d(AcGePoint2d(0.0, 4.0), AcGePoint2d(2.0, 6.0)), s, pi,
                                        e),
              0);
    EXPECT_EQ(s, AcGePoint2d(-1.0, -1.0));
    EXPECT_EQ(pi, AcGePoint2d(-1.0, -1.0));
    EXPECT_EQ(e, AcGePoint2d(-1.0, -1.0));
}

// Biclothoids.

class Biclothoid : public testing::Test
{
protected:
    // A right turn of 50 degrees.
    const Corner c{500.0, -300.0, 1.1, -50.0 * kDeg};

    // The numbers all differ, so a swapped or half-written field shows up. The offset of 0.75 has
    // a second use: a successful fillet must replace the geometry and still leave the offset as it
    // was.
    static VdGeSpiral marked()
    {
        return VdGeSpiral(AcGePoint2d(11.0, 12.0), AcGeVector2d(0.0, 1.0), 13.0, 14.0, 15.0, 0.75);
    }
    // Compares exactly, without a tolerance, because a failed call must not write to the spiral at
    // all. The values have to be kept in step with marked().
    static void expectUnchanged(const VdGeSpiral& s)
    {
        EXPECT_EQ(s.basePoint(), AcGePoint2d(11.0, 12.0));
        EXPECT_EQ(s.startRadius(), 13.0);
        EXPECT_EQ(s.endRadius(), 14.0);
        EXPECT_EQ(s.baseLength(), 15.0);
        EXPECT_EQ(s.offset(), 0.75);
    }
    // Two spirals meeting at radius r, of lengths l1 and l2, filleting the corner.
    void expectBiclothoid(const VdGeSpiral& a, const VdGeSpiral& b, double r, double l1, double l2) const
    {
        // The caller's offset stays; the chain is checked on the spirals themselves.
        EXPECT_EQ(a.offset(), 0.75);
        EXPECT_EQ(b.offset(), 0.75);
        // Works on copies so that the offset can be set to 0: with an offset the spiral's points
        // are those of a parallel curve, which does not touch the tangents.
        VdGeSpiral first = a, second = b;
        first.setOffset(0.0);
        second.setOffset(0.0);
        expectChain(c, first, second);
        EXPECT_NEAR(first.baseLength(), l1, 1e-8);
        EXPECT_NEAR(second.baseLength(), l2, 1e-8);
        // The curvature must be zero where the curve leaves and rejoins the straight tangents,
        // which is expressed as a radius of at least 1e20.
        EXPECT_GE(std::fabs(first.startRadius()), 1e20);
        EXPECT_GE(std::fabs(second.endRadius()), 1e20);
        EXPECT_NEAR(std::fabs(first.endRadius()), r, 1e-7);
        EXPECT_NEAR(std::fabs(second.startRadius()), r, 1e-7);
        expectPoint(first.endPoint(), second.startPoint(), 1e-8, "junction");
        // Meeting in one point is not enough, since the spirals could still form a kink there; the
        // direction at the end of the first must be that at the start of the second.
        const AcGeVector2d ta = first.tangent(1.0), tb = second.tangent(0.0);
        EXPECT_NEAR(ta.x, tb.x, 1e-9);
        EXPECT_NEAR(ta.y, tb.y, 1e-9);
    }
};

// The length follows from r = 400 and D = 50 degrees: l is about 349.07 and each spiral turns by
// 25 degrees. The end point computed outside the code under test then gives the tangent points
// that serve as givens and as expected ends.
TEST_F(Biclothoid, SymmetricFromEachGiven)
{
    const double r = 400.0;
    const double l = r * c.delta; // each spiral turns by half the deflection: l / (2 r) = D / 2
    double x = 0.0, y = 0.0;
    truth::spiralEnd(l, r, x, y);
    // The end (x, y) of the first spiral, seen along and across the first tangent, lies on the
    // bisector. The bisector leans back by D/2 from the perpendicular, so the PI is y tan(D/2)
    // farther along the tangent than x.
    const double tangentLength = x + y * std::tan(c.delta / 2.0);
    const AcGePoint2d from = c.onFirst(tangentLength), to = c.onSecond(tangentLength);

    using Make = std::function<int(VdGeSpiral&, VdGeSpiral&, int*)>;
    const struct
    {
        const char* name;
        Make make;
    } givens[] = {
        {"radius",
         [&](VdGeSpiral& a, VdGeSpiral& b, int* st) {
             return VdGeFillet::math_fillet_TT_symmetrical_biclothoid_radius(c.start, c.pi, c.end, r, a, b,
                                                                             st);
         }},
        {"length",
         [&](VdGeSpiral& a, VdGeSpiral& b, int* st) {
             return VdGeFillet::math_fillet_TT_symmetrical_biclothoid_length(c.start, c.pi, c.end, l, a, b,
                                                                             st);
         }},
        {"point_start",
         [&](VdGeSpiral& a, VdGeSpiral& b, int* st)
         {
             return VdGeFillet::math_fillet_TT_symmetrical_biclothoid_point_start(c.start, c.pi, c.end, from,
                                                                                  a, b, st);
         }},
        {"point_end",
         [&](VdGeSpiral& a, VdGeSpiral& b, int* st) {
             return VdGeFillet::math_fillet_TT_symmetrical_biclothoid_point_end(c.start, c.pi, c.end, to, a,
                                                                                b, st);
         }},
        {"fix_radius",
         [&](VdGeSpiral& a, VdGeSpiral& b, int* st) {
             return VdGeFillet::math_fillet_fix_TT_symmetrical_biclothoid_radius(c.start, c.pi, c.end, r, a,
                                                                                 b, st);
         }},
        {"fix_length",
         [&](VdGeSpiral& a, VdGeSpiral& b, int* st) {
             return VdGeFillet::math_fillet_fix_TT_symmetrical_biclothoid_length(c.start, c.pi, c.end, l, a,
                                                                                 b, st);
         }},
        {"fix_point_start",
         [&](VdGeSpiral& a, VdGeSpiral& b, int* st)
         {
             return VdGeFillet::math_fillet_fix_TT_symmetrical_biclothoid_point_start(c.start, c.pi, c.end,
                                                                                      from, a, b, st);
         }},
        {"fix_point_end",
         [&](VdGeSpiral& a, VdGeSpiral& b, int* st)
         {
             return VdGeFillet::math_fillet_fix_TT_symmetrical_biclothoid_point_end(c.start, c.pi, c.end, to,
                                                                                    a, b, st);
         }},
    };
    for (const auto& given : givens)
    {
        SCOPED_TRACE(given.name);
        // Fresh marked spirals for each row, so that no row can pass on what the previous one left
        // behind.
        VdGeSpiral first = marked(), second = marked();
        int status = 99;
        ASSERT_EQ(given.make(first, second, &status), 1);
        EXPECT_EQ(status, 0);
        expectBiclothoid(first, second, r, l, l);
        // The end point has to be read with the offset removed, while the base point of the first
        // spiral is compared as it stands.
        VdGeSpiral plain = second;
        plain.setOffset(0.0);
        expectPoint(first.basePoint(), from, 1e-8, "start at the tangent length");
        expectPoint(plain.endPoint(), to, 1e-8, "end at the tangent length");
    }
}

// The form that takes both lengths is checked first against known numbers; its ends then become
// the givens for the other forms, which must reproduce the same pair.
TEST_F(Biclothoid, AsymmetricFromEachGiven)
{
    const double l1 = 150.0, l2 = 250.0;
    // With D about 0.8727 the radius comes to about 229.18. The first spiral turns by 18.75
    // degrees and the second by 31.25, which together make the 50 of the corner.
    const double r = (l1 + l2) / (2.0 * c.delta); // l1 / (2 r) + l2 / (2 r) = D
    VdGeSpiral first = marked(), second = marked();
    int status = 99;
    ASSERT_EQ(VdGeFillet::math_fillet_TT_unsymmetrical_biclothoid_length(c.start, c.pi, c.end, l1, l2, first,
                                                                         second, &status),
              1);
    EXPECT_EQ(status, 0);
    expectBiclothoid(first, second, r, l1, l2);
    const AcGePoint2d from = first.basePoint(), to = second.endPoint();

    using Make = std::function<int(VdGeSpiral&, VdGeSpiral&, int*)>;
    // First length over second, here 0.6. A radius and this ratio fix both lengths: they add up to
    // 2 r D = 400, and 0.6 splits that into 150 and 250.
    const double ratio = l1 / l2;
    const struct
    {
        const char* name;
        Make make;
    } givens[] = {
        {"radius",
         [&](VdGeSpiral& a, VdGeSpiral& b, int* st)
         {
             return VdGeFillet::math_fillet_TT_unsymmetrical_biclothoid_radius(c.start, c.pi, c.end, r, ratio,
                                                                               a, b, st);
         }},
        {"point_start",
         [&](VdGeSpiral& a, VdGeSpiral& b, int* st)
         {
             return VdGeFillet::math_fillet_TT_unsymmetrical_biclothoid_point_start(c.start, c.pi, c.end,
                                                                                    from, ratio, a, b, st);
         }},
        {"point_end",
         [&](VdGeSpiral& a, VdGeSpiral& b, int* st)
         {
             return VdGeFillet::math_fillet_TT_unsymmetrical_biclothoid_point_end(c.start, c.pi, c.end, to,
                                                                                  ratio, a, b, st);
         }},
        {"fix_length",
         [&](VdGeSpiral& a, VdGeSpiral& b, int* st)
         {
             return VdGeFillet::math_fillet_fix_TT_unsymmetrical_biclothoid_length(c.start, c.pi, c.end, l1,
                                                                                   l2, a, b, st);
         }},
        {"fix_radius",
         [&](VdGeSpiral& a, VdGeSpiral& b, int* st)
         {
             return VdGeFillet::math_fillet_fix_TT_unsymmetrical_biclothoid_radius(c.start, c.pi, c.end, r,
                                                                                   ratio, a, b, st);
         }},
        {"fix_point_start",
         [&](VdGeSpiral& a, VdGeSpiral& b, int* st)
         {
             return VdGeFillet::math_fillet_fix_TT_unsymmetrical_biclothoid_point_start(
                 c.start, c.pi, c.end, from, ratio, a, b, st);
         }},
        {"fix_point_end",
         [&](VdGeSpiral& a, VdGeSpiral& b, int* st)
         {
             return VdGeFillet::math_fillet_fix_TT_unsymmetrical_biclothoid_point_end(c.start, c.pi, c.end,
                                                                                      to, ratio, a, b, st);
         }},
    };
    for (const auto& given : givens)
    {
        SCOPED_TRACE(given.name);
        VdGeSpiral a = marked(), b = marked();
        ASSERT_EQ(given.make(a, b, &status), 1);
        EXPECT_EQ(status, 0);
        expectBiclothoid(a, b, r, l1, l2);
        expectPoint(a.basePoint(), from, 1e-8, "same start");
        expectPoint(b.endPoint(), to, 1e-8, "same end");
    }
}

// Remark 2 (the last spiral ends beyond `end`) is a success for the construction from a start
// point and a failure for the one from an end point, which accepts only 0 and 1.
TEST_F(Biclothoid, RemarkTwoPassesFromAStartPointOnly)
{
    const double l1 = 150.0, l2 = 250.0;
    VdGeSpiral first = marked(), second = marked();
    ASSERT_EQ(VdGeFillet::math_fillet_TT_unsymmetrical_biclothoid_length(c.start, c.pi, c.end, l1, l2, first,
                                                                         second),
              1);
    // The second tangent now stops short of the curve's end.
    const double reach = second.endPoint().distanceTo(c.pi);
    // Halfway between the PI and the true end of the curve, so the direction of the second tangent
    // stays the same and only its length becomes too short.
    const AcGePoint2d shortEnd = c.onSecond(0.5 * reach);

    VdGeSpiral a = marked(), b = marked();
    int status = 99;
    ASSERT_EQ(VdGeFillet::math_fillet_TT_unsymmetrical_biclothoid_point_start(
                  c.start, c.pi, shortEnd, first.basePoint(), l1 / l2, a, b, &status),
              1);
    // The return value is 1 although the status is not 0. A caller who wants to know whether the
    // curve overshoots must look at the status and not only at the return value.
    EXPECT_EQ(status, 2);
    expectBiclothoid(a, b, std::fabs(first.endRadius()), l1, l2);

    a = marked();
    b = marked();
    // Reset, because the call before left 2 here and the same 2 is expected again.
    status = 99;
    EXPECT_EQ(VdGeFillet::math_fillet_TT_unsymmetrical_biclothoid_point_end(
                  c.start, c.pi, shortEnd, second.endPoint(), l1 / l2, a, b, &status),
              0);
    // The same remark with a return value of 0: the code is still reported, but the spirals keep
    // their marks.
    EXPECT_EQ(status, 2);
    expectUnchanged(a);
    expectUnchanged(b);
}

// Negative codes are failures for every family: both spirals stay as they were.
TEST_F(Biclothoid, NegativeCodesLeaveTheSpirals)
{
    // Parallel tangents.
    const AcGePoint2d s(0.0, 0.0), pi(100.0, 0.0), e(200.0, 0.0);
    // The three points lie on one line, so the deflection is 0. The other arguments are plausible,
    // with both given points lying on the legs, which leaves the missing corner as the reason for
    // each failure.
    const struct
    {
        const char* name;
        std::function<int(VdGeSpiral&, VdGeSpiral&, int*)> make;
    } calls[] = {
        {"symmetric radius", [&](VdGeSpiral& a, VdGeSpiral& b, int* st)
         { return VdGeFillet::math_fillet_TT_symmetrical_biclothoid_radius(s, pi, e, 100.0, a, b, st); }},
        {"lengths",
         [&](VdGeSpiral& a, VdGeSpiral& b, int* st) {
             return VdGeFillet::math_fillet_TT_unsymmetrical_biclothoid_length(s, pi, e, 50.0, 60.0, a, b,
                                                                               st);
         }},
        {"start point",
         [&](VdGeSpiral& a, VdGeSpiral& b, int* st)
         {
             return VdGeFillet::math_fillet_TT_unsymmetrical_biclothoid_point_start(
                 s, pi, e, AcGePoint2d(20.0, 0.0), 1.0, a, b, st);
         }},
        {"radius and ratio",
         [&](VdGeSpiral& a, VdGeSpiral& b, int* st) {
             return VdGeFillet::math_fillet_TT_unsymmetrical_biclothoid_radius(s, pi, e, 100.0, 1.0, a, b,
                                                                               st);
         }},
        {"end point",
         [&](VdGeSpiral& a, VdGeSpiral& b, int* st)
         {
             return VdGeFillet::math_fillet_TT_unsymmetrical_biclothoid_point_end(
                 s, pi, e, AcGePoint2d(180.0, 0.0), 1.0, a, b, st);
         }},
    };
    for (const auto& call : calls)
    {
        SCOPED_TRACE(call.name);
        VdGeSpiral a = marked(), b = marked();
        // Starts at the success code, so a call that fails without reporting it is caught by the
        // check for a negative status.
        int status = 0;
        EXPECT_EQ(call.make(a, b, &status), 0);
        EXPECT_LT(status, 0);
        expectUnchanged(a);
        expectUnchanged(b);
    }
}

// Spiral-curve-spiral groups.

struct GroupCase
{
    const char* name;
    // As in the arc table, the heading is in radians and the deflection in degrees. The spiral
    // length applies to both spirals, except in the unequal test, which halves the first.
    double px, py, heading, deflectionDeg, radius, spiralLength;
};

// Each case must leave some turn for the arc, so L / R has to stay below the deflection. Left100
// comes closest in proportion: each spiral takes 70 / 120 rad, about 33.4 degrees, which leaves
// about 33.2 of the 100 degrees and an arc of about 34.7.
const GroupCase kGroups[] = {
    {"Right40", 1000.0, 2000.0, 0.3, -40.0, 300.0, 60.0},
    {"Left25", -50.0, 80.0, 2.0, 25.0, 500.0, 100.0},
    {"Right90", 0.0, 0.0, -1.0, -90.0, 120.0, 40.0},
    {"Left100", 2e4, 3e4, 3.0, 100.0, 60.0, 70.0},
};

void PrintTo(const GroupCase& c, std::ostream* os)
{
    *os << c.name;
}

std::string groupName(const testing::TestParamInfo<GroupCase>& info)
{
    return info.param.name;
}

class SpiralCurveSpiral : public testing::TestWithParam<GroupCase>
{
protected:
    // expectGroup looks for the offset of 0.5 set here after a successful call; change both
    // together.
    static VdGeSpiral marked()
    {
        return VdGeSpiral(AcGePoint2d(1.0, 2.0), AcGeVector2d(0.0, 1.0), 3.0, 4.0, 5.0, 0.5);
    }
};

// Checks a whole group against the corner, whatever form built it: the outer ends on the tangents,
// the lengths and radii, then the two joints. l1 is the length of the entry spiral and l2 that of
// the exit spiral as laid out, which for the reversing form is not the order of its arguments.
void expectGroup(const Corner& c, const VdGeSpiral& entry, const AcGeCircArc2d& arc, const VdGeSpiral& exit,
                 double r, double l1, double l2)
{
    EXPECT_EQ(entry.offset(), 0.5);
    EXPECT_EQ(exit.offset(), 0.5);
    VdGeSpiral a = entry, b = exit;
    a.setOffset(0.0);
    b.setOffset(0.0);
    expectChain(c, a, b);
    EXPECT_NEAR(a.baseLength(), l1, 1e-8);
    EXPECT_NEAR(b.baseLength(), l2, 1e-8);
    EXPECT_NEAR(arc.radius(), r, 1e-8);
    EXPECT_NEAR(std::fabs(a.endRadius()), r, 1e-7);
    EXPECT_NEAR(std::fabs(b.startRadius()), r, 1e-7);
    EXPECT_EQ(arc.isClockWise(), c.right);
    // Arc length r (D - l1 / (2r) - l2 / (2r)).
    EXPECT_NEAR(sweep(arc) * arc.radius(), r * (c.delta - l1 / (2.0 * r) - l2 / (2.0 * r)), 1e-7);
    // The arc joins both spirals with a common tangent.
    expectPoint(arc.startPoint(), a.endPoint(), 1e-8, "arc start");
    expectPoint(arc.endPoint(), b.startPoint(), 1e-8, "arc end");
    AcGeLine2d t;
    ASSERT_TRUE(arc.tangent(arc.startPoint(), t));
    // A line has no preferred sense along the arc, so its direction may be opposite to that of
    // travel. The absolute value accepts both, and only parallel unit vectors give 1.
    EXPECT_NEAR(std::fabs(t.direction().dotProduct(a.tangent(1.0))), 1.0, 1e-9);
}

// The expected layout is computed separately from the spiral length, radius and deflection. For
// Right40 the shift p is about 0.5 and k about 30, so the tangent length is roughly 300.5 tan(20)
// + 30, or 139.4.
TEST_P(SpiralCurveSpiral, RadiusAndLengthsGiveTheTextbookLayout)
{
    const GroupCase& k = GetParam();
    const Corner c(k.px, k.py, k.heading, k.deflectionDeg * kDeg);
    const truth::Layout layout(k.spiralLength, k.radius, c.delta);
    VdGeSpiral entry = marked(), exit = marked();
    AcGeCircArc2d arc;
    int status = 99;
    ASSERT_EQ(VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_length(
                  c.start, c.pi, c.end, k.spiralLength, k.radius, k.spiralLength, entry, arc, exit, &status),
              1);
    EXPECT_EQ(status, 0);
    expectGroup(c, entry, arc, exit, k.radius, k.spiralLength, k.spiralLength);
    VdGeSpiral a = entry, b = exit;
    a.setOffset(0.0);
    b.setOffset(0.0);
    EXPECT_NEAR(a.startPoint().distanceTo(c.pi), layout.ts, 1e-8);
    EXPECT_NEAR(b.endPoint().distanceTo(c.pi), layout.ts, 1e-8);
    // The external distance is measured at the middle of the arc, which lies on the bisector only
    // because the two spirals here are equally long.
    EXPECT_NEAR(arcMiddle(arc).distanceTo(c.pi), layout.es, 1e-8);
    EXPECT_NEAR(sweep(arc) * arc.radius(), layout.arcLength, 1e-8);
    // The arc's ends are the spirals' own ends (not those of the parallel curves the callers'
    // offsets describe).
    EXPECT_NEAR(arc.startPoint().distanceTo(a.endPoint()), 0.0, 1e-9);
    EXPECT_NEAR(arc.endPoint().distanceTo(b.basePoint()), 0.0, 1e-9);
}

// The layout is turned around: its centre or one of its tangent points becomes the given, and the
// same radius and spiral lengths must come out.
TEST_P(SpiralCurveSpiral, CentreAndPointFormsRebuildTheSameLayout)
{
    const GroupCase& k = GetParam();
    const Corner c(k.px, k.py, k.heading, k.deflectionDeg * kDeg);
    const truth::Layout layout(k.spiralLength, k.radius, c.delta);
    const double r = k.radius, l = k.spiralLength;
    // The spirals push the circle inwards by the shift p, so its centre is r + p from each
    // tangent. Along the bisector that is (r + p) / cos(D/2), about 319.8 for Right40, where a
    // plain arc would give about 319.3.
    const AcGePoint2d centre = c.pi + c.inside() * ((r + layout.p) / std::cos(c.delta / 2.0));
    const AcGePoint2d from = c.onFirst(layout.ts), to = c.onSecond(layout.ts);

    using Make = std::function<int(VdGeSpiral&, AcGeCircArc2d&, VdGeSpiral&, int*)>;
    const struct
    {
        const char* name;
        Make make;
    } givens[] = {
        {"radius_center",
         [&](VdGeSpiral& a, AcGeCircArc2d& arc, VdGeSpiral& b, int* st)
         {
             return VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_center(c.start, c.pi, c.end, r,
                                                                                     centre, a, arc, b, st);
         }},
        {"point_start",
         [&](VdGeSpiral& a, AcGeCircArc2d& arc, VdGeSpiral& b, int* st)
         {
             // The point forms get the spiral lengths relative to the radius, 60 / 300 = 0.2 for
             // Right40. These proportions fix the shape of the group and the given tangent point
             // fixes its size, which is how the radius is recovered.
             return VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_point_start(
                 c.start, c.pi, c.end, from, l / r, l / r, 1.0, a, arc, b, st);
         }},
        {"point_end",
         [&](VdGeSpiral& a, AcGeCircArc2d& arc, VdGeSpiral& b, int* st)
         {
             return VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_point_end(
                 c.start, c.pi, c.end, to, l / r, l / r, 1.0, a, arc, b, st);
         }},
        {"radius_center_reverse",
         [&](VdGeSpiral& a, AcGeCircArc2d& arc, VdGeSpiral& b, int* st)
         {
             return VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_center_reverse(
                 c.start, c.pi, c.end, r, centre, a, arc, b, st);
         }},
    };
    for (const auto& given : givens)
    {
        SCOPED_TRACE(given.name);
        VdGeSpiral entry = marked(), exit = marked();
        // The caller's arc is counter-clockwise; the centre form keeps its sense, so the
        // check of the arc is left to the forms that build it anew.
        AcGeCircArc2d arc;
        // Only the sense of this unit arc matters: its centre, radius and angles are replaced by
        // the call. Without it a right-hand corner would fail the check of the sense for the
        // centre forms.
        if (c.right)
            arc.set(AcGePoint2d(0.0, 0.0), 1.0, 0.0, 1.0, AcGeVector2d::kXAxis, true);
        int status = 99;
        ASSERT_EQ(given.make(entry, arc, exit, &status), 1);
        EXPECT_EQ(status, 0);
        expectGroup(c, entry, arc, exit, r, l, l);
        expectPoint(arc.center(), centre, 1e-7, "centre");
    }
}

// The asymmetric group, and its reversing twin that lays the group out from the far end
// with the two lengths exchanged.
TEST_P(SpiralCurveSpiral, UnequalSpiralsAndTheReversingTwin)
{
    const GroupCase& k = GetParam();
    const Corner c(k.px, k.py, k.heading, k.deflectionDeg * kDeg);
    // For Right40 the lengths are 30 and 60. They must differ, or an exchange of the two spirals
    // would go unnoticed.
    const double l1 = 0.5 * k.spiralLength, l2 = k.spiralLength;
    VdGeSpiral entry = marked(), exit = marked();
    AcGeCircArc2d arc;
    ASSERT_EQ(VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_length(
                  c.start, c.pi, c.end, l1, k.radius, l2, entry, arc, exit),
              1);
    expectGroup(c, entry, arc, exit, k.radius, l1, l2);

    VdGeSpiral rEntry = marked(), rExit = marked();
    AcGeCircArc2d rArc;
    ASSERT_EQ(VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_length_reverse(
                  c.start, c.pi, c.end, l1, k.radius, l2, rEntry, rArc, rExit),
              1);
    // The expected lengths are passed the other way round: given 30 and 60, the reversing form
    // puts the 60 at the first tangent and the 30 at the second. The group still runs from the
    // first tangent to the second.
    expectGroup(c, rEntry, rArc, rExit, k.radius, l2, l1);
}

INSTANTIATE_TEST_SUITE_P(Corners, SpiralCurveSpiral, testing::ValuesIn(kGroups), groupName);

// Without spirals the group is the circular fillet, the arc's own ends kept.
TEST(VdGeFillet, GroupWithoutSpiralsIsTheCircularCurve)
{
    const Corner c(10.0, 20.0, 0.7, -35.0 * kDeg);
    const double r = 200.0;
    VdGeSpiral entry, exit;
    AcGeCircArc2d arc;
    ASSERT_EQ(VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_length(c.start, c.pi, c.end, 0.0, r,
                                                                               0.0, entry, arc, exit),
              1);
    // About 63.06 for R = 200 and D = 35 degrees, the tangent length of a plain arc, since the
    // shift and k both vanish with the spiral length.
    const double t = r * std::tan(c.delta / 2.0);
    EXPECT_NEAR(arc.radius(), r, 1e-9);
    expectPoint(arc.startPoint(), c.onFirst(t), 1e-9, "first tangent point");
    expectPoint(arc.endPoint(), c.onSecond(t), 1e-9, "second tangent point");
    EXPECT_TRUE(arc.isClockWise());
    EXPECT_EQ(entry.baseLength(), 0.0);
    EXPECT_EQ(exit.baseLength(), 0.0);
}

// Spirals that take the whole deflection leave the arc between them no length: every form
// answers the arc of length 0 where the spirals meet (neither a full circle nor a radius of 0).
TEST(VdGeFillet, SpiralsTakingTheWholeTurnLeaveAnArcOfNoLength)
{
    // Both senses are run, because an arc without length gives no hint of its own direction.
    for (double deflectionDeg : {-40.0, 50.0})
    {
        SCOPED_TRACE(deflectionDeg);
        const Corner c(300.0, -200.0, 0.4, deflectionDeg * kDeg);
        // For -40 degrees the length is about 104.72 and each spiral turns by 20 degrees, so
        // nothing is left for the arc. This is the limit case: any longer spirals would have no
        // solution.
        const double r = 150.0, l = r * c.delta; // two spiral angles l / (2r) = the deflection
        const truth::Layout layout(l, r, c.delta);
        const AcGePoint2d centre = c.pi + c.inside() * ((r + layout.p) / std::cos(c.delta / 2.0));
        const AcGePoint2d from = c.onFirst(layout.ts), to = c.onSecond(layout.ts);
        // The centre form gets the centre the solver lays out itself: the textbook centre, true
        // to the series' truncation only, may ask for spirals a hair longer than the turn.
        AcGePoint2d solvedCentre;
        {
            VdGeSpiral a, b;
            AcGeCircArc2d arc;
            // If this fails, solvedCentre would be meaningless for the centre form below, so the
            // test stops here.
            ASSERT_EQ(VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_length(c.start, c.pi, c.end, l,
                                                                                       r, l, a, arc, b),
                      1);
            solvedCentre = arc.center();
        }

        using Make = std::function<int(VdGeSpiral&, AcGeCircArc2d&, VdGeSpiral&)>;
        // The calls leave out the status pointer, so success is judged by the return value and the
        // geometry alone.
        const struct
        {
            const char* name;
            Make make;
        } givens[] = {
            {"radius_length",
             [&](VdGeSpiral& a, AcGeCircArc2d& arc, VdGeSpiral& b)
             {
                 return VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_length(c.start, c.pi, c.end,
                                                                                         l, r, l, a, arc, b);
             }},
            {"radius_length_reverse",
             [&](VdGeSpiral& a, AcGeCircArc2d& arc, VdGeSpiral& b)
             {
                 return VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_length_reverse(
                     c.start, c.pi, c.end, l, r, l, a, arc, b);
             }},
            {"radius_center",
             [&](VdGeSpiral& a, AcGeCircArc2d& arc, VdGeSpiral& b)
             {
                 return VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_center(
                     c.start, c.pi, c.end, r, solvedCentre, a, arc, b);
             }},
            {"point_start",
             [&](VdGeSpiral& a, AcGeCircArc2d& arc, VdGeSpiral& b)
             {
                 return VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_point_start(
                     c.start, c.pi, c.end, from, l / r, l / r, 1.0, a, arc, b);
             }},
            {"point_end",
             [&](VdGeSpiral& a, AcGeCircArc2d& arc, VdGeSpiral& b)
             {
                 return VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_point_end(
                     c.start, c.pi, c.end, to, l / r, l / r, 1.0, a, arc, b);
             }},
        };
        for (const auto& given : givens)
        {
            SCOPED_TRACE(given.name);
            VdGeSpiral entry, exit;
            // The centre form keeps the sense of the caller's arc: give it the curve's.
            AcGeCircArc2d arc(AcGePoint2d(0.0, 0.0), 1.0, 0.0, 1.0, AcGeVector2d::kXAxis, c.right);
            ASSERT_EQ(given.make(entry, arc, exit), 1);
            EXPECT_NEAR(entry.baseLength(), l, 1e-7);
            EXPECT_NEAR(exit.baseLength(), l, 1e-7);
            // The arc has to keep its radius although it has shrunk to a point; otherwise its
            // centre and the curvature at the joint would be lost.
            EXPECT_NEAR(arc.radius(), r, 1e-8);
            // A turn of 0 and a turn of 360 degrees have the same ends. Taken as a full circle the
            // length would be about 942.5 instead of 0.
            EXPECT_NEAR(sweep(arc) * arc.radius(), 0.0, 1e-8);
            expectPoint(arc.center(), centre, 1e-6, "centre");
            expectPoint(arc.startPoint(), entry.endPoint(), 1e-8, "arc start");
            expectPoint(arc.endPoint(), exit.startPoint(), 1e-8, "arc end");
            expectChain(c, entry, exit);
        }
    }
}

// Failures: the radius-and-lengths form reports the code, the others leave the status alone;
// no object is touched. Spirals longer than the deflection allows have no solution.
TEST(VdGeFillet, FailedGroupsLeaveEverything)
{
    // Each spiral would turn by 100 / (2 * 50) = 1 rad, together about 114.6 degrees, while the
    // corner turns by only 30.
    const Corner c(0.0, 0.0, 0.0, 30.0 * kDeg);
    const double r = 50.0, l = 100.0; // each spiral would turn by a whole radian
    // The starting values are repeated as literals in the check below, so the two must be changed
    // together.
    const VdGeSpiral before(AcGePoint2d(1.0, 2.0), AcGeVector2d(0.0, 1.0), 3.0, 4.0, 5.0, 0.5);
    const AcGeCircArc2d arcBefore(AcGePoint2d(6.0, 7.0), 8.0, 0.1, 0.2);
    // Called again after further failures on the same three objects, so a write by any of the
    // calls before it is caught as well.
    auto expectUntouched = [&](const VdGeSpiral& a, const AcGeCircArc2d& arc, const VdGeSpiral& b)
    {
        for (const VdGeSpiral* s : {&a, &b})
        {
            EXPECT_EQ(s->basePoint(), before.basePoint());
            EXPECT_EQ(s->startRadius(), 3.0);
            EXPECT_EQ(s->endRadius(), 4.0);
            EXPECT_EQ(s->baseLength(), 5.0);
        }
        EXPECT_EQ(arc.center(), arcBefore.center());
        EXPECT_EQ(arc.radius(), 8.0);
        EXPECT_EQ(arc.startAng(), 0.1);
    };

    VdGeSpiral a = before, b = before;
    AcGeCircArc2d arc = arcBefore;
    int status = 0;
    EXPECT_EQ(VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_length(c.start, c.pi, c.end, l, r, l,
                                                                               a, arc, b, &status),
              0);
    EXPECT_LT(status, 0);
    expectUntouched(a, arc, b);
    EXPECT_EQ(VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_length_reverse(
                  c.start, c.pi, c.end, l, r, l, a, arc, b, &status),
              0);
    expectUntouched(a, arc, b);

    // A centre outside the corner's angle, and a point form whose proportions do not fit.
    status = 77;
    // The centre is placed 100 from the PI on the outer side, opposite to where a fillet's circle
    // can lie. The status was set to 77 beforehand to show that this form does not write it on
    // failure.
    EXPECT_EQ(VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_radius_center(
                  c.start, c.pi, c.end, r, c.pi - c.inside() * 100.0, a, arc, b, &status),
              0);
    EXPECT_EQ(status, 77);
    // The point lies on the leg, 300 of the 2000 from the PI, so its position is not the obstacle.
    // With l / r = 2 each spiral turns by 1 rad at any size, and no scaling brings two of them
    // into a 30 degree corner.
    EXPECT_EQ(VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_point_start(
                  c.start, c.pi, c.end, c.onFirst(300.0), l / r, l / r, 1.0, a, arc, b, &status),
              0);
    EXPECT_EQ(status, 77);
    EXPECT_EQ(VdGeFillet::math_fillet_TT_clothoid_curve_clothoid_point_end_reverse(
                  c.start, c.pi, c.end, c.onSecond(300.0), l / r, l / r, 1.0, a, arc, b, &status),
              0);
    EXPECT_EQ(status, 77);
    // One check covers the last three calls, since none of them may have changed what the earlier
    // checks found intact.
    expectUntouched(a, arc, b);
}
} // namespace
} // namespace vdGeFilletTest
