#pragma once
// A 4x4 matrix of a 3D affine transform acting on column vectors: a point p maps to
// entry * (p.x, p.y, p.z, 1). Row 3 of an affine matrix is (0, 0, 0, 1); the translation is
// column 3. A projection matrix is affine but singular.

#include "ge/AcGeContext.h"
#include "ge/AcGeMatrix2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeTol.h"
#include "ge/AcGeVector3d.h"

class AcGeLine3d;
class AcGePlane;

class AcGeMatrix3d
{
public:
    AcGeMatrix3d(); // the identity

    static const AcGeMatrix3d kIdentity;

    AcGeMatrix3d& setToIdentity();
    double operator()(unsigned int row, unsigned int column) const { return entry[row][column]; }
    double& operator()(unsigned int row, unsigned int column) { return entry[row][column]; }

    // Products: (A * B) applies B first.
    AcGeMatrix3d operator*(const AcGeMatrix3d& m) const;
    AcGeMatrix3d& operator*=(const AcGeMatrix3d& m);         // this = this * m
    AcGeMatrix3d& preMultBy(const AcGeMatrix3d& leftSide);   // this = leftSide * this
    AcGeMatrix3d& postMultBy(const AcGeMatrix3d& rightSide); // this = this * rightSide
    AcGeMatrix3d& setToProduct(const AcGeMatrix3d& m1, const AcGeMatrix3d& m2);

    // Inversion. A singular matrix (see isSingular) is left unchanged by `invert`, answered
    // unchanged by `inverse()`, and makes `inverse(inv, tol)` answer false.
    AcGeMatrix3d& invert();
    AcGeMatrix3d inverse() const;
    bool inverse(AcGeMatrix3d& inv, double tol) const;
    // Singular when a pivot of the elimination falls to equalVector times the largest entry.
    bool isSingular(const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeMatrix3d& transposeIt();
    AcGeMatrix3d transpose() const;
    double det() const;

    // Entry-wise comparison within equalVector.
    bool isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol = AcGeContext::gTol) const;
    bool operator==(const AcGeMatrix3d& m) const { return isEqualTo(m); }
    bool operator!=(const AcGeMatrix3d& m) const { return !isEqualTo(m); }

    // Affine with mutually perpendicular linear columns of equal length.
    bool isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
    // Affine with mutually perpendicular non-zero linear columns.
    bool isScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
    // The largest length of the three linear columns.
    double scale() const;

    AcGeMatrix3d& setTranslation(const AcGeVector3d& vec);
    AcGeVector3d translation() const;
    void getTranslation(AcGeVector3d& vec) const { vec = translation(); }

    // The transform from the frame's coordinates to world: columns x, y, z axes and origin.
    AcGeMatrix3d& setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                 const AcGeVector3d& yAxis, const AcGeVector3d& zAxis);
    void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                        AcGeVector3d& zAxis) const;

    // For a transform that keeps a plane with normal `normal` planar: the 2D transform of
    // that plane's coordinates (the plane through the origin, its axes by the arbitrary-axis
    // rule of planeToWorld) at elevation `elev` into the coordinates of the image plane.
    // `normal` and `elev` become the image plane's unit normal and elevation.
    AcGeMatrix2d convertToLocal(AcGeVector3d& normal, double& elev) const;

    AcGeMatrix3d& setToTranslation(const AcGeVector3d& vec);
    // Rotation by `angle` about the axis along `axis` through `center` (right-hand rule).
    AcGeMatrix3d& setToRotation(double angle, const AcGeVector3d& axis,
                                const AcGePoint3d& center = AcGePoint3d::kOrigin);
    AcGeMatrix3d& setToScaling(double scaleAll, const AcGePoint3d& center = AcGePoint3d::kOrigin);
    AcGeMatrix3d& setToMirroring(const AcGePlane& plane);
    // Point reflection through `pnt`.
    AcGeMatrix3d& setToMirroring(const AcGePoint3d& pnt);
    // Reflection in a line: a half turn about it.
    AcGeMatrix3d& setToMirroring(const AcGeLine3d& line);
    // Parallel projection onto the plane along `projectDir`; a direction parallel to the
    // plane answers the identity.
    AcGeMatrix3d& setToProjection(const AcGePlane& projectionPlane, const AcGeVector3d& projectDir);
    // Maps the "from" frame onto the "to" frame: origins, and each axis onto its partner. The
    // "from" axes must be independent (else the identity is answered).
    AcGeMatrix3d& setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                     const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                     const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                     const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis);
    // planeToWorld(normal) maps the coordinates of the plane through the origin with that
    // normal (x axis the unit perpVector of the normal, y = normal x x, z the unit normal) to
    // world; planeToWorld(plane) uses the plane's origin and axes. worldToPlane is the inverse.
    AcGeMatrix3d& setToWorldToPlane(const AcGeVector3d& normal);
    AcGeMatrix3d& setToWorldToPlane(const AcGePlane& plane);
    AcGeMatrix3d& setToPlaneToWorld(const AcGeVector3d& normal);
    AcGeMatrix3d& setToPlaneToWorld(const AcGePlane& plane);

    static AcGeMatrix3d translation(const AcGeVector3d& vec);
    static AcGeMatrix3d rotation(double angle, const AcGeVector3d& axis,
                                 const AcGePoint3d& center = AcGePoint3d::kOrigin);
    static AcGeMatrix3d scaling(double scaleAll, const AcGePoint3d& center = AcGePoint3d::kOrigin);
    static AcGeMatrix3d mirroring(const AcGePlane& plane);
    static AcGeMatrix3d mirroring(const AcGePoint3d& pnt);
    static AcGeMatrix3d mirroring(const AcGeLine3d& line);
    static AcGeMatrix3d projection(const AcGePlane& projectionPlane, const AcGeVector3d& projectDir);
    static AcGeMatrix3d alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                      const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                      const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                      const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis);
    static AcGeMatrix3d worldToPlane(const AcGeVector3d& normal);
    static AcGeMatrix3d worldToPlane(const AcGePlane& plane);
    static AcGeMatrix3d planeToWorld(const AcGeVector3d& normal);
    static AcGeMatrix3d planeToWorld(const AcGePlane& plane);

    double entry[4][4];
};
