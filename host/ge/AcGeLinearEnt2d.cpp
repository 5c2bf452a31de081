/*
 * Implements what 2D linear entities share, working from a base point and a vector that need not
 * be of unit length. Parameters therefore count multiples of the vector, and code comparing
 * against a point tolerance must first turn them into distances. The extent comes from the derived
 * class through the virtual getInterval. Much of the work goes to the GeLinearEntImpl templates,
 * while the steps that need a planar cross product or perpendicular stay here.
 */
#include "ge/AcGeLinearEnt2d.h"

#include "ge/AcGeLine2d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeRay2d.h"
#include "ge/GeCurveProtocol.h"
#include "ge/GeLinearEntImpl.h"

#include <algorithm>
#include <cmath>

namespace
{
// Zero for parallel vectors and positive when b lies counter-clockwise from a: (1, 0) and (0, 1)
// give 1.
double cross(const AcGeVector2d& a, const AcGeVector2d& b)
{
    return a.x * b.y - a.y * b.x;
}
} // namespace

void AcGeLinearEnt2d::paramRange(double& lower, double& upper) const
{
    GeLinearEntImpl::paramRange(*this, lower, upper);
}

double AcGeLinearEnt2d::clampParam(double param) const
{
    return GeLinearEntImpl::clampParam(*this, param);
}

AcGeVector2d AcGeLinearEnt2d::direction() const
{
    return GeLinearEntImpl::direction(mVector);
}

void AcGeLinearEnt2d::getLine(AcGeLine2d& line) const
{
    // The vector is passed on unscaled, so a parameter names the same point on the line as on this
    // entity.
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
    // Once the two are parallel, the offset of one base point settles the matter. Using
    // direction() keeps the vector's length out of the result: direction (1, 0) and offset (3, 2)
    // give a distance of 2.
    return std::fabs(cross(line.mPoint - mPoint, direction())) <= tol.equalPoint();
}

bool AcGeLinearEnt2d::intersectWith(const AcGeLinearEnt2d& line, AcGePoint2d& intPnt,
                                    const AcGeTol& tol) const
{
    using GeLinearEntImpl::Crossing;
    // Decides how the two carrier lines relate and is handed to the shared routine as a callback.
    // It divides by len1 and len2, so neither may be zero, and it fills `at` only when it answers
    // kMeet.
    auto crossing =
        [&](double lo1, double hi1, double len1, double lo2, double hi2, double len2, AcGePoint2d& at)
    {
        const double eps = tol.equalPoint();
        const AcGeVector2d d = line.mPoint - mPoint;
        const double denom = cross(mVector, line.mVector);
        // Dividing by both lengths leaves the sine of the angle between the vectors, so long
        // vectors do not look less parallel than short ones.
        if (std::fabs(denom) / (len1 * len2) > tol.equalVector())
        {
            // Crossing lines: the point on both within the tolerance of both extents.
            const double a = cross(d, line.mVector) / denom;
            // Each parameter comes from crossing the equation of the two lines with the other's
            // vector. Base (0, 0) with vector (2, 0) against base (1, -1) with vector (0, 1) gives
            // denom 2, a = 0.5 and b = 1, which both name (1, 0).
            const double b = cross(d, mVector) / denom;
            // Clamping leaves a parameter inside the extent unchanged, so the difference is the
            // overshoot, and the length turns it into a distance. A parameter of 1.01 on [0, 1]
            // with length 10 overshoots by 0.1.
            if (std::fabs(a - std::clamp(a, lo1, hi1)) * len1 <= eps &&
                std::fabs(b - std::clamp(b, lo2, hi2)) * len2 <= eps)
            {
                at = mPoint + a * mVector;
                return Crossing::kMeet;
            }
            return Crossing::kMiss;
        }
        // For parallel vectors this is the distance of the other base point from this line. The
        // extents are not looked at here.
        return std::fabs(cross(d, mVector)) / len1 <= eps ? Crossing::kCollinear : Crossing::kMiss;
    };
    return GeLinearEntImpl::intersectWith(*this, mPoint, mVector, line, line.mPoint, line.mVector, intPnt,
                                          tol, crossing);
}

bool AcGeLinearEnt2d::overlap(const AcGeLinearEnt2d& line, AcGeLinearEnt2d*& overlap,
                              const AcGeTol& tol) const
{
    return GeLinearEntImpl::overlap<AcGeLineSeg2d, AcGeRay2d, AcGeLine2d>(
        *this, mPoint, mVector, line, line.mPoint, line.mVector, overlap, tol);
}

AcGePoint2d AcGeLinearEnt2d::evalPoint(double param) const
{
    return mPoint + param * mVector;
}

AcGePoint2d AcGeLinearEnt2d::evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const
{
    // The parameter is not needed, because a straight line has the same derivatives everywhere.
    GeLinearEntImpl::derivatives(mVector, numDeriv, derivArray);
    return evalPoint(param);
}

double AcGeLinearEnt2d::paramOf(const AcGePoint2d& pnt, const AcGeTol&) const
{
    return GeLinearEntImpl::paramOf(*this, mPoint, mVector, pnt);
}

AcGePoint2d AcGeLinearEnt2d::closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
    // distanceTo and the isOn without a parameter both come through here, so a change to paramOf
    // shifts all three results.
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
    return GeCurveProtocol::isOn(*this, pnt, param, tol);
}

// A straight piece never closes on itself.
bool AcGeLinearEnt2d::isClosed(const AcGeTol&) const
{
    return false;
}

double AcGeLinearEnt2d::length(double fromParam, double toParam, double) const
{
    // The order of the parameters does not matter, and they are not clamped to the extent: from
    // 0.5 to 0.1 with a vector of length 5 gives 2.
    return std::fabs(toParam - fromParam) * mVector.length();
}

double AcGeLinearEnt2d::paramAtLength(double datumParam, double length, bool posParamDir, double) const
{
    return GeLinearEntImpl::paramAtLength(*this, mVector, datumParam, length, posParamDir);
}

void AcGeLinearEnt2d::getSamplePoints(double fromParam, double toParam, double, AcGePoint2dArray& pointArray,
                                      AcGeDoubleArray& paramArray) const
{
    GeLinearEntImpl::getSamplePoints(*this, fromParam, toParam, pointArray, paramArray);
}

// A degenerate entity (no direction) has no side to offset to: nothing is appended. The
// extension type does not matter for a single straight piece.
void AcGeLinearEnt2d::getTrimmedOffset(double distance, AcGeVoidPointerArray& offsetCurveList,
                                       AcGe::OffsetCrvExtType, const AcGeTol&) const
{
    const AcGeVector2d dir = direction();
    if (dir.lengthSqrd() == 0.0)
        return;
    // copy() keeps the derived kind and its interval, so moving the base point shifts the whole
    // piece sideways, to the left of the direction for a positive distance. The new object leaves
    // through the list and is not deleted here.
    AcGeLinearEnt2d* piece = copy();
    piece->mPoint += distance * dir.perpVector();
    offsetCurveList.append(piece);
}

AcGeBoundBlock2d AcGeLinearEnt2d::orthoBoundBlock() const
{
    // The virtual call brings in the derived extent: a segment gives its own bounds, a line an
    // interval open at both ends.
    AcGeInterval range;
    getInterval(range);
    return orthoBoundBlock(range);
}

AcGeBoundBlock2d AcGeLinearEnt2d::orthoBoundBlock(const AcGeInterval& range) const
{
    return GeLinearEntImpl::orthoBoundBlock<AcGeBoundBlock2d>(*this, mPoint, mVector, range, 2);
}

AcGeEntity2d& AcGeLinearEnt2d::transformBy(const AcGeMatrix2d& xfm)
{
    // Only the point and vector are handed over. A segment's interval stays as it is, so scaling
    // shows in the vector's length and not in the parameters.
    GeLinearEntImpl::transformBy(mPoint, mVector, xfm);
    return *this;
}
