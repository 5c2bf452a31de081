/*
 * Implements the ray in space, storing its start and direction in the linear base class. The
 * direction is kept at the length given, and parameters count multiples of it.
 */
#include "ge/AcGeRay3d.h"

#include "ge/AcGeLineSeg3d.h"

AcGeRay3d::AcGeRay3d() : AcGeLinearEnt3d(AcGePoint3d(0.0, 0.0, 0.0), AcGeVector3d(1.0, 0.0, 0.0)) {}

AcGeRay3d::AcGeRay3d(const AcGePoint3d& pnt, const AcGeVector3d& vec) : AcGeLinearEnt3d(pnt, vec) {}

AcGeRay3d::AcGeRay3d(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2) : AcGeLinearEnt3d(pnt1, pnt2 - pnt1) {}

AcGeRay3d& AcGeRay3d::set(const AcGePoint3d& pnt, const AcGeVector3d& vec)
{
    mPoint = pnt;
    mVector = vec;
    return *this;
}

AcGeRay3d& AcGeRay3d::set(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2)
{
    // The difference is stored unnormalized, which is what puts `pnt2` at parameter 1.
    return set(pnt1, pnt2 - pnt1);
}

bool AcGeRay3d::isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol) const
{
    if (other.type() != AcGe::kRay3d)
        return false;
    const auto& ray = static_cast<const AcGeRay3d&>(other);
    // Start points must match, but direction vectors may differ in length.
    return mPoint.isEqualTo(ray.mPoint, tol) && mVector.isCodirectionalTo(ray.mVector, tol);
}

void AcGeRay3d::getInterval(AcGeInterval& range) const
{
    range.set(true, 0.0);
}

AcGeRay3d& AcGeRay3d::reverseParam()
{
    return *this;
}

void AcGeRay3d::getSplitCurves(double param, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const
{
    piece1 = nullptr;
    piece2 = nullptr;
    // Compares a distance, not a bare parameter: with a vector of length 2, param 3 cuts 6 units
    // from the start.
    if (param * mVector.length() <= AcGeContext::gTol.equalPoint())
    {
        piece2 = copy();
        return;
    }
    const AcGePoint3d cut = evalPoint(param);
    piece1 = new AcGeLineSeg3d(mPoint, cut);
    // The new ray starts at parameter 0 on the cut and keeps the original scale.
    piece2 = new AcGeRay3d(cut, mVector);
}
