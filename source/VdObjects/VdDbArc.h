#pragma once
// The circular-arc element of a plan geometry: a centre, a start point and an end point on
// one circle, a direction of travel (clockwise or counter-clockwise about the normal) and a
// flag that picks the arc of more than half a circle between the two points. Besides the
// curve protocol it answers the quantities of a road curve: radius, central angle, length,
// chord, tangent length, bisector, domer, the vertex where the end tangents meet and the
// azimuths of the end tangents. It carries an element number (-1 for none), a direction
// arrow switch, a sampling step and a block type naming what stays fixed when it is edited.
//
// Angles are radians, counter-clockwise about the normal from the normal's own X axis (the
// arbitrary-axis rule, the host arc's): for the plan normal +Z that is world X. startAngle is
// where the counter-clockwise sweep begins (the end point of a clockwise arc). The curve
// protocol is answered by the equivalent host arc, which always runs counter-clockwise.
//
// Filing: entity part, version (UInt32, 1), clockwise, arrow visibility, greater than pi
// (Booleans), block type (UInt8), step (double), normal (vector), centre, start, end (points),
// number (Int32). DXF: 100 "VdDbArc", 70 version, 10 centre, 11 start, 12 end, 210 normal,
// 40 step, 71 clockwise, 72 arrow visibility, 73 greater than pi, 74 block type, 90 number; an
// entry without the subclass keeps the defaults.

#include "VdDbArcGripAppData.h"
#include "VdDbCurve.h"
#include "VdObjectsExport.h"

#include "db/AcDbGripOperations.h"
#include "ge/AcArray.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcDbArc;
class AcDbDimData;
class AcDbGripData;
class AcGeCircArc2d;
class AcGeCircArc3d;
class AcGePoint2d;
class AcGeVector2d;

class VD_OBJECTS_API VdDbArc : public VdDbCurve
{
public:
    ACRX_DECLARE_MEMBERS(VdDbArc);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // What stays fixed when the arc is edited. Filed in 8 bits: setBlockType refuses values
    // outside 0..255.
    enum BlockType : int
    {
        kBlockNone = 0,
        kBlockTangentsIntersection = 1,
        kBlockTangentsAngle = 2
    };

    // Default: every point at the origin, zero normal; set or read it before use.
    VdDbArc();
    VdDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle, int clockwise);
    VdDbArc(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
            double endAngle, int clockwise);
    VdDbArc(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3);
    VdDbArc(const AcGePoint3d& start, const AcGePoint3d& center, const AcGePoint3d& end, int clockwise);
    ~VdDbArc() override;

    // The constructions answer eOk, or eInvalidInput with nothing changed. Each resets the
    // block type (0), arrow (on), number (-1) and step (1.0).
    // The normal +Z.
    Acad::ErrorStatus set(const AcGePoint3d& center, double radius, double startAngle, double endAngle,
                          int clockwise);
    // Radius > 0, a normal of some length.
    Acad::ErrorStatus set(const AcGePoint3d& center, const AcGeVector3d& normal, double radius, double startAngle,
                          double endAngle, int clockwise);
    // Through three distinct points not on one line, stored counter-clockwise about an upward
    // normal (from p1 to p3, or from p3 to p1 when the points turn clockwise in plan).
    Acad::ErrorStatus set(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3);
    // The points stored as given (the end is expected on the start's circle); the normal is
    // the upward normal of their plane, +Z when the centre lies on the chord.
    Acad::ErrorStatus set(const AcGePoint3d& start, const AcGePoint3d& center, const AcGePoint3d& end,
                          int clockwise);

    // From a host arc: the same arc, counter-clockwise about its normal turned upward.
    // eNullObjectPointer (15) for no host arc; eOk otherwise.
    virtual Acad::ErrorStatus setArc(AcDbArc* arc);
    // From a host arc or an arc element: the same arc, counter-clockwise about an upward
    // normal; eNotApplicable for anything else.
    virtual Acad::ErrorStatus setEntity(AcDbCurve* curve);

    AcGePoint3d center() const;
    AcGePoint3d startPoint() const;
    AcGePoint3d endPoint() const;
    AcGeVector3d normal() const;
    double radius() const;
    double curvature() const;
    double startAngle() const;
    double endAngle() const;
    // The sweep of the arc, in (0, 2 pi).
    double totalAngle() const;
    double length() const;
    // The chord.
    double horda() const;
    // Vertex to start point; 0 without a vertex (a half circle).
    double tangent() const;
    // Centre to vertex minus the radius; 0 without a vertex.
    double bisector() const;
    // Twice the tangent minus the curve length (of the deflection 2 pi - sweep for an arc of
    // more than pi).
    double domer() const;
    AcGePoint3d middlePoint() const;
    AcGePoint2d midPoint2d() const;
    // The intersection of the end tangents; false when they are parallel.
    bool centerBlockPoint(AcGePoint3d& point) const;
    // The arc meant, counter-clockwise from its reference vector through totalAngle.
    AcGeCircArc3d curve3d() const;
    // The plan arc, following the direction of travel.
    AcGeCircArc2d curve2d() const;
    // Radians in [0, 2 pi), clockwise from +Y, of the tangent at the start (end) point that
    // points clockwise about the centre.
    double startAzimuth() const;
    double endAzimuth() const;
    // The polar angle of second minus that of first, plus 2 pi when below -tolerance.
    static double angleBetweenVectors(const AcGeVector2d& first, const AcGeVector2d& second);

    double ApproximateArc() const;
    // Step = |x|, 0 kept, otherwise held within 0.1 .. 10000. eOk.
    Acad::ErrorStatus setApproximateArc(double step);
    // Points along the plan arc every step or less, z from the start's to the end's; empty
    // for step 0. eOk.
    Acad::ErrorStatus getSamplePoints(AcGePoint3dArray& points) const;

    int isClockWise() const;
    int isGreaterPI() const;
    int arrowVisibility() const;
    BlockType blockType() const;
    int number() const;
    void setNumber(int number);
    void setArrowVisibility(int visible);
    // 1; 0 and nothing changed for a value that does not fit the 8 bits it is filed in.
    int setBlockType(BlockType type);
    // 1; 0 and nothing changed for a zero vector.
    int setNormal(const AcGeVector3d& normal);
    // A new value exchanges start and end: the same arc travelled the other way.
    void setIsClockWise(int clockwise);
    // A new value keeps the points and the start and inverts the direction: the
    // complementary arc. 1 when changed, 0 when not.
    int setIsGreaterPI(int greater);

    // --- Editing with the block type's quantity locked ---
    // C the centre, S and E the start and end points, R the radius, P the vertex (where the
    // end tangents meet; a half circle has none). Block types: 0 nothing locked, 1 the vertex,
    // 2 the central angle; any other value leaves the arc as it is. Refused edits change
    // nothing: eInvalidInput for bad values, eNotApplicable where the block type or a missing
    // vertex does not allow the edit.
    //
    // Radius x > 0: types 0 and 2 keep the centre, type 1 scales the arc about P.
    Acad::ErrorStatus setRadius(double radius);
    // Types 0 and 2 move the arc; type 1 turns and scales it about P so that C comes to the point.
    Acad::ErrorStatus setCenter(const AcGePoint3d& center);
    // The angle of the point where the counter-clockwise sweep begins (ends). Type 0 turns that
    // point about C; type 1 turns its tangent about P, keeping the other tangent, P and the
    // distance from P to the chord's middle (refused: 0, when a minor arc would turn major or
    // the other way, or a half circle would result); type 2 refuses (0). 1 when done.
    int setStartAngle(double angle);
    int setEndAngle(double angle);
    // Type 1 only: the central angle, in (0, 2 pi) and not pi, with C and P kept.
    Acad::ErrorStatus setTotalAngle(double angle);
    // Types 1 and 2: the radius length / central angle.
    Acad::ErrorStatus setLength(double length);
    // Type 2: the radius that gives the domer, the centre kept.
    Acad::ErrorStatus setDomer(double domer);
    // Type 2: the chord (at most the diameter), scaled about the centre.
    Acad::ErrorStatus setHorda(double chord);
    // Type 2: the bisector, scaled about P.
    Acad::ErrorStatus setBisector(double bisector);
    // Type 2: the tangent length, scaled about P.
    Acad::ErrorStatus setTangent(double tangent);
    // Type 0 rebuilds the arc through the point, the middle point and the other end (number,
    // step and block type reset, direction and arrow kept); type 2 turns and scales the arc
    // about the other end, keeping the central angle.
    Acad::ErrorStatus setStartPoint(const AcGePoint3d& point);
    Acad::ErrorStatus setEndPoint(const AcGePoint3d& point);
    // The azimuth of the tangent at the start (end) point, through the angle setters.
    int setStartAzimuth(double azimuth);
    int setEndAzimuth(double azimuth);

    // --- Grips: start point, end point and middle point ---
    using GripAppData = VdDbArcGripAppData;
    int numGripAppData() const;

    // Makes the angular (central angle) and radial dimensions of a grip; the hover form shows
    // them in colour index 8.
    static void hoverDimensionCbackFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                        AcArray<AcDbDimData*>& dimensions);
    static void hotGripDimensionCbackFunc(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                          AcArray<AcDbDimData*>& dimensions);
    static void gripDimensionCbackFuncGuts(AcDbGripData* grip, const AcDbObjectId& entityId, double dimScale,
                                           AcArray<AcDbDimData*>& dimensions, bool hover);
    // A value typed into the angular dimension sets the central angle, into the radial one the
    // radius; the offset is answered unchanged.
    static AcGeVector3d setDimValueCbackFunc(AcDbDimData* dimData, AcDbEntity* entity, double value,
                                             const AcGeVector3d& offset);
    // Moves the dimensions of the list onto the arc as it is; false for no list or an empty one.
    bool updateDimensions(AcArray<AcDbDimData*>* dimensions) const;

    // VdDbCurve: the arc as a plan polyline with one bulge (elevation 0), and as a 3-D
    // polyline sampled at arc step 1.0. Both empty the array first.
    bool model2d(AcArray<void*>& entities) const override;
    bool model3d(AcArray<void*>& entities) const override;

    AcRxObject* clone() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

    // True when start, end and centre have the same z.
    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    void getEcs(AcGeMatrix3d& retVal) const override;

    // Curve protocol: the equivalent host arc answers (its parameters are its angles),
    // eDegenerateGeometry for an arc never set. Start and end points are the stored ones.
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
    // Host arcs in the result become arc elements with this arc's direction, block type,
    // arrow and properties.
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                     AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points,
                                     AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus extend(double newParam) override;
    Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
    Acad::ErrorStatus getArea(double& area) const override;

protected:
    // The host arc covering this arc counter-clockwise; false (the host arc untouched) for an
    // arc without a radius or a normal.
    bool getDbArc(AcDbArc& arc) const;
    // The greater-than-pi flag from the points and the direction. eOk.
    Acad::ErrorStatus updateGreatePI();

    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    void subList() const override;
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    // A mirroring transform also inverts the direction flag, so the same points stay on the
    // arc and the travel keeps its start and end.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    // What the arc draws, recorded as plain entities: the arc and the arrow.
    Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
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

    // Grip-data protocol: three grips drawn as filled circles; dragging rebuilds the arc
    // through the three grip positions (a drag that would put them on one line is refused).
    Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                       const AcGeVector3d& curViewDir, const int bitflags) const override;
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                          const int bitflags) override;
    void subGripStatus(const AcDb::GripStat status) override;

private:
    static bool gripWorldDraw(AcDbGripData* grip, AcGiWorldDraw* worldDraw, const AcDbObjectId& entityId,
                              AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize);
    void deleteAllGripAppData();
    // Scales the centre and both ends about the point.
    void scaleAbout(const AcGePoint3d& point, double factor);
    // The vertex construction of the angle setters under block type 1.
    int turnTangentAboutVertex(double angle, bool startSide);
    // The setter of one end point (the start when startSide).
    Acad::ErrorStatus setEndOfArc(const AcGePoint3d& point, bool startSide);

    // Stores the points with the resets of the constructions; the flag of more than pi from
    // the counter-clockwise angle start -> end and the direction.
    void assign(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGePoint3d& start,
                const AcGePoint3d& end, bool clockwise);
    // Counter-clockwise angle about the normal from the start radius to the end radius.
    double ccwSweep() const;
    // The angle of a point about the normal, from the normal's X axis.
    double angleOf(const AcGePoint3d& point) const;
    double azimuthAt(const AcGePoint3d& point) const;
    // Replaces host arcs of a host offset or split by arc elements like this one.
    void toArcElements(AcDbVoidPtrArray& curves) const;

    AcGePoint3d m_center;
    AcGePoint3d m_start;
    AcGePoint3d m_end;
    BlockType m_blockType = kBlockNone;
    AcGeVector3d m_normal{0.0, 0.0, 0.0};
    int m_arrowVisibility = 1;
    int m_clockwise = 1;
    int m_greaterPI = 0;
    double m_step = 1.0;
    int m_number = -1;
    // Records handed out with the grips; not filed, not copied.
    mutable AcArray<GripAppData*> m_gripRecords;
};
