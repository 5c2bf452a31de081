#pragma once
// The base of the straight 2D curves: the unbounded line, the ray and the line segment.
//
// A linear entity is a point and a vector. Its parameterisation is
//     evalPoint(t) = pointOnLine() + t * v
// where v is the vector the entity was set with, not normalised: for a segment v is the end
// point minus the start point, so the start lies at parameter 0 and the end at parameter 1
// until the segment's interval is trimmed or extended; for a line or a ray built through two
// points the second point lies at parameter 1. `direction` answers the unit vector of v.
// Every query that asks about the entity itself (isOn, closestPointTo, intersectWith,
// overlap) honours its extent, the parameter interval: a segment is limited at both ends, a
// ray at its start.

#include "ge/AcGeCurve2d.h"

class AcGeLine2d;

class AcGeLinearEnt2d : public AcGeCurve2d
{
public:
    // The single point the two entities share, within their extents. Entities touching within
    // the point tolerance intersect; parallel entities intersect only when they are collinear
    // and share exactly one end point (no overlap). False otherwise, `intPnt` unchanged.
    bool intersectWith(const AcGeLinearEnt2d& line, AcGePoint2d& intPnt,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    // The common piece of two collinear entities as a new object that the caller deletes: a
    // line when both are lines, a ray when the common piece is unbounded at one side, else a
    // segment. It runs in this entity's direction, except a common ray that is unbounded
    // backwards: a ray starts where it starts and runs against that direction. False (and
    // null) when they are not collinear or share at most one point.
    bool overlap(const AcGeLinearEnt2d& line, AcGeLinearEnt2d*& overlap,
                 const AcGeTol& tol = AcGeContext::gTol) const;

    bool isParallelTo(const AcGeLinearEnt2d& line, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeLinearEnt2d& line, const AcGeTol& tol = AcGeContext::gTol) const;
    // Parallel and on one unbounded line (extents ignored).
    bool isColinearTo(const AcGeLinearEnt2d& line, const AcGeTol& tol = AcGeContext::gTol) const;

    // The unbounded line through `pnt` whose vector is the unit left-hand normal of this
    // entity's direction (the direction turned +90 degrees).
    void getPerpLine(const AcGePoint2d& pnt, AcGeLine2d& perpLine) const;
    // The point at parameter 0 (the start of a ray, and of a segment whose interval starts at 0).
    AcGePoint2d pointOnLine() const { return mPoint; }
    // The unit direction of travel; the zero vector for a degenerate entity.
    AcGeVector2d direction() const;
    // The unbounded line through this entity, with the same parameterisation.
    void getLine(AcGeLine2d& line) const;

    AcGePoint2d evalPoint(double param) const override;
    AcGePoint2d evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const override;

    AcGePoint2d closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    double distanceTo(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    double paramOf(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;

    using AcGeCurve2d::isOn;
    bool isOn(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    bool isOn(const AcGePoint2d& pnt, double& param, const AcGeTol& tol = AcGeContext::gTol) const override;

    bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const override;

    using AcGeCurve2d::length;
    double length(double fromParam, double toParam,
                  double tol = AcGeContext::gTol.equalPoint()) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = AcGeContext::gTol.equalPoint()) const override;

    using AcGeCurve2d::getSamplePoints;
    // A straight piece needs no inner points: the two ends.
    void getSamplePoints(double fromParam, double toParam, double approxEps, AcGePoint2dArray& pointArray,
                         AcGeDoubleArray& paramArray) const override;

    // The same kind of entity moved by `distance` to the left of the direction of travel.
    void getTrimmedOffset(double distance, AcGeVoidPointerArray& offsetCurveList,
                          AcGe::OffsetCrvExtType extensionType = AcGe::kFillet,
                          const AcGeTol& tol = AcGeContext::gTol) const override;

    // Exact boxes; an unbounded side reaches to infinity along the axes it is not parallel to.
    AcGeBoundBlock2d orthoBoundBlock() const override;
    AcGeBoundBlock2d orthoBoundBlock(const AcGeInterval& range) const override;

    AcGeEntity2d& transformBy(const AcGeMatrix2d& xfm) override;

    AcGeLinearEnt2d* copy() const override = 0;

protected:
    AcGeLinearEnt2d(const AcGePoint2d& pnt, const AcGeVector2d& vec) : mPoint(pnt), mVector(vec) {}
    AcGeLinearEnt2d(const AcGeLinearEnt2d&) = default;
    AcGeLinearEnt2d& operator=(const AcGeLinearEnt2d&) = default;

    // The parameter extent: lower and upper bounds, infinite where unbounded.
    void paramRange(double& lower, double& upper) const;
    // `param` moved into the extent.
    double clampParam(double param) const;

    AcGePoint2d mPoint;
    AcGeVector2d mVector;
};
