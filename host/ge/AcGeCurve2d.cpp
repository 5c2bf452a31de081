#include "ge/AcGeCurve2d.h"

#include "ge/GeCurveNumerics.h"
#include "ge/GeCurveProtocol.h"

#include <algorithm>
#include <cmath>

bool AcGeCurve2d::setInterval(const AcGeInterval&)
{
    return false;
}

void AcGeCurve2d::getInterval(AcGeInterval& range, AcGePoint2d& startPoint, AcGePoint2d& endPoint) const
{
    GeCurveProtocol::getInterval(*this, range, startPoint, endPoint);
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

// Twice the signed area of the polygon of `spans` equal parameter steps, measured from the
// start point (the chord closes it without adding anything).
static double polygonArea2(const AcGeCurve2d& curve, double startParam, double endParam, int spans)
{
    const AcGePoint2d origin = curve.evalPoint(startParam);
    double sum = 0.0;
    AcGeVector2d previous(0.0, 0.0);
    for (int i = 1; i <= spans; ++i)
    {
        const double t = i == spans ? endParam : startParam + (endParam - startParam) * i / spans;
        const AcGeVector2d current = curve.evalPoint(t) - origin;
        sum += previous.x * current.y - previous.y * current.x;
        previous = current;
    }
    return sum;
}

// The inscribed polygons' error falls with the square of the step: their Richardson
// combinations are refined until two agree within the tolerance.
bool AcGeCurve2d::area(double startParam, double endParam, double& value, const AcGeTol& tol) const
{
    if (!std::isfinite(startParam) || !std::isfinite(endParam))
        return false;
    if (startParam == endParam)
    {
        value = 0.0;
        return true;
    }
    int spans = 64;
    double coarse = polygonArea2(*this, startParam, endParam, spans);
    double estimate = coarse;
    for (int round = 0; round < 14; ++round)
    {
        spans *= 2;
        const double fine = polygonArea2(*this, startParam, endParam, spans);
        const double next = (4.0 * fine - coarse) / 3.0;
        const bool settled =
            round > 0 && std::fabs(next - estimate) <= tol.equalPoint() * std::max(1.0, std::fabs(next));
        estimate = next;
        coarse = fine;
        if (settled)
            break;
    }
    value = 0.5 * std::fabs(estimate);
    return true;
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
    return GeCurveNumerics::closestParam<AcGeCurve2d, AcGeVector2dArray>(*this, pnt,
                                                                         GeCurveProtocol::Identity());
}

bool AcGeCurve2d::isOn(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
    return distanceTo(pnt, tol) <= tol.equalPoint();
}

bool AcGeCurve2d::isOn(const AcGePoint2d& pnt, double& param, const AcGeTol& tol) const
{
    return GeCurveProtocol::isOn(*this, pnt, param, tol);
}

bool AcGeCurve2d::isOn(double param, const AcGeTol& tol) const
{
    return GeCurveProtocol::isOn(*this, param, tol);
}

bool AcGeCurve2d::isClosed(const AcGeTol& tol) const
{
    return GeCurveProtocol::isClosed(*this, tol);
}

bool AcGeCurve2d::hasStartPoint(AcGePoint2d& startPoint) const
{
    return GeCurveProtocol::hasEndPoint(*this, true, startPoint);
}

bool AcGeCurve2d::hasEndPoint(AcGePoint2d& endPoint) const
{
    return GeCurveProtocol::hasEndPoint(*this, false, endPoint);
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

void AcGeCurve2d::getSamplePoints(int numSample, AcGePoint2dArray& pointArray) const
{
    GeCurveProtocol::samplePoints(*this, numSample, pointArray);
}

// The base cannot cut an arbitrary curve: it answers a copy of the whole curve when the
// parameter lies at or beyond an end (the piece on that side null) and no pieces otherwise.
// Every curve that can be trimmed overrides this.
void AcGeCurve2d::getSplitCurves(double param, AcGeCurve2d*& piece1, AcGeCurve2d*& piece2) const
{
    GeCurveProtocol::splitAtEnds<AcGeCurve2d>(*this, param, piece1, piece2);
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
