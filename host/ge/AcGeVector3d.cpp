#include "ge/AcGeVector3d.h"

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"
#include "ge/GeVectorLength.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

const AcGeVector3d AcGeVector3d::kIdentity(0.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kXAxis(1.0, 0.0, 0.0);
const AcGeVector3d AcGeVector3d::kYAxis(0.0, 1.0, 0.0);
const AcGeVector3d AcGeVector3d::kZAxis(0.0, 0.0, 1.0);

AcGeVector3d::AcGeVector3d(const AcGePlane& plane, const AcGeVector2d& v)
{
    AcGePoint3d origin;
    AcGeVector3d u, w;
    plane.getCoordSystem(origin, u, w);
    *this = u * v.x + w * v.y;
}

AcGeVector3d operator*(const AcGeMatrix3d& mat, const AcGeVector3d& v)
{
    const auto& e = mat.entry;
    return {e[0][0] * v.x + e[0][1] * v.y + e[0][2] * v.z, e[1][0] * v.x + e[1][1] * v.y + e[1][2] * v.z,
            e[2][0] * v.x + e[2][1] * v.y + e[2][2] * v.z};
}

AcGeVector3d& AcGeVector3d::setToProduct(const AcGeMatrix3d& mat, const AcGeVector3d& v)
{
    return *this = mat * v;
}

AcGeVector3d& AcGeVector3d::transformBy(const AcGeMatrix3d& leftSide)
{
    return *this = leftSide * *this;
}

AcGeVector3d& AcGeVector3d::rotateBy(double angle, const AcGeVector3d& axis)
{
    return transformBy(AcGeMatrix3d::rotation(angle, axis));
}

AcGeVector3d& AcGeVector3d::mirror(const AcGeVector3d& normalToPlane)
{
    const double n2 = normalToPlane.lengthSqrd();
    if (n2 == 0.0)
        return *this;
    // v' = v - 2 (v.n) n for the unit normal n.
    return *this -= normalToPlane * (2.0 * dotProduct(normalToPlane) / n2);
}

AcGeVector2d AcGeVector3d::convert2d(const AcGePlane& plane) const
{
    const AcGePoint3d p = AcGePoint3d::kOrigin + *this;
    const AcGePoint3d o = AcGePoint3d::kOrigin;
    const AcGePoint2d a = p.convert2d(plane), b = o.convert2d(plane);
    return a - b;
}

AcGeVector3d AcGeVector3d::project(const AcGeVector3d& planeNormal,
                                   const AcGeVector3d& projectDirection) const
{
    const double denom = projectDirection.dotProduct(planeNormal);
    if (denom == 0.0 || projectDirection.isPerpendicularTo(planeNormal))
        return *this;
    return *this - projectDirection * (dotProduct(planeNormal) / denom);
}

AcGeVector3d AcGeVector3d::orthoProject(const AcGeVector3d& planeNormal) const
{
    const double n2 = planeNormal.lengthSqrd();
    if (n2 == 0.0)
        return *this;
    return *this - planeNormal * (dotProduct(planeNormal) / n2);
}

AcGePoint3d AcGeVector3d::asPoint() const
{
    return {x, y, z};
}

AcGeVector3d AcGeVector3d::perpVector() const
{
    // The arbitrary-axis rule: near the Z axis (both x and y of the unit vector under 1/64)
    // the world Y axis is crossed with the vector, elsewhere the world Z axis.
    const double len = length();
    const double limit = len / 64.0;
    if (std::fabs(x) < limit && std::fabs(y) < limit)
        return kYAxis.crossProduct(*this);
    return kZAxis.crossProduct(*this);
}

double AcGeVector3d::angleTo(const AcGeVector3d& v) const
{
    return std::atan2(crossProduct(v).length(), dotProduct(v));
}

double AcGeVector3d::angleTo(const AcGeVector3d& v, const AcGeVector3d& refVector) const
{
    const AcGeVector3d cross = crossProduct(v);
    double a = std::atan2(cross.length(), dotProduct(v));
    if (cross.dotProduct(refVector) < 0.0)
        a = 2.0 * std::numbers::pi - a;
    return a >= 2.0 * std::numbers::pi ? 0.0 : a;
}

double AcGeVector3d::angleOnPlane(const AcGePlane& plane) const
{
    // The zero angle lies along the plane's first axis (for a plane built from a normal, the
    // normal's perpVector), so a plane built from two axes measures from its own X axis.
    AcGePoint3d origin;
    AcGeVector3d ref, axis2;
    plane.getCoordSystem(origin, ref, axis2);
    const AcGeVector3d n = plane.normal();
    const AcGeVector3d p = orthoProject(n);
    if (p.isZeroLength())
        return 0.0;
    return ref.angleTo(p, n);
}

AcGeVector3d AcGeVector3d::normal(const AcGeTol& tol) const
{
    AcGeVector3d v(*this);
    return v.normalize(tol);
}

AcGeVector3d& AcGeVector3d::normalize(const AcGeTol& tol)
{
    AcGeError flag = AcGe::kOk;
    return normalize(tol, flag);
}

AcGeVector3d& AcGeVector3d::normalize(const AcGeTol& tol, AcGeError& flag)
{
    AcGeVector3d v = *this;
    double len = length();
    double trueLength = len;
    // Components so large that the sum of their squares overflows, or so small that it falls
    // among the subnormal numbers and loses its precision, still give a direction: scaled by the
    // largest first, the length is exact again.
    if ((std::isinf(len) || len < kGeUnderflowingLength) && std::isfinite(x) && std::isfinite(y) &&
        std::isfinite(z))
    {
        const double largest = std::max({std::fabs(x), std::fabs(y), std::fabs(z)});
        if (largest > 0.0)
        {
            v.set(x / largest, y / largest, z / largest);
            len = v.length();
            trueLength = largest * len;
        }
    }
    if (trueLength <= tol.equalVector())
    {
        flag = AcGe::k0This;
        return *this;
    }
    flag = AcGe::kOk;
    // A vector already of unit length within a few rounding steps is kept as it is: dividing
    // it by its length again would move its last bits, so normalising twice would not give the
    // same vector (a direction written out would not read back the same).
    if (std::fabs(len - 1.0) <= 4.0 * std::numeric_limits<double>::epsilon())
        return *this = v;
    return *this = v / len;
}

bool AcGeVector3d::isUnitLength(const AcGeTol& tol) const
{
    return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool AcGeVector3d::isZeroLength(const AcGeTol& tol) const
{
    return length() <= tol.equalVector();
}

bool AcGeVector3d::isParallelTo(const AcGeVector3d& v, const AcGeTol& tol) const
{
    if (isZeroLength(tol) || v.isZeroLength(tol))
        return false;
    return normal(tol).crossProduct(v.normal(tol)).length() <= tol.equalVector();
}

bool AcGeVector3d::isCodirectionalTo(const AcGeVector3d& v, const AcGeTol& tol) const
{
    if (isZeroLength(tol) || v.isZeroLength(tol))
        return false;
    return normal(tol).isEqualTo(v.normal(tol), tol);
}

bool AcGeVector3d::isPerpendicularTo(const AcGeVector3d& v, const AcGeTol& tol) const
{
    if (isZeroLength(tol) || v.isZeroLength(tol))
        return false;
    return std::fabs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector();
}

bool AcGeVector3d::isEqualTo(const AcGeVector3d& v, const AcGeTol& tol) const
{
    return (*this - v).length() <= tol.equalVector();
}

unsigned int AcGeVector3d::largestElement() const
{
    const double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
    if (ax >= ay && ax >= az)
        return 0;
    return ay >= az ? 1 : 2;
}
