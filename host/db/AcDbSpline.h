#pragma once
// A spline through fit points: the cubic B-spline interpolant of AcGeNurbCurve3d (chord-length
// knots, the given end tangents or estimated ones). Its parameter is the curve's own, running
// from 0 to about the length of the fit polygon. Changing a fit point or a tangent fits the
// curve again. The order given to the constructors is kept and filed; the fit is cubic in
// every case (degree() answers 3). A closed spline repeats its first fit point at the end.
//
// Filing: version (UInt32, 1), order (Int16), fit tolerance, tangents (a flag and the vector
// for each end), fit points (UInt32 count, points). DXF: SPLINE with 100 AcDbSpline, 210
// (planar ones), 70 flags (1 closed, 8 planar), 71 degree, 72/73/74 knot, control and fit point
// counts, 42/43 knot and control tolerances, 44 fit tolerance, 12 and 13 tangents when given,
// the knots (40), control points (10) and fit points (11). Reading needs the fit points (a
// spline given by control points only is refused with eInvalidDxfCode).

#include "db/AcDbCurve.h"
#include "ge/AcGeNurbCurve3d.h"
#include "ge/AcGeVector3d.h"

#include <vector>

class AcDbSpline : public AcDbCurve
{
public:
    ACRX_DECLARE_MEMBERS(AcDbSpline);
    AcDbSpline();
    AcDbSpline(const AcGePoint3dArray& fitPoints, int order = 4, double fitTolerance = 0.0);
    AcDbSpline(const AcGePoint3dArray& fitPoints, const AcGeVector3d& startTangent,
               const AcGeVector3d& endTangent, int order = 4, double fitTolerance = 0.0);
    ~AcDbSpline() override;

    // True without a curve (fewer than two distinct fit points).
    Adesk::Boolean isNull() const;
    int degree() const;
    int numControlPoints() const;
    Acad::ErrorStatus getControlPointAt(int index, AcGePoint3d& point) const;

    Adesk::Boolean hasFitData() const;
    int numFitPoints() const;
    Acad::ErrorStatus getFitPointAt(int index, AcGePoint3d& point) const;
    Acad::ErrorStatus setFitPointAt(int index, const AcGePoint3d& point);
    // index may equal numFitPoints (append).
    Acad::ErrorStatus insertFitPointAt(int index, const AcGePoint3d& point);
    Acad::ErrorStatus removeFitPointAt(int index);
    // Zero vectors for ends without a given tangent.
    Acad::ErrorStatus getFitTangents(AcGeVector3d& startTangent, AcGeVector3d& endTangent) const;
    // A zero vector leaves that end's tangent to the fit.
    Acad::ErrorStatus setFitTangents(const AcGeVector3d& startTangent, const AcGeVector3d& endTangent);
    double fitTolerance() const;
    Acad::ErrorStatus getFitData(AcGePoint3dArray& fitPoints, int& degree, double& fitTolerance,
                                 Adesk::Boolean& tangentsExist, AcGeVector3d& startTangent,
                                 AcGeVector3d& endTangent) const;

    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;

    // The curve protocol.
    Adesk::Boolean isClosed() const override;
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const override;
    using AcDbCurve::getFirstDeriv;
    using AcDbCurve::getSecondDeriv;
    // A spline does not extend: extend is ignored.
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    using AcDbCurve::getClosestPointTo;
    // A copy of this spline.
    Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;
    // The area of a planar spline closed by its chord (from a fine polygon of the curve).
    Acad::ErrorStatus getArea(double& area) const override;
    // The fit points in the other order, tangents turned round.
    Acad::ErrorStatus reverseCurve() override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

    // The curve itself (read-only).
    const AcGeNurbCurve3d& curve() const;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    // The fit points and tangents are transformed and the curve fitted again.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    // A grip per fit point.
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    using AcDbEntity::subGetGripPoints;
    using AcDbEntity::subMoveGripPointsAt;
    // End, node (fit points), near and perp.
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    using AcDbEntity::subGetOsnapPoints;

private:
    void fit();
    // A polygon of the curve within a small fraction of its size (drawing, extents, area).
    void samples(AcGePoint3dArray& points) const;

    std::vector<AcGePoint3d> m_fitPoints;
    AcGeVector3d m_startTangent;
    AcGeVector3d m_endTangent;
    double m_fitTolerance = 0.0;
    int m_order = 4;
    AcGeNurbCurve3d m_curve;
};
