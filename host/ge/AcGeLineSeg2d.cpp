#include "ge/AcGeLineSeg2d.h"

#include "ge/AcGeLine2d.h"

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
    range.set(0.0, 1.0);
}

AcGeLineSeg2d& AcGeLineSeg2d::reverseParam()
{
    mPoint = endPoint();
    mVector = -mVector;
    return *this;
}

// "At an end" is measured in length: within the point tolerance of the end point.
void AcGeLineSeg2d::getSplitCurves(double param, AcGeCurve2d*& piece1, AcGeCurve2d*& piece2) const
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
        const AcGePoint2d cut = evalPoint(param);
        piece1 = new AcGeLineSeg2d(startPoint(), cut);
        piece2 = new AcGeLineSeg2d(cut, endPoint());
    }
}
