#pragma once
// A circular vertical curve: start point, end point and centre in the station/elevation plane
// of its owner view, and the direction from start to end (clockwise or not). The radius is the
// distance from the centre to the start; the end lies on the same circle. Angles are measured
// about the centre from the station axis in [0, 2*pi): a point level with the centre on its
// right has angle 0. A crest runs over the upper half of its circle, a sag over the lower half.
//
// Six fixing flags say which parameters an edit keeps; setting them applies the derived
// fixings (both end points fixed fix the projection length; with the radius as well, both
// grades).
//
// As a curve of the drawing the entity answers in drawing coordinates through its owner view:
// its parameter is that of its station/elevation arc as an AcDbArc, reflected (s + e - p) on a
// clockwise curve so that the start parameter always gives the start point.
//
// Filing: the styled curve record, the design-entity record, then version 1, start, end,
// centre, the clockwise flag, the segment count and the six fixing flags. Any other version
// (0 included) is refused with 301.

#include "VdPrfObjectsExport.h"

#include "VdDbProfileEntity.h"

#include "db/AcDbArrays.h"
#include "db/AcDbGripOperations.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeVector2d.h"

class AcDbAlignedDimension;
class AcDbArc;
class AcDbDimension;
class AcDbPolyline;
class AcGiWorldDraw;

class VD_PRFOBJECTS_API VdDbProfileEntityCurveCircular : public VdDbProfileEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbProfileEntityCurveCircular);

    // The parameter each fixing flag keeps, in the order the flags are stored.
    enum BlockType : int
    {
        kBlockLengthProj = 0,
        kBlockRadius = 1,
        kBlockStartPoint = 2,
        kBlockEndPoint = 3,
        kBlockStartGrade = 4,
        kBlockEndGrade = 5,
    };

    // The grips, in the order they are offered (kGripExtremum only when the arc holds the top of
    // a crest's circle or the bottom of a sag's).
    enum GripKind : int
    {
        kGripRadius = 0,
        kGripSlideStart = 1,
        kGripSlideEnd = 2,
        kGripMove = 3,
        kGripStart = 4,
        kGripEnd = 5,
        kGripMiddle = 6,
        kGripStartGrade = 7,
        kGripEndGrade = 8,
        kGripExtremum = 9,
    };

    // All points at the origin, counter-clockwise, 100 segments, no fixings.
    VdDbProfileEntityCurveCircular();
    // The arc's centre, ends and direction; 100 segments.
    explicit VdDbProfileEntityCurveCircular(const AcGeCircArc2d& arc);
    // The ends at the two angles on the circle; 10 segments.
    VdDbProfileEntityCurveCircular(const AcGePoint2d& center, double radius, double startAngle,
                                   double endAngle, int clockWise);
    VdDbProfileEntityCurveCircular(const VdDbProfileEntityCurveCircular& source);
    ~VdDbProfileEntityCurveCircular() override;
    // The entity properties, the design-entity part, the geometry, segment count and fixings.
    VdDbProfileEntityCurveCircular& operator=(const VdDbProfileEntityCurveCircular& source);
    // A copy outside any database; the caller owns it.
    AcRxObject* clone() const override;

    AcGePoint2d startStationElevation() const override;
    AcGePoint2d endStationElevation() const override;
    AcGePoint2d centerStationElevation() const;
    // Moves the whole arc so that its centre is at the point.
    void setCenterStationElevation(const AcGePoint2d& center);
    void setCenterStationElevation(double station, double elevation);
    double radius() const;
    // The arc with the radius about the same centre and angles; always 0.
    int setRadius(double radius);
    int isClockWise() const;
    // Another direction describes the same arc the other way: start and end change places.
    void setClockWise(int clockWise);
    long segmentCount() const;
    void setSegmentCount(long count);
    int blockByType(BlockType type) const;
    void setBlockByType(BlockType type, int block);

    // Whether a parameter may be edited under the current fixings (1) or not (0).
    int enableStartStation() const;
    int enableEndStation() const;
    int enableStartElevation() const;
    int enableEndElevation() const;
    int enableStartGrade() const;
    int enableEndGrade() const;
    int enableLengthProj() const;
    int enableRadius() const;
    // Edits one parameter keeping the fixed ones, through the construction the fixings call
    // for: 1 done, 0 refused by the fixings or no arc found (unchanged). Exceptions: the grade
    // editors with both points fixed answer 1 after putting back an invalid result, and the
    // elevation editors answer 1 without change when both grades are fixed and the radius is
    // free.
    int setStartStationByBlockType(double station);
    int setEndStationByBlockType(double station);
    int setStartElevationByBlockType(double elevation);
    int setEndElevationByBlockType(double elevation);
    int setStartGradeByBlockType(double grade);
    int setEndGradeByBlockType(double grade);
    int setRadiusByBlockType(double radius);
    int setLengthProjectionByBlockType(double lengthProj);

    // The arc through the three points (start, through, end).
    void set(const AcGePoint2d& start, const AcGePoint2d& through, const AcGePoint2d& end);
    // The same with drawing points, converted through the owner view.
    void set(const AcGePoint3d& start, const AcGePoint3d& through, const AcGePoint3d& end);
    void set(const AcGePoint2d& start, const AcGePoint2d& center, const AcGePoint2d& end, int clockWise);
    void set(const AcGePoint2d& center, double radius, double startAngle, double endAngle, int clockWise);
    // The arc through both points with the grade at the start (atStart) or at the end; 0 when
    // the tangent would be parallel to the chord.
    int set(const AcGePoint2d& start, const AcGePoint2d& end, double grade, int atStart);
    // The arc through both points with the radius, on the side the direction gives (a negative
    // radius turns it); 0 when the circles of that radius about the points do not meet.
    int set(const AcGePoint2d& start, const AcGePoint2d& end, int clockWise, double radius);

    double startAngle() const;
    double endAngle() const;
    // The angle swept from start to end in the curve's direction, in (0, 2*pi].
    double totalAngle() const;
    AcGePoint2d middlePoint() const;
    // The arc through the start, middle and end points.
    AcGeCircArc2d curve() const;
    int isCrest() const;
    // An angle of at most pi on one half of the circle.
    int isCurveEnable() const;
    // The top of a crest's circle or the bottom of a sag's, and whether the arc holds it.
    int extremum(AcGePoint2d& point) const;
    void setExtremum(const AcGePoint2d& point);
    void setExtremum(double station, double elevation);
    // Unit tangents pointing out of the arc at its ends.
    AcGeVector2d startTangent() const;
    AcGeVector2d endTangent() const;
    Acad::ErrorStatus pointByStation(double station, AcGePoint2d& point) const;
    Acad::ErrorStatus pointByGrade(double grade, AcGePoint2d& point) const;
    int gradeByStation(double station, double& grade) const;
    int elevationByStation(double station, double& elevation) const;
    // Radius minus the distance from the centre to the chord's midpoint.
    double domer() const;
    // The chord.
    double horda() const;
    // The external distance and the tangent length; 0 for parallel end tangents.
    double bisector() const;
    double tangent() const;
    // The area between the curve raised by the shift and elevation 0 over the station range.
    double areaAt(double station1, double station2, double shift) const;
    Acad::ErrorStatus getAcadPoints(AcGePoint3d& start, AcGePoint3d& end, AcGePoint3d& center) const;
    Acad::ErrorStatus setAcadPoints(const AcGePoint3d& start, const AcGePoint3d& end,
                                    const AcGePoint3d& center);
    // The arc as a polyline of segmentCount drawing points; 0 when the owner view cannot be opened.
    int getDbPolyline(AcDbPolyline& polyline) const;
    // The arc in the station/elevation plane (counter-clockwise, as an AcDbArc runs).
    int getDbArc(AcDbArc& arc) const;

    // Constructions that keep chosen quantities (1 done, 0 no arc found: unchanged).
    int rotateByGrade(double grade, int pivotAtStart, int keepOtherStation, int keepOtherPosition,
                      int keepOtherGrade);
    int setCurveByFixPrjGrade(double lengthProj, double grade, int pivotAtEnd, int keepPivotPosition);
    int setProjectionLengthByGradeFixRadius(double lengthProj, int keepStartGrade, int keepMovedPosition);
    int setProjectionLengthByFixRadius(double lengthProj, int keepStart, int keepEnd);
    int setRadiusByGradeFixLength(double radius, int keepStartGrade, int keepOtherPosition);
    int setElevationByFixGrade(double elevation, int moveStart, int keepMovedPosition);
    int setRadiusFixProj(double radius);

    // The design-entity interface.
    EntityType entityType() const override;
    double lengthProj() const override;
    double lengthFull() const override;
    int setStartStationElevation(const AcGePoint2d& point) override;
    int setStartStationElevation(double station, double elevation) override;
    int setStartStation(double station) override;
    int setStartElevation(double elevation) override;
    int setEndStationElevation(const AcGePoint2d& point) override;
    int setEndStationElevation(double station, double elevation) override;
    int setEndStation(double station) override;
    int setEndElevation(double elevation) override;
    double startGrade() const override;
    int setStartGrade(double grade) override;
    double endGrade() const override;
    int setEndGrade(double grade) override;
    double minStation() const override;
    double minElevation() const override;
    double maxStation() const override;
    double maxElevation() const override;
    // The same arc the other way.
    void flip() override;
    // The complementary arc of the circle between the same points.
    void negative();
    int isOn(const AcGePoint2d& point, int extended) const override;

    // Plain entities: one polyline of segmentCount drawing points (2-D and 3-D); false when the
    // owner view cannot be opened. The array is emptied first.
    bool model2d(AcArray<void*>& entities) const override;
    bool model3d(AcArray<void*>& entities) const override;

    // The curve protocol in drawing coordinates.
    Adesk::Boolean isClosed() const override;
    Adesk::Boolean isPeriodic() const override;
    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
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
    Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane,
                                             AcDbCurve*& projectedCurve) const override;
    Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                        AcDbCurve*& projectedCurve) const override;
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& planeNormal, double offsetDist,
                                                      AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                     AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points,
                                     AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus extend(double newParam) override;
    Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
    Acad::ErrorStatus getArea(double& area) const override;
    void getEcs(AcGeMatrix3d& retVal) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // Grips: a new grip at the point carrying the record (glyph, tooltip and dimension
    // callbacks set); the record joins the grip list.
    AcDbGripData* grip_create(const AcGePoint3d& point, GripData* record) const;
    static bool grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                               AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize);
    static const ACHAR* grip_toolTipFunc(AcDbGripData* grip);
    // Hover and hot-grip dimension: one aligned dimension for the grip's kind, replacing (and
    // deleting) the record's earlier ones.
    static void dim_gripDimensionFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                      AcDbDimDataPtrArray& dimData);
    // Applies a typed value (in the drawing's distance or grade unit) to the curve; answers the
    // offset unchanged.
    static AcGeVector3d dim_setDimValueFunc(AcDbDimData* dimData, AcDbEntity* entity, double value,
                                           const AcGeVector3d& offset);
    // A dynamic aligned dimension (database defaults, normal +Z, elevation 0) with the text.
    static AcDbAlignedDimension* dim_createAlignDimension(const AcGePoint3d& xLine1, const AcGePoint3d& xLine2,
                                                          const AcGePoint3d& dimLine, const CString& text);
    // Dimension data owning the dimension: focal, editable, shown at value zero, no app data.
    static AcDbDimData* dim_createData(const AcDbObjectId& ownerId, AcDbDimension* dimension);
    static void dim_updateAlignDimension(AcDbAlignedDimension* dimension, const AcGePoint3d& xLine1,
                                         const AcGePoint3d& xLine2, const AcGePoint3d& dimLine,
                                         const CString& text);

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    void subList() const override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
    // Displacements only: a matrix with a rotation (m00 != 1 and m01 != 0) changes nothing.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       const AcGePlane& projPlane, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                  AcDbGsMarkerArray& gsMarkers) const override;
    AcDbEntity* subSubentPtr(const AcDbFullSubentPath& id) const override;
    // Erasing unlists the entity from its owner view and unerasing lists it again, unless the
    // view itself is erasing it.
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
    // Copies are made as for any object (the styled base makes none).
    Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
    Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                     Adesk::Boolean isPrimary = true) const override;
    Acad::ErrorStatus subGetClassID(CLSID* classId) const override;

    // No grips in a view with breaks (eNotImplementedYet) or without an owner view (its open
    // status).
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                       const int gripSize, const AcGeVector3d& curViewDir,
                                       const int bitflags) const override;
    // Drags the grips in order; an invalid result takes the curve back. Always eOk.
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    // kGripsToBeDeleted deletes the records, kDimDataToBeDeleted their dimension data.
    void subGripStatus(const AcDb::GripStat status) override;
    // The snaps of the station/elevation arc, carried into drawing coordinates.
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;

private:
    // The legacy curve converts into this class field by field.
    friend class VdDbProfileEntityCurve;
    void copyStyledPart(const VdDbStyleCurve& source);

    // The angle of a point about the centre, in [0, 2*pi).
    double angleOf(const AcGePoint2d& point) const;
    // The half of the circle on the curve's side (upper for a crest).
    AcGeCircArc2d workingHalfCircle() const;
    // The entity parameter and the arc parameter are reflections of each other on a clockwise curve.
    double mappedParam(const AcDbArc& arc, double param) const;
    // A new entity made from an arc of the station/elevation plane, with this entity's
    // direction, segment count, owner view and fixings.
    VdDbProfileEntityCurveCircular* entityFromArc(const AcDbArc& arc) const;
    void setFromArc(const AcDbArc& arc);
    // Rebuilds the AcDbArc pieces of a split or offset as entities; 150 for an empty result.
    Acad::ErrorStatus rebuildPieces(AcDbVoidPtrArray& pieces) const;
    void drawArrow(AcGiWorldDraw* worldDraw, const class VdDbProfileView& view,
                   const AcGeBoundBlock2d& box) const;
    Acad::ErrorStatus intersectInPlane(const AcDbEntity* entity, AcDb::Intersect intType,
                                       const AcGePlane* projPlane, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const;
    bool drawingPolyline(AcGePoint3dArray& points) const;
    // The arc through the three points when it is a profile curve (1); otherwise the curve is
    // left as it was (0).
    int setThroughMiddleOrKeep(const AcGePoint2d& start, const AcGePoint2d& through, const AcGePoint2d& end);
    // Moves start, end and centre.
    void translate(const AcGeVector2d& offset);
    // Both ends to the distance r from the centre along their radii; a negative r puts them
    // across the centre and turns the direction (the ends change places).
    void moveEndsRadially(double r);
    // The dimension of a single dragged grip follows the drag; several dragged grips hide
    // theirs. d is the drag in station/elevation; the start, end and length before it.
    void updateDragDimensions(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                              const AcGeVector2d& d, const AcGePoint2d& start0, const AcGePoint2d& end0,
                              double length0) const;

    AcGePoint2d m_start;
    AcGePoint2d m_end;
    AcGePoint2d m_center;
    int m_clockWise = 0;
    long m_segmentCount = 100;
    int m_block[6] = {0, 0, 0, 0, 0, 0};
    // The records of the grips handed out; transient (neither filed nor copied), changed while
    // the entity is open for read.
    mutable AcArray<GripData*> m_gripData;
};
