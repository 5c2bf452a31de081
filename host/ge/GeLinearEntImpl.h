#pragma once
// The straight-entity algorithms behind the 2D and 3D lines, rays and segments, written once
// for both dimensions. An entity is evalPoint(t) = base + t * vec over the parameter extent
// its `getInterval` answers; `Point` and `Vector` are the dimension's point and vector. Only
// the sources of the linear entities and the line segments include this file.

#include "ge/AcGeInterval.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace GeLinearEntImpl
{

inline constexpr double kInf = std::numeric_limits<double>::infinity();

// The parameter extent: lower and upper bounds, infinite where unbounded.
template <class Ent> void paramRange(const Ent& ent, double& lower, double& upper)
{
    AcGeInterval range;
    ent.getInterval(range);
    lower = range.isBoundedBelow() ? range.lowerBound() : -kInf;
    upper = range.isBoundedAbove() ? range.upperBound() : kInf;
}

// `param` moved into the extent.
template <class Ent> double clampParam(const Ent& ent, double param)
{
    double lower = 0.0;
    double upper = 0.0;
    paramRange(ent, lower, upper);
    return std::clamp(param, lower, upper);
}

// The unit vector along `vec`; the zero vector for a zero `vec`.
template <class Vector> Vector direction(const Vector& vec)
{
    const double len = vec.length();
    return len > 0.0 ? vec / len : Vector();
}

// Coordinate k of base + t * vec, where t may be infinite (a coordinate that does not change
// along the entity stays finite).
template <class Point, class Vector> double coordAt(const Point& base, const Vector& vec, double t, int k)
{
    if (std::isinf(t))
        return vec[k] == 0.0 ? base[k] : ((t > 0.0) == (vec[k] > 0.0) ? kInf : -kInf);
    return base[k] + t * vec[k];
}

// The common part of two collinear entities as a parameter range [lower, upper] of the first
// one (infinite where unbounded; upper < lower when they are apart). The vectors are parallel
// and non-zero.
template <class Point, class Vector>
void commonRange(const Point& p1, const Vector& v1, double lo1, double hi1, const Point& p2, const Vector& v2,
                 double lo2, double hi2, double& lower, double& upper)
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

// The part two collinear entities share, as a new segment, ray or line (`LineSeg`, `Ray`,
// `Line`) that the caller owns; false, and null, when they are not collinear or share less
// than the point tolerance. `ent` is base1 + t vec1, `other` base2 + t vec2.
template <class LineSeg, class Ray, class Line, class Ent, class Point, class Vector, class Tol>
bool overlap(const Ent& ent, const Point& base1, const Vector& vec1, const Ent& other, const Point& base2,
             const Vector& vec2, Ent*& overlap, const Tol& tol)
{
    overlap = nullptr;
    if (!ent.isColinearTo(other, tol))
        return false;
    double lo1 = 0.0, hi1 = 0.0, lo2 = 0.0, hi2 = 0.0;
    paramRange(ent, lo1, hi1);
    paramRange(other, lo2, hi2);
    double lower = 0.0, upper = 0.0;
    commonRange(base1, vec1, lo1, hi1, base2, vec2, lo2, hi2, lower, upper);
    if (!((upper - lower) * vec1.length() > tol.equalPoint()))
        return false;
    const bool below = !std::isinf(lower);
    const bool above = !std::isinf(upper);
    if (below && above)
        overlap = new LineSeg(ent.evalPoint(lower), ent.evalPoint(upper));
    else if (below)
        overlap = new Ray(ent.evalPoint(lower), vec1);
    else if (above)
        overlap = new Ray(ent.evalPoint(upper), -vec1); // unbounded backwards: runs from its end
    else
        overlap = new Line(base1, vec1);
    return true;
}

// How two straight entities that are not points lie, as the dimension's own test finds it.
enum class Crossing
{
    kMeet,      // not parallel, and they meet (the point is answered)
    kMiss,      // not parallel and apart, or parallel and apart
    kCollinear, // on one line
};

// The point two straight entities share within the point tolerance. An entity shorter than
// the tolerance is a point that must lie on the other. Otherwise `crossing(lo1, hi1, len1, lo2,
// hi2, len2, intPnt)` says how they lie; collinear entities intersect when their common part
// is a single point, and entities that miss still do where an end of one lies on the other
// (nearly parallel entities whose ends touch).
template <class Ent, class Point, class Vector, class Tol, class CrossingTest>
bool intersectWith(const Ent& ent, const Point& base1, const Vector& vec1, const Ent& other,
                   const Point& base2, const Vector& vec2, Point& intPnt, const Tol& tol,
                   CrossingTest crossing)
{
    const double eps = tol.equalPoint();
    double lo1 = 0.0, hi1 = 0.0, lo2 = 0.0, hi2 = 0.0;
    paramRange(ent, lo1, hi1);
    paramRange(other, lo2, hi2);
    const double len1 = vec1.length();
    const double len2 = vec2.length();

    const bool point1 = len1 == 0.0 || (hi1 - lo1) * len1 <= eps;
    const bool point2 = len2 == 0.0 || (hi2 - lo2) * len2 <= eps;
    if (point1 || point2)
    {
        const Point p = point1 ? ent.evalPoint(std::isinf(lo1) ? 0.0 : lo1)
                               : other.evalPoint(std::isinf(lo2) ? 0.0 : lo2);
        if (!(point1 ? other.isOn(p, tol) : ent.isOn(p, tol)))
            return false;
        intPnt = p;
        return true;
    }

    const Crossing how = crossing(lo1, hi1, len1, lo2, hi2, len2, intPnt);
    if (how == Crossing::kMeet)
        return true;
    if (how == Crossing::kCollinear)
    {
        double lower = 0.0, upper = 0.0;
        commonRange(base1, vec1, lo1, hi1, base2, vec2, lo2, hi2, lower, upper);
        if (std::fabs(upper - lower) * len1 <= eps)
        {
            intPnt = ent.evalPoint(0.5 * (lower + upper));
            return true;
        }
        return false;
    }

    const double ends1[2] = {lo1, hi1};
    for (double t : ends1)
        if (!std::isinf(t) && other.isOn(ent.evalPoint(t), tol))
        {
            intPnt = ent.evalPoint(t);
            return true;
        }
    const double ends2[2] = {lo2, hi2};
    for (double t : ends2)
        if (!std::isinf(t) && ent.isOn(other.evalPoint(t), tol))
        {
            intPnt = other.evalPoint(t);
            return true;
        }
    return false;
}

// The first derivative is the vector; every higher one is zero.
template <class Vector, class VectorArray>
void derivatives(const Vector& vec, int numDeriv, VectorArray& derivArray)
{
    derivArray.setLogicalLength(0);
    for (int i = 0; i < numDeriv; ++i)
        derivArray.append(i == 0 ? vec : Vector());
}

// The parameter of the point's projection onto the line, moved into the extent.
template <class Ent, class Point, class Vector>
double paramOf(const Ent& ent, const Point& base, const Vector& vec, const Point& pnt)
{
    const double len2 = vec.lengthSqrd();
    const double t = len2 > 0.0 ? (pnt - base).dotProduct(vec) / len2 : 0.0;
    return clampParam(ent, t);
}

// Walks `length` from the datum (a negative length walks the other way), clamped to the
// extent. A zero-length vector answers the datum.
template <class Ent, class Vector>
double paramAtLength(const Ent& ent, const Vector& vec, double datumParam, double length, bool posParamDir)
{
    const double len = vec.length();
    if (!(len > 0.0))
        return datumParam;
    const double t = datumParam + (posParamDir ? length : -length) / len;
    return clampParam(ent, t);
}

// The arrays are emptied first, as the curve protocol does.
template <class Ent, class PointArray, class ParamArray>
void getSamplePoints(const Ent& ent, double fromParam, double toParam, PointArray& pointArray,
                     ParamArray& paramArray)
{
    pointArray.setLogicalLength(0);
    paramArray.setLogicalLength(0);
    pointArray.append(ent.evalPoint(fromParam));
    paramArray.append(fromParam);
    if (toParam != fromParam)
    {
        pointArray.append(ent.evalPoint(toParam));
        paramArray.append(toParam);
    }
}

// The box of the part of the entity inside `range`; a range that misses the extent gives the
// box of the nearest end. `dims` is the number of coordinates.
template <class BoundBlock, class Ent, class Point, class Vector>
BoundBlock orthoBoundBlock(const Ent& ent, const Point& base, const Vector& vec, const AcGeInterval& range,
                           int dims)
{
    double lower = 0.0;
    double upper = 0.0;
    paramRange(ent, lower, upper);
    const double a = std::clamp(range.isBoundedBelow() ? range.lowerBound() : -kInf, lower, upper);
    const double b = std::clamp(range.isBoundedAbove() ? range.upperBound() : kInf, lower, upper);
    Point p1;
    Point p2;
    for (int k = 0; k < dims; ++k)
    {
        p1[k] = coordAt(base, vec, a, k);
        p2[k] = coordAt(base, vec, b, k);
    }
    return BoundBlock(p1, p2);
}

// The point and the point one vector further are transformed, so any affine map (shears and
// unequal scales included) carries the entity and its parameterisation along.
template <class Point, class Vector, class Matrix>
void transformBy(Point& base, Vector& vec, const Matrix& xfm)
{
    Point head = base + vec;
    base.transformBy(xfm);
    head.transformBy(xfm);
    vec = head - base;
}

// Segments: the same two end points in either order.
template <class LineSeg, class Tol> bool sameEnds(const LineSeg& a, const LineSeg& b, const Tol& tol)
{
    return (a.startPoint().isEqualTo(b.startPoint(), tol) && a.endPoint().isEqualTo(b.endPoint(), tol)) ||
           (a.startPoint().isEqualTo(b.endPoint(), tol) && a.endPoint().isEqualTo(b.startPoint(), tol));
}

// Segments: the finite bounds of `range`; false for an unbounded, infinite or reversed one.
inline bool finiteBounds(const AcGeInterval& range, double& lower, double& upper)
{
    if (!range.isBounded())
        return false;
    const double lo = range.lowerBound();
    const double hi = range.upperBound();
    if (!std::isfinite(lo) || !std::isfinite(hi) || hi < lo)
        return false;
    lower = lo;
    upper = hi;
    return true;
}

// Segments: split at `param` of the extent [lower, upper] of a segment whose vector is `len`
// long. "At an end" is measured in length: within the point tolerance `eps` of the end point,
// where the piece there is null and the other a copy of the whole segment.
template <class LineSeg, class Curve>
void splitSegment(const LineSeg& seg, double lower, double upper, double len, double eps, double param,
                  Curve*& piece1, Curve*& piece2)
{
    piece1 = nullptr;
    piece2 = nullptr;
    if (!((param - lower) * len > eps))
        piece2 = seg.copy();
    else if (!((upper - param) * len > eps))
        piece1 = seg.copy();
    else
    {
        LineSeg* first = seg.copy();
        first->setInterval(AcGeInterval(lower, param));
        LineSeg* second = seg.copy();
        second->setInterval(AcGeInterval(param, upper));
        piece1 = first;
        piece2 = second;
    }
}

} // namespace GeLinearEntImpl
