/*
 * Converts between per-axis scale factors and 2D matrices, and inverts and compares the factors.
 * The matrix conversion goes through getMatrix, and removeScale through extractScale.
 */
#include "ge/AcGeScale2d.h"

#include "ge/AcGeMatrix2d.h"

#include <cmath>

const AcGeScale2d AcGeScale2d::kIdentity(1.0, 1.0);

namespace
{

double reciprocal(double f)
{
    // Only an exact zero is caught, so a scale times its inverse gives 0, not 1, on that axis.
    return f == 0.0 ? 0.0 : 1.0 / f;
}

} // namespace

AcGeScale2d AcGeScale2d::inverse() const
{
    return {reciprocal(sx), reciprocal(sy)};
}

bool AcGeScale2d::isProportional(const AcGeTol& tol) const
{
    return std::fabs(sx - sy) <= tol.equalVector();
}

bool AcGeScale2d::isEqualTo(const AcGeScale2d& s, const AcGeTol& tol) const
{
    return std::fabs(sx - s.sx) <= tol.equalVector() && std::fabs(sy - s.sy) <= tol.equalVector();
}

const AcGeScale2d& AcGeScale2d::getMatrix(AcGeMatrix2d& mat) const
{
    mat.setToIdentity();
    mat.entry[0][0] = sx;
    mat.entry[1][1] = sy;
    return *this;
}

AcGeScale2d::operator AcGeMatrix2d() const
{
    AcGeMatrix2d m;
    getMatrix(m);
    return m;
}

AcGeScale2d& AcGeScale2d::extractScale(const AcGeMatrix2d& mat)
{
    // Lengths carry no sign: a column (-2, 0) gives 2, so removeScale leaves the mirroring in the
    // matrix as (-1, 0).
    sx = std::hypot(mat.entry[0][0], mat.entry[1][0]);
    sy = std::hypot(mat.entry[0][1], mat.entry[1][1]);
    return *this;
}

AcGeScale2d& AcGeScale2d::removeScale(AcGeMatrix2d& mat)
{
    extractScale(mat);
    const double f[2] = {sx, sy};
    for (int j = 0; j < 2; ++j)
        if (f[j] != 0.0)
            for (int i = 0; i < 2; ++i)
                mat.entry[i][j] /= f[j];
    return *this;
}
