#pragma once
// A 3x3 matrix of a 2D affine transform acting on column vectors: a point p maps to
// entry * (p.x, p.y, 1). Row 2 of an affine matrix is (0, 0, 1); the translation is column 2.

#include "ge/AcGeContext.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeTol.h"
#include "ge/AcGeVector2d.h"

class AcGeLine2d;

class AcGeMatrix2d
{
public:
    AcGeMatrix2d(); // the identity

    static const AcGeMatrix2d kIdentity;

    AcGeMatrix2d& setToIdentity();
    double operator()(unsigned int row, unsigned int column) const { return entry[row][column]; }
    double& operator()(unsigned int row, unsigned int column) { return entry[row][column]; }

    // Products: (A * B) applies B first.
    AcGeMatrix2d operator*(const AcGeMatrix2d& m) const;
    AcGeMatrix2d& operator*=(const AcGeMatrix2d& m);         // this = this * m
    AcGeMatrix2d& preMultBy(const AcGeMatrix2d& leftSide);   // this = leftSide * this
    AcGeMatrix2d& postMultBy(const AcGeMatrix2d& rightSide); // this = this * rightSide
    AcGeMatrix2d& setToProduct(const AcGeMatrix2d& m1, const AcGeMatrix2d& m2);

    // Inversion. A singular matrix (see isSingular) is left unchanged by `invert`, answered
    // unchanged by `inverse()`, and makes `inverse(inv, tol)` answer false.
    AcGeMatrix2d& invert();
    AcGeMatrix2d inverse() const;
    bool inverse(AcGeMatrix2d& inv, double tol) const;
    // Singular when a pivot of the elimination falls to equalVector times the largest entry.
    bool isSingular(const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeMatrix2d& transposeIt();
    AcGeMatrix2d transpose() const;
    double det() const;

    // Entry-wise comparison within equalVector.
    bool isEqualTo(const AcGeMatrix2d& m, const AcGeTol& tol = AcGeContext::gTol) const;
    bool operator==(const AcGeMatrix2d& m) const { return isEqualTo(m); }
    bool operator!=(const AcGeMatrix2d& m) const { return !isEqualTo(m); }

    // Affine with perpendicular columns of equal length (rotation, mirror, uniform scale).
    bool isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
    // Affine with perpendicular non-zero columns.
    bool isScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
    // The largest length of the two linear columns.
    double scale() const;

    AcGeMatrix2d& setTranslation(const AcGeVector2d& vec);
    AcGeVector2d translation() const;
    void getTranslation(AcGeVector2d& vec) const { vec = translation(); }

    // The transform from the frame's coordinates to world: columns e0, e1 and origin.
    AcGeMatrix2d& setCoordSystem(const AcGePoint2d& origin, const AcGeVector2d& e0, const AcGeVector2d& e1);
    void getCoordSystem(AcGePoint2d& origin, AcGeVector2d& e0, AcGeVector2d& e1) const;

    AcGeMatrix2d& setToTranslation(const AcGeVector2d& vec);
    AcGeMatrix2d& setToRotation(double angle, const AcGePoint2d& center = AcGePoint2d::kOrigin);
    AcGeMatrix2d& setToScaling(double scaleAll, const AcGePoint2d& center = AcGePoint2d::kOrigin);
    // Point reflection (a half turn about `pnt`).
    AcGeMatrix2d& setToMirroring(const AcGePoint2d& pnt);
    AcGeMatrix2d& setToMirroring(const AcGeLine2d& line);
    // Maps the "from" frame onto the "to" frame: fromOrigin to toOrigin, fromE0 to toE0 and
    // fromE1 to toE1. The "from" axes must be independent (else the identity is answered).
    AcGeMatrix2d& setToAlignCoordSys(const AcGePoint2d& fromOrigin, const AcGeVector2d& fromE0,
                                     const AcGeVector2d& fromE1, const AcGePoint2d& toOrigin,
                                     const AcGeVector2d& toE0, const AcGeVector2d& toE1);

    static AcGeMatrix2d translation(const AcGeVector2d& vec);
    static AcGeMatrix2d rotation(double angle, const AcGePoint2d& center = AcGePoint2d::kOrigin);
    static AcGeMatrix2d scaling(double scaleAll, const AcGePoint2d& center = AcGePoint2d::kOrigin);
    static AcGeMatrix2d mirroring(const AcGePoint2d& pnt);
    static AcGeMatrix2d mirroring(const AcGeLine2d& line);
    static AcGeMatrix2d alignCoordSys(const AcGePoint2d& fromOrigin, const AcGeVector2d& fromE0,
                                      const AcGeVector2d& fromE1, const AcGePoint2d& toOrigin,
                                      const AcGeVector2d& toE0, const AcGeVector2d& toE1);

    double entry[3][3];
};
