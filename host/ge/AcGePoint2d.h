/*
 * Supplies the value type for planar positions, with its arithmetic inline and the matrix and
 * mirror operations declared for separate definition. Mutating methods change the point in place
 * and return it, so calls can be chained. Comparison goes through distanceTo and a tolerance
 * rather than matching coordinates exactly.
 */
#pragma once
// A 2D point: public x, y doubles. Points and vectors combine as in affine space (point +
// vector = point, point - point = vector).

#include "ge/AcGeContext.h"
#include "ge/AcGeTol.h"
#include "ge/AcGeVector2d.h"

// Forward declarations suffice because these types appear here only as reference parameters.
class AcGeLine2d;
class AcGeMatrix2d;

class AcGePoint2d
{
public:
    constexpr AcGePoint2d() = default;
    constexpr AcGePoint2d(double xx, double yy) : x(xx), y(yy) {}

    static const AcGePoint2d kOrigin;

    AcGePoint2d& set(double xx, double yy)
    {
        x = xx;
        y = yy;
        return *this;
    }
    // Index 0 gives x and any other index gives y; there is no range check.
    double operator[](unsigned int i) const { return i == 0 ? x : y; }
    double& operator[](unsigned int i) { return i == 0 ? x : y; }

    AcGePoint2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
    AcGePoint2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
    AcGeVector2d operator-(const AcGePoint2d& p) const { return {x - p.x, y - p.y}; }
    // Scaling about the origin.
    AcGePoint2d operator*(double s) const { return {x * s, y * s}; }
    AcGePoint2d operator/(double s) const { return {x / s, y / s}; }
    AcGePoint2d& operator+=(const AcGeVector2d& v)
    {
        x += v.x;
        y += v.y;
        return *this;
    }
    AcGePoint2d& operator-=(const AcGeVector2d& v)
    {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    AcGePoint2d& operator*=(double s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    AcGePoint2d& operator/=(double s)
    {
        x /= s;
        y /= s;
        return *this;
    }
    AcGePoint2d& setToSum(const AcGePoint2d& p, const AcGeVector2d& v) { return *this = p + v; }
    AcGePoint2d& setToProduct(const AcGeMatrix2d& mat, const AcGePoint2d& p);
    AcGePoint2d& transformBy(const AcGeMatrix2d& leftSide);
    // A positive or negative angle turns the offset from `wrtPoint`; leaving the pivot out turns
    // about the origin.
    AcGePoint2d& rotateBy(double angle, const AcGePoint2d& wrtPoint = kOrigin);
    AcGePoint2d& mirror(const AcGeLine2d& line);
    AcGePoint2d& scaleBy(double scaleFactor, const AcGePoint2d& wrtPoint = kOrigin);

    // The vector from the origin to this point.
    AcGeVector2d asVector() const { return {x, y}; }
    double distanceTo(const AcGePoint2d& p) const
    {
        const double dx = x - p.x, dy = y - p.y;
        return std::sqrt(dx * dx + dy * dy);
    }
    // Equal when the distance is no greater than equalPoint.
    bool isEqualTo(const AcGePoint2d& p, const AcGeTol& tol = AcGeContext::gTol) const
    {
        return distanceTo(p) <= tol.equalPoint();
    }
    // Uses the global tolerance, so equality is not transitive: with equalPoint at 0.1, x = 0
    // equals 0.08 and 0.08 equals 0.16, but 0 does not equal 0.16. That makes it unfit as a key
    // comparison for hashing or sorting.
    bool operator==(const AcGePoint2d& p) const { return isEqualTo(p); }
    bool operator!=(const AcGePoint2d& p) const { return !isEqualTo(p); }

    double x = 0.0;
    double y = 0.0;
};

inline AcGePoint2d operator*(double s, const AcGePoint2d& p)
{
    return p * s;
}
AcGePoint2d operator*(const AcGeMatrix2d& mat, const AcGePoint2d& p);
