#include "NativeSpiral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace filletTest
{
namespace
{

using nativetest::Block;
using nativetest::Data;
using nativetest::dist;
using nativetest::P2;

// A corner: start -> corner -> end, with the deflection and its sense.
struct Corner
{
    const char* name;
    P2 s, c, e;

    P2 d1() const
    {
        const double l = dist(s, c);
        return {(c.x - s.x) / l, (c.y - s.y) / l};
    }
    P2 d2() const
    {
        const double l = dist(c, e);
        return {(e.x - c.x) / l, (e.y - c.y) / l};
    }
    double deflection() const
    {
        const P2 a = d1(), b = d2();
        return std::atan2(std::fabs(a.x * b.y - a.y * b.x), a.x * b.x + a.y * b.y);
    }
    double sense() const
    {
        const P2 a = d1(), b = d2();
        return a.x * b.y - a.y * b.x < 0 ? 1.0 : -1.0;
    }
    // Signed distance of p from the first / second tangent line, positive on the left.
    double off1(P2 p) const
    {
        const P2 a = d1();
        return a.x * (p.y - c.y) - a.y * (p.x - c.x);
    }
    double off2(P2 p) const
    {
        const P2 b = d2();
        return b.x * (p.y - c.y) - b.y * (p.x - c.x);
    }
    // Distance from the corner back along the first tangent / on along the second.
    double t1(P2 p) const { return d1().x * (c.x - p.x) + d1().y * (c.y - p.y); }
    double t2(P2 p) const { return d2().x * (p.x - c.x) + d2().y * (p.y - c.y); }
};

// Right turns and left turns, gentle and sharp, in different positions.
const Corner kCorners[] = {
    {"right_30", {0, 0}, {1000, 0}, {1000 + 1000 * std::cos(-M_PI / 6), 1000 * std::sin(-M_PI / 6)}},
    {"left_60", {100, 200}, {100, 1200}, {100 - 1000 * std::sin(M_PI / 3), 1200 + 1000 * std::cos(M_PI / 3)}},
    {"right_100", {-500, -500}, {0, 0}, {500 * std::cos(-0.7453), 500 * std::sin(-0.7453)}},
    {"left_21", {0, 0}, {3000, 1000}, {6000, 3500}},
};

struct ArcOut
{
    double r = 0, cx = 0, cy = 0, t1x = 0, t1y = 0, t2x = 0, t2y = 0, len = 0;
};

// Checks that an arc result touches both tangents at its tangent points.
void expectTouches(const Corner& k, const ArcOut& a, double radius, const char* what)
{
    const P2 centre{a.cx, a.cy};
    const P2 p1{a.t1x, a.t1y}, p2{a.t2x, a.t2y};
    EXPECT_NEAR(k.off1(p1), 0.0, 1e-9) << k.name << " " << what;
    EXPECT_NEAR(k.off2(p2), 0.0, 1e-9) << k.name << " " << what;
    EXPECT_NEAR(dist(centre, p1), radius, 1e-9 * radius) << k.name << " " << what;
    EXPECT_NEAR(dist(centre, p2), radius, 1e-9 * radius) << k.name << " " << what;
    // The centre lies inside the turn at the radius from both lines.
    EXPECT_NEAR(-k.sense() * k.off1(centre), radius, 1e-9 * radius) << k.name << " " << what;
    EXPECT_NEAR(-k.sense() * k.off2(centre), radius, 1e-9 * radius) << k.name << " " << what;
    EXPECT_NEAR(a.r, k.sense() * radius, 1e-9 * radius) << k.name << " " << what;
    EXPECT_NEAR(a.len, radius * k.deflection(), 1e-9 * radius) << k.name << " " << what;
}

TEST(ArcFillet, TextbookTangentLengthAndEveryGiven)
{
    for (const Corner& k : kCorners)
    {
        double sx = k.s.x, sy = k.s.y, cx = k.c.x, cy = k.c.y, ex = k.e.x, ey = k.e.y;
        const double radius = 250.0;
        const double tangent = radius * std::tan(k.deflection() / 2); // T = R tan(delta/2)
        ArcOut a;
        a.r = -radius; // the magnitude is what counts
        ASSERT_EQ(0, VD_JCL_C1(&sx, &sy, &cx, &cy, &ex, &ey, &a.r, &a.cx, &a.cy, &a.t1x, &a.t1y, &a.t2x,
                               &a.t2y, &a.len));
        expectTouches(k, a, radius, "radius");
        EXPECT_NEAR(k.t1({a.t1x, a.t1y}), tangent, 1e-9);
        EXPECT_NEAR(k.t2({a.t2x, a.t2y}), tangent, 1e-9);

        ArcOut b;
        b.len = radius * k.deflection();
        ASSERT_EQ(0, VD_JCL_C2(&sx, &sy, &cx, &cy, &ex, &ey, &b.r, &b.cx, &b.cy, &b.t1x, &b.t1y, &b.t2x,
                               &b.t2y, &b.len));
        expectTouches(k, b, radius, "length");

        // First tangent point given off the line: it is projected onto it.
        ArcOut c;
        c.t1x = a.t1x + 3.0 * (-k.d1().y);
        c.t1y = a.t1y + 3.0 * k.d1().x;
        ASSERT_EQ(0, VD_JCL_C3(&sx, &sy, &cx, &cy, &ex, &ey, &c.r, &c.cx, &c.cy, &c.t1x, &c.t1y, &c.t2x,
                               &c.t2y, &c.len));
        expectTouches(k, c, radius, "start");
        EXPECT_LT(dist({c.t1x, c.t1y}, {a.t1x, a.t1y}), 1e-9);

        ArcOut d;
        d.t2x = a.t2x;
        d.t2y = a.t2y;
        ASSERT_EQ(0, VD_JCL_C4(&sx, &sy, &cx, &cy, &ex, &ey, &d.r, &d.cx, &d.cy, &d.t1x, &d.t1y, &d.t2x,
                               &d.t2y, &d.len));
        expectTouches(k, d, radius, "end");

        // A point on the arc: the middle of the fillet, at the external distance from the
        // corner, E = R (1 / cos(delta/2) - 1).
        const double ext = radius * (1.0 / std::cos(k.deflection() / 2) - 1.0);
        const P2 toCentre{(a.cx - k.c.x) / dist({a.cx, a.cy}, k.c), (a.cy - k.c.y) / dist({a.cx, a.cy}, k.c)};
        double px = k.c.x + ext * toCentre.x, py = k.c.y + ext * toCentre.y;
        ArcOut e;
        ASSERT_EQ(0, VD_JCL_C5(&sx, &sy, &cx, &cy, &ex, &ey, &px, &py, &e.r, &e.cx, &e.cy, &e.t1x, &e.t1y,
                               &e.t2x, &e.t2y, &e.len));
        expectTouches(k, e, radius, "point_on");
    }
}

TEST(ArcFillet, FixedTwinsKeepTheTangentPointsOnTheSegments)
{
    // Segments 100 long; radius 1000 at a right angle needs tangents of 1000.
    double sx = 0, sy = 0, cx = 100, cy = 0, ex = 100, ey = -100;
    ArcOut a;
    a.r = 1000.0;
    EXPECT_EQ(0, VD_JCL_C1(&sx, &sy, &cx, &cy, &ex, &ey, &a.r, &a.cx, &a.cy, &a.t1x, &a.t1y, &a.t2x, &a.t2y,
                           &a.len));
    ArcOut b;
    b.r = 1000.0;
    EXPECT_EQ(-3, VD_JCS_C1(&sx, &sy, &cx, &cy, &ex, &ey, &b.r, &b.cx, &b.cy, &b.t1x, &b.t1y, &b.t2x, &b.t2y,
                            &b.len));
    b.r = 50.0;
    EXPECT_EQ(0, VD_JCS_C1(&sx, &sy, &cx, &cy, &ex, &ey, &b.r, &b.cx, &b.cy, &b.t1x, &b.t1y, &b.t2x, &b.t2y,
                           &b.len));
    EXPECT_NEAR(b.r, 50.0, 1e-12); // right turn: positive
    // Failures: parallel tangents, a zero radius, a start point past the corner.
    double px = 0, py = 0;
    double ex2 = 200, ey2 = 0;
    ArcOut c;
    c.r = 10;
    EXPECT_EQ(-1, VD_JCL_C1(&sx, &sy, &cx, &cy, &ex2, &ey2, &c.r, &c.cx, &c.cy, &c.t1x, &c.t1y, &c.t2x,
                            &c.t2y, &c.len));
    c.r = 0;
    EXPECT_EQ(-1, VD_JCL_C1(&sx, &sy, &cx, &cy, &ex, &ey, &c.r, &c.cx, &c.cy, &c.t1x, &c.t1y, &c.t2x, &c.t2y,
                            &c.len));
    c.t1x = 150;
    c.t1y = 0;
    EXPECT_EQ(-2, VD_JCL_C3(&sx, &sy, &cx, &cy, &ex, &ey, &c.r, &c.cx, &c.cy, &c.t1x, &c.t1y, &c.t2x, &c.t2y,
                            &c.len));
    // A point outside the turn has no fillet through it.
    px = 50;
    py = 10;
    EXPECT_EQ(-2, VD_JCL_C5(&sx, &sy, &cx, &cy, &ex, &ey, &px, &py, &c.r, &c.cx, &c.cy, &c.t1x, &c.t1y,
                            &c.t2x, &c.t2y, &c.len));
}

// Every circle through a point tangent to two lines: centre equidistant from both lines and the
// point (checked by the definition).
TEST(ArcFillet, AllCirclesThroughAPoint)
{
    const Corner& k = kCorners[0];
    double sx = k.s.x, sy = k.s.y, cx = k.c.x, cy = k.c.y, ex = k.e.x, ey = k.e.y;
    // Inside the turn (right of both lines): two fillets.
    double px = 900, py = -40;
    std::vector<double> sol(7000, 0.0);
    int count = -1;
    double minRadius = 0.0;
    ASSERT_EQ(0, VD_JCL_C5S(&sx, &sy, &cx, &cy, &ex, &ey, &px, &py, sol.data(), &count, &minRadius));
    ASSERT_EQ(2, count);
    double smaller = 1e300;
    for (int i = 0; i < count; ++i)
    {
        const double* r = &sol[7 * i];
        const P2 centre{r[0], r[1]};
        const double radius = std::fabs(r[2]);
        smaller = std::min(smaller, radius);
        EXPECT_GT(r[2], 0.0); // right turn
        EXPECT_NEAR(dist(centre, {px, py}), radius, 1e-8 * radius);
        EXPECT_NEAR(std::fabs(k.off1(centre)), radius, 1e-8 * radius);
        EXPECT_NEAR(std::fabs(k.off2(centre)), radius, 1e-8 * radius);
        EXPECT_NEAR(k.off1({r[3], r[4]}), 0.0, 1e-8);
        EXPECT_NEAR(k.off2({r[5], r[6]}), 0.0, 1e-8);
    }
    // The least radius filters the smaller one out.
    minRadius = smaller * 1.01;
    ASSERT_EQ(0, VD_JCL_C5S(&sx, &sy, &cx, &cy, &ex, &ey, &px, &py, sol.data(), &count, &minRadius));
    EXPECT_EQ(1, count);
    // Outside the turn C6 still finds the two circles of the point's own angle.
    px = 500;
    py = 30;
    ASSERT_EQ(0, VD_JCL_C6(&sx, &sy, &cx, &cy, &ex, &ey, &px, &py, sol.data(), &count));
    ASSERT_EQ(2, count);
    for (int i = 0; i < count; ++i)
    {
        const double* r = &sol[7 * i];
        const double radius = std::fabs(r[2]);
        EXPECT_NEAR(dist({r[0], r[1]}, {px, py}), radius, 1e-8 * radius);
        EXPECT_NEAR(std::fabs(k.off1({r[0], r[1]})), radius, 1e-8 * radius);
        EXPECT_NEAR(std::fabs(k.off2({r[0], r[1]})), radius, 1e-8 * radius);
        EXPECT_LT(r[2], 0.0); // left of the first line: counter-clockwise from it
    }
}

// Evaluated spiral data: the start and end points and directions.
struct Ends
{
    P2 p0, p1, t0, t1;
    double k0, k1; // signed curvature, clockwise positive
};

Ends endsOf(const Data& d)
{
    Block b = d.block();
    Ends e;
    e.p0 = b.point(0);
    e.p1 = b.point(b.len);
    e.t0 = b.tangent(0);
    e.t1 = b.tangent(b.len);
    e.k0 = std::fabs(d.r1) >= 1e20 ? 0.0 : 1.0 / d.r1;
    e.k1 = std::fabs(d.r2) >= 1e20 ? 0.0 : (d.r1 > 0 ? 1.0 : -1.0) / std::fabs(d.r2);
    return e;
}

// A group of entry spiral, optional arc and exit spiral touches both tangents: the entry
// starts on the first line along it, the exit ends on the second line along it.
void expectGroupTouches(const Corner& k, const Data& entry, const Data& exit, const char* what)
{
    const Ends a = endsOf(entry);
    const Ends b = endsOf(exit);
    EXPECT_NEAR(k.off1(a.p0), 0.0, 1e-9) << k.name << " " << what;
    EXPECT_NEAR(a.t0.x, k.d1().x, 1e-12) << k.name << " " << what;
    EXPECT_NEAR(a.t0.y, k.d1().y, 1e-12) << k.name << " " << what;
    EXPECT_NEAR(k.off2(b.p1), 0.0, 1e-9) << k.name << " " << what;
    EXPECT_NEAR(b.t1.x, k.d2().x, 1e-12) << k.name << " " << what;
    EXPECT_NEAR(b.t1.y, k.d2().y, 1e-12) << k.name << " " << what;
    EXPECT_EQ(0.0, a.k0);
    EXPECT_EQ(0.0, b.k1);
    EXPECT_EQ(k.sense() > 0, entry.r1 > 0) << k.name << " " << what;
}

struct BiOut
{
    double u[6] = {};
    Data a, b;
};

TEST(Biclothoid, SymmetricMeetsAtTheRadiusWithEqualSpirals)
{
    for (const Corner& k : kCorners)
    {
        double sx = k.s.x, sy = k.s.y, cx = k.c.x, cy = k.c.y, ex = k.e.x, ey = k.e.y;
        double radius = 300.0;
        BiOut o;
        ASSERT_EQ(0, VD_JCL_B1(&sx, &sy, &cx, &cy, &ex, &ey, &radius, &o.u[0], &o.u[1], &o.u[2], &o.u[3],
                               &o.a.r1, &o.a.r2, &o.a.len, &o.a.bx, &o.a.by, &o.a.dx, &o.a.dy, &o.b.r1,
                               &o.b.r2, &o.b.len, &o.b.bx, &o.b.by, &o.b.dx, &o.b.dy));
        expectGroupTouches(k, o.a, o.b, "B1");
        // Each spiral turns by half the deflection: L / (2R) = delta / 2.
        EXPECT_NEAR(o.a.len, radius * k.deflection(), 1e-9);
        EXPECT_NEAR(o.b.len, o.a.len, 1e-9);
        const Ends a = endsOf(o.a);
        const Ends b = endsOf(o.b);
        EXPECT_LT(dist(a.p1, b.p0), 1e-9) << k.name;
        EXPECT_NEAR(a.t1.x, b.t0.x, 1e-12);
        EXPECT_NEAR(a.t1.y, b.t0.y, 1e-12);
        EXPECT_NEAR(std::fabs(o.a.r2), radius, 1e-9);
        EXPECT_EQ(o.a.r2, o.b.r1);
        // Symmetric tangent lengths; the outputs not needed report them.
        EXPECT_NEAR(k.t1(a.p0), k.t2(b.p1), 1e-9);
        EXPECT_NEAR(o.u[2], k.t1(a.p0), 1e-9);

        // The same biclothoid from its start point, its end point and its length.
        double px = a.p0.x, py = a.p0.y;
        BiOut s;
        ASSERT_EQ(0, VD_JCL_B2(&sx, &sy, &cx, &cy, &ex, &ey, &px, &py, &s.u[0], &s.u[1], &s.u[2], &s.u[3],
                               &s.a.r1, &s.a.r2, &s.a.len, &s.a.bx, &s.a.by, &s.a.dx, &s.a.dy, &s.b.r1,
                               &s.b.r2, &s.b.len, &s.b.bx, &s.b.by, &s.b.dx, &s.b.dy));
        EXPECT_NEAR(s.a.r2, o.a.r2, 1e-8 * radius);
        px = b.p1.x;
        py = b.p1.y;
        ASSERT_EQ(0, VD_JCL_B3(&sx, &sy, &cx, &cy, &ex, &ey, &px, &py, &s.u[0], &s.u[1], &s.u[2], &s.u[3],
                               &s.a.r1, &s.a.r2, &s.a.len, &s.a.bx, &s.a.by, &s.a.dx, &s.a.dy, &s.b.r1,
                               &s.b.r2, &s.b.len, &s.b.bx, &s.b.by, &s.b.dx, &s.b.dy));
        EXPECT_NEAR(s.a.r2, o.a.r2, 1e-8 * radius);
        double length = o.a.len;
        ASSERT_EQ(0, VD_JCL_B4(&sx, &sy, &cx, &cy, &ex, &ey, &length, &s.u[0], &s.u[1], &s.u[2], &s.u[3],
                               &s.u[4], &s.a.r1, &s.a.r2, &s.a.len, &s.a.bx, &s.a.by, &s.a.dx, &s.a.dy,
                               &s.b.r1, &s.b.r2, &s.b.len, &s.b.bx, &s.b.by, &s.b.dx, &s.b.dy));
        EXPECT_NEAR(s.a.r2, o.a.r2, 1e-8 * radius);
        EXPECT_NEAR(s.u[0], o.a.r2, 1e-8 * radius);
    }
}

TEST(Biclothoid, AsymmetricFromLengthsRatioAndPoints)
{
    for (const Corner& k : kCorners)
    {
        double sx = k.s.x, sy = k.s.y, cx = k.c.x, cy = k.c.y, ex = k.e.x, ey = k.e.y;
        double l1 = 80.0, l2 = 140.0;
        BiOut o;
        const int code = VD_JCL_B8(&sx, &sy, &cx, &cy, &ex, &ey, &l1, &l2, &o.u[0], &o.u[1], &o.u[2], &o.u[3],
                                   &o.u[4], &o.a.r1, &o.a.r2, &o.a.len, &o.a.bx, &o.a.by, &o.a.dx, &o.a.dy,
                                   &o.b.r1, &o.b.r2, &o.b.len, &o.b.bx, &o.b.by, &o.b.dx, &o.b.dy);
        ASSERT_EQ(0, code) << k.name;
        expectGroupTouches(k, o.a, o.b, "B8");
        // (L1 + L2) / (2R) = delta.
        EXPECT_NEAR(std::fabs(o.a.r2), (l1 + l2) / (2 * k.deflection()), 1e-9);
        EXPECT_EQ(l1, o.a.len);
        EXPECT_EQ(l2, o.b.len);
        const Ends a = endsOf(o.a);
        const Ends b = endsOf(o.b);
        EXPECT_LT(dist(a.p1, b.p0), 1e-9) << k.name;

        // Ratio with the start point, and with the end point, give the same pair.
        double ratio = l1 / l2;
        double px = a.p0.x, py = a.p0.y;
        BiOut s;
        ASSERT_EQ(0,
                  VD_JCL_B5(&sx, &sy, &cx, &cy, &ex, &ey, &px, &py, &ratio, &s.u[0], &s.u[1], &s.u[2],
                            &s.u[3], &s.u[4], &s.u[5], &s.a.r1, &s.a.r2, &s.a.len, &s.a.bx, &s.a.by, &s.a.dx,
                            &s.a.dy, &s.b.r1, &s.b.r2, &s.b.len, &s.b.bx, &s.b.by, &s.b.dx, &s.b.dy));
        EXPECT_NEAR(s.a.len, l1, 1e-8);
        EXPECT_NEAR(s.b.len, l2, 1e-8);
        EXPECT_NEAR(s.u[5], l1 + l2, 1e-8);
        px = b.p1.x;
        py = b.p1.y;
        ASSERT_EQ(0,
                  VD_JCL_B9(&sx, &sy, &cx, &cy, &ex, &ey, &px, &py, &ratio, &s.u[0], &s.u[1], &s.u[2],
                            &s.u[3], &s.u[4], &s.u[5], &s.a.r1, &s.a.r2, &s.a.len, &s.a.bx, &s.a.by, &s.a.dx,
                            &s.a.dy, &s.b.r1, &s.b.r2, &s.b.len, &s.b.bx, &s.b.by, &s.b.dx, &s.b.dy));
        EXPECT_NEAR(s.a.len, l1, 1e-8);
        double radius = std::fabs(o.a.r2);
        ASSERT_EQ(0,
                  VD_JCL_B7(&sx, &sy, &cx, &cy, &ex, &ey, &radius, &ratio, &s.u[0], &s.u[1], &s.u[2], &s.u[3],
                            &s.u[4], &s.u[5], &s.a.r1, &s.a.r2, &s.a.len, &s.a.bx, &s.a.by, &s.a.dx, &s.a.dy,
                            &s.b.r1, &s.b.r2, &s.b.len, &s.b.bx, &s.b.by, &s.b.dx, &s.b.dy));
        EXPECT_NEAR(s.b.len, l2, 1e-8);
    }
}

// Remarks and refusals: a layout longer than a segment, and what stays untouched on failure.
TEST(Biclothoid, RemarksWhenLeavingTheSegments)
{
    // Right angle with 100-long segments; 300 + 300 of spirals needs far longer tangents.
    double sx = 0, sy = 0, cx = 100, cy = 0, ex = 100, ey = -100;
    double l1 = 300, l2 = 300;
    BiOut o;
    auto b8 = [&](bool fixed)
    {
        auto f = fixed ? VD_JCS_B8 : VD_JCL_B8;
        return f(&sx, &sy, &cx, &cy, &ex, &ey, &l1, &l2, &o.u[0], &o.u[1], &o.u[2], &o.u[3], &o.u[4], &o.a.r1,
                 &o.a.r2, &o.a.len, &o.a.bx, &o.a.by, &o.a.dx, &o.a.dy, &o.b.r1, &o.b.r2, &o.b.len, &o.b.bx,
                 &o.b.by, &o.b.dx, &o.b.dy);
    };
    EXPECT_EQ(3, b8(false));
    // Start segment long enough: only the end is beyond.
    sx = -1000;
    EXPECT_EQ(2, b8(false));
    ey = -1000;
    EXPECT_EQ(0, b8(false));
    ey = -100;
    o = BiOut{};
    EXPECT_EQ(-3, b8(true));
    EXPECT_EQ(0.0, o.a.len); // refused: nothing written
    // Symmetric form: no remark, the fixed twin refuses.
    double radius = 1000;
    EXPECT_EQ(0, VD_JCL_B1(&sx, &sy, &cx, &cy, &ex, &ey, &radius, &o.u[0], &o.u[1], &o.u[2], &o.u[3], &o.a.r1,
                           &o.a.r2, &o.a.len, &o.a.bx, &o.a.by, &o.a.dx, &o.a.dy, &o.b.r1, &o.b.r2, &o.b.len,
                           &o.b.bx, &o.b.by, &o.b.dx, &o.b.dy));
    EXPECT_EQ(-3, VD_JCS_B1(&sx, &sy, &cx, &cy, &ex, &ey, &radius, &o.u[0], &o.u[1], &o.u[2], &o.u[3],
                            &o.a.r1, &o.a.r2, &o.a.len, &o.a.bx, &o.a.by, &o.a.dx, &o.a.dy, &o.b.r1, &o.b.r2,
                            &o.b.len, &o.b.bx, &o.b.by, &o.b.dx, &o.b.dy));
}

struct GroupOut
{
    double r = 0, cx = 0, cy = 0, t1x = 0, t1y = 0, t2x = 0, t2y = 0, arcLength = 0, tan1 = 0, tan2 = 0;
    Data a, b;
};

int d1(bool reverse, const Corner& k, double l1, double l2, GroupOut& o)
{
    double sx = k.s.x, sy = k.s.y, cx = k.c.x, cy = k.c.y, ex = k.e.x, ey = k.e.y;
    auto f = reverse ? VD_JCL_D1S : VD_JCL_D1;
    return f(&sx, &sy, &cx, &cy, &ex, &ey, &l1, &l2, &o.r, &o.cx, &o.cy, &o.t1x, &o.t1y, &o.t2x, &o.t2y,
             &o.arcLength, &o.a.r1, &o.a.r2, &o.a.len, &o.a.bx, &o.a.by, &o.a.dx, &o.a.dy, &o.tan1, &o.b.r1,
             &o.b.r2, &o.b.len, &o.b.bx, &o.b.by, &o.b.dx, &o.b.dy, &o.tan2);
}

// The group is joined: entry end = arc start, arc end = exit start, curvature continuous.
void expectJoined(const Corner& k, const GroupOut& o, double radius, const char* what)
{
    expectGroupTouches(k, o.a, o.b, what);
    const P2 centre{o.cx, o.cy};
    const Ends a = endsOf(o.a);
    const Ends b = endsOf(o.b);
    EXPECT_LT(dist(a.p1, {o.t1x, o.t1y}), 1e-9) << k.name << " " << what;
    EXPECT_LT(dist(b.p0, {o.t2x, o.t2y}), 1e-9) << k.name << " " << what;
    EXPECT_NEAR(dist(centre, {o.t1x, o.t1y}), radius, 1e-9 * radius) << k.name << " " << what;
    EXPECT_NEAR(dist(centre, {o.t2x, o.t2y}), radius, 1e-9 * radius) << k.name << " " << what;
    // The radius vector at the tangent points is normal to the spirals' directions there.
    EXPECT_NEAR((o.t1x - o.cx) * a.t1.x + (o.t1y - o.cy) * a.t1.y, 0.0, 1e-8 * radius)
        << k.name << " " << what;
    EXPECT_NEAR((o.t2x - o.cx) * b.t0.x + (o.t2y - o.cy) * b.t0.y, 0.0, 1e-8 * radius)
        << k.name << " " << what;
    EXPECT_NEAR(o.r, k.sense() * radius, 1e-9 * radius);
    EXPECT_NEAR(std::fabs(o.a.r2), radius, 1e-9 * radius);
    EXPECT_NEAR(std::fabs(o.b.r1), radius, 1e-9 * radius);
}

TEST(ClothoidArcClothoid, TextbookSymmetricLayout)
{
    for (const Corner& k : kCorners)
    {
        const double radius = 400.0, ls = 90.0;
        GroupOut o;
        o.r = radius;
        ASSERT_EQ(0, d1(false, k, ls, ls, o)) << k.name;
        expectJoined(k, o, radius, "D1");
        // Spiral-curve-spiral layout: spiral angle Ls/(2R), shift p and abscissa k of the arc
        // centre from the series, tangent length T = (R + p) tan(delta/2) + k, external distance
        // E = (R + p) / cos(delta/2) - R, arc length R (delta - Ls/R).
        const double theta = ls / (2 * radius);
        const double p = ls * ls / (24 * radius) - std::pow(ls, 4) / (2688 * std::pow(radius, 3)) +
                         std::pow(ls, 6) / (506880 * std::pow(radius, 5));
        const double kk = ls / 2 - std::pow(ls, 3) / (240 * radius * radius) +
                          std::pow(ls, 5) / (34560 * std::pow(radius, 4));
        const double delta = k.deflection();
        const double tangent = (radius + p) * std::tan(delta / 2) + kk;
        EXPECT_NEAR(o.tan1, tangent, 1e-7) << k.name;
        EXPECT_NEAR(o.tan2, tangent, 1e-7) << k.name;
        EXPECT_NEAR(k.t1({o.a.bx, o.a.by}), tangent, 1e-7) << k.name;
        EXPECT_NEAR(o.arcLength, radius * (delta - 2 * theta), 1e-9) << k.name;
        const double external = (radius + p) / std::cos(delta / 2) - radius;
        EXPECT_NEAR(dist({o.cx, o.cy}, k.c) - radius, external, 1e-7) << k.name;
    }
}

TEST(ClothoidArcClothoid, UnequalSpiralsCentreAndPointForms)
{
    for (const Corner& k : kCorners)
    {
        const double radius = 350.0, l1 = 60.0, l2 = 110.0;
        GroupOut o;
        o.r = -radius; // the magnitude counts
        ASSERT_EQ(0, d1(false, k, l1, l2, o)) << k.name;
        expectJoined(k, o, radius, "D1 unequal");
        EXPECT_EQ(l1, o.a.len);
        EXPECT_EQ(l2, o.b.len);
        // The far-end twin exchanges the two lengths.
        GroupOut rev;
        rev.r = radius;
        ASSERT_EQ(0, d1(true, k, l1, l2, rev));
        EXPECT_EQ(l2, rev.a.len);
        EXPECT_EQ(l1, rev.b.len);

        double sx = k.s.x, sy = k.s.y, cx = k.c.x, cy = k.c.y, ex = k.e.x, ey = k.e.y;
        // Radius and centre of that group give its spiral lengths back.
        GroupOut c;
        c.r = radius;
        c.cx = o.cx;
        c.cy = o.cy;
        ASSERT_EQ(0,
                  VD_JCL_D2(&sx, &sy, &cx, &cy, &ex, &ey, &c.r, &c.cx, &c.cy, &c.t1x, &c.t1y, &c.t2x, &c.t2y,
                            &c.arcLength, &c.a.r1, &c.a.r2, &c.a.len, &c.a.bx, &c.a.by, &c.a.dx, &c.a.dy,
                            &c.tan1, &c.b.r1, &c.b.r2, &c.b.len, &c.b.bx, &c.b.by, &c.b.dx, &c.b.dy, &c.tan2))
            << k.name;
        EXPECT_NEAR(c.a.len, l1, 1e-7) << k.name;
        EXPECT_NEAR(c.b.len, l2, 1e-7) << k.name;
        expectJoined(k, c, radius, "D2");

        // Start point and proportions L1 : L2 : R give the radius back; so does the end point.
        double q1 = l1 / radius, q2 = l2 / radius, q3 = 1.0;
        double px = o.a.bx, py = o.a.by;
        GroupOut d;
        ASSERT_EQ(0, VD_JCL_D3(&sx, &sy, &cx, &cy, &ex, &ey, &px, &py, &q1, &q2, &q3, &d.cx, &d.cy, &d.t1x,
                               &d.t1y, &d.t2x, &d.t2y, &d.arcLength, &d.r, &d.a.r1, &d.a.r2, &d.a.len,
                               &d.a.bx, &d.a.by, &d.a.dx, &d.a.dy, &d.tan1, &d.b.r1, &d.b.r2, &d.b.len,
                               &d.b.bx, &d.b.by, &d.b.dx, &d.b.dy, &d.tan2));
        EXPECT_NEAR(std::fabs(d.r), radius, 1e-8 * radius) << k.name;
        expectJoined(k, d, radius, "D3");
        const Ends exitEnds = endsOf(o.b);
        px = exitEnds.p1.x;
        py = exitEnds.p1.y;
        ASSERT_EQ(0, VD_JCL_D4(&sx, &sy, &cx, &cy, &ex, &ey, &px, &py, &q1, &q2, &q3, &d.cx, &d.cy, &d.t1x,
                               &d.t1y, &d.t2x, &d.t2y, &d.arcLength, &d.r, &d.a.r1, &d.a.r2, &d.a.len,
                               &d.a.bx, &d.a.by, &d.a.dx, &d.a.dy, &d.tan1, &d.b.r1, &d.b.r2, &d.b.len,
                               &d.b.bx, &d.b.by, &d.b.dx, &d.b.dy, &d.tan2));
        EXPECT_NEAR(std::fabs(d.r), radius, 1e-8 * radius) << k.name;
        EXPECT_NEAR(d.b.len, l2, 1e-7) << k.name;
    }
}

TEST(ClothoidArcClothoid, ZeroSpiralsAndFailures)
{
    const Corner& k = kCorners[1];
    GroupOut o;
    o.r = 500.0;
    ASSERT_EQ(0, d1(false, k, 0.0, 0.0, o));
    // A plain arc: tangent length R tan(delta/2), both spirals of length 0 at the tangent points.
    EXPECT_NEAR(o.tan1, 500.0 * std::tan(k.deflection() / 2), 1e-9);
    EXPECT_EQ(0.0, o.a.len);
    EXPECT_LT(dist({o.a.bx, o.a.by}, {o.t1x, o.t1y}), 1e-12);
    EXPECT_NEAR(o.arcLength, 500.0 * k.deflection(), 1e-9);
    // Spirals that turn more than the corner: refused, outputs untouched.
    GroupOut f;
    f.r = 100.0;
    EXPECT_EQ(-2, d1(false, k, 150.0, 150.0, f)); // 2 * 0.75 rad > 60 degrees
    EXPECT_EQ(0.0, f.cx);
    EXPECT_EQ(100.0, f.r);
    f.r = 0.0;
    EXPECT_EQ(-1, d1(false, k, 10.0, 10.0, f));
    // Remark 1 when the entry starts before the start point.
    const Corner near{"near", {900, 0}, {1000, 0}, {1000, -1000}};
    GroupOut n;
    n.r = 300.0;
    EXPECT_EQ(1, d1(false, near, 50.0, 50.0, n));
}

} // namespace
} // namespace filletTest
