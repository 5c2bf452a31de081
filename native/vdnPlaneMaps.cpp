// Plane maps and measures: perpendicular feet on segments and bulge arcs with the signed
// offset, the point-in-rectangle test, the affine map of three point pairs, and the angle
// conversions between degrees, degrees-minutes-seconds and radians.
#include "VdMathematicsNative.h"

#include "vdnGeometry.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace vdnmap
{
using vdn::Vec2;

// How far a foot may fall beyond an element's end and still count as on it.
constexpr double kOnElement = 1e-10;

bool finite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// The foot on the line through s and e; t is the distance along the line from s.
int footOnSegment(Vec2 s, Vec2 e, Vec2 p, double* footX, double* footY, double* offset)
{
    const Vec2 d = e - s;
    const double length = vdn::norm(d);
    if (!(length > 0.0))
        return 0;
    const double t = vdn::dot(p - s, d) / length;
    // Positive to the right of the direction s -> e.
    *offset = -vdn::cross(d, p - s) / length;
    if (t < -kOnElement || t > length + kOnElement)
        return 0;
    const double u = t / length;
    *footX = s.x + u * d.x;
    *footY = s.y + u * d.y;
    return 1;
}

// The foot on the arc from s to e with bulge b (|b| > 0, sweep 4 atan|b| below 2 pi).
int footOnArc(Vec2 s, Vec2 e, double b, Vec2 p, double* footX, double* footY, double* offset)
{
    const Vec2 chord = e - s;
    const double c = vdn::norm(chord);
    if (!(c > 0.0))
        return 0;
    const double sweep = 4.0 * std::atan(std::fabs(b));
    if (!(sweep < 2.0 * vdn::kPi))
        return 0;
    // Centre: from the chord's midpoint along its left normal (counter-clockwise arc) by the
    // signed distance c (1 - b^2) / (4 b); radius c (1 + b^2) / (4 |b|).
    const Vec2 mid = 0.5 * (s + e);
    const Vec2 unitLeft = (1.0 / c) * vdn::leftNormal(chord);
    const double h = c * (1.0 - b * b) / (4.0 * b);
    const Vec2 centre = mid + h * unitLeft;
    const double radius = c * (1.0 + b * b) / (4.0 * std::fabs(b));
    const Vec2 radial = p - centre;
    const double distance = vdn::norm(radial);
    if (!(distance > 0.0))
        return 0;
    // Travelling counter-clockwise the outside of the circle is on the right.
    *offset = b > 0.0 ? distance - radius : radius - distance;
    // The angle from the start to the foot's direction, measured in the arc's own sense.
    const Vec2 fromStart = s - centre;
    double angle = std::atan2(vdn::cross(fromStart, radial), vdn::dot(fromStart, radial));
    if (b < 0.0)
        angle = -angle;
    if (angle < 0.0)
        angle += 2.0 * vdn::kPi;
    // Past the end: count it against whichever end is nearer along the circle.
    const double beyondEnd = angle - sweep;
    const double beforeStart = 2.0 * vdn::kPi - angle;
    if (angle > sweep && std::min(beyondEnd, beforeStart) * radius > kOnElement)
        return 0;
    const double k = radius / distance;
    *footX = centre.x + k * radial.x;
    *footY = centre.y + k * radial.y;
    return 1;
}
} // namespace vdnmap

extern "C"
{

    VD_NATIVE_API int VD_JCL_F46(double* startX, double* startY, double* endX, double* endY, double* bulge,
                                 double* px, double* py, double* footX, double* footY, double* offset)
    {
        if (!vdnmap::finite({*startX, *startY, *endX, *endY, *bulge, *px, *py}))
            return 0;
        const vdn::Vec2 s{*startX, *startY}, e{*endX, *endY}, p{*px, *py};
        if (*bulge == 0.0)
            return vdnmap::footOnSegment(s, e, p, footX, footY, offset);
        return vdnmap::footOnArc(s, e, *bulge, p, footX, footY, offset);
    }

    VD_NATIVE_API int VD_JCL_F47(double* startX, double* startY, double* endX, double* endY, double* px,
                                 double* py, double* footX, double* footY, double* offset)
    {
        if (!vdnmap::finite({*startX, *startY, *endX, *endY, *px, *py}))
            return 0;
        return vdnmap::footOnSegment({*startX, *startY}, {*endX, *endY}, {*px, *py}, footX, footY, offset);
    }

    VD_NATIVE_API int VD_MM_KA4(double* px, double* py, double* x1, double* y1, double* x2, double* y2)
    {
        // Comparisons with NaN are false: a non-finite value is never inside.
        const double loX = std::fmin(*x1, *x2), hiX = std::fmax(*x1, *x2);
        const double loY = std::fmin(*y1, *y2), hiY = std::fmax(*y1, *y2);
        return (*px >= loX && *px <= hiX && *py >= loY && *py <= hiY) ? 1 : 0;
    }

    VD_NATIVE_API int VD_J_AFFTR(double* s1x, double* s1y, double* s2x, double* s2y, double* s3x, double* s3y,
                                 double* px, double* py, double* t1x, double* t1y, double* t2x, double* t2y,
                                 double* t3x, double* t3y, double* ox, double* oy)
    {
        if (!vdnmap::finite(
                {*s1x, *s1y, *s2x, *s2y, *s3x, *s3y, *px, *py, *t1x, *t1y, *t2x, *t2y, *t3x, *t3y}))
            return 0;
        // Barycentric coordinates of p in the source triangle, applied to the target triangle.
        const vdn::Vec2 a{*s1x, *s1y}, b{*s2x, *s2y}, c{*s3x, *s3y}, p{*px, *py};
        const vdn::Vec2 ab = b - a, ac = c - a, ap = p - a;
        const double area = vdn::cross(ab, ac);
        const double scale = vdn::dot(ab, ab) + vdn::dot(ac, ac);
        if (!(std::fabs(area) > 1e-12 * scale))
            return 0;
        const double v = vdn::cross(ap, ac) / area;
        const double w = vdn::cross(ab, ap) / area;
        const double u = 1.0 - v - w;
        *ox = u * *t1x + v * *t2x + w * *t3x;
        *oy = u * *t1y + v * *t2y + w * *t3y;
        return 1;
    }

    VD_NATIVE_API double VD_FM_GRD(int* degrees, int* minutes, double* seconds)
    {
        const double magnitude = std::fabs(static_cast<double>(*degrees)) +
                                 std::fabs(static_cast<double>(*minutes)) / 60.0 +
                                 std::fabs(*seconds) / 3600.0;
        const bool negative = *degrees != 0 ? *degrees < 0 : (*minutes != 0 ? *minutes < 0 : *seconds < 0.0);
        return negative ? -magnitude : magnitude;
    }

    VD_NATIVE_API int VD_JM_GRMS(double* angle, int* degrees, int* minutes, double* seconds)
    {
        *degrees = 0;
        *minutes = 0;
        *seconds = 0.0;
        const double magnitude = std::fabs(*angle);
        if (!std::isfinite(magnitude) || magnitude >= static_cast<double>(std::numeric_limits<int>::max()))
            return -1;
        const double whole = std::floor(magnitude);
        const double minutesLeft = (magnitude - whole) * 60.0;
        const double wholeMinutes = std::floor(minutesLeft);
        int d = static_cast<int>(whole);
        int m = static_cast<int>(wholeMinutes);
        double s = (minutesLeft - wholeMinutes) * 60.0;
        if (*angle < 0.0)
        {
            if (d != 0)
                d = -d;
            else if (m != 0)
                m = -m;
            else
                s = -s;
        }
        *degrees = d;
        *minutes = m;
        *seconds = s;
        return 0;
    }

    VD_NATIVE_API double VD_FM_GRRD(double* degrees)
    {
        return *degrees * (vdn::kPi / 180.0);
    }

    VD_NATIVE_API double VD_FM_RDGR(double* radians)
    {
        return *radians * (180.0 / vdn::kPi);
    }

} // extern "C"
