/*
 * Implements an unbounded plane whose point queries all measure along the stored unit normal from
 * the stored origin. The two setters and the transform rewrite origin, axes and normal together,
 * because the remaining methods read them without checking that they agree. Signed distance is the
 * base for the containment, projection and coplanarity tests. Crossing a linear entity is handed
 * to that entity, while crossing another plane is solved here.
 */
#include "ge/AcGePlane.h"

#include "ge/AcGeLine3d.h"
#include "ge/AcGeLinearEnt3d.h"

#include <cmath>

const AcGePlane AcGePlane::kXYPlane;
const AcGePlane AcGePlane::kYZPlane(AcGePoint3d(0.0, 0.0, 0.0), AcGeVector3d(0.0, 1.0, 0.0),
                                    AcGeVector3d(0.0, 0.0, 1.0));
const AcGePlane AcGePlane::kZXPlane(AcGePoint3d(0.0, 0.0, 0.0), AcGeVector3d(0.0, 0.0, 1.0),
                                    AcGeVector3d(1.0, 0.0, 0.0));

AcGePlane::AcGePlane() = default;

// A zero normal is refused by set, so the member defaults stay and the given origin is dropped
// too.
AcGePlane::AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal)
{
    set(origin, normal);
}

AcGePlane::AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis)
{
    set(origin, uAxis, vAxis);
}

bool AcGePlane::isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol) const
{
    // The type check must come first, as it is what makes the downcast below valid.
    if (other.type() != AcGe::kPlane)
        return false;
    return isCoplanarTo(static_cast<const AcGePlane&>(other), tol);
}

AcGePlane& AcGePlane::transformBy(const AcGeMatrix3d& xfm)
{
    // The normal is rebuilt from the mapped axes, so it stays perpendicular to them under uneven
    // scaling. A mirror reverses it: negating x on the XY plane gives (-1,0,0) x (0,1,0) =
    // (0,0,-1), which swaps the positive side. Members are written only after the zero test.
    const AcGeVector3d u = xfm * mU, v = xfm * mV;
    const AcGeVector3d n = u.crossProduct(v);
    if (n.isZeroLength())
        return *this; // a projection flattens the plane to a line: keep it
    mOrigin = xfm * mOrigin;
    mU = u;
    mV = v;
    mNormal = n.normal();
    return *this;
}

bool AcGePlane::isOn(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    return std::fabs(signedDistanceTo(pnt)) <= tol.equalPoint();
}

AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& normal)
{
    if (normal.isZeroLength())
        return *this;
    mOrigin = origin;
    mNormal = normal.normal();
    mU = mNormal.perpVector().normal();
    // Both factors are unit and perpendicular, so the product needs no normalizing, and mU x mV
    // gives the normal back.
    mV = mNormal.crossProduct(mU);
    return *this;
}

AcGePlane& AcGePlane::set(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis)
{
    if (uAxis.isZeroLength() || vAxis.isZeroLength() || uAxis.isParallelTo(vAxis))
        return *this;
    mOrigin = origin;
    mU = uAxis;
    mV = vAxis;
    // Axis order decides the positive side: swapping the two axes flips the normal.
    mNormal = uAxis.crossProduct(vAxis).normal();
    return *this;
}

void AcGePlane::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& axis1, AcGeVector3d& axis2) const
{
    origin = mOrigin;
    axis1 = mU;
    axis2 = mV;
}

void AcGePlane::getCoefficients(double& a, double& b, double& c, double& d) const
{
    a = mNormal.x;
    b = mNormal.y;
    c = mNormal.z;
    // With this sign, a x + b y + c z + d equals signedDistanceTo; origin (0,0,5) with normal +z
    // gives d = -5.
    d = -mNormal.dotProduct(mOrigin.asVector());
}

double AcGePlane::signedDistanceTo(const AcGePoint3d& pnt) const
{
    return (pnt - mOrigin).dotProduct(mNormal);
}

double AcGePlane::distanceTo(const AcGePoint3d& pnt) const
{
    return std::fabs(signedDistanceTo(pnt));
}

AcGePoint3d AcGePlane::closestPointTo(const AcGePoint3d& pnt) const
{
    // The signed distance makes this work from either side.
    return pnt - mNormal * signedDistanceTo(pnt);
}

bool AcGePlane::isParallelTo(const AcGePlane& other, const AcGeTol& tol) const
{
    return mNormal.isParallelTo(other.mNormal, tol);
}

bool AcGePlane::isCoplanarTo(const AcGePlane& other, const AcGeTol& tol) const
{
    return isParallelTo(other, tol) && isOn(other.mOrigin, tol);
}

bool AcGePlane::intersectWith(const AcGePlane& other, AcGeLine3d& line, const AcGeTol& tol) const
{
    if (isParallelTo(other, tol))
        return false;
    // The point of the line nearest the origin is a combination of the two unit normals:
    // p = a n1 + b n2 with n1.p = h1 and n2.p = h2.
    const AcGeVector3d& n1 = mNormal;
    const AcGeVector3d& n2 = other.mNormal;
    const double h1 = n1.dotProduct(mOrigin.asVector());
    const double h2 = n2.dotProduct(other.mOrigin.asVector());
    const double c = n1.dotProduct(n2);
    // The squared sine of the angle between the planes, 0 for parallel ones, hence the early
    // return. For z = 0 and 0.6x + 0.8z = 3, c = 0.8, det = 0.36, a = -6.67, b = 8.33 and the
    // point is (5,0,0).
    const double det = 1.0 - c * c;
    const double a = (h1 - h2 * c) / det;
    const double b = (h2 - h1 * c) / det;
    line.set(AcGePoint3d::kOrigin + n1 * a + n2 * b, n1.crossProduct(n2).normal());
    return true;
}

bool AcGePlane::intersectWith(const AcGeLinearEnt3d& linEnt, AcGePoint3d& pnt, const AcGeTol& tol) const
{
    return linEnt.intersectWith(*this, pnt, tol);
}
