// Clothoid transitions between two circles and the clothoid from a triangle. Every answer is
// checked against the circles by quadrature of the clothoid law (NativeSpiral.h): where a
// element starts and ends, its direction and its curvature, and that consecutive elements meet.
#include "NativeSpiral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace circleCircleTest
{
namespace
{

using nativetest::angleDiff;
using nativetest::Block;
using nativetest::Data;
using nativetest::dist;
using nativetest::P2;

const double kTol = 1e-9;

struct Circ
{
    double x, y, r;
    P2 c() const { return {x, y}; }
};

// Travel: +1 counter-clockwise, -1 clockwise.
struct State
{
    P2 p;
    double heading;
    double k; // counter-clockwise curvature
};

State startOf(const Data& d)
{
    const Block b = d.block();
    return {{d.bx, d.by}, b.refHeading(0.0), b.refA()};
}

State endOf(const Data& d)
{
    const Block b = d.block();
    return {b.refBasePoint(d.len), b.refHeading(d.len), b.refA() + b.refB() * d.len};
}

// The state lies on the circle, travels along it in the sense and has its curvature.
void expectOnCircle(const State& s, const Circ& c, int sense, const std::string& what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(dist(s.p, c.c()), c.r, kTol * c.r);
    const double radial = std::atan2(s.p.y - c.y, s.p.x - c.x);
    EXPECT_NEAR(angleDiff(s.heading, radial + sense * M_PI / 2), 0.0, kTol);
    EXPECT_NEAR(s.k, sense / c.r, kTol / c.r);
}

void expectJoined(const State& a, const State& b, const std::string& what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(a.p.x, b.p.x, 1e-8);
    EXPECT_NEAR(a.p.y, b.p.y, 1e-8);
    EXPECT_NEAR(angleDiff(a.heading, b.heading), 0.0, kTol);
    EXPECT_NEAR(a.k, b.k, 1e-9);
}

// An arc record: start x, y, end x, y, signed radius, length. Checks that it continues the state
// before it and returns the state at its end.
State followArc(const State& before, const double* arc, const std::string& what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(arc[0], before.p.x, 1e-8);
    EXPECT_NEAR(arc[1], before.p.y, 1e-8);
    const double k = -1.0 / arc[4];
    EXPECT_NEAR(k, before.k, 1e-9);
    const double turn = k * arc[5];
    // The end by the arc's own geometry from its start, direction and radius.
    const P2 centre{before.p.x - std::sin(before.heading) / k, before.p.y + std::cos(before.heading) / k};
    const double a0 = std::atan2(before.p.y - centre.y, before.p.x - centre.x);
    const double rr = std::fabs(1.0 / k);
    EXPECT_NEAR(arc[2], centre.x + rr * std::cos(a0 + turn), 1e-8);
    EXPECT_NEAR(arc[3], centre.y + rr * std::sin(a0 + turn), 1e-8);
    return {{arc[2], arc[3]}, before.heading + turn, k};
}

// The truth the solvers must meet, built forwards: a chain of elements (counter-clockwise
// curvature from k0 to k1 over a length) from a state, by quadrature; the circle of curvature
// where it ends.
struct Element
{
    double k0, k1, len;
};

Data dataOf(const State& s, const Element& p)
{
    Data d;
    const double kn = p.k0 != 0 ? p.k0 : p.k1;
    const double cw = kn < 0 ? 1.0 : -1.0;
    d.r1 = p.k0 == 0 ? cw * 1e20 : -1.0 / p.k0;
    d.r2 = p.k1 == 0 ? std::copysign(1e20, d.r1) : std::copysign(1.0 / std::fabs(p.k1), d.r1);
    d.len = p.len;
    d.bx = s.p.x;
    d.by = s.p.y;
    d.dx = std::cos(s.heading);
    d.dy = std::sin(s.heading);
    return d;
}

State run(State s, const std::vector<Element>& elements)
{
    for (const Element& p : elements)
        s = endOf(dataOf(s, p));
    return s;
}

Circ circleAt(const State& s)
{
    return {s.p.x - std::sin(s.heading) / s.k, s.p.y + std::cos(s.heading) / s.k, std::fabs(1.0 / s.k)};
}

State onCircle(const Circ& c, double angle, double k, int sense)
{
    return {{c.x + c.r * std::cos(angle), c.y + c.r * std::sin(angle)}, angle + sense * M_PI / 2, k};
}

bool isApart(const Circ& a, const Circ& b)
{
    return dist(a.c(), b.c()) > std::fabs(a.r - b.r);
}

// ---- Egg clothoids between nested circles -------------------------------------------------

TEST(CircleCircle, EggClothoidTouchesBothCirclesInEitherSense)
{
    // c2 is where a clothoid of the length from c1 ends; the solver must find that clothoid.
    struct Case
    {
        const char* name;
        Circ c1;
        double r2, len;
    } cases[] = {
        {"to a smaller circle", {10, -20, 100}, 60, 50},
        {"to a larger circle", {0, 0, 40}, 150, 80},
        {"far from the origin", {1e5, 2e5, 500}, 300, 200},
    };
    for (const Case& t : cases)
    {
        SCOPED_TRACE(t.name);
        Circ c1 = t.c1;
        Circ c2 = circleAt(run(onCircle(c1, 0.7, 1 / c1.r, 1), {{1 / c1.r, 1 / t.r2, t.len}}));
        ASSERT_FALSE(isApart(c1, c2));
        double u = 0, w = 0;
        Data cw, ccw;
        ASSERT_EQ(0, VD_JCL_A1(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &u, &w, &cw.r1, &cw.r2, &cw.len,
                               &cw.bx, &cw.by, &cw.dx, &cw.dy, &ccw.r1, &ccw.r2, &ccw.len, &ccw.bx, &ccw.by,
                               &ccw.dx, &ccw.dy));
        expectOnCircle(startOf(cw), c1, -1, "clockwise start");
        expectOnCircle(endOf(cw), c2, -1, "clockwise end");
        expectOnCircle(startOf(ccw), c1, 1, "counter-clockwise start");
        expectOnCircle(endOf(ccw), c2, 1, "counter-clockwise end");
        EXPECT_NEAR(u, t.len, 1e-9 * t.len);
        EXPECT_NEAR(ccw.len, t.len, 1e-9 * t.len);
        EXPECT_NEAR(w * w * std::fabs(1 / c2.r - 1 / c1.r), u, 1e-9 * u);
    }
}

TEST(CircleCircle, EggClothoidRefusesCirclesThatAreNotNested)
{
    struct Case
    {
        const char* name;
        Circ c1, c2;
        int code;
    } cases[] = {
        {"apart", {0, 0, 10}, {50, 0, 20}, -2},
        {"crossing", {0, 0, 10}, {12, 0, 5}, -2},
        {"concentric", {0, 0, 10}, {0, 0, 5}, -2},
        {"touching inside", {0, 0, 10}, {5, 0, 5}, -2},
        {"zero radius", {0, 0, 0}, {1, 0, 5}, -1},
        {"non-finite centre", {NAN, 0, 10}, {1, 0, 5}, -1},
        // A curvature of 1e300 leaves the double range in the clothoid's law: the search ran
        // without end.
        {"radius 1e-300", {1.2, 21.4, 1e-300}, {3.0, 6.4, 59}, -1},
    };
    for (Case& t : cases)
    {
        SCOPED_TRACE(t.name);
        double u = 7, w = 7;
        Data a, b;
        a.len = 42;
        EXPECT_EQ(t.code, VD_JCL_A1(&t.c1.x, &t.c1.y, &t.c1.r, &t.c2.x, &t.c2.y, &t.c2.r, &u, &w, &a.r1,
                                    &a.r2, &a.len, &a.bx, &a.by, &a.dx, &a.dy, &b.r1, &b.r2, &b.len, &b.bx,
                                    &b.by, &b.dx, &b.dy));
        EXPECT_EQ(7, u);
        EXPECT_EQ(42, a.len);
    }
}

TEST(CircleCircle, FixedEggRefusesATurnBeyondAQuarter)
{
    // A clothoid of 150 from radius 100 to 50 turns by 2.25.
    Circ c1{0, 0, 100};
    Circ c2 = circleAt(run(onCircle(c1, 0, 1 / c1.r, 1), {{1 / c1.r, 1 / 50.0, 150}}));
    double u = 0, w = 0;
    Data a, b;
    ASSERT_EQ(0, VD_JCL_A1(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &u, &w, &a.r1, &a.r2, &a.len, &a.bx,
                           &a.by, &a.dx, &a.dy, &b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy));
    EXPECT_GT(0.5 * (1 / c1.r + 1 / c2.r) * a.len, M_PI / 2);
    EXPECT_EQ(-3, VD_JCS_A1(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &u, &w, &a.r1, &a.r2, &a.len, &a.bx,
                            &a.by, &a.dx, &a.dy, &b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy));
}

// ---- A clothoid from a point of a circle, moving the other circle --------------------------

TEST(CircleCircle, PointClothoidsMoveTheOtherCircle)
{
    const double a = 40.0;
    for (int flag : {1, 2})
    {
        SCOPED_TRACE(flag);
        const int sense = flag == 1 ? -1 : 1;
        // Start given on c1 (radius 80 at (5, 5)); the point lies off the circle, on the ray at 45 degrees.
        double cx = 5, cy = 5, r = 80, px = 105, py = 105, r2 = 30, aa = a, u = 0, nx = 0, ny = 0;
        int f = flag;
        Data s;
        ASSERT_EQ(0, VD_JCL_A2(&cx, &cy, &r, &px, &py, &f, &r2, &aa, &u, &nx, &ny, &s.r1, &s.r2, &s.len,
                               &s.bx, &s.by, &s.dx, &s.dy));
        EXPECT_NEAR(s.bx, 5 + 80 / std::sqrt(2.0), 1e-9);
        EXPECT_NEAR(s.by, 5 + 80 / std::sqrt(2.0), 1e-9);
        expectOnCircle(startOf(s), {cx, cy, r}, sense, "start on c1");
        expectOnCircle(endOf(s), {nx, ny, r2}, sense, "end on the moved c2");
        EXPECT_NEAR(u, a * a * (1 / r2 - 1 / r), 1e-9);

        // End given on c2; c1 (radius 200) is moved.
        double ex = 0, ey = 0, er = 50, qx = -10, qy = 0, r1 = 200;
        Data t;
        ASSERT_EQ(0, VD_JCL_A3(&ex, &ey, &er, &qx, &qy, &f, &r1, &aa, &u, &nx, &ny, &t.r1, &t.r2, &t.len,
                               &t.bx, &t.by, &t.dx, &t.dy));
        const State end = endOf(t);
        EXPECT_NEAR(end.p.x, -50, 1e-8);
        EXPECT_NEAR(end.p.y, 0, 1e-8);
        expectOnCircle(end, {ex, ey, er}, sense, "end on c2");
        expectOnCircle(startOf(t), {nx, ny, r1}, sense, "start on the moved c1");
    }
}

TEST(CircleCircle, PointClothoidsRefuseBadGivens)
{
    struct Case
    {
        const char* name;
        double r2, a;
        int flag;
        int code;
    } cases[] = {
        {"equal radii", 80, 10, 1, -2},
        {"flag 0", 30, 10, 0, -1},
        {"flag 5", 30, 10, 5, -1},
        {"parameter 0", 30, 0, 1, -1},
    };
    for (Case& t : cases)
    {
        SCOPED_TRACE(t.name);
        double cx = 0, cy = 0, r = 80, px = 80, py = 0, u = 0, nx = 3, ny = 4;
        Data s;
        EXPECT_EQ(t.code, VD_JCL_A2(&cx, &cy, &r, &px, &py, &t.flag, &t.r2, &t.a, &u, &nx, &ny, &s.r1, &s.r2,
                                    &s.len, &s.bx, &s.by, &s.dx, &s.dy));
        EXPECT_EQ(3, nx);
    }
    // The fixed twin: a parameter so large that the clothoid turns by more than a quarter turn.
    double cx = 0, cy = 0, r = 80, px = 80, py = 0, r2 = 30, a = 200, u = 0, nx = 0, ny = 0;
    int flag = 1;
    Data s;
    EXPECT_EQ(-3, VD_JCS_A2(&cx, &cy, &r, &px, &py, &flag, &r2, &a, &u, &nx, &ny, &s.r1, &s.r2, &s.len, &s.bx,
                            &s.by, &s.dx, &s.dy));
    a = 20;
    EXPECT_EQ(0, VD_JCS_A2(&cx, &cy, &r, &px, &py, &flag, &r2, &a, &u, &nx, &ny, &s.r1, &s.r2, &s.len, &s.bx,
                           &s.by, &s.dx, &s.dy));
}

// ---- The clothoid from a triangle -----------------------------------------------------------

TEST(CircleCircle, TriangleIsTheTangentPolygonOfTheClothoid)
{
    struct Case
    {
        const char* name;
        P2 p1, p2, p3;
    } cases[] = {
        {"left turn", {0, 0}, {100, 0}, {150, 40}},
        {"right turn", {10, 10}, {10, 200}, {60, 180}},
        {"sharp turn", {0, 0}, {100, 0}, {50, 10}},
    };
    for (Case& t : cases)
    {
        SCOPED_TRACE(t.name);
        Data s;
        ASSERT_EQ(0, VD_JCL_A10(&t.p1.x, &t.p1.y, &t.p2.x, &t.p2.y, &t.p3.x, &t.p3.y, &s.r1, &s.r2, &s.len,
                                &s.bx, &s.by, &s.dx, &s.dy));
        EXPECT_EQ(1e20, std::fabs(s.r1));
        const State a = startOf(s);
        const State e = endOf(s);
        // Start on the line p1 p2, along it; end at p3, along p2 -> p3.
        const double cross = (t.p2.x - t.p1.x) * (a.p.y - t.p1.y) - (t.p2.y - t.p1.y) * (a.p.x - t.p1.x);
        EXPECT_NEAR(cross / dist(t.p1, t.p2), 0.0, 1e-8);
        EXPECT_NEAR(angleDiff(a.heading, std::atan2(t.p2.y - t.p1.y, t.p2.x - t.p1.x)), 0.0, kTol);
        EXPECT_NEAR(e.p.x, t.p3.x, 1e-8);
        EXPECT_NEAR(e.p.y, t.p3.y, 1e-8);
        EXPECT_NEAR(angleDiff(e.heading, std::atan2(t.p3.y - t.p2.y, t.p3.x - t.p2.x)), 0.0, kTol);
    }
}

TEST(CircleCircle, TriangleRefusals)
{
    struct Case
    {
        const char* name;
        P2 p1, p2, p3;
        int plain, fixed;
    } cases[] = {
        {"collinear", {0, 0}, {1, 0}, {2, 0}, -2, -2},
        {"turning back", {0, 0}, {1, 0}, {0, 0}, -2, -2},
        {"coincident", {1, 1}, {1, 1}, {2, 0}, -1, -1},
        // The clothoid starts before p1 (the side p1 p2 is too short for it).
        {"start outside the side", {90, 0}, {100, 0}, {150, 40}, 0, -3},
    };
    for (Case& t : cases)
    {
        SCOPED_TRACE(t.name);
        Data s;
        EXPECT_EQ(t.plain, VD_JCL_A10(&t.p1.x, &t.p1.y, &t.p2.x, &t.p2.y, &t.p3.x, &t.p3.y, &s.r1, &s.r2,
                                      &s.len, &s.bx, &s.by, &s.dx, &s.dy));
        Data f;
        EXPECT_EQ(t.fixed, VD_JCS_A10(&t.p1.x, &t.p1.y, &t.p2.x, &t.p2.y, &t.p3.x, &t.p3.y, &f.r1, &f.r2,
                                      &f.len, &f.bx, &f.by, &f.dx, &f.dy));
        if (t.fixed != 0)
        {
            EXPECT_EQ(0.0, f.len);
        }
    }
}

// ---- S and U transitions --------------------------------------------------------------------

// Givens: in length, out length, ratio, tangent length. Each row calls its routine in its
// argument order.
struct SU
{
    const char* name;
    bool s;
    bool straight;
    std::function<int(Circ&, Circ&, int&, Data&, double*, Data&)> call;
};

double gIn = 60, gOut = 40, gRatio = 1.5, gTangent = 25;

const std::vector<SU>& suRows()
{
    static const std::vector<SU> rows = {
        {"S1", true, false,
         [](Circ& a, Circ& b, int& m, Data& x, double*, Data& y)
         {
             return VD_JCL_S1(&a.x, &a.y, &a.r, &gIn, &b.x, &b.y, &b.r, &m, &x.r1, &x.r2, &x.len, &x.bx,
                              &x.by, &x.dx, &x.dy, &y.r1, &y.r2, &y.len, &y.bx, &y.by, &y.dx, &y.dy);
         }},
        {"U1", false, false,
         [](Circ& a, Circ& b, int& m, Data& x, double*, Data& y)
         {
             return VD_JCL_U1(&a.x, &a.y, &a.r, &gIn, &b.x, &b.y, &b.r, &m, &x.r1, &x.r2, &x.len, &x.bx,
                              &x.by, &x.dx, &x.dy, &y.r1, &y.r2, &y.len, &y.bx, &y.by, &y.dx, &y.dy);
         }},
        {"S2", true, false,
         [](Circ& a, Circ& b, int& m, Data& x, double*, Data& y)
         {
             return VD_JCL_S2(&a.x, &a.y, &a.r, &b.x, &b.y, &b.r, &gOut, &m, &x.r1, &x.r2, &x.len, &x.bx,
                              &x.by, &x.dx, &x.dy, &y.r1, &y.r2, &y.len, &y.bx, &y.by, &y.dx, &y.dy);
         }},
        {"U2", false, false,
         [](Circ& a, Circ& b, int& m, Data& x, double*, Data& y)
         {
             return VD_JCL_U2(&a.x, &a.y, &a.r, &b.x, &b.y, &b.r, &gOut, &m, &x.r1, &x.r2, &x.len, &x.bx,
                              &x.by, &x.dx, &x.dy, &y.r1, &y.r2, &y.len, &y.bx, &y.by, &y.dx, &y.dy);
         }},
        {"S3", true, false,
         [](Circ& a, Circ& b, int& m, Data& x, double*, Data& y)
         {
             return VD_JCL_S3(&a.x, &a.y, &a.r, &b.x, &b.y, &b.r, &gRatio, &m, &x.r1, &x.r2, &x.len, &x.bx,
                              &x.by, &x.dx, &x.dy, &y.r1, &y.r2, &y.len, &y.bx, &y.by, &y.dx, &y.dy);
         }},
        {"U3", false, false,
         [](Circ& a, Circ& b, int& m, Data& x, double*, Data& y)
         {
             return VD_JCL_U3(&a.x, &a.y, &a.r, &b.x, &b.y, &b.r, &gRatio, &m, &x.r1, &x.r2, &x.len, &x.bx,
                              &x.by, &x.dx, &x.dy, &y.r1, &y.r2, &y.len, &y.bx, &y.by, &y.dx, &y.dy);
         }},
        {"S4", true, true,
         [](Circ& a, Circ& b, int& m, Data& x, double* q, Data& y)
         {
             return VD_JCL_S4(&a.x, &a.y, &a.r, &gIn, &gTangent, &b.x, &b.y, &b.r, &m, &x.r1, &x.r2, &x.len,
                              &x.bx, &x.by, &x.dx, &x.dy, q, q + 1, q + 2, q + 3, &y.r1, &y.r2, &y.len, &y.bx,
                              &y.by, &y.dx, &y.dy);
         }},
        {"U4", false, true,
         [](Circ& a, Circ& b, int& m, Data& x, double* q, Data& y)
         {
             return VD_JCL_U4(&a.x, &a.y, &a.r, &gIn, &gTangent, &b.x, &b.y, &b.r, &m, &x.r1, &x.r2, &x.len,
                              &x.bx, &x.by, &x.dx, &x.dy, q, q + 1, q + 2, q + 3, &y.r1, &y.r2, &y.len, &y.bx,
                              &y.by, &y.dx, &y.dy);
         }},
        {"S5", true, true,
         [](Circ& a, Circ& b, int& m, Data& x, double* q, Data& y)
         {
             return VD_JCL_S5(&a.x, &a.y, &a.r, &b.x, &b.y, &b.r, &gTangent, &gOut, &m, &x.r1, &x.r2, &x.len,
                              &x.bx, &x.by, &x.dx, &x.dy, q, q + 1, q + 2, q + 3, &y.r1, &y.r2, &y.len, &y.bx,
                              &y.by, &y.dx, &y.dy);
         }},
        {"U5", false, true,
         [](Circ& a, Circ& b, int& m, Data& x, double* q, Data& y)
         {
             return VD_JCL_U5(&a.x, &a.y, &a.r, &b.x, &b.y, &b.r, &gTangent, &gOut, &m, &x.r1, &x.r2, &x.len,
                              &x.bx, &x.by, &x.dx, &x.dy, q, q + 1, q + 2, q + 3, &y.r1, &y.r2, &y.len, &y.bx,
                              &y.by, &y.dx, &y.dy);
         }},
        {"S6", true, true,
         [](Circ& a, Circ& b, int& m, Data& x, double* q, Data& y)
         {
             return VD_JCL_S6(&a.x, &a.y, &a.r, &gIn, &b.x, &b.y, &b.r, &gOut, &m, &x.r1, &x.r2, &x.len,
                              &x.bx, &x.by, &x.dx, &x.dy, q, q + 1, q + 2, q + 3, &y.r1, &y.r2, &y.len, &y.bx,
                              &y.by, &y.dx, &y.dy);
         }},
        {"U6", false, true,
         [](Circ& a, Circ& b, int& m, Data& x, double* q, Data& y)
         {
             return VD_JCL_U6(&a.x, &a.y, &a.r, &gIn, &b.x, &b.y, &b.r, &gOut, &m, &x.r1, &x.r2, &x.len,
                              &x.bx, &x.by, &x.dx, &x.dy, q, q + 1, q + 2, q + 3, &y.r1, &y.r2, &y.len, &y.bx,
                              &y.by, &y.dx, &y.dy);
         }},
    };
    return rows;
}

TEST(CircleCircle, SAndUTransitionsJoinBothCircles)
{
    // c2 is where the shape with the givens of the table ends.
    for (const SU& row : suRows())
        for (int mode : {1, 2})
        {
            SCOPED_TRACE(std::string(row.name) + (mode == 1 ? " clockwise" : " counter-clockwise"));
            const int sense1 = mode == 1 ? -1 : 1;
            const int sense2 = row.s ? -sense1 : sense1;
            Circ c1{0, 0, 100};
            std::vector<Element> chain{{sense1 / c1.r, 0, gIn}};
            if (row.straight)
                chain.push_back({0, 0, gTangent});
            chain.push_back({0, sense2 / 80.0, gOut});
            Circ c2 = circleAt(run(onCircle(c1, 2.0, sense1 / c1.r, sense1), chain));
            int m = mode;
            Data a, b;
            double q[4] = {0, 0, 0, 0};
            ASSERT_EQ(0, row.call(c1, c2, m, a, q, b));
            expectOnCircle(startOf(a), c1, sense1, "start");
            const State mid = endOf(a);
            EXPECT_NEAR(mid.k, 0.0, 1e-12);
            if (row.straight)
            {
                EXPECT_NEAR(q[0], mid.p.x, 1e-8);
                EXPECT_NEAR(q[1], mid.p.y, 1e-8);
                EXPECT_NEAR(q[2], b.bx, 1e-8);
                EXPECT_NEAR(q[3], b.by, 1e-8);
                const double along = std::atan2(q[3] - q[1], q[2] - q[0]);
                if (dist({q[0], q[1]}, {q[2], q[3]}) > 1e-6)
                {
                    EXPECT_NEAR(angleDiff(along, mid.heading), 0.0, kTol);
                }
                const State after{{q[2], q[3]}, mid.heading, 0.0};
                expectJoined(after, startOf(b), "straight to the second clothoid");
            }
            else
            {
                expectJoined(mid, startOf(b), "clothoids meet");
            }
            expectOnCircle(endOf(b), c2, sense2, "end");
            // The givens are kept.
            if (row.name[1] == '1' || row.name[1] == '4' || row.name[1] == '6')
            {
                EXPECT_NEAR(a.len, gIn, 1e-12);
            }
            if (row.name[1] == '2' || row.name[1] == '5' || row.name[1] == '6')
            {
                EXPECT_NEAR(b.len, gOut, 1e-12);
            }
            if (row.name[1] == '3')
            {
                EXPECT_NEAR(a.len / b.len, gRatio, 1e-12);
            }
            if (row.name[1] == '4' || row.name[1] == '5')
            {
                EXPECT_NEAR(dist({q[0], q[1]}, {q[2], q[3]}), gTangent, 1e-8);
            }
        }
}

TEST(CircleCircle, SAndUTransitionsRefuseABadModeAndUnreachableCircles)
{
    for (const SU& row : suRows())
    {
        SCOPED_TRACE(row.name);
        Circ c1{0, 0, 100}, c2{400, 150, 80};
        Data a, b;
        double q[4] = {1, 2, 3, 4};
        int m = 0;
        EXPECT_EQ(-1, row.call(c1, c2, m, a, q, b));
        m = 3;
        EXPECT_EQ(-1, row.call(c1, c2, m, a, q, b));
        // Concentric circles: no transition.
        Circ d1{0, 0, 100}, d2{0, 0, 50};
        m = 1;
        EXPECT_EQ(-2, row.call(d1, d2, m, a, q, b));
        EXPECT_EQ(0.0, a.len);
        EXPECT_EQ(1.0, q[0]);
        // A radius of 1e-300 (the searches ran without end or answered NaN).
        Circ t1{3.0, 251.0, 1e-300}, t2{-4.5, 5.0, 22.0};
        EXPECT_EQ(-1, row.call(t1, t2, m, a, q, b));
        EXPECT_EQ(-1, row.call(t2, t1, m, a, q, b));
        EXPECT_EQ(0.0, a.len);
        EXPECT_EQ(1.0, q[0]);
    }
}

TEST(CircleCircle, SevenRoutinesHaveNoDefinedMeaning)
{
    Circ c1{0, 0, 100}, c2{400, 150, 80};
    double px = 10, py = 20, t = 5;
    int m = 1;
    Data a, b;
    double q[4] = {1, 2, 3, 4};
    EXPECT_EQ(-6, VD_JCL_S7(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &px, &py, &t, &m, &a.r1, &a.r2, &a.len,
                            &a.bx, &a.by, &a.dx, &a.dy, q, q + 1, q + 2, q + 3, &b.r1, &b.r2, &b.len, &b.bx,
                            &b.by, &b.dx, &b.dy));
    EXPECT_EQ(-6, VD_JCL_U7(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &px, &py, &t, &m, &a.r1, &a.r2, &a.len,
                            &a.bx, &a.by, &a.dx, &a.dy, q, q + 1, q + 2, q + 3, &b.r1, &b.r2, &b.len, &b.bx,
                            &b.by, &b.dx, &b.dy));
    EXPECT_EQ(0.0, a.len);
    EXPECT_EQ(1.0, q[0]);
}

TEST(CircleCircle, FourClothoidsRoundAnArc)
{
    for (bool s : {true, false})
        for (int mode : {1, 2})
        {
            SCOPED_TRACE(std::string(s ? "SS1" : "UU1") + (mode == 1 ? " clockwise" : " counter-clockwise"));
            const int sense = mode == 1 ? -1 : 1;
            const double km = (s ? -sense : sense) / 150.0;
            Circ c1{0, 0, 100};
            Circ c2 = circleAt(
                run(onCircle(c1, -1.0, sense / c1.r, sense),
                    {{sense / c1.r, 0, 30}, {0, km, 40}, {km, km, 50}, {km, 0, 35}, {0, sense / 80.0, 25}}));
            double r[5] = {150, 30, 40, 35, 25};
            int m = mode;
            Data d[4];
            double arc[6] = {0, 0, 0, 0, 0, 0};
            auto call = s ? VD_JCL_SS1 : VD_JCL_UU1;
            ASSERT_EQ(0, call(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, r, r + 1, r + 2, r + 3, r + 4, &m,
                              &d[0].r1, &d[0].r2, &d[0].len, &d[0].bx, &d[0].by, &d[0].dx, &d[0].dy, &d[1].r1,
                              &d[1].r2, &d[1].len, &d[1].bx, &d[1].by, &d[1].dx, &d[1].dy, &d[2].r1, &d[2].r2,
                              &d[2].len, &d[2].bx, &d[2].by, &d[2].dx, &d[2].dy, &d[3].r1, &d[3].r2,
                              &d[3].len, &d[3].bx, &d[3].by, &d[3].dx, &d[3].dy, arc));
            expectOnCircle(startOf(d[0]), c1, sense, "start");
            expectJoined(endOf(d[0]), startOf(d[1]), "first inflection");
            const State arcEnd = followArc(endOf(d[1]), arc, "arc");
            EXPECT_NEAR(std::fabs(arc[4]), 150, 1e-9);
            EXPECT_EQ(s ? sense : -sense, arc[4] > 0 ? 1 : -1);
            expectJoined(arcEnd, startOf(d[2]), "after the arc");
            expectJoined(endOf(d[2]), startOf(d[3]), "second inflection");
            expectOnCircle(endOf(d[3]), c2, sense, "end");
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(d[i].len, r[i + 1], 1e-12);
        }
}

// ---- External and internal transitions ------------------------------------------------------

using TwoReals = int (*)(double*, double*, double*, double*, double*, double*, double*, double*, int*,
                         double*, double*, double*, double*, double*, double*, double*, double*, double*,
                         double*, double*, double*, double*, double*);

// Same-sense chains from c1 (radius 100 apart, 400 nested) whose end circle is c2: a flat middle
// leads to a circle apart, a curvature that only grows to a circle inside (nested).
const std::vector<Element> kApartChain{{1 / 100.0, 1 / 1000.0, 150}, {1 / 1000.0, 1 / 80.0, 150}};
const std::vector<Element> kNestedChain{{1 / 400.0, 1 / 200.0, 100}, {1 / 200.0, 1 / 100.0, 100}};

std::vector<Element> withSense(std::vector<Element> chain, int sense)
{
    for (Element& p : chain)
    {
        p.k0 *= sense;
        p.k1 *= sense;
    }
    return chain;
}

TEST(CircleCircle, TwoClothoidTransitionsApartAndNested)
{
    struct Row
    {
        const char* name;
        TwoReals plain, fixed, nested;
        double apart1, apart2, nested1, nested2;
    } rows[] = {
        {"4 lengths", VD_JCL_A4, VD_JCS_A4, VD_JCL_E4, 150, 150, 100, 100},
        {"5 in length and radius", VD_JCL_A5, VD_JCS_A5, VD_JCL_E5, 150, 1000, 100, 200},
        {"6 out length and radius", VD_JCL_A6, VD_JCS_A6, VD_JCL_E6, 150, 1000, 100, 200},
        {"7 ratio and radius", VD_JCL_A7, VD_JCS_A7, VD_JCL_E7, 1, 1000, 1, 200},
    };
    for (const Row& row : rows)
        for (int nested : {0, 1})
            for (int mode : {1, 2})
            {
                SCOPED_TRACE(std::string(row.name) + (nested ? " nested" : " apart") + " mode " +
                             std::to_string(mode));
                const int sense = mode == 1 ? -1 : 1;
                Circ c1{0, 0, nested ? 400.0 : 100.0};
                Circ c2 = circleAt(run(onCircle(c1, 0.3, sense / c1.r, sense),
                                       withSense(nested ? kNestedChain : kApartChain, sense)));
                ASSERT_EQ(!nested, isApart(c1, c2));
                double v1 = nested ? row.nested1 : row.apart1, v2 = nested ? row.nested2 : row.apart2;
                int m = mode;
                Data a, b;
                TwoReals f = nested ? row.nested : row.plain;
                ASSERT_EQ(0, f(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &v1, &v2, &m, &a.r1, &a.r2, &a.len,
                               &a.bx, &a.by, &a.dx, &a.dy, &b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy));
                expectOnCircle(startOf(a), c1, sense, "start");
                expectJoined(endOf(a), startOf(b), "junction");
                expectOnCircle(endOf(b), c2, sense, "end");
                // The other family refuses this configuration.
                TwoReals other = nested ? row.plain : row.nested;
                Data x, y;
                EXPECT_EQ(-2, other(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &v1, &v2, &m, &x.r1, &x.r2,
                                    &x.len, &x.bx, &x.by, &x.dx, &x.dy, &y.r1, &y.r2, &y.len, &y.bx, &y.by,
                                    &y.dx, &y.dy));
                EXPECT_EQ(0.0, x.len);
                // A vanishing meeting radius is refused at once (it used to scan for seconds).
                if (row.plain != VD_JCL_A4)
                {
                    double tiny = 1e-300;
                    EXPECT_EQ(-1, f(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &v1, &tiny, &m, &x.r1, &x.r2,
                                    &x.len, &x.bx, &x.by, &x.dx, &x.dy, &y.r1, &y.r2, &y.len, &y.bx, &y.by,
                                    &y.dx, &y.dy));
                }
            }
}

TEST(CircleCircle, ClothoidArcClothoidBetweenCircles)
{
    for (int nested : {0, 1})
    {
        SCOPED_TRACE(nested ? "nested" : "apart");
        Circ c1{0, 0, nested ? 400.0 : 100.0};
        const double rho = nested ? 200 : 1000;
        double v1 = nested ? 40 : 150, v2 = rho, v3 = nested ? 30 : 150;
        Circ c2 = circleAt(run(
            onCircle(c1, 0.3, 1 / c1.r, 1),
            {{1 / c1.r, 1 / rho, v1}, {1 / rho, 1 / rho, 100}, {1 / rho, 1 / (nested ? 100.0 : 80.0), v3}}));
        ASSERT_EQ(!nested, isApart(c1, c2));
        int m = 2;
        Data a, b;
        double arc[6] = {0, 0, 0, 0, 0, 0};
        auto f = nested ? VD_JCL_E8 : VD_JCL_A8;
        ASSERT_EQ(0, f(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &v1, &v2, &v3, &m, &a.r1, &a.r2, &a.len,
                       &a.bx, &a.by, &a.dx, &a.dy, arc, &b.r1, &b.r2, &b.len, &b.bx, &b.by, &b.dx, &b.dy));
        expectOnCircle(startOf(a), c1, 1, "start");
        const State e = followArc(endOf(a), arc, "arc");
        EXPECT_NEAR(arc[4], -rho, 1e-9 * rho);
        expectJoined(e, startOf(b), "after the arc");
        expectOnCircle(endOf(b), c2, 1, "end");
    }
}

// A clothoid of the length from c1 to the radius rho, an arc of rho of the given length, and the
// circle of radius r2 it touches there with the same direction of travel.
Circ touchedAfter(const Circ& c1, int sense, double length, double rho, double arcLength, double r2)
{
    const State e = run(onCircle(c1, 0.3, sense / c1.r, sense),
                        {{sense / c1.r, sense / rho, length}, {sense / rho, sense / rho, arcLength}});
    const Circ arc = circleAt(e);
    const double ux = (arc.x - e.p.x) / rho, uy = (arc.y - e.p.y) / rho;
    return {e.p.x + r2 * ux, e.p.y + r2 * uy, r2};
}

// The arc of radius rho about its centre touches the circle with the same direction of travel.
void expectTouching(const double* arc, bool atEnd, const Circ& c, const State& before)
{
    const double rho = std::fabs(arc[4]);
    const double k = -1.0 / arc[4];
    const P2 centre{before.p.x - std::sin(before.heading) / k, before.p.y + std::cos(before.heading) / k};
    EXPECT_NEAR(dist(centre, c.c()), std::fabs(rho - c.r), 1e-8);
    const P2 t = atEnd ? P2{arc[2], arc[3]} : P2{arc[0], arc[1]};
    EXPECT_NEAR(dist(t, c.c()), c.r, 1e-8);
}

TEST(CircleCircle, ClothoidThenArcTouchesTheSecondCircle)
{
    for (int nested : {0, 1})
        for (int mode : {1, 2})
        {
            SCOPED_TRACE(std::string(nested ? "nested" : "apart") + " mode " + std::to_string(mode));
            const int sense = mode == 1 ? -1 : 1;
            Circ c1{0, 0, nested ? 400.0 : 100.0};
            double length = nested ? 40 : 150, radius = nested ? 200 : 1000, vx = 0, vy = 0;
            Circ c2 = touchedAfter(c1, sense, length, radius, nested ? 100 : 300, nested ? 100 : 80);
            ASSERT_EQ(!nested, isApart(c1, c2));
            int m = mode;
            Data a;
            double arc[6] = {0, 0, 0, 0, 0, 0};
            auto f = nested ? VD_JCL_E80 : VD_JCL_A80;
            ASSERT_EQ(0, f(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &length, &radius, &m, &a.r1, &a.r2,
                           &a.len, &a.bx, &a.by, &a.dx, &a.dy, arc, &vx, &vy));
            expectOnCircle(startOf(a), c1, sense, "start");
            const State before = endOf(a);
            const State e = followArc(before, arc, "arc");
            expectTouching(arc, true, c2, before);
            EXPECT_NEAR(vx, std::cos(e.heading), 1e-9);
            EXPECT_NEAR(vy, std::sin(e.heading), 1e-9);
            // Travelling along c2 at the touching point.
            const double radial = std::atan2(e.p.y - c2.y, e.p.x - c2.x);
            EXPECT_NEAR(angleDiff(e.heading, radial + sense * M_PI / 2), 0.0, 1e-9);
        }
}

TEST(CircleCircle, ArcThenClothoidLeavesTheFirstCircle)
{
    for (int nested : {0, 1})
        for (int mode : {1, 2})
        {
            SCOPED_TRACE(std::string(nested ? "nested" : "apart") + " mode " + std::to_string(mode));
            const int sense = mode == 1 ? -1 : 1;
            Circ c1{0, 0, nested ? 400.0 : 100.0};
            double length = nested ? 40 : 150, radius = nested ? 200 : 1000;
            // The arc leaves c1 where it touches it (its centre on the radius to that point).
            const State s0 = onCircle(c1, 0.3, sense / radius, sense);
            Circ c2 = circleAt(run(s0, {{sense / radius, sense / radius, nested ? 100.0 : 300.0},
                                        {sense / radius, sense / (nested ? 100.0 : 80.0), length}}));
            ASSERT_EQ(!nested, isApart(c1, c2));
            int m = mode;
            Data a;
            double arc[6] = {0, 0, 0, 0, 0, 0};
            auto f = nested ? VD_JCL_E81 : VD_JCL_A81;
            ASSERT_EQ(0, f(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &length, &radius, &m, &a.r1, &a.r2,
                           &a.len, &a.bx, &a.by, &a.dx, &a.dy, arc));
            // The arc's start on c1, travelling along it.
            const P2 s{arc[0], arc[1]};
            EXPECT_NEAR(dist(s, c1.c()), c1.r, 1e-8);
            const double k = -1.0 / arc[4];
            EXPECT_NEAR(k, sense / radius, 1e-12);
            // Start state of the arc: heading along c1 at s.
            const double radial = std::atan2(s.y - c1.y, s.x - c1.x);
            const State start{s, radial + sense * M_PI / 2, k};
            const State e = followArc(start, arc, "arc");
            expectJoined(e, startOf(a), "arc to clothoid");
            expectOnCircle(endOf(a), c2, sense, "end");
        }
}

TEST(CircleCircle, FixedTransitionsRefuseLongTurns)
{
    // The clothoid of 300 from radius 100 to 1000 turns by 1.65, more than a quarter turn; the
    // one of 100 by 0.55.
    for (double length : {300.0, 100.0})
    {
        SCOPED_TRACE(length);
        Circ c1{0, 0, 100};
        double radius = 1000, vx = 9, vy = 9;
        Circ c2 = touchedAfter(c1, -1, length, radius, 300, 80);
        int m = 1;
        Data a;
        double arc[6] = {0, 0, 0, 0, 0, 0};
        ASSERT_EQ(0, VD_JCL_A80(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &length, &radius, &m, &a.r1, &a.r2,
                                &a.len, &a.bx, &a.by, &a.dx, &a.dy, arc, &vx, &vy));
        const bool longTurn = 0.5 * (1 / c1.r + 1 / radius) * a.len > M_PI / 2;
        EXPECT_EQ(length > 200, longTurn);
        Data f;
        double farc[6] = {0, 0, 0, 0, 0, 0};
        EXPECT_EQ(longTurn ? -3 : 0,
                  VD_JCS_A80(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &length, &radius, &m, &f.r1, &f.r2,
                             &f.len, &f.bx, &f.by, &f.dx, &f.dy, farc, &vx, &vy));
        EXPECT_EQ(longTurn ? 0.0 : a.len, f.len);
    }
}

TEST(CircleCircle, AllClothoidArcsHoldToTheCapacity)
{
    Circ c1{0, 0, 100};
    double a = 150, b = 1000;
    Circ c2 = touchedAfter(c1, -1, a, b, 300, 80);
    std::vector<double> buf(15 * 10, 0.0);
    int count = 0, capacity = 10;
    ASSERT_EQ(0, VD_JCL_A83(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &a, &b, buf.data(), &count, &capacity));
    ASSERT_GE(count, 2);
    ASSERT_LE(count, 4);
    for (int i = 0; i < count; ++i)
    {
        SCOPED_TRACE(i);
        const double* r = buf.data() + 15 * i;
        Data d{r[0], r[1], r[2], r[3], r[4], r[5], r[6]};
        const int sense = d.r1 > 0 ? -1 : 1;
        expectOnCircle(startOf(d), c1, sense, "start");
        const double arc[6] = {r[7], r[8], r[9], r[10], r[13], r[14]};
        const State before = endOf(d);
        followArc(before, arc, "arc");
        expectTouching(arc, true, c2, before);
        EXPECT_NEAR(dist({r[11], r[12]}, {r[7], r[8]}), b, 1e-8);
    }
    // Clockwise solutions come first.
    EXPECT_GT(buf[0], 0.0);
    std::vector<double> one(15, 0.0);
    int n = 0, cap = 1;
    ASSERT_EQ(0, VD_JCL_A83(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &a, &b, one.data(), &n, &cap));
    EXPECT_EQ(1, n);
    for (int k = 0; k < 15; ++k)
        EXPECT_EQ(buf[k], one[k]);
}

} // namespace
} // namespace circleCircleTest
