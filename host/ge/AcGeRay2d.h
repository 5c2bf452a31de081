#pragma once
// The 2D ray: evalPoint(t) = pointOnLine() + t * v for t >= 0, starting at pointOnLine().

#include "ge/AcGeLinearEnt2d.h"

class AcGeRay2d : public AcGeLinearEnt2d
{
public:
    // From the origin along +X.
    AcGeRay2d();
    AcGeRay2d(const AcGePoint2d& pnt, const AcGeVector2d& vec);
    // From `pnt1` through `pnt2` (which lies at parameter 1).
    AcGeRay2d(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2);

    AcGeRay2d& set(const AcGePoint2d& pnt, const AcGeVector2d& vec);
    AcGeRay2d& set(const AcGePoint2d& pnt1, const AcGePoint2d& pnt2);

    AcGe::EntityId type() const override { return AcGe::kRay2d; }
    AcGeRay2d* copy() const override { return new AcGeRay2d(*this); }
    // The same start point and the same direction.
    bool isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol = AcGeContext::gTol) const override;

    void getInterval(AcGeInterval& range) const override;
    using AcGeCurve2d::getInterval;
    // A ray travelled backwards is not a ray: the ray stays unchanged.
    AcGeRay2d& reverseParam() override;
    // A segment from the start to the parameter's point and a ray from there on; at or before
    // the start the first piece is null and the second a copy.
    void getSplitCurves(double param, AcGeCurve2d*& piece1, AcGeCurve2d*& piece2) const override;
};
