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

    // Construction of floating and free elements and of curves. Each answers 1 when it changed
    // the polyline and 0 when it refused, leaving the polyline exactly as it was. A floating
    // element is added after its anchor (after != 0: it continues from the anchor's end) or
    // before it (it leads into the anchor's start).

    // A line through the point touching curve element curveId.
    int addFloatingLine1(int curveId, const AcGePoint3d& point, int after);
    // Where a line continuing element id starts (its end, or its start before it) and its
    // direction of travel; the length is not used.
    int isOkAddFloatingLine2(int id, double length, AcGePoint3d& point, AcGeVector3d& direction, int after) const;
    // A line of the length continuing curve or spline element id.
    int addFloatingLine2(int id, double length, int after);
    // A free line touching curve curveId1 and then curve curveId2.
    int addFreeLine(int curveId1, int curveId2);

    // Fixed curves: through three points (predecessor by id, successor found by coincidence);
    // whole circles by centre and radius or by centre and a point; from a start with its
    // direction to an end; from a start to an end arriving against a direction; between two
    // points with a radius, bulging left or right; a whole circle of a radius touching a
    // direction at a point; continuing element anchorId tangentially to an end.
    int addFixedCurve1(int predecessorId, const AcGePoint3d& start, const AcGePoint3d& mid, const AcGePoint3d& end);
    int addFixedCurve2(const AcGePoint3d& centre, double radius, int clockwise);
    int addFixedCurve3(const AcGePoint3d& centre, const AcGePoint3d& point, int clockwise);
    int addFixedCurve4(const AcGePoint3d& start, const AcGeVector3d& direction, const AcGePoint3d& end);
    int addFixedCurve5(const AcGePoint3d& start, const AcGePoint3d& end, const AcGeVector3d& direction);
    int addFixedCurve6(const AcGePoint3d& start, const AcGePoint3d& end, double radius, int left);
    int addFixedCurve7(const AcGePoint3d& point, const AcGeVector3d& direction, double radius, int clockwise);
    int addFixedCurve8(int anchorId, const AcGePoint3d& end);

    // Floating curves: of a radius through a point, touching the anchor from inside or outside;
    // continuing the anchor to a point; of a radius and an arc length continuing the anchor;
    // touching the anchor and reaching (leaving) a point with a direction.
    int AddFloatingCurve1(int anchorId, const AcGePoint3d& point, double radius, int big, int inside, int after);
    // The middle point of the arc continuing the anchor from its design end (start) to the point.
    int isOkAddFloatingCurve2(int anchorId, AcGePoint3d& mid, const AcGePoint3d& point, int after) const;
    int AddFloatingCurve2(int anchorId, AcGePoint3d point, int after);
    int AddFloatingCurve3(int anchorId, double radius, double length, int clockwise, int after);
    int AddFloatingCurve4(int anchorId, const AcGePoint3d& point, const AcGeVector3d& direction, int after);

    // Free curves between element firstId (the curve starts on it) and secondId (it ends on it):
    // of a radius (big: more than half a circle; sense +1/-1: turning with or against a first
    // curve), or through a point (two lines only).
    int AddFreeCurve1(int firstId, int secondId, int ignored, double radius, int big, int sense);
    int AddFreeCurve2(int firstId, int secondId, const AcGePoint3d& point);

    // Solvers; they only read the polyline. pntOfLine answers the touching points [on curve 1,
    // on curve 2] of the line from curve 1 to curve 2; pntOfArc the start, middle and end of the
    // arc of the matching construction above. An empty array: no solution.
    AcArray<AcGePoint3d> pntOfLine(int curveId1, int curveId2) const;
    AcArray<AcGePoint3d> pntOfArc(int anchorId, const AcGePoint3d& point, double radius, int big, int inside,
                                  int after) const;
    AcArray<AcGePoint3d> pntOfArc(int anchorId, double radius, double length, int clockwise, int after) const;
    AcArray<AcGePoint3d> pntOfArc(int anchorId, const AcGePoint3d& point, const AcGeVector3d& direction,
                                  int after) const;
    AcArray<AcGePoint3d> pntOfArc(int firstId, int secondId, int ignored, double radius, int big, int sense) const;
    AcArray<AcGePoint3d> pntOfArc(int firstId, int secondId, const AcGePoint3d& point) const;

    // A spline element between elements beforeId and afterId (0: none); its end directions follow
    // those neighbours, turned by the angles (radians) and then held. Always 1.
    int addSpline(int beforeId, int afterId, const AcArray<AcGePoint3d>& fitPoints, int order,
                  const AcGeVector3d& startDirection, const AcGeVector3d& endDirection, double startAngle,
                  double endAngle);
    // Removes element id and gives its neighbours back their design ends, unlinked. 0 when the id
    // is unknown or a neighbour depends on the element.
    int deleteSegment(int id);
    // A curve element's actual middle from the arc from its start to its end tangent to the
    // direction at the start (atStart) or against it at the end; other elements stay.
    void updateSecondPoint(VdRsPolyEntity*& element, const AcGeVector3d& direction, int atStart);
    using AcDbObject::isModified;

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
    // Links a new fixed element to the elements that meet its ends; a neighbour whose side was
    // taken drops its old partner's back link first, so every link stays mutual.
    void linkByCoincidence(VdRsPolyEntity* element);
    void deleteElements();

protected:
    // Chain re-solving after element id changed (grip point moved by the offset): the neighbour
    // after (before) it follows; the walk re-solves the floating and free elements beyond until a
    // fixed element or an open end, each element once. 1 done, 0 failed.
    int reBuildRightSegment(int id, const AcGePoint3d& gripPoint, const AcGeVector3d& offset);
    int reBuildLeftSegment(int id, const AcGePoint3d& gripPoint, const AcGeVector3d& offset);
    int updateTangents(int id, int towardBefore);
    // Trims the elements a floating or free element touches so that they meet it.
    int changeNeighbour(VdRsPolyEntity* element);
    // Gives an element its design end (previousSide: the end, else the start) back.
    void reLoadData(VdRsPolyEntity*& element, int previousSide);
    int isModified(const VdRsPolyEntity* element) const;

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
    int reBuildNeighbour(int id, const AcGePoint3d& gripPoint, const AcGeVector3d& offset, bool right);
    int resolveStep(VdRsPolyEntity* r, VdRsPolyEntity* n, int towardBefore, VdRsPolyEntity*& from);
    // The direction of travel of the element at the point; off its design arc, that of a
    // detached copy with pass-through point 3 (viaPoint3) or 1 moved to the point.
    int directionAt(const VdRsPolyEntity* element, const AcGePoint3d& point, int viaPoint3,
                    AcGeVector3d& direction) const;
    static bool isCircleKind(const VdRsPolyEntity* element);
    bool isOnCurrentArc(const VdRsPolyEntityCurve* curve, const AcGePoint3d& point) const;
    // Neighbour adjustments of a new element touching it at the point (endsAtTouch: the element
    // ends there, the new one follows).
    void trimCircle(VdRsPolyEntityCurve* circle, const AcGePoint3d& touch, const AcGeVector3d& direction,
                    bool endsAtTouch, bool refit);
    int keepTangentMove(VdRsPolyEntityCurve* curve, const AcGePoint3d& touch, bool endsAtTouch);
    void refitNeighbour(VdRsPolyEntity* element, const AcGePoint3d& touch, bool endsAtTouch);
    void adjustTouched(VdRsPolyEntity* element, const AcGePoint3d& touch, const AcGeVector3d& direction,
                       bool endsAtTouch);
    void setModifiedFlag(VdRsPolyEntity* element, int modified);
    void linkFound(VdRsPolyEntity* element, bool before);
    // Before the element's link on that side is pointed at a new neighbour: the old neighbour
    // stops naming the element, so no one-sided link is left behind.
    void releaseSide(VdRsPolyEntity* element, bool after);
    void linkToAnchor(VdRsPolyEntity* element, VdRsPolyEntity* anchor, int after);
    // The element, when it has no neighbour yet on the side; else null.
    VdRsPolyEntity* freeAnchor(int anchorId, int after) const;
    int addFixedArcTangent(const AcGePoint3d& start, const AcGePoint3d& end, const AcGeVector3d& direction,
                           int atStart);
    void attachFree(VdRsPolyEntityCurve* curve, VdRsPolyEntity* first, VdRsPolyEntity* second,
                    const AcArray<AcGePoint3d>& points);
    // Copies of the elements, to put back when an operation refuses half-way.
    AcArray<VdRsPolyEntity*> copyElements() const;
    void restoreElements(AcArray<VdRsPolyEntity*>& saved);
    static void freeElements(AcArray<VdRsPolyEntity*>& saved);
    int keepOrRestore(AcArray<VdRsPolyEntity*>& saved, int result);

    AcArray<VdRsPolyEntity*> m_elements{0, 8};
    int m_showDirection = 0;
};
