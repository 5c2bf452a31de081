/*
 * Keeps an axis-aligned box in space as two corners, with mMin no greater than mMax on each axis.
 * set establishes that order by sorting the coordinates, while extend and swell preserve it, and
 * the containment and disjointness tests rely on it. transformBy rebuilds the box by passing the
 * transformed corners to extend.
 */
#include "ge/AcGeBoundBlock3d.h"

#include <algorithm>

AcGeBoundBlock3d::AcGeBoundBlock3d(const AcGePoint3d& point1, const AcGePoint3d& point2)
{
    set(point1, point2);
}

bool AcGeBoundBlock3d::isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol) const
{
    // The type check must come first, since the static_cast below does no checking of its own.
    if (other.type() != AcGe::kBoundBlock3d)
        return false;
    const auto& b = static_cast<const AcGeBoundBlock3d&>(other);
    return mMin.isEqualTo(b.mMin, tol) && mMax.isEqualTo(b.mMax, tol);
}

AcGeBoundBlock3d& AcGeBoundBlock3d::transformBy(const AcGeMatrix3d& xfm)
{
    // Copies are needed because extend overwrites mMin and mMax while the loop still reads the old
    // corners.
    const AcGePoint3d lo = mMin, hi = mMax;
    mMin = mMax = xfm * lo;
    // The bits of i choose the high or low x, y and z, so i = 5 is (hi.x, lo.y, hi.z). Corner 0 is
    // already in as the starting point.
    for (int i = 1; i < 8; ++i)
        extend(xfm * AcGePoint3d((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z));
    return *this;
}

bool AcGeBoundBlock3d::isOn(const AcGePoint3d& pnt, const AcGeTol& tol) const
{
    const double e = tol.equalPoint();
    return pnt.x >= mMin.x - e && pnt.x <= mMax.x + e && pnt.y >= mMin.y - e && pnt.y <= mMax.y + e &&
           pnt.z >= mMin.z - e && pnt.z <= mMax.z + e;
}

void AcGeBoundBlock3d::getMinMaxPoints(AcGePoint3d& point1, AcGePoint3d& point2) const
{
    point1 = mMin;
    point2 = mMax;
}

AcGeBoundBlock3d& AcGeBoundBlock3d::set(const AcGePoint3d& point1, const AcGePoint3d& point2)
{
    mMin.set(std::min(point1.x, point2.x), std::min(point1.y, point2.y), std::min(point1.z, point2.z));
    mMax.set(std::max(point1.x, point2.x), std::max(point1.y, point2.y), std::max(point1.z, point2.z));
    return *this;
}

AcGeBoundBlock3d& AcGeBoundBlock3d::extend(const AcGePoint3d& point)
{
    mMin.set(std::min(mMin.x, point.x), std::min(mMin.y, point.y), std::min(mMin.z, point.z));
    mMax.set(std::max(mMax.x, point.x), std::max(mMax.y, point.y), std::max(mMax.z, point.z));
    return *this;
}

AcGeBoundBlock3d& AcGeBoundBlock3d::swell(double distance)
{
    for (unsigned int i = 0; i < 3; ++i)
    {
        double lo = mMin[i] - distance, hi = mMax[i] + distance;
        // Shrinking by more than half the width would cross the sides: 0 to 2 swelled by -3 gives
        // lo 3 and hi -1, so both become 1.
        if (lo > hi)
            lo = hi = 0.5 * (mMin[i] + mMax[i]);
        mMin[i] = lo;
        mMax[i] = hi;
    }
    return *this;
}

bool AcGeBoundBlock3d::contains(const AcGePoint3d& point) const
{
    return point.x >= mMin.x && point.x <= mMax.x && point.y >= mMin.y && point.y <= mMax.y &&
           point.z >= mMin.z && point.z <= mMax.z;
}

bool AcGeBoundBlock3d::isDisjoint(const AcGeBoundBlock3d& block) const
{
    // A gap along one axis is enough to separate two boxes, and the strict comparisons let shared
    // faces count as contact.
    return block.mMin.x > mMax.x || block.mMax.x < mMin.x || block.mMin.y > mMax.y || block.mMax.y < mMin.y ||
           block.mMin.z > mMax.z || block.mMax.z < mMin.z;
}
