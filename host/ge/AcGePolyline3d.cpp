#include "ge/AcGePolyline3d.h"

#include <algorithm>
#include <cmath>
#include <vector>

AcGePolyline3d::AcGePolyline3d() = default;

AcGePolyline3d::AcGePolyline3d(const AcGePoint3dArray& points) : mPoints(points) {}

AcGePoint3d AcGePolyline3d::fitPointAt(int idx) const
{
    if (idx < 0 || idx >= mPoints.length())
        return AcGePoint3d::kOrigin;
    return mPoints[idx];
}

AcGePolyline3d& AcGePolyline3d::setFitPointAt(int idx, const AcGePoint3d& point)
{
    if (idx >= 0 && idx < mPoints.length())
        mPoints[idx] = point;
    return *this;
}

bool AcGePolyline3d::isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol) const
{
    if (other.type() != AcGe::kPolyline3d)
        return false;
    const auto& o = static_cast<const AcGePolyline3d&>(other);
    if (o.mPoints.length() != mPoints.length())
        return false;
    for (int i = 0; i < mPoints.length(); ++i)
        if (!mPoints[i].isEqualTo(o.mPoints[i], tol))
            return false;
    return true;
}

AcGePolyline3d& AcGePolyline3d::transformBy(const AcGeMatrix3d& xfm)
{
    for (AcGePoint3d& p : mPoints)
        p.transformBy(xfm);
    return *this;
}

void AcGePolyline3d::getInterval(AcGeInterval& range) const
{
    range.set(0.0, mPoints.length() > 1 ? mPoints.length() - 1.0 : 0.0);
}

AcGePolyline3d& AcGePolyline3d::reverseParam()
{
    mPoints.reverse();
    return *this;
}

int AcGePolyline3d::pieceOf(double param, double& local) const
{
    const int last = mPoints.length() - 2;
    int i = 0;
    if (last > 0)
        i = param >= last ? last : (param <= 0.0 ? 0 : static_cast<int>(std::floor(param)));
    local = param - i;
    return i;
}

AcGePoint3d AcGePolyline3d::evalPoint(double param) const
{
    const int n = mPoints.length();
    if (n == 0)
        return AcGePoint3d::kOrigin;
    if (n == 1)
        return mPoints[0];
    double local = 0.0;
    const int i = pieceOf(param, local);
    return mPoints[i] + (mPoints[i + 1] - mPoints[i]) * local;
}

AcGePoint3d AcGePolyline3d::evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const
{
    derivArray.setLogicalLength(0);
    double local = 0.0;
    const int i = pieceOf(param, local);
    for (int k = 1; k <= numDeriv; ++k)
        derivArray.append(k == 1 && mPoints.length() > 1 ? mPoints[i + 1] - mPoints[i] : AcGeVector3d());
    return evalPoint(param);
}

double AcGePolyline3d::paramOf(const AcGePoint3d& pnt, const AcGeTol&) const
{
    const int n = mPoints.length();
    double best = 0.0;
    double bestDist = n > 0 ? mPoints[0].distanceTo(pnt) : 0.0;
    for (int i = 0; i + 1 < n; ++i)
    {
        const AcGeVector3d v = mPoints[i + 1] - mPoints[i];
        const double len2 = v.lengthSqrd();
        const double s = len2 > 0.0 ? std::clamp((pnt - mPoints[i]).dotProduct(v) / len2, 0.0, 1.0) : 0.0;
        const double d = (mPoints[i] + v * s).distanceTo(pnt);
        if (d < bestDist)
        {
            bestDist = d;
            best = i + s;
        }
    }
    return best;
}

AcGePoint3d AcGePolyline3d::closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    return evalPoint(paramOf(pnt, tol));
}

namespace
{

// Arc length from parameter 0 to `param` along the polyline (negative before the start; the
// end pieces continue beyond the ends).
double lengthTo(const AcGePoint3dArray& pts, double param)
{
    const int n = pts.length();
    if (n < 2)
        return 0.0;
    const int last = n - 2;
    int i = param >= last ? last : (param <= 0.0 ? 0 : static_cast<int>(std::floor(param)));
    double s = 0.0;
    for (int k = 0; k < i; ++k)
        s += pts[k].distanceTo(pts[k + 1]);
    return s + (param - i) * pts[i].distanceTo(pts[i + 1]);
}

} // namespace

double AcGePolyline3d::length(double fromParam, double toParam, double) const
{
    return std::fabs(lengthTo(mPoints, toParam) - lengthTo(mPoints, fromParam));
}

double AcGePolyline3d::paramAtLength(double datumParam, double length, bool posParamDir, double) const
{
    const int n = mPoints.length();
    if (n < 2)
        return 0.0;
    double total = 0.0;
    for (int k = 0; k + 1 < n; ++k)
        total += mPoints[k].distanceTo(mPoints[k + 1]);
    const double datum = std::clamp(datumParam, 0.0, n - 1.0);
    const double target = std::clamp(lengthTo(mPoints, datum) + (posParamDir ? length : -length), 0.0, total);
    double s = 0.0;
    for (int k = 0; k + 1 < n; ++k)
    {
        const double piece = mPoints[k].distanceTo(mPoints[k + 1]);
        if (piece > 0.0 && target <= s + piece)
            return k + std::clamp((target - s) / piece, 0.0, 1.0);
        s += piece;
    }
    // At the very end (or a polyline of zero length): the last parameter or the datum.
    return total > 0.0 ? n - 1.0 : datum;
}

void AcGePolyline3d::getSamplePoints(double fromParam, double toParam, double, AcGePoint3dArray& pointArray,
                                     AcGeDoubleArray& paramArray) const
{
    const double lo = std::min(fromParam, toParam);
    const double hi = std::max(fromParam, toParam);
    pointArray.setLogicalLength(0);
    paramArray.setLogicalLength(0);
    pointArray.append(evalPoint(lo));
    paramArray.append(lo);
    for (int i = static_cast<int>(std::floor(lo)) + 1; i < hi && i < mPoints.length(); ++i)
    {
        if (i <= lo || i < 0)
            continue;
        pointArray.append(mPoints[i]);
        paramArray.append(i);
    }
    if (hi > lo)
    {
        pointArray.append(evalPoint(hi));
        paramArray.append(hi);
    }
}

void AcGePolyline3d::getSplitCurves(double param, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const
{
    piece1 = nullptr;
    piece2 = nullptr;
    const int n = mPoints.length();
    constexpr double kSnap = 1e-12;
    if (n < 2 || param <= kSnap)
    {
        piece2 = copy();
        return;
    }
    if (param >= n - 1 - kSnap)
    {
        piece1 = copy();
        return;
    }
    double local = 0.0;
    const int i = pieceOf(param, local);
    AcGePoint3dArray first;
    AcGePoint3dArray second;
    for (int k = 0; k <= i; ++k)
        first.append(mPoints[k]);
    if (local <= kSnap)
    {
        second.append(mPoints[i]);
    }
    else
    {
        const AcGePoint3d at = local >= 1.0 - kSnap ? mPoints[i + 1] : evalPoint(param);
        first.append(at);
        second.append(at);
    }
    for (int k = i + 1; k < n; ++k)
        if (k > i + 1 || local < 1.0 - kSnap)
            second.append(mPoints[k]);
    piece1 = new AcGePolyline3d(first);
    piece2 = new AcGePolyline3d(second);
}

AcGeBoundBlock3d AcGePolyline3d::orthoBoundBlock() const
{
    if (mPoints.isEmpty())
        return AcGeBoundBlock3d();
    AcGeBoundBlock3d box(mPoints[0], mPoints[0]);
    for (const AcGePoint3d& p : mPoints)
        box.extend(p);
    return box;
}

AcGeBoundBlock3d AcGePolyline3d::orthoBoundBlock(const AcGeInterval& range) const
{
    double lo = 0.0;
    double hi = mPoints.length() > 1 ? mPoints.length() - 1.0 : 0.0;
    if (range.isBoundedBelow())
        lo = range.lowerBound();
    if (range.isBoundedAbove())
        hi = range.upperBound();
    AcGePoint3dArray points;
    AcGeDoubleArray params;
    getSamplePoints(lo, hi, 0.0, points, params);
    AcGeBoundBlock3d box(points[0], points[0]);
    for (const AcGePoint3d& p : points)
        box.extend(p);
    return box;
}
