#pragma once
// A circular arc in the plane: centre, radius, a unit reference vector and two angles measured
// from it in the arc's own sense (counter-clockwise, or clockwise when the arc is clockwise).
// The parameter of a point is its angle: the arc runs over [startAng, endAng] with
// 0 <= startAng < 2*pi and 0 <= endAng - startAng <= 2*pi. A full circle sweeps 2*pi.
//
// Bulge: tan(included angle / 4), positive for a counter-clockwise arc (the polyline
// convention). Arcs through three points or from a bulge measure their angles from the X
// axis. Three points that are one point give the arc of no radius at it; three collinear
// points, two coincident ones, or a zero bulge leave the arc unchanged.

#include "ge/AcGeCurve2d.h"

class AcGeLinearEnt2d;
class AcGeLine2d;

class AcGeCircArc2d : public AcGeCurve2d
{
public:
    // The unit circle about the origin, counter-clockwise from the X axis.
    AcGeCircArc2d();
    // The full counter-clockwise circle.
    AcGeCircArc2d(const AcGePoint2d& cent, double radius);
    AcGeCircArc2d(const AcGePoint2d& cent, double radius, double startAngle, double endAngle,
                  const AcGeVector2d& refVec = AcGeVector2d::kXAxis, bool isClockWise = false);
    // The arc from startPoint through pnt to endPoint.
    AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& pnt, const AcGePoint2d& endPoint);
    // The arc from startPoint to endPoint with a bulge; see `set`.
    AcGeCircArc2d(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge,
                  bool bulgeFlag = true);
    AcGeCircArc2d(const AcGeCircArc2d&) = default;
    AcGeCircArc2d& operator=(const AcGeCircArc2d&) = default;

    AcGePoint2d center() const { return mCenter; }
    double radius() const { return mRadius; }
    double startAng() const { return mStartAng; }
    double endAng() const { return mEndAng; }
    bool isClockWise() const { return mClockWise; }
    AcGeVector2d refVec() const { return mRefVec; }
    AcGePoint2d startPoint() const;
    AcGePoint2d endPoint() const;

    // True when the point lies strictly inside the full circle (farther than the point
    // tolerance from it).
    bool isInside(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const;
    // The line through a point of the arc in its direction of travel (unit direction); false,
    // and the line unchanged, when the point is not on the arc or the arc has no radius.
    bool tangent(const AcGePoint2d& pnt, AcGeLine2d& line, const AcGeTol& tol = AcGeContext::gTol) const;

    // Intersections with a line, ray or segment, bounded by both entities. The points come in
    // the order of the linear entity's parameter; a tangent line within the tolerance gives
    // one point (the foot of the perpendicular). Answers whether there is any.
    bool intersectWith(const AcGeLinearEnt2d& line, int& intn, AcGePoint2d& p1, AcGePoint2d& p2,
                       const AcGeTol& tol = AcGeContext::gTol) const;
    // Intersections with another arc, bounded by both. Of two points on the circles, the first
    // lies to the left of the line from this centre to the other centre. Touching circles give
    // one point; coincident circles give none (false).
    bool intersectWith(const AcGeCircArc2d& arc, int& intn, AcGePoint2d& p1, AcGePoint2d& p2,
                       const AcGeTol& tol = AcGeContext::gTol) const;

    AcGeCircArc2d& setCenter(const AcGePoint2d& cent);
    AcGeCircArc2d& setRadius(double radius);
    // The sweep from startAng to endAng in the arc's sense; a negative sweep is brought into
    // (0, 2*pi] by whole turns.
    AcGeCircArc2d& setAngles(double startAng, double endAng);
    // Rotates the reference vector; angles are kept, so the arc turns about its centre.
    AcGeCircArc2d& setRefVec(const AcGeVector2d& vec);
    // The rest of the circle: same start and end points, opposite sense.
    AcGeCircArc2d& setToComplement();

    AcGeCircArc2d& set(const AcGePoint2d& cent, double radius);
    AcGeCircArc2d& set(const AcGePoint2d& cent, double radius, double ang1, double ang2,
                       const AcGeVector2d& refVec = AcGeVector2d::kXAxis, bool isClockWise = false);
    AcGeCircArc2d& set(const AcGePoint2d& startPoint, const AcGePoint2d& pnt, const AcGePoint2d& endPoint);
    // bulgeFlag true: `bulge` is the signed height of the arc over its chord (sagitta);
    // false: `bulge` is tan(included angle / 4). Positive turns counter-clockwise.
    AcGeCircArc2d& set(const AcGePoint2d& startPoint, const AcGePoint2d& endPoint, double bulge,
                       bool bulgeFlag = true);

    // Curve protocol.
    AcGe::EntityId type() const override;
    AcGeCircArc2d* copy() const override;
    bool isEqualTo(const AcGeEntity2d& other, const AcGeTol& tol = AcGeContext::gTol) const override;
    AcGeCircArc2d& transformBy(const AcGeMatrix2d& xfm) override;

    void getInterval(AcGeInterval& range) const override;
    using AcGeCurve2d::getInterval;
    // The arc over the angles [lower, upper] the arc's way, as `setAngles` makes it (the
    // lower bound is kept in [0, 2*pi) by whole turns, which moves no point). False, and the
    // arc unchanged, for an unbounded, reversed or non-finite range or one longer than a turn.
    bool setInterval(const AcGeInterval& range) override;
    AcGeCircArc2d& reverseParam() override;

    AcGePoint2d evalPoint(double param) const override;
    AcGePoint2d evalPoint(double param, int numDeriv, AcGeVector2dArray& derivArray) const override;

    AcGePoint2d closestPointTo(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    double distanceTo(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    double paramOf(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;

    using AcGeCurve2d::isOn;
    bool isOn(const AcGePoint2d& pnt, const AcGeTol& tol = AcGeContext::gTol) const override;
    bool isOn(const AcGePoint2d& pnt, double& param, const AcGeTol& tol = AcGeContext::gTol) const override;
    bool isOn(double param, const AcGeTol& tol = AcGeContext::gTol) const override;
    bool isClosed(const AcGeTol& tol = AcGeContext::gTol) const override;

    double length(double fromParam, double toParam,
                  double tol = AcGeContext::gTol.equalPoint()) const override;
    double paramAtLength(double datumParam, double length, bool posParamDir = true,
                         double tol = AcGeContext::gTol.equalPoint()) const override;

    using AcGeCurve2d::getSamplePoints;
    void getSamplePoints(double fromParam, double toParam, double approxEps, AcGePoint2dArray& pointArray,
                         AcGeDoubleArray& paramArray) const override;

    void getSplitCurves(double param, AcGeCurve2d*& piece1, AcGeCurve2d*& piece2) const override;
    // A concentric arc over the same angles; the radius shrinks for a positive distance on a
    // counter-clockwise arc (the centre lies to the left) and grows on a clockwise one. No
    // curve is appended when the radius would not stay positive.
    void getTrimmedOffset(double distance, AcGeVoidPointerArray& offsetCurveList,
                          AcGe::OffsetCrvExtType extensionType = AcGe::kFillet,
                          const AcGeTol& tol = AcGeContext::gTol) const override;

    // Exact boxes: the end points and the axis extremes that lie inside the sweep.
    AcGeBoundBlock2d orthoBoundBlock() const override;
    AcGeBoundBlock2d orthoBoundBlock(const AcGeInterval& range) const override;
    // The circular segment R^2 (a - sin a) / 2 of the swept angle a (at most a full turn).
    bool area(double startParam, double endParam, double& value,
              const AcGeTol& tol = AcGeContext::gTol) const override;

private:
    // The unit vector at angle `param` in the arc's sense.
    AcGeVector2d direction(double param) const;
    // The angle of a direction from the centre, in [mStartAng, mStartAng + 2*pi).
    double angleOf(const AcGeVector2d& v) const;
    // The reference vector turned a quarter turn in the arc's sense.
    AcGeVector2d perpRef() const;

    AcGePoint2d mCenter;
    double mRadius = 1.0;
    AcGeVector2d mRefVec;
    double mStartAng = 0.0;
    double mEndAng = 0.0;
    bool mClockWise = false;
};
