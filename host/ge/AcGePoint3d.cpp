/*
 * Implements the 3D point operations that depend on a matrix or a plane. Transform and rotation go
 * through the homogeneous product, while mirroring and projection work from the plane's normal and
 * signed distance. The plane constructor and convert2d form a pair that maps between plane
 * coordinates and space.
 */
#include "ge/AcGePoint3d.h"

#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePlane.h"

const AcGePoint3d AcGePoint3d::kOrigin(0.0, 0.0, 0.0);

AcGePoint3d::AcGePoint3d(const AcGePlane& plane, const AcGePoint2d& p)
{
    AcGePoint3d origin;
    AcGeVector3d u, v;
    // The axes are used at the length they come in, so p.x counts multiples of u, not necessarily
    // drawing units.
    plane.getCoordSystem(origin, u, v);
    *this = origin + u * p.x + v * p.y;
}

AcGePoint3d operator*(const AcGeMatrix3d& mat, const AcGePoint3d& p)
{
    const auto& e = mat.entry;
    const double xx = e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3];
    const double yy = e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3];
    const double zz = e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3];
    const double w = e[3][0] * p.x + e[3][1] * p.y + e[3][2] * p.z + e[3][3];
    // Division is needed only for a projective bottom row; w = 0 returns the sums undivided.
    if (w == 1.0 || w == 0.0)
        return {xx, yy, zz};
    return {xx / w, yy / w, zz / w};
}

AcGePoint3d& AcGePoint3d::setToProduct(const AcGeMatrix3d& mat, const AcGePoint3d& p)
{
    return *this = mat * p;
}

AcGePoint3d& AcGePoint3d::transformBy(const AcGeMatrix3d& leftSide)
{
    return *this = leftSide * *this;
}

AcGePoint3d& AcGePoint3d::rotateBy(double angle, const AcGeVector3d& vec, const AcGePoint3d& wrtPoint)
{
    return transformBy(AcGeMatrix3d::rotation(angle, vec, wrtPoint));
}

AcGePoint3d& AcGePoint3d::mirror(const AcGePlane& plane)
{
    // One signed distance along the normal reaches the plane and a second reaches the far side:
    // height 3 becomes -3. This relies on a unit normal.
    return *this = *this - plane.normal() * (2.0 * plane.signedDistanceTo(*this));
}

AcGePoint3d& AcGePoint3d::scaleBy(double scaleFactor, const AcGePoint3d& wrtPoint)
{
    return *this = wrtPoint + (*this - wrtPoint) * scaleFactor;
}

AcGePoint2d AcGePoint3d::convert2d(const AcGePlane& plane) const
{
    // Solve d = a u + b v in the least-squares sense so that axes of any length and angle
    // give the coordinates that AcGePoint3d(plane, p) turns back into the point.
    AcGePoint3d origin;
    AcGeVector3d u, v;
    plane.getCoordSystem(origin, u, v);
    const AcGeVector3d d = *this - origin;
    const double uu = u.dotProduct(u), uv = u.dotProduct(v), vv = v.dotProduct(v);
    const double du = d.dotProduct(u), dv = d.dotProduct(v);
    // Zero when the axes are parallel or one has no length; no unique coordinates exist then, and
    // the answer is (0, 0).
    const double det = uu * vv - uv * uv;
    if (det == 0.0)
        return {0.0, 0.0};
    // Cramer's rule. For u = (2,0,0), v = (0,1,0), d = (4,3,5): uu = 4, vv = 1, uv = 0, du = 8, dv
    // = 3, det = 4, giving (2, 3).
    return {(du * vv - dv * uv) / det, (dv * uu - du * uv) / det};
}

AcGePoint3d AcGePoint3d::project(const AcGePlane& plane, const AcGeVector3d& projectDirection) const
{
    const AcGeVector3d n = plane.normal();
    const double denom = projectDirection.dotProduct(n);
    // The exact zero test protects the division below, whatever the tolerance test answers.
    if (denom == 0.0 || projectDirection.isPerpendicularTo(n))
        return *this;
    // The length of the direction cancels out: at height 6 along (0,0,2) with normal +Z, denom is
    // 2 and 3 times the direction is subtracted.
    return *this - projectDirection * (plane.signedDistanceTo(*this) / denom);
}

AcGePoint3d AcGePoint3d::orthoProject(const AcGePlane& plane) const
{
    return plane.closestPointTo(*this);
}
