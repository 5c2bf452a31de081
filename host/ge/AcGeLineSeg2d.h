#pragma once
// The 2D line segment: evalPoint(t) = startPoint() + t * (endPoint() - startPoint()), the
// start at parameter 0 and the end at parameter 1.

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

    AcGePoint2d startPoint() const { return mPoint; }
    AcGePoint2d endPoint() const { return mPoint + mVector; }
    AcGePoint2d midPoint() const { return mPoint + 0.5 * mVector; }
    // (1 - blendCoeff) * start + blendCoeff * end.
    AcGePoint2d baryComb(double blendCoeff) const { return mPoint + blendCoeff * mVector; }
    // The distance from the start to the end.
    double length() const { return mVector.length(); }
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
    // Swaps the end points.
    AcGeLineSeg2d& reverseParam() override;
    // Two segments meeting at the parameter's point; the piece at or beyond an end is null
    // and the other piece is a copy of the whole segment.
    void getSplitCurves(double param, AcGeCurve2d*& piece1, AcGeCurve2d*& piece2) const override;
};
