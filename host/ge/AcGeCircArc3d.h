#pragma once
// A circular arc in space: centre, unit normal, a unit reference vector perpendicular to it,
// radius and two angles measured from the reference vector counter-clockwise about the
// normal (right-handed). The parameter of a point is its angle: the arc runs over
// [startAng, endAng] with 0 <= startAng < 2*pi and 0 <= endAng - startAng <= 2*pi.
//
// The arc through three points starts at the first: its reference vector points from the
// centre to that point (start angle 0) and its normal makes the arc run through the second
// point. Three points that are one point give the arc of no radius at it; three collinear
// points, or two coincident ones, leave the arc unchanged.

#include "ge/AcGeCurve3d.h"

class AcGeLinearEnt3d;
class AcGeLine3d;

class AcGeCircArc3d : public AcGeCurve3d
{
public:
    // The unit circle about the origin in the XY plane, starting on the X axis.
    AcGeCircArc3d();
    // The full circle; the reference vector is the normal's `perpVector`.
    AcGeCircArc3d(const AcGePoint3d& cent, const AcGeVector3d& nrm, double radius);
    AcGeCircArc3d(const AcGePoint3d& cent, const AcGeVector3d& nrm, const AcGeVector3d& refVec, double radius,
                  double startAngle = 0.0, double endAngle = 6.28318530717958647692);
    AcGeCircArc3d(const AcGePoint3d& startPoint, const AcGePoint3d& pnt, const AcGePoint3d& endPoint);
    AcGeCircArc3d(const AcGeCircArc3d&) = default;
    AcGeCircArc3d& operator=(const AcGeCircArc3d&) = default;

    AcGePoint3d center() const { return mCenter; }
    AcGeVector3d normal() const { return mNormal; }
    AcGeVector3d refVec() const { return mRefVec; }
    double radius() const { return mRadius; }
    double startAng() const { return mStartAng; }
    double endAng() const { return mEndAng; }
    AcGePoint3d startPoint() const;
    AcGePoint3d endPoint() const;
    // The plane of the arc: through the centre, with the arc's normal.
    void getPlane(AcGePlane& plane) const;

    // True when the point lies in the arc's plane and strictly inside its full circle.
    bool isInside(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
    // The line through a point of the arc, tangent to it. Its unit direction runs against the
    // arc's direction of travel (clockwise about the normal): callers that follow the arc take
    // the reverse of the line's direction. False, and the line unchanged, when the point is not
    // on the arc or the arc has no radius.
    bool tangent(const AcGePoint3d& pnt, AcGeLine3d& line, const AcGeTol& tol = AcGeContext::gTol) const;

    // Intersections bounded by both entities. A line in the arc's plane meets it in up to two
    // points in the order of the line's parameter (one at tangency within the tolerance); a
    // line across the plane in at most one. Two arcs in one plane: up to two points, the
    // first to the left (about this normal) of the line from this centre to the other centre;
    // coincident circles give none. Arcs in different planes meet on the planes' common line.
    bool intersectWith(const AcGeLinearEnt3d& line, int& intn, AcGePoint3d& p1, AcGePoint3d& p2,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    bool intersectWith(const AcGeCircArc3d& arc, int& intn, AcGePoint3d& p1, AcGePoint3d& p2,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    // Intersections with a line, ray or segment seen along `projDir` (the arc's image is an
    // ellipse on a plane across that direction), bounded by both entities, in the order of the
    // line's parameter: the points of the arc and the matching points of the line. Images that
    // touch within the tolerance give one point. A line along `projDir` is seen as a point; an
    // arc seen edge-on meets only a line crossing its image. Answers whether there is any.
    bool projIntersectWith(const AcGeLinearEnt3d& line, const AcGeVector3d& projDir, int& numInt,
                           AcGePoint3d& pntOnArc1, AcGePoint3d& pntOnArc2, AcGePoint3d& pntOnLine1,
                           AcGePoint3d& pntOnLine2, const AcGeTol& tol = AcGeContext::gTol) const;
    // Intersections with a plane, in the order of the arc's parameter; an arc lying in the
    // plane gives none (false).
    bool intersectWith(const AcGePlane& plane, int& intn, AcGePoint3d& p1, AcGePoint3d& p2,
                       const AcGeTol& tol = AcGeContext::gTol) const;

    AcGeCircArc3d& setCenter(const AcGePoint3d& cent);
    AcGeCircArc3d& setRadius(double radius);
    AcGeCircArc3d& setAngles(double startAng, double endAng);
    AcGeCircArc3d& set(const AcGePoint3d& cent, const AcGeVector3d& nrm, double radius);
    AcGeCircArc3d& set(const AcGePoint3d& cent, const AcGeVector3d& nrm, const AcGeVector3d& refVec,
                       double radius, double startAngle, double endAngle);
    AcGeCircArc3d& set(const AcGePoint3d& startPoint, const AcGePoint3d& pnt, const AcGePoint3d& endPoint);

    // Curve protocol.
    AcGe::EntityId type() const override;
    AcGeCircArc3d* copy() const override;
    bool isEqualTo(const AcGeEntity3d& other, const AcGeTol& tol = AcGeContext::gTol) const override;
    // Similarity transforms only (rotation, translation, uniform scale, mirror); any other
    // matrix leaves the arc unchanged, since its image is no circle.
    AcGeCircArc3d& transformBy(const AcGeMatrix3d& xfm) override;

    void getInterval(AcGeInterval& range) const override;
    using AcGeCurve3d::getInterval;
    // The arc over the angles [lower, upper] the arc's way, as `setAngles` makes it (the
    // lower bound is kept in [0, 2*pi) by whole turns, which moves no point). False, and the
    // arc unchanged, for an unbounded, reversed or non-finite range or one longer than a turn.
    bool setInterval(const AcGeInterval& range) override;
    AcGeCircArc3d& reverseParam() override;

    AcGePoint3d evalPoint(double param) const override;
    AcGePoint3d evalPoint(double param, int numDeriv, AcGeVector3dArray& derivArray) const override;

    AcGePoint3d closestPointTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    double distanceTo(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    double paramOf(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;

    using AcGeCurve3d::isOn;
    bool isOn(const AcGePoint3d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    bool isOn(const AcGePoint3d& pnt, double& param, const AcGeTol& tol = AcGeContext::gTol) const override;
    bool isOn(double param, const AcGeTol& tol = AcGeContext::gTol) const override;
    bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const override;

    double length(double fromParam, double toParam,
                  double tol = AcGeContext::gTol.equalPoint()) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = AcGeContext::gTol.equalPoint()) const override;

    using AcGeCurve3d::getSamplePoints;
    void getSamplePoints(double fromParam, double toParam, double approxEps, AcGePoint3dArray& pointArray,
                         AcGeDoubleArray& paramArray) const override;

    void getSplitCurves(double param, AcGeCurve3d*& piece1, AcGeCurve3d*& piece2) const override;
    // A concentric arc in the same plane; `planeNormal` decides which side is left. Nothing
    // is appended when the radius would not stay positive or the normal is not the arc's
    // (up to sign).
    void getTrimmedOffset(double distance, const AcGeVector3d& planeNormal,
                          AcGeVoidPointerArray& offsetCurveList,
                          AcGe::OffsetCrvExtType extensionType = AcGe::kFillet,
                          const AcGeTol& tol = AcGeContext::gTol) const override;

    AcGeBoundBlock3d orthoBoundBlock() const override;
    AcGeBoundBlock3d orthoBoundBlock(const AcGeInterval& range) const override;
    bool isPlanar(AcGePlane& plane, const AcGeTol& tol = AcGeContext::gTol) const override;

private:
    AcGeVector3d direction(double param) const;
    double angleOf(const AcGeVector3d& v) const;
    // Points of this arc's full circle on a line given in space by a point and a direction in
    // the arc's plane, in the order of the line parameter; answers their count and parameters.
    int circleLineParams(const AcGePoint3d& base, const AcGeVector3d& dir, double tol, double t[2]) const;

    AcGePoint3d mCenter;
    AcGeVector3d mNormal;
    AcGeVector3d mRefVec;
    double mRadius = 1.0;
    double mStartAng = 0.0;
    double mEndAng = 0.0;
};
