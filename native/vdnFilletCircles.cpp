// Exported arc fillets between two circles and between a tangent line and a circle, and the
// common tangents of two circles.
//
// A fillet circle of radius R touches a circle (o, r) from outside when its centre lies at
// r + R from o, and from inside (one circle within the other) at |r - R|; it touches a line
// when its centre lies at R from it. The centres of a given R are therefore intersections of
// two such loci; a length or a point given instead of R leaves R as the one unknown, found by
// scanning ln R and bisecting.
//
// Arc senses: between two circles the fillet takes the short way from its point on the first
// circle to its point on the second (a half turn counts as counter-clockwise). From a line the
// fillet leaves its tangent point in the direction a -> b: clockwise when its centre lies to
// the right of that direction.
#include "VdMathematicsNative.h"

#include "vdnFilletScan.h"

#include <algorithm>
#include <cmath>
#include <vector>

using vdn::CentredArc;
using vdn::kPi;
using vdn::Vec2;

namespace
{

// The buffers of the routines without a capacity argument hold 1000 records.
constexpr int kArcCapacity = 1000;
constexpr int kTangentCapacity = 10;
constexpr int kScanSamples = 4000;

struct Circle
{
    Vec2 o;
    double r = 0.0;
};

struct Line
{
    Vec2 a;
    Vec2 u; // unit direction a -> b
    Vec2 n; // its left normal
};

bool readCircle(const double* x, const double* y, const double* r, Circle& c)
{
    if (!vdn::finite(*x) || !vdn::finite(*y) || !vdn::finite(*r) || !(*r > 0.0))
        return false;
    c.o = {*x, *y};
    c.r = *r;
    return true;
}

bool readLine(const double* ax, const double* ay, const double* bx, const double* by, Line& l)
{
    if (!vdn::finite(*ax) || !vdn::finite(*ay) || !vdn::finite(*bx) || !vdn::finite(*by))
        return false;
    const Vec2 d{*bx - *ax, *by - *ay};
    const double len = vdn::norm(d);
    if (!(len > 0.0) || !vdn::finite(len))
        return false;
    l.a = {*ax, *ay};
    l.u = (1.0 / len) * d;
    l.n = vdn::leftNormal(l.u);
    return true;
}

bool readPoint(const double* x, const double* y, Vec2& p)
{
    if (!vdn::finite(*x) || !vdn::finite(*y))
        return false;
    p = {*x, *y};
    return true;
}

// Distance of a fillet centre from a circle's centre: outside (0) or inside (1) tangency.
double tangencyDistance(double r, double R, int inside)
{
    return inside ? std::fabs(r - R) : r + R;
}

// ---- Two circles ----

struct CirclePair
{
    Circle c1, c2;
    double scale() const { return vdn::norm(c2.o - c1.o) + c1.r + c2.r; }
};

// The centre of a fillet of radius R on one branch: tangency kinds i1, i2, and the side of the
// line c1 -> c2 (+1 left). False when that branch has no centre for this R.
bool pairCentre(const CirclePair& p, double R, int i1, int i2, double side, Vec2& c)
{
    const double d1 = tangencyDistance(p.c1.r, R, i1);
    const double d2 = tangencyDistance(p.c2.r, R, i2);
    if (!(d1 > 0.0) || !(d2 > 0.0))
        return false;
    const Vec2 v = p.c2.o - p.c1.o;
    const double D = vdn::norm(v);
    if (!(D > 0.0))
        return false;
    const Vec2 e = (1.0 / D) * v;
    const double x = (D * D + d1 * d1 - d2 * d2) / (2.0 * D);
    const double h2 = d1 * d1 - x * x;
    if (h2 < 0.0)
        return false;
    c = p.c1.o + x * e + (side * std::sqrt(h2)) * vdn::leftNormal(e);
    return true;
}

// The short arc about c from the first circle to the second.
bool pairArc(const CirclePair& p, Vec2 c, double R, CentredArc& arc)
{
    if (!vdn::touchPoint(p.c1.o, p.c1.r, c, R, arc.p1) || !vdn::touchPoint(p.c2.o, p.c2.r, c, R, arc.p2))
        return false;
    arc.centre = c;
    arc.radius = vdn::cross(arc.p1 - c, arc.p2 - c) < 0.0 ? R : -R;
    return true;
}

double shortAngle(const CentredArc& a)
{
    const Vec2 v1 = a.p1 - a.centre, v2 = a.p2 - a.centre;
    return std::atan2(std::fabs(vdn::cross(v1, v2)), vdn::dot(v1, v2));
}

// Givens near the end of the double range (a radius of 1e300) overflow the squares of the
// constructions; such an arc is dropped rather than handed out with infinite or NaN values.
void addArc(std::vector<CentredArc>& out, const CentredArc& a, double tol)
{
    const double values[] = {a.centre.x, a.centre.y, a.radius, a.p1.x, a.p1.y, a.p2.x, a.p2.y};
    for (double v : values)
        if (!vdn::finite(v))
            return;
    if (!vdn::containsArc(out, a, tol))
        out.push_back(a);
}

void pairByRadius(const CirclePair& p, double R, double tol, std::vector<CentredArc>& out)
{
    for (int i1 = 0; i1 < 2; ++i1)
        for (int i2 = 0; i2 < 2; ++i2)
            for (double side : {1.0, -1.0})
            {
                Vec2 c;
                CentredArc a;
                if (pairCentre(p, R, i1, i2, side, c) && pairArc(p, c, R, a))
                    addArc(out, a, tol);
            }
}

// Every branch, the unknown R scanned over ln R in [lnLo, lnHi]; `condition` (arc, R) is the
// equation whose roots are wanted.
template <class Condition>
void pairByScan(const CirclePair& p, double lnLo, double lnHi, double accept, double tol, Condition condition,
                std::vector<CentredArc>& out)
{
    for (int i1 = 0; i1 < 2; ++i1)
        for (int i2 = 0; i2 < 2; ++i2)
            for (double side : {1.0, -1.0})
            {
                auto f = [&](double t)
                {
                    const double R = std::exp(t);
                    Vec2 c;
                    CentredArc a;
                    if (!pairCentre(p, R, i1, i2, side, c) || !pairArc(p, c, R, a))
                        return std::nan("");
                    return condition(a, R);
                };
                std::vector<double> roots;
                vdn::scanRoots(f, lnLo, lnHi, kScanSamples, accept, roots);
                for (double t : roots)
                {
                    const double R = std::exp(t);
                    Vec2 c;
                    CentredArc a;
                    if (pairCentre(p, R, i1, i2, side, c) && pairArc(p, c, R, a))
                        addArc(out, a, tol);
                }
            }
}

// Fillets of the given arc length (the short way between the tangent points).
int pairByLength(const CirclePair& p, double L, double tol, std::vector<CentredArc>& out)
{
    if (!vdn::finite(L) || !(L > 0.0))
        return -1;
    const double s = std::max(p.scale(), L);
    pairByScan(
        p, std::log(L / kPi), std::log(1e6 * s), 1e-7 * s, vdn::mergeTolerance(tol, s),
        [&](const CentredArc& a, double R) { return R * shortAngle(a) - L; }, out);
    return 0;
}

// Fillet circles through the point.
int pairThrough(const CirclePair& p, Vec2 q, double tol, std::vector<CentredArc>& out)
{
    const double s = p.scale() + vdn::norm(q - p.c1.o);
    pairByScan(
        p, std::log(1e-9 * s), std::log(1e7 * s), 1e-7 * s, vdn::mergeTolerance(tol, s),
        [&](const CentredArc& a, double R) { return vdn::norm(a.centre - q) - R; }, out);
    return 0;
}

// Fillets touching the first circle at the foot of the point on it (the point projected
// radially onto the circle). The centre lies on the normal there, c = t1 + t u, and the
// tangency to the second circle, |c - o2| = r2 +- t, is linear in t.
int pairAtPoint(const CirclePair& p, Vec2 q, double tol, std::vector<CentredArc>& out)
{
    const Vec2 v = q - p.c1.o;
    const double d = vdn::norm(v);
    if (!(d > 0.0))
        return -1;
    const Vec2 u = (1.0 / d) * v;
    const Vec2 t1 = p.c1.o + p.c1.r * u;
    const Vec2 w = t1 - p.c2.o;
    const double s = p.scale();
    for (double sigma : {1.0, -1.0})
    {
        const double den = 2.0 * (vdn::dot(w, u) - sigma * p.c2.r);
        if (den == 0.0)
            continue;
        const double t = (p.c2.r * p.c2.r - vdn::dot(w, w)) / den;
        const double R = std::fabs(t);
        if (!(R > 1e-12 * s) || !vdn::finite(R))
            continue;
        const Vec2 c = t1 + t * u;
        CentredArc a;
        a.centre = c;
        a.p1 = t1;
        if (!vdn::touchPoint(p.c2.o, p.c2.r, c, R, a.p2))
            continue;
        a.radius = vdn::cross(a.p1 - c, a.p2 - c) < 0.0 ? R : -R;
        addArc(out, a, vdn::mergeTolerance(tol, s));
    }
    return 0;
}

bool readPair(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2, CirclePair& p)
{
    return readCircle(c1x, c1y, r1, p.c1) && readCircle(c2x, c2y, r2, p.c2);
}

// ---- A line and a circle ----

struct LineCircle
{
    Line l;
    Circle c;
    double scale() const { return std::fabs(vdn::cross(l.u, c.o - l.a)) + c.r + vdn::norm(c.o - l.a); }
};

// Centre of a fillet of radius R on one branch: sigma +1 left of the line, tangency kind
// `inside`, and of the two intersections the one ahead (+1) or behind (-1) along the line.
bool lineCentre(const LineCircle& g, double R, double sigma, int inside, double side, Vec2& c)
{
    const double d = tangencyDistance(g.c.r, R, inside);
    if (!(d > 0.0))
        return false;
    const Vec2 a = g.l.a + (sigma * R) * g.l.n;
    const Vec2 w = g.c.o - a;
    const double x = vdn::dot(w, g.l.u);
    const double y = vdn::cross(g.l.u, w);
    const double h2 = d * d - y * y;
    if (h2 < 0.0)
        return false;
    c = a + (x + side * std::sqrt(h2)) * g.l.u;
    return true;
}

// The arc about c leaving the line at its foot in the direction a -> b, to the circle.
bool lineArc(const LineCircle& g, Vec2 c, double R, double sigma, CentredArc& arc)
{
    arc.centre = c;
    arc.p1 = c - (sigma * R) * g.l.n;
    arc.radius = sigma > 0.0 ? -R : R;
    return vdn::touchPoint(g.c.o, g.c.r, c, R, arc.p2);
}

// The angle the arc turns through from its first point to its second, in [0, 2 pi).
double turning(const CentredArc& a)
{
    const Vec2 v1 = a.p1 - a.centre, v2 = a.p2 - a.centre;
    return a.radius < 0.0 ? vdn::ccwAngle(v1, v2) : vdn::ccwAngle(v2, v1);
}

template <class Visit> void forLineBranches(Visit visit)
{
    for (double sigma : {1.0, -1.0})
        for (int inside = 0; inside < 2; ++inside)
            for (double side : {1.0, -1.0})
                visit(sigma, inside, side);
}

template <class Condition>
void lineByScan(const LineCircle& g, double lnLo, double lnHi, double accept, double tol, Condition condition,
                std::vector<CentredArc>& out)
{
    forLineBranches(
        [&](double sigma, int inside, double side)
        {
            auto f = [&](double t)
            {
                const double R = std::exp(t);
                Vec2 c;
                CentredArc a;
                if (!lineCentre(g, R, sigma, inside, side, c) || !lineArc(g, c, R, sigma, a))
                    return std::nan("");
                return condition(a, R);
            };
            std::vector<double> roots;
            vdn::scanRoots(f, lnLo, lnHi, kScanSamples, accept, roots);
            for (double t : roots)
            {
                const double R = std::exp(t);
                Vec2 c;
                CentredArc a;
                if (lineCentre(g, R, sigma, inside, side, c) && lineArc(g, c, R, sigma, a))
                    addArc(out, a, tol);
            }
        });
}

bool readLineCircle(double* ax, double* ay, double* bx, double* by, double* cx, double* cy, double* r,
                    LineCircle& g)
{
    return readLine(ax, ay, bx, by, g.l) && readCircle(cx, cy, r, g.c);
}

// Count-and-capacity routines: 0 with the solutions, 1 when there are none.
int writeCounted(const std::vector<CentredArc>& arcs, double* buffer, int* count, int* capacity)
{
    *count = vdn::writeCentredArcs(arcs, buffer, std::max(0, *capacity));
    return arcs.empty() ? 1 : 0;
}

// The circles about the normal of the line at f touching the circle: c = f + t n with
// t = (|d|^2 - r^2) / (2 (r - n.d)) (outside tangency on the side of t) or
// (r^2 - |d|^2) / (2 (r + n.d)) (inside), d = f - o. Each t of either sign is one fillet.
int atLinePoint(const LineCircle& g, Vec2 q, double tol, double t[2], Vec2 c[2], Vec2 touch[2], Vec2& f)
{
    f = g.l.a + vdn::dot(q - g.l.a, g.l.u) * g.l.u;
    const Vec2 d = f - g.c.o;
    const double dd = vdn::dot(d, d), rr = g.c.r * g.c.r, nd = vdn::dot(g.l.n, d);
    const double den[2] = {2.0 * (g.c.r - nd), 2.0 * (g.c.r + nd)};
    const double num[2] = {dd - rr, rr - dd};
    const double floor = vdn::mergeTolerance(tol, g.scale());
    for (int i = 0; i < 2; ++i)
    {
        if (den[i] == 0.0)
            return -2;
        t[i] = num[i] / den[i];
        if (!(std::fabs(t[i]) > floor) || !vdn::finite(t[i]))
            return -2;
        c[i] = f + t[i] * g.l.n;
        if (!vdn::touchPoint(g.c.o, g.c.r, c[i], std::fabs(t[i]), touch[i]))
            return -2;
    }
    return 0;
}

} // namespace

extern "C"
{

    int VD_J_OKR3L(double* length, double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                   double* buffer)
    {
        CirclePair p;
        if (!readPair(c1x, c1y, r1, c2x, c2y, r2, p))
            return -1;
        std::vector<CentredArc> arcs;
        const int code = pairByLength(p, *length, 1e-10, arcs);
        return code < 0 ? code : vdn::writeCentredArcs(arcs, buffer, kArcCapacity);
    }

    int VD_J_OKR3R(double* radius, double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2,
                   double* buffer)
    {
        double tol = 1e-10;
        return VD_JCL_OK1(c1x, c1y, r1, c2x, c2y, r2, radius, buffer, &tol);
    }

    int VD_J_OKR3U(double* px, double* py, double* c1x, double* c1y, double* r1, double* c2x, double* c2y,
                   double* r2, double* buffer)
    {
        CirclePair p;
        Vec2 q;
        if (!readPair(c1x, c1y, r1, c2x, c2y, r2, p) || !readPoint(px, py, q))
            return -1;
        std::vector<CentredArc> arcs;
        pairThrough(p, q, 1e-10, arcs);
        return vdn::writeCentredArcs(arcs, buffer, kArcCapacity);
    }

    int VD_JCL_OK1(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2, double* radius,
                   double* buffer, double* tol)
    {
        CirclePair p;
        if (!readPair(c1x, c1y, r1, c2x, c2y, r2, p) || !vdn::finite(*radius) || *radius == 0.0)
            return -1;
        std::vector<CentredArc> arcs;
        pairByRadius(p, std::fabs(*radius), vdn::mergeTolerance(*tol, p.scale()), arcs);
        return vdn::writeCentredArcs(arcs, buffer, kArcCapacity);
    }

    int VD_JCL_OK2(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2, double* px,
                   double* py, double* buffer, double* tol)
    {
        CirclePair p;
        Vec2 q;
        if (!readPair(c1x, c1y, r1, c2x, c2y, r2, p) || !readPoint(px, py, q))
            return -1;
        std::vector<CentredArc> arcs;
        const int code = pairAtPoint(p, q, *tol, arcs);
        return code < 0 ? code : vdn::writeCentredArcs(arcs, buffer, kArcCapacity);
    }

    int VD_JCL_OK4(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2, double* px,
                   double* py, double* buffer, int* count, int* capacity, double* tol)
    {
        *count = 0;
        CirclePair p;
        Vec2 q;
        if (!readPair(c1x, c1y, r1, c2x, c2y, r2, p) || !readPoint(px, py, q))
            return -1;
        std::vector<CentredArc> arcs;
        pairThrough(p, q, *tol, arcs);
        return writeCounted(arcs, buffer, count, capacity);
    }

    int VD_JCL_OK5(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2, double* length,
                   double* buffer, int* count, int* capacity, double* tol)
    {
        *count = 0;
        CirclePair p;
        if (!readPair(c1x, c1y, r1, c2x, c2y, r2, p))
            return -1;
        std::vector<CentredArc> arcs;
        const int code = pairByLength(p, *length, *tol, arcs);
        return code < 0 ? code : writeCounted(arcs, buffer, count, capacity);
    }

    int VD_JCL_RC3(double* ax, double* ay, double* bx, double* by, double* cx, double* cy, double* r,
                   double* radius, double* buffer, double* tol)
    {
        LineCircle g;
        if (!readLineCircle(ax, ay, bx, by, cx, cy, r, g) || !vdn::finite(*radius) || *radius == 0.0)
            return -1;
        const double R = std::fabs(*radius);
        const double mt = vdn::mergeTolerance(*tol, g.scale());
        std::vector<CentredArc> arcs;
        forLineBranches(
            [&](double sigma, int inside, double side)
            {
                Vec2 c;
                CentredArc a;
                if (lineCentre(g, R, sigma, inside, side, c) && lineArc(g, c, R, sigma, a))
                    addArc(arcs, a, mt);
            });
        int n = 0;
        for (const CentredArc& a : arcs)
        {
            if (n >= kArcCapacity)
                break;
            double* rec = buffer + static_cast<long>(n) * 6;
            rec[0] = a.centre.x;
            rec[1] = a.centre.y;
            rec[2] = a.p1.x;
            rec[3] = a.p1.y;
            rec[4] = a.p2.x;
            rec[5] = a.p2.y;
            ++n;
        }
        return n;
    }

    int VD_JCL_RC5(double* ax, double* ay, double* bx, double* by, double* cx, double* cy, double* r,
                   double* length, double* buffer, int* count, int* capacity, double* tol)
    {
        *count = 0;
        LineCircle g;
        if (!readLineCircle(ax, ay, bx, by, cx, cy, r, g) || !vdn::finite(*length) || !(*length > 0.0))
            return -1;
        const double L = *length;
        const double s = std::max(g.scale(), L);
        std::vector<CentredArc> arcs;
        lineByScan(
            g, std::log(L / (2.0 * kPi)), std::log(1e6 * s), 1e-7 * s, vdn::mergeTolerance(*tol, s),
            [&](const CentredArc& a, double R) { return R * turning(a) - L; }, arcs);
        return writeCounted(arcs, buffer, count, capacity);
    }

    int VD_JCL_RC4(double* ax, double* ay, double* bx, double* by, double* cx, double* cy, double* r,
                   double* px, double* py, double* buffer, int* count, int* capacity, double* tol)
    {
        *count = 0;
        LineCircle g;
        Vec2 q;
        if (!readLineCircle(ax, ay, bx, by, cx, cy, r, g) || !readPoint(px, py, q))
            return -1;
        const double s = g.scale() + vdn::norm(q - g.l.a);
        std::vector<CentredArc> arcs;
        lineByScan(
            g, std::log(1e-9 * s), std::log(1e7 * s), 1e-7 * s, vdn::mergeTolerance(*tol, s),
            [&](const CentredArc& a, double R) { return vdn::norm(a.centre - q) - R; }, arcs);
        return writeCounted(arcs, buffer, count, capacity);
    }

    int VD_JCL_RC1(double* ax, double* ay, double* bx, double* by, double* px, double* py, double* cx,
                   double* cy, double* r, double* e1x, double* e1y, double* c1x, double* c1y, double* r1,
                   double* e2x, double* e2y, double* c2x, double* c2y, double* r2, double* tol)
    {
        LineCircle g;
        Vec2 q;
        if (!readLineCircle(ax, ay, bx, by, cx, cy, r, g) || !readPoint(px, py, q))
            return -1;
        double t[2];
        Vec2 c[2], touch[2], f;
        const int code = atLinePoint(g, q, *tol, t, c, touch, f);
        if (code != 0)
            return code;
        double* ends[2][2] = {{e1x, e1y}, {e2x, e2y}};
        double* centres[2][2] = {{c1x, c1y}, {c2x, c2y}};
        double* radii[2] = {r1, r2};
        for (int i = 0; i < 2; ++i)
        {
            *ends[i][0] = touch[i].x;
            *ends[i][1] = touch[i].y;
            *centres[i][0] = c[i].x;
            *centres[i][1] = c[i].y;
            *radii[i] = -t[i]; // centre to the left (t > 0): counter-clockwise
        }
        return 0;
    }

    int VD_JCL_RC2(double* ax, double* ay, double* bx, double* by, double* cx, double* cy, double* r,
                   double* px, double* py, double* c1x, double* c1y, double* r1, double* s1x, double* s1y,
                   double* c2x, double* c2y, double* r2, double* s2x, double* s2y, double* tol)
    {
        LineCircle g;
        Vec2 q;
        if (!readLineCircle(ax, ay, bx, by, cx, cy, r, g) || !readPoint(px, py, q))
            return -1;
        double t[2];
        Vec2 c[2], touch[2], f;
        const int code = atLinePoint(g, q, *tol, t, c, touch, f);
        if (code != 0)
            return code;
        double* starts[2][2] = {{s1x, s1y}, {s2x, s2y}};
        double* centres[2][2] = {{c1x, c1y}, {c2x, c2y}};
        double* radii[2] = {r1, r2};
        for (int i = 0; i < 2; ++i)
        {
            *starts[i][0] = touch[i].x;
            *starts[i][1] = touch[i].y;
            *centres[i][0] = c[i].x;
            *centres[i][1] = c[i].y;
            *radii[i] = -t[i];
        }
        return 0;
    }

    int VD_JCL_RR4(double* c1x, double* c1y, double* r1, double* c2x, double* c2y, double* r2, double* tol,
                   double* buffer, int* count)
    {
        *count = 0;
        CirclePair p;
        if (!readPair(c1x, c1y, r1, c2x, c2y, r2, p))
            return -1;
        const Vec2 v = p.c2.o - p.c1.o;
        const double D = vdn::norm(v);
        if (!(D > 0.0))
            return -2;
        const Vec2 e = (1.0 / D) * v;
        const Vec2 m = vdn::leftNormal(e);
        const double floor = vdn::mergeTolerance(*tol, p.scale());
        int n = 0;
        // The normal n of a tangent line has n.e = (r1 - r2) / D for the outer pair (both circles
        // on one side) and (r1 + r2) / D for the inner pair; the tangent points are o1 + r1 n and
        // o2 +- r2 n.
        for (int inner = 0; inner < 2; ++inner)
        {
            const double k = (inner ? p.c1.r + p.c2.r : p.c1.r - p.c2.r) / D;
            if (!(std::fabs(k) < 1.0))
                continue;
            const double h = std::sqrt(1.0 - k * k);
            for (double side : {1.0, -1.0})
            {
                const Vec2 nn = k * e + (side * h) * m;
                const Vec2 t1 = p.c1.o + p.c1.r * nn;
                const Vec2 t2 = inner ? p.c2.o - p.c2.r * nn : p.c2.o + p.c2.r * nn;
                if (!(vdn::norm(t2 - t1) > floor) || n >= kTangentCapacity)
                    continue;
                double* rec = buffer + n * 4;
                rec[0] = t1.x;
                rec[1] = t1.y;
                rec[2] = t2.x;
                rec[3] = t2.y;
                ++n;
            }
        }
        *count = n;
        return n > 0 ? 0 : -2;
    }

} // extern "C"
