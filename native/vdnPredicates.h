// Exact plane predicates: the sign of each answer is always right. A floating-point filter
// answers almost every call; when its error bound cannot decide, the determinant is evaluated
// exactly in floating-point expansions (sums of non-overlapping doubles).
#ifndef VDNPREDICATES_H
#define VDNPREDICATES_H

#include <cmath>
#include <limits>

namespace vdn
{
// Exact evaluations used when the filters cannot decide.
double orient2dExact(const double* a, const double* b, const double* c);
double incircleExact(const double* a, const double* b, const double* c, const double* d);
// incircle() for a determinant `det` (as the set's filter computed it) that the set's bound left
// undecided: first a bound from the points' own spread, which decides most of them where the
// set is far larger than its triangles, then the filters of incircle().
double incircleNearSet(const double* a, const double* b, const double* c, const double* d, double det);

// Error bounds of the filters, in units of the permanent (sum of absolute products).
constexpr double kPredEpsilon = 1.1102230246251565e-16; // 2^-53
constexpr double kOrientErrorBound = (3.0 + 16.0 * kPredEpsilon) * kPredEpsilon;
constexpr double kInCircleErrorBound = (10.0 + 96.0 * kPredEpsilon) * kPredEpsilon;

// Positive when a, b, c turn counter-clockwise, negative clockwise, 0 on one line. The
// magnitude is twice the triangle's area (exact sign; the value itself is approximate).
inline double orient2d(const double* a, const double* b, const double* c)
{
    const double detLeft = (a[0] - c[0]) * (b[1] - c[1]);
    const double detRight = (a[1] - c[1]) * (b[0] - c[0]);
    const double det = detLeft - detRight;
    double detSum;
    if (detLeft > 0.0)
    {
        if (detRight <= 0.0)
            return det;
        detSum = detLeft + detRight;
    }
    else if (detLeft < 0.0)
    {
        if (detRight >= 0.0)
            return det;
        detSum = -detLeft - detRight;
    }
    else
        return det;
    const double bound = kOrientErrorBound * detSum;
    if (det >= bound || -det >= bound)
        return det;
    return orient2dExact(a, b, c);
}

// Positive when d lies strictly inside the circle through a, b, c (given counter-clockwise),
// negative outside, 0 on it.
inline double incircle(const double* a, const double* b, const double* c, const double* d)
{
    const double adx = a[0] - d[0], ady = a[1] - d[1];
    const double bdx = b[0] - d[0], bdy = b[1] - d[1];
    const double cdx = c[0] - d[0], cdy = c[1] - d[1];
    const double bdxcdy = bdx * cdy, cdxbdy = cdx * bdy;
    const double cdxady = cdx * ady, adxcdy = adx * cdy;
    const double adxbdy = adx * bdy, bdxady = bdx * ady;
    const double alift = adx * adx + ady * ady;
    const double blift = bdx * bdx + bdy * bdy;
    const double clift = cdx * cdx + cdy * cdy;
    const double det = alift * (bdxcdy - cdxbdy) + blift * (cdxady - adxcdy) + clift * (adxbdy - bdxady);
    const double permanent = (std::fabs(bdxcdy) + std::fabs(cdxbdy)) * alift +
                             (std::fabs(cdxady) + std::fabs(adxcdy)) * blift +
                             (std::fabs(adxbdy) + std::fabs(bdxady)) * clift;
    const double bound = kInCircleErrorBound * permanent;
    if (det > bound || -det > bound)
        return det;
    return incircleExact(a, b, c, d);
}
// Filters with one error bound for a whole point set: where no two coordinates of the points
// differ by more than `span`, the rounding error of orient2d's and incircle's determinant is
// below these bounds, whatever the points. A determinant beyond the bound has its sign; the
// few others go through the filters above. A span of zero, or one too small or too large to
// square twice without leaving the normal range, gives bounds that decide nothing.
struct SetBounds
{
    double orient = kSetUndecided;
    double inCircle = kSetUndecided;
    // Decides nothing, not even an overflowed determinant.
    static constexpr double kSetUndecided = std::numeric_limits<double>::infinity();

    static SetBounds forSpan(double span)
    {
        SetBounds b;
        if (!(span >= 1e-60 && span <= 1e60))
            return b;
        // The permanents are at most 2 span^2 (orient) and 12 span^4 (incircle); the factor
        // covers the rounding of the differences and of the products that bound them.
        const double s2 = span * span;
        b.orient = 1.001 * kOrientErrorBound * 2.0 * s2;
        b.inCircle = 1.001 * kInCircleErrorBound * 12.0 * s2 * s2;
        return b;
    }
};

inline double orient2d(const double* a, const double* b, const double* c, const SetBounds& bounds)
{
    const double det = (a[0] - c[0]) * (b[1] - c[1]) - (a[1] - c[1]) * (b[0] - c[0]);
    // One test of the magnitude: the branch does not follow the sign.
    if (std::fabs(det) > bounds.orient)
        return det;
    return orient2d(a, b, c);
}

// Inlined always: it sits in the innermost loops of the insertion, where a call costs more than it.
[[gnu::always_inline]] inline double incircle(const double* a, const double* b, const double* c,
                                              const double* d, const SetBounds& bounds)
{
    const double adx = a[0] - d[0], ady = a[1] - d[1];
    const double bdx = b[0] - d[0], bdy = b[1] - d[1];
    const double cdx = c[0] - d[0], cdy = c[1] - d[1];
    const double alift = adx * adx + ady * ady;
    const double blift = bdx * bdx + bdy * bdy;
    const double clift = cdx * cdx + cdy * cdy;
    const double det =
        alift * (bdx * cdy - cdx * bdy) + blift * (cdx * ady - adx * cdy) + clift * (adx * bdy - bdx * ady);
    if (std::fabs(det) > bounds.inCircle)
        return det;
    return incircleNearSet(a, b, c, d, det);
}
} // namespace vdn

#endif
