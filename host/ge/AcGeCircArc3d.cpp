#include "ge/AcGeCircArc3d.h"

#include "ge/AcGeLine3d.h"
#include "ge/AcGeLinearEnt3d.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

double normAngle(double a)
{
    a = std::fmod(a, kTwoPi);
    if (a < 0.0)
        a += kTwoPi;
    if (a >= kTwoPi)
        a = 0.0;
    return a;
}

double normSweep(double sweep)
{
    if (sweep > kTwoPi)
        return kTwoPi;
    if (sweep < 0.0)
    {
        sweep = std::fmod(sweep, kTwoPi) + kTwoPi;
        if (sweep > kTwoPi)
            sweep = kTwoPi;
    }
    return sweep;
}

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

AcGeCircArc3d::AcGeCircArc3d(const AcGePoint3d& startPoint, const AcGePoint3d& pnt,
                             const AcGePoint3d& endPoint)
    : AcGeCircArc3d()
{
    set(startPoint, pnt, endPoint);
}

AcGeVector3d AcGeCircArc3d::direction(double param) const
{
    const AcGeVector3d perp = mNormal.crossProduct(mRefVec);
    const double c = std::cos(param);
    const double s = std::sin(param);
    return AcGeVector3d(c * mRefVec.x + s * perp.x, c * mRefVec.y + s * perp.y, c * mRefVec.z + s * perp.z);
}

double AcGeCircArc3d::angleOf(const AcGeVector3d& v) const
{
    const AcGeVector3d perp = mNormal.crossProduct(mRefVec);
    double a = std::atan2(v.dotProduct(perp), v.dotProduct(mRefVec));
    if (a < 0.0)
        a += kTwoPi;
    while (a < mStartAng)
        a += kTwoPi;
    if (a >= mStartAng + kTwoPi)
        a -= kTwoPi;
    return a;
}

int AcGeCircArc3d::circleLineParams(const AcGePoint3d& base, const AcGeVector3d& dir, double tol,
                                    double t[2]) const
{
    const double vv = dir.dotProduct(dir);
    if (vv <= 0.0)
        return 0;
    const double tFoot = (mCenter - base).dotProduct(dir) / vv;
    const AcGePoint3d foot = base + tFoot * dir;
    // Distance from the centre within the plane: the line may stand off it by the tolerance.
    AcGeVector3d off = foot - mCenter;
    off -= off.dotProduct(mNormal) * mNormal;
    const double h = off.length();
    if (h > mRadius + tol)
        return 0;
    if (std::fabs(h - mRadius) <= tol)
    {
        t[0] = tFoot;
        return 1;
    }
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
    if (mRadius <= tol.equalPoint() || !isOn(pnt, param, tol))
        return false;
    line.set(pnt, direction(param - 0.5 * kPi));
    return true;
}

bool AcGeCircArc3d::intersectWith(const AcGeLinearEnt3d& line, int& intn, AcGePoint3d& p1, AcGePoint3d& p2,
                                  const AcGeTol& tol) const
{
    intn = 0;
    const double eps = tol.equalPoint();
    const AcGePoint3d base = line.evalPoint(0.0);
    const AcGeVector3d v = line.evalPoint(1.0) - base;
    const double vlen = v.length();
    if (vlen <= 0.0)
        return false;
    AcGeInterval range;
    line.getInterval(range);
    const double tLow = range.isBoundedBelow() ? range.lowerBound() - eps / vlen : -HUGE_VAL;
    const double tHigh = range.isBoundedAbove() ? range.upperBound() + eps / vlen : HUGE_VAL;

    const double hBase = (base - mCenter).dotProduct(mNormal);
    const double vn = v.dotProduct(mNormal);
    double t[2];
    int n = 0;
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
        t[0] = -hBase / vn;
        n = 1;
    }
    for (int i = 0; i < n; ++i)
    {
        if (t[i] < tLow || t[i] > tHigh)
            continue;
        const AcGePoint3d p = base + t[i] * v;
        // A line in the plane may stand off it by the tolerance: judge its points in the plane.
        const AcGePoint3d q = inPlane ? p - (p - mCenter).dotProduct(mNormal) * mNormal : p;
        if (closestPointTo(q).distanceTo(q) > eps)
            continue;
        (intn == 0 ? p1 : p2) = p;
        ++intn;
    }
    return intn > 0;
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
        n = circleLineParams(base, dir, eps, t);
        for (int i = 0; i < n; ++i)
            cand[i] = base + t[i] * dir;
    }
    else
    {
        if (std::fabs((arc.mCenter - mCenter).dotProduct(mNormal)) > eps)
            return false;
        AcGeVector3d d = arc.mCenter - mCenter;
        d -= d.dotProduct(mNormal) * mNormal;
        const double dist = d.length();
        const double r1 = mRadius;
        const double r2 = arc.mRadius;
        // Concentric circles share all their points or none: no single points to answer.
        if (dist <= eps)
            return false;
        if (dist > r1 + r2 + eps || dist < std::fabs(r1 - r2) - eps)
            return false;
        const AcGeVector3d u = d / dist;
        const AcGeVector3d left = mNormal.crossProduct(u);
        if (std::fabs(dist - (r1 + r2)) <= eps)
        {
            cand[n++] = mCenter + r1 * u;
        }
        else if (std::fabs(dist - std::fabs(r1 - r2)) <= eps)
        {
            cand[n++] = r1 >= r2 ? mCenter + r1 * u : mCenter - r1 * u;
        }
        else
        {
            const double a = (dist * dist + r1 * r1 - r2 * r2) / (2.0 * dist);
            const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
            const AcGePoint3d m = mCenter + a * u;
            cand[n++] = m + h * left;
            cand[n++] = m - h * left;
        }
    }
    for (int i = 0; i < n; ++i)
    {
        const AcGePoint3d& p = cand[i];
        if (closestPointTo(p).distanceTo(p) > eps || arc.closestPointTo(p).distanceTo(p) > eps)
            continue;
        (intn == 0 ? p1 : p2) = p;
        ++intn;
    }
    return intn > 0;
}

bool AcGeCircArc3d::intersectWith(const AcGePlane& plane, int& intn, AcGePoint3d& p1, AcGePoint3d& p2,
                                  const AcGeTol& tol) const
{
    intn = 0;
    const double eps = tol.equalPoint();
    AcGePoint3d base;
    AcGeVector3d dir;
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
        if (!isOn(p, param, tol))
            continue;
        params[intn] = param;
        pts[intn] = p;
        ++intn;
    }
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
    const double klen = projDir.length();
    if (klen == 0.0 || mRadius <= 0.0)
        return false;
    const AcGeVector3d k = projDir / klen;
    // Images on the plane through the origin across k, relative to the line's point at 0.
    auto flat = [&k](const AcGeVector3d& v) { return v - v.dotProduct(k) * k; };
    auto cross2 = [&k](const AcGeVector3d& a, const AcGeVector3d& b)
    { return k.dotProduct(a.crossProduct(b)); };
    const double eps = tol.equalPoint();
    const AcGePoint3d base = line.evalPoint(0.0);
    const AcGeVector3d d = flat(line.evalPoint(1.0) - base);
    const double dlen = d.length();
    AcGeInterval range;
    line.getInterval(range);
    // The image of the arc's point at angle a is c0 + cos(a) U + sin(a) V.
    const AcGeVector3d c0 = flat(mCenter - base);
    const AcGeVector3d U = mRadius * flat(mRefVec);
    const AcGeVector3d V = mRadius * flat(mNormal.crossProduct(mRefVec));

    double angles[2];
    int n = 0;
    const bool lineIsPoint =
        dlen == 0.0 || (range.isBounded() && (range.upperBound() - range.lowerBound()) * dlen <= eps);
    if (!lineIsPoint)
    {
        // Signed distances from the line's image: a cos + b sin + c = 0.
        const double a = cross2(d, U) / dlen;
        const double b = cross2(d, V) / dlen;
        const double c = cross2(d, c0) / dlen;
        const double r = std::hypot(a, b);
        if (r <= eps || std::fabs(c) > r + eps)
            return false; // edge-on along the line's image, or out of reach
        const double phi = std::atan2(b, a);
        const double delta = std::acos(std::clamp(-c / r, -1.0, 1.0));
        angles[n++] = phi - delta;
        angles[n++] = phi + delta;
    }
    else
    {
        // The line's image is a point: solve c0 + x U + y V = (point) in the plane's axes.
        const AcGeVector3d e1 = k.perpVector().normal();
        const AcGeVector3d e2 = k.crossProduct(e1);
        const AcGeVector3d q =
            flat((range.isBounded() ? line.evalPoint(range.lowerBound()) : base) - base) - c0;
        const double det = U.dotProduct(e1) * V.dotProduct(e2) - V.dotProduct(e1) * U.dotProduct(e2);
        if (std::fabs(det) <= eps * mRadius)
            return false;
        const double x = (q.dotProduct(e1) * V.dotProduct(e2) - V.dotProduct(e1) * q.dotProduct(e2)) / det;
        const double y = (U.dotProduct(e1) * q.dotProduct(e2) - q.dotProduct(e1) * U.dotProduct(e2)) / det;
        if (std::fabs(std::hypot(x, y) - 1.0) * mRadius > eps)
            return false;
        angles[n++] = std::atan2(y, x);
    }

    struct Hit
    {
        double t;
        AcGePoint3d onArc, onLine;
    } hits[2];
    int count = 0;
    for (int i = 0; i < n; ++i)
    {
        // Into the sweep, with the tolerance at either end.
        double ang = normAngle(angles[i]);
        while (ang < mStartAng)
            ang += kTwoPi;
        if (ang >= mStartAng + kTwoPi)
            ang -= kTwoPi;
        if (ang > mEndAng)
        {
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
            t = flat(onArc - base).dotProduct(d) / (dlen * dlen);
            const double lo = range.isBoundedBelow() ? range.lowerBound() : -HUGE_VAL;
            const double hi = range.isBoundedAbove() ? range.upperBound() : HUGE_VAL;
            if (std::fabs(t - std::clamp(t, lo, hi)) * dlen > eps)
                continue;
            onLine = line.evalPoint(std::clamp(t, lo, hi));
        }
        else
            onLine = line.closestPointTo(onArc, tol);
        // Touching images give the same point twice.
        if (count == 1 && flat(onArc - hits[0].onArc).length() <= eps)
            continue;
        hits[count++] = {t, onArc, onLine};
    }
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

AcGeCircArc3d& AcGeCircArc3d::setRadius(double radius)
{
    mRadius = radius;
    return *this;
}

AcGeCircArc3d& AcGeCircArc3d::setAngles(double startAng, double endAng)
{
    const double sweep = normSweep(endAng - startAng);
    mStartAng = normAngle(startAng);
    mEndAng = mStartAng + sweep;
    return *this;
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& cent, const AcGeVector3d& nrm, double radius)
{
    return set(cent, nrm, nrm.perpVector(), radius, 0.0, kTwoPi);
}

AcGeCircArc3d& AcGeCircArc3d::set(const AcGePoint3d& cent, const AcGeVector3d& nrm,
                                  const AcGeVector3d& refVec, double radius, double startAngle,
                                  double endAngle)
{
    // A zero normal keeps the arc's plane.
    if (nrm.length() > 0.0)
        mNormal = unit(nrm);
    // The reference vector is taken within the plane.
    AcGeVector3d ref = refVec - refVec.dotProduct(mNormal) * mNormal;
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
    if (u.length() <= eps || v.length() <= eps || (endPoint - pnt).length() <= eps)
        return *this;
    const AcGeVector3d w = u.crossProduct(v);
    // Twice the triangle's area over its longest side is its smallest height.
    if (w.length() / longest <= eps)
        return *this;
    const double uu = u.dotProduct(u);
    const double vv = v.dotProduct(v);
    const double uv = u.dotProduct(v);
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
    mEndAng = angleOf(endPoint - mCenter);
    return *this;
}

AcGe::EntityId AcGeCircArc3d::type() const
{
    return AcGe::kCircArc3d;
}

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
    if (mCenter.distanceTo(arc.mCenter) > eps || std::fabs(mRadius - arc.mRadius) > eps ||
        1.0 - std::fabs(mNormal.dotProduct(arc.mNormal)) > tol.equalVector())
        return false;
    // The same point set: full circles in one plane whichever way they run, else the same
    // middle point and the same pair of end points in either order.
    const bool closed = isClosed(tol);
    if (closed || arc.isClosed(tol))
        return closed && arc.isClosed(tol);
    const AcGePoint3d s1 = startPoint(), e1 = endPoint(), s2 = arc.startPoint(), e2 = arc.endPoint();
    const bool sameEnds = (s1.distanceTo(s2) <= eps && e1.distanceTo(e2) <= eps) ||
                          (s1.distanceTo(e2) <= eps && e1.distanceTo(s2) <= eps);
    return sameEnds && evalPoint(0.5 * (mStartAng + mEndAng))
                               .distanceTo(arc.evalPoint(0.5 * (arc.mStartAng + arc.mEndAng))) <= eps;
}

AcGeCircArc3d& AcGeCircArc3d::transformBy(const AcGeMatrix3d& xfm)
{
    const AcGeVector3d e1 = linear(xfm, mRefVec);
    const AcGeVector3d e2 = linear(xfm, mNormal.crossProduct(mRefVec));
    const AcGeVector3d e3 = linear(xfm, mNormal);
    const double l1 = e1.length();
    const double l2 = e2.length();
    const double l3 = e3.length();
    const double scaleTol = 1e-12 * std::max({1.0, l1, l2, l3});
    if (l1 <= 0.0 || std::fabs(l1 - l2) > scaleTol || std::fabs(l1 - l3) > scaleTol ||
        std::fabs(e1.dotProduct(e2)) > scaleTol * l1 || std::fabs(e1.dotProduct(e3)) > scaleTol * l1 ||
        std::fabs(e2.dotProduct(e3)) > scaleTol * l1)
        return *this;
    mCenter.transformBy(xfm);
    mRefVec = unit(e1);
    // The normal follows the images of the two in-plane axes, so that angles keep their
    // meaning; under a mirror it turns over.
    mNormal = unit(e1.crossProduct(e2));
    mRadius *= l1;
    return *this;
}

void AcGeCircArc3d::getInterval(AcGeInterval& range) const
{
    range.set(mStartAng, mEndAng);
}

// A sweep past a full turn by no more than the range's own tolerance is the full turn.
bool AcGeCircArc3d::setInterval(const AcGeInterval& range)
{
    if (!range.isBounded())
        return false;
    const double lower = range.lowerBound();
    const double sweep = range.upperBound() - lower;
    if (!std::isfinite(lower) || !std::isfinite(sweep) || sweep < 0.0 || sweep > kTwoPi + range.tolerance())
        return false;
    mStartAng = normAngle(lower);
    mEndAng = mStartAng + std::min(sweep, kTwoPi);
    return true;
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
    derivArray.setLogicalLength(0);
    for (int k = 1; k <= numDeriv; ++k)
        derivArray.append(mRadius * direction(param + k * 0.5 * kPi));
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
    if (v.x == 0.0 && v.y == 0.0 && v.z == 0.0)
        return mStartAng;
    const double a = angleOf(v);
    if (a <= mEndAng)
        return a;
    return (a - mEndAng) < (mStartAng + kTwoPi - a) ? mEndAng : mStartAng;
}

bool AcGeCircArc3d::isOn(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    double param = 0.0;
    return isOn(pnt, param, tol);
}

bool AcGeCircArc3d::isOn(const AcGePoint3d& pnt, double& param, const AcGeTol& tol) const
{
    const double t = paramOf(pnt, tol);
    if (evalPoint(t).distanceTo(pnt) > tol.equalPoint())
        return false;
    param = t;
    return true;
}

bool AcGeCircArc3d::isOn(double param, const AcGeTol& tol) const
{
    const double angTol = mRadius > 0.0 ? tol.equalPoint() / mRadius : 0.0;
    return param >= mStartAng - angTol && param <= mEndAng + angTol;
}

bool AcGeCircArc3d::isClosed(const AcGeTol& tol) const
{
    return mEndAng - mStartAng > kPi && startPoint().distanceTo(endPoint()) <= tol.equalPoint();
}

double AcGeCircArc3d::length(double fromParam, double toParam, double) const
{
    return std::fabs(mRadius * (toParam - fromParam));
}

double AcGeCircArc3d::paramAtLength(double datumParam, double length, bool posParamDir, double) const
{
    if (mRadius <= 0.0)
        return datumParam;
    const double step = length / mRadius;
    const double p = posParamDir ? datumParam + step : datumParam - step;
    return std::clamp(p, mStartAng, mEndAng);
}

void AcGeCircArc3d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                    AcGePoint3dArray& pointArray, AcGeDoubleArray& paramArray) const
{
    pointArray.setLogicalLength(0);
    paramArray.setLogicalLength(0);
    const double span = toParam - fromParam;
    int steps = 1;
    if (mRadius > 0.0 && approxEps > 0.0 && approxEps < mRadius)
    {
        // A chord of angle a stands r (1 - cos(a / 2)) off the arc.
        const double maxStep = 2.0 * std::acos(1.0 - approxEps / mRadius);
        steps = std::max(1, static_cast<int>(std::ceil(std::fabs(span) / maxStep)));
    }
    else if (mRadius > 0.0 && approxEps <= 0.0)
    {
        steps = 1 << 12;
    }
    for (int i = 0; i <= steps; ++i)
    {
        const double p = (i == steps) ? toParam : fromParam + span * i / steps;
        pointArray.append(evalPoint(p));
        paramArray.append(p);
    }
}

void AcGeCircArc3d::getSplitCurves(double param, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const
{
    piece1 = nullptr;
    piece2 = nullptr;
    const double angTol = mRadius > 0.0 ? AcGeContext::gTol.equalPoint() / mRadius : 0.0;
    if (param <= mStartAng + angTol)
    {
        piece2 = copy();
        return;
    }
    if (param >= mEndAng - angTol)
    {
        piece1 = copy();
        return;
    }
    auto* first = copy();
    first->mEndAng = param;
    auto* second = copy();
    const double sweep = mEndAng - param;
    second->mStartAng = normAngle(param);
    second->mEndAng = second->mStartAng + sweep;
    piece1 = first;
    piece2 = second;
}

void AcGeCircArc3d::getTrimmedOffset(double distance, const AcGeVector3d& planeNormal,
                                     AcGeVoidPointerArray& offsetCurveList, AcGe::OffsetCrvExtType,
                                     const AcGeTol& tol) const
{
    const AcGeVector3d n = unit(planeNormal);
    const double c = n.dotProduct(mNormal);
    if (n.length() == 0.0 || std::fabs(std::fabs(c) - 1.0) > tol.equalVector())
        return;
    // Seen from the tip of a normal along the arc's, the arc runs counter-clockwise and its
    // left is towards the centre.
    const double r = c > 0.0 ? mRadius - distance : mRadius + distance;
    if (r <= tol.equalPoint())
        return;
    auto* arc = copy();
    arc->mRadius = r;
    offsetCurveList.append(arc);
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
        const double amp = std::hypot(e1[k], e2[k]);
        if (amp == 0.0)
            continue;
        const double phi = std::atan2(e2[k], e1[k]);
        const double centre = mCenter[k];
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

bool AcGeCircArc3d::isPlanar(AcGePlane& plane, const AcGeTol&) const
{
    getPlane(plane);
    return true;
}
