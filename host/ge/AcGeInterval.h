#pragma once
// A parameter interval, bounded or unbounded at either end, with its own tolerance for the
// tests of membership and equality at the bounds.

class AcGeInterval
{
public:
    // Unbounded at both ends.
    explicit AcGeInterval(double tol = 1e-12);
    // [lower, upper]; the bounds are put in order.
    AcGeInterval(double lower, double upper, double tol = 1e-12);
    // Bounded below at `bound` (boundedBelow true), else bounded above at it.
    AcGeInterval(bool boundedBelow, double bound, double tol = 1e-12);

    // A bound of an unbounded end is meaningless and answered as 0.
    double lowerBound() const { return mBoundedBelow ? mLower : 0.0; }
    double upperBound() const { return mBoundedAbove ? mUpper : 0.0; }
    void getBounds(double& lower, double& upper) const
    {
        lower = lowerBound();
        upper = upperBound();
    }
    // A value of the interval: the lower bound, else the upper bound, else 0.
    double element() const;
    // upper - lower; -1 for an unbounded interval.
    double length() const;
    double tolerance() const { return mTol; }

    AcGeInterval& set(double lower, double upper);
    AcGeInterval& set(bool boundedBelow, double bound);
    AcGeInterval& set(); // unbounded at both ends
    AcGeInterval& setUpper(double upper);
    AcGeInterval& setLower(double lower);
    AcGeInterval& setTolerance(double tol);

    bool isBounded() const { return mBoundedBelow && mBoundedAbove; }
    bool isBoundedAbove() const { return mBoundedAbove; }
    bool isBoundedBelow() const { return mBoundedBelow; }
    bool isUnBounded() const { return !mBoundedBelow && !mBoundedAbove; }
    // Bounded with the bounds within the tolerance of each other.
    bool isSingleton() const;

    // Membership with the interval's tolerance at the bounds.
    bool contains(double val) const;
    bool contains(const AcGeInterval& other) const;
    // The common part; false (and `result` unchanged) when the intervals do not meet.
    bool intersectWith(const AcGeInterval& other, AcGeInterval& result) const;
    bool isDisjoint(const AcGeInterval& other) const;
    // Same boundedness and bounds within the tolerance.
    bool operator==(const AcGeInterval& other) const;
    bool operator!=(const AcGeInterval& other) const { return !(*this == other); }
    bool isEqualAtUpper(double value) const;
    bool isEqualAtLower(double value) const;

private:
    double mLower = 0.0;
    double mUpper = 0.0;
    double mTol = 1e-12;
    bool mBoundedBelow = false;
    bool mBoundedAbove = false;
};
