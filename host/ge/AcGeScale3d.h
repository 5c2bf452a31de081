#pragma once
// Scale factors along the X, Y and Z axes.

#include "ge/AcGeContext.h"
#include "ge/AcGeTol.h"

class AcGeMatrix3d;

class AcGeScale3d
{
public:
    constexpr AcGeScale3d() = default; // (1, 1, 1)
    explicit constexpr AcGeScale3d(double factor) : sx(factor), sy(factor), sz(factor) {}
    constexpr AcGeScale3d(double xFactor, double yFactor, double zFactor)
        : sx(xFactor), sy(yFactor), sz(zFactor)
    {
    }

    static const AcGeScale3d kIdentity;

    AcGeScale3d& set(double xFactor, double yFactor, double zFactor)
    {
        sx = xFactor;
        sy = yFactor;
        sz = zFactor;
        return *this;
    }
    double operator[](unsigned int i) const { return i == 0 ? sx : (i == 1 ? sy : sz); }
    double& operator[](unsigned int i) { return i == 0 ? sx : (i == 1 ? sy : sz); }

    // Products multiply factor by factor.
    AcGeScale3d operator*(const AcGeScale3d& s) const { return {sx * s.sx, sy * s.sy, sz * s.sz}; }
    AcGeScale3d operator*(double f) const { return {sx * f, sy * f, sz * f}; }
    AcGeScale3d& operator*=(const AcGeScale3d& s) { return *this = *this * s; }
    AcGeScale3d& operator*=(double f) { return *this = *this * f; }
    AcGeScale3d& preMultBy(const AcGeScale3d& leftSide) { return *this = leftSide * *this; }
    AcGeScale3d& postMultBy(const AcGeScale3d& rightSide) { return *this = *this * rightSide; }
    AcGeScale3d& setToProduct(const AcGeScale3d& s1, const AcGeScale3d& s2) { return *this = s1 * s2; }
    AcGeScale3d& setToProduct(const AcGeScale3d& s, double f) { return *this = s * f; }
    // Reciprocal factors; a zero factor stays zero.
    AcGeScale3d inverse() const;
    AcGeScale3d& invert() { return *this = inverse(); }

    // All factors equal within equalVector.
    bool isProportional(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isEqualTo(const AcGeScale3d& s, const AcGeTol& tol = AcGeContext::gTol) const;
    bool operator==(const AcGeScale3d& s) const { return isEqualTo(s); }
    bool operator!=(const AcGeScale3d& s) const { return !isEqualTo(s); }

    // The scaling matrix about the origin.
    const AcGeScale3d& getMatrix(AcGeMatrix3d& mat) const;
    operator AcGeMatrix3d() const;
    // The factors as the lengths of the matrix's linear columns.
    AcGeScale3d& extractScale(const AcGeMatrix3d& mat);
    // Divides the matrix's linear columns by their lengths and keeps those lengths here;
    // a zero column stays zero.
    AcGeScale3d& removeScale(AcGeMatrix3d& mat);

    double sx = 1.0;
    double sy = 1.0;
    double sz = 1.0;
};

inline AcGeScale3d operator*(double f, const AcGeScale3d& s)
{
    return s * f;
}
