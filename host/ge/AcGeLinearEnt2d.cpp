#include "ge/AcGeLinearEnt2d.h"

#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeRay2d.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr double kInf = std::numeric_limits<double>::infinity();

double cross(const AcGeVector2d& a, const AcGeVector2d& b)
{
    return a.x * b.y - a.y * b.x;
}

// Coordinate k of base + t * vec, where t may be infinite (a coordinate that does not change
// along the entity stays finite).
double coordAt(const AcGePoint2d& base, const AcGeVector2d& vec, double t, int k)
{
    if (std::isinf(t))
        return vec[k] == 0.0 ? base[k] : ((t > 0.0) == (vec[k] > 0.0) ? kInf : -kInf);
    return base[k] + t * vec[k];
}

// The common part of two collinear entities as a parameter range [lower, upper] of the first
// one (infinite where unbounded; upper < lower when they are apart). The vectors are parallel
// and non-zero.
void commonRange(const AcGePoint2d& p1, const AcGeVector2d& v1, double lo1, double hi1, const AcGePoint2d& p2,
                 const AcGeVector2d& v2, double lo2, double hi2, double& lower, double& upper)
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

void AcGeLinearEnt2d::paramRange(double& lower, double& upper) const
{
    AcGeInterval range;
    getInterval(range);
    lower = range.isBoundedBelow() ? range.lowerBound() : -kInf;
    upper = range.isBoundedAbove() ? range.upperBound() : kInf;
}

double AcGeLinearEnt2d::clampParam(double param) const
{
    double lower = 0.0;
    double upper = 0.0;
    paramRange(lower, upper);
    return std::clamp(param, lower, upper);
}

AcGeVector2d AcGeLinearEnt2d::direction() const
{
    const double len = mVector.length();
    return len > 0.0 ? mVector / len : AcGeVector2d(0.0, 0.0);
}

void AcGeLinearEnt2d::getLine(AcGeLine2d& line) const
{
    line.set(mPoint, mVector);
}

void AcGeLinearEnt2d::getPerpLine(const AcGePoint2d& pnt, AcGeLine2d& perpLine) const
{
    perpLine.set(pnt, direction().perpVector());
}

bool AcGeLinearEnt2d::isParallelTo(const AcGeLinearEnt2d& line, const AcGeTol& tol) const
{
    return mVector.isParallelTo(line.mVector, tol);
}

bool AcGeLinearEnt2d::isPerpendicularTo(const AcGeLinearEnt2d& line, const AcGeTol& tol) const
{
    return mVector.isPerpendicularTo(line.mVector, tol);
}

bool AcGeLinearEnt2d::isColinearTo(const AcGeLinearEnt2d& line, const AcGeTol& tol) const
{
    if (!isParallelTo(line, tol))
        return false;
    return std::fabs(cross(line.mPoint - mPoint, direction())) <= tol.equalPoint();
}

bool AcGeLinearEnt2d::intersectWith(const AcGeLinearEnt2d& line, AcGePoint2d& intPnt,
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
        const AcGePoint2d p =
            point1 ? evalPoint(std::isinf(lo1) ? 0.0 : lo1) : line.evalPoint(std::isinf(lo2) ? 0.0 : lo2);
        if (!(point1 ? line.isOn(p, tol) : isOn(p, tol)))
            return false;
        intPnt = p;
        return true;
    }

    const AcGeVector2d d = line.mPoint - mPoint;
    const double denom = cross(mVector, line.mVector);
    if (std::fabs(denom) / (len1 * len2) > tol.equalVector())
    {
        // Crossing lines: the point on both within the tolerance of both extents.
        const double a = cross(d, line.mVector) / denom;
        const double b = cross(d, mVector) / denom;
        if (std::fabs(a - std::clamp(a, lo1, hi1)) * len1 <= eps &&
            std::fabs(b - std::clamp(b, lo2, hi2)) * len2 <= eps)
        {
            intPnt = mPoint + a * mVector;
            return true;
        }
    }
    else if (std::fabs(cross(d, mVector)) / len1 <= eps)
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

bool AcGeLinearEnt2d::overlap(const AcGeLinearEnt2d& line, AcGeLinearEnt2d*& overlap,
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
        overlap = new AcGeLineSeg2d(evalPoint(lower), evalPoint(upper));
    else if (below)
        overlap = new AcGeRay2d(evalPoint(lower), mVector);
    else if (above)
        overlap = new AcGeRay2d(evalPoint(upper), -mVector); // unbounded backwards: runs from its end
    else
        overlap = new AcGeLine2d(mPoint, mVector);
    return true;
}

AcGePoint2d AcGeLinearEnt2d::evalPoint(double param) const
{
    return mPoint + param * mVector;
}

// The first derivative is the vector; every higher one is zero.
AcGePoint2d AcGeLinearEnt2d::evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const
{
    derivArray.setLogicalLength(0);
    for (int i = 0; i < numDeriv; ++i)
        derivArray.append(i == 0 ? mVector : AcGeVector2d(0.0, 0.0));
    return evalPoint(param);
}

// The parameter of the point's projection onto the line, moved into the extent.
double AcGeLinearEnt2d::paramOf(const AcGePoint2d& pnt, const AcGeTol&) const
{
    const double len2 = mVector.lengthSqrd();
    const double t = len2 > 0.0 ? (pnt - mPoint).dotProduct(mVector) / len2 : 0.0;
    return clampParam(t);
}

AcGePoint2d AcGeLinearEnt2d::closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
    return evalPoint(paramOf(pnt, tol));
}

double AcGeLinearEnt2d::distanceTo(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
    return closestPointTo(pnt, tol).distanceTo(pnt);
}

bool AcGeLinearEnt2d::isOn(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
    return distanceTo(pnt, tol) <= tol.equalPoint();
}

bool AcGeLinearEnt2d::isOn(const AcGePoint2d& pnt, double& param, const AcGeTol& tol) const
{
    const double t = paramOf(pnt, tol);
    if (evalPoint(t).distanceTo(pnt) > tol.equalPoint())
        return false;
    param = t;
    return true;
}

// A straight piece never closes on itself.
bool AcGeLinearEnt2d::isClosed(const AcGeTol&) const
{
    return false;
}

double AcGeLinearEnt2d::length(double fromParam, double toParam, double) const
{
    return std::fabs(toParam - fromParam) * mVector.length();
}

// Walks `length` from the datum (a negative length walks the other way), clamped to the
// extent. A zero-length vector answers the datum.
double AcGeLinearEnt2d::paramAtLength(double datumParam, double length, bool posParamDir, double) const
{
    const double len = mVector.length();
    if (!(len > 0.0))
        return datumParam;
    const double t = datumParam + (posParamDir ? length : -length) / len;
    return clampParam(t);
}

// The arrays are emptied first, as the curve protocol does.
void AcGeLinearEnt2d::getSamplePoints(double fromParam, double toParam, double, AcGePoint2dArray& pointArray,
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

// A degenerate entity (no direction) has no side to offset to: nothing is appended. The
// extension type does not matter for a single straight piece.
void AcGeLinearEnt2d::getTrimmedOffset(double distance, AcGeVoidPointerArray& offsetCurveList,
                                       AcGe::OffsetCrvExtType, const AcGeTol&) const
{
    const AcGeVector2d dir = direction();
    if (dir.lengthSqrd() == 0.0)
        return;
    AcGeLinearEnt2d* piece = copy();
    piece->mPoint += distance * dir.perpVector();
    offsetCurveList.append(piece);
}

AcGeBoundBlock2d AcGeLinearEnt2d::orthoBoundBlock() const
{
    AcGeInterval range;
    getInterval(range);
    return orthoBoundBlock(range);
}

// The box of the part of the entity inside `range`; a range that misses the extent gives the
// box of the nearest end.
AcGeBoundBlock2d AcGeLinearEnt2d::orthoBoundBlock(const AcGeInterval& range) const
{
    double lower = 0.0;
    double upper = 0.0;
    paramRange(lower, upper);
    const double a = std::clamp(range.isBoundedBelow() ? range.lowerBound() : -kInf, lower, upper);
    const double b = std::clamp(range.isBoundedAbove() ? range.upperBound() : kInf, lower, upper);
    AcGePoint2d p1;
    AcGePoint2d p2;
    for (int k = 0; k < 2; ++k)
    {
        p1[k] = coordAt(mPoint, mVector, a, k);
        p2[k] = coordAt(mPoint, mVector, b, k);
    }
    return AcGeBoundBlock2d(p1, p2);
}

// The point and the point one vector further are transformed, so any affine map (shears and
// unequal scales included) carries the entity and its parameterisation along.
AcGeEntity2d& AcGeLinearEnt2d::transformBy(const AcGeMatrix2d& xfm)
{
    AcGePoint2d head = mPoint + mVector;
    mPoint.transformBy(xfm);
    head.transformBy(xfm);
    mVector = head - mPoint;
    return *this;
}
