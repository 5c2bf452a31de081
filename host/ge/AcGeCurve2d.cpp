#include "ge/AcGeCurve2d.h"

#include "ge/GeCurveNumerics.h"

#include <cmath>

namespace
{
// The closest-point engine measures plain distances in 2D.
struct Identity2d
{
    const AcGeVector2d& operator()(const AcGeVector2d& v) const { return v; }
};
} // namespace

bool AcGeCurve2d::setInterval(const AcGeInterval&)
{
    return false;
}

void AcGeCurve2d::getInterval(AcGeInterval& range, AcGePoint2d& startPoint, AcGePoint2d& endPoint) const
{
    getInterval(range);
    if (range.isBoundedBelow())
        startPoint = evalPoint(range.lowerBound());
    if (range.isBoundedAbove())
        endPoint = evalPoint(range.upperBound());
}

// Derivatives by finite differences of evalPoint; curves that know theirs override this.
// At most three derivatives are answered.
AcGePoint2d AcGeCurve2d::evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const
{
    const int count = numDeriv < 0 ? 0 : (numDeriv > 3 ? 3 : numDeriv);
    derivArray.setLogicalLength(count);
    if (count > 0)
        GeCurveNumerics::finiteDifferences(*this, param, count, derivArray);
    return evalPoint(param);
}

AcGePoint2d AcGeCurve2d::closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
    return evalPoint(paramOf(pnt, tol));
}

double AcGeCurve2d::distanceTo(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
    return closestPointTo(pnt, tol).distanceTo(pnt);
}

double AcGeCurve2d::paramOf(const AcGePoint2d& pnt, const AcGeTol&) const
{
    return GeCurveNumerics::closestParam<AcGeCurve2d, AcGeVector2dArray>(*this, pnt, Identity2d());
}

bool AcGeCurve2d::isOn(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
    return distanceTo(pnt, tol) <= tol.equalPoint();
}

bool AcGeCurve2d::isOn(const AcGePoint2d& pnt, double& param, const AcGeTol& tol) const
{
    const double t = paramOf(pnt, tol);
    if (evalPoint(t).distanceTo(pnt) > tol.equalPoint())
        return false;
    param = t;
    return true;
}

// The parameter lies in the interval, its bounds widened by the point tolerance.
bool AcGeCurve2d::isOn(double param, const AcGeTol& tol) const
{
    AcGeInterval range;
    getInterval(range);
    const double eps = tol.equalPoint();
    if (range.isBoundedBelow() && param < range.lowerBound() - eps)
        return false;
    if (range.isBoundedAbove() && param > range.upperBound() + eps)
        return false;
    return true;
}

bool AcGeCurve2d::isClosed(const AcGeTol& tol) const
{
    AcGeInterval range;
    getInterval(range);
    if (!range.isBoundedBelow() || !range.isBoundedAbove())
        return false;
    return evalPoint(range.lowerBound()).isEqualTo(evalPoint(range.upperBound()), tol);
}

bool AcGeCurve2d::hasStartPoint(AcGePoint2d& startPoint) const
{
    AcGeInterval range;
    getInterval(range);
    if (!range.isBoundedBelow())
        return false;
    startPoint = evalPoint(range.lowerBound());
    return true;
}

bool AcGeCurve2d::hasEndPoint(AcGePoint2d& endPoint) const
{
    AcGeInterval range;
    getInterval(range);
    if (!range.isBoundedAbove())
        return false;
    endPoint = evalPoint(range.upperBound());
    return true;
}

double AcGeCurve2d::length(double fromParam, double toParam, double tol) const
{
    return GeCurveNumerics::arcLength<AcGeCurve2d, AcGeVector2dArray>(*this, fromParam, toParam, tol);
}

double AcGeCurve2d::paramAtLength(double datumParam, double length, bool posParamDir, double tol) const
{
    return GeCurveNumerics::paramAtLength<AcGeCurve2d, AcGeVector2dArray>(*this, datumParam, length,
                                                                          posParamDir, tol);
}

void AcGeCurve2d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                  AcGePoint2dArray& pointArray, AcGeDoubleArray& paramArray) const
{
    GeCurveNumerics::samplePoints(*this, fromParam, toParam, approxEps, pointArray, paramArray);
}

// Equal parameter steps over a bounded interval, both ends included; the array is emptied
// first. One sample is the start point; an unbounded curve or a count below 1 gives nothing.
void AcGeCurve2d::getSamplePoints(int numSample, AcGePoint2dArray& pointArray) const
{
    pointArray.setLogicalLength(0);
    AcGeInterval range;
    getInterval(range);
    if (numSample < 1 || !range.isBoundedBelow() || !range.isBoundedAbove())
        return;
    const double lower = range.lowerBound();
    const double upper = range.upperBound();
    if (numSample == 1)
    {
        pointArray.append(evalPoint(lower));
        return;
    }
    for (int i = 0; i < numSample; ++i)
    {
        const double t = i + 1 == numSample ? upper : lower + (upper - lower) * i / (numSample - 1);
        pointArray.append(evalPoint(t));
    }
}

// The base cannot cut an arbitrary curve: it answers a copy of the whole curve when the
// parameter lies at or beyond an end (the piece on that side null) and no pieces otherwise.
// Every curve that can be trimmed overrides this.
void AcGeCurve2d::getSplitCurves(double param, AcGeCurve2d*& piece1, AcGeCurve2d*& piece2) const
{
    piece1 = nullptr;
    piece2 = nullptr;
    AcGeInterval range;
    getInterval(range);
    if (range.isBoundedBelow() && param <= range.lowerBound())
        piece2 = copy();
    else if (range.isBoundedAbove() && param >= range.upperBound())
        piece1 = copy();
}

// The base knows no offset construction: it appends nothing. Curves that can be offset
// override this.
void AcGeCurve2d::getTrimmedOffset(double, AcGeVoidPointerArray&, AcGe::OffsetCrvExtType,
                                   const AcGeTol&) const
{
}

AcGeBoundBlock2d AcGeCurve2d::orthoBoundBlock() const
{
    AcGeInterval range;
    getInterval(range);
    return orthoBoundBlock(range);
}

AcGeBoundBlock2d AcGeCurve2d::orthoBoundBlock(const AcGeInterval& range) const
{
    double lower = 0.0;
    double upper = 0.0;
    GeCurveNumerics::finiteRange(range, lower, upper);
    AcGePoint2d minPt;
    AcGePoint2d maxPt;
    GeCurveNumerics::boundingBox(*this, lower, upper, 2, minPt, maxPt);
    return AcGeBoundBlock2d(minPt, maxPt);
}
