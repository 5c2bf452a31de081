#include "vdnTangentCircle.h"

#include "VdMathematicsNative.h"
#include "VdnClothoid.h"
#include "vdnRoots.h"

#include <algorithm>

namespace vdn
{

namespace
{

const double kTwoPi = 2.0 * kPi;

// The canonical frame of a tangent and a circle (see the header).
struct Frame
{
    Vec2 origin;
    Vec2 u;            // unit travel direction
    Vec2 n;            // unit left normal
    double side = 0.0; // +1 circle on the left, -1 on the right

    Vec2 toActual(Vec2 q) const { return origin + q.x * u + (side * q.y) * n; }
    Vec2 directionAt(double heading) const { return std::cos(heading) * u + (side * std::sin(heading)) * n; }
    Vec2 toCanonical(Vec2 p) const
    {
        const Vec2 d = p - origin;
        return {dot(d, u), side * dot(d, n)};
    }
    // Clockwise-positive signed radius of a canonical counter-clockwise curvature; a straight
    // end takes the sense of the element it belongs to (pieceSense: +1 counter-clockwise).
    double radiusOf(double k, double pieceSense) const
    {
        const double cw = -side * k;
        if (k == 0.0)
            return -side * pieceSense < 0.0 ? -kInfiniteRadius : kInfiniteRadius;
        return 1.0 / cw;
    }
};

bool finitePoints(Vec2 a, Vec2 b)
{
    return finite(a.x) && finite(a.y) && finite(b.x) && finite(b.y);
}

// Fills the frame; -1 for unusable tangent points, -2 when the centre is on the line.
int makeFrame(Vec2 p1, Vec2 p2, Vec2 centre, Frame& f)
{
    if (!finitePoints(p1, p2) || !finite(centre.x) || !finite(centre.y))
        return -1;
    const double len = norm(p2 - p1);
    if (!(len > 0.0) || !finite(len))
        return -1;
    f.origin = p1;
    f.u = (1.0 / len) * (p2 - p1);
    f.n = leftNormal(f.u);
    const double c = dot(centre - p1, f.n);
    if (c == 0.0)
        return -2;
    f.side = c > 0.0 ? 1.0 : -1.0;
    return 0;
}

// 1 - cos(t) without cancellation for small t.
double oneMinusCos(double t)
{
    const double h = std::sin(0.5 * t);
    return 2.0 * h * h;
}

SpiralData pieceData(const Frame& f, Vec2 start, double heading, double k0, double k1, double length)
{
    SpiralData d;
    const double sense = (k0 != 0.0 ? k0 : k1) < 0.0 ? -1.0 : 1.0;
    if (k0 == 0.0 && k1 == 0.0)
    {
        d.r1 = 0.0;
        d.r2 = 0.0;
    }
    else
    {
        d.r1 = f.radiusOf(k0, sense);
        d.r2 = f.radiusOf(k1, sense);
    }
    d.length = length;
    d.base = f.toActual(start);
    d.dir = f.directionAt(heading);
    return d;
}

Vec2 rotateAbout(Vec2 p, Vec2 centre, double angle)
{
    return centre + rotate(p - centre, std::cos(angle), std::sin(angle));
}

// A signed radius given to a construction: finite, non-zero, not infinite.
bool usableRadius(double r)
{
    return finite(r) && r != 0.0 && std::fabs(r) < kInfiniteRadius;
}

// The clothoid of the given length from a straight start at the point and direction to the
// signed radius; its end point, centre of curvature, turning and shift come back.
struct Transition
{
    SpiralData data;
    Vec2 end;
    Vec2 centre;
    double turning = 0.0; // spiral angle L / (2R)
    double shift = 0.0;   // of the circle from the tangent
    double foot = 0.0;    // distance along the tangent from the start to the centre's foot
};

int transitionFrom(Vec2 start, Vec2 u, double length, double radius, Transition& t)
{
    if (!finitePoints(start, u) || !finite(length) || !(length > 0.0) || !usableRadius(radius))
        return -1;
    const double un = norm(u);
    if (!(un > 0.0) || !finite(un))
        return -1;
    const Vec2 dir = (1.0 / un) * u;
    const double r = std::fabs(radius);
    // Canonical: turning left; a clockwise (positive) radius turns right.
    const double side = radius > 0.0 ? -1.0 : 1.0;
    const Vec2 n = leftNormal(dir);
    const Vec2 e = transitionEnd(length, r);
    t.turning = length / (2.0 * r);
    t.shift = e.y - r * oneMinusCos(t.turning);
    t.foot = e.x - r * std::sin(t.turning);
    t.end = start + e.x * dir + (side * e.y) * n;
    t.centre = start + t.foot * dir + (side * (r + t.shift)) * n;
    t.data.r1 = radius > 0.0 ? kInfiniteRadius : -kInfiniteRadius;
    t.data.r2 = radius;
    t.data.length = length;
    t.data.base = start;
    t.data.dir = dir;
    return 0;
}

void writeTransitionExtras(const Transition& t, double* u1, double* u2, double* u3, double* u4)
{
    *u1 = t.shift;
    *u2 = t.foot;
    *u3 = t.turning;
    *u4 = std::sqrt(t.data.length * std::fabs(t.data.r2)); // clothoid parameter A
}

} // namespace

double circleSide(Vec2 p1, Vec2 p2, Vec2 centre)
{
    Frame f;
    return makeFrame(p1, p2, centre, f) == 0 ? f.side : 0.0;
}

int clothoidLineToCircle(Vec2 p1, Vec2 p2, Vec2 centre, double radius, SpiralData& out)
{
    Frame f;
    if (!finite(radius) || !(radius > 0.0) || radius >= kInfiniteRadius)
        return -1;
    const int frame = makeFrame(p1, p2, centre, f);
    if (frame != 0)
        return frame;
    const Vec2 c = f.toCanonical(centre);
    const double r = radius;
    const double shift = c.y - r;
    if (!(shift > 0.0))
        return -2;
    // The shift of the clothoid grows with its length while it turns by less than half a
    // turn (d(shift)/dL = sin(tau) / 2); beyond that the circle is out of reach.
    auto fd = [&](double len, double& v, double& d)
    {
        const double tau = len / (2.0 * r);
        const Vec2 e = transitionEnd(len, r);
        v = e.y - r * oneMinusCos(tau) - shift;
        d = 0.5 * std::sin(tau);
    };
    const double lmax = kTwoPi * r;
    double vmax = 0.0;
    double dmax = 0.0;
    fd(lmax, vmax, dmax);
    if (std::isnan(vmax))
        return -1;
    if (vmax < 0.0)
        return -2;
    const double len = vmax == 0.0 ? lmax : solveBracketed(fd, 0.0, lmax, -shift);
    if (!(len > 0.0) || !finite(len))
        return -2;
    const double tau = len / (2.0 * r);
    const Vec2 e = transitionEnd(len, r);
    const double start = c.x - (e.x - r * std::sin(tau));
    // A radius far below the scale of the givens (1e-300 beside 100) leaves nothing
    // representable: refused rather than answered with NaN data.
    if (!finite(start) || !finite(e.x) || !finite(e.y))
        return -1;
    out = pieceData(f, {start, 0.0}, 0.0, 0.0, 1.0 / r, len);
    if (!finite(out.base.x) || !finite(out.base.y) || !finite(out.dir.x) || !finite(out.dir.y))
        return -1;
    return 0;
}

int solveCompound(const CompoundGivens& g, int mode, CompoundSolution* out)
{
    if (mode < 0 || mode > 2)
        return -1;
    if (!finite(g.radius) || !(g.radius > 0.0) || g.radius >= kInfiniteRadius || !finite(g.arcRadius) ||
        !(g.arcRadius > 0.0) || g.arcRadius >= kInfiniteRadius || !finite(g.length1) || !(g.length1 > 0.0))
        return -1;
    for (const ChainPiece& p : g.chain)
    {
        const bool straight = p.k0 == 0.0 && p.k1 == 0.0;
        if (!finite(p.k0) || !finite(p.k1) || !finite(p.length) || p.length < 0.0 ||
            (!straight && !(p.length > 0.0)))
            return -1;
    }
    Frame f;
    const int frame = makeFrame(g.p1, g.p2, g.centre, f);
    if (frame != 0)
        return frame;
    const Vec2 c = f.toCanonical(g.centre);
    const double ra = g.arcRadius;

    // Laid out from a start at the origin; the arc has turned by nothing yet.
    const double tau1 = g.length1 / (2.0 * ra);
    const Vec2 e1 = transitionEnd(g.length1, ra);
    const Vec2 ca0 = e1 + ra * Vec2{-std::sin(tau1), std::cos(tau1)};
    std::vector<Vec2> starts;
    std::vector<double> headings;
    Vec2 pos = e1;
    double heading = tau1;
    for (const ChainPiece& p : g.chain)
    {
        starts.push_back(pos);
        headings.push_back(heading);
        if (p.length == 0.0)
            continue;
        const double b = (p.k1 - p.k0) / p.length;
        const Vec2 d = VdnClothoid::integralOf(p.k0, b, p.length);
        pos = pos + rotate(d, std::cos(heading), std::sin(heading));
        heading += p.k0 * p.length + 0.5 * b * p.length * p.length;
    }
    // The point that must come onto the circle's centre: the last centre of curvature, or for
    // an arc that ends touching the circle the centre that touches it from the arc's side.
    Vec2 target;
    if (g.chain.empty())
    {
        target = ca0 + ((ra - g.radius) / ra) * (e1 - ca0);
    }
    else
    {
        const double kf = g.chain.back().k1;
        if (kf == 0.0)
            return -1;
        target = pos + (1.0 / kf) * leftNormal(unitAt(heading));
    }
    // The whole run after the first clothoid turns rigidly about the arc's centre, which moves
    // along a parallel to the tangent with the start: the target keeps its distance d from it.
    const double d = norm(target - ca0);
    const double scale = std::max({ra, g.radius, norm(c)});
    if (!(d > 1e-12 * scale))
        return -2;
    const double dy = c.y - ca0.y;
    double disc = d * d - dy * dy;
    if (disc < 0.0)
    {
        if (disc < -1e-12 * d * d)
            return -2;
        disc = 0.0;
    }
    const double root = std::sqrt(disc);
    double starts2[2] = {c.x - ca0.x - root, c.x - ca0.x + root};
    int first = 0;
    int last = disc == 0.0 ? 0 : 1;
    if (mode == 1)
        last = 0;
    else if (mode == 2)
        first = last;

    const double angle0 = std::atan2(target.y - ca0.y, target.x - ca0.x);
    int count = 0;
    for (int i = first; i <= last; ++i)
    {
        const Vec2 shift{starts2[i], 0.0};
        const Vec2 ca = ca0 + shift;
        double theta = std::atan2(c.y - ca.y, c.x - ca.x) - angle0;
        theta = std::fmod(theta, kTwoPi);
        if (theta < 0.0)
            theta += kTwoPi;
        if (theta > kTwoPi - 1e-14)
            theta = 0.0;
        CompoundSolution& s = out[count++];
        s.first = pieceData(f, shift, 0.0, 0.0, 1.0 / ra, g.length1);
        const Vec2 a0 = e1 + shift;
        s.arcStart = f.toActual(a0);
        s.arcEnd = f.toActual(rotateAbout(a0, ca, theta));
        s.arcRadius = f.radiusOf(1.0 / ra, 1.0);
        s.arcLength = ra * theta;
        s.chain.clear();
        s.chainStart.clear();
        for (std::size_t j = 0; j < g.chain.size(); ++j)
        {
            const ChainPiece& p = g.chain[j];
            const Vec2 q = rotateAbout(starts[j] + shift, ca, theta);
            s.chain.push_back(pieceData(f, q, headings[j] + theta, p.k0, p.k1, p.length));
            s.chainStart.push_back(f.toActual(q));
        }
        s.endDirection = f.directionAt(heading + theta);
    }
    return count;
}

} // namespace vdn

using namespace vdn;

namespace
{

const int kCompoundCapacity = 10; // solutions the multi-solution callers provide
const int kSolutionRecord = 27;
const int kLineRecord = 4;

void writeArc(const CompoundSolution& s, double* record)
{
    record[0] = s.arcStart.x;
    record[1] = s.arcStart.y;
    record[2] = s.arcEnd.x;
    record[3] = s.arcEnd.y;
    record[4] = s.arcRadius;
    record[5] = s.arcLength;
}

CompoundGivens givens(double* p1x, double* p1y, double* p2x, double* p2y, double* cx, double* cy, double* r,
                      double* arcRadius, double length1)
{
    CompoundGivens g;
    g.p1 = {*p1x, *p1y};
    g.p2 = {*p2x, *p2y};
    g.centre = {*cx, *cy};
    g.radius = *r;
    g.arcRadius = *arcRadius;
    g.length1 = length1;
    return g;
}

// Chains after the arc (canonical curvatures, the arc's 1 / ra first): into the circle's
// curvature directly; through a straight point into the circle turning the same way; through
// a straight point (and a straight of the given length) into the circle turning the other way.
void chainDirect(CompoundGivens& g, double length2)
{
    g.chain = {{1.0 / g.arcRadius, 1.0 / g.radius, length2}};
}

void chainThroughStraight(CompoundGivens& g, double length2, double length3, bool reverse, double line)
{
    const double kc = vdn::finite(g.radius) && g.radius != 0.0 ? 1.0 / g.radius : 0.0;
    g.chain = {{1.0 / g.arcRadius, 0.0, length2}};
    if (line >= 0.0)
        g.chain.push_back({0.0, 0.0, line});
    g.chain.push_back({0.0, reverse ? -kc : kc, length3});
}

#define VDN_DATA(p)                                                                                          \
    double *p##r1, double *p##r2, double *p##len, double *p##bx, double *p##by, double *p##dx, double *p##dy
#define VDN_DATA_ARGS(p) p##r1, p##r2, p##len, p##bx, p##by, p##dx, p##dy
#define VDN_ARC double *arcSx, double *arcSy, double *arcEx, double *arcEy, double *arcR, double *arcLen
#define VDN_ARC_ARGS arcSx, arcSy, arcEx, arcEy, arcR, arcLen

// The compound transitions that answer one solution: lengths come in through the length slots
// of the spiral data and go back through them; the arc record is start x, y, end x, y, signed
// radius, length. chainKind: 0 direct, 1 through a straight point turning on.
int solveOne(double* p1x, double* p1y, double* p2x, double* p2y, double* cx, double* cy, double* r, double* v,
             int mode, int chainKind, VDN_DATA(a), VDN_DATA(b), VDN_DATA(c), VDN_ARC)
{
    if (mode != 1 && mode != 2)
        return -1;
    CompoundGivens g = givens(p1x, p1y, p2x, p2y, cx, cy, r, v, *alen);
    if (!vdn::finite(g.radius) || !(g.radius > 0.0) || !vdn::finite(g.arcRadius) || !(g.arcRadius > 0.0))
        return -1;
    if (chainKind == 0)
        chainDirect(g, *blen);
    else
        chainThroughStraight(g, *blen, *clen, false, -1.0);
    CompoundSolution s;
    const int n = solveCompound(g, mode, &s);
    if (n <= 0)
        return n < 0 ? n : -2;
    writeSpiral(s.first, VDN_DATA_ARGS(a));
    writeSpiral(s.chain[0], VDN_DATA_ARGS(b));
    if (chainKind != 0)
        writeSpiral(s.chain[1], VDN_DATA_ARGS(c));
    double arc[6];
    writeArc(s, arc);
    *arcSx = arc[0];
    *arcSy = arc[1];
    *arcEx = arc[2];
    *arcEy = arc[3];
    *arcR = arc[4];
    *arcLen = arc[5];
    return 0;
}

// Every solution (both starts) into the caller's records of 27 values and, with a straight
// in the chain, records of 4 (its start x, y, end x, y).
int solveAll(CompoundGivens& g, double* solutions, double* lines, int* count)
{
    *count = 0;
    CompoundSolution s[2];
    const int n = solveCompound(g, 0, s);
    if (n < 0)
        return n;
    const int written = std::min(n, kCompoundCapacity);
    for (int i = 0; i < written; ++i)
    {
        double* rec = solutions + i * kSolutionRecord;
        writeSpiral(s[i].first, rec);
        writeSpiral(s[i].chain.front(), rec + 7);
        writeSpiral(s[i].chain.back(), rec + 14);
        writeArc(s[i], rec + 21);
        if (lines && s[i].chain.size() == 3)
        {
            double* line = lines + i * kLineRecord;
            line[0] = s[i].chainStart[1].x;
            line[1] = s[i].chainStart[1].y;
            line[2] = s[i].chainStart[2].x;
            line[3] = s[i].chainStart[2].y;
        }
    }
    *count = written;
    return written > 0 ? 0 : -2;
}

} // namespace

extern "C"
{

    VD_NATIVE_API int VD_JCL_R13(double* p1x, double* p1y, double* p2x, double* p2y, double* r, double* cx,
                                 double* cy, double* u1, double* u2, double* u3, double* u4, VDN_DATA(o))
    {
        SpiralData s;
        const int code = clothoidLineToCircle({*p1x, *p1y}, {*p2x, *p2y}, {*cx, *cy}, *r, s);
        if (code != 0)
            return code;
        Transition t;
        transitionFrom(s.base, s.dir, s.length, s.r2, t);
        writeTransitionExtras(t, u1, u2, u3, u4);
        writeSpiral(s, VDN_DATA_ARGS(o));
        return 0;
    }

    VD_NATIVE_API int VD_JCL_R4(double* p1x, double* p1y, double* p2x, double* p2y, double* length, double* r,
                                double* cx, double* cy, double* u1, double* u2, double* u3, double* u4,
                                VDN_DATA(o), double* q1x, double* q1y, double* q2x, double* q2y)
    {
        Transition t;
        const Vec2 p1{*p1x, *p1y};
        const int code = transitionFrom(p1, Vec2{*p2x, *p2y} - p1, *length, *r, t);
        if (code != 0)
            return code;
        *cx = t.centre.x;
        *cy = t.centre.y;
        writeTransitionExtras(t, u1, u2, u3, u4);
        writeSpiral(t.data, VDN_DATA_ARGS(o));
        *q1x = p1.x;
        *q1y = p1.y;
        *q2x = t.end.x;
        *q2y = t.end.y;
        return 0;
    }

    VD_NATIVE_API int VD_JCL_R1(double* p1x, double* p1y, double* p2x, double* p2y, double* sx, double* sy,
                                double* length, double* r, double* qx, double* qy, double* u1, double* u2,
                                double* u3, double* u4, VDN_DATA(o))
    {
        const Vec2 p1{*p1x, *p1y};
        const Vec2 p2{*p2x, *p2y};
        const Vec2 given{*sx, *sy};
        if (!vdn::finitePoints(p1, p2) || !vdn::finite(given.x) || !vdn::finite(given.y))
            return -1;
        const double len = norm(p2 - p1);
        if (!(len > 0.0) || !vdn::finite(len))
            return -1;
        // The start is the given point's foot on the tangent.
        const Vec2 u = (1.0 / len) * (p2 - p1);
        const Vec2 start = p1 + dot(given - p1, u) * u;
        Transition t;
        const int code = transitionFrom(start, u, *length, *r, t);
        if (code != 0)
            return code;
        *qx = t.end.x;
        *qy = t.end.y;
        writeTransitionExtras(t, u1, u2, u3, u4);
        writeSpiral(t.data, VDN_DATA_ARGS(o));
        return 0;
    }

    VD_NATIVE_API int VD_JCL_R40(double* p1x, double* p1y, double* p2x, double* p2y, double* cx, double* cy,
                                 double* r, double* v, VDN_DATA(o), double* asx, double* asy, double* aex,
                                 double* aey, double* vx, double* vy, double* arcRadius, double* arcLength)
    {
        CompoundGivens g = givens(p1x, p1y, p2x, p2y, cx, cy, r, v, *olen);
        CompoundSolution s[2];
        const int n = solveCompound(g, 0, s);
        if (n <= 0)
            return n < 0 ? n : -2;
        // Of the two starts, the one whose arc turns less.
        const CompoundSolution& best = (n == 2 && s[1].arcLength < s[0].arcLength) ? s[1] : s[0];
        writeSpiral(best.first, VDN_DATA_ARGS(o));
        *asx = best.arcStart.x;
        *asy = best.arcStart.y;
        *aex = best.arcEnd.x;
        *aey = best.arcEnd.y;
        *vx = best.endDirection.x;
        *vy = best.endDirection.y;
        *arcRadius = best.arcRadius;
        *arcLength = best.arcLength;
        return 0;
    }

    VD_NATIVE_API int VD_JCL_RA4(double* p1x, double* p1y, double* p2x, double* p2y, double* cx, double* cy,
                                 double* r, double* v, int* mode, VDN_DATA(a), VDN_DATA(b), VDN_ARC)
    {
        double c[7] = {0, 0, 0, 0, 0, 0, 0};
        return solveOne(p1x, p1y, p2x, p2y, cx, cy, r, v, *mode, 0, VDN_DATA_ARGS(a), VDN_DATA_ARGS(b), c,
                        c + 1, c + 2, c + 3, c + 4, c + 5, c + 6, VDN_ARC_ARGS);
    }

    VD_NATIVE_API int VD_JCL_RA4A(double* p1x, double* p1y, double* p2x, double* p2y, double* cx, double* cy,
                                  double* r, double* v, VDN_DATA(a), VDN_DATA(b), VDN_ARC)
    {
        int mode = 1;
        return VD_JCL_RA4(p1x, p1y, p2x, p2y, cx, cy, r, v, &mode, VDN_DATA_ARGS(a), VDN_DATA_ARGS(b),
                          VDN_ARC_ARGS);
    }

    VD_NATIVE_API int VD_JCL_RA4B(double* p1x, double* p1y, double* p2x, double* p2y, double* cx, double* cy,
                                  double* r, double* v, VDN_DATA(a), VDN_DATA(b), VDN_ARC)
    {
        int mode = 2;
        return VD_JCL_RA4(p1x, p1y, p2x, p2y, cx, cy, r, v, &mode, VDN_DATA_ARGS(a), VDN_DATA_ARGS(b),
                          VDN_ARC_ARGS);
    }

    VD_NATIVE_API int VD_JCL_RA3(double* p1x, double* p1y, double* p2x, double* p2y, double* cx, double* cy,
                                 double* r, double* v, int* mode, VDN_DATA(a), VDN_DATA(b), VDN_DATA(c),
                                 VDN_ARC)
    {
        return solveOne(p1x, p1y, p2x, p2y, cx, cy, r, v, *mode, 1, VDN_DATA_ARGS(a), VDN_DATA_ARGS(b),
                        VDN_DATA_ARGS(c), VDN_ARC_ARGS);
    }

    VD_NATIVE_API int VD_JCL_RA3A(double* p1x, double* p1y, double* p2x, double* p2y, double* cx, double* cy,
                                  double* r, double* v, VDN_DATA(a), VDN_DATA(b), VDN_DATA(c), VDN_ARC)
    {
        int mode = 1;
        return VD_JCL_RA3(p1x, p1y, p2x, p2y, cx, cy, r, v, &mode, VDN_DATA_ARGS(a), VDN_DATA_ARGS(b),
                          VDN_DATA_ARGS(c), VDN_ARC_ARGS);
    }

    VD_NATIVE_API int VD_JCL_RA3B(double* p1x, double* p1y, double* p2x, double* p2y, double* cx, double* cy,
                                  double* r, double* v, VDN_DATA(a), VDN_DATA(b), VDN_DATA(c), VDN_ARC)
    {
        int mode = 2;
        return VD_JCL_RA3(p1x, p1y, p2x, p2y, cx, cy, r, v, &mode, VDN_DATA_ARGS(a), VDN_DATA_ARGS(b),
                          VDN_DATA_ARGS(c), VDN_ARC_ARGS);
    }

    VD_NATIVE_API int VD_JCL_RA3V(double* p1x, double* p1y, double* p2x, double* p2y, double* cx, double* cy,
                                  double* r, double* v, double* length1, double* length2, double* length3,
                                  double* solutions, int* count)
    {
        *count = 0;
        CompoundGivens g = givens(p1x, p1y, p2x, p2y, cx, cy, r, v, *length1);
        if (!vdn::finite(g.arcRadius) || !(g.arcRadius > 0.0))
            return -1;
        chainThroughStraight(g, *length2, *length3, false, -1.0);
        return solveAll(g, solutions, nullptr, count);
    }

    VD_NATIVE_API int VD_JCL_RA3W(double* p1x, double* p1y, double* p2x, double* p2y, double* cx, double* cy,
                                  double* r, double* v, double* length1, double* length2, double* length3,
                                  double* solutions, int* count)
    {
        *count = 0;
        CompoundGivens g = givens(p1x, p1y, p2x, p2y, cx, cy, r, v, *length1);
        if (!vdn::finite(g.arcRadius) || !(g.arcRadius > 0.0))
            return -1;
        chainThroughStraight(g, *length2, *length3, true, -1.0);
        return solveAll(g, solutions, nullptr, count);
    }

    VD_NATIVE_API int VD_JCL_RA3R(double* p1x, double* p1y, double* p2x, double* p2y, double* cx, double* cy,
                                  double* r, double* v, double* solutions, double* lines, int* count,
                                  double* length1, double* length2, double* length3, double* lineLength)
    {
        *count = 0;
        CompoundGivens g = givens(p1x, p1y, p2x, p2y, cx, cy, r, v, *length1);
        if (!vdn::finite(g.arcRadius) || !(g.arcRadius > 0.0) || !vdn::finite(*lineLength) ||
            *lineLength < 0.0)
            return -1;
        chainThroughStraight(g, *length2, *length3, true, *lineLength);
        return solveAll(g, solutions, lines, count);
    }

} // extern "C"
