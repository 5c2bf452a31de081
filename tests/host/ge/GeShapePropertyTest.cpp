// Randomized checks of polylines, composites, splines, matrices, planes, boxes, intervals and
// clipping against values computed another way: dense sampling, numerical integration,
// round trips and a separate clipping routine. Fixed seeds keep every run the same.

#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGeBoundBlock3d.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeClipBoundary2d.h"
#include "ge/AcGeCompositeCurve2d.h"
#include "ge/AcGeCompositeCurve3d.h"
#include "ge/AcGeInterval.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"
#include "ge/AcGeMatrix2d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGeNurbCurve3d.h"
#include "ge/AcGePlane.h"
#include "ge/AcGePolyline2d.h"
#include "ge/AcGePolyline3d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace geShapePropertyTest
{
namespace
{

// Builds a new distribution for each draw, so a value depends on nothing but the generator's
// state. Adding or removing a draw changes all the values that follow it under the same seed.
double uniform(std::mt19937& rng, double lo, double hi)
{
    return std::uniform_real_distribution<double>(lo, hi)(rng);
}

AcGePoint2d randomPoint2d(std::mt19937& rng, double r = 10.0)
{
    // Values in braces are evaluated from left to right, so x is drawn before y.
    return {uniform(rng, -r, r), uniform(rng, -r, r)};
}

AcGePoint3d randomPoint3d(std::mt19937& rng, double r = 10.0)
{
    return {uniform(rng, -r, r), uniform(rng, -r, r), uniform(rng, -r, r)};
}

// Draws from a cube and normalizes. Vectors of length 0.2 or less are drawn again, as a very short
// one would lose accuracy when scaled up to 1.
AcGeVector3d randomUnit3d(std::mt19937& rng)
{
    for (;;)
    {
        const AcGeVector3d v(uniform(rng, -1, 1), uniform(rng, -1, 1), uniform(rng, -1, 1));
        if (v.length() > 0.2)
            return v.normal();
    }
}

// Asks the curve for its interval rather than assuming a start at 0, since arcs and cut pieces may
// begin elsewhere.
template <class Curve> double paramLo(const Curve& c)
{
    AcGeInterval r;
    c.getInterval(r);
    return r.lowerBound();
}

template <class Curve> double paramHi(const Curve& c)
{
    AcGeInterval r;
    c.getInterval(r);
    return r.upperBound();
}

// The smallest distance from `pnt` to points sampled densely over the curve's interval.
template <class Curve, class Point> double sampledDistance(const Curve& c, const Point& pnt, int samples)
{
    const double lo = paramLo(c);
    const double hi = paramHi(c);
    // Starts above any distance met here, so the first sample replaces it. Each sample lies on the
    // curve, so the result can never be less than the true distance, only a little more; callers
    // may use it as an upper bound.
    double best = 1e300;
    for (int k = 0; k <= samples; ++k)
        best = std::min(best, c.evalPoint(lo + (hi - lo) * k / samples).distanceTo(pnt));
    return best;
}

// Arc length from the speed |C'(t)|: composite Simpson's rule on each span between
// consecutive breaks (the parameters where the curve may turn a corner).
template <class Curve, class VectorArray>
double integratedLength(const Curve& c, const std::vector<double>& breaks, int steps)
{
    // The first derivative is the sole entry asked for, and its length is the speed.
    auto speed = [&](double t)
    {
        VectorArray d;
        c.evalPoint(t, 1, d);
        return d[0].length();
    };
    double sum = 0.0;
    // Needs the breaks in rising order with both ends of the curve among them. Written as b + 1 <
    // size so that an empty list gives 0 and does not wrap around below zero.
    for (size_t b = 0; b + 1 < breaks.size(); ++b)
    {
        // Just inside the span so the derivative is the span's own at both ends.
        const double a = breaks[b] + 1e-13;
        const double h = (breaks[b + 1] - 1e-13 - a) / steps;
        for (int k = 0; k < steps; ++k)
        {
            const double t0 = a + h * k;
            // Simpson's weights 1, 4, 1 add up to 6, so a constant speed is integrated exactly: a
            // straight piece of length 10 in 4 steps adds 2.5 each time. That is why polylines
            // manage with few steps.
            sum += h / 6.0 * (speed(t0) + 4.0 * speed(t0 + 0.5 * h) + speed(t0 + h));
        }
    }
    return sum;
}

// Neighbours are drawn independently over the whole square, so pieces may cross one another and
// turn sharply.
AcGePoint2dArray randomVertices2d(std::mt19937& rng, int n)
{
    AcGePoint2dArray pts;
    for (int i = 0; i < n; ++i)
        pts.append(randomPoint2d(rng));
    return pts;
}

AcGePoint3dArray randomVertices3d(std::mt19937& rng, int n)
{
    AcGePoint3dArray pts;
    for (int i = 0; i < n; ++i)
        pts.append(randomPoint3d(rng));
    return pts;
}

// A random chain of line segments and arcs in the plane, each piece starting where the last
// ended; arcs come from three points, so their parameters do not start at 0.
AcGeCompositeCurve2d randomComposite2d(std::mt19937& rng)
{
    // One to five pieces; a composite of a single piece is a case worth keeping.
    const int n = 1 + static_cast<int>(rng() % 5);
    std::vector<std::unique_ptr<AcGeCurve2d>> pieces;
    AcGePoint2d at = randomPoint2d(rng);
    for (int i = 0; i < n; ++i)
    {
        const AcGePoint2d to = randomPoint2d(rng);
        if (rng() % 2 == 0)
        {
            pieces.push_back(std::make_unique<AcGeLineSeg2d>(at, to));
        }
        else
        {
            // Shifts the middle of the chord sideways by a random multiple of its perpendicular
            // vector. The sign varies, so arcs bulge to the left as well as to the right.
            const AcGePoint2d mid = at + (to - at) * 0.5 + (to - at).perpVector() * uniform(rng, -0.9, 0.9);
            auto arc = std::make_unique<AcGeCircArc2d>(at, mid, to);
            // Two reversals give back the same course, but they send the arc through the code that
            // rewrites its parameters, so composites also meet arcs with that history.
            if (rng() % 3 == 0)
                arc->reverseParam().reverseParam();
            pieces.push_back(std::move(arc));
        }
        // The next piece begins exactly where this one ends, as the chain requires.
        at = to;
    }
    // The list borrows the pieces. They are destroyed when this function returns, so the composite
    // has to work on copies of its own.
    AcGeVoidPointerArray list;
    for (auto& p : pieces)
        list.append(p.get());
    return AcGeCompositeCurve2d(list);
}

AcGeCompositeCurve3d randomComposite3d(std::mt19937& rng)
{
    const int n = 1 + static_cast<int>(rng() % 5);
    std::vector<std::unique_ptr<AcGeCurve3d>> pieces;
    AcGePoint3d at = randomPoint3d(rng);
    for (int i = 0; i < n; ++i)
    {
        const AcGePoint3d to = randomPoint3d(rng);
        if (rng() % 2 == 0)
        {
            pieces.push_back(std::make_unique<AcGeLineSeg3d>(at, to));
        }
        else
        {
            // Crossing the chord with a random direction gives a vector at right angles to the
            // chord, so the arc lies in a random plane through it.
            const AcGeVector3d side = (to - at).crossProduct(randomUnit3d(rng));
            // The factor stays at 0.1 or above so that the shift does not vanish through it. Both
            // senses still occur, because the side vector itself points either way.
            const AcGePoint3d mid = at + (to - at) * 0.5 + side * uniform(rng, 0.1, 0.9);
            pieces.push_back(std::make_unique<AcGeCircArc3d>(at, mid, to));
        }
        at = to;
    }
    AcGeVoidPointerArray list;
    for (auto& p : pieces)
        list.append(p.get());
    return AcGeCompositeCurve3d(list);
}

AcGeNurbCurve3d randomSpline(std::mt19937& rng)
{
    // Two to seven fit points, before a possible repeat.
    const int n = 2 + static_cast<int>(rng() % 6);
    AcGePoint3dArray fit;
    AcGePoint3d at = randomPoint3d(rng);
    for (int i = 0; i < n; ++i)
    {
        fit.append(at);
        // Steps of length 1 to 6 keep neighbouring fit points apart, so the insertion below is
        // what makes two of them coincide.
        at += randomUnit3d(rng) * uniform(rng, 1.0, 6.0);
    }
    // Now and then a fit point repeats right after itself; it counts once.
    if (rng() % 4 == 0)
    {
        const int k = static_cast<int>(rng() % n);
        // Inserting a point at its own index puts the copy directly beside the original.
        fit.insertAt(k, fit[k]);
    }
    if (rng() % 2 == 0)
        return AcGeNurbCurve3d(fit);
    // The other half of the splines are built with two further unit vectors, so both constructors
    // get used.
    return AcGeNurbCurve3d(fit, randomUnit3d(rng), randomUnit3d(rng));
}

// Checks shared by every curve kind: the closest point is no farther than any sampled point
// and lies on the curve at paramOf; the whole length equals the integrated speed;
// paramAtLength and length invert each other both ways; a split gives two pieces that meet at
// the split point and whose lengths add up; reversing runs the points backwards and twice
// changes nothing; the boxes of the whole and of a part match the sampled extremes.
template <class Curve, class Point, class VectorArray>
void checkCurve(const Curve& c, const std::vector<double>& breaks, const Point& probe, std::mt19937& rng,
                int steps)
{
    const double lo = paramLo(c);
    const double hi = paramHi(c);
    // Grows with the length of the parameter interval, to leave room for rounding on long curves;
    // the 1 keeps it from vanishing on short ones.
    const double scale = 1.0 + std::fabs(hi - lo);

    const Point cp = c.closestPointTo(probe);
    // One-sided on purpose: a sample may be farther away than the true closest point, but it must
    // not be nearer.
    EXPECT_LE(cp.distanceTo(probe), sampledDistance(c, probe, 4000) + 1e-9);
    EXPECT_TRUE(c.evalPoint(c.paramOf(probe)).isEqualTo(cp, AcGeTol()))
        << "paramOf and closestPointTo disagree";
    // The points are compared and not the parameters, because a curve that crosses itself has two
    // parameters for one point.
    EXPECT_NEAR(c.evalPoint(c.paramOf(cp)).distanceTo(cp), 0.0, 1e-7);

    const double whole = c.length(lo, hi);
    // The extra parentheses keep the macro from taking the comma between the template arguments
    // for one of its own.
    EXPECT_NEAR(whole, (integratedLength<Curve, VectorArray>(c, breaks, steps)), 1e-6 * scale);

    const double datum = uniform(rng, lo, hi);
    const double ahead = c.length(datum, hi);
    const double behind = c.length(lo, datum);
    // Length has to be additive at an arbitrary cut. The two parts also limit the lengths drawn
    // next.
    EXPECT_NEAR(ahead + behind, whole, 1e-8 * scale);
    // Drawn from what is left ahead, so the search does not run into the end of the curve, where
    // it would stop short and the round trip would fail.
    const double fwdLen = uniform(rng, 0.0, ahead);
    const double fwd = c.paramAtLength(datum, fwdLen, true);
    EXPECT_GE(fwd, datum - 1e-9);
    // The answer is measured again instead of being compared with an expected parameter, which
    // would have to be found by the very method under test.
    EXPECT_NEAR(c.length(datum, fwd), fwdLen, 1e-7 * scale);
    const double backLen = uniform(rng, 0.0, behind);
    const double back = c.paramAtLength(datum, backLen, false);
    // Going backwards must not move past the datum; the small allowance covers rounding.
    EXPECT_LE(back, datum + 1e-9);
    EXPECT_NEAR(c.length(back, datum), backLen, 1e-7 * scale);

    // The spline does not cut itself (the base answers no pieces inside the curve).
    if constexpr (Curve::kSplits)
    {
        typename Curve::BaseCurve* p1 = nullptr;
        typename Curve::BaseCurve* p2 = nullptr;
        // A draw from inside the interval, since a cut at an end gives a null piece and would trip
        // the ASSERT below.
        const double at = uniform(rng, lo, hi);
        c.getSplitCurves(at, p1, p2);
        // Taken into ownership before the ASSERT, which returns from this function when it fails.
        std::unique_ptr<typename Curve::BaseCurve> head(p1);
        std::unique_ptr<typename Curve::BaseCurve> tail(p2);
        ASSERT_TRUE(head && tail);
        const Point splitPoint = c.evalPoint(at);
        // The ends are looked up through each piece's own interval, as a piece need not carry on
        // with the parameters of the whole.
        EXPECT_TRUE(head->evalPoint(paramHi(*head)).isEqualTo(splitPoint, AcGeTol()));
        EXPECT_TRUE(tail->evalPoint(paramLo(*tail)).isEqualTo(splitPoint, AcGeTol()));
        EXPECT_TRUE(head->evalPoint(paramLo(*head)).isEqualTo(c.evalPoint(lo), AcGeTol()));
        EXPECT_TRUE(tail->evalPoint(paramHi(*tail)).isEqualTo(c.evalPoint(hi), AcGeTol()));
        EXPECT_NEAR(head->length(paramLo(*head), paramHi(*head)) +
                        tail->length(paramLo(*tail), paramHi(*tail)),
                    whole, 1e-7 * scale);
    }

    // Reversal runs the same points backwards: the point at arc length L from the start is
    // the point at L from the end of the reversed curve.
    Curve rev(c);
    rev.reverseParam();
    EXPECT_NEAR(rev.length(paramLo(rev), paramHi(rev)), whole, 1e-8 * scale);
    for (int k = 0; k <= 6; ++k)
    {
        const double L = whole * k / 6.0;
        // Both points are found by arc length, which avoids assuming how a parameter maps onto the
        // reversed curve.
        const Point p = c.evalPoint(c.paramAtLength(lo, L));
        const Point q = rev.evalPoint(rev.paramAtLength(paramHi(rev), L, false));
        EXPECT_NEAR(p.distanceTo(q), 0.0, 1e-7 * scale) << L;
    }

    Curve twice(c);
    twice.reverseParam();
    // After one reversal the curve has to start at the old end. After the second the comparison is
    // by parameter, so the parameters must come back too, not just the shape.
    EXPECT_TRUE(twice.evalPoint(paramLo(twice)).isEqualTo(c.evalPoint(hi), AcGeTol()));
    twice.reverseParam();
    for (int k = 0; k <= 8; ++k)
    {
        const double t = lo + (hi - lo) * k / 8.0;
        EXPECT_TRUE(twice.evalPoint(t).isEqualTo(c.evalPoint(t), AcGeTol()));
    }

    // The box holds every sampled point and each side is reached by one of them.
    const auto box = c.orthoBoundBlock();
    Point mn = c.evalPoint(lo);
    Point mx = mn;
    // The breaks join the even samples because an extreme often sits at a corner, which even steps
    // would narrowly miss.
    std::vector<double> ts(breaks);
    for (int k = 0; k <= 4000; ++k)
        ts.push_back(lo + (hi - lo) * k / 4000.0);
    for (double t : ts)
    {
        const Point p = c.evalPoint(t);
        // The number of coordinates comes from the size of the point type: two doubles give 2,
        // three give 3. This holds as long as the point has nothing but its coordinates.
        for (int d = 0; d < static_cast<int>(sizeof(Point) / sizeof(double)); ++d)
        {
            mn[d] = std::min(mn[d], p[d]);
            mx[d] = std::max(mx[d], p[d]);
        }
    }
    // The box of a part, sampled the same way.
    const double ra = uniform(rng, lo, hi);
    // Drawn from ra upwards, so the interval is in order without sorting.
    const double rb = uniform(rng, ra, hi);
    const auto partBox = c.orthoBoundBlock(AcGeInterval(ra, rb));
    Point pmn = c.evalPoint(ra);
    Point pmx = pmn;
    // Starts with the far end; the near end is already in pmn and pmx.
    std::vector<double> pts(1, rb);
    // Corners strictly inside the part are added for the same reason as above. Those outside must
    // stay out, as they would stretch the expected box.
    for (double t : breaks)
        if (t > ra && t < rb)
            pts.push_back(t);
    for (int k = 0; k <= 4000; ++k)
        pts.push_back(ra + (rb - ra) * k / 4000.0);
    for (double t : pts)
    {
        const Point p = c.evalPoint(t);
        for (int d = 0; d < static_cast<int>(sizeof(Point) / sizeof(double)); ++d)
        {
            pmn[d] = std::min(pmn[d], p[d]);
            pmx[d] = std::max(pmx[d], p[d]);
        }
    }
    for (int d = 0; d < static_cast<int>(sizeof(Point) / sizeof(double)); ++d)
    {
        // Containing the samples is checked tightly, reaching them more loosely, since samples can
        // fall just short of an arc's extreme. On a radius of 10 with samples 0.015 apart the miss
        // is at most 0.0075 * 0.0075 / 20, about 3e-6.
        EXPECT_LE(partBox.minPoint()[d], pmn[d] + 1e-9);
        EXPECT_GE(partBox.maxPoint()[d], pmx[d] - 1e-9);
        EXPECT_NEAR(partBox.minPoint()[d], pmn[d], 1e-4 * scale);
        EXPECT_NEAR(partBox.maxPoint()[d], pmx[d], 1e-4 * scale);
    }
    for (int d = 0; d < static_cast<int>(sizeof(Point) / sizeof(double)); ++d)
    {
        // The same two-way check for the whole curve: a box that is too small fails here, one that
        // is too large fails in the two lines after.
        EXPECT_LE(box.minPoint()[d], mn[d] + 1e-9);
        EXPECT_GE(box.maxPoint()[d], mx[d] - 1e-9);
        EXPECT_NEAR(box.minPoint()[d], mn[d], 1e-4 * scale);
        EXPECT_NEAR(box.maxPoint()[d], mx[d], 1e-4 * scale);
    }
}

// Adds to the polyline the two names checkCurve reads: the base type its split pieces come as, and
// whether it can be cut at all. The behaviour stays that of the class below it.
struct Polyline2dT : AcGePolyline2d
{
    using BaseCurve = AcGeCurve2d;
    static constexpr bool kSplits = true;
    using AcGePolyline2d::AcGePolyline2d;
};

struct Polyline3dT : AcGePolyline3d
{
    using BaseCurve = AcGeCurve3d;
    static constexpr bool kSplits = true;
    using AcGePolyline3d::AcGePolyline3d;
};

struct Composite2dT : AcGeCompositeCurve2d
{
    using BaseCurve = AcGeCurve2d;
    static constexpr bool kSplits = true;
    // The random builder returns the plain composite, so this constructor copies it into the
    // wrapper.
    explicit Composite2dT(const AcGeCompositeCurve2d& c) : AcGeCompositeCurve2d(c) {}
};

struct Composite3dT : AcGeCompositeCurve3d
{
    using BaseCurve = AcGeCurve3d;
    static constexpr bool kSplits = true;
    explicit Composite3dT(const AcGeCompositeCurve3d& c) : AcGeCompositeCurve3d(c) {}
};

struct SplineT : AcGeNurbCurve3d
{
    using BaseCurve = AcGeCurve3d;
    // Drops the splitting block of checkCurve at compile time, so that part is not even
    // instantiated for splines.
    static constexpr bool kSplits = false;
    explicit SplineT(const AcGeNurbCurve3d& c) : AcGeNurbCurve3d(c) {}
};

// The vertices of a polyline sit at whole parameters, so three vertices give the breaks 0, 1, 2.
std::vector<double> unitBreaks(int n)
{
    std::vector<double> b;
    for (int i = 0; i < n; ++i)
        b.push_back(i);
    return b;
}

// The joints of a composite: each piece's start in the composite parameter, and the end.
template <class Composite> std::vector<double> compositeBreaks(const Composite& c)
{
    std::vector<double> b;
    AcGeVoidPointerArray list;
    c.getCurveList(list);
    for (int i = 0; i < list.length(); ++i)
    {
        const auto* piece = static_cast<const typename Composite::BaseCurve*>(list[i]);
        // Each piece counts in its own parameter. The start of piece i is translated into that of
        // the composite, where the breaks are needed.
        b.push_back(c.localToGlobalParam(paramLo(*piece), i));
        // The list hands the pieces over to the caller. The start is read first, as the piece is
        // gone after this.
        delete piece;
    }
    // The starts alone would leave out the last span; with the end, n pieces give n + 1 breaks.
    b.push_back(paramHi(c));
    return b;
}

// The distinct knots of a spline.
std::vector<double> splineBreaks(const AcGeNurbCurve3d& s)
{
    std::vector<double> b;
    // Relies on knots that never decrease, so comparing with the last one kept is enough: 0, 0, 0,
    // 0, 2, 5, 5, 5, 5 becomes 0, 2, 5.
    for (int i = 0; i < s.numKnots(); ++i)
        if (b.empty() || s.knotAt(i) > b.back())
            b.push_back(s.knotAt(i));
    return b;
}

TEST(GeShapeProperty, PolylinesAgreeWithSamplingIntegrationAndRoundTrips)
{
    std::mt19937 rng(101);
    for (int trial = 0; trial < 150; ++trial)
    {
        SCOPED_TRACE(trial);
        // Two to eight vertices, so the shortest polyline is a single piece.
        const int n = 2 + static_cast<int>(rng() % 7);
        const Polyline2dT p2(randomVertices2d(rng, n));
        // The probe comes from a wider square than the vertices, so it may lie well outside the
        // curve. The speed is constant on each piece, so 4 integration steps are plenty.
        checkCurve<Polyline2dT, AcGePoint2d, AcGeVector2dArray>(p2, unitBreaks(n), randomPoint2d(rng, 14.0),
                                                                rng, 4);
        const Polyline3dT p3(randomVertices3d(rng, n));
        checkCurve<Polyline3dT, AcGePoint3d, AcGeVector3dArray>(p3, unitBreaks(n), randomPoint3d(rng, 14.0),
                                                                rng, 4);
    }
}

TEST(GeShapeProperty, CompositesAgreeWithSamplingIntegrationAndRoundTrips)
{
    std::mt19937 rng(202);
    for (int trial = 0; trial < 100; ++trial)
    {
        SCOPED_TRACE(trial);
        const Composite2dT c2(randomComposite2d(rng));
        // The breaks are read from the composite itself, because the parameter length of each
        // piece depends on its kind and size.
        checkCurve<Composite2dT, AcGePoint2d, AcGeVector2dArray>(c2, compositeBreaks(c2),
                                                                 randomPoint2d(rng, 14.0), rng, 100);
        const Composite3dT c3(randomComposite3d(rng));
        checkCurve<Composite3dT, AcGePoint3d, AcGeVector3dArray>(c3, compositeBreaks(c3),
                                                                 randomPoint3d(rng, 14.0), rng, 100);
    }
}

TEST(GeShapeProperty, SplinesPassTheirFitPointsAndAgreeWithSampling)
{
    std::mt19937 rng(303);
    for (int trial = 0; trial < 60; ++trial)
    {
        SCOPED_TRACE(trial);
        const SplineT s(randomSpline(rng));
        // The knots are the cumulative chord lengths, so fit point i lies at that parameter.
        double chord = 0.0;
        // Not read until the second round, after the first fit point has been stored in it.
        AcGePoint3d prev;
        for (int i = 0; i < s.numFitPoints(); ++i)
        {
            AcGePoint3d fp;
            ASSERT_TRUE(s.getFitPointAt(i, fp));
            if (i > 0)
                chord += fp.distanceTo(prev);
            prev = fp;
            // Fit points 2 and then 3 apart would sit at the parameters 0, 2 and 5. The running
            // sum has to be updated before the comparison.
            EXPECT_NEAR(s.evalPoint(chord).distanceTo(fp), 0.0, 1e-8);
        }
        // With the last fit point added the sum is the end of the interval. A point that repeats
        // its neighbour adds nothing to it.
        EXPECT_NEAR(paramHi(s), chord, 1e-9);
        // The speed changes along a spline, so the integration takes far more steps per span than
        // for straight pieces.
        checkCurve<SplineT, AcGePoint3d, AcGeVector3dArray>(s, splineBreaks(s), randomPoint3d(rng, 14.0), rng,
                                                            400);
    }
}

TEST(GeShapeProperty, CurvesFollowTheirVerticesUnderTransforms)
{
    std::mt19937 rng(404);
    for (int trial = 0; trial < 200; ++trial)
    {
        SCOPED_TRACE(trial);
        // The factor on the right acts first: the curve is scaled about one point and then turned
        // about an axis through another.
        const AcGeMatrix3d m =
            AcGeMatrix3d::rotation(uniform(rng, -3, 3), randomUnit3d(rng), randomPoint3d(rng)) *
            AcGeMatrix3d::scaling(uniform(rng, 0.2, 3.0), randomPoint3d(rng));
        const AcGeCompositeCurve3d c = randomComposite3d(rng);
        AcGeCompositeCurve3d moved(c);
        moved.transformBy(m);
        // Transforms keep the parameter of a uniformly scaled curve up to the scale of
        // lengths: compare the points by arc length instead.
        const double len = c.length(paramLo(c), paramHi(c));
        const double scale = m.scale();
        // A rotation leaves lengths alone, so the whole length grows by the scale factor and
        // nothing else.
        EXPECT_NEAR(moved.length(paramLo(moved), paramHi(moved)), len * scale, 1e-7 * (1.0 + len * scale));
        for (int k = 0; k <= 6; ++k)
        {
            const double s = len * k / 6.0;
            const AcGePoint3d p = c.evalPoint(c.paramAtLength(paramLo(c), s));
            // The arc length is stretched by the same factor before it is looked up on the moved
            // curve, so both sides name the same point.
            const AcGePoint3d q = moved.evalPoint(moved.paramAtLength(paramLo(moved), s * scale));
            EXPECT_NEAR((m * p).distanceTo(q), 0.0, 1e-6 * (1.0 + len * scale));
        }
        // The inverse takes the moved curve back; its ends are compared through their own
        // intervals.
        moved.transformBy(m.inverse());
        EXPECT_TRUE(moved.evalPoint(paramLo(moved)).isEqualTo(c.evalPoint(paramLo(c)), AcGeTol()));
        EXPECT_TRUE(moved.evalPoint(paramHi(moved)).isEqualTo(c.evalPoint(paramHi(c)), AcGeTol()));
    }
}

// Vertices where about a third repeat the one before (pieces of zero length).
AcGePoint3dArray verticesWithRepeats(std::mt19937& rng, int n)
{
    AcGePoint3dArray pts;
    // The first vertex has none before it, so i > 0 is tested before last() is called on an array
    // that would still be empty.
    for (int i = 0; i < n; ++i)
        pts.append(i > 0 && rng() % 3 == 0 ? pts.last() : randomPoint3d(rng));
    return pts;
}

TEST(GeShapeProperty, PolylinesWithRepeatedVerticesSampleMeasureAndBoxTheirParts)
{
    std::mt19937 rng(808);
    for (int trial = 0; trial < 300; ++trial)
    {
        SCOPED_TRACE(trial);
        const int n = 2 + static_cast<int>(rng() % 7);
        const AcGePoint3dArray verts = verticesWithRepeats(rng, n);
        const Polyline3dT pl(verts);
        // Vertex i sits at parameter i, so the last one is at n - 1. Repeated vertices still take
        // up a parameter each.
        const double hi = n - 1.0;

        // Closest point against the vertices' segments directly.
        const AcGePoint3d probe = randomPoint3d(rng, 14.0);
        // Begins with the first vertex, so there is a valid answer even if all the vertices
        // coincide and each segment is skipped.
        double best = verts[0].distanceTo(probe);
        for (int i = 0; i + 1 < n; ++i)
        {
            const AcGeLineSeg3d seg(verts[i], verts[i + 1]);
            // A segment of zero length has no direction to project on, and its single point
            // already belongs to a neighbour or to the starting value.
            if (verts[i].isEqualTo(verts[i + 1]))
                continue;
            best = std::min(best, seg.closestPointTo(probe).distanceTo(probe));
        }
        EXPECT_NEAR(pl.closestPointTo(probe).distanceTo(probe), best, 1e-9);

        // paramAtLength from any datum, even outside the interval, lands where length says,
        // and stops at the ends.
        double total = 0.0;
        for (int i = 0; i + 1 < n; ++i)
            total += verts[i].distanceTo(verts[i + 1]);
        const double datum = uniform(rng, -0.5, hi + 0.5);
        // A datum beyond an end counts as that end, so the expected lengths are measured from the
        // clamped value.
        const double cd = std::clamp(datum, 0.0, hi);
        // Up to a fifth more than the whole length, so some searches run off the end. The expected
        // length is then what was left, not what was asked for.
        const double len = uniform(rng, 0.0, total * 1.2);
        const double fwd = pl.paramAtLength(datum, len, true);
        EXPECT_NEAR(pl.length(cd, fwd), std::min(len, pl.length(cd, hi)), 1e-9);
        const double back = pl.paramAtLength(datum, len, false);
        EXPECT_NEAR(pl.length(back, cd), std::min(len, pl.length(0.0, cd)), 1e-9);

        // Sample points between two parameters: on the curve at their parameters, increasing,
        // every vertex strictly between them included, and the chords add up to the length.
        const double a = uniform(rng, -0.5, hi + 0.5);
        const double b = uniform(rng, -0.5, hi + 0.5);
        AcGePoint3dArray pts;
        AcGeDoubleArray params;
        // Even a tolerance of 0 is met by the vertices alone, because the pieces are straight.
        pl.getSamplePoints(a, b, 0.0, pts, params);
        ASSERT_EQ(pts.length(), params.length());
        ASSERT_GE(pts.length(), 1);
        // The two parameters come in either order, but the samples run upwards. The ends are
        // returned as given, even when they lie outside the interval.
        EXPECT_DOUBLE_EQ(params[0], std::min(a, b));
        EXPECT_DOUBLE_EQ(params.last(), std::max(a, b));
        double chords = 0.0;
        for (int k = 0; k < pts.length(); ++k)
        {
            EXPECT_TRUE(pts[k].isEqualTo(pl.evalPoint(params[k])));
            if (k > 0)
            {
                // Strictly rising, so a parameter must not be listed twice even where vertices
                // repeat: equal points still have different parameters.
                EXPECT_GT(params[k], params[k - 1]);
                chords += pts[k].distanceTo(pts[k - 1]);
            }
        }
        // Parameters beyond the ends are included, so the length has to count the continued end
        // pieces just as the chords do.
        EXPECT_NEAR(chords, pl.length(a, b), 1e-9);
        int inside = 0;
        for (int i = 0; i < n; ++i)
            inside += i > std::min(a, b) && i < std::max(a, b);
        // With a = 0.5 and b = 2.4 the vertices 1 and 2 lie inside, which with the two ends makes
        // 4 samples. Equal parameters give a single one.
        EXPECT_EQ(pts.length(), inside + (a == b ? 1 : 2));

        // The box of a part holds exactly the sampled part.
        const AcGeBoundBlock3d box = pl.orthoBoundBlock(AcGeInterval(std::min(a, b), std::max(a, b)));
        AcGePoint3d mn = pl.evalPoint(std::min(a, b));
        AcGePoint3d mx = mn;
        // On straight pieces the extremes are at the samples, so the box is compared exactly up to
        // the default tolerance.
        for (const AcGePoint3d& p : pts)
            for (int d = 0; d < 3; ++d)
            {
                mn[d] = std::min(mn[d], p[d]);
                mx[d] = std::max(mx[d], p[d]);
            }
        EXPECT_TRUE(box.minPoint().isEqualTo(mn));
        EXPECT_TRUE(box.maxPoint().isEqualTo(mx));

        // Composite sample points lie on the composite at their parameters, in order.
        const AcGeCompositeCurve3d comp = randomComposite3d(rng);
        const double ca = uniform(rng, -0.5, paramHi(comp) + 0.5);
        const double cb = uniform(rng, -0.5, paramHi(comp) + 0.5);
        AcGePoint3dArray cpts;
        AcGeDoubleArray cparams;
        // Arcs need points between the joints, so here the tolerance matters and the number of
        // samples is not predicted.
        comp.getSamplePoints(ca, cb, 0.01, cpts, cparams);
        ASSERT_EQ(cpts.length(), cparams.length());
        ASSERT_GE(cpts.length(), 1);
        EXPECT_NEAR(cparams[0], std::min(ca, cb), 1e-12);
        EXPECT_NEAR(cparams.last(), std::max(ca, cb), 1e-12);
        for (int k = 0; k < cpts.length(); ++k)
        {
            EXPECT_TRUE(cpts[k].isEqualTo(comp.evalPoint(cparams[k])));
            if (k > 0)
            {
                // Equal neighbours are accepted here, unlike for the polyline above.
                EXPECT_GE(cparams[k], cparams[k - 1]);
            }
        }
    }
}

TEST(GeShapeProperty, SplineEditsKeepTheShapeTheyPromise)
{
    std::mt19937 rng(909);
    for (int trial = 0; trial < 150; ++trial)
    {
        SCOPED_TRACE(trial);
        const AcGeNurbCurve3d s = randomSpline(rng);
        const double lo = paramLo(s);
        const double hi = paramHi(s);

        // Degree elevation keeps the points at every parameter.
        AcGeNurbCurve3d raised(s);
        // Raises the degree by 1 or 2.
        raised.elevateDegree(1 + static_cast<int>(rng() % 2));
        EXPECT_EQ(raised.degree() > s.degree(), true);
        for (int k = 0; k <= 20; ++k)
        {
            const double t = lo + (hi - lo) * k / 20.0;
            // Compared at the same parameter, so the elevation has to keep the speed along the
            // curve as well as its shape.
            EXPECT_NEAR(raised.evalPoint(t).distanceTo(s.evalPoint(t)), 0.0, 1e-8) << t;
        }

        // A transform moves every point; its inverse brings the spline back.
        const AcGeMatrix3d m =
            AcGeMatrix3d::rotation(uniform(rng, -3, 3), randomUnit3d(rng), randomPoint3d(rng)) *
            AcGeMatrix3d::translation(randomPoint3d(rng).asVector());
        AcGeNurbCurve3d moved(s);
        moved.transformBy(m);
        for (int k = 0; k <= 6; ++k)
        {
            const double t = lo + (hi - lo) * k / 6.0;
            // The motion is a rotation and a shift without scaling, and both curves are read at
            // the same parameter.
            EXPECT_NEAR(moved.evalPoint(t).distanceTo(m * s.evalPoint(t)), 0.0, 1e-8);
        }

        // Closing meets the start; beyond the interval a periodic curve wraps around.
        AcGeNurbCurve3d closed(s);
        closed.makeClosed();
        EXPECT_NEAR(closed.evalPoint(paramLo(closed)).distanceTo(closed.evalPoint(paramHi(closed))), 0.0,
                    1e-9);
        // Made periodic only after it has been closed: wrapping around continues at the start,
        // which has to be where the end is.
        closed.makePeriodic();
        double period = 0.0;
        // An ASSERT, because with the period still 0 the two checks below would compare a point
        // with itself and prove nothing.
        ASSERT_TRUE(closed.isPeriodic(period));
        const double t = uniform(rng, paramLo(closed), paramHi(closed));
        // Two whole periods ahead and one back, so the wrap has to work in both directions and
        // over more than one turn.
        EXPECT_NEAR(closed.evalPoint(t + 2.0 * period).distanceTo(closed.evalPoint(t)), 0.0, 1e-8);
        EXPECT_NEAR(closed.evalPoint(t - period).distanceTo(closed.evalPoint(t)), 0.0, 1e-8);
    }
}

// A random polyline whose pieces are long, turn by less than 140 degrees and all head within
// 70 degrees of one direction, so that an offset by a small distance trims every inner corner
// within its two pieces and no piece comes near another one but its neighbours.
AcGePoint2dArray gentlePolyline(std::mt19937& rng, int n)
{
    AcGePoint2dArray pts;
    AcGePoint2d at = randomPoint2d(rng);
    const double h0 = uniform(rng, -3.14, 3.14);
    double heading = h0;
    for (int i = 0; i < n; ++i)
    {
        pts.append(at);
        // A step turns by at most 2.09 radians, about 120 degrees, and the clamp holds the heading
        // within 1.2 radians of the first one. Without the clamp the turns could add up and lead
        // the polyline back across itself.
        heading = std::clamp(heading + uniform(rng, -2.09, 2.09), h0 - 1.2, h0 + 1.2);
        // Pieces are at least 3 long. At the largest offset used, 0.5, an inner corner trims 0.5 *
        // tan(1.045), about 0.86, from each piece, so even two trimmed ends leave some of it.
        at += AcGeVector2d(std::cos(heading), std::sin(heading)) * uniform(rng, 3.0, 8.0);
    }
    return pts;
}

TEST(GeShapeProperty, PolylineOffsetsKeepTheirDistanceOnTheLeft)
{
    std::mt19937 rng(1001);
    for (int trial = 0; trial < 200; ++trial)
    {
        SCOPED_TRACE(trial);
        const AcGePolyline2d pl(gentlePolyline(rng, 2 + static_cast<int>(rng() % 5)));
        // The size is drawn apart from the sign, so the distance stays clear of 0 and falls on
        // either side.
        const double dist = uniform(rng, 0.1, 0.5) * (rng() % 2 == 0 ? 1.0 : -1.0);
        for (AcGe::OffsetCrvExtType ext : {AcGe::kFillet, AcGe::kChamfer, AcGe::kExtend})
        {
            SCOPED_TRACE(static_cast<int>(ext));
            AcGeVoidPointerArray list;
            pl.getTrimmedOffset(dist, list, ext);
            ASSERT_EQ(list.length(), 1);
            std::unique_ptr<AcGeCurve2d> off(static_cast<AcGeCurve2d*>(list[0]));
            const double lo = paramLo(*off);
            const double hi = paramHi(*off);
            for (int k = 0; k <= 400; ++k)
            {
                const AcGePoint2d p = off->evalPoint(lo + (hi - lo) * k / 400.0);
                // The foot on the original polyline is found afresh for each sample, so the check
                // does not need to know how the offset's parameters relate to those of the
                // original.
                const double t = pl.paramOf(p);
                const AcGePoint2d foot = pl.evalPoint(t);
                const double d = foot.distanceTo(p);
                // Fillets keep the distance everywhere, extended corners lie farther out, a
                // chamfer cuts the corner's circle by at most cos(70 degrees) of the distance.
                if (ext == AcGe::kFillet)
                {
                    EXPECT_NEAR(d, std::fabs(dist), 1e-7) << k;
                }
                else
                {
                    // The middle of a chamfer lies at the distance times cos(theta / 2) from the
                    // vertex, and that is the closest it gets.
                    EXPECT_GE(d, std::fabs(dist) * (ext == AcGe::kExtend ? 1.0 : 0.34) - 1e-7) << k;
                }
                // An extended corner lies at the distance divided by cos(theta / 2). For the
                // sharpest turn of 2.09 that is 1 / 0.502, about 1.99 times the distance, just
                // under the limit.
                EXPECT_LE(d, std::fabs(dist) * 2.1) << k;
                // On the left for a positive distance: p - foot turns left of the direction
                // of travel (the vertex's neighbouring pieces decide at a corner).
                const AcGeVector2d dir =
                    pl.evalPoint(std::min(t + 1e-6, paramHi(pl))) - pl.evalPoint(std::max(t - 1e-6, 0.0));
                const AcGeVector2d off2 = p - foot;
                // Positive when the point lies left of the direction of travel. Multiplied by the
                // signed distance it has to be positive for offsets to either side.
                const double side = dir.x * off2.y - dir.y * off2.x;
                // Close to a vertex the small step used for the direction may straddle the corner,
                // so the side is judged only away from it.
                if (std::fabs(t - std::round(t)) > 1e-4)
                {
                    EXPECT_GT(side * dist, 0.0) << k;
                }
            }
            // An open end is not joined to anything: it is the first vertex moved at right angles
            // to the first piece by the signed distance.
            EXPECT_TRUE(off->evalPoint(lo).isEqualTo(
                pl.evalPoint(0.0) + (pl.evalPoint(1.0) - pl.evalPoint(0.0)).normal().perpVector() * dist));
        }
    }
}

AcGeMatrix3d randomMatrix3d(std::mt19937& rng)
{
    // Starts as the identity. Only the upper three rows are filled, so the last row stays 0, 0, 0,
    // 1 and the matrix maps points to points.
    AcGeMatrix3d m;
    for (unsigned r = 0; r < 3; ++r)
        for (unsigned col = 0; col < 4; ++col)
            m(r, col) = uniform(rng, -2, 2);
    return m;
}

TEST(GeShapeProperty, MatricesInvertMultiplyAndMapFrames)
{
    std::mt19937 rng(505);
    // Built by a lambda that is called on the spot, so the tolerance can be const after two
    // setters have run.
    const AcGeTol loose = []
    {
        AcGeTol t;
        t.setEqualPoint(1e-7);
        t.setEqualVector(1e-7);
        return t;
    }();
    for (int trial = 0; trial < 300; ++trial)
    {
        SCOPED_TRACE(trial);
        const AcGeMatrix3d a = randomMatrix3d(rng);
        const AcGeMatrix3d b = randomMatrix3d(rng);
        // The allowance grows with the size of the determinant, because rounding errors do too.
        EXPECT_NEAR((a * b).det(), a.det() * b.det(), 1e-9 * (1 + std::fabs(a.det() * b.det())));
        // Points map through a product as through its factors in turn.
        const AcGePoint3d p = randomPoint3d(rng);
        // The right-hand factor acts first.
        EXPECT_TRUE(((a * b) * p).isEqualTo(a * (b * p), loose));
        // A matrix close to singular has an inverse with very large entries, which would magnify
        // rounding beyond the tolerance.
        if (std::fabs(a.det()) > 0.05)
        {
            EXPECT_TRUE((a * a.inverse()).isEqualTo(AcGeMatrix3d(), loose));
            EXPECT_TRUE((a.inverse() * (a * p)).isEqualTo(p, loose));
        }

        const AcGePlane plane(randomPoint3d(rng), randomUnit3d(rng));
        EXPECT_TRUE((AcGeMatrix3d::worldToPlane(plane) * AcGeMatrix3d::planeToWorld(plane))
                        .isEqualTo(AcGeMatrix3d(), loose));
        // In plane coordinates z is the height above the plane, so the foot of a point has to come
        // out at 0.
        const AcGePoint3d inPlane = AcGeMatrix3d::worldToPlane(plane) * plane.closestPointTo(p);
        EXPECT_NEAR(inPlane.z, 0.0, 1e-9);

        // Mirror in a plane: the image is as far on the other side; twice is the identity.
        const AcGePoint3d image = AcGeMatrix3d::mirroring(plane) * p;
        EXPECT_NEAR(plane.signedDistanceTo(image), -plane.signedDistanceTo(p), 1e-9);
        // Mirroring moves a point straight through the plane, so the point and its image share one
        // foot.
        EXPECT_TRUE(plane.closestPointTo(image).isEqualTo(plane.closestPointTo(p), loose));

        // Projection along a direction lands on the plane on the line through p.
        const AcGeVector3d dir = randomUnit3d(rng);
        // A direction almost parallel to the plane would meet it very far away, and the absolute
        // tolerances below would no longer hold.
        if (std::fabs(dir.dotProduct(plane.normal())) > 0.1)
        {
            const AcGePoint3d proj = AcGeMatrix3d::projection(plane, dir) * p;
            EXPECT_NEAR(plane.distanceTo(proj), 0.0, 1e-8);
            // The direction has length 1, so the length of this cross product is how far the
            // projected point lies from the line through p.
            EXPECT_NEAR((proj - p).crossProduct(dir).length(), 0.0, 1e-8);
        }

        // Rotation about a line keeps distances to the line and turns by the angle.
        const AcGeVector3d axis = randomUnit3d(rng);
        const AcGePoint3d center = randomPoint3d(rng);
        const double angle = uniform(rng, -3.0, 3.0);
        const AcGePoint3d rot = AcGeMatrix3d::rotation(angle, axis, center) * p;
        // Takes away the part along the axis and leaves the shortest vector from the axis to the
        // point, before and after the turn.
        const AcGeVector3d r0 = (p - center) - axis * (p - center).dotProduct(axis);
        const AcGeVector3d r1 = (rot - center) - axis * (rot - center).dotProduct(axis);
        EXPECT_NEAR(r0.length(), r1.length(), 1e-9);
        // A point on the axis has no angle, and one very near it has an unreliable one.
        if (r0.length() > 0.1)
        {
            // The cross product against the axis gives the sine with its sign, the dot product the
            // cosine. The angle stays within 3 either way, short of pi, so atan2 gives it back
            // without wrapping.
            EXPECT_NEAR(std::atan2(r0.crossProduct(r1).dotProduct(axis), r0.dotProduct(r1)), angle, 1e-9);
        }

        // Aligning frames maps each "from" axis onto its "to" axis.
        const AcGePoint3d o1 = randomPoint3d(rng);
        const AcGePoint3d o2 = randomPoint3d(rng);
        const AcGeVector3d x1 = randomUnit3d(rng), y1 = randomUnit3d(rng), z1 = randomUnit3d(rng);
        const AcGeVector3d x2 = randomUnit3d(rng), y2 = randomUnit3d(rng), z2 = randomUnit3d(rng);
        // The axes need not be at right angles, but the first three must not lie near one plane,
        // or they would span no volume and could not be inverted. The target axes are under no
        // such condition.
        if (std::fabs(x1.crossProduct(y1).dotProduct(z1)) > 0.1)
        {
            const AcGeMatrix3d al = AcGeMatrix3d::alignCoordSys(o1, x1, y1, z1, o2, x2, y2, z2);
            // One set of coordinates is used in both frames. Testing a random combination covers
            // the origin and all three axes at once.
            const double u = uniform(rng, -2, 2), v = uniform(rng, -2, 2), w = uniform(rng, -2, 2);
            EXPECT_TRUE(
                (al * (o1 + x1 * u + y1 * v + z1 * w)).isEqualTo(o2 + x2 * u + y2 * v + z2 * w, loose));
        }

        // A rigid motion with uniform scale keeps every plane planar: the 2D matrix of
        // convertToLocal maps plane coordinates to the image plane's coordinates.
        const double sc = uniform(rng, 0.3, 3.0);
        const AcGeMatrix3d rigid = AcGeMatrix3d::rotation(angle, axis, center) *
                                   AcGeMatrix3d::scaling(rng() % 2 == 0 ? sc : -sc, randomPoint3d(rng));
        AcGeVector3d nrm = randomUnit3d(rng);
        // convertToLocal overwrites both the normal and the elevation with those of the image
        // plane, so the original values are kept for the comparison.
        const AcGeVector3d nrm0 = nrm;
        double elev = uniform(rng, -5, 5);
        const double elev0 = elev;
        const AcGeMatrix2d local = rigid.convertToLocal(nrm, elev);
        EXPECT_NEAR(nrm.length(), 1.0, 1e-12);
        const AcGePoint2d uv = randomPoint2d(rng);
        // Lifts the 2D point into space through the original normal, with the old elevation as its
        // height above the plane through the origin.
        const AcGePoint3d world = AcGeMatrix3d::planeToWorld(nrm0) * AcGePoint3d(uv.x, uv.y, elev0);
        // The long way round: move the point in space and read it in the image plane's
        // coordinates. Its x and y must equal the 2D result, and its z the new elevation.
        const AcGePoint3d imageLocal = AcGeMatrix3d::worldToPlane(nrm) * (rigid * world);
        const AcGePoint2d mapped = local * uv;
        EXPECT_NEAR(imageLocal.x, mapped.x, 1e-8);
        EXPECT_NEAR(imageLocal.y, mapped.y, 1e-8);
        EXPECT_NEAR(imageLocal.z, elev, 1e-8);
        // Half of the motions use -sc, a reflection through a point on top of the scaling. The
        // scale is reported without the sign.
        EXPECT_NEAR(rigid.scale(), sc, 1e-9);
        EXPECT_TRUE(rigid.isUniScaledOrtho());

        // A segment through the plane meets it at a point on both.
        const AcGePoint3d below = plane.closestPointTo(p) - plane.normal() * uniform(rng, 0.5, 3);
        const AcGePoint3d above =
            plane.closestPointTo(randomPoint3d(rng)) + plane.normal() * uniform(rng, 0.5, 3);
        AcGePoint3d hit;
        ASSERT_TRUE(plane.intersectWith(AcGeLineSeg3d(below, above), hit));
        EXPECT_NEAR(plane.distanceTo(hit), 0.0, 1e-9);
        EXPECT_NEAR((hit - below).crossProduct(above - below).length(), 0.0, 1e-8);
        // Starts above the plane and leads away from it. The line would meet the plane, the
        // segment does not.
        EXPECT_FALSE(plane.intersectWith(AcGeLineSeg3d(above, above + plane.normal()), hit));

        // 2D: rotation about a centre, mirroring in a line, inverses.
        const AcGePoint2d c2 = randomPoint2d(rng);
        const AcGePoint2d q = randomPoint2d(rng);
        // The checks in the plane mirror those in space: the distance to the centre is kept, and
        // the signed angle comes from the cross and dot products.
        const AcGePoint2d q1 = AcGeMatrix2d::rotation(angle, c2) * q;
        EXPECT_NEAR(q1.distanceTo(c2), q.distanceTo(c2), 1e-9);
        const AcGeVector2d d0 = q - c2;
        const AcGeVector2d d1 = q1 - c2;
        if (d0.length() > 0.1)
        {
            EXPECT_NEAR(std::atan2(d0.x * d1.y - d0.y * d1.x, d0.x * d1.x + d0.y * d1.y), angle, 1e-9);
        }
        AcGeMatrix2d m2;
        // Fills two rows of three and leaves the last row as it is, like the 3D version.
        for (unsigned r = 0; r < 2; ++r)
            for (unsigned col = 0; col < 3; ++col)
                m2(r, col) = uniform(rng, -2, 2);
        if (std::fabs(m2.det()) > 0.05)
        {
            EXPECT_TRUE((m2.inverse() * (m2 * q)).isEqualTo(q, loose));
        }
    }
}

TEST(GeShapeProperty, PlanesBoxesAndIntervalsAgreeWithDirectComputation)
{
    std::mt19937 rng(606);
    for (int trial = 0; trial < 300; ++trial)
    {
        SCOPED_TRACE(trial);
        const AcGePoint3d o = randomPoint3d(rng);
        const AcGeVector3d u = randomUnit3d(rng);
        const AcGeVector3d v = randomUnit3d(rng);
        // Axes that are nearly parallel fix the normal badly, so such trials are skipped and fewer
        // than 300 are carried out in full.
        if (u.crossProduct(v).length() < 0.2)
            continue;
        const AcGePlane plane(o, u, v);
        // Worked out here from the two axes, independently of the plane's own normal. The sense
        // matters, as the distances below are signed.
        const AcGeVector3d nrm = u.crossProduct(v).normal();
        const AcGePoint3d p = randomPoint3d(rng);
        EXPECT_NEAR(plane.signedDistanceTo(p), (p - o).dotProduct(nrm), 1e-9);
        double a, b, c, d;
        plane.getCoefficients(a, b, c, d);
        // Dividing by the length of (a, b, c) makes the check hold whether or not the coefficients
        // are normalized.
        EXPECT_NEAR((a * p.x + b * p.y + c * p.z + d) / std::sqrt(a * a + b * b + c * c),
                    plane.signedDistanceTo(p), 1e-9);
        // Any combination of the two axes from the origin has to lie on the plane.
        EXPECT_TRUE(plane.isOn(o + u * uniform(rng, -5, 5) + v * uniform(rng, -5, 5)));

        // Two planes meet in a line that lies on both.
        const AcGePlane other(randomPoint3d(rng), randomUnit3d(rng));
        AcGeLine3d line;
        if (!plane.isParallelTo(other))
        {
            ASSERT_TRUE(plane.intersectWith(other, line));
            const AcGePoint3d onLine = line.evalPoint(uniform(rng, -5, 5));
            EXPECT_NEAR(plane.distanceTo(onLine), 0.0, 1e-8);
            EXPECT_NEAR(other.distanceTo(onLine), 0.0, 1e-8);
        }

        // The two corners are random and so in no particular order; the lower and upper ones are
        // read back from the box below.
        const AcGeBoundBlock3d box(randomPoint3d(rng), randomPoint3d(rng));
        const AcGeMatrix3d m =
            AcGeMatrix3d::rotation(uniform(rng, -3, 3), randomUnit3d(rng), randomPoint3d(rng));
        AcGeBoundBlock3d moved(box);
        moved.transformBy(m);
        const AcGePoint3d lo = box.minPoint();
        const AcGePoint3d hi = box.maxPoint();
        // The moved box is the box of the moved corners.
        AcGePoint3d cmin = m * lo;
        AcGePoint3d cmax = cmin;
        for (int k = 0; k < 8; ++k)
        {
            // The bits of k pick one side per axis. With k = 5, binary 101, the corner is (hi.x,
            // lo.y, hi.z), so 0 to 7 visit all eight.
            const AcGePoint3d mc =
                m * AcGePoint3d(k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z);
            for (int d = 0; d < 3; ++d)
            {
                cmin[d] = std::min(cmin[d], mc[d]);
                cmax[d] = std::max(cmax[d], mc[d]);
            }
        }
        // A turned box no longer lies along the axes, so the result is the upright box around it,
        // usually larger than the original.
        EXPECT_TRUE(moved.minPoint().isEqualTo(cmin, AcGeTol()));
        EXPECT_TRUE(moved.maxPoint().isEqualTo(cmax, AcGeTol()));
        const AcGeBoundBlock2d flat(randomPoint2d(rng), randomPoint2d(rng));
        const AcGeMatrix2d m2 = AcGeMatrix2d::rotation(uniform(rng, -3, 3), randomPoint2d(rng));
        AcGeBoundBlock2d flatMoved(flat);
        flatMoved.transformBy(m2);
        AcGePoint2d fmin = m2 * flat.minPoint();
        AcGePoint2d fmax = fmin;
        // The same in the plane, where two bits reach the four corners.
        for (int k = 0; k < 4; ++k)
        {
            const AcGePoint2d mc = m2 * AcGePoint2d(k & 1 ? flat.maxPoint().x : flat.minPoint().x,
                                                    k & 2 ? flat.maxPoint().y : flat.minPoint().y);
            fmin.set(std::min(fmin.x, mc.x), std::min(fmin.y, mc.y));
            fmax.set(std::max(fmax.x, mc.x), std::max(fmax.y, mc.y));
        }
        EXPECT_TRUE(flatMoved.minPoint().isEqualTo(fmin, AcGeTol()));
        EXPECT_TRUE(flatMoved.maxPoint().isEqualTo(fmax, AcGeTol()));
        const AcGeBoundBlock2d b1(randomPoint2d(rng), randomPoint2d(rng));
        const AcGeBoundBlock2d b2(randomPoint2d(rng), randomPoint2d(rng));
        // Two ranges overlap when the higher of the lower ends does not pass the lower of the
        // upper ends. Touching counts: for [0, 2] and [2, 5] the test is 2 <= 2.
        const bool overlapX =
            std::max(b1.minPoint().x, b2.minPoint().x) <= std::min(b1.maxPoint().x, b2.maxPoint().x);
        const bool overlapY =
            std::max(b1.minPoint().y, b2.minPoint().y) <= std::min(b1.maxPoint().y, b2.maxPoint().y);
        // A gap along one axis is enough to separate two boxes.
        EXPECT_EQ(b1.isDisjoint(b2), !(overlapX && overlapY));

        // Intervals: the intersection holds exactly the values both hold.
        const double l1 = uniform(rng, -5, 5), u1 = l1 + uniform(rng, 0, 5);
        const double l2 = uniform(rng, -5, 5), u2 = l2 + uniform(rng, 0, 5);
        const AcGeInterval i1(l1, u1);
        const AcGeInterval i2(l2, u2);
        AcGeInterval both;
        const bool meet = i1.intersectWith(i2, both);
        EXPECT_EQ(meet, std::max(l1, l2) <= std::min(u1, u2));
        EXPECT_EQ(i1.isDisjoint(i2), !meet);
        for (int k = 0; k < 10; ++k)
        {
            // The intervals lie between -5 and 10, so this range also gives values below and above
            // both of them.
            const double x = uniform(rng, -6, 11);
            // When the intervals do not meet, the result is not looked at, and no value may then
            // lie in both.
            EXPECT_EQ(i1.contains(x) && i2.contains(x), meet && both.contains(x)) << x;
        }
    }
}

// Sutherland-Hodgman clipping of a polygon by a convex counter-clockwise polygon.
std::vector<AcGePoint2d> clipConvex(std::vector<AcGePoint2d> poly, const std::vector<AcGePoint2d>& clip)
{
    // Each round cuts the polygon with one edge of the clipping polygon and hands what is left to
    // the next. The loop ends early once nothing remains.
    for (size_t e = 0; e < clip.size() && !poly.empty(); ++e)
    {
        const AcGePoint2d a = clip[e];
        const AcGePoint2d b = clip[(e + 1) % clip.size()];
        // Positive on the left of the edge, which is the inside for a counter-clockwise polygon. A
        // clockwise one would keep the outside instead.
        auto side = [&](const AcGePoint2d& p)
        { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
        std::vector<AcGePoint2d> out;
        for (size_t i = 0; i < poly.size(); ++i)
        {
            const AcGePoint2d p = poly[i];
            const AcGePoint2d q = poly[(i + 1) % poly.size()];
            const double sp = side(p);
            const double sq = side(q);
            // Points on the edge itself count as inside, so a polygon that only touches the edge
            // keeps its vertex.
            if (sp >= 0)
                out.push_back(p);
            // An edge that changes sides adds the crossing point. With sp = 3 and sq = -1 it lies
            // 3 / 4 of the way to q; the two have different signs here, so the divisor is not 0.
            if ((sp >= 0) != (sq >= 0))
                out.push_back(p + (q - p) * (sp / (sp - sq)));
        }
        poly = out;
    }
    // Where a concave polygon falls apart, the pieces stay linked by edges that run to and fro
    // along the clipping line. They enclose no area, so comparing areas still works.
    return poly;
}

// The shoelace formula. It is positive for counter-clockwise points and negative for clockwise
// ones: the unit square sums to 2 and gives 1. An empty array gives 0, as the loop does not run.
double area(const AcGePoint2dArray& pts)
{
    double s = 0.0;
    for (int i = 0; i < pts.length(); ++i)
    {
        const AcGePoint2d& p = pts[i];
        const AcGePoint2d& q = pts[(i + 1) % pts.length()];
        s += p.x * q.y - q.x * p.y;
    }
    return 0.5 * s;
}

TEST(GeShapeProperty, ClippingAPolygonMatchesSutherlandHodgman)
{
    std::mt19937 rng(707);
    for (int trial = 0; trial < 300; ++trial)
    {
        SCOPED_TRACE(trial);
        // Both polygons convex and counter-clockwise: points on circles at sorted angles.
        // Points at sorted angles about a centre: convex on one circle, star-shaped (simple,
        // often not convex) with a radius of its own for each point.
        auto convex = [&](int n, double r, bool star = false)
        {
            const AcGePoint2d c = randomPoint2d(rng, 3.0);
            std::vector<double> ang;
            for (int i = 0; i < n; ++i)
                ang.push_back(uniform(rng, 0.0, 6.283185307179586));
            // Sorting puts the points in counter-clockwise order, which clipConvex needs of its
            // clipping polygon.
            std::sort(ang.begin(), ang.end());
            std::vector<AcGePoint2d> pts;
            // Star shapes draw a new radius between 0.5 and 1.5 times r for each point, which is
            // what makes them concave in places.
            for (double t : ang)
                pts.push_back(c + AcGeVector2d(std::cos(t), std::sin(t)) *
                                      (star ? uniform(rng, 0.5, 1.5) * r : r));
            return pts;
        };
        // Three to seven corners and never a star, since the reference routine accepts only a
        // convex clipping polygon.
        const std::vector<AcGePoint2d> clip = convex(3 + static_cast<int>(rng() % 5), uniform(rng, 2, 6));
        const std::vector<AcGePoint2d> subject =
            convex(3 + static_cast<int>(rng() % 6), uniform(rng, 2, 6), rng() % 2 == 0);
        // Skips slivers of less than 0.5 in area, whose corners nearly coincide or fall in line.
        if (std::fabs(area(
                [&]
                {
                    AcGePoint2dArray a;
                    for (auto& p : clip)
                        a.append(p);
                    return a;
                }())) < 0.5)
            continue;
        AcGePoint2dArray clipArr;
        for (auto& p : clip)
            clipArr.append(p);
        AcGePoint2dArray subjArr;
        for (auto& p : subject)
            subjArr.append(p);
        // Either sense for both polygons.
        if (rng() % 2 == 0)
            clipArr.reverse();
        // Only the arrays given to the class are turned round. The vectors clip and subject stay
        // counter-clockwise for the reference routine and the side tests below.
        if (rng() % 2 == 0)
            subjArr.reverse();
        const AcGeClipBoundary2d boundary(clipArr);
        AcGePoint2dArray corners;
        // Asked back from the boundary because labels count its own corners, whose order may
        // differ from that of the array passed in.
        boundary.getCorners(corners);
        ASSERT_TRUE(boundary.isValid());
        AcGePoint2dArray out;
        AcGe::ClipCondition cond;
        ASSERT_EQ(boundary.clipPolygon(subjArr, out, cond), AcGe::eOk);
        AcGePoint2dArray expected;
        for (auto& p : clipConvex(subject, clip))
            expected.append(p);
        // Compared without signs, as the sense of the clipped polygon is not settled here.
        EXPECT_NEAR(std::fabs(area(out)), std::fabs(area(expected)), 1e-8);
        for (const AcGePoint2d& p : out)
        {
            // Every clipped vertex lies inside or on the boundary.
            for (size_t e = 0; e < clip.size(); ++e)
            {
                const AcGePoint2d a = clip[e];
                const AcGePoint2d b = clip[(e + 1) % clip.size()];
                // The same side test as in clipConvex, with room for rounding. A point inside a
                // convex polygon is on the left of each edge.
                EXPECT_GE((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x), -1e-8);
            }
        }

        // Each clipped step runs along the input segment or boundary edge its label names.
        auto onSegment = [](const AcGePoint2d& p, const AcGePoint2d& a, const AcGePoint2d& b)
        { return AcGeLineSeg2d(a, b).closestPointTo(p).distanceTo(p) < 1e-8; };
        auto checkLabels = [&](const AcGePoint2dArray& input, bool closed, const AcGePoint2dArray& result,
                               const AcGeIntArray& labels)
        {
            // The ASSERTs leave this lambda only; the trial itself goes on.
            ASSERT_EQ(labels.length(), result.length());
            for (int k = 0; k < result.length(); ++k)
            {
                // Label k belongs to the step that arrives at vertex k. An open result has no step
                // into its first vertex, so that label has no meaning to check.
                if (k == 0 && !closed)
                    continue;
                // In a closed result the step into vertex 0 comes from the last vertex.
                const AcGePoint2d& from = result[k == 0 ? result.length() - 1 : k - 1];
                const AcGePoint2d& to = result[k];
                const int label = labels[k];
                AcGePoint2d a, b;
                if (label >= 0)
                {
                    // A closed input of n points has n segments, the last one back to the start.
                    // An open one has n - 1.
                    ASSERT_LT(label, input.length() - (closed ? 0 : 1));
                    a = input[label];
                    b = input[(label + 1) % input.length()];
                }
                else
                {
                    ASSERT_LE(-label, corners.length());
                    // Negative labels count boundary edges from 1, so that edge 0 can be told from
                    // input segment 0. With four corners -1 is the edge from corner 0 to 1, and -4
                    // the one from corner 3 back to 4 % 4 = 0.
                    a = corners[-label - 1];
                    b = corners[-label % corners.length()];
                }
                // Both ends on one straight segment put the whole step on it.
                EXPECT_TRUE(onSegment(from, a, b) && onSegment(to, a, b))
                    << "step " << k << " label " << label;
            }
        };
        AcGePoint2dArray labelled;
        AcGeIntArray labels;
        ASSERT_EQ(boundary.clipPolygon(subjArr, labelled, cond, &labels), AcGe::eOk);
        checkLabels(subjArr, true, labelled, labels);

        const AcGePoint2dArray raw = randomVertices2d(rng, 2 + static_cast<int>(rng() % 4));
        AcGePoint2dArray clipped;
        // The label array still holds the polygon's labels. They have to be replaced, since
        // checkLabels wants exactly one label for each point of the result.
        ASSERT_EQ(boundary.clipPolyline(raw, clipped, cond, &labels), AcGe::eOk);
        checkLabels(raw, false, clipped, labels);
        // Nothing is checked if the polyline misses the boundary altogether and the result is
        // empty.
        for (const AcGePoint2d& p : clipped)
            for (size_t e = 0; e < clip.size(); ++e)
            {
                const AcGePoint2d a = clip[e];
                const AcGePoint2d b = clip[(e + 1) % clip.size()];
                EXPECT_GE((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x), -1e-8);
            }
    }
}

TEST(GeShapeProperty, ConvexPolygonOffsetsOutwardGrowByTheirCornerRule)
{
    // Offsetting a closed counter-clockwise convex polygon to its right (outward) adds at
    // every corner turning by theta: an arc of length d * theta (fillet), the chamfer's
    // 2 d sin(theta / 2), or the extension's 2 d tan(theta / 2).
    std::mt19937 rng(1102);
    for (int trial = 0; trial < 200; ++trial)
    {
        SCOPED_TRACE(trial);
        const int n = 3 + static_cast<int>(rng() % 5);
        std::vector<double> ang;
        for (int i = 0; i < n; ++i)
            ang.push_back(uniform(rng, 0.0, 6.283185307179586));
        std::sort(ang.begin(), ang.end());
        bool wellSpread = true;
        for (int i = 0; i < n; ++i)
        {
            // The gap after the last angle runs on past the full turn to the first one.
            const double gap = i + 1 < n ? ang[i + 1] - ang[i] : ang[0] + 6.283185307179586 - ang[i];
            // Small gaps would make very short sides. The upper limit, below half a turn, keeps
            // the centre inside the polygon and the corners from getting too sharp.
            wellSpread = wellSpread && gap > 0.3 && gap < 2.6;
        }
        if (!wellSpread)
            continue;
        const AcGePoint2d c = randomPoint2d(rng, 3.0);
        const double r = uniform(rng, 3.0, 8.0);
        AcGePoint2dArray pts;
        for (double t : ang)
            pts.append(c + AcGeVector2d(std::cos(t), std::sin(t)) * r);
        // Repeats the first point to close the polygon. The array then has n + 1 entries, so pts[i
        // + 1] below is valid for the last side as well.
        pts.append(pts[0]);
        double perimeter = 0.0;
        double sumSin = 0.0;
        double sumTan = 0.0;
        for (int i = 0; i < n; ++i)
        {
            perimeter += pts[i].distanceTo(pts[i + 1]);
            const AcGeVector2d in = pts[i + 1] - pts[i];
            // The side after vertex i + 1. For the last side i + 2 would be n + 1, past the end;
            // the next side then runs from the closing point to index 1.
            const AcGeVector2d out = pts[i + 2 <= n ? i + 2 : 1] - pts[i + 1];
            // The turn from one side to the next, positive at each corner of a counter-clockwise
            // convex polygon.
            const double theta = std::atan2(in.x * out.y - in.y * out.x, in.dotProduct(out));
            sumSin += std::sin(theta / 2);
            sumTan += std::tan(theta / 2);
        }
        const double d = uniform(rng, 0.1, 1.0);
        const AcGePolyline2d pl(pts);
        struct Case
        {
            AcGe::OffsetCrvExtType ext;
            double expected;
        };
        // The turns of a convex polygon add up to a full circle, so the fillets add 2 pi d
        // whatever its shape. For a square each turn is pi / 2 and the extension adds 4 * 2d *
        // tan(pi / 4) = 8d, the same as four sides each longer by 2d.
        for (const Case& k : {Case{AcGe::kFillet, perimeter + 2.0 * 3.141592653589793 * d},
                              Case{AcGe::kChamfer, perimeter + 2.0 * d * sumSin},
                              Case{AcGe::kExtend, perimeter + 2.0 * d * sumTan}})
        {
            SCOPED_TRACE(static_cast<int>(k.ext));
            AcGeVoidPointerArray list;
            // The negative sign picks the right side, which is the outside here.
            pl.getTrimmedOffset(-d, list, k.ext);
            ASSERT_EQ(list.length(), 1);
            std::unique_ptr<AcGeCurve2d> off(static_cast<AcGeCurve2d*>(list[0]));
            EXPECT_NEAR(off->length(paramLo(*off), paramHi(*off)), k.expected, 1e-8);
            // The offset of a closed polyline has to close as well, including the corner at the
            // point where it starts.
            EXPECT_TRUE(off->evalPoint(paramLo(*off)).isEqualTo(off->evalPoint(paramHi(*off))));
        }
    }
}

TEST(GeShapeProperty, ArraysFollowAVectorModelThroughRandomEdits)
{
    std::mt19937 rng(1203);
    for (int trial = 0; trial < 100; ++trial)
    {
        SCOPED_TRACE(trial);
        // Begins with no room for elements, so the array has to enlarge its storage along the way.
        AcArray<std::string> arr(0, 1 + static_cast<int>(rng() % 4));
        std::vector<std::string> model;
        for (int step = 0; step < 60; ++step)
        {
            // Only six different strings, so duplicates are common and searches often have more
            // than one match.
            const std::string v = std::to_string(rng() % 6);
            const int len = static_cast<int>(model.size());
            switch (rng() % 8)
            {
            // Two of the eight cases append, which helps to keep the array from staying empty
            // under the removals.
            case 0:
            case 1:
                arr.append(v);
                model.push_back(v);
                break;
            case 2:
            {
                // One position more than there are elements, so inserting at the very end is
                // included.
                const int at = static_cast<int>(rng() % (len + 1));
                arr.insertAt(at, v);
                model.insert(model.begin() + at, v);
                break;
            }
            case 3:
                // Also keeps the remainder from being taken by zero.
                if (len > 0)
                {
                    const int at = static_cast<int>(rng() % len);
                    arr.removeAt(at);
                    model.erase(model.begin() + at);
                }
                break;
            case 4:
                if (len > 0)
                {
                    const int a = static_cast<int>(rng() % len);
                    // From a to the last index, so the range is never empty or out of bounds.
                    const int b = a + static_cast<int>(rng() % (len - a));
                    arr.removeSubArray(a, b);
                    // removeSubArray counts its second index in, erase leaves its end out, hence
                    // the + 1. With a = 1 and b = 3 both drop three elements.
                    model.erase(model.begin() + a, model.begin() + b + 1);
                }
                break;
            case 5:
            {
                const bool removed = arr.remove(v);
                const auto it = std::find(model.begin(), model.end(), v);
                // The return value has to say whether something was found. The model then drops
                // just the first match, so later duplicates must survive in the array too.
                EXPECT_EQ(removed, it != model.end());
                if (it != model.end())
                    model.erase(it);
                break;
            }
            case 6:
            {
                const int n = static_cast<int>(rng() % 8);
                // Lengthening has to add empty strings as resize does, even in places that held a
                // value before an earlier shortening.
                arr.setLogicalLength(n);
                model.resize(n);
                break;
            }
            default:
            {
                arr.reverse();
                std::reverse(model.begin(), model.end());
                AcArray<std::string> copy(arr);
                // Appends an array to itself, so the source must stay readable while its own
                // storage grows.
                copy.append(copy);
                arr = copy;
                arr.setPhysicalLength(static_cast<int>(model.size()) * 2);
                // The array came back doubled. Cutting it to the old length leaves the first half,
                // which is the reversed content the model has.
                arr.setLogicalLength(static_cast<int>(model.size()));
                break;
            }
            }
            // Checked after every step, so a failure points at the edit that caused it. The length
            // comes first, since the loop below indexes the model.
            ASSERT_EQ(arr.length(), static_cast<int>(model.size()));
            for (int i = 0; i < arr.length(); ++i)
                ASSERT_EQ(arr[i], model[i]) << i;
            // May equal the length, where the search has nothing to look at and has to answer -1.
            const int from = static_cast<int>(rng() % (model.size() + 1));
            const auto it = std::find(model.begin() + from, model.end(), v);
            // The index counts from the start of the array and not from where the search began.
            EXPECT_EQ(arr.findFrom(v, from), it == model.end() ? -1 : static_cast<int>(it - model.begin()));
        }
    }
}

// Sample points between two parameters: the arrays are emptied first, the samples run from
// the lower to the upper parameter in order, each lies on the curve at its parameter, and the
// curve between two neighbours stays within `eps` of their chord.
template <class Curve, class Point, class PointArray>
void checkSamples(const Curve& c, double a, double b, double eps)
{
    PointArray pts;
    AcGeDoubleArray params;
    // Leaves something in both arrays beforehand. A call that added to them instead of starting
    // over would show -1234 as the first parameter.
    pts.append(Point());
    params.append(-1234.0);
    c.getSamplePoints(a, b, eps, pts, params);
    ASSERT_EQ(pts.length(), params.length());
    ASSERT_GE(pts.length(), 1);
    EXPECT_NEAR(params[0], std::min(a, b), 1e-12);
    EXPECT_NEAR(params.last(), std::max(a, b), 1e-12);
    for (int k = 0; k < pts.length(); ++k)
    {
        EXPECT_TRUE(pts[k].isEqualTo(c.evalPoint(params[k])));
        if (k == 0)
            continue;
        EXPECT_GE(params[k], params[k - 1]);
        const auto chord = pts[k] - pts[k - 1];
        // Seven points inside each step; the ends are samples already and lie on the chord.
        for (int j = 1; j < 8; ++j)
        {
            const Point q = c.evalPoint(params[k - 1] + (params[k] - params[k - 1]) * j / 8.0);
            const auto rel = q - pts[k - 1];
            const double len2 = chord.lengthSqrd();
            // Where along the chord the point projects, held between its ends. If both samples
            // coincide there is no chord to divide by, and the distance to that one point is
            // taken.
            const double s = len2 > 0.0 ? std::clamp(rel.dotProduct(chord) / len2, 0.0, 1.0) : 0.0;
            // Allows 1 percent over the tolerance, and a tiny fixed amount for rounding.
            EXPECT_LE((rel - chord * s).length(), eps * 1.01 + 1e-12)
                << "between samples " << k - 1 << " and " << k;
        }
    }
}

TEST(GeShapeProperty, SamplePointsStartAfreshAndStayNearTheCurve)
{
    std::mt19937 rng(1304);
    for (int trial = 0; trial < 100; ++trial)
    {
        SCOPED_TRACE(trial);
        // Varies the tolerance a hundredfold, so both coarse and fine sampling are tried.
        const double eps = uniform(rng, 0.001, 0.1);
        const AcGeCompositeCurve2d c2 = randomComposite2d(rng);
        // The two parameters are drawn independently, so the first is often the larger one and the
        // order has to be sorted out by the curve.
        checkSamples<AcGeCompositeCurve2d, AcGePoint2d, AcGePoint2dArray>(c2, uniform(rng, 0, paramHi(c2)),
                                                                          uniform(rng, 0, paramHi(c2)), eps);
        const AcGeCompositeCurve3d c3 = randomComposite3d(rng);
        checkSamples<AcGeCompositeCurve3d, AcGePoint3d, AcGePoint3dArray>(c3, uniform(rng, 0, paramHi(c3)),
                                                                          uniform(rng, 0, paramHi(c3)), eps);
        // A spline bends differently from place to place, so this is the case where even steps
        // would be least likely to hold the tolerance.
        const AcGeNurbCurve3d s = randomSpline(rng);
        checkSamples<AcGeNurbCurve3d, AcGePoint3d, AcGePoint3dArray>(s, uniform(rng, 0, paramHi(s)),
                                                                     uniform(rng, 0, paramHi(s)), eps);
        const AcGePolyline2d p2(randomVertices2d(rng, 2 + static_cast<int>(rng() % 5)));
        checkSamples<AcGePolyline2d, AcGePoint2d, AcGePoint2dArray>(p2, uniform(rng, 0, paramHi(p2)),
                                                                    uniform(rng, 0, paramHi(p2)), eps);
    }
}

} // namespace
} // namespace geShapePropertyTest
