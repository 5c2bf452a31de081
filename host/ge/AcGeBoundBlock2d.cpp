#include "ge/AcGeBoundBlock2d.h"

#include <algorithm>

AcGeBoundBlock2d::AcGeBoundBlock2d(const AcGePoint2d& point1, const AcGePoint2d& point2)
{
    set(point1, point2);
}

bool AcGeBoundBlock2d::isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol) const
{
    if (other.type() != AcGe::kBoundBlock2d)
        return false;
    const auto& b = static_cast<const AcGeBoundBlock2d&>(other);
    return mMin.isEqualTo(b.mMin, tol) && mMax.isEqualTo(b.mMax, tol);
}

AcGeBoundBlock2d& AcGeBoundBlock2d::transformBy(const AcGeMatrix2d& xfm)
{
    const AcGePoint2d corners[4] = {mMin, {mMax.x, mMin.y}, mMax, {mMin.x, mMax.y}};
    const AcGePoint2d first = xfm * corners[0];
    mMin = mMax = first;
    for (int i = 1; i < 4; ++i)
        extend(xfm * corners[i]);
    return *this;
}

bool AcGeBoundBlock2d::isOn(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
    const double e = tol.equalPoint();
    return pnt.x >= mMin.x - e && pnt.x <= mMax.x + e && pnt.y >= mMin.y - e && pnt.y <= mMax.y + e;
}

void AcGeBoundBlock2d::getMinMaxPoints(AcGePoint2d& point1, AcGePoint2d& point2) const
{
    point1 = mMin;
    point2 = mMax;
}

AcGeBoundBlock2d& AcGeBoundBlock2d::set(const AcGePoint2d& point1, const AcGePoint2d& point2)
{
    mMin.set(std::min(point1.x, point2.x), std::min(point1.y, point2.y));
    mMax.set(std::max(point1.x, point2.x), std::max(point1.y, point2.y));
    return *this;
}

AcGeBoundBlock2d& AcGeBoundBlock2d::extend(const AcGePoint2d& point)
{
    mMin.set(std::min(mMin.x, point.x), std::min(mMin.y, point.y));
    mMax.set(std::max(mMax.x, point.x), std::max(mMax.y, point.y));
    return *this;
}

AcGeBoundBlock2d& AcGeBoundBlock2d::swell(double distance)
{
    for (unsigned int i = 0; i < 2; ++i)
    {
        double lo = mMin[i] - distance, hi = mMax[i] + distance;
        if (lo > hi)
            lo = hi = 0.5 * (mMin[i] + mMax[i]);
        mMin[i] = lo;
        mMax[i] = hi;
    }
    return *this;
}

bool AcGeBoundBlock2d::contains(const AcGePoint2d& point) const
{
    return point.x >= mMin.x && point.x <= mMax.x && point.y >= mMin.y && point.y <= mMax.y;
}

bool AcGeBoundBlock2d::isDisjoint(const AcGeBoundBlock2d& block) const
{
    return block.mMin.x > mMax.x || block.mMax.x < mMin.x || block.mMin.y > mMax.y || block.mMax.y < mMin.y;
}
