// Small plane-geometry helpers of the numeric library.
#ifndef VDNGEOMETRY_H
#define VDNGEOMETRY_H

#include <cmath>
#include <initializer_list>

namespace vdn
{

constexpr double kPi = 3.14159265358979323846;
constexpr double kInfiniteRadius = 1e20;

struct Vec2
{
    double x = 0.0;
    double y = 0.0;
};

inline Vec2 operator+(Vec2 a, Vec2 b)
{
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b)
{
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(double k, Vec2 a)
{
    return {k * a.x, k * a.y};
}
inline double dot(Vec2 a, Vec2 b)
{
    return a.x * b.x + a.y * b.y;
}
inline double cross(Vec2 a, Vec2 b)
{
    return a.x * b.y - a.y * b.x;
}
inline double norm(Vec2 a)
{
    return std::hypot(a.x, a.y);
}
inline Vec2 leftNormal(Vec2 a)
{
    return {-a.y, a.x};
}
inline Vec2 unitAt(double angle)
{
    return {std::cos(angle), std::sin(angle)};
}
// a rotated by the angle whose cosine and sine are (c, s).
inline Vec2 rotate(Vec2 a, double c, double s)
{
    return {c * a.x - s * a.y, s * a.x + c * a.y};
}

// Angle from the direction of a to that of b, counter-clockwise, in [0, 2 pi).
inline double ccwAngle(Vec2 a, Vec2 b)
{
    double t = std::atan2(cross(a, b), dot(a, b));
    if (t < 0.0)
        t += 2.0 * kPi;
    return t;
}

inline bool finite(double v)
{
    return std::isfinite(v);
}

// The scale the solvers work in: lengths, radii, distances, shifts and coordinates of at most
// 1e100, and lengths, radii and shifts of at least 1e-100 (a radius of 1e20 or more is
// straight). Squares, cubes and clothoid parameters of such values stay within the double
// range; beyond it searches run for minutes or answer NaN, so the routines refuse such inputs
// with -1 at once.
constexpr double kSmallestSize = 1e-100;
constexpr double kLargestSize = 1e100;

// A length, shift or finite radius magnitude within the scale (so also positive).
inline bool inScale(double v)
{
    return v >= kSmallestSize && v <= kLargestSize;
}

// A signed radius within the scale: a magnitude of 1e20 or more (infinities too) is straight.
inline bool radiusInScale(double r)
{
    const double m = std::fabs(r);
    return m >= kSmallestSize;
}

// A coordinate, offset or signed distance within the scale.
inline bool coordinateInScale(double v)
{
    return std::fabs(v) <= kLargestSize;
}

// True when none of the values is infinite or NaN.
inline bool finiteValues(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// Curvature magnitude of a radius; 1e20 and beyond (and infinities) are straight.
inline double curvatureOf(double radius)
{
    const double r = std::fabs(radius);
    return r >= kInfiniteRadius ? 0.0 : 1.0 / r;
}

// Signed radius of a clockwise-positive curvature; straight gives +-1e20 with the given sense.
inline double radiusOf(double curvatureCw, double sense)
{
    if (std::fabs(curvatureCw) < 1.0 / kInfiniteRadius)
        return sense < 0 ? -kInfiniteRadius : kInfiniteRadius;
    return 1.0 / curvatureCw;
}

} // namespace vdn

#endif
