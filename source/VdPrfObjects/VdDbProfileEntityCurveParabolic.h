#pragma once
// A symmetric parabolic vertical curve in the station/elevation plane of its owner view: start
// point (s0, z0), start grade g1, end grade g2 and projection length Lp. With x = station - s0,
// elevation(x) = z0 + g1 x + (g2 - g1) x^2 / (2 Lp). Nothing is enforced: a zero or negative
// length or equal grades are stored as given; the constructors make curves running with
// increasing station.
//
// Six fixing flags say which parameters an edit keeps (the by-block-type editors): fixing both
// points fixes the projection length, and with the radius as well both grades. The radius is
// K = Lp / (g1 - g2), positive on a crest.
//
// As a curve of the drawing the entity answers in drawing coordinates through its owner view;
// its parameter is x, the station offset from the start (0 to Lp), and its distances are arc
// lengths in station/elevation units.
//
// Filing: the styled curve record, the design-entity record, then version 1, the start point,
// the two grades, the projection length, the segment count and the six fixing flags.

#include "VdPrfObjectsExport.h"

#include "VdDbProfileEntity.h"
#include "VdGeParabola.h"

#include "db/AcDbArrays.h"
#include "db/AcDbGripOperations.h"
#include "ge/AcGeArrays.h"

class AcDbAlignedDimension;
class AcDbDimension;
class AcGeBoundBlock2d;
class AcGiWorldDraw;
class VdDbProfileView;
class VdPfGripData;

class VD_PRFOBJECTS_API VdDbProfileEntityCurveParabolic : public VdDbProfileEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbProfileEntityCurveParabolic);

    // The parameter each fixing flag keeps, in the order the flags are stored.
    enum BlockType : int
    {
        kBlockLengthProj = 0,
        kBlockRadius = 1,
        kBlockStartPoint = 2,
        kBlockEndPoint = 3,
        kBlockStartGrade = 4,
        kBlockEndGrade = 5,
        kLengthProj = kBlockLengthProj,
        kRadius = kBlockRadius,
        kStartPoint = kBlockStartPoint,
        kEndPoint = kBlockEndPoint,
        kStartGrade = kBlockStartGrade,
        kEndGrade = kBlockEndGrade,
    };

    // The grips, by kind, offered in the order start, end, middle, slide start, slide end,
    // move, start grade, end grade.
    enum GripKind : int
    {
        kGripSlideStart = 1,
        kGripSlideEnd = 2,
        kGripMove = 3,
        kGripStart = 4,
        kGripEnd = 5,
        kGripMiddle = 6,
        kGripStartGrade = 7,
        kGripEndGrade = 8,
    };

    // Segment count 100, no fixings.
    VdDbProfileEntityCurveParabolic(const AcGePoint2d& start = AcGePoint2d::kOrigin, double startGrade = 0.0,
                                    double endGrade = 1.0, double lengthProj = 1.0);
    // Through three points, run with increasing station; the default curve unless p2's station
    // lies strictly between the others.
    VdDbProfileEntityCurveParabolic(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3);
    // Leaving the start with the direction's slope through the end, re-based at its left end.
    VdDbProfileEntityCurveParabolic(const AcGePoint2d& start, const AcGeVector2d& direction,
                                    const AcGePoint2d& end);
    explicit VdDbProfileEntityCurveParabolic(const VdGeParabola& parabola);
    VdDbProfileEntityCurveParabolic(const VdDbProfileEntityCurveParabolic& source);
    ~VdDbProfileEntityCurveParabolic() override;
    VdDbProfileEntityCurveParabolic& operator=(const VdDbProfileEntityCurveParabolic& source);
    AcRxObject* clone() const override;

    VdGeParabola parabola() const;
    void set(const AcGePoint2d& start, double startGrade, double endGrade, double lengthProj);
    void set(const VdGeParabola& parabola);
    long segmentCount() const;
    void setSegmentCount(long count);
    // The flag of the parameter (0 for a type outside 0 to 5). Setting one stores it and then
    // applies the derived fixings (both points fix the length; with the radius, both grades).
    int blockByType(BlockType type) const;
    void setBlockByType(BlockType type, int block);

    // Whether the editor of the parameter would accept a change under the current fixings.
    Adesk::Boolean enableRadius() const;
    Adesk::Boolean enableLengthProj() const;
    Adesk::Boolean enableStartGrade() const;
    Adesk::Boolean enableEndGrade() const;
    Adesk::Boolean enableStartPoint() const;
    Adesk::Boolean enableEndPoint() const;
    // Edit one parameter and recompute the free ones, keeping the fixed ones: 1 applied, 0
    // refused by the fixings or by a result that would not be a finite curve of positive
    // length (unchanged). The end-side editors work on the curve mirrored about the vertical
    // through its end. The fixings are not changed.
    Adesk::Boolean setRadiusByBlockType(double radius);
    Adesk::Boolean setLengthProjectionByBlockType(double lengthProj);
    Adesk::Boolean setStartGradeByBlockType(double grade);
    Adesk::Boolean setEndGradeByBlockType(double grade);
    Adesk::Boolean setStartPointByBlockType(double station, double elevation);
    Adesk::Boolean setEndPointByBlockType(double station, double elevation);
    Adesk::Boolean setStartStationByBlockType(double station);
    Adesk::Boolean setStartElevationByBlockType(double elevation);
    Adesk::Boolean setEndStationByBlockType(double station);
    Adesk::Boolean setEndElevationByBlockType(double elevation);

    // The point at the station, filled in any case; eInvalidInput outside the curve.
    Acad::ErrorStatus pointByStation(double station, AcGePoint2d& point) const;
    AcGePoint2d middlePoint() const;
    // Where the normals at the two ends meet.
    AcGePoint2d centerStationElevation() const;
    int isCrest() const;
    // The unsigned area between the curve raised by the shift and elevation 0 over the range.
    double areaAt(double station1, double station2, double shift) const;
    // Points equally spaced in station, in drawing coordinates without breaks; the array is left
    // as it was when the owner view cannot be opened.
    void getSampleAcadPointsByProj(int count, AcGePoint3dArray& points) const;
    // The points at from, from + step, ... below to, then at to, those within the curve, with
    // their parameters; nothing for a step that is not positive.
    void getSampleAcadPointsByProj(double from, double to, double step, AcGePoint3dArray& points,
                                   AcGeDoubleArray& params) const;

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
    int setStartGrade(double grade) override;
    double endGrade() const override;
    int setEndGrade(double grade) override;
    double minStation() const override;
    double minElevation() const override;
    double maxStation() const override;
    double maxElevation() const override;
    void flip() override;
    int isOn(const AcGePoint2d& point, int extended) const override;

    // Plain entities: one polyline through segmentCount + 2 drawing points (2-D and 3-D, line
    // type continuous); false when the owner view cannot be opened. The array is emptied first.
    bool model2d(AcArray<void*>& entities) const override;
    bool model3d(AcArray<void*>& entities) const override;

    // The curve protocol in drawing coordinates (points through the owner view with breaks,
    // vectors without). Parameters or distances outside the curve answer eInvalidInput.
    Adesk::Boolean isClosed() const override;
    Adesk::Boolean isPeriodic() const override;
    Adesk::Boolean isPlanar() const override;
    // Through the drawing point of the start with normal Z (reported linear).
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
    Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
    Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
    Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
    Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
    // A distance outside the curve answers the start point (eOk).
    Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const override;
    // The station offset of the point from the start is taken as its parameter.
    Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const override;
    Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& firstDeriv) const override;
    Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& firstDeriv) const override;
    // Not given: eNotImplementedYet.
    Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& secDeriv) const override;
    Acad::ErrorStatus getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& secDeriv) const override;
    Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane,
                                             AcDbCurve*& projectedCurve) const override;
    Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                        AcDbCurve*& projectedCurve) const override;
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;
    // New pieces (copies of this entity: owner view, arrow, fixings, segment count and entity
    // properties) between the parameters in ascending order and the end; the caller owns them.
    // Parameters outside (0, Lp] and pieces shorter than the point tolerance are dropped.
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                     AcDbVoidPtrArray& curveSegments) const override;
    // At the parameters of the curve points nearest to the drawing points.
    Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points,
                                     AcDbVoidPtrArray& curveSegments) const override;
    // Lengthens the curve along its parabola to a parameter beyond an end, or to a point of the
    // extended parabola beyond the end named; eInvalidInput otherwise.
    Acad::ErrorStatus extend(double newParam) override;
    Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
    Acad::ErrorStatus getArea(double& area) const override;
    void getEcs(AcGeMatrix3d& retVal) const override;

    // The nearest point of the parabola to the pick taken into the owner view (with view
    // breaks), back in drawing coordinates; the view's open status when it cannot be opened.
    // The direction is not used.
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                        AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // Grips: a new grip at the point carrying the record (glyph, tooltip and dimension
    // callbacks set); the record joins the grip list.
    AcDbGripData* grip_create(const AcGePoint3d& point, VdPfGripData* record) const;
    // The glyph of the record's kind; false for a kind outside 1 to 8.
    static bool grip_worldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                               AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize);
    static const ACHAR* grip_toolTipFunc(AcDbGripData* grip);
    // Hover and hot-grip dimension: one aligned dimension for the grip's kind (none for the
    // sliding grips), replacing (and deleting) the record's earlier ones.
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

protected:
    // segmentCount + 1 clipped segments and the direction arrow; nothing in a view with breaks
    // or without an owner view.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    // Displacements only: a matrix with a rotation (m00 != 1 and m01 != 0) changes nothing.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const override;
    // The ends, and the vertex when it lies within the curve.
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                  AcDbGsMarkerArray& gsMarkers) const override;
    AcDbEntity* subSubentPtr(const AcDbFullSubentPath& id) const override;
    // The eight grips; none in a view with breaks (status 1) or without an owner view (its
    // open status).
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                       const int gripSize, const AcGeVector3d& curViewDir,
                                       const int bitflags) const override;
    // Applies the dragged grips in order. Always eOk.
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    // kGripsToBeDeleted deletes the records, kDimDataToBeDeleted their dimension data.
    void subGripStatus(const AcDb::GripStat status) override;
    // End, middle (and centre), perpendicular, tangent and nearest, in station/elevation
    // through the view's breaks.
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;

    // Meets tangents, circular and parabolic curves, lines and arcs in the owner view's
    // station/elevation plane (without breaks) and answers drawing points; nothing for other
    // entities or without an owner view. The plane is not used.
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       const AcGePlane& projPlane, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subGetClassID(CLSID* classId) const override;

private:
    // The curve's samples at segmentCount + 2 stations in drawing coordinates (no breaks);
    // false when the owner view cannot be opened.
    bool drawingSamples(AcGePoint3dArray& points) const;
    void drawArrow(AcGiWorldDraw* worldDraw, const VdDbProfileView& view, const AcGeBoundBlock2d& box) const;
    // Stores the curve when it is finite with a positive length: 1; else 0, unchanged.
    int setIfValid(const AcGePoint2d& start, double startGrade, double endGrade, double lengthProj);
    // The curve mirrored about the vertical through its end, with the fixings of the mirrored
    // sides (start and end, start and end grade exchanged); never in a database.
    VdDbProfileEntityCurveParabolic mirroredAtEnd() const;
    // Takes the mirrored curve back about the vertical at the station.
    void setMirroredBack(const VdDbProfileEntityCurveParabolic& mirrored, double station);

    double m_startGrade = 0.0;
    double m_endGrade = 1.0;
    double m_lengthProj = 1.0;
    AcGePoint2d m_start;
    long m_segmentCount = 100;
    int m_block[6] = {0, 0, 0, 0, 0, 0};
    // The records of the grips handed out; transient (neither filed nor copied), changed while
    // the entity is open for read.
    mutable AcArray<VdPfGripData*> m_gripData;
};
