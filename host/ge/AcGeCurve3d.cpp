#include "ge/AcGeCurve3d.h"

#include "ge/GeCurveNumerics.h"
#include "ge/GeCurveProtocol.h"

#include <cmath>

namespace
{
// Removes the part of a vector along the unit direction `dir`: distances seen along `dir`.
struct AlongDirection
{
    AcGeVector3d dir;
    AcGeVector3d operator()(const AcGeVector3d& v) const { return v - v.dotProduct(dir) * dir; }
};
} // namespace

bool AcGeCurve3d::setInterval(const AcGeInterval&)
{
    return false;
}

void AcGeCurve3d::getInterval(AcGeInterval& range, AcGePoint3d& startPoint, AcGePoint3d& endPoint) const
{
    GeCurveProtocol::getInterval(*this, range, startPoint, endPoint);
}

// Derivatives by finite differences of evalPoint; curves that know theirs override this.
// At most three derivatives are answered.
AcGePoint3d AcGeCurve3d::evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const
{
    const int count = numDeriv < 0 ? 0 : (numDeriv > 3 ? 3 : numDeriv);
    derivArray.setLogicalLength(count);
    if (count > 0)
        GeCurveNumerics::finiteDifferences(*this, param, count, derivArray);
    return evalPoint(param);
}

AcGePoint3d AcGeCurve3d::closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    return evalPoint(paramOf(pnt, tol));
}

double AcGeCurve3d::distanceTo(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    return closestPointTo(pnt, tol).distanceTo(pnt);
}

double AcGeCurve3d::paramOf(const AcGePoint3d& pnt, const AcGeTol&) const
{
    return GeCurveNumerics::closestParam<AcGeCurve3d, AcGeVector3dArray>(*this, pnt,
                                                                         GeCurveProtocol::Identity());
}

bool AcGeCurve3d::isOn(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    return distanceTo(pnt, tol) <= tol.equalPoint();
}

bool AcGeCurve3d::isOn(const AcGePoint3d& pnt, double& param, const AcGeTol& tol) const
{
    return GeCurveProtocol::isOn(*this, pnt, param, tol);
}

bool AcGeCurve3d::isOn(double param, const AcGeTol& tol) const
{
    return GeCurveProtocol::isOn(*this, param, tol);
}

bool AcGeCurve3d::isClosed(const AcGeTol& tol) const
{
    return GeCurveProtocol::isClosed(*this, tol);
}

bool AcGeCurve3d::hasStartPoint(AcGePoint3d& startPoint) const
{
    return GeCurveProtocol::hasEndPoint(*this, true, startPoint);
}

bool AcGeCurve3d::hasEndPoint(AcGePoint3d& endPoint) const
{
    return GeCurveProtocol::hasEndPoint(*this, false, endPoint);
}

double AcGeCurve3d::length(double fromParam, double toParam, double tol) const
{
    return GeCurveNumerics::arcLength<AcGeCurve3d, AcGeVector3dArray>(*this, fromParam, toParam, tol);
}

double AcGeCurve3d::paramAtLength(double datumParam, double length, bool posParamDir, double tol) const
{
    return GeCurveNumerics::paramAtLength<AcGeCurve3d, AcGeVector3dArray>(*this, datumParam, length,
                                                                          posParamDir, tol);
}

void AcGeCurve3d::getSamplePoints(double fromParam, double toParam, double approxEps,
                                  AcGePoint3dArray& pointArray, AcGeDoubleArray& paramArray) const
{
    GeCurveNumerics::samplePoints(*this, fromParam, toParam, approxEps, pointArray, paramArray);
}

void AcGeCurve3d::getSamplePoints(int numSample, AcGePoint3dArray& pointArray) const
{
    GeCurveProtocol::samplePoints(*this, numSample, pointArray);
}

// The base cannot cut an arbitrary curve: it answers a copy of the whole curve when the
// parameter lies at or beyond an end (the piece on that side null) and no pieces otherwise.
// Every curve that can be trimmed overrides this.
void AcGeCurve3d::getSplitCurves(double param, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const
{
    GeCurveProtocol::splitAtEnds<AcGeCurve3d>(*this, param, piece1, piece2);
}

// The base knows no offset construction: it appends nothing. Curves that can be offset
// override this.
void AcGeCurve3d::getTrimmedOffset(double, const AcGeVector3d&, AcGeVoidPointerArray&, AcGe::OffsetCrvExtType,
                                   const AcGeTol&) const
{
}

AcGeBoundBlock3d AcGeCurve3d::orthoBoundBlock() const
{
    AcGeInterval range;
    getInterval(range);
    return orthoBoundBlock(range);
}

AcGeBoundBlock3d AcGeCurve3d::orthoBoundBlock(const AcGeInterval& range) const
{
    double lower = 0.0;
    double upper = 0.0;
    GeCurveNumerics::finiteRange(range, lower, upper);
    AcGePoint3d minPt;
    AcGePoint3d maxPt;
    GeCurveNumerics::boundingBox(*this, lower, upper, 3, minPt, maxPt);
    return AcGeBoundBlock3d(minPt, maxPt);
}

// Minimises the distance between the curve and the line through `pnt` along the direction;
// a zero direction falls back to the plain closest point.
AcGePoint3d AcGeCurve3d::projClosestPointTo(const AcGePoint3d& pnt, const AcGeVector3d& projectDirection,
                                            const AcGeTol& tol) const
{
    if (projectDirection.isZeroLength(tol))
        return closestPointTo(pnt, tol);
    const AlongDirection map{projectDirection.normal(tol)};
    return evalPoint(GeCurveNumerics::closestParam<AcGeCurve3d, AcGeVector3dArray>(*this, pnt, map));
}

// Samples the curve at 64 equal parameter steps, spans the plane by the sample farthest from
// the first and the sample farthest from their chord line, and checks that every sample and
// the middle of every span lie within the point tolerance of it.
// Collinear samples (a straight curve) give a plane through them whose normal is the
// perpendicular vector of their direction. A curve that is a single point gives the plane
// through it normal to Z.
bool AcGeCurve3d::isPlanar(AcGePlane& plane, const AcGeTol& tol) const
{
    AcGeInterval range;
    getInterval(range);
    double lower = 0.0;
    double upper = 0.0;
    GeCurveNumerics::finiteRange(range, lower, upper);
    constexpr int n = 64;
    AcGePoint3dArray pts(n + 1);
    for (int i = 0; i <= n; ++i)
        pts.append(evalPoint(i == n ? upper : lower + (upper - lower) * i / n));
    const AcGePoint3d origin = pts[0];
    int far = 0;
    for (int i = 1; i <= n; ++i)
        if (pts[i].distanceTo(origin) > pts[far].distanceTo(origin))
            far = i;
    const AcGeVector3d axis = pts[far] - origin;
    if (axis.length() <= tol.equalPoint())
    {
        plane = AcGePlane(origin, AcGeVector3d::kZAxis);
        return true;
    }
    const AcGeVector3d unitAxis = axis / axis.length();
    int off = 0;
    double offDist = 0.0;
    for (int i = 0; i <= n; ++i)
    {
        const double d = (pts[i] - origin).crossProduct(unitAxis).length();
        if (d > offDist)
        {
            offDist = d;
            off = i;
        }
    }
    if (offDist <= tol.equalPoint())
    {
        plane = AcGePlane(origin, unitAxis.perpVector().normal(tol));
        return true;
    }
    const AcGeVector3d normal = axis.crossProduct(pts[off] - origin).normal(tol);
    for (int i = 0; i <= n; ++i)
    {
        if (std::fabs((pts[i] - origin).dotProduct(normal)) > tol.equalPoint())
            return false;
        // Between samples too: the middle of every span.
        if (i < n)
        {
            const double mid = lower + (upper - lower) * (i + 0.5) / n;
            if (std::fabs((evalPoint(mid) - origin).dotProduct(normal)) > tol.equalPoint())
                return false;
        }
    }
    plane = AcGePlane(origin, normal);
    return true;
}
