#pragma once
// The unbounded 2D line: evalPoint(t) = pointOnLine() + t * v over every real t, where v is
// the vector it was set with (through two points: the second point minus the first).

#include "ge/AcGeLinearEnt2d.h"

class AcGeLine2d : public AcGeLinearEnt2d
{
public:
    // The X axis.
    AcGeLine2d();
    AcGeLine2d(const AcGePoint2d& pnt, const AcGeVector2d& vec);
    AcGeLine2d(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2);

    static const AcGeLine2d kXAxis;
    static const AcGeLine2d kYAxis;

    AcGeLine2d& set(const AcGePoint2d& pnt, const AcGeVector2d& vec);
    AcGeLine2d& set(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2);

    AcGe::EntityId type() const override { return AcGe::kLine2d; }
    AcGeLine2d* copy() const override { return new AcGeLine2d(*this); }
    // Both are lines through the same points (either direction).
    bool isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol = AcGeContext::gTol) const override;

    void getInterval(AcGeInterval& range) const override;
    using AcGeCurve2d::getInterval;
    // Turns the vector round; the line stays where it is.
    AcGeLine2d& reverseParam() override;
    // A line has no end: splitting it answers no pieces (both null).
    void getSplitCurves(double param, AcGeCurve2d*& piece1, AcGeCurve2d*& piece2) const override;
};
