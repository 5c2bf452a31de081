#pragma once
// The numerical engine behind the generic curve protocol of AcGeCurve2d and AcGeCurve3d. The
// algorithms are written once for both dimensions: `Curve` is AcGeCurve2d or AcGeCurve3d, and
// points and vectors are whatever its `evalPoint` answers. Only the two curve sources include
// this file.
//
// Parameters of an unbounded side: the generic algorithms need a finite range to sample, so an
// unbounded side is cut at kUnboundedReach parameter units beyond the other bound (or beyond 0
// when both sides are unbounded). The curves that are unbounded (lines and rays) answer every
// query exactly themselves and never reach this cut.

#include "ge/AcGeInterval.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace GeCurveNumerics
{

inline constexpr double kUnboundedReach = 1.0e6;
// Equal spans sampled before a closest point is refined by Newton's method.
inline constexpr int kClosestSpans = 64;
// Most Gauss-Legendre panels of one arc-length computation.
inline constexpr int kLengthPanels = 1024;
// Deepest halving of the chord-height sampler (at most 4 * 2^16 spans).
inline constexpr int kMaxSampleDepth = 16;

// The finite parameter range the generic algorithms work on.
inline void finiteRange(const AcGeInterval& range, double& lower, double& upper)
{
    const bool below = range.isBoundedBelow();
    const bool above = range.isBoundedAbove();
    lower = below ? range.lowerBound() : (above ? range.upperBound() : 0.0) - kUnboundedReach;
    upper = above ? range.upperBound() : (below ? range.lowerBound() : 0.0) + kUnboundedReach;
}

template <class Curve> void finiteRange(const Curve& curve, double& lower, double& upper)
{
    AcGeInterval range;
    curve.getInterval(range);
    finiteRange(range, lower, upper);
}

// Fornberg's weights: w[m][k] is the weight of f(x[k]) in the m-th derivative at z, for m up to
// M, from the N nodes x.
template <int N, int M> void fornbergWeights(double z, const std::array<double, N>& x, double (&w)[M + 1][N])
{
    for (int m = 0; m <= M; ++m)
        for (int k = 0; k < N; ++k)
            w[m][k] = 0.0;
    double c1 = 1.0;
    double c4 = x[0] - z;
    w[0][0] = 1.0;
    for (int i = 1; i < N; ++i)
    {
        const int mn = std::min(i, M);
        double c2 = 1.0;
        const double c5 = c4;
        c4 = x[i] - z;
        for (int j = 0; j < i; ++j)
        {
            const double c3 = x[i] - x[j];
            c2 *= c3;
            if (j == i - 1)
            {
                for (int k = mn; k >= 1; --k)
                    w[k][i] = c1 * (k * w[k - 1][i - 1] - c5 * w[k][i - 1]) / c2;
                w[0][i] = -c1 * c5 * w[0][i - 1] / c2;
            }
            for (int k = mn; k >= 1; --k)
                w[k][j] = (c4 * w[k][j] - k * w[k - 1][j]) / c3;
            w[0][j] = c4 * w[0][j] / c3;
        }
        c1 = c2;
    }
}

// Derivatives 1..numDeriv (at most 3) at `param` by finite differences of evalPoint over five
// nodes. The nodes stay inside a bounded range (one-sided near an end), so curves that are
// only defined on their interval are never evaluated outside it. The first derivative uses a
// fine step (error about 1e-12 relative), the higher ones a coarser step against rounding.
// Rounding grows with the size of the coordinates against the step (a curve far from the
// origin over a short parameter range loses digits), so curves that know their derivatives
// override evalPoint with derivatives.
template <class Curve, class VectorArray>
void finiteDifferences(const Curve& curve, double param, int numDeriv, VectorArray& derivs)
{
    using Point = decltype(curve.evalPoint(0.0));
    using Vector = decltype(Point() - Point());
    AcGeInterval range;
    curve.getInterval(range);
    const bool below = range.isBoundedBelow();
    const bool above = range.isBoundedAbove();
    double scale = std::max(1.0, std::fabs(param));
    if (below && above)
        scale = std::max(range.upperBound() - range.lowerBound(), 1.0e-9 * scale);
    const int count = std::min(numDeriv, 3);
    for (int pass = 0; pass < (count > 1 ? 2 : 1); ++pass)
    {
        const double h = (pass == 0 ? 2.0e-4 : 2.0e-3) * scale;
        // Five nodes at steps of h, centred on the parameter where the range allows it.
        double first = param - 2.0 * h;
        if (below && first < range.lowerBound())
            first = range.lowerBound();
        if (above && first + 4.0 * h > range.upperBound())
            first = std::max(range.upperBound() - 4.0 * h, below ? range.lowerBound() : -HUGE_VAL);
        std::array<double, 5> nodes;
        for (int k = 0; k < 5; ++k)
            nodes[k] = first + k * h;
        double w[4][5];
        fornbergWeights<5, 3>(param, nodes, w);
        std::array<Point, 5> pts;
        for (int k = 0; k < 5; ++k)
            pts[k] = curve.evalPoint(nodes[k]);
        const Point& ref = pts[2];
        for (int m = (pass == 0 ? 1 : 2); m <= (pass == 0 ? 1 : count); ++m)
        {
            Vector d = Vector();
            for (int k = 0; k < 5; ++k)
                d += w[m][k] * (pts[k] - ref);
            derivs[m - 1] = d;
        }
    }
}

// The speed |C'(t)| of the curve.
template <class Curve, class VectorArray> double speed(const Curve& curve, double param, VectorArray& scratch)
{
    curve.evalPoint(param, 1, scratch);
    return scratch[0].length();
}

// Eight-point Gauss-Legendre rule on [a, b].
template <class Curve, class VectorArray>
double gaussLegendre8(const Curve& curve, double a, double b, VectorArray& scratch)
{
    static constexpr double x[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                    0.9602898564975363};
    static constexpr double w[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                    0.1012285362903763};
    const double mid = 0.5 * (a + b);
    const double half = 0.5 * (b - a);
    double sum = 0.0;
    for (int i = 0; i < 4; ++i)
        sum += w[i] * (speed(curve, mid - half * x[i], scratch) + speed(curve, mid + half * x[i], scratch));
    return sum * half;
}

// Halves [a, b] while the two halves disagree with the whole by more than the tolerance.
// `budget` bounds the panels of one length computation: rounding noise in the speed (a curve
// far from the origin with derivatives by differences) can keep the halves from ever agreeing
// to the tolerance, and the recursion then settles where the budget runs out.
template <class Curve, class VectorArray>
double adaptiveLength(const Curve& curve, double a, double b, double whole, double tol, int depth,
                      int& budget, VectorArray& scratch)
{
    const double mid = 0.5 * (a + b);
    const double left = gaussLegendre8(curve, a, mid, scratch);
    const double right = gaussLegendre8(curve, mid, b, scratch);
    const double halves = left + right;
    budget -= 2;
    if (budget <= 0 || depth >= 40 || std::fabs(halves - whole) <= std::max(tol, 1.0e-15 * std::fabs(halves)))
        return halves;
    return adaptiveLength(curve, a, mid, left, 0.5 * tol, depth + 1, budget, scratch) +
           adaptiveLength(curve, mid, b, right, 0.5 * tol, depth + 1, budget, scratch);
}

// Arc length from a to b (non-negative whatever the order) by adaptive Gauss-Legendre
// quadrature of the speed, to about `tol`, on at most kLengthPanels panels.
template <class Curve, class VectorArray> double arcLength(const Curve& curve, double a, double b, double tol)
{
    if (a > b)
        std::swap(a, b);
    if (!(b > a))
        return 0.0;
    tol = tol > 0.0 ? tol : 1.0e-12;
    VectorArray scratch;
    // A few equal pieces first, so that a symmetric curve cannot fool the first comparison.
    constexpr int pieces = 4;
    double sum = 0.0;
    for (int i = 0; i < pieces; ++i)
    {
        const double lo = a + (b - a) * i / pieces;
        const double hi = i + 1 == pieces ? b : a + (b - a) * (i + 1) / pieces;
        int budget = kLengthPanels / pieces;
        sum += adaptiveLength(curve, lo, hi, gaussLegendre8(curve, lo, hi, scratch), tol / pieces, 0, budget,
                              scratch);
    }
    return sum;
}

// The parameter at arc length `length` from `datum`, forward (towards larger parameters) or
// backward; a negative length walks the other way. Newton's method on the length, kept inside a
// bracket that bisection narrows whenever a Newton step leaves it. Clamped to the range.
template <class Curve, class VectorArray>
double paramAtLength(const Curve& curve, double datum, double length, bool forward, double tol)
{
    if (length < 0.0)
    {
        length = -length;
        forward = !forward;
    }
    tol = tol > 0.0 ? tol : 1.0e-12;
    double lower = 0.0;
    double upper = 0.0;
    finiteRange(curve, lower, upper);
    datum = std::clamp(datum, lower, upper);
    if (length == 0.0)
        return datum;
    const double end = forward ? upper : lower;
    const double total = arcLength<Curve, VectorArray>(curve, datum, end, tol);
    if (total <= length)
        return end;
    // Bracket [near, far] in parameter, with the lengths it encloses.
    double nearP = datum;
    double farP = end;
    double nearLen = 0.0;
    const double sign = forward ? 1.0 : -1.0;
    VectorArray scratch;
    // Start from the proportional guess.
    double t = datum + (end - datum) * (length / total);
    double lenAtT = arcLength<Curve, VectorArray>(curve, nearP, t, tol) + nearLen;
    for (int iter = 0; iter < 100; ++iter)
    {
        const double residual = lenAtT - length;
        if (std::fabs(residual) <= tol)
            return t;
        if (residual < 0.0)
        {
            nearP = t;
            nearLen = lenAtT;
        }
        else
        {
            farP = t;
        }
        const double v = speed(curve, t, scratch);
        double next = v > 0.0 ? t - sign * residual / v : 0.5 * (nearP + farP);
        const double lo = std::min(nearP, farP);
        const double hi = std::max(nearP, farP);
        if (!(next > lo && next < hi))
            next = 0.5 * (nearP + farP);
        if (next == t || hi - lo <= 1.0e-15 * std::max(1.0, std::fabs(t)))
            return t;
        // Integrate only from the near end of the bracket, whose length is known.
        t = next;
        lenAtT = nearLen + arcLength<Curve, VectorArray>(curve, nearP, t, tol);
    }
    return t;
}

// The minimiser of g(t) = |W(C(t) - P)|^2 over the range, where W is a linear map applied to
// vectors (the identity for the closest point, a projection along a direction for the
// projected closest point). Equal spans are sampled; around every sample that is a local
// minimum each neighbouring span is refined by safeguarded Newton iteration on g'(t) = 0, and
// the best candidate, the range ends included, wins.
template <class Curve, class VectorArray, class Point, class Map>
double closestParam(const Curve& curve, const Point& pnt, Map map)
{
    double lower = 0.0;
    double upper = 0.0;
    finiteRange(curve, lower, upper);
    if (!(upper > lower))
        return lower;
    constexpr int n = kClosestSpans;
    std::array<double, n + 1> params;
    std::array<double, n + 1> dist;
    for (int i = 0; i <= n; ++i)
    {
        params[i] = i == n ? upper : lower + (upper - lower) * i / n;
        dist[i] = map(curve.evalPoint(params[i]) - pnt).lengthSqrd();
    }
    VectorArray scratch;
    // g'(t) / 2 and g''(t) / 2.
    auto slope = [&](double t, double& curvature)
    {
        const Point p = curve.evalPoint(t, 2, scratch);
        const auto w = map(p - pnt);
        const auto w1 = map(scratch[0]);
        const auto w2 = map(scratch[1]);
        curvature = w1.dotProduct(w1) + w.dotProduct(w2);
        return w.dotProduct(w1);
    };
    double bestT = params[0];
    double bestD = dist[0];
    auto consider = [&](double t)
    {
        const double d = map(curve.evalPoint(t) - pnt).lengthSqrd();
        if (d < bestD)
        {
            bestD = d;
            bestT = t;
        }
    };
    auto refineSpan = [&](double a, double b)
    {
        double curvA = 0.0;
        double curvB = 0.0;
        double sa = slope(a, curvA);
        const double sb = slope(b, curvB);
        // A minimum strictly inside needs g' to go from negative to positive.
        if (!(sa < 0.0 && sb > 0.0))
            return;
        double lo = a;
        double hi = b;
        double t = std::fabs(sa) < std::fabs(sb) ? a : b;
        for (int iter = 0; iter < 60; ++iter)
        {
            double curv = 0.0;
            const double s = slope(t, curv);
            if (s < 0.0)
                lo = t;
            else if (s > 0.0)
                hi = t;
            else
                break;
            double next = curv > 0.0 ? t - s / curv : 0.5 * (lo + hi);
            if (!(next > lo && next < hi))
                next = 0.5 * (lo + hi);
            const double step = std::fabs(next - t);
            t = next;
            if (step <= 1.0e-15 * std::max(1.0, std::fabs(t)) ||
                hi - lo <= 1.0e-15 * std::max(1.0, std::fabs(t)))
                break;
        }
        consider(t);
    };
    for (int i = 0; i <= n; ++i)
    {
        consider(params[i]);
        const bool leftOk = i == 0 || dist[i] <= dist[i - 1];
        const bool rightOk = i == n || dist[i] <= dist[i + 1];
        if (!(leftOk && rightOk))
            continue;
        if (i > 0)
            refineSpan(params[i - 1], params[i]);
        if (i < n)
            refineSpan(params[i], params[i + 1]);
    }
    return bestT;
}

// Distance from `p` to the segment a-b.
template <class Point> double distanceToChord(const Point& p, const Point& a, const Point& b)
{
    const auto ab = b - a;
    const double len2 = ab.lengthSqrd();
    if (len2 <= 0.0)
        return p.distanceTo(a);
    const double s = std::clamp((p - a).dotProduct(ab) / len2, 0.0, 1.0);
    return p.distanceTo(a + s * ab);
}

template <class Curve, class Point, class PointArray, class ParamArray>
void sampleSpan(const Curve& curve, double a, const Point& pa, double b, const Point& pb, double eps,
                int depth, PointArray& points, ParamArray& params)
{
    if (depth < kMaxSampleDepth)
    {
        const double mid = 0.5 * (a + b);
        const Point pm = curve.evalPoint(mid);
        const Point q1 = curve.evalPoint(0.5 * (a + mid));
        const Point q3 = curve.evalPoint(0.5 * (mid + b));
        const double height =
            std::max({distanceToChord(pm, pa, pb), distanceToChord(q1, pa, pb), distanceToChord(q3, pa, pb)});
        if (height > eps)
        {
            sampleSpan(curve, a, pa, mid, pm, eps, depth + 1, points, params);
            sampleSpan(curve, mid, pm, b, pb, eps, depth + 1, points, params);
            return;
        }
    }
    points.append(pb);
    params.append(b);
}

// Points from `from` to `to` (in that order) whose chords stay within `eps` of the curve: a
// span is halved while its middle or quarter points lie farther than eps from its chord.
// The arrays are emptied first. A non-positive eps is taken as 1e-9 of the extent.
template <class Curve, class PointArray, class ParamArray>
void samplePoints(const Curve& curve, double from, double to, double eps, PointArray& points,
                  ParamArray& params)
{
    using Point = decltype(curve.evalPoint(0.0));
    points.setLogicalLength(0);
    params.setLogicalLength(0);
    constexpr int pieces = 4;
    std::array<Point, pieces + 1> pts;
    std::array<double, pieces + 1> ts;
    double extent = 0.0;
    for (int i = 0; i <= pieces; ++i)
    {
        ts[i] = i == pieces ? to : from + (to - from) * i / pieces;
        pts[i] = curve.evalPoint(ts[i]);
        extent = std::max(extent, pts[i].distanceTo(pts[0]));
    }
    if (!(eps > 0.0))
        eps = std::max(1.0e-9 * extent, 1.0e-12);
    points.append(pts[0]);
    params.append(ts[0]);
    if (from == to)
        return;
    for (int i = 0; i < pieces; ++i)
        sampleSpan(curve, ts[i], pts[i], ts[i + 1], pts[i + 1], eps, 0, points, params);
}

// Coordinate k of a point or a vector.
template <class Point> double coord(const Point& p, int k)
{
    return p[k];
}

// The axis-aligned extent of the curve over [a, b]: equal samples, then every sample that is a
// local extreme of a coordinate is refined by golden-section search on its two spans.
// Answers the minimum and maximum corners.
template <class Curve, class Point>
void boundingBox(const Curve& curve, double a, double b, int dim, Point& minPt, Point& maxPt)
{
    if (a > b)
        std::swap(a, b);
    constexpr int n = 64;
    std::array<double, n + 1> ts;
    std::array<Point, n + 1> pts;
    for (int i = 0; i <= n; ++i)
    {
        ts[i] = i == n ? b : a + (b - a) * i / n;
        pts[i] = curve.evalPoint(ts[i]);
    }
    minPt = pts[0];
    maxPt = pts[0];
    for (int i = 0; i <= n; ++i)
        for (int k = 0; k < dim; ++k)
        {
            minPt[k] = std::min(minPt[k], pts[i][k]);
            maxPt[k] = std::max(maxPt[k], pts[i][k]);
        }
    if (!(b > a))
        return;
    // Golden-section search for the extreme of sign * coordinate k on [lo, hi].
    auto refine = [&](double lo, double hi, int k, double sign)
    {
        constexpr double g = 0.6180339887498949;
        double x1 = hi - g * (hi - lo);
        double x2 = lo + g * (hi - lo);
        double f1 = sign * coord(curve.evalPoint(x1), k);
        double f2 = sign * coord(curve.evalPoint(x2), k);
        for (int iter = 0; iter < 80 && hi - lo > 1.0e-15 * std::max(1.0, std::fabs(lo)); ++iter)
        {
            if (f1 > f2)
            {
                hi = x2;
                x2 = x1;
                f2 = f1;
                x1 = hi - g * (hi - lo);
                f1 = sign * coord(curve.evalPoint(x1), k);
            }
            else
            {
                lo = x1;
                x1 = x2;
                f1 = f2;
                x2 = lo + g * (hi - lo);
                f2 = sign * coord(curve.evalPoint(x2), k);
            }
        }
        const double best = sign * std::max(f1, f2);
        if (sign > 0.0)
            maxPt[k] = std::max(maxPt[k], best);
        else
            minPt[k] = std::min(minPt[k], best);
    };
    // An end sample that beats its neighbour may still hide an extreme inside its one span
    // (the coordinate rises past the end value and falls back below it before the next
    // sample), so the end spans are searched on their own.
    for (int k = 0; k < dim; ++k)
        for (int i = 0; i <= n; ++i)
        {
            const double c = pts[i][k];
            const bool geLeft = i == 0 || c >= pts[i - 1][k];
            const bool geRight = i == n || c >= pts[i + 1][k];
            const bool leLeft = i == 0 || c <= pts[i - 1][k];
            const bool leRight = i == n || c <= pts[i + 1][k];
            const double lo = ts[i == 0 ? 0 : i - 1];
            const double hi = ts[i == n ? n : i + 1];
            if (geLeft && geRight)
                refine(lo, hi, k, 1.0);
            if (leLeft && leRight)
                refine(lo, hi, k, -1.0);
        }
}

} // namespace GeCurveNumerics
