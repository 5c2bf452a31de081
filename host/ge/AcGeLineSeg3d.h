#pragma once
// The 3D line segment: evalPoint(t) = pointOnLine() + t * v over a parameter interval
// [lower, upper]. Constructors and `set` make the interval [0, 1], the start at parameter 0
// and the end at parameter 1 (v is the end point minus the start point); `setInterval` trims
// or extends the segment along the same line by changing the interval alone, so the start
// and end points are then the points at the bounds.

#include "ge/AcGeLinearEnt3d.h"

class AcGeLineSeg3d : public AcGeLinearEnt3d
{
public:
    // From (0, 0, 0) to (1, 0, 0).
    AcGeLineSeg3d();
    AcGeLineSeg3d(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2);
    // From `pnt` to `pnt + vec`.
    AcGeLineSeg3d(const AcGePoint3d& pnt, const AcGeVector3d& vec);

    AcGeLineSeg3d& set(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2);
    AcGeLineSeg3d& set(const AcGePoint3d& pnt, const AcGeVector3d& vec);

    AcGePoint3d startPoint() const { return mPoint + mLower * mVector; }
    AcGePoint3d endPoint() const { return mPoint + mUpper * mVector; }
    AcGePoint3d midPoint() const { return mPoint + (0.5 * (mLower + mUpper)) * mVector; }
    // (1 - blendCoeff) * start + blendCoeff * end.
    AcGePoint3d baryComb(double blendCoeff) const
    {
        return mPoint + (mLower + blendCoeff * (mUpper - mLower)) * mVector;
    }
    // The distance from the start to the end.
    double length() const { return (mUpper - mLower) * mVector.length(); }
    using AcGeLinearEnt3d::length;
    // The bisecting plane: through the middle point, its normal the segment's direction.
    void getBisector(AcGePlane& plane) const;

    AcGe::EntityId type() const override { return AcGe::kLineSeg3d; }
    AcGeLineSeg3d* copy() const override { return new AcGeLineSeg3d(*this); }
    // The same two end points, in either order.
    bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const override;

    void getInterval(AcGeInterval& range) const override;
    using AcGeCurve3d::getInterval;
    // Any bounded interval with lower <= upper (a single value makes a segment of no length);
    // false for an unbounded, reversed or non-finite one.
    bool setInterval(const AcGeInterval& range) override;
    // Swaps the end points; the interval stays and the vector turns round.
    AcGeLineSeg3d& reverseParam() override;
    // Two segments meeting at the parameter's point, each a copy over its part of the
    // interval (the parameterisation is kept); the piece at or beyond an end is null and the
    // other piece is a copy of the whole segment.
    void getSplitCurves(double param, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const override;

private:
    double mLower = 0.0;
    double mUpper = 1.0;
};
