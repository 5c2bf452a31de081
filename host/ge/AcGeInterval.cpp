/*
 * Keeps two optional bounds, each paired with a flag, and answers membership, intersection and
 * equality with a tolerance. A bound's number counts only while its flag is set, so the tests look
 * at the flag before the number. The two-bound set orders its arguments, whereas setLower and
 * setUpper store theirs as given and can leave the lower bound above the upper one.
 */
#include "ge/AcGeInterval.h"

#include <algorithm>
#include <cmath>

AcGeInterval::AcGeInterval(double tol) : mTol(tol) {}

AcGeInterval::AcGeInterval(double lower, double upper, double tol) : mTol(tol)
{
    set(lower, upper);
}

AcGeInterval::AcGeInterval(bool boundedBelow, double bound, double tol) : mTol(tol)
{
    set(boundedBelow, bound);
}

double AcGeInterval::element() const
{
    if (mBoundedBelow)
        return mLower;
    if (mBoundedAbove)
        return mUpper;
    return 0.0;
}

double AcGeInterval::length() const
{
    // An interval bounded at one end answers -1 as well, not just one open at both ends.
    return isBounded() ? mUpper - mLower : -1.0;
}

AcGeInterval& AcGeInterval::set(double lower, double upper)
{
    mLower = std::min(lower, upper);
    mUpper = std::max(lower, upper);
    mBoundedBelow = mBoundedAbove = true;
    return *this;
}

AcGeInterval& AcGeInterval::set(bool boundedBelow, double bound)
{
    mBoundedBelow = boundedBelow;
    mBoundedAbove = !boundedBelow;
    mLower = mUpper = bound;
    return *this;
}

AcGeInterval& AcGeInterval::set()
{
    mBoundedBelow = mBoundedAbove = false;
    mLower = mUpper = 0.0;
    return *this;
}

AcGeInterval& AcGeInterval::setUpper(double upper)
{
    mUpper = upper;
    mBoundedAbove = true;
    return *this;
}

AcGeInterval& AcGeInterval::setLower(double lower)
{
    mLower = lower;
    mBoundedBelow = true;
    return *this;
}

AcGeInterval& AcGeInterval::setTolerance(double tol)
{
    mTol = tol;
    return *this;
}

bool AcGeInterval::isSingleton() const
{
    return isBounded() && std::fabs(mUpper - mLower) <= mTol;
}

bool AcGeInterval::contains(double val) const
{
    // The tolerance widens the interval outwards: for [0, 1] with tolerance 0.1, 1.05 is inside
    // and 1.2 is not. An open end skips its test.
    if (mBoundedBelow && val < mLower - mTol)
        return false;
    if (mBoundedAbove && val > mUpper + mTol)
        return false;
    return true;
}

bool AcGeInterval::contains(const AcGeInterval& other) const
{
    // An end that is open in the other interval cannot fit inside a bounded end here, so it fails
    // before the numbers are compared.
    if (mBoundedBelow && (!other.mBoundedBelow || other.mLower < mLower - mTol))
        return false;
    if (mBoundedAbove && (!other.mBoundedAbove || other.mUpper > mUpper + mTol))
        return false;
    return true;
}

bool AcGeInterval::intersectWith(const AcGeInterval& other, AcGeInterval& result) const
{
    // Working in a local leaves the caller's result untouched on failure and lets it be one of the
    // two operands. The answer carries this interval's tolerance, not the other's.
    AcGeInterval r(mTol);
    if (mBoundedBelow || other.mBoundedBelow)
    {
        double lower = mBoundedBelow ? mLower : other.mLower;
        // When both have a lower bound the larger wins, and below the smaller upper bound wins:
        // [0, 5] and [3, 9] give [3, 5].
        if (mBoundedBelow && other.mBoundedBelow)
            lower = std::max(mLower, other.mLower);
        r.setLower(lower);
    }
    if (mBoundedAbove || other.mBoundedAbove)
    {
        double upper = mBoundedAbove ? mUpper : other.mUpper;
        if (mBoundedAbove && other.mBoundedAbove)
            upper = std::min(mUpper, other.mUpper);
        r.setUpper(upper);
    }
    if (r.isBounded() && r.mLower > r.mUpper)
    {
        // With tolerance 0.1, [0, 1] and [1.05, 2] leave a gap of 0.05, which is accepted and
        // collapsed to the single value 1.05.
        if (r.mLower - r.mUpper > mTol)
            return false;
        r.mUpper = r.mLower; // they touch within the tolerance: a single value
    }
    result = r;
    return true;
}

bool AcGeInterval::isDisjoint(const AcGeInterval& other) const
{
    AcGeInterval common;
    return !intersectWith(other, common);
}

bool AcGeInterval::operator==(const AcGeInterval& other) const
{
    // Boundedness must match exactly; the bounds are then compared with the left operand's
    // tolerance.
    if (mBoundedBelow != other.mBoundedBelow || mBoundedAbove != other.mBoundedAbove)
        return false;
    if (mBoundedBelow && std::fabs(mLower - other.mLower) > mTol)
        return false;
    if (mBoundedAbove && std::fabs(mUpper - other.mUpper) > mTol)
        return false;
    return true;
}

bool AcGeInterval::isEqualAtUpper(double value) const
{
    return mBoundedAbove && std::fabs(mUpper - value) <= mTol;
}

bool AcGeInterval::isEqualAtLower(double value) const
{
    return mBoundedBelow && std::fabs(mLower - value) <= mTol;
}
