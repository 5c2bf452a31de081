/*
 * Adds a parameter interval to the base class's point and vector, which together fix the two ends.
 * set replaces all of them, setInterval works on the interval alone, and reverseParam changes the
 * point and vector but keeps the interval. Comparison, bound checking and splitting are delegated
 * to the GeLinearEntImpl helpers.
 */
#include "ge/AcGeLineSeg2d.h"

#include "ge/AcGeLine2d.h"
#include "ge/GeLinearEntImpl.h"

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
    // Without this reset, a segment trimmed earlier to [0.25, 0.5] would take the new points yet
    // cover only that part of them.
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
    return GeLinearEntImpl::sameEnds(*this, static_cast<const AcGeLineSeg2d&>(other), tol);
}

void AcGeLineSeg2d::getInterval(AcGeInterval& range) const
{
    range.set(mLower, mUpper);
}

bool AcGeLineSeg2d::setInterval(const AcGeInterval& range)
{
    return GeLinearEntImpl::finiteBounds(range, mLower, mUpper);
}

// The point at `lower` must become the point at `upper` and the other way round: with the
// vector turned, the base moves by (lower + upper) vectors. For [0, 1] the base is the old end.
AcGeLineSeg2d& AcGeLineSeg2d::reverseParam()
{
    // The base must move before the vector is negated, since the step uses the old vector. With
    // base (0, 0), vector (1, 0) and interval [1, 3], the base becomes (4, 0), so parameter 1
    // gives (3, 0) and parameter 3 gives (1, 0).
    mPoint = mPoint + (mLower + mUpper) * mVector;
    mVector = -mVector;
    return *this;
}

void AcGeLineSeg2d::getSplitCurves(double param, AcGeCurve2d*& piece1, AcGeCurve2d*& piece2) const
{
    GeLinearEntImpl::splitSegment(*this, mLower, mUpper, mVector.length(), AcGeContext::gTol.equalPoint(),
                                  param, piece1, piece2);
}
