/*
 * The 3D counterpart of the unbounded line, adding to the base class's point and vector only what
 * depends on having no ends. Its interval is open at both ends and a split yields two null pieces.
 * Two-point construction and set both reduce to a point and a difference vector, so the distance
 * between the points becomes the length of one parameter unit.
 */
#include "ge/AcGeLine3d.h"

// Built from literals: the constants of other files may not be initialised yet.
const AcGeLine3d AcGeLine3d::kXAxis(AcGePoint3d(0.0, 0.0, 0.0), AcGeVector3d(1.0, 0.0, 0.0));
const AcGeLine3d AcGeLine3d::kYAxis(AcGePoint3d(0.0, 0.0, 0.0), AcGeVector3d(0.0, 1.0, 0.0));
const AcGeLine3d AcGeLine3d::kZAxis(AcGePoint3d(0.0, 0.0, 0.0), AcGeVector3d(0.0, 0.0, 1.0));

AcGeLine3d::AcGeLine3d() : AcGeLinearEnt3d(AcGePoint3d(0.0, 0.0, 0.0), AcGeVector3d(1.0, 0.0, 0.0)) {}

AcGeLine3d::AcGeLine3d(const AcGePoint3d& pnt, const AcGeVector3d& vec) : AcGeLinearEnt3d(pnt, vec) {}

AcGeLine3d::AcGeLine3d(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2) : AcGeLinearEnt3d(pnt1, pnt2 - pnt1)
{
}

AcGeLine3d& AcGeLine3d::set(const AcGePoint3d& pnt, const AcGeVector3d& vec)
{
    mPoint = pnt;
    mVector = vec;
    return *this;
}

AcGeLine3d& AcGeLine3d::set(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2)
{
    return set(pnt1, pnt2 - pnt1);
}

bool AcGeLine3d::isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol) const
{
    return other.type() == AcGe::kLine3d && isColinearTo(static_cast<const AcGeLine3d&>(other), tol);
}

void AcGeLine3d::getInterval(AcGeInterval& range) const
{
    range.set();
}

AcGeLine3d& AcGeLine3d::reverseParam()
{
    // The base point stays, so the point that was at parameter t is now at -t.
    mVector = -mVector;
    return *this;
}

void AcGeLine3d::getSplitCurves(double, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const
{
    piece1 = nullptr;
    piece2 = nullptr;
}
