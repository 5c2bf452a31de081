/*
 * Carries out the point operations that need a matrix or a pivot. Matrix work goes through
 * operator*, while rotation and scaling act on the offset from the pivot.
 */
#include "ge/AcGePoint2d.h"

#include "ge/AcGeMatrix2d.h"

const AcGePoint2d AcGePoint2d::kOrigin(0.0, 0.0);

AcGePoint2d operator*(const AcGeMatrix2d& mat, const AcGePoint2d& p)
{
    const auto& e = mat.entry;
    const double xx = e[0][0] * p.x + e[0][1] * p.y + e[0][2];
    const double yy = e[1][0] * p.x + e[1][1] * p.y + e[1][2];
    const double w = e[2][0] * p.x + e[2][1] * p.y + e[2][2];
    // The point enters as (x, y, 1). An affine matrix gives w = 1; w = 0 has no finite quotient,
    // so the sums return undivided. With xx = 6, yy = 4, w = 2 the result is (3, 2).
    if (w == 1.0 || w == 0.0)
        return {xx, yy};
    return {xx / w, yy / w};
}

AcGePoint2d& AcGePoint2d::setToProduct(const AcGeMatrix2d& mat, const AcGePoint2d& p)
{
    return *this = mat * p;
}

AcGePoint2d& AcGePoint2d::transformBy(const AcGeMatrix2d& leftSide)
{
    return *this = leftSide * *this;
}

AcGePoint2d& AcGePoint2d::rotateBy(double angle, const AcGePoint2d& wrtPoint)
{
    AcGeVector2d v = *this - wrtPoint;
    v.rotateBy(angle);
    return *this = wrtPoint + v;
}

AcGePoint2d& AcGePoint2d::mirror(const AcGeLine2d& line)
{
    return transformBy(AcGeMatrix2d::mirroring(line));
}

AcGePoint2d& AcGePoint2d::scaleBy(double scaleFactor, const AcGePoint2d& wrtPoint)
{
    return *this = wrtPoint + (*this - wrtPoint) * scaleFactor;
}
