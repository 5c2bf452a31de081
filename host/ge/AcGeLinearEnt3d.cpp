#include "ge/AcGeLinearEnt3d.h"

#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeRay3d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double kInf = std::numeric_limits<double>::infinity();

// Distance from the line through `base` with unit direction `unit` to `pnt`.
double lineDistance(const AcGePoint3d& base, const AcGeVector3d& unit, const AcGePoint3d& pnt)
{
    return (pnt - base).crossProduct(unit).length();
}

// Coordinate k of base + t * vec, where t may be infinite (a coordinate that does not change
// along the entity stays finite).
double coordAt(const AcGePoint3d& base, const AcGeVector3d& vec, double t, int k)
{
    if (std::isinf(t))
        return vec[k] == 0.0 ? base[k] : ((t > 0.0) == (vec[k] > 0.0) ? kInf : -kInf);
    return base[k] + t * vec[k];
}

// The common part of two collinear entities as a parameter range [lower, upper] of the first
// one (infinite where unbounded; upper < lower when they are apart). The vectors are parallel
// and non-zero.
void commonRange(const AcGePoint3d& p1, const AcGeVector3d& v1, double lo1, double hi1, const AcGePoint3d& p2,
                 const AcGeVector3d& v2, double lo2, double hi2, double& lower, double& upper)
{
    const double len2 = v1.lengthSqrd();
    const double base = (p2 - p1).dotProduct(v1) / len2;
    const double rate = v2.dotProduct(v1) / len2;
    auto map = [&](double t)
    { return std::isinf(t) ? ((t > 0.0) == (rate > 0.0) ? kInf : -kInf) : base + t * rate; };
    const double a = map(lo2);
    const double b = map(hi2);
    lower = std::max(lo1, std::min(a, b));
    upper = std::min(hi1, std::max(a, b));
}
} // namespace

void AcGeLinearEnt3d::paramRange(double& lower, double& upper) const
{
    AcGeInterval range;
    getInterval(range);
    lower = range.isBoundedBelow() ? range.lowerBound() : -kInf;
    upper = range.isBoundedAbove() ? range.upperBound() : kInf;
}

double AcGeLinearEnt3d::clampParam(double param) const
{
    double lower = 0.0;
    double upper = 0.0;
    paramRange(lower, upper);
    return std::clamp(param, lower, upper);
}

AcGeVector3d AcGeLinearEnt3d::direction() const
{
    const double len = mVector.length();
    return len > 0.0 ? mVector / len : AcGeVector3d(0.0, 0.0, 0.0);
}

void AcGeLinearEnt3d::getLine(AcGeLine3d& line) const
{
    line.set(mPoint, mVector);
}

bool AcGeLinearEnt3d::isParallelTo(const AcGeLinearEnt3d& line, const AcGeTol& tol) const
{
    return mVector.isParallelTo(line.mVector, tol);
}

bool AcGeLinearEnt3d::isPerpendicularTo(const AcGeLinearEnt3d& line, const AcGeTol& tol) const
{
    return mVector.isPerpendicularTo(line.mVector, tol);
}

bool AcGeLinearEnt3d::isColinearTo(const AcGeLinearEnt3d& line, const AcGeTol& tol) const
{
    if (!isParallelTo(line, tol))
        return false;
    return lineDistance(mPoint, direction(), line.mPoint) <= tol.equalPoint();
}

bool AcGeLinearEnt3d::intersectWith(const AcGeLinearEnt3d& line, AcGePoint3d& intPnt,
                                    const AcGeTol& tol) const
{
    const double eps = tol.equalPoint();
    double lo1 = 0.0, hi1 = 0.0, lo2 = 0.0, hi2 = 0.0;
    paramRange(lo1, hi1);
    line.paramRange(lo2, hi2);
    const double len1 = mVector.length();
    const double len2 = line.mVector.length();

    // An entity shorter than the tolerance is a point.
    const bool point1 = len1 == 0.0 || (hi1 - lo1) * len1 <= eps;
    const bool point2 = len2 == 0.0 || (hi2 - lo2) * len2 <= eps;
    if (point1 || point2)
    {
        const AcGePoint3d p =
            point1 ? evalPoint(std::isinf(lo1) ? 0.0 : lo1) : line.evalPoint(std::isinf(lo2) ? 0.0 : lo2);
        if (!(point1 ? line.isOn(p, tol) : isOn(p, tol)))
            return false;
        intPnt = p;
        return true;
    }

    // Closest points of the two unbounded lines: mPoint + a v1 and line.mPoint + b v2.
    const AcGeVector3d& v1 = mVector;
    const AcGeVector3d& v2 = line.mVector;
    const AcGeVector3d w = mPoint - line.mPoint;
    const double aa = v1.dotProduct(v1);
    const double bb = v1.dotProduct(v2);
    const double cc = v2.dotProduct(v2);
    const double dd = v1.dotProduct(w);
    const double ee = v2.dotProduct(w);
    const double denom = aa * cc - bb * bb;
    if (denom > 0.0 && std::sqrt(denom / (aa * cc)) > tol.equalVector())
    {
        // Skew or crossing lines: they meet when the closest points are within the tolerance of
        // each other and of both extents; the answer is the middle of the two.
        const double a = (bb * ee - cc * dd) / denom;
        const double b = (aa * ee - bb * dd) / denom;
        const AcGePoint3d x1 = mPoint + a * v1;
        const AcGePoint3d x2 = line.mPoint + b * v2;
        if (x1.distanceTo(x2) <= eps && std::fabs(a - std::clamp(a, lo1, hi1)) * len1 <= eps &&
            std::fabs(b - std::clamp(b, lo2, hi2)) * len2 <= eps)
        {
            intPnt = x1 + 0.5 * (x2 - x1);
            return true;
        }
    }
    else if (lineDistance(mPoint, v1 / len1, line.mPoint) <= eps)
    {
        // Collinear: they intersect when their common part is a single point.
        double lower = 0.0, upper = 0.0;
        commonRange(mPoint, mVector, lo1, hi1, line.mPoint, line.mVector, lo2, hi2, lower, upper);
        if (std::fabs(upper - lower) * len1 <= eps)
        {
            intPnt = evalPoint(0.5 * (lower + upper));
            return true;
        }
        return false;
    }

    // Nearly parallel entities whose ends touch within the tolerance.
    const double ends1[2] = {lo1, hi1};
    for (double t : ends1)
        if (!std::isinf(t) && line.isOn(evalPoint(t), tol))
        {
            intPnt = evalPoint(t);
            return true;
        }
    const double ends2[2] = {lo2, hi2};
    for (double t : ends2)
        if (!std::isinf(t) && isOn(line.evalPoint(t), tol))
        {
            intPnt = line.evalPoint(t);
            return true;
        }
    return false;
}

bool AcGeLinearEnt3d::projIntersectWith(const AcGeLinearEnt3d& line, const AcGeVector3d& projDir,
                                        AcGePoint3d& pntOnThisLine, AcGePoint3d& pntOnOtherLine,
                                        const AcGeTol& tol) const
{
    const double klen = projDir.length();
    if (klen == 0.0)
        return false;
    const AcGeVector3d k = projDir / klen;
    // Images on the plane through the origin across k.
    auto flat = [&k](const AcGeVector3d& v) { return v - v.dotProduct(k) * k; };
    auto cross2 = [&k](const AcGeVector3d& a, const AcGeVector3d& b)
    { return k.dotProduct(a.crossProduct(b)); };
    const double eps = tol.equalPoint();
    double lo1 = 0.0, hi1 = 0.0, lo2 = 0.0, hi2 = 0.0;
    paramRange(lo1, hi1);
    line.paramRange(lo2, hi2);
    const AcGeVector3d v1 = flat(mVector);
    const AcGeVector3d v2 = flat(line.mVector);
    const double len1 = v1.length();
    const double len2 = v2.length();
    auto within = [eps](double t, double lo, double hi, double len)
    { return std::fabs(t - std::clamp(t, lo, hi)) * len <= eps; };
    auto anyParam = [](double lo) { return std::isinf(lo) ? 0.0 : lo; };
    // An entity whose image is shorter than the tolerance is seen as a point.
    const bool point1 = len1 == 0.0 || (hi1 - lo1) * len1 <= eps;
    const bool point2 = len2 == 0.0 || (hi2 - lo2) * len2 <= eps;

    if (point1 && point2)
    {
        const AcGePoint3d p = evalPoint(anyParam(lo1));
        if (flat(p - line.evalPoint(anyParam(lo2))).length() > eps)
            return false;
        pntOnThisLine = p;
        pntOnOtherLine = line.closestPointTo(p, tol);
        return true;
    }
    if (point1 || point2)
    {
        // The point's image must lie on the other image, within its extent.
        const AcGeLinearEnt3d& pointEnt = point1 ? *this : line;
        const AcGeLinearEnt3d& lineEnt = point1 ? line : *this;
        const double pointLo = point1 ? lo1 : lo2;
        const double lo = point1 ? lo2 : lo1, hi = point1 ? hi2 : hi1;
        const AcGeVector3d v = point1 ? v2 : v1;
        const double len = point1 ? len2 : len1;
        const AcGePoint3d p = pointEnt.evalPoint(anyParam(pointLo));
        const AcGeVector3d rel = flat(p - lineEnt.mPoint);
        const double t = rel.dotProduct(v) / (len * len);
        if ((rel - t * v).length() > eps || !within(t, lo, hi, len))
            return false;
        const AcGePoint3d onLine = lineEnt.evalPoint(std::clamp(t, lo, hi));
        const AcGePoint3d onPoint = pointEnt.closestPointTo(onLine, tol);
        pntOnThisLine = point1 ? onPoint : onLine;
        pntOnOtherLine = point1 ? onLine : onPoint;
        return true;
    }

    // mPoint + a v1 and line.mPoint + b v2 share their image: a v1 - b v2 = -w.
    const double denom = cross2(v1, v2);
    if (std::fabs(denom) / (len1 * len2) <= tol.equalVector())
        return false;
    const AcGeVector3d w = flat(mPoint - line.mPoint);
    const double a = cross2(v2, w) / denom;
    const double b = cross2(v1, w) / denom;
    if (!within(a, lo1, hi1, len1) || !within(b, lo2, hi2, len2))
        return false;
    pntOnThisLine = evalPoint(std::clamp(a, lo1, hi1));
    pntOnOtherLine = line.evalPoint(std::clamp(b, lo2, hi2));
    return true;
}

bool AcGeLinearEnt3d::overlap(const AcGeLinearEnt3d& line, AcGeLinearEnt3d*& overlap,
                              const AcGeTol& tol) const
{
    overlap = nullptr;
    if (!isColinearTo(line, tol))
        return false;
    double lo1 = 0.0, hi1 = 0.0, lo2 = 0.0, hi2 = 0.0;
    paramRange(lo1, hi1);
    line.paramRange(lo2, hi2);
    double lower = 0.0, upper = 0.0;
    commonRange(mPoint, mVector, lo1, hi1, line.mPoint, line.mVector, lo2, hi2, lower, upper);
    if (!((upper - lower) * mVector.length() > tol.equalPoint()))
        return false;
    const bool below = !std::isinf(lower);
    const bool above = !std::isinf(upper);
    if (below && above)
        overlap = new AcGeLineSeg3d(evalPoint(lower), evalPoint(upper));
    else if (below)
        overlap = new AcGeRay3d(evalPoint(lower), mVector);
    else if (above)
        overlap = new AcGeRay3d(evalPoint(upper), -mVector); // unbounded backwards: runs from its end
    else
        overlap = new AcGeLine3d(mPoint, mVector);
    return true;
}

AcGePoint3d AcGeLinearEnt3d::evalPoint(double param) const
{
    return mPoint + param * mVector;
}

// The first derivative is the vector; every higher one is zero.
AcGePoint3d AcGeLinearEnt3d::evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const
{
    derivArray.setLogicalLength(0);
    for (int i = 0; i < numDeriv; ++i)
        derivArray.append(i == 0 ? mVector : AcGeVector3d(0.0, 0.0, 0.0));
    return evalPoint(param);
}

// The parameter of the point's projection onto the line, moved into the extent.
double AcGeLinearEnt3d::paramOf(const AcGePoint3d& pnt, const AcGeTol&) const
{
    const double len2 = mVector.lengthSqrd();
    const double t = len2 > 0.0 ? (pnt - mPoint).dotProduct(mVector) / len2 : 0.0;
    return clampParam(t);
}

AcGePoint3d AcGeLinearEnt3d::closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    return evalPoint(paramOf(pnt, tol));
}

double AcGeLinearEnt3d::distanceTo(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    return closestPointTo(pnt, tol).distanceTo(pnt);
}

bool AcGeLinearEnt3d::isOn(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    return distanceTo(pnt, tol) <= tol.equalPoint();
}

bool AcGeLinearEnt3d::isOn(const AcGePoint3d& pnt, double& param, const AcGeTol& tol) const
{
    const double t = paramOf(pnt, tol);
    if (evalPoint(t).distanceTo(pnt) > tol.equalPoint())
        return false;
    param = t;
    return true;
}

// A straight piece never closes on itself.
bool AcGeLinearEnt3d::isClosed(const AcGeTol&) const
{
    return false;
}

double AcGeLinearEnt3d::length(double fromParam, double toParam, double) const
{
    return std::fabs(toParam - fromParam) * mVector.length();
}

// Walks `length` from the datum (a negative length walks the other way), clamped to the
// extent. A zero-length vector answers the datum.
double AcGeLinearEnt3d::paramAtLength(double datumParam, double length, bool posParamDir, double) const
{
    const double len = mVector.length();
    if (!(len > 0.0))
        return datumParam;
    const double t = datumParam + (posParamDir ? length : -length) / len;
    return clampParam(t);
}

// The arrays are emptied first, as the curve protocol does.
void AcGeLinearEnt3d::getSamplePoints(double fromParam, double toParam, double, AcGePoint3dArray& pointArray,
                                      AcGeDoubleArray& paramArray) const
{
    pointArray.setLogicalLength(0);
    paramArray.setLogicalLength(0);
    pointArray.append(evalPoint(fromParam));
    paramArray.append(fromParam);
    if (toParam != fromParam)
    {
        pointArray.append(evalPoint(toParam));
        paramArray.append(toParam);
    }
}

// The offset direction is planeNormal x direction, normalised: to the left seen from the tip
// of the normal. An entity along the normal, a zero normal or a degenerate entity has no side
// to offset to: nothing is appended. The extension type does not matter for a single straight
// piece.
void AcGeLinearEnt3d::getTrimmedOffset(double distance, const AcGeVector3d& planeNormal,
                                       AcGeVoidPointerArray& offsetCurveList, AcGe::OffsetCrvExtType,
                                       const AcGeTol& tol) const
{
    const AcGeVector3d side = planeNormal.crossProduct(direction());
    const double len = side.length();
    if (!(len > tol.equalVector()))
        return;
    AcGeLinearEnt3d* piece = copy();
    piece->mPoint += (distance / len) * side;
    offsetCurveList.append(piece);
}

AcGeBoundBlock3d AcGeLinearEnt3d::orthoBoundBlock() const
{
    AcGeInterval range;
    getInterval(range);
    return orthoBoundBlock(range);
}

// The box of the part of the entity inside `range`; a range that misses the extent gives the
// box of the nearest end.
AcGeBoundBlock3d AcGeLinearEnt3d::orthoBoundBlock(const AcGeInterval& range) const
{
    double lower = 0.0;
    double upper = 0.0;
    paramRange(lower, upper);
    const double a = std::clamp(range.isBoundedBelow() ? range.lowerBound() : -kInf, lower, upper);
    const double b = std::clamp(range.isBoundedAbove() ? range.upperBound() : kInf, lower, upper);
    AcGePoint3d p1;
    AcGePoint3d p2;
    for (int k = 0; k < 3; ++k)
    {
        p1[k] = coordAt(mPoint, mVector, a, k);
        p2[k] = coordAt(mPoint, mVector, b, k);
    }
    return AcGeBoundBlock3d(p1, p2);
}

// The point and the point one vector further are transformed, so any affine map (shears and
// unequal scales included) carries the entity and its parameterisation along.
AcGeEntity3d& AcGeLinearEnt3d::transformBy(const AcGeMatrix3d& xfm)
{
    AcGePoint3d head = mPoint + mVector;
    mPoint.transformBy(xfm);
    head.transformBy(xfm);
    mVector = head - mPoint;
    return *this;
}

// The entity crosses the plane where n . (P + t v - O) = 0, kept when t lies within the
// extent (widened by the point tolerance).
bool AcGeLinearEnt3d::intersectWith(const AcGePlane& plane, AcGePoint3d& intPnt, const AcGeTol& tol) const
{
    const AcGeVector3d normal = plane.normal();
    const double nlen = normal.length();
    const double len = mVector.length();
    if (!(nlen > 0.0) || !(len > 0.0))
        return false;
    const double denom = normal.dotProduct(mVector);
    if (std::fabs(denom) / (nlen * len) <= tol.equalVector())
        return false;
    const double t = normal.dotProduct(plane.pointOnPlane() - mPoint) / denom;
    if (std::fabs(t - clampParam(t)) * len > tol.equalPoint())
        return false;
    intPnt = evalPoint(t);
    return true;
}

// The point of the entity nearest to the line through `pnt` along the direction: distances
// are measured in the plane normal to the direction. An entity parallel to the direction (or
// a zero direction) answers the plain closest point.
AcGePoint3d AcGeLinearEnt3d::projClosestPointTo(const AcGePoint3d& pnt, const AcGeVector3d& projectDirection,
                                                const AcGeTol& tol) const
{
    const double dlen = projectDirection.length();
    if (!(dlen > 0.0))
        return closestPointTo(pnt, tol);
    const AcGeVector3d d = projectDirection / dlen;
    const AcGeVector3d v = mVector - mVector.dotProduct(d) * d;
    const double vv = v.dotProduct(v);
    if (vv <= 0.0 || std::sqrt(vv) <= tol.equalVector() * mVector.length())
        return closestPointTo(pnt, tol);
    AcGeVector3d w = pnt - mPoint;
    w -= w.dotProduct(d) * d;
    return evalPoint(clampParam(w.dotProduct(v) / vv));
}

bool AcGeLinearEnt3d::isPlanar(AcGePlane& plane, const AcGeTol& tol) const
{
    const AcGeVector3d dir = direction();
    plane.set(mPoint, dir.lengthSqrd() > 0.0 ? dir.perpVector().normal(tol) : AcGeVector3d(0.0, 0.0, 1.0));
    return true;
}
