/*
 * Supplies the unbounded case of the 2D linear entity. The point and vector live in the base
 * class; this code sets them, reports an interval open at both ends and gives no pieces when
 * split. The two-point forms store the difference of the points, so parameter 0 falls on the first
 * point and 1 on the second.
 */
#include "ge/AcGeLine2d.h"

// Built from literals: the constants of other files may not be initialised yet.
const AcGeLine2d AcGeLine2d::kXAxis(AcGePoint2d(0.0, 0.0), AcGeVector2d(1.0, 0.0));
const AcGeLine2d AcGeLine2d::kYAxis(AcGePoint2d(0.0, 0.0), AcGeVector2d(0.0, 1.0));

AcGeLine2d::AcGeLine2d() : AcGeLinearEnt2d(AcGePoint2d(0.0, 0.0), AcGeVector2d(1.0, 0.0)) {}

AcGeLine2d::AcGeLine2d(const AcGePoint2d& pnt, const AcGeVector2d& vec) : AcGeLinearEnt2d(pnt, vec) {}

AcGeLine2d::AcGeLine2d(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2) : AcGeLinearEnt2d(pnt1, pnt2 - pnt1)
{
}

AcGeLine2d& AcGeLine2d::set(const AcGePoint2d& pnt, const AcGeVector2d& vec)
{
    mPoint = pnt;
    mVector = vec;
    return *this;
}

AcGeLine2d& AcGeLine2d::set(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2)
{
    return set(pnt1, pnt2 - pnt1);
}

bool AcGeLine2d::isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol) const
{
    // The kind is tested first because the cast is valid only for a line.
    return other.type() == AcGe::kLine2d && isColinearTo(static_cast<const AcGeLine2d&>(other), tol);
}

void AcGeLine2d::getInterval(AcGeInterval& range) const
{
    range.set();
}

AcGeLine2d& AcGeLine2d::reverseParam()
{
    mVector = -mVector;
    return *this;
}

void AcGeLine2d::getSplitCurves(double, AcGeCurve2d*& piece1, AcGeCurve2d*& piece2) const
{
    piece1 = nullptr;
    piece2 = nullptr;
}
