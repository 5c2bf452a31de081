#pragma once
// The curve protocol shared by every curve entity.
//
// Parameters are each class's own: a line's is the distance from its start, an arc's and a
// circle's the angle in radians about the normal, a lightweight polyline's the vertex index
// plus the fraction along the segment. Distances are measured along the curve from its start.
//
// Statuses: a point that is not on the curve (getParamAtPoint, getDistAtPoint, split at a
// point) and a parameter or distance outside the curve answer eInvalidInput; an offset that
// leaves nothing answers eDegenerateGeometry. New curves handed back (offsets, split pieces,
// projections, splines) are non-resident and owned by the caller.
//
// The base answers what it can build from the rest of the protocol (the point forms of the
// derivatives, distance and point conversions, split by points, the offset given a plane
// normal, the orthographic projection); a class that has no geometry answers
// eNotImplementedYet for the rest.

#include "db/AcDbEntity.h"
#include "ge/AcGeArrays.h"

class AcDbSpline;
class AcGePlane;
class AcGePoint3d;
class AcGeVector3d;

class AcDbCurve : public AcDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(AcDbCurve);
    ~AcDbCurve() override;

    virtual Adesk::Boolean isClosed() const;
    virtual Adesk::Boolean isPeriodic() const;

    virtual Acad::ErrorStatus getStartParam(double& param) const;
    virtual Acad::ErrorStatus getEndParam(double& param) const;
    virtual Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const;

    virtual Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const;
    virtual Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const;
    virtual Acad::ErrorStatus getDistAtParam(double param, double& dist) const;
    virtual Acad::ErrorStatus getParamAtDist(double dist, double& param) const;
    virtual Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const;
    virtual Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const;

    virtual Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const;
    virtual Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const;
    virtual Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const;
    virtual Acad::ErrorStatus getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& secDeriv) const;

    // The nearest point of the curve (of its extension when extend: a line's infinite line,
    // an arc's circle, a polyline's first and last segments extended). The direction form
    // measures along direction: the curve and the point are projected onto the plane normal
    // to it, and the answer is the curve's point whose projection is nearest.
    virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                Adesk::Boolean extend = Adesk::kFalse) const;
    virtual Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                                AcGePoint3d& pointOnCurve,
                                                Adesk::Boolean extend = Adesk::kFalse) const;

    virtual Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane,
                                                     AcDbCurve*& projectedCurve) const;
    virtual Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                                AcDbCurve*& projectedCurve) const;

    // Offsets: positive distances go to the right of the direction of travel seen from the
    // normal's side for lines and open curves, outwards for circles and arcs (a larger
    // radius). The given-normal form offsets in the plane normal to planeNormal.
    virtual Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const;
    virtual Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& planeNormal,
                                                              double offsetDist,
                                                              AcDbVoidPtrArray& offsetCurves) const;

    virtual Acad::ErrorStatus getSpline(AcDbSpline*& spline) const;

    // Pieces between the given parameters (points), in the curve's order; parameters outside
    // the curve and repeated ones are ignored.
    virtual Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                             AcDbVoidPtrArray& curveSegments) const;
    virtual Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points,
                                             AcDbVoidPtrArray& curveSegments) const;

    // Lengthens the curve to a new start or end parameter, or to a point on its extension.
    virtual Acad::ErrorStatus extend(double newParam);
    virtual Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint);

    // The enclosed area (an open curve is closed by the chord from its end to its start);
    // never negative.
    virtual Acad::ErrorStatus getArea(double& area) const;

    virtual Acad::ErrorStatus reverseCurve();

protected:
    AcDbCurve();
};
