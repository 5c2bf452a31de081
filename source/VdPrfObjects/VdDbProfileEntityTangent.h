#pragma once
// A straight grade line of a vertical design: two points, start (S0, E0) and end (S1, E1), in
// the station/elevation plane of its owner view (x the station, y the elevation). The start
// need not lie before the end; the queries say how they treat a reversed tangent. Its grade is
// (E1 - E0) / |S1 - S0|, a plain ratio. Block type and block grade type say which point and
// which quantity an edit keeps.
//
// As a curve of the drawing it answers in drawing coordinates through its owner view: the
// closest point and the intersections are those of the line between the drawing points of its
// two ends.
//
// Grips: start, end and a middle grip that moves the whole line, each with a record
// (GripAppData) the tangent keeps until the platform deletes the grips, a tooltip, the module's
// glyph and an aligned dynamic dimension into which a length or a distance can be typed. Drags
// and typed values reach the tangent as station/elevation vectors through the owner view.
//
// Filing: the styled curve record, then version 2, the design-entity record, start, end, block
// type and block grade type. Version 1 kept the owner view and the arrow flag among its own
// fields: start, end, arrow flag, block type, block grade type, owner view.

#include "VdPrfObjectsExport.h"

#include "VdDbProfileEntity.h"

#include "db/AcDbGripOperations.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeVector2d.h"

class AcDbAlignedDimension;
class AcDbDimension;
class AcDbLine;
class AcGeBoundBlock2d;
class AcGiWorldDraw;

class VD_PRFOBJECTS_API VdDbProfileEntityTangent : public VdDbProfileEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbProfileEntityTangent);

    // Which point stays where it is in an edit.
    enum BlockType : Adesk::UInt8
    {
        kBlockMiddlePoint = 0,
        kBlockStartPoint = 1,
        kBlockEndPoint = 2,
    };
    // Which quantity stays as it is in an edit.
    enum BlockGradeType : Adesk::UInt8
    {
        kBlockStation = 0,
        kBlockElevation = 1,
        kBlockLength = 2,
        kBlockGrade = 3,
    };

    // The grips, by the part of the line they move.
    enum GripType : int
    {
        kGripMove = 1,
        kGripStart = 2,
        kGripEnd = 3,
    };
    // The record hung on each grip: its grip type (kind), tooltip (caption) and the dynamic
    // dimensions made for it, the first one following the drag.
    using GripAppData = VdDbProfileEntity::GripData;

    // Both points at the origin, block types 0.
    VdDbProfileEntityTangent();
    explicit VdDbProfileEntityTangent(const AcGeLineSeg2d& segment);
    VdDbProfileEntityTangent(const AcGePoint2d& start, const AcGePoint2d& end);
    VdDbProfileEntityTangent(const VdDbProfileEntityTangent& source);
    ~VdDbProfileEntityTangent() override;
    // The entity properties, the design-entity part, both points and both block types.
    VdDbProfileEntityTangent& operator=(const VdDbProfileEntityTangent& source);
    // A copy outside any database; the caller owns it.
    AcRxObject* clone() const override;

    AcGePoint2d center() const;
    AcGeLineSeg2d tangent() const;
    // The point of the segment at the station; eInvalidInput when the station is off it.
    Acad::ErrorStatus pointByStation(double station, AcGePoint2d& point) const;
    double grade() const;
    // Turns the tangent to the grade about its middle, keeping its full length; the result runs
    // towards greater stations. 1, or 0 (unchanged) for a grade that is not a finite number.
    int setGrade(double grade);
    BlockType blockType() const;
    Acad::ErrorStatus setBlockType(BlockType type);
    BlockGradeType blockGradeType() const;
    Acad::ErrorStatus setBlockGradeType(BlockGradeType type);
    // The unsigned area between the tangent raised by the shift and elevation 0 over the part
    // of the range it covers (two triangles where it crosses 0).
    double areaAt(double station1, double station2, double shift) const;
    // The drawing points of the two ends; the view's open status (outputs untouched) when the
    // owner view cannot be opened.
    Acad::ErrorStatus getAcadPoints(AcGePoint3d& start, AcGePoint3d& end, int useBreaks) const;
    // Both ends from drawing points, converted without view breaks.
    Acad::ErrorStatus setAcadPoints(const AcGePoint3d& start, const AcGePoint3d& end);

    // Edits of one number under the block rules: the block type names the point that stays
    // (the middle point, the start or the end), the block grade type the quantity that stays
    // (stations, elevations, full length or grade). 1 when the tangent changed, 0 when the
    // request is refused (an edit of the blocked end, the blocked quantity itself, an unknown
    // block type, a value out of reach or a result that would not be finite): nothing moved.
    int setStartStationByBlockType(double station);
    int setStartElevationByBlockType(double elevation);
    int setEndStationByBlockType(double station);
    int setEndElevationByBlockType(double elevation);
    int setLengthProjectionByBlockType(double length);
    int setGradeByBlockType(double grade);
    int setLengthWholeByBlockType(double length);

    // The design-entity interface.
    EntityType entityType() const override;
    double lengthProj() const override;
    double lengthFull() const override;
    AcGePoint2d startStationElevation() const override;
    int setStartStationElevation(const AcGePoint2d& point) override;
    int setStartStationElevation(double station, double elevation) override;
    int setStartStation(double station) override;
    int setStartElevation(double elevation) override;
    AcGePoint2d endStationElevation() const override;
    int setEndStationElevation(const AcGePoint2d& point) override;
    int setEndStationElevation(double station, double elevation) override;
    int setEndStation(double station) override;
    int setEndElevation(double elevation) override;
    double startGrade() const override;
    // Both set the grade (setGrade) and answer its result.
    int setStartGrade(double grade) override;
    double endGrade() const override;
    int setEndGrade(double grade) override;
    double minStation() const override;
    double minElevation() const override;
    double maxStation() const override;
    double maxElevation() const override;
    void flip() override;
    // On the segment, or on its infinite line when onLine is non-zero.
    int isOn(const AcGePoint2d& point, int onLine) const override;

    // Plain entities through the owner view (no breaks): one two-point AcDbPolyline, or one
    // simple AcDb3dPolyline, appended to the array; false (nothing appended) when the owner view
    // cannot be opened.
    bool model2d(AcArray<void*>& entities) const override;
    bool model3d(AcArray<void*>& entities) const override;

    // The curve protocol. Parameters and distances are those of the station/elevation line
    // (station units, from the start); points and vectors are drawing ones, converted through
    // the owner view. Without an owner view each answers that view's open status.
    Adesk::Boolean isClosed() const override;
    Adesk::Boolean isPeriodic() const override;
    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    void getEcs(AcGeMatrix3d& retVal) const override;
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
    // The closest point of the station/elevation line to the pick taken into the owner view
    // (with view breaks), back in drawing coordinates; the view's open status when it cannot be
    // opened.
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                        AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;

    // Projections of the drawing line (plain curves the caller owns).
    Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane,
                                             AcDbCurve*& projectedCurve) const override;
    Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                        AcDbCurve*& projectedCurve) const override;
    // Offsets and split pieces of the station/elevation line, as new tangents of the same owner
    // view and block types (the caller owns them); 150 when the line gives none.
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& planeNormal, double offsetDist,
                                                      AcDbVoidPtrArray& offsetCurves) const override;
    // eNotApplicable: a tangent has no spline.
    Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                     AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points,
                                     AcDbVoidPtrArray& curveSegments) const override;
    // The station/elevation line extended; the tangent takes its ends only when it succeeds.
    Acad::ErrorStatus extend(double newParam) override;
    Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
    Acad::ErrorStatus getArea(double& area) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // Grips: a new grip at the point carrying the record (glyph, tooltip and dimension
    // callbacks set); the record joins the grip list.
    AcDbGripData* grip_create(const AcGePoint3d& point, GripAppData* appData) const;
    // Grip types 1 to 3: the module's glyph 0; any other: false (the platform's own grip).
    static bool grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                               AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint,
                               double gripSize);
    static const ACHAR* grip_toolTipFunc(AcDbGripData* grip);
    // Hover and hot-grip dimension: one aligned dimension for the grip's type, replacing (and
    // deleting) the record's earlier ones.
    static void dim_gripDimensionFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                      AcDbDimDataPtrArray& dimData);
    // Applies a distance typed in the drawing's unit; answers the offset unchanged.
    static AcGeVector3d dim_setDimValueFunc(AcDbDimData* dimData, AcDbEntity* entity, double value,
                                            const AcGeVector3d& offset);
    // A dynamic aligned dimension (database defaults, normal +Z, elevation 0) with the text;
    // the caller owns it.
    static AcDbAlignedDimension* dim_createAlignDimension(const AcGePoint3d& xLine1,
                                                          const AcGePoint3d& xLine2,
                                                          const AcGePoint3d& dimLine, const CString& text);
    static void dim_updateAlignDimension(AcDbDimension* dimension, const AcGePoint3d& xLine1,
                                         const AcGePoint3d& xLine2, const AcGePoint3d& dimLine,
                                         const CString& text);
    // Dimension data owning the dimension: focal, editable, shown at value zero, the value
    // callback set, no app data.
    static AcDbDimData* dim_createData(const AcDbObjectId& entityId, AcDbAlignedDimension*& dimension);

protected:
    // The clockwise angle from the elevation axis in degrees, 0 to 360.
    double azimuth() const;
    // Turns the tangent to the azimuth about the point the block type keeps.
    Acad::ErrorStatus setAzimuth(double degrees);
    // Lays the vector from the point the block type keeps.
    void setPointsByVector(const AcGeVector2d& vector);

    // The clipped segment and its direction arrow in drawing coordinates; nothing in a view with
    // breaks; the open status when the owner view cannot be opened.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    // What the drawing draws, as plain lines.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    // The styled part, then the points in the view and in the drawing, length, grade and the
    // block types.
    void subList() const override;
    // Displacements only: a matrix with a rotation (m00 != 1 and m01 != 0) changes nothing.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                  AcDbGsMarkerArray& gsMarkers) const override;
    AcDbEntity* subSubentPtr(const AcDbFullSubentPath& id) const override;

    // No grips in a view with breaks (status 1) or without an owner view (its open status).
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                       const int gripSize, const AcGeVector3d& curViewDir,
                                       const int bitflags) const override;
    // Adds the drag to the points of every dragged grip; the dimension of a single dragged grip
    // follows, several hide theirs. Always eOk.
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    // kGripsToBeDeleted deletes the records, kDimDataToBeDeleted their dimension data.
    void subGripStatus(const AcDb::GripStat status) override;

    // The snap points of the station/elevation line: the pick, last and existing snap points go
    // into the owner view (with breaks), the line's points come back as drawing points in place
    // of the caller's. The view's open status when it cannot be opened.
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    // The intersections of the line between the drawing points of the ends.
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       const AcGePlane& projPlane, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    // Erasing unlists the tangent from its owner view and unerasing lists it again, unless the
    // view itself is erasing it.
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    // Copies are made as for any object (the styled base makes none).
    Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
    Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                     Adesk::Boolean isPrimary = true) const override;
    Acad::ErrorStatus subGetClassID(CLSID* classId) const override;

private:
    // The line between the drawing points of the ends; false when the owner view cannot be
    // opened (its status in es).
    bool drawingLine(AcDbLine& line, Acad::ErrorStatus& es) const;
    // The line between the station/elevation points (z = 0).
    void stationLine(AcDbLine& line) const;
    // Replaces the AcDbLine pieces by tangents of this view and block types; 150 when empty.
    Acad::ErrorStatus rebuildPieces(AcDbVoidPtrArray& pieces) const;
    // Stores both points when both are finite (1), else changes nothing (0).
    int setPointsIfFinite(const AcGePoint2d& start, const AcGePoint2d& end);
    // The point setters under the block rules: the start or the end, its station or elevation.
    int setEndByBlockType(bool editStart, bool byStation, double value);
    // Lays a finite vector with length from the fixed point (1); 0 otherwise.
    int setVectorByBlockType(const AcGeVector2d& vector);
    // The direction arrow of the drawing: three sides clipped to the box.
    void drawArrow(AcGiWorldDraw* worldDraw, const AcGePoint3d& start, const AcGePoint3d& end,
                   const AcGeBoundBlock2d& box) const;

    // The records of the grips handed out; transient (neither filed nor copied), changed while
    // the entity is open for read; deleted with the entity.
    mutable AcArray<GripAppData*> m_gripData;
    AcGePoint2d m_start;
    AcGePoint2d m_end;
    Adesk::UInt8 m_blockType = kBlockMiddlePoint;
    Adesk::UInt8 m_blockGradeType = kBlockStation;
};
