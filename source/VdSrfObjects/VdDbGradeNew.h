#pragma once
// The grading object: a design edge (the footprint, a 3-D polyline held by value) from which
// slopes run to a target on one side: a terrain surface named by its files, a relative height
// or an absolute elevation, a horizontal distance, or a contour. It keeps its settings (the
// regions along the footprint, cut and fill slopes as m of 1 : m, point steps, the corner
// solving of each vertex, shading settings, the link to its footprint source and to a contour),
// its own display style, and the results of its last computation (daylight lines, shading
// strokes, cut and fill polygons, boundaries, three triangulated surfaces).
//
// Result arrays own what their pointers address (AcGePolyline3d, or AcGeLineSeg3d for the
// projections); clearData deletes them.
//
// Filing (DWG only, version 5, UInt32): see dwgOutFields. Versions 1 to 4 read by the ladder in
// dwgInFields; versions 0 and above 5 are refused with eMakeMeProxy (301) and nothing changes; a
// refused or damaged record leaves the object as it was. DXF carries the subclass marker and the
// version (group 90) only.

#include "VdDb3dPolyline.h"
#include "VdDbEntity.h"
#include "VdDbGradeNewStyle.h"
#include "VdSrfObjectsExport.h"

#include "ge/AcGeArrays.h"
#include "mfc/CString.h"

class AcDbArc;
class AcDbCircle;
class AcDbLine;
class AcGePolyline3d;

class VD_SRFOBJECTS_API VdDbGradeNew : public VdDbEntity
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGradeNew);

    static constexpr Adesk::UInt32 kCurrentVersionNumber = 5;
    // The value of a side's vertical extent that means the side is off (compared exactly).
    static constexpr double kSideOff = 1e-10;
    // An unset footprint parameter.
    static constexpr double kUnsetParam = -1e20;
    // Slope tags' vertical and horizontal slopes.
    static constexpr double kVerticalSlope = 1e-200;
    static constexpr double kHorizontalSlope = 1e200;

    enum GradeSide : Adesk::UInt8
    {
        kLeftOrOutward = 0,
        kRightOrInward = 1
    };
    enum CoordType : Adesk::UInt8
    {
        kCartesian = 0,
        kGeodetic = 1
    };
    enum GradeTarget : Adesk::UInt8
    {
        kTargetSurface = 0,
        kTargetElevation = 1,
        kTargetDistance = 2,
        kTargetContour = 3
    };
    enum ElevationType : Adesk::UInt8
    {
        kRelativeHeight = 0,
        kAbsoluteElevation = 1
    };
    enum DistanceType : Adesk::UInt8
    {
        kDistanceCut = 0,
        kDistanceFill = 1
    };
    enum SlopeType : Adesk::UInt8
    {
        kSlopeRatio = 0,
        kSlopePercent = 1,
        kSlopeVertical = 2,
        kSlopeHorizontal = 3
    };
    enum GradeAccuracy : Adesk::UInt8
    {
        kAccuracyFixed = 0,
        kAccuracyAutomatic = 1
    };
    using ConvexType = Adesk::UInt8;
    using ContourOutMode = int;
    using ContourOutGradeType = int;
    using ContourOutElevationType = int;

    // One stretch of the footprint with its own target.
    struct TargetRegion
    {
        double startParam = 0.0;
        double endParam = 0.0;
        Adesk::UInt8 target = kTargetElevation;
        CString surfaceName;
        double elevation = 10.0;
        Adesk::UInt8 elevationType = kRelativeHeight;
        double distance = 10.0;
        Adesk::UInt8 distanceType = kDistanceFill;
        bool operator==(const TargetRegion& other) const;
    };

    // The corner solving of one footprint vertex: the kind of turn (0 none, 1 and 2 the two
    // kinds, set by updateCornerType), a stored mode, and how a corner of kind 2 is filled (0
    // one miter point, 2 a fan of eleven points, any other value none).
    struct CornerSolving
    {
        int cornerType = 0;
        int secondaryMode = 2;
        int solving = 1;
        bool operator==(const CornerSolving& other) const = default;
    };

    // Stored, filed and copied; read by no operation of the module.
    static int bBlock;

    VdDbGradeNew();
    ~VdDbGradeNew() override;

    // --- Settings (getters need read access, setters write access; values as given) ---
    CString name() const;
    void setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    GradeSide gradeSide() const;
    // Then recomputes the corner types.
    void setGradeSide(GradeSide side);
    double baseElevation() const;
    void setBaseElevation(double elevation);
    double stepElevation() const;
    void setStepElevation(double step);
    // The design edge, owned by this object (no access check).
    VdDb3dPolyline* footprint();
    const VdDb3dPolyline* footprint() const;
    CoordType coordType() const;
    void setCoordType(CoordType type);
    GradeTarget gradeTarget() const;
    void setGradeTarget(GradeTarget target);
    CString targetSurfaceName() const;
    void setTargetSurfaceName(const CString& name);
    double targetElevation() const;
    void setTargetElevation(double elevation);
    ElevationType targetElevationType() const;
    void setTargetElevationType(ElevationType type);
    double targetDistance() const;
    void setTargetDistance(double distance);
    DistanceType targetDistanceType() const;
    void setTargetDistanceType(DistanceType type);
    // Edited in place by callers (read access asserted).
    AcArray<TargetRegion>& targetRegions();
    const AcArray<TargetRegion>& targetRegions() const;
    double minimalRegionLength() const;
    void setMinimalRegionLength(double length);
    SlopeType cutSlopeType() const;
    void setCutSlopeType(SlopeType type);
    // Slope values are m of the slope 1 : m; a value that is not finite and positive is
    // refused (the old value stays).
    double cutSlopeValue() const;
    void setCutSlopeValue(double value);
    SlopeType fillSlopeType() const;
    void setFillSlopeType(SlopeType type);
    double fillSlopeValue() const;
    void setFillSlopeValue(double value);
    // x a footprint parameter, y the cut slope m, z the fill slope m.
    AcGePoint3dArray& slopeTags();
    ConvexType convexType() const;
    void setConvexType(ConvexType type);
    AcGeIntArray& convexTypes();
    GradeAccuracy accuracyType() const;
    void setAccuracyType(GradeAccuracy type);
    double stepLine() const;
    void setStepLine(double step);
    double stepArc() const;
    void setStepArc(double step);
    // No access check on the fields below up to the shading settings.
    double cutDeltaElevation() const { return m_cutDeltaElevation; }
    void setCutDeltaElevation(double value) { m_cutDeltaElevation = value; }
    double fillDeltaElevation() const { return m_fillDeltaElevation; }
    void setFillDeltaElevation(double value) { m_fillDeltaElevation = value; }
    int getClockWise() const { return m_clockWise; }
    void setClockWise(int clockWise) { m_clockWise = clockWise; }
    double slopeLongLength() const { return m_slopeLongLength; }
    void setSlopeLongLength(double value) { m_slopeLongLength = value; }
    double slopeLongPercent() const { return m_slopeLongPercent; }
    void setSlopeLongPercent(double value) { m_slopeLongPercent = value; }
    double slopeShortLength() const { return m_slopeShortLength; }
    void setSlopeShortLength(double value) { m_slopeShortLength = value; }
    double slopeShortPercent() const { return m_slopeShortPercent; }
    void setSlopeShortPercent(double value) { m_slopeShortPercent = value; }
    int slopeLongLengthByPercent() const { return m_slopeLongLengthByPercent; }
    void setSlopeLongLengthByPercent(int value) { m_slopeLongLengthByPercent = value; }
    int slopeShortLengthByPercent() const { return m_slopeShortLengthByPercent; }
    void setSlopeShortLengthByPercent(int value) { m_slopeShortLengthByPercent = value; }
    double slopeShadingStep() const { return m_slopeShadingStep; }
    void setSlopeShadingStep(double value) { m_slopeShadingStep = value; }
    int shadingReserved() const;
    void setShadingReserved(int value);
    AcDbObjectId contourId() const;
    void setContourId(const AcDbObjectId& id);
    CString contourSurfaceName() const;
    void setContourSurfaceName(const CString& name);
    ContourOutMode contourOutMode() const;
    void setContourOutMode(ContourOutMode mode);
    ContourOutGradeType contourOutGradeType() const;
    void setContourOutGradeType(ContourOutGradeType type);
    ContourOutElevationType contourOutElevationType() const;
    void setContourOutElevationType(ContourOutElevationType type);
    VdDb3dPolyline* contour();
    // Copies the polyline's data into the embedded contour.
    void setContour(const VdDb3dPolyline& contour);
    AcDbObjectId footprintObjectId() const;
    void setFootprintObjectId(const AcDbObjectId& id);
    int updateFromObject() const;
    void setUpdateFromObject(int update);
    double footprintStartParam() const;
    double footprintEndParam() const;
    // Each stores one parameter (-1e20: the source's start or end) and reloads the footprint.
    void setFootprintStartParam(double param);
    void setFootprintEndParam(double param);
    // Stores both; reloads the footprint only while it follows its source.
    void setFootprintParams(double start, double end);
    AcArray<CornerSolving>& cornerSlovingArray();
    const AcArray<CornerSolving>& cornerSlovingArray() const;
    VdDbGradeNewStyle* style();
    const VdDbGradeNewStyle* style() const;
    void setStyle(const VdDbGradeNewStyle& style);

    // --- Results (owned; read access asserted) ---
    AcGeVoidPointerArray& cutDaylights();
    AcGeVoidPointerArray& fillDaylights();
    AcGeVoidPointerArray& cutProjections();
    AcGeVoidPointerArray& fillProjections();
    AcGeVoidPointerArray& cutPolygons();
    AcGeVoidPointerArray& fillPolygons();
    AcGeVoidPointerArray& reservedPolylines();
    AcGeVoidPointerArray& boundaries();
    AcGePoint3dArray& fillSurfacePoints() { return m_fillSurface.points; }
    AcGeIntArray& fillSurfaceIndex1() { return m_fillSurface.index[0]; }
    AcGeIntArray& fillSurfaceIndex2() { return m_fillSurface.index[1]; }
    AcGeIntArray& fillSurfaceIndex3() { return m_fillSurface.index[2]; }
    AcGePoint3dArray& cutSurfacePoints() { return m_cutSurface.points; }
    AcGeIntArray& cutSurfaceIndex1() { return m_cutSurface.index[0]; }
    AcGeIntArray& cutSurfaceIndex2() { return m_cutSurface.index[1]; }
    AcGeIntArray& cutSurfaceIndex3() { return m_cutSurface.index[2]; }
    AcGePoint3dArray& footprintSurfacePoints() { return m_footprintSurface.points; }
    AcGeIntArray& footprintSurfaceIndex1() { return m_footprintSurface.index[0]; }
    AcGeIntArray& footprintSurfaceIndex2() { return m_footprintSurface.index[1]; }
    AcGeIntArray& footprintSurfaceIndex3() { return m_footprintSurface.index[2]; }

    // --- Set-up ---
    // The footprint from a source object, whose id becomes footprintObjectId; the results are
    // cleared, the regions, slope tags and surfaces reset and the corner types recomputed.
    // Polylines: vertices, bulges and closure (a light-weight polyline's vertices take its
    // elevation unless the footprint already had as many vertices, whose elevations then
    // stay); duplicate vertices are removed and an open source whose end returns to its start
    // becomes closed without the repeated vertex. A line gives its two ends, an arc its ends
    // with the arc's bulge; a circle a closed footprint of two half circles from the points at
    // 0 and 180 degrees.
    void init(AcDbPolyline* source, const AcDbObjectId& id);
    void init(AcDb3dPolyline* source, const AcDbObjectId& id);
    void init(AcDb2dPolyline* source, const AcDbObjectId& id);
    void init(VdDb3dPolyline* source, const AcDbObjectId& id);
    void init(AcDbLine* source, const AcDbObjectId& id);
    void init(AcDbArc* source, const AcDbObjectId& id);
    void init(AcDbCircle* source, const AcDbObjectId& id);
    // One region over the whole footprint with the object's target; two slope tags (start and
    // end parameter) with the cut and fill slopes as ratios; one convex type 1 appended per
    // footprint vertex; the three surfaces emptied.
    void resetInternalArrays();
    // Deletes every result curve and empties the arrays and the three surfaces.
    void clearData();
    // Recomputes the corner type of every vertex (one entry per vertex; kept entries keep their
    // other settings, new ones are {0, 2, 1}). Answers 1.
    int updateCornerType();
    // +1 when the second vector lies counter-clockwise of the first by less than a half turn,
    // else -1.
    static int directionRound(const AcGeVector2d& first, const AcGeVector2d& second);
    // Reverses the vertices (with their elevations); every arc keeps its shape.
    static void reversePoly(VdDb3dPolyline& polyline);
    // Removes each vertex equal in plan to the last kept one, then the last vertex of a closed
    // polyline when it equals the first in 3-D. 1; 0 when a vertex cannot be removed.
    static int deleteDublicatePoint(VdDb3dPolyline& polyline);
    // A new polyline (owned by the caller) of the vertices, each with the elevation there; a
    // closed polyline ends with its first point again.
    static AcGePolyline3d* convertDbToGePolyline(const VdDb3dPolyline& polyline);
    // The target gets the fit points as vertices (bulge 0); a last point equal to the first
    // closes it instead.
    static void convertGeToDbPolyline(const AcGePolyline3d* source, VdDb3dPolyline& target);
    static int getPolylinePoints(const AcGePolyline3d* polyline, AcGePoint3dArray& points);
    static int getPolylinePoints(const VdDb3dPolyline& polyline, AcGePoint3dArray& points);

    // --- Computation ---
    // How the last computation ended: 0 when it ran to its end, otherwise the exit taken (the
    // results stored before it stay).
    enum CalculateExit : int
    {
        kCompleted = 0,
        kNotStarted = -1,      // no computation since the object was made or read
        kZeroSlopeOrStep = -2, // a slope value or a point step is 0
        kZeroHeight = -3,      // a relative height of 0
        kTooFewSamples = -4,   // fewer than two usable footprint samples, or an empty line
        kContourTarget = -5,   // the contour target is not computed by this object yet
        kNotFinite = -6,       // a footprint coordinate beyond 1e10 or not a number, or a slope,
                               // step, height, distance or extent that is not a finite number
        kSelfCrossing = -7,    // the closed footprint crosses or touches itself
        kFillLoops = 2,        // loop removal of the fill offset line failed
        kFillSlope = 3,        // the fill slope surface could not be built
        kFillMeeting = 4,      // the fill slope does not meet the terrain
        kFillAllClosed = 5,    // every fill meeting line was closed
        kCutLoops = 8,
        kCutSlope = 9,
        kCutMeeting = 10,
        kCutAllClosed = 11,
        kLevelLoops = 15,      // loop removal of the level line failed
        kLevelSplit = 16       // the level line could not be split at the footprint
    };
    // Recomputes every result from the settings (a target surface is asked of the installed
    // grading implementation; with none the surface stays empty). Needs read access.
    void calculate();
    CalculateExit lastCalculateExit() const { return m_lastExit; }
    // A triangulated surface between the outer line and the inner lines (the mathematics
    // module's boundary form at tolerance 1e-5) into the point and index arrays; the polygon
    // list takes the builder's outlines. 1.
    int createGradeSurface(const AcGePolyline3d* outer, const AcArray<AcGePolyline3d*>& lines,
                           AcGePoint3dArray& points, AcGeIntArray& index1, AcGeIntArray& index2,
                           AcGeIntArray& index3, AcGeVoidPointerArray& polygons) const;
    // The outer boundary of the graded area from the base line and the daylight lines: one new
    // polyline appended. 0 when there is no daylight line.
    int getBoundaries(const VdDb3dPolyline& base, const AcArray<AcGePolyline3d*>& daylights,
                      AcGeVoidPointerArray& boundaries) const;
    // The shading strokes of the slope between the footprint and one daylight line (kind 2
    // fill, -2 cut), appended as new AcGeLineSeg3d. 1; 0 when the top edge cannot be found.
    int getShadingForPart(const VdDb3dPolyline& section, const AcGePolyline3d* daylight,
                          AcGeVoidPointerArray& strokes, int kind) const;
    // The pieces of the polyline between the split points: a piece whose middle lies above the
    // footprint to the first list, the others to the second (new polylines). 1; 0 when the
    // split fails.
    int getPartOfPolyline(const VdDb3dPolyline& polyline, const AcGePoint3dArray& points,
                          AcArray<AcGePolyline3d*>& above, AcArray<AcGePolyline3d*>& below) const;
    // The shading values handed to the slope routine: a length, or minus a percentage.
    double slopeLongValue() const;
    double slopeShortValue() const;

    // --- Footprint source and contour ---
    // The footprint source read as a 3-D polyline (3-D polylines with arcs and derived
    // classes, light-weight, 2-D and 3-D polylines, lines, arcs; a circle as a closed line of
    // two half circles), consecutive duplicates removed. 0 when it cannot be opened for read.
    // A caller that holds the source open (a reactor told of its change) passes it: it is
    // read as it is.
    int getObjectPolyline(VdDb3dPolyline& polyline, const AcDbObject* openSource = nullptr) const;
    // The footprint becomes the part of the source between the footprint parameters (an end
    // parameter beyond the source's end is held to it and stored), then the corner types are
    // recomputed. 0 when the source cannot be read (the footprint stays).
    int loadFootprintFromObject(const AcDbObject* openSource = nullptr);
    // The contour read from the contour object, then the footprint clipped by it. 0 when the
    // contour object cannot be opened.
    int updateContour(const AcDbObject* openSource = nullptr);
    // The footprint clipped to the part of the source that the contour closes off; the footprint
    // parameters set. 0 when the source cannot be read, the contour or source has fewer than
    // two vertices, or a projection fails.
    int clipFootprintByContour(const AcDbObject* openSource = nullptr);
    // 1 when an end of the polyline projects onto the footprint more than 1e-10 away from both
    // footprint ends.
    int isNeedClipFootprint(const VdDb3dPolyline& polyline) const;
    // 1 and the nearest crossing of the ray from the point along the direction with the
    // contour in plan; 0 when there is none.
    int getContourProjectionByDirect(const AcGePoint3d& point, const AcGeVector3d& direction, AcGePoint3d& hit) const;
    // 1 when the point lies inside or on the footprint in plan.
    int isPointInside(const AcGePoint3d& point) const;
    // The side of the footprint on which the point lies.
    GradeSide getSideByPoint(const AcGePoint3d& point) const;
    // The side in `side` (0 or 1); 1 when the point lies inside or on the footprint.
    int getPointFootprintPosition(const AcGePoint3d& point, int& side) const;
    // 1 and the side whose offset lies at the position (1 inside, 0 outside); 0 when the
    // footprint cannot be offset.
    int getSideByPosition(int position, GradeSide& side) const;
    // 1 when the side lies inside the footprint.
    int getPositionBySide(GradeSide side) const;

    // --- Editing from an outside command ---
    // Makes the object the module-wide editor object (null clears it); the receiver plays no
    // part. The editor object is cleared when it is destroyed.
    void SetRecalculateForEditor(VdDbGradeNew* grade);
    // With an editor object: its results cleared, its footprint a copy of the polyline, its
    // regions, slope tags and surfaces reset (and corner types recomputed).
    void initForEditor(VdDb3dPolyline* polyline);
    // With an editor object: its results recomputed and the property palette told.
    void calculateForEditor();
    // initForEditor, then calculateForEditor; nothing without an editor object.
    static void ReCalculateGrade(VdDb3dPolyline& polyline);
    static VdDbGradeNew* editorObject();

    // A copy through filing with every setting assigned from this object.
    AcRxObject* clone() const override;
    // Stroke drags end with a computation: status 1 reopens the object for write, computes and
    // returns it to read.
    void dragStatus(const AcDb::DragStat status) override;

    // --- Filing ---
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
    Acad::ErrorStatus subGetClassID(CLSID* pClsid) const override;
    // Selection markers: 1 the footprint (and everything drawn while dragging), 2 the cut
    // daylight lines, 3 the rest.
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    void subList() const override;
    // The footprint's grips while it does not follow a source object.
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                       const AcGeVector3d& curViewDir, const int bitflags) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    using AcDbEntity::subGetOsnapPoints;
    // Not supported: status 1 and no points.
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType, const AcGePlane& projPlane,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;

private:
    // The end of init: duplicates, closure of a returning open polyline, the source id, reset.
    void finishInit(const AcDbObjectId& id, bool closeReturning);
    struct Surface
    {
        AcGePoint3dArray points;
        AcGeIntArray index[3];
        void clear();
    };
    // Copies every setting (not the results, not the entity part) from the source.
    void assignSettings(const VdDbGradeNew& source);
    // Takes the source's result curves and surfaces over; the source keeps none.
    void takeResults(VdDbGradeNew& source);
    // The record of a stored version read into this (a staging object): items 2 to 34 by the
    // version's ladder.
    Acad::ErrorStatus readRecord(AcDbDwgFiler* filer, Adesk::UInt32 version);

    CString m_name;
    CString m_description;
    Adesk::UInt8 m_gradeSide = kRightOrInward;
    double m_baseElevation = 0.0;
    double m_stepElevation = 1.0;
    VdDb3dPolyline m_footprint{1.0, 0.0};
    Adesk::UInt8 m_coordType = kGeodetic;
    AcDbObjectId m_footprintObjectId;
    int m_updateFromObject = 1;
    double m_footprintStartParam = kUnsetParam;
    double m_footprintEndParam = kUnsetParam;
    Adesk::UInt8 m_gradeTarget = kTargetElevation;
    CString m_targetSurfaceName;
    double m_targetElevation = 10.0;
    Adesk::UInt8 m_targetElevationType = kRelativeHeight;
    double m_targetDistance = 10.0;
    Adesk::UInt8 m_targetDistanceType = kDistanceFill;
    AcArray<TargetRegion> m_targetRegions;
    double m_minimalRegionLength = 1.0;
    Adesk::UInt8 m_cutSlopeType = kSlopeRatio;
    double m_cutSlopeValue = 1.5;
    Adesk::UInt8 m_fillSlopeType = kSlopeRatio;
    double m_fillSlopeValue = 1.5;
    AcGePoint3dArray m_slopeTags;
    Adesk::UInt8 m_convexType = 1;
    AcGeIntArray m_convexTypes;
    Adesk::UInt8 m_accuracyType = kAccuracyFixed;
    double m_stepLine = 5.0;
    double m_stepArc = 1.0;
    double m_cutDeltaElevation = kSideOff;
    double m_fillDeltaElevation = kSideOff;
    int m_clockWise = 1;
    double m_slopeLongLength = 2.0;
    double m_slopeLongPercent = 0.8;
    double m_slopeShortLength = 0.5;
    double m_slopeShortPercent = 0.2;
    int m_slopeLongLengthByPercent = 1;
    int m_slopeShortLengthByPercent = 1;
    int m_shadingReserved = 5;
    double m_slopeShadingStep = 1.0;
    AcDbObjectId m_contourId;
    CString m_contourSurfaceName;
    int m_contourOutMode = 0;
    int m_contourOutGradeType = 1;
    int m_contourOutElevationType = 0;
    VdDb3dPolyline m_contour{1.0, 0.0};
    AcArray<CornerSolving> m_cornerSolving;
    VdDbGradeNewStyle m_style;
    AcGeVoidPointerArray m_cutDaylights;
    AcGeVoidPointerArray m_fillDaylights;
    AcGeVoidPointerArray m_cutProjections;
    AcGeVoidPointerArray m_fillProjections;
    AcGeVoidPointerArray m_cutPolygons;
    AcGeVoidPointerArray m_fillPolygons;
    AcGeVoidPointerArray m_reservedPolylines;
    AcGeVoidPointerArray m_boundaries;
    CalculateExit m_lastExit = kNotStarted;
    Surface m_fillSurface;
    Surface m_cutSurface;
    Surface m_footprintSurface;
};
