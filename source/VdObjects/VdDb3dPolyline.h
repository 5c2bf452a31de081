#pragma once
// A spatial line of straight and circular-arc segments whose arcs lie in plan: a plan
// lightweight polyline with bulges plus one elevation per vertex. Along a segment the
// elevation runs linearly from the elevation of its start vertex to that of its end vertex
// (vertex 0 for the closing segment of a closed line).
//
// The host's curve questions (parameters, distances, derivatives, nearest points, extents,
// area, transformation) are answered in plan by the embedded polyline, at its plan
// elevation; the point at a parameter, intersections, snap points, sampled points, offsets
// and split pieces carry the interpolated elevation. Transformations, extensions and grip
// moves change the plan only: the vertex elevations stay.
//
// Approximation: the arc step is a step of arc length (above 0), a greatest sagitta of a
// chord (below 0, its magnitude) or no subdivision (0); the line step a step of length
// (above 0) or no subdivision (0). Sampling gives the chain of 3-D points that drawing,
// explode and the 3-D model go through.
//
// Filing: entity part, version (UInt32, 1), the plan polyline's own fields, the elevations
// (Int32 count, then the doubles), arc step, line step. A stream with fewer elevations than
// vertices gives the missing ones 0. DXF: subclass marker "VdDb3dPolyline" and group 70 with
// the version; the geometry is not written to DXF.

#include "VdDb3dPolylineGripAppData.h"
#include "VdDbCurve.h"
#include "VdObjectsExport.h"

#include "db/AcDbArrays.h"
#include "db/AcDbGripOperations.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"

class AcDb2dPolyline;
class AcDb3dPolyline;
class AcDbDimData;
class AcDbPolyline;
class AcGeCircArc2d;
class AcGeCircArc3d;
class AcGeLineSeg2d;
class AcGeLineSeg3d;
class CString;

class VD_OBJECTS_API VdDb3dPolyline : public VdDbCurve
{
public:
    ACRX_DECLARE_MEMBERS(VdDb3dPolyline);

    // Segment kinds, numbered as the host's polyline segment types.
    enum VdSegType
    {
        kLine = 0,
        kArc = 1,
        kCoincident = 2,
        kPoint = 3,
        kEmpty = 4
    };

    using GripAppData = VdDb3dPolylineGripAppData;

    // The filing version this class writes.
    static constexpr Adesk::UInt32 kCurrentVersion = 1;
    // Whole-line and segment sampling never make more points than this.
    static constexpr int kMaxSamplePoints = 1000000;

    // The steps are stored as given (no clamping).
    explicit VdDb3dPolyline(double arcStep = 1.0, double lineStep = 0.0);
    // Steps, elevations, vertices with bulges, plan elevation, closure, then the entity
    // properties of the source.
    VdDb3dPolyline(const VdDb3dPolyline& source);
    VdDb3dPolyline& operator=(const VdDb3dPolyline&) = delete;
    ~VdDb3dPolyline() override;

    // --- The whole line ---
    // Steps, vertices with bulges, elevations, plan elevation and closure of the source;
    // the entity properties stay.
    void loadData(const VdDb3dPolyline& source);
    // The plan polyline itself, owned by this entity. Changing it changes the plan and
    // leaves the elevations as they are.
    AcDbPolyline* polyline() const;
    virtual void reset(int numVerts);
    virtual void setPolyline(AcDb3dPolyline* source);
    virtual void setPolyline(AcDb2dPolyline* source);
    virtual void setPolyline(AcDbPolyline* source);
    virtual void setClosed(int closed);

    // Steps with clamping: |x| into 0.1 ... 10000 (0 stays 0); the arc step keeps its sign.
    void setApproximate(double lineStep, double arcStep);
    void setApproximateLine(double step);
    void setApproximateArc(double step);
    double approximateLine() const;
    double approximateArc() const;
    // Whether a step value is acceptable; otherwise the reason is appended to message.
    static bool checkLineApproximationStep(double value, CString* message);
    static bool checkArcApproximationStep(double value, CString* message);

    // --- Vertices and segments ---
    int numVerts() const;
    Acad::ErrorStatus addVertexAt(int index, const AcGePoint3d& point, double bulge = 0.0);
    Acad::ErrorStatus removeVertexAt(int index);
    // The first vertex at the point's X and Y (global tolerance); -1 when none.
    int findVertex(const AcGePoint2d& point) const;
    Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& point);
    Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint3d& point);
    // The vertex in world coordinates with its own elevation as z.
    Acad::ErrorStatus getPointAt(int index, AcGePoint3d& point) const;
    // The same point; the origin for an index the plan polyline refuses.
    AcGePoint3d positionAt(int index) const;
    // A write outside the vertices is ignored; a read outside them answers kNoElevation.
    void setElevationAt(unsigned int index, double elevation);
    double elevationAt(unsigned int index) const;
    static constexpr double kNoElevation = -1e20;
    Acad::ErrorStatus getBulgeAt(int index, double& bulge) const;
    Acad::ErrorStatus setBulgeAt(int index, double bulge);
    VdSegType segType(int index) const;
    // The segment with the vertex elevations at its ends.
    Acad::ErrorStatus getLineSegAt(int index, AcGeLineSeg3d& line) const;
    Acad::ErrorStatus getLineSegAt(int index, AcGeLineSeg2d& line) const;
    // Arcs at the plan elevation.
    Acad::ErrorStatus getArcSegAt(int index, AcGeCircArc2d& arc) const;
    Acad::ErrorStatus getArcSegAt(int index, AcGeCircArc3d& arc) const;

    // --- Sampling, elevations, length ---
    // Appends the sampled points of the whole line (the array is not emptied).
    void getSamplePoints(AcGePoint3dArray& points) const;
    // Appends points of the arc spaced so that no chord's sagitta exceeds the given one;
    // nothing for a sagitta that is not positive or exceeds the radius.
    void getSamplePoints(const AcGeCircArc3d& arc, double sagitta, AcGePoint3dArray& points) const;
    // The sampled points of one segment, ends included; eInvalidIndex for a segment that is
    // neither a line nor an arc.
    Acad::ErrorStatus getSamplePointsAt(int index, AcGePoint3dArray& points) const;
    // New polylines through the sampled points (1), or nothing (0); the caller owns them.
    int getSamplePolyline2d(AcDbPolyline*& polyline) const;
    int getSamplePolyline3d(AcDb3dPolyline*& polyline) const;
    double elevationAtParam(double param) const;
    double elevationAtPoint(const AcGePoint3d& point) const;
    double elevationAtDist(double dist) const;
    // The 3-D length.
    double length() const;

    // --- Curve protocol (in plan unless said) ---
    Adesk::Boolean isClosed() const override;
    Adesk::Boolean isPeriodic() const override;
    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    void getEcs(AcGeMatrix3d& retVal) const override;
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    // With z the elevation at the parameter.
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const override;
    Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const override;
    Acad::ErrorStatus getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& secDeriv) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                        AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projectedCurve) const override;
    Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                        AcDbCurve*& projectedCurve) const override;
    // New VdDb3dPolyline objects with elevations taken from this line.
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points,
                                     AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus extend(double newParam) override;
    Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
    Acad::ErrorStatus getArea(double& area) const override;

    Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                  const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewXform,
                                                  int& numPaths, AcDbFullSubentPath*& subentPaths,
                                                  int numInserts = 0,
                                                  AcDbObjectId* entAndInsertStack = nullptr) const override;

    // --- Output ---
    // A copy of the plan polyline on this entity's layer at elevation 0.
    bool model2d(AcArray<void*>& entities) const override;
    // A host 3-D polyline through the sampled points; false with fewer than two points.
    bool model3d(AcArray<void*>& entities) const override;

    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    // --- Filing ---
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

    // --- Grips ---
    // Frees every grip record handed out (with the dimension data they hold).
    void deleteAllGripAppData();
    // The grip callbacks of the grip-data protocol.
    static bool grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                               AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize);
    static const ACHAR* grip_toolTipFunc(AcDbGripData* grip);
    static void dim_gripDimensionFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                      AcDbDimDataPtrArray& dimensions);
    static AcGeVector3d dim_setDimValueFunc(AcDbDimData* dimData, AcDbEntity* entity, double newValue,
                                            const AcGeVector3d& offset);
    // The grip records handed out and not yet freed.
    int numGripAppData() const;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
    void subList() const override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    using AcDbEntity::subGetOsnapPoints;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const override;
    // What a copy of this line draws, recorded as plain entities.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                       const AcGeVector3d& curViewDir, const int bitflags) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    void subGripStatus(const AcDb::GripStat status) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                  AcDbGsMarkerArray& gsMarkers) const override;
    AcDbEntity* subSubentPtr(const AcDbFullSubentPath& id) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType, const AcGePlane& projPlane,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;

private:
    // Elevation i as stored, 0 for an index beyond the stored ones.
    double elevationOrZero(int index) const;
    // The elevation at the end of segment index (vertex 0 after the last vertex).
    double endElevationOf(int index) const;
    // Points on a segment of that length for a positive step.
    static int pointCountFor(double length, double step);
    // Elevations of a new line at its vertices from this line's nearest points.
    void takeElevationsFromNearest(VdDb3dPolyline& target) const;
    // The segment the previous-segment dimensions of a vertex grip stand for; -1 for none.
    int previousSegmentOf(const GripAppData& record) const;
    void appendSegmentDimensions(GripAppData& record, int segment, bool own, const AcGePoint3d& gripPoint,
                                 const AcDbObjectId& entityId, AcDbDimDataPtrArray& dimensions) const;
    void refreshDimensions(AcArray<AcDbDimData*>& dims, int segment) const;

    AcDbPolyline* m_pPolyline = nullptr;
    double m_arcStep = 1.0;
    double m_lineStep = 0.0;
    AcGeDoubleArray m_elevations;
    mutable AcArray<GripAppData*> m_gripRecords;
};
