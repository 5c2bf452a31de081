/*
 * Inverts and compares three axis factors and carries them into and out of 3D matrices. The matrix
 * left by removeScale, multiplied on the right by the factors' matrix, gives back the former
 * linear part, up to rounding.
 */
#include "ge/AcGeScale3d.h"

#include "ge/AcGeMatrix3d.h"

#include <cmath>

const AcGeScale3d AcGeScale3d::kIdentity(1.0, 1.0, 1.0);

namespace
{

double reciprocal(double f)
{
    return f == 0.0 ? 0.0 : 1.0 / f;
}

} // namespace

AcGeScale3d AcGeScale3d::inverse() const
{
    return {reciprocal(sx), reciprocal(sy), reciprocal(sz)};
}

bool AcGeScale3d::isProportional(const AcGeTol& tol) const
{
    // Closeness within a tolerance does not chain, so the third pair counts: at 0.1, sy 0.92 and
    // sz 1.08 both match sx 1 but differ by 0.16.
    return std::fabs(sx - sy) <= tol.equalVector() && std::fabs(sx - sz) <= tol.equalVector() &&
           std::fabs(sy - sz) <= tol.equalVector();
}

bool AcGeScale3d::isEqualTo(const AcGeScale3d& s, const AcGeTol& tol) const
{
    return std::fabs(sx - s.sx) <= tol.equalVector() && std::fabs(sy - s.sy) <= tol.equalVector() &&
           std::fabs(sz - s.sz) <= tol.equalVector();
}

const AcGeScale3d& AcGeScale3d::getMatrix(AcGeMatrix3d& mat) const
{
    mat.setToIdentity();
    mat.entry[0][0] = sx;
    mat.entry[1][1] = sy;
    mat.entry[2][2] = sz;
    return *this;
}

AcGeScale3d::operator AcGeMatrix3d() const
{
    AcGeMatrix3d m;
    getMatrix(m);
    return m;
}

AcGeScale3d& AcGeScale3d::extractScale(const AcGeMatrix3d& mat)
{
    const auto& e = mat.entry;
    sx = std::sqrt(e[0][0] * e[0][0] + e[1][0] * e[1][0] + e[2][0] * e[2][0]);
    sy = std::sqrt(e[0][1] * e[0][1] + e[1][1] * e[1][1] + e[2][1] * e[2][1]);
    sz = std::sqrt(e[0][2] * e[0][2] + e[1][2] * e[1][2] + e[2][2] * e[2][2]);
    return *this;
}

AcGeScale3d& AcGeScale3d::removeScale(AcGeMatrix3d& mat)
{
    extractScale(mat);
    const double f[3] = {sx, sy, sz};
    // A column (3, 4, 0) has factor 5 and becomes (0.6, 0.8, 0); a zero column is skipped, as 0 /
    // 0 would give NaN.
    for (int j = 0; j < 3; ++j)
        if (f[j] != 0.0)
            for (int i = 0; i < 3; ++i)
                mat.entry[i][j] /= f[j];
    return *this;
}
