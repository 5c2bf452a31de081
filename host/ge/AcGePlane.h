#pragma once
// An unbounded plane: an origin and a unit normal, with two unit axes in the plane that
// give it 2D coordinates. Built from a normal, the first axis is the unit perpVector of the
// normal and the second normal x first; built from two axes, the axes are kept as given
// (their lengths included) and the normal is their unit cross product.

#include "ge/AcGeEntity3d.h"

class AcGeLine3d;
class AcGeLinearEnt3d;

class AcGePlane : public AcGeEntity3d
{
public:
    static const AcGePlane kXYPlane;
    static const AcGePlane kYZPlane;
    static const AcGePlane kZXPlane;

    AcGePlane(); // the XY plane
    AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& normal);
    AcGePlane(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);

    AcGe::EntityId type() const override { return AcGe::kPlane; }
    AcGePlane* copy() const override { return new AcGePlane(*this); }
    // The same point set: parallel normals (either sense) and the other's origin on this plane.
    bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGePlane& transformBy(const AcGeMatrix3d& xfm) override;
    bool isOn(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;

    // A zero normal, or axes that are parallel, leave the plane unchanged.
    AcGePlane& set(const AcGePoint3d& origin, const AcGeVector3d& normal);
    AcGePlane& set(const AcGePoint3d& origin, const AcGeVector3d& uAxis, const AcGeVector3d& vAxis);

    AcGeVector3d normal() const { return mNormal; }
    AcGePoint3d pointOnPlane() const { return mOrigin; }
    void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& axis1, AcGeVector3d& axis2) const;
    // The plane as a x + b y + c z + d = 0 with (a, b, c) the unit normal.
    void getCoefficients(double& a, double& b, double& c, double& d) const;

    // Positive on the side the normal points to.
    double signedDistanceTo(const AcGePoint3d& pnt) const;
    double distanceTo(const AcGePoint3d& pnt) const;
    AcGePoint3d closestPointTo(const AcGePoint3d& pnt) const;

    // The line where two non-parallel planes meet.
    bool intersectWith(const AcGePlane& other, AcGeLine3d& line,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    // The point where a linear entity (with its own bounds) crosses the plane; false when it
    // is parallel or does not reach the plane.
    bool intersectWith(const AcGeLinearEnt3d& linEnt, AcGePoint3d& pnt,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    bool isParallelTo(const AcGePlane& other, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isCoplanarTo(const AcGePlane& other, const AcGeTol& tol = AcGeContext::gTol) const;

private:
    AcGePoint3d mOrigin;
    AcGeVector3d mNormal{0.0, 0.0, 1.0};
    AcGeVector3d mU{1.0, 0.0, 0.0};
    AcGeVector3d mV{0.0, 1.0, 0.0};
};
