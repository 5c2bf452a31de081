#pragma once
// The unbounded 3D line: evalPoint(t) = pointOnLine() + t * v over every real t, where v is
// the vector it was set with (through two points: the second point minus the first).

#include "ge/AcGeLinearEnt3d.h"

class AcGeLine3d : public AcGeLinearEnt3d
{
public:
    // The X axis.
    AcGeLine3d();
    AcGeLine3d(const AcGePoint3d& pnt, const AcGeVector3d& vec);
    AcGeLine3d(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2);

    static const AcGeLine3d kXAxis;
    static const AcGeLine3d kYAxis;
    static const AcGeLine3d kZAxis;

    AcGeLine3d& set(const AcGePoint3d& pnt, const AcGeVector3d& vec);
    AcGeLine3d& set(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2);

    AcGe::EntityId type() const override { return AcGe::kLine3d; }
    AcGeLine3d* copy() const override { return new AcGeLine3d(*this); }
    // Both are lines through the same points (either direction).
    bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const override;

    void getInterval(AcGeInterval& range) const override;
    using AcGeCurve3d::getInterval;
    // Turns the vector round; the line stays where it is.
    AcGeLine3d& reverseParam() override;
    // A line has no end: splitting it answers no pieces (both null).
    void getSplitCurves(double param, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const override;
};
