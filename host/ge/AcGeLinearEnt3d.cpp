#include "ge/AcGeLinearEnt3d.h"

#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeRay3d.h"
#include "ge/GeCurveProtocol.h"
#include "ge/GeLinearEntImpl.h"
#include "ge/GeProjection.h"

#include <algorithm>
#include <cmath>

namespace
{
// Distance from the line through `base` with unit direction `unit` to `pnt`.
double lineDistance(const AcGePoint3d& base, const AcGeVector3d& unit, const AcGePoint3d& pnt)
{
    return (pnt - base).crossProduct(unit).length();
}
} // namespace

void AcGeLinearEnt3d::paramRange(double& lower, double& upper) const
{
    GeLinearEntImpl::paramRange(*this, lower, upper);
}

double AcGeLinearEnt3d::clampParam(double param) const
{
    return GeLinearEntImpl::clampParam(*this, param);
}

AcGeVector3d AcGeLinearEnt3d::direction() const
{
    return GeLinearEntImpl::direction(mVector);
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
    using GeLinearEntImpl::Crossing;
    auto crossing =
        [&](double lo1, double hi1, double len1, double lo2, double hi2, double len2, AcGePoint3d& at)
    {
        const double eps = tol.equalPoint();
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
            // Skew or crossing lines: they meet when the closest points are within the tolerance
            // of each other and of both extents; the answer is the middle of the two.
            const double a = (bb * ee - cc * dd) / denom;
            const double b = (aa * ee - bb * dd) / denom;
            const AcGePoint3d x1 = mPoint + a * v1;
            const AcGePoint3d x2 = line.mPoint + b * v2;
            if (x1.distanceTo(x2) <= eps && std::fabs(a - std::clamp(a, lo1, hi1)) * len1 <= eps &&
                std::fabs(b - std::clamp(b, lo2, hi2)) * len2 <= eps)
            {
                at = x1 + 0.5 * (x2 - x1);
                return Crossing::kMeet;
            }
            return Crossing::kMiss;
        }
        return lineDistance(mPoint, v1 / len1, line.mPoint) <= eps ? Crossing::kCollinear : Crossing::kMiss;
    };
    return GeLinearEntImpl::intersectWith(*this, mPoint, mVector, line, line.mPoint, line.mVector, intPnt,
                                          tol, crossing);
}

bool AcGeLinearEnt3d::projIntersectWith(const AcGeLinearEnt3d& line, const AcGeVector3d& projDir,
                                        AcGePoint3d& pntOnThisLine, AcGePoint3d& pntOnOtherLine,
                                        const AcGeTol& tol) const
{
    GeProjection view;
    if (!view.setDirection(projDir))
        return false;
    const double eps = tol.equalPoint();
    double lo1 = 0.0, hi1 = 0.0, lo2 = 0.0, hi2 = 0.0;
    paramRange(lo1, hi1);
    line.paramRange(lo2, hi2);
    const AcGeVector3d v1 = view.flat(mVector);
    const AcGeVector3d v2 = view.flat(line.mVector);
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
        if (view.flat(p - line.evalPoint(anyParam(lo2))).length() > eps)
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
        const AcGeVector3d rel = view.flat(p - lineEnt.mPoint);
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
    const double denom = view.cross(v1, v2);
    if (std::fabs(denom) / (len1 * len2) <= tol.equalVector())
        return false;
    const AcGeVector3d w = view.flat(mPoint - line.mPoint);
    const double a = view.cross(v2, w) / denom;
    const double b = view.cross(v1, w) / denom;
    if (!within(a, lo1, hi1, len1) || !within(b, lo2, hi2, len2))
        return false;
    pntOnThisLine = evalPoint(std::clamp(a, lo1, hi1));
    pntOnOtherLine = line.evalPoint(std::clamp(b, lo2, hi2));
    return true;
}

bool AcGeLinearEnt3d::overlap(const AcGeLinearEnt3d& line, AcGeLinearEnt3d*& overlap,
                              const AcGeTol& tol) const
{
    return GeLinearEntImpl::overlap<AcGeLineSeg3d, AcGeRay3d, AcGeLine3d>(
        *this, mPoint, mVector, line, line.mPoint, line.mVector, overlap, tol);
}

AcGePoint3d AcGeLinearEnt3d::evalPoint(double param) const
{
    return mPoint + param * mVector;
}

AcGePoint3d AcGeLinearEnt3d::evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const
{
    GeLinearEntImpl::derivatives(mVector, numDeriv, derivArray);
    return evalPoint(param);
}

double AcGeLinearEnt3d::paramOf(const AcGePoint3d& pnt, const AcGeTol&) const
{
    return GeLinearEntImpl::paramOf(*this, mPoint, mVector, pnt);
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
    return GeCurveProtocol::isOn(*this, pnt, param, tol);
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

double AcGeLinearEnt3d::paramAtLength(double datumParam, double length, bool posParamDir, double) const
{
    return GeLinearEntImpl::paramAtLength(*this, mVector, datumParam, length, posParamDir);
}

void AcGeLinearEnt3d::getSamplePoints(double fromParam, double toParam, double, AcGePoint3dArray& pointArray,
                                      AcGeDoubleArray& paramArray) const
{
    GeLinearEntImpl::getSamplePoints(*this, fromParam, toParam, pointArray, paramArray);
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

AcGeBoundBlock3d AcGeLinearEnt3d::orthoBoundBlock(const AcGeInterval& range) const
{
    return GeLinearEntImpl::orthoBoundBlock<AcGeBoundBlock3d>(*this, mPoint, mVector, range, 3);
}

AcGeEntity3d& AcGeLinearEnt3d::transformBy(const AcGeMatrix3d& xfm)
{
    GeLinearEntImpl::transformBy(mPoint, mVector, xfm);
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
