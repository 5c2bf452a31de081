#pragma once
// A 2D vector: public x, y doubles. Angles are in radians, counter-clockwise positive.

#include "ge/AcGe.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeTol.h"

#include <cmath>

class AcGeMatrix2d;
class AcGePoint2d;

class AcGeVector2d
{
public:
    constexpr AcGeVector2d() = default;
    constexpr AcGeVector2d(double xx, double yy) : x(xx), y(yy) {}

    static const AcGeVector2d kIdentity; // the zero vector
    static const AcGeVector2d kXAxis;
    static const AcGeVector2d kYAxis;

    AcGeVector2d& set(double xx, double yy)
    {
        x = xx;
        y = yy;
        return *this;
    }
    double operator[](unsigned int i) const { return i == 0 ? x : y; }
    double& operator[](unsigned int i) { return i == 0 ? x : y; }

    AcGeVector2d operator+(const AcGeVector2d& v) const { return {x + v.x, y + v.y}; }
    AcGeVector2d operator-(const AcGeVector2d& v) const { return {x - v.x, y - v.y}; }
    AcGeVector2d operator-() const { return {-x, -y}; }
    AcGeVector2d operator*(double s) const { return {x * s, y * s}; }
    AcGeVector2d operator/(double s) const { return {x / s, y / s}; }
    AcGeVector2d& operator+=(const AcGeVector2d& v)
    {
        x += v.x;
        y += v.y;
        return *this;
    }
    AcGeVector2d& operator-=(const AcGeVector2d& v)
    {
        x -= v.x;
        y -= v.y;
        return *this;
    }
    AcGeVector2d& operator*=(double s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    AcGeVector2d& operator/=(double s)
    {
        x /= s;
        y /= s;
        return *this;
    }
    AcGeVector2d& negate()
    {
        x = -x;
        y = -y;
        return *this;
    }
    AcGeVector2d& setToSum(const AcGeVector2d& v1, const AcGeVector2d& v2) { return *this = v1 + v2; }
    AcGeVector2d& setToProduct(const AcGeVector2d& v, double s) { return *this = v * s; }
    // The linear part of the matrix applied to `v` (a vector ignores translation).
    AcGeVector2d& setToProduct(const AcGeMatrix2d& mat, const AcGeVector2d& v);
    AcGeVector2d& transformBy(const AcGeMatrix2d& leftSide);
    AcGeVector2d& rotateBy(double angle);
    // Reflection in the line through the origin along `line`; a zero `line` changes nothing.
    AcGeVector2d& mirror(const AcGeVector2d& line);

    // The point at this offset from the origin.
    AcGePoint2d asPoint() const;

    double length() const { return std::sqrt(x * x + y * y); }
    double lengthSqrd() const { return x * x + y * y; }
    double dotProduct(const AcGeVector2d& v) const { return x * v.x + y * v.y; }
    // The left perpendicular: the vector turned +90 degrees, of the same length.
    AcGeVector2d perpVector() const { return {-y, x}; }
    // Angle from the X axis, in [0, 2pi); 0 for the zero vector.
    double angle() const;
    // Unsigned angle between the vectors, in [0, pi].
    double angleTo(const AcGeVector2d& v) const;

    // The unit vector along this one; a zero-length vector (within equalVector) is answered
    // unchanged.
    AcGeVector2d normal(const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeVector2d& normalize(const AcGeTol& tol = AcGeContext::gTol);
    // As above; `flag` becomes AcGe::k0This for a zero-length vector, else AcGe::kOk.
    AcGeVector2d& normalize(const AcGeTol& tol, AcGeError& flag);

    bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const;
    // Direction tests compare unit vectors against equalVector; a zero-length operand is
    // neither parallel nor perpendicular to anything.
    bool isParallelTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isCodirectionalTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    // Equal when the difference is no longer than equalVector.
    bool isEqualTo(const AcGeVector2d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool operator==(const AcGeVector2d& v) const { return isEqualTo(v); }
    bool operator!=(const AcGeVector2d& v) const { return !isEqualTo(v); }
    // Index (0 or 1) of the coordinate of largest magnitude.
    unsigned int largestElement() const { return std::fabs(y) > std::fabs(x) ? 1u : 0u; }

    double x = 0.0;
    double y = 0.0;
};

inline AcGeVector2d operator*(double s, const AcGeVector2d& v)
{
    return v * s;
}
AcGeVector2d operator*(const AcGeMatrix2d& mat, const AcGeVector2d& v);
