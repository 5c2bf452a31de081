// Clothoid constructions between a tangent and a circle, checked against quadrature of the
// clothoid law: every run must leave the tangent along it with zero curvature, join its elements
// with the same position, heading and curvature, and end on the circle tangent to it with the
// circle's curvature (its last centre of curvature is the circle's centre).
#include "NativeSpiral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tangentCircleTest
{
namespace
{

using nativetest::angleDiff;
using nativetest::Data;
using nativetest::dist;
using nativetest::P2;

// One element of a run, as reference geometry: ends, headings and counter-clockwise curvatures.
struct Element
{
    // The ends are absolute plan coordinates in the direction of travel, so p1 of one element must
    // coincide with p0 of the next.
    P2 p0, p1;
    // Curvatures here have the opposite sign to the radii in the routines' records: a record
    // radius of 200 (clockwise) becomes -1/200 = -0.005. A straight keeps the zero defaults for
    // both curvatures.
    double h0 = 0.0, h1 = 0.0, k0 = 0.0, k1 = 0.0;
    // Label used in the failure messages of a junction, as in "arc -> clothoid 2".
    std::string what;
};

// Rebuilds a clothoid from the record a routine returned. Only the start point, direction, radii
// and length are taken from the record; the end point and end heading are recomputed by the
// reference block, so a junction check in expectRun compares the routine's next element with an
// independently found end.
Element spiralElement(const Data& d, const std::string& what)
{
    const nativetest::Block b = d.block();
    Element e;
    e.what = what;
    e.p0 = {d.bx, d.by};
    e.h0 = std::atan2(d.dy, d.dx);
    // refA is the curvature at the start and refB its change per unit of length, so the curvature
    // at arc length s is refA + refB * s.
    e.k0 = b.refA();
    e.p1 = b.refBasePoint(d.len);
    e.h1 = b.refHeading(d.len);
    e.k1 = b.refA() + b.refB() * d.len;
    return e;
}

// An arc record (start, end, signed radius clockwise positive, length) entered with the
// heading h0: its end follows from the circle it lies on.
Element arcElement(const double* rec, double h0)
{
    // The record holds no heading, so the caller passes the end heading of the element before it.
    // The heading junction into an arc therefore holds by construction, and a wrong heading shows
    // up as a wrong predicted end instead.
    Element e;
    e.what = "arc";
    e.p0 = {rec[0], rec[1]};
    // The record's radius is positive clockwise while curvature here is positive
    // counter-clockwise, hence the minus. An arc has one curvature, so both ends get it.
    e.k0 = e.k1 = -1.0 / rec[4];
    e.h0 = h0;
    // The turn is curvature times length: radius 200 and length 60 give -0.005 * 60 = -0.3 rad, a
    // turn to the right.
    e.h1 = h0 + e.k0 * rec[5];
    // This radius keeps its sign, which lets the one formula below serve left and right arcs.
    const double r = 1.0 / e.k0;
    // End of the arc predicted from its start, heading and curvature.
    const P2 predicted{e.p0.x + r * (std::sin(e.h1) - std::sin(h0)),
                       e.p0.y - r * (std::cos(e.h1) - std::cos(h0))};
    // A non-fatal check, because the function returns an Element and the ASSERT macros need a void
    // function.
    EXPECT_NEAR(dist(predicted, {rec[2], rec[3]}), 0.0, 1e-9) << "the arc record's end lies on its circle";
    // The recorded end is kept rather than the predicted one, so the next junction tests the
    // coordinates the routine really wrote.
    e.p1 = {rec[2], rec[3]};
    return e;
}

// The whole run from the tangent p1 -> p2 to the circle (c, r).
void expectRun(const std::vector<Element>& run, P2 p1, P2 p2, P2 c, double r)
{
    // front() and back() on an empty vector are undefined, so the check has to stop here. The
    // ASSERT leaves only this function; the calling test carries on.
    ASSERT_FALSE(run.empty());
    // The two tangent points must differ, because l divides the direction below.
    const double l = dist(p1, p2);
    const P2 u{(p2.x - p1.x) / l, (p2.y - p1.y) / l};
    const Element& first = run.front();
    // The cross product of the unit direction with the offset from p1 is the signed distance from
    // the line. The start may lie anywhere along the tangent, also behind p1 or beyond p2.
    EXPECT_NEAR(u.x * (first.p0.y - p1.y) - u.y * (first.p0.x - p1.x), 0.0, 1e-9) << "starts on the tangent";
    EXPECT_NEAR(angleDiff(first.h0, std::atan2(u.y, u.x)), 0.0, 1e-12) << "along the tangent";
    // The comparison is exact: a start radius of 1e20 has to be read by the reference block as
    // curvature 0, since even 1e-20 would fail.
    EXPECT_EQ(first.k0, 0.0) << "straight at its start";
    // Each pass compares the end of one element with the start of the next. A run of one element
    // has no junctions and skips the loop.
    for (std::size_t i = 1; i < run.size(); ++i)
    {
        const Element& a = run[i - 1];
        const Element& b = run[i];
        EXPECT_NEAR(dist(a.p1, b.p0), 0.0, 1e-9) << a.what << " -> " << b.what;
        EXPECT_NEAR(angleDiff(a.h1, b.h0), 0.0, 1e-10) << a.what << " -> " << b.what;
        EXPECT_NEAR(a.k1, b.k0, 1e-12) << a.what << " -> " << b.what;
    }
    const Element& last = run.back();
    // The centre below divides by this curvature, so a run that ends straight must stop here.
    ASSERT_NE(last.k1, 0.0);
    EXPECT_NEAR(std::fabs(last.k1), 1.0 / r, 1e-12) << "the circle's curvature";
    // The centre lies at distance 1/k along the left normal (-sin h, cos h). At the origin with
    // heading 0, curvature 0.01 puts it at (0, 100); curvature -0.01 puts it at (0, -100), on the
    // right.
    const P2 centre{last.p1.x - std::sin(last.h1) / last.k1, last.p1.y + std::cos(last.h1) / last.k1};
    EXPECT_NEAR(dist(centre, c), 0.0, 1e-9) << "the last centre of curvature is the circle's centre";
    EXPECT_NEAR(dist(last.p1, c), r, 1e-9) << "ends on the circle";
}

// ---- The clothoid from a line to a circle ---------------------------------------------------

struct LineCircle
{
    const char* name;
    // The direction from p1 to p2 sets the travel and with it the side: in travel_along_minus_x
    // the centre has positive y and so lies to the right.
    P2 p1, p2, c;
    double r;
    // Equals the distance of the centre from the line less the radius: 110 - 100 = 10 in the first
    // case.
    double shift; // of the circle from the line, the routine's first extra output
};

// In the slanted case the line runs at 45 degrees. The centre's offset (270, 130) / sqrt(2) has a
// cross product with the unit direction of (130 - 270) / 2 = -70, so it lies 70 to the right, and
// 70 - 50 gives the shift of 20.
const LineCircle kLineCircle[] = {
    {"y0_to_circle_110_100", {0, 0}, {1, 0}, {0, 110}, 100, 10},
    {"right_side", {0, 0}, {10, 0}, {50, -130}, 100, 30},
    {"travel_along_minus_x", {0, 0}, {-5, 0}, {-20, 101}, 100, 1},
    {"slanted", {100, 200}, {200, 300}, {100 + 270 / std::sqrt(2.0), 200 + 130 / std::sqrt(2.0)}, 50, 20},
    {"tiny_shift_big_radius", {0, 0}, {1, 0}, {1000, 5000.01}, 5000, 0.01},
};

// An empty fixture that only carries the parameter type. The parameterised tests run under
// Cases/LineToCircle, which keeps them apart from the plain TEST of the same suite name.
class LineToCircle : public testing::TestWithParam<LineCircle>
{
};

TEST_P(LineToCircle, EndsOnTheCircleTangentWithItsCurvature)
{
    LineCircle g = GetParam();
    double u[4] = {0, 0, 0, 0};
    Data d;
    // The four u values are extra outputs, of which the shift u[0] and the spiral angle u[2] are
    // checked. The seven fields of d form the clothoid record.
    ASSERT_EQ(0, VD_JCL_R13(&g.p1.x, &g.p1.y, &g.p2.x, &g.p2.y, &g.r, &g.c.x, &g.c.y, &u[0], &u[1], &u[2],
                            &u[3], &d.r1, &d.r2, &d.len, &d.bx, &d.by, &d.dx, &d.dy));
    expectRun({spiralElement(d, "clothoid")}, g.p1, g.p2, g.c, g.r);
    // Sense: towards the circle's side (left: counter-clockwise, negative radii).
    const double side = (g.p2.x - g.p1.x) * (g.c.y - g.p1.y) - (g.p2.y - g.p1.y) * (g.c.x - g.p1.x);
    // The straight end carries the sense of turn too, as the sign of 1e20. In the first case side
    // is 1 * 110 = 110, positive, so the radii are -1e20 and -100.
    EXPECT_EQ(d.r1, side > 0 ? -1e20 : 1e20);
    EXPECT_EQ(d.r2, side > 0 ? -g.r : g.r);
    // The tolerance grows with the radius because the shift is a small difference of large
    // numbers: 5000.01 - 5000 in the last case, where 5e-6 is allowed.
    EXPECT_NEAR(u[0], g.shift, 1e-9 * g.r);
    // Curvature grows linearly from 0 to 1/R, so the total turn is the mean curvature 1/(2R) times
    // the length.
    EXPECT_NEAR(u[2], d.len / (2 * g.r), 1e-15) << "spiral angle";
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LineToCircle, testing::ValuesIn(kLineCircle),
                         [](const testing::TestParamInfo<LineCircle>& i)
                         { return std::string(i.param.name); });

TEST(LineToCircle, RefusesWhatNoClothoidReaches)
{
    struct Case
    {
        const char* name;
        P2 p1, p2, c;
        double r;
        // The table expects -1 for givens that are unusable in themselves and -2 for sound givens
        // with no solution. In beyond_half_a_turn the end would have to rise at least 1100 - 100 =
        // 1000, but half a turn is reached at a length of 2 pi * 100, about 628.
        int code;
    } cases[] = {
        {"circle_crosses_line", {0, 0}, {1, 0}, {0, 50}, 100, -2},
        {"circle_touches_line", {0, 0}, {1, 0}, {0, 100}, 100, -2},
        {"centre_on_line", {0, 0}, {1, 0}, {7, 0}, 1, -2},
        // A clothoid turning half a turn rises by less than its length 2 pi R.
        {"beyond_half_a_turn", {0, 0}, {1, 0}, {0, 1100}, 100, -2},
        {"equal_tangent_points", {3, 3}, {3, 3}, {0, 110}, 100, -1},
        {"zero_radius", {0, 0}, {1, 0}, {0, 110}, 0, -1},
        {"nan_centre", {0, 0}, {1, 0}, {NAN, 110}, 100, -1},
        // A radius of 1e-300 beside givens of 100 and more: the clothoid's end is not
        // representable (it came out NaN and was written as the base point); refused.
        {"radius_far_below_the_givens", {3, 251}, {1e20, -4.5}, {22, 126}, 1e-300, -1},
        {"radius_far_below_a_plain_line", {0, 0}, {1, 0}, {0, 110}, 1e-300, -1},
    };
    for (Case& k : cases)
    {
        double u[4] = {0, 0, 0, 0};
        Data d;
        // Preset to a recognisable value, so that a refused call that stores a length is noticed
        // even if it stores zero.
        d.len = 77.0;
        EXPECT_EQ(k.code, VD_JCL_R13(&k.p1.x, &k.p1.y, &k.p2.x, &k.p2.y, &k.r, &k.c.x, &k.c.y, &u[0], &u[1],
                                     &u[2], &u[3], &d.r1, &d.r2, &d.len, &d.bx, &d.by, &d.dx, &d.dy))
            << k.name;
        EXPECT_EQ(d.len, 77.0) << k.name << ": nothing written";
    }
}

// ---- A clothoid of given length and radius ----------------------------------------------------

TEST(GivenLengthAndRadius, EndsWhereTheClothoidLawPutsIt)
{
    struct Case
    {
        const char* name;
        P2 p1, p2;
        // The length must be positive, while the radius carries the sense of turn in its sign.
        double length, radius;
    } cases[] = {
        {"right_turn", {10, 20}, {110, 20}, 60, 200},
        {"left_turn_slanted", {0, 0}, {-3, 4}, 150, -90},
    };
    for (Case& k : cases)
    {
        // Adds the case name to failures raised inside expectRun as well, whose own messages don't
        // know the case.
        SCOPED_TRACE(k.name);
        double cx = 0, cy = 0, u[4] = {0, 0, 0, 0};
        P2 q1, q2;
        Data d;
        ASSERT_EQ(0, VD_JCL_R4(&k.p1.x, &k.p1.y, &k.p2.x, &k.p2.y, &k.length, &k.radius, &cx, &cy, &u[0],
                               &u[1], &u[2], &u[3], &d.r1, &d.r2, &d.len, &d.bx, &d.by, &d.dx, &d.dy, &q1.x,
                               &q1.y, &q2.x, &q2.y));
        // The given length and signed radius must come back unchanged in the record, hence the
        // exact comparisons.
        EXPECT_EQ(d.len, k.length);
        EXPECT_EQ(d.r2, k.radius);
        const Element e = spiralElement(d, "clothoid");
        EXPECT_NEAR(dist(e.p0, k.p1), 0.0, 1e-12);
        EXPECT_NEAR(dist(q1, k.p1), 0.0, 1e-12);
        EXPECT_NEAR(dist(q2, e.p1), 0.0, 1e-9) << "the second point is the end";
        // No circle is given here, so the centre the routine reports is used as the target.
        // expectRun wants a positive radius and finds the side from the geometry.
        expectRun({e}, k.p1, k.p2, {cx, cy}, std::fabs(k.radius));
        // Turning to the right for a positive radius.
        EXPECT_EQ(e.k1<0, k.radius> 0);
    }

    // From the foot of a given start point.
    P2 p1{0, 0}, p2{1, 0}, start{30, 5}, q;
    double length = 40, radius = -80, u[4];
    Data d;
    // The start point (30, 5) lies off the tangent y = 0, and its foot (30, 0) becomes the start
    // of the clothoid.
    ASSERT_EQ(0, VD_JCL_R1(&p1.x, &p1.y, &p2.x, &p2.y, &start.x, &start.y, &length, &radius, &q.x, &q.y,
                           &u[0], &u[1], &u[2], &u[3], &d.r1, &d.r2, &d.len, &d.bx, &d.by, &d.dx, &d.dy));
    EXPECT_EQ(d.bx, 30.0);
    EXPECT_EQ(d.by, 0.0);
    // q is the end of the clothoid, not the foot of the start point.
    EXPECT_NEAR(dist(q, spiralElement(d, "clothoid").p1), 0.0, 1e-9);

    // Zero, negative and NaN lengths are refused alike. The radius stays good here, so the length
    // alone causes the -1.
    for (double bad : {0.0, -5.0, std::nan("")})
    {
        Data z;
        double r = 100;
        EXPECT_EQ(-1, VD_JCL_R1(&p1.x, &p1.y, &p2.x, &p2.y, &start.x, &start.y, &bad, &r, &q.x, &q.y, &u[0],
                                &u[1], &u[2], &u[3], &z.r1, &z.r2, &z.len, &z.bx, &z.by, &z.dx, &z.dy));
    }
    // For the radius only zero is tried: a negative one is a valid left turn, as the -80 above
    // shows.
    double zeroRadius = 0, len = 10;
    EXPECT_EQ(-1, VD_JCL_R1(&p1.x, &p1.y, &p2.x, &p2.y, &start.x, &start.y, &len, &zeroRadius, &q.x, &q.y,
                            &u[0], &u[1], &u[2], &u[3], &d.r1, &d.r2, &d.len, &d.bx, &d.by, &d.dx, &d.dy));
}

// ---- Compound transitions ---------------------------------------------------------------------

struct Compound
{
    const char* name;
    // In into_larger_right the centre is 250 from the tangent and the radius is 300, so the circle
    // crosses the tangent. A single clothoid is refused there, but a compound run still reaches
    // the circle.
    P2 p1, p2, c;
    double r;  // the circle's radius
    // Given without a sign; the side of the circle decides the turn, so the tests compare it with
    // the magnitude of the returned radius.
    double ra; // the arc's
    // Lengths of the clothoids in order of travel; l3 serves only the runs with a third clothoid.
    double l1, l2, l3;
};

// Egg-shaped ends into a smaller and into a larger circle, on either side of the tangent.
const Compound kCompound[] = {
    {"into_smaller_left", {0, 0}, {1, 0}, {300, 260}, 80, 200, 60, 50, 40},
    {"into_larger_right", {0, 0}, {1, 0}, {100, -250}, 300, 150, 40, 30, 30},
    {"slanted_into_smaller",
     {-50, 20},
     {50, 120},
     {-50 - 50 / std::sqrt(2.0), 20 + 250 / std::sqrt(2.0)},
     60,
     120,
     50,
     40,
     35},
};

// Reads seven consecutive doubles in the order r1, r2, length, base point, direction. That order
// must match the field order of Data, which is filled here as an aggregate.
Element spiralAt(const double* rec, const std::string& what)
{
    Data d{rec[0], rec[1], rec[2], rec[3], rec[4], rec[5], rec[6]};
    return spiralElement(d, what);
}

class CompoundRuns : public testing::TestWithParam<Compound>
{
};

TEST_P(CompoundRuns, ClothoidArcClothoidBothModes)
{
    Compound g = GetParam();
    // Start of each mode's run, measured along the tangent from p1; compared between the modes and
    // then with the fixed-mode routines.
    double startX[2] = {0, 0};
    for (int mode = 1; mode <= 2; ++mode)
    {
        SCOPED_TRACE(mode);
        Data a, b;
        // The lengths are inputs passed through the same record that receives the results, so they
        // must be set before the call and are expected back unchanged.
        a.len = g.l1;
        b.len = g.l2;
        double arc[6] = {0, 0, 0, 0, 0, 0};
        ASSERT_EQ(0, VD_JCL_RA4(&g.p1.x, &g.p1.y, &g.p2.x, &g.p2.y, &g.c.x, &g.c.y, &g.r, &g.ra, &mode, &a.r1,
                                &a.r2, &a.len, &a.bx, &a.by, &a.dx, &a.dy, &b.r1, &b.r2, &b.len, &b.bx, &b.by,
                                &b.dx, &b.dy, &arc[0], &arc[1], &arc[2], &arc[3], &arc[4], &arc[5]));
        EXPECT_EQ(a.len, g.l1);
        EXPECT_EQ(b.len, g.l2);
        EXPECT_NEAR(std::fabs(arc[4]), g.ra, 1e-12);
        // Built first because its end heading is needed to enter the arc.
        const Element e1 = spiralElement(a, "clothoid 1");
        expectRun({e1, arcElement(arc, e1.h1), spiralElement(b, "clothoid 2")}, g.p1, g.p2, g.c, g.r);
        const double l = dist(g.p1, g.p2);
        // The dot product with the tangent direction, divided by its length, is the signed
        // distance of the start from p1.
        startX[mode - 1] = ((a.bx - g.p1.x) * (g.p2.x - g.p1.x) + (a.by - g.p1.y) * (g.p2.y - g.p1.y)) / l;
    }
    EXPECT_LT(startX[0], startX[1]) << "mode 1 starts farther back";

    // The fixed-mode twins give the same runs.
    Data a1, b1, a2, b2;
    // These routines take no mode argument: RA4A has to reproduce mode 1 and RA4B mode 2. Their
    // records need the lengths set beforehand too.
    a1.len = a2.len = g.l1;
    b1.len = b2.len = g.l2;
    double arc1[6], arc2[6];
    ASSERT_EQ(0, VD_JCL_RA4A(&g.p1.x, &g.p1.y, &g.p2.x, &g.p2.y, &g.c.x, &g.c.y, &g.r, &g.ra, &a1.r1, &a1.r2,
                             &a1.len, &a1.bx, &a1.by, &a1.dx, &a1.dy, &b1.r1, &b1.r2, &b1.len, &b1.bx, &b1.by,
                             &b1.dx, &b1.dy, &arc1[0], &arc1[1], &arc1[2], &arc1[3], &arc1[4], &arc1[5]));
    ASSERT_EQ(0, VD_JCL_RA4B(&g.p1.x, &g.p1.y, &g.p2.x, &g.p2.y, &g.c.x, &g.c.y, &g.r, &g.ra, &a2.r1, &a2.r2,
                             &a2.len, &a2.bx, &a2.by, &a2.dx, &a2.dy, &b2.r1, &b2.r2, &b2.len, &b2.bx, &b2.by,
                             &b2.dx, &b2.dy, &arc2[0], &arc2[1], &arc2[2], &arc2[3], &arc2[4], &arc2[5]));
    const double l = dist(g.p1, g.p2);
    EXPECT_NEAR(((a1.bx - g.p1.x) * (g.p2.x - g.p1.x) + (a1.by - g.p1.y) * (g.p2.y - g.p1.y)) / l, startX[0],
                1e-9);
    EXPECT_NEAR(((a2.bx - g.p1.x) * (g.p2.x - g.p1.x) + (a2.by - g.p1.y) * (g.p2.y - g.p1.y)) / l, startX[1],
                1e-9);
}

TEST_P(CompoundRuns, EveryRunWithTwoFurtherClothoids)
{
    Compound g = GetParam();
    // Direct (RA3V), S-shaped end (RA3W), S-shaped end after a straight (RA3R).
    for (int kind = 0; kind < 3; ++kind)
    {
        SCOPED_TRACE(kind);
        // A solution takes 27 doubles and a straight 4, so the buffers have room for ten of each.
        std::vector<double> sol(270, 0.0), lines(40, 0.0);
        // Preset to an impossible count, so a routine that never sets it fails the check below.
        int count = -1;
        double lineLength = 25.0;
        int code = 0;
        if (kind == 0)
            code = VD_JCL_RA3V(&g.p1.x, &g.p1.y, &g.p2.x, &g.p2.y, &g.c.x, &g.c.y, &g.r, &g.ra, &g.l1, &g.l2,
                               &g.l3, sol.data(), &count);
        else if (kind == 1)
            code = VD_JCL_RA3W(&g.p1.x, &g.p1.y, &g.p2.x, &g.p2.y, &g.c.x, &g.c.y, &g.r, &g.ra, &g.l1, &g.l2,
                               &g.l3, sol.data(), &count);
        else
            code = VD_JCL_RA3R(&g.p1.x, &g.p1.y, &g.p2.x, &g.p2.y, &g.c.x, &g.c.y, &g.r, &g.ra, sol.data(),
                               lines.data(), &count, &g.l1, &g.l2, &g.l3, &lineLength);
        ASSERT_EQ(0, code);
        // Must stop on a mismatch, since the loop reads as many records as count says.
        ASSERT_EQ(2, count);
        for (int i = 0; i < count; ++i)
        {
            // The 27 values are stored by kind, not in order of travel: clothoids at 0, 7 and 14
            // and the arc at 21. The run is put together in travel order, with the arc second.
            const double* rec = sol.data() + 27 * i;
            std::vector<Element> run;
            run.push_back(spiralAt(rec, "clothoid 1"));
            // The back element is still clothoid 1 when its heading is read, because the argument
            // is evaluated before the arc is added.
            run.push_back(arcElement(rec + 21, run.back().h1));
            run.push_back(spiralAt(rec + 7, "clothoid 2"));
            // Index 8 is r2 of the second clothoid (7 + 1) and index 9 its length (7 + 2). The
            // magnitude is compared because the 1e20 may carry either sign.
            EXPECT_EQ(std::fabs(rec[8]), 1e20) << "the second clothoid eases to straight";
            EXPECT_EQ(rec[9], g.l2);
            if (kind == 2)
            {
                const double* ln = lines.data() + 4 * i;
                // The curvatures stay at 0, so the junction checks also require both neighbouring
                // clothoids to be straight where they meet the line.
                Element e;
                e.what = "straight";
                e.p0 = {ln[0], ln[1]};
                e.p1 = {ln[2], ln[3]};
                e.h0 = e.h1 = std::atan2(ln[3] - ln[1], ln[2] - ln[0]);
                EXPECT_NEAR(dist(e.p0, e.p1), lineLength, 1e-9);
                run.push_back(e);
            }
            run.push_back(spiralAt(rec + 14, "clothoid 3"));
            expectRun(run, g.p1, g.p2, g.c, g.r);
            // The last clothoid turns as the first (direct) or against it (S-shaped).
            const bool same = (run.front().k1 > 0) == (run.back().k1 > 0);
            // Curvature passes through zero between the second and third clothoids. In kind 0 it
            // returns with the same sign, in the other two with the opposite one.
            EXPECT_EQ(same, kind == 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CompoundRuns, testing::ValuesIn(kCompound),
                         [](const testing::TestParamInfo<Compound>& i) { return std::string(i.param.name); });

TEST(CompoundRuns, ArcEndingOnTheCircle)
{
    // Clothoid to radius 200, then an arc of radius 200 that reaches the circle of radius 80
    // from outside it with the same direction: centres 120 apart, touching point on the line
    // through both centres.
    P2 p1{0, 0}, p2{1, 0}, c{300, 260};
    // v is the radius the clothoid ends with and the arc keeps. The circle touches the arc from
    // inside, which gives the centre distance 200 - 80 = 120.
    double r = 80, v = 200;
    Data a;
    a.len = 60;
    double as[4], vx = 0, vy = 0, ar = 0, al = 0;
    ASSERT_EQ(0, VD_JCL_R40(&p1.x, &p1.y, &p2.x, &p2.y, &c.x, &c.y, &r, &v, &a.r1, &a.r2, &a.len, &a.bx,
                            &a.by, &a.dx, &a.dy, &as[0], &as[1], &as[2], &as[3], &vx, &vy, &ar, &al));
    EXPECT_EQ(a.len, 60.0);
    // Repacks the separate outputs into the order arcElement reads: start, end, signed radius,
    // length.
    const double rec[6] = {as[0], as[1], as[2], as[3], ar, al};
    const Element e1 = spiralElement(a, "clothoid");
    const Element arc = arcElement(rec, e1.h1);
    // expectRun does not fit here: this run ends with the arc's curvature 1/200 and not the
    // circle's 1/80, so its junction and end are checked one by one.
    EXPECT_NEAR(dist(e1.p1, arc.p0), 0.0, 1e-9);
    EXPECT_NEAR(dist(arc.p1, c), r, 1e-9) << "the arc ends on the circle";
    EXPECT_NEAR(std::hypot(vx, vy), 1.0, 1e-15);
    EXPECT_NEAR(angleDiff(std::atan2(vy, vx), arc.h1), 0.0, 1e-10) << "the vector is the travel at the end";
    // The travel direction is perpendicular to the circle's radius at the touching point, so their
    // dot product is zero.
    EXPECT_NEAR((arc.p1.x - c.x) * vx + (arc.p1.y - c.y) * vy, 0.0, 1e-9) << "tangent to the circle there";
    // Equal radii cannot make a compound curve.
    v = r;
    // With v equal to r the distance between the centres would be 80 - 80 = 0, leaving no single
    // touching point.
    EXPECT_EQ(-2, VD_JCL_R40(&p1.x, &p1.y, &p2.x, &p2.y, &c.x, &c.y, &r, &v, &a.r1, &a.r2, &a.len, &a.bx,
                             &a.by, &a.dx, &a.dy, &as[0], &as[1], &as[2], &as[3], &vx, &vy, &ar, &al));
}

TEST(CompoundRuns, RefusalsWriteNothing)
{
    P2 p1{0, 0}, p2{1, 0}, c{300, 260};
    double r = 80, ra = 200;
    double l1 = 60, l2 = 50, l3 = 40;
    // A circle far beyond the reach of the rigid run behind the arc.
    P2 far{300, 5000};
    std::vector<double> sol(270, 0.0);
    // Preset to a nonzero value because a refusal still writes the count: it must be set to 0,
    // while the solution buffer stays untouched.
    int count = 9;
    EXPECT_EQ(-2, VD_JCL_RA3V(&p1.x, &p1.y, &p2.x, &p2.y, &far.x, &far.y, &r, &ra, &l1, &l2, &l3, sol.data(),
                              &count));
    EXPECT_EQ(0, count);
    // The ASSERT stops at the first changed value instead of reporting up to 270 of them.
    for (double v : sol)
        ASSERT_EQ(v, 0.0);

    struct Case
    {
        const char* name;
        int mode;
        double ra, l1;
        P2 c;
        // As with the line-to-circle cases, a bad mode, radius or length gives -1 and an
        // unreachable or undefined position gives -2.
        int code;
    } cases[] = {
        {"mode_0", 0, 200, 60, c, -1},         {"mode_3", 3, 200, 60, c, -1},
        {"zero_arc_radius", 1, 0, 60, c, -1},  {"zero_first_length", 1, 200, 0, c, -1},
        {"out_of_reach", 2, 200, 60, far, -2}, {"centre_on_tangent", 1, 200, 60, {100, 0}, -2},
    };
    for (Case& k : cases)
    {
        Data a, b;
        a.len = k.l1;
        b.len = l2;
        // Preset to 7 so that any value written to the arc, including zero, can be told from the
        // start value.
        double arc[6] = {7, 7, 7, 7, 7, 7};
        EXPECT_EQ(k.code,
                  VD_JCL_RA4(&p1.x, &p1.y, &p2.x, &p2.y, &k.c.x, &k.c.y, &r, &k.ra, &k.mode, &a.r1, &a.r2,
                             &a.len, &a.bx, &a.by, &a.dx, &a.dy, &b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx,
                             &b.dy, &arc[0], &arc[1], &arc[2], &arc[3], &arc[4], &arc[5]))
            << k.name;
        // An untouched record still has r1 at its initial 0.
        EXPECT_EQ(a.r1, 0.0) << k.name;
        EXPECT_EQ(arc[4], 7.0) << k.name;
    }
}

// ---- Constructions with no defined meaning --------------------------------------------------

TEST(UndefinedConstructions, AnswerMinusSixAndWriteNothing)
{
    // Every value starts at 5; nothing may change.
    std::vector<double> v(40, 5.0);
    // Each argument gets its own slot, so any stored result changes the array. The longest call
    // uses 24 of the 40 values.
    double* p = v.data();
    // A braced list is evaluated from left to right, so the calls run in the order written, and
    // all of them finish before the first check.
    const int codes[] = {
        VD_JCL_R2(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10, p + 11, p + 12,
                  p + 13, p + 14, p + 15, p + 16, p + 17, p + 18, p + 19),
        VD_JCL_R3(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10, p + 11, p + 12,
                  p + 13, p + 14, p + 15, p + 16, p + 17, p + 18, p + 19, p + 20),
        VD_JCL_R5(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10, p + 11, p + 12,
                  p + 13, p + 14, p + 15, p + 16, p + 17, p + 18, p + 19, p + 20, p + 21),
        VD_JCL_R6(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10, p + 11, p + 12,
                  p + 13, p + 14, p + 15, p + 16, p + 17, p + 18, p + 19, p + 20, p + 21, p + 22),
        VD_JCL_R7(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10, p + 11, p + 12,
                  p + 13, p + 14, p + 15, p + 16, p + 17, p + 18, p + 19, p + 20, p + 21, p + 22, p + 23),
        VD_JCL_R8(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10, p + 11, p + 12,
                  p + 13, p + 14, p + 15, p + 16, p + 17, p + 18, p + 19, p + 20, p + 21),
        VD_JCL_R9(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10, p + 11, p + 12,
                  p + 13, p + 14, p + 15, p + 16, p + 17, p + 18, p + 19, p + 20, p + 21, p + 22),
        VD_JCL_R10(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10, p + 11, p + 12,
                   p + 13, p + 14, p + 15, p + 16, p + 17, p + 18, p + 19, p + 20, p + 21, p + 22),
        VD_JCL_R11(p, p + 1, p + 2, p + 3, p + 4, p + 5, p + 6, p + 7, p + 8, p + 9, p + 10, p + 11, p + 12,
                   p + 13, p + 14, p + 15, p + 16, p + 17, p + 18, p + 19, p + 20),
    };
    for (int code : codes)
        EXPECT_EQ(-6, code);
    // Checked once after all the calls: a change shows that one of the routines wrote, but not
    // which.
    for (double x : v)
        EXPECT_EQ(5.0, x);
}

} // namespace
} // namespace tangentCircleTest
