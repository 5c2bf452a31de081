/*
 * Holds a plane region as a box or a parallelogram, with mIsBox choosing the form. mMin and mMax
 * carry the axis-aligned extents in both forms, because the three-argument set works them out from
 * the four corners; isDisjoint and getMinMaxPoints can therefore read them without checking the
 * form. isEqualTo, isOn and contains branch on it, and the last two pass a parallelogram to
 * inParallelogram. extend and swell go through toBox first, after which the sides no longer count.
 */
#include "ge/AcGeBoundBlock2d.h"

#include "ge/AcGeMatrix2d.h"

#include <algorithm>
#include <cmath>

AcGeBoundBlock2d::AcGeBoundBlock2d(const AcGePoint2d& point1, const AcGePoint2d& point2)
{
    set(point1, point2);
}

AcGeBoundBlock2d::AcGeBoundBlock2d(const AcGePoint2d& base, const AcGeVector2d& dir1, const AcGeVector2d& dir2)
{
    set(base, dir1, dir2);
}

bool AcGeBoundBlock2d::isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol) const
{
    if (other.type() != AcGe::kBoundBlock2d)
        return false;
    const auto& b = static_cast<const AcGeBoundBlock2d&>(other);
    // Blocks of different forms are unequal even when they cover the same region.
    if (mIsBox != b.mIsBox)
        return false;
    if (!mIsBox)
        return mBase.isEqualTo(b.mBase, tol) && mDir1.isEqualTo(b.mDir1, tol) && mDir2.isEqualTo(b.mDir2, tol);
    return mMin.isEqualTo(b.mMin, tol) && mMax.isEqualTo(b.mMax, tol);
}

AcGeBoundBlock2d& AcGeBoundBlock2d::transformBy(const AcGeMatrix2d& xfm)
{
    if (!mIsBox)
    {
        const AcGePoint2d base = xfm * mBase;
        // Each side is the difference of two transformed points, so the matrix's translation
        // cancels out.
        const AcGeVector2d dir1 = (xfm * (mBase + mDir1)) - base;
        const AcGeVector2d dir2 = (xfm * (mBase + mDir2)) - base;
        return set(base, dir1, dir2);
    }
    const AcGePoint2d corners[4] = {mMin, {mMax.x, mMin.y}, mMax, {mMin.x, mMax.y}};
    const AcGePoint2d first = xfm * corners[0];
    // Restarts the extents at the first image; otherwise the old box would stay in the union, and
    // (0,0)-(1,1) moved by (10,0) would become (0,0)-(11,1).
    mMin = mMax = first;
    for (int i = 1; i < 4; ++i)
        extend(xfm * corners[i]);
    return *this;
}

bool AcGeBoundBlock2d::isOn(const AcGePoint2d& pnt, const AcGeTol& tol) const
{
    const double e = tol.equalPoint();
    if (!mIsBox)
        return inParallelogram(pnt, e);
    return pnt.x >= mMin.x - e && pnt.x <= mMax.x + e && pnt.y >= mMin.y - e && pnt.y <= mMax.y + e;
}

void AcGeBoundBlock2d::getMinMaxPoints(AcGePoint2d& point1, AcGePoint2d& point2) const
{
    point1 = mMin;
    point2 = mMax;
}

AcGeBoundBlock2d& AcGeBoundBlock2d::set(const AcGePoint2d& point1, const AcGePoint2d& point2)
{
    mIsBox = true;
    mMin.set(std::min(point1.x, point2.x), std::min(point1.y, point2.y));
    mMax.set(std::max(point1.x, point2.x), std::max(point1.y, point2.y));
    return *this;
}

AcGeBoundBlock2d& AcGeBoundBlock2d::set(const AcGePoint2d& base, const AcGeVector2d& dir1, const AcGeVector2d& dir2)
{
    mBase = base;
    mDir1 = dir1;
    mDir2 = dir2;
    const AcGePoint2d corners[4] = {base, base + dir1, base + dir1 + dir2, base + dir2};
    mMin = mMax = corners[0];
    // Sides may point any way, so all four corners count: base (0,0) with sides (2,1) and (-1,1)
    // gives extents (-1,0)-(2,2).
    for (int i = 1; i < 4; ++i)
    {
        mMin.set(std::min(mMin.x, corners[i].x), std::min(mMin.y, corners[i].y));
        mMax.set(std::max(mMax.x, corners[i].x), std::max(mMax.y, corners[i].y));
    }
    mIsBox = false;
    return *this;
}

AcGePoint2d AcGeBoundBlock2d::getBasePoint() const
{
    return mIsBox ? mMin : mBase;
}

AcGeVector2d AcGeBoundBlock2d::getDirection1() const
{
    return mIsBox ? AcGeVector2d(mMax.x - mMin.x, 0.0) : mDir1;
}

AcGeVector2d AcGeBoundBlock2d::getDirection2() const
{
    return mIsBox ? AcGeVector2d(0.0, mMax.y - mMin.y) : mDir2;
}

void AcGeBoundBlock2d::toBox()
{
    // Switching the flag is enough, as mMin and mMax already hold the extents; mBase, mDir1 and
    // mDir2 keep old values that are ignored from here on.
    mIsBox = true;
}

bool AcGeBoundBlock2d::inParallelogram(const AcGePoint2d& point, double e) const
{
    // The point in the frame of the two sides: p = base + s·dir1 + t·dir2.
    const AcGeVector2d d = point - mBase;
    const double det = mDir1.x * mDir2.y - mDir1.y * mDir2.x;
    if (std::fabs(det) <= 1e-300)
    {
        // A flat parallelogram is a segment along its longer side (or a point): inside means
        // within e of it.
        const AcGeVector2d side = mDir1.length() >= mDir2.length() ? mDir1 : mDir2;
        const double length = side.length();
        if (length <= e)
            return d.length() <= e;
        const double along = d.dotProduct(side) / length;
        const double across = std::fabs(d.x * side.y - d.y * side.x) / length;
        return across <= e && along >= -e && along <= length + e;
    }
    // Cramer's rule: sides (2,0) and (1,1) with d = (2,0.5) give det 2, s 0.75 and t 0.5.
    const double s = (d.x * mDir2.y - d.y * mDir2.x) / det;
    const double t = (mDir1.x * d.y - mDir1.y * d.x) / det;
    // Widen by e measured across each side.
    const double es = e * mDir2.length() / std::fabs(det);
    // |det| over the length of dir1 is the height across dir1, so a height of 2 and e of 0.1 widen
    // t by 0.05.
    const double et = e * mDir1.length() / std::fabs(det);
    return s >= -es && s <= 1.0 + es && t >= -et && t <= 1.0 + et;
}

AcGeBoundBlock2d& AcGeBoundBlock2d::extend(const AcGePoint2d& point)
{
    toBox();
    mMin.set(std::min(mMin.x, point.x), std::min(mMin.y, point.y));
    mMax.set(std::max(mMax.x, point.x), std::max(mMax.y, point.y));
    return *this;
}

AcGeBoundBlock2d& AcGeBoundBlock2d::swell(double distance)
{
    toBox();
    for (unsigned int i = 0; i < 2; ++i)
    {
        double lo = mMin[i] - distance, hi = mMax[i] + distance;
        // Each axis collapses to its middle by itself: a 2 by 10 box swelled by -3 becomes a
        // segment 4 long, not a point.
        if (lo > hi)
            lo = hi = 0.5 * (mMin[i] + mMax[i]);
        mMin[i] = lo;
        mMax[i] = hi;
    }
    return *this;
}

bool AcGeBoundBlock2d::contains(const AcGePoint2d& point) const
{
    if (!mIsBox)
        return inParallelogram(point, 0.0);
    return point.x >= mMin.x && point.x <= mMax.x && point.y >= mMin.y && point.y <= mMax.y;
}

bool AcGeBoundBlock2d::isDisjoint(const AcGeBoundBlock2d& block) const
{
    // For parallelograms a false answer proves only that the extents meet; the shapes themselves
    // may still be apart.
    return block.mMin.x > mMax.x || block.mMax.x < mMin.x || block.mMin.y > mMax.y || block.mMax.y < mMin.y;
}
