#pragma once
// The constrained polyline: a route kept as a chain of element records (straight lines,
// circular arcs or circles, splines; VdRsPolyEntity*). Every element carries a constraint: a
// fixed element is given by its own data, a floating one hangs on one neighbour (its anchor)
// and follows it, a free one lies between two neighbours and is re-solved from both. The
// entity draws what the user defined (grey) and the solved geometry (in colour), and marks the
// direction of each element with an arrow while showDirection is set.
//
// Chain rules: ids are unique, a new element gets the id of the last element in the array
// plus 1 (1 for an empty array); entityBefore and entityAfter hold the neighbours' ids (0 at
// an open end) and are always set on both sides; the array keeps the elements in creation
// order, the chain order is that of the links.
//
// Filing: entity part, version (UInt32, 1), element count (Int32), showDirection (Boolean),
// then per element a type code (Int32: 0 straight, 1 circular, 2 spline) and its fields. A
// stored version above 1 answers eMakeMeProxy; a damaged stream (a count beyond the data, an
// unknown type code) answers a filer error; either way the polyline keeps what it had.

#include "VdDbCurve.h"
#include "VdObjectsExport.h"
#include "VdRsPolyEntity.h"

#include "db/AcDbArrays.h"

#include "ge/AcArray.h"
#include "ge/AcGeArrays.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "ge/AcGeVector3d.h"

class AcDb2dPolyline;
class AcDbArc;
class AcDbPolyline;
class AcDbSpline;
class VdRsPolyEntityCurve;
class VdRsPolyEntityTangent;

class VD_OBJECTS_API VdDbPolyline : public VdDbCurve
{
public:
    ACRX_DECLARE_MEMBERS(VdDbPolyline);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    // The role of a grip point.
    enum PointType : int
    {
        kStartSidePoint =
            0, // first point of a fixed line or three-point arc; junction of a through-point-radius arc
        kMiddleFreePoint = 1, // middle of a through-point-radius or radius-length arc
        kArcMiddlePoint = 2,  // middle of a three-point arc
        kEndSidePoint = 3,    // last point of a fixed line or three-point arc; free end of a floating element
        kRadiusPoint = 4,     // radius point of a centre-and-point circle
        kCentrePoint = 5,     // centre of a circle
        kQuadrant0 = 6,       // points of a centre-and-radius circle at 0, 90, 180 and 270 degrees
        kQuadrant90 = 7,
        kQuadrant180 = 8,
        kQuadrant270 = 9,
        kFitPoint = 10, // a spline fit point
        kNoPoint = 11   // no grip
    };

    VdDbPolyline();
    ~VdDbPolyline() override;
    // Two polylines must never own the same records: copies are made with clone.
    VdDbPolyline(const VdDbPolyline&) = delete;
    VdDbPolyline& operator=(const VdDbPolyline&) = delete;

    // Conversion of host entities into elements; the polyline is expected empty.
    virtual void setPolyline(AcDbSpline* spline);
    virtual void setPolyline(AcDb2dPolyline* polyline);
    virtual void setPolyline(AcDbPolyline* polyline);

    int numSegments() const;
    // The first element with the id: 1, or 0 and null.
    int getSegmentById(VdRsPolyEntity*& element, int id) const;
    // The first circular element whose centre equals the point: 1, or 0 and null.
    int getSegmentByCenter(VdRsPolyEntityCurve*& curve, const AcGePoint3d& point) const;
    // Array position of the element with the id, -1 for none.
    int indexInArrayById(int id) const;
    // Id of the element at the array position, -1 outside 0 .. n-1.
    int idByIndexInArray(int index) const;
    // Empties the array and appends, in array order, the id of every element whose design
    // geometry passes through the point; 1 when any.
    int idOfSegments(AcDbIntArray& ids, const AcGePoint3d& point) const;
    // before: the first element whose end equals the element's start; otherwise the first
    // whose start equals its end. Its id, or -1.
    int checkEntityBefore(const VdRsPolyEntity* element, bool before) const;
    int showDirection() const;

    // Appends a fixed line from start to end, linked to the elements that meet it; 1.
    int addFixedLine1(const AcGePoint3d& start, const AcGePoint3d& end);
    // Appends a fixed line continuing element id (not a straight one) for the length; 0 when
    // refused.
    int addFixedLine2(int id, double length);
    // Where a line through the free point touches circular element id, leaving it (addToEnd)
    // or running into it: 1 and the point, or 0.
    int isOkAddFloatingLine1(int curveId, AcGePoint3d& tangentPoint, const AcGePoint3d& freePoint,
                             int addToEnd) const;
    // Straight and circular elements: their added-to-end flag; splines 1; otherwise 0.
    int addToEnd(const VdRsPolyEntity* element) const;

    // Angle of the second vector minus that of the first, plus 2 pi below minus the tolerance.
    double angleBetweenVectors(const AcGeVector2d& first, const AcGeVector2d& second) const;
    AcGePoint2d asPoint2d(const AcGePoint3d& point) const;
    // The arc's point at the middle of its start and end parameters.
    AcGePoint3d midPoint(const AcDbArc& arc) const;
    // As VdRsPolyEntityCurve::getDbArc: through three points, or from two points with a tangent.
    void getDbArc(AcDbArc& arc, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) const;
    void getDbArc(AcDbArc& arc, const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGeVector3d& t,
                  int atStart) const;

    // The plain form of the chain: one vertex per element start in chain order (from the
    // element without predecessor) plus the last end, plan points, bulges of the arcs. A ring
    // of links starts at the first element in the array and comes out closed. The target is
    // expected empty; an empty chain leaves it empty.
    void getAcPoly(AcDbPolyline& target) const;

    // A new polyline, not in a database, with copies of every element and showDirection.
    AcRxObject* clone() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

    // Curve protocol. Most queries are answered by the plain form of the chain (getAcPoly),
    // built for the query and discarded: its parameters, distances and derivatives.
    Adesk::Boolean isPlanar() const override;
    Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
    void getEcs(AcGeMatrix3d& retVal) const override;
    Adesk::Boolean isClosed() const override;
    Adesk::Boolean isPeriodic() const override;
    // 0, eOk.
    Acad::ErrorStatus getStartParam(double& param) const override;
    Acad::ErrorStatus getEndParam(double& param) const override;
    // The start of the first element without predecessor (the end of the first without
    // successor); eNotApplicable, the point untouched, when there is none.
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
    // Element by element: the plan-nearest of the elements' own closest points (the earlier
    // element on a tie), with z 0. Circle kinds answer on their whole circle. An empty chain
    // has no point: eInvalidInput.
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                        AcGePoint3d& pointOnCurve,
                                        Adesk::Boolean extend = Adesk::kFalse) const override;
    Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane,
                                             AcDbCurve*& projectedCurve) const override;
    Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDir,
                                        AcDbCurve*& projectedCurve) const override;
    // The plain polyline's offsets; eDegenerateGeometry (150) when it answers eOk with none.
    Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
    Acad::ErrorStatus getOffsetCurvesGivenPlaneNormal(const AcGeVector3d& planeNormal, double offsetDist,
                                                      AcDbVoidPtrArray& offsetCurves) const override;
    // eNotApplicable: the chain has no spline form.
    Acad::ErrorStatus getSpline(AcDbSpline*& spline) const override;
    // The chain is neither split nor extended: eNotApplicable, nothing appended or changed,
    // no undo recorded.
    Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params,
                                     AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points,
                                     AcDbVoidPtrArray& curveSegments) const override;
    Acad::ErrorStatus extend(double newParam) override;
    Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
    Acad::ErrorStatus getArea(double& area) const override;

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
    // Each element's own host entity appends its snap points (circle kinds their whole circle).
    Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                        const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                        AcDbIntArray& geomIds) const override;
    // Transforms every stored point and vector of both point sets and the spline fit points and
    // end directions; radii and arc lengths scale with the transform, and a mirror turns the
    // sense of every arc. A non-uniform scaling is refused (eNotApplicable), nothing changed.
    Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& entity) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    Acad::ErrorStatus subIntersectWith(const AcDbEntity* entity, AcDb::Intersect intType,
                                       const AcGePlane& projPlane, AcGePoint3dArray& points,
                                       Adesk::GsMarker thisGsMarker,
                                       Adesk::GsMarker otherGsMarker) const override;
    AcDbEntity* subSubentPtr(const AcDbFullSubentPath& id) const override;
    Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                  AcDbGsMarkerArray& gsMarkers) const override;
    Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

    // Grips of every element in array order: fixed lines their two points, three-point arcs
    // their three, circles their centre and quadrants (or radius point), floating elements their
    // free point (and the junction and middle of a through-point-radius arc, the middle of a
    // radius-length arc), splines their fit points; free elements none.
    Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                       AcDbIntArray& geomIds) const override;
    // Moves the grip of the first index by the offset and re-solves the chain from the element
    // it belongs to until fixed elements or the open ends. All or nothing: when any step fails
    // the chain is put back as it was and the answer is eNotApplicable (also for a grip that
    // names no element); a spline element answers the host spline's error.
    Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    // The point and role of grip `index` (kNoPoint for none); always 0.
    int getPointAndTypesByIndex(int index, AcGePoint3d& point, PointType& type) const;
    // Deep copies of every element, in array order, for the caller to own.
    void saveOldPoly(AcArray<VdRsPolyEntity*>& snapshot) const;

    // The element record at the array position (no bounds check beyond the array's own).
    VdRsPolyEntity* elementAt(int index) const { return m_elements[index]; }
    // The id a new element gets.
    Adesk::UInt32 nextId() const;
    // Takes the record in: owner set, appended.
    void appendElement(VdRsPolyEntity* element);
    // Links a new fixed element to the elements that meet its ends.
    void linkByCoincidence(VdRsPolyEntity* element);
    void deleteElements();

private:
    // The polyline's own fields after the entity part; on failure nothing of it is changed.
    Acad::ErrorStatus readOwnFields(AcDbDwgFiler* filer);
    // Puts each element's copy back in its place and empties the snapshot.
    void putBackOldPoly(AcArray<VdRsPolyEntity*>& snapshot);
    static void freeOldPoly(AcArray<VdRsPolyEntity*>& snapshot);
    // The edit of the element that owns the grip; eNotApplicable when it cannot be made.
    Acad::ErrorStatus moveMainElement(VdRsPolyEntity* main, const AcGePoint3d& gripPoint, PointType type,
                                      const AcGeVector3d& offset);
    Acad::ErrorStatus moveLineGrip(VdRsPolyEntityTangent* line, const AcGePoint3d& gripPoint,
                                   const AcGeVector3d& offset);
    Acad::ErrorStatus moveCurveGrip(VdRsPolyEntityCurve* curve, const AcGePoint3d& gripPoint, PointType type,
                                    const AcGeVector3d& offset);
    // The junction of a through-point-radius arc slid along its anchor, kept on its side of a
    // half circle.
    void slideJunction(VdRsPolyEntityCurve* curve, VdRsPolyEntity* anchor, const AcGeVector3d& offset);
    // The neighbours follow the main element; false when a step fails.
    bool propagateGripEdit(VdRsPolyEntity* main, const AcGePoint3d& gripPoint, const AcGeVector3d& offset,
                           bool right, bool left, bool both);

    AcArray<VdRsPolyEntity*> m_elements{0, 8};
    int m_showDirection = 0;
};
