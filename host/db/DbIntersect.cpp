#include "db/DbIntersect.h"

#include "db/DbCurveMath.h"
#include "db/DbPlaneMath.h"
#include "ge/AcGeBoundBlock3d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeCurve3d.h"
#include "ge/AcGeInterval.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLinearEnt3d.h"
#include "ge/AcGePlane.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

namespace vdhost
{
namespace
{
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Intervals a sampled curve is cut into at least.
constexpr int kMinSamples = 32;

// Where the work happens: in space, or in the coordinates of a plane (x and y along its axes,
// z = 0) into which curves are projected along its normal.
struct Frame
{
    bool projected = false;
    AcGePoint3d origin;
    AcGeVector3d u{1.0, 0.0, 0.0};
    AcGeVector3d v{0.0, 1.0, 0.0};
    AcGeVector3d n{0.0, 0.0, 1.0};

    AcGePoint3d map(const AcGePoint3d& p) const
    {
        if (!projected)
            return p;
        const AcGeVector3d d = p - origin;
        return {d.dotProduct(u), d.dotProduct(v), 0.0};
    }
    AcGeVector3d mapVector(const AcGeVector3d& w) const
    {
        return projected ? AcGeVector3d(w.dotProduct(u), w.dotProduct(v), 0.0) : w;
    }
    // A point of plane coordinates back in space, at height h along the normal.
    AcGePoint3d lift(const AcGePoint3d& q, double h) const { return origin + u * q.x + v * q.y + n * h; }
};

Frame planeFrame(const AcGePlane& plane)
{
    Frame frame;
    frame.projected = true;
    AcGePoint3d origin;
    AcGeVector3d axis1;
    AcGeVector3d axis2;
    plane.getCoordSystem(origin, axis1, axis2);
    frame.origin = origin;
    AcGeVector3d n = plane.normal();
    n = n / n.length();
    AcGeVector3d u = axis1 - n * axis1.dotProduct(n);
    if (u.length() < 1e-12)
        u = n.perpVector();
    u = u / u.length();
    frame.n = n;
    frame.u = u;
    frame.v = n.crossProduct(u);
    return frame;
}

// The curve's parameter range, infinite where unbounded.
void paramRange(const AcGeCurve3d& curve, double& lo, double& hi)
{
    AcGeInterval range;
    curve.getInterval(range);
    lo = range.isBoundedBelow() ? range.lowerBound() : -kInf;
    hi = range.isBoundedAbove() ? range.upperBound() : kInf;
}

// The largest finite coordinate of a curve's box (0 for none).
double coordinateSize(const AcGeCurve3d& curve)
{
    const AcGeBoundBlock3d box = curve.orthoBoundBlock();
    double size = 0.0;
    for (const AcGePoint3d& p : {box.minPoint(), box.maxPoint()})
        for (unsigned i = 0; i < 3; ++i)
            if (std::isfinite(p[i]))
                size = std::max(size, std::fabs(p[i]));
    return size;
}

// A curve as seen in a frame.
enum class Kind
{
    Point,   // a linear piece seen end-on (or of no length)
    Linear,  // p + t d
    Circle,  // an arc whose plane is across the frame's normal
    Generic, // anything else: evaluated through the curve
};

struct Image
{
    const AcGeCurve3d* curve = nullptr;
    const Frame* frame = nullptr;
    Kind kind = Kind::Generic;
    double lo = -kInf;
    double hi = kInf;
    AcGePoint3d p;  // Linear, Point
    AcGeVector3d d; // Linear
    AcGePoint3d c;  // Circle: mapped centre
    double r = 0.0; // Circle: radius
    double h = 0.0; // Circle: height of its plane along the normal
    const AcGeCircArc3d* arc = nullptr;

    AcGePoint3d eval(double t) const { return frame->map(curve->evalPoint(t)); }
    AcGePoint3d eval(double t, AcGeVector3d& deriv) const
    {
        AcGeVector3dArray derivs;
        const AcGePoint3d point = curve->evalPoint(t, 1, derivs);
        deriv = derivs.length() > 0 ? frame->mapVector(derivs[0]) : AcGeVector3d();
        return frame->map(point);
    }
    // The parameter moved into the range.
    double clamp(double t) const { return std::min(std::max(t, lo), hi); }
};

Image makeImage(const AcGeCurve3d& curve, const Frame& frame, bool allowCircle)
{
    Image image;
    image.curve = &curve;
    image.frame = &frame;
    paramRange(curve, image.lo, image.hi);
    if (curve.isKindOf(AcGe::kLinearEnt3d))
    {
        const AcGePoint3d p0 = curve.evalPoint(0.0);
        const AcGePoint3d p1 = curve.evalPoint(1.0);
        image.p = frame.map(p0);
        image.d = frame.map(p1) - image.p;
        const double scale = (p1 - p0).length();
        image.kind = image.d.length() <= 1e-12 * scale || scale == 0.0 ? Kind::Point : Kind::Linear;
        if (image.kind == Kind::Point)
        {
            // Any parameter gives the image; the one nearest 0 within the range.
            image.lo = image.hi = std::min(std::max(0.0, image.lo), image.hi);
        }
        return image;
    }
    if (allowCircle && frame.projected && curve.type() == AcGe::kCircArc3d)
    {
        const auto& arc = static_cast<const AcGeCircArc3d&>(curve);
        AcGeVector3d normal = arc.normal();
        if (normal.length() > 0.0 && arc.radius() > 0.0)
        {
            normal = normal / normal.length();
            if (normal.crossProduct(frame.n).length() <= 1e-12)
            {
                image.kind = Kind::Circle;
                image.arc = &arc;
                image.c = frame.map(arc.center());
                image.r = arc.radius();
                image.h = (arc.center() - frame.origin).dotProduct(frame.n);
                return image;
            }
        }
    }
    image.kind = Kind::Generic;
    return image;
}

// The arc's parameter (its angle) of a frame point on its circle; false when the point lies
// outside the arc by more than tol along it.
bool arcParam(const Image& image, const AcGePoint3d& q, double tol, double& param)
{
    const AcGeCircArc3d& arc = *image.arc;
    const AcGeVector3d offset = image.frame->lift(q, image.h) - arc.center();
    AcGeVector3d ref = arc.refVec();
    AcGeVector3d normal = arc.normal();
    normal = normal / normal.length();
    ref = ref - normal * ref.dotProduct(normal);
    ref = ref / ref.length();
    const AcGeVector3d side = normal.crossProduct(ref);
    double angle = std::atan2(offset.dotProduct(side), offset.dotProduct(ref));
    const double lo = image.lo;
    const double hi = image.hi;
    const double slack = tol / image.r;
    while (angle < lo - slack)
        angle += kTwoPi;
    while (angle >= lo + kTwoPi - slack)
        angle -= kTwoPi;
    if (angle <= hi + slack)
    {
        param = std::min(std::max(angle, lo), hi);
        return true;
    }
    if (angle >= lo + kTwoPi - 2.0 * slack)
    {
        param = lo;
        return true;
    }
    return false;
}

// A linear image's parameter within its range (with tol of slack); false beyond it.
bool linearParam(const Image& image, const AcGePoint3d& q, double tol, double& param)
{
    const double len2 = image.d.dotProduct(image.d);
    const double t = (q - image.p).dotProduct(image.d) / len2;
    const double slack = tol / std::sqrt(len2);
    if (t < image.lo - slack || t > image.hi + slack)
        return false;
    param = image.clamp(t);
    return true;
}

using Pairs = std::vector<std::pair<double, double>>;

// --- Closed forms ---

void linearLinear(const Image& a, const Image& b, double tol, Pairs& out)
{
    const AcGeVector3d w = a.p - b.p;
    const double aa = a.d.dotProduct(a.d);
    const double ab = a.d.dotProduct(b.d);
    const double bb = b.d.dotProduct(b.d);
    const double aw = a.d.dotProduct(w);
    const double den = aa * bb - ab * ab;
    if (den <= 1e-20 * aa * bb)
    {
        // Parallel: only collinear pieces touching at one point meet.
        const AcGeVector3d across = w - a.d * (aw / aa);
        if (across.length() > tol)
            return;
        // b's range in a's parameter: s = s0 + k t.
        const double s0 = -aw / aa;
        const double k = ab / aa;
        double u0 = s0 + k * b.lo;
        double u1 = s0 + k * b.hi;
        if (u0 > u1)
            std::swap(u0, u1);
        const double lo = std::max(a.lo, u0);
        const double hi = std::min(a.hi, u1);
        const double unit = std::sqrt(aa);
        if (hi < lo - tol / unit || (hi - lo) * unit > tol)
            return;
        const double s = a.clamp(std::isfinite(lo) ? lo : hi);
        const double t = b.clamp((s - s0) / k);
        out.emplace_back(s, t);
        return;
    }
    // The closest points through cross products: the normal-equation form loses digits to
    // cancellation when the lines meet at a small angle far from their starts.
    const AcGeVector3d n = a.d.crossProduct(b.d);
    const double nn = n.dotProduct(n);
    const AcGeVector3d between = b.p - a.p;
    const double s = between.crossProduct(b.d).dotProduct(n) / nn;
    const double t = between.crossProduct(a.d).dotProduct(n) / nn;
    const double slackA = tol / std::sqrt(aa);
    const double slackB = tol / std::sqrt(bb);
    if (s < a.lo - slackA || s > a.hi + slackA || t < b.lo - slackB || t > b.hi + slackB)
        return;
    const double sc = a.clamp(s);
    const double tc = b.clamp(t);
    const AcGePoint3d pa = a.p + a.d * sc;
    const AcGePoint3d pb = b.p + b.d * tc;
    if (pa.distanceTo(pb) <= tol)
        out.emplace_back(sc, tc);
}

void linearCircle(const Image& line, const Image& circle, double tol, Pairs& out)
{
    const double len = line.d.length();
    const AcGeVector3d dir = line.d / len;
    const AcGePoint3d foot = line.p + dir * (circle.c - line.p).dotProduct(dir);
    const double dist = foot.distanceTo(circle.c);
    if (dist > circle.r + tol)
        return;
    AcGePoint3d candidates[2];
    int count = 0;
    if (std::fabs(dist - circle.r) <= tol)
        candidates[count++] = foot;
    else
    {
        const double half = std::sqrt(std::max(0.0, circle.r * circle.r - dist * dist));
        candidates[count++] = foot - dir * half;
        candidates[count++] = foot + dir * half;
    }
    for (int i = 0; i < count; ++i)
    {
        double t = 0.0;
        double angle = 0.0;
        if (linearParam(line, candidates[i], tol, t) && arcParam(circle, candidates[i], tol, angle))
            out.emplace_back(t, angle);
    }
}

// The length of the common part of two arcs of one circle, along a's parameter.
double commonArcLength(const Image& a, const Image& b, double tol)
{
    double bs = 0.0;
    double be = 0.0;
    const AcGePoint3d startB = b.eval(b.lo);
    const AcGePoint3d endB = b.eval(b.hi);
    Image full = a;
    full.lo = 0.0;
    full.hi = kTwoPi;
    arcParam(full, startB, tol, bs);
    arcParam(full, endB, tol, be);
    const double span = b.hi - b.lo;
    // b runs the same way about the frame's normal as a, or against it.
    const bool same = a.arc->normal().dotProduct(b.arc->normal()) > 0.0;
    const double b0 = same ? bs : be;
    double common = 0.0;
    for (int k = -2; k <= 2; ++k)
    {
        const double lo = std::max(a.lo, b0 + k * kTwoPi);
        const double hi = std::min(a.hi, b0 + span + k * kTwoPi);
        common += std::max(0.0, hi - lo);
    }
    return common * a.r;
}

void circleCircle(const Image& a, const Image& b, double tol, Pairs& out)
{
    const AcGeVector3d between = b.c - a.c;
    const double dist = between.length();
    AcGePoint3d candidates[4];
    int count = 0;
    if (dist <= tol && std::fabs(a.r - b.r) <= tol)
    {
        // One circle: the arcs meet only where they touch end to end.
        if (commonArcLength(a, b, tol) > tol)
            return;
        for (const AcGePoint3d& p : {a.eval(a.lo), a.eval(a.hi), b.eval(b.lo), b.eval(b.hi)})
            candidates[count++] = p;
    }
    else
    {
        if (dist > a.r + b.r + tol || dist < std::fabs(a.r - b.r) - tol || dist == 0.0)
            return;
        const AcGeVector3d unit = between / dist;
        if (std::fabs(dist - (a.r + b.r)) <= tol)
            candidates[count++] = a.c + unit * a.r;
        else if (std::fabs(dist - std::fabs(a.r - b.r)) <= tol)
            candidates[count++] = a.c + unit * (a.r >= b.r ? a.r : -a.r);
        else
        {
            const double along = (dist * dist + a.r * a.r - b.r * b.r) / (2.0 * dist);
            const double height = std::sqrt(std::max(0.0, a.r * a.r - along * along));
            const AcGePoint3d mid = a.c + unit * along;
            const AcGeVector3d perp(-unit.y, unit.x, 0.0);
            candidates[count++] = mid + perp * height;
            candidates[count++] = mid - perp * height;
        }
    }
    for (int i = 0; i < count; ++i)
    {
        double s = 0.0;
        double t = 0.0;
        if (arcParam(a, candidates[i], tol, s) && arcParam(b, candidates[i], tol, t))
            out.emplace_back(s, t);
    }
}

// --- Numeric forms ---

// Parameters sampling a bounded curve finely enough to separate its roots.
std::vector<double> sampleParams(const Image& image)
{
    const AcGeCurve3d& curve = *image.curve;
    const AcGeBoundBlock3d box = curve.orthoBoundBlock();
    const double diag = box.minPoint().distanceTo(box.maxPoint());
    AcGePoint3dArray points;
    AcGeDoubleArray params;
    curve.getSamplePoints(image.lo, image.hi, std::isfinite(diag) && diag > 0.0 ? diag * 1e-3 : 1e-6, points,
                          params);
    std::vector<double> coarse;
    for (int i = 0; i < params.length(); ++i)
        if (coarse.empty() || params[i] > coarse.back())
            coarse.push_back(params[i]);
    if (coarse.size() < 2 || coarse.front() > image.lo || coarse.back() < image.hi)
    {
        coarse.clear();
        coarse.push_back(image.lo);
        coarse.push_back(image.hi);
    }
    const size_t intervals = coarse.size() - 1;
    const size_t split = std::max<size_t>(2, (kMinSamples + intervals - 1) / intervals);
    std::vector<double> fine;
    fine.reserve(intervals * split + 1);
    for (size_t i = 0; i < intervals; ++i)
        for (size_t k = 0; k < split; ++k)
            fine.push_back(coarse[i] + (coarse[i + 1] - coarse[i]) * static_cast<double>(k) / split);
    fine.push_back(coarse.back());
    return fine;
}

// A root of g between a and b where g changes sign (the Illinois form of false position).
template <class G> double bracketedRoot(const G& g, double a, double b, double ga, double gb, double tol)
{
    double c = a;
    int side = 0;
    for (int i = 0; i < 200; ++i)
    {
        c = (ga * b - gb * a) / (ga - gb);
        if (!(c >= std::min(a, b) && c <= std::max(a, b)))
            c = 0.5 * (a + b);
        const double gc = g(c);
        if (std::fabs(gc) <= tol * 1e-3 || gc == 0.0)
            return c;
        if (gc * gb > 0.0)
        {
            b = c;
            gb = gc;
            if (side == -1)
                ga *= 0.5;
            side = -1;
        }
        else
        {
            a = c;
            ga = gc;
            if (side == 1)
                gb *= 0.5;
            side = 1;
        }
        if (std::fabs(b - a) <= 1e-15 * (std::fabs(a) + std::fabs(b) + 1.0))
            break;
    }
    return c;
}

// The minimum of f on [a, b] (golden section).
template <class F> double minimise(const F& f, double a, double b)
{
    const double ratio = (std::sqrt(5.0) - 1.0) / 2.0;
    double x1 = b - ratio * (b - a);
    double x2 = a + ratio * (b - a);
    double f1 = f(x1);
    double f2 = f(x2);
    for (int i = 0; i < 100 && b - a > 1e-15 * (std::fabs(a) + std::fabs(b) + 1.0); ++i)
    {
        if (f1 <= f2)
        {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - ratio * (b - a);
            f1 = f(x1);
        }
        else
        {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + ratio * (b - a);
            f2 = f(x2);
        }
    }
    return f1 <= f2 ? x1 : x2;
}

// The parameters of a generic image where the signed distance g to the other piece's carrier
// (its line or circle) vanishes: sign changes, and touching (a local extreme of g within tol
// of zero). `within(t)` tells whether the image's point at t lies within the other piece.
//
// A run of consecutive samples on the carrier, with the curve between them on it too, is the
// curve running along the carrier. Where it runs along the piece as well (the piece holds it
// over more than the merging distance) the two overlap and share no single point; a run that
// meets the piece at one sample only, as pieces meeting end to end do, gives that sample.
template <class G, class W>
std::vector<double> rootsAlong(const Image& image, const G& g, const W& within, double tol)
{
    const std::vector<double> t = sampleParams(image);
    const size_t n = t.size();
    std::vector<double> values(n);
    for (size_t i = 0; i < n; ++i)
        values[i] = g(t[i]);
    const auto onCarrier = [&](size_t i) { return std::fabs(values[i]) <= tol; };
    std::vector<double> roots;
    for (size_t i = 0; i < n;)
    {
        if (!onCarrier(i))
        {
            ++i;
            continue;
        }
        size_t j = i;
        while (j + 1 < n && onCarrier(j + 1) && std::fabs(g(0.5 * (t[j] + t[j + 1]))) <= tol)
            ++j;
        if (j == i)
        {
            roots.push_back(t[i]); // an isolated sample on the carrier
            ++i;
            continue;
        }
        // A run i..j: how long does it share with the piece?
        std::vector<size_t> shared;
        for (size_t k = i; k <= j; ++k)
            if (within(t[k]))
                shared.push_back(k);
        if (shared.size() == 1)
        {
            // The piece may still reach beyond the one sample towards a neighbour in the run:
            // its end lies where `within` stops holding.
            const size_t k = shared.front();
            const AcGePoint3d here = image.eval(t[k]);
            bool overlap = false;
            for (const size_t m : {k - 1, k + 1})
            {
                if (m < i || m > j) // k - 1 wraps past j at the first sample
                    continue;
                double in = t[k];
                double out = t[m];
                for (int step = 0; step < 60; ++step)
                {
                    const double mid = 0.5 * (in + out);
                    (within(mid) ? in : out) = mid;
                }
                overlap = overlap || image.eval(in).distanceTo(here) > 10.0 * tol;
            }
            if (!overlap)
                roots.push_back(t[k]);
        }
        i = j + 1;
    }
    for (size_t i = 0; i + 1 < n; ++i)
        if (!onCarrier(i) && !onCarrier(i + 1) && values[i] * values[i + 1] < 0.0)
            roots.push_back(bracketedRoot(g, t[i], t[i + 1], values[i], values[i + 1], tol));
    for (size_t i = 1; i + 1 < n; ++i)
    {
        const double here = std::fabs(values[i]);
        if (here <= tol || here > std::fabs(values[i - 1]) || here > std::fabs(values[i + 1]) ||
            values[i - 1] * values[i] <= 0.0 || values[i] * values[i + 1] <= 0.0)
            continue;
        const double m = minimise([&](double x) { return std::fabs(g(x)); }, t[i - 1], t[i + 1]);
        if (std::fabs(g(m)) <= tol)
            roots.push_back(m);
    }
    std::sort(roots.begin(), roots.end());
    return roots;
}

void genericLinear(const Image& curve, const Image& line, double tol, Pairs& out)
{
    const AcGeVector3d dir = line.d / line.d.length();
    const auto g = [&](double t)
    {
        const AcGeVector3d w = curve.eval(t) - line.p;
        return dir.x * w.y - dir.y * w.x;
    };
    double t = 0.0;
    const auto within = [&](double s) { return linearParam(line, curve.eval(s), tol, t); };
    for (const double s : rootsAlong(curve, g, within, tol))
        if (within(s))
            out.emplace_back(s, t);
}

void genericCircle(const Image& curve, const Image& circle, double tol, Pairs& out)
{
    const auto g = [&](double t) { return curve.eval(t).distanceTo(circle.c) - circle.r; };
    double t = 0.0;
    const auto within = [&](double s) { return arcParam(circle, curve.eval(s), tol, t); };
    for (const double s : rootsAlong(curve, g, within, tol))
        if (within(s))
            out.emplace_back(s, t);
}

// The parameter of the image's point nearest q (any kind).
double nearestParam(const Image& image, const AcGePoint3d& q, double tol)
{
    switch (image.kind)
    {
    case Kind::Point:
        return image.lo;
    case Kind::Linear:
        return image.clamp((q - image.p).dotProduct(image.d) / image.d.dotProduct(image.d));
    case Kind::Circle:
    {
        double param = 0.0;
        const AcGeVector3d radial = q - image.c;
        const AcGePoint3d onCircle =
            radial.length() > 0.0 ? image.c + radial * (image.r / radial.length()) : image.eval(image.lo);
        if (arcParam(image, onCircle, tol, param))
            return param;
        return image.eval(image.lo).distanceTo(q) <= image.eval(image.hi).distanceTo(q) ? image.lo : image.hi;
    }
    case Kind::Generic:
        break;
    }
    const std::vector<double> t = sampleParams(image);
    size_t best = 0;
    double bestDist = kInf;
    for (size_t i = 0; i < t.size(); ++i)
    {
        const double dist = image.eval(t[i]).distanceTo(q);
        if (dist < bestDist)
        {
            bestDist = dist;
            best = i;
        }
    }
    const double lo = t[best > 0 ? best - 1 : 0];
    const double hi = t[std::min(best + 1, t.size() - 1)];
    return minimise([&](double x) { return image.eval(x).distanceTo(q); }, lo, hi);
}

// The closest points of two segments, as fractions along them.
void segmentClosest(const AcGePoint3d& p0, const AcGePoint3d& p1, const AcGePoint3d& q0,
                    const AcGePoint3d& q1, double& u, double& w)
{
    const AcGeVector3d d1 = p1 - p0;
    const AcGeVector3d d2 = q1 - q0;
    const AcGeVector3d r = p0 - q0;
    const double a = d1.dotProduct(d1);
    const double e = d2.dotProduct(d2);
    const double f = d2.dotProduct(r);
    if (a <= 0.0 && e <= 0.0)
    {
        u = w = 0.0;
        return;
    }
    if (a <= 0.0)
    {
        u = 0.0;
        w = std::clamp(f / e, 0.0, 1.0);
        return;
    }
    const double c = d1.dotProduct(r);
    if (e <= 0.0)
    {
        w = 0.0;
        u = std::clamp(-c / a, 0.0, 1.0);
        return;
    }
    const double b = d1.dotProduct(d2);
    const double den = a * e - b * b;
    u = den > 0.0 ? std::clamp((b * f - c * e) / den, 0.0, 1.0) : 0.0;
    w = (b * u + f) / e;
    if (w < 0.0)
    {
        w = 0.0;
        u = std::clamp(-c / a, 0.0, 1.0);
    }
    else if (w > 1.0)
    {
        w = 1.0;
        u = std::clamp((b - c) / a, 0.0, 1.0);
    }
}

// Refines a meeting of two images from a guess by damped Gauss-Newton on |A(s) - B(t)|;
// false when the curves stay apart.
bool refineMeeting(const Image& a, const Image& b, double& s, double& t, double tol)
{
    AcGeVector3d da;
    AcGeVector3d db;
    AcGePoint3d pa = a.eval(s, da);
    AcGePoint3d pb = b.eval(t, db);
    double dist = pa.distanceTo(pb);
    double damping = 1e-9;
    for (int i = 0; i < 200 && dist > tol * 1e-3; ++i)
    {
        const AcGeVector3d f = pa - pb;
        const double m11 = da.dotProduct(da);
        const double m12 = -da.dotProduct(db);
        const double m22 = db.dotProduct(db);
        const double g1 = da.dotProduct(f);
        const double g2 = -db.dotProduct(f);
        const double k11 = m11 * (1.0 + damping) + 1e-300;
        const double k22 = m22 * (1.0 + damping) + 1e-300;
        const double det = k11 * k22 - m12 * m12;
        if (!(det > 0.0))
            break;
        const double ds = (-g1 * k22 + g2 * m12) / det;
        const double dt = (-g2 * k11 + g1 * m12) / det;
        const double ns = a.clamp(s + ds);
        const double nt = b.clamp(t + dt);
        AcGeVector3d nda;
        AcGeVector3d ndb;
        const AcGePoint3d npa = a.eval(ns, nda);
        const AcGePoint3d npb = b.eval(nt, ndb);
        const double ndist = npa.distanceTo(npb);
        if (ndist < dist)
        {
            s = ns;
            t = nt;
            pa = npa;
            pb = npb;
            da = nda;
            db = ndb;
            dist = ndist;
            damping = std::max(damping / 4.0, 1e-12);
        }
        else
        {
            damping *= 8.0;
            if (damping > 1e12)
                break;
        }
    }
    return dist <= tol;
}

// The distance from q to the image, refined from the parameter t (which then holds the
// nearest point's) by Gauss-Newton steps within the range, each shortened until it gets nearer.
double distanceFrom(const Image& image, const AcGePoint3d& q, double& t)
{
    AcGeVector3d d;
    AcGePoint3d p = image.eval(t, d);
    double dist = p.distanceTo(q);
    for (int i = 0; i < 60 && dist > 0.0; ++i)
    {
        const double dd = d.dotProduct(d);
        if (!(dd > 0.0))
            break;
        double step = (q - p).dotProduct(d) / dd;
        bool nearer = false;
        for (int halving = 0; halving < 30 && !nearer; ++halving, step *= 0.5)
        {
            const double nt = image.clamp(t + step);
            AcGeVector3d nd;
            const AcGePoint3d np = image.eval(nt, nd);
            const double ndist = np.distanceTo(q);
            if (ndist < dist)
            {
                t = nt;
                p = np;
                d = nd;
                dist = ndist;
                nearer = true;
            }
        }
        if (!nearer)
            break;
    }
    return dist;
}

// The stretches of image a (parameter intervals) that run along image b: runs of consecutive
// samples of a lying on b, the curve between them too, widened to where a leaves b. The
// samples are ta (points pa), b's are tb (points pb); chords farther apart than reach cannot
// carry a point of b.
Pairs runsAlong(const Image& a, const std::vector<double>& ta, const std::vector<AcGePoint3d>& pa, const Image& b,
                const std::vector<double>& tb, const std::vector<AcGePoint3d>& pb, double reach, double tol)
{
    const size_t n = ta.size();
    std::vector<double> foot(n, tb.front());
    std::vector<bool> on(n, false);
    for (size_t i = 0; i < n; ++i)
    {
        double best = kInf;
        for (size_t j = 0; j + 1 < pb.size(); ++j)
        {
            double u = 0.0;
            double w = 0.0;
            segmentClosest(pa[i], pa[i], pb[j], pb[j + 1], u, w);
            const double dist = pa[i].distanceTo(pb[j] + (pb[j + 1] - pb[j]) * w);
            if (dist < best)
            {
                best = dist;
                foot[i] = tb[j] + (tb[j + 1] - tb[j]) * w;
            }
        }
        on[i] = best <= reach && distanceFrom(b, pa[i], foot[i]) <= tol;
    }
    // Whether a's point at s lies on b, from b's parameter guess (updated).
    const auto onB = [&](double s, double& guess) { return distanceFrom(b, a.eval(s), guess) <= tol; };
    // The parameter where a leaves b between `in` (on b) and `out` (off it).
    const auto leaving = [&](double in, double out, double guess)
    {
        for (int step = 0; step < 60; ++step)
        {
            const double mid = 0.5 * (in + out);
            double trial = guess;
            if (onB(mid, trial))
            {
                in = mid;
                guess = trial;
            }
            else
                out = mid;
        }
        return in;
    };
    Pairs runs;
    for (size_t i = 0; i < n;)
    {
        size_t j = i;
        while (on[i] && j + 1 < n && on[j + 1])
        {
            double guess = foot[j];
            if (!onB(0.5 * (ta[j] + ta[j + 1]), guess))
                break;
            ++j;
        }
        if (j > i)
            runs.emplace_back(i > 0 ? leaving(ta[i], ta[i - 1], foot[i]) : ta[i],
                              j + 1 < n ? leaving(ta[j], ta[j + 1], foot[j]) : ta[j]);
        i = j + 1;
    }
    return runs;
}

bool inRuns(const Pairs& runs, double t)
{
    return std::any_of(runs.begin(), runs.end(),
                       [t](const std::pair<double, double>& run)
                       {
                           const double slack = 1e-9 * (run.second - run.first);
                           return t >= run.first - slack && t <= run.second + slack;
                       });
}

// Meetings of two generic images: chords of the two near each other are refined on the true
// curves. Where one runs along the other the meetings found there are dropped: the two
// overlap, and share no single point.
void genericGeneric(const Image& a, const Image& b, double tol, Pairs& out)
{
    const std::vector<double> ta = sampleParams(a);
    const std::vector<double> tb = sampleParams(b);
    std::vector<AcGePoint3d> pa(ta.size());
    std::vector<AcGePoint3d> pb(tb.size());
    for (size_t i = 0; i < ta.size(); ++i)
        pa[i] = a.eval(ta[i]);
    for (size_t j = 0; j < tb.size(); ++j)
        pb[j] = b.eval(tb[j]);
    // How far a chord may stray from its curve: a bound from the chords' own deviation at
    // their middles, doubled.
    const auto deviation =
        [](const Image& image, const std::vector<double>& t, const std::vector<AcGePoint3d>& p)
    {
        double worst = 0.0;
        for (size_t i = 0; i + 1 < t.size(); ++i)
        {
            const AcGePoint3d mid = image.eval(0.5 * (t[i] + t[i + 1]));
            worst = std::max(worst, mid.distanceTo(p[i] + (p[i + 1] - p[i]) * 0.5));
        }
        return 4.0 * worst;
    };
    const double reach = deviation(a, ta, pa) + deviation(b, tb, pb) + tol;
    std::vector<std::pair<double, double>> found;
    for (size_t i = 0; i + 1 < ta.size(); ++i)
        for (size_t j = 0; j + 1 < tb.size(); ++j)
        {
            bool apart = false;
            for (unsigned k = 0; k < 3 && !apart; ++k)
                apart = std::min(pa[i][k], pa[i + 1][k]) > std::max(pb[j][k], pb[j + 1][k]) + reach ||
                        std::min(pb[j][k], pb[j + 1][k]) > std::max(pa[i][k], pa[i + 1][k]) + reach;
            if (apart)
                continue;
            double u = 0.0;
            double w = 0.0;
            segmentClosest(pa[i], pa[i + 1], pb[j], pb[j + 1], u, w);
            const AcGePoint3d qa = pa[i] + (pa[i + 1] - pa[i]) * u;
            const AcGePoint3d qb = pb[j] + (pb[j + 1] - pb[j]) * w;
            if (qa.distanceTo(qb) > reach)
                continue;
            double s = ta[i] + (ta[i + 1] - ta[i]) * u;
            double t = tb[j] + (tb[j + 1] - tb[j]) * w;
            if (refineMeeting(a, b, s, t, tol))
                found.emplace_back(s, t);
        }
    if (!found.empty())
    {
        const Pairs runsA = runsAlong(a, ta, pa, b, tb, pb, reach, tol);
        const Pairs runsB = runsAlong(b, tb, pb, a, ta, pa, reach, tol);
        std::erase_if(found, [&](const std::pair<double, double>& hit)
                      { return inRuns(runsA, hit.first) || inRuns(runsB, hit.second); });
    }
    // The same meeting reached from neighbouring chords counts once.
    std::sort(found.begin(), found.end());
    for (const auto& hit : found)
    {
        const AcGePoint3d p = a.eval(hit.first);
        bool seen = false;
        for (const auto& kept : out)
            if (a.eval(kept.first).distanceTo(p) <= 10.0 * tol)
            {
                seen = true;
                break;
            }
        if (!seen)
            out.push_back(hit);
    }
}

// The meetings of two images, as (parameter on a, parameter on b).
void solveImages(const Image& a, const Image& b, double tol, Pairs& out)
{
    const auto swapped = [&](auto solver)
    {
        Pairs pairs;
        solver(b, a, tol, pairs);
        for (const auto& pair : pairs)
            out.emplace_back(pair.second, pair.first);
    };
    if (a.kind == Kind::Point || b.kind == Kind::Point)
    {
        const bool aIsPoint = a.kind == Kind::Point;
        const Image& point = aIsPoint ? a : b;
        const Image& other = aIsPoint ? b : a;
        const double t = nearestParam(other, point.p, tol);
        if (other.eval(t).distanceTo(point.p) > tol)
            return;
        if (aIsPoint)
            out.emplace_back(a.lo, t);
        else
            out.emplace_back(t, b.lo);
        return;
    }
    if (a.kind == Kind::Linear && b.kind == Kind::Linear)
        linearLinear(a, b, tol, out);
    else if (a.kind == Kind::Linear && b.kind == Kind::Circle)
        linearCircle(a, b, tol, out);
    else if (a.kind == Kind::Circle && b.kind == Kind::Linear)
        swapped(linearCircle);
    else if (a.kind == Kind::Circle && b.kind == Kind::Circle)
        circleCircle(a, b, tol, out);
    else if (a.kind == Kind::Generic && b.kind == Kind::Linear)
        genericLinear(a, b, tol, out);
    else if (a.kind == Kind::Linear && b.kind == Kind::Generic)
        swapped(genericLinear);
    else if (a.kind == Kind::Generic && b.kind == Kind::Circle)
        genericCircle(a, b, tol, out);
    else if (a.kind == Kind::Circle && b.kind == Kind::Generic)
        swapped(genericCircle);
    else
        genericGeneric(a, b, tol, out);
}

// --- Curves in space ---

// The range of an unbounded linear piece cut down to the part near a box (for sampling).
void boundLinearNear(Image& image, const AcGeBoundBlock3d& box, double tol)
{
    if (std::isfinite(image.lo) && std::isfinite(image.hi))
        return;
    const AcGePoint3d lo = box.minPoint();
    const AcGePoint3d hi = box.maxPoint();
    const double len2 = image.d.dotProduct(image.d);
    double tMin = kInf;
    double tMax = -kInf;
    for (int corner = 0; corner < 8; ++corner)
    {
        const AcGePoint3d p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y,
                            (corner & 4) ? hi.z : lo.z);
        const double t = (p - image.p).dotProduct(image.d) / len2;
        tMin = std::min(tMin, t);
        tMax = std::max(tMax, t);
    }
    const double slack = tol / std::sqrt(len2) + 1e-9 * (tMax - tMin + 1.0);
    image.lo = std::max(image.lo, tMin - slack);
    image.hi = std::min(image.hi, tMax + slack);
}

// Appends a hit unless one of the same pair already lies there (a tangency reached twice,
// arcs touching end to end).
void addHit(std::vector<DbCurveHit>& hits, size_t first, const DbCurveHit& hit, double tol)
{
    const double same = 10.0 * tol;
    for (size_t k = first; k < hits.size(); ++k)
        if (hits[k].point.distanceTo(hit.point) <= same)
            return;
    hits.push_back(hit);
}

void sortFrom(std::vector<DbCurveHit>& hits, size_t first)
{
    std::sort(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end(),
              [](const DbCurveHit& x, const DbCurveHit& y) { return x.paramA < y.paramA; });
}

void collectPairs(const Pairs& pairs, const AcGeCurve3d& a, double tol, std::vector<DbCurveHit>& hits)
{
    const size_t first = hits.size();
    for (const auto& pair : pairs)
        addHit(hits, first, {pair.first, pair.second, a.evalPoint(pair.first)}, tol);
    sortFrom(hits, first);
}

// Space: two curves in one plane meet in its coordinates; a line across a plane curve meets
// it where it crosses the plane; two curves in different planes meet on the planes' common
// line; anything else is refined numerically in space.
void spaceHits(const AcGeCurve3d& a, const AcGeCurve3d& b, double tol, std::vector<DbCurveHit>& hits)
{
    const bool linearA = a.isKindOf(AcGe::kLinearEnt3d);
    const bool linearB = b.isKindOf(AcGe::kLinearEnt3d);
    const AcGeTol geTol = [&]
    {
        AcGeTol t;
        t.setEqualPoint(tol);
        return t;
    }();
    Pairs pairs;
    const Frame world;
    if (linearA && linearB)
    {
        solveImages(makeImage(a, world, false), makeImage(b, world, false), tol, pairs);
        collectPairs(pairs, a, tol, hits);
        return;
    }
    AcGePlane planeA;
    AcGePlane planeB;
    const bool planarA = !linearA && a.isPlanar(planeA, geTol);
    const bool planarB = !linearB && b.isPlanar(planeB, geTol);

    // A line and a plane curve.
    if ((linearA && planarB) || (planarA && linearB))
    {
        const bool lineIsA = linearA;
        const AcGeCurve3d& line = lineIsA ? a : b;
        const AcGeCurve3d& flat = lineIsA ? b : a;
        const AcGePlane& plane = lineIsA ? planeB : planeA;
        const Frame frame = planeFrame(plane);
        Image lineImage = makeImage(line, world, false);
        AcGeVector3d n = plane.normal();
        n = n / n.length();
        const double along = lineImage.d.dotProduct(n);
        const double lenD = lineImage.d.length();
        Pairs local;
        if (lenD > 0.0 && std::fabs(along) <= 1e-12 * lenD)
        {
            if (std::fabs(plane.signedDistanceTo(lineImage.p)) > tol)
                return;
            solveImages(makeImage(line, frame, true), makeImage(flat, frame, true), tol, local);
        }
        else if (lenD > 0.0)
        {
            const double t = -plane.signedDistanceTo(lineImage.p) / along;
            const double slack = tol / lenD;
            if (t < lineImage.lo - slack || t > lineImage.hi + slack)
                return;
            const AcGePoint3d crossing = lineImage.p + lineImage.d * lineImage.clamp(t);
            const AcGePoint3d nearest = flat.closestPointTo(crossing, geTol);
            if (nearest.distanceTo(crossing) > tol)
                return;
            local.emplace_back(lineImage.clamp(t), flat.paramOf(nearest, geTol));
        }
        for (const auto& pair : local)
            pairs.emplace_back(lineIsA ? pair : std::make_pair(pair.second, pair.first));
        collectPairs(pairs, a, tol, hits);
        return;
    }

    // Two plane curves.
    if (planarA && planarB)
    {
        if (planeA.isCoplanarTo(planeB, geTol) ||
            (planeA.isParallelTo(planeB, geTol) &&
             std::fabs(planeA.signedDistanceTo(planeB.pointOnPlane())) <= tol))
        {
            const Frame frame = planeFrame(planeA);
            solveImages(makeImage(a, frame, true), makeImage(b, frame, true), tol, pairs);
            collectPairs(pairs, a, tol, hits);
            return;
        }
        if (planeA.isParallelTo(planeB, geTol))
            return;
        AcGeLine3d common;
        if (!planeA.intersectWith(planeB, common, geTol))
            return;
        const Frame frame = planeFrame(planeA);
        Pairs onLine;
        solveImages(makeImage(a, frame, true), makeImage(common, frame, true), tol, onLine);
        for (const auto& pair : onLine)
        {
            const AcGePoint3d p = a.evalPoint(pair.first);
            const AcGePoint3d nearest = b.closestPointTo(p, geTol);
            if (nearest.distanceTo(p) <= tol)
                pairs.emplace_back(pair.first, b.paramOf(nearest, geTol));
        }
        collectPairs(pairs, a, tol, hits);
        return;
    }

    // At least one curve out of plane: refined in space.
    Image imageA = makeImage(a, world, false);
    Image imageB = makeImage(b, world, false);
    if (imageA.kind == Kind::Point || imageB.kind == Kind::Point)
    {
        solveImages(imageA, imageB, tol, pairs);
        collectPairs(pairs, a, tol, hits);
        return;
    }
    if (imageA.kind == Kind::Linear)
        boundLinearNear(imageA, b.orthoBoundBlock(), tol);
    if (imageB.kind == Kind::Linear)
        boundLinearNear(imageB, a.orthoBoundBlock(), tol);
    if (!std::isfinite(imageA.lo) || !std::isfinite(imageA.hi) || !std::isfinite(imageB.lo) ||
        !std::isfinite(imageB.hi) || imageA.lo > imageA.hi || imageB.lo > imageB.hi)
        return;
    imageA.kind = Kind::Generic;
    imageB.kind = Kind::Generic;
    genericGeneric(imageA, imageB, tol, pairs);
    collectPairs(pairs, a, tol, hits);
}

void projectedHits(const AcGeCurve3d& a, const AcGeCurve3d& b, const Frame& frame, double tol,
                   std::vector<DbCurveHit>& hits)
{
    const Image imageA = makeImage(a, frame, true);
    const Image imageB = makeImage(b, frame, true);
    Pairs pairs;
    solveImages(imageA, imageB, tol, pairs);
    const size_t first = hits.size();
    for (const auto& pair : pairs)
    {
        AcGePoint3d point = a.evalPoint(pair.first);
        if (imageA.kind == Kind::Point && imageB.kind != Kind::Point)
        {
            // Seen edge-on: a's point nearest b's point there.
            const AcGePoint3d onB = b.evalPoint(pair.second);
            const auto& line = static_cast<const AcGeLinearEnt3d&>(a);
            point = line.closestPointTo(onB);
        }
        addHit(hits, first, {pair.first, pair.second, point}, tol);
    }
    sortFrom(hits, first);
}

// --- Sets of pieces ---

struct Box
{
    double lo[3];
    double hi[3];
};

Box boxOf(const AcGeCurve3d& curve, const Frame& frame, double swell)
{
    const AcGeBoundBlock3d block = curve.orthoBoundBlock();
    const AcGePoint3d lo = block.minPoint();
    const AcGePoint3d hi = block.maxPoint();
    Box box{{-kInf, -kInf, -kInf}, {kInf, kInf, kInf}};
    if (!isFinitePoint(lo) || !isFinitePoint(hi))
    {
        if (!frame.projected)
            for (unsigned k = 0; k < 3; ++k)
            {
                box.lo[k] = std::isfinite(lo[k]) ? lo[k] - swell : -kInf;
                box.hi[k] = std::isfinite(hi[k]) ? hi[k] + swell : kInf;
            }
        return box;
    }
    for (unsigned k = 0; k < 3; ++k)
    {
        box.lo[k] = kInf;
        box.hi[k] = -kInf;
    }
    for (int corner = 0; corner < 8; ++corner)
    {
        const AcGePoint3d p = frame.map(
            AcGePoint3d((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z));
        for (unsigned k = 0; k < 3; ++k)
        {
            box.lo[k] = std::min(box.lo[k], p[k]);
            box.hi[k] = std::max(box.hi[k], p[k]);
        }
    }
    const double extra =
        swell + 1e-3 * (lo.distanceTo(hi)) * (curve.isKindOf(AcGe::kLinearEnt3d) ? 0.0 : 1.0);
    for (unsigned k = 0; k < 3; ++k)
    {
        box.lo[k] -= extra;
        box.hi[k] += extra;
    }
    return box;
}

bool overlaps(const Box& x, const Box& y)
{
    for (unsigned k = 0; k < 3; ++k)
        if (x.lo[k] > y.hi[k] || y.lo[k] > x.hi[k])
            return false;
    return true;
}

// The axis along which finite values spread the most (0 when none is finite): sweeping or
// sorting along it keeps the pieces of a polyline running north from all overlapping.
template <class Low, class High> unsigned widestAxis(size_t count, const Low& low, const High& high)
{
    double lo[3] = {kInf, kInf, kInf};
    double hi[3] = {-kInf, -kInf, -kInf};
    for (size_t i = 0; i < count; ++i)
        for (unsigned k = 0; k < 3; ++k)
            for (const double value : {low(i, k), high(i, k)})
                if (std::isfinite(value))
                {
                    lo[k] = std::min(lo[k], value);
                    hi[k] = std::max(hi[k], value);
                }
    unsigned best = 0;
    double widest = -1.0;
    for (unsigned k = 0; k < 3; ++k)
        if (hi[k] >= lo[k] && hi[k] - lo[k] > widest)
        {
            widest = hi[k] - lo[k];
            best = k;
        }
    return best;
}

// The pairs (i of a, j of b) whose boxes overlap: a sweep along the axis.
template <class Visit>
void sweepPairs(const std::vector<Box>& a, const std::vector<Box>& b, unsigned axis, const Visit& visit)
{
    struct Entry
    {
        double x;
        bool fromA;
        size_t index;
    };
    std::vector<Entry> entries;
    entries.reserve(a.size() + b.size());
    for (size_t i = 0; i < a.size(); ++i)
        entries.push_back({a[i].lo[axis], true, i});
    for (size_t j = 0; j < b.size(); ++j)
        entries.push_back({b[j].lo[axis], false, j});
    std::sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) { return x.x < y.x; });
    std::vector<size_t> activeA;
    std::vector<size_t> activeB;
    const auto expire = [axis](std::vector<size_t>& active, const std::vector<Box>& boxes, double x)
    {
        for (size_t k = 0; k < active.size();)
            if (boxes[active[k]].hi[axis] < x)
            {
                active[k] = active.back();
                active.pop_back();
            }
            else
                ++k;
    };
    for (const Entry& entry : entries)
    {
        expire(activeA, a, entry.x);
        expire(activeB, b, entry.x);
        if (entry.fromA)
        {
            for (const size_t j : activeB)
                if (overlaps(a[entry.index], b[j]))
                    visit(entry.index, j);
            activeA.push_back(entry.index);
        }
        else
        {
            for (const size_t i : activeA)
                if (overlaps(a[i], b[entry.index]))
                    visit(i, entry.index);
            activeB.push_back(entry.index);
        }
    }
}
} // namespace

void intersectCurves(const AcGeCurve3d& a, const AcGeCurve3d& b, std::vector<DbCurveHit>& hits, double tol)
{
    spaceHits(a, b, relativeTolerance(std::max(coordinateSize(a), coordinateSize(b)), tol), hits);
}

void intersectCurvesProjected(const AcGeCurve3d& a, const AcGeCurve3d& b, const AcGePlane& plane,
                              std::vector<DbCurveHit>& hits, double tol)
{
    const Frame frame = planeFrame(plane);
    projectedHits(a, b, frame, relativeTolerance(std::max(coordinateSize(a), coordinateSize(b)), tol), hits);
}

void intersectCurveSets(std::span<const AcGeCurve3d* const> a, std::span<const AcGeCurve3d* const> b,
                        const AcGePlane* projPlane, AcGePoint3dArray& points, double tol)
{
    if (a.empty() || b.empty())
        return;
    Frame frame;
    if (projPlane != nullptr)
        frame = planeFrame(*projPlane);
    double size = 0.0;
    for (const auto* set : {&a, &b})
        for (const AcGeCurve3d* curve : *set)
            size = std::max(size, coordinateSize(*curve));
    const double effTol = relativeTolerance(size, tol);
    std::vector<Box> boxesA;
    std::vector<Box> boxesB;
    boxesA.reserve(a.size());
    boxesB.reserve(b.size());
    for (const AcGeCurve3d* curve : a)
        boxesA.push_back(boxOf(*curve, frame, effTol));
    for (const AcGeCurve3d* curve : b)
        boxesB.push_back(boxOf(*curve, frame, effTol));

    struct Found
    {
        size_t piece;
        double param;
        AcGePoint3d point;
    };
    std::vector<Found> found;
    std::vector<DbCurveHit> hits;
    const auto boxLow = [&](size_t i, unsigned k)
    { return i < boxesA.size() ? boxesA[i].lo[k] : boxesB[i - boxesA.size()].lo[k]; };
    const auto boxHigh = [&](size_t i, unsigned k)
    { return i < boxesA.size() ? boxesA[i].hi[k] : boxesB[i - boxesA.size()].hi[k]; };
    sweepPairs(boxesA, boxesB, widestAxis(boxesA.size() + boxesB.size(), boxLow, boxHigh),
               [&](size_t i, size_t j)
               {
                   hits.clear();
                   if (projPlane != nullptr)
                       projectedHits(*a[i], *b[j], frame, effTol, hits);
                   else
                       spaceHits(*a[i], *b[j], effTol, hits);
                   for (const DbCurveHit& hit : hits)
                       found.push_back({i, hit.paramA, hit.point});
               });
    std::sort(found.begin(), found.end(),
              [](const Found& x, const Found& y)
              { return x.piece != y.piece ? x.piece < y.piece : x.param < y.param; });

    // Points equal within the tolerance count once (a crossing at a vertex shared by two
    // pieces): the first in order stays. Neighbours are found along the axis the points spread
    // most along.
    const double same = 10.0 * effTol;
    const auto coordinate = [&](size_t i, unsigned k) { return found[i].point[k]; };
    const unsigned axis = widestAxis(found.size(), coordinate, coordinate);
    std::vector<size_t> byX(found.size());
    for (size_t k = 0; k < byX.size(); ++k)
        byX[k] = k;
    std::sort(byX.begin(), byX.end(),
              [&](size_t x, size_t y) { return found[x].point[axis] < found[y].point[axis]; });
    std::vector<bool> dropped(found.size(), false);
    for (size_t k = 0; k < byX.size(); ++k)
        for (size_t m = k + 1;
             m < byX.size() && found[byX[m]].point[axis] - found[byX[k]].point[axis] <= same; ++m)
            if (found[byX[k]].point.distanceTo(found[byX[m]].point) <= same)
                dropped[std::max(byX[k], byX[m])] = true;
    for (size_t k = 0; k < found.size(); ++k)
        if (!dropped[k])
            points.append(found[k].point);
}
} // namespace vdhost
