#pragma once
// Segment geometry of a lightweight polyline in its own 2-D coordinates, and the plane those
// coordinates live in. Used by the polyline's implementation files and the host's polyline
// drawer; nothing here touches the database.
//
// A segment runs from its start vertex to the next one. With a bulge b (|b| > kPlineBulgeTol)
// it is an arc of included angle 4 atan(b), counter-clockwise for b > 0; its centre lies
// (1 - b^2) / (4 b) chord lengths to the left of the chord's midpoint. The segment's own
// parameter t runs from 0 at the start to 1 at the end, linearly in length (and angle).

#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vdhost
{
constexpr double kPlineBulgeTol = 1e-10;
constexpr double kPlinePointTol = 1e-10;

// An angle brought into [from, from + 2 pi).
inline double plineAngleFrom(double angle, double from)
{
    constexpr double twoPi = 2.0 * std::numbers::pi;
    double a = std::fmod(angle - from, twoPi);
    if (a < 0.0)
        a += twoPi;
    if (a >= twoPi)
        a = 0.0;
    return from + a;
}

struct PlineSegment
{
    AcGePoint2d start;
    AcGePoint2d end;
    double bulge = 0.0;
    bool arc = false;
    bool degenerate = true; // the ends coincide
    AcGePoint2d center;
    double radius = 0.0;
    double startAngle = 0.0; // the start's angle seen from the centre
    double sweep = 0.0;      // signed included angle, positive counter-clockwise
    double length = 0.0;

    PlineSegment() = default;
    PlineSegment(const AcGePoint2d& a, const AcGePoint2d& b, double bul) : start(a), end(b), bulge(bul)
    {
        const AcGeVector2d chord = b - a;
        const double chordLength = chord.length();
        degenerate = !(chordLength > kPlinePointTol);
        if (degenerate)
            return;
        if (std::fabs(bul) > kPlineBulgeTol && std::isfinite(bul))
        {
            arc = true;
            sweep = 4.0 * std::atan(bul);
            const AcGePoint2d mid(0.5 * (a.x + b.x), 0.5 * (a.y + b.y));
            center = mid + chord.perpVector() * ((1.0 - bul * bul) / (4.0 * bul));
            radius = chordLength * (1.0 + bul * bul) / (4.0 * std::fabs(bul));
            startAngle = std::atan2(a.y - center.y, a.x - center.x);
            length = radius * std::fabs(sweep);
        }
        else
        {
            bulge = 0.0;
            length = chordLength;
        }
    }

    AcGePoint2d pointAt(double t) const
    {
        if (degenerate)
            return start;
        if (!arc)
            return start + (end - start) * t;
        if (t == 0.0)
            return start;
        if (t == 1.0)
            return end;
        const double angle = startAngle + sweep * t;
        return AcGePoint2d(center.x + radius * std::cos(angle), center.y + radius * std::sin(angle));
    }
    // d point / dt and d2 point / dt2.
    AcGeVector2d derivAt(double t) const
    {
        if (!arc)
            return end - start;
        const double angle = startAngle + sweep * t;
        return AcGeVector2d(-std::sin(angle), std::cos(angle)) * (radius * sweep);
    }
    AcGeVector2d secondDerivAt(double t) const
    {
        if (!arc)
            return AcGeVector2d(0.0, 0.0);
        const double angle = startAngle + sweep * t;
        return AcGeVector2d(-std::cos(angle), -std::sin(angle)) * (radius * sweep * sweep);
    }
    // Unit direction of travel (zero for a degenerate segment).
    AcGeVector2d tangentAt(double t) const
    {
        if (degenerate)
            return AcGeVector2d(0.0, 0.0);
        const AcGeVector2d d = derivAt(t);
        return d / d.length();
    }

    // The parameter of the nearest point of the segment's extension (a line's infinite line,
    // an arc's circle: its angle taken in the turn centred on the arc's middle).
    double closestParamExtended(const AcGePoint2d& p) const
    {
        if (degenerate)
            return 0.0;
        if (!arc)
        {
            const AcGeVector2d chord = end - start;
            return (p - start).dotProduct(chord) / chord.lengthSqrd();
        }
        const AcGeVector2d radial = p - center;
        if (radial.lengthSqrd() == 0.0)
            return 0.0;
        const double angle = std::atan2(radial.y, radial.x);
        const double middle = startAngle + 0.5 * sweep;
        const double a = plineAngleFrom(angle, middle - std::numbers::pi);
        return (a - startAngle) / sweep;
    }
    // The parameter of the nearest point, in [0, 1].
    double closestParam(const AcGePoint2d& p) const
    {
        if (degenerate)
            return 0.0;
        const double t = closestParamExtended(p);
        if (t >= 0.0 && t <= 1.0)
            return t;
        if (!arc)
            return t < 0.0 ? 0.0 : 1.0;
        return p.distanceTo(start) <= p.distanceTo(end) ? 0.0 : 1.0;
    }
    // The parameter of the point nearest to p as seen along a slanted view: distances are
    // measured after shortening every vector's component along the unit vector e by the
    // factor k (0 < k <= 1), which is how the plane looks across the view direction. With
    // extendBack / extendOn a line reaches beyond its start / end; an arc then is its circle.
    double viewClosestParam(const AcGePoint2d& p, const AcGeVector2d& e, double k, bool extendBack,
                            bool extendOn) const
    {
        if (degenerate)
            return 0.0;
        const auto squash = [&](const AcGeVector2d& w) { return w + e * ((k - 1.0) * w.dotProduct(e)); };
        if (!arc)
        {
            const AcGeVector2d d = squash(end - start);
            const double t = -squash(start - p).dotProduct(d) / d.lengthSqrd();
            return std::clamp(t, extendBack ? -HUGE_VAL : 0.0, extendOn ? HUGE_VAL : 1.0);
        }
        // The squared distance is a trigonometric polynomial of degree two in the angle: at
        // most four stationary points, so a sampling finds the right valley and Newton's
        // method settles in it.
        const bool whole = extendBack || extendOn;
        const double middle = startAngle + 0.5 * sweep;
        const double from = whole ? middle - std::numbers::pi : std::min(startAngle, startAngle + sweep);
        const double to = whole ? middle + std::numbers::pi : std::max(startAngle, startAngle + sweep);
        const AcGeVector2d toCentre = squash(center - p);
        const auto at = [&](double a, double& f, double& df, double& ddf)
        {
            const AcGeVector2d v = toCentre + squash(AcGeVector2d(std::cos(a), std::sin(a)) * radius);
            const AcGeVector2d dv = squash(AcGeVector2d(-std::sin(a), std::cos(a)) * radius);
            const AcGeVector2d ddv = squash(AcGeVector2d(-std::cos(a), -std::sin(a)) * radius);
            f = v.lengthSqrd();
            df = 2.0 * v.dotProduct(dv);
            ddf = 2.0 * (dv.lengthSqrd() + v.dotProduct(ddv));
        };
        constexpr int samples = 64;
        double bestAngle = from;
        double bestF = HUGE_VAL;
        for (int i = 0; i <= samples; ++i)
        {
            const double a = from + (to - from) * i / samples;
            double f = 0.0, df = 0.0, ddf = 0.0;
            at(a, f, df, ddf);
            if (f < bestF)
            {
                bestF = f;
                bestAngle = a;
            }
        }
        double a = bestAngle;
        for (int iteration = 0; iteration < 20; ++iteration)
        {
            double f = 0.0, df = 0.0, ddf = 0.0;
            at(a, f, df, ddf);
            if (!(ddf > 0.0))
                break;
            const double next = std::clamp(a - df / ddf, from, to);
            if (std::fabs(next - a) <= 1e-15 * (1.0 + std::fabs(a)))
            {
                a = next;
                break;
            }
            a = next;
        }
        double f = 0.0, df = 0.0, ddf = 0.0;
        at(a, f, df, ddf);
        if (!(f <= bestF))
            a = bestAngle;
        return (a - startAngle) / sweep;
    }
    // The bulge of the part from t0 to t1.
    double partBulge(double t0, double t1) const { return arc ? std::tan(sweep * (t1 - t0) / 4.0) : 0.0; }
};

// Segment `index` of a vertex list (items with .point and .bulge): from that vertex to the
// next, the last one closing back to the first.
template <class Vertices> PlineSegment plineSegmentOf(const Vertices& vertices, size_t index)
{
    const size_t n = vertices.size();
    return PlineSegment(vertices[index].point, vertices[(index + 1) % n].point, vertices[index].bulge);
}

// The plane of a polyline: the axes of its normal by the arbitrary-axis rule, at the
// elevation along the normal.
struct PlineFrame
{
    AcGeVector3d ux;
    AcGeVector3d uy;
    AcGeVector3d uz;
    double elevation = 0.0;

    PlineFrame(const AcGeVector3d& normal, double elev) : elevation(elev)
    {
        uz = normal.normal();
        ux = uz.perpVector().normal();
        uy = uz.crossProduct(ux);
    }
    AcGePoint3d toWorld(const AcGePoint2d& p) const
    {
        return AcGePoint3d(ux.x * p.x + uy.x * p.y + uz.x * elevation,
                           ux.y * p.x + uy.y * p.y + uz.y * elevation,
                           ux.z * p.x + uy.z * p.y + uz.z * elevation);
    }
    AcGeVector3d toWorld(const AcGeVector2d& v) const { return ux * v.x + uy * v.y; }
    // The point's coordinates in the plane (dropped onto it along the normal).
    AcGePoint2d toPlane(const AcGePoint3d& p) const
    {
        return AcGePoint2d(p.x * ux.x + p.y * ux.y + p.z * ux.z, p.x * uy.x + p.y * uy.y + p.z * uy.z);
    }
    AcGeVector2d toPlane(const AcGeVector3d& v) const
    {
        return AcGeVector2d(v.dotProduct(ux), v.dotProduct(uy));
    }
    // Height of the point above the plane.
    double heightOf(const AcGePoint3d& p) const { return p.x * uz.x + p.y * uz.y + p.z * uz.z - elevation; }
};
} // namespace vdhost
