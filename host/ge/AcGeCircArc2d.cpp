#include "ge/AcGeCircArc2d.h"

#include "ge/AcGeLine2d.h"
#include "ge/AcGeLinearEnt2d.h"
#include "ge/GeCircArcImpl.h"
#include "ge/GeCurveProtocol.h"

#include <algorithm>
#include <cmath>

namespace
{
using GeCircArcImpl::kPi;
using GeCircArcImpl::kTwoPi;
using GeCircArcImpl::normAngle;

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
    return GeCircArcImpl::angleOf(v.dotProduct(perpRef()), v.dotProduct(mRefVec), mStartAng);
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
    if (!GeCircArcImpl::tangentParam(*this, mRadius, pnt, tol, param))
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
    AcGePoint2d base;
    AcGeVector2d v;
    double tLow = 0.0, tHigh = 0.0;
    if (!GeCircArcImpl::lineWindow(line, eps, base, v, tLow, tHigh))
        return false;
    const double vv = v.dotProduct(v);
    const double vlen = std::sqrt(vv);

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
    return GeCircArcImpl::keepOnLine(
        *this, base, v, t, n, tLow, tHigh, eps, [](const AcGePoint2d& p) { return p; }, intn, p1, p2);
}

bool AcGeCircArc2d::intersectWith(const AcGeCircArc2d& arc, int& intn, AcGePoint2d& p1, AcGePoint2d& p2,
                                  const AcGeTol& tol) const
{
    const double eps = tol.equalPoint();
    const AcGeVector2d d = arc.mCenter - mCenter;
    AcGePoint2d cand[2];
    const int n = GeCircArcImpl::circleCircle(
        mCenter, mRadius, arc.mRadius, d, d.length(), eps,
        [](const AcGeVector2d& u) { return AcGeVector2d(-u.y, u.x); }, cand);
    return GeCircArcImpl::keepCommon(*this, arc, cand, n, eps, intn, p1, p2);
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
    GeCircArcImpl::setAngles(startAng, endAng, mStartAng, mEndAng);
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
    return GeCircArcImpl::samePointSet(*this, arc, tol);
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

bool AcGeCircArc2d::setInterval(const AcGeInterval& range)
{
    return GeCircArcImpl::setInterval(range, mStartAng, mEndAng);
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
    GeCircArcImpl::derivatives(mRadius, param, numDeriv, derivArray,
                               [this](double angle) { return direction(angle); });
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
    // Outside the sweep the nearer end point is the closest point: the one nearer in angle.
    return GeCircArcImpl::closestParam(angleOf(v), mStartAng, mEndAng);
}

bool AcGeCircArc2d::isOn(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
    double param = 0.0;
    return isOn(pnt, param, tol);
}

bool AcGeCircArc2d::isOn(const AcGePoint2d& pnt, double& param, const AcGeTol& tol) const
{
    return GeCurveProtocol::isOn(*this, pnt, param, tol);
}

bool AcGeCircArc2d::isOn(double param, const AcGeTol& tol) const
{
    return GeCircArcImpl::isOn(param, mStartAng, mEndAng, mRadius, tol);
}

bool AcGeCircArc2d::isClosed(const AcGeTol& tol) const
{
    return GeCircArcImpl::isClosed(*this, mStartAng, mEndAng, tol);
}

bool AcGeCircArc2d::area(double startParam, double endParam, double& value, const AcGeTol&) const
{
    if (!std::isfinite(startParam) || !std::isfinite(endParam))
        return false;
    const double swept = std::min(std::fabs(endParam - startParam), 2.0 * M_PI);
    value = 0.5 * mRadius * mRadius * (swept - std::sin(swept));
    return true;
}

double AcGeCircArc2d::length(double fromParam, double toParam, double) const
{
    return GeCircArcImpl::length(mRadius, fromParam, toParam);
}

double AcGeCircArc2d::paramAtLength(double datumParam, double length, bool posParamDir, double) const
{
    return GeCircArcImpl::paramAtLength(mRadius, mStartAng, mEndAng, datumParam, length, posParamDir);
}

void AcGeCircArc2d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                    AcGePoint2dArray& pointArray, AcGeDoubleArray& paramArray) const
{
    GeCircArcImpl::samplePoints(*this, mRadius, fromParam, toParam, approxEps, pointArray, paramArray);
}

void AcGeCircArc2d::getSplitCurves(double param, AcGeCurve2d*& piece1, AcGeCurve2d*& piece2) const
{
    GeCircArcImpl::split(*this, mStartAng, mEndAng, mRadius, param, piece1, piece2,
                         AcGeContext::gTol.equalPoint(),
                         [](AcGeCircArc2d& piece, double start, double end)
                         {
                             piece.mStartAng = start;
                             piece.mEndAng = end;
                         });
}

void AcGeCircArc2d::getTrimmedOffset(double distance, AcGeVoidPointerArray& offsetCurveList,
                                     AcGe::OffsetCrvExtType, const AcGeTol& tol) const
{
    // Left of a counter-clockwise arc is towards the centre.
    const double r = mClockWise ? mRadius + distance : mRadius - distance;
    GeCircArcImpl::appendConcentric(*this, r, offsetCurveList, tol);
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
