#pragma once
// A 3D point: public x, y, z doubles. Points and vectors combine as in affine space (point +
// vector = point, point - point = vector).

#include "ge/AcGeContext.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeTol.h"
#include "ge/AcGeVector3d.h"

class AcGeMatrix3d;
class AcGePlane;

class AcGePoint3d
{
public:
    constexpr AcGePoint3d() = default;
    constexpr AcGePoint3d(double xx, double yy, double zz) : x(xx), y(yy), z(zz) {}
    // The point at the plane's 2D coordinates `p` (see AcGePlane::getCoordSystem).
    AcGePoint3d(const AcGePlane& plane, const AcGePoint2d& p);

    static const AcGePoint3d kOrigin;

    AcGePoint3d& set(double xx, double yy, double zz)
    {
        x = xx;
        y = yy;
        z = zz;
        return *this;
    }
    double operator[](unsigned int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& operator[](unsigned int i) { return i == 0 ? x : (i == 1 ? y : z); }

    AcGePoint3d operator+(const AcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
    AcGePoint3d operator-(const AcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
    AcGeVector3d operator-(const AcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
    // Scaling about the origin.
    AcGePoint3d operator*(double s) const { return {x * s, y * s, z * s}; }
    AcGePoint3d operator/(double s) const { return {x / s, y / s, z / s}; }
    AcGePoint3d& operator+=(const AcGeVector3d& v)
    {
        x += v.x;
        y += v.y;
        z += v.z;
        return *this;
    }
    AcGePoint3d& operator-=(const AcGeVector3d& v)
    {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        return *this;
    }
    AcGePoint3d& operator*=(double s)
    {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    AcGePoint3d& operator/=(double s)
    {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
    AcGePoint3d& setToSum(const AcGePoint3d& p, const AcGeVector3d& v) { return *this = p + v; }
    AcGePoint3d& setToProduct(const AcGeMatrix3d& mat, const AcGePoint3d& p);
    AcGePoint3d& transformBy(const AcGeMatrix3d& leftSide);
    // Rotation about the axis through `wrtPoint` along `vec`, by the right-hand rule.
    AcGePoint3d& rotateBy(double angle, const AcGeVector3d& vec, const AcGePoint3d& wrtPoint = kOrigin);
    AcGePoint3d& mirror(const AcGePlane& plane);
    AcGePoint3d& scaleBy(double scaleFactor, const AcGePoint3d& wrtPoint = kOrigin);

    // The point's coordinates in the plane's system (its distance from the plane dropped).
    AcGePoint2d convert2d(const AcGePlane& plane) const;
    // Projection onto the plane along `projectDirection`; a direction parallel to the plane
    // answers this point unchanged.
    AcGePoint3d project(const AcGePlane& plane, const AcGeVector3d& projectDirection) const;
    AcGePoint3d orthoProject(const AcGePlane& plane) const;

    AcGeVector3d asVector() const { return {x, y, z}; }
    double distanceTo(const AcGePoint3d& p) const
    {
        const double dx = x - p.x, dy = y - p.y, dz = z - p.z;
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    // Equal when the distance is no greater than equalPoint.
    bool isEqualTo(const AcGePoint3d& p, const AcGeTol& tol = AcGeContext::gTol) const
    {
        return distanceTo(p) <= tol.equalPoint();
    }
    bool operator==(const AcGePoint3d& p) const { return isEqualTo(p); }
    bool operator!=(const AcGePoint3d& p) const { return !isEqualTo(p); }

    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline AcGePoint3d operator*(double s, const AcGePoint3d& p)
{
    return p * s;
}
AcGePoint3d operator*(const AcGeMatrix3d& mat, const AcGePoint3d& p);
