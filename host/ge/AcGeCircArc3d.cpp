/*
 * Implements a circular arc whose points are all computed as centre plus radius times a unit
 * direction at an angle, built from the normal, the reference vector and their cross product.
 * Intersections work in two stages: a private helper finds candidates on the full circle, and a
 * second step then cuts them to the sweep and to the other entity. Closest point, distance and
 * parameter queries all run through `paramOf` and back through `evalPoint`. Much of the angle
 * arithmetic is handed to the `GeCircArcImpl` helpers, which receive the radius and angles as
 * arguments. The code relies on the normal and reference vector staying unit length and
 * perpendicular, so whatever changes one must keep the other in step.
 */
#include "ge/AcGeCircArc3d.h"

#include "ge/AcGeLine3d.h"
#include "ge/AcGeLinearEnt3d.h"
#include "ge/GeCircArcImpl.h"
#include "ge/GeCurveProtocol.h"
#include "ge/GeProjection.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
using GeCircArcImpl::kPi;
using GeCircArcImpl::kTwoPi;
using GeCircArcImpl::normAngle;

// A zero vector comes back unchanged instead of being divided by zero, so a caller that needs a
// real direction must check the length itself.
AcGeVector3d unit(const AcGeVector3d& v)
{
    const double len = v.length();
    return len > 0.0 ? AcGeVector3d(v.x / len, v.y / len, v.z / len) : v;
}

// The linear part of a matrix applied to a vector.
AcGeVector3d linear(const AcGeMatrix3d& m, const AcGeVector3d& v)
{
    return AcGeVector3d(m.entry[0][0] * v.x + m.entry[0][1] * v.y + m.entry[0][2] * v.z,
                        m.entry[1][0] * v.x + m.entry[1][1] * v.y + m.entry[1][2] * v.z,
                        m.entry[2][0] * v.x + m.entry[2][1] * v.y + m.entry[2][2] * v.z);
}

// The line common to two planes given by point and unit normal; false when they are
// parallel within the vector tolerance.
bool planesLine(const AcGePoint3d& o1, const AcGeVector3d& n1, const AcGePoint3d& o2, const AcGeVector3d& n2,
                const AcGeTol& tol, AcGePoint3d& base, AcGeVector3d& dir)
{
    // For unit normals the length of the cross product is the sine of the angle between the
    // planes. Opposite normals count as parallel too. Passing this test also keeps 1 - c * c, the
    // squared sine, away from zero in the division below.
    const AcGeVector3d w = n1.crossProduct(n2);
    const double ww = w.dotProduct(w);
    if (std::sqrt(ww) <= tol.equalVector())
        return false;
    // The point of the line nearest to o1: o1 + a n1 + b n2 with n1.(p - o1) = 0 and
    // n2.(p - o2) = 0.
    const double d2 = n2.dotProduct(o2 - o1);
    const double c = n1.dotProduct(n2);
    // a + b c = 0, a c + b = d2.
    const double b = d2 / (1.0 - c * c);
    const double a = -b * c;
    base = o1 + a * n1 + b * n2;
    dir = unit(w);
    return true;
}
} // namespace

AcGeCircArc3d::AcGeCircArc3d()
    : mCenter(0.0, 0.0, 0.0), mNormal(0.0, 0.0, 1.0), mRefVec(1.0, 0.0, 0.0), mRadius(1.0), mEndAng(kTwoPi)
{
}

// The default constructor runs first so that the members form a valid unit circle before `set` is
// called. `set` keeps the present normal when given a zero one, and would otherwise keep an
// uninitialised vector.
AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& cent, const AcGeVector3d& nrm, double radius)
    : AcGeCircArc3d()
{
    set(cent, nrm, radius);
}

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& cent, const AcGeVector3d& nrm, const AcGeVector3d& refVec,
                             double radius, double startAngle, double endAngle)
    : AcGeCircArc3d()
{
    set(cent, nrm, refVec, radius, startAngle, endAngle);
}

// When the points are collinear or only two coincide, `set` returns early and the object stays the
// default unit circle.
AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& startPoint, const AcGePoint3d& pnt,
                             const AcGePoint3d& endPoint)
    : AcGeCircArc3d()
{
    set(startPoint, pnt, endPoint);
}

// The result has unit length only because the normal and reference vector are unit and
// perpendicular. Any angle is accepted, inside the sweep or not; `tangent` relies on this.
AcGeVector3d AcGeCircArc3d::direction(double param) const
{
    const AcGeVector3d perp = mNormal.crossProduct(mRefVec);
    const double c = std::cos(param);
    const double s = std::sin(param);
    return AcGeVector3d(c * mRefVec.x + s * perp.x, c * mRefVec.y + s * perp.y, c * mRefVec.z + s * perp.z);
}

// The two dot products are the sine and cosine parts scaled by the same length, so `v` need not be
// a unit vector, and any component along the normal drops out.
double AcGeCircArc3d::angleOf(const AcGeVector3d& v) const
{
    const AcGeVector3d perp = mNormal.crossProduct(mRefVec);
    return GeCircArcImpl::angleOf(v.dotProduct(perp), v.dotProduct(mRefVec), mStartAng);
}

// The values in `t` are parameters along the line, not angles on the arc, and are not limited to
// the sweep. Elements beyond the returned count are left unset.
int AcGeCircArc3d::circleLineParams(const AcGePoint3d& base, const AcGeVector3d& dir, double tol,
                                    double t[2]) const
{
    const double vv = dir.dotProduct(dir);
    if (vv <= 0.0)
        return 0;
    // Parameter of the point of the line nearest to the centre. Dividing by the squared length
    // lets `dir` have any non-zero length.
    const double tFoot = (mCenter - base).dotProduct(dir) / vv;
    const AcGePoint3d foot = base + tFoot * dir;
    // Distance from the centre within the plane: the line may stand off it by the tolerance.
    AcGeVector3d off = foot - mCenter;
    off -= off.dotProduct(mNormal) * mNormal;
    const double h = off.length();
    if (h > mRadius + tol)
        return 0;
    // A line whose distance from the centre is within the tolerance of the radius, on either side,
    // counts as touching and gives the foot alone. Without this, a near tangent would give two
    // almost equal points or none.
    if (std::fabs(h - mRadius) <= tol)
    {
        t[0] = tFoot;
        return 1;
    }
    // Half the chord, converted to line parameters. With radius 5, h = 3 and a direction of length
    // 2, the half chord is 4 and `half` is sqrt(16 / 4) = 2.
    const double half = std::sqrt(std::max(0.0, mRadius * mRadius - h * h) / vv);
    t[0] = tFoot - half;
    t[1] = tFoot + half;
    return 2;
}

AcGePoint3d AcGeCircArc3d::startPoint() const
{
    return evalPoint(mStartAng);
}

AcGePoint3d AcGeCircArc3d::endPoint() const
{
    return evalPoint(mEndAng);
}

void AcGeCircArc3d::getPlane(AcGePlane& plane) const
{
    plane.set(mCenter, mNormal);
}

// The sweep is ignored: a point is judged against the full circle. Points within the tolerance of
// the circle are not inside, so a circle whose radius is no larger than the tolerance has no
// inside at all.
bool AcGeCircArc3d::isInside(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    AcGeVector3d v = pnt - mCenter;
    const double h = v.dotProduct(mNormal);
    if (std::fabs(h) > tol.equalPoint())
        return false;
    v -= h * mNormal;
    return v.length() < mRadius - tol.equalPoint();
}

bool AcGeCircArc3d::tangent(const AcGePoint3d& pnt, AcGeLine3d& line, const AcGeTol& tol) const
{
    double param = 0.0;
    if (!GeCircArcImpl::tangentParam(*this, mRadius, pnt, tol, param))
        return false;
    // Travel at `param` points along direction(param + pi/2), so a quarter turn back gives its
    // reverse. On the unit circle at (1, 0, 0) the arc moves towards +Y and the line gets (0, -1,
    // 0). The line passes through `pnt` as given, not through the nearest exact point of the arc.
    line.set(pnt, direction(param - 0.5 * kPi));
    return true;
}

bool AcGeCircArc3d::intersectWith(const AcGeLinearEnt3d& line, int& intn, AcGePoint3d& p1, AcGePoint3d& p2,
                                  const AcGeTol& tol) const
{
    intn = 0;
    const double eps = tol.equalPoint();
    AcGePoint3d base;
    AcGeVector3d v;
    double tLow = 0.0, tHigh = 0.0;
    if (!GeCircArcImpl::lineWindow(line, eps, base, v, tLow, tHigh))
        return false;
    const double vlen = v.length();

    const double hBase = (base - mCenter).dotProduct(mNormal);
    const double vn = v.dotProduct(mNormal);
    double t[2];
    int n = 0;
    // The quotient is the sine of the angle between line and plane. Dividing by the length makes
    // the test independent of how `v` is scaled.
    const bool inPlane = std::fabs(vn) / vlen <= tol.equalVector();
    if (inPlane)
    {
        // Parallel to the plane: in it, or no point at all.
        if (std::fabs(hBase) > eps)
            return false;
        n = circleLineParams(base, v, eps, t);
    }
    else
    {
        // Solves (base + t v - centre) . normal = 0. A base 4 above the plane with vn = -2 gives t
        // = 2. The division is sound because this branch excludes lines parallel to the plane.
        t[0] = -hBase / vn;
        n = 1;
    }
    // A line in the plane may stand off it by the tolerance: judge its points in the plane.
    auto judged = [this, inPlane](const AcGePoint3d& p)
    { return inPlane ? p - (p - mCenter).dotProduct(mNormal) * mNormal : p; };
    // The candidates so far belong to the full circle and the unlimited line; the arc and the
    // window tLow to tHigh are passed on here to bound them.
    return GeCircArcImpl::keepOnLine(*this, base, v, t, n, tLow, tHigh, eps, judged, intn, p1, p2);
}

bool AcGeCircArc3d::intersectWith(const AcGeCircArc3d& arc, int& intn, AcGePoint3d& p1, AcGePoint3d& p2,
                                  const AcGeTol& tol) const
{
    intn = 0;
    const double eps = tol.equalPoint();
    AcGePoint3d cand[2];
    int n = 0;
    AcGePoint3d base;
    AcGeVector3d dir;
    if (planesLine(mCenter, mNormal, arc.mCenter, arc.mNormal, tol, base, dir))
    {
        // Different planes: the circles can meet only on the planes' common line.
        double t[2];
        // These points lie on this circle and on the other arc's plane, but not necessarily on the
        // other circle. `keepCommon` receives both arcs for that reason.
        n = circleLineParams(base, dir, eps, t);
        for (int i = 0; i < n; ++i)
            cand[i] = base + t[i] * dir;
    }
    else
    {
        // Parallel planes further apart than the tolerance share no point. Within it, the offset
        // along the normal is removed from `d` so that the problem becomes one in this arc's
        // plane.
        if (std::fabs((arc.mCenter - mCenter).dotProduct(mNormal)) > eps)
            return false;
        AcGeVector3d d = arc.mCenter - mCenter;
        d -= d.dotProduct(mNormal) * mNormal;
        // The callback turns a vector a quarter turn to the left about this arc's normal, which
        // fixes the side on which the first of two points lies.
        n = GeCircArcImpl::circleCircle(
            mCenter, mRadius, arc.mRadius, d, d.length(), eps,
            [this](const AcGeVector3d& u) { return mNormal.crossProduct(u); }, cand);
    }
    return GeCircArcImpl::keepCommon(*this, arc, cand, n, eps, intn, p1, p2);
}

bool AcGeCircArc3d::intersectWith(const AcGePlane& plane, int& intn, AcGePoint3d& p1, AcGePoint3d& p2,
                                  const AcGeTol& tol) const
{
    intn = 0;
    const double eps = tol.equalPoint();
    AcGePoint3d base;
    AcGeVector3d dir;
    // `planesLine` expects unit normals, hence the call to `unit`. It also fails for parallel
    // planes, which is how an arc lying in the plane comes to give no points.
    if (!planesLine(mCenter, mNormal, plane.pointOnPlane(), unit(plane.normal()), tol, base, dir))
        return false;
    double t[2];
    const int n = circleLineParams(base, dir, eps, t);
    double params[2];
    AcGePoint3d pts[2];
    for (int i = 0; i < n; ++i)
    {
        const AcGePoint3d p = base + t[i] * dir;
        double param = 0.0;
        // `isOn` both drops the points outside the sweep and supplies the angle needed for
        // sorting.
        if (!isOn(p, param, tol))
            continue;
        params[intn] = param;
        pts[intn] = p;
        ++intn;
    }
    // The candidates arrive in the order of the common line, which may run against the arc, so
    // they are put in order of angle here.
    if (intn == 2 && params[1] < params[0])
        std::swap(pts[0], pts[1]);
    if (intn > 0)
        p1 = pts[0];
    if (intn > 1)
        p2 = pts[1];
    return intn > 0;
}

bool AcGeCircArc3d::projIntersectWith(const AcGeLinearEnt3d& line, const AcGeVector3d& projDir, int& numInt,
                                      AcGePoint3d& pntOnArc1, AcGePoint3d& pntOnArc2, AcGePoint3d& pntOnLine1,
                                      AcGePoint3d& pntOnLine2, const AcGeTol& tol) const
{
    numInt = 0;
    GeProjection view;
    if (!view.setDirection(projDir) || mRadius <= 0.0)
        return false;
    // Images across the projection direction, relative to the line's point at 0.
    const double eps = tol.equalPoint();
    // The points at parameters 0 and 1 fix the line's image: parameter t is seen at t * d from the
    // base. The parameters found later are therefore the line's own and can be compared with its
    // interval.
    const AcGePoint3d base = line.evalPoint(0.0);
    const AcGeVector3d d = view.flat(line.evalPoint(1.0) - base);
    const double dlen = d.length();
    AcGeInterval range;
    line.getInterval(range);
    // The image of the arc's point at angle a is c0 + cos(a) U + sin(a) V.
    const AcGeVector3d c0 = view.flat(mCenter - base);
    const AcGeVector3d U = mRadius * view.flat(mRefVec);
    const AcGeVector3d V = mRadius * view.flat(mNormal.crossProduct(mRefVec));

    double angles[2];
    int n = 0;
    // A bounded line whose image is no longer than the tolerance is treated as a point too, since
    // its direction in the view is too short to be relied on.
    const bool lineIsPoint =
        dlen == 0.0 || (range.isBounded() && (range.upperBound() - range.lowerBound()) * dlen <= eps);
    if (!lineIsPoint)
    {
        // Signed distances from the line's image: a cos + b sin + c = 0.
        const double a = view.cross(d, U) / dlen;
        const double b = view.cross(d, V) / dlen;
        const double c = view.cross(d, c0) / dlen;
        // a cos + b sin equals r cos(angle - phi), so `r` is the furthest the arc's image gets
        // from its centre's image, measured across the line.
        const double r = std::hypot(a, b);
        if (r <= eps || std::fabs(c) > r + eps)
            return false; // edge-on along the line's image, or out of reach
        const double phi = std::atan2(b, a);
        // Solves cos(angle - phi) = -c / r. With a = 2, b = 0, c = -1: phi = 0 and delta =
        // acos(0.5) = pi/3, giving angles -pi/3 and pi/3. The clamp is needed because the reach
        // test lets |c| exceed r by the tolerance, where acos would give NaN.
        const double delta = std::acos(std::clamp(-c / r, -1.0, 1.0));
        angles[n++] = phi - delta;
        angles[n++] = phi + delta;
    }
    else
    {
        // The line's image is a point: solve c0 + x U + y V = (point) in the plane's axes.
        const AcGeVector3d e1 = view.axis.perpVector().normal();
        const AcGeVector3d e2 = view.axis.crossProduct(e1);
        const AcGeVector3d q =
            view.flat((range.isBounded() ? line.evalPoint(range.lowerBound()) : base) - base) - c0;
        // Determinant of the 2 by 2 system solved by Cramer's rule below. It vanishes when the
        // circle is seen edge-on, as U and V then have parallel images and x and y cannot be
        // separated.
        const double det = U.dotProduct(e1) * V.dotProduct(e2) - V.dotProduct(e1) * U.dotProduct(e2);
        if (std::fabs(det) <= eps * mRadius)
            return false;
        const double x = (q.dotProduct(e1) * V.dotProduct(e2) - V.dotProduct(e1) * q.dotProduct(e2)) / det;
        const double y = (U.dotProduct(e1) * q.dotProduct(e2) - q.dotProduct(e1) * U.dotProduct(e2)) / det;
        // x and y are a cosine and sine only if they lie on the unit circle. The deviation is
        // multiplied by the radius to compare it as a length.
        if (std::fabs(std::hypot(x, y) - 1.0) * mRadius > eps)
            return false;
        angles[n++] = std::atan2(y, x);
    }

    struct Hit
    {
        // Line parameter used only to order two hits. It stays 0 when the line is seen as a point,
        // where there is just one candidate.
        double t;
        AcGePoint3d onArc, onLine;
    } hits[2];
    int count = 0;
    for (int i = 0; i < n; ++i)
    {
        // Into the sweep, with the tolerance at either end.
        double ang = GeCircArcImpl::intoTurn(normAngle(angles[i]), mStartAng);
        if (ang > mEndAng)
        {
            // An angle past the end may be a near miss of either end. With start 0, end pi, radius
            // 10 and tolerance 0.001, an angle of 6.28315 is about 0.000035 short of a full turn,
            // or 0.00035 in length, and snaps to the start.
            if ((ang - mEndAng) * mRadius <= eps)
                ang = mEndAng;
            else if ((mStartAng + kTwoPi - ang) * mRadius <= eps)
                ang = mStartAng;
            else
                continue;
        }
        const AcGePoint3d onArc = evalPoint(ang);
        double t = 0.0;
        AcGePoint3d onLine;
        if (!lineIsPoint)
        {
            t = view.flat(onArc - base).dotProduct(d) / (dlen * dlen);
            const double lo = range.isBoundedBelow() ? range.lowerBound() : -HUGE_VAL;
            const double hi = range.isBoundedAbove() ? range.upperBound() : HUGE_VAL;
            // The overshoot beyond the line's range is measured in the view, as a length. A point
            // accepted within the tolerance is then clamped, so the returned point never lies
            // beyond the line's ends.
            if (std::fabs(t - std::clamp(t, lo, hi)) * dlen > eps)
                continue;
            onLine = line.evalPoint(std::clamp(t, lo, hi));
        }
        else
            onLine = line.closestPointTo(onArc, tol);
        // Touching images give the same point twice.
        if (count == 1 && view.flat(onArc - hits[0].onArc).length() <= eps)
            continue;
        hits[count++] = {t, onArc, onLine};
    }
    // The angles were produced in the order phi - delta, phi + delta, which says nothing about the
    // line's direction; callers are promised the line's order.
    if (count == 2 && hits[1].t < hits[0].t)
        std::swap(hits[0], hits[1]);
    numInt = count;
    if (count > 0)
    {
        pntOnArc1 = hits[0].onArc;
        pntOnLine1 = hits[0].onLine;
    }
    if (count > 1)
    {
        pntOnArc2 = hits[1].onArc;
        pntOnLine2 = hits[1].onLine;
    }
    return count > 0;
}

AcGeCircArc3d& AcGeCircArc3d::setCenter(const AcGePoint3d& cent)
{
    mCenter = cent;
    return *this;
}

// Centre, frame and angles stay as they are, so the arc grows or shrinks about its centre.
AcGeCircArc3d& AcGeCircArc3d::setRadius(double radius)
{
    mRadius = radius;
    return *this;
}

AcGeCircArc3d& AcGeCircArc3d::setAngles(double startAng, double endAng)
{
    GeCircArcImpl::setAngles(startAng, endAng, mStartAng, mEndAng);
    return *this;
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& cent, const AcGeVector3d& nrm, double radius)
{
    return set(cent, nrm, nrm.perpVector(), radius, 0.0, kTwoPi);
}

// The normal must be stored first, because the reference vector is projected against the new one.
// With normal Z, a reference of (1, 0, 1) becomes (1, 0, 0).
AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& cent, const AcGeVector3d& nrm,
                                  const AcGeVector3d& refVec, double radius, double startAngle,
                                  double endAngle)
{
    // A zero normal keeps the arc's plane.
    if (nrm.length() > 0.0)
        mNormal = unit(nrm);
    // The reference vector is taken within the plane.
    AcGeVector3d ref = refVec - refVec.dotProduct(mNormal) * mNormal;
    // A reference vector that is zero or runs along the normal leaves nothing in the plane, so a
    // perpendicular of the normal takes its place.
    if (ref.length() <= AcGeContext::gTol.equalVector())
        ref = mNormal.perpVector();
    mRefVec = unit(ref);
    mCenter = cent;
    mRadius = radius;
    return setAngles(startAngle, endAngle);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& startPoint, const AcGePoint3d& pnt,
                                  const AcGePoint3d& endPoint)
{
    const double eps = AcGeContext::gTol.equalPoint();
    const AcGeVector3d u = pnt - startPoint;
    const AcGeVector3d v = endPoint - startPoint;
    if (u.length() <= eps && v.length() <= eps)
    {
        // One point three times: the arc of no radius and no sweep at that point, in the
        // plane it had.
        mCenter = startPoint;
        mRadius = 0.0;
        mStartAng = 0.0;
        mEndAng = 0.0;
        return *this;
    }
    const double longest = std::max({u.length(), v.length(), (endPoint - pnt).length()});
    // The exits from here on come before any member is written, which is what leaves the arc
    // unchanged for unusable points.
    if (u.length() <= eps || v.length() <= eps || (endPoint - pnt).length() <= eps)
        return *this;
    const AcGeVector3d w = u.crossProduct(v);
    // Twice the triangle's area over its longest side is its smallest height.
    if (w.length() / longest <= eps)
        return *this;
    const double uu = u.dotProduct(u);
    const double vv = v.dotProduct(v);
    const double uv = u.dotProduct(v);
    // The centre start + a u + b v is equally far from all three points when its offset from the
    // start has dot products uu / 2 with u and vv / 2 with v. For (0, 0), (2, 0), (0, 2): uu = vv
    // = 4, uv = 0, det = 16, so a = b = 0.5 and the centre is (1, 1).
    const double det = uu * vv - uv * uv;
    const double a = 0.5 * vv * (uu - uv) / det;
    const double b = 0.5 * uu * (vv - uv) / det;
    mCenter = startPoint + a * u + b * v;
    // Start, middle and end run counter-clockwise about u x v.
    mNormal = unit(w);
    mRefVec = unit(startPoint - mCenter);
    mRadius = mCenter.distanceTo(startPoint);
    mStartAng = 0.0;
    mEndAng = kTwoPi;
    // `angleOf` reads the normal, reference vector and start angle, so these must already hold
    // their new values. For the points (0, 0), (2, 0), (0, 2) the middle lies at pi/2 and the end
    // at 3 pi/2.
    mEndAng = angleOf(endPoint - mCenter);
    return *this;
}

AcGe::EntityId AcGeCircArc3d::type() const
{
    return AcGe::kCircArc3d;
}

// The copy is allocated with `new` and belongs to the caller.
AcGeCircArc3d* AcGeCircArc3d::copy() const
{
    return new AcGeCircArc3d(*this);
}

bool AcGeCircArc3d::isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol) const
{
    if (other.type() != AcGe::kCircArc3d)
        return false;
    const auto& arc = static_cast<const AcGeCircArc3d&>(other);
    const double eps = tol.equalPoint();
    // The absolute value accepts opposite normals, because an arc and its reverse cover the same
    // points. The angles are not compared here, since they depend on each arc's own reference
    // vector.
    if (mCenter.distanceTo(arc.mCenter) > eps || std::fabs(mRadius - arc.mRadius) > eps ||
        1.0 - std::fabs(mNormal.dotProduct(arc.mNormal)) > tol.equalVector())
        return false;
    // In one plane: the same point set whichever way they run.
    return GeCircArcImpl::samePointSet(*this, arc, tol);
}

AcGeCircArc3d& AcGeCircArc3d::transformBy(const AcGeMatrix3d& xfm)
{
    const AcGeVector3d e1 = linear(xfm, mRefVec);
    const AcGeVector3d e2 = linear(xfm, mNormal.crossProduct(mRefVec));
    const AcGeVector3d e3 = linear(xfm, mNormal);
    const double l1 = e1.length();
    const double l2 = e2.length();
    const double l3 = e3.length();
    // The tolerance grows with the largest image length, so large scales are not refused for
    // rounding alone, and it does not fall below 1e-12.
    const double scaleTol = 1e-12 * std::max({1.0, l1, l2, l3});
    // A matrix is a similarity when the three images of the frame are equally long and pairwise
    // perpendicular. The test precedes any write, so a refused matrix cannot leave the arc half
    // changed.
    if (l1 <= 0.0 || std::fabs(l1 - l2) > scaleTol || std::fabs(l1 - l3) > scaleTol ||
        std::fabs(e1.dotProduct(e2)) > scaleTol * l1 || std::fabs(e1.dotProduct(e3)) > scaleTol * l1 ||
        std::fabs(e2.dotProduct(e3)) > scaleTol * l1)
        return *this;
    mCenter.transformBy(xfm);
    mRefVec = unit(e1);
    // The normal follows the images of the two in-plane axes, so that angles keep their
    // meaning; under a mirror it turns over.
    mNormal = unit(e1.crossProduct(e2));
    // All three lengths agree by now, so `l1` is the uniform scale.
    mRadius *= l1;
    return *this;
}

void AcGeCircArc3d::getInterval(AcGeInterval& range) const
{
    range.set(mStartAng, mEndAng);
}

bool AcGeCircArc3d::setInterval(const AcGeInterval& range)
{
    return GeCircArcImpl::setInterval(range, mStartAng, mEndAng);
}

AcGeCircArc3d& AcGeCircArc3d::reverseParam()
{
    // Turning the normal over measures angles the other way round; the reference vector
    // moves to the old end point so that the arc starts there at angle 0.
    const AcGeVector3d ref = direction(mEndAng);
    const double sweep = mEndAng - mStartAng;
    mNormal = -mNormal;
    mRefVec = unit(ref);
    mStartAng = 0.0;
    mEndAng = sweep;
    return *this;
}

AcGePoint3d AcGeCircArc3d::evalPoint(double param) const
{
    const AcGeVector3d d = direction(param);
    return mCenter + mRadius * d;
}

AcGePoint3d AcGeCircArc3d::evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const
{
    // The radius and the unit direction are all a circle's derivatives need: the first is the
    // radius times the direction a quarter turn ahead, and each further one turns by another
    // quarter.
    GeCircArcImpl::derivatives(mRadius, param, numDeriv, derivArray,
                               [this](double angle) { return direction(angle); });
    return evalPoint(param);
}

AcGePoint3d AcGeCircArc3d::closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    return evalPoint(paramOf(pnt, tol));
}

double AcGeCircArc3d::distanceTo(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    return closestPointTo(pnt, tol).distanceTo(pnt);
}

double AcGeCircArc3d::paramOf(const AcGePoint3d& pnt, const AcGeTol&) const
{
    AcGeVector3d v = pnt - mCenter;
    v -= v.dotProduct(mNormal) * mNormal;
    // A point on the axis through the centre is equally far from the whole arc and has no angle,
    // so the start is chosen.
    if (v.x == 0.0 && v.y == 0.0 && v.z == 0.0)
        return mStartAng;
    // The angle may fall outside the sweep, so both ends are passed along to settle the nearest
    // parameter.
    return GeCircArcImpl::closestParam(angleOf(v), mStartAng, mEndAng);
}

bool AcGeCircArc3d::isOn(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    double param = 0.0;
    return isOn(pnt, param, tol);
}

bool AcGeCircArc3d::isOn(const AcGePoint3d& pnt, double& param, const AcGeTol& tol) const
{
    return GeCurveProtocol::isOn(*this, pnt, param, tol);
}

bool AcGeCircArc3d::isOn(double param, const AcGeTol& tol) const
{
    // The radius goes along because the tolerance is a length, while the parameter is an angle.
    return GeCircArcImpl::isOn(param, mStartAng, mEndAng, mRadius, tol);
}

bool AcGeCircArc3d::isClosed(const AcGeTol& tol) const
{
    return GeCircArcImpl::isClosed(*this, mStartAng, mEndAng, tol);
}

double AcGeCircArc3d::length(double fromParam, double toParam, double) const
{
    return GeCircArcImpl::length(mRadius, fromParam, toParam);
}

double AcGeCircArc3d::paramAtLength(double datumParam, double length, bool posParamDir, double) const
{
    return GeCircArcImpl::paramAtLength(mRadius, mStartAng, mEndAng, datumParam, length, posParamDir);
}

void AcGeCircArc3d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                    AcGePoint3dArray& pointArray, AcGeDoubleArray& paramArray) const
{
    GeCircArcImpl::samplePoints(*this, mRadius, fromParam, toParam, approxEps, pointArray, paramArray);
}

void AcGeCircArc3d::getSplitCurves(double param, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const
{
    // The callback gives a piece its angles by writing the fields directly, which a lambda in a
    // member function may do. Centre and frame are not touched, so an angle means the same in a
    // piece as in this arc.
    GeCircArcImpl::split(*this, mStartAng, mEndAng, mRadius, param, piece1, piece2,
                         AcGeContext::gTol.equalPoint(),
                         [](AcGeCircArc3d& piece, double start, double end)
                         {
                             piece.mStartAng = start;
                             piece.mEndAng = end;
                         });
}

void AcGeCircArc3d::getTrimmedOffset(double distance, const AcGeVector3d& planeNormal,
                                     AcGeVoidPointerArray& offsetCurveList, AcGe::OffsetCrvExtType,
                                     const AcGeTol& tol) const
{
    const AcGeVector3d n = unit(planeNormal);
    const double c = n.dotProduct(mNormal);
    // A zero `planeNormal` stays zero in `unit` and is refused here. Both signs of c pass, as
    // either side of the arc's plane may be given.
    if (n.length() == 0.0 || std::fabs(std::fabs(c) - 1.0) > tol.equalVector())
        return;
    // Seen from the tip of a normal along the arc's, the arc runs counter-clockwise and its
    // left is towards the centre.
    const double r = c > 0.0 ? mRadius - distance : mRadius + distance;
    GeCircArcImpl::appendConcentric(*this, r, offsetCurveList, tol);
}

AcGeBoundBlock3d AcGeCircArc3d::orthoBoundBlock() const
{
    AcGeInterval range;
    getInterval(range);
    return orthoBoundBlock(range);
}

AcGeBoundBlock3d AcGeCircArc3d::orthoBoundBlock(const AcGeInterval& range) const
{
    double lo = range.lowerBound();
    double hi = range.upperBound();
    if (hi < lo)
        std::swap(lo, hi);
    // The ends give the first box; the loop then widens it only where a coordinate peaks between
    // them.
    const AcGePoint3d a = evalPoint(lo);
    const AcGePoint3d b = evalPoint(hi);
    double mn[3] = {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    double mx[3] = {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    // Coordinate k of the arc is c_k + r (cos t e1_k + sin t e2_k) = c_k + r A cos(t - phi),
    // extreme at t = phi (maximum) and phi + pi (minimum), with A = |(e1_k, e2_k)|.
    const AcGeVector3d e1 = mRefVec;
    const AcGeVector3d e2 = mNormal.crossProduct(mRefVec);
    const double r = std::fabs(mRadius);
    for (int k = 0; k < 3; ++k)
    {
        // Zero amplitude means the coordinate is constant along the arc, as Z is for an arc
        // parallel to the XY plane, so the ends already cover it.
        const double amp = std::hypot(e1[k], e2[k]);
        if (amp == 0.0)
            continue;
        const double phi = std::atan2(e2[k], e1[k]);
        const double centre = mCenter[k];
        // Moves the peak to its first occurrence at or after `lo`, so one comparison with `hi`
        // decides whether the range reaches it. For the unit arc from 0 to pi/2 about Z, x has its
        // maximum at 0, which counts, and its minimum at pi, which does not, so the lower x stays
        // the end point's 0.
        const double tMax = lo + normAngle(phi - lo);
        if (tMax <= hi)
            mx[k] = std::max(mx[k], centre + r * amp);
        const double tMin = lo + normAngle(phi + kPi - lo);
        if (tMin <= hi)
            mn[k] = std::min(mn[k], centre - r * amp);
    }
    AcGeBoundBlock3d box;
    box.set(AcGePoint3d(mn[0], mn[1], mn[2]), AcGePoint3d(mx[0], mx[1], mx[2]));
    return box;
}

// The stored normal defines a plane even for an arc of no radius, so the answer is always true.
bool AcGeCircArc3d::isPlanar(AcGePlane& plane, const AcGeTol&) const
{
    getPlane(plane);
    return true;
}
