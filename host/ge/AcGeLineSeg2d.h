#pragma once
// The 2D line segment: evalPoint(t) = pointOnLine() + t * v over a parameter interval
// [lower, upper]. Constructors and `set` make the interval [0, 1], the start at parameter 0
// and the end at parameter 1 (v is the end point minus the start point); `setInterval` trims
// or extends the segment along the same line by changing the interval alone, so the start
// and end points are then the points at the bounds.

#include "ge/AcGeLinearEnt2d.h"

class AcGeLine2d;

class AcGeLineSeg2d : public AcGeLinearEnt2d
{
public:
    // From (0, 0) to (1, 0).
    AcGeLineSeg2d();
    AcGeLineSeg2d(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2);
    // From `pnt` to `pnt + vec`.
    AcGeLineSeg2d(const AcGePoint2d& pnt, const AcGeVector2d& vec);

    AcGeLineSeg2d& set(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2);
    AcGeLineSeg2d& set(const AcGePoint2d& pnt, const AcGeVector2d& vec);

    AcGePoint2d startPoint() const { return mPoint + mLower * mVector; }
    AcGePoint2d endPoint() const { return mPoint + mUpper * mVector; }
    AcGePoint2d midPoint() const { return mPoint + (0.5 * (mLower + mUpper)) * mVector; }
    // (1 - blendCoeff) * start + blendCoeff * end.
    AcGePoint2d baryComb(double blendCoeff) const
    {
        return mPoint + (mLower + blendCoeff * (mUpper - mLower)) * mVector;
    }
    // The distance from the start to the end.
    double length() const { return (mUpper - mLower) * mVector.length(); }
    using AcGeLinearEnt2d::length;
    // The perpendicular bisector: the line through the middle point along the left-hand
    // normal of the segment's direction.
    void getBisector(AcGeLine2d& line) const;

    AcGe::EntityId type() const override { return AcGe::kLineSeg2d; }
    AcGeLineSeg2d* copy() const override { return new AcGeLineSeg2d(*this); }
    // The same two end points, in either order.
    bool isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol = AcGeContext::gTol) const override;

    void getInterval(AcGeInterval& range) const override;
    using AcGeCurve2d::getInterval;
    // Any bounded interval with lower <= upper (a single value makes a segment of no length);
    // false for an unbounded, reversed or non-finite one.
    bool setInterval(const AcGeInterval& range) override;
    // Swaps the end points; the interval stays and the vector turns round.
    AcGeLineSeg2d& reverseParam() override;
    // Two segments meeting at the parameter's point, each a copy over its part of the
    // interval (the parameterisation is kept); the piece at or beyond an end is null and the
    // other piece is a copy of the whole segment.
    void getSplitCurves(double param, AcGeCurve2d*& piece1, AcGeCurve2d*& piece2) const override;

private:
    double mLower = 0.0;
    double mUpper = 1.0;
};
