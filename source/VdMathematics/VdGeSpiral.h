#pragma once
// The plane transition spiral (clothoid): curvature changes linearly with arc length from
// 1 / start radius at the base point to 1 / end radius after the base length.
//
// Radii are signed: positive turns clockwise (to the right of travel), negative
// counter-clockwise; a magnitude of 1e20 stands for an infinite radius (a straight end) and
// still carries the sense of turning. The offset is the signed distance of a parallel curve
// across the direction of travel (0: the spiral itself); reversing the travel negates it.
//
// A parameter t runs from 0 at the base point to 1 at the far end: the arc-length distance is
// t * length(), the base length when the offset is 0 and the length of the offset curve
// otherwise. Failed queries answer -1e20, the point (-1e20, -1e20) or the vector
// (-1e20, -1e20).
//
// Every geometric answer comes from one routine of the numeric library, reached through the
// virtual math_ operations below (so a subclass may replace any single computation). Their
// codes: 0 success, negative failure, positive a native remark that counts as success; -10
// when the native routine threw.

#include "VdMathematicsExport.h"

#include "ge/AcGeArrays.h"
#include "ge/AcGeContext.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"

#include <cmath>

class AcDbPolyline;

class AcGeCircArc2d;
class AcGeLine2d;
class AcGeLineSeg2d;
class AcGeLinearEnt2d;
class CString;

class VD_MATHEMATICS_API VdGeSpiral
{
public:
    // Straight start along the X axis at the origin, end radius 1, base length 1.
    VdGeSpiral()
        : m_basePoint(0.0, 0.0), m_startDirection(1.0, 0.0), m_startRadius(1e20), m_endRadius(1.0),
          m_baseLength(1.0), m_offset(0.0)
    {
    }
    // The end radius is stored as its magnitude.
    VdGeSpiral(const AcGePoint2d& basePoint, const AcGeVector2d& startDirection, double startRadius,
               double endRadius, double baseLength, double offset = 0.0)
        : m_basePoint(basePoint), m_startDirection(startDirection), m_startRadius(startRadius),
          m_endRadius(std::fabs(endRadius)), m_baseLength(baseLength), m_offset(offset)
    {
    }
    // The spiral that starts at `basePoint` in `direction` from a straight and passes through
    // `point`; a failed construction leaves a spiral of no length at the origin.
    VdGeSpiral(const AcGePoint2d& basePoint, const AcGeVector2d& direction, const AcGePoint2d& point)
        : m_startRadius(0.0), m_endRadius(0.0), m_baseLength(0.0), m_offset(0.0)
    {
        if (VdGeSpiral::math_getSpiralByPoint(basePoint, direction, point) != 0)
            zeroData();
    }
    // The spiral from point 1 (radius 1) to point 2 (radius 2); `value` and `flag` choose
    // among the solutions (see math_getSpiralByStartEndPoint). A failed construction leaves a
    // spiral of no length at the origin.
    VdGeSpiral(const AcGePoint2d& point1, double radius1, const AcGePoint2d& point2, double radius2,
               double value, int flag)
        : m_startRadius(0.0), m_endRadius(0.0), m_baseLength(0.0), m_offset(0.0)
    {
        if (VdGeSpiral::math_getSpiralByStartEndPoint(point1, std::fabs(radius1), point2, std::fabs(radius2),
                                                      value, flag) != 0)
            zeroData();
    }
    VdGeSpiral(const VdGeSpiral&) = default;
    VdGeSpiral& operator=(const VdGeSpiral&) = default;
    virtual ~VdGeSpiral() {}

    const AcGePoint2d& basePoint() const { return m_basePoint; }
    const AcGeVector2d& startDirection() const { return m_startDirection; }
    double startRadius() const { return m_startRadius; }
    double endRadius() const { return m_endRadius; }
    double baseLength() const { return m_baseLength; }
    double offset() const { return m_offset; }

    void setBasePoint(const AcGePoint2d& point) { m_basePoint = point; }
    void setStartDirection(const AcGeVector2d& direction) { m_startDirection = direction; }
    // The X axis turned by `angle` radians counter-clockwise.
    void setStartDirection(const double& angle) { m_startDirection.set(std::cos(angle), std::sin(angle)); }
    void setStartRadius(double radius) { m_startRadius = radius; }
    // Stored as given (the sign is kept).
    void setEndRadius(double radius) { m_endRadius = radius; }
    void setBaseLength(double length) { m_baseLength = length; }
    void setOffset(double offset) { m_offset = offset; }

    AcGePoint2d startPoint() const { return evalPoint(0.0); }
    AcGePoint2d endPoint() const { return evalPoint(1.0); }

    // Lengths. The tolerances are not read; length(t, tol) is t * length() and
    // length(t0, t1, tol) the absolute difference of the two.
    double length() const;
    double length(double param, double tol = AcGeContext::gTol.equalPoint()) const;
    double length(double fromParam, double toParam, double tol) const;
    // Not supported: always -1e20.
    double lengthAtAzimuth(double azimuth) const;

    AcGePoint2d evalPoint(double param) const;
    // The parameter of the point's projection onto the curve.
    double paramOf(const AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const;
    // A distance along the curve as a parameter.
    double paramOf(double distance, const AcGeTol& tol = AcGeContext::gTol) const;
    double paramAtRadius(double radius) const;
    // The signed radius at the parameter; `status` (when given) receives the native code.
    double radiusAtParam(double param, int* status = nullptr) const;

    // Unit tangent (direction of travel) at a parameter, and at the projection of a point.
    AcGeVector2d tangent(double param, const AcGeTol& tol = AcGeContext::gTol) const;
    AcGeVector2d tangent(const AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const;
    // The tangent line at the point's projection onto the curve: through that foot, along the
    // unit tangent. 1 on success; 0, and the line unchanged, when the curve cannot answer.
    int tangent(const AcGePoint2d& point, AcGeLine2d& line, const AcGeTol& tol = AcGeContext::gTol) const;

    AcGePoint2d closestPointTo(const AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const;
    double distanceTo(const AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const;
    int isOn(const AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const;
    // Appends the feet of the perpendiculars from the point; 1 when there is at least one.
    int getNormalPoints(const AcGePoint2d& point, AcGePoint2dArray& feet) const;
    // The same feet, and to `params` each foot's parameter, found in the one search for the
    // feet: the one paramOf gives for the foot, and where the curve passes the foot more than
    // once (an arc of many turns), the parameter at which the search met it. A subclass, which
    // may replace the native operations, is answered through math_getNormalPoint and paramOf.
    int getNormalPoints(const AcGePoint2d& point, AcGePoint2dArray& feet, AcGeDoubleArray& params) const;
    int isValid() const;

    // Intersections; the array is emptied first. A segment is intersected within its ends, a
    // line or ray as the whole line through its points at parameters 0 and 1; an arc within
    // its sweep unless it is a full circle. 1 on success (also with no point), 0 on failure.
    int intersectWith(const AcGeLinearEnt2d& line, AcGePoint2dArray& points,
                      const AcGeTol& tol = AcGeContext::gTol) const;
    int intersectWith(const AcGeCircArc2d& arc, AcGePoint2dArray& points,
                      const AcGeTol& tol = AcGeContext::gTol) const;
    int intersectWith(const VdGeSpiral& other, AcGePoint2dArray& points,
                      const AcGeTol& tol = AcGeContext::gTol) const;

    // Appends points at equal steps from `fromParam` to `toParam` (both included; the bounds
    // are ordered first) and their parameters. The number of intervals is the distance
    // divided by `step`, rounded, and 3 when that is below 2 or the step is not positive;
    // more than ten million intervals are refused (nothing appended).
    void getSamplePoints(double fromParam, double toParam, double step, AcGePoint2dArray& points,
                         AcGeDoubleArray& params) const;
    // For n above 2: appends the points over the whole curve at steps of length / n; for n
    // of 2 or less nothing.
    void getSamplePoints(int n, AcGePoint2dArray& points) const;

    // The magnitude of the bulge (tan of a quarter of the swept angle) of the arc of radius
    // |radius| from p1 to p2: the minor arc for a radius of 0 or more, the major arc for a
    // negative one; 0 when the chord has no length or is longer than the diameter.
    static double bulgeFromRadius(const AcGePoint2d& p1, const AcGePoint2d& p2, double radius);

    // A new polyline (outside any database, owned by the caller) that follows the clothoid
    // with arcs: the approximation points at steps of length / segments, each span with the
    // bulge of its radius (clockwise spans negative). Empty when fewer than two points result.
    AcDbPolyline* getDbPolyline(int segments) const;

    // The same curve travelled the other way (the offset negated); unchanged when the numeric
    // library cannot reverse it.
    VdGeSpiral& reverseParam();

    // The native operations. Each makes one call into the numeric library on this spiral's
    // numbers (start radius, end radius, base length, base point x, y, start direction x, y,
    // offset).
    virtual int math_getLength(double& length) const;
    // Replaces the numbers with those of the reversed curve, the offset negated when `negate`
    // is not 0; only on code 0.
    virtual int math_reverseParam(int negate);
    // The intersection of the tangents at the two ends.
    virtual int math_getPointTangentIntersect(AcGePoint2d& point) const;
    virtual int math_getPointAtDist(double distance, AcGePoint2d& point) const;
    // The distance from the start of the point's projection.
    virtual int math_getDistAtPoint(const AcGePoint2d& point, double& distance) const;
    virtual int math_getRadiusAtDist(double distance, double& radius) const;
    virtual int math_getRadiusCenterAtDist(double distance, double& radius, AcGePoint2d& center) const;
    virtual int math_getDistAtRadius(double radius, double& distance) const;
    // The unit tangent at a distance.
    virtual int math_getTangentAtDist(double distance, AcGeVector2d& tangent) const;
    virtual int math_getClosestPoint(const AcGePoint2d& point, AcGePoint2d& closest) const;
    // Appends the feet of the perpendiculars (at most 100); answers their count or a negative
    // code.
    virtual int math_getNormalPoint(const AcGePoint2d& point, AcGePoint2dArray& feet) const;
    // Intersections, the array emptied first; answer the count or a negative code.
    virtual int math_getPointIntersection(const VdGeSpiral& other, AcGePoint2dArray& points) const;
    virtual int math_getPointIntersection(const AcGeCircArc2d& arc, AcGePoint2dArray& points,
                                          int wholeCircle) const;
    // Answers the native code: 1 or 2 one point, 3 two points; a point off the segment is
    // kept only when `extended` is not 0.
    virtual int math_getPointIntersection(const AcGeLineSeg2d& segment, AcGePoint2dArray& points,
                                          int extended) const;
    // Appends approximation points at about `step` apart; z of each point is the signed
    // radius of the arc from it to the next. -10 when fewer than two points result, and
    // without a native call for a step that is not positive or would ask for a buffer of more
    // than ten million points.
    virtual int math_getPolyline(double step, AcGePoint3dArray& points) const;
    // Appends the points of the curve whose tangent passes through the point (at most
    // 1,000); answers their count or a negative code.
    virtual int math_getTangentPoints(const AcGePoint2d& point, AcGePoint2dArray& points) const;
    // 0 for valid data.
    virtual int math_isValid() const;
    // Rebuild this spiral's data (the offset is kept) from: a start point, direction and a
    // point passed through; two points with their radii; two points, a radius and the end
    // direction.
    virtual int math_getSpiralByPoint(const AcGePoint2d& start, const AcGeVector2d& direction,
                                      const AcGePoint2d& through);
    virtual int math_getSpiralByStartEndPoint(const AcGePoint2d& point1, double radius1,
                                              const AcGePoint2d& point2, double radius2, double value,
                                              int flag);
    virtual int math_fix_getSpiralByStartEndPoint(const AcGePoint2d& point1, double radius1,
                                                  const AcGePoint2d& point2, double radius2, double value,
                                                  int flag);
    virtual int math_getMaxLength(double& a, double& b) const;
    // The whole clothoid this spiral belongs to (from its straight point); its offset is
    // kept.
    virtual int math_getFullSpiral(VdGeSpiral& full) const;
    virtual int math_getSpiralByReconstructedLength(double length, VdGeSpiral& result) const;
    virtual int math_getSpiralByPointRadius(const AcGePoint2d& point1, double radius,
                                            const AcGePoint2d& point2, const AcGeVector2d& direction);
    virtual int math_fix_getSpiralByPointRadius(const AcGePoint2d& point1, double radius,
                                                const AcGePoint2d& point2, const AcGeVector2d& direction);

protected:
    // x in fixed notation with `digits` decimals ("%.<digits>f").
    static CString vdDoubleToStr(double x, int digits);
    // x cut to `digits` decimals through that text.
    static double vdTrimDouble(double x, int digits);
    // x cut to `digits` decimals, then rounded half away from zero to an integer value.
    static double vdRound(double x, int digits);

private:
    // The seven data (all but the offset) set to 0.
    void zeroData()
    {
        m_basePoint.set(0.0, 0.0);
        m_startDirection.set(0.0, 0.0);
        m_startRadius = 0.0;
        m_endRadius = 0.0;
        m_baseLength = 0.0;
    }

    AcGePoint2d m_basePoint;
    AcGeVector2d m_startDirection;
    double m_startRadius;
    double m_endRadius;
    double m_baseLength;
    double m_offset;
};
