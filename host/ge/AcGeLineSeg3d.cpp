#include "ge/AcGeLineSeg3d.h"

#include "ge/GeLinearEntImpl.h"

AcGeLineSeg3d::AcGeLineSeg3d() : AcGeLinearEnt3d(AcGePoint3d(0.0, 0.0, 0.0), AcGeVector3d(1.0, 0.0, 0.0)) {}

AcGeLineSeg3d::AcGeLineSeg3d(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2)
    : AcGeLinearEnt3d(pnt1, pnt2 - pnt1)
{
}

AcGeLineSeg3d::AcGeLineSeg3d(const AcGePoint3d& pnt, const AcGeVector3d& vec) : AcGeLinearEnt3d(pnt, vec) {}

AcGeLineSeg3d& AcGeLineSeg3d::set(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2)
{
    return set(pnt1, pnt2 - pnt1);
}

AcGeLineSeg3d& AcGeLineSeg3d::set(const AcGePoint3d& pnt, const AcGeVector3d& vec)
{
    mPoint = pnt;
    mVector = vec;
    mLower = 0.0;
    mUpper = 1.0;
    return *this;
}

void AcGeLineSeg3d::getBisector(AcGePlane& plane) const
{
    plane.set(midPoint(), direction());
}

bool AcGeLineSeg3d::isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol) const
{
    if (other.type() != AcGe::kLineSeg3d)
        return false;
    return GeLinearEntImpl::sameEnds(*this, static_cast<const AcGeLineSeg3d&>(other), tol);
}

void AcGeLineSeg3d::getInterval(AcGeInterval& range) const
{
    range.set(mLower, mUpper);
}

bool AcGeLineSeg3d::setInterval(const AcGeInterval& range)
{
    return GeLinearEntImpl::finiteBounds(range, mLower, mUpper);
}

// The point at `lower` must become the point at `upper` and the other way round: with the
// vector turned, the base moves by (lower + upper) vectors. For [0, 1] the base is the old end.
AcGeLineSeg3d& AcGeLineSeg3d::reverseParam()
{
    mPoint = mPoint + (mLower + mUpper) * mVector;
    mVector = -mVector;
    return *this;
}

void AcGeLineSeg3d::getSplitCurves(double param, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const
{
    GeLinearEntImpl::splitSegment(*this, mLower, mUpper, mVector.length(), AcGeContext::gTol.equalPoint(),
                                  param, piece1, piece2);
}
