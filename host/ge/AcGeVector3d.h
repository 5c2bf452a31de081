#pragma once
// A 3D vector: public x, y, z doubles. Angles are in radians.

#include "ge/AcGe.h"
#include "ge/AcGeContext.h"
#include "ge/AcGeTol.h"
#include "ge/AcGeVector2d.h"

#include <cmath>

class AcGeMatrix3d;
class AcGePlane;
class AcGePoint3d;

class AcGeVector3d
{
public:
    constexpr AcGeVector3d() = default;
    constexpr AcGeVector3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
    // The vector of the plane's 2D coordinates `v`: v.x along the plane's first axis plus
    // v.y along its second (see AcGePlane::getCoordSystem).
    AcGeVector3d(const AcGePlane& plane, const AcGeVector2d& v);

    static const AcGeVector3d kIdentity; // the zero vector
    static const AcGeVector3d kXAxis;
    static const AcGeVector3d kYAxis;
    static const AcGeVector3d kZAxis;

    AcGeVector3d& set(double xx, double yy, double zz)
    {
        x = xx;
        y = yy;
        z = zz;
        return *this;
    }
    double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }

    AcGeVector3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    AcGeVector3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    AcGeVector3d operator-() const { return {-x, -y, -z}; }
    AcGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
    AcGeVector3d operator/(double s) const { return {x / s, y / s, z / s}; }
    AcGeVector3d& operator+=(const AcGeVector3d& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    AcGeVector3d& operator-=(const AcGeVector3d& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    AcGeVector3d& operator*=(double s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    AcGeVector3d& operator/=(double s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    AcGeVector3d& negate()
    {
        x = -x;
        y = -y;
        z = -z;
        return *this;
    }
    AcGeVector3d& setToSum(const AcGeVector3d& v1, const AcGeVector3d& v2) { return *this = v1 + v2; }
    AcGeVector3d& setToProduct(const AcGeVector3d& v, double s) { return *this = v * s; }
    // The linear part of the matrix applied to `v` (a vector ignores translation).
    AcGeVector3d& setToProduct(const AcGeMatrix3d& mat, const AcGeVector3d& v);
    AcGeVector3d& transformBy(const AcGeMatrix3d& leftSide);
    // Rotation about `axis` by the right-hand rule.
    AcGeVector3d& rotateBy(double angle, const AcGeVector3d& axis);
    // Reflection in the plane through the origin with normal `normalToPlane`.
    AcGeVector3d& mirror(const AcGeVector3d& normalToPlane);

    // Components along the plane's two axes (the part along its normal is dropped).
    AcGeVector2d convert2d(const AcGePlane& plane) const;
    // Projection onto the plane through the origin with normal `planeNormal`, along
    // `projectDirection`; a direction parallel to the plane answers this vector unchanged.
    AcGeVector3d project(const AcGeVector3d& planeNormal, const AcGeVector3d& projectDirection) const;
    AcGeVector3d orthoProject(const AcGeVector3d& planeNormal) const;

    // The point at this offset from the origin.
    AcGePoint3d asPoint() const;

    double length() const { return std::sqrt(x * x + y * y + z * z); }
    double lengthSqrd() const { return x * x + y * y + z * z; }
    double dotProduct(const AcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
    AcGeVector3d crossProduct(const AcGeVector3d& v) const
    {
        return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    // A vector perpendicular to this one by the arbitrary-axis rule: when the unit vector lies
    // within 1/64 of the Z axis in x and y, Y x this; otherwise Z x this. A vector in the XY
    // plane is turned +90 degrees about Z (same length); +Z gives +X. Not normalised.
    AcGeVector3d perpVector() const;
    // Unsigned angle between the vectors, in [0, pi].
    double angleTo(const AcGeVector3d& v) const;
    // Angle from this vector to `v` turning counter-clockwise seen from the tip of
    // `refVector`, in [0, 2pi).
    double angleTo(const AcGeVector3d& v, const AcGeVector3d& refVector) const;
    // Angle of the vector projected onto the plane, measured counter-clockwise about the
    // plane's normal from the plane's first axis (the normal's perpVector for a plane built
    // from a normal), in [0, 2pi).
    double angleOnPlane(const AcGePlane& plane) const;

    // The unit vector along this one; a zero-length vector (within equalVector) is answered
    // unchanged.
    AcGeVector3d normal(const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeVector3d& normalize(const AcGeTol& tol = AcGeContext::gTol);
    // As above; `flag` becomes AcGe::k0This for a zero-length vector, else AcGe::kOk.
    AcGeVector3d& normalize(const AcGeTol& tol, AcGeError& flag);

    bool isUnitLength(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isZeroLength(const AcGeTol& tol = AcGeContext::gTol) const;
    // Direction tests compare unit vectors against equalVector; a zero-length operand is
    // neither parallel nor perpendicular to anything.
    bool isParallelTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    // Equal when the difference is no longer than equalVector.
    bool isEqualTo(const AcGeVector3d& v, const AcGeTol& tol = AcGeContext::gTol) const;
    bool operator==(const AcGeVector3d& v) const { return isEqualTo(v); }
    bool operator!=(const AcGeVector3d& v) const { return !isEqualTo(v); }
    // Index (0, 1 or 2) of the coordinate of largest magnitude.
    unsigned int largestElement() const;

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline AcGeVector3d operator*(double s, const AcGeVector3d& v)
{
    return v * s;
}
AcGeVector3d operator*(const AcGeMatrix3d& mat, const AcGeVector3d& v);
