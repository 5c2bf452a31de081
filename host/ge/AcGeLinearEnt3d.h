#pragma once
// The base of the straight 3D curves: the unbounded line, the ray and the line segment.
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

#include "ge/AcGeCurve3d.h"

class AcGeLine3d;

class AcGeLinearEnt3d : public AcGeCurve3d
{
public:
    // The single point the two entities share, within their extents. Entities passing within
    // the point tolerance of each other intersect (at the middle of their closest points);
    // parallel entities intersect only when they are collinear and share exactly one end point
    // (no overlap). False otherwise, `intPnt` unchanged.
    bool intersectWith(const AcGeLinearEnt3d& line, AcGePoint3d& intPnt,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    // The point where the entity crosses the plane, within its extent. False for an entity
    // parallel to the plane (also when it lies in it).
    bool intersectWith(const AcGePlane& plane, AcGePoint3d& intPnt,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    // The common piece of two collinear entities as a new object that the caller deletes: a
    // line when both are lines, a ray when the common piece is unbounded at one side, else a
    // segment. It runs in this entity's direction, except a common ray that is unbounded
    // backwards: a ray starts where it starts and runs against that direction. False (and
    // null) when they are not collinear or share at most one point.
    bool overlap(const AcGeLinearEnt3d& line, AcGeLinearEnt3d*& overlap,
                 const AcGeTol& tol = AcGeContext::gTol) const;
    // The crossing of the two entities seen along `projDir`: their images on a plane across
    // that direction meet in one point within both extents. Answers the point of each entity
    // that lies there. False, and the points unchanged, when the images are parallel (or
    // coincide) or do not reach each other; an entity along `projDir` is seen as a point.
    bool projIntersectWith(const AcGeLinearEnt3d& line, const AcGeVector3d& projDir,
                           AcGePoint3d& pntOnThisLine, AcGePoint3d& pntOnOtherLine,
                           const AcGeTol& tol = AcGeContext::gTol) const;

    bool isParallelTo(const AcGeLinearEnt3d& line, const AcGeTol& tol = AcGeContext::gTol) const;
    bool isPerpendicularTo(const AcGeLinearEnt3d& line, const AcGeTol& tol = AcGeContext::gTol) const;
    // Parallel and on one unbounded line (extents ignored).
    bool isColinearTo(const AcGeLinearEnt3d& line, const AcGeTol& tol = AcGeContext::gTol) const;

    // The point at parameter 0 (the start of a ray, and of a segment whose interval starts at 0).
    AcGePoint3d pointOnLine() const { return mPoint; }
    // The unit direction of travel; the zero vector for a degenerate entity.
    AcGeVector3d direction() const;
    // The unbounded line through this entity, with the same parameterisation.
    void getLine(AcGeLine3d& line) const;

    AcGePoint3d evalPoint(double param) const override;
    AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const override;

    AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    double distanceTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    double paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;

    using AcGeCurve3d::isOn;
    bool isOn(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    bool isOn(const AcGePoint3d& pnt, double& param, const AcGeTol& tol = AcGeContext::gTol) const override;

    bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const override;

    using AcGeCurve3d::length;
    double length(double fromParam, double toParam,
                  double tol = AcGeContext::gTol.equalPoint()) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = AcGeContext::gTol.equalPoint()) const override;

    using AcGeCurve3d::getSamplePoints;
    // A straight piece needs no inner points: the two ends.
    void getSamplePoints(double fromParam, double toParam, double approxEps, AcGePoint3dArray& pointArray,
                         AcGeDoubleArray& paramArray) const override;

    // The same kind of entity moved by `distance` along planeNormal x direction (to the left
    // seen from the tip of the normal). Nothing when the entity runs along the normal.
    void getTrimmedOffset(double distance, const AcGeVector3d& planeNormal,
                          AcGeVoidPointerArray& offsetCurveList,
                          AcGe::OffsetCrvExtType extensionType = AcGe::kFillet,
                          const AcGeTol& tol = AcGeContext::gTol) const override;

    // Exact boxes; an unbounded side reaches to infinity along the axes it is not parallel to.
    AcGeBoundBlock3d orthoBoundBlock() const override;
    AcGeBoundBlock3d orthoBoundBlock(const AcGeInterval& range) const override;

    AcGePoint3d projClosestPointTo(const AcGePoint3d& pnt, const AcGeVector3d& projectDirection,
                                   const AcGeTol& tol = AcGeContext::gTol) const override;
    // Always true: a plane through the entity (its normal the perpendicular vector of the
    // direction).
    bool isPlanar(AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const override;

    AcGeEntity3d& transformBy(const AcGeMatrix3d& xfm) override;

    AcGeLinearEnt3d* copy() const override = 0;

protected:
    AcGeLinearEnt3d(const AcGePoint3d& pnt, const AcGeVector3d& vec) : mPoint(pnt), mVector(vec) {}
    AcGeLinearEnt3d(const AcGeLinearEnt3d&) = default;
    AcGeLinearEnt3d& operator=(const AcGeLinearEnt3d&) = default;

    // The parameter extent: lower and upper bounds, infinite where unbounded.
    void paramRange(double& lower, double& upper) const;
    // `param` moved into the extent.
    double clampParam(double param) const;

    AcGePoint3d mPoint;
    AcGeVector3d mVector;
};
