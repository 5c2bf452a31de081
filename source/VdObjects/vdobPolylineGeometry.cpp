/*
 * Computes intersections, tangent arcs and directions in the XY plane; the points it returns have
 * z 0. The functions build on one another: lineLine finds the centre for tangentArcMiddle, and
 * centreOf and bulge together give arcDirection its tangent. Failure is a value, not an error: an
 * empty vector, an empty optional or a zero vector, which callers have to test before use. The
 * touching, parallel and codirection tests take the larger of the global tolerance's value and a
 * fixed limit, so raising that setting can widen them.
 */
#include "vdobPolylineGeometry.h"

#include "vdutGeometry.h"

#include "ge/AcGeContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vdobPolylineGeometry
{
namespace
{
// Two circles or a circle and a line touch when their gap is within this, scaled to their size.
double touchTolerance(double scale)
{
    // The share of 1e-9 covers rounding in large coordinates: sizes summing to 1,000,000 give at
    // least 0.001, while sizes below 1 are held at 1e-9 or the global value, whichever is greater.
    return std::max(tol(), 1e-9 * std::max(1.0, scale));
}
} // namespace

double tol()
{
    return AcGeContext::gTol.equalPoint();
}

bool codirectional(const AcGeVector3d& a, const AcGeVector3d& b)
{
    const AcGeVector3d ua = unit(a);
    const AcGeVector3d ub = unit(b);
    if (ua.isZeroLength() || ub.isZeroLength())
        return false;
    // For small angles the length of the difference is about the angle in radians, so the fixed
    // limit passes vectors about 1e-7 apart; opposite vectors differ by 2 and fail.
    return (ua - ub).length() <= std::max(AcGeContext::gTol.equalVector(), 1e-7);
}

AcGePoint3d plan(const AcGePoint3d& point)
{
    return AcGePoint3d(point.x, point.y, 0.0);
}

AcGeVector3d plan(const AcGeVector3d& vector)
{
    return AcGeVector3d(vector.x, vector.y, 0.0);
}

AcGeVector3d unit(const AcGeVector3d& vector)
{
    const double length = std::hypot(vector.x, vector.y);
    // Written as a negated comparison so that a NaN length is caught too. A vector along Z has no
    // plan length and also gives zero.
    if (!(length > 0.0) || !std::isfinite(length))
        return AcGeVector3d(0.0, 0.0, 0.0);
    return AcGeVector3d(vector.x / length, vector.y / length, 0.0);
}

double planDistance(const AcGePoint3d& a, const AcGePoint3d& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

AcGeVector3d turned(const AcGeVector3d& vector, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return AcGeVector3d(vector.x * c - vector.y * s, vector.x * s + vector.y * c, vector.z);
}

double bulge(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end)
{
    double value = 0.0;
    return vdutGetBulgeFrom3Point(start, middle, end, value);
}

std::vector<AcGePoint3d> circleCircle(const AcGePoint3d& c1, double r1, const AcGePoint3d& c2, double r2)
{
    std::vector<AcGePoint3d> points;
    if (!(r1 >= 0.0) || !(r2 >= 0.0) || !std::isfinite(r1) || !std::isfinite(r2))
        return points;
    const double dx = c2.x - c1.x;
    const double dy = c2.y - c1.y;
    const double d = std::hypot(dx, dy);
    const double touch = touchTolerance(r1 + r2 + d);
    if (d <= touch)
        return points; // concentric: all or nothing, no single points
    const AcGeVector3d u(dx / d, dy / d, 0.0);
    const AcGeVector3d n(-u.y, u.x, 0.0);
    if (std::fabs(d - (r1 + r2)) <= touch)
    {
        points.push_back(plan(c1) + u * r1);
        return points;
    }
    if (std::fabs(d - std::fabs(r1 - r2)) <= touch)
    {
        // One circle touches the other from inside. With r1 = 2, r2 = 5 and d = 3 the point lies 2
        // behind c1, away from c2, which is also 3 - 5 = -2 measured from c2.
        points.push_back(plan(c1) + u * (r1 >= r2 ? r1 : -r1));
        return points;
    }
    if (d > r1 + r2 || d < std::fabs(r1 - r2))
        return points;
    // a is the distance from c1 to the common chord and h is half the chord: r1 = r2 = 5 and d = 6
    // give a = 3 and h = 4. The first point returned lies to the left of the way from c1 to c2.
    const double a = (r1 * r1 - r2 * r2 + d * d) / (2.0 * d);
    const double h = std::sqrt(std::max(0.0, r1 * r1 - a * a));
    const AcGePoint3d base = plan(c1) + u * a;
    points.push_back(base + n * h);
    points.push_back(base - n * h);
    return points;
}

std::vector<AcGePoint3d> circleLine(const AcGePoint3d& centre, double radius, const AcGePoint3d& point,
                                    const AcGeVector3d& direction)
{
    std::vector<AcGePoint3d> points;
    const AcGeVector3d u = unit(direction);
    if (u.isZeroLength() || !(radius >= 0.0) || !std::isfinite(radius))
        return points;
    const AcGePoint3d f = foot(centre, point, u);
    const double h = planDistance(f, centre);
    if (std::fabs(h - radius) <= touchTolerance(radius + h))
    {
        points.push_back(f);
        return points;
    }
    if (h > radius)
        return points;
    const double s = std::sqrt(radius * radius - h * h);
    points.push_back(f + u * s);
    points.push_back(f - u * s);
    return points;
}

std::optional<AcGePoint3d> lineLine(const AcGePoint3d& p, const AcGeVector3d& u, const AcGePoint3d& q,
                                    const AcGeVector3d& v)
{
    const AcGeVector3d a = unit(u);
    const AcGeVector3d b = unit(v);
    // Both directions have length 1 here, so cross is the sine of the angle between the lines and
    // the parallel test does not depend on the lengths passed in. Coinciding lines count as
    // parallel too.
    const double cross = a.x * b.y - a.y * b.x;
    if (a.isZeroLength() || b.isZeroLength() || std::fabs(cross) <= std::max(AcGeContext::gTol.equalVector(), 1e-12))
        return std::nullopt;
    const double s = ((q.x - p.x) * b.y - (q.y - p.y) * b.x) / cross;
    return AcGePoint3d(p.x + s * a.x, p.y + s * a.y, 0.0);
}

AcGePoint3d foot(const AcGePoint3d& point, const AcGePoint3d& base, const AcGeVector3d& direction)
{
    const AcGeVector3d u = unit(direction);
    const double s = (point.x - base.x) * u.x + (point.y - base.y) * u.y;
    return AcGePoint3d(base.x + s * u.x, base.y + s * u.y, 0.0);
}

std::optional<AcGePoint3d> tangentArcMiddle(const AcGePoint3d& start, const AcGePoint3d& end,
                                            const AcGeVector3d& direction, int atStart)
{
    // The centre lies on the normal to the tangent at its point and on the chord's perpendicular
    // bisector; a tangent along the chord has none. A tangent square to the chord gives the half
    // circle about the chord's middle.
    const AcGePoint3d p1 = plan(start);
    const AcGePoint3d p2 = plan(end);
    const AcGeVector3d t = unit(direction);
    const AcGeVector3d chord = p2 - p1;
    if (t.isZeroLength() || chord.length() <= tol())
        return std::nullopt;
    const AcGePoint3d q = atStart != 0 ? p1 : p2;
    const AcGePoint3d chordMiddle = p1 + chord * 0.5;
    const std::optional<AcGePoint3d> centre =
        lineLine(q, turned(t, std::numbers::pi / 2.0), chordMiddle, turned(chord, std::numbers::pi / 2.0));
    if (!centre)
        return std::nullopt;
    const double radius = planDistance(*centre, p1);
    // The direction of travel at the start: the tangent itself, or at the end its reverse.
    const AcGeVector3d travel = atStart != 0 ? t : -t;
    const AcGeVector3d radial = q - *centre;
    // For start (0,0), end (2,0) and direction (0,1) at the start, the centre is (1,0) and the
    // cross product is -1, so the arc runs clockwise from 180 to 0 degrees and its middle is
    // (1,1).
    const bool counterClockwise = radial.x * travel.y - radial.y * travel.x > 0.0;
    const double a1 = std::atan2(p1.y - centre->y, p1.x - centre->x);
    const double a2 = std::atan2(p2.y - centre->y, p2.x - centre->x);
    double sweep = counterClockwise ? a2 - a1 : a1 - a2;
    // atan2 jumps by a full turn at 180 degrees, so the difference is brought above 0 and up to
    // one turn; halving a negative sweep would put the middle on the wrong arc.
    while (sweep <= 0.0)
        sweep += 2.0 * std::numbers::pi;
    while (sweep > 2.0 * std::numbers::pi)
        sweep -= 2.0 * std::numbers::pi;
    const double middle = a1 + (counterClockwise ? sweep : -sweep) / 2.0;
    return AcGePoint3d(centre->x + radius * std::cos(middle), centre->y + radius * std::sin(middle), 0.0);
}

std::optional<AcGePoint3d> centreOf(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c)
{
    const double bx = b.x - a.x;
    const double by = b.y - a.y;
    const double cx = c.x - a.x;
    const double cy = c.y - a.y;
    const double d = 2.0 * (bx * cy - by * cx);
    const double scale = (bx * bx + by * by) * std::hypot(cx, cy) + 1e-300;
    if (std::fabs(d) <= 1e-14 * scale || d == 0.0)
        return std::nullopt;
    // Working relative to a keeps precision for points far from the origin. For (0,0), (1,1) and
    // (2,0), d is -4, b2 is 2, c2 is 4 and the centre is (1,0).
    const double b2 = bx * bx + by * by;
    const double c2 = cx * cx + cy * cy;
    return AcGePoint3d(a.x + (cy * b2 - by * c2) / d, a.y + (bx * c2 - cx * b2) / d, 0.0);
}

AcGeVector3d arcDirection(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end,
                          const AcGePoint3d& at)
{
    const std::optional<AcGePoint3d> centre = centreOf(start, middle, end);
    if (!centre)
        return AcGeVector3d(0.0, 0.0, 0.0);
    // The tangent is the radius through the point, turned a quarter in the arc's own sense; a
    // point at the centre has no radius and gives zero.
    const double b = bulge(start, middle, end);
    const AcGeVector3d radial = unit(plan(at) - *centre);
    return b > 0.0 ? turned(radial, std::numbers::pi / 2.0) : turned(radial, -std::numbers::pi / 2.0);
}
} // namespace vdobPolylineGeometry
