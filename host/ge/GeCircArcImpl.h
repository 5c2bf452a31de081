#pragma once
// The circular-arc algorithms behind the 2D and 3D arcs, written once for both dimensions.
// An arc is centre + radius * direction(angle) over [start, end] with 0 <= start < 2*pi and
// 0 <= end - start <= 2*pi; the angle is the parameter. `Arc` is the dimension's arc class,
// whose private members the callers pass in (by reference where they change). Only the two
// arc sources include this file.

#include "ge/AcGeInterval.h"

#include <algorithm>
#include <cmath>

namespace GeCircArcImpl
{

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

// An angle brought into [0, 2*pi).
inline double normAngle(double a)
{
    a = std::fmod(a, kTwoPi);
    if (a < 0.0)
        a += kTwoPi;
    if (a >= kTwoPi)
        a = 0.0;
    return a;
}

// A sweep brought into [0, 2*pi]: negative sweeps by whole turns, more than a turn is the
// full circle.
inline double normSweep(double sweep)
{
    if (sweep > kTwoPi)
        return kTwoPi;
    if (sweep < 0.0)
    {
        sweep = std::fmod(sweep, kTwoPi) + kTwoPi;
        if (sweep > kTwoPi)
            sweep = kTwoPi;
    }
    return sweep;
}

// An angle in [0, 2*pi) moved by whole turns into [start, start + 2*pi).
inline double intoTurn(double a, double start)
{
    while (a < start)
        a += kTwoPi;
    if (a >= start + kTwoPi)
        a -= kTwoPi;
    return a;
}

// The angle of the in-plane direction with components x along the reference vector and y
// along its quarter turn, in [start, start + 2*pi).
inline double angleOf(double y, double x, double start)
{
    double a = std::atan2(y, x);
    if (a < 0.0)
        a += kTwoPi;
    return intoTurn(a, start);
}

// The arc from `startAng` to `endAng` the arc's way (see normSweep).
inline void setAngles(double startAng, double endAng, double& start, double& end)
{
    const double sweep = normSweep(endAng - startAng);
    start = normAngle(startAng);
    end = start + sweep;
}

// The arc over the angles of `range`; false, and the angles kept, for an unbounded, reversed
// or non-finite range or one longer than a turn. A sweep past a full turn by no more than the
// range's own tolerance is the full turn.
inline bool setInterval(const AcGeInterval& range, double& start, double& end)
{
    if (!range.isBounded())
        return false;
    const double lower = range.lowerBound();
    const double sweep = range.upperBound() - lower;
    if (!std::isfinite(lower) || !std::isfinite(sweep) || sweep < 0.0 || sweep > kTwoPi + range.tolerance())
        return false;
    start = normAngle(lower);
    end = start + std::min(sweep, kTwoPi);
    return true;
}

// The parameter of the closest point for a direction at angle `a` in [start, start + 2*pi):
// the angle itself within the sweep, else the end nearer in angle.
inline double closestParam(double a, double start, double end)
{
    if (a <= end)
        return a;
    return (a - end) < (start + kTwoPi - a) ? end : start;
}

// The parameter lies in the sweep, widened by the point tolerance measured along the arc.
template <class Tol> bool isOn(double param, double start, double end, double radius, const Tol& tol)
{
    const double angTol = radius > 0.0 ? tol.equalPoint() / radius : 0.0;
    return param >= start - angTol && param <= end + angTol;
}

// Start and end meet only for a full circle; a sweep of nothing is an open point.
template <class Arc, class Tol> bool isClosed(const Arc& arc, double start, double end, const Tol& tol)
{
    return end - start > kPi && arc.startPoint().distanceTo(arc.endPoint()) <= tol.equalPoint();
}

// The same point set as `other` (same centre and radius already checked): full circles
// whichever way they run, else the same middle point and the same pair of end points in either
// order.
template <class Arc, class Tol> bool samePointSet(const Arc& arc, const Arc& other, const Tol& tol)
{
    const double eps = tol.equalPoint();
    const bool closed = arc.isClosed(tol);
    if (closed || other.isClosed(tol))
        return closed && other.isClosed(tol);
    const auto s1 = arc.startPoint(), e1 = arc.endPoint(), s2 = other.startPoint(), e2 = other.endPoint();
    const bool sameEnds = (s1.distanceTo(s2) <= eps && e1.distanceTo(e2) <= eps) ||
                          (s1.distanceTo(e2) <= eps && e1.distanceTo(s2) <= eps);
    return sameEnds && arc.evalPoint(0.5 * (arc.startAng() + arc.endAng()))
                               .distanceTo(other.evalPoint(0.5 * (other.startAng() + other.endAng()))) <= eps;
}

// The first `numDeriv` derivatives at `param`: the k-th turns the radius vector by k quarter
// turns the arc's way. `direction(angle)` is the arc's unit vector at an angle.
template <class VectorArray, class Direction>
void derivatives(double radius, double param, int numDeriv, VectorArray& derivArray, Direction direction)
{
    derivArray.setLogicalLength(0);
    for (int k = 1; k <= numDeriv; ++k)
        derivArray.append(radius * direction(param + k * 0.5 * kPi));
}

inline double length(double radius, double fromParam, double toParam)
{
    return std::fabs(radius * (toParam - fromParam));
}

// The parameter `length` along the arc from `datumParam`, held within the sweep.
inline double paramAtLength(double radius, double start, double end, double datumParam, double length,
                            bool posParamDir)
{
    if (radius <= 0.0)
        return datumParam;
    const double step = length / radius;
    const double p = posParamDir ? datumParam + step : datumParam - step;
    return std::clamp(p, start, end);
}

// Equal angle steps from `fromParam` to `toParam` whose chords stand no more than `approxEps`
// off the arc; a non-positive `approxEps` takes a fine fixed count. Both arrays are emptied
// first; both ends are included.
template <class Arc, class PointArray, class ParamArray>
void samplePoints(const Arc& arc, double radius, double fromParam, double toParam, double approxEps,
                  PointArray& pointArray, ParamArray& paramArray)
{
    pointArray.setLogicalLength(0);
    paramArray.setLogicalLength(0);
    const double span = toParam - fromParam;
    int steps = 1;
    if (radius > 0.0 && approxEps > 0.0 && approxEps < radius)
    {
        // A chord of angle a stands r (1 - cos(a / 2)) off the arc.
        const double maxStep = 2.0 * std::acos(1.0 - approxEps / radius);
        steps = std::max(1, static_cast<int>(std::ceil(std::fabs(span) / maxStep)));
    }
    else if (radius > 0.0 && approxEps <= 0.0)
    {
        steps = 1 << 12;
    }
    for (int i = 0; i <= steps; ++i)
    {
        const double p = (i == steps) ? toParam : fromParam + span * i / steps;
        pointArray.append(arc.evalPoint(p));
        paramArray.append(p);
    }
}

// The pieces before and after `param`, new arcs the caller owns; a parameter within the
// tolerance of an end gives a copy of the whole arc on that side and null on the other.
// `setAngles(piece, start, end)` sets a piece's angles as they are given.
template <class Arc, class Curve, class SetAngles>
void split(const Arc& arc, double start, double end, double radius, double param, Curve*& piece1,
           Curve*& piece2, double pointTol, SetAngles setAngles)
{
    piece1 = nullptr;
    piece2 = nullptr;
    const double angTol = radius > 0.0 ? pointTol / radius : 0.0;
    if (param <= start + angTol)
    {
        piece2 = arc.copy();
        return;
    }
    if (param >= end - angTol)
    {
        piece1 = arc.copy();
        return;
    }
    Arc* first = arc.copy();
    setAngles(*first, start, param);
    Arc* second = arc.copy();
    const double secondStart = normAngle(param);
    setAngles(*second, secondStart, secondStart + (end - param));
    piece1 = first;
    piece2 = second;
}

// Appends a copy of the arc with radius `radius` unless that radius is not positive (within
// the point tolerance).
template <class Arc, class PointerArray, class Tol>
void appendConcentric(const Arc& arc, double radius, PointerArray& offsetCurveList, const Tol& tol)
{
    if (radius <= tol.equalPoint())
        return;
    Arc* piece = arc.copy();
    piece->setRadius(radius);
    offsetCurveList.append(piece);
}

// The points two coplanar circles share. `d` runs from the first centre `c1` to the second,
// `dist` is its length within the plane and `leftOf(u)` the quarter turn of a unit in-plane
// vector. Concentric circles share all their points or none: no single points. Touching
// circles give one point; else the first lies to the left of `d`. Answers the count.
template <class Point, class Vector, class LeftOf>
int circleCircle(const Point& c1, double r1, double r2, const Vector& d, double dist, double eps,
                 LeftOf leftOf, Point cand[2])
{
    if (dist <= eps)
        return 0;
    if (dist > r1 + r2 + eps || dist < std::fabs(r1 - r2) - eps)
        return 0;
    const Vector u = d / dist;
    if (std::fabs(dist - (r1 + r2)) <= eps)
    {
        cand[0] = c1 + r1 * u;
        return 1;
    }
    if (std::fabs(dist - std::fabs(r1 - r2)) <= eps)
    {
        // Internal touch: the point lies on the far side of the smaller circle.
        cand[0] = r1 >= r2 ? c1 + r1 * u : c1 - r1 * u;
        return 1;
    }
    const Vector left = leftOf(u);
    const double a = (dist * dist + r1 * r1 - r2 * r2) / (2.0 * dist);
    const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
    const Point m = c1 + a * u;
    cand[0] = m + h * left;
    cand[1] = m - h * left;
    return 2;
}

// The candidate points that lie on both arcs within the point tolerance, in order, into
// p1 and p2; answers whether there is any.
template <class Arc, class Point>
bool keepCommon(const Arc& arc, const Arc& other, const Point cand[2], int n, double eps, int& intn,
                Point& p1, Point& p2)
{
    intn = 0;
    for (int i = 0; i < n; ++i)
    {
        const Point& p = cand[i];
        if (arc.closestPointTo(p).distanceTo(p) > eps || other.closestPointTo(p).distanceTo(p) > eps)
            continue;
        (intn == 0 ? p1 : p2) = p;
        ++intn;
    }
    return intn > 0;
}

// The parameter window of a straight entity evalPoint(t) = base + t * v, its bounded ends
// widened by the point tolerance `eps` (infinite where unbounded); false for an entity of no
// direction.
template <class LinearEnt, class Point, class Vector>
bool lineWindow(const LinearEnt& line, double eps, Point& base, Vector& v, double& tLow, double& tHigh)
{
    base = line.evalPoint(0.0);
    v = line.evalPoint(1.0) - base;
    const double vlen = v.length();
    if (vlen <= 0.0)
        return false;
    AcGeInterval range;
    line.getInterval(range);
    tLow = range.isBoundedBelow() ? range.lowerBound() - eps / vlen : -HUGE_VAL;
    tHigh = range.isBoundedAbove() ? range.upperBound() + eps / vlen : HUGE_VAL;
    return true;
}

// Of the points base + t[i] * v with t[i] in [tLow, tHigh], those that lie on the arc within
// the tolerance, judged at `judged(point)`, in order, into p1 and p2; answers whether there is
// any.
template <class Arc, class Point, class Vector, class Judge>
bool keepOnLine(const Arc& arc, const Point& base, const Vector& v, const double t[2], int n, double tLow,
                double tHigh, double eps, Judge judged, int& intn, Point& p1, Point& p2)
{
    intn = 0;
    for (int i = 0; i < n; ++i)
    {
        if (t[i] < tLow || t[i] > tHigh)
            continue;
        const Point p = base + t[i] * v;
        const Point q = judged(p);
        if (arc.closestPointTo(q).distanceTo(q) > eps)
            continue;
        (intn == 0 ? p1 : p2) = p;
        ++intn;
    }
    return intn > 0;
}

// The parameter of a point on an arc of some radius, where a tangent can be drawn; false when
// the point is off the arc or the radius is within the point tolerance of nothing.
template <class Arc, class Point, class Tol>
bool tangentParam(const Arc& arc, double radius, const Point& pnt, const Tol& tol, double& param)
{
    param = 0.0;
    return radius > tol.equalPoint() && arc.isOn(pnt, param, tol);
}

} // namespace GeCircArcImpl
