#pragma once
// The transition-spiral element of a plan geometry: the defining numbers of a clothoid (base
// point, start direction, signed start radius, end radius, base length, offset of a parallel
// curve) and everything else computed through VdGeSpiral. Radii: a positive start radius turns
// clockwise; 1e20 and -1e20 stand for an infinite (straight) start; the end radius is used as
// a magnitude. It lies in plan (elevation 0).
//
// Curve parameter: 0 at the start, 1 at the end; the distance along the curve is
// parameter * length(). The entity keeps an approximation polyline (a host polyline that
// follows the clothoid by arcs) which every draw rebuilds; explode hands out a copy of it.
//
// The segment count is the number of drawing steps along the length. Counts below 1 are
// refused by the setters; a count below 1 that still comes in (constructor, file) draws, bounds
// and splits as 1.
//
// Grip: the start point (index 0), which moves the spiral as a whole.
//
// Filing: entity part, version (UInt32, 1), base point (2-D point), start direction (2-D
// vector), start radius, end radius as stored, base length, offset (doubles), segment count
// (UInt32), arrow visibility (Boolean), then the approximation polyline's own DWG record. DXF
// carries the entity part only.

#include "VdDbCurve.h"
#include "VdGeSpiral.h"
#include "VdObjectsExport.h"

#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"

class AcDbPolyline;

class VD_OBJECTS_API VdDbSpiral : public VdDbCurve
{
public:
    ACRX_DECLARE_MEMBERS(VdDbSpiral);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // From the origin along +X: start radius 1e20, end radius 1, base length 1, offset 0,
    // 10 segments.
    VdDbSpiral();
    // Stores the magnitude of the end radius; arrow on.
    VdDbSpiral(const AcGePoint2d& basePoint, const AcGeVector2d& startDirection, double startRadius,
               double endRadius, double baseLength, double offset, int segmentCount);
    // Every field but the approximation polyline, which starts again as its two default
    // vertices.
    VdDbSpiral(const VdDbSpiral& other);
    VdDbSpiral& operator=(const VdDbSpiral&) = delete;
    ~VdDbSpiral() override;

    // Stores all seven as given (the end radius keeps its sign; the arrow is untouched). eOk;
    // eInvalidInput and nothing changed for a segment count below 1.
    Acad::ErrorStatus set(const AcGePoint2d& basePoint, const AcGeVector2d& startDirection, double startRadius,
                          double endRadius, double baseLength, double offset, int segmentCount);

    AcGePoint2d basePoint() const;
    Acad::ErrorStatus setBasePoint(const AcGePoint2d& point);
    AcGeVector2d startDirection() const;
    Acad::ErrorStatus setStartDirection(const AcGeVector2d& direction);
    double startRadius() const;
    Acad::ErrorStatus setStartRadius(double radius);
    // As stored (the geometry uses its magnitude).
    double endRadius() const;
    Acad::ErrorStatus setEndRadius(double radius);
    double baseLength() const;
    Acad::ErrorStatus setBaseLength(double length);
    double offset() const;
    Acad::ErrorStatus setOffset(double offset);
    int segmentCount() const;
    // eInvalidInput and nothing changed for a count below 1.
    Acad::ErrorStatus setSegmentCount(int count);
    int arrowVisibility() const;
    Acad::ErrorStatus setArrowVisibility(int visible);

    // The length of the curve (of the offset curve when there is an offset); the base length
    // when the geometry cannot tell.
    double length() const;
    // The geometry: base point, start direction, start radius, |end radius|, base length,
    // offset.
    VdGeSpiral spiral() const;
    // Takes base point, direction, radii and base length of the spiral; the offset stays.
    Acad::ErrorStatus setSpiral(const VdGeSpiral& spiral);
    // The points at distance 0 and length(); (0, 0) when the geometry fails.
    AcGePoint2d startPoint() const;
    AcGePoint2d endPoint() const;
    // Radians in [0, 2 pi), clockwise from +Y, of the direction of travel at the start (end).
    double startAzimuth() const;
    double endAzimuth() const;

    AcRxObject* clone() const override;
    // eInvalidInput (3) for another class; otherwise the entity properties and the fields from
    // the base point to the segment count (not the arrow).
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;

    // Curve protocol along the clothoid; the geometry's failures answer eNotApplicable (2).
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
    Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const override;
    Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                        AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    // Pieces between the start, the parameters and the end, as spiral elements with this
    // one's properties, offset and segment count; a piece whose parameters come in falling
    // order is reversed. eInvalidInput for no parameters.
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                     AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points,
                                     AcDbVoidPtrArray& curveSegments) const override;
    // A copy with the offset increased by the distance; eNotApplicable when that curve is not
    // valid.
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    // The same curve travelled the other way.
    Acad::ErrorStatus reverseCurve() override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    void subList() const override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       const AcGePlane& projPlane, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;

public:
    // The approximation polyline as it stands (owned by the spiral).
    const AcDbPolyline* approximation() const;

private:
    // The segment count that drawing, extents and splits use: at least 1.
    int drawingSegments() const;
    // The approximation points at steps of length() / drawingSegments(); the geometry's code.
    int approximationPoints(AcGePoint3dArray& points) const;
    // Appends the plan intersections with the entity; the status of the intersection query.
    Acad::ErrorStatus intersectInPlan(const AcDbEntity* entity, AcDb::Intersect intType,
                                      AcGePoint3dArray& points) const;
    // The approximation polyline's two default vertices (0, 0) and (0, 1).
    static AcDbPolyline* defaultApproximation();

    AcGePoint2d m_basePoint;
    AcGeVector2d m_startDirection;
    double m_startRadius = 1e20;
    double m_endRadius = 1.0;
    double m_baseLength = 1.0;
    double m_offset = 0.0;
    int m_segmentCount = 10;
    int m_arrowVisibility = 1;
    // Rebuilt by every draw, also while the spiral is open for read.
    mutable AcDbPolyline* m_pApproximation = nullptr;
};
