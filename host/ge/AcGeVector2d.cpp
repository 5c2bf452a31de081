#include "ge/AcGeVector2d.h"

#include "ge/AcGeMatrix2d.h"
#include "ge/AcGePoint2d.h"
#include "ge/GeVectorLength.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

const AcGeVector2d AcGeVector2d::kIdentity(0.0, 0.0);
const AcGeVector2d AcGeVector2d::kXAxis(1.0, 0.0);
const AcGeVector2d AcGeVector2d::kYAxis(0.0, 1.0);

AcGeVector2d operator*(const AcGeMatrix2d& mat, const AcGeVector2d& v)
{
    const auto& e = mat.entry;
    return {e[0][0] * v.x + e[0][1] * v.y, e[1][0] * v.x + e[1][1] * v.y};
}

AcGeVector2d& AcGeVector2d::setToProduct(const AcGeMatrix2d& mat, const AcGeVector2d& v)
{
    return *this = mat * v;
}

AcGeVector2d& AcGeVector2d::transformBy(const AcGeMatrix2d& leftSide)
{
    return *this = leftSide * *this;
}

AcGeVector2d& AcGeVector2d::rotateBy(double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    return set(c * x - s * y, s * x + c * y);
}

AcGeVector2d& AcGeVector2d::mirror(const AcGeVector2d& line)
{
    const double l2 = line.lengthSqrd();
    if (l2 == 0.0)
        return *this;
    // v' = 2 (v.u) u - v for the unit direction u of the line.
    const double k = 2.0 * dotProduct(line) / l2;
    return set(k * line.x - x, k * line.y - y);
}

AcGePoint2d AcGeVector2d::asPoint() const
{
    return {x, y};
}

double AcGeVector2d::angle() const
{
    double a = std::atan2(y, x);
    if (a < 0.0)
        a += 2.0 * std::numbers::pi;
    // -0.0 and tiny negative angles round up to exactly 2pi; keep the range half-open.
    return a >= 2.0 * std::numbers::pi ? 0.0 : a;
}

double AcGeVector2d::angleTo(const AcGeVector2d& v) const
{
    // atan2 of |cross| and dot keeps full accuracy near 0 and pi.
    const double cross = x * v.y - y * v.x;
    return std::atan2(std::fabs(cross), dotProduct(v));
}

AcGeVector2d AcGeVector2d::normal(const AcGeTol& tol) const
{
    AcGeVector2d v(*this);
    return v.normalize(tol);
}

AcGeVector2d& AcGeVector2d::normalize(const AcGeTol& tol)
{
    AcGeError flag = AcGe::kOk;
    return normalize(tol, flag);
}

AcGeVector2d& AcGeVector2d::normalize(const AcGeTol& tol, AcGeError& flag)
{
    AcGeVector2d v = *this;
    double len = length();
    double trueLength = len;
    // Components so large that the sum of their squares overflows, or so small that it falls
    // among the subnormal numbers and loses its precision, still give a direction: scaled by the
    // largest first, the length is exact again.
    if ((std::isinf(len) || len < kGeUnderflowingLength) && std::isfinite(x) && std::isfinite(y))
    {
        const double largest = std::max(std::fabs(x), std::fabs(y));
        if (largest > 0.0)
        {
            v.set(x / largest, y / largest);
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

bool AcGeVector2d::isUnitLength(const AcGeTol& tol) const
{
    return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool AcGeVector2d::isZeroLength(const AcGeTol& tol) const
{
    return length() <= tol.equalVector();
}

bool AcGeVector2d::isParallelTo(const AcGeVector2d& v, const AcGeTol& tol) const
{
    if (isZeroLength(tol) || v.isZeroLength(tol))
        return false;
    const AcGeVector2d a = normal(tol), b = v.normal(tol);
    return std::fabs(a.x * b.y - a.y * b.x) <= tol.equalVector();
}

bool AcGeVector2d::isCodirectionalTo(const AcGeVector2d& v, const AcGeTol& tol) const
{
    if (isZeroLength(tol) || v.isZeroLength(tol))
        return false;
    return normal(tol).isEqualTo(v.normal(tol), tol);
}

bool AcGeVector2d::isPerpendicularTo(const AcGeVector2d& v, const AcGeTol& tol) const
{
    if (isZeroLength(tol) || v.isZeroLength(tol))
        return false;
    return std::fabs(normal(tol).dotProduct(v.normal(tol))) <= tol.equalVector();
}

bool AcGeVector2d::isEqualTo(const AcGeVector2d& v, const AcGeTol& tol) const
{
    return (*this - v).length() <= tol.equalVector();
}
