#pragma once
// The answers of the curve protocol that AcGeCurve2d and AcGeCurve3d give from a curve's
// interval and `evalPoint` alone, written once for both dimensions: `Curve` is any 2D or 3D
// curve and points are whatever its `evalPoint` answers. The numerical algorithms live in
// GeCurveNumerics.h. Only the curve sources include this file.

#include "ge/AcGeInterval.h"

namespace GeCurveProtocol
{

// The closest-point engine's plain distances: vectors are measured as they are.
struct Identity
{
    template <class Vector> const Vector& operator()(const Vector& v) const { return v; }
};

// The interval, and the points at its bounded ends (an unbounded end leaves its point as it is).
template <class Curve, class Point>
void getInterval(const Curve& curve, AcGeInterval& range, Point& startPoint, Point& endPoint)
{
    curve.getInterval(range);
    if (range.isBoundedBelow())
        startPoint = curve.evalPoint(range.lowerBound());
    if (range.isBoundedAbove())
        endPoint = curve.evalPoint(range.upperBound());
}

// A point on the curve within the point tolerance, and its parameter; `param` is left as it
// is when the point is off the curve.
template <class Curve, class Point, class Tol>
bool isOn(const Curve& curve, const Point& pnt, double& param, const Tol& tol)
{
    const double t = curve.paramOf(pnt, tol);
    if (curve.evalPoint(t).distanceTo(pnt) > tol.equalPoint())
        return false;
    param = t;
    return true;
}

// The parameter lies in the interval, its bounds widened by the point tolerance.
template <class Curve, class Tol> bool isOn(const Curve& curve, double param, const Tol& tol)
{
    AcGeInterval range;
    curve.getInterval(range);
    const double eps = tol.equalPoint();
    if (range.isBoundedBelow() && param < range.lowerBound() - eps)
        return false;
    if (range.isBoundedAbove() && param > range.upperBound() + eps)
        return false;
    return true;
}

// Bounded at both ends, and the end points equal within the tolerance.
template <class Curve, class Tol> bool isClosed(const Curve& curve, const Tol& tol)
{
    AcGeInterval range;
    curve.getInterval(range);
    if (!range.isBoundedBelow() || !range.isBoundedAbove())
        return false;
    return curve.evalPoint(range.lowerBound()).isEqualTo(curve.evalPoint(range.upperBound()), tol);
}

// The point at the lower (`atStart`) or upper bound; false for an unbounded side.
template <class Curve, class Point> bool hasEndPoint(const Curve& curve, bool atStart, Point& point)
{
    AcGeInterval range;
    curve.getInterval(range);
    if (!(atStart ? range.isBoundedBelow() : range.isBoundedAbove()))
        return false;
    point = curve.evalPoint(atStart ? range.lowerBound() : range.upperBound());
    return true;
}

// Equal parameter steps over a bounded interval, both ends included; the array is emptied
// first. One sample is the start point; an unbounded curve or a count below 1 gives nothing.
template <class Curve, class PointArray>
void samplePoints(const Curve& curve, int numSample, PointArray& pointArray)
{
    pointArray.setLogicalLength(0);
    AcGeInterval range;
    curve.getInterval(range);
    if (numSample < 1 || !range.isBoundedBelow() || !range.isBoundedAbove())
        return;
    const double lower = range.lowerBound();
    const double upper = range.upperBound();
    if (numSample == 1)
    {
        pointArray.append(curve.evalPoint(lower));
        return;
    }
    for (int i = 0; i < numSample; ++i)
    {
        const double t = i + 1 == numSample ? upper : lower + (upper - lower) * i / (numSample - 1);
        pointArray.append(curve.evalPoint(t));
    }
}

// A copy of the whole curve when the parameter lies at or beyond an end (the piece on that
// side null), no pieces otherwise: what can be said without cutting the curve.
template <class Curve> void splitAtEnds(const Curve& curve, double param, Curve*& piece1, Curve*& piece2)
{
    piece1 = nullptr;
    piece2 = nullptr;
    AcGeInterval range;
    curve.getInterval(range);
    if (range.isBoundedBelow() && param <= range.lowerBound())
        piece2 = curve.copy();
    else if (range.isBoundedAbove() && param >= range.upperBound())
        piece1 = curve.copy();
}

} // namespace GeCurveProtocol
