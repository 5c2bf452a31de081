/*
 * Implements the polyline in space as a thin layer over the GePolylineImpl templates, the same
 * ones that serve the planar polyline. The vertex array is the whole state of the curve, so edits,
 * transforms and reversal change that array and later queries read from it. A change to a
 * template's behaviour therefore reaches both polyline classes.
 */
#include "ge/AcGePolyline3d.h"

#include "ge/GePolylineImpl.h"

AcGePolyline3d::AcGePolyline3d() = default;

AcGePolyline3d::AcGePolyline3d(const AcGePoint3dArray& points) : mPoints(points) {}

AcGePoint3d AcGePolyline3d::fitPointAt(int idx) const
{
    return GePolylineImpl::fitPointAt(mPoints, idx);
}

AcGePolyline3d& AcGePolyline3d::setFitPointAt(int idx, const AcGePoint3d& point)
{
    GePolylineImpl::setFitPointAt(mPoints, idx, point);
    return *this;
}

bool AcGePolyline3d::isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol) const
{
    // Another kind of curve is unequal even if it traces the same points; the check also makes the
    // cast below valid.
    if (other.type() != AcGe::kPolyline3d)
        return false;
    return GePolylineImpl::isEqualTo(mPoints, static_cast<const AcGePolyline3d&>(other).mPoints, tol);
}

AcGePolyline3d& AcGePolyline3d::transformBy(const AcGeMatrix3d& xfm)
{
    // Transforming the vertices is enough because the pieces between them are not stored. The
    // vertex count, and with it the parameter range, stays as it was.
    GePolylineImpl::transformBy(mPoints, xfm);
    return *this;
}

void AcGePolyline3d::getInterval(AcGeInterval& range) const
{
    GePolylineImpl::getInterval(mPoints, range);
}

AcGePolyline3d& AcGePolyline3d::reverseParam()
{
    // With 4 vertices the range is [0, 3], and the point that was at 0.5 is afterwards at 2.5.
    mPoints.reverse();
    return *this;
}

int AcGePolyline3d::pieceOf(double param, double& local) const
{
    return GePolylineImpl::pieceOf(mPoints, param, local);
}

AcGePoint3d AcGePolyline3d::evalPoint(double param) const
{
    // Parameter 2.25 lies a quarter of the way from vertex 2 to vertex 3, whatever the length of
    // that piece.
    return GePolylineImpl::evalPoint(mPoints, param);
}

AcGePoint3d AcGePolyline3d::evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const
{
    return GePolylineImpl::evalPoint(mPoints, param, numDeriv, derivArray);
}

// The unnamed tolerance has no effect on the result.
double AcGePolyline3d::paramOf(const AcGePoint3d& pnt, const AcGeTol&) const
{
    return GePolylineImpl::paramOf(mPoints, pnt);
}

AcGePoint3d AcGePolyline3d::closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    // Goes through the parameter, so among equally close points this picks the same one as
    // paramOf.
    return evalPoint(paramOf(pnt, tol));
}

// Takes no notice of the tolerance, since the length of straight pieces needs no approximation.
double AcGePolyline3d::length(double fromParam, double toParam, double) const
{
    return GePolylineImpl::length(mPoints, fromParam, toParam);
}

double AcGePolyline3d::paramAtLength(double datumParam, double length, bool posParamDir, double) const
{
    return GePolylineImpl::paramAtLength(mPoints, datumParam, length, posParamDir);
}

// The unnamed argument is the approximation tolerance; chords match the curve exactly, so it
// cannot change the sampling.
void AcGePolyline3d::getSamplePoints(double fromParam, double toParam, double, AcGePoint3dArray& pointArray,
                                     AcGeDoubleArray& paramArray) const
{
    GePolylineImpl::getSamplePoints(mPoints, fromParam, toParam, pointArray, paramArray);
}

void AcGePolyline3d::getSplitCurves(double param, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const
{
    GePolylineImpl::getSplitCurves(*this, mPoints, param, piece1, piece2);
}

AcGeBoundBlock3d AcGePolyline3d::orthoBoundBlock() const
{
    return GePolylineImpl::orthoBoundBlock<AcGeBoundBlock3d>(mPoints);
}

AcGeBoundBlock3d AcGePolyline3d::orthoBoundBlock(const AcGeInterval& range) const
{
    return GePolylineImpl::orthoBoundBlock<AcGeBoundBlock3d>(mPoints, range);
}
