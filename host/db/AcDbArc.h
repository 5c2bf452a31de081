#pragma once
// A circular arc: centre (world), radius, unit normal, thickness, and start and end angles in
// radians measured about the normal from the normal's ECS X axis (arbitrary-axis rule). The
// arc always runs counter-clockwise about the normal from the start angle to the end angle;
// the angles are kept in [0, 2*pi), equal angles making a full turn.
//
// Parameter: the angle; the start parameter is the start angle, the end parameter the end
// angle taken above it (end + 2*pi when the arc crosses the X axis). A parameter below the
// start is also read one turn up. Positive offsets grow the radius.
//
// Grips: start, middle, end (reshape through the three points), centre (moves the arc).
// Osnaps: end, mid, cen, quad (those on the arc), near, perp, tan.
//
// Filing: entity part, version (UInt32, 1), centre, radius, start and end angle, thickness,
// normal. DXF: 100 AcDbCircle, 39, 10 centre in the ECS, 40 radius, 210, 100 AcDbArc,
// 50 start and 51 end angle in degrees.

#include "db/AcDbCurve.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcGeCircArc3d;

class AcDbArc : public AcDbCurve
{
public:
    ACRX_DECLARE_MEMBERS(AcDbArc);
    AcDbArc();
    AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle);
    AcDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
            double endAngle);
    ~AcDbArc() override;

    AcGePoint3d center() const;
    Acad::ErrorStatus setCenter(const AcGePoint3d& center);
    double radius() const;
    // Positive and finite (eInvalidInput otherwise).
    Acad::ErrorStatus setRadius(double radius);
    double startAngle() const;
    Acad::ErrorStatus setStartAngle(double angle);
    double endAngle() const;
    Acad::ErrorStatus setEndAngle(double angle);
    double totalAngle() const;
    double thickness() const;
    Acad::ErrorStatus setThickness(double thickness);
    AcGeVector3d normal() const;
    // A zero vector is refused (eInvalidInput); others are normalised (the angles stay).
    Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
    // The arc as a ge arc over the same parameters (start angle .. end parameter).
    AcGeCircArc3d geArc() const;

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
    // extend: the nearest point of the full circle.
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                        AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    // Onto a plane parallel to the arc: an arc; otherwise an elliptical arc (AcDbEllipse);
    // seen edge-on eNotApplicable.
    Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                        AcDbCurve*& projectedCurve) const override;
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    using AcDbCurve::getSplitCurves;
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                     AcDbVoidPtrArray& curveSegments) const override;
    // Lengthens to a parameter beyond an end (below the start moves the start angle, above
    // the end the end angle), short of a full turn; a parameter inside is eInvalidInput.
    Acad::ErrorStatus extend(double newParam) override;
    // The point must lie on the arc's circle outside the arc.
    Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
    // The circular segment between the arc and its chord.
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
    // Rotations, translations, uniform scaling and mirrors (a mirror reverses the arc so it
    // stays counter-clockwise about the transformed normal); others eNotApplicable.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    // An arc breaks into nothing simpler: eNotApplicable.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    void subList() const override;

private:
    AcGeVector3d xAxis() const;
    AcGeVector3d yAxis() const;
    AcGePoint3d pointAt(double angle) const;
    double sweep() const;
    double endParam() const { return m_startAngle + sweep(); }
    // The parameter of an angle on the arc (read one turn up when below the start); false
    // when the angle is not on the arc within tol.
    bool paramOfAngle(double angle, double tol, double& param) const;
    double angularTolerance() const;

    AcGePoint3d m_center;
    double m_radius = 1.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
    double m_thickness = 0.0;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};
