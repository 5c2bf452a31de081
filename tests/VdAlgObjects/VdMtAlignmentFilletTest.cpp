// Vertex fillets of the plan construction object against the textbook layouts: a circular curve's
// tangent length R tan(D/2) and external distance R (sec(D/2) - 1), a spiral - curve - spiral
// tangent length (R + p) tan(D/2) + k with p and k from the clothoid series, a symmetric
// biclothoid's junction radius from D = L / R. Failures must leave segments, records and output
// pointers as they were.

#include "VdMtAlignment.h"

#include "VdRsAlignmentPlan.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"
#include "VdSt.h"

#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeLineSeg2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace vdMtAlignmentFilletTest
{
namespace
{
// The tables below give angles in degrees; kDeg turns them into the radians that Corner and the
// formulas work in.
const double kPi = 3.14159265358979323846;
const double kDeg = kPi / 180.0;
using PIInfo = VdRsAlignmentPlan::PIInfo;

// Two tangents meeting at the PI: along u1 into the PI, then along u2 (u1 turned by the
// deflection, positive to the left), each leg long.
struct Corner
{
    // Example: PI (0, 0), heading 0, deflection 90 degrees and leg 100 give u1 = (1, 0), u2 = (0,
    // 1), p1 = (-100, 0) and p2 = (0, 100). A deflection of 0 gives parallel legs, which the
    // failure tests rely on.
    Corner(double px, double py, double heading, double deflection, double leg = 600.0)
        : pi(px, py), u1(std::cos(heading), std::sin(heading)),
          u2(std::cos(heading + deflection), std::sin(heading + deflection)), delta(std::fabs(deflection)),
          p1(pi - u1 * leg), p2(pi + u2 * leg)
    {
    }
    // Both legs run in the direction of travel, P1 to PI and PI to P2. A fillet therefore moves
    // the end of the back leg and the start of the forward leg.
    AcGeLineSeg2d back() const { return AcGeLineSeg2d(p1, pi); }
    AcGeLineSeg2d forward() const { return AcGeLineSeg2d(pi, p2); }
    // The distance is measured from the PI, so passing a tangent length gives the point where the
    // fillet leaves or meets the leg.
    AcGePoint2d onBack(double t) const { return pi - u1 * t; }
    AcGePoint2d onForward(double t) const { return pi + u2 * t; }
    // Unit vector from the PI along the bisector towards the curve's centre, on the inner side for
    // left and right turns alike. It has no meaning for a deflection of 0, where u2 - u1 is the
    // zero vector.
    AcGeVector2d inside() const { return (u2 - u1).normal(); }

    // Keep this order of declaration: members are initialised in it, and p1 and p2 are computed
    // from pi, u1 and u2.
    AcGePoint2d pi;
    AcGeVector2d u1, u2;
    // The size of the deflection without its sign; the side of the turn is held by u2 alone.
    double delta;
    AcGePoint2d p1, p2;
};

// The end of a clothoid of length l ending at radius r, in its own frame (series to theta^8).
struct ClothoidEnd
{
    // The frame has its origin at the spiral's start with x along the tangent. For l = 60 and r =
    // 300, theta = 0.1, x = 60 (1 - 0.001 + 0.0000005) = 59.9400 and y = 60 (0.033333 - 0.000024)
    // = 1.9986.
    ClothoidEnd(double l, double r)
    {
        const double t = l / (2.0 * r), t2 = t * t;
        theta = t;
        x = l * (1.0 - t2 / 10.0 + t2 * t2 / 216.0 - t2 * t2 * t2 / 9360.0 + t2 * t2 * t2 * t2 / 685440.0);
        y = l * (t / 3.0 - t * t2 / 42.0 + t * t2 * t2 / 1320.0 - t * t2 * t2 * t2 / 75600.0);
    }
    double theta, x, y;
};

// Tangent length of a symmetric spiral - curve - spiral group.
double scsTangent(double l, double r, double delta)
{
    const ClothoidEnd e(l, r);
    // p is how far the spiral shifts the circle away from the tangent, and k the distance along
    // the tangent from the spiral's start to the foot of the circle's centre. For l = 60, r = 300
    // and 40 degrees: p = 0.4998, k = 29.9900, and the result is 300.4998 * 0.36397 + 29.9900 =
    // 139.363.
    const double p = e.y - r * (1.0 - std::cos(e.theta));
    const double k = e.x - r * std::sin(e.theta);
    return (r + p) * std::tan(delta / 2.0) + k;
}

// A tolerance of 0 asks for exactly equal coordinates; the tests use it where a segment must not
// have been touched.
void expectPoint(const AcGePoint2d& p, const AcGePoint2d& q, double tol, const std::string& what)
{
    EXPECT_NEAR(p.x, q.x, tol) << what;
    EXPECT_NEAR(p.y, q.y, tol) << what;
}

// Start and end are compared separately, so a segment that came back reversed fails even though it
// covers the same line.
void expectSegment(const AcGeLineSeg2d& s, const AcGePoint2d& a, const AcGePoint2d& b, double tol,
                   const std::string& what)
{
    expectPoint(s.startPoint(), a, tol, what + " start");
    expectPoint(s.endPoint(), b, tol, what + " end");
}

// The other fields keep what PIInfo gives them. Callers pass -1e20 for a dimension that the type
// does not use, and several tests check that it comes back unchanged.
PIInfo piRecord(int type, double radius, double in, double out)
{
    PIInfo r;
    r.type = type;
    r.radius = radius;
    r.spiralInLength = in;
    r.spiralOutLength = out;
    return r;
}

// Owns the pieces of one fillet. A null member means that the piece was not handed out, which is
// how the tests tell the kinds of group apart.
struct Made
{
    std::unique_ptr<VdRsEntitySpiral> in;
    std::unique_ptr<VdRsEntityCurve> curve;
    std::unique_ptr<VdRsEntitySpiral> out;
};

// Runs the static fillet and takes ownership of what it made.
int staticFillet(AcGeLineSeg2d& back, AcGeLineSeg2d& forward, PIInfo& record, Made& made)
{
    // The pointers start as null because the fillet leaves alone those of pieces it does not
    // build; reset then stores null for them and frees whatever an earlier call left in made.
    VdRsEntitySpiral* in = nullptr;
    VdRsEntityCurve* curve = nullptr;
    VdRsEntitySpiral* out = nullptr;
    const int result = VdMtAlignment::filletVertex(back, forward, record, in, curve, out);
    made.in.reset(in);
    made.curve.reset(curve);
    made.out.reset(out);
    return result;
}

// The counterpart of staticFillet for the overload called on an object, which takes its dimensions
// as a VertexSmooth that it cannot change. Both helpers answer alike, so a test can run one set of
// checks over the two forms.
int memberFillet(AcGeLineSeg2d& back, AcGeLineSeg2d& forward, const VdMtAlignment::VertexSmooth& record,
                 Made& made)
{
    VdRsEntitySpiral* in = nullptr;
    VdRsEntityCurve* curve = nullptr;
    VdRsEntitySpiral* out = nullptr;
    const int result = VdMtAlignment().filletVertex(back, forward, record, in, curve, out);
    made.in.reset(in);
    made.curve.reset(curve);
    made.out.reset(out);
    return result;
}

// useCurve tells whether an arc lies between the spirals. With 0 the group is two spirals that
// meet directly, and the tests pass a radius of 0.
VdMtAlignment::VertexSmooth smooth(double radius, double in, int useCurve, double out)
{
    VdMtAlignment::VertexSmooth v;
    v.curveRadius = radius;
    v.inSpiralLength = in;
    v.useCurve = useCurve;
    v.outSpiralLength = out;
    return v;
}

// ---- Building fillets ----

TEST(VdMtAlignmentFillet, CircularCurveHasTangentLengthRTanHalfDelta)
{
    // Left and right turns, below and above 90 degrees. The largest tangent length is 150 tan 60 =
    // 259.8, well within the legs of 600.
    const struct
    {
        double heading, deflection, radius;
    } cases[] = {{0.0, 90.0, 100.0}, {30.0, -90.0, 100.0}, {200.0, 35.0, 400.0}, {-75.0, -120.0, 150.0}};
    for (const auto& k : cases)
    {
        const Corner c(1000.0, -250.0, k.heading * kDeg, k.deflection * kDeg);
        const double t = k.radius * std::tan(c.delta / 2.0);
        const std::string what = "deflection " + std::to_string(k.deflection);
        // Form 0 is the static call with a PI record, form 1 the member call with a VertexSmooth;
        // both must give the same geometry.
        for (int form = 0; form < 2; ++form)
        {
            // Fresh legs for each form, as a successful fillet trims them in place.
            AcGeLineSeg2d back = c.back(), forward = c.forward();
            Made made;
            PIInfo record = piRecord(VdSt::kPICurve, -k.radius, -1e20, -1e20);
            // The record's sign does not matter: the fillet takes the radius's size.
            const int result = form == 0 ? staticFillet(back, forward, record, made)
                                         : memberFillet(back, forward, smooth(-k.radius, 0.0, 1, 0.0), made);
            ASSERT_EQ(result, 1) << what;
            // The outer ends stay where they were; only the ends at the PI draw back, each by the
            // tangent length.
            expectSegment(back, c.p1, c.onBack(t), 1e-8, what + " back");
            expectSegment(forward, c.onForward(t), c.p2, 1e-8, what + " forward");
            ASSERT_NE(made.curve, nullptr);
            EXPECT_EQ(made.in, nullptr);
            EXPECT_EQ(made.out, nullptr);
            EXPECT_NEAR(std::fabs(made.curve->radius()), k.radius, 1e-8) << what;
            // Right turns are clockwise: positive radius.
            EXPECT_EQ(made.curve->radius() > 0.0, k.deflection < 0.0) << what;
            expectPoint(made.curve->startPoint(0), c.onBack(t), 1e-8, what + " curve start");
            expectPoint(made.curve->endPoint(0), c.onForward(t), 1e-8, what + " curve end");
            // The arc by itself must lead back to the corner: the tangents at its two ends meet at
            // the PI.
            EXPECT_NEAR(made.curve->intersection(0).distanceTo(c.pi), 0.0, 1e-7) << what;
        }
    }
}

// The expected length comes from scsTangent and not from the class, so the check is independent of
// how the fillet places its spirals.
TEST(VdMtAlignmentFillet, SpiralCurveSpiralHasTextbookTangentLength)
{
    // In each row L / R is smaller than the deflection, so an arc is left between the spirals. In
    // the first row the spirals take 60 / 300 = 0.2 of 0.698 radians.
    const struct
    {
        double heading, deflection, radius, length;
    } cases[] = {{0.0, 40.0, 300.0, 60.0}, {120.0, -65.0, 500.0, 120.0}, {250.0, 25.0, 800.0, 100.0}};
    for (const auto& k : cases)
    {
        const Corner c(-300.0, 700.0, k.heading * kDeg, k.deflection * kDeg);
        // For the first row this is 139.363, the example worked out in scsTangent.
        const double ts = scsTangent(k.length, k.radius, c.delta);
        const std::string what = "deflection " + std::to_string(k.deflection);
        for (int form = 0; form < 2; ++form)
        {
            AcGeLineSeg2d back = c.back(), forward = c.forward();
            Made made;
            PIInfo record = piRecord(VdSt::kPISpiralCurveSpiral, k.radius, k.length, k.length);
            const int result = form == 0
                                   ? staticFillet(back, forward, record, made)
                                   : memberFillet(back, forward, smooth(k.radius, k.length, 1, k.length), made);
            ASSERT_EQ(result, 1) << what;
            expectSegment(back, c.p1, c.onBack(ts), 1e-6, what + " back");
            expectSegment(forward, c.onForward(ts), c.p2, 1e-6, what + " forward");
            ASSERT_NE(made.in, nullptr);
            ASSERT_NE(made.curve, nullptr);
            ASSERT_NE(made.out, nullptr);
            EXPECT_NEAR(made.in->baseLength(), k.length, 1e-8);
            EXPECT_NEAR(made.out->baseLength(), k.length, 1e-8);
            EXPECT_NEAR(std::fabs(made.curve->radius()), k.radius, 1e-8);
            // The three pieces join end to start.
            expectPoint(made.in->endPoint(0), made.curve->startPoint(0), 1e-6, what + " spiral to curve");
            expectPoint(made.curve->endPoint(0), made.out->startPoint(0), 1e-6, what + " curve to spiral");
            // The curve turns through the deflection less the two spiral angles L / (2R).
            EXPECT_NEAR(made.curve->angle(), c.delta - k.length / k.radius, 1e-8);
        }
    }
}

// A group with one spiral of length 0 is spiral - curve (or curve - spiral): the absent spiral
// is not handed out and the group meets the tangent with the curve.
TEST(VdMtAlignmentFillet, StaticGroupLeavesOutSpiralOfNoLength)
{
    const Corner c(0.0, 0.0, 10.0 * kDeg, 50.0 * kDeg);
    // Side 0 has the entry spiral only, side 1 the exit spiral only, so each end is seen once with
    // and once without its spiral.
    for (int side = 0; side < 2; ++side)
    {
        AcGeLineSeg2d back = c.back(), forward = c.forward();
        Made made;
        PIInfo record = piRecord(VdSt::kPISpiralCurveSpiral, 250.0, side == 0 ? 80.0 : 0.0, side == 0 ? 0.0 : 80.0);
        ASSERT_EQ(staticFillet(back, forward, record, made), 1);
        ASSERT_NE(made.curve, nullptr);
        if (side == 0)
        {
            ASSERT_NE(made.in, nullptr);
            EXPECT_EQ(made.out, nullptr);
            expectPoint(back.endPoint(), made.in->startPoint(0), 1e-8, "back trimmed to the spiral");
            expectPoint(forward.startPoint(), made.curve->endPoint(0), 1e-8, "forward trimmed to the curve");
            // No tangent length is worked out for the lopsided group. Instead the arc's end must
            // lie on the untrimmed leg, which shows that the group truly reaches the tangent
            // without the second spiral.
            EXPECT_TRUE(c.forward().isOn(made.curve->endPoint(0)));
        }
        else
        {
            EXPECT_EQ(made.in, nullptr);
            ASSERT_NE(made.out, nullptr);
            expectPoint(back.endPoint(), made.curve->startPoint(0), 1e-8, "back trimmed to the curve");
            expectPoint(forward.startPoint(), made.out->endPoint(0), 1e-8, "forward trimmed to the spiral");
            EXPECT_TRUE(c.back().isOn(made.curve->startPoint(0)));
        }
    }
}

// Two equal spirals meet at the radius R = L / D (each turns through L / (2R)).
TEST(VdMtAlignmentFillet, SymmetricBiclothoidMeetsAtRadiusLengthOverDeflection)
{
    const struct
    {
        double deflection, length;
    } cases[] = {{30.0, 80.0}, {-60.0, 150.0}};
    for (const auto& k : cases)
    {
        const Corner c(50.0, 60.0, 70.0 * kDeg, k.deflection * kDeg);
        // Both spirals together turn through the whole deflection, 2 L / (2R) = D. For L = 80 and
        // 30 degrees, R = 80 / 0.5236 = 152.79.
        const double r = k.length / c.delta;
        const ClothoidEnd e(k.length, r);
        // The junction lies on the bisector, which is square to the common tangent there. Going
        // from the junction to the PI therefore adds y tan(theta) along the leg to the spiral's
        // own x.
        const double t = e.x + e.y * std::tan(e.theta);
        for (int form = 0; form < 2; ++form)
        {
            AcGeLineSeg2d back = c.back(), forward = c.forward();
            Made made;
            PIInfo record = piRecord(VdSt::kPISpiralSpiral, -1e20, k.length, k.length);
            const int result = form == 0 ? staticFillet(back, forward, record, made)
                                         : memberFillet(back, forward, smooth(0.0, k.length, 0, k.length), made);
            ASSERT_EQ(result, 1);
            ASSERT_NE(made.in, nullptr);
            ASSERT_NE(made.out, nullptr);
            EXPECT_EQ(made.curve, nullptr);
            // The spiral's end radius must have been found from the lengths, since neither record
            // supplies one: the static form gets -1e20 and the member form 0.
            EXPECT_NEAR(std::fabs(made.in->endRadius()), r, 1e-6);
            expectSegment(back, c.p1, c.onBack(t), 1e-6, "back");
            expectSegment(forward, c.onForward(t), c.p2, 1e-6, "forward");
        }
    }
}

// These types count as done with nothing to build: the answer is 1, unlike the 0 of a failure, and
// the legs stay exactly as they were.
TEST(VdMtAlignmentFillet, StaticTypesWithoutFilletBuildNothing)
{
    const Corner c(0.0, 0.0, 0.0, 45.0 * kDeg);
    for (int type : {VdSt::kPIVertex, VdSt::kPIPlanEnd, VdSt::kPIBreak, VdSt::kPICompound})
    {
        AcGeLineSeg2d back = c.back(), forward = c.forward();
        Made made;
        // The record carries a usable radius of 100, so a curve would appear if the type were not
        // looked at.
        PIInfo record = piRecord(type, 100.0, -1e20, -1e20);
        EXPECT_EQ(staticFillet(back, forward, record, made), 1) << type;
        expectSegment(back, c.p1, c.pi, 0.0, "back");
        expectSegment(forward, c.pi, c.p2, 0.0, "forward");
        EXPECT_EQ(made.in, nullptr);
        EXPECT_EQ(made.curve, nullptr);
        EXPECT_EQ(made.out, nullptr);
    }
}

// Failures answer 0 and leave the segments, the records and the caller's pointers alone.
TEST(VdMtAlignmentFillet, FailuresChangeNothing)
{
    // Legs of only 100 make the oversized cases fail. The group needs about (120 + 1.25) * 1 + 30
    // = 151 of tangent, and the two spirals of 400 need about 376 + 100 = 476.
    const Corner c(0.0, 0.0, 0.0, 90.0 * kDeg, 100.0);
    const Corner straight(0.0, 0.0, 0.0, 0.0, 100.0);
    const struct
    {
        const char* name;
        // The table refers to the corners c and straight above without copying them, so both must
        // outlive it.
        const Corner& corner;
        PIInfo record;
        VdMtAlignment::VertexSmooth smooth;
    } cases[] = {
        {"parallel tangents", straight, piRecord(VdSt::kPICurve, 50.0, -1e20, -1e20), smooth(50.0, 0.0, 1, 0.0)},
        {"radius 0", c, piRecord(VdSt::kPICurve, 0.0, -1e20, -1e20), smooth(0.0, 0.0, 1, 0.0)},
        // T = 150 > the legs of 100.
        {"curve too large", c, piRecord(VdSt::kPICurve, 150.0, -1e20, -1e20), smooth(150.0, 0.0, 1, 0.0)},
        {"group too large", c, piRecord(VdSt::kPISpiralCurveSpiral, 120.0, 60.0, 60.0), smooth(120.0, 60.0, 1, 60.0)},
        {"spirals too long", c, piRecord(VdSt::kPISpiralSpiral, -1e20, 400.0, 400.0), smooth(0.0, 400.0, 0, 400.0)},
    };
    // Local objects whose addresses fill the output pointers before the call. A failed fillet must
    // neither replace nor clear those pointers, nor free what they point to. One spiral serves for
    // both in and out.
    VdRsEntitySpiral marker(AcGePoint2d(1.0, 2.0), 1e20, 0.0, 10.0, 5.0, 0.0);
    VdRsEntityCurve curveMarker;
    for (const auto& k : cases)
    {
        for (int form = 0; form < 2; ++form)
        {
            AcGeLineSeg2d back = k.corner.back(), forward = k.corner.forward();
            // Segments given in any orientation give the same corner.
            if (form == 1)
                back.set(k.corner.pi, k.corner.p1);
            // Taken after the turn above, so form 1 must leave the leg reversed as it was given
            // and not merely restore the same line.
            const AcGeLineSeg2d back0 = back, forward0 = forward;
            VdRsEntitySpiral* in = &marker;
            VdRsEntityCurve* curve = &curveMarker;
            VdRsEntitySpiral* out = &marker;
            PIInfo record = k.record;
            const int result = form == 0 ? VdMtAlignment::filletVertex(back, forward, record, in, curve, out)
                                         : VdMtAlignment().filletVertex(back, forward, k.smooth, in, curve, out);
            EXPECT_EQ(result, 0) << k.name << " form " << form;
            expectSegment(back, back0.startPoint(), back0.endPoint(), 0.0, k.name);
            expectSegment(forward, forward0.startPoint(), forward0.endPoint(), 0.0, k.name);
            EXPECT_EQ(in, &marker);
            EXPECT_EQ(curve, &curveMarker);
            EXPECT_EQ(out, &marker);
            EXPECT_EQ(record.radius, k.record.radius);
        }
    }
}

// ---- Dimensions from a picked point (two segments) ----

TEST(VdMtAlignmentFillet, MemberCurvePickedPointsGiveTheCurveThroughThem)
{
    const Corner c(100.0, 100.0, 20.0 * kDeg, -70.0 * kDeg);
    // For R = 180 and D = 70 degrees, T = 180 * 0.7002 = 126.04 and E = 180 (1.2208 - 1) = 39.74.
    // The three points in the table all lie on this one curve, so each call must find the same
    // radius.
    const double r = 180.0, t = r * std::tan(c.delta / 2.0);
    const double e = r * (1.0 / std::cos(c.delta / 2.0) - 1.0);
    const struct
    {
        const char* name;
        int which;
        AcGePoint2d point;
    } cases[] = {{"on the curve", 0, c.pi + c.inside() * e},
                 {"start", 1, c.onBack(t)},
                 {"end", 2, c.onForward(t)}};
    for (const auto& k : cases)
    {
        AcGeLineSeg2d back = c.back(), forward = c.forward();
        // The record starts with a radius of 55, so the 180 expected below can only come from the
        // picked point.
        VdMtAlignment::VertexSmooth record = smooth(55.0, 0.0, 1, 0.0);
        VdMtAlignment mt;
        const int result = k.which == 0   ? mt.filletVertexByPoint(back, forward, record, k.point)
                           : k.which == 1 ? mt.filletVertexByStartPoint(back, forward, record, k.point)
                                          : mt.filletVertexByEndPoint(back, forward, record, k.point);
        ASSERT_EQ(result, 1) << k.name;
        EXPECT_NEAR(std::fabs(record.curveRadius), r, 1e-7) << k.name;
        EXPECT_EQ(record.inSpiralLength, 0.0);
        EXPECT_EQ(record.outSpiralLength, 0.0);
        // The segments are only read.
        expectSegment(back, c.p1, c.pi, 0.0, "back");
        expectSegment(forward, c.pi, c.p2, 0.0, "forward");
    }
}

// A group picked at a point of its curve keeps its radius and moves the curve there; picked at
// its start or end it keeps its proportions of spiral length to radius.
TEST(VdMtAlignmentFillet, MemberGroupPickedPointsMoveTheGroup)
{
    const Corner c(0.0, 0.0, 0.0, 45.0 * kDeg);
    const double r = 300.0, l = 90.0;
    VdMtAlignment mt;

    // Moving the curve away from the PI along the bisector by 5 keeps the radius and widens
    // the spirals' shift (longer spirals); rebuilding the record puts the curve's middle on
    // the point.
    {
        AcGeLineSeg2d back = c.back(), forward = c.forward();
        Made made;
        ASSERT_EQ(memberFillet(back, forward, smooth(r, l, 1, l), made), 1);
        // The arc is copied out because its middle, taken at the mean of its two end angles, is
        // the point that is then moved.
        const AcGeCircArc2d arc = made.curve->curve();
        const AcGePoint2d middle = arc.evalPoint(0.5 * (arc.startAng() + arc.endAng()));
        const AcGePoint2d picked = middle + c.inside() * 5.0;
        // The first fillet trimmed the legs, and the picked point call needs the whole corner
        // again.
        back = c.back();
        forward = c.forward();
        VdMtAlignment::VertexSmooth record = smooth(r, l, 1, l);
        ASSERT_EQ(mt.filletVertexByPoint(back, forward, record, picked), 1);
        EXPECT_NEAR(std::fabs(record.curveRadius), r, 1e-7);
        EXPECT_NEAR(record.inSpiralLength, record.outSpiralLength, 1e-6);
        // Moving the centre by 5 along the bisector takes it 5 cos 22.5 = 4.62 further from each
        // tangent. The shift p, about L * L / (24R), grows from 1.125 to about 5.74, which at R =
        // 300 needs spirals of a little over 200.
        EXPECT_GT(record.inSpiralLength, l);
        Made again;
        ASSERT_EQ(memberFillet(back, forward, record, again), 1);
        const AcGeCircArc2d moved = again.curve->curve();
        // Two checks on the rebuilt arc: its circle passes through the picked point, and its
        // centre moved by the same 5 along the bisector, so the arc did not slide sideways.
        EXPECT_NEAR(moved.center().distanceTo(picked), r, 1e-6);
        EXPECT_NEAR(moved.center().distanceTo(arc.center() + c.inside() * 5.0), 0.0, 1e-6);
    }
    // A start point at the textbook tangent length of (R', L') with L' / R' = L / R.
    {
        // L / R = 90 / 300 = 0.3 is kept, so R' = 400 goes with L' = 120 and a tangent length of
        // about 226.26. The record still starts from 300 and 90, and the call has to scale both
        // up.
        const double r2 = 400.0, l2 = l / r * r2;
        const double ts = scsTangent(l2, r2, c.delta);
        for (int which = 0; which < 2; ++which)
        {
            AcGeLineSeg2d back = c.back(), forward = c.forward();
            VdMtAlignment::VertexSmooth record = smooth(r, l, 1, l);
            // A point beside the line: its foot is what counts.
            const AcGePoint2d picked = which == 0 ? c.onBack(ts) + c.u1.perpVector() * 3.0
                                                  : c.onForward(ts) + c.u2.perpVector() * 3.0;
            const int result = which == 0 ? mt.filletVertexByStartPoint(back, forward, record, picked)
                                          : mt.filletVertexByEndPoint(back, forward, record, picked);
            ASSERT_EQ(result, 1) << which;
            EXPECT_NEAR(std::fabs(record.curveRadius), r2, 1e-5) << which;
            EXPECT_NEAR(record.inSpiralLength, l2, 1e-5) << which;
            EXPECT_NEAR(record.outSpiralLength, l2, 1e-5) << which;
        }
    }
}

TEST(VdMtAlignmentFillet, MemberBiclothoidPickedPoints)
{
    const Corner c(0.0, 0.0, 30.0 * kDeg, -40.0 * kDeg);
    const double l = 120.0, r = l / c.delta;
    const ClothoidEnd e(l, r);
    // The same construction as in the symmetric biclothoid test: the spiral's x plus y tan(theta)
    // up to the PI.
    const double t = e.x + e.y * std::tan(e.theta);
    VdMtAlignment mt;
    for (int which = 0; which < 3; ++which)
    {
        AcGeLineSeg2d back = c.back(), forward = c.forward();
        // The lengths start at 50, so the 120 expected after a start or end pick must come from
        // the point, while the pick on the curve must leave 50.
        const VdMtAlignment::VertexSmooth before = smooth(0.0, 50.0, 0, 50.0);
        VdMtAlignment::VertexSmooth record = before;
        const int result = which == 0   ? mt.filletVertexByPoint(back, forward, record, c.pi + c.inside() * 9.0)
                           : which == 1 ? mt.filletVertexByStartPoint(back, forward, record, c.onBack(t))
                                        : mt.filletVertexByEndPoint(back, forward, record, c.onForward(t));
        ASSERT_EQ(result, 1) << which;
        if (which == 0)
        {
            // Two spirals have no curve to move: kept.
            EXPECT_EQ(record.inSpiralLength, before.inSpiralLength);
            EXPECT_EQ(record.outSpiralLength, before.outSpiralLength);
            EXPECT_EQ(record.curveRadius, before.curveRadius);
            continue;
        }
        EXPECT_NEAR(record.inSpiralLength, l, 1e-6) << which;
        EXPECT_NEAR(record.outSpiralLength, l, 1e-6) << which;
        // The member form also writes the junction radius into the record, here 120 / 0.6981 =
        // 171.89, and as a positive number although the corner turns right. The static form leaves
        // the radius of a biclothoid alone.
        EXPECT_NEAR(record.curveRadius, r, 1e-6) << which;
    }
}

// Every bad point is tried with each shape of record (curve, spirals with curve, two spirals) and
// each of the three calls. The answer must be 0 and the record must keep its exact values.
TEST(VdMtAlignmentFillet, MemberPickedPointFailuresKeepTheRecord)
{
    const Corner c(0.0, 0.0, 0.0, 60.0 * kDeg);
    const Corner straight(0.0, 0.0, 0.0, 0.0);
    const VdMtAlignment::VertexSmooth records[] = {smooth(100.0, 0.0, 1, 0.0), smooth(100.0, 40.0, 1, 40.0),
                                                   smooth(0.0, 40.0, 0, 40.0)};
    // A point on the PI leaves no room for a tangent length, P1 and P2 are the far ends of the
    // legs, and parallel legs have no corner to measure from.
    const struct
    {
        const char* name;
        const Corner& corner;
        AcGePoint2d point;
    } cases[] = {{"on the PI", c, c.pi}, {"on P1", c, c.p1}, {"on P2", c, c.p2}, {"parallel", straight, c.onBack(10.0)}};
    VdMtAlignment mt;
    for (const auto& k : cases)
        for (const auto& before : records)
            for (int which = 0; which < 3; ++which)
            {
                AcGeLineSeg2d back = k.corner.back(), forward = k.corner.forward();
                VdMtAlignment::VertexSmooth record = before;
                const int result = which == 0   ? mt.filletVertexByPoint(back, forward, record, k.point)
                                   : which == 1 ? mt.filletVertexByStartPoint(back, forward, record, k.point)
                                                : mt.filletVertexByEndPoint(back, forward, record, k.point);
                EXPECT_EQ(result, 0) << k.name << " " << which;
                EXPECT_EQ(record.curveRadius, before.curveRadius);
                EXPECT_EQ(record.inSpiralLength, before.inSpiralLength);
                EXPECT_EQ(record.outSpiralLength, before.outSpiralLength);
            }
}

// ---- Dimensions from a picked point (PI record of a plan) ----

// tangent - group - tangent filleted at the corner, with the record that stands for it.
struct PlanCorner
{
    // Fillets the corner with the static call and lays the result out as a plan: trimmed back
    // tangent, the pieces that exist, trimmed forward tangent. The record then points at those
    // pieces.
    PlanCorner(const Corner& c, PIInfo group) : record(group)
    {
        AcGeLineSeg2d back = c.back(), forward = c.forward();
        VdRsEntitySpiral* in = nullptr;
        VdRsEntityCurve* curve = nullptr;
        VdRsEntitySpiral* out = nullptr;
        // Build with the group's real shape, then describe it as the record asks.
        PIInfo build = group;
        // Types other than curve and spiral - spiral are built as spiral - curve - spiral. The
        // change is made to a copy, so the record keeps the type that the test asked for.
        if (build.type != VdSt::kPICurve && build.type != VdSt::kPISpiralSpiral)
            build.type = VdSt::kPISpiralCurveSpiral;
        ok = VdMtAlignment::filletVertex(back, forward, build, in, curve, out);
        plan.append(new VdRsEntityTangent(back));
        // Index 0 is the back tangent, so the group starts at 1 and the counter moves on only for
        // pieces that were built.
        int index = 1;
        for (VdRsEntity* e : {static_cast<VdRsEntity*>(in), static_cast<VdRsEntity*>(curve),
                              static_cast<VdRsEntity*>(out)})
            if (e != nullptr)
            {
                plan.append(e);
                ++index;
            }
        plan.append(new VdRsEntityTangent(forward));
        record.point = c.pi;
        record.startIndex = 1;
        // The last piece of the group: 1 for a single curve, 2 for two spirals, 3 for spiral -
        // curve - spiral. The forward tangent follows at the next index.
        record.endIndex = index - 1;
    }
    VdRsAlignmentPlan plan;
    PIInfo record;
    // The fillet's answer, kept because a constructor cannot return it. Tests must check it first:
    // after a failure the plan holds two tangents and no group between them.
    int ok = 0;
};

// Here the corner is not passed in but has to be recovered from the plan, whose tangents are
// already trimmed for the radius of 60.
TEST(VdMtAlignmentFillet, StaticCurvePickedPointsGiveTheCurveThroughThem)
{
    const Corner c(500.0, 500.0, 135.0 * kDeg, 80.0 * kDeg);
    PlanCorner pc(c, piRecord(VdSt::kPICurve, 60.0, -1e20, -1e20));
    ASSERT_EQ(pc.ok, 1);
    ASSERT_EQ(pc.plan.count(), 3);
    // For R = 220 and 80 degrees, T = 184.60, far behind the ends of the tangents trimmed at 60
    // tan 40 = 50.35. The pick may therefore lie well inside a neighbouring tangent.
    const double r = 220.0, t = r * std::tan(c.delta / 2.0);
    const double e = r * (1.0 / std::cos(c.delta / 2.0) - 1.0);
    const AcGePoint2d points[] = {c.pi + c.inside() * e, c.onBack(t), c.onForward(t)};
    for (int which = 0; which < 3; ++which)
    {
        PIInfo record = pc.record;
        const int result = which == 0   ? VdMtAlignment::filletVertexByPoint(pc.plan, record, points[0])
                           : which == 1 ? VdMtAlignment::filletVertexByStartPoint(pc.plan, record, points[1])
                                        : VdMtAlignment::filletVertexByEndPoint(pc.plan, record, points[2]);
        ASSERT_EQ(result, 1) << which;
        EXPECT_NEAR(std::fabs(record.radius), r, 1e-7) << which;
        EXPECT_EQ(record.spiralInLength, -1e20);
        EXPECT_EQ(record.spiralOutLength, -1e20);
    }
}

// The static calls differ from the member ones in two ways that are pinned here: a pick on the
// curve changes the radius and not the spirals, and a biclothoid's record never receives a radius.
TEST(VdMtAlignmentFillet, StaticGroupAndBiclothoidPickedPoints)
{
    const Corner c(0.0, 0.0, 0.0, -50.0 * kDeg);
    // Spiral - curve - spiral: a point of the curve sets the radius of the plain arc through
    // it and keeps the lengths; start and end points keep the proportions.
    {
        const double r = 300.0, l = 80.0;
        PlanCorner pc(c, piRecord(VdSt::kPISpiralCurveSpiral, r, l, l));
        ASSERT_EQ(pc.ok, 1);
        ASSERT_EQ(pc.plan.count(), 5);
        const double r2 = 250.0;
        // E = 250 (1 / cos 25 - 1) = 25.84 is the external distance of an arc without spirals, so
        // the call answers 250 although the group has spirals of 80.
        const double e = r2 * (1.0 / std::cos(c.delta / 2.0) - 1.0);
        PIInfo record = pc.record;
        ASSERT_EQ(VdMtAlignment::filletVertexByPoint(pc.plan, record, c.pi + c.inside() * e), 1);
        EXPECT_NEAR(std::fabs(record.radius), r2, 1e-7);
        EXPECT_EQ(record.spiralInLength, l);
        EXPECT_EQ(record.spiralOutLength, l);

        // The proportion 80 / 300 carried to R = 450 gives spirals of 120.
        const double r3 = 450.0, l3 = l / r * r3, ts = scsTangent(l3, r3, c.delta);
        for (int which = 0; which < 2; ++which)
        {
            // Start again from the plan's own record, as the call before has changed the radius in
            // this one.
            record = pc.record;
            const int result =
                which == 0 ? VdMtAlignment::filletVertexByStartPoint(pc.plan, record, c.onBack(ts))
                           : VdMtAlignment::filletVertexByEndPoint(pc.plan, record, c.onForward(ts));
            ASSERT_EQ(result, 1) << which;
            EXPECT_NEAR(std::fabs(record.radius), r3, 1e-5) << which;
            EXPECT_NEAR(record.spiralInLength, l3, 1e-5) << which;
            EXPECT_NEAR(record.spiralOutLength, l3, 1e-5) << which;
        }
    }
    // Two spirals: a point of the curve keeps the record; start and end points set the lengths.
    {
        PlanCorner pc(c, piRecord(VdSt::kPISpiralSpiral, -1e20, 70.0, 70.0));
        ASSERT_EQ(pc.ok, 1);
        // Two tangents and two spirals; there is no arc between them.
        ASSERT_EQ(pc.plan.count(), 4);
        PIInfo record = pc.record;
        ASSERT_EQ(VdMtAlignment::filletVertexByPoint(pc.plan, record, c.pi + c.inside() * 4.0), 1);
        EXPECT_EQ(record.spiralInLength, 70.0);
        EXPECT_EQ(record.radius, -1e20);
        // The junction radius is 130 / 0.8727 = 148.97. It serves only to find the tangent length,
        // because the record's radius is expected to stay at -1e20.
        const double l = 130.0, r = l / c.delta;
        const ClothoidEnd e(l, r);
        const double t = e.x + e.y * std::tan(e.theta);
        for (int which = 0; which < 2; ++which)
        {
            record = pc.record;
            const int result = which == 0 ? VdMtAlignment::filletVertexByStartPoint(pc.plan, record, c.onBack(t))
                                          : VdMtAlignment::filletVertexByEndPoint(pc.plan, record, c.onForward(t));
            ASSERT_EQ(result, 1) << which;
            EXPECT_NEAR(record.spiralInLength, l, 1e-6) << which;
            EXPECT_NEAR(record.spiralOutLength, l, 1e-6) << which;
            EXPECT_EQ(record.radius, -1e20);
        }
    }
}

// The group must have a tangent before and after it inside the plan; indices outside the plan
// (a group that ends the plan, a record out of date) answer 0 without reading past the end.
TEST(VdMtAlignmentFillet, StaticPickedPointsCheckTheRecordAgainstThePlan)
{
    const Corner c(0.0, 0.0, 0.0, 60.0 * kDeg);
    PlanCorner pc(c, piRecord(VdSt::kPICurve, 100.0, -1e20, -1e20));
    ASSERT_EQ(pc.ok, 1);
    // The tangent length of a 150 radius curve, 86.60. With the right indices this would be a
    // usable start point, so for that call the bad indices alone must cause the refusal.
    const double t = 150.0 * std::tan(c.delta / 2.0);
    // The plan has three elements, 0 to 2, so 1 to 1 is the only range with a tangent on both
    // sides. The first six rows break that range; the last three keep it and pick a point that
    // gives no fillet.
    const struct
    {
        const char* name;
        int startIndex, endIndex;
        AcGePoint2d point;
    } cases[] = {
        {"group at the plan's start", 0, 1, c.onBack(t)},
        {"group ending the plan", 1, 2, c.onBack(t)},
        {"end index past the plan", 1, 7, c.onBack(t)},
        {"start index past the plan", 5, 5, c.onBack(t)},
        {"negative indices", -3, -2, c.onBack(t)},
        {"end before start", 1, 0, c.onBack(t)},
        {"point on the PI", 1, 1, c.pi},
        {"point on P1", 1, 1, pc.plan.first()->startPoint(0)},
        {"point on P2", 1, 1, pc.plan.last()->endPoint(0)},
    };
    for (const auto& k : cases)
        for (int which = 0; which < 3; ++which)
        {
            PIInfo record = pc.record;
            record.startIndex = k.startIndex;
            record.endIndex = k.endIndex;
            const int result = which == 0   ? VdMtAlignment::filletVertexByPoint(pc.plan, record, k.point)
                               : which == 1 ? VdMtAlignment::filletVertexByStartPoint(pc.plan, record, k.point)
                                            : VdMtAlignment::filletVertexByEndPoint(pc.plan, record, k.point);
            EXPECT_EQ(result, 0) << k.name << " " << which;
            // A refused call must leave the radius as it was, whatever the indices say.
            EXPECT_EQ(record.radius, pc.record.radius) << k.name;
        }
    // Neighbours that are not tangents.
    PlanCorner group(c, piRecord(VdSt::kPISpiralCurveSpiral, 300.0, 60.0, 60.0));
    ASSERT_EQ(group.ok, 1);
    PIInfo record = group.record;
    // In this plan of five elements index 2 is the arc alone. The range lies inside the plan, but
    // its neighbours 1 and 3 are spirals, so the call must look at their type and not only at the
    // bounds.
    record.startIndex = 2;
    record.endIndex = 2;
    EXPECT_EQ(VdMtAlignment::filletVertexByStartPoint(group.plan, record, c.onBack(200.0)), 0);
    EXPECT_EQ(record.radius, 300.0);
}
} // namespace
} // namespace vdMtAlignmentFilletTest
