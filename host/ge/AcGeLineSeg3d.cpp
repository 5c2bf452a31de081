#include "ge/AcGeLineSeg3d.h"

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
    const auto& seg = static_cast<const AcGeLineSeg3d&>(other);
    return (startPoint().isEqualTo(seg.startPoint(), tol) && endPoint().isEqualTo(seg.endPoint(), tol)) ||
           (startPoint().isEqualTo(seg.endPoint(), tol) && endPoint().isEqualTo(seg.startPoint(), tol));
}

void AcGeLineSeg3d::getInterval(AcGeInterval& range) const
{
    range.set(0.0, 1.0);
}

AcGeLineSeg3d& AcGeLineSeg3d::reverseParam()
{
    mPoint = endPoint();
    mVector = -mVector;
    return *this;
}

// "At an end" is measured in length: within the point tolerance of the end point.
void AcGeLineSeg3d::getSplitCurves(double param, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const
{
    piece1 = nullptr;
    piece2 = nullptr;
    const double len = length();
    const double eps = AcGeContext::gTol.equalPoint();
    if (param * len <= eps)
        piece2 = copy();
    else if ((1.0 - param) * len <= eps)
        piece1 = copy();
    else
    {
        const AcGePoint3d cut = evalPoint(param);
        piece1 = new AcGeLineSeg3d(startPoint(), cut);
        piece2 = new AcGeLineSeg3d(cut, endPoint());
    }
}
