#include "ge/AcGeCircArc2d.h"

#include "ge/AcGeLine2d.h"
#include "ge/AcGeLinearEnt2d.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// An angle brought into [0, 2*pi).
double normAngle(double a)
{
    a = std::fmod(a, kTwoPi);
    if (a < 0.0)
        a += kTwoPi;
    if (a >= kTwoPi)
        a = 0.0;
    return a;
}

// A sweep brought into [0, 2*pi]: negative sweeps by whole turns, more than a turn is the
// full circle.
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

double cross(const AcGeVector2d& a, const AcGeVector2d& b)
{
    return a.x * b.y - a.y * b.x;
}

// The centre of the circle through three points; false when they are collinear or two
// coincide (within the point tolerance relative to the triangle's size).
bool circumCentre(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3, const AcGeTol& tol,
                  AcGePoint2d& centre, double& orient)
{
    const AcGeVector2d u = p2 - p1;
    const AcGeVector2d v = p3 - p1;
    const double eps = tol.equalPoint();
    if (u.length() <= eps || v.length() <= eps || (p3 - p2).length() <= eps)
        return false;
    const double d = cross(u, v);
    // Twice the triangle's area over its longest side is its smallest height.
    const double longest = std::max({u.length(), v.length(), (p3 - p2).length()});
    if (std::fabs(d) / longest <= eps)
        return false;
    const double uu = u.dotProduct(u);
    const double vv = v.dotProduct(v);
    // centre = p1 + a u + b v with (centre - p1).u = uu / 2 and (centre - p1).v = vv / 2.
    const double uv = u.dotProduct(v);
    const double det = uu * vv - uv * uv;
    const double a = (0.5 * uu * vv - 0.5 * vv * uv) / det;
    const double b = (0.5 * vv * uu - 0.5 * uu * uv) / det;
    centre = p1 + a * u + b * v;
    orient = d;
    return true;
}
} // namespace

AcGeCircArc2d::AcGeCircArc2d() : mCenter(0.0, 0.0), mRadius(1.0), mRefVec(1.0, 0.0), mEndAng(kTwoPi) {}

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& cent, double radius) : AcGeCircArc2d()
{
    set(cent, radius);
}

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& cent, double radius, double startAngle, double endAngle,
                             const AcGeVector2d& refVec, bool isClockWise)
    : AcGeCircArc2d()
{
    set(cent, radius, startAngle, endAngle, refVec, isClockWise);
}

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& pnt,
                             const AcGePoint2d& endPoint)
    : AcGeCircArc2d()
{
    set(startPoint, pnt, endPoint);
}

AcGeCircArc2d::AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge,
                             bool bulgeFlag)
    : AcGeCircArc2d()
{
    set(startPoint, endPoint, bulge, bulgeFlag);
}

AcGeVector2d AcGeCircArc2d::perpRef() const
{
    return mClockWise ? AcGeVector2d(mRefVec.y, -mRefVec.x) : AcGeVector2d(-mRefVec.y, mRefVec.x);
}

AcGeVector2d AcGeCircArc2d::direction(double param) const
{
    const AcGeVector2d p = perpRef();
    const double c = std::cos(param);
    const double s = std::sin(param);
    return AcGeVector2d(c * mRefVec.x + s * p.x, c * mRefVec.y + s * p.y);
}

double AcGeCircArc2d::angleOf(const AcGeVector2d& v) const
{
    double a = std::atan2(v.dotProduct(perpRef()), v.dotProduct(mRefVec));
    if (a < 0.0)
        a += kTwoPi;
    while (a < mStartAng)
        a += kTwoPi;
    if (a >= mStartAng + kTwoPi)
        a -= kTwoPi;
    return a;
}

AcGePoint2d AcGeCircArc2d::startPoint() const
{
    return evalPoint(mStartAng);
}

AcGePoint2d AcGeCircArc2d::endPoint() const
{
    return evalPoint(mEndAng);
}

bool AcGeCircArc2d::isInside(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
    return mCenter.distanceTo(pnt) < mRadius - tol.equalPoint();
}

bool AcGeCircArc2d::tangent(const AcGePoint2d& pnt, AcGeLine2d& line, const AcGeTol& tol) const
{
    double param = 0.0;
    if (mRadius <= tol.equalPoint() || !isOn(pnt, param, tol))
        return false;
    // The derivative with respect to the angle: the radius turned a quarter turn onwards.
    line.set(pnt, direction(param + 0.5 * kPi));
    return true;
}

bool AcGeCircArc2d::intersectWith(const AcGeLinearEnt2d& line, int& intn, AcGePoint2d& p1, AcGePoint2d& p2,
                                  const AcGeTol& tol) const
{
    intn = 0;
    const double eps = tol.equalPoint();
    const AcGePoint2d base = line.evalPoint(0.0);
    const AcGeVector2d v = line.evalPoint(1.0) - base;
    const double vv = v.dotProduct(v);
    if (vv <= 0.0)
        return false;
    AcGeInterval range;
    line.getInterval(range);
    const double vlen = std::sqrt(vv);
    const double tLow = range.isBoundedBelow() ? range.lowerBound() - eps / vlen : -HUGE_VAL;
    const double tHigh = range.isBoundedAbove() ? range.upperBound() + eps / vlen : HUGE_VAL;

    // Foot of the perpendicular from the centre, then the half chord either side of it.
    const double tFoot = (mCenter - base).dotProduct(v) / vv;
    const AcGePoint2d foot = base + tFoot * v;
    const double h = foot.distanceTo(mCenter);
    double t[2];
    int n = 0;
    if (h > mRadius + eps)
        return false;
    if (std::fabs(h - mRadius) <= eps)
    {
        t[n++] = tFoot;
    }
    else
    {
        const double half = std::sqrt(std::max(0.0, mRadius * mRadius - h * h)) / vlen;
        t[n++] = tFoot - half;
        t[n++] = tFoot + half;
    }
    for (int i = 0; i < n; ++i)
    {
        if (t[i] < tLow || t[i] > tHigh)
            continue;
        const AcGePoint2d p = (n == 1) ? foot : base + t[i] * v;
        if (closestPointTo(p).distanceTo(p) > eps)
            continue;
        (intn == 0 ? p1 : p2) = p;
        ++intn;
    }
    return intn > 0;
}

bool AcGeCircArc2d::intersectWith(const AcGeCircArc2d& arc, int& intn, AcGePoint2d& p1, AcGePoint2d& p2,
                                  const AcGeTol& tol) const
{
    intn = 0;
    const double eps = tol.equalPoint();
    const AcGeVector2d d = arc.mCenter - mCenter;
    const double dist = d.length();
    const double r1 = mRadius;
    const double r2 = arc.mRadius;
    // Concentric circles share all their points or none: no single points to answer.
    if (dist <= eps)
        return false;
    if (dist > r1 + r2 + eps || dist < std::fabs(r1 - r2) - eps)
        return false;
    const AcGeVector2d u(d.x / dist, d.y / dist);
    const AcGeVector2d left(-u.y, u.x);
    AcGePoint2d cand[2];
    int n = 0;
    if (std::fabs(dist - (r1 + r2)) <= eps)
    {
        cand[n++] = mCenter + r1 * u;
    }
    else if (std::fabs(dist - std::fabs(r1 - r2)) <= eps)
    {
        // Internal touch: the point lies on the far side of the smaller circle.
        cand[n++] = r1 >= r2 ? mCenter + r1 * u : mCenter - r1 * u;
    }
    else
    {
        const double a = (dist * dist + r1 * r1 - r2 * r2) / (2.0 * dist);
        const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
        const AcGePoint2d m = mCenter + a * u;
        cand[n++] = m + h * left;
        cand[n++] = m - h * left;
    }
    for (int i = 0; i < n; ++i)
    {
        const AcGePoint2d& p = cand[i];
        if (closestPointTo(p).distanceTo(p) > eps || arc.closestPointTo(p).distanceTo(p) > eps)
            continue;
        (intn == 0 ? p1 : p2) = p;
        ++intn;
    }
    return intn > 0;
}

AcGeCircArc2d& AcGeCircArc2d::setCenter(const AcGePoint2d& cent)
{
    mCenter = cent;
    return *this;
}

AcGeCircArc2d& AcGeCircArc2d::setRadius(double radius)
{
    mRadius = radius;
    return *this;
}

AcGeCircArc2d& AcGeCircArc2d::setAngles(double startAng, double endAng)
{
    const double sweep = normSweep(endAng - startAng);
    mStartAng = normAngle(startAng);
    mEndAng = mStartAng + sweep;
    return *this;
}

AcGeCircArc2d& AcGeCircArc2d::setRefVec(const AcGeVector2d& vec)
{
    const double len = vec.length();
    if (len > 0.0)
        mRefVec = AcGeVector2d(vec.x / len, vec.y / len);
    return *this;
}

AcGeCircArc2d& AcGeCircArc2d::setToComplement()
{
    // The start point, measured the other way round from the same reference vector, lies at
    // minus its old angle; the sweep is what the old arc left of the circle.
    const double sweep = kTwoPi - (mEndAng - mStartAng);
    mClockWise = !mClockWise;
    mStartAng = normAngle(-mStartAng);
    mEndAng = mStartAng + sweep;
    return *this;
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& cent, double radius)
{
    return set(cent, radius, 0.0, kTwoPi, AcGeVector2d(1.0, 0.0), false);
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& cent, double radius, double ang1, double ang2,
                                  const AcGeVector2d& refVec, bool isClockWise)
{
    // The arguments may be this arc's own members.
    const AcGeVector2d ref = refVec;
    mCenter = cent;
    mRadius = radius;
    mRefVec = AcGeVector2d(1.0, 0.0);
    setRefVec(ref);
    mClockWise = isClockWise;
    return setAngles(ang1, ang2);
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& startPoint, const AcGePoint2d& pnt,
                                  const AcGePoint2d& endPoint)
{
    const double eps = AcGeContext::gTol.equalPoint();
    if (startPoint.distanceTo(pnt) <= eps && startPoint.distanceTo(endPoint) <= eps)
    {
        // One point three times: the arc of no radius and no sweep at that point, so that it
        // still passes through it.
        return set(startPoint, 0.0, 0.0, 0.0, mRefVec, mClockWise);
    }
    AcGePoint2d c;
    double orient = 0.0;
    if (!circumCentre(startPoint, pnt, endPoint, AcGeContext::gTol, c, orient))
        return *this;
    mCenter = c;
    mRadius = c.distanceTo(startPoint);
    mRefVec = AcGeVector2d(1.0, 0.0);
    mClockWise = orient < 0.0;
    mStartAng = 0.0;
    mEndAng = kTwoPi;
    const double a1 = angleOf(startPoint - c);
    mStartAng = a1;
    mEndAng = a1 + kTwoPi;
    double a2 = angleOf(endPoint - c);
    if (a2 <= a1)
        a2 += kTwoPi;
    mEndAng = a2;
    return *this;
}

AcGeCircArc2d& AcGeCircArc2d::set(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge,
                                  bool bulgeFlag)
{
    const AcGeVector2d chord = endPoint - startPoint;
    const double len = chord.length();
    if (bulge == 0.0 || len <= AcGeContext::gTol.equalPoint())
        return *this;
    // t = tan(included angle / 4); from a sagitta h over the half chord c, t = h / c.
    const double t = bulgeFlag ? std::fabs(bulge) / (0.5 * len) : std::fabs(bulge);
    const bool ccw = bulge > 0.0;
    // With half angle a = 2 atan t: radius = c / sin a and the centre lies c * cot a from the
    // chord's middle, to the left for a counter-clockwise arc.
    const double half = 0.5 * len;
    const double radius = half * (1.0 + t * t) / (2.0 * t);
    const double offset = half * (1.0 - t * t) / (2.0 * t);
    const AcGeVector2d left(-chord.y / len, chord.x / len);
    const double side = ccw ? offset : -offset;
    const AcGePoint2d mid(startPoint.x + 0.5 * chord.x, startPoint.y + 0.5 * chord.y);
    mCenter = mid + side * left;
    mRadius = radius;
    mRefVec = AcGeVector2d(1.0, 0.0);
    mClockWise = !ccw;
    mStartAng = 0.0;
    mEndAng = kTwoPi;
    mStartAng = angleOf(startPoint - mCenter);
    mEndAng = mStartAng + 4.0 * std::atan(t);
    return *this;
}

AcGe::EntityId AcGeCircArc2d::type() const
{
    return AcGe::kCircArc2d;
}

AcGeCircArc2d* AcGeCircArc2d::copy() const
{
    return new AcGeCircArc2d(*this);
}

bool AcGeCircArc2d::isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol) const
{
    if (other.type() != AcGe::kCircArc2d)
        return false;
    const auto& arc = static_cast<const AcGeCircArc2d&>(other);
    const double eps = tol.equalPoint();
    if (mCenter.distanceTo(arc.mCenter) > eps || std::fabs(mRadius - arc.mRadius) > eps)
        return false;
    // The same point set: full circles whichever way they run, else the same middle point
    // and the same pair of end points in either order.
    const bool closed = isClosed(tol);
    if (closed || arc.isClosed(tol))
        return closed && arc.isClosed(tol);
    const AcGePoint2d s1 = startPoint(), e1 = endPoint(), s2 = arc.startPoint(), e2 = arc.endPoint();
    const bool sameEnds = (s1.distanceTo(s2) <= eps && e1.distanceTo(e2) <= eps) ||
                          (s1.distanceTo(e2) <= eps && e1.distanceTo(s2) <= eps);
    return sameEnds && evalPoint(0.5 * (mStartAng + mEndAng))
                               .distanceTo(arc.evalPoint(0.5 * (arc.mStartAng + arc.mEndAng))) <= eps;
}

AcGeCircArc2d& AcGeCircArc2d::transformBy(const AcGeMatrix2d& xfm)
{
    // Only similarities keep a circle a circle: the two columns of the linear part must be
    // perpendicular and of one length. Any other matrix leaves the arc as it was.
    const AcGeVector2d c0(xfm.entry[0][0], xfm.entry[1][0]);
    const AcGeVector2d c1(xfm.entry[0][1], xfm.entry[1][1]);
    const double l0 = c0.length();
    const double l1 = c1.length();
    const double scaleTol = 1e-12 * std::max(1.0, std::max(l0, l1));
    if (l0 <= 0.0 || std::fabs(l0 - l1) > scaleTol || std::fabs(c0.dotProduct(c1)) > scaleTol * l0)
        return *this;
    const double det = cross(c0, c1);
    mCenter.transformBy(xfm);
    const AcGeVector2d ref(c0.x * mRefVec.x + c1.x * mRefVec.y, c0.y * mRefVec.x + c1.y * mRefVec.y);
    setRefVec(ref);
    mRadius *= l0;
    // A mirror turns the sense of the perpendicular to the reference vector.
    if (det < 0.0)
        mClockWise = !mClockWise;
    return *this;
}

void AcGeCircArc2d::getInterval(AcGeInterval& range) const
{
    range.set(mStartAng, mEndAng);
}

// A sweep past a full turn by no more than the range's own tolerance is the full turn.
bool AcGeCircArc2d::setInterval(const AcGeInterval& range)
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

AcGeCircArc2d& AcGeCircArc2d::reverseParam()
{
    // Measured the other way round, the old end point lies at minus its old angle.
    const double sweep = mEndAng - mStartAng;
    mClockWise = !mClockWise;
    mStartAng = normAngle(-mEndAng);
    mEndAng = mStartAng + sweep;
    return *this;
}

AcGePoint2d AcGeCircArc2d::evalPoint(double param) const
{
    const AcGeVector2d d = direction(param);
    return AcGePoint2d(mCenter.x + mRadius * d.x, mCenter.y + mRadius * d.y);
}

AcGePoint2d AcGeCircArc2d::evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const
{
    derivArray.setLogicalLength(0);
    // The k-th derivative turns the radius vector by k quarter turns the arc's way.
    for (int k = 1; k <= numDeriv; ++k)
    {
        const AcGeVector2d d = direction(param + k * 0.5 * kPi);
        derivArray.append(AcGeVector2d(mRadius * d.x, mRadius * d.y));
    }
    return evalPoint(param);
}

AcGePoint2d AcGeCircArc2d::closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
    return evalPoint(paramOf(pnt, tol));
}

double AcGeCircArc2d::distanceTo(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
    return closestPointTo(pnt, tol).distanceTo(pnt);
}

double AcGeCircArc2d::paramOf(const AcGePoint2d& pnt, const AcGeTol&) const
{
    const AcGeVector2d v = pnt - mCenter;
    if (v.x == 0.0 && v.y == 0.0)
        return mStartAng;
    const double a = angleOf(v);
    if (a <= mEndAng)
        return a;
    // Outside the sweep the nearer end point is the closest point: the one nearer in angle.
    return (a - mEndAng) < (mStartAng + kTwoPi - a) ? mEndAng : mStartAng;
}

bool AcGeCircArc2d::isOn(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
    double param = 0.0;
    return isOn(pnt, param, tol);
}

bool AcGeCircArc2d::isOn(const AcGePoint2d& pnt, double& param, const AcGeTol& tol) const
{
    const double t = paramOf(pnt, tol);
    if (evalPoint(t).distanceTo(pnt) > tol.equalPoint())
        return false;
    param = t;
    return true;
}

bool AcGeCircArc2d::isOn(double param, const AcGeTol& tol) const
{
    const double angTol = mRadius > 0.0 ? tol.equalPoint() / mRadius : 0.0;
    return param >= mStartAng - angTol && param <= mEndAng + angTol;
}

bool AcGeCircArc2d::isClosed(const AcGeTol& tol) const
{
    // Start and end meet only for a full circle; a sweep of nothing is an open point.
    return mEndAng - mStartAng > kPi && startPoint().distanceTo(endPoint()) <= tol.equalPoint();
}

double AcGeCircArc2d::length(double fromParam, double toParam, double) const
{
    return std::fabs(mRadius * (toParam - fromParam));
}

double AcGeCircArc2d::paramAtLength(double datumParam, double length, bool posParamDir, double) const
{
    if (mRadius <= 0.0)
        return datumParam;
    const double step = length / mRadius;
    const double p = posParamDir ? datumParam + step : datumParam - step;
    return std::clamp(p, mStartAng, mEndAng);
}

void AcGeCircArc2d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                    AcGePoint2dArray& pointArray, AcGeDoubleArray& paramArray) const
{
    pointArray.setLogicalLength(0);
    paramArray.setLogicalLength(0);
    // A chord of angle a stands r (1 - cos(a / 2)) off the arc.
    const double span = toParam - fromParam;
    int steps = 1;
    if (mRadius > 0.0 && approxEps > 0.0 && approxEps < mRadius)
    {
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

void AcGeCircArc2d::getSplitCurves(double param, AcGeCurve2d*& piece1, AcGeCurve2d*& piece2) const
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

void AcGeCircArc2d::getTrimmedOffset(double distance, AcGeVoidPointerArray& offsetCurveList,
                                     AcGe::OffsetCrvExtType, const AcGeTol& tol) const
{
    // Left of a counter-clockwise arc is towards the centre.
    const double r = mClockWise ? mRadius + distance : mRadius - distance;
    if (r <= tol.equalPoint())
        return;
    auto* arc = copy();
    arc->mRadius = r;
    offsetCurveList.append(arc);
}

AcGeBoundBlock2d AcGeCircArc2d::orthoBoundBlock() const
{
    AcGeInterval range;
    getInterval(range);
    return orthoBoundBlock(range);
}

AcGeBoundBlock2d AcGeCircArc2d::orthoBoundBlock(const AcGeInterval& range) const
{
    double lo = range.lowerBound();
    double hi = range.upperBound();
    if (hi < lo)
        std::swap(lo, hi);
    const AcGePoint2d a = evalPoint(lo);
    const AcGePoint2d b = evalPoint(hi);
    double minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
    double minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
    // The radius points along +X, +Y, -X, -Y where the world angle ref + s * param is a
    // multiple of a quarter turn (s = -1 for a clockwise arc).
    const double refAng = std::atan2(mRefVec.y, mRefVec.x);
    const double s = mClockWise ? -1.0 : 1.0;
    for (int k = 0; k < 4; ++k)
    {
        // The first such parameter at or after `lo`.
        const double p = lo + normAngle(normAngle(s * (k * 0.5 * kPi - refAng)) - lo);
        if (p > hi)
            continue;
        switch (k)
        {
        case 0:
            maxX = std::max(maxX, mCenter.x + std::fabs(mRadius));
            break;
        case 1:
            maxY = std::max(maxY, mCenter.y + std::fabs(mRadius));
            break;
        case 2:
            minX = std::min(minX, mCenter.x - std::fabs(mRadius));
            break;
        default:
            minY = std::min(minY, mCenter.y - std::fabs(mRadius));
            break;
        }
    }
    AcGeBoundBlock2d box;
    box.set(AcGePoint2d(minX, minY), AcGePoint2d(maxX, maxY));
    return box;
}
