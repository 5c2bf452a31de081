#pragma once
// The 3D ray: evalPoint(t) = pointOnLine() + t * v for t >= 0, starting at pointOnLine().

#include "ge/AcGeLinearEnt3d.h"

class AcGeRay3d : public AcGeLinearEnt3d
{
public:
    // From the origin along +X.
    AcGeRay3d();
    AcGeRay3d(const AcGePoint3d& pnt, const AcGeVector3d& vec);
    // From `pnt1` through `pnt2` (which lies at parameter 1).
    AcGeRay3d(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2);

    AcGeRay3d& set(const AcGePoint3d& pnt, const AcGeVector3d& vec);
    AcGeRay3d& set(const AcGePoint3d& pnt1, const AcGePoint3d& pnt2);

    AcGe::EntityId type() const override { return AcGe::kRay3d; }
    AcGeRay3d* copy() const override { return new AcGeRay3d(*this); }
    // The same start point and the same direction.
    bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const override;

    void getInterval(AcGeInterval& range) const override;
    using AcGeCurve3d::getInterval;
    // A ray travelled backwards is not a ray: the ray stays unchanged.
    AcGeRay3d& reverseParam() override;
    // A segment from the start to the parameter's point and a ray from there on; at or before
    // the start the first piece is null and the second a copy.
    void getSplitCurves(double param, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const override;
};
