#pragma once
// The vertex algorithms behind AcGePolyline2d and AcGePolyline3d, written once for both
// dimensions: `Point` is AcGePoint2d or AcGePoint3d, and the polyline is its array of
// vertices. Vertex i lies at parameter i; the end pieces continue beyond the ends. Only the
// two polyline sources include this file.

#include "ge/AcArray.h"
#include "ge/AcGeInterval.h"

#include <algorithm>
#include <cmath>

namespace GePolylineImpl
{

template <class Point> using Vector = decltype(Point() - Point());

// Parameters this close to an end or a vertex split there.
inline constexpr double kSnap = 1e-12;

// The vertex at an index; the origin for an index out of range.
template <class Point> Point fitPointAt(const AcArray<Point>& pts, int idx)
{
    if (idx < 0 || idx >= pts.length())
        return Point::kOrigin;
    return pts[idx];
}

// Moves a vertex; an index out of range changes nothing.
template <class Point> void setFitPointAt(AcArray<Point>& pts, int idx, const Point& point)
{
    if (idx >= 0 && idx < pts.length())
        pts[idx] = point;
}

// Same number of vertices, each within the tolerance.
template <class Point, class Tol>
bool isEqualTo(const AcArray<Point>& a, const AcArray<Point>& b, const Tol& tol)
{
    if (b.length() != a.length())
        return false;
    for (int i = 0; i < a.length(); ++i)
        if (!a[i].isEqualTo(b[i], tol))
            return false;
    return true;
}

template <class Point, class Matrix> void transformBy(AcArray<Point>& pts, const Matrix& xfm)
{
    for (Point& p : pts)
        p.transformBy(xfm);
}

template <class Point> void getInterval(const AcArray<Point>& pts, AcGeInterval& range)
{
    range.set(0.0, pts.length() > 1 ? pts.length() - 1.0 : 0.0);
}

// The piece that holds `param` (0 to length - 2) and the local parameter on it.
template <class Point> int pieceOf(const AcArray<Point>& pts, double param, double& local)
{
    const int last = pts.length() - 2;
    int i = 0;
    if (last > 0)
        i = param >= last ? last : (param <= 0.0 ? 0 : static_cast<int>(std::floor(param)));
    local = param - i;
    return i;
}

template <class Point> Point evalPoint(const AcArray<Point>& pts, double param)
{
    const int n = pts.length();
    if (n == 0)
        return Point::kOrigin;
    if (n == 1)
        return pts[0];
    double local = 0.0;
    const int i = pieceOf(pts, param, local);
    return pts[i] + (pts[i + 1] - pts[i]) * local;
}

// The first derivative is the vector of the piece; higher derivatives are zero.
template <class Point, class VectorArray>
Point evalPoint(const AcArray<Point>& pts, double param, int numDeriv, VectorArray& derivArray)
{
    derivArray.setLogicalLength(0);
    double local = 0.0;
    const int i = pieceOf(pts, param, local);
    for (int k = 1; k <= numDeriv; ++k)
        derivArray.append(k == 1 && pts.length() > 1 ? pts[i + 1] - pts[i] : Vector<Point>());
    return evalPoint(pts, param);
}

// The parameter of the closest point; of several equally close, the lowest.
template <class Point> double paramOf(const AcArray<Point>& pts, const Point& pnt)
{
    const int n = pts.length();
    double best = 0.0;
    double bestDist = n > 0 ? pts[0].distanceTo(pnt) : 0.0;
    for (int i = 0; i + 1 < n; ++i)
    {
        const Vector<Point> v = pts[i + 1] - pts[i];
        const double len2 = v.lengthSqrd();
        const double s = len2 > 0.0 ? std::clamp((pnt - pts[i]).dotProduct(v) / len2, 0.0, 1.0) : 0.0;
        const double d = (pts[i] + v * s).distanceTo(pnt);
        if (d < bestDist)
        {
            bestDist = d;
            best = i + s;
        }
    }
    return best;
}

// Arc length from parameter 0 to `param` along the polyline (negative before the start; the
// end pieces continue beyond the ends).
template <class Point> double lengthTo(const AcArray<Point>& pts, double param)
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

template <class Point> double length(const AcArray<Point>& pts, double fromParam, double toParam)
{
    return std::fabs(lengthTo(pts, toParam) - lengthTo(pts, fromParam));
}

template <class Point>
double paramAtLength(const AcArray<Point>& pts, double datumParam, double length, bool posParamDir)
{
    const int n = pts.length();
    if (n < 2)
        return 0.0;
    double total = 0.0;
    for (int k = 0; k + 1 < n; ++k)
        total += pts[k].distanceTo(pts[k + 1]);
    const double datum = std::clamp(datumParam, 0.0, n - 1.0);
    const double target = std::clamp(lengthTo(pts, datum) + (posParamDir ? length : -length), 0.0, total);
    double s = 0.0;
    for (int k = 0; k + 1 < n; ++k)
    {
        const double piece = pts[k].distanceTo(pts[k + 1]);
        if (piece > 0.0 && target <= s + piece)
            return k + std::clamp((target - s) / piece, 0.0, 1.0);
        s += piece;
    }
    // At the very end (or a polyline of zero length): the last parameter or the datum.
    return total > 0.0 ? n - 1.0 : datum;
}

// The points at the two parameters and every vertex between them: the chords are exact.
template <class Point, class ParamArray>
void getSamplePoints(const AcArray<Point>& pts, double fromParam, double toParam, AcArray<Point>& pointArray,
                     ParamArray& paramArray)
{
    const double lo = std::min(fromParam, toParam);
    const double hi = std::max(fromParam, toParam);
    pointArray.setLogicalLength(0);
    paramArray.setLogicalLength(0);
    pointArray.append(evalPoint(pts, lo));
    paramArray.append(lo);
    for (int i = static_cast<int>(std::floor(lo)) + 1; i < hi && i < pts.length(); ++i)
    {
        if (i <= lo || i < 0)
            continue;
        pointArray.append(pts[i]);
        paramArray.append(i);
    }
    if (hi > lo)
    {
        pointArray.append(evalPoint(pts, hi));
        paramArray.append(hi);
    }
}

// Two polylines (made by `Polyline`'s point-array constructor) meeting at the parameter's
// point; at or beyond an end the piece there is null and the other a copy of `whole`.
template <class Polyline, class Point, class Curve>
void getSplitCurves(const Polyline& whole, const AcArray<Point>& pts, double param, Curve*& piece1,
                    Curve*& piece2)
{
    piece1 = nullptr;
    piece2 = nullptr;
    const int n = pts.length();
    if (n < 2 || param <= kSnap)
    {
        piece2 = whole.copy();
        return;
    }
    if (param >= n - 1 - kSnap)
    {
        piece1 = whole.copy();
        return;
    }
    double local = 0.0;
    const int i = pieceOf(pts, param, local);
    AcArray<Point> first;
    AcArray<Point> second;
    for (int k = 0; k <= i; ++k)
        first.append(pts[k]);
    if (local <= kSnap)
    {
        second.append(pts[i]);
    }
    else
    {
        const Point at = local >= 1.0 - kSnap ? pts[i + 1] : evalPoint(pts, param);
        first.append(at);
        second.append(at);
    }
    for (int k = i + 1; k < n; ++k)
        if (k > i + 1 || local < 1.0 - kSnap)
            second.append(pts[k]);
    piece1 = new Polyline(first);
    piece2 = new Polyline(second);
}

// The box of the vertices.
template <class BoundBlock, class Point> BoundBlock orthoBoundBlock(const AcArray<Point>& pts)
{
    if (pts.isEmpty())
        return BoundBlock();
    BoundBlock box(pts[0], pts[0]);
    for (const Point& p : pts)
        box.extend(p);
    return box;
}

// The box of the part between the bounds of `range` (an unbounded side: the end vertex).
template <class BoundBlock, class Point>
BoundBlock orthoBoundBlock(const AcArray<Point>& pts, const AcGeInterval& range)
{
    double lo = 0.0;
    double hi = pts.length() > 1 ? pts.length() - 1.0 : 0.0;
    if (range.isBoundedBelow())
        lo = range.lowerBound();
    if (range.isBoundedAbove())
        hi = range.upperBound();
    AcArray<Point> points;
    AcArray<double> params;
    getSamplePoints(pts, lo, hi, points, params);
    BoundBlock box(points[0], points[0]);
    for (const Point& p : points)
        box.extend(p);
    return box;
}

} // namespace GePolylineImpl
