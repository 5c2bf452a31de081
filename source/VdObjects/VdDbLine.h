#pragma once
// The straight element ("tangent") of a plan geometry: two world points, travelled from the
// start to the end, drawn as one segment with an optional direction arrow. It carries an
// element number (-1 for none) and a lock type that says which point stays in place when the
// length or the azimuth is edited.
//
// The curve protocol is answered by a temporary host line through the two points, so its
// parameter is the distance from the start point. The azimuth is in degrees, clockwise from
// +Y (north), of the direction from the locked point towards the other end.
//
// Grips: start (index 0), end (1) and middle (2); while the drawing's settings show
// dimensions each grip offers an aligned dynamic dimension of the segment's length.
//
// Filing: entity part, version (UInt32, 1), arrow visibility (Boolean), lock type (UInt8),
// start, end (points), number (Int32). DXF: 100 "VdDbLine", 70 version, 10 start, 11 end,
// 71 arrow visibility, 72 lock type, 90 number; an entry without the subclass keeps the
// defaults.

#include "VdDbCurve.h"
#include "VdObjectsExport.h"

#include "db/AcDbArrays.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

#include <vector>

class AcDbDimData;
class AcDbLine;
class VdDb3dPolyline;

class VD_OBJECTS_API VdDbLine : public VdDbCurve
{
public:
    ACRX_DECLARE_MEMBERS(VdDbLine);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // Which point stays in place when the length or the azimuth changes. Filed in 8 bits:
    // setBlockType refuses values outside 0..255.
    enum BlockType : int
    {
        kBlockMiddlePoint = 0,
        kBlockStartPoint = 1,
        kBlockEndPoint = 2
    };

    // The application data of one grip (index 0 start, 1 end, 2 middle) and of each dynamic
    // dimension the line makes at a grip. A grip's record lists the dimension data last
    // attached to it (not owned: the grip editor owns dimension data) and owns the
    // application data of the dimensions made for it, which go when the grip's record goes.
    class GripAppData
    {
    public:
        explicit GripAppData(int index) : m_index(index) {}
        ~GripAppData();
        GripAppData(const GripAppData&) = delete;
        GripAppData& operator=(const GripAppData&) = delete;

        int index() const { return m_index; }
        // Null until the first dimension is attached.
        AcDbDimDataPtrArray* dimData() const { return m_pDimData; }
        // Makes the dimension data the only one listed.
        void listDimData(AcDbDimData* dimData);
        // A new record for a dimension made at this grip, owned by this record.
        GripAppData* newDimensionAppData();

    private:
        int m_index;
        AcDbDimDataPtrArray* m_pDimData = nullptr;
        std::vector<GripAppData*> m_dimensionAppData;
    };

    VdDbLine();
    VdDbLine(const AcGePoint3d& start, const AcGePoint3d& end);
    ~VdDbLine() override;

    // Both points; arrow on, lock type kBlockStartPoint, number -1. eOk.
    Acad::ErrorStatus set(const AcGePoint3d& start, const AcGePoint3d& end);

    AcGePoint3d startPoint() const;
    AcGePoint3d endPoint() const;
    virtual Acad::ErrorStatus setStartPoint(const AcGePoint3d& point);
    virtual Acad::ErrorStatus setEndPoint(const AcGePoint3d& point);
    // From a segment of a 3-D polyline: vertex index to the next one (vertex 0 after the
    // last of a closed polyline), each with its elevation as z. eNotApplicable for no
    // polyline, eInvalidIndex for an index that names no segment.
    virtual Acad::ErrorStatus setLine(VdDb3dPolyline* polyline, int index);
    // From a host line; eNotApplicable for anything else.
    virtual Acad::ErrorStatus setLine(AcDbLine* line);
    // From a host line, another line element or a 3-D polyline (its first segment);
    // eNotApplicable for anything else.
    virtual Acad::ErrorStatus setEntity(AcDbCurve* curve);

    int number() const;
    void setNumber(int number);
    int arrowVisibility() const;
    Acad::ErrorStatus setArrowVisibility(int visible);
    BlockType blockType() const;
    // eInvalidInput, nothing changed, for a value that does not fit the 8 bits it is filed in.
    Acad::ErrorStatus setBlockType(BlockType type);

    // 3-D distance from start to end.
    double getLength() const;
    // Moves the free point(s) along the segment so that it gets the length (lock types 0..2;
    // other lock types change nothing). eOk.
    Acad::ErrorStatus setLength(double length);
    // Degrees in [0, 360), clockwise from +Y; 0 for a zero-length line or another lock type.
    double getAzimuth() const;
    // Turns the segment in plan about the locked point (the middle for lock type 0) to the
    // azimuth in degrees; the plan length becomes the 3-D length, the z values stay. eOk.
    Acad::ErrorStatus setAzimuth(double degrees);

    // Brings the line's dynamic dimensions up to date after a grip move by offset; false for
    // no dimensions.
    bool updateDimensions(AcDbDimDataPtrArray* dimData, const AcGeVector3d& offset);

    // Grip dimension callbacks.
    static void hoverDimensionCbackFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                        AcDbDimDataPtrArray& dimData);
    static void hotGripDimensionCbackFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                          AcDbDimDataPtrArray& dimData);
    static void gripDimensionCbackFuncGuts(AcDbGripData* grip, const AcDbObjectId& entityId,
                                           AcDbDimDataPtrArray& dimData, bool hovering);
    static AcGeVector3d setDimValueCbackFunc(AcDbDimData* dimData, AcDbEntity* entity, double value,
                                             const AcGeVector3d& offset);

    // VdDbCurve: the segment as a plan polyline (elevation 0) and as a 3-D polyline, with
    // this line's properties and the continuous linetype. Both empty the array first.
    bool model2d(AcArray<void*>& entities) const override;
    bool model3d(AcArray<void*>& entities) const override;

    AcRxObject* clone() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    void getEcs(AcGeMatrix3d& retVal) const override;

    // Curve protocol (a host line through the two points answers).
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
    // New line elements with this line's properties, lock type and arrow, number -1; the
    // host's status when it fails, eNoEntitiesProduced (150) when nothing comes out.
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& planeNormal, double offsetDist,
                                                      AcDbVoidPtrArray& offsetCurves) const override;
    // eNotApplicable: a line has no spline form here.
    Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                     AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points,
                                     AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus extend(double newParam) override;
    Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
    Acad::ErrorStatus getArea(double& area) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    void subList() const override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    // What the line draws, recorded as plain entities: the segment and the arrow.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                       const int gripSize, const AcGeVector3d& curViewDir,
                                       const int bitflags) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    void subGripStatus(const AcDb::GripStat status) override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                  AcDbGsMarkerArray& gsMarkers) const override;
    AcDbEntity* subSubentPtr(const AcDbFullSubentPath& id) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       const AcGePlane& projPlane, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;

private:
    // Replaces the host lines of a host offset or split by line elements like this one.
    Acad::ErrorStatus toLineElements(Acad::ErrorStatus hostStatus, AcDbVoidPtrArray& curves) const;
    // The dimension line point of the aligned dynamic dimension: 20 % of the length to the
    // right of the direction of travel.
    AcGePoint3d dimensionLinePoint() const;

    AcGePoint3d m_start;
    AcGePoint3d m_end;
    BlockType m_blockType = kBlockStartPoint;
    int m_arrowVisibility = 1;
    int m_number = -1;
    // The records handed out with the current grips; owned, never filed or copied.
    mutable std::vector<GripAppData*> m_gripAppData;
};
