#pragma once
// A construction line: infinite both ways through a base point along a unit direction.
//
// Parameter: the signed distance from the base point along the direction; distances are the
// parameter. There is no start or end (eNotApplicable), no area and no extents. Offsets lie in
// the plane through the line normal to Z (positive to the right of the direction seen from
// +Z); the given-normal form takes any normal not along the line.
//
// Grips: base point (moves the line), the points one unit ahead and behind (turn it about the
// base point). Osnaps: mid (the base point), near, perp.
//
// Filing: entity part, version (UInt32, 1), base point, unit direction. DXF: 100 AcDbXline,
// 10 base point, 11 unit direction.

#include "db/AcDbCurve.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcDbXline : public AcDbCurve
{
public:
    ACRX_DECLARE_MEMBERS(AcDbXline);
    AcDbXline();
    ~AcDbXline() override;

    AcGePoint3d basePoint() const;
    Acad::ErrorStatus setBasePoint(const AcGePoint3d& point);
    AcGeVector3d unitDir() const;
    // A zero vector is refused (eInvalidInput); others are normalised.
    Acad::ErrorStatus setUnitDir(const AcGeVector3d& dir);
    // The point one unit along the direction; setting it turns the line (eInvalidInput at the
    // base point).
    AcGePoint3d secondPoint() const;
    Acad::ErrorStatus setSecondPoint(const AcGePoint3d& point);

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
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                        AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    // A construction line; eNotApplicable when the line is seen end-on.
    Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                        AcDbCurve*& projectedCurve) const override;
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& planeNormal, double offsetDist,
                                                      AcDbVoidPtrArray& offsetCurves) const override;
    // A ray back from the first parameter (AcDbRay), lines (AcDbLine) between the parameters
    // and a ray on from the last; no parameter gives a copy.
    using AcDbCurve::getSplitCurves;
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                     AcDbVoidPtrArray& curveSegments) const override;
    // Infinite already: eNotApplicable.
    Acad::ErrorStatus extend(double newParam) override;
    Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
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
    // Any matrix that keeps the direction (eNotApplicable when it collapses it).
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    // Unbounded: eInvalidExtents.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    void subList() const override;

private:
    AcGePoint3d m_basePoint;
    AcGeVector3d m_unitDir = AcGeVector3d::kXAxis;
};
