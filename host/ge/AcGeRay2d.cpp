/*
 * Implements the 2D ray on the point and vector held by its linear base class. The vector's length
 * sets the parameter scale, so it matters to splitting but not to equality.
 */
#include "ge/AcGeRay2d.h"

#include "ge/AcGeLineSeg2d.h"

AcGeRay2d::AcGeRay2d() : AcGeLinearEnt2d(AcGePoint2d(0.0, 0.0), AcGeVector2d(1.0, 0.0)) {}

AcGeRay2d::AcGeRay2d(const AcGePoint2d& pnt, const AcGeVector2d& vec) : AcGeLinearEnt2d(pnt, vec) {}

AcGeRay2d::AcGeRay2d(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2) : AcGeLinearEnt2d(pnt1, pnt2 - pnt1) {}

AcGeRay2d& AcGeRay2d::set(const AcGePoint2d& pnt, const AcGeVector2d& vec)
{
    mPoint = pnt;
    mVector = vec;
    return *this;
}

AcGeRay2d& AcGeRay2d::set(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2)
{
    return set(pnt1, pnt2 - pnt1);
}

bool AcGeRay2d::isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol) const
{
    if (other.type() != AcGe::kRay2d)
        return false;
    const auto& ray = static_cast<const AcGeRay2d&>(other);
    // Vectors (1, 0) and (5, 0) compare equal here, although the same parameter then gives
    // different points.
    return mPoint.isEqualTo(ray.mPoint, tol) && mVector.isCodirectionalTo(ray.mVector, tol);
}

void AcGeRay2d::getInterval(AcGeInterval& range) const
{
    range.set(true, 0.0);
}

AcGeRay2d& AcGeRay2d::reverseParam()
{
    return *this;
}

void AcGeRay2d::getSplitCurves(double param, AcGeCurve2d*& piece1, AcGeCurve2d*& piece2) const
{
    piece1 = nullptr;
    piece2 = nullptr;
    // The product is the distance from the start, so the tolerance applies to length; negative
    // parameters land here too.
    if (param * mVector.length() <= AcGeContext::gTol.equalPoint())
    {
        piece2 = copy();
        return;
    }
    const AcGePoint2d cut = evalPoint(param);
    piece1 = new AcGeLineSeg2d(mPoint, cut);
    // Keeping the vector preserves the scale: the old parameter t becomes t - param. The caller
    // receives newly allocated pieces.
    piece2 = new AcGeRay2d(cut, mVector);
}
