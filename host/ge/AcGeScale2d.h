#pragma once
// Scale factors along the X and Y axes.

#include "ge/AcGeContext.h"
#include "ge/AcGeTol.h"

class AcGeMatrix2d;

class AcGeScale2d
{
public:
    constexpr AcGeScale2d() = default; // (1, 1)
    explicit constexpr AcGeScale2d(double factor) : sx(factor), sy(factor) {}
    constexpr AcGeScale2d(double xFactor, double yFactor) : sx(xFactor), sy(yFactor) {}

    static const AcGeScale2d kIdentity;

    AcGeScale2d& set(double xFactor, double yFactor)
    {
        sx = xFactor;
        sy = yFactor;
        return *this;
    }
    double operator[](unsigned int i) const { return i == 0 ? sx : sy; }
    double& operator[](unsigned int i) { return i == 0 ? sx : sy; }

    // Products multiply factor by factor.
    AcGeScale2d operator*(const AcGeScale2d& s) const { return {sx * s.sx, sy * s.sy}; }
    AcGeScale2d operator*(double f) const { return {sx * f, sy * f}; }
    AcGeScale2d& operator*=(const AcGeScale2d& s) { return *this = *this * s; }
    AcGeScale2d& operator*=(double f) { return *this = *this * f; }
    AcGeScale2d& preMultBy(const AcGeScale2d& leftSide) { return *this = leftSide * *this; }
    AcGeScale2d& postMultBy(const AcGeScale2d& rightSide) { return *this = *this * rightSide; }
    AcGeScale2d& setToProduct(const AcGeScale2d& s1, const AcGeScale2d& s2) { return *this = s1 * s2; }
    AcGeScale2d& setToProduct(const AcGeScale2d& s, double f) { return *this = s * f; }
    // Reciprocal factors; a zero factor stays zero.
    AcGeScale2d inverse() const;
    AcGeScale2d& invert() { return *this = inverse(); }

    // All factors equal within equalVector.
    bool isProportional(const AcGeTol& tol = AcGeContext::gTol) const;
    bool isEqualTo(const AcGeScale2d& s, const AcGeTol& tol = AcGeContext::gTol) const;
    bool operator==(const AcGeScale2d& s) const { return isEqualTo(s); }
    bool operator!=(const AcGeScale2d& s) const { return !isEqualTo(s); }

    // The scaling matrix about the origin.
    const AcGeScale2d& getMatrix(AcGeMatrix2d& mat) const;
    operator AcGeMatrix2d() const;
    // The factors as the lengths of the matrix's linear columns.
    AcGeScale2d& extractScale(const AcGeMatrix2d& mat);
    // Divides the matrix's linear columns by their lengths and keeps those lengths here;
    // a zero column stays zero.
    AcGeScale2d& removeScale(AcGeMatrix2d& mat);

    double sx = 1.0;
    double sy = 1.0;
};

inline AcGeScale2d operator*(double f, const AcGeScale2d& s)
{
    return s * f;
}
