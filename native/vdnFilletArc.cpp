// Exported circular-arc fillets between two tangents.
#include "VdMathematicsNative.h"

#include "VdnCorner.h"

#include <vector>

using vdn::VdnCorner;
using vdn::Vec2;

// Finds the circular arc that touches two lines meeting at a corner, given its radius, its length,
// one tangent point or a point on it, and lists the circles through a point that touch both lines.
// The single-arc exports forward to a helper that sets up a VdnCorner, reduces the input to a
// tangent length or a quadratic and passes an Arc to finish. Parameters are shared between input
// and output: the given value is read first and overwritten on success. Paired JCL and JCS exports
// differ in the fixed flag alone.
#define VDN_TT double *sx, double *sy, double *cx, double *cy, double *ex, double *ey
#define VDN_ARC                                                                                              \
    double *r, double *ccx, double *ccy, double *t1x, double *t1y, double *t2x, double *t2y, double *arcLength

namespace
{

// Counted in solution records of seven doubles, not in doubles.
constexpr int kSolutionCapacity = 1000;

// Only radius carries the sense of the turn; length is positive for both senses.
struct Arc
{
    double radius = 0.0; // signed, clockwise positive
    Vec2 centre;
    Vec2 t1;
    Vec2 t2;
    double length = 0.0;
};

void writeArc(const Arc& a, VDN_ARC)
{
    *r = a.radius;
    *ccx = a.centre.x;
    *ccy = a.centre.y;
    *t1x = a.t1.x;
    *t1y = a.t1.y;
    *t2x = a.t2.x;
    *t2y = a.t2.y;
    *arcLength = a.length;
}

// The fillet of the corner with the given tangent length (equal on both tangents).
Arc filletOfTangent(const VdnCorner& k, double t)
{
    Arc a;
    // Follows from t = R * tan(deflection / 2). A deflection of 90 degrees and t = 5 give a radius
    // of 5 and a length of about 7.854.
    const double radius = t / std::tan(0.5 * k.deflection());
    a.t1 = k.onFirst(t);
    a.t2 = k.onSecond(t);
    a.centre = a.t1 + radius * k.inner1();
    a.radius = k.sense() * radius;
    a.length = radius * k.deflection();
    return a;
}

// With fixed set, a non-zero remark on the two tangent lengths gives -3 before anything is
// written, so the caller's values stay as they were.
int finish(const VdnCorner& k, const Arc& a, bool fixed, VDN_ARC)
{
    const double t1 = k.tangent1Of(a.t1);
    const double t2 = k.tangent2Of(a.t2);
    if (fixed && k.remark(t1, t2) != 0)
        return -3;
    writeArc(a, r, ccx, ccy, t1x, t1y, t2x, t2y, arcLength);
    return 0;
}

// Circles through p tangent to both tangent lines, on the sides s1, s2 (+1 = inside the turn)
// of the first and second line.
std::vector<Arc> circlesThrough(const VdnCorner& k, Vec2 p, double s1, double s2)
{
    std::vector<Arc> out;
    const Vec2 n1 = k.inner1();
    const Vec2 n2 = k.inner2();
    const double det = vdn::cross(n1, n2);
    // w solves n1 . w = s1 and n2 . w = s2, so corner + R * w lies at distance R from both lines
    // on the wanted sides. The centres for all radii are thus on one ray from the corner.
    const Vec2 w{(s1 * n2.y - s2 * n1.y) / det, (n1.x * s2 - n2.x * s1) / det};
    const Vec2 v = p - k.corner();
    // Requiring the distance from centre to p to be R gives qa * R^2 - 2 * qb * R + qc = 0; qb is
    // half the usual middle coefficient, hence no factor 4 in disc.
    const double qa = vdn::dot(w, w) - 1.0;
    const double qb = vdn::dot(w, v);
    const double qc = vdn::dot(v, v);
    const double disc = qb * qb - qa * qc;
    if (disc < 0.0 || !(qa > 0.0))
        return out;
    const double root = std::sqrt(disc);
    // Both roots without cancellation: R1 R2 = qc / qa.
    const double big = (qb + std::copysign(root, qb)) / qa;
    // With n1 = (0, 1), n2 = (-1, 0), both sides +1 and v = (-2, 1), w is (-1, 1) and qa, qb, qc
    // are 1, 3, 5. The root of disc is 2, big is 5 and the other radius is 5 / 5 = 1. If both are
    // positive, the larger comes first.
    const double roots[2] = {big, big != 0.0 ? qc / (qa * big) : 0.0};
    for (double radius : roots)
    {
        // A negative root would put the centre on the opposite sides of the lines, and zero is the
        // corner itself.
        if (!(radius > 0.0))
            continue;
        Arc a;
        a.centre = k.corner() + radius * w;
        a.t1 = a.centre - (s1 * radius) * n1;
        a.t2 = a.centre - (s2 * radius) * n2;
        // A centre to the right of the first direction means a clockwise turn, which is positive
        // here.
        a.radius = vdn::cross(k.dir1(), a.centre - a.t1) < 0.0 ? radius : -radius;
        // The absolute cross product keeps the angle between 0 and pi, so the length is that of
        // the shorter arc between the tangent points.
        const double sweep = std::atan2(std::fabs(vdn::cross(a.t1 - a.centre, a.t2 - a.centre)),
                                        vdn::dot(a.t1 - a.centre, a.t2 - a.centre));
        a.length = radius * sweep;
        out.push_back(a);
    }
    return out;
}

// Tells whether p, already known to be on the circle, lies on the arc between the tangent points,
// ends included.
bool onFilletArc(const Arc& a, Vec2 p)
{
    const Vec2 u1 = a.t1 - a.centre;
    const Vec2 u2 = a.t2 - a.centre;
    const Vec2 up = p - a.centre;
    const double span = vdn::cross(u1, u2);
    // Multiplying by span makes the test independent of the turning sense. If span is 0 both
    // products vanish, and the dot product alone decides.
    return vdn::cross(u1, up) * span >= 0.0 && vdn::cross(up, u2) * span >= 0.0 &&
           vdn::dot(up, u1 + u2) > 0.0;
}

// The sign of the given radius is ignored; on success r returns with the sign of the turn.
int arcRadius(VDN_TT, VDN_ARC, bool fixed)
{
    VdnCorner k;
    if (k.set(*sx, *sy, *cx, *cy, *ex, *ey) != 0)
        return -1;
    const double radius = std::fabs(*r);
    if (!std::isfinite(radius) || !(radius > 0.0))
        return -1;
    const Arc a = filletOfTangent(k, radius * std::tan(0.5 * k.deflection()));
    return finish(k, a, fixed, r, ccx, ccy, t1x, t1y, t2x, t2y, arcLength);
}

int arcLengthGiven(VDN_TT, VDN_ARC, bool fixed)
{
    VdnCorner k;
    if (k.set(*sx, *sy, *cx, *cy, *ex, *ey) != 0)
        return -1;
    if (!std::isfinite(*arcLength) || !(*arcLength > 0.0))
        return -1;
    // Length = R * deflection in radians, so 15.708 at 90 degrees gives a radius of 10.
    const double radius = *arcLength / k.deflection();
    const Arc a = filletOfTangent(k, radius * std::tan(0.5 * k.deflection()));
    return finish(k, a, fixed, r, ccx, ccy, t1x, t1y, t2x, t2y, arcLength);
}

int arcPointStart(VDN_TT, VDN_ARC, bool fixed)
{
    VdnCorner k;
    if (k.set(*sx, *sy, *cx, *cy, *ex, *ey) != 0 || !std::isfinite(*t1x) || !std::isfinite(*t1y))
        return -1;
    const double t = k.tangent1Of({*t1x, *t1y});
    // Written so that NaN fails too. A tangent length of zero or less leaves no fillet, hence -2.
    if (!(t > 0.0))
        return -2;
    return finish(k, filletOfTangent(k, t), fixed, r, ccx, ccy, t1x, t1y, t2x, t2y, arcLength);
}

// Mirror of arcPointStart: the tangent length comes from the second line and is then used on both.
int arcPointEnd(VDN_TT, VDN_ARC, bool fixed)
{
    VdnCorner k;
    if (k.set(*sx, *sy, *cx, *cy, *ex, *ey) != 0 || !std::isfinite(*t2x) || !std::isfinite(*t2y))
        return -1;
    const double t = k.tangent2Of({*t2x, *t2y});
    if (!(t > 0.0))
        return -2;
    return finish(k, filletOfTangent(k, t), fixed, r, ccx, ccy, t1x, t1y, t2x, t2y, arcLength);
}

int arcPointOn(VDN_TT, double* px, double* py, VDN_ARC, bool fixed)
{
    VdnCorner k;
    if (k.set(*sx, *sy, *cx, *cy, *ex, *ey) != 0 || !std::isfinite(*px) || !std::isfinite(*py))
        return -1;
    const Vec2 p{*px, *py};
    const Vec2 v = p - k.corner();
    // A fillet arc runs inside the turn, so a point on or beyond either line cannot be on it.
    if (!(vdn::dot(v, k.inner1()) > 0.0) || !(vdn::dot(v, k.inner2()) > 0.0))
        return -2;
    for (const Arc& a : circlesThrough(k, p, 1.0, 1.0))
    {
        // Both circles pass through p, but it may sit on the far side of one. In the example of
        // circlesThrough the radius 5 has p on its fillet arc and the radius 1 does not.
        if (onFilletArc(a, p))
            return finish(k, a, fixed, r, ccx, ccy, t1x, t1y, t2x, t2y, arcLength);
    }
    return -2;
}

// Finding no circle is not an error: the result is 0 with a count of 0. circlesThrough yields at
// most two arcs, so at most 14 doubles are written.
int writeSolutions(const std::vector<Arc>& arcs, double* solutions, int* count)
{
    int n = 0;
    for (const Arc& a : arcs)
    {
        if (n == kSolutionCapacity)
            break;
        double* rec = solutions + 7 * n;
        rec[0] = a.centre.x;
        rec[1] = a.centre.y;
        rec[2] = a.radius;
        rec[3] = a.t1.x;
        rec[4] = a.t1.y;
        rec[5] = a.t2.x;
        rec[6] = a.t2.y;
        ++n;
    }
    *count = n;
    return 0;
}

} // namespace

extern "C"
{

    int VD_JCL_C1(VDN_TT, VDN_ARC)
    {
        return arcRadius(sx, sy, cx, cy, ex, ey, r, ccx, ccy, t1x, t1y, t2x, t2y, arcLength, false);
    }
    int VD_JCS_C1(VDN_TT, VDN_ARC)
    {
        return arcRadius(sx, sy, cx, cy, ex, ey, r, ccx, ccy, t1x, t1y, t2x, t2y, arcLength, true);
    }
    int VD_JCL_C2(VDN_TT, VDN_ARC)
    {
        return arcLengthGiven(sx, sy, cx, cy, ex, ey, r, ccx, ccy, t1x, t1y, t2x, t2y, arcLength, false);
    }
    int VD_JCS_C2(VDN_TT, VDN_ARC)
    {
        return arcLengthGiven(sx, sy, cx, cy, ex, ey, r, ccx, ccy, t1x, t1y, t2x, t2y, arcLength, true);
    }
    int VD_JCL_C3(VDN_TT, VDN_ARC)
    {
        return arcPointStart(sx, sy, cx, cy, ex, ey, r, ccx, ccy, t1x, t1y, t2x, t2y, arcLength, false);
    }
    int VD_JCS_C3(VDN_TT, VDN_ARC)
    {
        return arcPointStart(sx, sy, cx, cy, ex, ey, r, ccx, ccy, t1x, t1y, t2x, t2y, arcLength, true);
    }
    int VD_JCL_C4(VDN_TT, VDN_ARC)
    {
        return arcPointEnd(sx, sy, cx, cy, ex, ey, r, ccx, ccy, t1x, t1y, t2x, t2y, arcLength, false);
    }
    int VD_JCS_C4(VDN_TT, VDN_ARC)
    {
        return arcPointEnd(sx, sy, cx, cy, ex, ey, r, ccx, ccy, t1x, t1y, t2x, t2y, arcLength, true);
    }

    int VD_JCL_C5(VDN_TT, double* px, double* py, VDN_ARC)
    {
        return arcPointOn(sx, sy, cx, cy, ex, ey, px, py, r, ccx, ccy, t1x, t1y, t2x, t2y, arcLength, false);
    }

    int VD_JCS_C5(VDN_TT, double* px, double* py, VDN_ARC)
    {
        return arcPointOn(sx, sy, cx, cy, ex, ey, px, py, r, ccx, ccy, t1x, t1y, t2x, t2y, arcLength, true);
    }

    // Unlike arcPointOn, this keeps circles that have p outside the fillet arc.
    int VD_JCL_C5S(VDN_TT, double* px, double* py, double* solutions, int* count, double* minRadius)
    {
        *count = 0;
        VdnCorner k;
        if (k.set(*sx, *sy, *cx, *cy, *ex, *ey) != 0 || !std::isfinite(*px) || !std::isfinite(*py) ||
            !std::isfinite(*minRadius))
            return -1;
        const Vec2 p{*px, *py};
        const Vec2 v = p - k.corner();
        if (!(vdn::dot(v, k.inner1()) > 0.0) || !(vdn::dot(v, k.inner2()) > 0.0))
            return -2;
        std::vector<Arc> arcs;
        for (const Arc& a : circlesThrough(k, p, 1.0, 1.0))
        {
            // Compared by magnitude because the radius is signed. With radii 5 and 1 and a minimum
            // of 2, just the 5 remains.
            if (std::fabs(a.radius) >= *minRadius)
                arcs.push_back(a);
        }
        return writeSolutions(arcs, solutions, count);
    }

    int VD_JCL_C6(VDN_TT, double* px, double* py, double* solutions, int* count)
    {
        *count = 0;
        VdnCorner k;
        if (k.set(*sx, *sy, *cx, *cy, *ex, *ey) != 0 || !std::isfinite(*px) || !std::isfinite(*py))
            return -1;
        const Vec2 p{*px, *py};
        const Vec2 v = p - k.corner();
        const double side1 = vdn::dot(v, k.inner1());
        const double side2 = vdn::dot(v, k.inner2());
        // On a line the side has no sign, so no sector can be chosen for the circles.
        if (side1 == 0.0 || side2 == 0.0)
            return -2;
        // The circles are sought in whichever of the four sectors between the lines holds p, since
        // a circle touching both lines stays within one sector.
        return writeSolutions(circlesThrough(k, p, side1 > 0.0 ? 1.0 : -1.0, side2 > 0.0 ? 1.0 : -1.0),
                              solutions, count);
    }

} // extern "C"
