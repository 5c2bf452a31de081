#pragma once
// An ellipse or elliptical arc: centre, unit normal, major axis (a world vector from the
// centre to the end of the major axis; its length is the major radius), radius ratio
// (minor / major, in (0, 1]) and the start and end parameters.
//
// Parameter: the ellipse's own angle t of the point centre + cos(t) * major + sin(t) * minor,
// where minor = ratio * (normal x major); it runs counter-clockwise about the normal from the
// start to the end parameter (the start kept in [0, 2*pi), the end above it, at most one turn
// up; equal values make the whole ellipse). The angles of set/startAngle/endAngle are the
// geometric angles of the end points seen from the centre, measured from the major axis.
//
// Grips: centre (moves the ellipse), then the ends of the axes at parameters 0, pi/2, pi,
// 3*pi/2 (change that radius). Osnaps: cen, quad (axis ends on the curve), end (of an arc),
// near. transformBy takes any affine map that does not flatten the ellipse onto a line: the
// image of an ellipse under a stretch or a shear is again an ellipse. The offset of an ellipse is no ellipse: it is answered as a spline (AcDbSpline)
// through offset points, positive distances outwards.
//
// Filing: entity part, version (UInt32, 1), centre, normal, major axis, ratio, start and end
// parameter. DXF: 100 AcDbEllipse, 10 centre, 11 major axis (from the centre), 210 normal,
// 40 ratio, 41 start and 42 end parameter.

#include "db/AcDbCurve.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcGeCurve3d;

class AcDbEllipse : public AcDbCurve
{
public:
    ACRX_DECLARE_MEMBERS(AcDbEllipse);
    AcDbEllipse();
    AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& unitNormal, const AcGeVector3d& majorAxis,
                double radiusRatio, double startAngle = 0.0, double endAngle = 6.28318530717958647692);
    ~AcDbEllipse() override;

    AcGePoint3d center() const;
    Acad::ErrorStatus setCenter(const AcGePoint3d& center);
    AcGeVector3d normal() const;
    AcGeVector3d majorAxis() const;
    AcGeVector3d minorAxis() const;
    double majorRadius() const;
    double minorRadius() const;
    double radiusRatio() const;
    // In (0, 1] (eInvalidInput otherwise).
    Acad::ErrorStatus setRadiusRatio(double ratio);
    double startAngle() const;
    Acad::ErrorStatus setStartAngle(double angle);
    double endAngle() const;
    Acad::ErrorStatus setEndAngle(double angle);
    Acad::ErrorStatus setStartParam(double param);
    Acad::ErrorStatus setEndParam(double param);
    double paramAtAngle(double angle) const;
    double angleAtParam(double param) const;
    Acad::ErrorStatus get(AcGePoint3d& center, AcGeVector3d& unitNormal, AcGeVector3d& majorAxis,
                          double& radiusRatio, double& startAngle, double& endAngle) const;
    // The whole definition at once: eInvalidInput (and nothing changed) for a zero normal or
    // major axis, a major axis not perpendicular to the normal or a ratio outside (0, 1].
    Acad::ErrorStatus set(const AcGePoint3d& center, const AcGeVector3d& unitNormal,
                          const AcGeVector3d& majorAxis, double radiusRatio, double startAngle = 0.0,
                          double endAngle = 6.28318530717958647692);
    bool isNull() const;

    void getEcs(AcGeMatrix3d& retVal) const override;
    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;

    // Curve protocol.
    Adesk::Boolean isClosed() const override;
    Adesk::Boolean isPeriodic() const override;
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    using AcDbCurve::getFirstDeriv;
    using AcDbCurve::getSecondDeriv;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const override;
    // extend: the nearest point of the whole ellipse.
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                        AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    // An ellipse (parallel projection keeps ellipses); seen edge-on eNotApplicable.
    Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                        AcDbCurve*& projectedCurve) const override;
    // A spline through 64 points per turn of the offset curve, with its end tangents; inwards
    // no farther than the smallest radius of curvature (b^2 / a), beyond which the offset
    // folds over itself (eDegenerateGeometry).
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    using AcDbCurve::getSplitCurves;
    // Elliptical arcs between the parameters; a closed ellipse needs two of them at least
    // (eInvalidInput for one); none gives a copy.
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                     AcDbVoidPtrArray& curveSegments) const override;
    // As AcDbArc: an arc is lengthened short of a full turn; a closed ellipse eNotApplicable.
    Acad::ErrorStatus extend(double newParam) override;
    Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
    // The whole ellipse, or the elliptical segment between an arc and its chord.
    Acad::ErrorStatus getArea(double& area) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    // Rotations, translations, uniform scaling and mirrors (a mirror reverses the direction so
    // the curve stays counter-clockwise about the transformed normal); others eNotApplicable.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    // An ellipse breaks into nothing simpler: eNotApplicable.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    void subList() const override;

private:
    // transformBy for a map that is not a similarity (a stretch or a shear).
    Acad::ErrorStatus transformAffine(const AcGeMatrix3d& xform);
    AcGePoint3d pointAt(double param) const;
    double sweep() const;
    double endParamValue() const { return m_startParam + sweep(); }
    bool paramInRange(double param, double tol, double& inRange) const;
    double tolerance() const;

    AcGePoint3d m_center;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    AcGeVector3d m_majorAxis = AcGeVector3d::kXAxis;
    double m_ratio = 1.0;
    double m_startParam = 0.0;
    double m_endParam = 0.0;
};

namespace vdhost
{
// The ellipse centre + cos(t) * a + sin(t) * b for t from t0 to t1, where a and b are two
// conjugate semi-diameters (any two non-parallel vectors): its axes are found from them and
// its parameters shifted to match. Null when a and b are parallel (no ellipse). The caller
// owns the new, non-resident ellipse.
AcDbEllipse* newEllipseFromConjugates(const AcGePoint3d& center, const AcGeVector3d& a, const AcGeVector3d& b,
                                      double t0, double t1);

// The ellipse as a ge curve over its parameters (the whole ellipse when wholeEllipse), for
// intersections and other exact work. The caller owns it.
AcGeCurve3d* newEllipseCurve(const AcDbEllipse& ellipse, bool wholeEllipse);
} // namespace vdhost
