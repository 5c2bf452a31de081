#include "ge/AcGeLineSeg2d.h"

#include "ge/AcGeLine2d.h"

#include <cmath>

AcGeLineSeg2d::AcGeLineSeg2d() : AcGeLinearEnt2d(AcGePoint2d(0.0, 0.0), AcGeVector2d(1.0, 0.0)) {}

AcGeLineSeg2d::AcGeLineSeg2d(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2)
    : AcGeLinearEnt2d(pnt1, pnt2 - pnt1)
{
}

AcGeLineSeg2d::AcGeLineSeg2d(const AcGePoint2d& pnt, const AcGeVector2d& vec) : AcGeLinearEnt2d(pnt, vec) {}

AcGeLineSeg2d& AcGeLineSeg2d::set(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2)
{
    return set(pnt1, pnt2 - pnt1);
}

AcGeLineSeg2d& AcGeLineSeg2d::set(const AcGePoint2d& pnt, const AcGeVector2d& vec)
{
    mPoint = pnt;
    mVector = vec;
    mLower = 0.0;
    mUpper = 1.0;
    return *this;
}

void AcGeLineSeg2d::getBisector(AcGeLine2d& line) const
{
    line.set(midPoint(), direction().perpVector());
}

bool AcGeLineSeg2d::isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol) const
{
    if (other.type() != AcGe::kLineSeg2d)
        return false;
    const auto& seg = static_cast<const AcGeLineSeg2d&>(other);
    return (startPoint().isEqualTo(seg.startPoint(), tol) && endPoint().isEqualTo(seg.endPoint(), tol)) ||
           (startPoint().isEqualTo(seg.endPoint(), tol) && endPoint().isEqualTo(seg.startPoint(), tol));
}

void AcGeLineSeg2d::getInterval(AcGeInterval& range) const
{
    range.set(mLower, mUpper);
}

bool AcGeLineSeg2d::setInterval(const AcGeInterval& range)
{
    if (!range.isBounded())
        return false;
    const double lower = range.lowerBound();
    const double upper = range.upperBound();
    if (!std::isfinite(lower) || !std::isfinite(upper) || upper < lower)
        return false;
    mLower = lower;
    mUpper = upper;
    return true;
}

// The point at `lower` must become the point at `upper` and the other way round: with the
// vector turned, the base moves by (lower + upper) vectors. For [0, 1] the base is the old end.
AcGeLineSeg2d& AcGeLineSeg2d::reverseParam()
{
    mPoint = mPoint + (mLower + mUpper) * mVector;
    mVector = -mVector;
    return *this;
}

// "At an end" is measured in length: within the point tolerance of the end point.
void AcGeLineSeg2d::getSplitCurves(double param, AcGeCurve2d*& piece1, AcGeCurve2d*& piece2) const
{
    piece1 = nullptr;
    piece2 = nullptr;
    const double len = mVector.length();
    const double eps = AcGeContext::gTol.equalPoint();
    if (!((param - mLower) * len > eps))
        piece2 = copy();
    else if (!((mUpper - param) * len > eps))
        piece1 = copy();
    else
    {
        AcGeLineSeg2d* first = copy();
        first->mUpper = param;
        AcGeLineSeg2d* second = copy();
        second->mLower = param;
        piece1 = first;
        piece2 = second;
    }
}
