// Arc fillets between circles and lines, arcs of a radius to a spiral and common tangents,
// against centres found by hand (intersections of the circles of radius r +- R about the
// given centres, lines at R from the tangent) and against the tangency conditions themselves:
// every point lies on its element, and the radius to it is normal to the element there.

#include "NativeSpiral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace filletCirclesTest
{
namespace
{

using nativetest::Block;
using nativetest::dist;
using nativetest::P2;

struct Circ
{
    double x, y, r;
};

struct Arc
{
    P2 c;
    double r; // signed, clockwise positive
    P2 p1, p2;
};

std::vector<Arc> readArcs(const std::vector<double>& buf, int n)
{
    std::vector<Arc> out;
    for (int i = 0; i < n; ++i)
    {
        const double* q = &buf[static_cast<size_t>(i) * 7];
        out.push_back({{q[0], q[1]}, q[2], {q[3], q[4]}, {q[5], q[6]}});
    }
    return out;
}

double cross(P2 a, P2 b, P2 o)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The fillet circle (c, R) touches the circle at p: p on both, and o, p, c on one line.
void expectTouchesCircle(const Circ& k, P2 c, double R, P2 p, const std::string& what)
{
    const P2 o{k.x, k.y};
    EXPECT_NEAR(dist(p, o), k.r, 1e-9) << what;
    EXPECT_NEAR(dist(p, c), R, 1e-9) << what;
    EXPECT_NEAR(cross(p, c, o) / std::max(1.0, dist(c, o)), 0.0, 1e-9) << what;
    const double d = dist(c, o);
    EXPECT_TRUE(std::fabs(d - (k.r + R)) < 1e-9 || std::fabs(d - std::fabs(k.r - R)) < 1e-9) << what;
}

// ... the line through a, b at p: p on it, the centre at R from it on the normal through p.
void expectTouchesLine(P2 a, P2 b, P2 c, double R, P2 p, const std::string& what)
{
    const double l = dist(a, b);
    EXPECT_NEAR(cross(b, p, a) / l, 0.0, 1e-9) << what;
    EXPECT_NEAR(dist(p, c), R, 1e-9) << what;
    EXPECT_NEAR(((c.x - p.x) * (b.x - a.x) + (c.y - p.y) * (b.y - a.y)) / l, 0.0, 1e-9) << what;
}

bool hasCentre(const std::vector<Arc>& arcs, P2 c, double tol = 1e-9)
{
    for (const Arc& a : arcs)
        if (dist(a.c, c) < tol)
            return true;
    return false;
}

// The arc's signed radius follows its sense: clockwise from p1 to p2 the short way when
// positive (circle fillets).
void expectShortWay(const Arc& a, const std::string& what)
{
    const double s = cross(a.p1, a.p2, a.c);
    if (std::fabs(s) > 1e-6)
    {
        EXPECT_EQ(a.r > 0.0, s < 0.0) << what;
    }
}

// ---- Two circles, radius given: every tangency case against the hand intersections ----

TEST(FilletCircles, RadiusBetweenTwoCirclesMeetsEveryTangencyCase)
{
    // c1 = (0, 0) r 30, c2 = (100, 0) r 20, R = 80. The centre lies at d1 from c1 and d2 from
    // c2: x = (100^2 + d1^2 - d2^2) / 200, y = +-sqrt(d1^2 - x^2).
    struct Case
    {
        const char* name;
        double d1, d2, x, h2;
    };
    const Case cases[] = {
        {"outside both", 110, 100, 60.5, 8439.75},
        {"outside c1, c2 inside the fillet", 110, 60, 92.5, 3543.75},
        {"c1 inside the fillet, outside c2", 50, 100, 12.5, 2343.75},
        {"both inside the fillet", 50, 60, 44.5, 519.75},
    };
    Circ c1{0, 0, 30}, c2{100, 0, 20};
    double R = 80, tol = 1e-10;
    for (auto routine : {0, 1})
    {
        std::vector<double> buf(7000, 0.0);
        const int n = routine == 0
                          ? VD_JCL_OK1(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &R, buf.data(), &tol)
                          : VD_J_OKR3R(&R, &c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, buf.data());
        ASSERT_EQ(8, n);
        const std::vector<Arc> arcs = readArcs(buf, n);
        for (const Case& k : cases)
            for (double side : {1.0, -1.0})
                EXPECT_TRUE(hasCentre(arcs, {k.x, side * std::sqrt(k.h2)})) << k.name << " " << side;
        for (const Arc& a : arcs)
        {
            EXPECT_DOUBLE_EQ(std::fabs(a.r), R);
            expectTouchesCircle(c1, a.c, R, a.p1, "c1");
            expectTouchesCircle(c2, a.c, R, a.p2, "c2");
            expectShortWay(a, "sense");
        }
    }
}

TEST(FilletCircles, RadiusTooSmallToReachAndBadInput)
{
    Circ c1{0, 0, 10}, c2{100, 0, 10};
    double R = 5, tol = 1e-10;
    std::vector<double> buf(7000, 0.0);
    // The gap is 80: a fillet of radius 5 touches neither from outside nor from inside.
    EXPECT_EQ(0, VD_JCL_OK1(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &R, buf.data(), &tol));
    double bad = 0.0;
    EXPECT_EQ(-1, VD_JCL_OK1(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &bad, buf.data(), &tol));
    double negative = -10.0;
    EXPECT_EQ(-1, VD_JCL_OK1(&c1.x, &c1.y, &negative, &c2.x, &c2.y, &c2.r, &R, buf.data(), &tol));
}

// ---- Two circles: length, point on the fillet, point on the first circle ----

// Givens near the end of the double range overflow the squares of the constructions: a
// routine answers what it can, but never a record with an infinite or NaN value.
TEST(FilletCircles, HugeGivensGiveNoNonFiniteRecords)
{
    struct Case
    {
        double circleRadius, radius;
    };
    const Case cases[] = {{1e300, 5.0}, {5.0, 1e300}, {1e300, 1e300}, {1e160, 1e160}};
    for (const Case& k : cases)
    {
        double ax = 0, ay = 0, bx = 100, by = 0, cx = 40, cy = 30, cr = k.circleRadius, R = k.radius;
        double tol = 1e-10;
        std::vector<double> buf(6000, 0.0);
        const int n = VD_JCL_RC3(&ax, &ay, &bx, &by, &cx, &cy, &cr, &R, buf.data(), &tol);
        for (int i = 0; i < std::max(n, 0) * 6; ++i)
            EXPECT_TRUE(std::isfinite(buf[static_cast<size_t>(i)]))
                << "line, " << cr << " " << R << " @" << i;
        Circ c1{0, 0, k.circleRadius}, c2{100, 20, 20};
        std::vector<double> arcs(7000, 0.0);
        const int m = VD_JCL_OK1(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &R, arcs.data(), &tol);
        for (int i = 0; i < std::max(m, 0) * 7; ++i)
            EXPECT_TRUE(std::isfinite(arcs[static_cast<size_t>(i)]))
                << "circles, " << cr << " " << R << " @" << i;
    }
}

TEST(FilletCircles, LengthGivenMatchesTheShortArc)
{
    Circ c1{0, 0, 30}, c2{100, 20, 20};
    double L = 90, tol = 1e-10;
    std::vector<double> buf(7000, 0.0);
    int count = 0, capacity = 1000;
    ASSERT_EQ(0,
              VD_JCL_OK5(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &L, buf.data(), &count, &capacity, &tol));
    ASSERT_GT(count, 0);
    for (const Arc& a : readArcs(buf, count))
    {
        const double R = std::fabs(a.r);
        expectTouchesCircle(c1, a.c, R, a.p1, "c1");
        expectTouchesCircle(c2, a.c, R, a.p2, "c2");
        expectShortWay(a, "sense");
        const double angle = std::acos(
            std::clamp(((a.p1.x - a.c.x) * (a.p2.x - a.c.x) + (a.p1.y - a.c.y) * (a.p2.y - a.c.y)) / (R * R),
                       -1.0, 1.0));
        EXPECT_NEAR(R * angle, L, 1e-6);
    }
    // The older routine finds the same fillets.
    std::vector<double> old(7000, 0.0);
    EXPECT_EQ(count, VD_J_OKR3L(&L, &c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, old.data()));
}

// Two circles of radius 10 at (0, 0) and (100, 0): the fillets touching both from outside
// have their centre at (50, +-h), h = sqrt((R + 10)^2 - 50^2), from R = 40 (a half circle of
// length 40 pi) on, and length R * 2 atan(50 / h), which falls towards 100 as R grows. A length
// just below 40 pi is met by an R close to 40, where that branch of fillets begins.
TEST(FilletCircles, LengthNearWhereAFilletBranchBeginsIsFound)
{
    const double kPi = 3.14159265358979323846;
    auto lengthOf = [](double R)
    { return R * 2.0 * std::atan2(50.0, std::sqrt((R + 10) * (R + 10) - 2500.0)); };
    for (double L : {40.0 * kPi - 1e-3, 125.5, 125.0, 120.0, 110.0})
    {
        double lo = 40.0, hi = 1e6; // lengthOf falls from 40 pi at lo
        for (int it = 0; it < 200; ++it)
        {
            const double m = 0.5 * (lo + hi);
            (lengthOf(m) > L ? lo : hi) = m;
        }
        const double R = 0.5 * (lo + hi);
        const double h = std::sqrt((R + 10) * (R + 10) - 2500.0);
        Circ c1{0, 0, 10}, c2{100, 0, 10};
        double length = L, tol = 1e-10;
        std::vector<double> buf(7000, 0.0);
        int count = 0, capacity = 1000;
        ASSERT_EQ(0, VD_JCL_OK5(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &length, buf.data(), &count,
                                &capacity, &tol));
        const std::vector<Arc> arcs = readArcs(buf, count);
        EXPECT_TRUE(hasCentre(arcs, {50.0, h}, 1e-6)) << "L " << L;
        EXPECT_TRUE(hasCentre(arcs, {50.0, -h}, 1e-6)) << "L " << L;
        std::vector<double> old(7000, 0.0);
        const int n = VD_J_OKR3L(&length, &c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, old.data());
        ASSERT_GT(n, 0);
        EXPECT_TRUE(hasCentre(readArcs(old, n), {50.0, h}, 1e-6)) << "L " << L;
    }
}

TEST(FilletCircles, ThroughAPointTouchesBothCircles)
{
    Circ c1{0, 0, 30}, c2{120, 0, 20};
    double px = 60, py = 40, tol = 1e-10;
    std::vector<double> buf(7000, 0.0);
    int count = 0, capacity = 1000;
    ASSERT_EQ(0, VD_JCL_OK4(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &px, &py, buf.data(), &count, &capacity,
                            &tol));
    ASSERT_GE(count, 2);
    for (const Arc& a : readArcs(buf, count))
    {
        const double R = std::fabs(a.r);
        EXPECT_NEAR(dist(a.c, {px, py}), R, 1e-7 * R);
        expectTouchesCircle(c1, a.c, R, a.p1, "c1");
        expectTouchesCircle(c2, a.c, R, a.p2, "c2");
    }
    // The capacity bounds what is written and the count.
    std::vector<double> small(7 * 2 + 7, -7.0);
    capacity = 1;
    ASSERT_EQ(0, VD_JCL_OK4(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &px, &py, small.data(), &count,
                            &capacity, &tol));
    EXPECT_EQ(1, count);
    EXPECT_EQ(-7.0, small[7]);
}

TEST(FilletCircles, PointOnTheFirstCircleGivesTheTwoHandFillets)
{
    // The point (60, 0) lies on the ray to (30, 0) on c1; the centres lie on the x axis:
    // (30 + t, 0) with 70 - t = 20 + t (t = 25, outside c2) or 70 - t = t - 20 (t = 45, c2 inside).
    Circ c1{0, 0, 30}, c2{100, 0, 20};
    double px = 60, py = 0, tol = 1e-10;
    std::vector<double> buf(7000, 0.0);
    const int n = VD_JCL_OK2(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &px, &py, buf.data(), &tol);
    ASSERT_EQ(2, n);
    const std::vector<Arc> arcs = readArcs(buf, n);
    EXPECT_TRUE(hasCentre(arcs, {55, 0}));
    EXPECT_TRUE(hasCentre(arcs, {75, 0}));
    for (const Arc& a : arcs)
    {
        EXPECT_NEAR(a.p1.x, 30, 1e-12);
        expectTouchesCircle(c2, a.c, std::fabs(a.r), a.p2, "c2");
    }
    double cx = 0;
    EXPECT_EQ(-1, VD_JCL_OK2(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &cx, &cx, buf.data(), &tol));
}

// ---- Line and circle ----

TEST(FilletCircles, RadiusBetweenLineAndCircleMatchesTheHandCentres)
{
    // Line y = 0, circle (50, 30) r 10, R = 25. Above the line the centre has y = 25 and lies at
    // 35 (outside) or 15 (inside) from (50, 30): x = 50 +- sqrt(1200) or 50 +- sqrt(200). Below
    // the line (y = -25) it is 55 from the circle's centre: too far for either.
    double ax = -100, ay = 0, bx = 300, by = 0, cx = 50, cy = 30, r = 10, R = 25, tol = 1e-10;
    std::vector<double> buf(6000, 0.0);
    const int n = VD_JCL_RC3(&ax, &ay, &bx, &by, &cx, &cy, &r, &R, buf.data(), &tol);
    ASSERT_EQ(4, n);
    std::vector<Arc> arcs;
    for (int i = 0; i < n; ++i)
    {
        const double* q = &buf[static_cast<size_t>(i) * 6];
        arcs.push_back({{q[0], q[1]}, R, {q[2], q[3]}, {q[4], q[5]}});
    }
    for (double x :
         {50 + std::sqrt(1200.0), 50 - std::sqrt(1200.0), 50 + std::sqrt(200.0), 50 - std::sqrt(200.0)})
        EXPECT_TRUE(hasCentre(arcs, {x, 25})) << x;
    for (const Arc& a : arcs)
    {
        expectTouchesLine({ax, ay}, {bx, by}, a.c, R, a.p1, "line");
        expectTouchesCircle({cx, cy, r}, a.c, R, a.p2, "circle");
    }
}

TEST(FilletCircles, ArcsFromAPointOnTheLine)
{
    // Start at (0, 0) on y = 0 towards +x; circle (50, 30) r 10. Centres (0, t): outside
    // tangency 50^2 + (t - 30)^2 = (t + 10)^2 gives t = 41.25; inside (t - 10)^2 gives 82.5.
    double ax = -10, ay = 0, bx = 10, by = 0, px = 0, py = 3, cx = 50, cy = 30, r = 10, tol = 1e-10;
    double e[2][2], c[2][2], rr[2];
    ASSERT_EQ(0, VD_JCL_RC1(&ax, &ay, &bx, &by, &px, &py, &cx, &cy, &r, &e[0][0], &e[0][1], &c[0][0],
                            &c[0][1], &rr[0], &e[1][0], &e[1][1], &c[1][0], &c[1][1], &rr[1], &tol));
    EXPECT_NEAR(c[0][1], 41.25, 1e-12);
    EXPECT_NEAR(c[1][1], 82.5, 1e-12);
    EXPECT_NEAR(rr[0], -41.25, 1e-12); // left of travel: counter-clockwise
    EXPECT_NEAR(rr[1], -82.5, 1e-12);
    for (int i = 0; i < 2; ++i)
        expectTouchesCircle({cx, cy, r}, {c[i][0], c[i][1]}, std::fabs(rr[i]), {e[i][0], e[i][1]}, "end");

    // Ending there instead: the same circles, the circle's points now the starts.
    double s[2][2], c2[2][2], r2[2];
    ASSERT_EQ(0, VD_JCL_RC2(&ax, &ay, &bx, &by, &cx, &cy, &r, &px, &py, &c2[0][0], &c2[0][1], &r2[0],
                            &s[0][0], &s[0][1], &c2[1][0], &c2[1][1], &r2[1], &s[1][0], &s[1][1], &tol));
    EXPECT_NEAR(c2[0][1], 41.25, 1e-12);
    EXPECT_NEAR(s[1][0], e[1][0], 1e-12);

    // The foot on the circle itself: no fillet.
    double onx = 50, ony = 20, ly = 20, lx2 = 60;
    EXPECT_EQ(-2, VD_JCL_RC1(&ax, &ly, &lx2, &ly, &onx, &ony, &cx, &cy, &r, &e[0][0], &e[0][1], &c[0][0],
                             &c[0][1], &rr[0], &e[1][0], &e[1][1], &c[1][0], &c[1][1], &rr[1], &tol));
}

TEST(FilletCircles, LengthAndPointBetweenLineAndCircle)
{
    double ax = 0, ay = 0, bx = 100, by = 0, cx = 80, cy = 60, r = 15, tol = 1e-10;
    const P2 a{ax, ay}, b{bx, by};
    // Length: the arc leaves the line towards b and turns through R * angle = L.
    {
        double L = 70;
        std::vector<double> buf(7000, 0.0);
        int count = 0, capacity = 1000;
        ASSERT_EQ(0, VD_JCL_RC5(&ax, &ay, &bx, &by, &cx, &cy, &r, &L, buf.data(), &count, &capacity, &tol));
        ASSERT_GT(count, 0);
        for (const Arc& arc : readArcs(buf, count))
        {
            const double R = std::fabs(arc.r);
            expectTouchesLine(a, b, arc.c, R, arc.p1, "line");
            expectTouchesCircle({cx, cy, r}, arc.c, R, arc.p2, "circle");
            // Leaving towards +x: the centre above the line turns counter-clockwise.
            EXPECT_EQ(arc.c.y > 0.0, arc.r < 0.0);
            double t =
                std::atan2(cross(arc.p1, arc.p2, arc.c), (arc.p1.x - arc.c.x) * (arc.p2.x - arc.c.x) +
                                                             (arc.p1.y - arc.c.y) * (arc.p2.y - arc.c.y));
            if (arc.r > 0.0)
                t = -t;
            if (t < 0.0)
                t += 2.0 * M_PI;
            EXPECT_NEAR(R * t, L, 1e-6);
        }
    }
    // Through a point.
    {
        double px = 40, py = 30;
        std::vector<double> buf(7000, 0.0);
        int count = 0, capacity = 1000;
        ASSERT_EQ(
            0, VD_JCL_RC4(&ax, &ay, &bx, &by, &cx, &cy, &r, &px, &py, buf.data(), &count, &capacity, &tol));
        ASSERT_GT(count, 0);
        for (const Arc& arc : readArcs(buf, count))
        {
            const double R = std::fabs(arc.r);
            EXPECT_NEAR(dist(arc.c, {px, py}), R, 1e-7 * R);
            expectTouchesLine(a, b, arc.c, R, arc.p1, "line");
            expectTouchesCircle({cx, cy, r}, arc.c, R, arc.p2, "circle");
        }
    }
    // A point on the far side of the line, beyond the circle: no circle through it touches both
    // (it would cross the line). Code 1, count 0.
    {
        double px = 40, py = -30;
        std::vector<double> buf(7000, 0.0);
        int count = 5, capacity = 1000;
        EXPECT_EQ(
            1, VD_JCL_RC4(&ax, &ay, &bx, &by, &cx, &cy, &r, &px, &py, buf.data(), &count, &capacity, &tol));
        EXPECT_EQ(0, count);
    }
}

// ---- Common tangents of two circles ----

TEST(FilletCircles, CommonTangentsOfTwoCircles)
{
    struct Case
    {
        const char* name;
        Circ c1, c2;
        int code, count;
        std::vector<P2> starts; // hand tangent points on c1
    };
    // Apart: outer normals n.e = (30 - 20) / 100 = 0.1, inner 0.5; the points o1 + 30 n.
    const double s99 = std::sqrt(0.99), s75 = std::sqrt(0.75);
    const Case cases[] = {
        {"apart",
         {0, 0, 30},
         {100, 0, 20},
         0,
         4,
         {{3, 30 * s99}, {3, -30 * s99}, {15, 30 * s75}, {15, -30 * s75}}},
        {"touching outside", {0, 0, 30}, {50, 0, 20}, 0, 2, {}},
        {"crossing", {0, 0, 30}, {40, 0, 20}, 0, 2, {}},
        {"nested", {0, 0, 50}, {10, 0, 20}, -2, 0, {}},
        {"concentric", {0, 0, 50}, {0, 0, 20}, -2, 0, {}},
    };
    for (const Case& k : cases)
    {
        Circ c1 = k.c1, c2 = k.c2;
        double tol = 1e-10;
        std::vector<double> buf(40, 0.0);
        int count = -1;
        EXPECT_EQ(k.code, VD_JCL_RR4(&c1.x, &c1.y, &c1.r, &c2.x, &c2.y, &c2.r, &tol, buf.data(), &count))
            << k.name;
        ASSERT_EQ(k.count, count) << k.name;
        std::vector<Arc> found;
        for (int i = 0; i < count; ++i)
        {
            const P2 p{buf[i * 4], buf[i * 4 + 1]}, q{buf[i * 4 + 2], buf[i * 4 + 3]};
            found.push_back({p, 0, p, q});
            // Both points on their circles, the segment normal to both radii.
            EXPECT_NEAR(dist(p, {c1.x, c1.y}), c1.r, 1e-9) << k.name;
            EXPECT_NEAR(dist(q, {c2.x, c2.y}), c2.r, 1e-9) << k.name;
            const double l = dist(p, q);
            EXPECT_NEAR(((p.x - c1.x) * (q.x - p.x) + (p.y - c1.y) * (q.y - p.y)) / l, 0.0, 1e-9) << k.name;
            EXPECT_NEAR(((q.x - c2.x) * (q.x - p.x) + (q.y - c2.y) * (q.y - p.y)) / l, 0.0, 1e-9) << k.name;
        }
        for (P2 s : k.starts)
            EXPECT_TRUE(hasCentre(found, s)) << k.name << " " << s.x << " " << s.y;
    }
}

// ---- Arcs of a radius between a line or circle and a spiral ----

// A spiral of constant curvature is an arc: the fillets to it must be the fillets to its
// circle (found by the circle routines from intersections) that reach it along its travel.
TEST(FilletCircles, ArcRadiusToASpiralOfConstantCurvatureMatchesTheCircleFillets)
{
    // Counter-clockwise arc about (0, 50) of radius 50 from (0, 0) heading +x, 3 radians long.
    Block s{-50, -50, 150, 0, 0, 1, 0, 0};
    double ax = -200, ay = 100, bx = 200, by = 100, R = 10, tol = 1e-10;
    std::vector<double> buf(7000, 0.0);
    int count = 0;
    ASSERT_EQ(0, VD_JCL_CA3(&ax, &ay, &bx, &by, &s.r1, &s.r2, &s.len, &s.bx, &s.by, &s.dx, &s.dy, &R, &tol,
                            buf.data(), &count));
    ASSERT_GT(count, 0);
    double cx = 0, cy = 50, cr = 50;
    std::vector<double> ref(6000, 0.0);
    const int nRef = VD_JCL_RC3(&ax, &ay, &bx, &by, &cx, &cy, &cr, &R, ref.data(), &tol);
    std::vector<Arc> refArcs;
    for (int i = 0; i < nRef; ++i)
        refArcs.push_back({{ref[i * 6], ref[i * 6 + 1]}, R, {}, {}});
    for (const Arc& a : readArcs(buf, count))
    {
        EXPECT_TRUE(hasCentre(refArcs, a.c, 1e-7)) << a.c.x << " " << a.c.y;
        expectTouchesLine({ax, ay}, {bx, by}, a.c, R, a.p1, "line");
        expectTouchesCircle({cx, cy, cr}, a.c, R, a.p2, "spiral as circle");
        // The centre on the same side of the line (from a to b) as of the spiral's travel.
        EXPECT_EQ(a.r<0.0, a.c.y> 100.0);
    }
}

// Arcs far larger than the spiral: a spiral of constant radius 100 about the origin (counter-
// clockwise from (0, -100) along +x) and the line y = -50 towards +x. A centre below the line
// at (x, -R - 50) touching the circle from outside has x^2 + (R + 50)^2 = (R + 100)^2, so
// x = +-sqrt(100 R + 7500); the centres above the line lie on the other side of the spiral.
// Computed as R - R, the conditions lose every digit for such R and the scan then reports
// rounding noise as roots.
TEST(FilletCircles, ArcRadiusFarLargerThanTheSpiral)
{
    Block s{-100, -100, 250, 0, -100, 1, 0, 0};
    for (double R : {1e6, 1e9, 1e300})
    {
        double ax = -200, ay = -50, bx = 200, by = -50, tol = 1e-10, radius = R;
        std::vector<double> buf(7000, 0.0);
        int count = 0;
        const int code = VD_JCL_CA3(&ax, &ay, &bx, &by, &s.r1, &s.r2, &s.len, &s.bx, &s.by, &s.dx, &s.dy,
                                    &radius, &tol, buf.data(), &count);
        ASSERT_EQ(0, code) << R;
        const double x = std::sqrt(100.0 * R + 7500.0);
        if (R < 1e100)
        {
            ASSERT_EQ(2, count) << R;
            for (const Arc& a : readArcs(buf, count))
            {
                EXPECT_NEAR(std::fabs(a.c.x), x, 1e-3) << R;
                EXPECT_DOUBLE_EQ(a.c.y, -R - 50.0) << R;
                EXPECT_DOUBLE_EQ(std::fabs(a.r), R) << R;
            }
        }
        else
        {
            // The two centres lie closer together than the routine's tolerance at this scale.
            ASSERT_GE(count, 1);
            EXPECT_LE(count, 2);
            for (int i = 0; i < count * 7; ++i)
                EXPECT_TRUE(std::isfinite(buf[static_cast<size_t>(i)])) << R;
        }
        // The circle of radius 100 about (0, -400) in place of the line: the routine stays
        // finite and reports only a handful of arcs, not the noise of a cancelled condition.
        double cx = 0, cy = -400, cr = 100;
        count = 0;
        VD_JCL_CA4(&cx, &cy, &cr, &s.r1, &s.r2, &s.len, &s.bx, &s.by, &s.dx, &s.dy, &radius, &tol, buf.data(),
                   &count);
        EXPECT_LE(count, 8) << R;
        for (int i = 0; i < count * 7; ++i)
            EXPECT_TRUE(std::isfinite(buf[static_cast<size_t>(i)])) << R;
    }
}

TEST(FilletCircles, ArcRadiusToAClothoidTouchesBoth)
{
    // From a straight at the origin along +x, turning left to radius 100 over 100.
    Block s{-1e20, -100, 100, 0, 0, 1, 0, 0};
    double R = 20, tol = 1e-10;
    auto check = [&](const Arc& a, const std::string& what)
    {
        // The free routine may touch the clothoid continued beyond its ends: find the foot over
        // [-len, 2 len] by sampling the continued curve and stepping along its tangent.
        double d = 0.0, best = 1e300;
        for (int i = 0; i <= 3000; ++i)
        {
            const double u = -s.len + 3.0 * s.len * i / 3000.0;
            if (dist(s.point(u), a.p2) < best)
            {
                best = dist(s.point(u), a.p2);
                d = u;
            }
        }
        for (int i = 0; i < 30; ++i)
        {
            const P2 q = s.point(d), t = s.tangent(d);
            d += (a.p2.x - q.x) * t.x + (a.p2.y - q.y) * t.y;
        }
        const P2 on = s.point(d), t = s.tangent(d);
        EXPECT_NEAR(dist(on, a.p2), 0.0, 1e-9) << what;
        EXPECT_NEAR(dist(a.c, a.p2), R, 1e-9) << what;
        EXPECT_NEAR((a.c.x - a.p2.x) * t.x + (a.c.y - a.p2.y) * t.y, 0.0, 1e-9) << what;
        // Counter-clockwise exactly when the centre lies to the left of the spiral.
        EXPECT_EQ(a.r<0.0, t.x*(a.c.y - a.p2.y) - t.y*(a.c.x - a.p2.x)> 0.0) << what;
    };
    // Line y = 10 towards +x: the fillets below it (to its right) and right of the spiral.
    {
        double ax = -200, ay = 10, bx = 200, by = 10;
        for (int fixed : {0, 1})
        {
            std::vector<double> buf(7000, 0.0);
            int count = 0;
            auto routine = fixed ? &VD_JCS_CA3 : &VD_JCL_CA3;
            const int code = routine(&ax, &ay, &bx, &by, &s.r1, &s.r2, &s.len, &s.bx, &s.by, &s.dx, &s.dy, &R,
                                     &tol, buf.data(), &count);
            ASSERT_EQ(0, code) << fixed;
            ASSERT_GT(count, 0);
            for (const Arc& a : readArcs(buf, count))
            {
                check(a, "line");
                expectTouchesLine({ax, ay}, {bx, by}, a.c, R, a.p1, "line");
            }
        }
        // The fixed twin keeps the touching point on the segment: a short segment far away
        // leaves only refusals.
        double fx = 500, fx2 = 600;
        std::vector<double> buf(7000, 0.0);
        int count = 0;
        EXPECT_EQ(-3, VD_JCS_CA3(&fx, &ay, &fx2, &by, &s.r1, &s.r2, &s.len, &s.bx, &s.by, &s.dx, &s.dy, &R,
                                 &tol, buf.data(), &count));
        EXPECT_EQ(0, count);
    }
    // Circle about (40, 120) of radius 30, touched from outside or inside.
    {
        double cx = 40, cy = 55, cr = 20;
        std::vector<double> buf(7000, 0.0);
        int count = 0;
        ASSERT_EQ(0, VD_JCL_CA4(&cx, &cy, &cr, &s.r1, &s.r2, &s.len, &s.bx, &s.by, &s.dx, &s.dy, &R, &tol,
                                buf.data(), &count));
        ASSERT_GT(count, 0);
        for (const Arc& a : readArcs(buf, count))
        {
            check(a, "circle");
            expectTouchesCircle({cx, cy, cr}, a.c, R, a.p1, "circle");
        }
    }
}

// Where the arcs of the radius touch only the clothoid's continuation, the free routines find
// them and the fixed twins answer -3 (solutions exist, none on the spiral itself), not -2.
TEST(FilletCircles, ArcRadiusTouchingOnlyTheContinuationIsRefusedByTheFixedTwins)
{
    // Left turn from a straight to radius 100 over 100: the spiral itself stays below y = 17,
    // so a centre 20 from the line y = 60 lies beyond its end. The circle of radius 30 lies
    // outside the continuation, 70 to the right of its point at 150, where an arc of radius 20
    // touches both.
    Block s{-1e20, -100, 100, 0, 0, 1, 0, 0};
    double R = 20, tol = 1e-10;
    double ax = -300, ay = 60, bx = 300, by = 60;
    const P2 at = s.point(150), along = s.tangent(150);
    double cx = at.x + 70 * along.y, cy = at.y - 70 * along.x, cr = 30;
    using Call = std::function<int(bool, std::vector<double>&, int&)>;
    const struct
    {
        const char* name;
        Call call;
    } rows[] = {
        {"line",
         [&](bool fixed, std::vector<double>& buf, int& count)
         {
             auto routine = fixed ? &VD_JCS_CA3 : &VD_JCL_CA3;
             return routine(&ax, &ay, &bx, &by, &s.r1, &s.r2, &s.len, &s.bx, &s.by, &s.dx, &s.dy, &R, &tol,
                            buf.data(), &count);
         }},
        {"circle",
         [&](bool fixed, std::vector<double>& buf, int& count)
         {
             auto routine = fixed ? &VD_JCS_CA4 : &VD_JCL_CA4;
             return routine(&cx, &cy, &cr, &s.r1, &s.r2, &s.len, &s.bx, &s.by, &s.dx, &s.dy, &R, &tol,
                            buf.data(), &count);
         }},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::vector<double> buf(7000, 0.0);
        int count = 0;
        ASSERT_EQ(0, row.call(false, buf, count));
        ASSERT_GT(count, 0);
        for (const Arc& a : readArcs(buf, count))
        {
            // Touching the continuation: farther from the spiral itself than from its end's
            // tangent point by the continued length.
            double px = a.p2.x, py = a.p2.y, fx = 0, fy = 0;
            ASSERT_EQ(
                0, VD_JCL_F7(&s.r1, &s.r2, &s.len, &s.bx, &s.by, &s.dx, &s.dy, &s.off, &px, &py, &fx, &fy));
            EXPECT_GT(dist(a.p2, P2{fx, fy}), 1.0);
        }
        count = 5;
        EXPECT_EQ(-3, row.call(true, buf, count));
        EXPECT_EQ(0, count);
    }
}

// ---- Common tangents with spirals ----

TEST(FilletCircles, CommonTangentsOfACircleAndASpiral)
{
    Block s{-1e20, -100, 100, 0, 0, 1, 0, 0};
    double cx = 150, cy = 40, cr = 20, tol = 1e-10;
    std::vector<double> buf(40, 0.0);
    int count = 0;
    ASSERT_EQ(0, VD_JCL_RR2(&cx, &cy, &cr, &s.r1, &s.r2, &s.len, &s.bx, &s.by, &s.dx, &s.dy, &tol, buf.data(),
                            &count));
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i)
    {
        P2 q{buf[i * 4], buf[i * 4 + 1]}, p{buf[i * 4 + 2], buf[i * 4 + 3]};
        EXPECT_NEAR(dist(q, {cx, cy}), cr, 1e-9);
        double d = 0.0;
        ASSERT_EQ(0, VD_JCL_F4(&s.r1, &s.r2, &s.len, &s.bx, &s.by, &s.dx, &s.dy, &s.off, &p.x, &p.y, &d));
        EXPECT_NEAR(dist(s.point(d), p), 0.0, 1e-9);
        const P2 t = s.tangent(d);
        const double l = dist(p, q);
        EXPECT_NEAR((t.x * (q.y - p.y) - t.y * (q.x - p.x)) / l, 0.0, 1e-9);
        EXPECT_NEAR(((q.x - cx) * (q.x - p.x) + (q.y - cy) * (q.y - p.y)) / l, 0.0, 1e-9);
    }
}

TEST(FilletCircles, CommonTangentsOfASpiralAndItsTranslate)
{
    // Spiral 2 is spiral 1 moved by v; the line parallel to v through the point where spiral 1
    // heads along v touches both. The heading 0.3 is reached where s^2 / (2 * 100 * 100) = 0.3.
    Block s1{-1e20, -100, 100, 0, 0, 1, 0, 0};
    const double h = 0.3, L = 50;
    Block s2 = s1;
    s2.bx += L * std::cos(h);
    s2.by += L * std::sin(h);
    double tol = 1e-10;
    std::vector<double> buf(40, 0.0);
    int count = 0;
    ASSERT_EQ(0, VD_JCL_RR3(&s1.r1, &s1.r2, &s1.len, &s1.bx, &s1.by, &s1.dx, &s1.dy, &s2.r1, &s2.r2, &s2.len,
                            &s2.bx, &s2.by, &s2.dx, &s2.dy, &tol, buf.data(), &count));
    const P2 expected = s1.point(std::sqrt(0.3 * 2.0 * 100.0 * 100.0));
    bool seen = false;
    for (int i = 0; i < count; ++i)
    {
        P2 p{buf[i * 4], buf[i * 4 + 1]}, q{buf[i * 4 + 2], buf[i * 4 + 3]};
        if (dist(p, expected) < 1e-7)
        {
            seen = true;
            EXPECT_NEAR(q.x, expected.x + L * std::cos(h), 1e-7);
            EXPECT_NEAR(q.y, expected.y + L * std::sin(h), 1e-7);
        }
        // Tangent to both.
        double d1 = 0.0, d2 = 0.0;
        ASSERT_EQ(
            0, VD_JCL_F4(&s1.r1, &s1.r2, &s1.len, &s1.bx, &s1.by, &s1.dx, &s1.dy, &s1.off, &p.x, &p.y, &d1));
        ASSERT_EQ(
            0, VD_JCL_F4(&s2.r1, &s2.r2, &s2.len, &s2.bx, &s2.by, &s2.dx, &s2.dy, &s2.off, &q.x, &q.y, &d2));
        const P2 t1 = s1.tangent(d1), t2 = s2.tangent(d2);
        const double l = dist(p, q);
        EXPECT_NEAR((t1.x * (q.y - p.y) - t1.y * (q.x - p.x)) / l, 0.0, 1e-9);
        EXPECT_NEAR((t2.x * (q.y - p.y) - t2.y * (q.x - p.x)) / l, 0.0, 1e-9);
    }
    EXPECT_TRUE(seen);
}

// ---- Routines without a defined meaning ----

// A spiral that winds very many times (a tiny end radius) gives far more half turns than the
// search can take: refused with -4 (or -1 past the range of the count), never an overflow of
// the half-turn count.
TEST(FilletCircles, CommonTangentsOfAWindingSpiralAreRefused)
{
    for (double tiny : {1e-6, 1e-300})
    {
        Block s1{-1e20, -tiny, 100, 0, 0, 1, 0, 0};
        Block s2{-1e20, -100, 100, 50, 20, 1, 0, 0};
        double tol = 1e-10;
        std::vector<double> buf(40, 0.0);
        int count = 5;
        for (int order : {0, 1})
        {
            Block& a = order ? s2 : s1;
            Block& b = order ? s1 : s2;
            const int code = VD_JCL_RR3(&a.r1, &a.r2, &a.len, &a.bx, &a.by, &a.dx, &a.dy, &b.r1, &b.r2,
                                        &b.len, &b.bx, &b.by, &b.dx, &b.dy, &tol, buf.data(), &count);
            EXPECT_TRUE(code == -4 || code == -1) << tiny << " " << order << " code " << code;
            EXPECT_EQ(0, count);
        }
    }
}

TEST(FilletCircles, RoutinesWithoutMeaningAnswerTheDocumentedCode)
{
    Block s{-1e20, -100, 100, 0, 0, 1, 0, 0};
    double v[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    std::vector<double> buf(21000, 0.0);
    int count = 7, capacity = 1000, f1 = 0, f2 = 0;
    EXPECT_EQ(-6, VD_JC_RA41(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], buf.data(),
                             &count, &capacity, &v[9]));
    EXPECT_EQ(0, count);
    count = 7;
    EXPECT_EQ(-6, VD_JCL_CA1(&s.r1, &s.r2, &s.len, &s.bx, &s.by, &s.dx, &s.dy, &v[0], &v[1], &v[2], &v[3],
                             &v[4], &v[5], &v[6], buf.data(), &count));
    EXPECT_EQ(0, count);
    for (auto routine : {&VD_JCL_CA2, &VD_JCS_CA2})
        EXPECT_EQ(-6, routine(&s.r1, &s.r2, &s.len, &s.bx, &s.by, &s.dx, &s.dy, &v[0], &v[1], &v[2], &v[3],
                              &v[4], &v[5], buf.data(), &count));
    for (auto routine : {&VD_JCL_CA5, &VD_JCS_CA5})
        EXPECT_EQ(-6, routine(&s.r1, &s.r2, &s.len, &s.bx, &s.by, &s.dx, &s.dy, &v[0], &v[1], &v[2], &v[3],
                              &v[4], &v[5], &v[6], &v[7], buf.data(), &f1, buf.data(), &f2));
    for (auto routine : {&VD_JCL_CA6, &VD_JCS_CA6})
        EXPECT_EQ(-6, routine(&s.r1, &s.r2, &s.len, &s.bx, &s.by, &s.dx, &s.dy, &v[0], &v[1], &v[2], &v[3],
                              &v[4], &v[5], &v[6], buf.data(), &f1, buf.data(), &f2));
}

} // namespace
} // namespace filletCirclesTest
